// Grid lines over a map frame: a datum's graticule, a single-zone projection's
// grid, and a multi-zone system's grids and zone limits.  Every vertex is
// checked against PROJ's cs2cs, the oracle: a grid node converted by cs2cs
// lands on our vertex within a millimetre on the ground, and a vertex cut on
// a zone limit lies on that limit.
#include "projections/type_quadri.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "catalogue_france.h"
#include "essai_projections.h"
#include "foundation/chaines.h"
#include "oracle_proj.h"
#include "projections/angles.h"
#include "projections/datum.h"
#include "projections/donnees.h"
#include "projections/fabrique.h"
#include "projections/lambert.h"
#include "projections/relevement.h"
#include "projections/transverse_mercator.h"
#include "tests/support/oracles.h"

using namespace projections;

namespace {

constexpr double kD = DegresVersRadians;
constexpr double kPi = 3.14159265358979323846;
constexpr double kUnMillimetre = 1e-3;
const char* const kWGS84 = "+proj=longlat +a=6378137 +es=0.006694380025712785 +towgs84=0,0,0";
const char* const kMTM = "Multiple \"Transverse Mercator Multiple\"=\"MTM\" \"MTM\" \"WGS84\" 0.9999 304800 0 0 -52.5° -3°";
// UTM zones counted from another zone: the date line falls, once rounded,
// just inside the zone west of it and just inside the one east of it.
const char* const kUTMDecale =
    "Multiple \"Transverse Mercator Multiple\"=\"UTM décalé\" \"\" \"WGS84\" 0.9996 500000 0 10000000 -165° 6°";

TDonnees& France() {
  static TDonnees cat;
  static bool rempli = false;
  if (!rempli) {
    cat.AjoutLigne(kMTM);
    cat.AjoutLigne(kUTMDecale);
  }
  return essai::Remplit(cat, rempli, essai::LignesFrance());
}

// A map frame: its north and south latitudes and its west and east
// longitudes, in degrees.
struct TCadre {
  double nord, sud, ouest, est;
};

// Calls f with the frame's four WGS84 corners in radians, in the order the
// grid operations take them.
template <class F>
auto Coins(const TCadre& c, F&& f) {
  return f(c.nord * kD, c.ouest * kD, c.nord * kD, c.est * kD, c.sud * kD, c.ouest * kD, c.sud * kD, c.est * kD);
}

struct TEmprise {
  double phiMin, phiMax, lambdaMin, lambdaMax;
};
TEmprise Emprise(const TDatum& datum, const TCadre& c) {
  TEmprise e{};
  Coins(c, [&](auto... coins) { EmpriseLatLong(datum, coins..., e.phiMin, e.phiMax, e.lambdaMin, e.lambdaMax); });
  return e;
}

// The distance in metres on the ground between two WGS84 points (radians).
double EcartSol(double lat1, double lon1, double lat2, double lon2) {
  const double dLon = std::remainder(lon2 - lon1, 2 * kPi);
  return std::hypot((lat2 - lat1) * AWGS84, dLon * AWGS84 * std::cos(lat1));
}

// The grid value of a line labelled in kilometres.
double ValeurKm(const TPolySegment& ligne) {
  double v = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(foundation::LitReel(ligne.Nom, v)) << ligne.Nom;
  return v * 1000;
}

// The values of a family of lines, checked to follow each other every pas.
std::vector<double> ValeursSuccessives(const std::vector<TPolySegment>& lignes, double pas) {
  std::vector<double> r;
  for (const auto& l : lignes) r.push_back(ValeurKm(l));
  for (size_t i = 1; i < r.size(); ++i) EXPECT_NEAR(r[i] - r[i - 1], pas, 1e-6) << lignes[i].Nom;
  return r;
}

const TCadre kVercors{45.3, 44.9, 5.4, 5.9};

// Frames and steps that make no grid: no step, a frame that is not a place, a
// step far too fine for its frame (given up at once, nothing allocated).
struct SansLignes {
  const char* nom;
  TCadre cadre;
  double pas;
};
std::vector<SansLignes> CasSansLignes() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return {
      {"pas nul", kVercors, 0},
      {"pas négatif", kVercors, -1000},
      {"pas non fini", kVercors, nan},
      {"coin nord non fini", {nan, 44.9, 5.4, 5.9}, 1000},
      {"coin ouest non fini", {45.3, 44.9, nan, 5.9}, 1000},
      {"pas d'un micromètre", kVercors, 1e-6},
  };
}

