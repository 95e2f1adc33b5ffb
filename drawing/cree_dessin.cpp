/*
 * Turns stored drawing elements into display objects placed in the layers of a layer set, for a
 * cave's main drawing, its cross sections, its offset parts and its sketches. Each element picks a
 * display class through a factory function (TClasseDessin), which builds the object; the element
 * then gives it coordinates and values, and the layer takes ownership. Section and part frames are
 * built before their contents but added to their layer after them, because their corners come from
 * the joined envelopes of those contents. MarqueEcart ties each content object to its frame, and
 * the layer deletions find contents through that link. Offset parts change the shared drawing
 * displacement and watermark colour only through guards that put them back.
 */
#include "drawing/cree_dessin.h"

#include <algorithm>
#include <numbers>

#include "drawing/contexte_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/croquis.h"
#include "drawing/def_symbole.h"
#include "drawing/deplacable.h"
#include "drawing/dessin_axe_gal.h"
#include "drawing/dessin_ferme.h"
#include "drawing/dessin_ligne.h"
#include "drawing/dessin_remplissage.h"
#include "drawing/dessin_symbole.h"
#include "drawing/dessin_texte.h"
#include "drawing/donnees_coupe.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/fonte.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/objet_trait.h"
#include "drawing/point_compo.h"
#include "foundation/transformation_vue.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

using foundation::TPoint;
using foundation::TRect;
using TOD = TypeObjetDessin;

namespace {

// Yields null when the pattern is not a line definition.
const TDefObjetTrait* Trait(TObjetMotifdeBase* motif) { return dynamic_cast<const TDefObjetTrait*>(motif); }

// An envelope joined from objects' envelopes; empty until the first.
struct Envel {
  TRect R{};
  bool Vide = true;
  // The first rectangle is copied rather than united, so the zero rectangle R starts with never
  // stretches the union.
  void Joint(const TRect& r) {
    if (Vide) {
      R = r;
      Vide = false;
    } else {
      TRect u;
      foundation::UnionRectY(R, r, u);
      R = u;
    }
  }
  // Recomputes the object's envelope first, so a freshly made object adds its current extent.
  void Joint(TObjetDessin& o) {
    o.CalculeEnveloppe();
    Joint(o.EnvelRect);
  }
};

// The layer deletions in SupprimeDessinCoupe and SupprimeDessinEcart find objects by this frame
// link.
void MarqueEcart(TObjetDessin* o, TObjetDessin* cadre) {
  o->EstObjetEcart = true;
  o->EcartDeRef = cadre;
}

// A text into the layer: along a curve with that initial scale, else a
// plain text with its dimensions.
TDessinTexte* CreeTexte(TObjetTexte& t, TCalque& calque, int32_t echelle, TObjetDessin* cadre) {
  // A text on a curve keeps the given scale as its initial one, while a plain text sizes itself
  // instead. When the element made another kind of object (a circle), the cast gives null: the
  // object stays in the layer, but the caller gets nothing.
  if (t.EstSurCourbe()) {
    auto* o = dynamic_cast<TTexteSurLigne*>(
        cadre ? t.CreeObjetDessinEcart(ClasseTexteSurLigne, calque, cadre) : t.CreeObjetDessin(ClasseTexteSurLigne, calque));
    if (o) o->EchelleDessinInitial = echelle;
    return o;
  }
  auto* o = dynamic_cast<TDessinTexte*>(cadre ? t.CreeObjetDessinEcart(ClasseTexte, calque, cadre)
                                              : t.CreeObjetDessin(ClasseTexte, calque));
  if (o) o->InitDimensions();
  return o;
}

// Only movable display objects get their dimensions initialised; other objects stay as made.
TObjetDessin* CreeSymbole(TObjetDonneesSymbole& s, TCalque& calque, TObjetDessin* cadre) {
  TObjetDessin* o =
      cadre ? s.CreeObjetDessinEcart(ClasseSymbole, calque, cadre) : s.CreeObjetDessin(ClasseSymbole, calque);
  if (auto* d = dynamic_cast<TDessinDeplacable*>(o)) d->InitDimensions();
  return o;
}

// The points of a display object scaled by the part (the axis points too).
void TransformePoints(const TDonneesEcart& ecart, TObjetDessin& o) {
  // Points are moved out and re-added one by one, so each goes through AjoutePointLoc at its
  // transformed place. Movable objects then resize, and lines clear their Bézier curve so that it
  // no longer follows the old points.
  if (auto* b = dynamic_cast<TDessinBasique*>(&o)) {
    std::vector<TPointDeBase> points = std::move(b->PointsList);
    b->PointsList.clear();
    for (const TPointDeBase& p : points) {
      TPoint q = p.PointLoc();
      ecart.CalculePointsTransfo(q);
      b->AjoutePointLoc(q.X, q.Y);
    }
    if (auto* d = dynamic_cast<TDessinDeplacable*>(b)) d->InitDimensions();
    if (auto* l = dynamic_cast<TDessinLigne*>(b)) l->CourbeBezier.clear();
  } else if (auto* a = dynamic_cast<TDessinAxeGal*>(&o)) {
    // The axis envelope is rebuilt from the moved points, with the first point's envelope starting
    // it, as in Envel.
    bool premier = true;
    for (auto& p : a->PointsAxe) {
      TPoint q = p->PointLoc();
      ecart.CalculePointsTransfo(q);
      p->FixePosition(q.X, q.Y);
      if (premier) {
        a->EnvelRect = p->EnvelRect;
        premier = false;
      } else {
        TRect u;
        foundation::UnionRectY(a->EnvelRect, p->EnvelRect, u);
        a->EnvelRect = u;
      }
    }
  }
  // The envelope is flagged as modified for every object, even one of neither kind, whose points
  // stay as they were.
  o.EnveloppeModifiee = true;
}

}  // namespace

