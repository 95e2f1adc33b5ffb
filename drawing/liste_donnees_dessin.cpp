/*
 * Keeps a stored drawing's elements in four lists (lines, fills, symbols, texts) and applies
 * whole-drawing operations to them. AjouteDonneesDessin sorts each element into a list by its
 * dynamic type and makes this list its owner; Transfere and the readers rely on it. Fills hold
 * plain pointers to lines, so every line removal goes through ExtraitLignes, which takes the line
 * out of every fill before it can be freed. The pruning steps first test every element and collect
 * the failures, then delete them in one pass. The copy depends on EquivTransfert: lines are copied
 * first and remember their copy, so fills can be rebuilt over the copied lines.
 */
#include "drawing/liste_donnees_dessin.h"

#include <algorithm>

#include "drawing/contexte_dessin.h"
#include "drawing/objet_dessin.h"
#include "drawing/objet_motif_de_base.h"
#include "drawing/point_dessin.h"
#include "foundation/niveau_fichier.h"
#include "survey/visee.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

using foundation::TFlux;
using foundation::TTypeDeDessin;

namespace {

// Level of the stored drawing format below which an extra, older text list precedes the texts.
constexpr int32_t kNiveauAncienTextes = 500;
// Level from which the drawing kind follows the symbols in the record.
constexpr int32_t kNiveauTypeDessin = 204;

// The elements of a list that fail a test, tested from the last to the
// first.
template <class T, class Test>
std::unordered_set<const T*> Echecs(const TListeElements<T>& liste, Test test) {
  // Every element is tested before anything is deleted, so deletions cannot shift positions during
  // the walk. When the test is CalculePoints, each element is computed exactly once.
  std::unordered_set<const T*> echecs;
  for (int i = liste.Count() - 1; i >= 0; --i) {
    T* e = liste.UnObjet(i);
    if (!test(e)) echecs.insert(e);
  }
  return echecs;
}

// An empty set skips the walk over the list.
template <class T>
void SupprimeEchecs(TListeElements<T>& liste, const std::unordered_set<const T*>& echecs) {
  if (!echecs.empty()) liste.SupprimeSi([&](const T* e) { return echecs.count(e) != 0; });
}

// ExtraitTout empties the source. AjouteDonneesDessin then files each element by its dynamic type
// and makes the destination its owner, so every element lands in the destination's list of the
// same kind.
template <class T>
void Deplace(TListeElements<T>& source, TListeDonneesDessin& destination) {
  for (auto& e : source.ExtraitTout()) destination.AjouteDonneesDessin(std::move(e));
}

}  // namespace

TListeDonneesDessin::TListeDonneesDessin() : LaConfig(CreeConfigDessin()) {}

TListeDonneesDessin::~TListeDonneesDessin() = default;

int TListeDonneesDessin::NombreElements() const {
  return LesMultiPoints.Count() + LesRemplissages.Count() + LesSymboles.Count() + LesTextes.Count();
}

// The first dynamic_cast that matches decides the list, tested as text, then symbol, then fill.
// Anything else, the base class included, becomes a line. A null element returns nullptr and adds
// nothing.
TObjetDonneesBasique* TListeDonneesDessin::AjouteDonneesDessin(std::unique_ptr<TObjetDonneesBasique> vOdb) {
  TObjetDonneesBasique* e = vOdb.get();
  if (!e) return nullptr;
  e->ListeDonneesProprio = this;
  if (dynamic_cast<TObjetTexte*>(e))
    LesTextes.Add(std::unique_ptr<TObjetTexte>(static_cast<TObjetTexte*>(vOdb.release())));
  else if (auto* s = dynamic_cast<TObjetDonneesSymbole*>(e)) {
    // The symbol's own text is given this list as owner as well.
    if (s->TexteSymb) s->TexteSymb->ListeDonneesProprio = this;
    LesSymboles.Add(std::unique_ptr<TObjetDonneesSymbole>(static_cast<TObjetDonneesSymbole*>(vOdb.release())));
  }
  else if (dynamic_cast<TObjetDonneesRemplir*>(e))
    LesRemplissages.Add(std::unique_ptr<TObjetDonneesRemplir>(static_cast<TObjetDonneesRemplir*>(vOdb.release())));
  else
    LesMultiPoints.Add(std::move(vOdb));
  // The returned pointer stays valid as long as the list owns the element.
  return e;
}

