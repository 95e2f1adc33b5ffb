/*
 * Holds a pattern library: seven kind lists (textures, line styles, fills, symbols, north arrows,
 * surface patterns, fonts) reached through ListeMotif, plus sketch lists and SVG lists. Relie ties
 * each list to the library and points the line and fill lists at the library's textures. Reading
 * always fills a scratch library first. RemplaceContenu then swaps its contents in and maps every
 * old entry to the new entry at the same position, so references held elsewhere follow the swap.
 * The free functions handle the pattern file: the versioned header, refusal of unknown versions,
 * error messages, and the lock computation against a survey network.
 */
#include "drawing/liste_mtf.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "drawing/contexte_motifs.h"
#include "drawing/ports_motifs.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/niveau_fichier.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "survey/fichier_reseau.h"
#include "survey/reseau.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

using foundation::IdMsg;
using foundation::Msg;
using foundation::TFlux;

// CompleteListeMotifs and CalculeVerrousMtf index ListeMotif by the TTypeMotif value, so this
// order must follow that enumeration. CreeListesDiff skips index 0, the textures.
tListeMtf::tListeMtf(int32_t codeOrigine)
    : CodeOrigine(codeOrigine),
      ListeTraits(foundation::ClasseDe<TObjetTrait>(), TTypeMotif::tmTrait),
      ListeRemplis(foundation::ClasseDe<tMotifRempli>(), TTypeMotif::tmRempli),
      MotifsDTT(foundation::ClasseDe<TObjetTrait>(), TTypeMotif::tmTrait),
      MotifsSVG(foundation::ClasseDe<TMotifSVG>(), TTypeMotif::tmTrait),
      ListeMotif{&ListeTextures, &ListeTraits,        &ListeRemplis, &ListeSymboles,
                 &ListeFlNord,   &ListeMotifsSurface, &ListeFontes} {
  Relie();
}

void tListeMtf::Relie() {
  for (TListeMotifsBase* l : ListeMotif) {
    l->MtfProprio = this;
    l->CodeOrigine = CodeOrigine;
  }
  // The entries of the sketch lists are stored with the library too and carry
  // its origin as well.
  for (TListeMotifsBase* l : std::initializer_list<TListeMotifsBase*>{&MotifsDTT, &SymbolesDTT, &FontesDTT}) {
    l->MtfProprio = this;
    l->CodeOrigine = CodeOrigine;
  }
  // Line styles and fills find their textures in this library's texture list.
  ListeTraits.vListeTexture = &ListeTextures;
  ListeRemplis.vListeTexture = &ListeTextures;
}

// The sketch lists and the SVG lists keep their entries.
void tListeMtf::InitDefaut() {
  ListeTextures.InitDefaut();
  ListeTraits.InitDefaut();
  ListeRemplis.InitDefaut();
  ListeFontes.InitDefaut();
  ListeSymboles.InitDefaut();
  ListeMotifsSurface.InitDefaut();
  ListeFlNord.RAZ();
  ListeFlNordTmp.clear();
}

// --- Record ------------------------------------------------------------------------

bool tListeMtf::EcritObjet(TFlux& f, bool EstMtf) {
  // The textures go first: styles store their texture's position.
  if (!ListeTextures.EcritListe(f) || !ListeTraits.EcritListe(f) || !ListeRemplis.EcritListe(f) ||
      !ListeFontes.EcritListe(f) || !ListeSymboles.EcritListe(f) || !ListeFlNord.EcritListe(f) ||
      !ListeMotifsSurface.EcritListe(f))
    return false;
  // A pattern file (EstMtf) ends after the seven kind lists. The library record adds the sketch
  // lists, in the same order LitObjet reads them.
  if (EstMtf) return true;
  return MotifsDTT.EcritListe(f) && FontesDTT.EcritListe(f) && SymbolesDTT.EcritListe(f);
}

