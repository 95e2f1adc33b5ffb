/*
 * Turns a set of contours into a flat filled object. A change to a contour's nodes climbs through
 * the contour and the contours collection to the object, which drops its cached outline and
 * dimensions. The outline is rebuilt on demand by running GLU's tessellator in boundary-only mode
 * over all contours. Drawing runs the tessellator again over the outline's pieces and emits GL
 * primitives. Both passes hand the C callbacks one per-call state struct as polygon data, carrying
 * the point pool, the target outline or entry points, and the first error.
 */
#include "gl/scene/multi_polygon.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/scene/published.h"

namespace gl {

// --- Contours ------------------------------------------------------------------------

void T3DContourNodes::NotifyChange() {
  // No report while an update is open on the node list, so a batch of node edits does not reach
  // the object once per node.
  if (UpdateCount() != 0) return;
  // The owner is checked by type: nodes owned by anything but a contour report nothing from here.
  if (auto* contour = dynamic_cast<T3DContour*>(GetOwner())) contour->ReportChange();
}

T3DContour::T3DContour(TCollection* collection)
    : TCollectionItem(collection), FNodes(std::make_unique<T3DContourNodes>(this)) {}

T3DContour::~T3DContour() = default;

void T3DContour::SetNodes(const T3DNodes& value) {
  FNodes->Assign(&value);
  // Reported even when the new nodes equal the old ones, so the object always hears of it.
  ReportChange();
}

void T3DContour::SetDivision(int value) {
  // A division of 0 or less is stored as 1, and ContourPoints treats any division below 2 as
  // straight edges.
  if (value <= 0) value = 1;
  // Setting the same division again reports nothing.
  if (value == FDivision) return;
  FDivision = value;
  ReportChange();
}

void T3DContour::SetSplineMode(T3DLineSplineMode value) {
  if (value == FSplineMode) return;
  FSplineMode = value;
  ReportChange();
}

std::string T3DContour::DisplayName() const {
  if (!FDescription.empty()) return FDescription;
  return "GLContour: " + std::to_string(FNodes->Count()) + " nodes";
}

void T3DContour::Assign(const TPersistent* source) {
  // Only a contour's settings are copied here; any other source goes to the collection item's own
  // Assign.
  if (const auto* other = dynamic_cast<const T3DContour*>(source)) {
    FNodes->Assign(other->FNodes.get());
    FDivision = other->FDivision;
    FSplineMode = other->FSplineMode;
    FDescription = other->FDescription;
    // Reported once, after all four fields are in place.
    ReportChange();
    return;
  }
  TCollectionItem::Assign(source);
}

T3DContours::T3DContours(TPersistent* owner)
    : TGNotifyCollection(owner, [](TCollection* c) -> TCollectionItem* { return new T3DContour(c); }) {}

void T3DContours::GetExtents(TVector3f& min, TVector3f& max) const {
  // Sentinels that the first contour's extents replace. With no contours they come back unchanged,
  // with min above max.
  min = {1e30f, 1e30f, 1e30f};
  max = {-1e30f, -1e30f, -1e30f};
  for (int i = 0; i < Count(); ++i) {
    TVector3f lo, hi;
    // A contour without nodes yields +inf and −inf from the node list's GetExtents, which leave
    // min and max as they are.
    Items(i)->Nodes().GetExtents(lo, hi);
    for (int k = 0; k < 3; ++k) {
      min[k] = std::min(min[k], lo[k]);
      max[k] = std::max(max[k], hi[k]);
    }
  }
}

// --- Outline pieces and the vector pool ------------------------------------------------

T3DPolygonList::~T3DPolygonList() { Clear(); }

T3DAffineVectorList* T3DPolygonList::Add() {
  auto piece = std::make_unique<T3DAffineVectorList>();
  // The new piece becomes current before it is appended, so the tessellator's vertex callback can
  // fill it through AktList.
  FAktList = piece.get();
  // Ownership passes to the list, and Clear frees the pieces.
  T3DPersistentObjectList::Add(piece.release());
  return FAktList;
}

void T3DPolygonList::Clear() {
  // The owned pieces are deleted before the list drops the pointers. The current piece is then
  // reset so no dangling pointer stays.
  FreeItemObjects();
  T3DPersistentObjectList::Clear();
  FAktList = nullptr;
}

T3DVectorPool::T3DVectorPool(int pageSize, int entrySize) : FEntrySize(entrySize), FPageSize(pageSize) {
  Assert(pageSize > 0, "T3DVectorPool: page size must be above 0");
  Assert(entrySize > 0, "T3DVectorPool: entry size must be above 0");
  // Bytes per page; for example, 12-byte entries (three floats) at 20 per page give 240 bytes.
  FArrSize = entrySize * pageSize;
  // A first page exists from the start, so GetNewVector can always write into FPages.back().
  FPages.push_back(std::make_unique<uint8_t[]>(size_t(FArrSize)));
}

void* T3DVectorPool::GetNewVector() {
  // When a page is full, a fresh page is added rather than the old one grown. Pointers already
  // handed out stay valid, as the tessellator needs until the polygon ends.
  if (FUsedEntries >= FPageSize) {
    FPages.push_back(std::make_unique<uint8_t[]>(size_t(FArrSize)));
    FUsedEntries = 0;
  }
  // Entry address = page start + index × entry size. With 12-byte entries, entry 3 sits at byte 36
  // and the used count becomes 4.
  return FPages.back().get() + size_t(FUsedEntries++) * size_t(FEntrySize);
}

// --- Tessellation ----------------------------------------------------------------------

namespace {

// What the callbacks of one tessellation share: the call's own pool of
// points (three singles each), the outline being filled (building) or the
// entry points (drawing), and the first error.
struct TOutlineTessellation {
  T3DVectorPool pool;
  T3DPolygonList* outline = nullptr;
  T3DExtensionsAndEntryPoints* gl = nullptr;
  T3DMultitextureCoordinator* xgl = nullptr;
  bool textured = false;
  GLenum error = 0;
  // The double copies GLU reads, alive until the polygon ends.
  std::deque<std::array<GLdouble, 3>> coords;

