#include "formats/export/svg/polyligne_svg.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "drawing/dessin_ligne.h"
#include "drawing/texture.h"
#include "formats/export/svg/etat_export_svg.h"
#include "formats/export/svg/fichier_svg.h"
#include "foundation/transformation_vue.h"
#include "formats/contexte_formats.h"

namespace formats {

using drawing::MesPenStyle;
using drawing::TStylePinceau;
using foundation::TPointTopo;

namespace {

// A pattern laid along a smoothed curve walks it in steps of a tenth of a
// metre; a segment longer than 10 km takes no more steps than one of 10 km,
// so that a damaged coordinate cannot hold the export.
constexpr int32_t kPasMaxBezier = 100000;

const std::string& Tirets(MesPenStyle s) { return ContexteFormats().ExportSVG.TiretsSVG[static_cast<size_t>(s)]; }

// The fill of a line: none for an open line; for a closed one the style's
// pattern when it has a texture or a hatched brush and the definitions block
// holds its pattern, else nothing for a clear brush, else the brush colour.
std::string Remplissage(const TFichierSVG& f, const drawing::TDefObjetTrait& t, bool fermee) {
  if (!fermee) return "none";
  if ((t.NumMotif != 0 || t.StylePinceau > TStylePinceau::bsClear) && f.AMotifRemplissage(t))
    return "url(#" + t.NomMotifSVG + ")";
  if (t.StylePinceau == TStylePinceau::bsClear && t.NumMotif <= 0) return "none";
  return f.CouleurSVG(t.CouleurPinceau);
}

// The temporary writer of the export, or a writer of the caller's own when
// no export is under way.
class Temporaire {
 public:
  Temporaire() : fichier_(ContexteFormats().ExportSVG.FichierSVGTmp) {
    if (!fichier_) {
      propre_ = std::make_unique<TFichierSVG>();
      fichier_ = propre_.get();
    }
  }
  TFichierSVG& operator*() { return *fichier_; }

