/*
 * Turns a read and computed document into text lines for three views of each cave: the plan
 * drawing, its offset parts and the imported sketches. Every verb goes through ListeCaves, which
 * opens the document, computes the network once, then asks a per-cave lambda for its lines,
 * skipping the surface and caves without drawing data. The output is gathered in one string and
 * written in a single call. Element and Elements turn a drawing's element lists into lines, and
 * Point places each point through CalculeHabillage. Coupe and ListeCroquis change shared drawing
 * state through guards that restore it when they go out of scope, so each element is placed in the
 * frame of its section or view.
 */
#include "tools/cavtool/dessin_cavtool.h"

#include <cstdio>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/croquis.h"
#include "drawing/donnees_coupe.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/objet_motif_de_base.h"
#include "drawing/point_dessin.h"
#include "foundation/chaines.h"
#include "foundation/transformation_vue.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "tools/cavtool/document_cavtool.h"

namespace cavtool {

namespace {

// ";x y visee": the point placed, with its shot's stations.
std::string Point(drawing::TPointDessin& p) {
  const survey::TVisee* v = p.VisRefDessin;
  // When placing fails, the coordinates print as "? ?", and Xhab and Yhab are not read.
  const bool place = p.CalculeHabillage();
  std::string s = ';' + (place ? foundation::ReelEnTexteFixe(p.Xhab, 4) + ' ' + foundation::ReelEnTexteFixe(p.Yhab, 4)
                               : std::string("? ?"));
  // Prints "-" when the point has no shot or either of its stations is missing.
  return s + ' ' + (v && v->PointStation && v->PointVise ? v->PointStation->DesignPTopo + '-' + v->PointVise->DesignPTopo
                                                         : std::string("-"));
}

std::string Element(const std::string& cave, const std::string& genre, drawing::TObjetDonneesBasique& e) {
  // A pattern-less element leaves the third field empty, as in "cave;ligne;;…".
  std::string s = cave + ';' + genre + ';' + (e.MotifDessin ? e.MotifDessin->DesignMotif : std::string());
  for (drawing::TPointDessin* p : e.Points) s += Point(*p);
  return s + '\n';
}

// Every element of a drawing, its lines prefixed, each kind's name after
// genre (a section's elements are "coupe <legende> ligne", ...).
std::string Elements(const std::string& prefixe, drawing::TListeDonneesDessin& l, const std::string& genre = {}) {
  std::string sortie;
  // The order is lines, fills, symbols, texts; with the default empty genre the kinds read
  // "ligne", "surface", and so on.
  for (drawing::TObjetDonneesBasique* e : l.LesMultiPoints) sortie += Element(prefixe, genre + "ligne", *e);
  for (drawing::TObjetDonneesRemplir* e : l.LesRemplissages) sortie += Element(prefixe, genre + "surface", *e);
  for (drawing::TObjetDonneesSymbole* e : l.LesSymboles) sortie += Element(prefixe, genre + "symbole", *e);
  for (drawing::TObjetTexte* e : l.LesTextes) sortie += Element(prefixe, genre + "texte", *e);
  return sortie;
}

// The section: its cut point and its position, then its elements placed
// around the position at the section's own scale.
std::string Coupe(const std::string& cave, drawing::TDonneesCoupe& c) {
  // The cut point and the position are placed here, before the guards below exist, so they come
  // out in the plain plan frame.
  std::string s = cave + ";coupe;" + c.LegendeCoupe + Point(*c.PointDeCoupe) + Point(*c.PointPosition) + '\n';
  drawing::ContexteDessin& d = drawing::ContexteDrawing().Dessin;
  // The three guards must exist before Elements runs: they make the drawing context place points
  // relative to the section's position at coefficient 1, and they restore the previous values when
  // Coupe returns.
  drawing::GardeValeur<drawing::TPointDessin*> ref(d.PointRelatifRef, c.PointPosition.get());
  drawing::GardeValeur<bool> relatif(d.CalculRelatif, true);
  drawing::GardeValeur<double> coeff(d.CoeffRelatif, 1.0);
  return s + Elements(cave, c, "coupe " + c.LegendeCoupe + " ");
}

// The document read and computed, then liste's lines for each cave that
// carries drawing data (the surface left out) written out.
template <class Liste>
int ListeCaves(const std::string& fichier, Liste liste) {
  survey::TReseau* reseau = OuvreDocument(fichier);
  if (!reseau) return 1;
  // Computed before any lambda runs, so every cave is listed from the computed network.
  reseau->CalculeReseau();
  std::string sortie;
  for (survey::TCavite* c : reseau->Cavites)
    if (drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c); annexe && !c->EstSurface)
      sortie += liste(*c, *annexe);
  // Written only after every cave is done, so stdout gets one block.
  std::fwrite(sortie.data(), 1, sortie.size(), stdout);
  return 0;
}

}  // namespace

