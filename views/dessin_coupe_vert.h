#pragma once
// The elevation block of a plan layout on the plan view (TDessinCoupeVert):
// a framed movable rectangle that owns a whole set of render layers filled
// with a long section of a cave, drawn shifted to the block's place on the
// plan or on the printed page, with its legend under the section.
//
// The block is built by borrowing the plan window (GardeEmpruntFenetre of
// contexte_views.h): the window generates the section's objects into the
// block's layers, and everything it changed for that is put back.
//
// Units: the block's item (TCoupeAlti) holds its origin XOrig, YOrig in
// plan drawing units; the section's objects keep the elevation's drawing
// units, which the block's offset moves on to the plan.
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/deplacable.h"
#include "drawing/fonte.h"
#include "drawing/jeu_calques.h"
#include "foundation/transformation_vue.h"


namespace survey {
class TCavite;
class TPointSpeleo;
}  // namespace survey

namespace drawing {
class TDonneesCoupeLong;
}  // namespace drawing

namespace views {

class TCoupeAlti;
class TNoyauVisuGraphique;

// MargeCoupeVert of a print scale denominator: 2 mm of paper in drawing
// units (round(2000 x a / 1000)).
int32_t MargeCoupeVert(int32_t echelle);

// A block's reference entrance (CAltEntreeRef): the station of that number
// in the network's station index, none for -1 or a number out of it; and
// the number of a station (-1 for none).
survey::TPointSpeleo* PointReseau(int32_t numero);
int32_t NumeroPointReseau(const survey::TPointSpeleo* point);

// The built-in legend font (Arial, 10 points), for a block whose list has
// no font (the document's library has none).
std::unique_ptr<drawing::TFontObjetType> FonteLegendeParDefaut();

class TDessinCoupeVert : public drawing::TDessinRectDepl {
 public:
  // Builds the section's layers, then the legend and the frame at the
  // scale (MetAEchelle): a is the print scale denominator, ajout true for
  // a block being added (placed on the centre of its shots' start
  // stations, or of the window's view when the section has none).  An item
  // naming no long section gives an empty block with no frame.
  TDessinCoupeVert(TCoupeAlti& vCoupeAlti, int32_t a, bool ajout, TNoyauVisuGraphique& fenetre);
  ~TDessinCoupeVert() override;

  // Only the margin, the legend and the frame depend on the print scale:
  // they are made again at scale a (the legend's lines measured at it, the
  // frame around the item's origin), the section's layers kept as built.
  // The block then equals one built from scratch at a.  Nothing for a
  // block whose item named no long section.
  void MetAEchelle(int32_t a);
  // True while the item still names the long section the layers were built
  // from (the same cave, section, altitude type and reference entrance):
  // the block can then take another scale without being built again.
  // False for a block whose item named no long section.
  bool SectionAJour() const;

  drawing::TJeuCalques CalquesCoupe;
  TNoyauVisuGraphique* UneFiche = nullptr;  // not owned
  foundation::TTypeDeDessin TypeDessinCoupe = foundation::TTypeDeDessin::tddAltiDev;
  double dSlhCoupe = 0;  // drawing units
  double dZCoupe = 0;    // drawing units
  double HText = 0;      // drawing units
  double HrText = 0;     // metres
  int32_t MargeCoupe = 0;
  TCoupeAlti* UneCoupeMep = nullptr;  // not owned
  // The built-in legend font, when the item names none.
  std::unique_ptr<drawing::TFontObjetType> FontePropre;
  // The section's width and height, metres.
  double LargeurCoupe = 0, HauteurCoupe = 0;

  // The block's pixel offset for the current drawing: the printer's while
  // a page prints, else the screen's.
  foundation::TPoint Decalage() const;
  // Fixed: the section's layers shifted by the offset (on a page, the
  // visible kinds but the grid drawn on the canvas; on screen, through the
  // window's block redraw); then the frame: 1 pixel solid black when the
  // item is framed, 1 pixel dotted magenta while selected or dragged.
  void DessineCetObjet(platform::Canvas& canvas) override;
  // The inherited move; the item's origin and the corners follow by the
  // rounded displacement and the layer is marked changed.
  void Deplace(int32_t Xs, int32_t Ys) override;
  // The centre follows the corners.
  void InitDimensions() override;

 private:
  // The section's layers, borrowed from the window, and on an add the
  // item's origin; whether the item named a long section.
  bool ConstruitSection(bool ajout);

  // What the section was built from (SectionAJour).
  struct Source {
    survey::TCavite* cavite = nullptr;
    drawing::TDonneesCoupeLong* coupe = nullptr;
    survey::TPointSpeleo* entree = nullptr;
    int32_t caviteRef = -1, coupeRef = -1, typeAltitude = 0, entreeRef = -1;
    bool operator==(const Source&) const = default;
  };
  Source SourceCourante() const;
  bool SectionFaite = false;
  Source SourceSection;
  // The legend's lines in odCoupesVert of CalquesCoupe, not owned.
  std::vector<drawing::TObjetDessin*> LignesLegende;
};

}  // namespace views
