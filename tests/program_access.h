// Write access to a Program's working state, for tests that set up a state the commands would
// take long to reach (a folder that has gone, a counter far along). The front ends see the
// state read-only.
#pragma once

#include "program.h"

namespace catena {

struct ProgramAccess {
    static FormState& State(Program& program) { return program.m_form; }
    // The chooser's record, as the last load left it.
    static const OPENFILENAME& Record(const Program& program) { return program.m_load.record; }
};

} // namespace catena
