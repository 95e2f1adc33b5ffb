#pragma once
// Silhouettes: the outline an object shows from a point of view (or toward
// a direction), as vertices, edge index pairs and, when asked, cap
// triangles; and the connectivity that finds it on a triangle mesh.
#include <cstdint>
#include <memory>
#include <unordered_map>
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

// A triangle mesh whose equal vertices are merged (exact coordinates,
// through a hash), for the silhouette seen with given parameters: the edges
// between a triangle facing the point of view and one facing away, and the
// open edges of the facing triangles, each wound as its facing triangle
// runs; with capping, the facing triangles themselves.  Linear in the
// triangle count.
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
  struct TKey {
    uint32_t x, y, z;
    bool operator==(const TKey&) const = default;
  };
  struct THash {
    size_t operator()(const TKey& k) const;
  };
  std::vector<TVector3f> vertices_;
  std::vector<int> triangles_;
  std::unordered_map<TKey, int, THash> index_;
};

}  // namespace gl
