// How a node draws itself and its subtree into a frame: culling, the model
// matrix, selection names, axes, effects, the node's list or direct drawing,
// and the children in their sorted order.
#include <cmath>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/planes.h"
#include "gl/core/state_cache.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/base_scene_object.h"
#include "gl/scene/behaviours.h"
#include "gl/scene/pushed_transformation.h"
#include "gl/scene/select_technique.h"

namespace gl {

namespace {

// A field of the record put back when the guard goes.
template <class T>
class TKeptField {
 public:
  // The field's value is saved on construction; since only a reference is kept, the guard must not
  // outlive the field it puts back.
  explicit TKeptField(T& field) : field_(field), saved_(field) {}
  ~TKeptField() { field_ = saved_; }
  // Copying is barred so the saved value is written back exactly once.
  TKeptField(const TKeptField&) = delete;
  TKeptField& operator=(const TKeptField&) = delete;

 private:
  T& field_;
  T saved_;
};

TVector3f Affine(const TVector4f& v) { return {v.X, v.Y, v.Z}; }

// The depth test off around a drawing, then back as it was.
template <class F>
void WithoutDepthTest(T3DStateCache& states, F draw) {
  const bool wasOn = states.States().Contient(T3DState::stDepthTest);
  states.Disable(T3DState::stDepthTest);
  draw();
  // The test is turned back on only if it was on before, so a state the caller had switched off
  // stays off.
  if (wasOn) states.Enable(T3DState::stDepthTest);
}

}  // namespace

void T3DBaseSceneObject::Render(T3DRenderContextInfo& rci) {
  // During a picking pass an unpickable node draws nothing, its children included.
  if (rci.DrawState == T3DDrawState::dsPicking && !GetPickable()) return;

  bool renderSelf = true;
  bool renderChildren = Count() > 0;
  const bool noCulling = ObjectStyle.Contient(T3DObjectStyle::osNoVisibilityCulling);
  // vcInherited and vcNone cull nothing at this level; RenderChildren swaps in the node's own mode
  // for its children when that mode is not vcInherited.
  switch (rci.VisibilityCulling) {
    case T3DVisibilityCulling::vcInherited:
    case T3DVisibilityCulling::vcNone: break;
    case T3DVisibilityCulling::vcObjectBased:
      // Only the node itself is culled here; renderChildren keeps its value, so each child still
      // runs its own test.
      renderSelf = noCulling || !SphereOutsideFrustum(Affine(BarycenterAbsolutePosition()), BoundingSphereRadius(),
                                                      rci.Rcci.Frustum);
      break;
    case T3DVisibilityCulling::vcHierarchical: {
      // The sphere about the subtree's box in absolute space, so that it
      // meets the frustum wherever the node and its parents stand.
      if (!noCulling) {
        const TAABB box = AxisAlignedBoundingBoxAbsoluteEx();
        // For a box from (0,0,0) to (2,2,0) the centre is (1,1,0) and the radius is sqrt(8)/2,
        // about 1.41, which is half the diagonal, so the sphere holds the whole box.
        const TVector3f centre = ScaledCopy3(AddVectors3(box.Min, box.Max), 0.5f);
        const float radius = DistanceBetween3(box.Min, box.Max) * 0.5f;
        renderSelf = !SphereOutsideFrustum(centre, radius, rci.Rcci.Frustum);
      }
      // In this mode a culled node takes its whole subtree with it.
      renderChildren = renderSelf;
      break;
    }
    default: Assert(false, "Unknown visibility culling option");
  }
  if (!renderSelf && !renderChildren) return;

  TgTransformation& pipeline = *rci.PipelineTransformation;
  TPushedTransformation pushed(pipeline);
  // The matrix is rebuilt before it is read, so a pending transformation change shows in this
  // frame.
  if (FChanges.Contient(T3DObjectChange::ocTransformation)) RebuildMatrix();
  if (rci.ProxySubObject) {
    // A proxied node is drawn relative to the model matrix already loaded, with its local matrix
    // multiplied onto it, rather than at its own absolute place.
    pipeline.SetModelMatrix(MultiplyMatrices(LocalMatrix(), pipeline.ModelMatrix()));
  } else {
    const TMatrix4f& model = AbsoluteMatrixAsAddress();
    // The same model matrix as the one loaded is not loaded again.
    if (!MatricesEqual(model, pushed.ModelBelow())) pipeline.SetModelMatrix(model);
  }

  T3DBaseSelectTechnique* technique = nullptr;
  T3DUpdateAbleComponent* remembered = nullptr;
  if (rci.DrawState == T3DDrawState::dsPicking) {
    if (auto* buffer = dynamic_cast<I3DSelectingBuffer*>(rci.Buffer)) technique = buffer->SelectTechnique();
    if (technique) {
      // Under a proxy the current pick object is remembered and put back at the end; otherwise
      // this node stays current after Render returns.
      if (rci.ProxySubObject) remembered = technique->GetCurrentObject();
      technique->SetCurrentObject(this);
    }
  }

  T3DStateCache& states = *rci.GLStates;
  const bool ignoreDepth = ObjectStyle.Contient(T3DObjectStyle::osIgnoreDepthBuffer);
  if (renderSelf) {
    // Each axis reaches the distance between the near and far clipping planes on both sides of the
    // origin.
    if (FShowAxes) DrawAxes(rci, 0xCCCC, rci.Rcci.FarClippingDistance - rci.Rcci.NearClippingDistance);
    auto draw = [&] {
      if (ignoreDepth) {
        WithoutDepthTest(states, [&] { DoRender(rci, true, renderChildren); });
      } else {
        DoRender(rci, true, renderChildren);
      }
    };
    T3DEffects* effects = ExistingEffects();
    if (effects && effects->Count() > 0) {
      {
        // Pre-effects run under their own push, so any transformation they set ends before the
        // node draws.
        TPushedTransformation before(pipeline);
        effects->RenderPreEffects(rci);
      }
      // The node's drawing and its post-effects run inside the same push.
      TPushedTransformation around(pipeline);
      draw();
      effects->RenderPostEffects(rci);
    } else {
      draw();
    }
  } else if (ignoreDepth && rci.BufferDepthTest) {
    // When only the children are drawn, the depth test is switched off for them only if the buffer
    // uses depth testing at all.
    WithoutDepthTest(states, [&] { DoRender(rci, false, renderChildren); });
  } else {
    DoRender(rci, false, renderChildren);
  }

  if (technique && remembered) technique->SetCurrentObject(remembered);
}

void T3DBaseSceneObject::DrawSelf(T3DRenderContextInfo& rci) {
  // Direct-draw nodes and amalgamating passes call BuildList every time instead of calling a
  // stored list.
  if (ObjectStyle.Contient(T3DObjectStyle::osDirectDraw) || rci.Amalgamating) {
    BuildList(rci);
    return;
  }
  const GLuint list = GetHandle(rci);
  // A zero handle means there is no list to call, so nothing is drawn.
  if (list != 0) rci.GLStates->CallList(list);
}

void T3DBaseSceneObject::DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
  if (renderSelf) DrawSelf(rci);
  if (renderChildren) RenderChildren(0, Count() - 1, rci);
}

