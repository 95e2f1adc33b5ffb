/*
 * Runs the SVG engine as a child process for each drawing and collects its answer without
 * blocking. Start writes the document into a sealed memory file, spawns the engine in its own
 * process group with nonblocking answer and complaint pipes, and sets a real-time deadline.
 * Advance then polls: ReadAnswer fills header, reason and pixels in that order, ReadComplaints
 * keeps the start of the error output, and once both pipes close the child is reaped and Ended_
 * maps its status, resource use and complaints to a result. Finish takes effect once per drawing.
 * Two process-wide atomics count starts and track peak memory.
 */
#include "platform/svg_drawing.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/contexte_platform.h"
#include "platform/files.h"
#include "platform/svg_engine_protocol.h"

extern char** environ;

namespace platform {

namespace proto = svg_engine;
using Clock = std::chrono::steady_clock;

namespace {

// Counts every Start, including those that fail to launch the engine.
std::atomic<uint64_t> started{0};
// Raised only, by Ended_, from each reaped engine's ru_maxrss.
std::atomic<int64_t> peakKb{0};

// Stopped appends the cause and the closing parenthesis.
constexpr const char* kStopped = "le moteur de dessin SVG s'est arrêté sur ce fichier (";
// The engine's complaints kept, from their start (a panic says its cause
// first).
constexpr size_t kComplaints = 8192;

// The descriptor moved above the standard ones and the document's, so that
// the child's own numbers never meet it.
int Above(int fd) {
  // Only descriptors at or below kDocumentFd + 6 are moved, to kDocumentFd + 7 or higher with
  // close-on-exec, so the child's dup2 onto its standard numbers and kDocumentFd can never
  // overwrite a source it still needs. Negatives pass through to the callers' checks; a failed
  // move closes the original and returns -1.
  if (fd < 0 || fd > proto::kDocumentFd + 6) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, proto::kDocumentFd + 7);
  close(fd);
  return moved;
}

// Resets to -1, so every cleanup path may call it again without closing twice.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// A text of the engine's complaints as it may stand in a message: one
// line, printable, whole UTF-8 characters, at most 200 bytes.
std::string Quoted(std::string_view text) {
  // Newline, carriage return and tab become spaces; other control bytes and DEL are dropped; bytes
  // from 0x80 up are kept. Copying stops once 200 bytes are kept.
  std::string r;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '\n' || b == '\r' || b == '\t') {
      r += ' ';
    } else if (b >= 0x20 && b != 0x7F) {
      r += c;
    }
    if (r.size() >= 200) break;
  }
  // A cut character dropped.
  size_t end = r.size();
  size_t start = end;
  while (start > 0 && (static_cast<unsigned char>(r[start - 1]) & 0xC0) == 0x80) --start;
  if (start > 0 && static_cast<unsigned char>(r[start - 1]) >= 0xC0) {
    const auto lead = static_cast<unsigned char>(r[start - 1]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (end - (start - 1) < length) r.resize(start - 1);
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// The message of a Rust panic in the complaints: "panicked at 'message',
// place" (before Rust 1.73), or "panicked at place:\nmessage".
std::string Panic(const std::string& complaints) {
  // Returns an empty string when no panic is found; Ended_ treats empty as no panic. In the quoted
  // form the text runs up to "', " or, failing that, 200 bytes; otherwise it is the line after the
  // place.
  const size_t at = complaints.find("panicked at ");
  if (at == std::string::npos) return "";
  size_t from = at + std::strlen("panicked at ");
  if (from < complaints.size() && complaints[from] == '\'') {
    const size_t end = complaints.find("', ", from + 1);
    return Quoted(std::string_view(complaints).substr(from + 1, end == std::string::npos ? 200 : end - from - 1));
  }
  from = complaints.find('\n', from);
  if (from == std::string::npos) return "";
  const size_t end = complaints.find('\n', from + 1);
  return Quoted(std::string_view(complaints).substr(from + 1, end == std::string::npos ? 200 : end - from - 1));
}

// Any of these texts in the complaints is reported as the memory bound reached.
bool OutOfMemory(const std::string& complaints) {
  return complaints.find("memory allocation of") != std::string::npos ||
         complaints.find("failed to allocate") != std::string::npos ||
         complaints.find("out of memory") != std::string::npos;
}

// sigabbrev_np gives the name without "SIG", or null for an unknown number. SIGSEGV gives
// "SIGSEGV, accès à une mémoire qui n'est pas la sienne"; a signal not listed gets its name only.
std::string SignalCause(int sig) {
  const char* abbrev = sigabbrev_np(sig);
  std::string name = abbrev ? std::string("SIG") + abbrev : "n° " + std::to_string(sig);
  const char* what = sig == SIGSEGV   ? "accès à une mémoire qui n'est pas la sienne"
                     : sig == SIGBUS  ? "accès à une mémoire qui n'existe pas"
                     : sig == SIGABRT ? "abandon"
                     : sig == SIGILL  ? "instruction invalide"
                     : sig == SIGFPE  ? "erreur de calcul"
                     : sig == SIGTRAP ? "point d'arrêt"
                                      : nullptr;
  return "il a été arrêté par le signal " + name + (what ? std::string(", ") + what : "");
}

}  // namespace

// --- Stop -------------------------------------------------------------------------------

SvgStop::SvgStop() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

// The eventfd may have failed at construction (fd_ -1); then only the flag carries the pull.
SvgStop::~SvgStop() {
  if (fd_ >= 0) close(fd_);
}

// The flag is set first; the eventfd count is never reset, so once pulled the descriptor stays
// readable and any later poll on it returns at once.
void SvgStop::Pull() {
  pulled_ = true;
  if (fd_ >= 0) {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(fd_, &one, sizeof one);
  }
}

// --- One drawing ------------------------------------------------------------------------

struct SvgDrawing::State {
  // Request is kept whole for TakeHeader's bounds checks; Ended makes Finish take effect once.
  SvgDrawingRequest Request;
  SvgPixelSink Sink;
  pid_t Pid = 0;
  int Out = -1, Err = -1;
  Clock::time_point Deadline;
  int32_t WallSeconds = 0;
  bool Ended = false;
  SvgDrawingResult Result;

  // The answer as it comes: its header, its reason, its pixels.
  proto::AnswerHeader Header{};
  // Header is filled raw from the pipe; HeaderRead counts its bytes received so far.
  size_t HeaderRead = 0;
  std::string Reason;
  uint8_t* Pixels = nullptr;
  // Counts are in bytes, not pixels: PixelsTotal is width * height * 4; Stride comes from the
  // sink.
  int64_t Stride = 0, PixelsRead = 0, PixelsTotal = 0;
  bool Complete = false;  // every byte announced read
  bool OutEnded = false, ErrEnded = false;
  std::string Complaints;

  void Start(std::string_view bytes);
  void Finish(SvgDrawingResult::Outcome what, std::string reason = "");
  void Stopped(const std::string& cause) { Finish(SvgDrawingResult::Outcome::Refused, kStopped + cause + ")"); }
  // Kills the engine's process group and reaps it.
  void Kill();
  // Reads what the answer pipe holds; false when the answer is malformed.
  bool ReadAnswer();
  bool TakeHeader();
  void ReadComplaints();
  // The engine has ended (reaped with that status and use).
  void Ended_(int status, const rusage& use);
};

// Only the first call counts, so a result already reached survives a later Cancel or Stopped. Any
// outcome but Drawn zeroes the size ReadAnswer set when the pixels were placed. Closing the pipes
// does not reap the child.
void SvgDrawing::State::Finish(SvgDrawingResult::Outcome what, std::string reason) {
  if (Ended) return;
  Ended = true;
  Result.What = what;
  Result.Reason = std::move(reason);
  if (what != SvgDrawingResult::Outcome::Drawn) {
    Result.Width = 0;
    Result.Height = 0;
  }
  CloseFd(Out);
  CloseFd(Err);
}

// Signals the group the engine leads (its pid, set by the spawn) and the engine itself, then waits
// for it, retrying on EINTR, so no zombie remains; Pid 0 makes later calls do nothing.
void SvgDrawing::State::Kill() {
  if (Pid <= 0) return;
  ::kill(-Pid, SIGKILL);
  ::kill(Pid, SIGKILL);
  int status = 0;
  while (waitpid(Pid, &status, 0) < 0 && errno == EINTR) {
  }
  Pid = 0;
}

void SvgDrawing::State::Start(std::string_view bytes) {
  ++started;
  const std::string program = SvgEnginePath();
  // ENOENT and EACCES get their own words; any other code is given as a number.
  const auto cannotStart = [&](int error) {
    Finish(SvgDrawingResult::Outcome::Refused,
           "le moteur de dessin SVG ne peut pas être lancé (" + program +
               (error == ENOENT ? " est introuvable" : error == EACCES ? " n'est pas exécutable" : " : erreur " + std::to_string(error)) +
               ")");
  };
  const SvgDrawingRequest& r = Request;
  std::vector<std::string> args = {program,
                                   "--max-side",
                                   std::to_string(r.MaxSide),
                                   "--max-pixels",
                                   std::to_string(r.MaxPixels),
                                   "--memory-cap",
                                   std::to_string(r.MemoryCap)};
  // A size asked past the bounds is never drawn: only the natural size is
  // told, as for a picture whose own size is past them.
  const bool asked = r.Width > 0 && r.Height > 0;
  // The product is taken in 64 bits: 20000 x 20000 does not fit in int32. With Width 20000 and
  // MaxSide 16384 no --width is passed and --size-only is added.
  const bool within = r.Width <= r.MaxSide && r.Height <= r.MaxSide && int64_t{r.Width} * r.Height <= r.MaxPixels;
  if (asked && within) {
    args.insert(args.end(), {"--width", std::to_string(r.Width), "--height", std::to_string(r.Height)});
  }
  if (r.CpuSeconds > 0) args.insert(args.end(), {"--cpu", std::to_string(r.CpuSeconds)});
  if (r.SizeOnly || (asked && !within)) args.push_back("--size-only");
  if (r.Transparent) args.push_back("--transparent");
  std::vector<char*> argv;
  // argv points into the strings of args, which must outlive the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The document in a sealed memory file: the engine reads it in place.
  int document = Above(memfd_create("gravelune-svg-document", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  // A failure at any step, creation, move, write or seal, closes the file and refuses with the
  // errno of that step; ENOMEM and ENOSPC are reported as lack of memory.
  if (document < 0 || !proto::WriteAll(document, bytes.data(), bytes.size()) ||
      fcntl(document, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    const int error = errno;
    CloseFd(document);
    Finish(SvgDrawingResult::Outcome::Refused,
           error == ENOMEM || error == ENOSPC ? "il n'y a pas assez de mémoire pour le donner au moteur de dessin SVG"
                                              : "le moteur de dessin SVG ne peut pas le recevoir (erreur " +
                                                    std::to_string(error) + ")");
    return;
  }
  int out[2] = {-1, -1}, err[2] = {-1, -1};
  // Both pipes are close-on-exec; the child gets its ends only through the dup2 actions.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    const int error = errno;
    for (int* fd : {&out[0], &out[1], &err[0], &err[1], &document}) CloseFd(*fd);
    cannotStart(error);
    return;
  }
  // A failed move leaves -1 and closes all five descriptors.
  for (int* fd : {&out[0], &out[1], &err[0], &err[1]}) *fd = Above(*fd);
  if (out[0] < 0 || out[1] < 0 || err[0] < 0 || err[1] < 0) {
    const int error = errno;
    for (int* fd : {&out[0], &out[1], &err[0], &err[1], &document}) CloseFd(*fd);
    cannotStart(error);
    return;
  }
  // A larger pipe: the pixels pass in fewer turns.
  fcntl(out[0], F_SETPIPE_SZ, 1 << 20);


  // Stdin is /dev/null, stdout the answer pipe, stderr the complaints pipe, and the document at
  // kDocumentFd; an action that cannot be added skips the spawn and is reported as its error.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A descriptor the engine would not have where it answers: not started.
  int actionError = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (actionError == 0) actionError = posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  if (actionError == 0) actionError = posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  if (actionError == 0) actionError = posix_spawn_file_actions_adddup2(&actions, document, proto::kDocumentFd);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A process group of its own, every signal in its default state and none
  // blocked, whatever the program does with them.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // Group 0 makes the engine lead a new group numbered with its own pid, the group Kill signals.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  // posix_spawn returns its error code rather than setting errno.
  const int error =
      actionError != 0 ? actionError : posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the write ends so its reads see end of file once the engine exits, and the
  // document, which the child holds through its own descriptor.
  CloseFd(out[1]);
  CloseFd(err[1]);
  CloseFd(document);
  if (error != 0) {
    CloseFd(out[0]);
    CloseFd(err[0]);
    cannotStart(error);
    return;
  }
  Pid = pid;
  Out = out[0];
  Err = err[0];
  // Nonblocking, so ReadAnswer and ReadComplaints drain until nothing is left and return.
  fcntl(Out, F_SETFL, fcntl(Out, F_GETFL) | O_NONBLOCK);
  fcntl(Err, F_SETFL, fcntl(Err, F_GETFL) | O_NONBLOCK);

  // Real time: three times the processor time the engine allows itself
  // (a busy machine shares its cores), and some to start.
  const int64_t pixels = r.Width > 0 && r.Height > 0 ? std::min(int64_t{r.Width} * r.Height, r.MaxPixels) : r.MaxPixels;
  const double cpu = r.CpuSeconds > 0 ? r.CpuSeconds
                     : r.SizeOnly      ? proto::ReadingSeconds(static_cast<int64_t>(bytes.size()))
                                       : proto::DrawingSeconds(static_cast<int64_t>(bytes.size()), pixels);
  // With CpuSeconds 10 the bound is ceil(20 + 30) = 50 s; a WallSeconds given in the request
  // replaces it.
  WallSeconds = r.WallSeconds > 0 ? r.WallSeconds : static_cast<int32_t>(std::ceil(20 + 3 * cpu));
  Deadline = Clock::now() + std::chrono::seconds(WallSeconds);
}

// Magic and reason length are checked before anything relies on them. Drawn must fit the bounds,
// must not answer a size-only request, and must match the asked size, or the natural size when
// none was asked; an asked size past the bounds cannot match. Sized, Refused and NoMemory must
// have a zero size, and Refused a reason; any other status is malformed.
bool SvgDrawing::State::TakeHeader() {
  const proto::AnswerHeader& h = Header;
  if (std::memcmp(h.Magic, proto::kMagic, sizeof h.Magic) != 0 || h.ReasonBytes > proto::kMaxReasonBytes) return false;
  const SvgDrawingRequest& r = Request;
  switch (h.Status) {
    case proto::kDrawn: {
      if (h.NaturalWidth < 1 || h.NaturalHeight < 1 || h.Width < 1 || h.Height < 1 || h.Width > r.MaxSide ||
          h.Height > r.MaxSide || int64_t{h.Width} * h.Height > r.MaxPixels || r.SizeOnly)
        return false;
      if (r.Width > 0 && (h.Width != r.Width || h.Height != r.Height)) return false;
      if (r.Width == 0 && (h.Width != h.NaturalWidth || h.Height != h.NaturalHeight)) return false;
      return true;
    }
    case proto::kSized:
      return h.NaturalWidth >= 1 && h.NaturalHeight >= 1 && h.Width == 0 && h.Height == 0;
    case proto::kRefused:
      return h.ReasonBytes > 0 && h.Width == 0 && h.Height == 0;
    case proto::kNoMemory:
      return h.Width == 0 && h.Height == 0;
    default:
      return false;
  }
}

// Each turn chooses where bytes go: straight into Header until it is full, into the spare buffer
// for the reason (no more than remains of it), or straight into the sink's rows. Width 100 gives
// 400-byte rows; after 1000 bytes read that is row 2, column 200; with stride 512 the read goes to
// Pixels + 1224 with room 200. Contiguous rows take the whole rest, capped at 16 MiB.
bool SvgDrawing::State::ReadAnswer() {
  for (;;) {
    char spare[4096];
    char* into = spare;
    size_t room = sizeof spare;
    if (HeaderRead < sizeof Header) {
      into = reinterpret_cast<char*>(&Header) + HeaderRead;
      room = sizeof Header - HeaderRead;
    } else if (Reason.size() < Header.ReasonBytes) {
      room = std::min<size_t>(room, Header.ReasonBytes - Reason.size());
    } else if (PixelsRead < PixelsTotal) {
      const int64_t rowBytes = int64_t{Header.Width} * 4;
      const int64_t row = PixelsRead / rowBytes, column = PixelsRead % rowBytes;
      into = reinterpret_cast<char*>(Pixels + row * Stride + column);
      room = static_cast<size_t>(Stride == rowBytes ? PixelsTotal - PixelsRead : rowBytes - column);
      room = std::min<size_t>(room, size_t{1} << 24);
    }
    const ssize_t n = read(Out, into, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return true;  // nothing more for now
    if (n == 0) {
      OutEnded = true;
      return true;
    }
    // Once the announced answer is whole, any further byte makes it malformed.
    if (Complete) return false;  // bytes past the answer
    if (HeaderRead < sizeof Header) {
      HeaderRead += static_cast<size_t>(n);
      // A partial header waits for more bytes.
      if (HeaderRead < sizeof Header) continue;
      if (!TakeHeader()) return false;
    } else if (Reason.size() < Header.ReasonBytes) {
      Reason.append(spare, static_cast<size_t>(n));
    } else {
      PixelsRead += n;
    }
    // The sink is asked once, only for Drawn, after the reason. A null pointer or a stride under
    // width * 4 kills the engine with NoMemory; Finish closes Out, and Advance sees Ended.
    if (HeaderRead == sizeof Header && Reason.size() == Header.ReasonBytes && !Pixels &&
        Header.Status == proto::kDrawn) {
      // The pixels' place, now that their size is known.
      Result.Width = Header.Width;
      Result.Height = Header.Height;
      Stride = 0;
      Pixels = Sink ? Sink(Header.Width, Header.Height, Stride) : nullptr;
      if (!Pixels || Stride < int64_t{Header.Width} * 4) {
        Kill();
        Finish(SvgDrawingResult::Outcome::NoMemory);
        return true;
      }
      PixelsTotal = int64_t{Header.Width} * Header.Height * 4;
    }
    // For answers without pixels PixelsTotal stays 0, so they are whole once header and reason are
    // in.
    Complete = HeaderRead == sizeof Header && Reason.size() == Header.ReasonBytes && PixelsRead == PixelsTotal;
  }
}

// Reads until nothing is left, keeping the first kComplaints bytes and dropping the rest, so the
// pipe keeps being emptied.
void SvgDrawing::State::ReadComplaints() {
  for (;;) {
    char piece[4096];
    const ssize_t n = read(Err, piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return;
    if (n == 0) {
      ErrEnded = true;
      return;
    }
    if (Complaints.size() < kComplaints)
      Complaints.append(piece, std::min(static_cast<size_t>(n), kComplaints - Complaints.size()));
  }
}

// The peak is raised by a compare-exchange loop that stops once the stored value is not below this
// engine's. Processor time is user plus system time.
void SvgDrawing::State::Ended_(int status, const rusage& use) {
  Pid = 0;
  int64_t peak = peakKb.load();
  while (use.ru_maxrss > peak && !peakKb.compare_exchange_weak(peak, use.ru_maxrss)) {
  }
  const double cpu = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                     static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
  const std::string panic = Panic(Complaints);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    // A clean exit still needs the whole answer. Its default case is NoMemory, the only other
    // status TakeHeader admits.
    if (!Complete) return Stopped("sa réponse est incomplète");
    Result.NaturalWidth = Header.NaturalWidth;
    Result.NaturalHeight = Header.NaturalHeight;
    switch (Header.Status) {
      case proto::kDrawn:
        return Finish(SvgDrawingResult::Outcome::Drawn);
      case proto::kSized:
        return Finish(SvgDrawingResult::Outcome::Sized);
      case proto::kRefused:
        return Finish(SvgDrawingResult::Outcome::Refused, Quoted(Reason));
      default:
        return Stopped("il a dépassé la mémoire qui lui est permise");
    }
  }
  // SIGXCPU, or SIGKILL after at least 1 s of processor time, is the processor bound, unless a
  // SIGKILL comes with a panic, which is then reported. Memory texts come before the panic, the
  // panic before the signal, the exit code last.
  if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || (WTERMSIG(status) == SIGKILL && cpu >= 1))) {
    // The processor time it allowed itself: SIGXCPU, then SIGKILL a
    // second later.
    if (WTERMSIG(status) == SIGXCPU || panic.empty())
      return Stopped("il a dépassé " + std::to_string(static_cast<int64_t>(std::lround(cpu))) + " s de calcul");
  }
  if (OutOfMemory(Complaints)) return Stopped("il a dépassé la mémoire qui lui est permise");
  if (!panic.empty()) return Stopped("erreur interne : « " + panic + " »");
  if (WIFSIGNALED(status)) return Stopped(SignalCause(WTERMSIG(status)));
  return Stopped("il a rendu le code de sortie " + std::to_string(WEXITSTATUS(status)));
}

// Start runs here, so a failure to start is already in Result and Done is true on return.
SvgDrawing::SvgDrawing(std::string_view bytes, const SvgDrawingRequest& request, SvgPixelSink sink)
    : s_(std::make_unique<State>()) {
  s_->Request = request;
  s_->Sink = std::move(sink);
  s_->Start(bytes);
}

// Kills and reaps a running engine; does nothing once ended.
SvgDrawing::~SvgDrawing() { Cancel(); }

void SvgDrawing::Cancel() {
  if (s_->Ended) return;
  s_->Kill();
  s_->Finish(SvgDrawingResult::Outcome::Cancelled);
}

bool SvgDrawing::Done() const { return s_->Ended; }
// 0 after Kill or reaping, and when the engine never started.
int SvgDrawing::Process() const { return s_->Pid; }
const SvgDrawingResult& SvgDrawing::Result() const { return s_->Result; }

// Each turn checks the stop, the deadline and the reaping, then polls for no longer than what
// remains of both the timeout and the deadline.
bool SvgDrawing::Advance(int timeoutMs, const SvgStop* stop) {
  State& s = *s_;
  // A negative timeout counts as 0: one turn of checks, with no poll.
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  while (!s.Ended) {
    if (stop && stop->Pulled()) {
      Cancel();
      break;
    }
    const Clock::time_point now = Clock::now();
    if (now >= s.Deadline) {
      s.Kill();
      s.Stopped("il n'a pas fini en " + std::to_string(s.WallSeconds) + " s");
      break;
    }
    if (s.OutEnded && s.ErrEnded) {
      // Both pipes closed: the engine is ending.
      int status = 0;
      rusage use{};
      // WNOHANG: 0 means the engine has not exited yet, and the next turn tries again.
      const pid_t r = wait4(s.Pid, &status, WNOHANG, &use);
      if (r == s.Pid) {
        s.Ended_(status, use);
        break;
      }
      // Any failure but EINTR means there is no child left to reap.
      if (r < 0 && errno != EINTR) {
        s.Pid = 0;
        s.Stopped("il a disparu");
        break;
      }
    }
    if (now >= until) break;
    const auto left = std::min(until, s.Deadline) - now;
    // Rounded up so a fraction of a millisecond left still waits 1 ms.
    int wait = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    pollfd fds[3];
    nfds_t count = 0;
    if (!s.OutEnded) fds[count++] = {s.Out, POLLIN, 0};
    if (!s.ErrEnded) fds[count++] = {s.Err, POLLIN, 0};
    // With both pipes ended, only the stop remains to poll; 5 ms brings the loop back to reap.
    if (count == 0) wait = std::min(wait, 5);  // reaped at the next turn
    // The stop's eventfd wakes the poll at once when pulled.
    if (stop && stop->Descriptor() >= 0) fds[count++] = {stop->Descriptor(), POLLIN, 0};
    // Poll's result is not needed: the reads after it are nonblocking and return at once when
    // empty.
    poll(fds, count, wait);
    if (!s.OutEnded && !s.ReadAnswer()) {
      s.Kill();
      s.Stopped("sa réponse est mal formée");
      break;
    }
    // ReadAnswer may have finished the drawing, which closes Err, so complaints are not read then.
    if (s.Ended) break;
    if (!s.ErrEnded) s.ReadComplaints();
  }
  return s.Ended;
}

SvgDrawingResult DrawSvg(std::string_view bytes, const SvgDrawingRequest& request, const SvgPixelSink& sink,
                         const SvgStop* stop) {
  SvgDrawing drawing(bytes, request, sink);
  // Turns of 1 s, so a pulled stop without a descriptor is still seen within a second.
  while (!drawing.Advance(1000, stop)) {
  }
  return drawing.Result();
}

uint64_t SvgDrawingsStarted() { return started.load(); }

int64_t SvgEnginePeakKb() { return peakKb.load(); }
// Lets a benchmark measure one run's engines alone.
void ResetSvgEnginePeak() { peakKb = 0; }

std::string SvgEnginePath() {
  // The context's setting comes first, then an executable beside the running program, then the
  // build's path when defined, else the beside path even though it failed the check.
  if (!ContextePlatform().SvgEngine.empty()) return ContextePlatform().SvgEngine;
  const std::string beside = ExecutableFolder() + proto::kProgramName;
  if (access(beside.c_str(), X_OK) == 0) return beside;
#ifdef GRAVELUNE_SVG_ENGINE
  return GRAVELUNE_SVG_ENGINE;
#else
  return beside;
#endif
}

}  // namespace platform
