// The OpenGL state cache: every property of its table walked on the counting
// table (initial value, equal and different writes, writes inside a display
// list), the exact call sequences of its operations, the list record, and a
// seeded random sequence on llvmpipe after which every cached value is what
// OpenGL answers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/opengl_libraries.h"
#include "gl/core/state_cache.h"
#include "tests/gl/support/headless_gl.h"
#include "tests/gl/support/random_sequence.h"
#include "tests/gl/support/recording_table.h"

using namespace gl;
using testsupport::TGLRecorder;
using TTexts = std::vector<std::string>;

namespace {

// A cache over the counting table, made current.
struct TCountingCache : testsupport::TCountingGL {
  // Built after the TCountingGL base, so the counting table already exists when the cache is
  // constructed.
  T3DStateCache cache;
  // The text of every call the recorder holds, in order, since construction or the last clear.
  TTexts Calls() const { return recorder.Texts(); }
};

template <class T>
bool Equal(const T& a, const T& b) {
  return a == b;
}
// The vector overloads compare the four components one by one.
bool Equal(const TVector4f& a, const TVector4f& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.W == b.W; }
bool Equal(const TVector4i& a, const TVector4i& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.W == b.W; }

// Another value of the property's type.
template <class T>
T Other(T v) {
  // Bools are negated, enums flip the lowest bit of their integer value (0 ↔ 1, 2 ↔ 3), and every
  // other type gets +1.
  if constexpr (std::is_same_v<T, bool>) {
    return !v;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(static_cast<int>(v) ^ 1);
  } else {
    return static_cast<T>(v + 1);
  }
}
// Only X changes, which is enough to make the value unequal.
TVector4f Other(TVector4f v) { return {v.X + 1, v.Y, v.Z, v.W}; }
TVector4i Other(TVector4i v) { return {v.X + 1, v.Y, v.Z, v.W}; }

bool IsListAware(TSetterKind kind) {
  // The two kinds whose writes inside a list are recorded in that list's state groups; the check
  // after EndList relies on this.
  return kind == TSetterKind::ListAware || kind == TSetterKind::ListAwareSkipEqual;
}

// One property through its setter kind: outside a list, then inside one.
template <class T, class Get, class Set>
void WalkProperty(const char* name, TSetterKind kind, T3DStateType group, T initial, Get get, Set set) {
  // Each property gets a fresh cache. The steps are: initial value, an equal write, a different
  // write, then writes inside list 5 according to the setter kind, and finally the list's recorded
  // groups.
  SCOPED_TRACE(name);
  TCountingCache f;
  // Turns on the extension flags and the version some setters depend on, so that those setters
  // send a call instead of dropping the write.
  f.table.NV_primitive_restart = f.table.NV_multisample_filter_hint = f.table.VERSION_2_0 = true;
  EXPECT_TRUE(Equal(get(f.cache), initial)) << "initial value";
  EXPECT_TRUE(f.CallsOf([&] { set(f.cache, initial); }).empty()) << "an equal value makes no call";

  const T other = Other(initial);
  const TTexts changed = f.CallsOf([&] { set(f.cache, other); });
  // Inert setters neither call nor store, and the list steps are skipped.
  if (kind == TSetterKind::Inert) {
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(Equal(get(f.cache), initial)) << "an inert write is ignored";
    return;
  }
  EXPECT_EQ(changed.size(), 1u);
  EXPECT_TRUE(Equal(get(f.cache), other));

  // At this point the cache holds other, so set(other) below is an equal write and set(initial) a
  // different one.
  f.cache.NewList(5, GL_COMPILE);
  switch (kind) {
    case TSetterKind::ListAware:
      // ListAware: both writes are sent, but the cached value stays other.
      EXPECT_EQ(f.CallsOf([&] { set(f.cache, other); }).size(), 1u) << "an equal value is sent inside a list";
      EXPECT_EQ(f.CallsOf([&] { set(f.cache, initial); }).size(), 1u);
      EXPECT_TRUE(Equal(get(f.cache), other)) << "the cache stays inside a list";
      break;
    case TSetterKind::ListAwareSkipEqual:
      // ListAwareSkipEqual: the equal write is dropped and the different one is sent, while the
      // cache keeps other.
      EXPECT_TRUE(f.CallsOf([&] { set(f.cache, other); }).empty()) << "an equal value is skipped inside a list";
      EXPECT_EQ(f.CallsOf([&] { set(f.cache, initial); }).size(), 1u);
      EXPECT_TRUE(Equal(get(f.cache), other)) << "the cache stays inside a list";
      break;
    case TSetterKind::PlainNotInList:
      // PlainNotInList: any write inside a list raises an assertion.
      EXPECT_THROW(set(f.cache, initial), EAssertionFailed);
      break;
    case TSetterKind::PlainSentInList:
      // PlainSentInList: even the equal write is sent.
      EXPECT_EQ(f.CallsOf([&] { set(f.cache, other); }).size(), 1u) << "sent and stored inside a list";
      break;
    default:
      // Every other kind behaves as outside a list: no call for the equal write, one call for the
      // different write, and the cache takes initial.
      EXPECT_TRUE(f.CallsOf([&] { set(f.cache, other); }).empty());
      EXPECT_EQ(f.CallsOf([&] { set(f.cache, initial); }).size(), 1u);
      EXPECT_TRUE(Equal(get(f.cache), initial)) << "plain inside a list";
      break;
  }
  f.cache.EndList();
  // Only the list-aware kinds leave their group in list 5's record.
  EXPECT_EQ(f.cache.ListStates(5), IsListAware(kind) ? T3DStateTypes{group} : T3DStateTypes{});
}

}  // namespace

