// The scene buffer: its context made through the program's own route (EGL
// pbuffers on llvmpipe, headless) and read back with glGet, its frames'
// pixels, the record of a frame against the planes glm extracts from the
// matrices OpenGL holds, display lists shared between two buffers of one
// scene, the camera's reset for a buffer; on the counting table, what a
// frame sends (a steady frame sends no state that is current already).
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/camera.h"
#include "gl/scene/dummy_cube.h"
#include "gl/scene/light_source.h"
#include "gl/scene/scene.h"
#include "gl/scene/scene_buffer.h"
#include "platform/egl/egl_window_system.h"
#include "tests/gl/core/maths_support.h"
#include "tests/gl/scene/egl_buffer_support.h"
#include "tests/gl/scene/render_support.h"
#include "tests/gl/support/capturing_log.h"
#include "tests/gl/support/fake_context.h"
#include "tests/gl/support/recording_table.h"

using gl::T3DBaseSceneObject;
using gl::T3DCamera;
using gl::T3DContextOption;
using gl::T3DDirectOpenGL;
using gl::T3DRenderContextInfo;
using gl::T3DScene;
using gl::T3DSceneBuffer;

using scenetest::AddRedQuad;
using scenetest::Pixel;
using scenetest::TEglBuffer;

namespace {

// The six planes of m (left, top, right, bottom, near, far), normals
// inside, normalised: Gribb and Hartmann's extraction on glm's rows.
std::array<glm::vec4, 6> GlmPlanes(const glm::mat4& m) {
  // glm stores matrices by column, so the columns of the transpose are the rows of m.
  const glm::vec4 r0 = glm::transpose(m)[0], r1 = glm::transpose(m)[1], r2 = glm::transpose(m)[2],
                  r3 = glm::transpose(m)[3];
  // left r3+r0, top r3−r1, right r3−r0, bottom r3+r1, near r3+r2, far r3−r2, in the same order as
  // the buffer's frustum fields compared below.
  std::array<glm::vec4, 6> p = {r3 + r0, r3 - r1, r3 - r0, r3 + r1, r3 + r2, r3 - r2};
  // Dividing by the length of the normal makes w the plane's signed distance from the origin.
  for (glm::vec4& plane : p) plane /= glm::length(glm::vec3(plane));
  return p;
}

// A context of the counting table that says it offers OpenGL 1.1 and eight
// blue bits and lights.
class TCountingContext : public testsupport::TFakeContext {
 protected:
  void DoCreateContext(gl::TDeviceHandle device) override {
    TFakeContext::DoCreateContext(device);
    // Set after the base creation so the buffer's version check passes; a plain fake context fails
    // with "Need at least OpenGL version 1.1".
    GL().VERSION_1_1 = true;
  }
};

// The buffer on counting contexts (the manager's only class).
struct TCountingBuffer {
  gl::GardeContexteGlCore guard;
  testsupport::TGLRecorder recorder;
  T3DScene scene;
  T3DSceneBuffer buffer;
  TCountingBuffer() {
    testsupport::RecordMatrixCalls();
    // Answers the context's queries for blue bits and the number of lights, the values the buffer
    // asks about when it is set up.
    recorder.integers[GL_BLUE_BITS] = 8;
    recorder.integers[GL_MAX_LIGHTS] = 8;
    int nextList = 1;
    // Each display-list request gets the next id, 1, 2, 3 and so on; the mutable lambda keeps its
    // own count.
    recorder.answers[GL_ENTRY_INDEX(GenLists)] = [nextList](const testsupport::TGLCall&) mutable {
      return nextList++;
    };
    // The counting context is the only class, so CreateRC can only make that one.
    gl::ContexteGlCore().ContextClasses = {&gl::MakeContextOf<TCountingContext>};
    // The viewport is sized before the context is made, 64 × 48.
    buffer.Resize(0, 0, 64, 48);
    buffer.CreateRC(nullptr, true, 1);
  }
  // The cast holds because the only context class derives from the fake context.
  testsupport::TFakeContext& Context() { return static_cast<testsupport::TFakeContext&>(*buffer.RenderingContext()); }
  std::vector<std::string> FrameCalls() {
    // Recording where the calls stand before Render means only the calls of this one frame are
    // returned.
    const size_t from = recorder.calls.size();
    buffer.Render();
    return recorder.TextsFrom(from);
  }
};

bool AnyStartsWith(const std::vector<std::string>& calls, const std::vector<std::string>& prefixes) {
  for (const std::string& c : calls) {
    for (const std::string& p : prefixes) {
      // A match at position 0 is a prefix test.
      if (c.rfind(p, 0) == 0) return true;
    }
  }
  return false;
}

}  // namespace

