// The shader base through a test shader that records what it is asked:
// its defaults, updates and notices, the initialisation once per context,
// the passes of a library material, the order of shader and material
// calls for each style, the balance checks, the failure actions, and its
// destruction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gl/core/exceptions.h"
#include "gl/materials/material_library.h"
#include "gl/materials/shader.h"
#include "tests/gl/support/material_support.h"

using namespace gl;
using TTexts = std::vector<std::string>;

namespace {

// Records what the base class asks of it: InitializeShader only counts, ApplyShader and
// UnApplyShader append "shader" and "shader off" to the shared list, and UnApplyShader's return
// value is taken from the passes queue.
class TTestShader : public T3DShader {
 public:
  using T3DShader::T3DShader;
  // Null by default; Note then records nothing, so only the order test sees events.
  TTexts* events = nullptr;
  // Counts InitializeShader calls, which the base makes once per context and again after a change.
  int initialisations = 0;
  // The answers of UnApplyShader, in turn (False once they run out).
  std::vector<bool> passes;

 protected:
  void InitializeShader(T3DRenderContextInfo&, TObject*) override { ++initialisations; }
  void ApplyShader(T3DRenderContextInfo&, TObject*) override { Note("shader"); }
  // Each call notes "shader off" before answering and removes the front answer. For passes {true,
  // true}, three calls return true, true, false, and a fourth also returns false.
  bool UnApplyShader(T3DRenderContextInfo&) override {
    Note("shader off");
    if (passes.empty()) return false;
    const bool again = passes.front();
    passes.erase(passes.begin());
    return again;
  }

 private:
  void Note(const char* what) {
    if (events) events->push_back(what);
  }
};

// A library user that counts notices.
struct TCountingUser : T3DUpdateAbleObject {
  int notices = 0;
  void NotifyChange(TObject*) override { ++notices; }
};

}  // namespace

TEST(Shader, DefaultsUpdatesAndNotices) {
  TTestShader shader;
  EXPECT_TRUE(shader.Enabled());
  EXPECT_EQ(shader.ShaderStyle, T3DShaderStyle::ssLowLevel);
  EXPECT_EQ(shader.FailedInitAction, T3DShaderFailedInitAction::fiaRaiseStandardException);

  T3DMaterialLibrary library;
  T3DLibMaterial* item = library.Materials().Add();
  item->SetShader(&shader);
  // Attaching the shader to the material makes the material its one user, which is how the
  // shader's notices reach the user below.
  ASSERT_EQ(shader.Users().size(), 1u);
  TCountingUser user;
  item->RegisterUser(&user);
  // Updates nest. The notice sent inside two BeginUpdate calls is held through the first EndUpdate
  // (notices stays 0) and delivered once at the second (0 → 1).
  shader.BeginUpdate();
  shader.BeginUpdate();
  shader.NotifyChange(&shader);
  shader.EndUpdate();
  EXPECT_EQ(user.notices, 0);
  shader.EndUpdate();
  EXPECT_EQ(user.notices, 1);
  // Outside an update, disabling notifies at once (1 → 2).
  shader.SetEnabled(false);
  EXPECT_EQ(user.notices, 2);
  // The user is declared after the library, so it is destroyed first; it is unregistered here
  // before that happens.
  item->UnregisterUser(&user);

  TTestShader copy;
  shader.ShaderStyle = T3DShaderStyle::ssReplace;
  // Assign carries over both the style and the disabled state.
  copy.Assign(&shader);
  EXPECT_EQ(copy.ShaderStyle, T3DShaderStyle::ssReplace);
  EXPECT_FALSE(copy.Enabled());
}

TEST(Shader, InitialisedOncePerContextAndAgainAfterAChange) {
  gl::GardeContexteGlCore guard;
  testsupport::TFakeContext first, second;
  for (testsupport::TFakeContext* context : {&first, &second}) {
    // Both contexts share the manager of the core that the guard sets up.
    context->SetManager(ContexteGlCore().vContextManager.get());
    context->CreateContext(nullptr);
  }
  TTestShader shader;
  T3DRenderContextInfo rci{};
  // Each round applies and unapplies once in an active context. With passes empty, UnApply answers
  // false, so there is one pass.
  const auto applyIn = [&](testsupport::TFakeContext& context) {
    context.Activate();
    shader.Apply(rci, nullptr);
    EXPECT_FALSE(shader.UnApply(rci));
    context.Deactivate();
  };
  applyIn(first);
  applyIn(first);
  // A second round in the same context does not initialise again; the new context adds one (1 →
  // 2).
  EXPECT_EQ(shader.initialisations, 1);
  applyIn(second);
  EXPECT_EQ(shader.initialisations, 2);
  // A change makes every context initialise once more: first gives 3, second gives 4, and the
  // repeat in second adds none.
  shader.NotifyChange(nullptr);
  applyIn(first);
  applyIn(second);
  applyIn(second);
  EXPECT_EQ(shader.initialisations, 4);
  // A disabled shader is neither initialised nor applied, but balanced.
  shader.SetEnabled(false);
  applyIn(first);
  EXPECT_EQ(shader.initialisations, 4);
}

