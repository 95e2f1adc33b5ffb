#pragma once
// The survey values offered to a layout's title blocks: the network and the
// active cave, the entrance's position, the projection, the scale, the
// developed length and depth, the surveyors and the dates.  Reading them
// changes nothing in the document and writes no file.
#include <string>
#include <vector>

#include "foundation/dates.h"

namespace survey {
class TReseau;
}

namespace views {

class TMiseEnPage;

// The texts, one per value, for the network's active cave (none without a
// network; the cave's lines left out without an active cave); aujourdhui is
// the drawing date.
std::vector<std::string> ValeursCartouche(const survey::TReseau* reseau, const TMiseEnPage& mep,
                                          foundation::TDateTime aujourdhui);

// The title-block editor's ListeValeursTopo (ContexteViews().Cartouche) :=
// the values of the view's network for the layout, today.
void PrepareCartouche(const survey::TReseau* reseau, const TMiseEnPage& mep);

}  // namespace views
