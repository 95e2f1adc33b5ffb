#include "platform/qt/windows1252_text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <map>
#include <optional>

#include "foundation/catalogue.h"
#include "foundation/codage.h"
#include "platform/dialogs.h"

namespace platform::qt {

namespace {

// Whether the file holds the character: Windows-1252 has it, or it is the
// break between lines of a text document (stored as a line break).
bool Tenu(char32_t c) {
  if (c < 0x80 || c == 0x2028 || c == 0x2029) return true;
  std::string t;
  foundation::AjouteCaractere(t, c);
  return !foundation::PremierHorsWindows1252(t);
}

// The characters of a text that the file does not hold, one by one.
template <class F>
void ChaqueRefuse(const QString& texte, F f) {
  for (const char32_t c : texte.toUcs4())
    if (!Tenu(c)) f(c);
}

// The first character of apres beyond those avant already held.
std::optional<char32_t> Nouveau(const QString& avant, const QString& apres) {
  std::map<char32_t, int> tenus;
  ChaqueRefuse(avant, [&](char32_t c) { ++tenus[c]; });
  std::optional<char32_t> nouveau;
  ChaqueRefuse(apres, [&](char32_t c) {
    if (--tenus[c] < 0 && !nouveau) nouveau = c;
  });
  return nouveau;
}

// The text without the characters the file does not hold.
QString SansRefuses(const QString& texte) {
  QString r;
  for (const char32_t c : texte.toUcs4())
    if (Tenu(c)) r += QString::fromUcs4(&c, 1);
  return r;
}

// The message, once the edit that caused it is over.
void Dit(QObject* contexte, char32_t c) {
  QTimer::singleShot(0, contexte, [c] {
    Dialogs::Current().ShowMessage(
        MessageKind::Warning,
        foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::TexteCaractereRefuse),
                                    {foundation::NomCaractere(c)}));
  });
}

// The line edit's text before each change: an edit that brings a character
// the field did not hold is invalid (the line edit undoes it).
class Validateur : public QValidator {
 public:
  explicit Validateur(QLineEdit& edit) : QValidator(&edit), avant_(edit.text()) {
    connect(&edit, &QLineEdit::textChanged, this, [this](const QString& t) { avant_ = t; });
  }
  State validate(QString& texte, int&) const override {
    // Only what the user types or pastes, in the field that has the focus:
    // the text the program gives the field stays, without a word.
    const auto* edit = qobject_cast<const QLineEdit*>(parent());
    if (edit == nullptr || !edit->hasFocus()) return Acceptable;
    const std::optional<char32_t> c = Nouveau(avant_, texte);
    if (!c) return Acceptable;
    // One message for one edit, however often the edit is validated.
    if (!ditEnCours_) {
      ditEnCours_ = true;
      Dit(parent(), *c);
      QTimer::singleShot(0, parent(), [this] { ditEnCours_ = false; });
    }
    return Invalid;
  }

 private:
  QString avant_;
  mutable bool ditEnCours_ = false;
};

// A rich or plain text: the characters an edit brought that the code page
// does not have are taken out again, and the first is named.  Only while the
// field has the focus: what the program puts in stays.
void Surveille(QWidget& edit, QTextDocument& document) {
  QObject::connect(&document, &QTextDocument::contentsChange, &edit,
                   [&edit, doc = QPointer<QTextDocument>(&document)](int position, int, int ajoutes) {
                     if (!doc || !edit.hasFocus() || ajoutes <= 0) return;
                     QTextCursor ajout(doc);
                     ajout.setPosition(position);
                     ajout.setPosition(std::min(position + ajoutes, doc->characterCount() - 1), QTextCursor::KeepAnchor);
                     const QString texte = ajout.selectedText();
                     const std::optional<char32_t> c = Nouveau(QString(), texte);
                     if (!c) return;
                     // After the edit: a document is not changed while it
                     // says it changed.
                     QTimer::singleShot(0, &edit, [ajout]() mutable {
                       if (!ajout.isNull() && ajout.hasSelection()) ajout.insertText(SansRefuses(ajout.selectedText()));
                     });
                     Dit(&edit, *c);
                   });
}

}  // namespace

void KeepWindows1252(QLineEdit& edit) { edit.setValidator(new Validateur(edit)); }

void KeepWindows1252(QPlainTextEdit& edit) { Surveille(edit, *edit.document()); }

void KeepWindows1252(QTextEdit& edit) { Surveille(edit, *edit.document()); }

}  // namespace platform::qt
