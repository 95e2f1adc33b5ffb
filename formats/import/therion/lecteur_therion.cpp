#include "formats/import/therion/lecteur_therion.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "foundation/dates.h"
#include "drawing/annexe_cavite.h"
#include "formats/import/lecture_bornee.h"
#include "formats/import/plausibilite.h"
#include "formats/import/therion/croquis_svg.h"
#include "formats/import/pockettopo/lecteur_pockettopo.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "projections/services.h"
#include "survey/fichier_reseau.h"
#include "survey/visee.h"
#include "formats/contexte_formats.h"

namespace formats {

namespace {

bool Blanc(char c) { return c == ' ' || c == '\t'; }

// Trimmed of blanks and control characters at both ends.
std::string Nettoie(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return std::string(s.substr(a, b - a));
}

// Lower-cased ASCII letters, every other byte kept: positions found in the
// result are positions in the text (Therion's keywords are ASCII).
std::string Minuscules(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

std::vector<std::string> Mots(std::string_view texte) {
  std::vector<std::string> mots;
  size_t i = 0;
  while (i < texte.size()) {
    while (i < texte.size() && Blanc(texte[i])) ++i;
    const size_t debut = i;
    while (i < texte.size() && !Blanc(texte[i])) ++i;
    if (i > debut) mots.emplace_back(texte.substr(debut, i - debut));
  }
  return mots;
}


// Therion's centreline commands the reader does not use: their lines are
// no shot lines.
bool CommandeIgnoree(const std::string& texte) {
  static const char* const kCommandes[] = {"flags",  "mark",     "instrument", "calibrate",
                                           "sd",     "grade",    "infer",      "walls",      "vthreshold",
                                           "group",  "endgroup", "break",      "copyright",  "explo-date",
                                           "explo-team", "date", "team", "encoding", "input", "extend"};
  const std::vector<std::string> mots = Mots(Minuscules(texte));
  if (mots.empty()) return false;
  for (const char* c : kCommandes)
    if (mots.front() == c) return true;
  return false;
}

// The text before a comment, trimmed: a "#" outside double quotes starts
// the comment, as Therion reads every line.
std::string SansCommentaire(const std::string& texte) {
  bool guillemets = false;
  size_t i = 0;
  for (; i < texte.size(); ++i) {
    if (texte[i] == '"') guillemets = !guillemets;
    if (texte[i] == '#' && !guillemets) break;
  }
  return Nettoie(std::string_view(texte).substr(0, i));
}

// The command of that word as Therion reads it: the first word of the line,
// not commented out.
bool EstCommandeActive(const std::string& texte, const std::string& mot) {
  const std::vector<std::string> mots = Mots(Minuscules(SansCommentaire(texte)));
  return !mots.empty() && mots.front() == mot;
}

// A clino reading of "up" or "+" (1), "down" or "-" (-1), else 0.
int Verticale(const std::string& s) {
  const std::string m = Minuscules(s);
  if (m == "up" || m == "+") return 1;
  if (m == "down" || m == "-") return -1;
  return 0;
}

}  // namespace

bool EstCommentaireTh(const std::string& ligne) {
  const std::string t = Nettoie(ligne);
  return !t.empty() && t.front() == '#';
}

bool EstCommandeTh(const std::string& ligne, const std::string& mot) {
  const std::string t = Minuscules(SansCommentaire(ligne));
  if (t.compare(0, mot.size(), mot) != 0) return false;
  if (!mot.empty() && Blanc(mot.back())) return true;
  return t.size() == mot.size() || Blanc(t[mot.size()]);
}

std::string RelitUtf8(const std::string& ligne) {
  const std::string octets = foundation::VersWindows1252(ligne);
  return foundation::EstUtf8Valide(octets) ? octets : ligne;
}

bool tImportTherion::ImporterFichier(const std::string& chemin) {
  CheminTh = chemin;
  return tImportVTopo::ImporterFichier(chemin);
}

std::string tImportTherion::ArgumentCommandeTh(const std::string& ligne, const std::string& mot) {
  if (!lever_) {
    lever_ = AjouteLeverImport();
    lever_->InstrAz = lever_->InstrL = lever_->InstrP = "DistoX";
    if (decliEnTete_) {
      lever_->Decli = decliEnTeteValeur_;
      lever_->UnitDecli = decliEnTeteUnite_;
      leversDeclines_.insert(lever_);
    }
  }
  const std::string bas = Minuscules(ligne);
  const std::string motSansBlanc = Nettoie(mot);
  const size_t p = bas.find(motSansBlanc);
  std::string reste = p == std::string::npos ? std::string() : ligne.substr(p + motSansBlanc.size());
  std::string r;
  for (char c : Nettoie(reste))
    if (c != '"' && c != '#' && c != '[' && c != ']') r += c;
  return Nettoie(r);
}

bool tImportTherion::LitEnTete() {
  NomSource.clear();
  ACavite->NomCavite.clear();
  lever_ = nullptr;
  leversDeclines_.clear();
  chemin_.clear();
  egalites_.clear();
  surveyRacine_ = false;
  decliEnTete_ = false;
  blocsLus_ = 0;
  pointFixe_.clear();
  ProjReseauTh.clear();
  FStrTh.clear();
  latLong_ = false;
  systemeRefuse_.clear();
  // The files the text includes, which are not read: said when nothing else is found.
  FichiersInclus.clear();
  LigneInclusion = 0;
  for (size_t n = 0; n < LignesFichier.size(); ++n) {
    const std::string& ligne = LignesFichier[n];
    if (!EstCommandeActive(ligne, "input")) continue;
    std::string nom;
    for (char c : SansCommentaire(Nettoie(ligne).substr(5)))
      if (c != '"') nom += c;
    nom = RelitUtf8(Nettoie(nom));
    if (nom.empty()) continue;
    FichiersInclus.push_back(nom);
    if (!LigneInclusion) LigneInclusion = n + 1;
  }
  size_t i = 0;
  bool trouve = false;
  for (; i < LignesFichier.size(); ++i) {
    const std::string& ligne = LignesFichier[i];
    if (EstCommandeTh(ligne, "centerline") || EstCommandeTh(ligne, "centreline")) {
      trouve = true;
      break;
    }
    const std::string bas = Minuscules(ligne);
    if (EstCommentaireTh(ligne)) {
      if (bas.find("created") != std::string::npos || bas.find("auriga") != std::string::npos) {
        if (bas.find("by qave") != std::string::npos) NomSource = "Qave";
        if (bas.find("by topodroid") != std::string::npos) NomSource = "TopoDroid";
        if (bas.find("auriga") != std::string::npos) NomSource = "Auriga";
      }
    } else if (EstCommandeTh(ligne, "endsurvey")) {
      if (!chemin_.empty()) chemin_.pop_back();
    } else if (EstCommandeTh(ligne, "equate")) {
      LitEgalite(SansCommentaire(ligne));
    } else if (EstCommandeTh(ligne, "survey") && surveyRacine_) {
      EntreSurvey(SansCommentaire(ligne));
    } else if (EstCommandeTh(ligne, "survey")) {
      surveyRacine_ = true;
      std::string nom;
      const std::string marque = "-title \"";
      const size_t p = bas.find(marque);
      if (p != std::string::npos) {
        const size_t debut = p + marque.size();
        const size_t fin = ligne.find('"', debut);
        nom = fin == std::string::npos ? std::string() : ligne.substr(debut, fin - debut);
      } else {
        const std::string t = SansCommentaire(ligne);
        nom = t.size() > 6 ? t.substr(6, 255) : std::string();
      }
      ACavite->NomCavite = RelitUtf8(Nettoie(nom));
    } else if (EstCommandeTh(ligne, "cs")) {
      LitSystemeCoordonnees(ArgumentCommandeTh(SansCommentaire(ligne), "cs"), i + 1);
    } else if (EstCommandeTh(ligne, "declination")) {
      if (!LitDeclinaison(ArgumentCommandeTh(SansCommentaire(ligne), "declination"), i + 1)) return false;
      // A declination before the first block holds for every block.
      decliEnTete_ = leversDeclines_.count(lever_) != 0;
      decliEnTeteValeur_ = lever_->Decli;
      decliEnTeteUnite_ = lever_->UnitDecli;
    }
  }
  if (ACavite->NomCavite.empty()) ACavite->NomCavite = DesignFich;
  if (!trouve || i + 1 >= LignesFichier.size() || ACavite->NomCavite.empty())
    return FichierIllisible(RaisonFichiersInclus());
  std::string& nom = ACavite->NomCavite;
  if (NomSource == "Qave" && !nom.empty() && nom.back() == '\\') {
    while (nom.size() >= 2 && (Blanc(nom.back()) || std::isdigit(static_cast<unsigned char>(nom.back())) ||
                               nom.back() == '\\'))
      nom.pop_back();
    if (!nom.empty() && nom.back() == '_') nom.pop_back();
  }
  LignesEnTete = i;
  LignesFichier.erase(LignesFichier.begin(), LignesFichier.begin() + static_cast<std::ptrdiff_t>(i));
  return true;
}

void tImportTherion::LitDate(const std::string& arg) {
  // Year, month and day: the first three runs of digits.
  std::vector<int> parties;
  size_t i = 0;
  while (i < arg.size() && parties.size() < 3) {
    while (i < arg.size() && !std::isdigit(static_cast<unsigned char>(arg[i]))) ++i;
    size_t debut = i;
    while (i < arg.size() && std::isdigit(static_cast<unsigned char>(arg[i]))) ++i;
    if (i > debut) parties.push_back(i - debut > 5 ? -1 : std::atoi(arg.substr(debut, i - debut).c_str()));
  }
  foundation::TDateTime d = 0;
  if (parties.empty() || !foundation::EncodeDate(parties[0], parties.size() > 1 ? parties[1] : 1,
                                                  parties.size() > 2 ? parties[2] : 1, d))
    d = 0;  // no date: the transfer dates it
  lever_->DateLev = d;
}

bool tImportTherion::LitUnites(const std::string& arg) {
  std::vector<std::string> mots = Mots(Minuscules(arg));
  if (mots.size() < 2) return false;
  const std::string unite = mots.back();
  mots.pop_back();
  double facteur = 1;
  if (mots.size() >= 2) {
    double f = 0;
    if (foundation::LitReel(mots.back(), f)) {
      if (!(f > 0) || f > 1e6) return false;
      facteur = f;
      mots.pop_back();
    }
  }
  bool longueur = false, dimensions = false, azimut = false, pente = false;
  for (const std::string& q : mots) {
    if (q == "length" || q == "tape")
      longueur = true;
    else if (q == "left" || q == "right" || q == "up" || q == "down" || q == "ceiling" || q == "floor" ||
             q == "dimensions")
      dimensions = true;
    else if (q == "compass" || q == "bearing")
      azimut = true;
    else if (q == "clino" || q == "gradient")
      pente = true;
  }
  // The unit: metres in a length, or an angle.
  double metres = 0;
  if (unite == "m" || unite == "meter" || unite == "meters" || unite == "metre" || unite == "metres")
    metres = 1;
  else if (unite == "cm" || unite == "centimeter" || unite == "centimeters" || unite == "centimetre" ||
           unite == "centimetres")
    metres = 0.01;
  else if (unite == "ft" || unite == "feet" || unite == "foot")
    metres = 0.3048;
  else if (unite == "yd" || unite == "yard" || unite == "yards")
    metres = 0.9144;
  else if (unite == "in" || unite == "inch" || unite == "inches")
    metres = 0.0254;
  const bool degres = unite == "deg" || unite == "degree" || unite == "degrees";
  const bool grades = unite == "grad" || unite == "grads";
  const bool mils = unite == "mil" || unite == "mils";
  const bool minutes = unite == "min" || unite == "minute" || unite == "minutes";
  const bool pourcent = unite == "percent" || unite == "percentage";
  const bool angle = degres || grades || mils || minutes || pourcent;
  if (metres == 0 && !angle) return false;
  if ((longueur || dimensions) && metres == 0) return false;
  if ((azimut || pente) && !angle) return false;
  if (azimut && pourcent) return false;
  if (longueur) facteurL_ = metres * facteur;
  if (dimensions) facteurDim_ = metres * facteur;
  const double f = (mils ? 360.0 / 6400 : minutes ? 1.0 / 60 : 1.0) * facteur;
  // A unit that changes how the trip's shots already staged read (a later
  // block in grads after one in degrees) gives the following shots a trip
  // of their own, a copy of this one.
  const uint8_t uniteAz = azimut ? (grades ? 3 : 0) : lever_->UnitAZ;
  const uint8_t uniteP = pente ? (grades ? 3 : pourcent ? 4 : 0) : lever_->UnitP;
  if (uniteAz != lever_->UnitAZ || uniteP != lever_->UnitP)
    for (const auto& vi : ViseesImportes)
      if (vi->LeverTmp == lever_) {
        TLeverImport* copie = AjouteLeverImport();
        *copie = *lever_;
        if (leversDeclines_.count(lever_)) leversDeclines_.insert(copie);
        lever_ = copie;
        break;
      }
  if (azimut) {
    lever_->UnitAZ = grades ? 3 : 0;
    facteurAz_ = f;
  }
  if (pente) {
    lever_->UnitP = grades ? 3 : pourcent ? 4 : 0;
    facteurP_ = f;
  }
  return true;
}

bool tImportTherion::LitDeclinaison(const std::string& arg, size_t numeroLigne) {
  const std::string bas = Minuscules(arg);
  // The number before the unit: a text that is none, or a declination past
  // a turn, stops the import.
  auto lit = [&](size_t p, uint8_t unite) {
    const std::vector<std::string> mots = Mots(arg.substr(0, p));
    const std::string texte = mots.empty() ? std::string() : mots.back();
    double d = 0;
    if (LitLecture(texte, d) == TexteLecture::Illisible || !DeclinaisonPossible(d, unite == 1))
      return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, ChampLecture::Declinaison,
                                                           texte));
    lever_->Decli = d;
    lever_->UnitDecli = unite;
    leversDeclines_.insert(lever_);
    return true;
  };
  size_t p = bas.find("degrees");
  if (p == std::string::npos) p = bas.find("degree");
  if (p == std::string::npos) p = bas.find("deg");
  if (p != std::string::npos) return p == 0 || lit(p, 0);
  p = bas.find("grad");
  if (p != std::string::npos && p > 0) return lit(p, 1);
  return true;
}

