/*
 * Decides what a test does when a program or Python module it compares against is missing, and
 * reports an oracle command that fails. ProgrammesAbsents and ModulesPythonAbsents build a
 * comma-joined list of what is missing; Presents turns a non-empty list into a failure at the
 * caller's file and line when CI=true, or into a printed note otherwise. SortieOracle returns the
 * output only on exit status 0.
 */
#include "tests/support/oracles.h"

#include <sys/wait.h>

#include <cstdio>

#include "tests/support/commande.h"

namespace testsupport {

namespace {

// The separator goes only between names: adding "a" then "b" gives "a, b".
void Ajoute(std::string& liste, const std::string& nom) { liste += (liste.empty() ? "" : ", ") + nom; }

// True when nothing is absent; otherwise false, after a failure at the
// caller's line (CI=true) or a line saying what is not compared.
bool Presents(const std::string& absents, const char* fichier, int ligne) {
  if (absents.empty()) return true;
  if (EnIntegrationContinue()) {
    ADD_FAILURE_AT(fichier, ligne) << TexteManque(absents);
  } else {
    std::printf("comparaison sautée : %s\n", TexteManque(absents).c_str());
  }
  return false;
}

}  // namespace

std::string ProgrammesAbsents(std::initializer_list<const char*> programmes) {
  std::string absents;
  for (const char* p : programmes)
    if (!ProgrammeInstalle(p)) Ajoute(absents, p);
  return absents;
}

std::string ModulesPythonAbsents(std::initializer_list<const char*> modules) {
  std::string absents;
  // A module counts as absent when the import command does not succeed.
  for (const char* m : modules)
    if (!SortieSiReussie(std::string("/usr/bin/python3 -c 'import ") + m + "' 2>&1"))
      Ajoute(absents, std::string("le module Python ") + m);
  return absents;
}

bool OraclesPresents(std::initializer_list<const char*> programmes, const char* fichier, int ligne) {
  return Presents(ProgrammesAbsents(programmes), fichier, ligne);
}

bool ModulesPythonPresents(std::initializer_list<const char*> modules, const char* fichier, int ligne) {
  return Presents(ModulesPythonAbsents(modules), fichier, ligne);
}

std::optional<std::string> SortieOracle(const std::string& commande, const char* fichier, int ligne) {
  int statut = 0;
  std::string sortie = SortieEtStatut(commande, statut);
  if (statut == 0) return sortie;
  // A negative status means the command could not start; any other is decoded as a wait status,
  // exit code first, then signal.
  const std::string fin = statut < 0               ? "n'a pas pu être lancée"
                          : WIFEXITED(statut)      ? "a fini avec le code " + std::to_string(WEXITSTATUS(statut))
                          : WIFSIGNALED(statut)    ? "a été arrêtée par le signal " + std::to_string(WTERMSIG(statut))
                                                   : "a fini avec l'état " + std::to_string(statut);
  constexpr size_t kFinSortie = 2000;
  if (sortie.size() > kFinSortie) {
    size_t debut = sortie.size() - kFinSortie;
    while (debut < sortie.size() && (static_cast<unsigned char>(sortie[debut]) & 0xC0) == 0x80) ++debut;
    sortie = "…" + sortie.substr(debut);
  }
  ADD_FAILURE_AT(fichier, ligne) << "l'oracle a échoué : la commande " << commande << " " << fin
                                 << (sortie.empty() ? std::string() : " ; sa sortie : " + sortie);
  return std::nullopt;
}

}  // namespace testsupport
