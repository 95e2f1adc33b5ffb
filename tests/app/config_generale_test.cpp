// The settings: built-in values, the file written at exit, the recent lists,
// the input order and the default pattern files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/commun/config_generale.h"
#include "app/commun/fichier_ini.h"
#include "foundation/codage.h"
#include "platform/files.h"
#include "survey/contexte_document.h"
#include "survey/dossiers.h"
#include "survey/ports_survey.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/garde_contextes.h"
#include "app/commun/contexte_app.h"
#include "survey/contexte_survey.h"

using namespace app;

namespace {

// Every context (settings and services included) restored after each test.
using Gardes = testsupport::GardeContextes;

}  // namespace

TEST(ConfigGenerale, SansFichierLesValeursIntegrees) {
  Gardes g;
  ContexteApp().Config = ConfigGenerale();
  testsupport::DossierTemp dossier;
  LitConfigGenerale(dossier.Fichier("absent.ini"));
  const ConfigGenerale& c = ContexteApp().Config;
  EXPECT_EQ(c.PosAzimut, 0);
  EXPECT_EQ(c.PosPente, 1);
  EXPECT_EQ(c.PosLongueur, 2);
  // With positions 0, 1 and 2 the input order is the identity.
  EXPECT_EQ(c.OrdreSaisie, (std::array<int32_t, 3>{0, 1, 2}));
  EXPECT_EQ(survey::ContexteSurvey().Affichage.DecimalesCoord, 1);
  EXPECT_EQ(c.CouleurFiligrane, 0xC0C0C0u);
  EXPECT_EQ(c.RegionProjections, 0);
  // Region index 0 is France.
  EXPECT_EQ(NomsRegions()[0], "France");
  EXPECT_TRUE(c.CalculDecliAuto);
  EXPECT_FALSE(c.SaisieTopofil);
  EXPECT_TRUE(c.FichierMotifsDefaut.empty());
  EXPECT_TRUE(c.ListeDerniersFichiers.empty());
  EXPECT_EQ(c.TraitAxe.CouleurPlume, 0x0000FFu);
  EXPECT_EQ(c.TraitViseesAnnexes.StylePlume, 2);
  EXPECT_EQ(c.TraitEnveloppe.CouleurPlume, 0x800000u);
  EXPECT_EQ(c.PointsSurface.Trait.CouleurPlume, 0x008080u);
}

TEST(ConfigGenerale, FichierEcritAvecSesSectionsEtSesCles) {
  Gardes g;
  ContexteApp().Config = ConfigGenerale();
  // With no current file and no network folder set, the written folder falls back to
  // `DossierSpecial(5)` with a trailing slash.
  survey::ContexteSurvey().Document.NomFichierCourant.clear();
  survey::ContexteSurvey().Document.RepertoireReseau.clear();
  TFichierIni ini;
  EcritConfigGenerale(ini);
  std::string texte;
  // Each listed section is flattened into one line of "key=value" pairs. A single comparison then
  // checks the sections, their keys, the values and the order of the keys.
  for (const char* section :
       {"Répertoire réseau", "Ordre de Saisie", "Saisie", "Décli", "Décimales coordonnées", "Motifs Fontes Symboles",
        "Motifs Th2", "Souris", "Axe Cheminement", "Visées annexes", "Enveloppe galeries", "Points surface",
        "Filigranes", "Zone projections"}) {
    texte += std::string("[") + section + "]";
    for (const auto& [cle, valeur] : ini.LitSection(section)) texte += " " + cle + "=" + valeur;
    texte += "\n";
  }
  const std::string documents = survey::DossierSpecial(5) + "/";
  // Colours are written in decimal: 255 is 0x0000FF, 8388608 is 0x800000, 32896 is 0x008080, and
  // 12632256 is 0xC0C0C0.
  EXPECT_EQ(texte,
            "[Répertoire réseau] Repertoire=" + documents + "\n"
            "[Ordre de Saisie] Azimut=0 Pentes=1 Longueurs=2\n"
            "[Saisie] Topofil=0\n"
            "[Décli] Calcul Auto=1\n"
            "[Décimales coordonnées] Décimales=1\n"
            "[Motifs Fontes Symboles] Fichier par défaut=\n"
            "[Motifs Th2] Fichier par défaut=\n"
            "[Souris] Sens=0\n"
            "[Axe Cheminement] Couleur=255 Style=0 Epaisseur=1\n"
            "[Visées annexes] Couleur=255 Style=2 Epaisseur=1\n"
            "[Enveloppe galeries] Couleur=8388608 Style=0 Epaisseur=1\n"
            "[Points surface] Couleur=32896 Epaisseur=1 Couleur pour tous=1 Tracer Cercle=1 Taille Design=1\n"
            "[Filigranes] Couleur=12632256\n"
            "[Zone projections] Liste Projections=0\n");
}

