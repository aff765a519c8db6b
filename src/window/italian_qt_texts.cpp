// Qt's translations, and the texts they leave in English.
#include "italian_qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace catena {
namespace {

// The file dialog's texts that Qt's Italian translation lacks (the kinds of entry in its type
// column) or gives an access key the program's texts never have ("&Apri" once a folder is picked).
class DialogTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char*, int) const override {
        struct Text {
            const char* context;
            const char* source;
            const char* italian;
        };
        static constexpr Text Texts[] = {
            {"QAbstractFileIconProvider", "Drive", "Unità"},
            {"QAbstractFileIconProvider", "Folder", "Cartella"},
            {"QAbstractFileIconProvider", "Shortcut", "Collegamento"},
            {"QAbstractFileIconProvider", "Unknown", "Sconosciuto"},
            {"QFileDialog", "&Open", "Apri"},
        };
        for (const Text& text : Texts)
            if (std::strcmp(context, text.context) == 0 && std::strcmp(source, text.source) == 0)
                return QString::fromUtf8(text.italian);
        return {};
    }

    [[nodiscard]] bool isEmpty() const override { return false; }
};

} // namespace

bool installItalianQtTexts(QCoreApplication& application) {
    auto* qtTexts = new QTranslator(&application);
    const bool loaded =
        qtTexts->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(qtTexts);
    // Installed last, so asked first.
    QCoreApplication::installTranslator(new DialogTexts(&application));
    return loaded;
}

} // namespace catena
