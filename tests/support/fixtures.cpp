/*
 * Resolves fixture paths under the source tree named by GRAVELUNE_SOURCE_DIR.
 */
#include "tests/support/fixtures.h"

#include <filesystem>
#include <stdexcept>

namespace testsupport {

std::string DossierDesFixtures() { return std::string(GRAVELUNE_SOURCE_DIR) + "/tests/fixtures"; }

std::string Fixture(const std::string& relatif) {
  const std::string chemin = DossierDesFixtures() + "/" + relatif;
  std::error_code ec;
  // A folder or an unreadable path counts as missing too.
  if (!std::filesystem::is_regular_file(chemin, ec)) throw std::runtime_error("fixture introuvable : " + chemin);
  return chemin;
}

}  // namespace testsupport
