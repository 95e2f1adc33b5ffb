// The scene buffer's services around a rendered view, on memory contexts of
// llvmpipe: its matrix stacks, its conversions against Mesa's gluProject and
// glm, pixels read back from frames of known pictures, the picking pass on
// OpenGL's selection mode and the pick lists, snapshots and files read back
// by Qt, the implementation limits.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <GL/glu.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gl/core/exceptions.h"
#include "gl/core/vector_geometry.h"
#include "gl/materials/graphics.h"
#include "gl/materials/image.h"
#include "gl/scene/dummy_cube.h"
#include "gl/scene/pick_list.h"
#include "gl/scene/plane.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_pictures.h"
#include "platform/screen.h"
#include "platform/scripted_dialogs.h"
#include "tests/gl/scene/egl_buffer_support.h"
#include "tests/support/dossier_temp.h"

using gl::T3DBaseSceneObject;
using gl::T3DDirectOpenGL;
using gl::T3DPickList;
using gl::T3DRenderContextInfo;
using gl::TPickSortType;
using scenetest::AddRedQuad;
using scenetest::Pixel;
using scenetest::TEglBuffer;
using testing::HasSubstr;

namespace {

// Every view the VIEW_OR_SKIP macro opens is this size, so pixel (40, 30) is its centre and (1, 1)
// or (2, 2) a corner.
constexpr int kWidth = 80;
constexpr int kHeight = 60;

// A red quad of half-size half standing at z.
T3DDirectOpenGL* QuadAt(TEglBuffer& f, float z, float half = 2) {
  T3DDirectOpenGL* quad = AddRedQuad(f.scene.Objects(), nullptr, half);
  // Only z is set; x and y stay at the origin, so quads added one after another overlap and differ
  // only in depth.
  quad->Position().SetPoint(0, 0, z);
  return quad;
}

std::vector<double> AsDoubles(const gl::TMatrix4f& m) {
  // Reads the 16 floats from the matrix's first element on, relying on its four rows lying back to
  // back; they are widened to doubles because gluProject takes GLdouble arrays.
  const float* f = &m.X.X;
  return std::vector<double>(f, f + 16);
}

std::string ReadAll(const std::string& path) {
  // Binary mode keeps the bytes as written; a file that cannot be opened yields an empty string
  // rather than an error.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The fixture's buffer looking through the fixture's camera.
#define VIEW_OR_SKIP(f)              \
  (f).buffer.SetCamera((f).camera); \
  BUFFER_OR_SKIP(f, kWidth, kHeight)

// --- Matrix stacks ----------------------------------------------------------------------

TEST(SceneBufferStacks, PopsWithoutPushAreRefusedAndPushesComeBack) {
  TEglBuffer f;
  VIEW_OR_SKIP(f);
  // Pops, pushes and the GetFloatv below need a current context; the Deactivate at the end
  // releases it again.
  f.buffer.RenderingContext()->Activate();
  // Both stacks start empty after the context is made, so a pop with no matching push throws, and
  // each message names its own stack.
  EXPECT_THAT([&] { f.buffer.PopViewMatrix(); },
              testing::ThrowsMessage<gl::EAssertionFailed>(HasSubstr("Unbalanced PopViewMatrix")));
  EXPECT_THAT([&] { f.buffer.PopProjectionMatrix(); },
              testing::ThrowsMessage<gl::EAssertionFailed>(HasSubstr("Unbalanced PopProjectionMatrix")));
  // Kept so the pop can be checked to restore exactly the view from before the push.
  const gl::TMatrix4f before = f.buffer.ViewMatrix();
  const gl::TMatrix4f moved = gl::BuildTranslationMatrix3({1, 2, 3});
  f.buffer.PushViewMatrix(moved);
  EXPECT_TRUE(gl::MatricesEqual(f.buffer.ViewMatrix(), moved));
  // OpenGL's modelview array is column-major, so element 12 is the x of the translation, 1 here;
  // this proves the push reaches OpenGL and not only the buffer's copy.
  GLfloat loaded[16] = {};
  f.GL().GetFloatv(GL_MODELVIEW_MATRIX, loaded);
  EXPECT_EQ(loaded[12], 1) << "the pushed view is loaded";
  f.buffer.PopViewMatrix();
  EXPECT_TRUE(gl::MatricesEqual(f.buffer.ViewMatrix(), before));
  f.buffer.RenderingContext()->Deactivate();
}

TEST(SceneBufferStacks, AFrameLeftWithAPushedMatrixEndsWithTheAssertion) {
  TEglBuffer f;
  VIEW_OR_SKIP(f);
  // The push is never popped, so the check at the end of the frame throws out of Render;
  // Rendering() being false afterwards shows the throw still leaves the frame state.
  f.buffer.BeforeRender = [&](gl::TObject*) { f.buffer.PushViewMatrix(gl::IdentityMatrix); };
  EXPECT_THAT([&] { f.buffer.Render(); },
              testing::ThrowsMessage<gl::EAssertionFailed>(HasSubstr("Push/PopViewMatrix")));
  EXPECT_FALSE(f.buffer.Rendering());
}

// --- Conversions -------------------------------------------------------------------------

TEST(SceneBufferConversions, WorldToScreenIsGluProjectAndScreenToWorldGoesBack) {
  TEglBuffer f;
  // The camera is off the axis and looks slightly askew, so the conversions are tested with a view
  // matrix that is not a plain translation.
  f.camera->Position().SetPoint(3, -2, 25);
  f.camera->Direction().SetVector(-0.1f, 0.05f, -1);
  VIEW_OR_SKIP(f);
  const gl::TVector3f points[] = {{0, 0, 0}, {1.5f, -0.75f, 4}, {-6, 3, -20}, {2, 2, 10}};
  for (const gl::TVector3f& p : points) {
    SCOPED_TRACE(testing::Message() << p.X << "," << p.Y << "," << p.Z);
    const gl::TVector3f s = f.buffer.WorldToScreen(p);
    // Read after WorldToScreen, which sets up the query view, so GLU gets the same matrices the
    // buffer used.
    const std::vector<double> view = AsDoubles(f.buffer.ViewMatrix());
    const std::vector<double> projection = AsDoubles(f.buffer.ProjectionMatrix());
    // The viewport starts at 0, 0 and has the buffer's full size, matching what the buffer
    // converts against.
    const GLint viewport[4] = {0, 0, kWidth, kHeight};
    GLdouble x = 0, y = 0, z = 0;
    ASSERT_EQ(gluProject(p.X, p.Y, p.Z, view.data(), projection.data(), viewport, &x, &y, &z), GL_TRUE);
    EXPECT_NEAR(s.X, x, 1e-3);
    EXPECT_NEAR(s.Y, y, 1e-3);
    // Window depth lies in [0, 1], so it gets a much tighter bound than the pixel coordinates.
    EXPECT_NEAR(s.Z, z, 1e-5);
    const gl::TVector3f back = f.buffer.ScreenToWorld(s);
    // The tolerance grows with the point's distance from the origin, at least 1: for (-6, 3, -20)
    // scale is √445 ≈ 21.1, so the round trip may be off by about 0.021.
    const double scale = std::max(1.0, std::sqrt(double(p.X) * p.X + double(p.Y) * p.Y + double(p.Z) * p.Z));
    EXPECT_NEAR(back.X, p.X, 1e-4 * scale * 10);
    EXPECT_NEAR(back.Y, p.Y, 1e-4 * scale * 10);
    EXPECT_NEAR(back.Z, p.Z, 1e-4 * scale * 10);
  }
}

// A plane's screen rectangle goes through the buffer's conversion: the
// bounds of its four corners as GLU projects them, rounded half to even.
TEST(SceneBufferConversions, APlanesScreenRectIsItsCornersProjectedByTheBuffer) {
  TEglBuffer f;
  f.camera->Position().SetPoint(1, 2, 30);
  auto* plane = T3DBaseSceneObject::CreateAsChild<gl::T3DPlane>(&f.scene.Objects());
  plane->SetWidth(6);
  plane->SetHeight(4);
  plane->Position().SetPoint(-2, 1, 3);
  plane->Direction().SetVector(0.3f, 0.2f, 1);
  // The cast picks the overload that takes a scene buffer; with no buffer the rectangle is the
  // empty one.
  EXPECT_EQ(plane->ScreenRect(static_cast<gl::T3DSceneBuffer*>(nullptr)).Right, 0) << "no buffer: the empty rectangle";
  VIEW_OR_SKIP(f);
  // The conversion sets the query view up; the matrices are read after it,
  // not left over from the frame.
  const gl::TRect r = plane->ScreenRect(&f.buffer);
  const std::vector<double> view = AsDoubles(f.buffer.ViewMatrix());
  const std::vector<double> projection = AsDoubles(f.buffer.ProjectionMatrix());
  const GLint viewport[4] = {0, 0, kWidth, kHeight};
  // Starting far outside any result lets the first corner set all four bounds.
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  // The corners of a 6 × 4 plane in its own coordinates: half the width and half the height either
  // side of its centre.
  for (const auto& [cx, cy] : {std::pair{-3.f, -2.f}, {3.f, -2.f}, {3.f, 2.f}, {-3.f, 2.f}}) {
    // W = 1 makes this a point, so the plane's position is applied as well as its direction.
    const gl::TVector4f a = plane->LocalToAbsolute(gl::TVector4f{cx, cy, 0, 1});
    GLdouble x = 0, y = 0, z = 0;
    ASSERT_EQ(gluProject(a.X, a.Y, a.Z, view.data(), projection.data(), viewport, &x, &y, &z), GL_TRUE);
    // Top takes the smaller projected y and Bottom the larger, so the rectangle keeps GLU's
    // bottom-up y rather than being flipped into window rows.
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  }
  EXPECT_EQ(r.Left, std::lrint(left));
  EXPECT_EQ(r.Top, std::lrint(top));
  EXPECT_EQ(r.Right, std::lrint(right));
  EXPECT_EQ(r.Bottom, std::lrint(bottom));
  // Guards against all four corners projecting to nearly one pixel, which would make the
  // equalities above trivial.
  EXPECT_GT(r.Right - r.Left, 2) << "the plane is seen, not a point";
}

TEST(SceneBufferConversions, WithoutCameraTheConversionsAndReadsAnswerTheirDefaults) {
  TEglBuffer f;
  VIEW_OR_SKIP(f);
  // The camera is removed after the context exists, so each query below takes its no-camera path
  // instead of failing.
  f.buffer.SetCamera(nullptr);
  const gl::TVector3f p{12, 34, 0.5f};
  // Without a camera the point comes back unchanged.
  const gl::TVector3f same = f.buffer.ScreenToWorld(p);
  EXPECT_EQ(same.X, p.X);
  EXPECT_EQ(same.Y, p.Y);
  EXPECT_EQ(same.Z, p.Z);
  const gl::TVector3f ortho = f.buffer.OrthoScreenToWorld(5, 5);
  EXPECT_EQ(ortho.X, 0);
  EXPECT_EQ(ortho.Y, 0);
  EXPECT_EQ(ortho.Z, 0);
  // Colour and depth reads both answer zero, not what is in the frame.
  EXPECT_EQ(f.buffer.GetPixelColor(40, 30), 0u);
  EXPECT_EQ(f.buffer.GetPixelDepth(40, 30), 0);
  gl::TVector4f hit{};
  EXPECT_FALSE(f.buffer.ScreenVectorIntersectWithPlaneXY({40, 30, 0}, 0, hit));
}

TEST(SceneBufferConversions, TheCentrePixelHitsThePlaneWhereTheCameraAxisDoes) {
  TEglBuffer f;
  auto* target = T3DBaseSceneObject::CreateAsChild<gl::T3DDummyCube>(&f.scene.Objects());
  target->Position().SetPoint(1, 2, 0);
  f.camera->Position().SetPoint(10, 6, 30);
  // Aiming the camera at the target puts the view axis through (1, 2, 0), so the centre pixel's
  // ray meets z = 0 exactly there.
  f.camera->SetTargetObject(target);
  VIEW_OR_SKIP(f);
  // The frame is rendered first so the query works from the view of a finished frame.
  f.buffer.Render();
  gl::TVector4f hit{};
  ASSERT_TRUE(f.buffer.ScreenVectorIntersectWithPlaneXY({kWidth / 2.0f, kHeight / 2.0f, 0}, 0, hit));
  EXPECT_NEAR(hit.X, 1, 1e-3);
  EXPECT_NEAR(hit.Y, 2, 1e-3);
  EXPECT_NEAR(hit.Z, 0, 1e-4);
  // The intersection comes back with W = 0.
  EXPECT_EQ(hit.W, 0);
  // The plane z = 50 lies behind the camera.
  EXPECT_FALSE(f.buffer.ScreenVectorIntersectWithPlaneXY({kWidth / 2.0f, kHeight / 2.0f, 0}, 50, hit));
}

TEST(SceneBufferConversions, PixelRayToWorldFindsThePointOnTheFaceSeenAtThePixel) {
  TEglBuffer f;
  f.camera->Position().SetPoint(0, 0, 30);
  // A quad of half-size 8 at z = 4 seen from z = 30, a distance of 26 along the axis.
  QuadAt(f, 4, 8);
  VIEW_OR_SKIP(f);
  f.buffer.Render();
  // Depth precision at 26 units with 24 bits and the camera's near plane.
  const float near = f.camera->NearPlane();
  // Depth-buffer resolution at distance d is about d²/(near·2²⁴); it is taken eight times over,
  // plus 1e-3. With a near plane of 1 the bound would be about 0.0013.
  const double tolerance = 26.0 * 26.0 / (near * double(1 << 24)) * 8 + 1e-3;
  for (const auto& [x, y] : {std::pair{40, 30}, {30, 20}, {52, 41}, {44, 25}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    // PixelRayToWorld takes window coordinates with y counted from the top, which is why the check
    // below compares against kHeight − y.
    const gl::TVector3f p = f.buffer.PixelRayToWorld(x, y);
    EXPECT_NEAR(p.Z, 4, tolerance);
    // It is seen at that pixel (its centre within half a pixel).
    const gl::TVector3f s = f.buffer.WorldToScreen(p);
    EXPECT_NEAR(s.X, x, 0.6);
    // WorldToScreen counts y from the bottom: pixel row 20 corresponds to screen y 40 in a 60-row
    // view.
    EXPECT_NEAR(s.Y, kHeight - y, 0.6);
  }
  // The centre's depth, turned back into a distance, is the 26 units from camera to quad.
  EXPECT_NEAR(f.buffer.PixelDepthToDistance(f.buffer.GetPixelDepth(40, 30)), 26, tolerance);
}

// --- Pixels ------------------------------------------------------------------------------

TEST(SceneBufferPixels, ColourDepthFloatsAndSnapshotComeFromTheFrame) {
  TEglBuffer f;
  // Colours are packed as 0xBBGGRR: red 0x20, green 0x40, blue 0x80, as the float file read below
  // confirms.
  f.buffer.SetBackgroundColor(0x804020);
  // Alpha 1 makes the cleared alpha exactly 1, which the file's fourth float checks.
  f.buffer.SetBackgroundAlpha(1);
  QuadAt(f, 0, 3);
  VIEW_OR_SKIP(f);
  std::vector<uint8_t> frame;
  // The frame holds four RGBA bytes per pixel, rows from the bottom up, the same layout the
  // snapshot's scan lines are compared against.
  ASSERT_TRUE(f.buffer.RenderAndReadBack(frame));
  EXPECT_EQ(f.buffer.GetPixelColor(40, 30), 0x0000FFu) << "red unlit: red in the low byte";
  EXPECT_EQ(f.buffer.GetPixelColor(1, 1), 0x804020u) << "the background";
  EXPECT_GT(f.buffer.GetPixelDepth(40, 30), 0);
  EXPECT_LT(f.buffer.GetPixelDepth(40, 30), 1);
  // The background keeps the cleared depth of 1, while the quad's depth lies strictly between 0
  // and 1.
  EXPECT_EQ(f.buffer.GetPixelDepth(1, 1), 1);

  testsupport::DossierTemp folder;
  const std::string floats = folder.Fichier("frame.raw");
  f.buffer.SaveAsFloatToFile(floats);
  const std::string bytes = ReadAll(floats);
  // Four floats (RGBA) per pixel, 16 bytes: 80 × 60 × 16 = 76 800 bytes.
  ASSERT_EQ(bytes.size(), size_t(kWidth) * kHeight * 16);
  float first[4] = {};
  // The first pixel is (0, 0), a background corner, so its floats are the background colour
  // divided by 255.
  std::memcpy(first, bytes.data(), 16);
  EXPECT_NEAR(first[0], 0x20 / 255.0, 1e-6);
  EXPECT_NEAR(first[1], 0x40 / 255.0, 1e-6);
  EXPECT_NEAR(first[2], 0x80 / 255.0, 1e-6);
  EXPECT_EQ(first[3], 1);

  std::unique_ptr<gl::T3DImage> snapshot = f.buffer.CreateSnapShot();
  ASSERT_EQ(snapshot->Width(), kWidth);
  ASSERT_EQ(snapshot->Height(), kHeight);
  for (int row = 0; row < kHeight; ++row) {
    // Row r of the snapshot matches row r of the read-back frame byte for byte, so both keep the
    // same row order and four bytes per pixel.
    ASSERT_EQ(std::memcmp(snapshot->GetScanLine(row), frame.data() + size_t(row) * kWidth * 4, kWidth * 4), 0)
        << "row " << row;
  }
  std::unique_ptr<gl::TBitmap> bitmap = f.buffer.CreateSnapShotBitmap();
  ASSERT_TRUE(bitmap);
  // The mask drops the top byte, so only the three colour bytes are compared.
  EXPECT_EQ(bitmap->PixelColour(40, 30) & 0xFFFFFF, 0x0000FFu);
}

TEST(SceneBufferPixels, LimitsAreTheImplementationValues) {
  TEglBuffer f;
  VIEW_OR_SKIP(f);
  f.buffer.RenderingContext()->Activate();
  GLint lights = 0, dims[2] = {}, depth = 0;
  f.GL().GetIntegerv(GL_MAX_LIGHTS, &lights);
  f.GL().GetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
  f.GL().GetIntegerv(GL_DEPTH_BITS, &depth);
  EXPECT_EQ(f.buffer.GetLimit(gl::T3DLimitType::limLights), lights);
  // The context's implementation reports eight lights.
  EXPECT_EQ(lights, 8);
  // The viewport limit is the larger of the two maximum viewport dimensions.
  EXPECT_EQ(f.buffer.GetLimit(gl::T3DLimitType::limViewportDims), std::max(dims[0], dims[1]));
  EXPECT_EQ(f.buffer.GetLimit(gl::T3DLimitType::limDepthBits), depth);
  EXPECT_GE(f.buffer.GetLimit(gl::T3DLimitType::limNbTextureUnits), 1);
  f.buffer.RenderingContext()->Deactivate();
}

TEST(SceneBufferPixels, ShowInfoTellsThereIsNoInformationWindow) {
  TEglBuffer f;
  VIEW_OR_SKIP(f);
  // The scripted dialogs record messages instead of showing them while installed for this scope.
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs installed(dialogs);
  f.buffer.ShowInfo(true);
  // Exactly one message is shown, and nothing else.
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"InfoForm not available."});
}

// --- Picking -----------------------------------------------------------------------------

TEST(SceneBufferPicking, TheNearerOfTwoOverlappingObjectsIsPickedAndAnEmptyAreaGivesNone) {
  TEglBuffer f;
  // The far quad is larger, half-size 3 at z = 0; the near one, half-size 2 at z = 5, lies in
  // front of it, and both cover the centre.
  T3DDirectOpenGL* far = QuadAt(f, 0, 3);
  T3DDirectOpenGL* near = QuadAt(f, 5, 2);
  far->SetName("far");
  near->SetName("near");
  std::vector<std::string> picked;
  std::vector<gl::T3DDrawState> states;
  // The original draw is captured by value and still called, so the quad is drawn as usual and
  // only each pass's draw state is recorded.
  near->OnRender = [&states, draw = near->OnRender](gl::TObject* sender, T3DRenderContextInfo& rci) {
    states.push_back(rci.DrawState);
    draw(sender, rci);
  };
  far->OnPicked = [&](gl::TObject*) { picked.push_back("far"); };
  near->OnPicked = [&](gl::TObject*) { picked.push_back("near"); };
  VIEW_OR_SKIP(f);
  // The corner lies outside both quads, so nothing is hit and no OnPicked fires.
  EXPECT_EQ(f.buffer.GetPickedObject(2, 2), nullptr) << "nothing in the corner";
  EXPECT_TRUE(picked.empty());
  EXPECT_EQ(f.buffer.GetPickedObject(40, 30), near);
  // Every object hit gets OnPicked, nearest first, even though only the near one is returned.
  EXPECT_EQ(picked, (std::vector<std::string>{"near", "far"})) << "OnPicked in list order";
  // The last time the near quad was drawn was during the picking pass.
  EXPECT_EQ(states.back(), gl::T3DDrawState::dsPicking);

  std::unique_ptr<T3DPickList> list = f.buffer.GetPickedObjects({30, 20, 50, 40});
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Hit(0), near);
  EXPECT_LT(list->Near(0), list->Near(1)) << "ascending by ZMin";
  EXPECT_LE(list->Near(0), list->Far(0));
  EXPECT_TRUE(list->SubObjects(0).empty()) << "one name per record";
  EXPECT_EQ(list->FindObject(far), 1);
  // An object that is not in the list, here null, gives -1.
  EXPECT_EQ(list->FindObject(nullptr), -1);

