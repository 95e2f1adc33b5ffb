#pragma once
// The material library: a component holding named library materials that
// scene materials link by name.  A library material is a material with a
// texture transform (offset, scale, rotation), an optional second texture
// taken from another library material and an optional shader; it keeps the
// list of its users and tells them when it changes.  The library resolves
// names, applies and un-applies library materials by name, and finds
// texture files in a list of folders.  It saves its library materials to
// an archive and loads them back, replacing its own or adding to them.
//
// The data a library archive reads and writes stays in plain reach: the
// items in order, each one's name, material, offset, scale, rotation and
// second-texture name, and the flag that keeps the items while materials
// are added from an archive.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "gl/core/base_classes.h"
#include "gl/core/classes.h"
#include "gl/core/coordinates.h"
#include "gl/core/filers.h"
#include "gl/core/vector_types.h"
#include "gl/materials/graphics.h"
#include "gl/materials/material.h"
#include "gl/materials/texture.h"

namespace gl {

class T3DAbstractLibMaterials;
class T3DShader;

// The hash of a name compared before its text: the count of UTF-16 units,
// then for each unit the value doubled plus the unit's low byte, in
// wrapping 32-bit arithmetic.
int32_t NameHash(const std::string& name);

// The names of a library's items, each with its item, in index order.
using T3DLibMaterialNames = std::vector<std::pair<std::string, T3DAbstractLibMaterial*>>;

class T3DAbstractLibMaterial : public TCollectionItem,
                               public virtual I3DNotifyAble,
                               public I3DMaterialLibrarySupported {
 public:
  // Named MakeUniqueName("LibMaterial") of its collection.
  explicit T3DAbstractLibMaterial(TCollection* collection);
  ~T3DAbstractLibMaterial() override;

  // From another library material: its name, made unique in this
  // collection; other sources go to TPersistent.
  void Assign(const TPersistent* source) override;
  std::string DisplayName() const { return FName; }

  const std::string& Name() const { return FName; }
  // Made unique in the collection, except while the library loads.  An
  // empty name is none: the material keeps the name it has (an empty name
  // is not written, so it would not come back).
  void SetName(const std::string& value);
  int32_t NameHashKey() const { return FNameHashKey; }
  int32_t Tag = 0;
  // The collection's owner when it is a material library.
  T3DAbstractMaterialLibrary* MaterialLibrary() const;
  T3DAbstractMaterialLibrary* GetMaterialLibrary() const override { return MaterialLibrary(); }

  // A user registered twice fails the assertion.
  void RegisterUser(T3DUpdateAbleObject* user) { AddUser(user); }
  void RegisterUser(T3DUpdateAbleComponent* user) { AddUser(user); }
  void RegisterUser(T3DLibMaterial* user);
  void UnregisterUser(T3DUpdateAbleObject* user) { RemoveUser(user); }
  void UnregisterUser(T3DUpdateAbleComponent* user) { RemoveUser(user); }
  void UnregisterUser(T3DLibMaterial* user);
  // Each user in order is told of a change (a library material passes it
  // on to its own users); a notice arriving meanwhile is dropped.
  void NotifyUsers();
  bool IsUsed() const { return !FUserList.empty(); }
  const std::vector<TObject*>& Users() const { return FUserList; }

  virtual void LibraryLoaded() {}
  virtual void Apply(T3DRenderContextInfo& rci) { (void)rci; }
  virtual bool UnApply(T3DRenderContextInfo& rci) {
    (void)rci;
    return false;
  }
  void NotifyChange(TObject* sender) override;
  virtual bool Blended() const { return false; }

 protected:
  // Users go through the guard of NotifyUsers.
  bool FNotifying = false;

 private:
  void AddUser(TObject* user);
  void RemoveUser(TObject* user);

  // The users in the order they came, and the same as a set: registering
  // and unregistering stay constant time with hundreds of thousands of
  // users (the walls of the 3D view), the last come found first.
  std::vector<TObject*> FUserList;
  std::unordered_set<TObject*> FUserSet;
  std::string FName;
  int32_t FNameHashKey = 0;
};

class T3DLibMaterial : public T3DAbstractLibMaterial, public I3DTextureNotifyAble {
 public:
  // Its material, whose texture is made at once and asks the library for
  // its files; offset (0, 0, 0), scale (1, 1, 1), no rotation.
  explicit T3DLibMaterial(TCollection* collection);
  // Leaves its shader and second material; every user is cut loose.
  ~T3DLibMaterial() override;

  void Assign(const TPersistent* source) override;

