// The scene viewer.  On an X server of its own (Xvfb, xcb platform, EGL on
// Qt's X11 display, llvmpipe): the snapshot of a red unlit quad against the
// outline glm projects from the matrices OpenGL holds, the server's
// screenshot and a memory context's render against the snapshot
// (ImageMagick's compare), the base state read back from the window's
// context, options that repaint or make the context again, the moved-window
// rule, paints that cannot render, a frame that raises, a context that
// cannot be made.  On the offscreen platform: no context, one report;
// touches through QTest.  On either: the viewer's stream.
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QPaintEvent>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "gl/core/contexte_gl_core.h"
#include "gl/scene/component_stream.h"
#include "gl/scene/dummy_cube.h"
#include "gl/scene/light_source.h"
#include "gl/scene/published.h"
#include "gl/scene/windows/contexte_gl_scene_windows.h"
#include "gl/scene/windows/scene_viewer.h"
#include "platform/egl/egl_window_system.h"
#include "platform/qt/qt_window_watch.h"
#include "tests/gl/support/missing_context.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/environnement_qt.h"
#include "tests/support/sous_xvfb.h"

[[maybe_unused]] ::testing::Environment* const environnement =
    testsupport::AjouteEnvironnementQt({.nom = "gl_scene_windows_tests"});

using gl::T3DBaseSceneObject;
using gl::T3DSceneViewer;
using testsupport::Attend;

namespace {

constexpr const char* kSousXvfb = "GRAVELUNE_VIEWER_SOUS_XVFB";
constexpr int kW = 201;
constexpr int kH = 151;
constexpr float kHalf = 3;

// A scene of a camera looking at the origin from aside, a light and a red
// quad of side 2 × kHalf drawn directly without lighting.
struct TScene {
  gl::T3DScene scene;
  gl::T3DCamera* camera = T3DBaseSceneObject::CreateAsChild<gl::T3DCamera>(&scene.Objects());
  gl::T3DDirectOpenGL* quad = T3DBaseSceneObject::CreateAsChild<gl::T3DDirectOpenGL>(&scene.Objects());
  TScene() {
    auto* target = T3DBaseSceneObject::CreateAsChild<gl::T3DDummyCube>(&scene.Objects());
    camera->Position().SetPoint(8, 6, 40);
    camera->SetTargetObject(target);
    T3DBaseSceneObject::CreateAsChild<gl::T3DLightSource>(&scene.Objects())->Position().SetPoint(0, 10, 10);
    quad->OnRender = [](gl::TObject*, gl::T3DRenderContextInfo& rci) {
      gl::T3DExtensionsAndEntryPoints& g = *gl::ContexteGlCore().vCurrentGL;
      rci.GLStates->Disable(gl::T3DState::stLighting);
      rci.GLStates->Disable(gl::T3DState::stCullFace);
      g.Color3f(1, 0, 0);
      g.Begin(GL_QUADS);
      g.Vertex3f(-kHalf, -kHalf, 0);
      g.Vertex3f(kHalf, -kHalf, 0);
      g.Vertex3f(kHalf, kHalf, 0);
      g.Vertex3f(-kHalf, kHalf, 0);
      g.End();
    };
  }
};

// A dialog holding a viewer of kW × kH on the scene, its context made right
// after the dialog is built, on the X server's EGL.
struct TViewerDialog {
  gl::GardeContexteGlCore guard;
  platform::EglWindowSystem ws{platform::QtX11Display()};
  platform::ScopedGLWindowSystem wsGuard{ws};
  platform::QtWindowWatch watch;
  platform::ScopedWindowWatch watchGuard{watch};
  TScene s;
  QDialog dialog;
  T3DSceneViewer* viewer = new T3DSceneViewer(&dialog);
  std::vector<std::string> failures;
  glm::mat4 projection{0}, view{0};

