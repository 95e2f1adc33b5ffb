// The text-table import: the header, the column titles, the cells' checks
// and cleaning, the entrance's coordinate system (PROJ's cs2cs as oracle),
// the input types against Survex's cavern, the window cancelled.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "formats/import/galeries_import.h"
#include "formats/import/texte/import_tab_txt.h"
#include "foundation/codage.h"
#include "foundation/dates.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "tests/formats/import_test_support.h"
#include "tests/projections/oracle_proj.h"
#include "tests/support/oracles.h"
#include "tests/support/survex_oracle.h"
#include "formats/contexte_formats.h"
#include "tests/support/fixtures.h"

namespace {

using formats::TVisuImportTab;

// Splits a text into lines with DecoupeLignes, the form that LitEnTeteTab and Init take here.
std::vector<std::string> Lignes(const std::string& texte) { return foundation::DecoupeLignes(texte); }

// The header and the dialog's table of a file's text, as the reader makes
// them; false when the header takes the whole file.
bool Prepare(const std::string& texte, formats::TEnTeteTab& e, TVisuImportTab& v) {
  std::vector<std::string> l = Lignes(texte);
  // Init runs only when the header leaves table lines; on false, v is never initialised and the
  // caller must not read it.
  if (!formats::LitEnTeteTab(l, e)) return false;
  v.Init(e, l);
  return true;
}

std::vector<std::string> TitresDe(const TVisuImportTab& v) {
  std::vector<std::string> r;
  // One title per column up to NombreColonnes, so comparing this vector also compares the column
  // count.
  for (int c = 0; c < v.NombreColonnes; ++c) r.push_back(v.TitreColonne(c));
  return r;
}

TEST(ImportTabTxt, EnTeteEtColonnes) {
  struct Cas {
    const char* nom;
    std::string texte;
    bool lu;
    std::string cavite, entree, premiereCellule;
    std::vector<std::string> titres;
  };
  // dix holds ten cells and douze twelve; their expected titles differ by the Lh and dH pair that
  // follows the length.
  const std::string dix = "A\tB\t10\t-5\t3\t1\t1\t2\t0.5\tfin\n";
  const std::string douze = "A\tB\t10\t-5\t3\t2.9\t0.2\t1\t1\t2\t0.5\tfin\n";
  // No TAB on the first line means no header, and the table starts at the next line; a header
  // alone, or one followed by the table with no line between, is refused; a second cavité line
  // with numbers becomes the first shot; header words match in ASCII capitals and the cave name is
  // trimmed; five cells give untitled columns except the last.
  const Cas cas[] = {
      {"première ligne sans TAB", "Mon relevé\nA\tB\t10\t-5\t3\t\tx\n", true, "", "", "A",
       {"Pt Stat", "Pt Vis", "Az", "P", "L", "", "Comment"}},
      {"en-tête seul", "cavité\tGrotte\nentrée\tE\t1\t2\t3\n", false, "", "", "", {}},
      {"en-tête suivi de la table sans séparation", "cavité\tGrotte\nA\tB\t10\t-5\t3\n", false, "", "", "", {}},
      {"deux lignes cavité", "cavité\tPremière\ncavité\tSeconde\t1\t2\t3\t4\t5\n", true, "Première", "", "cavité",
       {"Pt Stat", "Pt Vis", "Az", "P", "L", "", "Comment"}},
      {"mots en majuscules ASCII", "CAVITé\t  Grotte  \nENTRéE\tE0\t1\t2\t3\nvisées\tde\ta\n" + dix, true, "Grotte", "E0",
       "A", {"Pt Stat", "Pt Vis", "Az", "P", "L", "Lg", "Ld", "Hsup", "Hinf", "Comment"}},
      {"douze colonnes", "cavité\tG\n\t\n" + douze, true, "G", "", "A",
       {"Pt Stat", "Pt Vis", "Az", "P", "L", "Lh", "dH", "Lg", "Ld", "Hsup", "Hinf", "Comment"}},
      {"cinq colonnes", "\nA\tB\t10\t-5\t3\n", true, "", "", "A", {"", "", "", "", "Comment"}},
      {"cellules au-delà de la 22e ignorées", "\n" + std::string("A\tB\t1\t2\t3") + std::string(30, '\t') + "loin\n", true,
       "", "", "A", {"Pt Stat", "Pt Vis", "Az", "P", "Comment"}},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    formats::TEnTeteTab e;
    TVisuImportTab v;
    ASSERT_EQ(Prepare(k.texte, e, v), k.lu);
    if (!k.lu) continue;
    EXPECT_EQ(e.NomCavite, k.cavite);
    EXPECT_EQ(e.NomEntree, k.entree);
    ASSERT_FALSE(v.Lignes.empty());
    EXPECT_EQ(v.Lignes[0].Cellule(0), k.premiereCellule);
    // The row has 35 cells, of which 22 are kept and five columns counted, the kept cells past the
    // fifth being empty; titles are not compared for this case.
    if (k.nom == std::string("cellules au-delà de la 22e ignorées")) {
      EXPECT_EQ(v.Lignes[0].Cellules.size(), 22u);
      EXPECT_EQ(v.NombreColonnes, 5);
      continue;
    }
    EXPECT_EQ(TitresDe(v), k.titres);
  }
}

TEST(ImportTabTxt, TitrageParClic) {
  formats::TEnTeteTab e;
  TVisuImportTab v;
  ASSERT_TRUE(Prepare("\nA\tB\t10\t3\t-5\t1\t2\t0\n", e, v));
  ASSERT_EQ(v.NombreColonnes, 8);
  // Column 3 clicked: the titles of columns 0 to 2 leave the list.
  v.CliqueEnTete(3);
  ASSERT_EQ(v.ListeTitres.size(), 10u);
  // The list now starts at P, the title column 3 already had, and holds ten entries.
  EXPECT_EQ(formats::TitreColonneTab(v.ListeTitres[0]), "P");
  EXPECT_EQ(v.TitreColonne(3), "P");
  EXPECT_EQ(v.TitreColonne(4), "L");
  // "L" chosen: 4, 5 ... take the entries after "L".
  v.ChoisitTitre(1);
  // Choosing entry 1 of that list, L, retitles column 3, and columns 4 to 7 take the entries that
  // follow it: Lh, dH, Lg and Ld; columns 0 to 2 keep theirs.
  EXPECT_EQ(TitresDe(v), (std::vector<std::string>{"Pt Stat", "Pt Vis", "Az", "L", "Lh", "dH", "Lg", "Ld"}));
  // The last entry: the columns after it stay untitled.
  v.CliqueEnTete(6);
  v.ChoisitTitre(static_cast<int>(v.ListeTitres.size()) - 1);
  // The last entry is Prof, so column 7 has nothing after it to take and is left untitled.
  EXPECT_EQ(v.TitreColonne(6), "Prof");
  EXPECT_EQ(v.TitreColonne(7), "");
}

TEST(ImportTabTxt, CellulesRougesEtNettoyage) {
  formats::TEnTeteTab e;
  TVisuImportTab v;
  ASSERT_TRUE(Prepare("\nA\tB\t370\t120\t2,5\tx\nB\tC\t10\t200\tabc\ty\nC\tD\t350\t-95\t3\tz\n", e, v));
  ASSERT_EQ(v.NombreColonnes, 6);
  struct Cas {
    int ligne, colonne;
    bool rouge;
  };
  // With the default units, azimuth 370, slopes 120, 200 and -95, and the length abc are red; 2,5
  // passes as a decimal comma, and the name cell at 0,0 is not red.
  const Cas cas[] = {{0, 2, true},  {0, 3, true},  {0, 4, false}, {1, 3, true},
                     {1, 4, true},  {2, 3, true},  {2, 2, false}, {0, 0, false}};
  for (const Cas& k : cas) EXPECT_EQ(v.CelluleRouge(k.ligne, k.colonne), k.rouge) << k.ligne << "," << k.colonne;
  // In grades, 370 is an azimuth and 95 a slope.
  v.UnitAz = v.UnitP = 1;
  EXPECT_FALSE(v.CelluleRouge(0, 2));
  EXPECT_FALSE(v.CelluleRouge(2, 3));
  v.UnitAz = v.UnitP = 0;
  // Ferme(false) still cleans the cells: 2,5 becomes 2.5, while out-of-range numbers and abc keep
  // their text.
  v.Ferme(false);
  // The numbers stay what they are, the decimal comma reads; "abc" is kept
  // as written, for the reader to refuse (no 0 in place of it).
  EXPECT_EQ(v.Lignes[0].Cellule(3), "120");
  EXPECT_EQ(v.Lignes[1].Cellule(3), "200");
  EXPECT_EQ(v.Lignes[0].Cellule(2), "370");
  EXPECT_EQ(v.Lignes[0].Cellule(4), "2.5");
  EXPECT_EQ(v.Lignes[1].Cellule(4), "abc");
  EXPECT_EQ(v.Lignes[2].Cellule(3), "-95");
  EXPECT_EQ(v.Lignes[0].Cellule(5), "x");
  // Colonne maps a title to its column index, and to -1 for a title that no column carries.
  EXPECT_EQ(v.Colonne[formats::TabL], 4);
  EXPECT_EQ(v.Colonne[formats::TabLh], -1);
}

// A network into which tables are imported.
struct Table : testformats::ReseauImport {
  std::string Fichier(const std::string& texte, const std::string& nom = "table.txt") {
    const std::string chemin = Dossier.Fichier(nom);
    // The text is written in Windows-1252, so the accented header words reach the file as single
    // bytes; the default name is the one that the depth message quotes.
    testsupport::EcritOctets(chemin, foundation::VersWindows1252(texte));
    return chemin;
  }
  bool ImporteTable(const std::string& texte) { return Importe(Fichier(texte), formats::TypeImportTableTexte); }
};

TEST(ImportTabTxt, ImportCompletEtEntree) {
  Table t;
  ASSERT_TRUE(t.ImporteTable("cavité\tGrotte d'essai\nentrée\tE\t1000,5\t2000\t300\ndate\t14/07/23\n"
                             "déclinaison\t1,5\nvisées\n"
                             "E\tA\t0\t0\t10\t1\t2\t3\t4\tpremière\nA\tB\t90\t0\t5\t0\t0\t0\t0\t\n"));
  survey::TCavite* c = t.Cavite();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->NomCavite, "Grotte d'essai");
  EXPECT_EQ(c->Visees.Count(), 2);
  // The entrance's 1000,5 reads as 1000.5 and the two-digit year 23 as 2023; the first shot's
  // cross-section cells 1 2 3 4 land on its target A as LargeurGA 1 and HauteurInf 4, along with
  // the comment première.
  const survey::TPointSpeleo* e = t.PointSurface("E");
  ASSERT_NE(e, nullptr);
  EXPECT_DOUBLE_EQ(e->X, 1000.5);
  EXPECT_DOUBLE_EQ(e->Y, 2000);
  EXPECT_DOUBLE_EQ(e->Z, 300);
  ASSERT_EQ(c->Levers.Count(), 1);
  const survey::TLever* l = c->Levers.First();
  foundation::TDateTime d;
  ASSERT_TRUE(foundation::EncodeDate(2023, 7, 14, d));
  EXPECT_EQ(l->LaDate, d);
  EXPECT_DOUBLE_EQ(l->Declinaison, 1.5);
  const survey::TPointSpeleo* a = t.Station("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->LargeurGA, 1);
  EXPECT_EQ(a->HauteurInf, 4);
  EXPECT_EQ(a->Commentaire.Texte(), "première");
}

// The same table in every encoding a text editor writes gives the same
// cave: name, entrance and its coordinates, date, declination, shots and
// their comments.
TEST(ImportTabTxt, CodagesDonnentLaMemeCavite) {
  const std::string texte =
      "Cavité\tGouffre de l'Étoile\nEntrée\tÉ0\t1000,5\t2000\t300\nDate\t14/07/23\n"
      "Déclinaison\t1,5\nVisées\nÉ0\tA\t10\t-5\t12,5\t1\t2\t3\t4\tpuits élargi\nA\tB\t90\t0\t5\t0\t0\t0\t0\tméandre\n";
  // UTF-16 little-endian with its mark: FF FE, then each 16-bit unit with its low byte first.
  auto utf16 = [](const std::string& t) {
    std::string r = "\xFF\xFE";
    for (const char16_t u : foundation::VersUtf16(t)) {
      r += static_cast<char>(u & 0xFF);
      r += static_cast<char>(u >> 8);
    }
    return r;
  };
  std::string crlf;
  // Every LF becomes CR LF, for the encodings that an editor writes with DOS line ends.
  for (const char c : texte) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  struct Codage {
    const char* nom;
    std::string octets;
  };
  const Codage codages[] = {
      {"Latin-1", foundation::VersLatin1(texte)},
      {"Windows-1252, CR LF", foundation::VersWindows1252(crlf)},
      {"UTF-8", texte},
      {"UTF-8 avec BOM", "\xEF\xBB\xBF" + texte},
      {"UTF-8 avec BOM, CR LF", "\xEF\xBB\xBF" + crlf},
      {"UTF-16 avec BOM", utf16(crlf)},
  };
  foundation::TDateTime date;
  ASSERT_TRUE(foundation::EncodeDate(2023, 7, 14, date));
  for (const Codage& k : codages) {
    SCOPED_TRACE(k.nom);
    // A fresh network for each encoding, so no cave from an earlier case is counted.
    Table t;
    const std::string chemin = t.Dossier.Fichier("table.txt");
    // The raw bytes are written directly, since Table::Fichier would re-encode them to
    // Windows-1252.
    testsupport::EcritOctets(chemin, k.octets);
    ASSERT_TRUE(t.Importe(chemin, formats::TypeImportTableTexte)) << ::testing::PrintToString(t.Dialogues.Messages());
    survey::TCavite* c = t.Cavite();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->NomCavite, "Gouffre de l'Étoile");
    const survey::TPointSpeleo* e = t.PointSurface("É0");
    ASSERT_NE(e, nullptr);
    EXPECT_DOUBLE_EQ(e->X, 1000.5);
    EXPECT_DOUBLE_EQ(e->Y, 2000);
    EXPECT_DOUBLE_EQ(e->Z, 300);
    ASSERT_EQ(c->Levers.Count(), 1);
    EXPECT_EQ(c->Levers.First()->LaDate, date);
    EXPECT_DOUBLE_EQ(c->Levers.First()->Declinaison, 1.5);
    ASSERT_EQ(c->Visees.Count(), 2);
    const survey::TVisee* v = t.Visee("A", "B");
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->Az, 90);
    EXPECT_DOUBLE_EQ(v->Long, 5);
    const survey::TPointSpeleo* a = t.Station("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->LargeurGA, 1);
    // The first shot's comment lands on A and the second's on B, the targets of the two shots.
    EXPECT_EQ(a->Commentaire.Texte(), "puits élargi");
    EXPECT_EQ(t.Station("B")->Commentaire.Texte(), "méandre");
  }
}

