// The window's platform over Qt.
#include "qt_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <exception>
#include <thread>
#include <utility>

namespace catena {
namespace {

std::string localBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A message box takes its final size only as it is shown, after Qt placed it by a smaller one:
// once it is on screen it is centred again on its window, inside the screen's free area.
void centreOnceShown(QMessageBox& box, const QPointer<QWidget>& window) {
    if (!window || !window->isVisible())
        return;
    QTimer::singleShot(0, &box, [&box, window] {
        if (!window)
            return;
        QRect frame = box.frameGeometry();
        frame.moveCenter(window->frameGeometry().center());
        if (const QScreen* screen = window->screen()) {
            const QRect free = screen->availableGeometry();
            frame.moveLeft(
                std::max(free.left(), std::min(frame.left(), free.right() + 1 - frame.width())));
            frame.moveTop(
                std::max(free.top(), std::min(frame.top(), free.bottom() + 1 - frame.height())));
        }
        box.move(frame.topLeft());
    });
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

QWidget* QtPlatform::ownerOf(const void* owner) const {
    // The owner handle is the window the program was given; anything else has no window here.
    const QWidget* window = m_window.data();
    return owner != nullptr && owner == static_cast<const void*>(window) ? m_window.data()
                                                                         : nullptr;
}

std::optional<std::string> QtPlatform::ShowFileChooser(const OpenFileRequest& request) {
    mirror();
    const std::optional<QString> chosen =
        m_chooser.chooseOpenFile(openDialogRequest(request, ownerOf(request.owner)));
    if (!chosen)
        return std::nullopt;
    return chosenFilePath(*chosen, request.mustExist);
}

std::optional<QString> QtPlatform::chooseFolder(const QString& title, const QString& start) {
    mirror();
    return m_chooser.chooseFolder(m_window.data(), title, start);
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
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    openInBrowser(text);
#else
    if (!QDesktopServices::openUrl(url)) {
        reason = "non è stato possibile avviare il browser";
        return false;
    }
#endif
    return true;
}

// xdg-open tells by its exit status whether a browser took the address; it may also run as long
// as the browser does, so it is waited for without holding the window.
void QtPlatform::openInBrowser(const QString& address) {
    // Without a parent: a browser still running when the program ends is not ended with it.
    auto* opener = new QProcess;
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({address});
    opener->setStandardOutputFile(QProcess::nullDevice());
    auto failed = [this, address] {
        if (m_browserFailed)
            m_browserFailed(address);
    };
    QObject* context = m_window ? static_cast<QObject*>(m_window.data()) : opener;
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    QObject::connect(opener, &QProcess::finished, context,
                     [failed](int code, QProcess::ExitStatus status) {
                         if (code != 0 || status != QProcess::NormalExit)
                             failed();
                     });
    QObject::connect(opener, &QProcess::errorOccurred, context,
                     [failed, opener](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         opener->deleteLater();
                         failed();
                     });
    opener->start();
}

void QtPlatform::ShowFailure(const Failure& failure) {
    // The sentences are UTF-8; so are the paths in a UTF-8 locale.
    ShowMessage(QString::fromUtf8(FailureMessage(failure)));
}

void QtPlatform::ShowMessage(const QString& text) {
    mirror();
    if (m_captureMessages) {
        m_messages << text;
        return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("catena"), text, QMessageBox::Ok,
                    m_window.data());
    centreOnceShown(box, m_window);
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

} // namespace catena
