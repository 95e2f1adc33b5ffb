/*
 * Imports an old binary survey format of four files (galleries, comments, trips, stations) and an
 * old text list of coordinates. LitFichiersAnciens checks the record sizes and decodes the raw
 * bytes into TFichiersAnciens. ImporteAncienFormat reads the four files, builds one trip for each
 * station flagged as starting one, with operators shared by number, then hands them to the network
 * and the active cave. LitCoordonnees turns semicolon lines into points grouped under gallery
 * headers, which ImporteCaviteCoordonnees turns into stations.
 */
#include "formats/import/ancien/import_ancien.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "foundation/utilitaires.h"
#include "formats/import/points/import_points_surface.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/lecture_bornee.h"
#include "survey/lever.h"
#include "survey/liste_points.h"
#include "survey/operateur.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/fichier_reseau.h"
#include "survey/contexte_survey.h"

namespace formats {

using foundation::IdMsg;
using foundation::Msg;

namespace {

// Little-endian 16-bit word from bytes i and i + 1, e.g. bytes 0x34, 0x12 give 0x1234; the caller
// keeps i + 1 inside o.
uint16_t Mot(std::string_view o, size_t i) {
  return static_cast<uint16_t>(static_cast<unsigned char>(o[i]) | static_cast<unsigned char>(o[i + 1]) << 8);
}

// Names of 61-byte records: a length byte and up to 60 bytes.
bool LitNoms(std::string_view o, std::vector<std::string>& noms) {
  // Input must be whole records; empty input yields no names and succeeds.
  if (o.size() % TailleNomAncien != 0) return false;
  for (size_t i = 0; i < o.size(); i += TailleNomAncien) {
    const size_t n = static_cast<unsigned char>(o[i]);
    // A length byte that would run past its record rejects the whole file.
    if (n > TailleNomAncien - 1) return false;
    noms.push_back(foundation::DepuisWindows1252(o.substr(i + 1, n)));
  }
  return true;
}

bool CommencePar(const std::string& s, const std::string& debut) {
  // Case-insensitive prefix test.
  return foundation::EnMinuscules(s).starts_with(foundation::EnMinuscules(debut));
}

}  // namespace

bool LitFichiersAnciens(std::string_view gal, std::string_view com, std::string_view lev, std::string_view pts,
                        TFichiersAnciens& f) {
  // f is reset first because LitNoms appends to its lists.
  f = TFichiersAnciens();
  if (!LitNoms(gal, f.Galeries)) return false;
  // The comment file is optional; when present, its header is skipped before the name records.
  if (!com.empty()) {
    if (com.size() < TailleEnTeteCom || !LitNoms(com.substr(TailleEnTeteCom), f.Commentaires)) return false;
  }
  if (lev.size() % TailleLeverAncien != 0 || pts.size() % TailleStationAncien != 0) return false;
  f.Levers.reserve(lev.size() / TailleLeverAncien);
  for (size_t i = 0; i < lev.size(); i += TailleLeverAncien) {
    TLevImport l;
    // Trip record: day, month, two-digit year, 3 instrument bytes, 4 operator numbers, 6 R6 bytes,
    // then the condition byte at offset 16.
    const auto* o = reinterpret_cast<const unsigned char*>(lev.data() + i);
    l.j = o[0];
    l.m = o[1];
    l.a = o[2];
    for (int k = 0; k < 3; ++k) l.inst[k] = o[3 + k];
    for (int k = 0; k < 4; ++k) l.oper[k] = o[6 + k];
    for (int k = 0; k < 6; ++k) l.R6[k] = o[10 + k];
    l.cond = o[16];
    f.Levers.push_back(l);
  }
  f.Stations.reserve(pts.size() / TailleStationAncien);
  for (size_t i = 0; i < pts.size(); i += TailleStationAncien) {
    TStationAncien s;
    // Station record: avt word at 0, code byte at 2, num word at 3, az at 5, then signed slope and
    // length words at 7 and 9.
    s.avt = Mot(pts, i);
    s.code = static_cast<uint8_t>(pts[i + 2]);
    s.num = Mot(pts, i + 3);
    s.az = Mot(pts, i + 5);
    s.pente = static_cast<int16_t>(Mot(pts, i + 7));
    s.longueur = static_cast<int16_t>(Mot(pts, i + 9));
    f.Stations.push_back(s);
  }
  // Every trip a station starts must be in the trip file.
  size_t leves = 0;
  // Trips are matched to flagged stations in order, so more flagged stations than trip records is
  // rejected; this keeps Levers[prochain++] in range later.
  for (const TStationAncien& s : f.Stations) leves += s.A(CodeNatureAncien::leve) ? 1 : 0;
  return leves <= f.Levers.size();
}

foundation::TDateTime DateLeverAncien(const TLevImport& l) {
  foundation::TDateTime d = 0;
  // Years 60 to 99 map to 1900 + year and day 0 becomes day 1; a bad month or year, or a failing
  // EncodeDate, falls back to the constant date on the next line.
  if (l.m == 0 || l.m > 12 || l.a < 60 || l.a > 99 || !foundation::EncodeDate(1900 + l.a, l.m, l.j == 0 ? 1 : l.j, d))
    foundation::EncodeDate(1930, 1, 1, d);
  return d;
}

bool ImporteAncienFormat(const std::string& base, survey::TReseau& reseau) {
  auto impossible = [](const std::string& chemin) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, Msg(IdMsg::ImportImpossibleOuvrir) + chemin);
    return false;
  };
  std::string octets[4];
  const char* extensions[4] = {".gal", ".Com", ".Lev", ".Pts"};
  // The first file that cannot be read is reported with its reason, and the import stops before
  // anything is changed.
  for (int k = 0; k < 4; ++k)
    if (const std::string raison =
            survey::LitFichierBorne(base + extensions[k], octets[k], survey::TailleMaxFichierImport, 0);
        !raison.empty()) {
      platform::Dialogs::Current().ShowMessage(
          platform::MessageKind::Error,
          survey::AvecRaison(Msg(IdMsg::ImportImpossibleOuvrir) + base + extensions[k], raison));
      return false;
    }
  TFichiersAnciens f;
  if (!LitFichiersAnciens(octets[0], octets[1], octets[2], octets[3], f)) return impossible(base);
  survey::TCavite* cavite = reseau.LaCaviteActive;
  if (!cavite) return impossible(base);
  // Everything is built first, then handed over.
  std::vector<std::unique_ptr<survey::TLever>> levers;
  std::vector<std::unique_ptr<survey::TOperateur>> operateurs;
  std::unordered_map<int, survey::TOperateur*> parNumero;
  size_t prochain = 0;
  for (const TStationAncien& s : f.Stations) {
    if (!s.A(CodeNatureAncien::leve)) continue;
    // The n-th flagged station takes the n-th trip record.
    const TLevImport& l = f.Levers[prochain++];
    auto lever = std::make_unique<survey::TLever>();
    lever->LaDate = DateLeverAncien(l);
    lever->EtalonAZ = 1.0;
    lever->EtalonL = 1.0;
    // Condition bits: 0 double azimuth, 1 double slope, 2 VsMire, 3 and 4 set the azimuth and
    // slope units to 1; e.g. cond 5 sets DoubleAZ and VsMire.
    lever->DoubleAZ = l.cond & 1;
    lever->DoubleP = (l.cond >> 1) & 1;
    lever->VsMire = (l.cond >> 2) & 1;
    if ((l.cond >> 3) & 1) lever->UniteAZ = 1;
    if ((l.cond >> 4) & 1) lever->UniteP = 1;
    // Operator 0 is an empty place.
    for (uint8_t n : l.oper) {
      if (n == 0) continue;
      // The first occurrence of a number creates the operator; parNumero holds non-owning pointers
      // into operateurs, so later trips share it.
      auto it = parNumero.find(n);
      if (it == parNumero.end()) {
        operateurs.push_back(std::make_unique<survey::TOperateur>());
        it = parNumero.emplace(n, operateurs.back().get()).first;
      }
      // A number repeated within one trip is listed once.
      if (std::find(lever->Operateurs.begin(), lever->Operateurs.end(), it->second) == lever->Operateurs.end())
        lever->Operateurs.push_back(it->second);
    }
    levers.push_back(std::move(lever));
  }
  // A surface point is added only if the network gives a surface point list after
  // CreeCaviteSurface.
  reseau.CreeCaviteSurface();
  if (survey::TListedePoints* surface = reseau.LesPointsSurface()) {
    auto p = std::make_unique<survey::TPointSpeleo>();
    p->TypePoint = survey::PointSurface;
    surface->Add(std::move(p));
  }
  for (auto& o : operateurs) reseau.ListeOperateurs.Add(std::move(o));
  for (auto& l : levers) cavite->Levers.Add(std::move(l));
  survey::ContexteSurvey().Document.DocumentModifie = true;
  return true;
}

