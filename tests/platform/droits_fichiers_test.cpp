// The permission bits of the files the program writes: beside the open
// document they take the document's and never widen a file they replace;
// the document keeps its own; a copy has none its source lacks; elsewhere,
// and with no document file (a network never saved), nothing changes.  The
// process's temporary folder is its own and goes when the process ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/contexte_platform.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"

using namespace platform;

namespace {

uint32_t Bits(const std::string& chemin) { return Attributes(chemin).value_or(07777) & 0777; }

// The umask set for the test and put back after it.
class GardeUmask {
 public:
  explicit GardeUmask(mode_t masque) : avant_(::umask(masque)) {}
  ~GardeUmask() { ::umask(avant_); }
  GardeUmask(const GardeUmask&) = delete;
  GardeUmask& operator=(const GardeUmask&) = delete;

 private:
  mode_t avant_;
};

std::string EnOctal(uint32_t m) {
  char t[8];
  std::snprintf(t, sizeof t, "%04o", m);
  return t;
}

}  // namespace

TEST(DroitsFichiers, FichiersEcritsACoteDuDocument) {
  GardeContextePlatform garde;
  GardeUmask umask(022);
  for (const uint32_t modeDocument : {0600u, 0640u, 0664u}) {
    SCOPED_TRACE("document " + EnOctal(modeDocument));
    testsupport::DossierTemp dossier, ailleurs;
    const std::string document = dossier.Fichier("gouffre.cav");
    ASSERT_TRUE(WriteFileAtomic(document, "doc"));
    ASSERT_EQ(::chmod(document.c_str(), modeDocument), 0);
    ContextePlatform().CurrentDocument = [&] { return document; };
    // Files left at 0644 by an earlier program, and one the user restricted.
    for (const char* nom : {"gouffre.$$$Cav", "gouffre.CFG", "ancien.csv", "restreint.svg"})
      testsupport::EcritOctets(dossier.Fichier(nom), "avant");
    for (const char* nom : {"gouffre.$$$Cav", "gouffre.CFG", "ancien.csv"})
      ASSERT_EQ(::chmod(dossier.Fichier(nom).c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dossier.Fichier("restreint.svg").c_str(), 0600), 0);

    ASSERT_TRUE(CopyFile(document, dossier.Fichier("gouffre.$$$Cav")));
    ASSERT_TRUE(WriteFileAtomic(dossier.Fichier("gouffre.CFG"), "cfg"));
    ASSERT_TRUE(WriteFileAtomic(dossier.Fichier("ancien.csv"), "csv"));
    ASSERT_TRUE(WriteFileAtomic(dossier.Fichier("restreint.svg"), "svg"));
    ASSERT_TRUE(WriteFileAtomic(dossier.Fichier("points.txt"), "txt"));
    {
      AtomicFileWriter w(dossier.Fichier("page.jpg"));
      ASSERT_TRUE(w.Write("jpg"));
      ASSERT_TRUE(w.Commit());
    }
    {
      AtomicFileWriter w(dossier.Fichier("ancien.csv"));
      ASSERT_TRUE(w.Write("csv 2"));
      ASSERT_TRUE(w.Commit());
    }
    // The document rewritten under its lock, and saved under another name
    // beside itself.
    FileLock verrou;
    ASSERT_TRUE(WriteFileAtomic(document, "doc 2", &verrou));
    FileLock autre;
    ASSERT_TRUE(WriteFileAtomic(dossier.Fichier("copie.cav"), "doc", &autre));
    // An export into another folder, and a copy of the document there.
    ASSERT_TRUE(WriteFileAtomic(ailleurs.Fichier("export.kml"), "kml"));
    ASSERT_TRUE(CopyFile(document, ailleurs.Fichier("copie.cav")));

    const uint32_t replace0644 = 0644 & modeDocument;
    struct Cas {
      const char* quoi;
      std::string chemin;
      uint32_t attendu;
    };
    const Cas cas[] = {
        {"backup of an old backup", dossier.Fichier("gouffre.$$$Cav"), replace0644},
        {"companion replaced", dossier.Fichier("gouffre.CFG"), replace0644},
        {"export replaced, then again piece by piece", dossier.Fichier("ancien.csv"), replace0644},
        {"export the user restricted", dossier.Fichier("restreint.svg"), 0600},
        {"new export", dossier.Fichier("points.txt"), modeDocument},
        {"new export written piece by piece", dossier.Fichier("page.jpg"), modeDocument},
        {"the document itself", document, modeDocument},
        {"the document saved under another name", dossier.Fichier("copie.cav"), modeDocument},
        {"export elsewhere keeps the umask", ailleurs.Fichier("export.kml"), 0644},
        {"copy elsewhere: no bit its source lacks", ailleurs.Fichier("copie.cav"), 0644 & modeDocument},
    };
    for (const Cas& c : cas) EXPECT_EQ(EnOctal(Bits(c.chemin)), EnOctal(c.attendu)) << c.quoi;
    EXPECT_EQ(testsupport::LitOctets(dossier.Fichier("gouffre.$$$Cav")), "doc");
  }
}

