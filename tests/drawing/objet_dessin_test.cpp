// Drawing objects and render layers: culling, the layer's passes, selection
// by a frame, section cuts, lines and circles, on a recording canvas.  The
// view is 1 pixel per drawing unit: pixel (x, 1000 - y).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/calque.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/dessin_ligne.h"
#include "drawing/point_dessin.h"
#include "drawing/style_canvas.h"
#include "foundation/bezier.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "platform/text_log_canvas.h"
#include "platform/scripted_dialogs.h"
#include "survey/cavite.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace {

using namespace drawing;
using foundation::TPoint;
using foundation::TRect;

// Shared log of the test objects' draws and closing tests, in call order; the fixture and several
// loops clear it.
std::vector<std::string> journal;

// A stand-in object: logs its drawing under its name; its envelope is set
// by the test.
class Bouchon : public TObjetDessin {
 public:
  // The default envelope, 100 drawing units square, lies inside the fixture's visible rectangle.
  explicit Bouchon(std::string nom, TRect envel = {100, 200, 200, 100}) : nom_(std::move(nom)) { EnvelRect = envel; }
  // Reported through EstRemplissage, it chooses which pass of a layer draws the object.
  bool Remplissage = false;
  // Makes the draw throw std::runtime_error: a drawing that fails.
  bool Leve = false;
  // A fault of the program rather than of the drawing.
  bool Faute = false;
  // When set, drawn from inside this object's draw after the pen width and font have been changed,
  // to check the canvas is given back as it was taken.
  TObjetDessin* Interne = nullptr;
  void DessineCetObjet(platform::Canvas& canvas) override {
    if (Leve) throw std::runtime_error("échec");
    if (Faute) throw std::logic_error("faute");
    journal.push_back(nom_);
    if (Interne != nullptr) {
      canvas.Pen.Width = 9;
      canvas.Font.Name = "Autre";
      Interne->DessineObjet(canvas);
    }
  }
  bool EstValidable() const override { return true; }
  bool EstRemplissage() const override { return Remplissage; }
  // True only when a border is set and that border is selected.
  bool BordureSelectee() const override { return Bordure != nullptr && Bordure->Selecte; }
  // Reports a page only at pixel (7, 8).
  bool EstPageSousCurseur(int32_t x, int32_t y) const override { return Page && x == 7 && y == 8; }
  TObjetDessin* Bordure = nullptr;
  bool Page = false;
  // Logs "ferme" and the name, so a layer's closing tests show in the journal among the draws.
  void TesteFermeture() override { journal.push_back("ferme " + nom_); }

 private:
  std::string nom_;
};

class Objets : public ::testing::Test {
 protected:
  // The guard members are built before this body changes the shared contexts and are destroyed
  // after the test.
  Objets() {
    journal.clear();
    auto& v = foundation::ContexteFoundation().Vue;
    // A scale of 1000 with the view starting at 1 m puts drawing y at pixel 1000 − y, one pixel
    // per drawing unit.
    v.EchelleVue = 1000;
    v.XDebVue = 0;
    v.YDebVue = 1;
    foundation::ContexteFoundation().Impression.EnImpression = false;
    ContexteDrawing().Dessin.Affichage = EtatAffichage{};
    // The visible area covers drawing 0 to 1000 on both axes, Top above Bottom.
    ContexteDrawing().Dessin.Affichage.RectVisibleDessin = {0, 1000, 1000, 0};
  }
  platform::TextLogCanvas canvas{1000, 1000};

 private:
  foundation::GardeTransfo vue_;
  foundation::GardeImpression impression_;
  GardeAffichage affichage_;
  GardeContexteDessin dessin_;
};

// One culling case: the envelope, the display code and the two options that can force a draw, with
// whether the object is drawn.
struct CasCulling {
  const char* Nom;
  TRect Envel;
  TypeObjetDessin Type;
  bool ToutDessiner;
  bool ElementSymbole;
  bool Dessine;
};

TEST_F(Objets, CullingParLEnveloppe) {
  // A 3 × 3 envelope in view is skipped while a 4 × 3 one is drawn; out of view, only the grid,
  // the draw-everything option or a 1 × 1 symbol element still get drawn.
  const CasCulling cas[] = {
      {"3x3 visible", {100, 103, 103, 100}, TypeObjetDessin::odDessin, false, false, false},
      {"4x3 visible", {100, 103, 104, 100}, TypeObjetDessin::odDessin, false, false, true},
      {"4x3 hors vue", {2000, 2003, 2004, 2000}, TypeObjetDessin::odDessin, false, false, false},
      {"quadrillage hors vue", {2000, 2100, 2100, 2000}, TypeObjetDessin::odQuadrill, false, false, true},
      {"tout dessiner hors vue", {2000, 2100, 2100, 2000}, TypeObjetDessin::odDessin, true, false, true},
      {"element de symbole 1x1 hors vue", {2000, 2001, 2001, 2000}, TypeObjetDessin::odDessin, false, true, true},
  };
  for (const CasCulling& c : cas) {
    journal.clear();
    Bouchon b(c.Nom, c.Envel);
    b.CodeAffichage = c.Type;
    b.EstElementSymbole = c.ElementSymbole;
    ContexteDrawing().Dessin.Affichage.ToutDessiner = c.ToutDessiner;
    b.DessineObjet(canvas);
    EXPECT_EQ(journal.size(), c.Dessine ? 1u : 0u) << c.Nom;
    if (c.Dessine) {
      // A drawn object is flagged as displayed.
      EXPECT_TRUE(b.EstAffiche) << c.Nom;
    }
  }
}

