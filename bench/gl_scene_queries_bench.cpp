// The scene buffer's services on llvmpipe's memory contexts: the picking of
// 1,000 overlapping objects from the guess of 64 that GetPickedObject makes
// (its selection passes as a counter), a render into a 4,000 × 3,000
// bitmap, and the snapshot of a 1081 × 593 frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "gl/core/contexte_gl_core.h"
#include "gl/materials/graphics.h"
#include "gl/materials/image.h"
#include "gl/scene/camera.h"
#include "gl/scene/light_source.h"
#include "gl/scene/pick_list.h"
#include "gl/scene/scene_buffer.h"
#include "platform/egl/egl_window_system.h"

using namespace gl;

namespace {

// A scene with a camera looking at n quads stacked on one another.
struct TStackScene {
  T3DScene scene;
  T3DCamera* camera = T3DBaseSceneObject::CreateAsChild<T3DCamera>(&scene.Objects());
  explicit TStackScene(int n) {
    camera->Position().SetPoint(0, 0, 40);
    T3DBaseSceneObject::CreateAsChild<T3DLightSource>(&scene.Objects())->Position().SetPoint(0, 5, 5);
    for (int i = 0; i < n; ++i) {
      auto* quad = T3DBaseSceneObject::CreateAsChild<T3DDirectOpenGL>(&scene.Objects());
      quad->Position().SetPoint(0, 0, static_cast<float>(i) * 0.01f);
      quad->OnRender = [](TObject*, T3DRenderContextInfo&) {
        T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
        g.Begin(GL_QUADS);
        g.Vertex3f(-2, -2, 0);
        g.Vertex3f(2, -2, 0);
        g.Vertex3f(2, 2, 0);
        g.Vertex3f(-2, 2, 0);
        g.End();
      };
    }
  }
};

// The buffer of the scene on a memory context of the size; false when EGL
// offers none.
bool MakeBuffer(benchmark::State& state, platform::EglWindowSystem& ws, T3DSceneBuffer& buffer, T3DCamera* camera,
                int width, int height) {
  if (!ws.Ready()) {
    state.SkipWithError(ws.Error().c_str());
    return false;
  }
  buffer.SetCamera(camera);
  buffer.Resize(0, 0, width, height);
  buffer.CreateRC(nullptr, true, 1);
  return true;
}

void PickThousandBench(benchmark::State& state) {
  GardeContexteGlCore guard;
  platform::EglWindowSystem ws;
  platform::ScopedGLWindowSystem wsGuard(ws);
  TStackScene s(1000);
  T3DSceneBuffer buffer;
  if (!MakeBuffer(state, ws, buffer, s.camera, 320, 240)) return;
  T3DBaseSceneObject* picked = nullptr;
  for (auto _ : state) {
    picked = buffer.GetPickedObject(160, 120);
    benchmark::DoNotOptimize(picked);
  }
  state.counters["passes"] = buffer.LastPickPasses();
  if (!picked) state.SkipWithError("nothing picked");
}
BENCHMARK(PickThousandBench)->Unit(benchmark::kMillisecond);

void RenderToBitmapBench(benchmark::State& state) {
  GardeContexteGlCore guard;
  platform::EglWindowSystem ws;
  platform::ScopedGLWindowSystem wsGuard(ws);
  TStackScene s(10);
  T3DSceneBuffer buffer;
  if (!MakeBuffer(state, ws, buffer, s.camera, 1081, 593)) return;
  TBitmap bitmap(4000, 3000, TPixelFormat::pf24bit);
  for (auto _ : state) buffer.RenderToBitmap(bitmap, 96);
}
BENCHMARK(RenderToBitmapBench)->Unit(benchmark::kMillisecond);

void SnapShotBench(benchmark::State& state) {
  GardeContexteGlCore guard;
  platform::EglWindowSystem ws;
  platform::ScopedGLWindowSystem wsGuard(ws);
  TStackScene s(10);
  T3DSceneBuffer buffer;
  if (!MakeBuffer(state, ws, buffer, s.camera, 1081, 593)) return;
  buffer.Render();
  for (auto _ : state) benchmark::DoNotOptimize(buffer.CreateSnapShot());
}
BENCHMARK(SnapShotBench)->Unit(benchmark::kMillisecond);

}  // namespace
