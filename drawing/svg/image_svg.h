#pragma once
// An SVG document opened as a picture (a map under the plan view, a page to
// digitise, an image placed on a layout), read by the SVG reader with all
// its bounds and drawn from the geometry it gave, in the viewport's pixels:
// the root's width and height (96 pixels to the inch), a missing one
// following the viewBox's proportions, both missing the viewBox's size, and
// without either the extent of the drawing from (0, 0).
//
// What is drawn: every line and shape of the drawing (curves flattened as
// the reader flattens them, circles as circles) painted as SVG paints it:
// filled unless its fill is "none" (black when it gives none), the subpaths
// of a path together by its fill rule, so that an inner ring is a hole
// where the rule leaves one; stroked only when it gives a stroke, with its
// colour, dashes and width (1 when it gives none) scaled by its transforms
// and the viewport's, its ends and joins as the canvas draws them; then the
// texts at their anchors in their colour and size.  A symbol that a use
// places is drawn there, in the viewport its viewBox and the use's size
// give, and the markers at a path's ends are drawn after it.  The reading
// is done against a library of its own: the document's library is never
// touched.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/svg_pictures.h"

namespace drawing {

class TImageSVG final : public platform::SvgPicture {
 public:
  // One line or shape: its points in the picture's pixels, Y downward.
  struct TForme {
    uint32_t Debut = 0, Fin = 0;  // into Points
    platform::Colour Plume = platform::kBlack;
    int32_t Epaisseur = 1;  // 0: no stroke
    bool Tirets = false;
    bool Remplie = false;
    platform::Colour Remplissage = platform::kWhite;
    bool Fermee = false;
    bool Cercle = false;  // centre, then a point of the circle
    // The lines of one path share a number (0: a line alone), their fills
    // drawn together by the path's rule.
    uint32_t Chemin = 0;
    bool NonNul = true;  // nonzero, else even-odd
  };
  struct TTexte {
    platform::Point Ancre;  // the base line's start, middle or end
    int Alignement = 0;     // 0 start, 1 middle, 2 end
    int32_t Hauteur = 0;    // pixels
    platform::Colour Couleur = platform::kBlack;
    std::string Police;
    bool Gras = false, Italique = false;
    std::string Texte;
  };

  int32_t Largeur = 1, Hauteur = 1;
  std::vector<platform::Point> Points;
  std::vector<TForme> Formes;
  std::vector<TTexte> Textes;

  int32_t Width() const override { return Largeur; }
  int32_t Height() const override { return Hauteur; }
  void Draw(platform::Canvas& canvas) const override;
};

// The document's bytes read as a picture; none, with the reader's reason
// ("il compte plus de 1 000 000 d'éléments"), when the reader refuses it.
std::unique_ptr<TImageSVG> LitImageSVG(std::string octets, std::string& raison);

// The port of the SVG pictures, installed by the program.
class TLecteurImagesSVG final : public platform::SvgPictureReader {
 public:
  std::unique_ptr<platform::SvgPicture> Read(std::string bytes, std::string& reason) const override {
    return LitImageSVG(std::move(bytes), reason);
  }
};

}  // namespace drawing
