#pragma once
// "Répartition des orientations" (TOrientDlg): the rose of the active cave's
// shot directions in the frame Bevel1, painted by views/rose_orientations.h
// from a cached image made again when the frame's size or the unit changes.
// A double click on LabelUnites switches between degrees and grades; the
// unit is kept in ContexteViews().Visu.RoseEnGrades for the whole run.
#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>

#include "views/rose_orientations.h"

namespace survey {
class TCavite;
}

namespace views {

class TOrientDlg;

// The drawing area: the rose's image, then the frame's bevel over it.
class TCadreRose : public QFrame {
 public:
  TCadreRose(TOrientDlg& dlg, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  TOrientDlg& dlg_;
};

// The unit label; a double click is handed to the dialog.
class TLabelUnites : public QLabel {
 public:
  TLabelUnites(TOrientDlg& dlg, QWidget* parent);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  TOrientDlg& dlg_;
};

class TOrientDlg : public QDialog {
  Q_OBJECT
 public:
  TOrientDlg(const survey::TCavite& cavite, QWidget* parent = nullptr);

  // Modal on the cave.
  static void Execute(const survey::TCavite& cavite, QWidget* parent = nullptr);

  TCadreRose* Bevel1 = nullptr;
  TLabelUnites* LabelUnites = nullptr;

  // The sector totals of the last image.
  TSommesSecteurs Sommes{};

  // The unit switched, the label and the rose made again.
  void LabelUnitesDblClick();
  // The rose at the frame's size: the totals summed again and painted
  // through the canvas port (made only when the size or the unit changed).
  const QImage& ImageRose();
  void InvalideImage();

 private:
  void MajLabel();
  const survey::TCavite& cavite_;
  QImage image_;
  bool imageValide_ = false;
};

}  // namespace views
