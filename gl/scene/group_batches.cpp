#include "gl/scene/group_batches.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <exception>
#include <map>
#include <typeinfo>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/state_cache.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/base_scene_object.h"
#include "gl/scene/contexte_gl_scene.h"
#include "gl/scene/lines.h"
#include "gl/scene/polygon.h"

namespace gl {

namespace {

// A run with fewer vertices goes back into the list: a draw of its own
// would cost more than it saves.
constexpr size_t MinBatchVertices = 64;
// A longer run is drawn in parts, its buffers well within their size
// limit.
constexpr size_t MaxBatchVertices = size_t{1} << 24;

// The gathered attributes besides the position, in the order of a vertex.
enum TAttribute { aNormal, aColor, aTexCoord, AttributeCount };
constexpr int AttributeSize[AttributeCount] = {3, 4, 2};

// A gathered call, kept while its run may still go back into the list.
struct TCall {
  enum TKind : uint8_t { Begin, End, Vertex, Normal, Color, TexCoord } kind;
  GLenum mode;
  std::array<float, 4> v;
};

// One part of the depth state as the list being compiled leaves it: as the
// list is called in (nothing in the list set it yet), set by the list, or
// unknown (a nested list or a pop of an earlier push may have set it).
enum class TListFrom : uint8_t { Outside, Set, Unknown };
template <class T>
struct TListPart {
  TListFrom from = TListFrom::Outside;
  T value{};
  void Put(T v) {
    from = TListFrom::Set;
    value = v;
  }
};

// The depth test, function and writes as the list leaves them.
struct TListDepth {
  TListPart<bool> test;
  TListPart<GLenum> func;
  TListPart<bool> write;
  void Forget() { test.from = func.from = write.from = TListFrom::Unknown; }
};

}  // namespace

struct T3DGroupBatches::TBatch {
  std::unique_ptr<T3DVBOArrayBufferHandle> vertices = std::make_unique<T3DVBOArrayBufferHandle>();
  std::unique_ptr<T3DVBOElementArrayHandle> indices = std::make_unique<T3DVBOElementArrayHandle>();
  GLenum mode = GL_TRIANGLES;
  GLsizei count = 0;
  int stride = 3;                                 // floats per vertex
  int offset[AttributeCount] = {-1, -1, -1};      // in floats, −1: not gathered
  std::array<float, 4> last[AttributeCount] = {};  // the values set last
  // Every vertex of the run has the colour set last: it is drawn as the
  // current colour, as each child's own drawing would be, not from the
  // array.
  bool uniformColor = false;
  int64_t vertexCount = 0;
  // Until loaded into the buffers.
  std::vector<float> data;
  std::vector<GLuint> index;
};

// The gathering of one compile, reached by the entry points it puts in
// place of OpenGL's.
class T3DGroupCapture {
 public:
  T3DGroupCapture(T3DGroupBatches& owner, T3DStateCache& states);
  ~T3DGroupCapture();
  T3DGroupCapture(const T3DGroupCapture&) = delete;
  T3DGroupCapture& operator=(const T3DGroupCapture&) = delete;

  T3DExtensionsAndEntryPoints& Real() { return *real_; }
  // The next calls come from a child of a plain kind (gathered) or not.
  void SetGathering(bool value) {
    if (!value) Flush();
    gathering_ = value;
  }
  bool Failed() const { return failed_; }
  // Ends the run being gathered: into a draw of its own, or back into the
  // list.
  void Flush();

  void Begin(GLenum mode);
  void End();
  void Vertex(float x, float y, float z);
  void Attribute(TAttribute a, std::array<float, 4> v);

  // The calls that change or restore the depth state, noted, then sent on.
  void Enable(GLenum cap, bool on);
  void DepthFunc(GLenum func);
  void DepthMask(GLboolean flag);
  void PushAttrib(GLbitfield mask);
  void PopAttrib();
  void CallList(GLuint list);
  void CallLists(GLsizei n, GLenum type, const void* lists);

  // Lines drawn now, in any order, leave each pixel to the nearest of them
  // (or, at the very same depth, to one of them): the depth test on, a
  // less-than function (less or less-or-equal), depth writes on.  The parts
  // read from the state the list is called in are added to outside.
  bool NearestWins(const T3DRenderContextInfo& rci, T3DGroupBatches::TDepthParts& outside) const;

