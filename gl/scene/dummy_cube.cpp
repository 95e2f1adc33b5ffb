#include "gl/scene/dummy_cube.h"

#include <cmath>
#include <exception>
#include <unordered_set>

#include "gl/core/exceptions.h"
#include "gl/core/state_cache.h"
#include "gl/materials/material_library.h"
#include "gl/scene/group_batches.h"
#include "gl/scene/lines.h"
#include "gl/scene/proxy_object.h"
#include "gl/scene/published.h"

namespace gl {

T3DDummyCube::T3DDummyCube(TComponent* owner)
    : T3DCameraInvariantObject(owner),
      FEdgeColor(T3DColor::CreateInitialized(this, {1, 1, 1, 1})),
      FGroupList(std::make_unique<T3DListHandle>()),
      FBatches(std::make_unique<T3DGroupBatches>(*FGroupList)) {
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
  if (!value) FBatches->Destroy();
  T3DCameraInvariantObject::StructureChanged();
}

void T3DDummyCube::StructureChanged() {
  if (FAmalgamate) FBatches->Destroy();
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

// The amalgamation under way, ended on every way out: the children's
// repeated states (each one's material, the same as its neighbour's) go
// into the lists once, so that their vertices stay together.
class TAmalgamating {
 public:
  explicit TAmalgamating(T3DRenderContextInfo& rci) : rci_(rci), skipped_(rci.GLStates->ListRepeatsSkipped()) {
    rci_.GLStates->SetListRepeatsSkipped(true);
    rci_.Amalgamating = true;
  }
  ~TAmalgamating() {
    rci_.Amalgamating = false;
    rci_.GLStates->SetListRepeatsSkipped(skipped_);
  }
  TAmalgamating(const TAmalgamating&) = delete;
  TAmalgamating& operator=(const TAmalgamating&) = delete;

 private:
  T3DRenderContextInfo& rci_;
  bool skipped_;
};

// The textures the materials of the subtree will ask for, made and
// uploaded before the group's list opens: a list that recorded an upload
// would upload again at every replay.  A proxy draws its master into the
// list as well, wherever the master stands in the scene and whether it was
// drawn yet or not: the master's subtree is prepared too, each master once
// (a proxy may show its own group, or another proxy showing it).
class TMaterialPreparation {
 public:
  explicit TMaterialPreparation(T3DBaseSceneObject& group) { masters_.insert(&group); }

  void Subtree(T3DBaseSceneObject& node) {
    // An immaterial object (the group itself, a line) applies no material.
    auto* custom = dynamic_cast<T3DCustomSceneObject*>(&node);
    if (custom && custom->HasMaterial() && !dynamic_cast<T3DImmaterialSceneObject*>(custom)) {
      T3DMaterial& material = custom->Material();
      const T3DLibMaterial* linked = material.GetLibMaterial();
      if (!linked || linked != prepared_) material.PrepareBuildList();
      prepared_ = linked;
    }
    if (auto* proxy = dynamic_cast<T3DProxyObject*>(&node)) {
      T3DBaseSceneObject* master = proxy->MasterObject();
      if (master && proxy->ProxyOptions().Contient(T3DProxyObjectOption::pooObjects) &&
          masters_.insert(master).second)
        Subtree(*master);
    }
    for (int i = 0; i < node.Count(); ++i) Subtree(*node.Get(i));
  }

 private:
  std::unordered_set<const T3DBaseSceneObject*> masters_;
  const T3DLibMaterial* prepared_ = nullptr;  // the walls share one
};

}  // namespace

void T3DDummyCube::DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
  if (OnVisibilityDetermination && !OnVisibilityDetermination(this, rci)) return;
  if (!FAmalgamate || rci.Amalgamating) {
    T3DCameraInvariantObject::DoRender(rci, renderSelf, renderChildren);
    return;
  }
  if (!FBatches->Compiled(rci)) {
    FBatches->Destroy();
    FGroupList->AllocateHandle();
    if (FGroupList->Handle() == 0) AssertionFailed(("Handle=0 for " + ClassName()).c_str());
    if (!rci.IgnoreMaterials) TMaterialPreparation(*this).Subtree(*this);
    TAmalgamating amalgamating(rci);
    // The children's plain vertices go into buffer objects where the
    // camera does not move the group on its own.
    FBatches->Compile(rci, *this, renderSelf, renderChildren,
                      CamInvarianceMode() == T3DCameraInvarianceMode::cimNone,
                      [&] { T3DCameraInvariantObject::DoRender(rci, renderSelf, renderChildren); });
  }
  FBatches->Replay(rci);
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
