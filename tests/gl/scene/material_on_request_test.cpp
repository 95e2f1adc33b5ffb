// A scene object makes its material, and a material its own parts, on
// first request: an object never asked for its material streams and draws
// exactly as one whose material was asked for, writing an object does not
// make its material, and a material given after first use (by assignment,
// by a copy of another object, by a library link cut) ends as it would
// have from the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/flux.h"
#include "gl/materials/material_library.h"
#include "gl/scene/cube.h"
#include "gl/scene/dummy_cube.h"
#include "gl/scene/polygon.h"
#include "gl/scene/scene.h"
#include "tests/gl/scene/render_support.h"

using namespace gl;

namespace {

// A wall facet as the 3D view makes them: four nodes.
void Facet(T3DPolygon& p) {
  for (const TVector3f& v : {TVector3f{0, 0, -1}, {10, 0, -1}, {10, 1, -1}, {0, 1, -1}}) p.AddNode(v.X, v.Y, v.Z);
}

// A container holding a wall and a cube; touch asks each for its material
// and every part of it, changing nothing.
std::string SavedScene(bool touch) {
  T3DScene scene;
  scene.SetName("Scene3D1");
  auto* container = scene.Objects().AddNewChild<T3DDummyCube>();
  container->SetName("Conteneur");
  auto* wall = container->AddNewChild<T3DPolygon>();
  wall->SetName("Paroi");
  Facet(*wall);
  auto* cube = scene.Objects().AddNewChild<T3DCube>();
  cube->SetName("Cube");
  for (T3DCustomSceneObject* o : {static_cast<T3DCustomSceneObject*>(wall), static_cast<T3DCustomSceneObject*>(cube)}) {
    if (!touch) continue;
    T3DMaterial& m = o->Material();
    m.FrontProperties();
    m.BackProperties();
    m.DepthProperties();
    m.BlendingParams();
  }
  foundation::TFluxMemoire stream;
  scene.SaveToStream(stream);
  // Writing reads the material as it is: it does not make one.
  EXPECT_EQ(wall->HasMaterial(), touch);
  EXPECT_EQ(cube->HasMaterial(), touch);
  return stream.Octets();
}

// Makes the library material the walls below may link to.
T3DLibMaterial* AddDessous(T3DMaterialLibrary& library) {
  T3DLibMaterial* dessous = library.Materials().Add();
  dessous->SetName("Dessous");
  dessous->Material().FrontProperties().Diffuse().SetColor(0.5f, 0.25f, 0, 1);
  return dessous;
}

void Link(T3DPolygon& wall, T3DMaterialLibrary& library) {
  wall.Material().SetMaterialLibrary(&library);
  wall.Material().SetLibMaterialName("Dessous");
}

// The calls of one frame of a wall on a fresh counting table, the wall
// (linked to "Dessous" when asked) and its library made inside the frame so
// that the frame's context meets every handle they make; prepare runs just
// before the drawing.
template <class Prepare>
std::vector<std::string> DrawnWall(bool linked, Prepare prepare) {
  scenetest::TCountingFrame frame;
  T3DMaterialLibrary library;
  AddDessous(library);
  T3DPolygon wall;
  Facet(wall);
  if (linked) Link(wall, library);
  prepare(wall);
  return frame.CallsOf(wall);
}

void TouchEveryPart(T3DPolygon& wall) {
  T3DMaterial& m = wall.Material();
  m.FrontProperties();
  m.BackProperties();
  m.DepthProperties();
  m.BlendingParams();
}

bool IsUser(const T3DLibMaterial& libMaterial, const T3DMaterial& material) {
  const std::vector<TObject*>& users = libMaterial.Users();
  return std::find(users.begin(), users.end(), &material) != users.end();
}

}  // namespace

TEST(MaterialOnRequest, UntouchedObjectsStreamAsTouchedOnesAndReadBack) {
  GardeContexteGlCore guard;
  const std::string untouched = SavedScene(false);
  EXPECT_EQ(untouched, SavedScene(true));

  // The colours are always written: a read object gets a material, and
  // writes the same bytes again.
  T3DScene read;
  read.SetName("Scene3D1");
  foundation::TFluxMemoire in(untouched);
  read.LoadFromStream(in);
  auto* wall = dynamic_cast<T3DPolygon*>(read.FindSceneObject("Paroi"));
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->Material().FrontProperties().Diffuse().Color().X, 0.8f);
  foundation::TFluxMemoire out;
  read.SaveToStream(out);
  EXPECT_EQ(out.Octets(), untouched);
}

