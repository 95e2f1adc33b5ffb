// The engine's small services: powers of two, CR LF lines, files, the square
// roots of bytes, the application clock, half floats against the processor's
// own conversions (F16C), and the screen and dialog services on their
// scripted ports.
#include <gtest/gtest.h>
#include <cpuid.h>
#include <immintrin.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "foundation/flux.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/utils.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/dossier_temp.h"

using namespace gl;

namespace {

// The target attribute enables F16C code generation in these two functions only. They must run
// only after HasF16c returns true, which each test checks before calling them.
__attribute__((target("f16c"))) float F16cToSingle(uint16_t h) { return _cvtsh_ss(h); }
__attribute__((target("f16c"))) uint16_t F16cToHalf(float f) {
  return static_cast<uint16_t>(_cvtss_sh(f, _MM_FROUND_TO_NEAREST_INT));
}
// CPUID leaf 1 reports F16C in ECX, and __get_cpuid returns false when that leaf is absent.
bool HasF16c() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_F16C) != 0;
}

// A half is NaN when its five exponent bits are all ones and its ten mantissa bits are not all
// zero. All ones with a zero mantissa is an infinity instead.
bool IsNaNHalf(uint16_t h) { return (h & 0x7C00) == 0x7C00 && (h & 0x3FF) != 0; }

// A scripted clock for ApplicationTime.
std::vector<double> clockReadings;
// Each call consumes the next scripted reading, so a test must queue at least one reading per
// ApplicationTime call.
double ScriptedClock() {
  const double t = clockReadings.front();
  clockReadings.erase(clockReadings.begin());
  return t;
}

}  // namespace

// Zero and negative inputs give 1, and exact powers return themselves. 1 << 30 is the largest
// power an int32_t holds.
TEST(Utils, NextPowerOfTwo) {
  const std::pair<int32_t, int32_t> cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {5, 8}, {64, 64}, {65, 128},
                                               {1 << 30, 1 << 30}};
  for (auto [n, p] : cases) EXPECT_EQ(NextPowerOfTwo(n), p) << n;
}

// Only the pair CR LF ends a line. A lone CR or LF stays in the text, an unterminated rest comes
// back whole, and reading past the end gives an empty string.
TEST(Utils, LinesCRLF) {
  foundation::TFluxMemoire in(std::string("ab\r\ncd\r\ne\rf\n"));
  EXPECT_EQ(ReadLineCRLF(in), "ab");
  EXPECT_EQ(ReadLineCRLF(in), "cd");
  EXPECT_EQ(ReadLineCRLF(in), "e\rf\n") << "an unterminated rest";
  EXPECT_EQ(ReadLineCRLF(in), "");
  foundation::TFluxMemoire out;
  WriteLineCRLF(out, "ab");
  EXPECT_EQ(out.Octets(), std::string("ab\r\n"));
}

TEST(Utils, Files) {
  testsupport::DossierTemp folder;
  const std::string path = folder.Fichier("bytes.bin");
  // A file that does not exist reads as empty with size 0. Writing replaces the whole content, and
  // a missing folder in the path raises EFCreateError.
  EXPECT_EQ(ReadFileBytes(path), "");
  EXPECT_EQ(FileByteSize(path), 0);
  const std::string bytes("a\0b\xff", 4);
  WriteBytesToFile(path, bytes);
  EXPECT_EQ(ReadFileBytes(path), bytes);
  EXPECT_EQ(FileByteSize(path), 4);
  WriteBytesToFile(path, "xy");
  EXPECT_EQ(ReadFileBytes(path), "xy") << "replaced whole";
  EXPECT_THROW(WriteBytesToFile(folder.Fichier("no/such/folder/f.bin"), "x"), EFCreateError);
}

// The expected values fit the truncated square root of i × 255: sqrt(64 × 255) = 127.7 gives 127,
// and sqrt(255) = 15.97 gives 15. Repeated calls return the same table pointer.
TEST(Utils, SqrtTable255) {
  const uint8_t* t = SqrtTable255();
  EXPECT_EQ(t, SqrtTable255()) << "built once";
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[1], 15);
  EXPECT_EQ(t[64], 127);
  EXPECT_EQ(t[128], 180);
  EXPECT_EQ(t[255], 255);
  for (int i = 1; i < 256; ++i) EXPECT_GE(t[i], t[i - 1]);
}

TEST(Utils, PerformanceCounter) {
  int64_t frequency = 0;
  EXPECT_TRUE(ReadPerformanceFrequency(frequency));
  // A frequency of 10^9 means the counter counts nanoseconds.
  EXPECT_EQ(frequency, 1000000000);
  int64_t a = 0;
  int64_t b = 0;
  ReadPerformanceCounter(a);
  ReadPerformanceCounter(b);
  EXPECT_LE(a, b);
}

