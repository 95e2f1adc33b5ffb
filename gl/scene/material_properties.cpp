/*
 * Builds the stream property tables for materials and everything they contain: faces, depth,
 * blending, textures and their images, extra textures, library materials, the library and the
 * shader. Each table is built once, the first time it is asked for, through a function-local
 * static, and the larger tables reuse the smaller ones. ImageProperty and its helpers send a
 * texture's image properties on to the image object, but only when that image is of the expected
 * class. PictureData and GraphicOfPictureData write and read the binary picture blocks that the
 * image and cube-map faces use. Two stream classes, the material library and the shader, are
 * registered during static initialisation.
 */
#include "gl/scene/material_properties.h"

#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "gl/core/exceptions.h"
#include "gl/materials/material.h"
#include "gl/materials/material_library.h"
#include "gl/materials/shader.h"
#include "gl/materials/texture.h"
#include "gl/materials/texture_ex.h"
#include "gl/materials/texture_image.h"
#include "gl/scene/custom_scene_object.h"

namespace gl {

namespace {

// --- Member names ---------------------------------------------------------------------

const std::vector<std::string>& ComparisonFunctionMembers() {
  // Shared by DepthCompareFunction, AlphaFunctType and TextureCompareFunc; the static keeps a
  // single copy for all three.
  static const std::vector<std::string> members = {"cfNever", "cfAlways",   "cfLess",    "cfLEqual",
                                                   "cfEqual", "cfGreater", "cfNotEqual", "cfGEqual"};
  return members;
}

// Used by the four blending factor properties built in BlendingParamsProperties.
const std::vector<std::string>& BlendFunctionMembers() {
  static const std::vector<std::string> members = {
      "bfZero",          "bfOne",           "bfSrcColor",         "bfOneMinusSrcColor",      "bfDstColor",
      "bfOneMinusDstColor", "bfSrcAlpha",   "bfOneMinusSrcAlpha", "bfDstAlpha",              "bfOneMinusDstAlpha",
      "bfConstantColor", "bfOneMinusConstantColor", "bfConstantAlpha", "bfOneMinusConstantAlpha", "bfSrcAlphaSat"};
  return members;
}

// Shared by TextureWrapS, TextureWrapT and TextureWrapR.
const std::vector<std::string>& SeparateWrapMembers() {
  static const std::vector<std::string> members = {"twRepeat",           "twClampToEdge",
                                                   "twClampToBorder",    "twMirrorRepeat",
                                                   "twMirrorClampToEdge", "twMirrorClampToBorder"};
  return members;
}

// The names that TextureFormatEx reads and writes.
const std::vector<std::string>& InternalFormatMembers() {
  static const std::vector<std::string> members = {
      "tfALPHA4", "tfALPHA8", "tfALPHA12", "tfALPHA16", "tfDEPTH_COMPONENT16", "tfDEPTH_COMPONENT24",
      "tfDEPTH_COMPONENT32", "tfLUMINANCE4", "tfLUMINANCE8", "tfLUMINANCE12", "tfLUMINANCE16", "tfLUMINANCE4_ALPHA4",
      "tfLUMINANCE6_ALPHA2", "tfLUMINANCE8_ALPHA8", "tfLUMINANCE12_ALPHA4", "tfLUMINANCE12_ALPHA12",
      "tfLUMINANCE16_ALPHA16", "tfINTENSITY4", "tfINTENSITY8", "tfINTENSITY12", "tfINTENSITY16", "tfR3_G3_B2",
      "tfRGB4", "tfRGB5", "tfRGB8", "tfRGB10", "tfRGB12", "tfR16G16B16", "tfRGBA2", "tfRGBA4", "tfRGB5_A1", "tfRGBA8",
      "tfRGB10_A2", "tfRGBA12", "tfR16G16B16A16", "tfCOMPRESSED_RGB_S3TC_DXT1", "tfCOMPRESSED_RGBA_S3TC_DXT1",
      "tfCOMPRESSED_RGBA_S3TC_DXT3", "tfCOMPRESSED_RGBA_S3TC_DXT5", "tfSIGNED_LUMINANCE8",
      "tfSIGNED_LUMINANCE8_ALPHA8", "tfSIGNED_RGB8", "tfSIGNED_RGBA8", "tfSIGNED_RGB8_UNSIGNED_ALPHA8",
      "tfSIGNED_ALPHA8", "tfSIGNED_INTENSITY8", "tfHILO16", "tfSIGNED_HILO16", "tfDSDT8", "tfDSDT8_MAG8",
      "tfDSDT8_MAG8_INTENSITY8", "tfHILO8", "tfSIGNED_HILO8", "tfFLOAT_R16", "tfFLOAT_R32", "tfFLOAT_RG16",
      "tfFLOAT_RGB16", "tfFLOAT_RGBA16", "tfFLOAT_RG32", "tfFLOAT_RGB32", "tfFLOAT_RGBA32", "tfRGBA_FLOAT32",
      "tfRGB_FLOAT32", "tfALPHA_FLOAT32", "tfINTENSITY_FLOAT32", "tfLUMINANCE_FLOAT32", "tfLUMINANCE_ALPHA_FLOAT32",
      "tfRGBA_FLOAT16", "tfRGB_FLOAT16", "tfALPHA_FLOAT16", "tfINTENSITY_FLOAT16", "tfLUMINANCE_FLOAT16",
      "tfLUMINANCE_ALPHA_FLOAT16", "tfDEPTH24_STENCIL8", "tfDEPTH_COMPONENT32F", "tfDEPTH32F_STENCIL8", "tfSRGB8",
      "tfSRGB8_ALPHA8", "tfSLUMINANCE8", "tfSLUMINANCE8_ALPHA8", "tfCOMPRESSED_SRGB_S3TC_DXT1",
      "tfCOMPRESSED_SRGB_ALPHA_S3TC_DXT1", "tfCOMPRESSED_SRGB_ALPHA_S3TC_DXT3", "tfCOMPRESSED_SRGB_ALPHA_S3TC_DXT5",
      "tfRGB9_E5", "tfR11F_G11F_B10F", "tfCOMPRESSED_LUMINANCE_LATC1", "tfCOMPRESSED_SIGNED_LUMINANCE_LATC1",
      "tfCOMPRESSED_LUMINANCE_ALPHA_LATC2", "tfCOMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2",
      "tfCOMPRESSED_LUMINANCE_ALPHA_3DC", "tfRGBA32UI", "tfRGB32UI", "tfALPHA32UI", "tfINTENSITY32UI",
      "tfLUMINANCE32UI", "tfLUMINANCE_ALPHA32UI", "tfRGBA16UI", "tfRGB16UI", "tfALPHA16UI", "tfINTENSITY16UI",
      "tfLUMINANCE16UI", "tfLUMINANCE_ALPHA16UI", "tfRGBA8UI", "tfRGB8UI", "tfALPHA8UI", "tfINTENSITY8UI",
      "tfLUMINANCE8UI", "tfLUMINANCE_ALPHA8UI", "tfRGBA32I", "tfRGB32I", "tfALPHA32I", "tfINTENSITY32I",
      "tfLUMINANCE32I", "tfLUMINANCE_ALPHA32I", "tfRGBA16I", "tfRGB16I", "tfALPHA16I", "tfINTENSITY16I",
      "tfLUMINANCE16I", "tfLUMINANCE_ALPHA16I", "tfRGBA8I", "tfRGB8I", "tfALPHA8I", "tfINTENSITY8I", "tfLUMINANCE8I",
      "tfLUMINANCE_ALPHA8I", "tfRG32UI", "tfR32UI", "tfRG16UI", "tfR16UI", "tfRG8UI", "tfR8UI", "tfRG32I", "tfR32I",
      "tfRG16I", "tfR16I", "tfRG8I", "tfR8I", "tfRG8", "tfR8", "tfRG16", "tfR16", "tfRG16F", "tfR16F", "tfRG32F",
      "tfR32F", "tfCOMPRESSED_RED_RGTC1", "tfCOMPRESSED_SIGNED_RED_RGTC1", "tfCOMPRESSED_RG_RGTC2",
      "tfCOMPRESSED_SIGNED_RG_RGTC2", "tfR8_SNORM", "tfRG8_SNORM", "tfRGB8_SNORM", "tfRGBA8_SNORM", "tfR16_SNORM",
      "tfRG16_SNORM", "tfRGB16_SNORM", "tfRGBA16_SNORM"};
  return members;
}

// --- Pictures ---------------------------------------------------------------------------

constexpr std::string_view kBitmapClass = "TBitmap";
// These class names are the ones written into picture blocks, and the only ones
// GraphicOfPictureData accepts.
constexpr std::string_view kPngClass = "TPngImage";

// --- Faces, depth, blending ---------------------------------------------------------

const std::vector<TPublishedProperty>& FaceProperties() {
  // Shininess defaults to 0; the four colours go through ColorProperty, with no default given
  // here.
  static const std::vector<TPublishedProperty> table = [] {
    using F = T3DFaceProperties;
    return std::vector<TPublishedProperty>{
        ColorProperty<F>("Ambient", &F::Ambient),
        ColorProperty<F>("Diffuse", &F::Diffuse),
        ColorProperty<F>("Emission", &F::Emission),
        IntegerProperty<F>("Shininess", &F::Shininess, &F::SetShininess, 0),
        ColorProperty<F>("Specular", &F::Specular),
    };
  }();
  return table;
}

// ZFar is skipped when it equals 1.
const std::vector<TPublishedProperty>& DepthProperties() {
  static const std::vector<TPublishedProperty> table = [] {
    using D = T3DDepthProperties;
    return std::vector<TPublishedProperty>{
        SingleProperty<D>("ZNear", &D::ZNear, &D::SetZNear, 0),
        SingleProperty<D>("ZFar", &D::ZFar, &D::SetZFar, 1, TStoreRule::srWhenNotDefault),
        EnumProperty<D>("DepthCompareFunction", &D::DepthCompareFunction, &D::SetDepthCompareFunction,
                        ComparisonFunctionMembers(), T3DComparisonFunction::cfLEqual),
        BooleanProperty<D>("DepthTest", &D::DepthTest, &D::SetDepthTest, true),
        BooleanProperty<D>("DepthWrite", &D::DepthWrite, &D::SetDepthWrite, true),
        BooleanProperty<D>("DepthClamp", &D::DepthClamp, &D::SetDepthClamp, false),
    };
  }();
  return table;
}

// Used for BlendingParams without the material's own-properties test, so these are written
// according to their own rules.
const std::vector<TPublishedProperty>& BlendingParamsProperties() {
  static const std::vector<TPublishedProperty> table = [] {
    using B = T3DBlendingParameters;
    // Marked srAlways, but the StoredIf below replaces the test with StoreAlphaFuncRef.
    TPublishedProperty reference =
        SingleProperty<B>("AlphaFuncRef", &B::AlphaFuncRef, &B::SetAlphaFuncRef, 0, TStoreRule::srAlways);
    reference.StoredIf = [](TPersistent& o) { return static_cast<B&>(o).StoreAlphaFuncRef(); };
    // Builds one factor property; its default comes from the name's ending.
    const auto factor = [](const char* name, auto get, auto set) {
      // For example, BlendFuncSFactor and AlphaBlendFuncSFactor default to bfSrcAlpha, and the two
      // DFactor names to bfOneMinusSrcAlpha.
      return EnumProperty<B>(name, get, set, BlendFunctionMembers(),
                             std::string_view(name).ends_with("SFactor") ? T3DBlendFunction::bfSrcAlpha
                                                                         : T3DBlendFunction::bfOneMinusSrcAlpha);
    };
    return std::vector<TPublishedProperty>{
        BooleanProperty<B>("UseAlphaFunc", &B::UseAlphaFunc, &B::SetUseAlphaFunc, false),
        EnumProperty<B>("AlphaFunctType", &B::AlphaFunctType, &B::SetAlphaFunctType, ComparisonFunctionMembers(),
                        T3DComparisonFunction::cfGreater),
        std::move(reference),
        BooleanProperty<B>("UseBlendFunc", &B::UseBlendFunc, &B::SetUseBlendFunc, true),
        // Before the factors: the alpha factors follow the colour ones
        // until it is set.
        BooleanProperty<B>("SeparateBlendFunc", &B::SeparateBlendFunc, &B::SetSeparateBlendFunc, false),
        factor("BlendFuncSFactor", &B::BlendFuncSFactor, &B::SetBlendFuncSFactor),
        factor("BlendFuncDFactor", &B::BlendFuncDFactor, &B::SetBlendFuncDFactor),
        factor("AlphaBlendFuncSFactor", &B::AlphaBlendFuncSFactor, &B::SetAlphaBlendFuncSFactor),
        factor("AlphaBlendFuncDFactor", &B::AlphaBlendFuncDFactor, &B::SetAlphaBlendFuncDFactor),
    };
  }();
  return table;
}

// --- The texture's image ------------------------------------------------------------

// The texture's image as an image of class I; a property of another class
// of image than the one the stream named before is refused.
template <class I>
I& ImageAs(T3DTexture& texture, const std::string& property) {
  // Needs the exact class: the typeid test refuses a class derived from I, which the dynamic_cast
  // alone would let through.
  auto* image = dynamic_cast<I*>(&texture.Image());
  if (!image || typeid(*image) != typeid(I))
    PropertyValueError(property, "propriété d'une autre classe d'image que " + texture.ImageClassName());
  return *image;
}

template <class I>
bool ImageIs(TPersistent& o) {
  // An exact class test, so a derived image counts as a different class.
  const T3DTextureImage& image = static_cast<T3DTexture&>(o).Image();
  return typeid(image) == typeid(I);
}

// A property of the image of class I (named "Image.<name>" in the table
// of I), read and written on the texture's image.
template <class I>
TPublishedProperty ImageProperty(TPublishedProperty p) {
  const auto image = [](TPersistent& o) -> TPersistent& { return static_cast<T3DTexture&>(o).Image(); };
  // Reading does not check the class; ImageIs in StoredIf keeps other images from being written.
  p.Get = [get = p.Get, image](TPersistent& o) { return get(image(o)); };
  // Writing goes through ImageAs, which reports an error when the stream gives a property of
  // another image class.
  p.Set = [set = p.Set, name = p.Name](TPersistent& o, const TStreamValue& v, TStreamFixups& fixups) {
    set(ImageAs<I>(static_cast<T3DTexture&>(o), name), v, fixups);
  };
  // Written only for an image of exactly class I, and then only if the property's own test, if
  // any, holds on that image.
  p.StoredIf = [own = p.StoredIf, image](TPersistent& o) { return ImageIs<I>(o) && (!own || own(image(o))); };
  return p;
}

// A side or the depth of a blank image within its bounds; the working
// image of the three sizes stays below the most a blank image may take.
void SetBlankSize(T3DBlankImage& image, int32_t value, const char* name, int index) {
  // index 0 is the width, 1 the height and 2 the depth; the depth may be 0, and a side must be at
  // least 1.
  value = Within(name, value, index == 2 ? 0 : 1, index == 2 ? kMaxBlankImageDepth : kMaxBlankImageSide);
  // 64-bit sizes keep the product below from overflowing for sides near their limit.
  int64_t sizes[3] = {image.Width(), image.Height(), image.Depth()};
  sizes[index] = value;
  // A depth of 0 counts as 1, at 4 bytes per texel: 256 × 256 × 0 gives 256 × 256 × 1 × 4 = 262144
  // bytes.
  if (sizes[0] * sizes[1] * std::max<int64_t>(sizes[2], 1) * 4 > kMaxBlankImageBytes)
    PropertyValueError(name, "une image vide de " + std::to_string(sizes[0]) + " x " + std::to_string(sizes[1]) +
                                 " x " + std::to_string(sizes[2]) + " est trop grande");
  // Only the checked dimension changes; when the check reports an error, none of them does.
  if (index == 0) image.SetWidth(value);
  if (index == 1) image.SetHeight(value);
  if (index == 2) image.SetDepth(value);
}

// A picture of an image of class I as its graphic's "Data" block, written
// when it holds one.
template <class I>
TPublishedProperty PictureDataProperty(const std::string& name, std::function<TPicture&(I&)> picture) {
  // The getter dereferences the graphic; the StoredIf below keeps it from running when there is
  // none.
  TPublishedProperty p = BinaryProperty<I>(
      name + ".Data", [picture](I& image) { return PictureData(*picture(image).Graphic()); },
      [picture, name](I& image, std::string_view data) {
        picture(image).TakeGraphic(GraphicOfPictureData(data, name + ".Data"));
      },
      0, TStoreRule::srAlways);
  // A picture with no graphic is not written.
  p.StoredIf = [picture](TPersistent& o) { return picture(static_cast<I&>(o)).Graphic() != nullptr; };
  return ImageProperty<I>(std::move(p));
}

// Appends every image class's properties to the texture table, each one guarded by ImageProperty.
void AddImageProperties(std::vector<TPublishedProperty>& r) {
  using B = T3DBlankImage;
  // Captures r by reference; it is called only while this function runs.
  const auto blankSize = [&r](const char* name, int32_t def, int index, int32_t (B::*get)()) {
    r.push_back(ImageProperty<B>(IntegerProperty<B>(
        name, get, [name, index](B& b, int32_t v) { SetBlankSize(b, v, name, index); }, def)));
  };
  // The defaults are 256 for both sides and 0 for the depth; every value passes through
  // SetBlankSize.
  blankSize("Image.Width", 256, 0, &B::Width);
  blankSize("Image.Height", 256, 1, &B::Height);
  blankSize("Image.Depth", 0, 2, &B::Depth);
  r.push_back(ImageProperty<B>(BooleanProperty<B>("Image.CubeMap", &B::CubeMap, &B::SetCubeMap, false)));
  r.push_back(ImageProperty<B>(BooleanProperty<B>("Image.TextureArray", &B::TextureArray, &B::SetTextureArray, false)));
  // Stored as the raw GLenum integer on every write, with GL_RGBA as its default.
  r.push_back(ImageProperty<B>(IntegerProperty<B>(
      "Image.ColorFormat", [](B& b) { return static_cast<int32_t>(b.ColorFormat); },
      [](B& b, int32_t v) { b.ColorFormat = static_cast<GLenum>(v); }, GL_RGBA, TStoreRule::srAlways)));

  using P = T3DPersistentImage;
  // Appears in the stream as Image.Picture.Data.
  r.push_back(PictureDataProperty<P>("Image.Picture", [](P& p) -> TPicture& { return p.Picture(); }));

  using F = T3DPicFileImage;
  r.push_back(ImageProperty<F>(StringProperty<F>("Image.PictureFileName", &F::PictureFileName, &F::SetPictureFileName)));

  using M = T3DCubeMapImage;
  // Faces 0 to 5 go to Image.PicturePX.Data through Image.PictureNZ.Data, each read with Face(i).
  const char* faces[6] = {"PicturePX", "PictureNX", "PicturePY", "PictureNY", "PicturePZ", "PictureNZ"};
  for (int i = 0; i < 6; ++i)
    r.push_back(PictureDataProperty<M>(std::string("Image.") + faces[i], [i](M& m) -> TPicture& { return m.Face(i); }));
}

// Mapping coordinates: made on request, written when made and away from
// their initial value.
TPublishedProperty MappingProperty(const char* name, int index) {
  using T = T3DTexture;
  // index 0 to 3 picks S, T, R or Q; any other index falls to Q.
  const auto coordinates = [index](T& t) -> T3DCoordinates4& {
    switch (index) {
      case 0: return t.MappingSCoordinates();
      case 1: return t.MappingTCoordinates();
      case 2: return t.MappingRCoordinates();
      default: return t.MappingQCoordinates();
    }
  };
  TPublishedProperty p = CoordinatesProperty<T>(std::string(name), coordinates);
  // Two tests, in order: the coordinates exist, then they differ from their initial value.
  p.StoredIf = [index, coordinates](TPersistent& o) {
    auto& t = static_cast<T&>(o);
    // Checked first so that asking for the coordinates does not make them.
    if (!t.HasMappingCoordinates(index)) return false;
    // A 1 at the coordinate's own index: S starts as (1, 0, 0, 0), T as (0, 1, 0, 0), R as (0, 0,
    // 1, 0) and Q as (0, 0, 0, 1).
    TVector4f initial{0, 0, 0, 0};
    (&initial.X)[index] = 1;
    const TVector4f& v = coordinates(t).AsVector();
    // Exact comparison; any change at all gets written.
    return !(v.X == initial.X && v.Y == initial.Y && v.Z == initial.Z && v.W == initial.W);
  };
  return p;
}

// Order matters when reading: ImageClassName comes before the image properties, and TextureFormat
// before TextureFormatEx.
std::vector<TPublishedProperty> MakeTextureProperties() {
  using T = T3DTexture;
  std::vector<TPublishedProperty> r;
  // The class first: the image's own properties are read into the image
  // it makes.
  TPublishedProperty imageClass = StringProperty<T>("ImageClassName", &T::ImageClassName, &T::SetImageClassName);
  // A custom setter checks the value before it makes the image.
  imageClass.Set = [](TPersistent& o, const TStreamValue& v, TStreamFixups&) {
    // Only a string value is accepted for the class name.
    published_detail::ExpectKind("ImageClassName", v, TStreamKind::skString);
    // An unknown class name is reported as an error, and SetImageClassName is not called.
    if (!TextureImageClassNamed(v.Text)) PropertyValueError("ImageClassName", "classe d'image inconnue « " + v.Text + " »");
    static_cast<T&>(o).SetImageClassName(v.Text);
  };
  // Not written for a T3DPersistentImage.
  imageClass.StoredIf = [](TPersistent& o) { return !ImageIs<T3DPersistentImage>(o); };
  r.push_back(std::move(imageClass));
  // Sits right after the class name, so a blank, picture, file or cube-map property reaches an
  // image of the class just read.
  AddImageProperties(r);
  r.push_back(EnumProperty<T>("ImageAlpha", &T::ImageAlpha, &T::SetImageAlpha,
                              {"tiaDefault", "tiaAlphaFromIntensity", "tiaSuperBlackTransparent", "tiaLuminance",
                               "tiaLuminanceSqrt", "tiaOpaque", "tiaTopLeftPointColorTransparent",
                               "tiaInverseLuminance", "tiaInverseLuminanceSqrt",
                               "tiaBottomRightPointColorTransparent"},
                              T3DTextureImageAlpha::tiaDefault));
  r.push_back(SingleProperty<T>("ImageBrightness", &T::ImageBrightness, &T::SetImageBrightness, 1,
                                TStoreRule::srWhenNotDefault));
  r.push_back(SingleProperty<T>("ImageGamma", &T::ImageGamma, &T::SetImageGamma, 1, TStoreRule::srWhenNotDefault));
  r.push_back(EnumProperty<T>("MagFilter", &T::MagFilter, &T::SetMagFilter, {"maNearest", "maLinear"},
                              T3DMagFilter::maLinear));
  r.push_back(EnumProperty<T>("MinFilter", &T::MinFilter, &T::SetMinFilter,
                              {"miNearest", "miLinear", "miNearestMipmapNearest", "miLinearMipmapNearest",
                               "miNearestMipmapLinear", "miLinearMipmapLinear"},
                              T3DMinFilter::miLinearMipmapLinear));
  r.push_back(EnumProperty<T>("TextureMode", &T::TextureMode, &T::SetTextureMode,
                              {"tmDecal", "tmModulate", "tmBlend", "tmReplace", "tmAdd"}, T3DTextureMode::tmDecal));
  r.push_back(EnumProperty<T>("TextureWrap", &T::TextureWrap, &T::SetTextureWrap,
                              {"twBoth", "twNone", "twVertical", "twHorizontal", "twSeparate"},
                              T3DTextureWrap::twBoth));
  r.push_back(EnumProperty<T>("TextureWrapS", &T::TextureWrapS, &T::SetTextureWrapS, SeparateWrapMembers(),
                              TglSeparateTextureWrap::twRepeat));
  r.push_back(EnumProperty<T>("TextureWrapT", &T::TextureWrapT, &T::SetTextureWrapT, SeparateWrapMembers(),
                              TglSeparateTextureWrap::twRepeat));
  r.push_back(EnumProperty<T>("TextureWrapR", &T::TextureWrapR, &T::SetTextureWrapR, SeparateWrapMembers(),
                              TglSeparateTextureWrap::twRepeat));
  // The view of the internal format, then the internal format itself when
  // no member of the view names it.
  r.push_back(EnumProperty<T>("TextureFormat", &T::GetTextureFormat, &T::SetTextureFormat,
                              {"tfDefault", "tfRGB", "tfRGBA", "tfRGB16", "tfRGBA16", "tfAlpha", "tfLuminance",
                               "tfLuminanceAlpha", "tfIntensity", "tfNormalMap", "tfRGBAFloat16", "tfRGBAFloat32",
                               "tfExtended"},
                              T3DTextureFormat::tfDefault));
  // Marked srAlways, but the StoredIf below narrows it.
  TPublishedProperty formatEx = EnumProperty<T>("TextureFormatEx", &T::TextureFormatEx, &T::SetTextureFormatEx,
                                                InternalFormatMembers(), kDefaultTextureInternalFormat,
                                                TStoreRule::srAlways);
  // Written only with TextureFormat tfExtended, the view with no name of its own for the format.
  formatEx.StoredIf = [](TPersistent& o) {
    return static_cast<T&>(o).GetTextureFormat() == T3DTextureFormat::tfExtended;
  };
  r.push_back(std::move(formatEx));
  r.push_back(EnumProperty<T>("Compression", &T::Compression, &T::SetCompression,
                              {"tcDefault", "tcNone", "tcStandard", "tcHighQuality", "tcHighSpeed"},
                              TglInternalCompression::tcDefault));
  r.push_back(EnumProperty<T>("FilteringQuality", &T::FilteringQuality, &T::SetFilteringQuality,
                              {"tfIsotropic", "tfAnisotropic"}, TglTextureFilteringQuality::tfIsotropic));
  r.push_back(EnumProperty<T>("MappingMode", &T::MappingMode, &T::SetMappingMode,
                              {"tmmUser", "tmmObjectLinear", "tmmEyeLinear", "tmmSphere", "tmmCubeMapReflection",
                               "tmmCubeMapNormal", "tmmCubeMapLight0", "tmmCubeMapCamera"},
                              T3DTextureMappingMode::tmmUser));
  // Indices 0 to 3 give the initial values used by MappingProperty.
  r.push_back(MappingProperty("MappingSCoordinates", 0));
  r.push_back(MappingProperty("MappingTCoordinates", 1));
  r.push_back(MappingProperty("MappingRCoordinates", 2));
  r.push_back(MappingProperty("MappingQCoordinates", 3));
  r.push_back(ColorProperty<T>("EnvColor", &T::EnvColor));
  r.push_back(ColorProperty<T>("BorderColor", &T::BorderColor));
  // Defaults to true, so a texture that has been enabled is written.
  r.push_back(BooleanProperty<T>("Disabled", &T::Disabled, &T::SetDisabled, true));
  r.push_back(SingleProperty<T>("NormalMapScale", &T::NormalMapScale, &T::SetNormalMapScale, 0.125f,
                                TStoreRule::srWhenNotDefault));
  r.push_back(EnumProperty<T>("TextureCompareMode", &T::TextureCompareMode, &T::SetTextureCompareMode,
                              {"tcmNone", "tcmCompareRtoTexture"}, TglTextureCompareMode::tcmNone));
  r.push_back(EnumProperty<T>("TextureCompareFunc", &T::TextureCompareFunc, &T::SetTextureCompareFunc,
                              ComparisonFunctionMembers(), T3DComparisonFunction::cfLEqual));
  r.push_back(EnumProperty<T>("DepthTextureMode", &T::DepthTextureMode, &T::SetDepthTextureMode,
                              {"dtmLuminance", "dtmIntensity", "dtmAlpha"}, T3DDepthTextureMode::dtmLuminance));
  // A public field, reached through lambdas instead of accessors.
  r.push_back(BooleanProperty<T>(
      "KeepImageAfterTransfer", [](T& t) { return t.KeepImageAfterTransfer; },
      [](T& t, bool v) { t.KeepImageAfterTransfer = v; }, false));
  return r;
}

// The properties of an extra-texture item.
std::vector<TPublishedProperty> TextureExItemProperties() {
  using I = T3DTextureExItem;
  // The texture's own properties come first, through the texture made by the item.
  std::vector<TPublishedProperty> r;
  AddSubObjectProperties<I>(r, "Texture", TextureProperties(), [](I& i) -> T3DTexture& { return i.Texture(); });
  // Written on every write, even at 0.
  r.push_back(IntegerProperty<I>("TextureIndex", &I::TextureIndex, &I::SetTextureIndex, 0, TStoreRule::srAlways));
  r.push_back(CoordinatesProperty<I>("TextureOffset", [](I& i) -> T3DCoordinates3& { return i.TextureOffset(); }));
  r.push_back(CoordinatesProperty<I>("TextureScale", [](I& i) -> T3DCoordinates3& { return i.TextureScale(); }));
  return r;
}

}  // namespace

// Built on first use and then shared, both by texture-ex items and by materials.
const std::vector<TPublishedProperty>& TextureProperties() {
  static const std::vector<TPublishedProperty> table = MakeTextureProperties();
  return table;
}

namespace {

// Parts are read from the Read accessors and written into the accessors that make them on request.
std::vector<TPublishedProperty> MakeMaterialProperties() {
  using M = T3DMaterial;
  std::vector<TPublishedProperty> r;
  // Written while the material is not linked to a library material.
  const std::function<bool(M&)> own = [](M& m) { return m.StoreMaterialProps(); };
  // The back, front and depth parts are written only while own holds.
  AddPartProperties<M>(
      r, "BackProperties", FaceProperties(), [](M& m) -> const T3DFaceProperties& { return m.ReadBackProperties(); },
      [](M& m) -> T3DFaceProperties& { return m.BackProperties(); }, own);
  AddPartProperties<M>(
      r, "FrontProperties", FaceProperties(), [](M& m) -> const T3DFaceProperties& { return m.ReadFrontProperties(); },
      [](M& m) -> T3DFaceProperties& { return m.FrontProperties(); }, own);
  AddPartProperties<M>(
      r, "DepthProperties", DepthProperties(),
      [](M& m) -> const T3DDepthProperties& { return m.ReadDepthProperties(); },
      [](M& m) -> T3DDepthProperties& { return m.DepthProperties(); }, own);
  // Uses own as well, through the StoredIf below.
  TPublishedProperty blending = EnumProperty<M>(
      "BlendingMode", &M::BlendingMode, &M::SetBlendingMode,
      {"bmOpaque", "bmTransparency", "bmAdditive", "bmAlphaTest50", "bmAlphaTest100", "bmModulate", "bmCustom"},
      T3DBlendingMode::bmOpaque);
  blending.StoredIf = [own](TPersistent& o) { return own(static_cast<M&>(o)); };
  r.push_back(std::move(blending));
  // No own test here, unlike the other parts.
  AddPartProperties<M>(
      r, "BlendingParams", BlendingParamsProperties(),
      [](M& m) -> const T3DBlendingParameters& { return m.ReadBlendingParams(); },
      [](M& m) -> T3DBlendingParameters& { return m.BlendingParams(); });
  // Options default to none, with no own test.
  r.push_back(SetProperty<M>("MaterialOptions", &M::MaterialOptions, &M::SetMaterialOptions,
                             {"moIgnoreFog", "moNoLighting"}, T3DMaterialOptions{}));
  // The texture only when the material has made one: writing makes none.
  AddPartProperties<M>(
      r, "Texture", TextureProperties(), [](M& m) -> const T3DTexture& { return *m.ExistingTexture(); },
      [](M& m) -> T3DTexture& { return m.Texture(); }, [own](M& m) { return own(m) && m.HasTexture(); });
  r.push_back(EnumProperty<M>("FaceCulling", &M::FaceCulling, &M::SetFaceCulling,
                              {"fcBufferDefault", "fcCull", "fcNoCull"}, T3DFaceCulling::fcBufferDefault));
  // A reference to the library, written with LibMaterialName so a link can be made again.
  r.push_back(
      ReferenceProperty<M, T3DAbstractMaterialLibrary>("MaterialLibrary", &M::MaterialLibrary, &M::SetMaterialLibrary));
  r.push_back(StringProperty<M>("LibMaterialName", &M::LibMaterialName, &M::SetLibMaterialName));
  // Items read from the stream take the extra-texture properties built above.
  TPublishedProperty extra = CollectionProperty<M, T3DTextureExItem>(
      "TextureEx", [](M& m) -> T3DTextureEx& { return m.TextureEx(); }, TextureExItemProperties());
  // Only a collection that holds an item, which the material then has.
  extra.StoredIf = [](TPersistent& o) { return static_cast<M&>(o).StoreTextureEx(); };
  // The collection is stored only on StoreTextureEx.
  r.push_back(std::move(extra));
  r.push_back(EnumProperty<M>("PolygonMode", &M::PolygonMode, &M::SetPolygonMode, {"pmFill", "pmLines", "pmPoints"},
                              T3DPolygonMode::pmFill));
  return r;
}

}  // namespace

// Built on first use; shared by library materials and by AddMaterialProperties.
const std::vector<TPublishedProperty>& MaterialProperties() {
  static const std::vector<TPublishedProperty> table = MakeMaterialProperties();
  return table;
}

// Adds the Material part to a scene object's table, which the caller owns.
void AddMaterialProperties(std::vector<TPublishedProperty>& properties) {
  using C = T3DCustomSceneObject;
  // Read from the object's material without making it (an object that
  // never asked for one writes the defaults' values), written into the
  // material made on request.
  AddPartProperties<C>(
      properties, "Material", MaterialProperties(), [](C& o) -> const T3DMaterial& { return o.ReadMaterial(); },
      [](C& o) -> T3DMaterial& { return o.Material(); });
}

// --- Picture blocks -------------------------------------------------------------------

std::string PictureData(const TGraphic& graphic) {
  // Only PNG is kept; every other encoding is written as a bitmap.
  const bool png = graphic.Encoding() == platform::PictureEncoding::Png;
  const std::string_view className = png ? kPngClass : kBitmapClass;
  // Stays empty for an empty graphic, so its block carries a count of 0.
  std::vector<uint8_t> bytes;
  if (!graphic.Empty()) {
    if (png) {
      if (!graphic.SaveToBytes(bytes)) throw EWriteError("Flux de scène : l'image ne peut pas être écrite en PNG");
    } else {
      // The graphic is copied into a bitmap so that it can be saved as BMP.
      TBitmap bitmap;
      bitmap.Assign(&graphic);
      if (!bitmap.SaveToBytes(bytes)) throw EWriteError("Flux de scène : l'image ne peut pas être écrite en BMP");
    }
  }
  std::string data;
  // Layout: 1 length byte, the class name, 4 count bytes, then the picture bytes. A 1000-byte PNG
  // takes 1 + 9 + 4 + 1000 = 1014 bytes.
  data.reserve(1 + className.size() + 4 + bytes.size());
  // The length fits one byte, since both class names are short.
  data.push_back(static_cast<char>(className.size()));
  data.append(className);
  const auto count = static_cast<uint32_t>(bytes.size());
  // The count is written least significant byte first: 1000 gives E8 03 00 00.
  for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>((count >> (8 * i)) & 0xFF));
  data.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return data;
}

