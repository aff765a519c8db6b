// Access keys chosen from the captions themselves, in the order the menus show them.
#include "access_keys.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace catena {
namespace {

// Where `&` may go in a caption that shows "&&" for each "&": the letters, not the escapes.
QList<qsizetype> letterPlaces(const QString& caption) {
    QList<qsizetype> places;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            ++i; // "&&" is one "&" shown
            continue;
        }
        if (caption[i].isLetter())
            places << i;
    }
    return places;
}

// The test on place 0 comes first, so the character before is read only where there is one. A
// letter after an escape counts as a word start: the D of "R&&D" follows "&".
bool startsWord(const QString& caption, qsizetype place) {
    return place == 0 || !caption[place - 1].isLetterOrNumber();
}

// Each call starts with its own empty `taken`, so a letter used in one menu is free again in its
// submenus.
void giveItemsAccessKeys(QMenu& menu, const QMenu* skipped) {
    QString taken;
    for (QAction* item : menu.actions()) {
        if (item->isSeparator())
            continue;
        item->setText(WithAccessKey(item->text(), taken));
        // The skipped submenu has had its own caption keyed by now; only its items are left alone.
        if (QMenu* submenu = item->menu(); submenu && submenu != skipped)
            giveItemsAccessKeys(*submenu, skipped);
    }
}

// The first menu open with its first item active, as Alt and its letter open it.
void openFirstMenu(QMenuBar& bar) {
    for (QAction* title : bar.actions()) {
        if (!title->menu() || !title->isVisible())
            continue;
        bar.setActiveAction(title);
        QMenu* menu = title->menu();
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator() && item->isEnabled()) {
                menu->setActiveAction(item);
                break;
            }
        }
        return;
    }
}

} // namespace

// Prefers the first free letter that starts a word, then the first free letter anywhere, and
// records it in lower case. With `taken` "s", "Save As" becomes "Save &As" and `taken` "sa";
// "Select" then becomes "S&elect".
QString WithAccessKey(const QString& caption, QString& taken) {
    if (!QKeySequence::mnemonic(caption).isEmpty())
        return caption;
    const QList<qsizetype> places = letterPlaces(caption);
    auto free = [&](qsizetype place) { return !taken.contains(caption[place].toLower()); };
    qsizetype chosen = -1;
    for (qsizetype place : places) {
        if (startsWord(caption, place) && free(place)) {
            chosen = place;
            break;
        }
    }
    // Runs only when no word start was free, and ends at the first hit because `chosen` is then no
    // longer negative.
    for (qsizetype i = 0; chosen < 0 && i < places.size(); ++i)
        if (free(places[i]))
            chosen = places[i];
    if (chosen < 0)
        return caption;
    taken += caption[chosen].toLower();
    QString keyed = caption;
    keyed.insert(chosen, u'&');
    return keyed;
}

void GiveMenusAccessKeys(QMainWindow& window, const QMenu* skipped) {
    QMenuBar* bar = window.menuBar();
    QString taken;
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        if (!menu)
            continue;
        menu->setTitle(WithAccessKey(menu->title(), taken));
        giveItemsAccessKeys(*menu, skipped);
    }
    // The window owns the shortcut. Call this once per window: a second F10 shortcut would make
    // the key ambiguous, and `activated` would not fire.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    f10->setObjectName(QStringLiteral("openFirstMenu"));
    // With `bar` as context the connection ends when the bar is destroyed, so the captured pointer
    // is not used after that.
    QObject::connect(f10, &QShortcut::activated, bar, [bar] { openFirstMenu(*bar); });
}

} // namespace catena
