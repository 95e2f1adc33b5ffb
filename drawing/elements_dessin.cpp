/*
 * Implements the fills, texts and symbols of a drawing: their validity checks, point computation,
 * copies, removals, pattern relocation and records. A fill names its lines by position in the
 * current line list (ContexteDrawing().Dessin.LignesCourantes), so that list must be set before a
 * fill is read or written. A label text is tied to a network station; its text is rebuilt from
 * that station at each computation, and its first point is placed from the second using the
 * measured text width. A symbol with a fixed dimension is resized about its midpoint. Record
 * layouts depend on the level of the file being read.
 */
#include "drawing/elements_dessin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/contexte_dessin.h"
#include "drawing/def_symbole.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/ports_motifs.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/niveau_fichier.h"
#include "foundation/transformation_vue.h"
#include "foundation/utilitaires.h"
#include "survey/point_speleo.h"
#include "survey/suppressions.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

using foundation::IdMsg;
using foundation::Msg;
using foundation::TFlux;

namespace {

// File levels at which records change: from 500 fill positions are integers rather than texts and
// texts carry no font index; from 510 label kinds 0 and 1 keep their numbering; from 508 texts
// store an alignment byte; from 216 symbols store a text flag.
constexpr int32_t kNiveauRemplis = 500;
constexpr int32_t kNiveauTypeInfo = 510;
constexpr int32_t kNiveauAlignement = 508;
constexpr int32_t kNiveauTexteSymbole = 216;
// Pattern origin code for a font owned by the text itself (FonteTh), whose record follows the text
// record.
constexpr int32_t kOrigineFontePropre = -2;
// Pixels per inch of the scratch canvas on which texts are measured.
constexpr double kPixelsParPouce = 96;

// The level of the file being read; every layout choice below reads it.
int32_t Niveau() { return foundation::ContexteFoundation().NiveauFichier.VersionFichierLue; }

// A whole-metre value as a label shows it: "123 m".
std::string TexteMetres(double v) {
  // The number is formatted with its blanks stripped, then the metre unit message is appended.
  return foundation::OteBlancs(foundation::ReelEnStr(v, 0, 0)) + Msg(IdMsg::PointMetres);
}

}  // namespace

// --- Fills -------------------------------------------------------------------------------------

bool TObjetDonneesRemplir::ObjetValide() {
  // Null and invalid lines are dropped and the rest keep their order, since the backward walk is
  // reversed afterwards.
  std::vector<TObjetDonneesBasique*> gardees;
  gardees.reserve(ListePoly.size());
  for (auto it = ListePoly.rbegin(); it != ListePoly.rend(); ++it)
    if (*it && (*it)->ObjetValide()) gardees.push_back(*it);
  std::reverse(gardees.begin(), gardees.end());
  ListePoly.swap(gardees);
  // A fill stays valid only with at least two lines left.
  return ListePoly.size() > 1;
}

// Rebuilds the stored positions from each line's index in the current line list; lines not found
// there are skipped, so there may be fewer positions than lines.
void TObjetDonneesRemplir::CreeListeIndex() {
  ListeIndexPoly.Clear();
  const TListeElements<TObjetDonneesBasique>* lignes = ContexteDrawing().Dessin.LignesCourantes;
  // Without a current line list the positions stay empty, and the fill is then written with no
  // lines.
  if (!lignes) return;
  for (const TObjetDonneesBasique* l : ListePoly) {
    const int i = lignes->IndexOf(l);
    if (i >= 0) ListeIndexPoly.Add(i);
  }
}

// Only the first line whose display object is UneLigne is removed.
void TObjetDonneesRemplir::EnleveLigne(const TObjetDessin* UneLigne) {
  const auto it = std::find_if(ListePoly.begin(), ListePoly.end(),
                               [&](const TObjetDonneesBasique* l) { return l && l->LObjetDessin == UneLigne; });
  if (it != ListePoly.end()) ListePoly.erase(it);
}

std::unique_ptr<TObjetDonneesBasique> TObjetDonneesRemplir::CreeCopie() {
  auto copie = std::make_unique<TObjetDonneesRemplir>();
  CopieAttributs(*copie);
  CloneObjetDessin(*copie);
  return copie;
}

