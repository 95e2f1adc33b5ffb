// The 3D view's materials on llvmpipe: a wall material linked to "Dessous"
// leaves OpenGL's front material as the view's table says; the library
// material's disabled texture exists, uploaded, and is bound nowhere; and a
// quad drawn with it under one white light has, at its centre, the colour
// of the fixed-function lighting formula computed here.  Along the view's
// road one image is made and uploaded per context: the error image of that
// disabled texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "gl/core/state_cache.h"
#include "gl/materials/material_library.h"
#include "tests/gl/materials/current_context.h"
#include "tests/gl/support/material_support.h"

using namespace gl;
using testsupport::Bytes;

namespace {

constexpr int kSide = 32;

// The wall's material as the view links it.
struct TWall {
  T3DMaterialLibrary library;
  T3DMaterial material;
  TWall() {
    testsupport::FillViewLibrary(library);
    material.SetMaterialLibrary(&library);
    material.SetLibMaterialName("Dessous");
  }
};

// The 2D images a context's table uploads while this lives: its two entries
// (bound texture and direct state access) are replaced by ones that record
// the call and pass it on.
class TCountedUploads {
 public:
  struct TUpload {
    GLint level, internalFormat;
    GLsizei width, height;
  };
  static inline std::vector<TUpload> uploads;

  explicit TCountedUploads(T3DExtensionsAndEntryPoints& gl)
      : gl_(gl), texImage2D_(gl.TexImage2D), textureImage2D_(gl.TextureImage2D) {
    texImage2D = gl.TexImage2D;
    textureImage2D = gl.TextureImage2D;
    gl.TexImage2D = [](GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                       GLint border, GLenum format, GLenum type, const void* pixels) {
      uploads.push_back({level, internalFormat, width, height});
      texImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
    };
    gl.TextureImage2D = [](GLuint texture, GLenum target, GLint level, GLint internalFormat, GLsizei width,
                           GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels) {
      uploads.push_back({level, internalFormat, width, height});
      textureImage2D(texture, target, level, internalFormat, width, height, border, format, type, pixels);
    };
  }
  ~TCountedUploads() {
    gl_.TexImage2D = texImage2D_;
    gl_.TextureImage2D = textureImage2D_;
  }
  TCountedUploads(const TCountedUploads&) = delete;
  TCountedUploads& operator=(const TCountedUploads&) = delete;

 private:
  using TTexImage2D = decltype(T3DExtensionsAndEntryPoints::TexImage2D);
  using TTextureImage2D = decltype(T3DExtensionsAndEntryPoints::TextureImage2D);
  static inline TTexImage2D texImage2D = nullptr;
  static inline TTextureImage2D textureImage2D = nullptr;
  T3DExtensionsAndEntryPoints& gl_;
  TTexImage2D texImage2D_;
  TTextureImage2D textureImage2D_;
};

// The wall's material applied and un-applied as a frame of the view does,
// for a few polygons.
void DrawWalls(TWall& wall, T3DRenderContextInfo& rci) {
  for (int polygon = 0; polygon < 3; ++polygon) {
    wall.material.Apply(rci);
    EXPECT_FALSE(wall.material.UnApply(rci));
  }
}

// The texture bound on unit 0 of the current context: its level 0 and its
// mipmap generation.
void ExpectErrorImage(T3DExtensionsAndEntryPoints& gl, T3DStateCache& states, GLuint name) {
  states.SetActiveTexture(0);
  states.SetTextureBinding(0, TglTextureTarget::ttTexture2D, name);
  GLint width = -1, height = -1, format = -1, mipmap = -1;
  gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
  gl.GetTexParameteriv(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, &mipmap);
  states.SetTextureBinding(0, TglTextureTarget::ttTexture2D, 0);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 64);
  EXPECT_EQ(format, GL_RGBA8);
  EXPECT_EQ(mipmap, GL_TRUE);
}

void ExpectOneErrorImageUpload(size_t from) {
  ASSERT_EQ(TCountedUploads::uploads.size(), from + 1);
  const TCountedUploads::TUpload& u = TCountedUploads::uploads[from];
  EXPECT_EQ(u.level, 0);
  EXPECT_EQ(u.internalFormat, GL_RGBA8);
  EXPECT_EQ(u.width, 64);
  EXPECT_EQ(u.height, 64);
}

}  // namespace