TEST(MaterialOnRequest, UntouchedObjectsDrawAsTouchedOnes) {
  // A plain wall, and a wall linked to a library material, whose own parts
  // are then never needed.
  for (bool linked : {false, true}) {
    const std::vector<std::string> calls = DrawnWall(linked, [](T3DPolygon&) {});
    EXPECT_FALSE(calls.empty());
    EXPECT_EQ(calls, DrawnWall(linked, TouchEveryPart)) << (linked ? "linked" : "plain");
  }
  // The record holds the material: the library's colour shows.
  EXPECT_NE(DrawnWall(false, [](T3DPolygon&) {}), DrawnWall(true, [](T3DPolygon&) {}));
  T3DPolygon untouched;
  EXPECT_FALSE(untouched.Blended());
  EXPECT_FALSE(untouched.HasMaterial());
}

TEST(MaterialOnRequest, MaterialGivenAfterFirstUse) {
  T3DMaterial red;
  red.FrontProperties().Diffuse().SetColor(1, 0, 0, 1);
  red.SetBlendingMode(T3DBlendingMode::bmTransparency);

  // Linked, then given a plain material: the link is cut and the object
  // reads and draws as one given that material from the start.
  T3DMaterialLibrary library;
  T3DLibMaterial* dessous = AddDessous(library);
  T3DPolygon wall;
  Link(wall, library);
  ASSERT_TRUE(IsUser(*dessous, wall.Material()));
  EXPECT_FALSE(wall.Blended());
  wall.SetMaterial(red);
  EXPECT_FALSE(IsUser(*dessous, wall.Material()));
  EXPECT_FALSE(wall.Material().MaterialIsLinkedToLib());
  EXPECT_EQ(wall.Material().FrontProperties().Diffuse().Color().X, 1.0f);
  EXPECT_TRUE(wall.Blended());
  EXPECT_EQ(DrawnWall(true, [&](T3DPolygon& w) { w.SetMaterial(red); }),
            DrawnWall(false, [&](T3DPolygon& w) { w.SetMaterial(red); }));

  // Copies between objects: from an object without material the copy
  // puts the defaults back, and two objects without one keep none.
  T3DPolygon plain, other, fresh;
  fresh.SetMaterial(red);
  wall.Assign(&plain);
  EXPECT_EQ(wall.Material().FrontProperties().Diffuse().Color().X, 0.8f);
  EXPECT_EQ(wall.Material().BlendingMode(), T3DBlendingMode::bmOpaque);
  EXPECT_FALSE(wall.Blended());
  other.Assign(&plain);
  EXPECT_FALSE(other.HasMaterial());
  other.Assign(&fresh);
  EXPECT_EQ(other.Material().FrontProperties().Diffuse().Color().X, 1.0f);
  EXPECT_EQ(other.Material().ReadBackProperties().Diffuse().Color().X, 0.8f);
}

TEST(MaterialOnRequest, MaterialPartsCopiedOnlyWhereMade) {
  // A material whose front was changed takes the defaults back from a
  // material that never made its parts; the back, made by neither, still
  // reads the defaults.
  T3DMaterial changed, plain;
  changed.FrontProperties().Ambient().SetColor(0, 0, 1, 1);
  changed.FrontProperties().SetShininess(40);
  changed.DepthProperties().SetDepthWrite(false);
  changed.Assign(&plain);
  EXPECT_EQ(changed.ReadFrontProperties().Ambient().Color().X, 0.2f);
  EXPECT_EQ(changed.ReadFrontProperties().Ambient().Color().Z, 0.2f);
  EXPECT_EQ(changed.ReadFrontProperties().Shininess(), 0);
  EXPECT_TRUE(changed.ReadDepthProperties().DepthWrite());
  EXPECT_EQ(changed.ReadBackProperties().Diffuse().Color().Y, 0.8f);

  // The other way round, the made parts are copied.
  T3DMaterial blue;
  blue.BackProperties().Emission().SetColor(0, 0, 1, 1);
  plain.Assign(&blue);
  EXPECT_EQ(plain.ReadBackProperties().Emission().Color().Z, 1.0f);
  EXPECT_EQ(plain.ReadFrontProperties().Emission().Color().Z, 0.0f);
}