std::vector<TPointImport> LitCoordonnees(const std::vector<std::string>& lignes) {
  std::vector<TPointImport> points;
  // Points before any gallery header go to the default main gallery.
  std::string nomGal = Msg(IdMsg::ImportAncienGaleriePrincipale);
  bool debut = true;
  for (const std::string& brute : lignes) {
    const std::string ligne = foundation::OteBlancs(brute);
    if (ligne.empty()) continue;
    // A header's second field names the gallery, and the next parsed point starts it.
    if (CommencePar(ligne, "galerie")) {
      std::string reste = ligne;
      foundation::ExtraitChamp(reste, ';');
      nomGal = foundation::OteBlancs(foundation::ExtraitChamp(reste, ';'));
      debut = true;
      continue;
    }
    if (CommencePar(ligne, "bas flèche") || CommencePar(ligne, "haut flèche")) continue;
    std::string reste = ligne;
    TPointImport p;
    // Fields are previous point, point number, X and Y; a line whose X or Y does not parse is
    // skipped and does not use up the gallery start.
    p.Precedent = foundation::OteBlancs(foundation::ExtraitChamp(reste, ';'));
    p.NumPoint = foundation::OteBlancs(foundation::ExtraitChamp(reste, ';'));
    if (!foundation::LitReel(foundation::NettoieNombre(foundation::ExtraitChamp(reste, ';')), p.X)) continue;
    if (!foundation::LitReel(foundation::NettoieNombre(foundation::ExtraitChamp(reste, ';')), p.Y)) continue;
    p.DebutGal = debut;
    if (debut) p.NomGal = nomGal;
    debut = false;
    points.push_back(std::move(p));
  }
  return points;
}

bool ImporteCaviteCoordonnees(const std::string& chemin, survey::TCavite& cavite) {
  std::string octets;
  if (const std::string raison = survey::LitFichierBorne(chemin, octets); !raison.empty()) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error,
                                             survey::AvecRaison(Msg(IdMsg::ImportImpossibleOuvrir) + chemin, raison));
    return false;
  }
  for (const TPointImport& p : LitCoordonnees(LignesFichierPoints(octets))) {
    auto station = std::make_unique<survey::TPointSpeleo>();
    station->DesignPTopo = p.NumPoint;
    // Only a gallery's first point passes the gallery name; the others pass an empty name.
    cavite.ImportePointAncien(std::move(station), p.DebutGal ? p.NomGal : std::string());
  }
  return true;
}

}  // namespace formats
