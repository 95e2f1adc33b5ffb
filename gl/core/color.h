#pragma once
// The engine's colour: four singles red, green, blue, alpha (nominally 0 to
// 1), owned as a sub-object by a material, a light, a line or the fog, which
// it tells when it changes.  Also the conversions between Windows colour
// values (red in the low byte; a negative value names a system colour) and
// colour vectors, and the predefined colour vectors.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gl/core/base_classes.h"
#include "gl/core/vector_types.h"

namespace gl {

// A Windows colour value.
using TColor = int32_t;

// The colour vector of a Windows colour (a system colour resolved first):
// each byte times 1/255, in extended precision, as a single.
TVector4f ColorVectorFromWinColor(TColor color, float alpha = 1);
// The Windows colour of a colour vector: each component times 255 rounded
// half to even, of which the low 8 bits are kept; alpha is not read.
TColor ColorVectorToWinColor(const TVector4f& color);
// Bits 0-7, 8-15 and 16-23, system colours not resolved.
inline uint8_t RedOfWinColor(TColor color) { return static_cast<uint8_t>(color & 0xFF); }
inline uint8_t GreenOfWinColor(TColor color) { return static_cast<uint8_t>((color >> 8) & 0xFF); }
inline uint8_t BlueOfWinColor(TColor color) { return static_cast<uint8_t>((color >> 16) & 0xFF); }

inline constexpr TVector4f clrTransparent = {0, 0, 0, 0};
inline constexpr TVector4f clrBlack = {0, 0, 0, 1};
inline constexpr TVector4f clrGray20 = {0.2f, 0.2f, 0.2f, 1};
inline constexpr TVector4f clrGray80 = {0.8f, 0.8f, 0.8f, 1};
inline constexpr TVector4f clrWhite = {1, 1, 1, 1};
inline constexpr TVector4f clrBlue = {0, 0, 1, 1};

class T3DColor : public T3DUpdateAbleObject {
 public:
  // Opaque black, set without a notice.
  explicit T3DColor(TPersistent* owner = nullptr);
  // A colour of color, with changeEvent as its OnNotifyChange; no notice.
  static std::unique_ptr<T3DColor> CreateInitialized(TPersistent* owner, const TVector4f& color,
                                                     TNotifyEvent changeEvent = {});

  // Stores the colour without a notice.
  void Initialize(const TVector4f& color) { color_ = color; }
  const TVector4f& Color() const { return color_; }
  // Stores the colour and notifies, even when it does not change.
  void SetColor(const TVector4f& color);
  void SetColor(float red, float green, float blue, float alpha = 1);
  const TVector4f& DirectColor() const { return color_; }
  void SetDirectColor(const TVector4f& color) { color_ = color; }
  // The current colour (no default copy is kept).
  const TVector4f& DefaultColor() const { return color_; }

  float Red() const { return color_.X; }
  float Green() const { return color_.Y; }
  float Blue() const { return color_.Z; }
  float Alpha() const { return color_.W; }
  // A new value (a NaN always counts as new) is stored and notified; the
  // current value changes nothing.
  void SetRed(float value) { SetComponent(0, value); }
  void SetGreen(float value) { SetComponent(1, value); }
  void SetBlue(float value) { SetComponent(2, value); }
  void SetAlpha(float value) { SetComponent(3, value); }

  TColor AsWinColor() const { return ColorVectorToWinColor(color_); }
  // The colour of the Windows colour, alpha 1; notifies.
  void SetAsWinColor(TColor color);
  // Hue (degrees), saturation, value, alpha.
  TVector4f Hsva() const;
  // From hue (degrees), saturation, value, alpha; a negative hue leaves red,
  // green and blue as they are; notifies.
  void SetHsva(const TVector4f& hsva);
  // The four components, red first, for OpenGL.
  float* AsAddress() { return &color_.X; }
  // Red, green and blue, in turn, from Random(); alpha kept.
  void RandomColor();

  // From another colour: the four components, notified; otherwise the
  // assignment of TPersistent.
  void Assign(const TPersistent* source) override;
  // An owner-less colour tells nobody.  Otherwise an owner that hears
  // notices is told first, then the update-able object's rules apply (so an
  // update-able owner is told twice).
  void NotifyChange(TObject* sender) override;

  // The 16 bytes of the binary property "Color"; reading notifies nobody.
  std::string ColorData() const;
  void ReadColorData(std::string_view data);

 private:
  void SetComponent(int index, float value);

  TVector4f color_ = clrBlack;
};

}  // namespace gl