bool tListeMtf::LitObjet(TFlux& f, bool EstMtf) {
  // The level set by the reader of the enclosing file; it decides which lists the record holds.
  const int32_t niveau = NiveauLu();
  if (!ListeTextures.LitListe(f) || !ListeTraits.LitListe(f)) return false;
  // The fill list exists only from level 500.
  if (niveau >= 500 && !ListeRemplis.LitListe(f)) return false;
  if (!ListeFontes.LitListe(f) || !ListeSymboles.LitListe(f)) return false;
  // Below level 500 there is no north-arrow list or surface list. Each symbol flagged EstFlecheN
  // becomes tmNord with a fixed direction, and a TSymbFlecheN copy of it joins ListeFlNord.
  // ListeFlNordTmp gets one entry per symbol, in symbol order: the copy for an arrow, the symbol
  // itself otherwise. The flagged symbols stay in ListeSymboles until CreeListesRio.
  if (niveau < 500) {
    ListeFlNord.RAZ();
    ListeFlNordTmp.clear();
    for (TObjetMotifdeBase* m : ListeSymboles) {
      auto* s = static_cast<TSymbole*>(m);
      if (s->EstFlecheN) {
        s->TypeMotif = TTypeMotif::tmNord;
        s->DirFixe = true;
        auto fleche = std::make_unique<TSymbFlecheN>();
        fleche->CopieMotif(*s);
        ListeFlNordTmp.push_back(static_cast<TSymbole*>(ListeFlNord.AjouteMotif(std::move(fleche))));
      } else {
        ListeFlNordTmp.push_back(s);
      }
    }
  } else if (!ListeFlNord.LitListe(f) || !ListeMotifsSurface.LitListe(f)) {
    return false;
  }
  // Sketch lists are read only in a library record, and only from level 219.
  if (!EstMtf && niveau >= 219)
    return MotifsDTT.LitListe(f) && FontesDTT.LitListe(f) && SymbolesDTT.LitListe(f);
  return true;
}

bool tListeMtf::LitObjetEnRemplacement(TFlux& f, bool EstMtf) {
  // The scratch library takes this library's origin. A failed read returns before anything here
  // changes.
  tListeMtf lue(CodeOrigine);
  if (!lue.LitObjet(f, EstMtf)) return false;
  RemplaceContenu(lue, EstMtf);
  return true;
}

void tListeMtf::RemplaceContenu(tListeMtf& lue, bool EstMtf) {
  std::vector<std::pair<TListeMotifsBase*, TListeMotifsBase*>> paires;
  for (int k = 0; k < NombreTypesMotif; ++k) paires.emplace_back(ListeMotif[k], lue.ListeMotif[k]);
  // A pattern file carries no sketch lists, so the live sketch lists keep their entries.
  if (!EstMtf) {
    paires.emplace_back(&MotifsDTT, &lue.MotifsDTT);
    paires.emplace_back(&FontesDTT, &lue.FontesDTT);
    paires.emplace_back(&SymbolesDTT, &lue.SymbolesDTT);
  }
  TRelogeMotifs reloge(this);
  for (auto [vivante, nouvelle] : paires) {
    vivante->EchangeContenu(*nouvelle);
    // nouvelle now holds the old entries.
    for (int i = 0; i < nouvelle->Count(); ++i) reloge.Associe(nouvelle->UnObjet(i), vivante->UnObjet(i));
  }
  std::swap(ListeFlNordTmp, lue.ListeFlNordTmp);
  // References must be relocated now: the old entries die with lue when the caller's scratch
  // library goes out of scope.
  RelogeReferences(reloge);
}

void tListeMtf::RelogeReferences(const TRelogeMotifs& reloge) {
  for (TObjetMotifdeBase* m : MotifsSVG) {
    auto* s = static_cast<TMotifSVG*>(m);
    // Only an equivalent that reloge knows is touched. When it has no counterpart, the SVG stroke
    // loses it and IndexEquiv becomes -1.
    if (s->Equivalent && reloge.Remplace(s->Equivalent)) {
      s->Equivalent = static_cast<TObjetTrait*>(reloge.Reloge(s->Equivalent));
      if (!s->Equivalent) s->IndexEquiv = -1;
    }
  }
  Motifs().RelogeReferences(reloge);
  if (ContexteDrawing().Ports.RelogeReferences) ContexteDrawing().Ports.RelogeReferences(reloge);
}

