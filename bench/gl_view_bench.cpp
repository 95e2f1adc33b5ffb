// The 3D view on a generated cave of 100,000 shots with 5 splay shots per
// 10 shots: opening (the network and every cave's plan drawing computed, the
// extents measured), the scene built in walls mode (400,000 quadrilaterals)
// and in lines mode (150,000 lines), the switch between them, and the
// resident memory's peak growth.  Then the orbit: frames per second of the
// view turning 1° about the box before each frame, off-screen on llvmpipe at
// the viewer's size, for 10,000 and 100,000 shots in both modes, beside a
// trivial draw of the same vertices (one buffer object, one glDrawArrays per
// primitive kind and line width, no material, lighting or stipple).  Last,
// what the frame's time goes to: the lines drawn in runs of one style with
// and without the state changes between them, and the walls drawn in one
// or two passes, unlit or lit.
#include <benchmark/benchmark.h>

#include <array>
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
#include "gl/scene/group_batches.h"
#include "gl/view/network_view.h"
#include "survey/contexte_survey.h"
#include "tests/support/outils_dessin.h"
#include "tests/support/reseau_aleatoire.h"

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

// The camera's projection and view at the viewer's size, loaded by pipeline.
void ApplyCamera(gl::T3DCamera& camera, gl::TgTransformation& pipeline) {
  pipeline.SetLoadMatricesEnabled(true);
  pipeline.SetProjectionMatrix(gl::IdentityMatrix);
  camera.ApplyPerspective(pipeline, {0, 0, W, H}, W, H, Dpi);
  pipeline.SetViewMatrix(gl::IdentityMatrix);
  camera.Apply(pipeline);
}

// A buffer object for target holding v, to be drawn from.
template <class T>
GLuint NewBuffer(gl::T3DExtensionsAndEntryPoints& g, GLenum target, const std::vector<T>& v) {
  GLuint buffer = 0;
  g.GenBuffers(1, &buffer);
  g.BindBuffer(target, buffer);
  g.BufferData(target, static_cast<GLsizeiptr>(v.size() * sizeof(T)), v.data(), GL_STATIC_DRAW);
  g.BindBuffer(target, 0);
  return buffer;
}

// The view of a generated cave of range(0) shots, its walls or its lines,
// shown with its axes in a memory context of the viewer's size: body (view,
// context) draws its first frame (which compiles the lists), then the orbit
// (Turns).
template <class Body>
void Orbit(benchmark::State& state, bool walls, Body&& body) {
  gl::GardeContexteGlCore guard;
  TGenerated generated(static_cast<int>(state.range(0)));
  auto context = bench::HeadlessMemoryContext(state, W, H);
  if (!context) return;
  {
    gl::T3DNetworkView view(&generated.n.R());
    view.VoirFaces = walls;
    view.FormShow();
    view.BtnAxesClick();
    context->GLStates().SetViewPort({0, 0, W, H});
    body(view, *context);
  }
  context->Deactivate();
}

// How the orbits are timed: in real time (the frame's rasterising threads
// work for it), for two seconds at least.
void Orbits(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2); }

