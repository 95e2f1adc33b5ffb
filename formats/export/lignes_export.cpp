#include "formats/export/lignes_export.h"

#include <utility>

#include "drawing/annexe_cavite.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/objet_donnees_basique.h"
#include "drawing/point_dessin.h"
#include "drawing/poly_gal.h"
#include "foundation/table_adresses.h"
#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"

namespace formats {

foundation::TPointTopo PointDeStation(const survey::TPointSpeleo& p) {
  foundation::TPointTopo t;
  t.X = p.X;
  t.Y = p.Y;
  t.Z = p.Z;
  return t;
}

void ParcourtLignesGalerie(const survey::TGalerie& galerie, TPolyligneExport& ligne,
                           const std::function<void(const TPolyligneExport&)>& ecrit) {
  const auto& points = galerie.Points;
  // The stations already drawn: an open table of addresses sized for the
  // gallery (a walk may step out of it to a station of another gallery),
  // not one heap node per station.
  foundation::TTableAdresses<survey::TPointSpeleo> marques(static_cast<size_t>(points.Count()));
  const survey::TPointSpeleo* rattache = galerie.PointRattach();
  for (int i = points.Count() - 1; i >= 0; --i) {
    survey::TPointSpeleo* depart = points.Item(i);
    if (!depart || marques.Contient(depart)) continue;
    ligne.Points.clear();
    survey::TPointSpeleo* p = depart;
    // A station is marked as it is added (Insere fails on a marked one).
    while (p && p != rattache && p->ViseeAvant && marques.Insere(p)) {
      ligne.AjoutePoint(PointDeStation(*p));
      p = p->ViseeAvant->PtOrigCalc;
    }
    // A walk that adds no station ends here: the station is passed over.
    if (ligne.Points.empty()) {
      marques.Insere(depart);
      continue;
    }
    if (p) ligne.AjoutePoint(PointDeStation(*p));
    if (ligne.Points.size() >= 2) ecrit(ligne);
  }
  // The shots the walks do not follow: a shot that closes a loop on a
  // station another shot reached, one that ends on a surface point.  Each
  // is a line of its own, from its end back to its origin.
  for (const survey::TVisee* v : galerie.ViseesDeLaGal) {
    if (!v || SuivieParLesLignes(*v, galerie) || !v->PtCalc || !v->PtOrigCalc) continue;
    ligne.Points.clear();
    ligne.AjoutePoint(PointDeStation(*v->PtCalc));
    ligne.AjoutePoint(PointDeStation(*v->PtOrigCalc));
    ecrit(ligne);
  }
}

bool SuivieParLesLignes(const survey::TVisee& visee, const survey::TGalerie& galerie) {
  const survey::TPointSpeleo* fin = visee.PtCalc;
  return fin && fin->ViseeAvant == &visee && fin->GalduPt == &galerie && fin != galerie.PointRattach();
}

std::vector<TPolyligneExport> LignesGalerie(const survey::TGalerie& galerie, const drawing::TypeTrait& trait) {
  std::vector<TPolyligneExport> lignes;
  TPolyligneExport ligne(trait, false);
  ParcourtLignesGalerie(galerie, ligne, [&](const TPolyligneExport& l) { lignes.push_back(l); });
  return lignes;
}

std::unordered_map<const survey::TGalerie*, std::vector<int>> GaleriesFilles(const survey::TCavite& cavite) {
  std::unordered_map<const survey::TGalerie*, std::vector<int>> filles;
  for (int h = 0; h < cavite.Galeries.Count(); ++h)
    if (const survey::TGalerie* gh = cavite.Galeries.UnObjet(h))
      if (const survey::TGalerie* mere = gh->GalDeRattach()) filles[mere].push_back(h);
  return filles;
}

void PointsBordsEnveloppe(const drawing::tPolyGal& poly, TPolyligneExport& gauche, TPolyligneExport& droite) {
  gauche.Points.assign(poly.BordGauche.begin(), poly.BordGauche.end());
  if (poly.fermee && !poly.BordDroit.empty()) gauche.AjoutePoint(poly.BordDroit.back());
  droite.Points.assign(poly.BordDroit.begin(), poly.BordDroit.end());
}

std::array<TPolyligneExport, 2> BordsEnveloppe(const drawing::tPolyGal& poly, const drawing::TypeTrait& trait) {
  std::array<TPolyligneExport, 2> bords{TPolyligneExport(trait, false), TPolyligneExport(trait, false)};
  PointsBordsEnveloppe(poly, bords[0], bords[1]);
  return bords;
}

std::optional<TPolyligneExport> LigneObjetDessin(const drawing::TObjetDonneesBasique& objet) {
  if (objet.estNonVisible()) return std::nullopt;
  drawing::TypeTrait trait;
  if (const auto* t = dynamic_cast<const drawing::TDefObjetTrait*>(objet.MotifDessin)) trait = t->GetValeurTrait();
  TPolyligneExport ligne(trait, objet.estSurfacique());
  for (int i = 0; i < objet.Points.Count(); ++i) {
    const drawing::TPointDessin* p = objet.Points.UnObjet(i);
    if (!p || !p->PointOk) continue;
    foundation::TPointTopo t = p->PointTopo();
    t.Z = p->Zpt;
    ligne.AjoutePoint(t);
  }
  return ligne;
}

const drawing::TDonneesDessinBasique* DessinPlaniCalcule(survey::TCavite& cavite) {
  cavite.CalculeDessinPlani();
  const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&cavite);
  return annexe ? annexe->LeDessinPlani.get() : nullptr;
}

}  // namespace formats
