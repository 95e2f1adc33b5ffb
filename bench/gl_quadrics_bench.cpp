// The round objects' drawings of a million vertices on the counting table
// with no recorder (calls cost nothing: what is measured is the geometry),
// vertices per second; and their ray tests, rays per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/render_context_info.h"
#include "gl/scene/quadrics.h"
#include "gl/scene/sphere.h"
#include "gl/scene/superellipsoid.h"
#include "tests/gl/support/fake_context.h"

using namespace gl;

namespace {

struct TNullFrame {
  GardeContexteGlCore guard;
  std::unique_ptr<testsupport::TFakeContext> context = std::make_unique<testsupport::TFakeContext>();
  T3DRenderContextInfo rci{};
  TNullFrame() {
    context->SetManager(ContexteGlCore().vContextManager.get());
    context->CreateContext(nullptr);
    context->Activate();
    PrepareRenderContextInfo(rci, T3DDrawState::dsRendering);
    rci.GLStates = &context->GLStates();
    ContexteGlCore().vCurrentXGL->MapTexCoordToMain();
  }
  ~TNullFrame() { context->Deactivate(); }
};

// range(0): 0 sphere, 1 superellipsoid (exponents 0.3 and 3), 2 cylinder;
// about a million vertices each.
void DrawingBench(benchmark::State& state) {
  TNullFrame frame;
  std::unique_ptr<T3DBaseSceneObject> object;
  long vertices = 0;
  if (state.range(0) == 2) {
    auto cylinder = std::make_unique<T3DCylinder>();
    cylinder->SetSlices(1000);
    cylinder->SetStacks(500);
    vertices = 500L * 1001 * 2;
    object = std::move(cylinder);
  } else {
    std::unique_ptr<T3DSphere> sphere =
        state.range(0) == 0 ? std::make_unique<T3DSphere>() : std::make_unique<T3DSuperellipsoid>();
    if (auto* shape = dynamic_cast<T3DSuperellipsoid*>(sphere.get())) {
      shape->SetVCurve(0.3f);
      shape->SetHCurve(3);
    }
    sphere->SetSlices(1000);
    sphere->SetStacks(500);
    vertices = 500L * 1001 * 2;
    object = std::move(sphere);
  }
  for (auto _ : state) object->BuildList(frame.rci);
  state.SetItemsProcessed(state.iterations() * vertices);
}
BENCHMARK(DrawingBench)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// range(0): 0 sphere, 1 cylinder, 2 cone, 3 annulus; rays sweeping across.
void RayCastBench(benchmark::State& state) {
  std::unique_ptr<T3DBaseSceneObject> object;
  switch (state.range(0)) {
    case 0: object = std::make_unique<T3DSphere>(); break;
    case 1: object = std::make_unique<T3DCylinder>(); break;
    case 2: object = std::make_unique<T3DCone>(); break;
    default: object = std::make_unique<T3DAnnulus>(); break;
  }
  object->Position().SetPoint(1, 2, 3);
  TVector4f point{}, normal{};
  long hits = 0, i = 0;
  for (auto _ : state) {
    const float x = static_cast<float>(i++ % 1000) / 1000 - 0.5f;
    hits += object->RayCastIntersect({1 + x, 2.2f, 13, 1}, {0, -0.02f, -1, 0}, &point, &normal);
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RayCastBench)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

}  // namespace
