/*
 * Keeps a scene: it owns the root of the object tree, a fixed table of light slots and the list of
 * buffers that show the scene. Lights take and free slots as subtrees are added and removed. Each
 * frame SetupLights writes the slotted lights into a state cache, and it sends GL position and
 * spot direction again only when their eye-space values differ from what was last sent through
 * that same cache. Buffers share display lists with the first buffer's context, and change notices
 * reach every buffer unless an update, a load or destruction is under way. Progress walks the tree
 * with timing values, and RayCastIntersect looks through it for the nearest hit.
 */
#include "gl/scene/scene.h"

#include <algorithm>
#include <cstring>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/vector_geometry.h"

namespace gl {

namespace {

// Calls f on node and every node below it, depth first.
template <class F>
void ForEachNode(T3DBaseSceneObject* node, F&& f) {
  // Pre-order: a node is handled before any of its children.
  f(node);
  for (int i = 0; i < node->Count(); ++i) ForEachNode(node->Get(i), f);
}

// Compares bytes, not floats, so 0 and -0 count as different; at worst an unchanged value is sent
// again.
bool SameVector(const TVector4f& a, const TVector4f& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// FLights starts with LightSlots empty slots; the root created here is deleted in the destructor.
T3DScene::T3DScene(TComponent* owner) : T3DUpdateAbleComponent(owner), FLights(LightSlots) {
  FObjects = new T3DSceneRootObject(this);
  FObjects->SetName("ObjectRoot");
}

T3DScene::~T3DScene() {
  // Changes while the tree goes are not told to anyone.
  Destroying();
  // The tree's handles are released while every object still exists, before the objects are freed.
  FObjects->DestroyHandles();
  delete FObjects;
  FObjects = nullptr;
  FBuffers.reset();
}

// --- Lights ------------------------------------------------------------------------------

void T3DScene::AddLights(T3DBaseSceneObject* subtree) {
  ForEachNode(subtree, [this](T3DBaseSceneObject* node) {
    auto* light = dynamic_cast<T3DLightSource*>(node);
    if (!light) return;
    for (size_t i = 0; i < FLights.size(); ++i) {
      // A light that already holds a slot keeps it, so adding a subtree twice takes no second
      // slot.
      if (FLights[i].node == node) return;
    }
    // The first free slot wins. With slots 0 and 2 taken, a new light gets 1 and LightID 1. When
    // every slot is taken, the light gets no slot and its ID is left as it was.
    for (size_t i = 0; i < FLights.size(); ++i) {
      if (FLights[i].node) continue;
      FLights[i] = {node, light};
      light->SetLightID(static_cast<uint32_t>(i));
      return;
    }
  });
}

void T3DScene::RemoveLights(T3DBaseSceneObject* subtree) {
  // Nodes being freed may no longer be lights as a class: they are known by
  // address.
  ForEachNode(subtree, [this](T3DBaseSceneObject* node) {
    for (TSlot& slot : FLights)
      if (slot.node == node) slot = {};
  });
}

// Only switches lights off; they keep their slots.
void T3DScene::ShutdownAllLights() {
  ForEachNode(FObjects, [](T3DBaseSceneObject* node) {
    if (auto* light = dynamic_cast<T3DLightSource*>(node)) light->SetShining(false);
  });
}

void T3DScene::SetupLights(int maxLights, T3DStateCache& states, TgTransformation& pipeline) {
  // FSent records what was sent through one particular cache. A different cache clears it, so
  // every light is sent in full again.
  if (FSentThrough != &states) {
    FSentThrough = &states;
    FSent.assign(LightSlots, TSent{});
  }
  const TMatrix4f modelBefore = pipeline.ModelMatrix();
  const int n = std::min(maxLights, LightSlots);
  for (int i = 0; i < n; ++i) {
    T3DLightSource* light = FLights[static_cast<size_t>(i)].light;
    if (!light) {
      // An empty slot i turns off GL light i.
      if (states.GetLightEnabling(i)) states.SetLightEnabling(i, false);
      continue;
    }
    // AddLights set this ID to the slot index, so it names the same light as i.
    const int id = static_cast<int>(light->LightID());
    // A light switched on again (or on a fresh state cache) gets its
    // position and direction anew.
    if (!states.GetLightEnabling(id)) FSent[static_cast<size_t>(id)].valid = false;
    states.SetLightEnabling(id, light->Shining());
    if (light->Shining()) SetupLight(*light, states, pipeline);
  }
  // Indices past the slot table but below both maxLights and the cache's light count are switched
  // off too.
  for (int i = n; i < std::min(maxLights, T3DStateCache::LightCount); ++i)
    if (states.GetLightEnabling(i)) states.SetLightEnabling(i, false);
  // SetupLight may have replaced the model matrix; it is put back only if it changed.
  if (!MatricesEqual(pipeline.ModelMatrix(), modelBefore)) pipeline.SetModelMatrix(modelBefore);
}

void T3DScene::SetupLight(T3DLightSource& light, T3DStateCache& states, TgTransformation& pipeline) {
  const int id = static_cast<int>(light.LightID());
  const T3DLightStyle style = light.LightStyle();
  const bool parallel = style == T3DLightStyle::lsParallel || style == T3DLightStyle::lsParallelSpot;
  // Spot and omni lights stand at their position in their parent's frame;
  // parallel ones shine from their spot direction in their own frame.
  const TMatrix4f model = parallel ? light.T3DBaseSceneObject::AbsoluteMatrix()
                                   : (light.Parent() ? light.Parent()->AbsoluteMatrix() : IdentityMatrix);
  TVector4f position;
  // W = 0 makes GL treat the value as a direction, and W = 1 makes it a point.
  if (parallel) {
    position = light.SpotDirection().AsVector();
    position.W = 0;
  } else {
    position = light.Position().AsVector();
    position.W = 1;
  }
  const TVector4f spot = light.SpotDirection().AsVector();
  // A cutoff of 180 means no spot cone, so no spot direction is sent.
  const bool sendSpot = (style == T3DLightStyle::lsSpot || style == T3DLightStyle::lsParallelSpot) &&
                        light.SpotCutOff() != 180;
  // What OpenGL will hold: the values taken through the model-view.
  const TMatrix4f modelView = MultiplyMatrices(model, pipeline.ViewMatrix());
  const TVector4f eyePosition = TransformVector4(position, modelView);
  const TVector4f eyeSpot = TransformVector4(TVector4f{spot.X, spot.Y, spot.Z, 0}, modelView);
  TSent& sent = FSent[static_cast<size_t>(id)];
  // GL transforms GL_POSITION by the model-view in force when it is set. So an unchanged local
  // value under a moved camera still counts as new, because the comparison is made in eye space.
  const bool positionKnown = sent.valid && SameVector(sent.position, eyePosition);
  const bool spotKnown = !sendSpot || (sent.valid && SameVector(sent.spotDirection, eyeSpot));
  if (!positionKnown || !spotKnown) {
    // GL then applies model × view to the values sent below.
    pipeline.SetModelMatrix(model);
    T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
    const GLenum name = GL_LIGHT0 + static_cast<GLenum>(id);
    g.Lightfv(name, GL_POSITION, &position.X);
    if (sendSpot) g.Lightfv(name, GL_SPOT_DIRECTION, &spot.X);
    sent.valid = true;
    sent.position = eyePosition;
    // When no spot is sent, the last spot direction sent is kept for the next comparison.
    sent.spotDirection = sendSpot ? eyeSpot : sent.spotDirection;
  }
  // The copies kept for shaders.
  TVector4f absolute = light.T3DBaseSceneObject::AbsoluteMatrix().W;
  absolute.W = parallel ? 0.0f : 1.0f;
  states.SetLightPosition(id, absolute);
  states.SetLightSpotDirection(id, {spot.X, spot.Y, spot.Z});
  states.SetLightAmbient(id, light.Ambient().Color());
  states.SetLightDiffuse(id, light.Diffuse().Color());
  states.SetLightSpecular(id, light.Specular().Color());
  states.SetConstantAtten(id, light.ConstAttenuation());
  states.SetLinearAtten(id, light.LinearAttenuation());
  states.SetQuadAtten(id, light.QuadraticAttenuation());
  states.SetSpotExponent(id, light.SpotExponent());
  states.SetSpotCutoff(id, light.SpotCutOff());
}

// --- Buffers -----------------------------------------------------------------------------

void T3DScene::AddBuffer(I3DSceneBuffer* buffer) {
  // The list exists only while at least one buffer is held.
  if (!FBuffers) FBuffers = std::make_unique<std::vector<I3DSceneBuffer*>>();
  if (std::find(FBuffers->begin(), FBuffers->end(), buffer) != FBuffers->end()) return;
  FBuffers->push_back(buffer);
  // The first buffer's context is the base that later buffers share lists with.
  if (!FBaseContext) FBaseContext = FBuffers->front()->RenderingContext();
  if (FBuffers->size() > 1 && FBaseContext) {
    T3DContext* context = buffer->RenderingContext();
    // A buffer with no context, or one on the base context itself, is not asked to share.
    if (context && context != FBaseContext) context->ShareLists(FBaseContext);
  }
}

void T3DScene::RemoveBuffer(I3DSceneBuffer* buffer) {
  if (!FBuffers) return;
  auto at = std::find(FBuffers->begin(), FBuffers->end(), buffer);
  if (at == FBuffers->end()) return;
  if (FCurrentBuffer == buffer) {
    FCurrentBuffer = nullptr;
    FCurrentCamera = nullptr;
  }
  // Removing the last buffer drops the list and forgets the base context.
  if (FBuffers->size() == 1) {
    FBuffers.reset();
    FBaseContext = nullptr;
    return;
  }
  FBuffers->erase(at);
  // The base passes to the new first buffer; contexts that already share are not asked again.
  FBaseContext = FBuffers->front()->RenderingContext();
}

// --- Changes -----------------------------------------------------------------------------

bool T3DScene::IsUpdating() const {
  return FUpdateCount > 0 || ComponentState().Contient(TComponentStateItem::csLoading) ||
         ComponentState().Contient(TComponentStateItem::csDestroying);
}

void T3DScene::EndUpdate() {
  Assert(FUpdateCount > 0, "Unbalanced Begin/EndUpdate");
  --FUpdateCount;
  // Only the outermost EndUpdate sends a notice, and it sends exactly one.
  if (FUpdateCount == 0) NotifyChange(static_cast<TObject*>(this));
}

void T3DScene::NotifyChange(T3DBaseSceneObject* sender) { NotifyBuffers(sender); }

void T3DScene::NotifyChange(TObject* sender) { NotifyBuffers(sender); }

void T3DScene::NotifyBuffers(TObject* sender) {
  // Notices during an update, a load or destruction are dropped; EndUpdate makes up for them.
  if (IsUpdating() || !FBuffers) return;
  // A buffer may leave the scene while it hears the notice.
  const std::vector<I3DSceneBuffer*> buffers = *FBuffers;
  for (I3DSceneBuffer* buffer : buffers) buffer->NotifyChange(sender);
}

void T3DScene::SetObjectsSorting(T3DObjectsSorting value) {
  // The scene is the root, so osInherited resolves to osRenderBlendedLast here.
  if (value == T3DObjectsSorting::osInherited) value = T3DObjectsSorting::osRenderBlendedLast;
  if (value == FObjectsSorting) return;
  FObjectsSorting = value;
  NotifyChange(static_cast<TObject*>(this));
}

void T3DScene::SetVisibilityCulling(T3DVisibilityCulling value) {
  // Likewise, vcInherited resolves to vcNone.
  if (value == T3DVisibilityCulling::vcInherited) value = T3DVisibilityCulling::vcNone;
  if (value == FVisibilityCulling) return;
  FVisibilityCulling = value;
  NotifyChange(static_cast<TObject*>(this));
}

// --- Progress, search, rays ----------------------------------------------------------------

void T3DScene::Progress(double deltaTime, double newTime) {
  FCurrentDeltaTime = deltaTime;
  if (OnBeforeProgress) OnBeforeProgress(this, deltaTime, newTime);
  T3DProgressTimes times{};
  times.DeltaTime = deltaTime;
  times.NewTime = newTime;
  times.SqrDeltaTime = static_cast<float>(deltaTime * deltaTime);
  // A delta of 0.02 gives SqrDeltaTime 0.0004 and InvSqrDeltaTime 2500. A zero delta gives 0
  // rather than a division by zero.
  times.InvSqrDeltaTime = times.SqrDeltaTime > 0 ? 1 / times.SqrDeltaTime : 0;
  FObjects->DoProgress(times);
  if (OnProgress) OnProgress(this, deltaTime, newTime);
}

T3DBaseSceneObject* T3DScene::FindSceneObject(std::string_view name) const { return FObjects->FindChild(name, false); }

T3DBaseSceneObject* T3DScene::RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector,
                                               TVector4f* intersectPoint, TVector4f* intersectNormal) {
  const TVector3f origin{rayStart.X, rayStart.Y, rayStart.Z};
  const TVector3f direction{rayVector.X, rayVector.Y, rayVector.Z};
  T3DBaseSceneObject* best = nullptr;
  // Marks that there is no hit yet; any real hit closer than this replaces it.
  float bestSqr = 1e20f;
  // An explicit stack: a deep chain does not exhaust the call stack.
  std::vector<T3DBaseSceneObject*> stack;
  // Children are pushed in reverse, so they are popped in their own order.
  for (int i = FObjects->Count() - 1; i >= 0; --i) stack.push_back(FObjects->Get(i));
  while (!stack.empty()) {
    T3DBaseSceneObject* node = stack.back();
    stack.pop_back();
    // Skipping here also skips the node's children, because they are pushed only at the loop's
    // end.
    if (!node->GetVisible()) continue;
    const TAABB box = node->AxisAlignedBoundingBoxAbsolute();
    float tNear = 0, tFar = 0;
    if (!RayHitsAABB(origin, direction, box, tNear, tFar)) continue;
    // The node's own test runs only if its box is entered no farther than the best hit so far, or
    // if the ray starts inside the box. With a best hit at distance 3 (bestSqr 9) and tNear 4, 16
    // > 9 skips the node, but its children are still pushed.
    const bool examine = bestSqr >= tNear * tNear || PointInsideAABB(origin, box);
    if (examine) {
      TVector4f point{}, normal{};
      if (node->RayCastIntersect(rayStart, rayVector, &point, &normal)) {
        // Squared distances keep the comparison free of square roots.
        const float d = SquaredDistanceBetween4(point, rayStart);
        if (d < bestSqr) {
          bestSqr = d;
          best = node;
          if (intersectPoint) *intersectPoint = point;
          if (intersectNormal) *intersectNormal = normal;
        }
      }
    }
    // Children are searched even when the node itself missed, provided its box was hit.
    for (int i = node->Count() - 1; i >= 0; --i) stack.push_back(node->Get(i));
  }
  return best;
}

}  // namespace gl
