#pragma once
// One scene: the root of the object tree ("ObjectRoot"), the table of its
// eight light slots, the buffers that render it, the scene-wide sorting and
// culling, and the progress events.  Before each frame the buffer asks it
// to program the OpenGL lights from its table.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gl/core/context.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/state_cache.h"
#include "gl/scene/component_stream.h"
#include "gl/scene/custom_scene_object.h"
#include "gl/scene/initializable_list.h"
#include "gl/scene/light_source.h"

namespace gl {

// What a scene asks of a buffer that renders it.
class TStreamFixups;

class I3DSceneBuffer {
 public:
  virtual ~I3DSceneBuffer() = default;
  // The buffer's context, made or not yet made (nullptr: none).
  virtual T3DContext* RenderingContext() = 0;
  // The scene changed: the buffer's viewer repaints.
  virtual void NotifyChange(TObject* sender) = 0;
  // The buffer's camera (nullptr: none); a scene loaded from a stream gives
  // the buffer the camera of the same name again.
  virtual T3DBaseSceneObject* Camera() const { return nullptr; }
  virtual void SetCamera(T3DBaseSceneObject* /*camera*/) {}
};

class T3DScene : public T3DUpdateAbleComponent, public I3DSceneLink, public I3DRenderScene {
 public:
  static constexpr int LightSlots = 8;

  // The root "ObjectRoot", eight empty light slots, osRenderBlendedLast,
  // vcNone.
  explicit T3DScene(TComponent* owner = nullptr);
  // The display lists of every node, children first; then the tree.
  ~T3DScene() override;

  T3DSceneRootObject& Objects() const { return *FObjects; }
  T3DContext* BaseContext() const { return FBaseContext; }

  // --- Lights ----------------------------------------------------------------------------

  // The light in slot, or nullptr.
  T3DLightSource* LightInSlot(int slot) const { return FLights[static_cast<size_t>(slot)].light; }
  int LightCount() override { return LightSlots; }
  I3DRenderLight* Light(int index) override { return LightInSlot(index); }
  // Each light of the subtree takes the lowest empty slot (none left: it
  // keeps its id and is never lit).
  void AddLights(T3DBaseSceneObject* subtree) override;
  // Each light of the subtree leaves its slot.
  void RemoveLights(T3DBaseSceneObject* subtree) override;
  // Every light of the tree stops shining.
  void ShutdownAllLights();
  // Programs OpenGL's lights from the table, once per frame with the context
  // current and the view loaded in pipeline: enabling, position (eye
  // coordinates), spot direction, colours and attenuation; the lights from
  // the table's end up to maxLights − 1 are switched off.  Values OpenGL
  // already holds are not sent again.
  void SetupLights(int maxLights, T3DStateCache& states, TgTransformation& pipeline);

  // --- Buffers ---------------------------------------------------------------------------

  // The first buffer's context is the base context; a later buffer's
  // context shares its display lists with it (with EGL only a context not
  // made yet can still share).
  void AddBuffer(I3DSceneBuffer* buffer);
  void RemoveBuffer(I3DSceneBuffer* buffer);
  int BufferCount() const { return FBuffers ? static_cast<int>(FBuffers->size()) : 0; }
  // The buffer and the camera of the frame being rendered (a buffer that
  // leaves the scene is forgotten; read them only during a frame).
  I3DSceneBuffer* CurrentBuffer() const { return FCurrentBuffer; }
  void SetCurrentBuffer(I3DSceneBuffer* buffer) { FCurrentBuffer = buffer; }
  // The objects waiting for their first initialisation (drained by the
  // buffer's next scene render).
  T3DInitializableObjectList& InitializableObjects() { return FInitializableObjects; }
  T3DBaseSceneObject* CurrentCamera() const { return FCurrentCamera; }
  void SetCurrentCamera(T3DBaseSceneObject* camera) { FCurrentCamera = camera; }

  // --- Changes ---------------------------------------------------------------------------

  bool IsUpdating() const;
  void BeginUpdate() override { ++FUpdateCount; }
  // Without a matching BeginUpdate: assertion failure.  The last one
  // notifies.
  void EndUpdate() override;
  // Unless updating, every listed buffer hears it.
  void NotifyChange(T3DBaseSceneObject* sender) override;
  void NotifyChange(TObject* sender) override;