void tImportTherion::LitSystemeCoordonnees(const std::string& arg, size_t numeroLigne) {
  FStrTh.clear();
  ProjReseauTh.clear();
  latLong_ = false;
  systemeRefuse_.clear();
  std::string t = Nettoie(arg);
  const size_t blanc = t.find(' ');
  if (blanc != std::string::npos) t = t.substr(blanc + 1);
  t = Minuscules(Nettoie(t));
  // The UTM zone of "utm32", "utm32n" or "epsg:32632" (WGS 84, northern
  // zone); 0 when the text names none.
  auto zoneNord = [&](size_t debut, bool epsg) {
    size_t i = debut;
    std::string chiffres;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && chiffres.size() < 3) chiffres += t[i++];
    if (epsg ? i != t.size() : !(i == t.size() || (i + 1 == t.size() && t[i] == 'n'))) return 0;
    const int zone = chiffres.empty() || chiffres.size() > 2 ? 0 : std::atoi(chiffres.c_str());
    if (zone < 1 || zone > 60) return 0;
    FStrTh = std::to_string(zone);
    return zone;
  };
  if (t == "long-lat") {
    ProjReseauTh = "WGS84";
  } else if (t == "lat-long") {
    ProjReseauTh = "WGS84";
    latLong_ = true;
  } else if (t.rfind("utm", 0) == 0 && zoneNord(3, false)) {
    ProjReseauTh = "UTM";
  } else if (t.rfind("epsg:326", 0) == 0 && zoneNord(8, true)) {
    ProjReseauTh = "UTM";
  } else if (t != "local") {
    // A system the network has no name for: fixed points under it would
    // land elsewhere than Therion puts them.
    systemeRefuse_ = Nettoie(arg);
    ligneSysteme_ = numeroLigne;
  }
}

