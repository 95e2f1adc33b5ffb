// The marks of the single-point objects (one table over their classes), the
// notes placed on the screen, the surface points on the Qt image canvas and
// the polygon marker.  The view: 10 pixels per metre, ground (x, y) at pixel
// (10 x, 300 - 10 y).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "drawing/contexte_motifs.h"
#include "drawing/dessin_point_surface.h"
#include "drawing/point_compo.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/qt_canvas.h"
#include "survey/point_speleo.h"
#include "tests/drawing/outils_vue.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace {

using namespace drawing;
using testvue::Espion;

// Each test builds its own testvue::Vue before the body runs; the pixel values expected below
// assume the 10 pixels per metre view set out at the top of the file.
class Marques : public ::testing::Test {
 protected:
  testvue::Vue vue;
};

// Every mark at pixel (100, 100), ground (10, 20).
TEST_F(Marques, UneTableSurLesClasses) {
  // A cross of half-size 5 around pixel (100, 100), pen width 1: ground (10, 20) gives x = 10 × 10
  // = 100 and y = 300 − 10 × 20 = 100.
  const std::string croix5 = "LineTo 95,100 105,100 w=1 c=00FF00|LineTo 100,95 100,105 w=1 c=00FF00";
  // Three crosses drawn over one another around the same pixel: a width-5 blue one reaching 11
  // pixels out, a width-5 white one reaching 5, then a width-1 blue one reaching 7; TPointCalage
  // draws this same mark before its label.
  const std::string note =
      "LineTo 89,100 111,100 w=5 c=0000FF|LineTo 100,89 100,111 w=5 c=0000FF|"
      "LineTo 95,100 105,100 w=5 c=FFFFFF|LineTo 100,95 100,105 w=5 c=FFFFFF|"
      "LineTo 93,100 107,100 w=1 c=0000FF|LineTo 100,93 100,107 w=1 c=0000FF";
  // Cree builds a fresh object for each row, so a flag set inside the lambda (PointClique, Del)
  // belongs to that row only.
  struct Cas {
    const char* Nom;
    std::function<std::unique_ptr<TObjetDessin>()> Cree;
    bool Noms;  // station names shown
    std::string Log;
  };
  // Rows built with (10, 20) take ground metres; rows built with (100, 100) pass the pixel itself,
  // which TPointNote turns into drawing position (10000, 20000) as a later test checks; every row
  // lands on pixel (100, 100).
  const Cas cas[] = {
      {"TPointCompo", [] { return std::make_unique<TPointCompo>(10, 20); }, false, croix5},
      {"TPointCompo cliqué",
       [] {
         auto p = std::make_unique<TPointCompo>(10, 20);
         // A clicked point keeps its cross and adds a circle of radius 20 filled with blue.
         p->PointClique = true;
         return p;
       },
       false, croix5 + "|Ellipse 80,80,120,120 w=1 c=00FF00 b=0000FF"},
      {"TPointBoucle", [] { return std::make_unique<TPointBoucle>(10, 20); }, false,
       "LineTo 89,100 111,100 w=3 c=0000FF|LineTo 100,89 100,111 w=3 c=0000FF"},
      {"TPointBoucle à ôter",
       [] {
         auto p = std::make_unique<TPointBoucle>(10, 20);
         // Marked for removal, the loop point keeps the same cross but draws it in grey.
         p->Del = true;
         return p;
       },
       false, "LineTo 89,100 111,100 w=3 c=C0C0C0|LineTo 100,89 100,111 w=3 c=C0C0C0"},
      {"TPointNote", [] { return std::make_unique<TPointNote>(100, 100); }, false, note},
      {"TPointVisu", [] { return std::make_unique<TPointVisu>(100, 100); }, false,
       "Ellipse 90,90,110,110 w=3 c=0000FF b=vide"},
      {"TPointStatHabi", [] { return std::make_unique<TPointStatHabi>(100, 100); }, false,
       "Ellipse 90,90,110,110 w=2 c=00FF00 b=vide"},
      {"TPointNoteVert", [] { return std::make_unique<TPointNoteVert>(100, 100); }, false,
       "LineTo 89,100 111,100 w=4 c=008000|LineTo 100,89 100,111 w=4 c=008000"},
      {"TPointCalage", [] { return std::make_unique<TPointCalage>(100, 100, 7); }, false,
       note + "|TextOut 120,90 esc=0 \"7\" [ms Sans Serif 12 0000FF fond FFFFFF]"},
      {"TPointSuite ouverte", [] { return std::make_unique<TPointSuite>(100, 100, true); }, false,
       "TextOut 105,100 esc=0 \"??\" [ms Sans Serif 15 0000FF gras fond FFFFFF]"},
      {"TPointSuite faite", [] { return std::make_unique<TPointSuite>(100, 100, false); }, false,
       "TextOut 105,100 esc=0 \"??\" [ms Sans Serif 15 008000 gras fond FFFFFF]"},
      // Direction 0 (east): the head 20 pixels east, its strokes 8 pixels
      // either side.
      {"TPointDirectCoupe est", [] { return std::make_unique<TPointDirectCoupe>(100, 100, 0); }, false,
       "LineTo 100,100 120,108 w=2 c=0000FF|LineTo 100,100 120,92 w=2 c=0000FF"},
      {"TPointDirectCoupe nord", [] { return std::make_unique<TPointDirectCoupe>(100, 100, std::numbers::pi / 2); },
       false, "LineTo 100,100 108,80 w=2 c=0000FF|LineTo 100,100 92,80 w=2 c=0000FF"},
      {"TPointDesign sans noms", [] { return std::make_unique<TPointDesign>(10, 20, "P1"); }, false, croix5},
      {"TPointDesign", [] { return std::make_unique<TPointDesign>(10, 20, "P1"); }, true,
       croix5 + "|TextOut 110,90 esc=0 \"P1\" [ms Sans Serif 10 000000 fond FFFFFF]"},
      {"TPointTopoTH", [] { return std::make_unique<TPointTopoTH>(10, 20, "th"); }, false,
       "LineTo 95,100 105,100 w=1 c=0000FF|LineTo 100,95 100,105 w=1 c=0000FF|"
       "TextOut 110,90 esc=0 \"th\" [ms Sans Serif 10 0000FF fond FFFFFF]"},
      {"TDessinAxeCoupe", [] { return std::make_unique<TDessinAxeCoupe>(nullptr, 10, 20); }, false,
       "LineTo 92,100 108,100 w=1 c=0000FF|LineTo 100,92 100,108 w=1 c=0000FF"},
  };
  // The station-name flag lives in the shared display context, so each row sets it before its
  // object is built and drawn; rows with Noms false reset it after the TPointDesign row.
  for (const Cas& c : cas) {
    ContexteDrawing().Dessin.Affichage.ObjetsAffichablesCourants[TypeObjetDessin::odNumPt] = c.Noms;
    auto objet = c.Cree();
    // Every class in the table reports odCompos and a size that does not depend on the view.
    EXPECT_EQ(objet->CodeAffichage, TypeObjetDessin::odCompos) << c.Nom;
    EXPECT_TRUE(objet->TailleIndifferente()) << c.Nom;
    // A fresh recording canvas for each row, so its log holds that object's calls alone.
    Espion canvas(400, 300);
    objet->DessineObjet(canvas);
    std::string log;
    // Joins the recorded calls with "|", with no separator before the first.
    for (const std::string& l : canvas.Log) log += (log.empty() ? "" : "|") + l;
    EXPECT_EQ(log, c.Log) << c.Nom;
    // The canvas is left as it was found.
    EXPECT_EQ(canvas.Pen.Width, 1) << c.Nom;
    EXPECT_EQ(canvas.Font.Name, "Arial") << c.Nom;
  }
}

