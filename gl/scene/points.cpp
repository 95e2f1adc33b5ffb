/*
 * Implements point clouds and their point parameters. T3DPointParameters keeps three clamped sizes
 * and a distance attenuation; Apply and UnApply bracket the draw in T3DPoints::BuildList, sending
 * the values and then restoring the defaults. PointParamsData and ReadPointParams round-trip the
 * three sizes as 12 bytes for streaming. T3DPoints keeps positions and colours in lists; BuildList
 * binds them as client arrays, sets lighting, depth, size and blending through the state cache,
 * draws once, then disables the arrays again. Parameter changes reach the cloud through
 * NotifyChange as structure changes, and a static registration publishes the properties.
 */
#include "gl/scene/points.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/state_cache.h"
#include "gl/scene/published.h"

namespace gl {

// --- Point parameters ----------------------------------------------------------------

namespace {

// PointParamsData omits data equal to these three values, and UnApply restores them.
constexpr float kDefaultMinSize = 0;
constexpr float kDefaultMaxSize = 128;
constexpr float kDefaultFadeTresholdSize = 1;

// Sends unconditionally to the current GL; callers check CanApply first.
void SendPointParameters(float minSize, float maxSize, float fade, const float* attenuation) {
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  g.PointParameterf(GL_POINT_SIZE_MIN, minSize);
  g.PointParameterf(GL_POINT_SIZE_MAX, maxSize);
  g.PointParameterf(GL_POINT_FADE_THRESHOLD_SIZE, fade);
  g.PointParameterfv(GL_POINT_DISTANCE_ATTENUATION, attenuation);
}

bool CanApply(bool enabled) {
  T3DExtensionsAndEntryPoints* g = ContexteGlCore().vCurrentGL;
  // The entry points are checked for null before the extension flag is read.
  return enabled && g && g->ARB_point_parameters;
}

}  // namespace

T3DPointParameters::T3DPointParameters(TPersistent* owner)
    : T3DUpdateAbleObject(owner), FDistanceAttenuation(std::make_unique<T3DCoordinates3>(this)) {
  FDistanceAttenuation->SetStyle(T3DCoordinatesStyle::csVector);
  // Constant factor 1 with no linear or quadratic term: the point size does not change with
  // distance.
  FDistanceAttenuation->Initialize({1, 0, 0, 0});
}

T3DPointParameters::~T3DPointParameters() = default;

void T3DPointParameters::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  NotifyChange(this);
}

void T3DPointParameters::SetSize(float& field, float value) {
  // The value is clamped before the comparison, so −5 on a field already at 0 changes nothing.
  if (value < 0) value = 0;
  if (value == field) return;
  field = value;
  NotifyChange(this);
}

void T3DPointParameters::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const T3DPointParameters*>(source);
  if (!other) return;
  FMinSize = other->FMinSize;
  FMaxSize = other->FMaxSize;
  FFadeTresholdSize = other->FFadeTresholdSize;
  // The attenuation is copied through the coordinates' own Assign.
  FDistanceAttenuation->Assign(other->FDistanceAttenuation.get());
}

std::optional<std::array<uint8_t, 12>> T3DPointParameters::PointParamsData() const {
  // The comparison is exact: any deviation, however small, makes the data written.
  if (FMinSize == kDefaultMinSize && FMaxSize == kDefaultMaxSize && FFadeTresholdSize == kDefaultFadeTresholdSize)
    return std::nullopt;
  std::array<uint8_t, 12> data{};
  const float sizes[3] = {FMinSize, FMaxSize, FFadeTresholdSize};
  for (int k = 0; k < 3; ++k) {
    const uint32_t bits = std::bit_cast<uint32_t>(sizes[k]);
    // Byte b takes bits 8b to 8b+7, low byte first, so the layout does not depend on host byte
    // order. For example, 1.0f (0x3F800000) gives 00 00 80 3F.
    for (int b = 0; b < 4; ++b) data[size_t(k * 4 + b)] = uint8_t(bits >> (8 * b));
  }
  return data;
}

bool T3DPointParameters::ReadPointParams(std::span<const uint8_t> data) {
  // A length check comes before any write, so rejected data leaves the sizes untouched.
  if (data.size() != 12) return false;
  float sizes[3];
  for (int k = 0; k < 3; ++k) {
    uint32_t bits = 0;
    // The bytes are reassembled in the same low-byte-first order PointParamsData wrote them.
    for (int b = 0; b < 4; ++b) bits |= uint32_t(data[size_t(k * 4 + b)]) << (8 * b);
    const float value = std::bit_cast<float>(bits);
    // NaN, infinities, negatives and zero all end as 0.
    sizes[k] = std::isfinite(value) && value > 0 ? value : 0.0f;
  }
  // The sizes are stored directly, bypassing SetSize, so no change is notified.
  FMinSize = sizes[0];
  FMaxSize = sizes[1];
  FFadeTresholdSize = sizes[2];
  return true;
}

