#include "tools/cavtool/dessin_cavtool.h"

#include <cstdio>
#include <memory>

#include "document/composition.h"
#include "drawing/annexe_cavite.h"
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

std::string Element(const std::string& cave, const char* genre, drawing::TObjetDonneesBasique& e) {
  std::string s = cave + ';' + genre + ';' + (e.MotifDessin ? e.MotifDessin->DesignMotif : std::string());
  for (drawing::TPointDessin* p : e.Points) {
    const survey::TVisee* v = p->VisRefDessin;
    const bool place = p->CalculeHabillage();
    s += ';' + (place ? foundation::ReelEnTexteFixe(p->Xhab, 4) + ' ' + foundation::ReelEnTexteFixe(p->Yhab, 4)
                      : std::string("? ?"));
    s += ' ' + (v && v->PointStation && v->PointVise
                    ? v->PointStation->DesignPTopo + '-' + v->PointVise->DesignPTopo
                    : std::string("-"));
  }
  return s + '\n';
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
    drawing::TListeDonneesDessin& l = annexe->LeDessinPlani->ListeDonneesDessin;
    for (drawing::TObjetDonneesBasique* e : l.LesMultiPoints) sortie += Element(c->NomCavite, "ligne", *e);
    for (drawing::TObjetDonneesRemplir* e : l.LesRemplissages) sortie += Element(c->NomCavite, "surface", *e);
    for (drawing::TObjetDonneesSymbole* e : l.LesSymboles) sortie += Element(c->NomCavite, "symbole", *e);
    for (drawing::TObjetTexte* e : l.LesTextes) sortie += Element(c->NomCavite, "texte", *e);
  }
  std::fwrite(sortie.data(), 1, sortie.size(), stdout);
  return 0;
}

}  // namespace cavtool
