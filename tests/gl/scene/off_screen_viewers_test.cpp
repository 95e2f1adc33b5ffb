// The fog of a buffer, read back from OpenGL; the viewers without window on
// llvmpipe's memory contexts: their settings, their pictures against a
// buffer's, their cube maps read back face by face with glGetTexImage; the
// scene's objects waiting for their first initialisation.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gl/core/exceptions.h"
#include "gl/materials/texture.h"
#include "gl/materials/texture_image.h"
#include "gl/scene/contexte_gl_scene.h"
#include "gl/scene/fog.h"
#include "gl/scene/memory_viewer.h"
#include "tests/gl/scene/egl_buffer_support.h"
#include "tests/gl/support/fake_context.h"
#include "tests/gl/support/recording_table.h"

using gl::T3DBaseSceneObject;
using gl::T3DDirectOpenGL;
using gl::T3DFogEnvironment;
using gl::T3DMemoryViewer;
using gl::T3DRenderContextInfo;
using gl::TFogDistance;
using gl::TFogMode;
using scenetest::AddRedQuad;
using scenetest::Pixel;
using scenetest::TEglBuffer;
using testing::HasSubstr;

namespace {

// The fixture's scene seen by a memory viewer of the size.
struct TViewerScene : TEglBuffer {
  // The viewer shares the fixture's camera. Width and height are set before Ready, so the memory
  // context is made at this size.
  T3DMemoryViewer viewer;
  TViewerScene(int width, int height) {
    viewer.SetWidth(width);
    viewer.SetHeight(height);
    viewer.SetCamera(camera);
  }
  // False (with error) when EGL offers no memory context.
  bool Ready() {
    // When the window system has no memory context, its error is kept for the skip message.
    if (!ws.Ready()) {
      error = ws.Error();
      return false;
    }
    return true;
  }
};

// Skips the test with the window system's reason when there is no EGL memory context.
#define READY_OR_SKIP(f) \
  if (!(f).Ready()) GL_CONTEXT_MISSING("no EGL memory context: " + (f).error)

// A square of the colour at distance 5 along the axis, facing the origin.
void AddAxisQuad(T3DBaseSceneObject& parent, int axis, float sign, std::array<float, 3> colour) {
  // The callback captures by value: it runs at render time, long after this function has returned.
  auto* quad = T3DBaseSceneObject::CreateAsChild<T3DDirectOpenGL>(&parent);
  quad->OnRender = [axis, sign, colour](gl::TObject*, T3DRenderContextInfo& rci) {
    gl::T3DExtensionsAndEntryPoints& g = *gl::ContexteGlCore().vCurrentGL;
    // Lighting and culling are off, so the flat colour comes through unchanged and either face of
    // the quad is drawn.
    rci.GLStates->Disable(gl::T3DState::stLighting);
    rci.GLStates->Disable(gl::T3DState::stCullFace);
    g.Color4f(colour[0], colour[1], colour[2], 1);
    g.Begin(GL_QUADS);
    const float corners[4][2] = {{-6, -6}, {6, -6}, {6, 6}, {-6, 6}};
    for (const auto& c : corners) {
      float v[3] = {};
      // The quad lies at ±5 on its axis, with the other two axes cycled and running ±6. At
      // distance 5 it reaches past a cube face's 45° half-angle.
      v[axis] = 5 * sign;
      v[(axis + 1) % 3] = c[0];
      v[(axis + 2) % 3] = c[1];
      g.Vertex3f(v[0], v[1], v[2]);
    }
    g.End();
  };
}

// A context of the counting table with OpenGL 1.1 and the fog-distance
// extension that llvmpipe lacks.
class TFogDistanceContext : public testsupport::TFakeContext {
 protected:
  void DoCreateContext(gl::TDeviceHandle device) override {
    // The flags are set after the base creation, so they are the ones the fog code reads from this
    // context.
    TFakeContext::DoCreateContext(device);
    GL().VERSION_1_1 = true;
    GL().NV_fog_distance = true;
  }
};

}  // namespace

// --- Fog -----------------------------------------------------------------------------------

