#pragma once
// The continuations (leads) of the network without the windows' widgets:
// the stations the continuation window marks, and the report of
// "Etat des suites possibles" with the text file it writes.
#include <array>
#include <string>
#include <vector>

#include "survey/observation.h"

namespace survey {
class TPointSpeleo;
class TReseau;
}  // namespace survey

namespace views {

// Which continuation kinds are shown, indexed by TSuitePossible.
using TSuitesSelectes = std::array<bool, survey::NombreSuitesPossibles>;

// A station to mark and whether its lead is still open (its last
// observation in progress or to be revisited).
struct TMarqueSuite {
  const survey::TPointSpeleo* Point = nullptr;
  bool Ouverte = false;
};

// Every station, of every cave but the surface cave, that has observations
// and whose continuation kind is selected, in cave and gallery order.
std::vector<TMarqueSuite> MarquesSuites(const survey::TReseau& reseau, const TSuitesSelectes& selectes);

// The report, as a list of lines where each heading is followed by an empty
// line: with more than one cave besides the surface, " Etat des
// continuations du réseau " + name and " Système de coordonnées : " + the
// system; for each cave " Continuations possibles dans la cavité " + name
// (with exactly one cave, the system after it), then for each gallery that
// holds stations with observations an empty line, " Dans la galerie " +
// name and each such station's lines (ImprimeSuites); a cave without any
// gets an empty line and "Aucune suite recensée dans cette cavité.".
// Fichier: the lines up to the end of the last cave that has leads (what
// the file holds); empty when no cave has any.
struct TEtatSuites {
  std::vector<std::string> Lignes;
  std::vector<std::string> Fichier;
};
TEtatSuites EtatSuites(const survey::TReseau& reseau);

// Where the report is written: beside the document (the working folder of
// a document never saved), the network's name cleaned of the characters a
// file name cannot hold, + "-Continuations.txt".
std::string CheminEtatSuites(const survey::TReseau& reseau);

// Writes the lines there in Windows-1252, each ended by CR LF, through a
// temporary file (replacing the file); false, with a French message naming
// the file, when it could not be written.  The current folder is left as it
// is.
bool EcritEtatSuites(const std::string& chemin, const std::vector<std::string>& lignes);

}  // namespace views
