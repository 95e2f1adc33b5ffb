#pragma once
// The reading of one SVG file: its state (TLectureSVG, one object passed
// along the walk) and the element being read (TGroupSVG).
//
// The walk goes over the XML tree once, element by element, holding only
// the elements on its way down (at most MaxProfondeurSVG of them).  An
// element's values are views into the document: nothing of "d", of a style
// or of an attribute is copied per element.
//
// Values.  For each presentation property (fill, stroke, stroke-width,
// stroke-dasharray, font-family, font-size, font-style, font-weight,
// text-anchor, color) an element's value is its own style declaration, else
// the most specific rule of the file's style elements that matches it (the
// last written among equals), else its own attribute of that name, else what
// its parent computes, through every ancestor ("inherit" asks the parent
// too).  An element read through a use receives from the use, not from
// where it is defined.  The survey lines and station labels are recognised
// on these computed texts and on the raw "style" attribute (the element's
// own, else the nearest one up to its group).
//
// Transforms: an element's own list, then those of the elements it is read
// under (a use's referenced element is read under the use, whose "x" and
// "y" add a translation), up to the root or to the symbol being defined.
//
// A group whose id is "station_" + a name (a station as TopoDroid's grouped
// exports write it: its label 15 units below the station, and at the
// station a circle, or from 6.3.41 a zero-length path carrying the marker
// "Station") gives the labels among its children that read that name the
// point of its first mark child, the circle's centre or the path's start, as
// the point they stand for, and marks the mark as that station's
// (TTexteSVG::XAncreEcrite, TTraitSVG::StationMarquee); such a path draws no
// marker.  A label of such a group without a mark child is said to stand
// apart from its station (TTexteSVG::SansMarqueStation).
//
// Markers: a path, line, polyline or polygon whose "marker-start" or
// "marker-end" names a marker of the definitions places that marker's
// content as a symbol at its first or last point, as a use places a symbol
// (TopoDroid 6.3.29 to 6.3.40 draw their point symbols so): the marker's
// viewBox (else its markerWidth by markerHeight) is its box, scaled to
// markerWidth by markerHeight (times the stroke width unless markerUnits is
// "userSpaceOnUse"), alike in both directions, its refX, refY on the point,
// turned by its "orient" ("auto" along the path there).  A shape no longer
// than its marker's smaller side only carries it: it is no line of its own.
// A marker the reading cannot place (a "marker-mid", a reference to no
// marker, markers inside a symbol) is named in the warning.
//
// Containers: the lines of a group join the drawing, those of a symbol its
// definition; inside definitions, markers and patterns nothing is drawn.  A
// container's kind lasts until it ends, and a group inside a symbol, marker
// or pattern keeps that kind.  Definitions ("defs") are reached only through
// the uses and text paths that refer to their children.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "drawing/liste_donnees_dessin.h"
#include "drawing/svg/chemin_svg.h"
#include "drawing/svg/lecture_svg.h"
#include "drawing/svg/styles_svg.h"
#include "drawing/svg/transfo_svg.h"
#include "platform/xml_document.h"