#define ORACLE_CS2CS(quoi)   \
  EXIGE_PROGRAMMES("cs2cs");  \
  oracle::AnnonceOracle("cs2cs, " quoi)

}  // namespace

// The grid of a single-zone projection: every node (easting of a meridian,
// northing of a parallel) taken by cs2cs from the grid to WGS84 is the
// vertex where that meridian and that parallel cross, and the lines cover
// the frame.  Lambert-93 on WGS84, and Lambert II étendu, whose NTF datum
// counts longitudes from Paris and is shifted to WGS84.
TEST(Quadrillage, GrilleDUneProjectionSelonProj) {
  struct Cas {
    const char* systeme;
    TCadre cadre;
    double pasDemande, pas;
    const char* grilleProj;
  };
  const Cas cas[] = {
      {"LT 93", {45.3, 44.9, 5.4, 5.9}, 4000, 5000,
       "+proj=lcc +lat_0=46.5 +lon_0=3 +lat_1=44 +lat_2=49 +x_0=700000 +y_0=6600000 +a=6378137 "
       "+es=0.006694380025712785 +towgs84=0,0,0"},
      {"LT 2+", {49.0, 48.7, 2.2, 2.6}, 3000, 2000,
       "+proj=lcc +lat_1=46.8 +lat_0=46.8 +lon_0=0 +k_0=0.99987742 +x_0=600000 +y_0=2200000 +a=6378249.2 "
       "+es=0.0068034876523347465 +pm=paris +towgs84=-168,-60,320"},
  };
  ORACLE_CS2CS("single-zone grid lines");
  for (const auto& c : cas) {
    SCOPED_TRACE(c.systeme);
    TProjection& p = essai::ProjectionDe(France(), c.systeme);
    TZoneQuadri grille;
    Coins(c.cadre, [&](auto... coins) { p.CalculQuadrillage(grille, coins..., c.pasDemande); });
    ASSERT_GE(grille.LesMeridien.size(), 2u);
    ASSERT_GE(grille.LesParallele.size(), 2u);
    const auto xs = ValeursSuccessives(grille.LesMeridien, c.pas);
    const auto ys = ValeursSuccessives(grille.LesParallele, c.pas);
    // The frame's corners lie inside the grid.
    const auto coins = oracle::Cs2cs(kWGS84, c.grilleProj,
                                     {{c.cadre.ouest, c.cadre.nord}, {c.cadre.est, c.cadre.nord},
                                      {c.cadre.ouest, c.cadre.sud}, {c.cadre.est, c.cadre.sud}});
    ASSERT_TRUE(coins.has_value());
    for (const auto& coin : *coins) {
      EXPECT_LE(xs.front(), coin[0]);
      EXPECT_GE(xs.back(), coin[0]);
      EXPECT_LE(ys.front(), coin[1]);
      EXPECT_GE(ys.back(), coin[1]);
    }
    // Every node, meridian i crossing parallel j.
    std::vector<std::array<double, 2>> noeuds;
    for (double x : xs)
      for (double y : ys) noeuds.push_back({x, y});
    const auto wgs84 = oracle::Cs2cs(c.grilleProj, kWGS84, noeuds);
    ASSERT_TRUE(wgs84.has_value());
    for (size_t i = 0; i < xs.size(); ++i) {
      const TPolySegment& meridien = grille.LesMeridien[i];
      ASSERT_EQ(meridien.Lat.size(), ys.size());
      for (size_t j = 0; j < ys.size(); ++j) {
        SCOPED_TRACE("noeud " + essai::Nombre(xs[i]) + " " + essai::Nombre(ys[j]));
        const auto& attendu = (*wgs84)[i * ys.size() + j];
        const TPolySegment& parallele = grille.LesParallele[j];
        ASSERT_EQ(parallele.Lat.size(), xs.size());
        EXPECT_LT(EcartSol(attendu[1] * kD, attendu[0] * kD, meridien.Lat[j], meridien.Long[j]), kUnMillimetre);
        EXPECT_LT(EcartSol(attendu[1] * kD, attendu[0] * kD, parallele.Lat[i], parallele.Long[i]), kUnMillimetre);
      }
    }
  }
}

