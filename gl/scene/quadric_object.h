#pragma once
// The base of the round material objects: how their normals are generated
// and whether they face outward or inward.  And T3DQuadric, the quadric
// drawer the disks, cylinders, cones and annuli draw with: the same
// tessellation as the platform's GLU quadrics (gluCylinder, gluDisk,
// gluPartialDisk, filled), sent through the engine's entry points and its
// texture-coordinate routing, so that it is compiled into display lists and
// recorded like every other drawing.
#include <cstdint>

#include "gl/scene/custom_scene_object.h"

namespace gl {

enum class T3DNormalSmoothing : uint8_t { nsFlat, nsSmooth, nsNone };
enum class T3DCapType : uint8_t { ctNone, ctCenter, ctFlat };
// Degrees: latitudes from −90 to 90, longitudes from 0 to 360.
using T3DAngleLimit180 = int8_t;
using T3DAngleLimit360 = uint16_t;

// The state of a quadric: normals (GLU_FLAT, GLU_SMOOTH, GLU_NONE), the side
// they face (GLU_OUTSIDE, GLU_INSIDE) and texture coordinates.
struct T3DQuadric {
  T3DNormalSmoothing Normals = T3DNormalSmoothing::nsSmooth;
  T3DNormalDirection Orientation = T3DNormalDirection::ndOutside;
  bool Texture = false;

  // A tube along +Z from z = 0 (baseRadius) to z = height (topRadius), as
  // gluCylinder: one quad strip per stack, slices + 1 columns; the texture
  // s runs 0 to 1 round the tube, t 0 to 1 up it.  Slices below 2 or stacks
  // below 1 draw nothing.
  void Cylinder(double baseRadius, double topRadius, double height, int slices, int stacks) const;
  // A ring in the plane z = 0, as gluDisk.
  void Disk(double innerRadius, double outerRadius, int slices, int loops) const;
  // A sector of a ring, as gluPartialDisk: angles in degrees from +Y toward
  // +X; a sweep of 360 or more is the full ring.  Slices below 2, loops
  // below 1 or an outer radius not above the inner one draw nothing.
  void PartialDisk(double innerRadius, double outerRadius, int slices, int loops, double startAngle,
                   double sweepAngle) const;
};

// A texture coordinate through the current texture-coordinate routing (the
// entry point itself without one).
void RoutedTexCoord2f(float s, float t);

class T3DQuadricObject : public T3DSceneObject {
 public:
  using T3DSceneObject::T3DSceneObject;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DQuadricObject>; }

  T3DNormalSmoothing Normals() const { return FNormals; }
  // A different value is stored, then a structure change.
  void SetNormals(T3DNormalSmoothing value);
  T3DNormalDirection NormalDirection() const { return FNormalDirection; }
  void SetNormalDirection(T3DNormalDirection value);

  // Normals and direction from another quadric object, then the node's copy.
  void Assign(const TPersistent* source) override;

  // Filled, the object's normals and orientation, texture coordinates on.
  void PrepareQuadric(T3DQuadric& quadric) const;
  void ApplyQuadricOrientation(T3DQuadric& quadric) const;
  // The other side: bottoms and inner walls face the other way.
  void ApplyInvertedQuadricOrientation(T3DQuadric& quadric) const;

 protected:
  T3DNormalSmoothing FNormals = T3DNormalSmoothing::nsSmooth;
  T3DNormalDirection FNormalDirection = T3DNormalDirection::ndOutside;
};

}  // namespace gl
