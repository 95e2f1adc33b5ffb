#pragma once
// A camera-facing rectangle (a billboard): its axes are taken from the
// current model-view matrix at each drawing, so that it faces the viewer
// whatever the camera; it can turn in the screen plane, mirror its texture
// and set the material's alpha.  Drawn directly and never culled.
#include "gl/scene/custom_scene_object.h"

namespace gl {

class T3DSprite : public T3DSceneObject {
 public:
  // 1 × 1, no rotation, opaque, not mirrored.
  explicit T3DSprite(TComponent* owner = nullptr);
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DSprite>; }

  // A different value is stored and notified (no structure change: the
  // sprite is drawn directly).
  float Width() const { return FWidth; }
  void SetWidth(float value) { StoreNotified(FWidth, value); }
  float Height() const { return FHeight; }
  void SetHeight(float value) { StoreNotified(FHeight, value); }
  // Degrees about the viewing axis.
  float Rotation() const { return FRotation; }
  void SetRotation(float value) { StoreNotified(FRotation, value); }
  float AlphaChannel() const { return FAlphaChannel; }
  // Clamped to [0, 1].
  void SetAlphaChannel(float value);
  bool MirrorU() const { return FMirrorU; }
  void SetMirrorU(bool value);
  bool MirrorV() const { return FMirrorV; }
  void SetMirrorV(bool value);
  // Both sizes, then a notice.
  void SetSize(float width, float height);
  void SetSquareSize(float size) { SetSize(size, size); }

  // Width, height, rotation and alpha (not the mirroring), then the
  // object's copy.
  void Assign(const TPersistent* source) override;
  // (|Width| / 2, |Height| / 2, |Width| / 2), W 0.
  TVector4f AxisAlignedDimensionsUnscaled() override;
  // The material alpha when not 1; one quad along the model-view's first
  // two columns scaled to the half sizes, turned about the third, with
  // texture coordinates 0 to 1 (swapped when mirrored).
  void BuildList(T3DRenderContextInfo& rci) override;

 private:
  void StoreNotified(float& field, float value);
  float FWidth = 1, FHeight = 1;
  float FRotation = 0;
  float FAlphaChannel = 1;
  bool FMirrorU = false, FMirrorV = false;
};

}  // namespace gl
