// The 3D view on a generated cave of 100,000 shots with 5 splay shots per
// 10 shots: opening (the network and every cave's plan drawing computed, the
// extents measured), the scene built in walls mode (400,000 quadrilaterals)
// and in lines mode (150,000 lines), the switch between them, and the
// resident memory's peak growth.  Then the orbit: frames per second of the
// view turning 1° about the box before each frame, off-screen on llvmpipe at
// the viewer's size, for 10,000 and 100,000 shots in both modes, beside a
// trivial draw of the same vertices (one buffer object, one glDrawArrays per
// primitive kind and line width, no material, lighting or stipple).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "bench/gl_headless_bench.h"
#include "bench/memoire_bench.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/render_context_info.h"
#include "gl/core/vector_geometry.h"
#include "gl/view/network_view.h"
#include "survey/contexte_survey.h"
#include "tests/drawing/outils_dessin.h"
#include "tests/survey/reseau_aleatoire.h"

namespace {

constexpr int Shots = 100000;

struct TGenerated {
  testdessin::Contexte contexte;
  drawing::GardeValeur<bool> vue3D{survey::ContexteSurvey().Document.Vue3DActive, true};
  testsurvey::ReseauCalcul n;
  explicit TGenerated(int shots = Shots) {
    testsurvey::GenereCaviteAleatoire(n, {.Visees = shots, .Graine = 7, .RadiantesParDix = 5});
  }
};

void BM_Vue3DOuverture(benchmark::State& state) {
  TGenerated g;
  bench::PicMemoire pic;
  for (auto _ : state) {
    gl::T3DNetworkView view(&g.n.R());
    benchmark::DoNotOptimize(view.Extents());
    pic.Note();
  }
  state.counters["pic_Mo"] = pic.Mo();
}
BENCHMARK(BM_Vue3DOuverture)->Unit(benchmark::kMillisecond)->Iterations(3);

// Argument 1: walls; 0: lines.
void BM_Vue3DConstruitScene(benchmark::State& state) {
  TGenerated g;
  gl::T3DNetworkView view(&g.n.R());
  view.VoirFaces = state.range(0) != 0;
  bench::PicMemoire pic;
  for (auto _ : state) {
    view.ConstruitScene3D();
    pic.Note();
  }
  state.counters["objets"] = view.Conteneur().Count();
  state.counters["pic_Mo"] = pic.Mo();
}
BENCHMARK(BM_Vue3DConstruitScene)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// Walls to lines and back.
void BM_Vue3DBascule(benchmark::State& state) {
  TGenerated g;
  gl::T3DNetworkView view(&g.n.R());
  view.FormShow();
  for (auto _ : state) {
    view.VoirFacesBtnClick();
    view.VoirFacesBtnClick();
  }
  state.counters["objets"] = view.Conteneur().Count();
}
BENCHMARK(BM_Vue3DBascule)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- The orbit --------------------------------------------------------------------------------

constexpr int W = gl::ViewerWidth;
constexpr int H = gl::ViewerHeight;
constexpr int Dpi = 96;

// The frame as a buffer makes it: viewport, the camera's projection and
// view, the lights, the scene's tree.
void RenderView(gl::T3DNetworkView& view, gl::T3DRenderContextInfo& rci, gl::T3DStateCache& states,
                gl::TgTransformation& pipeline, gl::T3DExtensionsAndEntryPoints& g) {
  gl::T3DCamera& camera = view.Camera();
  gl::PrepareRenderContextInfo(rci, gl::T3DDrawState::dsRendering);
  rci.GLStates = &states;
  rci.PipelineTransformation = &pipeline;
  rci.Scene = &view.Scene3D1();
  rci.ObjectsSorting = gl::T3DObjectsSorting::osRenderBlendedLast;
  rci.VisibilityCulling = gl::T3DVisibilityCulling::vcNone;
  rci.ViewPortSize = {W, H};
  rci.RenderDPI = Dpi;
  rci.BufferDepthTest = rci.BufferLighting = rci.BufferFaceCull = true;
  pipeline.SetLoadMatricesEnabled(true);
  pipeline.SetProjectionMatrix(gl::IdentityMatrix);
  camera.ApplyPerspective(pipeline, {0, 0, W, H}, W, H, Dpi);
  pipeline.SetViewMatrix(gl::IdentityMatrix);
  camera.Apply(pipeline);
  rci.CameraPosition = camera.AbsolutePosition();
  rci.CameraDirection = camera.LastDirection();
  rci.Rcci.NearClippingDistance = camera.NearPlane();
  rci.Rcci.FarClippingDistance = camera.NearPlane() + camera.DepthOfView();
  states.Enable(gl::T3DState::stDepthTest);
  states.Enable(gl::T3DState::stLighting);
  g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  view.Scene3D1().SetupLights(states.MaxLights(), states, pipeline);
  view.Scene3D1().Objects().Render(rci);
  g.Finish();
}

// The container's vertices in one buffer object, drawn by one glDrawArrays
// per primitive kind and line width.
class TTrivialDraw {
 public:
  TTrivialDraw(gl::T3DNetworkView& view, gl::T3DExtensionsAndEntryPoints& g) : g_(g) {
    std::map<float, std::vector<float>> lines;  // by width
    std::vector<float> quads;
    for (int i = 0; i < view.Conteneur().Count(); ++i) {
      gl::T3DBaseSceneObject* child = view.Conteneur().Get(i);
      auto put = [](std::vector<float>& to, const gl::T3DNode& n) { to.insert(to.end(), {n.X(), n.Y(), n.Z()}); };
      if (auto* line = dynamic_cast<gl::T3DLines*>(child)) {
        for (int k = 0; k < line->Nodes().Count(); ++k) put(lines[line->LineWidth()], *line->Nodes().Items(k));
      } else if (auto* face = dynamic_cast<gl::T3DPolygon*>(child)) {
        for (int k = 0; k < face->Nodes().Count(); ++k) put(quads, *face->Nodes().Items(k));
      }
    }
    std::vector<float> all;
    auto add = [&](GLenum mode, float width, const std::vector<float>& v) {
      if (v.empty()) return;
      parts_.push_back({mode, width, static_cast<GLint>(all.size() / 3), static_cast<GLsizei>(v.size() / 3)});
      all.insert(all.end(), v.begin(), v.end());
    };
    add(GL_QUADS, 1, quads);
    for (const auto& [width, v] : lines) add(GL_LINES, width, v);
    g_.GenBuffers(1, &buffer_);
    g_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    g_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(float)), all.data(), GL_STATIC_DRAW);
    g_.BindBuffer(GL_ARRAY_BUFFER, 0);
    vertices = static_cast<int>(all.size() / 3);
  }
  ~TTrivialDraw() { g_.DeleteBuffers(1, &buffer_); }
  void Frame(gl::T3DNetworkView& view, gl::TgTransformation& pipeline) {
    gl::T3DCamera& camera = view.Camera();
    pipeline.SetLoadMatricesEnabled(true);
    pipeline.SetProjectionMatrix(gl::IdentityMatrix);
    camera.ApplyPerspective(pipeline, {0, 0, W, H}, W, H, Dpi);
    pipeline.SetViewMatrix(gl::IdentityMatrix);
    camera.Apply(pipeline);
    pipeline.SetModelMatrix(gl::IdentityMatrix);
    g_.Enable(GL_DEPTH_TEST);
    g_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    g_.EnableClientState(GL_VERTEX_ARRAY);
    g_.VertexPointer(3, GL_FLOAT, 0, nullptr);
    for (const TPart& p : parts_) {
      g_.LineWidth(p.width);
      g_.DrawArrays(p.mode, p.first, p.count);
    }
    g_.DisableClientState(GL_VERTEX_ARRAY);
    g_.BindBuffer(GL_ARRAY_BUFFER, 0);
    g_.Finish();
  }
  int vertices = 0;

 private:
  struct TPart {
    GLenum mode;
    float width;
    GLint first;
    GLsizei count;
  };
  gl::T3DExtensionsAndEntryPoints& g_;
  GLuint buffer_ = 0;
  std::vector<TPart> parts_;
};