  T3DMaterial& Material() const { return *FMaterial; }
  void SetMaterial(const T3DMaterial& value) { FMaterial->Assign(&value); }
  T3DCoordinates3& TextureOffset() const { return *FTextureOffset; }
  void SetTextureOffset(const T3DCoordinates3& value);
  T3DCoordinates3& TextureScale() const { return *FTextureScale; }
  void SetTextureScale(const T3DCoordinates3& value);
  // Degrees about Z.
  float TextureRotate() const { return FTextureRotate; }
  void SetTextureRotate(float value);
  bool StoreTextureRotate() const { return FTextureRotate > 1e-40f || FTextureRotate < -1e-40f; }
  const TMatrix4f& TextureMatrix() const { return FTextureMatrix; }
  // Set directly: identity when byte for byte the identity; the users told.
  void SetTextureMatrix(const TMatrix4f& value);
  bool TextureMatrixIsIdentity() const { return FTextureMatrixIsIdentity; }
  bool TextureOverride() const { return FTextureOverride; }
  const std::string& Texture2Name() const { return FTexture2Name; }
  void SetTexture2Name(const std::string& value);
  // The resolved second-texture library material, if any.
  T3DLibMaterial* Texture2Material() const { return libMatTexture2; }
  T3DShader* Shader() const { return FShader; }
  void SetShader(T3DShader* value);

  bool Blended() const override { return FMaterial->Blended(); }
  // The material's textures and the enabled second texture made and
  // uploaded ahead of a list's compilation.
  void PrepareBuildList();
  void NotifyTexMapChange(TObject*) override { NotifyUsersOfTexMapChange(); }
  void NotifyUsersOfTexMapChange();
  // The texture matrix from offset, scale and rotation; the users told.
  void UpdateTextureMatrix();
  void LibraryLoaded() override;
  void Apply(T3DRenderContextInfo& rci) override;
  bool UnApply(T3DRenderContextInfo& rci) override;

  // A second-texture library material going away.
  void CutTexture2();

 private:
  // The library's texture-file resolution, bound to the texture.
  void TextureNeeded(std::string& textureFileName);
  bool SecondUnitUsable() const;

  std::unique_ptr<T3DMaterial> FMaterial;
  std::unique_ptr<T3DCoordinates3> FTextureOffset, FTextureScale;
  float FTextureRotate = 0;
  bool FTextureMatrixIsIdentity = true;
  bool FTextureOverride = false;
  TMatrix4f FTextureMatrix;
  std::string FTexture2Name;
  T3DShader* FShader = nullptr;
  T3DLibMaterial* libMatTexture2 = nullptr;
};

class T3DAbstractLibMaterials : public TOwnedCollection {
 public:
  T3DAbstractLibMaterials(TPersistent* owner, TItemClass itemClass) : TOwnedCollection(owner, std::move(itemClass)) {}

  T3DAbstractLibMaterial* Items(int index) const {
    return static_cast<T3DAbstractLibMaterial*>(TCollection::Items(index));
  }
  // The first item of that name (hash, then text), of any kind.
  T3DAbstractLibMaterial* GetMaterial(const std::string& name) const;
  // root, root1, root2, … : the first that no item bears.
  std::string MakeUniqueName(const std::string& root) const;
  T3DAbstractMaterialLibrary* Library() const;
};

class T3DLibMaterials : public T3DAbstractLibMaterials {
 public:
  explicit T3DLibMaterials(TPersistent* owner);

  T3DLibMaterial* Items(int index) const { return static_cast<T3DLibMaterial*>(TCollection::Items(index)); }
  T3DLibMaterial* Add() { return static_cast<T3DLibMaterial*>(TCollection::Add()); }
  TPersistent* Owner() const { return GetOwner(); }
  T3DLibMaterial* FindItemID(int id) const { return static_cast<T3DLibMaterial*>(TCollection::FindItemID(id)); }
  // The first T3DLibMaterial of that name, else nullptr.
  T3DLibMaterial* GetLibMaterialByName(const std::string& name) const;
  // -1 when absent.
  int IndexOf(const T3DLibMaterial* libMaterial) const;
  int GetMaterialIndex(const T3DMaterial* material) const;
  int GetTextureIndex(const T3DTexture* texture) const;
  // Empty when absent.
  std::string GetNameOfTexture(const T3DTexture* texture) const;
  std::string GetNameOfLibMaterial(const T3DLibMaterial* libMaterial) const;
  void PrepareBuildList();
  // Frees the items without users, from the last to the first, pass after
  // pass until one frees nothing.
  void DeleteUnusedMaterials();
};

class T3DAbstractMaterialLibrary : public T3DCadenceAbleComponent {
 public:
  explicit T3DAbstractMaterialLibrary(TComponent* owner) : T3DCadenceAbleComponent(owner) {}

  T3DAbstractLibMaterials& MaterialsCollection() const { return *FMaterials; }
  // Looks the name up and applies the item; whether it was found.
  bool ApplyMaterial(const std::string& name, T3DRenderContextInfo& rci);
  // Un-applies the last applied item; False (and forgotten) once it is
  // done, False without one.
  bool UnApplyMaterial(T3DRenderContextInfo& rci);
  T3DAbstractLibMaterial* LastAppliedMaterial() const { return FLastAppliedMaterial; }
  void SetNamesToTStrings(T3DLibMaterialNames& strings) const;
  // Then every item's LibraryLoaded, from the last to the first.
  void Loaded() override;

