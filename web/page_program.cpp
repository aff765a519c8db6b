/*
 * Lets a page drive a Program by the names of its controls and lists. Click, Load, Reload,
 * ChooseRow and SaveReports turn requests into program commands, and do nothing once the program
 * has ended. Controls, Lists and FindList hand out pointers into the program's live state. The
 * spelling dictionary and the player's words can arrive in either order, and setDictionary joins
 * them. BridgeLine keeps its last answer, so asking again with nothing changed starts no new
 * search.
 */
#include "page_program.h"

#include "bridge_line.h"
#include "check_words.h"
#include "find_bridges.h"
#include "load_notices.h"
#include "row_sources.h"
#include "search_words.h"
#include "show_error_source.h"
#include "spelling_dictionary.h"
#include "system.h"

#include <algorithm>
#include <array>

namespace catena::web {
namespace {

struct Button {
    std::string_view name;
    Control LoadedState::*control; // null for a menu item, which is always there
    void (Program::*command)();
};

// mDizionario is not in the table: Click handles it first, since it works on the dictionary kept
// by PageProgram.
constexpr std::array Buttons{
    Button{"CmdDoppi", &LoadedState::CmdDoppi, &Program::CheckDoubles},
    Button{"CmdCatena", &LoadedState::CmdCatena, &Program::CheckChain},
    Button{"CmdEsci", &LoadedState::CmdEsci, &Program::WriteReportsAndQuit},
    Button{"mCatenaSemplice", nullptr, &Program::SelectSimpleChain},
    Button{"mCatenaDoppia", nullptr, &Program::SelectDoubleChain},
};

// The file's name without its folders, by the system's separators ("\\" too on Windows, where
// the page's program is tested).
std::string nameOf(const std::string& path) {
    return os::TextOf(os::PathOf(path).filename());
}

} // namespace

// m_program is built on m_platform, so m_platform must stay declared before it: members are
// constructed in the order of declaration and destroyed in reverse.
PageProgram::PageProgram(Settings settings, WebPlatform::Listener listener)
    : m_platform(std::move(listener)), m_program(m_platform, std::move(settings)) {}

// True means that the load was run, not that the file was read; Reload tells the two apart by
// LoadsCompleted.
bool PageProgram::Load(const std::string& path) {
    if (Ended())
        return false;
    m_program.LoadWordFile(path);
    takeLoadedFile(path);
    return true;
}

bool PageProgram::Reload(const std::string& path) {
    if (Ended())
        return false;
    // Both flags are taken before Load, since the new state need not show what the old one did. A
    // visible nuDoppi stands for a doubles check that ran, a visible List4 for a chain check.
    const bool doublesRan = State().nuDoppi.Visible;
    const bool chainRan = State().List4.Visible;
    const std::uint64_t before = m_program.LoadsCompleted();
    Load(path);
    if (m_program.LoadsCompleted() == before)
        return true; // the file could not be read: the page stays as it was
    if (doublesRan && !Ended())
        m_program.CheckDoubles();
    if (chainRan && !Ended())
        m_program.CheckChain();
    return true;
}

void PageProgram::takeLoadedFile(const std::string& path) {
    // An unchanged count means that no load was completed since the last call. With one load taken
    // and a second file that fails, the count stays 1, and the name and notices stay those of the
    // first file.
    if (m_program.LoadsCompleted() == m_loadsTaken)
        return;
    m_loadsTaken = m_program.LoadsCompleted();
    m_loadedName = nameOf(path);
    m_notices = NoticeLines(State().Results.Notices);
}

bool PageProgram::Click(std::string_view control) {
    if (Ended())
        return false;
    if (control == "mDizionario") {
        toggleWordCheck();
        return true;
    }
    for (const Button& button : Buttons) {
        if (button.name != control)
            continue;
        // The null test comes first, because a null member pointer must not be applied to the
        // state. Visibility is read at the time of the click, so the same name can be refused now
        // and run later.
        if (button.control != nullptr && !(State().*button.control).Visible)
            return false;
        (m_program.*button.command)();
        return true;
    }
    return false;
}

void PageProgram::toggleWordCheck() {
    const bool on = !State().mDizionario.Checked;
    // Turning the check off keeps m_dictionary, so turning it on again reads no files. A failed
    // read returns before SetWordCheck and leaves m_dictionary null, so the next click tries
    // again.
    if (on && !m_dictionary) {
        // The page carries hunspell-it and witalian where Debian puts them, and keeps what it
        // makes of them between visits (dictionary_worker.js).
        DictionaryFiles files = SystemDictionaryFiles();
        files.cacheFolder = DefaultCacheFolder();
        SpellingDictionary::Loaded loaded = SpellingDictionary::Load(files);
        if (const auto* failure = std::get_if<Failure>(&loaded)) {
            m_platform.ShowFailure(*failure);
            return;
        }
        setDictionary(std::move(std::get<std::unique_ptr<SpellingDictionary>>(loaded)));
    }
    m_program.SetWordCheck(on);
    m_program.FollowWordCheck();
    m_platform.Repaint();
}

// The dictionary with the player's words chosen so far.
void PageProgram::setDictionary(std::shared_ptr<const SpellingDictionary> dictionary) {
    if (m_playerWords)
        dictionary = dictionary->WithPlayerWords(m_playerWords);
    // The member takes its copy before the move below empties the parameter.
    m_dictionary = dictionary;
    m_program.SetDictionary(std::move(dictionary));
}

bool PageProgram::UsePlayerWords(const std::string& path) {
    if (Ended())
        return false;
    // Read into a local first, so that a file that fails leaves the earlier player's words in
    // force.
    LoadedPlayerWords read = ReadPlayerWords(path);
    if (const auto* failure = std::get_if<Failure>(&read)) {
        m_platform.ShowFailure(*failure);
        return false;
    }
    m_playerWords = std::get<std::shared_ptr<const PlayerWords>>(std::move(read));
    // With no dictionary yet, the words just wait in m_playerWords until toggleWordCheck loads one
    // and calls setDictionary.
    if (m_dictionary) {
        setDictionary(m_dictionary);
        // A checked chain's unknown words follow at once.
        if (State().mDizionario.Checked) {
            // The check goes off and on again, each time with its follow-up as in toggleWordCheck,
            // and so ends as it began, but on the new dictionary.
            m_program.SetWordCheck(false);
            m_program.FollowWordCheck();
            m_program.SetWordCheck(true);
            m_program.FollowWordCheck();
        }
    }
    m_platform.Repaint();
    return true;
}

std::optional<std::string> PageProgram::BridgeLine() {
    const FormState& form = State();
    const std::shared_ptr<const Dictionary>& dictionary = m_program.WordDictionary();
    // A change in any of these values asks anew: choosing row 4 after row 3 changes only selected,
    // and that is enough.
    const BridgeQuestion question{form.List3.Generation(), form.List3.RowCount(),
                                  form.List3.Selected(), form.DoubleChain(), dictionary.get()};
    if (m_bridgeAsked == question)
        return m_bridgeLine;
    // Question and empty answer are stored before the early returns, so that "no line" is
    // remembered as well.
    m_bridgeAsked = question;
    m_bridgeLine.reset();
    if (!dictionary || !form.List3.Visible)
        return m_bridgeLine;
    // An unknown word is tried before a broken step; its row's text is itself the word to find
    // suggestions for.
    if (UnknownWordRowOfErrorRow(form, question.selected) != NoRow) {
        const std::string_view word = form.List3.Row(question.selected);
        m_bridgeLine = SuggestionLine(word, dictionary->ReasonUnknown(word),
                                      FindSuggestions(word, question.doubleChain, *dictionary));
        return m_bridgeLine;
    }
    const std::optional<BrokenStep> step = BrokenStepOf(form, question.selected);
    if (!step)
        return m_bridgeLine;
    // The list of words for bridges of several words is indexed the first time one is needed.
    auto words = [&]() -> const ChainWords& {
        if (!m_chainWords || m_chainWordsOf != dictionary.get()) {
            const std::vector<std::string_view> list = dictionary->ListWords();
            m_chainWords =
                std::make_unique<ChainWords>(SearchWordsOf(list, {}, {}, dictionary.get()));
            m_chainWordsOf = dictionary.get();
        }
        return *m_chainWords;
    };
    // The catena:: is needed, since inside the class the plain name finds the member function. The
    // last argument tells whether the chain already has a word.
    m_bridgeLine = catena::BridgeLine(
        FindStepBridges(step->previous, step->failing, question.doubleChain, *dictionary, words),
        [&](std::string_view word) { return ChainHasWord(form, word); });
    return m_bridgeLine;
}

bool PageProgram::ChooseRow(std::string_view list, RowIndex row) {
    const DisplayList* chosen = FindList(list);
    // Valid rows run from 0 to RowCount() - 1, so an empty list refuses every row.
    if (Ended() || chosen == nullptr || row < 0 || row >= chosen->RowCount())
        return false;
    // Comparing addresses works because FindList returns pointers to the state's own lists, not to
    // copies.
    if (chosen == &m_program.State().List3)
        m_program.SelectList3Row(row);
    else
        m_program.HighlightRow(*chosen, row);
    return true;
}

bool PageProgram::SaveReports() {
    return !Ended() && m_program.SaveReports();
}

// The pointers lead into the state held by m_program, so they must not outlive this object.
std::vector<NamedControl> PageProgram::Controls() const {
    const FormState& s = State();
    return {
        {"nuinput", &s.nuinput},     {"nuoutput", &s.nuoutput},
        {"nuLett", &s.nuLett},       {"nuDoppi", &s.nuDoppi},
        {"nuErrori", &s.nuErrori},   {"Label1", &s.Label1},
        {"Label2", &s.Label2},       {"Label3", &s.Label3},
        {"Label4", &s.Label4},       {"Label7", &s.Label7},
        {"Label9", &s.Label9},       {"Label8(0)", &s.Label8[0]},
        {"Label8(1)", &s.Label8[1]}, {"Label8(2)", &s.Label8[2]},
        {"Label8(3)", &s.Label8[3]}, {"CmdVai", &s.CmdVai},
        {"CmdDoppi", &s.CmdDoppi},   {"CmdCatena", &s.CmdCatena},
        {"CmdEsci", &s.CmdEsci},     {"nuSconosciute", &s.nuSconosciute},
    };
}

std::vector<NamedList> PageProgram::Lists() const {
    const FormState& s = State();
    return {{"List1", &s.List1}, {"List2", &s.List2}, {"List3", &s.List3}, {"List4", &s.List4}};
}

const DisplayList* PageProgram::FindList(std::string_view name) const {
    // The vector is a temporary, but the pointer returned leads into the program's state and stays
    // good after it is gone.
    for (const NamedList& named : Lists()) {
        if (named.name == name)
            return named.list;
    }
    return nullptr;
}

std::int64_t PageProgram::SourceLine(std::string_view list, RowIndex row) const {
    const DisplayList* chosen = FindList(list);
    // Goes by way of List1: the row is first mapped to its List1 row, whose line is then looked
    // up. An unknown list gives NoRow, and so 0.
    const RowIndex source = chosen != nullptr ? List1RowOf(State(), *chosen, row) : NoRow;
    return source == NoRow ? 0 : State().Results.Lines.LineOf(source);
}

} // namespace catena::web
