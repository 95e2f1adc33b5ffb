/*
 * Implements the file plumbing of data files. A file stream reads the whole file into memory when
 * opened, or buffers writes until Commit stores them atomically. LoadFromFile and SaveToFile name
 * the resource after the bare file name and route through the stream methods, which here only fail
 * an assertion. The existence check asks the installed hooks before asking the file system.
 */
#include "gl/materials/data_file.h"

#include <filesystem>
#include <system_error>

#include "gl/core/exceptions.h"
#include "gl/materials/contexte_gl_materials.h"
#include "platform/files.h"

namespace gl {

namespace {

// Only '/' separates parts: "a/b.png" gives "b.png", and a name without a slash comes back whole.
std::string BareName(const std::string& fileName) {
  const size_t slash = fileName.find_last_of('/');
  return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

std::string ReadWhole(const std::string& fileName) {
  std::string bytes;
  if (!platform::ReadFile(fileName, bytes)) throw EFOpenError("Cannot open file \"" + fileName + "\"");
  return bytes;
}

}  // namespace

// A read stream loads eagerly, so a missing file raises before the name member is built; a created
// stream starts empty.
TFileStream::TFileStream(std::string fileName, TMode mode)
    : foundation::TFluxMemoire(mode == TMode::fmOpenRead ? ReadWhole(fileName) : std::string()),
      fileName_(std::move(fileName)) {}

void TFileStream::Commit() {
  if (!platform::WriteFileAtomic(fileName_, Octets())) throw EFCreateError("Cannot create file \"" + fileName_ + "\"");
}

T3DDataFileCapabilities T3DDataFile::Capabilities() const { return {T3DDataFileCapability::dfcRead}; }

std::unique_ptr<T3DDataFile> T3DDataFile::CreateCopy(TPersistent* owner) const {
  return std::make_unique<T3DDataFile>(owner);
}

void T3DDataFile::LoadFromFile(const std::string& fileName) {
  SetResourceName(BareName(fileName));
  TFileStream stream(fileName, TFileStream::TMode::fmOpenRead);
  LoadFromStream(stream);
}

void T3DDataFile::SaveToFile(const std::string& fileName) {
  SetResourceName(BareName(fileName));
  TFileStream stream(fileName, TFileStream::TMode::fmCreate);
  SaveToStream(stream);
  // Commit runs only after SaveToStream returns, so an exception while writing leaves the target
  // file untouched.
  stream.Commit();
}

void T3DDataFile::LoadFromStream(foundation::TFlux& stream) {
  const std::string message =
      "Import for " + ClassName() + " to " + ClassNameOf(typeid(stream)) + " not available.";
  AssertionFailed(message.c_str());
}

void T3DDataFile::SaveToStream(foundation::TFlux& stream) {
  const std::string message =
      "Export for " + ClassName() + " to " + ClassNameOf(typeid(stream)) + " not available.";
  AssertionFailed(message.c_str());
}

bool AppFileIOInstalled() {
  const TContexteGlMaterials& c = ContexteGlMaterials();
  return (c.FileStreamEvent && c.FileExistsEvent) || c.ApplicationFileIO != nullptr;
}

bool DataFileExists(const std::string& fileName) {
  const TContexteGlMaterials& c = ContexteGlMaterials();
  if (c.FileExistsEvent) return c.FileExistsEvent(fileName);
  if (c.ApplicationFileIO && c.ApplicationFileIO->OnFileExists) return c.ApplicationFileIO->OnFileExists(fileName);
  // The error_code overload keeps an unreadable path from throwing; such a path then counts as
  // absent.
  std::error_code error;
  return std::filesystem::exists(fileName, error);
}

}  // namespace gl