TEST_F(Objets, FiligraneMasqueEtStyleMasque) {
  Bouchon filigrane("filigrane");
  filigrane.EstDessinFiligrane = true;
  filigrane.EstAffiche = true;
  // A hidden watermark is not drawn and keeps the displayed flag it had.
  ContexteDrawing().Dessin.Affichage.FiligranesMasques = true;
  filigrane.DessineObjet(canvas);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(filigrane.EstAffiche);

  // A style marked as masked stops the object using it from drawing.
  TObjetTrait masque;
  masque.MotifMasque = true;
  Bouchon b("masque");
  b.ObjetMotif = &masque;
  b.DessineObjet(canvas);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Objets, LesSurchargesDeStyleDansLOrdre) {
  TObjetTrait bleu;
  bleu.CouleurPlume = 0xFF0000;
  // Records the pen as the object's own draw sees it.
  struct Lit : Bouchon {
    using Bouchon::Bouchon;
    platform::CanvasPen Vu;
    void DessineCetObjet(platform::Canvas& c) override { Vu = c.Pen; }
  };
  Lit b("b");
  b.ObjetMotif = &bleu;
  b.DessineObjet(canvas);
  EXPECT_EQ(b.Vu.Color, 0xFF0000u);
  // Red tracing overrides the style's colour; selection then overrides red with its own colour and
  // a dashed pen; drawing the other caves overrides everything with silver.
  ContexteDrawing().Dessin.Affichage.TraceEnRouge = true;
  b.DessineObjet(canvas);
  EXPECT_EQ(b.Vu.Color, CouleurRouge);
  b.Selecte = true;
  b.DessineObjet(canvas);
  EXPECT_EQ(b.Vu.Color, CouleurSelection);
  EXPECT_EQ(b.Vu.Style, platform::PenStyle::Dash);
  ContexteDrawing().Dessin.Affichage.DessinAutresCavites = true;
  b.DessineObjet(canvas);
  EXPECT_EQ(b.Vu.Color, CouleurArgent);
}

TEST_F(Objets, UnObjetImbriqueRendLeCanvasCommeIlLAPris) {
  // A pen, brush and font unlike any the objects set, so any leftover change would show.
  canvas.Pen = {0x123456, 2, platform::PenStyle::Dot, platform::PenMode::Xor};
  canvas.Brush = {0x654321, platform::BrushStyle::Cross};
  canvas.Font.Name = "Courier";
  const platform::CanvasPen pen = canvas.Pen;
  const platform::CanvasBrush brush = canvas.Brush;
  const platform::CanvasFont font = canvas.Font;
  TObjetTrait rouge;
  rouge.CouleurPlume = 0x0000FF;
  rouge.EpaisseurPlume = 5;
  Bouchon interne("interne");
  interne.ObjetMotif = &rouge;
  Bouchon externe("externe");
  externe.Interne = &interne;
  externe.DessineObjet(canvas);
  // The outer object draws first, then the inner one, which applies its own width-5 red style over
  // the outer object's changes.
  EXPECT_EQ(journal, (std::vector<std::string>{"externe", "interne"}));
  EXPECT_EQ(canvas.Pen.Color, pen.Color);
  EXPECT_EQ(canvas.Pen.Width, pen.Width);
  EXPECT_EQ(canvas.Pen.Style, pen.Style);
  EXPECT_EQ(canvas.Pen.Mode, pen.Mode);
  EXPECT_EQ(canvas.Brush.Color, brush.Color);
  EXPECT_EQ(canvas.Brush.Style, brush.Style);
  EXPECT_EQ(canvas.Font, font);
}

TEST_F(Objets, AppliqueTraitSansStyleNeChangeRien) {
  canvas.Pen.Color = 0x42;
  // A null style leaves the pen as it was.
  AppliqueTrait(canvas, static_cast<const TDefObjetTrait*>(nullptr));
  EXPECT_EQ(canvas.Pen.Color, 0x42u);
}

