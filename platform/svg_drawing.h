#pragma once
// SVG pictures drawn by the SVG drawing engine, a helper program of its own
// (gravelune-svg, platform/rsvg, the only program that links librsvg),
// started for each drawing: whatever a document makes librsvg do (a panic,
// a crash, a drawing that does not end, or one that takes all memory)
// stops the engine, never the program.
//
// The engine is given the document's bytes (already measured and admitted
// by the SVG gate, svg_pictures.h) and the size asked; it limits itself
// before it reads them (address space and processor time sized for the
// document and the picture, no file written, nothing else open), and the
// program waits for it within a bound of real time.  It is killed (and
// reaped) at once when the stop is pulled, when the bound passes and when
// the drawing that started it is destroyed.  A crash, a bound reached, an
// exit code or an answer that is cut short or malformed is a refusal whose
// reason names the cause in French: "le moteur de dessin SVG s'est arrêté
// sur ce fichier (…)".
//
// A picture may be asked at any size: its natural size (width and height 0:
// the root's size at 96 pixels to the inch, as rsvg-convert sizes it), or
// W x H pixels, the document scaled to them each side on its own, as
// `rsvg-convert -w W -h H` draws it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A stop pulled from any thread: the drawing it is given to ends at once,
// its engine killed.  A descriptor becomes readable when it is pulled, for
// a wait on several things.
class SvgStop {
 public:
  SvgStop();
  ~SvgStop();
  SvgStop(const SvgStop&) = delete;
  SvgStop& operator=(const SvgStop&) = delete;
  void Pull();
  bool Pulled() const { return pulled_.load(); }
  int Descriptor() const { return fd_; }

 private:
  int fd_;
  std::atomic<bool> pulled_{false};
};

struct SvgDrawingRequest {
  // The picture's size in pixels; 0 x 0: its natural size.
  int32_t Width = 0;
  int32_t Height = 0;
  // Only the natural size is told, nothing drawn.
  bool SizeOnly = false;
  // The largest picture drawn; past these only the natural size is told.
  int32_t MaxSide = 16384;
  int64_t MaxPixels = int64_t{16384} * 16384;
  // The most memory the engine may take (the caller's budget); its own
  // bound is sized for the document and the picture under it.
  int64_t MemoryCap = int64_t{4} << 30;
  // Premultiplied ARGB with the picture's transparency; else drawn over
  // white, opaque.
  bool Transparent = false;
  // Seconds of processor time and of real time, when not the engine's own
  // bounds (sized for the document and the picture).
  int32_t CpuSeconds = 0;
  int32_t WallSeconds = 0;
};

struct SvgDrawingResult {
  enum class Outcome {
    Drawn,      // the pixels are where the sink said
    Sized,      // the natural size only: asked so, or past MaxSide or MaxPixels
    Refused,    // librsvg refused it, or the engine stopped: Reason says why
    Cancelled,  // the stop was pulled, or the drawing destroyed
    NoMemory,   // the sink had no room for the pixels
  };
  Outcome What = Outcome::Refused;
  int32_t NaturalWidth = 0, NaturalHeight = 0;
  int32_t Width = 0, Height = 0;  // drawn
  std::string Reason;
};

// Where the pixels go, given their size: the first row's bytes, and the
// bytes from a row to the next in stride (at least width * 4); null when
// it cannot hold them.
using SvgPixelSink = std::function<uint8_t*(int32_t width, int32_t height, int64_t& stride)>;

// One drawing by the engine, from its start to its answer.  Destroyed
// before its end, the engine is killed.
class SvgDrawing {
 public:
  // Starts the engine on a copy of the bytes (the caller's may go); a
  // failure to start is told by Result at once.
  SvgDrawing(std::string_view bytes, const SvgDrawingRequest& request, SvgPixelSink sink);
  ~SvgDrawing();
  SvgDrawing(const SvgDrawing&) = delete;
  SvgDrawing& operator=(const SvgDrawing&) = delete;

  // Goes on with the answer for at most timeoutMs milliseconds (fewer when
  // the stop, given, is pulled: then the engine is killed, Cancelled);
  // true once the drawing has ended.
  bool Advance(int timeoutMs, const SvgStop* stop = nullptr);
  bool Done() const;
  // Kills the engine now: Cancelled, unless it had ended.
  void Cancel();
  // The engine's process while it runs (0 after).
  int Process() const;
  const SvgDrawingResult& Result() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// A whole drawing, waited for on the calling thread until it ends or the
// stop is pulled.
SvgDrawingResult DrawSvg(std::string_view bytes, const SvgDrawingRequest& request, const SvgPixelSink& sink,
                         const SvgStop* stop = nullptr);

// The drawings started by this process so far: for the tests that check
// that the gate comes first.
uint64_t SvgDrawingsStarted();

// The largest peak of resident memory of an engine that ended since the
// last reset, in kB: for the benchmarks, which measure the engine beside
// the program.
int64_t SvgEnginePeakKb();
void ResetSvgEnginePeak();

// The engine's path: the context's SvgEngine when set, else beside the
// running program, else where the build put it.
std::string SvgEnginePath();

}  // namespace platform