bool tImportTherion::LitPointFixe(const std::string& ligne, size_t numeroLigne) {
  const std::string bas = Minuscules(ligne);
  const size_t p = bas.find("fix");
  const std::vector<std::string> mots = Mots(ligne.substr(p + 3));
  if (mots.empty()) return true;
  auto texte = [&](size_t i) { return i < mots.size() ? mots[i] : std::string(); };
  const bool geographique = ProjReseauTh == "WGS84";
  // A position that is no number, or that no instrument gives, stops the
  // import, named with its field: the station, then X (or the longitude), Y
  // (or the latitude) and Z.
  auto refuse = [&](ChampLecture champ) {
    const size_t rang = champ == ChampLecture::CoordX                                   ? 1
                        : champ == ChampLecture::CoordY                                 ? 2
                        : champ == ChampLecture::Longitude                              ? (latLong_ ? 2 : 1)
                        : champ == ChampLecture::Latitude                               ? (latLong_ ? 1 : 2)
                                                                                        : 3;
    return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, champ, texte(rang)));
  };
  double xyz[3];
  const ChampLecture longitude = latLong_ ? ChampLecture::Latitude : ChampLecture::Longitude;
  const ChampLecture latitude = latLong_ ? ChampLecture::Longitude : ChampLecture::Latitude;
  const ChampLecture champs[] = {geographique ? longitude : ChampLecture::CoordX,
                                 geographique ? latitude : ChampLecture::CoordY, ChampLecture::Altitude};
  for (size_t k = 0; k < 3; ++k)
    if (LitLecture(texte(k + 1), xyz[k]) == TexteLecture::Illisible) return refuse(champs[k]);
  if (!systemeRefuse_.empty())
    return Refuse(foundation::RemplaceMarques(
        foundation::Msg(foundation::IdMsg::ImportTherionSystemeRefuse),
        {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(ligneSysteme_)), systemeRefuse_}));
  // "lat-long" gives the latitude first.
  double x = xyz[latLong_ ? 1 : 0], y = xyz[latLong_ ? 0 : 1];
  const double z = xyz[2];
  ContexteImport& ctx = ContexteFormats().Import;
  if (geographique) {
    if (const ChampLecture refus = PositionImpossible(y, x, z); refus != ChampLecture::Aucun) return refuse(refus);
    std::string systeme = "UTM";
    int32_t zone = -1;
    double e = 0, n = 0;
    // A point that has no UTM position makes the file unreadable.
    if (projections::WGS84VersUTM(y, x, e, n, systeme, zone) != 0) return false;
    x = e;
    y = n;
    ctx.ProjectionImport = systeme;
    ctx.FuseauImport = zone;
  } else {
    if (const ChampLecture refus = PointImpossible(x, y, z); refus != ChampLecture::Aucun) return refuse(refus);
    if (ProjReseauTh == "UTM") {
      ctx.ProjectionImport = "UTM";
      ctx.FuseauImport = std::atoi(FStrTh.c_str());
    }
  }
  // Therion holds every fixed point; the network holds one: a second one
  // would be left loose.  The same station fixed again elsewhere is moved
  // by Therion to its last position: refused too; the same position said
  // again is the same fix.
  const std::string station = NomDansSurvey(mots[0]);
  if (!pointFixe_.empty()) {
    if (pointFixe_ == station && positionFixe_ == std::array<double, 3>{x, y, z}) return true;
    return Refuse(foundation::RemplaceMarques(
        foundation::Msg(foundation::IdMsg::ImportTherionPointFixeRefuse),
        {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(numeroLigne)), station}));
  }
  pointFixe_ = station;
  positionFixe_ = {x, y, z};
  AjoutePointSurf(station, std::string(), x, y, z);
  return true;
}