  TViewerDialog() {
    dialog.resize(kW + 40, kH + 40);
    viewer->setGeometry(20, 20, kW, kH);
    viewer->OnFailure = [this](const std::string& message, bool) { failures.push_back(message); };
    viewer->Buffer().SetBackgroundColor(0xFF8040);
    viewer->SetCamera(s.camera);
    // The matrices OpenGL holds when the tree renders (the model is the
    // identity there).
    viewer->Buffer().InitiateRendering = [this](gl::TObject*, gl::T3DRenderContextInfo&) {
      gl::T3DExtensionsAndEntryPoints& g = *gl::ContexteGlCore().vCurrentGL;
      GLfloat m[16];
      g.GetFloatv(GL_PROJECTION_MATRIX, m);
      projection = glm::make_mat4(m);
      g.GetFloatv(GL_MODELVIEW_MATRIX, m);
      view = glm::make_mat4(m);
    };
    viewer->winId();
  }
  bool Show() {
    dialog.show();
    return Attend([&] { return viewer->windowHandle() && viewer->windowHandle()->isExposed(); });
  }
};

// Pixels of the quad (1), of the background (0) and on its outline (−1),
// from the corners glm projects, at each pixel's centre, a margin of one
// pixel around the outline.
std::vector<int> Classes(const glm::mat4& view, const glm::mat4& projection) {
  const glm::vec4 viewport(0, 0, kW, kH);
  std::array<glm::vec2, 4> c;
  const glm::vec3 corners[4] = {{-kHalf, -kHalf, 0}, {kHalf, -kHalf, 0}, {kHalf, kHalf, 0}, {-kHalf, kHalf, 0}};
  for (size_t i = 0; i < 4; ++i) c[i] = glm::vec2(glm::project(corners[i], view, projection, viewport));
  const float turn = (c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[1].y - c[0].y) * (c[2].x - c[0].x) > 0 ? 1 : -1;
  std::vector<int> classes(static_cast<size_t>(kW * kH));
  for (int row = 0; row < kH; ++row) {
    for (int x = 0; x < kW; ++x) {
      const glm::vec2 p(x + 0.5f, kH - row - 0.5f);
      float inside = 1e9f;
      for (size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = c[i], b = c[(i + 1) % 4];
        const glm::vec2 e = b - a;
        const float d = turn * (e.x * (p.y - a.y) - e.y * (p.x - a.x)) / glm::length(e);
        inside = std::min(inside, d);
      }
      classes[static_cast<size_t>(row * kW + x)] = inside > 1 ? 1 : inside < -1 ? 0 : -1;
    }
  }
  return classes;
}

// The pixels that differ between two images, by ImageMagick's compare
// ("-metric AE"); −1 when compare could not tell.
long DifferentPixels(const QImage& a, const QImage& b, const testsupport::DossierTemp& dir, const std::string& name) {
  const std::string pa = dir.Fichier(name + "_a.png"), pb = dir.Fichier(name + "_b.png");
  if (!a.save(QString::fromStdString(pa)) || !b.save(QString::fromStdString(pb))) return -1;
  QProcess p;
  p.start(QStandardPaths::findExecutable("compare"),
          {"-metric", "AE", QString::fromStdString(pa), QString::fromStdString(pb), "null:"});
  if (!p.waitForFinished(testsupport::kAttenteMs)) return -1;
  bool ok = false;
  const long n = QString::fromUtf8(p.readAllStandardError()).trimmed().toLong(&ok);
  return ok ? n : -1;
}

// Counts the resize events the watched object receives.
class TResizeCounter : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) ++count;
    return false;
  }
};

// The work of each test below, done by its second run, on the X server.
void PicturesAndOptionsOnXServer();
void PaintsAndFailuresOnXServer();

}  // namespace

TEST(SceneViewerXvfb, PicturesAndOptions) {
  if (std::getenv(kSousXvfb)) return PicturesAndOptionsOnXServer();
  if (!testsupport::XvfbDisponible()) GL_CONTEXT_MISSING("Xvfb absent: no X server for the viewer's window");
  testsupport::RelanceSousXvfb(kSousXvfb, QStringLiteral("SceneViewerXvfb.PicturesAndOptions"),
                               4 * testsupport::kAttenteMs);
}

TEST(SceneViewerXvfb, PaintsAndFailures) {
  if (std::getenv(kSousXvfb)) return PaintsAndFailuresOnXServer();
  if (!testsupport::XvfbDisponible()) GL_CONTEXT_MISSING("Xvfb absent: no X server for the viewer's window");
  testsupport::RelanceSousXvfb(kSousXvfb, QStringLiteral("SceneViewerXvfb.PaintsAndFailures"),
                               4 * testsupport::kAttenteMs);
}

