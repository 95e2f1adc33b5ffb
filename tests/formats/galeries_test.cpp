// The branch walk, the gallery dialog with its memory file, and the stations
// distributed into the galleries.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/formats/import_test_support.h"
#include "formats/contexte_formats.h"

namespace testformats {
namespace {

using formats::ResultatNommeGal;
using formats::TNommeGalDlg;
using formats::TLigneNommeGal;

// Entrance A; a main line 1-4; a branch 10-12 leaving 2; a one-shot spur 3a.
const char* kVisees =
    "A 1 5 0 -10 0 0 0 0 N I * N\r\n"
    "1 2 5 10 -10 0 0 0 0 N I * N\r\n"
    "2 3 5 20 -10 0 0 0 0 N I * N\r\n"
    "3 4 5 30 -10 0 0 0 0 N I * N\r\n"
    "2 10 5 120 0 0 0 0 0 N I * N\r\n"
    "10 11 5 130 0 0 0 0 0 N I * N\r\n"
    "11 12 5 140 0 0 0 0 0 N I * N\r\n"
    "3 3a 2 300 0 0 0 0 0 N I * N\r\n";

// Holds a copy of the dialog's rows, taken inside the callback, so the assertions can run after
// Importe has returned.
struct Lignes {
  std::vector<TLigneNommeGal> vues;
};

TEST(Galeries, BranchesEtNomsParDefaut) {
  ReseauImport r;
  Lignes vu;
  // The callback stands in for the window: it copies the proposed rows, checks the origin text and
  // the hidden origin button, and returns Ok so the proposal is accepted unchanged.
  formats::ContexteFormats().FenetresImport.AfficheNommeGal = [&](TNommeGalDlg& d) {
    vu.vues = d.Lignes;
    EXPECT_EQ(d.TexteOrigine, "Point origine du lever : A");
    EXPECT_FALSE(d.BoutonOrigineVisible);
    return ResultatNommeGal::Ok;
  };
  ASSERT_TRUE(r.Importe(r.Tro(EnTeteTro() + kVisees)));
  // Asserted before indexing [0] and [1]: kVisees splits into the main line from A and the branch
  // leaving 2, while the spur 3a makes no row of its own.
  ASSERT_EQ(vu.vues.size(), 2u);
  const TLigneNommeGal& l0 = vu.vues[0];
  const TLigneNommeGal& l1 = vu.vues[1];
  EXPECT_EQ(l0.Designation, "Galerie d'entrée");
  EXPECT_EQ(l0.Rattach, "A");
  EXPECT_EQ(l0.Debut, "1");
  EXPECT_EQ(l0.Fin, "4");
  EXPECT_EQ(l1.Designation, "Galerie n° 1");
  EXPECT_EQ(l1.Rattach, "2");
  EXPECT_EQ(l1.Debut, "10");
  EXPECT_EQ(l1.Fin, "12");
  // Both rows are checked by default, which is why each of them becomes a gallery below.
  EXPECT_TRUE(l0.Cochee && l1.Cochee);
  TCavite* c = r.Cavite();
  ASSERT_EQ(c->Galeries.Count(), 2);
  EXPECT_EQ(c->Galeries.UnObjet(0)->NomGalerie, "Galerie d'entrée");
  EXPECT_EQ(c->Galeries.UnObjet(1)->NomGalerie, "Galerie n° 1");
  // Station 11 lies on the branch 10-12, hence gallery 1; the spur 3a and the main line's end 4
  // both fall in gallery 0, and 3a is also expected to be an annex.
  EXPECT_EQ(GalerieDuPoint(r.Station("11")), c->Galeries.UnObjet(1));
  EXPECT_EQ(GalerieDuPoint(r.Station("3a")), c->Galeries.UnObjet(0));
  EXPECT_EQ(GalerieDuPoint(r.Station("4")), c->Galeries.UnObjet(0));
  EXPECT_TRUE(r.Station("3a")->EstAnnexe());
  EXPECT_EQ(c->LaGalerieActive, c->Galeries.First());
  EXPECT_EQ(c->Visees.Count(), 8);
}

// The imports below share GalCochees.txt in the test folder and must run in this order, since most
// of them read what the one before wrote.
TEST(Galeries, MemoireRestaureeAuMemeChemin) {
  ReseauImport r;
  const std::string chemin = r.Tro(EnTeteTro() + kVisees, "memoire.tro");
  // The queued answer supplies the name that Renomme(1) gives row 1 in the callback below.
  r.Dialogues.QueuePrompt(std::string("Réseau nord"));
  formats::ContexteFormats().FenetresImport.AfficheNommeGal = [](TNommeGalDlg& d) {
    EXPECT_TRUE(d.Renomme(1));
    return ResultatNommeGal::Ok;
  };
  ASSERT_TRUE(r.Importe(chemin));
  EXPECT_EQ(r.Cavite()->Galeries.UnObjet(1)->NomGalerie, "Réseau nord");
  std::string memoire = testsupport::LitOctets(r.Dossier.Fichier("GalCochees.txt"));
  // Expected memory: the .tro path, then one line per row with a 1 before the name, both rows
  // being checked here, each line ended by CR LF and the whole in Windows-1252.
  EXPECT_EQ(memoire, foundation::VersWindows1252(chemin + "\r\n1Galerie d'entrée\r\n1Réseau nord\r\n"));
  // Same path again, as proposed: the names come back.
  formats::ContexteFormats().FenetresImport = formats::PortsImport();
  ASSERT_TRUE(r.Importe(chemin));
  EXPECT_EQ(r.Cavite()->Galeries.UnObjet(1)->NomGalerie, "Réseau nord");
  // Row 1 unchecked, then the same path: it stays unchecked, one gallery.
  formats::ContexteFormats().FenetresImport.AfficheNommeGal = [](TNommeGalDlg& d) {
    d.Coche(1, false);
    return ResultatNommeGal::Ok;
  };
  // This import saves row 1 unchecked in the memory; the next one checks that the dialog reads it
  // back with its name kept.
  ASSERT_TRUE(r.Importe(chemin));
  formats::ContexteFormats().FenetresImport.AfficheNommeGal = [](TNommeGalDlg& d) {
    EXPECT_TRUE(d.FichierOK);
    EXPECT_FALSE(d.Cochee(1));
    EXPECT_EQ(d.DesignGal(1), "Réseau nord");
    return ResultatNommeGal::Ok;
  };
  ASSERT_TRUE(r.Importe(chemin));
  EXPECT_EQ(r.Cavite()->Galeries.Count(), 1);
  // Another file ignores the memory: the default names.
  formats::ContexteFormats().FenetresImport.AfficheNommeGal = [](TNommeGalDlg& d) {
    EXPECT_FALSE(d.FichierOK);
    EXPECT_EQ(d.DesignGal(1), "Galerie n° 1");
    EXPECT_TRUE(d.Cochee(1));
    return ResultatNommeGal::Ok;
  };
  // A different path: FichierOK is false and the dialog falls back to the default names with both
  // rows checked, so two galleries come back.
  ASSERT_TRUE(r.Importe(r.Tro(EnTeteTro() + kVisees, "autre.tro")));
  EXPECT_EQ(r.Cavite()->Galeries.Count(), 2);
}

TEST(Galeries, GalerieDEntreeObligatoireEtToutDecoche) {
  ReseauImport r;
  // Row 0 cannot be unchecked: Coche(0, false) and Zero both leave it checked, while Tout and Zero
  // do set row 1.
  formats::ContexteFormats().FenetresImport.AfficheNommeGal = [](TNommeGalDlg& d) {
    d.Coche(0, false);
    EXPECT_TRUE(d.Cochee(0));
    d.Tout();
    EXPECT_TRUE(d.Cochee(1));
    d.Zero();
    EXPECT_TRUE(d.Cochee(0));
    EXPECT_FALSE(d.Cochee(1));
    EXPECT_FALSE(d.Renomme(1));  // only a checked row is renamed
    return ResultatNommeGal::Ok;
  };
  ASSERT_TRUE(r.Importe(r.Tro(EnTeteTro() + kVisees)));
  ASSERT_EQ(r.Dialogues.Messages().size(), 1u);
  EXPECT_EQ(r.Dialogues.Messages()[0], "La galerie d'entrée doit obligatoirement être individualisée");
  TCavite* c = r.Cavite();
  ASSERT_EQ(c->Galeries.Count(), 1);
  EXPECT_EQ(c->Galeries.First()->NomGalerie, "Galerie d'entrée");
  // Eight stations: 1, 2, 3, 4, 10, 11, 12 and 3a, with A left out.
  EXPECT_EQ(r.NombreStations(), 8);  // A is the surface point
  EXPECT_EQ(c->Visees.Count(), 8);
}

TEST(Galeries, ParcoursSuitLesNumerosEtLeDernierCandidat) {
  // At 2 (three shots) the walk goes on to 3 (next number), not to 7; at 5
  // (two shots) it goes on through the other shot whatever its name.
  ReseauImport r;
  Lignes vu;
  formats::ContexteFormats().FenetresImport.AfficheNommeGal = [&](TNommeGalDlg& d) {
    vu.vues = d.Lignes;
    return ResultatNommeGal::Ok;
  };
  // At 2 the shots go to 1, 7 and 3; at 5 they go to 3 and X; 7-8 forms the second row, which
  // starts at 7.
  const std::string visees =
      "A 1 5 0 0 0 0 0 0 N I * N\r\n"
      "1 2 5 0 0 0 0 0 0 N I * N\r\n"
      "2 7 5 90 0 0 0 0 0 N I * N\r\n"
      "2 3 5 0 0 0 0 0 0 N I * N\r\n"
      "3 5 5 0 0 0 0 0 0 N I * N\r\n"
      "5 X 5 0 0 0 0 0 0 N I * N\r\n"
      "7 8 5 90 0 0 0 0 0 N I * N\r\n";
  ASSERT_TRUE(r.Importe(r.Tro(EnTeteTro() + visees)));
  ASSERT_EQ(vu.vues.size(), 2u);
  // The walk 1, 2, 3, 5, X ends the entrance row at X, the last station it reaches.
  EXPECT_EQ(vu.vues[0].Fin, "X");
  EXPECT_EQ(vu.vues[1].Debut, "7");
  EXPECT_EQ(vu.vues[1].Fin, "8");
}

TEST(Galeries, DialogueSansFenetreEstAccepte) {
  ReseauImport r;
  // The dialog is driven with no window port: Init takes the .tro path and the entrance E,
  // NouvelleGal adds rows, and NumFin and NumRang edit row 1 by index, leaving it the selected
  // row.
  TNommeGalDlg d;
  d.Init(r.Dossier.Fichier("x.tro"), "E");
  d.NouvelleGal("G0", "1", nullptr, "E");
  d.NouvelleGal("G1", "5", nullptr, "3");
  d.NumFin(1, "9");
  d.NumRang(1, 4);
  EXPECT_EQ(d.LigneSelectionnee, 1);
  EXPECT_EQ(d.Lignes[1].Fin, "9");
  EXPECT_EQ(d.Lignes[1].Rang, "4");
  // Out-of-range indexes read as empty: no name for row 5, and unchecked for -1.
  EXPECT_EQ(d.DesignGal(5), "");
  EXPECT_FALSE(d.Cochee(-1));
  // Execute with no window returns Ok and writes the memory file.
  EXPECT_EQ(d.Execute(), ResultatNommeGal::Ok);
  EXPECT_TRUE(platform::FileExists(r.Dossier.Fichier("GalCochees.txt")));
  // Annuler leaves the memory as it was.
  TNommeGalDlg e;
  e.Init(r.Dossier.Fichier("y.tro"), "E");
  e.NouvelleGal("H0", "1", nullptr, "E");
  // Closing with Annuler must not write this dialog's rows, so y.tro never appears in the memory.
  e.Ferme(ResultatNommeGal::Annuler);
  EXPECT_EQ(testsupport::LitOctets(r.Dossier.Fichier("GalCochees.txt")).find("y.tro"), std::string::npos);
}

}  // namespace
}  // namespace testformats