// What makes no grid: the frames and steps that are not a grid, and a system
// that cannot convert (no error reaches the caller).
TEST(Quadrillage, GrilleDUneProjectionSansLignes) {
  TProjection& lt93 = essai::ProjectionDe(France(), "LT 93");
  for (const auto& c : CasSansLignes()) {
    SCOPED_TRACE(c.nom);
    TZoneQuadri grille;
    grille.LesMeridien.resize(3);  // emptied
    Coins(c.cadre, [&](auto... coins) { lt93.CalculQuadrillage(grille, coins..., c.pas); });
    EXPECT_TRUE(grille.LesMeridien.empty());
    EXPECT_TRUE(grille.LesParallele.empty());
  }
  // A secant cone whose parallels are symmetric about the equator cannot be
  // set up: the grid stops silently.
  TDonnees cat;
  TLambert_sec symetrique;
  symetrique.Datum = cat.UnDatum("WGS84");
  symetrique.SetParamAngle(1, "0°");
  symetrique.SetParamAngle(2, "10°");
  symetrique.SetParamAngle(3, "-10°");
  symetrique.SetValid(true);
  ASSERT_FALSE(symetrique.ErreurReglage().empty());
  TZoneQuadri grille;
  Coins(kVercors, [&](auto... coins) { symetrique.CalculQuadrillage(grille, coins..., 1000); });
  EXPECT_TRUE(grille.LesMeridien.empty());
  // A system with no datum makes no line either.
  TLambert_sec sansDatum;
  Coins(kVercors, [&](auto... coins) { sansDatum.CalculQuadrillage(grille, coins..., 1000); });
  EXPECT_TRUE(grille.LesMeridien.empty());
}

// A datum's graticule: every node (the longitude of a meridian, the latitude
// of a parallel, read from their labels) taken by cs2cs from the datum to
// WGS84 is the vertex where they cross; the lines cover the frame.  NTF in
// grades with longitudes from Paris, ED 50 in degrees, minutes and seconds.
TEST(Quadrillage, GraticuleDUnDatumSelonProj) {
  struct Cas {
    const char* datum;
    TUniteAngle unite;
    bool paris;
    TCadre cadre;
    double pas;
    double uniteEnDegres;  // of the labels' unit
    double pasLat, pasLong;  // in that unit
    const char* towgs84;
  };
  const Cas cas[] = {
      {"NTF", TUniteAngle::uaGrade, true, {49.1, 48.7, 2.0, 2.6}, 10000, 0.9, 0.1, 0.2, "-168,-60,320"},
      {"ED 50", TUniteAngle::uaDMS, false, {43.1, 42.9, 1.2, 1.6}, 2000, 1.0 / 60, 1, 2, "-84,-97,-117"},
  };
  ORACLE_CS2CS("datum graticules");
  for (const auto& c : cas) {
    SCOPED_TRACE(c.datum);
    const TDatum& datum = *France().UnDatum(c.datum);
    const std::string geographiqueProj = "+proj=longlat " + oracle::Figure(datum.Ellipsoide->a, datum.Ellipsoide->e) +
                                         (c.paris ? " +pm=paris" : "") + " +towgs84=" + c.towgs84;
    TZoneQuadri grille;
    Coins(c.cadre, [&](auto... coins) { datum.CalculQuadrillage(grille, coins..., c.pas, c.unite, c.paris); });
    ASSERT_GE(grille.LesMeridien.size(), 2u);
    ASSERT_GE(grille.LesParallele.size(), 2u);
    // The nodes in the labels' unit: labels are rounded (to the thousandth
    // of a second, to 1e-8 grade), nodes are whole steps.
    const auto valeurs = [&](const std::vector<TPolySegment>& lignes, double pas) {
      std::vector<double> r;
      for (const auto& l : lignes) {
        const double v = TexteVersAngle(l.Nom) * RadiansVersDegres / c.uniteEnDegres;
        const double noeud = std::round(v / pas) * pas;
        EXPECT_NEAR(v, noeud, 1e-6) << l.Nom;
        if (!r.empty()) {
          EXPECT_NEAR(noeud - r.back(), pas, 1e-9) << l.Nom;
        }
        r.push_back(noeud);
      }
      return r;
    };
    const auto longitudes = valeurs(grille.LesMeridien, c.pasLong);
    const auto latitudes = valeurs(grille.LesParallele, c.pasLat);
    std::vector<std::array<double, 2>> noeuds;
    for (double lon : longitudes)
      for (double lat : latitudes) noeuds.push_back({lon * c.uniteEnDegres, lat * c.uniteEnDegres});
    const auto wgs84 = oracle::Cs2cs(geographiqueProj, kWGS84, noeuds);
    ASSERT_TRUE(wgs84.has_value());
    for (size_t i = 0; i < longitudes.size(); ++i) {
      ASSERT_EQ(grille.LesMeridien[i].Lat.size(), latitudes.size());
      for (size_t j = 0; j < latitudes.size(); ++j) {
        SCOPED_TRACE("noeud " + grille.LesMeridien[i].Nom + " " + grille.LesParallele[j].Nom);
        ASSERT_EQ(grille.LesParallele[j].Lat.size(), longitudes.size());
        const auto& attendu = (*wgs84)[i * latitudes.size() + j];
        EXPECT_LT(EcartSol(attendu[1] * kD, attendu[0] * kD, grille.LesMeridien[i].Lat[j],
                           grille.LesMeridien[i].Long[j]),
                  kUnMillimetre);
        EXPECT_LT(EcartSol(attendu[1] * kD, attendu[0] * kD, grille.LesParallele[j].Lat[i],
                           grille.LesParallele[j].Long[i]),
                  kUnMillimetre);
      }
    }
    // The frame's corners, on the datum, lie inside the graticule.
    const auto coins = oracle::Cs2cs(kWGS84, geographiqueProj,
                                     {{c.cadre.ouest, c.cadre.nord}, {c.cadre.est, c.cadre.nord},
                                      {c.cadre.ouest, c.cadre.sud}, {c.cadre.est, c.cadre.sud}});
    ASSERT_TRUE(coins.has_value());
    for (const auto& coin : *coins) {
      EXPECT_LE(longitudes.front() * c.uniteEnDegres, coin[0]);
      EXPECT_GE(longitudes.back() * c.uniteEnDegres, coin[0]);
      EXPECT_LE(latitudes.front() * c.uniteEnDegres, coin[1]);
      EXPECT_GE(latitudes.back() * c.uniteEnDegres, coin[1]);
    }
  }
}