namespace {

void PicturesAndOptionsOnXServer() {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  TViewerDialog d;
  ASSERT_TRUE(d.ws.Ready()) << d.ws.Error();
  ASSERT_TRUE(d.viewer->RenderingContextAvailable()) << "made before the first show";
  // The base state on the window's context, before any frame.
  {
    gl::T3DContext& c = *d.viewer->Buffer().RenderingContext();
    c.Activate();
    gl::T3DExtensionsAndEntryPoints& g = c.GL();
    GLfloat clear[4] = {}, ambient[4] = {};
    GLint blueBits = 0;
    g.GetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    g.GetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    g.GetIntegerv(GL_BLUE_BITS, &blueBits);
    EXPECT_TRUE(g.IsEnabled(GL_NORMALIZE) && g.IsEnabled(GL_DEPTH_TEST) && g.IsEnabled(GL_CULL_FACE) &&
                g.IsEnabled(GL_LIGHTING));
    EXPECT_EQ(glm::make_vec4(clear), glm::vec4(64 / 255.0f, 128 / 255.0f, 1, 1));
    EXPECT_EQ(glm::make_vec4(ambient), glm::vec4(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(blueBits, 8);
    EXPECT_FALSE(g.IsEnabled(GL_DITHER));
    c.Deactivate();
  }

  ASSERT_TRUE(d.Show());
  ASSERT_TRUE(d.failures.empty()) << d.failures.front();


  // The snapshot: red inside the outline glm projects, background outside.
  const QImage snapshot = d.viewer->CreateSnapShotBitmap();
  ASSERT_EQ(snapshot.size(), QSize(kW, kH));
  EXPECT_EQ(snapshot.depth(), 24);
  const std::vector<int> classes = Classes(d.view, d.projection);
  int red = 0, background = 0, wrong = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const int k = classes[static_cast<size_t>(y * kW + x)];
      const QRgb px = snapshot.pixel(x, y);
      if (k == 1) {
        ++red;
        if (px != qRgb(255, 0, 0)) ++wrong;
      } else if (k == 0) {
        ++background;
        if (px != qRgb(64, 128, 255)) ++wrong;
      }
    }
  }
  EXPECT_GT(red, 1000) << "the quad is seen";
  EXPECT_GT(background, 1000);
  EXPECT_EQ(wrong, 0);

  // The server shows the same picture; a memory context renders it too.
  testsupport::DossierTemp dir;
  QImage grab;
  EXPECT_TRUE(Attend([&] {
    grab = d.viewer->screen()->grabWindow(d.viewer->winId()).toImage().convertToFormat(QImage::Format_RGB888);
    return grab == snapshot;
  })) << "the server's screenshot";
  EXPECT_EQ(DifferentPixels(grab, snapshot, dir, "grab"), 0);
  {
    gl::T3DSceneBuffer memory;
    memory.SetBackgroundColor(0xFF8040);
    memory.SetCamera(d.s.camera);
    memory.Resize(0, 0, kW, kH);
    memory.CreateRC(nullptr, true, 1);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(memory.RenderAndReadBack(rgba));
    QImage image(kW, kH, QImage::Format_RGB888);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const uint8_t* p = rgba.data() + (static_cast<size_t>(kH - 1 - y) * kW + static_cast<size_t>(x)) * 4;
        image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
      }
    }
    EXPECT_EQ(DifferentPixels(image, snapshot, dir, "memory"), 0);
  }

  // A switch asks for one paint on the same context.
  int contexts = 0;
  d.viewer->Buffer().OnPrepareGLContext = [&contexts](gl::TObject*) { ++contexts; };
  const int frames = d.viewer->Buffer().FrameCount();
  const gl::T3DContext* context = d.viewer->Buffer().RenderingContext();
  d.viewer->Buffer().SetDepthTest(false);
  EXPECT_TRUE(Attend([&] { return d.viewer->Buffer().FrameCount() > frames; })) << "repainted";
  EXPECT_EQ(d.viewer->Buffer().RenderingContext(), context);
  EXPECT_EQ(contexts, 0);

  // A structural change: a new context on the same native window, and the
  // picture comes back.
  const WId window = d.viewer->winId();
  d.viewer->Buffer().SetDepthPrecision(gl::T3DDepthPrecision::dp16bits);
  EXPECT_EQ(contexts, 1) << "a new context";
  EXPECT_EQ(d.viewer->winId(), window);
  ASSERT_TRUE(d.viewer->RenderingContextAvailable());
  EXPECT_EQ(d.viewer->Buffer().RenderingContext()->DepthBits(), 16);
  EXPECT_EQ(gl::ContexteGlCore().vContextManager->CreatedRCCount(), 1) << "the former one went";
  EXPECT_EQ(d.viewer->CreateSnapShotBitmap(), snapshot);
  EXPECT_TRUE(d.failures.empty());

  // Frames per second as text.
  EXPECT_TRUE(std::regex_match(d.viewer->FramesPerSecondText(2), std::regex(R"(\d+\.\d\d FPS)")))
      << d.viewer->FramesPerSecondText(2);
  d.viewer->ResetPerformanceMonitor();
  EXPECT_EQ(d.viewer->FramesPerSecondText(2), "0.00 FPS");
}

