#pragma once
// The head of a drawn element's description in the editor tests: its kind,
// its layer and a colon ("ligne [dessin] :"); a text gives its string, and
// its kind of information when asked.

#include <string>

#include "drawing/calque.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"

namespace essaiediteur {

inline std::string GenreEtCalque(const drawing::TObjetDonneesBasique& e, bool type_info) {
  std::string s;
  if (const auto* t = dynamic_cast<const drawing::TObjetTexte*>(&e)) {
    s = "texte «" + t->UnTexte + "»";
    if (type_info) s += " " + std::to_string(t->TypeInfo);
  } else if (dynamic_cast<const drawing::TObjetDonneesSymbole*>(&e)) {
    s = "symbole";
  } else if (dynamic_cast<const drawing::TObjetDonneesRemplir*>(&e)) {
    s = "surface";
  } else {
    s = "ligne";
  }
  if (const drawing::TObjetDessin* o = e.LObjetDessin; o && o->CalqueObjet)
    s += o->CalqueObjet->NatureCalque == drawing::TypeObjetDessin::odHabillage ? " [habillage]"
         : o->CalqueObjet->NatureCalque == drawing::TypeObjetDessin::odTexte   ? " [texte]"
                                                                               : " [dessin]";
  return s + " :";
}

}  // namespace essaiediteur