  // A list sorted by name is filled the same way.
  T3DPickList byName(TPickSortType::psMaxDepth);
  // The last argument is the object-count guess. This caller-owned list sorts by maximum depth,
  // which still puts the near quad first because its far depth is also the smaller.
  f.buffer.PickObjects({30, 20, 50, 40}, &byName, 0);
  EXPECT_EQ(byName.Hit(0), near);
}

TEST(SceneBufferPicking, PickingDuringAFrameIsRefused) {
  TEglBuffer f;
  QuadAt(f, 0);
  VIEW_OR_SKIP(f);
  // A pick from inside BeforeRender finds the frame already running, and the assertion leaves
  // Render through the exception.
  f.buffer.BeforeRender = [&](gl::TObject*) { f.buffer.GetPickedObject(40, 30); };
  EXPECT_THAT([&] { f.buffer.Render(); },
              testing::ThrowsMessage<gl::EAssertionFailed>(HasSubstr("Already rendering")));
  f.buffer.BeforeRender = nullptr;
  // With no frame running, a null list is also refused with the assertion.
  EXPECT_THAT([&] { f.buffer.PickObjects({0, 0, 1, 1}, nullptr, 8); },
              testing::Throws<gl::EAssertionFailed>());
}

TEST(SceneBufferPicking, AThousandOverlappingObjectsFromAGuessOfEightTakeAtMostEightPasses) {
  TEglBuffer f;
  std::vector<T3DDirectOpenGL*> quads;
  // The quads lie 0.01 apart in z; each has half-size 1 and covers the 4 × 4 pick rectangle round
  // the centre, so all 1000 are hit.
  for (int i = 0; i < 1000; ++i) quads.push_back(QuadAt(f, static_cast<float>(i) * 0.01f, 1));
  VIEW_OR_SKIP(f);
  T3DPickList list(TPickSortType::psMinDepth);
  // Eight passes leave room to double the guess seven times, 8·2⁷ = 1024, enough for 1000 records.
  f.buffer.PickObjects({38, 28, 42, 32}, &list, 8);
  EXPECT_LE(f.buffer.LastPickPasses(), 8);
  ASSERT_EQ(list.Count(), 1000);
  for (T3DDirectOpenGL* q : quads) ASSERT_GE(list.FindObject(q), 0);
  // The last quad has the largest z, so it is nearest the camera and first in a minimum-depth
  // list.
  EXPECT_EQ(list.Hit(0), quads.back()) << "the nearest first";
  for (int i = 1; i < list.Count(); ++i) ASSERT_LE(list.Near(i - 1), list.Near(i));
}