 private:
  void Call(TCall::TKind kind, GLenum mode, std::array<float, 4> v) {
    if (calls_) calls_->push_back({kind, mode, v});
  }
  void Spill();
  void Commit();
  void Reset();

  T3DGroupBatches& owner_;
  T3DStateCache& states_;
  T3DExtensionsAndEntryPoints* real_;
  T3DExtensionsAndEntryPoints table_;
  T3DMultitextureCoordinator* xgl_;
  decltype(T3DMultitextureCoordinator::TexCoord2f) xglTexCoord_ = nullptr;
  T3DGroupCapture* outer_;
  bool gathering_ = false;
  bool failed_ = false;
  bool passing_ = false;  // inside a primitive sent on as it came
  // The current values and which of them the run set before its first
  // vertex (gathered) or left to OpenGL (inherited).
  std::array<float, 4> current_[AttributeCount] = {};
  bool set_[AttributeCount] = {};
  bool inherited_[AttributeCount] = {};
  // The run.
  std::unique_ptr<T3DGroupBatches::TBatch> run_;
  std::unique_ptr<std::vector<TCall>> calls_;
  GLenum class_ = 0;  // GL_TRIANGLES or GL_LINES once a primitive began
  bool inPrimitive_ = false;
  GLenum primitiveMode_ = 0;
  GLuint primitiveFirst_ = 0;
  GLuint runVertices_ = 0;
  // The depth state as the list leaves it, and as each attribute push
  // still in the list saved it, with the push's mask.
  TListDepth depth_;
  std::vector<std::pair<TListDepth, GLbitfield>> pushed_;
};

namespace {

T3DGroupCapture& Capture() { return *ContexteGlScene().GroupCapture; }

// The entry points that gather.
void GLAPIENTRY CaptureBegin(GLenum mode) { Capture().Begin(mode); }
void GLAPIENTRY CaptureEnd() { Capture().End(); }
void GLAPIENTRY CaptureVertex3f(GLfloat x, GLfloat y, GLfloat z) { Capture().Vertex(x, y, z); }
void GLAPIENTRY CaptureVertex3fv(const GLfloat* v) { Capture().Vertex(v[0], v[1], v[2]); }
void GLAPIENTRY CaptureNormal3f(GLfloat x, GLfloat y, GLfloat z) { Capture().Attribute(aNormal, {x, y, z, 0}); }
void GLAPIENTRY CaptureNormal3fv(const GLfloat* v) { Capture().Attribute(aNormal, {v[0], v[1], v[2], 0}); }
void GLAPIENTRY CaptureColor3f(GLfloat r, GLfloat g, GLfloat b) { Capture().Attribute(aColor, {r, g, b, 1}); }
void GLAPIENTRY CaptureColor3fv(const GLfloat* v) { Capture().Attribute(aColor, {v[0], v[1], v[2], 1}); }
void GLAPIENTRY CaptureColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  Capture().Attribute(aColor, {r, g, b, a});
}
void GLAPIENTRY CaptureColor4fv(const GLfloat* v) { Capture().Attribute(aColor, {v[0], v[1], v[2], v[3]}); }
void GLAPIENTRY CaptureTexCoord2f(GLfloat s, GLfloat t) { Capture().Attribute(aTexCoord, {s, t, 0, 1}); }
void GLAPIENTRY CaptureTexCoord2fv(const GLfloat* v) { Capture().Attribute(aTexCoord, {v[0], v[1], 0, 1}); }
void GLAPIENTRY CaptureEnable(GLenum cap) { Capture().Enable(cap, true); }
void GLAPIENTRY CaptureDisable(GLenum cap) { Capture().Enable(cap, false); }
void GLAPIENTRY CaptureDepthFunc(GLenum func) { Capture().DepthFunc(func); }
void GLAPIENTRY CaptureDepthMask(GLboolean flag) { Capture().DepthMask(flag); }
void GLAPIENTRY CapturePushAttrib(GLbitfield mask) { Capture().PushAttrib(mask); }
void GLAPIENTRY CapturePopAttrib() { Capture().PopAttrib(); }
void GLAPIENTRY CaptureCallList(GLuint list) { Capture().CallList(list); }
void GLAPIENTRY CaptureCallLists(GLsizei n, GLenum type, const void* lists) { Capture().CallLists(n, type, lists); }

// An entry point that ends the run before OpenGL's own.
template <auto Entry, class F>
struct TFlushing;
template <auto Entry, class R, class... A>
struct TFlushing<Entry, R (*)(A...)> {
  static R GLAPIENTRY Call(A... a) {
    T3DGroupCapture& c = Capture();
    c.Flush();
    return (c.Real().*Entry)(a...);
  }
};

template <auto... Entries>
void Flushing(T3DGLEntryPoints& t) {
  ((t.*Entries = &TFlushing<Entries, std::remove_reference_t<decltype(t.*Entries)>>::Call), ...);
}

using P = T3DGLEntryPoints;

}  // namespace

