/*
 * Gathers the text values offered to a layout's title blocks from a survey network, its active
 * cave and the layout's scale, in a fixed order: network, cave, WGS entrance, projection, scale,
 * entrance coordinates, development, depth, surveyors, survey date and drawing date.
 * ValeursCartouche only builds the list. PrepareCartouche stores it in the shared views context
 * for the title-block editor.
 */
#include "views/prepare_cartouche.h"

#include "foundation/chaines.h"
#include "survey/bilan_cavite.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/operateur.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "views/contexte_views.h"
#include "views/mise_en_page.h"

namespace views {

namespace {

// One shared format for every distance and coordinate in the list.
std::string Metres(double v) { return foundation::ReelEnStr(v, 0, 1); }

}  // namespace

std::vector<std::string> ValeursCartouche(const survey::TReseau* reseau, const TMiseEnPage& mep,
                                          foundation::TDateTime aujourdhui) {
  std::vector<std::string> v;
  // Without a network the list is empty, with not even the drawing date.
  if (!reseau) return v;
  v.push_back(reseau->NomReseau());
  const survey::TCavite* c = reseau->LaCaviteActive;
  if (c) {
    v.push_back(c->NomCavite);
    std::string lat, lon;
    // The WGS position is added only when the cave can give one; otherwise the line is left out.
    if (c->EntreeWGSStr(lat, lon)) v.push_back(lat + " " + lon);
  }
  if (!reseau->Projection.empty()) {
    std::string p = "projection " + reseau->Projection;
    // The zone is appended only for a positive zone number, so zero or a negative number gives the
    // bare projection.
    if (reseau->NumFuseau > 0) p += " - fuseau " + foundation::EntierEnStr(reseau->NumFuseau);
    v.push_back(p);
  }
  v.push_back("Echelle : 1/" + foundation::EntierEnStr(mep.Echelle));
  if (c) {
    if (const survey::TPointSpeleo* e = c->LEntree())
      v.push_back(e->DesignPTopo + " X : " + Metres(e->X) + " Y : " + Metres(e->Y) + " Z : " + Metres(e->Z));
    const survey::TBilanCavite bilan = survey::BilanCavite(*c);
    v.push_back("Développement : " + Metres(bilan.Developpement) + " m");
    v.push_back("Profondeur : " + Metres(bilan.Denivellee()) + " m");
    const int operateurs = reseau->ListeOperateurs.Count();
    // Exactly one operator is named; several give a generic plural line, and none gives no line.
    if (operateurs == 1)
      v.push_back("Topographe : " + reseau->ListeOperateurs.UnOperateur(0)->DesignOpe);
    else if (operateurs > 1)
      v.push_back("Topographes : ...");
    // Both the known flag and a date other than the not-filled marker are needed before a survey
    // date is written.
    if (bilan.DateConnue && bilan.DateDerLever != foundation::DateNonRenseignee)
      v.push_back("Date topo : " + foundation::DateEnTexte(bilan.DateDerLever));
  }
  v.push_back("Date dessin : " + foundation::DateEnTexte(aujourdhui));
  return v;
}

void PrepareCartouche(const survey::TReseau* reseau, const TMiseEnPage& mep) {
  // Today's date is passed in, so ValeursCartouche itself does not depend on the clock.
  ContexteViews().Cartouche.ListeValeursTopo = ValeursCartouche(reseau, mep, foundation::Aujourdhui());
}

}  // namespace views
