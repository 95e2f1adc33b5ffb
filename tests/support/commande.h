#pragma once
// Shell commands of the tests that check against other programs.
#include <optional>
#include <string>

namespace testsupport {

// The command's standard output ("" when it cannot start), whatever its exit
// status.
std::string SortieCommande(const std::string& commande);
// The command's standard output; its wait status as pclose gives it (-1 when
// it cannot start) in statut.
std::string SortieEtStatut(const std::string& commande, int& statut);
// The command's standard output when it ends with status 0; none otherwise.
std::optional<std::string> SortieSiReussie(const std::string& commande);
// The program is found on the PATH.
bool ProgrammeInstalle(const std::string& programme);

}  // namespace testsupport