TEST(ConfigGenerale, RelitCeQuIlAEcritEtGardeLesClesInconnues) {
  Gardes g;
  testsupport::DossierTemp dossier;
  const std::string chemin = dossier.Fichier("gravelune.ini");
  // The file already holds an unknown key in a known section and a whole unknown section, with
  // CRLF line ends. Both must survive the rewrite.
  testsupport::EcritOctets(chemin, "[Souris]\r\nSens=0\r\nMa clé=à garder\r\n[Autre]\r\nX=1\r\n");
  // `c` refers to the shared settings, so after the read below the checks see the reloaded values
  // through it.
  ConfigGenerale& c = ContexteApp().Config;
  c = ConfigGenerale();
  c.PosAzimut = 2;
  c.PosPente = 0;
  c.PosLongueur = 1;
  c.SaisieTopofil = true;
  c.CalculDecliAuto = false;
  c.SensMolette = true;
  c.FichierMotifsDefaut = "/motifs/défaut.mtf";
  c.TraitEnveloppe.CouleurPlume = 0x123456;
  c.PointsSurface.TracerCercle = false;
  c.CouleurFiligrane = 0xABCDEF;
  c.RegionProjections = 6;
  survey::ContexteSurvey().Affichage.DecimalesCoord = 3;
  survey::ContexteSurvey().Document.RepertoireReseau = dossier.Chemin();
  survey::ContexteSurvey().Document.NomFichierCourant.clear();
  ASSERT_TRUE(EcritConfigGenerale(chemin));

  // Everything is reset before reading, so each expected value must come from the file.
  ContexteApp().Config = ConfigGenerale();
  survey::ContexteSurvey().Affichage.DecimalesCoord = 1;
  int regionAppliquee = -1;
  ContexteApp().Services.ChangeListeProjections = [&](int32_t r) { regionAppliquee = r; };
  LitConfigGenerale(chemin);
  EXPECT_EQ(c.PosAzimut, 2);
  // The positions written were azimuth 2, slope 0 and length 1, so the input order rebuilt on
  // reading is {1,2,0}.
  EXPECT_EQ(c.OrdreSaisie, (std::array<int32_t, 3>{1, 2, 0}));
  EXPECT_TRUE(c.SaisieTopofil);  // the "Topofil" key carries the option
  EXPECT_FALSE(c.CalculDecliAuto);
  EXPECT_TRUE(c.SensMolette);
  EXPECT_EQ(c.FichierMotifsDefaut, "/motifs/défaut.mtf");
  EXPECT_EQ(c.TraitEnveloppe.CouleurPlume, 0x123456u);
  EXPECT_FALSE(c.PointsSurface.TracerCercle);
  EXPECT_EQ(c.CouleurFiligrane, 0xABCDEFu);
  EXPECT_EQ(c.RegionProjections, 6);
  EXPECT_EQ(regionAppliquee, 6);
  EXPECT_EQ(survey::ContexteSurvey().Affichage.DecimalesCoord, 3);
  // The network folder comes back with a trailing slash added.
  EXPECT_EQ(survey::ContexteSurvey().Document.RepertoireReseau, dossier.Chemin() + "/");

  // The file is reopened from disk to see the keys the program does not manage.
  TFichierIni relu(chemin);
  EXPECT_EQ(relu.LitTexte("Souris", "Ma clé", ""), "à garder");
  EXPECT_EQ(relu.LitEntier("Autre", "X", 0), 1);
}