  // The first page holds one entry per input point, and at least one. Points made at crossings
  // spill into further pages.
  explicit TOutlineTessellation(int points) : pool(std::max(points, 1), int(sizeof(float) * 3)) {}
  // A pool entry holding p, handed to GLU with its double copy.
  float* Entry(float x, float y, float z) {
    // Pool memory is raw bytes; each entry holds three floats because of the entry size set in the
    // constructor.
    auto* e = static_cast<float*>(pool.GetNewVector());
    e[0] = x;
    e[1] = y;
    e[2] = z;
    return e;
  }
};

extern "C" {

// Each primitive GLU begins starts a new outline piece; in boundary-only mode each one is a closed
// boundary loop.
static void GLAPIENTRY OutlineBegin(GLenum, void* data) { static_cast<TOutlineTessellation*>(data)->outline->Add(); }

static void GLAPIENTRY OutlineVertex(void* vertex, void* data) {
  const auto* p = static_cast<const float*>(vertex);
  // The vertex data is a pool entry of three floats, appended to the piece just begun.
  static_cast<TOutlineTessellation*>(data)->outline->AktList()->Add(p[0], p[1], p[2]);
}

// Nothing to close: a piece is complete once the next begin starts another.
static void GLAPIENTRY OutlineEnd(void*) {}

static void GLAPIENTRY DrawBegin(GLenum mode, void* data) { static_cast<TOutlineTessellation*>(data)->gl->Begin(mode); }

static void GLAPIENTRY DrawVertex(void* vertex, void* data) {
  auto* t = static_cast<TOutlineTessellation*>(data);
  const auto* p = static_cast<const float*>(vertex);
  // Texture coordinates are the point's X and Y, sent before the vertex they belong to.
  if (t->textured) t->xgl->TexCoord2f(p[0], p[1]);
  t->gl->Vertex3fv(p);
}

static void GLAPIENTRY DrawEnd(void* data) { static_cast<TOutlineTessellation*>(data)->gl->End(); }

static void GLAPIENTRY OutlineError(GLenum code, void* data) {
  auto* t = static_cast<TOutlineTessellation*>(data);
  // Only the first error code is kept; later ones are ignored.
  if (t->error == 0) t->error = code;
}

static void GLAPIENTRY OutlineCombine(GLdouble coords[3], void* /*vertexData*/[4], GLfloat /*weight*/[4],
                                      void** outData, void* data) {
  *outData = static_cast<TOutlineTessellation*>(data)->Entry(float(coords[0]), float(coords[1]), float(coords[2]));
}

}  // extern "C"

using TCallBack = void(GLAPIENTRY*)();

// A tessellator with the error and combine callbacks, deleted on every way
// out.
struct TTessellator {
  // Created before the constructor body runs; the body asserts that the tessellator is not null.
  GLUtesselator* tess = gluNewTess();
  TTessellator() {
    Assert(tess != nullptr, "No tessellator");
    // The error and combine callbacks are set here for both passes. Begin, vertex and end are set
    // by each caller, for building or for drawing.
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TCallBack>(&OutlineError));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TCallBack>(&OutlineCombine));
  }
  ~TTessellator() { gluDeleteTess(tess); }
  // Not copyable: two copies would delete the same tessellator.
  TTessellator(const TTessellator&) = delete;
  TTessellator& operator=(const TTessellator&) = delete;
  // One contour of points, each copied into the pool.
  void Contour(TOutlineTessellation& t, const std::vector<TVector3f>& points) {
    gluTessBeginContour(tess);
    for (const TVector3f& p : points) {
      // The deque keeps each double triple at a fixed address while more are added, because GLU
      // holds the pointer until the polygon ends.
      std::array<GLdouble, 3>& coords = t.coords.emplace_back(std::array<GLdouble, 3>{p.X, p.Y, p.Z});
      // The float entry is what the callbacks receive; the double array is what GLU reads for the
      // position.
      gluTessVertex(tess, coords.data(), t.Entry(p.X, p.Y, p.Z));
    }
    gluTessEndContour(tess);
  }
};