TEST_F(Marques, DirectionDeCoupe) {
  // The stored angle is minus the direction minus pi: 0 gives −pi and 1.25 gives −1.25 − pi.
  TPointDirectCoupe p(0, 0, 0);
  EXPECT_DOUBLE_EQ(p.Angle, -std::numbers::pi);
  TPointDirectCoupe q(0, 0, 1.25);
  EXPECT_DOUBLE_EQ(q.Angle, -1.25 - std::numbers::pi);
}

TEST_F(Marques, UneNoteGardeSaPositionDeDessinAuZoom) {
  // Built from pixel (100, 100), the note sits at drawing (10000, 20000), and its envelope spans 5
  // drawing units either side, with Top above Bottom.
  TPointNote note(100, 100);
  EXPECT_EQ(note.PtLoc(), (foundation::TPoint{10000, 20000}));
  EXPECT_EQ(note.EnvelRect, (foundation::TRect{9995, 20005, 10005, 19995}));
  // Changing the scale and the origin leaves the drawing position as it was; only recomputing the
  // view points moves the pixel, here to (100, 200).
  foundation::ContexteFoundation().Vue.EchelleVue = 20;
  foundation::ContexteFoundation().Vue.XDebVue = 5;
  EXPECT_EQ(note.PtLoc(), (foundation::TPoint{10000, 20000}));
  note.CalculPointsVue();
  EXPECT_EQ(note.Point.PtVue(), (foundation::TPoint{100, 200}));
}

