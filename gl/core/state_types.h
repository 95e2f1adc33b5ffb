/*
 * Maps each of the cache's small enumerations to its OpenGL constant by indexing a constexpr table
 * in detail with the member's ordinal. Because of that, every table must list its values in
 * exactly the order of its enumeration's members. Logic ops need no table: their value is GL_CLEAR
 * plus the ordinal. AttribMask folds a flag set of attribute groups into one bitfield. The
 * static_asserts at the end check only the lengths of StateValues and StateTypeBits and the
 * logic-op run, so the other tables stay in step only by their written order.
 */
#pragma once
// The enumerations of the OpenGL state cache, each with the OpenGL value of
// its members (GLValue), and the attribute mask of a set of attribute groups.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

#include "foundation/flags.h"

namespace gl {

// The capabilities switched by the cache's Enable and Disable.
enum class T3DState : uint8_t {
  // The ordinal indexes detail::StateValues, so members must keep that table's order: stBlend,
  // ordinal 2, gives GL_BLEND. A new capability goes into both lists at the same position, and
  // StateCount grows by one.
  stAlphaTest, stAutoNormal, stBlend, stColorMaterial, stCullFace, stDepthTest, stDither, stFog, stLighting,
  stLineSmooth, stLineStipple, stIndexLogicOp, stColorLogicOp, stNormalize, stPointSmooth, stPointSprite,
  stPolygonSmooth, stPolygonStipple, stScissorTest, stStencilTest, stPolygonOffsetPoint, stPolygonOffsetLine,
  stPolygonOffsetFill, stDepthClamp
};
using T3DStates = foundation::Flags<T3DState>;
// The static_assert below compares this with the length of detail::StateValues, not with the
// enumeration itself. It must equal the member count, 24, for the two to stay in step.
inline constexpr int StateCount = 24;

// OpenGL's attribute groups.
enum class T3DStateType : uint8_t {
  // Ordinal i picks detail::StateTypeBits[i]. AttribMask walks ordinals 0 to StateTypeCount-1, so
  // a member placed past that count would never reach the mask.
  sttCurrent, sttPoint, sttLine, sttPolygon, sttPolygonStipple, sttPixelMode, sttLighting, sttFog, sttDepthBuffer,
  sttAccumBuffer, sttStencilBuffer, sttViewport, sttTransform, sttEnable, sttColorBuffer, sttHint, sttEval,
  sttList, sttTexture, sttScissor, sttMultisample
};
using T3DStateTypes = foundation::Flags<T3DStateType>;
// Both the checked length of detail::StateTypeBits and the loop bound of AttribMask.
inline constexpr int StateTypeCount = 21;

// The members are not in the order of OpenGL's own comparison constants, so the value comes from
// detail::ComparisonValues rather than from an offset.
enum class T3DComparisonFunction : uint8_t { cfNever, cfAlways, cfLess, cfLEqual, cfEqual, cfGreater, cfNotEqual, cfGEqual };

// The ordinal indexes detail::BlendValues; bfSrcAlphaSat is last, ordinal 14, and maps to
// GL_SRC_ALPHA_SATURATE.
enum class T3DBlendFunction : uint8_t {
  bfZero, bfOne, bfSrcColor, bfOneMinusSrcColor, bfDstColor, bfOneMinusDstColor, bfSrcAlpha, bfOneMinusSrcAlpha,
  bfDstAlpha, bfOneMinusDstAlpha, bfConstantColor, bfOneMinusConstantColor, bfConstantAlpha,
  bfOneMinusConstantAlpha, bfSrcAlphaSat
};
// The destination factors: every factor but bfSrcAlphaSat.
using T3DDstBlendFunction = T3DBlendFunction;

// The ordinal indexes detail::EquationValues: beMin, ordinal 3, gives GL_MIN.
enum class T3DBlendEquation : uint8_t { beAdd, beSubtract, beReverseSubtract, beMin, beMax };

// The ordinal indexes detail::StencilOpValues, whose order repeats this one: soIncrWrap, ordinal
// 6, gives GL_INCR_WRAP.
enum class T3DStencilOp : uint8_t { soKeep, soZero, soReplace, soIncr, soDecr, soInvert, soIncrWrap, soDecrWrap };

// No table: GLValue adds the ordinal to GL_CLEAR, so the 16 members must keep OpenGL's own order.
// loCopy, ordinal 3, gives GL_CLEAR + 3, which the static_assert below pins to GL_COPY.
enum class T3DLogicOp : uint8_t {
  loClear, loAnd, loAndReverse, loCopy, loAndInverted, loNoOp, loXOr, loOr, loNor, loEquiv, loInvert, loOrReverse,
  loCopyInverted, loOrInverted, loNAnd, loSet
};

// The ordinal indexes detail::QueryValues: qryTimeElapsed, ordinal 3, gives GL_TIME_ELAPSED.
enum class T3DQueryType : uint8_t {
  qrySamplesPassed, qryPrimitivesGenerated, qryTransformFeedbackPrimitivesWritten, qryTimeElapsed,
  qryAnySamplesPassed
};
// Equals the five members above; nothing here checks it against detail::QueryValues.
inline constexpr int QueryTypeCount = 5;

// fwCounterClockWise, ordinal 0, gives GL_CCW through detail::WindingValues.
enum class T3DFaceWinding : uint8_t { fwCounterClockWise, fwClockWise };
// Through detail::PolygonModeValues, pmLines gives GL_LINE and pmPoints gives GL_POINT.
enum class T3DPolygonMode : uint8_t { pmFill, pmLines, pmPoints };
// Through detail::CullFaceValues, cmFrontAndBack, ordinal 2, gives GL_FRONT_AND_BACK.
enum class T3DCullFaceMode : uint8_t { cmFront, cmBack, cmFrontAndBack };
enum class T3DHintType : uint8_t { hintDontCare, hintFastest, hintNicest };

// Each component is one flag of T3DColorMask; no GLValue maps them.
enum class T3DColorComponent : uint8_t { ccRed, ccGreen, ccBlue, ccAlpha };
using T3DColorMask = foundation::Flags<T3DColorComponent>;
// The mask with all four components present.
inline constexpr T3DColorMask cAllColorComponents = {T3DColorComponent::ccRed, T3DColorComponent::ccGreen,
                                                     T3DColorComponent::ccBlue, T3DColorComponent::ccAlpha};

// The ordinal indexes detail::BufferTargetValues: bbtUniform gives GL_UNIFORM_BUFFER.
enum class T3DBufferBindingTarget : uint8_t { bbtUniform, bbtTransformFeedBack };

// Declared here for the meshes and materials.
enum class T3DMeshPrimitive : uint8_t {
  // No GLValue is defined for this enumeration here; mpNOPRIMITIVE holds ordinal 0.
  mpNOPRIMITIVE, mpTRIANGLES, mpTRIANGLE_STRIP, mpTRIANGLE_FAN, mpPOINTS, mpLINES, mpLINE_LOOP, mpLINE_STRIP,
  mpLINES_ADJACENCY, mpLINE_STRIP_ADJACENCY, mpTRIANGLES_ADJACENCY, mpTRIANGLE_STRIP_ADJACENCY, mpPATCHES
};
enum class T3DMaterialLevel : uint8_t { mlAuto, mlFixedFunction, mlMultitexturing, mlSM3, mlSM4, mlSM5 };

namespace detail {
// Each detail table is indexed by its enumeration's ordinal, so entry i must be the value of
// member i.
inline constexpr GLenum StateValues[] = {
    GL_ALPHA_TEST, GL_AUTO_NORMAL, GL_BLEND, GL_COLOR_MATERIAL, GL_CULL_FACE, GL_DEPTH_TEST,
    GL_DITHER, GL_FOG, GL_LIGHTING, GL_LINE_SMOOTH, GL_LINE_STIPPLE, GL_INDEX_LOGIC_OP,
    GL_COLOR_LOGIC_OP, GL_NORMALIZE, GL_POINT_SMOOTH, GL_POINT_SPRITE, GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE,
    GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_POLYGON_OFFSET_POINT, GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_FILL,
    GL_DEPTH_CLAMP};
// The attribute bits that AttribMask ORs together for the groups present in a set.
inline constexpr GLbitfield StateTypeBits[] = {
    GL_CURRENT_BIT, GL_POINT_BIT, GL_LINE_BIT, GL_POLYGON_BIT, GL_POLYGON_STIPPLE_BIT, GL_PIXEL_MODE_BIT,
    GL_LIGHTING_BIT, GL_FOG_BIT, GL_DEPTH_BUFFER_BIT, GL_ACCUM_BUFFER_BIT, GL_STENCIL_BUFFER_BIT,
    GL_VIEWPORT_BIT, GL_TRANSFORM_BIT, GL_ENABLE_BIT, GL_COLOR_BUFFER_BIT, GL_HINT_BIT,
    GL_EVAL_BIT, GL_LIST_BIT, GL_TEXTURE_BIT, GL_SCISSOR_BIT, GL_MULTISAMPLE_BIT};
inline constexpr GLenum ComparisonValues[] = {GL_NEVER, GL_ALWAYS, GL_LESS, GL_LEQUAL,
                                              GL_EQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL};
inline constexpr GLenum BlendValues[] = {
    GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
    GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_CONSTANT_COLOR,
    GL_ONE_MINUS_CONSTANT_COLOR, GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA, GL_SRC_ALPHA_SATURATE};
inline constexpr GLenum EquationValues[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
inline constexpr GLenum StencilOpValues[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR,
                                             GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
inline constexpr GLenum QueryValues[] = {GL_SAMPLES_PASSED, GL_PRIMITIVES_GENERATED,
                                         GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, GL_TIME_ELAPSED,
                                         GL_ANY_SAMPLES_PASSED};
inline constexpr GLenum WindingValues[] = {GL_CCW, GL_CW};
inline constexpr GLenum PolygonModeValues[] = {GL_FILL, GL_LINE, GL_POINT};
inline constexpr GLenum CullFaceValues[] = {GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
inline constexpr GLenum HintValues[] = {GL_DONT_CARE, GL_FASTEST, GL_NICEST};
inline constexpr GLenum BufferTargetValues[] = {GL_UNIFORM_BUFFER, GL_TRANSFORM_FEEDBACK_BUFFER};
}  // namespace detail

// Precondition for every GLValue: the argument must be a listed member. The ordinal is used as an
// array index without a range check.
constexpr GLenum GLValue(T3DState s) { return detail::StateValues[static_cast<int>(s)]; }
constexpr GLbitfield GLValue(T3DStateType t) { return detail::StateTypeBits[static_cast<int>(t)]; }
constexpr GLenum GLValue(T3DComparisonFunction f) { return detail::ComparisonValues[static_cast<int>(f)]; }
constexpr GLenum GLValue(T3DBlendFunction f) { return detail::BlendValues[static_cast<int>(f)]; }
constexpr GLenum GLValue(T3DBlendEquation e) { return detail::EquationValues[static_cast<int>(e)]; }
constexpr GLenum GLValue(T3DStencilOp o) { return detail::StencilOpValues[static_cast<int>(o)]; }
// GL_CLEAR to GL_SET follow one another in the members' order.
constexpr GLenum GLValue(T3DLogicOp o) { return GL_CLEAR + static_cast<GLenum>(o); }
constexpr GLenum GLValue(T3DQueryType q) { return detail::QueryValues[static_cast<int>(q)]; }
constexpr GLenum GLValue(T3DFaceWinding w) { return detail::WindingValues[static_cast<int>(w)]; }
constexpr GLenum GLValue(T3DPolygonMode m) { return detail::PolygonModeValues[static_cast<int>(m)]; }
constexpr GLenum GLValue(T3DCullFaceMode m) { return detail::CullFaceValues[static_cast<int>(m)]; }
constexpr GLenum GLValue(T3DHintType h) { return detail::HintValues[static_cast<int>(h)]; }
constexpr GLenum GLValue(T3DBufferBindingTarget t) { return detail::BufferTargetValues[static_cast<int>(t)]; }

// The OR of the groups' attribute bits (glPushAttrib's mask).
constexpr GLbitfield AttribMask(T3DStateTypes types) {
  // An empty set yields 0.
  GLbitfield mask = 0;
  for (int i = 0; i < StateTypeCount; ++i) {
    // Example: {sttDepthBuffer, sttEnable} sets bits 8 and 13 of the loop and yields
    // GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT.
    if (types.Contient(static_cast<T3DStateType>(i))) mask |= detail::StateTypeBits[i];
  }
  return mask;
}

// Fails to compile if StateValues gains or loses an entry without StateCount following it.
static_assert(sizeof(detail::StateValues) / sizeof(GLenum) == StateCount);
// The same guard for StateTypeBits and StateTypeCount.
static_assert(sizeof(detail::StateTypeBits) / sizeof(GLbitfield) == StateTypeCount);
// Backs the arithmetic in the logic-op GLValue: sixteen consecutive constants from GL_CLEAR, with
// GL_COPY at offset 3 like loCopy.
static_assert(GL_SET - GL_CLEAR == 15 && GL_COPY == GL_CLEAR + 3);

}  // namespace gl
