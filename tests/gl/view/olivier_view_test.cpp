// A real cave in the 3D view: Olivier.tro (VTopo) imported through the
// import framework, the view opened on it and its scene rendered off-screen
// on the headless context (llvmpipe) at the viewer's size, looked at through
// the view's camera.  The expected pixels come from outside the engine: the
// extents from the outlines, the scene coordinates in long double, the
// projection from glm (a frustum of the camera's lens, a look-at of the
// target cube from the camera's position).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "document/composition.h"
#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/poly_gal.h"
#include "gl/core/planes.h"
#include "gl/scene/group_batches.h"
#include "gl/view/network_view.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "survey/contexte_survey.h"
#include "tests/formats/import_test_support.h"
#include "tests/gl/core/maths_support.h"
#include "tests/gl/materials/current_context.h"
#include "tests/gl/support/list_trace.h"
#include "tests/support/garde_contextes.h"
#include "tests/support/fixtures.h"

namespace {

constexpr int W = gl::ViewerWidth;
constexpr int H = gl::ViewerHeight;
constexpr int Dpi = 96;

using TPixel = std::array<int, 3>;

// A VTopo file (Olivier by default) imported into a fresh document, with the open view's walls.
struct TOlivier {
  testsupport::GardeContextes contextes;
  projections::GardeProjections catalogue;
  bool loaded = false;
  std::unique_ptr<testformats::ReseauImport> r;
  std::unique_ptr<drawing::GardeValeur<bool>> vue3D;
  explicit TOlivier(const std::string& file = "Olivier.tro") {
    document::InstalleDocument();
    if (!projections::ChargeListeProjections(projections::RegionAutres)) return;
    r = std::make_unique<testformats::ReseauImport>();
    loaded = r->Importe(testsupport::Fixture(std::string("vtopo/") + file));
    vue3D = std::make_unique<drawing::GardeValeur<bool>>(survey::ContexteSurvey().Document.Vue3DActive, true);
  }
};

// The extents as the outlines give them, measured here.
gl::T3DNetworkExtents OutlineExtents(const survey::TReseau& network) {
  bool started = false;
  gl::T3DNetworkExtents e;
  for (int i = 1; i < network.NombreCavites(); ++i)
    for (const drawing::tPolyGal* g : drawing::AnnexeDessin(network.UneCavite(i))->LeDessinPlani->ListePolyGal)
      for (const auto* side : {&g->BordGauche, &g->BordDroit})
        for (const foundation::TPointTopo& p : *side) {
          if (p.Z == -1000000 && p.SlH == -1) continue;
          const double lo = std::min(p.Z, p.SlH), hi = std::max(p.Z, p.SlH);
          if (!started) {
            e = {p.X, p.X, p.Y, p.Y, lo, hi};
            started = true;
          }
          e = {std::min(e.MinX, p.X), std::max(e.MaxX, p.X), std::min(e.MinY, p.Y),
               std::max(e.MaxY, p.Y), std::min(e.MinZ, lo),  std::max(e.MaxZ, hi)};
        }
  return e;
}

glm::vec3 Scene(const gl::T3DNetworkExtents& e, double x, double y, double z) {
  return {static_cast<float>(static_cast<long double>(x) - e.MinX),
          static_cast<float>(static_cast<long double>(z) - e.MinZ),
          static_cast<float>(static_cast<long double>(e.MinY) - y)};
}

// Whether the outline's opposite edges cross on screen.
bool Crossed(const std::vector<glm::vec3>& q) {
  auto side = [](const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  };
  auto cross = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
  };
  return cross(q[0], q[1], q[2], q[3]) || cross(q[1], q[2], q[3], q[0]);
}

// One frame of the view's scene as a buffer renders it, and the pixels the
// probes expect, from glm.
struct TViewFrame {
  testsupport::TCurrentContext& c;
  gl::T3DNetworkView& view;
  glm::mat4 projection{1}, look{1};

  TViewFrame(testsupport::TCurrentContext& context, gl::T3DNetworkView& v) : c(context), view(v) {}