TEST(ViewMaterialsOnLlvmpipe, OneErrorImageIsMadeAndUploadedPerContext) {
  CONTEXT_OR_SKIP(c);
  TWall wall;
  T3DTexture& texture = wall.library.LibMaterialByName("Dessous")->Material().Texture();
  TCountedUploads::uploads.clear();
  {
    TCountedUploads counted(c.GL());
    DrawWalls(wall, c.rci);
    DrawWalls(wall, c.rci);
  }
  ExpectOneErrorImageUpload(0);
  const GLuint name = texture.TextureHandle().Handle();
  ASSERT_GT(name, 0u);
  ExpectErrorImage(c.GL(), c.States(), name);

  // Another context makes and uploads its own, once.
  auto second = std::make_unique<testsupport::THeadlessContext>();
  second->SetManager(ContexteGlCore().vContextManager.get());
  second->CreateContext(nullptr);
  c.context->Deactivate();
  second->Activate();
  T3DRenderContextInfo rci{};
  TgTransformation transformation;
  rci.GLStates = &second->GLStates();
  rci.PipelineTransformation = &transformation;
  {
    TCountedUploads counted(second->GL());
    DrawWalls(wall, rci);
    DrawWalls(wall, rci);
  }
  ExpectOneErrorImageUpload(1);
  const GLuint secondName = texture.TextureHandle().Handle();
  ASSERT_GT(secondName, 0u);
  ExpectErrorImage(second->GL(), second->GLStates(), secondName);
  texture.DestroyHandles();
  second->Deactivate();
  second->DestroyContext();
  c.context->Activate();
}

TEST(ViewMaterialsOnLlvmpipe, DessousSetsTheFrontMaterialAndUploadsItsTexture) {
  CONTEXT_OR_SKIP(c);
  TWall wall;
  ASSERT_TRUE(wall.material.MaterialIsLinkedToLib());
  c.rci.BufferLighting = true;
  c.rci.BufferDepthTest = true;
  wall.material.Apply(c.rci);
  EXPECT_FALSE(wall.material.UnApply(c.rci));

  struct Colour {
    GLenum name;
    TVector4f expected;
  };
  const Colour colours[] = {{GL_AMBIENT, Bytes(59, 53, 30)},
                            {GL_DIFFUSE, Bytes(93, 103, 36)},
                            {GL_EMISSION, Bytes(156, 140, 67)},
                            {GL_SPECULAR, Bytes(12, 16, 20)}};
  for (const Colour& k : colours) {
    GLfloat read[4] = {};
    c.GL().GetMaterialfv(GL_FRONT, k.name, read);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(read[i], (&k.expected.X)[i], 1e-6) << k.name << " " << i;
  }

  T3DTexture& texture = wall.library.LibMaterialByName("Dessous")->Material().Texture();
  EXPECT_TRUE(texture.Disabled());
  const GLuint name = texture.TextureHandle().Handle();
  ASSERT_GT(name, 0u);
  EXPECT_TRUE(c.GL().IsTexture(name));
  for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
    c.GL().ActiveTexture(unit);
    GLint bound = -1;
    c.GL().GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0) << unit;
    EXPECT_FALSE(c.GL().IsEnabled(GL_TEXTURE_2D)) << unit;
  }
  c.GL().ActiveTexture(GL_TEXTURE0);
  c.GL().BindTexture(GL_TEXTURE_2D, name);
  GLint width = -1, height = -1;
  c.GL().GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  c.GL().GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  c.GL().BindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 64);
}

TEST(ViewMaterialsOnLlvmpipe, LitQuadHasTheColourOfTheLightingFormula) {
  CONTEXT_OR_SKIP(c, kSide, kSide);
  TWall wall;
  T3DExtensionsAndEntryPoints& g = c.GL();
  g.Viewport(0, 0, kSide, kSide);
  g.MatrixMode(GL_PROJECTION);
  g.LoadIdentity();
  g.MatrixMode(GL_MODELVIEW);
  g.LoadIdentity();
  g.ClearColor(0, 0, 0, 1);
  g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // One white light (OpenGL's light 0: diffuse and specular white, ambient
  // black), directional, in the eye's space.
  const TVector4f lightDirection = {0, 0.8f, 0.6f, 0};
  g.Lightfv(GL_LIGHT0, GL_POSITION, &lightDirection.X);
  c.States().SetLightEnabling(0, true);

  c.rci.BufferLighting = true;
  wall.material.Apply(c.rci);
  g.Begin(GL_QUADS);
  g.Normal3f(0, 0, 1);
  g.Vertex3f(-1, -1, 0);
  g.Vertex3f(1, -1, 0);
  g.Vertex3f(1, 1, 0);
  g.Vertex3f(-1, 1, 0);
  g.End();
  EXPECT_FALSE(wall.material.UnApply(c.rci));
  g.Finish();

  // emission + scene ambient (0.2) × ambient + N·L × diffuse + specular
  // (shininess 0: the specular factor is 1 wherever N·L > 0).
  const TVector4f emission = Bytes(156, 140, 67), ambient = Bytes(59, 53, 30);
  const TVector4f diffuse = Bytes(93, 103, 36), specular = Bytes(12, 16, 20);
  const float nDotL = 0.6f;
  uint8_t pixel[4] = {};
  g.ReadPixels(kSide / 2, kSide / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  for (int i = 0; i < 3; ++i) {
    const float value = (&emission.X)[i] + 0.2f * (&ambient.X)[i] + nDotL * (&diffuse.X)[i] + (&specular.X)[i];
    const double expected = std::min(1.0f, value) * 255.0;
    EXPECT_NEAR(pixel[i], expected, 2.0) << "channel " << i;
  }
}
