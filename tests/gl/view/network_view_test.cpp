// The 3D view's model: the scene built from small networks computed by the
// network computation with the walls the open view gives, its extents and
// placement, and the mouse, wheel and button handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/poly_gal.h"
#include "foundation/flux.h"
#include "gl/scene/component_stream.h"
#include "gl/view/network_view.h"
#include "survey/contexte_survey.h"
#include "tests/support/outils_dessin.h"
#include "tests/support/reseau_calcul.h"

namespace {

using gl::T3DNetworkView;
using gl::T3DShiftState;
using gl::T3DShiftStateItem;
using survey::TCavite;
using survey::TVisee;

// Everything a view test changes, put back on exit; the open view's walls
// (0.5 m walls and a 1 m ceiling for stations without dimensions).
struct TViewTest {
  testdessin::Contexte contexte;
  drawing::GardeValeur<bool> vue3D{survey::ContexteSurvey().Document.Vue3DActive, true};
  testsurvey::ReseauCalcul n;

  void Splay(TVisee* v, double az, double pente, double longueur) {
    auto h = std::make_unique<survey::TViseeHabi>();
    h->RefPtStat = true;
    h->Az = az;
    h->pente = pente;
    h->Long = longueur;
    h->LeLever = v->LeLever;
    v->AjouteViseeHabi(std::move(h));
  }
  // One cave, one 10 m shot east from the entrance at (1000, 2000, 300)
  // with two splay shots; LRUD all zero.
  TCavite* OneShot() {
    n.Surface("E1", 1000, 2000, 300);
    TCavite* c = n.Cavite("Droite");
    TVisee* v = n.Visee(c, "E1", "1", 90, 0, 10);
    Splay(v, 0, 0, 2);
    Splay(v, 180, 10, 3);
    return c;
  }
  std::unique_ptr<T3DNetworkView> Open() {
    n.Regenere();
    auto view = std::make_unique<T3DNetworkView>(&n.R());
    view->FormShow();
    return view;
  }
};

gl::TVector4f Vec(const gl::T3DCoordinates3& c) { return {c.X(), c.Y(), c.Z(), 1}; }

void ExpectAt(const gl::T3DCoordinates3& c, float x, float y, float z, float tolerance, const std::string& what) {
  EXPECT_NEAR(c.X(), x, tolerance) << what;
  EXPECT_NEAR(c.Y(), y, tolerance) << what;
  EXPECT_NEAR(c.Z(), z, tolerance) << what;
}

int CountOf(const T3DNetworkView& view, bool lines) {
  int n = 0;
  for (int i = 0; i < view.Conteneur().Count(); ++i) {
    gl::T3DBaseSceneObject* child = view.Conteneur().Get(i);
    n += lines ? dynamic_cast<gl::T3DLines*>(child) != nullptr : dynamic_cast<gl::T3DPolygon*>(child) != nullptr;
  }
  return n;
}

TEST(NetworkView, ComponentsHoldTheirStoredValues) {
  T3DNetworkView view(nullptr);
  gl::T3DSceneRootObject& root = view.Scene3D1().Objects();
  std::vector<std::string> names;
  for (int i = 0; i < root.Count(); ++i) names.push_back(root.Get(i)->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"LightSource", "Conteneur", "CubeEnveloppe", "CubeCamera", "Camera"}));
  EXPECT_EQ(view.Camera().FocalLength(), 50);
  EXPECT_EQ(view.OrigFocale, 50);
  EXPECT_EQ(view.Camera().DepthOfView(), 1000000);
  EXPECT_EQ(view.Camera().TargetObject(), &view.CubeCamera());
  EXPECT_EQ(view.CubeEnveloppe().Material().PolygonMode(), gl::T3DPolygonMode::pmLines);
  EXPECT_EQ(view.CubeCamera().Material().PolygonMode(), gl::T3DPolygonMode::pmLines);
  EXPECT_TRUE(view.CubeEnveloppe().ShowAxes());
  EXPECT_FALSE(view.CubeCamera().ShowAxes());
  for (const gl::T3DFaceProperties* f :
       {&view.CubeEnveloppe().Material().FrontProperties(), &view.CubeEnveloppe().Material().BackProperties()}) {
    EXPECT_FLOAT_EQ(f->Emission().Color().X, 0.137255f);
    EXPECT_FLOAT_EQ(f->Emission().Color().Y, 0.556863f);
    EXPECT_FLOAT_EQ(f->Emission().Color().Z, 0.137255f);
  }
  EXPECT_EQ(view.CouleurVisees->AsWinColor(), 0x0000FFu);
  EXPECT_EQ(view.CouleurRadiantes->AsWinColor(), 0x80FFFFu);
  EXPECT_TRUE(view.init);
  EXPECT_TRUE(view.VoirFaces);

  // The four materials; "Dessous" as the walls take it, "Avant" on both faces.
  std::vector<std::string> materials;
  for (int i = 0; i < view.MaterialLibrary3D().Materials().Count(); ++i)
    materials.push_back(view.MaterialLibrary3D().Materials().Items(i)->Name());
  EXPECT_EQ(materials, (std::vector<std::string>{"Avant", "Dessus", "Arriere", "Dessous"}));
  const gl::T3DMaterial& dessous = view.MaterialLibrary3D().LibMaterialByName("Dessous")->Material();
  EXPECT_FLOAT_EQ(dessous.FrontProperties().Emission().Color().X, 0.611765f);
  EXPECT_FLOAT_EQ(dessous.FrontProperties().Diffuse().Color().Y, 0.403922f);
  EXPECT_FLOAT_EQ(dessous.BackProperties().Diffuse().Color().X, 0.8f) << "back face at its default";
  const gl::T3DMaterial& avant = view.MaterialLibrary3D().LibMaterialByName("Avant")->Material();
  EXPECT_EQ(avant.FrontProperties().Shininess(), 69);
  EXPECT_FLOAT_EQ(avant.BackProperties().Emission().Color().X, 0.690196f);
  EXPECT_FLOAT_EQ(avant.FrontProperties().Specular().Color().X, 0.619608f);
}