TEST(FogEnvironment, OnlyStartEndModeAndDistanceDecideTheDefaults) {
  // The cases say that colour alone does not move the fog off its defaults, while start, end, mode
  // or distance each do.
  gl::T3DSceneBuffer buffer;
  struct Case {
    const char* name;
    void (*change)(T3DFogEnvironment&);
    bool atDefaults;
  } cases[] = {
      {"untouched", [](T3DFogEnvironment&) {}, true},
      {"another colour", [](T3DFogEnvironment& f) { f.FogColor().SetColor({0.3f, 0.6f, 0.9f, 0.25f}); }, true},
      {"start", [](T3DFogEnvironment& f) { f.SetFogStart(11); }, false},
      {"end", [](T3DFogEnvironment& f) { f.SetFogEnd(999); }, false},
      {"mode", [](T3DFogEnvironment& f) { f.SetFogMode(TFogMode::fmExp2); }, false},
      {"distance", [](T3DFogEnvironment& f) { f.SetFogDistance(TFogDistance::fdEyeRadial); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A fresh fog for each case, owned by the buffer, so changes do not carry over.
    T3DFogEnvironment fog(&buffer);
    k.change(fog);
    EXPECT_EQ(fog.IsAtDefaultValues(), k.atDefaults);
    // Assigned to the buffer's fog: the same answer, and the buffer hears it.
    int changes = 0;
    // The counter is reset to null after each case, so the callback never outlives the local it
    // captures.
    buffer.OnChange = [&changes](gl::TObject*) { ++changes; };
    buffer.SetFogEnvironment(fog);
    EXPECT_EQ(buffer.FogEnvironment().IsAtDefaultValues(), k.atDefaults);
    // The assignment copies the colour's alpha as well, though the alpha does not count towards
    // the defaults.
    EXPECT_EQ(buffer.FogEnvironment().FogColor().Color().W, fog.FogColor().Color().W);
    EXPECT_GE(changes, 1);
    buffer.OnChange = nullptr;
  }
  // A fog can only be made with a buffer as owner.
  EXPECT_THROW(T3DFogEnvironment{nullptr}, gl::EAssertionFailed) << "owned by a buffer only";
}

TEST(FogEnvironment, TheFogIsSentBeforeTheSceneWithTheExponentialDensityFromTheAlpha) {
  TEglBuffer f;
  f.buffer.SetCamera(f.camera);
  T3DFogEnvironment& fog = f.buffer.FogEnvironment();
  fog.SetFogMode(TFogMode::fmExp);
  fog.FogColor().SetColor({0.25f, 0.5f, 0.75f, 0.5f});
  fog.SetFogStart(12);
  fog.SetFogEnd(345);
  f.buffer.SetFogEnable(true);
  struct Seen {
    GLboolean enabled = GL_FALSE;
    GLint mode = 0;
    GLfloat density = 0, start = 0, end = 0, colour[4] = {};
  } seen;
  // The quad reads the GL fog state while the scene draws, so it sees what was sent before the
  // scene.
  AddRedQuad(f.scene.Objects(), nullptr)->OnRender = [&seen](gl::TObject*, T3DRenderContextInfo&) {
    gl::T3DExtensionsAndEntryPoints& g = *gl::ContexteGlCore().vCurrentGL;
    seen.enabled = g.IsEnabled(GL_FOG);
    g.GetIntegerv(GL_FOG_MODE, &seen.mode);
    g.GetFloatv(GL_FOG_DENSITY, &seen.density);
    g.GetFloatv(GL_FOG_START, &seen.start);
    g.GetFloatv(GL_FOG_END, &seen.end);
    g.GetFloatv(GL_FOG_COLOR, seen.colour);
  };
  // The buffer is made only after the fog and scene are set, and the test is skipped without a
  // context.
  BUFFER_OR_SKIP(f, 32, 32);
  f.buffer.Render();
  EXPECT_TRUE(seen.enabled);
  EXPECT_EQ(seen.mode, GL_EXP);
  // The exponential density is taken from the colour's alpha, 0.5.
  EXPECT_EQ(seen.density, 0.5f);
  EXPECT_EQ(seen.start, 12);
  EXPECT_EQ(seen.end, 345);
  EXPECT_EQ(seen.colour[2], 0.75f);
  // Linear fog sends no density.
  fog.SetFogMode(TFogMode::fmLinear);
  fog.FogColor().SetColor({0, 0, 0, 0.125f});
  f.buffer.Render();
  EXPECT_EQ(seen.mode, GL_LINEAR);
  // This is still 0.5 although the alpha is now 0.125: linear fog left the earlier density in
  // place.
  EXPECT_EQ(seen.density, 0.5f);
}

TEST(FogEnvironment, TheDriversOwnDistanceModeIsReadOnceThenSentBack) {
  gl::GardeContexteGlCore guard;
  gl::GardeContexteGlScene sceneGuard;
  testsupport::TGLRecorder recorder;
  // The recorder answers the query for the distance mode with the plane-absolute mode.
  recorder.integers[GL_FOG_DISTANCE_MODE_NV] = GL_EYE_PLANE_ABSOLUTE_NV;
  // The context classes are replaced, so CreateRC below makes a TFogDistanceContext with the
  // extension flags set.
  gl::ContexteGlCore().ContextClasses = {&gl::MakeContextOf<TFogDistanceContext>};
  gl::T3DSceneBuffer buffer;
  buffer.Resize(0, 0, 8, 8);
  buffer.CreateRC(nullptr, true, 1);
  T3DFogEnvironment& fog = buffer.FogEnvironment();
  // Applies the fog and returns the texts of the calls recorded since then that name the
  // distance-mode enum.
  auto sent = [&recorder, &fog] {
    const size_t from = recorder.calls.size();
    fog.ApplyFog();
    std::vector<std::string> distance;
    for (const std::string& call : recorder.TextsFrom(from)) {
      if (call.find(std::to_string(GL_FOG_DISTANCE_MODE_NV)) != std::string::npos) distance.push_back(call);
    }
    return distance;
  };
  const std::string mode = std::to_string(GL_FOG_DISTANCE_MODE_NV);
  // At the default distance the first apply only reads the driver's mode and keeps it in the scene
  // context; nothing is set.
  EXPECT_EQ(sent(), std::vector<std::string>{"glGetIntegerv(" + mode + ", ptr)"}) << "read the first time";
  EXPECT_EQ(gl::ContexteGlScene().SavedFogDistanceMode, GL_EYE_PLANE_ABSOLUTE_NV);
  fog.SetFogDistance(TFogDistance::fdEyeRadial);
  EXPECT_EQ(sent(), std::vector<std::string>{"glFogi(" + mode + ", " + std::to_string(GL_EYE_RADIAL_NV) + ")"});
  fog.SetFogDistance(TFogDistance::fdDefault);
  // Going back to the default sends the mode read at first, not a fixed value.
  EXPECT_EQ(sent(),
            std::vector<std::string>{"glFogi(" + mode + ", " + std::to_string(GL_EYE_PLANE_ABSOLUTE_NV) + ")"})
      << "the saved value sent back";
}

// --- Viewers without window ------------------------------------------------------------------

TEST(MemoryViewer, SizesAndBufferCountsAreKeptWithinTheirBounds) {
  T3DMemoryViewer viewer;
  EXPECT_EQ(viewer.Width(), 256);
  EXPECT_EQ(viewer.Height(), 256);
  EXPECT_EQ(viewer.BufferCount(), 1);
  // Buffer counts are clamped to 1..4: 0 → 1, 9 → 4, 3 → 3, −2 → 1.
  for (const auto& [given, kept] : {std::pair{0, 1}, {9, 4}, {3, 3}, {-2, 1}}) {
    viewer.SetBufferCount(given);
    EXPECT_EQ(viewer.BufferCount(), kept) << given;
  }
  // Sizes below 1 become 1.
  viewer.SetWidth(-3);
  viewer.SetHeight(0);
  EXPECT_EQ(viewer.Width(), 1);
  EXPECT_EQ(viewer.Height(), 1);
}

// Two colour buffers: the background cleared in both, a square drawn red
// into the first and green into the second, each read back through a
// texture; a new size makes a new context.
TEST(MemoryViewer, TwoColourBuffersAreDrawnApartAndReadBack) {
  TViewerScene f(32, 16);
  READY_OR_SKIP(f);
  f.viewer.SetBufferCount(2);
  // The background 0x203040 reads back as R 0x40, G 0x30, B 0x20.
  f.viewer.Buffer().SetBackgroundColor(0x203040);
  auto* quad = T3DBaseSceneObject::CreateAsChild<T3DDirectOpenGL>(&f.scene.Objects());
  quad->OnRender = [](gl::TObject*, T3DRenderContextInfo& rci) {
    gl::T3DExtensionsAndEntryPoints& g = *gl::ContexteGlCore().vCurrentGL;
    rci.GLStates->Disable(gl::T3DState::stLighting);
    rci.GLStates->Disable(gl::T3DState::stCullFace);
    // The second square lies where the first is: no depth test.
    rci.GLStates->Disable(gl::T3DState::stDepthTest);
    // Each pass selects one attachment and draws the same square, red into the first and green
    // into the second.
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    for (int i = 0; i < 2; ++i) {
      g.DrawBuffer(both[i]);
      g.Color4f(i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, 0, 1);
      g.Begin(GL_QUADS);
      g.Vertex3f(-1, -1, 0);
      g.Vertex3f(1, -1, 0);
      g.Vertex3f(1, 1, 0);
      g.Vertex3f(-1, 1, 0);
      g.End();
    }
    // Both attachments are selected again once the square has been drawn into each.
    g.DrawBuffers(2, both);
  };
  f.viewer.Render();
  ASSERT_TRUE(f.viewer.Buffer().RCInstantiated());
  const std::array<std::array<int, 4>, 2> inside = {{{255, 0, 0, 255}, {0, 255, 0, 255}}};
  for (int b = 0; b < 2; ++b) {
    SCOPED_TRACE(b);
    gl::T3DTexture texture;
    texture.SetMinFilter(gl::T3DMinFilter::miNearest);
    // Buffer b is copied into the texture; the context is then activated to read it back.
    f.viewer.CopyToTextureMRT(texture, b);
    gl::T3DContext& context = *f.viewer.Buffer().RenderingContext();
    context.Activate();
    std::vector<uint8_t> texels(size_t(32) * 16 * 4);
    context.GL().BindTexture(GL_TEXTURE_2D, texture.TextureHandle().Handle());
    context.GL().GetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    context.Deactivate();
    // (16, 8) is the centre of the 32 × 16 picture, inside the square.
    EXPECT_EQ(Pixel(texels, 32, 16, 8), inside[size_t(b)]) << "the square";
    // The background colour is blue-green-red from the high byte down.
    const std::array<int, 4> corner = Pixel(texels, 32, 0, 0);
    EXPECT_EQ((std::array<int, 3>{corner[0], corner[1], corner[2]}), (std::array<int, 3>{0x40, 0x30, 0x20}))
        << "the background";
  }
  // The read-back of the frame is the first buffer's picture.
  std::vector<uint8_t> frame;
  // The frame read back is the first attachment's: red.
  ASSERT_TRUE(f.viewer.Buffer().RenderAndReadBack(frame));
  ASSERT_EQ(frame.size(), size_t(32) * 16 * 4);
  EXPECT_EQ(Pixel(frame, 32, 16, 8), inside[0]);
  // A new size destroys the rendering context. The next Render makes one 48 wide.
  f.viewer.SetWidth(48);
  EXPECT_FALSE(f.viewer.Buffer().RCInstantiated()) << "destroyed by the new size";
  f.viewer.Render();
  ASSERT_TRUE(f.viewer.Buffer().RenderAndReadBack(frame));
  EXPECT_EQ(frame.size(), size_t(48) * 16 * 4);
}

// A floating-point buffer copied into a floating-point texture the first
// time: the texture is the one its image makes, in its own format, and the
// values above 1 stay (an 8-bit upload would clamp them).
TEST(MemoryViewer, AFloatBufferCopiedIntoAFloatTextureKeepsValuesAboveOne) {
  TViewerScene f(16, 8);
  READY_OR_SKIP(f);
  // Two buffers: the colour attachments of a framebuffer object; the first
  // made a floating-point one here (the window system offers no float
  // format) and cleared to an alpha of 3.
  f.viewer.SetBufferCount(2);
  f.viewer.Render();
  ASSERT_TRUE(f.viewer.Buffer().RCInstantiated());
  {
    gl::T3DContext& context = *f.viewer.Buffer().RenderingContext();
    gl::T3DExtensionsAndEntryPoints& g = context.GL();
    context.Activate();
    GLint buffer = 0;
    // The renderbuffer behind attachment 0 is looked up and reallocated as RGBA32F at 16 × 8. It
    // must leave the framebuffer complete.
    g.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &buffer);
    g.BindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(buffer));
    g.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA32F, 16, 8);
    g.BindRenderbuffer(GL_RENDERBUFFER, 0);
    ASSERT_EQ(g.CheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // Clearing to alpha 3 and reading one pixel as floats confirms that the buffer itself keeps
    // values above 1.
    g.ClearColor(0, 0, 0, 3);
    g.Clear(GL_COLOR_BUFFER_BIT);
    float alpha[4] = {};
    g.ReadPixels(0, 0, 1, 1, GL_RGBA, GL_FLOAT, alpha);
    context.Deactivate();
    ASSERT_EQ(alpha[3], 3.0f) << "the buffer holds values above 1";
  }
  gl::T3DTexture texture;
  // A blank 16 × 8 image in the float format, so the first copy makes a float texture of the
  // buffer's size.
  texture.SetImageClassName("T3DBlankImage");
  auto& blank = dynamic_cast<gl::T3DBlankImage&>(texture.Image());
  blank.SetWidth(16);
  blank.SetHeight(8);
  texture.SetTextureFormat(gl::T3DTextureFormat::tfRGBAFloat32);
  texture.SetMinFilter(gl::T3DMinFilter::miNearest);
  f.viewer.CopyToTextureMRT(texture, 0);
  gl::T3DContext& context = *f.viewer.Buffer().RenderingContext();
  context.Activate();
  // Filled with −1, so any texel the read leaves unwritten would show up.
  std::vector<float> texels(size_t(16) * 8 * 4, -1);
  GLint format = 0;
  context.GL().BindTexture(GL_TEXTURE_2D, texture.TextureHandle().Handle());
  // The internal format shows whether the copy kept the float format.
  context.GL().GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
  context.GL().GetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
  context.GL().BindTexture(GL_TEXTURE_2D, 0);
  context.Deactivate();
  EXPECT_EQ(format, GL_RGBA32F);
  // The first and last texels both hold the cleared background: red 0, alpha 3.
  for (size_t corner : {size_t(0), size_t(16 * 8 - 1)}) {
    SCOPED_TRACE(corner);
    EXPECT_EQ(texels[corner * 4], 0.0f);
    EXPECT_EQ(texels[corner * 4 + 3], 3.0f) << "the background's alpha, above 1";
  }
}

