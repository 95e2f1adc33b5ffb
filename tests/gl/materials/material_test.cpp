// The material: its application on the counting table (the calls a new
// material sends, then a table of cases read back from the state cache),
// the setters' clamps and couplings, its copy and its notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/render_context_info.h"
#include "gl/core/state_cache.h"
#include "gl/materials/material.h"
#include "tests/gl/support/recording_table.h"

using namespace gl;
using TTexts = std::vector<std::string>;

namespace {

// A state cache on the counting table, with a render record on it.
struct TCountingMaterial : testsupport::TCountingGL {
  // The state cache every Apply in this file goes through; the tests read its calls from the
  // base's recorder and its remembered state back from the cache itself.
  T3DStateCache cache;
  // Value-initialised, so every flag not set below starts off, among them BufferFog,
  // IgnoreBlendingRequests and IgnoreDepthRequests.
  T3DRenderContextInfo rci{};
  // With lighting, face culling and depth test on in the buffer, a new material's Apply enables
  // all three, as the first test's expected calls show.
  TCountingMaterial() {
    rci.GLStates = &cache;
    rci.BufferLighting = true;
    rci.BufferFaceCull = true;
    rci.BufferDepthTest = true;
  }
};

// Builds the recorder's text for a one-argument call, with the enum printed as a decimal number
// like the other recorded texts.
std::string Call(const char* name, GLenum value) { return std::string(name) + "(" + std::to_string(value) + ")"; }

// An owner that counts the notices of its material.
struct TNotifiedOwner : TPersistent, I3DTextureNotifyAble {
  // changes counts NotifyChange and mapChanges counts NotifyTexMapChange, so a test can tell a
  // property notice from a texture-map notice.
  int changes = 0, mapChanges = 0;
  void NotifyChange(TObject*) override { ++changes; }
  void NotifyTexMapChange(TObject*) override { ++mapChanges; }
};

}  // namespace

TEST(MaterialApply, NewMaterialSendsItsColoursOnceThenNothing) {
  TCountingMaterial f;
  // Colours unknown to the cache, so Apply must send every colour of each face instead of skipping
  // ones it believes are already set.
  f.cache.ResetGLMaterialColors();
  T3DMaterial material;
  // CallsOf returns the texts of only the calls made inside the lambda.
  const TTexts calls = f.CallsOf([&] { material.Apply(f.rci); });
  // Order matters: lighting is enabled before the four front colours, culling before the four back
  // colours, then depth test with its function; no shininess call appears.
  const TTexts expected = {
      Call("glEnable", GL_LIGHTING),
      "glMaterialfv(1028, 5632, [0, 0, 0, 1])",
      "glMaterialfv(1028, 4608, [0.2, 0.2, 0.2, 1])",
      "glMaterialfv(1028, 4609, [0.8, 0.8, 0.8, 1])",
      "glMaterialfv(1028, 4610, [0, 0, 0, 1])",
      Call("glEnable", GL_CULL_FACE),
      "glMaterialfv(1029, 5632, [0, 0, 0, 1])",
      "glMaterialfv(1029, 4608, [0.2, 0.2, 0.2, 1])",
      "glMaterialfv(1029, 4609, [0.8, 0.8, 0.8, 1])",
      "glMaterialfv(1029, 4610, [0, 0, 0, 1])",
      Call("glEnable", GL_DEPTH_TEST),
      Call("glDepthFunc", GL_LEQUAL),
  };
  EXPECT_EQ(calls, expected);
  // The cache still reports shininess 0 for the front, though no call set it.
  EXPECT_EQ(f.cache.GetMaterialShininess(T3DCullFaceMode::cmFront), 0);
  // An equal material costs nothing.
  T3DMaterial equal;
  // The cache now holds every value a default material needs, so a second equal material sends no
  // call at all.
  EXPECT_EQ(f.CallsOf([&] { equal.Apply(f.rci); }), TTexts{});
  // UnApply returns false here, as after every Apply in this file.
  EXPECT_FALSE(equal.UnApply(f.rci));
}