// What is not text is refused before the table is shown, with its reason;
// nothing is added and the file is left as it is.  The text encodings and
// the control characters a text may hold pass.
TEST(ImportTabTxt, FichierBinaireRefuse) {
  struct Cas {
    const char* nom;
    std::string octets;
    bool texte;
    std::string lu;  // the text, when it is one
  };
  // The PNG head, a NUL, an ESC and the UTF-16 units 1 and 2 are refused; a form feed, CR LF and a
  // trailing 0x1A pass unchanged, and invalid UTF-8 is read as Windows-1252.
  const Cas cas[] = {
      {"image PNG", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20), false, ""},
      {"un NUL dans une table", std::string("\nA\tB\t1\t2\t3\0\n", 13), false, ""},
      {"caractère d'échappement", "\nA\tB\t1\t2\t3\x1B[0m\n", false, ""},
      {"UTF-16 d'un binaire", std::string("\xFF\xFE\x01\0\x02\0", 6), false, ""},
      {"saut de page et fin DOS", "\nA\tB\x0C\t1\r\n\x1A", true, "\nA\tB\x0C\t1\r\n\x1A"},
      // Bytes Windows-1252 leaves undefined are letters of Macintosh texts.
      {"octets indéfinis en Windows-1252", "\nA\x8F\tB\n", true, "\nA\xC2\x8F\tB\n"},
      {"UTF-8 valide", "\nÉ\tB\n", true, "\nÉ\tB\n"},
      {"UTF-8 invalide : Windows-1252", "\n\xC9\xE9\tB\n", true, "\nÉé\tB\n"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    // Preset to avant so the test sees TexteTableau overwrite it, leaving an empty text on
    // refusal.
    std::string lu = "avant";
    EXPECT_EQ(formats::TexteTableau(k.octets, lu), k.texte);
    EXPECT_EQ(lu, k.lu);
  }
  Table t;
  bool montre = false;
  // Records whether the preview would have been shown; the assignment also returns true.
  formats::ContexteFormats().FenetresImport.AfficheVisuImportTab = [&montre](TVisuImportTab&) { return montre = true; };
  // A PNG head, 200 control bytes, then a valid table row: the valid row must not spare the file
  // from refusal.
  const std::string binaire = cas[0].octets + std::string(200, '\x07') + "\nA\tB\t1\t2\t3\n";
  const std::string chemin = t.Dossier.Fichier("image.txt");
  testsupport::EcritOctets(chemin, binaire);
  EXPECT_FALSE(t.Importe(chemin, formats::TypeImportTableTexte));
  EXPECT_FALSE(montre);
  EXPECT_EQ(t.Cavite(), nullptr);
  EXPECT_EQ(t.R().LesPointsSurface()->Count(), 0);
  // The file on disk is byte for byte the one that was written.
  EXPECT_EQ(testsupport::LitOctets(chemin), binaire);
  ASSERT_EQ(t.Dialogues.Messages().size(), 1u);
  EXPECT_EQ(t.Dialogues.Messages()[0], "il n'y a aucune ligne à importer. Vérifiez la structure du fichier " + chemin +
                                            " : le fichier n'est pas un fichier texte.");
}

