// The material library's archive against archives written by
// fixtures/make_library_archives.py from the archive's layout: the bytes
// written, the values read back, the fields each older version holds, the
// texture's parameters, adding to a library, and archives refused with the
// library left as it was.  Pictures go through the scripted picture port.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/flux.h"
#include "gl/core/exceptions.h"
#include "gl/core/filers.h"
#include "gl/core/vector_geometry.h"
#include "gl/materials/material_library.h"
#include "gl/materials/texture_ex.h"
#include "platform/pictures.h"
#include "tests/gl/core/fixture_bytes.h"
#include "tests/support/dossier_temp.h"

using namespace gl;
using namespace std::string_literals;
using gltest::Hex;

namespace {

// Reads a fixture file whole in binary mode. The path comes from the `GRAVELUNE_SOURCE_DIR` macro,
// so the tests do not depend on the working directory. A file that cannot be opened reads as an
// empty string, not as an error. That is why the two-material test asserts the golden bytes are
// non-empty before comparing anything.
std::string Archive(const char* name) {
  std::ifstream f(std::string(GRAVELUNE_SOURCE_DIR "/tests/gl/materials/fixtures/") + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Serializes the whole library into a fresh memory stream and returns its bytes. Archives can then
// be compared byte for byte, with a fixture or with another library's bytes.
std::string Saved(T3DMaterialLibrary& library) {
  foundation::TFluxMemoire stream;
  library.SaveToStream(stream);
  return stream.Octets();
}

// `Load` goes through `LoadFromStream`, which replaces the library's items. `AddFrom` below goes
// through `AddMaterialsFromStream`, which keeps the items already there and updates the one
// sharing a name. The refusal tests run both on every bad archive.
void Load(T3DMaterialLibrary& library, const std::string& bytes) {
  foundation::TFluxMemoire stream(bytes);
  library.LoadFromStream(stream);
}

void AddFrom(T3DMaterialLibrary& library, const std::string& bytes) {
  foundation::TFluxMemoire stream(bytes);
  library.AddMaterialsFromStream(stream);
}

// The 5 × 3 picture of "Roche": colour byte k of pixel (x, y), top row
// first, is 0x80 + 15y + 3x + k.
std::unique_ptr<TBitmap> RochePicture() {
  // Worked example: pixel (4, 2), byte 2 is 0x80 + 30 + 12 + 2 = 0xAC, the largest value. Pixel
  // (0, 0), byte 0 is 0x80, the smallest. So every byte lies in 0x80 to 0xAC.
  auto bitmap = std::make_unique<TBitmap>(5, 3, TPixelFormat::pf24bit);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      // In `pf24bit` each pixel takes three bytes of its scan line, so colour byte k of pixel x
      // sits at offset 3x + k of row y.
      for (int k = 0; k < 3; ++k) bitmap->ScanLine(y)[3 * x + k] = uint8_t(0x80 + 15 * y + 3 * x + k);
    }
  }
  return bitmap;
}

std::unique_ptr<TBitmap> EauPicture() {
  auto bitmap = std::make_unique<TBitmap>(2, 2, TPixelFormat::pf24bit);
  const uint8_t pixels[2][2][3] = {{{0, 0, 255}, {0, 255, 0}}, {{255, 0, 0}, {0x9F, 0x81, 0x90}}};
  // Each row holds two pixels of three bytes, so six bytes are copied from the table into each
  // scan line.
  for (int y = 0; y < 2; ++y) std::memcpy(bitmap->ScanLine(y), pixels[y], 6);
  return bitmap;
}

// Sets the four colours of one face from the X, Y, Z, W components of each vector, in that order,
// and then its shininess. `BuildTwo` calls it once for the front face and once for the back face.
void SetFace(T3DFaceProperties& face, TVector4f ambient, TVector4f diffuse, TVector4f emission, TVector4f specular,
             int shininess) {
  face.Ambient().SetColor(ambient.X, ambient.Y, ambient.Z, ambient.W);
  face.Diffuse().SetColor(diffuse.X, diffuse.Y, diffuse.Z, diffuse.W);
  face.Emission().SetColor(emission.X, emission.Y, emission.Z, emission.W);
  face.Specular().SetColor(specular.X, specular.Y, specular.Z, specular.W);
  face.SetShininess(shininess);
}

// The texture parameters of "Roche", each away from its default.
void SetRocheTexture(T3DTexture& t) {
  t.BorderColor().SetColor(0.25f, 0.5f, 0.75f, 1);
  t.SetCompression(TglInternalCompression::tcHighQuality);
  t.SetDepthTextureMode(T3DDepthTextureMode::dtmIntensity);
  t.EnvColor().SetColor(1, 0.5f, 0.25f, 0.5f);
  t.SetFilteringQuality(TglTextureFilteringQuality::tfAnisotropic);
  t.SetImageAlpha(T3DTextureImageAlpha::tiaOpaque);
  t.SetImageBrightness(1.5f);
  t.SetImageGamma(0.5f);
  t.SetMagFilter(T3DMagFilter::maNearest);
  t.SetMappingMode(T3DTextureMappingMode::tmmEyeLinear);
  // Only S and R are initialized here. T and Q keep their initial values, which the read-back test
  // expects as {0, 1, 0, 0} and {0, 0, 0, 1}. Those unrequested coordinates are still written to
  // the archive.
  t.MappingSCoordinates().Initialize({1, 2, 3, 4});
  t.MappingRCoordinates().Initialize({0, 0, 1, 0.5f});
  t.SetMinFilter(T3DMinFilter::miLinear);
  t.SetNormalMapScale(0.25f);
  t.SetTextureCompareFunc(T3DComparisonFunction::cfLess);
  t.SetTextureCompareMode(TglTextureCompareMode::tcmCompareRtoTexture);
  t.SetTextureFormat(T3DTextureFormat::tfRGB16);
  t.SetTextureMode(T3DTextureMode::tmReplace);
  // The three per-axis wraps are set after the `twSeparate` choice. All four values are checked
  // once the archive is read back.
  t.SetTextureWrap(T3DTextureWrap::twSeparate);
  t.SetTextureWrapR(TglSeparateTextureWrap::twClampToBorder);
  t.SetTextureWrapS(TglSeparateTextureWrap::twMirrorRepeat);
  t.SetTextureWrapT(TglSeparateTextureWrap::twClampToEdge);
}

// The library of library_two.bin.
void BuildTwo(T3DMaterialLibrary& library) {
  // This gives a picture-holding, enabled texture, which is the only kind of record whose picture
  // and texture parameters are archived. The `RecordsWithoutAnEnabledPersistentPicture` test
  // checks the other kinds.
  T3DLibMaterial* roche = library.AddTextureMaterial("Roche", *RochePicture());
  SetRocheTexture(roche->Material().Texture());
  T3DMaterial& m = roche->Material();
  SetFace(m.FrontProperties(), {0.25f, 0.5f, 0.75f, 1}, {0.5f, 0.25f, 1, 0.5f}, {0, 0, 0.5f, 1}, {1, 1, 1, 1}, 64);
  SetFace(m.BackProperties(), {0.5f, 0.5f, 0.5f, 1}, {0.25f, 0.25f, 0.25f, 1}, {0, 0, 0, 1}, {0.5f, 0, 0, 1}, 10);
  m.SetPolygonMode(T3DPolygonMode::pmLines);
  m.SetBlendingMode(T3DBlendingMode::bmCustom);
  T3DBlendingParameters& b = m.BlendingParams();
  b.SetAlphaFuncRef(0.5f);
  b.SetAlphaFunctType(T3DComparisonFunction::cfEqual);
  b.SetBlendFuncDFactor(T3DBlendFunction::bfOne);
  b.SetBlendFuncSFactor(T3DBlendFunction::bfDstColor);
  b.SetUseAlphaFunc(true);
  b.SetUseBlendFunc(false);
  m.SetFaceCulling(T3DFaceCulling::fcNoCull);
  m.SetMaterialOptions({T3DMaterialOption::moIgnoreFog, T3DMaterialOption::moNoLighting});
  // The offset (0.5, 0.25, 0), the scale (2, 2, 1) and the 30° rotation combine into the texture
  // matrix. The read-back test compares that matrix exactly with a scale-translation times a Z
  // rotation.
  roche->TextureOffset().SetPoint(0.5f, 0.25f, 0);
  roche->TextureScale().SetPoint(2, 2, 1);
  // The second texture names the next record, "Eau", by name only. Nothing in this function
  // resolves that name to an item.
  roche->SetTexture2Name("Eau");
  roche->SetTextureRotate(30);

  // "Eau" is added through `Materials().Add()` rather than `AddTextureMaterial`, so its main
  // texture stays disabled, as the read-back expects. Its pictures live in the `TextureEx` items
  // instead.
  T3DLibMaterial* eau = library.Materials().Add();
  eau->SetName("Eau");
  T3DTextureExItem* first = eau->Material().TextureEx().Add();
  first->Texture().Image().Assign(EauPicture().get());
  first->Texture().SetDisabled(false);
  // The first `TextureEx` item gets index 1, offset X 0.5 and scale Y 2, so its matrix is no
  // longer the identity. The second item only gets index 3, so it keeps a disabled texture and an
  // identity transform.
  first->SetTextureIndex(1);
  first->TextureOffset().SetX(0.5f);
  first->TextureScale().SetY(2);
  eau->Material().TextureEx().Add()->SetTextureIndex(3);
}

// Compares component by component with exact float equality, walking from X through a pointer.
// This assumes X, Y, Z, W lie next to each other. Passing `components` = 3 skips W, as for a
// texture scale.
void ExpectVector(const TVector4f& v, TVector4f expected, int components = 4) {
  const float* a = &v.X;
  const float* e = &expected.X;
  for (int i = 0; i < components; ++i) EXPECT_EQ(a[i], e[i]) << "component " << i;
}

// Returns the graphic only when the texture's image is a `T3DPersistentImage`. Any other image
// kind gives null, which is how the tests tell a record read back without a picture.
const TGraphic* PictureOf(T3DTexture& texture) {
  auto* image = dynamic_cast<T3DPersistentImage*>(&texture.Image());
  return image ? image->Picture().Graphic() : nullptr;
}

// The scripted picture port is installed for each test's lifetime. `installed` is declared after
// `pictures`, so it is built after the port it refers to and destroyed before it.
struct LibraryArchive : ::testing::Test {
  platform::ScriptedPictures pictures;
  platform::ScopedPictures installed{pictures};
};

}  // namespace

