#pragma once
// Depth-gauge readings (SaisieProfondeurLongueur).  A depth-gauge shot reads
// the depth at its target; its depth change is that depth less the depth
// read at its start station, whichever way the walk takes the shot.  The
// depth read at a station is the mean of the depths of the depth-gauge shots
// ending at it (one, but for a station that closes a loop); a station no
// depth-gauge shot ends at reads 0, so that the shots leaving it take their
// depth as the change.  A change at or beyond the shot's length makes a
// vertical shot that keeps the change: its end keeps the depth read there.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "survey/visee.h"

namespace survey {

// The depth read at a station (TPointSpeleo::ProfondeurLue): a station
// standing for another during a computation (a loop's duplicate, an
// entrance's virtual point) or while a view cuts the survey open reads the
// depth of the station it stands for; a station no depth-gauge shot ends at
// reads 0.  Surface points are stations of every cave that touches them:
// each cave's walk reads the depths of its own shots.
double ProfondeurLueA(const TPointSpeleo* station);

// The station whose depth a shot ending at p reads (ProfondeurLueA): p, or
// the station p stands for.
TPointSpeleo* StationDeProfondeur(TPointSpeleo* p);

// A depth change that passes the shot's length by more than the rounding of
// the readings (EcartProfondeurLongueur): a vertical shot that keeps the
// change, which the readers name.
inline bool ProfondeurAuDelaDeLaLongueur(double changement, double longueur) {
  return std::fabs(changement) - std::fabs(longueur) > EcartProfondeurLongueur;
}

// The depth read at each station, from the (station, depth) pairs of the
// depth-gauge shots ending at them: donne (station, mean) once per station,
// each station's depths added in increasing order, so that the order of the
// shots changes nothing.  The pairs are sorted.
template <class Station, class Donne>
void MoyennesProfondeurs(std::vector<std::pair<Station, double>>& lues, Donne&& donne) {
  const std::less<Station> avant;
  std::sort(lues.begin(), lues.end(), [&](const std::pair<Station, double>& a, const std::pair<Station, double>& b) {
    if (avant(a.first, b.first)) return true;
    if (avant(b.first, a.first)) return false;
    return a.second < b.second;
  });
  for (size_t i = 0; i < lues.size();) {
    size_t j = i;
    double somme = 0;
    for (; j < lues.size() && !avant(lues[i].first, lues[j].first); ++j) somme += lues[j].second;
    donne(lues[i].first, somme / static_cast<double>(j - i));
    i = j;
  }
}

}  // namespace survey