TEST(MemoryViewer, RendersTheImageOfAWindowBufferOfTheSameSize) {
  TViewerScene f(64, 48);
  // The same camera and background on both, so the pictures can match byte for byte.
  f.buffer.SetCamera(f.camera);
  f.viewer.Buffer().SetBackgroundColor(0x203040);
  f.buffer.SetBackgroundColor(0x203040);
  AddRedQuad(f.scene.Objects(), nullptr, 4);
  BUFFER_OR_SKIP(f, 64, 48);
  std::vector<uint8_t> expected, got;
  ASSERT_TRUE(f.buffer.RenderAndReadBack(expected));
  f.viewer.Render();
  ASSERT_TRUE(f.viewer.Buffer().RenderAndReadBack(got));
  EXPECT_EQ(got, expected);
  // The centre of 64 × 48 lies inside the red quad.
  EXPECT_EQ(Pixel(got, 64, 32, 24), (std::array<int, 4>{255, 0, 0, 255}));

  // Buffer 0 copied into a texture holds the same picture.
  gl::T3DTexture texture;
  texture.SetMinFilter(gl::T3DMinFilter::miNearest);
  f.viewer.CopyToTextureMRT(texture, 0);
  gl::T3DContext& context = *f.viewer.Buffer().RenderingContext();
  context.Activate();
  std::vector<uint8_t> texels(size_t(64) * 48 * 4);
  context.GL().BindTexture(GL_TEXTURE_2D, texture.TextureHandle().Handle());
  context.GL().GetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  context.Deactivate();
  // The texture's bytes must equal the window buffer's read-back as well.
  EXPECT_EQ(texels, expected);
}

