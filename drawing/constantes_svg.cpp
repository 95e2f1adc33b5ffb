/*
 * Fills the SVG export constants from the process-wide view extent. A plan returns early with the
 * X/Y bounds and the network's name, while an elevation takes the developed-distance and altitude
 * bounds and names the file after the active cave.
 */
#include "drawing/constantes_svg.h"

#include "drawing/annexe_cavite.h"
#include "survey/cavite.h"
#include "survey/reseau.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

TConstantesSVG InitConstSVG(const survey::TReseau& reseau, foundation::TTypeDeDessin type) {
  const foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
  TConstantesSVG c;
  if (!foundation::EstDessinAlti(type)) {
    c.AbsMin = v.Xmin;
    c.AbsMax = v.Xmax;
    c.OrdMin = v.Ymin;
    c.OrdMax = v.Ymax;
    c.NomSVG = reseau.NomReseau() + "-Plani";
    return c;
  }
  c.AbsMin = v.SLmin;
  c.AbsMax = v.SLmax;
  c.OrdMin = v.Zmin;
  c.OrdMax = v.Zmax;
  const survey::TCavite* cavite = reseau.LaCaviteActive;
  const TAnnexeDessinCavite* annexe = AnnexeDessin(cavite);
  // A missing annex or elevation counts as developed. A null active cave leaves only the suffix,
  // such as "-AltiDev".
  const bool projetee = annexe && annexe->LeDessinAlti && annexe->LeDessinAlti->ListePolyGal.Projetee;
  c.NomSVG = (cavite ? cavite->NomCavite : std::string()) + (projetee ? "-AltiProj" : "-AltiDev");
  return c;
}

}  // namespace drawing
