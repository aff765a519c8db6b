// What the commands ask of the platform. The window implements it with Qt; the command-line
// checker and the tests implement it without.
#pragma once

#include "failure.h"
#include "open_file_name.h"

#include <functional>
#include <string>

namespace catena {

class Platform {
public:
    virtual ~Platform() = default;

    // The open-file dialog on the record; nonzero when a file was chosen, zero on cancel or
    // failure. On success the chosen path, then one NUL, is in ofn.lpstrFile and the current
    // folder is the chosen file's folder.
    virtual int GetOpenFileNameA(OPENFILENAME& ofn) = 0;

    // Lets the window handle its pending events. False once the program is ending (ESCI, or the
    // window was closed): the caller must stop at once.
    virtual bool DoEvents() = 0;
    virtual void Repaint() = 0;

    virtual std::string CurrentFolder() = 0;
    // Returns false, with the errno, when the folder cannot be made current.
    virtual bool SetCurrentFolder(const std::string& folder, int& error) = 0;

    // Opens the address in the desktop's browser without waiting; false with a reason otherwise.
    virtual bool OpenAddress(const std::string& address, std::string& reason) = 0;

    virtual void ShowFailure(const Failure& failure) = 0;

    // Runs work that only reads the working state and may take long, and returns when it has
    // ended. A window runs it on another thread and meanwhile handles its events, but not the
    // user's input; it rethrows what the work throws.
    virtual void RunAside(const std::function<void()>& work) { work(); }

    // Ends the program at once. It may return (a test, or a window whose event loop ends when
    // control gets back to it): the caller then returns without touching anything more.
    virtual void EndProgram() = 0;
};

} // namespace catena
