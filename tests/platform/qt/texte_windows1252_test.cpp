// The name and comment fields whose text the document writes in
// Windows-1252: a character the code page has not is refused as it is typed,
// a message names it; what the code page holds is taken without a word, and
// what the program put in the field stays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QThread>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/qt/windows1252_text.h"
#include "platform/scripted_dialogs.h"

namespace {

using platform::ScopedDialogs;
using platform::ScriptedDialogs;

void Tape(QWidget& w, const QString& texte) {
  QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, texte);
  QApplication::sendEvent(&w, &appui);
  QApplication::processEvents();
  QApplication::processEvents();
}

// Gives the field the focus, as a click in its window does: the window made
// active, then the field focused, with a bounded wait for the platform's own
// activation.  A field that never gets it fails the test: the typing checks
// below run everywhere or say why they cannot.
::testing::AssertionResult DonneFocus(QWidget& w) {
  w.show();
  for (int essai = 0; essai < 300; ++essai) {
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    w.setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    if (w.hasFocus()) return ::testing::AssertionSuccess();
    QThread::msleep(10);
  }
  return ::testing::AssertionFailure() << "the platform gives the field no focus";
}

std::string Refus(const char* caractere, const char* code) {
  return std::string("Le caractère « ") + caractere + " » (" + code +
         ") ne peut pas être enregistré : le fichier du réseau s'écrit en Windows-1252 (alphabet latin d'Europe "
         "occidentale).";
}

TEST(TexteWindows1252, LigneRefuseCeQueLeFichierNeTientPas) {
  struct Cas {
    const char* donne;  // what the program put in the field
    const char* tape;
    const char* attendu;
    std::vector<std::string> messages;
  };
  const Cas cas[] = {
      {"", "Δ", "", {Refus("Δ", "U+0394")}},
      {"OL", "洞", "OL", {Refus("洞", "U+6D1E")}},
      {"Grotte", "é", "Grotteé", {}},
      {"Œuf", "€", "Œuf€", {}},
      // A name the program gave with such a character stays, without a
      // word, and can be edited.
      {"Ω1", "2", "Ω12", {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.tape);
    ScriptedDialogs dialogues;
    ScopedDialogs garde(dialogues);
    QLineEdit edit;
    platform::qt::KeepWindows1252(edit);
    edit.setText(QString::fromUtf8(c.donne));
    ASSERT_TRUE(DonneFocus(edit));
    edit.end(false);
    Tape(edit, QString::fromUtf8(c.tape));
    EXPECT_EQ(edit.text().toStdString(), c.attendu);
    EXPECT_EQ(dialogues.Messages(), c.messages);
  }
}

// A comment typed while the field has the focus: the character the file
// cannot hold is taken out again, the rest of the text kept.
TEST(TexteWindows1252, CommentaireRefuseCeQueLeFichierNeTientPas) {
  ScriptedDialogs dialogues;
  ScopedDialogs garde(dialogues);
  QPlainTextEdit edit;
  platform::qt::KeepWindows1252(edit);
  edit.setPlainText(QStringLiteral("Salle "));
  ASSERT_TRUE(DonneFocus(edit));
  edit.moveCursor(QTextCursor::End);
  Tape(edit, QString::fromUtf8("ω"));
  Tape(edit, QString::fromUtf8("à"));
  EXPECT_EQ(edit.toPlainText().toStdString(), "Salle à");
  EXPECT_EQ(dialogues.Messages(), std::vector<std::string>{Refus("ω", "U+03C9")});
}

}  // namespace