// --- Display classes ----------------------------------------------------------

std::unique_ptr<TObjetDessin> ClasseLigne(TObjetMotifdeBase* motif, TObjetDonneesBasique* element) {
  // Each factory makes its display class from the element's pattern and hands ownership to the
  // caller. The line-like classes take the pattern as a line definition.
  return std::make_unique<TDessinLigne>(Trait(motif), element);
}
std::unique_ptr<TObjetDessin> ClasseFerme(TObjetMotifdeBase* motif, TObjetDonneesBasique* element) {
  return std::make_unique<TDessinFerme>(Trait(motif), element);
}
std::unique_ptr<TObjetDessin> ClasseCercle(TObjetMotifdeBase* motif, TObjetDonneesBasique* element) {
  return std::make_unique<TDessinCercle>(Trait(motif), element);
}
std::unique_ptr<TObjetDessin> ClasseRemplissage(TObjetMotifdeBase* motif, TObjetDonneesBasique* element) {
  return std::make_unique<TDessinRemplissage>(Trait(motif), element);
}
std::unique_ptr<TObjetDessin> ClasseTexte(TObjetMotifdeBase* motif, TObjetDonneesBasique* element) {
  return std::make_unique<TDessinTexte>(Trait(motif), element);
}
std::unique_ptr<TObjetDessin> ClasseTexteSurLigne(TObjetMotifdeBase* motif, TObjetDonneesBasique* element) {
  return std::make_unique<TTexteSurLigne>(Trait(motif), element);
}
std::unique_ptr<TObjetDessin> ClasseSymbole(TObjetMotifdeBase* motif, TObjetDonneesBasique* element) {
  // The symbol class takes the pattern as a symbol definition instead, which is null when the
  // pattern is not one.
  return std::make_unique<TDessinSymbole>(dynamic_cast<TDefSymbole*>(motif), element);
}

// Elements for which estSurfacique holds become closed shapes, and all others become lines.
TClasseDessin ClasseDeLigne(const TObjetDonneesBasique& ligne) {
  return ligne.estSurfacique() ? ClasseFerme : ClasseLigne;
}

// --- Element to display object -------------------------------------------------

TObjetDessin* TObjetDonneesBasique::CreeObjetDessin(TClasseDessin TypeDessin, TCalque& UnCalque) {
  // A circle element becomes a circle whatever class the caller asks for. The object gets its
  // layer, coordinates and values before the layer takes ownership, and the caller receives the
  // pointer the layer returns.
  std::unique_ptr<TObjetDessin> o = EstCercle ? ClasseCercle(MotifDessin, this) : TypeDessin(MotifDessin, this);
  o->CalqueObjet = &UnCalque;
  // Coordinates come first, then the values, which kinds such as texts set through their own
  // AffecteValeurs.
  AffecteCoord(*o);
  AffecteValeurs(*o);
  return UnCalque.AjouteObjet(std::move(o));
}

