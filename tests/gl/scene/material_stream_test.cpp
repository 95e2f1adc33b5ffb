// A scene object's material in the component stream: a textured, blended
// material with its own depth settings written, its bytes read back into a
// new object that draws the same pixels on the headless context; a
// material linked to a library material writes the link and not its own
// colours.  A material library (with its shader) written, read back and
// written again the same, drawing the same pixels; what it writes with its
// defaults and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gl/materials/graphics.h"
#include "gl/materials/material.h"
#include "gl/materials/material_library.h"
#include "gl/materials/shader.h"
#include "gl/materials/texture.h"
#include "gl/materials/texture_ex.h"
#include "gl/scene/component_stream.h"
#include "gl/scene/plane.h"
#include "gl/scene/published.h"
#include "tests/gl/scene/render_support.h"

using namespace gl;

namespace {

const TStreamValue* Stored(const TStreamObject& object, const std::string& name) {
  for (const TStreamProperty& p : object.Properties)
    if (p.Name == name) return &p.Value;
  return nullptr;
}

// An enabled texture of 2 × 2 texels, red, green, blue and white, sampled
// at the nearest texel, modulating the material's colour.
void Texels(T3DTexture& t) {
  TBitmap bitmap(2, 2, TPixelFormat::pf24bit);
  bitmap.SetPixelColour(0, 0, 0x0000FF);
  bitmap.SetPixelColour(1, 0, 0x00FF00);
  bitmap.SetPixelColour(0, 1, 0xFF0000);
  bitmap.SetPixelColour(1, 1, 0xFFFFFF);
  t.Image().Assign(&bitmap);
  t.SetMinFilter(T3DMinFilter::miNearest);
  t.SetMagFilter(T3DMagFilter::maNearest);
  t.SetTextureMode(T3DTextureMode::tmModulate);
  t.SetDisabled(false);
}

// A plane of 6 × 4 in the XY plane: a 2 × 2 texture of red, green, blue
// and white modulating white at half alpha, added to what is behind
// (factors one and one), depth neither tested nor written.
void Dress(T3DPlane& plane) {
  plane.SetName("Dalle");
  plane.SetWidth(6);
  plane.SetHeight(4);
  T3DMaterial& m = plane.Material();
  m.SetMaterialOptions({T3DMaterialOption::moNoLighting});
  m.FrontProperties().Diffuse().SetColor(1, 1, 1, 0.5f);
  m.SetBlendingMode(T3DBlendingMode::bmCustom);
  m.BlendingParams().SetUseBlendFunc(true);
  m.BlendingParams().SetBlendFuncSFactor(T3DBlendFunction::bfOne);
  m.BlendingParams().SetBlendFuncDFactor(T3DBlendFunction::bfOne);
  m.DepthProperties().SetDepthWrite(false);
  m.DepthProperties().SetDepthCompareFunction(T3DComparisonFunction::cfAlways);
  Texels(m.Texture());
}

// The frame and the depth buffer after drawing the plane over a dark blue
// background of depth 1, seen from (0, 0, 10).
struct TDrawn {
  std::vector<uint8_t> rgba;
  std::vector<float> depth;
};

TDrawn Draw(testsupport::TCurrentContext& c, T3DPlane& plane) {
  scenetest::TFrame frame(c);
  c.GL().ClearColor(0, 0, 0.4f, 0);
  c.GL().ClearDepth(1);
  c.GL().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  plane.Render(c.rci);
  const int W = scenetest::TFrame::W, H = scenetest::TFrame::H;
  TDrawn d;
  d.rgba.resize(size_t(W) * H * 4);
  d.depth.resize(size_t(W) * H);
  c.GL().ReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, d.rgba.data());
  c.GL().ReadPixels(0, 0, W, H, GL_DEPTH_COMPONENT, GL_FLOAT, d.depth.data());
  return d;
}

}  // namespace

