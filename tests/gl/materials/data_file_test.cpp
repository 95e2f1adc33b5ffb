// The data-file base: the resource name, the assertions of the base class's
// stream steps, atomic saving, copies of a subclass, and the file-access
// hooks with their guard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "gl/core/exceptions.h"
#include "gl/materials/contexte_gl_materials.h"
#include "gl/materials/data_file.h"
#include "platform/contextes.h"
#include "tests/support/dossier_temp.h"

using namespace gl;

namespace {

// A data file that keeps its stream's bytes.
class TBytesFile : public T3DDataFile {
 public:
  using T3DDataFile::T3DDataFile;
  // The base class offers reading only, whereas this subclass declares both reading and writing.
  T3DDataFileCapabilities Capabilities() const override {
    return {T3DDataFileCapability::dfcRead, T3DDataFileCapability::dfcWrite};
  }
  // The copy is a new empty object given the owner, and the bytes are not carried over.
  std::unique_ptr<T3DDataFile> CreateCopy(TPersistent* owner) const override {
    return std::make_unique<TBytesFile>(owner);
  }
  // Reads everything from the stream's current position to its end.
  void LoadFromStream(foundation::TFlux& stream) override {
    bytes.resize(stream.Taille() - stream.Position());
    stream.Lit(bytes.data(), bytes.size());
  }
  // The bytes reach the stream before the optional throw, so a failing save has already written
  // its output when it raises.
  void SaveToStream(foundation::TFlux& stream) override {
    stream.Ecrit(bytes.data(), bytes.size());
    if (failSave) throw EWriteError("Stream write error");
  }
  std::string bytes;
  bool failSave = false;
};

// Returns the message of an EAssertionFailed, or an empty string when the call raises none; other
// exceptions pass through.
std::string AssertionOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EAssertionFailed& e) {
    return e.Message();
  }
  return "";
}

}  // namespace

TEST(DataFile, LoadingAndSaving) {
  testsupport::DossierTemp dossier;
  std::filesystem::create_directories(dossier.Fichier("a/b"));
  const std::string path = dossier.Fichier("a/b/c.bmp");
  testsupport::EcritOctets(path, "BM");

  T3DDataFile base;
  EXPECT_EQ(base.Capabilities(), T3DDataFileCapabilities{T3DDataFileCapability::dfcRead});
  // The base class refuses import and export with an assertion, yet each call still records the
  // file's name part as the resource name.
  EXPECT_EQ(AssertionOf([&] { base.LoadFromFile(path); }), "Import for T3DDataFile to TFileStream not available.");
  EXPECT_EQ(base.ResourceName(), "c.bmp");
  const std::string other = dossier.Fichier("other.bmp");
  EXPECT_EQ(AssertionOf([&] { base.SaveToFile(other); }), "Export for T3DDataFile to TFileStream not available.");
  EXPECT_EQ(base.ResourceName(), "other.bmp");
  EXPECT_FALSE(std::filesystem::exists(other)) << "nothing written";
  // A missing file raises the open error rather than the assertion.
  EXPECT_THROW(base.LoadFromFile(dossier.Fichier("missing.bmp")), EFOpenError);

  TBytesFile file;
  file.LoadFromFile(path);
  EXPECT_EQ(file.bytes, "BM");
  file.bytes = "new bytes";
  file.SaveToFile(path);
  EXPECT_EQ(testsupport::LitOctets(path), "new bytes");
  // A save that fails half-way leaves the file as it was.
  file.bytes = "half";
  file.failSave = true;
  // The throw comes after the bytes were written. The target still holds its old contents, and the
  // folder holds only c.bmp, so the partial write never reaches the file.
  EXPECT_THROW(file.SaveToFile(path), EWriteError);
  EXPECT_EQ(testsupport::LitOctets(path), "new bytes");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier.Fichier("a/b")),
                          std::filesystem::directory_iterator()),
            1) << "no temporary file left";

  TBytesFile owner;
  const auto copy = file.CreateCopy(&owner);
  ASSERT_NE(dynamic_cast<TBytesFile*>(copy.get()), nullptr);
  EXPECT_EQ(copy->Owner(), &owner);
  EXPECT_EQ(static_cast<TBytesFile*>(copy.get())->bytes, "") << "the contents are not copied";
}

TEST(DataFile, FileAccessHooks) {
  testsupport::DossierTemp dossier;
  const std::string file = dossier.Fichier("texture.jpg");
  testsupport::EcritOctets(file, "x");
  ASSERT_EQ(symlink(file.c_str(), dossier.Fichier("link.jpg").c_str()), 0);
  ASSERT_EQ(symlink(dossier.Fichier("gone.jpg").c_str(), dossier.Fichier("dangling.jpg").c_str()), 0);

  EXPECT_FALSE(AppFileIOInstalled());
  EXPECT_TRUE(DataFileExists(file));
  EXPECT_TRUE(DataFileExists(dossier.Fichier("link.jpg")));
  // A dangling link counts as absent, so links are followed to their target.
  EXPECT_FALSE(DataFileExists(dossier.Fichier("dangling.jpg")));
  EXPECT_FALSE(DataFileExists(dossier.Fichier("missing.jpg")));

  T3DApplicationFileIO component;
  {
    // One guard of every folder's context restores the hooks.
    auto guards = platform::GardesTousContextes();
    TContexteGlMaterials& c = ContexteGlMaterials();
    c.ApplicationFileIO = &component;
    EXPECT_TRUE(AppFileIOInstalled());
    EXPECT_TRUE(DataFileExists(file)) << "an event not assigned leaves the file system's answer";
    component.OnFileExists = [](const std::string& name) { return name == "virtual"; };
    EXPECT_TRUE(DataFileExists("virtual"));
    // Once OnFileExists is set, its answer replaces the file system's, and the real file reads as
    // absent.
    EXPECT_FALSE(DataFileExists(file));
    c.FileExistsEvent = [](const std::string&) { return true; };
    EXPECT_TRUE(DataFileExists(file)) << "the hook answers first";
    c.ApplicationFileIO = nullptr;
    EXPECT_FALSE(AppFileIOInstalled()) << "an existence hook without a stream hook";
    c.FileStreamEvent = [](const std::string&, int) { return std::unique_ptr<foundation::TFlux>(); };
    // A stream hook alone is enough for AppFileIOInstalled.
    EXPECT_TRUE(AppFileIOInstalled());
    while (!guards.empty()) guards.pop_back();
  }
  // After the guards go, the hooks set inside the block are gone: nothing is installed, and the
  // always-true existence hook no longer answers for the missing file.
  EXPECT_FALSE(AppFileIOInstalled());
  EXPECT_FALSE(DataFileExists(dossier.Fichier("missing.jpg")));
}
