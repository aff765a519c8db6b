// The dictionary keeps its quick test in $XDG_CACHE_HOME and reads the player's words from
// $XDG_CONFIG_HOME; a test program that runs catena-check points both at a temporary folder,
// never at the home of whoever runs the tests.
#pragma once

#include "test_files.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace catena::test {

class TemporaryCacheHome final : public testing::Environment {
public:
    void SetUp() override {
        m_folder = std::make_unique<TempDir>();
#if defined(_WIN32)
        _putenv_s("LOCALAPPDATA", m_folder->str().c_str());
        _putenv_s("APPDATA", m_folder->str().c_str());
#else
        ::setenv("XDG_CACHE_HOME", m_folder->str().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", m_folder->str().c_str(), 1);
#endif
    }

private:
    std::unique_ptr<TempDir> m_folder;
};

} // namespace catena::test
