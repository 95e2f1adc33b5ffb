#pragma once
// The base of the objects that load from and save to files and streams
// (the images derive from it): the file-to-stream plumbing and the resource
// name; reading and writing the stream are the subclasses'.  And the
// questions the engine asks of the file-access hooks.
#include <memory>
#include <string>

#include "foundation/flags.h"
#include "foundation/flux.h"
#include "gl/core/base_classes.h"

namespace gl {

enum class T3DDataFileCapability : uint8_t { dfcRead, dfcWrite };
using T3DDataFileCapabilities = foundation::Flags<T3DDataFileCapability>;

// A file as a stream: opened for reading (its bytes read at once; a file
// that cannot be read raises EFOpenError "Cannot open file "name"") or
// created (its bytes written by Commit to a temporary file renamed to the
// name; a failure raises EFCreateError "Cannot create file "name"", and a
// stream never committed leaves no file).
class TFileStream : public foundation::TFluxMemoire {
 public:
  enum class TMode { fmOpenRead, fmCreate };
  TFileStream(std::string fileName, TMode mode);
  void Commit();

 private:
  std::string fileName_;
};

class T3DDataFile : public T3DUpdateAbleObject {
 public:
  explicit T3DDataFile(TPersistent* owner = nullptr) : T3DUpdateAbleObject(owner) {}

  // What the class can do with files: [dfcRead] here.
  virtual T3DDataFileCapabilities Capabilities() const;
  // A new, empty object of the receiver's class with owner (each subclass
  // makes its own class); the contents are not copied.
  virtual std::unique_ptr<T3DDataFile> CreateCopy(TPersistent* owner) const;
  // ResourceName becomes the bare file name; the file is read through
  // LoadFromStream (the stream freed also on failure).
  virtual void LoadFromFile(const std::string& fileName);
  // ResourceName becomes the bare file name; SaveToStream writes the file,
  // which takes its name only once the whole stream is written.
  virtual void SaveToFile(const std::string& fileName);
  // Here: the failed assertion "Import for <class> to <stream class> not
  // available.".
  virtual void LoadFromStream(foundation::TFlux& stream);
  // Here: the failed assertion "Export for <class> to <stream class> not
  // available.".
  virtual void SaveToStream(foundation::TFlux& stream);
  virtual void Initialize() {}

  const std::string& ResourceName() const { return FResourceName; }
  void SetResourceName(std::string name) { FResourceName = std::move(name); }

 private:
  std::string FResourceName;
};

// True when both the stream and the file-existence hooks are installed, or
// an application file-access component exists.
bool AppFileIOInstalled();
// The file-existence hook's answer; else the application component's
// event's, when it exists and is assigned; else whether the file exists
// (symbolic links followed).
bool DataFileExists(const std::string& fileName);

}  // namespace gl