// The scene coordinates: differences taken before rounding, so that points
// a centimetre apart far from the origin stay a centimetre apart.
TEST(NetworkView, ScenePointsAreDifferencesRoundedOnce) {
  const gl::T3DNetworkExtents e{600000.25, 600100, 3100000.5, 3100200, 1500.75, 1600};
  struct Cas {
    const char* what;
    double x, y, z;
    float sx, sy, sz;
  };
  const Cas cases[] = {
      {"south-west bottom corner", 600000.25, 3100000.5, 1500.75, 0, 0, 0},
      {"a centimetre east, north and up", 600000.26, 3100000.51, 1500.76, 0.01f, 0.01f, -0.01f},
      {"north-east top corner", 600100, 3100200, 1600, 99.75f, 99.25f, -199.5f},
  };
  for (const Cas& k : cases) {
    const gl::TVector3f v = gl::ScenePoint(e, k.x, k.y, k.z);
    EXPECT_NEAR(v.X, k.sx, 1e-6) << k.what;
    EXPECT_NEAR(v.Y, k.sy, 1e-6) << k.what;
    EXPECT_NEAR(v.Z, k.sz, 1e-6) << k.what;
  }
}

TEST(NetworkView, OneShotPlacesBoxCameraLightAndWalls) {
  TViewTest t;
  t.OneShot();
  auto view = t.Open();
  const gl::T3DNetworkExtents& e = view->Extents();
  EXPECT_NEAR(e.MaxX - e.MinX, 10, 1e-9);
  EXPECT_NEAR(e.MaxY - e.MinY, 1, 1e-9);
  EXPECT_NEAR(e.MaxZ - e.MinZ, 1, 1e-9);
  EXPECT_NEAR(e.MinX, 1000, 1e-9);
  EXPECT_NEAR(e.MinY, 1999.5, 1e-9);
  EXPECT_NEAR(e.MinZ, 300, 1e-9);

  for (gl::T3DCube* cube : {&view->CubeEnveloppe(), &view->CubeCamera()}) {
    EXPECT_FLOAT_EQ(cube->CubeWidth(), 10) << cube->Name();
    EXPECT_FLOAT_EQ(cube->CubeHeight(), 1) << cube->Name();
    EXPECT_FLOAT_EQ(cube->CubeDepth(), 1) << cube->Name();
    ExpectAt(cube->Position(), 5, 0.5f, -0.5f, 1e-6f, cube->Name());
  }
  ExpectAt(view->Camera().Position(), 20, 0.6667f, -1.7f, 1e-4f, "camera");
  ExpectAt(view->LightSource().Position(), 20, 0.6667f, -1.7f, 1e-4f, "light");
  EXPECT_FALSE(view->init);

  // Walls: left wall (north, scene z −1), ceiling, right wall (z 0), floor.
  ASSERT_EQ(view->Conteneur().Count(), 4);
  auto* left = dynamic_cast<gl::T3DPolygon*>(view->Conteneur().Get(0));
  ASSERT_NE(left, nullptr);
  const float expected[4][3] = {{0, 0, -1}, {10, 0, -1}, {10, 1, -1}, {0, 1, -1}};
  ASSERT_EQ(left->Nodes().Count(), 4);
  for (int i = 0; i < 4; ++i) {
    const gl::T3DNode& node = *left->Nodes().Items(i);
    EXPECT_NEAR(node.X(), expected[i][0], 1e-5) << "node " << i;
    EXPECT_NEAR(node.Y(), expected[i][1], 1e-5) << "node " << i;
    EXPECT_NEAR(node.Z(), expected[i][2], 1e-5) << "node " << i;
  }
  EXPECT_EQ(left->Material().LibMaterialName(), "Dessous");
  EXPECT_EQ(left->Material().MaterialLibrary(), &view->MaterialLibrary3D());
  auto* right = dynamic_cast<gl::T3DPolygon*>(view->Conteneur().Get(2));
  ASSERT_NE(right, nullptr);
  for (int i = 0; i < right->Nodes().Count(); ++i) EXPECT_NEAR(right->Nodes().Items(i)->Z(), 0, 1e-5) << i;
  auto* ceiling = dynamic_cast<gl::T3DPolygon*>(view->Conteneur().Get(1));
  for (int i = 0; i < ceiling->Nodes().Count(); ++i) EXPECT_NEAR(ceiling->Nodes().Items(i)->Y(), 1, 1e-5) << i;
}