TEST(DroitsFichiers, SansDocumentRienNeChange) {
  GardeContextePlatform garde;
  GardeUmask umask(027);
  testsupport::DossierTemp dossier;
  struct Cas {
    const char* quoi;
    std::function<std::string()> document;
  };
  const std::string restreint = dossier.Fichier("restreint.cav");
  testsupport::EcritOctets(restreint, "doc");
  ASSERT_EQ(::chmod(restreint.c_str(), 0600), 0);
  // A bare name is not taken for the restricted file of the current folder.
  const std::string courant = CurrentFolder();
  ASSERT_TRUE(SetCurrentFolder(dossier.Chemin()));
  const Cas cas[] = {
      {"no source", nullptr},
      {"no document", [] { return std::string(); }},
      {"a network never saved (a bare name)", [] { return std::string("restreint.cav"); }},
      {"a document file that does not exist", [&] { return dossier.Fichier("absent.cav"); }},
  };
  for (const Cas& c : cas) {
    ContextePlatform().CurrentDocument = c.document;
    const std::string f = dossier.Fichier("export.csv");
    RemoveFile(f);
    ASSERT_TRUE(WriteFileAtomic(f, "x")) << c.quoi;
    EXPECT_EQ(EnOctal(Bits(f)), "0640") << c.quoi;
    ASSERT_EQ(::chmod(f.c_str(), 0604), 0);
    ASSERT_TRUE(WriteFileAtomic(f, "y")) << c.quoi;
    EXPECT_EQ(EnOctal(Bits(f)), "0604") << c.quoi << ": a replaced file keeps its bits";
  }
  SetCurrentFolder(courant);
}

// The folder is the process's own (0700) in TMPDIR, the same at each call,
// and made again when something removed it; its path is printed for the next
// test, which runs this one in a process of its own.
TEST(DroitsFichiers, DossierTemporaireDuProcessus) {
  const std::string d = SessionTemporaryFolder();
  ASSERT_FALSE(d.empty());
  EXPECT_EQ(d.back(), '/');
  EXPECT_EQ(Bits(d), 0700u);
  EXPECT_EQ(SessionTemporaryFolder(), d);
  ASSERT_TRUE(WriteFileAtomic(d + "KmlTmp.kml", "kml"));
  ASSERT_TRUE(RemoveFile(d + "KmlTmp.kml"));
  ASSERT_EQ(::rmdir(d.c_str()), 0);
  EXPECT_EQ(SessionTemporaryFolder(), d);
  EXPECT_TRUE(FolderExists(d));
  ASSERT_TRUE(WriteFileAtomic(d + "KmlTmp.kml", "kml"));
  std::printf("DOSSIER=%s\n", d.c_str());
  std::fflush(stdout);
}

// The folder, and what it holds, is gone once the process has ended.
TEST(DroitsFichiers, DossierTemporaireRetireALaFin) {
  testsupport::DossierTemp tmp;
  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  const std::string sortie = testsupport::SortieCommande(
      "TMPDIR='" + tmp.Chemin() + "' '" + std::string(exe, static_cast<size_t>(n)) +
      "' --gtest_filter=DroitsFichiers.DossierTemporaireDuProcessus 2>&1");
  const size_t p = sortie.find("DOSSIER=");
  ASSERT_NE(p, std::string::npos) << sortie;
  const std::string d = sortie.substr(p + 8, sortie.find('\n', p) - p - 8);
  EXPECT_EQ(d.rfind(tmp.Chemin() + "/gravelune-", 0), 0u) << d;
  EXPECT_NE(sortie.find("[  PASSED  ] 1 test"), std::string::npos) << sortie;
  EXPECT_FALSE(FolderExists(d)) << d << " left behind";
  EXPECT_TRUE(FileNamesIn(tmp.Chemin()).empty());
}
