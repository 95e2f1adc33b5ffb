/*
 * Base shader that uses a virtual handle, whose object name is only 1 or 0, to record whether it
 * has been initialised in the current context, and that brackets rendering with Apply and UnApply.
 * Apply initialises on first use or after a change, then applies. UnApply is called until it
 * returns false, each call counting as one pass, capped at MaxPasses. Library materials register
 * as users; a change notifies them from the back of the list and then finalises, and the
 * destructor detaches each user.
 */
#include "gl/materials/shader.h"

#include <algorithm>

#include "gl/materials/material_library.h"

namespace gl {

namespace {
constexpr const char* UnbalancedShaderApplication = "Unbalanced shader application.";
}  // namespace

T3DShader::T3DShader(TComponent* owner)
    : T3DUpdateAbleComponent(owner), FVirtualHandle(std::make_unique<T3DVirtualHandle>()) {
  // The handle's object stands for "initialised in this context".
  FVirtualHandle->OnAllocate = [](T3DVirtualHandle*, GLuint& name) { name = 1; };
  FVirtualHandle->OnDestroy = [](T3DVirtualHandle*, GLuint& name) { name = 0; };
}

T3DShader::~T3DShader() {
  FVirtualHandle->DestroyHandle();
  DoFinalize();
  std::vector<T3DLibMaterial*> users;
  // Users are moved out first, so the member list cannot change under the loop while each one is
  // detached.
  users.swap(FLibMatUsers);
  for (auto user = users.rbegin(); user != users.rend(); ++user) (*user)->SetShader(nullptr);
}

void T3DShader::SetEnabled(bool value) {
  Assert(!FShaderActive, "Shader is active.");
  if (value == FEnabled) return;
  FEnabled = value;
  NotifyChange(this);
}

void T3DShader::NotifyChange(TObject*) {
  // Notification is suppressed while updates are pending; EndUpdate calls this once the count
  // falls to zero.
  if (FUpdateCount != 0) return;
  // Walks from the back and checks the index on each pass, since a notified user may shrink the
  // list.
  for (size_t i = FLibMatUsers.size(); i-- > 0;) {
    if (i < FLibMatUsers.size()) FLibMatUsers[i]->NotifyUsers();
  }
  DoFinalize();
}

void T3DShader::EndUpdate() {
  --FUpdateCount;
  if (FUpdateCount == 0) NotifyChange(this);
}

void T3DShader::DoFinalize() {
  FVirtualHandle->NotifyChangesOfData();
  FinalizeShader();
}

void T3DShader::Apply(T3DRenderContextInfo& rci, TObject* sender) {
  Assert(!FShaderActive, UnbalancedShaderApplication);
  if (FEnabled) {
    if (FVirtualHandle->IsDataNeedUpdate()) {
      FVirtualHandle->AllocateHandle();
      // Checked again after AllocateHandle, so initialisation runs only if the data still needs
      // updating.
      if (FVirtualHandle->IsDataNeedUpdate()) {
        InitializeShader(rci, sender);
        FVirtualHandle->NotifyDataUpdated();
      }
    }
    ApplyShader(rci, sender);
  }
  FShaderActive = true;
  FPasses = 0;
}

bool T3DShader::UnApply(T3DRenderContextInfo& rci) {
  Assert(FShaderActive, UnbalancedShaderApplication);
  // A disabled shader ends after one UnApply with no pass counted.
  if (!FEnabled) {
    FShaderActive = false;
    return false;
  }
  const bool again = UnApplyShader(rci);
  ++FPasses;
  if (!again) {
    FShaderActive = false;
  } else if (FPasses >= MaxPasses) {
    FShaderActive = false;
    AssertionFailed(UnbalancedShaderApplication);
  }
  return again;
}

void T3DShader::RegisterUser(T3DLibMaterial* libMaterial) {
  // Duplicates are ignored, so each user is notified once per change.
  if (std::find(FLibMatUsers.begin(), FLibMatUsers.end(), libMaterial) == FLibMatUsers.end()) {
    FLibMatUsers.push_back(libMaterial);
  }
}

void T3DShader::UnRegisterUser(T3DLibMaterial* libMaterial) {
  const auto it = std::find(FLibMatUsers.begin(), FLibMatUsers.end(), libMaterial);
  if (it != FLibMatUsers.end()) FLibMatUsers.erase(it);
}

void T3DShader::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DShader*>(source)) {
    ShaderStyle = other->ShaderStyle;
    FailedInitAction = other->FailedInitAction;
    SetEnabled(other->FEnabled);
    return;
  }
  T3DUpdateAbleComponent::Assign(source);
}

void T3DShader::HandleInitFailure(const std::string& failedInitMessage) {
  switch (FailedInitAction) {
    case T3DShaderFailedInitAction::fiaSilentDisable: return;
    case T3DShaderFailedInitAction::fiaRaiseStandardException: throw EGLShaderException(NotSupportedMessage());
    case T3DShaderFailedInitAction::fiaRaiseHandledException:
      // Raised and handled at once: nothing reaches the caller.
      try {
        throw EGLShaderException(NotSupportedMessage());
      } catch (const EGLShaderException&) {
      }
      return;
    case T3DShaderFailedInitAction::fiaReRaiseException:
      throw EGLShaderException(failedInitMessage.empty() ? NotSupportedMessage() : failedInitMessage);
  }
  // Reached only for a value outside the four cases.
  AssertionFailed("Error: Unknown type!");
}

std::string T3DShader::NotSupportedMessage() const {
  return "Your hardware/driver doesn't support shader \"" + (Name().empty() ? ClassName() : Name()) + "\"!";
}

}  // namespace gl
