/*
 * Carries change notices upward: a sub-object outside a batch tells its update-able owner, a
 * component passes notices to its update-able component owner, and a notify collection tells its
 * owning component after each update, naming itself as sender.
 */
#include "gl/core/base_classes.h"

#include "gl/core/exceptions.h"

namespace gl {

void T3DUpdateAbleObject::NotifyChange(TObject*) {
  if (updating_ != 0) return;
  if (auto* object = dynamic_cast<T3DUpdateAbleObject*>(owner_)) {
    // The owner is told that this object changed; the sender passed in is dropped.
    object->NotifyChange(this);
  } else if (auto* component = dynamic_cast<T3DUpdateAbleComponent*>(owner_)) {
    component->NotifyChange(this);
  }
  if (onNotifyChange_) onNotifyChange_(this);
}

void T3DUpdateAbleObject::Notification(TComponent*, TOperation) {}

void T3DUpdateAbleObject::EndUpdate() {
  Assert(updating_ > 0);
  --updating_;
  if (updating_ == 0) NotifyChange(this);
}

void T3DCadenceAbleComponent::DoProgress(const T3DProgressTimes&) {}

void T3DUpdateAbleComponent::NotifyChange(TObject*) {
  if (auto* owner = dynamic_cast<T3DUpdateAbleComponent*>(Owner())) owner->NotifyChange(this);
}

TGNotifyCollection::TGNotifyCollection(TPersistent* owner, TItemClass itemClass)
    : TOwnedCollection(owner, std::move(itemClass)) {
  // The handler is only set for an update-able component owner; any other owner leaves it empty
  // until SetOnNotifyChange gives one.
  if (auto* component = dynamic_cast<T3DUpdateAbleComponent*>(owner))
    onNotifyChange_ = [component](TObject* sender) { component->NotifyChange(sender); };
}

void TGNotifyCollection::Update(TCollectionItem* item) {
  TOwnedCollection::Update(item);
  if (onNotifyChange_) onNotifyChange_(this);
}

}  // namespace gl