// Tests pointer identity over all thirteen lists, the sketch and SVG lists included. A null
// pattern gives false.
bool tListeMtf::Contient(const survey::TMotifDocument* motif) const {
  if (!motif) return false;
  const TListeBasiqueDeMotifs* listes[] = {&ListeTextures, &ListeTraits, &ListeRemplis, &ListeSymboles,
                                           &ListeFlNord,   &ListeMotifsSurface, &ListeFontes, &MotifsDTT,
                                           &SymbolesDTT,   &FontesDTT,   &MotifsSVG,    &SymbolesSVG,
                                           &FontesSVG};
  for (const TListeBasiqueDeMotifs* l : listes)
    for (int i = 0; i < l->Count(); ++i)
      if (static_cast<const survey::TMotifDocument*>(l->UnObjet(i)) == motif) return true;
  return false;
}

void tListeMtf::CreeListesRio() {
  ListeRemplis.RAZ();
  for (int i = 0; i < ListeTraits.Count();) {
    auto* t = static_cast<TDefObjetTrait*>(ListeTraits.UnObjet(i));
    // Closed line styles that are not habillage move to the fills. i does not advance after an
    // extraction, because the next entry shifts into position i.
    if (t->estFerme() && !t->estHabillage()) {
      std::unique_ptr<TObjetMotifdeBase> m = ListeTraits.ExtraitMotif(i);
      m->TypeMotif = TTypeMotif::tmRempli;
      ListeRemplis.AjouteMotif(std::move(m));
    } else {
      ++i;
    }
  }
  for (int i = 0; i < ListeSymboles.Count();) {
    // North arrows already have copies in ListeFlNord, made by LitObjet below level 500, so the
    // flagged symbols are deleted here.
    if (static_cast<TDefSymbole*>(ListeSymboles.UnObjet(i))->EstFlecheN)
      ListeSymboles.Delete(i);
    else
      ++i;
  }
  ListeMotifsSurface.RAZ();
  ListeMotifsSurface.AjouteSymbolesDefaut();
}

// --- SVG strokes of the .CFG -------------------------------------------------------------

bool tListeMtf::EcritConfig(TFlux& f) {
  for (TObjetMotifdeBase* m : MotifsSVG) {
    auto* s = static_cast<TMotifSVG*>(m);
    // IndexEquiv is recomputed from the equivalent's current position in ListeTraits, so the
    // record matches the list as it stands now.
    s->IndexEquiv = s->Equivalent ? ListeTraits.IndexOf(s->Equivalent) : -1;
  }
  return MotifsSVG.EcritListe(f);
}

bool tListeMtf::LitConfig(TFlux& f) {
  TListeMotifs lue(foundation::ClasseDe<TMotifSVG>(), TTypeMotif::tmTrait);
  // The strokes are read into a scratch list. Any failure, an IndexEquiv past the end of
  // ListeTraits included, leaves MotifsSVG as it was. ListeTraits must already be loaded.
  if (!lue.LitListe(f)) return false;
  for (TObjetMotifdeBase* m : lue) {
    auto* s = static_cast<TMotifSVG*>(m);
    if (s->IndexEquiv < 0) continue;
    if (s->IndexEquiv >= ListeTraits.Count()) return false;
    s->Equivalent = static_cast<TObjetTrait*>(ListeTraits.UnObjet(s->IndexEquiv));
  }
  MotifsSVG.EchangeContenu(lue);
  return true;
}

// --- Library-wide operations ----------------------------------------------------------------

void tListeMtf::CalculeVerrousTextures() {
  // The first six textures are always locked, and every other texture is unlocked unless a line or
  // fill style uses it. With 8 textures and one style using texture 7, textures 0 to 5 and 7 end
  // up locked.
  for (int i = 0; i < ListeTextures.Count(); ++i) ListeTextures.UnObjet(i)->SetVerrou(i < 6);
  for (const TListeMotifs* l : {&ListeTraits, &ListeRemplis})
    for (TObjetMotifdeBase* m : *l)
      if (tTexture* t = static_cast<TDefObjetTrait*>(m)->UneTexture) t->SetVerrou(true);
}

void tListeMtf::FusionneTextures(tTexture* gardee, tTexture* fusionnee) {
  // Only line and fill styles are redirected; fusionnee itself stays in ListeTextures.
  for (const TListeMotifs* l : {&ListeTraits, &ListeRemplis})
    for (TObjetMotifdeBase* m : *l) {
      auto* t = static_cast<TDefObjetTrait*>(m);
      if (t->UneTexture == fusionnee) t->UneTexture = gardee;
    }
}

