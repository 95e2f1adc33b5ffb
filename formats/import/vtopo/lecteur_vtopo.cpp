#include "formats/import/vtopo/lecteur_vtopo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "formats/import/plausibilite.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/dates.h"
#include "foundation/codage.h"
#include "foundation/point_topo.h"
#include "foundation/utilitaires.h"
#include "platform/dialogs.h"
#include "survey/visee.h"
#include "formats/contexte_formats.h"

namespace formats {

using foundation::IdMsg;
using foundation::Msg;
using survey::TPointSpeleo;

namespace {

struct NomVTopo {
  const char* VTopo;
  const char* Systeme;
  int32_t Zone;
};

constexpr std::array<NomVTopo, 12> kNomsVTopo{{
    {"LT93", "LT 93", -1},
    {"LT1", "LT 1", -1},
    {"LT2", "LT 2", -1},
    {"LT2E", "LT 2+", -1},
    {"LT3", "LT 3", -1},
    {"LT4", "LT 4", -1},
    {"UTM30E", "UTM ED50", 30},
    {"UTM31E", "UTM ED50", 31},
    {"UTM32E", "UTM ED50", 32},
    {"UTM30", "UTM", 30},
    {"UTM31", "UTM", 31},
    {"UTM32", "UTM", 32},
}};

bool Blanc(char c) { return c == ' ' || c == '\t'; }

bool CommencePar(const std::string& ligne, std::string_view mot) { return ligne.compare(0, mot.size(), mot) == 0; }

// Walks through a line: blank-separated words and ','-separated fields.
class Lecteur {
 public:
  explicit Lecteur(std::string_view texte) : t_(texte) {}
  std::string Mot() {
    while (i_ < t_.size() && Blanc(t_[i_])) ++i_;
    const size_t debut = i_;
    while (i_ < t_.size() && !Blanc(t_[i_])) ++i_;
    return std::string(t_.substr(debut, i_ - debut));
  }
  std::string ChampVirgule() {
    const size_t fin = t_.find(',', i_);
    const size_t n = fin == std::string_view::npos ? t_.size() : fin;
    std::string champ(t_.substr(i_, n - i_));
    i_ = fin == std::string_view::npos ? t_.size() : fin + 1;
    return foundation::OteBlancs(champ);
  }
  std::string Reste() const { return std::string(t_.substr(i_)); }

