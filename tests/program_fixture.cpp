/*
 * Turns the visibility flags of a form into a set of names, so a test can compare all that is
 * shown with one expected set, and a mismatch prints names instead of flags.
 */
#include "program_fixture.h"

namespace catena::test {

std::set<std::string> shownControls(const FormState& form) {
    // The table is kept by hand: a control without a row here can never appear in the result,
    // shown or not. Label8 is an array and needs a row for each index.
    const std::pair<const char*, bool> controls[] = {
        {"nuinput", form.nuinput.Visible},     {"nuoutput", form.nuoutput.Visible},
        {"nuLett", form.nuLett.Visible},       {"nuDoppi", form.nuDoppi.Visible},
        {"nuErrori", form.nuErrori.Visible},   {"Label1", form.Label1.Visible},
        {"Label2", form.Label2.Visible},       {"Label3", form.Label3.Visible},
        {"Label4", form.Label4.Visible},       {"Label5", form.Label5.Visible},
        {"Label7", form.Label7.Visible},       {"Label9", form.Label9.Visible},
        {"Label8(0)", form.Label8[0].Visible}, {"Label8(1)", form.Label8[1].Visible},
        {"Label8(2)", form.Label8[2].Visible}, {"Label8(3)", form.Label8[3].Visible},
        {"CmdVai", form.CmdVai.Visible},       {"CmdDoppi", form.CmdDoppi.Visible},
        {"CmdCatena", form.CmdCatena.Visible}, {"CmdEsci", form.CmdEsci.Visible},
        {"List1", form.List1.Visible},         {"List2", form.List2.Visible},
        {"List3", form.List3.Visible},         {"List4", form.List4.Visible},
        {"List5", form.List5.Visible},
    };
    std::set<std::string> shown;
    for (const auto& [name, visible] : controls) {
        if (visible)
            shown.insert(name);
    }
    return shown;
}

} // namespace catena::test
