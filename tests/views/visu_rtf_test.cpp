// The title-block rich text: the reader's lines, segments and tables on the
// title-block editor's line-shaped text and on other writers' forms, the
// measures and the drawing on the recording canvas and on the Qt image
// canvas (alignment, colour, baselines, sizes on screen and printed).
#include "views/visu_rtf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "platform/qt/qt_canvas.h"
#include "platform/text_log_canvas.h"

namespace {

using platform::kBlack;
using platform::kWhite;
using views::TTexteRTF;
using views::TVisuRTF;

std::vector<std::string> Decoupe(const std::string& rtf) {
  std::vector<std::string> lignes;
  size_t debut = 0;
  for (size_t i = rtf.find('\n'); i != std::string::npos; i = rtf.find('\n', debut)) {
    lignes.push_back(rtf.substr(debut, i - debut));
    debut = i + 1;
  }
  lignes.push_back(rtf.substr(debut));
  return lignes;
}

std::string TexteLigne(const views::TLigneFormatee& l) {
  std::string t;
  for (const auto& s : l.ListeTextes) t += s->Texte;
  return t;
}

std::vector<std::string> Textes(const TTexteRTF& r) {
  std::vector<std::string> t;
  for (const auto& l : r.Lignes) t.push_back(TexteLigne(*l));
  return t;
}

// The segment holding the text.
const views::TTexteFormate* Segment(const TTexteRTF& r, const std::string& texte) {
  for (const auto& l : r.Lignes)
    for (const auto& s : l->ListeTextes)
      if (s->Texte == texte) return s.get();
  return nullptr;
}

// The view scale set for a test: EchelleVue x 10 is the screen size factor.
class Ecran : public ::testing::Test {
 protected:
  explicit Ecran(double echelle = 0.1) {
    foundation::ContexteFoundation().Vue.EchelleVue = echelle;
    foundation::ContexteFoundation().Impression.EnImpression = false;
  }
  foundation::GardeContexteFoundation garde_;
};

const char* const EnTete = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}";

TEST(LectureRTF, ExempleDuCartoucheAvecEtSansLigneVideFinale) {
  const std::vector<std::string> avec = {EnTete, "\\viewkind4\\uc1\\pard\\qc\\b Titre\\b0\\par", "}", ""};
  const std::vector<std::string> sans = {avec[0], avec[1], avec[2]};
  const std::vector<std::string> nul = {avec[0], avec[1], avec[2], std::string(1, '\0')};
  for (const auto* lignes : {&avec, &sans, &nul}) {
    const TTexteRTF r = views::LitTexteRTF(*lignes);
    SCOPED_TRACE(lignes->size());
    ASSERT_EQ(r.Lignes.size(), 1u);
    EXPECT_EQ(r.Lignes[0]->Alignmt, views::AlignCentre);
    EXPECT_EQ(TexteLigne(*r.Lignes[0]), "Titre");
    const auto* titre = Segment(r, "Titre");
    ASSERT_NE(titre, nullptr);
    EXPECT_TRUE(titre->UnFormat.Gras);
    EXPECT_EQ(titre->UnFormat.Police, "Arial");
    EXPECT_EQ(titre->UnFormat.UnAlignmt, views::AlignCentre);
  }
  // The last text line is read even when no line follows it.
  const TTexteRTF r = views::LitTexteRTF({EnTete, "\\viewkind4\\uc1\\pard Un\\par", "Deux"});
  EXPECT_EQ(Textes(r), (std::vector<std::string>{"Un", "Deux"}));
}

