// A Program on the fake platform, with word files written into a temporary folder.
#pragma once

#include "fake_platform.h"
#include "list_rows.h"
#include "program_access.h"
#include "test_files.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace catena::test {

// The names of the controls and lists that are shown.
std::set<std::string> shownControls(const FormState& form);

class ProgramTest : public testing::Test {
protected:
    ProgramTest() {
        platform.currentFolder = dir.str();
        program =
            std::make_unique<Program>(platform, Settings{reports.str(), "https://esempio.it/"});
    }

    FormState& form() { return ProgramAccess::State(*program); }

    // CARICA with the dialog answering a file of these bytes.
    void load(std::string_view bytes, const std::string& name = "parole.txt") {
        platform.nextChoice = dir.write(name, bytes);
        program->LoadWordFile();
    }
    void loadAndCheck(std::string_view bytes) {
        load(bytes);
        program->CheckDoubles();
        program->CheckChain();
    }

    TempDir dir;
    TempDir reports;
    FakePlatform platform;
    std::unique_ptr<Program> program;
};

} // namespace catena::test
