/*
 * Answers the GL window system installed in the platform context, else a scripted fallback set to
 * fail; Install replaces the installed pointer and returns the previous one for restoring.
 */
#include "platform/gl_window_system.h"

#include "platform/contexte_platform.h"
#include "platform/scripted_gl_window_system.h"

namespace platform {
namespace {
// No window system: no format, nothing made.
ScriptedGLWindowSystem fallback = [] {
  ScriptedGLWindowSystem none;
  none.FailCreation = none.FailAttribCreation = none.FailPbuffer = none.FailMakeCurrent = true;
  return none;
}();
}  // namespace

GLWindowSystem& GLWindowSystem::Current() {
  auto* installed = ContextePlatform().CurrentGLWindowSystem;
  // A null pointer, when nothing is installed, selects the fallback.
  return installed ? *installed : fallback;
}

GLWindowSystem* GLWindowSystem::Install(GLWindowSystem* system) {
  GLWindowSystem* previous = ContextePlatform().CurrentGLWindowSystem;
  ContextePlatform().CurrentGLWindowSystem = system;
  return previous;
}

}  // namespace platform
