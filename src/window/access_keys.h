// Access keys for the menu bar: each menu title and each item gets an underlined letter of its
// own caption, so that the whole program can be used from the keyboard (Alt+F, Alt+S, Alt+A, then
// the item's letter or the arrows and Enter). F10 opens the first menu.
#pragma once

#include <QString>

class QMainWindow;
class QMenu;

namespace catena {

// The caption with "&" before the first letter that no caption in `taken` (lower case) has yet,
// preferring the first letters of words; a caption that already has an access key, or has no
// free letter, stays as it is. The letter chosen is added to `taken`.
[[nodiscard]] QString WithAccessKey(const QString& caption, QString& taken);

// Gives every menu of the window's menu bar, and every item of those menus and of their submenus
// (apart from `skipped`, whose items are file names), an access key.
void GiveMenusAccessKeys(QMainWindow& window, const QMenu* skipped = nullptr);

} // namespace catena
