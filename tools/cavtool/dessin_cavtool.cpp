#include "tools/cavtool/dessin_cavtool.h"

#include <cstdio>
#include <memory>

#include "document/composition.h"
#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/donnees_coupe.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/objet_motif_de_base.h"
#include "drawing/point_dessin.h"
#include "foundation/chaines.h"
#include "survey/cavite.h"
#include "survey/fichier_reseau.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"

namespace cavtool {

namespace {

// ";x y visee": the point placed, with its shot's stations.
std::string Point(drawing::TPointDessin& p) {
  const survey::TVisee* v = p.VisRefDessin;
  const bool place = p.CalculeHabillage();
  std::string s = ';' + (place ? foundation::ReelEnTexteFixe(p.Xhab, 4) + ' ' + foundation::ReelEnTexteFixe(p.Yhab, 4)
                               : std::string("? ?"));
  return s + ' ' + (v && v->PointStation && v->PointVise ? v->PointStation->DesignPTopo + '-' + v->PointVise->DesignPTopo
                                                         : std::string("-"));
}

std::string Element(const std::string& cave, const std::string& genre, drawing::TObjetDonneesBasique& e) {
  std::string s = cave + ';' + genre + ';' + (e.MotifDessin ? e.MotifDessin->DesignMotif : std::string());
  for (drawing::TPointDessin* p : e.Points) s += Point(*p);
  return s + '\n';
}

std::string Elements(const std::string& cave, const std::string& prefixe, drawing::TListeDonneesDessin& l) {
  std::string s;
  for (drawing::TObjetDonneesBasique* e : l.LesMultiPoints) s += Element(cave, prefixe + "ligne", *e);
  for (drawing::TObjetDonneesRemplir* e : l.LesRemplissages) s += Element(cave, prefixe + "surface", *e);
  for (drawing::TObjetDonneesSymbole* e : l.LesSymboles) s += Element(cave, prefixe + "symbole", *e);
  for (drawing::TObjetTexte* e : l.LesTextes) s += Element(cave, prefixe + "texte", *e);
  return s;
}

// The section: its cut point and its position, then its elements placed
// around the position at the section's own scale.
std::string Coupe(const std::string& cave, drawing::TDonneesCoupe& c) {
  std::string s = cave + ";coupe;" + c.LegendeCoupe + Point(*c.PointDeCoupe) + Point(*c.PointPosition) + '\n';
  drawing::ContexteDessin& d = drawing::ContexteDrawing().Dessin;
  drawing::GardeValeur<drawing::TPointDessin*> ref(d.PointRelatifRef, c.PointPosition.get());
  drawing::GardeValeur<bool> relatif(d.CalculRelatif, true);
  drawing::GardeValeur<double> coeff(d.CoeffRelatif, 1.0);
  return s + Elements(cave, "coupe " + c.LegendeCoupe + " ", c);
}

}  // namespace

int ListeDessin(const std::string& fichier) {
  document::InstalleDocument();
  std::unique_ptr<survey::TReseau> reseau = survey::OuvreReseau(fichier);
  if (!reseau) return 1;
  reseau->CalculeReseau();
  std::string sortie;
  for (survey::TCavite* c : reseau->Cavites) {
    const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
    if (c->EstSurface || !annexe || !annexe->LeDessinPlani) continue;
    sortie += Elements(c->NomCavite, "", annexe->LeDessinPlani->ListeDonneesDessin);
    for (drawing::TDonneesCoupe* coupe : annexe->LeDessinPlani->ListeCoupes) sortie += Coupe(c->NomCavite, *coupe);
  }
  std::fwrite(sortie.data(), 1, sortie.size(), stdout);
  return 0;
}

}  // namespace cavtool
