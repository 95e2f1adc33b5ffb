/*
 * Reads, bounds and writes the program-wide settings in ContexteApp().Config through a
 * TFichierIni, and also sends the network folder and the coordinate decimals to the survey
 * contexts. Loading starts from the built-in values and lays the user's file over the site's
 * defaults, whose recent lists are erased first. Each key is read with a fallback, and then the
 * optional services run and OrdreSaisie is rebuilt. Writing loads the existing file first, so keys
 * not written here survive, and then writes every key and renumbers the recent lists. Each recent
 * entry is a pair of keys in two sections that share one numeric suffix.
 */
#include "app/commun/config_generale.h"

#include <filesystem>
#include <system_error>

#include "app/commun/fichier_ini.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "platform/files.h"
#include "survey/contexte_document.h"
#include "survey/dossiers.h"
#include "survey/ports_survey.h"
#include "app/commun/contexte_app.h"
#include "survey/contexte_survey.h"

namespace app {
namespace {

// Sections and keys of the settings file.
constexpr const char* kRepertoire = "Répertoire réseau";
constexpr const char* kOrdre = "Ordre de Saisie";
constexpr const char* kSaisie = "Saisie";
constexpr const char* kDecli = "Décli";
constexpr const char* kDecimales = "Décimales coordonnées";
constexpr const char* kMotifs = "Motifs Fontes Symboles";
constexpr const char* kMotifsTh2 = "Motifs Th2";
constexpr const char* kSouris = "Souris";
constexpr const char* kFichiers = "Liste derniers fichiers";
constexpr const char* kCavites = "Liste dernieres cavités";
constexpr const char* kCleFichier = "dernier fichier ";
constexpr const char* kCleCavite = "derniere cavité ";
constexpr const char* kAxe = "Axe Cheminement";
constexpr const char* kAnnexes = "Visées annexes";
constexpr const char* kEnveloppe = "Enveloppe galeries";
constexpr const char* kSurface = "Points surface";
constexpr const char* kFiligranes = "Filigranes";
constexpr const char* kZone = "Zone projections";
constexpr const char* kCouleur = "Couleur";
constexpr const char* kStyle = "Style";
constexpr const char* kEpaisseur = "Epaisseur";
constexpr const char* kFichierDefaut = "Fichier par défaut";

// The number N of a key "<prefix>N", -1 when the key is not one.
int32_t NumeroCle(const std::string& cle, std::string_view prefixe) {
  // Example: the key "dernier fichier 3" with the prefix "dernier fichier " has a 17-character key
  // against a 16-character prefix, and the tail "3" gives 3. A key equal to the bare prefix fails
  // the size test, and the prefix itself is compared with MemeNomIni.
  if (cle.size() <= prefixe.size() || !MemeNomIni(std::string_view(cle).substr(0, prefixe.size()), prefixe)) return -1;
  int32_t n = -1;
  // Tails that are not numbers and negative numbers both give -1, so callers skip those keys.
  if (!foundation::LitEntier(std::string_view(cle).substr(prefixe.size()), n) || n < 0) return -1;
  return n;
}

// Each field falls back to its current value, so a missing key keeps the built-in style. The
// colour is kept as a signed integer in the file and cast back. With avecStyle false, the pen
// style is neither read nor written.
void LitStyle(const TFichierIni& ini, const char* section, StyleTopo& style, bool avecStyle) {
  style.CouleurPlume = static_cast<uint32_t>(ini.LitEntier(section, kCouleur, static_cast<int32_t>(style.CouleurPlume)));
  if (avecStyle) style.StylePlume = ini.LitEntier(section, kStyle, style.StylePlume);
  style.EpaisseurPlume = ini.LitEntier(section, kEpaisseur, style.EpaisseurPlume);
}

void EcritStyle(TFichierIni& ini, const char* section, const StyleTopo& style, bool avecStyle) {
  ini.EcritEntier(section, kCouleur, static_cast<int32_t>(style.CouleurPlume));
  if (avecStyle) ini.EcritEntier(section, kStyle, style.StylePlume);
  ini.EcritEntier(section, kEpaisseur, style.EpaisseurPlume);
}

// An out-of-range value is replaced by defaut, not clamped: Borne(5, 0, 3, 1) gives 1, not 3.
int32_t Borne(int32_t v, int32_t min, int32_t max, int32_t defaut) { return (v < min || v > max) ? defaut : v; }

}  // namespace

// The values follow StyleTopo's field order (pen colour, pen style, width, brush, font, pattern).
// The axis and the splay shots differ only in pen style, 0 against 2.
StyleTopo TraitAxeDefaut() { return StyleTopo{0x0000FF, 0, 1, 0xFFFFFF, 0x800000, -1}; }
StyleTopo TraitViseesAnnexesDefaut() { return StyleTopo{0x0000FF, 2, 1, 0xFFFFFF, 0x800000, -1}; }
StyleTopo TraitEnveloppeDefaut() { return StyleTopo{0x800000, 0, 1, 0x000000, 0x000000, -1}; }
StylePointsSurface PointsSurfaceDefaut() {
  // The last three values are CouleurPourTous, TracerCercle and TailleDesign.
  return StylePointsSurface{StyleTopo{0x008080, 0, 1, 0xFFFFFF, 0x008080, -1}, true, true, 1};
}

ConfigGenerale::ConfigGenerale()
    : TraitAxe(TraitAxeDefaut()),
      TraitViseesAnnexes(TraitViseesAnnexesDefaut()),
      TraitEnveloppe(TraitEnveloppeDefaut()),
      PointsSurface(PointsSurfaceDefaut()) {}

const std::array<std::string, NombreRegions>& NomsRegions() {
  using foundation::IdMsg;
  using foundation::Msg;
  // The static array is built on the first call only, and later calls return those same strings.
  static const std::array<std::string, NombreRegions> noms{
      Msg(IdMsg::AppRegionFrance),          Msg(IdMsg::AppRegionAfrique),  Msg(IdMsg::AppRegionAmeriqueCentrale),
      Msg(IdMsg::AppRegionAmeriqueDuNord),  Msg(IdMsg::AppRegionAsie),     Msg(IdMsg::AppRegionDomTom),
      Msg(IdMsg::AppRegionEurope),          Msg(IdMsg::AppRegionOceanie),  Msg(IdMsg::AppRegionOceanIndien),
      Msg(IdMsg::AppRegionAutres)};
  return noms;
}

// A linear search with exact string comparison, so any other spelling of a name gives -1.
int IndexRegion(const std::string& nom) {
  const auto& noms = NomsRegions();
  for (int i = 0; i < NombreRegions; ++i)
    if (noms[static_cast<size_t>(i)] == nom) return i;
  return -1;
}

// Example: "/opt/x/gravelune" with dossierConfig "/home/u/.config" gives the name "gravelune.ini"
// and the user path "/home/u/.config/gravelune.ini", because the missing slash is added here. An
// empty dossierConfig leaves the bare name.
CheminsConfig CheminsFichierConfig(const std::string& cheminExecutable, const std::string& dossierConfig) {
  const std::string nom = platform::ChangeExtension(platform::FileNameOf(cheminExecutable), ".ini");
  std::string dossier = dossierConfig;
  if (!dossier.empty() && dossier.back() != '/') dossier += '/';
  return {platform::FolderOf(cheminExecutable) + nom, dossier + nom};
}

CheminsConfig CheminsFichierConfig() {
  std::error_code ec;
  // On Linux, /proc/self/exe resolves to the running executable. When that fails or gives nothing,
  // the path is built from ExecutableFolder() and a fixed name.
  std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec || exe.empty()) exe = platform::ExecutableFolder() + "gravelune";
  return CheminsFichierConfig(exe, platform::ConfigFolder());
}