// The orbit: the view turned 1° about the box before each frame, as long as
// the benchmark runs; counts the frames per second.
template <class Frame>
void Turns(benchmark::State& state, gl::T3DNetworkView& view, Frame&& frame) {
  view.Viewer3DMouseDown({gl::T3DShiftStateItem::ssLeft}, 0, 0);
  int x = 0;
  for (auto _ : state) {
    view.Viewer3DMouseMove({gl::T3DShiftStateItem::ssLeft}, ++x, 0);
    frame();
  }
  state.counters["images_par_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

// The time of the view's frames in their drawing calls (the renderer's
// vertex work and binning, on the calling thread) and in the wait for the
// rasterising threads (glFinish); zero for the trivial draw.
double RenderSeconds = 0, FinishSeconds = 0;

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
  ApplyCamera(camera, pipeline);
  rci.CameraPosition = camera.AbsolutePosition();
  rci.CameraDirection = camera.LastDirection();
  rci.Rcci.NearClippingDistance = camera.NearPlane();
  rci.Rcci.FarClippingDistance = camera.NearPlane() + camera.DepthOfView();
  states.Enable(gl::T3DState::stDepthTest);
  states.Enable(gl::T3DState::stLighting);
  g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  view.Scene3D1().SetupLights(states.MaxLights(), states, pipeline);
  const auto t0 = std::chrono::steady_clock::now();
  view.Scene3D1().Objects().Render(rci);
  const auto t1 = std::chrono::steady_clock::now();
  g.Finish();
  const auto t2 = std::chrono::steady_clock::now();
  RenderSeconds += std::chrono::duration<double>(t1 - t0).count();
  FinishSeconds += std::chrono::duration<double>(t2 - t1).count();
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
    buffer_ = NewBuffer(g_, GL_ARRAY_BUFFER, all);
    vertices = static_cast<int>(all.size() / 3);
  }
  ~TTrivialDraw() { g_.DeleteBuffers(1, &buffer_); }
  void Frame(gl::T3DNetworkView& view, gl::TgTransformation& pipeline) {
    ApplyCamera(view.Camera(), pipeline);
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
  Orbit(state, state.range(1) != 0, [&](gl::T3DNetworkView& view, testsupport::THeadlessContext& context) {
    if (state.range(2) == 2) view.Conteneur().SetAmalgamate(false);
    gl::TgTransformation pipeline;
    gl::T3DRenderContextInfo rci;
    std::unique_ptr<TTrivialDraw> trivial;
    if (state.range(2) == 1) trivial = std::make_unique<TTrivialDraw>(view, context.GL());
    auto frame = [&] {
      if (trivial) {
        trivial->Frame(view, pipeline);
      } else {
        RenderView(view, rci, context.GLStates(), pipeline, context.GL());
      }
    };
    const auto start = std::chrono::steady_clock::now();
    frame();  // compiles the lists
    const double compiling = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RenderSeconds = FinishSeconds = 0;
    Turns(state, view, frame);
    state.counters["rendu_ms"] = RenderSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["finish_ms"] = FinishSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["objets"] = view.Conteneur().Count();
    state.counters["compilation_s"] = compiling;
    state.counters["tampons"] = view.Conteneur().Batches().BatchCount();
    state.counters["sommets_tampons"] = static_cast<double>(view.Conteneur().Batches().BatchVertices());
  });
}
BENCHMARK(BM_Vue3DOrbite)
    ->ArgsProduct({{10000, 100000}, {1, 0}, {0, 1, 2}})
    ->Apply(Orbits);

// --- What a run of lines costs ------------------------------------------------------------

// The lines of the view in their order, grouped in runs of one style (width,
// stipple, colour), each run drawn by one glDrawArrays from one buffer object
// holding positions and colours.  range(1) says which state changes between
// runs are made: 0 none (every run at width 1, no stipple, colour from the
// array), 1 the width, 2 the stipple, 3 both, 4 both and the colour as the
// current value instead of from the array, 5 as 4 with the stipple's factor
// and pattern sent again before each stippled run, as the view's list does.
class TLineRuns {
 public:
  TLineRuns(gl::T3DNetworkView& view, gl::T3DExtensionsAndEntryPoints& g) : g_(g) {
    std::vector<float> all;
    for (int i = 0; i < view.Conteneur().Count(); ++i) {
      auto* line = dynamic_cast<gl::T3DLines*>(view.Conteneur().Get(i));
      if (!line) continue;
      const gl::TVector4f c = line->LineColor().Color();
      const TRun style{line->LineWidth(), line->LinePattern(), {c.X, c.Y, c.Z, c.W}, 0, 0};
      if (runs_.empty() || runs_.back().width != style.width || runs_.back().pattern != style.pattern ||
          runs_.back().color != style.color) {
        runs_.push_back(style);
        runs_.back().first = static_cast<GLint>(all.size() / 7);
      }
      for (int k = 0; k < line->Nodes().Count(); ++k) {
        const gl::T3DNode& n = *line->Nodes().Items(k);
        all.insert(all.end(), {n.X(), n.Y(), n.Z(), c.X, c.Y, c.Z, c.W});
        ++runs_.back().count;
      }
    }
    buffer_ = NewBuffer(g_, GL_ARRAY_BUFFER, all);
  }
  ~TLineRuns() { g_.DeleteBuffers(1, &buffer_); }
  int Runs() const { return static_cast<int>(runs_.size()); }
  void Frame(gl::T3DNetworkView& view, gl::TgTransformation& pipeline, int changes) {
    ApplyCamera(view.Camera(), pipeline);
    pipeline.SetModelMatrix(gl::IdentityMatrix);
    g_.Enable(GL_DEPTH_TEST);
    g_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    g_.EnableClientState(GL_VERTEX_ARRAY);
    g_.VertexPointer(3, GL_FLOAT, 7 * sizeof(float), nullptr);
    if (changes < 4) {
      g_.EnableClientState(GL_COLOR_ARRAY);
      g_.ColorPointer(4, GL_FLOAT, 7 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    }
    g_.LineWidth(1);
    g_.LineStipple(1, 0xCCCC);
    for (const TRun& r : runs_) {
      const bool all = changes >= 4;
      if (changes & 1 || all) g_.LineWidth(r.width);
      if (changes & 2 || all) {
        if (r.pattern == 0xFFFF) {
          g_.Disable(GL_LINE_STIPPLE);
        } else {
          g_.Enable(GL_LINE_STIPPLE);
          if (changes == 5) {
            g_.LineStipple(1, 0xFFFF);
            g_.LineStipple(1, r.pattern);
          }
        }
      }
      if (all) g_.Color4fv(r.color.data());
      g_.DrawArrays(GL_LINES, r.first, r.count);
    }
    g_.Disable(GL_LINE_STIPPLE);
    g_.DisableClientState(GL_COLOR_ARRAY);
    g_.DisableClientState(GL_VERTEX_ARRAY);
    g_.BindBuffer(GL_ARRAY_BUFFER, 0);
    g_.Finish();
  }

 private:
  struct TRun {
    float width;
    uint16_t pattern;
    std::array<float, 4> color;
    GLint first;
    GLsizei count;
  };
  gl::T3DExtensionsAndEntryPoints& g_;
  GLuint buffer_ = 0;
  std::vector<TRun> runs_;
};

// range(0): shots; range(1): the state changes between runs (above).
void BM_Vue3DTraitsParSerie(benchmark::State& state) {
  Orbit(state, false, [&](gl::T3DNetworkView& view, testsupport::THeadlessContext& context) {
    gl::TgTransformation pipeline;
    TLineRuns runs(view, context.GL());
    const int changes = static_cast<int>(state.range(1));
    auto frame = [&] { runs.Frame(view, pipeline, changes); };
    frame();
    Turns(state, view, frame);
    state.counters["series"] = runs.Runs();
  });
}
BENCHMARK(BM_Vue3DTraitsParSerie)
    ->ArgsProduct({{10000, 100000}, {0, 1, 2, 3, 4, 5}})
    ->Apply(Orbits);


// --- What the walls cost ------------------------------------------------------------------

// The walls as the view draws them (each quadrilateral twice: as given with
// its normal, then turned round with the opposite normal), from one buffer
// object with positions and normals, one glDrawArrays per frame.  range(1):
// 0 one pass, unlit, no culling (the trivial draw's work); 1 both passes,
// unlit, back faces culled; 2 both passes lit by the view's light with the
// walls' material, back faces culled; 3 the same as triangles drawn through
// indices, as the view draws them from its buffers.
class TWallPasses {
 public:
  TWallPasses(gl::T3DNetworkView& view, gl::T3DExtensionsAndEntryPoints& g) : g_(g) {
    std::vector<float> one, both;
    for (int i = 0; i < view.Conteneur().Count(); ++i) {
      auto* face = dynamic_cast<gl::T3DPolygon*>(view.Conteneur().Get(i));
      if (!face || face->Nodes().Count() != 4) continue;
      const gl::TVector3f n = face->Nodes().Normal();
      for (int k = 0; k < 4; ++k) {
        const gl::T3DNode& p = *face->Nodes().Items(k);
        one.insert(one.end(), {p.X(), p.Y(), p.Z(), n.X, n.Y, n.Z});
        both.insert(both.end(), {p.X(), p.Y(), p.Z(), n.X, n.Y, n.Z});
      }
      for (int k = 3; k >= 0; --k) {
        const gl::T3DNode& p = *face->Nodes().Items(k);
        both.insert(both.end(), {p.X(), p.Y(), p.Z(), -n.X, -n.Y, -n.Z});
      }
    }
    oneCount_ = static_cast<GLsizei>(one.size() / 6);
    bothCount_ = static_cast<GLsizei>(both.size() / 6);
    std::vector<GLuint> index;
    for (GLuint q = static_cast<GLuint>(oneCount_); q < static_cast<GLuint>(oneCount_ + bothCount_); q += 4)
      index.insert(index.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
    indexCount_ = static_cast<GLsizei>(index.size());
    indices_ = NewBuffer(g_, GL_ELEMENT_ARRAY_BUFFER, index);
    one.insert(one.end(), both.begin(), both.end());
    buffer_ = NewBuffer(g_, GL_ARRAY_BUFFER, one);
  }
  ~TWallPasses() {
    g_.DeleteBuffers(1, &buffer_);
    g_.DeleteBuffers(1, &indices_);
  }
  void Frame(gl::T3DNetworkView& view, gl::T3DStateCache& states, gl::TgTransformation& pipeline, int variant) {
    ApplyCamera(view.Camera(), pipeline);
    states.Enable(gl::T3DState::stDepthTest);
    g_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (variant >= 2) {
      view.Scene3D1().SetupLights(states.MaxLights(), states, pipeline);
      states.Enable(gl::T3DState::stLighting);
      const float ambient[] = {0.231373f, 0.207843f, 0.117647f, 1}, diffuse[] = {0.364706f, 0.403922f, 0.141176f, 1},
                  emission[] = {0.611765f, 0.549020f, 0.262745f, 1}, specular[] = {0.047059f, 0.062745f, 0.078431f, 1};
      g_.Materialfv(GL_FRONT, GL_AMBIENT, ambient);
      g_.Materialfv(GL_FRONT, GL_DIFFUSE, diffuse);
      g_.Materialfv(GL_FRONT, GL_EMISSION, emission);
      g_.Materialfv(GL_FRONT, GL_SPECULAR, specular);
    } else {
      states.Disable(gl::T3DState::stLighting);
    }
    if (variant >= 1) {
      states.Enable(gl::T3DState::stCullFace);
    } else {
      states.Disable(gl::T3DState::stCullFace);
    }
    pipeline.SetModelMatrix(gl::IdentityMatrix);
    g_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    g_.EnableClientState(GL_VERTEX_ARRAY);
    g_.EnableClientState(GL_NORMAL_ARRAY);
    g_.VertexPointer(3, GL_FLOAT, 6 * sizeof(float), nullptr);
    g_.NormalPointer(GL_FLOAT, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    if (variant == 0) {
      g_.DrawArrays(GL_QUADS, 0, oneCount_);
    } else if (variant == 3) {
      g_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
      g_.DrawRangeElements(GL_TRIANGLES, static_cast<GLuint>(oneCount_),
                           static_cast<GLuint>(oneCount_ + bothCount_ - 1), indexCount_, GL_UNSIGNED_INT, nullptr);
      g_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    } else {
      g_.DrawArrays(GL_QUADS, oneCount_, bothCount_);
    }
    g_.DisableClientState(GL_NORMAL_ARRAY);
    g_.DisableClientState(GL_VERTEX_ARRAY);
    g_.BindBuffer(GL_ARRAY_BUFFER, 0);
    g_.Finish();
  }

 private:
  gl::T3DExtensionsAndEntryPoints& g_;
  GLuint buffer_ = 0, indices_ = 0;
  GLsizei oneCount_ = 0, bothCount_ = 0, indexCount_ = 0;
};

// range(0): shots; range(1): the variant (above).
void BM_Vue3DParoisParPasse(benchmark::State& state) {
  Orbit(state, true, [&](gl::T3DNetworkView& view, testsupport::THeadlessContext& context) {
    gl::TgTransformation pipeline;
    TWallPasses walls(view, context.GL());
    const int variant = static_cast<int>(state.range(1));
    auto frame = [&] { walls.Frame(view, context.GLStates(), pipeline, variant); };
    frame();
    Turns(state, view, frame);
  });
}
BENCHMARK(BM_Vue3DParoisParPasse)
    ->ArgsProduct({{10000, 100000}, {0, 1, 2, 3}})
    ->Apply(Orbits);

}  // namespace
