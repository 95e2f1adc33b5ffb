#pragma once
// Grid lines drawn over a map frame: polylines of WGS84 latitudes and
// longitudes (radians) with their labels, and the lines of one zone (its
// meridians, lines of constant easting or longitude, and its parallels, lines
// of constant northing or latitude).  Also the steps shared by the datum's
// graticule, the single-zone grid and the multi-zone grid.
#include <cstdint>
#include <string>
#include <vector>

namespace projections {

class TDatum;

struct TPolySegment {
  std::vector<double> Lat;
  std::vector<double> Long;
  std::string Nom;
};

struct TZoneQuadri {
  std::vector<TPolySegment> LesMeridien;
  std::vector<TPolySegment> LesParallele;
};

// The most vertices one computation of grid lines or zone limits may make: a
// frame far larger than its step gives up instead of filling the memory.
inline constexpr int64_t MaxSommetsQuadrillage = int64_t{1} << 23;

// What remains of that allowance while a computation runs.
class TBudgetSommets {
 public:
  // Takes the vertices of that many lines of that many vertices each; false,
  // taking nothing, when they would exceed what remains.
  bool Prend(int64_t nbLignes, int64_t nbSommets);

 private:
  int64_t reste_ = MaxSommetsQuadrillage;
};

// The grid values that cover the interval between bas and haut (in either
// order) every pas: indexes from the floor of the lower over pas to the floor
// of the upper over pas plus one.  False when a value is not
// finite, pas is not positive or there are more than MaxSommetsQuadrillage.
bool PlageIndices(double bas, double haut, double pas, int32_t& debut, int32_t& fin);
// The number of values of a range.
inline int64_t NbValeurs(int32_t debut, int32_t fin) { return int64_t{fin} - debut + 1; }

// Appends the vertex, geographic on the datum, converted to WGS84.
void AjouteSommet(const TDatum& datum, double Lat, double Long, TPolySegment& ligne);
// The latitude where the segment between two points crosses the meridian
// limite, interpolated linearly in longitude.
double LatitudeALaLimite(double lat1, double long1, double lat2, double long2, double limite);

}  // namespace projections