// OrdreSaisie is the inverse of the three positions. Example: positions {2, 0, 1} give slot 2 to
// azimuth, slot 0 to slope and slot 1 to length, which is {1, 2, 0}. The reset keeps slots of
// out-of-range positions at identity, and with duplicate positions the later measurement wins.
void MajOrdreSaisie() {
  ConfigGenerale& c = ContexteApp().Config;
  const int32_t pos[3] = {c.PosAzimut, c.PosPente, c.PosLongueur};
  c.OrdreSaisie = {0, 1, 2};
  for (int32_t mesure = 0; mesure < 3; ++mesure)
    if (pos[mesure] >= 0 && pos[mesure] < 3) c.OrdreSaisie[static_cast<size_t>(pos[mesure])] = mesure;
}

// Example: {0, 1, 2} with length (2) moved to position 0 gives {0, 1, 0}. Azimuth clashes and
// takes the free position 2, which gives {2, 1, 0}. Out-of-range arguments return positions
// unchanged, and only the first clashing measurement is moved.
std::array<int32_t, 3> ResoutOrdreSaisie(std::array<int32_t, 3> positions, int mesure, int32_t position) {
  if (mesure < 0 || mesure > 2 || position < 0 || position > 2) return positions;
  positions[static_cast<size_t>(mesure)] = position;
  for (int autre = 0; autre < 3; ++autre) {
    if (autre == mesure || positions[static_cast<size_t>(autre)] != position) continue;
    // The position nobody holds now.
    for (int32_t libre = 0; libre < 3; ++libre) {
      bool prise = false;
      // The clashing measurement still holds position, so it counts as taken too, and only the
      // position that was vacated is found free.
      for (int m = 0; m < 3; ++m) prise = prise || positions[static_cast<size_t>(m)] == libre;
      if (!prise) {
        positions[static_cast<size_t>(autre)] = libre;
        break;
      }
    }
    break;
  }
  return positions;
}

