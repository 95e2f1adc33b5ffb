/*
 * Implements a component that keeps named library materials. Each is a material with a texture
 * transform, an optional shader and an optional second texture borrowed from another library
 * material. Objects register as users of a library material and are told of its changes; a library
 * material that is a user passes the notice on to its own users. Apply and UnApply wrap drawing in
 * a fixed order of shader, second texture, texture matrix and material. The library remembers the
 * last item it applied, so UnApplyMaterial can repeat passes until the item reports it is done,
 * and it resolves texture file names through a handler and a list of folders.
 */
#include "gl/materials/material_library.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <system_error>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/logger.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/render_context_info.h"
#include "gl/core/state_cache.h"
#include "gl/core/vector_geometry.h"
#include "gl/materials/contexte_gl_materials.h"
#include "gl/materials/data_file.h"
#include "gl/materials/shader.h"
#include "gl/materials/texture_image.h"

namespace gl {

namespace {

// The UTF-16 units of a UTF-8 text; a byte that starts no valid sequence
// counts as one unit of its own value.
template <class F>
void ForEachUtf16Unit(const std::string& text, F f) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    // Sorts the lead byte by its high bits: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3
    // and 11110xxx gives 4. Continuation bytes (10xxxxxx) and bytes from 0xF8 up give 0, which
    // marks the byte as invalid.
    int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the text is invalid, so its lead byte is emitted alone.
    bool valid = length > 0 && i + size_t(length) <= n;
    // Every following byte must have the form 10xxxxxx, or the lead byte is emitted alone.
    for (int k = 1; valid && k < length; ++k) valid = (p[i + size_t(k)] & 0xC0) == 0x80;
    if (!valid) {
      f(uint32_t{c});
      ++i;
      continue;
    }
    uint32_t code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
    // Each continuation byte adds six bits. For example, C3 A9 gives 0x03 and then (0x03 << 6) |
    // 0x29 = 0xE9.
    for (int k = 1; k < length; ++k) code = (code << 6) | (p[i + size_t(k)] & 0x3F);
    // Code points above the 16-bit range become a surrogate pair. For example, U+1F600 less
    // 0x10000 is 0xF600, giving 0xD800 + 0x3D = 0xD83D and then 0xDC00 + 0x200 = 0xDE00.
    if (code > 0xFFFF) {
      code -= 0x10000;
      f(0xD800 + (code >> 10));
      f(0xDC00 + (code & 0x3FF));
    } else {
      f(code);
    }
    i += size_t(length);
  }
}

bool SameName(const T3DAbstractLibMaterial* item, int32_t hash, const std::string& name) {
  // The integer hash is compared first so most mismatches skip the string comparison.
  return item->NameHashKey() == hash && item->Name() == name;
}

// Sets a flag while it lives, also when what it guards raises.
struct TFlagGuard {
  bool& flag;
  explicit TFlagGuard(bool& f) : flag(f) { flag = true; }
  ~TFlagGuard() { flag = false; }
  TFlagGuard(const TFlagGuard&) = delete;
  TFlagGuard& operator=(const TFlagGuard&) = delete;
};

bool IsIdentity(const TMatrix4f& m) {
  const TMatrix4f identity = IdentityMatrix;
  // The comparison is byte for byte, so a matrix holding -0.0 where the identity has 0.0 does not
  // count as the identity.
  return std::memcmp(&m, &identity, sizeof m) == 0;
}

bool IsAbsoluteTextureName(const std::string& name) {
  // A name holding ':' (a drive or scheme) or starting with either slash is left as given;
  // anything else is searched in the texture folders.
  return name.find(':') != std::string::npos || (!name.empty() && (name[0] == '\\' || name[0] == '/'));
}

}  // namespace

int32_t NameHash(const std::string& name) {
  uint32_t units = 0;
  // The first pass only counts units, because the count seeds the hash. For example, "ab" starts
  // at 2, then 2*2+97 = 101, then 101*2+98 = 300.
  ForEachUtf16Unit(name, [&units](uint32_t) { ++units; });
  uint32_t hash = units;
  ForEachUtf16Unit(name, [&hash](uint32_t unit) { hash = hash * 2 + (unit & 0xFF); });
  return static_cast<int32_t>(hash);
}

