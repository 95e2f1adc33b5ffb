// The state cache's materials, lights and texture units: call sequences on
// the counting table, one table per family, and a seeded random sequence on
// llvmpipe after which the materials, lights and texture bindings are what
// OpenGL answers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "gl/core/color.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/state_cache.h"
#include "tests/gl/support/headless_gl.h"
#include "tests/gl/support/random_sequence.h"
#include "tests/gl/support/recording_table.h"

using namespace gl;
using testsupport::TGLRecorder;
using TTexts = std::vector<std::string>;

namespace {

// A cache over the counting table, with the multitexture extension.
struct TCountingCache : testsupport::TCountingGL {
  // The cache under test; each fixture builds its own, so no known state carries over from one
  // case to the next.
  T3DStateCache cache;
  // With ARB_multitexture on, unit changes show up as glActiveTexture calls; the case at 315 turns
  // it off to see the calls without them.
  TCountingCache() { table.ARB_multitexture = true; }
};

// One scenario: a label for failure messages, the calls to make on a fresh fixture, and the exact
// calls, in order, that the counting table must record.
struct Case {
  const char* name;
  std::function<void(TCountingCache&)> run;
  TTexts calls;
};

// Each case gets a new TCountingCache, so a case sees only its own calls and the cache's start
// state; the case name is printed when the recorded texts differ.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    TCountingCache f;
    c.run(f);
    EXPECT_EQ(f.recorder.Texts(), c.calls) << c.name;
  }
}

constexpr TVector4f kRed = {1, 0, 0, 1};

// Emission black, ambient 0.2 grey, diffuse 0.8 grey, specular black: a fresh cache already holds
// these for both faces, so the first case below sends nothing.
void DefaultColours(T3DStateCache& c, T3DCullFaceMode face, GLint shininess = 0) {
  c.SetGLMaterialColors(face, clrBlack, clrGray20, clrGray80, clrBlack, shininess);
}

}  // namespace