// One case per control word or escape of the acceptance table: the segment
// holding `texte` has the expected format.
TEST(LectureRTF, MotsEtEchappements) {
  const std::string couleurs = "{\\colortbl ;\\red255\\green0\\blue0;}";
  const std::string polices = "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Times New Roman;}}";
  struct Case {
    const char* nom;
    std::string rtf;
    std::vector<std::string> lignes;
    const char* texte;
    platform::Colour couleur = kBlack;
    const char* police = "";
    int32_t taille = 24;
    bool gras = false;
  };
  const Case cases[] = {
      {"cf1 rouge", "{\\rtf1" + couleurs + "\\cf1 R\\cf0 N}", {"RN"}, "R", 0x0000FF},
      {"cf0 revient au noir", "{\\rtf1" + couleurs + "\\cf1 R\\cf0 N}", {"RN"}, "N", kBlack},
      {"cf hors table sans effet", "{\\rtf1" + couleurs + "\\cf1 R\\cf7 N}", {"RN"}, "RN", 0x0000FF},
      {"f1 seconde police", "{\\rtf1" + polices + "\\f1 T}", {"T"}, "T", kBlack, "Times New Roman"},
      {"f5 sans effet", "{\\rtf1" + polices + "\\f1 T\\f5 U}", {"TU"}, "TU", kBlack, "Times New Roman"},
      {"police par deff", "{\\rtf1\\deff1" + polices + "D}", {"D"}, "D", kBlack, "Times New Roman"},
      {"fs24 douze points", "{\\rtf1\\fs24 A}", {"A"}, "A", kBlack, "", 24},
      {"fs clampé", "{\\rtf1\\fs99999999999999999999999 A}", {"A"}, "A", kBlack, "", views::TailleMaxDemiPoints},
      {"e9 minuscules", "{\\rtf1 caf\\'e9}", {"café"}, "café"},
      {"E9 majuscules", "{\\rtf1 caf\\'E9}", {"café"}, "café"},
      {"80 euro", "{\\rtf1 5 \\'80}", {"5 €"}, "5 €"},
      {"échappement invalide tel quel", "{\\rtf1 a\\'zz}", {"a\\'zz"}, "a\\'zz"},
      {"échappement tronqué tel quel", "{\\rtf1 a\\'e", {"a\\'e"}, "a\\'e"},
      {"u avec repli", "{\\rtf1\\uc1 soulign\\u233\\'e9e}", {"soulignée"}, "soulignée"},
      {"symboles", "{\\rtf1 a\\\\b\\{c\\}}", {"a\\b{c}"}, "a\\b{c}"},
      {"mots hors sous-ensemble", "{\\rtf1\\highlight5\\lang1036\\uc1\\sa200 X\\b\\highlight5 Y}", {"XY"}, "Y",
       kBlack, "", 24, true},
      {"line coupe", "{\\rtf1 un\\line deux\\par}", {"un", "deux"}, "deux"},
      {"destinations étoilées", "{\\rtf1{\\*\\generator Writer 1;}{\\info{\\title T}}{\\stylesheet{S;}}V}", {"V"},
       "V"},
      {"groupe rend le format", "{\\rtf1{\\b G}N}", {"GN"}, "N"},
      {"groupe gras", "{\\rtf1{\\b G}N}", {"GN"}, "G", kBlack, "", 24, true},
      {"accolade fermante en trop", "{\\rtf1 X}} Y", {"X"}, "X"},
      {"groupe non fermé", "{\\rtf1{\\b X", {"X"}, "X", kBlack, "", 24, true},
      {"texte sans rtf", "Une ligne", {"Une ligne"}, "Une ligne"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nom);
    const TTexteRTF r = views::LitTexteRTF(Decoupe(c.rtf));
    EXPECT_EQ(Textes(r), c.lignes);
    const auto* s = Segment(r, c.texte);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->UnFormat.Couleur, c.couleur);
    EXPECT_EQ(s->UnFormat.Police, c.police);
    EXPECT_EQ(s->UnFormat.Taille, c.taille);
    EXPECT_EQ(s->UnFormat.Gras, c.gras);
  }
}

TEST(LectureRTF, TablesDePolicesEtDeCouleurs) {
  // Font entries in nested groups with an alternative name, a flat table,
  // colour tables with and without the automatic first entry.
  const TTexteRTF r = views::LitTexteRTF(
      {"{\\rtf1{\\fonttbl{\\f0\\froman Liberation Serif{\\*\\falt Times New Roman};}{\\f3\\fswiss Arial;}}",
       "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green128\\blue255;}\\f3\\cf2 X}"});
  EXPECT_EQ(r.TablePolices, (std::map<int32_t, std::string>{{0, "Liberation Serif"}, {3, "Arial"}}));
  EXPECT_EQ(r.TableCouleurs, (std::vector<platform::Colour>{kBlack, kBlack, 0xFF8000}));
  const auto* x = Segment(r, "X");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->UnFormat.Police, "Arial");
  EXPECT_EQ(x->UnFormat.Couleur, 0xFF8000u);
  const TTexteRTF plat = views::LitTexteRTF({"{\\rtf1{\\fonttbl\\f0 A;\\f1 B;}{\\colortbl\\red1\\green2\\blue3;}}"});
  EXPECT_EQ(plat.TablePolices, (std::map<int32_t, std::string>{{0, "A"}, {1, "B"}}));
  EXPECT_EQ(plat.TableCouleurs, (std::vector<platform::Colour>{0x030201}));
}