TEST(MaterialApply, CasesReadBackFromTheCache) {
  using S = T3DState;
  using BF = T3DBlendFunction;
  using CF = T3DComparisonFunction;
  // on lists states that must be enabled after Apply and off those that must be disabled; states
  // in neither are not checked. The four flags say whether front or back colour calls, exactly one
  // glColor4fv, and Blended() are expected; an empty optional skips its cache check.
  struct Case {
    const char* name;
    std::function<void(T3DMaterial&, T3DRenderContextInfo&)> set;
    T3DStates on, off;
    bool frontColours, backColours, currentColour, blended;
    std::optional<std::pair<BF, BF>> blendFunc = std::nullopt;
    std::optional<std::pair<CF, float>> alphaFunc = std::nullopt;
  };
  // Makes a case setter that changes only the blending mode, leaving the context record as it is.
  const auto mode = [](T3DBlendingMode m) { return [m](T3DMaterial& x, T3DRenderContextInfo&) { x.SetBlendingMode(m); }; };
  const Case cases[] = {
      {"new material", [](T3DMaterial&, T3DRenderContextInfo&) {}, {S::stLighting, S::stCullFace, S::stDepthTest,
       S::stLineStipple}, {S::stBlend, S::stAlphaTest, S::stFog}, true, true, false, false},
      {"moNoLighting, fcCull",
       [](T3DMaterial& m, T3DRenderContextInfo&) {
         // Without lighting the material sends no colour for either face and sets the current
         // colour instead, the 0.8 grey checked below.
         m.SetMaterialOptions({T3DMaterialOption::moNoLighting});
         m.SetFaceCulling(T3DFaceCulling::fcCull);
       },
       {S::stCullFace}, {S::stLighting}, false, false, true, false},
      {"buffer lighting off, fcNoCull",
       [](T3DMaterial& m, T3DRenderContextInfo& rci) {
         // The setter runs before Apply, so it can change the context record as well as the
         // material.
         rci.BufferLighting = false;
         m.SetFaceCulling(T3DFaceCulling::fcNoCull);
       },
       {}, {S::stLighting, S::stCullFace}, false, true, true, false},
      {"buffer without culling", [](T3DMaterial&, T3DRenderContextInfo& rci) { rci.BufferFaceCull = false; }, {},
       {S::stCullFace}, true, true, false, false},
      {"pmLines", [](T3DMaterial& m, T3DRenderContextInfo&) { m.SetPolygonMode(T3DPolygonMode::pmLines); }, {},
       {S::stLineStipple}, true, true, false, false},
      {"pmPoints", [](T3DMaterial& m, T3DRenderContextInfo&) { m.SetPolygonMode(T3DPolygonMode::pmPoints); },
       {S::stLineStipple}, {}, true, true, false, false},
      {"bmTransparency", mode(T3DBlendingMode::bmTransparency), {S::stBlend, S::stAlphaTest}, {}, true, true, false,
       true, std::pair{BF::bfSrcAlpha, BF::bfOneMinusSrcAlpha}, std::pair{CF::cfGreater, 0.0f}},
      {"bmAdditive", mode(T3DBlendingMode::bmAdditive), {S::stBlend, S::stAlphaTest}, {}, true, true, false, true,
       std::pair{BF::bfSrcAlpha, BF::bfOne}, std::pair{CF::cfGreater, 0.0f}},
      {"bmAlphaTest50", mode(T3DBlendingMode::bmAlphaTest50), {S::stAlphaTest}, {S::stBlend}, true, true, false,
       false, std::nullopt, std::pair{CF::cfGEqual, 0.5f}},
      {"bmAlphaTest100", mode(T3DBlendingMode::bmAlphaTest100), {S::stAlphaTest}, {S::stBlend}, true, true, false,
       false, std::nullopt, std::pair{CF::cfGEqual, 1.0f}},
      {"bmModulate", mode(T3DBlendingMode::bmModulate), {S::stBlend, S::stAlphaTest}, {}, true, true, false, true,
       std::pair{BF::bfDstColor, BF::bfZero}, std::pair{CF::cfGreater, 0.0f}},
      {"bmCustom, separate factors",
       [](T3DMaterial& m, T3DRenderContextInfo&) {
         // Custom mode with a less-than alpha test at 0.25; these settings still leave Blended()
         // false, as the case expects.
         m.SetBlendingMode(T3DBlendingMode::bmCustom);
         T3DBlendingParameters& p = m.BlendingParams();
         p.SetUseAlphaFunc(true);
         p.SetAlphaFunctType(CF::cfLess);
         p.SetAlphaFuncRef(0.25f);
         // With separate factors, SetBlendFuncSFactor changes only the RGB source and
         // SetAlphaBlendFuncDFactor only the alpha destination, so the RGB pair read back is One
         // with the untouched default OneMinusSrcAlpha.
         p.SetSeparateBlendFunc(true);
         p.SetBlendFuncSFactor(BF::bfOne);
         p.SetAlphaBlendFuncDFactor(BF::bfZero);
       },
       {S::stBlend, S::stAlphaTest}, {}, true, true, false, false, std::pair{BF::bfOne, BF::bfOneMinusSrcAlpha},
       std::pair{CF::cfLess, 0.25f}},
      {"bmCustom without blending",
       [](T3DMaterial& m, T3DRenderContextInfo&) {
         m.SetBlendingMode(T3DBlendingMode::bmCustom);
         // A custom mode that does not use the blend function leaves both blending and the alpha
         // test off.
         m.BlendingParams().SetUseBlendFunc(false);
       },
       {}, {S::stBlend, S::stAlphaTest}, true, true, false, false},
      {"blending requests ignored",
       [](T3DMaterial&, T3DRenderContextInfo& rci) { rci.IgnoreBlendingRequests = true; }, {S::stBlend,
       S::stAlphaTest}, {}, true, true, false, false},
      {"depth requests ignored",
       [](T3DMaterial&, T3DRenderContextInfo& rci) {
         // Ignoring depth requests keeps depth test on even with the buffer's depth test off; the
         // next case, with the buffer flag alone, switches it off.
         rci.IgnoreDepthRequests = true;
         rci.BufferDepthTest = false;
       },
       {S::stDepthTest}, {}, true, true, false, false},
      {"buffer without depth test", [](T3DMaterial&, T3DRenderContextInfo& rci) { rci.BufferDepthTest = false; }, {},
       {S::stDepthTest}, true, true, false, false},
      {"depth test off", [](T3DMaterial& m, T3DRenderContextInfo&) { m.DepthProperties().SetDepthTest(false); }, {},
       {S::stDepthTest}, true, true, false, false},
      {"buffer fog", [](T3DMaterial&, T3DRenderContextInfo& rci) { rci.BufferFog = true; }, {S::stFog}, {}, true, true,
       false, false},
      {"moIgnoreFog",
       [](T3DMaterial& m, T3DRenderContextInfo& rci) {
         // The material's option wins over the buffer: fog stays off although BufferFog asks for
         // it.
         rci.BufferFog = true;
         m.SetMaterialOptions({T3DMaterialOption::moIgnoreFog});
       },
       {}, {S::stFog}, true, true, false, false},
  };
  // A fresh fixture per case, so no cache state or recorded call carries over from the case
  // before.
  for (const Case& k : cases) {
    TCountingMaterial f;
    // Everything the material may switch off starts on, so that leaving a
    // state alone and switching it off differ; the colours are unknown.
    // (Colour material stays off: switching it off makes the cache send the
    // shininess again.)
    for (S s : {S::stLighting, S::stCullFace, S::stDepthTest, S::stLineStipple, S::stBlend, S::stAlphaTest, S::stFog}) {
      f.cache.Enable(s);
    }
    f.cache.ResetGLMaterialColors();
    T3DMaterial material;
    // The setter runs before the recorder is cleared, so only Apply's calls are counted below.
    k.set(material, f.rci);
    f.recorder.calls.clear();
    material.Apply(f.rci);
    // Walks every state index, checking each only if the case lists it as on or off.
    for (int s = 0; s < StateCount; ++s) {
      if (k.on.Contient(S(s))) EXPECT_TRUE(f.cache.States().Contient(S(s))) << k.name << " state " << s;
      if (k.off.Contient(S(s))) EXPECT_FALSE(f.cache.States().Contient(S(s))) << k.name << " state " << s;
    }
    int front = 0, back = 0;
    for (const testsupport::TGLCall& call : f.recorder.calls) {
      // Only material colour and shininess calls count; any face argument other than GL_FRONT
      // counts as back.
      if (call.entry != GL_ENTRY_INDEX(Materialfv) && call.entry != GL_ENTRY_INDEX(Materiali)) continue;
      (call.args[0].integer == GL_FRONT ? front : back) += 1;
    }
    EXPECT_EQ(front > 0, k.frontColours) << k.name;
    EXPECT_EQ(back > 0, k.backColours) << k.name;
    const int colours = f.recorder.Count(GL_ENTRY_INDEX(Color4fv));
    EXPECT_EQ(colours, k.currentColour ? 1 : 0) << k.name;
    // The text is looked for only when exactly one call was made, so a wrong count does not also
    // report a missing text.
    if (k.currentColour && colours == 1) {
      const TTexts texts = f.recorder.Texts();
      EXPECT_NE(std::find(texts.begin(), texts.end(), "glColor4fv([0.8, 0.8, 0.8, 1])"), texts.end()) << k.name;
    }
    EXPECT_EQ(material.Blended(), k.blended) << k.name;
    // Only the RGB factors are compared; the alpha factors are not read.
    if (k.blendFunc) {
      EXPECT_EQ(f.cache.BlendSrcRGB(), k.blendFunc->first) << k.name;
      EXPECT_EQ(f.cache.BlendDstRGB(), k.blendFunc->second) << k.name;
    }
    if (k.alphaFunc) {
      EXPECT_EQ(f.cache.AlphaFunc(), k.alphaFunc->first) << k.name;
      EXPECT_EQ(f.cache.AlphaRef(), k.alphaFunc->second) << k.name;
    }
  }
}

