#include "projections/transverse_mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/arrondi.h"
#include "projections/angles.h"
#include "projections/datum.h"
#include "projections/fabrique.h"
#include "projections/geodesie.h"
#include "projections/lignes.h"
#include "projections/relevement.h"

namespace projections {

namespace {
constexpr double kPi = std::numbers::pi;
// The narrowest zones a multi-zone system may have for its grid lines: a
// hundredth of a degree.
constexpr int32_t kMaxZonesTour = 36000;
// A zone that a frame's box covers over less than this (radians) is a zone
// the box only touches at its edge.
constexpr double kLargeurMinimale = 1e-12;

bool Dedans(double lambda, double lambdaW, double lambdaE) { return lambdaW <= lambda && lambda <= lambdaE; }

// The vertices of a grid line, geographic on the datum, longitudes unwrapped.
struct TLigneDatum {
  std::vector<double> lat, lon;

  size_t Taille() const { return lat.size(); }
  // Moves vertex k to where the segment from vertex base crosses the meridian
  // limite.
  void RameneALaLimite(size_t k, size_t base, double limite) {
    lat[k] = LatitudeALaLimite(lat[base], lon[base], lat[k], lon[k], limite);
    lon[k] = limite;
  }
  void GardeJusqua(size_t k) {
    lat.resize(k + 1);
    lon.resize(k + 1);
  }
  void GardeDepuis(size_t k) {
    lat.erase(lat.begin(), lat.begin() + static_cast<std::ptrdiff_t>(k));
    lon.erase(lon.begin(), lon.begin() + static_cast<std::ptrdiff_t>(k));
  }
  void Efface() { GardeDepuis(Taille()); }
};

// Keeps the part of a line of constant easting inside the zone [lambdaW,
// lambdaE]: from its first vertex inside to its last, each end prolonged to
// the limit it crosses.  Such a line leaves the zone polewards across a zone
// limit, but it may enter it there across the box's edge.
void CoupeMeridien(TLigneDatum& ligne, double lambdaW, double lambdaE) {
  const size_t n = ligne.Taille();
  size_t premier = n, dernier = n;
  for (size_t k = 0; k < n; ++k)
    if (Dedans(ligne.lon[k], lambdaW, lambdaE)) {
      if (premier == n) premier = k;
      dernier = k;
    }
  if (premier == n) return ligne.Efface();
  const auto limite = [&](size_t k) { return ligne.lon[k] > lambdaE ? lambdaE : lambdaW; };
  if (dernier + 1 < n) {
    ligne.RameneALaLimite(dernier + 1, dernier, limite(dernier + 1));
    ligne.GardeJusqua(dernier + 1);
  }
  if (premier > 0) {
    ligne.RameneALaLimite(premier - 1, premier, limite(premier - 1));
    ligne.GardeDepuis(premier - 1);
  }
}

// Keeps the part of a line of constant northing (vertices from west to east)
// between the zone's limits, ending it on each limit it crosses.
void CoupeParallele(TLigneDatum& ligne, double lambdaW, double lambdaE) {
  const size_t n = ligne.Taille();
  // The last vertex not east of the zone, and the last one west of it.
  size_t d = n, w = n;
  for (size_t k = 0; k < n; ++k) {
    if (ligne.lon[k] <= lambdaE) d = k;
    if (ligne.lon[k] < lambdaW) w = k;
  }
  if (d == n) return ligne.Efface();
  if (d + 1 < n) {
    ligne.RameneALaLimite(d + 1, d, lambdaE);
    ligne.GardeJusqua(d + 1);
  }
  if (w == n) return;
  if (w + 1 == ligne.Taille()) return ligne.Efface();
  ligne.RameneALaLimite(w, w + 1, lambdaW);
  ligne.GardeDepuis(w);
}
}  // namespace

// --- TTransverseMercatorBrut ----------------------------------------------------------

void TTransverseMercatorBrut::FixeBrut(double n, double Xs, double Ys, const std::string& LandaC) {
  fn = n;
  fXs = Xs;
  fYs = Ys;
  FixeAngle(fLandaC, LandaC);
}

void TTransverseMercatorBrut::VersGrille(double Lat, double Long, double& X, double& Y) {
  double a, e;
  ConstantesEllipsoide(a, e);
  MercatorTransverseDirect(Long, Lat, e, fn, fLandaC.Valeur, fXs, fYs, X, Y);
}

void TTransverseMercatorBrut::VersLatLong(double X, double Y, double& Lat, double& Long) {
  double a, e;
  ConstantesEllipsoide(a, e);
  MercatorTransverseInverse(X, Y, e, fn, fLandaC.Valeur, fXs, fYs, Long, Lat);
}

// --- TTransverseMercator ----------------------------------------------------------------

void TTransverseMercator::CalculeConstantes() {
  DeriveSiValide([this](double a, double e) {
    double n, ys;
    ParametresMercatorTransverse(a, fk0, e, fPhi0.Valeur, fY0, n, ys);
    FixeBrut(n, fX0, ys, fLanda0.Texte);
  });
}

// --- Single UTM and MTM zones ----------------------------------------------------------

void TUTM::CalculeConstantes() {
  DeriveSiValide([this](double a, double) {
    std::string landa = std::to_string(6 * static_cast<int64_t>(ff) - 183);
    landa += "\u00B0";
    FixeBrut(0.9996 * a, 500000, fSud ? 10000000 : 0, landa);
  });
}

void Tmtm::CalculeConstantes() {
  DeriveSiValide([this](double a, double) {
    std::string landa = "-";
    landa += std::to_string(3 * static_cast<int64_t>(ff) + 49);
    landa += "\u00B030'";
    FixeBrut(0.9999 * a, 304800, fSud ? 10000000 : 0, landa);
  });
}

// --- TMultipleMercator ------------------------------------------------------------------

TMultipleMercator::TMultipleMercator() {
  DeclareParametres({.Reels = {{"k0", &fk0}, {"X0", &fX0}, {"Y0Nord", &fY0Nord}, {"Y0Sud", &fY0Sud}},
                     .Angles = {{"LandaFuseau0", &fFuseauOrigine}, {"Pas", &fPas}}});
}
TMultipleMercator::~TMultipleMercator() = default;

namespace {
// Whether a multi-zone system may have zones of that signed width: a finite
// width no narrower than its grid lines allow (a hundredth of a degree), so
// that a zone number always fits.
bool LargeurFuseauValide(double pas) {
  return std::isfinite(pas) && pas != 0 && 2 * kPi / std::fabs(pas) <= kMaxZonesTour;
}
}  // namespace

void TMultipleMercator::CalculeConstantes() {
  zones_.clear();
  DeriveSiValide([this](double, double) { VerifieParametres(); });
}

void TMultipleMercator::VerifieParametres() const {
  if (!LargeurFuseauValide(fPas.Valeur))
    throw EReglageImpossible(MessageFormate(foundation::IdMsg::ProjLargeurFuseauIncorrecte, {fPas.Texte}));
}

TTransverseMercator& TMultipleMercator::ZoneMercator(int32_t fuseau) {
  auto& zone = zones_[fuseau];
  if (!zone) {
    zone = std::make_unique<TTransverseMercator>();
    zone->Datum = Datum;
    zone->SetParamReal(0, fk0);
    zone->SetParamReal(1, fX0);
    const int64_t z = fuseau;
    if (z >= 1) {
      zone->SetParamReal(2, fY0Nord);
      zone->SetParamAngle(0, AngleVersDMS(static_cast<double>(z - 1) * fPas.Valeur + fFuseauOrigine.Valeur));
    } else {
      zone->SetParamReal(2, fY0Sud);
      zone->SetParamAngle(0, AngleVersGrades(static_cast<double>(-z - 1) * fPas.Valeur + fFuseauOrigine.Valeur));
    }
    zone->SetParamAngle(1, "0\u00B0");
    zone->SetValid(true);
  } else if (zone->Datum != Datum) {
    // The system was moved to another datum: the zone follows it.
    zone->Datum = Datum;
    zone->SetValid(true);
  }
  return *zone;
}

int32_t TMultipleMercator::ChoisitZone(double Lat, double Long) const {
  const double pas = fPas.Valeur;
  // A width no zone system has chooses no zone.
  if (!LargeurFuseauValide(pas)) {
    const std::string raison = MessageFormate(foundation::IdMsg::ProjLargeurFuseauIncorrecte, {fPas.Texte});
    throw EReglageImpossible(MessageFormate(foundation::IdMsg::ProjReglageImpossible, {Nom, raison}));
  }
  double b = (pas < 0 ? -1.0 : 1.0) * (Long - fFuseauOrigine.Valeur + pas / 2);
  // Into [0, 2 pi) in one step, whatever the size of b; a value that rounds
  // to 2 pi is the start of the first zone.
  b -= 2 * kPi * std::floor(b / (2 * kPi));
  if (b >= 2 * kPi - 1e-12) b = 0;
  // At most the number of zones round the globe (a longitude that is no
  // number gives the first).
  int32_t fuseau = foundation::Tronque(b / std::fabs(pas)) + 1;
  if (Lat < 0) fuseau = -fuseau;
  return fuseau;
}

void TMultipleMercator::VersGrille(double Lat, double Long, double& X, double& Y, int32_t& fuseau) {
  // A system that could not be set up converts nothing.
  double a, e;
  ConstantesEllipsoide(a, e);
  if (fuseau < ZoneAutomatique) fuseau = ChoisitZone(Lat, Long);
  ZoneMercator(fuseau).VersGrille(Lat, Long, X, Y);
}

void TMultipleMercator::VersLatLong(double X, double Y, int32_t fuseau, double& Lat, double& Long) {
  double a, e;
  ConstantesEllipsoide(a, e);
  ZoneMercator(fuseau).VersLatLong(X, Y, Lat, Long);
}

// --- Grid lines and zone limits ---------------------------------------------------------

int32_t TMultipleMercator::TCadreZones::NbZones() const { return std::min(dernier - premier + 1, nbTour); }

int32_t TMultipleMercator::TCadreZones::NbLimites() const {
  if (ToutesLesZones()) return nbTour * (aCheval ? 3 : 1);
  const int32_t entre = dernier - premier;
  return aCheval ? 3 * entre + 1 : entre;
}

bool TMultipleMercator::CadreZones(double LatTopLeft, double LongTopLeft, double LatTopRight, double LongTopRight,
                                   double LatBottomLeft, double LongBottomLeft, double LatBottomRight,
                                   double LongBottomRight, TCadreZones& cadre) const {
  if (!Datum || !Datum->Ellipsoide) return false;
  const double pas = fPas.Valeur, origine = fFuseauOrigine.Valeur;
  if (!std::isfinite(pas) || !std::isfinite(origine) || pas == 0) return false;
  const double tour = 2 * kPi / std::fabs(pas);
  if (!(tour >= 0.5 && tour <= kMaxZonesTour)) return false;
  cadre.nbTour = foundation::Arrondi(tour);
  EmpriseLatLong(*Datum, LatTopLeft, LongTopLeft, LatTopRight, LongTopRight, LatBottomLeft, LongBottomLeft,
                 LatBottomRight, LongBottomRight, cadre.phiMin, cadre.phiMax, cadre.lambdaMin, cadre.lambdaMax);
  if (!std::isfinite(cadre.phiMin) || !std::isfinite(cadre.phiMax) || !std::isfinite(cadre.lambdaMin) ||
      !std::isfinite(cadre.lambdaMax))
    return false;
  // The zone of each side of the box (the zone index of a longitude as the
  // zone choice gives it, not wrapped); a westward numbering turns them round.
  const double i1 = PlancherReel((cadre.lambdaMin - origine) / pas + 0.5);
  const double i2 = PlancherReel((cadre.lambdaMax - origine) / pas + 0.5);
  if (!(std::fabs(i1) < 1e6 && std::fabs(i2) < 1e6)) return false;
  cadre.premier = static_cast<int32_t>(std::min(i1, i2));
  cadre.dernier = static_cast<int32_t>(std::max(i1, i2));
  // A zone the box only touches is not one of its zones (a box round the
  // globe touches the zones beyond the date line at both ends).
  const double demi = std::fabs(pas) / 2;
  const auto largeur = [&](int32_t g) {
    const double centre = g * pas + origine;
    return std::min(cadre.lambdaMax, centre + demi) - std::max(cadre.lambdaMin, centre - demi);
  };
  while (cadre.dernier > cadre.premier && largeur(cadre.premier) < kLargeurMinimale) ++cadre.premier;
  while (cadre.dernier > cadre.premier && largeur(cadre.dernier) < kLargeurMinimale) --cadre.dernier;
  cadre.aCheval = cadre.phiMin * cadre.phiMax < 0;
  return true;
}

int32_t TMultipleMercator::NumeroZone(const TCadreZones& cadre, int32_t g) const {
  return ((g % cadre.nbTour) + cadre.nbTour) % cadre.nbTour + 1;
}

int32_t TMultipleMercator::NbZoneQuadrillage(double LatTopLeft, double LongTopLeft, double LatTopRight,
                                             double LongTopRight, double LatBottomLeft, double LongBottomLeft,
                                             double LatBottomRight, double LongBottomRight) {
  TCadreZones cadre;
  if (!CadreZones(LatTopLeft, LongTopLeft, LatTopRight, LongTopRight, LatBottomLeft, LongBottomLeft, LatBottomRight,
                  LongBottomRight, cadre))
    return 0;
  return cadre.NbZones() * (cadre.aCheval ? 2 : 1);
}

bool TMultipleMercator::QuadrilleDemiZone(TZoneQuadri& zone, int32_t fuseau, bool nord, double decalage,
                                          double lambdaW, double lambdaE, double lambdaM, double phiBas,
                                          double phiHaut, double pas, TBudgetSommets& budget) {
  TTransverseMercator& projection = ZoneMercator(fuseau);
  // The grid values that cover the zone's part of the box: eastings where the
  // zone is widest, next to the equator; northings from the central meridian
  // there to the zone's corners farthest from it.
  const double phiEquateur = nord ? phiBas : phiHaut, phiLoin = nord ? phiHaut : phiBas;
  double x, y, yCentre, yW, yE, xW, xE;
  projection.VersGrille(phiEquateur, lambdaM, x, yCentre);
  projection.VersGrille(phiLoin, lambdaW, x, yW);
  projection.VersGrille(phiLoin, lambdaE, x, yE);
  projection.VersGrille(phiEquateur, lambdaW, xW, y);
  projection.VersGrille(phiEquateur, lambdaE, xE, y);
  const double yBas = nord ? yCentre : std::min(yW, yE), yHaut = nord ? std::max(yW, yE) : yCentre;
  int32_t f1, f2, g1, g2;
  if (!PlageIndices(xW, xE, pas, f1, f2) || !PlageIndices(yBas, yHaut, pas, g1, g2)) return false;
  const int64_t nbX = NbValeurs(f1, f2), nbY = NbValeurs(g1, g2);
  if (!budget.Prend(nbX, nbY) || !budget.Prend(nbY, nbX)) return false;

  TLigneDatum ligne;
  const auto ajoute = [&](std::vector<TPolySegment>& lignes, double valeur) {
    TPolySegment& polyligne = lignes.emplace_back();
    polyligne.Nom = ReelGeneral(valeur / 1000, 15);
    for (size_t k = 0; k < ligne.Taille(); ++k) AjouteSommet(*Datum, ligne.lat[k], ligne.lon[k], polyligne);
  };
  const auto sommet = [&](double xs, double ys) {
    double lat, lon;
    projection.VersLatLong(xs, ys, lat, lon);
    ligne.lat.push_back(lat);
    ligne.lon.push_back(lon + decalage);
  };
  for (int32_t i = f1; i <= f2; ++i) {
    ligne.Efface();
    for (int32_t j = g1; j <= g2; ++j) sommet(i * pas, j * pas);
    CoupeMeridien(ligne, lambdaW, lambdaE);
    ajoute(zone.LesMeridien, i * pas);
  }
  for (int32_t j = g1; j <= g2; ++j) {
    ligne.Efface();
    for (int32_t i = f1; i <= f2; ++i) sommet(i * pas, j * pas);
    CoupeParallele(ligne, lambdaW, lambdaE);
    ajoute(zone.LesParallele, j * pas);
  }
  return true;
}

void TMultipleMercator::CalculQuadrillage(std::vector<TZoneQuadri>& LesZones, double LatTopLeft, double LongTopLeft,
                                          double LatTopRight, double LongTopRight, double LatBottomLeft,
                                          double LongBottomLeft, double LatBottomRight, double LongBottomRight,
                                          double Pas) {
  LesZones.clear();
  TCadreZones cadre;
  if (!(Pas > 0) || !CadreZones(LatTopLeft, LongTopLeft, LatTopRight, LongTopRight, LatBottomLeft, LongBottomLeft,
                                LatBottomRight, LongBottomRight, cadre))
    return;
  const double pasGrille = PasArrondi(Pas);
  const int32_t nbZones = cadre.NbZones();
  LesZones.resize(static_cast<size_t>(nbZones) * (cadre.aCheval ? 2 : 1));
  const size_t sud = cadre.aCheval ? static_cast<size_t>(nbZones) : 0;
  const double pas = fPas.Valeur, origine = fFuseauOrigine.Valeur, demi = std::fabs(pas) / 2;
  TBudgetSommets budget;
  try {
    for (int32_t q = 0; q < nbZones; ++q) {
      const int32_t g = cadre.premier + q, fuseau = NumeroZone(cadre, g);
      // The zone's limits within the box, unwrapped like the box; the zone's
      // projection gives longitudes near its own central meridian, a whole
      // number of turns from this one.
      const double centre = g * pas + origine;
      const double lambdaW = std::max(cadre.lambdaMin, centre - demi);
      const double lambdaE = std::min(cadre.lambdaMax, centre + demi);
      const double tours = std::nearbyint((centre - ((fuseau - 1) * pas + origine)) / (2 * kPi));
      const double decalage = 2 * kPi * tours;
      if (cadre.phiMax > 0 &&
          !QuadrilleDemiZone(LesZones[static_cast<size_t>(q)], fuseau, true, decalage, lambdaW, lambdaE, centre,
                             std::max(cadre.phiMin, 0.0), cadre.phiMax, pasGrille, budget))
        return;
      if (cadre.phiMin < 0 &&
          !QuadrilleDemiZone(LesZones[static_cast<size_t>(q) + sud], -fuseau, false, decalage, lambdaW, lambdaE,
                             centre, cadre.phiMin, std::min(cadre.phiMax, 0.0), pasGrille, budget))
        return;
    }
  } catch (const EErreurProjection&) {
    // A zone that cannot convert ends the grid where it stands; the lines
    // made so far are kept, and no grid is no error for the caller.
  }
}

int32_t TMultipleMercator::NbLimiteZoneQuadrillage(double LatTopLeft, double LongTopLeft, double LatTopRight,
                                                   double LongTopRight, double LatBottomLeft, double LongBottomLeft,
                                                   double LatBottomRight, double LongBottomRight) {
  TCadreZones cadre;
  if (!CadreZones(LatTopLeft, LongTopLeft, LatTopRight, LongTopRight, LatBottomLeft, LongBottomLeft, LatBottomRight,
                  LongBottomRight, cadre))
    return 0;
  return cadre.NbLimites();
}

void TMultipleMercator::CalculLimiteZone(std::vector<TPolySegment>& LesLimites, double LatTopLeft, double LongTopLeft,
                                         double LatTopRight, double LongTopRight, double LatBottomLeft,
                                         double LongBottomLeft, double LatBottomRight, double LongBottomRight,
                                         double Pas) {
  LesLimites.clear();
  TCadreZones cadre;
  if (!(Pas > 0) || !CadreZones(LatTopLeft, LongTopLeft, LatTopRight, LongTopRight, LatBottomLeft, LongBottomLeft,
                                LatBottomRight, LongBottomRight, cadre))
    return;
  LesLimites.resize(static_cast<size_t>(cadre.NbLimites()));
  const double a = Datum->Ellipsoide->a;
  TBudgetSommets budget;
  // A limit along a meridian or along the equator, one vertex about every
  // Pas metres.
  size_t suivant = 0;
  const auto segment = [&](double phi1, double lambda1, double phi2, double lambda2) {
    const double intervalles = std::fabs((phi2 - phi1) + (lambda2 - lambda1)) * a / Pas;
    // More vertices than any budget allows (or no number) ends the work
    // before the count is rounded.
    if (!(intervalles < static_cast<double>(MaxSommetsQuadrillage))) return false;
    const int64_t k = foundation::Arrondi64(intervalles);
    if (!budget.Prend(1, k + 1)) return false;
    TPolySegment& limite = LesLimites[suivant++];
    if (k == 0) AjouteSommet(*Datum, phi1, lambda1, limite);
    for (int64_t i = 0; i <= k && k > 0; ++i) {
      const double t = static_cast<double>(i) / static_cast<double>(k);
      AjouteSommet(*Datum, phi1 + (phi2 - phi1) * t, lambda1 + (lambda2 - lambda1) * t, limite);
    }
    return true;
  };
  const double pas = fPas.Valeur, origine = fFuseauOrigine.Valeur;
  const auto bord = [&](double g) { return g * pas + origine; };  // g a half-integer zone index
  const auto equateur = [&](int32_t g) {
    const double w = std::min(bord(g - 0.5), bord(g + 0.5)), e = std::max(bord(g - 0.5), bord(g + 0.5));
    return segment(0, w, 0, e);
  };
  const double phiMin = cadre.phiMin, phiMax = cadre.phiMax;
  if (cadre.ToutesLesZones()) {
    for (int32_t g = 0; g < cadre.nbTour; ++g) {
      const double lambda = bord(g - 0.5);
      const bool fait = cadre.aCheval ? segment(0, lambda, phiMax, lambda) && segment(phiMin, lambda, 0, lambda) &&
                                            equateur(g)
                                      : segment(phiMin, lambda, phiMax, lambda);
      if (!fait) return;
    }
  } else if (cadre.aCheval) {
    for (int32_t g = cadre.premier; g < cadre.dernier; ++g) {
      const double lambda = bord(g + 0.5);
      if (!segment(phiMin, lambda, 0, lambda) || !segment(0, lambda, phiMax, lambda)) return;
    }
    for (int32_t g = cadre.premier; g <= cadre.dernier; ++g)
      if (!equateur(g)) return;
  } else {
    for (int32_t g = cadre.premier; g < cadre.dernier; ++g) {
      const double lambda = bord(g + 0.5);
      if (!segment(phiMin, lambda, phiMax, lambda)) return;
    }
  }
}

void EnregistreFamilleMercator() {
  EnregistreProjection("Transverse Mercator Brut", ConstruitProjection<TTransverseMercatorBrut>);
  EnregistreProjection("Transverse Mercator", ConstruitProjection<TTransverseMercator>);
  EnregistreProjection("UTM Fuseau", ConstruitProjection<TUTM>);
  EnregistreProjection("MTM Fuseau", ConstruitProjection<Tmtm>);
  EnregistreMultiple("Transverse Mercator Multiple", ConstruitMultiple<TMultipleMercator>);
}

}  // namespace projections