// A text that is no table of shots, PocketTopo's two text exports (written
// by PocketTopo itself), is refused before the preview, named by its first
// lines, and nothing is imported; a table whose stations are named like
// PocketTopo's sections still reads.
TEST(ImportTabTxt, ExportTextePocketTopoRefuse) {
  const testsupport::DossierFixtures dossier("pockettopo");
  struct Cas {
    const char* fichier;
    std::string lignes;  // the first lines, as the message names them
  };
  // The message quotes the first lines between « and », separated by commas; the third tahoma line
  // is cut short and ends with ...
  const Cas cas[] = {
      {"Demo.txt", "« FIX », « 503.0 600123.000 200456.000 777.770 », « TRIP »"},
      {"tahoma.txt",
       "« Tahoma East A   (feet, 360) », « [1]: 2015/06/22     0.00  \"initial downward branch\" », "
       "« [2]: 2015/06/23     0.00  \"upward infeeder from junction roo... »"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.fichier);
    Table t;
    bool montre = false;
    formats::ContexteFormats().FenetresImport.AfficheVisuImportTab = [&montre](TVisuImportTab&) {
      return montre = true;
    };
    const std::string chemin = dossier + k.fichier;
    EXPECT_FALSE(t.Importe(chemin, formats::TypeImportTableTexte));
    EXPECT_FALSE(montre);
    EXPECT_EQ(t.Cavite(), nullptr);
    EXPECT_EQ(t.R().LesPointsSurface()->Count(), 0);
    ASSERT_EQ(t.Dialogues.Messages().size(), 1u);
    EXPECT_EQ(t.Dialogues.Messages()[0],
              "il n'y a aucune ligne à importer. Vérifiez la structure du fichier " + chemin + " : " + k.lignes + ".");
    // Cleared so the callback does not outlive this case; the import after the loop runs with no
    // preview port.
    formats::ContexteFormats().FenetresImport.AfficheVisuImportTab = nullptr;
  }
  Table t;
  // Stations named TRIP, DATA and FIX, words found in the refused exports, still give two shots
  // here.
  ASSERT_TRUE(t.ImporteTable("\nTRIP\tDATA\t0\t0\t10\tx\nDATA\tFIX\t90\t0\t5\ty\n"))
      << ::testing::PrintToString(t.Dialogues.Messages());
  ASSERT_NE(t.Cavite(), nullptr);
  EXPECT_EQ(t.Cavite()->Visees.Count(), 2);
  EXPECT_NE(t.Station("FIX"), nullptr);
}