TObjetDessin* TObjetDonneesBasique::CreeObjetDessinEcart(TClasseDessin TypeDessin, TCalque& UnCalque,
                                                         TObjetDessin* UnDessinEcart) {
  TObjetDessin* o = CreeObjetDessin(TypeDessin, UnCalque);
  MarqueEcart(o, UnDessinEcart);
  return o;
}

TObjetDessin* TObjetDonneesBasique::CreeObjetDessinFiligrane(TClasseDessin TypeDessin, TCalque& UnCalque,
                                                             TObjetDessin* UnDessinEcart) {
  TObjetDessin* o = CreeObjetDessinEcart(TypeDessin, UnCalque, UnDessinEcart);
  o->EstDessinFiligrane = true;
  return o;
}

void TObjetDonneesBasique::AffecteCoord(TObjetDessin& UnObjetDessin) {
  auto* d = dynamic_cast<TDessinBasique*>(&UnObjetDessin);
  if (d != nullptr) {
    // Points that are null or not PointOk are skipped. For example, three points with the second
    // not ok give an object with two points.
    d->PointsList.clear();
    for (const TPointDessin* p : Points)
      if (p != nullptr && p->PointOk) d->AjoutePointReel(p->Xhab, p->Yhab);
  }
  UnObjetDessin.LieElement(this);
  // -1 marks a display object without a scale, which then takes the element's initial scale.
  if (d != nullptr && d->CoeffEchelleDessin == -1) d->CoeffEchelleDessin = EchelleInitiale;
}

void TObjetTexte::AffecteValeurs(TObjetDessin& UnObjetDessin) {
  auto* t = dynamic_cast<TDessinTexte*>(&UnObjetDessin);
  if (t == nullptr) return;
  t->tdTexte = UnTexte;
  t->tdEstHoriz = Horiz;
  t->tdAlignTexte = Alignement;
  t->tdTypeFleche = TypeFleche;
  t->tdFonte = UneFonte();
  t->tdTypeInfo = TypeInfo;
  // A text with a scale other than -1 keeps it. One with -1 takes the view's font scale, unless
  // EchelleTexteParTexte is set, in which case it keeps even -1. For example, CoeffTexte -1 with
  // the flag off gives Vue.EchelleFontes.
  t->EchelleTexte =
      ContexteDrawing().Dessin.EchelleTexteParTexte || CoeffTexte != -1 ? CoeffTexte : foundation::ContexteFoundation().Vue.EchelleFontes;
  if (TypeInfo == 3) {
    t->tdEstPolygo = true;
    t->tdPointPolyRef = PointDeRef;
  }
}

// The fill refers to the display lines already made for its outline elements, so those lines must
// exist first. Outline elements without a display object, or whose display is not a line, are
// skipped.
TObjetDessin* TObjetDonneesRemplir::CreeDessinRempli(TCalque& UnCalque) {
  TObjetDessin* o = CreeObjetDessin(ClasseRemplissage, UnCalque);
  auto* r = dynamic_cast<TDessinRemplissage*>(o);
  if (r == nullptr) return o;
  for (TObjetDonneesBasique* l : ListePoly) {
    auto* ligne = l != nullptr ? dynamic_cast<TDessinLigne*>(l->LObjetDessin) : nullptr;
    if (ligne == nullptr) continue;
    r->ListeLignes.push_back(ligne);
    // An invisible line for which GraphRempli gives nothing gets this fill as its parent; any
    // other line keeps its parent.
    if (!ligne->EstVisible && ligne->GraphRempli() == nullptr) ligne->ObjetRempliParent = r;
  }
  return o;
}

// --- Drawings into layers --------------------------------------------------------

