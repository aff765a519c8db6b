// What the page's worker script sees of the program (embind): a Program made with the page's
// listener, its commands, the state as a plain object (with the loaded file's name and the
// load's notices) and the rows of a list.
#include "page_chain_finder.h"
#include "page_program.h"
#include "reports.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <filesystem>

namespace catena::web {
namespace {

using emscripten::val;

// Where the program writes its reports; the worker reads them from there for the download.
constexpr const char* ReportFolder = "/resoconti";
// The page shows its help pages itself, at its own address followed by this and the page's name
// (page.html links to them so, and assemble.mjs puts them in).
constexpr const char* HelpSiteBase = "?aiuto/";
// A row longer than this is cut for the page: a row of millions of characters shows no more of
// them than a list's width can hold, and its layout would cost as much as the whole list.
constexpr std::size_t MaxShownChars = 400;

val controlValue(const Control& control) {
    val value = val::object();
    value.set("visible", control.Visible);
    value.set("caption", control.Caption);
    return value;
}

val listValue(const DisplayList& list) {
    val value = val::object();
    value.set("visible", list.Visible);
    value.set("rows", static_cast<double>(list.RowCount()));
    value.set("selected", static_cast<double>(list.Selected()));
    value.set("generation", static_cast<double>(list.Generation()));
    return value;
}

class PageBinding {
public:
    // `page` has repaint(state), progress(linesRead) and failure(message).
    explicit PageBinding(val page)
        : m_page(std::move(page)),
          m_program(
              makeSettings(),
              {.repaint = [this] { m_page.call<void>("repaint", state()); },
               .events = [this] { m_page.call<void>("progress", linesRead()); },
               .failure =
                   [this](const std::string& message) { m_page.call<void>("failure", message); }}) {
    }

    bool load(const std::string& path) { return m_program.Load(path); }
    bool reload(const std::string& path) { return m_program.Reload(path); }
    bool saveReports() { return m_program.SaveReports(); }
    bool click(const std::string& control) { return m_program.Click(control); }
    bool usePlayerWords(const std::string& path) { return m_program.UsePlayerWords(path); }
    bool chooseRow(const std::string& list, double row) {
        return m_program.ChooseRow(list, static_cast<RowIndex>(row));
    }

    // The word file's line that a row stands for, 0 for none.
    [[nodiscard]] double sourceLine(const std::string& list, double row) const {
        return static_cast<double>(m_program.SourceLine(list, static_cast<RowIndex>(row)));
    }

    [[nodiscard]] val state() {
        val controls = val::object();
        for (const NamedControl& named : m_program.Controls())
            controls.set(std::string(named.name), controlValue(*named.control));
        val lists = val::object();
        for (const NamedList& named : m_program.Lists())
            lists.set(std::string(named.name), listValue(*named.list));
        const FormState& form = m_program.State();
        val modes = val::object();
        modes.set("mCatenaSemplice", form.mCatenaSemplice.Checked);
        modes.set("mCatenaDoppia", form.mCatenaDoppia.Checked);
        modes.set("mDizionario", form.mDizionario.Checked);
        // The line under the error list, a rule error's bridges or an unknown word's
        // suggestions, shown as the controls are (id "ponti").
        const std::optional<std::string> bridges = m_program.BridgeLine();
        controls.set("ponti", controlValue(Control{bridges.has_value(), bridges.value_or("")}));

        val value = val::object();
        value.set("controls", controls);
        value.set("lists", lists);
        value.set("modes", modes);
        value.set("linesRead", linesRead());
        value.set("file", m_program.LoadedFileName());
        val notices = val::array();
        for (const std::string& line : m_program.LoadNotices())
            notices.call<void>("push", line);
        value.set("notices", notices);
        return value;
    }

    // The texts of rows first .. first + count - 1 of the list (fewer at its end), with the
    // list's generation: rows of another generation are not those the page asked for.
    [[nodiscard]] val rows(const std::string& name, double first, double count) {
        val answer = val::object();
        val texts = val::array();
        answer.set("texts", texts);
        const DisplayList* list = m_program.FindList(name);
        if (list == nullptr)
            return answer;
        answer.set("generation", static_cast<double>(list->Generation()));
        const auto end = std::min(list->RowCount(), static_cast<RowIndex>(first + count));
        for (auto i = static_cast<RowIndex>(std::max(0.0, first)); i < end; ++i) {
            const std::string_view row = list->Row(i);
            texts.call<void>("push", std::string(row.substr(0, MaxShownChars)));
        }
        return answer;
    }

private:
    static Settings makeSettings() {
        std::filesystem::create_directories(ReportFolder);
        return {ReportFolder, HelpSiteBase};
    }

    [[nodiscard]] val linesRead() const {
        const auto& lines = m_program.State().LinesRead;
        return lines ? val(static_cast<double>(*lines)) : val::null();
    }

    val m_page;
    PageProgram m_program;
};

// "Trova una catena…" in a worker of its own: the outcome ("trovata", "nessuna", "nessuna-entro"
// or "problema"), the steps and the chains, each an array of words.
class ChainFinderBinding {
public:
    [[nodiscard]] val find(const std::string& from, const std::string& to, bool doubleChain,
                           bool commonOnly, const std::string& playerWordsPath) {
        const FoundChains found = m_finder.Find(from, to, doubleChain, commonOnly, playerWordsPath);
        val answer = val::object();
        answer.set("limit", found.limit);
        answer.set("problem", found.problem);
        const char* outcome = "problema";
        if (found.problem.empty()) {
            switch (found.result.outcome) {
            case ChainOutcome::Found:
                outcome = "trovata";
                break;
            case ChainOutcome::NoneWithinLimit:
                outcome = "nessuna-entro";
                break;
            case ChainOutcome::None:
            case ChainOutcome::Stopped:
                outcome = "nessuna";
                break;
            }
        }
        answer.set("outcome", std::string(outcome));
        answer.set("steps", found.result.steps);
        val chains = val::array();
        for (const std::vector<std::string>& chain : found.result.chains) {
            val words = val::array();
            for (const std::string& word : chain)
                words.call<void>("push", word);
            chains.call<void>("push", words);
        }
        answer.set("chains", chains);
        return answer;
    }

private:
    PageChainFinder m_finder;
};

} // namespace
} // namespace catena::web

EMSCRIPTEN_BINDINGS(catena) {
    using namespace catena::web;
    emscripten::class_<PageBinding>("Program")
        .constructor<emscripten::val>()
        .function("load", &PageBinding::load)
        .function("reload", &PageBinding::reload)
        .function("saveReports", &PageBinding::saveReports)
        .function("click", &PageBinding::click)
        .function("usePlayerWords", &PageBinding::usePlayerWords)
        .function("chooseRow", &PageBinding::chooseRow)
        .function("state", &PageBinding::state)
        .function("rows", &PageBinding::rows)
        .function("sourceLine", &PageBinding::sourceLine);
    emscripten::class_<ChainFinderBinding>("ChainFinder")
        .constructor<>()
        .function("find", &ChainFinderBinding::find);
    emscripten::constant("reportFolder", std::string(ReportFolder));
    emscripten::constant("errorReportName", std::string(catena::ErrorReportName));
    emscripten::constant("stepReportName", std::string(catena::StepReportName));
}