// --- Abstract library material --------------------------------------------------------

T3DAbstractLibMaterial::T3DAbstractLibMaterial(TCollection* collection) : TCollectionItem(collection) {
  // Outside a library-material collection the name stays empty and the hash stays 0.
  if (const auto* materials = dynamic_cast<const T3DAbstractLibMaterials*>(collection)) {
    FName = materials->MakeUniqueName("LibMaterial");
    FNameHashKey = NameHash(FName);
  }
}

T3DAbstractLibMaterial::~T3DAbstractLibMaterial() {
  // Clears the library's last-applied pointer so it cannot point at this item once it is gone.
  if (T3DAbstractMaterialLibrary* library = MaterialLibrary()) library->Forget(this);
}

void T3DAbstractLibMaterial::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const T3DAbstractLibMaterial*>(source);
  if (!other) {
    TCollectionItem::Assign(source);
    return;
  }
  const auto* materials = dynamic_cast<const T3DAbstractLibMaterials*>(Collection());
  // Only the name is copied, and it goes through MakeUniqueName, so copying into the same
  // collection yields "Name1" and so on.
  FName = materials ? materials->MakeUniqueName(other->FName) : other->FName;
  FNameHashKey = NameHash(FName);
}

void T3DAbstractLibMaterial::SetName(const std::string& value) {
  if (value.empty() || value == FName) return;
  const T3DAbstractMaterialLibrary* library = MaterialLibrary();
  const auto* materials = dynamic_cast<const T3DAbstractLibMaterials*>(Collection());
  // While the library loads, names are taken as read, so the names stored in an archive come back
  // unchanged; otherwise a name another item holds gets a number appended.
  if ((library && library->ComponentState().Contient(TComponentStateItem::csLoading)) || !materials) {
    FName = value;
  } else {
    FName = materials->MakeUniqueName(value);
  }
  FNameHashKey = NameHash(FName);
}

T3DAbstractMaterialLibrary* T3DAbstractLibMaterial::MaterialLibrary() const {
  const auto* materials = dynamic_cast<const T3DAbstractLibMaterials*>(Collection());
  return materials ? materials->Library() : nullptr;
}

void T3DAbstractLibMaterial::RegisterUser(T3DLibMaterial* user) { AddUser(user); }
void T3DAbstractLibMaterial::UnregisterUser(T3DLibMaterial* user) { RemoveUser(user); }

void T3DAbstractLibMaterial::AddUser(TObject* user) {
  // The insert happens inside the assertion, so registering the same user a second time fails it.
  Assert(FUserSet.insert(user).second);
  FUserList.push_back(user);
}

void T3DAbstractLibMaterial::RemoveUser(TObject* user) {
  // A user that was never registered is ignored.
  if (FUserSet.erase(user) == 0) return;
  // Searches from the back, since the most recently added users are found there first.
  // std::next(it).base() turns the reverse iterator into the forward iterator of the same element.
  const auto it = std::find(FUserList.rbegin(), FUserList.rend(), user);
  FUserList.erase(std::next(it).base());
}

void T3DAbstractLibMaterial::NotifyUsers() {
  if (FNotifying) return;
  TFlagGuard guard(FNotifying);
  const size_t count = FUserList.size();
  // Walks by index against a size taken beforehand, so users added during the walk are not told.
  // If users are removed during the walk, the loop stops at the list's current size.
  for (size_t i = 0; i < count && i < FUserList.size(); ++i) {
    TObject* user = FUserList[i];
    if (auto* object = dynamic_cast<T3DUpdateAbleObject*>(user)) {
      object->NotifyChange(this);
    } else if (auto* component = dynamic_cast<T3DUpdateAbleComponent*>(user)) {
      component->NotifyChange(this);
    } else {
      // Any user that is not an updateable object or component must be a library material, which
      // forwards the notice to its own users.
      auto* libMaterial = dynamic_cast<T3DAbstractLibMaterial*>(user);
      Assert(libMaterial != nullptr);
      libMaterial->NotifyUsers();
    }
  }
}