// --- Pick lists and the selection technique ------------------------------------------------

TEST(PickList, EachListSortsByItsOwnType) {
  auto objectA = std::make_unique<gl::T3DUpdateAbleComponent>(nullptr);
  auto objectB = std::make_unique<gl::T3DUpdateAbleComponent>(nullptr);
  auto objectC = std::make_unique<gl::T3DUpdateAbleComponent>(nullptr);
  objectA->SetName("Alpha");
  // The lowercase name checks that the name order ignores case: "beta" still falls between "Alpha"
  // and "Gamma".
  objectB->SetName("beta");
  objectC->SetName("Gamma");
  T3DPickList byName(TPickSortType::psName);
  T3DPickList byFar(TPickSortType::psMaxDepth);
  T3DPickList byNear(TPickSortType::psMinDepth);
  T3DPickList asReported(TPickSortType::psDefault);
  struct Hit {
    gl::T3DUpdateAbleComponent* object;
    float zMin, zMax;
  } hits[] = {{objectC.get(), 0.2f, 0.9f}, {objectA.get(), 0.5f, 0.6f}, {objectB.get(), 0.1f, 0.7f}};
  for (T3DPickList* list : {&byName, &byFar, &byNear, &asReported}) {
    for (const Hit& h : hits) list->AddHit(h.object, {}, h.zMin, h.zMax);
  }
  auto order = [](const T3DPickList& l) {
    std::string s;
    // Each record is reduced to the first letter of its object's name, so an order reads as a
    // short string.
    for (int i = 0; i < l.Count(); ++i) s += l.Hit(i)->Name()[0];
    return s;
  };
  EXPECT_EQ(order(byName), "AbG") << "made before a depth list, still by name, case ignored";
  EXPECT_EQ(order(byFar), "AbG");
  // By nearest depth: b 0.1, G 0.2, A 0.5; by farthest: A 0.6, b 0.7, G 0.9; by default the order
  // they were added, G, A, b.
  EXPECT_EQ(order(byNear), "bGA");
  EXPECT_EQ(order(asReported), "GAb");
  // A second record for beta, with no depth, lands at index 2, after the existing beta, so a
  // record whose name equals an earlier one goes after it.
  byName.AddHit(objectB.get(), {7, 8}, 0, 0);
  EXPECT_EQ(byName.SubObjects(2), (gl::TPickSubObjects{7, 8}));
  // With two records for beta, the search returns the earlier one.
  EXPECT_EQ(byName.FindObject(objectB.get()), 1) << "the first record of the object";
}

