// Arbitrary bytes through the stream readers: lists of texts, of integers and
// of records, and the file header.  None may crash, hang or allocate without
// bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/flux.h"
#include "foundation/niveau_fichier.h"
#include "foundation/objet_de_liste.h"
#include "foundation/contexte_foundation.h"

using namespace foundation;

namespace {
// A record that uses the integer, real, boolean, byte, enum and text readers; LitObjet also calls
// LisAncien(3) between N and X.
class TRecord : public TObjetDeListe {
 public:
  int32_t N = 0;
  double X = 0;
  bool B = false;
  std::string Texte;
  uint8_t Genre = 0;
  bool EcritObjet(TFlux& f) override {
    InitES(f);
    EcrisInteger(N);
    EcrisReal(X);
    EcrisBoolean(B);
    EcrisOctet(Genre);
    return EcrisTexte(Texte);
  }
  bool LitObjet(TFlux& f) override {
    InitES(f);
    LisInteger(N);
    LisAncien(3);
    LisReal(X);
    LisBoolean(B);
    LisEnum(Genre, 4);
    return LisTexte(Texte);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Held for the whole input, around the file-level state that the header steps below set.
  GardeNiveauFichier garde;
  TFluxMemoire f(std::string(reinterpret_cast<const char*>(data), size));
  std::string entete;
  // The header is decoded only when its string is read; if the version cannot be converted, 511 is
  // stored so the later readers still have a version.
  if (LitChaineA(f, entete)) {
    ContexteFoundation().NiveauFichier.EnTeteFichier = entete;
    try {
      DecodeVersionFichier();
    } catch (const ErreurConversion&) {
      ContexteFoundation().NiveauFichier.VersionFichierLue = 511;
    }
  }
  // Each reader continues on the same stream from wherever the previous one stopped, whether or
  // not that one succeeded.
  std::vector<std::string> lignes;
  LitListeChaines(f, lignes);
  TListeInteger entiers;
  entiers.LitListe(f);
  TListeFichier<TRecord> liste;
  // The index read and the rewrite run only on a list that read successfully, and the rewrite goes
  // to a memory stream that is then discarded.
  if (liste.LitListe(f)) {
    TRecord* r = nullptr;
    liste.LitIndexObjet(f, r);
    TFluxMemoire sortie;
    liste.EcritListe(sortie);
  }
  return 0;
}