void tImportTherion::LitColonnes(const std::string& arg, size_t numeroLigne) {
  colDe_ = colA_ = colL_ = colAz_ = colP_ = colG_ = colD_ = colH_ = colB_ = 0;
  colLAr_ = colAzAr_ = colPAr_ = 0;
  std::vector<std::string> mots = Mots(Minuscules(arg));
  static const char* const kStyles[] = {"normal", "diving", "cartesian", "cylpolar", "dimensions", "nosurvey",
                                        "topofil"};
  size_t debut = 0;
  std::string style = "normal";  // Therion's style when none is named
  for (const char* s : kStyles)
    if (!mots.empty() && mots[0] == s) {
      debut = 1;
      style = s;
    }
  for (size_t i = debut; i < mots.size(); ++i) {
    const int col = static_cast<int>(i - debut) + 1;
    const std::string& m = mots[i];
    if (m == "from") colDe_ = col;
    else if (m == "to") colA_ = col;
    else if (m == "length" || m == "tape") colL_ = col;
    else if (m == "compass" || m == "bearing") colAz_ = col;
    else if (m == "clino" || m == "gradient") colP_ = col;
    else if (m == "left") colG_ = col;
    else if (m == "right") colD_ = col;
    else if (m == "up" || m == "ceiling") colH_ = col;
    else if (m == "down" || m == "floor") colB_ = col;
    else if (m == "backlength" || m == "backtape") colLAr_ = col;
    else if (m == "backcompass" || m == "backbearing") colAzAr_ = col;
    else if (m == "backclino" || m == "backgradient") colPAr_ = col;
  }
  // Without the five polar columns a shot line would be read as zeros.
  // A back reading stands for a forward one (averaged with it when both are
  // there, as Therion does).
  const bool lisible = colDe_ && colA_ && (colL_ || colLAr_) && (colAz_ || colAzAr_) && (colP_ || colPAr_);
  styleRefuse_ = lisible ? std::string() : style;
  ligneDonnees_ = numeroLigne;
}