// range(0): shots; range(1): 1 walls, 0 lines; range(2): 0 the view (its
// container amalgamated: one list, its long runs of walls or lines drawn
// from buffer objects), 1 the trivial draw, 2 the view with every child of
// the container drawn from its own list.
void BM_Vue3DOrbite(benchmark::State& state) {
  gl::GardeContexteGlCore guard;
  TGenerated generated(static_cast<int>(state.range(0)));
  auto context = bench::HeadlessMemoryContext(state, W, H);
  if (!context) return;
  {
    gl::T3DNetworkView view(&generated.n.R());
    view.VoirFaces = state.range(1) != 0;
    view.FormShow();
    view.BtnAxesClick();
    if (state.range(2) == 2) view.Conteneur().SetAmalgamate(false);
    gl::TgTransformation pipeline;
    gl::T3DRenderContextInfo rci;
    context->GLStates().SetViewPort({0, 0, W, H});
    std::unique_ptr<TTrivialDraw> trivial;
    if (state.range(2) == 1) trivial = std::make_unique<TTrivialDraw>(view, context->GL());
    auto frame = [&] {
      if (trivial) {
        trivial->Frame(view, pipeline);
      } else {
        RenderView(view, rci, context->GLStates(), pipeline, context->GL());
      }
    };
    const auto start = std::chrono::steady_clock::now();
    frame();  // compiles the lists
    const double compiling = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    view.Viewer3DMouseDown({gl::T3DShiftStateItem::ssLeft}, 0, 0);
    int x = 0;
    for (auto _ : state) {
      view.Viewer3DMouseMove({gl::T3DShiftStateItem::ssLeft}, ++x, 0);
      frame();
    }
    state.counters["images_par_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    state.counters["objets"] = view.Conteneur().Count();
    state.counters["compilation_s"] = compiling;
  }
  context->Deactivate();
}
BENCHMARK(BM_Vue3DOrbite)
    ->ArgsProduct({{10000, 100000}, {1, 0}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

}  // namespace