TEST(NetworkView, LinesAndWallsSwitchRebuildsTheContainer) {
  TViewTest t;
  TCavite* c = t.OneShot();
  TVisee* second = t.n.Visee(c, "1", "2", 0, 10, 5);
  t.Splay(second, 90, 0, 1);
  auto view = t.Open();
  // Walls: four per shot; lines: one per shot and per splay shot.
  EXPECT_EQ(CountOf(*view, false), 8);
  EXPECT_EQ(view->Conteneur().Count(), 8);
  for (int round = 0; round < 2; ++round) {
    view->VoirFacesBtnClick();
    EXPECT_FALSE(view->VoirFaces);
    EXPECT_EQ(CountOf(*view, true), 2 + 3) << round;
    EXPECT_EQ(view->Conteneur().Count(), 5) << round;
    view->VoirFacesBtnClick();
    EXPECT_EQ(CountOf(*view, false), 8) << round;
    EXPECT_EQ(view->Conteneur().Count(), 8) << round;
  }

  view->VoirFacesBtnClick();
  // The shot: solid, 3 wide, red, from the entrance to station 1, no markers.
  auto* shot = dynamic_cast<gl::T3DLines*>(view->Conteneur().Get(0));
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->LineWidth(), 3);
  EXPECT_EQ(shot->LinePattern(), 0xFFFF);
  EXPECT_EQ(shot->LineColor().AsWinColor(), 0x0000FFu);
  EXPECT_EQ(shot->NodesAspect(), gl::T3DLineNodesAspect::lnaInvisible);
  ASSERT_EQ(shot->Nodes().Count(), 2);
  EXPECT_NEAR(shot->Nodes().Items(0)->X(), 0, 1e-5);
  EXPECT_NEAR(shot->Nodes().Items(1)->X(), 10, 1e-5);
  EXPECT_NEAR(shot->Nodes().Items(1)->Z(), -0.5, 1e-5);
  // Its first splay: dotted, thin, pale yellow, 2 m north of the entrance.
  auto* splay = dynamic_cast<gl::T3DLines*>(view->Conteneur().Get(1));
  ASSERT_NE(splay, nullptr);
  EXPECT_EQ(splay->LineWidth(), 1);
  EXPECT_EQ(splay->LinePattern(), 0xCCCC);
  EXPECT_EQ(splay->LineColor().AsWinColor(), 0x80FFFFu);
  ASSERT_EQ(splay->Nodes().Count(), 2);
  EXPECT_NEAR(splay->Nodes().Items(0)->X(), 0, 1e-5);
  EXPECT_NEAR(splay->Nodes().Items(1)->X(), 0, 1e-4);
  EXPECT_NEAR(splay->Nodes().Items(1)->Z(), -2.5, 1e-4);

  // A later build keeps the box, the camera and the light where they are.
  view->CubeCamera().Position().SetX(42);
  view->FormShow();
  EXPECT_EQ(view->CubeCamera().Position().X(), 42);
}

