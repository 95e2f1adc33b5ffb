// The texture: its properties and what each change asks of the next upload,
// its memory estimate, and on llvmpipe (headless) what it uploads, the
// sampling parameters it sets and what its application enables, read back
// from the driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gl/core/context.h"
#include "gl/core/gl_entry_points_table.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/render_context_info.h"
#include "gl/core/state_cache.h"
#include "gl/materials/texture.h"
#include "tests/gl/support/fake_context.h"
#include "tests/gl/materials/current_context.h"
#include "tests/gl/support/headless_context.h"

using namespace gl;

namespace {

// Binds the texture on whichever unit the state cache reports active, then reads one parameter of
// the 2D target. The binding stays changed afterwards, so any check of that unit's binding has to
// come first. The value stays -1 if the query writes nothing.
GLint TexParameter(testsupport::TCurrentContext& c, GLuint name, GLenum pname) {
  c.States().SetTextureBinding(int(c.States().ActiveTexture()), TglTextureTarget::ttTexture2D, name);
  GLint value = -1;
  c.GL().GetTexParameteriv(GL_TEXTURE_2D, pname, &value);
  return value;
}

// Binds the texture the same way as TexParameter, then reads a property of mip level 0 only, such
// as its width or its internal format.
GLint LevelParameter(testsupport::TCurrentContext& c, GLuint name, GLenum pname) {
  c.States().SetTextureBinding(int(c.States().ActiveTexture()), TglTextureTarget::ttTexture2D, name);
  GLint value = -1;
  c.GL().GetTexLevelParameteriv(GL_TEXTURE_2D, 0, pname, &value);
  return value;
}

// An owner that counts what its texture tells it.
struct TNotifiedOwner : TPersistent, I3DTextureNotifyAble {
  // changes counts NotifyChange calls and mapChanges counts NotifyTexMapChange calls, so a test
  // can tell which kind of notice a setter sent.
  int changes = 0, mapChanges = 0;
  void NotifyChange(TObject*) override { ++changes; }
  void NotifyTexMapChange(TObject*) override { ++mapChanges; }
};

// A 4 × 4 blank image whose texture is enabled, ready for parameter checks.
std::unique_ptr<T3DTexture> SmallTexture(TPersistent* owner = nullptr) {
  // The texture gets the owner passed in, then its image class is switched to the blank image. The
  // reference dynamic_cast throws std::bad_cast if any other class results.
  auto texture = std::make_unique<T3DTexture>(owner);
  texture->SetImageClassName("T3DBlankImage");
  auto& blank = dynamic_cast<T3DBlankImage&>(texture->Image());
  blank.SetWidth(4);
  blank.SetHeight(4);
  return texture;
}

}  // namespace

TEST(Texture, NewTextureDefaultsAndFormatView) {
  T3DTexture texture;
  EXPECT_EQ(texture.GetTextureFormat(), T3DTextureFormat::tfDefault);
  EXPECT_TRUE(texture.Disabled());
  EXPECT_EQ(texture.ImageBrightness(), 1.0f);
  EXPECT_EQ(texture.ImageGamma(), 1.0f);
  EXPECT_EQ(texture.NormalMapScale(), 0.125f);
  EXPECT_EQ(texture.ImageClassName(), "T3DPersistentImage");
  // On a new texture, none of the coordinate slots 0 to 3 has mapping coordinates. The Q vector
  // defaults with W = 1 and the S vector with X = 1.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(texture.HasMappingCoordinates(i)) << i;
  EXPECT_EQ(texture.MappingQCoordinates().AsVector().W, 1.0f);
  EXPECT_EQ(texture.MappingSCoordinates().AsVector().X, 1.0f);

  struct Case {
    T3DTextureFormat set;
    TglInternalFormat stored;
    T3DTextureFormat read;
  };
  // Each case sets a format, then checks the internal format stored and the format read back. The
  // read is derived from the stored value: tfRGBA, stored as RGBA8, reads as tfDefault, while
  // tfNormalMap shares RGB8 with tfRGB yet reads back as itself.
  const Case cases[] = {
      {T3DTextureFormat::tfRGB16, TglInternalFormat::tfRGB5, T3DTextureFormat::tfRGB16},
      {T3DTextureFormat::tfRGBA, TglInternalFormat::tfRGBA8, T3DTextureFormat::tfDefault},
      {T3DTextureFormat::tfRGB, TglInternalFormat::tfRGB8, T3DTextureFormat::tfRGB},
      {T3DTextureFormat::tfNormalMap, TglInternalFormat::tfRGB8, T3DTextureFormat::tfNormalMap},
      {T3DTextureFormat::tfRGBAFloat32, TglInternalFormat::tfRGBA_FLOAT32, T3DTextureFormat::tfRGBAFloat32},
      // tfExtended changes nothing.
      {T3DTextureFormat::tfExtended, TglInternalFormat::tfRGBA_FLOAT32, T3DTextureFormat::tfRGBAFloat32},
  };
  // The cases run in order on one texture, so the tfExtended row expects the float format left by
  // the row before it.
  for (const Case& c : cases) {
    texture.SetTextureFormat(c.set);
    EXPECT_EQ(texture.TextureFormatEx(), c.stored) << int(c.set);
    EXPECT_EQ(texture.GetTextureFormat(), c.read) << int(c.set);
  }
  texture.SetTextureFormatEx(TglInternalFormat::tfRGBA8);
  EXPECT_EQ(texture.GetTextureFormat(), T3DTextureFormat::tfDefault);
  // An internal format with no named format, here RGB10, reads back as tfExtended.
  texture.SetTextureFormatEx(TglInternalFormat::tfRGB10);
  EXPECT_EQ(texture.GetTextureFormat(), T3DTextureFormat::tfExtended);
}

