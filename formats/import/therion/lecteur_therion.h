#pragma once
// The Therion ".th" centreline reader, for the files that TopoDroid, Qave and
// Auriga write: a header naming the cave, then "centerline" blocks whose
// "data" command gives the columns of the shot lines.  It stages one trip per
// block (and per change of units or declination within it), one shot per
// shot line and a surface point for the "fix" command, and hands over to the
// common transfer.
//
// The reader is closed-world: every command and option of the file is
// applied as Therion applies it, skipped because it changes no position
// (the list is in README.md beside this file), or the file is refused with a message
// naming the file, the line and the command.
#include <array>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "formats/import/vtopo/lecteur_vtopo.h"
#include "foundation/catalogue.h"

namespace drawing {
class TDessinPkTp;
}

namespace formats {

// A line is a comment: trimmed, it begins with "#".
bool EstCommentaireTh(const std::string& ligne);
// A line is the command of that lower-case word: its comment cut off (from a
// "#" outside double quotes, as Therion reads it), trimmed and lower-cased, it
// begins with the word, followed by a blank or the end of the line (a word
// ending with a blank only needs to begin the line).  A commented command is
// a comment.
bool EstCommandeTh(const std::string& ligne, const std::string& mot);

class tImportTherion : public tImportVTopo {
 public:
  explicit tImportTherion(survey::TReseau* reseau = nullptr) : tImportVTopo(reseau) {}

  // Keeps the path, for the Auriga sketch beside the file.
  bool ImporterFichier(const std::string& chemin) override;
  // The file's lines as Therion reads them: each one decoded in the
  // encoding its "encoding" command declares from the next line on (before
  // any, UTF-8 when the line is valid UTF-8, Windows-1252 otherwise), a line
  // ending with "\" joined to the next one; then TraiteLignes.  False, its
  // message said, for an encoding Therion does not know or a line that is
  // not in the declared one.
  bool LitTexte(std::string octets) override;
  // Reads the header up to the first centreline command: the cave's name
  // and the program that wrote the file; true when a centreline command was
  // found before the last line.
  bool LitEnTete() override;
  // Reads every line of the file (surveys, centreline blocks, what lies
  // around them) into staged records.  False, its message said, at the
  // first command, option, data column, reading or date the reader cannot
  // apply exactly as Therion does (see the class comment).
  bool CreeViseesImport() override;
  // The Auriga sketch ".txt" beside the ".th": true when there is none; a
  // present one is not read yet (true).
  bool ChargeDessinAuriga(const std::string& nom) override;
  // The TopoDroid or Qave SVG sketches beside the file (croquis_svg.h),
  // fitted onto the cave; UnDessinPkTp is then the cave's last sketch.  False
  // when a file could not be read, or could not be fitted and the user chose
  // to stop; the cave's sketches are then as they were.
  bool ImporteCroquisSVG(const std::string& chemin) override;
  // "extend left" and "extend right" are those of the shot as written, as
  // Therion draws them.
  bool SensCoupeSelonLaVisee() const override { return true; }
  // The sizes of the "data dimensions" lines, to their stations: each one
  // given (not "-") replaces the one the splays give.
  void DonneDimensionsStations() override;

  // "" (none), "WGS84" or "UTM": the coordinate system of the file.
  std::string ProjReseauTh;
  // The UTM zone's digits as written in the file.
  std::string FStrTh;
  // The path of the file being imported.
  std::string CheminTh;
  // The sketch imported with the survey, or none (owned by the cave).
  drawing::TDessinPkTp* UnDessinPkTp = nullptr;
  // The files the "input" commands name, as written, but the drawings
  // (".th2"): the reader does not read them, and refuses the file at the
  // first of them.
  std::vector<std::string> FichiersInclus;
  // The line of the first "input" command (from 1), 0 when there is none.
  size_t LigneInclusion = 0;