TEST_F(LibraryArchive, EmptyLibraryIsFourBytesAndLoadingItEmptiesALibrary) {
  T3DMaterialLibrary library;
  // The hex is spaced so that a mismatch prints readable bytes. The next line checks the same
  // bytes against the fixture file.
  EXPECT_EQ(Hex(Saved(library), " "), "02 04 02 00");
  EXPECT_EQ(Saved(library), Archive("library_empty.bin"));
  library.Materials().Add();
  Load(library, Archive("library_empty.bin"));
  EXPECT_EQ(library.Materials().Count(), 0);
}

TEST_F(LibraryArchive, TwoMaterialsAreWrittenAsTheGoldenFileAndReadBack) {
  const std::string golden = Archive("library_two.bin");
  ASSERT_FALSE(golden.empty());
  T3DMaterialLibrary written;
  BuildTwo(written);
  // Comparing hex strings rather than raw bytes makes a failure show where the written archive
  // first departs from the golden one.
  EXPECT_EQ(Hex(Saved(written), " "), Hex(golden, " "));
  // The mapping coordinates never asked for are written as their initial
  // values and stay unmade.
  EXPECT_FALSE(written.Materials().Items(0)->Material().Texture().HasMappingCoordinates(1));

  T3DMaterialLibrary library;
  Load(library, golden);
  ASSERT_EQ(library.Materials().Count(), 2);
  T3DLibMaterial& roche = *library.Materials().Items(0);
  EXPECT_EQ(roche.Name(), "Roche");
  T3DMaterial& m = roche.Material();
  T3DTexture& t = m.Texture();
  EXPECT_TRUE(t.Enabled());
  ExpectVector(t.BorderColor().Color(), {0.25f, 0.5f, 0.75f, 1});
  EXPECT_EQ(t.Compression(), TglInternalCompression::tcHighQuality);
  EXPECT_EQ(t.DepthTextureMode(), T3DDepthTextureMode::dtmIntensity);
  ExpectVector(t.EnvColor().Color(), {1, 0.5f, 0.25f, 0.5f});
  EXPECT_EQ(t.FilteringQuality(), TglTextureFilteringQuality::tfAnisotropic);
  EXPECT_EQ(t.ImageAlpha(), T3DTextureImageAlpha::tiaOpaque);
  EXPECT_EQ(t.ImageBrightness(), 1.5f);
  EXPECT_EQ(t.ImageGamma(), 0.5f);
  EXPECT_EQ(t.MagFilter(), T3DMagFilter::maNearest);
  EXPECT_EQ(t.MappingMode(), T3DTextureMappingMode::tmmEyeLinear);
  ExpectVector(t.MappingSCoordinates().AsVector(), {1, 2, 3, 4});
  // T and Q were never set when the library was built, so they come back as their initial values.
  ExpectVector(t.MappingTCoordinates().AsVector(), {0, 1, 0, 0});
  ExpectVector(t.MappingRCoordinates().AsVector(), {0, 0, 1, 0.5f});
  ExpectVector(t.MappingQCoordinates().AsVector(), {0, 0, 0, 1});
  EXPECT_EQ(t.MinFilter(), T3DMinFilter::miLinear);
  EXPECT_EQ(t.NormalMapScale(), 0.25f);
  EXPECT_EQ(t.TextureCompareFunc(), T3DComparisonFunction::cfLess);
  EXPECT_EQ(t.TextureCompareMode(), TglTextureCompareMode::tcmCompareRtoTexture);
  EXPECT_EQ(t.GetTextureFormat(), T3DTextureFormat::tfRGB16);
  EXPECT_EQ(t.TextureMode(), T3DTextureMode::tmReplace);
  EXPECT_EQ(t.TextureWrap(), T3DTextureWrap::twSeparate);
  EXPECT_EQ(t.TextureWrapR(), TglSeparateTextureWrap::twClampToBorder);
  EXPECT_EQ(t.TextureWrapS(), TglSeparateTextureWrap::twMirrorRepeat);
  EXPECT_EQ(t.TextureWrapT(), TglSeparateTextureWrap::twClampToEdge);
  // The picture's bytes, 0x80 to 0xAC among them, come back as they were.
  const TGraphic* picture = PictureOf(t);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->Width(), 5);
  ASSERT_EQ(picture->Height(), 3);
  // The decoded picture holds four bytes per pixel, while the source bitmap used three. So byte k
  // of pixel (x, y) sits at 4(5y + x) + k, and the fourth byte is not checked. Example: pixel (1,
  // 0), byte 0 sits at index 4 and must equal 0x83.
  const platform::DecodedPicture pixels = picture->Picture();
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      for (int k = 0; k < 3; ++k) EXPECT_EQ(pixels.Pixels[size_t(4 * (5 * y + x) + k)], 0x80 + 15 * y + 3 * x + k);
    }
  }
  ExpectVector(m.FrontProperties().Ambient().Color(), {0.25f, 0.5f, 0.75f, 1});
  ExpectVector(m.FrontProperties().Diffuse().Color(), {0.5f, 0.25f, 1, 0.5f});
  ExpectVector(m.FrontProperties().Emission().Color(), {0, 0, 0.5f, 1});
  ExpectVector(m.FrontProperties().Specular().Color(), {1, 1, 1, 1});
  EXPECT_EQ(m.FrontProperties().Shininess(), 64);
  // Of the back face only specular and shininess are checked. Its other colours are covered by the
  // byte comparison at the end.
  ExpectVector(m.BackProperties().Specular().Color(), {0.5f, 0, 0, 1});
  EXPECT_EQ(m.BackProperties().Shininess(), 10);
  EXPECT_EQ(m.PolygonMode(), T3DPolygonMode::pmLines);
  EXPECT_EQ(m.BlendingMode(), T3DBlendingMode::bmCustom);
  EXPECT_EQ(m.BlendingParams().AlphaFuncRef(), 0.5f);
  EXPECT_EQ(m.BlendingParams().AlphaFunctType(), T3DComparisonFunction::cfEqual);
  EXPECT_EQ(m.BlendingParams().BlendFuncDFactor(), T3DBlendFunction::bfOne);
  EXPECT_EQ(m.BlendingParams().BlendFuncSFactor(), T3DBlendFunction::bfDstColor);
  EXPECT_TRUE(m.BlendingParams().UseAlphaFunc());
  EXPECT_FALSE(m.BlendingParams().UseBlendFunc());
  EXPECT_EQ(m.FaceCulling(), T3DFaceCulling::fcNoCull);
  EXPECT_TRUE(m.MaterialOptions() ==
              T3DMaterialOptions({T3DMaterialOption::moIgnoreFog, T3DMaterialOption::moNoLighting}));
  EXPECT_EQ(roche.Texture2Name(), "Eau");
  EXPECT_EQ(roche.TextureRotate(), 30);
  // Scale-translation first, then the Z rotation, in that multiplication order. The result is
  // compared with `memcmp`, so every float of the read-back matrix must match bit for bit, not
  // just within a tolerance.
  const TMatrix4f expected = MultiplyMatrices(BuildScaleTranslationMatrix({2, 2, 1, 1}, {0.5f, 0.25f, 0, 1}),
                                              BuildRotationMatrixZ(DegreesToRadiansSingle(30)));
  EXPECT_FALSE(roche.TextureMatrixIsIdentity());
  EXPECT_EQ(std::memcmp(&roche.TextureMatrix(), &expected, sizeof expected), 0);

  T3DLibMaterial& eau = *library.Materials().Items(1);
  EXPECT_EQ(eau.Name(), "Eau");
  // Eau's main texture stays disabled after reading, because only its `TextureEx` items were given
  // pictures.
  EXPECT_TRUE(eau.Material().Texture().Disabled());
  ASSERT_EQ(eau.Material().TextureEx().Count(), 2);
  T3DTextureExItem& first = *eau.Material().TextureEx().Items(0);
  EXPECT_TRUE(first.Texture().Enabled());
  ASSERT_TRUE(PictureOf(first.Texture()));
  EXPECT_EQ(PictureOf(first.Texture())->Width(), 2);
  EXPECT_EQ(first.TextureIndex(), 1);
  // Only the Y scale was set, to 2, so the scale reads {1, 2, 1}. W is left out of the comparison.
  ExpectVector(first.TextureScale().AsVector(), {1, 2, 1, 0}, 3);
  EXPECT_FALSE(first.TextureMatrixIsIdentity());
  T3DTextureExItem& second = *eau.Material().TextureEx().Items(1);
  EXPECT_TRUE(second.Texture().Disabled());
  EXPECT_EQ(second.TextureIndex(), 3);
  EXPECT_TRUE(second.TextureMatrixIsIdentity());

  // Saving the library read back reproduces the golden bytes, closing the round trip written →
  // read → written.
  EXPECT_EQ(Hex(Saved(library), " "), Hex(golden, " "));
}

