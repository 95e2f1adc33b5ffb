#pragma once
// What a scene object can carry beside its drawing: behaviours, advanced in
// time by the scene's progress ticks, and effects, behaviours that may also
// render around their object.  Each kind lives in its own collection of
// items of several classes, owned by the scene object (made on first
// access) and streamed as an "XCOL" stream.  Only the base classes are
// here: concrete behaviours and effects derive from T3DBehaviour and
// T3DEffect and describe their class as every collection item does
// (gl/core/xcollection.h).
#include <string>

#include "gl/core/base_classes.h"
#include "gl/core/render_context_info.h"
#include "gl/core/xcollection.h"

namespace gl {

class T3DBaseSceneObject;

// The common base of behaviours and effects.
class T3DBaseBehaviour : public TXCollectionItem {
 public:
  using Inherited = TXCollectionItem;

  // The item record (version 0, the name), then this class's version 0.
  void WriteData(T3DBinaryWriter& writer) const override;
  // The item record only when the collection was read from a stream of
  // version 1 or more (an older stream holds this class's version alone),
  // then this class's version; a version other than 0 raises
  // EFilerException.
  void ReadData(T3DVirtualReader& reader) override;

  // Advances the behaviour in time; nothing here.
  virtual void DoProgress(const T3DProgressTimes& progressTime);
};

// The item class of the behaviours' collections.
class T3DBehaviour : public T3DBaseBehaviour {
 public:
  using Inherited = T3DBaseBehaviour;
};

// When an effect renders: not at all, just before its object's own
// drawing, just after it, or once the whole scene is drawn.
enum class T3DEffectStage { esNone, esBeforeObject, esAfterObject, esAfterScene };

// The item class of the effects' collections.
class T3DEffect : public T3DBaseBehaviour {
 public:
  using Inherited = T3DBaseBehaviour;

  // The behaviour's data, then this class's version 0.
  void WriteData(T3DBinaryWriter& writer) const override;
  // The behaviour's data only from a stream of version 1 or more, then this
  // class's version, which must be 0 (EFilerException otherwise).
  void ReadData(T3DVirtualReader& reader) override;

  // Draws the effect; nothing here.
  virtual void Render(T3DRenderContextInfo& rci);
  // esNone here: a plain effect never renders.
  virtual T3DEffectStage Stage() const { return T3DEffectStage::esNone; }
};

// The behaviours of one scene object.
class T3DBehaviours : public TXCollection {
 public:
  // owner must be a scene object (EAssertionFailed otherwise).
  explicit T3DBehaviours(TPersistent* owner);

  TXCollectionItemClass ItemsClass() const override;
  // Behaviours only: an effect class, or a class outside T3DBehaviour, is
  // refused; then the collection's own rule.
  bool CanAdd(TXCollectionItemClass c) const override;
  // "<owner's name path>.Behaviours", or the class name when the owner has
  // no name path.
  std::string GetNamePath() const override;
  T3DBehaviour* GetBehaviour(int index) const;
  // Each behaviour's DoProgress, in order.
  void DoProgress(const T3DProgressTimes& progressTime);
};

// The effects of one scene object.
class T3DEffects : public TXCollection {
 public:
  // owner must be a scene object (EAssertionFailed otherwise).
  explicit T3DEffects(TPersistent* owner);

  TXCollectionItemClass ItemsClass() const override;
  // Effects only, then the collection's own rule.
  bool CanAdd(TXCollectionItemClass c) const override;
  // "<owner's name path>.Effects", or the class name when the owner has no
  // name path.
  std::string GetNamePath() const override;
  T3DEffect* GetEffect(int index) const;
  // Each effect's DoProgress, in order.
  void DoProgress(const T3DProgressTimes& progressTime);

  // Called by the owner's render just before its own drawing: the effects
  // of stage esBeforeObject render, in order, and those of stage
  // esAfterScene join rci.AfterRenderEffects (when the record has that
  // list), so that each is queued once per render of its object.
  void RenderPreEffects(T3DRenderContextInfo& rci);
  // Called just after the owner's own drawing: the effects of stage
  // esAfterObject render, in order.
  void RenderPostEffects(T3DRenderContextInfo& rci);
};

}  // namespace gl