// --- The context and its base state -----------------------------------------------------

TEST(SceneBufferOnLlvmpipe, CreateRCSetsTheBaseStateOfTheSwitches) {
  struct Case {
    const char* name;
    bool on;
  } cases[] = {{"switches on", true}, {"switches off", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TEglBuffer f;
    // Read back as red 0x40, green 0x80, blue 0xFF, showing the 0xBBGGRR packing.
    f.buffer.SetBackgroundColor(0xFF8040);
    f.buffer.SetDepthTest(k.on);
    f.buffer.SetFaceCulling(k.on);
    f.buffer.SetLighting(k.on);
    BUFFER_OR_SKIP(f, 80, 60);
    ASSERT_TRUE(f.buffer.RCInstantiated());
    EXPECT_FALSE(f.buffer.Rendering());
    // After CreateRC no context is current: the buffer releases it.
    EXPECT_EQ(gl::ContexteGlCore().vCurrentGLContext, nullptr) << "released";
    f.buffer.RenderingContext()->Activate();
    gl::T3DExtensionsAndEntryPoints& g = f.GL();
    // Normalising is on whatever the three switches are set to.
    EXPECT_TRUE(g.IsEnabled(GL_NORMALIZE));
    EXPECT_EQ(g.IsEnabled(GL_DEPTH_TEST), k.on);
    EXPECT_EQ(g.IsEnabled(GL_CULL_FACE), k.on);
    EXPECT_EQ(g.IsEnabled(GL_LIGHTING), k.on);
    GLfloat clear[4] = {}, ambient[4] = {};
    g.GetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_NEAR(clear[0], 64 / 255.0, 1e-6);
    EXPECT_NEAR(clear[1], 128 / 255.0, 1e-6);
    EXPECT_NEAR(clear[2], 1, 1e-6);
    EXPECT_EQ(clear[3], 1);
    g.GetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    EXPECT_EQ(glm::make_vec4(ambient), glm::vec4(0.2f, 0.2f, 0.2f, 1));
    GLint blueBits = 0, viewport[4] = {};
    g.GetIntegerv(GL_BLUE_BITS, &blueBits);
    EXPECT_EQ(blueBits, 8);
    // With eight blue bits, dithering stays off.
    EXPECT_FALSE(g.IsEnabled(GL_DITHER)) << "eight blue bits";
    g.GetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(glm::make_vec4(viewport), glm::ivec4(0, 0, 80, 60));
    // Each of the first four texture units starts with the identity matrix.
    for (GLenum unit = 0; unit < 4; ++unit) {
      g.ActiveTexture(GL_TEXTURE0 + unit);
      GLfloat m[16] = {};
      g.GetFloatv(GL_TEXTURE_MATRIX, m);
      EXPECT_EQ(glm::make_mat4(m), glm::mat4(1)) << "texture unit " << unit;
    }
    // Unit 0 is made active again so later calls do not go to unit 3.
    g.ActiveTexture(GL_TEXTURE0);
    // None of the queries above raised an OpenGL error.
    EXPECT_EQ(g.GetError(), static_cast<GLenum>(GL_NO_ERROR));
    f.buffer.RenderingContext()->Deactivate();
  }
}

TEST(SceneBufferOnLlvmpipe, ResizeFollowsInOpenGLAndClampsToOnePixel) {
  TEglBuffer f;
  BUFFER_OR_SKIP(f, 40, 30);
  struct Case {
    int left, top, width, height;
    glm::ivec4 viewport;
  } cases[] = {{0, 0, 0, -5, {0, 0, 1, 1}}, {2, 3, 20, 10, {2, 3, 20, 10}}, {0, 0, -1, 7, {0, 0, 1, 7}}};
  for (const Case& k : cases) {
    f.buffer.Resize(k.left, k.top, k.width, k.height);
    const gl::TRectangle& v = f.buffer.ViewPort();
    EXPECT_EQ(glm::ivec4(v.Left, v.Top, v.Width, v.Height), k.viewport);
    f.buffer.RenderingContext()->Activate();
    GLint viewport[4] = {};
    f.GL().GetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(glm::make_vec4(viewport), k.viewport);
    f.buffer.RenderingContext()->Deactivate();
  }
  // SetViewPort stores what it is given and asks for a repaint.
  int changes = 0;
  f.buffer.OnChange = [&changes](gl::TObject*) { ++changes; };
  // Unlike Resize, SetViewPort keeps the negative and zero sizes as given and fires exactly one
  // change.
  f.buffer.SetViewPort(5, 6, -4, 0);
  const gl::TRectangle& v = f.buffer.ViewPort();
  EXPECT_EQ(glm::ivec4(v.Left, v.Top, v.Width, v.Height), glm::ivec4(5, 6, -4, 0));
  EXPECT_EQ(changes, 1);
}

// --- Frames ------------------------------------------------------------------------------

TEST(SceneBufferOnLlvmpipe, AFrameDrawsTheSceneFromTheCameraAndWithoutCameraOnlyClears) {
  TEglBuffer f;
  // Read as RGBA this background is (64, 128, 255, 255).
  f.buffer.SetBackgroundColor(0xFF8040);
  int drawings = 0;
  AddRedQuad(f.scene.Objects(), &drawings, 0.3f);
  BUFFER_OR_SKIP(f, 64, 48);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(f.buffer.RenderAndReadBack(rgba));
  // Without a camera the frame only clears, so the quad's draw never runs.
  EXPECT_EQ(drawings, 0) << "no camera: no tree";
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 47}, {63, 47}, {32, 24}}) {
    EXPECT_EQ(Pixel(rgba, 64, x, y), (std::array<int, 4>{64, 128, 255, 255})) << x << "," << y;
  }

  // The camera is set after the context exists and takes effect on the next frame.
  f.buffer.SetCamera(f.camera);
  ASSERT_TRUE(f.buffer.RenderAndReadBack(rgba));
  EXPECT_EQ(drawings, 1);
  EXPECT_EQ(Pixel(rgba, 64, 32, 24), (std::array<int, 4>{255, 0, 0, 255})) << "the quad at the centre";
  EXPECT_EQ(Pixel(rgba, 64, 0, 0), (std::array<int, 4>{64, 128, 255, 255})) << "background in the corner";
  // Both frames count, the one without a camera included.
  EXPECT_EQ(f.buffer.FrameCount(), 2);
}

