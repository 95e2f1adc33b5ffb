#pragma once
// PROJ's command-line programs as oracles: cs2cs converts points between two
// PROJ definitions, proj -V reports the meridian convergence at a point.
// Each helper returns nothing when the program is not installed (a failure
// of the test when CI=true, see tests/support/oracles.h), and nothing with a
// failure of the test, at the caller's line, when the program fails or its
// output cannot be read.
#include <array>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/chaines.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"

namespace oracle {

// The program is installed; when it is not, with CI=true, the test fails at
// the caller's line.
inline bool ProgrammeDisponible(const char* nom, const char* fichier = __builtin_FILE(),
                                int ligne = __builtin_LINE()) {
  return testsupport::OraclesPresents({nom}, fichier, ligne);
}

// The same for the programs asked at every point, found once.
inline bool Cs2csDisponible(const char* fichier = __builtin_FILE(), int ligne = __builtin_LINE()) {
  static const bool present = testsupport::ProgrammesAbsents({"cs2cs"}).empty();
  return present || ProgrammeDisponible("cs2cs", fichier, ligne);
}
inline bool ProjDisponible(const char* fichier = __builtin_FILE(), int ligne = __builtin_LINE()) {
  static const bool present = testsupport::ProgrammesAbsents({"proj"}).empty();
  return present || ProgrammeDisponible("proj", fichier, ligne);
}

// Runs the command with the given text on its standard input and returns its
// output (its errors included), through testsupport::SortieOracle: a command
// that fails records a failure at the caller's line and returns nothing.
inline std::optional<std::string> Execute(const std::string& commande, const std::string& entree,
                                          const char* fichier = __builtin_FILE(), int ligne = __builtin_LINE()) {
  testsupport::DossierTemp dossier;
  const std::string texte = dossier.Fichier("entree.txt");
  testsupport::EcritOctets(texte, entree);
  return testsupport::SortieOracle("(" + commande + ") < '" + texte + "' 2>&1", fichier, ligne);
}

inline std::vector<double> Nombres(const std::string& ligne) {
  std::vector<double> r;
  std::istringstream flux(ligne);
  std::string mot;
  while (flux >> mot) {
    double v;
    if (foundation::LitReel(mot, v)) r.push_back(v);
  }
  return r;
}

// Converts each (first, second) pair with cs2cs from the source to the target
// definition; geographic values are degrees, longitude first as PROJ wants.
// Output: 12 decimals.
// Nothing when cs2cs is not installed (see Cs2csDisponible); an output that
// does not hold one converted point per line given fails the test at the
// caller's line.
inline std::optional<std::vector<std::array<double, 3>>> Cs2cs(const std::string& source, const std::string& cible,
                                                               const std::vector<std::array<double, 2>>& points,
                                                               const char* fichier = __builtin_FILE(),
                                                               int ligne = __builtin_LINE()) {
  if (!Cs2csDisponible(fichier, ligne)) return std::nullopt;
  std::string entree;
  for (const auto& p : points) entree += foundation::ReelEnTexteExact(p[0]) + " " + foundation::ReelEnTexteExact(p[1]) + " 0\n";
  const std::string commande = "cs2cs -f %.12f " + source + " +to " + cible;
  const auto sortie = Execute(commande, entree, fichier, ligne);
  if (!sortie) return std::nullopt;
  std::vector<std::array<double, 3>> r;
  std::istringstream lignes(*sortie);
  std::string lue;
  while (std::getline(lignes, lue)) {
    const auto v = Nombres(lue);
    // cs2cs writes "*" for a point it cannot convert.
    if (v.size() < 3) {
      ADD_FAILURE_AT(fichier, ligne) << commande << " : ligne de sortie illisible « " << lue << " »";
      return std::nullopt;
    }
    r.push_back({v[0], v[1], v[2]});
  }
  if (r.size() != points.size()) {
    ADD_FAILURE_AT(fichier, ligne) << commande << " : " << r.size() << " points pour " << points.size();
    return std::nullopt;
  }
  return r;
}

// The meridian convergence in degrees that proj -V reports at the grid point
// (x, y) of the definition.
inline std::optional<double> ConvergenceProj(const std::string& definition, double x, double y,
                                             const char* fichier = __builtin_FILE(), int ligne = __builtin_LINE()) {
  if (!ProjDisponible(fichier, ligne)) return std::nullopt;
  const std::string commande = "proj -V -I " + definition;
  const auto sortie =
      Execute(commande, foundation::ReelEnTexteExact(x) + " " + foundation::ReelEnTexteExact(y) + "\n", fichier, ligne);
  if (!sortie) return std::nullopt;
  const size_t pos = sortie->find("Convergence");
  const size_t debut = pos == std::string::npos ? pos : sortie->find('[', pos);
  const size_t fin = pos == std::string::npos ? pos : sortie->find(']', pos);
  double v;
  if (debut == std::string::npos || fin == std::string::npos ||
      !foundation::LitReel(foundation::OteBlancs(sortie->substr(debut + 1, fin - debut - 1)), v)) {
    ADD_FAILURE_AT(fichier, ligne) << commande << " : pas de convergence lisible dans « " << *sortie << " »";
    return std::nullopt;
  }
  return v;
}

// "+a=... +es=..." for an ellipsoid given by a and e, so that PROJ computes on
// exactly the same figure.
inline std::string Figure(double a, double e) {
  return "+a=" + foundation::ReelEnTexteExact(a) + " +es=" + foundation::ReelEnTexteExact(e * e);
}

inline void AnnonceOracle(const char* quoi) { std::cout << "[ oracle  ] PROJ (" << quoi << ")\n"; }

}  // namespace oracle
