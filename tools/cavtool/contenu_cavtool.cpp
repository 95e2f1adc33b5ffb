/*
 * Lists what a document holds besides its shots. For every non-surface cave, four passes over its
 * galleries' stations give in turn the gallery lines, the loop-partner lines, the
 * continuation-note lines and the passage-dimension lines, so a cave's lines of one kind come
 * together. Only after the stored content is listed is the network computed, and only for the loop
 * count. The whole listing is built in one string and written to standard output at once.
 */
#include "tools/cavtool/contenu_cavtool.h"

#include <cstdio>

#include "foundation/chaines.h"
#include "survey/bouclage.h"
#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/observation.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "tools/cavtool/document_cavtool.h"

namespace cavtool {

int ContenuReseau(const std::string& fichier) {
  survey::TReseau* reseau = OuvreDocument(fichier);
  if (!reseau) return 1;
  std::string sortie;
  for (const survey::TCavite* c : reseau->Cavites) {
    if (c->EstSurface) continue;
    for (const survey::TGalerie* g : c->Galeries) {
      std::string stations;
      // Station names are joined by single blanks with no leading blank, so stations A, B and C
      // give "A B C".
      for (const survey::TPointSpeleo* p : g->Points) stations += (stations.empty() ? "" : " ") + p->DesignPTopo;
      sortie += "galerie;" + c->NomCavite + ';' + g->NomGalerie + ';' + stations + '\n';
    }
    for (const survey::TGalerie* g : c->Galeries)
      for (const survey::TPointSpeleo* p : g->Points)
        if (p->PtBoucleAsso) sortie += "jonction;" + c->NomCavite + ';' + p->DesignPTopo + ';' + p->PtBoucleAsso->DesignPTopo + '\n';
    for (const survey::TGalerie* g : c->Galeries)
      for (const survey::TPointSpeleo* p : g->Points) {
        // Stations without continuation notes are skipped here, so the SuiteObs reads below only
        // happen where notes were filled in.
        if (!p->SuiteRenseignee()) continue;
        std::string commentaires;
        for (const survey::TTypeDObs* o : p->SuiteObs)
          for (const std::string& l : o->Commentaires) commentaires += (commentaires.empty() ? "" : " / ") + l;
        sortie += "suite;" + c->NomCavite + ';' + p->DesignPTopo + ';' +
                  survey::TexteSuitePossible(p->SuiteObs->SuitePossible) + ';' + std::to_string(p->SuiteObs->Count()) +
                  ';' + commentaires + '\n';
      }
    // The passage at each station that has one, or a comment.
    for (const survey::TGalerie* g : c->Galeries)
      for (const survey::TPointSpeleo* p : g->Points) {
        const std::string commentaire = p->Commentaire.Texte();
        // A station is skipped only when all four dimensions are zero and it has no comment; a
        // comment alone still gives a line with four zeros at 6 decimals.
        if (p->LargeurGA == 0 && p->LargeurDR == 0 && p->HauteurSup == 0 && p->HauteurInf == 0 && commentaire.empty())
          continue;
        sortie += "dimensions;" + c->NomCavite + ';' + p->DesignPTopo;
        for (double x : {p->LargeurGA, p->LargeurDR, p->HauteurSup, p->HauteurInf})
          sortie += ';' + foundation::ReelEnTexteFixe(x, 6);
        sortie += ';' + commentaire + '\n';
      }
  }
  // Computed after the listing, so every line above shows the content as stored.
  reseau->CalculeReseau();
  sortie += "boucles;" + std::to_string(survey::ListeBouclages().Count()) + '\n';
  std::fwrite(sortie.data(), 1, sortie.size(), stdout);
  return 0;
}

}  // namespace cavtool
