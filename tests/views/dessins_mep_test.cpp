// The layout editor's display objects of the title blocks, the north arrow,
// the scale bar and the vertical scales: the edge cases of their sizes, ends
// and texts in one table; their pictures on the recording canvas and on the
// Qt image canvas, probed at the frame corners the objects computed; the
// scale bar printed by the page renderer for a 300-dpi and a 600-dpi printer
// into the built-in PDF printer's output, measured by poppler's pdftoppm.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "drawing/contexte_motifs.h"
#include "drawing/def_symbole.h"
#include "drawing/symbole.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_printer.h"
#include "platform/contexte_platform.h"
#include "platform/scripted_dialogs.h"
#include "platform/text_log_canvas.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/images_imprimees.h"
#include "tests/support/oracles.h"
#include "tests/support/vue_mep.h"
#include "views/contexte_views.h"
#include "views/dessins_mep.h"
#include "views/mise_en_page_semis.h"

using namespace views;
using foundation::TPoint;

namespace {

using testviews::VueMep;

// Whether a pixel of that colour lies within r pixels of (x, y).
bool CouleurPres(const platform::Canvas& c, TPoint p, platform::Colour couleur, int r = 1) {
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (c.Pixel(p.X + dx, p.Y + dy) == couleur) return true;
  return false;
}

// The box of the pixels that are not white; Right < Left when there is none.
foundation::TRect BoiteEncre(const platform::Canvas& c) {
  foundation::TRect r{c.Width(), c.Height(), -1, -1};
  for (int32_t y = 0; y < c.Height(); ++y)
    for (int32_t x = 0; x < c.Width(); ++x)
      if (c.Pixel(x, y) != platform::kWhite) {
        r.Left = std::min(r.Left, x), r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x), r.Bottom = std::max(r.Bottom, y);
      }
  return r;
}

const std::vector<std::string> TexteCartouche = {"{\\rtf1\\fs40 Gouffre de la Henne Morte\\par", "\\fs24 Plan\\par}"};

// A title block in big letters with a word too small to be shown once the
// view scale is below a tenth.
const std::vector<std::string> TexteMinuscule = {"{\\rtf1\\fs200 GRAND {\\fs2 p}\\par}"};

}  // namespace

