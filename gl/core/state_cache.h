#pragma once
// The OpenGL state cache of a rendering context: a copy of every piece of
// server state the engine changes, so that a request for the value already
// in force makes no OpenGL call; and the display lists: while one is
// compiled every request reaches OpenGL (so that the list records it), the
// copy stays as it was, and the attribute groups the list touched are noted;
// calling the list through the cache saves those groups before it and
// restores them after.  Every call goes through the current entry-point
// table (ContexteGlCore().vCurrentGL).  The cache reads nothing back from
// OpenGL but the implementation limits.
//
// The properties and how a write behaves:
// - ListAware: outside a list an equal value makes no call, a different one
//   is stored and sent; inside a list the value is sent, the copy stays, and
//   the property's group is noted for the list.  With repeats skipped (a
//   list gathering many objects), a value equal to the one the same list
//   already sent (since its start, its last attribute pop or nested list) is
//   not recorded again: replaying the list puts it in force already; Enable,
//   Disable, the depth range, the alpha function and (while the list has
//   the colour material off) the material colours are kept the same way.  A
//   call needing a
//   second value (line stipple, polygon offset, sample coverage, depth range)
//   sends the cached one.
// - ListAwareSkipEqual: the same, but an equal value is skipped inside a
//   list too.
// - Plain: an equal value makes no call, a different one is stored and sent;
//   lists are not considered.  PlainBoundArray: sent also when equal while a
//   vertex array is bound.  PlainNotInList: a write inside a list fails the
//   assertion.  PlainSentInList: inside a list always stored and sent.
// - Inert: a write is ignored (Enable and Disable switch the capability).
// Reals compare exactly (a NaN never equals), Booleans by truth.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/state_types.h"
#include "gl/core/texture_format.h"
#include "gl/core/vector_types.h"

