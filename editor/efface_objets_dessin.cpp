/*
 * Purges a drawing's element list of marked and invisible elements, then removes its marked
 * sections and marked offset parts. The element purge is shared with single element lists through
 * EffaceElementsDessin.
 */
#include "editor/efface_objets_dessin.h"

#include <unordered_set>

#include "drawing/donnees_coupe.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_donnees_dessin.h"

namespace editor {

void EffaceObjetsDessin(drawing::TDonneesDessinBasique& dessin) {
  EffaceElementsDessin(dessin.ListeDonneesDessin);
  dessin.ListeCoupes.SupprimeSi([](drawing::TDonneesCoupe* c) { return c->Effacer; });
  dessin.ListeEcarts.SupprimeSi([](drawing::TDonneesEcart* e) {
    if (!e->Effacer) return false;
    // A part about to be removed has its elements' watermark flags cleared first, while its list
    // can still be reached through e.
    e->ListeDonneesDessin.TousObjetsNonFiligrane();
    return true;
  });
}

void EffaceElementsDessin(drawing::TListeDonneesDessin& l) {
  l.PourTousObjets([](drawing::TObjetDonneesBasique& e) {
    if (e.estNonVisible()) e.effacer = true;
  });
  l.LesRemplissages.SupprimeSi([](drawing::TObjetDonneesRemplir* r) { return r->effacer; });
  // This runs after the fill purge, so only fills that stay protect their hidden lines; those of
  // removed fills stay marked and are removed with the lines below.
  for (int i = 0; i < l.LesRemplissages.Count(); ++i)
    for (drawing::TObjetDonneesBasique* ligne : l.LesRemplissages.UnObjet(i)->ListePoly)
      if (ligne && ligne->estNonVisible()) ligne->effacer = false;
  l.LesTextes.SupprimeSi([](drawing::TObjetTexte* t) { return t->effacer; });
  // One pass over the lines, which also leave every fill they bound.
  l.SupprimeLignes([](const drawing::TObjetDonneesBasique* ligne) { return ligne->effacer; });
  l.LesSymboles.SupprimeSi([](drawing::TObjetDonneesSymbole* s) { return s->effacer; });
}

}  // namespace editor