TEST(ConfigGenerale, ValeursHorsLimitesRemplacees) {
  Gardes g;
  TFichierIni ini;
  // The section names are raw single bytes. Each literal is split after `\xE9`, because a hex
  // escape would otherwise also take the following letters "c" and "e".
  ini.LitOctets(
      "[Ordre de Saisie]\nAzimut=1\nPentes=1\nLongueurs=2\n"
      "[D\xE9" "cimales coordonn\xE9" "es]\nD\xE9" "cimales=9\n"
      "[Zone projections]\nListe Projections=42\n");
  ContexteApp().Config = ConfigGenerale();
  LitConfigGenerale(ini);
  // Two measurements at one position would leave one out of the shot dialog.
  EXPECT_EQ(ContexteApp().Config.PosAzimut, 0);
  EXPECT_EQ(ContexteApp().Config.PosPente, 1);
  EXPECT_EQ(ContexteApp().Config.PosLongueur, 2);
  // 9 decimals is outside 0 to 3, and region 42 is past the ten regions; both fall back to their
  // built-in values.
  EXPECT_EQ(survey::ContexteSurvey().Affichage.DecimalesCoord, 1);
  EXPECT_EQ(ContexteApp().Config.RegionProjections, 0);
}

TEST(ConfigGenerale, ListeDesFichiersRecents) {
  Gardes g;
  TFichierIni ini;
  // The files section starts with a foreign key "autre", and the cavity section holds an old
  // index-1 line.
  ini.LitOctets("[Liste derniers fichiers]\nautre=x\n[Liste dernieres cavit\xE9s]\nderniere cavit\xE9 1=7\n");
  std::vector<FichierRecent> six;
  // Six files, with cavities 2, 0, 4, 5, 6 and 7; entry 1 has cavity 0.
  for (int i = 0; i < 6; ++i) six.push_back({"/topos/f" + std::to_string(i) + ".cav", i == 1 ? 0 : i + 2});
  EcritDerniersFichiers(ini, six);
  const auto fichiers = ini.LitSection("Liste derniers fichiers");
  // Only four files are kept: "autre" plus "dernier fichier 0" to 3.
  ASSERT_EQ(fichiers.size(), 5u);
  EXPECT_EQ(fichiers[0].first, "autre");  // a key the program does not know stays
  EXPECT_EQ(fichiers[1].first, "dernier fichier 0");
  EXPECT_EQ(fichiers[4].first, "dernier fichier 3");
  EXPECT_EQ(fichiers[4].second, "/topos/f3.cav");
  // Index 0 is not written, and an older index of that line does not survive.
  EXPECT_FALSE(ini.CleExiste("Liste dernieres cavités", "derniere cavité 1"));
  // Entry 2's cavity is 2 + 2 = 4.
  EXPECT_EQ(ini.LitEntier("Liste dernieres cavités", "derniere cavité 2", 0), 4);

  const auto relue = LitDerniersFichiers(ini);
  ASSERT_EQ(relue.size(), 4u);
  EXPECT_EQ(relue[0], (FichierRecent{"/topos/f0.cav", 2}));
  // The file whose cavity index was not written reads back as -1.
  EXPECT_EQ(relue[1], (FichierRecent{"/topos/f1.cav", -1}));

  // A shorter list leaves no line of the longer one behind.
  EcritDerniersFichiers(ini, {six[5]});
  ASSERT_EQ(LitDerniersFichiers(ini).size(), 1u);
  EXPECT_EQ(LitDerniersFichiers(ini)[0], (FichierRecent{"/topos/f5.cav", 7}));
  // The cavity section also shrinks to the one line of the new list.
  EXPECT_EQ(ini.LitSection("Liste dernieres cavités").size(), 1u);
}

