#pragma once
// What the rendering tests share: a frame on the headless context (llvmpipe)
// with a glm camera, its record filled as the buffer fills it, pixels read
// back at points glm projects; the same record on the counting table; quads
// that log their drawing; a buffer with a select technique that lists the
// names it hands out.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/vector_geometry.h"
#include "gl/core/planes.h"
#include "gl/core/state_cache.h"
#include "gl/scene/custom_scene_object.h"
#include "gl/scene/select_technique.h"
#include "tests/gl/core/maths_support.h"
#include "tests/gl/materials/current_context.h"
#include "tests/gl/support/fake_context.h"
#include "tests/gl/support/recording_table.h"

namespace scenetest {

// A square of side 2 × half in the node's XY plane, drawn directly (so that
// every frame calls it) in the material's colour; it logs its name.
class TQuad : public gl::T3DSceneObject {
 public:
  TQuad(std::vector<std::string>* log, const std::string& name, float half = 0.5f) : log_(log), half_(half) {
    SetName(name);
    ObjectStyle.Inclut(gl::T3DObjectStyle::osDirectDraw);
  }
  void BuildList(gl::T3DRenderContextInfo&) override {
    if (log_) log_->push_back(Name());
    gl::T3DExtensionsAndEntryPoints& g = *gl::ContexteGlCore().vCurrentGL;
    g.Begin(GL_QUADS);
    g.Vertex3f(-half_, -half_, 0);
    g.Vertex3f(half_, -half_, 0);
    g.Vertex3f(half_, half_, 0);
    g.Vertex3f(-half_, half_, 0);
    g.End();
  }
  // The material's colour, blended when alpha < 1.
  void Paint(float r, float g, float b, float a = 1) {
    Material().FrontProperties().Diffuse().SetColor(r, g, b, a);
    if (a < 1) Material().SetBlendingMode(gl::T3DBlendingMode::bmTransparency);
  }

 private:
  std::vector<std::string>* log_;
  float half_;
};

// Lists every object it is handed while picking.
class TRecordingTechnique : public gl::T3DBaseSelectTechnique {
 public:
  std::vector<gl::T3DUpdateAbleComponent*> named;
  gl::T3DUpdateAbleComponent* GetCurrentObject() override { return named.empty() ? nullptr : named.back(); }
  void SetCurrentObject(gl::T3DUpdateAbleComponent* object) override { named.push_back(object); }
  int32_t GetHits() override { return FHits; }
  void SetHits(int32_t value) override { FHits = value; }
  void SetObjectCountGuess(int32_t value) override { FObjectCountGuess = value; }
  bool IsSupported() override { return true; }
  void Start() override {}
  bool Stop() override { return true; }
  void PushObject(gl::T3DUpdateAbleComponent*) override {}
  void PopObject() override {}
  void LoadObject(gl::T3DUpdateAbleComponent*) override {}
  void FillPickingList(gl::T3DPickList*&) override {}
};

class TPickingBuffer : public gl::I3DRenderBuffer, public gl::I3DSelectingBuffer {
 public:
  TRecordingTechnique technique;
  gl::T3DBaseSelectTechnique* SelectTechnique() override { return &technique; }
};

// The engine on the counting table, through a fake context, with a record
// and a matrix stack that loads its matrices (their calls recorded too).
struct TCountingFrame {
  gl::GardeContexteGlCore guard;
  testsupport::TGLRecorder recorder;
  std::unique_ptr<testsupport::TFakeContext> context = std::make_unique<testsupport::TFakeContext>();
  gl::TgTransformation transformation;
  gl::T3DRenderContextInfo rci{};
  int nextList = 1;
  TCountingFrame() {
    testsupport::RecordMatrixCalls();
    recorder.answers[GL_ENTRY_INDEX(GenLists)] = [this](const testsupport::TGLCall&) { return nextList++; };
    context->SetManager(gl::ContexteGlCore().vContextManager.get());
    context->CreateContext(nullptr);
    context->Activate();
    gl::PrepareRenderContextInfo(rci, gl::T3DDrawState::dsRendering);
    rci.GLStates = &context->GLStates();
    rci.PipelineTransformation = &transformation;
    rci.ObjectsSorting = gl::T3DObjectsSorting::osNone;
    transformation.SetLoadMatricesEnabled(true);
  }
  ~TCountingFrame() { context->Deactivate(); }
  std::vector<std::string> CallsOf(gl::T3DBaseSceneObject& node) {
    const size_t from = recorder.calls.size();
    node.Render(rci);
    return recorder.TextsFrom(from);
  }
};

// A frame of W × H on the headless context, the camera at eye looking at
// centre (+Y up), 60° vertical field, near 1, far 100.
struct TFrame {
  static constexpr int W = 96;
  static constexpr int H = 64;
  testsupport::TCurrentContext& c;
  glm::mat4 view{1}, projection{1};
  float zNear = 1, zFar = 100;