std::unique_ptr<TGraphic> GraphicOfPictureData(std::string_view data, const std::string& property) {
  // The emptiness test runs before data[0] is read; the block must then hold the name and all four
  // count bytes.
  if (data.empty() || data.size() < 1 + size_t(uint8_t(data[0])) + 4)
    PropertyValueError(property, "bloc d'image tronqué");
  // The length byte is read as unsigned, so lengths up to 255 stay positive.
  const std::string_view className = data.substr(1, uint8_t(data[0]));
  const bool png = className == kPngClass;
  if (!png && className != kBitmapClass)
    PropertyValueError(property, "classe d'image inconnue « " + std::string(className) + " »");
  // The header check above guarantees at least four bytes here.
  std::string_view rest = data.substr(1 + className.size());
  uint32_t count = 0;
  // The inverse of the count written by PictureData.
  for (int i = 0; i < 4; ++i) count |= uint32_t(uint8_t(rest[size_t(i)])) << (8 * i);
  rest.remove_prefix(4);
  // The count must match the remaining bytes exactly; trailing bytes are refused just as missing
  // ones are.
  if (count != rest.size())
    PropertyValueError(property, "le bloc d'image annonce " + std::to_string(count) + " octets et en contient " +
                                     std::to_string(rest.size()));
  // The graphic's class follows the name in the block, not the decoded format.
  std::unique_ptr<TGraphic> graphic = png ? PngGraphicClass()->Create() : BitmapGraphicClass()->Create();
  // A zero count gives an empty graphic of the named class, without decoding anything.
  if (count == 0) return graphic;
  std::string error;
  // The platform decoder fills in error when it fails.
  std::optional<platform::DecodedPicture> picture =
      platform::Pictures::Current().Decode(reinterpret_cast<const uint8_t*>(rest.data()), rest.size(), error);
  if (!picture) PropertyValueError(property, "image illisible : " + error);
  // The decoded format must match the class: a PNG block must hold a PNG file and a bitmap block a
  // BMP.
  if (picture->Format != (png ? "png" : "bmp"))
    PropertyValueError(property, "une image " + std::string(className) + " ne peut pas être un fichier " + picture->Format);
  // The graphic is filled only after every check has passed.
  graphic->SetPicture(*picture);
  return graphic;
}