void T3DAbstractLibMaterial::NotifyChange(TObject*) { NotifyUsers(); }

// --- Library material -----------------------------------------------------------------

T3DLibMaterial::T3DLibMaterial(TCollection* collection)
    : T3DAbstractLibMaterial(collection),
      FMaterial(std::make_unique<T3DMaterial>(this)),
      FTextureOffset(std::make_unique<T3DCoordinates3>(this)),
      FTextureScale(std::make_unique<T3DCoordinates3>(this)),
      FTextureMatrix(IdentityMatrix) {
  // The material's texture asks this item for its file names, and the item passes the request to
  // the library's ResolveTextureFile.
  FMaterial->Texture().OnTextureNeeded = [this](TObject*, std::string& name) { TextureNeeded(name); };
  FTextureOffset->SetStyle(T3DCoordinatesStyle::csPoint);
  FTextureOffset->Initialize({0, 0, 0, 1});
  FTextureScale->SetStyle(T3DCoordinatesStyle::csPoint);
  FTextureScale->Initialize({1, 1, 1, 1});
  // Any change to offset or scale rebuilds the texture matrix and tells the users.
  FTextureOffset->SetOnNotifyChange([this](TObject*) { UpdateTextureMatrix(); });
  FTextureScale->SetOnNotifyChange([this](TObject*) { UpdateTextureMatrix(); });
}

T3DLibMaterial::~T3DLibMaterial() {
  // Both calls unregister this item from its shader and from its resolved second material, so
  // neither keeps a pointer to it.
  SetShader(nullptr);
  SetTexture2Name("");
  // Every user is cut loose; the list is read from a copy, since nobody
  // unregisters while it is walked.
  const std::vector<TObject*> users = Users();
  for (TObject* user : users) {
    if (auto* material = dynamic_cast<T3DMaterial*>(user)) {
      // Materials that link this item lose the link, and library materials that use it as their
      // second texture drop the name and the pointer.
      material->CutLibraryLink();
    } else if (auto* libMaterial = dynamic_cast<T3DLibMaterial*>(user)) {
      libMaterial->CutTexture2();
    }
  }
  // Frees the material here, ahead of the offset and scale objects; by declaration order it would
  // otherwise be destroyed after them.
  FMaterial.reset();
}

void T3DLibMaterial::CutTexture2() {
  libMatTexture2 = nullptr;
  FTexture2Name.clear();
}

void T3DLibMaterial::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DLibMaterial*>(source)) {
    FMaterial->Assign(other->FMaterial.get());
    FTextureOffset->Assign(other->FTextureOffset.get());
    FTextureScale->Assign(other->FTextureScale.get());
    FTextureRotate = other->FTextureRotate;
    // SetTextureMatrix marks the matrix as overridden and notifies users; the next line then
    // restores the source's own override flag.
    SetTextureMatrix(other->FTextureMatrix);
    FTextureOverride = other->FTextureOverride;
    SetTexture2Name(other->FTexture2Name);
    SetShader(other->FShader);
  }
  // The base Assign runs last and gives the copy a name that is unique in this collection.
  T3DAbstractLibMaterial::Assign(source);
}

void T3DLibMaterial::SetTextureOffset(const T3DCoordinates3& value) {
  FTextureOffset->SetDirectVector(value.AsVector());
  UpdateTextureMatrix();
}

void T3DLibMaterial::SetTextureScale(const T3DCoordinates3& value) {
  FTextureScale->SetDirectVector(value.AsVector());
  UpdateTextureMatrix();
}

void T3DLibMaterial::SetTextureRotate(float value) {
  if (value == FTextureRotate) return;
  FTextureRotate = value;
  UpdateTextureMatrix();
}

void T3DLibMaterial::SetTextureMatrix(const TMatrix4f& value) {
  // Unlike UpdateTextureMatrix, this keeps the given matrix as it is and sets the override flag.
  FTextureMatrixIsIdentity = IsIdentity(value);
  FTextureMatrix = value;
  FTextureOverride = true;
  NotifyUsers();
}

