// catena: opens the window Form1 and runs until ESCI or until the window is closed.
#include "default_settings.h"
#include "form1.h"

#include <QApplication>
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

    catena::Form1 window(catena::DefaultSettings());
    window.show();
    return QApplication::exec();
}
