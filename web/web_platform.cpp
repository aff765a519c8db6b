/*
 * Passes a running command's repaints, event moments and failures to the page through optional
 * callbacks, and refuses file choosing and address opening outright.
 */
#include "web_platform.h"

#include "system.h"

#include <utility>

namespace catena::web {

WebPlatform::WebPlatform(Listener listener) : m_listener(std::move(listener)) {}

std::optional<std::string> WebPlatform::ShowFileChooser(const OpenFileRequest&) {
    return std::nullopt; // the page's own chooser comes before the load
}

bool WebPlatform::DoEvents() {
    if (m_listener.events)
        m_listener.events();
    // Read after the callback, so an EndProgram called during it already yields false here.
    return !m_ended;
}

void WebPlatform::Repaint() {
    if (m_listener.repaint)
        m_listener.repaint();
}

bool WebPlatform::SetCurrentFolder(const std::string& folder, int& error) {
    // Zero means usable; any other code reaches the caller through error and the previous folder
    // stays current.
    error = os::FolderError(folder);
    if (error != 0)
        return false;
    m_currentFolder = folder;
    return true;
}

bool WebPlatform::OpenAddress(const std::string&, std::string& reason) {
    reason = "la pagina apre l'aiuto dai suoi collegamenti";
    return false;
}

void WebPlatform::ShowFailure(const Failure& failure) {
    // The message text is built only when a callback is set.
    if (m_listener.failure)
        m_listener.failure(FailureMessage(failure));
}

} // namespace catena::web