  void Render() {
    gl::T3DCamera& camera = view.Camera();
    // glm: the lens's frustum over the whole viewport, and the look-at.
    const float m = std::max(W, H);
    const float n = camera.NearPlaneBias() * (camera.FocalLength() * 2 * Dpi / (m * 25.4f));
    projection = glm::frustum(-W / (2 * m), W / (2 * m), -H / (2 * m), H / (2 * m), n, n + camera.DepthOfView());
    const gl::T3DCoordinates3& eye = camera.Position();
    const gl::T3DCoordinates3& at = view.CubeCamera().Position();
    look = glm::lookAt(glm::vec3(eye.X(), eye.Y(), eye.Z()), glm::vec3(at.X(), at.Y(), at.Z()), glm::vec3(0, 1, 0));

    gl::PrepareRenderContextInfo(c.rci, gl::T3DDrawState::dsRendering);
    c.rci.GLStates = &c.States();
    c.rci.PipelineTransformation = &c.transformation;
    c.rci.Scene = &view.Scene3D1();
    c.rci.ObjectsSorting = gl::T3DObjectsSorting::osRenderBlendedLast;
    c.rci.VisibilityCulling = gl::T3DVisibilityCulling::vcNone;
    c.rci.ViewPortSize = {W, H};
    c.rci.RenderDPI = Dpi;
    c.rci.BufferDepthTest = c.rci.BufferLighting = c.rci.BufferFaceCull = true;
    c.States().SetViewPort({0, 0, W, H});
    c.transformation.SetLoadMatricesEnabled(true);
    c.transformation.SetProjectionMatrix(gltest::FromGlm(glm::mat4(1)));
    camera.ApplyPerspective(c.transformation, {0, 0, W, H}, W, H, Dpi);
    c.transformation.SetViewMatrix(gltest::FromGlm(glm::mat4(1)));
    camera.Apply(c.transformation);
    c.rci.CameraPosition = camera.AbsolutePosition();
    c.rci.CameraDirection = camera.LastDirection();
    c.rci.Rcci.NearClippingDistance = camera.NearPlane();
    c.rci.Rcci.FarClippingDistance = camera.NearPlane() + camera.DepthOfView();
    c.rci.Rcci.Frustum = gl::FrustumPlanesFromMatrix(gltest::FromGlm(projection * look));
    c.States().Enable(gl::T3DState::stDepthTest);
    c.States().Enable(gl::T3DState::stLighting);
    c.GL().ClearColor(0, 0, 0, 0);
    c.GL().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    view.Scene3D1().SetupLights(c.States().MaxLights(), c.States(), c.transformation);
    view.Scene3D1().Objects().Render(c.rci);
    c.GL().Finish();
    pixels_.assign(static_cast<size_t>(W) * H * 4, 0);
    c.GL().ReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  }
  // The window point (origin bottom left) glm puts a scene point on; z > 1
  // behind the camera or beyond the far plane.
  glm::vec3 Project(const glm::vec3& p) const { return glm::project(p, look, projection, glm::vec4(0, 0, W, H)); }
  static bool Inside(const glm::vec3& w, int margin = 0) {
    return w.x >= margin && w.y >= margin && w.x < W - margin && w.y < H - margin && w.z > 0 && w.z < 1;
  }
  TPixel At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  // Whether a pixel of the 3 × 3 square about w answers the test.
  template <class F>
  bool Probe(const glm::vec3& w, F test) const {
    const int cx = static_cast<int>(std::floor(w.x)), cy = static_cast<int>(std::floor(w.y));
    for (int y = cy - 1; y <= cy + 1; ++y)
      for (int x = cx - 1; x <= cx + 1; ++x)
        if (x >= 0 && y >= 0 && x < W && y < H && test(At(x, y))) return true;
    return false;
  }
  const std::vector<unsigned char>& Pixels() const { return pixels_; }

 private:
  std::vector<unsigned char> pixels_;
};