 private:
  std::string_view t_;
  size_t i_ = 0;
};

// VTopo's mark of a reading not taken: a passage dimension, or the thread
// counter's start that continues the previous shot's end.
constexpr std::string_view Manquant = "*";

// The text between the first and the second ';' (to the end without a second).
std::string EntrePointsVirgules(const std::string& s) {
  const size_t a = s.find(';');
  if (a == std::string::npos) return {};
  const size_t b = s.find(';', a + 1);
  return s.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
}

// The blank-separated words of a line.
std::vector<std::string> Mots(std::string_view texte) {
  std::vector<std::string> mots;
  Lecteur lu(texte);
  for (std::string m = lu.Mot(); !m.empty(); m = lu.Mot()) mots.push_back(std::move(m));
  return mots;
}

std::string TexteNombre(double x) { return TImportSaufTPRB::NombreDesMessages(x); }

// The minutes of a degrees.minutes reading as written: 75 for 10.75.
double MinutesEcrites(double x) {
  const double a = std::fabs(x);
  return std::round((a - std::trunc(a)) * 100 * 1e6) / 1e6;
}

// A degrees.minutes reading as an angle in degrees and minutes: 11°15' for
// 10.75.
std::string TexteDegresMinutes(double x) {
  const double a = std::fabs(x);
  const double minutes = std::trunc(a) * 60 + MinutesEcrites(x);
  const double degres = std::floor(minutes / 60 + 1e-12);
  return std::string(x < 0 ? "-" : "") + TexteNombre(degres) + "°" + TexteNombre(minutes - degres * 60) + "'";
}

}  // namespace

bool LectureVTopoPossible(const TViseeImport& vi, const std::string& ligne, const std::string& fichier,
                          size_t numeroLigne, std::string& message) {
  const ChampLecture champ = LectureImpossible(vi);
  if (champ == ChampLecture::Aucun) return true;
  // The field's position among the words of the line: station, target, the
  // length or the two counter readings, azimuth, slope, then the dimensions
  // in the order of the file (left and right were swapped when read).
  const TLeverImport* lever = vi.LeverTmp;
  const size_t az = lever && lever->Topofil ? 4 : 3;
  const size_t inv = lever && lever->InvDim ? 1 : 0;
  size_t rang = 2;
  switch (champ) {
    case ChampLecture::TopofilFin: rang = 3; break;
    case ChampLecture::Azimut: rang = az; break;
    case ChampLecture::Pente:
    case ChampLecture::Denivelee:
    case ChampLecture::Profondeur: rang = az + 1; break;
    case ChampLecture::DimGauche: rang = az + 2 + inv; break;
    case ChampLecture::DimDroite: rang = az + 3 - inv; break;
    case ChampLecture::DimHaut: rang = az + 4; break;
    case ChampLecture::DimBas: rang = az + 5; break;
    default: break;
  }
  const std::vector<std::string> mots = Mots(ligne);
  message = MessageLectureImpossible(fichier, numeroLigne, champ, rang < mots.size() ? mots[rang] : std::string());
  return false;
}

int CodeUniteVTopo(std::string_view mot) {
  if (mot == "Deg" || mot == "Clino") return 1;
  if (mot == "Degd" || mot == "Vulc") return 2;
  if (mot == "Gra" || mot == "Deniv") return 3;
  if (mot == "%" || mot == "Prof") return 4;
  return 0;
}

std::string ProjectionVersVTopo(const std::string& systeme, int32_t zone) {
  if (systeme.empty()) return {};
  for (size_t i = 0; i < 6; ++i)
    if (systeme == kNomsVTopo[i].Systeme) return kNomsVTopo[i].VTopo;
  if (zone >= 30 && zone <= 32) {
    if (systeme == "UTM ED50") return "UTM" + foundation::EntierEnStr(zone) + "E";
    if (systeme == "UTM") return "UTM" + foundation::EntierEnStr(zone);
  }
  return {};
}

std::string ProjectionDepuisVTopo(const std::string& nom, int32_t& zone) {
  zone = -1;
  // The extended Lambert II as older files name it.
  if (nom == "LT2+") return kNomsVTopo[3].Systeme;
  for (const NomVTopo& n : kNomsVTopo)
    if (nom == n.VTopo) {
      zone = n.Zone;
      return n.Systeme;
    }
  return {};
}

bool DeclinaisonDepuisVTopo(std::string_view texte, double& degres) {
  std::string_view t = texte;
  while (!t.empty() && Blanc(t.front())) t.remove_prefix(1);
  while (!t.empty() && Blanc(t.back())) t.remove_suffix(1);
  const bool negatif = !t.empty() && t.front() == '-';
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
  const size_t point = t.find('.');
  const std::string_view entiers = t.substr(0, point);
  const std::string_view decimales = point == std::string_view::npos ? std::string_view() : t.substr(point + 1);
  auto chiffres = [](std::string_view c) {
    return std::all_of(c.begin(), c.end(), [](char x) { return x >= '0' && x <= '9'; });
  };
  if ((entiers.empty() && decimales.empty()) || !chiffres(entiers) || !chiffres(decimales)) return false;
  // Minutes and seconds: the digits after the point, completed with zeros.
  std::string mmss(decimales);
  if (mmss.size() < 4) mmss.append(4 - mmss.size(), '0');
  const int minutes = (mmss[0] - '0') * 10 + (mmss[1] - '0');
  std::string texteSecondes = mmss.substr(2, 2);
  if (mmss.size() > 4) texteSecondes += "." + mmss.substr(4);
  double secondes = 0, entier = 0;
  if (!foundation::LitReel(texteSecondes, secondes) || (!entiers.empty() && !foundation::LitReel(entiers, entier)))
    return false;
  if (minutes >= 60 || secondes >= 60) return false;
  const double angle = entier + minutes / 60.0 + secondes / 3600.0;
  degres = negatif ? -angle : angle;
  return true;
}

std::string DeclinaisonVersVTopo(double degres) {
  const int64_t secondes = foundation::Arrondi64(std::fabs(degres) * 3600);
  if (secondes == 0) return "0.0000";
  auto deuxChiffres = [](int64_t n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); };
  return std::string(degres < 0 ? "-" : "") + std::to_string(secondes / 3600) + "." +
         deuxChiffres(secondes / 60 % 60) + deuxChiffres(secondes % 60);
}

