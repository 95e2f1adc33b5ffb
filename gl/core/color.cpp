/*
 * Converts between packed Windows colour values and four-float colour vectors, and implements
 * T3DColor, a colour that tells its owner when it changes. Values pass through two helpers:
 * ByteComponent turns a byte into a component, and ComponentByte turns a component back into a
 * byte. The notifying setters and Assign store into color_ and then call NotifyChange. Initialize,
 * SetDirectColor and ReadColorData write color_ silently. The HSV conversions read and write only
 * red, green and blue, and carry alpha through unchanged.
 */
#include "gl/core/color.h"

#include <algorithm>
#include <cmath>

#include "foundation/arrondi.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/filers.h"
#include "platform/system_colors.h"

namespace gl {

namespace {

// Maps a byte of 0 to 255 onto 0 to 1; for example, 128 gives about 0.502. The product is formed
// in long double and then narrowed to float.
float ByteComponent(uint32_t byte) { return static_cast<float>(byte * (1.0L / 255)); }

uint32_t ComponentByte(float component) {
  // For example, 0.5 gives 127.5, which rounds to 128. Out-of-range components wrap rather than
  // clamp: 1.2 gives 306, and 306 & 0xFF is 50.
  return static_cast<uint32_t>(foundation::Arrondi64(255.0 * component)) & 0xFF;
}

}  // namespace

TVector4f ColorVectorFromWinColor(TColor color, float alpha) {
  // Red sits in the low byte, so 0x00FF8000 yields red 0, green 128/255 and blue 1.
  const auto value = static_cast<uint32_t>(platform::ColorToRGB(color));
  return {ByteComponent(value & 0xFF), ByteComponent((value >> 8) & 0xFF), ByteComponent((value >> 16) & 0xFF), alpha};
}

TColor ColorVectorToWinColor(const TVector4f& color) {
  return static_cast<TColor>(ComponentByte(color.X) | (ComponentByte(color.Y) << 8) | (ComponentByte(color.Z) << 16));
}

T3DColor::T3DColor(TPersistent* owner) : T3DUpdateAbleObject(owner) {}

std::unique_ptr<T3DColor> T3DColor::CreateInitialized(TPersistent* owner, const TVector4f& color,
                                                      TNotifyEvent changeEvent) {
  auto c = std::make_unique<T3DColor>(owner);
  // Initialize stores the colour without a notice, and the event is attached only afterwards, so
  // creating the colour fires nothing.
  c->Initialize(color);
  c->SetOnNotifyChange(std::move(changeEvent));
  return c;
}

void T3DColor::SetColor(const TVector4f& color) {
  color_ = color;
  NotifyChange(this);
}

void T3DColor::SetColor(float red, float green, float blue, float alpha) { SetColor({red, green, blue, alpha}); }

void T3DColor::SetComponent(int index, float value) {
  // The equality test means that storing the current value again sends no notice.
  if (color_[index] != value) {
    color_[index] = value;
    NotifyChange(this);
  }
}

void T3DColor::SetAsWinColor(TColor color) {
  color_ = ColorVectorFromWinColor(color, 1);
  NotifyChange(this);
}

// Value is the largest component and saturation is the spread divided by it. Hue is measured from
// whichever component is largest; for example, (1, 0.5, 0) gives v 1, delta 1, h 60*0.5 = 30 and s
// 1. Greys and black keep hue and saturation at 0.
TVector4f T3DColor::Hsva() const {
  const float r = color_.X, g = color_.Y, b = color_.Z;
  const float v = std::max({r, g, b});
  const float m = std::min({r, g, b});
  const float delta = v - m;
  float h = 0, s = 0;
  if (v != 0 && delta != 0) {
    s = delta / v;
    if (r == v) {
      h = 60 * (g - b) / delta;
    } else if (g == v) {
      h = 60 * (b - r) / delta + 120;
    } else {
      h = 60 * (r - g) / delta + 240;
    }
    // Only the red branch can go negative, when blue exceeds green; for example, (1, 0, 0.5) gives
    // -30, which becomes 330.
    if (h < 0) h += 360;
  }
  return {h, s, v, color_.W};
}

void T3DColor::SetHsva(const TVector4f& hsva) {
  const float hue = hsva.X, s = hsva.Y, v = hsva.Z;
  if (s == 0) {
    color_.X = color_.Y = color_.Z = v;
  } else {
    // For example, hue 210 with s 1 and v 1 gives h 3.5, whole 3 and f 0.5, so p is 0 and q is
    // 0.5. Sector 3 then yields (0, 0.5, 1).
    const float h = hue * (1.0f / 60);
    const float whole = std::trunc(h);
    const float f = h - whole;
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    // The sector: the truncated hue modulo 6, with the dividend's sign; one
    // that is not a number or beyond 64 bits is no sector.
    const int64_t sector = std::fabs(whole) < 9.2e18f ? static_cast<int64_t>(whole) % 6 : -1;
    // Hues of 360 and above wrap, because 360 gives whole 6 and sector 0.
    switch (sector) {
      case 0: color_.X = v, color_.Y = t, color_.Z = p; break;
      case 1: color_.X = q, color_.Y = v, color_.Z = p; break;
      case 2: color_.X = p, color_.Y = v, color_.Z = t; break;
      case 3: color_.X = p, color_.Y = q, color_.Z = v; break;
      case 4: color_.X = t, color_.Y = p, color_.Z = v; break;
      case 5: color_.X = v, color_.Y = p, color_.Z = q; break;
      default: break;
    }
  }
  color_.W = hsva.W;
  NotifyChange(this);
}

void T3DColor::RandomColor() {
  // Each component goes through SetComponent, so up to three separate notices are sent.
  SetRed(static_cast<float>(Random()));
  SetGreen(static_cast<float>(Random()));
  SetBlue(static_cast<float>(Random()));
}

void T3DColor::Assign(const TPersistent* source) {
  // Any source derived from T3DColor copies all four components and always notifies, even when
  // nothing differs.
  if (const auto* other = dynamic_cast<const T3DColor*>(source)) {
    color_ = other->color_;
    NotifyChange(this);
    return;
  }
  T3DUpdateAbleObject::Assign(source);
}

void T3DColor::NotifyChange(TObject* sender) {
  if (!Owner()) return;
  if (auto* owner = dynamic_cast<I3DNotifyAble*>(Owner())) owner->NotifyChange(this);
  T3DUpdateAbleObject::NotifyChange(sender);
}

std::string T3DColor::ColorData() const { return Vector4Data(color_); }

void T3DColor::ReadColorData(std::string_view data) { ReadVector4Data(data, color_); }

}  // namespace gl