void CreeDessin(TJeuCalques& UneFiche, TListeDonneesDessin& UnDessin, int32_t Echelle) {
  // Fills come after lines because they look up the display lines of their outline elements.
  const bool alti = foundation::EstDessinAlti();
  ContexteDessin& d = ContexteDrawing().Dessin;
  for (TObjetTexte* t : UnDessin.LesTextes) {
    TDessinTexte* o = CreeTexte(*t, UneFiche[TOD::odTexte], Echelle, nullptr);
    if (!alti || o == nullptr || t->EstSurCourbe()) continue;
    // The top of the text raises the drawing's extent.
    o->CalculeEnveloppe();
    // The envelope divided by 1000, plus Zmin, gives the text's top; for example, 25000 with Zmin
    // 120 gives 145. Texts on curves and plan drawings leave the extent alone. An undefined
    // maximum is replaced outright, whatever its value, rather than compared with.
    const double haut = std::max(o->EnvelRect.Top, o->EnvelRect.Bottom) / 1000.0 + foundation::ContexteFoundation().Vue.Zmin;
    if (d.YMaxDessin == foundation::ValeurIndefinie)
      d.YMaxDessin = haut;
    else
      d.YMaxDessin = std::max(d.YMaxDessin, haut);
  }
  for (TObjetDonneesSymbole* s : UnDessin.LesSymboles) CreeSymbole(*s, UneFiche[TOD::odHabillage], nullptr);
  for (TObjetDonneesBasique* l : UnDessin.LesMultiPoints)
    l->CreeObjetDessin(ClasseDeLigne(*l), UneFiche[l->estHabillage() ? TOD::odHabillage : TOD::odDessin]);
  for (TObjetDonneesRemplir* r : UnDessin.LesRemplissages) r->CreeDessinRempli(UneFiche[TOD::odDessin]);
}

// Every element goes into the one given layer, which is flagged as modified. Texts get initial
// scale 0, and fills still follow the lines they refer to.
void CreeDessinFdp(TJeuCalques& UneFiche, TListeDonneesDessin& UnDessin, TypeObjetDessin Calque) {
  TCalque& calque = UneFiche[Calque];
  calque.CalqueModifie = true;
  for (TObjetDonneesBasique* l : UnDessin.LesMultiPoints) l->CreeObjetDessin(ClasseDeLigne(*l), calque);
  for (TObjetDonneesRemplir* r : UnDessin.LesRemplissages) r->CreeDessinRempli(calque);
  for (TObjetDonneesSymbole* s : UnDessin.LesSymboles) CreeSymbole(*s, calque, nullptr);
  for (TObjetTexte* t : UnDessin.LesTextes) CreeTexte(*t, calque, 0, nullptr);
}

void CreeDessinCavite(TJeuCalques& UneFiche, TDonneesDessinBasique& UnDessin) {
  // Main drawing first, then sections, then parts; each part draws its own sections.
  CreeDessin(UneFiche, UnDessin.ListeDonneesDessin, UnDessin.EchelleDessin);
  // Invalid sections leave the drawing, with whatever display they still had.
  UnDessin.ListeCoupes.SupprimeSi([&](TDonneesCoupe* c) {
    if (c->ObjetValide()) return false;
    c->SupprimeDessinCoupe(UneFiche);
    return true;
  });
  // Sections are drawn at the drawing's scale.
  for (TDonneesCoupe* c : UnDessin.ListeCoupes) c->CreeObjetDessin(UneFiche, UnDessin.EchelleDessin);
  for (TDonneesEcart* e : UnDessin.ListeEcarts) e->CreeObjetDessin(UneFiche);
}

void CreeTextesDessinCavite(TJeuCalques& UneFiche, TDonneesDessinBasique& UnDessin) {
  TListeDonneesDessin& l = UnDessin.ListeDonneesDessin;
  // Texts for which CalculePoints gives fewer than two points are removed from the list for good,
  // not merely skipped.
  l.LesTextes.SupprimeSi([](TObjetTexte* t) { return t->CalculePoints() < 2; });
  for (TObjetTexte* t : l.LesTextes) CreeTexte(*t, UneFiche[TOD::odTexte], UnDessin.EchelleDessin, nullptr);
  // Only texts are remade here. Each section and part recomputes its points first, and its texts
  // are tied to the existing frame (LeDessinCoupe, LeDessinEcart).
  for (TDonneesCoupe* c : UnDessin.ListeCoupes) {
    c->CalculePoints();
    for (TObjetTexte* t : c->LesTextes)
      CreeTexte(*t, UneFiche[TOD::odCoupesTexte], UnDessin.EchelleDessin, c->LeDessinCoupe);
  }
  for (TDonneesEcart* e : UnDessin.ListeEcarts) {
    e->CalculePoints();
    for (TObjetTexte* t : e->ListeDonneesDessin.LesTextes)
      CreeTexte(*t, UneFiche[TOD::odEcartsTexte], e->EchelleDessin, e->LeDessinEcart);
    // A scaled part scales its texts about its centre, as when it was built.
    if (e->CoeffDessinEcart != 1 && e->LeDessinEcart) e->TransfoDessinBasique(UneFiche[TOD::odEcartsTexte]);
  }
}

