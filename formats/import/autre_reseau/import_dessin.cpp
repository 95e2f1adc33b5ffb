/*
 * Copies selected drawing content from a cave of another document into the open document's active
 * cave, and imports a whole long section the same way. ChargeDessinAutreReseau reads the second
 * document into a frame, pairs the shots of a chosen cave with those of the open active cave,
 * builds the equivalence lists and fixes the drawing to copy from. CopieDessinImporte then copies
 * the selected objects, cross sections and nested parts, and each source object records its copy
 * so a later call skips it. TermineImportDessin transfers shared objects, clears the links into
 * the second network and frees it. Text reference points find their open-document station through
 * a map that is built on first use.
 */
#include "formats/import/autre_reseau/import_dessin.h"

#include <memory>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/donnees_coupe.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/objet_motif_de_base.h"
#include "formats/contexte_formats.h"
#include "formats/import/autre_reseau/appariement.h"
#include "formats/import/autre_reseau/cadre_autre_reseau.h"
#include "formats/import/autre_reseau/import_cavites.h"
#include "foundation/catalogue.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/wait_windows.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"

namespace formats {

using drawing::TDonneesCoupe;
using drawing::TDonneesCoupeLong;
using drawing::TDonneesDessinBasique;
using drawing::TDonneesEcart;
using drawing::TListeDonneesDessin;
using drawing::TObjetDonneesBasique;
using foundation::IdMsg;
using foundation::Msg;
using foundation::TTypeDeDessin;
using survey::TCavite;
using survey::TPointSpeleo;
using survey::TReseau;
using survey::TVisee;

namespace {

void Informe(const std::string& texte) {
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information, texte);
}

TTypeDeDessin TypeCourant() { return foundation::ContexteFoundation().Vue.TypeDessinCourant; }
// Every kind other than plan counts as elevation, so DessinCourant takes LeDessinAlti for both
// developed and projected elevation.
bool EnElevation() { return TypeCourant() != TTypeDeDessin::tddPlani; }

// The drawing of the current kind of a cave: its plan drawing, or its
// current elevation.
TDonneesDessinBasique* DessinCourant(const TCavite* c) {
  // Without a drawing annex the cave has no drawing, and callers treat the null result as nothing
  // to copy.
  drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(c);
  if (!a) return nullptr;
  if (EnElevation()) return a->LeDessinAlti;
  return a->LeDessinPlani.get();
}

// A copy that lost points (its source was not given it as EquivTransfert)
// is dropped.
bool CopieComplete(const TObjetDonneesBasique& source, const TObjetDonneesBasique* copie) {
  return source.EquivTransfert == copie;
}

// Only selected objects whose EquivTransfert is still unset are taken, so calling
// CopieDessinImporte again does not duplicate earlier copies.
bool ACopier(const TObjetDonneesBasique* o) { return o->Selecte && !o->EquivTransfert; }

// Selects the whole part: its elements, its cross sections with theirs and
// its nested parts.
void SelectionneTout(TDonneesDessinBasique& d) {
  d.Selecte = true;
  d.ListeDonneesDessin.SelecTousObjets();
  for (TDonneesCoupe* c : d.ListeCoupes) {
    c->Selecte = true;
    c->SelecTousObjets();
  }
  // The recursion reaches nested parts at any depth.
  for (TDonneesEcart* e : d.ListeEcarts) SelectionneTout(*e);
}

}  // namespace

TImportDessin::TImportDessin() = default;

// Passing copie_ means anything already copied still has its shared objects transferred when the
// owner never called TermineImportDessin; after an explicit call termine_ makes this do nothing.
TImportDessin::~TImportDessin() { TermineImportDessin(copie_); }

TReseau* TImportDessin::ReseauOuvert() const { return cadre_ ? cadre_->Ouvert() : nullptr; }

TDonneesDessinBasique* TImportDessin::DessinSource() const {
  if (!charge_) return nullptr;
  return DessinCourant(source_);
}

