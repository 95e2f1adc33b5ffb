/*
 * Splits the stored header into the program version and the file level, kept in the process-wide
 * context, and answers level questions from it.
 */
#include "foundation/niveau_fichier.h"

#include "foundation/chaines.h"
#include "foundation/contexte_foundation.h"

namespace foundation {

void DecodeVersionFichier() {
  ContexteNiveauFichier& c = ContexteFoundation().NiveauFichier;
  c.VersionLogicielFichier.clear();
  std::string niveau = c.EnTeteFichier;
  const size_t barre = niveau.find('/');
  if (barre != std::string::npos) {
    c.VersionLogicielFichier = niveau.substr(0, barre);
    niveau.erase(0, barre + 1);
  }
  // For "Version 1.0/Version511" the part before the slash is the program version, and past the
  // first seven characters of "Version511" the level text is "511".
  const std::string reste = niveau.size() > 7 ? niveau.substr(7) : std::string();
  int32_t n;
  if (!LitEntier(reste, n)) throw ErreurConversion("'" + reste + "' n'est pas une valeur entière valide");
  c.VersionFichierLue = n == 226 ? 500 : n;
}

// Before any file is read the level is 0, so this is true.
bool VersionAncienne() { return ContexteFoundation().NiveauFichier.VersionFichierLue < 500; }

std::string EnTeteDocumentCourant() {
  return std::string(ContexteNiveauFichier::TexteVersionLogiciel) + "/" + ContexteNiveauFichier::TexteVersionCourante;
}

}  // namespace foundation