// --- The material library and the shader --------------------------------------------

namespace {

// A library material: its name and tag, its material (only the link when
// the material is linked to another library material), its texture
// transform, its second texture's name and its shader by name.  The
// rotation is written when its size exceeds 1e-40.  The matrix is made
// again from the transform when the library has been read.
std::vector<TPublishedProperty> LibMaterialProperties() {
  using L = T3DLibMaterial;
  std::vector<TPublishedProperty> r;
  r.push_back(StringProperty<L>("Name", &L::Name, &L::SetName));
  // A public field, reached through lambdas.
  r.push_back(IntegerProperty<L>(
      "Tag", [](L& l) { return l.Tag; }, [](L& l, int32_t v) { l.Tag = v; }, 0));
  // The material's full table, so its own-properties test decides what a linked material writes.
  AddSubObjectProperties<L>(r, "Material", MaterialProperties(), [](L& l) -> T3DMaterial& { return l.Material(); });
  r.push_back(CoordinatesProperty<L>("TextureOffset", [](L& l) -> T3DCoordinates3& { return l.TextureOffset(); }));
  r.push_back(CoordinatesProperty<L>("TextureScale", [](L& l) -> T3DCoordinates3& { return l.TextureScale(); }));
  // Marked srAlways, but the StoredIf below replaces the test.
  TPublishedProperty rotate =
      SingleProperty<L>("TextureRotate", &L::TextureRotate, &L::SetTextureRotate, 0, TStoreRule::srAlways);
  rotate.StoredIf = [](TPersistent& o) { return static_cast<L&>(o).StoreTextureRotate(); };
  r.push_back(std::move(rotate));
  r.push_back(StringProperty<L>("Texture2Name", &L::Texture2Name, &L::SetTexture2Name));
  // Written as a reference to the shader, not as its contents.
  r.push_back(ReferenceProperty<L, T3DShader>("Shader", &L::Shader, &L::SetShader));
  return r;
}

// The library: its items (none written when it has none) and its texture
// folders; the texture-file event is bound again by code.  The shader
// base: Enabled.
[[maybe_unused]] const bool registered = [] {
  using B = T3DMaterialLibrary;
  // The library has no parent class name and a factory with no owner; its items use
  // LibMaterialProperties.
  RegisterStreamClass({"T3DMaterialLibrary",
                       "",
                       [] { return new T3DMaterialLibrary(nullptr); },
                       {CollectionProperty<B, T3DLibMaterial>(
                            "Materials", [](B& b) -> T3DLibMaterials& { return b.Materials(); },
                            LibMaterialProperties()),
                        StringProperty<B>("TexturePaths", &B::TexturePaths, &B::SetTexturePaths)}});
  using S = T3DShader;
  // Enabled is written only when it differs from its default, true.
  RegisterStreamClass({"T3DShader",
                       "",
                       [] { return new T3DShader(nullptr); },
                       {BooleanProperty<S>("Enabled", &S::Enabled, &S::SetEnabled, true)}});
  // The value only serves to run the registrations during initialisation.
  return true;
}();

}  // namespace

}  // namespace gl