std::vector<std::string> LignesTexteVTopo(std::string octets) {
  std::replace(octets.begin(), octets.end(), '\0', ' ');
  const std::string texte = foundation::DepuisWindows1252(octets);
  if (texte.find('\n') == std::string::npos) return foundation::DecoupeLignes(texte);
  std::vector<std::string> lignes;
  size_t debut = 0;
  while (debut < texte.size()) {
    const size_t lf = texte.find('\n', debut);
    const size_t fin = lf == std::string::npos ? texte.size() : lf;
    std::string ligne = texte.substr(debut, fin - debut);
    // The CRs that end the line go with it; one inside it is a blank.
    while (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    std::replace(ligne.begin(), ligne.end(), '\r', ' ');
    lignes.push_back(std::move(ligne));
    debut = fin + 1;
  }
  if (lignes.empty()) lignes.emplace_back();
  return lignes;
}

bool tImportVTopo::LitTexte(std::string octets) {
  LignesFichier = LignesTexteVTopo(std::move(octets));
  return TraiteLignes();
}

bool tImportVTopo::TraiteLignes() {
  if (!LitEnTete() || !CreeViseesImport()) return false;
  PlaceEntreeEnTete();
  Avertissements.insert(Avertissements.end(), AvertissementsVisees.begin(), AvertissementsVisees.end());
  AvertitLignes(Avertissements);
  return TransfereTopo();
}

namespace {

// Coordinates other than 0, 0, 0: the point was given a position.
bool ADesCoordonnees(const TPointSpeleo& p) { return p.X != 0 || p.Y != 0 || p.Z != 0; }

}  // namespace

void tImportVTopo::PlaceEntreeEnTete() {
  if (pointsEnTete_.empty()) return;
  const std::string fichier = NomFichierImport;
  auto ligne = [](size_t n) { return foundation::EntierEnStr(static_cast<int64_t>(n)); };
  // The stations of the shots, and the start of the first one.
  std::unordered_set<std::string> stations;
  std::string premiere;
  for (const auto& vi : ViseesImportes) {
    if (vi->ViHabi) continue;
    if (premiere.empty()) premiere = vi->DesignStat;
    stations.insert(vi->DesignStat);
    stations.insert(vi->DesignVis);
  }
  std::unordered_set<const TPointSpeleo*> retires;
  // An entrance named after no station leaves the cave unplaced; the
  // coordinates given with it stay on its surface point.
  for (const PointEnTete& e : pointsEnTete_) {
    const std::string& nom = e.Point->DesignPTopo;
    if (!e.LigneEntree || nom.empty() || stations.count(nom)) continue;
    std::string message = foundation::RemplaceMarques(Msg(IdMsg::ImportVTopoEntreeSansVisee),
                                                      {fichier, ligne(e.LigneEntree), nom});
    if (ADesCoordonnees(*e.Point))
      message += " " + foundation::RemplaceMarques(Msg(IdMsg::ImportVTopoCoordonneesAuPoint), {nom});
    else
      retires.insert(e.Point);
    Avertissements.push_back(std::move(message));
  }
  // Coordinates no "Entree" line gave to a station: to the entrance the last
  // "Entree" line names, else to the first station; the point already named
  // after that station gives way when it stands at 0, 0, 0 (an "Entree"
  // before any "Trou" made it), and keeps its own coordinates otherwise.
  const bool entreeValide = !NomEntree.empty() && stations.count(NomEntree);
  const std::string cible = entreeValide ? NomEntree : premiere;
  TPointSpeleo* deja = nullptr;
  if (!cible.empty())
    for (const PointEnTete& e : pointsEnTete_)
      if (!retires.count(e.Point) && e.Point->DesignPTopo == cible) deja = e.Point;
  for (PointEnTete& e : pointsEnTete_) {
    if (!e.Point->DesignPTopo.empty()) continue;
    if (!ADesCoordonnees(*e.Point) || cible.empty()) {
      retires.insert(e.Point);
      continue;
    }
    if (deja && ADesCoordonnees(*deja)) {
      Avertissements.push_back(foundation::RemplaceMarques(Msg(IdMsg::ImportVTopoTrouLaisse),
                                                           {fichier, ligne(e.LigneTrou), cible}));
      retires.insert(e.Point);
      continue;
    }
    if (deja) retires.insert(deja);
    e.Point->DesignPTopo = cible;
    deja = e.Point;
    Avertissements.push_back(
        entreeValide ? foundation::RemplaceMarques(Msg(IdMsg::ImportVTopoTrouAEntree),
                                                   {fichier, ligne(e.LigneTrou), cible, ligne(LigneEntree)})
                     : foundation::RemplaceMarques(Msg(IdMsg::ImportVTopoTrouAPremiere),
                                                   {fichier, ligne(e.LigneTrou), cible}));
  }
  if (!retires.empty()) {
    PointsSurfImport.SupprimeSi([&](const TPointSpeleo* p) { return retires.count(p) != 0; });
    std::erase_if(pointsEnTete_, [&](const PointEnTete& e) { return retires.count(e.Point) != 0; });
  }
}

bool tImportVTopo::LitEnTete() {
  NomEntree.clear();
  LigneEntree = 0;
  Avertissements.clear();
  pointsEnTete_.clear();
  size_t i = 0;
  for (; i < LignesFichier.size(); ++i) {
    const std::string& ligne = LignesFichier[i];
    if (CommencePar(ligne, "Param")) break;
    if (CommencePar(ligne, "Trou")) {
      const size_t blanc = ligne.find(' ');
      std::string reste = blanc == std::string::npos ? std::string() : ligne.substr(blanc + 1);
      auto champ = [&reste]() {
        const size_t v = reste.find(',');
        std::string c = reste.substr(0, v);
        reste = v == std::string::npos ? std::string() : reste.substr(v + 1);
        return c;
      };
      ACavite->NomCavite = champ();
      // The entrance in kilometres and metres: a text that is no number, or
      // an entrance no grid holds, stops the import, named with its field.
      const std::string textes[] = {champ(), champ(), champ()};
      const ChampLecture champs[] = {ChampLecture::CoordX, ChampLecture::CoordY, ChampLecture::Altitude};
      double valeurs[3];
      for (size_t k = 0; k < 3; ++k)
        if (LitLecture(textes[k], valeurs[k]) == TexteLecture::Illisible)
          return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, i + 1, champs[k],
                                                               foundation::OteBlancs(textes[k])));
      const double x = valeurs[0] * 1000, y = valeurs[1] * 1000, z = valeurs[2];
      if (const ChampLecture refus = PointImpossible(x, y, z); refus != ChampLecture::Aucun) {
        const std::string& texte = refus == ChampLecture::CoordX   ? textes[0]
                                   : refus == ChampLecture::CoordY ? textes[1]
                                                                   : textes[2];
        return RefuseLecture(*this,
                             MessageLectureImpossible(NomFichierImport, i + 1, refus, foundation::OteBlancs(texte)));
      }
      pointsEnTete_.push_back({AjoutePointSurf(std::string(), std::string(), x, y, z), i + 1, 0});
      // The coordinate system: a name the reader does not know is said; a
      // "Trou" at the grid's origin places nothing on it, and takes neither
      // the system nor its zone.
      int32_t zone = -1;
      const std::string systeme = ProjectionDepuisVTopo(reste, zone);
      if (systeme.empty() && !reste.empty())
        Avertissements.push_back(foundation::RemplaceMarques(
            Msg(IdMsg::ImportVTopoProjectionInconnue),
            {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(i + 1)), reste}));
      if (x != 0 || y != 0) {
        ContexteFormats().Import.ProjectionImport = systeme;
        ContexteFormats().Import.FuseauImport = zone;
      }
    } else if (CommencePar(ligne, "Entree")) {
      if (PointsSurfImport.Vide()) pointsEnTete_.push_back({AjoutePointSurf(std::string(), std::string(), 0, 0, 0), 0, 0});
      const size_t blanc = ligne.find(' ');
      const std::string nom =
          foundation::OteBlancs(blanc == std::string::npos ? std::string() : ligne.substr(blanc + 1));
      PointsSurfImport.Last()->DesignPTopo = nom;
      for (PointEnTete& e : pointsEnTete_)
        if (e.Point == PointsSurfImport.Last()) e.LigneEntree = i + 1;
      if (!nom.empty()) {
        NomEntree = nom;
        LigneEntree = i + 1;
      }
    }
  }
  if (i >= LignesFichier.size()) return FichierIllisible(Msg(IdMsg::ImportRaisonVTopoSansParam));
  LignesEnTete = i;
  LignesFichier.erase(LignesFichier.begin(), LignesFichier.begin() + static_cast<std::ptrdiff_t>(i));
  return true;
}

