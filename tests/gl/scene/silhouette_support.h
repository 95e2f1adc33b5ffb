#pragma once
// What the silhouette tests share: the outline's edges walked as a loop,
// and the outline of a triangle soup found by brute force.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <vector>

#include <glm/glm.hpp>

#include "gl/scene/silhouette.h"

namespace scenetest {

// The edges as a map from start to end, checking that they form one
// closed loop; its length (0 when they do not).
inline size_t ClosedLoop(const std::vector<int>& indices) {
  std::map<int, int> next;
  for (size_t i = 0; i + 1 < indices.size(); i += 2) {
    EXPECT_TRUE(next.emplace(indices[i], indices[i + 1]).second) << "one edge leaves each vertex";
  }
  if (next.empty()) return 0;
  int at = next.begin()->first;
  size_t steps = 0;
  do {
    auto it = next.find(at);
    if (it == next.end()) return 0;
    at = it->second;
    ++steps;
  } while (at != next.begin()->first && steps <= next.size());
  return steps == next.size() ? steps : 0;
}

// An undirected edge by its ends' coordinates, the smaller end first.
using TEdgeKey = std::array<float, 6>;

inline TEdgeKey EdgeKey(const glm::vec3& a, const glm::vec3& b) {
  if (std::array{b.x, b.y, b.z} < std::array{a.x, a.y, a.z}) return {b.x, b.y, b.z, a.x, a.y, a.z};
  return {a.x, a.y, a.z, b.x, b.y, b.z};
}

// Whether a triangle shows its counter-clockwise side from the point of
// view (ssOmni) or toward the direction (ssParallel).
inline bool Facing(const std::array<glm::vec3, 3>& t, const glm::vec3& seenFrom, bool parallel) {
  return glm::dot(glm::cross(t[1] - t[0], t[2] - t[0]), parallel ? seenFrom : seenFrom - t[0]) > 0;
}

// Brute force: every edge used by exactly one facing triangle, comparing
// the triangles' corners by their coordinates.
inline std::set<TEdgeKey> BruteForceOutline(const std::vector<std::array<glm::vec3, 3>>& triangles,
                                            const glm::vec3& seenFrom, bool parallel = false) {
  std::map<TEdgeKey, int> facingUsers;
  for (const auto& t : triangles) {
    const bool facing = Facing(t, seenFrom, parallel);
    for (int k = 0; k < 3; ++k) facingUsers[EdgeKey(t[k], t[(k + 1) % 3])] += facing;
  }
  std::set<TEdgeKey> outline;
  for (const auto& [key, users] : facingUsers)
    if (users == 1) outline.insert(key);
  return outline;
}

// The silhouette's edges in the same form.
inline std::set<TEdgeKey> OutlineOf(const gl::T3DSilhouette& s) {
  std::set<TEdgeKey> outline;
  auto at = [&](int i) { return glm::vec3(s.Vertices[size_t(i)].X, s.Vertices[size_t(i)].Y, s.Vertices[size_t(i)].Z); };
  for (size_t i = 0; i + 1 < s.Indices.size(); i += 2) {
    EXPECT_TRUE(outline.insert(EdgeKey(at(s.Indices[i]), at(s.Indices[i + 1]))).second) << "each edge once";
  }
  return outline;
}

}  // namespace scenetest