// The box's height is the network's highest ceiling minus its lowest floor,
// also with a turn's rounded corner and with outline points that carry the
// elevation's marks (Z −1,000,000, SlH −1) instead of altitudes.
TEST(NetworkView, BoxHeightIgnoresOutlinePointsWithoutAltitude) {
  TViewTest t;
  t.OneShot();
  t.n.Surface("E2", 1100, 2000, 250);
  TCavite* c = t.n.Cavite("Coude");
  t.n.Visee(c, "E2", "a", 0, 0, 10);
  t.n.Visee(c, "a", "b", 90, 0, 10);
  auto view = t.Open();
  // Lowest floor 250 (second cave), highest ceiling 301 (first cave).
  EXPECT_NEAR(view->Extents().MinZ, 250, 1e-9);
  EXPECT_NEAR(view->Extents().MaxZ, 301, 1e-9);
  EXPECT_FLOAT_EQ(view->CubeEnveloppe().CubeHeight(), 51);
  EXPECT_NEAR(view->Extents().MaxX, 1110, 1e-9);
  EXPECT_NEAR(view->Extents().MaxY, 2010.5, 1e-9);

  drawing::tPolyGal* outline = drawing::AnnexeDessin(c)->LeDessinPlani->ListePolyGal.UnePolyGal(0);
  ASSERT_NE(outline, nullptr);
  outline->AjoutePointGauche(1105, 2005);
  outline->AjoutePointDroit(1105, 2005);
  EXPECT_EQ(gl::MeasureNetwork(t.n.R()), view->Extents());
}
// A shot the computation refuses leaves its end without coordinates: no
// line, no wall, nothing in the extents.
TEST(NetworkView, StationWithoutCoordinatesIsSkipped) {
  TViewTest t;
  TCavite* c = t.OneShot();
  TVisee* refused = t.n.Visee(c, "1", "2", std::numeric_limits<double>::infinity(), 0, 5);
  t.Splay(refused, 0, 0, 1);
  TVisee* beyond = t.n.Visee(c, "2", "3", 0, 0, 5);
  t.Splay(beyond, 0, 0, 1);
  auto view = t.Open();
  ASSERT_TRUE(t.n.Station(c, "2")->CoordonneesIndefinies());
  const gl::T3DNetworkExtents& e = view->Extents();
  EXPECT_NEAR(e.MaxX - e.MinX, 10, 1e-9);
  EXPECT_NEAR(e.MaxY - e.MinY, 1, 1e-9);
  EXPECT_NEAR(e.MaxZ - e.MinZ, 1, 1e-9);
  EXPECT_EQ(view->Conteneur().Count(), 4);
  view->VoirFacesBtnClick();
  EXPECT_EQ(view->Conteneur().Count(), 1 + 2);
  for (int i = 0; i < view->Conteneur().Count(); ++i) {
    auto* line = dynamic_cast<gl::T3DLines*>(view->Conteneur().Get(i));
    for (int k = 0; k < line->Nodes().Count(); ++k)
      EXPECT_TRUE(std::isfinite(line->Nodes().Items(k)->X()) && std::fabs(line->Nodes().Items(k)->X()) < 100) << i;
  }
}