void RaiseOnError(GLenum error) {
  // Code 0 means no error.
  if (error == 0) return;
  const std::string message =
      std::to_string(error) + " : " + reinterpret_cast<const char*>(gluErrorString(error));
  AssertionFailed(message.c_str());
}

// The points of a contour: its nodes, or its spline sampled at k / division
// when smoothed; backwards when asked.
std::vector<TVector3f> ContourPoints(const T3DContour& contour, bool backwards) {
  const T3DNodes& nodes = contour.Nodes();
  const int n = nodes.Count();
  std::vector<TVector3f> points;
  // Straight edges, or a division below 2, use the nodes as they are; for example, 4 nodes give 4
  // points.
  if (contour.SplineMode() == T3DLineSplineMode::lsmLines || contour.Division() < 2) {
    points.reserve(size_t(n));
    for (int i = 0; i < n; ++i) points.push_back(nodes[i]->AsAffineVector());
  } else {
    const std::unique_ptr<TCubicSpline> spline = nodes.CreateNewCubicSpline();
    // A spline over n nodes spans parameters 0 to n − 1. With division samples per span this gives
    // division × (n − 1) + 1 points; for example, 4 nodes at division 10 give 31.
    const int m = contour.Division() * (n - 1);
    points.reserve(size_t(m) + 1);
    // The parameter k / division walks from the first node (k = 0) to the last (k = m).
    for (int k = 0; k <= m; ++k) points.push_back(spline->SplineAffineVector(double(k) / contour.Division()));
  }
  // Reversed for every contour after the first, so the holes wind against the outer contour.
  if (backwards) std::reverse(points.begin(), points.end());
  return points;
}

}  // namespace

// --- Multi-polygon -----------------------------------------------------------------------

T3DMultiPolygonBase::T3DMultiPolygonBase(TComponent* owner)
    : T3DSceneObject(owner), FContours(std::make_unique<T3DContours>(this)) {
  // Any notice from the collection, whatever sent it, discards the outline and the cached
  // dimensions.
  FContours->SetOnNotifyChange([this](TObject*) { ContoursChanged(); });
}

T3DMultiPolygonBase::~T3DMultiPolygonBase() = default;

T3DPolygonList& T3DMultiPolygonBase::Outline() {
  // The outline is built into a local list and kept only if BuildOutline returns. If it raises,
  // FOutline stays empty and the next call tries again.
  if (!FOutline) {
    auto outline = std::make_unique<T3DPolygonList>();
    BuildOutline(*outline);
    FOutline = std::move(outline);
  }
  return *FOutline;
}