TEST(MemoryViewer, CubeMapsNeedASquareACameraAndATexture) {
  gl::T3DTexture texture;
  // Each case breaks exactly one precondition: a 32 × 16 size, no camera, or no texture.
  struct Case {
    const char* message;
    int width;
    bool camera;
    bool withTexture;
  } cases[] = {{"Memory Viewer must render to a square!", 32, true, true},
               {"Camera not specified", 16, false, true},
               {"Texture not specified", 16, true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.message);
    TViewerScene f(k.width, 16);
    if (!k.camera) f.viewer.SetCamera(nullptr);
    // The assertion's message must name the broken precondition.
    EXPECT_THAT([&] { f.viewer.RenderCubeMapTextures(k.withTexture ? &texture : nullptr); },
                testing::ThrowsMessage<gl::EAssertionFailed>(HasSubstr(k.message)));
    EXPECT_FALSE(f.camera->DeferredApply) << "the camera's own view step is untouched";
  }
}

TEST(MemoryViewer, EachCubeFaceSeesItsOwnAxis) {
  TViewerScene f(32, 32);
  // The faces follow GL's cube-map order: +X, −X, +Y, −Y, +Z, −Z. face / 2 picks the axis and face
  // % 2 the sign.
  const std::array<std::array<float, 3>, 6> colours = {
      {{1, 0, 0}, {0, 1, 1}, {0, 1, 0}, {1, 0, 1}, {0, 0, 1}, {1, 1, 0}}};
  for (int face = 0; face < 6; ++face) {
    AddAxisQuad(f.scene.Objects(), face / 2, face % 2 == 0 ? 1.0f : -1.0f, colours[size_t(face)]);
  }
  // At the origin, each quad is 5 away, straight along one face's axis.
  f.camera->Position().SetPoint(0, 0, 0);
  READY_OR_SKIP(f);
  gl::T3DTexture texture;
  texture.SetMinFilter(gl::T3DMinFilter::miNearest);
  f.viewer.RenderCubeMapTextures(&texture, 50, 0.1f);
  EXPECT_FALSE(f.camera->DeferredApply) << "the camera's view step is back";
  gl::T3DContext& context = *f.viewer.Buffer().RenderingContext();
  context.Activate();
  context.GL().BindTexture(GL_TEXTURE_CUBE_MAP, texture.TextureHandle().Handle());
  for (int face = 0; face < 6; ++face) {
    SCOPED_TRACE(face);
    std::vector<uint8_t> texels(size_t(32) * 32 * 4);
    // GL_TEXTURE_CUBE_MAP_POSITIVE_X + face walks the six targets in the same order as the
    // colours.
    context.GL().GetTexImage(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, texels.data());
    const std::array<int, 4> centre = Pixel(texels, 32, 16, 16);
    // The colours are 0 or 1, so × 255 gives the exact bytes 0 and 255.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(centre[size_t(c)], int(colours[size_t(face)][size_t(c)] * 255)) << c;
  }
  context.Deactivate();
}