TEST(Utils, ApplicationTime) {
  ContexteGlCore().ApplicationClock = &ScriptedClock;
  // A reading equal to the previous one gets 0.1 more for each repeat, so 5, 5, 5 become 5, 5.1,
  // 5.2. A new reading such as 6 starts again at its own value.
  clockReadings = {5, 5, 5, 6, 7, 7};
  std::vector<double> read;
  for (int i = 0; i < 6; ++i) read.push_back(ApplicationTime());
  const std::vector<double> expected = {5, 5.1, 5.2, 6, 7, 7.1};
  for (size_t i = 0; i < read.size(); ++i) EXPECT_NEAR(read[i], expected[i], 1e-9) << i;
  // More readings in one millisecond than tenths in it: never backwards.
  clockReadings = std::vector<double>(14, 8.0);
  clockReadings.push_back(9);
  double last = 0;
  for (int i = 0; i < 15; ++i) {
    const double t = ApplicationTime();
    EXPECT_GE(t, last) << i;
    last = t;
  }
  // The real clock: milliseconds since start-up, never decreasing.
  ContexteGlCore() = TContexteGlCore();
  last = ApplicationTime();
  for (int i = 0; i < 1000; ++i) {
    const double t = ApplicationTime();
    EXPECT_GE(t, last);
    last = t;
  }
}

TEST(Utils, HalfToSingleAgainstF16c) {
  EXPECT_EQ(HalfToSingle(0x3C00), 1.0f);
  EXPECT_EQ(HalfToSingle(0x0001), std::ldexp(1.0f, -24));
  EXPECT_EQ(HalfToSingle(0x7C00), INFINITY);
  EXPECT_TRUE(std::signbit(HalfToSingle(0x8000)) && HalfToSingle(0x8000) == 0.0f);
  if (!HasF16c()) GTEST_SKIP() << "the processor has no F16C conversions";
  // The counter is uint32_t so the loop can pass 0xFFFF and end, since a uint16_t would wrap to 0
  // and loop forever. Every one of the 65536 halves is compared bit for bit.
  for (uint32_t h = 0; h <= 0xFFFF; ++h) {
    const auto half = static_cast<uint16_t>(h);
    const uint32_t ours = std::bit_cast<uint32_t>(HalfToSingle(half));
    const uint32_t f16c = std::bit_cast<uint32_t>(F16cToSingle(half));
    // 0x200 is the quiet bit of a half's mantissa and 0x400000 that of a single, so a signalling
    // NaN may differ only in that bit.
    if (IsNaNHalf(half) && (half & 0x200) == 0) {
      // A signalling NaN: F16C quiets it, the payload is kept as it is.
      EXPECT_EQ(ours | 0x400000u, f16c) << std::hex << h;
    } else {
      EXPECT_EQ(ours, f16c) << std::hex << h;
    }
  }
}

TEST(Utils, SingleToHalfAgainstF16c) {
  struct Case {
    float value;
    uint16_t half;
  };
  // 65520 lies halfway between the largest finite half, 65504, and the next step, 65536, and goes
  // to infinity. 1e-8 is below half the smallest subnormal, 2^-24, and goes to zero. Negative
  // values that round to zero, and -0.0f, give +0 (0x0000) rather than 0x8000.
  const Case cases[] = {{1.0f, 0x3C00},     {65520.0f, 0x7C00}, {1.9999999f, 0x4000}, {1e-8f, 0},
                        {-1e-8f, 0},        {-0.0f, 0},         {65504.0f, 0x7BFF},   {-2.0f, 0xC000},
                        {INFINITY, 0x7C00}, {-INFINITY, 0xFC00}, {std::ldexp(1.0f, -24), 0x0001}};
  for (const Case& c : cases) EXPECT_EQ(SingleToHalf(c.value), c.half) << c.value;
  // A NaN whose payload lies only in the dropped bits stays a NaN.
  const float lowNaN = std::bit_cast<float>(0xFF800001u);
  EXPECT_TRUE(IsNaNHalf(SingleToHalf(lowNaN)));
  EXPECT_EQ(SingleToHalf(lowNaN) & 0x8000, 0x8000);

  if (!HasF16c()) GTEST_SKIP() << "the processor has no F16C conversions";
  // The differences with round-to-nearest-even, each explained.
  enum Kind { Same, TieRoundedUp, TinyNegativeToPlusZero, QuietedNaN, Unexplained };
  // Ours and F16C may differ in only three ways. Ours rounds ties away from zero where F16C rounds
  // to even, ours gives +0 for tiny negatives where F16C gives -0, and F16C quiets NaNs. ours ==
  // f16c + 1 means one step higher in magnitude for either sign, since the sign bit is separate.
  // The tie test in double is exact.
  auto classify = [](uint32_t bits, uint16_t ours, uint16_t f16c) {
    if (ours == f16c) return Same;
    const float value = std::bit_cast<float>(bits);
    if (std::isnan(value)) return IsNaNHalf(ours) && (ours | 0x200) == f16c ? QuietedNaN : Unexplained;
    if ((bits & 0x80000000u) && f16c == 0x8000 && ours == 0) return TinyNegativeToPlusZero;
    // A value halfway between two halves: ours the upper one (in magnitude).
    if (ours == f16c + 1) {
      const double lower = HalfToSingle(f16c);
      const double upper = HalfToSingle(ours);
      if (std::abs(static_cast<double>(value)) * 2 == std::abs(lower) + std::abs(upper)) return TieRoundedUp;
    }
    return Unexplained;
  };
  // A fixed seed keeps the two million random bit patterns the same on every run.
  std::mt19937 random(95);
  int counts[5] = {};
  auto check = [&](uint32_t bits) {
    const uint16_t ours = SingleToHalf(std::bit_cast<float>(bits));
    const uint16_t f16c = F16cToHalf(std::bit_cast<float>(bits));
    const Kind kind = classify(bits, ours, f16c);
    ++counts[kind];
    EXPECT_NE(kind, Unexplained) << std::hex << bits << ": ours " << ours << ", F16C " << f16c;
  };
  for (int i = 0; i < 2000000; ++i) check(random());
  // Ties and the smallest values, where the rules differ.
  for (uint32_t e = 100; e < 145; ++e) {
    for (uint32_t low : {0x1000u, 0x3000u, 0x1001u, 0x0FFFu}) {
      check((e << 23) | low);
      check(0x80000000u | (e << 23) | low);
    }
  }
  // Each explained difference must have occurred, so these checks fail if the inputs stop reaching
  // the cases classify handles.
  EXPECT_GT(counts[TieRoundedUp], 0);
  EXPECT_GT(counts[TinyNegativeToPlusZero], 0);
  EXPECT_GT(counts[QuietedNaN], 0);
}