bool TObjetDonneesRemplir::EcritObjet(TFlux& f) {
  // Positions are rebuilt just before writing so that they match the line list being written; the
  // record is the count, each position, the pattern reference and the watermark flag.
  CreeListeIndex();
  InitES(f);
  EcrisInteger(ListeIndexPoly.Count());
  for (int32_t i : ListeIndexPoly.Valeurs()) EcrisInteger(i);
  int32_t index = -1;
  EcritReferenceMotif(index);
  return EcrisBoolean(EstFiligrane);
}

bool TObjetDonneesRemplir::LitObjet(TFlux& f) {
  const int32_t niveau = Niveau();
  ListePoly.clear();
  ListeIndexPoly.Clear();
  InitES(f);
  int32_t n = 0;
  if (!LisInteger(n)) return false;
  // Each position takes at least 4 bytes.
  if (n > 0 && static_cast<uint64_t>(n) > f.Restant() / 4) return ResultObjet = false;
  const TListeElements<TObjetDonneesBasique>* lignes = ContexteDrawing().Dessin.LignesCourantes;
  for (int32_t k = 0; k < n; ++k) {
    int32_t i = -1;
    // Below level 500 each position is stored as a text, which is trimmed and then parsed as an
    // integer.
    if (niveau >= kNiveauRemplis) {
      if (!LisInteger(i)) return false;
    } else {
      std::string texte;
      if (!LisTexte(texte)) return false;
      if (!foundation::LitEntier(foundation::OteBlancs(texte), i)) return ResultObjet = false;
    }
    ListeIndexPoly.Add(i);
    // A negative position stays in the index list but adds no line; a position past the end of the
    // current line list fails the read.
    if (i < 0) continue;
    if (!lignes || i >= lignes->Count()) return ResultObjet = false;
    ListePoly.push_back(lignes->UnObjet(i));
  }
  int32_t index = -1;
  if (!LitReferenceMotif(index)) return false;
  return LitFiligrane();
}

// --- Texts -------------------------------------------------------------------------------------

double TailleTexte(const TDefObjetFonte& fonte, const std::string& texte) {
  double largeur = 0, hauteur = 0;
  // Zero for an empty text, or when no measuring port is set or the measure fails.
  if (texte.empty() || !ContexteDrawing().Ports.MesureTexte || !ContexteDrawing().Ports.MesureTexte(fonte, texte, largeur, hauteur)) return 0;
  // Pixels become drawing units through 96 pixels per inch and 0.0254 m per inch, times
  // EchelleFontes: 192 pixels at scale 1 give 0.0508.
  return largeur / kPixelsParPouce * 0.0254 * foundation::ContexteFoundation().Vue.EchelleFontes;
}

// True only for files read below level 500.
bool TObjetTexte::IndexMotifTolere() const { return Niveau() < kNiveauRemplis; }

bool TObjetTexte::ObjetValide() {
  // The base check runs first; a label whose station is missing or marked for deletion is then
  // invalid whatever that check said.
  const bool ligne = TObjetDonneesBasique::ObjetValide();
  if (EstEtiquette() && (!PointDeRef || PointDeRef->PtAEffacer)) return false;
  return ligne;
}

void TObjetTexte::MajTexteEtiquette() {
  if (!PointDeRef) {
    UnTexte = Msg(IdMsg::EtiquetteSansStation);
    return;
  }
  // Mode 0 lets TypeInfo choose; mode 1 forces the altitude Z and mode 2 the DenivStr text. Kinds
  // 2 (Slh) and 3 (station name) are assigned afterwards, so they win over any mode.
  const int32_t mode = ContexteDrawing().Dessin.ModeInfoTexte;
  if ((TypeInfo == 0 && mode == 0) || mode == 2) UnTexte = PointDeRef->DenivStr();
  if ((TypeInfo == 1 && mode == 0) || mode == 1) UnTexte = TexteMetres(PointDeRef->Z);
  if (TypeInfo == 2) UnTexte = TexteMetres(PointDeRef->Slh);
  if (TypeInfo == 3) UnTexte = PointDeRef->DesignPTopo;
}

