#pragma once
// Whether anything was drawn over the texts of a picture: each text written
// alone on white, in its font, gives its cell (the pixels its opaque
// background covers) and what the cell must show; a line that crosses the
// text shows as a difference.  For the drawings whose labels must stay
// clear of their lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/qt_canvas.h"
#include "platform/text_log_canvas.h"

namespace testsupport {

// A text written, with the whole font it was written in.
struct TexteEcrit {
  int32_t X = 0, Y = 0;
  platform::CanvasFont Font;
  std::string Chaine;
};

// A recording canvas that measures texts as the Qt image canvas does (so a
// drawing places them where it places them on that canvas) and keeps each
// text written.
class TextesMesures : public platform::TextLogCanvas {
 public:
  TextesMesures(int32_t largeur, int32_t hauteur) : TextLogCanvas(largeur, hauteur) {}
  std::vector<TexteEcrit> Textes;

  void TextOut(int32_t x, int32_t y, std::string_view texte) override {
    TextLogCanvas::TextOut(x, y, texte);
    Textes.push_back({x, y, Font, std::string(texte)});
  }
  int32_t TextWidth(std::string_view texte) const override {
    mesure_.Font = Font;
    return mesure_.TextWidth(texte);
  }
  int32_t TextHeight(std::string_view texte) const override {
    mesure_.Font = Font;
    return mesure_.TextHeight(texte);
  }

 private:
  mutable platform::QtCanvas mesure_{1, 1};
};

// The pixels of the texts' cells where the picture differs from the text
// written alone on a background of the given colour, as "text (x, y)"; empty
// when every cell shows its text and nothing else.  The clip rectangle of
// the picture, if any, is applied to the cells.
inline std::vector<std::string> CellulesRayees(const platform::QtCanvas& image, const std::vector<TexteEcrit>& textes,
                                               platform::Colour fond) {
  constexpr platform::Colour Marque = 0x00FF00;  // no text is in this colour
  std::vector<std::string> fautes;
  for (const TexteEcrit& t : textes) {
    platform::QtCanvas cellule(image.Width(), image.Height()), seul(image.Width(), image.Height());
    for (auto [c, couleur] : {std::pair{&cellule, Marque}, std::pair{&seul, fond}}) {
      if (image.ClipRect()) c->SetClipRect(*image.ClipRect());
      c->Font = t.Font;
      c->Brush = {couleur, platform::BrushStyle::Solid};
      c->TextOut(t.X, t.Y, t.Chaine);
    }
    int n = 0;
    for (int32_t y = 0; y < image.Height(); ++y)
      for (int32_t x = 0; x < image.Width(); ++x) {
        if (cellule.Pixel(x, y) == platform::kWhite || image.Pixel(x, y) == seul.Pixel(x, y)) continue;
        if (n++ < 3) fautes.push_back(t.Chaine + " (" + std::to_string(x) + ", " + std::to_string(y) + ")");
      }
  }
  return fautes;
}

}  // namespace testsupport
