#pragma once
// Silhouettes: the outline an object shows from a point of view (or toward
// a direction), as vertices, edge index pairs and, when asked, cap
// triangles; and the connectivity that finds it on a triangle mesh.
#include <cstdint>
#include <memory>
#include <vector>

#include "gl/core/vector_types.h"

namespace gl {

// ssOmni: seen from a point; ssParallel: seen along a direction.
enum class T3DSilhouetteStyle : uint8_t { ssOmni, ssParallel };

struct T3DSilhouetteParameters {
  TVector3f SeenFrom{0, 0, 0};
  TVector3f LightDirection{0, 0, 0};
  T3DSilhouetteStyle Style = T3DSilhouetteStyle::ssOmni;
  bool CappingRequired = false;
};

// Owned by whoever asked for it.
struct T3DSilhouette {
  // Points with W = 1.
  std::vector<TVector4f> Vertices;
  // Pairs of vertex indexes.
  std::vector<int> Indices;
  // Triples of vertex indexes.
  std::vector<int> CapIndices;
};

// A triangle mesh whose equal vertices are merged (exact coordinates, +0
// and −0 alike, through an open-addressing hash of the vertex indexes), for
// the silhouette seen with given parameters: the edges between a triangle
// facing the point of view and one facing away, and the open edges of the
// facing triangles, each wound as its facing triangle runs; with capping,
// the facing triangles themselves.  Linear in the triangle count: the edges
// are paired once, by a two-pass counting sort on their vertex indexes, and
// the pairing is kept for later silhouettes until a triangle is added (so
// one connectivity must not be asked from two threads at once).
class T3DConnectivity {
 public:
  // The index of the vertex, a new one unless an equal one was added.
  int AddVertex(const TVector3f& v);
  void AddIndexedTriangle(int a, int b, int c);
  // The three vertices, merged, and their triangle.
  void AddTriangle(const TVector3f& a, const TVector3f& b, const TVector3f& c);
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  int TriangleCount() const { return static_cast<int>(triangles_.size() / 3); }

  std::unique_ptr<T3DSilhouette> CreateSilhouette(const T3DSilhouetteParameters& params) const;

 private:
  // Doubles the slots and places every vertex again.
  void GrowSlots();
  std::vector<TVector3f> vertices_;
  std::vector<int> triangles_;
  // A used slot holds a vertex's index + 1 and the high half of its hash, a
  // free one index 0; a power of two slots, at most half of them used.
  struct TSlot {
    int32_t index;
    uint32_t hash;
  };
  std::vector<TSlot> slots_;
  // Builds edgeGroups_ when it does not cover every triangle.
  void PairEdges() const;
  // For each half-edge (3 × triangle + corner, from the corner to the
  // next), the number of its undirected edge, 0 to edgeCount_ − 1.
  mutable std::vector<int> edgeGroups_;
  mutable int edgeCount_ = 0;
  // Per edge: how many facing triangles use it (reused from one silhouette
  // to the next).
  mutable std::vector<int> facingUsers_;
};

}  // namespace gl