bool TImportDessin::ChargeDessinAutreReseau(const std::string& chemin, bool ToutesCoupes) {
  // A frame means a load has already been attempted, so a second call returns false without any
  // message.
  if (cadre_) return false;
  cadre_ = std::make_unique<TCadreAutreReseau>();
  TReseau& second = cadre_->Second();
  bool ok;
  {
    // The wait message is scoped so it is gone before the cave choice window opens.
    platform::WaitMessage attente(Msg(IdMsg::AutreChargementEnCours));
    ok = cadre_->LitDocument(chemin);
  }
  TCavite* choisie = ok ? ChoisitCaviteReseau(second, Msg(IdMsg::AutreLibelleDessin)) : nullptr;
  cadre_->OuvertCourant();
  TReseau* ouvert = cadre_->Ouvert();
  TCavite* active = ouvert ? ouvert->LaCaviteActive : nullptr;
  std::string raison;
  // Both caves need a drawing annex; this failure leaves raison empty, so only the abandon text is
  // shown.
  ok = choisie && active && drawing::AnnexeDessin(active) && drawing::AnnexeDessin(choisie);
  if (ok) {
    second.LaCaviteActive = choisie;
    source_ = choisie;
    // Old links on the shots of the open cave's long sections are cleared before the pairing sets
    // new ones.
    for (TDonneesCoupeLong* c : drawing::AnnexeDessin(active)->LesCoupesLong)
      for (int i = 0; i < c->ViseesCoupe.Count(); ++i)
        if (TVisee* v = c->LaViseeCoupe(i)) v->ViseeEquiv = nullptr;
    // The pairing sets the ViseeEquiv links that IndexeStations and the copy of nested parts read
    // later.
    AppareilleVisees(*active, *choisie);
    equiv_ = std::make_unique<TEquivalences>(*cadre_);
    drawing::TAnnexeDessinCavite& a = *drawing::AnnexeDessin(choisie);
    if (EnElevation()) {
      std::vector<TDonneesCoupeLong*> candidates;
      for (int i = 0; i < a.LesCoupesLong.Count(); ++i) {
        TDonneesCoupeLong* c = a.UneCoupeLong(i);
        // With ToutesCoupes and sections [empty, A, B], A and B are candidates; if the first
        // section has content, all three are. Without ToutesCoupes only sections of the current
        // kind count.
        if (ToutesCoupes ? !(i == 0 && c->DessinVide()) : c->TypeDeDessin() == TypeCourant())
          candidates.push_back(c);
      }
      if (candidates.empty()) {
        raison = Msg(IdMsg::AutreAucunDessinMemeType);
        ok = false;
      } else if (candidates.size() == 1) {
        coupe_ = candidates.front();
      } else {
        // Several candidates go to the choice window; no window or a cancelled choice leaves
        // coupe_ null and fails with an empty reason.
        const auto& choix = ContexteFormats().FenetresAutreReseau.ChoisitCoupeImport;
        coupe_ = choix ? choix(candidates) : nullptr;
        ok = coupe_ != nullptr;
      }
      if (coupe_) {
        // The chosen section becomes the second cave's current elevation, so DessinSource returns
        // it.
        a.LeDessinAlti = coupe_;
        if (coupe_->TypeDeDessin() == TTypeDeDessin::tddAltiProj) AppareilleCoupeProjetee(*coupe_);
        coupe_->InitCopieDessin();
      }
    } else if (a.LeDessinPlani) {
      a.LeDessinPlani->InitCopieDessin();
    } else {
      ok = false;
    }
  }
  // The reason is set only when no section qualifies.
  if (!ok) Informe(raison + Msg(IdMsg::AutreImportAbandonne));
  // charge_ gates CopieDessinImporte and DessinSource; on failure the frame is kept until
  // TermineImportDessin.
  charge_ = ok;
  cadre_->SecondCourant();
  return ok;
}

void TImportDessin::CopieDessinImporte() {
  if (!charge_ || termine_) return;
  TReseau* ouvert = cadre_->Ouvert();
  TCavite* active = ouvert->LaCaviteActive;
  TDonneesDessinBasique* source = DessinSource();
  TDonneesDessinBasique* dest = DessinCourant(active);
  if (!source || !dest) return;
  CopieSelectionDessin(*source, *dest);
  // -1 marks an unset text scale; only then does the open cave take the source cave's.
  if (active->EchelleTextesDft == -1) active->EchelleTextesDft = source_->EchelleTextesDft;
}

