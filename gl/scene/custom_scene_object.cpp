/*
 * Implements the base drawable nodes and the special nodes, then registers them for the scene
 * streams at start-up. A custom object creates its material on first request through Material(),
 * including when it renders with materials, while ReadMaterial answers with a shared default and
 * creates nothing. Immaterial and camera-invariant nodes draw without material; the
 * camera-invariant node first changes the pipeline's view and model matrices for its subtree. The
 * direct-OpenGL node and the render point draw through handlers: one OnRender event, or a list of
 * registered pairs called in order.
 */
#include "gl/scene/custom_scene_object.h"

#include <algorithm>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/vector_geometry.h"
#include "gl/materials/material_library.h"
#include "gl/scene/material_properties.h"
#include "gl/scene/published.h"
#include "gl/scene/pushed_transformation.h"
#include "gl/scene/scene_link.h"

namespace gl {

// --- Custom object -------------------------------------------------------------------

T3DCustomSceneObject::T3DCustomSceneObject(TComponent* owner) : T3DBaseSceneObject(owner) {}

T3DCustomSceneObject::~T3DCustomSceneObject() = default;

T3DMaterial& T3DCustomSceneObject::Material() const {
  // Made on the first call even on a const object, which is why FMaterial is mutable and this is
  // cast for the owner pointer.
  if (!FMaterial) FMaterial = std::make_unique<T3DMaterial>(const_cast<T3DCustomSceneObject*>(this));
  return *FMaterial;
}

const T3DMaterial& T3DCustomSceneObject::ReadMaterial() const {
  // Built once, on first use, and shared by every object without a material.
  static const T3DMaterial defaults;
  return FMaterial ? *FMaterial : defaults;
}

void T3DCustomSceneObject::SetMaterial(const T3DMaterial& value) {
  // Material() first creates one if needed, so the copy always has a target.
  Material().Assign(&value);
  NotifyChange(this);
}

void T3DCustomSceneObject::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DCustomSceneObject*>(source)) {
    // Two objects without a material keep none.
    if (FMaterial || other->FMaterial) Material().Assign(&other->ReadMaterial());
    Hint = other->Hint;
  }
  T3DBaseSceneObject::Assign(source);
}

void T3DCustomSceneObject::Loaded() {
  T3DBaseSceneObject::Loaded();
  if (FMaterial) FMaterial->Loaded();
}

bool T3DCustomSceneObject::Blended() const { return FMaterial && FMaterial->Blended(); }

void T3DCustomSceneObject::DestroyHandle() {
  T3DBaseSceneObject::DestroyHandle();
  if (FMaterial) FMaterial->DestroyHandles();
}

void T3DCustomSceneObject::DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
  if (renderSelf) {
    // IgnoreMaterials draws without applying or creating the material. Otherwise Material()
    // creates one, so the first render with materials gives the object a material.
    if (rci.IgnoreMaterials) {
      DrawSelf(rci);
    } else {
      T3DMaterial& material = Material();
      material.Apply(rci);
      // Draws at least once; each true from UnApply means one more DrawSelf.
      do {
        DrawSelf(rci);
      } while (material.UnApply(rci));
    }
  }
  // Children are drawn after the node, over the whole index range 0 to Count() − 1.
  if (renderChildren) RenderChildren(0, Count() - 1, rci);
}

// --- Immaterial and camera-invariant objects -------------------------------------------

void T3DImmaterialSceneObject::DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
  if (renderSelf) DrawSelf(rci);
  if (renderChildren) RenderChildren(0, Count() - 1, rci);
}

void T3DCameraInvariantObject::SetCamInvarianceMode(T3DCameraInvarianceMode value) {
  if (value == FCamInvarianceMode) return;
  FCamInvarianceMode = value;
  NotifyChange(this);
}

void T3DCameraInvariantObject::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DCameraInvariantObject*>(source))
    FCamInvarianceMode = other->FCamInvarianceMode;
  T3DImmaterialSceneObject::Assign(source);
}