TEST(LectureRTF, AlignementPorteDeLigneEnLigneEtStylesDeSegment) {
  const TTexteRTF r = views::LitTexteRTF(
      {EnTete, "\\viewkind4\\uc1\\pard\\qr Un\\par", "Deux\\par", "\\pard\\i\\ul Trois\\i0\\ulnone  fin\\par",
       "\\par", "\\qc\\b0 Cinq\\par", "}"});
  ASSERT_EQ(Textes(r), (std::vector<std::string>{"Un", "Deux", "Trois fin", "", "Cinq"}));
  const int32_t attendus[] = {views::AlignDroite, views::AlignDroite, views::AlignGauche, views::AlignGauche,
                              views::AlignCentre};
  for (size_t i = 0; i < r.Lignes.size(); ++i) EXPECT_EQ(r.Lignes[i]->Alignmt, attendus[i]) << i;
  const auto* trois = Segment(r, "Trois");
  ASSERT_NE(trois, nullptr);
  EXPECT_TRUE(trois->UnFormat.Italique && trois->UnFormat.Souligne);
  EXPECT_EQ(trois->UnFormat.Elements & (views::efItalique | views::efSouligne), views::efItalique | views::efSouligne);
  const auto* fin = Segment(r, " fin");
  ASSERT_NE(fin, nullptr);
  EXPECT_FALSE(fin->UnFormat.Italique || fin->UnFormat.Souligne);
  // The empty paragraph keeps a segment, so that it keeps its height.
  EXPECT_EQ(r.Lignes[3]->ListeTextes.size(), 1u);
}

// On the recording canvas: 7 pixels a character, 16 a line; the tab unit is
// the width of "12345678", 56 pixels.
class VisuJournal : public Ecran {
 protected:
  platform::TextLogCanvas canvas_{400, 300};
};

TEST_F(VisuJournal, ListeVideNeDessineRien) {
  TVisuRTF v({}, false);
  EXPECT_FALSE(v.ADesLignes());
  EXPECT_FALSE(v.CalculeDimRTF(canvas_));
  EXPECT_FALSE(v.DessineTexte(canvas_, 10, 100));
  EXPECT_TRUE(canvas_.Log.empty());
  TVisuRTF blanc({"", std::string(1, '\0')}, false);
  EXPECT_FALSE(blanc.DessineTexte(canvas_, 10, 100));
  EXPECT_TRUE(canvas_.Log.empty());
}

TEST_F(VisuJournal, TabulationsEtDimensions) {
  TVisuRTF v({"{\\rtf1\\fs20 A\\tab B\\par", "\\qr CCCC\\par}"}, false);
  ASSERT_TRUE(v.DessineTexte(canvas_, 10, 100));
  EXPECT_EQ(v.UniteTab, 56);
  ASSERT_EQ(v.LesLignesFormatees[0]->ListeTextes[0]->ArretsTab, std::vector<int32_t>{1});
  // B at stop 1; the block as wide as that line, two lines high.
  EXPECT_EQ(v.LongMax, 56 + 7);
  EXPECT_EQ(v.HTexte, 32);
  const std::vector<std::string> attendu = {"TextOut 10,68 esc=0 \"A\"", "TextOut 66,68 esc=0 \"B\"",
                                            "TextOut 45,84 esc=0 \"CCCC\""};
  EXPECT_EQ(canvas_.Log, attendu);
  // Ten points at EchelleVue 0.1: ten.
  EXPECT_EQ(canvas_.Font.Size, 10);
}

