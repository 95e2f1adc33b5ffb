/*
 * Holds a drawing with its cross sections and nested offset parts, and walks that tree to compute,
 * copy, clean, keep motifs and read or write it. TDonneesDessinBasique owns three lists: the
 * drawing elements (ListeDonneesDessin), the cross sections (ListeCoupes) and the offset parts
 * (ListeEcarts); most operations handle the elements, then each section, then recurse into each
 * offset part. A TDonneesEcart is itself such a drawing, with its own reference shots in
 * ViseesEcart, a position and a scale coefficient; its points are computed with the shared drawing
 * offset set to its position. Shared drawing flags are changed only through GardeValeur guards,
 * which restore them when the scope ends. Offset parts can nest inside offset parts in the file,
 * and a depth counter in the shared drawing context bounds how deep a read goes.
 */
#include "drawing/donnees_dessin_basique.h"

#include <algorithm>
#include <unordered_map>

#include "drawing/contexte_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/deplacable.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/ports_motifs.h"
#include "foundation/arrondi.h"
#include "foundation/niveau_fichier.h"
#include "foundation/transformation_vue.h"
#include "survey/cavite.h"
#include "survey/suppressions.h"
#include "survey/visee.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

using foundation::TFlux;

namespace {

// From this read level on, the record holds the scale; older records leave EchelleDessin as it
// was.
constexpr int32_t kNiveauEchelle = 208;
// From this read level on, an offset part's record ends with its watermark colour.
constexpr int32_t kNiveauCouleurFiligrane = 206;
// Offset parts nest in the file; deeper than this a file is taken as damaged
// rather than read at the cost of the whole stack.
constexpr int kProfondeurMaxEcarts = 64;

}  // namespace

// --- Drawing ---------------------------------------------------------------------------------------

TDonneesDessinBasique::TDonneesDessinBasique() = default;

TDonneesDessinBasique::~TDonneesDessinBasique() = default;

TDonneesEcart* TDonneesDessinBasique::UnEcart(int i) const { return ListeEcarts.UnObjet(i); }

// Only stores the reference shots in the element list; the long section overrides this to choose
// its own list.
void TDonneesDessinBasique::DefViseesDeRef(TViseesDeRef visees) { ListeDonneesDessin.LesViseesDessin = visees; }

// Empty only when all three lists are empty; offset parts override this to also drop their deleted
// shots first.
bool TDonneesDessinBasique::DessinVide() {
  return ListeCoupes.Vide() && ListeEcarts.Vide() && ListeDonneesDessin.NombreElements() == 0;
}

void TDonneesDessinBasique::CalculeDessin() {
  // The guard tells, through Exterieur, whether this call is the outermost one; offset parts call
  // CalculeDessin again from CalculePoints, nested inside it.
  GardeIndexVisees index;
  ListeDonneesDessin.CalculeDessin();
  for (int i = ListeCoupes.Count() - 1; i >= 0; --i) {
    TDonneesCoupe* c = ListeCoupes.UnObjet(i);
    // A section with CoupePkTp is drawn at coefficient 1; every other one takes this drawing's
    // CoeffDessinCoupes.
    c->LeCoeffDessinCoupe = c->CoupePkTp ? 1.0 : CoeffDessinCoupes;
    c->CalculePoints();
  }
  for (int i = ListeEcarts.Count() - 1; i >= 0; --i) ListeEcarts.UnObjet(i)->CalculePoints();
  // Only the outermost computation ends the recomputation of texts, so that
  // every offset part's texts see it.
  if (index.Exterieur()) ContexteDrawing().Dessin.RecalculeTextes = false;
}

void TDonneesDessinBasique::EffaceObjetsSansPoints() {
  ListeDonneesDessin.EffaceObjetsSansPoints();
  // Sections go when no longer valid; offset parts are pruned inside first, then dropped when
  // DessinVide finds them empty, which also strips their deleted shots.
  ListeCoupes.SupprimeSi([](const TDonneesCoupe* c) { return !c->ObjetValide(); });
  for (TDonneesEcart* e : ListeEcarts) e->EffaceObjetsSansPoints();
  ListeEcarts.SupprimeSi([](TDonneesEcart* e) { return e->DessinVide(); });
}

