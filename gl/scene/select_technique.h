#pragma once
// The way a picking pass gives every object it draws a selection name and
// reads the hits back: the abstract technique the scene's nodes talk to
// while they render with the draw state dsPicking.  The technique of
// OpenGL's selection mode and the pick list derive from or use it.
#include <cstdint>
#include <vector>

#include "gl/core/base_classes.h"
#include "gl/core/render_context_info.h"

namespace gl {

class T3DPickList;

class T3DBaseSelectTechnique {
 public:
  virtual ~T3DBaseSelectTechnique() = default;

  // The object of the selection name handed out next; setting it hands out
  // a new name for the object.
  virtual T3DUpdateAbleComponent* GetCurrentObject() = 0;
  virtual void SetCurrentObject(T3DUpdateAbleComponent* object) = 0;
  // The number of hits of the last pass, −1 after an overflow.
  virtual int32_t GetHits() = 0;
  virtual void SetHits(int32_t value) = 0;
  int32_t ObjectCountGuess() const { return FObjectCountGuess; }
  virtual void SetObjectCountGuess(int32_t value) = 0;

  virtual bool IsSupported() = 0;
  virtual void Start() = 0;
  // True when the hits of the pass could all be kept.
  virtual bool Stop() = 0;
  virtual void PushObject(T3DUpdateAbleComponent* object) = 0;
  virtual void PopObject() = 0;
  virtual void LoadObject(T3DUpdateAbleComponent* object) = 0;
  // Fills list with the hits (a new list when it is nullptr).
  virtual void FillPickingList(T3DPickList*& list) = 0;

 protected:
  std::vector<T3DUpdateAbleComponent*> FObjectStack;
  uint32_t FNameStack[256] = {};
  int32_t FCurrentName = 0;
  int32_t FStackPosition = 0;
  int32_t FObjectCountGuess = 0;
  int32_t FHits = 0;
};

// A render buffer that picks: the nodes ask it for its technique while the
// draw state is dsPicking.
class I3DSelectingBuffer {
 public:
  virtual ~I3DSelectingBuffer() = default;
  virtual T3DBaseSelectTechnique* SelectTechnique() = 0;
};

}  // namespace gl
