#pragma once
// A layout holds caves and long sections by position (the elevation blocks,
// the caves not drawn, the reference cave): when one leaves the network,
// the layout's references follow.
#include <cstdint>
#include <functional>

namespace foundation {
class TListeFichierBase;
}  // namespace foundation

namespace survey {
class TCavite;
class TReseau;
}  // namespace survey

namespace views {

class TMiseEnPage;

// The long section at position coupe of the cave at position cavite is
// being removed: the blocks showing it go, those showing a later section of
// that cave move one position down with it.  Returns how many blocks went.
int CoupeLongSupprimee(TMiseEnPage& mep, int32_t cavite, int32_t coupe);
// The cave at position cavite is being removed: its blocks go, and so do
// its entry among the caves not drawn and the reference cave (with its
// entrance) when it was that cave; every later cave position moves one down.
void CaviteSupprimee(TMiseEnPage& mep, int32_t cavite);
// The cave at position cavite is being merged into the cave at position
// heritiere, which has coupesHeritiere long sections: its blocks show the
// same sections there (its first section joins heritiere's first, its k-th
// becomes heritiere's (coupesHeritiere + k - 1)-th), the reference to it
// becomes a reference to heritiere with the same entrance, its entry among
// the caves not drawn goes; every later cave position moves one down.
void CaviteFusionnee(TMiseEnPage& mep, int32_t cavite, int32_t heritiere, int32_t coupesHeritiere);

// The same for the plan layouts of the list and those of every long section
// of every cave of the network, every section still in place; when blocks
// went and signale (the network is the open document's, not a second one
// read for an import), a message names the section, its cave and the
// layouts that lost them.
void CoupeLongRetiree(const foundation::TListeFichierBase* plans, survey::TReseau& reseau, int32_t cavite,
                      int32_t coupe, bool signale);
// For the plan layouts of the list and those of every long section of every
// cave of the network, every cave still in place: the cave at position
// cavite leaves it, merged into heritiere when given.
void CaviteRetiree(const foundation::TListeFichierBase* plans, survey::TReseau& reseau, int32_t cavite,
                   const survey::TCavite* heritiere);

// The layouts (the same as CaviteRetiree's) hold their reference entrances
// by network-wide station number: notes which stations those numbers
// designate and returns the step that, once the network's stations are
// renumbered, gives each reference its station's new number (-1 when that
// station is no longer in the network).
std::function<void()> RetientEntrees(const foundation::TListeFichierBase* plans, survey::TReseau& reseau);

}  // namespace views
