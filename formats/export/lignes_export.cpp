#include "formats/export/lignes_export.h"

#include <cmath>
#include <unordered_map>
#include <utility>

#include "drawing/annexe_cavite.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/objet_donnees_basique.h"
#include "drawing/point_dessin.h"
#include "drawing/poly_gal.h"
#include "foundation/table_adresses.h"
#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"

namespace formats {

foundation::TPointTopo PointDeStation(const survey::TPointSpeleo& p) {
  foundation::TPointTopo t;
  t.X = p.X;
  t.Y = p.Y;
  t.Z = p.Z;
  return t;
}

bool StationPlacee(const survey::TPointSpeleo& p) {
  return !p.CoordonneesIndefinies() && std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

namespace {

// One walk of a cave: the shots already walked (drawn or left out), the line
// being made, and the visitor the lines go to.
class TParcoursCheminement {
 public:
  TParcoursCheminement(const survey::TCavite& cavite, TVisiteurCheminement& visiteur,
                       const OptionsCheminement& options)
      : cavite_(cavite), visiteur_(visiteur), options_(options), vues_(static_cast<size_t>(cavite.Visees.Count())) {}

  void Parcourt() {
    const int n = cavite_.Galeries.Count();
    std::vector<bool> parcourues(static_cast<size_t>(n), false);
    if (options_.Imbriquees) {
      const std::vector<std::vector<int>> filles = Filles();
      // The nesting is walked with a stack of its own: a chain of thousands
      // of galleries each hanging on the one before does not exhaust the
      // machine's stack.
      struct Etape {
        int g;
        size_t fille;
      };
      std::vector<Etape> pile;
      for (int racine = 0; racine < n; ++racine) {
        if (parcourues[static_cast<size_t>(racine)]) continue;
        parcourues[static_cast<size_t>(racine)] = true;
        Debute(racine);
        pile.push_back({racine, 0});
        while (!pile.empty()) {
          Etape& e = pile.back();
          const std::vector<int>& f = filles[static_cast<size_t>(e.g)];
          if (e.fille < f.size()) {
            const int h = f[e.fille++];
            if (!parcourues[static_cast<size_t>(h)]) {
              parcourues[static_cast<size_t>(h)] = true;
              Debute(h);
              pile.push_back({h, 0});
            }
            continue;
          }
          const int g = e.g;
          pile.pop_back();
          Termine(g);
        }
      }
    } else {
      for (int g = 0; g < n; ++g) {
        Debute(g);
        Termine(g);
      }
    }
    // The shots of no gallery of the cave.
    for (const survey::TVisee* v : cavite_.Visees) SeuleSiNonVue(v);
  }

 private:
  // The ranks of the galleries hanging from each gallery, above its own, in
  // increasing order.
  std::vector<std::vector<int>> Filles() const {
    const int n = cavite_.Galeries.Count();
    std::unordered_map<const survey::TGalerie*, int> rangs;
    rangs.reserve(static_cast<size_t>(n));
    for (int g = 0; g < n; ++g) rangs.emplace(cavite_.Galeries.UnObjet(g), g);
    std::vector<std::vector<int>> filles(static_cast<size_t>(n));
    for (int h = 0; h < n; ++h)
      if (const survey::TGalerie* gh = cavite_.Galeries.UnObjet(h))
        if (const auto it = rangs.find(gh->GalDeRattach()); it != rangs.end() && it->second < h)
          filles[static_cast<size_t>(it->second)].push_back(h);
    return filles;
  }

  void Debute(int g) {
    if (const survey::TGalerie* galerie = cavite_.Galeries.UnObjet(g)) visiteur_.DebutGalerie(*galerie);
  }

  // The gallery's lines, then its end.
  void Termine(int g) {
    const survey::TGalerie* galerie = cavite_.Galeries.UnObjet(g);
    if (!galerie) return;
    const auto& points = galerie->Points;
    for (int i = points.Count() - 1; i >= 0; --i)
      if (const survey::TPointSpeleo* p = points.Item(i)) Marche(*galerie, p);
    for (const survey::TVisee* v : galerie->ViseesDeLaGal) SeuleSiNonVue(v);
    visiteur_.FinGalerie(*galerie);
  }

  bool Dessinee(const survey::TVisee& v) const {
    const survey::TPointSpeleo* o = v.PtOrigCalc;
    const survey::TPointSpeleo* f = v.PtCalc;
    return o && f && o != f && (!options_.DansCoupe || v.EstDansCoupe) && StationPlacee(*o) && StationPlacee(*f);
  }

  // A walk from p back along the arriving shots of the gallery's stations
  // not walked yet; a shot left out ends the line there, the next one
  // starting at its origin.
  void Marche(const survey::TGalerie& galerie, const survey::TPointSpeleo* p) {
    const survey::TPointSpeleo* depart = p;
    ligne_.Stations.clear();
    ligne_.Visees.clear();
    for (;;) {
      if (p->GalduPt != &galerie || p->EstPointSurface()) break;
      const survey::TVisee* v = p->ViseeAvant;
      if (!v || v->PtCalc != p || !vues_.Insere(v)) break;
      if (Dessinee(*v)) {
        if (ligne_.Stations.empty()) ligne_.Stations.push_back(p);
        ligne_.Visees.push_back(v);
        ligne_.Stations.push_back(v->PtOrigCalc);
      } else {
        Remet();
      }
      p = v->PtOrigCalc;
      if (!p) break;
    }
    Remet();
    if (options_.StationsSeules && !depart->ViseeAvant && depart->LstVis.empty() && StationPlacee(*depart)) {
      ligne_.Stations.assign(1, depart);
      visiteur_.Ligne(ligne_);
      ligne_.Stations.clear();
    }
  }

  // The line made so far handed over, when it draws a shot.
  void Remet() {
    if (!ligne_.Visees.empty()) visiteur_.Ligne(ligne_);
    ligne_.Stations.clear();
    ligne_.Visees.clear();
  }

  // A shot no walk drew: a line of its own, from its end to its origin.
  void SeuleSiNonVue(const survey::TVisee* v) {
    if (!v || !vues_.Insere(v) || !Dessinee(*v)) return;
    ligne_.Stations = {v->PtCalc, v->PtOrigCalc};
    ligne_.Visees.assign(1, v);
    Remet();
  }

  const survey::TCavite& cavite_;
  TVisiteurCheminement& visiteur_;
  const OptionsCheminement& options_;
  foundation::TTableAdresses<survey::TVisee> vues_;
  TLigneCheminement ligne_;
};

}  // namespace

void ParcourtCheminement(const survey::TCavite& cavite, TVisiteurCheminement& visiteur,
                         const OptionsCheminement& options) {
  TParcoursCheminement(cavite, visiteur, options).Parcourt();
}

void PointsBordsEnveloppe(const drawing::tPolyGal& poly, TPolyligneExport& gauche, TPolyligneExport& droite) {
  gauche.Points.assign(poly.BordGauche.begin(), poly.BordGauche.end());
  if (poly.fermee && !poly.BordDroit.empty()) gauche.AjoutePoint(poly.BordDroit.back());
  droite.Points.assign(poly.BordDroit.begin(), poly.BordDroit.end());
}

std::array<TPolyligneExport, 2> BordsEnveloppe(const drawing::tPolyGal& poly, const drawing::TypeTrait& trait) {
  std::array<TPolyligneExport, 2> bords{TPolyligneExport(trait, false), TPolyligneExport(trait, false)};
  PointsBordsEnveloppe(poly, bords[0], bords[1]);
  return bords;
}

std::optional<TPolyligneExport> LigneObjetDessin(const drawing::TObjetDonneesBasique& objet) {
  if (objet.estNonVisible()) return std::nullopt;
  drawing::TypeTrait trait;
  if (const auto* t = dynamic_cast<const drawing::TDefObjetTrait*>(objet.MotifDessin)) trait = t->GetValeurTrait();
  TPolyligneExport ligne(trait, objet.estSurfacique());
  for (int i = 0; i < objet.Points.Count(); ++i) {
    const drawing::TPointDessin* p = objet.Points.UnObjet(i);
    if (!p || !p->PointOk) continue;
    foundation::TPointTopo t = p->PointTopo();
    t.Z = p->Zpt;
    ligne.AjoutePoint(t);
  }
  return ligne;
}

const drawing::TDonneesDessinBasique* DessinPlaniCalcule(survey::TCavite& cavite) {
  cavite.CalculeDessinPlani();
  const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&cavite);
  return annexe ? annexe->LeDessinPlani.get() : nullptr;
}

}  // namespace formats
