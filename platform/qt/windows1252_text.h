#pragma once
// Text fields whose text the document stores in Windows-1252 (names and
// comments): a character the code page does not have is refused as it is
// typed or pasted, and a message names it.  What the field was given by the
// program stays as it is, and may still be edited (the character that
// cannot be stored deleted).
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

namespace platform::qt {

void KeepWindows1252(QLineEdit& edit);
void KeepWindows1252(QPlainTextEdit& edit);
void KeepWindows1252(QTextEdit& edit);

}  // namespace platform::qt
