/*
 * Turns digitiser clicks into survey data without touching its window. A click is tied to a
 * surface point or to a station within a radius. The points digitised around a station become
 * splays hung on one of its shots, and a digitised line becomes a chain of new stations and
 * horizontal shots named from its start station's counter. The cave is changed in place, and
 * computing it again is left to the caller.
 */
#include "editor/digitalisation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "foundation/chaines.h"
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
  // Starting at the radius means only points strictly within it count. A replacement must be
  // strictly nearer, so the first of equally near surface points stays.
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
  // A surface point found wins over every station. Stations are searched only when none is found,
  // and the first within the radius is returned at once.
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
  constexpr double degres = 180 / std::numbers::pi;
  const TPointTopo s = station.PtTopo();
  for (const TPointTopo& q : points) {
    auto h = std::make_unique<survey::TViseeHabi>();
    // Set when the shot leaves this station rather than arriving at it.
    h->RefPtStat = v->PointStation == &station;
    if (alti) {
      // A point is ahead when it lies on the side the section direction points to: at or above the
      // station's SlH with SensCoupe 1, or at or below it with -1.
      const bool devant = (q.SlH >= station.Slh && v->SensCoupe == 1) || (q.SlH <= station.Slh && v->SensCoupe == -1);
      h->Az = devant ? v->Az : v->Az + 180;
      const double a = foundation::AzimutAlti(s, q) * degres;
      // Example: a = 30 gives slope 60, a = 90 gives 0 (horizontal), a = 200 gives -70.
      h->pente = a >= 0 && a <= 180 ? 90 - a : a - 270;
      h->Long = foundation::DistanceAlti(s, q);
      h->Typesaisie = survey::SaisiePenteLongueur;
    } else {
      h->Az = foundation::AzimutXY(s, q) * degres;
      h->pente = 0;
      h->LH = foundation::DistanceXY(s, q);
      h->Typesaisie = survey::SaisiePenteLongueurHoriz;
    }
    survey::TViseeHabi* ajoutee = v->AjouteViseeHabi(std::move(h));
    // The station lists each splay once, even when the shot already put it there.
    if (std::find(station.LVHabi.begin(), station.LVHabi.end(), ajoutee) == station.LVHabi.end())
      station.LVHabi.push_back(ajoutee);
  }
  // Widths and heights are recomputed once, after all the splays exist.
  survey::CalculeGDHBPoint(&station);
  return static_cast<int>(points.size());
}

std::string NumeroDebutLigne(const TPointSpeleo& S) {
  if (!S.ViseeAvant) return "0";
  if (S.NbRatTot <= 0) return S.DesignPTopo;
  return S.DesignPTopo + static_cast<char>(96 + S.NbRatTot) + "0";
}

int CreeViseesLigne(survey::TCavite& cavite, const TLigneDigit& ligne, const std::string& nomGalerie,
                    bool nouvelleGalerie, const survey::TLever* lever) {
  const size_t n = ligne.Points.size();
  // A line needs two points, a start station and a name for each new station.
  if (n < 2 || !ligne.Depart || ligne.Noms.size() + 1 < n) return 0;
  if (!cavite.LaGalerieActive || nouvelleGalerie) cavite.AjouteGalerie(nomGalerie);
  survey::TGalerie* galerie = cavite.LaGalerieActive;
  // Read before any station is added, so it tells whether the start already branched.
  const bool branche = ligne.Depart->NbRatGal > 0;
  TPointSpeleo* depart = ligne.Depart;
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
    v->Az = foundation::AzimutXY(a, b) * 180 / std::numbers::pi;
    v->pente = 0;
    // Drawing units to metres; the azimuth taken from the same points needs no conversion.
    v->LH = foundation::DistanceXY(a, b) / foundation::FacteurDessin;
    cavite.Visees.Add(std::move(v));
    // Each next shot starts at the station just made, which chains the line.
    depart = nouvelle;
  }
  return static_cast<int>(n - 1);
}

}  // namespace editor