namespace {

void CreeDessinPkTp(TJeuCalques& UneFiche, TListeDonneesDessin& dessin, TListeElements<TCoupePkTp>& coupes) {
  // Sketches flag the layer set and use the sketch layer throughout. Their sections get scale -1,
  // which reaches CalculePointsHabi as -0.001.
  UneFiche.EstDessinPkTp = true;
  CreeDessinFdp(UneFiche, dessin, TOD::odPkTp);
  for (TCoupePkTp* c : coupes) c->CreeObjetDessin(UneFiche, -1);
}

}  // namespace

void CreeDessinPkTpPlani(TJeuCalques& UneFiche, TDessinPkTp& UnCroquis) {
  CreeDessinPkTp(UneFiche, UnCroquis.pktpDessinPlani, UnCroquis.pktpCoupesPlani);
}

void CreeDessinPkTpAlti(TJeuCalques& UneFiche, TDessinPkTp& UnCroquis) {
  CreeDessinPkTp(UneFiche, UnCroquis.pktpDessinAltiOr, UnCroquis.pktpCoupesAlti);
}

// --- Cross sections -------------------------------------------------------------

void TDonneesCoupe::CreeObjetDessin(TJeuCalques& UneFiche, int32_t vEchDessin) {
  // The frame is made first so that the contents can be tied to it, but it enters its layer last,
  // once its corners are known.
  const bool croquis = CoupePkTp;
  auto cadre = std::make_unique<TDessinCoupe>(this);
  TDessinCoupe* fr = cadre.get();
  fr->Legende = LegendeCoupe;
  fr->Inverse = DessineInverse();
  fr->DessinPktp = CoupePkTp;
  fr->dDecalDesX = DecalDesX;
  fr->dDecalDesY = DecalDesY;
  fr->LieDonnees(LeDessinCoupe);

  // The scale is passed divided by 1000, so 500 gives 0.5. The section point is then placed in
  // view coordinates from Xhab, Yhab.
  CalculePointsHabi(vEchDessin / 1000.0);
  TPointDessin& P = *PointPosition;
  const TPoint pLoc = foundation::XYVersDessin(P.Xhab, P.Yhab);
  P.XLoc = pLoc.X;
  P.YLoc = pLoc.Y;

  // In a sketch, the survey pieces go to the sketch layer as well.
  TCalque& calqueLever = UneFiche[croquis ? TOD::odPkTp : TOD::odCoupesLever];
  auto axe = std::make_unique<TDessinAxeCoupe>(this, P.Xhab, P.Yhab);
  MarqueEcart(axe.get(), fr);
  const TRect envelAxe = axe->Point.EnvelRect;
  calqueLever.AjouteObjet(std::move(axe));
  // Each splay shot becomes a two-point line from the section point, its vector scaled by
  // LeCoeffDessinCoupe. For example, (2, -1) with coefficient 1.5 ends at (Xhab+3, Yhab-1.5).
  for (int i = 0; i < LesPointsHabi.Count(); ++i) {
    const foundation::TPointTopo h = LesPointsHabi.UnObjet(i)->PtTopo();
    auto v = std::make_unique<TDessinViseeHabi>(nullptr, &Motifs().TraitViseesAnnexes);
    v->AjoutePointReel(P.Xhab, P.Yhab);
    v->AjoutePointReel(P.Xhab + h.X * LeCoeffDessinCoupe, P.Yhab + h.Y * LeCoeffDessinCoupe);
    MarqueEcart(v.get(), fr);
    calqueLever.AjouteObjet(std::move(v));
  }

  // tout gathers the axis, texts and lines for the frame; lignes gathers only the axis and lines.
  // Symbols and fills join neither.
  Envel tout, lignes;
  tout.Joint(envelAxe);
  lignes.Joint(envelAxe);
  for (TObjetTexte* t : LesTextes)
    if (TDessinTexte* o = CreeTexte(*t, UneFiche[TOD::odCoupesTexte], vEchDessin, fr)) tout.Joint(*o);
  for (TObjetDonneesSymbole* s : LesSymboles) CreeSymbole(*s, UneFiche[TOD::odCoupesHabillage], fr);
  for (TObjetDonneesBasique* l : LesMultiPoints) {
    const TOD k = croquis ? TOD::odPkTp : (l->estHabillage() ? TOD::odCoupesHabillage : TOD::odCoupesDessin);
    TObjetDessin* o = l->CreeObjetDessinEcart(ClasseDeLigne(*l), UneFiche[k], fr);
    tout.Joint(*o);
    lignes.Joint(o->EnvelRect);
  }
  for (TObjetDonneesRemplir* r : LesRemplissages) MarqueEcart(r->CreeDessinRempli(UneFiche[TOD::odCoupesDessin]), fr);

  // While the frame is built, EnvelCoupe holds every content the frame encloses, and Enveloppe
  // reads it after this assignment.
  EnvelCoupe = tout.R;
  foundation::TEnveloppe env;
  Enveloppe(env);
  // Points 0 to 3 are the corners (bottom-left, top-left, top-right, bottom-right). Points 4 and 5
  // are the cut line at the section point's height, and 6 and 7 are the gallery limits, in SlH/Z
  // for an elevation and X/Y for a plan. Width and height are read from corners 0 and 2.
  fr->AjoutePointReel(env.XGauche, env.YBas);
  fr->AjoutePointReel(env.XGauche, env.YHaut);
  fr->AjoutePointReel(env.XDroite, env.YHaut);
  fr->AjoutePointReel(env.XDroite, env.YBas);
  fr->AjoutePointReel(env.XCoupeGauche, P.Yhab);
  fr->AjoutePointReel(env.XCoupeDroite, P.Yhab);
  const bool alti = foundation::EstDessinAlti();
  fr->AjoutePointReel(alti ? env.LimGalGauche.SlH : env.LimGalGauche.X, alti ? env.LimGalGauche.Z : env.LimGalGauche.Y);
  fr->AjoutePointReel(alti ? env.LimGalDroite.SlH : env.LimGalDroite.X, alti ? env.LimGalDroite.Z : env.LimGalDroite.Y);
  fr->LCoupe = fr->UnPointDeBase(2).XLoc - fr->UnPointDeBase(0).XLoc;
  fr->HCoupe = fr->UnPointDeBase(2).YLoc - fr->UnPointDeBase(0).YLoc;
  fr->PtCentre = fr->UnPtDeBaseLoc(0);
  // The arrow angle is turned half a turn from the stored one.
  fr->AngleTraitFleche = AngleFleche - std::numbers::pi;
  fr->CreeDessinFleche();
  fr->InitDimensions();
  // The frame's envelope is the rectangle of its four corners.
  Envel coins;
  for (int i = 0; i < 4; ++i) coins.Joint(fr->UnPointDeBase(i).EnvelRect);
  fr->EnvelRect = coins.R;
  // The envelope was set by hand, so it is marked as not modified to let that rectangle stand.
  fr->EnveloppeModifiee = false;
  UneFiche[croquis ? TOD::odPkTp : TOD::odCoupes].AjouteObjet(std::move(cadre));
  // Once the frame is placed, EnvelCoupe keeps only the axis and lines.
  EnvelCoupe = lignes.R;
}

