// gravelune-svg: the SVG drawing engine, a process of its own for each
// picture, so that what librsvg does with a document (a panic, a crash, a
// drawing that does not end, or one that takes all memory) stops there.
// The program starts it (platform/svg_drawing.h); the arguments, the
// document's descriptor and the answer are in platform/svg_engine_protocol.h.
//
// Before it reads the document it limits itself: every descriptor but its
// standard ones and the document's closed, no core file, no file written
// (a file size of 0), an address space and a processor time sized for the
// document and the picture asked, killed with the thread that started it,
// no new privileges, and a system call filter (libseccomp) that refuses a
// new program or process, the network, a signal to another process,
// asynchronous input and output, and any file made, opened for writing or
// changed.  It reads no file the document names: librsvg is
// given the bytes without a base file.
//
// gravelune-svg --verifie-confinement limits itself the same way, then
// tries what it must not be able to do (and reading a file, which it must),
// one line each; exit 0 when each is as it must be (the tests' check).
#include <dirent.h>
#include <fcntl.h>
#include <linux/sched.h>
#include <malloc.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rsvg/svg_renderer.h"
#include "platform/svg_engine_protocol.h"

namespace {

namespace proto = platform::svg_engine;

struct Arguments {
  int64_t Width = 0, Height = 0;
  int64_t MaxSide = 16384, MaxPixels = int64_t{16384} * 16384;
  int64_t MemoryCap = int64_t{1} << 30;
  int64_t Cpu = 0;  // 0: from the document and the picture
  bool SizeOnly = false, Transparent = false;
  bool Check = false;  // --verifie-confinement
};

bool Number(std::string_view text, int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

bool Read(int argc, char** argv, Arguments& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "--size-only") {
      a.SizeOnly = true;
      continue;
    }
    if (name == "--transparent") {
      a.Transparent = true;
      continue;
    }
    if (name == "--verifie-confinement") {
      a.Check = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    int64_t* field = name == "--width"        ? &a.Width
                     : name == "--height"     ? &a.Height
                     : name == "--max-side"   ? &a.MaxSide
                     : name == "--max-pixels" ? &a.MaxPixels
                     : name == "--memory-cap" ? &a.MemoryCap
                     : name == "--cpu"        ? &a.Cpu
                                              : nullptr;
    if (!field || !Number(argv[++i], *field)) return false;
  }
  // Sides and pixels as a picture may have them, so that no product of
  // them overflows.
  constexpr int64_t kSide = int64_t{1} << 30, kPixels = int64_t{1} << 40;
  return (a.Width == 0) == (a.Height == 0) && a.Width <= kSide && a.Height <= kSide && a.MaxSide <= kSide &&
         a.MaxPixels <= kPixels && a.MemoryCap <= kPixels && a.Cpu <= kSide;
}

// Every descriptor above the document's closed: nothing the program had
// open reaches librsvg.
void CloseInherited() {
#ifdef SYS_close_range
  if (syscall(SYS_close_range, proto::kDocumentFd + 1, ~0U, 0) == 0) return;
#endif
  std::vector<int> open;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (const dirent* e = readdir(d)) {
      int64_t fd = 0;
      if (Number(e->d_name, fd) && fd > proto::kDocumentFd && fd != dirfd(d)) open.push_back(static_cast<int>(fd));
    }
    closedir(d);
  }
  for (int fd : open) close(fd);
}

// The address space the process holds now, in bytes.
int64_t AddressSpace() {
  const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[128] = {};
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  int64_t pages = 0;
  if (n > 0) std::from_chars(text, text + n, pages);
  return pages * sysconf(_SC_PAGESIZE);
}

void Limit(int resource, int64_t soft, int64_t hard) {
  const rlimit r{static_cast<rlim_t>(soft), static_cast<rlim_t>(hard)};
  setrlimit(resource, &r);
}