void TDonneesDessinBasique::AjouteDessinCavite(TDonneesDessinBasique& Destination) {
  // Moving into itself is refused, since it would transfer the lists into themselves.
  if (&Destination == this) return;
  ListeDonneesDessin.Transfere(Destination.ListeDonneesDessin);
  // The coefficient is taken only when the destination has no sections yet, so its existing
  // sections keep their scale.
  if (Destination.ListeCoupes.Vide() && !ListeCoupes.Vide()) Destination.CoeffDessinCoupes = CoeffDessinCoupes;
  for (auto& c : ListeCoupes.ExtraitTout()) Destination.ListeCoupes.Add(std::move(c));
  for (auto& e : ListeEcarts.ExtraitTout()) {
    // Each moved offset part is re-parented to the destination.
    e->Proprio = &Destination;
    Destination.ListeEcarts.Add(std::move(e));
  }
  // A destination scale of -1 counts as unset and takes this drawing's scale.
  if (Destination.EchelleDessin == -1) Destination.EchelleDessin = EchelleDessin;
}

void TDonneesDessinBasique::CopieDessinVersAutre(TDonneesDessinBasique& Dest, bool EffacerSource) {
  if (&Dest == this) return;
  // CopieMemeCavite stays true for the whole copy and is restored on return.
  GardeValeur<bool> memeCavite(ContexteDrawing().Dessin.CopieMemeCavite, true);
  TListeDonneesDessin& source = ListeDonneesDessin;
  TListeDonneesDessin& dest = Dest.ListeDonneesDessin;
  auto selecte = [](const auto* e) { return e->Selecte; };

  // Lines that go: the selected ones, or their copies.
  std::unordered_map<const TObjetDonneesBasique*, TObjetDonneesBasique*> equivalentes;
  std::vector<std::unique_ptr<TObjetDonneesBasique>> lignes;
  // When copying, each selected line gets a copy and equivalentes maps the original to it, so
  // fills that go can be bound to those copies; when moving, the lines themselves go.
  if (!EffacerSource)
    for (TObjetDonneesBasique* l : source.LesMultiPoints)
      if (l->Selecte) {
        lignes.push_back(l->CreeCopie());
        equivalentes[l] = lignes.back().get();
      }
  // A bounding line of a selected fill that stays here is cloned once for
  // all the fills that go.
  std::vector<std::unique_ptr<TObjetDonneesBasique>> clones;
  std::unordered_map<const TObjetDonneesBasique*, TObjetDonneesBasique*> clonees;
  std::vector<std::unique_ptr<TObjetDonneesRemplir>> remplis;
  for (TObjetDonneesRemplir* r : source.LesRemplissages) {
    if (!r->Selecte) continue;
    TObjetDonneesRemplir* cible = r;
    if (!EffacerSource) {
      remplis.emplace_back(static_cast<TObjetDonneesRemplir*>(r->CreeCopie().release()));
      cible = remplis.back().get();
      // The copy's boundary list starts as the original's pointers and is rewritten in place by
      // the loop below.
      cible->ListePoly = r->ListePoly;
    }
    for (TObjetDonneesBasique*& l : cible->ListePoly) {
      if (!l) continue;
      if (l->Selecte) {
        // A selected boundary line goes along: a copied fill points at that line's copy, a moved
        // fill keeps the line itself.
        if (!EffacerSource) l = equivalentes[l];
        continue;
      }
      // An unselected boundary line stays here, so the fill that goes points at a clone; clonees
      // makes fills sharing a line share one clone, e.g. two fills on line L both get the same L'.
      auto& clone = clonees[l];
      if (!clone) {
        clones.push_back(l->CreeCopie());
        clone = clones.back().get();
      }
      l = clone;
    }
  }
  if (EffacerSource) {
    // The fills go first, so that taking the lines out only detaches them
    // from the fills that stay.
    remplis = source.LesRemplissages.ExtraitSi(selecte);
    lignes = source.ExtraitLignes(selecte);
  }
  for (auto& l : lignes) dest.AjouteDonneesDessin(std::move(l));
  for (auto& l : clones) dest.AjouteDonneesDessin(std::move(l));
  for (auto& r : remplis) dest.AjouteDonneesDessin(std::move(r));
  // Moving transfers symbols, texts and sections; copying clones them, with CalculRelatif held
  // true while sections are copied. Offset parts are neither moved nor copied by this method.
  if (EffacerSource) {
    for (auto& s : source.LesSymboles.ExtraitSi(selecte)) dest.AjouteDonneesDessin(std::move(s));
    for (auto& t : source.LesTextes.ExtraitSi(selecte)) dest.AjouteDonneesDessin(std::move(t));
    for (auto& c : ListeCoupes.ExtraitSi(selecte)) Dest.ListeCoupes.Add(std::move(c));
  } else {
    for (TObjetDonneesSymbole* s : source.LesSymboles)
      if (s->Selecte) dest.AjouteDonneesDessin(s->CreeCopie());
    for (TObjetTexte* t : source.LesTextes)
      if (t->Selecte) dest.AjouteDonneesDessin(t->CreeCopie());
    GardeValeur<bool> relatif(ContexteDrawing().Dessin.CalculRelatif, true);
    for (TDonneesCoupe* c : ListeCoupes)
      if (c->Selecte)
        if (auto copie = c->CopieCoupe()) Dest.ListeCoupes.Add(std::move(copie));
  }
}