namespace gl {

enum class TSetterKind : uint8_t {
  ListAware, ListAwareSkipEqual, Plain, PlainBoundArray, PlainNotInList, PlainSentInList, Inert
};

// The cached properties, one line each: name, type, initial value, setter
// kind, attribute group (noted by the list-aware kinds only), the condition
// without which a write is ignored, then the OpenGL call, which sees the
// value written as v, the cache as c and the current table as g.
#define GL_STATE_CACHE_PROPERTIES(PROPERTY)                                                                            \
  PROPERTY(VertexArrayBinding, GLuint, 0, Plain, sttCurrent, true, g.BindVertexArray(v))                               \
  PROPERTY(ArrayBufferBinding, GLuint, 0, PlainBoundArray, sttCurrent, true, g.BindBuffer(GL_ARRAY_BUFFER, v))         \
  PROPERTY(ElementBufferBinding, GLuint, 0, PlainBoundArray, sttCurrent, true,                                         \
    g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, v))                                                                          \
  PROPERTY(EnablePrimitiveRestart, bool, false, Plain, sttCurrent, true, SendPrimitiveRestart(g, v))                   \
  PROPERTY(PrimitiveRestartIndex, GLuint, 0, Plain, sttCurrent, g.NV_primitive_restart, g.PrimitiveRestartIndex(v))    \
  PROPERTY(TextureBufferBinding, GLuint, 0, Plain, sttCurrent, true, g.BindBuffer(GL_TEXTURE_BUFFER, v))               \
  PROPERTY(ViewPort, TVector4i, (TVector4i{0, 0, 0, 0}), ListAware, sttViewport, true, g.Viewport(v.X, v.Y, v.Z, v.W)) \
  PROPERTY(DepthRangeNear, GLdouble, 0.0, ListAware, sttViewport, true, g.DepthRange(v, c.FDepthRangeFar))             \
  PROPERTY(DepthRangeFar, GLdouble, 1.0, ListAware, sttViewport, true, g.DepthRange(c.FDepthRangeNear, v))             \
  PROPERTY(EnableDepthClamp, bool, false, Inert, sttCurrent, true, )                                                   \
  PROPERTY(ClampReadColor, GLenum, GL_FIXED_ONLY, ListAware, sttColorBuffer, true,                                     \
    g.ClampColor(GL_CLAMP_READ_COLOR, v))                                                                              \
  PROPERTY(ProvokingVertex, GLenum, GL_LAST_VERTEX_CONVENTION, Plain, sttCurrent, true, g.ProvokingVertex(v))          \
  PROPERTY(PointSize, GLfloat, 1.0f, ListAware, sttPoint, true, g.PointSize(v))                                        \
  PROPERTY(PointFadeThresholdSize, GLfloat, 1.0f, ListAware, sttPoint, true,                                           \
    g.PointParameterf(GL_POINT_FADE_THRESHOLD_SIZE, v))                                                                \
  PROPERTY(PointSpriteCoordOrigin, GLenum, GL_UPPER_LEFT, ListAware, sttPoint, true,                                   \
    g.PointParameterf(GL_POINT_SPRITE_COORD_ORIGIN, static_cast<GLfloat>(v)))                                          \
  PROPERTY(LineWidth, GLfloat, 1.0f, ListAware, sttLine, true, g.LineWidth(v))                                         \
  PROPERTY(LineStippleFactor, GLint, 1, ListAware, sttLine, true, g.LineStipple(v, c.FLineStipplePattern))             \
  PROPERTY(LineStipplePattern, GLushort, 0xFFFF, ListAware, sttLine, true, g.LineStipple(c.FLineStippleFactor, v))     \
  PROPERTY(EnableLineSmooth, bool, false, Inert, sttCurrent, true, )                                                   \
  PROPERTY(EnableCullFace, bool, false, Inert, sttCurrent, true, )                                                     \
  PROPERTY(CullFaceMode, T3DCullFaceMode, T3DCullFaceMode::cmBack, ListAware, sttPolygon, true,                        \
    g.CullFace(GLValue(v)))                                                                                            \
  PROPERTY(FrontFace, T3DFaceWinding, T3DFaceWinding::fwCounterClockWise, ListAware, sttPolygon, true,                 \
    g.FrontFace(GLValue(v)))                                                                                           \
  PROPERTY(EnablePolygonSmooth, bool, false, Inert, sttCurrent, true, )                                                \
  PROPERTY(PolygonOffsetFactor, GLfloat, 0.0f, ListAware, sttPolygon, true, g.PolygonOffset(v, c.FPolygonOffsetUnits)) \
  PROPERTY(PolygonOffsetUnits, GLfloat, 0.0f, ListAware, sttPolygon, true, g.PolygonOffset(c.FPolygonOffsetFactor, v)) \
  PROPERTY(EnablePolygonOffsetPoint, bool, false, Inert, sttCurrent, true, )                                           \
  PROPERTY(EnablePolygonOffsetLine, bool, false, Inert, sttCurrent, true, )                                            \
  PROPERTY(EnablePolygonOffsetFill, bool, false, Inert, sttCurrent, true, )                                            \
  PROPERTY(EnableMultisample, bool, true, Inert, sttCurrent, true, )                                                   \
  PROPERTY(EnableSampleAlphaToCoverage, bool, false, Plain, sttCurrent, true,                                          \
    SendEnable(g, GL_SAMPLE_ALPHA_TO_COVERAGE, v))                                                                     \
  PROPERTY(EnableSampleAlphaToOne, bool, false, Plain, sttCurrent, true, SendEnable(g, GL_SAMPLE_ALPHA_TO_ONE, v))     \
  PROPERTY(EnableSampleCoverage, bool, false, Plain, sttCurrent, true, SendEnable(g, GL_SAMPLE_COVERAGE, v))           \
  PROPERTY(EnableSampleMask, bool, false, Plain, sttCurrent, true, SendEnable(g, GL_SAMPLE_MASK, v))                   \
  PROPERTY(SampleCoverageValue, GLfloat, 1.0f, ListAware, sttMultisample, true,                                        \
    g.SampleCoverage(v, c.FSampleCoverageInvert))                                                                      \
  PROPERTY(SampleCoverageInvert, bool, false, ListAware, sttMultisample, true,                                         \
    g.SampleCoverage(c.FSampleCoverageValue, v))                                                                       \
  PROPERTY(EnableScissorTest, bool, false, Inert, sttCurrent, true, )                                                  \
  PROPERTY(ScissorBox, TVector4i, (TVector4i{0, 0, 0, 0}), ListAware, sttScissor, true, g.Scissor(v.X, v.Y, v.Z, v.W)) \
  PROPERTY(EnableStencilTest, bool, false, Inert, sttCurrent, true, )                                                  \
  PROPERTY(EnableDepthTest, bool, false, Inert, sttCurrent, true, )                                                    \
  PROPERTY(DepthFunc, T3DComparisonFunction, T3DComparisonFunction::cfLess, ListAware, sttDepthBuffer, true,           \
    g.DepthFunc(GLValue(v)))                                                                                           \
  PROPERTY(BlendColor, TVector4f, (TVector4f{0, 0, 0, 0}), ListAware, sttColorBuffer, true,                            \
    g.BlendColor(v.X, v.Y, v.Z, v.W))                                                                                  \
  PROPERTY(EnableFramebufferSRGB, bool, false, Inert, sttCurrent, true, )                                              \
  PROPERTY(EnableDither, bool, true, Inert, sttCurrent, true, )                                                        \
  PROPERTY(EnableColorLogicOp, bool, false, Plain, sttCurrent, true, SendEnable(g, GL_COLOR_LOGIC_OP, v))              \
  PROPERTY(LogicOpMode, T3DLogicOp, T3DLogicOp::loCopy, ListAware, sttColorBuffer, true, g.LogicOp(GLValue(v)))        \
  PROPERTY(DepthWriteMask, bool, true, ListAware, sttDepthBuffer, true, g.DepthMask(v))                                \
  PROPERTY(StencilWriteMask, GLuint, 0xFFFFFFFF, ListAware, sttStencilBuffer, true,                                    \
    g.StencilMaskSeparate(GL_FRONT, v))                                                                                \
  PROPERTY(StencilBackWriteMask, GLuint, 0xFFFFFFFF, ListAware, sttStencilBuffer, true,                                \
    if (g.VERSION_2_0) g.StencilMaskSeparate(GL_BACK, v))                                                              \
  PROPERTY(ColorClearValue, TVector4f, (TVector4f{0, 0, 0, 0}), ListAware, sttColorBuffer, true,                       \
    g.ClearColor(v.X, v.Y, v.Z, v.W))                                                                                  \
  PROPERTY(DepthClearValue, GLfloat, 1.0f, ListAware, sttDepthBuffer, true, g.ClearDepth(v))                           \
  PROPERTY(StencilClearValue, GLuint, 0, ListAware, sttStencilBuffer, true, g.ClearStencil(static_cast<GLint>(v)))     \
  PROPERTY(DrawFrameBuffer, GLuint, 0, Plain, sttCurrent, true, g.BindFramebuffer(GL_DRAW_FRAMEBUFFER, v))             \
  PROPERTY(ReadFrameBuffer, GLuint, 0, Plain, sttCurrent, true, g.BindFramebuffer(GL_READ_FRAMEBUFFER, v))             \
  PROPERTY(RenderBuffer, GLuint, 0, Plain, sttCurrent, true, g.BindRenderbuffer(GL_RENDERBUFFER, v))                   \
  PROPERTY(UnpackSwapBytes, bool, false, Plain, sttCurrent, true, g.PixelStorei(GL_UNPACK_SWAP_BYTES, v))              \
  PROPERTY(UnpackLSBFirst, bool, false, Plain, sttCurrent, true, g.PixelStorei(GL_UNPACK_LSB_FIRST, v))                \
  PROPERTY(UnpackImageHeight, GLuint, 0, Plain, sttCurrent, true, g.PixelStoref(GL_UNPACK_IMAGE_HEIGHT, GLfloat(v)))   \
  PROPERTY(UnpackSkipImages, GLuint, 0, Plain, sttCurrent, true, g.PixelStoref(GL_UNPACK_SKIP_IMAGES, GLfloat(v)))     \
  PROPERTY(UnpackRowLength, GLuint, 0, Plain, sttCurrent, true, g.PixelStoref(GL_UNPACK_ROW_LENGTH, GLfloat(v)))       \
  PROPERTY(UnpackSkipRows, GLuint, 0, Plain, sttCurrent, true, g.PixelStoref(GL_UNPACK_SKIP_ROWS, GLfloat(v)))         \
  PROPERTY(UnpackSkipPixels, GLuint, 0, Plain, sttCurrent, true, g.PixelStoref(GL_UNPACK_SKIP_PIXELS, GLfloat(v)))     \
  PROPERTY(UnpackAlignment, GLuint, 4, Plain, sttCurrent, true, g.PixelStoref(GL_UNPACK_ALIGNMENT, GLfloat(v)))        \
  PROPERTY(PackSwapBytes, bool, false, Plain, sttCurrent, true, g.PixelStorei(GL_PACK_SWAP_BYTES, v))                  \
  PROPERTY(PackLSBFirst, bool, false, Plain, sttCurrent, true, g.PixelStorei(GL_PACK_LSB_FIRST, v))                    \
  PROPERTY(PackImageHeight, GLuint, 0, Plain, sttCurrent, true, g.PixelStoref(GL_PACK_IMAGE_HEIGHT, GLfloat(v)))       \
  PROPERTY(PackSkipImages, GLuint, 0, Plain, sttCurrent, true, g.PixelStoref(GL_PACK_SKIP_IMAGES, GLfloat(v)))         \
  PROPERTY(PackRowLength, GLuint, 0, Plain, sttCurrent, true, g.PixelStoref(GL_PACK_ROW_LENGTH, GLfloat(v)))           \
  PROPERTY(PackSkipRows, GLuint, 0, Plain, sttCurrent, true, g.PixelStoref(GL_PACK_SKIP_ROWS, GLfloat(v)))             \
  PROPERTY(PackSkipPixels, GLuint, 0, Plain, sttCurrent, true, g.PixelStoref(GL_PACK_SKIP_PIXELS, GLfloat(v)))         \
  PROPERTY(PackAlignment, GLuint, 4, Plain, sttCurrent, true, g.PixelStoref(GL_PACK_ALIGNMENT, GLfloat(v)))            \
  PROPERTY(PixelPackBufferBinding, GLuint, 0, Plain, sttCurrent, true, g.BindBuffer(GL_PIXEL_PACK_BUFFER, v))          \
  PROPERTY(PixelUnpackBufferBinding, GLuint, 0, Plain, sttCurrent, true, g.BindBuffer(GL_PIXEL_UNPACK_BUFFER, v))      \
  PROPERTY(CurrentProgram, GLuint, 0, Plain, sttCurrent, true, g.UseProgram(v))                                        \
  PROPERTY(UniformBufferBinding, GLuint, 0, PlainNotInList, sttCurrent, true, g.BindBuffer(GL_UNIFORM_BUFFER, v))      \
  PROPERTY(EnableProgramPointSize, bool, false, Plain, sttCurrent, true, SendEnable(g, GL_PROGRAM_POINT_SIZE, v))      \
  PROPERTY(TransformFeedbackBufferBinding, GLuint, 0, PlainSentInList, sttCurrent, true,                               \
    g.BindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, v))                                                                     \
  PROPERTY(LineSmoothHint, T3DHintType, T3DHintType::hintDontCare, ListAware, sttHint, true,                           \
    g.Hint(GL_LINE_SMOOTH_HINT, GLValue(v)))                                                                           \
  PROPERTY(PolygonSmoothHint, T3DHintType, T3DHintType::hintDontCare, ListAware, sttHint, true,                        \
    g.Hint(GL_POLYGON_SMOOTH_HINT, GLValue(v)))                                                                        \
  PROPERTY(TextureCompressionHint, T3DHintType, T3DHintType::hintDontCare, ListAware, sttHint, true,                   \
    g.Hint(GL_TEXTURE_COMPRESSION_HINT, GLValue(v)))                                                                   \
  PROPERTY(FragmentShaderDerivitiveHint, T3DHintType, T3DHintType::hintDontCare, ListAwareSkipEqual, sttHint, true,    \
    g.Hint(GL_FRAGMENT_SHADER_DERIVATIVE_HINT, GLValue(v)))                                                            \
  PROPERTY(MultisampleFilterHint, T3DHintType, T3DHintType::hintDontCare, ListAwareSkipEqual, sttHint,                 \
    g.NV_multisample_filter_hint, g.Hint(GL_MULTISAMPLE_FILTER_HINT_NV, GLValue(v)))                                   \
  PROPERTY(CopyReadBufferBinding, GLuint, 0, Plain, sttCurrent, true, g.BindBuffer(GL_COPY_READ_BUFFER, v))            \
  PROPERTY(CopyWriteBufferBinding, GLuint, 0, Plain, sttCurrent, true, g.BindBuffer(GL_COPY_WRITE_BUFFER, v))          \
  PROPERTY(EnableTextureCubeMapSeamless, bool, false, Plain, sttCurrent, true,                                         \
    SendEnable(g, GL_TEXTURE_CUBE_MAP_SEAMLESS, v))

