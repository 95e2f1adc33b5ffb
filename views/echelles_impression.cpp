/*
 * Keeps the print scales as ten-digit, zero-padded texts in a sorted vector, so a binary search on
 * the texts finds and places scales in numeric order. The box shows the scales unpadded after the
 * new-scale item, so box item k is key k-1.
 */
#include "views/echelles_impression.h"

#include <algorithm>

#include "foundation/chaines.h"

namespace views {

std::string CleEchelle(int32_t echelle) {
  std::string t = std::to_string(echelle);
  // Padding makes text order follow numeric order: "0000000200" sorts before "0000001000", whereas
  // "200" would sort after "1000". Ten digits hold any positive 32-bit value.
  if (t.size() < 10) t.insert(0, 10 - t.size(), '0');
  return t;
}

bool LitEchelle(std::string_view texte, int32_t& echelle) {
  int32_t v = 0;
  if (!foundation::LitEntier(foundation::NettoieNombre(texte), v) || v <= 0) return false;
  echelle = v;
  return true;
}

TListeEchelles::TListeEchelles() {
  for (int32_t e : EchellesStandard) Ajoute(e);
}

bool TListeEchelles::Ajoute(int32_t echelle) {
  if (echelle <= 0) return false;
  const std::string cle = CleEchelle(echelle);
  // On the sorted padded keys, lower_bound gives the place that keeps the vector sorted, and an
  // equal key at that place means the scale is already listed.
  const auto it = std::lower_bound(cles_.begin(), cles_.end(), cle);
  if (it != cles_.end() && *it == cle) return false;
  cles_.insert(it, cle);
  return true;
}

void TListeEchelles::AjouteCles(const std::vector<std::string>& cles) {
  for (const std::string& cle : cles) {
    int32_t e = 0;
    if (LitEchelle(cle, e)) Ajoute(e);
  }
}

int32_t TListeEchelles::Echelle(int i) const {
  int32_t e = 0;
  LitEchelle(cles_.at(static_cast<size_t>(i)), e);
  return e;
}

std::vector<std::string> TListeEchelles::TextesBox() const {
  std::vector<std::string> textes{std::string(TexteNouvelleEchelle)};
  for (int i = 0; i < Nombre(); ++i) textes.push_back(std::to_string(Echelle(i)));
  return textes;
}

int TListeEchelles::IndiceBox(int32_t echelle) const {
  const std::string cle = CleEchelle(echelle);
  const auto it = std::lower_bound(cles_.begin(), cles_.end(), cle);
  if (it == cles_.end() || *it != cle) return -1;
  // The +1 is there because box item 0 is "Nouvelle...".
  return static_cast<int>(it - cles_.begin()) + 1;
}

}  // namespace views
