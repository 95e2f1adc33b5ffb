#pragma once
// The seeded random sequences the state cache's tests run on llvmpipe before
// they compare the cache with what OpenGL answers.
#include <functional>
#include <random>
#include <vector>

#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/state_cache.h"

namespace testsupport {

using TStep = std::function<void()>;

// count moves, each (1 in 20) a new list of one to four steps compiled, or
// (1 in 20) a call of a list compiled before, or (1 in 20, when given) the
// step that knows no display list, or else one step.
inline void RunRandomSequence(gl::T3DStateCache& cache, gl::T3DExtensionsAndEntryPoints& table,
                              const std::vector<TStep>& steps, std::mt19937& random, int count,
                              const TStep& outsideLists = {}) {
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  std::vector<GLuint> lists;
  for (int i = 0; i < count; ++i) {
    const size_t what = pick(20);
    if (what == 0) {
      const GLuint list = table.GenLists(1);
      cache.NewList(list, GL_COMPILE);
      for (size_t k = pick(4) + 1; k > 0; --k) steps[pick(steps.size())]();
      cache.EndList();
      lists.push_back(list);
    } else if (what == 1 && !lists.empty()) {
      cache.CallList(lists[pick(lists.size())]);
    } else if (what == 2 && outsideLists) {
      outsideLists();
    } else {
      steps[pick(steps.size())]();
    }
  }
}

}  // namespace testsupport
