// One frame of the 3D view's tree through the root's Render: 100,000
// immaterial children each replaying its own list (the view's lines) and
// 100,000 lit walls sharing one library material, drawn on llvmpipe into a
// 1081 × 593 frame (ms per frame); the same steady frames on the counting
// table (OpenGL calls per child, material calls per frame); and the sort of
// 100,000 blended children by distance (osRenderBlendedLast against
// osNone, on the counting table with no recorder, where calls cost nothing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "bench/gl_headless_bench.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/gl_entry_points_table.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/render_context_info.h"
#include "gl/core/vector_geometry.h"
#include "gl/materials/material_library.h"
#include "gl/scene/custom_scene_object.h"
#include "tests/gl/support/fake_context.h"
#include "tests/gl/support/headless_context.h"
#include "tests/gl/support/recording_table.h"

using namespace gl;

namespace {

constexpr int Width = 1081;
constexpr int Height = 593;

// A shot: one segment in its list.
class TLine : public T3DImmaterialSceneObject {
 public:
  using T3DImmaterialSceneObject::T3DImmaterialSceneObject;
  void BuildList(T3DRenderContextInfo&) override {
    T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
    g.Begin(GL_LINES);
    g.Vertex3f(0, 0, 0);
    g.Vertex3f(1, 0.5f, 0.25f);
    g.End();
  }
};

// A wall: one quadrilateral in its list.
class TWall : public T3DSceneObject {
 public:
  using T3DSceneObject::T3DSceneObject;
  void BuildList(T3DRenderContextInfo&) override {
    T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
    g.Begin(GL_QUADS);
    g.Normal3f(0, 1, 0);
    g.Vertex3f(0, 0, 0);
    g.Vertex3f(1, 0, 0);
    g.Vertex3f(1, 0, 1);
    g.Vertex3f(0, 0, 1);
    g.End();
  }
};

// The tree of the view: n children spread in a 200-unit cube, lines or
// walls sharing the library's one material.
struct TTree {
  T3DBaseSceneObject root;
  T3DMaterialLibrary library;
  TTree(int n, bool walls) {
    T3DLibMaterial* shared = library.Materials().Add();
    shared->SetName("paroi");
    shared->Material().FrontProperties().Diffuse().SetColor(0.6f, 0.5f, 0.4f, 1);
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> coordinate(-100, 100);
    for (int i = 0; i < n; ++i) {
      T3DBaseSceneObject* child = walls ? static_cast<T3DBaseSceneObject*>(new TWall) : new TLine;
      child->Position().SetPoint(coordinate(random), coordinate(random), coordinate(random));
      if (walls) static_cast<TWall*>(child)->Material().QuickAssignMaterial(&library, shared);
      root.AddChild(child);
    }
  }
};

void PrepareFrame(T3DRenderContextInfo& rci, T3DStateCache& states, TgTransformation& pipeline, bool lit) {
  PrepareRenderContextInfo(rci, T3DDrawState::dsRendering);
  rci.GLStates = &states;
  rci.PipelineTransformation = &pipeline;
  rci.ObjectsSorting = T3DObjectsSorting::osRenderBlendedLast;
  rci.VisibilityCulling = T3DVisibilityCulling::vcNone;
  rci.ViewPortSize = {Width, Height};
  rci.BufferLighting = lit;
  rci.CameraPosition = {0, 0, 400, 1};
  pipeline.SetLoadMatricesEnabled(true);
  pipeline.SetProjectionMatrix(BuildPerspectiveMatrix(45, float(Width) / Height, 1, 1000));
  pipeline.SetViewMatrix(BuildLookAtMatrix({0, 0, 400, 1}, {0, 0, 0, 1}, {0, 1, 0, 0}));
}

// range(0): 0 lines, 1 walls.
void FrameOnLlvmpipeBench(benchmark::State& state) {
  const bool walls = state.range(0) != 0;
  const int n = 100000;
  GardeContexteGlCore guard;
  auto context = bench::HeadlessMemoryContext(state, Width, Height);
  if (!context) return;
  {
    TTree tree(n, walls);
    TgTransformation pipeline;
    T3DRenderContextInfo rci;
    PrepareFrame(rci, context->GLStates(), pipeline, walls);
    context->GLStates().SetViewPort({0, 0, Width, Height});
    if (walls) context->GLStates().Enable(T3DState::stDepthTest);
    T3DExtensionsAndEntryPoints& g = context->GL();
    auto frame = [&] {
      g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      tree.root.Render(rci);
      g.Finish();
    };
    frame();  // compiles the lists
    for (auto _ : state) frame();
  }
  context->Deactivate();
}
BENCHMARK(FrameOnLlvmpipeBench)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The calls of a steady frame, counted on the counting table.
void CallsPerChildBench(benchmark::State& state) {
  const bool walls = state.range(0) != 0;
  const int n = 100000;
  GardeContexteGlCore guard;
  testsupport::TGLRecorder recorder;
  testsupport::RecordMatrixCalls();
  int next = 1;
  recorder.answers[GL_ENTRY_INDEX(GenLists)] = [&](const testsupport::TGLCall&) { return next++; };
  // Texture names as a driver gives them, so that a texture made once is
  // not made again.
  GLuint nextTexture = 1;
  recorder.onCall = [&](const testsupport::TGLCall& call) {
    if (call.entry == GL_ENTRY_INDEX(GenTextures))
      *static_cast<GLuint*>(const_cast<void*>(call.args[1].pointer)) = nextTexture++;
  };
  recorder.answers[GL_ENTRY_INDEX(IsTexture)] = [](const testsupport::TGLCall&) { return 1; };
  auto context = std::make_unique<testsupport::TFakeContext>();
  context->SetManager(ContexteGlCore().vContextManager.get());
  context->CreateContext(nullptr);
  context->Activate();
  {
    TTree tree(n, walls);
    TgTransformation pipeline;
    T3DRenderContextInfo rci;
    PrepareFrame(rci, context->GLStates(), pipeline, walls);
    tree.root.Render(rci);
    size_t calls = 0, material = 0, matrices = 0;
    for (auto _ : state) {
      recorder.calls.clear();
      tree.root.Render(rci);
      calls = recorder.calls.size();
      material = 0;
      matrices = 0;
      for (const testsupport::TGLCall& call : recorder.calls) {
        const std::string name = GLEntryPointNames[call.entry];
        if (name.rfind("glMaterial", 0) == 0 || name.rfind("glColor", 0) == 0) ++material;
        if (name == "glLoadMatrixf") ++matrices;
      }
    }
    state.counters["calls_per_child"] = static_cast<double>(calls) / n;
    state.counters["material_calls_per_frame"] = static_cast<double>(material);
    state.counters["matrix_loads_per_child"] = static_cast<double>(matrices) / n;
  }
  context->Deactivate();
}
BENCHMARK(CallsPerChildBench)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// range(0): 1 sorted blended last, 0 unsorted.
void BlendedSortBench(benchmark::State& state) {
  const bool sorted = state.range(0) != 0;
  const int n = 100000;
  GardeContexteGlCore guard;
  auto context = std::make_unique<testsupport::TFakeContext>();
  context->SetManager(ContexteGlCore().vContextManager.get());
  context->CreateContext(nullptr);
  context->Activate();
  {
    T3DBaseSceneObject root;
    std::mt19937 random(777);
    std::uniform_real_distribution<float> coordinate(-100, 100);
    for (int i = 0; i < n; ++i) {
      auto* child = new T3DDirectOpenGL;
      child->SetBlend(true);
      child->Position().SetPoint(coordinate(random), coordinate(random), coordinate(random));
      root.AddChild(child);
    }
    TgTransformation pipeline;
    T3DRenderContextInfo rci;
    PrepareFrame(rci, context->GLStates(), pipeline, false);
    rci.ObjectsSorting = sorted ? T3DObjectsSorting::osRenderBlendedLast : T3DObjectsSorting::osNone;
    root.Render(rci);
    for (auto _ : state) root.Render(rci);
    state.SetItemsProcessed(state.iterations() * n);
  }
  context->Deactivate();
}
BENCHMARK(BlendedSortBench)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