TEST_F(Marques, DistanceEnUnitesDeDessin) {
  // Pixel (130, 140) is ground (13, 16); the point at (10, 20) is 3 east and 4 south of it, so 5
  // m, reported as 5000 drawing units.
  TPointCompo p(10, 20);
  TInfoObjet info;
  p.DistanceObjet(130, 140, info);
  EXPECT_DOUBLE_EQ(info.D, 5000);
  // With no station behind the point, the cave and gallery numbers stay −1 and no canvas point is
  // given.
  EXPECT_EQ(info.NCav, -1);
  EXPECT_EQ(info.NGal, -1);
  EXPECT_EQ(info.Pt1, nullptr);
  EXPECT_EQ(info.ObjetProche, &p);
}

// --- Surface points ---------------------------------------------------------------------------

class PointsSurface : public ::testing::Test {
 protected:
  // Station "Entrée" at ground (10, 10), which this view puts at pixel (200, 200).
  PointsSurface() {
    station.DesignPTopo = "Entrée";
    station.X = 10;
    station.Y = 10;
  }
  // Each TDessinPointSurface sets the station's PtGraph to its own canvas point, which dies with
  // it, so the fixture clears the pointer before the station goes.
  ~PointsSurface() override { station.PtGraph = nullptr; }
  // 20 pixels per metre: the station at pixel (200, 200).
  testvue::Vue vue{20, 0, 20, 400, 400};
  survey::TPointSpeleo station;
};

TEST_F(PointsSurface, TriangleEtCercle) {
  // s = 10, R = 20, c = 17, e = 10: apex (200, 180), base corners (183, 210)
  // and (217, 210).
  const uint32_t encre = Motifs().TraitPointsSurface.CouleurPlume;
  // The same station is drawn without, then with, the circle option.
  for (const bool cercle : {false, true}) {
    Motifs().TracerCercle = cercle;
    TDessinPointSurface p(&station);
    // Building the mark links the station to the mark's canvas point.
    EXPECT_EQ(station.PtGraph, p.PointCanevas.get());
    platform::QtCanvas canvas(400, 400);
    p.DessineObjet(canvas);
    // The apex, both base corners, the middle of the base and the centre dot.
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{200, 180}, {183, 210}, {217, 210}, {200, 210}, {200, 199}})
      EXPECT_EQ(canvas.Pixel(x, y), encre) << cercle << " " << x << "," << y;
    // Inside the triangle, off the dot: nothing; beyond the apex: nothing.
    EXPECT_EQ(canvas.Pixel(200, 193), platform::kWhite) << cercle;
    EXPECT_EQ(canvas.Pixel(200, 177), platform::kWhite) << cercle;
    // The circle of radius 20 under the triangle's base.
    bool bas = false;
    // The bottom of the radius-20 circle lies near y = 220; a band of 4 rows is searched, as any
    // one of them is enough to show the circle.
    for (int y = 218; y <= 221; ++y) bas = bas || canvas.Pixel(200, y) == encre;
    EXPECT_EQ(bas, cercle);
  }
}

