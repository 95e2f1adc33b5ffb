#pragma once
// The size bounds of the documents the program takes from other programs,
// and the texts that refuse a file past them, shared by every reader that
// applies the same bound: the survey imports, the SVG reader of drawings and
// backgrounds, and the raster loader when Qt would read an SVG document.
#include <cstdint>
#include <string>

namespace foundation {

// The largest SVG document read (128 Mo): twice a survey file's bound, room
// for a drawing at the SVG reader's points bound with its styles and what
// the drawing does not reproduce (embedded images, metadata).  A compressed
// document is bounded by what it inflates to as well.
inline constexpr uint64_t TailleMaxFichierSVG = 128ull << 20;

// An integer as the messages write it: thousands grouped by blanks.
std::string EnMilliers(uint64_t n);
// The reason of a file past a size bound: "il fait plus de 64 Mo, la taille
// la plus grande qu'un fichier importé puisse avoir".
std::string RaisonFichierTropGros(uint64_t tailleMax);
// The refusal of an SVG document: "Impossible d'ouvrir le fichier " + nom +
// " : " + raison + ".".
std::string MessageSvgRefuse(const std::string& nom, const std::string& raison);

}  // namespace foundation