void tImportTherion::LitEtalonnage(const std::string& texte, size_t numeroLigne) {
  // "calibrate <quantities> <zero error> [<scale>]", or "calibrate default".
  const std::string commande = SansCommentaire(texte);
  std::vector<std::string> mots = Mots(Minuscules(commande));
  mots.erase(mots.begin());
  if (mots.size() == 1 && mots[0] == "default") {
    etalonnages_ = {};
    return;
  }
  std::vector<std::string> grandeurs;
  size_t i = 0;
  double v = 0;
  for (; i < mots.size() && !foundation::LitReel(mots[i], v); ++i) grandeurs.push_back(mots[i]);
  double zero = 0, echelle = 1;
  const bool lu = i < mots.size() && foundation::LitReel(mots[i], zero) &&
                  (i + 1 >= mots.size() || foundation::LitReel(mots[i + 1], echelle));
  // A calibration that changes a reading, or that cannot be read, is noted
  // for its quantities, one that changes nothing takes theirs back: only a
  // shot line it would change stops the import.
  const bool neutre = lu && zero == 0 && echelle == 1;
  auto note = [&](size_t k) { etalonnages_[k] = neutre ? Etalonnage{} : Etalonnage{numeroLigne, commande}; };
  for (const std::string& g : grandeurs) {
    if (g == "length" || g == "tape") note(0);
    else if (g == "compass" || g == "bearing") note(1);
    else if (g == "clino" || g == "gradient") note(2);
    else if (g == "left") note(3);
    else if (g == "right") note(4);
    else if (g == "up" || g == "ceiling") note(5);
    else if (g == "down" || g == "floor") note(6);
    else if (g == "dimensions")
      for (size_t k = 3; k < 7; ++k) note(k);
  }
}

bool tImportTherion::Refuse(const std::string& message) {
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, message);
  Abandon = true;  // the message is said: the pipeline adds none
  return FichierIllisible();
}

bool tImportTherion::LignesDeViseesLisibles() {
  using foundation::IdMsg;
  if (!styleRefuse_.empty())
    return Refuse(foundation::RemplaceMarques(
        foundation::Msg(IdMsg::ImportTherionDonneesRefusees),
        {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(ligneDonnees_)), styleRefuse_}));
  const int colonnes[] = {colL_, colAz_, colP_, colG_, colD_, colH_, colB_};
  for (size_t k = 0; k < etalonnages_.size(); ++k)
    if (colonnes[k] && etalonnages_[k].ligne)
      return Refuse(foundation::RemplaceMarques(
          foundation::Msg(IdMsg::ImportTherionEtalonnageRefuse),
          {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(etalonnages_[k].ligne)),
           etalonnages_[k].texte}));
  return true;
}

std::string tImportTherion::RaisonFichiersInclus() const {
  if (FichiersInclus.empty()) return {};
  std::string noms;
  for (const std::string& n : FichiersInclus) noms += (noms.empty() ? "" : ", ") + n;
  return foundation::RemplaceMarques(
      foundation::Msg(foundation::IdMsg::ImportRaisonTherionInput),
      {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(LigneInclusion)), noms});
}

