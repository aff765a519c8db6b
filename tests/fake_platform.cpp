/*
 * Runs the test's hooks inside the platform calls, so state can change while the calling code is
 * still waiting for its answer.
 */
#include "fake_platform.h"

#include <cerrno>
#include <filesystem>

namespace catena::test {

int FakePlatform::GetOpenFileNameA(OPENFILENAME& ofn) {
    dialogs.push_back(ofn);
    const int chosen = Platform::GetOpenFileNameA(ofn);
    if (chosen != 0 && afterChoice)
        afterChoice();
    return chosen;
}

bool FakePlatform::DoEvents() {
    ++eventCalls;
    // A hook that sets ended makes this same call return false; later calls are counted but run no
    // hook.
    if (onEvents && !ended)
        onEvents(eventCalls);
    return !ended;
}

bool FakePlatform::SetCurrentFolder(const std::string& folder, int& error) {
    std::error_code ec;
    // With ec a failed query does not throw: it too gives ENOENT and leaves currentFolder
    // unchanged.
    if (!std::filesystem::is_directory(folder, ec)) {
        error = ENOENT;
        return false;
    }
    currentFolder = folder;
    return true;
}

bool FakePlatform::OpenAddress(const std::string& address, std::string& reason) {
    addresses.push_back(address);
    if (openAddressFails)
        reason = "nessun programma per aprire l'indirizzo";
    return !openAddressFails;
}

} // namespace catena::test
