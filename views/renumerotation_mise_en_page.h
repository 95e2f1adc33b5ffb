#pragma once
// A layout holds caves and long sections by position (the elevation blocks,
// the caves not drawn, the reference cave): when one leaves the network,
// the layout's references follow.
#include <cstdint>

namespace survey {
class TReseau;
}  // namespace survey

namespace views {

class TMiseEnPage;

// The long section at position coupe of the cave at position cavite is
// being removed: the blocks showing it go, those showing a later section of
// that cave move one position down with it.
void CoupeLongSupprimee(TMiseEnPage& mep, int32_t cavite, int32_t coupe);
// The cave at position cavite is being removed: its blocks go, and so do
// its entry among the caves not drawn and the reference cave (with its
// entrance) when it was that cave; every later cave position moves one down.
void CaviteSupprimee(TMiseEnPage& mep, int32_t cavite);

// The same for every page layout of the network: the current plan layouts
// (the network is the active one) and those of every long section of every
// cave.
void CoupeLongSupprimee(survey::TReseau& reseau, int32_t cavite, int32_t coupe);
void CaviteSupprimee(survey::TReseau& reseau, int32_t cavite);

}  // namespace views