std::vector<FichierRecent> LitDerniersFichiers(const TFichierIni& ini) {
  std::vector<FichierRecent> liste;
  // The list keeps the order of LitSection and is not sorted by key number. The cave index is
  // looked up under the same number in the other section and defaults to -1.
  for (const auto& [cle, valeur] : ini.LitSection(kFichiers)) {
    const int32_t n = NumeroCle(cle, kCleFichier);
    if (n < 0 || valeur.empty()) continue;
    FichierRecent f;
    f.Chemin = valeur;
    f.Cavite = ini.LitEntier(kCavites, kCleCavite + foundation::EntierEnStr(n), -1);
    liste.push_back(std::move(f));
  }
  return liste;
}

void EcritDerniersFichiers(TFichierIni& ini, const std::vector<FichierRecent>& liste) {
  // Only the first NombreFichiersRecentsEcrits (4) entries are written, renumbered from 0.
  const int32_t n = std::min<int32_t>(static_cast<int32_t>(liste.size()), NombreFichiersRecentsEcrits);
  for (int32_t i = 0; i < n; ++i) {
    const FichierRecent& f = liste[static_cast<size_t>(i)];
    const std::string suffixe = foundation::EntierEnStr(i);
    ini.EcritTexte(kFichiers, kCleFichier + suffixe, f.Chemin);
    // An index of 0 is not written and reads back as -1; an older index of
    // the same line must not survive it.
    if (f.Cavite != 0)
      ini.EcritEntier(kCavites, kCleCavite + suffixe, f.Cavite);
    else
      ini.EffaceCle(kCavites, kCleCavite + suffixe);
  }
  // Lines left from a longer list would come back at the next start.
  for (const auto& [cle, valeur] : ini.LitSection(kFichiers))
    if (const int32_t k = NumeroCle(cle, kCleFichier); k >= n) ini.EffaceCle(kFichiers, cle);
  // Keys that do not match the prefix give -1 and are kept.
  for (const auto& [cle, valeur] : ini.LitSection(kCavites))
    if (const int32_t k = NumeroCle(cle, kCleCavite); k >= n) ini.EffaceCle(kCavites, cle);
}

// A missing file returns false and leaves the list unchanged. Removing the entry of the same path
// first keeps each path once. No length limit is applied here, and the list is cut only when it is
// written.
bool AjouteFichierRecent(std::vector<FichierRecent>& liste, const std::string& chemin, int32_t cavite) {
  if (chemin.empty() || !platform::FileExists(chemin)) return false;
  std::erase_if(liste, [&](const FichierRecent& f) { return f.Chemin == chemin; });
  liste.insert(liste.begin(), FichierRecent{chemin, cavite});
  return true;
}

// The returned pointer points into liste, and any change to the vector can invalidate it.
const FichierRecent* ChercheFichierRecent(const std::vector<FichierRecent>& liste, const std::string& chemin) {
  for (const FichierRecent& f : liste)
    if (f.Chemin == chemin) return &f;
  return nullptr;
}

