/*
 * Runs the front end's commands on one shared form state: a command calls the free function that
 * does the work, then the one that shows its result. The checks and the word-check update run
 * inside a guard that turns exhausted memory into a message. A load shows its result only when it
 * reports success, and quitting depends on both reports having been written.
 */
#include "program.h"

#include "chain_mode.h"
#include "check_chain.h"
#include "check_doubles.h"
#include "reports.h"
#include "show_error_source.h"
#include "show_stage.h"
#include "word_check_shown.h"

#include <new>

namespace catena {

Program::Program(Platform& platform, Settings settings, const void* owner) : m_platform(platform) {
    m_form.ReportFolder = std::move(settings.ReportFolder);
    m_form.HelpSiteBase = std::move(settings.HelpSiteBase);
    m_load.owner = owner;
    // The handler keeps `this`, which stays valid because a Program can be neither copied nor
    // moved.
    m_form.List3.SetSelectionHandler([this] { catena::ShowErrorSource(m_form); });
}

void Program::LoadWordFile() {
    if (catena::LoadWordFile(m_form, m_platform, m_load))
        ShowLoaded(m_form);
}

void Program::LoadWordFile(const std::string& path) {
    if (catena::LoadWordFile(m_form, m_platform, m_load, path))
        ShowLoaded(m_form);
}

template <typename Command>
void Program::guarded(std::string_view what, const Command& command) {
    try {
        command();
    } catch (const std::bad_alloc&) {
        m_platform.ShowFailure({.kind = FailureKind::OutOfMemory, .path = std::string(what)});
    }
}

void Program::CheckDoubles() {
    guarded("DOPPI ?", [this] {
        catena::CheckDoubles(m_form);
        ShowDoublesChecked(m_form);
    });
}

void Program::CheckChain() {
    guarded("CATENA ?", [this] {
        // Its own hold on the dictionary: a new one may be set while the words are looked up.
        const std::shared_ptr<const Dictionary> dictionary = m_dictionary;
        // Painted first, because the check below returns only when it is done.
        ShowChainCheckBanner();
        catena::CheckChain(m_form, m_platform, dictionary.get());
        ShowChainChecked(m_form);
    });
}

void Program::FollowWordCheck() {
    guarded("Controlla le parole nel dizionario", [this] {
        const std::shared_ptr<const Dictionary> dictionary = m_dictionary;
        // Tested before the dictionary, so that switching the check off removes the section even
        // while none is set.
        if (!m_form.mDizionario.Checked)
            RemoveWordCheckFromChain(m_form);
        else if (!dictionary)
            ShowWordCheckWait(m_form); // the dictionary is still to come
        else if (AddWordCheckToChain(m_form, *dictionary, m_platform))
            ShowUnknownWordCount(m_form);
    });
}

bool Program::SaveReports() {
    const Report reports[] = {{m_form.List3, ErrorReportName}, {m_form.List4, StepReportName}};
    if (auto failure = WriteReports(reports, m_form.ReportFolder)) {
        m_platform.ShowFailure(*failure);
        return false;
    }
    return true;
}

void Program::WriteReportsAndQuit() {
    // On failure nothing has been touched yet: the load, its file and the lists stay usable.
    if (!SaveReports())
        return;
    m_load.wordFile.reset();
    ++m_load.serial; // a load under way stops at once
    m_ended = true;
    m_platform.EndProgram();
}

void Program::SelectSimpleChain() {
    catena::SelectSimpleChain(m_form);
}

void Program::SelectDoubleChain() {
    catena::SelectDoubleChain(m_form);
}

void Program::OpenHelpPage(std::string_view page) {
    catena::OpenHelpPage(m_form, m_platform, page);
}

void Program::SelectList3Row(RowIndex row) {
    m_form.List3.SetSelected(row);
}

void Program::HighlightRow(const DisplayList& list, RowIndex row) {
    // The caller holds only a const list from State(), so its address is matched to find the one
    // that may be changed. List3 is left out: its selection goes through SelectList3Row.
    for (DisplayList* own : {&m_form.List1, &m_form.List2, &m_form.List4, &m_form.List5}) {
        if (own == &list)
            own->SetSelected(row);
    }
}

void Program::ShowChainCheckBanner() {
    catena::ShowChainCheckBanner(m_form);
    m_platform.Repaint();
}

} // namespace catena
