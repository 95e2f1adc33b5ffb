/*
 * Holds the rules behind the layout editor's item dialogs, kept apart from their widgets.
 * CtrlTexte masks each header or footer code with CaractereCode. ToucheTetePied and
 * CurseurHorsDesCodes then work on that mask, so codes act as single characters for the caret.
 * LongueursEchelle lists the bar lengths for a scale, TEtatModifRaster tracks the raster dialog's
 * name colour and OK button, and LitPasEchelle reads the step typed.
 */
#include "views/dialogues_mep.h"

#include <algorithm>

#include "foundation/arrondi.h"
#include "foundation/chaines.h"
#include "views/mise_en_page.h"

namespace views {

// --- Header and footer ---------------------------------------------------------------------

std::u16string CtrlTexte(std::u16string_view texte) {
  std::u16string ctrl(texte);
  for (const char* code : CodesTetePied) {
    const std::u16string c(code, code + std::char_traits<char>::length(code));  // ASCII
    // Each match is overwritten in place with the same number of units, so every index in the mask
    // is also an index in the original text.
    for (size_t i = ctrl.find(c); i != std::u16string::npos; i = ctrl.find(c, i + c.size()))
      std::fill_n(ctrl.begin() + static_cast<std::ptrdiff_t>(i), c.size(), CaractereCode);
  }
  return ctrl;
}

bool ToucheTetePied(TEditTetePied& edit, TToucheTetePied touche) {
  if (edit.Texte.empty()) return false;
  const std::u16string ctrl = CtrlTexte(edit.Texte);
  const int n = static_cast<int>(ctrl.size());
  // A caret outside the text is treated as sitting at its nearer end.
  const int p = std::clamp(edit.Curseur, 0, n);
  const auto code = [&](int i) { return ctrl[static_cast<size_t>(i)] == CaractereCode; };
  int debut = p;  // the run before the caret
  while (debut > 0 && code(debut - 1)) --debut;
  int fin = p;  // the run after it
  while (fin < n && code(fin)) ++fin;
  switch (touche) {
    case TToucheTetePied::Retour:
      // Example: the text "ab" followed by a 3-unit code, caret at 5: debut walks back to 2, so
      // units 2 to 4 are erased and the caret lands on 2.
      if (debut == p) return false;
      edit.Texte.erase(static_cast<size_t>(debut), static_cast<size_t>(p - debut));
      edit.Curseur = debut;
      return true;
    case TToucheTetePied::Gauche:
      if (debut == p) return false;
      edit.Curseur = debut;
      return true;
    case TToucheTetePied::Suppr:
      if (fin == p) return false;
      edit.Texte.erase(static_cast<size_t>(p), static_cast<size_t>(fin - p));
      edit.Curseur = p;
      return true;
    case TToucheTetePied::Droite:
      if (fin == p) return false;
      edit.Curseur = fin;
      return true;
  }
  return false;
}

int CurseurHorsDesCodes(std::u16string_view texte, int curseur) {
  const auto p = static_cast<size_t>(std::max(curseur, 0));
  for (const char* code : CodesTetePied) {
    const std::u16string c(code, code + std::char_traits<char>::length(code));
    // Only codes starting before the caret can hold it; stepping by 1 also tries overlapping
    // matches.
    for (size_t i = texte.find(c); i != std::u16string_view::npos && i < p; i = texte.find(c, i + 1)) {
      const size_t fin = i + c.size();
      // Example: a 3-unit code at 4 gives 4 for caret 5 and 7 for caret 6; on a tie the strict
      // comparison picks the end.
      if (p < fin) return static_cast<int>(p - i < fin - p ? i : fin);
    }
  }
  return curseur;
}

// --- Scale-bar lengths ---------------------------------------------------------------------

std::vector<int32_t> LongueursEchelle(int32_t echelle) {
  const double e = echelle;
  const int32_t pas = echelle <= 250 ? 1 : echelle <= 500 ? 5 : 10;
  const int32_t haut = foundation::Arrondi(e / 10);  // 10 cm of page
  // Example at 1/333: the step is 5, haut is 33 and b starts at 30; bas is 17, giving 33, 30, 25,
  // 20, 17.
  int32_t b = echelle <= 250 ? haut : pas * (haut / pas);
  // 5 cm of page, from the half scale rounded to whole millimetres first.
  const int64_t demi = foundation::Arrondi64(e * 1000 / 2) / 1000;
  const int32_t bas = foundation::Arrondi(static_cast<double>(demi) / 10);
  std::vector<int32_t> liste;
  if (b != haut) liste.push_back(haut);
  for (; b > bas; b -= pas) liste.push_back(b);
  liste.push_back(bas);
  std::erase_if(liste, [](int32_t l) { return l < 1; });
  if (liste.empty()) liste.push_back(1);
  return liste;
}

// --- Raster image ----------------------------------------------------------------------------

void TEtatModifRaster::Montre(const std::string& NomRaster, bool ImageOk, bool Encadre) {
  NomImage = NomRaster;
  NomRouge = !ImageOk;
  Cadre = Encadre;
  OkActif = false;
}

void TEtatModifRaster::CadreClique(bool coche, bool Encadre) {
  Cadre = coche;
  // The OR keeps OK enabled even when the box is set back to the item's frame.
  OkActif = OkActif || coche != Encadre;
}

void TEtatModifRaster::FichierChoisi(const std::string& nom, bool existe) {
  NomImage = nom;
  NomRouge = !existe;
  OkActif = OkActif || existe;
}

// --- Vertical-scale step ---------------------------------------------------------------------

bool LitPasEchelle(std::string_view texte, int32_t& pas) {
  std::string s;
  for (char c : texte)
    if (c != ' ') s.push_back(c);
  // Only one trailing 'm' is dropped, so "25 m" and "25m" both read 25.
  if (!s.empty() && s.back() == 'm') s.pop_back();
  int32_t v = 0;
  if (s.empty() || !foundation::LitEntier(s, v) || v <= 0) return false;
  pas = v;
  return true;
}

}  // namespace views
