#pragma once
// The DXF export (release 12, ASCII): the surface points of the network and
// the active cave's survey lines, station names, gallery outlines and plan
// drawing lines, each on a layer named
// after the kind of object, in the network's coordinates.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "formats/export/lignes_export.h"
#include "foundation/point_topo.h"
#include "survey/sauve_fich_txt.h"

// The caves, stations and drawing elements are declared by lignes_export.h.
namespace survey {
class TReseau;
}

namespace formats {

// "CAV_" and the layer name of the drawing-object kind (0 to 21).
std::string DesignCalque(int genre);
// The nearest AutoCAD colour index (1 to 255) of a Windows colour 0x00BBGGRR;
// black and white give 7, the index drawn in the background's opposite.
int IndexCouleurDxf(uint32_t couleur);
// A coordinate: fixed with two decimals, without padding.
std::string CoordonneeDxf(double x);
// The same text appended to sortie.
void AjouteCoordonneeDxf(std::string& sortie, double x);

class TFichierDxf : public survey::TSauveFichTxt {
 public:
  // The group code right-justified in 3 characters, then the text: two
  // lines, appended to Texte when EcritEnTexte, else to Lignes.
  void ecrit_bloc(int code, std::string_view texte);
  // A coordinate's group (CoordonneeDxf), formatted in place.
  void EcritCoordonnee(int code, double x);
  void EcritPointPoly(const foundation::TPointTopo& point, const std::string& calque);
  // A POINT and its TEXT (the name 1 m east and north of it).
  void EcritPointSpeleo(const survey::TPointSpeleo& point, const std::string& calque, double hauteur);

  // IndexCouleurDxf of the colour, remembered for the next polyline (a
  // file's polylines share a few colours, the palette has 255).
  int IndexCouleur(uint32_t couleur);
  // The width of a polyline drawn with a pen of that width (0.15 per unit
  // past the first), as text, remembered for the next polyline.
  const std::string& LargeurPolyligne(int32_t epaisseur);
  // The lines that start a VERTEX on the layer, up to its coordinates,
  // remembered for the next vertex.
  const std::string& EnteteSommet(const std::string& calque);
  // The groups that start a polyline of that style and closure on the layer,
  // up to its first vertex, and those that end it on the layer: remembered
  // for the next polyline (a file's polylines share a few styles and layers).
  const std::string& EntetePolyligne(const drawing::TypeTrait& trait, bool fermee, const std::string& calque);
  const std::string& FinPolyligne(const std::string& calque);

  // A whole file (ConstruitDxf) is built in Texte: millions of short lines
  // held one by one would take several times the file's size.
  bool EcritEnTexte = false;

 private:
  // The group code's line ("  0" and CR LF), then the text's place.
  std::string& DebutBloc(int code);
  uint32_t derniereCouleur_ = 0;
  int dernierIndex_ = -1;
  double derniereHauteur_ = 0;
  std::string texteHauteur_;
  int32_t derniereEpaisseur_ = 0;
  std::string texteLargeur_;
  std::string calqueSommet_;
  std::string enteteSommet_;
  // What the last polyline's first groups were made of, and their text.
  struct EntetePoly {
    int32_t epaisseur = 0;
    uint32_t couleur = 0;
    bool lisse = false;
    drawing::MesPenStyle style{};
    bool fermee = false;
    std::string calque;
    std::string texte;
  };
  EntetePoly entetePoly_;
  std::string calqueFinPoly_;
  std::string finPoly_;
  // The groups of a station's POINT and TEXT that do not change from one
  // station to the next, for the last layer and height.
  std::string calqueStation_;
  std::string debutPointStation_;
  std::string debutTexteStation_;
  double hauteurDeStation_ = 0;
  std::string hauteurStation_;
};

class TDxfPolyligne : public TPolyligneExport {
 public:
  using TPolyligneExport::TPolyligneExport;
  explicit TDxfPolyligne(TPolyligneExport ligne) : TPolyligneExport(std::move(ligne)) {}
  // Nothing for fewer than two points with finite coordinates.
  void EcritFichier(TFichierDxf& fichier, const std::string& calque) const;
};

// The survey lines of the cave from the one walk of its shots, each gallery
// in list order with its stations after its lines; the lines of the shots
// of no gallery last.
void EcritGaleriesDxf(const survey::TCavite& cavite, TFichierDxf& fichier);
// A visible line element of the plan drawing in its own style, on
// "CAV_HABILLAGE" or "CAV_DESSIN".
void EcritObjetDessinDxf(const drawing::TObjetDonneesBasique& objet, TFichierDxf& fichier);
// Builds the file for the active cave, in the file's Texte when it holds no
// line yet, else after its lines; false (nothing built) when the network has
// no cave besides the surface.
bool ConstruitDxf(survey::TReseau& reseau, TFichierDxf& fichier);
// Builds and saves through the save dialog ("Fichiers DXF|*.DXF"); false,
// without any dialog, when the network has no cave besides the surface.
bool GenereFichierDxf(survey::TReseau& reseau);

}  // namespace formats