TEST(ConfigGenerale, AjouteFichierRecent) {
  testsupport::DossierTemp dossier;
  const std::string a = dossier.Fichier("a.cav"), b = dossier.Fichier("b.cav");
  testsupport::EcritOctets(a, "x");
  testsupport::EcritOctets(b, "x");
  std::vector<FichierRecent> liste;
  // A missing file or an empty name is refused and leaves the list as it was.
  EXPECT_FALSE(AjouteFichierRecent(liste, dossier.Fichier("absent.cav"), 1));
  EXPECT_FALSE(AjouteFichierRecent(liste, "", 1));
  EXPECT_TRUE(AjouteFichierRecent(liste, a, 1));
  EXPECT_TRUE(AjouteFichierRecent(liste, b, 2));
  // Adding "a" again moves it to the front with its new cavity instead of duplicating it: [a,1]
  // then [b,2; a,1] then [a,3; b,2].
  EXPECT_TRUE(AjouteFichierRecent(liste, a, 3));
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste[0], (FichierRecent{a, 3}));
  EXPECT_EQ(liste[1], (FichierRecent{b, 2}));
  // `ChercheFichierRecent` gives a pointer to the entry with that path.
  ASSERT_NE(ChercheFichierRecent(liste, b), nullptr);
  EXPECT_EQ(ChercheFichierRecent(liste, b)->Cavite, 2);
}

