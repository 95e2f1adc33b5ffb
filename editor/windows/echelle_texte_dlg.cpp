/*
 * Builds the drawing-scale dialog and routes its OK through a check before closing. FormShow fills
 * the field from the drawing's EchelleDessin and titles the window with the active cave's name.
 * FormCloseQuery validates the typed integer and writes it into the drawing, into the view's font
 * scale and into the document's modified flag. The overridden accept closes only when that check
 * passes, using the result the check chose.
 */
#include "editor/windows/echelle_texte_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "drawing/donnees_dessin_basique.h"
#include "foundation/contexte_foundation.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"

namespace editor {

TEchelleTexteDlg::TEchelleTexteDlg(drawing::TDonneesDessinBasique& dessin, survey::TReseauTenu reseau, QWidget* parent)
    : QDialog(parent), UnDessin(dessin), Document(std::move(reseau)) {
  setObjectName("EchelleTexteDlg");
  auto* tout = new QVBoxLayout(this);
  auto* ligne = new QHBoxLayout;
  auto* label = new QLabel(QString::fromUtf8("Echelle du dessin :"), this);
  EditEchelle = new QLineEdit(this);
  EditEchelle->setObjectName("EditEchelle");
  // Six digits, or the word shown for an undefined scale.
  EditEchelle->setMaxLength(8);
  label->setBuddy(EditEchelle);
  ligne->addWidget(label);
  ligne->addWidget(EditEchelle);
  tout->addLayout(ligne);
  AvertLabel = new QLabel(QString::fromUtf8("L'échelle doit être définie avant le premier dessin"), this);
  AvertLabel->setObjectName("AvertLabel");
  AvertLabel->setStyleSheet("color: red");
  tout->addWidget(AvertLabel);
  auto* boutons = new QDialogButtonBox(this);
  boutons->addButton(QString::fromUtf8("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  boutons->addButton(QString::fromUtf8("Annuler"), QDialogButtonBox::RejectRole);
  connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  tout->addWidget(boutons);
  FormShow();
}

void TEchelleTexteDlg::FormShow() {
  const survey::TCavite* c = Document.CaviteActive();
  setWindowTitle(QString::fromUtf8("cavité : ") + QString::fromStdString(c ? c->NomCavite : std::string()));
  // Zero or a negative value counts as undefined: the field shows the word "Indéfini" and the red
  // warning appears.
  const bool indefini = UnDessin.EchelleDessin <= 0;
  EditEchelle->setText(indefini ? QString::fromUtf8("Indéfini") : QString::number(UnDessin.EchelleDessin));
  AvertLabel->setVisible(indefini);
}

bool TEchelleTexteDlg::FormCloseQuery() {
  bool nombre = false;
  // trimmed lets surrounding spaces through; "Indéfini" or "12a" fails toInt and brings up the
  // warning.
  const int valeur = EditEchelle->text().trimmed().toInt(&nombre);
  if (!nombre || valeur <= 0) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, "l'échelle doit être supérieure à 0");
    return false;
  }
  // An unchanged value closes as Rejected, so the document is not marked modified.
  if (valeur == UnDessin.EchelleDessin) {
    setResult(QDialog::Rejected);
    return true;
  }
  survey::ContexteSurvey().Document.DocumentModifie = true;
  UnDessin.EchelleDessin = valeur;
  // The view's font scale follows the new drawing scale.
  foundation::ContexteFoundation().Vue.EchelleFontes = valeur;
  setResult(QDialog::Accepted);
  return true;
}

void TEchelleTexteDlg::accept() {
  if (!FormCloseQuery()) return;
  // done is given the result FormCloseQuery set; QDialog::accept would always give Accepted.
  done(result());
}

}  // namespace editor