void T3DCameraInvariantObject::DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
  // cimNone skips the pipeline push entirely.
  if (FCamInvarianceMode == T3DCameraInvarianceMode::cimNone) {
    T3DImmaterialSceneObject::DoRender(rci, renderSelf, renderChildren);
    return;
  }
  TgTransformation& pipeline = *rci.PipelineTransformation;
  // Held until the call returns, around the view and model changes below.
  TPushedTransformation pushed(pipeline);
  switch (FCamInvarianceMode) {
    case T3DCameraInvarianceMode::cimPosition:
      // The camera's position is combined into the current view as a translation.
      pipeline.SetViewMatrix(MultiplyMatrices(BuildTranslationMatrix4(rci.CameraPosition), pipeline.ViewMatrix()));
      break;
    case T3DCameraInvarianceMode::cimOrientation:
      // The view is replaced, not combined: a fixed matrix flipping Y and Z, with no camera
      // rotation or position in it.
      pipeline.SetViewMatrix(BuildScaleMatrix3({1, -1, -1}));
      break;
    default: Assert(false, "Unknown camera invariance mode");
  }
  // The model matrix becomes the node's Matrix() alone, so in both modes the subtree is placed by
  // the node's own transform.
  pipeline.SetModelMatrix(Matrix());
  if (renderSelf) DrawSelf(rci);
  if (renderChildren) RenderChildren(0, Count() - 1, rci);
}

// --- Root ----------------------------------------------------------------------------

T3DSceneRootObject::T3DSceneRootObject(TComponent* owner) : T3DBaseSceneObject(owner) {
  auto* scene = dynamic_cast<I3DSceneLink*>(owner);
  // A null owner, or one that is not a scene, fails here, before the root is linked to a scene.
  Assert(scene != nullptr, "The root object must be owned by a scene");
  ObjectStyle.Inclut(T3DObjectStyle::osDirectDraw);
  SetScene(scene);
}

// --- Direct OpenGL -------------------------------------------------------------------

T3DDirectOpenGL::T3DDirectOpenGL(TComponent* owner) : T3DImmaterialSceneObject(owner) {
  ObjectStyle.Inclut(T3DObjectStyle::osDirectDraw);
}

void T3DDirectOpenGL::SetUseBuildList(bool value) {
  if (value == FUseBuildList) return;
  FUseBuildList = value;
  // The style follows the setting: with a build list the node is no longer drawn directly, and its
  // handler's drawing is replayed from the list.
  ObjectStyle.Bascule(T3DObjectStyle::osDirectDraw, !value);
  StructureChanged();
}

void T3DDirectOpenGL::SetBlend(bool value) {
  if (value == FBlend) return;
  FBlend = value;
  StructureChanged();
}

void T3DDirectOpenGL::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DDirectOpenGL*>(source)) {
    // Goes through the setters, so the draw style and the structure change follow the copied
    // values.
    SetUseBuildList(other->FUseBuildList);
    OnRender = other->OnRender;
    SetBlend(other->FBlend);
  }
  T3DImmaterialSceneObject::Assign(source);
}

void T3DDirectOpenGL::BuildList(T3DRenderContextInfo& rci) {
  if (!OnRender) return;
  // Done before the handler, so its texture coordinates go to the main unit.
  if (T3DMultitextureCoordinator* xgl = ContexteGlCore().vCurrentXGL) xgl->MapTexCoordToMain();
  OnRender(this, rci);
}

// --- Render point --------------------------------------------------------------------

T3DRenderPoint::T3DRenderPoint(TComponent* owner) : T3DImmaterialSceneObject(owner) {
  ObjectStyle.Inclut(T3DObjectStyle::osDirectDraw);
}

T3DRenderPoint::~T3DRenderPoint() { Clear(); }

