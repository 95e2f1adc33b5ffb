// The camera and lights of one frame: projection, view and the set-up of
// eight lights on a headless context (microseconds per frame), and the same
// steady frame on the counting table, where no light call should be made;
// the scene's ray cast through 25,000 and 100,000 children (linear).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/gl_headless_bench.h"
#include "gl/core/gl_entry_points.h"
#include "gl/scene/camera.h"
#include "gl/scene/scene.h"
#include "tests/gl/support/fake_context.h"
#include "tests/gl/support/recording_table.h"

using namespace gl;

namespace {

// A scene of eight spot lights at different places and a camera looking at
// a target.
struct TLitScene {
  T3DScene scene;
  T3DCamera* camera;
  TLitScene() {
    for (int i = 0; i < 8; ++i) {
      auto* light = T3DBaseSceneObject::CreateAsChild<T3DLightSource>(&scene.Objects());
      light->Position().SetPoint(static_cast<float>(i), 5, static_cast<float>(-i));
      light->SetSpotCutOff(40);
    }
    camera = T3DBaseSceneObject::CreateAsChild<T3DCamera>(&scene.Objects());
    camera->Position().SetPoint(10, 10, 30);
    auto* target = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(&scene.Objects());
    camera->SetTargetObject(target);
  }
  void Frame(TgTransformation& pipeline, T3DStateCache& states) {
    pipeline.SetProjectionMatrix(IdentityMatrix);
    pipeline.SetViewMatrix(IdentityMatrix);
    camera->ApplyPerspective(pipeline, {0, 0, 1081, 593}, 1081, 593, 96);
    camera->Apply(pipeline);
    scene.SetupLights(states.MaxLights(), states, pipeline);
  }
};

void FrameOnLlvmpipeBench(benchmark::State& state) {
  auto context = bench::HeadlessContext(state);
  if (!context) return;
  context->Activate();
  {
    TLitScene lit;
    TgTransformation pipeline;
    pipeline.SetLoadMatricesEnabled(true);
    lit.Frame(pipeline, context->GLStates());
    for (auto _ : state) lit.Frame(pipeline, context->GLStates());
  }
  context->Deactivate();
}
BENCHMARK(FrameOnLlvmpipeBench)->Unit(benchmark::kMicrosecond);

// A steady frame on the counting table: its calls, and its light calls.
void SteadyFrameCallsBench(benchmark::State& state) {
  GardeContexteGlCore guard;
  testsupport::TGLRecorder recorder;
  testsupport::RecordMatrixCalls();
  recorder.integers[GL_MAX_LIGHTS] = 8;
  auto context = std::make_unique<testsupport::TFakeContext>();
  context->SetManager(ContexteGlCore().vContextManager.get());
  context->CreateContext(nullptr);
  context->Activate();
  {
    TLitScene lit;
    TgTransformation pipeline;
    pipeline.SetLoadMatricesEnabled(true);
    lit.Frame(pipeline, context->GLStates());
    size_t calls = 0, lightCalls = 0;
    for (auto _ : state) {
      recorder.calls.clear();
      lit.Frame(pipeline, context->GLStates());
      calls = recorder.calls.size();
      lightCalls = 0;
      for (const testsupport::TGLCall& call : recorder.calls) {
        const std::string name = GLEntryPointNames[call.entry];
        if (name.rfind("glLight", 0) == 0 || name == "glEnable" || name == "glDisable") ++lightCalls;
      }
    }
    state.counters["calls_per_frame"] = static_cast<double>(calls);
    state.counters["light_calls_per_frame"] = static_cast<double>(lightCalls);
  }
  context->Deactivate();
}
BENCHMARK(SteadyFrameCallsBench)->Unit(benchmark::kMicrosecond);

void RayCastBench(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  T3DScene scene;
  for (int i = 0; i < n; ++i) {
    auto* node = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(&scene.Objects());
    node->Position().SetPoint(static_cast<float>(i % 1000) * 3, static_cast<float>(i / 1000) * 3, 0);
  }
  // A ray down onto the middle of the grid.
  const TVector4f start{1500, 150, 100, 1}, down{0, 0, -1, 0};
  T3DBaseSceneObject* hit = nullptr;
  for (auto _ : state) {
    hit = scene.RayCastIntersect(start, down);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(RayCastBench)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