TEST(MaterialApply, DepthPropertiesAndTheClampExtension) {
  TCountingMaterial f;
  T3DMaterial material;
  T3DDepthProperties& depth = material.DepthProperties();
  depth.SetDepthWrite(false);
  depth.SetDepthCompareFunction(T3DComparisonFunction::cfGreater);
  depth.SetZNear(0.25f);
  // Clamp is requested, but the table does not yet offer ARB_depth_clamp.
  depth.SetDepthClamp(true);
  material.Apply(f.rci);
  EXPECT_FALSE(f.cache.DepthWriteMask());
  EXPECT_EQ(f.cache.DepthFunc(), T3DComparisonFunction::cfGreater);
  EXPECT_EQ(f.cache.DepthRangeNear(), 0.25);
  // Exactly one depth range call for the near value 0.25.
  EXPECT_EQ(f.recorder.Count(GL_ENTRY_INDEX(DepthRange)), 1);
  // The clamp only with its extension.
  EXPECT_FALSE(f.cache.States().Contient(T3DState::stDepthClamp));
  // The extension is checked at each Apply: turning it on in the table makes the next Apply enable
  // the clamp.
  f.table.ARB_depth_clamp = true;
  material.Apply(f.rci);
  EXPECT_TRUE(f.cache.States().Contient(T3DState::stDepthClamp));
}

