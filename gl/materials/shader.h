#pragma once
// The base of shaders: objects a library material applies before, after or
// instead of its material.  It fixes the protocol (initialisation once per
// context, balanced application, more passes while UnApply answers True,
// the library materials told of its changes, the reaction to a failed
// initialisation); a concrete shader overrides InitializeShader,
// ApplyShader, UnApplyShader and FinalizeShader.  One application gives at
// most MaxPasses passes: a shader that asks for more (the base class asks
// for another pass at every un-application) never balances its
// application, which fails as an unbalanced one instead of drawing forever.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gl/core/base_classes.h"
#include "gl/core/context_handles.h"
#include "gl/core/exceptions.h"

namespace gl {

class T3DLibMaterial;
struct T3DRenderContextInfo;

class EGLShaderException : public Exception {
 public:
  using Exception::Exception;
};

// When a library material applies its shader: before its material (and
// un-applies it after), after it (un-applied first), or instead of it.
enum class T3DShaderStyle : uint8_t { ssHighLevel, ssLowLevel, ssReplace };
enum class T3DShaderFailedInitAction : uint8_t {
  fiaSilentDisable, fiaRaiseStandardException, fiaRaiseHandledException, fiaReRaiseException
};

class T3DShader : public T3DUpdateAbleComponent {
 public:
  // Enabled, low-level, raising on a failed initialisation.
  explicit T3DShader(TComponent* owner = nullptr);
  // Deletes its objects in every context and finalises; every library
  // material using it is left with no shader.  (A subclass finalises its
  // own objects in its own destructor.)
  ~T3DShader() override;

  bool Enabled() const { return FEnabled; }
  // "Shader is active." while active.
  void SetEnabled(bool value);
  T3DShaderStyle ShaderStyle = T3DShaderStyle::ssLowLevel;
  T3DShaderFailedInitAction FailedInitAction = T3DShaderFailedInitAction::fiaRaiseStandardException;
  bool ShaderActive() const { return FShaderActive; }
  T3DVirtualHandle& VirtualHandle() const { return *FVirtualHandle; }

  // Nothing inside an update; otherwise every user library material, from
  // the last, is told, then the shader finalises.
  void NotifyChange(TObject* sender) override;
  void BeginUpdate() { ++FUpdateCount; }
  // The last one notifies.
  void EndUpdate();

  // "Unbalanced shader application." when already active.  Enabled: the
  // initialisation runs in a context that needs it, then ApplyShader.
  void Apply(T3DRenderContextInfo& rci, TObject* sender);
  // "Unbalanced shader application." when not active.  True asks for one
  // more pass; the shader stays active until it answers False.  Asking for
  // a pass beyond MaxPasses leaves the shader inactive (the next frame
  // applies it anew, and it can be disabled) and fails "Unbalanced shader
  // application.".
  bool UnApply(T3DRenderContextInfo& rci);
  static constexpr int MaxPasses = 256;

  void RegisterUser(T3DLibMaterial* libMaterial);
  void UnRegisterUser(T3DLibMaterial* libMaterial);
  const std::vector<T3DLibMaterial*>& Users() const { return FLibMatUsers; }

  // From another shader: style, failure action, then Enabled.
  void Assign(const TPersistent* source) override;

  // What a failed initialisation does, by FailedInitAction.
  virtual void HandleInitFailure(const std::string& failedInitMessage);
  // "Your hardware/driver doesn't support shader "<name>"!".
  virtual std::string NotSupportedMessage() const;
  virtual bool ShaderSupported() const { return true; }

 protected:
  virtual void InitializeShader(T3DRenderContextInfo& rci, TObject* sender) {
    (void)rci;
    (void)sender;
  }
  virtual void ApplyShader(T3DRenderContextInfo& rci, TObject* sender) {
    (void)rci;
    (void)sender;
  }
  // True: one more pass.
  virtual bool UnApplyShader(T3DRenderContextInfo& rci) {
    (void)rci;
    return true;
  }
  virtual void FinalizeShader() {}
  // Every context initialises again at its next application.
  void DoFinalize();

 private:
  bool FEnabled = true;
  std::vector<T3DLibMaterial*> FLibMatUsers;
  std::unique_ptr<T3DVirtualHandle> FVirtualHandle;
  int FUpdateCount = 0;
  bool FShaderActive = false;
  int FPasses = 0;  // the passes of the current application un-applied
};

}  // namespace gl