void T3DLibMaterial::SetTexture2Name(const std::string& value) {
  if (value == FTexture2Name) return;
  // Only the old link is dropped. The new name is looked up and registered lazily on the next
  // Apply.
  if (libMatTexture2) {
    libMatTexture2->UnregisterUser(this);
    libMatTexture2 = nullptr;
  }
  FTexture2Name = value;
  NotifyUsers();
}

void T3DLibMaterial::SetShader(T3DShader* value) {
  if (value == FShader) return;
  if (FShader) FShader->UnRegisterUser(this);
  FShader = value;
  // Registers with the new shader before the users are told of the change.
  if (FShader) FShader->RegisterUser(this);
  NotifyUsers();
}

void T3DLibMaterial::PrepareBuildList() {
  FMaterial->PrepareBuildList();
  // The second texture, which the first application resolves when it is
  // not yet.
  if (FTexture2Name.empty()) return;
  // Falls back to a name lookup when Apply has not yet resolved the second material; this lookup
  // neither registers nor stores the result.
  T3DLibMaterial* second = libMatTexture2;
  if (!second) {
    if (auto* materials = dynamic_cast<T3DLibMaterials*>(Collection()))
      second = materials->GetLibMaterialByName(FTexture2Name);
  }
  if (!second) return;
  T3DTexture& texture = second->Material().Texture();
  if (texture.Enabled()) texture.PrepareBuildList();
}

void T3DLibMaterial::NotifyUsersOfTexMapChange() {
  if (FNotifying) return;
  // Shares FNotifying with NotifyUsers, so a texture-map notice that arrives during either walk is
  // dropped.
  TFlagGuard guard(FNotifying);
  const size_t count = Users().size();
  for (size_t i = 0; i < count && i < Users().size(); ++i) {
    TObject* user = Users()[i];
    if (auto* material = dynamic_cast<T3DMaterial*>(user)) {
      material->NotifyTexMapChange(this);
    } else if (auto* libMaterial = dynamic_cast<T3DLibMaterial*>(user)) {
      libMaterial->NotifyUsersOfTexMapChange();
    } else if (auto* object = dynamic_cast<T3DUpdateAbleObject*>(user)) {
      object->NotifyChange(this);
    } else if (auto* component = dynamic_cast<T3DUpdateAbleComponent*>(user)) {
      component->NotifyChange(this);
    }
  }
}

void T3DLibMaterial::UpdateTextureMatrix() {
  const TVector4f& offset = FTextureOffset->AsVector();
  const TVector4f& scale = FTextureScale->AsVector();
  const bool plainOffset = offset.X == 0 && offset.Y == 0 && offset.Z == 0;
  const bool plainScale = scale.X == 1 && scale.Y == 1 && scale.Z == 1;
  // StoreTextureRotate treats a rotation within ±1e-40 as none. With offset 0 and scale 1 the flag
  // alone marks the identity, and the stored matrix is left untouched.
  if (plainOffset && plainScale && !StoreTextureRotate()) {
    FTextureMatrixIsIdentity = true;
  } else {
    FTextureMatrixIsIdentity = false;
    // For example, scale (2, 2, 1) with a rotation of 90 gives the scale-translation matrix
    // multiplied by a rotation of π/2 about Z.
    TMatrix4f m = BuildScaleTranslationMatrix(scale, offset);
    if (StoreTextureRotate()) m = MultiplyMatrices(m, BuildRotationMatrixZ(DegreesToRadiansSingle(FTextureRotate)));
    FTextureMatrix = m;
  }
  // The matrix now comes from offset, scale and rotation, so any override made by SetTextureMatrix
  // is dropped; LibraryLoaded goes through here as well.
  FTextureOverride = false;
  NotifyUsers();
}

void T3DLibMaterial::LibraryLoaded() {
  UpdateTextureMatrix();
  FMaterial->Loaded();
}

