#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/dossier_temp.h"

using namespace platform;

TEST(Filtres, DecoupeEtCorrespondance) {
  const auto f = ParseFilter("Réseaux|*.cav|Tous|*.tab;*.XTB");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].Description, "Réseaux");
  EXPECT_EQ(f[1].Patterns, "*.tab;*.XTB");
  struct Case {
    const char* nom;
    const char* motifs;
    bool attendu;
  };
  const Case cases[] = {
      {"grotte.CAV", "*.cav", true}, {"grotte.cav", "*.CAV", true}, {"a.xtb", "*.tab;*.xtb", true},
      {"a.txt", "*.tab;*.xtb", false}, {"TmpTxt1.tmp", "TmpTxt?.tmp", true}, {"x", "*", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesFilter(c.nom, c.motifs), c.attendu) << c.nom << " " << c.motifs;
}

TEST(ScriptedDialogs, RepondEtJournalise) {
  ScriptedDialogs d;
  ScopedDialogs garde(d);
  d.QueueAnswer(Answer::Yes);
  d.QueueFile("/tmp/a.txt", 2);
  Dialogs::Current().ShowMessage(MessageKind::Error, "Erreur !");
  EXPECT_EQ(Dialogs::Current().AskYesNo("Continuer ?"), Answer::Yes);
  EXPECT_EQ(Dialogs::Current().AskYesNoCancel("Enregistrer ?"), Answer::Cancel);  // nothing queued
  const auto f = Dialogs::Current().SaveFile({});
  ASSERT_TRUE(f);
  EXPECT_EQ(f->FilterIndex, 2);
  EXPECT_EQ(d.Messages(), (std::vector<std::string>{"Erreur !"}));
  EXPECT_EQ(d.Unanswered(), 1);
  ASSERT_EQ(d.Log().size(), 4u);
  EXPECT_EQ(d.Log()[1].text, "Continuer ?");
  {
    BusyCursor c1;
    BusyCursor c2;
    EXPECT_TRUE(d.Busy());
  }
  EXPECT_FALSE(d.Busy());
}

// A file is read whole, whatever its size against the reader's own reads
// (its size known beforehand, then a small read for the end), and a file
// the system gives a size of zero (/proc) is read to its end all the same.
TEST(Fichiers, LectureEntiere) {
  testsupport::DossierTemp dossier;
  struct Cas {
    const char* nom;
    size_t taille;
  };
  const Cas cas[] = {{"vide", 0}, {"un octet", 1}, {"4 ko", 4096}, {"juste au-delà de 64 ko", 65537},
                     {"un document de 3 Mo", 3 << 20}};
  for (const Cas& c : cas) {
    std::string octets(c.taille, '\0');
    for (size_t i = 0; i < c.taille; ++i) octets[i] = static_cast<char>((i * 131) ^ (i >> 9));
    const std::string f = dossier.Fichier("f.bin");
    ASSERT_TRUE(WriteFileAtomic(f, octets)) << c.nom;
    std::string lu = "ancien contenu";
    ASSERT_TRUE(ReadFile(f, lu)) << c.nom;
    EXPECT_TRUE(lu == octets) << c.nom << ": " << lu.size() << " octets lus";
  }
  std::string status;
  ASSERT_TRUE(ReadFile("/proc/self/status", status));
  EXPECT_NE(status.find("VmHWM"), std::string::npos);
  EXPECT_EQ(status.back(), '\n');
  // A folder is no file: nothing read, the string left as it was.
  std::string garde = "garde";
  EXPECT_FALSE(ReadFile(dossier.Chemin(), garde));
  EXPECT_EQ(garde, "garde");
}

TEST(Fichiers, EcritureAtomiqueEtAttributs) {
  testsupport::DossierTemp dossier;
  const std::string f = dossier.Fichier("doc.cav");
  ASSERT_TRUE(WriteFileAtomic(f, "abc"));
  std::string lu;
  ASSERT_TRUE(ReadFile(f, lu));
  EXPECT_EQ(lu, "abc");
  ASSERT_TRUE(CopyFile(f, dossier.Fichier("doc.$$$Cav")));
  EXPECT_EQ(testsupport::LitOctets(dossier.Fichier("doc.$$$Cav")), "abc");
  // A write into a missing folder fails and leaves nothing behind.
  EXPECT_FALSE(WriteFileAtomic(dossier.Fichier("absent/x.cav"), "abc"));
  EXPECT_FALSE(ReadFile(dossier.Fichier("absent.cav"), lu));
  EXPECT_EQ(ExtensionOf("/a.b/c.CFG"), ".CFG");
  EXPECT_EQ(ExtensionOf("/a.b/c"), "");
  EXPECT_EQ(ChangeExtension("/a/c.CFG", ".cav"), "/a/c.cav");
  EXPECT_EQ(FolderOf("/a/c.cav"), "/a/");
  EXPECT_EQ(FileNameOf("/a/c.cav"), "c.cav");
}

// A file written piece by piece: nothing at its name before the commit, the
// pieces in order after it, a replaced file's permission bits kept; a writer
// dropped without a commit leaves the target as it was and no temporary file.
TEST(Fichiers, EcritureAtomiqueParMorceaux) {
  testsupport::DossierTemp dossier;
  const std::string f = dossier.Fichier("page.jpg");
  {
    AtomicFileWriter w(f);
    ASSERT_TRUE(w.Opened());
    EXPECT_TRUE(w.Write("ab"));
    EXPECT_TRUE(w.Write(""));
    EXPECT_TRUE(w.Write("cd"));
    EXPECT_FALSE(FileExists(f));
    ASSERT_TRUE(w.Commit());
    EXPECT_FALSE(w.Write("e"));
    EXPECT_FALSE(w.Commit());
  }
  EXPECT_EQ(testsupport::LitOctets(f), "abcd");
  EXPECT_EQ(FileNamesIn(dossier.Chemin()), std::vector<std::string>{"page.jpg"});
  ASSERT_EQ(::chmod(f.c_str(), 0600), 0);
  {
    AtomicFileWriter w(f);
    ASSERT_TRUE(w.Write("nouveau"));
    ASSERT_TRUE(w.Commit());
  }
  EXPECT_EQ(testsupport::LitOctets(f), "nouveau");
  EXPECT_EQ(Attributes(f).value_or(0) & 0777, 0600u);
  {
    AtomicFileWriter w(f);
    ASSERT_TRUE(w.Write("abandonné"));
  }
  EXPECT_EQ(testsupport::LitOctets(f), "nouveau");
  EXPECT_EQ(FileNamesIn(dossier.Chemin()), std::vector<std::string>{"page.jpg"});
  // A missing folder: not opened, every step refused.
  AtomicFileWriter absent(dossier.Fichier("absent/x.jpg"));
  EXPECT_FALSE(absent.Opened());
  EXPECT_FALSE(absent.Write("x"));
  EXPECT_FALSE(absent.Commit());
}