// Each older archive sets the fields of its version and no other: a record
// read with a picture starts as AddTextureMaterial leaves it.
TEST_F(LibraryArchive, OlderVersionsSetOnlyTheirFields) {
  // Each pass loads `library_v0.bin` through `library_v3.bin` into a fresh library. `SCOPED_TRACE`
  // tags each failure with its version.
  for (int version = 0; version <= 3; ++version) {
    SCOPED_TRACE(version);
    T3DMaterialLibrary library;
    Load(library, Archive(("library_v" + std::to_string(version) + ".bin").c_str()));
    ASSERT_EQ(library.Materials().Count(), 1);
    T3DLibMaterial& roche = *library.Materials().Items(0);
    T3DMaterial& m = roche.Material();
    T3DTexture& t = m.Texture();
    EXPECT_EQ(roche.Name(), "Roche");
    ASSERT_TRUE(PictureOf(t));
    EXPECT_EQ(PictureOf(t)->Width(), 5);
    EXPECT_TRUE(t.Enabled());
    // These two colours are expected in every version, so even a version 0 archive carries them.
    ExpectVector(m.FrontProperties().Specular().Color(), {1, 1, 1, 1});
    ExpectVector(m.FrontProperties().Diffuse().Color(), {0.5f, 0.25f, 1, 0.5f});

    // v1, v2 and v3 hold when the archive is at least that version. Each field a version
    // introduces is expected from that version on, and at its default below it. Example: front
    // shininess reads 0 from version 0 and 64 from version 1 up.
    const bool v1 = version >= 1, v2 = version >= 2, v3 = version >= 3;
    EXPECT_EQ(m.FrontProperties().Shininess(), v1 ? 64 : 0);
    EXPECT_EQ(m.PolygonMode(), v1 ? T3DPolygonMode::pmLines : T3DPolygonMode::pmFill);
    EXPECT_EQ(m.BackProperties().Shininess(), v1 ? 10 : 0);
    EXPECT_EQ(m.BlendingMode(), v1 ? T3DBlendingMode::bmCustom : T3DBlendingMode::bmOpaque);
    EXPECT_EQ(m.MaterialOptions().Vide(), !v1);
    EXPECT_EQ(roche.Texture2Name(), v1 ? "Eau" : "");
    // Offset and scale are read straight into their storage; the matrix
    // follows them all the same.
    EXPECT_EQ(roche.TextureMatrixIsIdentity(), !v1);
    if (v1) {
      const TMatrix4f expected = BuildScaleTranslationMatrix({2, 2, 1, 1}, {0.5f, 0.25f, 0, 1});
      EXPECT_EQ(std::memcmp(&roche.TextureMatrix(), &expected, sizeof expected), 0);
    }
    // `TextureEx()` is consulted only when `HasTextureEx()` holds, and its absence counts as zero
    // items.
    EXPECT_EQ(m.HasTextureEx() ? m.TextureEx().Count() : 0, v2 ? 1 : 0);
    if (v2) {
      EXPECT_EQ(m.TextureEx().Items(0)->TextureIndex(), 2);
    }
    EXPECT_EQ(t.ImageAlpha(), v3 ? T3DTextureImageAlpha::tiaOpaque : T3DTextureImageAlpha::tiaDefault);
    EXPECT_EQ(t.MinFilter(), v3 ? T3DMinFilter::miLinear : T3DMinFilter::miLinearMipmapLinear);
    EXPECT_EQ(t.TextureMode(), v3 ? T3DTextureMode::tmReplace : T3DTextureMode::tmModulate);
    EXPECT_EQ(m.FaceCulling(), v3 ? T3DFaceCulling::fcNoCull : T3DFaceCulling::fcBufferDefault);
    EXPECT_EQ(m.BlendingParams().UseAlphaFunc(), v3);
    // The rotation stays 0 in every version, so the expected matrix for version 1 and up is the
    // scale and translation alone.
    EXPECT_EQ(roche.TextureRotate(), 0);
  }
}

