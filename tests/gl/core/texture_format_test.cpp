// The texture-format table and its lookups (the codes themselves are checked
// against Mesa's headers when the table compiles).
#include <gtest/gtest.h>

#include <set>

#include "gl/core/exceptions.h"
#include "gl/core/texture_format.h"

using namespace gl;
using T = TglInternalFormat;

// Each lookup goes both ways, from a GL internal-format code to its table row and back. A code the
// table lacks, such as 0x1234, raises EAssertionFailed instead of returning some row.
TEST(TextureFormat, Lookups) {
  EXPECT_EQ(TextureFormatOfInternalFormat(GL_RGBA8), T::tfRGBA8);
  EXPECT_EQ(TextureFormatOfInternalFormat(GL_RGB16), T::tfR16G16B16);
  EXPECT_EQ(TextureFormatOfInternalFormat(0x8837), T::tfCOMPRESSED_LUMINANCE_ALPHA_3DC);
  EXPECT_THROW(TextureFormatOfInternalFormat(0x1234), EAssertionFailed);
  // Gathering every row's code in a set shows that no two rows share one. With a duplicate, the
  // set would end smaller than InternalFormatCount and the reverse lookup could not return each
  // row.
  std::set<GLenum> codes;
  for (int i = 0; i < InternalFormatCount; ++i) {
    const auto f = static_cast<T>(i);
    codes.insert(InternalFormatOfTextureFormat(f));
    EXPECT_EQ(TextureFormatOfInternalFormat(InternalFormatOfTextureFormat(f)), f) << i;
  }
  EXPECT_EQ(codes.size(), static_cast<size_t>(InternalFormatCount)) << "every code once";
  GLenum base = 0;
  GLenum type = 0;
  // For tfRGB5 the pair is GL_RGB with the packed 5_6_5 type. For a compressed row both outputs
  // are the compressed code itself, as the DXT5 case checks.
  BaseFormatAndTypeOfTextureFormat(T::tfRGB5, base, type);
  EXPECT_EQ(base, static_cast<GLenum>(GL_RGB));
  EXPECT_EQ(type, static_cast<GLenum>(GL_UNSIGNED_SHORT_5_6_5));
  BaseFormatAndTypeOfTextureFormat(T::tfCOMPRESSED_RGBA_S3TC_DXT5, base, type);
  EXPECT_EQ(base, static_cast<GLenum>(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT));
  EXPECT_EQ(type, base);
}

TEST(TextureFormat, Predicates) {
  // Exactly these six rows are depth formats. The loop checks both directions, so a depth flag on
  // any other row fails as well.
  const std::set<T> depth = {T::tfDEPTH_COMPONENT16, T::tfDEPTH_COMPONENT24, T::tfDEPTH_COMPONENT32,
                             T::tfDEPTH24_STENCIL8, T::tfDEPTH_COMPONENT32F, T::tfDEPTH32F_STENCIL8};
  int compressed = 0;
  for (int i = 0; i < InternalFormatCount; ++i) {
    const auto f = static_cast<T>(i);
    EXPECT_EQ(IsDepthFormat(f), depth.count(f) == 1) << i;
    // A bool adds as 0 or 1, so this counts the compressed rows, 17 in the table.
    compressed += IsCompressedFormat(f);
    if (TextureFormatTable[i].Integer) {
      EXPECT_FALSE(IsFloatFormat(f)) << "integer row " << i;
    }
    EXPECT_TRUE(IsTextureFormatSupported(f));
  }
  EXPECT_EQ(compressed, 17);
  // tfRGB9_E5 counts as not float even though it has a shared exponent, while the packed
  // R11F_G11F_B10F counts as float.
  EXPECT_FALSE(IsFloatFormat(T::tfRGB9_E5));
  EXPECT_TRUE(IsFloatFormat(T::tfR11F_G11F_B10F));
  EXPECT_TRUE(IsFloatFormat(T::tfDEPTH_COMPONENT32F));
  EXPECT_TRUE(IsFloatFormat(T::tfDEPTH32F_STENCIL8));
  EXPECT_TRUE(IsFloatFormat(T::tfRGBA_FLOAT16));
  EXPECT_FALSE(IsFloatFormat(T::tfRGBA8));
}

TEST(TextureFormat, Targets) {
  EXPECT_FALSE(IsMipmapTarget(GL_TEXTURE_RECTANGLE));
  EXPECT_FALSE(IsMipmapTarget(GL_TEXTURE_2D_MULTISAMPLE));
  EXPECT_FALSE(IsMipmapTarget(GL_TEXTURE_2D_MULTISAMPLE_ARRAY));
  EXPECT_TRUE(IsMipmapTarget(GL_TEXTURE_2D));
  EXPECT_TRUE(IsMipmapTarget(GL_TEXTURE_CUBE_MAP));
  for (int i = 0; i < TextureTargetCount; ++i) {
    const auto t = static_cast<TglTextureTarget>(i);
    EXPECT_TRUE(IsTextureTargetSupported(t));
    // These two targets do not round-trip, because TextureTargetFromGL refuses the GL target they
    // map to. A try/catch is used rather than EXPECT_THROW so the assertion's message can be
    // compared too.
    if (t == TglTextureTarget::ttNoShape || t == TglTextureTarget::ttTextureBuffer) {
      try {
        TextureTargetFromGL(GLTargetOfTextureTarget(t));
        ADD_FAILURE() << i << ": no assertion";
      } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "Error: Unknown type!");
      }
    } else {
      EXPECT_EQ(TextureTargetFromGL(GLTargetOfTextureTarget(t)), t) << i;
    }
  }
  EXPECT_EQ(GLTargetOfTextureTarget(TglTextureTarget::ttTextureCubeArray), static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_ARRAY));
}

