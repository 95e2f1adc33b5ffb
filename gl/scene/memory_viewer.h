#pragma once
// Viewers without a window: a component that owns a scene buffer, and the
// memory viewer that renders into an off-screen context of its size and
// copies the result into textures, the six faces of a cube map included.
#include <cstdint>
#include <memory>

#include "gl/core/classes.h"
#include "gl/core/vector_types.h"
#include "gl/scene/scene_buffer.h"

namespace gl {

class T3DCamera;
class T3DTexture;

class T3DNonVisualViewer : public TComponent {
 public:
  // 256 × 256; the buffer's structural changes destroy its context.
  explicit T3DNonVisualViewer(TComponent* owner = nullptr);
  ~T3DNonVisualViewer() override;

  T3DSceneBuffer& Buffer() { return *FBuffer; }
  // The given buffer's settings.
  void SetBuffer(const T3DSceneBuffer& value) { FBuffer->Assign(&value); }
  T3DCamera* Camera() const { return FBuffer->Camera(); }
  void SetCamera(T3DCamera* value) { FBuffer->SetCamera(value); }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // A value not above 0 becomes 1; a new value destroys the context (made
  // again at the next render with the new size).
  void SetWidth(int value);
  void SetHeight(int value);

  virtual void Render(T3DBaseSceneObject* baseObject = nullptr) = 0;
  // The whole image into the texture's level 0.
  void CopyToTexture(T3DTexture& texture);
  void CopyToTexture(T3DTexture& texture, int xSrc, int ySrc, int width, int height, int xDest, int yDest);
  // Read buffer 0 (the image rendered) or the auxiliary buffers 1 to 3
  // into the texture.
  void CopyToTextureMRT(T3DTexture& texture, int bufferIndex);
  void CopyToTextureMRT(T3DTexture& texture, int xSrc, int ySrc, int width, int height, int xDest, int yDest,
                        int bufferIndex);
  // The six faces of the cube-map texture, each looking from the camera
  // along its own axis with a 90° square frustum; far not above 0: the
  // camera's depth of view, near not above 0: far × 0.001.
  void RenderCubeMapTextures(T3DTexture* cubeMapTexture, float zFar = 0, float zNear = 0);

  void Notification(TComponent* component, TOperation operation) override;

 protected:
  virtual void PrepareGLContext() {}
  virtual void DoBufferChange() {}
  virtual void DoBufferStructuralChange();
  // The cube face's projection and view, in place of the camera's view.
  void SetupCubeMapCamera(T3DCamera* camera);

  std::unique_ptr<T3DSceneBuffer> FBuffer;
  int32_t FWidth = 256;
  int32_t FHeight = 256;
  int32_t FCubeMapRotIdx = 0;
  float FCubeMapZNear = 0;
  float FCubeMapZFar = 0;
  TVector3f FCubeMapTranslation{};
};

class T3DMemoryViewer : public T3DNonVisualViewer {
 public:
  explicit T3DMemoryViewer(TComponent* owner = nullptr);

  int BufferCount() const { return FBufferCount; }
  // Kept within 1 to 4; a new value destroys the context.
  void SetBufferCount(int value);
  // A memory context of the viewer's size when there is none.
  void InstantiateRenderingContext();
  void Render(T3DBaseSceneObject* baseObject = nullptr) override;

 private:
  int32_t FBufferCount = 1;
};

}  // namespace gl
