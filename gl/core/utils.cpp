/*
 * Implements the services declared in utils.h as free functions. Their only state is the
 * square-root table and the clock start, both built on first use, plus the tie-breaking fields
 * that ApplicationTime keeps in the shared core context. File, screen and dialog work goes through
 * the platform ports, and file failures surface as EFCreateError or EFOpenError. The half-float
 * pair converts by bit manipulation through std::bit_cast.
 */
#include "gl/core/utils.h"

#include <array>
#include <bit>
#include <chrono>
#include <cmath>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace gl {

// Doubles from 1 until reaching n: n = 5 goes 1, 2, 4, 8 and returns 8, and n = 8 returns 8.
int32_t NextPowerOfTwo(int32_t n) {
  int32_t p = 1;
  while (p < n) p <<= 1;
  return p;
}

std::string ReadLineCRLF(foundation::TFlux& stream) {
  std::string line;
  uint8_t byte = 0;
  while (stream.LitOctet(byte)) {
    line += static_cast<char>(byte);
    // Only the pair CR LF ends a line; a lone LF or CR stays in the text, and a stream ending just
    // after a CR keeps that CR.
    if (line.size() >= 2 && line[line.size() - 2] == '\r' && line.back() == '\n') {
      line.resize(line.size() - 2);
      break;
    }
  }
  return line;
}

void WriteLineCRLF(foundation::TFlux& stream, std::string_view text) {
  stream.Ecrit(text.data(), text.size());
  stream.Ecrit("\r\n", 2);
}

void WriteBytesToFile(const std::string& fileName, std::string_view bytes) {
  if (!platform::WriteFileAtomic(fileName, bytes)) throw EFCreateError("Cannot create file \"" + fileName + "\"");
}

std::string ReadFileBytes(const std::string& fileName) {
  // A missing file is not an error here, so callers cannot tell it from an empty one.
  if (!platform::FileExists(fileName)) return "";
  std::string bytes;
  if (!platform::ReadFile(fileName, bytes)) throw EFOpenError("Cannot open file \"" + fileName + "\"");
  return bytes;
}

int64_t FileByteSize(const std::string& fileName) {
  if (!platform::FileExists(fileName)) return 0;
  // The size is found by reading the whole file, so an existing file that cannot be read throws
  // EFOpenError.
  return static_cast<int64_t>(ReadFileBytes(fileName).size());
}

const uint8_t* SqrtTable255() {
  // Built on the first call. For i = 64, sqrt(64 / 255) ≈ 0.501, times 255 ≈ 127.7, truncated to
  // 127.
  static const std::array<uint8_t, 256> table = [] {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
      t[static_cast<size_t>(i)] = static_cast<uint8_t>(std::trunc(255.0L * std::sqrt(i * (1.0L / 255.0L))));
    }
    return t;
  }();
  return table.data();
}

void ReadPerformanceCounter(int64_t& counter) {
  // Nanoseconds since the steady clock's epoch, which matches the frequency of 10^9 reported by
  // ReadPerformanceFrequency.
  counter = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count();
}

bool ReadPerformanceFrequency(int64_t& frequency) {
  frequency = 1000000000;
  return true;
}