bool T3DLibMaterial::SecondUnitUsable() const {
  const T3DMultitextureCoordinator* xgl = ContexteGlCore().vCurrentXGL;
  // Needs multitexture support and a coordinator that allows the second unit. Because of this, xgl
  // is non-null wherever useTexture2 is true.
  return ContexteGlCore().vCurrentGL->ARB_multitexture && xgl && !xgl->SecondTextureUnitForbidden();
}

void T3DLibMaterial::Apply(T3DRenderContextInfo& rci) {
  T3DMultitextureCoordinator* xgl = ContexteGlCore().vCurrentXGL;
  if (xgl) xgl->BeginUpdate();
  // Ends the coordinator's update on every way out, including the early return for a replacing
  // shader and any exception.
  struct TEndUpdate {
    T3DMultitextureCoordinator* xgl;
    ~TEndUpdate() {
      if (xgl) xgl->EndUpdate();
    }
  } endUpdate{xgl};

  if (FShader) {
    switch (FShader->ShaderStyle) {
      // A high-level shader is applied before the material, a replacing shader is applied instead
      // of it, and a low-level shader is applied after everything else.
      case T3DShaderStyle::ssHighLevel: FShader->Apply(rci, this); break;
      case T3DShaderStyle::ssReplace: FShader->Apply(rci, this); return;
      case T3DShaderStyle::ssLowLevel: break;
    }
  } else if (rci.GLStates->CurrentProgram() != 0) {
    // Without a shader, any bound program is unbound so it does not affect this material.
    rci.GLStates->SetCurrentProgram(0);
  }

  bool useTexture2 = false;
  if (!FTexture2Name.empty() && SecondUnitUsable()) {
    if (!libMatTexture2) {
      T3DLibMaterials* materials = dynamic_cast<T3DLibMaterials*>(Collection());
      libMatTexture2 = materials ? materials->GetLibMaterialByName(FTexture2Name) : nullptr;
      if (libMatTexture2) {
        // Registering makes this item a user of the second material, so that material's changes
        // and its destruction reach this item.
        libMatTexture2->RegisterUser(this);
      } else {
        // An unknown name is cleared, so later applications skip the lookup.
        FTexture2Name.clear();
      }
    }
    useTexture2 = libMatTexture2 && libMatTexture2->Material().Texture().Enabled();
  }

  // An identity transform sets no texture matrix; UnApply resets the matrix under the same
  // condition.
  if (!FTextureMatrixIsIdentity) rci.GLStates->SetTextureMatrix(FTextureMatrix);

  FMaterial->Apply(rci);

  if (useTexture2) {
    T3DTexture& second = libMatTexture2->Material().Texture();
    second.ApplyAsTexture2(rci, libMatTexture2->FTextureMatrixIsIdentity ? nullptr : &libMatTexture2->FTextureMatrix);
    const T3DTexture& own = FMaterial->Texture();
    const bool secondUser = second.MappingMode() == T3DTextureMappingMode::tmmUser;
    const bool ownUser = own.Enabled() && own.MappingMode() == T3DTextureMappingMode::tmmUser;
    // If the second texture does not use user coordinates, coordinates map to the main unit. If
    // both textures do, they map to both units. If only the second does, they map to the second
    // unit.
    if (!secondUser) {
      xgl->MapTexCoordToMain();
    } else if (ownUser) {
      xgl->MapTexCoordToDual();
    } else {
      xgl->MapTexCoordToSecond();
    }
  }

  if (FShader && FShader->ShaderStyle == T3DShaderStyle::ssLowLevel) FShader->Apply(rci, this);
}

