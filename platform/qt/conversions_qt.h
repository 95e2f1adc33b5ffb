#pragma once
// Conversions between the program's values and Qt's: UTF-8 text and QString,
// a user's text as the caption of a control with a keyboard shortcut,
// Windows colour values (red in the low byte, blue in the third) and QColor.
#include <QColor>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::qt {

// UTF-8 text as a QString, and back.
QString Q(std::string_view texte);
std::string VersStd(const QString& texte);

// A user's text (a station, cave, survey, layout, section or category name,
// an operator, a file name) as the caption of a control that reads '&' as
// the mark of its keyboard shortcut: a button, radio button or check box, a
// menu action, a group box, a tab, a label with a buddy.  Each '&' doubled,
// the text shows as it stands and makes no shortcut.  The program's own
// captions keep their marks and do not go through it; a plain label, an edit,
// a list, a combo box or a table shows '&' as it stands and takes the text
// as Q gives it.
QString SansRaccourci(std::string_view texte);
QString SansRaccourci(const QString& texte);

// A Windows colour value as an opaque QColor, and back (alpha dropped).
QColor CouleurQt(uint32_t couleur);
uint32_t CouleurWindows(const QColor& couleur);

}  // namespace platform::qt