bool tImportTherion::LitVisee(const std::string& ligne, size_t numeroLigne) {
  auto vi = std::make_unique<TViseeImport>();
  std::string texte = ligne;
  const size_t diese = texte.find('#');
  if (diese != std::string::npos) {
    vi->oldComment = texte.substr(diese + 1);
    texte.resize(diese);
  }
  if (!commentaire_.empty()) vi->oldComment += commentaire_;
  std::vector<std::string> champs = Mots(texte);
  if (champs.size() > 10) champs.resize(10);
  auto champ = [&](int col) -> const std::string* {
    return col >= 1 && static_cast<size_t>(col) <= champs.size() ? &champs[static_cast<size_t>(col - 1)] : nullptr;
  };
  if (const std::string* s = champ(colDe_)) vi->DesignStat = NomDansSurvey(*s);
  if (const std::string* s = champ(colA_)) vi->DesignVis = *s == "." || *s == "-" ? *s : NomDansSurvey(*s);
  // Each reading of a column is a number, or Therion's mark of a reading not
  // taken ("-", "--") for a passage dimension, and for the compass of a
  // vertical shot; a field that is neither stops the import below.
  ChampLecture illisible = ChampLecture::Aucun;
  int colIllisible = 0;
  auto lit = [&](int col, ChampLecture quoi, double facteur, double& valeur, bool manquant) {
    if (!col) return;
    const std::string* s = champ(col);
    const TexteLecture t = manquant ? LitLecture(s ? *s : std::string(), valeur, {"-", "--"})
                                    : LitLecture(s ? *s : std::string(), valeur);
    if (t == TexteLecture::Illisible && illisible == ChampLecture::Aucun) {
      illisible = quoi;
      colIllisible = col;
    }
    valeur *= facteur;
  };
  lit(colL_, ChampLecture::Longueur, facteurL_, vi->L, false);
  bool verticale = false;
  if (const std::string* s = champ(colP_); s && Verticale(*s) != 0) {
    // A vertical shot is 90 degrees or 100 grades, whatever the unit's factor.
    const int v = Verticale(*s);
    vi->P = lever_->UnitP == 4 ? v * 1e6 : v * (lever_->UnitP == 3 ? 100.0 : 90.0);
    verticale = true;
  } else {
    lit(colP_, ChampLecture::Pente, facteurP_, vi->P, false);
    const double droit = lever_->UnitP == 3 ? 100 : 90;
    verticale = lever_->UnitP != 4 && std::fabs(vi->P) == droit;
  }
  lit(colAz_, ChampLecture::Azimut, facteurAz_, vi->Az, verticale);
  // Back readings, turned to look forward, then averaged with the forward
  // ones as Therion does (the compass by the shorter way round the circle);
  // alone, they are the shot's readings.
  if (colLAr_) {
    double l = 0;
    lit(colLAr_, ChampLecture::Longueur, facteurL_, l, false);
    vi->L = colL_ ? (vi->L + l) / 2 : l;
  }
  if (colPAr_) {
    double p = 0;
    lit(colPAr_, ChampLecture::Pente, facteurP_, p, false);
    vi->P = colP_ ? (vi->P - p) / 2 : -p;
  }
  if (colAzAr_) {
    double az = 0;
    lit(colAzAr_, ChampLecture::Azimut, facteurAz_, az, verticale);
    const double tour = lever_->UnitAZ == 3 ? 400 : 360;
    az += tour / 2;
    if (colAz_) az = vi->Az + std::remainder(az - vi->Az, tour) / 2;
    vi->Az = std::fmod(std::fmod(az, tour) + tour, tour);
  }
  lit(colG_, ChampLecture::DimGauche, facteurDim_, vi->DimG, true);
  lit(colD_, ChampLecture::DimDroite, facteurDim_, vi->DimD, true);
  lit(colH_, ChampLecture::DimHaut, facteurDim_, vi->DimH, true);
  lit(colB_, ChampLecture::DimBas, facteurDim_, vi->DimB, true);
  // A line without its stations is no shot.
  if (vi->DesignStat.empty() || vi->DesignVis.empty()) {
    if (!commentaire_.empty()) commentaire_ += " " + ligne;
    return true;
  }
  vi->ViHabi = vi->DesignVis == "." || vi->DesignVis == "-";
  if (vi->ViHabi && vi->L == 0 && vi->Az == 0 && vi->P == 0) {
    vi->ViHabi = false;
    vi->DesignVis = vi->DesignStat;
  }
  if (vi->ViHabi) vi->DesignVis.clear();
  vi->LeverTmp = lever_;
  if (illisible != ChampLecture::Aucun) {
    const std::string* texteChamp = champ(colIllisible);
    return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, illisible,
                                                         texteChamp ? *texteChamp : std::string()));
  }
  // A reading no instrument gives stops the import, named with its column's
  // text.
  if (const ChampLecture refus = LectureImpossible(*vi); refus != ChampLecture::Aucun) {
    const int col = refus == ChampLecture::Azimut      ? colAz_
                    : refus == ChampLecture::Pente     ? colP_
                    : refus == ChampLecture::DimGauche ? colG_
                    : refus == ChampLecture::DimDroite ? colD_
                    : refus == ChampLecture::DimHaut   ? colH_
                    : refus == ChampLecture::DimBas    ? colB_
                                                       : colL_;
    const std::string* texteChamp = champ(col);
    return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, refus,
                                                         texteChamp ? *texteChamp : std::string()));
  }
  vi->SensCoupe = extension_;
  commentaire_.clear();
  if (!stations_.empty()) vi->Inverse = !stations_.count(vi->DesignStat);
  stations_.insert(vi->DesignStat);
  if (!vi->ViHabi) stations_.insert(vi->DesignVis);
  ViseesImportes.push_back(std::move(vi));
  return true;
}

