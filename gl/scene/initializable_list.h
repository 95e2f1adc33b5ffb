#pragma once
// The objects that wait for their first initialisation with a render
// context: the scene keeps them, the buffer's next scene render initialises
// each once (from the last to the first) and empties the list.
#include <vector>

#include "gl/core/render_context_info.h"

namespace gl {

class T3DScene;

// An object that initialises itself once a render context exists.
class I3DInitializable {
 public:
  virtual ~I3DInitializable() = default;
  virtual void InitializeObject(T3DScene& scene, T3DRenderContextInfo& rci) = 0;
};

// References, not owned.
class T3DInitializableObjectList {
 public:
  int Add(I3DInitializable* item) {
    FItems.push_back(item);
    return static_cast<int>(FItems.size()) - 1;
  }
  int Count() const { return static_cast<int>(FItems.size()); }
  I3DInitializable* Get(int index) const { return FItems.at(static_cast<size_t>(index)); }
  void Put(int index, I3DInitializable* item) { FItems.at(static_cast<size_t>(index)) = item; }
  // The first entry of item removed (an object freed before its turn).
  void Remove(const I3DInitializable* item) {
    for (auto it = FItems.begin(); it != FItems.end(); ++it) {
      if (*it == item) {
        FItems.erase(it);
        return;
      }
    }
  }
  // Each item initialised from the last to the first, then the list empty;
  // an item added by an initialisation waits for the next drain.
  void Drain(T3DScene& scene, T3DRenderContextInfo& rci) {
    std::vector<I3DInitializable*> items;
    items.swap(FItems);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (*it) (*it)->InitializeObject(scene, rci);
    }
  }

 private:
  std::vector<I3DInitializable*> FItems;
};

}  // namespace gl
