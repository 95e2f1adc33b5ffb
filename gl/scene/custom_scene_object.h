#pragma once
// The nodes drawable objects derive from, and a few special nodes:
// - T3DCustomSceneObject: a node with a material, applied around its
//   drawing, the drawing repeated while the material asks for another pass;
//   T3DSceneObject is the same with the material published.
// - T3DImmaterialSceneObject: drawn without its material (lines, points
//   and markers set their colours themselves).
// - T3DCameraInvariantObject: ignores the camera's position or orientation.
// - T3DSceneRootObject: the root of a scene's tree.
// - T3DDirectOpenGL: its drawing is a handler that calls OpenGL itself.
// - T3DRenderPoint: calls the render callbacks registered with it at its
//   place in the tree.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "gl/materials/material.h"
#include "gl/scene/base_scene_object.h"

namespace gl {

// Which way the normals of a closed object face (cubes, quadrics, frustums).
enum class T3DNormalDirection : uint8_t { ndInside, ndOutside };

class T3DCustomSceneObject : public T3DBaseSceneObject {
 public:
  explicit T3DCustomSceneObject(TComponent* owner = nullptr);
  ~T3DCustomSceneObject() override;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DCustomSceneObject>; }

  // Made on first request and owned by the object: until then the object
  // streams, sorts and draws as with a default material.
  T3DMaterial& Material() const;
  bool HasMaterial() const { return FMaterial != nullptr; }
  // The material as it reads, without making it: a default one, shared,
  // while the object has none.
  const T3DMaterial& ReadMaterial() const;
  // A copy of value, then a change notice.
  void SetMaterial(const T3DMaterial& value);
  std::string Hint;

  // Material and hint from another custom object, then the node's copy.
  void Assign(const TPersistent* source) override;
  // The node's loaded step, then the material's.
  void Loaded() override;
  // The material's answer: a library material's own, else blended for the
  // transparency, additive and modulate modes.
  bool Blended() const override;
  // The list, then the material's handles.
  void DestroyHandle() override;
  // The material applied, the node drawn, the material un-applied, again
  // while it asks for another pass (no material with IgnoreMaterials); then
  // the children.
  void DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) override;

 private:
  mutable std::unique_ptr<T3DMaterial> FMaterial;
};

class T3DSceneObject : public T3DCustomSceneObject {
 public:
  using T3DCustomSceneObject::T3DCustomSceneObject;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DSceneObject>; }
};

class T3DImmaterialSceneObject : public T3DCustomSceneObject {
 public:
  using T3DCustomSceneObject::T3DCustomSceneObject;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DImmaterialSceneObject>; }
  // The node drawn without material, then the children.
  void DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) override;
};

enum class T3DCameraInvarianceMode : uint8_t { cimNone, cimPosition, cimOrientation };

class T3DCameraInvariantObject : public T3DImmaterialSceneObject {
 public:
  using T3DImmaterialSceneObject::T3DImmaterialSceneObject;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DCameraInvariantObject>; }

  T3DCameraInvarianceMode CamInvarianceMode() const { return FCamInvarianceMode; }
  // A different value is stored and notified.
  void SetCamInvarianceMode(T3DCameraInvarianceMode value);
  // The mode, then the immaterial object's copy.
  void Assign(const TPersistent* source) override;
  // cimNone: as an immaterial object.  cimPosition: the view moved by the
  // camera's position, so that the subtree keeps its offset from the
  // camera; cimOrientation: the view replaced by a fixed orientation, so
  // that the subtree keeps its orientation on the screen; the model matrix
  // is the node's local one in both.
  void DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) override;

 private:
  T3DCameraInvarianceMode FCamInvarianceMode = T3DCameraInvarianceMode::cimNone;
};

class T3DSceneRootObject : public T3DBaseSceneObject {
 public:
  // owner must be the scene (an I3DSceneLink; EAssertionFailed otherwise);
  // the root draws directly and belongs to that scene.
  explicit T3DSceneRootObject(TComponent* owner);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DSceneRootObject>; }
};

// A handler of a direct drawing: the object and the render record.
using T3DDirectRenderEvent = std::function<void(TObject* sender, T3DRenderContextInfo& rci)>;