TEST(ImportTabTxt, AnnulerEtEnTeteSeulSansMessage) {
  Table t;
  // Cancelling the preview returns false without adding the cave or its entrance and without a
  // message.
  formats::ContexteFormats().FenetresImport.AfficheVisuImportTab = [](TVisuImportTab&) { return false; };
  EXPECT_FALSE(t.ImporteTable("cavité\tG\nentrée\tE\t1\t2\t3\nvisées\nE\tA\t0\t0\t10\n"));
  EXPECT_EQ(t.Cavite(), nullptr);
  EXPECT_EQ(t.R().LesPointsSurface()->Count(), 0);
  EXPECT_TRUE(t.Dialogues.Messages().empty());
  formats::ContexteFormats().FenetresImport.AfficheVisuImportTab = nullptr;
  // A header with no table lines fails before any preview, again with no message.
  EXPECT_FALSE(t.ImporteTable("cavité\tG\nentrée\tE\t1\t2\t3\n"));
  EXPECT_TRUE(t.Dialogues.Messages().empty());
  EXPECT_EQ(t.Cavite(), nullptr);
}

TEST(ImportTabTxt, EntreeEnWGS84ContreCs2cs) {
  Table t;
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionAutres));
  formats::ContexteFormats().FenetresImport.AfficheVisuImportTab = [](TVisuImportTab& v) {
    // The callback declares the entrance in WGS84 in place of the network's own system.
    v.TypeCoord = TVisuImportTab::TypeCoordEntree::WGS84;
    return true;
  };
  // The first coordinate is the latitude.
  ASSERT_TRUE(t.ImporteTable("entrée\tE\t44,25\t2.5\t512\nvisées\nE\tA\t0\t0\t10\tx\n"))
      << (t.Dialogues.Messages().empty() ? formats::ContexteFormats().Import.RaisonAbandon : t.Dialogues.Messages().back());
  EXPECT_EQ(t.R().Projection.substr(0, 3), "UTM");
  // Longitude 2.5° E falls in UTM zone 31, which spans 0° to 6° E: floor((2.5 + 180) / 6) + 1 =
  // 31.
  EXPECT_EQ(t.R().NumFuseau, 31);
  const survey::TPointSpeleo* e = t.PointSurface("E");
  ASSERT_NE(e, nullptr);
  EXPECT_DOUBLE_EQ(e->Z, 512);
  // The zone checks above run without cs2cs; only the coordinate comparison below needs it.
  EXIGE_PROGRAMMES("cs2cs");
  // EPSG:32631 is WGS84 UTM zone 31 north, the zone the import chose; one millimetre of difference
  // is allowed.
  const auto oracle = oracle::Cs2cs("EPSG:4326", "EPSG:32631", {{44.25, 2.5}});
  ASSERT_TRUE(oracle) << "cs2cs a échoué";
  oracle::AnnonceOracle("cs2cs");
  EXPECT_NEAR(e->X, (*oracle)[0][0], 1e-3);
  EXPECT_NEAR(e->Y, (*oracle)[0][1], 1e-3);
}