TEST(Texture, MappingAndEnablingTellTheOwner) {
  TNotifiedOwner owner;
  T3DTexture texture(&owner);
  // Going from the default mode to sphere mapping counts as a texture-map change. Going from
  // sphere to eye-linear counts as a plain change instead.
  texture.SetMappingMode(T3DTextureMappingMode::tmmSphere);
  EXPECT_EQ(owner.mapChanges, 1);
  EXPECT_EQ(owner.changes, 0);
  texture.SetMappingMode(T3DTextureMappingMode::tmmEyeLinear);
  EXPECT_EQ(owner.mapChanges, 1);
  EXPECT_EQ(owner.changes, 1);
  // Setting the same mode again sends no notice of either kind.
  texture.SetMappingMode(T3DTextureMappingMode::tmmEyeLinear);
  EXPECT_EQ(owner.changes, 1);
  // For an owner, enabling counts as a texture-map change.
  texture.SetDisabled(false);
  EXPECT_EQ(owner.mapChanges, 2);
  // Writing the value it has tells nobody (every user of the material
  // would compile its list again).
  texture.SetDisabled(false);
  // SetEnabled(true) writes the same value as SetDisabled(false), so it also tells nobody.
  texture.SetEnabled(true);
  EXPECT_EQ(owner.mapChanges, 2);
  EXPECT_EQ(owner.changes, 1);
  // Without such an owner, a change is a plain notice, and a no-op write
  // still none.
  T3DTexture unowned;
  // With no notify-able owner, notices go to the OnNotifyChange callback. A new texture is already
  // disabled, so the first SetDisabled(true) is a no-op and counts nothing.
  int notices = 0;
  unowned.SetOnNotifyChange([&](TObject*) { ++notices; });
  unowned.SetDisabled(true);
  EXPECT_EQ(notices, 0);
  unowned.SetDisabled(false);
  EXPECT_EQ(notices, 1);
}

TEST(Texture, ImageClassNameAndAssign) {
  T3DTexture texture;
  T3DTextureImage* before = &texture.Image();
  // Naming the class the image already has keeps the same image object instead of making a new
  // one.
  texture.SetImageClassName("T3DPersistentImage");
  EXPECT_EQ(&texture.Image(), before);
  texture.SetImageClassName("T3DBlankImage");
  EXPECT_NE(dynamic_cast<T3DBlankImage*>(&texture.Image()), nullptr);
  // An unknown class name throws EAssertionFailed and leaves in place the blank image set just
  // before.
  EXPECT_THROW(texture.SetImageClassName("T3DNoSuchImage"), EAssertionFailed);
  EXPECT_NE(dynamic_cast<T3DBlankImage*>(&texture.Image()), nullptr);

  // What Assign copies, and what it leaves.
  T3DTexture source;
  source.SetImageClassName("T3DBlankImage");
  dynamic_cast<T3DBlankImage&>(source.Image()).SetWidth(32);
  source.SetMinFilter(T3DMinFilter::miNearest);
  source.SetTextureFormat(T3DTextureFormat::tfNormalMap);
  source.SetTextureWrapS(TglSeparateTextureWrap::twMirrorRepeat);
  source.KeepImageAfterTransfer = true;
  source.SetDisabled(false);
  T3DTexture copy;
  // Assign copies the min filter, the format, the enabled state and the image with its width of
  // 32. It does not copy the separate S wrap, which stays twRepeat, nor KeepImageAfterTransfer.
  copy.Assign(&source);
  EXPECT_EQ(copy.MinFilter(), T3DMinFilter::miNearest);
  EXPECT_EQ(copy.GetTextureFormat(), T3DTextureFormat::tfNormalMap);
  EXPECT_FALSE(copy.Disabled());
  EXPECT_EQ(copy.Image().Width(), 32);
  EXPECT_EQ(copy.TextureWrapS(), TglSeparateTextureWrap::twRepeat);
  EXPECT_FALSE(copy.KeepImageAfterTransfer);
  // Assign with null resets the texture: it is disabled again and its image class returns to
  // T3DPersistentImage.
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Disabled());
  EXPECT_EQ(copy.ImageClassName(), "T3DPersistentImage");
}