bool tImportVTopo::LitParamVTopo(const std::string& texte, size_t numeroLigne) {
  TLeverImport* l = AjouteLeverImport();
  Lecteur lu(texte);
  // A calibration or a declination that is no number, or no possible one,
  // stops the import.
  auto nombre = [&](ChampLecture champ, double& valeur) {
    const std::string mot = lu.Mot();
    if (LitLecture(mot, valeur) != TexteLecture::Illisible && LeverImpossible(*l) != champ) return true;
    return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, champ, mot));
  };
  // Length instrument.
  l->Topofil = lu.Mot() == "Topof";
  if (l->Topofil && !nombre(ChampLecture::Etalonnage, l->CoefTopf)) return false;
  l->InstrL = Msg(l->Topofil ? IdMsg::ImportInstrumentTopofil : IdMsg::ImportInstrumentDeca);
  // Units and slope instrument.
  l->UnitAZ = static_cast<uint8_t>(CodeUniteVTopo(lu.Mot()));
  const int s = CodeUniteVTopo(lu.Mot());
  if (s == 3 || s == 4) {
    l->TypeMesurePente = s == 3 ? survey::SaisieDenivLongueur : survey::SaisieProfondeurLongueur;
  } else {
    l->UnitP = static_cast<uint8_t>(CodeUniteVTopo(lu.Mot()));
    l->InstrP = s == 0   ? Msg(IdMsg::ImportInstrumentTopofil)
                : s == 1 ? Msg(IdMsg::ImportInstrumentClino)
                         : Msg(IdMsg::InstrumentTopofilVulcain);
    if (s == 2) l->OrigPentes = 1;
  }
  // Declination, in degrees, minutes and seconds; a text that is none (a
  // converter's decimal degrees) is read in decimal degrees, the line named.
  {
    const std::string mot = lu.Mot();
    const bool nombreLu = LitLecture(mot, l->Decli) != TexteLecture::Illisible;
    if (nombreLu && !DeclinaisonDepuisVTopo(mot, l->Decli))
      avertissementsLignes_.emplace_back(
          numeroLigne, foundation::RemplaceMarques(Msg(IdMsg::ImportVTopoDeclinaisonDecimale),
                                                   {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(numeroLigne)),
                                                    mot, TexteNombre(l->Decli)}));
    if (!nombreLu || LeverImpossible(*l) == ChampLecture::Declinaison)
      return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, ChampLecture::Declinaison, mot));
  }
  // Directions.
  l->InvAz = lu.ChampVirgule() == "Inv";
  l->InvP = lu.ChampVirgule() == "Inv";
  l->InvDim = lu.Mot() == "Inv";
  l->DimDepart = lu.Mot() == "Dep";
  lu.Mot();
  // Date.
  const std::string date = lu.Mot();
  l->DateLev = foundation::DateNonRenseignee;
  if (date != "--/--/----") {
    foundation::TDateTime d;
    if (foundation::TexteEnDate(date, d)) l->DateLev = d;
  }
  // Comment.
  const std::string reste = lu.Reste();
  if (reste.find(';') != std::string::npos) l->Comment = EntrePointsVirgules(reste);
  return true;
}