 private:
  // The trip settings a command changes: the shots staged after it take a
  // trip of their own when the trip in force already has shots.
  struct ReglagesLever {
    uint8_t UnitAZ = 0, UnitP = 0;
    double Decli = 0;
    uint8_t UnitDecli = 0;
    bool Declinee = false;  // a command gives the declination
    bool Datee = false;     // that of a survey's dated list, by the block's date
    bool operator==(const ReglagesLever&) const = default;
  };
  // The columns of the shot lines a data command gives (1-based, 0: none).
  struct Colonnes {
    int De = 0, A = 0, L = 0, Az = 0, P = 0, G = 0, D = 0, H = 0, B = 0;
    int LAr = 0, AzAr = 0, PAr = 0;  // back readings
    int Station = 0;                 // "data dimensions": the station's column
    bool Dimensions = false;         // lines of passage sizes, not shots
    size_t Champs = 0;               // fields of a shot line
    bool AuMoins = false;            // "ignoreall": at least that many
    size_t Ligne = 0;                // the data command's line, 0 for Therion's default
    std::string Refus;               // why its shot lines are not read; empty when they are
  };
  // A calibration of the block that changes a reading: its line (0: none)
  // and its text.
  struct Etalonnage {
    size_t ligne = 0;
    std::string texte;
  };
  // What a "group" keeps and its "endgroup" restores.
  struct Reglages {
    Colonnes colonnes;
    double facteurL = 1, facteurDim = 1, facteurAz = 1, facteurP = 1;
    // The compass and the clino are in degrees: they read "43:13:51" too.
    bool degresAz = true, degresP = true;
    std::array<Etalonnage, 8> etalonnages{};  // length, compass, clino, left, right, up, down, back length
    ReglagesLever lever;
    int8_t extension = 1;
    double ratio = 100;  // percent of the horizontal length drawn
    // The "extend ignore" the following legs are under (its line, 0: none).
    size_t ligneIgnore = 0;
    std::string texteIgnore;
  };
  // An "extend" command given to a station ("vers" empty) or to a shot,
  // applied once the file is read and its names are Therion's.
  struct ExtensionTh {
    std::string de, vers;
    std::string drapeau;  // Therion's flag; empty for a ratio
    double ratio = 100;
    size_t ligne = 0;
    std::string texte;
  };
  // A survey enclosing the line being read.
  struct Survey {
    std::string nom;
    bool sansEspace = false;  // "-namespace off"
    bool declinee = false;    // "-declination [v u]", for its blocks
    double decli = 0;
    uint8_t uniteDecli = 0;
    // "-declination [date value ... unit]": the values by decimal year, in
    // the order of their dates; decli is then the value at the middle of
    // the first and last dates, that of an undated block.
    std::vector<std::pair<double, double>> datees;
  };
  // A date command's day: the middle of the days it names (of the first
  // date of a range), and its line and text.
  struct DateTh {
    double jour = 0;
    size_t ligne = 0;
    std::string texte;
  };

