/*
 * Builds the orientation-rose dialog from a frame that paints a cached image and a label whose
 * double click switches the angle unit. A resize of the frame only marks the image stale. On the
 * next paint the frame calls ImageRose. ImageRose rebuilds the image at the frame's current size
 * when it is stale or its size differs, summing the sector totals again and drawing through a
 * QtCanvas. The unit is read from ContexteViews() at each rebuild, so any change to it must be
 * followed by invalidation and a repaint, as LabelUnitesDblClick does.
 */
#include "views/windows/orient_dlg.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/conversions_qt.h"
#include "platform/qt/qt_canvas.h"
#include "survey/cavite.h"
#include "views/contexte_views.h"

namespace views {

using platform::qt::Q;

namespace {

// Read on every call rather than kept, so the label and the image always follow the shared
// setting.
bool EnGrades() { return ContexteViews().Visu.RoseEnGrades; }

}  // namespace

TCadreRose::TCadreRose(TOrientDlg& dlg, QWidget* parent) : QFrame(parent), dlg_(dlg) {
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Sunken);
}

void TCadreRose::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, dlg_.ImageRose());
  drawFrame(&p);
}

void TCadreRose::resizeEvent(QResizeEvent* e) {
  // Only marks the image stale; ImageRose rebuilds it at the new size on the next paint.
  dlg_.InvalideImage();
  QFrame::resizeEvent(e);
}

TLabelUnites::TLabelUnites(TOrientDlg& dlg, QWidget* parent) : QLabel(parent), dlg_(dlg) {}

void TLabelUnites::mouseDoubleClickEvent(QMouseEvent*) { dlg_.LabelUnitesDblClick(); }

TOrientDlg::TOrientDlg(const survey::TCavite& cavite, QWidget* parent) : QDialog(parent), cavite_(cavite) {
  setObjectName("OrientDlg");
  setWindowTitle(Q("Répartition des orientations - " + cavite.NomCavite));
  Bevel1 = new TCadreRose(*this, this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setMinimumSize(440, 440);
  LabelUnites = new TLabelUnites(*this, this);
  LabelUnites->setObjectName("LabelUnites");
  auto* tout = new QVBoxLayout(this);
  tout->addWidget(Bevel1, 1);
  tout->addWidget(LabelUnites);
  MajLabel();
}

void TOrientDlg::Execute(const survey::TCavite& cavite, QWidget* parent) {
  // The dialog lives on the stack and exec blocks until it closes, so the cave reference in
  // cavite_ outlives every use of it.
  TOrientDlg d(cavite, parent);
  d.exec();
}

void TOrientDlg::MajLabel() { LabelUnites->setText(Q(std::string("Angles en ") + (EnGrades() ? "grades" : "degrés"))); }

void TOrientDlg::LabelUnitesDblClick() {
  // Switches the shared setting, so dialogs opened later show angles in the unit chosen here.
  ContexteViews().Visu.RoseEnGrades = !ContexteViews().Visu.RoseEnGrades;
  MajLabel();
  InvalideImage();
  // InvalideImage alone schedules no paint; update asks for the paint that rebuilds the image.
  Bevel1->update();
}

void TOrientDlg::InvalideImage() { imageValide_ = false; }

const QImage& TOrientDlg::ImageRose() {
  // Both tests are needed: imageValide_ catches a unit change, the size test catches a frame
  // resized without invalidation.
  if (imageValide_ && image_.size() == Bevel1->size()) return image_;
  // Clamped to 1 so that a frame of zero size still gets a valid canvas.
  const int32_t w = std::max(1, Bevel1->width());
  const int32_t h = std::max(1, Bevel1->height());
  platform::QtCanvas canvas(w, h);
  // The totals are summed again in the current unit on every rebuild and kept in Sommes.
  Sommes = SommesSecteursCavite(cavite_, EnGrades());
  DessineRose(canvas, {0, 0, w, h}, Sommes, EnGrades(),
              platform::qt::CouleurWindows(palette().color(QPalette::Button)));
  image_ = canvas.Image();
  imageValide_ = true;
  return image_;
}

}  // namespace views
