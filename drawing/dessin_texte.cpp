/*
 * Draws and measures text objects. TDessinTexte is placed by two points, and the distance between
 * them sets the font size so the text's widest line fills it; an optional third point adds a
 * leader line with an arrowhead or dot, and a surface point can add a polygon marker.
 * TTexteSurLigne runs a Bézier path through its points and writes its characters along it, spread
 * to fill the path. Each draw applies the object's font, records the covered box in BoiteTexte and
 * then restores the canvas font.
 */
#include "drawing/dessin_texte.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "drawing/contexte_motifs.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/ports_motifs.h"
#include "drawing/style_canvas.h"
#include "foundation/arrondi.h"
#include "foundation/chaines.h"
#include "foundation/contexte_impression.h"
#include "foundation/texte_canvas.h"
#include "foundation/transformation_vue.h"
#include "foundation/utilitaires.h"
#include "survey/point_speleo.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

using foundation::Arrondi;
using foundation::TPoint;
using foundation::TPointTopo;
using platform::Canvas;

// Printing and the screen have separate legibility thresholds, which are compared with canvas font
// sizes.
double TailleMinFonte() {
  return foundation::ContexteFoundation().Impression.EnImpression ? TailleMinFonteImpression : TailleMinFonteEcran;
}

// Height is cleared so a height set by earlier drawing on the same canvas, such as the scale bar's
// labels, is not carried over.
void AppliqueFonte(Canvas& canvas, const TDefObjetFonte& fonte) {
  canvas.Font.Name = fonte.NomPolice;
  canvas.Font.Color = fonte.Couleur;
  canvas.Font.Size = fonte.Taille;
  canvas.Font.Height = 0;
  canvas.Font.Style = fonte.Style.Bits_();
}

// The text is measured on a 1 by 1 bitmap from the current factory. If no bitmap can be created,
// it returns false and leaves both outputs untouched.
bool MesureTexteCanvas(const TDefObjetFonte& fonte, const std::string& texte, double& largeur, double& hauteur) {
  const std::unique_ptr<platform::Canvas> bitmap = platform::CanvasFactory::Current().CreateBitmap(1, 1);
  if (!bitmap) return false;
  AppliqueFonte(*bitmap, fonte);
  largeur = bitmap->TextWidth(texte);
  hauteur = bitmap->TextHeight(texte);
  return true;
}

namespace {

// Height of "T" in the font, ground metres, as TailleTexte measures widths.
double HauteurTexteSol(const TDefObjetFonte& fonte) {
  double largeur = 0, hauteur = 0;
  // Returns 0 when there is no measuring port or the measurement fails.
  if (!ContexteDrawing().Ports.MesureTexte || !ContexteDrawing().Ports.MesureTexte(fonte, "T", largeur, hauteur)) return 0;
  // Pixels at 96 per inch become metres (0.0254 per inch) and are then scaled by the font scale:
  // 24 pixels give 0.00635 × EchelleFontes.
  return hauteur / 96.0 * 0.0254 * foundation::ContexteFoundation().Vue.EchelleFontes;
}

}  // namespace

// --- TDessinTexte -----------------------------------------------------------------

TDessinTexte::TDessinTexte(const TDefObjetTrait* vMotif, foundation::TObjetDeListe* unObjet)
    : TDessinDeplacable(vMotif, unObjet) {
  CodeAffichage = TypeObjetDessin::odTexte;
}

// The screen point becomes the first point and the centre. The second point lies Long to the right
// on the same line, and the text starts unfixed and unrotated.
void TDessinTexte::InitObjet(int32_t Xs, int32_t Ys) {
  PointsList.clear();
  const TPoint c = foundation::EcranVersDessin({Xs, Ys});
  PtCentre = foundation::PtTopoXY(c.X, c.Y);
  Long = GetTailleTexte();
  Orient = 0;
  AjoutePointLoc(c.X, c.Y);
  AjoutePointLoc(Arrondi(c.X + Long), c.Y);
  EstFixe = false;
}

double TDessinTexte::TailleTexteDessin() const {
  if (tdFonte == nullptr) return 0;
  return drawing::TailleTexte(*tdFonte, tdEstHoriz ? foundation::LigneLaPlusLongue(tdTexte) : tdTexte);
}

// Half the text size in thousandths: a size of 4 gives Long 2000.
double TDessinTexte::GetTailleTexte() const { return TailleTexteDessin() * 1000 / 2; }