// The attribute groups each display list touched, by list name: a table
// grown to the largest name recorded, a hash map beyond a bound (names are
// the driver's, and grow with every list ever made).  Name 0 names no list
// and has no entry; a name never recorded has none either.
class T3DListStates {
 public:
  void Clear(GLuint name);
  void Add(GLuint name, T3DStateTypes types);
  T3DStateTypes Get(GLuint name) const;
  // The entries of the table (the memory it holds, 4 bytes each).
  size_t TableSize() const { return table_.size(); }

  // Names up to this one are kept in the table.
  static constexpr GLuint TableLimit = 1u << 22;

 private:
  uint32_t* Entry(GLuint name);
  std::vector<uint32_t> table_;  // entry n - 1 for name n
  std::unordered_map<GLuint, uint32_t> beyond_;
};

// One buffer bound to an index of an indexed target.
struct T3DBufferIndexBinding {
  GLuint Buffer = 0;
  GLintptr Offset = 0;
  GLsizeiptr Size = 0;
};

// The fixed-function state of the lights, one entry per light (x of
// SpotCosCutoffExponent: the cosine of the cut-off angle, y: the exponent;
// Attenuation: constant, linear, quadratic).
template <int N>
struct T3DLightArrays {
  TVector4f Position[N];
  TVector4f Ambient[N];
  TVector4f Diffuse[N];
  TVector4f Specular[N];
  TVector4f SpotDirection[N];
  TVector4f SpotCosCutoffExponent[N];
  TVector4f Attenuation[N];
};
using T3DLightSourceState = T3DLightArrays<16>;
// The packed copy handed to shader programs.
using T3DShaderLightSourceState = T3DLightArrays<8>;

