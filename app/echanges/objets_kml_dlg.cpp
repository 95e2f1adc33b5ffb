/*
 * Shows four check boxes whose starting states come from the KML export model's flags, and writes
 * them back into that model only when the dialog is accepted. InstalleDialogueObjetsKml registers
 * a function in the formats context's export windows; that function builds the dialog over the
 * active window and runs it modally. Cancelling leaves the model as it was.
 */
#include "app/echanges/objets_kml_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QVBoxLayout>

#include "app/echanges/rangee_ok_annul.h"
#include "formats/export/kml/export_kml.h"
#include "formats/export/ports_export.h"
#include "foundation/catalogue.h"
#include "platform/qt/conversions_qt.h"
#include "formats/contexte_formats.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;

TObjetsKMLDlg::TObjetsKMLDlg(formats::TObjetsKMLDlg& modele, QWidget* parent) : QDialog(parent), modele_(modele) {
  setObjectName("ObjetsKMLDlg");
  setWindowTitle(Q(Msg(IdMsg::AppObjetsKmlTitre)));
  auto* haut = new QVBoxLayout(this);
  auto* cadre = new QFrame(this);
  cadre->setObjectName("Bevel1");
  cadre->setFrameShape(QFrame::StyledPanel);
  auto* cases = new QVBoxLayout(cadre);
  // Each box is created inside the frame, starts from the model flag passed in and is returned so
  // the constructor can keep it for Execute.
  const auto boite = [&](const char* nom, IdMsg texte, bool coche) {
    auto* b = new QCheckBox(Q(Msg(texte)), cadre);
    b->setObjectName(nom);
    b->setChecked(coche);
    cases->addWidget(b);
    return b;
  };
  surface_ = boite("ChkbSurface", IdMsg::AppObjetsKmlSurface, modele_.ChkbSurface);
  levers_ = boite("ChkbLevers", IdMsg::AppObjetsKmlLevers, modele_.ChkbLevers);
  galeries_ = boite("ChkbGaleries", IdMsg::AppObjetsKmlGaleries, modele_.ChkbGaleries);
  dessin_ = boite("ChkbDessin", IdMsg::AppObjetsKmlDessin, modele_.ChkbDessin);
  haut->addWidget(cadre);
  haut->addLayout(RangeeOkAnnul(this, IdMsg::AppObjetsKmlOk, IdMsg::AppObjetsKmlAnnul));
}

bool TObjetsKMLDlg::Execute() {
  // On cancel the boxes are not read, so the model's four flags stay as they were.
  if (exec() != QDialog::Accepted) return false;
  modele_.ChkbSurface = surface_->isChecked();
  modele_.ChkbLevers = levers_->isChecked();
  modele_.ChkbGaleries = galeries_->isChecked();
  modele_.ChkbDessin = dessin_->isChecked();
  return true;
}

void InstalleDialogueObjetsKml() {
  // Each call builds a fresh dialog over the active window; its result is the accepted/cancelled
  // flag from Execute.
  formats::ContexteFormats().FenetresExport.AfficheObjetsKml = [](formats::TObjetsKMLDlg& modele) {
    TObjetsKMLDlg dlg(modele, QApplication::activeWindow());
    return dlg.Execute();
  };
}

}  // namespace app
