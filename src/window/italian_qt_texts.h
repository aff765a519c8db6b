// Qt's own texts in Italian: the dialogs and buttons that Qt draws itself (the file dialog, the
// message boxes) speak the program's language.
#pragma once

class QCoreApplication;

namespace catena {

// Installs Qt's Italian translations (Debian's qt6-translations-l10n) and, over them, the few
// texts of the file dialog they lack or word otherwise than the program does. False when Qt's
// translations are not installed: the missing texts stay in English.
bool installItalianQtTexts(QCoreApplication& application);

} // namespace catena
