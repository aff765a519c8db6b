// The window's platform over Qt.
#include "qt_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QUrl>
#include <cerrno>
#include <exception>
#include <thread>

namespace catena {
namespace {

std::string localBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

void QtPlatform::attachWindow(QWidget* window, std::function<void()> mirrorState) {
    m_window = window;
    m_mirrorState = std::move(mirrorState);
}

void QtPlatform::mirror() {
    if (m_mirrorState)
        m_mirrorState();
}

QWidget* QtPlatform::ownerOf(const OPENFILENAME& ofn) const {
    // The owner handle is the window the program was given; anything else has no window here.
    const QWidget* window = m_window.data();
    return ofn.hwndOwner != nullptr && ofn.hwndOwner == static_cast<const void*>(window)
               ? m_window.data()
               : nullptr;
}

std::optional<QString> QtPlatform::takeAnswer() {
    if (m_answers.empty())
        return std::nullopt;
    const ScriptedAnswer answer = m_answers.front();
    m_answers.pop_front();
    if (!answer.confirmed)
        return std::nullopt;
    return answer.path;
}

int QtPlatform::GetOpenFileNameA(OPENFILENAME& ofn) {
    mirror();
    m_lastRecord = ofn;
    m_lastRequest = openDialogRequest(ofn, ownerOf(ofn));
    const std::optional<QString> chosen = m_scripted ? takeAnswer() : askOpenFile(*m_lastRequest);
    return chosen && acceptOpenFile(ofn, *chosen) ? 1 : 0;
}

bool QtPlatform::DoEvents() {
    if (m_ending)
        return false;
    mirror();
    QCoreApplication::processEvents();
    return !m_ending;
}

void QtPlatform::Repaint() {
    mirror();
    if (!m_window)
        return;
    m_window->repaint();
}

std::string QtPlatform::CurrentFolder() {
    const QString current = QDir::currentPath();
    if (current.isEmpty() || !QFileInfo(current).isDir())
        return localBytes(QDir::homePath()); // the current folder was removed
    return localBytes(current);
}

bool QtPlatform::SetCurrentFolder(const std::string& folder, int& error) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(folder));
    const QFileInfo info(path);
    if (!info.exists()) {
        error = ENOENT;
        return false;
    }
    if (!info.isDir()) {
        error = ENOTDIR;
        return false;
    }
    errno = 0;
    if (!QDir::setCurrent(path)) {
        error = errno != 0 ? errno : EACCES;
        return false;
    }
    return true;
}

bool QtPlatform::OpenAddress(const std::string& address, std::string& reason) {
    const QString text = QString::fromLocal8Bit(address.data(), qsizetype(address.size()));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        reason = "l'indirizzo non è valido";
        return false;
    }
    if (m_captureAddresses) {
        m_addresses << text;
        return true;
    }
    if (!QDesktopServices::openUrl(url)) {
        reason = "non è stato possibile avviare il browser";
        return false;
    }
    return true;
}

void QtPlatform::ShowFailure(const Failure& failure) {
    mirror();
    // The sentences are UTF-8; so are the paths in a UTF-8 locale.
    const QString text = QString::fromUtf8(FailureMessage(failure));
    if (m_captureMessages) {
        m_messages << text;
        return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("catena"), text, QMessageBox::Ok,
                    m_window.data());
    box.exec();
}

void QtPlatform::RunAside(const std::function<void()>& work) {
    mirror();
    QEventLoop waiting;
    std::exception_ptr failed;
    std::thread aside([&] {
        try {
            work();
        } catch (...) {
            failed = std::current_exception();
        }
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    aside.join();
    if (failed)
        std::rethrow_exception(failed);
}

void QtPlatform::EndProgram() {
    m_ending = true;
    // Without a running loop there is nothing to end; asking anyway would make the next modal
    // loop return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void QtPlatform::setNextOpenAnswer(std::optional<QString> path) {
    m_scripted = true;
    m_answers.push_back({path.has_value(), path.value_or(QString())});
}

} // namespace catena
