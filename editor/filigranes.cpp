/*
 * Chooses which lines and fills of an offset part form its watermark, and keeps the part's
 * watermark copies in a layer in step with that choice. The choice works through Selecte marks:
 * Prepare sets them on elements and patterns, each box or pattern change edits marks or boxes and
 * then calls AppliqueChoix to recompute every EstFiligrane, and Valide or Annule clear the marks.
 * TCopiesFiligrane reads only EstFiligrane, comparing it against two maps between elements and
 * copies. While copies are made, the shared context's watermark colour and drawing offsets are
 * held at the part's values.
 */
#include "editor/filigranes.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "drawing/calque.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/cree_dessin.h"
#include "drawing/dessin_ligne.h"
#include "drawing/dessin_remplissage.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/jeu_calques.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/objet_motif_de_base.h"

namespace editor {

using drawing::GardeValeur;
using drawing::TObjetDonneesBasique;
using drawing::TObjetDonneesRemplir;
using drawing::TObjetMotifdeBase;
using TOD = drawing::TypeObjetDessin;

namespace {

// A linear search keeps each pattern once, in order of first use; a null pattern is never listed.
void AjouteUneFois(std::vector<TObjetMotifdeBase*>& liste, TObjetMotifdeBase* m) {
  if (m && std::find(liste.begin(), liste.end(), m) == liste.end()) liste.push_back(m);
}

bool MotifChoisi(const TObjetDonneesBasique& e) { return e.MotifDessin && e.MotifDessin->Selecte; }

}  // namespace

// --- The choice -------------------------------------------------------------------------------------

TChoixFiligranes::TChoixFiligranes(drawing::TDonneesEcart& ecart)
    : UnEcart(ecart), UnDessin(ecart.ListeDonneesDessin) {
  // White means the part has no watermark yet. MajFiligranes(-1) here pairs with MajFiligranes(1)
  // in Annule, which gives these flags back; a new watermark is cancelled with MajFiligranes(0)
  // instead.
  RectifFilig = UnEcart.CouleurFiligr != CouleurSansFiligrane;
  if (RectifFilig) {
    UnDessin.MajFiligranes(-1);
    SauveCouleur = UnEcart.CouleurFiligr;
  } else {
    UnEcart.CouleurFiligr = drawing::ContexteDrawing().Dessin.CouleurFiligraneCourante;
  }
  Prepare();
  AppliqueChoix();
}

void TChoixFiligranes::Prepare() {
  // A new watermark starts with Motifs checked and every visible line and every fill chosen. An
  // existing one starts with all boxes unchecked, chooses only flagged objects, and each flagged
  // object checks its own box.
  Motifs = !RectifFilig;
  Remplissages = Habillages = false;
  if (drawing::tListeMtf* bib = drawing::ContexteDrawing().Dessin.ListesMtfReseau) {
    bib->ListeTraits.DeselectTous();
    bib->ListeRemplis.DeselectTous();
  }
  // Patterns of other libraries too: none is chosen before its objects say so.
  UnDessin.PourTousObjets([](TObjetDonneesBasique& e) {
    if (e.MotifDessin) e.MotifDessin->Selecte = false;
  });
  for (TObjetDonneesBasique* e : UnDessin.LesMultiPoints) {
    // Invisible lines are skipped: their Selecte is left as it was, and their pattern is not
    // listed through them.
    if (e->estNonVisible()) continue;
    e->Selecte = !RectifFilig || e->EstFiligrane;
    const bool habillage = e->estHabillage();
    AjouteUneFois(habillage ? HabLst : MotifsLst, e->MotifDessin);
    if (e->Selecte) e->MotifDessin->Selecte = true;
    // Example: in an existing watermark whose only flagged element is a fill, the fill's visible
    // non-dressing outline lines are flagged too, so they check Motifs here, as the Remplissages
    // rule requires.
    if (RectifFilig && e->EstFiligrane) (habillage ? Habillages : Motifs) = true;
  }
  for (TObjetDonneesRemplir* r : UnDessin.LesRemplissages) {
    r->Selecte = !RectifFilig || r->EstFiligrane;
    AjouteUneFois(RemplisLst, r->MotifDessin);
    if (r->Selecte && r->MotifDessin) r->MotifDessin->Selecte = true;
    if (RectifFilig && r->EstFiligrane) Remplissages = true;
  }
}

void TChoixFiligranes::AppliqueChoix() {
  // Every line's flag is computed afresh, so a line a fill had brought in drops out here and comes
  // back only if that fill still qualifies. The fills' loop must therefore run second.
  for (TObjetDonneesBasique* e : UnDessin.LesMultiPoints) {
    const bool boite = e->estHabillage() ? Habillages : Motifs;
    e->EstFiligrane = !e->estNonVisible() && boite && e->Selecte && MotifChoisi(*e);
  }
  // Lines out of every fill's outline stay out: a fill only brings lines in.
  for (TObjetDonneesRemplir* r : UnDessin.LesRemplissages) {
    r->EstFiligrane = Remplissages && r->Selecte && MotifChoisi(*r);
    // A fill's outline lines join even when they are invisible or of an unchosen pattern; this is
    // how a hidden outline enters the watermark.
    if (r->EstFiligrane)
      for (TObjetDonneesBasique* l : r->ListePoly)
        if (l) l->EstFiligrane = true;
  }
}

void TChoixFiligranes::CocheMotifs(bool coche) {
  Motifs = coche;
  // Example: unchecking Motifs while Remplissages is checked leaves both false, so only dressing
  // lines can stay in, and only while Habillages is checked.
  if (!coche) Remplissages = false;
  AppliqueChoix();
}

void TChoixFiligranes::CocheRemplissages(bool coche) {
  Remplissages = coche;
  if (coche) Motifs = true;
  AppliqueChoix();
}

void TChoixFiligranes::CocheHabillages(bool coche) {
  Habillages = coche;
  AppliqueChoix();
}

void TChoixFiligranes::ChoisitMotif(TObjetMotifdeBase* motif, bool choisi) {
  if (!motif) return;
  motif->Selecte = choisi;
  for (TObjetDonneesBasique* e : UnDessin.LesMultiPoints)
    if (e->MotifDessin == motif && !e->estNonVisible()) e->Selecte = choisi;
  for (TObjetDonneesRemplir* r : UnDessin.LesRemplissages)
    if (r->MotifDessin == motif) r->Selecte = choisi;
  AppliqueChoix();
}

void TChoixFiligranes::EnleveObjet(TObjetDonneesBasique* element) {
  if (!element) return;
  TObjetDonneesBasique* objet = element;
  // A fill passed directly is unchosen itself. A line is replaced by the first fill in
  // LesRemplissages whose outline holds it, or stays itself when no fill holds it.
  if (!dynamic_cast<TObjetDonneesRemplir*>(element))
    for (TObjetDonneesRemplir* r : UnDessin.LesRemplissages)
      if (std::find(r->ListePoly.begin(), r->ListePoly.end(), element) != r->ListePoly.end()) {
        objet = r;
        break;
      }
  // Unchoosing the fill leaves the line's own mark alone: the line stays in the watermark if it
  // still qualifies by itself, while a hidden outline line drops out with its fill.
  objet->Selecte = false;
  // Pattern marks are rebuilt from the objects, so a pattern stays chosen while any chosen visible
  // line or chosen fill still uses it. Example: removing one of a pattern's two chosen lines
  // leaves the pattern marked.
  MarquesDesObjets();
  AppliqueChoix();
}

void TChoixFiligranes::MarquesDesObjets() {
  for (auto* liste : {&MotifsLst, &RemplisLst, &HabLst})
    for (TObjetMotifdeBase* m : *liste) m->Selecte = false;
  for (TObjetDonneesBasique* e : UnDessin.LesMultiPoints)
    if (!e->estNonVisible() && e->Selecte) e->MotifDessin->Selecte = true;
  for (TObjetDonneesRemplir* r : UnDessin.LesRemplissages)
    if (r->Selecte && r->MotifDessin) r->MotifDessin->Selecte = true;
}

std::vector<TObjetMotifdeBase*> TChoixFiligranes::MotifsAffiches() const {
  std::vector<TObjetMotifdeBase*> r;
  if (Motifs) r.insert(r.end(), MotifsLst.begin(), MotifsLst.end());
  if (Remplissages) r.insert(r.end(), RemplisLst.begin(), RemplisLst.end());
  if (Habillages) r.insert(r.end(), HabLst.begin(), HabLst.end());
  return r;
}

void TChoixFiligranes::ChangeCouleur(uint32_t couleur) { UnEcart.CouleurFiligr = couleur; }

void TChoixFiligranes::Valide() {
  AppliqueChoix();
  if (!RectifFilig) drawing::ContexteDrawing().Dessin.CouleurFiligraneCourante = UnEcart.CouleurFiligr;
  FinChoix();
}

void TChoixFiligranes::Annule() {
  if (RectifFilig) {
    UnDessin.MajFiligranes(1);
    UnEcart.CouleurFiligr = SauveCouleur;
  } else {
    UnDessin.MajFiligranes(0);
    UnEcart.CouleurFiligr = CouleurSansFiligrane;
  }
  FinChoix();
}

void TChoixFiligranes::FinChoix() {
  for (auto* liste : {&MotifsLst, &RemplisLst, &HabLst})
    for (TObjetMotifdeBase* m : *liste) m->Selecte = false;
  UnDessin.DeSelecTousObjets();
}

// --- The copies -------------------------------------------------------------------------------------

TCopiesFiligrane::TCopiesFiligrane(drawing::TDonneesEcart& ecart, drawing::TJeuCalques& calques)
    : ecart_(ecart), calques_(calques) {}

TObjetDonneesBasique* TCopiesFiligrane::ElementDe(const drawing::TObjetDessin* copie) const {
  const auto it = elements_.find(copie);
  // Null for any object that is not a current copy of this part, including a copy already retired.
  return it == elements_.end() ? nullptr : it->second;
}

void TCopiesFiligrane::Retire(const std::vector<drawing::TObjetDessin*>& copies) {
  if (copies.empty()) return;
  drawing::TCalque& calque = calques_[TOD::odAutreNiveau];
  const std::unordered_set<const drawing::TObjetDessin*> partantes(copies.begin(), copies.end());
  // A hidden line kept by another fill of the watermark is that fill's.
  for (drawing::TObjetDessin* o : copies)
    if (auto* r = dynamic_cast<drawing::TDessinRemplissage*>(o))
      for (drawing::TDessinLigne* l : r->ListeLignes)
        if (l && l->ObjetRempliParent == r) l->ObjetRempliParent = nullptr;
  // Both maps forget the pair, so MajCopies makes a new copy if the element is flagged again.
  for (drawing::TObjetDessin* o : copies)
    if (const auto it = elements_.find(o); it != elements_.end()) {
      copies_.erase(it->second);
      elements_.erase(it);
    }
  std::erase_if(calque.ObjetsDessines, [&](const auto& o) { return partantes.contains(o.get()); });
  calque.Modifie();
  calque.CalqueModifie = true;
}

void TCopiesFiligrane::RefaitTout() {
  drawing::TCalque& calque = calques_[TOD::odAutreNiveau];
  // Without a frame nothing is removed, and MajCopies returns at once, so both maps stay empty.
  if (ecart_.LeDessinEcart) calque.SupprimeObjetsEcart(ecart_.LeDessinEcart);
  copies_.clear();
  elements_.clear();
  MajCopies();
}

void TCopiesFiligrane::MajCopies() {
  drawing::TObjetDessin* cadre = ecart_.LeDessinEcart;
  if (!cadre) return;
  drawing::TListeDonneesDessin& l = ecart_.ListeDonneesDessin;
  // The copies that go: fills first, their lines stay until no fill holds them.
  std::vector<drawing::TObjetDessin*> partantes;
  // An element leaves when it has a copy and its flag is now off; an element without a copy is
  // ignored.
  const auto part = [&](const TObjetDonneesBasique* e) {
    const auto it = copies_.find(e);
    if (it != copies_.end() && !e->EstFiligrane) partantes.push_back(it->second);
  };
  for (const TObjetDonneesRemplir* r : l.LesRemplissages) part(r);
  for (const TObjetDonneesBasique* e : l.LesMultiPoints) part(e);
  Retire(partantes);
  // The copies that come, lines first: a fill takes its lines' copies.
  std::vector<TObjetDonneesBasique*> lignes;
  std::vector<TObjetDonneesRemplir*> remplis;
  for (TObjetDonneesBasique* e : l.LesMultiPoints)
    if (e->EstFiligrane && !copies_.contains(e)) lignes.push_back(e);
  for (TObjetDonneesRemplir* r : l.LesRemplissages)
    if (r->EstFiligrane && !copies_.contains(r)) remplis.push_back(r);
  if (lignes.empty() && remplis.empty()) return;
  drawing::ContexteDessin& d = drawing::ContexteDrawing().Dessin;
  drawing::TCalque& calque = calques_[TOD::odAutreNiveau];
  // Through this guard, the copies take the part's watermark colour by way of the context's
  // current colour.
  GardeValeur<uint32_t> couleur(d.CouleurFiligraneCourante, ecart_.CouleurFiligr);
  {
    // At their true place, as the whole part's copies are made.
    GardeValeur<double> x(d.DecalageDessinX, 0.0), y(d.DecalageDessinY, 0.0);
    for (TObjetDonneesBasique* e : lignes) e->CalculePoints();
  }
  const auto retient = [&](TObjetDonneesBasique* e, drawing::TObjetDessin* o) {
    copies_[e] = o;
    elements_[o] = e;
  };
  for (TObjetDonneesBasique* e : lignes)
    retient(e, e->CreeObjetDessinFiligrane(drawing::ClasseDeLigne(*e), calque, cadre));
  for (TObjetDonneesRemplir* r : remplis) {
    drawing::TObjetDessin* o = nullptr;
    {
      // Within the inner block only, the fill copy is made with the solid watermark line pattern
      // in place of the fill's own pattern.
      GardeValeur<TObjetMotifdeBase*> motif(r->MotifDessin, &drawing::Motifs().TraitFiligranePlein);
      o = r->CreeDessinRempli(calque);
    }
    // Fill copies get the part's frame and the watermark mark set here, while line copies receive
    // the frame as an argument to CreeObjetDessinFiligrane.
    o->EstObjetEcart = true;
    o->EcartDeRef = cadre;
    o->EstDessinFiligrane = true;
    retient(r, o);
  }
  {
    // The part is displaced again, as after the whole part's copies.
    GardeValeur<double> x(d.DecalageDessinX, ecart_.PositX), y(d.DecalageDessinY, ecart_.PositY);
    for (TObjetDonneesBasique* e : lignes) e->CalculePoints();
  }
  calque.CalqueModifie = true;
}

}  // namespace editor
