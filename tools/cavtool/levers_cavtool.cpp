/*
 * Lists survey data as stored in the document, with nothing computed. ParCavite opens the document
 * and hands each non-surface cave to a lambda that appends its lines, then writes the whole output
 * in one call. ListeVisees gives each main shot followed by its splays. ListeLevers gives each
 * trip's date, declination, unit and auto flag.
 */
#include "tools/cavtool/levers_cavtool.h"

#include <cstdio>
#include <functional>

#include "foundation/chaines.h"
#include "survey/cavite.h"
#include "survey/lever.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "tools/cavtool/document_cavtool.h"

namespace cavtool {

namespace {

std::string Unite(uint8_t unite) {
  switch (unite) {
    case survey::UniteDeclinDegres: return "degres";
    case survey::UniteDeclinGrades: return "grades";
    case survey::UniteDeclinDegresMinutes: return "degres-minutes";
    case survey::UniteDeclinAucune: return "aucune";
    // Any other unit code prints as its number, so a code of 7 gives "7".
    default: return std::to_string(unite);
  }
}

std::string Valeurs(const survey::TValeurVisee& v) {
  // The entry type comes first, then azimuth, slope, length, horizontal length and height
  // difference.
  std::string s = std::to_string(v.Typesaisie);
  for (double x : {v.Az, v.pente, v.Long, v.LH, v.Deniv}) s += ';' + foundation::ReelEnTexteFixe(x, 6);
  // The back-sight flags: the azimuth and the slope read the other way.
  s += std::string(";") + (v.InvAz ? '1' : '0') + ';' + (v.InvP ? '1' : '0');
  return s;
}

// A missing station gives an empty field instead of a dereference.
std::string Nom(const survey::TPointSpeleo* p) { return p ? p->DesignPTopo : std::string(); }

// The document read, nothing computed; the lines each cave but the surface
// gives, printed.
int ParCavite(const std::string& fichier, const std::function<void(const survey::TCavite&, std::string&)>& lignes) {
  // No CalculeReseau here, so the values are the stored ones.
  survey::TReseau* reseau = OuvreDocument(fichier);
  if (!reseau) return 1;
  std::string sortie;
  for (const survey::TCavite* c : reseau->Cavites)
    if (!c->EstSurface) lignes(*c, sortie);
  std::fwrite(sortie.data(), 1, sortie.size(), stdout);
  return 0;
}

}  // namespace

int ListeVisees(const std::string& fichier) {
  return ParCavite(fichier, [](const survey::TCavite& c, std::string& sortie) {
    for (const survey::TVisee* v : c.Visees) {
      sortie += c.NomCavite + ";visee;" + Nom(v->PointStation) + ';' + Nom(v->PointVise) + ';' + Valeurs(*v) + '\n';
      // A splay line leaves the target field empty (";;") and names the station returned by
      // PtStation.
      for (const survey::TViseeHabi* h : v->ViseesHabi)
        sortie += c.NomCavite + ";habillage;" + Nom(h->PtStation()) + ";;" + Valeurs(*h) + '\n';
    }
  });
}

int ListeLevers(const std::string& fichier) {
  return ParCavite(fichier, [](const survey::TCavite& c, std::string& sortie) {
    // Trips follow cave order, then each cave's Levers order.
    for (const survey::TLever* l : c.Levers)
      sortie += c.NomCavite + ';' + l->DateTexte() + ';' + foundation::ReelEnTexteFixe(l->Declinaison, 6) + ';' +
                Unite(l->UniteDeclin) + ';' + (l->DecliAuto ? "1" : "0") + '\n';
  });
}

}  // namespace cavtool