namespace drawing {

class tListeMtf;
class TListeMotifs;
class TListeSymboles;
class TListeFontes;
class TSymbole;
class TObjetMotifdeBase;

// The kind of an SVG element, from its lower-cased name.
enum class tTypeSVG : uint8_t {
  tSVGAutres, tSVGG, tSVGDef, tSVGMarker, tSVGSymbol, tSVGPattern, tSVGTrace, tSVGTexte, tSVGTextPath,
  tSVGTSpan, tSVGLibel, tSVGPolyline, tSVGPolygon, tSVGLine, tSVGCircle, tSVGUse, tSVGRect, tSVGEllipse,
  tSVGStyle
};
tTypeSVG TypeSVGDuNom(std::string_view nom);

// The container the walk is in: what becomes of the shapes met.
enum class TConteneurSVG : uint8_t { Definitions, Marqueur, Motif, Symbole, Groupe };

// What a file can hold that the drawing does not reproduce, a bit each.
enum TNonRendu : uint32_t {
  nrFiltres = 1u << 0,
  nrMasques = 1u << 1,
  nrDecoupes = 1u << 2,
  nrDegrades = 1u << 3,
  nrMotifs = 1u << 4,
  nrImages = 1u << 5,
  nrPolices = 1u << 6,
  nrSelecteurs = 1u << 7,
  nrObjetsEtrangers = 1u << 8,
  nrFenetresDecoupees = 1u << 9,  // nested svg elements that clip to their viewport
  nrTextesEtires = 1u << 10,      // texts under a scale unlike in both directions
  nrMarqueurs = 1u << 11,         // markers it cannot place
  nrImports = 1u << 12,           // style sheets imported that are not read (@import)
};
// The kinds named, in French, separated by ", ".
std::string NomsNonRendus(uint32_t nonRendus);

// A use being read: its referenced element is read as the use's child.
struct TRenvoiSVG {
  platform::XmlNode Reference;
  platform::XmlNode Use;
  const TRenvoiSVG* Precedent = nullptr;
};

// A property's value and where it was found (a rule of a style sheet counts
// as a "style" declaration).
struct TValeurSVG {
  enum class TOrigine : uint8_t { Aucune, Style, Attribut };
  std::string_view Texte;
  TOrigine Origine = TOrigine::Aucune;
  bool Trouvee() const { return Origine != TOrigine::Aucune; }
};

// The lines of one shape (or subpath) merged into one, in the drawing's
// frame (Y up), with its style.
struct TLigneFusionnee {
  std::vector<TPointSVG> Points;
  TypeTrait Valeur;
  bool LigneFermee = false;
  bool EstCercle = false;
  bool RemplissageDonne = false;  // its fill comes from a property, not the default
};

// A symbol defined by the file, with the box its placements fill.
struct TSymboleLu {
  std::unique_ptr<TSymbole> Symbole;
  bool AViewBox = false;
  double MinX = 0, MinY = 0, Largeur = 1, Hauteur = 1;
};

// A symbol placed by a use: its base and extremity in the drawing's frame.
struct TPlacementSVG {
  const TSymboleLu* Symbole = nullptr;
  TPointSVG Base, Extremite;
};

// Patterns of a target list found by a hash of their value, the first equal
// entry winning; the index is built from the list on first use.
struct TIndexMotifs {
  bool Construit = false;
  std::unordered_map<size_t, std::vector<TObjetMotifdeBase*>> Paquets;
};

class TLectureSVG {
 public:
  TLectureSVG(TListeDonneesSVG& dessin, tListeMtf& bibliotheque, bool estImport);

  ~TLectureSVG();
  TLectureSVG(const TLectureSVG&) = delete;
  TLectureSVG& operator=(const TLectureSVG&) = delete;

  TListeDonneesSVG& Dessin;
  const bool EstImport;
  TListeMotifs& Traits;
  TListeSymboles& Symboles;
  TListeFontes& Fontes;

  TEtatCheminSVG Chemin;  // the current point, carried from subpath to subpath
  TConteneurSVG Conteneur = TConteneurSVG::Definitions;
  TSymbole* SymboleEnCours = nullptr;
  std::vector<std::unique_ptr<TTexteSVG>> Textes;
  std::vector<TPlacementSVG> Placements;
  // The first child of the definitions met so far with each id.
  std::unordered_map<std::string_view, platform::XmlNode> Definitions;
  // The symbols defined, by id.
  std::unordered_map<std::string_view, TSymboleLu> SymbolesDefinis;
  // The file may give markers (an attribute or a style names one): the
  // shapes' ends are then kept for them.
  bool MarqueursPossibles = false;
  // The "xlink:href" of the lines that texts made of "!" mark.
  std::vector<std::string_view> Marques;
  // What the lists held before the reading.
  const int LignesAvant, TraitsAvant, SymbolesAvant, FontesAvant, SymbolesDessinAvant, TextesAvant;
  // Elements and bytes of path data read so far, and their bounds (uses
  // read elements and path data again).
  int64_t NoeudsLus = 0;
  int64_t MaxNoeuds = 0;
  int64_t OctetsTraces = 0;
  int64_t MaxOctetsTraces = 0;
  // Points kept so far (MaxPointsFichierSVG at most).
  int64_t PointsGardes = 0;
  // The text chunks numbered so far.
  int Troncons = 0;
  std::vector<TLigneSVG> Commandes;  // working list of the number lists
  // The rules of the file's style elements.
  TFeuilleStyleSVG Feuille;
  // The computed values of the elements outside the uses, by element and
  // property name (the name's address: the reader passes literals).
  struct TCleValeur {
    const void* Element;
    const char* Propriete;
    bool operator==(const TCleValeur& o) const { return Element == o.Element && Propriete == o.Propriete; }
  };
  struct THacheValeur {
    size_t operator()(const TCleValeur& c) const {
      return std::hash<const void*>{}(c.Element) * 31 + std::hash<const void*>{}(c.Propriete);
    }
  };
  std::unordered_map<TCleValeur, TValeurSVG, THacheValeur> Valeurs;
  // The root's viewport as an import places the drawing in it: its size
  // in pixels (0 when the root gives neither a length nor a viewBox) and
  // the scale of its user units in pixels.
  double LargeurFenetre = 0, HauteurFenetre = 0, EchelleFenetre = 1;
  // Why the reading stopped, for the message ("" when it did not).
  std::string Raison;
  // What the file holds that the drawing does not reproduce (a bit per
  // kind, TNonRendu), named once in a message.
  uint32_t NonRendus = 0;