TEST(StateCache, EveryPropertyOfTheTable) {
// GL_STATE_CACHE_PROPERTIES calls WALK once per property. Each call becomes a WalkProperty with
// the getter c.Name() and the setter c.SetName(v); Offered and any trailing arguments are not used
// here.
#define WALK(Name, Type, Initial, Kind, Group, Offered, ...)                                                      \
  WalkProperty<Type>(                                                                                             \
      #Name, TSetterKind::Kind, T3DStateType::Group, Type(Initial), [](T3DStateCache& c) { return c.Name(); }, \
      [](T3DStateCache& c, Type v) { c.Set##Name(v); });
  GL_STATE_CACHE_PROPERTIES(WALK)
#undef WALK
}

// Each case runs on a fresh counting cache, and its call list must match exactly, in order and in
// count.
TEST(StateCache, CallSequences) {
  using enum T3DState;
  struct Case {
    const char* name;
    std::function<void(TCountingCache&)> run;
    TTexts calls;
  };
  const Case cases[] = {
      {"LineWidth at its value", [](TCountingCache& f) { f.cache.SetLineWidth(1); }, {}},
      {"LineWidth inside a list",
       [](TCountingCache& f) {
         // Inside a list the write is sent even though it equals the cached 1, the cache keeps 1,
         // and the list records the line group.
         f.cache.NewList(3, GL_COMPILE);
         f.cache.SetLineWidth(1);
         f.cache.EndList();
         EXPECT_EQ(f.cache.LineWidth(), 1.0f);
         EXPECT_EQ(f.cache.ListStates(3), T3DStateTypes{T3DStateType::sttLine});
       },
       {"glNewList(3, 4864)", "glLineWidth(1)", "glEndList()"}},
      {"a list that changed line width and polygon mode, and one that changed nothing",
       [](TCountingCache& f) {
         // List 7 touched the line and polygon groups, so CallList(7) is wrapped in a push and pop
         // with their mask, 12, which is 0xC as AttribMask checks below. List 8 touched nothing
         // and is called bare.
         f.cache.NewList(7, GL_COMPILE);
         f.cache.SetLineWidth(2);
         f.cache.SetPolygonMode(T3DPolygonMode::pmLines);
         f.cache.EndList();
         f.cache.NewList(8, GL_COMPILE);
         f.cache.EndList();
         // Clearing the recorder leaves only the calls made by CallList.
         f.recorder.calls.clear();
         f.cache.CallList(7);
         f.cache.CallList(8);
         // The cache stays at pmFill after the call, since the pop restores what list 7 changed.
         EXPECT_EQ(f.cache.PolygonMode(), T3DPolygonMode::pmFill);
       },
       {"glPushAttrib(12)", "glCallList(7)", "glPopAttrib()", "glCallList(8)"}},
      {"Enable twice",
       [](TCountingCache& f) {
         f.cache.Enable(stLighting);
         // The second Enable matches the cache and sends nothing.
         f.cache.Enable(stLighting);
       },
       {"glEnable(2896)"}},
      {"Enable twice inside a list",
       [](TCountingCache& f) {
         f.cache.NewList(2, GL_COMPILE);
         f.cache.Enable(stLighting);
         // Inside a list both Enables are sent, and the cache does not record lighting as enabled
         // afterwards.
         f.cache.Enable(stLighting);
         f.cache.EndList();
         EXPECT_FALSE(f.cache.States().Contient(stLighting));
       },
       {"glNewList(2, 4864)", "glEnable(2896)", "glEnable(2896)", "glEndList()"}},
      {"repeats skipped inside a list: a value the list put in force is not sent again",
       [](TCountingCache& f) {
         // With repeats skipped, the second pass of the loop sends nothing, because each value is
         // already in force within the list. Disable and Enable, and width 3 and then 2, are still
         // sent because each changes the value in force. Factor 1 sends the cached pattern as its
         // companion, and the pattern call then sends factor 1. The cache itself stays untouched.
         f.cache.SetListRepeatsSkipped(true);
         f.cache.NewList(2, GL_COMPILE);
         for (int i = 0; i < 2; ++i) {
           f.cache.Enable(stLighting);
           f.cache.Disable(stFog);
           f.cache.SetLineWidth(2);
           f.cache.SetGLAlphaFunction(T3DComparisonFunction::cfGreater, 0);
           f.cache.SetDepthRange(0, 1);
           // A stipple pair, completed by the half the list put in force,
           // and a blending function.
           f.cache.SetLineStippleFactor(1);
           f.cache.SetLineStipplePattern(0xCCCC);
           f.cache.SetBlendFunc(T3DBlendFunction::bfSrcAlpha, T3DBlendFunction::bfOneMinusSrcAlpha);
         }
         f.cache.Disable(stLighting);
         f.cache.Enable(stLighting);
         f.cache.SetLineWidth(3);
         f.cache.SetLineWidth(2);
         f.cache.EndList();
         EXPECT_FALSE(f.cache.States().Contient(stLighting));
         EXPECT_EQ(f.cache.LineWidth(), 1.0f);
       },
       {"glNewList(2, 4864)", "glEnable(2896)", "glDisable(2912)", "glLineWidth(2)", "glAlphaFunc(516, 0)",
        "glDepthRange(0, 1)", "glLineStipple(1, 65535)", "glLineStipple(1, 52428)", "glBlendFunc(770, 771)",
        "glDisable(2896)", "glEnable(2896)", "glLineWidth(3)", "glLineWidth(2)", "glEndList()"}},
      {"repeats skipped: sent again after a pop, a nested list, a new list, a Perform; a pair's half in force not",
       [](TCountingCache& f) {
         // A value in force is forgotten after PopAttrib, after a nested CallList and after a
         // Perform call, so width 4 and fog are sent again, and list 3 starts afresh. A repeated
         // stipple factor is skipped. Once skipping is off, list 4 sends width 5 twice.
         f.cache.SetListRepeatsSkipped(true);
         f.cache.NewList(2, GL_COMPILE);
         f.cache.SetLineWidth(2);
         f.cache.PushAttrib({T3DStateType::sttLine});
         f.cache.SetLineWidth(4);
         f.cache.PopAttrib();
         f.cache.SetLineWidth(4);
         f.cache.CallList(9);
         f.cache.SetLineWidth(4);
         f.cache.SetLineStippleFactor(2);
         f.cache.SetLineStippleFactor(2);
         f.cache.Enable(stFog);
         f.cache.PerformDisable(stFog);
         f.cache.Enable(stFog);
         f.cache.EndList();
         f.cache.NewList(3, GL_COMPILE);
         f.cache.SetLineWidth(4);
         f.cache.EndList();
         f.cache.SetListRepeatsSkipped(false);
         f.cache.NewList(4, GL_COMPILE);
         f.cache.SetLineWidth(5);
         f.cache.SetLineWidth(5);
         f.cache.EndList();
       },
       {"glNewList(2, 4864)", "glLineWidth(2)", "glPushAttrib(4)", "glLineWidth(4)", "glPopAttrib()",
        "glLineWidth(4)", "glCallList(9)", "glLineWidth(4)", "glLineStipple(2, 65535)",
        "glEnable(2912)", "glDisable(2912)", "glEnable(2912)", "glEndList()", "glNewList(3, 4864)", "glLineWidth(4)",
        "glEndList()", "glNewList(4, 4864)", "glLineWidth(5)", "glLineWidth(5)", "glEndList()"}},
      {"Disable of a disabled state, then Perform", [](TCountingCache& f) {
         // Fog starts disabled, so Disable makes no call; PerformDisable and PerformEnable always
         // send, and PerformEnable also updates the cache.
         f.cache.Disable(stFog);
         f.cache.PerformDisable(stFog);
         f.cache.PerformEnable(stFog);
         EXPECT_TRUE(f.cache.States().Contient(stFog));
       },
       {"glDisable(2912)", "glEnable(2912)"}},
      {"SetBlendFunc then the same four separately",
       [](TCountingCache& f) {
         using enum T3DBlendFunction;
         // SetBlendFunc stores the same pair for RGB and alpha, so the separate call with those
         // four values, and the repeat after it, send nothing.
         f.cache.SetBlendFunc(bfSrcAlpha, bfOneMinusSrcAlpha);
         EXPECT_EQ(f.cache.BlendSrcAlpha(), bfSrcAlpha);
         EXPECT_EQ(f.cache.BlendDstAlpha(), bfOneMinusSrcAlpha);
         f.cache.SetBlendFuncSeparate(bfSrcAlpha, bfOneMinusSrcAlpha, bfSrcAlpha, bfOneMinusSrcAlpha);
         f.cache.SetBlendFunc(bfSrcAlpha, bfOneMinusSrcAlpha);
       },
       {"glBlendFunc(770, 771)"}},
      {"NewList with a bound vertex buffer and vertex array",
       [](TCountingCache& f) {
         // Calls are cleared first, so the list shows only what NewList sends. It unbinds the
         // array and element buffers and disables attribute arrays 0–15 before glNewList, and the
         // cached buffer bindings become 0.
         f.table.ARB_vertex_buffer_object = true;
         f.cache.SetVertexArrayBinding(3);
         f.cache.SetArrayBufferBinding(4);
         f.cache.SetArrayBufferBinding(4);
         f.recorder.calls.clear();
         f.cache.NewList(1, GL_COMPILE);
         EXPECT_EQ(f.cache.ArrayBufferBinding(), 0u);
         EXPECT_EQ(f.cache.ElementBufferBinding(), 0u);
       },
       {"glBindBuffer(34962, 0)", "glBindBuffer(34963, 0)", "glDisableVertexAttribArray(0)",
        "glDisableVertexAttribArray(1)", "glDisableVertexAttribArray(2)", "glDisableVertexAttribArray(3)",
        "glDisableVertexAttribArray(4)", "glDisableVertexAttribArray(5)", "glDisableVertexAttribArray(6)",
        "glDisableVertexAttribArray(7)", "glDisableVertexAttribArray(8)", "glDisableVertexAttribArray(9)",
        "glDisableVertexAttribArray(10)", "glDisableVertexAttribArray(11)", "glDisableVertexAttribArray(12)",
        "glDisableVertexAttribArray(13)", "glDisableVertexAttribArray(14)", "glDisableVertexAttribArray(15)",
        "glNewList(1, 4864)"}},
      {"a buffer written again while a vertex array is bound",
       [](TCountingCache& f) {
         // The repeated element binding is skipped until a vertex array is bound. After that the
         // same buffer is sent again, since the cache no longer counts it as known.
         f.cache.SetElementBufferBinding(4);
         f.cache.SetElementBufferBinding(4);
         f.cache.SetVertexArrayBinding(3);
         f.cache.SetElementBufferBinding(4);
       },
       {"glBindBuffer(34963, 4)", "glBindVertexArray(3)", "glBindBuffer(34963, 4)"}},
      {"primitive restart without NV_primitive_restart",
       [](TCountingCache& f) {
         // Without the extension the index is neither stored nor sent, and enabling goes through
         // glEnable.
         f.cache.SetPrimitiveRestartIndex(9);
         EXPECT_EQ(f.cache.PrimitiveRestartIndex(), 0u);
         f.cache.SetEnablePrimitiveRestart(true);
       },
       {"glEnable(36765)"}},
      {"primitive restart with NV_primitive_restart",
       [](TCountingCache& f) {
         f.table.NV_primitive_restart = true;
         // With the extension the index is sent, and enabling uses glEnableClientState instead.
         f.cache.SetPrimitiveRestartIndex(9);
         f.cache.SetEnablePrimitiveRestart(true);
       },
       {"glPrimitiveRestartIndex(9)", "glEnableClientState(34136)"}},
      {"back stencil mask below OpenGL 2.0, then with it",
       [](TCountingCache& f) {
         // Below OpenGL 2.0 the back mask is stored but not sent; once the version flag is on, the
         // new value is sent.
         f.cache.SetStencilBackWriteMask(3);
         EXPECT_EQ(f.cache.StencilBackWriteMask(), 3u);
         f.table.VERSION_2_0 = true;
         f.cache.SetStencilBackWriteMask(5);
       },
       {"glStencilMaskSeparate(1029, 5)"}},
      {"multisample filter hint without its extension",
       [](TCountingCache& f) { f.cache.SetMultisampleFilterHint(T3DHintType::hintNicest); }, {}},
      {"line stipple and polygon offset send their cached companion",
       [](TCountingCache& f) {
         // Each half of a paired GL call sends its partner's cached value: the stipple pattern
         // with the factor, the offset factor with the units, the near range with the far, and the
         // coverage value with the invert flag.
         f.cache.SetLineStippleFactor(3);
         f.cache.SetLineStipplePattern(0xF0F0);
         f.cache.SetPolygonOffsetUnits(2);
         f.cache.SetDepthRangeFar(0.5);
         f.cache.SetSampleCoverageInvert(true);
       },
       {"glLineStipple(3, 65535)", "glLineStipple(3, 61680)", "glPolygonOffset(0, 2)", "glDepthRange(0, 0.5)",
        "glSampleCoverage(1, 1)"}},
      {"blend equations and the alpha function",
       [](TCountingCache& f) {
         // SetBlendEquation sets both equations, so the separate call with beMax twice is skipped;
         // a repeated alpha function is skipped too.
         f.cache.SetBlendEquation(T3DBlendEquation::beMax);
         f.cache.SetBlendEquationSeparate(T3DBlendEquation::beMax, T3DBlendEquation::beMax);
         f.cache.SetBlendEquationSeparate(T3DBlendEquation::beAdd, T3DBlendEquation::beMax);
         f.cache.SetGLAlphaFunction(T3DComparisonFunction::cfGreater, 0.5f);
         f.cache.SetGLAlphaFunction(T3DComparisonFunction::cfGreater, 0.5f);
         EXPECT_EQ(f.cache.BlendEquationRGB(), T3DBlendEquation::beAdd);
       },
       {"glBlendEquation(32776)", "glBlendEquationSeparate(32774, 32776)", "glAlphaFunc(516, 0.5)"}},
      {"stencil front and back",
       [](TCountingCache& f) {
         using enum T3DStencilOp;
         // The repeated front function is skipped. The back-only op leaves the front ops at
         // soKeep, and the front-and-back function updates both references and value masks.
         f.cache.SetStencilFunc(T3DComparisonFunction::cfEqual, 1, 0xFF);
         f.cache.SetStencilFunc(T3DComparisonFunction::cfEqual, 1, 0xFF);
         f.cache.SetStencilOpSeparate(T3DCullFaceMode::cmBack, soZero, soIncr, soReplace);
         EXPECT_EQ(f.cache.StencilFail(), soKeep);
         EXPECT_EQ(f.cache.StencilBackPassDepthPass(), soReplace);
         f.cache.SetStencilFuncSeparate(T3DCullFaceMode::cmFrontAndBack, T3DComparisonFunction::cfNever, 2, 1);
         EXPECT_EQ(f.cache.StencilRef(), 2);
         EXPECT_EQ(f.cache.StencilBackValueMask(), 1u);
         // The front as cached, the back not: both faces are set.
         f.cache.SetStencilOp(soKeep, soKeep, soKeep);
         EXPECT_EQ(f.cache.StencilBackPassDepthPass(), soKeep);
         EXPECT_EQ(f.cache.StencilBackRef(), 2);
       },
       {"glStencilFunc(514, 1, 255)", "glStencilOpSeparate(1029, 0, 7682, 7681)",
        "glStencilFuncSeparate(1032, 512, 2, 1)", "glStencilOp(7680, 7680, 7680)"}},
      {"colour masks",
       [](TCountingCache& f) {
         using enum T3DColorComponent;
         // SetColorMask applies to every draw buffer, so buffer 15 reports it. Rewriting buffer 2
         // with the same mask is skipped, and a different one sends glColorMaski. The first
         // SetColorWriting(true) sends a full mask and the second sends nothing.
         f.cache.SetColorMask({ccRed, ccAlpha});
         EXPECT_EQ(f.cache.GetColorWriteMask(15), (T3DColorMask{ccRed, ccAlpha}));
         f.cache.SetColorWriteMask(2, {ccRed, ccAlpha});
         f.cache.SetColorWriteMask(2, {ccGreen});
         f.cache.SetColorWriting(true);
         f.cache.SetColorWriting(true);
       },
       {"glColorMask(1, 0, 0, 1)", "glColorMaski(2, 0, 1, 0, 0)", "glColorMask(1, 1, 1, 1)"}},
      {"framebuffers and front faces",
       [](TCountingCache& f) {
         // SetFrameBuffer binds read and draw together in one call, so ReadFrameBuffer reports 4
         // and the repeat is skipped. Invert sends the opposite winding. The Reset calls send
         // their value even when the cache already holds it, as the two equal glFrontFace entries
         // show.
         f.cache.SetFrameBuffer(4);
         f.cache.SetFrameBuffer(4);
         EXPECT_EQ(f.cache.ReadFrameBuffer(), 4u);
         f.cache.SetDrawFrameBuffer(0);
         f.cache.SetGLFrontFaceCW();
         f.cache.SetGLFrontFaceCW();
         f.cache.InvertFrontFace();
         f.cache.ResetGLFrontFace();
         f.cache.ResetGLPolygonMode();
       },
       {"glBindFramebuffer(36160, 4)", "glBindFramebuffer(36009, 0)", "glFrontFace(2304)", "glFrontFace(2305)",
        "glFrontFace(2305)", "glPolygonMode(1032, 6914)"}},
      {"indexed buffer bindings",
       [](TCountingCache& f) {
         using enum T3DBufferBindingTarget;
         // A call without a size sends glBindBufferBase, and one with offset and size sends
         // glBindBufferRange. Exact repeats are skipped, and the general uniform binding follows
         // to 6.
         f.cache.SetBufferIndexedBinding(6, bbtUniform, 2, 64);
         f.cache.SetBufferIndexedBinding(6, bbtUniform, 2, 64);
         EXPECT_EQ(f.cache.UniformBufferBinding(), 6u);
         f.cache.SetBufferIndexedBinding(7, bbtTransformFeedBack, 74, 16, 32);
         f.cache.SetBufferIndexedBinding(7, bbtTransformFeedBack, 74, 16, 32);
         EXPECT_EQ(f.cache.GetBufferIndexedBinding(bbtTransformFeedBack, 74).Offset, 16);
       },
       {"glBindBufferBase(35345, 2, 6)", "glBindBufferRange(35982, 74, 7, 16, 32)"}},
      {"vertex attributes",
       [](TCountingCache& f) {
         // The cached attribute starts at (0, 0, 0, 1), so the first write sends nothing.
         f.cache.SetCurrentVertexAttrib(15, {0, 0, 0, 1});
         f.cache.SetCurrentVertexAttrib(15, {0.5f, 0, 0, 1});
       },
       {"glVertexAttrib4fv(15, [0.5, 0, 0, 1])"}},
      {"attribute groups pushed",
       [](TCountingCache& f) {
         // Both groups go into a single glPushAttrib mask.
         f.cache.PushAttrib({T3DStateType::sttLighting, T3DStateType::sttMultisample});
         f.cache.PopAttrib();
       },
       {"glPushAttrib(536870976)", "glPopAttrib()"}},
  };
  for (const Case& c : cases) {
    TCountingCache f;
    c.run(f);
    EXPECT_EQ(f.Calls(), c.calls) << c.name;
  }
}

TEST(StateCache, Assertions) {
  struct Case {
    // Each case must raise EAssertionFailed from state_cache.cpp, with its message or, where
    // message is nullptr, AssertionFailedMessage.
    const char* name;
    std::function<void(T3DStateCache&)> run;
    const char* message;  // nullptr: the default one
  };
  const Case cases[] = {
      {"compile and execute", [](T3DStateCache& c) { c.NewList(1, GL_COMPILE_AND_EXECUTE); },
       "Compile & executing not supported by T3DStateCache"},
      {"a second query of a type",
       [](T3DStateCache& c) {
         c.BeginQuery(T3DQueryType::qryTimeElapsed, 3);
         c.BeginQuery(T3DQueryType::qrySamplesPassed, 4);
         // Two queries of different types may run together; only the third, a second time-elapsed
         // query, is rejected.
         c.BeginQuery(T3DQueryType::qryTimeElapsed, 5);
       },
       "Can only have one query (of each type) running at a time"},
      {"no query running",
       [](T3DStateCache& c) {
         c.BeginQuery(T3DQueryType::qryTimeElapsed, 3);
         c.EndQuery(T3DQueryType::qryTimeElapsed);
         c.EndQuery(T3DQueryType::qryTimeElapsed);
       },
       "No query running"},
      {"uniform buffer inside a list",
       [](T3DStateCache& c) {
         c.NewList(1, GL_COMPILE);
         c.SetUniformBufferBinding(2);
       },
       nullptr},
      {"indexed binding inside a list",
       [](T3DStateCache& c) {
         c.NewList(1, GL_COMPILE);
         c.SetBufferIndexedBinding(2, T3DBufferBindingTarget::bbtUniform, 0, 4);
       },
       nullptr},
      {"buffer index 75", [](T3DStateCache& c) { c.SetBufferIndexedBinding(2, T3DBufferBindingTarget::bbtUniform, 75, 4); },
       "Index out of range"},
      {"draw buffer 16", [](T3DStateCache& c) { c.SetColorWriteMask(16, {}); }, "Index out of range"},
      {"blend of draw buffer -1", [](T3DStateCache& c) { c.SetEnableBlend(-1, true); }, "Index out of range"},
      {"clip distance 8", [](T3DStateCache& c) { c.SetEnableClipDistance(8, true); }, "Index out of range"},
      {"sample mask 16", [](T3DStateCache& c) { c.SetSampleMaskValue(16, 1); }, "Index out of range"},
      {"vertex attribute 16", [](T3DStateCache& c) { c.SetCurrentVertexAttrib(16, {}); }, "Index out of range"},
  };
  for (const Case& c : cases) {
    TCountingCache f;
    try {
      c.run(f.cache);
      ADD_FAILURE() << c.name << ": no assertion";
    } catch (const EAssertionFailed& e) {
      EXPECT_EQ(e.Message(), c.message ? c.message : AssertionFailedMessage) << c.name;
      EXPECT_EQ(e.File(), "state_cache.cpp") << c.name;
    }
  }
  TCountingCache f;
  // The failed index check throws before any GL call is recorded.
  EXPECT_EQ(f.CallsOf([&] { EXPECT_THROW(f.cache.SetEnableBlend(16, true), EAssertionFailed); }), TTexts{});
}

TEST(StateCache, AttribMaskOfEveryGroup) {
  T3DStateTypes all;
  for (int i = 0; i < StateTypeCount; ++i) all.Inclut(static_cast<T3DStateType>(i));
  // The mask for all groups together, checked against a fixed value.
  EXPECT_EQ(AttribMask(all), 0xFFFFFu | 0x20000000u);
  EXPECT_EQ(AttribMask({T3DStateType::sttLine, T3DStateType::sttPolygon}), 0xCu);
  // The scissor group maps to GL_SCISSOR_BIT.
  EXPECT_EQ(AttribMask({T3DStateType::sttScissor}), static_cast<GLbitfield>(GL_SCISSOR_BIT));
}

// Names past the fixed table of old, and name 0: recorded and replayed like
// small ones, the table grown only as far as needed.
TEST(StateCache, ListRecordOfLargeNames) {
  TCountingCache f;
  for (GLuint name : {2000000u, 4000000000u, 70u}) {
    // One name far past the others, one near the top of GLuint, and a small one; each records the
    // line group and is called with a push and pop.
    f.cache.NewList(name, GL_COMPILE);
    f.cache.SetLineWidth(3);
    f.cache.EndList();
    EXPECT_EQ(f.cache.ListStates(name), T3DStateTypes{T3DStateType::sttLine}) << name;
    const std::string n = std::to_string(name);
    EXPECT_EQ(f.CallsOf([&] { f.cache.CallList(name); }), (TTexts{"glPushAttrib(4)", "glCallList(" + n + ")", "glPopAttrib()"}))
        << name;
  }
  // A name never compiled has no record, so it is called bare.
  EXPECT_EQ(f.CallsOf([&] { f.cache.CallList(5000000); }), TTexts{"glCallList(5000000)"}) << "never recorded";
  // Even with 4000000000 recorded, the table stays at or below 4000000 entries.
  EXPECT_LE(f.cache.ListStateRecord().TableSize(), 4000000u);
  EXPECT_EQ(T3DStateCache().ListStateRecord().TableSize(), 0u) << "a new cache holds no table";

  // Recompiling a list forgets what it touched before.
  f.cache.NewList(70, GL_COMPILE);
  f.cache.EndList();
  // Recompiling list 70 with nothing inside clears its earlier line record.
  EXPECT_TRUE(f.cache.ListStates(70).Vide());
  // Name 0 names no list: nothing recorded.
  f.cache.NewList(0, GL_COMPILE);
  f.cache.SetLineWidth(3);
  f.cache.EndList();
  // Name 0 records nothing, so its call is bare.
  EXPECT_EQ(f.CallsOf([&] { f.cache.CallList(0); }), TTexts{"glCallList(0)"});
}

// A seeded random sequence of setters, list compilations and calls on
// llvmpipe; then every cached value is what OpenGL answers.
TEST(StateCacheOnLlvmpipe, CacheMatchesTheDriver) {
  // Skips when no headless context is available; the table initialised here is made the current GL
  // table before the cache is built.
  GL_HEADLESS_OR_SKIP(context, 16, 16);
  T3DExtensionsAndEntryPoints table;
  table.Initialize(false);
  ContexteGlCore().vCurrentGL = &table;
  T3DStateCache cache;
  std::mt19937 random(94);
  // Returns 0 to n − 1 by taking the generator's output modulo n.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // One of 0, 0.25, 0.5, 0.75 or 1, all exact in float, so the exact comparisons with the driver
  // below hold.
  auto fraction = [&] { return static_cast<float>(pick(5)) / 4; };
  const std::vector<testsupport::TStep> steps = {
      [&] { cache.SetLineWidth(1.0f + static_cast<float>(pick(4))); },
      [&] { cache.SetPointSize(1.0f + static_cast<float>(pick(4))); },
      [&] { cache.SetDepthFunc(static_cast<T3DComparisonFunction>(pick(8))); },
      [&] { cache.SetCullFaceMode(static_cast<T3DCullFaceMode>(pick(3))); },
      [&] { cache.SetFrontFace(static_cast<T3DFaceWinding>(pick(2))); },
      [&] { cache.SetPolygonMode(static_cast<T3DPolygonMode>(pick(3))); },
      [&] { cache.SetPolygonOffset(static_cast<float>(pick(3)), static_cast<float>(pick(3))); },
      [&] { cache.SetPolygonOffsetFactor(static_cast<float>(pick(3))); },
      [&] { cache.SetBlendColor({fraction(), fraction(), fraction(), fraction()}); },
      [&] { cache.SetColorClearValue({fraction(), fraction(), fraction(), fraction()}); },
      [&] { cache.SetDepthClearValue(fraction()); },
      [&] { cache.SetStencilClearValue(static_cast<GLuint>(pick(2))); },
      [&] { cache.SetDepthWriteMask(pick(2) == 1); },
      [&] { cache.SetLogicOpMode(static_cast<T3DLogicOp>(pick(16))); },
      [&] { cache.SetStencilWriteMask(static_cast<GLuint>(pick(4))); },
      [&] { cache.SetStencilBackWriteMask(static_cast<GLuint>(pick(4))); },
      [&] { cache.SetScissorBox({pick(4), pick(4), 1 + pick(8), 1 + pick(8)}); },
      [&] { cache.SetViewPort({pick(4), pick(4), 1 + pick(8), 1 + pick(8)}); },
      [&] { cache.SetDepthRange(fraction(), fraction()); },
      [&] { cache.SetDepthRangeNear(fraction()); },
      [&] { cache.SetLineStippleFactor(1 + pick(3)); },
      [&] { cache.SetLineStipplePattern(static_cast<GLushort>(0xF0F0 + pick(3))); },
      [&] { cache.SetSampleCoverage(fraction(), pick(2) == 1); },
      [&] { cache.SetLineSmoothHint(static_cast<T3DHintType>(pick(3))); },
      [&] { cache.SetPolygonSmoothHint(static_cast<T3DHintType>(pick(3))); },
      [&] {
        cache.SetBlendFunc(static_cast<T3DBlendFunction>(pick(14)), static_cast<T3DBlendFunction>(pick(14)));
      },
      [&] {
        cache.SetBlendFuncSeparate(static_cast<T3DBlendFunction>(pick(14)), static_cast<T3DBlendFunction>(pick(14)),
                                   static_cast<T3DBlendFunction>(pick(14)), static_cast<T3DBlendFunction>(pick(14)));
      },
      [&] { cache.SetBlendEquation(static_cast<T3DBlendEquation>(pick(5))); },
      [&] {
        cache.SetBlendEquationSeparate(static_cast<T3DBlendEquation>(pick(5)), static_cast<T3DBlendEquation>(pick(5)));
      },
      [&] { cache.SetStencilFunc(static_cast<T3DComparisonFunction>(pick(8)), 0, static_cast<GLuint>(pick(4))); },
      [&] {
        cache.SetStencilOp(static_cast<T3DStencilOp>(pick(8)), static_cast<T3DStencilOp>(pick(8)),
                           static_cast<T3DStencilOp>(pick(8)));
      },
      [&] {
        cache.SetStencilOpSeparate(static_cast<T3DCullFaceMode>(pick(3)), static_cast<T3DStencilOp>(pick(8)),
                                   static_cast<T3DStencilOp>(pick(8)), static_cast<T3DStencilOp>(pick(8)));
      },
      [&] {
        cache.SetStencilFuncSeparate(static_cast<T3DCullFaceMode>(pick(3)), static_cast<T3DComparisonFunction>(pick(8)),
                                     0, static_cast<GLuint>(pick(4)));
      },
      [&] { cache.SetGLAlphaFunction(static_cast<T3DComparisonFunction>(pick(8)), fraction()); },
      [&] { cache.Enable(static_cast<T3DState>(pick(StateCount))); },
      [&] { cache.Disable(static_cast<T3DState>(pick(StateCount))); },
      [&] { cache.SetUnpackAlignment(1u << pick(4)); },
      [&] { cache.SetPackAlignment(1u << pick(4)); },
      [&] { cache.SetColorWriting(pick(2) == 1); },
      [&] { cache.SetSampleMaskValue(0, static_cast<GLbitfield>(pick(4))); },
  };
  // Drives the steps with the seeded generator, with 3000 as the count, sharing this cache and
  // table.
  testsupport::RunRandomSequence(cache, table, steps, random, 3000);


  // Each reader fills a zeroed four-element array and returns element i, so a query that returns a
  // single value still reads index 0.
  auto integer = [&](GLenum name, int i = 0) {
    GLint v[4] = {};
    table.GetIntegerv(name, v);
    return v[i];
  };
  auto real = [&](GLenum name, int i = 0) {
    GLfloat v[4] = {};
    table.GetFloatv(name, v);
    return v[i];
  };
  auto vector = [&](GLenum name) {
    TVector4f v{};
    // Writes four floats starting at v.X.
    table.GetFloatv(name, &v.X);
    return v;
  };
  auto enumValue = [&](GLenum name) { return static_cast<GLenum>(integer(name)); };
  // Exact equality is used, since every value written was a small integer, a quarter or an enum.
  EXPECT_EQ(real(GL_LINE_WIDTH), cache.LineWidth());
  EXPECT_EQ(real(GL_POINT_SIZE), cache.PointSize());
  EXPECT_EQ(enumValue(GL_DEPTH_FUNC), GLValue(cache.DepthFunc()));
  EXPECT_EQ(enumValue(GL_CULL_FACE_MODE), GLValue(cache.CullFaceMode()));
  EXPECT_EQ(enumValue(GL_FRONT_FACE), GLValue(cache.FrontFace()));
  EXPECT_EQ(static_cast<GLenum>(integer(GL_POLYGON_MODE, 0)), GLValue(cache.PolygonMode()));
  EXPECT_EQ(static_cast<GLenum>(integer(GL_POLYGON_MODE, 1)), GLValue(cache.PolygonBackMode()));
  EXPECT_EQ(real(GL_POLYGON_OFFSET_FACTOR), cache.PolygonOffsetFactor());
  EXPECT_EQ(real(GL_POLYGON_OFFSET_UNITS), cache.PolygonOffsetUnits());
  EXPECT_TRUE(Equal(vector(GL_BLEND_COLOR), cache.BlendColor()));
  EXPECT_TRUE(Equal(vector(GL_COLOR_CLEAR_VALUE), cache.ColorClearValue()));
  EXPECT_EQ(real(GL_DEPTH_CLEAR_VALUE), cache.DepthClearValue());
  EXPECT_EQ(static_cast<GLuint>(integer(GL_STENCIL_CLEAR_VALUE)), cache.StencilClearValue());
  EXPECT_EQ(integer(GL_DEPTH_WRITEMASK) != 0, cache.DepthWriteMask());
  EXPECT_EQ(enumValue(GL_LOGIC_OP_MODE), GLValue(cache.LogicOpMode()));
  EXPECT_EQ(static_cast<GLuint>(integer(GL_STENCIL_WRITEMASK)), cache.StencilWriteMask());
  EXPECT_EQ(static_cast<GLuint>(integer(GL_STENCIL_BACK_WRITEMASK)), cache.StencilBackWriteMask());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(integer(GL_SCISSOR_BOX, i), cache.ScissorBox()[i]);
    EXPECT_EQ(integer(GL_VIEWPORT, i), cache.ViewPort()[i]);
  }
  EXPECT_EQ(real(GL_DEPTH_RANGE, 0), cache.DepthRangeNear());
  EXPECT_EQ(real(GL_DEPTH_RANGE, 1), cache.DepthRangeFar());
  EXPECT_EQ(integer(GL_LINE_STIPPLE_REPEAT), cache.LineStippleFactor());
  EXPECT_EQ(integer(GL_LINE_STIPPLE_PATTERN), cache.LineStipplePattern());
  EXPECT_EQ(real(GL_SAMPLE_COVERAGE_VALUE), cache.SampleCoverageValue());
  EXPECT_EQ(integer(GL_SAMPLE_COVERAGE_INVERT) != 0, cache.SampleCoverageInvert());
  EXPECT_EQ(enumValue(GL_LINE_SMOOTH_HINT), GLValue(cache.LineSmoothHint()));
  EXPECT_EQ(enumValue(GL_POLYGON_SMOOTH_HINT), GLValue(cache.PolygonSmoothHint()));
  EXPECT_EQ(enumValue(GL_BLEND_SRC_RGB), GLValue(cache.BlendSrcRGB()));
  EXPECT_EQ(enumValue(GL_BLEND_SRC_ALPHA), GLValue(cache.BlendSrcAlpha()));
  EXPECT_EQ(enumValue(GL_BLEND_DST_RGB), GLValue(cache.BlendDstRGB()));
  EXPECT_EQ(enumValue(GL_BLEND_DST_ALPHA), GLValue(cache.BlendDstAlpha()));
  EXPECT_EQ(enumValue(GL_BLEND_EQUATION_RGB), GLValue(cache.BlendEquationRGB()));
  EXPECT_EQ(enumValue(GL_BLEND_EQUATION_ALPHA), GLValue(cache.BlendEquationAlpha()));
  EXPECT_EQ(enumValue(GL_STENCIL_FUNC), GLValue(cache.StencilFunc()));
  EXPECT_EQ(static_cast<GLuint>(integer(GL_STENCIL_VALUE_MASK)), cache.StencilValueMask());
  EXPECT_EQ(enumValue(GL_STENCIL_FAIL), GLValue(cache.StencilFail()));
  EXPECT_EQ(enumValue(GL_STENCIL_PASS_DEPTH_FAIL), GLValue(cache.StencilPassDepthFail()));
  EXPECT_EQ(enumValue(GL_STENCIL_PASS_DEPTH_PASS), GLValue(cache.StencilPassDepthPass()));
  EXPECT_EQ(enumValue(GL_STENCIL_BACK_FUNC), GLValue(cache.StencilBackFunc()));
  EXPECT_EQ(static_cast<GLuint>(integer(GL_STENCIL_BACK_VALUE_MASK)), cache.StencilBackValueMask());
  EXPECT_EQ(enumValue(GL_STENCIL_BACK_FAIL), GLValue(cache.StencilBackFail()));
  EXPECT_EQ(enumValue(GL_STENCIL_BACK_PASS_DEPTH_FAIL), GLValue(cache.StencilBackPassDepthFail()));
  EXPECT_EQ(enumValue(GL_STENCIL_BACK_PASS_DEPTH_PASS), GLValue(cache.StencilBackPassDepthPass()));
  EXPECT_EQ(enumValue(GL_ALPHA_TEST_FUNC), GLValue(cache.AlphaFunc()));
  EXPECT_EQ(real(GL_ALPHA_TEST_REF), cache.AlphaRef());
  EXPECT_EQ(static_cast<GLuint>(integer(GL_UNPACK_ALIGNMENT)), cache.UnpackAlignment());
  EXPECT_EQ(static_cast<GLuint>(integer(GL_PACK_ALIGNMENT)), cache.PackAlignment());
  GLint sampleMask = 0;
  table.GetIntegeri_v(GL_SAMPLE_MASK_VALUE, 0, &sampleMask);
  EXPECT_EQ(static_cast<GLbitfield>(sampleMask), cache.GetSampleMaskValue(0));
  GLboolean colorMask[4] = {};
  table.GetBooleanv(GL_COLOR_WRITEMASK, colorMask);
  // SetColorWriting sets all four components at once, so each one must match the single cached
  // flag.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(colorMask[i] != 0, cache.ColorWriting()) << "colour component " << i;
  // Every state's enabled flag must match the cache, including those never touched.
  for (int s = 0; s < StateCount; ++s) {
    const auto state = static_cast<T3DState>(s);
    EXPECT_EQ(table.IsEnabled(GLValue(state)) != 0, cache.States().Contient(state)) << "state " << s;
  }
  // No GL error was left by the sequence or by the queries.
  EXPECT_EQ(table.GetError(), static_cast<GLenum>(GL_NO_ERROR));
  table.DeleteLists(1, 100000);
  table.Close();
}
