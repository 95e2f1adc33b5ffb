#pragma once
// "Modification du fichier de l'image" (TModifRasterMepDlg): another file
// for a layout's raster image, chosen by a double click on its name, and its
// frame.  The name is red while it stands for no image; "Ok" is offered once
// something changed (views/dialogues_mep.h, TEtatModifRaster).  The layout
// editor applies the result (EditeRaster).
#include <QDialog>
#include <optional>
#include <string>

#include "views/dialogues_mep.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace views {

class TDessinRasterMep;

class TModifRasterMepDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TModifRasterMepDlg(QWidget* parent = nullptr);

  QLineEdit* EditNomImage = nullptr;
  QCheckBox* ImageCadreChk = nullptr;
  QPushButton* OkBtn = nullptr;
  TDessinRasterMep* UnDessinRasterMep = nullptr;  // set by the caller
  // The name shown, its colour, the frame and the state of OkBtn.
  TEtatModifRaster Etat;
  const std::string& NomImage() const { return Etat.NomImage; }

  // Modal on an image's display object: the name and frame chosen, none when
  // closed without Ok.
  static std::optional<TEtatModifRaster> Execute(TDessinRasterMep& image, QWidget* parent = nullptr);

 protected:
  // FormShow.
  void showEvent(QShowEvent* evenement) override;
  // EditNomImageDblClick.
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void ImageCadreChkClick();
  void EditNomImageDblClick();
  // The widgets from Etat.
  void Montre();
};

}  // namespace views