TEST(PickList, TheTechniqueMapsDepthsAndNamesFromTheSelectionBuffer) {
  // The ends of the 32-bit selection depth range map to 0 and 1; below, 0x80000000 maps to about
  // 0.5.
  EXPECT_EQ(gl::SelectionDepthToUnit(0xFFFFFFFFu), 1.0f);
  EXPECT_EQ(gl::SelectionDepthToUnit(0), 0.0f);
  TEglBuffer f;
  VIEW_OR_SKIP(f);
  f.buffer.RenderingContext()->Activate();
  gl::T3DSelectRenderModeTechnique technique(*f.buffer.RenderingContext());
  technique.SetObjectCountGuess(3);
  // A guess of 3 comes back as 8.
  EXPECT_EQ(technique.ObjectCountGuess(), 8);
  // The name-stack calls are not supported by this technique and each throws the abstract error.
  EXPECT_THAT([&] { technique.PushObject(nullptr); }, testing::Throws<gl::EAbstractError>());
  EXPECT_THAT([&] { technique.PopObject(); }, testing::Throws<gl::EAbstractError>());
  EXPECT_THAT([&] { technique.LoadObject(nullptr); }, testing::Throws<gl::EAbstractError>());
  gl::T3DUpdateAbleComponent first(nullptr), second(nullptr);
  // Each call gives its object the next name, first 0 and then 1, which is how the records below
  // find them.
  technique.SetCurrentObject(&first);
  technique.SetCurrentObject(&second);
  EXPECT_EQ(technique.GetCurrentObject(), nullptr) << "the slot the next name fills";
  // Two records: name 1 alone, then name 0 with two further names.
  technique.SelectionBuffer() = {1, 0x80000000u, 0xFFFFFFFFu, 1, 3, 0, 0x40000000u, 0, 21, 22};
  // The hit count tells the walk how many records to read from the buffer.
  technique.SetHits(2);
  gl::T3DPickList* list = nullptr;
  // Given a null list, the fill makes a new default-sorted list and hands it back; from here the
  // caller owns it.
  technique.FillPickingList(list);
  std::unique_ptr<gl::T3DPickList> owned(list);
  ASSERT_EQ(owned->Count(), 2);
  EXPECT_EQ(owned->SortType(), TPickSortType::psDefault);
  EXPECT_EQ(owned->Hit(0), &second);
  EXPECT_TRUE(owned->SubObjects(0).empty());
  EXPECT_NEAR(owned->Near(0), 0.5f, 1e-7);
  EXPECT_EQ(owned->Far(0), 1.0f);
  EXPECT_EQ(owned->Hit(1), &first);
  EXPECT_EQ(owned->SubObjects(1), (gl::TPickSubObjects{21, 22}));
  EXPECT_EQ(owned->Near(1), 0.0f);
  // A count running past the buffer's end stops the walk.
  technique.SelectionBuffer() = {1, 0, 0, 1, 9, 0, 0};
  technique.SetHits(2);
  // The list made above is passed back in and refilled: it ends with a single record, not the
  // earlier two plus one.
  technique.FillPickingList(list);
  EXPECT_EQ(owned->Count(), 1);
  f.buffer.RenderingContext()->Deactivate();
}