TEST_F(PointsSurface, ImpressionTaille15) {
  // Printing in the symbol frame (pixel = drawing unit, Y down from 1000):
  // the station at drawing (200, 800) is pixel (200, 200); at the layouts'
  // 1200 dpi s = 15, R = 30, c = 26, e = 15; at 300 dpi the same mark on
  // paper, s = 3.75, R = 8, c = 6, e = 4.
  Motifs().TracerCercle = false;
  // 0.2 m and 0.8 m are drawing (200, 800); in a symbol frame of height 1000 with Y down that is
  // pixel (200, 200).
  station.X = 0.2;
  station.Y = 0.8;
  foundation::ContexteFoundation().Impression.EnImpression = true;
  ContexteDrawing().Dessin.Affichage.RepereSymbole = true;
  ContexteDrawing().Dessin.Affichage.HauteurRepereSymbole = 1000;
  struct Cas {
    int dpi;
    double s;
    std::vector<std::string> lignes;
  };
  // At 1200 dpi the apex is R = 30 above the station (y 170), the base s = 15 below (y 215) and
  // the corners c = 26 either side; at 300 dpi the same values are 8, 4 and 6.
  const Cas cas[] = {{1200, 15, {"LineTo 174,215 200,170 w=1 c=008080", "LineTo 200,170 226,215 w=1 c=008080",
                                 "LineTo 226,215 174,215 w=1 c=008080"}},
                     {300, 3.75, {"LineTo 194,204 200,192 w=1 c=008080", "LineTo 200,192 206,204 w=1 c=008080",
                                  "LineTo 206,204 194,204 w=1 c=008080"}}};
  for (const Cas& c : cas) {
    // TailleMarque reads the printer resolution from the shared context, so it is set before the
    // size is asked for and before the mark is built.
    foundation::ContexteFoundation().Impression.CoeffPrn = foundation::PointsParMetre(c.dpi);
    // An exact double comparison, as 15 and 3.75 are both exact in binary.
    EXPECT_EQ(TDessinPointSurface::TailleMarque(), c.s) << c.dpi;
    TDessinPointSurface p(&station);
    Espion canvas(400, 400);
    p.DessineObjet(canvas);
    EXPECT_EQ(canvas.Lignes("LineTo"), c.lignes) << c.dpi;
  }
}

TEST_F(PointsSurface, NomALaTailleDuPoint) {
  // The name in the pen colour at (X + R + pen width, Y - half its height),
  // size round(max(s x font size / 4 x setting, 6)).
  struct Cas {
    const char* Nom;
    double E;
    int32_t TailleFonte, Reglage, Largeur;
    std::string Texte;
  };
  // First row: s = 10 and R = 20, so x = 200 + 20 + 1 = 221 and size = round(10 × 10 / 4 × 1) =
  // 25; a setting of 2 doubles it to 50 and a pen of 3 moves x to 223.
  const Cas cas[] = {
      {"s 10", 20, 10, 1, 1, "TextOut 221,192 esc=0 \" Entrée\" [Times New Roman 25 008080]"},
      {"réglage 2", 20, 10, 2, 1, "TextOut 221,192 esc=0 \" Entrée\" [Times New Roman 50 008080]"},
      {"plume de 3", 20, 10, 1, 3, "TextOut 223,192 esc=0 \" Entrée\" [Times New Roman 25 008080]"},
      // s = 3 (the minimum), R = 6: 7.5 rounds to 8.
      {"s minimum", 1, 10, 1, 1, "TextOut 17,2 esc=0 \" Entrée\" [Times New Roman 8 008080]"},
      {"au moins 6", 1, 2, 1, 1, "TextOut 17,2 esc=0 \" Entrée\" [Times New Roman 6 008080]"},
  };
  for (const Cas& c : cas) {
    // The scale is changed in the shared context, so the following rows rely on resetting it on
    // each row.
    foundation::ContexteFoundation().Vue.EchelleVue = c.E;
    Motifs().FonteSurface.Taille = c.TailleFonte;
    Motifs().TailleDesign = c.Reglage;
    Motifs().TraitPointsSurface.EpaisseurPlume = c.Largeur;
    ContexteDrawing().Dessin.Affichage.ObjetsAffichablesCourants[TypeObjetDessin::odNumSurf] = true;
    TDessinPointSurface p(&station);
    Espion canvas(400, 400);
    p.DessineObjet(canvas);
    EXPECT_EQ(canvas.Lignes("TextOut"), std::vector<std::string>{c.Texte}) << c.Nom;
  }
  // With surface names hidden the same mark draws no text at all.
  ContexteDrawing().Dessin.Affichage.ObjetsAffichablesCourants[TypeObjetDessin::odNumSurf] = false;
  TDessinPointSurface p(&station);
  Espion canvas(400, 400);
  p.DessineObjet(canvas);
  EXPECT_TRUE(canvas.Lignes("TextOut").empty()) << "noms masqués";
}

