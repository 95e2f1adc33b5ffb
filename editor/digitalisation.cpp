#include "editor/digitalisation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "foundation/transformation_vue.h"

namespace editor {

using foundation::TPointTopo;
using survey::TPointSpeleo;

TPointSpeleo* CherchePointDigit(const TPointTopo& p, double rayon, const survey::TReseau* reseau,
                                const survey::TCavite* cavite) {
  TPointSpeleo* trouve = nullptr;
  double meilleure = rayon;
  if (const survey::TListedePoints* surface = reseau ? reseau->LesPointsSurface() : nullptr)
    for (TPointSpeleo* s : *surface) {
      if (!s) continue;
      const double d = s->DistPoint(p);
      if (d < meilleure) {
        trouve = s;
        meilleure = d;
      }
    }
  if (trouve || !cavite) return trouve;
  for (int i = 0; i <= cavite->IndexFinCavite(); ++i) {
    TPointSpeleo* s = cavite->LePoint(i);
    if (s && s->DistPoint(p) < rayon) return s;
  }
  return nullptr;
}

survey::TVisee* ViseeHabillage(const TPointSpeleo& station) {
  if (station.EstPointSurface()) return nullptr;
  if (survey::TVisee* v = survey::ViseeSuivanteDuPoint(&station)) return v;
  return station.ViseeAvant;
}

int CreeViseesHabiDigit(TPointSpeleo& station, const std::vector<TPointTopo>& points, bool alti) {
  survey::TVisee* v = ViseeHabillage(station);
  if (!v) return 0;
  constexpr double radians = std::numbers::pi / 180;
  const TPointTopo s = station.PtTopo();
  const survey::TCavite* c = survey::TCavite::CaviteDuPoint(&station);
  const double convergence = c ? c->ConvergenceCalculee() : 0;
  for (const TPointTopo& q : points) {
    auto h = std::make_unique<survey::TViseeHabi>();
    h->RefPtStat = v->PointStation == &station;
    // Read on the shot's trip: the splay's end lands on the digitised point
    // whatever the trip's units, declination and calibration.
    h->LeLever = v->LeLever;
    if (alti) {
      const bool devant = (q.SlH >= station.Slh && v->SensCoupe == 1) || (q.SlH <= station.Slh && v->SensCoupe == -1);
      h->Az = survey::AzimutLu(*h, devant ? v->GTVisee() : v->GTVisee() + std::numbers::pi, convergence);
      const double a = foundation::AzimutAlti(s, q) / radians;
      h->pente = survey::PenteLue(*h, (a >= 0 && a <= 180 ? 90 - a : a - 270) * radians);
      h->Long = survey::LongueurLue(*h, foundation::DistanceAlti(s, q));
      h->Typesaisie = survey::SaisiePenteLongueur;
    } else {
      h->Az = survey::AzimutLu(*h, foundation::AzimutXY(s, q), convergence);
      h->pente = survey::PenteLue(*h, 0);
      h->LH = survey::LongueurLue(*h, foundation::DistanceXY(s, q));
      h->Typesaisie = survey::SaisiePenteLongueurHoriz;
    }
    survey::TViseeHabi* ajoutee = v->AjouteViseeHabi(std::move(h));
    if (std::find(station.LVHabi.begin(), station.LVHabi.end(), ajoutee) == station.LVHabi.end())
      station.LVHabi.push_back(ajoutee);
  }
  survey::CalculeGDHBPoint(&station);
  return static_cast<int>(points.size());
}

std::string NomLibre(const survey::TCavite& c, const std::string& nom, const std::vector<std::string>& pris) {
  const auto libre = [&](const std::string& n) {
    const std::string majuscules = foundation::EnMajuscules(n);
    for (const std::string& p : pris)
      if (foundation::EnMajuscules(p) == majuscules) return false;
    return !c.StationNommee(n);
  };
  if (libre(nom)) return nom;
  // Stepped letters wrap round ("Z" gives "A"): at most one step per name
  // taken before the numbers take over.
  std::string n = nom;
  const size_t pas = pris.size() + static_cast<size_t>(c.ListePoints.Count()) + 27;
  for (size_t i = 0; i < pas; ++i) {
    const std::string suivant = foundation::IncrementeNom(n, true);
    if (suivant.empty() || suivant == n) break;
    n = suivant;
    if (libre(n)) return n;
  }
  for (int64_t k = 1;; ++k)
    if (libre(nom + foundation::EntierEnStr(k))) return nom + foundation::EntierEnStr(k);
}

std::string NumeroDebutLigne(const TPointSpeleo& S) {
  if (!S.ViseeAvant) return "0";
  if (S.NbRatTot <= 0) return S.DesignPTopo;
  return S.DesignPTopo + static_cast<char>(96 + S.NbRatTot) + "0";
}

int CreeViseesLigne(survey::TCavite& cavite, const TLigneDigit& ligne, const std::string& nomGalerie,
                    bool nouvelleGalerie, const survey::TLever* lever) {
  const size_t n = ligne.Points.size();
  if (n < 2 || !ligne.Depart || ligne.Noms.size() + 1 < n) return 0;
  if (!cavite.LaGalerieActive || nouvelleGalerie) cavite.AjouteGalerie(nomGalerie);
  survey::TGalerie* galerie = cavite.LaGalerieActive;
  const bool branche = ligne.Depart->NbRatGal > 0;
  TPointSpeleo* depart = ligne.Depart;
  const double convergence = cavite.ConvergenceCalculee();
  for (size_t i = 1; i < n; ++i) {
    auto station = std::make_unique<TPointSpeleo>();
    station->DesignPTopo = ligne.Noms[i - 1];
    station->GalduPt = galerie;
    if (i == 1 && branche) station->Annexe = 1;
    TPointSpeleo* nouvelle = galerie->Points.Add(std::move(station));
    const TPointTopo a = foundation::PtTopoXY(ligne.Points[i - 1].X, ligne.Points[i - 1].Y);
    const TPointTopo b = foundation::PtTopoXY(ligne.Points[i].X, ligne.Points[i].Y);
    auto v = std::make_unique<survey::TVisee>();
    v->PointStation = depart;
    v->PointVise = nouvelle;
    v->LeLever = lever;
    v->indLever = -1;
    v->Typesaisie = survey::SaisiePenteLongueurHoriz;
    v->Az = survey::AzimutLu(*v, foundation::AzimutXY(a, b), convergence);
    v->pente = survey::PenteLue(*v, 0);
    v->LH = survey::LongueurLue(*v, foundation::DistanceXY(a, b) / foundation::FacteurDessin);
    cavite.Visees.Add(std::move(v));
    depart = nouvelle;
  }
  return static_cast<int>(n - 1);
}

// --- Vertical shots ------------------------------------------------------------------------------

TPointSpeleo* TViseeVerti::Station() const {
  if (!UneVisee) return nullptr;
  return Avant ? UneVisee->PtOrigCalc : UneVisee->PtCalc;
}

std::string TViseeVerti::DesignNouveau() const {
  const TPointSpeleo* s = Station();
  const bool dessus = Avant ? Hauteur > 0 : Hauteur < 0;
  return (s ? s->DesignPTopo : std::string()) + (dessus ? " - haut" : " - bas");
}

TPointTopo TViseeVerti::PointNouveau() const {
  const TPointSpeleo* s = Station();
  return s ? s->PtTopo() : TPointTopo{};
}

int CreeViseesVerticales(survey::TCavite& cavite, const std::vector<TViseeVerti>& liste) {
  int faites = 0;
  for (const TViseeVerti& e : liste) {
    survey::TVisee* V = e.UneVisee;
    if (!V || !cavite.EstViseeDeLaCavite(V)) continue;
    TPointSpeleo* S = e.Station();
    survey::TGalerie* g = V->GalDeLaVis();
    // A shot changed by an earlier entry no longer holds that station.
    if (!S || !g || (V->PointStation != S && V->PointVise != S)) continue;
    auto station = std::make_unique<TPointSpeleo>();
    const std::string nom = e.DesignNouveau();
    station->DesignPTopo = cavite.StationNommee(nom) ? cavite.IncDesignPt(nom) : nom;
    station->GalduPt = g;
    station->vPointOrigine = S;
    TPointSpeleo* N = g->Points.Add(std::move(station));
    auto W = std::make_unique<survey::TVisee>();
    W->LeLever = V->LeLever;
    W->indLever = V->indLever;
    W->Az = V->Az;
    W->SensDessinCoupeOr = V->SensDessinCoupeOr;
    survey::FixeLongueurHorizDeniv(*W, 0, e.Hauteur);
    W->PointStation = e.Avant ? S : N;
    W->PointVise = e.Avant ? N : S;
    V->RemplaceExtremite(S, N);
    cavite.Visees.Add(std::move(W));
    ++faites;
  }
  return faites;
}

}  // namespace editor
