#pragma once
// The sketches that TopoDroid and Qave export beside a Therion centreline as
// SVG drawings: one plan per survey ("…p.svg" for TopoDroid, "…_PLAN.svg" for
// Qave) and its extended elevation ("…s.svg", "…_EXTENDED_E.svg").  They are
// read into the new cave's imported sketch and fitted onto the survey: the
// plan by the similarity that carries two station labels onto their
// stations, the elevation piece by piece, each drawn leg carried onto the
// shot it draws in the cave's oriented elevation.  Every drawn point is then
// tied to its nearest shot, so that the sketch follows later computations.
//
// A station label is matched to its station by the point it stands for
// (TTexteSVG::XAncreEcrite): its anchor as the file writes it, whatever its
// alignment (TopoDroid's plain exports centre their labels on their
// stations), or, for a label in TopoDroid's station group ("station_" +
// name, the label 15 units below the station), the point of the group's
// mark, the centre of its circle or the start of its path carrying the
// marker "Station"; a label of such a group without a mark is not used to
// place the sketch (it asks, saying why).  A label TopoDroid marks as a
// station's (its group, its id "s_" + name, its class "stations") is one
// whatever its size and colour, and so is its plain label (violet, without
// stroke) whatever the size its user chose.  A linked label is removed once
// the sketch is fitted, and so is every station's mark.
//
// TopoDroid's legs and splays (every group its exporter writes them in),
// which the SVG reader marks as survey lines, are dropped from both
// drawings, and so are its cross-sections' leader lines.  The elevation may
// be turned as a whole (by its transforms or as it was drawn): its turn is
// the one most drawn legs agree on, each leg drawn in its computed sense or
// the other way, and each leg is compared with its shot once turned back.
// A shot's elevation direction is turned only where its drawn leg runs the
// other way horizontally; a leg drawn at another slope turns nothing, and
// neither does a loop's closing leg in TopoDroid's walk (its legs in file
// order, passed again and again from the first leg's station, each placing
// the station it reaches: a leg whose two stations are placed already is
// drawn between them, whichever way that leaves it), which gives no scale
// and agrees on no turn either.  Every shot turned is named once the
// sketches are imported.  The scale is that of the legs drawn at their own
// horizontal length (a loop's legs drawn longer or shorter give none; a leg
// drawn upright, extend vertical, adds no horizontal extent), at full
// precision.  A point nearest a leg both elevations develop alike follows
// that leg; one nearest a leg they develop at different lengths keeps its
// drawn offset from the station it was drawn nearest to, at that station's
// place.  Each drawn splay gives its extent to one splay of its station, one
// to one, the nearest in height and in drawn extent together: TopoDroid
// draws a splay along the leg that placed its station in its walk, the way
// that leg is drawn.
//
// The plan is turned and scaled by the similarity that carries two station
// labels onto their stations, and each point is placed from the station
// drawn nearest to it: TopoDroid draws from its device's readings, which
// the .th file holds rounded, and the stations of a long survey drift apart
// from one similarity's places.
//
// A sketch that cannot be fitted (no label on a station, labels not written
// as station labels, a label apart from its station, two chosen labels on
// one station, no drawn leg
// matching a shot, legs of no horizontal extent, legs agreeing on no turn,
// a point that would not be finite) asks whether the import goes on, naming
// the file that failed (the plan or its elevation) and why; the sketch is
// then as it was before that file, and so are the shots' elevation
// directions, the splays' fixed extents and the library's sketch lists.
// When the user goes on, the other file of the pair is still imported: a
// refused plan does not drop its elevation, nor a refused elevation its
// plan.  A file the SVG reader refuses (not well-formed, too large) is left
// out after the reader's message, with a warning naming it: the cave and
// its other sketches are imported.  An SVG file beside the .th file that is
// no plan nor the elevation of one read (an x-section plot exported by
// itself, an elevation without its plan, another name) is named in a
// warning, with why, once the sketches are imported.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/point_topo.h"

namespace survey {
class TCavite;
class TPointSpeleo;
class TReseau;
class TVisee;
}  // namespace survey

namespace drawing {
class TAnnexeDessinCavite;
class TDessinPkTp;
class TListeDonneesSVG;
class TTexteSVG;
}  // namespace drawing

