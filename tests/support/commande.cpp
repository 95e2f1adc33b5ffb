/*
 * Runs shell commands through popen: one private routine collects the whole standard output and
 * the pclose status, and the public routines differ only in how a failed start or a nonzero status
 * is reported.
 */
#include "tests/support/commande.h"

#include <cstdio>

namespace testsupport {

namespace {

// The standard output and the exit status; false when the command cannot start.
bool Lance(const std::string& commande, std::string& sortie, int& statut) {
  FILE* f = ::popen(commande.c_str(), "r");
  if (!f) return false;
  char tampon[4096];
  size_t n;
  while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) sortie.append(tampon, n);
  statut = ::pclose(f);
  return true;
}

}  // namespace

std::string SortieCommande(const std::string& commande) {
  int statut = 0;
  return SortieEtStatut(commande, statut);
}

std::string SortieEtStatut(const std::string& commande, int& statut) {
  std::string r;
  if (!Lance(commande, r, statut)) statut = -1;
  return r;
}

std::optional<std::string> SortieSiReussie(const std::string& commande) {
  std::string r;
  int statut = 0;
  if (!Lance(commande, r, statut) || statut != 0) return std::nullopt;
  return r;
}

bool ProgrammeInstalle(const std::string& programme) {
  // The program counts as installed only when command -v prints a path; its error output is
  // discarded.
  return !SortieCommande("command -v '" + programme + "' 2>/dev/null").empty();
}

}  // namespace testsupport