// The envelope is the union of the point envelopes, widened on both sides by the width of "M" and
// raised at the top by the height of "T". Both are converted with the same ×1000 as the sizes.
void TDessinTexte::CalculeEnveloppe() {
  if (PointsList.empty()) return;
  foundation::TRect r = PointsList[0].EnvelRect;
  for (const TPointDeBase& p : PointsList) {
    foundation::TRect u;
    foundation::UnionRectY(r, p.EnvelRect, u);
    r = u;
  }
  if (tdFonte != nullptr) {
    const int32_t m = Arrondi(drawing::TailleTexte(*tdFonte, "M") * 1000);
    const int32_t h = Arrondi(HauteurTexteSol(*tdFonte) * 1000);
    r.Left -= m;
    r.Right += m;
    r.Top += h;
  }
  EnvelRect = r;
  EnveloppeModifiee = false;
}

void TDessinTexte::Tourne(bool Sens) {
  // Horizontal texts ignore rotation.
  if (!tdEstHoriz) TDessinDeplacable::Tourne(Sens);
}

// Steps through the network's font list, forward when Sens is true and backward otherwise,
// wrapping at the ends. With 3 fonts, index 2 forward gives 0 and index 0 backward gives 2. A
// missing or unlisted font selects the first. Long then follows the new font.
void TDessinTexte::Dimension(bool Sens) {
  const tListeMtf* mtf = ContexteDrawing().Dessin.ListesMtfReseau;
  if (mtf != nullptr && mtf->ListeFontes.Count() > 0) {
    const TListeFontes& fontes = mtf->ListeFontes;
    const int n = fontes.Count();
    int i = tdFonte != nullptr ? fontes.IndexOf(tdFonte) : -1;
    if (i < 0)
      i = 0;
    else
      i = Sens ? (i + 1) % n : (i + n - 1) % n;
    tdFonte = fontes.LaFonte(i);
  }
  Long = GetTailleTexte();
}

void TDessinTexte::DessineObjetDeplacable(Canvas& canvas) { DessineTexteAjuste(canvas); }