TEST(MaterialProperties, ClampsAndBlendFactorCoupling) {
  T3DDepthProperties depth;
  // Near is clamped up to 0 and far down to 1; once clamped to these values neither is marked for
  // storing.
  depth.SetZNear(-1);
  depth.SetZFar(2);
  EXPECT_EQ(depth.ZNear(), 0.0f);
  EXPECT_EQ(depth.ZFar(), 1.0f);
  EXPECT_FALSE(depth.StoreZFar());
  EXPECT_FALSE(depth.StoreZNear());

  T3DFaceProperties face;
  // Shininess above 128 is clamped to 128.
  face.SetShininess(200);
  EXPECT_EQ(face.Shininess(), 128);

  T3DBlendingParameters params;
  // Without separate factors, setting the RGB factors copies them to the alpha ones, and setting
  // an alpha factor directly has no effect: it stays One.
  params.SetBlendFuncSFactor(T3DBlendFunction::bfOne);
  params.SetBlendFuncDFactor(T3DBlendFunction::bfZero);
  EXPECT_EQ(params.AlphaBlendFuncSFactor(), T3DBlendFunction::bfOne);
  EXPECT_EQ(params.AlphaBlendFuncDFactor(), T3DBlendFunction::bfZero);
  params.SetAlphaBlendFuncSFactor(T3DBlendFunction::bfDstColor);
  EXPECT_EQ(params.AlphaBlendFuncSFactor(), T3DBlendFunction::bfOne);
  // Separate factors go their own way until the coupling comes back.
  params.SetSeparateBlendFunc(true);
  // With separate factors the alpha factor keeps DstColor while the RGB source becomes SrcColor;
  // switching separation off copies the RGB pair, SrcColor and Zero, back over the alpha pair.
  params.SetAlphaBlendFuncSFactor(T3DBlendFunction::bfDstColor);
  params.SetBlendFuncSFactor(T3DBlendFunction::bfSrcColor);
  EXPECT_EQ(params.AlphaBlendFuncSFactor(), T3DBlendFunction::bfDstColor);
  params.SetSeparateBlendFunc(false);
  EXPECT_EQ(params.AlphaBlendFuncSFactor(), T3DBlendFunction::bfSrcColor);
  EXPECT_EQ(params.AlphaBlendFuncDFactor(), T3DBlendFunction::bfZero);
  // No copy of its own.
  T3DBlendingParameters other;
  // Assign throws even from another object of the same class.
  EXPECT_THROW(other.Assign(&params), EConvertError);
}

