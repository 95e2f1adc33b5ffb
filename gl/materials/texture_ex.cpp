/*
 * Each item holds a texture, the unit it binds to, and offset and scale coordinates whose changes
 * rebuild the item's texture matrix through UpdateItemMatrix. Applying an item pushes that matrix
 * on its unit's texture stack and then binds the texture through T3DTexture's Apply variants;
 * UnApply unbinds it and pops the matrix, and FApplied pairs the two so a pop only follows a push.
 * The collection applies the items the driver has units for and hands the coordinator a bitmask of
 * the user-mapped units above 0. Change notices go from the item to the collection to the owning
 * material.
 */
#include "gl/materials/texture_ex.h"

#include "gl/core/context.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/render_context_info.h"
#include "gl/core/state_cache.h"
#include "gl/core/vector_geometry.h"

namespace gl {

namespace {

constexpr TMatrix4f kIdentity{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
// W is 0 in the scale, but SameXYZ compares only X, Y and Z, so W never decides whether the matrix
// is the identity.
constexpr TVector4f kNoOffset{0, 0, 0, 0}, kUnitScale{1, 1, 1, 0};

T3DExtensionsAndEntryPoints& CurrentGL() { return *ContexteGlCore().vCurrentGL; }

void SwitchToUnit(T3DRenderContextInfo& rci, int unit) {
  // Without ARB_multitexture no unit is selected, so the texture-matrix calls act on whichever
  // unit is already active.
  if (CurrentGL().ARB_multitexture) rci.GLStates->SetActiveTexture(GLuint(unit));
}

bool SameXYZ(const TVector4f& a, const TVector4f& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

}  // namespace

T3DTextureExItem::T3DTextureExItem(TCollection* collection)
    : TCollectionItem(collection), FTextureIndex(ID()), FTextureMatrix(kIdentity) {
  FTexture = std::make_unique<T3DTexture>(this);
  FTextureOffset = std::make_unique<T3DCoordinates3>();
  FTextureOffset->Initialize(kNoOffset);
  FTextureScale = std::make_unique<T3DCoordinates3>();
  FTextureScale->Initialize(kUnitScale);
  // Editing the offset or scale rebuilds the matrix and sends a notice; the lambdas capture this,
  // which is safe to use because the item owns both coordinate objects.
  FTextureOffset->SetOnNotifyChange([this](TObject*) { UpdateItemMatrix(); });
  FTextureScale->SetOnNotifyChange([this](TObject*) { UpdateItemMatrix(); });
}

T3DTextureExItem::~T3DTextureExItem() = default;

void T3DTextureExItem::Assign(const TPersistent* source) {
  if (const auto* item = dynamic_cast<const T3DTextureExItem*>(source)) {
    // Each setter sends its own notice, and one more is sent after all four, so one Assign sends
    // several notices.
    SetTexture(*item->FTexture);
    SetTextureIndex(item->FTextureIndex);
    SetTextureOffset(*item->FTextureOffset);
    SetTextureScale(*item->FTextureScale);
    NotifyChange(this);
  } else {
    TCollectionItem::Assign(source);
  }
}

std::string T3DTextureExItem::DisplayName() const { return "Tex [" + std::to_string(FTextureIndex) + "]"; }

void T3DTextureExItem::SetTexture(const T3DTexture& value) {
  FTexture->Assign(&value);
  NotifyChange(this);
}

void T3DTextureExItem::SetTextureIndex(int value) {
  if (value < 0) value = 0;
  if (value == FTextureIndex) return;
  FTextureIndex = value;
  NotifyChange(this);
}

void T3DTextureExItem::SetTextureOffset(const T3DCoordinates3& value) {
  FTextureOffset->Assign(&value);
  NotifyChange(this);
}

void T3DTextureExItem::SetTextureScale(const T3DCoordinates3& value) {
  FTextureScale->Assign(&value);
  NotifyChange(this);
}

T3DTextureEx* T3DTextureExItem::Owning() const { return dynamic_cast<T3DTextureEx*>(Collection()); }

void T3DTextureExItem::NotifyChange(TObject* sender) {
  (void)sender;
  // A notice goes no further when the item's collection is not a T3DTextureEx.
  if (T3DTextureEx* collection = Owning()) collection->NotifyChange(this);
}

void T3DTextureExItem::NotifyTexMapChange(TObject* sender) {
  T3DTextureEx* collection = Owning();
  if (!collection) return;
  if (auto* owner = dynamic_cast<I3DTextureNotifyAble*>(collection->Owner())) owner->NotifyTexMapChange(sender);
}

void T3DTextureExItem::UpdateItemMatrix() {
  const TVector4f& offset = FTextureOffset->AsVector();
  const TVector4f& scale = FTextureScale->AsVector();
  // For example, offset (0,0,0) with scale (2,2,1) is not the identity, so the scale-translation
  // matrix is built. When the values are the identity, the old matrix is kept, but Apply loads the
  // identity instead.
  FTextureMatrixIsIdentity = SameXYZ(offset, kNoOffset) && SameXYZ(scale, kUnitScale);
  if (!FTextureMatrixIsIdentity) FTextureMatrix = BuildScaleTranslationMatrix(scale, offset);
  NotifyChange(this);
}

void T3DTextureExItem::Apply(T3DRenderContextInfo& rci) {
  // The flag is cleared first, so a disabled texture leaves FApplied false and the next UnApply
  // pops nothing.
  FApplied = false;
  if (FTexture->Disabled()) return;
  T3DExtensionsAndEntryPoints& g = CurrentGL();
  SwitchToUnit(rci, FTextureIndex);
  g.MatrixMode(GL_TEXTURE);
  g.PushMatrix();
  if (FTextureMatrixIsIdentity) {
    g.LoadIdentity();
  } else {
    g.LoadMatrixf(&FTextureMatrix.X.X);
  }
  g.MatrixMode(GL_MODELVIEW);
  // Unit 0 is selected again before the texture binds, because the texture's Apply methods choose
  // their own unit.
  SwitchToUnit(rci, 0);
  // ApplyAsTextureN binds on unit n - 1, so unit k is passed as n = k + 1. Unit 1 goes through
  // ApplyAsTexture2, which is n = 2.
  if (FTextureIndex == 0) {
    FTexture->Apply(rci);
  } else if (FTextureIndex == 1) {
    FTexture->ApplyAsTexture2(rci, nullptr);
  } else {
    FTexture->ApplyAsTextureN(FTextureIndex + 1, rci, nullptr);
  }
  FApplied = true;
}

void T3DTextureExItem::UnApply(T3DRenderContextInfo& rci) {
  if (!FApplied) return;
  // The texture is unbound before its unit's matrix is popped, which is the reverse of the order
  // used in Apply.
  if (FTextureIndex == 0) {
    FTexture->UnApply(rci);
  } else if (FTextureIndex == 1) {
    FTexture->UnApplyAsTexture2(rci, false);
  } else {
    FTexture->UnApplyAsTextureN(FTextureIndex + 1, rci, false);
  }
  T3DExtensionsAndEntryPoints& g = CurrentGL();
  SwitchToUnit(rci, FTextureIndex);
  g.MatrixMode(GL_TEXTURE);
  g.PopMatrix();
  g.MatrixMode(GL_MODELVIEW);
  SwitchToUnit(rci, 0);
  FApplied = false;
}

// --- The collection -----------------------------------------------------------------------

T3DTextureEx::T3DTextureEx(T3DUpdateAbleObject* owner)
    : TCollection([](TCollection* c) { return new T3DTextureExItem(c); }), FOwner(owner) {}

void T3DTextureEx::NotifyChange(TObject* sender) {
  (void)sender;
  if (FOwner) FOwner->NotifyChange(this);
}

void T3DTextureEx::Loaded() {
  // Rebuilds each item's identity flag and matrix from its current offset and scale; each item
  // also sends a notice.
  for (int i = 0; i < Count(); ++i) Items(i)->UpdateItemMatrix();
}

bool T3DTextureEx::IsTextureEnabled(int unit) const {
  for (int i = 0; i < Count(); ++i) {
    T3DTextureExItem* item = Items(i);
    if (item->TextureIndex() == unit && item->Texture().Enabled()) return true;
  }
  return false;
}

void T3DTextureEx::Apply(T3DRenderContextInfo& rci) {
  T3DExtensionsAndEntryPoints& g = CurrentGL();
  if (!g.ARB_multitexture) return;
  GLint units = 0;
  // The unit count is asked of the driver on every Apply.
  g.GetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  uint32_t mask = 0;
  for (int i = 0; i < Count(); ++i) {
    T3DTextureExItem* item = Items(i);
    // An item on a unit the driver lacks is not applied at all, and its FApplied keeps whatever
    // value it had before.
    if (item->TextureIndex() >= units) continue;
    item->Apply(rci);
    if (item->Applied() && item->TextureIndex() > 0 &&
        item->Texture().MappingMode() == T3DTextureMappingMode::tmmUser) {
      // A bit is set only for user-mapped units above 0. The % 32 folds higher units onto low
      // bits, so unit 33 sets bit 1.
      mask |= uint32_t{1} << (item->TextureIndex() % 32);
    }
  }
  if (mask != 0) ContexteGlCore().vCurrentGLContext->MultitextureCoordinator().MapTexCoordToArbitraryAdd(mask);
}

void T3DTextureEx::UnApply(T3DRenderContextInfo& rci) {
  if (!CurrentGL().ARB_multitexture) return;
  // Every item is visited, and each one un-applies only if its own FApplied is set.
  for (int i = 0; i < Count(); ++i) Items(i)->UnApply(rci);
}

}  // namespace gl
