#pragma once
// The SVG reader: an SVG file into the element lists of a stored drawing
// (TListeDonneesSVG::ChargeFichierSVG, declared with the list in
// drawing/liste_donnees_dessin.h): its lines with their line styles, the
// symbols it defines and places, and its texts.  The callers are the SVG
// backgrounds, the import of survey sketches (which reads the survey-line
// and station-label flags below, and the point each label stands for) and
// the Therion scrap import.
//
// Coordinates are in SVG user units, Y upwards (every Y is negated once
// the transforms of the element and its ancestors are applied).  An import
// (vEstImport: the survey sketches, placed by their own scale) then applies
// the root's viewport, its width and height with their units, viewBox and
// preserveAspectRatio (TransfoFenetreSVG): its coordinates are the
// viewport's pixels, 96 to the inch.  The other readings (backgrounds and
// SVG drawings, calibrated by points stored in the reader's coordinates)
// ignore the root's viewport and units: the caller calibrates the drawing.
// New line styles, symbols and fonts go to the document library's sketch
// lists (MotifsDTT, SymbolesDTT, FontesDTT) for an import, to its SVG lists
// (MotifsSVG, SymbolesSVG, FontesSVG) otherwise; an equal entry already
// there is taken instead of a new one.
//
// A file of more than foundation::TailleMaxFichierSVG bytes (refused from its
// size, before it is read), a file that cannot be read, is not well-formed XML,
// declares in its document type external entities, parameter entities, or
// entities made of other entities or of markup (the whole internal subset
// read, in UTF-8 or, for a document in UTF-16 or UTF-32, in the characters
// it holds), holds more than MaxElementsSVG elements or style sheets of more
// than TFeuilleStyleSVG::MaxSelecteurs selectors or imports nested past
// their bound, tries more selectors of its sheets in vain than their bound,
// nests deeper than MaxProfondeurSVG levels, holds
// a use that reaches itself or one of its ancestors, expands through its
// uses to more than FacteurExpansionSVG times its element count or reads
// more path data than FacteurExpansionSVG times its size, has a path of more
// than MaxPointsCheminSVG points, keeps more than MaxPointsFichierSVG points
// in all (each copy a use makes counting again), or makes a point that is
// not finite gives
// "Impossible d'ouvrir le fichier " + name + " : " + the reason, and false,
// and leaves the lists and the library as they were.
//
// ControleDocumentSVG checks a document against the same bounds of size,
// entities, elements, depth and uses without making its drawing: the gate
// in front of the renderer of SVG pictures.  It also bounds what a renderer
// does that the reader does not: the references to gradients, patterns,
// clipping paths, masks, filters and markers ("url(#id)" and "href"), each
// counted as a use of what it names (a marker between vertices once per
// vertex, as the path data's reader cuts the shape's "d" or "points"), and
// the selectors of the style sheets, those it imports from data: URLs with
// them, times the elements (MaxEssaisSelecteursSVG), as a renderer tries
// each selector on each element.
//
// Read, a file that holds what the drawing does not reproduce (filters,
// masks, clipping, gradients and patterns, images, embedded fonts, style
// rules of other selectors, foreign objects, markers it cannot draw) names
// those kinds once, in a warning.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/elements_dessin.h"
#include "drawing/fonte.h"
#include "drawing/objet_donnees_basique.h"
#include "drawing/objet_trait.h"

namespace survey {
class TPointSpeleo;
}

namespace drawing {

class TSymbole;

inline constexpr int MaxProfondeurSVG = 256;
// The font size, in user units, of a text that gives none.
inline constexpr double TaillePoliceDefautSVG = 12;
inline constexpr int64_t MaxElementsSVG = 1'000'000;
inline constexpr int64_t MaxPointsCheminSVG = 200'000;
// The points the drawing keeps from one file: its lines, the lines of the
// symbols it defines and its texts' points.
inline constexpr int64_t MaxPointsFichierSVG = 2'000'000;
// A path whose data is longer than this many bytes per point of the bound
// is refused as over it, before its numbers are read.
inline constexpr int64_t OctetsParPointSVG = 64;
inline constexpr int64_t FacteurExpansionSVG = 100;
// The selectors of a picture's style sheets times its elements: about ten
// seconds of a renderer's matching (under the wait window and its
// "Annuler"); a map exported with a class per style (hundreds of rules over
// a hundred thousand elements) stays well within it.
inline constexpr int64_t MaxEssaisSelecteursSVG = 500'000'000;
// The id of a station's group, before the station's name.
inline constexpr std::string_view PrefixeGroupeStation = "station_";

// Whether a document given as bytes is within the reader's bounds of size,
// entities, elements, depth and uses (the expansion and the cycles of
// use), and the renderer's of references and style selectors; when not,
// the reason, as the reader gives it.  The document is
// parsed but no drawing is made, and nothing is added to any library.
bool ControleDocumentSVG(std::string octets, std::string& raison);

// A line read from an SVG file.
class TTraitSVG : public TObjetDonneesBasique {
 public:
  // ValeurImport: black pen of width 1, mode copy, solid, no fill, no
  // smoothing.
  TTraitSVG();

