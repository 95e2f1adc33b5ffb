/*
 * Reads SVG bytes into a flat picture, TImageSVG, and draws it on a platform canvas. LitImageSVG
 * runs the SVG reader into a drawing and library of its own, then flattens each read line into a
 * range [Debut, Fin) of one shared point array carrying its pen, fill and path fields, and each
 * anchored text into a TTexte, with Y negated into pixel rows. Draw walks the shapes in order: a
 * circle from its centre and a rim point; otherwise a run of neighbouring shapes that share a
 * nonzero Chemin, filled together and then stroked; and all texts last, over the shapes. On
 * failure the reader returns null and puts the reason in raison.
 */
#include "drawing/svg/image_svg.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/point_dessin.h"
#include "drawing/svg/groupe_svg.h"
#include "foundation/catalogue.h"

namespace drawing {

namespace {

// A coordinate in pixels held by the canvas's integers: far beyond any
// picture the loaders keep, so that a point outside stays outside.
int32_t Pixel(double v) {
  // Borne is 2^28; clamping before lround keeps huge or infinite values inside int32_t.
  constexpr double Borne = 1 << 28;
  return static_cast<int32_t>(std::lround(std::clamp(v, -Borne, Borne)));
}

// The picture's side: the viewport's, else the drawing's extent, at least 1.
int32_t Cote(double fenetre, double etendue) {
  const double v = fenetre > 0 ? fenetre : etendue;
  // E.g. no viewport (0) and an extent of 99.2 give ceil 100; no viewport and no extent give 1.
  return std::max<int32_t>(1, Pixel(std::ceil(v)));
}

}  // namespace

std::unique_ptr<TImageSVG> LitImageSVG(std::string octets, std::string& raison) {
  // The reading's own library and drawing: a picture adds nothing to the
  // document.
  tListeMtf bibliotheque;
  TListeDonneesSVG dessin;
  auto image = std::make_unique<TImageSVG>();
  try {
    // Read as an import, so LitDocumentSVG places the drawing in the viewport's pixels, the units
    // the picture's sides are measured in.
    TLectureSVG lecture(dessin, bibliotheque, true);
    lecture.PourImage = true;
    if (!LitDocumentSVG(std::move(octets), lecture)) {
      raison = lecture.Raison;
      return nullptr;
    }
    // Both start at 0, so negative coordinates never shrink the extent below the origin.
    double maxX = 0, maxY = 0;
    const auto ajoute = [&](double x, double y) {
      // The reader's frame has Y upward.
      image->Points.push_back({Pixel(x), Pixel(-y)});
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, -y);
    };
    const TListeElements<TObjetDonneesBasique>& lignes = dessin.LesMultiPoints;
    image->Formes.reserve(static_cast<size_t>(lignes.Count()));
    for (int i = 0; i < lignes.Count(); ++i) {
      const auto* trait = static_cast<const TTraitSVG*>(lignes.UnObjet(i));
      const TypeTrait& v = trait->ValeurImport;
      TImageSVG::TForme f;
      // A line with no points still gets an entry, with Debut equal to Fin.
      f.Debut = static_cast<uint32_t>(image->Points.size());
      for (int p = 0; p < trait->Points.Count(); ++p) {
        const TPointDessin* point = trait->LePointDessin(p);
        ajoute(point->Xhab, point->Yhab);
      }
      f.Fin = static_cast<uint32_t>(image->Points.size());
      f.Plume = v.CouleurPlume & 0xFFFFFF;
      // 0 means no stroke; a positive width under one pixel is raised to 1, e.g. 0.3 rounds to 0
      // and becomes 1.
      f.Epaisseur = trait->EpaisseurSVG > 0 ? std::max<int32_t>(1, Pixel(trait->EpaisseurSVG)) : 0;
      f.Tirets = v.StylePlume == MesPenStyle::mpsDash;
      f.Remplie = trait->RempliSVG;
      f.Remplissage = trait->RemplissageSVG & 0xFFFFFF;
      f.Fermee = trait->LigneFermee;
      f.Cercle = trait->EstCercle;
      f.Chemin = trait->CheminSVG;
      f.NonNul = trait->NonNulSVG;
      image->Formes.push_back(f);
    }
    for (const std::unique_ptr<TTexteSVG>& t : lecture.Textes) {
      // A text along a path has no anchor of its own.
      if (t->TypeInfo == -2 || t->UnTexte.empty() || !(t->TaillePolice > 0)) continue;
      TImageSVG::TTexte texte;
      texte.Ancre = {Pixel(t->XAncreEcrite), Pixel(-t->YAncreEcrite)};
      texte.Alignement = t->Ancre;
      texte.Hauteur = std::max<int32_t>(1, Pixel(t->TaillePolice));
      texte.Couleur = t->ValeurFonteImport.Couleur & 0xFFFFFF;
      texte.Police = t->ValeurFonteImport.Nom;
      texte.Gras = t->ValeurFonteImport.Style.Contient(TStyleFonte::fsBold);
      texte.Italique = t->ValeurFonteImport.Style.Contient(TStyleFonte::fsItalic);
      texte.Texte = t->UnTexte;
      // TextOut draws a single line, so line breaks become spaces.
      std::replace(texte.Texte.begin(), texte.Texte.end(), '\n', ' ');
      image->Textes.push_back(std::move(texte));
    }
    image->Largeur = Cote(lecture.LargeurFenetre, maxX);
    image->Hauteur = Cote(lecture.HauteurFenetre, maxY);
  } catch (const std::bad_alloc&) {
    raison = foundation::Msg(foundation::IdMsg::SvgRaisonMemoire);
    return nullptr;
  }
  return image;
}