  const std::string& TexturePaths() const { return FTexturePaths; }
  // The folders, each ending with a path delimiter; empty without paths.
  const std::vector<std::string>& TexturePathList() const { return FTexturePathList; }

  // An item going away stops being the last applied one.
  void Forget(T3DAbstractLibMaterial* libMaterial);

 protected:
  std::unique_ptr<T3DAbstractLibMaterials> FMaterials;
  T3DAbstractLibMaterial* FLastAppliedMaterial = nullptr;
  std::string FTexturePaths;
  std::vector<std::string> FTexturePathList;
};

class T3DMaterialLibrary : public T3DAbstractMaterialLibrary {
 public:
  explicit T3DMaterialLibrary(TComponent* owner = nullptr);
  // A pending application is reported as an internal error on the log
  // session; the library is destroyed all the same.
  ~T3DMaterialLibrary() override;

  T3DLibMaterials& Materials() const { return static_cast<T3DLibMaterials&>(*FMaterials); }
  void SetMaterials(const T3DLibMaterials& value) { FMaterials->Assign(&value); }
  bool StoreMaterials() const { return FMaterials->Count() > 0; }
  // Cut at ';', trimmed of characters below 33, empty pieces dropped, each
  // folder ending with '/' unless it ends with '/' or '\'.
  void SetTexturePaths(const std::string& value);
  T3DTextureNeededEvent OnTextureNeeded;
  // True only while materials are added from an archive.
  bool FDoNotClearMaterialsOnLoad = false;

  // The failed assertion "Unbalanced material application" while an
  // application is pending.
  void CheckBalancedApplication() const;

  // Each accepts a missing library: nullptr or empty answers, and
  // TextureByName's ETexture "Error: Material Library not defined!".
  static T3DLibMaterial* LibMaterialByName(const T3DMaterialLibrary* library, const std::string& name);
  // nullptr for an empty name; ETexture naming an unknown one.
  static T3DTexture* TextureByName(const T3DMaterialLibrary* library, const std::string& name);
  static std::string GetNameOfTexture(const T3DMaterialLibrary* library, const T3DTexture* texture);
  static std::string GetNameOfLibMaterial(const T3DMaterialLibrary* library, const T3DLibMaterial* libMaterial);
  T3DLibMaterial* LibMaterialByName(const std::string& name) const { return LibMaterialByName(this, name); }
  T3DTexture* TextureByName(const std::string& name) const { return TextureByName(this, name); }

  // A new item with an enabled texture (trilinear, modulated) whose image
  // is a persistent picture loaded from fileName, or (persistent False) a
  // picture file image naming it.
  T3DLibMaterial* AddTextureMaterial(const std::string& materialName, const std::string& fileName,
                                     bool persistent = true);
  // The same with the image taking graphic.
  T3DLibMaterial* AddTextureMaterial(const std::string& materialName, const TGraphic& graphic);
  // The texture handles of every item and of the items their second
  // textures name, each visited once.
  void DestroyHandles();

  // The texture-file resolution of the items' textures: OnTextureNeeded
  // first, then, for a relative name, the first folder holding the file.
  void ResolveTextureFile(std::string& textureFileName);

  // The archive of the library materials, version 4: per item its name, its
  // picture (the bytes of a BMP file) with the texture's parameters when the
  // texture is enabled and holds a persistent picture, the faces, the modes,
  // the custom blending, the options, the texture transform, the second
  // texture's name and the extra textures.
  static constexpr int32_t ArchiveVersion = 4;
  void WriteToFiler(T3DVirtualWriter& writer);
  // Versions 0 to 4.  The whole archive is read before the library changes:
  // its items then replace the library's, or, while adding, update the items
  // of the same name and join the others.  Another version raises
  // EFilerException "T3DMaterialLibraryUnknown archive version: <n>"; a
  // value of another type, a count or length beyond the data, a value
  // outside its enumeration or a picture that is no BMP raise EReadError;
  // either way the library is left as it was.
  void ReadFromFiler(T3DVirtualReader& reader);
  virtual void SaveToStream(foundation::TFlux& stream);
  virtual void LoadFromStream(foundation::TFlux& stream);
  // The items of the stream join the library; those of a name it holds
  // update that item.
  void AddMaterialsFromStream(foundation::TFlux& stream);
  // Through a temporary file renamed over the target; EFCreateError when it
  // cannot be written, the file then as it was.
  void SaveToFile(const std::string& fileName);
  // EFOpenError when the file cannot be read.
  void LoadFromFile(const std::string& fileName);
  void AddMaterialsFromFile(const std::string& fileName);

 private:
  T3DLibMaterial* AddTexturedItem(const std::string& materialName);
};

}  // namespace gl
