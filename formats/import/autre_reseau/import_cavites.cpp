/*
 * Copies content from a second document into the open one: whole caves, part of a cave into the
 * active cave, surface points, or the pattern lists. Each entry point builds a TCadreAutreReseau,
 * reads the file into its second network, makes the open network current again, and asks the
 * optional windows of ContexteFormats what to take. The copies then build a TEquivalences,
 * redirect surface points, survey trips and drawings, move the objects across and call
 * TransfereObjetsPartages. The two cave imports rebuild their lists and call Copie, so the open
 * document ends modified.
 */
#include "formats/import/autre_reseau/import_cavites.h"

#include <memory>
#include <unordered_set>

#include "drawing/annexe_cavite.h"
#include "drawing/liste_mtf.h"
#include "drawing/texture.h"
#include "formats/contexte_formats.h"
#include "formats/import/autre_reseau/cadre_autre_reseau.h"
#include "formats/import/import_fichier_autre.h"
#include "foundation/catalogue.h"
#include "foundation/codage.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "survey/cavite.h"
#include "survey/compens.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "survey/contexte_survey.h"

namespace formats {

using foundation::IdMsg;
using foundation::Msg;
using survey::TCavite;
using survey::TGalerie;
using survey::TLever;
using survey::TPointSpeleo;
using survey::TReseau;
using survey::TVisee;

namespace {

void Abandon() {
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information, Msg(IdMsg::AutreImportAbandonne));
}


// The surface points the cave's shots end on, once each.
std::vector<TPointSpeleo*> EntreesDe(const TCavite& c) {
  // vus drops duplicates while r keeps the order in which points first appear.
  std::vector<TPointSpeleo*> r;
  std::unordered_set<const TPointSpeleo*> vus;
  for (const TVisee* v : c.Visees)
    for (TPointSpeleo* p : {v->PointStation, v->PointVise})
      if (p && p->EstPointSurface() && vus.insert(p).second) r.push_back(p);
  return r;
}

// The cave's references to surface point p now go to n.
void RemplaceEntree(TCavite& c, TPointSpeleo* p, TPointSpeleo* n) {
  // A null replacement, or the point itself, leaves the cave untouched.
  if (!n || n == p) return;
  for (TVisee* v : c.Visees) {
    if (v->PointVise == p)
      v->RemplaceExtremite(p, n);
    else if (v->PointStation == p)
      v->RemplaceExtremite(p, n);
  }
  // The cave's own point references are redirected too, so none of them still points at the second
  // document's point.
  for (TPointSpeleo** r : {&c.EntreeSelectee, &c.SauveEntreeSelectee, &c.PointImport, &c.RefCalculAlti})
    if (*r == p) *r = n;
}

// Links that live in the second network's loop list and adjustments are
// made again by the next computation.
void DetacheCorrections(TCavite& c) {
  for (TVisee* v : c.Visees) {
    v->ValeurBouclage = nullptr;
    v->NumBoucle = -1;
  }
}

}  // namespace

// Index 0 is never chosen. With exactly two caves, index 1 is taken without asking; with fewer
// than two, or without a chooser window, there is none.
TCavite* ChoisitCaviteReseau(const TReseau& reseau, const std::string& libelle) {
  if (reseau.NombreCavites() == 2) return reseau.UneCavite(1);
  if (reseau.NombreCavites() < 2 || !ContexteFormats().FenetresAutreReseau.ChoisitCavite) return nullptr;
  return ContexteFormats().FenetresAutreReseau.ChoisitCavite(reseau, libelle);
}

bool ChoisitCavitesImport(const TReseau& reseau, std::vector<bool>& choix) {
  // Every flag starts false, so any refusal leaves nothing chosen. With three or more caves the
  // window decides. Its answer is resized back to the cave count and index 0 is cleared, and true
  // is returned only if some flag is still set.
  choix.assign(static_cast<size_t>(reseau.NombreCavites()), false);
  if (reseau.NombreCavites() < 2) return false;
  if (reseau.NombreCavites() < 3) {
    choix[1] = true;
    return true;
  }
  if (!ContexteFormats().FenetresAutreReseau.ChoisitCavites || !ContexteFormats().FenetresAutreReseau.ChoisitCavites(reseau, choix)) return false;
  choix.resize(static_cast<size_t>(reseau.NombreCavites()), false);
  choix[0] = false;
  for (bool b : choix)
    if (b) return true;
  return false;
}