  // The line of the file (from 1) of line n of LignesFichier.
  size_t Numero(size_t n) const { return n < numeros_.size() ? numeros_[n] : n + 1; }
  // The trip of the next shot, with the settings in force: the trip in
  // force when it has them or no shot yet (then given them), else a new
  // one, a copy of it with them.
  TLeverImport* Lever();
  // Says the message and stops the import (false).
  bool Refuse(const std::string& message);
  // "<fichier>, ligne <n> : la commande « <texte> » n'est pas prise en charge."
  bool RefuseCommande(size_t numeroLigne, const std::string& texte);
  // The reason a file with "input" commands is refused: the files they
  // include, with the line of the first.
  std::string RaisonFichiersInclus() const;
  // The reason a file is refused at an "input" command that names no file.
  std::string RaisonInclusionSansNom(size_t numeroLigne) const;
  // An "input" command (its line in the file): true for a drawing (".th2",
  // scraps that place no station), else false, the file refused for the
  // files it includes, or for the name it lacks.
  bool LitInclusion(const std::string& commande, size_t numeroLigne);
  bool LitCommandeHorsBloc(const std::vector<std::string>& mots, const std::string& actif, size_t n);
  bool LitCommandeBloc(const std::vector<std::string>& mots, const std::string& actif, size_t n);
  // A comment line inside a block.
  void LitCommentaireBloc(const std::string& texte);
  void DebutBloc();
  void FinBloc();
  bool LitDate(const std::string& arg, size_t numeroLigne);
  bool LitUnites(const std::string& arg, size_t numeroLigne);
  // The value and unit of a declination ("1.5 degrees", "90 minutes", "10
  // grads", "10 mils": mils are grads in Therion); false when it is none,
  // with the text to name (the number when it is the fault).
  static bool LitValeurDeclinaison(const std::string& arg, double& valeur, uint8_t& unite, std::string& refus);
  // A survey's "-declination": a value and its unit, or a list of dates and
  // values and their unit ("2010 1.2 2015.06 1.9 degrees"), sorted by date.
  // False when it is neither, with the text to name.
  static bool LitDeclinaisonSurvey(const std::string& arg, Survey& s, std::string& refus);
  bool LitDeclinaison(const std::string& arg, size_t numeroLigne, bool horsBloc);
  // A "cs" command (its line in the file): "long-lat", "lat-long", a
  // northern UTM zone ("UTM32", "UTM32N", "EPSG:32632") or "local"; any
  // other system is kept to refuse the fixed points read under it.
  void LitSystemeCoordonnees(const std::string& arg, size_t numeroLigne);
  // A "fix" command (its line in the file): a staged surface point, in UTM
  // for a "long-lat" system.  False when the file is unreadable: a position
  // that is no number or that no instrument gives (PointImpossible, or
  // PositionImpossible in "long-lat"), its message said, or a point without
  // a UTM position.
  bool LitPointFixe(const std::string& ligne, size_t numeroLigne);
  // A "survey" command: its options applied or refused.
  bool EntreSurvey(const std::string& commande, size_t numeroLigne);
  bool LitOptionsCenterline(const std::vector<std::string>& mots, size_t numeroLigne);
  // A station's name as written in the survey being read, named within it:
  // "1" in the file's survey, "1@b.a" in survey b inside survey a.
  std::string NomDansSurvey(const std::string& nom) const;
  // The name Therion gives that station: the surveys with "-namespace off"
  // that directly hold it dropped from it.
  std::string NomCanonique(const std::string& nom) const;
  void LitEgalite(const std::string& commande, bool horsBloc);
  // The line being read stands outside every survey.
  bool HorsSurveys() const { return !dansRacine_ && chemin_.empty(); }
  // A station named outside every survey as the reader names it: the
  // file's survey (its first) holds its stations without its name, "1@a"
  // is "1" and "1@c.a" is "1@c" when a is the file's survey.
  std::string NomHorsSurveys(const std::string& nom) const;
  // The staged names made canonical, the stations "equate" commands join
  // given one name.
  void AppliqueNomsEtEgalites();
  // An "extend" command (its line in the file): the direction of the
  // following shots, or a flag or ratio given to a station or a shot, kept
  // for AppliqueExtensions; what the elevation cannot draw is noted for the
  // warning.  False, the file refused, for a flag Therion does not know, a
  // ratio out of 0 to 200 or more than two stations.
  bool LitExtension(const std::string& commande, size_t numeroLigne);
  // In a file that has an extend command in any form, every leg is given
  // the direction Therion's extended elevation draws it with, as written
  // (left, right or vertical): Therion walks the network depth first (a
  // station's legs in the order the file gives them), each station taking
  // the direction it is reached with unless a station flag changes it; a
  // shot flag changes its shot only.  Each part of the walk starts, to the
  // right, at the station not walked yet that Therion prefers: the first
  // station of a shot given "extend start", else a station given it, else
  // an entrance, else a dead end (one leg or splay, the end of a splay
  // included), else any station, a station whose every leg and splay is
  // ignored last; the highest among equals, the first in the file's order
  // among those at one height, the walk leaving it along its first leg not
  // ignored.  "extend ignore A B" is not walked from A to B, an ignored
  // station not walked on from.  A file without extend keeps the oriented
  // rule.  False, its message said, for a station or a shot that is not in
  // the file, which Therion refuses.
  bool AppliqueExtensions();
  // Notes what an extend command asks that the oriented elevation cannot
  // draw (its line, its text, why), said in one warning once the file is read.
  void AvertitExtension(size_t numeroLigne, const std::string& texte, foundation::IdMsg raison);
  void LitColonnes(const std::string& arg, size_t numeroLigne);
  // A "calibrate" command: false, its message said, for one Therion refuses
  // (a quantity it does not calibrate, a missing or extra number, a scale
  // of 0).
  bool LitEtalonnage(const std::string& commande, size_t numeroLigne);
  // False, with the message said, when the columns or the calibrations in
  // force would read the block's shot lines wrong.
  bool LignesDeViseesLisibles();
  // One shot line (its line in the file).  False, the message shown, when
  // its number of fields is not the data command's, or a reading is no
  // number (a passage dimension, and the compass of a vertical shot, may be
  // "-": not taken) or one no instrument gives.
  bool LitVisee(const std::string& ligne, size_t numeroLigne);
  // One line of a "data dimensions" block: false, the message shown, as for
  // a shot line.
  bool LitLigneDimensions(const std::string& ligne, size_t numeroLigne);
  // False, its message said, when a "data dimensions" line names a station
  // no shot reaches, which Therion refuses.
  bool DimensionsSurStations();
  // The reason the file is refused at a line that has not the columns'
  // number of readings.
  std::string MessageNombreLectures(size_t numeroLigne, size_t lectures) const;
  // False, the message shown naming its line, when a splay leaves a station
  // that no leg reaches (after the equates), which Therion cannot place.
  bool RayonnantesRattachees();
  // The dates of the file given to its trips, the declination of every
  // trip placed on the ground computed from its date unless a command gives
  // it; false, its message said, for a date the field model does not cover.
  bool DatesEtDeclinaisons();

