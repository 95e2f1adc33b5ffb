// The material library's archive: the library materials written with the
// tagged binary writer, raw blocks of little-endian singles for colours and
// coordinates, and pictures as texts holding the bytes of BMP files.
//
// Reading goes in two steps: the whole archive is first read into plain
// records (pictures decoded), which only then are given to the library, so
// that an archive that cannot be read leaves the library as it was.
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/codage.h"
#include "foundation/flux.h"
#include "gl/core/exceptions.h"
#include "gl/core/persistent_classes.h"
#include "gl/materials/material_library.h"
#include "gl/materials/texture_ex.h"
#include "platform/files.h"

namespace gl {

namespace {

// --- Pictures as texts -------------------------------------------------------------------

// Each byte of a picture becomes the character Windows-1252 gives it (the
// five bytes the code page leaves undefined giving the control characters of
// the same code), so that every byte comes back as it was.
std::string PictureText(const std::vector<uint8_t>& bytes) {
  // The result is text in the library's own encoding, with one character per picture byte.
  // PictureByte undoes this for each character that ReadPicture reads back.
  return foundation::DepuisWindows1252(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The byte of a character of a picture's text: its own code up to 0xFF (a
// text written through Latin-1 reads too), the byte Windows-1252 gives it for
// the 27 characters the code page puts at 0x80 to 0x9F; -1 for any other.
int PictureByte(char32_t c) {
  // Built once, on the first call. For each byte 0x80 + b, it holds the character
  // DepuisWindows1252 gives that byte, read back with LitCaractere, so the table always agrees
  // with the encoder.
  static const std::array<char32_t, 32> high = [] {
    std::array<char32_t, 32> table{};
    for (size_t b = 0; b < table.size(); ++b) {
      const char byte = static_cast<char>(0x80 + b);
      const std::string text = foundation::DepuisWindows1252(std::string_view(&byte, 1));
      size_t at = 0;
      table[b] = foundation::LitCaractere(text, at);
    }
    return table;
  }();
  // The five undefined bytes come back as control characters of the same code, so they return
  // through this branch before the table is searched.
  if (c <= 0xFF) return static_cast<int>(c);
  // A linear search of the 32 entries: a character found at index b gives the byte 0x80 + b.
  for (size_t b = 0; b < high.size(); ++b) {
    if (high[b] == c) return static_cast<int>(0x80 + b);
  }
  // A result of -1 makes ReadPicture reject the whole archive.
  return -1;
}

// Every read failure goes through here, so callers see one exception type whose message has a
// common prefix; it never returns.
[[noreturn]] void ArchiveError(const std::string& what) {
  throw EReadError("Material library archive: " + what);
}

// Turns a picture text back into bytes and loads them as a bitmap. It throws on a character with
// no byte, on bytes that do not start with "BM", and when the bitmap cannot load them.
std::unique_ptr<TBitmap> ReadPicture(T3DVirtualReader& reader) {
  const std::string text = reader.ReadString();
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size());
  // LitCaractere moves at past the character it reads, so each pass takes one character and gives
  // one byte.
  for (size_t at = 0; at < text.size();) {
    const int byte = PictureByte(foundation::LitCaractere(text, at));
    if (byte < 0) ArchiveError("a picture holds a character that is no byte");
    bytes.push_back(static_cast<uint8_t>(byte));
  }
  // This is checked before loading, so a payload that is not a BMP file gets its own message; the
  // signature needs at least two bytes to test.
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') ArchiveError("a picture is not a BMP file");
  auto bitmap = std::make_unique<TBitmap>();
  std::string error;
  if (!bitmap->LoadFromBytes(bytes.data(), bytes.size(), error)) ArchiveError("a picture cannot be read: " + error);
  return bitmap;
}

// Whatever the graphic's kind, it is first assigned into a TBitmap, so the archive always holds
// BMP bytes, the only form ReadPicture accepts.
void WritePicture(T3DVirtualWriter& writer, const TGraphic& graphic) {
  TBitmap bitmap;
  bitmap.Assign(&graphic);
  std::vector<uint8_t> bytes;
  if (!bitmap.SaveToBytes(bytes)) throw EWriteError("Material library archive: a picture cannot be written as a BMP file");
  writer.WriteString(PictureText(bytes));
}

// The picture a texture archives: that of an enabled texture whose image is
// a persistent picture holding a graphic; nullptr otherwise.
const TGraphic* ArchivedPicture(const T3DTexture& texture) {
  // A disabled texture archives no picture, and with it go its texture parameters, since
  // WriteToFiler writes them only after a picture.
  if (texture.Disabled()) return nullptr;
  // Only a persistent image carries a picture into the archive; any other image class gives
  // nullptr.
  auto* image = dynamic_cast<T3DPersistentImage*>(&texture.Image());
  if (!image) return nullptr;
  const TGraphic* graphic = image->Picture().Graphic();
  // An empty graphic counts as no picture, so its flag is written as false.
  return graphic && !graphic->Empty() ? graphic : nullptr;
}

// The texture takes the picture as a persistent image.
void GivePicture(T3DTexture& texture, const TBitmap& picture) {
  // The image class changes only when needed, so an existing persistent image keeps its object and
  // just takes the new picture through Assign.
  if (!dynamic_cast<T3DPersistentImage*>(&texture.Image())) texture.SetImageClassName("T3DPersistentImage");
  texture.Image().Assign(&picture);
}

// --- Values -------------------------------------------------------------------------------

// What remains of the reader's stream.
uint64_t Remaining(const T3DVirtualReader& reader) {
  const foundation::TFlux& stream = reader.Stream();
  // The result is zero when the position is at or past the end, so the unsigned subtraction cannot
  // wrap. ReadCount and the option set's size are checked against it.
  return stream.Taille() > stream.Position() ? stream.Taille() - stream.Position() : 0;
}

template <class E>
E ReadOrdinal(T3DVirtualReader& reader, E last, const char* what) {
  // The archive holds an enumeration as a 32-bit integer, and only 0 up to the caller's last is
  // accepted. A negative or larger value throws with its name and number, so no value outside the
  // type's range is ever cast.
  const int32_t value = reader.ReadInteger();
  if (value < 0 || value > static_cast<int32_t>(last))
    ArchiveError(std::string(what) + " " + std::to_string(value) + " is out of range");
  return static_cast<E>(value);
}

template <class E>
void WriteOrdinal(T3DVirtualWriter& writer, E value) {
  // The underlying value is written as an integer, which is the form ReadOrdinal expects.
  writer.WriteInteger(static_cast<int32_t>(value));
}

// ReadFloat's result is narrowed to the single precision the records hold.
float ReadSingle(T3DVirtualReader& reader) { return static_cast<float>(reader.ReadFloat()); }

// count singles (3 or 4) of a raw block into the first components of v.
void ReadRaw(T3DVirtualReader& reader, TVector4f& v, size_t count) { reader.Read(&v, count * sizeof(float)); }
// The first count components of v go out as raw memory with no tag. With count 3 the fourth
// component is neither written nor read, and FirstThree restores it on reading.
void WriteRaw(T3DVirtualWriter& writer, const TVector4f& v, size_t count) { writer.Write(&v, count * sizeof(float)); }

// v's first three components with kept's fourth.
TVector4f FirstThree(const TVector4f& v, TVector4f kept) {
  // Used with three-single blocks, whose fourth component stays at the record's zero. For example,
  // v (1,2,3,0) with kept (9,9,9,1) gives (1,2,3,1).
  kept.X = v.X;
  kept.Y = v.Y;
  kept.Z = v.Z;
  return kept;
}

// --- Texture parameters ------------------------------------------------------------------

const std::array<TVector4f, 4> kDefaultMapping = {
    TVector4f{1, 0, 0, 0}, TVector4f{0, 1, 0, 0}, TVector4f{0, 0, 1, 0}, TVector4f{0, 0, 0, 1}};

// Holds the texture parameters as read, before any of them reaches a texture.
// ReadTextureParameters sets every field, so the initialisers matter only for a value built
// without it.
struct TArchivedTexture {
  TVector4f BorderColor{}, EnvColor{};
  std::array<TVector4f, 4> Mapping = kDefaultMapping;
  TglInternalCompression Compression{};
  T3DDepthTextureMode DepthTextureMode{};
  TglTextureFilteringQuality FilteringQuality{};
  T3DTextureImageAlpha ImageAlpha{};
  float ImageBrightness = 1, ImageGamma = 1;
  T3DMagFilter MagFilter{};
  T3DTextureMappingMode MappingMode{};
  T3DMinFilter MinFilter{};
  float NormalMapScale = 0.125f;
  T3DComparisonFunction TextureCompareFunc{};
  TglTextureCompareMode TextureCompareMode{};
  T3DTextureFormat TextureFormat{};
  T3DTextureMode TextureMode{};
  T3DTextureWrap TextureWrap{};
  TglSeparateTextureWrap TextureWrapR{}, TextureWrapS{}, TextureWrapT{};
};

// Writes in a fixed order that ReadTextureParameters reads back in the same order. Colours and
// mapping coordinates go as raw blocks of four singles, the rest as tagged integers or floats.
// Changing one side alone misreads every later value.
void WriteTextureParameters(T3DVirtualWriter& writer, T3DTexture& texture) {
  WriteRaw(writer, texture.BorderColor().Color(), 4);
  WriteOrdinal(writer, texture.Compression());
  WriteOrdinal(writer, texture.DepthTextureMode());
  WriteRaw(writer, texture.EnvColor().Color(), 4);
  WriteOrdinal(writer, texture.FilteringQuality());
  WriteOrdinal(writer, texture.ImageAlpha());
  writer.WriteFloat(texture.ImageBrightness());
  writer.WriteFloat(texture.ImageGamma());
  WriteOrdinal(writer, texture.MagFilter());
  WriteOrdinal(writer, texture.MappingMode());
  // Coordinates not made yet are written as their initial values, and stay
  // unmade.
  T3DCoordinates4& (T3DTexture::*const mapping[4])() = {
      &T3DTexture::MappingSCoordinates, &T3DTexture::MappingTCoordinates, &T3DTexture::MappingRCoordinates,
      &T3DTexture::MappingQCoordinates};
  for (int i = 0; i < 4; ++i) {
    // HasMappingCoordinates is asked before the accessor is used. For example, when index 2 is
    // unmade, kDefaultMapping[2], which is (0,0,1,0), is written.
    WriteRaw(writer, texture.HasMappingCoordinates(i) ? (texture.*mapping[i])().AsVector() : kDefaultMapping[size_t(i)],
             4);
  }
  WriteOrdinal(writer, texture.MinFilter());
  writer.WriteFloat(texture.NormalMapScale());
  WriteOrdinal(writer, texture.TextureCompareFunc());
  WriteOrdinal(writer, texture.TextureCompareMode());
  WriteOrdinal(writer, texture.GetTextureFormat());
  WriteOrdinal(writer, texture.TextureMode());
  WriteOrdinal(writer, texture.TextureWrap());
  WriteOrdinal(writer, texture.TextureWrapR());
  WriteOrdinal(writer, texture.TextureWrapS());
  WriteOrdinal(writer, texture.TextureWrapT());
}

// Every ordinal is range-checked here, so a damaged archive throws while still only records exist,
// before the library is touched.
TArchivedTexture ReadTextureParameters(T3DVirtualReader& reader) {
  using TWrap = TglSeparateTextureWrap;
  TArchivedTexture t;
  ReadRaw(reader, t.BorderColor, 4);
  t.Compression = ReadOrdinal(reader, TglInternalCompression::tcHighSpeed, "Compression");
  t.DepthTextureMode = ReadOrdinal(reader, T3DDepthTextureMode::dtmAlpha, "DepthTextureMode");
  ReadRaw(reader, t.EnvColor, 4);
  t.FilteringQuality = ReadOrdinal(reader, TglTextureFilteringQuality::tfAnisotropic, "FilteringQuality");
  t.ImageAlpha = ReadOrdinal(reader, T3DTextureImageAlpha::tiaBottomRightPointColorTransparent, "ImageAlpha");
  t.ImageBrightness = ReadSingle(reader);
  t.ImageGamma = ReadSingle(reader);
  t.MagFilter = ReadOrdinal(reader, T3DMagFilter::maLinear, "MagFilter");
  t.MappingMode = ReadOrdinal(reader, T3DTextureMappingMode::tmmCubeMapCamera, "MappingMode");
  // All four blocks are always read, since the writer writes all four, made or not.
  for (TVector4f& v : t.Mapping) ReadRaw(reader, v, 4);
  t.MinFilter = ReadOrdinal(reader, T3DMinFilter::miLinearMipmapLinear, "MinFilter");
  t.NormalMapScale = ReadSingle(reader);
  t.TextureCompareFunc = ReadOrdinal(reader, T3DComparisonFunction::cfGEqual, "TextureCompareFunc");
  t.TextureCompareMode = ReadOrdinal(reader, TglTextureCompareMode::tcmCompareRtoTexture, "TextureCompareMode");
  t.TextureFormat = ReadOrdinal(reader, T3DTextureFormat::tfExtended, "TextureFormat");
  t.TextureMode = ReadOrdinal(reader, T3DTextureMode::tmAdd, "TextureMode");
  t.TextureWrap = ReadOrdinal(reader, T3DTextureWrap::twSeparate, "TextureWrap");
  t.TextureWrapR = ReadOrdinal(reader, TWrap::twMirrorClampToBorder, "TextureWrapR");
  t.TextureWrapS = ReadOrdinal(reader, TWrap::twMirrorClampToBorder, "TextureWrapS");
  t.TextureWrapT = ReadOrdinal(reader, TWrap::twMirrorClampToBorder, "TextureWrapT");
  return t;
}

// Through the setters in the archive's order, but the two colours and the
// four mapping coordinates, which go straight into their storage.
void SetTextureParameters(T3DTexture& texture, const TArchivedTexture& t) {
  texture.BorderColor().SetDirectColor(t.BorderColor);
  texture.SetCompression(t.Compression);
  texture.SetDepthTextureMode(t.DepthTextureMode);
  texture.EnvColor().SetDirectColor(t.EnvColor);
  texture.SetFilteringQuality(t.FilteringQuality);
  texture.SetImageAlpha(t.ImageAlpha);
  texture.SetImageBrightness(t.ImageBrightness);
  texture.SetImageGamma(t.ImageGamma);
  texture.SetMagFilter(t.MagFilter);
  texture.SetMappingMode(t.MappingMode);
  // The order S, T, R, Q matches the mapping array that WriteTextureParameters walks by index.
  texture.MappingSCoordinates().SetDirectVector(t.Mapping[0]);
  texture.MappingTCoordinates().SetDirectVector(t.Mapping[1]);
  texture.MappingRCoordinates().SetDirectVector(t.Mapping[2]);
  texture.MappingQCoordinates().SetDirectVector(t.Mapping[3]);
  texture.SetMinFilter(t.MinFilter);
  texture.SetNormalMapScale(t.NormalMapScale);
  texture.SetTextureCompareFunc(t.TextureCompareFunc);
  texture.SetTextureCompareMode(t.TextureCompareMode);
  texture.SetTextureFormat(t.TextureFormat);
  texture.SetTextureMode(t.TextureMode);
  texture.SetTextureWrap(t.TextureWrap);
  texture.SetTextureWrapR(t.TextureWrapR);
  texture.SetTextureWrapS(t.TextureWrapS);
  texture.SetTextureWrapT(t.TextureWrapT);
}

// --- Records ------------------------------------------------------------------------------

struct TArchivedFace {
  // Ambient, Emission and Specular are read as three singles, so their fourth component stays
  // zero; Diffuse takes all four.
  TVector4f Ambient{}, Diffuse{}, Emission{}, Specular{};
  // Shininess is a single raw byte in the archive, read only from version 1 on.
  uint8_t Shininess = 0;
};

struct TArchivedTextureItem {
  // This is null when the archive's flag said there is no picture; the item is then added without
  // one.
  std::unique_ptr<TBitmap> Picture;
  int32_t TextureIndex = 0;
  TVector4f Offset{}, Scale{};
};

struct TArchivedBlending {
  float AlphaFuncRef = 0;
  T3DComparisonFunction AlphaFunctType{};
  T3DBlendFunction BlendFuncDFactor{}, BlendFuncSFactor{};
  bool UseAlphaFunc = false, UseBlendFunc = false;
};

struct TArchivedLibMaterial {
  std::string Name;
  std::unique_ptr<TBitmap> Picture;
  std::optional<TArchivedTexture> Texture;  // version 3 on, with a picture
  TArchivedFace Front, Back;
  T3DPolygonMode PolygonMode{};
  T3DBlendingMode BlendingMode{};
  std::optional<TArchivedBlending> CustomBlending;  // version 3 on
  T3DFaceCulling FaceCulling{};
  // Holds only the first byte of the archived option set; when applied, just its two low bits are
  // used.
  uint8_t Options = 0;
  // Offset and Scale are read as three singles each; their fourth components are taken from the
  // target when applied.
  TVector4f Offset{}, Scale{};
  std::string Texture2Name;
  // TextureRotate is read only from version 4 on; below that it stays 0 and is not applied.
  float TextureRotate = 0;
  std::vector<TArchivedTextureItem> Items;  // version 2 on
};

// The fewest bytes a record of a library material and one of an extra
// texture take: the bounds of their counts.
constexpr uint64_t kSmallestRecord = 2 + 1 + 52;
// Of these sums, 52 equals the thirteen singles of the front face's colours, and 24 the six
// singles of an item's offset and scale.
constexpr uint64_t kSmallestItemRecord = 1 + 2 + 24;

// A negative count is rejected, and so is one that even records of the smallest size could not fit
// in the rest of the stream, before any vector grows. For example, 1000 items at 27 bytes each
// need 27000 bytes, so with 500 left it throws. The product is taken in 64 bits and cannot
// overflow.
int32_t ReadCount(T3DVirtualReader& reader, uint64_t smallestRecord, const char* what) {
  const int32_t count = reader.ReadInteger();
  if (count < 0 || uint64_t(count) * smallestRecord > Remaining(reader))
    ArchiveError(std::string("the count of ") + what + " " + std::to_string(count) + " exceeds the data");
  return count;
}

// The order ambient, diffuse, emission, specular, with 3, 4, 3 and 3 singles, must match
// ReadFaceColours; only diffuse keeps its alpha in the archive.
void WriteFaceColours(T3DVirtualWriter& writer, const T3DFaceProperties& face) {
  WriteRaw(writer, face.Ambient().Color(), 3);
  WriteRaw(writer, face.Diffuse().Color(), 4);
  WriteRaw(writer, face.Emission().Color(), 3);
  WriteRaw(writer, face.Specular().Color(), 3);
}

void ReadFaceColours(T3DVirtualReader& reader, TArchivedFace& face) {
  ReadRaw(reader, face.Ambient, 3);
  ReadRaw(reader, face.Diffuse, 4);
  ReadRaw(reader, face.Emission, 3);
  ReadRaw(reader, face.Specular, 3);
}

// The three-single colours keep the face's current fourth component through FirstThree, while
// diffuse is replaced whole.
void SetFaceColours(T3DFaceProperties& face, const TArchivedFace& f) {
  face.Ambient().SetDirectColor(FirstThree(f.Ambient, face.Ambient().Color()));
  face.Diffuse().SetDirectColor(f.Diffuse);
  face.Emission().SetDirectColor(FirstThree(f.Emission, face.Emission().Color()));
  face.Specular().SetDirectColor(FirstThree(f.Specular, face.Specular().Color()));
}

// Reads one library material into a record, with its fields gated by version. Version 0 has name,
// picture and front colours. Version 1 adds shininess, polygon mode, back face, blending, options,
// offset, scale and the second texture's name. Version 2 adds extra textures; version 3 adds
// texture parameters, custom blending and culling; version 4 adds rotation.
TArchivedLibMaterial ReadRecord(T3DVirtualReader& reader, int32_t version) {
  TArchivedLibMaterial r;
  r.Name = reader.ReadString();
  // The flag tells whether a picture follows; without one, texture parameters are absent even from
  // version 3 on.
  if (reader.ReadBoolean()) {
    r.Picture = ReadPicture(reader);
    if (version >= 3) r.Texture = ReadTextureParameters(reader);
  }
  ReadFaceColours(reader, r.Front);
  if (version >= 1) {
    reader.Read(&r.Front.Shininess, 1);
    r.PolygonMode = ReadOrdinal(reader, T3DPolygonMode::pmPoints, "PolygonMode");
    ReadFaceColours(reader, r.Back);
    reader.Read(&r.Back.Shininess, 1);
    reader.ReadInteger();  // the polygon mode again, not used
    r.BlendingMode = ReadOrdinal(reader, T3DBlendingMode::bmCustom, "BlendingMode");
    if (version >= 3) {
      if (reader.ReadBoolean()) {
        // The record's blending becomes present only when the archive's flag was true.
        auto& b = r.CustomBlending.emplace();
        b.AlphaFuncRef = ReadSingle(reader);
        b.AlphaFunctType = ReadOrdinal(reader, T3DComparisonFunction::cfGEqual, "AlphaFunctType");
        b.BlendFuncDFactor = ReadOrdinal(reader, T3DBlendFunction::bfSrcAlphaSat, "BlendFuncDFactor");
        b.BlendFuncSFactor = ReadOrdinal(reader, T3DBlendFunction::bfSrcAlphaSat, "BlendFuncSFactor");
        b.UseAlphaFunc = reader.ReadBoolean();
        b.UseBlendFunc = reader.ReadBoolean();
      }
      r.FaceCulling = ReadOrdinal(reader, T3DFaceCulling::fcNoCull, "FaceCulling");
    }
    // The option set's size: its first byte holds the options, any other
    // is skipped.
    const int32_t size = reader.ReadInteger();
    // A size larger than what remains fails at once instead of reading past the end. For example,
    // size 3 keeps byte 0 and skips the other two.
    if (size < 0 || uint64_t(size) > Remaining(reader))
      ArchiveError("the option set's size " + std::to_string(size) + " exceeds the data");
    for (int32_t i = 0; i < size; ++i) {
      uint8_t byte;
      reader.Read(&byte, 1);
      if (i == 0) r.Options = byte;
    }
    // Three singles each, whose fourth components are filled from the target when applied.
    ReadRaw(reader, r.Offset, 3);
    ReadRaw(reader, r.Scale, 3);
    r.Texture2Name = reader.ReadString();
    if (version >= 4) r.TextureRotate = ReadSingle(reader);
  }
  if (version >= 2) {
    // Each extra texture takes at least kSmallestItemRecord bytes, and that bounds the count.
    const int32_t count = ReadCount(reader, kSmallestItemRecord, "extra textures");
    for (int32_t i = 0; i < count; ++i) {
      TArchivedTextureItem& item = r.Items.emplace_back();
      // The picture flag comes first; the index, offset and scale follow whether or not a picture
      // was present.
      if (reader.ReadBoolean()) item.Picture = ReadPicture(reader);
      item.TextureIndex = reader.ReadInteger();
      ReadRaw(reader, item.Offset, 3);
      ReadRaw(reader, item.Scale, 3);
    }
  }
  return r;
}

}  // namespace

// --- The library's archive ----------------------------------------------------------------

void T3DMaterialLibrary::WriteToFiler(T3DVirtualWriter& writer) {
  // Always writes ArchiveVersion and every field in the order ReadRecord follows once all its
  // version gates pass, whatever version the library was read from.
  writer.WriteInteger(ArchiveVersion);
  // The count goes before the records, and on reading ReadCount checks it against the stream's
  // remaining bytes.
  writer.WriteInteger(Materials().Count());
  for (int i = 0; i < Materials().Count(); ++i) {
    T3DLibMaterial& item = *Materials().Items(i);
    T3DMaterial& material = item.Material();
    T3DTexture& texture = material.Texture();
    writer.WriteString(item.Name());
    const TGraphic* picture = ArchivedPicture(texture);
    // With no picture that can be archived, neither the picture nor the texture parameters are
    // written, so those texture settings are not kept.
    writer.WriteBoolean(picture != nullptr);
    if (picture) {
      WritePicture(writer, *picture);
      WriteTextureParameters(writer, texture);
    }
    WriteFaceColours(writer, material.ReadFrontProperties());
    const uint8_t frontShininess = material.ReadFrontProperties().Shininess();
    writer.Write(&frontShininess, 1);
    WriteOrdinal(writer, material.PolygonMode());
    WriteFaceColours(writer, material.ReadBackProperties());
    const uint8_t backShininess = material.ReadBackProperties().Shininess();
    writer.Write(&backShininess, 1);
    // The polygon mode is written a second time at the point where ReadRecord skips one integer,
    // which keeps the two layouts aligned.
    WriteOrdinal(writer, material.PolygonMode());
    WriteOrdinal(writer, material.BlendingMode());
    // The flag is true only for bmCustom, so custom blending parameters are kept for that mode
    // alone.
    const bool custom = material.BlendingMode() == T3DBlendingMode::bmCustom;
    writer.WriteBoolean(custom);
    if (custom) {
      const T3DBlendingParameters& b = material.ReadBlendingParams();
      writer.WriteFloat(b.AlphaFuncRef());
      WriteOrdinal(writer, b.AlphaFunctType());
      WriteOrdinal(writer, b.BlendFuncDFactor());
      WriteOrdinal(writer, b.BlendFuncSFactor());
      writer.WriteBoolean(b.UseAlphaFunc());
      writer.WriteBoolean(b.UseBlendFunc());
    }
    WriteOrdinal(writer, material.FaceCulling());
    // Writes an option set of size one; ReadRecord accepts any size and keeps only the first byte.
    writer.WriteInteger(1);
    // Bits_ is narrowed to one byte, and reading then keeps only bits 0 and 1 of it.
    const auto options = static_cast<uint8_t>(material.MaterialOptions().Bits_());
    writer.Write(&options, 1);
    // Only X, Y and Z of the offset and the scale are written.
    WriteRaw(writer, item.TextureOffset().AsVector(), 3);
    WriteRaw(writer, item.TextureScale().AsVector(), 3);
    writer.WriteString(item.Texture2Name());
    writer.WriteFloat(item.TextureRotate());
    // The count is zero whenever HasTextureEx is false, and no items follow it then.
    const int count = material.HasTextureEx() ? material.TextureEx().Count() : 0;
    writer.WriteInteger(count);
    for (int k = 0; k < count; ++k) {
      T3DTextureExItem& extra = *material.TextureEx().Items(k);
      const TGraphic* extraPicture = ArchivedPicture(extra.Texture());
      writer.WriteBoolean(extraPicture != nullptr);
      // An extra texture with no picture still writes its index, offset and scale.
      if (extraPicture) WritePicture(writer, *extraPicture);
      writer.WriteInteger(extra.TextureIndex());
      WriteRaw(writer, extra.TextureOffset().AsVector(), 3);
      WriteRaw(writer, extra.TextureScale().AsVector(), 3);
    }
  }
}

// Parses every record first and changes the library only after the whole archive has been read
// without throwing. While FDoNotClearMaterialsOnLoad is set, a record whose name matches an
// existing material updates that material instead of adding one.
void T3DMaterialLibrary::ReadFromFiler(T3DVirtualReader& reader) {
  const int32_t version = reader.ReadInteger();
  // Versions 0 up to ArchiveVersion are accepted; a negative or newer one raises before any record
  // is read.
  if (version < 0 || version > ArchiveVersion) RaiseArchiveVersionError("T3DMaterialLibrary", version);
  std::vector<TArchivedLibMaterial> records;
  const int32_t count = ReadCount(reader, kSmallestRecord, "library materials");
  for (int32_t i = 0; i < count; ++i) records.push_back(ReadRecord(reader, version));

  // The archive is read whole: the library changes now.
  if (!FDoNotClearMaterialsOnLoad) Materials().Clear();
  for (const TArchivedLibMaterial& r : records) {
    // Names are looked up only when adding; after a clear nothing could match, so every record
    // makes a new material.
    T3DLibMaterial* target = FDoNotClearMaterialsOnLoad ? LibMaterialByName(r.Name) : nullptr;
    // A picture goes either to the matched material's texture or into a new texture material made
    // from it. Texture parameters apply in both cases whenever the archive held them.
    if (r.Picture) {
      if (target) {
        GivePicture(target->Material().Texture(), *r.Picture);
      } else {
        target = AddTextureMaterial(r.Name, *r.Picture);
      }
      if (r.Texture) SetTextureParameters(target->Material().Texture(), *r.Texture);
    } else if (!target) {
      target = Materials().Add();
      target->SetName(r.Name);
    }
    T3DMaterial& material = target->Material();
    // Front colours apply for every version; everything else is gated by version as in ReadRecord.
    SetFaceColours(material.FrontProperties(), r.Front);
    if (version >= 1) {
      material.FrontProperties().SetShininess(r.Front.Shininess);
      material.SetPolygonMode(r.PolygonMode);
      SetFaceColours(material.BackProperties(), r.Back);
      material.BackProperties().SetShininess(r.Back.Shininess);
      material.SetBlendingMode(r.BlendingMode);
      if (version >= 3) {
        // Blending parameters change only when the archive holds them, which means bmCustom at
        // write time; otherwise the target keeps its own.
        if (r.CustomBlending) {
          T3DBlendingParameters& b = material.BlendingParams();
          b.SetAlphaFuncRef(r.CustomBlending->AlphaFuncRef);
          b.SetAlphaFunctType(r.CustomBlending->AlphaFunctType);
          b.SetBlendFuncDFactor(r.CustomBlending->BlendFuncDFactor);
          b.SetBlendFuncSFactor(r.CustomBlending->BlendFuncSFactor);
          b.SetUseAlphaFunc(r.CustomBlending->UseAlphaFunc);
          b.SetUseBlendFunc(r.CustomBlending->UseBlendFunc);
        }
        material.SetFaceCulling(r.FaceCulling);
      }
      // Bit 0 moIgnoreFog, bit 1 moNoLighting; the others name nothing.
      material.SetMaterialOptions(T3DMaterialOptions::FromBits(r.Options & 3u));
      // Offset and scale were read as three singles, so the target's current fourth component is
      // kept.
      target->TextureOffset().SetDirectVector(FirstThree(r.Offset, target->TextureOffset().DirectVector()));
      target->TextureScale().SetDirectVector(FirstThree(r.Scale, target->TextureScale().DirectVector()));
      target->SetTexture2Name(r.Texture2Name);
      if (version >= 4) target->SetTextureRotate(r.TextureRotate);
    }
    // Extra textures are appended to whatever the material already has, so adding the same archive
    // twice to a matched material doubles its list.
    for (const TArchivedTextureItem& archived : r.Items) {
      T3DTextureExItem& extra = *material.TextureEx().Add();
      if (archived.Picture) {
        GivePicture(extra.Texture(), *archived.Picture);
        // A picture enables the item's texture; without one, the new item's texture is left as Add
        // made it.
        extra.Texture().SetDisabled(false);
      }
      extra.SetTextureIndex(archived.TextureIndex);
      extra.TextureOffset().SetDirectVector(FirstThree(archived.Offset, extra.TextureOffset().DirectVector()));
      extra.TextureScale().SetDirectVector(FirstThree(archived.Scale, extra.TextureScale().DirectVector()));
      // Offset and scale went straight into their storage: the matrix
      // follows them now.
      extra.UpdateItemMatrix();
    }
    // The texture matrix is recomputed once per material, after offset and scale went straight
    // into their storage.
    target->UpdateTextureMatrix();
  }
}

void T3DMaterialLibrary::SaveToStream(foundation::TFlux& stream) {
  // The tagged binary writer gives the encoding that the binary reader in LoadFromStream expects.
  T3DBinaryWriter writer(stream);
  WriteToFiler(writer);
}

void T3DMaterialLibrary::LoadFromStream(foundation::TFlux& stream) {
  // If reading throws, ReadFromFiler has not yet touched the library.
  T3DBinaryReader reader(stream);
  ReadFromFiler(reader);
}

void T3DMaterialLibrary::AddMaterialsFromStream(foundation::TFlux& stream) {
  // The guard sets the flag back to false when the load ends, also when reading throws. The flag
  // is always false afterwards, whatever it was before.
  struct TAdding {
    bool& flag;
    ~TAdding() { flag = false; }
  } adding{FDoNotClearMaterialsOnLoad};
  FDoNotClearMaterialsOnLoad = true;
  LoadFromStream(stream);
}

void T3DMaterialLibrary::SaveToFile(const std::string& fileName) {
  // The whole archive is built in memory first, so an exception from SaveToStream happens before
  // the file is touched.
  foundation::TFluxMemoire stream;
  SaveToStream(stream);
  // errno is read right after the failed call, so it can go into the message.
  if (!platform::WriteFileAtomic(fileName, stream.Octets()))
    throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(errno));
}

namespace {

// Reads the whole file into a memory stream; a file that cannot be read throws EFOpenError with
// the errno text before the library is touched.
foundation::TFluxMemoire FileStream(const std::string& fileName) {
  std::string bytes;
  if (!platform::ReadFile(fileName, bytes))
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
  return foundation::TFluxMemoire(std::move(bytes));
}

}  // namespace

void T3DMaterialLibrary::LoadFromFile(const std::string& fileName) {
  foundation::TFluxMemoire stream = FileStream(fileName);
  LoadFromStream(stream);
}

void T3DMaterialLibrary::AddMaterialsFromFile(const std::string& fileName) {
  // Goes through AddMaterialsFromStream, so the adding flag is set for this load only.
  foundation::TFluxMemoire stream = FileStream(fileName);
  AddMaterialsFromStream(stream);
}

}  // namespace gl