// The same four shots written in each input type; the stations against
// cavern's reduction of the tape, compass and clino readings.
TEST(ImportTabTxt, TypesDeSaisieCommeSurvex) {
  EXIGE_PROGRAMMES("cavern", "dump3d");
  struct Visee {
    const char *de, *a;
    double l, az, p;
  };
  const Visee visees[] = {{"A", "B", 10, 30, -20}, {"B", "C", 15, 120, 35}, {"C", "D", 7.5, 250, -60},
                          {"D", "E", 12, 340, 5}};
  // The Survex reference fixes A at the origin and gives the four shots as tape, compass and
  // clino, in degrees.
  std::string svx = "*fix A 0 0 0\n*data normal from to tape compass clino\n";
  for (const Visee& v : visees)
    svx += std::string(v.de) + " " + v.a + " " + foundation::ReelEnTexteExact(v.l) + " " +
           foundation::ReelEnTexteExact(v.az) + " " + foundation::ReelEnTexteExact(v.p) + "\n";
  Table t;
  // cavern runs once, in the folder of a network that is not imported into; every form below is
  // compared with its positions.
  const testsurvey::ResultatSurvex survex = testsurvey::LanceCavern(svx, t.Dossier.Chemin());
  ASSERT_TRUE(survex.Ok) << survex.Erreur;
  std::cout << "[ oracle  ] Survex (cavern)\n";
  struct Forme {
    const char* nom;
    std::vector<int> titres;
  };
  using namespace formats;
  const Forme formes[] = {
      {"L+P", {TabPtStat, TabPtVis, TabAz, TabP, TabL}},
      {"Lh+P", {TabPtStat, TabPtVis, TabAz, TabP, TabLh}},
      {"L+dH", {TabPtStat, TabPtVis, TabAz, TabL, TabdH}},
      {"Lh+dH", {TabPtStat, TabPtVis, TabAz, TabLh, TabdH}},
      {"L+Prof", {TabPtStat, TabPtVis, TabAz, TabL, TabProf}},
  };
  for (const Forme& f : formes) {
    SCOPED_TRACE(f.nom);
    Table r;
    std::string texte = "entrée\tA\t0\t0\t0\nvisées\n";
    double z = 0;
    for (const Visee& v : visees) {
      // Degrees to radians for sin and cos; z accumulates the depth of each target, the value that
      // a Prof column carries.
      const double p = v.p * std::numbers::pi / 180;
      z += v.l * std::sin(p);
      std::string ligne = std::string(v.de) + "\t" + v.a + "\t" + foundation::ReelEnTexteExact(v.az);
      // Columns 0 to 2 are always station, target and azimuth, and from 3 on each value is
      // computed per title. For the first shot, 10 m at -20°: Lh = 10·cos 20° ≈ 9.397, dH =
      // 10·sin(-20°) ≈ -3.420, and Prof at B ≈ -3.420.
      for (size_t k = 3; k < f.titres.size(); ++k) {
        double x = 0;
        switch (f.titres[k]) {
          case TabP: x = v.p; break;
          case TabL: x = v.l; break;
          case TabLh: x = v.l * std::cos(p); break;
          case TabdH: x = v.l * std::sin(p); break;
          case TabProf: x = z; break;
        }
        ligne += "\t" + foundation::ReelEnTexteExact(x);
      }
      texte += ligne + "\n";
    }
    const std::vector<int> titres = f.titres;
    // The file carries no titles, so the callback sets them from the form after checking that the
    // column count matches.
    formats::ContexteFormats().FenetresImport.AfficheVisuImportTab = [titres](TVisuImportTab& v) {
      EXPECT_EQ(v.NombreColonnes, static_cast<int>(titres.size()));
      for (size_t c = 0; c < titres.size() && c < v.Titres.size(); ++c) v.Titres[c] = titres[c];
      return true;
    };
    ASSERT_TRUE(r.ImporteTable(texte));
    // The positions are compared after CalculeReseau has reduced the network.
    r.R().CalculeReseau();
    for (const char* nom : {"B", "C", "D", "E"}) {
      const survey::TPointSpeleo* p = r.Station(nom);
      ASSERT_NE(p, nullptr) << nom;
      // cavern's positions are looked up by lower-case names, hence EnMinuscules.
      const auto s = survex.Positions.find(foundation::EnMinuscules(nom));
      ASSERT_NE(s, survex.Positions.end()) << nom;
      EXPECT_NEAR(p->X, s->second[0], 0.01) << nom;
      EXPECT_NEAR(p->Y, s->second[1], 0.01) << nom;
      EXPECT_NEAR(p->Z, s->second[2], 0.01) << nom;
    }
  }
}

}  // namespace

