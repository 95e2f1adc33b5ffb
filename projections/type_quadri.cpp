/*
 * Shared steps of the grid computations: the integer range of grid values across an interval, a
 * running vertex allowance, the appending of a datum vertex converted to WGS84, and a latitude
 * interpolated linearly where a segment meets a meridian.
 */
#include "projections/type_quadri.h"

#include <cmath>

#include "projections/angles.h"
#include "projections/datum.h"

namespace projections {

bool PlageIndices(double bas, double haut, double pas, int32_t& debut, int32_t& fin) {
  if (!std::isfinite(bas) || !std::isfinite(haut) || !std::isfinite(pas) || !(pas > 0)) return false;
  // With bas 2.5, haut 0.7 and pas 1 the bounds are swapped by fmin and fmax, giving premier 0 and
  // dernier 3, so indexes 0 to 3 cover the interval.
  const double premier = PlancherReel(std::fmin(bas, haut) / pas), dernier = PlancherReel(std::fmax(bas, haut) / pas) + 1;
  if (!std::isfinite(premier) || !std::isfinite(dernier) || std::fabs(premier) > 1e9 || std::fabs(dernier) > 1e9 ||
      dernier - premier >= static_cast<double>(MaxSommetsQuadrillage))
    return false;
  debut = static_cast<int32_t>(premier);
  fin = static_cast<int32_t>(dernier);
  return true;
}

bool TBudgetSommets::Prend(int64_t nbLignes, int64_t nbSommets) {
  if (nbLignes < 0 || nbSommets < 0) return false;
  // Comparing against reste_ divided by nbSommets keeps nbLignes times nbSommets from overflowing
  // before the test; zero vertices always pass and take nothing.
  if (nbSommets != 0 && nbLignes > reste_ / nbSommets) return false;
  reste_ -= nbLignes * nbSommets;
  return true;
}

void AjouteSommet(const TDatum& datum, double Lat, double Long, TPolySegment& ligne) {
  double lat, lon;
  datum.VersWGS84(Lat, Long, lat, lon);
  ligne.Lat.push_back(lat);
  ligne.Long.push_back(lon);
}

double LatitudeALaLimite(double lat1, double long1, double lat2, double long2, double limite) {
  return lat1 + (lat2 - lat1) * (limite - long1) / (long2 - long1);
}

}  // namespace projections