TEST_F(Objets, LesTroisPassesDuCalque) {
  TCalque calque;
  auto ajoute = [&](const char* nom, bool rempli, bool selecte) {
    auto b = std::make_unique<Bouchon>(nom);
    b->Remplissage = rempli;
    b->Selecte = selecte;
    return static_cast<Bouchon*>(calque.AjouteObjet(std::move(b)));
  };
  ajoute("ligne selectionnee", false, true);
  ajoute("remplissage selectionne", true, true);
  ajoute("a", false, false);
  ajoute("remplissage", true, false);
  ajoute("b", false, false);
  // Adding an object links it back to its layer.
  EXPECT_EQ(calque.UnObjetDessin(0)->CalqueObjet, &calque);
  calque.DessineCalque(canvas);
  // Unselected non-fill objects come first; then every fill gets its closing test in layer order;
  // then unselected fills; the selected objects come last, in layer order.
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "ferme remplissage selectionne", "ferme remplissage",
                                               "remplissage", "ligne selectionnee", "remplissage selectionne"}));
  EXPECT_FALSE(calque.CalqueModifie);
  journal.clear();
  // Once the layer is unchanged, the closing tests are not run again: only the five draws.
  calque.DessineCalque(canvas);
  EXPECT_EQ(journal.size(), 5u) << "no closing test once the layer is unchanged";
}

TEST_F(Objets, UnObjetQuiEchoueEstNoteEtLeCalqueContinue) {
  // The failing objects are noted once each, in the layer's order, and the
  // objects after them are drawn, on one thread as on several.
  for (const int fils : {1, 4}) {
    SCOPED_TRACE(fils);
    foundation::GardeContexteFoundation garde;
    foundation::ContexteFoundation().FilsMax = fils;
    journal.clear();
    ContexteDrawing().Dessin.Affichage.ObjetsEnErreur.clear();
    TCalque calque;
    std::vector<int32_t> attendus;
    std::vector<std::string> dessines;
    // 2000 objects, of which numbers 3 and 1500 throw while drawing.
    for (int i = 0; i < 2000; ++i) {
      auto b = std::make_unique<Bouchon>(std::to_string(i));
      b->Leve = i == 3 || i == 1500;
      if (b->Leve)
        attendus.push_back(b->NoObjet);
      else
        dessines.push_back(std::to_string(i));
      calque.AjouteObjet(std::move(b));
    }
    calque.DessineCalque(canvas);
    // Even with four threads the journal holds the others in layer order.
    EXPECT_EQ(journal, dessines);
    EXPECT_EQ(ContexteDrawing().Dessin.Affichage.ObjetsEnErreur, attendus);
    EXPECT_FALSE(calque.CalqueModifie);
  }
}

TEST_F(Objets, UneFauteDuProgrammeTraverseLeCalque) {
  // A programming error is not taken for a failing object: it leaves the
  // layer's paint for the window's handler, on one thread as on several.
  for (const int fils : {1, 4}) {
    SCOPED_TRACE(fils);
    foundation::GardeContexteFoundation garde;
    foundation::ContexteFoundation().FilsMax = fils;
    TCalque calque;
    for (int i = 0; i < 2000; ++i) {
      auto b = std::make_unique<Bouchon>(std::to_string(i));
      b->Faute = i == 1500;
      calque.AjouteObjet(std::move(b));
    }
    // The logic_error thrown by object 1500 comes out of DessineCalque instead of being recorded.
    EXPECT_THROW(calque.DessineCalque(canvas), std::logic_error);
  }
}

TEST_F(Objets, SuppressionMasquageEtRetour) {
  TCalque calque;
  // Cave drawing parameters with both flags false: the object using them is hidden by
  // MasqueObjets.
  survey::TParamDessinCavite cachee{false, false};
  auto* a = calque.AjouteObjet(std::make_unique<Bouchon>("a"));
  auto* b = calque.AjouteObjet(std::make_unique<Bouchon>("b"));
  b->ParamCavite = &cachee;
  Bouchon etranger("etranger");
  // Removing an object that is not in the layer changes nothing.
  calque.SupprimeObjet(&etranger);
  EXPECT_EQ(calque.NombreObjets(), 2);
  // The hidden object moves out of the drawn list into ObjetsMasques; AfficheObjets puts it back
  // at the end and empties that list.
  calque.MasqueObjets();
  ASSERT_EQ(calque.NombreObjets(), 1);
  EXPECT_EQ(calque.UnObjetDessin(0), a);
  calque.AfficheObjets();
  ASSERT_EQ(calque.NombreObjets(), 2);
  EXPECT_EQ(calque.UnObjetDessin(1), b);
  EXPECT_TRUE(calque.ObjetsMasques.empty());
  calque.SupprimeObjet(a);
  EXPECT_EQ(calque.NombreObjets(), 1);
}

