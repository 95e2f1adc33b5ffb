#pragma once
// The calibration window of an SVG background (TFicheCaleNoteSVG, "Calage
// d'un fichier de dessin SVG"): the drawing already read, shown alone in
// its own units (the view's origin is the drawing's lower left corner, one
// view unit one SVG unit, Y upwards), where the user clicks its two
// calibration points.  Their SVG coordinates are PointsSurDessin when the
// window closes with OK.  The drawing is plan-like in every editor: the
// view works in plan while the window is open, also over an elevation.
#include "editor/windows/fiche_cale_note.h"
#include "foundation/transformation_vue.h"

namespace editor {

class TDessinSVG;

class TFicheCaleNoteSVG : public TFicheCaleNote {
  Q_OBJECT
 public:
  // vDessin (not owned) read and not calibrated: its extent computed, the
  // view's extent and image size set from it, its display objects built and
  // the view fitted on it.
  TFicheCaleNoteSVG(survey::TReseauTenu reseau, QWidget* parent, TDessinSVG* vDessin);
  ~TFicheCaleNoteSVG() override;

  // Form type 10: the markers and the SVG drawing shown.
  int iTypeFiche() override;

  TDessinSVG* UnDessinSvg;

 private:
  // X and Y are the SVG's own, not an elevation's developed length and
  // altitude, for the life of the window.
  foundation::GardeTypeDessin plan_{foundation::TTypeDeDessin::tddPlani};
};

}  // namespace editor