// A graticule whose step does not divide the quarter circle stops at the
// last parallel before the pole; what is not a grid empties both families.
TEST(Quadrillage, GraticuleAuPoleEtSansLignes) {
  const TDatum& wgs84 = *France().UnDatum("WGS84");
  TZoneQuadri grille;
  // 2,000 km is about 18 degrees: a step of 20 degrees.
  const TCadre arctique{88, 75, -30, 30};
  Coins(arctique, [&](auto... coins) { wgs84.CalculQuadrillage(grille, coins..., 2e6, TUniteAngle::uaDegre, false); });
  ASSERT_FALSE(grille.LesParallele.empty());
  EXPECT_EQ(grille.LesParallele.back().Nom, "80.00000000°");
  for (const auto& meridien : grille.LesMeridien) {
    ASSERT_FALSE(meridien.Lat.empty());
    EXPECT_NEAR(meridien.Lat.back(), 80 * kD, 1e-9) << meridien.Nom;
  }
  // The meridians, every 20 degrees, go round the pole.
  EXPECT_LE(TexteVersAngle(grille.LesMeridien.front().Nom), -kPi);
  EXPECT_GE(TexteVersAngle(grille.LesMeridien.back().Nom), kPi);

  for (const auto& c : CasSansLignes()) {
    SCOPED_TRACE(c.nom);
    grille.LesParallele.resize(2);
    Coins(c.cadre, [&](auto... coins) { wgs84.CalculQuadrillage(grille, coins..., c.pas, TUniteAngle::uaDMS, true); });
    EXPECT_TRUE(grille.LesMeridien.empty());
    EXPECT_TRUE(grille.LesParallele.empty());
  }
}

