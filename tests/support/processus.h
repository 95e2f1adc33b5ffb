#pragma once
// The processes and resources of the test process, read from /proc: its
// children of a given name, the processes of a group, the processor time
// of a process and of the whole test process (and what it takes in a
// second), its resident memory.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// The children of this process whose command is `nom` (the first 15 bytes
// of a program's name, as the system keeps it), zombies included.
inline std::vector<int> ProcessusEnfants(const std::string& nom) {
  std::vector<int> r;
  DIR* d = opendir("/proc");
  if (!d) return r;
  const std::string court = nom.substr(0, 15);
  while (const dirent* e = readdir(d)) {
    const std::string pid = e->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream f("/proc/" + pid + "/stat");
    std::string ligne;
    if (!std::getline(f, ligne)) continue;
    // pid (comm) state ppid ...
    const size_t ouvre = ligne.find('('), ferme = ligne.rfind(')');
    if (ouvre == std::string::npos || ferme == std::string::npos) continue;
    std::istringstream reste(ligne.substr(ferme + 2));
    std::string etat;
    int parent = 0;
    reste >> etat >> parent;
    if (parent == getpid() && ligne.substr(ouvre + 1, ferme - ouvre - 1) == court) r.push_back(std::stoi(pid));
  }
  closedir(d);
  return r;
}

// The processes of a process group that still run (zombies left out).
inline std::vector<int> ProcessusDuGroupe(int groupe) {
  std::vector<int> r;
  DIR* d = opendir("/proc");
  if (!d) return r;
  while (const dirent* e = readdir(d)) {
    const std::string pid = e->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream f("/proc/" + pid + "/stat");
    std::string ligne;
    if (!std::getline(f, ligne) || ligne.rfind(')') == std::string::npos) continue;
    // state ppid pgrp
    std::istringstream reste(ligne.substr(ligne.rfind(')') + 2));
    std::string etat;
    int parent = 0, g = 0;
    reste >> etat >> parent >> g;
    if (g == groupe && etat != "Z" && etat != "X") r.push_back(std::stoi(pid));
  }
  closedir(d);
  return r;
}

// The processor time of a process (user and system), in seconds; -1 when
// it no longer exists.
inline double TempsProcesseurDe(int pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string ligne;
  if (!std::getline(f, ligne)) return -1;
  std::istringstream reste(ligne.substr(ligne.rfind(')') + 2));
  std::string champ;
  double utilisateur = 0, systeme = 0;
  // Fields 3 to 15: the times are the 14th and 15th.
  for (int k = 3; k <= 15 && reste >> champ; ++k) {
    if (k == 14) utilisateur = std::stod(champ);
    if (k == 15) systeme = std::stod(champ);
  }
  return (utilisateur + systeme) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The processor time of this whole process, all its threads, in seconds.
inline double TempsProcesseurProcessus() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The processor time this process takes in a second, measured again (for
// up to twenty seconds) while it stays at `seuil` or above: a machine busy
// with other work may slow what is ending, never make it go on.
inline double CalculParSeconde(double seuil) {
  double occupe = 0;
  for (int essai = 0; essai < 20; ++essai) {
    const double avant = TempsProcesseurProcessus();
    timespec seconde{1, 0};
    nanosleep(&seconde, nullptr);
    occupe = TempsProcesseurProcessus() - avant;
    if (occupe < seuil) break;
  }
  return occupe;
}

// Whether no child of that name is left (waited for up to ten seconds).
inline bool PlusAucunEnfant(const std::string& nom) {
  for (int essai = 0; essai < 200; ++essai) {
    if (ProcessusEnfants(nom).empty()) return true;
    timespec pause{0, 50'000'000};
    nanosleep(&pause, nullptr);
  }
  return false;
}

// The resident memory of this process, in bytes.
inline int64_t MemoireResidente() {
  std::ifstream f("/proc/self/statm");
  int64_t taille = 0, residente = 0;
  f >> taille >> residente;
  return residente * sysconf(_SC_PAGESIZE);
}

}  // namespace testsupport