// Only an enabled texture holding a persistent picture writes its picture
// and parameters; any other record reads back as a plain library material.
TEST_F(LibraryArchive, RecordsWithoutAnEnabledPersistentPicture) {
  T3DMaterialLibrary library;
  // Three records follow. The first has a picture but a disabled texture. The second refers to a
  // picture file instead of holding one. The third is enabled but has no image at all.
  T3DLibMaterial* disabled = library.AddTextureMaterial("Désactivée", *RochePicture());
  disabled->Material().Texture().SetDisabled(true);
  library.AddTextureMaterial("Fichier", "roche.bmp", false);
  T3DLibMaterial* empty = library.Materials().Add();
  empty->SetName("Vide");
  empty->Material().Texture().SetDisabled(false);

  const std::string bytes = Saved(library);
  T3DMaterialLibrary loaded;
  Load(loaded, bytes);
  ASSERT_EQ(loaded.Materials().Count(), 3);
  // Every record reads back under its own name, disabled, without a picture, and with the default
  // minification filter. So none of the texture parameters travelled.
  for (int i = 0; i < 3; ++i) {
    T3DTexture& t = loaded.Materials().Items(i)->Material().Texture();
    EXPECT_EQ(loaded.Materials().Items(i)->Name(), library.Materials().Items(i)->Name());
    EXPECT_TRUE(t.Disabled());
    EXPECT_FALSE(PictureOf(t));
    EXPECT_EQ(t.MinFilter(), T3DMinFilter::miLinearMipmapLinear);
  }
  // The Boolean False right after each name: no picture, no parameters.
  const std::string name = "\x12\x04\x00\x00\x00V\0i\0d\0e\0"s;
  // Locates the written name "Vide" in the archive; the byte right after it must be the Boolean
  // checked next.
  const size_t at = bytes.find(name);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(bytes[at + name.size()], '\x08');
}

