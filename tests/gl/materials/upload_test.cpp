// Images uploaded to llvmpipe (headless) and read back with glGetTexImage
// and into an image: every target, compressed levels, both call families,
// the rescale of a size without non-power-of-two support with its mipmaps,
// the driver's mipmap generation, the error image, refused readbacks; and
// the VTC block order.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gl/core/context.h"
#include "gl/core/context_handles.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/materials/base_image.h"
#include "tests/gl/materials/current_context.h"
#include "tests/gl/materials/test_image.h"
#include "tests/gl/support/headless_context.h"

using namespace gl;
using testsupport::TCurrentContext;
using testsupport::TTestImage;

namespace {

// Reads one level back as bytes. It makes unit 0 active, binds the handle there and reads with
// pack alignment 1, so rows carry no padding and size is exact. It then restores unit 0's previous
// binding, with unit 0 left active. target may name a cube face, while the binding uses the
// handle's own target.
std::vector<uint8_t> ReadLevel(TCurrentContext& c, T3DTextureHandle& handle, GLenum target, int level,
                               bool compressed, size_t size) {
  T3DStateCache& states = c.context->GLStates();
  const GLuint previous = states.GetTextureBinding(0, handle.Target());
  states.SetActiveTexture(0);
  states.SetTextureBinding(0, handle.Target(), handle.Handle());
  // 0xCD fills the buffer, so any byte the driver did not write shows up in the comparison.
  std::vector<uint8_t> bytes(size, 0xCD);
  c.GL().PixelStorei(GL_PACK_ALIGNMENT, 1);
  if (compressed) {
    c.GL().GetCompressedTexImage(target, level, bytes.data());
  } else {
    c.GL().GetTexImage(target, level, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
  }
  states.SetTextureBinding(0, handle.Target(), previous);
  return bytes;
}

// Binds the handle on unit 0 and leaves it bound there.
GLint LevelParameter(TCurrentContext& c, T3DTextureHandle& handle, GLenum target, int level, GLenum pname) {
  T3DStateCache& states = c.context->GLStates();
  states.SetTextureBinding(0, handle.Target(), handle.Handle());
  GLint value = -1;
  c.GL().GetTexLevelParameteriv(target, level, pname, &value);
  return value;
}

}  // namespace

TEST(ImageUpload, EveryTargetGivesBackItsBytes) {
  CONTEXT_OR_SKIP(c);
  using enum TglTextureTarget;
  struct Case {
    const char* what;
    TglTextureTarget target;
    int32_t width, height, depth;
    bool cube, array;
    int levels;  // 0: a mipmap chain generated
    GLenum type = 0;
  };
  // Compressed cases put the GL format in type and use four levels, which for an 8 × 8 image are
  // 8, 4, 2 and 1 texels wide. The other cases leave type at 0 and upload RGBA8.
  const Case cases[] = {
      {"1D", ttTexture1D, 16, 1, 0, false, false, 0},
      {"2D", ttTexture2D, 8, 4, 0, false, false, 0},
      {"3D", ttTexture3D, 4, 4, 4, false, false, 1},
      {"cube", ttTextureCube, 4, 4, 0, true, false, 0},
      {"1D array", ttTexture1DArray, 8, 1, 3, false, true, 1},
      {"2D array", ttTexture2DArray, 4, 4, 3, false, true, 0},
      {"cube array", ttTextureCubeArray, 4, 4, 6, true, true, 1},
      {"rectangle", ttTextureRect, 6, 5, 0, false, false, 1},
      {"DXT1", ttTexture2D, 8, 8, 0, false, false, 4, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT},
      {"DXT5", ttTexture2D, 8, 8, 0, false, false, 4, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT},
  };
  for (const Case& k : cases) {
    TTestImage image;
    image.Shape(k.width, k.height, k.depth).Kind(k.cube, k.array);
    GLenum texFormat = GL_RGBA8;
    if (k.type) {
      const bool dxt1 = k.type == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
      // A DXT1 block takes 8 bytes and a DXT5 block 16.
      image.Format(GL_RGBA,
                   dxt1 ? TglInternalFormat::tfCOMPRESSED_RGBA_S3TC_DXT1 : TglInternalFormat::tfCOMPRESSED_RGBA_S3TC_DXT5,
                   k.type, dxt1 ? 8 : 16);
      texFormat = k.type;
    }
    image.Levels(k.levels ? k.levels : 1).Fill();
    if (k.levels == 0) image.GenerateMipmap(&LinearKernel);
    const int levels = image.LevelCount();
    T3DTextureHandle handle;
    handle.SetTarget(k.target);
    int32_t tw = 0, th = 0, td = 0;
    image.RegisterAsOpenGLTexture(handle, false, texFormat, tw, th, td);
    // The read-back at the end refuses a texture whose data is marked changed since upload (see
    // ReadBackRefused), so the handle is marked current here.
    handle.NotifyDataUpdated();  // as the texture does after its upload
    EXPECT_EQ(c.GL().GetError(), GLenum(GL_NO_ERROR)) << k.what;
    EXPECT_EQ(tw, k.width) << k.what;
    // Only width and depth are checked against the inputs; height is not.
    EXPECT_EQ(td, k.depth) << k.what;
    const GLenum target = GLTargetOfTextureTarget(k.target);
    for (int level = 0; level < levels; ++level) {
      // A plain cube map is read face by face, each face being a sixth of the level's bytes. A
      // cube array is read as one target holding all its layers.
      for (int face = 0; face < (k.cube && !k.array ? 6 : 1); ++face) {
        const GLenum faceTarget = k.cube && !k.array ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : target;
        const size_t size = k.cube && !k.array ? image.LevelSizeInByte(level) / 6 : image.LevelSizeInByte(level);
        const uint8_t* expected = k.cube && !k.array ? image.LevelFaceAddress(level, face) : image.LevelAddress(level);
        const auto bytes = ReadLevel(c, handle, faceTarget, level, k.type != 0, size);
        EXPECT_EQ(bytes, std::vector<uint8_t>(expected, expected + size)) << k.what << " level " << level;
      }
    }
    // The maximum level is checked only when the driver reports SGIS_texture_lod, and it must
    // equal the last level index, levels − 1.
    if (levels > 1 && c.GL().SGIS_texture_lod) {
      c.context->GLStates().SetTextureBinding(0, k.target, handle.Handle());
      GLint maxLevel = -1;
      c.GL().GetTexParameteriv(target, GL_TEXTURE_MAX_LEVEL, &maxLevel);
      EXPECT_EQ(maxLevel, levels - 1) << k.what;
    }
    EXPECT_EQ(LevelParameter(c, handle, k.cube && !k.array ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X) : target, 0,
                             GL_TEXTURE_INTERNAL_FORMAT),
              GLint(texFormat))
        << k.what;

    // Read back into an image: the same levels, format and bytes.
    TTestImage back;
    // The format passed here, ALPHA8, differs from the uploaded one, yet the image read back keeps
    // the uploaded format.
    ASSERT_TRUE(back.AssignFromTexture(handle, true, TglInternalFormat::tfALPHA8, 0, 0)) << k.what;
    EXPECT_EQ(back.LevelCount(), levels) << k.what;
    EXPECT_EQ(back.InternalFormat(), image.InternalFormat()) << k.what;
    EXPECT_EQ(back.CubeMap(), k.cube) << k.what;
    EXPECT_EQ(back.TextureArray(), k.array) << k.what;
    const uint32_t size = image.DataSize();
    ASSERT_EQ(back.DataSize(), size) << k.what;
    EXPECT_EQ(std::vector<uint8_t>(back.Data(), back.Data() + size), std::vector<uint8_t>(image.Data(), image.Data() + size))
        << k.what;
  }
}

