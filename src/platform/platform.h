// What the commands ask of the platform. The window implements it with Qt; the command-line
// checker and the tests implement it without.
#pragma once

#include "failure.h"
#include "open_file_record.h"

#include <functional>
#include <optional>
#include <string>

namespace catena {

class Platform {
public:
    virtual ~Platform() = default;

    // The open-file dialog on the record, over ShowFileChooser and the same for every platform
    // (open_file_record.cpp); a test double may override it to look at the record first.
    // Nonzero when a file was chosen, zero on cancel or failure, which includes a path that
    // does not fit into ofn.lpstrFile with its NUL. On success the chosen path, then one NUL, is
    // in ofn.lpstrFile and the chosen file's folder is the current folder, when it exists.
    virtual int GetOpenFileNameA(OPENFILENAME& ofn);

    // Shows the file chooser as asked; the chosen file's full path, or nullopt when the user
    // cancelled or the chooser failed.
    virtual std::optional<std::string> ShowFileChooser(const OpenFileRequest& request) = 0;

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
