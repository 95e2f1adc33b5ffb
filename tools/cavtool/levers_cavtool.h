#pragma once
// cavtool levers FILE.cav: the survey trips of every cave as stored in the
// document, nothing computed: one line per trip, in cave order then trip
// order, "cave;date;declination;unit;auto" with the date as "dd/mm/yyyy" or
// "non renseignée", the declination with 6 decimals in its unit, the unit
// "degres", "grades", "degres-minutes" or "aucune", and 1 when the
// declination is computed from the date and the cave's position, else 0.
#include <string>

namespace cavtool {

// 0 when done; 1 when the document cannot be read (its message on standard
// error).
int ListeLevers(const std::string& fichier);

// cavtool visees FILE.cav: every cave's shots as stored, nothing computed,
// one line each, "cave;visee;station;target;type;az;slope;length;hlength;dz"
// (the values with 6 decimals), each followed by its splays as
// "cave;habillage;station;;type;az;slope;length;hlength;dz", the station
// being the one the splay hangs on.  0 when done, 1 when the document cannot
// be read.
int ListeVisees(const std::string& fichier);

}  // namespace cavtool