TEST(SceneBufferOnLlvmpipe, RecordOfAFrameAgainstTheMatricesOpenGLHolds) {
  TEglBuffer f;
  auto* target = T3DBaseSceneObject::CreateAsChild<gl::T3DDummyCube>(&f.scene.Objects());
  target->Position().SetPoint(1, 2, -3);
  f.camera->Position().SetPoint(4, 6, 9);
  // This up vector is not perpendicular to the view direction, so the record's up must be a
  // corrected vector.
  f.camera->Up().SetVector(0.2f, 1, 0.1f);
  f.camera->SetTargetObject(target);
  // The far clipping distance is the near plane plus this depth of view.
  f.camera->SetDepthOfView(60);
  f.buffer.SetCamera(f.camera);
  // With culling off, the record's face-cull flag is false.
  f.buffer.SetFaceCulling(false);
  BUFFER_OR_SKIP(f, 120, 80);
  T3DRenderContextInfo record{};
  glm::mat4 projection{0}, view{0};
  int initiated = 0, wrapped = 0;
  // When this runs OpenGL already holds the frame's projection and view, so reading them here
  // gives the matrices the frustum was built from.
  f.buffer.InitiateRendering = [&](gl::TObject* sender, T3DRenderContextInfo& rci) {
    EXPECT_EQ(sender, &f.buffer);
    ++initiated;
    record = rci;
    GLfloat m[16];
    f.GL().GetFloatv(GL_PROJECTION_MATRIX, m);
    projection = glm::make_mat4(m);
    f.GL().GetFloatv(GL_MODELVIEW_MATRIX, m);
    view = glm::make_mat4(m);
  };
  f.buffer.WrapUpRendering = [&](gl::TObject*, T3DRenderContextInfo&) { ++wrapped; };
  f.buffer.Render();
  ASSERT_EQ(initiated, 1);
  EXPECT_EQ(wrapped, 1);

  EXPECT_EQ(record.Scene, static_cast<gl::I3DRenderScene*>(&f.scene));
  EXPECT_EQ(record.Buffer, static_cast<gl::I3DRenderBuffer*>(&f.buffer));
  EXPECT_EQ(record.PrimitiveMask.Bits_(), 8190u);
  EXPECT_EQ(record.CurrentMaterialLevel, gl::T3DMaterialLevel::mlAuto);
  EXPECT_EQ(record.OrderCounter, 0);
  EXPECT_EQ(record.Lights, nullptr);
  EXPECT_EQ(record.FogDisabledCounter, 0);
  EXPECT_EQ(record.DrawState, gl::T3DDrawState::dsRendering);
  EXPECT_EQ(record.ViewPortSize.cx, 120);
  EXPECT_EQ(record.ViewPortSize.cy, 80);
  EXPECT_EQ(record.RenderDPI, 96);
  EXPECT_FALSE(record.BufferFaceCull);
  EXPECT_TRUE(record.BufferLighting && record.BufferDepthTest && !record.BufferFog);
  EXPECT_FALSE(record.IgnoreMaterials || record.Amalgamating || record.ProxySubObject);
  EXPECT_EQ(record.GLStates, &f.buffer.RenderingContext()->GLStates());
  EXPECT_EQ(record.ObjectsSorting, f.scene.ObjectsSorting());
  // The scene ambient is compared exactly, with a tolerance of 0.
  gltest::ExpectVectorNear(record.SceneAmbientColor, {0.2f, 0.2f, 0.2f, 1}, 0, "ambient");

  const glm::vec3 eye(4, 6, 9), centre(1, 2, -3);
  const glm::vec3 d = glm::normalize(centre - eye);
  gltest::ExpectVectorNear(record.CameraPosition, {4, 6, 9, 1}, 1e-5, "camera position");
  gltest::ExpectVectorNear(record.CameraDirection, {d.x, d.y, d.z, 0}, 1e-6, "camera direction");
  const gl::TVector4f& up = record.CameraUp;
  // The record's up is perpendicular to the direction and of unit length, yet still close to the
  // given up, with y above 0.9.
  EXPECT_LE(std::fabs(up.X * d.x + up.Y * d.y + up.Z * d.z), 1e-6) << "up perpendicular to the direction";
  EXPECT_NEAR(std::sqrt(up.X * up.X + up.Y * up.Y + up.Z * up.Z), 1, 1e-6);
  EXPECT_GT(up.Y, 0.9f);
  gltest::ExpectVectorNear(record.Rcci.Origin, record.CameraPosition, 0, "clipping origin");
  EXPECT_EQ(record.Rcci.NearClippingDistance, f.camera->NearPlane());
  EXPECT_FLOAT_EQ(record.Rcci.FarClippingDistance, f.camera->NearPlane() + 60);
  EXPECT_EQ(record.Rcci.ViewPortRadius, f.camera->ViewPortRadius());

  // The frustum against glm's planes of projection × view as OpenGL has them.
  const std::array<glm::vec4, 6> planes = GlmPlanes(projection * view);
  const gl::TVector4f* mine[6] = {&record.Rcci.Frustum.pLeft,   &record.Rcci.Frustum.pTop,
                                  &record.Rcci.Frustum.pRight,  &record.Rcci.Frustum.pBottom,
                                  &record.Rcci.Frustum.pNear,   &record.Rcci.Frustum.pFar};
  const char* names[6] = {"left", "top", "right", "bottom", "near", "far"};
  for (int i = 0; i < 6; ++i) {
    const glm::vec4& p = planes[static_cast<size_t>(i)];
    // The far plane's distance is large: a relative bound.
    const double tolerance = 1e-4 * std::max(1.0f, std::fabs(p.w));
    gltest::ExpectVectorNear(*mine[i], {p.x, p.y, p.z, p.w}, tolerance, names[i]);
  }
}