// The font size is scaled so the line's measured width equals the pixel distance between the first
// two points: distance 200, width 100 and size 10 give 20. The text is written from the second
// point.
void TDessinTexte::DessineTexteAjuste(Canvas& canvas) {
  if (PointsList.size() < 2) return;
  const platform::CanvasFont fonteAvant = canvas.Font;
  const bool autres = ContexteDrawing().Dessin.Affichage.DessinAutresCavites;
  if (tdFonte != nullptr) AppliqueFonte(canvas, *tdFonte);
  // Texts of other caves are drawn in silver.
  if (autres) canvas.Font.Color = CouleurArgent;
  const std::string ligne = tdEstHoriz ? foundation::LigneLaPlusLongue(tdTexte) : tdTexte;
  const TPoint p0 = PointsList[0].PtVue(), p1 = PointsList[1].PtVue();
  const int32_t w = canvas.TextWidth(ligne);
  const int32_t h = canvas.TextHeight("T");
  if (w != 0) canvas.Font.Size = Arrondi(foundation::DistancePoints(p0, p1) / w * canvas.Font.Size);
  if (tdEstHoriz) Orient = 0;
  canvas.Brush.Style = platform::BrushStyle::Clear;
  // Below the minimum size no text is written, and only a proportional box is recorded when the
  // text is not blank.
  const bool lisible = canvas.Font.Size >= TailleMinFonte();
  BoiteTexte = {};
  if (lisible) {
    if (Selecte) canvas.Pen = {CouleurSelection, 1, platform::PenStyle::DashDot, platform::PenMode::Copy};
    if (tdEstHoriz) {
      BoiteTexte = foundation::BoiteTexteMultiLigne(canvas, tdTexte, p1.X, p1.Y, false, tdAlignTexte);
      foundation::DessineTexteMultiLigne(canvas, tdTexte, p1.X, p1.Y, Selecte, false, tdAlignTexte);
    } else {
      BoiteTexte = foundation::BoiteTexteTourne(canvas, p1.X, p1.Y, Orient, tdTexte);
      foundation::TexteTourne(canvas, p1.X, p1.Y, Orient, tdTexte, Selecte);
    }
  } else if (w != 0 && !foundation::OteBlancs(tdTexte).empty()) {
    // Too small to be written here: where its cells would be, in proportion
    // to its width between the two points (a page may print it).
    const double k = foundation::DistancePoints(p0, p1) / w;
    const int lignes = tdEstHoriz ? static_cast<int>(foundation::DecoupeLignes(tdTexte).size()) : 1;
    // The horizontal box rises from p1 by one scaled text height per line; a rotated text gets the
    // rotated cell of its scaled width and height.
    BoiteTexte = tdEstHoriz ? platform::Rect{p1.X, Arrondi(p1.Y - lignes * h * k), Arrondi(p1.X + w * k), p1.Y}
                            : foundation::BoiteCelluleTournee(p1.X, p1.Y, Orient, w * k, h * k);
  }
  // With a third point on a legible text, a leader goes from the far end of the baseline, p1 or p1
  // plus the resized width, to the near end and then on to the third point.
  if (PointsList.size() > 2 && lisible) {
    const TPoint p2 = PointsList[2].PtVue();
    const int32_t u = canvas.TextWidth(ligne);
    const TPoint a = p1, b = {p1.X + u, p1.Y};
    const bool aPlusLoin = foundation::DistancePoints(a, p2) > foundation::DistancePoints(b, p2);
    const TPoint loin = aPlusLoin ? a : b, proche = aPlusLoin ? b : a;
    const auto& imp = foundation::ContexteFoundation().Impression;
    // When printing, the leader's width is twice the points per layout point, with a minimum of 1.
    canvas.Pen = {autres ? CouleurArgent : canvas.Font.Color,
                  imp.EnImpression ? std::max(1, Arrondi(2 * imp.PointsParPointMep())) : 1, platform::PenStyle::Solid,
                  platform::PenMode::Copy};
    canvas.MoveTo(loin.X, loin.Y);
    canvas.LineTo(proche.X, proche.Y);
    canvas.LineTo(p2.X, p2.Y);
    const double s = foundation::ContexteFoundation().Vue.EchelleFontes * FacteurFleche() / 1000;
    if (!autres) {
      // Types 1 and 2 draw an arrowhead at the third point (type 2 passes true) and type 3 draws a
      // filled dot; none is drawn for other caves.
      if (tdTypeFleche == 1 || tdTypeFleche == 2) {
        DessinePointeFleche(p2, proche, Arrondi(2 * s), tdTypeFleche == 2, canvas);
      } else if (tdTypeFleche == 3) {
        canvas.Brush = {canvas.Font.Color, platform::BrushStyle::Solid};
        canvas.Pen.Color = canvas.Font.Color;
        canvas.Ellipse(p2.X - 3, p2.Y - 3, p2.X + 3, p2.Y + 3);
      }
    }
  }
  if (tdEstPolygo && tdPointPolyRef != nullptr) {
    // The polygon marker of the surface point, in the text's selection state.
    const bool alti = foundation::EstDessinAlti();
    // In elevation view the reference point's Slh and ZCalc are used instead of X and Y.
    const TPoint d = foundation::XYVersDessin(alti ? tdPointPolyRef->Slh : tdPointPolyRef->X,
                                              alti ? tdPointPolyRef->ZCalc : tdPointPolyRef->Y);
    const TPoint c = PointVueDessin(d.X, d.Y);
    // The radius is at least 2 and is enlarged when printing. Two circles are drawn, of 2·round(r)
    // and 2·round(0.6r): r = 5 gives 10 and 6.
    double r = std::max(0.3 * foundation::ContexteFoundation().Vue.EchelleVue, 2.0);
    const auto& imp = foundation::ContexteFoundation().Impression;
    if (imp.EnImpression) r *= 5 * imp.PointsParPointMep();
    GardeStyleCanvas garde(canvas);
    AppliqueTrait(canvas, &Motifs().TraitPointsSurface);
    if (Selecte) canvas.Pen.Color = clSelecte;
    for (const int32_t rayon : {2 * Arrondi(r), 2 * Arrondi(0.6 * r)})
      canvas.Ellipse(c.X - rayon, c.Y - rayon, c.X + rayon, c.Y + rayon);
  }
  // Only the font is restored here; the pen and brush keep the changes made above.
  canvas.Font = fonteAvant;
}

// --- TTexteSurLigne ---------------------------------------------------------------

void TTexteSurLigne::InitObjet(int32_t Xs, int32_t Ys) {
  // The text starts with a single point at the clicked position, which is also its centre.
  PointsList.clear();
  Long = GetTailleTexte();
  const TPoint c = foundation::EcranVersDessin({Xs, Ys});
  AjoutePointLoc(c.X, c.Y);
  PtCentre = foundation::PtTopoXY(c.X, c.Y);
  Orient = 0;
  EstFixe = false;
}