int ListeDessin(const std::string& fichier) {
  return ListeCaves(fichier, [](survey::TCavite& c, drawing::TAnnexeDessinCavite& annexe) {
    // A cave whose annex has no plan drawing contributes no lines.
    if (!annexe.LeDessinPlani) return std::string();
    std::string sortie = Elements(c.NomCavite, annexe.LeDessinPlani->ListeDonneesDessin);
    for (drawing::TDonneesCoupe* coupe : annexe.LeDessinPlani->ListeCoupes) sortie += Coupe(c.NomCavite, *coupe);
    return sortie;
  });
}

int ListeEcarts(const std::string& fichier) {
  return ListeCaves(fichier, [](survey::TCavite& c, drawing::TAnnexeDessinCavite& annexe) {
    std::string sortie;
    if (!annexe.LeDessinPlani) return sortie;
    int n = 0;
    for (drawing::TDonneesEcart* e : annexe.LeDessinPlani->ListeEcarts) {
      // Pre-increment numbers the parts from 1 within each cave: the first is "ecart 1".
      const std::string prefixe = c.NomCavite + ";ecart " + std::to_string(++n);
      char couleur[16];
      // Zero-padded uppercase hex, so a colour value of 0xFF prints as "0000FF".
      std::snprintf(couleur, sizeof couleur, "%06X", e->CouleurFiligr);
      sortie += prefixe + ";partie;" + foundation::ReelEnTexteFixe(e->PositX, 4) + ' ' +
                foundation::ReelEnTexteFixe(e->PositY, 4) + ';' + couleur + ';' +
                std::to_string(e->ViseesEcart.Visees.size()) + '\n';
      // The watermarked elements' kind ends with "*".
      drawing::TListeDonneesDessin& l = e->ListeDonneesDessin;
      // Appends "*" to watermarked elements, so "ligne" becomes "ligne*".
      const auto genre = [](const drawing::TObjetDonneesBasique& o, const char* g) {
        return std::string(g) + (o.EstFiligrane ? "*" : "");
      };
      // Only lines and fills are listed for offset parts; their symbols and texts are not.
      for (drawing::TObjetDonneesBasique* o : l.LesMultiPoints) sortie += Element(prefixe, genre(*o, "ligne").c_str(), *o);
      for (drawing::TObjetDonneesRemplir* o : l.LesRemplissages)
        sortie += Element(prefixe, genre(*o, "surface").c_str(), *o);
    }
    return sortie;
  });
}

int ListeCroquis(const std::string& fichier) {
  return ListeCaves(fichier, [](survey::TCavite& c, drawing::TAnnexeDessinCavite& annexe) {
    std::string sortie;
    int n = 0;
    for (drawing::TDessinPkTp* s : annexe.DessinsPkTp) {
      // Element adds a ';' after the prefix, so a plan line reads "cave;croquis
      // 1;plan;ligne;motif…".
      const std::string prefixe = c.NomCavite + ";croquis " + std::to_string(++n) + ';';
      {
        // The inner block ends the plan guard before the elevation guard is made, so the two
        // drawing types never overlap.
        foundation::GardeTypeDessin plan(foundation::TTypeDeDessin::tddPlani);
        sortie += Elements(prefixe + "plan", s->pktpDessinPlani);
      }
      foundation::GardeTypeDessin alti(foundation::TTypeDeDessin::tddAltiOr);
      // The oriented elevation is recomputed for each sketch when the cave has one, before its
      // elevation elements are placed; without one they are still listed.
      if (annexe.LeDessinAltiOr) drawing::CalculeDessinCoupeLong(*annexe.LeDessinAltiOr);
      sortie += Elements(prefixe + "coupe", s->pktpDessinAltiOr);
    }
    return sortie;
  });
}

}  // namespace cavtool
