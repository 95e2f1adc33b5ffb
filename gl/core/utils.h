#pragma once
// Small services of the engine: power-of-two rounding, CR LF lines on byte
// streams, whole-file reads and writes, the square roots of bytes, the
// performance counter, the application clock, half floats, and the screen
// and dialog services (through the ports of platform/).
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/flux.h"

namespace gl {

// The smallest power of two not below n (1 for n <= 1); n up to 2^30.
int32_t NextPowerOfTwo(int32_t n);

// Reads bytes, one character each, up to CR LF (dropped) or the end.
std::string ReadLineCRLF(foundation::TFlux& stream);
// The text's bytes, then CR LF.
void WriteLineCRLF(foundation::TFlux& stream, std::string_view text);

// Writes the bytes to the file through a temporary file renamed over it
// (nothing when the bytes are empty); EFCreateError when it cannot be
// written.
void WriteBytesToFile(const std::string& fileName, std::string_view bytes);
// The whole file; "" for a missing one; EFOpenError when an existing file
// cannot be read.
std::string ReadFileBytes(const std::string& fileName);
// The size of an existing file, 0 for a missing one.
int64_t FileByteSize(const std::string& fileName);

// Entry i is trunc(255 × sqrt(i / 255)) (0 → 0, 255 → 255), built once.
const uint8_t* SqrtTable255();

// The monotonic clock in nanoseconds; its frequency, 10^9 (always True).
void ReadPerformanceCounter(int64_t& counter);
bool ReadPerformanceFrequency(int64_t& frequency);

// Milliseconds since start-up on the monotonic clock (the context's
// ApplicationClock); readings within one millisecond come back as t, t + 0.1,
// t + 0.2, …  It never decreases.
double ApplicationTime();

// Makes the executable's folder the current folder.
void SetCurrentDirToExeFolder();

// Half floats (sign, 5-bit exponent, 10-bit mantissa) and singles.
float HalfToSingle(uint16_t half);
// Rounds halves up; a tiny negative becomes +0; a NaN stays a NaN.
uint16_t SingleToHalf(float value);

// The screen, through the screen port.
struct TScreenCapabilities {
  int32_t PixelsPerInchX = 0;
  int32_t PixelsPerInchY = 0;
  int32_t BitsPerPixel = 0;
  int32_t ColorCount = 0;
};
void GetScreenCapabilities(TScreenCapabilities& capabilities);
int32_t ScreenLogPixelsX();
int32_t ScreenColorDepth();

// The pixel formats of platform bitmaps.
enum class TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
// The depth of the format; the screen's for the device and custom formats.
int32_t BitsPerPixelOf(TPixelFormat format);

// Messages and questions through the dialog port.
void ShowPlainMessage(const std::string& text);
void ShowCaptionedMessage(const std::string& text, const std::string& caption);
bool ConfirmYesNo(const std::string& text);
// The save dialog of pictures, fileName as the proposed name (the title when
// not empty); True and the chosen name when accepted.
bool AskSavePictureFileName(std::string& fileName, const std::string& title);
// The picture formats offered by AskSavePictureFileName.
inline constexpr const char* PictureFileFilter =
    "All (*.bmp;*.png;*.jpg;*.jpeg)|*.bmp;*.png;*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp|"
    "Portable Network Graphics (*.png)|*.png|JPEG Image File (*.jpg;*.jpeg)|*.jpg;*.jpeg";

}  // namespace gl
