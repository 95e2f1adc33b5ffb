#pragma once
// File-system services: special folders, attributes, copies and safe writes.
// Paths are UTF-8 texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileLock;

// The user's documents folder (XDG_DOCUMENTS_DIR, else ~/Documents when it
// exists, else the home folder), with no trailing separator.
std::string DocumentsFolder();
// Folder of the running executable, with a trailing separator.
std::string ExecutableFolder();
// The folder for the user's configuration files: XDG_CONFIG_HOME (when set,
// else ~/.config) followed by "/gravelune", the toolkit's application
// configuration folder of the program.
std::string ConfigFolder();

// A folder of this process's own for temporary files (mode 0700), made on
// first use in TMPDIR (else /tmp), with a trailing separator; removed with
// what it holds when the process ends normally.  Empty when it cannot be
// made.
std::string SessionTemporaryFolder();

std::string CurrentFolder();
bool SetCurrentFolder(const std::string& folder);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
bool IsWritableFolder(const std::string& folder);
// The names (without folder) of the regular files of a folder ("" for the
// current folder), in no particular order; empty when it cannot be read.
std::vector<std::string> FileNamesIn(const std::string& folder);

// Raw permission bits of a file (never changed by the program: an open
// document is held by a FileLock, file_lock.h).
std::optional<uint32_t> Attributes(const std::string& path);

// A regular file's size and last modification time (nanoseconds of the
// file system's clock): what tells that it changed.  None when it cannot be
// read.
struct FileStamp {
  uint64_t Size = 0;
  int64_t Modified = 0;
  bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> StampOf(const std::string& path);

// Whole-file read; false when the file cannot be read.
bool ReadFile(const std::string& path, std::string& bytes);
// A file opened for reading pieces of it at any offset: a reader walks a
// large file through a small buffer instead of holding the whole of it.
class FileReader {
 public:
  explicit FileReader(const std::string& path);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // A regular file was opened; anything else (a pipe, a device, a folder)
  // is not, and only ReadFile reads it.
  bool Opened() const { return fd_ >= 0; }
  // The file's size when it was opened.
  uint64_t Size() const { return size_; }
  // Up to n bytes from the offset (fewer at the end of the file); -1 when
  // the read failed.
  int64_t ReadAt(uint64_t offset, void* dest, size_t n) const;

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};
// Writes the bytes to a temporary file beside the target, flushes it to disk
// and renames it over the target: the target is either left as it was or
// replaced whole.  The new file's permission bits are a replaced target's
// own, else what the umask gives a new file; but a file written beside the
// open document (ContextePlatform().CurrentDocument: in the document's
// folder, not the document itself) has none that the document lacks, and a
// new one there takes the document's (with reading and writing for its
// owner): a restricted survey is not readable through its backup, its
// companion, its exports or a copy saved under another name beside it.  A
// network never saved has no document file: its new file keeps the umask's
// bits.  The temporary file never has more bits than the new file will.
// With a lock, the new file is locked before it takes the target's name and
// the lock moves there on success (whatever it held before is released):
// the file is never found at its name unlocked.  On failure errno tells why
// (a full disk, a read-only medium, a refused write).
bool WriteFileAtomic(const std::string& path, std::string_view bytes, FileLock* lock = nullptr);
// A file written piece by piece under the rules of WriteFileAtomic (no
// lock): the pieces go to a temporary file beside the target, which takes
// the target's name only at Commit.  A writer destroyed without a successful
// Commit removes its temporary file, so a failed or abandoned writing leaves
// nothing behind.  For files too large to be held in memory first.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::string path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False when the temporary file could not be created (errno tells why).
  bool Opened() const { return fd_ >= 0; }
  // False once any write has failed; later writes are dropped.
  bool Write(std::string_view bytes);
  // Flushes the temporary file to disk and renames it over the target (with
  // the permission bits of WriteFileAtomic); false, and the target
  // untouched, on failure.
  bool Commit();

 private:
  std::string path_;
  std::string tmp_;
  int fd_ = -1;
  bool failed_ = false;
  bool committed_ = false;
};

// Copies a file through WriteFileAtomic; the copy has no permission bit its
// source lacks (a backup is no more readable than the file it saves).
bool CopyFile(const std::string& from, const std::string& to);
// Writes bytes read from the file source as CopyFile writes them.
bool WriteCopyAtomic(const std::string& path, std::string_view bytes, const std::string& source);
bool RemoveFile(const std::string& path);

// A temporary-file name beside path, unique to this process.
std::string TemporaryNameBeside(const std::string& path);

// Path helpers on '/' separated paths.
std::string FolderOf(const std::string& path);    // with trailing '/', "" for a bare name
std::string FileNameOf(const std::string& path);  // last component
std::string ExtensionOf(const std::string& path); // ".ext" of the last component or ""
std::string ChangeExtension(const std::string& path, const std::string& ext);  // ext with its dot

}  // namespace platform
