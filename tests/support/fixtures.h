#pragma once
// The files other programs wrote that the tests read, kept in
// tests/fixtures/<format>/ with their provenance.  A test asks for a fixture
// through these routines: a missing file fails the test at once, naming the
// path it looked for, instead of an empty read failing further on.
#include <string>

namespace testsupport {

// The folder of the fixtures (tests/fixtures of the source tree).
std::string DossierDesFixtures();

// Path of a fixture, relative to tests/fixtures ("vtopo/Olivier.tro"); raises
// a std::runtime_error naming the path when the file is missing.
std::string Fixture(const std::string& relatif);

// One format's folder of fixtures: `kTherion + "rabbit.th"` is the checked
// path of one of its files.
class DossierFixtures {
 public:
  explicit DossierFixtures(std::string format) : format_(std::move(format)) {}
  // The folder's path, with its final '/'.
  std::string Chemin() const { return DossierDesFixtures() + "/" + format_ + "/"; }
  std::string operator+(const std::string& nom) const { return Fixture(format_ + "/" + nom); }

 private:
  std::string format_;
};

// A text that names the folder ("le fichier " + kTherion + nom).
inline std::string operator+(const std::string& texte, const DossierFixtures& dossier) {
  return texte + dossier.Chemin();
}

}  // namespace testsupport