double MonotonicMilliseconds() {
  // The start is taken on the first call, so that call returns 0; duration_cast truncates to whole
  // milliseconds.
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

// Readings within one millisecond are told apart by tenths; a reading never
// falls below the one before it (more than ten readings in a millisecond
// would otherwise run ahead of the next millisecond).
double ApplicationTime() {
  // The tie fields live in the shared core context, so all callers share one sequence: clock
  // readings 5, 5, 5, 6 give 5, 5.1, 5.2, 6.
  TContexteGlCore& c = ContexteGlCore();
  const double t = c.ApplicationClock();
  double result = t;
  if (t == c.ApplicationTimeLast) {
    result = t + c.ApplicationTimeTie;
    c.ApplicationTimeTie += 0.1;
  } else {
    c.ApplicationTimeLast = t;
    c.ApplicationTimeTie = 0.1;
  }
  if (result < c.ApplicationTimeResult) result = c.ApplicationTimeResult;
  c.ApplicationTimeResult = result;
  return result;
}

void SetCurrentDirToExeFolder() { platform::SetCurrentFolder(platform::ExecutableFolder()); }

float HalfToSingle(uint16_t half) {
  const uint32_t s = static_cast<uint32_t>(half & 0x8000) << 16;
  uint32_t e = (half >> 10) & 0x1F;
  uint32_t m = half & 0x3FF;
  uint32_t bits;
  if (e > 0 && e < 31) {
    // Rebiasing the exponent from 15 to 127 adds 112: 0x3C00 (e = 15, m = 0) becomes exponent 127,
    // which is 1.0.
    bits = s | ((e + 112) << 23) | (m << 13);
  } else if (e == 0 && m == 0) {
    bits = s;
  } else if (e == 0) {
    // A subnormal half is normalised by shifting until the hidden bit 0x400 appears; the smallest,
    // m = 1, needs k = 10, giving exponent 103, that is 2^-24.
    int k = 0;
    while ((m & 0x400) == 0) {
      m <<= 1;
      ++k;
    }
    bits = s | (static_cast<uint32_t>(113 - k) << 23) | ((m & 0x3FF) << 13);
  } else {
    // Exponent 31 becomes the all-ones single exponent with the mantissa kept, so infinity stays
    // infinity and a NaN payload moves up.
    bits = s | 0x7F800000 | (m << 13);
  }
  return std::bit_cast<float>(bits);
}

uint16_t SingleToHalf(float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const uint32_t s = (bits >> 16) & 0x8000;
  const int32_t biased = static_cast<int32_t>((bits >> 23) & 0xFF);
  uint32_t m = bits & 0x7FFFFF;
  // e is the half's exponent. The fast branch takes 1 to 29 so that a rounding carry reaches at
  // most 30. For 1.0f, e = 15 and m = 0, giving 0x3C00.
  int32_t e = biased - 127 + 15;
  // Rounds the dropped 13 bits half up; a carry raises the exponent.
  auto round = [&] {
    m += 0x1000;
    if (m & 0x800000) {
      m = 0;
      ++e;
    }
  };
  if (e > 0 && e < 30) {
    round();
    return static_cast<uint16_t>(s | (static_cast<uint32_t>(e) << 10) | (m >> 13));
  }
  if (bits == 0) return 0;
  if (e <= 0) {
    // Below e = -10 even the hidden bit is shifted out, so the result is +0 whatever the sign.
    if (e < -10) return 0;
    // The hidden bit is restored before the shift: 2^-15 has e = 0, m becomes 0x400000 and the
    // half is 0x0200.
    m = (m | 0x800000) >> (1 - e);
    if (m & 0x1000) m += 0x2000;
    return static_cast<uint16_t>(s | (m >> 13));
  }
  if (biased == 255) {
    if (m == 0) return static_cast<uint16_t>(s | 0x7C00);
    // A NaN stays one, even when its payload lies only in the dropped bits.
    const uint32_t payload = m >> 13;
    return static_cast<uint16_t>(s | 0x7C00 | (payload != 0 ? payload : 0x200));
  }
  round();
  // e = 30 stays finite: 65504 rounds to 0x7BFF, while 65520 carries to e = 31 and becomes
  // infinity.
  if (e > 30) return static_cast<uint16_t>(s | 0x7C00);
  return static_cast<uint16_t>(s | (static_cast<uint32_t>(e) << 10) | (m >> 13));
}

void GetScreenCapabilities(TScreenCapabilities& capabilities) {
  const platform::ScreenCapabilities c = platform::Screen::Current().Capabilities();
  capabilities = {c.PixelsPerInchX, c.PixelsPerInchY, c.BitsPerPixel, c.ColorCount};
}

int32_t ScreenLogPixelsX() {
  TScreenCapabilities c;
  GetScreenCapabilities(c);
  return c.PixelsPerInchX;
}

int32_t ScreenColorDepth() {
  TScreenCapabilities c;
  GetScreenCapabilities(c);
  return c.BitsPerPixel;
}

int32_t BitsPerPixelOf(TPixelFormat format) {
  switch (format) {
    case TPixelFormat::pf1bit:
      return 1;
    case TPixelFormat::pf4bit:
      return 4;
    case TPixelFormat::pf8bit:
      return 8;
    case TPixelFormat::pf15bit:
      return 15;
    case TPixelFormat::pf16bit:
      return 16;
    case TPixelFormat::pf24bit:
      return 24;
    case TPixelFormat::pf32bit:
      return 32;
    case TPixelFormat::pfDevice:
    case TPixelFormat::pfCustom:
      break;
  }
  // pfDevice and pfCustom leave the switch and take the current screen's depth.
  return ScreenColorDepth();
}

void ShowPlainMessage(const std::string& text) {
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information, text);
}

void ShowCaptionedMessage(const std::string& text, const std::string& caption) {
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information, text, caption);
}

bool ConfirmYesNo(const std::string& text) {
  return platform::Dialogs::Current().AskYesNo(text) == platform::Answer::Yes;
}

bool AskSavePictureFileName(std::string& fileName, const std::string& title) {
  platform::FileDialogOptions options;
  options.Title = title;
  options.Filter = PictureFileFilter;
  options.FileName = fileName;
  const std::optional<platform::FileChoice> choice = platform::Dialogs::Current().SaveFile(options);
  // On cancel, fileName keeps the proposed name.
  if (!choice) return false;
  fileName = choice->Path;
  return true;
}

}  // namespace gl