namespace {

// A zone of a multi-zone case: its signed number, its limits in degrees and
// the PROJ definition of its grid.
struct ZoneAttendue {
  int32_t fuseau;
  double ouest, est;
  std::string grilleProj;
};

std::string Utm(int zone, bool sud) {
  return "+proj=utm +zone=" + std::to_string(zone) + (sud ? " +south" : "") +
         " +a=6378137 +es=0.006694380025712785 +towgs84=0,0,0";
}
std::string Mtm(double centre) {
  return "+proj=tmerc +lon_0=" + essai::Nombre(centre) +
         " +k_0=0.9999 +x_0=304800 +y_0=0 +a=6378137 +es=0.006694380025712785 +towgs84=0,0,0";
}

// Checks one zone's lines against cs2cs: every vertex that is not cut on a
// limit lies on its line (easting of a meridian, northing of a parallel) at a
// whole step of the other axis, the steps following each other; a cut
// vertex, only at an end of a line, lies on a limit.
void VerifieZone(const TZoneQuadri& zone, double lambdaW, double lambdaE, double pas,
                 const std::string& grilleProj) {
  std::vector<std::array<double, 2>> sommets;
  for (const auto* lignes : {&zone.LesMeridien, &zone.LesParallele})
    for (const auto& l : *lignes)
      for (size_t k = 0; k < l.Lat.size(); ++k) sommets.push_back({l.Long[k] * RadiansVersDegres, l.Lat[k] * RadiansVersDegres});
  const auto grille = oracle::Cs2cs(kWGS84, grilleProj, sommets);
  ASSERT_TRUE(grille.has_value());
  size_t suivant = 0;
  const auto surLimite = [&](double lon) {
    return std::fabs(lon - lambdaW) < 1e-12 || std::fabs(lon - lambdaE) < 1e-12;
  };
  const auto surUnPas = [&](double v) { return std::fabs(v - std::round(v / pas) * pas) < kUnMillimetre; };
  size_t nbMeridiens = 0, nbParalleles = 0, nbTraversees = 0;
  for (const bool meridiens : {true, false}) {
    for (const auto& l : meridiens ? zone.LesMeridien : zone.LesParallele) {
      SCOPED_TRACE((meridiens ? "méridien " : "parallèle ") + l.Nom);
      ASSERT_EQ(l.Lat.size(), l.Long.size());
      const double valeur = ValeurKm(l);
      // Longitudes unwrapped like the limits.
      const auto longitude = [&](size_t k) { return lambdaW + std::remainder(l.Long[k] - lambdaW, 2 * kPi); };
      const size_t n = l.Lat.size();
      (meridiens ? nbMeridiens : nbParalleles) += n > 0;
      // A parallel across the whole zone ends on both limits.
      nbTraversees += !meridiens && n > 1 && std::fabs(longitude(0) - lambdaW) < 1e-12 &&
                      std::fabs(longitude(n - 1) - lambdaE) < 1e-12;
      double precedent = std::numeric_limits<double>::quiet_NaN();
      for (size_t k = 0; k < n; ++k) {
        const auto& xy = (*grille)[suivant++];
        const double surLaLigne = meridiens ? xy[0] : xy[1], lelong = meridiens ? xy[1] : xy[0];
        const bool bout = k == 0 || k + 1 == n;
        if (bout && !surUnPas(lelong)) {
          EXPECT_TRUE(surLimite(longitude(k))) << "sommet coupé " << k << " à " << l.Long[k] * RadiansVersDegres;
          continue;
        }
        EXPECT_NEAR(surLaLigne, valeur, kUnMillimetre) << "sommet " << k;
        EXPECT_TRUE(surUnPas(lelong)) << "sommet " << k << " à " << lelong;
        if (!std::isnan(precedent)) {
          EXPECT_NEAR(lelong - precedent, pas, kUnMillimetre) << "sommet " << k;
        }
        precedent = lelong;
        EXPECT_GE(longitude(k), lambdaW - 1e-12) << "sommet " << k;
        EXPECT_LE(longitude(k), lambdaE + 1e-12) << "sommet " << k;
      }
    }
  }
  EXPECT_GE(nbMeridiens, 2u);
  EXPECT_GE(nbParalleles, 2u);
  EXPECT_GE(nbTraversees, 1u);
}

}  // namespace

