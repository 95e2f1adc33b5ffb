#pragma once
// Extra textures of a material, each on a texture unit of its choice with
// its own texture transform (offset and scale).
#include <memory>

#include "gl/core/classes.h"
#include "gl/core/coordinates.h"
#include "gl/materials/texture.h"

namespace gl {

class T3DTextureEx;

class T3DTextureExItem : public TCollectionItem, public I3DTextureNotifyAble {
 public:
  // The unit starts at the item's collection ID.
  explicit T3DTextureExItem(TCollection* collection);
  ~T3DTextureExItem() override;

  // From another item: texture, unit, offset and scale, then a notice.
  void Assign(const TPersistent* source) override;
  // "Tex [<unit>]".
  std::string DisplayName() const;

  T3DTexture& Texture() { return *FTexture; }
  void SetTexture(const T3DTexture& value);
  int TextureIndex() const { return FTextureIndex; }
  // A negative unit is stored as 0.
  void SetTextureIndex(int value);
  T3DCoordinates3& TextureOffset() { return *FTextureOffset; }
  void SetTextureOffset(const T3DCoordinates3& value);
  T3DCoordinates3& TextureScale() { return *FTextureScale; }
  void SetTextureScale(const T3DCoordinates3& value);
  bool TextureMatrixIsIdentity() const { return FTextureMatrixIsIdentity; }
  const TMatrix4f& TextureMatrix() const { return FTextureMatrix; }
  bool Applied() const { return FApplied; }

  void NotifyChange(TObject* sender) override;
  void NotifyTexMapChange(TObject* sender) override;
  // The matrix of the offset and scale (the identity for (0, 0, 0) and
  // (1, 1, 1)), then a notice.
  void UpdateItemMatrix();

  // A disabled texture is neither applied nor un-applied.
  void Apply(T3DRenderContextInfo& rci);
  void UnApply(T3DRenderContextInfo& rci);

 private:
  T3DTextureEx* Owning() const;
  std::unique_ptr<T3DTexture> FTexture;
  int FTextureIndex = 0;
  std::unique_ptr<T3DCoordinates3> FTextureOffset, FTextureScale;
  bool FTextureMatrixIsIdentity = true;
  TMatrix4f FTextureMatrix;
  bool FApplied = false;
};

class T3DTextureEx : public TCollection {
 public:
  // owner: the material, not owned.
  explicit T3DTextureEx(T3DUpdateAbleObject* owner);

  T3DUpdateAbleObject* Owner() const { return FOwner; }
  T3DTextureExItem* Items(int index) const { return static_cast<T3DTextureExItem*>(TCollection::Items(index)); }
  T3DTextureExItem* Add() { return static_cast<T3DTextureExItem*>(TCollection::Add()); }
  TPersistent* GetOwner() const override { return FOwner; }

  void NotifyChange(TObject* sender);
  void Loaded();
  // Whether an item on that unit has an enabled texture.
  bool IsTextureEnabled(int unit) const;
  // Items on units the driver has, in order; the user-mapped ones above
  // unit 0 also get the user's texture coordinates.
  void Apply(T3DRenderContextInfo& rci);
  void UnApply(T3DRenderContextInfo& rci);

 private:
  T3DUpdateAbleObject* FOwner;
};

// False on a missing collection.
inline bool IsTextureEnabled(const T3DTextureEx* collection, int unit) {
  return collection && collection->IsTextureEnabled(unit);
}

}  // namespace gl