TEST(Shader, BalanceIsChecked) {
  testsupport::TMaterialCountingContext c;
  TTestShader shader;
  // UnApply without an Apply is rejected, as are a second Apply and disabling while applied. The
  // first Apply stays in force through these failures.
  EXPECT_THROW(shader.UnApply(c.rci), EAssertionFailed);
  shader.Apply(c.rci, nullptr);
  try {
    shader.Apply(c.rci, nullptr);
    FAIL() << "applied twice";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Unbalanced shader application.");
  }
  try {
    shader.SetEnabled(false);
    FAIL() << "disabled while active";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Shader is active.");
  }
  // This balances the one Apply that succeeded, so the shader ends inactive.
  EXPECT_FALSE(shader.UnApply(c.rci));
  EXPECT_FALSE(shader.ShaderActive());
}

TEST(Shader, LibraryMaterialPassesAndOrderOfCalls) {
  testsupport::TMaterialCountingContext c;
  T3DMaterialLibrary library;
  T3DLibMaterial* item = library.Materials().Add();
  // A shifted, enabled texture: loading and resetting its matrix are the
  // material's visible calls.
  item->Material().Texture().SetDisabled(false);
  item->TextureOffset().SetX(0.25f);
  // One round before the shader is attached, while the hook below is not yet installed.
  item->Apply(c.rci);
  item->UnApply(c.rci);

  TTexts events;
  TTestShader shader;
  shader.events = &events;
  // The previous handler still runs first, so the context's own counting goes on; only the matrix
  // load and reset are turned into events.
  c.recorder.onCall = [&events, previous = c.recorder.onCall](const testsupport::TGLCall& call) {
    previous(call);
    if (call.entry == GL_ENTRY_INDEX(LoadMatrixf)) events.push_back("material");
    if (call.entry == GL_ENTRY_INDEX(LoadIdentity)) events.push_back("material off");
  };
  item->SetShader(&shader);

  // Three passes of one application.
  shader.passes = {true, true};
  // The material is applied once and taken off only after the last shader pass, so three UnApply
  // calls give one "material off".
  item->Apply(c.rci);
  std::vector<bool> answers;
  for (int pass = 0; pass < 3; ++pass) answers.push_back(item->UnApply(c.rci));
  EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
  const TTexts lowLevel = {"material", "shader", "shader off", "shader off", "shader off", "material off"};
  EXPECT_EQ(events, lowLevel);

  struct Case {
    T3DShaderStyle style;
    TTexts events;
  };
  // High level applies the shader around the material, low level applies the material around the
  // shader, and replace makes no material calls.
  const Case cases[] = {
      {T3DShaderStyle::ssHighLevel, {"shader", "material", "material off", "shader off"}},
      {T3DShaderStyle::ssLowLevel, {"material", "shader", "shader off", "material off"}},
      {T3DShaderStyle::ssReplace, {"shader", "shader off"}},
  };
  for (const Case& k : cases) {
    shader.ShaderStyle = k.style;
    // passes is empty by now, so each style runs a single pass.
    events.clear();
    item->Apply(c.rci);
    EXPECT_FALSE(item->UnApply(c.rci));
    EXPECT_EQ(events, k.events) << int(k.style);
  }
}

TEST(Shader, FailureActionsAndDestruction) {
  TTestShader shader;
  // With no name set, the message uses the class name. SetName("") below restores that for the
  // cases.
  const std::string notSupported = "Your hardware/driver doesn't support shader \"TTestShader\"!";
  EXPECT_EQ(shader.NotSupportedMessage(), notSupported);
  shader.SetName("Eau");
  EXPECT_EQ(shader.NotSupportedMessage(), "Your hardware/driver doesn't support shader \"Eau\"!");
  shader.SetName("");

  struct Case {
    T3DShaderFailedInitAction action;
    std::string message;
    const char* raised;  // nullptr: returns normally
  };
  // Silent disable and the handled exception return normally. The standard exception raises the
  // not-supported text. Re-raise passes on a non-empty message and falls back to the not-supported
  // text for an empty one.
  const Case cases[] = {
      {T3DShaderFailedInitAction::fiaSilentDisable, "x", nullptr},
      {T3DShaderFailedInitAction::fiaRaiseHandledException, "x", nullptr},
      {T3DShaderFailedInitAction::fiaRaiseStandardException, "x", notSupported.c_str()},
      {T3DShaderFailedInitAction::fiaReRaiseException, "compilation failed", "compilation failed"},
      {T3DShaderFailedInitAction::fiaReRaiseException, "", notSupported.c_str()},
  };
  for (const Case& k : cases) {
    shader.FailedInitAction = k.action;
    if (!k.raised) {
      EXPECT_NO_THROW(shader.HandleInitFailure(k.message)) << int(k.action);
      continue;
    }
    try {
      shader.HandleInitFailure(k.message);
      ADD_FAILURE() << "nothing raised for " << int(k.action);
    } catch (const EGLShaderException& e) {
      EXPECT_STREQ(e.what(), k.raised);
    }
  }

  T3DMaterialLibrary library;
  T3DLibMaterial* first = library.Materials().Add();
  T3DLibMaterial* second = library.Materials().Add();
  // Destroying a shader attached to two materials leaves neither material pointing at it.
  auto owned = std::make_unique<TTestShader>();
  first->SetShader(owned.get());
  second->SetShader(owned.get());
  owned.reset();
  EXPECT_EQ(first->Shader(), nullptr);
  EXPECT_EQ(second->Shader(), nullptr);
}