TEST(NetworkViewOlivier, LinesWallsAndAxesWhereGlmProjectsThem) {
  TOlivier o;
  ASSERT_TRUE(o.loaded);
  CONTEXT_OR_SKIP(c, W, H);
  gl::T3DNetworkView view(&o.r->R());
  view.FormShow();
  const gl::T3DNetworkExtents e = OutlineExtents(o.r->R());
  ASSERT_EQ(view.Extents(), e);
  ASSERT_GT(e.MaxX - e.MinX, 10);
  survey::TCavite* cave = o.r->Cavite();
  ASSERT_NE(cave, nullptr);

  TViewFrame frame(c, view);
  const TPixel black{0, 0, 0};

  // Lines, axes off: the shot red at a quarter, half or three quarters of
  // every shot longer than 10 px on screen; the corners black.
  view.BtnAxesClick();
  view.VoirFacesBtnClick();
  frame.Render();
  int probed = 0;
  for (const survey::TVisee* v : cave->Visees) {
    if (!v->PtOrigCalc || !v->PtCalc || v->PtOrigCalc->CoordonneesIndefinies() || v->PtCalc->CoordonneesIndefinies())
      continue;
    const survey::TPointSpeleo& a = *v->PtOrigCalc;
    const survey::TPointSpeleo& b = *v->PtCalc;
    const glm::vec3 pa = frame.Project(Scene(e, a.X, a.Y, a.Z));
    const glm::vec3 pb = frame.Project(Scene(e, b.X, b.Y, b.Z));
    if (!TViewFrame::Inside(pa, 2) || !TViewFrame::Inside(pb, 2)) continue;
    if (std::hypot(pb.x - pa.x, pb.y - pa.y) <= 10) continue;
    ++probed;
    bool found = false;
    for (float t : {0.25f, 0.5f, 0.75f})
      found = found || frame.Probe(pa + t * (pb - pa), [](const TPixel& p) { return p == TPixel{255, 0, 0}; });
    EXPECT_TRUE(found) << a.DesignPTopo << " -> " << b.DesignPTopo;
  }
  EXPECT_GE(probed, 10);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{W - 1, 0}, std::pair{0, H - 1}, std::pair{W - 1, H - 1}})
    EXPECT_EQ(frame.At(x, y), black) << x << ", " << y;

  // Walls, the opening mode, the two cubes' edges away: the centre of every
  // quadrilateral large enough on screen is a wall, redder than blue.
  view.VoirFacesBtnClick();
  view.CubeBtnClick();
  view.CubeCamera().SetVisible(false);
  frame.Render();
  int walls = 0;
  for (int i = 0; i < view.Conteneur().Count(); ++i) {
    const auto* face = dynamic_cast<const gl::T3DPolygon*>(view.Conteneur().Get(i));
    ASSERT_NE(face, nullptr);
    std::vector<glm::vec3> corners;
    for (int k = 0; k < face->Nodes().Count(); ++k) {
      const gl::T3DNode& node = *face->Nodes().Items(k);
      corners.push_back(frame.Project({node.X(), node.Y(), node.Z()}));
    }
    double area = 0;
    for (size_t k = 0; k < corners.size(); ++k) {
      const glm::vec3& p = corners[k];
      const glm::vec3& q = corners[(k + 1) % corners.size()];
      area += (p.x * q.y - q.x * p.y) / 2.0;
    }
    const glm::vec3 centre = frame.Project(
        {(face->Nodes().Items(0)->X() + face->Nodes().Items(2)->X()) / 2,
         (face->Nodes().Items(0)->Y() + face->Nodes().Items(2)->Y()) / 2,
         (face->Nodes().Items(0)->Z() + face->Nodes().Items(2)->Z()) / 2});
    // A quadrilateral whose two stations' walls cross (the gallery turns
    // back) is a bow tie on screen, without a centre to probe.
    if (std::fabs(area) < 25 || Crossed(corners) || !TViewFrame::Inside(centre, 2)) continue;
    ++walls;
    EXPECT_TRUE(frame.Probe(centre, [](const TPixel& p) { return p != TPixel{0, 0, 0} && p[0] > p[2]; }))
        << "quadrilateral " << i;
  }
  EXPECT_GT(walls, 20);

  // Axes on, walls and lines away: +X from the box's centre red, −X dim red.
  view.CubeBtnClick();
  view.BtnAxesClick();
  view.Conteneur().SetVisible(false);
  frame.Render();
  const gl::T3DCoordinates3& centre = view.CubeEnveloppe().Position();
  const float reach = static_cast<float>(e.MaxX - e.MinX) / 4;
  for (float side : {1.0f, -1.0f}) {
    const glm::vec3 w = frame.Project({centre.X() + side * reach, centre.Y(), centre.Z()});
    ASSERT_TRUE(TViewFrame::Inside(w, 2));
    const int red = side > 0 ? 255 : 128;
    EXPECT_TRUE(frame.Probe(w, [red](const TPixel& p) { return std::abs(p[0] - red) <= 1 && p[1] == 0 && p[2] == 0; }))
        << (side > 0 ? "+X" : "-X");
  }
}

