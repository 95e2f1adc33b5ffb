#pragma once
// What a node of the scene graph asks of the scene it belongs to, beside
// what a render asks of it (I3DRenderScene): the scene implements both.
namespace gl {

class T3DBaseSceneObject;

class I3DSceneLink {
 public:
  virtual ~I3DSceneLink() = default;
  // A node of the scene changed: the scene's viewers repaint.
  virtual void NotifyChange(T3DBaseSceneObject* sender) = 0;
  // The light sources of the subtree under subtree (itself included) join
  // or leave the scene's lights.  RemoveLights is also called while a node
  // is being freed: the scene then meets nodes whose own class is gone
  // (their component state holds csDestroying).
  virtual void AddLights(T3DBaseSceneObject* subtree) = 0;
  virtual void RemoveLights(T3DBaseSceneObject* subtree) = 0;
  // The scene's batch of changes: one notice at the end.
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
};

}  // namespace gl
