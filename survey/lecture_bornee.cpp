#include "survey/lecture_bornee.h"

#include <algorithm>
#include <string_view>

#include "foundation/bornes_import.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "platform/files.h"
#include "survey/fichier_reseau.h"

namespace survey {

using foundation::IdMsg;
using foundation::Msg;

std::string LitFichierBorne(const std::string& chemin, std::string& octets, uint64_t tailleMax, size_t ligneMax) {
  octets.clear();
  const platform::FileReader fichier(chemin);
  if (!fichier.Opened()) {
    // Missing, a folder, not readable: said as for any document; else a
    // pipe or a device.
    const std::string raison = RaisonFichierIllisible(chemin);
    return raison.empty() ? Msg(IdMsg::ImportRaisonPasFichierOrdinaire) : raison;
  }
  if (fichier.Size() > tailleMax) return foundation::RaisonFichierTropGros(tailleMax);
  octets.reserve(static_cast<size_t>(fichier.Size()));
  // The file is read by pieces up to one byte past the bound (it may have
  // grown since its size was taken); each piece's lines are measured as it
  // comes, so that a line past its bound stops the reading there.
  // A piece holds the file and one byte more, up to 1 MB: a small file is
  // read at once without filling a megabyte first.
  constexpr uint64_t Morceau = 1 << 20;
  std::string morceau(static_cast<size_t>(std::min<uint64_t>(Morceau, fichier.Size() + 1)), '\0');
  uint64_t lus = 0;
  uint64_t ligne = 1;
  size_t longueur = 0;
  bool apresCR = false;
  for (;;) {
    const size_t voulu = static_cast<size_t>(std::min<uint64_t>(morceau.size(), tailleMax + 1 - lus));
    const int64_t r = fichier.ReadAt(lus, morceau.data(), voulu);
    if (r < 0) {
      octets.clear();
      return Msg(IdMsg::ReseauRaisonLectureRefusee);
    }
    lus += static_cast<uint64_t>(r);
    if (lus > tailleMax) {
      octets.clear();
      return foundation::RaisonFichierTropGros(tailleMax);
    }
    const std::string_view lu(morceau.data(), static_cast<size_t>(r));
    if (ligneMax > 0)
      for (const char c : lu) {
        if (c == '\r' || (c == '\n' && !apresCR)) {
          ++ligne;
          longueur = 0;
        } else if (c != '\n' && ++longueur > ligneMax) {
          octets.clear();
          return foundation::RemplaceMarques(Msg(IdMsg::ImportRaisonLigneTropLongue),
                                             {foundation::EnMilliers(ligne), foundation::EnMilliers(ligneMax)});
        }
        apresCR = c == '\r';
      }
    octets += lu;
    if (static_cast<size_t>(r) < voulu) break;
    // The file has grown since its size was taken: whole pieces from now on.
    if (morceau.size() < Morceau) morceau.resize(static_cast<size_t>(Morceau));
  }
  return {};
}

bool EstRaisonTropGros(const std::string& raison, uint64_t tailleMax) {
  return raison == foundation::RaisonFichierTropGros(tailleMax);
}

std::string MessageFichierTropGros(const std::string& chemin, uint64_t tailleMax) {
  return foundation::RemplaceMarques(Msg(IdMsg::ImportFichierTropGros),
                                     {chemin, foundation::EnMilliers(tailleMax >> 20)});
}

}  // namespace survey
