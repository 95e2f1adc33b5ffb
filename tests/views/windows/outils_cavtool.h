#pragma once
// cavtool run as a program by the window tests: the binary built beside the
// test binary, its exit status, standard output and standard error.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "tests/support/dossier_temp.h"

namespace essaifenetres {

inline std::string CheminCavtool() {
  char tampon[4096];
  const ssize_t n = ::readlink("/proc/self/exe", tampon, sizeof tampon - 1);
  if (n <= 0) return {};
  const std::string dossier = platform::FolderOf(std::string(tampon, static_cast<size_t>(n)));
  return platform::FolderOf(dossier.substr(0, dossier.size() - 1)) + "bin/cavtool";
}

struct Resultat {
  int code = -1;
  std::string sortie;
  std::string erreurs;
};

// cavtool with those arguments; its standard error through a file of the folder.
inline Resultat Lance(const std::string& arguments, const testsupport::DossierTemp& d) {
  Resultat r;
  const std::string erreurs = d.Fichier("stderr.txt");
  FILE* f = popen(("ASAN_OPTIONS=detect_leaks=0 '" + CheminCavtool() + "' " + arguments + " 2>'" + erreurs + "'").c_str(),
                  "r");
  if (!f) return r;
  char t[4096];
  size_t n;
  while ((n = fread(t, 1, sizeof t, f)) > 0) r.sortie.append(t, n);
  const int etat = pclose(f);
  r.code = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
  std::ifstream e(erreurs);
  std::stringstream s;
  s << e.rdbuf();
  r.erreurs = s.str();
  return r;
}

}  // namespace essaifenetres