TEST(SceneBufferOnLlvmpipe, TwoBuffersOfOneSceneShareTheirDisplayLists) {
  TEglBuffer f;
  int drawings = 0;
  // The last argument makes the quad draw through a display list, compiled on its first draw.
  AddRedQuad(f.scene.Objects(), &drawings, 0.3f, true);
  f.buffer.SetCamera(f.camera);
  auto second = std::make_unique<T3DSceneBuffer>();
  second->SetCamera(f.camera);
  BUFFER_OR_SKIP(f, 32, 32);
  // The second buffer is given a context through the same route, sharing with the first through
  // the scene.
  BUFFER_OR_SKIP(f, 32, 32, *second);
  EXPECT_EQ(f.scene.BufferCount(), 2);
  // The first buffer's context is the one the scene shares lists from.
  EXPECT_EQ(f.scene.BaseContext(), f.buffer.RenderingContext());

  std::vector<uint8_t> first, other;
  ASSERT_TRUE(f.buffer.RenderAndReadBack(first));
  ASSERT_TRUE(second->RenderAndReadBack(other));
  // The quad's draw ran once across both frames: the second buffer called the list the first
  // compiled.
  EXPECT_EQ(drawings, 1) << "the list compiled by the first buffer is called by the second";
  EXPECT_EQ(Pixel(other, 32, 16, 16), (std::array<int, 4>{255, 0, 0, 255}));
  // Two buffers of the same size and camera give identical pixels.
  EXPECT_EQ(first, other);

  // Destroying a buffer takes it out of the scene's count.
  second.reset();
  EXPECT_EQ(f.scene.BufferCount(), 1);
  f.buffer.DestroyRC();
  EXPECT_EQ(f.scene.BufferCount(), 0);
  // When the last buffer goes, the scene has no base context left.
  EXPECT_EQ(f.scene.BaseContext(), nullptr) << "the last buffer gone";
}

