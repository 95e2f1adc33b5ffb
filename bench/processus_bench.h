#pragma once
// A command run in a child process by the benchmarks, its output thrown
// away, through scripts/mesure_processus.py (see there why the measure is
// not taken in the benchmark): its real time and its peak resident memory.
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// The real time in seconds, the peak resident memory in kB in picKo; a
// negative time when the command could not run or failed.  It runs in the
// given folder.
inline double LanceEnfant(const std::vector<std::string>& arguments, const std::string& dossier, long& picKo) {
  std::string commande = "cd '" + dossier + "' && /usr/bin/python3 '" GRAVELUNE_SOURCE_DIR "/scripts/mesure_processus.py'";
  for (const std::string& a : arguments) commande += " '" + a + "'";
  FILE* f = ::popen(commande.c_str(), "r");
  if (!f) return -1;
  double secondes = -1;
  if (std::fscanf(f, "%lf %ld", &secondes, &picKo) != 2) secondes = -1;
  const int statut = ::pclose(f);
  return WIFEXITED(statut) && WEXITSTATUS(statut) == 0 ? secondes : -1;
}

}  // namespace bench
