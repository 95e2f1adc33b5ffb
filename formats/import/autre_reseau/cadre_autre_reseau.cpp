/*
 * Holds a second document beside the open one and carries its content across through equivalence
 * lists. The frame's constructor records the open document's modified flag, recalled cave, current
 * network, pattern library, sketch flag and Therion set, then makes the second network. Its
 * destructor frees that network before putting those values back. TEquivalences is built once the
 * second document is read: it pairs surface points, operators, instruments and pattern lists in
 * one pass. RemappeLever, RemappeDessins and CopiePointSurfaceImporte then redirect the copied
 * content. TransfereObjetsPartages, called last, moves whatever is still used but has no
 * equivalent.
 */
#include "formats/import/autre_reseau/cadre_autre_reseau.h"

#include <cmath>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/import_motifs.h"
#include "drawing/liste_mtf.h"
#include "drawing/objet_trait.h"
#include "drawing/ports_motifs.h"
#include "foundation/catalogue.h"
#include "foundation/codage.h"
#include "foundation/flux.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/fichier_reseau.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "drawing/contexte_drawing.h"
#include "survey/contexte_survey.h"

namespace formats {

using foundation::IdMsg;
using foundation::Msg;
using foundation::TObjetDeListe;
using survey::TPointSpeleo;

// --- The frame ----------------------------------------------------------------------------------

TCadreAutreReseau::TCadreAutreReseau()
    : modifie_(survey::ContexteSurvey().Document.DocumentModifie),
      rappel_(survey::ContexteSurvey().Document.CaviteRappelee),
      ouvert_(survey::ContexteSurvey().Document.ReseauCourant),
      bibOuverte_(drawing::ContexteDrawing().Dessin.ListesMtfReseau),
      croquis_(drawing::ContexteDrawing().Dessin.ContexteCroquis),
      therionOuvert_(drawing::Motifs().ListesMtfTherion.get()) {
  // Made in the body, after every member declared before it, the context guards included, has been
  // constructed.
  second_ = std::make_unique<survey::TReseau>();
  // Read only after the new network exists, so it is the library the context holds at that point;
  // bibOuverte_ was read before the network was made.
  bibSeconde_ = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
}

// Read from the Motifs context on every call, unlike therionOuvert_, which was captured at
// construction; the two compare equal when nothing replaced the set.
drawing::tListeMtf* TCadreAutreReseau::TherionSecond() const { return drawing::Motifs().ListesMtfTherion.get(); }

TCadreAutreReseau::~TCadreAutreReseau() {
  // The second network frees its own document-wide objects; the guards then
  // put the open document's back.
  second_.reset();
  // second_ is reset before these assignments, and the guard members (therion_, calcul_,
  // contexte_) are destroyed only after this body, in reverse declaration order.
  drawing::ContexteDrawing().Dessin.ContexteCroquis = croquis_;
  // An unmodified document stays unmodified after a cancelled import, but ends modified once Copie
  // was called.
  survey::ContexteSurvey().Document.DocumentModifie = modifie_ || copie_;
  survey::ContexteSurvey().Document.CaviteRappelee = rappel_;
}

bool TCadreAutreReseau::LitDocument(const std::string& chemin) {
  foundation::TFluxLecture flux;
  const bool charge = flux.Ouvre(chemin);
  // When the file cannot be opened, Lit is not called and a default-constructed result is used;
  // the reason is then built without a stream.
  const survey::TResultatFlux lu = charge ? second_->Lit(flux) : survey::TResultatFlux{};
  // The reader recalls the active cave stored in the file: the open
  // document's stays (also while the frame lasts).
  survey::ContexteSurvey().Document.CaviteRappelee = rappel_;
  if (!lu)
    platform::Dialogs::Current().ShowMessage(
        platform::MessageKind::Error,
        survey::AvecRaison(foundation::RemplaceMarques(Msg(IdMsg::ReseauFichierNonLu), {chemin}),
                           survey::RaisonDocumentNonLu(chemin, charge ? &flux : nullptr, lu.Raison)));
  return lu.Ok;
}

void TCadreAutreReseau::OuvertCourant() { survey::ContexteSurvey().Document.ReseauCourant = ouvert_; }
void TCadreAutreReseau::SecondCourant() { survey::ContexteSurvey().Document.ReseauCourant = second_.get(); }

// For the second document, only its network is activated. For the open one, the frame's
// computation state is also swapped in, and the destructor swaps it back. Without a network to
// show, nothing happens and calcul_ stays null, so the destructor does nothing.
TCadreAutreReseau::GardeDocumentMontre::GardeDocumentMontre(TCadreAutreReseau& cadre, bool second) {
  survey::TReseau* montre = second ? cadre.second_.get() : cadre.ouvert_;
  if (!montre) return;
  montre->Active();
  if (second) return;
  calcul_ = &cadre.calcul_;
  calcul_->Echange();
}

TCadreAutreReseau::GardeDocumentMontre::~GardeDocumentMontre() {
  if (calcul_) calcul_->Echange();
}

// The previous flag is saved before it is overwritten, so nested guards restore in reverse order.
GardeContexteCroquis::GardeContexteCroquis(bool actif) : sauve_(drawing::ContexteDrawing().Dessin.ContexteCroquis) {
  drawing::ContexteDrawing().Dessin.ContexteCroquis = actif;
}
GardeContexteCroquis::~GardeContexteCroquis() { drawing::ContexteDrawing().Dessin.ContexteCroquis = sauve_; }

// --- TEquivalences ------------------------------------------------------------------------------

namespace {

// Used both as the grid cell side and as the match distance. Two points nearer than one cell side
// differ by at most one cell on each axis, so searching the point's own cell and the eight around
// it is enough.
constexpr double PasGrillePoints = 0.1;

// The case-folded key for point, operator and instrument names.
std::string NomSansCasse(const std::string& n) { return foundation::EnMinuscules(n); }

// The cell of a coordinate; one past any grid (the undefined value a
// document may hold, or one not finite) takes a cell at the end of the grid,
// which the cells around it still leave room for.
int64_t Case(double v) {
  constexpr double Bord = 0x1p60;
  const double c = std::floor(v / PasGrillePoints);
  // Cells are clamped to plus or minus 2^60, so Case-1 and Case+1 in the search loop cannot
  // overflow int64_t. A NaN fails the comparison and is clamped by its sign bit.
  if (!(std::fabs(c) < Bord)) return std::signbit(c) ? -static_cast<int64_t>(Bord) : static_cast<int64_t>(Bord);
  return static_cast<int64_t>(c);
}

}  // namespace

// Operateurs and Instruments are built over the second network's lists before the body pairs them
// with the open ones.
TEquivalences::TEquivalences(TCadreAutreReseau& cadre)
    : Operateurs(&cadre.Second().ListeOperateurs),
      Instruments(&cadre.Second().ListeInstruments),
      Cadre(cadre) {
  survey::TReseau& second = cadre.Second();
  survey::TReseau* ouvert = cadre.Ouvert();
  // Surface points: the second document's, converted into the open
  // network's system, against the open ones on a 0.1 m grid.
  if (ouvert && ouvert->LesPointsSurface() && second.LesPointsSurface()) {
    // Only the open points are indexed, by X cell and then Y cell; the second document's points
    // are looked up one at a time.
    std::unordered_map<int64_t, std::unordered_map<int64_t, std::vector<TPointSpeleo*>>> grille;
    for (TPointSpeleo* p : *ouvert->LesPointsSurface()) grille[Case(p->X)][Case(p->Y)].push_back(p);
    for (TPointSpeleo* p : *second.LesPointsSurface()) {
      // p is passed by reference and converted before its cells are computed, so the search runs
      // in the open network's system.
      ouvert->TransformePointSurface(*p, second.Projection, second.NumFuseau);
      const std::string nom = NomSansCasse(p->DesignPTopo);
      TPointSpeleo* trouve = nullptr;
      // The loops stop at the first match. For example, p at (1.05, 2.25) falls in cell (10, 22),
      // so cells 9 to 11 by 21 to 23 are tried.
      for (int64_t i = Case(p->X) - 1; i <= Case(p->X) + 1 && !trouve; ++i) {
        const auto colonne = grille.find(i);
        if (colonne == grille.end()) continue;
        for (int64_t j = Case(p->Y) - 1; j <= Case(p->Y) + 1 && !trouve; ++j) {
          const auto cellule = colonne->second.find(j);
          if (cellule == colonne->second.end()) continue;
          for (TPointSpeleo* q : cellule->second)
            if (std::hypot(q->X - p->X, q->Y - p->Y) < PasGrillePoints && NomSansCasse(q->DesignPTopo) == nom) {
              trouve = q;
              break;
            }
        }
      }
      // A point without a match stays out of pointsSurface_, and CopiePointSurfaceImporte later
      // makes a copy of it instead.
      if (trouve) pointsSurface_[p] = trouve;
    }
  }
  if (ouvert) {
    // Operators are matched on the case-folded name alone; the second lambda accepts every
    // candidate that has that key.
    Operateurs.CreeEquivalents(
        ouvert->ListeOperateurs,
        [](const TObjetDeListe& o) { return NomSansCasse(static_cast<const survey::TOperateur&>(o).DesignOpe); },
        [](const TObjetDeListe&, const TObjetDeListe&) { return true; });
    // Instruments must match on name, make, type and units. The fields are joined with a separator
    // character so that adjacent fields cannot run into each other.
    const auto cleInstrument = [](const TObjetDeListe& o) {
      const auto& i = static_cast<const survey::TInstrument&>(o);
      return NomSansCasse(i.DesignInstr) + '\x1f' + NomSansCasse(i.Marque) + '\x1f' +
             std::to_string(static_cast<int>(i.TypeInstr)) + '\x1f' + std::to_string(static_cast<int>(i.Unites));
    };
    Instruments.CreeEquivalents(ouvert->ListeInstruments, cleInstrument,
                                [](const TObjetDeListe&, const TObjetDeListe&) { return true; });
  }
  // The pattern lists, through each entry's own equivalence test: the
  // document library's, then the Therion set's when the second document has
  // its own.
  reloge_ = std::make_unique<drawing::TRelogeMotifs>(cadre.BibliothequeOuverte());
  AppareMotifs(*this, cadre.BibliothequeSeconde(), cadre.BibliothequeOuverte());
  // When both sets are the same, the Therion lists keep their default state.
  if (cadre.TherionSecond() != cadre.TherionOuvert())
    AppareMotifs(Therion, cadre.TherionSecond(), cadre.TherionOuvert());
}

// Without a source library, nothing is paired and nothing is added to motifs_. Without a
// destination, each list is reset over its source, left unpaired and recorded with a null
// destination, which TransfereObjetsPartages skips.
void TEquivalences::AppareMotifs(TEquivMotifs& e, drawing::tListeMtf* bs, drawing::tListeMtf* bo) {
  if (!bs) return;
  struct Paire {
    TListeEquiv* equiv;
    drawing::TListeMotifsBase* source;
    drawing::TListeMotifsBase* dest;
  };
  const Paire paires[] = {{&e.Textures, &bs->ListeTextures, bo ? &bo->ListeTextures : nullptr},
                          {&e.Traits, &bs->ListeTraits, bo ? &bo->ListeTraits : nullptr},
                          {&e.Remplis, &bs->ListeRemplis, bo ? &bo->ListeRemplis : nullptr},
                          {&e.Fontes, &bs->ListeFontes, bo ? &bo->ListeFontes : nullptr},
                          {&e.Symboles, &bs->ListeSymboles, bo ? &bo->ListeSymboles : nullptr},
                          {&e.SymbolesSurface, &bs->ListeMotifsSurface, bo ? &bo->ListeMotifsSurface : nullptr},
                          {&e.TraitsDTT, &bs->MotifsDTT, bo ? &bo->MotifsDTT : nullptr},
                          {&e.FontesDTT, &bs->FontesDTT, bo ? &bo->FontesDTT : nullptr},
                          {&e.SymbolesDTT, &bs->SymbolesDTT, bo ? &bo->SymbolesDTT : nullptr}};
  for (const Paire& p : paires) {
    *p.equiv = TListeEquiv(p.source);
    if (p.dest) drawing::CreeEquivalentsMotifs(*p.equiv, *p.dest);
    motifs_.emplace_back(p.equiv, p.dest);
    // Index i of the equivalence list corresponds to index i of the source list, which is how the
    // source object is found to give to reloge_.
    for (int i = 0; i < p.equiv->Count(); ++i)
      if (TObjetDeListe* d = p.equiv->UnEquiv(i).ObjDest)
        reloge_->Associe(static_cast<drawing::TObjetMotifdeBase*>(p.source->UnObjetDeBase(i)),
                         static_cast<drawing::TObjetMotifdeBase*>(d));
  }
}

TEquivalences::~TEquivalences() = default;

drawing::TObjetMotifdeBase* TEquivalences::EquivautMotif(TListeEquiv TEquivMotifs::*liste,
                                                          drawing::TObjetMotifdeBase* m) {
  // An entry is in at most one of the two source lists.
  return (Therion.*liste).EquivautT((this->*liste).EquivautT(m));
}

TPointSpeleo* TEquivalences::PointEquivalent(const TPointSpeleo* p) const {
  const auto it = pointsSurface_.find(p);
  return it == pointsSurface_.end() ? nullptr : it->second;
}

// Tried in order: a null point gives null, a matched point gives its open equivalent, and an
// earlier copy is returned again. Otherwise a new point is appended, but only when the open
// network has surface points, and it is recorded in copies_.
TPointSpeleo* TEquivalences::CopiePointSurfaceImporte(TPointSpeleo* p) {
  if (!p) return nullptr;
  if (TPointSpeleo* e = PointEquivalent(p)) return e;
  if (const auto it = copies_.find(p); it != copies_.end()) return it->second;
  survey::TReseau* ouvert = Cadre.Ouvert();
  survey::TListedePoints* surface = ouvert ? ouvert->LesPointsSurface() : nullptr;
  if (!surface) return nullptr;
  auto n = std::make_unique<TPointSpeleo>();
  n->DesignPTopo = p->DesignPTopo;
  n->Commentaire = p->Commentaire;
  n->TypePoint = p->TypePoint;
  n->X = p->X;
  n->Y = p->Y;
  n->Z = p->Z;
  n->Slh = p->Slh;
  n->LargeurDR = p->LargeurDR;
  n->LargeurGA = p->LargeurGA;
  n->HauteurSup = p->HauteurSup;
  n->HauteurInf = p->HauteurInf;
  n->InvBords = p->InvBords;
  // The category is mapped through the surface-symbol equivalences rather than copied as it is.
  n->CategorieSurface = SymbolesSurface.EquivautT(drawing::MotifDe(p->CategorieSurface));
  survey::TCavite* c0 = ouvert->UneCavite(0);
  // The copy hangs from the first gallery of the open network's cave 0, or from none when there is
  // no cave 0.
  n->GalduPt = c0 ? c0->Galeries.First() : nullptr;
  TPointSpeleo* r = surface->Add(std::move(n));
  copies_[p] = r;
  return r;
}

void TEquivalences::RemappeLever(survey::TLever& l) {
  // Each operator reference is rewritten in place through the reference.
  for (survey::TOperateur*& o : l.Operateurs) o = Operateurs.EquivautT(o);
  l.InstrumentAz = Instruments.EquivautT(l.InstrumentAz);
  l.InstrumentL = Instruments.EquivautT(l.InstrumentL);
  l.InstrumentP = Instruments.EquivautT(l.InstrumentP);
}

void TEquivalences::RemappeDessins(survey::TCavite& c) {
  drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(&c);
  if (!a) return;
  for (drawing::TDonneesCoupeLong* coupe : a->LesCoupesLong)
    if (coupe->TypeDeDessin() == foundation::TTypeDeDessin::tddAltiProj) coupe->NettoieAutresCav(&c);
  // Empty sketches are removed before relocation, so they are neither relocated nor checked for
  // use.
  a->DessinsPkTp.SupprimeSi([](const drawing::TDessinPkTp* s) { return s->EstDessinVide(); });
  a->RelogeMotifs(*reloge_);
  MarqueMotifsUtilises(c);
}

void TEquivalences::MarqueMotifsUtilises(survey::TCavite& c) {
  drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(&c);
  if (!a) return;
  // Both the document lists and the Therion lists are scanned; Textures and SymbolesSurface are
  // not scanned here.
  for (TEquivMotifs* b : {static_cast<TEquivMotifs*>(this), &Therion})
    for (TListeEquiv* e :
         {&b->Traits, &b->Remplis, &b->Fontes, &b->Symboles, &b->TraitsDTT, &b->FontesDTT, &b->SymbolesDTT}) {
      if (!e->ListeSource) continue;
      for (int i = 0; i < e->Count(); ++i) {
        TEquivObjet& q = e->UnEquiv(i);
        // Entries that have an equivalent never need a transfer, and entries already marked are
        // not tested again, so calling this for several caves only adds marks.
        if (q.ObjDest || q.Utilise) continue;
        if (a->UtiliseMotif(static_cast<drawing::TObjetMotifdeBase*>(e->ListeSource->UnObjetDeBase(i))))
          q.Utilise = true;
      }
    }
}

// Must run after every copied cave was remapped, because it moves only entries marked Utilise.
void TEquivalences::TransfereObjetsPartages() {
  survey::TReseau* ouvert = Cadre.Ouvert();
  if (!ouvert) return;
  Operateurs.TransfereObjetsUtiles(Cadre.Second().ListeOperateurs, ouvert->ListeOperateurs);
  Instruments.TransfereObjetsUtiles(Cadre.Second().ListeInstruments, ouvert->ListeInstruments);
  // The textures of the used styles and fills without equivalent, each
  // through the texture list of its own library.
  for (TEquivMotifs* b : {static_cast<TEquivMotifs*>(this), &Therion})
    for (TListeEquiv* e : {&b->Traits, &b->Remplis, &b->TraitsDTT}) {
      if (!e->ListeSource) continue;
      for (int i = 0; i < e->Count(); ++i) {
        const TEquivObjet& q = e->UnEquiv(i);
        if (q.ObjDest || !q.Utilise) continue;
        auto* t = dynamic_cast<drawing::TDefObjetTrait*>(e->ListeSource->UnObjetDeBase(i));
        // A used style or fill without an equivalent has its texture pointed at the open
        // equivalent. This happens before the texture lists themselves are transferred in the loop
        // below.
        if (t && t->UneTexture) t->UneTexture = b->Textures.EquivautT(t->UneTexture);
      }
    }
  // motifs_ keeps the order AppareMotifs gave it: the nine library lists, then the Therion set's,
  // with textures first in each.
  for (const auto& [equiv, dest] : motifs_) {
    if (!dest || !equiv->ListeSource) continue;
    auto& source = static_cast<drawing::TListeMotifsBase&>(*equiv->ListeSource);
    for (TObjetDeListe* o : equiv->TransfereObjetsUtiles<drawing::TListeBasiqueDeMotifs>(source, *dest)) {
      auto* m = static_cast<drawing::TObjetMotifdeBase*>(o);
      // Each moved pattern is rehomed with its new owner, origin code and lock state, and its
      // category is cleared. The destination's categories are rebuilt after each list is moved.
      m->ListeProprio = dest;
      m->UneCategorie = nullptr;
      m->CodeOrigineMotif = dest->CodeOrigine;
      m->SetVerrou(false);
    }
    dest->CreeListeCategories();
  }
}

}  // namespace formats
