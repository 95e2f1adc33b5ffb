#pragma once
// cavtool dessin FILE.cav: the document read and its network computed, then
// one line per element of each cave's plan drawing, in the drawing's order
// (lines, fills, symbols, texts):
// "cave;genre;motif;point;point;..." where the kind is ligne, surface,
// symbole or texte, the pattern is its name (empty for none), and each point
// is "x y visee": its ground position placed from its reference shot (metres,
// 4 decimals) and that shot's stations "from-to" ("-" without a shot).  Then
// each cross section of the plan: "cave;coupe;legende;point;point" (its cut
// point and its position), followed by its elements, whose kind is "coupe
// <legende> ligne" (surface, symbole, texte), their points placed around the
// position at the section's own scale (coefficient 1).
#include <string>

namespace cavtool {

// 0 when done; 1 when the document cannot be read (its message on standard
// error).
int ListeDessin(const std::string& fichier);

// cavtool ecarts FILE.cav: the offset parts of each cave's plan drawing,
// each as "cave;ecart N;partie;positX positY;colour;shots" (N from 1, the
// displacement in metres, the watermark colour as 6 hex digits, the number
// of its shots), then its lines and fills as above after "cave;ecart N;",
// the kind of those in the watermark ending with "*".  Their points are
// placed at their true place (where the watermark shows them); the part
// shows them displaced by positX, positY.
int ListeEcarts(const std::string& fichier);

// cavtool croquis FILE.cav: the same for the imported sketches, each cave's
// oriented elevation computed too: "cave;croquis N;plan|coupe;genre;motif;
// point;..." (N from 1), the plan's elements placed in plan, the
// elevation's in the oriented elevation (X the developed distance, Y the
// altitude).
int ListeCroquis(const std::string& fichier);

}  // namespace cavtool
