/*
 * Builds the texts that refuse a file past a size bound, writing the bound in megabytes with
 * grouped thousands.
 */
#include "foundation/bornes_import.h"

#include "foundation/catalogue.h"

namespace foundation {

std::string EnMilliers(uint64_t n) {
  const std::string chiffres = std::to_string(n);
  std::string r;
  for (size_t i = 0; i < chiffres.size(); ++i) {
    // A blank goes before each digit that starts a group of three counted from the right: 1234567
    // gives "1 234 567".
    if (i > 0 && (chiffres.size() - i) % 3 == 0) r += ' ';
    r += chiffres[i];
  }
  return r;
}

std::string RaisonFichierTropGros(uint64_t tailleMax) {
  // Shifting by 20 gives whole megabytes rounded down: (64 << 20) + 1 gives "64".
  return RemplaceMarques(Msg(IdMsg::ImportRaisonTropGros), {EnMilliers(tailleMax >> 20)});
}

std::string MessageSvgRefuse(const std::string& nom, const std::string& raison) {
  return Msg(IdMsg::SvgImpossibleOuvrir) + nom + " : " + raison + ".";
}

}  // namespace foundation