std::string tImportTherion::NomDansSurvey(const std::string& nom) const {
  if (chemin_.empty()) return nom;
  // Therion's "1@b.a": station 1 of survey b, inside survey a.
  std::string r = nom + (nom.find('@') == std::string::npos ? "@" : ".");
  for (size_t i = chemin_.size(); i-- > 0;) r += chemin_[i] + (i ? "." : "");
  return r;
}

void tImportTherion::EntreSurvey(const std::string& commande) {
  const std::vector<std::string> mots = Mots(commande);
  chemin_.push_back(mots.size() > 1 ? mots[1] : std::string("?"));
}

void tImportTherion::LitEgalite(const std::string& commande) {
  const std::vector<std::string> mots = Mots(commande);
  for (size_t i = 2; i < mots.size(); ++i) egalites_.emplace_back(NomDansSurvey(mots[1]), NomDansSurvey(mots[i]));
}

void tImportTherion::AppliqueEgalites() {
  if (egalites_.empty()) return;
  // Each station of an equate takes the name of its group's first station,
  // or of the fixed point when it is in the group.
  std::map<std::string, std::string> parent;
  auto racine = [&](std::string n) {
    while (true) {
      const auto it = parent.find(n);
      if (it == parent.end() || it->second == n) return n;
      n = it->second;
    }
  };
  for (const auto& [a, b] : egalites_) {
    const std::string ra = racine(a), rb = racine(b);
    if (ra == rb) continue;
    if (rb == pointFixe_)
      parent[ra] = rb;
    else
      parent[rb] = ra;
  }
  for (const auto& vi : ViseesImportes) {
    vi->DesignStat = racine(vi->DesignStat);
    if (!vi->ViHabi) vi->DesignVis = racine(vi->DesignVis);
  }
  if (!DesignEntreeImport.empty()) DesignEntreeImport = racine(DesignEntreeImport);
}

void tImportTherion::LitExtension(const std::string& commande) {
  const std::string bas = Minuscules(commande);
  extension_ = bas == "extend vertical" ? 0 : bas == "extend right" ? 2 : bas == "extend left" ? -2 : 1;
}

bool tImportTherion::LitBloc(size_t& n) {
  // Each centreline block is a trip of its own, in Therion's default units:
  // its date, declination and units hold for its shots only.
  if (blocsLus_++ > 0) lever_ = nullptr;
  facteurL_ = facteurDim_ = facteurAz_ = facteurP_ = 1;
  donneesVues_ = false;
  extension_ = 1;
  etalonnages_ = {};
  bool dedans = false;
  for (; n < LignesFichier.size(); ++n) {
    const size_t numeroLigne = LignesEnTete + n + 1;
    const std::string texte = RelitUtf8(Nettoie(LignesFichier[n]));
    // A command's text without its comment: a commented command is a comment.
    const std::string actif = SansCommentaire(texte);
    if (EstCommandeTh(texte, "endcenterline") || EstCommandeTh(texte, "endcentreline")) {
      ++n;
      return true;
    }
    if (EstCommandeTh(texte, "fix")) {
      if (!LitPointFixe(actif, numeroLigne)) return false;
    } else if (EstCommandeTh(texte, "cs")) {
      LitSystemeCoordonnees(ArgumentCommandeTh(actif, "cs"), numeroLigne);
    } else if (EstCommandeTh(texte, "declination")) {
      if (!LitDeclinaison(ArgumentCommandeTh(actif, "declination"), numeroLigne)) return false;
    } else if (EstCommandeTh(texte, "equate")) {
      LitEgalite(actif);
    } else if (!dedans && EstCommandeTh(texte, "endsurvey")) {
      if (!chemin_.empty()) chemin_.pop_back();
    } else if (!dedans && EstCommandeTh(texte, "survey")) {
      EntreSurvey(actif);
    } else if (EstCommandeTh(texte, "centerline") || EstCommandeTh(texte, "centreline")) {
      dedans = true;
    } else if (dedans && !texte.empty()) {
      if (!donneesVues_ && EstCommandeTh(texte, "date")) {
        LitDate(ArgumentCommandeTh(actif, "date"));
      } else if (!donneesVues_ && EstCommandeTh(texte, "team")) {
        const std::string nom = ArgumentCommandeTh(actif, "team");
        if (!nom.empty()) lever_->TeamList.push_back(nom);
      } else if (EstCommandeTh(texte, "units")) {
        // A unit the reader cannot convert would give wrong values.
        if (!LitUnites(ArgumentCommandeTh(actif, "units"))) return false;
      } else if (EstCommandeTh(texte, "station")) {
        const std::string arg = ArgumentCommandeTh(actif, "station");
        const size_t p = arg.find("entrance");
        if (p != std::string::npos) DesignEntreeImport = NomDansSurvey(Nettoie(arg.substr(0, p)));
      } else if (EstCommandeTh(texte, "data")) {
        const std::string arg = ArgumentCommandeTh(actif, "data");
        if (!donneesVues_) {
          if (!commentaire_.empty()) lever_->Comment = commentaire_;
          commentaire_.clear();
          donneesVues_ = true;
        }
        LitColonnes(arg, numeroLigne);
      } else if (EstCommandeActive(texte, "calibrate")) {
        LitEtalonnage(texte, numeroLigne);
      } else if (donneesVues_ && EstCommandeTh(texte, "extend ")) {
        LitExtension(actif);
      } else if (EstCommentaireTh(texte)) {
        // TopoDroid writes its team, and its "extend auto", as comments that
        // Therion skips: the team is kept for the trip, "extend auto" gives
        // the following shots the usual direction; no other comment is obeyed.
        const std::string commande = Nettoie(texte.substr(texte.find('#') + 1));
        if (!donneesVues_ && EstCommandeTh(commande, "team")) {
          const std::string nom = ArgumentCommandeTh(commande, "team");
          if (!nom.empty()) lever_->TeamList.push_back(nom);
        } else if (donneesVues_ && EstCommandeTh(commande, "extend ")) {
          LitExtension(commande);
        } else {
          commentaire_ += texte.substr(texte.find('#') + 1);
        }
      } else if (donneesVues_ && !CommandeIgnoree(texte)) {
        if (!LignesDeViseesLisibles()) return false;
        if (!LitVisee(texte, LignesEnTete + n + 1)) return false;
      }
    }
  }
  return true;
}