TEST_F(Objets, SelectionParUnCadre) {
  TCalque calque;
  auto* vide =
      static_cast<TDessinLigne*>(calque.AjouteObjet(std::make_unique<TDessinLigne>(&Motifs().TraitObjetDefaut)));
  // An envelope covering the whole view with no points; it is not selected by a frame inside it.
  vide->EnvelRect = {0, 1000, 1000, 0};
  auto* dedans =
      static_cast<TDessinLigne*>(calque.AjouteObjet(std::make_unique<TDessinLigne>(&Motifs().TraitObjetDefaut)));
  dedans->AjoutePointLoc(100, 100);
  dedans->AjoutePointLoc(900, 900);
  auto* dehors =
      static_cast<TDessinLigne*>(calque.AjouteObjet(std::make_unique<TDessinLigne>(&Motifs().TraitObjetDefaut)));
  // This line's segment crosses the frame, but neither of its points lies in it, and it is not
  // selected.
  dehors->AjoutePointLoc(10, 10);
  dehors->AjoutePointLoc(990, 990);
  auto* bouchon = calque.AjouteObjet(std::make_unique<Bouchon>("b", TRect{400, 600, 600, 400}));
  // Every object is marked as displayed, as a draw would leave it.
  for (auto& o : calque.ObjetsDessines) o->EstAffiche = true;
  // The list already holds dedans; after the selection it holds it once, not twice.
  std::vector<TObjetDessin*> liste{dedans};
  calque.SelectCadre(liste, {50, 150, 150, 50});
  EXPECT_EQ(liste, (std::vector<TObjetDessin*>{dedans}));
  EXPECT_TRUE(dedans->Selecte);
  EXPECT_FALSE(vide->Selecte);
  EXPECT_FALSE(dehors->Selecte);
  EXPECT_FALSE(bouchon->Selecte);
}

TEST_F(Objets, CoupeDesPolylignes) {
  TCalque calque;
  std::vector<std::unique_ptr<TPointDessin>> points;
  TPointDessin centre;
  centre.XLoc = 0;
  centre.YLoc = 0;
  centre.GisementHab = 0;  // the cut runs east-west
  // With an empty layer the cut yields no points.
  calque.CreeCoupePolys(points, centre);
  EXPECT_TRUE(points.empty());
  auto ligne = std::make_unique<TDessinLigne>(&Motifs().TraitObjetDefaut);
  // A V shape: each of its two slopes climbs 2000 over 1000, so the cut at y = 0 meets them
  // halfway, at x = −500 and x = 500.
  ligne->AjoutePointLoc(-1000, -1000);
  ligne->AjoutePointLoc(0, 1000);
  ligne->AjoutePointLoc(1000, -1000);
  calque.AjouteObjet(std::move(ligne));
  calque.CreeCoupePolys(points, centre);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0]->XLoc, -500);
  EXPECT_EQ(points[0]->YLoc, 0);
  EXPECT_EQ(points[1]->XLoc, 500);
  EXPECT_EQ(points[1]->YLoc, 0);
  EXPECT_EQ(calque.ListePolylignes.size(), 1u);
}

// Builds a line in the given style from drawing points, each added with AjoutePoint.
std::unique_ptr<TDessinLigne> Ligne(const TDefObjetTrait* style, const std::vector<TPoint>& points) {
  auto l = std::make_unique<TDessinLigne>(style);
  for (const TPoint& p : points) l->AjoutePoint(p);
  return l;
}

TEST_F(Objets, UneLigneLisseeDeDeuxPointsEstDroite) {
  TObjetTrait lisse;
  lisse.TraitLisse = true;
  auto l = Ligne(&lisse, {{100, 100}, {300, 200}});
  l->DessineObjet(canvas);
  ASSERT_FALSE(canvas.Log.empty());
  // Two points smooth into a Bezier whose control points sit on its ends, so the curve is
  // straight; drawing y 100 and 200 become pixels 900 and 800.
  EXPECT_EQ(canvas.Log.back(), "PolyBezier 100,900 100,900 300,800 300,800");
  l->MajCourbeBezier();
  EXPECT_EQ(l->CourbeBezier.size(), 2u);
}

TEST_F(Objets, UneLigneFermeeSeLisseFermee) {
  const std::vector<TPoint> ancres{{0, 0}, {1000, 0}, {1000, 1000}, {0, 0}};
  std::vector<TPoint> chemin;
  // Four anchors give three cubic segments, 3 × 3 + 1 = 10 path points; when the last anchor
  // repeats the first, the end control points leave the anchors so the curve closes smoothly,
  // while an open line keeps them on its ends.
  CheminBezier(ancres, chemin);
  ASSERT_EQ(chemin.size(), 10u);
  EXPECT_NE(chemin[1], chemin[0]);
  EXPECT_NE(chemin[8], chemin[9]);
  const std::vector<TPoint> ouverte{{0, 0}, {1000, 0}, {1000, 1000}, {0, 10}};
  CheminBezier(ouverte, chemin);
  EXPECT_EQ(chemin[1], chemin[0]);
  EXPECT_EQ(chemin[8], chemin[9]);
}

struct CasTrace {
  MesPenStyle Style;
  int Epaisseur;
  bool Impression;
  bool Special;
};

