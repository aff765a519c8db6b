// catena: opens the window Form1 and runs until ESCI or until the window is closed.
#include "default_settings.h"
#include "form1.h"
#include "italian_qt_texts.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("catena"));
    if (!catena::installItalianQtTexts(app))
        std::fprintf(stderr,
                     "catena: mancano le traduzioni italiane di Qt (qt6-translations-l10n): "
                     "alcune finestre di dialogo resteranno in inglese.\n");

    const QString settingsFile = catena::SettingsFilePath();
    const catena::LoadedSettings settings = catena::ReadSettingsFile(
        settingsFile, catena::DefaultSettings(QCoreApplication::applicationDirPath()));
    catena::Form1 window(settings.settings);
    window.setWindowIcon(
        QIcon::fromTheme(QStringLiteral("catena"), QIcon(QStringLiteral(":/icons/catena.svg"))));
    window.showAtFirstSize();
    if (!settings.problems.isEmpty())
        window.showStartupFailure({.kind = catena::FailureKind::BadSettings,
                                   .path = QFile::encodeName(settingsFile).toStdString(),
                                   .detail = settings.problems.join(u' ').toStdString()});
    return QApplication::exec();
}