bool T3DLibMaterial::UnApply(T3DRenderContextInfo& rci) {
  bool result = false;
  if (FShader) {
    switch (FShader->ShaderStyle) {
      // A true result asks for another pass. It is returned before anything is undone, so the
      // material stays applied for that pass.
      case T3DShaderStyle::ssLowLevel: result = FShader->UnApply(rci); break;
      case T3DShaderStyle::ssReplace: return FShader->UnApply(rci);
      case T3DShaderStyle::ssHighLevel: break;
    }
  }
  if (result) return true;

  if (libMatTexture2 && SecondUnitUsable()) {
    libMatTexture2->Material().Texture().UnApplyAsTexture2(rci, !libMatTexture2->FTextureMatrixIsIdentity);
    // Restores main-unit coordinate mapping, which Apply may have changed.
    ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  }

  FMaterial->UnApply(rci);

  if (FMaterial->Texture().Enabled() && !FTextureMatrixIsIdentity) rci.GLStates->ResetTextureMatrix();

  // The high-level shader is undone last, after the material, and its result decides whether
  // another pass follows.
  if (FShader && FShader->ShaderStyle == T3DShaderStyle::ssHighLevel) return FShader->UnApply(rci);
  return result;
}

void T3DLibMaterial::TextureNeeded(std::string& textureFileName) {
  if (auto* library = dynamic_cast<T3DMaterialLibrary*>(MaterialLibrary())) library->ResolveTextureFile(textureFileName);
}

// --- Collections -------------------------------------------------------------------------

T3DAbstractLibMaterial* T3DAbstractLibMaterials::GetMaterial(const std::string& name) const {
  const int32_t hash = NameHash(name);
  for (int i = 0; i < Count(); ++i) {
    if (SameName(Items(i), hash, name)) return Items(i);
  }
  return nullptr;
}

std::string T3DAbstractLibMaterials::MakeUniqueName(const std::string& root) const {
  std::string name = root;
  // Numbers are appended to the root, not to the previous attempt: "LibMaterial", then
  // "LibMaterial1", then "LibMaterial2".
  for (int number = 1; GetMaterial(name); ++number) name = root + std::to_string(number);
  return name;
}

T3DAbstractMaterialLibrary* T3DAbstractLibMaterials::Library() const {
  return dynamic_cast<T3DAbstractMaterialLibrary*>(GetOwner());
}

T3DLibMaterials::T3DLibMaterials(TPersistent* owner)
    : T3DAbstractLibMaterials(owner, [](TCollection* collection) -> TCollectionItem* {
        return new T3DLibMaterial(collection);
      }) {}

T3DLibMaterial* T3DLibMaterials::GetLibMaterialByName(const std::string& name) const {
  const int32_t hash = NameHash(name);
  for (int i = 0; i < Count(); ++i) {
    auto* item = dynamic_cast<T3DLibMaterial*>(T3DAbstractLibMaterials::Items(i));
    if (item && SameName(item, hash, name)) return item;
  }
  return nullptr;
}

int T3DLibMaterials::IndexOf(const T3DLibMaterial* libMaterial) const {
  for (int i = 0; i < Count(); ++i) {
    if (Items(i) == libMaterial) return i;
  }
  return -1;
}

int T3DLibMaterials::GetMaterialIndex(const T3DMaterial* material) const {
  for (int i = 0; i < Count(); ++i) {
    if (&Items(i)->Material() == material) return i;
  }
  return -1;
}

int T3DLibMaterials::GetTextureIndex(const T3DTexture* texture) const {
  for (int i = 0; i < Count(); ++i) {
    const T3DMaterial& material = Items(i)->Material();
    // A null texture argument matches nothing, even for materials that have no texture.
    if (material.ExistingTexture() == texture && texture) return i;
  }
  return -1;
}

std::string T3DLibMaterials::GetNameOfTexture(const T3DTexture* texture) const {
  const int index = GetTextureIndex(texture);
  return index < 0 ? std::string() : Items(index)->Name();
}

std::string T3DLibMaterials::GetNameOfLibMaterial(const T3DLibMaterial* libMaterial) const {
  const int index = IndexOf(libMaterial);
  return index < 0 ? std::string() : Items(index)->Name();
}

void T3DLibMaterials::PrepareBuildList() {
  for (int i = 0; i < Count(); ++i) Items(i)->PrepareBuildList();
}

void T3DLibMaterials::DeleteUnusedMaterials() {
  BeginUpdate();
  bool freed = true;
  while (freed) {
    freed = false;
    // Walking from the end, an item leaving the collection does not shift the indexes still ahead.
    for (int i = Count() - 1; i >= 0; --i) {
      if (Items(i)->IsUsed()) continue;
      // A deleted item unregisters from its second material, which can leave that item unused. For
      // example, if A alone uses B, deleting A frees B in the same or the next pass.
      delete Items(i);
      freed = true;
    }
  }
  EndUpdate();
}