// The texture-object calls and the calls on the bound texture leave the
// same texture, and the unit's binding as it was.
TEST(ImageUpload, BothCallFamilies) {
  CONTEXT_OR_SKIP(c);
  if (!c.GL().EXT_direct_state_access) GTEST_SKIP() << "llvmpipe without EXT_direct_state_access";
  T3DStateCache& states = c.context->GLStates();
  T3DTextureHandle other;
  other.SetTarget(TglTextureTarget::ttTexture2D);
  // Unit 2 is made active while another texture is bound on unit 0 through the cache; both must
  // survive each upload.
  states.SetActiveTexture(2);
  states.SetTextureBinding(0, TglTextureTarget::ttTexture2D, other.AllocateHandle());
  std::vector<std::vector<uint8_t>> results;
  for (bool dsa : {true, false}) {
    states.SetActiveTexture(2);
    // Clearing the flag in the table makes the second pass use the calls on the bound texture.
    c.GL().EXT_direct_state_access = dsa;
    TTestImage image;
    image.Shape(8, 8).Fill().GenerateMipmap(&LinearKernel);
    T3DTextureHandle handle;
    handle.SetTarget(TglTextureTarget::ttTexture2D);
    int32_t tw, th, td;
    image.RegisterAsOpenGLTexture(handle, false, GL_RGBA8, tw, th, td);
    EXPECT_EQ(states.ActiveTexture(), 2u) << dsa;
    EXPECT_EQ(states.GetTextureBinding(0, TglTextureTarget::ttTexture2D), other.Handle()) << dsa;
    GLint bound = -1;
    // The driver's unit 0 binding is read by switching units directly, bypassing the cache, and
    // unit 2 is made active again right after.
    c.GL().ActiveTexture(GL_TEXTURE0);
    c.GL().GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    c.GL().ActiveTexture(GL_TEXTURE2);
    EXPECT_EQ(GLuint(bound), other.Handle()) << "the driver's binding too";
    // Level 1 of the 8 × 8 image is 4 × 4 in RGBA8, which is 64 bytes.
    results.push_back(ReadLevel(c, handle, GL_TEXTURE_2D, 1, false, 4 * 4 * 4));
  }
  EXPECT_EQ(results[0], results[1]);
}