void T3DMultiPolygonBase::BuildOutline(T3DPolygonList& outline) const {
  // Cleared first, so an early return leaves an empty outline.
  outline.Clear();
  const int count = FContours->Count();
  // No contours, or an outer contour with fewer than three nodes, gives no outline at all; the
  // holes are not checked.
  if (count == 0 || FContours->Items(0)->Nodes().Count() < 3) return;
  int nodes = 0;
  // The node total sizes the pool's first page; spline samples beyond it go to more pages.
  for (int i = 0; i < count; ++i) nodes += FContours->Items(i)->Nodes().Count();
  TOutlineTessellation t(nodes);
  // Passed to GLU as polygon data, so every callback can reach it.
  t.outline = &outline;
  {
    TTessellator tess;
    gluTessCallback(tess.tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TCallBack>(&OutlineBegin));
    gluTessCallback(tess.tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TCallBack>(&OutlineVertex));
    gluTessCallback(tess.tess, GLU_TESS_END_DATA, reinterpret_cast<TCallBack>(&OutlineEnd));
    // The contours are taken to lie in a plane with this normal, +Z by default.
    gluTessNormal(tess.tess, FContoursNormal.X, FContoursNormal.Y, FContoursNormal.Z);
    // With the outer contour wound counter-clockwise about the normal, its inside has winding 1
    // and each reversed hole brings that back to 0. The positive rule therefore keeps only the
    // area between them.
    gluTessProperty(tess.tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
    // In boundary-only mode GLU returns the region's closed outlines instead of triangles, and
    // each one becomes a piece.
    gluTessProperty(tess.tess, GLU_TESS_BOUNDARY_ONLY, GL_TRUE);
    gluTessBeginPolygon(tess.tess, &t);
    // The holes wind against the outer contour: the positive rule cuts
    // them out.
    for (int i = 0; i < count; ++i) tess.Contour(t, ContourPoints(*FContours->Items(i), i > 0));
    gluTessEndPolygon(tess.tess);
  }
  // On an error the partial outline is discarded before raising.
  if (t.error != 0) outline.Clear();
  RaiseOnError(t.error);
}

void T3DMultiPolygonBase::RenderTesselatedPolygon(bool textured, const TVector3f* normal, bool reversed) {
  T3DPolygonList& outline = Outline();
  // An empty outline, or a first piece with fewer than two points, draws nothing.
  if (outline.Count() == 0 || outline.GetList(0)->Count() < 2) return;
  int points = 0;
  // The point total sizes the pool's first page.
  for (int i = 0; i < outline.Count(); ++i) points += outline.GetList(i)->Count();
  TOutlineTessellation t(points);
  t.gl = ContexteGlCore().vCurrentGL;
  t.xgl = ContexteGlCore().vCurrentXGL;
  // Texturing needs the multitexture coordinator; without it the flag is dropped.
  t.textured = textured && t.xgl;
  {
    TTessellator tess;
    gluTessCallback(tess.tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TCallBack>(&DrawBegin));
    gluTessCallback(tess.tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TCallBack>(&DrawVertex));
    gluTessCallback(tess.tess, GLU_TESS_END_DATA, reinterpret_cast<TCallBack>(&DrawEnd));
    if (normal) {
      // The normal is sent once, before any primitive, so every vertex of this face shares it.
      t.gl->Normal3fv(&normal->X);
      gluTessNormal(tess.tess, normal->X, normal->Y, normal->Z);
    }
    // Boundary-only mode is not set here, so GLU returns triangles to draw.
    gluTessProperty(tess.tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
    gluTessBeginPolygon(tess.tess, &t);
    for (int i = 0; i < outline.Count(); ++i) {
      const T3DAffineVectorList& piece = *outline.GetList(i);
      // Each piece is copied, so it can be reversed without touching the cached outline.
      std::vector<TVector3f> contour(piece.List(), piece.List() + piece.Count());
      // Reversing flips the winding, as the bottom face needs with the opposite normal.
      if (reversed) std::reverse(contour.begin(), contour.end());
      tess.Contour(t, contour);
    }
    gluTessEndPolygon(tess.tess);
  }
  RaiseOnError(t.error);
}

T3DContourNodes& T3DMultiPolygonBase::GetPath(int i) {
  // Missing contours up to index i are added empty; for example, GetPath(2) on one contour adds
  // two.
  Assert(i >= 0, "GetPath: negative contour index");
  while (FContours->Count() <= i) FContours->Add();
  return FContours->Items(i)->Nodes();
}

void T3DMultiPolygonBase::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DMultiPolygonBase*>(source)) {
    FContoursNormal = other->FContoursNormal;
    // Normal first, then contours; the scene object's own Assign runs after this for any source.
    FContours->Assign(other->FContours.get());
  }
  T3DSceneObject::Assign(source);
}