bool ImporteCavitesReseau(const std::string& chemin) {
  // The frame lives until return, so every early return frees the second network and puts the
  // context back.
  TCadreAutreReseau cadre;
  TReseau& second = cadre.Second();
  const bool lu = cadre.LitDocument(chemin);
  // The open network is made current again right after the read, whether or not the read
  // succeeded.
  cadre.OuvertCourant();
  TReseau* ouvert = cadre.Ouvert();
  std::vector<bool> choix;
  if (!lu || !ouvert || !ChoisitCavitesImport(second, choix)) {
    Abandon();
    return false;
  }
  ouvert->CreeCaviteSurface();
  std::vector<TCavite*> choisies;
  std::unordered_set<const TCavite*> estChoisie;
  // The chosen caves are gathered before TEquivalences is built; estChoisie serves the pointer
  // lookups below.
  for (int i = 1; i < second.NombreCavites(); ++i)
    if (choix[static_cast<size_t>(i)]) {
      choisies.push_back(second.UneCavite(i));
      estChoisie.insert(second.UneCavite(i));
    }
  TEquivalences eq(cadre);
  // A null point, or a point without a cave, does not count as chosen.
  const auto choisie = [&](const TPointSpeleo* p) {
    const TCavite* c = p ? TCavite::CaviteDuPoint(p) : nullptr;
    return c && estChoisie.count(c);
  };
  // Loop links into caves not chosen go, on both sides.
  for (TCavite* c : second.Cavites)
    for (TGalerie* g : c->Galeries)
      for (TPointSpeleo* p : g->Points) {
        TPointSpeleo* q = p->PtBoucleAsso;
        // Only links between a chosen and an unchosen cave are cut. Both indexes are reset here,
        // and q's own link is cleared when the loop reaches q.
        if (!q || choisie(p) == choisie(q)) continue;
        p->PtBoucleAsso = nullptr;
        p->IndPtBoucle = -1;
        q->IndPtBoucle = -1;
      }
  for (TCavite* c : choisies) {
    // Surface endpoints are redirected to open equivalents or copies while the cave is still in
    // the second network.
    for (TPointSpeleo* p : EntreesDe(*c)) RemplaceEntree(*c, p, eq.CopiePointSurfaceImporte(p));
    for (TLever* l : c->Levers) eq.RemappeLever(*l);
    {
      GardeContexteCroquis croquis(false);
      eq.RemappeDessins(*c);
    }
    DetacheCorrections(*c);
    // LaCaviteActive and CaviteImportee are cleared before Extract, so the second network keeps no
    // pointer to a cave it no longer holds.
    const int i = second.Cavites.IndexOf(c);
    if (second.LaCaviteActive == c) second.LaCaviteActive = nullptr;
    if (second.CaviteImportee == c) second.CaviteImportee = nullptr;
    ouvert->AjouteCavite(second.Cavites.Extract(i));
  }
  // The adjustments of the chosen caves, with their exact point.
  for (int i = second.Compensations.Count() - 1; i >= 0; --i) {
    survey::TCompens* k = second.Compensations.UnObjet(i);
    const TCavite* c = k->PtFin ? TCavite::CaviteDuPoint(k->PtFin) : nullptr;
    if (!c || !estChoisie.count(c)) continue;
    k->PtJuste = eq.CopiePointSurfaceImporte(k->PtJuste);
  }
  std::vector<std::unique_ptr<survey::TCompens>> compens;
  for (int i = second.Compensations.Count() - 1; i >= 0; --i) {
    survey::TCompens* k = second.Compensations.UnObjet(i);
    const TCavite* c = k->PtFin ? TCavite::CaviteDuPoint(k->PtFin) : nullptr;
    if (c && estChoisie.count(c)) compens.push_back(second.Compensations.Extract(i));
  }
  // Added in reverse of the extraction, so the open network receives the adjustments in their
  // original order.
  for (auto it = compens.rbegin(); it != compens.rend(); ++it) ouvert->Compensations.Add(std::move(*it));
  // Runs after every chosen cave was remapped, so every pattern they use is already marked.
  eq.TransfereObjetsPartages();
  // Cave 0 holds the copied surface points; it and each chosen cave rebuild their point lists.
  ouvert->UneCavite(0)->ReGenereListePoints(false);
  for (TCavite* c : choisies) c->ReGenereListePoints(false);
  ouvert->CreeListeLevers();
  cadre.Copie();
  return true;
}

