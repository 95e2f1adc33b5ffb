/*
 * Applies the map panel's rules to a TCartesVues: it converts opacity to bar positions and back,
 * enables buttons, and activates, toggles or deletes maps while flagging the document modified
 * where needed.
 */
#include "views/cartes_vue.h"

#include <algorithm>

#include "foundation/arrondi.h"
#include "platform/files.h"

namespace views {

// Example: opacity 128 gives about 10.04, so position 10. Opacity 0 gives 0, which is raised to
// position 1.
int PositionOpacite(uint8_t opacite) {
  return std::clamp(static_cast<int>(foundation::Arrondi(opacite * 20.0 / 255.0)), PositionOpaciteMin,
                    PositionOpaciteMax);
}

// Example: position 20 gives 255 and position 1 gives 12.75, which rounds to 13.
uint8_t OpaciteDePosition(int position) {
  return static_cast<uint8_t>(std::clamp(foundation::Arrondi(position * 255.0 / 20.0), 0, 255));
}

TBoutonsCartes BoutonsCartes(const TCartesVues& cartes) {
  const int n = cartes.Nombre();
  return TBoutonsCartes{.Choix = n > 1, .Moins = n > 0};
}

void ActiveCarteVue(TCartesVues& cartes, int Num) {
  cartes.SignaleModification();
  cartes.ActiveCarte(Num);
  cartes.FixeAfficheCarte(true);
}

bool BasculeCarte(TCartesVues& cartes) {
  if (cartes.Nombre() < 2) return false;
  return cartes.ActiveCarte(cartes.Active() == 0 ? 1 : 0);
}

// The active index is read before the deletion. Deleting a map after the active one only flags a
// modification.
bool SupprimeCarteVue(TCartesVues& cartes, int i) {
  if (i < 0 || i >= cartes.Nombre()) return false;
  const int active = cartes.Active();
  cartes.Supprime(i);
  if (i == active) {
    // min keeps the index valid when the last map was deleted; with no map left, it passes -1.
    ActiveCarteVue(cartes, std::min(i, cartes.Nombre() - 1));
    return true;
  }
  if (i < active)
    ActiveCarteVue(cartes, active - 1);
  else
    cartes.SignaleModification();
  return false;
}

void MajCarteMep(TCartesVues& cartes, const std::string& nom) {
  bool trouvee = false;
  if (!nom.empty()) {
    const std::string fichier = platform::FileNameOf(nom);
    // Stops at the first map whose file name matches. No match, or an empty name, hides the maps.
    for (int i = 0; i < cartes.Nombre() && !trouvee; ++i) {
      if (platform::FileNameOf(cartes.NomImage(i)) != fichier) continue;
      cartes.ActiveCarte(i);
      trouvee = true;
    }
  }
  cartes.FixeAfficheCarte(trouvee);
}

}  // namespace views