TEST(Texture, MemoryEstimate) {
  auto texture = std::make_unique<T3DTexture>();
  texture->SetImageClassName("T3DBlankImage");
  auto& blank = dynamic_cast<T3DBlankImage&>(texture->Image());
  // This is the blank image at its own default size, counted with mipmaps under the default min
  // filter.
  EXPECT_EQ(texture->TextureImageRequiredMemory(), 349524);

  texture->DestroyHandles();
  blank.SetCubeMap(true);
  // A cube map counts six faces, each as large as the whole 2D estimate.
  EXPECT_EQ(texture->TextureImageRequiredMemory(), 6 * 349524);

  // 64 × 64 blocks of 16 bytes, without mipmaps.
  texture->DestroyHandles();
  blank.SetCubeMap(false);
  texture->SetTextureFormatEx(TglInternalFormat::tfCOMPRESSED_RGBA_S3TC_DXT5);
  // miLinear has no mipmap form, so only level 0 is counted. DXT5 stores each 4 × 4 texel block in
  // 16 bytes, so 64 × 64 blocks give 65536 bytes.
  texture->SetMinFilter(T3DMinFilter::miLinear);
  EXPECT_EQ(texture->TextureImageRequiredMemory(), 64 * 64 * 16);
}

TEST(TextureOnLlvmpipe, EmptyPictureUploadsTheErrorImageOncePerContext) {
  CONTEXT_OR_SKIP(c);
  T3DTexture texture;
  T3DStateCache& states = c.States();
  // Something bound for drawing on the active unit must stay bound.
  GLuint other = 0;
  // A spare texture is bound on unit 1 while unit 1 is active, standing for a texture in use when
  // the upload happens.
  c.GL().GenTextures(1, &other);
  states.SetActiveTexture(1);
  states.SetTextureBinding(1, TglTextureTarget::ttTexture2D, other);

  // Handle() uploads on first use. With no picture, the texture uploads its error image: 64 wide,
  // RGBA8, automatic mipmaps on, and a mipmap min filter.
  const GLuint name = texture.Handle();
  ASSERT_GT(name, 0u);
  // The upload restores both the active unit and unit 1's 2D binding, and the binding is checked
  // against the driver rather than the cache.
  EXPECT_EQ(states.ActiveTexture(), 1u);
  GLint bound = -1;
  c.GL().GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(GLuint(bound), other);
  // From here on, the helpers bind the texture itself on unit 1.
  EXPECT_EQ(LevelParameter(c, name, GL_TEXTURE_WIDTH), 64);
  EXPECT_EQ(LevelParameter(c, name, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
  EXPECT_EQ(TexParameter(c, name, GL_GENERATE_MIPMAP), GL_TRUE);
  EXPECT_EQ(TexParameter(c, name, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);

  // A second request uploads nothing: a texel written meanwhile stays.
  const uint8_t red[4] = {255, 0, 0, 255};
  // Mipmaps are built once and automatic generation is turned off, so the one-texel write below
  // touches level 0 only.
  c.GL().GenerateMipmap(GL_TEXTURE_2D);
  c.GL().TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
  c.GL().TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, red);
  // The spare texture is bound again before the second request. Handle() then returns the same
  // name, and the red texel read below shows that nothing was uploaded.
  states.SetTextureBinding(1, TglTextureTarget::ttTexture2D, other);
  EXPECT_EQ(texture.Handle(), name);
  states.SetTextureBinding(1, TglTextureTarget::ttTexture2D, name);
  // The buffer has room for a 64 × 64 RGBA8 level 0, matching the width checked above.
  uint8_t texels[64 * 64 * 4] = {};
  c.GL().GetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  EXPECT_EQ(texels[0], 255);
  EXPECT_EQ(texels[1], 0);

  // Another context uploads once more.
  auto second = std::make_unique<testsupport::THeadlessContext>();
  // A second headless context shares the same context manager. The first context is deactivated
  // before the second becomes current.
  second->SetManager(ContexteGlCore().vContextManager.get());
  second->CreateContext(nullptr);
  c.context->Deactivate();
  second->Activate();
  // Asked for in the second context, the same texture gets a name valid there and uploads its
  // error image again, 64 wide.
  const GLuint secondName = texture.Handle();
  ASSERT_GT(secondName, 0u);
  second->GLStates().SetTextureBinding(0, TglTextureTarget::ttTexture2D, secondName);
  GLint width = -1;
  second->GL().GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  EXPECT_EQ(width, 64);
  // Handles are destroyed while the second context is still current, before that context is
  // destroyed. The first context is then made current again so the spare texture can be deleted in
  // it.
  texture.DestroyHandles();
  second->Deactivate();
  second->DestroyContext();
  c.context->Activate();
  c.GL().DeleteTextures(1, &other);
}

TEST(TextureOnLlvmpipe, ParameterChangesResendOnlyTheSampling) {
  CONTEXT_OR_SKIP(c);
  auto texture = SmallTexture();
  const GLuint name = texture->Handle();
  ASSERT_GT(name, 0u);

  // A filter change marks only the sampler handle; the uploaded texture data stays valid.
  texture->SetMinFilter(T3DMinFilter::miNearest);
  EXPECT_FALSE(texture->TextureHandle().IsDataNeedUpdate());
  EXPECT_TRUE(texture->SamplerHandle().IsDataNeedUpdate());
  // Handle() sends the pending sampler parameters, and the driver then reports GL_NEAREST.
  texture->Handle();
  EXPECT_EQ(TexParameter(c, name, GL_TEXTURE_MIN_FILTER), GL_NEAREST);

  // The alpha treatment changes the uploaded image, so the data needs updating. Handle() clears
  // that flag by uploading again.
  texture->SetImageAlpha(T3DTextureImageAlpha::tiaOpaque);
  EXPECT_TRUE(texture->TextureHandle().IsDataNeedUpdate());
  texture->Handle();
  EXPECT_FALSE(texture->TextureHandle().IsDataNeedUpdate());

  // A normal map's scale is an image change; another format's is not.
  texture->SetNormalMapScale(0.5f);
  // With the default format, the scale does not affect the image.
  EXPECT_FALSE(texture->TextureHandle().IsDataNeedUpdate());
  texture->SetTextureFormat(T3DTextureFormat::tfNormalMap);
  // After the switch to the normal-map format, a new scale marks the data for upload.
  texture->SetNormalMapScale(0.25f);
  EXPECT_TRUE(texture->TextureHandle().IsDataNeedUpdate());
}

TEST(TextureOnLlvmpipe, WrapAndFilterTables) {
  CONTEXT_OR_SKIP(c);
  struct Case {
    T3DTextureWrap wrap;
    GLint s, t;
  };
  const Case cases[] = {
      {T3DTextureWrap::twBoth, GL_REPEAT, GL_REPEAT},
      {T3DTextureWrap::twNone, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE},
      {T3DTextureWrap::twVertical, GL_CLAMP_TO_EDGE, GL_REPEAT},
      {T3DTextureWrap::twHorizontal, GL_REPEAT, GL_CLAMP_TO_EDGE},
      {T3DTextureWrap::twSeparate, GL_MIRRORED_REPEAT, GL_CLAMP_TO_BORDER},
  };
  // Each wrap mode gets a fresh texture with S set to mirrored repeat and T to clamp-to-border.
  // Only twSeparate uses those two values; the other modes send GL_REPEAT or GL_CLAMP_TO_EDGE on
  // each axis.
  for (const Case& k : cases) {
    auto texture = SmallTexture();
    texture->SetTextureWrapS(TglSeparateTextureWrap::twMirrorRepeat);
    texture->SetTextureWrapT(TglSeparateTextureWrap::twClampToBorder);
    texture->SetTextureWrap(k.wrap);
    // The mag filter has no mipmap form, so in every case it reads back exactly as set.
    texture->SetMagFilter(T3DMagFilter::maNearest);
    const GLuint name = texture->Handle();
    EXPECT_EQ(TexParameter(c, name, GL_TEXTURE_WRAP_S), k.s) << int(k.wrap);
    EXPECT_EQ(TexParameter(c, name, GL_TEXTURE_WRAP_T), k.t) << int(k.wrap);
    EXPECT_EQ(TexParameter(c, name, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
  }
  // Without level-of-detail support the mipmap filters fall back.
  c.GL().EXT_texture_lod = false;
  // With both level-of-detail flags cleared in the entry-point table, nearest-mipmap-linear is
  // sent as plain GL_NEAREST, dropping the mipmap part.
  c.GL().SGIS_texture_lod = false;
  auto texture = SmallTexture();
  texture->SetMinFilter(T3DMinFilter::miNearestMipmapLinear);
  EXPECT_EQ(TexParameter(c, texture->Handle(), GL_TEXTURE_MIN_FILTER), GL_NEAREST);
}

TEST(TextureOnLlvmpipe, ApplyOfATextureOnUnitZero) {
  CONTEXT_OR_SKIP(c);
  T3DRenderContextInfo& rci = c.rci;
  T3DStateCache& states = c.States();

  // Disabled: uploaded, nothing bound nor enabled, coordinates to the main unit.
  T3DTexture disabled;
  // A disabled texture still uploads on Apply, which clears its data flag. It binds nothing on
  // unit 0, leaves GL_TEXTURE_2D off and routes coordinates to the main unit.
  disabled.Apply(rci);
  EXPECT_FALSE(disabled.TextureHandle().IsDataNeedUpdate());
  EXPECT_EQ(states.GetTextureBinding(0, TglTextureTarget::ttTexture2D), 0u);
  EXPECT_FALSE(c.GL().IsEnabled(GL_TEXTURE_2D));
  EXPECT_EQ(c.context->MultitextureCoordinator().MapTexCoordMode(), TMapTexCoordMode::mtcmMain);
  disabled.UnApply(rci);

  auto texture = SmallTexture();
  // For an enabled texture with modulate and sphere mapping, Apply binds it on unit 0, enables
  // GL_TEXTURE_2D, sets the environment mode and turns on generation for S and T only.
  texture->SetEnabled(true);
  texture->SetTextureMode(T3DTextureMode::tmModulate);
  texture->SetMappingMode(T3DTextureMappingMode::tmmSphere);
  texture->Apply(rci);
  EXPECT_EQ(states.GetTextureBinding(0, TglTextureTarget::ttTexture2D), texture->TextureHandle().Handle());
  EXPECT_TRUE(c.GL().IsEnabled(GL_TEXTURE_2D));
  GLint mode = -1;
  c.GL().GetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  EXPECT_EQ(mode, GL_MODULATE);
  EXPECT_TRUE(c.GL().IsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_TRUE(c.GL().IsEnabled(GL_TEXTURE_GEN_T));
  EXPECT_FALSE(c.GL().IsEnabled(GL_TEXTURE_GEN_R));
  EXPECT_FALSE(c.GL().IsEnabled(GL_TEXTURE_GEN_Q));
  // UnApply turns off both the 2D target and coordinate generation.
  texture->UnApply(rci);
  EXPECT_FALSE(c.GL().IsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(c.GL().IsEnabled(GL_TEXTURE_GEN_S));
}

TEST(TextureOnLlvmpipe, SecondUnitLeavesUnitZeroActiveAndReloadsTheIdentity) {
  CONTEXT_OR_SKIP(c);
  T3DRenderContextInfo& rci = c.rci;
  T3DStateCache& states = c.States();
  auto texture = SmallTexture();
  texture->SetEnabled(true);
  // The matrix scales x by 2 and y by 3. In the column-major array read back, element 5 is the y
  // scale, 3.
  const TMatrix4f scale{{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  // ApplyAsTexture2 binds on unit 1 and loads the matrix there, yet leaves unit 0 active. The test
  // therefore switches to unit 1 itself to read that unit's texture matrix and enable state.
  texture->ApplyAsTexture2(rci, &scale);
  EXPECT_EQ(states.ActiveTexture(), 0u);
  EXPECT_EQ(states.GetTextureBinding(1, TglTextureTarget::ttTexture2D), texture->TextureHandle().Handle());
  states.SetActiveTexture(1);
  GLfloat matrix[16] = {};
  c.GL().GetFloatv(GL_TEXTURE_MATRIX, matrix);
  EXPECT_EQ(matrix[5], 3.0f);
  EXPECT_TRUE(c.GL().IsEnabled(GL_TEXTURE_2D));
  states.SetActiveTexture(0);

  // After UnApplyAsTexture2 with true, unit 1's matrix is identity again. Indices 0, 5, 10 and 15
  // are the diagonal of the 4 × 4 array.
  texture->UnApplyAsTexture2(rci, true);
  EXPECT_EQ(states.ActiveTexture(), 0u);
  states.SetActiveTexture(1);
  c.GL().GetFloatv(GL_TEXTURE_MATRIX, matrix);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(matrix[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
  EXPECT_FALSE(c.GL().IsEnabled(GL_TEXTURE_2D));
  states.SetActiveTexture(0);
}

// --- Sampling parameters on the counting table ----------------------------------------

namespace {

// The sampling parameters of a texture sent on their own.
struct TSamplerProbe : T3DTexture {
  using T3DTexture::ApplySamplerParameters;
};

// Sets up a fake current context under a core guard and records every GL call. Members are built
// in declaration order, guard first. The constructor creates and activates the context, and the
// destructor deactivates it before the members are destroyed.
struct TCountingContext {
  GardeContexteGlCore guard;
  testsupport::TGLRecorder recorder;
  std::unique_ptr<testsupport::TFakeContext> context = std::make_unique<testsupport::TFakeContext>();
  TCountingContext() {
    context->SetManager(ContexteGlCore().vContextManager.get());
    context->CreateContext(nullptr);
    context->Activate();
  }
  ~TCountingContext() { context->Deactivate(); }
  // The glTexParameteri calls of the parameters, as (name, value) pairs.
  std::vector<std::pair<GLenum, GLint>> Parameters(TSamplerProbe& texture, GLenum target) {
    // Only the calls made by this one ApplySamplerParameters are kept, and of those only
    // glTexParameteri. For that call, args[0] is the target, args[1] the parameter name and
    // args[2] its value.
    recorder.calls.clear();
    texture.ApplySamplerParameters(target);
    std::vector<std::pair<GLenum, GLint>> sent;
    for (const testsupport::TGLCall& call : recorder.calls) {
      if (call.entry != GL_ENTRY_INDEX(TexParameteri)) continue;
      sent.emplace_back(GLenum(call.args[1].integer), GLint(call.args[2].integer));
    }
    return sent;
  }
};

// Returns the value from the first call that set name, or -1 when that parameter was not sent at
// all.
GLint Sent(const std::vector<std::pair<GLenum, GLint>>& sent, GLenum name) {
  for (const auto& [n, v] : sent) {
    if (n == name) return v;
  }
  return -1;
}

}  // namespace

TEST(TextureSampling, FallBacksAndOptionalParameters) {
  TCountingContext c;
  T3DExtensionsAndEntryPoints& g = c.context->GL();
  // The fake entry-point table reports only what is set here: OpenGL 1.2 and texture LOD.
  g.VERSION_1_2 = true;
  g.EXT_texture_lod = true;
  TSamplerProbe texture;

  // Mipmap filters: kept on a 2D target, not on a rectangle.
  EXPECT_EQ(Sent(c.Parameters(texture, GL_TEXTURE_2D), GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
  // A rectangle target has no mipmaps, so the default mipmap min filter falls back to GL_LINEAR.
  EXPECT_EQ(Sent(c.Parameters(texture, GL_TEXTURE_RECTANGLE), GL_TEXTURE_MIN_FILTER), GL_LINEAR);
  // Anisotropy only with its extension.
  EXPECT_EQ(Sent(c.Parameters(texture, GL_TEXTURE_2D), GL_TEXTURE_MAX_ANISOTROPY_EXT), -1);
  g.EXT_texture_filter_anisotropic = true;
  texture.SetFilteringQuality(TglTextureFilteringQuality::tfAnisotropic);
  // Anisotropic quality sends a maximum anisotropy of 2.
  EXPECT_EQ(Sent(c.Parameters(texture, GL_TEXTURE_2D), GL_TEXTURE_MAX_ANISOTROPY_EXT), 2);
  // R only with cube maps or volumes.
  EXPECT_EQ(Sent(c.Parameters(texture, GL_TEXTURE_2D), GL_TEXTURE_WRAP_R), -1);
  g.ARB_texture_cube_map = true;
  // WRAP_R appears on a 2D target once the cube-map flag is set, so the choice follows the
  // extension rather than the target. Its value is the default, repeat.
  EXPECT_EQ(Sent(c.Parameters(texture, GL_TEXTURE_2D), GL_TEXTURE_WRAP_R), GL_REPEAT);
  // The depth comparison only for a depth format.
  texture.SetTextureCompareMode(TglTextureCompareMode::tcmCompareRtoTexture);
  // A compare mode set on a colour format is not sent.
  EXPECT_EQ(Sent(c.Parameters(texture, GL_TEXTURE_2D), GL_TEXTURE_COMPARE_MODE), -1);
  texture.SetTextureFormatEx(TglInternalFormat::tfDEPTH_COMPONENT24);
  // With a 24-bit depth format, the comparison is sent, together with GL_LEQUAL as its function
  // and GL_LUMINANCE as the depth texture mode.
  const auto depth = c.Parameters(texture, GL_TEXTURE_2D);
  EXPECT_EQ(Sent(depth, GL_TEXTURE_COMPARE_MODE), GL_COMPARE_R_TO_TEXTURE);
  EXPECT_EQ(Sent(depth, GL_TEXTURE_COMPARE_FUNC), GL_LEQUAL);
  EXPECT_EQ(Sent(depth, GL_DEPTH_TEXTURE_MODE), GL_LUMINANCE);
  // Nothing at all for the multisample targets.
  c.recorder.calls.clear();
  texture.ApplySamplerParameters(GL_TEXTURE_2D_MULTISAMPLE);
  texture.ApplySamplerParameters(GL_TEXTURE_2D_MULTISAMPLE_ARRAY);
  // Here every recorded call counts, not only glTexParameteri: the multisample targets send
  // nothing at all.
  EXPECT_TRUE(c.recorder.calls.empty());
}

TEST(TextureSampling, WrapWithoutEdgeClamping) {
  TCountingContext c;
  T3DExtensionsAndEntryPoints& g = c.context->GL();
  // Only the cube-map flag is set here, without the VERSION_1_2 flag the test above sets. With
  // that setup, R is not sent and every clamping axis goes out as GL_CLAMP.
  g.ARB_texture_cube_map = true;
  struct Case {
    T3DTextureWrap wrap;
    GLint s, t;
  };
  // A separate wrap keeps its repeating side; every clamp is GL_CLAMP.
  const Case cases[] = {
      {T3DTextureWrap::twBoth, GL_REPEAT, GL_REPEAT},
      {T3DTextureWrap::twNone, GL_CLAMP, GL_CLAMP},
      {T3DTextureWrap::twVertical, GL_CLAMP, GL_REPEAT},
      {T3DTextureWrap::twHorizontal, GL_REPEAT, GL_CLAMP},
      {T3DTextureWrap::twSeparate, GL_CLAMP, GL_REPEAT},
  };
  for (const Case& k : cases) {
    // S is set to clamp-to-border and T keeps its default, so twSeparate sends GL_CLAMP for S and
    // GL_REPEAT for T.
    TSamplerProbe texture;
    texture.SetTextureWrapS(TglSeparateTextureWrap::twClampToBorder);
    texture.SetTextureWrap(k.wrap);
    const auto sent = c.Parameters(texture, GL_TEXTURE_2D);
    EXPECT_EQ(Sent(sent, GL_TEXTURE_WRAP_S), k.s) << int(k.wrap);
    EXPECT_EQ(Sent(sent, GL_TEXTURE_WRAP_T), k.t) << int(k.wrap);
    EXPECT_EQ(Sent(sent, GL_TEXTURE_WRAP_R), -1) << int(k.wrap);
  }
}

// --- Cube-map texture matrices ----------------------------------------------------------

namespace {

// A scene with no lights, so a light-driven mapping mode has no light to follow.
struct TNoLights : I3DRenderScene {
  int LightCount() override { return 0; }
  I3DRenderLight* Light(int) override { return nullptr; }
};

}  // namespace

TEST(TextureOnLlvmpipe, CubeMapMatricesFollowTheView) {
  CONTEXT_OR_SKIP(c);
  TNoLights scene;
  T3DRenderContextInfo& rci = c.rci;
  rci.Scene = &scene;
  const glm::mat4 view = glm::lookAt(glm::vec3(3, -4, 5), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1));
  TMatrix4f viewMatrix;
  // glm stores the view matrix column by column, and its bytes are copied unchanged into the
  // engine's matrix.
  std::memcpy(&viewMatrix, glm::value_ptr(view), sizeof viewMatrix);
  c.transformation.SetViewMatrix(viewMatrix);

  auto texture = SmallTexture();
  dynamic_cast<T3DBlankImage&>(texture->Image()).SetCubeMap(true);
  texture->SetEnabled(true);
  texture->SetMappingMode(T3DTextureMappingMode::tmmCubeMapReflection);
  texture->Apply(rci);
  ASSERT_EQ(texture->TextureHandle().Target(), TglTextureTarget::ttTextureCube);
  EXPECT_TRUE(c.GL().IsEnabled(GL_TEXTURE_CUBE_MAP));
  EXPECT_TRUE(c.GL().IsEnabled(GL_TEXTURE_GEN_R));
  GLfloat matrix[16] = {};
  c.GL().GetFloatv(GL_TEXTURE_MATRIX, matrix);
  // For cube-map reflection, the texture matrix is the transpose of the view's 3 × 3 rotation,
  // with the translation dropped. Since lookAt gives an orthonormal rotation, that transpose is
  // its inverse.
  const glm::mat4 expected = glm::transpose(glm::mat4(glm::mat3(view)));
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(matrix[i], glm::value_ptr(expected)[i], 1e-5) << i;
  texture->UnApply(rci);
  c.GL().GetFloatv(GL_TEXTURE_MATRIX, matrix);
  // After UnApply, this off-diagonal element is zero again.
  EXPECT_EQ(matrix[1], 0.0f);
  EXPECT_FALSE(c.GL().IsEnabled(GL_TEXTURE_CUBE_MAP));

  // The first light's mode without lights leaves the texture matrix alone.
  texture->SetMappingMode(T3DTextureMappingMode::tmmCubeMapLight0);
  // With no lights in the scene, the first-light mode leaves unit 0's texture matrix at identity.
  texture->Apply(rci);
  c.GL().GetFloatv(GL_TEXTURE_MATRIX, matrix);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(matrix[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
  // The state cache also records unit 0's texture matrix as identity.
  EXPECT_TRUE(c.States().TextureMatrixIsIdentity(0));
  texture->UnApply(rci);
}

TEST(TextureSampling, DisabledTextureApplySendsNothingOnceUploaded) {
  TCountingContext c;
  GLuint nextName = 1;
  // The fake context makes no names, so each glGenTextures call receives the next of 1, 2, 3 and
  // so on, written through its second argument. glIsTexture always answers 1, so those names count
  // as alive.
  c.recorder.onCall = [&nextName](const testsupport::TGLCall& call) {
    if (call.entry == GL_ENTRY_INDEX(GenTextures)) {
      *static_cast<GLuint*>(const_cast<void*>(call.args[1].pointer)) = nextName++;
    }
  };
  c.recorder.answers[GL_ENTRY_INDEX(IsTexture)] = [](const testsupport::TGLCall&) { return 1; };
  TgTransformation transformation;
  // Only the state cache and a transformation are filled in; every other field of the info is
  // zeroed.
  T3DRenderContextInfo rci{};
  rci.GLStates = &c.context->GLStates();
  rci.PipelineTransformation = &transformation;
  T3DTexture texture;
  // The first Apply uploads the image even though the texture is disabled.
  texture.Apply(rci);
  EXPECT_GT(c.recorder.Count(GL_ENTRY_INDEX(TexImage2D)), 0);
  c.recorder.calls.clear();
  // Once uploaded and unchanged, a disabled texture's Apply and UnApply record no call of any
  // kind.
  texture.Apply(rci);
  texture.UnApply(rci);
  EXPECT_EQ(c.recorder.Texts(), std::vector<std::string>{});
  // A changed image or new sampling parameters are sent at the next one.
  texture.NotifyImageChange();
  // After an image change, the next Apply uploads again.
  texture.Apply(rci);
  EXPECT_GT(c.recorder.Count(GL_ENTRY_INDEX(TexImage2D)), 0);
  c.recorder.calls.clear();
  // A wrap change sends sampler parameters only, without a new image.
  texture.SetTextureWrap(T3DTextureWrap::twNone);
  texture.Apply(rci);
  EXPECT_GT(c.recorder.Count(GL_ENTRY_INDEX(TexParameteri)), 0);
  EXPECT_EQ(c.recorder.Count(GL_ENTRY_INDEX(TexImage2D)), 0);
  texture.DestroyHandles();
}
