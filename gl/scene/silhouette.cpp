/*
 * Computes an object's silhouette as points with W = 1, edge index pairs and, when capping is
 * asked for, cap triangles. A generic node gets a ring sized from its unscaled bounding
 * dimensions. A sphere gets a ring of its radius. A proxy passes the request to its master object.
 * A cylinder is tessellated into a T3DConnectivity, which merges equal vertices through an
 * open-addressing hash, pairs half-edges into undirected edges with a counting sort, and keeps
 * each edge that exactly one facing triangle uses.
 */
#include "gl/scene/silhouette.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>

#include "gl/core/exceptions.h"
#include "gl/core/planes.h"
#include "gl/scene/base_scene_object.h"
#include "gl/scene/proxy_object.h"
#include "gl/scene/quadrics.h"
#include "gl/scene/sphere.h"

namespace gl {

namespace {

TVector3f Sub(const TVector3f& a, const TVector3f& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
TVector3f CrossOf(const TVector3f& a, const TVector3f& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
float Dot(const TVector3f& a, const TVector3f& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
float Length(const TVector3f& a) { return std::sqrt(Dot(a, a)); }
TVector3f Unit(const TVector3f& a) {
  const float l = Length(a);
  // A zero vector comes back unchanged rather than being divided by zero.
  return l > 0 ? TVector3f{a.X / l, a.Y / l, a.Z / l} : a;
}

// Two unit vectors across the line of sight.
void Across(const TVector3f& seenFrom, TVector3f& a, TVector3f& b) {
  // Crossing the line of sight with the X axis gives a perpendicular. When that line runs almost
  // along X the cross product nears zero, so Y is used instead. b is then perpendicular to both
  // the line of sight and a. A zero SeenFrom leaves both a and b zero.
  a = CrossOf(seenFrom, {1, 0, 0});
  if (Length(a) < 0.001f) a = CrossOf(seenFrom, {0, 1, 0});
  b = CrossOf(seenFrom, a);
  a = Unit(a);
  b = Unit(b);
}

}  // namespace

namespace {

// The coordinates' bits, −0 read as +0.
std::array<uint32_t, 3> KeyOf(const TVector3f& v) {
  // −0 is mapped to +0 so both produce the same key. Every other value is compared by its exact
  // bits.
  auto bits = [](float f) { return std::bit_cast<uint32_t>(f == 0 ? 0.0f : f); };
  return {bits(v.X), bits(v.Y), bits(v.Z)};
}

// The three words are mixed by multiply and xor with one fixed constant, then the high bits are
// folded down. Callers take the low bits as the slot and keep the high 32 bits as a quick filter.
uint64_t HashOf(const std::array<uint32_t, 3>& k) {
  uint64_t h = k[0];
  h = h * 0x9E3779B97F4A7C15ull ^ k[1];
  h = h * 0x9E3779B97F4A7C15ull ^ k[2];
  h *= 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

}  // namespace

void T3DConnectivity::GrowSlots() {
  // The table starts at 64 slots and doubles after that. Every entry is placed again by linear
  // probing, because its slot depends on the mask.
  std::vector<TSlot> old(slots_.empty() ? 64 : 2 * slots_.size(), TSlot{0, 0});
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const TSlot& slot : old) {
    // Index 0 marks a free slot.
    if (slot.index == 0) continue;
    size_t at = HashOf(KeyOf(vertices_[static_cast<size_t>(slot.index - 1)])) & mask;
    while (slots_[at].index != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

int T3DConnectivity::AddVertex(const TVector3f& v) {
  // The table grows before inserting, so at most half the slots are used and every probe meets a
  // free slot. With 64 slots the 32nd vertex fits, but the 33rd gives 2 × 33 = 66 > 64 and grows
  // the table to 128.
  if (2 * (vertices_.size() + 1) > slots_.size()) GrowSlots();
  const std::array<uint32_t, 3> key = KeyOf(v);
  const uint64_t hash = HashOf(key);
  const uint32_t high = static_cast<uint32_t>(hash >> 32);
  const size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  // Probing runs until a free slot. The stored high hash is checked first, and the full key only
  // on a match.
  for (; slots_[at].index != 0; at = (at + 1) & mask) {
    const TSlot& slot = slots_[at];
    if (slot.hash == high && KeyOf(vertices_[static_cast<size_t>(slot.index - 1)]) == key) return slot.index - 1;
  }
  vertices_.push_back(v);
  // The index is stored + 1 so that 0 still means free.
  slots_[at] = {static_cast<int32_t>(vertices_.size()), high};
  return slots_[at].index - 1;
}

void T3DConnectivity::AddIndexedTriangle(int a, int b, int c) {
  const int n = VertexCount();
  Assert(a >= 0 && a < n && b >= 0 && b < n && c >= 0 && c < n);
  triangles_.insert(triangles_.end(), {a, b, c});
  // Emptying the pairing makes the next PairEdges rebuild it for the new triangle.
  edgeGroups_.clear();
}

void T3DConnectivity::AddTriangle(const TVector3f& a, const TVector3f& b, const TVector3f& c) {
  const int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c);
  AddIndexedTriangle(ia, ib, ic);
}

void T3DConnectivity::PairEdges() const {
  const size_t halfEdges = triangles_.size();
  // The pairing is current when it has one entry per half-edge.
  if (edgeGroups_.size() == halfEdges) return;
  // Ordered by their larger vertex, then (stably) by their smaller one, the
  // half-edges of one undirected edge come together.
  auto ends = [&](size_t h) {
    // Half-edge h runs from its corner to the next corner of the same triangle. For example, h = 5
    // is corner 2 of triangle 1 and ends at triangles_[3].
    const int a = triangles_[h], b = triangles_[h - h % 3 + (h % 3 + 1) % 3];
    return std::pair{std::min(a, b), std::max(a, b)};
  };
  // counts has one slot more than there are vertices so that prefix sums give start positions.
  std::vector<int> byHigh(halfEdges), order(halfEdges), counts(vertices_.size() + 1);
  // Counting sort of the half-edges `from` (all of them, in order, when
  // null) into `to` by an end's vertex.
  auto countingSort = [&](const std::vector<int>* from, std::vector<int>& to, auto endOf) {
    auto at = [&](size_t i) { return from ? static_cast<size_t>((*from)[i]) : i; };
    std::fill(counts.begin(), counts.end(), 0);
    // Counting at vertex + 1 and then summing turns counts[v] into the first output position for
    // vertex v.
    for (size_t i = 0; i < halfEdges; ++i) ++counts[static_cast<size_t>(endOf(at(i))) + 1];
    for (size_t v = 1; v < counts.size(); ++v) counts[v] += counts[v - 1];
    for (size_t i = 0; i < halfEdges; ++i)
      to[static_cast<size_t>(counts[static_cast<size_t>(endOf(at(i)))]++)] = static_cast<int>(at(i));
  };
  // Sorting by the larger end, then stably by the smaller, orders the half-edges by their
  // (smaller, larger) pair.
  countingSort(nullptr, byHigh, [&](size_t h) { return ends(h).second; });
  countingSort(&byHigh, order, [&](size_t h) { return ends(h).first; });
  // The first ordering is spent: its room takes the edge numbers.
  edgeGroups_ = std::move(byHigh);
  edgeCount_ = 0;
  for (size_t i = 0; i < halfEdges; ++i) {
    // A new edge number starts at each change of pair in the sorted order.
    if (i > 0 && ends(static_cast<size_t>(order[i])) != ends(static_cast<size_t>(order[i - 1]))) ++edgeCount_;
    edgeGroups_[static_cast<size_t>(order[i])] = edgeCount_;
  }
  // The last group is counted here, so edgeCount_ equals the number of distinct edges. No
  // triangles leave it at 0.
  if (halfEdges > 0) ++edgeCount_;
}

std::unique_ptr<T3DSilhouette> T3DConnectivity::CreateSilhouette(const T3DSilhouetteParameters& params) const {
  auto result = std::make_unique<T3DSilhouette>();
  result->Vertices.reserve(vertices_.size());
  for (const TVector3f& v : vertices_) result->Vertices.push_back({v.X, v.Y, v.Z, 1});
  const int count = TriangleCount();
  // A triangle faces the view when its winding normal (corner 1 − corner 0 crossed with corner 2 −
  // corner 0) points toward the view. For ssOmni that means toward the point; otherwise SeenFrom
  // is used as a direction.
  std::vector<bool> facing(count);
  for (int t = 0; t < count; ++t) {
    const TVector3f& p0 = vertices_[triangles_[3 * t]];
    const TVector3f n = CrossOf(Sub(vertices_[triangles_[3 * t + 1]], p0), Sub(vertices_[triangles_[3 * t + 2]], p0));
    const TVector3f toward = params.Style == T3DSilhouetteStyle::ssOmni ? Sub(params.SeenFrom, p0) : params.SeenFrom;
    facing[t] = Dot(n, toward) > 0;
  }
  PairEdges();
  // The counts restart from zero on every call.
  facingUsers_.assign(static_cast<size_t>(edgeCount_), 0);
  for (size_t h = 0; h < edgeGroups_.size(); ++h) facingUsers_[static_cast<size_t>(edgeGroups_[h])] += facing[h / 3];
  // The facing triangles in their order: each edge no other facing
  // triangle shares (between a facing and a turned-away triangle, or open).
  for (int t = 0; t < count; ++t) {
    if (!facing[t]) continue;
    for (int k = 0; k < 3; ++k) {
      // An edge used by one facing triangle alone is kept, in that triangle's winding order.
      if (facingUsers_[static_cast<size_t>(edgeGroups_[static_cast<size_t>(3 * t + k)])] == 1)
        result->Indices.insert(result->Indices.end(), {triangles_[3 * t + k], triangles_[3 * t + (k + 1) % 3]});
    }
    // With capping, every facing triangle is a cap.
    if (params.CappingRequired)
      result->CapIndices.insert(result->CapIndices.end(),
                                {triangles_[3 * t], triangles_[3 * t + 1], triangles_[3 * t + 2]});
  }
  return result;
}

std::unique_ptr<T3DSilhouette> T3DBaseSceneObject::GenerateSilhouette(const T3DSilhouetteParameters& params) {
  // The radius is the length of the dimensions vector. For example, dimensions 1, 2, 2 give r = 3.
  const TVector4f dims = AxisAlignedDimensionsUnscaled();
  float r = std::sqrt(dims.X * dims.X + dims.Y * dims.Y + dims.Z * dims.Z);
  const float dist = Length(params.SeenFrom);
  auto result = std::make_unique<T3DSilhouette>();
  if (params.Style == T3DSilhouetteStyle::ssOmni) {
    // From inside the bounding sphere or on it there is no outline.
    if (!(dist > r)) return result;
    // r is replaced by ApparentSphereRadius of the distance and the bounding radius.
    r = ApparentSphereRadius(dist, r);
  } else {
    Assert(params.Style == T3DSilhouetteStyle::ssParallel);
  }
  TVector3f a, b;
  // The ring lies across the line of sight, centred on the origin.
  Across(params.SeenFrom, a, b);
  constexpr int n = 21;
  const float step = static_cast<float>(2 * std::numbers::pi / n);
  // Edges join point i to i + 1, and the last point wraps to 0. Cap triangles fan from vertex n,
  // the origin point pushed after the loop.
  for (int i = 0; i < n; ++i) {
    const float theta = i * step;
    const float s = std::sin(theta) * r * 0.98f, c = std::cos(theta) * r * 0.98f;
    result->Vertices.push_back({s * a.X + c * b.X, s * a.Y + c * b.Y, s * a.Z + c * b.Z, 1});
    result->Indices.insert(result->Indices.end(), {i, (i + 1) % n});
    if (params.CappingRequired) result->CapIndices.insert(result->CapIndices.end(), {n, i, (i + 1) % n});
  }
  if (params.CappingRequired) result->Vertices.push_back({0, 0, 0, 1});
  return result;
}

std::unique_ptr<T3DSilhouette> T3DProxyObject::GenerateSilhouette(const T3DSilhouetteParameters& params) {
  // Without a master object the result is nullptr, not an empty silhouette.
  return FMasterObject ? FMasterObject->GenerateSilhouette(params) : nullptr;
}

std::unique_ptr<T3DSilhouette> T3DSphere::GenerateSilhouette(const T3DSilhouetteParameters& params) {
  const int n = std::max(FStacks, FSlices);
  TVector3f a, b;
  Across(params.SeenFrom, a, b);
  auto result = std::make_unique<T3DSilhouette>();
  const float step = static_cast<float>(2 * std::numbers::pi / n);
  for (int d = 0; d < n; ++d) {
    const float angle = d * step;
    const float s = std::sin(angle), c = std::cos(angle);
    result->Vertices.push_back(
        {FRadius * (s * a.X + c * b.X), FRadius * (s * a.Y + c * b.Y), FRadius * (s * a.Z + c * b.Z), 1});
    result->Indices.insert(result->Indices.end(), {d, (d + 1) % n});
    if (params.CappingRequired) result->CapIndices.insert(result->CapIndices.end(), {n, d, (d + 1) % n});
  }
  // The centre point is appended even without capping.
  result->Vertices.push_back({0, 0, 0, 1});
  return result;
}

std::unique_ptr<T3DSilhouette> T3DCylinderBase::GenerateSilhouette(const T3DSilhouetteParameters& params) {
  // The cylinder gets at least 5 slices.
  const int n = std::max(FSlices, 5);
  const float h = 0.5f * FHeight, rb = FBottomRadius, rt = EffectiveTopRadius();
  auto bottom = [&](double a) {
    return TVector3f{static_cast<float>(rb * std::sin(a)), -h, static_cast<float>(rb * std::cos(a))};
  };
  auto top = [&](double a) {
    return TVector3f{static_cast<float>(rt * std::sin(a)), h, static_cast<float>(rt * std::cos(a))};
  };
  T3DConnectivity connectivity;
  for (int i = 0; i < n; ++i) {
    // The last segment ends on the first point exactly (2π would miss it by
    // a rounding and leave the rim open).
    const double a0 = i * 2 * std::numbers::pi / n, a1 = (i + 1) % n * 2 * std::numbers::pi / n;
    // Each slice adds two side triangles and one triangle to each end fan. The end fans share the
    // centre points, which merge like every other vertex.
    connectivity.AddTriangle(top(a0), bottom(a0), bottom(a1));
    connectivity.AddTriangle(top(a1), top(a0), bottom(a1));
    connectivity.AddTriangle({0, -h, 0}, bottom(a1), bottom(a0));
    connectivity.AddTriangle(top(a0), top(a1), {0, h, 0});
  }
  // The silhouette comes from the mesh's facing test and edge pairing, not from a drawn ring.
  return connectivity.CreateSilhouette(params);
}

}  // namespace gl