// --- Libraries ------------------------------------------------------------------------

bool T3DAbstractMaterialLibrary::ApplyMaterial(const std::string& name, T3DRenderContextInfo& rci) {
  // The result is stored even when the lookup fails, so a failed lookup clears the last applied
  // item.
  FLastAppliedMaterial = FMaterials->GetMaterial(name);
  if (!FLastAppliedMaterial) return false;
  FLastAppliedMaterial->Apply(rci);
  return true;
}

bool T3DAbstractMaterialLibrary::UnApplyMaterial(T3DRenderContextInfo& rci) {
  if (!FLastAppliedMaterial) return false;
  const bool again = FLastAppliedMaterial->UnApply(rci);
  // While UnApply answers true the caller draws again; the item is forgotten only once it answers
  // false.
  if (!again) FLastAppliedMaterial = nullptr;
  return again;
}

void T3DAbstractMaterialLibrary::SetNamesToTStrings(T3DLibMaterialNames& strings) const {
  strings.clear();
  for (int i = 0; i < FMaterials->Count(); ++i) strings.emplace_back(FMaterials->Items(i)->Name(), FMaterials->Items(i));
}

void T3DAbstractMaterialLibrary::Loaded() {
  T3DCadenceAbleComponent::Loaded();
  // Each item rebuilds its texture matrix from the loaded offset, scale and rotation before its
  // material finishes loading.
  for (int i = FMaterials->Count() - 1; i >= 0; --i) FMaterials->Items(i)->LibraryLoaded();
}

void T3DAbstractMaterialLibrary::Forget(T3DAbstractLibMaterial* libMaterial) {
  if (FLastAppliedMaterial == libMaterial) FLastAppliedMaterial = nullptr;
}

T3DMaterialLibrary::T3DMaterialLibrary(TComponent* owner) : T3DAbstractMaterialLibrary(owner) {
  FMaterials = std::make_unique<T3DLibMaterials>(this);
}

T3DMaterialLibrary::~T3DMaterialLibrary() {
  // The pointer is cleared before the items are freed.
  if (FLastAppliedMaterial) GlobalLogSession().LogError("Internal error: Unbalanced material application");
  FLastAppliedMaterial = nullptr;
  FMaterials.reset();
}

void T3DMaterialLibrary::CheckBalancedApplication() const {
  Assert(FLastAppliedMaterial == nullptr, "Unbalanced material application");
}

void T3DMaterialLibrary::SetTexturePaths(const std::string& value) {
  FTexturePathList.clear();
  FTexturePaths = value;
  size_t start = 0;
  // Using <= also handles the piece after the last ';'. For "a;b" the pieces are "a/" and "b/"; a
  // trailing ';' gives an empty piece, which is dropped.
  while (start <= value.size()) {
    size_t end = value.find(';', start);
    if (end == std::string::npos) end = value.size();
    size_t first = start, last = end;
    while (first < last && static_cast<unsigned char>(value[first]) < 33) ++first;
    while (last > first && static_cast<unsigned char>(value[last - 1]) < 33) --last;
    if (last > first) {
      std::string folder = value.substr(first, last - first);
      // A folder already ending in '/' or '\' is kept as it is; any other folder gets '/'
      // appended.
      if (folder.back() != '/' && folder.back() != '\\') folder += '/';
      FTexturePathList.push_back(std::move(folder));
    }
    start = end + 1;
  }
}

T3DLibMaterial* T3DMaterialLibrary::LibMaterialByName(const T3DMaterialLibrary* library, const std::string& name) {
  return library ? library->Materials().GetLibMaterialByName(name) : nullptr;
}