void T3DBaseSceneObject::RenderChildren(int firstChildIndex, int lastChildIndex, T3DRenderContextInfo& rci) {
  if (firstChildIndex > lastChildIndex) return;
  // The caller's culling mode is restored when this call returns; a node's own mode, unless
  // vcInherited, governs its children and their subtrees.
  TKeptField<T3DVisibilityCulling> keptCulling(rci.VisibilityCulling);
  if (FVisibilityCulling != T3DVisibilityCulling::vcInherited) rci.VisibilityCulling = FVisibilityCulling;
  // A single child needs no sorting.
  if (firstChildIndex == lastChildIndex) {
    T3DBaseSceneObject* child = Get(firstChildIndex);
    if (child->GetVisible()) child->Render(rci);
    return;
  }

  TKeptField<T3DObjectsSorting> keptSorting(rci.ObjectsSorting);
  // Like culling, the sorting mode is inherited unless the node sets its own, and the caller's
  // mode is restored on return.
  if (FObjectsSorting != T3DObjectsSorting::osInherited) rci.ObjectsSorting = FObjectsSorting;
  const T3DObjectsSorting sorting = rci.ObjectsSorting;
  if (sorting == T3DObjectsSorting::osNone) {
    for (int i = firstChildIndex; i <= lastChildIndex; ++i) {
      T3DBaseSceneObject* child = Get(i);
      if (child->GetVisible()) child->Render(rci);
    }
    return;
  }
  Assert(sorting == T3DObjectsSorting::osRenderFarthestFirst || sorting == T3DObjectsSorting::osRenderBlendedLast ||
             sorting == T3DObjectsSorting::osRenderNearestFirst,
         "Unknown objects sorting option");

  // The scratch lists keep their capacity from frame to frame.
  T3DPersistentObjectList& objects = ObjList();
  T3DSingleList& keys = DistList();
  // The shared scratch lists are emptied first, and their growth step is set to the range size so
  // they need not grow step by step while filling.
  objects.SetCount(0);
  keys.Flush();
  objects.SetGrowthDelta(lastChildIndex + 1);
  keys.SetGrowthDelta(lastChildIndex + 1);
  for (int i = firstChildIndex; i <= lastChildIndex; ++i) {
    T3DBaseSceneObject* child = Get(i);
    if (!child->GetVisible()) continue;
    switch (sorting) {
      case T3DObjectsSorting::osRenderFarthestFirst:
        // Farthest-first keys are the squared distance plus one; nearest-first keys are minus one
        // minus it. With squared distances 4 and 9 the keys are 5 and 10 against -5 and -10, so
        // the same sort and backward loop give opposite orders.
        keys.Add(child->BarycenterSqrDistanceTo(rci.CameraPosition) + 1);
        objects.Add(child);
        break;
      case T3DObjectsSorting::osRenderBlendedLast:
        if (child->Blended()) {
          keys.Add(child->BarycenterSqrDistanceTo(rci.CameraPosition) + 1);
          objects.Add(child);
        } else {
          // Opaque children are drawn at once, in child order, so every one of them comes before
          // any blended child.
          child->Render(rci);
        }
        break;
      default:
        keys.Add(-1 - child->BarycenterSqrDistanceTo(rci.CameraPosition));
        objects.Add(child);
        break;
    }
  }
  const int n = objects.Count();
  if (n > 1) SortSinglesWithObjects(0, n - 1, keys, objects);
  // Drawn from the last sorted entry back to the first.
  for (int i = n - 1; i >= 0; --i) static_cast<T3DBaseSceneObject*>(objects.List()[i])->Render(rci);
}

