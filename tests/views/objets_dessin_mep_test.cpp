// The layout editor's display objects: the base's placing, drag end and
// write-back, the conversions of layout space, and the scale bar's length in
// printer dots shared with the page renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "platform/text_log_canvas.h"
#include "tests/support/vue_mep.h"
#include "views/objet_dessin_mep.h"

using namespace views;

namespace {

using testviews::VueMep;

// A box of 40 x 20 screen pixels above and right of corner 0.
class Boite : public TObjetDessinMEP {
 public:
  explicit Boite(TObjetGraphique* o) : TObjetDessinMEP(nullptr, o) {}
  int Mesures = 0;
  void AjoutePointsCadre(int32_t Xs, int32_t Ys, platform::Canvas&) override {
    ++Mesures;
    AjouteCoinEcran(Xs, Ys - 20);
    AjouteCoinEcran(Xs + 40, Ys - 20);
    AjouteCoinEcran(Xs + 40, Ys);
  }
  void DessineCetObjet(platform::Canvas& c) override { TraceContour(c, EstFixe ? 0 : CouleurMagentaMep, 2); }
};

TEST(ObjetsDessinMep, ConversionsDeLEspaceDeMiseEnPage) {
  struct Cas {
    const char* nom;
    double echelle, xdeb, ydeb;
    int32_t xs, ys;
    foundation::TPoint mep;
  };
  const Cas cas[] = {
      {"pixel pour pixel", 1, 0, 3000, 10, 20, {10'000, 2'980'000}},
      {"zoom 2", 2, 0, 3000, 10, 20, {5'000, 2'990'000}},
      {"demi et decale", 0.5, 100, 1000, 10, 20, {120'000, 960'000}},
  };
  for (const Cas& c : cas) {
    VueMep(c.echelle, c.xdeb, c.ydeb);
    const foundation::TPoint m = EcranVersMep(c.xs, c.ys);
    EXPECT_EQ(m.X, c.mep.X) << c.nom;
    EXPECT_EQ(m.Y, c.mep.Y) << c.nom;
    const foundation::TPoint e = MepVersEcran(m.X, m.Y);
    EXPECT_EQ(e.X, c.xs) << c.nom;
    EXPECT_EQ(e.Y, c.ys) << c.nom;
  }
}

TEST(ObjetsDessinMep, PlacementEtFinDeDeplacement) {
  VueMep(1, 0, 3000);
  TObjetGraphique item;  // empty: Hauteur and Largeur -1
  Boite b(&item);
  EXPECT_TRUE(b.Reinitier);
  b.InitObjet(100, 200);
  EXPECT_EQ(item.Hauteur, 1) << "a placed item is no longer empty";
  EXPECT_EQ(item.Largeur, -1);
  EXPECT_TRUE(b.EstFixe);
  ASSERT_EQ(b.NombrePoints(), 4);
  EXPECT_EQ(b.UnPtDeBaseVue(0), (foundation::TPoint{100, 200}));
  EXPECT_EQ(b.UnPtDeBaseVue(2), (foundation::TPoint{140, 180}));
  EXPECT_EQ(b.UnPointDeBase(0).XLoc, 100'000);
  EXPECT_EQ(b.UnPointDeBase(0).YLoc, 2'800'000);
  EXPECT_DOUBLE_EQ(b.PtCentre.X, 100'000);
  // Placing does not write the origin: the end of a drag does.
  EXPECT_EQ(item.XOrig, 0);

  // A drag by (+30, -10) screen pixels: the origin follows the centre.
  b.Capture(110, 195);
  EXPECT_FALSE(b.EstFixe);
  b.Deplace(140, 185);
  b.FinCapture();
  EXPECT_TRUE(b.EstFixe);
  EXPECT_EQ(item.XOrig, 130'000);
  EXPECT_EQ(item.YOrig, 2'810'000);
  EXPECT_EQ(b.UnPtDeBaseVue(0), (foundation::TPoint{130, 190}));
  EXPECT_EQ(b.UnPtDeBaseVue(2), (foundation::TPoint{170, 170}));

  // Without Reinitier the drag end leaves the origin and the frame, and
  // Reinitier comes back for the next drag.
  b.Capture(130, 190);
  b.Deplace(200, 100);
  b.Reinitier = false;
  const int mesures = b.Mesures;
  b.FinCapture();
  EXPECT_EQ(item.XOrig, 130'000);
  EXPECT_EQ(item.YOrig, 2'810'000);
  EXPECT_EQ(b.Mesures, mesures);
  EXPECT_TRUE(b.Reinitier);

  // A placed item keeps its Hauteur.
  item.Hauteur = 57;
  b.InitObjet(10, 10);
  EXPECT_EQ(item.Hauteur, 57);
}

// An item put down past the sheet's edge (a sheet of 1000 x 3000 preview
// pixels shown a screen pixel a preview pixel, one pixel of margin) comes
// back whole onto it by the least shift; one on the sheet stays.
TEST(ObjetsDessinMep, RameneSurLaFeuille) {
  VueMep(1, 0, 3000);
  struct Cas {
    const char* nom;
    int32_t xs, ys;                 // where it is put down (corner 0, screen)
    foundation::TPoint origine;     // the item's origin afterwards, layout units
    bool deplace;
  };
  const Cas cas[] = {
      {"sur la feuille", 100, 200, {100'000, 2'800'000}, false},
      {"au ras du haut", 100, 21, {100'000, 2'979'000}, false},
      {"dépasse en haut", 100, 10, {100'000, 2'979'000}, true},
      {"dépasse à gauche et en bas", -15, 3010, {1'000, 1'000}, true},
      {"dépasse à droite", 990, 500, {959'000, 2'500'000}, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TObjetGraphique item;
    Boite b(&item);
    b.InitObjet(c.xs, c.ys);
    b.FinCapture();
    EXPECT_EQ(b.RameneSurFeuille(1000 * UnitesMep, 3000 * UnitesMep, UnitesMep), c.deplace);
    EXPECT_EQ(item.XOrig, c.origine.X);
    EXPECT_EQ(item.YOrig, c.origine.Y);
    // The frame whole on the sheet, a pixel inside its edges.
    for (int i = 0; i < b.NombrePoints(); ++i) {
      EXPECT_GE(b.UnPointDeBase(i).XLoc, 1'000) << i;
      EXPECT_LE(b.UnPointDeBase(i).XLoc, 999'000) << i;
      EXPECT_GE(b.UnPointDeBase(i).YLoc, 1'000) << i;
      EXPECT_LE(b.UnPointDeBase(i).YLoc, 2'999'000) << i;
    }
  }
}

TEST(ObjetsDessinMep, LongueurDeLaBarreDEchelleEnPoints) {
  struct Cas {
    const char* nom;
    int32_t largeur, echelle;
    double dpi;
    double metres, coeff;
    int32_t points;
  };
  const Cas cas[] = {
      {"100 m au 1/1000, 600 dpi", 100, 1000, 600, 100, 1, 2362},
      {"100 m au 1/1000, 300 dpi", 100, 1000, 300, 100, 1, 1181},
      {"longueur -1 au 1/500", -1, 500, 600, 50, 1, 2362},
      {"50 m au 1/1000: moitie", 50, 1000, 600, 50, 0.5, 1181},
      {"200 m au 1/1000, 1200 dpi", 200, 1000, 1200, 200, 2, 9449},
      {"longueur -1 au 1/1005", -1, 1005, 600, 100, 1000.0 / 1005, 2350},
      {"echelle nulle comptee 1", 1, 0, 600, 1, 10, 23'622},
  };
  for (const Cas& c : cas) {
    const TMesureBarreEchelle b = MesureBarreEchelle(c.largeur, c.echelle, foundation::PointsParMetre(c.dpi));
    EXPECT_DOUBLE_EQ(b.LongueurEchelle, c.metres) << c.nom;
    EXPECT_DOUBLE_EQ(b.CoeffEchelle, c.coeff) << c.nom;
    EXPECT_EQ(b.Points, c.points) << c.nom;
    // The dots are the metres at the print scale on the paper.
    EXPECT_NEAR(b.Points, b.LongueurEchelle / std::max(1, c.echelle) * foundation::PointsParMetre(c.dpi), 0.5)
        << c.nom;
  }
}

}  // namespace
