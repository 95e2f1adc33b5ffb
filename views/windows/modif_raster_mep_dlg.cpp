/*
 * Shows and edits a TEtatModifRaster for one raster drawing of a layout. showEvent seeds the state
 * from the drawing: its raster's name, whether the image loaded, and its frame. Each user action,
 * either the frame box or a double click on the name, goes through a method of the state, and
 * Montre then copies the state back into the widgets. Execute returns the state after Ok, and none
 * otherwise.
 */
#include "views/windows/modif_raster_mep_dlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "platform/dialogs.h"
#include "views/dessins_mep_images.h"
#include "views/objets_mise_en_page.h"

namespace views {

TModifRasterMepDlg::TModifRasterMepDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("ModifRasterMepDlg");
  setWindowTitle(QString::fromUtf8("Modification du fichier de l'image"));
  EditNomImage = new QLineEdit(this);
  EditNomImage->setObjectName("EditNomImage");
  EditNomImage->setReadOnly(true);  // another name comes from the open dialog only
  // A QLineEdit has no double-click signal, so the dialog's eventFilter catches it.
  EditNomImage->installEventFilter(this);
  auto* champs = new QFormLayout;
  champs->addRow(QString::fromUtf8("Nom du fichier de l'image :"), EditNomImage);
  auto* aide = new QLabel(QString::fromUtf8("Double-cliquez sur le nom pour choisir un autre fichier"), this);
  aide->setObjectName("AideLabel");
  ImageCadreChk = new QCheckBox(QString::fromUtf8("Tracer un cadre autour de l'image"), this);
  ImageCadreChk->setObjectName("ImageCadreChk");
  connect(ImageCadreChk, &QCheckBox::clicked, this, &TModifRasterMepDlg::ImageCadreChkClick);
  OkBtn = new QPushButton(QString::fromUtf8("Ok"), this);
  OkBtn->setObjectName("OkBtn");
  OkBtn->setDefault(true);
  // Ok is the only button that accepts; closing the window rejects, and Execute then returns none.
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(OkBtn);
  auto* colonne = new QVBoxLayout(this);
  colonne->addLayout(champs);
  colonne->addWidget(aide);
  colonne->addWidget(ImageCadreChk);
  colonne->addLayout(boutons);
}

void TModifRasterMepDlg::Montre() {
  EditNomImage->setText(QString::fromStdString(Etat.NomImage));
  QPalette p = EditNomImage->palette();
  p.setColor(QPalette::Text, Etat.NomRouge ? Qt::red : Qt::black);
  EditNomImage->setPalette(p);
  ImageCadreChk->setChecked(Etat.Cadre);
  OkBtn->setEnabled(Etat.OkActif);
}

void TModifRasterMepDlg::showEvent(QShowEvent* evenement) {
  if (UnDessinRasterMep) {
    const TRasterMep* r = UnDessinRasterMep->Raster();
    // UnDessinRasterMep is set before exec, so the state starts from the drawing's current values;
    // without a drawing the state stays as it was built.
    Etat.Montre(r->NomRaster, UnDessinRasterMep->ImageOk, r->Encadre);
  }
  Montre();
  QDialog::showEvent(evenement);
}

void TModifRasterMepDlg::ImageCadreChkClick() {
  // The state receives both the box's new check and the raster's current frame, which is false
  // when there is no drawing.
  Etat.CadreClique(ImageCadreChk->isChecked(), UnDessinRasterMep && UnDessinRasterMep->Raster()->Encadre);
  Montre();
}

void TModifRasterMepDlg::EditNomImageDblClick() {
  platform::FileDialogOptions options;
  options.Filter = FiltreImagesMep;
  options.FileName = Etat.NomImage;
  const auto choix = platform::Dialogs::Current().OpenFile(options);
  // A cancelled file dialog leaves the state and the widgets unchanged.
  if (!choix) return;
  std::error_code erreur;
  // With the error_code form, a missing or unreadable path gives false instead of throwing.
  Etat.FichierChoisi(choix->Path, std::filesystem::is_regular_file(choix->Path, erreur));
  Montre();
}

bool TModifRasterMepDlg::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == EditNomImage && evenement->type() == QEvent::MouseButtonDblClick) {
    EditNomImageDblClick();
    // Returning true consumes the double click, so the line edit does not also act on it.
    return true;
  }
  return QDialog::eventFilter(objet, evenement);
}

std::optional<TEtatModifRaster> TModifRasterMepDlg::Execute(TDessinRasterMep& image, QWidget* parent) {
  TModifRasterMepDlg d(parent);
  d.UnDessinRasterMep = &image;
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.Etat;
}

}  // namespace views