TEST(Utils, ScreenAndDialogs) {
  // Without a scripted screen, the services answer 96 pixels per inch and 24 bits.
  EXPECT_EQ(ScreenLogPixelsX(), 96);
  EXPECT_EQ(ScreenColorDepth(), 24);
  platform::ScriptedScreen screen;
  screen.Answer = {120, 110, 16, -1};
  // The guard installs the scripted screen until the end of the test.
  platform::ScopedScreen guard(screen);
  TScreenCapabilities c;
  GetScreenCapabilities(c);
  EXPECT_EQ(c.PixelsPerInchY, 110);
  EXPECT_EQ(ScreenLogPixelsX(), 120);
  // pfDevice and pfCustom both expect 16 while the scripted screen is in place.
  const std::pair<TPixelFormat, int> formats[] = {
      {TPixelFormat::pf1bit, 1},   {TPixelFormat::pf4bit, 4},   {TPixelFormat::pf8bit, 8},
      {TPixelFormat::pf15bit, 15}, {TPixelFormat::pf16bit, 16}, {TPixelFormat::pf24bit, 24},
      {TPixelFormat::pf32bit, 32}, {TPixelFormat::pfDevice, 16}, {TPixelFormat::pfCustom, 16}};
  for (auto [format, bits] : formats) EXPECT_EQ(BitsPerPixelOf(format), bits) << static_cast<int>(format);

  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs dialogsGuard(dialogs);
  ShowPlainMessage("plain");
  ShowCaptionedMessage("text", "Caption");
  dialogs.QueueAnswer(platform::Answer::Yes);
  EXPECT_TRUE(ConfirmYesNo("sure?"));
  dialogs.QueueAnswer(platform::Answer::No);
  EXPECT_FALSE(ConfirmYesNo("really?"));
  std::string name = "view.bmp";
  dialogs.QueueFile("/tmp/chosen.png");
  EXPECT_TRUE(AskSavePictureFileName(name, "Save the view"));
  EXPECT_EQ(name, "/tmp/chosen.png");
  // A cancelled dialog returns false and leaves the name unchanged.
  dialogs.QueueFile(std::nullopt);
  EXPECT_FALSE(AskSavePictureFileName(name, ""));
  EXPECT_EQ(name, "/tmp/chosen.png");
  const auto& log = dialogs.Log();
  // The six entries are two messages, two yes-no questions and two save dialogs. Entry 4 is the
  // first save dialog, which received the current name view.bmp as its starting file name.
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0].text, "plain");
  EXPECT_EQ(log[1].caption, "Caption");
  EXPECT_EQ(log[2].event, platform::ScriptedDialogs::Event::YesNo);
  EXPECT_EQ(log[4].options.FileName, "view.bmp");
  EXPECT_EQ(log[4].options.Title, "Save the view");
  EXPECT_EQ(log[4].options.Filter, PictureFileFilter);
}
