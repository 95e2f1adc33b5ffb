// The printed column tables on the recording canvas: column widths and
// positions, the fitting of a column's text, and the calls of a table opened,
// filled and closed at the print cursor.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/contexte_foundation.h"
#include "platform/text_log_canvas.h"
#include "views/grille_impression.h"

using namespace views;

namespace {

// The print cursor on a recording canvas: characters 30 dots wide, lines 50
// dots high, the margin at 100 and the table at Y = 1000.
class CurseurEnregistre {
 public:
  CurseurEnregistre() {
    foundation::ContexteImpression& c = foundation::ContexteFoundation().Impression;
    c.CanvasPrn = &canvas;
    c.LargCaractPrn = 30;
    c.HautLignePrn = 50;
    c.MargeGauchePrn = 100;
    c.YCourantPrn = 1000;
  }
  platform::TextLogCanvas canvas{5000, 7000};

 private:
  foundation::GardeImpression garde_;
};

int32_t Y() { return foundation::ContexteFoundation().Impression.YCourantPrn; }

}  // namespace

TEST(GrilleImpression, LargeursEtDebutsDesColonnes) {
  CurseurEnregistre curseur;
  TGrille g;
  g.AjouteColonne("Nom", TAlignement::taLeftJustify, 10);
  // One column of 10 characters at 30 dots: 10 x 30 + 40.
  EXPECT_EQ(g.Colonne(0).Largeur, 340);
  EXPECT_EQ(g.LargeurGrille, 340);
  g.AjouteColonne("Long.", TAlignement::taRightJustify, 6);
  g.AjouteColonne("Az.", TAlignement::taCenter, 1);
  EXPECT_EQ(g.Colonne(1).Debut, 340);
  EXPECT_EQ(g.Colonne(1).Largeur, 220);
  EXPECT_EQ(g.Colonne(2).Debut, 560);
  EXPECT_EQ(g.Colonne(2).Largeur, 70);
  EXPECT_EQ(g.LargeurGrille, 630);
  EXPECT_FALSE(g.CadreTrace);
  EXPECT_FALSE(g.GrilleFinie);
  EXPECT_THROW(g.LitColonne(3, "x"), std::out_of_range);
  EXPECT_THROW(g.LitColonne(-1, "x"), std::out_of_range);
}

TEST(GrilleImpression, TexteAjusteALaColonne) {
  struct Cas {
    const char* nom;
    TAlignement alignement;
    const char* texte;
    const char* ecrit;
  };
  const Cas cas[] = {
      {"à gauche, complété", TAlignement::taLeftJustify, "abc", "abc  "},
      {"à gauche, coupé", TAlignement::taLeftJustify, "abcdefg", "abcde"},
      {"à gauche, accents comptés en caractères", TAlignement::taLeftJustify, "éèàùç-x", "éèàùç"},
      {"à droite, complété", TAlignement::taRightJustify, "12", "   12"},
      {"à droite, jamais coupé", TAlignement::taRightJustify, "1234567", "1234567"},
      {"centré, moitié de l'écart à gauche", TAlignement::taCenter, "ab", " ab"},
      {"centré, coupé", TAlignement::taCenter, "abcdefg", "abcde"},
      {"vide à droite", TAlignement::taRightJustify, "", "     "},
  };
  for (const Cas& c : cas) {
    TColonnePrn col;
    col.Alignement = c.alignement;
    col.NbreCaract = 5;
    EXPECT_EQ(col.TexteAjuste(c.texte), c.ecrit) << c.nom;
  }
}

TEST(GrilleImpression, EnteteLignesEtCadre) {
  CurseurEnregistre curseur;
  TGrille g;
  g.AjouteColonne("Nom", TAlignement::taLeftJustify, 10);
  g.AjouteColonne("Long.", TAlignement::taRightJustify, 6);
  g.TraceEntete();
  EXPECT_TRUE(g.CadreTrace);
  EXPECT_EQ(g.Yhaut, 1000);
  g.LitColonne(0, "A1");
  g.LitColonne(1, "12.5");
  g.EcritLigne();
  g.EffaceColonnes();
  g.LitColonne(0, "A2");
  g.EcritLigne();
  // Each rule moves the cursor one dot, each line 50 dots.
  EXPECT_EQ(Y(), 1000 + 1 + 50 + 1 + 50 + 1 + 50 + 1);
  EXPECT_EQ(g.Ybas, 1153);
  g.FinitGrille();
  EXPECT_TRUE(g.GrilleFinie);
  EXPECT_FALSE(g.CadreTrace);
  // The texts start 20 dots right of each column's edge (margin 100).
  const std::vector<std::string> attendu = {
      "LineTo 100,1000 660,1000",
      "TextOut 120,1001 esc=0 \"Nom       \"",
      "TextOut 460,1001 esc=0 \" Long.\"",
      "LineTo 100,1051 660,1051",
      "TextOut 120,1052 esc=0 \"A1        \"",
      "TextOut 460,1052 esc=0 \"  12.5\"",
      "LineTo 100,1102 660,1102",
      "TextOut 120,1103 esc=0 \"A2        \"",
      "TextOut 460,1103 esc=0 \"      \"",
      "LineTo 100,1153 660,1153",
      "LineTo 100,1000 100,1153",
      "LineTo 440,1000 440,1153",
      "LineTo 660,1000 660,1153",
  };
  EXPECT_EQ(curseur.canvas.Log, attendu);
}

TEST(GrilleImpression, FinieSansLigneTraceSeulementLeBordDroit) {
  CurseurEnregistre curseur;
  TGrille g;
  g.AjouteColonne("Nom", TAlignement::taLeftJustify, 10);
  g.AjouteColonne("Long.", TAlignement::taRightJustify, 6);
  g.TraceEntete();
  curseur.canvas.Log.clear();
  g.FinitGrille();
  // No row: Ybas is 0, so no left edge; the right edge of the last column.
  EXPECT_EQ(curseur.canvas.Log, std::vector<std::string>{"LineTo 660,1000 660,0"});
  EXPECT_TRUE(g.GrilleFinie);
}

TEST(GrilleImpression, UneNouvelleTableRepartDuCurseur) {
  CurseurEnregistre curseur;
  TGrille g;
  g.AjouteColonne("Nom", TAlignement::taLeftJustify, 2);
  g.TraceEntete();
  g.EcritLigne();
  g.FinitGrille();
  // A second table opened lower: its rows, not the first table's, bound it.
  foundation::ContexteFoundation().Impression.YCourantPrn = 3000;
  g.TraceEntete();
  EXPECT_EQ(g.Ybas, 0);
  EXPECT_EQ(g.Yhaut, 3000);
  EXPECT_FALSE(g.GrilleFinie);
  g.EcritLigne();
  EXPECT_EQ(g.Ybas, 3000 + 1 + 50 + 1 + 50);
}

TEST(GrilleImpression, RefusSansColonneNiCanvas) {
  CurseurEnregistre curseur;
  TGrille vide;
  EXPECT_THROW(vide.FinitGrille(), std::logic_error);
  TGrille g;
  g.AjouteColonne("Nom", TAlignement::taLeftJustify, 2);
  foundation::ContexteFoundation().Impression.CanvasPrn = nullptr;
  EXPECT_THROW(g.TraceEntete(), std::logic_error);
}