void T3DRenderPoint::Append(const T3DCallBackKey& key, T3DDirectRenderEvent render, TNotifyEvent freed) {
  // No check for duplicates: registering the same pair twice keeps two entries, and each removal
  // takes out one.
  FCallBacks.push_back({key, std::move(render), std::move(freed)});
}

void T3DRenderPoint::RegisterCallBack(TRenderCallBack render, TFreeCallBack freed) {
  TNotifyEvent onFree;
  // A null free function leaves the event empty, which Clear skips.
  if (freed) onFree = freed;
  // The key is the function pointer with no receiver, matching UnRegisterCallBack(render).
  Append(T3DCallBackKey::Of(nullptr, render), render, std::move(onFree));
}

void T3DRenderPoint::RemoveCallBack(const T3DCallBackKey& key) {
  auto it = std::find_if(FCallBacks.begin(), FCallBacks.end(), [&](const TPair& p) { return p.Key == key; });
  // An unknown key removes nothing.
  if (it != FCallBacks.end()) FCallBacks.erase(it);
}

void T3DRenderPoint::UnRegisterCallBack(TRenderCallBack render) { RemoveCallBack(T3DCallBackKey::Of(nullptr, render)); }

void T3DRenderPoint::Clear() {
  // Pairs are freed last first, the reverse of registration.
  while (!FCallBacks.empty()) {
    // Taken out first: the handler may register or unregister.
    TNotifyEvent freed = std::move(FCallBacks.back().Free);
    FCallBacks.pop_back();
    if (freed) freed(this);
  }
}

void T3DRenderPoint::BuildList(T3DRenderContextInfo& rci) {
  // Registration order, with the render point as sender.
  for (size_t i = 0; i < FCallBacks.size(); ++i) FCallBacks[i].Render(this, rci);
}

// --- Streaming ---------------------------------------------------------------------

namespace {

[[maybe_unused]] const bool registered = [] {
  using C = T3DCustomSceneObject;
  // The custom object streams the material properties and Hint; T3DSceneObject is registered under
  // it with none of its own.
  std::vector<TPublishedProperty> properties;
  AddMaterialProperties(properties);
  properties.push_back(StringProperty<C>(
      "Hint", [](C& o) { return o.Hint; }, [](C& o, const std::string& v) { o.Hint = v; }));
  RegisterStreamClass({"T3DCustomSceneObject", "T3DBaseSceneObject", nullptr, std::move(properties)});
  RegisterStreamClass({"T3DSceneObject", "T3DCustomSceneObject", nullptr, {}});
  // Registered under T3DBaseSceneObject rather than the custom object, so its parent in the
  // streams brings no material properties; it has Hint alone.
  RegisterStreamClass({"T3DImmaterialSceneObject",
                       "T3DBaseSceneObject",
                       nullptr,
                       {StringProperty<C>(
                           "Hint", [](C& o) { return o.Hint; }, [](C& o, const std::string& v) { o.Hint = v; })}});
  using I = T3DCameraInvariantObject;
  RegisterStreamClass({"T3DCameraInvariantObject",
                       "T3DImmaterialSceneObject",
                       nullptr,
                       {EnumProperty<I>("CamInvarianceMode", &I::CamInvarianceMode, &I::SetCamInvarianceMode,
                                        {"cimNone", "cimPosition", "cimOrientation"},
                                        T3DCameraInvarianceMode::cimNone)}});
  using D = T3DDirectOpenGL;
  // Both booleans default to false, matching the fields' initial values.
  RegisterStreamClass({"T3DDirectOpenGL",
                       "T3DImmaterialSceneObject",
                       [] { return new T3DDirectOpenGL(nullptr); },
                       {BooleanProperty<D>("UseBuildList", &D::UseBuildList, &D::SetUseBuildList, false),
                        BooleanProperty<D>("Blend", &D::Blend, &D::SetBlend, false)}});
  RegisterStreamClass({"T3DRenderPoint", "T3DImmaterialSceneObject", [] { return new T3DRenderPoint(nullptr); }, {}});
  return true;
}();

}  // namespace

}  // namespace gl