T3DGroupCapture::T3DGroupCapture(T3DGroupBatches& owner, T3DStateCache& states)
    : owner_(owner),
      states_(states),
      real_(ContexteGlCore().vCurrentGL),
      xgl_(ContexteGlCore().vCurrentXGL),
      outer_(ContexteGlScene().GroupCapture) {
  static_cast<T3DGLFlags&>(table_) = *real_;
  static_cast<T3DGLEntryPoints&>(table_) = *real_;
  static_cast<T3DWglFlags&>(table_) = *real_;
  static_cast<T3DWglEntryPoints&>(table_) = *real_;
  table_.Begin = &CaptureBegin;
  table_.End = &CaptureEnd;
  table_.Vertex3f = &CaptureVertex3f;
  table_.Vertex3fv = &CaptureVertex3fv;
  table_.Normal3f = &CaptureNormal3f;
  table_.Normal3fv = &CaptureNormal3fv;
  table_.Color3f = &CaptureColor3f;
  table_.Color3fv = &CaptureColor3fv;
  table_.Color4f = &CaptureColor4f;
  table_.Color4fv = &CaptureColor4fv;
  table_.TexCoord2f = &CaptureTexCoord2f;
  table_.TexCoord2fv = &CaptureTexCoord2fv;
  // The calls that touch the depth state end the run too, noted.
  table_.Enable = &CaptureEnable;
  table_.Disable = &CaptureDisable;
  table_.DepthFunc = &CaptureDepthFunc;
  table_.DepthMask = &CaptureDepthMask;
  table_.PushAttrib = &CapturePushAttrib;
  table_.PopAttrib = &CapturePopAttrib;
  table_.CallList = &CaptureCallList;
  table_.CallLists = &CaptureCallLists;
  // The calls a plain child could still make directly: each ends the run
  // first (the cache's own requests end it already through OnListRecord).
  Flushing<&P::PushMatrix, &P::PopMatrix, &P::LoadMatrixf, &P::MultMatrixf, &P::Translatef, &P::Rotatef, &P::Scalef,
           &P::MatrixMode, &P::LineWidth, &P::LineStipple, &P::PolygonMode, &P::Materialfv, &P::Materiali,
           &P::Materialf, &P::BindTexture, &P::TexEnvi, &P::TexEnvf, &P::TexEnvfv, &P::TexParameteri, &P::TexImage2D,
           &P::MultiTexCoord2f, &P::ActiveTexture, &P::ClientActiveTexture, &P::EvalCoord1f, &P::Map1f, &P::LoadName,
           &P::PushName, &P::PopName, &P::BlendFunc, &P::AlphaFunc, &P::ShadeModel, &P::CullFace, &P::FrontFace,
           &P::Lightfv, &P::LightModelfv, &P::DrawArrays, &P::DrawElements, &P::Color4ub, &P::Color4ubv, &P::Color3ub,
           &P::Normal3d, &P::Vertex2f, &P::Vertex3d, &P::Vertex4f, &P::TexCoord3f, &P::LogicOp>(table_);
  ContexteGlScene().GroupCapture = this;
  ContexteGlCore().vCurrentGL = &table_;
  // The tessellator sends texture coordinates through the coordinator,
  // which may hold OpenGL's own entry.
  if (xgl_ && xgl_->TexCoord2f == real_->TexCoord2f) {
    xglTexCoord_ = xgl_->TexCoord2f;
    xgl_->TexCoord2f = &CaptureTexCoord2f;
  }
  states_.OnListRecord = [this] { Flush(); };
}