// The grids of a multi-zone system, zone by zone: UTM 31 and 32 on both
// sides of 6° E; UTM 31 across the equator (its southern half in zone -31);
// MTM zones 7 and 8, numbered westwards; UTM 60 and 1 across the date line.
TEST(Quadrillage, GrillesDesZonesSelonProj) {
  struct Cas {
    const char* nom;
    const char* systeme;
    TCadre cadre;
    double pasDemande, pas;
    std::vector<ZoneAttendue> zones;
  };
  const Cas cas[] = {
      {"UTM 31 et 32", "UTM", {45.5, 44.0, 5.0, 7.5}, 20000, 20000,
       {{31, 0, 6, Utm(31, false)}, {32, 6, 12, Utm(32, false)}}},
      {"UTM 31 des deux côtés de l'équateur", "UTM", {0.5, -0.3, 2.5, 4.0}, 10000, 10000,
       {{31, 0, 6, Utm(31, false)}, {-31, 0, 6, Utm(31, true)}}},
      {"MTM 7 et 8", "MTM", {47.0, 45.5, -74.0, -70.5}, 15000, 20000,
       {{7, -72, -69, Mtm(-70.5)}, {8, -75, -72, Mtm(-73.5)}}},
      {"UTM 60 et 1 sur la ligne de changement de date", "UTM", {60.5, 60.0, 178.0, -178.5}, 10000, 10000,
       {{60, 174, 180, Utm(60, false)}, {1, 180, 186, Utm(1, false)}}},
  };
  ORACLE_CS2CS("grid lines of UTM and MTM zones");
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    TMultiple& systeme = *France().Systeme(c.systeme).Multiple;
    const int32_t nb = Coins(c.cadre, [&](auto... coins) { return systeme.NbZoneQuadrillage(coins...); });
    EXPECT_EQ(nb, static_cast<int32_t>(c.zones.size()));
    std::vector<TZoneQuadri> grilles;
    Coins(c.cadre, [&](auto... coins) { systeme.CalculQuadrillage(grilles, coins..., c.pasDemande); });
    ASSERT_EQ(grilles.size(), c.zones.size());
    const TEmprise e = Emprise(*systeme.Datum, c.cadre);
    for (size_t r = 0; r < grilles.size(); ++r) {
      const ZoneAttendue& z = c.zones[r];
      SCOPED_TRACE("zone " + std::to_string(z.fuseau));
      VerifieZone(grilles[r], std::max(e.lambdaMin, z.ouest * kD), std::min(e.lambdaMax, z.est * kD),
                  c.pas, z.grilleProj);
    }
  }
}

// Zone limits against cs2cs: every vertex is a point of the limit on the
// system's datum (ED 50 here, shifted to WGS84), evenly spaced about every
// Pas metres from one end of the limit to the other: the meridian between
// UTM 31 and 32, cut at the equator when the frame straddles it, and the
// equator across each zone of such a frame.
TEST(Quadrillage, LimitesDeZonesSelonProj) {
  struct Segment {
    double lat1, lon1, lat2, lon2;  // degrees; a NaN latitude is the box's edge
  };
  const double bord = std::numeric_limits<double>::quiet_NaN();
  struct Cas {
    const char* nom;
    TCadre cadre;
    std::vector<Segment> limites;  // lat1 NaN: the box's south; lat2 NaN: its north
  };
  const Cas cas[] = {
      {"UTM 31 et 32", {45.5, 44.0, 5.0, 7.5}, {{bord, 6, bord, 6}}},
      {"UTM 31 et 32 de part et d'autre de l'équateur",
       {0.5, -0.3, 2.5, 7.5},
       {{bord, 6, 0, 6}, {0, 6, bord, 6}, {0, 0, 0, 6}, {0, 6, 0, 12}}},
  };
  ORACLE_CS2CS("UTM zone limits on ED 50");
  const double pas = 5000;
  TMultiple& utm = *France().Systeme("UTM ED50").Multiple;
  const std::string ed50 = "+proj=longlat " + oracle::Figure(utm.Datum->Ellipsoide->a, utm.Datum->Ellipsoide->e) +
                           " +towgs84=-84,-97,-117";
  const double a = utm.Datum->Ellipsoide->a;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(Coins(c.cadre, [&](auto... coins) { return utm.NbLimiteZoneQuadrillage(coins...); }),
              static_cast<int32_t>(c.limites.size()));
    std::vector<TPolySegment> limites;
    Coins(c.cadre, [&](auto... coins) { utm.CalculLimiteZone(limites, coins..., pas); });
    ASSERT_EQ(limites.size(), c.limites.size());
    const TEmprise e = Emprise(*utm.Datum, c.cadre);
    for (size_t r = 0; r < limites.size(); ++r) {
      SCOPED_TRACE("limite " + std::to_string(r));
      Segment s = c.limites[r];
      if (std::isnan(s.lat1)) s.lat1 = e.phiMin * RadiansVersDegres;
      if (std::isnan(s.lat2)) s.lat2 = e.phiMax * RadiansVersDegres;
      const double longueur = ((s.lat2 - s.lat1) + (s.lon2 - s.lon1)) * kD * a;
      const int k = static_cast<int>(std::nearbyint(longueur / pas));
      ASSERT_GT(k, 1);
      ASSERT_EQ(limites[r].Lat.size(), static_cast<size_t>(k + 1));
      EXPECT_TRUE(limites[r].Nom.empty());
      std::vector<std::array<double, 2>> points;
      for (int i = 0; i <= k; ++i)
        points.push_back({s.lon1 + (s.lon2 - s.lon1) * i / k, s.lat1 + (s.lat2 - s.lat1) * i / k});
      const auto wgs84 = oracle::Cs2cs(ed50, kWGS84, points);
      ASSERT_TRUE(wgs84.has_value());
      for (int i = 0; i <= k; ++i)
        EXPECT_LT(EcartSol((*wgs84)[i][1] * kD, (*wgs84)[i][0] * kD, limites[r].Lat[i], limites[r].Long[i]),
                  kUnMillimetre)
            << "sommet " << i;
    }
  }
}

