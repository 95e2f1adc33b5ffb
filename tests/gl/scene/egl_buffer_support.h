#pragma once
// The scene buffer on the program's EGL window system without X server (its
// memory contexts are pbuffers on llvmpipe): a scene with a camera and a
// light, red quads, pixels of a read-back frame.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/scene/camera.h"
#include "gl/scene/light_source.h"
#include "gl/scene/scene.h"
#include "gl/scene/scene_buffer.h"
#include "platform/egl/egl_window_system.h"
#include "tests/gl/support/capturing_log.h"
#include "tests/gl/support/missing_context.h"

namespace scenetest {

using gl::T3DBaseSceneObject;
using gl::T3DCamera;
using gl::T3DDirectOpenGL;
using gl::T3DRenderContextInfo;
using gl::T3DScene;
using gl::T3DSceneBuffer;

// A square of side 2 × half at the node, in plain red with lighting off,
// drawn every frame or compiled once; it counts its drawings.
inline T3DDirectOpenGL* AddRedQuad(T3DBaseSceneObject& parent, int* drawings, float half = 1, bool compiled = false) {
  auto* quad = T3DBaseSceneObject::CreateAsChild<T3DDirectOpenGL>(&parent);
  quad->SetUseBuildList(compiled);
  quad->OnRender = [drawings, half](gl::TObject*, T3DRenderContextInfo& rci) {
    if (drawings) ++*drawings;
    gl::T3DExtensionsAndEntryPoints& g = *gl::ContexteGlCore().vCurrentGL;
    rci.GLStates->Disable(gl::T3DState::stLighting);
    rci.GLStates->Disable(gl::T3DState::stCullFace);
    g.Color4f(1, 0, 0, 1);
    g.Begin(GL_QUADS);
    g.Vertex3f(-half, -half, 0);
    g.Vertex3f(half, -half, 0);
    g.Vertex3f(half, half, 0);
    g.Vertex3f(-half, half, 0);
    g.End();
  };
  return quad;
}

// The buffer on the program's EGL window system without X server: its
// memory contexts are pbuffers.  The scene holds a camera at (0, 0, 40)
// looking along −Z and a light.
struct TEglBuffer {
  gl::GardeContexteGlCore guard;
  std::shared_ptr<testsupport::TCapturingSession> log = testsupport::CaptureLog();
  platform::EglWindowSystem ws;
  platform::ScopedGLWindowSystem wsGuard{ws};
  T3DScene scene;
  T3DCamera* camera = T3DBaseSceneObject::CreateAsChild<T3DCamera>(&scene.Objects());
  gl::T3DLightSource* light = T3DBaseSceneObject::CreateAsChild<gl::T3DLightSource>(&scene.Objects());
  T3DSceneBuffer buffer;
  std::string error;

  TEglBuffer() {
    camera->Position().SetPoint(0, 0, 40);
    light->Position().SetPoint(0, 5, 5);
  }
  bool Make(int width, int height, T3DSceneBuffer& b) {
    if (!ws.Ready()) {
      error = ws.Error();
      return false;
    }
    b.Resize(0, 0, width, height);
    try {
      b.CreateRC(nullptr, true, 1);
    } catch (const gl::Exception& e) {
      error = e.what();
      return false;
    }
    return true;
  }
  bool Make(int width, int height) { return Make(width, height, buffer); }
  gl::T3DExtensionsAndEntryPoints& GL() { return buffer.RenderingContext()->GL(); }
};

#define BUFFER_OR_SKIP(f, ...) \
  if (!(f).Make(__VA_ARGS__)) GL_CONTEXT_MISSING("no EGL memory context: " + (f).error)

inline std::array<int, 4> Pixel(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

}  // namespace scenetest
