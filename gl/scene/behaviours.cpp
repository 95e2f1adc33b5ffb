/*
 * Implements the stream format of behaviours and effects, and the rules by which their collections
 * take items and drive them. On writing, each class level writes its parent's data and then a
 * version of 0. On reading, the inherited data is read only when the owning collection's archive
 * version is above 0. The collections admit items by class, report a name path under their owner,
 * and pass progress ticks to their items in order. The effects collection also splits rendering
 * into before-object, after-object and after-scene passes.
 */
#include "gl/scene/behaviours.h"

#include "gl/core/exceptions.h"
#include "gl/core/persistent_classes.h"
#include "gl/scene/base_scene_object.h"

namespace gl {

namespace {

// The version of the stream the item's collection was read from; an item
// outside any collection reads the current form.
int32_t ArchiveVersionOf(const TXCollectionItem& item) {
  // An item outside any collection counts as version 1, so it reads the inherited record.
  return item.Owner() ? item.Owner()->ArchiveVersion() : 1;
}

// This class's own version, after the inherited data: 0 is the only one.
void ReadOwnVersion(T3DVirtualReader& reader, const std::string& className) {
  const int32_t version = reader.ReadInteger();
  // Any version other than 0 raises an error.
  if (version != 0) RaiseArchiveVersionError(className, version);
}

void CheckSceneObjectOwner(const TPersistent* owner) {
  Assert(dynamic_cast<const T3DBaseSceneObject*>(owner) != nullptr, "The owner must be a scene object");
}

// The owner's name path followed by suffix, or the class name.
std::string CollectionNamePath(const TXCollection& collection, const char* suffix) {
  if (const TPersistent* owner = collection.Owner()) {
    const std::string path = owner->GetNamePath();
    // An owner with an empty name path falls back to the class name.
    if (!path.empty()) return path + suffix;
  }
  return collection.ClassName();
}

}  // namespace

// --- Items ------------------------------------------------------------------------------

void T3DBaseBehaviour::WriteData(T3DBinaryWriter& writer) const {
  TXCollectionItem::WriteData(writer);
  // This level's version, which ReadOwnVersion checks on reading.
  writer.WriteInteger(0);
}

void T3DBaseBehaviour::ReadData(T3DVirtualReader& reader) {
  // A version 0 stream holds no item record, so only this level's version integer is read.
  if (ArchiveVersionOf(*this) > 0) TXCollectionItem::ReadData(reader);
  ReadOwnVersion(reader, ClassName());
}

void T3DBaseBehaviour::DoProgress(const T3DProgressTimes&) {}

void T3DEffect::WriteData(T3DBinaryWriter& writer) const {
  T3DBaseBehaviour::WriteData(writer);
  writer.WriteInteger(0);
}

void T3DEffect::ReadData(T3DVirtualReader& reader) {
  // From a version 0 stream, an effect skips the whole behaviour read, so it reads a single
  // version integer.
  if (ArchiveVersionOf(*this) > 0) T3DBaseBehaviour::ReadData(reader);
  ReadOwnVersion(reader, ClassName());
}

void T3DEffect::Render(T3DRenderContextInfo&) {}

// --- Behaviours -------------------------------------------------------------------------

T3DBehaviours::T3DBehaviours(TPersistent* owner) : TXCollection(owner) { CheckSceneObjectOwner(owner); }

TXCollectionItemClass T3DBehaviours::ItemsClass() const { return XClass<T3DBehaviour>(); }

bool T3DBehaviours::CanAdd(TXCollectionItemClass c) const {
  // An item made straight by its class is checked here only: keep out
  // every class that is not a behaviour.
  if (c->InheritsFrom(XClass<T3DEffect>()) || !c->InheritsFrom(XClass<T3DBehaviour>())) return false;
  return TXCollection::CanAdd(c);
}

std::string T3DBehaviours::GetNamePath() const { return CollectionNamePath(*this, ".Behaviours"); }

// The cast is unchecked; CanAdd ensures that each item is a behaviour.
T3DBehaviour* T3DBehaviours::GetBehaviour(int index) const { return static_cast<T3DBehaviour*>(Items(index)); }

void T3DBehaviours::DoProgress(const T3DProgressTimes& progressTime) {
  for (int i = 0; i < Count(); ++i) GetBehaviour(i)->DoProgress(progressTime);
}

// --- Effects ----------------------------------------------------------------------------

T3DEffects::T3DEffects(TPersistent* owner) : TXCollection(owner) { CheckSceneObjectOwner(owner); }

TXCollectionItemClass T3DEffects::ItemsClass() const { return XClass<T3DEffect>(); }

bool T3DEffects::CanAdd(TXCollectionItemClass c) const {
  return c->InheritsFrom(XClass<T3DEffect>()) && TXCollection::CanAdd(c);
}

std::string T3DEffects::GetNamePath() const { return CollectionNamePath(*this, ".Effects"); }

T3DEffect* T3DEffects::GetEffect(int index) const { return static_cast<T3DEffect*>(Items(index)); }

void T3DEffects::DoProgress(const T3DProgressTimes& progressTime) {
  for (int i = 0; i < Count(); ++i) GetEffect(i)->DoProgress(progressTime);
}

void T3DEffects::RenderPreEffects(T3DRenderContextInfo& rci) {
  for (int i = 0; i < Count(); ++i) {
    T3DEffect* effect = GetEffect(i);
    switch (effect->Stage()) {
      case T3DEffectStage::esBeforeObject:
        effect->Render(rci);
        break;
      case T3DEffectStage::esAfterScene:
        // Queued for after the whole scene, and skipped when the record has no list.
        if (rci.AfterRenderEffects) rci.AfterRenderEffects->Add(effect);
        break;
      case T3DEffectStage::esNone:
      case T3DEffectStage::esAfterObject:
        break;
    }
  }
}

void T3DEffects::RenderPostEffects(T3DRenderContextInfo& rci) {
  for (int i = 0; i < Count(); ++i) {
    T3DEffect* effect = GetEffect(i);
    // Effects of any other stage are skipped in this pass.
    if (effect->Stage() == T3DEffectStage::esAfterObject) effect->Render(rci);
  }
}

}  // namespace gl