// Keeps only the part's marked shots. All marks on points and trips are cleared, then set again
// from the computed ends and trips of the kept shots. Surface ends of kept shots go to open
// equivalents or copies, except the origin of shot 0. Unmarked shots, then points, then trips are
// erased, in that order.
void GardeViseesMarquees(TCavite& partie, TEquivalences& eq) {
  for (TGalerie* g : partie.Galeries)
    for (TPointSpeleo* p : g->Points) p->Marque = false;
  for (TLever* l : partie.Levers) l->Marque = false;
  for (int i = partie.Visees.Count() - 1; i >= 0; --i) {
    TVisee* v = partie.LaVisee(i);
    if (!v->Marque) {
      v->AEffacer = true;
      continue;
    }
    v->AEffacer = false;
    for (TPointSpeleo* p : {v->PtOrigCalc, v->PtCalc})
      if (p) p->Marque = true;
    if (v->LeLever) const_cast<TLever*>(v->LeLever)->Marque = true;
    for (TPointSpeleo* p : {v->PtOrigCalc, v->PtCalc}) {
      if (!p || !p->EstPointSurface() || (i == 0 && p == v->PtOrigCalc)) continue;
      if (TPointSpeleo* n = eq.CopiePointSurfaceImporte(p); n && n != p) v->RemplaceExtremite(p, n);
    }
  }
  // Only trips still used by a kept shot are remapped.
  for (TLever* l : partie.Levers)
    if (l->Marque) eq.RemappeLever(*l);
  partie.EffaceViseesSupprimees();
  for (TGalerie* g : partie.Galeries)
    for (TPointSpeleo* p : g->Points)
      if (!p->Marque) p->PtAEffacer = true;
  partie.EffacePointsMarques();
  partie.NettoieLevers();
}

// Moves the part's galleries, shots and trips into the active cave, pointing each one at it.
// ViseeImport0 records the part's first shot, or none when the part is empty.
void AjoutePartieCaviteActive(TCavite& partie, TCavite& active, TEquivalences& eq) {
  GardeViseesMarquees(partie, eq);
  {
    GardeContexteCroquis croquis(false);
    eq.RemappeDessins(partie);
  }
  DetacheCorrections(partie);
  for (auto& g : partie.Galeries.ExtraitTout()) {
    g->CaviteRef = &active;
    active.Galeries.Add(std::move(g));
  }
  active.ViseeImport0 = partie.Visees.Vide() ? nullptr : partie.LaVisee(0);
  for (auto& v : partie.Visees.ExtraitTout()) {
    v->CavDeLaVis = &active;
    active.Visees.Add(std::move(v));
  }
  std::vector<std::unique_ptr<TLever>> levers;
  while (!partie.Levers.Vide()) levers.push_back(partie.Levers.Extract(partie.Levers.Count() - 1));
  for (auto it = levers.rbegin(); it != levers.rend(); ++it) active.Levers.Add(std::move(*it));
  if (active.Annexe && partie.Annexe) active.Annexe->AjouteDessinsCavite(*partie.Annexe);
  // -1 on the active cave means it takes the part's value.
  if (active.EchelleTextesDft == -1) active.EchelleTextesDft = partie.EchelleTextesDft;
  // The part keeps no lists or point references into content that now belongs to the active cave.
  partie.ListePoints.Clear();
  partie.ListeEntrees.Clear();
  partie.ListeEntreesCalculees.Clear();
  partie.EntreesCalcul.Clear();
  partie.EntreeSelectee = partie.SauveEntreeSelectee = partie.RefCalculAlti = partie.PointImport = nullptr;
  partie.LaGalerieActive = nullptr;
}

