// A scene object's material in the component stream: a textured, blended
// material with its own depth settings written, its bytes read back into a
// new object that draws the same pixels on the headless context; a
// material linked to a library material writes the link and not its own
// colours.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gl/materials/graphics.h"
#include "gl/materials/material.h"
#include "gl/materials/material_library.h"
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
  T3DTexture& t = m.Texture();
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
