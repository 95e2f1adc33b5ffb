// Work run as an ordinary user meets the rights of files, also when the
// tests run as root.
#include "tests/support/utilisateur_ordinaire.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/dossier_temp.h"

TEST(UtilisateurOrdinaire, LesDroitsDesFichiersSAppliquent) {
  testsupport::DossierTemp dossier;
  ASSERT_EQ(::chmod(dossier.Chemin().c_str(), 0755), 0);
  const std::string ferme = dossier.Fichier("ferme.txt"), ouvert = dossier.Fichier("ouvert.txt");
  testsupport::EcritOctets(ferme, "secret");
  testsupport::EcritOctets(ouvert, "public");
  ASSERT_EQ(::chmod(ferme.c_str(), 0), 0);
  ASSERT_EQ(::chmod(ouvert.c_str(), 0644), 0);
  int variable = 1;
  std::string vu;
  ASSERT_TRUE(testsupport::CommeUtilisateurOrdinaire(
      [&] {
        variable = 2;  // on the child's copy when run as root
        std::string r = ::geteuid() == 0 ? "root" : "ordinaire";
        r += std::string(", ferme.txt : ") + (::access(ferme.c_str(), R_OK) == 0 ? "lisible" : std::strerror(errno));
        r += ", ouvert.txt : " + testsupport::LitOctets(ouvert);
        return r;
      },
      vu));
  EXPECT_EQ(vu, "ordinaire, ferme.txt : Permission denied, ouvert.txt : public");
  EXPECT_EQ(variable, ::geteuid() == 0 ? 1 : 2);
  // A long text comes back whole.
  ASSERT_TRUE(testsupport::CommeUtilisateurOrdinaire([] { return std::string(200000, 'x'); }, vu));
  EXPECT_EQ(vu, std::string(200000, 'x'));
}

// Root without the rights to change user (a container that withholds them)
// gets a failure saying so, never the work run as root.
TEST(UtilisateurOrdinaire, EchoueQuandRootNePeutChangerDUtilisateur) {
  // An ordinary user runs the work himself: nothing to drop.
  if (::geteuid() != 0) return;
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    __user_cap_header_struct entete{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct droits[_LINUX_CAPABILITY_U32S_3] = {};
    bool ok = ::syscall(SYS_capget, &entete, droits) == 0;
    for (const int droit : {CAP_SETUID, CAP_SETGID}) {
      droits[CAP_TO_INDEX(droit)].effective &= ~CAP_TO_MASK(droit);
      droits[CAP_TO_INDEX(droit)].permitted &= ~CAP_TO_MASK(droit);
      droits[CAP_TO_INDEX(droit)].inheritable &= ~CAP_TO_MASK(droit);
    }
    ok = ok && ::syscall(SYS_capset, &entete, droits) == 0;
    std::string texte;
    const ::testing::AssertionResult r =
        testsupport::CommeUtilisateurOrdinaire([] { return std::string("fait"); }, texte);
    const std::string attendu = "lancé en root, le test ne peut devenir l'utilisateur 65534 : setgroups : ";
    std::fprintf(stderr, "%s\n", r.message());
    ok = ok && !r && std::string(r.message()).rfind(attendu, 0) == 0 && texte.empty();
    ::_exit(ok ? 0 : 1);
  }
  int etat = 0;
  ASSERT_EQ(::waitpid(pid, &etat, 0), pid);
  EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << etat;
}