// The edge cases of the title block, the north arrow, the scale bar and the
// vertical scale, each row named.
TEST(DessinsMep, CasLimites) {
  struct Cas {
    const char* nom;
    std::function<void()> verifie;
  };
  const double coeff1200 = foundation::PointsParMetre(1200);
  const Cas cas[] = {
      {"barre de 100 m au 1/1000: les points de la resolution des mises en page",
       [&] {
         TObjetGraphique item;
         TDessinEchelle e(&item, 100, 1000);
         EXPECT_DOUBLE_EQ(e.CoeffEchelle, 1);
         EXPECT_EQ(e.CEch, foundation::Arrondi(0.1 * coeff1200));
         EXPECT_EQ(e.CEch, 4724);
       }},
      {"barre de 100 m au 1/1000 avec une imprimante a 300 dpi: la meme barre dans l'editeur",
       [&] {
         foundation::ContexteFoundation().Impression.CoeffPrn = foundation::PointsParMetre(300);
         TObjetGraphique item;
         TDessinEchelle e(&item, 100, 1000);
         EXPECT_EQ(e.CEch, 4724);
       }},
      {"longueur -1 au 1/500: 50 m",
       [&] {
         TObjetGraphique item;
         TDessinEchelle e(&item, -1, 500);
         EXPECT_DOUBLE_EQ(e.LongueurEchelle, 50);
         EXPECT_DOUBLE_EQ(e.CoeffEchelle, 1);
       }},
      {"RectifLongueur de 100 a 50 divise la barre par deux",
       [&] {
         VueMep(0.5);
         TObjetGraphique item;
         TDessinEchelle e(&item, 100, 1000);
         e.InitObjet(50, 400);
         const int32_t cEch = e.CEch, larg = e.UnPtDeBaseVue(3).X - e.UnPtDeBaseVue(0).X;
         e.RectifLongueur(1000, 50);
         e.FinCapture();
         EXPECT_DOUBLE_EQ(e.LongueurEchelle, 50);
         EXPECT_NEAR(2 * e.CEch, cEch, 1);
         EXPECT_NEAR(2 * (e.UnPtDeBaseVue(3).X - e.UnPtDeBaseVue(0).X), larg, 2);
         EXPECT_EQ(e.UnPtDeBaseVue(0), (TPoint{50, 400})) << "the anchor stays";
       }},
      {"echelle verticale: extremites tirees a LMin et au-dessous refusees, au-dessus prises",
       [&] {
         VueMep(1);
         TListeEchVert liste;
         liste.LMin = 100;
         TEchelleVert* ev = liste.AjouteEchelleV();  // 60 x 2000
         TDessinEchelleV d(ev);
         d.InitObjet(100, 4000);  // lower end at screen Y 4000, upper at 2000
         struct Tire {
           bool haut;
           int32_t ys;
           int32_t longueur;
         };
         // Upper end: the length is the cursor's height above the lower end;
         // lower end: the upper end's height above the cursor.
         const Tire tires[] = {
             {true, 4000 - 100, 2000}, {true, 4000 - 50, 2000}, {true, 4000 + 30, 2000}, {true, 4000 - 101, 101},
             {true, 4000 - 2500, 2500}, {false, 1500 + 100, 2500}, {false, 1500 - 20, 2500}, {false, 1500 + 101, 101},
         };
         for (const Tire& t : tires) {
           SCOPED_TRACE(std::string(t.haut ? "haut " : "bas ") + std::to_string(t.ys));
           d.CaptureHaut = t.haut;
           d.CaptureBas = !t.haut;
           d.ModifLongueur(130, t.ys);
           EXPECT_EQ(ev->Longueur, t.longueur);
           EXPECT_EQ(d.UnPointDeBase(1).YLoc - d.UnPointDeBase(0).YLoc, ev->Longueur * UnitesMep);
           EXPECT_EQ(d.UnPointDeBase(2).YLoc, d.UnPointDeBase(1).YLoc);
           EXPECT_EQ(d.UnPointDeBase(3).YLoc, d.UnPointDeBase(0).YLoc);
           EXPECT_DOUBLE_EQ(d.PtCentre.Y, d.UnPointDeBase(0).YLoc);
         }
       }},
      {"echelle verticale: zones de 60 x 90 a l'interieur de chaque extremite",
       [&] {
         VueMep(1);
         TListeEchVert liste;
         TEchelleVert* ev = liste.AjouteEchelleV();
         TDessinEchelleV d(ev);
         d.InitObjet(100, 4000);  // frame 100..160 x 2000..4000 on screen
         EXPECT_EQ(d.RectCaptBas, (foundation::TRect{100'000, 1'090'000, 160'000, 1'000'000}));
         EXPECT_EQ(d.RectCaptHt, (foundation::TRect{100'000, 3'000'000, 160'000, 2'910'000}));
         struct Curseur {
           int32_t xs, ys;
           bool haut, bas;
         };
         const Curseur curseurs[] = {
             {130, 3955, false, true},  {101, 3999, false, true},  {100, 3955, false, false},
             {160, 3955, false, false}, {130, 4000, false, false}, {130, 3910, false, false},
             {130, 2045, true, false},  {159, 2001, true, false},  {130, 2000, false, false},
             {130, 2090, false, false}, {130, 3000, false, false}, {161, 2045, false, false},
         };
         for (const Curseur& c : curseurs) {
           d.TesteCapture(c.xs, c.ys);
           EXPECT_EQ(d.CaptureHaut, c.haut) << c.xs << "," << c.ys;
           EXPECT_EQ(d.CaptureBas, c.bas) << c.xs << "," << c.ys;
         }
       }},
      {"echelle verticale de taille extreme lue d'un fichier: cadre borne a l'espace de mise en page",
       [&] {
         VueMep(1);
         TListeEchVert liste;
         TEchelleVert* ev = liste.AjouteEchelleV();
         ev->Longueur = INT32_MAX;
         ev->Largeur = INT32_MAX;
         TDessinEchelleV d(ev);
         d.InitObjet(100, 4000);
         EXPECT_EQ(d.UnPointDeBase(1).YLoc, LimiteMep);
         EXPECT_EQ(d.UnPointDeBase(2).XLoc, LimiteMep);
         EXPECT_EQ(d.RectCaptHt.Top, LimiteMep);
         EXPECT_EQ(d.RectCaptHt.Bottom, LimiteMep - 90'000);
         EXPECT_EQ(d.RectCaptBas.Bottom, d.UnPointDeBase(0).YLoc);
       }},
      {"fleche \"Nm __\": 87, 5 et 100 donnent Nm 87, Nm 05, Nm 00",
       [&] {
         TFlecheN item;
         item.FlecheSymb = drawing::Motifs().FlecheNordMag.get();
         item.Hauteur = 200;
         item.Largeur = 87;
         const std::string propre = item.FlecheSymb->TexteSymbol;
         ASSERT_NE(propre.find("__"), std::string::npos) << propre;
         TDessinFlecheN f(&item);
         EXPECT_EQ(f.TexteFleche, "Nm 87");
         EXPECT_EQ(f.SauveTexte, propre);
         platform::TextLogCanvas c(500, 500);
         for (const auto& [code, texte] : {std::pair{5, "Nm 05"}, std::pair{100, "Nm 00"}}) {
           item.Largeur = code;
           f.ModifTexte = true;
           f.DessineCetObjet(c);
           EXPECT_EQ(f.TexteFleche, texte);
           EXPECT_FALSE(f.ModifTexte);
           EXPECT_EQ(item.FlecheSymb->TexteSymbol, propre) << "the symbol's own text comes back";
         }
       }},
      {"fleche: placer garde la hauteur, la molette la change de 10 %",
       [&] {
         VueMep(1);
         TFlecheN item;
         item.FlecheSymb = drawing::Motifs().FlecheNordGeo.get();
         item.Hauteur = 200;
         TDessinFlecheN f(&item);
         f.InitObjet(300, 600);
         EXPECT_EQ(item.Hauteur, 200);
         f.Dimension(true);
         EXPECT_EQ(item.Hauteur, 220);
         f.Dimension(false);
         EXPECT_EQ(item.Hauteur, 198);
         EXPECT_DOUBLE_EQ(f.PtCentre.Y, 4'400'000) << "the foot stays";
       }},
      {"cartouche sans ligne: rien n'est dessine",
       [&] {
         VueMep(1);
         TCartouche item;
         TDessinCartouche d(&item);
         d.InitObjet(10, 10);
         EXPECT_FALSE(d.ADesLignes());
         platform::TextLogCanvas c(100, 100);
         d.DessineCetObjet(c);
         EXPECT_TRUE(c.Log.empty());
       }},
      {"cartouche: ChangeTexte prend les lignes et refait le cadre au coin 0",
       [&] {
         VueMep(1);
         TCartouche item;
         item.Lignes = {"{\\rtf1\\fs20 A\\par}"};
         TDessinCartouche d(&item);
         d.InitObjet(40, 300);
         const int32_t l = d.UnPtDeBaseVue(1).X - d.UnPtDeBaseVue(0).X;
         d.ChangeTexte({"{\\rtf1\\fs20 AAAA\\par}"});
         EXPECT_EQ(item.Lignes, (std::vector<std::string>{"{\\rtf1\\fs20 AAAA\\par}"}));
         EXPECT_EQ(d.UnPtDeBaseVue(0), (TPoint{40, 300}));
         EXPECT_GT(d.UnPtDeBaseVue(1).X - d.UnPtDeBaseVue(0).X, 3 * l);
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    foundation::GardeImpression garde;
    foundation::GardeTransfo transfo;
    c.verifie();
  }
}

// The scale bar on the recording canvas: its cells span CEch preview pixels
// at the view scale from the anchor, and stand on the anchor's line.
TEST(DessinsMep, BarreDEchelleEnregistree) {
  VueMep(0.25);
  TObjetGraphique item;
  TDessinEchelle e(&item, 100, 1000);
  e.InitObjet(100, 700);
  platform::TextLogCanvas c(1500, 1000);
  e.DessineCetObjet(c);
  int32_t gauche = INT32_MAX, droite = INT32_MIN, bas = INT32_MIN;
  for (const std::string& l : c.Log) {
    if (l.rfind("Polygon ", 0) != 0) continue;
    std::string reste = l.substr(8);
    for (size_t p; (p = reste.find(',')) != std::string::npos;) {
      const size_t debutX = reste.rfind(' ', p) == std::string::npos ? 0 : reste.rfind(' ', p) + 1;
      const int32_t x = std::stoi(reste.substr(debutX, p - debutX));
      const int32_t y = std::stoi(reste.substr(p + 1));
      gauche = std::min(gauche, x), droite = std::max(droite, x), bas = std::max(bas, y);
      reste = reste.substr(p + 1);
    }
  }
  ASSERT_NE(gauche, INT32_MAX) << "no cell drawn";
  EXPECT_EQ(gauche, 100);
  EXPECT_NEAR(droite - gauche, e.CEch * 0.25, 1);
  EXPECT_NEAR(bas, 700, 1);
}

// The recording canvas with the pen and the brush of each outline.
class CanevasCouleurs : public platform::TextLogCanvas {
 public:
  using TextLogCanvas::TextLogCanvas;
  void Polyline(std::span<const platform::Point> p) override {
    TextLogCanvas::Polyline(p);
    Log.back() += Style();
  }
  void Polygon(std::span<const platform::Point> p) override {
    TextLogCanvas::Polygon(p);
    Log.back() += Style();
  }
  void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override {
    TextLogCanvas::Rectangle(l, t, r, b);
    Log.back() += Style();
  }

 private:
  std::string Style() const {
    char s[64];
    std::snprintf(s, sizeof s, " pen=%06X/%d brush=%06X/%d", Pen.Color, Pen.Width, Brush.Color,
                  static_cast<int>(Brush.Style));
    return s;
  }
};

std::string Coins(const TObjetDessinMEP& o, bool ferme) {
  std::string s;
  const auto point = [&](int i) {
    return " " + std::to_string(o.UnPtDeBaseVue(i).X) + "," + std::to_string(o.UnPtDeBaseVue(i).Y);
  };
  for (int i = 0; i < 4; ++i) s += point(i);
  if (ferme) s += point(0);
  return s;
}

// The outlines on the recording canvas: each at the corners the object
// computed, in its pen and brush.
TEST(DessinsMep, ContoursEnregistres) {
  const int diagCross = static_cast<int>(platform::BrushStyle::DiagCross);
  const int vide = static_cast<int>(platform::BrushStyle::Clear);
  const auto contient = [](const std::vector<std::string>& log, const std::string& ligne) {
    return std::find(log.begin(), log.end(), ligne) != log.end();
  };
  {
    SCOPED_TRACE("cartouche deplace: contour magenta");
    VueMep(0.5);
    TCartouche item;
    item.Lignes = TexteCartouche;
    TDessinCartouche d(&item);
    d.InitObjet(100, 300);
    d.Capture(100, 300);
    d.Deplace(130, 310);
    CanevasCouleurs c(800, 600);
    d.DessineCetObjet(c);
    EXPECT_EQ(d.UnPtDeBaseVue(0), (TPoint{130, 310}));
    char style[64];
    std::snprintf(style, sizeof style, " pen=%06X/2 brush=%06X/%d", CouleurMagentaMep, c.Brush.Color, vide);
    EXPECT_TRUE(contient(c.Log, "Polyline" + Coins(d, true) + style)) << ::testing::PrintToString(c.Log);
  }
  {
    SCOPED_TRACE("cartouche trop petit: etendue verte hachuree");
    VueMep(0.05);
    TCartouche item;
    item.Lignes = TexteMinuscule;
    TDessinCartouche d(&item);
    d.InitObjet(100, 300);
    CanevasCouleurs c(800, 600);
    d.DessineCetObjet(c);
    char style[64];
    std::snprintf(style, sizeof style, " pen=%06X/2 brush=%06X/%d", CouleurVertMep, CouleurCitronMep, diagCross);
    EXPECT_TRUE(contient(c.Log, "Polygon" + Coins(d, false) + style)) << ::testing::PrintToString(c.Log);
    const auto texte = [](const std::string& l) { return l.rfind("TextOut", 0) == 0; };
    EXPECT_TRUE(std::none_of(c.Log.begin(), c.Log.end(), texte)) << "no letter of the text";
  }
  {
    SCOPED_TRACE("echelle verticale capturee: zones rouges");
    VueMep(1, 0, 600);
    TListeEchVert liste;
    TEchelleVert* ev = liste.AjouteEchelleV();
    ev->Longueur = 400;
    TDessinEchelleV d(ev);
    d.InitObjet(200, 500);
    d.CaptureActive = true;
    CanevasCouleurs c(800, 600);
    d.DessineCetObjet(c);
    char style[64];
    std::snprintf(style, sizeof style, " pen=%06X/2 brush=%06X/%d", CouleurRougeMep, c.Brush.Color, vide);
    EXPECT_TRUE(contient(c.Log, std::string("Rectangle 200,100,260,190") + style)) << ::testing::PrintToString(c.Log);
    EXPECT_TRUE(contient(c.Log, std::string("Rectangle 200,410,260,500") + style)) << ::testing::PrintToString(c.Log);
  }
}

// Pictures on the Qt image canvas at a known view scale, probed at the
// corners the objects computed.
class DessinsMepQt : public ::testing::Test {
 protected:
  void SetUp() override {
    VueMep(0.5);
    Efface();
  }
  void Efface() {
    image_.Brush = {platform::kWhite, platform::BrushStyle::Solid};
    image_.FillRect({0, 0, image_.Width(), image_.Height()});
  }
  TPoint Coin(const TObjetDessinMEP& o, int i) const { return o.UnPtDeBaseVue(i); }

  platform::QtCanvasFactory qt_;
  platform::ScopedCanvasFactory fabrique_{qt_};
  platform::QtCanvas image_{800, 600};
};

TEST_F(DessinsMepQt, CartoucheFixeEtDeplace) {
  VueMep(0.1);
  TCartouche item;
  item.Lignes = TexteCartouche;
  TDessinCartouche d(&item);
  d.InitObjet(100, 300);
  ASSERT_EQ(d.NombrePoints(), 4);
  EXPECT_EQ(Coin(d, 0), (TPoint{100, 300}));
  EXPECT_EQ(Coin(d, 3).X, 100);
  EXPECT_GT(Coin(d, 1).X, 150);
  EXPECT_LT(Coin(d, 2).Y, 290);

  // Fixed: the text's ink within the frame, nothing of magenta or green.
  d.DessineCetObjet(image_);
  const foundation::TRect encre = BoiteEncre(image_);
  ASSERT_LE(encre.Left, encre.Right) << "no text drawn";
  EXPECT_GE(encre.Left, Coin(d, 0).X - 1);
  EXPECT_LE(encre.Right, Coin(d, 1).X + 1);
  EXPECT_GE(encre.Top, Coin(d, 2).Y - 1);
  EXPECT_LE(encre.Bottom, Coin(d, 0).Y + 1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(CouleurPres(image_, Coin(d, i), CouleurMagentaMep, 2));

  // Dragged by (+100, +50) screen pixels: a magenta outline at the moved
  // corners, no text.
  Efface();
  d.Capture(110, 290);
  d.Deplace(210, 340);
  d.DessineCetObjet(image_);
  EXPECT_EQ(Coin(d, 0), (TPoint{200, 350}));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(CouleurPres(image_, Coin(d, i), CouleurMagentaMep)) << "corner " << i;
  EXPECT_NE(image_.Pixel((Coin(d, 0).X + Coin(d, 2).X) / 2, (Coin(d, 0).Y + Coin(d, 2).Y) / 2), CouleurMagentaMep);
  d.FinCapture();
  EXPECT_EQ(item.XOrig, EcranVersMep(200, 350).X);
  EXPECT_EQ(item.YOrig, EcranVersMep(200, 350).Y);
}

TEST_F(DessinsMepQt, CartoucheTropPetitHachureVert) {
  VueMep(0.05);
  TCartouche item;
  item.Lignes = TexteMinuscule;
  TDessinCartouche d(&item);
  d.InitObjet(100, 300);
  d.DessineCetObjet(image_);
  ASSERT_EQ(d.NombrePoints(), 4);
  const TPoint a = Coin(d, 0), b = Coin(d, 2);
  ASSERT_GT(b.X - a.X, 20) << "the extent of the big letters";
  ASSERT_GT(a.Y - b.Y, 8);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(CouleurPres(image_, Coin(d, i), CouleurVertMep)) << "corner " << i;
  // The lime cross hatch inside, and no black letter.
  bool citron = false, noir = false;
  for (int32_t y = b.Y + 3; y < a.Y - 2; ++y)
    for (int32_t x = a.X + 3; x < b.X - 2; ++x) {
      citron = citron || image_.Pixel(x, y) == CouleurCitronMep;
      noir = noir || image_.Pixel(x, y) == platform::kBlack;
    }
  EXPECT_TRUE(citron);
  EXPECT_FALSE(noir);
}

TEST_F(DessinsMepQt, FlecheVersLeHautEtBoiteGrise) {
  TFlecheN item;
  item.FlecheSymb = drawing::Motifs().FlecheNordGeo.get();
  item.Hauteur = 400;
  TDessinFlecheN f(&item);
  f.InitObjet(300, 500);  // foot; the tip 200 screen pixels above
  f.DessineCetObjet(image_);
  const foundation::TRect r = item.FlecheSymb->RectSymb;
  // The symbol stands from the foot up to its "N" above the tip: its box
  // holds the ink, up to the letter's cell (a little above its glyph).
  const foundation::TRect encre = BoiteEncre(image_);
  EXPECT_NEAR(r.Bottom, 500, 2);
  EXPECT_LT(r.Top, 290);
  EXPECT_LE(r.Top, encre.Top);
  EXPECT_GE(r.Top, encre.Top - 8);
  EXPECT_LT(r.Left, 300);
  EXPECT_GT(r.Right, 300);
  // The frame is the symbol's box: left-bottom, left-top, right-top, right-bottom.
  EXPECT_EQ(Coin(f, 0), (TPoint{r.Left, r.Bottom}));
  EXPECT_EQ(Coin(f, 2), (TPoint{r.Right, r.Top}));
  // Ink at the foot's row, and up to the letter.
  EXPECT_GE(encre.Bottom, 498);
  EXPECT_FALSE(CouleurPres(image_, {r.Left, r.Top}, CouleurGrisClairMep));

  Efface();
  f.Selecte = true;
  f.DessineCetObjet(image_);
  for (const TPoint p : {TPoint{r.Left, r.Top}, TPoint{r.Right - 1, r.Top}, TPoint{r.Left, r.Bottom - 1},
                         TPoint{r.Right - 1, r.Bottom - 1}})
    EXPECT_TRUE(CouleurPres(image_, p, CouleurGrisClairMep)) << p.X << "," << p.Y;
}

TEST_F(DessinsMepQt, BarreDEchelleDansSonCadre) {
  VueMep(0.125);
  TObjetGraphique item;
  TDessinEchelle e(&item, 100, 1000);
  e.InitObjet(100, 400);
  e.DessineCetObjet(image_);
  const foundation::TRect encre = BoiteEncre(image_);
  // The frame holds what is drawn: the bar on the anchor's line, the
  // figures above it.
  EXPECT_EQ(Coin(e, 0), (TPoint{100, 400}));
  EXPECT_NEAR(encre.Left, Coin(e, 0).X, 1);
  EXPECT_NEAR(encre.Right, Coin(e, 3).X, 2);
  EXPECT_NEAR(encre.Bottom, Coin(e, 0).Y, 2);
  EXPECT_GE(encre.Top, Coin(e, 1).Y - 1);
  EXPECT_LT(encre.Top, Coin(e, 0).Y - e.CEch * 0.125 * 100 / 2530);
  EXPECT_NEAR(Coin(e, 3).X - Coin(e, 0).X, e.CEch * 0.125, 1);

  // Dragged, the bar follows the centre.
  Efface();
  e.Capture(110, 390);
  e.Deplace(160, 440);
  e.DessineCetObjet(image_);
  EXPECT_NEAR(BoiteEncre(image_).Left, 150, 1);
  EXPECT_NEAR(BoiteEncre(image_).Bottom, 450, 2);
}

TEST_F(DessinsMepQt, EchelleVerticaleZonesRouges) {
  VueMep(1, 0, 600);
  TListeEchVert liste;
  TEchelleVert* ev = liste.AjouteEchelleV();
  ev->Longueur = 400;
  TDessinEchelleV d(ev);
  d.InitObjet(200, 500);
  d.DessineCetObjet(image_);
  // The scale's line 30 preview pixels right of the frame's origin, from the
  // lower end up by its length; no zone shown without a capture.
  EXPECT_EQ(image_.Pixel(230, 300), platform::kBlack);
  EXPECT_EQ(image_.Pixel(230, 110), platform::kBlack);
  EXPECT_NE(image_.Pixel(230, 90), platform::kBlack);
  EXPECT_FALSE(CouleurPres(image_, {200, 500}, CouleurRougeMep, 2));

  d.CaptureActive = true;
  d.DessineCetObjet(image_);
  // The zones' corners on screen: 60 x 90 inside each end.
  for (const TPoint p : {TPoint{200, 500}, TPoint{259, 500}, TPoint{200, 410}, TPoint{259, 410}, TPoint{200, 100},
                         TPoint{259, 100}, TPoint{200, 190}, TPoint{259, 190}})
    EXPECT_TRUE(CouleurPres(image_, p, CouleurRougeMep)) << p.X << "," << p.Y;
  // Being dragged, the zones are not shown.
  Efface();
  d.Capture(230, 300);
  d.DessineCetObjet(image_);
  EXPECT_FALSE(CouleurPres(image_, {200, 500}, CouleurRougeMep, 2));
}

// The scale bar of a 1:1000 layout, 100 m long, printed by the page renderer
// for a 300-dpi and a 600-dpi printer into the built-in PDF printer's output:
// poppler's pdftoppm finds it 100 mm long on the paper (less the printed
// lengths' calibration of 0.38 %), within half a millimetre.
TEST(DessinsMepPdf, BarreDEchelleDeCentMillimetres) {
  EXIGE_PROGRAMMES("pdftoppm");
  constexpr int kDpiLecture = 600;
  for (const int dpi : {300, 600}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    platform::GardeContextePlatform gardePlatform;
    platform::QtCanvasFactory qt;
    platform::ScopedCanvasFactory fabrique(qt);
    platform::QtPdfOutput sortie;
    platform::ScopedPdfOutput gardeSortie(sortie);
    platform::ScriptedDialogs dialogues;
    platform::ScopedDialogs gardeDialogues(dialogues);
    testsupport::DossierTemp dossier;

    // A4 portrait, 190 x 277 mm usable, at the printer's resolution.
    TListeFormatsPapier formats;
    auto* a4 = formats.Add(std::make_unique<TFormatPapier>(true));
    a4->NomFormat = "A4";
    a4->LargP = 190;
    a4->HautP = 277;
    ContexteFormats& cf = ContexteViews().Formats;
    cf.FormatsPapierCourants = &formats;
    cf.IndiceFormatCourant = 0;
    cf.ValFormatCourant = a4->ValFormat();
    foundation::ContexteImpression& imp = foundation::ContexteFoundation().Impression;
    imp.ResolutionPrn = dpi;
    imp.CoeffPrn = foundation::PointsParMetre(dpi);
    imp.DecalXPrn = imp.DecalYPrn = 0;
    imp.BandeEnTetePrn = 0.01;
    foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
    v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    v.Xmin = v.Ymin = 0;
    v.EchelleVue = 1;
    v.EchelleFontes = 1000;
    TMiseEnPageSemis jeu(nullptr, 1000);
    TMiseEnPage& mep = *jeu.DefautMep;
    mep.Echelle = 1000;
    mep.prnEnTete = mep.prnPiedPage = mep.prnCadre = mep.Carroyage = false;
    mep.ObjetsImprimes = 0;
    mep.EchelleGraph->XOrig = 200'000 * dpi / 600;
    mep.EchelleGraph->YOrig = 1'000'000 * dpi / 600;
    mep.EchelleGraph->Hauteur = 1;
    mep.EchelleGraph->Largeur = 100;
    TPageSemis& page = *jeu.LaPage(0);
    page.PointHautReel = foundation::PtTopoXY(0, 500);
    TMiseEnPageSemis::CalculeBasPage(page);
    page.CalculeDimPrn();
    platform::QtCanvas rendu(page.LargeurUtile, page.HauteurUtile);
    rendu.Brush = {platform::kWhite, platform::BrushStyle::Solid};
    rendu.FillRect({0, 0, rendu.Width(), rendu.Height()});
    jeu.DessinePage(1, page, rendu);

    dialogues.QueueFile(dossier.Fichier("barre"));
    ASSERT_TRUE(sortie.BeginDocument("Barre"));
    const platform::PageMetrics m{page.LargeurUtile, page.HauteurUtile, 0, 0, dpi, dpi};
    std::unique_ptr<platform::PrintJob> job = sortie.BeginPage(m);
    ASSERT_TRUE(job);
    ASSERT_TRUE(job->DrawTile(rendu, {0, 0, rendu.Width(), rendu.Height()}));
    ASSERT_TRUE(job->End());
    ASSERT_TRUE(sortie.EndDocument(true));

    const testsupport::ImageGrise g =
        testsupport::RenduPdfGris(dossier.Fichier("barre.pdf"), 1, kDpiLecture, dossier);
    ASSERT_GT(g.largeur, 0);
    // The bar's cells are the only ink below its figures: the widest dark
    // row is the bar's edge to edge.
    int largeurMax = 0;
    for (int y = 0; y < g.hauteur; ++y) {
      int gauche = -1, droite = -1;
      for (int x = 0; x < g.largeur; ++x)
        if (g.At(x, y) < 128) {
          if (gauche < 0) gauche = x;
          droite = x;
        }
      if (gauche >= 0) largeurMax = std::max(largeurMax, droite - gauche + 1);
    }
    const double mm = largeurMax * 25.4 / kDpiLecture;
    EXPECT_NEAR(mm, 100, 0.5);
    EXPECT_TRUE(dialogues.Messages().empty());
  }
}
