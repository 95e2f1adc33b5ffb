#include "platform/files.h"

#include "platform/contexte_platform.h"
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string Home() {
  const char* h = std::getenv("HOME");
  return (h && *h) ? std::string(h) : std::string("/tmp");
}

std::string StripSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// Reads XDG_DOCUMENTS_DIR from the user-dirs file.
std::optional<std::string> XdgDocuments() {
  if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d && *d) return std::string(d);
  const char* cfg = std::getenv("XDG_CONFIG_HOME");
  const std::string file = ((cfg && *cfg) ? std::string(cfg) : Home() + "/.config") + "/user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_DOCUMENTS_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string v = line.substr(key.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.rfind("$HOME", 0) == 0) v = Home() + v.substr(5);
    return v;
  }
  return std::nullopt;
}

}  // namespace

std::string DocumentsFolder() {
  if (auto d = XdgDocuments(); d && FolderExists(*d)) return StripSlash(*d);
  const std::string docs = Home() + "/Documents";
  if (FolderExists(docs)) return docs;
  return StripSlash(Home());
}

std::string ExecutableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  return StripSlash(exe.parent_path().string()) + "/";
}

std::string ConfigFolder() {
  const char* cfg = std::getenv("XDG_CONFIG_HOME");
  const std::string base = (cfg && *cfg) ? StripSlash(cfg) : Home() + "/.config";
  return base + "/gravelune";
}

namespace {

// The folder of SessionTemporaryFolder, removed with its contents when the
// process ends.
class SessionFolder {
 public:
  SessionFolder() {
    const char* t = std::getenv("TMPDIR");
    std::string modele = ((t && t[0] == '/') ? StripSlash(t) : std::string("/tmp")) + "/gravelune-XXXXXX";
    if (::mkdtemp(modele.data())) path_ = modele + "/";
  }
  ~SessionFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  SessionFolder(const SessionFolder&) = delete;
  SessionFolder& operator=(const SessionFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

std::string SessionTemporaryFolder() {
  static const SessionFolder folder;  // outside the contexts: one per process, removed at its end
  // Removed meanwhile (a cleaner of old temporary files): made again.
  if (!folder.Path().empty() && !FolderExists(folder.Path()) && ::mkdir(folder.Path().c_str(), 0700) != 0)
    return std::string();
  return folder.Path();
}

std::string CurrentFolder() {
  std::error_code ec;
  const auto p = fs::current_path(ec);
  return ec ? std::string() : p.string();
}

bool SetCurrentFolder(const std::string& folder) {
  std::error_code ec;
  fs::current_path(folder, ec);
  return !ec;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
  std::vector<std::string> noms;
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  if (ec) return noms;
  for (const fs::directory_iterator fin; it != fin; it.increment(ec)) {
    if (ec) break;
    std::error_code ec2;
    if (it->is_regular_file(ec2)) noms.push_back(it->path().filename().string());
  }
  return noms;
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

bool IsWritableFolder(const std::string& folder) { return FolderExists(folder) && ::access(folder.c_str(), W_OK) == 0; }

std::optional<uint32_t> Attributes(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<uint32_t>(st.st_mode & 07777);
}

std::optional<FileStamp> StampOf(const std::string& path) {
  std::error_code e;
  const fs::path p(path);
  if (!fs::is_regular_file(p, e)) return std::nullopt;
  const uintmax_t size = fs::file_size(p, e);
  if (e) return std::nullopt;
  const fs::file_time_type t = fs::last_write_time(p, e);
  if (e) return std::nullopt;
  return FileStamp{static_cast<uint64_t>(size),
                   static_cast<int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count())};
}

bool ReadFile(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The string takes the file's size at once, then the bytes in pieces read
  // through a small buffer that stays in the cache: the string's pages are
  // written once, where filling it with zeros first and reading over them
  // wrote them twice.  A file that grows meanwhile (or a pipe, of size 0)
  // is read to its end all the same.
  struct stat st {};
  std::string out;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  bool ok = true;
  char morceau[1 << 16];
  for (;;) {
    const ssize_t r = ::read(fd, morceau, sizeof morceau);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      ok = r == 0;
      break;
    }
    out.append(morceau, static_cast<size_t>(r));
  }
  ::close(fd);
  if (!ok) return false;
  bytes.swap(out);
  return true;
}

FileReader::FileReader(const std::string& path) {
  // Something else than a regular file is not opened here: opening a pipe
  // could wait for a writer, and a second opening by ReadFile for another.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
    size_ = static_cast<uint64_t>(st.st_size);
  } else if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

FileReader::~FileReader() {
  if (fd_ >= 0) ::close(fd_);
}

int64_t FileReader::ReadAt(uint64_t offset, void* dest, size_t n) const {
  auto* d = static_cast<char*>(dest);
  size_t done = 0;
  while (done < n) {
    const ssize_t r = ::pread(fd_, d + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    done += static_cast<size_t>(r);
  }
  return static_cast<int64_t>(done);
}

std::string TemporaryNameBeside(const std::string& path) {
  static std::atomic<unsigned> counter{0};  // outside the contexts: only keeps names apart
  return path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
}

namespace {
// Every byte to the descriptor, through interruptions; false on a failed write.
bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(w);
  }
  return true;
}
// The folder of a path, as the system finds it (device and inode).
std::optional<std::pair<dev_t, ino_t>> FolderIdentity(const std::string& path) {
  const std::string folder = FolderOf(path);
  struct stat st {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0) return std::nullopt;
  return std::pair{st.st_dev, st.st_ino};
}

// The permission bits of the open document when path lies in its folder and
// is not the document itself; none otherwise.
std::optional<uint32_t> DocumentModeBeside(const std::string& path) {
  const auto& source = ContextePlatform().CurrentDocument;
  if (!source) return std::nullopt;
  const std::string document = source();
  // A bare name is a network never saved, not a file of the current folder.
  if (document.empty() || FolderOf(document).empty()) return std::nullopt;
  struct stat doc {};
  if (::stat(document.c_str(), &doc) != 0 || !S_ISREG(doc.st_mode)) return std::nullopt;
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0 && target.st_dev == doc.st_dev && target.st_ino == doc.st_ino)
    return std::nullopt;
  const auto here = FolderIdentity(path), there = FolderIdentity(document);
  if (!here || !there || *here != *there) return std::nullopt;
  return static_cast<uint32_t>(doc.st_mode & 0777);
}

// The permission bits of a file about to be written: those its temporary
// file is created with (the umask takes its part of them), and those it is
// given before it takes its name, when they are fixed.
struct ModeBits {
  mode_t Create = 0644;
  std::optional<uint32_t> Exact;
};

// The bits of a file written at path, with none that bound lacks when it is
// given.
ModeBits ModeToWrite(const std::string& path, std::optional<uint32_t> bound) {
  ModeBits m;
  const std::optional<uint32_t> own = Attributes(path);
  const std::optional<uint32_t> document = DocumentModeBeside(path);
  if (own) {
    // A replaced file: its own bits, less those the bounds lack.
    uint32_t bits = *own;
    if (bound) bits &= *bound | ~uint32_t{0777};
    if (document) bits &= *document | ~uint32_t{0777};
    m.Exact = bits;
  } else if (document) {
    // A new file beside the document: the document's bits.
    m.Exact = ((bound ? *bound & *document : *document) & 0777) | S_IRUSR | S_IWUSR;
  } else if (bound) {
    // A new copy elsewhere: what the umask leaves of its source's bits.
    m.Create = static_cast<mode_t>(*bound & 0666) | S_IRUSR | S_IWUSR;
    return m;
  }
  if (m.Exact) m.Create = static_cast<mode_t>(*m.Exact & 0666) | S_IRUSR | S_IWUSR;
  return m;
}

int OpenTemporary(const std::string& tmp, mode_t bits) {
  return ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, bits);
}