// The box: at opening the target cube lies on the envelope and its grey
// edges hide the green ones; moved north by a right drag it uncovers the
// envelope's green edge; the box button then takes the envelope's edges away
// and leaves the target cube's.
TEST(NetworkViewOlivier, TargetCubeEdgesCoverTheEnvelopeUntilMoved) {
  TOlivier o;
  ASSERT_TRUE(o.loaded);
  CONTEXT_OR_SKIP(c, W, H);
  gl::T3DNetworkView view(&o.r->R());
  view.FormShow();
  view.BtnAxesClick();
  view.Conteneur().SetVisible(false);
  TViewFrame frame(c, view);
  const gl::T3DNetworkExtents& e = view.Extents();
  const float dX = static_cast<float>(e.MaxX - e.MinX), dY = static_cast<float>(e.MaxY - e.MinY),
              dZ = static_cast<float>(e.MaxZ - e.MinZ);
  // The middle of the envelope's top edge on the north side, which faces the
  // camera.
  const glm::vec3 edge(dX / 2, dZ, -dY);
  auto grey = [](const TPixel& p) { return p[0] > 0 && p[0] == p[1] && p[1] == p[2]; };
  auto green = [](const TPixel& p) { return p[1] > p[0] && p[1] > p[2]; };

  frame.Render();
  const glm::vec3 w = frame.Project(edge);
  ASSERT_TRUE(TViewFrame::Inside(w, 2));
  EXPECT_TRUE(frame.Probe(w, grey));
  EXPECT_FALSE(frame.Probe(w, green));

  const int k = std::max(5, static_cast<int>(dY / 2));
  view.Viewer3DMouseDown({gl::T3DShiftStateItem::ssRight}, 100, 100);
  view.Viewer3DMouseMove({gl::T3DShiftStateItem::ssRight}, 100, 100 - k);
  frame.Render();
  const glm::vec3 uncovered = frame.Project(edge);
  EXPECT_TRUE(frame.Probe(uncovered, green));
  const glm::vec3 moved = frame.Project(edge - glm::vec3(0, 0, static_cast<float>(k)));
  EXPECT_TRUE(frame.Probe(moved, grey));

  view.CubeBtnClick();
  frame.Render();
  EXPECT_FALSE(frame.Probe(frame.Project(edge), [](const TPixel& p) { return p != TPixel{0, 0, 0}; }));
  EXPECT_TRUE(frame.Probe(frame.Project(edge - glm::vec3(0, 0, static_cast<float>(k))), grey));
}

// The container drawn as one list, its walls from buffer objects, makes the
// same picture, byte for byte, as its children drawn one by one: walls
// (front and back materials, face culling) and lines (widths, colours,
// stipples), the box and its axes around them.  Each step acts on the view while its list is compiled, so
// that a list the change left behind shows.
TEST(NetworkViewOlivier, OneListForTheContainerDrawsTheSamePicture) {
  TOlivier o;
  ASSERT_TRUE(o.loaded);
  CONTEXT_OR_SKIP(c, W, H);
  gl::T3DNetworkView view(&o.r->R());
  view.Conteneur().SetAmalgamate(true);
  view.FormShow();
  TViewFrame frame(c, view);
  const struct {
    const char* what;
    std::function<void()> act;
  } steps[] = {
      {"walls", [] {}},
      {"walls turned",
       [&] {
         view.Viewer3DMouseDown({gl::T3DShiftStateItem::ssLeft}, 0, 0);
         view.Viewer3DMouseMove({gl::T3DShiftStateItem::ssLeft}, 30, 10);
       }},
      {"lines", [&] { view.VoirFacesBtnClick(); }},
      {"lines without axes", [&] { view.BtnAxesClick(); }},
      {"walls again", [&] { view.VoirFacesBtnClick(); }},
      {"walls rebuilt", [&] { view.ReInitBtnClick(); }},
  };
  for (const auto& step : steps) {
    frame.Render();  // the list compiled
    step.act();
    frame.Render();  // the list as the change left it, replayed
    const std::vector<unsigned char> together = frame.Pixels();
    // The walls, all of one material, are one run drawn from buffers.
    if (view.VoirFaces) EXPECT_GT(view.Conteneur().Batches().BatchCount(), 0) << step.what;
    view.Conteneur().SetAmalgamate(false);
    frame.Render();
    const std::vector<unsigned char>& apart = frame.Pixels();
    view.Conteneur().SetAmalgamate(true);
    ASSERT_EQ(apart.size(), together.size());
    size_t differing = 0, first = apart.size();
    for (size_t i = 0; i < apart.size(); ++i)
      if (apart[i] != together[i]) {
        ++differing;
        first = std::min(first, i);
      }
    EXPECT_EQ(differing, 0u) << step.what << ": first at pixel (" << first / 4 % W << ", " << first / 4 / W << ")";
    EXPECT_NE(std::count(apart.begin(), apart.end(), 0), static_cast<std::ptrdiff_t>(apart.size())) << step.what;
  }
}