// Without outline points, the box comes from the stations, their walls and
// splay ends; nothing measured at all gives a 1 m box about the origin.
TEST(NetworkView, ExtentsWithoutOutlineComeFromTheStations) {
  {
    TViewTest t;
    TCavite* c = t.OneShot();
    t.Splay(t.n.Visee(c, "1", "2", 0, 20, 5), 90, -30, 4);
    auto view = t.Open();
    for (TCavite* cave : t.n.R().Cavites)
      if (!cave->EstSurface) drawing::AnnexeDessin(cave)->LeDessinPlani->ListePolyGal.Clear();
    const gl::T3DNetworkExtents e = gl::MeasureNetwork(t.n.R());
    auto inside = [&](double x, double y, double z) {
      return x >= e.MinX && x <= e.MaxX && y >= e.MinY && y <= e.MaxY && z >= e.MinZ && z <= e.MaxZ;
    };
    for (const TVisee* v : c->Visees) {
      for (const survey::TPointSpeleo* p : {v->PtOrigCalc, v->PtCalc}) {
        EXPECT_TRUE(inside(p->X, p->Y, p->Z)) << p->DesignPTopo;
        EXPECT_TRUE(inside(p->XG, p->YG, p->ZB)) << p->DesignPTopo;
        EXPECT_TRUE(inside(p->XD, p->YD, p->ZH)) << p->DesignPTopo;
      }
      for (const survey::TViseeHabi* h : v->ViseesHabi) {
        const foundation::TPointTopo end = h->vhPtTopo();
        EXPECT_TRUE(inside(end.X, end.Y, end.Z));
      }
    }
    // The last splay's end, 2 m below station 2, is the lowest point.
    const foundation::TPointTopo low = c->Visees.Last()->LaViseeHabi(0)->vhPtTopo();
    EXPECT_NEAR(e.MinZ, low.Z, 1e-9);
    EXPECT_NEAR(e.MaxZ, t.n.Station(c, "2")->ZH, 1e-9);
  }
  {
    TViewTest t;
    auto view = t.Open();
    EXPECT_EQ(view->Extents(), (gl::T3DNetworkExtents{-0.5, 0.5, -0.5, 0.5, -0.5, 0.5}));
    EXPECT_EQ(view->Conteneur().Count(), 0);
    ExpectAt(view->Camera().Position(), 2, 1 / 1.5f, -1.7f, 1e-6f, "camera off its target");
  }
}

// --- Handlers ---------------------------------------------------------------------------------

TEST(NetworkView, WheelActsOncePerWholeNotch) {
  struct Cas {
    const char* what;
    std::vector<int> deltas;
    double focal;
  };
  const Cas cases[] = {
      {"ten notches towards the user", std::vector<int>(10, -120), 50 * std::pow(0.9, 10)},
      {"one notch away", {120}, 55},
      {"half notches gather", {-60, -60, -60}, 45},
      {"a turn of two notches at once", {240}, 50 * 1.1 * 1.1},
      {"back and forth within a notch", {100, -100, 100}, 50},
      {"fine steps", std::vector<int>(24, -15), 50 * 0.9 * 0.9 * 0.9},
  };
  for (const Cas& k : cases) {
    T3DNetworkView view(nullptr);
    for (int d : k.deltas) view.MouseWheel(d);
    EXPECT_NEAR(view.Camera().FocalLength(), k.focal, 1e-3) << k.what;
  }
}

TEST(NetworkView, ResetBringsBackFocalLengthAndPlacement) {
  TViewTest t;
  t.OneShot();
  auto view = t.Open();
  for (int i = 0; i < 10; ++i) view->MouseWheel(-120);
  EXPECT_NEAR(view->Camera().FocalLength(), 17.434, 1e-3);
  view->Viewer3DMouseDown({T3DShiftStateItem::ssRight}, 100, 100);
  view->Viewer3DMouseMove({T3DShiftStateItem::ssRight}, 130, 80);
  view->Viewer3DMouseMove({T3DShiftStateItem::ssLeft}, 150, 60);
  view->LightSource().Position().SetX(-3);
  view->ReInitBtnClick();
  EXPECT_EQ(view->Camera().FocalLength(), 50);
  ExpectAt(view->CubeCamera().Position(), 5, 0.5f, -0.5f, 1e-6f, "target cube");
  ExpectAt(view->Camera().Position(), 20, 0.6667f, -1.7f, 1e-4f, "camera");
  ExpectAt(view->LightSource().Position(), 20, 0.6667f, -1.7f, 1e-4f, "light");
  EXPECT_FALSE(view->init);
  EXPECT_EQ(view->Conteneur().Count(), 4);
}