void LitConfigGenerale(const TFichierIni& ini) {
  ConfigGenerale& c = ContexteApp().Config;
  // The network folder goes to the survey document context, not to Config.
  survey::ContexteSurvey().Document.RepertoireReseau = ini.LitTexte(kRepertoire, "Repertoire", "");
  c.PosAzimut = ini.LitEntier(kOrdre, "Azimut", 0);
  c.PosPente = ini.LitEntier(kOrdre, "Pentes", 1);
  c.PosLongueur = ini.LitEntier(kOrdre, "Longueurs", 2);
  // Anything but a permutation of 0, 1, 2 would leave a measurement out of
  // the shot dialog: the built-in order then.
  const bool permutation = c.PosAzimut >= 0 && c.PosAzimut < 3 && c.PosPente >= 0 && c.PosPente < 3 &&
                           c.PosLongueur >= 0 && c.PosLongueur < 3 && c.PosAzimut != c.PosPente &&
                           c.PosAzimut != c.PosLongueur && c.PosPente != c.PosLongueur;
  // Example: Azimut=1 with Pentes=1 is no permutation, so all three positions are reset, not just
  // the clashing ones.
  if (!permutation) {
    c.PosAzimut = 0;
    c.PosPente = 1;
    c.PosLongueur = 2;
  }
  c.SaisieTopofil = ini.LitBooleen(kSaisie, "Topofil", false);
  c.CalculDecliAuto = ini.LitBooleen(kDecli, "Calcul Auto", true);
  // Decimals outside 0..3 become 1.
  survey::ContexteSurvey().Affichage.DecimalesCoord = Borne(ini.LitEntier(kDecimales, "Décimales", 1), 0, 3, 1);
  c.FichierMotifsDefaut = ini.LitTexte(kMotifs, kFichierDefaut, "");
  c.FichierMotifsTh2Defaut = ini.LitTexte(kMotifsTh2, kFichierDefaut, "");
  c.ListeDerniersFichiers = LitDerniersFichiers(ini);
  c.SensMolette = ini.LitBooleen(kSouris, "Sens", false);
  LitStyle(ini, kAxe, c.TraitAxe, true);
  LitStyle(ini, kAnnexes, c.TraitViseesAnnexes, true);
  LitStyle(ini, kEnveloppe, c.TraitEnveloppe, true);
  LitStyle(ini, kSurface, c.PointsSurface.Trait, false);
  c.PointsSurface.CouleurPourTous = ini.LitBooleen(kSurface, "Couleur pour tous", true);
  c.PointsSurface.TracerCercle = ini.LitBooleen(kSurface, "Tracer Cercle", true);
  c.PointsSurface.TailleDesign = ini.LitEntier(kSurface, "Taille Design", 1);
  // The fallback is the current colour, which AppliqueConfigGenerale has just set to the built-in
  // value.
  c.CouleurFiligrane = static_cast<uint32_t>(ini.LitEntier(kFiligranes, kCouleur, static_cast<int32_t>(c.CouleurFiligrane)));
  // A region outside 0..NombreRegions-1 keeps the current region.
  c.RegionProjections = Borne(ini.LitEntier(kZone, "Liste Projections", c.RegionProjections), 0, NombreRegions - 1,
                              c.RegionProjections);
  if (ContexteApp().Services.ChangeListeProjections) ContexteApp().Services.ChangeListeProjections(c.RegionProjections);
}

namespace {

// The settings read (none when no file was: the built-in values stay),
// applied.
void AppliqueConfigGenerale(const TFichierIni* ini) {
  // These two are reset before each read, so a missing file or key does not keep the values of an
  // earlier load.
  ContexteApp().Config.CouleurFiligrane = 0xC0C0C0;
  ContexteApp().Config.ListeDerniersFichiers.clear();
  if (ini) LitConfigGenerale(*ini);
  ConfigGenerale& c = ContexteApp().Config;
  if (ContexteApp().Services.ChangeStyles) ContexteApp().Services.ChangeStyles(c);
  if (ContexteApp().Services.AppliqueStyles) ContexteApp().Services.AppliqueStyles(c);
  // This runs last, so OrdreSaisie matches the positions even when no file was read.
  MajOrdreSaisie();
}

}  // namespace

void LitConfigGenerale(const std::string& chemin) {
  TFichierIni ini;
  // A file that exists but fails to load counts as no file.
  const bool lu = platform::FileExists(chemin) && ini.Charge(chemin);
  AppliqueConfigGenerale(lu ? &ini : nullptr);
}

void LitConfigGenerale(const CheminsConfig& chemins) {
  TFichierIni ini;
  bool lu = false;
  // The site's file is skipped when both paths are the same, so the user's own recent lists are
  // not erased.
  if (!chemins.Defauts.empty() && chemins.Defauts != chemins.Utilisateur && platform::FileExists(chemins.Defauts) &&
      ini.Charge(chemins.Defauts)) {
    lu = true;
    // Recent documents are one user's, never the site's.
    for (const char* section : {kFichiers, kCavites})
      for (const auto& [cle, valeur] : ini.LitSection(section)) ini.EffaceCle(section, cle);
  }
  if (TFichierIni utilisateur; platform::FileExists(chemins.Utilisateur) && utilisateur.Charge(chemins.Utilisateur)) {
    lu = true;
    // The user's file is laid over the site's values. When only this file loads, ini starts empty
    // and holds the user's file alone.
    ini.Recouvre(utilisateur);
  }
  AppliqueConfigGenerale(lu ? &ini : nullptr);
}