// Copies the whole drawing, not just the selection, into the destination.
void TDonneesDessinBasique::CopieDessinVersNouveau(TDonneesDessinBasique& Dest) {
  if (&Dest == this) return;
  GardeValeur<bool> memeCavite(ContexteDrawing().Dessin.CopieMemeCavite, true);
  Dest.EchelleDessin = EchelleDessin;
  ListeDonneesDessin.CreeCopieDessin(Dest.ListeDonneesDessin);
  {
    // The sections' element points have no shot: they survive the cloning
    // only in relative placement.
    GardeValeur<bool> relatif(ContexteDrawing().Dessin.CalculRelatif, true);
    for (TDonneesCoupe* c : ListeCoupes)
      if (auto copie = c->CopieCoupe()) Dest.ListeCoupes.Add(std::move(copie));
  }
  // Each offset part is rebuilt rather than cloned: kind, element copy, shot list, settings, then
  // re-parented to Dest, and EquivEcart on the original records its copy.
  for (TDonneesEcart* e : ListeEcarts) {
    auto n = std::make_unique<TDonneesEcart>();
    n->ListeDonneesDessin.TypeDeDessin = e->ListeDonneesDessin.TypeDeDessin;
    e->ListeDonneesDessin.CreeCopieDessin(n->ListeDonneesDessin);
    // The shot pointers are shared with the original, not duplicated.
    n->ViseesEcart.Visees = e->ViseesEcart.Visees;
    n->CopieReglages(*e);
    n->Proprio = &Dest;
    e->EquivEcart = n.get();
    Dest.ListeEcarts.Add(std::move(n));
  }
}

// Resets the copy state of the elements, sections and offset parts, and clears the EquivCoupe and
// EquivEcart links left by an earlier copy.
void TDonneesDessinBasique::InitCopieDessin() {
  ListeDonneesDessin.InitCopieDessin();
  for (TDonneesCoupe* c : ListeCoupes) {
    c->InitCopieDessin();
    c->EquivCoupe = nullptr;
  }
  for (TDonneesEcart* e : ListeEcarts) {
    e->InitCopieDessin();
    e->EquivEcart = nullptr;
  }
}

// Stops at the first part reporting a lock; offset parts first take this drawing's kind, so they
// are checked as the same kind of drawing.
bool TDonneesDessinBasique::CalculeVerrousMtf(TObjetMotifdeBase* vMotif) {
  if (ListeDonneesDessin.CalculVerrousMotifdeBase(vMotif)) return true;
  for (TDonneesCoupe* c : ListeCoupes)
    if (c->CalculVerrousMotifdeBase(vMotif)) return true;
  for (TDonneesEcart* e : ListeEcarts) {
    e->ListeDonneesDessin.TypeDeDessin = TypeDeDessin();
    if (e->CalculeVerrousMtf(vMotif)) return true;
  }
  return false;
}

void TDonneesDessinBasique::FusionneMotifsdeBase(TObjetMotifdeBase* MotifAGarder, TObjetMotifdeBase* MotifAFusionner) {
  ListeDonneesDessin.FusionneMotifsdeBase(MotifAGarder, MotifAFusionner);
  for (TDonneesCoupe* c : ListeCoupes) c->FusionneMotifsdeBase(MotifAGarder, MotifAFusionner);
  for (TDonneesEcart* e : ListeEcarts) e->FusionneMotifsdeBase(MotifAGarder, MotifAFusionner);
}