namespace formats {

// A drawn leg of an elevation sketch matched to a shot.
class TViseeSVG {
 public:
  foundation::TPointTopo Pt1, Pt2;  // its first and second points, sketch coordinates
  std::string SDeb, Sfin;           // the stations drawn at Pt1 and Pt2
  foundation::TAffine vTrans;       // sketch -> oriented elevation (SlH as X, altitude as Y)
  survey::TVisee* ViseeTopo = nullptr;  // not owned
  bool TransfoValide = false;           // vTrans could be computed
  // The drawing and the program's elevation develop the leg at different
  // lengths (a loop's leg that one of them draws between stations the rest
  // of the loop placed): a point placed by it keeps its drawn offset from
  // its nearer end, at that station's place.
  bool DevelopeeAutrement = false;
  foundation::TPointTopo Place1, Place2;  // SDeb's and Sfin's (SlH, altitude)
};

// Where the elements a sketch file added begin in each list of its drawing:
// the fits work on those elements only.
struct TDebutElements {
  int Lignes = 0, Symboles = 0, Textes = 0;
};

// The kind of an SVG file beside a Therion centreline, from its name.
struct TGenreCroquisSVG {
  bool EstPlan = false;
  std::string NomCoupe;  // the elevation's file name, in the plan's folder
  double Decalage = 0;   // added to the X of the station labels' anchors
};
// "…p.svg": a TopoDroid plan, "…s.svg" its elevation, labels as drawn;
// "…_PLAN.svg": a Qave plan, "…_EXTENDED_E.svg" its elevation, labels 0.2
// units to the left of where Qave writes them.  The name is cut before the
// first "." after the survey's name (nomLeve, the .th file's name less its
// extension, which may hold dots: TopoDroid's "aven.2026"), or before its
// first "." when it does not begin with it, and compared without regard to
// case.  TopoDroid's exports of a cross-section plot
// ("SURVEY-xs-STATION.svg", "SURVEY-xs-STATION-1p.svg", "-xh-" for a
// horizontal one) are neither.
TGenreCroquisSVG GenreCroquisSVG(const std::string& chemin, const std::string& nomLeve = {});

// The files of the .th file's folder whose names begin with its name less
// its extension and end in ".svg", without regard to case; full paths,
// sorted.
std::vector<std::string> FichiersCroquisSVG(const std::string& cheminTh);

// One import of the sketches of a cave.  The cave is in the network (its
// computations need it there).
class TImportCroquisSVG {
 public:
  TImportCroquisSVG(survey::TReseau& reseau, survey::TCavite& cavite);
  ~TImportCroquisSVG();
  TImportCroquisSVG(const TImportCroquisSVG&) = delete;
  TImportCroquisSVG& operator=(const TImportCroquisSVG&) = delete;

  // Every sketch file beside the .th file, in sorted order; true when each
  // was imported or the user chose to go on after it.  False leaves the
  // cave's sketches, shots and the library as they were.
  bool ImporteCroquisSVG(const std::string& cheminTh);
  // One file: true when it is no plan, was imported, was left out as
  // unreadable, or the user chose to go on.  The plan and its elevation are fitted one after the other, each
  // on its own: when one cannot be fitted and the user goes on, the other
  // is still imported.
  bool ImporteCroquisFichierSVG(const std::string& chemin);

  // The station list: the cave's stations and its entrance by name (the
  // first of each name), from their computed positions; and TopoDroid's
  // walk of the survey.
  void PrepareStations();
  // The fits of the elements from debut on.  False when the drawing cannot
  // be fitted; the elements are then half fitted and the caller puts them
  // back.
  bool CaleCroquisPlan(drawing::TListeDonneesSVG& dessin, const TDebutElements& debut);
  bool AppareilleViseesCoupe(drawing::TListeDonneesSVG& dessin, const TDebutElements& debut);
  bool CaleCroquisCoupe(drawing::TListeDonneesSVG& dessin, const TDebutElements& debut);

