// Colours: Windows colour values, the comparing setters and their notices,
// HSV both ways against Python's colorsys (tests/gl/core/fixtures/
// make_fixtures.py writes its table), and the 16 bytes of "Color".
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "gl/core/base_classes.h"
#include "gl/core/color.h"
#include "gl/core/contexte_gl_core.h"
#include "tests/gl/core/fixture_bytes.h"

using namespace gl;
using gltest::Hex;

namespace {

// An owner that counts the notices it hears.
class TCountingOwner : public T3DUpdateAbleComponent {
 public:
  TCountingOwner() : T3DUpdateAbleComponent(nullptr) {}
  void NotifyChange(TObject*) override { ++notices; }
  int notices = 0;
};

void ExpectColor(const TVector4f& actual, const TVector4f& expected, const std::string& what,
                 double tolerance = 1e-7) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", component " << i;
}

}  // namespace

TEST(Color, WindowsColours) {
  struct Case {
    const char* name;
    TColor win;
    TVector4f expected;
  };
  const Case cases[] = {
      {"red", 255, {1, 0, 0, 1}},
      {"0x80FFFF", 0x80FFFF, {1, 1, 128.0f / 255, 1}},
      {"grey", 0x404040, {64.0f / 255, 64.0f / 255, 64.0f / 255, 1}},
      // A system colour (window text: black; window: white) is resolved.
      {"clWindowText", static_cast<TColor>(0x80000008), {0, 0, 0, 1}},
      {"clWindow", static_cast<TColor>(0x80000005), {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    T3DColor colour;
    colour.SetAlpha(0.5f);
    colour.SetAsWinColor(c.win);
    ExpectColor(colour.Color(), c.expected, std::string(c.name) + ": alpha back to 1");
    if (c.win >= 0) {
      EXPECT_EQ(colour.AsWinColor(), c.win) << c.name;
    }
  }
  // Components out of range keep the low 8 bits of the rounded byte.
  EXPECT_EQ(ColorVectorToWinColor({1.5f, 0, 0, 1}), 126) << "Round(382.5) = 382, low byte 126";
  EXPECT_EQ(ColorVectorToWinColor({0.5f, 2.0f / 255, -1.0f / 255, 0}), 128 | (2 << 8) | (255 << 16))
      << "127.5 to the even 128; -1 keeps its low byte";
  EXPECT_EQ(RedOfWinColor(0x123456), 0x56);
  EXPECT_EQ(GreenOfWinColor(0x123456), 0x34);
  EXPECT_EQ(BlueOfWinColor(static_cast<TColor>(0x80123456)), 0x12) << "not resolved";
  ExpectColor(ColorVectorFromWinColor(0x0000FF, 0.25f), {1, 0, 0, 0.25f}, "alpha as given");
}

TEST(Color, SettersAndNotices) {
  TCountingOwner owner;
  T3DColor colour(&owner);
  ExpectColor(colour.Color(), clrBlack, "a new colour");
  // The owner hears each notice twice: as a listener, then as an
  // update-able component.
  colour.SetRed(0);
  EXPECT_EQ(owner.notices, 0) << "the current value";
  colour.SetRed(0.5f);
  EXPECT_EQ(owner.notices, 2);
  colour.SetColor(colour.Color());
  EXPECT_EQ(owner.notices, 4) << "SetColor always notifies";
  colour.SetDirectColor(clrWhite);
  EXPECT_EQ(owner.notices, 4);
  colour.SetGreen(std::numeric_limits<float>::quiet_NaN());
  colour.SetGreen(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(owner.notices, 8) << "a NaN always differs";

  // An owner-less colour never fires its event.
  int events = 0;
  auto lone = T3DColor::CreateInitialized(nullptr, clrBlue, [&](TObject*) { ++events; });
  ExpectColor(lone->Color(), clrBlue, "initialised");
  lone->SetColor(clrWhite);
  lone->SetBlue(0.2f);
  EXPECT_EQ(events, 0);

  T3DColor other;
  other.SetColor(0.1f, 0.2f, 0.3f, 0.4f);
  owner.notices = 0;
  colour.Assign(&other);
  ExpectColor(colour.Color(), {0.1f, 0.2f, 0.3f, 0.4f}, "assigned");
  EXPECT_EQ(owner.notices, 2);

  // Random components from the context's generator: reproducible, alpha kept.
  ContexteGlCore().RandSeed = 1234;
  colour.RandomColor();
  const TVector4f first = colour.Color();
  ContexteGlCore().RandSeed = 1234;
  colour.RandomColor();
  ExpectColor(colour.Color(), first, "same seed");
  EXPECT_FLOAT_EQ(first.W, 0.4f);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(first[i] >= 0 && first[i] < 1);
  EXPECT_EQ(colour.AsAddress(), &colour.Color().X);
}

TEST(Color, HsvCases) {
  struct Case {
    const char* name;
    TVector4f rgba, hsva;
  };
  const Case cases[] = {
      {"red", {1, 0, 0, 0.3f}, {0, 1, 1, 0.3f}},
      {"blue", {0, 0, 1, 0.3f}, {240, 1, 1, 0.3f}},
      {"magenta: 360 added", {1, 0, 1, 0.3f}, {300, 1, 1, 0.3f}},
      {"black", {0, 0, 0, 0.3f}, {0, 0, 0, 0.3f}},
  };
  for (const Case& c : cases) {
    T3DColor colour;
    colour.SetColor(c.rgba);
    ExpectColor(colour.Hsva(), c.hsva, c.name);
  }
  T3DColor colour;
  colour.SetHsva({360, 1, 1, 0.7f});
  ExpectColor(colour.Color(), {1, 0, 0, 0.7f}, "hue 360: sector 6 mod 6 = 0", 1e-6);
  colour.SetColor(0.1f, 0.2f, 0.3f, 1);
  colour.SetHsva({-90, 1, 1, 0.5f});
  ExpectColor(colour.Color(), {0.1f, 0.2f, 0.3f, 0.5f}, "a hue below -60: a negative sector leaves the colour");
  colour.SetHsva({-30, 1, 1, 0.5f});
  ExpectColor(colour.Color(), {1, -0.5f, 0, 0.5f}, "a hue of -30 truncates to sector 0", 1e-6);
  colour.SetHsva({123, 0, 0.6f, 1});
  ExpectColor(colour.Color(), {0.6f, 0.6f, 0.6f, 1}, "no saturation: grey");
}

// Python's colorsys on a grid of colours: rgb → hsv here, and back.
TEST(Color, HsvAgreesWithColorsys) {
  std::ifstream table(gltest::FixturePath("hsv_table.txt"));
  ASSERT_TRUE(table) << "tests/gl/core/fixtures/hsv_table.txt";
  std::string line;
  int n = 0;
  while (std::getline(table, line)) {
    std::istringstream in(line);
    in.imbue(std::locale::classic());
    float r, g, b, h, s, v;
    in >> r >> g >> b >> h >> s >> v;
    T3DColor colour;
    colour.SetColor(r, g, b, 0.25f);
    const TVector4f hsva = colour.Hsva();
    // colorsys gives hue 0 to grey; a hue of 360 is a hue of 0.
    EXPECT_NEAR(std::fmod(hsva.X, 360.0f), std::fmod(h, 360.0f), 1e-3) << line;
    EXPECT_NEAR(hsva.Y, s, 1e-5) << line;
    EXPECT_NEAR(hsva.Z, v, 1e-5) << line;
    colour.SetHsva({h, s, v, 0.75f});
    EXPECT_NEAR(colour.Red(), r, 1e-5) << line;
    EXPECT_NEAR(colour.Green(), g, 1e-5) << line;
    EXPECT_NEAR(colour.Blue(), b, 1e-5) << line;
    EXPECT_EQ(colour.Alpha(), 0.75f);
    ++n;
  }
  EXPECT_GT(n, 100);
}

TEST(Color, ColorPropertyBytes) {
  T3DColor colour;
  colour.SetColor(1, 0.5f, -2, 0.25f);
  EXPECT_EQ(Hex(colour.ColorData()), "0000803F0000003F000000C00000803E");
  TCountingOwner owner;
  T3DColor read(&owner);
  read.ReadColorData(colour.ColorData());
  ExpectColor(read.Color(), {1, 0.5f, -2, 0.25f}, "read back");
  EXPECT_EQ(owner.notices, 0) << "reading notifies nobody";
  // A short read leaves the components it does not reach.
  read.SetDirectColor({9, 9, 9, 9});
  read.ReadColorData(colour.ColorData().substr(0, 8));
  ExpectColor(read.Color(), {1, 0.5f, 9, 9}, "8 bytes");
}