// The limits between UTM 31 and 32 on WGS84 (no datum shift), every vertex
// projected by cs2cs into both zones: on the meridian limit the two eastings
// mirror each other about 500 km and the northings agree; on the equator both
// northings are zero.
TEST(Quadrillage, LimitesDeZonesProjeteesParProj) {
  ORACLE_CS2CS("UTM 31 and 32 zone limits projected");
  TMultiple& utm = *France().Systeme("UTM").Multiple;
  for (const TCadre& cadre : {TCadre{45.5, 44.0, 5.0, 7.5}, TCadre{0.5, -0.3, 2.5, 7.5}}) {
    SCOPED_TRACE(cadre.sud);
    std::vector<TPolySegment> limites;
    Coins(cadre, [&](auto... coins) { utm.CalculLimiteZone(limites, coins..., 2000); });
    ASSERT_FALSE(limites.empty());
    for (size_t r = 0; r < limites.size(); ++r) {
      SCOPED_TRACE("limite " + std::to_string(r));
      const TPolySegment& limite = limites[r];
      ASSERT_GE(limite.Lat.size(), 2u);
      const bool meridien = std::fabs(limite.Long.front() - limite.Long.back()) < 1e-9;
      std::vector<std::array<double, 2>> sommets;
      for (size_t i = 0; i < limite.Lat.size(); ++i)
        sommets.push_back({limite.Long[i] * RadiansVersDegres, limite.Lat[i] * RadiansVersDegres});
      const auto zone31 = oracle::Cs2cs(kWGS84, Utm(31, false), sommets);
      const auto zone32 = oracle::Cs2cs(kWGS84, Utm(32, false), sommets);
      ASSERT_TRUE(zone31.has_value() && zone32.has_value());
      for (size_t i = 0; i < sommets.size(); ++i) {
        SCOPED_TRACE("sommet " + std::to_string(i));
        const auto &p31 = (*zone31)[i], &p32 = (*zone32)[i];
        if (meridien) {
          EXPECT_NEAR(p31[0] + p32[0], 1000000, kUnMillimetre);
          EXPECT_NEAR(p31[1], p32[1], kUnMillimetre);
        } else {
          EXPECT_NEAR(p31[1], 0, kUnMillimetre);
          EXPECT_NEAR(p32[1], 0, kUnMillimetre);
        }
      }
    }
  }
}

