/*
 * Implements a drawn line of a survey drawing: an ordered list of drawing points plus a reference
 * to the pattern that styles it. The pattern is stored in the stream as an origin code and an
 * index into one of the lists chosen by ListeDesMotifs. An index below -1 carries a sketch colour
 * instead of a position. LitObjet must read the fields in the order EcritObjet writes them, and
 * each newer field is gated by the level of the file being read. The other methods edit the
 * points, copy the line, and repair pattern or sight references after deletions or library
 * changes.
 */
#include "drawing/objet_donnees_basique.h"

#include <cmath>

#include "drawing/contexte_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/objet_dessin.h"
#include "drawing/ports_motifs.h"
#include "foundation/bezier.h"
#include "foundation/niveau_fichier.h"
#include "survey/suppressions.h"
#include "survey/visee.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

using foundation::TFlux;
using foundation::TPointTopo;

namespace {

// Levels from which a field is present in the stream: the pattern's origin code (511), the sums of
// a sketch line (222), the watermark flag (203), the circle flag (220) and a list of fills of its
// own (500).
constexpr int32_t kNiveauOrigine = 511;
constexpr int32_t kNiveauSommesCroquis = 222;
constexpr int32_t kNiveauFiligrane = 203;
constexpr int32_t kNiveauCercle = 220;
constexpr int32_t kNiveauRemplis = 500;

int32_t Niveau() { return foundation::ContexteFoundation().NiveauFichier.VersionFichierLue; }

}  // namespace

// --- Pattern references ------------------------------------------------------------------

int32_t PositionMotif(const TObjetMotifdeBase* m) {
  // Position of the pattern in its owning list, or the index it was given in a file when no list
  // owns it; -1 for no pattern.
  if (!m) return -1;
  return m->ListeProprio ? m->ListeProprio->IndexOf(m) : m->IndexFichier;
}

// Origin code of the library holding the pattern, taken from the owning list when there is one; -1
// for no pattern.
int32_t OrigineMotif(const TObjetMotifdeBase* m) {
  if (!m) return -1;
  return m->ListeProprio ? m->ListeProprio->CodeOrigine : m->CodeOrigineMotif;
}

// Origin 0 is the document's network lists. Origin 1 is the Therion lists being read if any,
// otherwise the loaded Therion set. Any other origin, or an absent set, gives null. In a sketch,
// fonts, symbols and line styles come from the sketch (DTT) lists, but fills never do.
TListeMotifsBase* ListeDesMotifs(int32_t origine, TGenreMotifElement genre, bool croquis, int32_t niveau) {
  tListeMtf* therion = Motifs().TherionEnLecture ? Motifs().TherionEnLecture : Motifs().ListesMtfTherion.get();
  tListeMtf* b = origine == 0 ? ContexteDrawing().Dessin.ListesMtfReseau : origine == 1 ? therion : nullptr;
  if (!b) return nullptr;
  switch (genre) {
    case TGenreMotifElement::Fonte:
      return croquis ? static_cast<TListeMotifsBase*>(&b->FontesDTT) : &b->ListeFontes;
    case TGenreMotifElement::Symbole:
      return croquis ? &b->SymbolesDTT : &b->ListeSymboles;
    case TGenreMotifElement::Rempli:
      // Fills were line styles in older files.
      return niveau < kNiveauRemplis ? &b->ListeTraits : &b->ListeRemplis;
    case TGenreMotifElement::Trait:
      return croquis ? &b->MotifsDTT : &b->ListeTraits;
  }
  return nullptr;
}

// Pattern used per kind when a reference cannot be resolved; fonts have none, so a font reference
// becomes null.
TObjetMotifdeBase* MotifDeSecours(TGenreMotifElement genre) {
  switch (genre) {
    case TGenreMotifElement::Trait:
      return &Motifs().TraitNonTrouve;
    case TGenreMotifElement::Rempli:
      return &Motifs().RempliNonTrouve;
    case TGenreMotifElement::Symbole:
      return Motifs().SymboleDeSecours();
    case TGenreMotifElement::Fonte:
      return nullptr;
  }
  return nullptr;
}