T3DGroupCapture::~T3DGroupCapture() {
  states_.OnListRecord = nullptr;
  if (xglTexCoord_) xgl_->TexCoord2f = xglTexCoord_;
  // A mapping the coordinator chose meanwhile took the entries in place.
  if (xgl_) {
    if (xgl_->TexCoord2f == table_.TexCoord2f) xgl_->TexCoord2f = real_->TexCoord2f;
    if (xgl_->TexCoord2fv == table_.TexCoord2fv) xgl_->TexCoord2fv = real_->TexCoord2fv;
    if (xgl_->TexCoord3f == table_.TexCoord3f) xgl_->TexCoord3f = real_->TexCoord3f;
  }
  ContexteGlCore().vCurrentGL = real_;
  ContexteGlScene().GroupCapture = outer_;
}

void T3DGroupCapture::Reset() {
  run_.reset();
  calls_.reset();
  class_ = 0;
  runVertices_ = 0;
  for (int a = 0; a < AttributeCount; ++a) set_[a] = inherited_[a] = false;
}

void T3DGroupCapture::Flush() {
  if (!run_ && !calls_) return;
  if (inPrimitive_) {
    // Something came between a primitive's vertices: the group goes into
    // one plain list instead.
    // The rest of the primitive goes to OpenGL, into a list that is
    // discarded.
    failed_ = true;
    inPrimitive_ = false;
    real_->Begin(primitiveMode_);
  }
  if (failed_) {
    Reset();
    return;
  }
  if (run_ && runVertices_ >= MinBatchVertices) {
    Commit();
  } else {
    Spill();
  }
  Reset();
}

void T3DGroupCapture::Spill() {
  if (!calls_) return;
  T3DExtensionsAndEntryPoints& g = *real_;
  for (const TCall& c : *calls_) {
    switch (c.kind) {
      case TCall::Begin: g.Begin(c.mode); break;
      case TCall::End: g.End(); break;
      case TCall::Vertex: g.Vertex3f(c.v[0], c.v[1], c.v[2]); break;
      case TCall::Normal: g.Normal3f(c.v[0], c.v[1], c.v[2]); break;
      case TCall::Color: g.Color4fv(c.v.data()); break;
      case TCall::TexCoord: g.TexCoord2f(c.v[0], c.v[1]); break;
    }
  }
}

void T3DGroupCapture::Commit() {
  T3DGroupBatches::TBatch& b = *run_;
  b.mode = class_;
  b.count = static_cast<GLsizei>(b.index.size());
  b.vertexCount = runVertices_;
  for (int a = 0; a < AttributeCount; ++a) b.last[a] = current_[a];
  // The list goes on in a new one, drawn after the run.
  T3DExtensionsAndEntryPoints& g = *real_;
  auto next = std::make_unique<T3DListHandle>();
  const GLuint name = next->AllocateHandle();
  if (name == 0) AssertionFailed("Handle=0 for a group's list");
  g.EndList();
  g.NewList(name, GL_COMPILE);
  owner_.FMore.push_back(std::move(next));
  owner_.FBatches.push_back(std::move(run_));
}

void T3DGroupCapture::Attribute(TAttribute a, std::array<float, 4> v) {
  if (!gathering_ || passing_ || failed_) {
    T3DExtensionsAndEntryPoints& g = *real_;
    switch (a) {
      case aNormal: g.Normal3f(v[0], v[1], v[2]); break;
      case aColor: g.Color4fv(v.data()); break;
      case aTexCoord: g.TexCoord2f(v[0], v[1]); break;
      default: break;
    }
    return;
  }
  // A value the run's first vertices took from OpenGL cannot vary in it.
  if (inherited_[a]) Flush();
  if (!calls_ && !run_) calls_ = std::make_unique<std::vector<TCall>>();
  current_[a] = v;
  if (runVertices_ == 0) set_[a] = true;
  Call(a == aNormal ? TCall::Normal : a == aColor ? TCall::Color : TCall::TexCoord, 0, v);
}

void T3DGroupCapture::Begin(GLenum mode) {
  if (!gathering_ || failed_) {
    real_->Begin(mode);
    return;
  }
  const GLenum kind = mode == GL_TRIANGLES || mode == GL_TRIANGLE_FAN ? GL_TRIANGLES
                      : mode == GL_LINES || mode == GL_LINE_STRIP    ? GL_LINES
                                                                     : 0;
  if (kind == 0 || (class_ != 0 && class_ != kind) || runVertices_ >= MaxBatchVertices) Flush();
  if (kind == 0) {
    passing_ = true;
    real_->Begin(mode);
    return;
  }
  if (failed_) {
    real_->Begin(mode);
    return;
  }
  if (!calls_ && !run_) calls_ = std::make_unique<std::vector<TCall>>();
  class_ = kind;
  inPrimitive_ = true;
  primitiveMode_ = mode;
  primitiveFirst_ = runVertices_;
  Call(TCall::Begin, mode, {});
}