T3DTexture* T3DMaterialLibrary::TextureByName(const T3DMaterialLibrary* library, const std::string& name) {
  if (!library) throw ETexture("Error: Material Library not defined!");
  if (name.empty()) return nullptr;
  if (T3DLibMaterial* item = library->Materials().GetLibMaterialByName(name)) return &item->Material().Texture();
  throw ETexture("Error: Material \"" + name + "\" not found in current Material Library!");
}

std::string T3DMaterialLibrary::GetNameOfTexture(const T3DMaterialLibrary* library, const T3DTexture* texture) {
  return library && texture ? library->Materials().GetNameOfTexture(texture) : std::string();
}

std::string T3DMaterialLibrary::GetNameOfLibMaterial(const T3DMaterialLibrary* library,
                                                     const T3DLibMaterial* libMaterial) {
  return library && libMaterial ? library->Materials().GetNameOfLibMaterial(libMaterial) : std::string();
}

T3DLibMaterial* T3DMaterialLibrary::AddTexturedItem(const std::string& materialName) {
  T3DLibMaterial* item = Materials().Add();
  // SetName makes the name unique, so the item may end up named "name1". An empty name leaves the
  // default "LibMaterial…" name.
  item->SetName(materialName);
  T3DTexture& texture = item->Material().Texture();
  texture.SetMinFilter(T3DMinFilter::miLinearMipmapLinear);
  texture.SetMagFilter(T3DMagFilter::maLinear);
  texture.SetTextureMode(T3DTextureMode::tmModulate);
  texture.SetDisabled(false);
  return item;
}

T3DLibMaterial* T3DMaterialLibrary::AddTextureMaterial(const std::string& materialName, const std::string& fileName,
                                                       bool persistent) {
  T3DLibMaterial* item = AddTexturedItem(materialName);
  T3DTexture& texture = item->Material().Texture();
  if (persistent) {
    // The image class is set before Image() is used, so the image that loads the file has the
    // persistent class.
    texture.SetImageClassName("T3DPersistentImage");
    if (!fileName.empty()) texture.Image().LoadFromFile(fileName);
  } else {
    texture.SetImageClassName("T3DPicFileImage");
    // dynamic_cast on a reference throws std::bad_cast if the image is not of the picture-file
    // class.
    dynamic_cast<T3DPicFileImage&>(texture.Image()).SetPictureFileName(fileName);
  }
  return item;
}

T3DLibMaterial* T3DMaterialLibrary::AddTextureMaterial(const std::string& materialName, const TGraphic& graphic) {
  T3DLibMaterial* item = AddTexturedItem(materialName);
  item->Material().Texture().Image().Assign(&graphic);
  return item;
}

void T3DMaterialLibrary::DestroyHandles() {
  // Each item, then the chain of items the second textures name, each item
  // once: a chain that comes back on itself ends.
  std::set<const T3DLibMaterial*> visited;
  for (int i = 0; i < Materials().Count(); ++i) {
    T3DLibMaterial* item = Materials().Items(i);
    while (item && visited.insert(item).second) {
      item->Material().DestroyHandles();
      // Follows second textures by name rather than through the resolved pointer, so it also
      // reaches items that Apply has not yet linked.
      item = item->Texture2Name().empty() ? nullptr : Materials().GetLibMaterialByName(item->Texture2Name());
    }
  }
}

void T3DMaterialLibrary::ResolveTextureFile(std::string& textureFileName) {
  // The handler may rewrite the name first, for example to make it absolute, which then skips the
  // folder search.
  if (OnTextureNeeded) OnTextureNeeded(this, textureFileName);
  if (IsAbsoluteTextureName(textureFileName)) return;
  for (const std::string& folder : FTexturePathList) {
    const std::string candidate = folder + textureFileName;
    std::error_code error;
    // Tries the data-file check when a stream handler is set and falls back to the filesystem. The
    // error_code overload never throws. For example, folder "tex/" and name "wood.jpg" give
    // "tex/wood.jpg". If no folder holds the file, the name is left unchanged.
    const bool found = (ContexteGlMaterials().FileStreamEvent && DataFileExists(candidate)) ||
                       std::filesystem::exists(candidate, error);
    if (found) {
      textureFileName = candidate;
      return;
    }
  }
}

}  // namespace gl