bool tListeMtf::DemasqueTousMotifs() {
  bool masque = false;
  for (const TListeMotifsBase* l :
       std::initializer_list<const TListeMotifsBase*>{&ListeTraits, &ListeRemplis, &ListeSymboles, &ListeFontes})
    for (TObjetMotifdeBase* m : *l) {
      // Every entry of the four lists is cleared even after a masked one has been found. The
      // result tells whether any entry was masked.
      masque = masque || m->MotifMasque;
      m->MotifMasque = false;
    }
  return masque;
}

void tListeMtf::CreeListesDiff(tListeMtf& source, tListeMtf& result) const {
  for (int k = 1; k < NombreTypesMotif; ++k) ListeMotif[k]->CreeListeDiff(*source.ListeMotif[k], *result.ListeMotif[k]);
}

bool tListeMtf::OuvreMtfPourMotifs(const std::string& nom, tListeMtf& result) const {
  tListeMtf lue(0);
  if (!LitFichierMtf(nom, lue)) return false;
  result.ListeTextures.RAZ();
  while (!lue.ListeTextures.Vide()) result.ListeTextures.AjouteMotif(lue.ListeTextures.ExtraitMotif(0));
  CreeListesDiff(lue, result);
  return true;
}

bool tListeMtf::CompleteListeMotifs(const std::string& nom, TTypeMotif type) {
  tListeMtf lue(0);
  if (!LitFichierMtf(nom, lue)) return false;
  TListeMotifsBase& cible = *ListeMotif[static_cast<size_t>(type)];
  const TListeMotifsBase& source = *lue.ListeMotif[static_cast<size_t>(type)];
  // presents starts with the target list and grows with each copy, so a pattern that appears twice
  // in the file is added once.
  TIndexEquivalence presents, textures;
  for (const TObjetMotifdeBase* q : cible) presents.Ajoute(q);
  for (const TObjetMotifdeBase* q : ListeTextures) textures.Ajoute(q);
  for (TObjetMotifdeBase* p : source) {
    if (presents.Equivalent(*p)) continue;
    std::unique_ptr<TObjetMotifdeBase> copie = cible.CreeMotif();
    copie->CopieMotif(*p);
    // The file's category and texture die with the scratch library: the
    // copy joins this list's category of the same name (made when missing)
    // and this library's equivalent texture (a copy when there is none).
    if (p->UneCategorie) {
      TCategorieMotifs* c = nullptr;
      for (auto& k : cible.ListeCategories)
        if (!c && k->UnNomCategorie == p->UneCategorie->UnNomCategorie) c = k.get();
      copie->UneCategorie = c ? c : cible.AjouteCategorie(p->UneCategorie->UnNomCategorie);
    }
    if (auto* t = dynamic_cast<TDefObjetTrait*>(copie.get()); t && t->UneTexture) {
      auto* equivalente = const_cast<tTexture*>(static_cast<const tTexture*>(textures.Equivalent(*t->UneTexture)));
      if (!equivalente) {
        equivalente = static_cast<tTexture*>(ListeTextures.AjouteMotif(t->UneTexture->CloneTexture()));
        textures.Ajoute(equivalente);
      }
      t->UneTexture = equivalente;
    }
    presents.Ajoute(cible.AjouteMotif(std::move(copie)));
  }
  return true;
}

// --- Pattern files ----------------------------------------------------------------------------

std::string EnTeteMtf() {
  char niveau[16];
  // The current level is written as five digits padded with zeros: level 219 gives "#MTF Version
  // 00219#".
  std::snprintf(niveau, sizeof niveau, "%05d", static_cast<int>(foundation::ContexteNiveauFichier::VersionFichierCourante));
  return std::string("#MTF Version ") + niveau + "#";
}

bool EcritFluxMtf(TFlux& f, tListeMtf& bibliotheque) {
  return foundation::EcritChaineA(f, EnTeteMtf()) && bibliotheque.EcritObjet(f, true);
}

