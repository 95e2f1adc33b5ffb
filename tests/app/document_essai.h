#pragma once
// Small real documents for the tests of the document's life and of the main
// window: a network of the survey model with named caves of straight shots,
// written as a ".cav" file (and, when asked, its ".CFG" companion) by the
// model's own writers, then read by the program as any document.
#include <memory>
#include <string>
#include <optional>
#include <vector>

#include "foundation/flux.h"
#include "platform/files.h"
#include "survey/cavite.h"
#include "survey/contexte_reseau.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"

namespace essai {

struct CaviteEssai {
  std::string Nom;
  int32_t Visees = 0;
};

// A cave "nom" of n shots of 2 m, stations <prefixe>1 to <prefixe>n, going
// on from a new surface point "entree", its entrance; the cave is returned.
// Without shots, the cave has no gallery unless galerieVide is asked.
inline survey::TCavite* AjouteCaviteDroite(survey::TReseau& r, const std::string& nom, int32_t n,
                                           const std::string& entree, const std::string& prefixe,
                                           bool galerieVide = false) {
  r.CreeCaviteSurface();
  auto e = std::make_unique<survey::TPointSpeleo>();
  e->TypePoint = survey::PointSurface;
  e->DesignPTopo = entree;
  survey::TPointSpeleo* depart = r.LesPointsSurface()->Add(std::move(e));
  depart->GalduPt = r.UneCavite(0)->UneGalerie(0);
  auto c = std::make_unique<survey::TCavite>();
  c->NomCavite = nom;
  survey::TCavite* cav = r.AjouteCavite(std::move(c));
  // A cave without shots has no gallery (an empty one is reported when read).
  if (n == 0 && !galerieVide) return cav;
  survey::TGalerie* g = cav->AjouteGalerie("");
  survey::TPointSpeleo* avant = depart;
  for (int32_t i = 1; i <= n; ++i) {
    auto p = std::make_unique<survey::TPointSpeleo>();
    p->DesignPTopo = prefixe + std::to_string(i);
    p->GalduPt = g;
    survey::TPointSpeleo* s = g->Points.Add(std::move(p));
    auto v = std::make_unique<survey::TVisee>();
    v->PointStation = avant;
    v->PointVise = s;
    v->Long = 2;
    cav->Visees.Add(std::move(v));
    avant = s;
  }
  cav->ReGenereListePoints(false);
  cav->AffecteLeversVisees();
  return cav;
}

// A cave of n shots of 2 m, 1 to n, going on from a new surface point
// "E<name>", its entrance; the cave is returned.
inline survey::TCavite* AjouteCaviteEssai(survey::TReseau& r, const std::string& nom, int32_t n) {
  return AjouteCaviteDroite(r, nom, n, "E" + nom, "");
}

// Writes a document named nom holding the surface and the caves, in order.
// With viseesHabAffichees, its companion too, which says whether the shot
// table lists the splay shots.  The process-wide state is as it was after.
inline bool EcritDocumentEssai(const std::string& chemin, const std::string& nom, const std::vector<CaviteEssai>& cavites,
                               std::optional<bool> viseesHabAffichees = std::nullopt) {
  survey::GardeContexteReseau garde;
  survey::TReseau r;
  r.Nom = nom;
  r.CreeCaviteSurface();
  for (const CaviteEssai& c : cavites) AjouteCaviteEssai(r, c.Nom, c.Visees);
  foundation::TFluxMemoire flux;
  if (!r.Ecrit(flux).Ok || !platform::WriteFileAtomic(chemin, flux.Octets())) return false;
  if (!viseesHabAffichees) return true;
  r.ViseesHabAffichees = viseesHabAffichees;
  foundation::TFluxMemoire config;
  return r.EcritConfig(config) && platform::WriteFileAtomic(platform::ChangeExtension(chemin, ".CFG"), config.Octets());
}

}  // namespace essai
