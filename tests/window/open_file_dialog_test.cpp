// The file dialog as an Italian user meets it: under an Italian locale every text it shows is in
// Italian (labels, buttons, columns, the kinds and sizes of the files, the places, the message for
// a file that does not exist), and its columns are wide enough for what they show.
#include "italian_qt_texts.h"
#include "open_file_dialog.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>

using namespace catena;
using catena::test::whenModal;

namespace {

constexpr int FileBytes = 538;

// A folder with a word file of 538 bytes and a folder beside it.
struct Folder {
    Folder() {
        QDir(files.path()).mkdir(QStringLiteral("cartella"));
        QFile file(files.filePath(QStringLiteral("parole.txt")));
        [&] {
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(QByteArray(FileBytes, 'A')), FileBytes);
        }();
    }
    QTemporaryDir files;
};

OpenDialogRequest requestFor(const QString& folder) {
    OpenDialogRequest request;
    request.title = QStringLiteral("Scegli il file da aprire");
    request.initialFolder = folder;
    request.nameFilters = {QStringLiteral("Files txt (*.txt)")};
    request.mustExist = true;
    return request;
}

QTreeView* filesView(QFileDialog* dialog) {
    return dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
}

// Shows the program's dialog over the folder, runs `check` once it lists the folder's two
// entries, and cancels it.
void whileListed(const QString& folder, const std::function<void(QFileDialog*)>& check) {
    bool checked = false;
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        QTreeView* view = filesView(dialog);
        QVERIFY(view);
        QVERIFY(
            QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) == 2; }));
        QTest::qWait(50); // the sizes and kinds arrive after the names
        check(dialog);
        checked = true;
        dialog->reject();
    });
    (void)askOpenFile(requestFor(folder));
    QVERIFY(checked);
}

QString shown(QString text) {
    return text.remove(u'&'); // an access key is drawn as an underline
}

// Every text the dialog shows, but the names of files, folders and places.
QStringList visibleTexts(QFileDialog* dialog) {
    QStringList texts;
    for (const auto* label : dialog->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << shown(label->text());
    for (const auto* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            texts << shown(button->text());
    const auto* kinds = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    texts << kinds->currentText();
    QTreeView* view = filesView(dialog);
    const QAbstractItemModel* model = view->model();
    for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
        texts << model->headerData(column, Qt::Horizontal).toString();
        for (int row = 0; column > 0 && row < model->rowCount(view->rootIndex()); ++row)
            if (const QString cell = model->index(row, column, view->rootIndex()).data().toString();
                !cell.isEmpty())
                texts << cell;
    }
    return texts;
}

} // namespace

class OpenFileDialogTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(installItalianQtTexts(*qApp), "Qt's Italian translations are not installed");
    }
    // Qt's dialog keeps its columns' widths between runs: each test starts from none kept.
    void init() {
        QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
            .remove(QStringLiteral("FileDialog"));
    }
    void everyShownText_isItalian();
    void columns_holdWhatTheyShow();
};

void OpenFileDialogTest::everyShownText_isItalian() {
    const Folder folder;
    const QStringList italian = {
        "Cerca in:",         "Nome del file:", "Tipo di file:",    "Apri",
        "Annulla",           "Nome",           "Dimensione",       "Tipo",
        "Cartella",          "538 byte",       "Data di modifica", "Documento in testo semplice",
        "Files txt (*.txt)", // the program's own filter
    };
    const QRegularExpression date(QStringLiteral(R"(^\d\d/\d\d/\d\d \d\d:\d\d$)"));
    whileListed(folder.files.path(), [&](QFileDialog* dialog) {
        for (const QString& text : visibleTexts(dialog))
            QVERIFY2(italian.contains(text) || date.match(text).hasMatch(), qPrintable(text));

        // Once a folder is picked the accept button still reads as before.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(QStringLiteral("cartella"));
        const auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("Apri"));

        // A name that does not exist.
        QString message;
        QStringList answers;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            message = box->text();
            for (const auto* button : box->buttons())
                answers << shown(button->text());
            box->accept();
        });
        name->setText(QStringLiteral("manca.txt"));
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !message.isEmpty(); }));
        QCOMPARE(message, QStringLiteral("manca.txt\nFile non trovato.\nVerifica che sia stato "
                                         "inserito il nome corretto del file."));
        QCOMPARE(answers, QStringList({"OK"}));
    });
}

void OpenFileDialogTest::columns_holdWhatTheyShow() {
    const Folder folder;
    // A place with a long name, as a user's own folder may have.
    const QTemporaryDir elsewhere;
    const QString longName = QStringLiteral("Catene di parole del torneo di primavera");
    QVERIFY(QDir(elsewhere.path()).mkdir(longName));
    whileListed(folder.files.path(), [&](QFileDialog* dialog) {
        QTreeView* view = filesView(dialog);
        const QAbstractItemModel* model = view->model();
        // The style cuts a cell's text to the column less a margin either side.
        const int margin =
            view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QFontMetrics metrics(view->font());
        for (int column = 1; column < model->columnCount(view->rootIndex()); ++column) {
            QVERIFY(view->header()->sectionSize(column) >= view->header()->sectionSizeHint(column));
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                const QString cell = model->index(row, column, view->rootIndex()).data().toString();
                QVERIFY2(metrics.horizontalAdvance(cell) + 2 * margin <= view->columnWidth(column),
                         qPrintable(cell));
            }
        }

        // A place with a long name, as a user's own folder may have, shows whole once a folder
        // has been listed.
        auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
        dialog->setSidebarUrls(
            {QUrl(QStringLiteral("file:")), QUrl::fromLocalFile(elsewhere.filePath(longName))});
        dialog->setDirectory(elsewhere.path());
        QTRY_VERIFY(places->sizeHintForColumn(0) <= places->viewport()->width());
        QCOMPARE(places->model()->index(1, 0).data().toString(), longName);
    });
}

// The locale is chosen before the application starts, so the test has its own main.
int main(int argc, char** argv) {
    qputenv("LC_ALL", "it_IT.UTF-8");
    qputenv("LANG", "it_IT.UTF-8");
    QApplication app(argc, argv);
    OpenFileDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "open_file_dialog_test.moc"