TEST(NetworkView, BoxButtonHidesTheBoxAndDisablesTheAxesButton) {
  T3DNetworkView view(nullptr);
  EXPECT_TRUE(view.BtnAxesEnabled());
  view.BtnAxesClick();
  EXPECT_FALSE(view.CubeEnveloppe().ShowAxes());
  view.CubeBtnClick();
  EXPECT_FALSE(view.CubeEnveloppe().GetVisible());
  EXPECT_FALSE(view.BtnAxesEnabled());
  EXPECT_TRUE(view.CubeCamera().GetVisible()) << "the target cube stays";
  view.CubeBtnClick();
  EXPECT_TRUE(view.CubeEnveloppe().GetVisible());
  EXPECT_TRUE(view.BtnAxesEnabled());
  EXPECT_FALSE(view.CubeEnveloppe().ShowAxes()) << "the axes state is kept";
  view.BtnAxesClick();
  EXPECT_TRUE(view.CubeEnveloppe().ShowAxes());
}

// A left drag turns the camera about the box's centre by one degree per
// pixel, at the same distance and height; the target cube stays the target.
TEST(NetworkView, LeftDragOrbitsAboutTheBoxCentre) {
  TViewTest t;
  t.OneShot();
  auto view = t.Open();
  // The target cube moved first: the orbit still turns about the box.
  view->Viewer3DMouseDown({T3DShiftStateItem::ssRight}, 0, 0);
  view->Viewer3DMouseMove({T3DShiftStateItem::ssRight}, 3, 2);
  const gl::TVector4f centre = Vec(view->CubeEnveloppe().Position());
  const gl::TVector4f before = Vec(view->Camera().Position());
  view->Viewer3DMouseDown({T3DShiftStateItem::ssLeft}, 100, 100);
  view->Viewer3DMouseMove({T3DShiftStateItem::ssLeft}, 110, 100);
  const gl::TVector4f after = Vec(view->Camera().Position());
  auto distance = [&](const gl::TVector4f& p) {
    return std::hypot(p.X - centre.X, p.Y - centre.Y, p.Z - centre.Z);
  };
  EXPECT_NEAR(distance(after) / distance(before), 1, 1e-4);
  EXPECT_NEAR(after.Y / before.Y, 1, 1e-4);
  const double turn = std::atan2(after.Z - centre.Z, after.X - centre.X) -
                      std::atan2(before.Z - centre.Z, before.X - centre.X);
  EXPECT_NEAR(std::fabs(turn) * 180 / std::numbers::pi, 10, 1e-3);
  EXPECT_EQ(view->Camera().TargetObject(), &view->CubeCamera());
  EXPECT_EQ(view->mx, 110);
  EXPECT_EQ(view->mz, 100);

  // Dragging up pitches the camera: the height changes, the distance stays.
  view->Viewer3DMouseMove({T3DShiftStateItem::ssLeft}, 110, 95);
  const gl::TVector4f pitched = Vec(view->Camera().Position());
  EXPECT_NEAR(distance(pitched) / distance(before), 1, 1e-4);
  EXPECT_GT(std::fabs(pitched.Y - after.Y), 0.01);
}

TEST(NetworkView, RightDragMovesTheTargetCube) {
  TViewTest t;
  t.OneShot();
  auto view = t.Open();
  const gl::TVector4f camera = Vec(view->Camera().Position());
  view->Viewer3DMouseDown({T3DShiftStateItem::ssRight}, 100, 100);
  view->Viewer3DMouseMove({T3DShiftStateItem::ssRight}, 110, 95);
  ExpectAt(view->CubeCamera().Position(), 5 - 10, 0.5f, -0.5f - 5, 1e-5f, "target cube");
  ExpectAt(view->CubeEnveloppe().Position(), 5, 0.5f, -0.5f, 1e-6f, "box");
  ExpectAt(view->Camera().Position(), camera.X, camera.Y, camera.Z, 0, "camera");
  EXPECT_EQ(view->Camera().TargetObject(), &view->CubeCamera());
}

