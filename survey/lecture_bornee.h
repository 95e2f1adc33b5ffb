#pragma once
// The one way the readers of files written by other programs or by hand
// load a file: survey files, the points and operators lists, SVG drawings.
// Its size and the length of its lines are bounded before anything is built
// from them.  A survey file of a cave holds a few megabytes and lines of a
// few hundred characters; a file past the bounds is refused at once, from
// its size on disk (a file of a gigabyte is refused without being read), or,
// for a line too long, as soon as the reading reaches its end of the bound:
// the bytes are read piece by piece and never more than the size bound is
// held.
#include <cstddef>
#include <cstdint>
#include <string>

namespace survey {

// The largest file an import reads (64 Mo).
inline constexpr uint64_t TailleMaxFichierImport = 64ull << 20;
// The longest line of a text file an import reads, in bytes, its end
// excluded (CR, LF or CR LF).
inline constexpr size_t LongueurMaxLigneImport = 65536;

// Reads the file whole into `octets`.  The result is empty on success;
// otherwise it is the reason the file is refused, in French, naming the
// bound it passes ("il fait plus de 64 Mo, ..."), and `octets` is empty.
// `ligneMax` 0 leaves the lines unbounded (binary files, XML).  A file that
// is missing or cannot be opened says why; something other than a regular
// file (a pipe, a device) is refused: it has no size to check.
std::string LitFichierBorne(const std::string& chemin, std::string& octets,
                            uint64_t tailleMax = TailleMaxFichierImport,
                            size_t ligneMax = LongueurMaxLigneImport);

// Whether `raison` is the one LitFichierBorne gives for a file past
// `tailleMax`.
bool EstRaisonTropGros(const std::string& raison, uint64_t tailleMax = TailleMaxFichierImport);
// The message of a file refused for its size alone, the file named first:
// "le fichier X fait plus de 64 Mo, la taille la plus grande qu'un fichier
// importé puisse avoir.".
std::string MessageFichierTropGros(const std::string& chemin, uint64_t tailleMax = TailleMaxFichierImport);

}  // namespace survey