void TImageSVG::Draw(platform::Canvas& canvas) const {
  const auto points = [&](const TForme& f) {
    // Relies on Debut <= Fin <= Points.size(), as the reader sets them.
    return std::span<const platform::Point>(Points.data() + f.Debut, f.Fin - f.Debut);
  };
  const auto plume = [&](const TForme& f) {
    canvas.Pen.Color = f.Plume;
    // The width stays at least 1 even for an unstroked shape, whose pen is then Clear.
    canvas.Pen.Width = std::max(1, f.Epaisseur);
    canvas.Pen.Style = f.Epaisseur == 0 ? platform::PenStyle::Clear
                       : f.Tirets       ? platform::PenStyle::Dash
                                        : platform::PenStyle::Solid;
  };
  canvas.Pen.Mode = platform::PenMode::Copy;
  std::vector<platform::Point> anneaux;
  std::vector<uint32_t> tailles;
  // i is advanced inside the loop: by one for a circle, to the end of the run otherwise.
  for (size_t i = 0; i < Formes.size();) {
    const TForme& f = Formes[i];
    if (f.Cercle) {
      ++i;
      const auto p = points(f);
      // p[0] is the centre and p[1] a point on the rim.
      if (p.size() < 2) continue;
      plume(f);
      canvas.Brush.Color = f.Remplissage;
      canvas.Brush.Style = f.Remplie ? platform::BrushStyle::Solid : platform::BrushStyle::Clear;
      // E.g. centre (10,10) and rim (13,14) give radius 5 and the box 5,5 to 16,16, since right
      // and bottom are exclusive.
      const int32_t c = Pixel(std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y));
      canvas.Ellipse(p[0].X - c, p[0].Y - c, p[0].X + c + 1, p[0].Y + c + 1);
      continue;
    }
    // The lines of one path: their fills together by its rule, then their
    // strokes.
    size_t fin = i + 1;
    // Chemin 0 keeps a shape alone; only consecutive shapes with the same Chemin are grouped.
    if (f.Chemin != 0)
      while (fin < Formes.size() && Formes[fin].Chemin == f.Chemin) ++fin;
    anneaux.clear();
    tailles.clear();
    for (size_t k = i; k < fin; ++k) {
      const TForme& g = Formes[k];
      // The brush ends with the colour of the run's last filled shape, used for the whole fill.
      if (!g.Remplie || g.Fin - g.Debut < 2) continue;
      const auto p = points(g);
      anneaux.insert(anneaux.end(), p.begin(), p.end());
      tailles.push_back(g.Fin - g.Debut);
      canvas.Brush.Color = g.Remplissage;
    }
    if (!tailles.empty()) {
      // The fill draws no outline, and the strokes drawn after it lie on top.
      canvas.Pen.Style = platform::PenStyle::Clear;
      canvas.Brush.Style = platform::BrushStyle::Solid;
      // The fill rule comes from the run's first shape.
      canvas.PolyPolygon(anneaux, tailles, f.NonNul ? platform::FillRule::NonZero : platform::FillRule::EvenOdd);
    }
    canvas.Brush.Style = platform::BrushStyle::Clear;
    for (size_t k = i; k < fin; ++k) {
      const TForme& g = Formes[k];
      if (g.Epaisseur == 0 || g.Fin - g.Debut < 2) continue;
      plume(g);
      if (g.Fermee)
        canvas.Polygon(points(g));
      else
        canvas.Polyline(points(g));
    }
    i = fin;
  }
  canvas.Brush.Style = platform::BrushStyle::Clear;
  for (const TTexte& t : Textes) {
    // A text without a font name is drawn in Arial.
    canvas.Font.Name = t.Police.empty() ? "Arial" : t.Police;
    canvas.Font.Height = t.Hauteur;
    canvas.Font.Color = t.Couleur;
    canvas.Font.Escapement = 0;
    canvas.Font.Style =
        static_cast<uint8_t>((t.Gras ? platform::kFontBold : 0) | (t.Italique ? platform::kFontItalic : 0));
    const int32_t largeur = canvas.TextWidth(t.Texte);
    // Alignement 1 centres the text and 2 ends it at the anchor, e.g. width 40 at anchor 100 with
    // 1 gives x 80.
    const int32_t x = t.Ancre.X - (t.Alignement == 1 ? largeur / 2 : t.Alignement == 2 ? largeur : 0);
    // The cell's top: the base line less the ascent (four fifths of the
    // height).
    canvas.TextOut(x, t.Ancre.Y - t.Hauteur * 4 / 5, t.Texte);
  }
}

}  // namespace drawing