class T3DStateCache : public TObject {
 public:
  static constexpr int DrawBufferCount = 16;
  static constexpr int ClipDistanceCount = 8;
  static constexpr int SampleMaskCount = 16;
  static constexpr int VertexAttribCount = 16;
  static constexpr int BufferIndexCount = 75;
  static constexpr int LightCount = 16;
  static constexpr int TextureUnitCount = 48;

  T3DStateCache();

#define GL_STATE_CACHE_ACCESSORS(Name, Type, Initial, ...) \
  Type Name() const { return F##Name; }                    \
  void Set##Name(Type v);
  GL_STATE_CACHE_PROPERTIES(GL_STATE_CACHE_ACCESSORS)
#undef GL_STATE_CACHE_ACCESSORS

  // The polygon mode of both faces (list-aware, sttPolygon).
  T3DPolygonMode PolygonMode() const { return FPolygonMode; }
  T3DPolygonMode PolygonBackMode() const { return FPolygonBackMode; }
  void SetPolygonMode(T3DPolygonMode mode);

  T3DStates States() const { return FStates; }
  bool InsideList() const { return FInsideList; }

  // Enable and Disable: cached outside lists; inside a list always sent,
  // sttEnable noted.  Perform…: always sent and cached.
  void Enable(T3DState state);
  void Disable(T3DState state);
  void SetGLState(T3DState state) { Enable(state); }
  void UnSetGLState(T3DState state) { Disable(state); }
  void PerformEnable(T3DState state);
  void PerformDisable(T3DState state);

  // glPushAttrib of the groups' mask, glPopAttrib; the cache stays.
  void PushAttrib(T3DStateTypes types);
  void PopAttrib();

  // Display lists: only GL_COMPILE ("Compile & executing not supported by
  // T3DStateCache"); NewList unbinds the vertex buffers first.  CallList
  // saves and restores the groups the list touched; after a list that
  // touched the lighting the cached material is forgotten (Mesa does not
  // restore a material set by a list).
  void NewList(GLuint list, GLenum mode);
  void EndList();
  void CallList(GLuint list);
  // The same saving and restoring around replay, which calls the list and
  // what was compiled with it (its groups noted for list).
  void CallList(GLuint list, const std::function<void()>& replay);
  // Called before each request the cache records into a list being
  // compiled (none: nothing is called).
  std::function<void()> OnListRecord;
  // Inside the lists compiled from now on, a value the same list already
  // put in force is not recorded again (off at creation).
  void SetListRepeatsSkipped(bool value) { FListRepeatsSkipped = value; }
  bool ListRepeatsSkipped() const { return FListRepeatsSkipped; }
  // The groups noted for a list.
  T3DStateTypes ListStates(GLuint list) const { return FListStates.Get(list); }
  const T3DListStates& ListStateRecord() const { return FListStates; }

  // One query of each type at a time.
  void BeginQuery(T3DQueryType type, GLuint query);
  void EndQuery(T3DQueryType type);
  GLuint GetCurrentQuery(T3DQueryType type) const { return FCurrentQuery[static_cast<int>(type)]; }

  // Blending.
  T3DBlendFunction BlendSrcRGB() const { return FBlendSrcRGB; }
  T3DBlendFunction BlendSrcAlpha() const { return FBlendSrcAlpha; }
  T3DDstBlendFunction BlendDstRGB() const { return FBlendDstRGB; }
  T3DDstBlendFunction BlendDstAlpha() const { return FBlendDstAlpha; }
  T3DBlendEquation BlendEquationRGB() const { return FBlendEquationRGB; }
  T3DBlendEquation BlendEquationAlpha() const { return FBlendEquationAlpha; }
  void SetBlendFunc(T3DBlendFunction source, T3DDstBlendFunction destination);
  void SetBlendFuncSeparate(T3DBlendFunction sourceRGB, T3DDstBlendFunction destinationRGB,
                            T3DBlendFunction sourceAlpha, T3DDstBlendFunction destinationAlpha);
  void SetBlendEquation(T3DBlendEquation equation);
  void SetBlendEquationSeparate(T3DBlendEquation rgb, T3DBlendEquation alpha);

  // The alpha test.
  T3DComparisonFunction AlphaFunc() const { return FAlphaFunc; }
  GLfloat AlphaRef() const { return FAlphaRef; }
  void SetGLAlphaFunction(T3DComparisonFunction function, GLfloat reference);

  // Colour writing: one mask for every draw buffer, or per draw buffer.
  void SetColorMask(T3DColorMask mask);
  bool ColorWriting() const { return FColorWriting; }
  void SetColorWriting(bool flag);
  T3DColorMask GetColorWriteMask(int index) const;
  void SetColorWriteMask(int index, T3DColorMask mask);
  bool GetEnableBlend(int index) const;
  void SetEnableBlend(int index, bool value);
  bool GetEnableClipDistance(int index) const;
  void SetEnableClipDistance(int index, bool value);
  GLbitfield GetSampleMaskValue(int index) const;
  void SetSampleMaskValue(int index, GLbitfield mask);

  // Both values of a pair at once (list-aware).
  void SetDepthRange(GLdouble zNear, GLdouble zFar);
  void SetPolygonOffset(GLfloat factor, GLfloat units);
  void SetSampleCoverage(GLfloat value, bool invert);

  // The stencil test, front and back; SetStencilFunc and SetStencilOp set
  // both faces, as OpenGL does.
  T3DComparisonFunction StencilFunc() const { return FStencilFunc; }
  GLuint StencilValueMask() const { return FStencilValueMask; }
  GLint StencilRef() const { return FStencilRef; }
  T3DStencilOp StencilFail() const { return FStencilFail; }
  T3DStencilOp StencilPassDepthFail() const { return FStencilPassDepthFail; }
  T3DStencilOp StencilPassDepthPass() const { return FStencilPassDepthPass; }
  T3DComparisonFunction StencilBackFunc() const { return FStencilBackFunc; }
  GLuint StencilBackValueMask() const { return FStencilBackValueMask; }
  GLint StencilBackRef() const { return FStencilBackRef; }
  T3DStencilOp StencilBackFail() const { return FStencilBackFail; }
  T3DStencilOp StencilBackPassDepthFail() const { return FStencilBackPassDepthFail; }
  T3DStencilOp StencilBackPassDepthPass() const { return FStencilBackPassDepthPass; }
  void SetStencilFunc(T3DComparisonFunction function, GLint reference, GLuint mask);
  void SetStencilOp(T3DStencilOp fail, T3DStencilOp depthFail, T3DStencilOp depthPass);
  void SetStencilFuncSeparate(T3DCullFaceMode face, T3DComparisonFunction function, GLint reference, GLuint mask);
  void SetStencilOpSeparate(T3DCullFaceMode face, T3DStencilOp fail, T3DStencilOp depthFail,
                            T3DStencilOp depthPass);

  // Both framebuffer bindings.
  void SetFrameBuffer(GLuint framebuffer);

  // A buffer bound to an index (0 to 74) of the uniform or transform-feedback
  // target, whole or as a range; never inside a list.
  void SetBufferIndexedBinding(GLuint buffer, T3DBufferBindingTarget target, int index, GLsizeiptr bufferSize);
  void SetBufferIndexedBinding(GLuint buffer, T3DBufferBindingTarget target, int index, GLintptr offset,
                               GLsizeiptr rangeSize);
  const T3DBufferIndexBinding& GetBufferIndexedBinding(T3DBufferBindingTarget target, int index) const;

  // The current generic vertex attributes (0 to 15), plain.
  TVector4f GetCurrentVertexAttrib(int index) const;
  void SetCurrentVertexAttrib(int index, const TVector4f& value);

  // The front face.
  void InvertFrontFace();
  void SetGLFrontFaceCW();
  void ResetGLFrontFace();
  void ResetGLPolygonMode();
  // The polygon mode, the material colours, the texture bindings and the
  // front face back to OpenGL's defaults.
  void ResetAll();

  // --- Materials (face: cmFront or cmBack) ---
  // Sent in the order shininess, emission, ambient, diffuse, specular, each
  // only when it differs (emission, ambient and specular on red, green and
  // blue, diffuse on all four); inside a list all five, sttLighting noted.
  void SetGLMaterialColors(T3DCullFaceMode face, const TVector4f& emission, const TVector4f& ambient,
                           const TVector4f& diffuse, const TVector4f& specular, GLint shininess);
  // The diffuse alpha of a face (GL_FRONT or GL_BACK); the current colour's
  // alpha while lighting is off.
  void SetGLMaterialAlphaChannel(GLenum face, GLfloat alpha);
  void SetGLMaterialDiffuseColor(GLenum face, const TVector4f& diffuse);
  const TVector4f& GetMaterialEmission(T3DCullFaceMode face) const;
  const TVector4f& GetMaterialAmbient(T3DCullFaceMode face) const;
  const TVector4f& GetMaterialDiffuse(T3DCullFaceMode face) const;
  const TVector4f& GetMaterialSpecular(T3DCullFaceMode face) const;
  GLint GetMaterialShininess(T3DCullFaceMode face) const;
  // OpenGL's default colours sent to both faces; every cached colour byte
  // becomes 0x7F, so that the next SetGLMaterialColors sends everything.
  void ResetGLMaterialColors();

  // --- Lights (0 to 15) ---
  int MaxLights();
  int LightNumber() const { return FLightNumber; }
  const int32_t* GetLightIndicesAsAddress() const { return FLightIndices; }
  bool GetLightEnabling(int light) const;
  void SetLightEnabling(int light, bool enabled);
  const TVector4f& GetLightAmbient(int light) const;
  const TVector4f& GetLightDiffuse(int light) const;
  const TVector4f& GetLightSpecular(int light) const;
  void SetLightAmbient(int light, const TVector4f& colour);
  void SetLightDiffuse(int light, const TVector4f& colour);
  void SetLightSpecular(int light, const TVector4f& colour);
  GLfloat GetSpotCutoff(int light) const;
  void SetSpotCutoff(int light, GLfloat degrees);
  GLfloat GetSpotExponent(int light) const;
  void SetSpotExponent(int light, GLfloat value);
  GLfloat GetConstantAtten(int light) const;
  void SetConstantAtten(int light, GLfloat value);
  GLfloat GetLinearAtten(int light) const;
  void SetLinearAtten(int light, GLfloat value);
  GLfloat GetQuadAtten(int light) const;
  void SetQuadAtten(int light, GLfloat value);
  // Cached only (the scene sends positions and directions itself).
  const TVector4f& GetLightPosition(int light) const;
  void SetLightPosition(int light, const TVector4f& position);
  TVector3f GetLightSpotDirection(int light) const;
  void SetLightSpotDirection(int light, const TVector3f& direction);
  // The packed copy of the first eight lights (enabled ones first below
  // OpenGL 3.0), refreshed when out of date.
  const T3DShaderLightSourceState* GetLightStateAsAddress();
  bool FixedFunctionPipeLight() const { return FFFPLight; }
  void SetFixedFunctionPipeLight(bool value) { FFFPLight = value; }
  std::function<void(T3DStateCache* sender)> OnLightsChanged;

  // --- Texture units (0 to 47) ---
  GLuint ActiveTexture() const { return FActiveTexture; }
  // Ignored without ARB_multitexture; list-aware (sttTexture).
  void SetActiveTexture(GLuint unit);
  GLuint GetTextureBinding(int unit, TglTextureTarget target) const;
  double GetTextureBindingTime(int unit, TglTextureTarget target) const;
  // Binds through the unit (made active for the call, the active unit back
  // after); the time stamp is taken at every request; ttNoShape does nothing.
  void SetTextureBinding(int unit, TglTextureTarget target, GLuint texture);
  GLuint GetSamplerBinding(int unit) const;
  // Units above 47 are ignored.
  void SetSamplerBinding(int unit, GLuint sampler);
  bool GetActiveTextureEnabled(TglTextureTarget target) const;
  void SetActiveTextureEnabled(TglTextureTarget target, bool enabled);
  void SetTextureMatrix(const TMatrix4f& matrix);
  void ResetTextureMatrix();
  void ResetAllTextureMatrix();
  // Texture 0 bound to every target of a unit, then unit 0 active.
  void ResetGLTexture(int unit);
  // The same on every texture image unit (at most 48), from the last down.
  void ResetGLCurrentTexture();
  bool TextureMatrixIsIdentity(int unit) const;

  // --- Implementation limits, read from OpenGL the first time ---
  GLint MaxTextureSize();
  GLint Max3DTextureSize();
  GLint MaxCubeTextureSize();
  GLint MaxArrayTextureSize();
  GLint MaxTextureImageUnits();
  GLint MaxTextureUnits();
  GLint MaxTextureAnisotropy();
  GLint MaxSamples();

 private:
  template <class T, class Send>
  void Write(T& field, const T& value, TSetterKind kind, T3DStateType group, Send send);
  // Notes a group for the list being compiled.
  void Note(T3DStateType group);

#define GL_STATE_CACHE_FIELD(Name, Type, Initial, ...) Type F##Name = Initial;
  GL_STATE_CACHE_PROPERTIES(GL_STATE_CACHE_FIELD)
#undef GL_STATE_CACHE_FIELD

  T3DStates FStates;
  T3DListStates FListStates;
  GLuint FCurrentList = 0;  // the name of the list being compiled
  bool FInsideList = false;
  // What the list being compiled has put in force: values by the address of
  // their cached field, and the capabilities it switched (known) on or off.
  struct TListSent {
    const void* field;
    unsigned char value[16];
  };
  bool FListRepeatsSkipped = false;
  std::vector<TListSent> FListSent;
  T3DStates FListKnown, FListEnabled;
  void ForgetListSent();
  // Whether the list being compiled already sent this value for the field;
  // if not, it is noted as sent.
  bool SentInList(const void* field, const void* value, size_t size);
  // A stipple factor (or pattern) written in a list that skips repeats: sent
  // with the pattern (or factor) the list put in force last, unless that
  // pair is in force already.
  void SendStippleInList(bool factor, int32_t value);
  // The same for a material value, skipped only while the list has the
  // colour material off; the material values noted as sent are forgotten.
  bool MaterialSentInList(const void* field, const void* value, size_t size);
  void ForgetListMaterial();
  GLuint FCurrentQuery[QueryTypeCount] = {};
  T3DBufferIndexBinding FUBOStates[2][BufferIndexCount] = {};
  TVector4f FCurrentVertexAttrib[VertexAttribCount] = {
      {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1},
      {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
  T3DComparisonFunction FAlphaFunc = T3DComparisonFunction::cfAlways;
  GLfloat FAlphaRef = 0;
  T3DPolygonMode FPolygonMode = T3DPolygonMode::pmFill;
  T3DPolygonMode FPolygonBackMode = T3DPolygonMode::pmFill;

  T3DComparisonFunction FStencilFunc = T3DComparisonFunction::cfAlways;
  GLuint FStencilValueMask = 0xFFFFFFFF;
  GLint FStencilRef = 0;
  T3DStencilOp FStencilFail = T3DStencilOp::soKeep;
  T3DStencilOp FStencilPassDepthFail = T3DStencilOp::soKeep;
  T3DStencilOp FStencilPassDepthPass = T3DStencilOp::soKeep;
  T3DComparisonFunction FStencilBackFunc = T3DComparisonFunction::cfAlways;
  GLuint FStencilBackValueMask = 0xFFFFFFFF;
  GLint FStencilBackRef = 0;
  T3DStencilOp FStencilBackFail = T3DStencilOp::soKeep;
  T3DStencilOp FStencilBackPassDepthFail = T3DStencilOp::soKeep;
  T3DStencilOp FStencilBackPassDepthPass = T3DStencilOp::soKeep;

  T3DBlendFunction FBlendSrcRGB = T3DBlendFunction::bfOne;
  T3DBlendFunction FBlendSrcAlpha = T3DBlendFunction::bfOne;
  T3DDstBlendFunction FBlendDstRGB = T3DBlendFunction::bfZero;
  T3DDstBlendFunction FBlendDstAlpha = T3DBlendFunction::bfZero;
  T3DBlendEquation FBlendEquationRGB = T3DBlendEquation::beAdd;
  T3DBlendEquation FBlendEquationAlpha = T3DBlendEquation::beAdd;

  T3DColorMask FColorWriteMask[DrawBufferCount] = {
      cAllColorComponents, cAllColorComponents, cAllColorComponents, cAllColorComponents,
      cAllColorComponents, cAllColorComponents, cAllColorComponents, cAllColorComponents,
      cAllColorComponents, cAllColorComponents, cAllColorComponents, cAllColorComponents,
      cAllColorComponents, cAllColorComponents, cAllColorComponents, cAllColorComponents};
  bool FEnableBlend[DrawBufferCount] = {};
  bool FEnableClipDistance[ClipDistanceCount] = {};
  GLbitfield FSampleMaskValue[SampleMaskCount] = {
      0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
      0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  bool FColorWriting = false;

  // Materials: front then back, each emission, ambient, diffuse, specular.
  TVector4f FFrontBackColors[2][4];
  GLint FFrontBackShininess[2] = {};
  // Lights.
  GLint FMaxLights = 0;
  bool FLightEnabling[LightCount] = {};
  int32_t FLightIndices[LightCount] = {};
  int FLightNumber = 0;
  T3DLightSourceState FLightStates;
  GLfloat FSpotCutoff[LightCount];
  T3DShaderLightSourceState FShaderLightStates = {};
  bool FShaderLightStatesChanged = false;
  bool FFFPLight = true;
  // Texture units.
  bool FTextureMatrixIsIdentity[4] = {};
  GLint FMaxTextureSize = 0;
  GLint FMax3DTextureSize = 0;
  GLint FMaxCubeTextureSize = 0;
  GLint FMaxArrayTextureSize = 0;
  GLint FMaxTextureImageUnits = 0;
  GLint FMaxTextureAnisotropy = 0;
  GLint FMaxSamples = 0;
  GLint FMaxTextureUnits = 0;
  GLuint FTextureBinding[TextureUnitCount][TextureTargetCount] = {};
  double FTextureBindingTime[TextureUnitCount][TextureTargetCount] = {};
  GLuint FSamplerBinding[TextureUnitCount] = {};
  GLuint FActiveTexture = 0;
  bool FActiveTextureEnabling[TextureUnitCount][TextureTargetCount] = {};

  void LightsChanged();
  // Every cached material value unknown: the next one is sent in full.
  void ForgetMaterial();
  GLint& Limit(GLint& field, GLenum name, bool offered = true);
};

}  // namespace gl