bool EcritFichierMtf(const std::string& nom, tListeMtf& bibliotheque) {
  foundation::TFluxMemoire flux;
  // The whole library is written to memory first and saved in one go. A message reports either
  // outcome.
  const bool ok = EcritFluxMtf(flux, bibliotheque) && foundation::EnregistreFlux(nom, flux);
  if (ok)
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information, Msg(IdMsg::MtfExportes) + nom);
  else
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, Msg(IdMsg::MtfErreurExport));
  return ok;
}

namespace {

// A pattern file's header starts with "#MTF Version".
bool EstEnTeteMtf(const std::string& entete) { return entete.compare(0, 12, "#MTF Version") == 0; }

}  // namespace

bool EnTeteMtfInconnu(const std::string& nom) {
  foundation::TFluxMemoire flux;
  std::string entete;
  // True only when the file loads but its header is unreadable or is not a pattern file's. A file
  // that cannot be loaded gives false.
  return foundation::ChargeFlux(nom, flux) && !(foundation::LitChaineA(flux, entete) && EstEnTeteMtf(entete));
}

bool LitFluxMtf(TFlux& f, tListeMtf& bibliotheque) {
  foundation::GardeNiveauFichier garde;
  auto erreur = [](IdMsg id, const std::string& raison = {}) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, survey::AvecRaison(Msg(id), raison));
    return false;
  };
  std::string entete;
  // A header that cannot be read or is not a pattern file's is refused
  // silently: the caller decides what to say.
  if (!foundation::LitChaineA(f, entete) || !EstEnTeteMtf(entete)) return false;
  int32_t niveau = 0;
  // The level is the five characters before the trailing '#': "#MTF Version 00512#" has 19
  // characters, so substr(13, 5) is "00512", which gives 512.
  if (entete.size() < 6 || !foundation::LitEntier(entete.substr(entete.size() - 6, 5), niveau))
    return erreur(IdMsg::MtfErreurImport);
  // Recorded as the level being read before any list is read.
  foundation::ContexteFoundation().NiveauFichier.VersionFichierLue = niveau;
  // Levels 200 and below, and levels above the current one, are refused with their own messages.
  if (niveau <= 200) return erreur(IdMsg::MtfVersionAncienne);
  if (niveau > foundation::ContexteNiveauFichier::VersionFichierCourante) return erreur(IdMsg::MtfVersionRecente);
  bool ok = false;
  try {
    tListeMtf lue(bibliotheque.CodeOrigine);
    ok = lue.LitObjet(f, true);
    // Files older than level 500 get their fills and symbol lists rebuilt before the swap. The
    // live library changes only after a successful read.
    if (ok && niveau < 500) lue.CreeListesRio();
    if (ok) bibliotheque.RemplaceContenu(lue, true);
  } catch (const std::runtime_error& e) {
    // A documented error fails the reading, with its reason.
    return erreur(IdMsg::MtfErreurImport, e.what());
  }
  if (!ok) return erreur(IdMsg::MtfErreurImport);
  return true;
}

bool LitFichierMtf(const std::string& nom, tListeMtf& bibliotheque) {
  // A missing file and an unloadable file each get their own message. Past this point LitFluxMtf
  // reports its own errors, except a bad header.
  if (!platform::FileExists(nom)) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error,
                                             foundation::RemplaceMarques(Msg(IdMsg::MtfFichierAbsent), {nom}));
    return false;
  }
  foundation::TFluxMemoire flux;
  if (!foundation::ChargeFlux(nom, flux)) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, Msg(IdMsg::MtfErreurImport));
    return false;
  }
  return LitFluxMtf(flux, bibliotheque);
}

void CalculeVerrousMtf(survey::TReseau& reseau, tListeMtf& bibliotheque, TTypeMotif type) {
  TListeMotifsBase* liste = bibliotheque.ListeMotif[static_cast<size_t>(type)];
  // The locks are started over, and then every pattern the network uses is locked. A pattern that
  // is already locked is skipped.
  liste->InitCalculVerrous();
  const survey::TUsageMotif usage = UsageReseau(type);
  for (TObjetMotifdeBase* m : *liste)
    if (!m->GetVerrou() && reseau.UtiliseMotif(m, usage) && !m->GetVerrou()) m->SetVerrou(true);
}

}  // namespace drawing
