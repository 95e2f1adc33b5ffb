#pragma once
// A headless context of the engine (llvmpipe), made current for a test, with
// a render record pointing at its state cache and a pipeline transformation.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gl/core/context.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/render_context_info.h"
#include "tests/gl/support/headless_context.h"
#include "tests/gl/support/missing_context.h"

namespace testsupport {

struct TCurrentContext {
  gl::GardeContexteGlCore guard;
  std::unique_ptr<THeadlessContext> context = std::make_unique<THeadlessContext>();
  std::string error;
  gl::TgTransformation transformation;
  gl::T3DRenderContextInfo rci{};

  // With a size, a memory context drawing into a framebuffer of that size.
  bool Make(int width = 0, int height = 0) {
    context->SetManager(gl::ContexteGlCore().vContextManager.get());
    try {
      if (width > 0) {
        context->CreateMemoryContext(nullptr, width, height, 1);
      } else {
        context->CreateContext(nullptr);
      }
    } catch (const gl::Exception& e) {
      error = e.what();
      return false;
    }
    context->Activate();
    rci.GLStates = &context->GLStates();
    rci.PipelineTransformation = &transformation;
    return true;
  }
  ~TCurrentContext() {
    if (context->IsValid() && gl::ContexteGlCore().vCurrentGLContext == context.get()) context->Deactivate();
  }
  gl::T3DExtensionsAndEntryPoints& GL() { return context->GL(); }
  gl::T3DStateCache& States() { return context->GLStates(); }
};

}  // namespace testsupport

#define CONTEXT_OR_SKIP(c, ...)            \
  testsupport::TCurrentContext c;          \
  if (!c.Make(__VA_ARGS__)) GL_CONTEXT_MISSING("no headless OpenGL context: " + c.error)