TEST_F(PointsSurface, DistanceEtPoignee) {
  TDessinPointSurface p(&station);
  TInfoObjet info;
  // Pixel (200, 260) is 60 pixels below the station, at 20 pixels per metre 3 m, so 3000 drawing
  // units; unlike TPointCompo, the nearest point given is the mark's canvas point.
  p.DistanceObjet(200, 260, info);
  EXPECT_EQ(info.Pt1, p.PointCanevas.get());
  EXPECT_DOUBLE_EQ(info.D, 3000);
  EXPECT_EQ(info.ObjetProche, &p);
  p.Selecte = true;
  Espion canvas(400, 400);
  p.DessineObjet(canvas);
  // Selected, the mark draws a handle 5 pixels either side of pixel (200, 200).
  EXPECT_EQ(canvas.Lignes("FrameRect"), std::vector<std::string>{"FrameRect 195,195,205,205"});
}

TEST_F(PointsSurface, Polygone) {
  struct Cas {
    const char* Nom;
    double E;
    bool Impression;
    int R1, R2;
  };
  // r = max(0.3 E, 2), five times while printing in dots of the layouts'
  // 1200 dpi (half that at 600 dpi); radii 2 round(r) and 2 round(0.6 r).
  const Cas cas[] = {{"E 20", 20, false, 12, 8},
                     {"E 1", 1, false, 4, 2},
                     {"impression", 20, true, 60, 36},
                     {"impression à 600 dpi", 20, true, 30, 18}};
  for (const Cas& c : cas) {
    foundation::ContexteFoundation().Vue.EchelleVue = c.E;
    foundation::ContexteFoundation().Impression.EnImpression = c.Impression;
    foundation::ContexteFoundation().Impression.CoeffPrn =
        foundation::PointsParMetre(std::string(c.Nom).find("600") != std::string::npos ? 600 : 1200);
    ContexteDrawing().Dessin.Affichage.RepereSymbole = c.Impression;
    ContexteDrawing().Dessin.Affichage.HauteurRepereSymbole = 10200;
    TDessinPointPolygo p(&station);
    Espion canvas(400, 400);
    p.DessineObjet(canvas);
    // The view points are computed again after the draw so the expected boxes can be centred on
    // the pixel the mark uses.
    p.CalculPointsVue();
    const int x = p.PointCanevas->XVue, y = p.PointCanevas->YVue;
    // Builds the expected log line of an unfilled circle of radius r around the mark's pixel.
    auto boite = [&](int r) {
      return "Ellipse " + std::to_string(x - r) + "," + std::to_string(y - r) + "," + std::to_string(x + r) + "," +
             std::to_string(y + r) + " w=1 c=008080 b=vide";
    };
    EXPECT_EQ(canvas.Log, (std::vector<std::string>{boite(c.R1), boite(c.R2)})) << c.Nom;
  }
}

}  // namespace