  // Registers the children of a definitions element.
  void AjouteDefinitions(platform::XmlNode defs);
  // The definition that "#id" names, or none.
  platform::XmlNode Definition(std::string_view xlink) const;
  // The first entry of the target list equal to the value, or a new entry
  // appended.
  TDefObjetTrait* MotifTrait(const TypeTrait& v);
  TFontObjetType* MotifFonte(const TFontType& v);
  TSymbole* MotifSymbole(const TSymbole& s);
  // The numbers of a list of coordinates ("10 20,30"; units and other
  // letters skipped, an unreadable number 0).
  void Nombres(std::string_view texte, std::vector<double>& nombres);
  double PremierNombre(std::string_view texte);
  // Counts n more points kept; false, with the reason, past the file's
  // bound.
  bool GardePoints(size_t n);
  // Everything added to the lists and the library by this reading is taken
  // out again.
  void Annule();

 private:
  TIndexMotifs indexTraits_, indexFontes_, indexSymboles_;
};

// A document given as bytes (at most foundation::TailleMaxFichierSVG) into
// the reading's lists, up to the finalisation, under every bound of the
// reader; false on the first fault, its reason in the reading.
bool LitDocumentSVG(std::string octets, TLectureSVG& lecture);

class TGroupSVG {
 public:
  // An element read under pere (none for the root and a symbol being
  // defined), through the uses renvoi, at that nesting depth.  Counts the
  // element against the reading's bound; Valide is false past the bounds.
  TGroupSVG(TLectureSVG& lecture, platform::XmlNode noeud, TGroupSVG* pere, const TRenvoiSVG* renvoi,
            int profondeur);

  TLectureSVG& Lecture;
  platform::XmlNode Noeud;
  tTypeSVG TypeSVG;
  TGroupSVG* Pere;
  const TRenvoiSVG* Renvoi;
  int Profondeur;
  bool Valide;
  std::vector<tTransfo> TransfosGroupe;
  std::string_view idSVG;
  // The element is the path of a text along a path being built.
  bool EstTextPath = false;
  // The element is a child of a station's group ("station_" + name): a
  // shape carrying a marker there is the station's mark.
  bool DansGroupeStation = false;
  // The element is the marker being defined as a symbol: its content is
  // drawn into it.
  bool DefinitionMarqueur = false;
  TTexteSVG* TextSvgPath = nullptr;
  // A text or tspan placed by its text (CreeTextes), and a text read only
  // for its content before its first tspan.
  bool PositionDonnee = false;
  TPointSVG Position;
  bool TexteDonne = false;
  std::string_view TexteImpose;
  // Its text chunk, and, for a tspan that follows the text before it, its
  // dx and dy (TTexteSVG::Troncon, Enchaine).
  int TronconTexte = -1;
  bool EnchaineTexte = false;
  TPointSVG DecalageEnchaine;
  // The size, in the element's user units, of the viewport its lengths in
  // percent refer to (that of its nearest svg element): 0 when unknown.
  double FenetreLargeur = 0, FenetreHauteur = 0;