// Any other combination of buttons and keys only keeps the mouse position.
TEST(NetworkView, OtherButtonsAndModifiersOnlyKeepThePosition) {
  using enum T3DShiftStateItem;
  const std::pair<const char*, T3DShiftState> cases[] = {
      {"left with Shift", {ssLeft, ssShift}}, {"left with Ctrl", {ssLeft, ssCtrl}},
      {"right with Alt", {ssRight, ssAlt}},   {"both buttons", {ssLeft, ssRight}},
      {"middle", {ssMiddle}},                 {"no button", {}},
  };
  TViewTest t;
  t.OneShot();
  auto view = t.Open();
  const gl::TVector4f camera = Vec(view->Camera().Position());
  const gl::TVector4f cube = Vec(view->CubeCamera().Position());
  for (const auto& [what, shift] : cases) {
    view->Viewer3DMouseDown(shift, 100, 100);
    view->Viewer3DMouseMove(shift, 110, 95);
    EXPECT_EQ(view->mx, 110) << what;
    EXPECT_EQ(view->mz, 95) << what;
    ExpectAt(view->Camera().Position(), camera.X, camera.Y, camera.Z, 0, what);
    ExpectAt(view->CubeCamera().Position(), cube.X, cube.Y, cube.Z, 0, what);
  }
}

}  // namespace

namespace {

std::string SceneBytes(gl::T3DScene& scene) {
  foundation::TFluxMemoire stream;
  scene.SaveToStream(stream);
  return stream.Octets();
}

}  // namespace

// The view's scene with its walls, saved and read into a new scene of a form
// that holds a library of the same name: the same tree of classes, names
// and stored values, the camera aimed at CubeCamera again, the light in
// slot 0, the walls on the form's library; saving it again gives the same
// bytes, and so does its text form.
TEST(NetworkView, SceneSavedAndReadBackIsTheSame) {
  TViewTest t;
  TCavite* c = t.OneShot();
  t.n.Visee(c, "1", "2", 0, 10, 5);
  auto view = t.Open();
  ASSERT_TRUE(view->VoirFaces);
  ASSERT_GE(CountOf(*view, false), 8) << "walls of both shots";
  const std::string bytes = SceneBytes(view->Scene3D1());

  gl::TComponent form(nullptr);
  auto* library = new gl::T3DMaterialLibrary(&form);
  library->SetName("MaterialLibrary3D");
  for (int i = 0; i < view->MaterialLibrary3D().Materials().Count(); ++i)
    library->Materials().Add()->SetName(view->MaterialLibrary3D().Materials().Items(i)->Name());
  auto* read = new gl::T3DScene(&form);
  read->SetName("Scene3D1");
  foundation::TFluxMemoire stream(bytes);
  read->LoadFromStream(stream);

  EXPECT_TRUE(read->StreamObject() == view->Scene3D1().StreamObject());
  auto* camera = dynamic_cast<gl::T3DCamera*>(read->FindSceneObject("Camera"));
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->TargetObject(), read->FindSceneObject("CubeCamera"));
  EXPECT_NE(camera->TargetObject(), nullptr);
  EXPECT_EQ(read->LightInSlot(0), read->FindSceneObject("LightSource"));
  gl::T3DBaseSceneObject* container = read->FindSceneObject("Conteneur");
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->Count(), view->Conteneur().Count());
  for (int i = 0; i < container->Count(); ++i) {
    auto* wall = dynamic_cast<gl::T3DPolygon*>(container->Get(i));
    ASSERT_NE(wall, nullptr) << i;
    EXPECT_EQ(wall->Material().MaterialLibrary(), library) << i;
    EXPECT_EQ(wall->Material().LibMaterialName(), "Dessous") << i;
  }
  EXPECT_EQ(SceneBytes(*read), bytes);
  EXPECT_EQ(gl::ComponentTextToBinary(gl::ComponentBinaryToText(bytes)), bytes);
  delete read;
}