TEST(MaterialNotices, ChangesReachTheOwnerAndTheTextureIsMadeOnDemand) {
  TNotifiedOwner owner;
  // The material sends its notices to the owner passed here.
  T3DMaterial material(&owner);
  T3DColor red;
  red.Initialize({1, 0, 0, 1});
  material.FrontProperties().SetAmbient(red);
  // Only that some notice arrived is checked, not how many.
  EXPECT_GT(owner.changes, 0);
  EXPECT_EQ(material.FrontProperties().Ambient().Color().X, 1.0f);

  owner.changes = 0;
  // Each of these sets the value the material already has, so no notice is sent.
  material.SetPolygonMode(T3DPolygonMode::pmFill);
  material.DepthProperties().SetZFar(1);
  material.FrontProperties().SetShininess(0);
  EXPECT_EQ(owner.changes, 0) << "equal values notify nobody";
  // A real change to far sends exactly one notice.
  material.DepthProperties().SetZFar(0.5f);
  EXPECT_EQ(owner.changes, 1);

  // HasTexture is false at first and true once the texture is enabled; enabling it sends one
  // texture-map notice.
  EXPECT_FALSE(material.HasTexture());
  material.Texture().SetDisabled(false);
  EXPECT_TRUE(material.HasTexture());
  EXPECT_EQ(owner.mapChanges, 1);
  // Setting no texture drops it, and HasTextureEx stays false both before and after
  // SetTextureEx(nullptr).
  material.SetTexture(nullptr);
  EXPECT_FALSE(material.HasTexture());
  EXPECT_FALSE(material.HasTextureEx());
  material.SetTextureEx(nullptr);
  EXPECT_FALSE(material.HasTextureEx());
}

TEST(MaterialNotices, AssignCopiesAllButTheBlendingParameters) {
  T3DMaterial source;
  source.FrontProperties().Diffuse().Initialize({0, 1, 0, 1});
  source.BackProperties().SetShininess(12);
  source.SetPolygonMode(T3DPolygonMode::pmLines);
  source.SetBlendingMode(T3DBlendingMode::bmCustom);
  source.SetMaterialOptions({T3DMaterialOption::moIgnoreFog});
  source.SetFaceCulling(T3DFaceCulling::fcNoCull);
  source.DepthProperties().SetZNear(0.5f);
  source.DepthProperties().SetDepthClamp(true);
  source.BlendingParams().SetUseAlphaFunc(true);
  source.Texture().SetDisabled(false);
  // One extra texture entry, so the copy's TextureEx count and store flag can be checked.
  source.TextureEx().Add();

  T3DMaterial copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.FrontProperties().Diffuse().Color().Y, 1.0f);
  EXPECT_EQ(copy.BackProperties().Shininess(), 12);
  EXPECT_EQ(copy.PolygonMode(), T3DPolygonMode::pmLines);
  EXPECT_EQ(copy.BlendingMode(), T3DBlendingMode::bmCustom);
  EXPECT_EQ(copy.MaterialOptions(), T3DMaterialOptions{T3DMaterialOption::moIgnoreFog});
  EXPECT_EQ(copy.FaceCulling(), T3DFaceCulling::fcNoCull);
  EXPECT_EQ(copy.DepthProperties().ZNear(), 0.5f);
  // The depth clamp and the blending parameters are not copied, although the blending mode and the
  // other depth values are.
  EXPECT_FALSE(copy.DepthProperties().DepthClamp());
  EXPECT_FALSE(copy.BlendingParams().UseAlphaFunc());
  ASSERT_TRUE(copy.HasTexture());
  EXPECT_TRUE(copy.Texture().Enabled());
  EXPECT_EQ(copy.TextureEx().Count(), 1);
  EXPECT_TRUE(copy.StoreTextureEx());

  // A source without texture frees the copy's.
  T3DMaterial plain;
  // Assigning a material with no texture and no extra entries frees the copy's texture and empties
  // its TextureEx.
  copy.Assign(&plain);
  EXPECT_FALSE(copy.HasTexture());
  EXPECT_EQ(copy.TextureEx().Count(), 0);
  // Face and depth properties ignore a foreign class; a material does not.
  T3DColor colour;
  // Face properties given a colour and depth properties given null change nothing and throw
  // nothing, while a material given a colour throws EConvertError.
  copy.FrontProperties().Assign(&colour);
  copy.DepthProperties().Assign(nullptr);
  EXPECT_THROW(copy.Assign(&colour), EConvertError);
}