TEST(MaterialStream, TexturedBlendedMaterialReadBackDrawsTheSamePixels) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  T3DPlane plane;
  Dress(plane);
  const TStreamObject written = StreamObjectOf(plane);
  // The parts the tables publish, under the material's names.
  for (const char* name :
       {"Material.DepthProperties.DepthWrite", "Material.DepthProperties.DepthCompareFunction",
        "Material.BlendingMode", "Material.BlendingParams.BlendFuncSFactor", "Material.BlendingParams.BlendFuncDFactor",
        "Material.Texture.Image.Picture.Data", "Material.Texture.MinFilter", "Material.Texture.TextureMode",
        "Material.Texture.Disabled", "Material.FrontProperties.Diffuse.Color"})
    EXPECT_NE(Stored(written, name), nullptr) << name;
  ASSERT_NE(Stored(written, "Material.Texture.Disabled"), nullptr);
  EXPECT_EQ(Stored(written, "Material.Texture.Disabled")->Integer, 0);
  EXPECT_EQ(Stored(written, "Material.BlendingParams.BlendFuncSFactor")->Text, "bfOne");
  // Defaults are not written; a material without extra textures writes no
  // collection.
  EXPECT_EQ(Stored(written, "Material.Texture.ImageGamma"), nullptr);
  EXPECT_EQ(Stored(written, "Material.TextureEx"), nullptr);

  const std::string bytes = ComponentStreamBytes(written);
  TStreamFixups fixups;
  std::unique_ptr<T3DBaseSceneObject> node = NodeFromStreamObject(ParseComponentStream(bytes), fixups);
  auto* read = dynamic_cast<T3DPlane*>(node.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(ComponentStreamBytes(StreamObjectOf(*read)), bytes) << "written again, the same bytes";

  const TDrawn expected = Draw(c, plane);
  const TDrawn got = Draw(c, *read);
  EXPECT_EQ(got.rgba, expected.rgba);
  EXPECT_EQ(got.depth, expected.depth);
  // The picture is the texture's and the background is added to it: the
  // plane's middle shows the four texels over the blue of the background,
  // and its depth is not written.
  const int W = scenetest::TFrame::W;
  std::set<std::array<int, 3>> colours;
  scenetest::TFrame frame(c);
  for (float x : {-1.5f, 1.5f})
    for (float y : {-1.0f, 1.0f}) {
      const glm::ivec2 p = frame.PixelOf({x, y, 0});
      const size_t at = (size_t(p.y) * W + p.x) * 4;
      colours.insert({got.rgba[at], got.rgba[at + 1], got.rgba[at + 2]});
      EXPECT_GE(got.rgba[at + 2], 101) << "blue of the background under every texel";
      EXPECT_EQ(got.depth[size_t(p.y) * W + p.x], 1.0f) << "depth not written";
    }
  const std::set<std::array<int, 3>> texels = {{255, 0, 102}, {0, 255, 102}, {0, 0, 255}, {255, 255, 255}};
  EXPECT_EQ(colours, texels);
}

// Linked to a library material, the material writes the link, not its
// faces, depth settings, blending mode or texture; read back, it draws the
// library material's.
TEST(MaterialStream, AMaterialLinkedToALibraryWritesTheLinkNotItsColours) {
  GardeContexteGlCore guard;
  T3DMaterialLibrary library;
  library.SetName("Bibliotheque");
  T3DLibMaterial* dessous = library.Materials().Add();
  dessous->SetName("Dessous");
  dessous->Material().FrontProperties().Diffuse().SetColor(0.5f, 0.25f, 0, 1);
  T3DPlane plane;
  Dress(plane);
  plane.Material().SetMaterialLibrary(&library);
  plane.Material().SetLibMaterialName("Dessous");
  const TStreamObject written = StreamObjectOf(plane);
  ASSERT_NE(Stored(written, "Material.LibMaterialName"), nullptr);
  EXPECT_EQ(Stored(written, "Material.LibMaterialName")->Text, "Dessous");
  ASSERT_NE(Stored(written, "Material.MaterialLibrary"), nullptr);
  EXPECT_EQ(Stored(written, "Material.MaterialLibrary")->Text, "Bibliotheque");
  for (const TStreamProperty& p : written.Properties) {
    for (const char* prefix : {"Material.FrontProperties.", "Material.BackProperties.", "Material.DepthProperties.",
                               "Material.Texture.", "Material.BlendingMode"})
      EXPECT_NE(p.Name.rfind(prefix, 0), 0u) << p.Name;
  }
}