  TypeTrait ValeurImport;
  TSymbole* SymboleImport = nullptr;  // not owned; never set by the reader
  std::string vXlink;                 // the "xlink:href" of the element it comes from
  bool EstCheminement = false;        // its style marks a survey line
  bool EstViseeHabi = false;          // a survey line marked as a splay shot
  // TopoDroid's leader line from a cross-section's point to its station
  // (class "link", or a line element in a scrap's points group): neither a
  // survey line nor the user's drawing.
  bool EstLienSection = false;
  // The station it marks (TopoDroid's circle, or zero-length path carrying
  // a marker, at a station, beside its label in a group "station_" +
  // name), else empty.
  std::string StationMarquee;

  // A copy as the walk left it: points, shape, import value and flags.
  std::unique_ptr<TTraitSVG> CopieLue() const;
};

// A text read from an SVG file.  Its list holds two points: Point1, its
// anchor (the first x and y), is the second; Point2 the first.  A text along
// a path holds the path's points instead.
class TTexteSVG : public TObjetTexte {
 public:
  TTexteSVG();

  TFontType ValeurFonteImport;
  double TaillePolice = 0;    // SVG font size, scaled by the scale transforms
  double LongueurTexte = 0;   // "stroke-width" of its style
  survey::TPointSpeleo* PointChemin = nullptr;  // set by the sketch import
  bool EstNumTopo = false;       // a station label
  // TopoDroid marks it as a station label (its group "station_" + name, its
  // id "s_" + name, its class "stations"): a station label whatever its
  // size and colour.
  bool EtiquetteMarquee = false;
  // It names the station of the group holding it, but the group holds no
  // mark of the station it could stand for: its anchor is not the station.
  bool SansMarqueStation = false;
  // Its computed "font-size" and "fill" as written, which make it a station
  // label or not.
  std::string TailleEcrite, CouleurEcrite;
  bool EstSpecialQave = false;   // made only of "!" along a path: it marks a line
  std::string vXlink;            // the path of a text along a path
  int Ancre = 0;                 // "text-anchor": 0 start, 1 middle, 2 end
  // The point it stands for, what the sketch imports match to a station:
  // its anchor as the file writes it (its first x and y through the
  // transforms), where its alignment does not move it; for a label that
  // names the station of the group holding it with a mark of the station
  // ("station_" + name, as TopoDroid's grouped exports write it, the label
  // 15 units below the station), the circle's centre or the start of the
  // path carrying a marker, through its transforms.
  double XAncreEcrite = 0, YAncreEcrite = 0;
  // The text chunk it belongs to: the texts of one text element from a tspan
  // with its own position on (-1: a chunk of its own).  A tspan without
  // position (Enchaine) follows the text before it in its chunk, moved by
  // its dx and dy (DxEnchaine, DyEnchaine, through the transforms); the
  // chunk's first text's "text-anchor" places the whole chunk.
  int Troncon = -1;
  bool Enchaine = false;
  double DxEnchaine = 0, DyEnchaine = 0;

  TPointDessin* Point1() const { return LePointDessin(1); }
  TPointDessin* Point2() const { return LePointDessin(0); }

  // A copy as the walk left it, before its font is chosen.
  std::unique_ptr<TTexteSVG> CopieLue() const;
};

struct TSymboleLu;
struct TPlacementSVG;

// What the walk of a file gave before the finalisation: copies of its lines
// and texts, the symbols it placed and their placements.  Finalised again
// (TListeDonneesSVG::RejoueParcoursSVG) it gives what a new reading of the
// same file gives, the patterns chosen in the library as it stands then.
class TParcoursSVG {
 public:
  TParcoursSVG();
  ~TParcoursSVG();
  TParcoursSVG(const TParcoursSVG&) = delete;
  TParcoursSVG& operator=(const TParcoursSVG&) = delete;

  std::vector<std::unique_ptr<TTraitSVG>> Traits;
  std::vector<std::unique_ptr<TTexteSVG>> Textes;
  std::vector<std::unique_ptr<TSymboleLu>> Symboles;
  std::vector<TPlacementSVG> Placements;  // into Symboles
};

}  // namespace drawing
