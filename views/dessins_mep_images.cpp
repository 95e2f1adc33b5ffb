/*
 * Display objects for raster images, the pattern legend and masks, plus the lookup of an image's
 * file. A raster loads through CheminImageMep, which tries the stored path, then the bare file
 * name in the document's folder, then the bare name alone. While fixed on screen, the raster asks
 * the loader for a copy near the frame's pixel size and remembers the widths it tried and the
 * widths that were refused. The legend is measured at scale 1 with DimensionsListe and laid out in
 * two columns with CasesListe. On a mask, TesteCoteSousCurseur must run before Deplace: the side
 * flags it sets decide whether a drag resizes one side or moves the whole mask.
 */
#include "views/dessins_mep_images.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/fonte.h"
#include "drawing/objet_motif_de_base.h"
#include "foundation/arrondi.h"
#include "foundation/chaines.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "views/contexte_views.h"
#include "views/objets_mise_en_page.h"
#include "views/ports_vues.h"

namespace views {

using drawing::GardeValeur;
using foundation::Arrondi;
using foundation::TPoint;

namespace {

// Pick tolerance of the frames' edges, screen pixels.
constexpr double ToleranceCote = 10;

// Legend font sizes at or below this are not written.
constexpr int32_t TaillePoliceMin = 1;

// The error_code form throws nothing. A missing path, an access failure or a directory all give
// false.
bool Existe(const std::filesystem::path& p) {
  std::error_code e;
  return std::filesystem::is_regular_file(p, e);
}

// Distance from (x, y) to the segment a-b, pixels: to the foot of the
// perpendicular when it falls inside, else to the nearer end.
double DistanceSegment(double x, double y, const TPoint& a, const TPoint& b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double l2 = dx * dx + dy * dy;
  // t is where the foot of the perpendicular falls along a-b. A zero-length segment gives t 0, the
  // distance to a.
  double t = l2 > 0 ? ((x - a.X) * dx + (y - a.Y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  // For example, a (0,0), b (10,0) and point (15,3): t = 150/100 = 1.5, clamped to 1, so the
  // distance is hypot(5,3) ≈ 5.83.
  return std::hypot(x - (a.X + t * dx), y - (a.Y + t * dy));
}

}  // namespace

// --- Raster images ------------------------------------------------------------------

std::string CheminImageMep(const std::string& NomImage, const std::string& DossierDocument) {
  // An empty name, or one that exists as given, is returned unchanged.
  if (NomImage.empty() || Existe(NomImage)) return NomImage;
  const size_t p = NomImage.find_last_of("/\\");
  const std::string nom = p == std::string::npos ? NomImage : NomImage.substr(p + 1);
  // A name ending in a separator has nothing left to look up and is returned unchanged.
  if (nom.empty()) return NomImage;
  // For example, "pics/plan.png" that no longer exists is tried as "plan.png" in the document's
  // folder.
  if (!DossierDocument.empty() && Existe(std::filesystem::path(DossierDocument) / nom))
    return (std::filesystem::path(DossierDocument) / nom).string();
  // Last try: the bare name relative to the current directory. If every try fails, the caller gets
  // the original name.
  if (Existe(nom)) return nom;
  return NomImage;
}

TDessinRasterMep::TDessinRasterMep(TRasterMep* vRaster) : TObjetDessinMEP(nullptr, vRaster) {
  // vRaster must not be null: it is dereferenced here and below.
  ChargeImage(vRaster->NomRaster);
  // An item with no size yet takes the picture's pixel size, expressed in layout units.
  if (ImageOk && vRaster->EstNul()) {
    vRaster->Largeur = BorneMep(static_cast<double>(UnRaster->Width()) * UnitesMep);
    vRaster->Hauteur = BorneMep(static_cast<double>(UnRaster->Height()) * UnitesMep);
  }
  LargRaster = vRaster->Largeur;
  HautRaster = vRaster->Hauteur;
}

TRasterMep* TDessinRasterMep::Raster() const { return static_cast<TRasterMep*>(ObjetDonnees); }

bool TDessinRasterMep::ChargeImage(const std::string& NomImage) {
  // ImageOk is cleared first, so every failing path leaves the image marked as not loaded.
  ImageOk = false;
  std::string dossier;
  if (const auto& nomDocument = ContexteViews().Ports.NomFichierDocument) {
    const std::string document = nomDocument();
    if (!document.empty()) dossier = std::filesystem::path(document).parent_path().string();
  }
  platform::TChargeBitmap chargeur;
  chargeur.Usage = platform::RasterUse::Layout;
  const std::string chemin = CheminImageMep(NomImage, dossier);
  const bool charge = chargeur.OuvreFichier(chemin);
  // Copied whether or not the load succeeds, so a refusal stays visible to the caller.
  RefusSignale = chargeur.RefusSignale;
  if (!charge) return false;
  UnRaster = std::move(chargeur.Image);
  // A new picture invalidates the redrawn copy and the memory of tried and refused widths, which
  // belonged to the old file.
  RasterNet.reset();
  chemin_ = chemin;
  largeurEssayee_ = largeurRefusee_ = 0;
  // A picture with a zero width or height counts as not loaded.
  ImageOk = UnRaster != nullptr && UnRaster->Width() > 0 && UnRaster->Height() > 0;
  return ImageOk;
}

void TDessinRasterMep::AjoutePointsCadre(int32_t Xs, int32_t Ys, platform::Canvas&) {
  PointsList.clear();
  const TPoint c = foundation::EcranVersDessin({Xs, Ys});
  // The cursor is the frame's centre here, in drawing coordinates.
  AjouteCoinsAutour(c.X, c.Y);
}

void TDessinRasterMep::AjouteCoinsAutour(double x, double y) {
  // Half sizes are rounded. For example, LargRaster 200 gives corners at x ± 100.
  const double w = Arrondi(LargRaster / 2.0), h = Arrondi(HautRaster / 2.0);
  // Corner order: lower left, upper left, upper right, lower right, with y up. DessineCetObjet
  // reads corners 1 and 3 as opposite corners.
  AjoutePointLoc(BorneMep(x - w), BorneMep(y - h));
  AjoutePointLoc(BorneMep(x - w), BorneMep(y + h));
  AjoutePointLoc(BorneMep(x + w), BorneMep(y + h));
  AjoutePointLoc(BorneMep(x + w), BorneMep(y - h));
}

void TDessinRasterMep::RecreePointsCadre() {
  PointsList.clear();
  AjouteCoinsAutour(Arrondi(PtCentre.X), Arrondi(PtCentre.Y));
  CalculPointsVue();
}

void TDessinRasterMep::Dimension(bool Sens) {
  TObjetDessinMEP::Dimension(Sens);
  // One notch scales by 1.1 or 0.9. The steps do not cancel: 200 becomes 220, then 198.
  const double f = 1 + 0.1 * (Sens ? 1 : -1);
  LargRaster = BorneMep(LargRaster * f);
  HautRaster = BorneMep(HautRaster * f);
  // The item's size follows the drawing's, so the resized picture is what gets saved.
  Raster()->Largeur = LargRaster;
  Raster()->Hauteur = HautRaster;
  RecreePointsCadre();
}

void TDessinRasterMep::DessineCetObjet(platform::Canvas& ACanvas) {
  const TRasterMep& item = *Raster();
  const auto cadreNoir = [&](const platform::Rect& r) {
    if (!item.Encadre) return;
    ACanvas.Pen = {platform::kBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    ACanvas.Brush.Style = platform::BrushStyle::Clear;
    ACanvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  };
  if (foundation::ContexteFoundation().Impression.EnImpression) {
    if (!ImageOk) return;
    // Half the size in the printer's dots around the centre.
    const double x = PtCentre.X, y = PtCentre.Y;
    const double f = foundation::ContexteFoundation().Impression.PointsParPointMep();
    const double w = LargRaster * f / (2.0 * UnitesMep), h = HautRaster * f / (2.0 * UnitesMep);
    const platform::Rect r{Arrondi(x - w), Arrondi(y - h), Arrondi(x + w), Arrondi(y + h)};
    // The whole source picture is stretched into the rectangle, fully opaque.
    UnRaster->Paint(ACanvas, r, {0, 0, static_cast<double>(UnRaster->Width()), static_cast<double>(UnRaster->Height())},
                    255);
    cadreNoir(r);
    return;
  }
  if (EstFixe && ImageOk && PointsList.size() >= 4) {
    CalculPointsVue();
    // Corner 1 (upper left) and corner 3 (lower right) in view pixels bound the picture on screen.
    const platform::Rect r{PointsList[1].XVue, PointsList[1].YVue, PointsList[3].XVue, PointsList[3].YVue};
    RedessineALaTaille(std::abs(r.Right - r.Left), std::abs(r.Bottom - r.Top));
    // The redrawn copy is used when there is one, otherwise the picture as loaded.
    const platform::Raster& image = RasterNet ? *RasterNet : *UnRaster;
    image.Paint(ACanvas, r, {0, 0, static_cast<double>(image.Width()), static_cast<double>(image.Height())}, 255);
    cadreNoir(r);
    return;
  }
  // Dragged, or fixed without an image: only the outline, magenta when loaded and a dashed lime
  // line when not.
  RecreePointsCadre();
  if (ImageOk)
    TraceContour(ACanvas, CouleurMagentaMep, 2);
  else
    TraceContour(ACanvas, CouleurCitronMep, 1, platform::PenStyle::Dash);
}

void TDessinRasterMep::RedessineALaTaille(int32_t width, int32_t height) {
  // Only pictures the platform can redraw at a size, and only for a frame with an area.
  if (!UnRaster || !UnRaster->Scalable() || width <= 0 || height <= 0) return;
  // Within the bounds, the frame's shape kept.
  const double k = std::min({1.0, platform::kRedrawSide / std::max(width, height),
                             std::sqrt(platform::kRedrawPixels / (static_cast<double>(width) * height))});
  // Both sides shrink by the same factor, so a frame twice as wide as high asks for a picture
  // twice as wide as high, at least 1 pixel each.
  const int32_t w = std::max<int32_t>(1, Arrondi(width * k)), h = std::max<int32_t>(1, Arrondi(height * k));
  const platform::Raster& actuelle = RasterNet ? *RasterNet : *UnRaster;
  // If the target is close to the copy in use in both dimensions, there is nothing to do.
  if (!platform::FarEnoughToRedraw(w, actuelle.Width()) && !platform::FarEnoughToRedraw(h, actuelle.Height())) return;
  // No retry when the width is close to the last one tried, so repeated paints at one zoom load at
  // most once.
  if (largeurEssayee_ > 0 && !platform::FarEnoughToRedraw(w, largeurEssayee_)) return;
  // A width that was refused once blocks that width and every larger one.
  if (largeurRefusee_ > 0 && w >= largeurRefusee_) return;
  // Recorded before the load, so a failing load is not retried at the same size.
  largeurEssayee_ = w;
  // When the target is close to the picture as loaded, the loaded picture is used and the redrawn
  // copy is dropped.
  if (!platform::FarEnoughToRedraw(w, UnRaster->Width()) && !platform::FarEnoughToRedraw(h, UnRaster->Height())) {
    // The picture as first drawn is near enough.
    RasterNet.reset();
    return;
  }
  std::unique_ptr<platform::Raster> net =
      platform::RasterLoader::Current().LoadAtSize(chemin_, platform::RasterUse::Layout, w, h);
  if (!net || net->Width() <= 0 || net->Height() <= 0) {
    // The loader has said why, or the caver stopped it: the picture stays
    // as it was drawn, and no larger one is asked again.
    largeurRefusee_ = largeurRefusee_ > 0 ? std::min(largeurRefusee_, w) : w;
    return;
  }
  RasterNet = std::move(net);
}

// --- Legend of patterns ---------------------------------------------------------------

TDimListe DimensionsListe(int32_t t100, int32_t t110, int32_t t150, int nbEntrees, int32_t HauteurTitre) {
  // For example, with 5 entries, t100 100, t110 110, t150 150 and a title 30 high: 3 rows give
  // 330, plus a title band of 180 and a bottom margin of 100, for 610. A height of -1 means no
  // title band.
  TDimListe d;
  d.Largeur = t100 * 10;
  const int32_t titre = HauteurTitre >= 0 ? t150 + HauteurTitre : 0;
  // (nbEntrees + 1) / 2 is the number of rows in two columns, rounding an odd count up.
  d.Hauteur = t110 * ((nbEntrees + 1) / 2) + titre + t100;
  return d;
}

std::vector<platform::Rect> CasesListe(int32_t Xs, int32_t Y, int32_t t100, int32_t t110, int nbEntrees) {
  std::vector<platform::Rect> cases;
  cases.reserve(static_cast<size_t>(std::max(0, nbEntrees)));
  for (int k = 0; k < nbEntrees; ++k) {
    // Even entries go in the left column and odd ones five squares to the right. The row moves
    // down one t110 after each odd entry, so entries 0 and 1 share the first row.
    const int32_t x = k % 2 == 0 ? Xs : Xs + t100 * 5;
    cases.push_back({x, Y, x + t100, Y + t100});
    if (k % 2 == 1) Y += t110;
  }
  return cases;
}

TDessinListeMotifs::TDessinListeMotifs(TMotifsMep* vListeMotifs)
    : TObjetDessinMEP(nullptr, vListeMotifs), UneListeMotifs(vListeMotifs) {}

int32_t TDessinListeMotifs::TailleListe(double x) const {
  // When printing, sizes use the printer coefficient set by CalculDimListeMotifs or
  // DessineListeMotifs. On screen they follow the zoom.
  if (foundation::ContexteFoundation().Impression.EnImpression)
    return Arrondi(x * UneListeMotifs->CoeffVisu * CoeffTailleFont);
  return Arrondi(UneListeMotifs->CoeffVisu * x * foundation::ContexteFoundation().Vue.EchelleVue);
}

void TDessinListeMotifs::CalculDimListeMotifs(platform::Canvas& ACanvas) {
  const foundation::ContexteImpression& prn = foundation::ContexteFoundation().Impression;
  {
    // The zoom is held at 1 until the end of this block, so the legend's size is the same at every
    // zoom. It is restored before the size is written to the item.
    GardeValeur<double> echelle(foundation::ContexteFoundation().Vue.EchelleVue, 1.0);
    if (prn.EnImpression) CoeffTailleFont = prn.PointsParPointMep();
    // Stays -1, meaning no title band, when the title is blank, has no font, or its font is too
    // small to write.
    int32_t hauteurTitre = -1;
    const std::string titre = foundation::OteBlancs(UneListeMotifs->TitreListe);
    if (!titre.empty() && UneListeMotifs->FonteTitre != nullptr) {
      ACanvas.Font.Name = UneListeMotifs->FonteTitre->NomPolice;
      ACanvas.Font.Height = 0;
      ACanvas.Font.Size = TailleListe(UneListeMotifs->FonteTitre->Taille);
      if (ACanvas.Font.Size > TaillePoliceMin) hauteurTitre = ACanvas.TextHeight(UneListeMotifs->TitreListe);
    }
    const TDimListe d = DimensionsListe(TailleListe(100), TailleListe(110), TailleListe(150),
                                        static_cast<int>(UneListeMotifs->ListeMotifsMep.size()), hauteurTitre);
    LargDlm = d.Largeur;
    HautDlm = d.Hauteur;
  }
  UneListeMotifs->Largeur = LargDlm;
  UneListeMotifs->Hauteur = HautDlm;
}

void TDessinListeMotifs::PlaceCadreListe(int32_t Xs, int32_t Ys) {
  PointsList.clear();
  const double e = foundation::ContexteFoundation().Vue.EchelleVue;
  const int32_t w = Arrondi(LargDlm * e), h = Arrondi(HautDlm * e);
  // Corner order: 0 at the cursor, 1 right, 2 right and up, 3 up. Screen y grows downward. Corner
  // 3 is the upper left corner that DessineCetObjet draws from.
  for (const TPoint& p : {TPoint{Xs, Ys}, TPoint{Xs + w, Ys}, TPoint{Xs + w, Ys - h}, TPoint{Xs, Ys - h}})
    AjoutePoint(foundation::EcranVersDessin(p));
}

// Measuring comes before placing, because PlaceCadreListe uses the LargDlm and HautDlm just
// computed.
void TDessinListeMotifs::AjoutePointsCadre(int32_t Xs, int32_t Ys, platform::Canvas& ACanvas) {
  CalculDimListeMotifs(ACanvas);
  PlaceCadreListe(Xs, Ys);
}

void TDessinListeMotifs::RecadreListe() {
  const TPoint p = CentreEcran();
  PlaceCadreListe(p.X, p.Y);
  CalculPointsVue();
}

void TDessinListeMotifs::DessineListeMotifs(platform::Canvas& ACanvas, int32_t Xs, int32_t Ys) {
  const foundation::ContexteImpression& prn = foundation::ContexteFoundation().Impression;
  if (prn.EnImpression) CoeffTailleFont = prn.PointsParPointMep();
  const TMotifsMep& liste = *UneListeMotifs;
  // Entries start at the top edge when there is no title. With a title, they start below it.
  int32_t y = Ys;
  const std::string titre = foundation::OteBlancs(liste.TitreListe);
  if (!titre.empty() && liste.FonteTitre != nullptr) {
    ACanvas.Font.Name = liste.FonteTitre->NomPolice;
    ACanvas.Font.Height = 0;
    ACanvas.Font.Escapement = 0;
    ACanvas.Font.Size = TailleListe(liste.FonteTitre->Taille);
    ACanvas.Font.Color = liste.FonteTitre->Couleur;
    // The title's height moves the entries down even when the font is too small to write the
    // title.
    const int32_t hauteur = ACanvas.TextHeight(liste.TitreListe);
    if (ACanvas.Font.Size > TaillePoliceMin) {
      ACanvas.Brush.Style = platform::BrushStyle::Clear;
      // The title is centred over eight t100, the span between the first column's left edge and
      // the second column's label area.
      ACanvas.TextOut(Xs + Arrondi((TailleListe(100) * 8 - ACanvas.TextWidth(liste.TitreListe)) / 2.0),
                      Ys + TailleListe(100), liste.TitreListe);
    }
    y = Ys + TailleListe(150) + hauteur;
  }
  // Null entries are skipped before the squares are laid out, so each remaining entry gets the
  // next square with no gap.
  std::vector<drawing::TObjetMotifdeBase*> entrees;
  for (drawing::TObjetMotifdeBase* m : liste.ListeMotifsMep)
    if (m != nullptr) entrees.push_back(m);
  const std::vector<platform::Rect> cases =
      CasesListe(Xs, y, TailleListe(100), TailleListe(110), static_cast<int>(entrees.size()));
  // The legend-printing flag matches EnImpression while the samples are drawn, and is restored
  // afterwards.
  GardeValeur<bool> legende(drawing::ContexteDrawing().Dessin.Affichage.ImpressionLegende, prn.EnImpression);
  // An entry whose sample cannot be drawn marks the legend in error, once,
  // for the report after the paint.
  bool echec = false;
  for (size_t k = 0; k < entrees.size(); ++k)
    if (!DessineUnMotif(*entrees[k], ACanvas, cases[k])) echec = true;
  if (echec) drawing::NoteObjetEnErreur(ACanvas, NoObjet);
}

bool TDessinListeMotifs::DessineUnMotif(drawing::TObjetMotifdeBase& Motif, platform::Canvas& ACanvas,
                                       const platform::Rect& Rect) {
  std::string nom;
  try {
    // Also fills nom with the entry's name for its label.
    Motif.DessineVisuMotif(ACanvas, Rect, nom);
  } catch (const std::runtime_error& erreur) {
    // A sample the entry cannot draw: its square stays as it is, the legend
    // goes on with the next entry and the caller marks the legend in error.
    return false;
  }
  // A 2-pixel black border is drawn over each sample that was drawn.
  ACanvas.Pen = {platform::kBlack, 2, platform::PenStyle::Solid, platform::PenMode::Copy};
  ACanvas.Brush.Style = platform::BrushStyle::Clear;
  ACanvas.Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  if (UneListeMotifs->FonteTitre != nullptr) ACanvas.Font.Name = UneListeMotifs->FonteTitre->NomPolice;
  ACanvas.Font.Height = 0;
  ACanvas.Font.Escapement = 0;
  ACanvas.Font.Style = 0;
  ACanvas.Font.Size = TailleListe(20);
  ACanvas.Font.Color = platform::kBlack;
  // The name sits TailleListe(30) to the right of the square, centred vertically on the height of
  // one capital letter.
  if (ACanvas.Font.Size > TaillePoliceMin)
    ACanvas.TextOut(Rect.Right + TailleListe(30), Arrondi((Rect.Top + Rect.Bottom - ACanvas.TextHeight("T")) / 2.0),
                    nom);
  return true;
}

void TDessinListeMotifs::DessineCetObjet(platform::Canvas& ACanvas) {
  if (EstFixe) {
    // Fixed: the legend is drawn from corner 3's view point, its upper left corner on screen.
    if (PointsList.size() < 4) return;
    CalculPointsVue();
    DessineListeMotifs(ACanvas, PointsList[3].XVue, PointsList[3].YVue);
    return;
  }
  // Dragged: the frame is rebuilt at the current centre and shown only as a magenta rectangle.
  // RecadreListe always gives four corners, so the indexes below exist.
  RecadreListe();
  ACanvas.Pen = {CouleurMagentaMep, 2, platform::PenStyle::Solid, platform::PenMode::Copy};
  ACanvas.Brush.Style = platform::BrushStyle::Clear;
  ACanvas.Rectangle(PointsList[0].XVue, PointsList[2].YVue, PointsList[2].XVue, PointsList[0].YVue);
}

void TDessinListeMotifs::Dimension(bool Sens) {
  // One notch scales the display coefficient by 1.05 or 0.95. The legend is then placed again, so
  // it is measured again at corner 0's view point.
  UneListeMotifs->CoeffVisu *= 1 + 0.05 * (Sens ? 1 : -1);
  if (PointsList.empty()) return;
  const TPoint p = PointsList[0].PtVue();
  InitObjet(p.X, p.Y);
}

// --- Masks ---------------------------------------------------------------------------

TDessinMasqueMep::TDessinMasqueMep(TObjetGraphique* vMasque)
    : TObjetDessinMEP(&drawing::Motifs().TraitDigitGris, vMasque) {}

TObjetGraphique* TDessinMasqueMep::Masque() const { return static_cast<TObjetGraphique*>(ObjetDonnees); }

void TDessinMasqueMep::AjoutePointsCadre(int32_t Xs, int32_t Ys, platform::Canvas&) { PlaceCoins(Xs, Ys); }

// Corners in drawing coordinates with y up: 0 is the origin, 1 is to the right by Largeur, 2 is
// the far corner, and 3 is above 0 by Hauteur.
void TDessinMasqueMep::PlaceCoins(int32_t Xs, int32_t Ys) {
  PointsList.clear();
  const TPoint p = foundation::EcranVersDessin({Xs, Ys});
  const TObjetGraphique& m = *Masque();
  const int32_t droite = BorneMep(static_cast<double>(p.X) + m.Largeur);
  const int32_t haut = BorneMep(static_cast<double>(p.Y) + m.Hauteur);
  AjoutePointLoc(p.X, p.Y);
  AjoutePointLoc(droite, p.Y);
  AjoutePointLoc(droite, haut);
  AjoutePointLoc(p.X, haut);
  CalculPointsVue();
}

void TDessinMasqueMep::TesteCoteSousCurseur(int32_t X, int32_t Y) {
  SegG = SegH = SegD = SegB = false;
  if (PointsList.size() < 4) return;
  CalculPointsVue();
  const TPoint c0 = PointsList[0].PtVue(), c1 = PointsList[1].PtVue(), c2 = PointsList[2].PtVue(),
               c3 = PointsList[3].PtVue();
  // Each flag covers one side: G from corner 0 to 3, H from 0 to 1, D from 1 to 2, B from 2 to 3.
  // Near a corner, two flags can be set together.
  SegG = DistanceSegment(X, Y, c0, c3) < ToleranceCote;
  SegH = DistanceSegment(X, Y, c0, c1) < ToleranceCote;
  SegD = DistanceSegment(X, Y, c1, c2) < ToleranceCote;
  SegB = DistanceSegment(X, Y, c2, c3) < ToleranceCote;
}

void TDessinMasqueMep::Deplace(int32_t Xs, int32_t Ys) {
  if (PointsList.size() < 4) return;
  TPoint c[4];
  // The corners are saved before the base Deplace, which supplies DeplaceX and DeplaceY for this
  // step.
  for (size_t i = 0; i < 4; ++i) c[i] = PointsList[i].PointLoc();
  const bool cote = SegG || SegH || SegD || SegB;
  // A side grab sets Reinitier false before the base move.
  if (cote) Reinitier = false;
  TObjetDessinMEP::Deplace(Xs, Ys);
  const double dx = Arrondi(DeplaceX), dy = Arrondi(DeplaceY);
  const auto decale = [](int32_t& v, double d) { v = BorneMep(v + d); };
  if (!cote) {
    // No side is grabbed, so all four corners shift by the same step.
    for (TPoint& p : c) decale(p.X, dx), decale(p.Y, dy);
  } else {
    // Each grabbed side moves only along its own axis. For example, with width 100, dragging side
    // D by 20 moves corners 1 and 2, and Largeur becomes 120.
    if (SegG) decale(c[0].X, dx), decale(c[3].X, dx);
    if (SegH) decale(c[0].Y, dy), decale(c[1].Y, dy);
    if (SegD) decale(c[1].X, dx), decale(c[2].X, dx);
    if (SegB) decale(c[2].Y, dy), decale(c[3].Y, dy);
    TObjetGraphique& m = *Masque();
    // Size comes from the spread of the corners, so a side dragged across the opposite side still
    // gives a positive size.
    m.Largeur = BorneMep(std::abs(static_cast<double>(c[0].X) - c[1].X));
    m.Hauteur = BorneMep(std::abs(static_cast<double>(c[0].Y) - c[3].Y));
    // The stored origin is the lower left corner of the mask shown, and the
    // centre follows it (the captured offset keeps the cursor's next
    // displacement).
    const int32_t gauche = std::min({c[0].X, c[1].X, c[2].X, c[3].X});
    const int32_t bas = std::min({c[0].Y, c[1].Y, c[2].Y, c[3].Y});
    m.XOrig = gauche;
    m.YOrig = bas;
    DxCapt += gauche - PtCentre.X;
    DyCapt += bas - PtCentre.Y;
    PtCentre = foundation::PtTopoXY(gauche, bas);
  }
  PointsList.clear();
  for (const TPoint& p : c) AjoutePoint(p);
  CalculPointsVue();
}

// Turning either way swaps width and height and places the mask again at its screen centre.
void TDessinMasqueMep::Tourne(bool) {
  TObjetGraphique& m = *Masque();
  std::swap(m.Largeur, m.Hauteur);
  const TPoint p = CentreEcran();
  PlaceCoins(p.X, p.Y);
}

void TDessinMasqueMep::DessineCetObjet(platform::Canvas& ACanvas) {
  // A fixed mask has no grabbed side, so a later drag starts as a whole move unless
  // TesteCoteSousCurseur flags a side again.
  if (EstFixe) SegG = SegH = SegD = SegB = false;
  if (PointsList.size() < 4) return;
  CalculPointsVue();
  // Magenta while active or dragged, lime otherwise.
  TraceContour(ACanvas, EstActif || !EstFixe ? CouleurMagentaMep : CouleurCitronMep, 2);
}

}  // namespace views