void EcritConfigGenerale(TFichierIni& ini) {
  const ConfigGenerale& c = ContexteApp().Config;
  // The network folder is written from survey::DossierDeTravail(), not from the value read into
  // the document context.
  ini.EcritTexte(kRepertoire, "Repertoire", survey::DossierDeTravail());
  ini.EcritEntier(kOrdre, "Azimut", c.PosAzimut);
  ini.EcritEntier(kOrdre, "Pentes", c.PosPente);
  ini.EcritEntier(kOrdre, "Longueurs", c.PosLongueur);
  ini.EcritBooleen(kSaisie, "Topofil", c.SaisieTopofil);
  ini.EcritBooleen(kDecli, "Calcul Auto", c.CalculDecliAuto);
  ini.EcritEntier(kDecimales, "Décimales", survey::ContexteSurvey().Affichage.DecimalesCoord);
  ini.EcritTexte(kMotifs, kFichierDefaut, c.FichierMotifsDefaut);
  ini.EcritTexte(kMotifsTh2, kFichierDefaut, c.FichierMotifsTh2Defaut);
  ini.EcritBooleen(kSouris, "Sens", c.SensMolette);
  EcritDerniersFichiers(ini, c.ListeDerniersFichiers);
  EcritStyle(ini, kAxe, c.TraitAxe, true);
  EcritStyle(ini, kAnnexes, c.TraitViseesAnnexes, true);
  EcritStyle(ini, kEnveloppe, c.TraitEnveloppe, true);
  // As in reading, the surface points' pen style is not written.
  EcritStyle(ini, kSurface, c.PointsSurface.Trait, false);
  ini.EcritBooleen(kSurface, "Couleur pour tous", c.PointsSurface.CouleurPourTous);
  ini.EcritBooleen(kSurface, "Tracer Cercle", c.PointsSurface.TracerCercle);
  ini.EcritEntier(kSurface, "Taille Design", c.PointsSurface.TailleDesign);
  ini.EcritEntier(kFiligranes, kCouleur, static_cast<int32_t>(c.CouleurFiligrane));
  ini.EcritEntier(kZone, "Liste Projections", c.RegionProjections);
}

bool EcritConfigGenerale(const std::string& chemin) {
  TFichierIni ini;
  // A load that fails is ignored, and the file is then written from the settings alone. The result
  // is that of Enregistre.
  if (platform::FileExists(chemin)) ini.Charge(chemin);
  EcritConfigGenerale(ini);
  return ini.Enregistre(chemin);
}

std::string CheminMotifsDefaut(const std::string& nom) {
  // Example: "motifs.mtf" becomes survey::DossierGravelune() + "motifs.mtf". A name that has a
  // folder is kept, and an empty one stays empty.
  if (nom.empty() || !platform::FolderOf(nom).empty()) return nom;
  return survey::DossierGravelune() + nom;
}

std::string FichierMotifsParDefaut() {
  ConfigGenerale& c = ContexteApp().Config;
  // The full path is stored back, so the next save writes it.
  c.FichierMotifsDefaut = CheminMotifsDefaut(c.FichierMotifsDefaut);
  return c.FichierMotifsDefaut;
}

void OublieMotifsParDefaut(const std::string& fichier) {
  ConfigGenerale& c = ContexteApp().Config;
  // Only an exact match with the stored string clears it, so callers pass the path that
  // FichierMotifsParDefaut returned.
  if (c.FichierMotifsDefaut == fichier) c.FichierMotifsDefaut.clear();
}

namespace {

void LitMotifsTh2ParDefaut(const std::function<bool(const std::string&)>& lit) {
  ConfigGenerale& c = ContexteApp().Config;
  if (c.FichierMotifsTh2Defaut.empty()) return;
  c.FichierMotifsTh2Defaut = CheminMotifsDefaut(c.FichierMotifsTh2Defaut);
  // Without a service, the path is still completed and kept, but nothing is read. A failed read
  // clears the setting.
  if (lit && !lit(c.FichierMotifsTh2Defaut)) c.FichierMotifsTh2Defaut.clear();
}

}  // namespace

void ChargeMotifsTh2ParDefaut() { LitMotifsTh2ParDefaut(ContexteApp().Services.ChargeMotifsTh2); }

void CompleteMotifsTh2ParDefaut() { LitMotifsTh2ParDefaut(ContexteApp().Services.CompleteMotifsTh2); }

}  // namespace app