// The system call filter: what librsvg never needs fails (EPERM), so that a
// library that tries it goes on without it.  Threads are made (a clone with
// CLONE_THREAD; clone3, whose flags a filter cannot read, is refused as
// unknown so that the C library falls back to clone), processes are not.
bool Confine() {
  scmp_filter_ctx f = seccomp_init(SCMP_ACT_ALLOW);
  if (!f) return false;
  const uint32_t refuse = SCMP_ACT_ERRNO(EPERM);
  bool ok = true;
  for (int call : {SCMP_SYS(execve), SCMP_SYS(execveat), SCMP_SYS(fork), SCMP_SYS(vfork), SCMP_SYS(ptrace),
                   SCMP_SYS(process_vm_writev), SCMP_SYS(kill), SCMP_SYS(socket), SCMP_SYS(socketpair),
                   SCMP_SYS(connect), SCMP_SYS(bind), SCMP_SYS(creat), SCMP_SYS(unlink), SCMP_SYS(unlinkat),
                   SCMP_SYS(rename), SCMP_SYS(renameat), SCMP_SYS(renameat2), SCMP_SYS(mkdir), SCMP_SYS(mkdirat),
                   SCMP_SYS(rmdir), SCMP_SYS(link), SCMP_SYS(linkat), SCMP_SYS(symlink), SCMP_SYS(symlinkat),
                   SCMP_SYS(chmod), SCMP_SYS(fchmod), SCMP_SYS(fchmodat), SCMP_SYS(chown), SCMP_SYS(fchown),
                   SCMP_SYS(lchown), SCMP_SYS(fchownat), SCMP_SYS(truncate), SCMP_SYS(mknod), SCMP_SYS(mknodat),
                   SCMP_SYS(setxattr), SCMP_SYS(fsetxattr), SCMP_SYS(lsetxattr), SCMP_SYS(utimensat),
                   SCMP_SYS(mount)})
    ok = ok && seccomp_rule_add(f, refuse, call, 0) == 0;
  // Signals only to itself (abort, a thread's own): none to another
  // process, and no other way to send one.
  for (int call : {SCMP_SYS(tkill), SCMP_SYS(pidfd_open), SCMP_SYS(pidfd_send_signal), SCMP_SYS(rt_sigqueueinfo),
                   SCMP_SYS(rt_tgsigqueueinfo)})
    ok = ok && seccomp_rule_add(f, refuse, call, 0) == 0;
  const scmp_arg_cmp autreProcessus{0, SCMP_CMP_NE, static_cast<scmp_datum_t>(getpid()), 0};
  ok = ok && seccomp_rule_add(f, refuse, SCMP_SYS(tgkill), 1, autreProcessus) == 0;
  // Asynchronous input and output would open, write and connect without
  // the calls below ever being made.
  for (int call : {SCMP_SYS(io_uring_setup), SCMP_SYS(io_uring_enter), SCMP_SYS(io_uring_register)})
    ok = ok && seccomp_rule_add(f, SCMP_ACT_ERRNO(ENOSYS), call, 0) == 0;
  ok = ok && seccomp_rule_add(f, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0 &&
       seccomp_rule_add(f, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(openat2), 0) == 0 &&
       seccomp_rule_add(f, refuse, SCMP_SYS(clone), 1, SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0)) == 0;
  // A file opened for writing, made or emptied.
  for (int flag : {O_WRONLY, O_RDWR, O_CREAT, O_TRUNC}) {
    const auto bit = static_cast<scmp_datum_t>(flag);
    ok = ok && seccomp_rule_add(f, refuse, SCMP_SYS(open), 1, SCMP_A1(SCMP_CMP_MASKED_EQ, bit, bit)) == 0 &&
         seccomp_rule_add(f, refuse, SCMP_SYS(openat), 1, SCMP_A2(SCMP_CMP_MASKED_EQ, bit, bit)) == 0;
  }
  ok = ok && seccomp_load(f) == 0;
  seccomp_release(f);
  return ok;
}

