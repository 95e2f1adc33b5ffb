#include "gl/scene/dummy_cube.h"

#include <cmath>
#include <exception>

#include "gl/core/exceptions.h"
#include "gl/core/state_cache.h"
#include "gl/scene/lines.h"
#include "gl/scene/published.h"

namespace gl {

T3DDummyCube::T3DDummyCube(TComponent* owner)
    : T3DCameraInvariantObject(owner),
      FEdgeColor(T3DColor::CreateInitialized(this, {1, 1, 1, 1})),
      FGroupList(std::make_unique<T3DListHandle>()) {
  ObjectStyle.Inclut(T3DObjectStyle::osDirectDraw);
}

T3DDummyCube::~T3DDummyCube() = default;

void T3DDummyCube::SetCubeSize(float value) {
  if (value == FCubeSize) return;
  FCubeSize = value;
  StructureChanged();
}

void T3DDummyCube::SetEdgeColor(const T3DColor& value) {
  if (&value == FEdgeColor.get()) return;
  FEdgeColor->Assign(&value);
  StructureChanged();
}

void T3DDummyCube::SetVisibleAtRunTime(bool value) {
  if (value == FVisibleAtRunTime) return;
  FVisibleAtRunTime = value;
  StructureChanged();
}

void T3DDummyCube::SetAmalgamate(bool value) {
  if (value == FAmalgamate) return;
  FAmalgamate = value;
  if (!value) FGroupList->DestroyHandle();
  T3DCameraInvariantObject::StructureChanged();
}

void T3DDummyCube::StructureChanged() {
  if (FAmalgamate) FGroupList->DestroyHandle();
  T3DCameraInvariantObject::StructureChanged();
}

void T3DDummyCube::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DDummyCube*>(source)) {
    FCubeSize = other->FCubeSize;
    FEdgeColor->SetDirectColor(other->FEdgeColor->Color());
    FVisibleAtRunTime = other->FVisibleAtRunTime;
    NotifyChange(this);
  }
  T3DCameraInvariantObject::Assign(source);
}

TVector4f T3DDummyCube::AxisAlignedDimensionsUnscaled() {
  const float h = std::fabs(FCubeSize) * 0.5f;
  return {h, h, h, 0};
}

bool T3DDummyCube::RayCastIntersect(const TVector4f&, const TVector4f&, TVector4f*, TVector4f*) { return false; }

TVector4f T3DDummyCube::BarycenterAbsolutePosition() {
  const int n = Count();
  if (n == 0) return AbsolutePosition();
  TVector4f sum{0, 0, 0, 0};
  for (int i = 0; i < n; ++i) {
    const TVector4f p = Get(i)->BarycenterAbsolutePosition();
    for (int k = 0; k < 4; ++k) sum[k] += p[k];
  }
  const float f = 1.0f / n;
  for (int k = 0; k < 4; ++k) sum[k] *= f;
  return sum;
}

void T3DDummyCube::BuildList(T3DRenderContextInfo& rci) {
  if (FVisibleAtRunTime) WireCubeBuildList(rci, true, FEdgeColor->Color(), FCubeSize);
}

namespace {

// The group list open for compiling and the record amalgamating, both
// ended on every way out; a drawing that raised leaves no half list to
// replay.  The children's repeated states (each one's material, the same
// as its neighbour's) go into the list once, so that their vertices stay
// together in it.
class TCompiling {
 public:
  TCompiling(T3DListHandle& list, T3DRenderContextInfo& rci)
      : list_(list), rci_(rci), exceptions_(std::uncaught_exceptions()),
        skipped_(rci.GLStates->ListRepeatsSkipped()) {
    rci_.GLStates->SetListRepeatsSkipped(true);
    list_.NewList(GL_COMPILE);
    rci_.Amalgamating = true;
  }
  ~TCompiling() {
    rci_.Amalgamating = false;
    list_.EndList();
    rci_.GLStates->SetListRepeatsSkipped(skipped_);
    if (std::uncaught_exceptions() > exceptions_) list_.DestroyHandle();
  }
  TCompiling(const TCompiling&) = delete;
  TCompiling& operator=(const TCompiling&) = delete;

 private:
  T3DListHandle& list_;
  T3DRenderContextInfo& rci_;
  int exceptions_;
  bool skipped_;
};

}  // namespace

void T3DDummyCube::DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
  if (OnVisibilityDetermination && !OnVisibilityDetermination(this, rci)) return;
  if (!FAmalgamate || rci.Amalgamating) {
    T3DCameraInvariantObject::DoRender(rci, renderSelf, renderChildren);
    return;
  }
  if (FGroupList->Handle() == 0) {
    FGroupList->AllocateHandle();
    if (FGroupList->Handle() == 0) AssertionFailed(("Handle=0 for " + ClassName()).c_str());
    TCompiling compiling(*FGroupList, rci);
    T3DCameraInvariantObject::DoRender(rci, renderSelf, renderChildren);
  }
  FGroupList->CallList();
}

// --- Streaming ---------------------------------------------------------------------

namespace {

[[maybe_unused]] const bool registered = [] {
  using C = T3DDummyCube;
  RegisterStreamClass({"T3DDummyCube",
                       "T3DCameraInvariantObject",
                       [] { return new T3DDummyCube(nullptr); },
                       {SingleProperty<C>("CubeSize", &C::CubeSize, &C::SetCubeSize, 1),
                        ColorProperty<C>("EdgeColor", &C::EdgeColor),
                        BooleanProperty<C>("VisibleAtRunTime", &C::VisibleAtRunTime, &C::SetVisibleAtRunTime, false),
                        BooleanProperty<C>("Amalgamate", &C::Amalgamate, &C::SetAmalgamate, false)}});
  return true;
}();

}  // namespace

}  // namespace gl