TVector4f T3DMultiPolygonBase::AxisAlignedDimensionsUnscaled() {
  // An X below 0 marks the cache as stale, which StructureChanged sets.
  if (FAxisAlignedDimensionsCache.X < 0) {
    TVector3f min, max;
    FContours->GetExtents(min, max);
    // The larger magnitude per axis, a half-size about the origin: X from −3 to 2 gives 3. With no
    // contours, the sentinels give 1e30 on each axis.
    for (int k = 0; k < 3; ++k) FAxisAlignedDimensionsCache[k] = std::max(std::fabs(min[k]), std::fabs(max[k]));
    FAxisAlignedDimensionsCache.W = 0;
  }
  return FAxisAlignedDimensionsCache;
}

void T3DMultiPolygonBase::StructureChanged() {
  // Forgets the cached dimensions before the scene object's own handling.
  FAxisAlignedDimensionsCache.X = -1;
  T3DSceneObject::StructureChanged();
}

void T3DMultiPolygonBase::ContoursChanged() {
  // The outline is dropped, so the next Outline call rebuilds it from the current contours.
  FOutline.reset();
  StructureChanged();
}

T3DMultiPolygon::T3DMultiPolygon(TComponent* owner) : T3DMultiPolygonBase(owner) {}

void T3DMultiPolygon::SetParts(T3DPolygonParts value) {
  // Compared as bit sets; an equal set causes no structure change.
  if (value.Bits_() == FParts.Bits_()) return;
  FParts = value;
  StructureChanged();
}

void T3DMultiPolygon::Assign(const TPersistent* source) {
  // Parts are copied only from another T3DMultiPolygon; the base's Assign runs for any source.
  if (const auto* other = dynamic_cast<const T3DMultiPolygon*>(source)) FParts = other->FParts;
  T3DMultiPolygonBase::Assign(source);
}

void T3DMultiPolygon::BuildList(T3DRenderContextInfo&) {
  // Asking for the outline here builds it when needed; an empty outline means nothing is drawn.
  if (Outline().Count() == 0) return;
  TVector3f normal = ContoursNormal();
  // Top face: the contours' normal and the outline as built.
  if (FParts.Contient(T3DPolygonPart::ppTop)) RenderTesselatedPolygon(true, &normal, false);
  if (FParts.Contient(T3DPolygonPart::ppBottom)) {
    // Adding 0.0f turns a negated zero component into positive zero.
    normal = {-normal.X + 0.0f, -normal.Y + 0.0f, -normal.Z + 0.0f};
    // Bottom face: the opposite normal and reversed pieces, so it faces the other way.
    RenderTesselatedPolygon(true, &normal, true);
  }
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// Runs once during static initialisation; the flag exists only to force the registration.
[[maybe_unused]] const bool registered = [] {
  using K = T3DContour;
  // Contour defaults of division 10 and straight lines, matching the constructor.
  std::vector<TPublishedProperty> contourProperties = {
      StringProperty<K>("Description", &K::Description, &K::SetDescription),
      CollectionProperty<K, T3DNode>("Nodes", &K::Nodes, NodeStreamProperties()),
      IntegerProperty<K>("Division", &K::Division, &K::SetDivision, 10),
      EnumProperty<K>("SplineMode", &K::SplineMode, &K::SetSplineMode, LineSplineModeMembers(),
                      T3DLineSplineMode::lsmLines)};
  using B = T3DMultiPolygonBase;
  // The base is registered with no factory (nullptr), under the scene-object class.
  RegisterStreamClass({"T3DMultiPolygonBase",
                       "T3DSceneObject",
                       nullptr,
                       {CollectionProperty<B, T3DContour>("Contours", &B::Contours, std::move(contourProperties))}});
  using C = T3DMultiPolygon;
  // Parts default to both sides, matching the field's initial value.
  RegisterStreamClass({"T3DMultiPolygon",
                       "T3DMultiPolygonBase",
                       [] { return new T3DMultiPolygon(nullptr); },
                       {SetProperty<C>("Parts", &C::Parts, &C::SetParts, {"ppTop", "ppBottom"},
                                       T3DPolygonParts{T3DPolygonPart::ppTop, T3DPolygonPart::ppBottom})}});
  return true;
}();

}  // namespace

}  // namespace gl