// --- Objects waiting for their first initialisation ------------------------------------------

TEST(InitializableObjects, AnObjectIsInitialisedOnceAtTheNextSceneRender) {
  std::vector<int> order;
  // Records the order of calls, the scene received and whether render states came with the call.
  struct Counting : gl::I3DInitializable {
    std::vector<int>* order;
    int id;
    Counting(std::vector<int>* o, int i) : order(o), id(i) {}
    int calls = 0;
    gl::T3DScene* scene = nullptr;
    bool hadStates = false;
    void InitializeObject(gl::T3DScene& s, T3DRenderContextInfo& rci) override {
      ++calls;
      order->push_back(id);
      scene = &s;
      hadStates = rci.GLStates != nullptr;
    }
  } first(&order, 1), second(&order, 2);
  TEglBuffer f;
  f.buffer.SetCamera(f.camera);
  BUFFER_OR_SKIP(f, 16, 16);
  // Adding an object does not initialise it; that waits for the next render.
  f.scene.InitializableObjects().Add(&first);
  f.scene.InitializableObjects().Add(&second);
  EXPECT_EQ(first.calls, 0);
  f.buffer.Render();
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  // The list is run from its last object to its first.
  EXPECT_EQ(order, (std::vector<int>{2, 1})) << "from the last to the first";
  EXPECT_EQ(first.scene, &f.scene);
  EXPECT_TRUE(first.hadStates);
  // Initialised objects leave the list, so the second render calls nothing.
  EXPECT_EQ(f.scene.InitializableObjects().Count(), 0);
  f.buffer.Render();
  EXPECT_EQ(first.calls, 1);
}