  std::vector<std::string> FichiersSVG;
  std::string NomLeve;  // the .th file's name less its extension
  // The cave's shots in the order of the file, as its reader gives them
  // (a shot repeated, or not the cave's, counts once or not at all); empty:
  // the cave's own order.  TopoDroid's walk follows the file's order.
  std::vector<const survey::TVisee*> OrdreFichier;
  double DecalageEtiquettes = 0;
  std::vector<std::unique_ptr<TViseeSVG>> ViseesSVG;  // of the elevation being fitted
  double EchelleCoupe = 0;  // metres per sketch unit of the last elevation
  double TourCoupe = 0;     // the last elevation's turn, added to its drawn azimuths (radians)
  std::string Raison;       // why the last fit failed (empty when it did not)
  // The shots the last elevation turned ("from-to", as the file writes
  // them), and those every elevation fitted so far turned.
  std::vector<std::string> ViseesRetournees;
  std::vector<std::string> ToutesRetournees;
  // The loops' closing legs in TopoDroid's walk (PrepareStations).
  bool FermeBoucle(const survey::TVisee* v) const { return fermetures_.count(v) != 0; }

 private:
  struct Etat;
  // The cave's drawing data (a programming error when the cave has none or
  // no library is open).
  drawing::TAnnexeDessinCavite& Annexe() const;
  Etat Photographie() const;
  // One drawing of a pair (the plan, or its elevation) read into the cave's
  // last sketch (a new one when it has none) and fitted; one that cannot be
  // fitted is put back, and the user asked whether the import goes on; one
  // the reader refuses is put back and left out, saying so.  False stops
  // the import: the answer was No.
  bool ImporteDessin(const std::string& chemin, bool coupe);
  // The station of that name, or none.
  survey::TPointSpeleo* Station(const std::string& nom) const;
  // Each station label of the new texts that names a station is moved by
  // the label offset and linked to it; returns the linked labels, in text
  // order.
  std::vector<drawing::TTexteSVG*> LieEtiquettes(drawing::TListeDonneesSVG& dessin, const TDebutElements& debut);
  // Removes the new survey lines, carries every other new point through
  // place (false: the point is dropped), ties it to its shot and drops it
  // when it has none; removes the linked labels when asked, the marks of
  // the stations and the cross-sections' leader lines.
  template <class Place>
  void TraiteElements(drawing::TListeDonneesSVG& dessin, const TDebutElements& debut, bool oteEtiquettes,
                      Place place);
  // Every new point is placed within the bounds; else the reason is set.
  bool Places(const drawing::TListeDonneesSVG& dessin, const TDebutElements& debut);
  // False, with the reason, when a linked label stands apart from its
  // station (in its station's group without the mark that gives its point).
  bool EtiquettesSurLeursStations(const std::vector<drawing::TTexteSVG*>& liees);
  // Why no new text was linked to a station.
  std::string RaisonSansEtiquette(const drawing::TListeDonneesSVG& dessin, const TDebutElements& debut) const;
  // Puts the cave, its shots and the library back as they were (file or
  // whole import).
  void Restaure(const Etat& etat);

  // TopoDroid's walk of the survey: each leg in file order places the
  // station it reaches, the legs passed again until none does; a leg whose
  // two stations are placed already closes a loop.  Each station keeps the
  // leg that placed it and the station it came from (the first station, the
  // first leg that leaves it and the station it reaches).
  struct TArrivee {
    const survey::TVisee* Visee = nullptr;
    const survey::TPointSpeleo* Autre = nullptr;
    bool Depart = false;  // the walk's first station: Autre is the one reached from it
  };
  void ParcoursTopoDroid();
  // Each drawn splay's extent given to one splay of its station.
  void EtenduesHabi(const drawing::TListeDonneesSVG& dessin, const TDebutElements& debut,
                    const std::vector<drawing::TTexteSVG*>& liees, double echelle);
  // The names of the SVG files beside the .th file that are not imported,
  // each with why (empty when there are none).
  std::string LaissesDeCote() const;

  survey::TReseau& reseau_;
  survey::TCavite& cavite_;
  std::unordered_map<std::string, survey::TPointSpeleo*> stations_;
  std::unordered_set<const survey::TVisee*> fermetures_;
  std::unordered_map<const survey::TPointSpeleo*, TArrivee> arrivees_;
};

}  // namespace formats