void TListeDonneesDessin::PourTousObjets(const std::function<void(TObjetDonneesBasique&)>& vProc) const {
  for (TObjetDonneesBasique* e : LesMultiPoints) vProc(*e);
  for (TObjetDonneesRemplir* e : LesRemplissages) vProc(*e);
  for (TObjetDonneesSymbole* e : LesSymboles) vProc(*e);
  for (TObjetTexte* e : LesTextes) vProc(*e);
}

void TListeDonneesDessin::SelecTousObjets() {
  PourTousObjets([](TObjetDonneesBasique& e) { e.Selecte = true; });
}

void TListeDonneesDessin::DeSelecTousObjets() {
  PourTousObjets([](TObjetDonneesBasique& e) { e.Selecte = false; });
}

void TListeDonneesDessin::TousObjetsNonFiligrane() {
  PourTousObjets([](TObjetDonneesBasique& e) { e.EstFiligrane = false; });
}

// ajoute skips objects that are already selected, so no display object enters vListe twice. It
// also skips objects that were selected before the call. The fill pass comes second because it
// checks the selection made by the first pass: a line with a marked shot has its display object
// selected first, and then every fill bounded by that line is added.
void TListeDonneesDessin::SelectTousDessinsViseeMarquee(std::vector<TObjetDessin*>& vListe) const {
  const auto ajoute = [&vListe](TObjetDessin* o) {
    if (!o || o->Selecte) return;
    o->Selecte = true;
    vListe.push_back(o);
  };
  PourTousObjets([&](TObjetDonneesBasique& e) {
    // One marked point is enough; break stops the walk over the remaining points.
    for (const TPointDessin* p : e.Points)
      if (p->VisRefDessin && p->VisRefDessin->Marque) {
        ajoute(e.LObjetDessin);
        break;
      }
  });
  for (TObjetDonneesRemplir* r : LesRemplissages)
    for (const TObjetDonneesBasique* l : r->ListePoly)
      if (l && l->LObjetDessin && l->LObjetDessin->Selecte) {
        ajoute(r->LObjetDessin);
        break;
      }
}

void TListeDonneesDessin::InitCopieDessin() {
  PourTousObjets([](TObjetDonneesBasique& e) { e.EquivTransfert = nullptr; });
}

// --- Removing lines ------------------------------------------------------------------------------

void TListeDonneesDessin::OteDesRemplissages(const std::unordered_set<const TObjetDonneesBasique*>& lignes) {
  // With no lines to remove, the walk over the fills is skipped.
  if (lignes.empty()) return;
  for (TObjetDonneesRemplir* r : LesRemplissages)
    std::erase_if(r->ListePoly, [&](const TObjetDonneesBasique* l) { return lignes.count(l) != 0; });
}

std::vector<std::unique_ptr<TObjetDonneesBasique>> TListeDonneesDessin::ExtraitLignes(
    const std::function<bool(const TObjetDonneesBasique*)>& pred) {
  // The matching lines leave LesMultiPoints still alive. The fills drop their pointers to them
  // before the caller can free them, so no fill keeps a dangling pointer.
  auto sorties = LesMultiPoints.ExtraitSi(pred);
  std::unordered_set<const TObjetDonneesBasique*> ensemble;
  for (const auto& l : sorties) ensemble.insert(l.get());
  OteDesRemplissages(ensemble);
  return sorties;
}

int TListeDonneesDessin::SupprimeLignes(const std::function<bool(const TObjetDonneesBasique*)>& pred) {
  // The extracted vector is destroyed at the end of this statement, which frees the lines. Only
  // their count is returned.
  return static_cast<int>(ExtraitLignes(pred).size());
}

bool TListeDonneesDessin::SupprimeLigne(const TObjetDonneesBasique* ligne) {
  // Matches by pointer identity. The result is false when the line is not in LesMultiPoints.
  return SupprimeLignes([&](const TObjetDonneesBasique* l) { return l == ligne; }) > 0;
}

// --- Pruning and recomputation ----------------------------------------------------------------------

