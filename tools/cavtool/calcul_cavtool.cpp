#include "tools/cavtool/calcul_cavtool.h"

#include <cstdio>
#include <iostream>

#include "foundation/chaines.h"
#include "foundation/reel_court.h"
#include "foundation/utilitaires.h"
#include "survey/cavite.h"
#include "survey/rapport_calcul.h"
#include "survey/reseau.h"
#include "survey/contexte_survey.h"
#include "tools/cavtool/document_cavtool.h"

namespace cavtool {

namespace {

// Appended in place by the short route (nearly every coordinate), otherwise
// as ReelEnTexteFixe gives it: the same text.
void AjouteMetres(std::string& sortie, double x) {
  char court[foundation::TailleReelCourt];
  if (const char* fin = foundation::EcritReelCourt(court, x, 4))
    sortie.append(court, static_cast<size_t>(fin - court));
  else
    sortie += foundation::ReelEnTexteFixe(x, 4);
}

}  // namespace

int CalculeFichier(const std::string& fichier) {
  survey::TReseau* reseau = OuvreDocument(fichier);
  if (!reseau) return 1;
  reseau->CalculeReseau();
  for (const std::string& a : survey::ContexteSurvey().Calcul.Avertissements) std::cerr << a << '\n';
  // The lines go out a block at a time, each appended in place: the listing
  // of a large network is never held whole beside it.
  constexpr size_t Bloc = size_t{1} << 16;
  std::string sortie;
  sortie.reserve(Bloc + 256);
  auto ecrit = [&](const survey::TCavite& c, const survey::TPointSpeleo& p) {
    // Stations the computation left undefined have no coordinates (it said
    // why).
    if (foundation::EstIndefini(p.X) || foundation::EstIndefini(p.Y) || foundation::EstIndefini(p.Z)) return;
    sortie += c.NomCavite;
    sortie += ';';
    sortie += p.DesignPTopo;
    sortie += ';';
    AjouteMetres(sortie, p.X);
    sortie += ';';
    AjouteMetres(sortie, p.Y);
    sortie += ';';
    AjouteMetres(sortie, p.Z);
    sortie += '\n';
    if (sortie.size() >= Bloc) {
      std::fwrite(sortie.data(), 1, sortie.size(), stdout);
      sortie.clear();
    }
  };
  for (const survey::TCavite* c : reseau->Cavites) {
    if (c->EstSurface) continue;
    // The cave's first station, then its other entrances: the surface points
    // its shots leave from, which its station list does not hold.
    const survey::TPointSpeleo* entree = c->LEntree();
    if (entree && entree->EstPointSurface()) ecrit(*c, *entree);
    for (const survey::TPointSpeleo* e : c->ListeEntrees)
      if (e != entree) ecrit(*c, *e);
    for (const survey::TPointSpeleo* p : c->ListePoints)
      // Stations the walk did not reach have no coordinates.
      if (p->ViseeAvant || p == entree) ecrit(*c, *p);
  }
  std::fwrite(sortie.data(), 1, sortie.size(), stdout);
  return 0;
}

}  // namespace cavtool
