#pragma once
// The change-notification bases of the engine: persistent sub-objects that
// tell their owner when they change, components that receive progress ticks,
// components that pass change notices up their owner chain, and an owned
// collection that tells its owning component.  A notice names the object
// that sends it; a batch between BeginUpdate and EndUpdate sends one.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "gl/core/classes.h"

namespace gl {

// A handler that most objects never get: it takes one pointer until one is
// given, and is then made on the heap.  It reads, is given and is called as
// the std::function F it holds: assignment of anything F takes (an empty
// handler frees it), a test for a handler, a call, copies.
template <class F>
class TRareEvent {
 public:
  TRareEvent() = default;
  TRareEvent(const TRareEvent& other) : f_(other.f_ ? std::make_unique<F>(*other.f_) : nullptr) {}
  TRareEvent& operator=(const TRareEvent& other) {
    if (this != &other) f_ = other.f_ ? std::make_unique<F>(*other.f_) : nullptr;
    return *this;
  }
  TRareEvent(TRareEvent&&) noexcept = default;
  TRareEvent& operator=(TRareEvent&&) noexcept = default;
  template <class G>
    requires std::is_constructible_v<F, G&&> && (!std::is_same_v<std::remove_cvref_t<G>, TRareEvent>)
  TRareEvent& operator=(G&& handler) {
    F f(std::forward<G>(handler));
    if (f) {
      f_ = std::make_unique<F>(std::move(f));
    } else {
      f_.reset();
    }
    return *this;
  }
  explicit operator bool() const { return f_ != nullptr; }
  // The handler, or an empty one.
  const F& Get() const {
    static const F none;
    return f_ ? *f_ : none;
  }
  template <class... A>
  decltype(auto) operator()(A&&... args) const {
    return (*f_)(std::forward<A>(args)...);
  }

 private:
  std::unique_ptr<F> f_;
};

// Hears change notices.  Inherited virtually: an object that hears both
// kinds of notice of the materials is one listener, not two.
class I3DNotifyAble {
 public:
  virtual ~I3DNotifyAble() = default;
  virtual void NotifyChange(TObject* sender) = 0;
};

// The time step and time of one progress tick.
struct T3DProgressTimes {
  double DeltaTime;
  double NewTime;
  float SqrDeltaTime;
  float InvSqrDeltaTime;
};

using T3DProgressEvent = std::function<void(TObject* sender, double deltaTime, double newTime)>;

// Receives progress ticks.
class I3DProgessAble {
 public:
  virtual ~I3DProgessAble() = default;
  virtual void DoProgress(const T3DProgressTimes& progressTime) = 0;
};

// A persistent object that answers interface queries without tying its life
// to them.
class T3DInterfacedPersistent : public TPersistent {};

// A sub-object (colour, coordinates, material part) that tells its owner
// when it changes.
class T3DUpdateAbleObject : public T3DInterfacedPersistent, public virtual I3DNotifyAble {
 public:
  explicit T3DUpdateAbleObject(TPersistent* owner = nullptr) : owner_(owner) {}

  TPersistent* Owner() const { return owner_; }
  TPersistent* GetOwner() const override { return owner_; }
  int Updating() const { return updating_; }
  const TNotifyEvent& OnNotifyChange() const { return onNotifyChange_.Get(); }
  void SetOnNotifyChange(TNotifyEvent event) { onNotifyChange_ = std::move(event); }

  // Nothing while an update is open; otherwise the owner, when it is an
  // update-able object or component, then OnNotifyChange, each told that
  // this object changed (whatever sender was).
  void NotifyChange(TObject* sender) override;
  // Does nothing here; descendants holding components override it.
  virtual void Notification(TComponent* sender, TOperation operation);
  void BeginUpdate() { ++updating_; }
  // The last EndUpdate of a batch sends its one notice; one EndUpdate too
  // many fails the assertion.
  void EndUpdate();

 private:
  TPersistent* owner_;
  int updating_ = 0;
  // Made when a handler is given: few sub-objects have one.
  TRareEvent<TNotifyEvent> onNotifyChange_;
};

// A component that receives progress ticks (ignored here).
class T3DCadenceAbleComponent : public TComponent, public I3DProgessAble {
 public:
  explicit T3DCadenceAbleComponent(TComponent* owner) : TComponent(owner) {}
  void DoProgress(const T3DProgressTimes& progressTime) override;
};

// A component that passes change notices to its component owner.
class T3DUpdateAbleComponent : public T3DCadenceAbleComponent, public virtual I3DNotifyAble {
 public:
  explicit T3DUpdateAbleComponent(TComponent* owner) : T3DCadenceAbleComponent(owner) {}
  // The owner, when it is an update-able component, is told that this
  // component changed; nothing otherwise.
  void NotifyChange(TObject* sender) override;
};

// A collection owned by an object; owned by an update-able component, it
// tells it of every change, naming itself.
class TGNotifyCollection : public TOwnedCollection {
 public:
  TGNotifyCollection(TPersistent* owner, TItemClass itemClass);

  const TNotifyEvent& OnNotifyChange() const { return onNotifyChange_; }
  void SetOnNotifyChange(TNotifyEvent event) { onNotifyChange_ = std::move(event); }

 protected:
  void Update(TCollectionItem* item) override;

 private:
  TNotifyEvent onNotifyChange_;
};

}  // namespace gl
