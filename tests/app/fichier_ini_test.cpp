// The settings file: names with accents and blanks, Windows-1252 on disk,
// unknown lines kept in place.
#include <gtest/gtest.h>

#include "app/commun/fichier_ini.h"
#include "foundation/codage.h"
#include "tests/support/dossier_temp.h"

using app::TFichierIni;

namespace {

// A file as another copy of the program (or the user) left it, in Windows-1252.
std::string FichierExistant() {
  // Written as UTF-8 and converted, so the test holds the bytes a Windows-1252 file would; the
  // leading comment, the blank line and the key the program never asks for let the write tests
  // check that they survive in place.
  return foundation::VersWindows1252(
      "; réglages\r\n"
      "[Décli]\r\n"
      "Calcul Auto=0\r\n"
      "Inconnue=garde-moi\r\n"
      "\r\n"
      "[Section étrangère]\r\n"
      "clé = \"valeur entre guillemets\" \r\n"
      "[Décimales coordonnées]\r\n"
      "Décimales=3\r\n");
}

}  // namespace

// Section and key names match whatever their case, accented letters included, so "DÉCLI" finds
// "[Décli]"; a quoted value comes back without its quotes and without the blanks around them.
TEST(FichierIni, LitLesNomsAccentuesSansEgardALaCasse) {
  TFichierIni ini;
  ini.LitOctets(FichierExistant());
  EXPECT_FALSE(ini.LitBooleen("Décli", "Calcul Auto", true));
  EXPECT_FALSE(ini.LitBooleen("DÉCLI", "calcul auto", true));
  EXPECT_EQ(ini.LitEntier("Décimales coordonnées", "Décimales", 1), 3);
  EXPECT_EQ(ini.LitTexte("Section étrangère", "clé", ""), "valeur entre guillemets");
  EXPECT_EQ(ini.LitTexte("Décli", "absente", "défaut"), "défaut");
  EXPECT_EQ(ini.LitEntier("Section étrangère", "clé", 7), 7);  // not a number
  EXPECT_TRUE(ini.SectionExiste("section ÉTRANGÈRE"));
}

// An existing key is rewritten on its own line. A new key goes after its section's last entry,
// ahead of the blank line that follows it. A new section is appended at the end, and every line is
// written back with CRLF.
TEST(FichierIni, EcritEnPlaceEtGardeCeQuIlNeConnaitPas) {
  TFichierIni ini;
  ini.LitOctets(FichierExistant());
  ini.EcritBooleen("Décli", "Calcul Auto", true);
  ini.EcritEntier("Décli", "Nouvelle clé", -5);
  ini.EcritTexte("Répertoire réseau", "Repertoire", "/home/moi/Mes Topos/");
  const std::string attendu = foundation::VersWindows1252(
      "; réglages\r\n"
      "[Décli]\r\n"
      "Calcul Auto=1\r\n"
      "Inconnue=garde-moi\r\n"
      "Nouvelle clé=-5\r\n"
      "\r\n"
      "[Section étrangère]\r\n"
      "clé = \"valeur entre guillemets\" \r\n"
      "[Décimales coordonnées]\r\n"
      "Décimales=3\r\n"
      "[Répertoire réseau]\r\n"
      "Repertoire=/home/moi/Mes Topos/\r\n");
  // Octets() is the whole file, so this is a byte-for-byte check that takes in the untouched
  // comment, the foreign section and the spacing in "clé = ...".
  EXPECT_EQ(ini.Octets(), attendu);
  // The bytes on disk are Windows-1252: "é" is one byte.
  EXPECT_NE(ini.Octets().find("[D\xE9" "cli]"), std::string::npos);
}

// Enregistre must create the missing "sous/dossier" folders before writing; the reread values are
// then looked up with lowercase names.
TEST(FichierIni, EnregistreEtRelitDansUnDossierACreer) {
  testsupport::DossierTemp dossier;
  const std::string chemin = dossier.Fichier("sous/dossier/gravelune.ini");
  TFichierIni ini;
  ini.EcritEntier("Filigranes", "Couleur", 12632256);
  ini.EcritBooleen("Souris", "Sens", true);
  ASSERT_TRUE(ini.Enregistre(chemin));
  TFichierIni relu(chemin);
  EXPECT_EQ(relu.LitEntier("filigranes", "couleur", 0), 12632256);
  EXPECT_TRUE(relu.LitBooleen("Souris", "Sens", false));
  // A file built from nothing has no blank line between sections and ends with CRLF after its last
  // entry.
  EXPECT_EQ(testsupport::LitOctets(chemin), "[Filigranes]\r\nCouleur=12632256\r\n[Souris]\r\nSens=1\r\n");
}

