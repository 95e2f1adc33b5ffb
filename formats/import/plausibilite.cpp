/*
 * Checks imported readings before they become a cave, and words the messages about them. Each
 * ...Possible test bounds one kind of value; LectureImpossible gathers a shot's readings, from a
 * staged TViseeImport or a built TValeurVisee, into LecturesVisee and ConventionsLecture and
 * returns the first field that fails, in a fixed order. The message builders turn a refused field
 * into catalogue texts, and RefuseLecture shows that text as an error and marks the reader
 * abandoned. TexteLongueur and TexteAngle write numbers the French way for those messages.
 * LecturesConcordent and LecturesCoherentes pick which repeated readings of one shot agree,
 * keeping a majority around the best-agreeing reading.
 */
#include "formats/import/plausibilite.h"

#include <cmath>
#include <numbers>

#include "formats/import/import_sauf_tprb.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "platform/dialogs.h"
#include "survey/lever.h"
#include "survey/visee.h"

namespace formats {

using foundation::IdMsg;
using foundation::Msg;

namespace {

// A fixed-point text without its trailing zeros, a decimal comma and the
// thousands of its whole part grouped by blanks.
std::string TexteFrancais(double x, int decimales) {
  // Values that are not finite skip fixed formatting and go through ReelEnTexteExact.
  if (!std::isfinite(x)) return foundation::ReelEnTexteExact(x);
  std::string t = foundation::ReelEnTexteFixe(x, decimales);
  const size_t point = t.find('.');
  // Zeros are stripped only after a decimal point, so 100 keeps its zeros: 12.500 gives "12.5" and
  // 3.000 gives "3".
  if (point != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
  }
  const size_t virgule = t.find('.');
  if (virgule != std::string::npos) t[virgule] = ',';
  const size_t finEntier = virgule == std::string::npos ? t.size() : virgule;
  const size_t debutEntier = !t.empty() && t[0] == '-' ? 1 : 0;
  // Blanks go in from right to left, so each insertion leaves earlier positions in place:
  // "1234567,5" becomes "1234 567,5", then "1 234 567,5"; the leading minus sign is skipped, so
  // "-1234" gives "-1 234".
  for (size_t k = finEntier; k > debutEntier + 3; k -= 3) t.insert(k - 3, " ");
  return t;
}

// The unit vector of a direction given in degrees.
struct Direction {
  double x, y, z;
};
// x = h·sin(az) and y = h·cos(az), so azimuth 0 points along +y and 90 along +x; z is the sine of
// the slope from the horizontal, and the vector has length 1.
Direction DirectionDe(double azimut, double pente) {
  constexpr double rad = std::numbers::pi / 180;
  const double h = std::cos(pente * rad);
  return {h * std::sin(azimut * rad), h * std::cos(azimut * rad), std::sin(pente * rad)};
}

}  // namespace

// Several fields share one name: both lengths, both thread-counter ends and all four dimensions.
// Aucun gives an empty text.
std::string NomChampLecture(ChampLecture champ) {
  switch (champ) {
    case ChampLecture::Aucun: return {};
    case ChampLecture::Longueur:
    case ChampLecture::LongueurHoriz: return Msg(IdMsg::ImportChampLongueur);
    case ChampLecture::TopofilDebut:
    case ChampLecture::TopofilFin: return Msg(IdMsg::ImportChampTopofil);
    case ChampLecture::Azimut: return Msg(IdMsg::ImportChampAzimut);
    case ChampLecture::Pente: return Msg(IdMsg::ImportChampPente);
    case ChampLecture::Denivelee: return Msg(IdMsg::ImportChampDenivelee);
    case ChampLecture::Profondeur: return Msg(IdMsg::ImportChampProfondeur);
    case ChampLecture::DimGauche:
    case ChampLecture::DimDroite:
    case ChampLecture::DimHaut:
    case ChampLecture::DimBas: return Msg(IdMsg::ImportChampDimension);
    case ChampLecture::CoordX: return Msg(IdMsg::ImportChampCoordX);
    case ChampLecture::CoordY: return Msg(IdMsg::ImportChampCoordY);
    case ChampLecture::Latitude: return Msg(IdMsg::ImportChampLatitude);
    case ChampLecture::Longitude: return Msg(IdMsg::ImportChampLongitude);
    case ChampLecture::Altitude: return Msg(IdMsg::ImportChampAltitude);
    case ChampLecture::Declinaison: return Msg(IdMsg::ImportChampDeclinaison);
    case ChampLecture::Etalonnage: return Msg(IdMsg::ImportChampEtalonnage);
    case ChampLecture::Date: return Msg(IdMsg::ImportChampDate);
  }
  // Reached only by a value outside the enumeration.
  return {};
}

// Staged unit codes: UnitAZ above 2 means grades; UnitP 4 is percent, 3 grades, anything else
// degrees. Any nonzero OrigPentes counts as slopes from the vertical. A null trip gives the
// default conventions.
ConventionsLecture ConventionsLever(const TLeverImport* lever) {
  ConventionsLecture c;
  if (!lever) return c;
  c.AzimutGrades = lever->UnitAZ > 2;
  c.UnitePente = lever->UnitP == 4   ? ConventionsLecture::Unite::Pourcent
                 : lever->UnitP == 3 ? ConventionsLecture::Unite::Grades
                                     : ConventionsLecture::Unite::Degres;
  c.DepuisVerticale = lever->OrigPentes != 0;
  return c;
}

double Tour(bool grades) { return grades ? 400 : 360; }

// A length must be finite, non-negative and at most MesureMax. Other measures may be negative
// within the same magnitude.
bool LongueurPossible(double l) { return std::isfinite(l) && l >= 0 && l <= MesureMax; }
bool MesurePossible(double x) { return std::isfinite(x) && std::fabs(x) <= MesureMax; }
// Azimuths and declinations may be up to one full turn on either side of zero.
bool AzimutPossible(double az, bool grades) { return std::isfinite(az) && std::fabs(az) <= Tour(grades); }
bool DeclinaisonPossible(double d, bool grades) { return std::isfinite(d) && std::fabs(d) <= Tour(grades); }
// A NaN factor fails here, since both comparisons are false.
bool EtalonnagePossible(double facteur) { return facteur > 0 && facteur <= EtalonnageMax; }
bool LectureTopofilPossible(double x) { return std::isfinite(x) && x >= 0; }

// In grades from the horizontal, 390 becomes -10 and lies within [-100, 100]. In degrees from the
// vertical the range is [0, 180], so 350 becomes -10 and is refused.
bool PentePossible(double p, const ConventionsLecture& c) {
  if (!std::isfinite(p)) return false;
  // Any finite percentage is a slope short of the vertical.
  if (c.UnitePente == ConventionsLecture::Unite::Pourcent) return true;
  const double droit = c.UnitePente == ConventionsLecture::Unite::Grades ? 100 : 90;
  // A reading past the half turn is a negative slope (350 degrees is -10),
  // as the transfer takes it.
  if (p > 2 * droit) p -= 4 * droit;
  const double bas = c.DepuisVerticale ? 0 : -droit, haut = c.DepuisVerticale ? 2 * droit : droit;
  return p >= bas && p <= haut;
}

// Bytes up to the space are trimmed at both ends before the text is compared with the missing
// markers. Inner blanks are then removed, so "  1 250 " is parsed as "1250". valeur stays 0 unless
// the result is Nombre.
TexteLecture LitLecture(std::string_view texte, double& valeur, std::initializer_list<std::string_view> manquants) {
  valeur = 0;
  size_t a = 0, b = texte.size();
  while (a < b && static_cast<unsigned char>(texte[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(texte[b - 1]) <= ' ') --b;
  const std::string_view rogne = texte.substr(a, b - a);
  for (std::string_view m : manquants)
    if (rogne == m) return TexteLecture::Manquant;
  std::string nombre;
  nombre.reserve(rogne.size());
  for (char c : rogne)
    if (c != ' ') nombre.push_back(c);
  double v = 0;
  // A parsed infinity or NaN counts as unreadable, not as a number.
  if (nombre.empty() || !foundation::LitReel(nombre, v) || !std::isfinite(v)) return TexteLecture::Illisible;
  valeur = v;
  return TexteLecture::Nombre;
}

// Checks run in this order: thread-counter ends and their length, the horizontal length, the
// azimuth, then the height difference, depth or slope by input type, then the dimensions. The
// first failure is returned. Types with a measured horizontal length do not check Longueur.
ChampLecture LectureImpossible(const LecturesVisee& l, const ConventionsLecture& c) {
  const uint8_t type = l.TypeSaisie;
  const bool horizontale = type == survey::SaisiePenteLongueurHoriz || type == survey::SaisieDenivLongueurHoriz;
  if (l.Topofil) {
    if (!LectureTopofilPossible(l.TopofilDebut)) return ChampLecture::TopofilDebut;
    if (!LectureTopofilPossible(l.TopofilFin)) return ChampLecture::TopofilFin;
    // The length the counter gives, from its readings rounded as the shot
    // keeps them.
    const double ecart = std::fabs(std::nearbyint(l.TopofilFin) - std::nearbyint(l.TopofilDebut));
    // A counter length out of range is blamed on the end reading.
    if (!LongueurPossible(ecart * std::fabs(l.EtalonTopofil))) return ChampLecture::TopofilFin;
  } else if (!horizontale && !LongueurPossible(l.Longueur)) {
    return ChampLecture::Longueur;
  }
  if (horizontale && !LongueurPossible(l.LongueurHoriz)) return ChampLecture::LongueurHoriz;
  if (!AzimutPossible(l.Azimut, c.AzimutGrades)) return ChampLecture::Azimut;
  switch (type) {
    case survey::SaisieDenivLongueur:
    case survey::SaisieDenivLongueurHoriz:
      if (!MesurePossible(l.Denivelee)) return ChampLecture::Denivelee;
      break;
    case survey::SaisieProfondeurLongueur:
      if (!MesurePossible(l.Profondeur)) return ChampLecture::Profondeur;
      break;
    default:
      if (!PentePossible(l.Pente, c)) return ChampLecture::Pente;
  }
  if (!MesurePossible(l.DimGauche)) return ChampLecture::DimGauche;
  if (!MesurePossible(l.DimDroite)) return ChampLecture::DimDroite;
  if (!MesurePossible(l.DimHaut)) return ChampLecture::DimHaut;
  if (!MesurePossible(l.DimBas)) return ChampLecture::DimBas;
  return ChampLecture::Aucun;
}

// For type 2 the height difference comes from the staged slope field P; for the horizontal
// height-difference type it comes from dh. CoefTopf is in hundredths, so it is divided by 100.
ChampLecture LectureImpossible(const TViseeImport& vi) {
  const TLeverImport* lever = vi.LeverTmp;
  LecturesVisee l;
  l.TypeSaisie = vi.TypePente;
  l.Longueur = vi.L;
  l.LongueurHoriz = vi.lh;
  l.Azimut = vi.Az;
  // The staged slope field carries the height difference of input type 2.
  l.Pente = vi.P;
  l.Denivelee = vi.TypePente == survey::SaisieDenivLongueurHoriz ? vi.dh : vi.P;
  l.Profondeur = vi.Prof;
  l.Topofil = lever && lever->Topofil;
  if (l.Topofil) {
    l.TopofilDebut = vi.TopoDeb;
    l.TopofilFin = vi.TopoFin;
    l.EtalonTopofil = lever->CoefTopf / 100;
  }
  l.DimGauche = vi.DimG;
  l.DimDroite = vi.DimD;
  l.DimHaut = vi.DimH;
  l.DimBas = vi.DimB;
  return LectureImpossible(l, ConventionsLever(lever));
}

// Built-trip codes differ from staged ones: UniteAZ 1 is grades, UniteP 2 percent and 1 grades.
// Deniv fills both height difference and depth, because the transfer stores a depth in Deniv.
// Without a trip, the default conventions and calibration apply.
ChampLecture LectureImpossible(const survey::TValeurVisee& v) {
  ConventionsLecture c;
  LecturesVisee l;
  if (const survey::TLever* lever = v.LeLever) {
    c.AzimutGrades = lever->UniteAZ == 1;
    c.UnitePente = lever->UniteP == 2   ? ConventionsLecture::Unite::Pourcent
                   : lever->UniteP == 1 ? ConventionsLecture::Unite::Grades
                                        : ConventionsLecture::Unite::Degres;
    c.DepuisVerticale = lever->ZeroPente != 0;
    l.EtalonTopofil = lever->EtalonL;
  }
  l.TypeSaisie = v.Typesaisie;
  l.Longueur = v.Long;
  l.LongueurHoriz = v.LH;
  l.Azimut = v.Az;
  l.Pente = v.pente;
  l.Denivelee = v.Deniv;
  l.Profondeur = v.Deniv;
  l.Topofil = v.SaisieTopoFil;
  l.TopofilDebut = v.TopofilDeb;
  l.TopofilFin = v.TopofilFin;
  return LectureImpossible(l, c);
}

// UnitDecli 1 means declination in grades. Calibration is checked only for a thread counter.
ChampLecture LeverImpossible(const TLeverImport& l) {
  if (!DeclinaisonPossible(l.Decli, l.UnitDecli == 1)) return ChampLecture::Declinaison;
  if (l.Topofil && !EtalonnagePossible(l.CoefTopf / 100)) return ChampLecture::Etalonnage;
  return ChampLecture::Aucun;
}

ChampLecture LeverImpossible(const survey::TLever& l) {
  if (!DeclinaisonPossible(l.Declinaison, l.UniteDeclin == 1)) return ChampLecture::Declinaison;
  // EtalonL is checked on every built trip; the transfer sets it to 1.0 when there is no thread
  // counter.
  if (!EtalonnagePossible(l.EtalonL)) return ChampLecture::Etalonnage;
  return ChampLecture::Aucun;
}

ChampLecture PositionImpossible(double latitude, double longitude, double altitude) {
  // Latitude must lie within ±90 degrees and longitude within ±180.
  if (!std::isfinite(latitude) || std::fabs(latitude) > 90) return ChampLecture::Latitude;
  if (!std::isfinite(longitude) || std::fabs(longitude) > 180) return ChampLecture::Longitude;
  if (!std::isfinite(altitude) || std::fabs(altitude) > AltitudeMax) return ChampLecture::Altitude;
  return ChampLecture::Aucun;
}

ChampLecture PointImpossible(double x, double y, double z) {
  if (!std::isfinite(x) || std::fabs(x) > CoordonneeMax) return ChampLecture::CoordX;
  if (!std::isfinite(y) || std::fabs(y) > CoordonneeMax) return ChampLecture::CoordY;
  if (!std::isfinite(z) || std::fabs(z) > AltitudeMax) return ChampLecture::Altitude;
  return ChampLecture::Aucun;
}

namespace {

// The text of a refused field as the messages say it.
std::string TexteRefuse(const std::string& texte) {
  // A blank field is reported with the catalogue's no-value text instead of nothing.
  return foundation::OteBlancs(texte).empty() ? Msg(IdMsg::ImportChampSansValeur) : texte;
}

}  // namespace

std::string MessageLectureImpossible(const std::string& fichier, size_t ligne, ChampLecture champ,
                                     const std::string& texte) {
  return foundation::RemplaceMarques(
      Msg(IdMsg::ImportLectureImpossible),
      {fichier, foundation::EntierEnStr(static_cast<int64_t>(ligne)), NomChampLecture(champ), TexteRefuse(texte)});
}

std::string MessageLectureImpossible(const std::string& fichier, const std::string& position, ChampLecture champ,
                                     const std::string& texte) {
  return foundation::RemplaceMarques(Msg(IdMsg::ImportLectureImpossibleEn),
                                     {fichier, position, NomChampLecture(champ), TexteRefuse(texte)});
}

std::string PositionVisee(const std::string& de, const std::string& a) {
  // An empty target means a splay, so it is named by its start station alone.
  if (a.empty()) return foundation::RemplaceMarques(Msg(IdMsg::ImportPositionRayonnante), {de});
  return foundation::RemplaceMarques(Msg(IdMsg::ImportPositionVisee), {de, a});
}

std::string PositionPoint(const std::string& nom) {
  return foundation::RemplaceMarques(Msg(IdMsg::ImportPositionPoint), {nom});
}

bool RefuseLecture(tImportAutres& lecteur, const std::string& message) {
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, message);
  // The caller gets whatever FichierIllisible returns.
  lecteur.Abandon = true;  // the message is said: the pipeline adds none
  return lecteur.FichierIllisible();
}

std::string TexteLongueur(double metres) {
  // From 1000 m the text switches to kilometres: three decimals below 100 km, whole kilometres
  // from there. So 1500 gives "1,5 km", 250000 gives "250 km" and 12.3 gives "12,3 m". From 1e9 km
  // on, exact text is used.
  if (std::isfinite(metres) && std::fabs(metres) >= 1000) {
    const double km = metres / 1000;
    if (std::fabs(km) >= 1e9) return foundation::ReelEnTexteExact(km) + " km";
    return TexteFrancais(km, std::fabs(km) >= 100 ? 0 : 3) + " km";
  }
  return TexteFrancais(metres, 3) + " m";
}

std::string TexteAngle(double angle, const std::string& unite) {
  // Angles are written to one decimal, then the given unit: 12.5 with " gr" gives "12,5 gr".
  if (std::isfinite(angle) && std::fabs(angle) >= 1e9) return foundation::ReelEnTexteExact(angle) + unite;
  return TexteFrancais(angle, 1) + unite;
}

// --- Repeated readings ------------------------------------------------------------------

bool LecturesConcordent(const LectureRepetee& a, const LectureRepetee& b) {
  // Any non-finite value makes two readings disagree.
  for (double x : {a.Longueur, a.Azimut, a.Pente, b.Longueur, b.Azimut, b.Pente})
    if (!std::isfinite(x)) return false;
  // Lengths disagree when they differ by more than EcartLongueurMax times their mean magnitude.
  if (std::fabs(a.Longueur - b.Longueur) > EcartLongueurMax * std::fabs(a.Longueur + b.Longueur) / 2) return false;
  const Direction u = DirectionDe(a.Azimut, a.Pente), v = DirectionDe(b.Azimut, b.Pente);
  const double px = u.y * v.z - u.z * v.y, py = u.z * v.x - u.x * v.z, pz = u.x * v.y - u.y * v.x;
  const double produit = u.x * v.x + u.y * v.y + u.z * v.z;
  // The angle between directions comes from atan2 of the cross product's norm and the dot product.
  // Unlike acos, this stays accurate for nearly equal directions; the result is in degrees, from 0
  // to 180.
  const double angle = std::atan2(std::sqrt(px * px + py * py + pz * pz), produit) * 180 / std::numbers::pi;
  return angle <= EcartAngleMax;
}

std::vector<size_t> LecturesCoherentes(const std::vector<LectureRepetee>& lectures) {
  const size_t n = lectures.size();
  // No readings give none kept; one reading is kept alone.
  if (n <= 1) return n == 1 ? std::vector<size_t>{0} : std::vector<size_t>{};
  std::vector<std::vector<bool>> accord(n, std::vector<bool>(n, false));
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) accord[i][j] = accord[j][i] = LecturesConcordent(lectures[i], lectures[j]);
  // The reference is the reading that agrees with the most others, with ties going to the
  // earliest. If no pair agrees, it stays reading 0.
  size_t reference = 0, meilleur = 0;
  for (size_t i = 0; i < n; ++i) {
    size_t k = 0;
    for (size_t j = 0; j < n; ++j) k += accord[i][j] ? 1 : 0;
    if (k > meilleur) {
      meilleur = k;
      reference = i;
    }
  }
  std::vector<size_t> retenues;
  for (size_t j = 0; j < n; ++j)
    if (j == reference || accord[reference][j]) retenues.push_back(j);
  // A strict majority is needed. With two agreeing readings both are kept; with two that disagree,
  // {0} is 1 of 2 and is cleared. With three where only 0 and 1 agree, {0, 1} is kept.
  if (2 * retenues.size() <= n) retenues.clear();
  return retenues;
}

}  // namespace formats
