#pragma once
// Flat objects made of several contours: the first is the outer boundary,
// the others are holes.  The contours are merged into one outline (the
// boundary pieces GLU's tessellator finds with the positive winding rule,
// the holes wound against the outer contour), kept until a contour changes,
// and filled on the top side, the bottom side or both.
// - T3DContourNodes, T3DContour, T3DContours: the contours, each a node
//   list smoothed into a spline when asked; any change of one reaches the
//   object.
// - T3DPolygonList: the outline, one list of points per piece.
// - T3DVectorPool: fixed-size entries in pages that never move, for the
//   points the tessellator makes where edges cross.
// - T3DMultiPolygonBase, T3DMultiPolygon: the object.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gl/core/base_classes.h"
#include "gl/core/persistent_classes.h"
#include "gl/core/vector_lists.h"
#include "gl/scene/custom_scene_object.h"
#include "gl/scene/lines.h"
#include "gl/scene/nodes.h"
#include "gl/scene/polygon.h"

namespace gl {

class T3DContour;

class T3DContourNodes : public T3DNodes {
 public:
  using T3DNodes::T3DNodes;
  // Outside updates, the owning contour reports its change.
  void NotifyChange() override;
};

class T3DContour : public TCollectionItem {
 public:
  // Division 10, straight edges, no nodes.
  explicit T3DContour(TCollection* collection);
  ~T3DContour() override;

  T3DContourNodes& Nodes() const { return *FNodes; }
  // The nodes assigned, then a change reported.
  void SetNodes(const T3DNodes& value);
  int Division() const { return FDivision; }
  // 0 or less is stored as 1; a change is reported.
  void SetDivision(int value);
  T3DLineSplineMode SplineMode() const { return FSplineMode; }
  void SetSplineMode(T3DLineSplineMode value);
  const std::string& Description() const { return FDescription; }
  // Stored, nothing reported.
  void SetDescription(std::string value) { FDescription = std::move(value); }

  // The description, or "GLContour: %d nodes".
  std::string DisplayName() const;
  // Nodes, division, spline mode and description from another contour.
  void Assign(const TPersistent* source) override;
  // Tells the contours collection that this contour changed.
  void ReportChange() { Changed(false); }

 private:
  std::unique_ptr<T3DContourNodes> FNodes;
  int FDivision = 10;
  T3DLineSplineMode FSplineMode = T3DLineSplineMode::lsmLines;
  std::string FDescription;
};

class T3DContours : public TGNotifyCollection {
 public:
  explicit T3DContours(TPersistent* owner);

  T3DContour* Add() { return static_cast<T3DContour*>(TCollection::Add()); }
  T3DContour* FindItemID(int id) const { return static_cast<T3DContour*>(TCollection::FindItemID(id)); }
  T3DContour* Items(int index) const { return static_cast<T3DContour*>(TCollection::Items(index)); }
  void SetItems(int index, const T3DContour& value) { Items(index)->Assign(&value); }
  // min from (1e30, 1e30, 1e30) and max from −1e30, widened by every
  // contour's nodes.
  void GetExtents(TVector3f& min, TVector3f& max) const;
};

// The pieces of an outline, owned by the list.
class T3DPolygonList : public T3DPersistentObjectList {
 public:
  T3DPolygonList() = default;
  ~T3DPolygonList() override;
  // A new empty piece, appended and made current.
  T3DAffineVectorList* Add();
  T3DAffineVectorList* GetList(int i) const { return static_cast<T3DAffineVectorList*>(Get(i)); }
  T3DAffineVectorList* AktList() const { return FAktList; }
  // Frees the pieces.
  void Clear() override;

 private:
  T3DAffineVectorList* FAktList = nullptr;
};

// Entries of entrySize bytes, pageSize to a page; a full page is followed
// by a new one, so that an entry never moves while the pool lives.
class T3DVectorPool {
 public:
  // Both sizes above 0 (EAssertionFailed otherwise); the first page made.
  T3DVectorPool(int pageSize, int entrySize);
  void* GetNewVector();
  int PageCount() const { return static_cast<int>(FPages.size()); }

 private:
  int FEntrySize;
  int FPageSize;
  int FArrSize;
  int FUsedEntries = 0;
  std::vector<std::unique_ptr<uint8_t[]>> FPages;
};

class T3DMultiPolygonBase : public T3DSceneObject {
 public:
  explicit T3DMultiPolygonBase(TComponent* owner = nullptr);
  ~T3DMultiPolygonBase() override;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DMultiPolygonBase>; }

  T3DContours& Contours() const { return *FContours; }
  void SetContours(const T3DContours& value) { FContours->Assign(&value); }
  // The outline, built when there is none.  A tessellation error raises
  // EAssertionFailed "code : text".
  T3DPolygonList& Outline();
  // Whether an outline is kept (built and not discarded since).
  bool HasOutline() const { return FOutline != nullptr; }
  const TVector3f& ContoursNormal() const { return FContoursNormal; }
  // Stored without a notice.
  void SetContoursNormal(const TVector3f& value) { FContoursNormal = value; }

  // Contour i's nodes, after adding empty contours up to i (i ≥ 0, else
  // EAssertionFailed).
  T3DContourNodes& GetPath(int i);
  void SetPath(int i, const T3DNodes& value) { GetPath(i).Assign(&value); }
  void AddNode(int i, const T3DCustomCoordinates& coords) { GetPath(i).AddNode(coords); }
  void AddNode(int i, float x, float y, float z) { GetPath(i).AddNode(x, y, z); }
  void AddNode(int i, const TVector4f& value) { GetPath(i).AddNode(value); }
  void AddNode(int i, const TVector3f& value) { GetPath(i).AddNode(value); }

  // Contours and normal from another multi-polygon, then the object's copy.
  void Assign(const TPersistent* source) override;
  // Per axis the larger of |min| and |max| of the contours' extents, kept
  // until the next structure change; W 0.
  TVector4f AxisAlignedDimensionsUnscaled() override;
  // The dimensions forgotten, then the object's structure change.
  void StructureChanged() override;
  // The outline discarded, then a structure change.
  virtual void ContoursChanged();

 protected:
  // Draws the outline's pieces as one polygon through the tessellator:
  // normal sent when given, texture coordinates from X and Y when textured,
  // every piece backwards when reversed.  Nothing unless the first piece
  // has two points or more.
  void RenderTesselatedPolygon(bool textured, const TVector3f* normal, bool reversed);

 private:
  void BuildOutline(T3DPolygonList& outline) const;
  std::unique_ptr<T3DContours> FContours;
  std::unique_ptr<T3DPolygonList> FOutline;
  TVector3f FContoursNormal{0, 0, 1};
  TVector4f FAxisAlignedDimensionsCache{-1, 0, 0, 0};
};

class T3DMultiPolygon : public T3DMultiPolygonBase {
 public:
  // Both sides.
  explicit T3DMultiPolygon(TComponent* owner = nullptr);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DMultiPolygon>; }

  T3DPolygonParts Parts() const { return FParts; }
  // A change is a structure change.
  void SetParts(T3DPolygonParts value);

  // The parts from another multi-polygon, then the base's copy.
  void Assign(const TPersistent* source) override;
  // Nothing without outline; the top with ContoursNormal, the bottom with
  // the opposite normal and every piece reversed; textured.
  void BuildList(T3DRenderContextInfo& rci) override;

 private:
  T3DPolygonParts FParts{T3DPolygonPart::ppTop, T3DPolygonPart::ppBottom};
};

}  // namespace gl