TEST(FichierIni, CasParticuliers) {
  struct Case {
    const char* nom;
    std::string octets;
    const char* section;
    const char* cle;
    int32_t attendu;
  };
  // Each case reads into a fresh TFichierIni with -7 as the default, so -7 means the value was not
  // found or not read. That covers a commented line, another section, and 99999999999, which is
  // beyond int32. "$" and "0x" read as hexadecimal, and the first of two identical keys wins.
  const Case cases[] = {
      {"hexadecimal Pascal", "[S]\nC=$FF\n", "S", "C", 255},
      {"hexadecimal C", "[S]\nC=0x800000\n", "S", "C", 0x800000},
      {"negatif", "[S]\nC=-1\n", "S", "C", -1},
      {"blancs autour", "[S]\n  C  =  42  \n", "S", "C", 42},
      {"fins de ligne Unix", "[S]\nC=3", "S", "C", 3},
      {"premiere occurrence", "[S]\nC=1\nC=2\n", "S", "C", 1},
      {"commentaire ignore", "[S]\n;C=9\n", "S", "C", -7},
      {"mauvaise section", "[T]\nC=9\n", "S", "C", -7},
      {"trop grand", "[S]\nC=99999999999\n", "S", "C", -7},
      {"UTF-8 avec marque", "\xEF\xBB\xBF[D\xC3\xA9" "cli]\nC=5\n", "Décli", "C", 5},
      {"UTF-8 sans marque", "[D\xC3\xA9" "cli]\nC=6\n", "Décli", "C", 6},
      {"Windows-1252", "[D\xE9" "cli]\nC=8\n", "Décli", "C", 8},
  };
  for (const Case& c : cases) {
    TFichierIni ini;
    ini.LitOctets(c.octets);
    EXPECT_EQ(ini.LitEntier(c.section, c.cle, -7), c.attendu) << c.nom;
  }
}

// "a" removes both "A=1" and "A=3" from [S] but leaves the "A" in [T]; the rewrite turns LF into
// CRLF.
TEST(FichierIni, EffaceToutesLesLignesDUneCle) {
  TFichierIni ini;
  ini.LitOctets("[S]\nA=1\nB=2\nA=3\n[T]\nA=4\n");
  ini.EffaceCle("S", "a");
  EXPECT_FALSE(ini.CleExiste("S", "A"));
  EXPECT_EQ(ini.LitEntier("T", "A", 0), 4);
  EXPECT_EQ(ini.Octets(), "[S]\r\nB=2\r\n[T]\r\nA=4\r\n");
}

// A file laid over another: its values win, keys found whatever their case;
// what only the first holds stays; an entry before any section is nobody's.
TEST(FichierIni, RecouvreParUnAutreFichier) {
  TFichierIni dessous, dessus;
  dessous.LitOctets(FichierExistant());
  dessus.LitOctets(foundation::VersWindows1252(
      "orpheline=1\r\n"
      "[DÉCLI]\r\n"
      "calcul auto=1\r\n"
      "[Souris]\r\n"
      "Sens=1\r\n"));
  // "[DÉCLI]" merges into the existing "[Décli]" and overwrites "Calcul Auto" there. "[Souris]"
  // arrives as a new section, and "orpheline", which sits before any section, is not taken.
  dessous.Recouvre(dessus);
  struct Cas {
    const char* section;
    const char* cle;
    const char* attendu;
  };
  const Cas cas[] = {
      {"Décli", "Calcul Auto", "1"},
      {"Décli", "Inconnue", "garde-moi"},
      {"Décimales coordonnées", "Décimales", "3"},
      {"Souris", "Sens", "1"},
      {"", "orpheline", ""},
  };
  for (const Cas& c : cas) EXPECT_EQ(dessous.LitTexte(c.section, c.cle, ""), c.attendu) << c.section << " " << c.cle;
  // Two keys, not three: the overwritten "Calcul Auto" replaced its line rather than adding a
  // second "calcul auto".
  EXPECT_EQ(dessous.LitSection("Décli").size(), 2u);
}