void TImportDessin::CopieSelectionDessin(TDonneesDessinBasique& source, TDonneesDessinBasique& dest) {
  // An unset drawing scale (-1) takes the source's; an existing one is kept.
  if (dest.EchelleDessin == -1) dest.EchelleDessin = source.EchelleDessin;
  CopieElementsSelectionnes(source.ListeDonneesDessin, dest.ListeDonneesDessin);
  if (CopieCoupes) {
    for (TDonneesCoupe* c : source.ListeCoupes) {
      // Unselected sections and those already copied (EquivCoupe set) are skipped.
      if (!c->Selecte || c->EquivCoupe) continue;
      // Every object of the section is selected so its whole content comes along.
      c->SelecTousObjets();
      auto coupe = c->PointDeCoupe ? c->PointDeCoupe->ClonePointDessin() : nullptr;
      auto position = c->PointPosition ? c->PointPosition->ClonePointDessin() : nullptr;
      // A section whose cut or position shot has no equivalent stays behind.
      if (!coupe || !position) continue;
      auto n = std::make_unique<TDonneesCoupe>();
      n->TypeDeDessin = c->TypeDeDessin;
      {
        // The section's element points have no shot: they survive the
        // cloning in relative placement.
        drawing::GardeValeur<bool> relatif(drawing::ContexteDrawing().Dessin.CalculRelatif, true);
        CopieElementsSelectionnes(*c, *n);
      }
      n->LegendeCoupe = c->LegendeCoupe;
      n->PointDeCoupe = std::move(coupe);
      n->PointPosition = std::move(position);
      n->CoupeInversee = c->CoupeInversee;
      // The mark and the cleared selection make a later call skip this section.
      c->EquivCoupe = n.get();
      c->Selecte = false;
      dest.ListeCoupes.Add(std::move(n));
      copie_ = true;
    }
  }
  for (TDonneesEcart* e : source.ListeEcarts) {
    if (!e->Selecte || e->EquivEcart) continue;
    // A nested part is copied whole: all its content is selected, then copied by recursion into
    // the new part.
    SelectionneTout(*e);
    auto n = std::make_unique<TDonneesEcart>();
    n->ListeDonneesDessin.TypeDeDessin = e->ListeDonneesDessin.TypeDeDessin;
    CopieSelectionDessin(*e, *n);
    // Only shots with an equivalent reach the copy; others are left out of its shot list.
    for (TVisee* v : e->ViseesEcart.Visees)
      if (v && v->ViseeEquiv) n->ViseesEcart.Visees.push_back(v->ViseeEquiv);
    n->CopieReglages(*e);
    n->Proprio = &dest;
    e->EquivEcart = n.get();
    e->Selecte = false;
    dest.ListeEcarts.Add(std::move(n));
    copie_ = true;
  }
}

void TImportDessin::CopieElementsSelectionnes(TListeDonneesDessin& source, TListeDonneesDessin& dest) {
  TEquivalences& eq = *equiv_;
  // The member pointer chooses which TEquivMotifs list translates the motif: lines, fills, fonts
  // or symbols.
  const auto remappe = [&](TObjetDonneesBasique& copie, foundation::TListeEquiv formats::TEquivMotifs::*liste) {
    copie.MotifDessin = eq.EquivautMotif(liste, copie.MotifDessin);
  };
  const auto ajoute = [&](std::unique_ptr<TObjetDonneesBasique> copie) {
    dest.AjouteDonneesDessin(std::move(copie));
    copie_ = true;
  };
  for (TObjetDonneesBasique* l : source.LesMultiPoints) {
    if (!ACopier(l)) continue;
    auto copie = l->CreeCopie();
    if (!CopieComplete(*l, copie.get())) continue;
    remappe(*copie, &TEquivMotifs::Traits);
    ajoute(std::move(copie));
  }
  // Fills come after the lines because their contour must use line copies: a fill with any
  // uncopied contour line, including one copied in no earlier call, is skipped.
  for (drawing::TObjetDonneesRemplir* r : source.LesRemplissages) {
    if (!ACopier(r)) continue;
    std::vector<TObjetDonneesBasique*> contour;
    bool complet = true;
    for (TObjetDonneesBasique* l : r->ListePoly) {
      if (!l || !l->EquivTransfert) {
        complet = false;
        break;
      }
      contour.push_back(l->EquivTransfert);
    }
    if (!complet) continue;
    auto copie = r->CreeCopie();
    if (!CopieComplete(*r, copie.get())) continue;
    remappe(*copie, &TEquivMotifs::Remplis);
    // The copy's contour is replaced by the copied lines gathered above.
    static_cast<drawing::TObjetDonneesRemplir&>(*copie).ListePoly = std::move(contour);
    ajoute(std::move(copie));
  }
  const auto remappeTexte = [&](drawing::TObjetTexte& t, const drawing::TObjetTexte& s) {
    // A text drawn with its own font (FonteTh) keeps it; other motifs go through the font list. A
    // reference point without equivalent becomes null.
    if (!(t.FonteTh && t.MotifDessin == t.FonteTh.get())) remappe(t, &TEquivMotifs::Fontes);
    t.PointDeRef = s.PointDeRef ? EquivalentPointCoupe(s.PointDeRef) : nullptr;
  };
  for (drawing::TObjetDonneesSymbole* s : source.LesSymboles) {
    if (!ACopier(s)) continue;
    auto copie = s->CreeCopie();
    if (!CopieComplete(*s, copie.get())) continue;
    remappe(*copie, &TEquivMotifs::Symboles);
    auto& symbole = static_cast<drawing::TObjetDonneesSymbole&>(*copie);
    // A symbol's attached text is remapped like a standalone text.
    if (symbole.TexteSymb && s->TexteSymb) remappeTexte(*symbole.TexteSymb, *s->TexteSymb);
    ajoute(std::move(copie));
  }
  for (drawing::TObjetTexte* t : source.LesTextes) {
    if (!ACopier(t)) continue;
    auto copie = t->CreeCopie();
    if (!CopieComplete(*t, copie.get())) continue;
    remappeTexte(static_cast<drawing::TObjetTexte&>(*copie), *t);
    ajoute(std::move(copie));
  }
}

