#pragma once
// What the plan view's map panel does with the network's background maps
// (views::TCartesVues), apart from its controls: which buttons are usable,
// the opacity bar's positions, making a map active, deleting one, and the
// map a layout names.
#include <cstdint>
#include <string>

#include "views/ports_vues.h"

namespace views {

// The opacity bar runs from 1 to 20.
inline constexpr int PositionOpaciteMin = 1;
inline constexpr int PositionOpaciteMax = 20;
// round(opacite × 20 / 255), a half to even, within the bar.
int PositionOpacite(uint8_t opacite);
// round(position × 255 / 20), a half to even.
uint8_t OpaciteDePosition(int position);

struct TBoutonsCartes {
  bool Choix = false;    // ChoixImageBtn: two maps or more
  bool Moins = false;    // ImageMoinsBtn, VisuImageBtn and OpaciteBar: a map
};
TBoutonsCartes BoutonsCartes(const TCartesVues& cartes);

// Makes map Num (-1: the current one) active and shown; the document is
// modified.
void ActiveCarteVue(TCartesVues& cartes, int Num);
// With two maps at most, the other one becomes active (no modification);
// false when there is nothing to toggle.
bool BasculeCarte(TCartesVues& cartes);
// Deletes map i.  The active one: the map now at its index (the new last
// one when it was the last) becomes active, and true (the view is to be
// redrawn).  One before the active map: the same image stays active under
// its new index, false.
bool SupprimeCarteVue(TCartesVues& cartes, int i);
// A layout applied names its map: an empty name hides the maps; otherwise
// the first map whose file name (without folder) is the name's file name
// becomes active, and the maps are shown when one was found.
void MajCarteMep(TCartesVues& cartes, const std::string& nom);

}  // namespace views
