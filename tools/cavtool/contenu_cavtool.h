#pragma once
// cavtool contenu FILE.cav: what a document holds beyond its shots, as the
// tests of the network tools read it back: for every cave but the surface,
// one line per gallery "galerie;cave;gallery;stations" (its stations in
// order, separated by blanks), one per associated loop station
// "jonction;cave;station;partner", one per station with continuation notes
// "suite;cave;station;kind;observations;comments" (the comments of every
// observation joined by " / "); then, the network computed, "boucles;N",
// the number of loop junctions closed.
#include <string>

namespace cavtool {

// 0 when done; 1 when the document cannot be read (its message on standard
// error).
int ContenuReseau(const std::string& fichier);

}  // namespace cavtool