void TDonneesDessinBasique::InverseDessinTout() {
  ListeDonneesDessin.InverseDessin();
  for (TDonneesCoupe* c : ListeCoupes) c->InverseSensViseeCoupeAlti();
  for (TDonneesEcart* e : ListeEcarts) e->InverseDessinTout();
}

void TDonneesDessinBasique::SauveAnglesDessinTout() {
  ListeDonneesDessin.SauveAnglesDessin();
  for (TDonneesCoupe* c : ListeCoupes) c->SauveAnglesDessinCoupe();
  for (TDonneesEcart* e : ListeEcarts) e->SauveAnglesDessinTout();
}

void TDonneesDessinBasique::RestaureAnglesDessinTout() {
  ListeDonneesDessin.RestaureAnglesDessin();
  for (TDonneesCoupe* c : ListeCoupes) c->RestaureAnglesDessinCoupe();
  for (TDonneesEcart* e : ListeEcarts) e->RestaureAnglesDessinTout();
}

// Only offset parts still using the old colour take the new default; the document is marked
// modified even when none matched.
void TDonneesDessinBasique::ChangeCouleurFiligr(uint32_t AncienneCouleur) {
  for (TDonneesEcart* e : ListeEcarts)
    if (e->CouleurFiligr == AncienneCouleur) e->CouleurFiligr = ContexteDrawing().Dessin.CouleurFiligrane;
  SignaleDocumentModifie();
}

void TDonneesDessinBasique::ChangeProjection(const std::string& AncienProj, int32_t AncienFuseau,
                                             const std::string& NouveauProj, int32_t NouveauFuseau) {
  // With no configuration, only the offset parts are converted.
  if (ListeDonneesDessin.LaConfig)
    ListeDonneesDessin.LaConfig->ChangeProjectionConfig(AncienProj, AncienFuseau, NouveauProj, NouveauFuseau);
  for (TDonneesEcart* e : ListeEcarts) e->ChangeProjection(AncienProj, AncienFuseau, NouveauProj, NouveauFuseau);
}

void TDonneesDessinBasique::Nettoie(const survey::TSuppressions& s) {
  ListeDonneesDessin.Nettoie(s);
  for (TDonneesCoupe* c : ListeCoupes) c->Nettoie(s);
  for (TDonneesEcart* e : ListeEcarts) e->Nettoie(s);
}

void TDonneesDessinBasique::RelogeMotifs(const TRelogeMotifs& reloge) {
  ListeDonneesDessin.RelogeMotifs(reloge);
  for (TDonneesCoupe* c : ListeCoupes) c->RelogeMotifs(reloge);
  for (TDonneesEcart* e : ListeEcarts) e->RelogeMotifs(reloge);
}

bool TDonneesDessinBasique::EcritConfig(TFlux& f) {
  // Offset parts' configurations follow the owner's in list order, the same order LitConfig reads
  // them; a missing configuration fails the write.
  if (!ListeDonneesDessin.LaConfig || !ListeDonneesDessin.LaConfig->EcritObjet(f)) return false;
  for (TDonneesEcart* e : ListeEcarts)
    if (!e->EcritConfig(f)) return false;
  return true;
}

bool TDonneesDessinBasique::LitConfig(TFlux& f) {
  // A missing configuration is created before reading into it.
  if (!ListeDonneesDessin.LaConfig) ListeDonneesDessin.LaConfig = CreeConfigDessin();
  if (!ListeDonneesDessin.LaConfig->LitObjet(f)) return false;
  for (TDonneesEcart* e : ListeEcarts)
    if (!e->LitConfig(f)) return false;
  return true;
}

bool TDonneesDessinBasique::EcritObjet(TFlux& f) {
  // The field order here must match LitObjet: elements, scale, sections, coefficient, frame flag,
  // angle, offset parts.
  if (!ListeDonneesDessin.EcritObjet(f) || !f.EcritInteger(EchelleDessin) || !ListeCoupes.EcritListe(f) ||
      !f.EcritReal(CoeffDessinCoupes) || !f.EcritBoolean(EncadreCoupes) || !f.EcritReal(AngleCoupeProj) ||
      !ListeEcarts.EcritListe(f))
    return ResultObjet = false;
  return ResultObjet = true;
}