// The walls' material ("Dessous", whose texture every wall applies) has its
// texture made and uploaded before the container's list opens: no list of
// the view holds a texture's creation, upload or parameters, which its
// replay would make again at every frame.  Amalgamated or not, in walls
// and lines mode, at the first frame and after a rebuild.
TEST(NetworkViewOlivier, NoListOfTheViewMakesOrUploadsATexture) {
  TOlivier o;
  ASSERT_TRUE(o.loaded);
  CONTEXT_OR_SKIP(c, W, H);
  const std::vector<std::string>& texturing = testsupport::TListTrace::TextureMaking();
  for (bool amalgamated : {true, false}) {
    SCOPED_TRACE(amalgamated ? "one list" : "a list per object");
    gl::T3DNetworkView view(&o.r->R());
    view.Conteneur().SetAmalgamate(amalgamated);
    view.FormShow();
    TViewFrame frame(c, view);
    testsupport::TListTrace trace(c.GL());
    frame.Render();
    EXPECT_EQ(trace.InsideLists(texturing), std::vector<std::string>{}) << "walls";
    // The texture was made, before the first list.
    EXPECT_EQ(trace.Count("GenTextures"), 1);
    EXPECT_LT(trace.First("GenTextures"), trace.First("NewList"));
    for (auto act : {&gl::T3DNetworkView::VoirFacesBtnClick, &gl::T3DNetworkView::VoirFacesBtnClick,
                     &gl::T3DNetworkView::ReInitBtnClick}) {
      trace.calls.clear();
      (view.*act)();
      frame.Render();
      EXPECT_GT(trace.Count("NewList"), 0) << (view.VoirFaces ? "walls" : "lines") << " compiled again";
      EXPECT_EQ(trace.InsideLists(texturing), std::vector<std::string>{}) << (view.VoirFaces ? "walls" : "lines");
      EXPECT_EQ(trace.Count("GenTextures"), 0) << "made once";
    }
  }
}

// A large survey whose series are not all joined to the entrance: the view
// opens, and every line runs between the scene points of its shot's two
// computed stations.
TEST(NetworkViewOlivier, LaSalleOpensWithEveryLineOnAComputedStation) {
  TOlivier o("LA SALLE.tro");
  ASSERT_TRUE(o.loaded);
  gl::T3DNetworkView view(&o.r->R());
  view.VoirFaces = false;
  view.FormShow();
  survey::TCavite* cave = o.r->Cavite();
  ASSERT_NE(cave, nullptr);
  const gl::T3DNetworkExtents& e = view.Extents();
  // Every line's two nodes, matched in order against the usable shots and
  // their splays.
  int child = 0;
  for (const survey::TVisee* v : cave->Visees) {
    if (!v->PtOrigCalc || !v->PtCalc || v->PtOrigCalc->CoordonneesIndefinies() || v->PtCalc->CoordonneesIndefinies())
      continue;
    ASSERT_LT(child, view.Conteneur().Count());
    const auto* line = dynamic_cast<const gl::T3DLines*>(view.Conteneur().Get(child));
    ASSERT_NE(line, nullptr);
    const glm::vec3 a = Scene(e, v->PtOrigCalc->X, v->PtOrigCalc->Y, v->PtOrigCalc->Z);
    const glm::vec3 b = Scene(e, v->PtCalc->X, v->PtCalc->Y, v->PtCalc->Z);
    EXPECT_EQ(glm::vec3(line->Nodes().Items(0)->X(), line->Nodes().Items(0)->Y(), line->Nodes().Items(0)->Z()), a)
        << v->PtOrigCalc->DesignPTopo;
    EXPECT_EQ(glm::vec3(line->Nodes().Items(1)->X(), line->Nodes().Items(1)->Y(), line->Nodes().Items(1)->Z()), b)
        << v->PtCalc->DesignPTopo;
    child += 1 + static_cast<int>(v->ViseesHabi->Count());
  }
  EXPECT_EQ(child, view.Conteneur().Count());
  EXPECT_GT(child, 1000);
}

}  // namespace
