// A node makes its direction, up vector, scale and rotation at their first
// use: until then it reads, moves, streams and copies exactly as a node
// whose coordinates were made with their initial values, and writing it
// does not make them.
#include <gtest/gtest.h>

#include <string>

#include "foundation/flux.h"
#include "gl/scene/cube.h"
#include "gl/scene/dummy_cube.h"
#include "gl/scene/polygon.h"
#include "gl/scene/scene.h"

using namespace gl;

namespace {

void ExpectSameMatrix(const TMatrix4f& a, const TMatrix4f& b, const std::string& what) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(a[r][c], b[r][c]) << what << " [" << r << "][" << c << "]";
}

// A container holding a wall and a cube; touch asks each node for its
// four coordinates, changing nothing.
std::string SavedScene(bool touch, TMatrix4f* cubeMatrix = nullptr) {
  T3DScene scene;
  scene.SetName("Scene3D1");
  auto* container = scene.Objects().AddNewChild<T3DDummyCube>();
  container->SetName("Conteneur");
  container->Position().SetPoint(1, 2, 3);
  auto* wall = container->AddNewChild<T3DPolygon>();
  wall->SetName("Paroi");
  for (const TVector3f& v : {TVector3f{0, 0, -1}, {10, 0, -1}, {10, 1, -1}, {0, 1, -1}}) wall->AddNode(v.X, v.Y, v.Z);
  auto* cube = container->AddNewChild<T3DCube>();
  cube->SetName("Cube");
  cube->Position().SetPoint(5, 0, 0);
  for (T3DBaseSceneObject* o : {static_cast<T3DBaseSceneObject*>(container), static_cast<T3DBaseSceneObject*>(wall),
                                static_cast<T3DBaseSceneObject*>(cube)}) {
    if (touch) {
      o->Direction();
      o->Up();
      o->Scale();
      o->Rotation();
    }
  }
  if (cubeMatrix) *cubeMatrix = cube->AbsoluteMatrix();
  foundation::TFluxMemoire stream;
  scene.SaveToStream(stream);
  EXPECT_EQ(wall->HasOrientation(), touch) << "writing reads the values without making the coordinates";
  EXPECT_EQ(cube->HasOrientation(), touch);
  return stream.Octets();
}

}  // namespace

TEST(OrientationOnRequest, UntouchedNodesStreamAndPlaceAsTouchedOnes) {
  TMatrix4f untouchedMatrix, touchedMatrix;
  const std::string untouched = SavedScene(false, &untouchedMatrix);
  EXPECT_EQ(untouched, SavedScene(true, &touchedMatrix));
  ExpectSameMatrix(untouchedMatrix, touchedMatrix, "absolute matrix");
  EXPECT_EQ(untouchedMatrix[3][0], 6.0f);

  // Read back, the nodes write the same bytes again.
  T3DScene read;
  read.SetName("Scene3D1");
  foundation::TFluxMemoire in(untouched);
  read.LoadFromStream(in);
  foundation::TFluxMemoire out;
  read.SaveToStream(out);
  EXPECT_EQ(out.Octets(), untouched);
}

TEST(OrientationOnRequest, ReadsAndMovesAsInitialValues) {
  // Each operation on a node that never made its coordinates and on one
  // that did gives the same matrix and the same values.
  struct Case {
    const char* name;
    void (*op)(T3DBaseSceneObject&);
  };
  const Case cases[] = {
      {"nothing", [](T3DBaseSceneObject&) {}},
      {"Move", [](T3DBaseSceneObject& n) { n.Move(2); }},
      {"Lift", [](T3DBaseSceneObject& n) { n.Lift(3); }},
      {"Slide", [](T3DBaseSceneObject& n) { n.Slide(-1); }},
      {"Turn", [](T3DBaseSceneObject& n) { n.Turn(30); }},
      {"Pitch", [](T3DBaseSceneObject& n) { n.Pitch(-20); }},
      {"SetRollAngle", [](T3DBaseSceneObject& n) { n.SetRollAngle(45); }},
      {"PointTo", [](T3DBaseSceneObject& n) { n.PointTo(TVector4f{4, 5, 6, 1}, TVector4f{0, 1, 0, 0}); }},
      {"RotateAbsolute", [](T3DBaseSceneObject& n) { n.RotateAbsolute(10, 20, 30); }},
      {"ResetAndPitchTurnRoll", [](T3DBaseSceneObject& n) { n.ResetAndPitchTurnRoll(10, 20, 30); }},
      {"SetAbsoluteUp", [](T3DBaseSceneObject& n) { n.SetAbsoluteUp({1, 1, 0, 0}); }},
  };
  for (const Case& c : cases) {
    T3DDummyCube parent;
    parent.Position().SetPoint(1, 0, 0);
    parent.Turn(90);
    auto* fresh = parent.AddNewChild<T3DCube>();
    auto* made = parent.AddNewChild<T3DCube>();
    made->Direction();
    ASSERT_FALSE(fresh->HasOrientation());
    c.op(*fresh);
    c.op(*made);
    ExpectSameMatrix(fresh->AbsoluteMatrix(), made->AbsoluteMatrix(), c.name);
    ExpectSameMatrix(fresh->InvAbsoluteMatrix(), made->InvAbsoluteMatrix(), c.name);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(fresh->DirectionVector()[i], made->Direction().AsVector()[i]) << c.name;
      EXPECT_EQ(fresh->UpVector()[i], made->Up().AsVector()[i]) << c.name;
      EXPECT_EQ(fresh->ScaleVector()[i], made->Scale().AsVector()[i]) << c.name;
      EXPECT_EQ(fresh->RotationVector()[i], made->Rotation().AsVector()[i]) << c.name;
    }
    EXPECT_EQ(fresh->TurnAngle(), made->TurnAngle()) << c.name;
    EXPECT_EQ(fresh->BoundingSphereRadius(), made->BoundingSphereRadius()) << c.name;
  }

  // A copy of a node that never made them takes the initial values back.
  T3DCube turned, plain;
  turned.Turn(30);
  turned.Scale().SetVector(2, 2, 2);
  turned.Assign(&plain);
  EXPECT_EQ(turned.TurnAngle(), 0.0f);
  EXPECT_EQ(turned.Scale().X(), 1.0f);
  EXPECT_EQ(turned.Direction().Z(), 1.0f);
}