TEST(SceneBufferOnLlvmpipe, StatisticsReentranceAndFreeze) {
  TEglBuffer f;
  T3DDirectOpenGL* quad = AddRedQuad(f.scene.Objects(), nullptr, 0.3f);
  f.buffer.SetCamera(f.camera);
  BUFFER_OR_SKIP(f, 32, 32);
  int before = 0, after = 0;
  f.buffer.BeforeRender = [&before](gl::TObject*) { ++before; };
  // A repaint asked from inside the frame is ignored.
  f.buffer.AfterRender = [&](gl::TObject*) {
    ++after;
    EXPECT_TRUE(f.buffer.Rendering());
    // The nested Render returns without a frame, so the hooks run three times, not more.
    f.buffer.Render();
  };
  for (int i = 0; i < 3; ++i) f.buffer.Render();
  EXPECT_EQ(before, 3);
  EXPECT_EQ(after, 3);
  EXPECT_FALSE(f.buffer.Rendering());
  EXPECT_EQ(f.buffer.FrameCount(), 3);
  // Three frames give a positive rate and frame time.
  EXPECT_GT(f.buffer.FramesPerSecond(), 0);
  EXPECT_GT(f.buffer.LastFrameTime(), 0);
  f.buffer.ResetPerformanceMonitor();
  // Resetting clears the frame count and the rate.
  EXPECT_EQ(f.buffer.FrameCount(), 0);
  EXPECT_EQ(f.buffer.FramesPerSecond(), 0);
  f.buffer.Render();
  EXPECT_EQ(f.buffer.FrameCount(), 1) << "the average starts again";
  EXPECT_GT(f.buffer.FramesPerSecond(), 0);

  // Frozen: a change of the scene does not show until Melt.
  f.buffer.AfterRender = nullptr;
  // Reads the centre pixel straight from the current frame without rendering a new one.
  const auto centre = [&f] {
    f.buffer.RenderingContext()->Activate();
    uint8_t px[4] = {};
    f.GL().ReadPixels(16, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    f.buffer.RenderingContext()->Deactivate();
    return std::array<int, 4>{px[0], px[1], px[2], px[3]};
  };
  f.buffer.Freeze();
  ASSERT_TRUE(f.buffer.Freezed());
  // Hidden while frozen, so the next repaint shows whether the frozen copy or the scene is drawn.
  quad->SetVisible(false);
  const int frames = f.buffer.FrameCount();
  f.buffer.Render();
  EXPECT_EQ(centre(), (std::array<int, 4>{255, 0, 0, 255})) << "the frozen copy";
  EXPECT_EQ(f.buffer.FrameCount(), frames) << "a frozen repaint is no frame";
  f.buffer.Melt();
  f.buffer.Render();
  // After Melt the hidden quad is gone from the centre.
  EXPECT_NE(centre(), (std::array<int, 4>{255, 0, 0, 255})) << "the scene as it is";
}

// --- Settings, camera and errors -----------------------------------------------------------

TEST(SceneBuffer, ChangesAndStructuralChanges) {
  T3DSceneBuffer buffer;
  // A new buffer starts with these settings, before any change is counted.
  EXPECT_EQ(buffer.BackgroundColor(), gl::clBtnFace);
  EXPECT_EQ(buffer.ContextOptions(), (gl::T3DContextOptions{T3DContextOption::roDoubleBuffer,
                                                             T3DContextOption::roRenderToWindow,
                                                             T3DContextOption::roDebugContext}));
  int changes = 0, structural = 0;
  buffer.OnChange = [&changes](gl::TObject*) { ++changes; };
  buffer.OnStructuralChange = [&structural](gl::TObject*) { ++structural; };
  struct Case {
    const char* name;
    std::function<void()> set;
    int changes, structural;
  } cases[] = {
      {"depth test off", [&] { buffer.SetDepthTest(false); }, 1, 0},
      {"depth test off again", [&] { buffer.SetDepthTest(false); }, 0, 0},
      {"fog", [&] { buffer.SetFogEnable(true); }, 1, 0},
      {"background", [&] { buffer.SetBackgroundColor(0xFF8040); }, 1, 0},
      // A colour tells an update-able owner twice.
      {"ambient", [&] { buffer.AmbientColor().SetColor(0.5f, 0.5f, 0.5f); }, 2, 0},
      {"shade model", [&] { buffer.SetShadeModel(gl::T3DShadeModel::smFlat); }, 1, 0},
      {"depth precision", [&] { buffer.SetDepthPrecision(gl::T3DDepthPrecision::dp16bits); }, 0, 1},
      {"depth precision again", [&] { buffer.SetDepthPrecision(gl::T3DDepthPrecision::dp16bits); }, 0, 0},
      {"anti-aliasing", [&] { buffer.SetAntiAliasing(gl::T3DAntiAliasing::aa4x); }, 0, 1},
      {"options", [&] { buffer.SetContextOptions({T3DContextOption::roStencilBuffer}); }, 0, 1},
      {"layer", [&] { buffer.SetLayer(gl::T3DContextLayer::clOverlay1); }, 0, 1},
  };
  for (const Case& k : cases) {
    // Counters are reset for each case, so a case counts only its own notifications.
    changes = structural = 0;
    k.set();
    EXPECT_EQ(changes, k.changes) << k.name;
    EXPECT_EQ(structural, k.structural) << k.name;
  }

  // The options a context receives.
  gl::GardeContexteGlCore guard;
  testsupport::TFakeContext context;
  // The fake context needs the core's manager before it can take options.
  context.SetManager(gl::ContexteGlCore().vContextManager.get());
  int prepared = 0;
  buffer.OnPrepareGLContext = [&prepared](gl::TObject*) { ++prepared; };
  // Each option maps onto a separate context setting, checked one by one below.
  buffer.SetContextOptions({T3DContextOption::roSoftwareMode, T3DContextOption::roStencilBuffer,
                            T3DContextOption::roDestinationAlpha, T3DContextOption::roDoubleBuffer,
                            T3DContextOption::roNoColorBuffer});
  buffer.SetAccumBufferBits(16);
  buffer.SetupRCOptions(context);
  EXPECT_EQ(prepared, 1);
  // Software mode asks for software acceleration.
  EXPECT_EQ(context.Acceleration(), gl::T3DContextAcceleration::chaSoftware);
  // Of the buffer's options, only double buffering is passed on as a context option.
  EXPECT_EQ(context.Options(), gl::T3DRCOptions{gl::T3DRCOption::rcoDoubleBuffered});
  // With no colour buffer requested, the context gets 0 colour bits.
  EXPECT_EQ(context.ColorBits(), 0);
  // The depth, anti-aliasing and layer settings come from the cases above: 16 bits, 4×, first
  // overlay.
  EXPECT_EQ(context.DepthBits(), 16);
  // The stencil option gives 8 stencil bits and destination alpha gives 8 alpha bits.
  EXPECT_EQ(context.StencilBits(), 8);
  EXPECT_EQ(context.AlphaBits(), 8);
  EXPECT_EQ(context.AccumBits(), 16);
  EXPECT_EQ(context.AntiAliasing(), gl::T3DAntiAliasing::aa4x);
  EXPECT_EQ(context.Layer(), gl::T3DContextLayer::clOverlay1);
  // A 64-bit float colour depth gives 64 colour bits once the option list is empty, and without
  // software mode the acceleration is hardware.
  buffer.SetColorDepth(gl::T3DColorDepth::cdFloat64bits);
  buffer.SetContextOptions({});
  buffer.SetupRCOptions(context);
  EXPECT_EQ(context.ColorBits(), 64);
  EXPECT_EQ(context.Acceleration(), gl::T3DContextAcceleration::chaHardware);

  // An active context refuses them.
  context.CreateContext(nullptr);
  context.Activate();
  try {
    buffer.SetupRCOptions(context);
    ADD_FAILURE() << "no error";
  } catch (const gl::EGLContext& e) {
    EXPECT_STREQ(e.what(), "Cannot alter an active context");
  }
  // Released so the fake context ends its life inactive.
  context.Deactivate();
}

TEST(SceneBuffer, CameraOfASceneOnlyAndForgottenWhenFreed) {
  T3DScene scene;
  T3DSceneBuffer buffer;
  T3DCamera loose;
  // A camera that belongs to no scene is refused, and the buffer keeps no camera.
  buffer.SetCamera(&loose);
  EXPECT_EQ(buffer.Camera(), nullptr) << "a camera of no scene is not taken";
  auto* camera = T3DBaseSceneObject::CreateAsChild<T3DCamera>(&scene.Objects());
  int changes = 0;
  buffer.OnChange = [&changes](gl::TObject*) { ++changes; };
  buffer.SetCamera(camera);
  EXPECT_EQ(buffer.Camera(), camera);
  EXPECT_EQ(changes, 1);
  // Setting the same camera again fires no change.
  buffer.SetCamera(camera);
  EXPECT_EQ(changes, 1) << "unchanged";
  // Freeing the camera clears the buffer's camera and fires one more change.
  delete camera;
  EXPECT_EQ(buffer.Camera(), nullptr) << "the freed camera is let go";
  EXPECT_EQ(changes, 2);
}

TEST(SceneBuffer, CameraResetAndZoomAllForTheBuffersViewport) {
  T3DScene scene;
  auto* camera = T3DBaseSceneObject::CreateAsChild<T3DCamera>(&scene.Objects());
  T3DSceneBuffer buffer;
  // The near plane and distance checked below are computed for this viewport size.
  buffer.Resize(0, 0, 1081, 593);
  camera->SetFocalLength(20);
  camera->Position().SetPoint(3, 4, 5);
  camera->Direction().SetVector(1, 0, 0);
  camera->Up().SetVector(0, 0, 1);
  // The given focal length, position, direction and up are all replaced: focal 50, a computed near
  // plane, a position on +z, looking down −z with +y up.
  camera->Reset(buffer);
  const float nearPlane = camera->NearPlane();
  EXPECT_NEAR(nearPlane, 0.349632, 1e-6);
  EXPECT_EQ(camera->FocalLength(), 50);
  // The distance is the near plane times a quarter of the viewport height: 0.349632 × 593 / 4 ≈
  // 51.83.
  const float distance = nearPlane * 593 * 0.25f;
  gltest::ExpectVectorNear(camera->Position().AsVector(), {0, 0, distance, 1}, 1e-5, "position");
  gltest::ExpectVectorNear(camera->Direction().AsVector(), {0, 0, -1, 0}, 1e-6, "direction");
  gltest::ExpectVectorNear(camera->Up().AsVector(), {0, 1, 0, 0}, 1e-6, "up");

  camera->Position().SetPoint(7, -2, 1);
  camera->Direction().SetVector(1, 1, 0);
  // ZoomAll keeps the direction and puts the camera the same distance back along it from the
  // origin.
  camera->ZoomAll(buffer);
  const gl::TVector4f p = camera->Position().AsVector();
  // Along (1, 1, 0) normalised, the position is (−s, −s, 0) with s = 51.83/√2 ≈ 36.65.
  const float s = distance / std::sqrt(2.0f);
  gltest::ExpectVectorNear(p, {-s, -s, 0, 1}, 1e-5, "back along the direction");
  const gl::TVector4f d = gl::NormalizedCopy4(camera->Direction().AsVector());
  gltest::ExpectVectorNear(d, gl::NormalizedCopy4({-p.X, -p.Y, -p.Z, 0}), 1e-6, "looking at the origin");
}

TEST(SceneBuffer, ContextErrorsLeaveNoContext) {
  // No context class: the manager gives none.
  {
    gl::GardeContexteGlCore guard;
    // With no context class, the manager cannot make a context.
    gl::ContexteGlCore().ContextClasses.clear();
    T3DScene scene;
    T3DSceneBuffer buffer;
    buffer.SetCamera(T3DBaseSceneObject::CreateAsChild<T3DCamera>(&scene.Objects()));
    try {
      buffer.CreateRC(nullptr, true, 1);
      ADD_FAILURE() << "no error";
    } catch (const gl::EGLContext& e) {
      EXPECT_STREQ(e.what(), "Failed to create RenderingContext.");
    }
    // The failure leaves no context, no frame running, and no buffer registered with the scene.
    EXPECT_FALSE(buffer.RCInstantiated());
    EXPECT_FALSE(buffer.Rendering());
    EXPECT_EQ(scene.BufferCount(), 0);
  }
  // The window system refuses the format (EGL has no accumulation
  // buffer): the context layer's error, the buffer out of the scene's list.
  {
    TEglBuffer f;
    // Without an EGL display the case is skipped instead of failing.
    if (!f.ws.Ready()) GL_CONTEXT_MISSING("no EGL display: " + f.ws.Error());
    f.buffer.SetCamera(f.camera);
    f.buffer.Resize(0, 0, 16, 16);
    f.buffer.SetAccumBufferBits(64);
    try {
      f.buffer.CreateRC(nullptr, true, 1);
      ADD_FAILURE() << "no error";
    } catch (const gl::Exception& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr("EGL_BAD_MATCH"));
    }
    EXPECT_FALSE(f.buffer.RCInstantiated());
    EXPECT_FALSE(f.buffer.Rendering());
    // The failed buffer is out of the scene's list, and the scene has no base context.
    EXPECT_EQ(f.scene.BufferCount(), 0);
    EXPECT_EQ(f.scene.BaseContext(), nullptr);
  }
  // An OpenGL below 1.1: logged as fatal and raised.
  {
    gl::GardeContexteGlCore guard;
    auto log = testsupport::CaptureLog();
    testsupport::TGLRecorder recorder;
    // The plain fake context does not report OpenGL 1.1, so the version check fails.
    gl::ContexteGlCore().ContextClasses = {&gl::MakeContextOf<testsupport::TFakeContext>};
    T3DSceneBuffer buffer;
    try {
      buffer.CreateRC(nullptr, true, 1);
      ADD_FAILURE() << "no error";
    } catch (const gl::EGLContext& e) {
      EXPECT_STREQ(e.what(), "Need at least OpenGL version 1.1");
    }
    // Exactly one line is logged, at fatal level, with the same text as the exception.
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0], std::make_pair(gl::TLogLevel::lkFatalError, std::string("Need at least OpenGL version 1.1")));
    EXPECT_FALSE(buffer.Rendering());
    // Even after the failure, no context is left current.
    EXPECT_EQ(gl::ContexteGlCore().vCurrentGLContext, nullptr) << "released";
  }
}

