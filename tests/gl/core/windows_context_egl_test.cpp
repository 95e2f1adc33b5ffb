// The platform context on EGL, headless on llvmpipe: off-screen contexts
// made through the whole creation route, drawn into and read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/windows_context.h"
#include "platform/egl/egl_window_system.h"
#include "tests/gl/support/capturing_log.h"
#include "tests/gl/support/missing_context.h"

using gl::ContexteGlCore;
using gl::T3DAntiAliasing;
using gl::T3DContextAcceleration;
using gl::T3DWindowsContext;

namespace {

// Installs the EGL window system for the fixture's lifetime. The guard is declared after ws, so it
// is built after it and torn down before it. The log captures every message from the fixture's
// start.
struct TEglPlatform {
  platform::EglWindowSystem ws;
  platform::ScopedGLWindowSystem guard{ws};
  std::shared_ptr<testsupport::TCapturingSession> log = testsupport::CaptureLog();

  // True when any captured line's text equals the given text exactly; the first element of each
  // line is not looked at.
  bool Logged(const std::string& text) const {
    for (const auto& l : log->lines) {
      if (l.second == text) return true;
    }
    return false;
  }
};

// A fresh context bound to the core's context manager, which counts the rendering contexts that
// the test checks.
std::unique_ptr<T3DWindowsContext> Context() {
  auto c = std::make_unique<T3DWindowsContext>();
  c->SetManager(ContexteGlCore().vContextManager.get());
  return c;
}

}  // namespace

TEST(WindowsContextOnLlvmpipe, OffScreenContextDrawsAndReadsBack) {
  TEglPlatform p;
  // Without an EGL display the test stops through GL_CONTEXT_MISSING with the display's error,
  // instead of failing.
  if (!p.ws.Ready()) GL_CONTEXT_MISSING("no EGL display: " + p.ws.Error());
  ASSERT_TRUE(p.ws.Software()) << "llvmpipe is a software rasteriser";
  auto c = Context();
  // Hardware acceleration is asked for on a software rasteriser, so creation is expected to fall
  // back to software and log the fallback.
  c->SetAcceleration(T3DContextAcceleration::chaHardware);
  c->SetDepthBits(24);
  c->CreateMemoryContext(nullptr, 64, 64, 1);
  ASSERT_TRUE(c->IsValid());
  EXPECT_EQ(c->Acceleration(), T3DContextAcceleration::chaSoftware);
  EXPECT_TRUE(p.Logged("Unable to create rendering context with hardware acceleration - down to software"));
  EXPECT_TRUE(p.Logged("Temporary rendering context created"));
  // One rendering context is counted after creation and none is current: CreateMemoryContext
  // leaves the context inactive until Activate.
  EXPECT_EQ(ContexteGlCore().vContextManager->CreatedRCCount(), 1);
  EXPECT_EQ(ContexteGlCore().vCurrentGLContext, nullptr) << "left inactive";

  c->Activate();
  gl::T3DExtensionsAndEntryPoints& g = c->GL();
  EXPECT_TRUE(g.FInitialized);
  EXPECT_TRUE(g.VERSION_3_0);
  // Normalised colours become bytes by scaling by 255 and rounding. 0.25 gives 63.75, so 64; 0.5
  // gives 127.5, so 128; 0.75 gives 191.25, so 191. The tolerance of 1 allows either rounding.
  g.ClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  g.Clear(GL_COLOR_BUFFER_BIT);
  uint8_t pixel[4] = {};
  g.ReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_NEAR(pixel[0], 64, 1);
  EXPECT_NEAR(pixel[1], 128, 1);
  EXPECT_NEAR(pixel[2], 191, 1);
  EXPECT_EQ(pixel[3], 255);
  EXPECT_EQ(g.GetError(), static_cast<GLenum>(GL_NO_ERROR));
  c->Deactivate();

  // Destroying closes the entry-point table, counts the manager down to zero and resets the
  // acceleration to unknown.
  c->DestroyContext();
  EXPECT_FALSE(c->IsValid());
  EXPECT_FALSE(c->GL().FInitialized) << "the table closed";
  EXPECT_EQ(ContexteGlCore().vContextManager->CreatedRCCount(), 0) << "counted down once";
  EXPECT_EQ(c->Acceleration(), T3DContextAcceleration::chaUnknown);
}

// llvmpipe offers 4 samples at most: 8 and 6 fail, and the first level of
// four samples is taken.
TEST(WindowsContextOnLlvmpipe, MultisamplingFallsToWhatTheDriverOffers) {
  TEglPlatform p;
  if (!p.ws.Ready()) GL_CONTEXT_MISSING("no EGL display: " + p.ws.Error());
  auto c = Context();
  // Eight samples are wished; the context reports the four-sample level it got, and GL_SAMPLES
  // confirms 4.
  c->SetAntiAliasing(T3DAntiAliasing::aa8x);
  c->CreateMemoryContext(nullptr, 32, 32, 1);
  ASSERT_TRUE(c->IsValid());
  EXPECT_EQ(c->AntiAliasing(), T3DAntiAliasing::aa4xHQ);
  c->Activate();
  GLint samples = 0;
  c->GL().GetIntegerv(GL_SAMPLES, &samples);
  EXPECT_EQ(samples, 4);
  c->Deactivate();

  // EGL has no auxiliary buffers: two colour buffers are the colour
  // attachments of a framebuffer object of the context.
  auto two = Context();
  // For two colour buffers on EGL the context makes a framebuffer object whose attachments 0 and 1
  // are the buffers, and activation binds it as the draw framebuffer.
  two->CreateMemoryContext(nullptr, 32, 32, 2);
  ASSERT_TRUE(two->IsValid());
  EXPECT_NE(two->ColorBuffersFramebuffer(), 0u);
  EXPECT_EQ(two->ColorBuffer(0), GLenum(GL_COLOR_ATTACHMENT0));
  EXPECT_EQ(two->ColorBuffer(1), GLenum(GL_COLOR_ATTACHMENT1));
  two->Activate();
  GLint bound = 0;
  two->GL().GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(GLuint(bound), two->ColorBuffersFramebuffer());
  EXPECT_EQ(two->GL().CheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
  two->Deactivate();
}
