// The controls each stage shows, by name: at start, after CARICA, after DOPPI ? and after
// CATENA ?. The commands' tests and the window's compare against these same sets.
#pragma once

#include <set>
#include <string>

namespace catena::test {

using ControlNames = std::set<std::string>;

inline const ControlNames StartStage = {"nuinput", "nuoutput", "Label1",
                                        "List1",   "CmdVai",   "CmdEsci"};
inline const ControlNames LoadedStage = {"nuinput", "nuoutput", "Label1", "List1",  "CmdEsci",
                                         "List2",   "Label2",   "List3",  "Label3", "CmdDoppi"};
inline const ControlNames DoublesStage = {"nuinput", "nuoutput", "Label1",   "List1",
                                          "CmdEsci", "List2",    "Label2",   "List3",
                                          "Label3",  "nuDoppi",  "CmdCatena"};
inline const ControlNames ChainStage = {"nuinput",   "nuoutput",  "Label1",    "List1",
                                        "CmdEsci",   "List3",     "Label3",    "nuDoppi",
                                        "List4",     "Label4",    "nuLett",    "nuErrori",
                                        "Label8(0)", "Label8(1)", "Label8(2)", "Label8(3)"};

} // namespace catena::test