// Without non-power-of-two support a 100 × 60 image goes up as 128 × 64,
// Lanczos-rescaled; without the driver's mipmaps every level is the chain
// of the rescaled level 0, each at its own size.
TEST(ImageUpload, RescaledWithItsMipmaps) {
  CONTEXT_OR_SKIP(c);
  c.GL().ARB_texture_non_power_of_two = false;
  c.GL().SGIS_generate_mipmap = false;
  TTestImage image;
  image.Shape(100, 60).Fill();
  std::vector<uint8_t> level0(128 * 64 * 4);
  // The expected level 0 is computed separately with the same resampler: Lanczos-3 from 100 × 60
  // up to the next powers of two, 128 × 64.
  ResamplePixels(image.Data(), level0.data(), GL_RGBA, GL_UNSIGNED_BYTE, &Lanczos3Kernel, 100, 60, 128, 64);
  std::vector<std::vector<uint8_t>> chain;
  std::vector<void*> addresses;
  // This builds seven levels below level 0: 64 × 32, 32 × 16, 16 × 8, 8 × 4, 4 × 2, 2 × 1 and 1 ×
  // 1. The height stays at 1 once it reaches 1.
  for (int32_t w = 64, h = 32; w >= 1; w /= 2, h = std::max(1, h / 2)) {
    chain.emplace_back(size_t(w) * h * 4);
    addresses.push_back(chain.back().data());
  }
  BuildMipmapChain(level0.data(), addresses, GL_RGBA, GL_UNSIGNED_BYTE, &LinearKernel, 128, 64);

  T3DTextureHandle handle;
  handle.SetTarget(TglTextureTarget::ttTexture2D);
  int32_t tw, th, td;
  image.RegisterAsOpenGLTexture(handle, true, GL_RGBA8, tw, th, td);
  EXPECT_EQ(tw, 128);
  EXPECT_EQ(th, 64);
  EXPECT_EQ(td, 0);
  EXPECT_EQ(ReadLevel(c, handle, GL_TEXTURE_2D, 0, false, level0.size()), level0);
  for (size_t i = 0; i < chain.size(); ++i) {
    // Chain entry i is texture level i + 1 and is 64 >> i wide, from 64 down to 1.
    EXPECT_EQ(LevelParameter(c, handle, GL_TEXTURE_2D, int(i + 1), GL_TEXTURE_WIDTH), std::max(1, 64 >> i));
    EXPECT_EQ(ReadLevel(c, handle, GL_TEXTURE_2D, int(i + 1), false, chain[i].size()), chain[i]) << "level " << i + 1;
  }
  EXPECT_EQ(image.LevelWidth(0), 100) << "the image itself unchanged";
}

