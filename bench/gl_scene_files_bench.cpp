// Saving and loading the 3D view's scene in walls mode: a container of n
// polygons of four nodes each (a 100,000-shot network gives 400,000), with
// their material colour, plus the light, cubes and camera.  Time and file
// size per object count (the cost must stay linear).
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/flux.h"
#include "gl/scene/camera.h"
#include "gl/scene/cube.h"
#include "gl/scene/dummy_cube.h"
#include "gl/scene/light_source.h"
#include "gl/scene/polygon.h"
#include "gl/scene/scene.h"

using namespace gl;

namespace {

void BuildWalls(T3DScene& scene, int walls) {
  T3DSceneRootObject& root = scene.Objects();
  root.AddNewChild<T3DLightSource>()->SetName("LightSource");
  auto* container = root.AddNewChild<T3DDummyCube>();
  container->SetName("Conteneur");
  for (int w = 0; w < walls; ++w) {
    auto* wall = container->AddNewChild<T3DPolygon>();
    wall->Material().FrontProperties().Diffuse().SetColor({0.5f, 0.4f, 0.3f, 1});
    wall->Nodes().BeginUpdate();
    for (int i = 0; i < 4; ++i) wall->Nodes().Add()->SetAsAffineVector({float(w + i), float(i), float(w % 97)});
    wall->Nodes().EndUpdate();
  }
  auto* cube = root.AddNewChild<T3DCube>();
  cube->SetName("CubeCamera");
  auto* camera = root.AddNewChild<T3DCamera>();
  camera->SetName("Camera");
  camera->SetTargetObject(cube);
}

void BM_SaveViewScene(benchmark::State& state) {
  T3DScene scene;
  BuildWalls(scene, static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    foundation::TFluxMemoire stream;
    scene.SaveToStream(stream);
    bytes = stream.Octets().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["octets"] = static_cast<double>(bytes);
  state.counters["octets/paroi"] = static_cast<double>(bytes) / static_cast<double>(state.range(0));
}

void BM_LoadViewScene(benchmark::State& state) {
  std::string bytes;
  {
    T3DScene scene;
    BuildWalls(scene, static_cast<int>(state.range(0)));
    foundation::TFluxMemoire stream;
    scene.SaveToStream(stream);
    bytes = stream.Octets();
  }
  T3DScene scene;
  for (auto _ : state) {
    foundation::TFluxMemoire stream(bytes);
    scene.LoadFromStream(stream);
  }
  state.counters["octets"] = static_cast<double>(bytes.size());
}

}  // namespace

BENCHMARK(BM_SaveViewScene)->Arg(25000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadViewScene)->Arg(25000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