  T3DObjectsSorting ObjectsSorting() const { return FObjectsSorting; }
  // osInherited stores osRenderBlendedLast: a scene inherits nothing.
  void SetObjectsSorting(T3DObjectsSorting value);
  T3DVisibilityCulling VisibilityCulling() const { return FVisibilityCulling; }
  // vcInherited stores vcNone.
  void SetVisibilityCulling(T3DVisibilityCulling value);

  // --- Files ----------------------------------------------------------------------------
  // The scene as a component stream: its class and name, its ObjectsSorting
  // and VisibilityCulling when not the defaults, then the root's children
  // in tree order.  Events are not written: code binds them again after a
  // load.

  TStreamObject StreamObject();
  void SaveToStream(foundation::TFlux& stream);
  // Through a temporary file and a rename; EFCreateError when the file
  // cannot be written.
  void SaveToFile(const std::string& fileName);
  void SaveToTextFile(const std::string& fileName);
  // Reads the objects into a detached tree, resolves the references by
  // name, and only then puts them in place of the scene's objects (lights
  // switched off first); the lights take their slots, each buffer gets
  // back the camera of the name it had.  A read that fails (EReadError,
  // EClassNotFound) changes nothing.
  void LoadFromStream(foundation::TFlux& stream);
  void LoadFromStreamObject(const TStreamObject& object);
  // Skips a leading resource header (first byte 0xFF); EFOpenError when the
  // file cannot be read.
  void LoadFromFile(const std::string& fileName);
  void LoadFromTextFile(const std::string& fileName);

  // --- Progress, search, rays ------------------------------------------------------------

  T3DProgressEvent OnBeforeProgress;
  T3DProgressEvent OnProgress;
  double CurrentDeltaTime() const { return FCurrentDeltaTime; }
  void Progress(double deltaTime, double newTime);
  // The root's search by name, without regard to case.
  T3DBaseSceneObject* FindSceneObject(std::string_view name) const;
  // The nearest visible object whose own ray test hits, or nullptr; its hit
  // point and normal when asked.  A box the ray misses is skipped with its
  // subtree.
  T3DBaseSceneObject* RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector,
                                       TVector4f* intersectPoint = nullptr, TVector4f* intersectNormal = nullptr);

 private:
  // A slot: the node (compared when it leaves, also while it is being
  // freed) and the light it was when it came.
  struct TSlot {
    T3DBaseSceneObject* node = nullptr;
    T3DLightSource* light = nullptr;
  };
  // What OpenGL holds for a slot, in eye coordinates, as last sent.
  struct TSent {
    bool valid = false;
    TVector4f position{};
    TVector4f spotDirection{};
  };
  void SetupLight(T3DLightSource& light, T3DStateCache& states, TgTransformation& pipeline);
  // Reads a binary stream (toTheEnd: nothing may follow the scene).
  void ReadScene(foundation::TFlux& stream, bool toTheEnd);
  // The scene's own properties read into state; then, once the objects
  // were read into holder, their references resolved and the objects put
  // in place of this scene's.
  void TakeSceneHead(const TStreamObject& head, T3DScene& state, TStreamFixups& fixups);
  void TakeObjects(T3DBaseSceneObject& holder, const T3DScene& state, TStreamFixups& fixups);
  void NotifyBuffers(TObject* sender);

  int FUpdateCount = 0;
  T3DSceneRootObject* FObjects = nullptr;
  T3DContext* FBaseContext = nullptr;
  std::vector<TSlot> FLights;
  std::unique_ptr<std::vector<I3DSceneBuffer*>> FBuffers;
  I3DSceneBuffer* FCurrentBuffer = nullptr;
  T3DInitializableObjectList FInitializableObjects;
  T3DBaseSceneObject* FCurrentCamera = nullptr;
  T3DObjectsSorting FObjectsSorting = T3DObjectsSorting::osRenderBlendedLast;
  T3DVisibilityCulling FVisibilityCulling = T3DVisibilityCulling::vcNone;
  double FCurrentDeltaTime = 0;
  // The state cache the light values were sent through, and what was sent.
  const T3DStateCache* FSentThrough = nullptr;
  std::vector<TSent> FSent;
};

}  // namespace gl