void T3DPointParameters::Apply() const {
  // Apply and UnApply test the same condition, so within one BuildList the defaults are restored
  // only where values were sent.
  if (!CanApply(FEnabled)) return;
  const TVector4f& a = FDistanceAttenuation->AsVector();
  // Only X, Y and Z go to GL: the constant, linear and quadratic factors.
  const float attenuation[3] = {a.X, a.Y, a.Z};
  SendPointParameters(FMinSize, FMaxSize, FFadeTresholdSize, attenuation);
}

void T3DPointParameters::UnApply() const {
  if (!CanApply(FEnabled)) return;
  const float attenuation[3] = {1, 0, 0};
  SendPointParameters(kDefaultMinSize, kDefaultMaxSize, kDefaultFadeTresholdSize, attenuation);
}

// --- Points --------------------------------------------------------------------------

T3DPoints::T3DPoints(TComponent* owner)
    : T3DImmaterialSceneObject(owner),
      FPositions(std::make_unique<T3DAffineVectorList>()),
      FColors(std::make_unique<T3DVectorList>()),
      FPointParameters(std::make_unique<T3DPointParameters>(this)) {
  ObjectStyle.Inclut(T3DObjectStyle::osDirectDraw);
  ObjectStyle.Inclut(T3DObjectStyle::osNoVisibilityCulling);
  FPositions->Add(0.0f, 0.0f, 0.0f);
}

T3DPoints::~T3DPoints() = default;

void T3DPoints::SetPositions(const T3DAffineVectorList& value) {
  // The list copies its contents; the structure change lets a static cloud recompile.
  FPositions->Assign(&value);
  StructureChanged();
}

void T3DPoints::SetColors(const T3DVectorList& value) {
  FColors->Assign(&value);
  StructureChanged();
}

void T3DPoints::SetStatic(bool value) {
  if (value == FStatic) return;
  FStatic = value;
  // The osDirectDraw flag always follows FStatic, so turning Static off again restores direct
  // drawing.
  if (value)
    ObjectStyle.Exclut(T3DObjectStyle::osDirectDraw);
  else
    ObjectStyle.Inclut(T3DObjectStyle::osDirectDraw);
  StructureChanged();
}

void T3DPoints::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DPoints*>(source)) {
    // NoZWrite, Static and the point parameters are not copied here.
    FSize = other->FSize;
    FStyle = other->FStyle;
    FPositions->Assign(other->FPositions.get());
    FColors->Assign(other->FColors.get());
    StructureChanged();
  }
  T3DImmaterialSceneObject::Assign(source);
}

void T3DPoints::NotifyChange(TObject* sender) {
  // The parameters notify while they are being made: the field is not set.
  if (sender != nullptr && sender == FPointParameters.get()) StructureChanged();
  T3DImmaterialSceneObject::NotifyChange(sender);
}

