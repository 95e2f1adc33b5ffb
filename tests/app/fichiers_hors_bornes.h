#pragma once
// The files past the bounds of an import that the program's list imports
// are given: one byte past the size bound (its first line, then a hole: its
// size on disk at no cost, so that it must be refused from it), and a line
// one byte past the line bound; each with the reason it is refused for.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "survey/lecture_bornee.h"
#include "tests/support/dossier_temp.h"

namespace testapp {

struct FichierHorsBornes {
  const char* nom;
  std::string octets;
  uint64_t taille;  // 0: the bytes alone
  std::string raison;
};

// Both files start with `ligne` (a line the import reads, its end
// included); the second line of the second is `remplissage` repeated.
inline std::vector<FichierHorsBornes> FichiersHorsBornes(const std::string& ligne, char remplissage) {
  return {
      {"trop gros", ligne, survey::TailleMaxFichierImport + 1,
       "il fait plus de 64 Mo, la taille la plus grande qu'un fichier importé puisse avoir"},
      {"ligne trop longue", ligne + std::string(survey::LongueurMaxLigneImport + 1, remplissage) + "\r\n", 0,
       "sa ligne 2 fait plus de 65 536 octets, la longueur la plus grande qu'une ligne d'un fichier importé puisse "
       "avoir"},
  };
}

inline void EcritFichierHorsBornes(const std::string& chemin, const FichierHorsBornes& f) {
  testsupport::EcritOctets(chemin, f.octets);
  if (f.taille) ASSERT_EQ(::truncate(chemin.c_str(), static_cast<off_t>(f.taille)), 0) << chemin;
}

}  // namespace testapp
