/*
 * Builds and runs the header and footer editor: three line edits, each with a preview label below
 * it, a row of seven code buttons, and OK/Cancel. Init must run first. It points TetePiedTmp at
 * the layout's header or footer and loads its three sections, and Apercu does nothing until
 * MiseEnPageTmp is set. The dialog filters its edits' events. Focus sets EditActif, which is where
 * the code buttons insert. Backspace, Delete, Left and Right go through ToucheTetePied, so a code
 * is removed or crossed whole. done copies the edits back only when the dialog is accepted.
 */
#include "views/windows/tete_pied_page_dlg.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "platform/qt/boutons_dialogue.h"
#include "views/dialogues_mep.h"
#include "views/mise_en_page.h"

namespace views {

namespace {

// The buttons' captions and hints, in the order of CodesTetePied.
struct TBoutonCode {
  const char* Texte;
  const char* Nom;
  const char* Aide;
};
constexpr std::array<TBoutonCode, 7> BoutonsCodes = {{
    {"Nom Fichier", "FichierBtn", "Insère le nom du fichier"},
    {"Nom Réseau", "ReseauBtn", "Insère le nom du réseau"},
    {"Nom Cavité", "CaviteBtn", "Insère le nom de la cavité"},
    {"Echelle", "EchelleBtn", "Insère l'échelle d'impression"},
    {"Date", "DateBtn", "Insère la date d'impression"},
    {"N° Page", "NumPageBtn", "Insère le numéro de la page"},
    {"Nbre Pages", "NbrePagesBtn", "Insère le nombre de pages"},
}};

// The key as one of those EditTexteKeyDown handles: unmodified Backspace,
// Delete, Left and Right (a selection or a modifier leaves them to the edit).
std::optional<TToucheTetePied> ToucheGeree(const QKeyEvent& k) {
  // Any modifier other than the keypad flag gives the key back to the edit, so keypad arrows still
  // count as handled.
  if (k.modifiers() & ~Qt::KeypadModifier) return std::nullopt;
  switch (k.key()) {
    case Qt::Key_Backspace: return TToucheTetePied::Retour;
    case Qt::Key_Delete: return TToucheTetePied::Suppr;
    case Qt::Key_Left: return TToucheTetePied::Gauche;
    case Qt::Key_Right: return TToucheTetePied::Droite;
    default: return std::nullopt;
  }
}

}  // namespace

TTetePiedPageDlg::TTetePiedPageDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("TetePiedPageDlg");
  auto* colonne = new QVBoxLayout(this);
  // Adds one section's title, edit and preview label to the column and wires up the edit: each
  // text change refreshes its own preview.
  const auto section = [&](const char* titre, const char* nomEdit, const char* nomTexte, QLineEdit*& edit,
                           QLabel*& texte) {
    colonne->addWidget(new QLabel(QString::fromUtf8(titre), this));
    edit = new QLineEdit(this);
    edit->setObjectName(nomEdit);
    // With the dialog as its filter, the edit's focus and key events reach eventFilter before the
    // edit sees them.
    edit->installEventFilter(this);
    colonne->addWidget(edit);
    texte = new QLabel(this);
    texte->setObjectName(nomTexte);
    colonne->addWidget(texte);
    connect(edit, &QLineEdit::textChanged, this, [this, e = edit] { Apercu(e); });
    // The caret never rests inside a code.
    connect(edit, &QLineEdit::cursorPositionChanged, this, [e = edit](int, int position) {
      if (e->hasSelectedText()) return;
      // Positions are in UTF-16 units, the same units as the edit's cursor. Setting the cursor
      // emits this signal again, but the second call finds the caret already outside a code and
      // stops.
      const int hors = CurseurHorsDesCodes(e->text().toStdU16String(), position);
      if (hors != position) e->setCursorPosition(hors);
    });
  };
  section("Partie Gauche", "EditGauche", "TexteGauche", EditGauche, TexteGauche);
  section("Partie Centrale", "EditCentre", "TexteCentre", EditCentre, TexteCentre);
  section("Partie Droite", "EditDroite", "TexteDroit", EditDroite, TexteDroit);
  auto* boutons = new QHBoxLayout;
  for (size_t i = 0; i < BoutonsCodes.size(); ++i) {
    auto* b = new QPushButton(QString::fromUtf8(BoutonsCodes[i].Texte), this);
    b->setObjectName(BoutonsCodes[i].Nom);
    b->setToolTip(QString::fromUtf8(BoutonsCodes[i].Aide));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);  // the active edit keeps its caret
    // The button's index in BoutonsCodes is passed as the index into CodesTetePied, so the two
    // tables must keep the same order.
    connect(b, &QPushButton::clicked, this, [this, i] { SubstitutsBtnClick(static_cast<int>(i)); });
    SubstitutsBtns[i] = b;
    boutons->addWidget(b);
  }
  colonne->addLayout(boutons);
  colonne->addLayout(platform::qt::BoutonsOKAnnuler(this, OKBtn));
  // SubstitutsBtnClick dereferences EditActif, so it must never be null; the left edit is the
  // target until another edit takes the focus.
  EditActif = EditGauche;
}