void TTexteSurLigne::DessineCetObjet(Canvas& canvas) {
  // While there is one point and it is not fixed, the point follows PtCentre.
  if (PointsList.size() == 1 && !EstFixe) PointsList[0].FixePosition(Arrondi(PtCentre.X), Arrondi(PtCentre.Y));
  CalculPointsVue();
  DessineObjetDeplacable(canvas);
}

void TTexteSurLigne::DessineObjetDeplacable(Canvas& canvas) {
  if (PointsList.empty()) return;
  if (PointsList.size() == 1) {
    // Straight, from 2 x Long before the centre to the centre: the text is
    // written from point 1, so the temporary point goes second.
    const TPointDeBase seul = PointsList[0];
    // With Long 2000 and a centre at x 10000, the temporary point is at x 6000. Remet puts the
    // single original point back after drawing.
    PointsList.emplace_back(Arrondi(PtCentre.X - 2 * Long), Arrondi(PtCentre.Y));
    PointsList[0] = TPointDeBase(Arrondi(PtCentre.X), Arrondi(PtCentre.Y));
    CalculPointsVue();
    struct Remet {
      std::vector<TPointDeBase>& l;
      TPointDeBase p;
      ~Remet() { l = {p}; }
    } remet{PointsList, seul};
    DessineTexteAjuste(canvas);
    return;
  }
  // The guide through the points is shown while the text is unfixed or selected.
  if (!EstFixe || Selecte) {
    TDessinLigne guide(&Motifs().TraitGuideTexte);
    guide.PointsList = PointsList;
    guide.Selecte = true;
    guide.EstElementSymbole = true;
    guide.DessineObjet(canvas);
  }
  // Long and PtCentre follow the points on each draw.
  Long = GetTailleTexte();
  PtCentre = PointsList[0].PTopoLoc();
  std::vector<TPoint> ancres;
  for (const TPointDeBase& p : PointsList) ancres.push_back(p.PtVue());
  std::vector<TPoint> chemin;
  CheminBezier(ancres, chemin);
  const platform::CanvasFont fonteAvant = canvas.Font;
  if (tdFonte != nullptr) AppliqueFonte(canvas, *tdFonte);
  if (ContexteDrawing().Dessin.Affichage.DessinAutresCavites) canvas.Font.Color = CouleurArgent;
  const int32_t echelleFontes = foundation::ContexteFoundation().Vue.EchelleFontes;
  // The font is scaled so the text's width matches the pixel length of L drawing units along X
  // from the first point. This is skipped when EchelleFontes is zero, which would divide by zero.
  if (echelleFontes != 0) {
    const double L = TailleTexteDessin() * 1000 * EchelleDessinInitial / echelleFontes;
    const TPoint a = PointsList[0].PtVue();
    const TPoint b = PointVueDessin(Arrondi(PointsList[0].XLoc + L), PointsList[0].YLoc);
    const double lPixels = foundation::DistancePoints(a, b);
    const int32_t w = canvas.TextWidth(tdTexte);
    if (w != 0) canvas.Font.Size = Arrondi(canvas.Font.Size * lPixels / w);
  }
  // The path's last index is passed as the upper bound, so every point of the path can be used.
  if (canvas.Font.Size >= TailleMinFonte())
    TexteSurBezier(canvas, chemin, static_cast<int>(chemin.size()) - 1, tdTexte);
  canvas.Font = fonteAvant;
}

// --- Text along a curve -----------------------------------------------------------------

namespace {

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string> Caracteres(const std::string& texte) {
  std::vector<std::string> r;
  for (size_t i = 0; i < texte.size();) {
    const unsigned char c = static_cast<unsigned char>(texte[i]);
    // The lead byte gives the length: 0xC3 gives 2 bytes. Any other byte of 0x80 or more counts as
    // 1, and a sequence cut short at the end of the text is kept shorter.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    n = std::min(n, texte.size() - i);
    r.push_back(texte.substr(i, n));
    i += n;
  }
  return r;
}

struct PointReel {
  double x, y;
};

// The path flattened into steps of at most a quarter of a pixel.
void Aplatit(std::span<const TPoint> p, std::vector<PointReel>& r) {
  r.clear();
  r.push_back({static_cast<double>(p[0].X), static_cast<double>(p[0].Y)});
  for (size_t j = 0; j + 3 < p.size(); j += 3) {
    const double l = foundation::DistancePoints(p[j], p[j + 1]) + foundation::DistancePoints(p[j + 1], p[j + 2]) +
                     foundation::DistancePoints(p[j + 2], p[j + 3]);
    const int n = std::clamp(static_cast<int>(std::ceil(l / 0.25)), 1, 1000000);
    for (int k = 1; k <= n; ++k) {
      const double t = static_cast<double>(k) / n, u = 1 - t;
      const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      r.push_back({a * p[j].X + b * p[j + 1].X + c * p[j + 2].X + d * p[j + 3].X,
                   a * p[j].Y + b * p[j + 1].Y + c * p[j + 2].Y + d * p[j + 3].Y});
    }
  }
}

}  // namespace