bool ImportePartieAutreCavite(const std::string& chemin, int type, TVisee* viseeFocus) {
  TReseau* ouvert = survey::ContexteSurvey().Document.ReseauCourant;
  TCavite* active = ouvert ? ouvert->LaCaviteActive : nullptr;
  if (!active || active->EstSurface) return false;
  // Cleared first, so a failed import leaves no earlier first shot behind.
  active->ViseeImport0 = nullptr;
  TCadreAutreReseau cadre;
  TReseau& second = cadre.Second();
  // Both settings are made on the second network before anything is read into it.
  second.CalculProjection = false;
  second.TypeImport = 2;
  TCavite* partie = nullptr;
  // A .cav file, in any case, is read as a document and one of its caves is chosen. Any other file
  // goes through ImporteFichierAutre, and the cave it imports becomes the part.
  if (foundation::EnMinuscules(platform::ExtensionOf(chemin)) == ".cav") {
    if (cadre.LitDocument(chemin)) partie = ChoisitCaviteReseau(second, Msg(IdMsg::AutreLibellePartie));
  } else {
    second.CreeCaviteSurface();
    if (ImporteFichierAutre(chemin, type, true, &second)) partie = second.CaviteImportee;
  }
  if (partie) second.LaCaviteActive = partie;
  // The station the part hangs from: the focused shot's computed end.
  TPointSpeleo* attache = nullptr;
  // The attachment is the end away from the computed origin. For example, a shot from A to B
  // computed from A gives B; computed from B, it gives A.
  if (viseeFocus) attache = viseeFocus->PointStation == viseeFocus->PtOrigCalc ? viseeFocus->PointVise : viseeFocus->PointStation;
  // The import is abandoned without a part, without an attachment station, or without the marking
  // window's approval.
  const bool marque = partie && attache && ContexteFormats().FenetresAutreReseau.MarqueViseesPartie && ContexteFormats().FenetresAutreReseau.MarqueViseesPartie(*partie);
  cadre.OuvertCourant();
  if (!marque) {
    Abandon();
    return false;
  }
  const TGalerie* galerie = attache->GalduPt;
  const std::string question =
      foundation::RemplaceMarques(Msg(IdMsg::AutreConfirmePartie), {attache->DesignPTopo, galerie ? galerie->NomGalerie : std::string(), active->NomCavite});
  if (platform::Dialogs::Current().AskYesNo(question) != platform::Answer::Yes) {
    Abandon();
    return false;
  }
  {
    // The braces end eq before Copie and before the rebuilding below.
    TEquivalences eq(cadre);
    AjoutePartieCaviteActive(*partie, *active, eq);
    // The first shot starts on the attachment station.
    if (TVisee* v0 = active->ViseeImport0) {
      // The first shot's computed start is used, or its station when it has none.
      TPointSpeleo* origine = v0->PtOrigCalc ? v0->PtOrigCalc : v0->PointStation;
      if (origine && origine != attache) {
        const bool surface = origine->EstPointSurface();
        v0->RemplaceExtremite(origine, attache);
        // A non-surface origin left with no shots is removed, with attache given as its
        // replacement.
        if (!surface && origine->LstVis.empty()) {
          survey::TSuppressions s;
          s.AjoutePoint(origine, attache);
          active->SupprimePoints(s);
        }
      }
    }
    eq.TransfereObjetsPartages();
  }
  cadre.Copie();
  // Galleries left empty go, the rest is walked again and merged.
  active->ReGenereListePoints(false);
  active->EffacePointsMarques();
  active->FusionneGaleries();
  active->ReGenereListePoints(false);
  ouvert->CreeListeLevers();
  return true;
}

bool ImportePointsSurfaceCav(const std::string& chemin) {
  TCadreAutreReseau cadre;
  TReseau& second = cadre.Second();
  const bool lu = cadre.LitDocument(chemin);
  cadre.OuvertCourant();
  TReseau* ouvert = cadre.Ouvert();
  // A failed read, or a second network without surface points, returns false without the abandon
  // message.
  survey::TListedePoints* points = lu ? second.LesPointsSurface() : nullptr;
  if (!ouvert || !points) return false;
  // Without the selection window every point is taken.
  if (ContexteFormats().FenetresAutreReseau.SelectionnePointsSurface) {
    if (!ContexteFormats().FenetresAutreReseau.SelectionnePointsSurface(*points)) return false;
  } else {
    for (TPointSpeleo* p : *points) p->Selecte = true;
  }
  ouvert->CreeCaviteSurface();
  TEquivalences eq(cadre);
  for (TPointSpeleo* p : *points)
    if (p->Selecte) eq.CopiePointSurfaceImporte(p);
  eq.TransfereObjetsPartages();
  ouvert->UneCavite(0)->ReGenereListePoints(false);
  return true;
}

bool LitMotifsAutreReseau(const std::string& chemin, const drawing::tListeMtf& bibliotheque,
                          drawing::tListeMtf& resultat) {
  TCadreAutreReseau cadre;
  const bool lu = cadre.LitDocument(chemin);
  cadre.OuvertCourant();
  drawing::tListeMtf* seconde = cadre.BibliothequeSeconde();
  if (!lu || !seconde) return false;
  // resultat's textures are reset, then every texture of the second library is moved in by taking
  // index 0 until the list is empty. This is done before CreeListesDiff runs, while the frame
  // still holds the second library.
  resultat.ListeTextures.RAZ();
  while (!seconde->ListeTextures.Vide()) resultat.ListeTextures.AjouteMotif(seconde->ListeTextures.ExtraitMotif(0));
  bibliotheque.CreeListesDiff(*seconde, resultat);
  return true;
}

}  // namespace formats