TEST_F(LibraryArchive, AddingKeepsTheItemsAndUpdatesTheOneOfTheSameName) {
  T3DMaterialLibrary library;
  T3DLibMaterial* eau = library.Materials().Add();
  eau->SetName("Eau");
  eau->Material().FrontProperties().SetShininess(99);
  T3DLibMaterial* autre = library.Materials().Add();
  autre->SetName("Autre");
  T3DMaterial user;
  // The scene material is linked to "Eau" before adding, so the test can check that the link
  // survives the add.
  user.SetMaterialLibrary(&library);
  user.SetLibMaterialName("Eau");

  AddFrom(library, Archive("library_two.bin"));
  // The adding flag must read false once `AddMaterialsFromStream` returns.
  EXPECT_FALSE(library.FDoNotClearMaterialsOnLoad);
  ASSERT_EQ(library.Materials().Count(), 3);
  // The same objects at the same indexes: the existing items are kept in place, and "Roche",
  // absent before, is appended last.
  EXPECT_EQ(library.Materials().Items(0), eau);
  EXPECT_EQ(library.Materials().Items(1), autre);
  EXPECT_EQ(library.Materials().Items(2)->Name(), "Roche");
  // Eau's values are replaced by the archive's. Shininess goes from 99 to 0, and the archive's two
  // `TextureEx` items arrive with it.
  EXPECT_EQ(eau->Material().FrontProperties().Shininess(), 0);
  EXPECT_EQ(eau->Material().TextureEx().Count(), 2);
  // The linked item object was updated, not replaced, so the scene material still points at it.
  EXPECT_EQ(user.CurrentLibMaterial(), eau);

  // Loading replaces: the scene material loses its link.
  Load(library, Archive("library_two.bin"));
  ASSERT_EQ(library.Materials().Count(), 2);
  EXPECT_EQ(library.Materials().Items(1)->Name(), "Eau");
  // Loading replaced the items, so the scene material no longer refers to any library material.
  EXPECT_EQ(user.CurrentLibMaterial(), nullptr);
}