void PaintsAndFailuresOnXServer() {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  TViewerDialog d;
  ASSERT_TRUE(d.ws.Ready()) << d.ws.Error();
  ASSERT_TRUE(d.Show());
  gl::T3DSceneBuffer& buffer = d.viewer->Buffer();

  // Moving the dialog: the next paint posts one resize; a paint without
  // movement posts none.
  TResizeCounter resizes;
  d.viewer->installEventFilter(&resizes);
  d.viewer->repaint();
  QCoreApplication::sendPostedEvents();
  resizes.count = 0;
  d.viewer->repaint();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(resizes.count, 0) << "no movement";
  const QPoint before = d.viewer->mapToGlobal(QPoint(0, 0));
  d.dialog.move(d.dialog.pos() + QPoint(40, 30));
  ASSERT_TRUE(Attend([&] { return d.viewer->mapToGlobal(QPoint(0, 0)) != before; }));
  d.viewer->repaint();
  QCoreApplication::sendPostedEvents();
  d.viewer->repaint();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(resizes.count, 1) << "one resize for one move";
  d.viewer->removeEventFilter(&resizes);

  // A repaint asked from inside a frame is ignored.
  int before_ = 0;
  buffer.BeforeRender = [&before_](gl::TObject*) { ++before_; };
  buffer.AfterRender = [&d](gl::TObject*) { d.viewer->repaint(); };
  d.viewer->repaint();
  EXPECT_EQ(before_, 1);
  buffer.AfterRender = nullptr;

  // The field of view follows the camera over the smaller side.
  EXPECT_FLOAT_EQ(d.viewer->FieldOfView(), d.s.camera->GetFieldOfView(kH));
  d.viewer->SetFieldOfView(30);
  EXPECT_NEAR(d.s.camera->GetFieldOfView(kH), 30, 1e-3);

  // Vertical sync through EGL's swap interval.
  d.viewer->SetVSync(gl::T3DVSyncMode::vsmSync);
  d.viewer->repaint();
  EXPECT_EQ(d.ws.GetLastError(), static_cast<uint32_t>(EGL_SUCCESS));

  // A viewer without width never renders.
  const int frames = buffer.FrameCount();
  d.viewer->resize(0, kH);
  QPaintEvent paint(QRect(0, 0, 1, 1));
  QCoreApplication::sendEvent(d.viewer, &paint);
  EXPECT_EQ(buffer.FrameCount(), frames);
  d.viewer->resize(kW, kH);

  // A frame that raises ends its paint, releases the context and is
  // reported once.
  d.s.quad->OnRender = [](gl::TObject*, gl::T3DRenderContextInfo&) { throw gl::Exception("the drawing failed"); };
  d.viewer->repaint();
  d.viewer->repaint();
  EXPECT_FALSE(buffer.Rendering());
  EXPECT_EQ(gl::ContexteGlCore().vCurrentGLContext, nullptr);
  ASSERT_EQ(d.failures.size(), 1u);
  EXPECT_EQ(d.failures[0], "the drawing failed");

  // A context manager that gives no context: reported, no context, no crash.
  gl::ContexteGlCore().ContextClasses.clear();
  std::vector<std::string> failures;
  auto* other = new T3DSceneViewer(&d.dialog);
  other->OnFailure = [&failures](const std::string& message, bool internal) {
    failures.push_back(message);
    EXPECT_FALSE(internal);
  };
  other->setGeometry(0, 0, 10, 10);
  other->winId();
  other->show();
  other->repaint();
  EXPECT_FALSE(other->RenderingContextAvailable());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0], "Failed to create RenderingContext.");
}

}  // namespace