// --- The material library and the shader -------------------------------------------------

namespace {

std::vector<std::string> Names(const std::vector<TStreamProperty>& properties) {
  std::vector<std::string> names;
  for (const TStreamProperty& p : properties) names.push_back(p.Name);
  return names;
}

// A library as a form holds one: "Roche", textured with the four texels of
// Texels and turned by a texture transform, using the shader "Ombre" and
// naming "Voile" as its second texture; "Voile", untextured; "Lien", whose
// material is linked to "Roche" of the same library.  Two texture folders.
void Fill(T3DMaterialLibrary& library, T3DShader& shader) {
  library.SetName("Bibliotheque");
  library.SetTexturePaths("textures; autres/");
  T3DLibMaterial* roche = library.Materials().Add();
  roche->SetName("Roche");
  roche->Tag = 7;
  T3DMaterial& m = roche->Material();
  m.SetMaterialOptions({T3DMaterialOption::moNoLighting});
  m.FrontProperties().Diffuse().SetColor(1, 1, 1, 1);
  Texels(m.Texture());
  roche->TextureOffset().SetPoint(0.25f, 0, 0);
  roche->TextureScale().SetPoint(2, 1, 1);
  roche->SetTextureRotate(90);
  roche->SetShader(&shader);
  T3DLibMaterial* voile = library.Materials().Add();
  voile->SetName("Voile");
  voile->Material().FrontProperties().Diffuse().SetColor(0, 0, 1, 1);
  roche->SetTexture2Name("Voile");
  T3DLibMaterial* lien = library.Materials().Add();
  lien->SetName("Lien");
  lien->Material().SetMaterialLibrary(&library);
  lien->Material().SetLibMaterialName("Roche");
}

// A plane of 6 × 4 linked to the library material "Lien" of the library.
std::unique_ptr<T3DPlane> LinkedPlane(T3DMaterialLibrary& library) {
  auto plane = std::make_unique<T3DPlane>();
  plane->SetWidth(6);
  plane->SetHeight(4);
  plane->Material().SetMaterialLibrary(&library);
  plane->Material().SetLibMaterialName("Lien");
  return plane;
}

}  // namespace

