#pragma once
// The texture-format vocabulary of the engine: texture targets, internal
// formats with the table describing each one, compression, filtering,
// comparison and wrapping choices, and the lookups over them.  No state, no
// OpenGL call.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

namespace gl {

enum class TglTextureTarget : uint8_t {
  ttNoShape, ttTexture1D, ttTexture2D, ttTexture3D, ttTexture1DArray, ttTexture2DArray, ttTextureRect,
  ttTextureBuffer, ttTextureCube, ttTexture2DMultisample, ttTexture2DMultisampleArray, ttTextureCubeArray
};
inline constexpr int TextureTargetCount = 12;

enum class TglInternalCompression : uint8_t { tcDefault, tcNone, tcStandard, tcHighQuality, tcHighSpeed };
enum class TglTextureFilteringQuality : uint8_t { tfIsotropic, tfAnisotropic };
enum class TglTextureCompareMode : uint8_t { tcmNone, tcmCompareRtoTexture };
enum class TglSeparateTextureWrap : uint8_t {
  twRepeat, twClampToEdge, twClampToBorder, twMirrorRepeat, twMirrorClampToEdge, twMirrorClampToBorder
};

enum class TglInternalFormat : uint8_t {
  tfALPHA4, tfALPHA8, tfALPHA12, tfALPHA16, tfDEPTH_COMPONENT16, tfDEPTH_COMPONENT24, tfDEPTH_COMPONENT32,
  tfLUMINANCE4, tfLUMINANCE8, tfLUMINANCE12, tfLUMINANCE16, tfLUMINANCE4_ALPHA4, tfLUMINANCE6_ALPHA2,
  tfLUMINANCE8_ALPHA8, tfLUMINANCE12_ALPHA4, tfLUMINANCE12_ALPHA12, tfLUMINANCE16_ALPHA16, tfINTENSITY4,
  tfINTENSITY8, tfINTENSITY12, tfINTENSITY16, tfR3_G3_B2, tfRGB4, tfRGB5, tfRGB8, tfRGB10, tfRGB12, tfR16G16B16,
  tfRGBA2, tfRGBA4, tfRGB5_A1, tfRGBA8, tfRGB10_A2, tfRGBA12, tfR16G16B16A16, tfCOMPRESSED_RGB_S3TC_DXT1,
  tfCOMPRESSED_RGBA_S3TC_DXT1, tfCOMPRESSED_RGBA_S3TC_DXT3, tfCOMPRESSED_RGBA_S3TC_DXT5, tfSIGNED_LUMINANCE8,
  tfSIGNED_LUMINANCE8_ALPHA8, tfSIGNED_RGB8, tfSIGNED_RGBA8, tfSIGNED_RGB8_UNSIGNED_ALPHA8, tfSIGNED_ALPHA8,
  tfSIGNED_INTENSITY8, tfHILO16, tfSIGNED_HILO16, tfDSDT8, tfDSDT8_MAG8, tfDSDT8_MAG8_INTENSITY8, tfHILO8,
  tfSIGNED_HILO8, tfFLOAT_R16, tfFLOAT_R32, tfFLOAT_RG16, tfFLOAT_RGB16, tfFLOAT_RGBA16, tfFLOAT_RG32, tfFLOAT_RGB32,
  tfFLOAT_RGBA32, tfRGBA_FLOAT32, tfRGB_FLOAT32, tfALPHA_FLOAT32, tfINTENSITY_FLOAT32, tfLUMINANCE_FLOAT32,
  tfLUMINANCE_ALPHA_FLOAT32, tfRGBA_FLOAT16, tfRGB_FLOAT16, tfALPHA_FLOAT16, tfINTENSITY_FLOAT16,
  tfLUMINANCE_FLOAT16, tfLUMINANCE_ALPHA_FLOAT16, tfDEPTH24_STENCIL8, tfDEPTH_COMPONENT32F, tfDEPTH32F_STENCIL8,
  tfSRGB8, tfSRGB8_ALPHA8, tfSLUMINANCE8, tfSLUMINANCE8_ALPHA8, tfCOMPRESSED_SRGB_S3TC_DXT1,
  tfCOMPRESSED_SRGB_ALPHA_S3TC_DXT1, tfCOMPRESSED_SRGB_ALPHA_S3TC_DXT3, tfCOMPRESSED_SRGB_ALPHA_S3TC_DXT5, tfRGB9_E5,
  tfR11F_G11F_B10F, tfCOMPRESSED_LUMINANCE_LATC1, tfCOMPRESSED_SIGNED_LUMINANCE_LATC1,
  tfCOMPRESSED_LUMINANCE_ALPHA_LATC2, tfCOMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2, tfCOMPRESSED_LUMINANCE_ALPHA_3DC,
  tfRGBA32UI, tfRGB32UI, tfALPHA32UI, tfINTENSITY32UI, tfLUMINANCE32UI, tfLUMINANCE_ALPHA32UI, tfRGBA16UI, tfRGB16UI,
  tfALPHA16UI, tfINTENSITY16UI, tfLUMINANCE16UI, tfLUMINANCE_ALPHA16UI, tfRGBA8UI, tfRGB8UI, tfALPHA8UI,
  tfINTENSITY8UI, tfLUMINANCE8UI, tfLUMINANCE_ALPHA8UI, tfRGBA32I, tfRGB32I, tfALPHA32I, tfINTENSITY32I,
  tfLUMINANCE32I, tfLUMINANCE_ALPHA32I, tfRGBA16I, tfRGB16I, tfALPHA16I, tfINTENSITY16I, tfLUMINANCE16I,
  tfLUMINANCE_ALPHA16I, tfRGBA8I, tfRGB8I, tfALPHA8I, tfINTENSITY8I, tfLUMINANCE8I, tfLUMINANCE_ALPHA8I, tfRG32UI,
  tfR32UI, tfRG16UI, tfR16UI, tfRG8UI, tfR8UI, tfRG32I, tfR32I, tfRG16I, tfR16I, tfRG8I, tfR8I, tfRG8, tfR8, tfRG16,
  tfR16, tfRG16F, tfR16F, tfRG32F, tfR32F, tfCOMPRESSED_RED_RGTC1, tfCOMPRESSED_SIGNED_RED_RGTC1,
  tfCOMPRESSED_RG_RGTC2, tfCOMPRESSED_SIGNED_RG_RGTC2, tfR8_SNORM, tfRG8_SNORM, tfRGB8_SNORM, tfRGBA8_SNORM,
  tfR16_SNORM, tfRG16_SNORM, tfRGB16_SNORM, tfRGBA16_SNORM
};
inline constexpr int InternalFormatCount = 159;

// One row of the format table.  The channel sizes and the signed and integer
// flags describe the format; nothing reads them.
struct TextureFormatDescriptor {
  GLenum InternalFormat;
  // The pixel format and data type of uploads and read-backs (a block-
  // compressed format's own code for both).
  GLenum BaseFormat;
  GLenum DataType;
  uint8_t RBits, GBits, BBits, ABits, LBits;
  uint8_t DepthBits;
  bool Signed;
  bool Float;
  bool Integer;
  bool Compressed;
};

extern const TextureFormatDescriptor TextureFormatTable[InternalFormatCount];

GLenum InternalFormatOfTextureFormat(TglInternalFormat format);
// The first row of that code; a code of no row fails the assertion.
TglInternalFormat TextureFormatOfInternalFormat(GLenum code);
void BaseFormatAndTypeOfTextureFormat(TglInternalFormat format, GLenum& baseFormat, GLenum& dataType);
int PixelSizeOfTextureFormat(TglInternalFormat format);
// Bytes of one pixel, or of one 4 × 4 block for a block-compressed code.
int PixelSizeOfFormatAndType(GLenum baseFormat, GLenum dataType);
// The generic compressed format to ask the driver for; the assertion for a
// format without one.
GLenum GenericCompressedFormat(TglInternalFormat format);
bool IsFloatFormat(TglInternalFormat format);
bool IsDepthFormat(TglInternalFormat format);
bool IsCompressedFormat(TglInternalFormat format);
bool IsTextureFormatSupported(TglInternalFormat format);
bool IsGLTargetSupported(GLenum target);
bool IsTextureTargetSupported(TglTextureTarget target);
// False for the rectangle and multisample targets.
bool IsMipmapTarget(GLenum target);
GLenum GLTargetOfTextureTarget(TglTextureTarget target);
// The inverse of the target table; GL_TEXTURE_BUFFER, 0 and unknown values
// fail the assertion "Error: Unknown type!".
TglTextureTarget TextureTargetFromGL(GLenum target);

}  // namespace gl