TEST_F(Objets, PlumeDuCanvasOuTraceur) {
  // In these rows the plotter is used for dashes wider than 1, dots while printing and hatching,
  // and not for solid pens or thin dashes on screen.
  const CasTrace cas[] = {
      {MesPenStyle::mpsSolid, 1, false, false},  {MesPenStyle::mpsDash, 1, false, false},
      {MesPenStyle::mpsDash, 2, false, true},    {MesPenStyle::mpsDot, 1, true, true},
      {MesPenStyle::mpsHachure, 1, false, true}, {MesPenStyle::mpsSolid, 3, true, false},
  };
  for (const CasTrace& c : cas) {
    TObjetTrait style;
    style.StylePlume = c.Style;
    style.EpaisseurPlume = c.Epaisseur;
    foundation::ContexteFoundation().Impression.EnImpression = c.Impression;
    ContexteDrawing().Dessin.Affichage.ToutDessiner = true;
    auto l = Ligne(&style, {{100, 100}, {300, 100}, {300, 300}});
    l->DessineObjet(canvas);
    EXPECT_EQ(l->TraceSpecial, c.Special) << static_cast<int>(c.Style) << " " << c.Epaisseur << " " << c.Impression;
  }
}

TEST_F(Objets, AuDelaDe9999PasLaCourbeRevientAuxPoints) {
  TObjetTrait lisse;
  lisse.TraitLisse = true;
  // Points this far apart make CalculeCourbeBezier fail and leave the curve empty; MajCourbeBezier
  // then falls back to the line's own three points.
  auto l = Ligne(&lisse, {{0, 0}, {1'500'000, 0}, {3'000'000, 10}});
  EXPECT_FALSE(l->CalculeCourbeBezier());
  EXPECT_TRUE(l->CourbeBezier.empty());
  l->MajCourbeBezier();
  ASSERT_EQ(l->CourbeBezier.size(), 3u);
  EXPECT_EQ(l->ptBezier(1), (TPoint{1'500'000, 0}));
}

TEST_F(Objets, LaCourbeAplatieSuitUnDeCasteljauEnDouble) {
  TObjetTrait lisse;
  lisse.TraitLisse = true;
  // Five anchors whose flattened curve is checked against the exact cubics of CheminBezier.
  const std::vector<TPoint> ancres{{0, 0}, {3000, 1000}, {5000, -2000}, {9000, 4000}, {12000, 0}};
  auto l = Ligne(&lisse, ancres);
  ASSERT_TRUE(l->CalculeCourbeBezier());
  std::vector<TPoint> chemin;
  CheminBezier(ancres, chemin);
  // Dense samples of the exact curve.
  std::vector<std::pair<double, double>> echantillons;
  // Each cubic segment starts 3 path points after the previous one and is sampled 40001 times.
  for (size_t j = 0; j + 3 < chemin.size(); j += 3) {
    for (int i = 0; i <= 40000; ++i) {
      const double t = i / 40000.0;
      auto lerp = [t](double a, double b) { return a + (b - a) * t; };
      double x[4], y[4];
      for (int k = 0; k < 4; ++k) {
        x[k] = chemin[j + static_cast<size_t>(k)].X;
        y[k] = chemin[j + static_cast<size_t>(k)].Y;
      }
      // Three rounds of linear interpolation bring the four control points down to the curve's
      // point at t.
      for (int n = 3; n > 0; --n)
        for (int k = 0; k < n; ++k) {
          x[k] = lerp(x[k], x[k + 1]);
          y[k] = lerp(y[k], y[k + 1]);
        }
      echantillons.emplace_back(x[0], y[0]);
    }
  }
  // Each point of the flattened curve lies within 1 drawing unit of some exact sample, and the
  // curve ends exactly on the last anchor.
  ASSERT_GT(l->CourbeBezier.size(), 50u);
  for (const TPointDeBase& p : l->CourbeBezier) {
    double dMin = 1e300;
    for (const auto& [x, y] : echantillons) dMin = std::min(dMin, std::hypot(p.XLoc - x, p.YLoc - y));
    EXPECT_LE(dMin, 1.0) << p.XLoc << "," << p.YLoc;
  }
  EXPECT_EQ(l->CourbeBezier.back().PointLoc(), ancres.back());
}

TEST_F(Objets, DistancesDesLignesEtDuCercle) {
  auto l = Ligne(&Motifs().TraitObjetDefaut, {{100, 100}, {500, 100}});
  TInfoObjet info;
  l->DistanceObjet(300, 850, info);  // drawing (300, 150)
  // The segment runs along y = 100 from x 100 to 500, so (300, 150) is 50 away; a single point
  // (100, 100) is 3-4-5 away from (130, 140), also 50.
  EXPECT_DOUBLE_EQ(info.D, 50);
  EXPECT_EQ(info.ObjetProche, l.get());
  auto un = Ligne(&Motifs().TraitObjetDefaut, {{100, 100}});
  un->DistanceObjet(130, 860, info);  // drawing (130, 140)
  EXPECT_DOUBLE_EQ(info.D, 50);

  // Centre (500, 500), second point (600, 500): radius 100; the distance is from the circle's
  // edge, negative inside: 20 − 100 = −80, and 300 − 100 = 200.
  TDessinCercle cercle(&Motifs().TraitObjetDefaut);
  cercle.AjoutePointLoc(500, 500);
  cercle.AjoutePointLoc(600, 500);
  cercle.DistanceObjet(520, 500, info);  // drawing (520, 500): inside
  EXPECT_DOUBLE_EQ(info.D, -80);
  cercle.DistanceObjet(800, 500, info);
  EXPECT_DOUBLE_EQ(info.D, 200);
  // Pixel (480, 900) is drawing (480, 100), nearest to vertex 1 at (500, 100).
  EXPECT_EQ(l->PointLePlusProche(480, 900), 1);
}