  explicit TFrame(testsupport::TCurrentContext& context) : c(context) {
    gl::PrepareRenderContextInfo(c.rci, gl::T3DDrawState::dsRendering);
    c.rci.GLStates = &c.States();
    c.rci.PipelineTransformation = &c.transformation;
    c.rci.ObjectsSorting = gl::T3DObjectsSorting::osRenderBlendedLast;
    c.rci.VisibilityCulling = gl::T3DVisibilityCulling::vcNone;
    c.rci.ViewPortSize = {W, H};
    c.States().SetViewPort({0, 0, W, H});
    c.transformation.SetLoadMatricesEnabled(true);
    projection = glm::perspective(glm::radians(60.0f), float(W) / H, zNear, zFar);
    c.transformation.SetProjectionMatrix(gltest::FromGlm(projection));
    LookAt({0, 0, 10}, {0, 0, 0});
  }
  void LookAt(const glm::vec3& eye, const glm::vec3& centre) {
    view = glm::lookAt(eye, centre, glm::vec3(0, 1, 0));
    c.transformation.SetViewMatrix(gltest::FromGlm(view));
    c.rci.CameraPosition = {eye.x, eye.y, eye.z, 1};
    const glm::vec3 d = glm::normalize(centre - eye);
    c.rci.CameraDirection = {d.x, d.y, d.z, 0};
    c.rci.Rcci.NearClippingDistance = zNear;
    c.rci.Rcci.FarClippingDistance = zFar;
    c.rci.Rcci.Frustum = gl::FrustumPlanesFromMatrix(gltest::FromGlm(projection * view));
  }
  void Clear() {
    c.GL().ClearColor(0, 0, 0, 0);
    c.GL().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // The window pixel glm puts a world point on.
  glm::ivec2 PixelOf(const glm::vec3& p) const {
    const glm::vec3 w = glm::project(p, view, projection, glm::vec4(0, 0, W, H));
    return {int(std::floor(w.x)), int(std::floor(w.y))};
  }
  std::array<int, 4> Read(int x, int y) {
    unsigned char px[4] = {};
    c.GL().ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return {px[0], px[1], px[2], px[3]};
  }
  std::array<int, 4> At(const glm::vec3& p) {
    const glm::ivec2 w = PixelOf(p);
    return Read(w.x, w.y);
  }
};

// A frame of W × H read back (RGBA, bottom row first) against where an
// object should be: hits(x, y) says whether pixel (x, y) is covered.  A
// covered pixel has the colour, any other is black; pixels whose
// neighbours disagree with them (the outline) and the frame's border are
// left out.  How many were checked and how many of those were covered.
struct TCoverage {
  int checked = 0;
  int covered = 0;
};
template <class Hits>
TCoverage ExpectCoverage(const std::vector<unsigned char>& pixels, Hits hits, std::array<int, 3> colour) {
  const int W = TFrame::W, H = TFrame::H;
  TCoverage r;
  for (int y = 1; y < H - 1; ++y)
    for (int x = 1; x < W - 1; ++x) {
      const bool h = hits(x, y);
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) edge = edge || hits(x + dx, y + dy) != h;
      if (edge) continue;
      ++r.checked;
      const unsigned char* p = &pixels[(size_t(y) * W + x) * 4];
      EXPECT_EQ(p[0] == colour[0] && p[1] == colour[1] && p[2] == colour[2], h) << "pixel " << x << ", " << y;
      EXPECT_EQ(p[0] == 0 && p[1] == 0 && p[2] == 0, !h) << "pixel " << x << ", " << y;
      r.covered += h;
    }
  return r;
}

}  // namespace scenetest