// One level asked with mipmaps: the driver makes them; the error image
// goes up as RGBA8, 64 wide.
TEST(ImageUpload, DriverMipmapsAndTheErrorImage) {
  CONTEXT_OR_SKIP(c);
  if (!c.GL().SGIS_generate_mipmap) GTEST_SKIP() << "llvmpipe without SGIS_generate_mipmap";
  TTestImage image;
  image.SetErrorImage();
  T3DTextureHandle handle;
  handle.SetTarget(TglTextureTarget::ttTexture2D);
  int32_t tw, th, td;
  image.RegisterAsOpenGLTexture(handle, true, GL_RGBA8, tw, th, td);
  c.context->GLStates().SetTextureBinding(0, TglTextureTarget::ttTexture2D, handle.Handle());
  GLint generate = 0;
  c.GL().GetTexParameteriv(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, &generate);
  // The image has one level and mipmaps were asked for, so automatic generation is on in the
  // driver, while the image itself still holds one level.
  EXPECT_EQ(generate, 1);
  EXPECT_EQ(LevelParameter(c, handle, GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 64);
  EXPECT_EQ(LevelParameter(c, handle, GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
  EXPECT_EQ(image.LevelCount(), 1);
  EXPECT_EQ(c.GL().GetError(), GLenum(GL_NO_ERROR));
}

// llvmpipe has no VTC: the order on synthetic blocks of one byte.
TEST(ImageUpload, VtcBlockOrder) {
  // 8 × 4 texels: 2 × 1 blocks; 5 slices: one group of four, one left.
  EXPECT_EQ(VtcBlockIndex(0, 0, 0, 2, 1, 5), 0u);
  // Within a group of four slices, one block's four slices are consecutive: block 0 takes 0 to 3
  // and block 1 starts at 4. The fifth slice comes after the group, with block 0 at 8 and block 1
  // at 9.
  EXPECT_EQ(VtcBlockIndex(0, 0, 3, 2, 1, 5), 3u);
  EXPECT_EQ(VtcBlockIndex(1, 0, 0, 2, 1, 5), 4u);
  EXPECT_EQ(VtcBlockIndex(1, 0, 2, 2, 1, 5), 6u);
  EXPECT_EQ(VtcBlockIndex(0, 0, 4, 2, 1, 5), 8u);
  EXPECT_EQ(VtcBlockIndex(1, 0, 4, 2, 1, 5), 9u);
  std::vector<uint8_t> image(10), vtc(10), back(10);
  // Each byte holds its own index, slice × 2 + block, at one byte per block.
  for (int i = 0; i < 10; ++i) image[i] = uint8_t(i);  // slice, row, column
  VtcReorder(image.data(), vtc.data(), 8, 4, 5, 1, false);
  // The group comes first, block by block: 0, 2, 4 and 6 are block 0's slices 0 to 3, then 1, 3, 5
  // and 7 are block 1's. The last slice follows as 8 and 9.
  EXPECT_EQ(vtc, (std::vector<uint8_t>{0, 2, 4, 6, 1, 3, 5, 7, 8, 9}));
  // With true the order runs backwards, which restores the original bytes.
  VtcReorder(vtc.data(), back.data(), 8, 4, 5, 1, true);
  EXPECT_EQ(back, image);
}

// No context to read in, or a texture whose data changed since its upload:
// False, and the image as it was.
TEST(ImageUpload, ReadBackRefused) {
  {
    // Under a guard with no current context, the read-back fails and the 4 × 4 image is left as it
    // was.
    GardeContexteGlCore guard;
    T3DTextureHandle handle;
    handle.SetTarget(TglTextureTarget::ttTexture2D);
    TTestImage image;
    image.Shape(4, 4).Fill();
    EXPECT_FALSE(image.AssignFromTexture(handle, true, TglInternalFormat::tfRGBA8, 0, 0));
    EXPECT_EQ(image.LevelWidth(0), 4);
  }
  CONTEXT_OR_SKIP(c);
  TTestImage image;
  image.Shape(8, 8).Fill();
  T3DTextureHandle handle;
  handle.SetTarget(TglTextureTarget::ttTexture2D);
  int32_t tw, th, td;
  image.RegisterAsOpenGLTexture(handle, false, GL_RGBA8, tw, th, td);
  handle.NotifyDataUpdated();
  TTestImage read;
  EXPECT_TRUE(read.AssignFromTexture(handle, true, TglInternalFormat::tfRGBA8, 0, 0));
  // Marking the data changed after upload makes the next read-back fail, and the target image's
  // bytes and size stay untouched.
  handle.NotifyChangesOfData();
  TTestImage other;
  other.Shape(2, 2).Fill();
  const auto before = other.Bytes();
  EXPECT_FALSE(other.AssignFromTexture(handle, true, TglInternalFormat::tfRGBA8, 0, 0));
  EXPECT_EQ(other.Bytes(), before);
  EXPECT_EQ(other.LevelWidth(0), 2);
}