TEST(StateCacheMaterials, CallSequences) {
  using enum T3DCullFaceMode;
  RunCases({
      {"the cached colours", [](TCountingCache& f) { DefaultColours(f.cache, cmFront); }, {}},
      {"only the emission alpha",
       [](TCountingCache& f) { f.cache.SetGLMaterialColors(cmFront, {0, 0, 0, 0.5f}, clrGray20, clrGray80, clrBlack, 0); },
       {}},
      {"the diffuse alpha",
       [](TCountingCache& f) {
         // Unlike the emission alpha above, a changed diffuse alpha counts: only the diffuse goes
         // out, on the back face (1029), and the four unchanged colours stay unsent.
         f.cache.SetGLMaterialColors(cmBack, clrBlack, clrGray20, {0.8f, 0.8f, 0.8f, 0.5f}, clrBlack, 0);
       },
       {"glMaterialfv(1029, 4609, [0.8, 0.8, 0.8, 0.5])"}},
      {"after the reset, the defaults again",
       [](TCountingCache& f) {
         // The reset leaves the cached colours unknown, so the next set sends all five, shininess
         // first, even though the values are the defaults.
         f.cache.ResetGLMaterialColors();
         // Drops the reset's own calls so only the set that follows is compared.
         f.recorder.calls.clear();
         DefaultColours(f.cache, cmFront, 5);
       },
       {"glMateriali(1028, 5633, 5)", "glMaterialfv(1028, 5632, [0, 0, 0, 1])",
        "glMaterialfv(1028, 4608, [0.2, 0.2, 0.2, 1])", "glMaterialfv(1028, 4609, [0.8, 0.8, 0.8, 1])",
        "glMaterialfv(1028, 4610, [0, 0, 0, 1])"}},
      {"the reset itself",
       [](TCountingCache& f) {
         // The reset goes to both faces at once (1032) and in its own order: ambient, diffuse,
         // specular, emission, then shininess.
         f.cache.ResetGLMaterialColors();
         // After the reset the cached diffuse holds this bit pattern, not the 0.8 that was sent,
         // which is why any later colour counts as a change.
         EXPECT_EQ(f.cache.GetMaterialDiffuse(cmBack).X, std::bit_cast<float>(0x7F7F7F7Fu));
         EXPECT_EQ(f.cache.GetMaterialShininess(cmFront), 0);
       },
       {"glMaterialfv(1032, 4608, [0.2, 0.2, 0.2, 1])", "glMaterialfv(1032, 4609, [0.8, 0.8, 0.8, 1])",
        "glMaterialfv(1032, 4610, [0, 0, 0, 1])", "glMaterialfv(1032, 5632, [0, 0, 0, 1])",
        "glMateriali(1032, 5633, 0)"}},
      {"inside a list",
       [](TCountingCache& f) {
         // While a list compiles, the colours go out in full even though the fresh cache already
         // knows them.
         f.cache.NewList(4, GL_COMPILE);
         DefaultColours(f.cache, cmFront);
         f.cache.EndList();
         // The list is marked as touching lighting state; a later CallList relies on this mark.
         EXPECT_EQ(f.cache.ListStates(4), T3DStateTypes{T3DStateType::sttLighting});
       },
       {"glNewList(4, 4864)", "glMateriali(1028, 5633, 0)", "glMaterialfv(1028, 5632, [0, 0, 0, 1])",
        "glMaterialfv(1028, 4608, [0.2, 0.2, 0.2, 1])", "glMaterialfv(1028, 4609, [0.8, 0.8, 0.8, 1])",
        "glMaterialfv(1028, 4610, [0, 0, 0, 1])", "glEndList()"}},
      {"repeats skipped inside a list: a colour the list sent, only while it has the colour material off",
       [](TCountingCache& f) {
         int heard = 0;
         f.cache.OnListRecord = [&heard] { ++heard; };
         // Only with this switch on may a list drop a repeat, and only while the list itself has
         // turned the colour material off.
         f.cache.SetListRepeatsSkipped(true);
         f.cache.NewList(4, GL_COMPILE);
         DefaultColours(f.cache, cmFront);  // the colour material unknown: sent
         f.cache.Disable(T3DState::stColorMaterial);
         DefaultColours(f.cache, cmFront);  // sent, then known
         DefaultColours(f.cache, cmFront);
         DefaultColours(f.cache, cmBack);   // the other face
         f.cache.SetGLMaterialColors(cmFront, clrBlack, clrGray20, kRed, clrBlack, 0);
         f.cache.Enable(T3DState::stColorMaterial);  // a colour may change the material
         f.cache.Disable(T3DState::stColorMaterial);
         f.cache.SetGLMaterialColors(cmFront, clrBlack, clrGray20, kRed, clrBlack, 0);
         f.cache.EndList();
         f.cache.OnListRecord = nullptr;
         // The sum is 24 requests: 5 at 103, 1 at 104, 5 at 105, 5 at 107, 1 at 108, 2 at 109–110
         // and 5 at 111. It is a lower bound, since the hook may fire for more.
         EXPECT_GE(heard, 5 + 1 + 5 + 5 + 1 + 2 + 5) << "heard before each recorded request";
       },
       {"glNewList(4, 4864)", "glMateriali(1028, 5633, 0)", "glMaterialfv(1028, 5632, [0, 0, 0, 1])",
        "glMaterialfv(1028, 4608, [0.2, 0.2, 0.2, 1])", "glMaterialfv(1028, 4609, [0.8, 0.8, 0.8, 1])",
        "glMaterialfv(1028, 4610, [0, 0, 0, 1])", "glDisable(2903)", "glMateriali(1028, 5633, 0)",
        "glMaterialfv(1028, 5632, [0, 0, 0, 1])", "glMaterialfv(1028, 4608, [0.2, 0.2, 0.2, 1])",
        "glMaterialfv(1028, 4609, [0.8, 0.8, 0.8, 1])", "glMaterialfv(1028, 4610, [0, 0, 0, 1])",
        "glMateriali(1029, 5633, 0)", "glMaterialfv(1029, 5632, [0, 0, 0, 1])",
        "glMaterialfv(1029, 4608, [0.2, 0.2, 0.2, 1])", "glMaterialfv(1029, 4609, [0.8, 0.8, 0.8, 1])",
        "glMaterialfv(1029, 4610, [0, 0, 0, 1])", "glMaterialfv(1028, 4609, [1, 0, 0, 1])", "glEnable(2903)",
        "glDisable(2903)", "glMateriali(1028, 5633, 0)", "glMaterialfv(1028, 5632, [0, 0, 0, 1])",
        "glMaterialfv(1028, 4608, [0.2, 0.2, 0.2, 1])", "glMaterialfv(1028, 4609, [1, 0, 0, 1])",
        "glMaterialfv(1028, 4610, [0, 0, 0, 1])", "glEndList()"}},
      {"disabling the colour material re-sends the colours",
       [](TCountingCache& f) {
         f.cache.Enable(T3DState::stColorMaterial);
         f.cache.SetGLMaterialColors(cmBack, kRed, clrGray20, clrGray80, clrBlack, 7);
         f.recorder.calls.clear();
         f.cache.Disable(T3DState::stColorMaterial);
       },
       {"glDisable(2903)", "glMaterialfv(1028, 5632, [0, 0, 0, 1])", "glMaterialfv(1028, 4608, [0.2, 0.2, 0.2, 1])",
        "glMaterialfv(1028, 4609, [0.8, 0.8, 0.8, 1])", "glMaterialfv(1028, 4610, [0, 0, 0, 1])",
        "glMateriali(1028, 5633, 0)", "glMaterialfv(1029, 5632, [1, 0, 0, 1])",
        "glMaterialfv(1029, 4608, [0.2, 0.2, 0.2, 1])", "glMaterialfv(1029, 4609, [0.8, 0.8, 0.8, 1])",
        "glMaterialfv(1029, 4610, [0, 0, 0, 1])", "glMateriali(1029, 5633, 7)"}},
      {"after a list that changed the material, the material is sent in full",
       [](TCountingCache& f) {
         // The list changes the front material. Calling it is wrapped in
         // glPushAttrib(64)/glPopAttrib, and afterwards even a back-face set equal to the start
         // values goes out in full.
         f.cache.NewList(6, GL_COMPILE);
         DefaultColours(f.cache, T3DCullFaceMode::cmFront, 3);
         f.cache.EndList();
         f.recorder.calls.clear();
         f.cache.CallList(6);
         DefaultColours(f.cache, T3DCullFaceMode::cmBack);
       },
       {"glPushAttrib(64)", "glCallList(6)", "glPopAttrib()", "glMateriali(1029, 5633, 0)",
        "glMaterialfv(1029, 5632, [0, 0, 0, 1])", "glMaterialfv(1029, 4608, [0.2, 0.2, 0.2, 1])",
        "glMaterialfv(1029, 4609, [0.8, 0.8, 0.8, 1])", "glMaterialfv(1029, 4610, [0, 0, 0, 1])"}},
      {"after a reset, disabling the colour material sends no unknown colour",
       [](TCountingCache& f) {
         // After a reset the colours are unknown, so the disable re-sends only the shininess of
         // each face.
         f.cache.Enable(T3DState::stColorMaterial);
         f.cache.ResetGLMaterialColors();
         f.recorder.calls.clear();
         f.cache.Disable(T3DState::stColorMaterial);
       },
       {"glDisable(2903)", "glMateriali(1028, 5633, 0)", "glMateriali(1029, 5633, 0)"}},
      {"disabling the colour material inside a list only records",
       [](TCountingCache& f) {
         // Inside a list the disable is only recorded: no material is re-sent. The list is marked
         // with both enable and lighting state.
         f.cache.NewList(2, GL_COMPILE);
         f.cache.Disable(T3DState::stColorMaterial);
         f.cache.EndList();
         EXPECT_EQ(f.cache.ListStates(2), (T3DStateTypes{T3DStateType::sttEnable, T3DStateType::sttLighting}));
       },
       {"glNewList(2, 4864)", "glDisable(2903)", "glEndList()"}},
      {"alpha and diffuse without lighting go to the current colour",
       [](TCountingCache& f) {
         // With lighting off, the alpha is written into the current colour. The cache first reads
         // that colour (glGetFloatv 2816) and keeps the RGB the counting table answered.
         f.cache.SetGLMaterialAlphaChannel(GL_FRONT, 0.5f);
         // The diffuse with lighting off replaces the current colour whole, with no read.
         f.cache.SetGLMaterialDiffuseColor(GL_FRONT, kRed);
       },
       {"glGetFloatv(2816, ptr)", "glColor4fv([0, 0, 0, 0.5])", "glColor4fv([1, 0, 0, 1])"}},
      {"alpha and diffuse with lighting",
       [](TCountingCache& f) {
         f.cache.Enable(T3DState::stLighting);
         // With lighting on, the alpha is merged into the cached back diffuse (0.8 grey) and sent
         // as the diffuse.
         f.cache.SetGLMaterialAlphaChannel(GL_BACK, 0.5f);
         // The same alpha again: skipped.
         f.cache.SetGLMaterialAlphaChannel(GL_BACK, 0.5f);
         // 0.8 grey is already the cached front diffuse, so this is skipped; only the red at 179
         // goes out.
         f.cache.SetGLMaterialDiffuseColor(GL_FRONT, clrGray80);
         f.cache.SetGLMaterialDiffuseColor(GL_FRONT, kRed);
       },
       {"glEnable(2896)", "glMaterialfv(1029, 4609, [0.8, 0.8, 0.8, 0.5])", "glMaterialfv(1028, 4609, [1, 0, 0, 1])"}},
  });
  TCountingCache f;
  try {
    // Material colours take one face at a time; cmFrontAndBack raises EAssertionFailed with this
    // message, and ADD_FAILURE records the case where nothing is thrown.
    DefaultColours(f.cache, T3DCullFaceMode::cmFrontAndBack);
    ADD_FAILURE() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Only cmFront or cmBack supported");
  }
}

