#pragma once
// A dummy cube's children compiled once into display lists, with the long
// runs of plain vertex drawing taken out of them into buffer objects.
//
// While the group compiles, the vertices, normals, colours and texture
// coordinates that its line and polygon children send are gathered instead
// of recorded.  A run of them that no other call interrupts (no state the
// list must record, no matrix, no other kind of object) becomes one indexed
// draw of triangles (from triangles and fans) or lines (from lines and
// two-point strips) out of a vertex buffer and an index buffer; the lists
// keep everything between runs, and a short run goes back into the list as
// it came.  Replayed, the lists and the draws alternate in the order they
// were compiled, each run drawn under the states its children had, and the
// normal, colour and texture coordinate a run set last are set again after
// its draw.  A gathered primitive that something interrupts, or a strip of
// more than two points, makes the group compile again into one plain list.
//
// A span of plain opaque lines is drawn style by style (one run per style)
// only where the depth test keeps the nearest line whatever the order: the
// test on, a less-than function, depth writes on, as the lists leave them
// before the span (or as they are called in, which is checked again at
// each frame); anywhere else the span is drawn in its order.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/flags.h"
#include "gl/core/context_handles.h"
#include "gl/core/render_context_info.h"

namespace gl {

class T3DBaseSceneObject;

class T3DGroupBatches {
 public:
  // first: the group's own list, where the compiling starts.
  explicit T3DGroupBatches(T3DListHandle& first);
  ~T3DGroupBatches();
  T3DGroupBatches(const T3DGroupBatches&) = delete;
  T3DGroupBatches& operator=(const T3DGroupBatches&) = delete;

  // Every list and buffer exists in the current context, and the state the
  // lists are called in keeps the nearest line wherever a span drawn style
  // by style counted on it.
  bool Compiled(const T3DRenderContextInfo& rci);
  // Compiles group's drawing: itself when renderSelf, then each visible
  // child in order, gathering the children of a plain kind.  Without
  // gather (or when the group cannot be drawn child by child in order, or
  // is not drawn for the picture) drawPlain draws everything into the first
  // list.
  void Compile(T3DRenderContextInfo& rci, T3DBaseSceneObject& group, bool renderSelf, bool renderChildren,
               bool gather, const std::function<void()>& drawPlain);
  // Replays the lists and the draws, the groups the lists touched saved
  // around them.
  void Replay(T3DRenderContextInfo& rci);
  // Frees the lists (the first one included) and buffers everywhere.
  void Destroy();
  // The draws from buffer objects and the vertices they hold.
  int BatchCount() const { return static_cast<int>(FBatches.size()); }
  int64_t BatchVertices() const;

  struct TBatch;
  // The parts of the depth state that let lines be drawn in any order.
  enum class TDepthPart : uint8_t { dpTest, dpLessFunction, dpWrite };
  using TDepthParts = foundation::Flags<TDepthPart, uint8_t>;

 private:
  friend class T3DGroupCapture;
  T3DListHandle& FFirst;
  std::vector<std::unique_ptr<T3DListHandle>> FMore;  // the lists after the first
  std::vector<std::unique_ptr<TBatch>> FBatches;      // batch i is drawn after list i
  // What the spans drawn style by style took from the state the lists are
  // called in.
  TDepthParts FOutsideDepth;
};

}  // namespace gl