bool TDonneesDessinBasique::LitObjet(TFlux& f) {
  const int32_t niveau = foundation::ContexteFoundation().NiveauFichier.VersionFichierLue;
  ResultObjet = false;
  if (!ListeDonneesDessin.LitObjet(f)) return false;
  if (niveau >= kNiveauEchelle && !f.LitInteger(EchelleDessin)) return false;
  if (!ListeCoupes.LitListe(f) || !f.LitReal(CoeffDessinCoupes) || !f.LitBoolean(EncadreCoupes) ||
      !f.LitReal(AngleCoupeProj))
    return false;
  ListeEcarts.Clear();
  int32_t n = 0;
  if (!f.LitInteger(n)) return false;
  // A count above the bytes left in the stream (Restant) is rejected before any allocation, e.g. a
  // count of 2000000 with 100 bytes left fails at once.
  if (n > 0 && static_cast<uint64_t>(n) > f.Restant()) return false;
  for (int32_t i = 0; i < n; ++i) {
    auto e = std::make_unique<TDonneesEcart>();
    // Proprio is set before LitObjet runs on the new part.
    e->Proprio = this;
    // A failing part stops the read; the parts already read stay in the list.
    if (!e->LitObjet(f)) return false;
    ListeEcarts.Add(std::move(e));
  }
  return ResultObjet = true;
}

// --- Offset parts -----------------------------------------------------------------------------------

TDonneesEcart::TDonneesEcart() : ConfigEcart(CreeConfigDessin()) {
  // The reference shots point at its own ViseesEcart, so edits to that list reach the drawing
  // without another call.
  DefViseesDeRef(&ViseesEcart);
  TraitCadre = Motifs().TraitObjetDefaut.GetValeurTrait();
  EstEcart = true;
}

TDonneesEcart::~TDonneesEcart() { TDessinEcart::DelieDonnees(LeDessinEcart); }

bool TDonneesEcart::DessinVide() {
  // Asking for emptiness prunes ViseesEcart of null and deleted shots; a part with no shot left
  // counts as empty even if it holds elements.
  std::erase_if(ViseesEcart.Visees, [](const survey::TVisee* v) { return !v || v->AEffacer; });
  return ViseesEcart.Visees.empty() || TDonneesDessinBasique::DessinVide();
}

void TDonneesEcart::CalculePoints() {
  ContexteDessin& d = ContexteDrawing().Dessin;
  // The shared drawing offset is set to this part's position for the computation and restored
  // afterwards.
  GardeValeur<double> x(d.DecalageDessinX, PositX);
  GardeValeur<double> y(d.DecalageDessinY, PositY);
  CalculeDessin();
}

void TDonneesEcart::CopieReglages(const TDonneesEcart& e) {
  EchelleDessin = e.EchelleDessin;
  PositX = e.PositX;
  PositY = e.PositY;
  CoeffDessinEcart = e.CoeffDessinEcart;
  CadreEcart = e.CadreEcart;
  MargeCadre = e.MargeCadre;
  CouleurFiligr = e.CouleurFiligr;
  // The frame line style is copied only when the source has a frame; otherwise the default set by
  // the constructor stays.
  if (e.CadreEcart) TraitCadre = e.TraitCadre;
}

void TDonneesEcart::SelectTout(bool vSelecte) {
  Selecte = vSelecte;
  auto selection = [vSelecte](TListeDonneesDessin& l) {
    if (vSelecte)
      l.SelecTousObjets();
    else
      l.DeSelecTousObjets();
  };
  selection(ListeDonneesDessin);
  // Offset parts nested inside this one are left with their selection unchanged.
  for (TDonneesCoupe* c : ListeCoupes) selection(*c);
}

