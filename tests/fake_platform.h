// A platform for the core's tests: the dialog answers with a chosen path (or cancels), events
// run a scripted action, and messages, repaints and addresses are recorded.
#pragma once

#include "platform.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace catena::test {

class FakePlatform final : public Platform {
public:
    // The next dialog's answer: a path, or nullopt to cancel.
    std::optional<std::string> nextChoice;
    // Run on each DoEvents call, with the call's number from 1; stands for what the user does
    // while a file is being read.
    std::function<void(int)> onEvents;
    // Run once the dialog has answered with a path, before the program sees it.
    std::function<void()> afterChoice;
    // Run before each work run aside, which then runs as the command-line checker runs it.
    std::function<void()> beforeAside;

    std::string currentFolder = "/";
    std::vector<OPENFILENAME> dialogs; // each record the dialog was shown with
    std::vector<Failure> failures;
    std::vector<std::string> addresses;
    bool openAddressFails = false;
    int repaints = 0;
    int asideRuns = 0;
    int eventCalls = 0;
    bool ended = false;

    // Keeps the record, then runs the dialog of every platform on it.
    int GetOpenFileNameA(OPENFILENAME& ofn) override;
    std::optional<std::string> ShowFileChooser(const OpenFileRequest&) override {
        return nextChoice;
    }
    bool DoEvents() override;
    void Repaint() override { ++repaints; }
    std::string CurrentFolder() override { return currentFolder; }
    bool SetCurrentFolder(const std::string& folder, int& error) override;
    bool OpenAddress(const std::string& address, std::string& reason) override;
    void ShowFailure(const Failure& failure) override { failures.push_back(failure); }
    void RunAside(const std::function<void()>& work) override {
        ++asideRuns;
        if (beforeAside)
            beforeAside();
        work();
    }
    void EndProgram() override { ended = true; }
};

} // namespace catena::test