void T3DGroupCapture::Vertex(float x, float y, float z) {
  if (!gathering_ || passing_ || !inPrimitive_) {
    real_->Vertex3f(x, y, z);
    return;
  }
  if (!run_) {
    // The first vertex fixes which attributes the run carries.
    run_ = std::make_unique<T3DGroupBatches::TBatch>();
    int stride = 3;
    for (int a = 0; a < AttributeCount; ++a) {
      if (set_[a]) {
        run_->offset[a] = stride;
        stride += AttributeSize[a];
      } else {
        inherited_[a] = true;
      }
    }
    run_->stride = stride;
  }
  T3DGroupBatches::TBatch& b = *run_;
  b.data.insert(b.data.end(), {x, y, z});
  for (int a = 0; a < AttributeCount; ++a)
    if (b.offset[a] >= 0) b.data.insert(b.data.end(), current_[a].begin(), current_[a].begin() + AttributeSize[a]);
  ++runVertices_;
  Call(TCall::Vertex, 0, {x, y, z, 1});
  // Past the threshold the run is drawn from buffers: the calls go.
  if (calls_ && runVertices_ >= MinBatchVertices) calls_.reset();
}

void T3DGroupCapture::End() {
  if (!gathering_ || (!inPrimitive_ && !passing_)) {
    real_->End();
    return;
  }
  if (passing_) {
    passing_ = false;
    real_->End();
    return;
  }
  inPrimitive_ = false;
  Call(TCall::End, 0, {});
  const GLuint first = primitiveFirst_, n = runVertices_ - primitiveFirst_;
  if (!run_) return;
  std::vector<GLuint>& index = run_->index;
  switch (primitiveMode_) {
    case GL_TRIANGLES:
      for (GLuint i = 0; i + 2 < n; i += 3) index.insert(index.end(), {first + i, first + i + 1, first + i + 2});
      break;
    case GL_TRIANGLE_FAN:
      // As OpenGL splits a fan: the first vertex, then each pair.
      for (GLuint i = 2; i < n; ++i) index.insert(index.end(), {first, first + i - 1, first + i});
      break;
    case GL_LINES:
      for (GLuint i = 0; i + 1 < n; i += 2) index.insert(index.end(), {first + i, first + i + 1});
      break;
    case GL_LINE_STRIP:
      // A longer strip keeps its stipple going from one segment to the
      // next, which separate lines would restart.
      if (n > 2) {
        failed_ = true;
        return;
      }
      if (n == 2) index.insert(index.end(), {first, first + 1});
      break;
    default: break;
  }
}

void T3DGroupCapture::Enable(GLenum cap, bool on) {
  Flush();
  if (cap == GL_DEPTH_TEST) depth_.test.Put(on);
  if (on) {
    real_->Enable(cap);
  } else {
    real_->Disable(cap);
  }
}

void T3DGroupCapture::DepthFunc(GLenum func) {
  Flush();
  depth_.func.Put(func);
  real_->DepthFunc(func);
}

void T3DGroupCapture::DepthMask(GLboolean flag) {
  Flush();
  depth_.write.Put(flag != GL_FALSE);
  real_->DepthMask(flag);
}

void T3DGroupCapture::PushAttrib(GLbitfield mask) {
  Flush();
  pushed_.emplace_back(depth_, mask);
  real_->PushAttrib(mask);
}

void T3DGroupCapture::PopAttrib() {
  Flush();
  if (pushed_.empty()) {
    // A push made before the list: what it restores is not known here.
    depth_.Forget();
  } else {
    // The depth buffer group holds the test, function and writes; the
    // enable group the test.
    const auto [saved, mask] = pushed_.back();
    pushed_.pop_back();
    if (mask & (GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT)) depth_.test = saved.test;
    if (mask & GL_DEPTH_BUFFER_BIT) {
      depth_.func = saved.func;
      depth_.write = saved.write;
    }
  }
  real_->PopAttrib();
}

void T3DGroupCapture::CallList(GLuint list) {
  Flush();
  depth_.Forget();
  real_->CallList(list);
}