// --- What a frame sends (counting table) ---------------------------------------------------

TEST(SceneBufferCounting, WithoutCameraAFrameClearsAndSwapsOnly) {
  TCountingBuffer f;
  const std::vector<std::string> calls = f.FrameCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "glClear(16640)"), calls.end()) << "colour and depth";
  // Without a camera, no light is programmed and nothing is drawn, neither directly nor through a
  // list.
  EXPECT_FALSE(AnyStartsWith(calls, {"glLight", "glGetIntegerv(3377", "glBegin", "glCallList"}));
  // The frame's platform calls end with a swap, then the release of the context.
  EXPECT_EQ(f.Context().platformCalls.back(), "Deactivate");
  EXPECT_EQ(f.Context().platformCalls[f.Context().platformCalls.size() - 2], "Swap");
}

TEST(SceneBufferCounting, ASteadyFrameSendsNoStateThatIsCurrent) {
  TCountingBuffer f;
  auto* camera = T3DBaseSceneObject::CreateAsChild<T3DCamera>(&f.scene.Objects());
  camera->Position().SetPoint(0, 0, 10);
  T3DBaseSceneObject::CreateAsChild<gl::T3DLightSource>(&f.scene.Objects());
  std::vector<std::string> log;
  // The quad appends to the log each time it is drawn; once added with AddChild it belongs to the
  // scene's object tree.
  auto* quad = new scenetest::TQuad(&log, "quad");
  quad->Paint(0.5f, 0.25f, 1);
  f.scene.Objects().AddChild(quad);
  f.buffer.SetCamera(camera);
  const std::vector<std::string> first = f.FrameCalls();
  // The first frame has to send the light's parameters, since nothing is current yet.
  EXPECT_TRUE(AnyStartsWith(first, {"glLightfv"})) << "the first frame programs the light";
  const std::vector<std::string> second = f.FrameCalls();
  // The second frame still draws; only its state calls are checked.
  EXPECT_EQ(log.size(), 2u) << "both frames drew the quad";
  // Everything the first frame set is still current, so none of these state calls, and no integer
  // queries, appear again.
  for (const std::string& call : second) {
    EXPECT_FALSE(call.rfind("glEnable", 0) == 0 || call.rfind("glDisable", 0) == 0 || call.rfind("glLight", 0) == 0 ||
                 call.rfind("glMaterial", 0) == 0 || call.rfind("glShadeModel", 0) == 0 ||
                 call.rfind("glGetIntegerv", 0) == 0)
        << call;
  }
}