void TTetePiedPageDlg::Init(TMiseEnPage& VMiseEnPage, bool EnTete, int NbrePages) {
  MiseEnPageTmp = &VMiseEnPage;
  NbrePagesApercu = NbrePages;
  // TetePiedTmp points into the caller's layout, so that layout must outlive the dialog, because
  // done writes through the pointer.
  TetePiedTmp = EnTete ? &VMiseEnPage.EnTete : &VMiseEnPage.PiedPage;
  setWindowTitle(QString::fromUtf8(EnTete ? "Edition de l'entête des pages" : "Edition du pied de page"));
  EditGauche->setText(QString::fromStdString(TetePiedTmp->SectionG));
  EditCentre->setText(QString::fromStdString(TetePiedTmp->SectionC));
  EditDroite->setText(QString::fromStdString(TetePiedTmp->SectionD));
  // setText refreshes a preview through textChanged only when the text actually changes; this pass
  // also covers edits whose loaded text equals the old one, such as an empty section.
  for (QLineEdit* e : {EditGauche, EditCentre, EditDroite}) Apercu(e);
  EditActif = EditGauche;
  EditGauche->setFocus();
}

QLabel* TTetePiedPageDlg::LabelApercu(QLineEdit* edit) const {
  if (edit == EditGauche) return TexteGauche;
  if (edit == EditCentre) return TexteCentre;
  // Any edit other than the left or centre one maps to the right label.
  return TexteDroit;
}

void TTetePiedPageDlg::Apercu(QLineEdit* edit) {
  if (!MiseEnPageTmp) return;
  // The preview is rendered as page 1 of NbrePagesApercu pages.
  LabelApercu(edit)->setText(QString::fromStdString(MiseEnPageTmp->TetePiedPageTxt(edit->text().toStdString(), 1, NbrePagesApercu)));
}

void TTetePiedPageDlg::SubstitutsBtnClick(int code) {
  // The code index comes from the button loop, so it is always 0 to 6. insert replaces any
  // selected text at the caret.
  EditActif->insert(QString::fromLatin1(CodesTetePied[static_cast<size_t>(code)]));
  EditActif->setFocus();
}

bool TTetePiedPageDlg::eventFilter(QObject* objet, QEvent* evenement) {
  auto* edit = qobject_cast<QLineEdit*>(objet);
  if (!edit) return QDialog::eventFilter(objet, evenement);
  if (evenement->type() == QEvent::FocusIn) {
    EditActif = edit;
    Apercu(edit);
  } else if (evenement->type() == QEvent::KeyPress && !edit->hasSelectedText()) {
    const auto touche = ToucheGeree(*static_cast<QKeyEvent*>(evenement));
    // ToucheTetePied works on a copy of the text and caret, and a true result means it took the
    // key.
    TEditTetePied e{edit->text().toStdU16String(), edit->cursorPosition()};
    if (touche && ToucheTetePied(e, *touche)) {
      // A removed run starts at the new caret; removed as a selection, it
      // comes back with the edit's undo.
      const auto retire = static_cast<int>(edit->text().size() - static_cast<qsizetype>(e.Texte.size()));
      // retire is the number of UTF-16 units removed, and it is zero when the key only moved the
      // caret. For example, Backspace just after a 3-unit code ending at 10 gives e.Curseur 7 and
      // retire 3, so units 7 to 9 are selected and deleted.
      if (retire > 0) {
        edit->setSelection(e.Curseur, retire);
        edit->del();
      }
      edit->setCursorPosition(e.Curseur);
      // Returning true consumes the key, so the edit does not apply it a second time.
      return true;
    }
  }
  return QDialog::eventFilter(objet, evenement);
}

void TTetePiedPageDlg::done(int resultat) {
  // Cancel, or a dialog closed before Init, leaves the layout untouched.
  if (resultat == QDialog::Accepted && TetePiedTmp) {
    TetePiedTmp->SectionG = EditGauche->text().toStdString();
    TetePiedTmp->SectionC = EditCentre->text().toStdString();
    TetePiedTmp->SectionD = EditDroite->text().toStdString();
    MiseEnPageTmp->ModifMEP = true;
  }
  QDialog::done(resultat);
}

bool TTetePiedPageDlg::Execute(TMiseEnPage& VMiseEnPage, bool EnTete, QWidget* parent, int NbrePages) {
  TTetePiedPageDlg d(parent);
  d.Init(VMiseEnPage, EnTete, NbrePages);
  return d.exec() == QDialog::Accepted;
}

}  // namespace views
