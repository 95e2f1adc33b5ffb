#pragma once
// cavtool coupes FILE.cav: the long sections and the shots' elevation
// directions as the document stores them, then each section computed as its
// drawing editor computes it, for the elevation editors' end-to-end session.
//
// First, for every main shot of every cave: "visee;cave;from-to;sens", its
// SensDessinCoupeOr as read.  Then for each long section N (from 0) of each
// cave: "coupe;cave;N;name;kind;partial;angle;entries" where the kind is
// developpee, orientee or projetee, partial is 0 or 1, the angle is
// AngleCoupeProj in degrees (4 decimals) or "-" when unset, and the entries
// are "from-to:sens" separated by blanks; then, the network computed and the
// section drawn (every direction 1 but the section's own), one line per
// shot in it: "trait;cave;N;from-to;slh z;slh z", its ends in the elevation
// plane (metres, 4 decimals), FROM's end first, then TO's, whichever the
// elevation's walk met first, each followed by its splays:
// "habi;cave;N;from-to;station;slh z;slh z", the station they start from
// and their end.
#include <string>

namespace cavtool {

// 0 when done; 1 when the document cannot be read (its message on standard
// error).
int ListeCoupes(const std::string& fichier);

}  // namespace cavtool