TEST_F(VisuJournal, TabulationAuDelaDuDernierArretResteAuDernier) {
  std::string ligne = "{\\rtf1 X";
  for (int i = 0; i < 53; ++i) ligne += "\\tab";
  ligne += " Y}";
  TVisuRTF v({ligne}, false);
  ASSERT_TRUE(v.CalculeDimRTF(canvas_));
  const auto& arrets = v.LesLignesFormatees[0]->ListeTextes[0]->ArretsTab;
  ASSERT_EQ(arrets.size(), 53u);
  EXPECT_EQ(arrets[48], 49);
  EXPECT_EQ(arrets[49], 50);
  EXPECT_EQ(arrets[52], 50);
  EXPECT_EQ(v.LongMax, 50 * 56 + 7);
}

TEST_F(VisuJournal, MesureRefaiteSeulementQuandLEchelleChange) {
  TVisuRTF v({"{\\rtf1\\fs20 Un\\par{\\fs40 Deux}\\par}"}, false);
  ASSERT_TRUE(v.CalculeDimRTF(canvas_));
  const int32_t largeur = v.LongMax;
  const int32_t mesures = v.MesuresBase();
  EXPECT_EQ(mesures, 2);  // two sizes
  EXPECT_DOUBLE_EQ(v.DerEchelleCalcul, 1);
  v.LongMax = -5;  // a second measure at the same scale would put it back
  ASSERT_TRUE(v.CalculeDimRTF(canvas_));
  EXPECT_EQ(v.LongMax, -5);
  foundation::ContexteFoundation().Vue.EchelleVue = 0.3;
  ASSERT_TRUE(v.CalculeDimRTF(canvas_));
  EXPECT_EQ(v.LongMax, largeur);  // character widths do not follow the size on this canvas
  EXPECT_EQ(v.MesuresBase(), 4);
  EXPECT_DOUBLE_EQ(v.DerEchelleCalcul, 3);
  // Back to the first scale: the baselines come from the cache.
  foundation::ContexteFoundation().Vue.EchelleVue = 0.1;
  ASSERT_TRUE(v.CalculeDimRTF(canvas_));
  EXPECT_EQ(v.MesuresBase(), 4);
}

TEST_F(VisuJournal, TailleNulleAlEcranNeDessineRien) {
  foundation::ContexteFoundation().Vue.EchelleVue = 0.001;  // 10 points x 0.01 rounds to 0
  TVisuRTF v({"{\\rtf1\\fs20 Petit\\par}"}, false);
  EXPECT_TRUE(v.CalculeDimRTF(canvas_));
  EXPECT_TRUE(v.LesLignesFormatees[0]->ListeTextes[0]->TailleNulle);
  EXPECT_FALSE(v.DessineTexte(canvas_, 10, 100));
  EXPECT_TRUE(canvas_.Log.empty());
}

TEST_F(VisuJournal, ImpressionA600PointsParPouce) {
  auto& impression = foundation::ContexteFoundation().Impression;
  impression.EnImpression = true;
  impression.CoeffPrn = foundation::PointsParMetre(600);
  TVisuRTF v({"{\\rtf1\\fs20 Dix points\\par}"}, true);
  ASSERT_TRUE(v.DessineTexte(canvas_, 0, 500));
  // The size the layout editor shows at one screen pixel per dot of 1200
  // dpi (10 per point and pixel), on 600 dpi paper.
  EXPECT_DOUBLE_EQ(v.CoeffTailleFont, 10 * 600 / 1200.0);
  EXPECT_EQ(canvas_.Font.Size, 50);
  // A very small size is not dropped on paper.
  impression.CoeffPrn = foundation::PointsParMetre(1);
  EXPECT_TRUE(v.DessineTexte(canvas_, 0, 500));
}

// On the Qt image canvas, fonts without antialiasing.
class VisuQt : public Ecran {
 protected:
  VisuQt() : Ecran(0.2) { image_.FillRect({0, 0, image_.Width(), image_.Height()}); }

