#pragma once
// What the materials' tests and benchmarks share: a counting context (a fake
// context over the counting table, made current, whose texture names are
// numbered from 1) with a render record on its state cache, and the
// material library of the 3D view built from its table of values.
#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "gl/core/color.h"
#include "gl/core/context.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/gl_entry_points_table.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/render_context_info.h"
#include "gl/materials/material_library.h"
#include "tests/gl/support/fake_context.h"
#include "tests/gl/support/recording_table.h"

namespace testsupport {

struct TMaterialCountingContext {
  gl::GardeContexteGlCore guard;
  TGLRecorder recorder;
  std::unique_ptr<TFakeContext> context = std::make_unique<TFakeContext>();
  gl::TgTransformation transformation;
  gl::T3DRenderContextInfo rci{};
  GLuint nextName = 1;

  TMaterialCountingContext() {
    recorder.onCall = [this](const TGLCall& call) {
      if (call.entry == GL_ENTRY_INDEX(GenTextures)) {
        *static_cast<GLuint*>(const_cast<void*>(call.args[1].pointer)) = nextName++;
      }
    };
    recorder.answers[GL_ENTRY_INDEX(IsTexture)] = [](const TGLCall&) { return 1; };
    context->SetManager(gl::ContexteGlCore().vContextManager.get());
    context->CreateContext(nullptr);
    context->Activate();
    rci.GLStates = &context->GLStates();
    rci.PipelineTransformation = &transformation;
  }
  ~TMaterialCountingContext() { context->Deactivate(); }
  TMaterialCountingContext(const TMaterialCountingContext&) = delete;
  TMaterialCountingContext& operator=(const TMaterialCountingContext&) = delete;

  gl::T3DStateCache& States() { return context->GLStates(); }
  template <class F>
  std::vector<std::string> CallsOf(F f) {
    const size_t before = recorder.calls.size();
    f();
    return recorder.TextsFrom(before);
  }
};

// A colour of bytes over 255, opaque.
inline gl::TVector4f Bytes(int red, int green, int blue) { return {red / 255.0f, green / 255.0f, blue / 255.0f, 1}; }

inline void SetColours(gl::T3DFaceProperties& face, const gl::TVector4f* ambient, const gl::TVector4f* diffuse,
                       const gl::TVector4f* emission, const gl::TVector4f* specular) {
  if (ambient) face.Ambient().Initialize(*ambient);
  if (diffuse) face.Diffuse().Initialize(*diffuse);
  if (emission) face.Emission().Initialize(*emission);
  if (specular) face.Specular().Initialize(*specular);
}

// The four library materials of the 3D view, in the order of its form.
inline void FillViewLibrary(gl::T3DMaterialLibrary& library) {
  using gl::TVector4f;
  auto add = [&library](const char* name) -> gl::T3DMaterial& {
    gl::T3DLibMaterial* item = library.Materials().Add();
    item->SetName(name);
    return item->Material();
  };
  {
    gl::T3DMaterial& m = add("Avant");
    const TVector4f backAmbient = Bytes(97, 85, 67), red = Bytes(255, 0, 0), backEmission = Bytes(176, 117, 119);
    const TVector4f frontEmission = Bytes(113, 166, 91), frontSpecular = Bytes(158, 0, 0);
    SetColours(m.BackProperties(), &backAmbient, &red, &backEmission, nullptr);
    SetColours(m.FrontProperties(), &red, &red, &frontEmission, &frontSpecular);
    m.FrontProperties().SetShininess(69);
  }
  {
    gl::T3DMaterial& m = add("Dessus");
    const TVector4f backEmission = Bytes(79, 93, 81), frontAmbient = Bytes(89, 109, 128);
    const TVector4f frontEmission = Bytes(103, 51, 57);
    SetColours(m.BackProperties(), nullptr, nullptr, &backEmission, nullptr);
    SetColours(m.FrontProperties(), &frontAmbient, nullptr, &frontEmission, nullptr);
    m.FrontProperties().SetShininess(69);
  }
  add("Arriere");
  {
    gl::T3DMaterial& m = add("Dessous");
    const TVector4f ambient = Bytes(59, 53, 30), diffuse = Bytes(93, 103, 36), emission = Bytes(156, 140, 67);
    const TVector4f specular = Bytes(12, 16, 20);
    SetColours(m.FrontProperties(), &ambient, &diffuse, &emission, &specular);
  }
}

// The view's wire-frame cubes: the envelope (green emission) and the
// camera's target.
inline void SetEnvelopeCube(gl::T3DMaterial& material) {
  const gl::TVector4f green = Bytes(35, 142, 35);
  material.SetPolygonMode(gl::T3DPolygonMode::pmLines);
  SetColours(material.FrontProperties(), nullptr, nullptr, &green, nullptr);
  SetColours(material.BackProperties(), nullptr, nullptr, &green, nullptr);
}
inline void SetTargetCube(gl::T3DMaterial& material) { material.SetPolygonMode(gl::T3DPolygonMode::pmLines); }

}  // namespace testsupport