TEST(StateCacheLights, CallSequences) {
  RunCases({
      {"lights 3 and 1",
       [](TCountingCache& f) {
         int events = 0;
         // The hook receives the cache itself as sender; it fires once per real change, so the
         // repeated enable of light 1 adds no event.
         f.cache.OnLightsChanged = [&](T3DStateCache* sender) {
           EXPECT_EQ(sender, &f.cache);
           ++events;
         };
         f.cache.SetLightEnabling(3, true);
         f.cache.SetLightEnabling(1, true);
         f.cache.SetLightEnabling(1, true);
         EXPECT_EQ(f.cache.LightNumber(), 2);
         // The enabled indices come back sorted (1, then 3), not in the order they were enabled.
         EXPECT_EQ(f.cache.GetLightIndicesAsAddress()[0], 1);
         EXPECT_EQ(f.cache.GetLightIndicesAsAddress()[1], 3);
         EXPECT_EQ(events, 2);
       },
       {"glEnable(16387)", "glEnable(16385)"}},
      {"colours, cut-off, exponent and attenuations",
       [](TCountingCache& f) {
         // White is light 0's start diffuse, so nothing is sent; red on light 2 is.
         f.cache.SetLightDiffuse(0, clrWhite);
         f.cache.SetLightDiffuse(2, kRed);
         f.cache.SetSpotCutoff(2, 90);
         EXPECT_EQ(f.cache.GetSpotCutoff(2), 90.0f);
         f.cache.SetSpotExponent(2, 4);
         f.cache.SetConstantAtten(2, 1);
         f.cache.SetLinearAtten(2, 0.5f);
         f.cache.SetQuadAtten(2, 0.25f);
         // A repeat of 219's quadratic attenuation: no call.
         f.cache.SetQuadAtten(2, 0.25f);
         EXPECT_EQ(f.cache.GetLinearAtten(2), 0.5f);
       },
       {"glLightfv(16386, 4609, [1, 0, 0, 1])", "glLightfv(16386, 4614, [90])", "glLightfv(16386, 4613, [4])",
        "glLightfv(16386, 4615, [1])", "glLightfv(16386, 4616, [0.5])", "glLightfv(16386, 4617, [0.25])"}},
      {"positions and directions are only cached",
       [](TCountingCache& f) {
         // Positions and spot directions are stored for later reads but send nothing here.
         f.cache.SetLightPosition(5, {1, 2, 3, 1});
         f.cache.SetLightSpotDirection(5, {0, 1, 0});
         EXPECT_EQ(f.cache.GetLightSpotDirection(5).Y, 1.0f);
         EXPECT_EQ(f.cache.GetLightPosition(5).Z, 3.0f);
       },
       {}},
      {"inside a list the cache stays",
       [](TCountingCache& f) {
         // Inside a list the requests are recorded, but the cache keeps its old values (ambient 0,
         // cut-off 180), because a list's effect applies only when it is called.
         f.cache.NewList(9, GL_COMPILE);
         f.cache.SetLightAmbient(1, clrWhite);
         f.cache.SetSpotCutoff(1, 30);
         f.cache.EndList();
         EXPECT_EQ(f.cache.GetLightAmbient(1).X, 0.0f);
         EXPECT_EQ(f.cache.GetSpotCutoff(1), 180.0f);
         EXPECT_EQ(f.cache.ListStates(9), T3DStateTypes{T3DStateType::sttLighting});
       },
       {"glNewList(9, 4864)", "glLightfv(16385, 4608, [1, 1, 1, 1])", "glLightfv(16385, 4614, [30])", "glEndList()"}},
      {"without the fixed-function lights",
       [](TCountingCache& f) {
         // With the fixed-function lights off, nothing reaches OpenGL, yet the enabled count still
         // follows the requests.
         f.cache.SetFixedFunctionPipeLight(false);
         f.cache.SetLightEnabling(0, true);
         f.cache.SetLightSpecular(0, kRed);
         EXPECT_EQ(f.cache.LightNumber(), 1);
       },
       {}},
      {"the limit is read once",
       [](TCountingCache& f) {
         // The counting table answers GL_MAX_LIGHTS (3377) with 8; the second read comes from the
         // cache with no second query.
         f.recorder.integers[GL_MAX_LIGHTS] = 8;
         EXPECT_EQ(f.cache.MaxLights(), 8);
         EXPECT_EQ(f.cache.MaxLights(), 8);
       },
       {"glGetIntegerv(3377, ptr)"}},
  });

  // The spot cut-off's cosine, and the packed copy for shaders.
  TCountingCache f;
  f.cache.SetSpotCutoff(0, 90);
  f.cache.SetLightEnabling(3, true);
  f.cache.SetLightEnabling(1, true);
  f.cache.SetLightDiffuse(1, kRed);
  f.cache.SetLightDiffuse(3, clrGray20);
  const T3DShaderLightSourceState* packed = f.cache.GetLightStateAsAddress();
  // Below 3.0 the packed copy lists the enabled lights in index order, so light 1's red comes
  // first and light 3's 0.2 grey second.
  EXPECT_EQ(packed->Diffuse[0].X, 1.0f) << "below OpenGL 3.0 light 1 comes first";
  EXPECT_EQ(packed->Diffuse[1].X, 0.2f);
  f.table.VERSION_3_0 = true;
  // A light change made after the version switch; the packed copy is then read again.
  f.cache.SetLightPosition(0, {0, 0, 1, 0});
  packed = f.cache.GetLightStateAsAddress();
  // From 3.0 on, entry i is light i: light 0's white, light 1's red and light 3's grey at 0, 1 and
  // 3.
  EXPECT_EQ(packed->Diffuse[0].X, 1.0f) << "at OpenGL 3.0 the first eight as they are (light 0)";
  EXPECT_EQ(packed->Diffuse[1].X, 1.0f);
  EXPECT_EQ(packed->Diffuse[3].X, 0.2f);
  // A second cache whose packed copy is read with the version flag set back to false; light 4 is
  // its only enabled light, so it fills entry 0.
  T3DStateCache cosine;
  cosine.SetFixedFunctionPipeLight(false);
  cosine.SetSpotCutoff(4, 90);
  cosine.SetLightEnabling(4, true);
  f.table.VERSION_3_0 = false;
  // A 90-degree cut-off is stored as its cosine, cos 90° = 0, within float rounding.
  EXPECT_NEAR(cosine.GetLightStateAsAddress()->SpotCosCutoffExponent[0].X, 0.0f, 1e-7f);
  // Light indices outside the cache's range, 16 and -1, raise EAssertionFailed.
  EXPECT_THROW(f.cache.SetLightEnabling(16, true), EAssertionFailed);
  EXPECT_THROW(f.cache.SetSpotCutoff(-1, 5), EAssertionFailed);
}