void T3DGroupCapture::CallLists(GLsizei n, GLenum type, const void* lists) {
  Flush();
  depth_.Forget();
  real_->CallLists(n, type, lists);
}

bool T3DGroupCapture::NearestWins(const T3DRenderContextInfo& rci, T3DGroupBatches::TDepthParts& outside) const {
  using enum T3DGroupBatches::TDepthPart;
  T3DGroupBatches::TDepthParts read;
  auto part = [&](const auto& p, T3DGroupBatches::TDepthPart which, auto fromOutside, auto good) {
    switch (p.from) {
      case TListFrom::Set: return good(p.value);
      case TListFrom::Outside: read.Inclut(which); return fromOutside();
      case TListFrom::Unknown: break;
    }
    return false;
  };
  // Each line turns the test on itself when the buffer tests depth.
  const bool test = rci.BufferDepthTest ||
                    part(depth_.test, dpTest, [&] { return states_.States().Contient(T3DState::stDepthTest); },
                         [](bool on) { return on; });
  const bool func = part(
      depth_.func, dpLessFunction,
      [&] {
        return states_.DepthFunc() == T3DComparisonFunction::cfLess ||
               states_.DepthFunc() == T3DComparisonFunction::cfLEqual;
      },
      [](GLenum f) { return f == GL_LESS || f == GL_LEQUAL; });
  const bool write =
      part(depth_.write, dpWrite, [&] { return states_.DepthWriteMask(); }, [](bool on) { return on; });
  if (!(test && func && write)) return false;
  outside = outside | read;
  return true;
}

// --- The group ------------------------------------------------------------------------------

T3DGroupBatches::T3DGroupBatches(T3DListHandle& first) : FFirst(first) {}

T3DGroupBatches::~T3DGroupBatches() = default;

bool T3DGroupBatches::Compiled(const T3DRenderContextInfo& rci) {
  if (FFirst.Handle() == 0) return false;
  const T3DStateCache& states = *rci.GLStates;
  using enum TDepthPart;
  if (FOutsideDepth.Contient(dpTest) && !states.States().Contient(T3DState::stDepthTest)) return false;
  if (FOutsideDepth.Contient(dpLessFunction) && states.DepthFunc() != T3DComparisonFunction::cfLess &&
      states.DepthFunc() != T3DComparisonFunction::cfLEqual)
    return false;
  if (FOutsideDepth.Contient(dpWrite) && !states.DepthWriteMask()) return false;
  for (const auto& list : FMore)
    if (list->Handle() == 0) return false;
  for (const auto& b : FBatches)
    if (b->vertices->Handle() == 0 || b->indices->Handle() == 0) return false;
  return true;
}

int64_t T3DGroupBatches::BatchVertices() const {
  int64_t n = 0;
  for (const auto& b : FBatches) n += b->vertexCount;
  return n;
}

void T3DGroupBatches::Destroy() {
  FFirst.DestroyHandle();
  FMore.clear();
  FBatches.clear();
  FOutsideDepth = {};
}