// How many grid records and limits a frame gets, and what gives none.
TEST(Quadrillage, ComptesDesZonesEtDesLimites) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Cas {
    const char* nom;
    const char* systeme;
    TCadre cadre;
    int32_t zones, limites;
  };
  const Cas cas[] = {
      {"une zone", "UTM", {45.5, 45, 2, 3}, 1, 0},
      {"une zone des deux côtés de l'équateur", "UTM", {0.4, -0.2, 2, 3}, 2, 1},
      {"deux zones", "UTM", {45.5, 44, 5, 7.5}, 2, 1},
      {"deux zones des deux côtés de l'équateur", "UTM", {0.5, -0.3, 2.5, 7.5}, 4, 4},
      {"trois zones dans le sud", "UTM", {-20, -21, 5, 17}, 3, 2},
      {"à cheval sur la ligne de changement de date", "UTM", {60.5, 60, 178, -178.5}, 2, 1},
      {"autour du pôle nord: chaque zone une fois", "UTM", {89, 88, -45, 45}, 60, 60},
      {"du pôle au sud de l'équateur", "UTM", {89, -5, -60, 60}, 120, 180},
      {"autour du pôle, zones décalées", "UTM décalé", {89, 88, -45, 45}, 60, 60},
      {"MTM, numérotées vers l'ouest", "MTM", {47, 45.5, -74, -70.5}, 2, 1},
      {"coin non fini", "UTM", {nan, 45, 2, 3}, 0, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    TMultiple& systeme = *France().Systeme(c.systeme).Multiple;
    EXPECT_EQ(Coins(c.cadre, [&](auto... coins) { return systeme.NbZoneQuadrillage(coins...); }), c.zones);
    EXPECT_EQ(Coins(c.cadre, [&](auto... coins) { return systeme.NbLimiteZoneQuadrillage(coins...); }), c.limites);
  }
  // Round the pole every limit comes once, from the frame's south to the
  // pole, west of zone 1 first.
  TMultiple& utm = *France().Systeme("UTM").Multiple;
  const TCadre polaire{89, 88, -45, 45};
  std::vector<TPolySegment> limites;
  Coins(polaire, [&](auto... coins) { utm.CalculLimiteZone(limites, coins..., 50000); });
  ASSERT_EQ(limites.size(), 60u);
  const TEmprise e = Emprise(*utm.Datum, polaire);
  for (size_t g = 0; g < limites.size(); ++g) {
    SCOPED_TRACE("limite " + std::to_string(g));
    ASSERT_GE(limites[g].Lat.size(), 2u);
    EXPECT_NEAR(limites[g].Lat.front(), e.phiMin, 1e-9);
    EXPECT_NEAR(limites[g].Lat.back(), kPi / 2, 1e-9);
    // At the pole the longitude means nothing.
    for (size_t k = 0; k + 1 < limites[g].Lat.size(); ++k)
      EXPECT_NEAR(std::remainder(limites[g].Long[k] - (-180.0 + 6.0 * static_cast<double>(g)) * kD, 2 * kPi), 0, 1e-12);
  }
}

// A vertex spacing so small that a limit would hold more vertices than any
// budget allows, or none that is a number, gives limits without vertices:
// the count of intervals is never rounded past what an integer holds.
TEST(Quadrillage, LimitesAvecUnPasInfime) {
  TMultiple& utm = *France().Systeme("UTM").Multiple;
  const TCadre cadre{0.5, -0.3, 2.5, 7.5};
  for (double pas : {1e-300, 2e-12, std::numeric_limits<double>::denorm_min()}) {
    SCOPED_TRACE(pas);
    std::vector<TPolySegment> limites;
    Coins(cadre, [&](auto... coins) { utm.CalculLimiteZone(limites, coins..., pas); });
    ASSERT_EQ(limites.size(), 4u);
    for (const TPolySegment& l : limites) EXPECT_TRUE(l.Lat.empty());
  }
}

// Round the pole every zone gets its grid once, whichever zone the system
// counts from: none is a sliver the box only touches at the date line.
TEST(Quadrillage, GrillesAutourDuPole) {
  for (const char* nom : {"UTM", "UTM décalé"}) {
    SCOPED_TRACE(nom);
    TMultiple& systeme = *France().Systeme(nom).Multiple;
    std::vector<TZoneQuadri> grilles;
    Coins(TCadre{89, 88, -45, 45}, [&](auto... coins) { systeme.CalculQuadrillage(grilles, coins..., 50000); });
    ASSERT_EQ(grilles.size(), 60u);
    for (size_t r = 0; r < grilles.size(); ++r) {
      SCOPED_TRACE("zone " + std::to_string(r));
      const auto traceDansLaZone = [](const std::vector<TPolySegment>& lignes) {
        return std::any_of(lignes.begin(), lignes.end(), [](const TPolySegment& l) { return l.Lat.size() >= 2; });
      };
      EXPECT_TRUE(traceDansLaZone(grilles[r].LesMeridien));
      EXPECT_TRUE(traceDansLaZone(grilles[r].LesParallele));
    }
  }
}