void TObjetTexte::CalculeAutrePoint() {
  // Both points are needed; with fewer the text is left as it is.
  if (Points.Count() < 2) return;
  TPointDessin* premier = LePointDessin(0);
  const TPointDessin* second = LePointDessin(1);
  const TFontObjetType* fonte = UneFonte();
  // A horizontal text is measured by its longest line. The angle pi/2 gives a pure x offset, so a
  // width of 2 with the second point at (10,5) puts the first point at (12,5) before the
  // displacement is removed.
  const double w = fonte ? TailleTexte(*fonte, Horiz ? foundation::LigneLaPlusLongue(UnTexte) : UnTexte) : 0;
  const double a = Horiz ? std::numbers::pi / 2
                         : foundation::AzimutXY(PointPlan(second->Xhab, second->Yhab),
                                                PointPlan(premier->Xhab, premier->Yhab));
  // The second point carries an offset part's displacement, which the first
  // point must not keep when it is stored from its shot.  Relative placement
  // adds no displacement.
  const ContexteDessin& d = ContexteDrawing().Dessin;
  const double dx = d.CalculRelatif ? 0 : d.DecalageDessinX;
  const double dy = d.CalculRelatif ? 0 : d.DecalageDessinY;
  premier->Xhab = second->Xhab + w * std::sin(a) - dx;
  premier->Yhab = second->Yhab + w * std::cos(a) - dy;
}

int32_t TObjetTexte::CalculePoints() {
  if (EstEtiquette()) {
    Horiz = true;
    MajTexteEtiquette();
  }
  int32_t n = TObjetDonneesBasique::CalculePoints();
  const ContexteDessin& d = ContexteDrawing().Dessin;
  // Texts on a curve and single-point results keep the base computation, and so do oblique texts
  // unless RecalculeTextes is set or the text is a fresh copy (EstAncien).
  if (EstSurCourbe() || (!Horiz && !d.RecalculeTextes && !EstAncien) || n <= 1) return n;
  CalculeAutrePoint();
  TPointDessin* premier = LePointDessin(0);
  if (d.CalculRelatif) {
    if (const TPointDessin* ref = d.PointRelatifRef) {
      const foundation::TPointTopo r = PointPlan(ref->Xhab, ref->Yhab);
      const foundation::TPointTopo p = PointPlan(premier->Xhab, premier->Yhab);
      premier->AngleHab = foundation::AzimutXY(r, p);
      // Stored before scaling, as relative placement reads it.
      const double distance = foundation::DistanceXY(r, p);
      // Distance 10 with CoeffRelatif 2 is stored as 5; a zero coefficient keeps the raw distance.
      premier->LHab = d.CoeffRelatif != 0 ? distance / d.CoeffRelatif : distance;
    }
  } else {
    // The first point is tied again to a reference shot of the owning list, and the points are
    // computed once more from that shot.
    if (ListeDonneesProprio) premier->ChercheViseeRef(ListeDonneesProprio->LesViseesDessin);
    n = TObjetDonneesBasique::CalculePoints();
  }
  // Cleared so that a copy is re-placed only at its first computation.
  EstAncien = false;
  return n;
}

std::unique_ptr<TObjetDonneesBasique> TObjetTexte::CreeCopie() {
  auto copie = std::make_unique<TObjetTexte>();
  CopieAttributs(*copie);
  // A font owned by the text is cloned and the copy owns its clone, marked as its own; otherwise
  // the copy keeps the pattern that CopieAttributs gave it.
  if (FonteTh && MotifDessin == FonteTh.get()) {
    copie->FonteTh = FonteTh->CloneFonte();
    copie->FonteTh->CodeOrigineMotif = kOrigineFontePropre;
    copie->MotifDessin = copie->FonteTh.get();
  }
  copie->Horiz = Horiz;
  copie->TypeFleche = TypeFleche;
  copie->UnTexte = UnTexte;
  copie->TypeInfo = TypeInfo;
  copie->IndPtRef = IndPtRef;
  copie->PointDeRef = PointDeRef;
  copie->CoeffTexte = CoeffTexte;
  copie->Alignement = Alignement;
  // Marked so that the copy's next CalculePoints re-places its first point.
  copie->EstAncien = true;
  CloneObjetDessin(*copie);
  return copie;
}