// --- Without X server ------------------------------------------------------------------------

TEST(SceneViewerOffscreen, NoContextReportedOnceAndNothingPainted) {
  if (QGuiApplication::platformName() == "xcb") GTEST_SKIP() << "for the other platforms";
  TScene s;
  std::vector<std::string> failures;
  T3DSceneViewer viewer;
  viewer.OnFailure = [&failures](const std::string& message, bool) { failures.push_back(message); };
  viewer.winId();
  viewer.show();
  viewer.repaint();
  viewer.repaint();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find(QGuiApplication::platformName().toStdString()), std::string::npos) << failures[0];
  EXPECT_FALSE(viewer.RenderingContextAvailable());
  EXPECT_EQ(viewer.Buffer().FrameCount(), 0);
  EXPECT_TRUE(viewer.CreateSnapShotBitmap().isNull());

  // The field of view: nothing without camera.
  EXPECT_EQ(viewer.FieldOfView(), 0);
  viewer.SetFieldOfView(40);
  EXPECT_EQ(viewer.FieldOfView(), 0);
  viewer.SetCamera(s.camera);
  viewer.resize(300, 120);
  EXPECT_FLOAT_EQ(viewer.FieldOfView(), s.camera->GetFieldOfView(120));
  EXPECT_EQ(viewer.FramesPerSecondText(2), "0.00 FPS");
}

TEST(SceneViewerOffscreen, TouchesOfFingersAndOfAPen) {
  T3DSceneViewer viewer;
  viewer.OnFailure = [](const std::string&, bool) {};
  viewer.resize(200, 100);
  viewer.show();
  ASSERT_TRUE(Attend([&] { return viewer.windowHandle() && viewer.windowHandle()->isExposed(); }));
  std::vector<std::string> log;
  const auto record = [&log](const char* what) {
    return [&log, what](int x, int y, int, int, int id, int count, bool pen) {
      log.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) + " #" + std::to_string(id) +
                    "/" + std::to_string(count) + (pen ? " pen" : ""));
    };
  };
  viewer.OnTouchDown = record("down");
  viewer.OnTouchMove = record("move");
  viewer.OnTouchUp = record("up");

  // QTest's devices are the test's to free.
  const std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());
  QTest::touchEvent(&viewer, finger.get()).press(7, QPoint(10, 20));
  QTest::touchEvent(&viewer, finger.get()).move(7, QPoint(15, 25));
  QTest::touchEvent(&viewer, finger.get()).release(7, QPoint(15, 25));
  EXPECT_EQ(log, (std::vector<std::string>{"down 10,20 #7/1", "move 15,25 #7/1", "up 15,25 #7/1"}));

  log.clear();
  const std::unique_ptr<QPointingDevice> pen(QTest::createTouchDevice(QInputDevice::DeviceType::Stylus));
  QTest::touchEvent(&viewer, pen.get()).press(3, QPoint(30, 40));
  QTest::touchEvent(&viewer, pen.get()).release(3, QPoint(30, 40));
  EXPECT_TRUE(log.empty()) << "a pen is not a touch";
  viewer.SetPenAsTouch(true);
  QTest::touchEvent(&viewer, pen.get()).press(4, QPoint(30, 40));
  QTest::touchEvent(&viewer, pen.get()).release(4, QPoint(30, 40));
  EXPECT_EQ(log, (std::vector<std::string>{"down 30,40 #4/1 pen", "up 30,40 #4/1 pen"}));
}

// Forms make the viewer by its class name, under the parent they give; the
// name is exact.
TEST(SceneViewerClass, FoundByNameAndMadeUnderItsParent) {
  const gl::T3DWidgetMaker* maker = gl::FindWidgetClass("T3DSceneViewer");
  ASSERT_NE(maker, nullptr);
  EXPECT_EQ(gl::FindWidgetClass("T3DSceneViewers"), nullptr);
  QWidget form;
  QWidget* made = (*maker)(&form);
  auto* viewer = dynamic_cast<T3DSceneViewer*>(made);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->parentWidget(), &form);
  EXPECT_EQ(viewer->size(), QSize(100, 100));
}