// --- Bitmaps and files -------------------------------------------------------------------

struct FileFixture {
  // Members are built in order, so each scoped installer comes after the object it installs and is
  // destroyed before it.
  TEglBuffer f;
  testsupport::DossierTemp folder;
  platform::QtPictures pictures;
  platform::ScopedPictures picturesInstalled{pictures};
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs dialogsInstalled{dialogs};
  FileFixture() {
    // Pure green reads as 255 green in either byte order, which the file checks rely on.
    f.buffer.SetBackgroundColor(0x00FF00);
    QuadAt(f, 0, 3);
  }
};

TEST(SceneBufferFiles, RenderToFileAsksBeforeOverwritingAndWritesTheFrameInTheFormatOfItsName) {
  FileFixture x;
  VIEW_OR_SKIP(x.f);
  std::vector<uint8_t> frame;
  // One frame is read back to compare against both files, which are written from later frames of
  // the same scene.
  ASSERT_TRUE(x.f.buffer.RenderAndReadBack(frame));
  for (const char* name : {"vue.bmp", "vue.png"}) {
    SCOPED_TRACE(name);
    const std::string path = x.folder.Fichier(name);
    { std::ofstream(path, std::ios::binary) << "keep me"; }
    // The queued answer is taken by the overwrite prompt; No leaves the existing bytes alone.
    x.dialogs.QueueAnswer(platform::Answer::No);
    x.f.buffer.RenderToFile(path);
    EXPECT_EQ(ReadAll(path), "keep me") << "answered No";
    ASSERT_FALSE(x.dialogs.Log().empty());
    EXPECT_EQ(x.dialogs.Log().back().text, "Overwrite file " + path + "?");
    x.dialogs.QueueAnswer(platform::Answer::Yes);
    x.f.buffer.RenderToFile(path);
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format() == QImage::Format_Invalid, false);
    const std::string bytes = ReadAll(path);
    // A PNG file starts with a byte followed by "PNG"; the BMP must not, so each file's format
    // follows its extension.
    EXPECT_EQ(bytes.substr(1, 3) == "PNG", std::string(name) == "vue.png") << "format by extension";
    ASSERT_EQ(image.width(), kWidth);
    ASSERT_EQ(image.height(), kHeight);
    for (const auto& [px, py] : {std::pair{40, 30}, {2, 2}, {70, 50}}) {
      // Image rows count from the top and frame rows from the bottom: image row 2 is frame row 57.
      const auto expected = Pixel(frame, kWidth, px, kHeight - 1 - py);
      const QRgb got = image.pixel(px, py);
      EXPECT_EQ(qRed(got), expected[0]) << px << "," << py;
      EXPECT_EQ(qGreen(got), expected[1]);
      EXPECT_EQ(qBlue(got), expected[2]);
    }
  }
}