namespace {

// The children can be drawn one by one in their order, as RenderChildren
// would draw them together.
bool InOrder(T3DBaseSceneObject& group, const T3DRenderContextInfo& rci) {
  const T3DObjectsSorting sorting =
      group.ObjectsSorting() != T3DObjectsSorting::osInherited ? group.ObjectsSorting() : rci.ObjectsSorting;
  if (sorting == T3DObjectsSorting::osNone || group.Count() < 2) return true;
  if (sorting != T3DObjectsSorting::osRenderBlendedLast) return false;
  for (int i = 0; i < group.Count(); ++i)
    if (group.Get(i)->GetVisible() && group.Get(i)->Blended()) return false;
  return true;
}

// A child whose drawing is made only of states through the cache and plain
// vertices: a polygon or a line set without markers, splines drawn by
// OpenGL's evaluators or GLU, children, effects or axes, under the group's
// own matrix.
bool Plain(T3DBaseSceneObject& child, const TMatrix4f& model) {
  if (child.Count() != 0 || child.ShowAxes() || child.ObjectStyle.Contient(T3DObjectStyle::osIgnoreDepthBuffer))
    return false;
  if (const T3DEffects* effects = child.ExistingEffects(); effects && effects->Count() > 0) return false;
  const std::type_info& type = typeid(child);
  if (type == typeid(T3DLines)) {
    const auto& line = static_cast<const T3DLines&>(child);
    if (line.NodesAspect() != T3DLineNodesAspect::lnaInvisible) return false;
    if (line.SplineMode() == T3DLineSplineMode::lsmBezierSpline ||
        line.SplineMode() == T3DLineSplineMode::lsmNURBSCurve)
      return false;
  } else if (type != typeid(T3DPolygon)) {
    return false;
  }
  return MatricesEqual(child.AbsoluteMatrixAsAddress(), model);
}

// A plain line set drawn opaque (neither smoothed nor translucent, no
// logic operation, no colour of its own per node) as separate segments (two
// points, or segments), whose only states are its width and stipple: where
// the depth test keeps the nearest line, drawing it before or after another
// such line changes no pixel but one where both fall at the very same
// depth.
bool Reorderable(T3DBaseSceneObject& child, const TMatrix4f& model) {
  if (typeid(child) != typeid(T3DLines) || !Plain(child, model)) return false;
  const auto& line = static_cast<const T3DLines&>(child);
  if (line.AntiAliased() || line.LineColor().Alpha() != 1.0f || !line.Options().Vide()) return false;
  switch (line.SplineMode()) {
    case T3DLineSplineMode::lsmSegments: return true;
    case T3DLineSplineMode::lsmLines: return line.Nodes().Count() <= 2;
    default: return false;
  }
}

// The children first to last of a span of such lines, style by style (width
// and stipple): the styles in the order they first come, the last child's
// style last (so that the span leaves the states and colour it would leave
// drawn in order), each style's lines in their order.  Each change of style
// ends a run: drawn so, the span makes one run per style instead of one per
// change.
std::vector<int> ByStyle(T3DBaseSceneObject& group, int first, int last) {
  // A style: the width's bits and the pattern.
  std::map<std::pair<uint32_t, uint16_t>, int> styles;
  std::vector<int> rank(static_cast<size_t>(last - first + 1));
  for (int i = first; i <= last; ++i) {
    const auto& line = static_cast<const T3DLines&>(*group.Get(i));
    const auto style = std::pair{std::bit_cast<uint32_t>(line.LineWidth()), line.LinePattern()};
    rank[static_cast<size_t>(i - first)] = styles.try_emplace(style, static_cast<int>(styles.size())).first->second;
  }
  const int lastStyle = rank.back();
  for (int& r : rank)
    if (r == lastStyle) r = static_cast<int>(styles.size());
  std::vector<int> order(rank.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return rank[static_cast<size_t>(a)] < rank[static_cast<size_t>(b)]; });
  for (int& k : order) k += first;
  return order;
}

}  // namespace

void T3DGroupBatches::Compile(T3DRenderContextInfo& rci, T3DBaseSceneObject& group, bool renderSelf,
                              bool renderChildren, bool gather, const std::function<void()>& drawPlain) {
  FMore.clear();
  FBatches.clear();
  FOutsideDepth = {};
  gather = gather && renderChildren && rci.DrawState == T3DDrawState::dsRendering && InOrder(group, rci);
  bool failed = false;
  {
    FFirst.NewList(GL_COMPILE);
    // Ended on every way out; a drawing that raised leaves nothing to
    // replay.
    struct TEnd {
      T3DGroupBatches& self;
      int exceptions = std::uncaught_exceptions();
      ~TEnd() {
        self.FFirst.EndList();
        if (std::uncaught_exceptions() > exceptions) self.Destroy();
      }
    } end{*this};
    if (!gather) {
      drawPlain();
    } else {
      T3DGroupCapture capture(*this, *rci.GLStates);
      if (renderSelf) group.DrawSelf(rci);
      const TMatrix4f model = rci.PipelineTransformation->ModelMatrix();
      for (int i = 0; i < group.Count() && !capture.Failed();) {
        int end = i;
        while (end < group.Count() && Reorderable(*group.Get(end), model)) ++end;
        if (end - i > 1) {
          capture.SetGathering(true);
          if (capture.NearestWins(rci, FOutsideDepth)) {
            for (int k : ByStyle(group, i, end - 1)) {
              if (capture.Failed()) break;
              group.RenderChildren(k, k, rci);
            }
          } else {
            // The last line drawn on a pixel colours it: the order stays.
            for (int k = i; k < end && !capture.Failed(); ++k) group.RenderChildren(k, k, rci);
          }
          i = end;
          continue;
        }
        T3DBaseSceneObject& child = *group.Get(i);
        capture.SetGathering(Plain(child, model));
        group.RenderChildren(i, i, rci);
        ++i;
      }
      capture.SetGathering(false);
      failed = capture.Failed();
    }
  }
  if (failed) {
    Destroy();
    FFirst.AllocateHandle();
    Compile(rci, group, renderSelf, renderChildren, false, drawPlain);
    return;
  }
  // The runs' data into their buffers, once.
  for (auto& b : FBatches) {
    if (const int at = b->offset[aColor]; at >= 0) {
      b->uniformColor = true;
      for (size_t v = static_cast<size_t>(at); v < b->data.size() && b->uniformColor; v += static_cast<size_t>(b->stride))
        b->uniformColor = std::equal(b->last[aColor].begin(), b->last[aColor].end(), b->data.begin() + static_cast<long>(v));
    }
    b->vertices->AllocateHandle();
    b->vertices->Bind();
    b->vertices->BufferData(b->data.data(), static_cast<int32_t>(b->data.size() * sizeof(float)), GL_STATIC_DRAW);
    b->vertices->UnBind();
    b->indices->AllocateHandle();
    b->indices->Bind();
    b->indices->BufferData(b->index.data(), static_cast<int32_t>(b->index.size() * sizeof(GLuint)), GL_STATIC_DRAW);
    b->indices->UnBind();
    std::vector<float>().swap(b->data);
    std::vector<GLuint>().swap(b->index);
  }
}

