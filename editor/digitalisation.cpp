#include "editor/digitalisation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"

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
  constexpr double degres = 180 / std::numbers::pi;
  const TPointTopo s = station.PtTopo();
  for (const TPointTopo& q : points) {
    auto h = std::make_unique<survey::TViseeHabi>();
    h->RefPtStat = v->PointStation == &station;
    if (alti) {
      const bool devant = (q.SlH >= station.Slh && v->SensCoupe == 1) || (q.SlH <= station.Slh && v->SensCoupe == -1);
      h->Az = devant ? v->Az : v->Az + 180;
      const double a = foundation::AzimutAlti(s, q) * degres;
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
    if (std::find(station.LVHabi.begin(), station.LVHabi.end(), ajoutee) == station.LVHabi.end())
      station.LVHabi.push_back(ajoutee);
  }
  survey::CalculeGDHBPoint(&station);
  return static_cast<int>(points.size());
}

}  // namespace editor