void TDonneesCoupe::SupprimeDessinCoupe(TJeuCalques& UneFiche) {
  // A section never drawn has nothing to remove. Otherwise its contents go from every layer a
  // section may use, the sketch layer included, before the frame itself is removed.
  if (LeDessinCoupe == nullptr) return;
  const TObjetDessin* cadre = LeDessinCoupe;
  for (const TOD k : {TOD::odCoupesLever, TOD::odCoupesDessin, TOD::odCoupesHabillage, TOD::odCoupesTexte, TOD::odPkTp})
    UneFiche[k].SupprimeObjetsEcart(cadre);
  UneFiche[CoupePkTp ? TOD::odPkTp : TOD::odCoupes].SupprimeObjet(LeDessinCoupe);
  TDessinEcart::DelieDonnees(LeDessinCoupe);
}

// --- Offset parts ---------------------------------------------------------------

void TDonneesEcart::CreeDessinFiligrane(TJeuCalques& UneFiche, TObjetDessin* UnDessinEcart) {
  ContexteDessin& d = ContexteDrawing().Dessin;
  // A watermark's colour becomes the current one (a new watermark takes
  // it); the copies of a part without watermark are drawn in its colour all
  // the same.
  const uint32_t courante = CouleurFiligr != 0xFFFFFF ? CouleurFiligr : d.CouleurFiligraneCourante;
  GardeValeur<uint32_t> couleur(d.CouleurFiligraneCourante, CouleurFiligr);
  {
    // The displacement is zero only while CalculeDessin runs; the braces end these guards before
    // the copies are made.
    GardeValeur<double> x(d.DecalageDessinX, 0.0);
    GardeValeur<double> y(d.DecalageDessinY, 0.0);
    CalculeDessin();
  }
  TCalque& calque = UneFiche[TOD::odAutreNiveau];
  TListeDonneesDessin& l = ListeDonneesDessin;
  for (TObjetDonneesBasique* e : l.LesMultiPoints)
    if (e->EstFiligrane) e->CreeObjetDessinFiligrane(ClasseDeLigne(*e), calque, UnDessinEcart);
  for (TObjetDonneesRemplir* r : l.LesRemplissages) {
    if (!r->EstFiligrane) continue;
    // The fill uses the plain watermark style only while it is created; the guard then puts the
    // element's pattern back.
    GardeValeur<TObjetMotifdeBase*> motif(r->MotifDessin, &Motifs().TraitFiligranePlein);
    TObjetDessin* o = r->CreeDessinRempli(calque);
    MarqueEcart(o, UnDessinEcart);
    o->EstDessinFiligrane = true;
  }
  CalculePoints();
  // This changes the value the guard restores on exit. If an exception comes before this line, the
  // old colour comes back instead.
  couleur.Remplace(courante);
}