void TexteSurBezier(Canvas& canvas, std::span<const TPoint> points, int hauteBorne, const std::string& texte) {
  // Nothing is drawn for empty text, a negative bound or a point count other than 3k+1 with k at
  // least 1.
  if (texte.empty() || hauteBorne < 0) return;
  const size_t n = std::min(points.size(), static_cast<size_t>(hauteBorne) + 1);
  if (n < 4 || (n - 1) % 3 != 0) return;
  std::vector<PointReel> chemin;
  Aplatit(points.first(n), chemin);
  std::vector<double> cumul(chemin.size(), 0.0);
  // Cumulative arc length along the flattened path; P is the total.
  for (size_t i = 1; i < chemin.size(); ++i)
    cumul[i] = cumul[i - 1] + std::hypot(chemin[i].x - chemin[i - 1].x, chemin[i].y - chemin[i - 1].y);
  const double P = cumul.back();
  const std::vector<std::string> car = Caracteres(texte);
  // Each distinct character measured once.
  std::vector<double> largeurs;
  std::vector<std::pair<std::string, double>> mesures;
  double W = 0;
  for (const std::string& c : car) {
    auto m = std::find_if(mesures.begin(), mesures.end(), [&](const auto& p) { return p.first == c; });
    if (m == mesures.end()) m = mesures.insert(mesures.end(), {c, static_cast<double>(canvas.TextWidth(c))});
    largeurs.push_back(m->second);
    W += largeurs.back();
  }
  // The leftover length is shared between the gaps, so the text fills the path: P = 300, W = 240
  // and 4 characters give 20. The value is negative when the text is longer than the path.
  const double extra = car.size() > 1 ? (P - W) / static_cast<double>(car.size() - 1) : 0;
  const platform::BrushStyle brosse = canvas.Brush.Style;
  canvas.Brush.Style = platform::BrushStyle::Clear;
  const platform::CanvasFont fonte = canvas.Font;
  const double h = canvas.TextHeight("Yy");
  double avance = 0;
  size_t k = 1;
  for (size_t i = 0; i < car.size(); ++i) {
    avance += largeurs[i] / 2;
    // Each character is placed at its centre's distance along the path; drawing stops at the first
    // one beyond the path's length.
    if (avance > P || avance < 0) break;
    while (k + 1 < cumul.size() && cumul[k] < avance) ++k;
    const PointReel a = chemin[k - 1], b = chemin[k];
    const double l = cumul[k] - cumul[k - 1];
    const double t = l > 0 ? (avance - cumul[k - 1]) / l : 0;
    const double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The segment angle with screen y pointing down, brought into the range -180 to 180 degrees;
    // Escapement takes tenths of a degree.
    double alpha = std::atan2(-dy, dx);
    if (alpha < 0) alpha += 2 * std::numbers::pi;
    int degres = Arrondi(alpha * 180 / std::numbers::pi);
    if (degres > 180) degres -= 360;
    if (degres == 0) degres = 1;
    const double ux = l > 0 ? dx / l : 1, uy = l > 0 ? dy / l : 0;
    // Back by half the width along the segment, and one height to the left
    // of the way (the top of the character cell).
    const double px = x - ux * largeurs[i] / 2 + uy * h, py = y - uy * largeurs[i] / 2 - ux * h;
    canvas.Font.Escapement = degres * 10;
    canvas.TextOut(Arrondi(px), Arrondi(py), car[i]);
    avance += largeurs[i] / 2 + std::trunc(extra);
    const double produit = static_cast<double>(i) * extra;
    avance += Arrondi(produit - std::trunc(produit));
  }
  // The font and brush style from before the call are restored.
  canvas.Font = fonte;
  canvas.Brush.Style = brosse;
}

}  // namespace drawing
