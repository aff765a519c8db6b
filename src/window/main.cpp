// catena: opens the window Form1 and runs until ESCI or until the window is closed.
#include "default_settings.h"
#include "form1.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("catena"));
    // Qt's own dialogs and buttons in Italian, where Qt's translations are installed.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    const QString settingsFile = catena::SettingsFilePath();
    const catena::LoadedSettings settings = catena::ReadSettingsFile(
        settingsFile, catena::DefaultSettings(QCoreApplication::applicationDirPath()));
    catena::Form1 window(settings.settings);
    window.setSettingsFile(settingsFile);
    window.setWindowIcon(
        QIcon::fromTheme(QStringLiteral("catena"), QIcon(QStringLiteral(":/icons/catena.svg"))));
    window.show();
    if (!settings.problems.isEmpty())
        window.platform().ShowFailure({.kind = catena::FailureKind::BadSettings,
                                       .path = QFile::encodeName(settingsFile).toStdString(),
                                       .detail = settings.problems.join(u' ').toStdString()});
    return QApplication::exec();
}
