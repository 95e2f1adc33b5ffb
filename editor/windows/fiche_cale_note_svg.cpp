/*
 * Builds the SVG calibration window on the base window with no image file, then sets the view's
 * extent and raster size from the drawing's bounds, builds its display objects and fits the view.
 */
#include "editor/windows/fiche_cale_note_svg.h"

#include "editor/dessin_svg.h"
#include "foundation/arrondi.h"
#include "foundation/contexte_foundation.h"
#include "views/types_fiches.h"

namespace editor {

using enum drawing::TypeObjetDessin;

namespace {
constexpr int CodeFicheCaleNoteSVG = 10;
}

TFicheCaleNoteSVG::TFicheCaleNoteSVG(survey::TReseauTenu reseau, QWidget* parent, TDessinSVG* vDessin)
    : TFicheCaleNote(std::move(reseau), parent, std::string()), UnDessinSvg(vDessin) {
  setObjectName("FicheCaleNoteSVG");
  setWindowTitle(QString::fromUtf8("Calage d'un fichier de dessin SVG"));
  // A null drawing leaves the titled window empty, with resize refitting off.
  if (!UnDessinSvg) return;
  UnDessinSvg->CalculeMinMax();
  auto& v = foundation::ContexteFoundation().Vue;
  v.Xmin = UnDessinSvg->XminSvg;
  v.Ymin = UnDessinSvg->YminSvg;
  v.Xmax = UnDessinSvg->XmaxSvg;
  v.Ymax = UnDessinSvg->YmaxSvg;
  v.LargeurRaster = foundation::Arrondi(UnDessinSvg->XmaxSvg - UnDessinSvg->XminSvg);
  v.HauteurRaster = foundation::Arrondi(UnDessinSvg->YmaxSvg - UnDessinSvg->YminSvg);
  // Done after the extent is set.
  UnDessinSvg->CreeDessinSVG(Noyau());
  // The base loaded no file, so refitting is turned on here.
  AjusteAuRedimensionnement = true;
  Noyau().VueGenerale();
}

TFicheCaleNoteSVG::~TFicheCaleNoteSVG() = default;

// Only the markers and the SVG layer are shown by default.
int TFicheCaleNoteSVG::iTypeFiche() {
  Noyau().AffichageDefaut = views::EnsembleTypes({odCompos, odDessinSVG});
  return CodeFicheCaleNoteSVG;
}

}  // namespace editor