void T3DPoints::BuildList(T3DRenderContextInfo& rci) {
  int n = FPositions->Count();
  // An empty position list sets no state at all.
  if (n == 0) return;
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  T3DStateCache& states = *rci.GLStates;
  const int colours = FColors->Count();
  if (colours == 0) {
    g.Color4f(1, 1, 1, 1);
  } else if (colours == 1) {
    // With exactly one colour, it becomes the current colour for every point.
    g.Color4fv(&FColors->List()[0].X);
  } else {
    g.ColorPointer(4, GL_FLOAT, 0, FColors->List());
    g.EnableClientState(GL_COLOR_ARRAY);
    // The count is cut so DrawArrays never reads past the colour list: 10 positions with 4 colours
    // draw 4 points.
    n = std::min(n, colours);
  }
  // The colour array is disabled whenever it is not used, so a state left on elsewhere cannot feed
  // stale colours.
  if (colours < 2) g.DisableClientState(GL_COLOR_ARRAY);
  // Lighting goes off so the colours show as given.
  states.Disable(T3DState::stLighting);
  g.VertexPointer(3, GL_FLOAT, 0, FPositions->List());
  g.EnableClientState(GL_VERTEX_ARRAY);
  // The depth mask is changed only when NoZWrite is set.
  if (FNoZWrite) states.SetDepthWriteMask(false);
  states.SetPointSize(FSize);
  // The size and the parameters must be in effect before the draw.
  FPointParameters->Apply();
  // Locking pays only for larger arrays; it is released right after the draw.
  const bool locked = g.EXT_compiled_vertex_array && n > 64;
  if (locked) g.LockArrays(0, n);
  switch (FStyle) {
    case T3DPointStyle::psSquare:
      states.Disable(T3DState::stBlend);
      break;
    case T3DPointStyle::psRound:
      // Smoothed points with an alpha test above 0.5 give hard-edged discs without blending.
      states.Enable(T3DState::stPointSmooth);
      states.Enable(T3DState::stAlphaTest);
      states.SetGLAlphaFunction(T3DComparisonFunction::cfGreater, 0.5f);
      states.Disable(T3DState::stBlend);
      break;
    case T3DPointStyle::psSmooth:
    case T3DPointStyle::psSmoothAdditive:
      states.Enable(T3DState::stPointSmooth);
      states.Enable(T3DState::stAlphaTest);
      // Any fragment with nonzero alpha is kept and blended: psSmooth over the background,
      // psSmoothAdditive added to it.
      states.SetGLAlphaFunction(T3DComparisonFunction::cfNotEqual, 0.0f);
      states.Enable(T3DState::stBlend);
      states.SetBlendFunc(T3DBlendFunction::bfSrcAlpha, FStyle == T3DPointStyle::psSmooth
                                                            ? T3DBlendFunction::bfOneMinusSrcAlpha
                                                            : T3DBlendFunction::bfOne);
      break;
    // Square points added to the background.
    case T3DPointStyle::psSquareAdditive:
      states.Enable(T3DState::stBlend);
      states.SetBlendFunc(T3DBlendFunction::bfSrcAlpha, T3DBlendFunction::bfOne);
      break;
  }
  g.DrawArrays(GL_POINTS, 0, n);
  if (locked) g.UnlockArrays();
  // UnApply restores the defaults after the draw, so later objects see them.
  FPointParameters->UnApply();
  g.DisableClientState(GL_VERTEX_ARRAY);
  // Disables only the arrays this call enabled.
  if (colours >= 2) g.DisableClientState(GL_COLOR_ARRAY);
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// Runs at static initialisation and registers the class with its properties.
[[maybe_unused]] const bool registered = [] {
  using C = T3DPoints;
  RegisterStreamClass(
      {"T3DPoints",
       "T3DImmaterialSceneObject",
       [] { return new T3DPoints(nullptr); },
       {BooleanProperty<C>("NoZWrite", &C::NoZWrite, &C::SetNoZWrite, false),
        BooleanProperty<C>("Static", &C::Static, &C::SetStatic, false),
        SingleProperty<C>("Size", &C::Size, &C::SetSize, 1, TStoreRule::srWhenNotDefault),
        EnumProperty<C>("Style", &C::Style, &C::SetStyle,
                        {"psSquare", "psRound", "psSmooth", "psSmoothAdditive", "psSquareAdditive"},
                        T3DPointStyle::psSquare),
        BooleanProperty<C>(
            "PointParameters.Enabled", [](C& o) { return o.PointParameters().Enabled(); },
            [](C& o, bool v) { o.PointParameters().SetEnabled(v); }, false),
        SingleProperty<C>(
            "PointParameters.MinSize", [](C& o) { return o.PointParameters().MinSize(); },
            [](C& o, float v) { o.PointParameters().SetMinSize(v); }, 0, TStoreRule::srNever),
        SingleProperty<C>(
            "PointParameters.MaxSize", [](C& o) { return o.PointParameters().MaxSize(); },
            [](C& o, float v) { o.PointParameters().SetMaxSize(v); }, 128, TStoreRule::srNever),
        SingleProperty<C>(
            "PointParameters.FadeTresholdSize", [](C& o) { return o.PointParameters().FadeTresholdSize(); },
            [](C& o, float v) { o.PointParameters().SetFadeTresholdSize(v); }, 1, TStoreRule::srNever),
        CoordinatesProperty<C>("PointParameters.DistanceAttenuation",
                               [](C& o) -> T3DCoordinates3& { return o.PointParameters().DistanceAttenuation(); }),
        BinaryProperty<C>(
            "PointParameters.PointParams",
            [](C& o) {
              auto data = o.PointParameters().PointParamsData();
              // Defaults give the empty string.
              return data ? std::string(reinterpret_cast<const char*>(data->data()), data->size()) : std::string();
            },
            [](C& o, std::string_view data) {
              // Data of a length other than 12 is reported as an error on this property.
              if (!o.PointParameters().ReadPointParams(
                      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size())))
                PropertyValueError("PointParameters.PointParams", "données refusées");
            },
            12, TStoreRule::srWhenNotDefault)}});
  return true;
}();

}  // namespace

}  // namespace gl