namespace {

// A depth row reads the depth at its target: a plumb 5 m row whose depths,
// read to the centimetre, differ by 5.01 m is a vertical shot that keeps the
// change, its line named; the next row starts from the depth read at its
// station.
TEST(ImportTabTxt, ProfondeurAuDelaDeLaLongueurNommee) {
  Table t;
  const std::vector<int> titres{formats::TabPtStat, formats::TabPtVis, formats::TabAz, formats::TabL,
                                formats::TabProf};
  formats::ContexteFormats().FenetresImport.AfficheVisuImportTab = [titres](TVisuImportTab& v) {
    for (size_t c = 0; c < titres.size() && c < v.Titres.size(); ++c) v.Titres[c] = titres[c];
    return true;
  };
  ASSERT_TRUE(t.ImporteTable("entrée\tA\t0\t0\t0\nvisées\nA\tB\t0\t5\t-5.01\nB\tC\t90\t5\t-8.01\n"));
  EXPECT_EQ(t.Dialogues.Messages(),
            std::vector<std::string>{"table.txt, ligne 3 : la profondeur change de -5.01 m sur une visée de 5 m : la "
                                     "visée est posée à la verticale et garde la variation."});
  t.R().CalculeReseau();
  const survey::TPointSpeleo* b = t.Station("B");
  const survey::TPointSpeleo* c = t.Station("C");
  ASSERT_TRUE(b && c);
  // B lies straight below A, at a horizontal distance of 0.
  EXPECT_NEAR(std::hypot(b->X, b->Y), 0, 1e-9);
  EXPECT_NEAR(b->Z, -5.01, 1e-9);
  EXPECT_NEAR(c->X, 4, 1e-9);
  EXPECT_NEAR(c->Z, -8.01, 1e-9);
}

// In the temporary document of a partial import the entrance's coordinates
// are not read: the staged entrance is (0, 0, 0).
TEST(ImportTabTxt, ImportPartielEntreeALOrigine) {
  Table t;
  const std::string chemin = t.Fichier("entrée\tE\t1000\t2000\t300\nvisées\nE\tA\t0\t0\t10\tx\n");
  ASSERT_TRUE(formats::ImporteFichierAutre(chemin, formats::TypeImportTableTexte, true, &t.R()));
  const survey::TPointSpeleo* e = t.PointSurface("E");
  ASSERT_NE(e, nullptr);
  // The file's 1000, 2000 and 300 are not read, so E is expected at the origin.
  EXPECT_EQ(e->X, 0);
  EXPECT_EQ(e->Y, 0);
  EXPECT_EQ(e->Z, 0);
}

}  // namespace