void TListeDonneesDessin::EffaceObjetsSansPoints() {
  // Fills are judged while all their lines are still present. Removing lines afterwards can leave
  // a surviving fill with no bounding line; NettoieObjetsRemplis deletes such fills.
  SupprimeEchecs(LesRemplissages, Echecs(LesRemplissages, [](TObjetDonneesRemplir* e) { return e->ObjetValide(); }));
  SupprimeEchecs(LesTextes, Echecs(LesTextes, [](TObjetTexte* e) { return e->ObjetValide(); }));
  const auto lignes = Echecs(LesMultiPoints, [](TObjetDonneesBasique* e) { return e->ObjetValide(); });
  // Lines go through SupprimeLignes rather than SupprimeEchecs so that the fills let go of them.
  if (!lignes.empty()) SupprimeLignes([&](const TObjetDonneesBasique* l) { return lignes.count(l) != 0; });
  SupprimeEchecs(LesSymboles, Echecs(LesSymboles, [](TObjetDonneesSymbole* e) { return e->ObjetValide(); }));
}

void TListeDonneesDessin::NettoieObjetsRemplis() {
  LesRemplissages.SupprimeSi([](TObjetDonneesRemplir* r) {
    // Null entries are erased first. A fill is deleted only when nothing remains after that.
    std::erase(r->ListePoly, nullptr);
    return r->ListePoly.empty();
  });
}

void TListeDonneesDessin::CalculeDessin() {
  GardeIndexVisees index;
  // CalculePoints returns the number of placed points. A line with one placed point fails the test
  // and is removed through SupprimeLignes, so its fills lose it. Fills are never computed here.
  const auto lignes = Echecs(LesMultiPoints, [](TObjetDonneesBasique* e) { return e->CalculePoints() >= 2; });
  if (!lignes.empty()) SupprimeLignes([&](const TObjetDonneesBasique* l) { return lignes.count(l) != 0; });
  SupprimeEchecs(LesSymboles, Echecs(LesSymboles, [](TObjetDonneesSymbole* e) { return e->CalculePoints() >= 2; }));
  SupprimeEchecs(LesTextes, Echecs(LesTextes, [](TObjetTexte* e) {
                   const int32_t n = e->CalculePoints();
                   // A survey label without a PointDeRef is deleted even when it has two or more
                   // placed points.
                   return n >= 2 && !(e->EstEtiquette() && !e->PointDeRef);
                 }));
}

// --- Angles, watermarks, references, calibration ---------------------------------------------------

void TListeDonneesDessin::InverseDessin() {
  // Only points with a reference shot marked Modifiee are mirrored. For example, an angle of 30
  // becomes the normalised value of -30.
  PourTousObjets([](TObjetDonneesBasique& e) {
    for (TPointDessin* p : e.Points)
      if (p->VisRefDessin && p->VisRefDessin->Modifiee) p->AngleHab = foundation::NormaliseAngle(-p->AngleHab);
  });
}

void TListeDonneesDessin::SauveAnglesDessin() {
  // SauveAnglesDessin and RestaureAnglesDessin form a pair over the same points, through
  // SauveAngleHab.
  PourTousObjets([](TObjetDonneesBasique& e) {
    for (TPointDessin* p : e.Points) p->SauveAngleHab = p->AngleHab;
  });
}

void TListeDonneesDessin::RestaureAnglesDessin() {
  PourTousObjets([](TObjetDonneesBasique& e) {
    for (TPointDessin* p : e.Points) p->AngleHab = p->SauveAngleHab;
  });
}

void TListeDonneesDessin::MajFiligranes(int sens) {
  // Any other value of sens changes nothing. Symbols and texts are never touched here.
  auto maj = [sens](TObjetDonneesBasique& e) {
    if (sens == -1)
      e.SauveEstFiligrane = e.EstFiligrane;
    else if (sens == 0)
      e.EstFiligrane = false;
    else if (sens == 1)
      e.EstFiligrane = e.SauveEstFiligrane;
  };
  for (TObjetDonneesBasique* e : LesMultiPoints) maj(*e);
  for (TObjetDonneesRemplir* e : LesRemplissages) maj(*e);
}

void TListeDonneesDessin::ReferenceDessin() {
  // Fills are not walked; only lines, symbols and texts take new shots.
  GardeIndexVisees index;
  for (TObjetDonneesBasique* e : LesMultiPoints) e->ReferencePoints();
  for (TObjetDonneesSymbole* e : LesSymboles) e->ReferencePoints();
  for (TObjetTexte* e : LesTextes) e->ReferencePoints();
}

