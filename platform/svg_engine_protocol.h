#pragma once
// What the program and its SVG drawing engine (the helper program
// gravelune-svg, platform/rsvg) say to each other; header only, so that the
// helper, built on its own, links nothing of the program.
//
// The program starts the engine as
//   gravelune-svg --width W --height H --max-side S --max-pixels P
//                 --memory-cap BYTES [--cpu SECONDS] [--size-only] [--transparent]
// with the document on descriptor 3 (a sealed memory file), its answer
// expected on its standard output and its complaints on its standard error.
// A width and height of 0 ask for the picture's natural size.  The answer is
// an AnswerHeader, then ReasonBytes of French text (a refusal's reason), then
// Width x Height pixels of four bytes (premultiplied ARGB in the machine's
// order, cairo's ARGB32 and QImage's ARGB32_Premultiplied), rows one after
// the other, when the status is kDrawn; then the engine exits with 0.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace platform::svg_engine {

// The helper program's file name (beside the program, or in the build tree).
inline constexpr char kProgramName[] = "gravelune-svg";
// The descriptor the document is read from.
inline constexpr int kDocumentFd = 3;
// The first bytes of every answer.
inline constexpr char kMagic[8] = {'G', 'R', 'V', 'S', 'V', 'G', '1', '\0'};
// The longest reason an answer may hold.
inline constexpr uint32_t kMaxReasonBytes = 4096;

enum Status : int32_t {
  kDrawn = 0,     // the pixels follow
  kSized = 1,     // only the natural size: asked so, or the picture is past the bounds given
  kRefused = 2,   // librsvg could not read or draw it: the reason follows
  kNoMemory = 3,  // the memory allowed did not hold the drawing
};

// The engine's bounds, which it sets on itself before it reads the
// document: the address space it may add to what it holds at its start,
// and its processor time.  Reading takes some 25 times the document's bytes
// in librsvg's tree (a page of small paths); drawing adds the picture and
// the layers of its groups, masks and filters, each of the picture's size.
// Never more memory than the cap the program gives (its budget).
inline constexpr int64_t kReadingMargin = int64_t{256} << 20;
inline int64_t ReadingMemory(int64_t bytes) { return kReadingMargin + 48 * bytes; }
inline int64_t DrawingMemory(int64_t bytes, int64_t pixels) { return ReadingMemory(bytes) + 24 * pixels; }
// Seconds of processor time: librsvg reads and draws a page of 22 MB in
// 12 s, and fills some 100 million pixels a second.
inline double ReadingSeconds(int64_t bytes) { return 10 + static_cast<double>(bytes) / 200e3; }
inline double DrawingSeconds(int64_t bytes, int64_t pixels) {
  return ReadingSeconds(bytes) + static_cast<double>(pixels) / 10e6;
}

struct AnswerHeader {
  char Magic[8];
  int32_t Status;
  // The picture's size in pixels at 96 pixels to the inch, at least 1 x 1.
  int32_t NaturalWidth;
  int32_t NaturalHeight;
  // The size drawn (0 x 0 unless kDrawn).
  int32_t Width;
  int32_t Height;
  uint32_t ReasonBytes;
};

// Room for a picture's pixels, zeroed, on a mapping of its own, in large
// pages where the system gives them: a picture of 100 million pixels is
// some 100,000 small pages, each a fault when it is first written, against
// some 200 large ones.  First is null when there is no room; Mapped and
// MappedBytes are what to unmap.
struct PixelRoom {
  uint8_t* First = nullptr;
  void* Mapped = nullptr;
  size_t MappedBytes = 0;
};
inline PixelRoom MapPixelRoom(size_t bytes) {
  constexpr size_t kLargePage = size_t{2} << 20;
  // A large page more, so that the first starts on one.
  const size_t slack = bytes >= kLargePage ? kLargePage : 0;
  PixelRoom r;
  void* mapped = mmap(nullptr, bytes + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return r;
  r.Mapped = mapped;
  r.MappedBytes = bytes + slack;
  const uintptr_t at = reinterpret_cast<uintptr_t>(mapped);
  r.First = reinterpret_cast<uint8_t*>(slack > 0 ? (at + slack - 1) & ~(slack - 1) : at);
  madvise(r.First, bytes, MADV_HUGEPAGE);
  return r;
}

// Writes the whole block to the descriptor (a pipe, a memory file), in
// pieces of at most 16 MB; false when the other end is gone.
inline bool WriteAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, std::min<size_t>(size, size_t{1} << 24));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace platform::svg_engine
