// catena: opens the window Form1 and runs until ESCI or until the window is closed. A file named
// on the command line is loaded at start, as if chosen with CARICA; --help and --version answer
// in the terminal without a window.
#include "default_settings.h"
#include "form1.h"
#include "italian_qt_texts.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* Usage =
    "Uso: catena [FILE]\n"
    "Apre la finestra di catena, che verifica le catene di parole; con FILE lo carica subito,\n"
    "come CARICA dopo averlo scelto.\n"
    "\n"
    "  -h, --help           mostra questo aiuto\n"
    "  -V, --version        mostra la versione\n"
    "\n"
    "Per la verifica da riga di comando: catena-check --help.\n";

bool isOption(const char* arg, const char* shortForm, const char* longForm) {
    return std::strcmp(arg, shortForm) == 0 || std::strcmp(arg, longForm) == 0;
}

// 0 after --help or --version, 2 after an argument the program does not take, -1 to go on.
int answerInTerminal(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (isOption(argv[i], "-h", "--help")) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (isOption(argv[i], "-V", "--version")) {
            std::fputs("catena " CATENA_VERSION "\n", stdout);
            return 0;
        }
    }
    return -1;
}

// The file named after the toolkit's own options; "" when none. Fails for an unknown option or
// more than one file.
bool fileArgument(const QStringList& arguments, QString& file) {
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && arg.startsWith(u'-') && arg != QLatin1String("-")) {
            std::fprintf(stderr, "catena: opzione sconosciuta: %s (catena --help)\n",
                         qPrintable(arg));
            return false;
        } else if (!file.isEmpty()) {
            std::fputs("catena: si apre un solo file alla volta (catena --help)\n", stderr);
            return false;
        } else {
            file = arg;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (const int answered = answerInTerminal(argc, argv); answered >= 0)
        return answered;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("catena"));
    QString file;
    if (!fileArgument(QApplication::arguments(), file))
        return 2;
    if (!catena::installItalianQtTexts(app))
        std::fprintf(stderr,
                     "catena: mancano le traduzioni italiane di Qt (qt6-translations-l10n): "
                     "alcune finestre di dialogo resteranno in inglese.\n");

    const QString settingsFile = catena::SettingsFilePath();
    catena::SettingsFile settings =
        catena::SettingsFile::Read(QFile::encodeName(settingsFile).toStdString(),
                                   catena::DefaultSettings(QCoreApplication::applicationDirPath()));
    const std::vector<std::string> problems = settings.Problems();
    catena::DialogChooser chooser;
    catena::Form1 window(std::move(settings), chooser);
    window.setWindowIcon(
        QIcon::fromTheme(QStringLiteral("catena"), QIcon(QStringLiteral(":/icons/catena.svg"))));
    window.showAtFirstSize();
    if (!problems.empty()) {
        std::string detail;
        for (const std::string& problem : problems)
            detail += (detail.empty() ? "" : "\n") + problem; // one mistake a line
        window.showStartupFailure({.kind = catena::FailureKind::BadSettings,
                                   .path = QFile::encodeName(settingsFile).toStdString(),
                                   .detail = detail});
    }
    if (!file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file] { window.openFile(file); });
    return QApplication::exec();
}