namespace {

std::vector<std::string> StoredNames(const gl::TStreamObject& object) {
  std::vector<std::string> names;
  for (const gl::TStreamProperty& p : object.Properties) names.push_back(p.Name);
  return names;
}

}  // namespace

// A form's viewer streams its camera by name, its vertical sync, its
// buffer's changed settings, its field of view (not without camera) and
// PenAsTouch (always).  Read into a viewer its widget class makes, it
// writes the same bytes again, the field of view set before the camera
// was found changing nothing, and once loaded it has its native window.
TEST(SceneViewerClass, StreamsItsPublishedProperties) {
  gl::GardeContexteGlCore guard;
  TScene s;
  s.camera->SetName("Camera");
  const float focal = s.camera->FocalLength();
  QWidget form;
  auto* viewer = new T3DSceneViewer(&form);
  viewer->SetName("Viewer3D");
  viewer->setGeometry(0, 0, kW, kH);
  EXPECT_EQ(gl::ComponentStreamText(gl::StreamObjectOfComponent(*viewer)),
            "object Viewer3D: T3DSceneViewer\n  PenAsTouch = False\nend\n");
  viewer->SetCamera(s.camera);
  viewer->SetVSync(gl::T3DVSyncMode::vsmSync);
  viewer->Buffer().SetBackgroundColor(0x336699);
  viewer->SetPenAsTouch(true);
  const gl::TStreamObject object = gl::StreamObjectOfComponent(*viewer);
  EXPECT_EQ(StoredNames(object),
            (std::vector<std::string>{"Camera", "VSync", "Buffer.BackgroundColor", "FieldOfView", "PenAsTouch"}));
  EXPECT_EQ(object.Properties[0].Value, gl::TStreamValue::OfIdent("Camera"));
  EXPECT_EQ(object.Properties[1].Value, gl::TStreamValue::OfIdent("vsmSync"));
  EXPECT_EQ(object.Properties[3].Value, gl::TStreamValue::OfSingle(viewer->FieldOfView()));
  EXPECT_GT(viewer->FieldOfView(), 0);
  const std::string bytes = gl::ComponentStreamBytes(object);

  auto* read = dynamic_cast<T3DSceneViewer*>((*gl::FindWidgetClass("T3DSceneViewer"))(&form));
  ASSERT_NE(read, nullptr);
  read->setGeometry(0, 0, kW, kH);
  const gl::TStreamObject parsed = gl::ParseComponentStream(bytes);
  read->SetName(parsed.Name);
  gl::TStreamFixups fixups;
  gl::SetProperties(*read, parsed.ClassName, parsed.Properties, fixups);
  fixups.Resolve([&](std::string_view name) -> gl::TComponent* { return s.scene.FindSceneObject(name); });
  read->Loaded();
  EXPECT_EQ(read->Camera(), s.camera);
  EXPECT_EQ(read->VSync(), gl::T3DVSyncMode::vsmSync);
  EXPECT_EQ(read->Buffer().BackgroundColor(), 0x336699);
  EXPECT_TRUE(read->PenAsTouch());
  EXPECT_EQ(s.camera->FocalLength(), focal);
  EXPECT_EQ(gl::ComponentStreamBytes(gl::StreamObjectOfComponent(*read)), bytes) << "written again, the same bytes";
  EXPECT_NE(read->windowHandle(), nullptr) << "its native window made once loaded";

  // A member the viewer does not know, a camera of no name the form holds.
  const std::vector<gl::TStreamProperty> bad = {{"VSync", gl::TStreamValue::OfIdent("vsmAdaptive")},
                                                {"PenAsTouch", gl::TStreamValue::OfInteger(1)},
                                                {"Nothing", gl::TStreamValue::OfBoolean(true)}};
  for (const gl::TStreamProperty& p : bad) {
    gl::TStreamFixups none;
    EXPECT_THROW(gl::SetProperties(*read, "T3DSceneViewer", {p}, none), gl::EReadError) << p.Name;
  }
  gl::TStreamFixups lost;
  gl::SetProperties(*read, "T3DSceneViewer", {{"Camera", gl::TStreamValue::OfIdent("Ailleurs")}}, lost);
  EXPECT_THROW(lost.Resolve([](std::string_view) -> gl::TComponent* { return nullptr; }), gl::EReadError);
}
