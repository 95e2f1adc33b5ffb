#pragma once
// A ring torus in the local XY plane around the Z axis, possibly cut to an
// arc between two angles and closed by end disks.  Its vertices are kept in
// a mesh built at the first drawing, each with a normal, a tangent, a
// binormal and a texture coordinate; the tangent and binormal reach a shader
// program as the attributes "Tangent" and "Binormal".  A display-list object.
#include <cstdint>
#include <vector>

#include "foundation/flags.h"
#include "gl/scene/custom_scene_object.h"

namespace gl {

// One mesh vertex: 56 bytes in this order.
struct T3DVertexRec {
  TVector3f Position;
  TVector3f Normal;
  TVector3f Binormal;
  TVector3f Tangent;
  TVector2f TexCoord;
};
static_assert(sizeof(T3DVertexRec) == 56);

// Sends mesh vertices: texture coordinate (to every routed unit), normal,
// the "Tangent" and "Binormal" attributes when a shader program is current
// (their locations asked once, at construction), then the position.
class T3DVertexRecSender {
 public:
  explicit T3DVertexRecSender(T3DRenderContextInfo& rci);
  void operator()(const T3DVertexRec& v) const;

 private:
  T3DExtensionsAndEntryPoints& g_;
  GLint tangentLocation_ = -1, binormalLocation_ = -1;
};

// The tube between rows 0 and `bands` of a mesh as one GL_TRIANGLES
// primitive, from the last band to the first and in each band from vertex
// `sides` − 1 down: (i, j), (i, j + 1), (i + 1, j), then (i + 1, j + 1),
// (i + 1, j), (i, j + 1).
void SendTubeTriangles(const std::vector<std::vector<T3DVertexRec>>& rows, int bands, int sides,
                       const T3DVertexRecSender& send);

enum class T3DTorusPart : uint8_t { toSides, toStartDisk, toStopDisk };
using T3DTorusParts = foundation::Flags<T3DTorusPart>;

class T3DTorus : public T3DSceneObject {
 public:
  explicit T3DTorus(TComponent* owner = nullptr);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DTorus>; }

  float MajorRadius() const { return FMajorRadius; }
  void SetMajorRadius(float value);
  float MinorRadius() const { return FMinorRadius; }
  void SetMinorRadius(float value);
  uint32_t Rings() const { return FRings; }
  // Values below 2 are stored as 2.
  void SetRings(uint32_t value);
  uint32_t Sides() const { return FSides; }
  // Values below 3 are stored as 3.
  void SetSides(uint32_t value);
  // Degrees.
  float StartAngle() const { return FStartAngle; }
  void SetStartAngle(float value);
  float StopAngle() const { return FStopAngle; }
  void SetStopAngle(float value);
  T3DTorusParts Parts() const { return FParts; }
  void SetParts(T3DTorusParts value);

  // (|MajorRadius| + |MinorRadius|, the same, |MinorRadius|, 0).
  TVector4f AxisAlignedDimensionsUnscaled() override;
  // The whole torus (angles and parts ignored): the nearest hit ahead of the
  // start, as the smallest positive root of the ray's quartic; the normal
  // is the hit point minus the nearest point of the tube's centre circle
  // (not normalised).
  bool RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector, TVector4f* intersectPoint = nullptr,
                        TVector4f* intersectNormal = nullptr) override;
  // Builds the mesh when it is empty, then draws the sides as triangles and
  // each end disk as a fan about its centre.
  void BuildList(T3DRenderContextInfo& rci) override;

  // The cached mesh: the ring rows (when the sides are drawn) from the stop
  // angle to the start angle, then the start disk's rim, then the stop
  // disk's; each row Sides + 1 vertices.  Empty until the first drawing and
  // after any change.
  struct TMesh {
    std::vector<std::vector<T3DVertexRec>> rows;
    T3DVertexRec startCentre{}, stopCentre{};
  };
  const TMesh& Mesh() const { return FMesh; }

 private:
  template <class T>
  void Store(T& field, T value) {
    if (field == value) return;
    field = value;
    FMesh.rows.clear();
    StructureChanged();
  }
  void BuildMesh();

  T3DTorusParts FParts;
  uint32_t FRings = 25;
  uint32_t FSides = 15;
  float FStartAngle = 0;
  float FStopAngle = 360;
  float FMinorRadius = 0.1f;
  float FMajorRadius = 0.4f;
  TMesh FMesh;
};

}  // namespace gl
