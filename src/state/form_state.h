// The working state of the window Form1: the fifteen state variables the commands share (the
// fourteen a load changes, and LastFolder; the classifier keeps its working values to itself), the
// display lists, the visible flags and captions of the labels and buttons, and the two check marks
// of the chain mode. The commands read and write it directly; the window only mirrors it.
#pragma once

#include "display_list.h"
#include "findings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace catena {

// A label or a button: shown or hidden, and its caption.
struct Control {
    bool Visible = false;
    std::string Caption;
};

struct MenuItem {
    bool Checked = false;
};

// Everything a load can change, so that a new load can start over from the start values and a
// failed one can put back what was there before.
struct LoadedState {
    // The state variables; numbers start at 0, texts at "" (an empty value compares equal to both).
    std::string ChosenFile;
    // Nothing reads it: kept as the working state the commands leave behind.
    std::string CurLine;
    std::optional<std::int64_t>
        LinesRead; // stays empty until a line is read: no number in the caption
    std::string PrevWord;
    std::int64_t FirstIndex = 0;
    std::string WordA;
    std::string WordB;
    std::int64_t DupCount = 0;
    std::int64_t DupLastPos = 0;
    std::string DupLastText;
    std::int64_t Idx = 0;
    std::string LenCode;
    // Nothing reads it: kept as the working state the commands leave behind.
    std::string StepCode;
    // Nothing reads it: kept as the working state the commands leave behind.
    std::string BreakMark;

    DisplayList List1{DisplayList::Order::Appended, true};
    DisplayList List2{DisplayList::Order::Sorted};
    DisplayList List3;
    DisplayList List4;
    DisplayList List5; // part of the layout; nothing ever shows it or adds to it

    Control nuinput{true, "RigheT="};
    Control nuoutput{true, "RigheQui="};
    Control nuLett{false, "RigheQui="};
    Control nuDoppi{false, "ErrDoppi="};
    Control nuErrori{false, "ErrRegole="};
    Control Label1{true, "ORIGINALE PULITO"};
    Control Label2{false, "ALFABETICO"};
    Control Label3{false, "ERRORI"};
    Control Label4{false, "VERIFICA  REGOLE."};
    Control Label5{false, "MOSTRA ERR. CATENA"};
    Control Label7{false, "CREAZIONE LISTA ALFABETICA   ATTENDERE UN ATTIMO !"};
    Control Label9{false, "CREAZIONE LISTA REGOLE   ATTENDERE UN ATTIMO !"};
    // The legend of step codes; index 3 stands at the top, index 0 at the bottom.
    std::array<Control, 4> Label8{{
        {false, "@   Anagramma"},
        {false, "-     Cancellazione"},
        {false, "+    Aggiunta"},
        {false, "#   Modifica"},
    }};
    Control CmdVai{true, "CARICA"};
    Control CmdDoppi{false, "DOPPI ?"};
    Control CmdCatena{false, "CATENA ?"};
    Control CmdEsci{true, "ESCI"};

    // The word check of CATENA ?, when it is on: the counter of unknown words, and the row of
    // List3 that heads them (NoRow while there is no such section).
    Control nuSconosciute{false, "Sconosciute="};
    RowIndex UnknownHeaderRow = NoRow;
    // After CATENA ?, the check turned on while its dictionary is still being read: CATENA ?'s
    // wait banner stands over List3 and List4 until the section comes or the check goes off.
    bool WordCheckWaiting = false;
    RowIndex RulesHeaderRow = NoRow; // the row of List3 that heads the rule errors, once there

    // What the load and the checks found, as records the lists are drawn from.
    Findings Results;
};

struct FormState : LoadedState {
    // Kept across loads: the folder the chooser opens in and the chain mode.
    std::string LastFolder;
    MenuItem mCatenaSemplice{false};
    MenuItem mCatenaDoppia{true};
    MenuItem mDizionario{false}; // "Controlla le parole nel dizionario"

    // Handed in by the front end.
    std::string ReportFolder;
    std::string HelpSiteBase;

    [[nodiscard]] bool DoubleChain() const { return mCatenaDoppia.Checked; }
};

inline constexpr std::string_view DuplicatesHeader = "---- ERRORI DOPPI ----";
inline constexpr std::string_view RulesHeader = "---- ERRORI REGOLE ----";
inline constexpr std::string_view SeparatorRow = "=======================";
inline constexpr std::string_view UnknownWordsHeader = "---- PAROLE SCONOSCIUTE ----";

// After CATENA ?, List3 holds the duplicates header, the DupCount duplicates, the rules header,
// then one row per rule error; with the word check on, then the unknown words header and each
// unknown word once.
[[nodiscard]] inline RowIndex FirstRuleErrorRow(const LoadedState& state) {
    return state.DupCount + 2;
}
[[nodiscard]] inline RowIndex RuleErrorCount(const LoadedState& state) {
    return static_cast<RowIndex>(state.Results.FailingSteps.size());
}
[[nodiscard]] inline RowIndex UnknownWordCount(const LoadedState& state) {
    return static_cast<RowIndex>(state.Results.UnknownWords.size());
}

} // namespace catena

namespace catena {

// Moves out everything a load changes and leaves the start values in its place. The folder, the
// chain mode, the settings and List3's selection handler stay with the form.
LoadedState TakeLoadedState(FormState& form);
// Puts back what TakeLoadedState took; the lists get new generations, so views reload.
void RestoreLoadedState(FormState& form, LoadedState&& saved);

} // namespace catena