class T3DDirectOpenGL : public T3DImmaterialSceneObject {
 public:
  // Drawn directly (osDirectDraw): the handler runs every frame.
  explicit T3DDirectOpenGL(TComponent* owner = nullptr);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DDirectOpenGL>; }

  bool UseBuildList() const { return FUseBuildList; }
  // True: the drawing is compiled into the node's list and replayed; False:
  // the handler runs every frame.
  void SetUseBuildList(bool value);
  bool Blend() const { return FBlend; }
  // A different value is stored, then a structure change.
  void SetBlend(bool value);
  T3DDirectRenderEvent OnRender;

  // UseBuildList, OnRender and Blend, then the immaterial object's copy.
  void Assign(const TPersistent* source) override;
  // Texture coordinates to the main unit, then the handler.
  void BuildList(T3DRenderContextInfo& rci) override;
  // No extent: (0, 0, 0, 1).
  TVector4f AxisAlignedDimensionsUnscaled() override { return {0, 0, 0, 1}; }
  bool Blended() const override { return FBlend; }

 private:
  bool FUseBuildList = false;
  bool FBlend = false;
};

// Who registered a render callback: the receiver and its handler, so that
// the same callback registered twice is recognised.
struct T3DCallBackKey {
  const void* Receiver = nullptr;
  std::type_index HandlerType = typeid(void);
  std::array<unsigned char, 16> Handler{};
  bool operator==(const T3DCallBackKey&) const = default;

  template <class F>
  static T3DCallBackKey Of(const void* receiver, F handler) {
    static_assert(sizeof(F) <= 16, "a handler's address fits the key");
    T3DCallBackKey key;
    key.Receiver = receiver;
    key.HandlerType = typeid(F);
    std::memcpy(key.Handler.data(), &handler, sizeof(F));
    return key;
  }
};

class T3DRenderPoint : public T3DImmaterialSceneObject {
 public:
  using TRenderCallBack = void (*)(TObject* sender, T3DRenderContextInfo& rci);
  using TFreeCallBack = void (*)(TObject* sender);

  // Drawn directly (osDirectDraw).
  explicit T3DRenderPoint(TComponent* owner = nullptr);
  // Clear first.
  ~T3DRenderPoint() override;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DRenderPoint>; }

  // Appends the pair: a member handler of receiver called at each drawing,
  // and one called when the render point goes away (none: nullptr).
  template <class R>
  void RegisterCallBack(R* receiver, void (R::*render)(TObject*, T3DRenderContextInfo&),
                        void (R::*freed)(TObject*) = nullptr) {
    T3DDirectRenderEvent onRender = [receiver, render](TObject* s, T3DRenderContextInfo& r) {
      (receiver->*render)(s, r);
    };
    TNotifyEvent onFree;
    if (freed) onFree = [receiver, freed](TObject* s) { (receiver->*freed)(s); };
    Append(T3DCallBackKey::Of(receiver, render), std::move(onRender), std::move(onFree));
  }
  // The same with plain functions.
  void RegisterCallBack(TRenderCallBack render, TFreeCallBack freed = nullptr);
  // Removes the first pair whose render handler is this one, keeping the
  // order of the others.
  template <class R>
  void UnRegisterCallBack(R* receiver, void (R::*render)(TObject*, T3DRenderContextInfo&)) {
    RemoveCallBack(T3DCallBackKey::Of(receiver, render));
  }
  void UnRegisterCallBack(TRenderCallBack render);
  // While pairs remain: the free handler of the last one, with the render
  // point as sender, and that pair removed.
  void Clear();
  int CallBackCount() const { return static_cast<int>(FCallBacks.size()); }
  // Every render handler in order, with the render point and the record.
  void BuildList(T3DRenderContextInfo& rci) override;

 private:
  struct TPair {
    T3DCallBackKey Key;
    T3DDirectRenderEvent Render;
    TNotifyEvent Free;
  };
  void Append(const T3DCallBackKey& key, T3DDirectRenderEvent render, TNotifyEvent freed);
  void RemoveCallBack(const T3DCallBackKey& key);
  std::vector<TPair> FCallBacks;
};

}  // namespace gl
