#pragma once
// The VTopo ".tro" reader: a header naming the cave, its entrance and its
// coordinate system, then blocks of shots, each opened by a "Param" line
// giving the instruments, units and conventions of its shots.  It stages one
// trip per "Param" line, one shot per shot line and one surface point for the
// entrance, and hands over to the common transfer.
//
// Also the two-way table between VTopo projection names and the system's
// coordinate-system names, used by the reader and by the VTopo export.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/import/import_sauf_tprb.h"

namespace formats {

// The largest azimuth in degrees a VTopo file holds: VTopo's entry takes an
// azimuth up to 400, the turn of its grades, whatever the block's unit.  One
// beyond 360 is read modulo 360 (385 is 25).
inline constexpr double AzimutMaxVTopo = 400;

// "Deg"/"Clino" 1, "Degd"/"Vulc" 2, "Gra"/"Deniv" 3, "%"/"Prof" 4, else 0.
int CodeUniteVTopo(std::string_view mot);

// The VTopo name of a system and zone; empty when there is none.
std::string ProjectionVersVTopo(const std::string& systeme, int32_t zone);
// The system of a VTopo name, empty when unknown; the zone is -1 unless the
// name carries one.
std::string ProjectionDepuisVTopo(const std::string& nom, int32_t& zone);

// A declination as VTopo writes it, in degrees, minutes and seconds whatever
// the block's units: "D.MMSS", the sign applying to the whole angle, the
// minutes the first two digits after the point and the seconds the next two
// (further digits their decimals), missing digits zeros: -3.5937 is
// -3°59'37", 0.3 is 0°30', 4.05 is 4°05'.  Read from the text's digits, so
// that 1.5959 is 1°59'59".  False, the angle unchanged, for a text of another
// form or with minutes or seconds of 60 or more (4.6461).
bool DeclinaisonDepuisVTopo(std::string_view texte, double& degres);
// A declination in degrees as VTopo reads it: "D.MMSS", rounded to the
// second (halves to even), 60 seconds making a minute and 60 minutes a
// degree; "0.0000" for what rounds to 0.
std::string DeclinaisonVersVTopo(double degres);

// Whether the readings of a staged shot are ones an instrument can give (the
// rule of plausibilite.h, with the conventions of its staged trip).  When one
// is not, false and message := "<fichier>, ligne <n> : <champ> impossible
// (<the field's text in the line>)."
bool LectureVTopoPossible(const TViseeImport& vi, const std::string& ligne, const std::string& fichier,
                          size_t numeroLigne, std::string& message);

// The lines of a .tro file's bytes: NUL bytes read as blanks, Windows-1252
// decoded.  A line ends at LF or CR LF; a CR that ends a line (before CR LF,
// LF or the end of the file) is dropped with it, and a CR inside a line (a
// comment typed with one) is a blank.  A file holding no LF is split at each
// CR.
std::vector<std::string> LignesTexteVTopo(std::string octets);

class tImportVTopo : public TImportSaufTPRB {
 public:
  explicit tImportVTopo(survey::TReseau* reseau = nullptr) : TImportSaufTPRB(reseau) {}

  // The lines as LignesTexteVTopo makes them, then TraiteLignes.
  bool LitTexte(std::string octets) override;
  // LitEnTete, CreeViseesImport, PlaceEntreeEnTete, then the header's
  // warnings in one message (the first ten, and "…" when more follow),
  // TransfereTopo.
  bool TraiteLignes() override;
  // Reads the header; the lines before the first "Param" line are removed.
  // A file without a "Param" line is unreadable (FichierIllisible); a "Trou"
  // line whose entrance is no number or no grid holds (PointImpossible)
  // fails the import with the message of plausibilite.h.  A "Trou" line
  // gives the file's coordinate system only when it places the entrance on
  // the grid (X or Y not 0): a "Trou" at the grid's origin places nothing
  // and takes no system, no zone.  A projection name the reader does not
  // know is said (a warning naming the line and the name).
  virtual bool LitEnTete();
  // Stages the trips and shots; a shot line with a reading that is no
  // number (a passage dimension may be missing: "*" or nothing) or that no
  // instrument can give (LectureVTopoPossible) fails the import with its
  // message.  Readings VTopo saves and reads in its own way are read so and
  // said in AvertissementsVisees, in the order of the lines: a declination
  // that is no degrees, minutes and seconds (read in decimal degrees),
  // degrees.minutes of 60 minutes or more (10.75 is 11°15'), an azimuth in
  // degrees past the turn up to AzimutMaxVTopo (385 is 25), a depth change
  // beyond the shot's length (a vertical shot keeping the change), measured
  // from the depth read at its start station as the computation measures it
  // (survey/profondeurs_lues.h).
  virtual bool CreeViseesImport();
  // Stages the trip of a "Param" line (the text after "Param "), its line in
  // the file given for the messages; a calibration or a declination that is
  // no number or no possible one (LeverImpossible) fails the import (false).
  // The declination is read in degrees, minutes and seconds
  // (DeclinaisonDepuisVTopo), else in decimal degrees, said in
  // AvertissementsVisees.
  bool LitParamVTopo(const std::string& texte, size_t numeroLigne = 0);

  // Gives the "Trou" coordinates to a station of the shots, once they are
  // staged, and says what it could not give:
  // - an "Entree" naming no station of the shots (their start or target, a
  //   splay's start being none) is said; the cave is left unplaced and
  //   coordinates the "Trou" gave stay on a surface point of that name;
  // - "Trou" coordinates no "Entree" line names a station for (none after
  //   it, or one with no name) go to the entrance the last "Entree" line
  //   names, else to the start of the first shot, and the warning says to
  //   which; when that station already has coordinates they are left out,
  //   said too;
  // - a "Trou" at 0, 0, 0 that nothing names is dropped, without a word.
  // The warnings are kept in Avertissements.
  void PlaceEntreeEnTete();

  // Lines before the "Param" line that LitEnTete removed (for line numbers).
  size_t LignesEnTete = 0;
  // The entrance the last "Entree" line with a name names, and that line (0:
  // none).
  std::string NomEntree;
  size_t LigneEntree = 0;
  // The warnings of the header, in the order of the lines.
  std::vector<std::string> Avertissements;
  // The warnings of the "Param" and shot lines, in their order
  // (CreeViseesImport): a declination read in decimal degrees, a
  // degrees.minutes reading of 60 minutes or more, an azimuth in degrees
  // beyond 360 (up to AzimutMaxVTopo), a depth change beyond the shot's
  // length.
  std::vector<std::string> AvertissementsVisees;

 private:
  // A staged surface point of the header: the "Trou" line that made it (0
  // for one an "Entree" line made before any "Trou") and the "Entree" line
  // that named it (0: none).
  struct PointEnTete {
    survey::TPointSpeleo* Point;
    size_t LigneTrou;
    size_t LigneEntree;
  };
  std::vector<PointEnTete> pointsEnTete_;
  // The warnings of the lines as CreeViseesImport finds them, with their
  // line numbers: the depth changes are known once every shot is read.
  std::vector<std::pair<size_t, std::string>> avertissementsLignes_;
};

}  // namespace formats
