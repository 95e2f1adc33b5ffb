// A rendering context of the engine on the X11 window of a native widget,
// through EGL on the X server of the test (Xvfb, xcb platform): drawn,
// read back before the swap, swapped; closing the form that holds the
// widget destroys the context before the window goes, and destroying only
// the widget's own window calls no notification.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/windows_context.h"
#include "platform/egl/egl_window_system.h"
#include "platform/qt/qt_window_watch.h"
#include "tests/support/oracles.h"
#include "tests/support/sous_xvfb.h"

namespace {

constexpr const char* kSousXvfb = "GRAVELUNE_GL_SOUS_XVFB";

using testsupport::Attend;

std::unique_ptr<gl::T3DWindowsContext> ContextOn(platform::EglWindowSystem& ws, QWidget& view) {
  auto c = std::make_unique<gl::T3DWindowsContext>();
  c->SetManager(gl::ContexteGlCore().vContextManager.get());
  c->SetOptions({gl::T3DRCOption::rcoDoubleBuffered});
  c->SetDepthBits(24);
  c->CreateContext(ws.WindowDevice(static_cast<platform::GLWindow>(view.winId())));
  return c;
}

// The test's work, done by its second run, on the X server.
void DrawsSwapsAndGoesWithItsForm();

}  // namespace

TEST(GLWindowXvfb, ContextOnANativeWidget) {
  if (std::getenv(kSousXvfb)) return DrawsSwapsAndGoesWithItsForm();
  EXIGE_PROGRAMMES("Xvfb");
  testsupport::RelanceSousXvfb(kSousXvfb, QStringLiteral("GLWindowXvfb.ContextOnANativeWidget"),
                               2 * testsupport::kAttenteMs);
}

namespace {

void DrawsSwapsAndGoesWithItsForm() {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  platform::EglWindowSystem ws(platform::QtX11Display());
  ASSERT_TRUE(ws.Ready()) << ws.Error();
  platform::ScopedGLWindowSystem wsGuard(ws);
  platform::QtWindowWatch watch;
  platform::ScopedWindowWatch watchGuard(watch);

  auto* form = new QWidget;
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->resize(200, 150);
  auto* view = new QWidget(form);
  view->setAttribute(Qt::WA_NativeWindow);
  view->setGeometry(10, 10, 120, 100);
  form->show();
  ASSERT_TRUE(Attend([&] { return view->windowHandle() && view->windowHandle()->isExposed(); }));

  auto c = ContextOn(ws, *view);
  ASSERT_TRUE(c->IsValid());
  ASSERT_EQ(QWidget::find(view->winId()), view) << "the watch finds the widget of the window";
  c->Activate();
  gl::T3DExtensionsAndEntryPoints& g = c->GL();
  g.ClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  g.Clear(GL_COLOR_BUFFER_BIT);
  g.Finish();
  uint8_t pixel[4] = {};
  g.ReadBuffer(GL_BACK);
  g.ReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_NEAR(pixel[0], 64, 1);
  EXPECT_NEAR(pixel[1], 128, 1);
  EXPECT_NEAR(pixel[2], 191, 1);
  c->SwapBuffers();
  EXPECT_EQ(ws.GetLastError(), static_cast<uint32_t>(EGL_SUCCESS));
  EXPECT_EQ(g.GetError(), static_cast<GLenum>(GL_NO_ERROR));
  c->Deactivate();

  // Destroying only the widget's own window calls no notification.
  auto* alone = new QWidget(form);
  alone->setAttribute(Qt::WA_NativeWindow);
  alone->setGeometry(130, 10, 60, 60);
  alone->show();
  ASSERT_TRUE(Attend([&] { return alone->windowHandle() && alone->windowHandle()->isExposed(); }));
  auto other = ContextOn(ws, *alone);
  ASSERT_TRUE(other->IsValid());
  QPointer<QWidget> aloneGone(alone);
  alone->deleteLater();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(aloneGone.isNull());
  EXPECT_TRUE(other->IsValid()) << "the widget itself went: no notification";
  other->DestroyContext();

  // Closing the form: the context goes first, the windows after.
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(c->IsValid()) << "the notification destroyed the context";
  EXPECT_EQ(gl::ContexteGlCore().vContextManager->CreatedRCCount(), 0);
  EXPECT_EQ(ws.GetLastError(), static_cast<uint32_t>(EGL_SUCCESS));
}

}  // namespace