// Scales a point about CentreEcart in plan: its azimuth is kept and its distance multiplied by
// CoeffDessinEcart, e.g. 10 units out with coefficient 0.5 ends 5 units out; the result is
// rounded.
void TDonneesEcart::CalculePointsTransfo(foundation::TPoint& PtTmp) const {
  foundation::GardeTypeDessin plan(foundation::TTypeDeDessin::tddPlani);
  const foundation::TPointTopo p = PointPlan(PtTmp.X, PtTmp.Y);
  const double a = foundation::AzimutXY(CentreEcart, p);
  const double d = foundation::DistanceXY(CentreEcart, p);
  foundation::TPointTopo r;
  foundation::PointRayonne(CentreEcart, a, d * CoeffDessinEcart, true, r);
  PtTmp.X = foundation::Arrondi(r.X);
  PtTmp.Y = foundation::Arrondi(r.Y);
}

void TDonneesEcart::Nettoie(const survey::TSuppressions& s) {
  TDonneesDessinBasique::Nettoie(s);
  // ViseesEcart loses the removed shots directly; when no shot was removed it is left untouched.
  if (!s.Visees().empty())
    std::erase_if(ViseesEcart.Visees, [&](const survey::TVisee* v) { return s.ViseeSupprimee(v); });
}

bool TDonneesEcart::EcritObjet(TFlux& f) {
  if (!TDonneesDessinBasique::EcritObjet(f)) return false;
  InitES(f);
  EcrisInteger(ViseesEcart.Count());
  // Each shot is written by its IndexFichier, -1 for a null one; LitObjet skips negative indices.
  for (const survey::TVisee* v : ViseesEcart.Visees) EcrisInteger(v ? v->IndexFichier : -1);
  EcrisReal(PositX);
  EcrisReal(PositY);
  EcrisReal(CoeffDessinEcart);
  if (!EcrisBoolean(CadreEcart)) return false;
  TObjetTrait cadre;
  cadre.SetValeurTrait(TraitCadre);
  if (!cadre.EcritObjet(f)) return ResultObjet = false;
  // InitES is called again because the frame style wrote through its own object.
  InitES(f);
  EcrisInteger(MargeCadre);
  return EcrisInteger(static_cast<int32_t>(CouleurFiligr));
}

bool TDonneesEcart::LitObjet(TFlux& f) {
  ContexteDessin& d = ContexteDrawing().Dessin;
  // The depth counter grows for each nested read and is restored on return, even on failure; past
  // kProfondeurMaxEcarts levels the read fails before touching the stream.
  GardeValeur<int> profondeur(d.ProfondeurLecture, d.ProfondeurLecture + 1);
  if (d.ProfondeurLecture > kProfondeurMaxEcarts) return ResultObjet = false;
  const int32_t niveau = foundation::ContexteFoundation().NiveauFichier.VersionFichierLue;
  if (!TDonneesDessinBasique::LitObjet(f)) return false;
  InitES(f);
  int32_t n = 0;
  if (!LisInteger(n)) return false;
  // Each index takes 4 bytes, so more indices than a quarter of the bytes left are rejected; e.g.
  // 40 bytes left allow at most 10.
  if (n > 0 && static_cast<uint64_t>(n) > f.Restant() / 4) return ResultObjet = false;
  ViseesEcart.Visees.clear();
  // Indices resolve against the cave being drawn; with no such cave every non-negative index gives
  // a null entry.
  const survey::TCavite* cavite = d.CaviteDessinCourante;
  for (int32_t k = 0; k < n; ++k) {
    int32_t i = -1;
    if (!LisInteger(i)) return false;
    // A position beyond the cave's shots gives an empty entry, which
    // DessinVide drops.
    if (i >= 0) ViseesEcart.Add(cavite ? cavite->LaVisee(i) : nullptr);
  }
  LisReal(PositX);
  LisReal(PositY);
  LisReal(CoeffDessinEcart);
  if (!LisBoolean(CadreEcart)) return false;
  TObjetTrait cadre;
  cadre.EstCadreEcart = true;
  if (!cadre.LitObjet(f)) return ResultObjet = false;
  TraitCadre = cadre.GetValeurTrait();
  InitES(f);
  LisInteger(MargeCadre);
  // Older records hold no colour, so the part takes the current default watermark colour.
  if (niveau >= kNiveauCouleurFiligrane) {
    int32_t couleur = 0;
    if (LisInteger(couleur)) CouleurFiligr = static_cast<uint32_t>(couleur);
  } else {
    CouleurFiligr = d.CouleurFiligrane;
  }
  // Returns the ResultObjet left true by the successful base read; this method sets it only on the
  // failures above.
  return ResultObjet;
}

}  // namespace drawing