TEST_F(LibraryArchive, PolygonModeAfterTheBackFaceAndBlendFactorsAreNotRead) {
  // Only the polygon mode after the back face differs: nothing changes.
  T3DMaterialLibrary library;
  Load(library, Archive("library_polygon_mode.bin"));
  // The archive differs from `library_two.bin` only in a field that is skipped when reading.
  // Saving after loading therefore reproduces `library_two.bin` exactly.
  EXPECT_EQ(Hex(Saved(library), " "), Hex(Archive("library_two.bin"), " "));

  T3DMaterialLibrary separate;
  BuildTwo(separate);
  T3DBlendingParameters& b = separate.Materials().Items(0)->Material().BlendingParams();
  // Turns on separate blending with alpha factors that differ from the colour factors, to show
  // that none of these settings survive the archive.
  b.SetSeparateBlendFunc(true);
  b.SetAlphaBlendFuncSFactor(T3DBlendFunction::bfZero);
  b.SetAlphaBlendFuncDFactor(T3DBlendFunction::bfConstantColor);
  // `Saved(separate)` is evaluated before `Load` runs, so the library is serialized with the
  // separate factors and then reloaded from those bytes.
  Load(separate, Saved(separate));
  // Not separate, as a new material is: the alpha factors follow the colour
  // factors read (bfDstColor, bfOne).
  const T3DBlendingParameters& read = separate.Materials().Items(0)->Material().BlendingParams();
  EXPECT_FALSE(read.SeparateBlendFunc());
  EXPECT_EQ(read.AlphaBlendFuncSFactor(), T3DBlendFunction::bfDstColor);
  EXPECT_EQ(read.AlphaBlendFuncDFactor(), T3DBlendFunction::bfOne);
}

namespace {

// A version 1 archive of one record without picture whose option set holds
// the given bytes, followed by the texture transform and "T2".
std::string OptionSetArchive(int32_t size, const std::string& options) {
  foundation::TFluxMemoire stream;
  T3DBinaryWriter w(stream);
  w.WriteInteger(1);
  w.WriteInteger(1);
  w.WriteString("M");
  // False after the name marks a record without a picture, so no texture parameters follow.
  w.WriteBoolean(false);
  // 52 zero bytes are written for each face. The test reading this archive expects front shininess
  // 5 and back shininess 6, so any misplaced read shows up there.
  const std::string face(52, '\0');
  w.Write(face.data(), face.size());
  w.Write("\x05", 1);
  w.WriteInteger(0);
  w.Write(face.data(), face.size());
  w.Write("\x06", 1);
  w.WriteInteger(0);
  w.WriteInteger(0);
  // The set's size is written as an integer, and exactly that many option bytes follow. Sizes 0
  // and 3 exercise an empty set and one longer than a byte.
  w.WriteInteger(size);
  w.Write(options.data(), options.size());
  // Six floats follow the option set, three zeros and then three ones, so the texture matrix reads
  // back as the identity.
  const float transform[6] = {0, 0, 0, 1, 1, 1};
  w.Write(transform, sizeof transform);
  // "T2" sits after everything else. Reading it back as the second texture name proves that the
  // option set consumed exactly its written size.
  w.WriteString("T2");
  return stream.Octets();
}

}  // namespace

// The option set is read with the size it is written with: its first byte
// holds the options, the others are skipped; an empty set has none.
TEST_F(LibraryArchive, OptionSetOfAnySize) {
  struct TCase {
    int32_t size;
    std::string bytes;
    bool ignoreFog, noLighting;
  };
  // The three-byte case fills its trailing bytes with 0xFF; they must add no option. The last case
  // sets every other bit of its single byte and must still turn on only `moIgnoreFog`.
  const TCase cases[] = {{0, "", false, false}, {1, "\x02", false, true}, {3, "\x01\xFF\xFF", true, false},
                         {1, "\xFD", true, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.size);
    T3DMaterialLibrary library;
    Load(library, OptionSetArchive(c.size, c.bytes));
    const T3DLibMaterial& m = *library.Materials().Items(0);
    EXPECT_EQ(m.Material().MaterialOptions().Contient(T3DMaterialOption::moIgnoreFog), c.ignoreFog);
    EXPECT_EQ(m.Material().MaterialOptions().Contient(T3DMaterialOption::moNoLighting), c.noLighting);
    EXPECT_EQ(m.Texture2Name(), "T2");
    // Every case must read the same shininess values, 5 and 6, so the option set's size cannot
    // shift the fields written before it.
    EXPECT_EQ(m.Material().FrontProperties().Shininess(), 5);
    EXPECT_EQ(m.Material().BackProperties().Shininess(), 6);
  }
}

namespace {

// Bytes as the UTF-16 units of a picture's text.
std::string Wide(const std::string& bytes) {
  // Follows each byte with a zero byte, one two-byte unit per character. Example: "AB" becomes
  // "A\0B\0", the form the picture's text takes in the archive.
  std::string units;
  for (char c : bytes) units += std::string{c, '\0'};
  return units;
}

// Replaces the first occurrence only. It raises `logic_error` when the bytes are absent, so a
// changed fixture fails loudly instead of silently testing an unaltered archive.
std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
  const size_t at = bytes.find(from);
  if (at == std::string::npos) throw std::logic_error("fixture without the bytes to replace");
  return bytes.replace(at, from.size(), to);
}

}  // namespace