  // The physical line of each line of LignesFichier (continuations joined).
  std::vector<size_t> numeros_;
  // The first line ending with "\" that a centreline command continues (0:
  // none), and that command as written: named when the file is left
  // without a centreline.
  size_t ligneCenterlineJointe_ = 0;
  std::string centerlineJointe_;
  TLeverImport* lever_ = nullptr;
  // The trip in force has shots: a change of its settings starts another.
  bool leverUtilise_ = false;
  // The trips of the block being read, and the block's dates.
  std::vector<TLeverImport*> leversBloc_;
  std::vector<DateTh> datesBloc_;
  // The date each dated trip takes, by trip; the earliest date of the file.
  std::map<const TLeverImport*, DateTh> datesLevers_;
  bool dateMin_ = false;
  DateTh dateMinimale_;
  std::string commentaire_;
  // The extend commands given to stations and shots, the stations flagged
  // "entrance" (or named by a survey's "-entrance"), and what the elevation
  // cannot draw, one line each.
  std::vector<ExtensionTh> extensions_;
  // The file has an extend command, in any form.
  bool extensionDite_ = false;
  std::vector<std::string> entreesTh_;
  // The shots staged under an "extend ignore" given to the following shots
  // (it holds until the block or the group ends, whatever flag follows).
  std::unordered_set<const TViseeImport*> viseesIgnorees_;
  std::vector<std::pair<size_t, std::string>> avertissementsExtension_;
  // Their warning, shown when the import succeeds; empty when none.
  std::string avertissementExtension_;
  // The "extend ignore" commands given to the following shots that some leg
  // followed: their lines and texts.
  std::vector<std::pair<size_t, std::string>> jambesIgnorees_;
  // The passage sizes of a "data dimensions" line: its station, left, right,
  // up, down (NaN: "-", not given) and its line.
  struct DimensionsTh {
    std::string station;
    std::array<double, 4> tailles{};
    size_t ligne = 0;
  };
  std::vector<DimensionsTh> dimensions_;
  bool donneesVues_ = false;
  bool dedans_ = false;
  Reglages reglages_;
  std::vector<Reglages> groupes_;
  // The end word of the block of lines being skipped ("endcomment",
  // "endscrap"...); empty when none.
  std::string finSaut_;
  std::set<std::string> stations_;
  // The splays staged, each with its line in the file.
  std::vector<std::pair<const TViseeImport*, size_t>> rayonnantes_;
  // The "cs" command in force gives the latitude first.
  bool latLong_ = false;
  // The system of that command when the reader cannot place fixed points in
  // it, and its line; empty when it can.
  std::string systemeRefuse_;
  size_t ligneSysteme_ = 0;
  // The trips a command gave their declination: the others compute theirs
  // from their date when the file is placed on the ground.
  std::set<const TLeverImport*> leversDeclines_;
  // A declination outside the blocks, given to the blocks after it.
  bool decliEnTete_ = false;
  double decliEnTeteValeur_ = 0;
  uint8_t decliEnTeteUnite_ = 0;
  // The file's survey (its first), whether it was seen and encloses the
  // line being read; the surveys inside it that enclose the line, outermost
  // first.
  Survey racine_;
  bool surveyRacine_ = false;
  bool dansRacine_ = false;
  std::vector<Survey> chemin_;
  // The surveys with "-namespace off", by their path ("a.b": b inside a).
  std::set<std::string> sansEspace_;
  // The pairs of stations "equate" commands join, named within the file.
  std::vector<std::pair<std::string, std::string>> egalites_;
  // The equates written outside every survey (their indices in egalites_),
  // named once the file's survey is known.
  std::vector<size_t> egalitesHorsSurveys_;
  // The trips that take a survey's dated declination by their block's date.
  std::set<const TLeverImport*> leversDatees_;
  // The dated declination in force at the start of the block being read
  // (empty: none).
  std::vector<std::pair<double, double>> decliDateeBloc_;
  // Therion numbers the stations of a file survey by survey and block by
  // block, in the order of their "survey" and "centerline" lines (the file's
  // top level first): a survey's stations are those of the equates written
  // in it outside the blocks, wherever they stand; a block's, those of its
  // shots, then those of its equates.  The first one of each survey and
  // block, in that order.
  struct PremieresStations {
    std::string visee, egalite;
    bool horsSurveys = false;  // a top-level one: named as NomHorsSurveys names them
  };
  std::vector<PremieresStations> ordreTherion_;
  // Their entries of the surveys enclosing the line being read (the top
  // level first), and of the block being read.
  std::vector<size_t> surveysOuverts_;
  size_t blocCourant_ = 0;
  // The first station in Therion's order, which it places at the origin of
  // a file without fixed point.
  std::string origine_;
  // The station of the file's fixed point; empty before the first "fix".
  std::string pointFixe_;
  // Its position in the network's system.
  std::array<double, 3> positionFixe_{};
};

}  // namespace formats