bool tImportVTopo::CreeViseesImport() {
  AvertissementsVisees.clear();
  avertissementsLignes_.clear();
  // A start "*" follows the last main shot (a splay's target is no station).
  const TViseeImport* derniereMain = nullptr;
  // The line of each staged shot.
  std::vector<size_t> lignes(ViseesImportes.size(), 0);
  for (size_t n = 0; n < LignesFichier.size(); ++n) {
    const std::string& ligne = LignesFichier[n];
    if (CommencePar(ligne, "Param")) {
      if (!LitParamVTopo(ligne.size() > 6 ? ligne.substr(6) : std::string(), LignesEnTete + n + 1)) return false;
      continue;
    }
    if (foundation::OteBlancs(ligne).empty()) continue;
    if (CommencePar(ligne, "[Configuration")) break;
    TLeverImport* lever = DerLeverImporte();
    const TViseeImport* precedente = ViseesImportes.empty() ? nullptr : ViseesImportes.back().get();
    TViseeImport* vi = AjouteViseeImport();
    lignes.push_back(LignesEnTete + n + 1);
    Lecteur lu(ligne);
    // Each reading is a number; a passage dimension may be missing ("*", or
    // the line ends before it).  A text that is neither stops the import.
    std::string refus;
    std::string mot;
    auto nombre = [&](ChampLecture champ, double& valeur, std::initializer_list<std::string_view> manquants = {}) {
      mot = lu.Mot();
      const TexteLecture t = LitLecture(mot, valeur, manquants);
      if (t == TexteLecture::Illisible && refus.empty())
        refus = MessageLectureImpossible(NomFichierImport, LignesEnTete + n + 1, champ, mot);
      return t;
    };
    // Station and target.
    vi->DesignStat = lu.Mot();
    if (vi->DesignStat == "*") vi->DesignStat = derniereMain ? derniereMain->DesignVis : std::string();
    vi->DesignVis = lu.Mot();
    vi->ViHabi = vi->DesignVis == "*";
    if (!vi->ViHabi) derniereMain = vi;
    // The slope kind of the trip, and the length: read on the thread counter
    // (a missing start continues the previous shot's end) or measured.
    vi->TypePente = lever->TypeMesurePente;
    if (lever->Topofil) {
      if (nombre(ChampLecture::TopofilDebut, vi->TopoDeb, {Manquant}) == TexteLecture::Manquant)
        vi->TopoDeb = precedente ? precedente->TopoFin : 0;
      nombre(ChampLecture::TopofilFin, vi->TopoFin);
    } else {
      nombre(ChampLecture::Longueur, vi->L);
    }
    const std::string numero = foundation::EntierEnStr(static_cast<int64_t>(LignesEnTete + n + 1));
    // A degrees.minutes reading of 60 minutes or more is read on: 10.75 is
    // 10 degrees and 75 minutes, 11°15'.  The line is named.
    auto degresMinutes = [&](ChampLecture champ, double& valeur) {
      if (MinutesEcrites(valeur) >= 60)
        avertissementsLignes_.emplace_back(LignesEnTete + n + 1, foundation::RemplaceMarques(
            Msg(IdMsg::ImportVTopoMinutes),
            {NomFichierImport, numero, NomChampLecture(champ), mot, TexteNombre(MinutesEcrites(valeur)),
             TexteDegresMinutes(valeur)}));
      // Rounded to a nanodegree: 359.60 is 360, not a hair past the turn.
      valeur = std::round(foundation::DegMinVersDegres(valeur) * 1e9) / 1e9;
    };
    // Azimuth, slope or depth.
    nombre(ChampLecture::Azimut, vi->Az);
    if (lever->UnitAZ == 1) degresMinutes(ChampLecture::Azimut, vi->Az);
    // An azimuth in degrees beyond a turn, up to AzimutMaxVTopo, is read
    // modulo the turn (385 is 25), the line named; a larger one stays one no
    // instrument gives.
    if (lever->UnitAZ <= 2 && vi->Az > 360 && vi->Az <= AzimutMaxVTopo) {
      vi->Az -= 360;
      avertissementsLignes_.emplace_back(LignesEnTete + n + 1,
                                         foundation::RemplaceMarques(Msg(IdMsg::ImportVTopoAzimutTour),
                                                                     {NomFichierImport, numero, mot, TexteNombre(vi->Az)}));
    }
    if (vi->TypePente == survey::SaisieProfondeurLongueur) {
      nombre(ChampLecture::Profondeur, vi->Prof);
    } else {
      nombre(vi->TypePente == survey::SaisieDenivLongueur ? ChampLecture::Denivelee : ChampLecture::Pente, vi->P);
      if (lever->UnitP == 1) degresMinutes(ChampLecture::Pente, vi->P);
    }
    // Passage dimensions.
    const bool inv = lever->InvDim;
    nombre(inv ? ChampLecture::DimDroite : ChampLecture::DimGauche, vi->DimG, {Manquant, ""});
    nombre(inv ? ChampLecture::DimGauche : ChampLecture::DimDroite, vi->DimD, {Manquant, ""});
    if (inv) std::swap(vi->DimG, vi->DimD);
    nombre(ChampLecture::DimHaut, vi->DimH, {Manquant, ""});
    nombre(ChampLecture::DimBas, vi->DimB, {Manquant, ""});
    if (!refus.empty()) return RefuseLecture(*this, refus);
    // Flags and comment.  The exclusion flag is an "E" among the flags,
    // which stand before the comment.
    const std::string reste = lu.Reste();
    const size_t pv = reste.find(';');
    if (pv != std::string::npos) {
      vi->VIExclue = reste.substr(0, pv).find('E') != std::string::npos;
      vi->oldComment = EntrePointsVirgules(reste);
    } else {
      vi->VIExclue = reste.find('E') != std::string::npos;
    }
    // The shot's trip.
    vi->LeverTmp = lever;
    // Readings no instrument can give stop the import, which changes nothing.
    std::string message;
    if (!LectureVTopoPossible(*vi, ligne, NomFichierImport, LignesEnTete + n + 1, message))
      return RefuseLecture(*this, message);
  }
  // A depth change beyond the shot's length: a vertical shot that keeps the
  // change, so that its end keeps the depth read there; the line is named.
  for (const ProfondeurAuDela& p : ProfondeursAuDelaDesLongueurs())
    avertissementsLignes_.emplace_back(lignes[p.Rang], MessageProfondeurAuDela(p, lignes[p.Rang]));
  std::stable_sort(avertissementsLignes_.begin(), avertissementsLignes_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [ligne, texte] : avertissementsLignes_) AvertissementsVisees.push_back(std::move(texte));
  avertissementsLignes_.clear();
  return true;
}

}  // namespace formats