// A pattern the relocation does not replace is returned unchanged; one it replaces with nothing
// falls back to MotifDeSecours of the kind.
TObjetMotifdeBase* MotifReloge(const TRelogeMotifs& reloge, TObjetMotifdeBase* m, TGenreMotifElement genre) {
  if (!m || !reloge.Remplace(m)) return m;
  TObjetMotifdeBase* nouveau = reloge.Reloge(m);
  return nouveau ? nouveau : MotifDeSecours(genre);
}

// A linked drawing object is told to unlink through DelieElement before this record is destroyed.
TObjetDonneesBasique::~TObjetDonneesBasique() {
  if (LObjetDessin != nullptr) LObjetDessin->DelieElement();
}

// Writes the origin code, the index and EchelleInitiale. A sketch colour is stored as CouleurPkTp
// - 100: CouleurPkTp 97 writes index -3, which LitReferenceMotif turns back into 97. With no
// pattern the index is -1, and vOrigineMotifs keeps its last value.
bool TObjetDonneesBasique::EcritReferenceMotif(int32_t& index) {
  index = -1;
  if (MotifDessin) {
    vOrigineMotifs = OrigineMotif(MotifDessin);
    // A sketch line keeps its colour; outside a sketch too while it is still
    // drawn in its sketch colour.
    if (CouleurPkTp > 0 && (ContexteDrawing().Dessin.ContexteCroquis || MotifDessin == TraitCroquis(CouleurPkTp - 100)))
      index = CouleurPkTp - 100;
    else
      index = PositionMotif(MotifDessin);
  }
  EcrisInteger(vOrigineMotifs);
  EcrisInteger(index);
  return EcrisReal(EchelleInitiale);
}

// Reads what EcritReferenceMotif writes and resolves the pattern. Files below level 511 have no
// origin code and refer to the document's lists (origin 0). Returns false on a read failure, or
// when a non-negative index is past the end of its list and the kind does not tolerate it.
bool TObjetDonneesBasique::LitReferenceMotif(int32_t& index) {
  const int32_t niveau = Niveau();
  int32_t origine = 0;
  index = -1;
  if (niveau >= kNiveauOrigine) LisInteger(origine);
  LisInteger(index);
  LisReal(EchelleInitiale);
  // Fields are applied only once the three reads succeeded.
  if (!ResultObjet) return false;
  vOrigineMotifs = origine;
  MotifDessin = nullptr;
  const TGenreMotifElement genre = GenreMotif();
  // Indexes are looked up only for origins 0 and 1; otherwise the pattern stays null unless a case
  // below sets it.
  if (index >= 0 && (origine == 0 || origine == 1)) {
    TListeMotifsBase* liste = ListeDesMotifs(origine, genre, ContexteDrawing().Dessin.ContexteCroquis, niveau);
    if (liste && index < liste->Count())
      MotifDessin = liste->LeMotifDeBase(index);
    else if (!IndexMotifTolere())
      return ResultObjet = false;
  }
  // Origin -1 gets the kind's fallback pattern; a sketch colour below can still override it for
  // line styles.
  if (origine == -1) MotifDessin = MotifDeSecours(genre);
  // Index -3 gives CouleurPkTp 97. Only line styles take the sketch style of that colour; other
  // kinds keep the pattern found above.
  if (index < -1) {
    CouleurPkTp = index + 100;
    if (genre == TGenreMotifElement::Trait) MotifDessin = const_cast<TObjetTrait*>(TraitCroquis(index));
  }
  return ResultObjet;
}

// The four sums are written in this order, and LitSommes reads them in the same order.
bool TObjetDonneesBasique::EcritSommes() {
  EcrisReal(SommePlani);
  EcrisReal(SommeAlti);
  EcrisReal(SommeN1);
  return EcrisReal(SommeN2);
}

bool TObjetDonneesBasique::LitSommes() {
  LisReal(SommePlani);
  LisReal(SommeAlti);
  LisReal(SommeN1);
  return LisReal(SommeN2);
}

// Files below level 203 have no watermark flag, and EstFiligrane is left untouched. In older files
// a watermark is followed by colour integers to skip: two at levels 203 to 205, one up to 505,
// none from 506.
bool TObjetDonneesBasique::LitFiligrane() {
  const int32_t niveau = Niveau();
  if (niveau < kNiveauFiligrane) return ResultObjet;
  LisBoolean(EstFiligrane);
  if (ResultObjet && EstFiligrane) {
    // The watermark colour of older files.
    int32_t ignore = 0;
    if (niveau <= 205) LisInteger(ignore);
    if (niveau < 506) LisInteger(ignore);
  }
  return ResultObjet;
}

