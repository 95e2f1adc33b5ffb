/*
 * Describes each TglInternalFormat by one row of a constexpr table indexed by the enumeration's
 * ordinal. A row holds the OpenGL internal-format code, the base format and data type used for
 * pixel transfers, bit counts and flags. Lookups by format read the row directly through Row,
 * while TextureFormatOfInternalFormat and TextureTargetFromGL search linearly in the opposite
 * direction. PixelSizeOfFormatAndType turns a base format and a data type into bytes per pixel, or
 * bytes per block for compressed codes. A static_assert at the end compares each row's code with
 * the registry constant of its name, so a table out of step with the enumeration fails to compile.
 */
#include "gl/core/texture_format.h"

#include "gl/core/exceptions.h"

namespace gl {

// Rows must follow the order of TglInternalFormat; the trailing comment names the member each row
// belongs to. A row holds the code, then the base format and data type, then six bit counts and
// four flags. Compressed rows repeat their own code in the base-format and data-type slots, and
// PixelSizeOfFormatAndType relies on this to return a block size. A table with fewer rows than
// InternalFormatCount would be zero-filled, and CodesMatchTheRegistry would then fail at compile
// time.
constexpr TextureFormatDescriptor TextureFormatTable[InternalFormatCount] = {
    {0x803B, GL_ALPHA, GL_UNSIGNED_BYTE, 0, 0, 0, 4, 0, 0, false, false, false, false},  // tfALPHA4
    {0x803C, GL_ALPHA, GL_UNSIGNED_BYTE, 0, 0, 0, 8, 0, 0, false, false, false, false},  // tfALPHA8
    {0x803D, GL_ALPHA, GL_UNSIGNED_SHORT, 0, 0, 0, 12, 0, 0, false, false, false, false},  // tfALPHA12
    {0x803E, GL_ALPHA, GL_UNSIGNED_SHORT, 0, 0, 0, 16, 0, 0, false, false, false, false},  // tfALPHA16
    {0x81A5, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, 0, 0, 0, 0, 0, 16, false, false, false, false},  // tfDEPTH_COMPONENT16
    {0x81A6, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, 0, 0, 0, 0, 0, 24, false, false, false, false},  // tfDEPTH_COMPONENT24
    {0x81A7, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, 0, 0, 0, 0, 0, 32, false, false, false, false},  // tfDEPTH_COMPONENT32
    {0x803F, GL_LUMINANCE, GL_UNSIGNED_BYTE, 0, 0, 0, 0, 4, 0, false, false, false, false},  // tfLUMINANCE4
    {0x8040, GL_LUMINANCE, GL_UNSIGNED_BYTE, 0, 0, 0, 0, 8, 0, false, false, false, false},  // tfLUMINANCE8
    {0x8041, GL_LUMINANCE, GL_UNSIGNED_SHORT, 0, 0, 0, 0, 12, 0, false, false, false, false},  // tfLUMINANCE12
    {0x8042, GL_LUMINANCE, GL_UNSIGNED_SHORT, 0, 0, 0, 0, 16, 0, false, false, false, false},  // tfLUMINANCE16
    {0x8043, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 0, 0, 0, 4, 4, 0, false, false, false, false},  // tfLUMINANCE4_ALPHA4
    {0x8044, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 0, 0, 0, 2, 6, 0, false, false, false, false},  // tfLUMINANCE6_ALPHA2
    {0x8045, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 0, 0, 0, 8, 8, 0, false, false, false, false},  // tfLUMINANCE8_ALPHA8
    {0x8046, GL_LUMINANCE_ALPHA, GL_UNSIGNED_SHORT, 0, 0, 0, 4, 12, 0, false, false, false, false},  // tfLUMINANCE12_ALPHA4
    {0x8047, GL_LUMINANCE_ALPHA, GL_UNSIGNED_SHORT, 0, 0, 0, 12, 12, 0, false, false, false, false},  // tfLUMINANCE12_ALPHA12
    {0x8048, GL_LUMINANCE_ALPHA, GL_UNSIGNED_SHORT, 0, 0, 0, 16, 16, 0, false, false, false, false},  // tfLUMINANCE16_ALPHA16
    {0x804A, GL_LUMINANCE, GL_UNSIGNED_BYTE, 0, 0, 0, 0, 4, 0, false, false, false, false},  // tfINTENSITY4
    {0x804B, GL_LUMINANCE, GL_UNSIGNED_BYTE, 0, 0, 0, 0, 8, 0, false, false, false, false},  // tfINTENSITY8
    {0x804C, GL_LUMINANCE, GL_UNSIGNED_SHORT, 0, 0, 0, 0, 12, 0, false, false, false, false},  // tfINTENSITY12
    {0x804D, GL_LUMINANCE, GL_UNSIGNED_SHORT, 0, 0, 0, 0, 16, 0, false, false, false, false},  // tfINTENSITY16
    {0x2A10, GL_RGB, GL_UNSIGNED_BYTE_3_3_2, 3, 3, 2, 0, 0, 0, false, false, false, false},  // tfR3_G3_B2
    {0x804F, GL_RGB, GL_UNSIGNED_BYTE, 4, 4, 4, 0, 0, 0, false, false, false, false},  // tfRGB4
    {0x8050, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 5, 6, 5, 0, 0, 0, false, false, false, false},  // tfRGB5
    {0x8051, GL_RGB, GL_UNSIGNED_BYTE, 8, 8, 8, 0, 0, 0, false, false, false, false},  // tfRGB8
    {0x8052, GL_RGBA, GL_UNSIGNED_INT_10_10_10_2, 10, 10, 10, 0, 0, 0, false, false, false, false},  // tfRGB10
    {0x8053, GL_RGB, GL_UNSIGNED_BYTE, 12, 12, 12, 0, 0, 0, false, false, false, false},  // tfRGB12
    {0x8054, GL_RGB, GL_UNSIGNED_SHORT, 16, 16, 16, 0, 0, 0, false, false, false, false},  // tfR16G16B16
    {0x8055, GL_RGBA, GL_UNSIGNED_BYTE, 2, 2, 2, 2, 0, 0, false, false, false, false},  // tfRGBA2
    {0x8056, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 4, 4, 4, 4, 0, 0, false, false, false, false},  // tfRGBA4
    {0x8057, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 5, 5, 5, 1, 0, 0, false, false, false, false},  // tfRGB5_A1
    {0x8058, GL_RGBA, GL_UNSIGNED_BYTE, 8, 8, 8, 8, 0, 0, false, false, false, false},  // tfRGBA8
    {0x8059, GL_RGBA, GL_UNSIGNED_INT_10_10_10_2, 10, 10, 10, 2, 0, 0, false, false, false, false},  // tfRGB10_A2
    {0x805A, GL_RGBA, GL_UNSIGNED_BYTE, 12, 12, 12, 12, 0, 0, false, false, false, false},  // tfRGBA12
    {0x805B, GL_RGBA, GL_UNSIGNED_SHORT, 16, 16, 16, 16, 0, 0, false, false, false, false},  // tfR16G16B16A16
    {0x83F0, 0x83F0, 0x83F0, 0, 0, 0, 0, 0, 0, false, false, false, true},  // tfCOMPRESSED_RGB_S3TC_DXT1
    {0x83F1, 0x83F1, 0x83F1, 0, 0, 0, 0, 0, 0, false, false, false, true},  // tfCOMPRESSED_RGBA_S3TC_DXT1
    {0x83F2, 0x83F2, 0x83F2, 0, 0, 0, 0, 0, 0, false, false, false, true},  // tfCOMPRESSED_RGBA_S3TC_DXT3
    {0x83F3, 0x83F3, 0x83F3, 0, 0, 0, 0, 0, 0, false, false, false, true},  // tfCOMPRESSED_RGBA_S3TC_DXT5
    {0x8702, GL_LUMINANCE, GL_BYTE, 0, 0, 0, 0, 8, 0, true, false, false, false},  // tfSIGNED_LUMINANCE8
    {0x8704, GL_LUMINANCE_ALPHA, GL_SHORT, 0, 0, 0, 8, 8, 0, true, false, false, false},  // tfSIGNED_LUMINANCE8_ALPHA8
    {0x86FF, GL_RGB, GL_BYTE, 8, 8, 8, 0, 0, 0, true, false, false, false},  // tfSIGNED_RGB8
    {0x86FC, GL_RGBA, GL_BYTE, 8, 8, 8, 8, 0, 0, true, false, false, false},  // tfSIGNED_RGBA8
    {0x870D, GL_RGBA, GL_BYTE, 8, 8, 8, 8, 0, 0, true, false, false, false},  // tfSIGNED_RGB8_UNSIGNED_ALPHA8
    {0x8706, GL_ALPHA, GL_BYTE, 0, 0, 0, 8, 0, 0, true, false, false, false},  // tfSIGNED_ALPHA8
    {0x8708, GL_INTENSITY, GL_BYTE, 0, 0, 0, 0, 8, 0, true, false, false, false},  // tfSIGNED_INTENSITY8
    {0x86F8, GL_RG, GL_UNSIGNED_SHORT, 16, 16, 0, 0, 0, 0, false, false, false, false},  // tfHILO16
    {0x86FA, GL_RG, GL_SHORT, 16, 16, 0, 0, 0, 0, true, false, false, false},  // tfSIGNED_HILO16
    {0x8709, GL_RED, GL_UNSIGNED_BYTE, 8, 0, 0, 0, 0, 0, false, false, false, false},  // tfDSDT8
    {0x870A, GL_RG, GL_UNSIGNED_BYTE, 8, 8, 0, 0, 0, 0, false, false, false, false},  // tfDSDT8_MAG8
    {0x870B, GL_RGB, GL_UNSIGNED_BYTE, 8, 8, 8, 0, 0, 0, false, false, false, false},  // tfDSDT8_MAG8_INTENSITY8
    {0x885E, GL_RG, GL_UNSIGNED_BYTE, 8, 8, 0, 0, 0, 0, false, false, false, false},  // tfHILO8
    {0x885F, GL_RG, GL_BYTE, 8, 8, 0, 0, 0, 0, true, false, false, false},  // tfSIGNED_HILO8
    {0x8884, GL_RED, GL_HALF_FLOAT, 16, 0, 0, 0, 0, 0, false, true, false, false},  // tfFLOAT_R16
    {0x8885, GL_RED, GL_FLOAT, 32, 0, 0, 0, 0, 0, false, true, false, false},  // tfFLOAT_R32
    {0x8886, GL_RG, GL_HALF_FLOAT, 16, 16, 0, 0, 0, 0, false, true, false, false},  // tfFLOAT_RG16
    {0x8888, GL_RGB, GL_HALF_FLOAT, 16, 16, 16, 0, 0, 0, false, true, false, false},  // tfFLOAT_RGB16
    {0x888A, GL_RGBA, GL_HALF_FLOAT, 16, 16, 16, 16, 0, 0, false, true, false, false},  // tfFLOAT_RGBA16
    {0x8887, GL_RG, GL_FLOAT, 32, 32, 0, 0, 0, 0, false, true, false, false},  // tfFLOAT_RG32
    {0x8889, GL_RGB, GL_FLOAT, 32, 32, 32, 0, 0, 0, false, true, false, false},  // tfFLOAT_RGB32
    {0x888B, GL_RGBA, GL_FLOAT, 32, 32, 32, 32, 0, 0, false, true, false, false},  // tfFLOAT_RGBA32
    {0x8814, GL_RGBA, GL_FLOAT, 32, 32, 32, 32, 0, 0, false, true, false, false},  // tfRGBA_FLOAT32
    {0x8815, GL_RGB, GL_FLOAT, 32, 32, 32, 0, 0, 0, false, true, false, false},  // tfRGB_FLOAT32
    {0x8816, GL_ALPHA, GL_FLOAT, 0, 0, 0, 32, 0, 0, false, true, false, false},  // tfALPHA_FLOAT32
    {0x8817, GL_LUMINANCE, GL_FLOAT, 0, 0, 0, 0, 32, 0, false, true, false, false},  // tfINTENSITY_FLOAT32
    {0x8818, GL_LUMINANCE, GL_FLOAT, 0, 0, 0, 0, 32, 0, false, true, false, false},  // tfLUMINANCE_FLOAT32
    {0x8819, GL_LUMINANCE_ALPHA, GL_FLOAT, 0, 0, 0, 32, 32, 0, false, true, false, false},  // tfLUMINANCE_ALPHA_FLOAT32
    {0x881A, GL_RGBA, GL_HALF_FLOAT, 16, 16, 16, 16, 0, 0, false, true, false, false},  // tfRGBA_FLOAT16
    {0x881B, GL_RGB, GL_HALF_FLOAT, 16, 16, 16, 0, 0, 0, false, true, false, false},  // tfRGB_FLOAT16
    {0x881C, GL_ALPHA, GL_HALF_FLOAT, 0, 0, 0, 16, 0, 0, false, true, false, false},  // tfALPHA_FLOAT16
    {0x881D, GL_LUMINANCE, GL_HALF_FLOAT, 0, 0, 0, 0, 16, 0, false, true, false, false},  // tfINTENSITY_FLOAT16
    {0x881E, GL_LUMINANCE, GL_HALF_FLOAT, 0, 0, 0, 0, 16, 0, false, true, false, false},  // tfLUMINANCE_FLOAT16
    {0x881F, GL_LUMINANCE_ALPHA, GL_HALF_FLOAT, 0, 0, 0, 16, 16, 0, false, true, false, false},  // tfLUMINANCE_ALPHA_FLOAT16
    {0x88F0, GL_DEPTH_STENCIL, GL_UNSIGNED_BYTE, 0, 0, 0, 0, 0, 24, false, false, false, false},  // tfDEPTH24_STENCIL8
    {0x8CAC, GL_DEPTH_COMPONENT, GL_FLOAT, 0, 0, 0, 0, 0, 32, false, true, false, false},  // tfDEPTH_COMPONENT32F
    {0x8CAD, GL_DEPTH_STENCIL, GL_FLOAT, 0, 0, 0, 0, 0, 32, false, true, false, false},  // tfDEPTH32F_STENCIL8
    {0x8C41, GL_RGB, GL_UNSIGNED_BYTE, 8, 8, 8, 0, 0, 0, false, false, false, false},  // tfSRGB8
    {0x8C43, GL_RGBA, GL_UNSIGNED_BYTE, 8, 8, 8, 8, 0, 0, false, false, false, false},  // tfSRGB8_ALPHA8
    {0x8C47, GL_LUMINANCE, GL_UNSIGNED_BYTE, 0, 0, 0, 0, 8, 0, false, false, false, false},  // tfSLUMINANCE8
    {0x8C45, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 0, 0, 0, 8, 8, 0, false, false, false, false},  // tfSLUMINANCE8_ALPHA8
    {0x8C4C, 0x8C4C, 0x8C4C, 0, 0, 0, 0, 0, 0, false, false, false, true},  // tfCOMPRESSED_SRGB_S3TC_DXT1
    {0x8C4D, 0x8C4D, 0x8C4D, 0, 0, 0, 0, 0, 0, false, false, false, true},  // tfCOMPRESSED_SRGB_ALPHA_S3TC_DXT1
    {0x8C4E, 0x8C4E, 0x8C4E, 0, 0, 0, 0, 0, 0, false, false, false, true},  // tfCOMPRESSED_SRGB_ALPHA_S3TC_DXT3
    {0x8C4F, 0x8C4F, 0x8C4F, 0, 0, 0, 0, 0, 0, false, false, false, true},  // tfCOMPRESSED_SRGB_ALPHA_S3TC_DXT5
    {0x8C3D, GL_RGBA, GL_FLOAT, 9, 9, 9, 0, 0, 0, false, false, false, false},  // tfRGB9_E5
    {0x8C3A, GL_RGB, GL_FLOAT, 11, 11, 10, 0, 0, 0, false, true, false, false},  // tfR11F_G11F_B10F
    {0x8C70, 0x8C70, 0x8C70, 0, 0, 0, 0, 0, 0, false, false, false, true},  // tfCOMPRESSED_LUMINANCE_LATC1
    {0x8C71, 0x8C71, 0x8C71, 0, 0, 0, 0, 0, 0, true, false, false, true},  // tfCOMPRESSED_SIGNED_LUMINANCE_LATC1
    {0x8C72, 0x8C72, 0x8C72, 0, 0, 0, 0, 0, 0, false, false, false, true},  // tfCOMPRESSED_LUMINANCE_ALPHA_LATC2
    {0x8C73, 0x8C73, 0x8C73, 0, 0, 0, 0, 0, 0, true, false, false, true},  // tfCOMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2
    {0x8837, 0x8837, 0x8837, 0, 0, 0, 0, 0, 0, false, false, false, true},  // tfCOMPRESSED_LUMINANCE_ALPHA_3DC
    {0x8D70, GL_RGBA_INTEGER, GL_UNSIGNED_INT, 32, 32, 32, 32, 0, 0, false, false, true, false},  // tfRGBA32UI
    {0x8D71, GL_RGB_INTEGER, GL_UNSIGNED_INT, 32, 32, 32, 0, 0, 0, false, false, true, false},  // tfRGB32UI
    {0x8D72, GL_ALPHA_INTEGER, GL_UNSIGNED_INT, 0, 0, 0, 32, 0, 0, false, false, true, false},  // tfALPHA32UI
    {0x8D73, GL_LUMINANCE_INTEGER_EXT, GL_UNSIGNED_INT, 0, 0, 0, 0, 32, 0, false, false, true, false},  // tfINTENSITY32UI
    {0x8D74, GL_LUMINANCE_INTEGER_EXT, GL_UNSIGNED_INT, 0, 0, 0, 0, 32, 0, false, false, true, false},  // tfLUMINANCE32UI
    {0x8D75, GL_LUMINANCE_ALPHA_INTEGER_EXT, GL_UNSIGNED_INT, 0, 0, 0, 32, 32, 0, false, false, true, false},  // tfLUMINANCE_ALPHA32UI
    {0x8D76, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT, 16, 16, 16, 16, 0, 0, false, false, true, false},  // tfRGBA16UI
    {0x8D77, GL_RGB_INTEGER, GL_UNSIGNED_SHORT, 16, 16, 16, 0, 0, 0, false, false, true, false},  // tfRGB16UI
    {0x8D78, GL_ALPHA_INTEGER, GL_UNSIGNED_SHORT, 0, 0, 0, 16, 0, 0, false, false, true, false},  // tfALPHA16UI
    {0x8D79, GL_LUMINANCE_INTEGER_EXT, GL_UNSIGNED_SHORT, 0, 0, 0, 0, 16, 0, false, false, true, false},  // tfINTENSITY16UI
    {0x8D7A, GL_LUMINANCE_INTEGER_EXT, GL_UNSIGNED_SHORT, 0, 0, 0, 0, 16, 0, false, false, true, false},  // tfLUMINANCE16UI
    {0x8D7B, GL_LUMINANCE_ALPHA_INTEGER_EXT, GL_UNSIGNED_SHORT, 0, 0, 0, 16, 16, 0, false, false, true, false},  // tfLUMINANCE_ALPHA16UI
    {0x8D7C, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE, 8, 8, 8, 8, 0, 0, false, false, true, false},  // tfRGBA8UI
    {0x8D7D, GL_RGB_INTEGER, GL_UNSIGNED_BYTE, 8, 8, 8, 0, 0, 0, false, false, true, false},  // tfRGB8UI
    {0x8D7E, GL_ALPHA_INTEGER, GL_UNSIGNED_BYTE, 0, 0, 0, 8, 0, 0, false, false, true, false},  // tfALPHA8UI
    {0x8D7F, GL_LUMINANCE_INTEGER_EXT, GL_UNSIGNED_BYTE, 0, 0, 0, 0, 8, 0, false, false, true, false},  // tfINTENSITY8UI
    {0x8D80, GL_LUMINANCE_INTEGER_EXT, GL_UNSIGNED_BYTE, 0, 0, 0, 0, 8, 0, false, false, true, false},  // tfLUMINANCE8UI
    {0x8D81, GL_LUMINANCE_ALPHA_INTEGER_EXT, GL_UNSIGNED_BYTE, 0, 0, 0, 8, 8, 0, false, false, true, false},  // tfLUMINANCE_ALPHA8UI
    {0x8D82, GL_RGBA_INTEGER, GL_INT, 32, 32, 32, 32, 0, 0, true, false, true, false},  // tfRGBA32I
    {0x8D83, GL_RGB_INTEGER, GL_INT, 32, 32, 32, 0, 0, 0, true, false, true, false},  // tfRGB32I
    {0x8D84, GL_ALPHA_INTEGER, GL_INT, 0, 0, 0, 32, 0, 0, true, false, true, false},  // tfALPHA32I
    {0x8D85, GL_LUMINANCE_INTEGER_EXT, GL_INT, 0, 0, 0, 0, 32, 0, true, false, true, false},  // tfINTENSITY32I
    {0x8D86, GL_LUMINANCE_INTEGER_EXT, GL_INT, 0, 0, 0, 0, 32, 0, true, false, true, false},  // tfLUMINANCE32I
    {0x8D87, GL_LUMINANCE_ALPHA_INTEGER_EXT, GL_INT, 0, 0, 0, 32, 32, 0, true, false, true, false},  // tfLUMINANCE_ALPHA32I
    {0x8D88, GL_RGBA_INTEGER, GL_SHORT, 16, 16, 16, 16, 0, 0, true, false, true, false},  // tfRGBA16I
    {0x8D89, GL_RGB_INTEGER, GL_SHORT, 16, 16, 16, 0, 0, 0, true, false, true, false},  // tfRGB16I
    {0x8D8A, GL_ALPHA_INTEGER, GL_SHORT, 0, 0, 0, 16, 0, 0, true, false, true, false},  // tfALPHA16I
    {0x8D8B, GL_LUMINANCE_INTEGER_EXT, GL_SHORT, 0, 0, 0, 0, 16, 0, true, false, true, false},  // tfINTENSITY16I
    {0x8D8C, GL_LUMINANCE_INTEGER_EXT, GL_SHORT, 0, 0, 0, 0, 16, 0, true, false, true, false},  // tfLUMINANCE16I
    {0x8D8D, GL_LUMINANCE_ALPHA_INTEGER_EXT, GL_SHORT, 0, 0, 0, 16, 16, 0, true, false, true, false},  // tfLUMINANCE_ALPHA16I
    {0x8D8E, GL_RGBA_INTEGER, GL_BYTE, 8, 8, 8, 8, 0, 0, true, false, true, false},  // tfRGBA8I
    {0x8D8F, GL_RGB_INTEGER, GL_BYTE, 8, 8, 8, 0, 0, 0, true, false, true, false},  // tfRGB8I
    {0x8D90, GL_ALPHA_INTEGER, GL_BYTE, 0, 0, 0, 8, 0, 0, true, false, true, false},  // tfALPHA8I
    {0x8D91, GL_INTENSITY, GL_BYTE, 0, 0, 0, 0, 8, 0, true, false, true, false},  // tfINTENSITY8I
    {0x8D92, GL_LUMINANCE, GL_BYTE, 0, 0, 0, 0, 8, 0, true, false, true, false},  // tfLUMINANCE8I
    {0x8D93, GL_LUMINANCE_ALPHA, GL_BYTE, 0, 0, 0, 8, 8, 0, true, false, true, false},  // tfLUMINANCE_ALPHA8I
    {0x823C, GL_RG, GL_UNSIGNED_INT, 32, 32, 0, 0, 0, 0, false, false, true, false},  // tfRG32UI
    {0x8236, GL_RED_INTEGER, GL_UNSIGNED_INT, 32, 0, 0, 0, 0, 0, false, false, true, false},  // tfR32UI
    {0x823A, GL_RG, GL_UNSIGNED_SHORT, 16, 16, 0, 0, 0, 0, false, false, true, false},  // tfRG16UI
    {0x8234, GL_RED_INTEGER, GL_UNSIGNED_SHORT, 16, 0, 0, 0, 0, 0, false, false, true, false},  // tfR16UI
    {0x8238, GL_RG, GL_UNSIGNED_BYTE, 8, 8, 0, 0, 0, 0, false, false, true, false},  // tfRG8UI
    {0x8232, GL_RED_INTEGER, GL_UNSIGNED_BYTE, 8, 0, 0, 0, 0, 0, false, false, true, false},  // tfR8UI
    {0x823B, GL_RG, GL_INT, 32, 32, 0, 0, 0, 0, true, false, true, false},  // tfRG32I
    {0x8235, GL_RED_INTEGER, GL_INT, 32, 0, 0, 0, 0, 0, true, false, true, false},  // tfR32I
    {0x8239, GL_RG, GL_SHORT, 16, 16, 0, 0, 0, 0, true, false, true, false},  // tfRG16I
    {0x8233, GL_RED_INTEGER, GL_SHORT, 16, 0, 0, 0, 0, 0, true, false, true, false},  // tfR16I
    {0x8237, GL_RG, GL_BYTE, 8, 8, 0, 0, 0, 0, true, false, true, false},  // tfRG8I
    {0x8231, GL_RED_INTEGER, GL_BYTE, 8, 0, 0, 0, 0, 0, true, false, true, false},  // tfR8I
    {0x822B, GL_RG, GL_BYTE, 8, 8, 0, 0, 0, 0, false, false, false, false},  // tfRG8
    {0x8229, GL_RED, GL_BYTE, 8, 0, 0, 0, 0, 0, false, false, false, false},  // tfR8
    {0x822C, GL_RG, GL_SHORT, 16, 16, 0, 0, 0, 0, false, false, false, false},  // tfRG16
    {0x822A, GL_RED, GL_SHORT, 16, 0, 0, 0, 0, 0, false, false, false, false},  // tfR16
    {0x822F, GL_RG, GL_HALF_FLOAT, 16, 16, 0, 0, 0, 0, false, true, false, false},  // tfRG16F
    {0x822D, GL_RED, GL_HALF_FLOAT, 16, 0, 0, 0, 0, 0, false, true, false, false},  // tfR16F
    {0x8230, GL_RG, GL_FLOAT, 32, 32, 0, 0, 0, 0, false, true, false, false},  // tfRG32F
    {0x822E, GL_LUMINANCE, GL_FLOAT, 32, 0, 0, 0, 0, 0, false, true, false, false},  // tfR32F
    {0x8DBB, 0x8DBB, 0x8DBB, 0, 0, 0, 0, 0, 0, false, false, false, true},  // tfCOMPRESSED_RED_RGTC1
    {0x8DBC, 0x8DBC, 0x8DBC, 0, 0, 0, 0, 0, 0, true, false, false, true},  // tfCOMPRESSED_SIGNED_RED_RGTC1
    {0x8DBD, 0x8DBD, 0x8DBD, 0, 0, 0, 0, 0, 0, false, false, false, true},  // tfCOMPRESSED_RG_RGTC2
    {0x8DBE, 0x8DBE, 0x8DBE, 0, 0, 0, 0, 0, 0, true, false, false, true},  // tfCOMPRESSED_SIGNED_RG_RGTC2
    {0x8F94, GL_RED, GL_BYTE, 8, 0, 0, 0, 0, 0, true, false, false, false},  // tfR8_SNORM
    {0x8F95, GL_RG, GL_BYTE, 8, 8, 0, 0, 0, 0, true, false, false, false},  // tfRG8_SNORM
    {0x8F96, GL_RGB, GL_BYTE, 8, 8, 8, 0, 0, 0, true, false, false, false},  // tfRGB8_SNORM
    {0x8F97, GL_RGBA, GL_BYTE, 8, 8, 8, 8, 0, 0, true, false, false, false},  // tfRGBA8_SNORM
    {0x8F98, GL_RED, GL_SHORT, 16, 0, 0, 0, 0, 0, true, false, false, false},  // tfR16_SNORM
    {0x8F99, GL_RG, GL_SHORT, 16, 16, 0, 0, 0, 0, true, false, false, false},  // tfRG16_SNORM
    {0x8F9A, GL_RGB, GL_SHORT, 16, 16, 16, 0, 0, 0, true, false, false, false},  // tfRGB16_SNORM
    {0x8F9B, GL_RGBA, GL_SHORT, 16, 16, 16, 16, 0, 0, true, false, false, false},  // tfRGBA16_SNORM
};

namespace {

using T = TglInternalFormat;

// Every code of the table against the registry's constant of the same name
// (Mesa's headers); the 3Dc code is the one they lack.
struct TCodeCheck {
  // The member whose table row is checked.
  TglInternalFormat Format;
  // The registry's code that this row must carry.
  GLenum Code;
};
// Has one entry per format except tfCOMPRESSED_LUMINANCE_ALPHA_3DC. A new format needs a row in
// the table and an entry here, or the count test in CodesMatchTheRegistry fails.
constexpr TCodeCheck CodeChecks[] = {
    {T::tfALPHA4, GL_ALPHA4},
    {T::tfALPHA8, GL_ALPHA8},
    {T::tfALPHA12, GL_ALPHA12},
    {T::tfALPHA16, GL_ALPHA16},
    {T::tfDEPTH_COMPONENT16, GL_DEPTH_COMPONENT16},
    {T::tfDEPTH_COMPONENT24, GL_DEPTH_COMPONENT24},
    {T::tfDEPTH_COMPONENT32, GL_DEPTH_COMPONENT32},
    {T::tfLUMINANCE4, GL_LUMINANCE4},
    {T::tfLUMINANCE8, GL_LUMINANCE8},
    {T::tfLUMINANCE12, GL_LUMINANCE12},
    {T::tfLUMINANCE16, GL_LUMINANCE16},
    {T::tfLUMINANCE4_ALPHA4, GL_LUMINANCE4_ALPHA4},
    {T::tfLUMINANCE6_ALPHA2, GL_LUMINANCE6_ALPHA2},
    {T::tfLUMINANCE8_ALPHA8, GL_LUMINANCE8_ALPHA8},
    {T::tfLUMINANCE12_ALPHA4, GL_LUMINANCE12_ALPHA4},
    {T::tfLUMINANCE12_ALPHA12, GL_LUMINANCE12_ALPHA12},
    {T::tfLUMINANCE16_ALPHA16, GL_LUMINANCE16_ALPHA16},
    {T::tfINTENSITY4, GL_INTENSITY4},
    {T::tfINTENSITY8, GL_INTENSITY8},
    {T::tfINTENSITY12, GL_INTENSITY12},
    {T::tfINTENSITY16, GL_INTENSITY16},
    {T::tfR3_G3_B2, GL_R3_G3_B2},
    {T::tfRGB4, GL_RGB4},
    {T::tfRGB5, GL_RGB5},
    {T::tfRGB8, GL_RGB8},
    {T::tfRGB10, GL_RGB10},
    {T::tfRGB12, GL_RGB12},
    {T::tfR16G16B16, GL_RGB16},
    {T::tfRGBA2, GL_RGBA2},
    {T::tfRGBA4, GL_RGBA4},
    {T::tfRGB5_A1, GL_RGB5_A1},
    {T::tfRGBA8, GL_RGBA8},
    {T::tfRGB10_A2, GL_RGB10_A2},
    {T::tfRGBA12, GL_RGBA12},
    {T::tfR16G16B16A16, GL_RGBA16},
    {T::tfCOMPRESSED_RGB_S3TC_DXT1, GL_COMPRESSED_RGB_S3TC_DXT1_EXT},
    {T::tfCOMPRESSED_RGBA_S3TC_DXT1, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT},
    {T::tfCOMPRESSED_RGBA_S3TC_DXT3, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT},
    {T::tfCOMPRESSED_RGBA_S3TC_DXT5, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT},
    {T::tfSIGNED_LUMINANCE8, GL_SIGNED_LUMINANCE8_NV},
    {T::tfSIGNED_LUMINANCE8_ALPHA8, GL_SIGNED_LUMINANCE8_ALPHA8_NV},
    {T::tfSIGNED_RGB8, GL_SIGNED_RGB8_NV},
    {T::tfSIGNED_RGBA8, GL_SIGNED_RGBA8_NV},
    {T::tfSIGNED_RGB8_UNSIGNED_ALPHA8, GL_SIGNED_RGB8_UNSIGNED_ALPHA8_NV},
    {T::tfSIGNED_ALPHA8, GL_SIGNED_ALPHA8_NV},
    {T::tfSIGNED_INTENSITY8, GL_SIGNED_INTENSITY8_NV},
    {T::tfHILO16, GL_HILO16_NV},
    {T::tfSIGNED_HILO16, GL_SIGNED_HILO16_NV},
    {T::tfDSDT8, GL_DSDT8_NV},
    {T::tfDSDT8_MAG8, GL_DSDT8_MAG8_NV},
    {T::tfDSDT8_MAG8_INTENSITY8, GL_DSDT8_MAG8_INTENSITY8_NV},
    {T::tfHILO8, GL_HILO8_NV},
    {T::tfSIGNED_HILO8, GL_SIGNED_HILO8_NV},
    {T::tfFLOAT_R16, GL_FLOAT_R16_NV},
    {T::tfFLOAT_R32, GL_FLOAT_R32_NV},
    {T::tfFLOAT_RG16, GL_FLOAT_RG16_NV},
    {T::tfFLOAT_RGB16, GL_FLOAT_RGB16_NV},
    {T::tfFLOAT_RGBA16, GL_FLOAT_RGBA16_NV},
    {T::tfFLOAT_RG32, GL_FLOAT_RG32_NV},
    {T::tfFLOAT_RGB32, GL_FLOAT_RGB32_NV},
    {T::tfFLOAT_RGBA32, GL_FLOAT_RGBA32_NV},
    {T::tfRGBA_FLOAT32, GL_RGBA_FLOAT32_ATI},
    {T::tfRGB_FLOAT32, GL_RGB_FLOAT32_ATI},
    {T::tfALPHA_FLOAT32, GL_ALPHA_FLOAT32_ATI},
    {T::tfINTENSITY_FLOAT32, GL_INTENSITY_FLOAT32_ATI},
    {T::tfLUMINANCE_FLOAT32, GL_LUMINANCE_FLOAT32_ATI},
    {T::tfLUMINANCE_ALPHA_FLOAT32, GL_LUMINANCE_ALPHA_FLOAT32_ATI},
    {T::tfRGBA_FLOAT16, GL_RGBA_FLOAT16_ATI},
    {T::tfRGB_FLOAT16, GL_RGB_FLOAT16_ATI},
    {T::tfALPHA_FLOAT16, GL_ALPHA_FLOAT16_ATI},
    {T::tfINTENSITY_FLOAT16, GL_INTENSITY_FLOAT16_ATI},
    {T::tfLUMINANCE_FLOAT16, GL_LUMINANCE_FLOAT16_ATI},
    {T::tfLUMINANCE_ALPHA_FLOAT16, GL_LUMINANCE_ALPHA_FLOAT16_ATI},
    {T::tfDEPTH24_STENCIL8, GL_DEPTH24_STENCIL8},
    {T::tfDEPTH_COMPONENT32F, GL_DEPTH_COMPONENT32F},
    {T::tfDEPTH32F_STENCIL8, GL_DEPTH32F_STENCIL8},
    {T::tfSRGB8, GL_SRGB8},
    {T::tfSRGB8_ALPHA8, GL_SRGB8_ALPHA8},
    {T::tfSLUMINANCE8, GL_SLUMINANCE8},
    {T::tfSLUMINANCE8_ALPHA8, GL_SLUMINANCE8_ALPHA8},
    {T::tfCOMPRESSED_SRGB_S3TC_DXT1, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT},
    {T::tfCOMPRESSED_SRGB_ALPHA_S3TC_DXT1, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT},
    {T::tfCOMPRESSED_SRGB_ALPHA_S3TC_DXT3, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT},
    {T::tfCOMPRESSED_SRGB_ALPHA_S3TC_DXT5, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT},
    {T::tfRGB9_E5, GL_RGB9_E5},
    {T::tfR11F_G11F_B10F, GL_R11F_G11F_B10F},
    {T::tfCOMPRESSED_LUMINANCE_LATC1, GL_COMPRESSED_LUMINANCE_LATC1_EXT},
    {T::tfCOMPRESSED_SIGNED_LUMINANCE_LATC1, GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT},
    {T::tfCOMPRESSED_LUMINANCE_ALPHA_LATC2, GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT},
    {T::tfCOMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2, GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT},
    {T::tfRGBA32UI, GL_RGBA32UI},
    {T::tfRGB32UI, GL_RGB32UI},
    {T::tfALPHA32UI, GL_ALPHA32UI_EXT},
    {T::tfINTENSITY32UI, GL_INTENSITY32UI_EXT},
    {T::tfLUMINANCE32UI, GL_LUMINANCE32UI_EXT},
    {T::tfLUMINANCE_ALPHA32UI, GL_LUMINANCE_ALPHA32UI_EXT},
    {T::tfRGBA16UI, GL_RGBA16UI},
    {T::tfRGB16UI, GL_RGB16UI},
    {T::tfALPHA16UI, GL_ALPHA16UI_EXT},
    {T::tfINTENSITY16UI, GL_INTENSITY16UI_EXT},
    {T::tfLUMINANCE16UI, GL_LUMINANCE16UI_EXT},
    {T::tfLUMINANCE_ALPHA16UI, GL_LUMINANCE_ALPHA16UI_EXT},
    {T::tfRGBA8UI, GL_RGBA8UI},
    {T::tfRGB8UI, GL_RGB8UI},
    {T::tfALPHA8UI, GL_ALPHA8UI_EXT},
    {T::tfINTENSITY8UI, GL_INTENSITY8UI_EXT},
    {T::tfLUMINANCE8UI, GL_LUMINANCE8UI_EXT},
    {T::tfLUMINANCE_ALPHA8UI, GL_LUMINANCE_ALPHA8UI_EXT},
    {T::tfRGBA32I, GL_RGBA32I},
    {T::tfRGB32I, GL_RGB32I},
    {T::tfALPHA32I, GL_ALPHA32I_EXT},
    {T::tfINTENSITY32I, GL_INTENSITY32I_EXT},
    {T::tfLUMINANCE32I, GL_LUMINANCE32I_EXT},
    {T::tfLUMINANCE_ALPHA32I, GL_LUMINANCE_ALPHA32I_EXT},
    {T::tfRGBA16I, GL_RGBA16I},
    {T::tfRGB16I, GL_RGB16I},
    {T::tfALPHA16I, GL_ALPHA16I_EXT},
    {T::tfINTENSITY16I, GL_INTENSITY16I_EXT},
    {T::tfLUMINANCE16I, GL_LUMINANCE16I_EXT},
    {T::tfLUMINANCE_ALPHA16I, GL_LUMINANCE_ALPHA16I_EXT},
    {T::tfRGBA8I, GL_RGBA8I},
    {T::tfRGB8I, GL_RGB8I},
    {T::tfALPHA8I, GL_ALPHA8I_EXT},
    {T::tfINTENSITY8I, GL_INTENSITY8I_EXT},
    {T::tfLUMINANCE8I, GL_LUMINANCE8I_EXT},
    {T::tfLUMINANCE_ALPHA8I, GL_LUMINANCE_ALPHA8I_EXT},
    {T::tfRG32UI, GL_RG32UI},
    {T::tfR32UI, GL_R32UI},
    {T::tfRG16UI, GL_RG16UI},
    {T::tfR16UI, GL_R16UI},
    {T::tfRG8UI, GL_RG8UI},
    {T::tfR8UI, GL_R8UI},
    {T::tfRG32I, GL_RG32I},
    {T::tfR32I, GL_R32I},
    {T::tfRG16I, GL_RG16I},
    {T::tfR16I, GL_R16I},
    {T::tfRG8I, GL_RG8I},
    {T::tfR8I, GL_R8I},
    {T::tfRG8, GL_RG8},
    {T::tfR8, GL_R8},
    {T::tfRG16, GL_RG16},
    {T::tfR16, GL_R16},
    {T::tfRG16F, GL_RG16F},
    {T::tfR16F, GL_R16F},
    {T::tfRG32F, GL_RG32F},
    {T::tfR32F, GL_R32F},
    {T::tfCOMPRESSED_RED_RGTC1, GL_COMPRESSED_RED_RGTC1},
    {T::tfCOMPRESSED_SIGNED_RED_RGTC1, GL_COMPRESSED_SIGNED_RED_RGTC1},
    {T::tfCOMPRESSED_RG_RGTC2, GL_COMPRESSED_RG_RGTC2},
    {T::tfCOMPRESSED_SIGNED_RG_RGTC2, GL_COMPRESSED_SIGNED_RG_RGTC2},
    {T::tfR8_SNORM, GL_R8_SNORM},
    {T::tfRG8_SNORM, GL_RG8_SNORM},
    {T::tfRGB8_SNORM, GL_RGB8_SNORM},
    {T::tfRGBA8_SNORM, GL_RGBA8_SNORM},
    {T::tfR16_SNORM, GL_R16_SNORM},
    {T::tfRG16_SNORM, GL_RG16_SNORM},
    {T::tfRGB16_SNORM, GL_RGB16_SNORM},
    {T::tfRGBA16_SNORM, GL_RGBA16_SNORM},
};

// Evaluated only at compile time, by the static_assert at the end.
constexpr bool CodesMatchTheRegistry() {
  for (const TCodeCheck& c : CodeChecks) {
    // Reads the row at the member's ordinal. A row shifted by one position or carrying the wrong
    // code makes the function return false.
    if (TextureFormatTable[static_cast<int>(c.Format)].InternalFormat != c.Code) return false;
  }
  // Besides matching codes, the number of checks must be one short of InternalFormatCount. The one
  // row left over is the 3DC row, which is compared with a literal instead of a named constant.
  return sizeof(CodeChecks) / sizeof(TCodeCheck) == InternalFormatCount - 1 &&
         TextureFormatTable[static_cast<int>(T::tfCOMPRESSED_LUMINANCE_ALPHA_3DC)].InternalFormat == 0x8837;
}

// Indexed by TglTextureTarget's ordinal; ordinal 0 maps to 0, a code that TextureTargetFromGL
// refuses to look up.
constexpr GLenum TargetTable[TextureTargetCount] = {
    0, GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_1D_ARRAY, GL_TEXTURE_2D_ARRAY, GL_TEXTURE_RECTANGLE,
    GL_TEXTURE_BUFFER, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_2D_MULTISAMPLE, GL_TEXTURE_2D_MULTISAMPLE_ARRAY,
    GL_TEXTURE_CUBE_MAP_ARRAY};
// Pins two entries to fixed codes, which catches a target table shifted against its enumeration.
static_assert(TargetTable[static_cast<int>(TglTextureTarget::ttTextureCubeArray)] == 0x9009 &&
              TargetTable[static_cast<int>(TglTextureTarget::ttTextureRect)] == 0x84F5);

// Shared by the per-format lookups. format must be a listed member, because its ordinal indexes
// the table without a check.
const TextureFormatDescriptor& Row(TglInternalFormat format) { return TextureFormatTable[static_cast<int>(format)]; }

}  // namespace

// The code handed to OpenGL as the internal format: tfRGBA8 gives GL_RGBA8, as the compile-time
// check confirms.
GLenum InternalFormatOfTextureFormat(TglInternalFormat format) { return Row(format).InternalFormat; }

// Reverse of InternalFormatOfTextureFormat. Rows are searched in ordinal order, and the first one
// whose code matches decides the result.
TglInternalFormat TextureFormatOfInternalFormat(GLenum code) {
  for (int i = 0; i < InternalFormatCount; ++i) {
    if (TextureFormatTable[i].InternalFormat == code) return static_cast<TglInternalFormat>(i);
  }
  // Reached when no row carries the code, for example for 0.
  AssertionFailed();
}

// Both outputs come from the same row; for a compressed format both receive the compressed code
// itself.
void BaseFormatAndTypeOfTextureFormat(TglInternalFormat format, GLenum& baseFormat, GLenum& dataType) {
  baseFormat = Row(format).BaseFormat;
  dataType = Row(format).DataType;
}

// Example: tfRGBA8 has GL_RGBA and GL_UNSIGNED_BYTE, so 4 components × 1 byte = 4. tfRGB5 has a
// packed 5_6_5 short, so the result is 2 whatever its component count.
int PixelSizeOfTextureFormat(TglInternalFormat format) {
  return PixelSizeOfFormatAndType(Row(format).BaseFormat, Row(format).DataType);
}

// Multiplies a component count taken from baseFormat by a byte size taken from dataType. Packed
// and compressed types are the exception: their size depends on the type alone.
int PixelSizeOfFormatAndType(GLenum baseFormat, GLenum dataType) {
  // Every base format not listed below counts as one component. This includes GL_ALPHA,
  // GL_LUMINANCE, GL_RED, GL_RED_INTEGER, the depth formats and the compressed codes.
  int components = 1;
  switch (baseFormat) {
    case GL_RGB:
    case GL_BGR:
    case GL_RGB_INTEGER:
      components = 3;
      break;
    // Four components, including the BGRA order and the integer variant.
    case GL_RGBA:
    case GL_BGRA:
    case GL_RGBA_INTEGER:
      components = 4;
      break;
    // Two components: luminance-alpha and red-green, in both normalized and integer forms.
    case GL_LUMINANCE_ALPHA:
    case GL_RG:
    case GL_RG_INTEGER:
    case GL_LUMINANCE_ALPHA_INTEGER_EXT:
      components = 2;
      break;
  }
  switch (dataType) {
    // One byte per component, so GL_RGB with GL_BYTE gives 3.
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
    case GL_BITMAP:
      return components;
    // Two bytes per component, with GL_HALF_FLOAT counted like a short: GL_RGBA with GL_HALF_FLOAT
    // gives 4 × 2 = 8.
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_HALF_FLOAT:
      return components * 2;
    // Four bytes per component: tfRGBA32UI gives 4 × 4 = 16.
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
      return components * 4;
    // Packed types hold the whole pixel, so the component count is ignored: GL_UNSIGNED_BYTE_3_3_2
    // gives 1 byte even with GL_RGB.
    case GL_UNSIGNED_BYTE_3_3_2:
    case GL_UNSIGNED_BYTE_2_3_3_REV:
      return 1;
    // Every packed 16-bit type gives 2 bytes, whether its fields are in normal or reversed order.
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_5_5_5_1:
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_5_6_5_REV:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV:
    case GL_UNSIGNED_SHORT_1_5_5_5_REV:
      return 2;
    // Every packed 32-bit type gives 4 bytes, among them the 10_10_10_2 type that tfRGB10 and
    // tfRGB10_A2 use.
    case GL_UNSIGNED_INT_8_8_8_8:
    case GL_UNSIGNED_INT_10_10_10_2:
    case GL_UNSIGNED_INT_8_8_8_8_REV:
    case GL_UNSIGNED_INT_2_10_10_10_REV:
      return 4;
    // Compressed rows repeat their code as the data type, so they reach this point. The result is
    // the byte size of one 4×4 block: 8 for the DXT1, LATC1 and RGTC1 codes.
    case GL_COMPRESSED_RGB_S3TC_DXT1_EXT:
    case GL_COMPRESSED_RGBA_S3TC_DXT1_EXT:
    case GL_COMPRESSED_SRGB_S3TC_DXT1_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT:
    case GL_COMPRESSED_LUMINANCE_LATC1_EXT:
    case GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT:
    case GL_COMPRESSED_RED_RGTC1:
    case GL_COMPRESSED_SIGNED_RED_RGTC1:
      return 8;
    // The DXT3 and DXT5 codes, the two-channel LATC2 and RGTC2 codes and the 3DC code give 16
    // bytes per block.
    case GL_COMPRESSED_RGBA_S3TC_DXT3_EXT:
    case GL_COMPRESSED_RGBA_S3TC_DXT5_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT:
    case GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT:
    case GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT:
    case 0x8837:  // GL_COMPRESSED_LUMINANCE_ALPHA_3DC_ATI
    case GL_COMPRESSED_RG_RGTC2:
    case GL_COMPRESSED_SIGNED_RG_RGTC2:
      return 16;
  }
  // Any other data type falls back to 1 byte per pixel instead of failing.
  return 1;
}

// Maps eight uncompressed formats to the generic compressed format with the same channels, which
// leaves the choice of compression scheme to OpenGL. Every other format reaches AssertionFailed,
// so callers must only pass one of the eight.
GLenum GenericCompressedFormat(TglInternalFormat format) {
  switch (format) {
    case T::tfALPHA8:
      return GL_COMPRESSED_ALPHA;
    case T::tfLUMINANCE8:
      return GL_COMPRESSED_LUMINANCE;
    case T::tfLUMINANCE8_ALPHA8:
      return GL_COMPRESSED_LUMINANCE_ALPHA;
    case T::tfINTENSITY8:
      return GL_COMPRESSED_INTENSITY;
    // Both 16-bit and 8-bit RGB map to GL_COMPRESSED_RGB, just as tfRGBA4 and tfRGBA8 both map to
    // GL_COMPRESSED_RGBA below.
    case T::tfRGB5:
    case T::tfRGB8:
      return GL_COMPRESSED_RGB;
    case T::tfRGBA4:
    case T::tfRGBA8:
      return GL_COMPRESSED_RGBA;
    default:
      // Float, integer, depth, signed and already compressed formats all end up here.
      AssertionFailed();
  }
}

// Each of these three predicates reads one field of the format's row and does no other work.
bool IsFloatFormat(TglInternalFormat format) { return Row(format).Float; }
bool IsDepthFormat(TglInternalFormat format) { return Row(format).DepthBits > 0; }
bool IsCompressedFormat(TglInternalFormat format) { return Row(format).Compressed; }
bool IsTextureFormatSupported(TglInternalFormat) { return true; }
bool IsGLTargetSupported(GLenum) { return true; }
// Converts the target to its GL code first, so it answers exactly what IsGLTargetSupported answers
// for that code.
bool IsTextureTargetSupported(TglTextureTarget target) { return IsGLTargetSupported(GLTargetOfTextureTarget(target)); }

// Returns true for every code except the rectangle and the two multisample targets, which cannot
// hold mipmap levels in OpenGL.
bool IsMipmapTarget(GLenum target) {
  return target != GL_TEXTURE_RECTANGLE && target != GL_TEXTURE_2D_MULTISAMPLE &&
         target != GL_TEXTURE_2D_MULTISAMPLE_ARRAY;
}

// A lookup by ordinal with no range check, so target must be a listed member.
GLenum GLTargetOfTextureTarget(TglTextureTarget target) { return TargetTable[static_cast<int>(target)]; }

// Reverse of GLTargetOfTextureTarget, by a linear search over TargetTable.
TglTextureTarget TextureTargetFromGL(GLenum target) {
  // 0 and GL_TEXTURE_BUFFER are never searched for, so both reach AssertionFailed even though the
  // table holds them.
  if (target != 0 && target != GL_TEXTURE_BUFFER) {
    for (int i = 0; i < TextureTargetCount; ++i) {
      // The first matching ordinal decides the result.
      if (TargetTable[i] == target) return static_cast<TglTextureTarget>(i);
    }
  }
  // Reached for the two excluded codes and for any code the table lacks.
  AssertionFailed("Error: Unknown type!");
}

// Placed after the tables so that CodesMatchTheRegistry sees them complete. A mismatched code
// stops compilation with this message.
static_assert(CodesMatchTheRegistry(), "an internal-format code differs from the registry's");

}  // namespace gl