void TImportDessin::IndexeStations() {
  // The flag is set first so the index is built once even without a source cave.
  stationsIndexees_ = true;
  if (!source_) return;
  for (TVisee* v : source_->Visees) {
    TVisee* e = v->ViseeEquiv;
    if (!e) continue;
    if (v->PointStation) stations_.emplace(v->PointStation, e->PointStation);
    // emplace keeps the first entry, so with paired shots A→B then B→C, B maps to the PointVise of
    // A's equivalent.
    if (v->PointVise) stations_.emplace(v->PointVise, e->PointVise);
  }
}

TPointSpeleo* TImportDessin::EquivalentPointCoupe(TPointSpeleo* p) {
  if (!p || !equiv_) return nullptr;
  // A surface point without equivalent is not moved over: the copy would
  // otherwise keep a station of the document about to be freed.
  if (p->EstPointSurface()) return equiv_->PointEquivalent(p);
  if (!stationsIndexees_) IndexeStations();
  const auto it = stations_.find(p);
  return it == stations_.end() ? nullptr : it->second;
}

void TImportDessin::TermineImportDessin(bool copie) {
  if (termine_) return;
  termine_ = true;
  // Without a frame nothing was loaded, so only the end mark is set.
  if (!cadre_) return;
  cadre_->OuvertCourant();
  if (equiv_) {
    // Shared objects move when the caller reports a copy or when this object made one.
    if (copie || copie_) equiv_->TransfereObjetsPartages();
    equiv_.reset();
  }
  // The open cave's shots forget the shots about to be freed.
  if (TReseau* ouvert = cadre_->Ouvert())
    for (TCavite* c : ouvert->Cavites) OublieEquivalencesExternes(*c);
  if (copie || copie_) cadre_->Copie();
  cadre_.reset();
  // The second document is freed: nothing of it is offered any more.
  source_ = nullptr;
  coupe_ = nullptr;
  charge_ = false;
  stations_.clear();
}

bool ImporteCoupeLong(const std::string& chemin, std::string* nomCoupe) {
  // The kind is set before loading so the load takes the long-section branch and CoupeChoisie is
  // set on success.
  foundation::ContexteFoundation().Vue.TypeDessinCourant = TTypeDeDessin::tddAltiDev;
  if (!platform::FileExists(chemin)) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error,
                                             foundation::RemplaceMarques(Msg(IdMsg::AutreFichierAbsent), {chemin}));
    return false;
  }
  TImportDessin import;
  bool ok = import.ChargeDessinAutreReseau(chemin, true);
  if (ok) {
    // A successful load in elevation always leaves coupe_ set, so the dereference follows from ok.
    TDonneesCoupeLong& choisie = *import.CoupeChoisie();
    std::unique_ptr<TDonneesCoupeLong> nouvelle = drawing::CopieCoupeLongEquiv(choisie);
    // A section with no shots is not added, and the import is abandoned.
    if (nouvelle->CoupeVide()) {
      Informe(Msg(IdMsg::AutreCoupeSansVisees));
      ok = false;
    } else {
      TCavite* active = import.ReseauOuvert()->LaCaviteActive;
      drawing::TAnnexeDessinCavite& a = *drawing::AnnexeDessin(active);
      TDonneesCoupeLong* n = a.LesCoupesLong.Add(std::move(nouvelle));
      // The new section becomes the active cave's current elevation, so CopieDessinImporte copies
      // the drawing into it.
      a.LeDessinAlti = n;
      n->DefCaviteProprio(active);
      n->DefViseesDeRef(drawing::TViseesDeRef(&active->Visees));
      if (nomCoupe) *nomCoupe = n->DesignCoupe;
      // Selecting the whole source section makes the copy take all its content.
      SelectionneTout(choisie);
      import.CopieDessinImporte();
      ok = true;
    }
  }
  import.TermineImportDessin(ok);
  return ok;
}

}  // namespace formats
