/*
 * Builds the partial long-section dialog and creates the section on OK. The proposed name is
 * recomputed from the cave's drawing annex each time the kind changes. It is written into the
 * field only while TexteChange is false, and the first user edit sets that flag. OK adds the
 * section to the annex, ties it to the cave and hands it to the installed selection callback. The
 * dialog is accepted only when that callback confirms; otherwise the new section is removed again.
 */
#include "editor/windows/creer_coupe_dlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "editor/windows/contexte_editor_windows.h"
#include "foundation/chaines.h"
#include "platform/qt/windows1252_text.h"
#include "survey/cavite.h"

namespace editor {

std::string DesignCoupePartielle(int nombreCoupes, bool projetee) {
  // With two long sections and projetee true, this gives "Coupe partielle n° 3 (Proj)".
  return "Coupe partielle n° " + foundation::EntierEnStr(nombreCoupes + 1) + " (" + (projetee ? "Proj" : "Dev") + ")";
}

TCreerCoupeDlg::TCreerCoupeDlg(survey::TCavite& cavite, QWidget* parent) : QDialog(parent), cavite_(cavite) {
  setObjectName("CreerCoupeDlg");
  setWindowTitle(QString::fromUtf8("Création d'une coupe partielle"));
  auto* disposition = new QVBoxLayout(this);
  auto* formulaire = new QFormLayout;
  EditDesign = new QLineEdit(this);
  platform::qt::KeepWindows1252(*EditDesign);
  EditDesign->setObjectName("EditDesign");
  EditDesign->setMinimumWidth(280);
  formulaire->addRow(QString::fromUtf8("Désignation : "), EditDesign);
  disposition->addLayout(formulaire);
  TypeCoupeRdg = new QGroupBox(QString::fromUtf8("Type de coupe"), this);
  TypeCoupeRdg->setObjectName("TypeCoupeRdg");
  auto* types = new QVBoxLayout(TypeCoupeRdg);
  DevelopeeBtn = new QRadioButton(QString::fromUtf8("Développée"), TypeCoupeRdg);
  DevelopeeBtn->setObjectName("DevelopeeBtn");
  ProjeteeBtn = new QRadioButton(QString::fromUtf8("Projetée"), TypeCoupeRdg);
  ProjeteeBtn->setObjectName("ProjeteeBtn");
  types->addWidget(DevelopeeBtn);
  types->addWidget(ProjeteeBtn);
  // Developed is the default kind. The toggled connection is made later, so no signal fires here,
  // and the constructor's last call sets the first proposed name.
  DevelopeeBtn->setChecked(true);
  disposition->addWidget(TypeCoupeRdg);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  AnnuleBtn = new QPushButton(QStringLiteral("Annuler"), this);
  AnnuleBtn->setObjectName("AnnuleBtn");
  boutons->addWidget(OKBtn);
  boutons->addWidget(AnnuleBtn);
  disposition->addLayout(boutons);
  // textEdited fires on user typing but not on setText, so the program's own proposals never set
  // TexteChange.
  connect(EditDesign, &QLineEdit::textEdited, this, [this] { TexteChange = true; });
  // The two buttons are exclusive, so switching either one toggles DevelopeeBtn, and one
  // connection covers both.
  connect(DevelopeeBtn, &QRadioButton::toggled, this, [this] { TypeCoupeRdgClick(); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(AnnuleBtn, &QPushButton::clicked, this, &QDialog::reject);
  TypeCoupeRdgClick();
}

TCreerCoupeDlg::~TCreerCoupeDlg() = default;

void TCreerCoupeDlg::TypeCoupeRdgClick() {
  const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&cavite_);
  // A cave without a drawing annex counts as having no sections, so the proposal is number 1.
  DesignDefaut = DesignCoupePartielle(annexe ? annexe->NombreCoupesLong() : 0, ProjeteeBtn->isChecked());
  if (!TexteChange) EditDesign->setText(QString::fromStdString(DesignDefaut));
}

void TCreerCoupeDlg::OKBtnClick() {
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&cavite_);
  // Without an annex nothing is created and the dialog stays open.
  if (!annexe) return;
  const foundation::TTypeDeDessin type =
      ProjeteeBtn->isChecked() ? foundation::TTypeDeDessin::tddAltiProj : foundation::TTypeDeDessin::tddAltiOr;
  drawing::TDonneesCoupeLong* coupe =
      annexe->LesCoupesLong.AjouteDonneeCoupe(type, {}, true, EditDesign->text().toStdString());
  coupe->DefCaviteProprio(&cavite_);
  const auto& selection = ContexteEditorWindows().SelectionCavitesCoupe;
  // With no callback installed, the selection counts as not confirmed.
  if (selection && selection(survey::TReseauTenu(cavite_.ReseauProprio), *coupe, this)) {
    accept();
    return;
  }
  // Removing by index undoes the append, leaving the cave's sections as they were before the
  // click, and the dialog stays open for another try.
  annexe->SupprimeCoupeLong(annexe->LesCoupesLong.IndexOf(coupe));
}

}  // namespace editor
