#include "tests/support/commande.h"

#include <cstdio>

namespace testsupport {

std::string SortieCommande(const std::string& commande) {
  std::string r;
  FILE* f = ::popen(commande.c_str(), "r");
  if (!f) return r;
  char tampon[4096];
  size_t n;
  while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) r.append(tampon, n);
  ::pclose(f);
  return r;
}

bool ProgrammeInstalle(const std::string& programme) {
  return !SortieCommande("command -v '" + programme + "' 2>/dev/null").empty();
}

}  // namespace testsupport