TEST(StateCacheTextures, CallSequences) {
  using enum TglTextureTarget;
  RunCases({
      {"a binding on unit 2 while unit 0 is active",
       [](TCountingCache& f) {
         // Binding on an inactive unit switches to it (33986), binds, and switches back to unit 0,
         // so the active unit the cache reports does not move.
         f.cache.SetTextureBinding(2, ttTexture2D, 7);
         EXPECT_EQ(f.cache.ActiveTexture(), 0u);
         EXPECT_EQ(f.cache.GetTextureBinding(2, ttTexture2D), 7u);
       },
       {"glActiveTexture(33986)", "glBindTexture(3553, 7)", "glActiveTexture(33984)"}},
      {"the same name again: no call, a new time stamp",
       [](TCountingCache& f) {
         f.cache.SetTextureBinding(0, ttTexture2D, 7);
         const double first = f.cache.GetTextureBindingTime(0, ttTexture2D);
         // A repeated name sends no call but still stamps a strictly later binding time.
         f.cache.SetTextureBinding(0, ttTexture2D, 7);
         EXPECT_GT(f.cache.GetTextureBindingTime(0, ttTexture2D), first);
       },
       {"glBindTexture(3553, 7)"}},
      {"the empty target", [](TCountingCache& f) { f.cache.SetTextureBinding(1, ttNoShape, 7); }, {}},
      {"samplers, unit 48 ignored",
       [](TCountingCache& f) {
         f.cache.SetSamplerBinding(48, 3);
         f.cache.SetSamplerBinding(5, 3);
         f.cache.SetSamplerBinding(5, 3);
       },
       {"glBindSampler(5, 3)"}},
      {"the active unit without ARB_multitexture",
       [](TCountingCache& f) {
         // Without multitexture no unit switch is sent; the bind goes straight to the 1D target
         // (3552).
         f.table.ARB_multitexture = false;
         f.cache.SetActiveTexture(3);
         f.cache.SetTextureBinding(3, ttTexture1D, 2);
       },
       {"glBindTexture(3552, 2)"}},
      {"enabled targets on the active unit",
       [](TCountingCache& f) {
         f.cache.SetActiveTexture(1);
         // The enabled target belongs to unit 1 only. The repeat at 324 is skipped, and after
         // switching to unit 0 the cube target reads as disabled.
         f.cache.SetActiveTextureEnabled(ttTextureCube, true);
         f.cache.SetActiveTextureEnabled(ttTextureCube, true);
         EXPECT_TRUE(f.cache.GetActiveTextureEnabled(ttTextureCube));
         f.cache.SetActiveTexture(0);
         EXPECT_FALSE(f.cache.GetActiveTextureEnabled(ttTextureCube));
       },
       {"glActiveTexture(33985)", "glEnable(34067)", "glActiveTexture(33984)"}},
      {"texture matrices",
       [](TCountingCache& f) {
         f.cache.SetActiveTexture(1);
         f.cache.ResetTextureMatrix();
         f.cache.SetActiveTexture(2);
         // Loading the identity through SetTextureMatrix does not count as identity; only a reset
         // sets that flag.
         f.cache.SetTextureMatrix(IdentityMatrix);
         EXPECT_FALSE(f.cache.TextureMatrixIsIdentity(2));
         f.recorder.calls.clear();
         // The walk loads the identity on units 3, 2 and 0, passing over unit 1 (reset at 333). It
         // then restores the modelview mode (5888) and the active unit 2.
         f.cache.ResetAllTextureMatrix();
         EXPECT_TRUE(f.cache.TextureMatrixIsIdentity(0));
         EXPECT_EQ(f.cache.ActiveTexture(), 2u);
       },
       {"glMatrixMode(5890)", "glActiveTexture(33987)", "glLoadIdentity()", "glActiveTexture(33986)",
        "glLoadIdentity()", "glActiveTexture(33984)", "glLoadIdentity()", "glMatrixMode(5888)",
        "glActiveTexture(33986)"}},
      {"the reset of one unit",
       [](TCountingCache& f) {
         f.cache.SetTextureBinding(3, ttTexture2D, 9);
         f.recorder.calls.clear();
         // Binds 0 on each of the 11 targets of unit 3, then returns to unit 0; the cached binding
         // drops to 0.
         f.cache.ResetGLTexture(3);
         EXPECT_EQ(f.cache.GetTextureBinding(3, ttTexture2D), 0u);
       },
       {"glActiveTexture(33987)", "glBindTexture(3552, 0)", "glBindTexture(3553, 0)", "glBindTexture(32879, 0)",
        "glBindTexture(35864, 0)", "glBindTexture(35866, 0)", "glBindTexture(34037, 0)", "glBindTexture(35882, 0)",
        "glBindTexture(34067, 0)", "glBindTexture(37120, 0)", "glBindTexture(37122, 0)", "glBindTexture(36873, 0)",
        "glActiveTexture(33984)"}},
      {"ResetAll: polygon mode, materials, textures, front face",
       [](TCountingCache& f) {
         // Two texture image units keep the reset short: the unit count is queried once
         // (glGetIntegerv), and 11 targets on each unit give 22 binds.
         f.recorder.integers[GL_MAX_TEXTURE_IMAGE_UNITS] = 2;
         f.cache.ResetAll();
         TTexts names;
         for (const std::string& t : f.recorder.Texts()) names.push_back(t.substr(0, t.find('(')));
         const TTexts expected = {"glPolygonMode", "glMaterialfv", "glMaterialfv", "glMaterialfv", "glMaterialfv",
                                  "glMateriali", "glGetIntegerv", "glActiveTexture"};
         // The reset starts with the polygon mode, then the four material colours and the
         // shininess, then the unit limit and the first unit switch.
         EXPECT_EQ(TTexts(names.begin(), names.begin() + 8), expected);
         EXPECT_EQ(f.recorder.Count(GL_ENTRY_INDEX(BindTexture)), 22) << "11 targets on 2 units";
         EXPECT_EQ(names.back(), "glFrontFace");
         // Clears the calls so RunCases, with its empty list, checks nothing more.
         f.recorder.calls.clear();
       },
       {}},
  });
  TCountingCache f;
  // Unit 48 is past the cache's units for both binding and activation.
  EXPECT_THROW(f.cache.SetTextureBinding(48, ttTexture2D, 1), EAssertionFailed);
  EXPECT_THROW(f.cache.SetActiveTexture(48), EAssertionFailed);
  // More texture image units than the cache holds: the reset walks 48.
  f.recorder.integers[GL_MAX_TEXTURE_IMAGE_UNITS] = 96;
  // OpenGL reports 96 units, but the walk is capped at the cache's 48, one activation each.
  f.cache.ResetGLCurrentTexture();
  EXPECT_EQ(f.recorder.Count(GL_ENTRY_INDEX(ActiveTexture)), 48);
}