TEST(SceneBufferCounting, WithoutColourBufferMaterialsAreIgnoredAndNothingIsWritten) {
  TCountingBuffer f;
  // Set after the context was made in the constructor, yet it still takes effect on the frame
  // below.
  f.buffer.SetContextOptions({T3DContextOption::roNoColorBuffer});
  auto* camera = T3DBaseSceneObject::CreateAsChild<T3DCamera>(&f.scene.Objects());
  f.buffer.SetCamera(camera);
  bool ignored = false;
  std::vector<std::string> atRender;
  // Copies every call sent so far at the moment the tree is about to be rendered.
  f.buffer.InitiateRendering = [&](gl::TObject*, T3DRenderContextInfo& rci) {
    ignored = rci.IgnoreMaterials;
    atRender = f.recorder.Texts();
  };
  const std::vector<std::string> calls = f.FrameCalls();
  EXPECT_TRUE(ignored);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "glClear(256)"), calls.end()) << "depth only";
  EXPECT_FALSE(AnyStartsWith(calls, {"glClear(16640)", "glClear(16384)"}));
  ASSERT_FALSE(atRender.empty());
  // Colour writing is switched off just before the tree is rendered.
  EXPECT_EQ(atRender.back(), "glColorMask(0, 0, 0, 0)") << "colour writing off for the tree";
  // A glColorMask(1, 1, 1, 1) among the frame's calls turns colour writing back on.
  EXPECT_EQ(calls.back().rfind("glColorMask(1, 1, 1, 1)", 0) == 0 ||
                std::find(calls.begin(), calls.end(), "glColorMask(1, 1, 1, 1)") != calls.end(),
            true);
}