void TListeDonneesDessin::TransfoDessin() {
  // The earlier points and the earlier flag are cleared first, so a failed fit cannot leave an
  // older successful one in place.
  vHelmert.PointsImage.Clear();
  vHelmert.PointsTerrain.Clear();
  vHelmert.HelmertOK = false;
  // The drawing points are fitted onto the terrain points: pair 0 with pair 0, pair 1 with pair 1.
  vHelmert.CalculeAdaptation4Pts(PointsDessinCalage[0], PointsDessinCalage[1], PointsTerrainCalage[0],
                                 PointsTerrainCalage[1]);
  // Two coincident points fit nothing: the drawing stays as it is.
  if (!vHelmert.HelmertOK) return;
  for (TObjetDonneesBasique* e : LesMultiPoints) e->TransfoPoints(vHelmert);
  for (TObjetDonneesSymbole* e : LesSymboles) e->TransfoPoints(vHelmert);
  for (TObjetTexte* e : LesTextes) e->TransfoPoints(vHelmert);
}

// --- Copy and transfer ----------------------------------------------------------------------------

void TListeDonneesDessin::Transfere(TListeDonneesDessin& Destination) {
  // Transferring into itself would extract the elements and add them back into the same lists, so
  // it returns at once.
  if (&Destination == this) return;
  Deplace(LesMultiPoints, Destination);
  Deplace(LesSymboles, Destination);
  Deplace(LesTextes, Destination);
  // Fills move last. Their line pointers name the same objects, now owned by the destination, so
  // those pointers remain valid.
  Deplace(LesRemplissages, Destination);
}

void TListeDonneesDessin::CreeCopieDessin(TListeDonneesDessin& DessinDestin) {
  if (&DessinDestin == this) return;
  // Lines are copied first, and each source line records its copy in EquivTransfert for the fill
  // pass below.
  for (TObjetDonneesBasique* l : LesMultiPoints) {
    auto copie = l->CreeCopie();
    l->EquivTransfert = copie.get();
    DessinDestin.AjouteDonneesDessin(std::move(copie));
  }
  for (TObjetDonneesRemplir* r : LesRemplissages) {
    auto copie = r->CreeCopie();
    auto* rempli = static_cast<TObjetDonneesRemplir*>(copie.get());
    for (TObjetDonneesBasique* l : r->ListePoly)
      if (l && l->EquivTransfert) rempli->ListePoly.push_back(l->EquivTransfert);
    DessinDestin.AjouteDonneesDessin(std::move(copie));
  }
  for (TObjetDonneesSymbole* s : LesSymboles) DessinDestin.AjouteDonneesDessin(s->CreeCopie());
  for (TObjetTexte* t : LesTextes) DessinDestin.AjouteDonneesDessin(t->CreeCopie());
}

// --- Patterns -------------------------------------------------------------------------------------

namespace {

// Compares by pointer; stops at the first element that uses the pattern.
template <class T>
bool Utilise(const TListeElements<T>& liste, const TObjetMotifdeBase* m) {
  for (const T* e : liste)
    if (e->MotifDessin == m) return true;
  return false;
}

template <class T>
void Remplace(const TListeElements<T>& liste, TObjetMotifdeBase* ancien, TObjetMotifdeBase* nouveau) {
  for (T* e : liste)
    if (e->MotifDessin == ancien) e->MotifDessin = nouveau;
}

}  // namespace

// Only the list that matches the pattern's kind is searched. A null pattern, or one of any other
// kind, returns false. A lock is only ever set, never cleared. Line styles and fills set
// VerrouAlti when the drawing kind is tddAltiDev or tddAltiOr, and VerrouPlan otherwise. Symbols
// and fonts use SetVerrou.
bool TListeDonneesDessin::CalculVerrousMotifdeBase(TObjetMotifdeBase* vMotif) {
  if (!vMotif) return false;
  bool utilise = false;
  switch (vMotif->TypeMotif) {
    case TTypeMotif::tmTrait:
      utilise = Utilise(LesMultiPoints, vMotif);
      break;
    case TTypeMotif::tmRempli:
      utilise = Utilise(LesRemplissages, vMotif);
      break;
    case TTypeMotif::tmSymbole:
      utilise = Utilise(LesSymboles, vMotif);
      break;
    case TTypeMotif::tmFonte:
      utilise = Utilise(LesTextes, vMotif);
      break;
    default:
      break;
  }
  if (!utilise) return false;
  if (vMotif->TypeMotif == TTypeMotif::tmTrait || vMotif->TypeMotif == TTypeMotif::tmRempli) {
    if (TypeDeDessin == TTypeDeDessin::tddAltiDev || TypeDeDessin == TTypeDeDessin::tddAltiOr)
      vMotif->VerrouAlti = true;
    else
      vMotif->VerrouPlan = true;
  } else {
    vMotif->SetVerrou(true);
  }
  return true;
}