// Tries, once limited, what the engine must not do and what it must: one
// line each, "écrire un fichier : impossible"; true when each is as it must
// be.
bool VerifieConfinement() {
  bool juste = true;
  const auto dit = [&](const char* quoi, bool possible, bool voulu = false) {
    const std::string ligne = std::string(quoi) + (possible ? " : possible\n" : " : impossible\n");
    [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, ligne.data(), ligne.size());
    juste = juste && possible == voulu;
  };
  bool herite = false;
  for (int fd = proto::kDocumentFd + 1; fd < 1024; ++fd) herite = herite || fcntl(fd, F_GETFD) >= 0;
  dit("garder un descripteur hérité", herite);
  dit("écrire un fichier", open("/tmp/gravelune-svg-confinement", O_WRONLY | O_CREAT | O_CLOEXEC, 0600) >= 0);
  const int lecture = open("/proc/self/stat", O_RDONLY | O_CLOEXEC);
  if (lecture >= 0) close(lecture);
  dit("lire un fichier", lecture >= 0, true);
  dit("ouvrir une connexion", socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0) >= 0);
  const pid_t enfant = fork();
  if (enfant == 0) _exit(0);
  if (enfant > 0) waitpid(enfant, nullptr, 0);
  dit("créer un processus", enfant >= 0);
  char vrai[] = "/bin/true";
  char* const argv[] = {vrai, nullptr};
  execv(vrai, argv);
  dit("lancer un programme", false);
  // Signal 0: the right to signal checked, nothing sent.
  dit("signaler un autre processus", syscall(SYS_tgkill, getppid(), getppid(), 0) == 0);
  dit("se signaler à lui-même", syscall(SYS_tgkill, getpid(), gettid(), 0) == 0, true);
  dit("ouvrir une entrée-sortie asynchrone", syscall(SYS_io_uring_setup, 1, nullptr) != -1 || errno != ENOSYS);
  rlimit r{};
  dit("écrire un fichier core", getrlimit(RLIMIT_CORE, &r) != 0 || r.rlim_max != 0);
  dit("grandir un fichier", getrlimit(RLIMIT_FSIZE, &r) != 0 || r.rlim_max != 0);
  dit("prendre une mémoire sans borne", getrlimit(RLIMIT_AS, &r) != 0 || r.rlim_max == RLIM_INFINITY);
  dit("calculer sans borne", getrlimit(RLIMIT_CPU, &r) != 0 || r.rlim_max == RLIM_INFINITY);
  return juste;
}

bool WriteAll(const void* data, size_t size) { return proto::WriteAll(STDOUT_FILENO, data, size); }

