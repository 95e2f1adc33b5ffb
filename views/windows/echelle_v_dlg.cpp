/*
 * Edits the step and altitude type of a TListeEchVert. Execute sets the list and Prerempli before
 * exec, because showEvent reads both: when Prerempli is set, it fills the step and the radio
 * button from the list. At OK, done writes the step and type back once LitPasEchelle accepts the
 * step. Otherwise it warns, refocuses the step and stays open.
 */
#include "views/windows/echelle_v_dlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/qt/boutons_dialogue.h"
#include "views/dialogues_mep.h"
#include "views/objets_mise_en_page.h"

namespace views {

TEchelleVDlg::TEchelleVDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("EchelleVDlg");
  setWindowTitle(QString::fromUtf8("Echelle Verticale"));
  EditPas = new QLineEdit(this);
  EditPas->setObjectName("EditPas");
  // The mask takes up to three digits followed by the literal " m", so the text handed to
  // LitPasEchelle carries that suffix.
  EditPas->setInputMask(QStringLiteral("999 m"));
  auto* champs = new QFormLayout;
  champs->addRow(QString::fromUtf8("Pas de l'échelle :"), EditPas);
  TypeAltiRdg = new QGroupBox(QString::fromUtf8("Type d'altitude"), this);
  TypeAltiRdg->setObjectName("TypeAltiRdg");
  RelativeRadio = new QRadioButton(QString::fromUtf8("Relative"), TypeAltiRdg);
  RelativeRadio->setObjectName("RelativeRadio");
  AbsolueRadio = new QRadioButton(QString::fromUtf8("Absolue"), TypeAltiRdg);
  AbsolueRadio->setObjectName("AbsolueRadio");
  // A new scale starts as relative. For an existing one, showEvent may switch this to absolute.
  RelativeRadio->setChecked(true);
  auto* radios = new QVBoxLayout(TypeAltiRdg);
  radios->addWidget(RelativeRadio);
  radios->addWidget(AbsolueRadio);
  // TypeAltiRdgClick: back to the step.
  for (QRadioButton* r : {RelativeRadio, AbsolueRadio})
    connect(r, &QRadioButton::clicked, this, [this] { EditPas->setFocus(); });
  auto* colonne = new QVBoxLayout(this);
  colonne->addWidget(new QLabel(QString::fromUtf8("Choix des caractéristiques"), this));
  colonne->addLayout(champs);
  colonne->addWidget(TypeAltiRdg);
  colonne->addLayout(platform::qt::BoutonsOKAnnuler(this, OKBtn));
}

void TEchelleVDlg::showEvent(QShowEvent* evenement) {
  // Without Prerempli, the step stays empty and the Relative radio button stays checked.
  if (Prerempli && UneEchelleVert) {
    EditPas->setText(QString::number(UneEchelleVert->PasEchelle));
    (UneEchelleVert->Absolue ? AbsolueRadio : RelativeRadio)->setChecked(true);
  }
  EditPas->setFocus();
  QDialog::showEvent(evenement);
}

void TEchelleVDlg::done(int resultat) {
  // Without a list, OK simply closes the dialog and writes nothing.
  if (resultat == QDialog::Accepted && UneEchelleVert) {
    int32_t pas = 0;
    if (!LitPasEchelle(EditPas->text().toStdString(), pas)) {
      platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, MessagePasEchelleNul);
      EditPas->setFocus();
      // Returning before QDialog::done keeps the dialog open and the list unchanged.
      return;
    }
    UneEchelleVert->PasEchelle = pas;
    UneEchelleVert->Absolue = AbsolueRadio->isChecked();
  }
  QDialog::done(resultat);
}

bool TEchelleVDlg::Execute(TListeEchVert& liste, bool prerempli, QWidget* parent) {
  TEchelleVDlg d(parent);
  d.UneEchelleVert = &liste;
  d.Prerempli = prerempli;
  return d.exec() == QDialog::Accepted;
}

}  // namespace views
