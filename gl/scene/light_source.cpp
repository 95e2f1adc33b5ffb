/*
 * Defines a scene light that keeps its spot direction, colours, attenuation factors, cut-off and
 * style, with each setter going through Store. Changes to the spot direction take the
 * transformation path, not the base class's general change notice. Rendering draws only the
 * children. A registration run at static initialisation makes the class known to streaming with
 * its property defaults.
 */
#include "gl/scene/light_source.h"
#include "gl/scene/published.h"

namespace gl {

// The spot direction is a vector (W 0) pointing down -Z, and the diffuse colour starts white;
// ambient and specular keep T3DColor's own initial value.
T3DLightSource::T3DLightSource(TComponent* owner)
    : T3DBaseSceneObject(owner),
      FSpotDirection(this),
      FAmbient(std::make_unique<T3DColor>(this)),
      FDiffuse(std::make_unique<T3DColor>(this)),
      FSpecular(std::make_unique<T3DColor>(this)) {
  FSpotDirection.SetStyle(T3DCoordinatesStyle::csVector);
  FSpotDirection.Initialize({0, 0, -1, 0});
  FDiffuse->Initialize(clrWhite);
}

T3DLightSource::~T3DLightSource() = default;

void T3DLightSource::SetShining(bool value) { Store(FShining, value); }
void T3DLightSource::SetSpotExponent(float value) { Store(FSpotExponent, value); }
void T3DLightSource::SetConstAttenuation(float value) { Store(FConstAttenuation, value); }
void T3DLightSource::SetLinearAttenuation(float value) { Store(FLinearAttenuation, value); }
void T3DLightSource::SetQuadraticAttenuation(float value) { Store(FQuadraticAttenuation, value); }
void T3DLightSource::SetLightStyle(T3DLightStyle value) { Store(FLightStyle, value); }

void T3DLightSource::SetSpotCutOff(float value) {
  // Only 0 to 90, or exactly 180, is stored; any other value, such as 120 or -5, is ignored and
  // the old cut-off stays.
  if ((value >= 0 && value <= 90) || value == 180) Store(FSpotCutOff, value);
}

void T3DLightSource::SetSpotDirection(const T3DCustomCoordinates& value) {
  TVector4f v = value.AsVector();
  // W is forced to 0 so the stored value stays a direction whatever W the caller's coordinates
  // carried.
  v.W = 0;
  FSpotDirection.SetDirectVector(v);
  FSpotDirection.NotifyChange(&FSpotDirection);
}

bool T3DLightSource::Attenuated() const {
  // False for parallel lights, and for factors of constant 1, linear 0 and quadratic 0, which
  // leave the light's strength unchanged with distance.
  return FLightStyle != T3DLightStyle::lsParallel &&
         !(FConstAttenuation == 1 && FLinearAttenuation == 0 && FQuadraticAttenuation == 0);
}

void T3DLightSource::CoordinateChanged(T3DCustomCoordinates* sender) {
  T3DBaseSceneObject::CoordinateChanged(sender);
  // Not raised while the component is loading.
  if (sender == &FSpotDirection && !ComponentState().Contient(TComponentStateItem::csLoading)) TransformationChanged();
}

void T3DLightSource::NotifyChange(TObject* sender) {
  // Spot direction notices stop here; CoordinateChanged handles them instead.
  if (sender == &FSpotDirection) return;
  T3DBaseSceneObject::NotifyChange(sender);
}

void T3DLightSource::DoRender(T3DRenderContextInfo& rci, bool, bool renderChildren) {
  // Only the children are drawn; the last index passed is Count() - 1, so the range covers each
  // child.
  if (renderChildren && Count() > 0) RenderChildren(0, Count() - 1, rci);
}

// --- Streaming ---------------------------------------------------------------------

namespace {

[[maybe_unused]] const bool registered = [] {
  using C = T3DLightSource;
  // Singles are written whenever they are not 0, the constructor's values
  // included.
  RegisterStreamClass(
      {"T3DLightSource",
       "T3DBaseSceneObject",
       [] { return new T3DLightSource(nullptr); },
       {ColorProperty<C>("Ambient", &C::Ambient),
        SingleProperty<C>("ConstAttenuation", &C::ConstAttenuation, &C::SetConstAttenuation, 1),
        ColorProperty<C>("Diffuse", &C::Diffuse),
        SingleProperty<C>("LinearAttenuation", &C::LinearAttenuation, &C::SetLinearAttenuation),
        SingleProperty<C>("QuadraticAttenuation", &C::QuadraticAttenuation, &C::SetQuadraticAttenuation),
        EnumProperty<C>("LightStyle", &C::LightStyle, &C::SetLightStyle,
                        {"lsSpot", "lsOmni", "lsParallel", "lsParallelSpot"}, T3DLightStyle::lsSpot),
        BooleanProperty<C>("Shining", &C::Shining, &C::SetShining, true),
        ColorProperty<C>("Specular", &C::Specular),
        SingleProperty<C>("SpotCutOff", &C::SpotCutOff, &C::SetSpotCutOff, 180),
        CoordinatesProperty<C>("SpotDirection", &C::SpotDirection),
        SingleProperty<C>("SpotExponent", &C::SpotExponent, &C::SetSpotExponent)},
       {"ObjectsSorting", "VisibilityCulling", "Direction.Coordinates", "PitchAngle", "RollAngle", "Scale.Coordinates",
        "ShowAxes", "TurnAngle", "Up.Coordinates", "Visible", "Pickable", "TagFloat"}});
  return true;
}();

}  // namespace

}  // namespace gl