void TObjetTexte::Nettoie(const survey::TSuppressions& s) {
  TObjetDonneesBasique::Nettoie(s);
  s.Redirige(PointDeRef);
}

void TObjetTexte::RelogeMotif(const TRelogeMotifs& reloge) {
  // An owned font is left as it is; only shared patterns go through the base relocation.
  if (FonteTh && MotifDessin == FonteTh.get()) return;
  TObjetDonneesBasique::RelogeMotif(reloge);
}

bool TObjetTexte::EcritObjet(TFlux& f) {
  if (!TObjetDonneesBasique::EcritObjet(f)) return false;
  EcrisBoolean(Horiz);
  EcrisInteger(TypeFleche);
  EcrisTexte(UnTexte);
  // The station's network index is stored, or -1 without a station.
  IndPtRef = PointDeRef ? PointDeRef->IndiceReseau : -1;
  EcrisInteger(TypeInfo);
  EcrisInteger(IndPtRef);
  EcrisInteger(CoeffTexte);
  EcrisOctet(static_cast<uint8_t>(Alignement));
  const TFontObjetType* fonte = UneFonte();
  // The owned font's record is written after the text record, and only if writing has not already
  // failed.
  if (ResultObjet && fonte && fonte->CodeOrigineMotif == kOrigineFontePropre && !UneFonte()->EcritObjet(f))
    return ResultObjet = false;
  return ResultObjet;
}

bool TObjetTexte::LitObjet(TFlux& f) {
  if (!TObjetDonneesBasique::LitObjet(f)) return false;
  const int32_t niveau = Niveau();
  LisBoolean(Horiz);
  LisInteger(TypeFleche);
  // Files below level 500 hold a font index here, looked up in the sketch fonts when
  // ContexteCroquis is set and in the network's list otherwise; with no list the text gets no
  // pattern.
  if (niveau < kNiveauRemplis) {
    int32_t i = -1;
    if (LisInteger(i)) {
      tListeMtf* b = ContexteDrawing().Dessin.ListesMtfReseau;
      MotifDessin = !b ? nullptr : ContexteDrawing().Dessin.ContexteCroquis ? b->FontesDTT.LaFonte(i) : b->UneFonte(i);
    }
  }
  LisTexte(UnTexte);
  LisInteger(TypeInfo);
  if (!LisInteger(IndPtRef)) return false;
  // Relative and absolute altitude labels were numbered the other way round.
  if (niveau < kNiveauTypeInfo && (TypeInfo == 0 || TypeInfo == 1)) TypeInfo = 1 - TypeInfo;
  // Only labels keep a station; other texts drop it whatever index was read.
  PointDeRef = EstEtiquette() ? survey::LePointReseau(IndPtRef) : nullptr;
  LisInteger(CoeffTexte);
  // Files below level 508 have no alignment byte, and alignment 0 is used.
  if (niveau >= kNiveauAlignement) {
    uint8_t a = 0;
    if (LisOctet(a)) Alignement = static_cast<int8_t>(a);
  } else {
    Alignement = 0;
  }
  // vOrigineMotifs, set by the base read, signals the owned font record that follows.
  if (ResultObjet && vOrigineMotifs == kOrigineFontePropre) {
    FonteTh = std::make_unique<TFontObjetType>();
    MotifDessin = FonteTh.get();
    if (!FonteTh->LitObjet(f)) return ResultObjet = false;
    FonteTh->CodeOrigineMotif = kOrigineFontePropre;
  }
  return ResultObjet;
}

// --- Symbols ----------------------------------------------------------------------------------

TDefSymbole* TObjetDonneesSymbole::LeSymbole() const { return dynamic_cast<TDefSymbole*>(MotifDessin); }