// A library written as a form writes it: its items with their names, tags,
// materials, texture transforms, second textures and shaders by name, its
// folders.  Read back (the shader found by name, "Lien" finding its own
// library), it writes the same bytes again, holds the same links, and a
// plane linked to it draws the same pixels.
TEST(MaterialStream, ALibraryReadBackWritesTheSameBytesAndDrawsTheSamePixels) {
  CONTEXT_OR_SKIP(c, scenetest::TFrame::W, scenetest::TFrame::H);
  T3DShader shader;
  shader.SetName("Ombre");
  shader.SetEnabled(false);
  T3DMaterialLibrary library;
  Fill(library, shader);

  const TStreamObject shaderObject = StreamObjectOfComponent(shader);
  EXPECT_EQ(ComponentStreamText(shaderObject), "object Ombre: T3DShader\n  Enabled = False\nend\n");
  const TStreamObject written = StreamObjectOfComponent(library);
  EXPECT_EQ(written.ClassName, "T3DMaterialLibrary");
  EXPECT_EQ(Names(written.Properties), (std::vector<std::string>{"Materials", "TexturePaths"}));
  const std::vector<std::vector<TStreamProperty>>& items = written.Properties[0].Value.Items;
  ASSERT_EQ(items.size(), 3u);
  // Roche: every own property, in the published order.
  std::vector<std::string> roche;
  for (const std::string& name : Names(items[0]))
    if (name.rfind("Material.", 0) != 0 || name == "Material.Texture.Image.Picture.Data") roche.push_back(name);
  EXPECT_EQ(roche, (std::vector<std::string>{"Name", "Tag", "Material.Texture.Image.Picture.Data", "TextureOffset.Coordinates",
                                             "TextureScale.Coordinates", "TextureRotate", "Texture2Name", "Shader"}));
  EXPECT_EQ(items[0].back().Value, TStreamValue::OfIdent("Ombre"));
  // Lien: its material writes the link only.
  std::vector<std::string> lien;
  for (const std::string& name : Names(items[2]))
    if (name.rfind("Material.", 0) == 0) lien.push_back(name);
  EXPECT_EQ(lien, (std::vector<std::string>{"Material.MaterialLibrary", "Material.LibMaterialName"}));

  const std::string bytes = ComponentStreamBytes(written);
  const auto none = [](std::string_view) -> TComponent* { return nullptr; };
  std::unique_ptr<TComponent> readShaderComponent =
      ComponentFromStreamObject(ParseComponentStream(ComponentStreamBytes(shaderObject)), none);
  auto* readShader = dynamic_cast<T3DShader*>(readShaderComponent.get());
  ASSERT_NE(readShader, nullptr);
  EXPECT_FALSE(readShader->Enabled());
  const auto lookup = [&](std::string_view name) -> TComponent* { return name == "Ombre" ? readShader : nullptr; };
  std::unique_ptr<TComponent> made = ComponentFromStreamObject(ParseComponentStream(bytes), lookup);
  auto* read = dynamic_cast<T3DMaterialLibrary*>(made.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(ComponentStreamBytes(StreamObjectOfComponent(*read)), bytes) << "written again, the same bytes";
  ASSERT_EQ(read->Materials().Count(), 3);
  T3DLibMaterial* readRoche = read->Materials().Items(0);
  EXPECT_EQ(readRoche->Name(), "Roche");
  EXPECT_EQ(readRoche->Tag, 7);
  EXPECT_EQ(readRoche->Shader(), readShader);
  EXPECT_EQ(readShader->Users(), (std::vector<T3DLibMaterial*>{readRoche}));
  EXPECT_EQ(readRoche->Texture2Name(), "Voile");
  EXPECT_FALSE(readRoche->TextureMatrixIsIdentity()) << "made again once the library was read";
  EXPECT_EQ(std::memcmp(&readRoche->TextureMatrix(), &library.Materials().Items(0)->TextureMatrix(), sizeof(TMatrix4f)),
            0);
  EXPECT_EQ(read->Materials().Items(2)->Material().GetLibMaterial(), readRoche);
  EXPECT_EQ(read->TexturePathList(), library.TexturePathList());

  std::unique_ptr<T3DPlane> plane = LinkedPlane(library);
  std::unique_ptr<T3DPlane> readPlane = LinkedPlane(*read);
  const TDrawn expected = Draw(c, *plane);
  const TDrawn got = Draw(c, *readPlane);
  EXPECT_EQ(got.rgba, expected.rgba);
  // The texels are drawn, turned: not one colour over the plane.
  std::set<std::array<int, 3>> colours;
  scenetest::TFrame frame(c);
  for (float x : {-1.5f, 1.5f})
    for (float y : {-1.0f, 1.0f}) {
      const glm::ivec2 p = frame.PixelOf({x, y, 0});
      const size_t at = (size_t(p.y) * scenetest::TFrame::W + p.x) * 4;
      colours.insert({got.rgba[at], got.rgba[at + 1], got.rgba[at + 2]});
    }
  EXPECT_GE(colours.size(), 2u);
  readPlane.reset();
  plane.reset();
}

// What a library and a shader write with their defaults, and what they
// refuse to read: a property the items do not publish, a value of another
// kind, a shader nobody knows.
TEST(MaterialStream, LibraryStorageRulesAndRefusedValues) {
  GardeContexteGlCore guard;
  {
    T3DMaterialLibrary library;
    library.SetName("Vide");
    T3DShader shader;
    shader.SetName("Base");
    EXPECT_TRUE(StreamObjectOfComponent(library).Properties.empty()) << "no item, no folder";
    EXPECT_TRUE(StreamObjectOfComponent(shader).Properties.empty()) << "enabled";
    T3DLibMaterial* item = library.Materials().Add();
    item->SetTextureRotate(1e-41f);
    const TStreamObject object = StreamObjectOfComponent(library);
    ASSERT_EQ(object.Properties.size(), 1u);
    const std::vector<std::string> names = Names(object.Properties[0].Value.Items.at(0));
    EXPECT_EQ(names.front(), "Name") << "the unique name it was given";
    for (const char* absent : {"Tag", "TextureRotate", "Texture2Name", "Shader"})
      EXPECT_EQ(std::count(names.begin(), names.end(), absent), 0) << absent;
  }
  const auto none = [](std::string_view) -> TComponent* { return nullptr; };
  const auto item = [](std::vector<TStreamProperty> properties) {
    TStreamValue items;
    items.Kind = TStreamKind::skCollection;
    items.Items.push_back(std::move(properties));
    return TStreamObject{"T3DMaterialLibrary", "B", {{"Materials", items}}, {}};
  };
  const std::vector<std::pair<const char*, TStreamObject>> bad = {
      {"unknown item property", item({{"Nothing", TStreamValue::OfInteger(1)}})},
      {"rotation as text", item({{"TextureRotate", TStreamValue::OfString("90")}})},
      {"shader nobody knows", item({{"Shader", TStreamValue::OfIdent("Ailleurs")}})},
      {"folders as a number", {"T3DMaterialLibrary", "B", {{"TexturePaths", TStreamValue::OfInteger(3)}}, {}}},
      {"shader enabled as a number", {"T3DShader", "S", {{"Enabled", TStreamValue::OfInteger(0)}}, {}}},
  };
  for (const auto& [what, object] : bad) EXPECT_THROW(ComponentFromStreamObject(object, none), EReadError) << what;
}

// A stream that gives a library's materials twice is read as its last
// value: the references met in the first items, destroyed by the second
// value, are never resolved into them.
TEST(MaterialStream, MaterialsGivenTwiceAreTheLastOnes) {
  GardeContexteGlCore guard;
  T3DShader shader;
  shader.SetName("Ombre");
  const auto lookup = [&shader](std::string_view name) -> TComponent* { return name == "Ombre" ? &shader : nullptr; };
  const auto materials = [](const char* name) {
    TStreamValue items;
    items.Kind = TStreamKind::skCollection;
    items.Items.push_back({{"Name", TStreamValue::OfString(name)},
                           {"Material.MaterialLibrary", TStreamValue::OfIdent("Bibliotheque")},
                           {"Shader", TStreamValue::OfIdent("Ombre")}});
    return items;
  };
  const TStreamObject object{
      "T3DMaterialLibrary", "Bibliotheque", {{"Materials", materials("Premier")}, {"Materials", materials("Roche")}}, {}};
  std::unique_ptr<TComponent> made = ComponentFromStreamObject(object, lookup);
  auto* read = dynamic_cast<T3DMaterialLibrary*>(made.get());
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Materials().Count(), 1);
  T3DLibMaterial* roche = read->Materials().Items(0);
  EXPECT_EQ(roche->Name(), "Roche");
  EXPECT_EQ(roche->Shader(), &shader);
  EXPECT_EQ(shader.Users(), (std::vector<T3DLibMaterial*>{roche}));
  EXPECT_EQ(roche->Material().MaterialLibrary(), read);
  made.reset();
  EXPECT_TRUE(shader.Users().empty());

  // An empty name is none: the item keeps the name it was made with, so
  // what is written reads back as the same bytes.
  TStreamValue unnamed;
  unnamed.Kind = TStreamKind::skCollection;
  unnamed.Items = {{{"Name", TStreamValue::OfString("")}}, {{"Name", TStreamValue::OfString("LibMaterial")}}};
  made = ComponentFromStreamObject({"T3DMaterialLibrary", "B", {{"Materials", unnamed}}, {}}, lookup);
  EXPECT_EQ(dynamic_cast<T3DMaterialLibrary&>(*made).Materials().Items(0)->Name(), "LibMaterial");
  const std::string bytes = ComponentStreamBytes(StreamObjectOfComponent(*made));
  EXPECT_EQ(ComponentStreamBytes(StreamObjectOfComponent(*ComponentFromStreamObject(ParseComponentStream(bytes), lookup))),
            bytes);
}