 private:
  TFichierSVG* fichier_;
  std::unique_ptr<TFichierSVG> propre_;
};

double Diagonale(const std::vector<TPointTopo>& points) {
  double xMin = points[0].X, xMax = xMin, yMin = points[0].Y, yMax = yMin;
  for (const TPointTopo& p : points) {
    xMin = std::min(xMin, p.X);
    xMax = std::max(xMax, p.X);
    yMin = std::min(yMin, p.Y);
    yMax = std::max(yMax, p.Y);
  }
  return std::hypot(xMax - xMin, yMax - yMin);
}

}  // namespace

TPointTopo PointBezierReel(const TPointTopo& P0, const TPointTopo& P1, const TPointTopo& P2, const TPointTopo& P3,
                           double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
  TPointTopo r;
  r.X = a * P0.X + b * P1.X + c * P2.X + d * P3.X;
  r.Y = a * P0.Y + b * P1.Y + c * P2.Y + d * P3.Y;
  return r;
}

void CibleSVG::Trait(const TPointTopo& A, const TPointTopo& B) {
  std::string& t = fichier_.Tampon();
  t += "M ";
  fichier_.AjoutePointPoly(t, A);
  t += " L ";
  fichier_.AjoutePointPoly(t, B);
  fichier_.EcritSVGHachure(t);
}

void CibleSVG::Polygone(std::span<const TPointTopo> sommets, bool) {
  if (sommets.empty()) return;
  std::string& d = fichier_.Tampon();
  d += "M ";
  fichier_.AjoutePointPoly(d, sommets[0]);
  for (size_t i = 1; i < sommets.size(); ++i) {
    d += " L ";
    fichier_.AjoutePointPoly(d, sommets[i]);
  }
  d += " z";
  fichier_.EcritSVGHachure(d);
}

TSVGPolyligne::TSVGPolyligne(TFichierSVG& fichier, const drawing::TDefObjetTrait& trait, bool fermee)
    : UnTrait(trait), Fermee(fermee), Lisse(trait.TraitLisse) {
  fichier.MarqueUtilise(&trait);
  if (trait.UneTexture) fichier.MarqueUtilise(trait.UneTexture);
}

void TSVGPolyligne::AjoutePoint(const TPointTopo& p) {
  TPointTopo q = p;
  if (foundation::EstDessinAlti()) {
    q.X = p.SlH;
    q.Y = p.Z;
  }
  Points.push_back(q);
}

void TSVGPolyligne::AjoutePoints(const TPointTopo* debut, const TPointTopo* fin) {
  const size_t avant = Points.size();
  Points.insert(Points.end(), debut, fin);
  if (!foundation::EstDessinAlti()) return;
  for (size_t i = avant; i < Points.size(); ++i) {
    Points[i].X = Points[i].SlH;
    Points[i].Y = Points[i].Z;
  }
}

void TSVGPolyligne::AjoutePtXY(double x, double y) {
  TPointTopo q;
  q.X = q.SlH = x;
  q.Y = q.Z = y;
  Points.push_back(q);
}

void TSVGPolyligne::EcritFichier(TFichierSVG& fichier) const {
  if (Points.empty()) return;
  // A smoothed line of one point has no curve: it is written as a point.
  if ((Lisse && Points.size() > 1) || UnTrait.StylePlume > MesPenStyle::mpsDashDot) {
    EcritLigneComplexe(fichier);
    return;
  }
  EcritPolyligne(fichier);
}

namespace {

// The element line of a polyline or polygon appended to entete.
void AjouteEntete(std::string& entete, const TFichierSVG& f, const drawing::TDefObjetTrait& trait, bool fermee) {
  entete += fermee ? "polygon" : "polyline";
  entete += " fill=\"";
  if (fermee)
    entete += Remplissage(f, trait, fermee);
  else
    entete += "none";
  entete += "\" stroke=\"";
  f.AjouteCouleurSVG(entete, trait.CouleurPlume);
  entete += "\" stroke-width=\"";
  f.AjouteMesure(entete, std::max<int32_t>(0, trait.EpaisseurPlume));
  entete += "\" stroke-dasharray=\"";
  entete += Tirets(trait.StylePlume);
  entete += '"';
}

}  // namespace

const std::string& TFichierSVG::EntetePolyligneOuverte(const drawing::TDefObjetTrait& trait) {
  const TEtatExportSVG& etat = ContexteFormats().ExportSVG;
  EntetePolyligne& e = entetePolyligne_;
  const std::string& tirets = Tirets(trait.StylePlume);
  if (!e.texte.empty() && e.couleur == trait.CouleurPlume && e.couleurUnique == etat.CouleurUnique &&
      e.filigrane == etat.CouleurFiligraneSVG && e.epaisseur == trait.EpaisseurPlume &&
      std::bit_cast<uint64_t>(e.coeffTraits) == std::bit_cast<uint64_t>(CoeffTraits) && e.style == static_cast<uint8_t>(trait.StylePlume) &&
      e.tirets == tirets)
    return e.texte;
  e.couleur = trait.CouleurPlume;
  e.couleurUnique = etat.CouleurUnique;
  e.filigrane = etat.CouleurFiligraneSVG;
  e.epaisseur = trait.EpaisseurPlume;
  e.coeffTraits = CoeffTraits;
  e.style = static_cast<uint8_t>(trait.StylePlume);
  e.tirets = tirets;
  e.texte.clear();
  AjouteEntete(e.texte, *this, trait, false);
  return e.texte;
}

void TSVGPolyligne::EcritPolyligne(TFichierSVG& f) const {
  // Every line is built in the writer's buffer and copied into the file's
  // text: nothing is made per point or per line.  An open line's element
  // line is made once for its style.
  if (Fermee) {
    std::string& entete = f.Tampon();
    AjouteEntete(entete, f, UnTrait, true);
    f.EcritBlocSVG(entete);
  } else {
    f.EcritBlocSVG(f.EntetePolyligneOuverte(UnTrait));
  }
  std::string& premiere = f.Tampon();
  premiere += "points=\"";
  f.AjoutePointPoly(premiere, Points.front());
  f.EcritLigneSVG(premiere);
  if (Points.size() > 2) f.EcritLignesPoints(Points.data() + 1, Points.data() + Points.size() - 1);
  std::string& derniere = f.Tampon();
  f.AjoutePointPoly(derniere, Points.back());
  derniere += "\" />";
  f.EcritLigneSVG(derniere);
}

void TSVGPolyligne::EcritLigneComplexe(TFichierSVG& W) const {
  Temporaire tmp;
  TFichierSVG& T = *tmp;
  T.ReprendEtat(W);
  T.EcritBlocSVG("path");
  if (Lisse) {
    EcritBezier(T);
  } else {
    drawing::TraceurLigne traceur;
    // A pattern that cannot be laid: the line is written plain.
    if (!traceur.CalculeMotifLigne(drawing::StyleTrace(UnTrait), Diagonale(Points))) {
      EcritPolyligne(W);
      return;
    }
    // The tracer's points hold the view plane in X and Y.
    foundation::GardeTypeDessin plan(foundation::TTypeDeDessin::tddPlani);
    CibleSVG cible(T);
    drawing::EtatLigneTrace etat;
    const drawing::StyleTrace style(UnTrait);
    for (size_t i = 1; i < Points.size(); ++i)
      traceur.TraceLigneComplexe(Points[i - 1], Points[i], cible, i + 1 == Points.size(), style, etat);
  }
  if (T.Lignes.size() <= 1) return;
  W.EcritBlocSVG("path");
  std::string premiere = T.Lignes[1];
  premiere.insert(std::min(premiere.find('M'), premiere.size()), "d=\"");
  foundation::TLignesTexte& lignes = *W.LignesCourantes;
  lignes.push_back(premiere);
  lignes.Ajoute(T.Lignes, 2);
  lignes.AjouteALaDerniere(Fermee ? " Z\"" : " \"");
  T.Lignes.clear();
  std::string F = Remplissage(W, UnTrait, Fermee);
  if (UnTrait.StylePlume == MesPenStyle::mpsTrianglePlein) F = W.CouleurSVG(UnTrait.CouleurPlume);
  W.EcritFinLigneSVG("style=\"fill:" + F + ";stroke:" + W.CouleurSVG(UnTrait.CouleurPlume) +
                     "; stroke-width:" + W.MesuresStr(std::max<int32_t>(0, UnTrait.EpaisseurPlume)) +
                     ";stroke-dasharray:" + Tirets(UnTrait.StylePlume) + "\"");
}

void TSVGPolyligne::EcritBezier(TFichierSVG& T) const {
  if (Points.empty()) return;
  std::vector<TPointTopo> ancres = Points;
  if (Fermee) ancres.push_back(ancres.front());
  // The anchors in drawing units, smoothed, back to the ground.
  std::vector<foundation::TPoint> entiers;
  entiers.reserve(ancres.size());
  for (const TPointTopo& p : ancres) entiers.push_back(foundation::PtTopoVersDessin(p));
  std::vector<foundation::TPoint> chemin;
  drawing::CheminBezier(entiers, chemin);
  std::vector<TPointTopo> reels(chemin.size());
  for (size_t i = 0; i < chemin.size(); ++i) foundation::DessinVersPtTopo(chemin[i], reels[i]);
  foundation::GardeTypeDessin plan(foundation::TTypeDeDessin::tddPlani);
  if (reels.size() == 1) {
    T.EcritLigneSVG("M " + T.PointPolyStr(reels[0]));
    return;
  }
  if (UnTrait.StylePlume > MesPenStyle::mpsDashDot) {
    TraceComplexeBezier(reels, T);
    return;
  }
  const size_t n = ancres.size();
  T.EcritLigneSVG("M " + T.PointPolyStr(reels[0]) + " C " + T.PointPolyStr(reels[1]) + " " +
                  T.PointPolyStr(reels[2]));
  for (size_t k = 1; k + 1 < n; ++k)
    T.EcritLigneSVG(T.PointPolyStr(reels[3 * k]) + " " + T.PointPolyStr(reels[3 * k + 1]) + " " +
                    T.PointPolyStr(reels[3 * k + 2]));
  T.EcritLigneSVG(T.PointPolyStr(reels[3 * n - 3]));
}

void TSVGPolyligne::TraceComplexeBezier(const std::vector<TPointTopo>& P, TFichierSVG& T) const {
  drawing::TraceurLigne traceur;
  const drawing::StyleTrace style(UnTrait);
  if (!traceur.CalculeMotifLigne(style, Diagonale(P))) {
    // A pattern that cannot be laid: the curve is written plain.
    const size_t n = (P.size() + 2) / 3;
    T.EcritLigneSVG("M " + T.PointPolyStr(P[0]) + " C " + T.PointPolyStr(P[1]) + " " + T.PointPolyStr(P[2]));
    for (size_t k = 1; k + 1 < n; ++k)
      T.EcritLigneSVG(T.PointPolyStr(P[3 * k]) + " " + T.PointPolyStr(P[3 * k + 1]) + " " +
                      T.PointPolyStr(P[3 * k + 2]));
    T.EcritLigneSVG(T.PointPolyStr(P[3 * n - 3]));
    return;
  }
  CibleSVG cible(T);
  drawing::EtatLigneTrace etat;
  const size_t N = P.size() - 1;
  TPointTopo Q = P[0];
  for (size_t i = 3; i <= N; i += 3) {
    const double L = foundation::DistanceXY(P[i - 3], P[i - 2]) + foundation::DistanceXY(P[i - 2], P[i - 1]) +
                     foundation::DistanceXY(P[i - 1], P[i]);
    const double pasReel = std::nearbyint(L) * 10;
    const int32_t pas = !(pasReel >= 1) ? 1 : pasReel >= kPasMaxBezier ? kPasMaxBezier : static_cast<int32_t>(pasReel);
    const float increment = 1.0F / static_cast<float>(pas);
    float t = 0;
    for (int32_t k = 0; k < pas; ++k) {
      t += increment;
      const TPointTopo B = PointBezierReel(P[i - 3], P[i - 2], P[i - 1], P[i], t);
      if (B.X == Q.X && B.Y == Q.Y) continue;
      traceur.TraceLigneComplexe(Q, B, cible, i == N, style, etat);
      Q = B;
    }
  }
}

}  // namespace formats