void TDonneesEcart::TransfoDessinBasique(TCalque& UnCalque) {
  // Only objects tied to this part's frame are transformed; objects of other parts in the same
  // layer stay as they are.
  for (auto& o : UnCalque.ObjetsDessines)
    if (o->EcartDeRef == LeDessinEcart) TransformePoints(*this, *o);
}

void TDonneesEcart::CreeObjetDessin(TJeuCalques& UneFiche) {
  auto cadre = std::make_unique<TDessinEcart>(this);
  TDessinEcart* fr = cadre.get();
  fr->ObjetMotif = &Motifs().TraitEnveloppe;
  fr->EstVisible = true;
  fr->LieDonnees(LeDessinEcart);

  // Watermark copies are made before the axis and the contents, with the frame already linked to
  // the data.
  CreeDessinFiligrane(UneFiche, fr);
  fr->Encadre = CadreEcart;
  fr->TraitCadre = TraitCadre;

  Envel envel;
  const bool vide = DessinVide();
  // The survey axis, split where the shots stop chaining.
  {
    ContexteDessin& d = ContexteDrawing().Dessin;
    // The survey is drawn displaced by the part's position (PositX, PositY), and the guards
    // restore the displacement when the block ends.
    GardeValeur<double> x(d.DecalageDessinX, PositX);
    GardeValeur<double> y(d.DecalageDessinY, PositY);
    // Station marks are cleared first, because the chaining test below reads them.
    for (survey::TVisee* v : ViseesEcart.Visees) {
      if (v == nullptr) continue;
      if (v->PointStation) v->PointStation->Marque = false;
      if (v->PointVise) v->PointVise->Marque = false;
    }
    TCalque& calque = UneFiche[TOD::odEcartsLevers];
    auto axe = std::make_unique<TDessinAxeGal>();
    auto ferme = [&]() {
      if (axe->PointsAxe.empty()) return;
      MarqueEcart(axe.get(), fr);
      // Axis pieces widen the envelope only when the part has no drawing, so an empty part is
      // framed by its survey.
      if (vide) envel.Joint(axe->EnvelRect);
      calque.AjouteObjet(std::move(axe));
    };
    for (survey::TVisee* v : ViseesEcart.Visees) {
      if (v == nullptr || v->PtOrigCalc == nullptr || v->PtCalc == nullptr) continue;
      // A shot whose origin no earlier shot reached starts a new axis piece. For example, with
      // A→B, B→C and D→E, the third shot starts a second piece.
      if (!axe->PointsAxe.empty() && !v->PtOrigCalc->Marque) {
        ferme();
        axe = std::make_unique<TDessinAxeGal>();
      }
      axe->AjouteTrait(v);
      v->PtOrigCalc->Marque = true;
      v->PtCalc->Marque = true;
    }
    ferme();
    // Marks are cleared again, the shots' own marks included, so the shared points are left
    // unmarked.
    for (survey::TVisee* v : ViseesEcart.Visees) {
      if (v == nullptr) continue;
      v->Marque = false;
      if (v->PointStation) v->PointStation->Marque = false;
      if (v->PointVise) v->PointVise->Marque = false;
    }
  }

  TListeDonneesDessin& l = ListeDonneesDessin;
  for (TObjetTexte* t : l.LesTextes)
    if (TDessinTexte* o = CreeTexte(*t, UneFiche[TOD::odEcartsTexte], EchelleDessin, fr)) envel.Joint(*o);
  for (TObjetDonneesSymbole* s : l.LesSymboles) CreeSymbole(*s, UneFiche[TOD::odEcartsHabillage], fr);
  for (TObjetDonneesBasique* e : l.LesMultiPoints) {
    TObjetDessin* o = e->CreeObjetDessinEcart(
        ClasseDeLigne(*e), UneFiche[e->estHabillage() ? TOD::odEcartsHabillage : TOD::odEcartsDessin], fr);
    envel.Joint(*o);
  }
  for (TObjetDonneesRemplir* r : l.LesRemplissages) {
    TObjetDessin* o = r->CreeDessinRempli(UneFiche[TOD::odEcartsDessin]);
    MarqueEcart(o, fr);
    // Only fills that found outline lines widen the envelope.
    if (auto* rr = dynamic_cast<TDessinRemplissage*>(o); rr && !rr->ListeLignes.empty()) envel.Joint(*o);
  }

  // The part's sections are drawn at its scale, and their frames are tied to the part's frame.
  for (TDonneesCoupe* c : ListeCoupes) {
    c->CreeObjetDessin(UneFiche, EchelleDessin);
    if (c->LeDessinCoupe) MarqueEcart(c->LeDessinCoupe, fr);
  }

  TRect r = envel.R;
  const bool transfo = CoeffDessinEcart != 1;
  // A scale other than 1 takes the envelope's centre as CentreEcart and transforms every content
  // layer about it. The rectangle r itself stays untransformed, so the corners are transformed one
  // by one below.
  if (transfo) {
    CentreEcart = foundation::PtTopoXY((static_cast<double>(r.Left) + r.Right) / 2,
                                       (static_cast<double>(r.Top) + r.Bottom) / 2);
    for (const TOD k : {TOD::odEcartsLevers, TOD::odEcartsDessin, TOD::odEcartsHabillage, TOD::odEcartsTexte})
      TransfoDessinBasique(UneFiche[k]);
  }
  if (CadreEcart) {
    // The margin is multiplied by 1000 and widens whichever field is the top. For example, Top
    // 5000, Bottom 1000 and margin 1 give Top 6000 and Bottom 0.
    const int32_t marge = MargeCadre * 1000;
    const bool haut = r.Top >= r.Bottom;
    r.Left -= marge;
    r.Right += marge;
    (haut ? r.Top : r.Bottom) += marge;
    (haut ? r.Bottom : r.Top) -= marge;
  }
  // Corners follow the same order as for sections. The centre is taken from the margined but
  // untransformed rectangle.
  const int32_t bas = std::min(r.Top, r.Bottom), hautY = std::max(r.Top, r.Bottom);
  for (TPoint p : {TPoint{r.Left, bas}, TPoint{r.Left, hautY}, TPoint{r.Right, hautY}, TPoint{r.Right, bas}}) {
    if (transfo) CalculePointsTransfo(p);
    fr->AjoutePointLoc(p.X, p.Y);
  }
  fr->PtCentre = foundation::PtTopoXY((static_cast<double>(r.Left) + r.Right) / 2, (static_cast<double>(bas) + hautY) / 2);
  fr->InitDimensions();
  UneFiche[TOD::odEcarts].AjouteObjet(std::move(cadre));
}

void TDonneesEcart::SupprimeDessinEcart(TJeuCalques& UneFiche) {
  // Contents go from every part layer, watermarks included, then the sections are removed, and the
  // frame goes last.
  if (LeDessinEcart != nullptr) {
    for (const TOD k : {TOD::odEcartsGaleries, TOD::odEcartsLevers, TOD::odEcartsDessin, TOD::odEcartsHabillage,
                        TOD::odEcartsTexte, TOD::odAutreNiveau})
      UneFiche[k].SupprimeObjetsEcart(LeDessinEcart);
  }
  // The sections' frames belong to the part: their contents go first.
  for (TDonneesCoupe* c : ListeCoupes) c->SupprimeDessinCoupe(UneFiche);
  if (LeDessinEcart != nullptr) UneFiche[TOD::odEcarts].SupprimeObjet(LeDessinEcart);
  TDessinEcart::DelieDonnees(LeDessinEcart);
}

}  // namespace drawing