TEST(TextureFormat, PixelSizes) {
  struct Case {
    const char* name;
    int size;
    int expected;
  };
  // Each size is computed while the array is built, before any expectation runs, so a throw from
  // one call ends the test at once. For format and type, the size is components times type bytes:
  // GL_BGRA with GL_UNSIGNED_SHORT gives 4 × 2 = 8. A packed type such as 8_8_8_8 gives its whole
  // 4 bytes whatever the format, and an unknown type counts as 1. Compressed rows expect the bytes
  // of one block.
  const Case cases[] = {
      {"GL_BGRA / GL_UNSIGNED_SHORT", PixelSizeOfFormatAndType(GL_BGRA, GL_UNSIGNED_SHORT), 8},
      {"GL_RED / GL_UNSIGNED_INT_8_8_8_8", PixelSizeOfFormatAndType(GL_RED, GL_UNSIGNED_INT_8_8_8_8), 4},
      {"GL_RG_INTEGER / GL_HALF_FLOAT", PixelSizeOfFormatAndType(GL_RG_INTEGER, GL_HALF_FLOAT), 4},
      {"an unknown type", PixelSizeOfFormatAndType(GL_RGBA, 0x1234), 1},
      {"tfRGBA8", PixelSizeOfTextureFormat(T::tfRGBA8), 4},
      {"tfRGBA_FLOAT32", PixelSizeOfTextureFormat(T::tfRGBA_FLOAT32), 16},
      {"tfRGB5", PixelSizeOfTextureFormat(T::tfRGB5), 2},
      {"tfRGB10", PixelSizeOfTextureFormat(T::tfRGB10), 4},
      {"tfRGB9_E5", PixelSizeOfTextureFormat(T::tfRGB9_E5), 16},
      {"tfDEPTH24_STENCIL8", PixelSizeOfTextureFormat(T::tfDEPTH24_STENCIL8), 1},
      {"tfDEPTH_COMPONENT24", PixelSizeOfTextureFormat(T::tfDEPTH_COMPONENT24), 1},
      {"tfR3_G3_B2", PixelSizeOfTextureFormat(T::tfR3_G3_B2), 1},
      {"tfLUMINANCE_ALPHA32UI", PixelSizeOfTextureFormat(T::tfLUMINANCE_ALPHA32UI), 8},
      {"DXT1 block", PixelSizeOfTextureFormat(T::tfCOMPRESSED_RGB_S3TC_DXT1), 8},
      {"DXT5 block", PixelSizeOfTextureFormat(T::tfCOMPRESSED_RGBA_S3TC_DXT5), 16},
      {"3Dc block", PixelSizeOfTextureFormat(T::tfCOMPRESSED_LUMINANCE_ALPHA_3DC), 16},
      {"RGTC1 block", PixelSizeOfTextureFormat(T::tfCOMPRESSED_SIGNED_RED_RGTC1), 8},
  };
  for (const Case& c : cases) EXPECT_EQ(c.size, c.expected) << c.name;
}

TEST(TextureFormat, GenericCompressedFormats) {
  struct Case {
    T format;
    GLenum generic;
  };
  // Each listed format maps to the generic compressed code of its base format, so tfRGB5 and
  // tfRGB8 share GL_COMPRESSED_RGB. A format with no generic counterpart, such as tfRGBA16_SNORM,
  // raises EAssertionFailed.
  const Case cases[] = {{T::tfALPHA8, GL_COMPRESSED_ALPHA},           {T::tfLUMINANCE8, GL_COMPRESSED_LUMINANCE},
                        {T::tfLUMINANCE8_ALPHA8, GL_COMPRESSED_LUMINANCE_ALPHA},
                        {T::tfINTENSITY8, GL_COMPRESSED_INTENSITY},   {T::tfRGB5, GL_COMPRESSED_RGB},
                        {T::tfRGB8, GL_COMPRESSED_RGB},               {T::tfRGBA4, GL_COMPRESSED_RGBA},
                        {T::tfRGBA8, GL_COMPRESSED_RGBA}};
  for (const Case& c : cases) EXPECT_EQ(GenericCompressedFormat(c.format), c.generic) << static_cast<int>(c.format);
  EXPECT_THROW(GenericCompressedFormat(T::tfRGBA16_SNORM), EAssertionFailed);
}