void T3DGroupBatches::Replay(T3DRenderContextInfo& rci) {
  T3DStateCache& states = *rci.GLStates;
  if (FBatches.empty()) {
    FFirst.CallList();
    return;
  }
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  states.CallList(FFirst.Handle(), [&] {
    g.CallList(FFirst.Handle());
    for (size_t i = 0; i < FBatches.size(); ++i) {
      const TBatch& b = *FBatches[i];
      b.vertices->Bind();
      b.indices->Bind();
      const GLsizei stride = static_cast<GLsizei>(b.stride * sizeof(float));
      auto at = [](int floats) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(floats) * sizeof(float)); };
      g.EnableClientState(GL_VERTEX_ARRAY);
      g.VertexPointer(3, GL_FLOAT, stride, nullptr);
      if (b.offset[aNormal] >= 0) {
        g.EnableClientState(GL_NORMAL_ARRAY);
        g.NormalPointer(GL_FLOAT, stride, at(b.offset[aNormal]));
      }
      if (b.uniformColor) {
        g.Color4fv(b.last[aColor].data());
      } else if (b.offset[aColor] >= 0) {
        g.EnableClientState(GL_COLOR_ARRAY);
        g.ColorPointer(4, GL_FLOAT, stride, at(b.offset[aColor]));
      }
      if (b.offset[aTexCoord] >= 0) {
        g.EnableClientState(GL_TEXTURE_COORD_ARRAY);
        g.TexCoordPointer(2, GL_FLOAT, stride, at(b.offset[aTexCoord]));
      }
      // With the range given, OpenGL need not read the indices for it.
      if (g.VERSION_1_2) {
        g.DrawRangeElements(b.mode, 0, static_cast<GLuint>(b.vertexCount - 1), b.count, GL_UNSIGNED_INT, nullptr);
      } else {
        g.DrawElements(b.mode, b.count, GL_UNSIGNED_INT, nullptr);
      }
      g.DisableClientState(GL_VERTEX_ARRAY);
      // The values the run's children left current, as they would be.
      if (b.offset[aNormal] >= 0) {
        g.DisableClientState(GL_NORMAL_ARRAY);
        g.Normal3fv(b.last[aNormal].data());
      }
      if (b.offset[aColor] >= 0 && !b.uniformColor) {
        g.DisableClientState(GL_COLOR_ARRAY);
        g.Color4fv(b.last[aColor].data());
      }
      if (b.offset[aTexCoord] >= 0) {
        g.DisableClientState(GL_TEXTURE_COORD_ARRAY);
        g.TexCoord2f(b.last[aTexCoord][0], b.last[aTexCoord][1]);
      }
      b.indices->UnBind();
      b.vertices->UnBind();
      g.CallList(FMore[i]->Handle());
    }
  });
}

}  // namespace gl