void T3DBaseSceneObject::DrawAxes(T3DRenderContextInfo& rci, uint16_t pattern, float length) {
  T3DStateCache& states = *rci.GLStates;
  // Lighting is off so the line colours show as given, and blending is used only when the context
  // accepts blending requests.
  states.Disable(T3DState::stLighting);
  if (!rci.IgnoreBlendingRequests) {
    states.Enable(T3DState::stBlend);
    states.SetBlendFunc(T3DBlendFunction::bfSrcAlpha, T3DBlendFunction::bfOneMinusSrcAlpha);
  }
  states.SetLineWidth(1);
  states.Enable(T3DState::stLineStipple);
  // With a factor of 1, each bit of the caller's stipple pattern covers one pixel.
  states.SetLineStippleFactor(1);
  states.SetLineStipplePattern(pattern);
  states.SetDepthWriteMask(true);
  states.SetDepthFunc(T3DComparisonFunction::cfLEqual);
  if (rci.BufferDepthTest) states.Enable(T3DState::stDepthTest);

  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  const float l = length;
  // Six segment ends, two for each axis, the negative end before the positive one.
  const float ends[6][3] = {{-l, 0, 0}, {l, 0, 0}, {0, -l, 0}, {0, l, 0}, {0, 0, -l}, {0, 0, l}};
  g.Begin(GL_LINES);
  for (int i = 0; i < 6; ++i) {
    // Even entries are the negative halves and are drawn at half brightness, and i/2 picks the
    // colour channel, so X is red, Y green and Z blue; for example, i=3 gives (0,1,0) for the
    // positive Y half.
    const float bright = (i % 2 == 0) ? 0.5f : 1.0f;
    const int axis = i / 2;
    g.Color3f(axis == 0 ? bright : 0, axis == 1 ? bright : 0, axis == 2 ? bright : 0);
    g.Vertex3f(0, 0, 0);
    g.Vertex3f(ends[i][0], ends[i][1], ends[i][2]);
  }
  g.End();
}

}  // namespace gl
