// The program as the page drives it: its clicks, by the names of the window's controls, run the
// program's commands, and the page mirrors the controls and lists it finds here by name. Beside
// the window's buttons the page has the File menu's commands: Carica in any stage, Ricarica and
// Salva i resoconti.
#pragma once

#include "chain_words.h"
#include "program.h"
#include "spelling_dictionary.h"
#include "web_platform.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catena::web {

struct NamedControl {
    std::string_view name;
    const Control* control;
};

struct NamedList {
    std::string_view name;
    const DisplayList* list;
};

class PageProgram {
public:
    PageProgram(Settings settings, WebPlatform::Listener listener);
    PageProgram(const PageProgram&) = delete;
    PageProgram& operator=(const PageProgram&) = delete;

    // Carica, with the file the user chose in the browser now at `path`, in any stage, as the
    // window's menu item. False when the program has ended and nothing ran.
    bool Load(const std::string& path);
    // Ricarica: the file at `path` (the one loaded before, read again) loaded, and then the
    // checks that had run on the one before run again, so the page comes back at its stage.
    bool Reload(const std::string& path);
    // A click on a button, on a chain-mode item or on "Controlla le parole nel dizionario"
    // (mDizionario), by its name; false when nothing ran: the name is unknown, the button is
    // hidden (a hidden button cannot be clicked in the window either), or the program has ended.
    // The dictionary is read when the word check is first turned on; one that cannot be read is
    // told as a failure, and the check stays off.
    bool Click(std::string_view control);
    // A click or a key on a row of a list: on List3 it runs the error navigation, on the other
    // lists it only highlights the row. False for an unknown list or row.
    bool ChooseRow(std::string_view list, RowIndex row);
    // Writes both reports into the program's report folder and goes on; false when they could
    // not be written (the user has been told).
    bool SaveReports();

    [[nodiscard]] const FormState& State() const { return m_program.State(); }
    [[nodiscard]] bool Ended() const { return m_program.Ended(); }

    // What the last load that read its file to the end dropped, one Italian sentence each, as
    // the window's status band and catena-check tell it; none before a load.
    [[nodiscard]] const std::vector<std::string>& LoadNotices() const { return m_notices; }
    // The name of the file that load read, without its folder; "" before a load.
    [[nodiscard]] const std::string& LoadedFileName() const { return m_loadedName; }

    // Every label and button of the layout that an operation can show, by its name in the window.
    [[nodiscard]] std::vector<NamedControl> Controls() const;
    // List1 to List4 (List5 is never shown).
    [[nodiscard]] std::vector<NamedList> Lists() const;
    [[nodiscard]] const DisplayList* FindList(std::string_view name) const;

    // The line of the word file that a row of List1, List3 or List4 stands for; 0 for none.
    [[nodiscard]] std::int64_t SourceLine(std::string_view list, RowIndex row) const;

    // The player's own words, from the file the user chose in the page (now at `path`), kept for
    // the visit: they count at once, also for a chain already checked. False when the file
    // cannot be read (the user is told) or the program has ended.
    bool UsePlayerWords(const std::string& path);

    // The line under the error list while a rule error or an unknown word is selected and the
    // dictionary is at hand, as the window and catena-check --ponti show it: "Ponti: CASE #/#,
    // COSA #/#", "Nessun ponte nel dizionario", "CAXA (non è nel dizionario): forse CASA, CARA";
    // nothing otherwise.
    [[nodiscard]] std::optional<std::string> BridgeLine();

private:
    void takeLoadedFile(const std::string& path);
    void toggleWordCheck();
    void setDictionary(std::shared_ptr<const SpellingDictionary> dictionary);

    // The question the bridge line last answered, and its answer.
    struct BridgeQuestion {
        std::uint64_t generation = 0;
        RowIndex rows = -1;
        RowIndex selected = -1;
        bool doubleChain = false;
        const Dictionary* dictionary = nullptr;
        bool operator==(const BridgeQuestion&) const = default;
    };

    WebPlatform m_platform;
    Program m_program;
    std::uint64_t m_loadsTaken = 0;
    std::vector<std::string> m_notices;
    std::string m_loadedName;
    std::shared_ptr<const SpellingDictionary> m_dictionary;
    std::shared_ptr<const PlayerWords> m_playerWords;
    std::unique_ptr<ChainWords> m_chainWords; // for bridges of several words, made when needed
    const Dictionary* m_chainWordsOf = nullptr;
    std::optional<BridgeQuestion> m_bridgeAsked;
    std::optional<std::string> m_bridgeLine;
};

} // namespace catena::web