// A seeded random sequence on llvmpipe; then the materials, the lights, the
// active unit and each unit's 2D binding are what OpenGL answers.
TEST(StateCacheUnitsOnLlvmpipe, CacheMatchesTheDriver) {
  // Skips the test when no headless context can be made.
  GL_HEADLESS_OR_SKIP(context);
  T3DExtensionsAndEntryPoints table;
  table.Initialize(false);
  // Makes this table the current one, so the cache's calls reach llvmpipe.
  ContexteGlCore().vCurrentGL = &table;
  T3DStateCache cache;
  // llvmpipe's limits: 8 lights and 32 texture image units.
  EXPECT_EQ(cache.MaxLights(), 8);
  EXPECT_EQ(cache.MaxTextureImageUnits(), 32);
  cache.ResetAll();
  // The reset walks every target on every unit; a target the driver rejects would leave an error
  // here.
  EXPECT_EQ(table.GetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the reset binds no invalid target";

  std::vector<GLuint> textures(6);
  table.GenTextures(6, textures.data());
  // The fixed seed makes each run the same sequence.
  std::mt19937 random(95);
  // Returns 0 to n-1; for example, pick(5) gives one of 0–4.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Components in quarter steps from 0 to 1 are exact in float, so the read-backs can be compared
  // tightly.
  auto colour = [&] {
    return TVector4f{static_cast<float>(pick(5)) / 4, static_cast<float>(pick(5)) / 4,
                     static_cast<float>(pick(5)) / 4, static_cast<float>(pick(5)) / 4};
  };
  const std::vector<testsupport::TStep> steps = {
      [&] {
        // Shininess 0–127 stays inside OpenGL's 0–128, and cut-offs 0–90 inside its valid range;
        // light and unit indices are drawn below 8.
        cache.SetGLMaterialColors(static_cast<T3DCullFaceMode>(pick(2)), colour(), colour(), colour(), colour(),
                                  pick(128));
      },
      [&] { cache.SetGLMaterialDiffuseColor(pick(2) ? GL_FRONT : GL_BACK, colour()); },
      [&] { cache.SetGLMaterialAlphaChannel(pick(2) ? GL_FRONT : GL_BACK, static_cast<float>(pick(5)) / 4); },
      [&] { pick(2) ? cache.Enable(T3DState::stLighting) : cache.Disable(T3DState::stLighting); },
      [&] { pick(2) ? cache.Enable(T3DState::stColorMaterial) : cache.Disable(T3DState::stColorMaterial); },
      [&] { cache.SetLightEnabling(pick(8), pick(2) == 1); },
      [&] { cache.SetLightAmbient(pick(8), colour()); },
      [&] { cache.SetLightDiffuse(pick(8), colour()); },
      [&] { cache.SetLightSpecular(pick(8), colour()); },
      [&] { cache.SetSpotCutoff(pick(8), static_cast<float>(pick(91))); },
      [&] { cache.SetSpotExponent(pick(8), static_cast<float>(pick(128))); },
      [&] { cache.SetConstantAtten(pick(8), static_cast<float>(pick(4))); },
      [&] { cache.SetLinearAtten(pick(8), static_cast<float>(pick(4))); },
      [&] { cache.SetQuadAtten(pick(8), static_cast<float>(pick(4))); },
      [&] { cache.SetActiveTexture(static_cast<GLuint>(pick(8))); },
      [&] { cache.SetTextureBinding(pick(8), TglTextureTarget::ttTexture2D, textures[static_cast<size_t>(pick(6))]); },
  };
  // Resets know no display list: outside lists only.
  testsupport::RunRandomSequence(cache, table, steps, random, 3000, [&] { cache.ResetGLTexture(pick(8)); });

  // The colour material overwrites the material behind the cache: off
  // before the material is read back; then a material given to each face
  // (sent in full when a list made the cache forget it).
  cache.Disable(T3DState::stColorMaterial);
  // The colour material is off from the disable above, so these sets fix a known material on each
  // face before the read-back.
  for (auto face : {T3DCullFaceMode::cmFront, T3DCullFaceMode::cmBack}) {
    cache.SetGLMaterialColors(face, colour(), colour(), colour(), colour(), pick(128));
  }

  // Reads one OpenGL query into a TVector4f through &v.X; single-valued parameters fill only X,
  // and the rest stay zero.
  auto vector = [&](auto get, GLenum a, GLenum b) {
    TVector4f v{};
    get(a, b, &v.X);
    return v;
  };
  // Compares all four components within 1e-6.
  auto near = [](const TVector4f& a, const TVector4f& b) {
    return std::abs(a.X - b.X) < 1e-6f && std::abs(a.Y - b.Y) < 1e-6f && std::abs(a.Z - b.Z) < 1e-6f &&
           std::abs(a.W - b.W) < 1e-6f;
  };
  auto material = [&](GLenum face, GLenum name) { return vector(table.GetMaterialfv, face, name); };
  for (auto [face, glFace] : {std::pair{T3DCullFaceMode::cmFront, GL_FRONT}, {T3DCullFaceMode::cmBack, GL_BACK}}) {
    EXPECT_TRUE(near(material(glFace, GL_EMISSION), cache.GetMaterialEmission(face)));
    EXPECT_TRUE(near(material(glFace, GL_AMBIENT), cache.GetMaterialAmbient(face)));
    EXPECT_TRUE(near(material(glFace, GL_DIFFUSE), cache.GetMaterialDiffuse(face)));
    EXPECT_TRUE(near(material(glFace, GL_SPECULAR), cache.GetMaterialSpecular(face)));
    // Shininess is an integer in the cache and a float from OpenGL, so it is compared as float,
    // exactly.
    EXPECT_EQ(material(glFace, GL_SHININESS).X, static_cast<float>(cache.GetMaterialShininess(face)));
  }
  // All eight llvmpipe lights, whether the random steps touched them or not.
  for (int light = 0; light < 8; ++light) {
    const GLenum l = GL_LIGHT0 + static_cast<GLenum>(light);
    auto lightValue = [&](GLenum name) { return vector(table.GetLightfv, l, name); };
    EXPECT_EQ(table.IsEnabled(l) != 0, cache.GetLightEnabling(light)) << light;
    EXPECT_TRUE(near(lightValue(GL_AMBIENT), cache.GetLightAmbient(light))) << light;
    EXPECT_TRUE(near(lightValue(GL_DIFFUSE), cache.GetLightDiffuse(light))) << light;
    EXPECT_TRUE(near(lightValue(GL_SPECULAR), cache.GetLightSpecular(light))) << light;
    // Cut-offs, exponents and attenuations were whole numbers, so exact equality holds.
    EXPECT_EQ(lightValue(GL_SPOT_CUTOFF).X, cache.GetSpotCutoff(light)) << light;
    EXPECT_EQ(lightValue(GL_SPOT_EXPONENT).X, cache.GetSpotExponent(light)) << light;
    EXPECT_EQ(lightValue(GL_CONSTANT_ATTENUATION).X, cache.GetConstantAtten(light)) << light;
    EXPECT_EQ(lightValue(GL_LINEAR_ATTENUATION).X, cache.GetLinearAtten(light)) << light;
    EXPECT_EQ(lightValue(GL_QUADRATIC_ATTENUATION).X, cache.GetQuadAtten(light)) << light;
  }
  GLint active = 0;
  table.GetIntegerv(GL_ACTIVE_TEXTURE, &active);
  // OpenGL answers with the GL_TEXTURE0-based enum; the cache keeps a unit index.
  EXPECT_EQ(static_cast<GLuint>(active), GL_TEXTURE0 + cache.ActiveTexture());
  for (int unit = 0; unit < 8; ++unit) {
    table.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    GLint bound = 0;
    table.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), cache.GetTextureBinding(unit, TglTextureTarget::ttTexture2D)) << unit;
  }
  table.ActiveTexture(static_cast<GLenum>(active));
  // A final reset from the random end state must also leave no OpenGL error.
  cache.ResetAll();
  EXPECT_EQ(table.GetError(), static_cast<GLenum>(GL_NO_ERROR));
  table.DeleteTextures(6, textures.data());
  table.Close();
}
