/*
 * Implements the projection services over the process-wide catalogue, turning each failure into
 * one of the header's small codes. Names resolve through SystemeGrille, which refuses datums. Each
 * conversion goes through geocentric coordinates from the source to the target, catches
 * EErreurProjection, and treats a non-finite result as CodeErreur. It writes its outputs only
 * after every step has succeeded. Definition lines prefer the text of the current region's list
 * over the catalogue object's own Ligne(), and ChargeParamsProj feeds stored lines back into the
 * catalogue in ellipsoid, datum, projection order.
 */
#include "projections/services.h"

#include <cmath>
#include <unordered_set>

#include "foundation/catalogue.h"
#include "foundation/codage.h"
#include "platform/dialogs.h"
#include "projections/angles.h"
#include "projections/contexte_projections.h"
#include "projections/erreur_projection.h"
#include "projections/lignes.h"

namespace projections {

using foundation::IdMsg;

namespace {

// Fetched on each call rather than kept in a static, so every service sees the catalogue as it
// stands at that moment.
TDonnees& Cat() { return CatalogueProjections(); }

// A projection or multi-zone system of that name (a datum does not count).
TSysteme SystemeGrille(std::string_view nom) {
  TSysteme s = Cat().Systeme(nom);
  // A datum of that name yields a default TSysteme, so callers report the name as unknown exactly
  // as if it were absent.
  if (s.Datum) return {};
  return s;
}

// Lets the conversions reject NaN or infinite results as CodeErreur instead of passing them to the
// caller.
bool Finis(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

template <class Liste>
int CopieChamp(const Liste& liste, int index, bool description, std::string& texte) {
  // The 255 cap holds even for a longer list: index 300 in a list of 400 gives CodePremierInconnu,
  // and texte is left as it was.
  if (index < 0 || index >= static_cast<int>(liste.size()) || index > 255) return CodePremierInconnu;
  texte = description ? liste[index]->Description : liste[index]->Nom;
  return CodeFait;
}

void MessageNonListee(std::string_view nom, IdMsg qualificatif) {
  // The marks in the message text are replaced by the system name and then the qualifier's text,
  // in that order.
  const std::string texte =
      foundation::RemplaceMarques(foundation::Msg(IdMsg::ProjProjectionNonListee),
                                  {std::string(nom), foundation::Msg(qualificatif)});
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, texte);
}

// The key and the name (first token of the definition) of a catalogue line.
bool CleEtNom(std::string_view ligne, std::string_view& cle, std::string& nom) {
  // Only the first '=' splits the line. In the line at 81, the key is everything up to '=',
  // starting with "Multiple", which CleSysteme accepts.
  const size_t egal = ligne.find('=');
  if (egal == std::string_view::npos) return false;
  cle = ligne.substr(0, egal);
  const auto champs = DecoupeChamps(ligne.substr(egal + 1));
  if (champs.empty()) return false;
  nom = champs[0];
  return true;
}

// The first line of the current region's list with that key and name.
std::string LigneDeListe(std::string_view nom, bool (*cleValide)(std::string_view)) {
  // Takes the first matching line in list order. The name comparison is case-sensitive, unlike
  // VerifieProjectionListee.
  for (const std::string& ligne : ContexteProjections().ListeRegionCourante) {
    std::string_view cle;
    std::string n;
    if (CleEtNom(ligne, cle, n) && cleValide(cle) && n == nom) return ligne;
  }
  return {};
}

// A system key carries more than its kind (for example `Multiple "Transverse Mercator Multiple"`),
// hence the prefix test; datum and ellipsoid keys must match exactly.
bool CleSysteme(std::string_view cle) { return cle.starts_with("Projection") || cle.starts_with("Multiple"); }
bool CleDatum(std::string_view cle) { return cle == "Datum"; }
bool CleEllipsoide(std::string_view cle) { return cle == "Ellipsoide"; }

// The single-zone projection wins when both are set; null when neither is set, which is how
// unknown names reach the callers.
const TAncetre* Ancetre(const TSysteme& s) {
  if (s.Projection) return s.Projection;
  return s.Multiple;
}

// The catalogue used for the convergence of UTM grids when the current one
// has no UTM system.
const TDonnees& CatalogueUTMSecours() {
  // Built on the first call only and never added to the region's catalogue. It holds one
  // multi-zone "UTM" system with k0 0.9996, false easting 500000, southern false northing 10000000
  // and 6° zones.
  static const TDonnees* const cat = [] {
    static TDonnees c;  // outside the contexts: built once, read only
    c.AjoutLigne(
        "Multiple \"Transverse Mercator Multiple\"=\"UTM\" \"Universal Transverse Mercator\" \"WGS84\" 0.9996 "
        "500000 0 10000000 -177° 6°");
    return &c;
  }();
  return *cat;
}

}  // namespace

// --- Enumeration ---------------------------------------------------------------------

int NombreProjections() { return Cat().NbProjection(); }
int NombreMultiples() { return Cat().NbMultiple(); }

int NomProjection(int index, std::string& nom) { return CopieChamp(Cat().LesProjection(), index, false, nom); }
int DescriptionProjection(int index, std::string& description) {
  return CopieChamp(Cat().LesProjection(), index, true, description);
}
int NomMultiple(int index, std::string& nom) { return CopieChamp(Cat().LesMultiple(), index, false, nom); }
int DescriptionMultiple(int index, std::string& description) {
  return CopieChamp(Cat().LesMultiple(), index, true, description);
}

// Projections are added before multi-zone systems, so when names differ only in case, the first
// spelling seen is the one kept.
void ListeNomsProjections(std::vector<std::string>& liste) {
  liste.clear();
  std::unordered_set<std::string> vus;
  auto ajoute = [&](const std::string& nom) {
    if (vus.insert(foundation::EnMajuscules(nom)).second) liste.push_back(nom);
  };
  std::string nom;
  for (int i = 0; i < NombreProjections(); ++i)
    if (NomProjection(i, nom) == CodeFait) ajoute(nom);
  for (int i = 0; i < NombreMultiples(); ++i)
    if (NomMultiple(i, nom) == CodeFait) ajoute(nom);
}

// Always returns true. EstMultiple is true whenever the name is not a projection, including when
// NumeroMultiple does not find it either.
bool ChercheProjection(std::string_view nom, int& index, bool& EstMultiple) {
  index = Cat().NumeroProjection(nom);
  EstMultiple = index == -1;
  if (EstMultiple) index = Cat().NumeroMultiple(nom);
  return true;
}

bool DatumProjection(std::string_view nom, std::string& datum) {
  const TAncetre* systeme = Ancetre(SystemeGrille(nom));
  if (!systeme || !systeme->Datum) return false;
  datum = systeme->Datum->Nom;
  return true;
}

bool EllipsoideProjection(std::string_view nom, std::string& ellipsoide) {
  const TAncetre* systeme = Ancetre(SystemeGrille(nom));
  if (!systeme || !systeme->Datum || !systeme->Datum->Ellipsoide) return false;
  ellipsoide = systeme->Datum->Ellipsoide->Nom;
  return true;
}

// --- Conversions -----------------------------------------------------------------------

int DatumVersGrille(std::string_view datum, std::string_view projection, double Lat, double Long, double& X,
                    double& Y, int32_t& zone) {
  // Datum name first, then grid name: this order decides whether an unknown name gives code 1 or
  // code 2.
  const TDatum* source = Cat().UnDatum(datum);
  if (!source) return CodePremierInconnu;
  const TSysteme cible = SystemeGrille(projection);
  if (!cible.Trouve()) return CodeSecondInconnu;
  try {
    double gx, gy, gz, x, y;
    // A single-zone target ignores the caller's zone and reports 0. A multi-zone target receives
    // the caller's value, which may ask it to choose the zone.
    int32_t z = cible.Multiple ? zone : 0;
    source->VersCartesien(Lat, Long, false, gx, gy, gz);
    cible.DepuisGeocentrique(gx, gy, gz, z, x, y);
    // Outputs, zone included, are assigned only here, so any failure leaves them untouched.
    if (!Finis(x, y)) return CodeErreur;
    X = x;
    Y = y;
    zone = z;
    return CodeFait;
  } catch (const EErreurProjection&) {
    return CodeErreur;
  }
}

int GrilleVersDatum(std::string_view projection, int32_t zone, double X, double Y, std::string_view datum,
                    double& Lat, double& Long) {
  const TSysteme source = SystemeGrille(projection);
  if (!source.Trouve()) return CodePremierInconnu;
  const TDatum* cible = Cat().UnDatum(datum);
  if (!cible) return CodeSecondInconnu;
  try {
    double gx, gy, gz, lat, lon;
    // The zone is passed as given, even to a single-zone source.
    source.VersGeocentrique(X, Y, zone, gx, gy, gz);
    cible->VersLatLong(gx, gy, gz, false, lat, lon);
    if (!Finis(lat, lon)) return CodeErreur;
    Lat = lat;
    Long = lon;
    return CodeFait;
  } catch (const EErreurProjection&) {
    return CodeErreur;
  }
}

int GrilleVersGrille(std::string_view source, int32_t zoneSource, double X, double Y, std::string_view cible,
                     double& XCible, double& YCible, int32_t& zoneCible) {
  const TSysteme de = SystemeGrille(source);
  if (!de.Trouve()) return CodePremierInconnu;
  const TSysteme vers = SystemeGrille(cible);
  if (!vers.Trouve()) return CodeSecondInconnu;
  try {
    double gx, gy, gz, x, y;
    // The same zone rule as in DatumVersGrille applies to the target; the source zone is used as
    // given.
    int32_t z = vers.Multiple ? zoneCible : 0;
    de.VersGeocentrique(X, Y, zoneSource, gx, gy, gz);
    vers.DepuisGeocentrique(gx, gy, gz, z, x, y);
    if (!Finis(x, y)) return CodeErreur;
    XCible = x;
    YCible = y;
    zoneCible = z;
    return CodeFait;
  } catch (const EErreurProjection&) {
    return CodeErreur;
  }
}

int WGS84VersUTM(double LatDegres, double LongDegres, double& X, double& Y, std::string& systeme, int32_t& zone) {
  const bool nord = Cat().UneProjection("UTM N") != nullptr;
  const bool sud = Cat().UneProjection("UTM S") != nullptr;
  std::string nom;
  // With both systems present, latitude exactly 0 goes to "UTM S". With only "UTM N", latitude -10
  // still goes there, and no message is shown.
  if (nord && sud)
    nom = LatDegres > 0 ? "UTM N" : "UTM S";
  else if (nord)
    nom = "UTM N";
  else if (sud)
    nom = "UTM S";
  else
    nom = "UTM";
  // For example, latitude -33 where only "UTM" exists: the warning is shown, then the point is
  // converted in "UTM".
  if (LatDegres < 0 && nom == "UTM") MessageNonListee("UTM S", IdMsg::ProjCalculee);
  int32_t z = ZoneAChoisir;
  double x, y;
  // Degrees are converted to radians here because DatumVersGrille works in radians.
  const int code = DatumVersGrille("WGS84", nom, LatDegres * DegresVersRadians, LongDegres * DegresVersRadians, x, y, z);
  if (code != CodeFait) return code;
  X = x;
  Y = y;
  systeme = nom;
  zone = z;
  return code;
}

int ChangeProjectionPoint(std::string_view NouveauProj, int32_t NouveauFuseau, std::string_view AncienProj,
                          int32_t AncienFuseau, foundation::TPointTopo& point) {
  double x, y;
  // The zone the target ends with is not passed back; only X and Y change.
  int32_t zone = NouveauFuseau;
  const int code = GrilleVersGrille(AncienProj, AncienFuseau, point.X, point.Y, NouveauProj, x, y, zone);
  if (code == CodeFait) {
    point.X = x;
    point.Y = y;
  }
  return code;
}

struct TConversionGrille::Systemes {
  TSysteme De, Vers;
};

// Both names are resolved once here. The source is checked first, so two unknown names give
// CodePremierInconnu.
TConversionGrille::TConversionGrille(std::string_view source, int32_t zoneSource, std::string_view cible,
                                     int32_t zoneCible)
    : systemes_(new Systemes{SystemeGrille(source), SystemeGrille(cible)}),
      zoneSource_(zoneSource),
      zoneCible_(zoneCible) {
  if (!systemes_->De.Trouve())
    code_ = CodePremierInconnu;
  else if (!systemes_->Vers.Trouve())
    code_ = CodeSecondInconnu;
}

// The object owns systemes_; copying is deleted so it is never freed twice.
TConversionGrille::~TConversionGrille() { delete systemes_; }

int TConversionGrille::Convertit(double& x, double& y) const {
  if (code_ != CodeFait) return code_;
  try {
    double gx, gy, gz, nx, ny;
    // zoneCible_ is never updated with the zone a conversion chose, so each point asks again from
    // the same stored value.
    int32_t z = systemes_->Vers.Multiple ? zoneCible_ : 0;
    systemes_->De.VersGeocentrique(x, y, zoneSource_, gx, gy, gz);
    systemes_->Vers.DepuisGeocentrique(gx, gy, gz, z, nx, ny);
    if (!Finis(nx, ny)) return CodeErreur;
    x = nx;
    y = ny;
    return CodeFait;
  } catch (const EErreurProjection&) {
    return CodeErreur;
  }
}

bool PtTopoVersWGS84(foundation::TPointTopo& point, std::string_view systeme, int32_t zone) {
  if (systeme.empty()) return false;
  double lat, lon;
  // The Lambert correction feeds only the conversion; point.Y itself keeps its value.
  if (GrilleVersDatum(systeme, zone, point.X, CorrigeYLambert(systeme, point.Y), "WGS84", lat, lon) != CodeFait)
    return false;
  point.LatPt = lat;
  point.LongPt = lon;
  return true;
}

// --- Convergence -------------------------------------------------------------------------

bool ConvergenceProjectionNum(std::string_view source, std::string_view destination, double X, double Y,
                              int32_t IndiceSource, double& angle) {
  try {
    double a;
    // A convergence that comes back non-finite counts as a failure, and angle is not written.
    if (!Cat().ConvergenceNum(source, destination, X, Y, IndiceSource, a) || !std::isfinite(a)) return false;
    angle = a;
    return true;
  } catch (const EErreurProjection&) {
    return false;
  }
}

bool ConvergenceProjection(std::string_view source, std::string_view destination, std::string_view XTexte,
                           std::string_view YTexte, int32_t IndiceSource, std::string& texte, int codeUnite) {
  // Any code other than 1, 2 or 3 falls back to decimal degrees.
  TUniteAngle unite = TUniteAngle::uaDegre;
  if (codeUnite == 1) unite = TUniteAngle::uaDMS;
  if (codeUnite == 2) unite = TUniteAngle::uaGrade;
  if (codeUnite == 3) unite = TUniteAngle::uaDM;
  try {
    return Cat().Convergence(source, destination, XTexte, YTexte, IndiceSource, texte, unite);
  } catch (const EErreurProjection&) {
    return false;
  }
}

double ConvergenceUTM(int32_t zone, double X, double Y) {
  // Held as a pointer so the fallback catalogue can replace the current one. Preference order:
  // "UTM", then "UTM N", then "UTM S", then the fallback.
  const TDonnees* cat = &Cat();
  std::string_view nom = "UTM";
  if (!cat->UneProjection("UTM")) {
    if (cat->UneProjection("UTM N"))
      nom = "UTM N";
    else if (cat->UneProjection("UTM S"))
      nom = "UTM S";
    else
      cat = &CatalogueUTMSecours();
  }
  try {
    const TSysteme systeme = cat->Systeme(nom);
    const TAncetre* utm = Ancetre(systeme);
    if (!utm || !utm->Datum || !utm->Datum->Ellipsoide) return 0;
    // WGS84 is looked up in the same catalogue as the system, which may be the fallback catalogue.
    const TDatum* wgs84 = cat->UnDatum("WGS84");
    if (!wgs84) return 0;
    double gx, gy, gz, phi, lambda;
    systeme.VersGeocentrique(X, Y, zone, gx, gy, gz);
    wgs84->VersLatLong(gx, gy, gz, false, phi, lambda);
    const double e = utm->Datum->Ellipsoide->e;
    const double e2 = e * e;
    // Central meridian of the zone: zone 31 gives 31·6−183 = 3°, and zone −31 (south) also gives
    // 3° because of the absolute value.
    const double lambda0 = (std::abs(static_cast<double>(zone)) * 6 - 183) * DegresVersRadians;
    const double dLambda = lambda - lambda0;
    const double cosPhi = std::cos(phi);
    const double eta2 = e2 * cosPhi * cosPhi / (1 - e2);
    const double t = std::tan(phi);
    const double C = cosPhi * dLambda;
    const double C2 = C * C;
    // Series in C = Δλ·cos φ, where η² is the second eccentricity term and t = tan φ. On the
    // equator sin φ = 0, so the convergence is 0 whatever Δλ.
    const double r = std::sin(phi) * dLambda *
                     (1 + C2 * (1 + 3 * eta2 + 2 * eta2 * eta2) / 3 + C2 * C2 * (2 - t * t) / 15);
    // A non-finite value is reported as 0, the same as a point that does not convert.
    return std::isfinite(r) ? r : 0;
  } catch (const EErreurProjection&) {
    return 0;
  }
}

// --- Definition lines --------------------------------------------------------------------

std::string LigneProjection(std::string_view nom) {
  // Text from the region's list is preferred, so a document carries that exact line rather than
  // one rebuilt from the catalogue object.
  std::string ligne = LigneDeListe(nom, CleSysteme);
  if (!ligne.empty()) return ligne;
  const TAncetre* systeme = Ancetre(SystemeGrille(nom));
  return systeme ? systeme->Ligne() : std::string();
}

std::string LigneDatumProjection(std::string_view nom) {
  const TAncetre* systeme = Ancetre(SystemeGrille(nom));
  if (!systeme || !systeme->Datum) return {};
  const TDatum* datum = systeme->Datum;
  // A datum at index 0 gives no line, so a document never stores it.
  if (Cat().NumeroDatum(datum->Nom) == 0) return {};  // the seed
  std::string ligne = LigneDeListe(datum->Nom, CleDatum);
  return ligne.empty() ? datum->Ligne() : ligne;
}

std::string LigneEllipsoideProjection(std::string_view nom) {
  const TAncetre* systeme = Ancetre(SystemeGrille(nom));
  if (!systeme || !systeme->Datum || !systeme->Datum->Ellipsoide) return {};
  const TEllipsoide* ellipsoide = systeme->Datum->Ellipsoide;
  if (Cat().NumeroEllipsoide(ellipsoide->Nom) == 0) return {};  // the seed
  std::string ligne = LigneDeListe(ellipsoide->Nom, CleEllipsoide);
  return ligne.empty() ? ellipsoide->Ligne() : ligne;
}

TParamsProj ChercheParamsProj(std::string_view projection) {
  TParamsProj p;
  // An empty name returns three empty lines without consulting the catalogue.
  if (projection.empty()) return p;
  p.Ellipsoide = LigneEllipsoideProjection(projection);
  p.Datum = LigneDatumProjection(projection);
  p.Projection = LigneProjection(projection);
  return p;
}

void VerifieParamsProj(const TParamsProj& params) {
  // Only the projection line is checked; the datum and ellipsoid lines are not.
  if (!params.Projection.empty()) TDonnees::VerifieLigne(params.Projection);
}

bool ChargeParamsProj(std::string_view projection, const TParamsProj& params) {
  // An empty name succeeds without touching the catalogue.
  if (projection.empty()) return true;
  // The check runs before the stored lines are added, so it warns about the catalogue as it was.
  // Its result is ignored.
  VerifieProjectionListee(projection);
  for (const std::string* ligne : {&params.Ellipsoide, &params.Datum, &params.Projection})
    if (!ligne->empty()) Cat().AjoutLigne(*ligne);
  // Success is judged only by looking up the name after adding the lines.
  return SystemeGrille(projection).Trouve();
}

// --- Checks and fix-ups ------------------------------------------------------------------

bool VerifieProjectionListee(std::string_view nom) {
  std::vector<std::string> liste;
  ListeNomsProjections(liste);
  // Both sides are upper-cased, so "utm" finds "UTM".
  const std::string cherche = foundation::EnMajuscules(nom);
  for (const std::string& n : liste)
    if (foundation::EnMajuscules(n) == cherche) return true;
  MessageNonListee(nom, IdMsg::ProjUtilisee);
  return false;
}

// Names must match exactly. For example, "LT 2" with Y 2200000 gives 200000, "LT 1" with Y 120000
// gives 1120000, and values on the other side of each threshold are returned unchanged.
double CorrigeYLambert(std::string_view nom, double Y) {
  if (nom == "LT 1" && Y < 1000000) return Y + 1000000;
  if (nom == "LT 2" && Y > 2000000) return Y - 2000000;
  if (nom == "LT 2+" && Y < 1000000) return Y + 2000000;
  if (nom == "LT 3" && Y < 3000000) return Y + 3000000;
  if (nom == "LT 4" && Y > 4000000) return Y - 4000000;
  return Y;
}

}  // namespace projections