int32_t TObjetDonneesSymbole::CalculePoints() {
  const int32_t n = TObjetDonneesBasique::CalculePoints();
  const TDefSymbole* def = LeSymbole();
  // Only symbols with a fixed dimension, two points and both points valid are resized.
  if (!def || !def->DimFixe() || Points.Count() < 2) return n;
  TPointDessin* a = LePointDessin(0);
  TPointDessin* b = LePointDessin(1);
  if (!a->PointOk || !b->PointOk) return n;
  // A negative value means the length is not yet measured; it is measured once and kept for later
  // computations.
  if (LongueurObjetSymb < 0) LongueurObjetSymb = std::hypot(b->Xhab - a->Xhab, b->Yhab - a->Yhab);
  const double taille = def->ValDimFixe;
  // Within 10 % the symbol stays as drawn (a nanometre spares the rounding of
  // a length drawn exactly 10 % off).
  if (std::fabs(LongueurObjetSymb - taille) <= 0.1 * taille + 1e-9) return n;
  // Each point is moved to half the size on either side of the midpoint along their azimuth, so
  // the symbol keeps its centre and direction.
  const double mx = (a->Xhab + b->Xhab) / 2, my = (a->Yhab + b->Yhab) / 2;
  const double az = foundation::AzimutXY(PointPlan(a->Xhab, a->Yhab), PointPlan(b->Xhab, b->Yhab));
  a->Xhab = mx + taille / 2 * std::sin(az - std::numbers::pi);
  a->Yhab = my + taille / 2 * std::cos(az - std::numbers::pi);
  b->Xhab = mx + taille / 2 * std::sin(az);
  b->Yhab = my + taille / 2 * std::cos(az);
  // Stored from the shots without an offset part's displacement.
  const ContexteDessin& d = ContexteDrawing().Dessin;
  // Each shot position is computed with the offset part's displacement removed, and the
  // displacement is then restored for display.
  for (TPointDessin* p : {a, b}) {
    p->Xhab -= d.DecalageDessinX;
    p->Yhab -= d.DecalageDessinY;
    p->CalculePositionVisee();
    p->Xhab += d.DecalageDessinX;
    p->Yhab += d.DecalageDessinY;
  }
  return n;
}

std::unique_ptr<TObjetDonneesBasique> TObjetDonneesSymbole::CreeCopie() {
  auto copie = std::make_unique<TObjetDonneesSymbole>();
  CopieAttributs(*copie);
  copie->LongueurObjetSymb = LongueurObjetSymb;
  // The symbol's text is copied through its own CreeCopie, so the copy owns a separate text.
  if (TexteSymb) copie->TexteSymb.reset(static_cast<TObjetTexte*>(TexteSymb->CreeCopie().release()));
  CloneObjetDessin(*copie);
  return copie;
}

void TObjetDonneesSymbole::Nettoie(const survey::TSuppressions& s) {
  TObjetDonneesBasique::Nettoie(s);
  if (TexteSymb) TexteSymb->Nettoie(s);
}

void TObjetDonneesSymbole::RelogeMotif(const TRelogeMotifs& reloge) {
  TObjetDonneesBasique::RelogeMotif(reloge);
  if (TexteSymb) TexteSymb->RelogeMotif(reloge);
}

bool TObjetDonneesSymbole::EcritObjet(TFlux& f) {
  // Record: the point list, the pattern reference, a text flag, then the text record when there is
  // one.
  if (!Points.EcritListe(f)) return ResultObjet = false;
  InitES(f);
  int32_t index = -1;
  EcritReferenceMotif(index);
  EcrisBoolean(TexteSymb != nullptr);
  if (ResultObjet && TexteSymb && !TexteSymb->EcritObjet(f)) return ResultObjet = false;
  return ResultObjet;
}

bool TObjetDonneesSymbole::LitObjet(TFlux& f) {
  if (!Points.LitListe(f)) return ResultObjet = false;
  InitES(f);
  int32_t index = -1;
  if (!LitReferenceMotif(index)) return false;
  TexteSymb.reset();
  // Files below level 216 have no text flag, and the symbol then has no text.
  if (Niveau() >= kNiveauTexteSymbole) {
    bool aTexte = false;
    if (LisBoolean(aTexte) && aTexte) {
      TexteSymb = std::make_unique<TObjetTexte>();
      // The text takes the symbol's owning list before it is read.
      TexteSymb->ListeDonneesProprio = ListeDonneesProprio;
      if (!TexteSymb->LitObjet(f)) return ResultObjet = false;
    }
  }
  return ResultObjet;
}

}  // namespace drawing