// --- Line record ---------------------------------------------------------------------------

bool TObjetDonneesBasique::EcritObjet(TFlux& f) {
  // The points come before this object's own record; a failure there stops the write with
  // ResultObjet false.
  if (!Points.EcritListe(f)) return ResultObjet = false;
  InitES(f);
  int32_t index = -1;
  EcritReferenceMotif(index);
  // Sums are written in a sketch, and for a sketch colour anywhere, matching the condition
  // LitObjet reads them under.
  if (ContexteDrawing().Dessin.ContexteCroquis || index < -1) EcritSommes();
  EcrisBoolean(EstFiligrane);
  return EcrisBoolean(EstCercle);
}

bool TObjetDonneesBasique::LitObjet(TFlux& f) {
  if (!Points.LitListe(f)) return ResultObjet = false;
  const int32_t niveau = Niveau();
  InitES(f);
  int32_t index = -1;
  if (!LitReferenceMotif(index)) return false;
  // Sketch lines of files below level 222 carry no sums unless they have a sketch colour.
  if (index < -1 || (ContexteDrawing().Dessin.ContexteCroquis && niveau >= kNiveauSommesCroquis)) LitSommes();
  LitFiligrane();
  // Below level 220, EstCercle keeps its current value.
  if (niveau >= kNiveauCercle) LisBoolean(EstCercle);
  return ResultObjet;
}

// --- Points ------------------------------------------------------------------------------------

int32_t TObjetDonneesBasique::CalculePoints() {
  // Every point is computed, even after one fails; only those for which CalculeHabillage returns
  // true are counted.
  int32_t n = 0;
  for (TPointDessin* p : Points)
    if (p->CalculeHabillage()) ++n;
  return n;
}

int TObjetDonneesBasique::NbPointsPlaces() const {
  int n = 0;
  for (const TPointDessin* p : Points)
    if (p->PointOk) ++n;
  return n;
}

// Drops the points that have no reference sight or whose sight is marked AEffacer. The line stays
// valid only if at least two points remain to form a segment.
bool TObjetDonneesBasique::ObjetValide() {
  Points.SupprimeSi([](const TPointDessin* p) { return !p->VisRefDessin || p->VisRefDessin->AEffacer; });
  return Points.Count() > 1;
}

// Only a line style that is closed makes the line a surface; any other pattern, or none, gives
// false.
bool TObjetDonneesBasique::estSurfacique() const {
  const auto* t = dynamic_cast<const TDefObjetTrait*>(MotifDessin);
  return t && t->estFerme();
}

bool TObjetDonneesBasique::estHabillage() const {
  const auto* t = dynamic_cast<const TDefObjetTrait*>(MotifDessin);
  return t && t->estHabillage();
}

// New points are marked placed (PointOk) and added at the start or the end; the list takes
// ownership.
TPointDessin* TObjetDonneesBasique::AjoutePointDessin(bool AuDebut, double X, double Y) {
  auto p = std::make_unique<TPointDessin>();
  p->Xhab = X;
  p->Yhab = Y;
  p->PointOk = true;
  return AuDebut ? Points.Insert(0, std::move(p)) : Points.Add(std::move(p));
}

TPointDessin* TObjetDonneesBasique::AjoutePointDessin(bool AuDebut, const TPointTopo& P) {
  return AjoutePointDessin(AuDebut, P.X, P.Y);
}

// Takes the points as Bezier control points, flattens them into a polyline (quadratic when
// Quadratic is set) and replaces them with its vertices. The new points are built from coordinates
// only, so other per-point data is not carried over.
void TObjetDonneesBasique::TransfoEnBezierGravelune() {
  foundation::TPtTopoList source, polyligne;
  for (const TPointDessin* p : Points) source.AjoutePoint(PointPlan(p->Xhab, p->Yhab));
  if (Quadratic)
    foundation::BezierQuadVersPolyligne(source, polyligne);
  else
    foundation::BezierVersPolyligne(source, polyligne);
  Points.Clear();
  for (int i = 0; i < polyligne.Count(); ++i) {
    const TPointTopo p = polyligne.UnPtTopo(i);
    AjoutePointDessin(false, p.X, p.Y);
  }
}