TEST(ConfigGenerale, OrdreDeSaisieResteUnePermutation) {
  // `avant` and `apres` hold, for each measure (azimuth, slope, length), its position. `mesure` is
  // moved to `position`, and the measure holding that position takes the mover's old place; the
  // case names count positions from 1.
  struct Case {
    const char* nom;
    std::array<int32_t, 3> avant;
    int mesure;
    int32_t position;
    std::array<int32_t, 3> apres;
  };
  const Case cases[] = {
      {"pente en 1 prend la place de l'azimut", {0, 1, 2}, 1, 0, {1, 0, 2}},
      {"longueur en 1", {0, 1, 2}, 2, 0, {2, 1, 0}},
      {"azimut en 3", {0, 1, 2}, 0, 2, {2, 1, 0}},
      {"meme position", {2, 0, 1}, 0, 2, {2, 0, 1}},
      {"position hors limites", {0, 1, 2}, 1, 5, {0, 1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(ResoutOrdreSaisie(c.avant, c.mesure, c.position), c.apres) << c.nom;
}

TEST(ConfigGenerale, CheminDuFichierDeReglages) {
  // The user's file in the configuration folder, the site's beside the
  // executable, both named after it; never the executable's folder for
  // writing, whether it can be written or not.
  testsupport::DossierTemp dossier;
  // Both paths take the executable's base name plus ".ini": the defaults sit beside the
  // executable, the user's file in the given folder.
  const auto chemins = CheminsFichierConfig(dossier.Fichier("gravelune"), "/maison/.config/gravelune");
  EXPECT_EQ(chemins.Defauts, dossier.Fichier("gravelune.ini"));
  EXPECT_EQ(chemins.Utilisateur, "/maison/.config/gravelune/gravelune.ini");
  // The trailing slash of "/cfg/" is not doubled.
  EXPECT_EQ(CheminsFichierConfig("/opt/topo/gravelune-essai", "/cfg/").Utilisateur, "/cfg/gravelune-essai.ini");
}

namespace {

// The environment variables of the test put back after it.
class GardeEnvironnement {
 public:
  // Records whether each variable was set, not just its value, so an unset variable can be told
  // from an empty one. The names are kept as the caller's pointers.
  explicit GardeEnvironnement(std::initializer_list<const char*> noms) {
    for (const char* n : noms) {
      const char* v = std::getenv(n);
      sauves_.push_back({n, v != nullptr, v ? v : ""});
    }
  }
  // Puts each variable back as found: set to its old value, or removed if it was absent.
  ~GardeEnvironnement() {
    for (const auto& s : sauves_)
      if (s.present)
        setenv(s.nom, s.valeur.c_str(), 1);
      else
        unsetenv(s.nom);
  }
  // Copying is removed so that the restore runs only once.
  GardeEnvironnement(const GardeEnvironnement&) = delete;
  GardeEnvironnement& operator=(const GardeEnvironnement&) = delete;

 private:
  struct Sauve {
    const char* nom;
    bool present;
    std::string valeur;
  };
  std::vector<Sauve> sauves_;
};

}  // namespace

// The configuration folder is the toolkit's application configuration
// folder of the program, whatever XDG_CONFIG_HOME says.
TEST(ConfigGenerale, DossierDeConfigurationDuSysteme) {
  GardeEnvironnement env({"HOME", "XDG_CONFIG_HOME"});
  // As the program names itself (and no organisation).
  const QString nom = QCoreApplication::applicationName(), organisation = QCoreApplication::organizationName();
  QCoreApplication::setApplicationName(QStringLiteral("gravelune"));
  QCoreApplication::setOrganizationName(QString());
  testsupport::DossierTemp maison;
  // HOME points to a temporary folder, so the unset and empty cases resolve under it.
  setenv("HOME", maison.Chemin().c_str(), 1);
  const struct {
    const char* quoi;
    const char* xdg;  // nullptr: unset
  } cas[] = {{"unset", nullptr},
             {"empty", ""},
             {"absolute", "/tmp/ailleurs/cfg"},
             {"with a trailing slash", "/tmp/ailleurs/cfg/"},
             {"relative", "cfg"}};
  // Every XDG_CONFIG_HOME form, including relative and empty, must give the toolkit's own folder.
  for (const auto& c : cas) {
    if (c.xdg)
      setenv("XDG_CONFIG_HOME", c.xdg, 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    // The same folder (the toolkit keeps a doubled separator).
    EXPECT_EQ(platform::ConfigFolder(),
              QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).toStdString())
        << c.quoi;
  }
  QCoreApplication::setApplicationName(nom);
  QCoreApplication::setOrganizationName(organisation);
}

// One installed program, read-only, shared by two users: each reads the
// site's defaults beside the executable, keeps the settings and recent
// files of his own, and the program's folder is never written.
TEST(ConfigGenerale, DeuxUtilisateursUnProgrammeEnLectureSeule) {
  Gardes g;
  GardeEnvironnement env({"HOME", "XDG_CONFIG_HOME"});
  // With XDG_CONFIG_HOME unset, the configuration folder follows HOME alone.
  unsetenv("XDG_CONFIG_HOME");
  testsupport::DossierTemp racine;
  const std::string programme = racine.Chemin() + "/programme", exe = programme + "/gravelune";
  ASSERT_EQ(::mkdir(programme.c_str(), 0755), 0);
  // The site's file: three decimals and a recent list of whoever wrote it.
  const std::string site =
      "[Décimales coordonnées]\r\nDécimales=3\r\n[Souris]\r\nSens=1\r\n"
      "[Liste derniers fichiers]\r\ndernier fichier 0=" + racine.Chemin() + "/site.cav\r\n"
      "[Liste dernieres cavités]\r\nderniere cavité 0=2\r\n";
  // An empty file stands at the executable's path; only its name and folder are used.
  testsupport::EcritOctets(exe, "");
  // The site's file is written in Windows-1252 through `VersWindows1252`, with CRLF line ends.
  testsupport::EcritOctets(programme + "/gravelune.ini", foundation::VersWindows1252(site));
  testsupport::EcritOctets(racine.Chemin() + "/site.cav", "");
  // The program's folder becomes read-only, and it is made writable again at the end so the
  // temporary folder can be removed.
  ASSERT_EQ(::chmod(programme.c_str(), 0555), 0);
  // A byte snapshot, compared at the end to show the file was not rewritten.
  const std::string octetsSite = testsupport::LitOctets(programme + "/gravelune.ini");

  // Each user's documents, and a session of each that opens one and quits.
  struct Utilisateur {
    std::string maison, document;
  };
  std::vector<Utilisateur> utilisateurs;
  for (const char* nom : {"anne", "bruno"}) {
    const std::string maison = racine.Chemin() + "/" + nom;
    ASSERT_EQ(::mkdir(maison.c_str(), 0700), 0);
    utilisateurs.push_back({maison, maison + "/" + nom + ".cav"});
    testsupport::EcritOctets(utilisateurs.back().document, "");
  }
  // One session: set HOME, compute both paths, reset the settings and read them, and copy the
  // recent list as read. It then optionally adds a file, sets the wheel direction unless `sens` is
  // negative, and writes only the user's file. The copy read is returned.
  const auto session = [&](const Utilisateur& u, const std::string& ouvre, int sens) {
    setenv("HOME", u.maison.c_str(), 1);
    const CheminsConfig chemins = CheminsFichierConfig(exe, platform::ConfigFolder());
    EXPECT_EQ(chemins.Utilisateur, u.maison + "/.config/gravelune/gravelune.ini");
    ContexteApp().Config = ConfigGenerale();
    LitConfigGenerale(chemins);
    const std::vector<FichierRecent> lus = ContexteApp().Config.ListeDerniersFichiers;
    EXPECT_EQ(survey::ContexteSurvey().Affichage.DecimalesCoord, 3) << u.maison << ": the site's default";
    if (!ouvre.empty()) AjouteFichierRecent(ContexteApp().Config.ListeDerniersFichiers, ouvre, 1);
    if (sens >= 0) ContexteApp().Config.SensMolette = sens != 0;
    EXPECT_TRUE(EcritConfigGenerale(chemins.Utilisateur));
    return lus;
  };
  const Utilisateur& anne = utilisateurs[0];
  const Utilisateur& bruno = utilisateurs[1];
  // Anne's first session: the site's recent list is not hers.
  EXPECT_TRUE(session(anne, anne.document, 0).empty());
  // Bruno's first session sees nothing of Anne's.
  EXPECT_TRUE(session(bruno, bruno.document, -1).empty());
  // Bruno set no wheel direction, so the site's Sens=1 carries through.
  EXPECT_TRUE(ContexteApp().Config.SensMolette) << "the site's default";
  // Each finds his own again, and only his.
  EXPECT_EQ(session(anne, "", -1), (std::vector<FichierRecent>{{anne.document, 1}}));
  // Anne's own Sens=0 is read over the site's 1.
  EXPECT_FALSE(ContexteApp().Config.SensMolette) << "her own setting over the site's";
  EXPECT_EQ(session(bruno, "", -1), (std::vector<FichierRecent>{{bruno.document, 1}}));
  // The program's folder holds what it held, byte for byte.
  EXPECT_EQ(testsupport::LitOctets(programme + "/gravelune.ini"), octetsSite);
  std::vector<std::string> noms = platform::FileNamesIn(programme);
  std::sort(noms.begin(), noms.end());
  // Only the executable and the site's file are in the folder, so no session wrote there.
  EXPECT_EQ(noms, (std::vector<std::string>{"gravelune", "gravelune.ini"}));
  ASSERT_EQ(::chmod(programme.c_str(), 0755), 0);
}

TEST(ConfigGenerale, FichierDeMotifsParDefaut) {
  Gardes g;
  ContexteApp().Config.FichierMotifsDefaut.clear();
  // No setting gives an empty path.
  EXPECT_EQ(FichierMotifsParDefaut(), "");
  ContexteApp().Config.FichierMotifsDefaut = "Mes motifs.mtf";
  const std::string chemin = FichierMotifsParDefaut();
  // A bare name is resolved against `DossierGravelune()`.
  EXPECT_EQ(chemin, survey::DossierGravelune() + "Mes motifs.mtf");
  // The setting takes the full path, and is written back with it.
  EXPECT_EQ(ContexteApp().Config.FichierMotifsDefaut, chemin);

  // A file that could not be read is dropped, unless the setting changed
  // meanwhile.
  OublieMotifsParDefaut("/ailleurs/autre.mtf");
  EXPECT_EQ(ContexteApp().Config.FichierMotifsDefaut, chemin);
  ContexteApp().Config.FichierMotifsDefaut = "/ailleurs/illisible.mtf";
  EXPECT_EQ(FichierMotifsParDefaut(), "/ailleurs/illisible.mtf");
  OublieMotifsParDefaut("/ailleurs/illisible.mtf");
  EXPECT_TRUE(ContexteApp().Config.FichierMotifsDefaut.empty());

  // The loader reports failure, so the Th2 setting is cleared.
  ContexteApp().Services.ChargeMotifsTh2 = [](const std::string&) { return false; };
  ContexteApp().Config.FichierMotifsTh2Defaut = "th2.mtf";
  ChargeMotifsTh2ParDefaut();
  EXPECT_TRUE(ContexteApp().Config.FichierMotifsTh2Defaut.empty());
}