TEST(SceneBufferFiles, ACancelledPictureDialogWritesNothing) {
  FileFixture x;
  VIEW_OR_SKIP(x.f);
  // An empty file name opens the save dialog, and the queued nullopt cancels it.
  x.dialogs.QueueFile(std::nullopt);
  x.f.buffer.RenderToFile("");
  // Only the save dialog appears; there is no overwrite prompt and no file.
  ASSERT_EQ(x.dialogs.Log().size(), 1u);
  EXPECT_EQ(x.dialogs.Log()[0].event, platform::ScriptedDialogs::Event::Save);
  EXPECT_TRUE(std::filesystem::is_empty(x.folder.Chemin()));
  // Named in the dialog: written there.
  x.dialogs.QueueFile(x.folder.Fichier("choisi.bmp"));
  x.f.buffer.RenderToFile("");
  EXPECT_TRUE(std::filesystem::exists(x.folder.Fichier("choisi.bmp")));
}

TEST(SceneBufferFiles, TheSizedFormTakesItsResolutionFromTheScreen) {
  FileFixture x;
  platform::ScriptedScreen screen;
  // Only the horizontal pixels per inch are set; the resolution test below uses no other screen
  // value.
  screen.Answer.PixelsPerInchX = 120;
  platform::ScopedScreen screenInstalled(screen);
  int dpi = 0;
  gl::T3DDrawState drawState = gl::T3DDrawState::dsRendering;
  // This handler replaces the tiny quad's draw with a record of the resolution and draw state the
  // sized render passes.
  AddRedQuad(x.f.scene.Objects(), nullptr, 0.1f)->OnRender = [&](gl::TObject*, T3DRenderContextInfo& rci) {
    dpi = rci.RenderDPI;
    drawState = rci.DrawState;
  };
  VIEW_OR_SKIP(x.f);
  const std::string path = x.folder.Fichier("grand.bmp");
  x.f.buffer.RenderToFile(path, 200, 150);
  // The resolution scales with the picture's width over the view's: 200 × 120 / 80 = 300.
  EXPECT_EQ(dpi, 200 * 120 / kWidth);
  EXPECT_EQ(drawState, gl::T3DDrawState::dsPrinting);
  QImage image(QString::fromStdString(path));
  EXPECT_EQ(image.width(), 200);
  EXPECT_EQ(image.height(), 150);
  // The centre pixel of the larger picture falls on the half-size-3 red quad, as it does in the
  // view.
  EXPECT_EQ(qRed(image.pixel(100, 75)), 255) << "the quad in the middle of the bigger picture";
  EXPECT_EQ(qGreen(image.pixel(1, 1)), 255) << "the background";
  // The window context is back and renders again.
  std::vector<uint8_t> frame;
  // After the sized render the window context is current again and draws a normal frame.
  ASSERT_TRUE(x.f.buffer.RenderAndReadBack(frame));
  EXPECT_EQ(Pixel(frame, kWidth, 40, 30), (std::array<int, 4>{255, 0, 0, 255}));
}