void TObjetDonneesBasique::TransfoPoints(const foundation::THelmert& vHelmert) {
  for (TPointDessin* p : Points) p->TransfoPointDessin(vHelmert);
}

// Without an owning data list there are no sights to search, and the points keep their references.
void TObjetDonneesBasique::ReferencePoints() {
  if (!ListeDonneesProprio) return;
  const TViseesDeRef visees = ListeDonneesProprio->LesViseesDessin;
  for (TPointDessin* p : Points) p->ChercheViseeRef(visees);
}

void TObjetDonneesBasique::InverseHabillage() {
  for (TPointDessin* p : Points) p->AngleHab = foundation::NormaliseAngle(-p->AngleHab);
}

// Appends clones of the points to Destin. If any point fails to clone, this line is flagged
// effacer and no transfer link is set. Otherwise EquivTransfert points at Destin, and the scale
// and watermark flag are copied. Selecte is cleared in both cases.
void TObjetDonneesBasique::CloneObjetDessin(TObjetDonneesBasique& Destin) {
  int recus = 0;
  for (const TPointDessin* p : Points)
    if (auto c = p->ClonePointDessin()) {
      Destin.Points.Add(std::move(c));
      ++recus;
    }
  if (recus < Points.Count()) {
    effacer = true;
  } else {
    EquivTransfert = &Destin;
    Destin.EchelleInitiale = EchelleInitiale;
    Destin.EstFiligrane = EstFiligrane;
  }
  Selecte = false;
}

// Sums the lengths of the segments between consecutive points: (0,0), (3,4), (3,10) give 5 + 6 =
// 11, stored in both SommePlani and SommeAlti. Fewer than two points give 0.
void TObjetDonneesBasique::CalculeSommesCtrl() {
  double longueur = 0;
  for (int i = 1; i < Points.Count(); ++i) {
    const TPointDessin* a = Points.UnObjet(i - 1);
    const TPointDessin* b = Points.UnObjet(i);
    longueur += std::hypot(b->Xhab - a->Xhab, b->Yhab - a->Yhab);
  }
  SommePlani = SommeAlti = longueur;
}

// Copies the pattern reference, the sketch colour, the sums and the shape flags, but not the
// points, EchelleInitiale or EstFiligrane, which CloneObjetDessin handles.
void TObjetDonneesBasique::CopieAttributs(TObjetDonneesBasique& copie) const {
  copie.MotifDessin = MotifDessin;
  copie.vOrigineMotifs = vOrigineMotifs;
  copie.CouleurPkTp = CouleurPkTp;
  copie.SommePlani = SommePlani;
  copie.SommeAlti = SommeAlti;
  copie.SommeN1 = SommeN1;
  copie.SommeN2 = SommeN2;
  copie.EstCercle = EstCercle;
  copie.LigneFermee = LigneFermee;
  copie.DeBezier = DeBezier;
  copie.Quadratic = Quadratic;
  copie.idLigne = idLigne;
}

// Attributes first, then the points; the points, scale and watermark flag carry over only as
// CloneObjetDessin allows.
std::unique_ptr<TObjetDonneesBasique> TObjetDonneesBasique::CreeCopie() {
  auto copie = std::make_unique<TObjetDonneesBasique>();
  CopieAttributs(*copie);
  CloneObjetDessin(*copie);
  return copie;
}

// An empty deletion set changes nothing. Otherwise each point whose reference sight was deleted
// loses its reference.
void TObjetDonneesBasique::Nettoie(const survey::TSuppressions& s) {
  if (s.Visees().empty()) return;
  for (TPointDessin* p : Points)
    if (s.ViseeSupprimee(p->VisRefDessin)) p->VisRefDessin = nullptr;
}

void TObjetDonneesBasique::RelogeMotif(const TRelogeMotifs& reloge) {
  // Sketch colours are built in and never replaced.
  MotifDessin = MotifReloge(reloge, MotifDessin, GenreMotif());
}

}  // namespace drawing