// The kind of MotifAFusionner chooses the list. A null MotifAFusionner changes nothing.
void TListeDonneesDessin::FusionneMotifsdeBase(TObjetMotifdeBase* MotifAGarder, TObjetMotifdeBase* MotifAFusionner) {
  if (!MotifAFusionner) return;
  switch (MotifAFusionner->TypeMotif) {
    case TTypeMotif::tmTrait:
      Remplace(LesMultiPoints, MotifAFusionner, MotifAGarder);
      break;
    case TTypeMotif::tmRempli:
      Remplace(LesRemplissages, MotifAFusionner, MotifAGarder);
      break;
    case TTypeMotif::tmSymbole:
      Remplace(LesSymboles, MotifAFusionner, MotifAGarder);
      break;
    case TTypeMotif::tmFonte:
      Remplace(LesTextes, MotifAFusionner, MotifAGarder);
      break;
    default:
      break;
  }
}

void TListeDonneesDessin::Nettoie(const survey::TSuppressions& s) {
  PourTousObjets([&](TObjetDonneesBasique& e) { e.Nettoie(s); });
}

void TListeDonneesDessin::RelogeMotifs(const TRelogeMotifs& reloge) {
  PourTousObjets([&](TObjetDonneesBasique& e) { e.RelogeMotif(reloge); });
}

// --- Record ----------------------------------------------------------------------------------------

bool TListeDonneesDessin::EcritObjet(TFlux& f) {
  // LignesCourantes is set to this list's lines while the write runs, so fill records can refer to
  // lines by their position. For that reason the lines are written before the fills.
  GardeValeur<TListeElements<TObjetDonneesBasique>*> lignes(ContexteDrawing().Dessin.LignesCourantes, &LesMultiPoints);
  const bool ok = LesMultiPoints.EcritListe(f) && LesRemplissages.EcritListe(f) && LesTextes.EcritListe(f) &&
                  LesSymboles.EcritListe(f);
  // A failed list write sets ResultObjet to false and stops before the drawing kind.
  if (!ok) return ResultObjet = false;
  InitES(f);
  return EcrisEnum(TypeDeDessin);
}

bool TListeDonneesDessin::LitObjet(TFlux& f) {
  // The level of the file being read, taken before any list is read.
  const int32_t niveau = foundation::ContexteFoundation().NiveauFichier.VersionFichierLue;
  GardeValeur<TListeElements<TObjetDonneesBasique>*> lignes(ContexteDrawing().Dessin.LignesCourantes, &LesMultiPoints);
  bool ok = LesMultiPoints.LitListe(f) && LesRemplissages.LitListe(f);
  // Older files hold a first text list that the second replaces.
  if (ok && niveau < kNiveauAncienTextes) ok = LesTextes.LitListe(f);
  ok = ok && LesTextes.LitListe(f) && LesSymboles.LitListe(f);
  // Below level 204 the drawing kind keeps its current value; tddPlani is the default of a new
  // list.
  if (ok && niveau >= kNiveauTypeDessin) {
    InitES(f);
    ok = LisEnum(TypeDeDessin, foundation::NombreTypesDeDessin);
  }
  // Owners are set again after every read, a failed one included. The symbols' embedded texts are
  // covered as well.
  PourTousObjets([this](TObjetDonneesBasique& e) { e.ListeDonneesProprio = this; });
  for (TObjetDonneesSymbole* s : LesSymboles)
    if (s->TexteSymb) s->TexteSymb->ListeDonneesProprio = this;
  return ResultObjet = ok;
}

}  // namespace drawing
