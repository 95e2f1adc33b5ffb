#pragma once
// The lists of 3D points behind line sets, polygons and contours, and the
// natural cubic spline through them.
// - T3DNode: one point (X, Y, Z, W) of a list.
// - T3DNodes: the list; bulk edits (translate, scale, rotate, arcs),
//   geometric questions (barycentre, normal, extents, local direction), the
//   spline through its points, and its drawing as one filled polygon
//   through GLU's tessellator.
// - TCubicSpline: four coordinate splines over the node index, each a
//   natural cubic spline on the knots 0, 1, ..., n − 1.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gl/core/classes.h"
#include "gl/core/coordinates.h"
#include "gl/core/vector_types.h"

namespace gl {

class T3DNodes;

struct TPublishedProperty;
// The stored properties of a node of a collection: X, Y and Z, each when
// not 0.
std::vector<TPublishedProperty> NodeStreamProperties();

class T3DNode : public TCollectionItem {
 public:
  explicit T3DNode(TCollection* collection) : TCollectionItem(collection) {}

  // The four values from another node; otherwise the collection item's
  // copy.
  void Assign(const TPersistent* source) override;
  // "%.4f; %.4f; %.4f" with X, Y, Z.
  std::string DisplayName() const;

  float X() const { return FCoords.X; }
  float Y() const { return FCoords.Y; }
  float Z() const { return FCoords.Z; }
  float W() const { return FCoords.W; }
  // One value stored, then the list's notice.
  void SetX(float value) { SetCoordinate(0, value); }
  void SetY(float value) { SetCoordinate(1, value); }
  void SetZ(float value) { SetCoordinate(2, value); }
  void SetW(float value) { SetCoordinate(3, value); }
  const TVector4f& AsVector() const { return FCoords; }
  // The four values, then the list's notice.
  void SetAsVector(const TVector4f& value);
  TVector3f AsAffineVector() const { return {FCoords.X, FCoords.Y, FCoords.Z}; }
  // X, Y, Z with W = 0, then the list's notice.
  void SetAsAffineVector(const TVector3f& value);
  // The coordinates themselves, changed without notice.
  float* AsAddress() { return &FCoords.X; }
  TObject* TagObject = nullptr;

 private:
  void SetCoordinate(int index, float value);
  void NotifyOwner();
  TVector4f FCoords{0, 0, 0, 0};
};

class TCubicSpline;

class T3DNodes : public TOwnedCollection {
 public:
  // The items made by itemClass (none: T3DNode).
  explicit T3DNodes(TPersistent* owner, TItemClass itemClass = nullptr);

  // nullptr for nullptr; otherwise a new list of nodes with the same owner,
  // assigned from this one.
  static std::unique_ptr<T3DNodes> CreateCopy(const T3DNodes* source, TPersistent* owner);

  T3DNode* Items(int index) const { return static_cast<T3DNode*>(TCollection::Items(index)); }
  // Assigns value into the existing node.
  void SetItems(int index, const T3DNode& value) { Items(index)->Assign(&value); }
  T3DNode* operator[](int index) const { return Items(index); }
  T3DNode* First() const { return Count() ? Items(0) : nullptr; }
  T3DNode* Last() const { return Count() ? Items(Count() - 1) : nullptr; }
  T3DNode* Add() { return static_cast<T3DNode*>(TCollection::Add()); }
  T3DNode* FindItemID(int id) const { return static_cast<T3DNode*>(TCollection::FindItemID(id)); }

  // The coordinates' four values.
  void AddNode(const T3DCustomCoordinates& coords);
  // W = 1.
  void AddNode(float x, float y, float z);
  // As it is.
  void AddNode(const TVector4f& value);
  // W = 0.
  void AddNode(const TVector3f& value);
  // nbSegments + 1 points on the ellipse about centre (Z of centre), from
  // startAngle to stopAngle in degrees, in one update.
  void AddXYArc(float xRadius, float yRadius, float startAngle, float stopAngle, int nbSegments,
                const TVector3f& centre = {0, 0, 0});