// Writes the bytes as WriteFileAtomic does, the bits limited by bound.
bool WriteAtomic(const std::string& path, std::string_view bytes, FileLock* lock, std::optional<uint32_t> bound) {
  const std::string tmp = TemporaryNameBeside(path);
  const ModeBits mode = ModeToWrite(path, bound);
  const int fd = OpenTemporary(tmp, mode.Create);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes);
  FileLock nouveau;
  if (ok && lock) nouveau.Take(tmp);
  // A file system without permissions keeps its own: no failure for that.
  if (ok && mode.Exact) (void)::fchmod(fd, static_cast<mode_t>(*mode.Exact));
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    // errno keeps the cause of the failure for the caller's message.
    const int cause = errno;
    ::unlink(tmp.c_str());
    errno = cause;
    return false;
  }
  if (lock) {
    // A file system without locks: the new file is taken after the rename.
    if (nouveau.Held())
      nouveau.Renamed(path);
    else
      nouveau.Take(path);
    *lock = std::move(nouveau);
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes, FileLock* lock) {
  return WriteAtomic(path, bytes, lock, std::nullopt);
}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)), tmp_(TemporaryNameBeside(path_)) {
  fd_ = OpenTemporary(tmp_, ModeToWrite(path_, std::nullopt).Create);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (committed_) return;
  const int cause = errno;
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(tmp_.c_str());
  }
  errno = cause;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0 || failed_ || committed_) return false;
  if (!WriteAll(fd_, bytes)) failed_ = true;
  return !failed_;
}

bool AtomicFileWriter::Commit() {
  if (fd_ < 0 || failed_ || committed_) return false;
  bool ok = true;
  // The bits of the moment of the rename; a file system without permissions
  // keeps its own.
  if (const std::optional<uint32_t> mode = ModeToWrite(path_, std::nullopt).Exact)
    (void)::fchmod(fd_, static_cast<mode_t>(*mode));
  if (::fsync(fd_) != 0) ok = false;
  if (::close(fd_) != 0) ok = false;
  fd_ = -1;
  if (ok && std::rename(tmp_.c_str(), path_.c_str()) != 0) ok = false;
  if (!ok) {
    const int cause = errno;
    ::unlink(tmp_.c_str());
    errno = cause;
    failed_ = true;
    return false;
  }
  committed_ = true;
  return true;
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::string bytes;
  return ReadFile(from, bytes) && WriteCopyAtomic(to, bytes, from);
}

bool WriteCopyAtomic(const std::string& path, std::string_view bytes, const std::string& source) {
  return WriteAtomic(path, bytes, nullptr, Attributes(source));
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string FolderOf(const std::string& path) {
  const size_t p = path.rfind('/');
  return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

std::string FileNameOf(const std::string& path) {
  const size_t p = path.rfind('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

std::string ExtensionOf(const std::string& path) {
  const std::string name = FileNameOf(path);
  const size_t p = name.rfind('.');
  return (p == std::string::npos || p == 0) ? std::string() : name.substr(p);
}

std::string ChangeExtension(const std::string& path, const std::string& ext) {
  const std::string e = ExtensionOf(path);
  return path.substr(0, path.size() - e.size()) + ext;
}

}  // namespace platform