bool tImportTherion::CreeViseesImport() {
  commentaire_.clear();
  size_t n = 0;
  while (n < LignesFichier.size())
    if (!LitBloc(n)) return FichierIllisible();
  LignesFichier.clear();
  AppliqueEgalites();
  if (ViseesImportes.empty() && !FichiersInclus.empty()) return FichierIllisible(RaisonFichiersInclus());
  // Therion computes the declination of a dated survey placed on the ground
  // when no command gives it: so does the trip.
  // Every trip of the file: a later block's units give its shots a copy.
  if (!ContexteFormats().Import.ProjectionImport.empty())
    for (const auto& l : LeversImportes)
      if (l->DateLev != 0 && !leversDeclines_.count(l.get())) l->AutoDecli = true;
  if (ViseesImportes.size() > 1) {
    TViseeImport& a = *ViseesImportes[0];
    const TViseeImport& b = *ViseesImportes[1];
    if (a.DesignStat == b.DesignStat || a.DesignStat == b.DesignVis) a.Inverse = true;
  }
  return true;
}

bool tImportTherion::ChargeDessinAuriga(const std::string& /*nom*/) {
  // The sketch is the ".txt" of the same name in the ".th" file's folder,
  // name and extension in any case.
  const std::string dossier = platform::FolderOf(CheminTh);
  const std::string voulu = foundation::EnMinuscules(platform::FileNameOf(platform::ChangeExtension(CheminTh, ".txt")));
  std::string trouve;
  for (const std::string& n : platform::FileNamesIn(dossier))
    if (foundation::EnMinuscules(n) == voulu && (trouve.empty() || n < trouve)) trouve = n;
  if (trouve.empty()) return true;
  const std::string chemin = dossier + trouve;
  std::string octets;
  if (const std::string raison = LitFichierBorne(chemin, octets); !raison.empty()) {
    // A sketch past the bounds of a text file is refused as the file itself.
    platform::Dialogs::Current().ShowMessage(
        platform::MessageKind::Error,
        survey::AvecRaison(foundation::Msg(foundation::IdMsg::ImportAucuneLigne) + chemin, raison));
    Abandon = true;
    return false;
  }
  // The text reader works on this cave, which comes back whatever happens.
  const std::string projection = ContexteFormats().Import.ProjectionImport;
  tImportPocketTopo croquis(Reseau);
  ContexteFormats().Import.ProjectionImport = projection;
  croquis.LignesFichier = LignesTexteImport(std::move(octets));
  croquis.NomFichierImport = trouve;
  struct Rend {
    tImportTherion& lecteur;
    tImportPocketTopo& croquis;
    ~Rend() { lecteur.ACavite = std::move(croquis.ACavite); }
  } rend{*this, croquis};
  croquis.ACavite = std::move(ACavite);
  if (croquis.TraiteLignes()) return true;
  if (croquis.Abandon) {
    Abandon = true;  // a reading refused: its message is said
    return false;
  }
  if (!croquis.Illisible) return true;  // no shot: no sketch, the import goes on
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, foundation::Msg(foundation::IdMsg::ImportAucuneLigne) + chemin);
  Abandon = true;  // the message is said
  return false;
}

bool tImportTherion::ImporteCroquisSVG(const std::string& chemin) {
  UnDessinPkTp = nullptr;
  if (FichiersCroquisSVG(chemin).empty()) return true;
  // The cave is in the network, and active, for its computations.
  GardeCaviteImportDansReseau garde(*this, true);
  TImportCroquisSVG import(*Reseau, garde.Cavite());
  if (!import.ImporteCroquisSVG(chemin)) return false;
  if (const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&garde.Cavite()))
    UnDessinPkTp = annexe->DessinsPkTp.Last();
  return true;
}

}  // namespace formats