TEST_F(Objets, PiedDeLaPerpendiculaire) {
  auto l = Ligne(&Motifs().TraitObjetDefaut, {{0, 0}, {1000, 0}, {1000, 1000}});
  int i = 0;
  // The foot of (400, 300) on the first segment is (400, 0), reported with index 1; a point before
  // the line's start gives −1.
  const auto pied = l->PointPerp(foundation::PtTopoXY(400, 300), i);
  EXPECT_EQ(i, 1);
  EXPECT_DOUBLE_EQ(pied.X, 400);
  EXPECT_DOUBLE_EQ(pied.Y, 0);
  l->PointPerp(foundation::PtTopoXY(-400, -300), i);
  EXPECT_EQ(i, -1);
  // A long line: no fixed buffer.
  TObjetTrait lisse;
  lisse.TraitLisse = true;
  auto longue = std::make_unique<TDessinLigne>(&lisse);
  // 3000 points in a zigzag with x up to 299,900, smoothed.
  for (int k = 0; k < 3000; ++k) longue->AjoutePointLoc(k * 100, (k % 2) * 50);
  longue->PointPerp(foundation::PtTopoXY(299'000, 20), i);
  EXPECT_GT(i, 2980);
  longue->CalculeEnveloppe();
  // The recomputed envelope reaches the last point, at x 299,900.
  EXPECT_GE(longue->EnvelRect.Right, 299'900);
}

TEST_F(Objets, UnArcDeTroisPointsAlignesEstUnePolyligne) {
  TDessinArc arc(&Motifs().TraitObjetDefaut);
  arc.AjoutePointLoc(100, 100);
  arc.AjoutePointLoc(200, 100);
  arc.AjoutePointLoc(300, 100);
  ContexteDrawing().Dessin.Affichage.ToutDessiner = true;
  arc.DessineObjet(canvas);
  ASSERT_GE(canvas.Log.size(), 2u);
  // Three aligned points give no arc: the last two calls are straight segments through them, on
  // pixel row 900.
  EXPECT_EQ(canvas.Log[canvas.Log.size() - 2], "LineTo 100,900 200,900");
  EXPECT_EQ(canvas.Log.back(), "LineTo 200,900 300,900");
}

TEST_F(Objets, UnRemplissageSuitSaBordureDansLaSelection) {
  TCalque calque;
  auto* ligne =
      static_cast<TDessinLigne*>(calque.AjouteObjet(std::make_unique<TDessinLigne>(&Motifs().TraitObjetDefaut)));
  ligne->AjoutePointLoc(100, 100);
  ligne->AjoutePointLoc(200, 100);
  // The fill's envelope is far from the frame; it is selected only through its border.
  auto rempli = std::make_unique<Bouchon>("rempli", TRect{5000, 6000, 6000, 5000});
  rempli->Remplissage = true;
  rempli->Bordure = ligne;
  auto* r = calque.AjouteObjet(std::move(rempli));
  for (auto& o : calque.ObjetsDessines) o->EstAffiche = true;
  std::vector<TObjetDessin*> liste;
  calque.SelectCadre(liste, {90, 110, 110, 90});
  EXPECT_EQ(liste, (std::vector<TObjetDessin*>{ligne, r}));
  EXPECT_TRUE(r->Selecte);
  // Selecting again with the same frame adds no duplicate.
  calque.SelectCadre(liste, {90, 110, 110, 90});
  EXPECT_EQ(liste.size(), 2u);
}

TEST_F(Objets, CherchePageEtBitmapDuCalque) {
  TCalque calque;
  calque.AjouteObjet(std::make_unique<Bouchon>("a"));
  auto page = std::make_unique<Bouchon>("page");
  page->Page = true;
  auto* p = calque.AjouteObjet(std::move(page));
  EXPECT_EQ(calque.CherchePage(7, 8), p);
  EXPECT_EQ(calque.CherchePage(8, 8), nullptr);
  // Init builds the layer's bitmap at the given size.
  calque.Init(30, 20);
  ASSERT_TRUE(calque.Bitmap);
  EXPECT_EQ(calque.Bitmap->Width(), 30);
  EXPECT_EQ(calque.Bitmap->Height(), 20);
}

TEST_F(Objets, PixelsALEcranEnImpressionEtDecales) {
  TPointDeBase p(2500, 400);
  p.PointVue();
  // Drawing (2500, 400) is pixel (2500, 1000 − 400).
  EXPECT_EQ(p.PtVue(), (TPoint{2500, 600}));
  ContexteDrawing().Dessin.Affichage.DecalageVueX = 3;
  ContexteDrawing().Dessin.Affichage.DecalageActif = true;
  ContexteDrawing().Dessin.Affichage.DecalageY = -10;
  p.PointVue();
  // The view's X offset and, with offsets active, the Y offset are added: (2503, 590).
  EXPECT_EQ(p.PtVue(), (TPoint{2503, 590}));
  ContexteDrawing().Dessin.Affichage.DecalageActif = false;
  ContexteDrawing().Dessin.Affichage.DecalageVueX = 0;
  // Printed at 1:100 with 10,000 dots per paper metre: 100 dots per ground
  // metre from the page's upper left corner.
  auto& imp = foundation::ContexteFoundation().Impression;
  imp.EnImpression = true;
  imp.EchellePrn = 100;
  imp.CoeffPrn = 10000;
  imp.BandeEnTetePrn = 0;
  imp.OriginePagePrn = foundation::PtTopoXY(1, 2);
  p.PointVue();
  // Ground (2.5, 0.4) m from the page corner at (1, 2) m: x = 1.5 × 100 = 150 and y = 1.6 × 100 =
  // 160.
  EXPECT_EQ(p.PtVue(), (TPoint{150, 160}));
  ContexteDrawing().Dessin.Affichage.RepereSymbole = true;
  ContexteDrawing().Dessin.Affichage.HauteurRepereSymbole = 1000;
  p.PointVue();
  // In a symbol frame the print settings are not used: the pixel is again (x, 1000 − y).
  EXPECT_EQ(p.PtVue(), (TPoint{2500, 600}));
}

TEST_F(Objets, CoordonneesExtremesSansDebordement) {
  // Drawing positions at the ends of the 32-bit range (what a conversion
  // saturates to for a network over 2,147 km, or a scrap scaled by 1e300),
  // on screen and printed at absurd scales: every box, pixel and printer dot
  // stays in range (UBSan stops the test at an overflow), a point's pixel
  // within 2^28 and a printer dot too.
  constexpr int32_t M = std::numeric_limits<int32_t>::max(), m = std::numeric_limits<int32_t>::min();
  constexpr int64_t Borne = int64_t{1} << 28;
  TPointDeBase coin(M, m);
  // The point's 5-unit envelope is placed inside the range instead of around the point: at (M, m)
  // it extends left and up, at (m, M) right and down.
  EXPECT_EQ(coin.EnvelRect, (TRect{M - 5, m + 5, M, m}));
  TPointDeBase autre(m, M);
  EXPECT_EQ(autre.EnvelRect, (TRect{m, M, m + 5, M - 5}));
  auto& v = foundation::ContexteFoundation().Vue;
  auto& imp = foundation::ContexteFoundation().Impression;
  ContexteDrawing().Dessin.Affichage.ToutDessiner = true;
  for (const double echelle : {1e-300, 1.0, 1e300})
    for (const bool imprime : {false, true}) {
      SCOPED_TRACE(std::to_string(echelle) + (imprime ? " printed" : " on screen"));
      v.EchelleVue = echelle;
      // On screen the view origin is pushed to −1e300, so the conversion overflows at every scale.
      v.XDebVue = imprime ? 0 : -1e300;
      imp.EnImpression = imprime;
      imp.EchellePrn = 1;
      imp.CoeffPrn = echelle;
      imp.OriginePagePrn = foundation::PtTopoXY(1e300, -1e300);
      for (TPointDeBase* p : {&coin, &autre}) {
        p->PointVue();
        EXPECT_LE(std::abs(int64_t{p->XVue}), Borne);
        EXPECT_LE(std::abs(int64_t{p->YVue}), Borne);
        p->DessinePoignee(canvas);
      }
      const foundation::TParamsImprimante params = imp.ParamsImprimante();
      for (const double d : {-1e300, 1e300}) {
        EXPECT_LE(std::abs(int64_t{foundation::XVersImprimante(d, params)}), Borne);
        EXPECT_LE(std::abs(int64_t{foundation::YVersImprimante(d, params)}), Borne);
      }
      // A line joining corners at both ends of the range, drawn at every scale, on screen and
      // printed.
      auto l = Ligne(&Motifs().TraitObjetDefaut, {{m, m}, {M, M}, {0, M}, {M, m}, {m, 0}});
      l->DessineObjet(canvas);
      // Smoothed, its envelope takes every point of its curve, the edges
      // of the range included.
      TObjetTrait lisse;
      lisse.TraitLisse = true;
      auto courbe = Ligne(&lisse, {{m, m}, {M, M}, {0, M}, {M, m}, {m, 0}});
      // Marks the envelope as changed before CalculeEnveloppe recomputes it.
      courbe->EnveloppeModifiee = true;
      courbe->CalculeEnveloppe();
      EXPECT_EQ(courbe->EnvelRect.Right, M);
      EXPECT_EQ(courbe->EnvelRect.Top, M);
      courbe->DessineObjet(canvas);
    }
}

// The view offset and the layout offset added to a pixel already at the
// edge of the 32-bit range stay at the edge (UBSan stops the test at an
// overflow); an offset of the other sign still moves it.  The view is
// pixel (x, 1000 - y).
TEST_F(Objets, DecalagesAjoutesAUnPixelSature) {
  constexpr int32_t M = std::numeric_limits<int32_t>::max(), m = std::numeric_limits<int32_t>::min();
  struct Cas {
    int32_t x, y;
    int32_t vueX, vueY;
    bool actif;
    int32_t decX, decY;
    TPoint attendu;
  };
  const Cas cas[] = {
      {M, m, M, M, false, 0, 0, {M, M}},
      {M, m, 1, 1, true, M, M, {M, M}},
      {m, M, m, m, true, m, m, {m, m}},
      {m, m, -1, -1, false, 0, 0, {m, M - 1}},
      {M, 0, m, 0, false, 0, 0, {-1, 1000}},
      {M, m, 5, 0, true, -M, m, {0, -1}},
      {0, 1000, M, m, true, M, m, {M, m}},
      {10, 990, 3, -2, true, -4, 6, {9, 14}},
  };
  EtatAffichage& a = ContexteDrawing().Dessin.Affichage;
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::PrintToString(std::vector<int32_t>{c.x, c.y, c.vueX, c.vueY, c.decX, c.decY}));
    a.DecalageVueX = c.vueX;
    a.DecalageVueY = c.vueY;
    a.DecalageActif = c.actif;
    a.DecalageX = c.decX;
    a.DecalageY = c.decY;
    // PointVueDessin gives the saturated value; PointVue then clamps the same pixel to ±2^28.
    EXPECT_EQ(PointVueDessin(c.x, c.y), c.attendu);
    TPointDeBase p(c.x, c.y);
    p.PointVue();
    EXPECT_EQ(p.PtVue(), (TPoint{std::clamp(c.attendu.X, -(1 << 28), 1 << 28),
                                 std::clamp(c.attendu.Y, -(1 << 28), 1 << 28)}));
  }
}

TEST_F(Objets, DimensionsDuBitmapDUnObjet) {
  auto l = Ligne(&Motifs().TraitObjetDefaut, {{100, 100}, {300, 200}});
  // The points span pixels 100 to 300 and 800 to 900; the 5-unit envelope and a margin of 10 give
  // 85 to 315 and 785 to 915.
  l->CalculeDimBmp();
  EXPECT_EQ(l->XRmin, 95 - 10);
  EXPECT_EQ(l->XRmax, 305 + 10);
  EXPECT_EQ(l->YRmin, 1000 - 205 - 10);
  EXPECT_EQ(l->YRmax, 1000 - 95 + 10);
  // Vertex pixels are given relative to the bitmap's corner: (100 − 85, 900 − 785).
  EXPECT_EQ(l->UnPtDeBaseVue(0), (TPoint{100 - 85, 900 - 785}));
}

TEST_F(Objets, ApercuDUnStyle) {
  TObjetTrait style;
  style.CouleurPlume = 0x00FF00;
  struct Apercu : Bouchon {
    using Bouchon::Bouchon;
    double Echelle = 0;
    uint32_t Couleur = 0;
    void DessineCetObjet(platform::Canvas& c) override {
      Echelle = foundation::ContexteFoundation().Vue.EchelleVue;
      Couleur = c.Pen.Color;
    }
  };
  Apercu a("a");
  // The preview draws at a scale of 50 in the style's colour, leaves the style attached to the
  // object, then puts back the view's scale and the canvas pen.
  a.DessineVisuMotif(canvas, &style);
  EXPECT_EQ(a.Echelle, 50);
  EXPECT_EQ(a.Couleur, 0x00FF00u);
  EXPECT_EQ(a.ObjetMotif, &style);
  EXPECT_EQ(foundation::ContexteFoundation().Vue.EchelleVue, 1000);
  EXPECT_EQ(canvas.Pen.Color, platform::kBlack);
}

TEST_F(Objets, LesObjetsEnErreurSontSignalesUneFois) {
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  // With no object in error no message is shown.
  SignaleErreursObjets();
  EXPECT_TRUE(dialogues.Messages().empty());
  ContexteDrawing().Dessin.Affichage.ObjetsEnErreur = {12, 40};
  SignaleErreursObjets();
  ASSERT_EQ(dialogues.Messages().size(), 1u);
  // One message with a line per object number, in order; the list is emptied afterwards.
  EXPECT_EQ(dialogues.Messages()[0], "erreur objet n° : 12\nerreur objet n° : 40");
  EXPECT_TRUE(ContexteDrawing().Dessin.Affichage.ObjetsEnErreur.empty());
}

// A space is added at each end of the text, inner spaces kept.
TEST(EntoureEspaces, UnBlancDeChaqueCote) { EXPECT_EQ(EntoureEspaces("A 1"), " A 1 "); }

}  // namespace