  // The ink (non-white pixels) of the rows [haut, bas): left and right (excluded).
  std::pair<int32_t, int32_t> Encre(int32_t haut, int32_t bas) const {
    int32_t g = image_.Width(), d = -1;
    for (int32_t y = std::max(0, haut); y < bas; ++y)
      for (int32_t x = 0; x < image_.Width(); ++x)
        if (image_.Pixel(x, y) != kWhite) {
          g = std::min(g, x);
          d = std::max(d, x + 1);
        }
    return {g, d};
  }
  // The lowest row of ink in the columns [g, d).
  int32_t BasEncre(int32_t g, int32_t d) const {
    for (int32_t y = image_.Height() - 1; y >= 0; --y)
      for (int32_t x = g; x < d; ++x)
        if (image_.Pixel(x, y) != kWhite) return y;
    return -1;
  }

  platform::QtCanvasFactory qt_;
  platform::ScopedCanvasFactory fabrique_{qt_};
  platform::QtCanvas image_{500, 300};
};

TEST_F(VisuQt, LignesCentreeEtADroite) {
  // The widest line spans the block; its ink gives the block's ink edges
  // (the same letter begins and ends every line, so the side bearings match).
  TVisuRTF v({"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs20 HIHIHIHIHIHIH\\par", "\\qc HIH\\par", "\\qr HIIH\\par}"},
             false);
  const int32_t xi = 20, yi = 200;
  ASSERT_TRUE(v.DessineTexte(image_, xi, yi));
  const auto& l = v.LesLignesFormatees;
  const int32_t haut1 = yi - v.HTexte + l[0]->Hauteur;
  const int32_t haut2 = haut1 + l[1]->Hauteur;
  const auto [g0, d0] = Encre(yi - v.HTexte, haut1);
  const auto [g1, d1] = Encre(haut1, haut2);
  const auto [g2, d2] = Encre(haut2, yi);
  ASSERT_LT(g0, d0);
  ASSERT_LT(g1, d1);
  EXPECT_EQ(v.LongMax, l[0]->Longueur);
  // The left line starts at the block's left edge, within its side bearing.
  EXPECT_GE(g0, xi);
  EXPECT_LE(g0, xi + 4);
  EXPECT_NEAR((g1 + d1) / 2.0, (g0 + d0) / 2.0, 1.0);
  EXPECT_NEAR(d2, d0, 1);
  EXPECT_LE(d2, xi + v.LongMax);
}

TEST_F(VisuQt, TexteRougeEnPixelsRouges) {
  TVisuRTF v({"{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\fs20\\cf1 HHH\\cf0  X\\par}"}, false);
  ASSERT_TRUE(v.DessineTexte(image_, 10, 100));
  int rouges = 0, noirs = 0;
  for (int32_t y = 0; y < image_.Height(); ++y)
    for (int32_t x = 0; x < image_.Width(); ++x) {
      const platform::Colour c = image_.Pixel(x, y);
      if (c == 0x0000FF) ++rouges;
      else if (c == kBlack) ++noirs;
      else EXPECT_EQ(c, kWhite) << x << "," << y;
    }
  EXPECT_GT(rouges, 20);
  EXPECT_GT(noirs, 5);
}

TEST_F(VisuQt, TaillesDifferentesSurUneLigneDeBase) {
  TVisuRTF v({"{\\rtf1\\fs40 L{\\fs16   L}\\par}"}, false);
  ASSERT_TRUE(v.DessineTexte(image_, 10, 200));
  const auto [g, d] = Encre(0, image_.Height());
  ASSERT_LT(g, d);
  // The two L's: the big one on the left, the small one after the blanks.
  int32_t milieu = g;
  while (milieu < d && BasEncre(milieu, milieu + 1) >= 0) ++milieu;
  EXPECT_EQ(BasEncre(g, milieu), BasEncre(milieu, d));
  EXPECT_LT(BasEncre(g, d), 200);
}

TEST_F(VisuQt, TailleNulleLaisseLImageBlanche) {
  foundation::ContexteFoundation().Vue.EchelleVue = 0.001;  // 10 points: 0, 200 points: 2
  TVisuRTF v({"{\\rtf1\\fs20 Petit \\fs400 Grand\\par}"}, false);
  EXPECT_FALSE(v.DessineTexte(image_, 10, 200));
  const auto [g, d] = Encre(0, image_.Height());
  EXPECT_GE(g, d);
}

}  // namespace