  // Mean of X, Y, Z; (0, 0, 0) without nodes.
  TVector3f Barycenter() const;
  // The unit normal of the triangle of the first three nodes; (0, 0, 0)
  // with fewer.
  TVector3f Normal() const;
  // The unit direction of the line of nodes at node i (EAssertionFailed out
  // of range); (0, 0, 0) where every neighbour coincides.
  TVector3f Vector(int i) const;
  // min and max of X, Y, Z over the nodes, from +∞ and −∞.
  void GetExtents(TVector3f& min, TVector3f& max) const;
  void Translate(const TVector3f& tv);
  void Scale(const TVector3f& fv);
  void Scale(float f);
  // About the axis, angle in degrees.
  void RotateAroundX(float angle);
  void RotateAroundY(float angle);
  void RotateAroundZ(float angle);

  // Tells an update-able component owner that the list changed, outside
  // updates.  The last EndUpdate of a batch sends one notice (through
  // Update).
  virtual void NotifyChange();

  // The spline through X, Y, Z of the nodes.
  std::unique_ptr<TCubicSpline> CreateNewCubicSpline() const;
  // Draws the outline as one filled polygon through GLU's tessellator (no
  // drawing with fewer than three nodes).  textured: each vertex gets X, Y
  // as texture coordinate on every texture unit; normal: sent and given to
  // the tessellator when not nullptr; splineDivisions > 1: the outline
  // follows the spline with that many steps per span; invertNormals: the
  // points in reverse order, so that the polygon faces the other way.  The
  // points GLU makes where edges cross are kept in a pool local to the call
  // whose entries never move.  A tessellation error raises EAssertionFailed
  // "code: text" once the tessellator is deleted.
  void RenderTesselatedPolygon(bool textured, const TVector3f* normal = nullptr, int splineDivisions = 1,
                               bool invertNormals = false) const;

 protected:
  void Update(TCollectionItem* item) override;

 private:
  // Every node's X, Y, Z through f, then a notice.
  template <class F>
  void ForEachNode(F f);
  // The owner when it is an update-able component (it never changes).
  T3DUpdateAbleComponent* FNotifiedOwner;
};

class TCubicSpline {
 public:
  // One segment per pair of consecutive knots: A t³ + B t² + C t + D in the
  // global parameter t.  Kept in double: the expanded form adds terms of
  // the order of t³ that cancel, which single precision would lose on long
  // lists.
  using TSegment = std::array<double, 4>;
  using TCubicSplineMatrix = std::vector<TSegment>;

  // The four coordinate splines over nb knots; a coordinate given as
  // nullptr evaluates to 0.  One knot gives a constant.
  TCubicSpline(const float* x, const float* y, const float* z, const float* w, int nb);

  float SplineX(double t) const { return Evaluate(matX, t); }
  float SplineY(double t) const { return Evaluate(matY, t); }
  float SplineZ(double t) const { return Evaluate(matZ, t); }
  float SplineW(double t) const { return Evaluate(matW, t); }
  void SplineXY(double t, float& x, float& y) const;
  void SplineXYZ(double t, float& x, float& y, float& z) const;
  void SplineXYZW(double t, float& x, float& y, float& z, float& w) const;
  TVector3f SplineAffineVector(double t) const;
  void SplineAffineVector(double t, TVector3f& v) const { v = SplineAffineVector(t); }
  TVector4f SplineVector(double t) const;
  void SplineVector(double t, TVector4f& v) const { v = SplineVector(t); }
  float SplineSlopeX(double t) const { return Slope(matX, t); }
  float SplineSlopeY(double t) const { return Slope(matY, t); }
  float SplineSlopeZ(double t) const { return Slope(matZ, t); }
  float SplineSlopeW(double t) const { return Slope(matW, t); }
  TVector3f SplineSlopeVector(double t) const;
  // A t where X (Y, Z) takes the value, between t = 0 and t = nb, by
  // bisection to 0.0001; the two other coordinates there.  False, the
  // outputs untouched, when the value lies outside that range.
  bool SplineIntersecYZ(float x, float& y, float& z) const;
  bool SplineIntersecXZ(float y, float& x, float& z) const;
  bool SplineIntersecXY(float z, float& x, float& y) const;

  int Count() const { return FNb; }
  TCubicSplineMatrix matX, matY, matZ, matW;

 private:
  const TSegment& SegmentAt(const TCubicSplineMatrix& m, double t) const;
  float Evaluate(const TCubicSplineMatrix& m, double t) const;
  float Slope(const TCubicSplineMatrix& m, double t) const;
  // The t where the coordinate of m takes value; false outside its range.
  bool Intersect(const TCubicSplineMatrix& m, float value, double& t) const;
  int FNb;
};

}  // namespace gl