  // The computed value of an inherited property: the element's own "style"
  // declaration, else the most specific rule of the style sheets, else its
  // attribute, else what its parent computes ("inherit" and a "url()" paint
  // without fallback colour take the parent's value; a fallback colour is
  // taken for the paint).
  TValeurSVG Propriete(const char* nom) const;
  // A colour of the property's computed value ("currentColor" reads the
  // "color" property); defaut when the property has none.
  uint32_t Couleur(const TValeurSVG& v) const;
  // The raw attribute of the element, else of the nearest element it
  // receives from up to its group.
  std::string_view Brut(const char* attribut) const;
  // Its own "xlink:href", or that of the use it is read through.
  std::string_view Xlink() const;

  // The point through the element's transforms and those above it; then
  // with Y negated.  False when the result is not finite.
  bool TransformPointDessin(TPointSVG& p) const;
  bool TransformeVersDessin(TPointSVG& p) const;

  // Adds the root's viewport transform (TransfoFenetreSVG of its "width",
  // "height", "viewBox" and "preserveAspectRatio") after the element's own
  // transforms, which act in the viewport's frame, as SVG 2 has it: its
  // drawing comes out in the viewport's pixels.
  void PlaceDansFenetre();
  // The root's viewport in its user units: its viewBox's size, else its
  // width and height in pixels when both are lengths.
  void MesureFenetreRacine();
  // A nested svg element's viewport, as SVG 1.1 sets it up: "x" and "y"
  // (0 by default), "width" and "height" (100 % by default; those of the
  // use it is read through first), in its parent's user units, a percentage
  // of the parent's viewport; its viewBox and preserveAspectRatio fill that
  // viewport.  The transform is added after the element's own.  False when
  // the viewport is empty (a width or height of 0 or less): the element
  // draws nothing.  The clipping to the viewport is not reproduced: unless
  // "overflow" is "visible" or "auto", the reading names it.
  bool PlaceFenetreImbriquee();
  // A length of the element in user units: its number times its unit's
  // size, or a percentage of its viewport's width (sens 0), height (1) or
  // normalised diagonal (2); none for a percentage of an unknown viewport.
  std::optional<double> LongueurSVG(std::string_view valeur, int sens);

  // The element's children into the drawing; false stops the reading.
  bool CreeDessin();
  // The shape's lines.
  bool CreeLignesDessin();
  bool CreeTextes();

 private:
  template <class F>
  bool Remonte(F&& f) const;
  bool TraiteFils(TGroupSVG& fils);
  bool TraiteUse();
  bool DefinitSymbole(const TSymboleLu*& resultat);
  bool CreeReference(const TSymboleLu& symbole);
  // The markers the shape carries at its ends, placed as symbols (points in
  // user units, before the transforms); porteur is set when the shape is no
  // longer than a marker it carries.  False stops the reading.
  bool PlaceMarqueurs(const std::vector<TPointSVG>& points, double longueur, bool& porteur);
  // The shape's markers, when it stands where markers are placed; porteur
  // as above.
  bool MarqueursDeForme(std::span<const TLigneCheminSVG> lignes, bool& porteur);
  bool CreeTexte();
  // Sets the reason of the refusal and returns false.
  bool Cycle() const;
  bool TropDePoints() const;
  // The value declared on the element itself: its "style" declaration, else
  // the most specific rule of the style sheets, else its attribute.
  TValeurSVG ValeurDeclaree(platform::XmlNode n, const char* nom) const;
  double TailleFonte() const;
  void Longueurs(const char* attribut, int sens, std::vector<double>& longueurs);
  double PremiereLongueur(const char* attribut, int sens);
  std::string TraceRectangle();
  std::string TraceEllipse();
  double Longueur(const char* attribut);
  bool TransfereLignesSVG(std::span<const TLigneCheminSVG> lignes, TLigneFusionnee& resultat) const;
  TypeTrait StyleTrait(bool ferme, bool& remplissageDonne) const;
  bool Depose(TLigneFusionnee& ligne);
  bool DeposeRemplissageOuvert(const TLigneFusionnee& ligne, bool plumeDonnee);
  void ReconnaitCheminement(TTraitSVG& trait) const;
  void PlaceEtiquettesStation(TTraitSVG* marque, const std::vector<size_t>& etiquettes) const;
  // Whether the element carries a "marker-start".
  bool PorteMarqueurDebut() const;
};

}  // namespace drawing
