#include "gl/scene/silhouette.h"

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
  return l > 0 ? TVector3f{a.X / l, a.Y / l, a.Z / l} : a;
}

// Two unit vectors across the line of sight.
void Across(const TVector3f& seenFrom, TVector3f& a, TVector3f& b) {
  a = CrossOf(seenFrom, {1, 0, 0});
  if (Length(a) < 0.001f) a = CrossOf(seenFrom, {0, 1, 0});
  b = CrossOf(seenFrom, a);
  a = Unit(a);
  b = Unit(b);
}

}  // namespace

size_t T3DConnectivity::THash::operator()(const TKey& k) const {
  uint64_t h = k.x;
  h = h * 0x9E3779B97F4A7C15ull ^ k.y;
  h = h * 0x9E3779B97F4A7C15ull ^ k.z;
  return static_cast<size_t>(h ^ (h >> 29));
}

int T3DConnectivity::AddVertex(const TVector3f& v) {
  // +0 and −0 are the same point.
  auto bits = [](float f) { return std::bit_cast<uint32_t>(f == 0 ? 0.0f : f); };
  const TKey key{bits(v.X), bits(v.Y), bits(v.Z)};
  const auto [it, added] = index_.try_emplace(key, static_cast<int>(vertices_.size()));
  if (added) vertices_.push_back(v);
  return it->second;
}

void T3DConnectivity::AddIndexedTriangle(int a, int b, int c) {
  const int n = VertexCount();
  Assert(a >= 0 && a < n && b >= 0 && b < n && c >= 0 && c < n);
  triangles_.insert(triangles_.end(), {a, b, c});
}

void T3DConnectivity::AddTriangle(const TVector3f& a, const TVector3f& b, const TVector3f& c) {
  const int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c);
  AddIndexedTriangle(ia, ib, ic);
}

std::unique_ptr<T3DSilhouette> T3DConnectivity::CreateSilhouette(const T3DSilhouetteParameters& params) const {
  auto result = std::make_unique<T3DSilhouette>();
  for (const TVector3f& v : vertices_) result->Vertices.push_back({v.X, v.Y, v.Z, 1});
  const int count = TriangleCount();
  std::vector<bool> facing(count);
  for (int t = 0; t < count; ++t) {
    const TVector3f& p0 = vertices_[triangles_[3 * t]];
    const TVector3f n = CrossOf(Sub(vertices_[triangles_[3 * t + 1]], p0), Sub(vertices_[triangles_[3 * t + 2]], p0));
    const TVector3f toward = params.Style == T3DSilhouetteStyle::ssOmni ? Sub(params.SeenFrom, p0) : params.SeenFrom;
    facing[t] = Dot(n, toward) > 0;
  }
  // Each undirected edge: how many triangles share it, and the last facing
  // triangle's direction and the number of facing ones.
  struct TEdge {
    int from, to, users = 0, facingUsers = 0;
  };
  std::unordered_map<uint64_t, TEdge> edges;
  edges.reserve(static_cast<size_t>(count) * 2);
  for (int t = 0; t < count; ++t) {
    for (int k = 0; k < 3; ++k) {
      const int a = triangles_[3 * t + k], b = triangles_[3 * t + (k + 1) % 3];
      const uint64_t key = (static_cast<uint64_t>(std::min(a, b)) << 32) | static_cast<uint32_t>(std::max(a, b));
      TEdge& e = edges[key];
      ++e.users;
      if (facing[t]) {
        ++e.facingUsers;
        e.from = a, e.to = b;
      }
    }
  }
  // Walk the triangles again so that the edges come in a fixed order.
  for (int t = 0; t < count; ++t) {
    if (!facing[t]) continue;
    for (int k = 0; k < 3; ++k) {
      const int a = triangles_[3 * t + k], b = triangles_[3 * t + (k + 1) % 3];
      const uint64_t key = (static_cast<uint64_t>(std::min(a, b)) << 32) | static_cast<uint32_t>(std::max(a, b));
      const TEdge& e = edges[key];
      // Between a facing and a turned-away triangle, or open.
      if (e.facingUsers == 1 && e.from == a && e.to == b) result->Indices.insert(result->Indices.end(), {a, b});
    }
    if (params.CappingRequired)
      result->CapIndices.insert(result->CapIndices.end(),
                                {triangles_[3 * t], triangles_[3 * t + 1], triangles_[3 * t + 2]});
  }
  return result;
}

std::unique_ptr<T3DSilhouette> T3DBaseSceneObject::GenerateSilhouette(const T3DSilhouetteParameters& params) {
  const TVector4f dims = AxisAlignedDimensionsUnscaled();
  float r = std::sqrt(dims.X * dims.X + dims.Y * dims.Y + dims.Z * dims.Z);
  const float dist = Length(params.SeenFrom);
  auto result = std::make_unique<T3DSilhouette>();
  if (params.Style == T3DSilhouetteStyle::ssOmni) {
    // From inside the bounding sphere or on it there is no outline.
    if (!(dist > r)) return result;
    r = ApparentSphereRadius(dist, r);
  } else {
    Assert(params.Style == T3DSilhouetteStyle::ssParallel);
  }
  TVector3f a, b;
  Across(params.SeenFrom, a, b);
  constexpr int n = 21;
  const float step = static_cast<float>(2 * std::numbers::pi / n);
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
  result->Vertices.push_back({0, 0, 0, 1});
  return result;
}

std::unique_ptr<T3DSilhouette> T3DCylinderBase::GenerateSilhouette(const T3DSilhouetteParameters& params) {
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
    connectivity.AddTriangle(top(a0), bottom(a0), bottom(a1));
    connectivity.AddTriangle(top(a1), top(a0), bottom(a1));
    connectivity.AddTriangle({0, -h, 0}, bottom(a1), bottom(a0));
    connectivity.AddTriangle(top(a0), top(a1), {0, h, 0});
  }
  return connectivity.CreateSilhouette(params);
}

}  // namespace gl
