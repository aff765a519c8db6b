// The program's commands on one working state, as the front ends call them: the window on its
// clicks, the command-line checker in the order of the buttons.
#pragma once

#include "dictionary.h"
#include "form_state.h"
#include "load_word_file.h"
#include "platform.h"
#include "settings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace catena {

class Program {
public:
    // `owner` is the main window as the file dialog's owner (null without one).
    Program(Platform& platform, Settings settings, const void* owner = nullptr);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // CARICA: the file chooser, then the load of the chosen file.
    void LoadWordFile();
    // Loads the named file as if it had been chosen: the chooser's record then holds what the
    // dialog would have written, and LastFolder and the current folder follow. A relative name
    // is taken in the current folder.
    void LoadWordFile(const std::string& path);
    void CheckDoubles();
    void CheckChain();
    // Writes both reports and ends the program. When either cannot be written, neither old
    // report is replaced, the user is told once, and the program goes on with its lists.
    void WriteReportsAndQuit();
    // Writes both reports as WriteReportsAndQuit does, and goes on. False when they could not be
    // written: neither old report is replaced and the user has been told.
    bool SaveReports();
    void SelectSimpleChain();
    void SelectDoubleChain();
    void OpenHelpPage(std::string_view page);

    // The user clicked a row of List3 or moved its selection with the keyboard.
    void SelectList3Row(RowIndex row);
    // The same on List1, List2, List4 or List5, given as one of State()'s lists: the row is only
    // highlighted. Any other list is left alone.
    void HighlightRow(const DisplayList& list, RowIndex row);
    // CATENA ?'s wait banner over the lists it hides, as the chain check shows it, for a wait
    // that comes before the check (the dictionary still being read).
    void ShowChainCheckBanner();

    // The folder the reports go to from now on (absolute).
    void SetReportFolder(std::string folder) { m_form.ReportFolder = std::move(folder); }
    // "Controlla le parole nel dizionario": CATENA ? then also lists the words the dictionary
    // does not know. It takes effect once a dictionary is set.
    void SetWordCheck(bool on) { m_form.mDizionario.Checked = on; }
    // After CATENA ?, brings the checked chain in line with the word check: its unknown words
    // section is added (the dictionary set), or CATENA ?'s wait banner stands until it can be
    // (the dictionary still being read), or the section is taken away (the check off).
    void FollowWordCheck();
    // The dictionary of the word check and of the bridges; null until the front end has one.
    void SetDictionary(std::shared_ptr<const Dictionary> dictionary) {
        m_dictionary = std::move(dictionary);
    }
    [[nodiscard]] const std::shared_ptr<const Dictionary>& WordDictionary() const {
        return m_dictionary;
    }

    // The working state, for the front ends to show; only the commands above change it.
    [[nodiscard]] const FormState& State() const { return m_form; }
    // How many loads have read their file to the end.
    [[nodiscard]] std::uint64_t LoadsCompleted() const { return m_load.completed; }
    // True once WriteReportsAndQuit has written both reports and asked the platform to end.
    [[nodiscard]] bool Ended() const { return m_ended; }

private:
    // Tests set up states that the commands would take long to reach.
    friend struct ProgramAccess;

    // Runs a command; memory running out is told to the user instead of ending the program.
    template <typename Command>
    void guarded(std::string_view what, const Command& command);

    Platform& m_platform;
    FormState m_form;
    LoadContext m_load;
    std::shared_ptr<const Dictionary> m_dictionary;
    bool m_ended = false;
};

} // namespace catena