// An archive that cannot be read whole leaves the library as it was, when
// loading as when adding: items, values and the adding flag.
TEST_F(LibraryArchive, RefusedArchivesChangeNothing) {
  const std::string golden = Archive("library_two.bin");
  T3DMaterialLibrary library;
  T3DLibMaterial* kept = library.AddTextureMaterial("Eau", *EauPicture());
  // The library's bytes before any refused read; each check compares against them.
  const std::string before = Saved(library);
  // Checks the item count, the identity of the one item, the saved bytes and the adding flag, so
  // even a partial change by a refused read is caught.
  auto unchanged = [&] {
    EXPECT_EQ(library.Materials().Count(), 1);
    EXPECT_EQ(library.Materials().Items(0), kept);
    EXPECT_EQ(Saved(library), before);
    EXPECT_FALSE(library.FDoNotClearMaterialsOnLoad);
  };

  try {
    Load(library, "\x02\x05\x02\x00"s);
    ADD_FAILURE() << "version 5 read";
  } catch (const EFilerException& e) {
    // The message is compared whole, with the class name directly followed by the text.
    EXPECT_STREQ(e.what(), "T3DMaterialLibraryUnknown archive version: 5");
  }
  unchanged();

  // Every prefix of the golden archive, from empty to one byte short of whole, must be refused
  // both by loading and by adding.
  for (size_t size = 0; size < golden.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_THROW(Load(library, golden.substr(0, size)), EReadError);
    EXPECT_THROW(AddFrom(library, golden.substr(0, size)), EReadError);
    // `HasFailure` covers the whole test so far, so the loop stops at the first failing size
    // instead of reporting one failure per byte.
    if (::testing::Test::HasFailure()) break;
  }
  unchanged();

  // Each altered archive raises the read error naming what is wrong.
  const std::string rocheName = "\x12\x05\x00\x00\x00R\0o\0c\0h\0e\0\x09"s;
  const std::string bmp = "\x12\x66\x00\x00\x00\x42\x00\x4D\x00"s;
  const std::string border = "\x00\x00\x80\x3E\x00\x00\x00\x3F\x00\x00\x40\x3F\x00\x00\x80\x3F"s;
  struct TCase {
    const char* what;
    std::string bytes;
    const char* message;
  };
  // Each case alters one spot of the golden archive through `Replaced`. It names the substring
  // that the raised error's message must contain.
  const TCase cases[] = {
      {"a count beyond the data", Replaced(golden, "\x02\x04\x02\x02"s, "\x02\x04\x03\x00\x01"s), "count of"},
      {"a negative count", Replaced(golden, "\x02\x04\x02\x02"s, "\x02\x04\x02\xFF"s), "count of"},
      {"a picture that is no BMP", Replaced(golden, bmp, "\x12\x66\x00\x00\x00\x50\x00\x4D\x00"s), "not a BMP"},
      {"a picture character beyond a byte", Replaced(golden, bmp, "\x12\x66\x00\x00\x00\x42\x01\x4D\x00"s),
       "no byte"},
      {"a BMP higher than its pixels", Replaced(golden, Wide("\x05\0\0\0\x03\0\0\0"s), Wide("\x05\0\0\0\x1E\0\0\0"s)),
       "cannot be read"},
      {"a Boolean of another tag", Replaced(golden, rocheName, rocheName.substr(0, rocheName.size() - 1) + "\x02"s),
       "read type error"},
      // Compression, after the border colour (0.25, 0.5, 0.75, 1), is 7.
      {"an ordinal outside its enumeration", Replaced(golden, border + "\x02\x03"s, border + "\x02\x07"s),
       "Compression 7"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Load(library, c.bytes);
      ADD_FAILURE() << "read";
    } catch (const EReadError& e) {
      // The message only has to contain the expected words. The full text is printed when it does
      // not.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // Adding must refuse the same altered archive; `unchanged` then checks that neither attempt
    // touched the library.
    EXPECT_THROW(AddFrom(library, c.bytes), EReadError);
    unchanged();
  }
}

TEST_F(LibraryArchive, FilesAreSavedWholeAndReadBack) {
  testsupport::DossierTemp folder;
  // The file name holds a non-ASCII character, so saving and loading must handle such a path.
  const std::string path = folder.Fichier("bibliothèque.glml");
  T3DMaterialLibrary library;
  BuildTwo(library);
  library.SaveToFile(path);
  // The file holds the same bytes as the stream, with nothing added around them.
  EXPECT_EQ(testsupport::LitOctets(path), Archive("library_two.bin"));

  T3DMaterialLibrary loaded;
  loaded.LoadFromFile(path);
  EXPECT_EQ(Saved(loaded), Archive("library_two.bin"));
  // Adding the same file again matches both names, so the count stays 2. Eau's `TextureEx` grows
  // from 2 to 4, because the added items join the existing ones.
  loaded.AddMaterialsFromFile(path);
  EXPECT_EQ(loaded.Materials().Count(), 2);
  EXPECT_EQ(loaded.Materials().Items(1)->Material().TextureEx().Count(), 4);

  // A missing file raises `EFOpenError` from both loading and adding, and the adding flag is false
  // afterwards.
  EXPECT_THROW(loaded.LoadFromFile(folder.Fichier("absent.glml")), EFOpenError);
  EXPECT_THROW(loaded.AddMaterialsFromFile(folder.Fichier("absent.glml")), EFOpenError);
  EXPECT_FALSE(loaded.FDoNotClearMaterialsOnLoad);
  // Saving into a folder that does not exist raises `EFCreateError`.
  EXPECT_THROW(library.SaveToFile(folder.Fichier("absent/library.glml")), EFCreateError);
}

// The texture's archived parameters at the other ends of their ranges, and
// the normal map that shares tfRGB's internal format, come back as written.
TEST_F(LibraryArchive, TextureParametersRoundTrip) {
  T3DMaterialLibrary library;
  T3DTexture& t = library.AddTextureMaterial("T", *EauPicture())->Material().Texture();
  // Components outside 0 to 1, a negative one among them, must come back unchanged.
  t.BorderColor().SetColor(-1, 2, 0.125f, 0);
  t.SetCompression(TglInternalCompression::tcHighSpeed);
  t.SetDepthTextureMode(T3DDepthTextureMode::dtmAlpha);
  t.SetImageAlpha(T3DTextureImageAlpha::tiaBottomRightPointColorTransparent);
  t.SetImageBrightness(0.1f);
  t.SetImageGamma(2.2f);
  t.SetMappingMode(T3DTextureMappingMode::tmmCubeMapCamera);
  t.MappingQCoordinates().Initialize({0.1f, 0.2f, 0.3f, 0.4f});
  t.SetMinFilter(T3DMinFilter::miNearest);
  t.SetNormalMapScale(3);
  t.SetTextureCompareFunc(T3DComparisonFunction::cfGEqual);
  // `tfNormalMap` shares `tfRGB`'s internal format, yet it is expected back as `tfNormalMap`, not
  // as `tfRGB`.
  t.SetTextureFormat(T3DTextureFormat::tfNormalMap);
  t.SetTextureMode(T3DTextureMode::tmAdd);
  t.SetTextureWrap(T3DTextureWrap::twHorizontal);
  t.SetTextureWrapR(TglSeparateTextureWrap::twMirrorClampToBorder);
  t.SetTextureWrapS(TglSeparateTextureWrap::twMirrorClampToEdge);

  T3DMaterialLibrary loaded;
  Load(loaded, Saved(library));
  T3DTexture& r = loaded.Materials().Items(0)->Material().Texture();
  ExpectVector(r.BorderColor().Color(), {-1, 2, 0.125f, 0});
  EXPECT_EQ(r.Compression(), TglInternalCompression::tcHighSpeed);
  EXPECT_EQ(r.DepthTextureMode(), T3DDepthTextureMode::dtmAlpha);
  EXPECT_EQ(r.ImageAlpha(), T3DTextureImageAlpha::tiaBottomRightPointColorTransparent);
  EXPECT_EQ(r.ImageBrightness(), 0.1f);
  EXPECT_EQ(r.ImageGamma(), 2.2f);
  EXPECT_EQ(r.MappingMode(), T3DTextureMappingMode::tmmCubeMapCamera);
  ExpectVector(r.MappingQCoordinates().AsVector(), {0.1f, 0.2f, 0.3f, 0.4f});
  // S was never set in this test, so it reads back as its initial {1, 0, 0, 0}.
  ExpectVector(r.MappingSCoordinates().AsVector(), {1, 0, 0, 0});
  EXPECT_EQ(r.MinFilter(), T3DMinFilter::miNearest);
  EXPECT_EQ(r.NormalMapScale(), 3);
  EXPECT_EQ(r.TextureCompareFunc(), T3DComparisonFunction::cfGEqual);
  EXPECT_EQ(r.GetTextureFormat(), T3DTextureFormat::tfNormalMap);
  EXPECT_EQ(r.TextureMode(), T3DTextureMode::tmAdd);
  EXPECT_EQ(r.TextureWrap(), T3DTextureWrap::twHorizontal);
  EXPECT_EQ(r.TextureWrapR(), TglSeparateTextureWrap::twMirrorClampToBorder);
  EXPECT_EQ(r.TextureWrapS(), TglSeparateTextureWrap::twMirrorClampToEdge);
  // The T wrap was never set, so it reads back as `twRepeat`.
  EXPECT_EQ(r.TextureWrapT(), TglSeparateTextureWrap::twRepeat);
  // The two libraries save to identical bytes, so nothing beyond the checked fields differs
  // either.
  EXPECT_EQ(Saved(loaded), Saved(library));

  // An internal format outside the view's table is written as tfExtended,
  // which names none: the texture reads back with the default format.
  t.SetTextureFormatEx(TglInternalFormat::tfRGB10_A2);
  ASSERT_EQ(t.GetTextureFormat(), T3DTextureFormat::tfExtended);
  // Loading again replaces the item read before, so `Items(0)` is the texture from this second
  // save.
  Load(loaded, Saved(library));
  EXPECT_EQ(loaded.Materials().Items(0)->Material().Texture().GetTextureFormat(), T3DTextureFormat::tfDefault);
}

// A picture written through Latin-1 (the characters U+0080 to U+009F for
// those bytes) reads as the same bytes.
TEST_F(LibraryArchive, PictureTextThroughLatin1ReadsTheSameBytes) {
  const std::string golden = Archive("library_two.bin");
  // In Roche's picture the byte 0x9F (written U+0178) becomes U+009F.
  const std::string latin1 = Replaced(golden, "\x78\x01"s, "\x9F\x00"s);
  T3DMaterialLibrary library;
  Load(library, latin1);
  // The replaced bytes are read as the same picture byte, so saving writes the golden archive
  // again.
  EXPECT_EQ(Saved(library), golden);
}
