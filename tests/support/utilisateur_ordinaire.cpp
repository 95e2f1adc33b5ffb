/*
 * Runs a work function as an unprivileged user. When the caller is not root, the work runs in
 * place. When it is root, a forked child drops its groups, group and user, then writes a tagged
 * reply into a pipe. The parent reads that pipe to end of file before reaping the child, and the
 * reply's first byte tells the work's text from the reason the drop failed.
 */
#include "tests/support/utilisateur_ordinaire.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testsupport {

namespace {

// Writes all the bytes, through interruptions.
void EcritTout(int fd, const std::string& octets) {
  size_t ecrits = 0;
  while (ecrits < octets.size()) {
    const ssize_t n = ::write(fd, octets.data() + ecrits, octets.size() - ecrits);
    if (n < 0 && errno == EINTR) continue;
    // A write error other than EINTR, or a zero write, stops silently, so the parent gets partial
    // or empty text.
    if (n <= 0) return;
    ecrits += static_cast<size_t>(n);
  }
}

// The child's rights dropped for good; "" when done, else why not.
std::string Abandonne() {
  const gid_t groupe = kUtilisateurOrdinaire;
  const uid_t utilisateur = kUtilisateurOrdinaire;
  // The order matters: setgroups, then setgid, then setuid, because once the user is no longer
  // root the earlier calls would fail.
  if (::setgroups(0, nullptr) != 0) return std::string("setgroups : ") + std::strerror(errno);
  if (::setgid(groupe) != 0) return std::string("setgid : ") + std::strerror(errno);
  if (::setuid(utilisateur) != 0) return std::string("setuid : ") + std::strerror(errno);
  if (::geteuid() != utilisateur || ::getegid() != groupe) return "l'utilisateur n'a pas changé";
  // If setuid(0) succeeds, the rights could be taken back, so that counts as a failure.
  if (::setuid(0) == 0) return "l'utilisateur redevient root";
  return {};
}

}  // namespace

::testing::AssertionResult CommeUtilisateurOrdinaire(const std::function<std::string()>& travail,
                                                     std::string& texte) {
  texte.clear();
  if (::geteuid() != 0) {
    texte = travail();
    return ::testing::AssertionSuccess();
  }
  int tube[2];
  if (::pipe(tube) != 0) return ::testing::AssertionFailure() << "pipe : " << std::strerror(errno);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(tube[0]);
    ::close(tube[1]);
    return ::testing::AssertionFailure() << "fork : " << std::strerror(errno);
  }
  if (pid == 0) {
    ::close(tube[0]);
    // The first byte tells the work's text ('T') from the reason the rights
    // could not be dropped ('E').
    const std::string raison = Abandonne();
    EcritTout(tube[1], raison.empty() ? "T" + travail() : "E" + raison);
    ::_exit(0);
  }
  ::close(tube[1]);
  std::string recu;
  char tampon[4096];
  // End of file comes only when the child exits, because the parent has already closed its write
  // end; a 200000-byte text fills the pipe several times before that.
  for (;;) {
    const ssize_t n = ::read(tube[0], tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    recu.append(tampon, static_cast<size_t>(n));
  }
  ::close(tube[0]);
  int etat = 0;
  while (::waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
    return ::testing::AssertionFailure() << "le processus de l'utilisateur " << kUtilisateurOrdinaire
                                         << " a fini mal (état " << etat << ")";
  // An empty reply means the child ended before writing even its tag byte.
  if (recu.empty()) return ::testing::AssertionFailure() << "le processus de l'utilisateur ordinaire n'a rien dit";
  if (recu[0] == 'E')
    return ::testing::AssertionFailure() << "lancé en root, le test ne peut devenir l'utilisateur "
                                         << kUtilisateurOrdinaire << " : " << recu.substr(1);
  texte = recu.substr(1);
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