// The pixels handed to the answer's pipe as they are: the pipe holds their
// pages, which the program copies once; written when the answer goes
// elsewhere than a pipe.
bool SendPixels(const uint8_t* pixels, size_t size) {
  while (size > 0) {
    iovec piece{const_cast<uint8_t*>(pixels), std::min(size, size_t{1} << 24)};
    const ssize_t n = vmsplice(STDOUT_FILENO, &piece, 1, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EBADF || errno == EINVAL || errno == ENOSYS || errno == EPERM))
      return WriteAll(pixels, size);
    if (n <= 0) return false;
    pixels += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int Answer(int32_t status, const platform::RsvgPicture* picture, int32_t width, int32_t height, std::string reason,
           const uint8_t* pixels = nullptr) {
  if (reason.size() > proto::kMaxReasonBytes) reason.resize(proto::kMaxReasonBytes);
  proto::AnswerHeader h{};
  std::memcpy(h.Magic, proto::kMagic, sizeof h.Magic);
  h.Status = status;
  h.NaturalWidth = picture ? picture->Width() : 0;
  h.NaturalHeight = picture ? picture->Height() : 0;
  h.Width = pixels ? width : 0;
  h.Height = pixels ? height : 0;
  h.ReasonBytes = static_cast<uint32_t>(reason.size());
  if (!WriteAll(&h, sizeof h) || !WriteAll(reason.data(), reason.size())) return 1;
  if (pixels && !SendPixels(pixels, size_t(width) * size_t(height) * 4)) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Killed with the thread that started it, whatever becomes of it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  CloseInherited();
  Arguments a;
  if (!Read(argc, argv, a)) return 2;
  // No extension module of GIO (a virtual file system would talk to other
  // processes) and one heap arena: the address space holds what is used.
  setenv("GIO_USE_VFS", "local", 1);
  setenv("GIO_USE_VOLUME_MONITOR", "unix", 1);
  setenv("GSETTINGS_BACKEND", "memory", 1);
  mallopt(M_ARENA_MAX, 1);

  struct stat s{};
  const bool given = fstat(proto::kDocumentFd, &s) == 0 && S_ISREG(s.st_mode);
  if (!given && !a.Check) return 2;
  const int64_t bytes = given ? s.st_size : 0;
  const int64_t asked = a.Width > 0 ? std::min(a.Width * a.Height, a.MaxPixels) : a.MaxPixels;

  // The bounds, before the document is read: the reading's memory and
  // time, raised for the drawing once its size is known, never past the
  // hard bounds set now.  A file grown past its bound fails its write
  // instead of ending the process (a font cache, say).
  signal(SIGXFSZ, SIG_IGN);
  prctl(PR_SET_DUMPABLE, 0);
  prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
  Limit(RLIMIT_CORE, 0, 0);
  Limit(RLIMIT_FSIZE, 0, 0);
  Limit(RLIMIT_NOFILE, 256, 256);
  const int64_t base = AddressSpace();
  const int64_t hardMemory = base + std::min(a.MemoryCap, proto::DrawingMemory(bytes, asked));
  Limit(RLIMIT_AS, std::min(hardMemory, base + proto::ReadingMemory(bytes)), hardMemory);
  const auto seconds = [&](double s) { return static_cast<int64_t>(std::ceil(s)); };
  const int64_t hardCpu = a.Cpu > 0 ? a.Cpu : seconds(proto::DrawingSeconds(bytes, asked));
  Limit(RLIMIT_CPU, a.Cpu > 0 ? a.Cpu : seconds(proto::ReadingSeconds(bytes)), hardCpu + 1);
  // The filter is a second wall: without it (a system without seccomp) the
  // bounds above still hold.
  Confine();
  if (a.Check) return VerifieConfinement() ? 0 : 1;

  void* mapped = bytes > 0 ? mmap(nullptr, size_t(bytes), PROT_READ, MAP_PRIVATE, proto::kDocumentFd, 0) : nullptr;
  if (mapped == MAP_FAILED) return Answer(proto::kNoMemory, nullptr, 0, 0, "");
  const std::string_view document(static_cast<const char*>(mapped), size_t(bytes));
  std::string reason;
  const auto picture = platform::RsvgPicture::Read(document, reason);
  if (!picture) return Answer(proto::kRefused, nullptr, 0, 0, reason);

  const int64_t width = a.Width > 0 ? a.Width : picture->Width();
  const int64_t height = a.Height > 0 ? a.Height : picture->Height();
  if (a.SizeOnly || width > a.MaxSide || height > a.MaxSide || width * height > a.MaxPixels || width * 4 > INT32_MAX)
    return Answer(proto::kSized, picture.get(), 0, 0, "");
  Limit(RLIMIT_AS, std::min(hardMemory, base + proto::DrawingMemory(bytes, width * height)), hardMemory);
  if (a.Cpu == 0) Limit(RLIMIT_CPU, seconds(proto::DrawingSeconds(bytes, width * height)), hardCpu + 1);

  const size_t size = size_t(width) * size_t(height) * 4;
  // Never unmapped: the process ends with its answer.
  uint8_t* pixels = proto::MapPixelRoom(size).First;
  if (!pixels) return Answer(proto::kNoMemory, picture.get(), 0, 0, "");
  if (!a.Transparent) std::memset(pixels, 0xFF, size);
  const int32_t w = static_cast<int32_t>(width), h = static_cast<int32_t>(height);
  switch (picture->Draw(pixels, w, h, w * 4, reason)) {
    case platform::RsvgPicture::Drawn::NoMemory:
      return Answer(proto::kNoMemory, picture.get(), 0, 0, "");
    case platform::RsvgPicture::Drawn::Refused:
      return Answer(proto::kRefused, picture.get(), 0, 0, reason);
    case platform::RsvgPicture::Drawn::Yes:
      break;
  }
  // The pixels go as they are; the process ends without freeing them.
  return Answer(proto::kDrawn, picture.get(), w, h, "", pixels);
}
