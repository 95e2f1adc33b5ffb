/*
 * Lists each cave's long sections. First comes every shot's stored elevation direction, read
 * before anything is computed. Then, with the network computed, each section of each non-surface
 * cave that has a drawing annex gets a "coupe" line: its kind, partial flag, projection angle and
 * shot codes with directions. That line is followed by the section's traced shots and splays as
 * developed distance and height. The section's cave is made active before it is traced. All output
 * is gathered in one string and written once.
 */
#include "tools/cavtool/coupes_cavtool.h"

#include <cstdio>
#include <memory>
#include <numbers>

#include "document/composition.h"
#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "foundation/chaines.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "survey/cavite.h"
#include "survey/fichier_reseau.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"

namespace cavtool {

namespace {

using foundation::TTypeDeDessin;

// Gives "-" when the shot or either of its ends is missing, otherwise "station-target".
std::string Code(const survey::TVisee* v) {
  if (!v || !v->PointStation || !v->PointVise) return "-";
  return v->PointStation->DesignPTopo + '-' + v->PointVise->DesignPTopo;
}

// Any drawing type other than the two elevation kinds is reported as "developpee".
const char* Genre(TTypeDeDessin t) {
  switch (t) {
    case TTypeDeDessin::tddAltiOr: return "orientee";
    case TTypeDeDessin::tddAltiProj: return "projetee";
    default: return "developpee";
  }
}

std::string Fixe(double x) { return foundation::ReelEnTexteFixe(x, 4); }

std::string Section(const std::string& cave, int n, drawing::TDonneesCoupeLong& s) {
  std::string ligne = "coupe;" + cave + ';' + std::to_string(n) + ';' + s.DesignCoupe + ';' +
                      Genre(s.TypeDeDessin()) + ';' + (s.Partielle ? "1" : "0") + ';' +
                      (s.AngleCoupeProj < -900 ? std::string("-") : Fixe(s.AngleCoupeProj * 180 / std::numbers::pi)) +
                      ';';
  for (int i = 0; i < s.ViseesCoupe.Count(); ++i)
    ligne += (i ? " " : "") + Code(s.LaViseeCoupe(i)) + ':' + std::to_string(s.SensViseeCoupe(i));
  return ligne + '\n';
}

// The section drawn as its editor draws it: every shot forwards but the
// section's own directions.
std::string Traits(survey::TReseau& r, const std::string& cave, int n, drawing::TDonneesCoupeLong& s) {
  // Starts at cave index 1, so the first cave's shots keep their directions; this overwrites the
  // stored directions, which the visee lines have already captured.
  for (int i = 1; i < r.NombreCavites(); ++i)
    for (survey::TVisee* v : r.UneCavite(i)->Visees) v->SensDessinCoupeOr = 1;
  drawing::NettoieViseesCoupeLong(s);
  foundation::GardeTypeDessin type(s.TypeDeDessin());
  drawing::CalculeDessinCoupeLong(s);
  std::string lignes;
  const drawing::TViseesDeRef refs = s.ViseesDeRef();
  for (int i = 0; i < refs.Count(); ++i) {
    const survey::TVisee* v = refs.LaVisee(i);
    // Shots outside the section or without both computed ends give no line.
    if (!v || !v->EstDansCoupe || !v->PtOrigCalc || !v->PtCalc) continue;
    // Its station's end first, then its target's, whichever the walk met
    // first.
    const bool aRebours = v->PtCalc == v->PointStation && v->PtOrigCalc == v->PointVise;
    const survey::TPointSpeleo* de = aRebours ? v->PtCalc : v->PtOrigCalc;
    const survey::TPointSpeleo* vers = aRebours ? v->PtOrigCalc : v->PtCalc;
    lignes += "trait;" + cave + ';' + std::to_string(n) + ';' + Code(v) + ';' + Fixe(de->Slh) + ' ' + Fixe(de->Z) +
              ';' + Fixe(vers->Slh) + ' ' + Fixe(vers->Z) + '\n';
    for (const survey::TViseeHabi* h : v->ViseesHabi) {
      const survey::TPointSpeleo* p = h->PtStation();
      if (!p) continue;
      // Each splay gives its station's name and position, then the splay's own end position.
      lignes += "habi;" + cave + ';' + std::to_string(n) + ';' + Code(v) + ';' + p->DesignPTopo + ';' +
                Fixe(p->Slh) + ' ' + Fixe(p->Z) + ';' + Fixe(h->SlH) + ' ' + Fixe(h->Z) + '\n';
    }
  }
  return lignes;
}

}  // namespace

int ListeCoupes(const std::string& fichier) {
  document::InstalleDocument();
  std::unique_ptr<survey::TReseau> reseau = survey::OuvreReseau(fichier);
  if (!reseau) return 1;
  std::string sortie;
  // These lines are taken before computing and before Traits resets directions, so they show the
  // stored values.
  for (survey::TCavite* c : reseau->Cavites)
    if (!c->EstSurface)
      for (const survey::TVisee* v : c->Visees)
        sortie += "visee;" + c->NomCavite + ';' + Code(v) + ';' + std::to_string(v->SensDessinCoupeOr) + '\n';
  reseau->CalculeReseau();
  for (survey::TCavite* c : reseau->Cavites) {
    drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
    if (c->EstSurface || !annexe) continue;
    for (int n = 0; n < annexe->NombreCoupesLong(); ++n) {
      drawing::TDonneesCoupeLong& s = *annexe->UneCoupeLong(n);
      sortie += Section(c->NomCavite, n, s);
      // Set for each section before it is traced.
      reseau->LaCaviteActive = c;
      sortie += Traits(*reseau, c->NomCavite, n, s);
    }
  }
  std::fwrite(sortie.data(), 1, sortie.size(), stdout);
  return 0;
}

}  // namespace cavtool
