/*
 * Converts positions between a datum's ellipsoid and WGS84 through geocentric cartesian
 * coordinates. It uses three shifts alone or a seven-parameter similarity, or, where the datum's
 * grid file has a value for the point, that grid's translation. VersCartesien and VersLatLong are
 * the two directions, and DepuisWGS84 and VersWGS84 chain them with the WGS84 ellipsoid at zero
 * height. The datum also reads and writes its catalogue line, and draws a graticule of round
 * angular steps.
 */
#include "projections/datum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/files.h"
#include "projections/angles.h"
#include "projections/donnees.h"
#include "projections/erreur_projection.h"
#include "projections/geodesie.h"
#include "projections/lignes.h"
#include "projections/relevement.h"

namespace projections {

TDatum::TDatum() = default;
TDatum::~TDatum() = default;

// The grid is reopened only when the name changes. A name that is empty or is not an existing file
// leaves no grid, and NoIgnGrille is then true only for the datum named NTF.
void TDatum::SetFileGrille(const std::string& nom) {
  if (nom == fileGrille_) return;
  grille_.reset();
  fileGrille_ = nom;
  if (!nom.empty() && platform::FileExists(nom)) {
    grille_ = std::make_unique<TGrilleIgn>(nom);
    NoIgnGrille = false;
  } else {
    NoIgnGrille = Nom == "NTF";
  }
}

// Scale is in parts per million and the rotations are in arc seconds: a Scale of 2 gives d = 2e-6,
// and one second is about 4.848e-6 rad.
void TDatum::ParametresSimilitude(double& d, double& rx, double& ry, double& rz) const {
  constexpr double secondeVersRadian = std::numbers::pi / 180 / 60 / 60;
  d = Scale / 1000000;
  rx = RotX * secondeVersRadian;
  ry = RotY * secondeVersRadian;
  rz = RotZ * secondeVersRadian;
}

void TDatum::VersCartesien(double Lat, double Long, bool Paris, double& X, double& Y, double& Z) const {
  if (Paris) Long += MeridienParis();
  double x, y, z;
  GeographiqueVersCartesien(Long, Lat, 0, Ellipsoide->a, Ellipsoide->e, x, y, z);
  if (Reduit) {
    X = x + DeltaX;
    Y = y + DeltaY;
    Z = z + DeltaZ;
  } else {
    double d, rx, ry, rz;
    ParametresSimilitude(d, rx, ry, rz);
    Similitude7Params(DeltaX, DeltaY, DeltaZ, d, rx, ry, rz, x, y, z, X, Y, Z);
  }
  // The grid is looked up, in degrees, at the WGS84 position of the shifted point. Where it has a
  // translation, that translation is added to the unshifted coordinates, replacing the shift
  // above.
  if (grille_) {
    double lambda, phi, h;
    CartesienVersGeographique(X, Y, Z, AWGS84, EWGS84, lambda, phi, h);
    double tx, ty, tz;
    if (grille_->GetTranslation(phi * RadiansVersDegres, lambda * RadiansVersDegres, tx, ty, tz)) {
      X = x + tx;
      Y = y + ty;
      Z = z + tz;
    }
  }
}

void TDatum::VersLatLong(double X, double Y, double Z, bool Paris, double& Lat, double& Long) const {
  double x, y, z;
  bool fait = false;
  // Inverse direction: the grid is looked up at the given WGS84 point and its translation is
  // removed. Without a grid value there, the three shifts or the inverse similarity are used
  // instead.
  if (grille_) {
    double lambda, phi, h;
    CartesienVersGeographique(X, Y, Z, AWGS84, EWGS84, lambda, phi, h);
    double tx, ty, tz;
    if (grille_->GetTranslation(phi * RadiansVersDegres, lambda * RadiansVersDegres, tx, ty, tz)) {
      Similitude7ParamsInverseApprochee(tx, ty, tz, 0, 0, 0, 0, X, Y, Z, x, y, z);
      fait = true;
    }
  }
  if (!fait) {
    if (Reduit) {
      Similitude7ParamsInverseApprochee(DeltaX, DeltaY, DeltaZ, 0, 0, 0, 0, X, Y, Z, x, y, z);
    } else {
      double d, rx, ry, rz;
      ParametresSimilitude(d, rx, ry, rz);
      Similitude7ParamsInverse(DeltaX, DeltaY, DeltaZ, d, rx, ry, rz, X, Y, Z, x, y, z);
    }
  }
  double h;
  CartesienVersGeographique(x, y, z, Ellipsoide->a, Ellipsoide->e, Long, Lat, h);
  if (Paris) Long -= MeridienParis();
}

void TDatum::DepuisWGS84(double LatWGS84, double LongWGS84, double& Lat, double& Long) const {
  double x, y, z;
  GeographiqueVersCartesien(LongWGS84, LatWGS84, 0, AWGS84, EWGS84, x, y, z);
  VersLatLong(x, y, z, false, Lat, Long);
}

void TDatum::VersWGS84(double Lat, double Long, double& LatWGS84, double& LongWGS84) const {
  double x, y, z, h;
  VersCartesien(Lat, Long, false, x, y, z);
  CartesienVersGeographique(x, y, z, AWGS84, EWGS84, LongWGS84, LatWGS84, h);
}

void TDatum::CalculQuadrillage(TZoneQuadri& ZoneQuadri, double LatTopLeft, double LongTopLeft, double LatTopRight,
                               double LongTopRight, double LatBottomLeft, double LongBottomLeft,
                               double LatBottomRight, double LongBottomRight, double Pas, TUniteAngle UniteAngle,
                               bool Paris) const {
  ZoneQuadri = {};
  // The result is cleared first, so every early return leaves an empty graticule. A missing
  // ellipsoid, or a step that is not positive (NaN included), gives nothing.
  if (!Ellipsoide || !(Pas > 0)) return;
  double phiMin, phiMax, lambdaMin, lambdaMax;
  EmpriseLatLong(*this, LatTopLeft, LongTopLeft, LatTopRight, LongTopRight, LatBottomLeft, LongBottomLeft,
                 LatBottomRight, LongBottomRight, phiMin, phiMax, lambdaMin, lambdaMax);
  // Round steps of about Pas metres along a meridian and along the box's
  // middle parallel.
  const double rayon = (Ellipsoide->a + Ellipsoide->b()) / 2;
  const double pasLat = PasAngulaire(rayon, Pas, UniteAngle);
  const double pasLong = PasAngulaire(rayon * std::cos((phiMin + phiMax) / 2), Pas, UniteAngle);
  const double decalage = Paris ? MeridienParis() : 0;
  int32_t j1, j2, i1, i2;
  if (!PlageIndices(phiMin, phiMax, pasLat, j1, j2) ||
      !PlageIndices(lambdaMin - decalage, lambdaMax - decalage, pasLong, i1, i2))
    return;
  // No parallel beyond a pole.
  const int32_t pole = PlancherEntier(std::numbers::pi / 2 / pasLat + 1e-9);
  j1 = std::max(j1, -pole);
  j2 = std::min(j2, pole);
  TBudgetSommets budget;
  const int64_t nbLong = NbValeurs(i1, i2), nbLat = NbValeurs(j1, j2);
  // The vertex budget is charged for both families of lines before any line is made, so a step too
  // fine yields nothing rather than part of a graticule.
  if (!budget.Prend(nbLong, nbLat) || !budget.Prend(nbLat, nbLong)) return;
  for (int32_t i = i1; i <= i2; ++i) {
    TPolySegment& meridien = ZoneQuadri.LesMeridien.emplace_back();
    // Meridian values and labels are counted from the shifted origin, while the vertices are
    // placed back at lambda + decalage.
    const double lambda = i * pasLong;
    meridien.Nom = AngleVersTexte(UniteAngle, lambda);
    for (int32_t j = j1; j <= j2; ++j) AjouteSommet(*this, j * pasLat, lambda + decalage, meridien);
  }
  for (int32_t j = j1; j <= j2; ++j) {
    TPolySegment& parallele = ZoneQuadri.LesParallele.emplace_back();
    const double phi = j * pasLat;
    parallele.Nom = AngleVersTexte(UniteAngle, phi);
    for (int32_t i = i1; i <= i2; ++i) AjouteSommet(*this, phi, i * pasLong + decalage, parallele);
  }
}

void TDatum::LoadFromStream(foundation::TFlux& flux, const TDonnees& LesDonnees) {
  LitDefinition(LitLigne(flux), LesDonnees);
}

void TDatum::LitDefinition(std::string_view definition, const TDonnees& LesDonnees) {
  Valid = false;
  const auto champs = DecoupeChamps(definition);
  const size_t n = champs.size();
  // The accepted counts are 6 (name, description, ellipsoid, three shifts), 7 (plus grid), 10
  // (plus three rotations and scale) and 11 (plus grid). Valid stays false if anything raises.
  if (n != 6 && n != 7 && n != 10 && n != 11)
    throw EHorsLimites(foundation::Msg(foundation::IdMsg::ProjNombreParametresDatum));
  TEllipsoide* ellipsoide = LesDonnees.UnEllipsoide(champs[2]);
  if (!ellipsoide)
    throw EHorsLimites(MessageFormate(foundation::IdMsg::ProjEllipsoideInconnu, {champs[2], champs[0]}));
  Nom = champs[0];
  Description = champs[1];
  Ellipsoide = ellipsoide;
  DeltaX = LitNombre(champs[3]);
  DeltaY = LitNombre(champs[4]);
  DeltaZ = LitNombre(champs[5]);
  Reduit = n < 10;
  if (!Reduit) {
    RotX = LitNombre(champs[6]);
    RotY = LitNombre(champs[7]);
    RotZ = LitNombre(champs[8]);
    Scale = LitNombre(champs[9]);
  }
  // The grid: the line's own token, else the NTF grid beside the executable.
  if (n == 7 || n == 11) {
    // A "*" marks a datum with no grid, and Ligne writes it back the same way.
    if (champs[n - 1] == "*")
      NoIgnGrille = true;
    else
      SetFileGrille(champs[n - 1]);
  } else if (Nom == "NTF") {
    const std::string chemin = platform::ExecutableFolder() + NomGrilleNTF;
    if (platform::FileExists(chemin)) SetFileGrille(chemin);
  }
  Valid = true;
}

std::string TDatum::Ligne() const {
  std::string r = "Datum=";
  r += EntreGuillemets(Nom);
  AjouteChamp(r, EntreGuillemets(Description));
  AjouteChamp(r, EntreGuillemets(Ellipsoide ? Ellipsoide->Nom : std::string()));
  for (double v : {DeltaX, DeltaY, DeltaZ}) AjouteChamp(r, ReelGeneral(v, 12));
  if (!Reduit) {
    for (double v : {RotX, RotY, RotZ}) AjouteChamp(r, ReelGeneral(v, 12));
    AjouteChamp(r, ReelGeneral(Scale, 8));
  }
  if (NoIgnGrille)
    AjouteChamp(r, "*");
  else if (!fileGrille_.empty())
    AjouteChamp(r, EntreGuillemets(fileGrille_));
  return r;
}

void TDatum::SaveToStream(foundation::TFlux& flux) const { EcritLigneCatalogue(flux, Ligne()); }

// Valid is not copied. NoIgnGrille changes only through SetFileGrille, and not at all when the
// grid name is already the same. The rotations and scale keep their old values when the source is
// reduced.
void TDatum::Assign(const TDatum& autre) {
  Nom = autre.Nom;
  Description = autre.Description;
  Ellipsoide = autre.Ellipsoide;
  DeltaX = autre.DeltaX;
  DeltaY = autre.DeltaY;
  DeltaZ = autre.DeltaZ;
  Reduit = autre.Reduit;
  SetFileGrille(autre.FileGrille());
  if (!Reduit) {
    RotX = autre.RotX;
    RotY = autre.RotY;
    RotZ = autre.RotZ;
    Scale = autre.Scale;
  }
}

}  // namespace projections
