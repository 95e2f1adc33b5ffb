/*
 * Holds a page layout, a named way of printing a plan or elevation view, together with its stream
 * record, header and footer text, deep copy and pattern merges, plus typed access to the
 * process-wide layout lists. The record writes 25 fields in a fixed order. Reading follows the
 * file level from NiveauMep, so fields missing from older files are cleared first and stay empty.
 * Pattern references are stored as raw pointers into the document library, so merges and
 * relocations must update every list, the north arrow and the elevation-block fonts together.
 * GardeListeMisesEnPage swaps one list of the shared context for a scope and puts it back
 * afterwards.
 */
#include "views/mise_en_page.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "drawing/liste_mtf.h"
#include "drawing/ports_motifs.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/dates.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "views/ports_vues.h"
#include "foundation/contexte_foundation.h"
#include "views/contexte_views.h"

namespace views {

using drawing::TObjetMotifdeBase;
using drawing::TTypeMotif;
using foundation::TFlux;

namespace {

// The kinds that have a masked list, in the order of the record.
constexpr TTypeMotif kTypesMasques[] = {TTypeMotif::tmTrait, TTypeMotif::tmRempli, TTypeMotif::tmSymbole,
                                        TTypeMotif::tmFonte};

// Kinds of drawing objects the reader looks at.
constexpr uint32_t kBit(int kind) { return uint32_t(1) << kind; }
// Bit positions in the new numbering, used after a read to carry the older kind bits forward.
constexpr int kOdQuadrill = 10, kOdBrouillon = 12, kOdCoupes = 16, kOdCoupesDessin = 18, kOdEcarts = 21,
              kOdEcartsDessin = 24;
// The splay-shot kind was inserted at this position.
constexpr int kOdVisHab = 5;

// A packed entrance holds a cave number and 1 + a station number below this.
constexpr int32_t kFacteurCavite = 100000;

// Writes a count followed by that many integers; LitEntiers reads the same layout back.
bool EcritEntiers(TFlux& f, const std::vector<int32_t>& v) {
  if (!f.EcritInteger(static_cast<int32_t>(v.size()))) return false;
  for (int32_t x : v)
    if (!f.EcritInteger(x)) return false;
  return true;
}

// Reads a count and that many integers; the count is bounded by what is left.
bool LitEntiers(TFlux& f, std::vector<int32_t>& v) {
  v.clear();
  int32_t n = 0;
  if (!f.LitInteger(n)) return false;
  if (n <= 0) return true;
  // Each integer is counted as four bytes of the stream, so a count larger than the remaining
  // bytes allow is rejected before resizing; with 20 bytes left, at most 5 integers are accepted.
  if (static_cast<uint64_t>(n) > f.Restant() / 4) return false;
  v.resize(static_cast<size_t>(n));
  for (int32_t& x : v)
    if (!f.LitInteger(x)) return false;
  return true;
}

// With a library, each pattern is written as its index in the library list of its kind. Without
// one, it is written as its own file index, or as -1 for a null entry.
bool EcritMasques(TFlux& f, const drawing::tListeMtf* mtf, TTypeMotif type, const TListeMotifsMasques& l) {
  if (!f.EcritInteger(static_cast<int32_t>(l.size()))) return false;
  for (const TObjetMotifdeBase* m : l) {
    const int32_t i = mtf ? mtf->ListeMotif[static_cast<size_t>(type)]->IndexOf(m) : (m ? m->IndexFichier : -1);
    if (!f.EcritInteger(i)) return false;
  }
  return true;
}

// Negative numbers are skipped. Without a library, each kept number gives a null entry, which
// ControleCoupes drops before the next write.
bool LitMasques(TFlux& f, const drawing::tListeMtf* mtf, TTypeMotif type, TListeMotifsMasques& l) {
  std::vector<int32_t> numeros;
  l.clear();
  if (!LitEntiers(f, numeros)) return false;
  for (int32_t n : numeros)
    if (n >= 0) l.push_back(mtf ? mtf->ListeMotif[static_cast<size_t>(type)]->UnObjet(n) : nullptr);
  return true;
}

// Kinds of a file older than the splay-shot kind: each kind from 5 on moves
// up by one.
uint32_t RenumeroteTypes(uint32_t ancien) {
  // Bits below 5 keep their position and every higher bit moves up one; bit 31 would land at 32
  // and is dropped. For example, bits 0 and 5 (value 33) become bits 0 and 6 (value 65).
  uint32_t nouveau = 0;
  for (int k = 0; k < 32; ++k)
    if (ancien & kBit(k)) {
      const int n = k < kOdVisHab ? k : k + 1;
      if (n < 32) nouveau |= kBit(n);
    }
  return nouveau;
}

// Replaces every occurrence of ancien in the list by nouveau (kept once).
void Remplace(TListeMotifsMasques& l, TObjetMotifdeBase* nouveau, TObjetMotifdeBase* ancien) {
  // When ancien is absent, the list is left as it is.
  if (std::find(l.begin(), l.end(), ancien) == l.end()) return;
  // When nouveau is already present, every ancien goes, so nouveau appears only once.
  if (std::find(l.begin(), l.end(), nouveau) != l.end()) {
    std::erase(l, ancien);
    return;
  }
  bool premier = true;
  // Otherwise the first ancien is changed to nouveau in place, keeping its position, and any later
  // copies are erased.
  std::erase_if(l, [&](TObjetMotifdeBase*& m) {
    if (m != ancien) return false;
    if (premier) {
      m = nouveau;
      premier = false;
      return false;
    }
    return true;
  });
}

void RemplaceTout(std::string& s, std::string_view code, const std::string& valeur) {
  // The search resumes after the inserted value, so a value that contains the code is not replaced
  // again.
  for (size_t p = s.find(code); p != std::string::npos; p = s.find(code, p + valeur.size()))
    s.replace(p, code.size(), valeur);
}

std::string TexteDuPort(const std::function<std::string()>& port) { return port ? port() : std::string(); }

// A cave that can be the reference of the altitudes: not the surface cave.
bool CaviteValide(int32_t cavite) { return cavite > 0 && CaviteExiste(cavite); }

}  // namespace

// --- Creation -------------------------------------------------------------------

TMiseEnPage::TMiseEnPage()
    : FlecheN(std::make_unique<TFlecheN>()),
      EchelleGraph(std::make_unique<TObjetGraphique>()),
      EchellesVert(std::make_unique<TListeEchVert>()),
      MotifsMep(std::make_unique<TMotifsMep>()) {
  // Only the four masked kinds get a list, so MotifsMasques returns null for every other kind.
  for (TTypeMotif t : kTypesMasques) MepMotifsMasques[static_cast<size_t>(t)] = std::make_unique<TListeMotifsMasques>();
}

TMiseEnPage::~TMiseEnPage() = default;

TListeMotifsMasques* TMiseEnPage::MotifsMasques(TTypeMotif type) const {
  return MepMotifsMasques[static_cast<size_t>(type)].get();
}

TValFormat TMiseEnPage::ValFormat() const {
  TValFormat v;
  v.NomFormat = FormatPapier;
  v.CodeFormat = CodeFormatP;
  v.LargP = LargeurPapier;
  v.HautP = HauteurPapier;
  // The paper sizes are in millimetres; dividing by 1000 gives metres.
  v.LPageReal = LargeurPapier / 1000.0;
  v.HPageReal = HauteurPapier / 1000.0;
  return v;
}

// --- Record ------------------------------------------------------------------------

bool TMiseEnPage::PrepareIndexEntree() {
  // With no valid reference cave, -1 is stored, and reading gives -1 for both cave and entrance.
  IndexEntree = -1;
  if (!CaviteValide(CavitRef)) return true;
  // Caves above (INT32_MAX - 99999) / 100000 = 20474 cannot be packed without overflow;
  // IndexEntree then stays -1.
  if (CavitRef > (INT32_MAX - (kFacteurCavite - 1)) / kFacteurCavite) return false;
  // Packing: cave 3 with entrance station 41 gives 3 * 100000 + 42 = 300042. LitObjet divides it
  // back into 3 and 42 - 1 = 41.
  IndexEntree = CavitRef * kFacteurCavite;
  // A cave without a valid entrance is stored as cave * 100000, which reads back as entrance -1.
  if (!EstEntreeDeCavite(CavitRef, EntreeRef)) return true;
  // The station plus one must stay below the factor. If it does not, the cave part is kept and the
  // entrance is lost.
  if (EntreeRef + 1 >= kFacteurCavite) return false;
  IndexEntree += EntreeRef + 1;
  return true;
}

void TMiseEnPage::ControleCoupes() {
  // Null entries, left by relocation or by reading without a library, are removed here.
  for (TTypeMotif t : kTypesMasques) std::erase(*MotifsMasques(t), nullptr);
  // The loop runs backwards so that deleting an entry does not shift the ones still to be checked.
  for (int i = ListeCoupesAlti.Count() - 1; i >= 0; --i) {
    const TCoupeAlti* c = ListeCoupesAlti.UnObjet(i);
    if (!CaviteExiste(c->CaviteRef) || !CoupeLongValide(c->CaviteRef, c->CoupeRef)) ListeCoupesAlti.Delete(i);
  }
}

bool TMiseEnPage::EcritObjet(TFlux& f) {
  // A failed packing only warns; the layout is still written, with the reference cave or entrance
  // not recorded.
  if (!PrepareIndexEntree())
    platform::Dialogs::Current().ShowMessage(
        platform::MessageKind::Warning,
        foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::MepEntreeRefNonEnregistrable), {Design}));
  ControleCoupes();
  // Caves the network no longer has are removed before writing, so the stored list only names
  // caves that exist.
  std::erase_if(ListeCavites, [](int32_t c) { return !CaviteExiste(c); });
  const drawing::tListeMtf* mtf = BibliothequeDocument();

  // The && chain stops at the first failed write and leaves the stream partly written; the caller
  // only sees false.
  bool ok = foundation::EcritChaineA(f, Design) && foundation::EcritChaineA(f, Imprimante) &&
            foundation::EcritChaineA(f, FormatPapier) && f.EcritInteger(LargeurPapier) &&
            f.EcritInteger(HauteurPapier) && f.EcritInteger(Echelle) && FlecheN->EcritObjet(f) &&
            EchelleGraph->EcritObjet(f) && f.Ecrit(&ObjetsImprimes, 4) == 4 && f.EcritBoolean(Carroyage) &&
            f.EcritBoolean(prnCadre) && f.EcritBoolean(prnEnTete) && f.EcritBoolean(prnPiedPage) &&
            ListeCartouches.EcritListe(f) && EchellesVert->EcritListe(f) && EnTete.Ecrit(f) && PiedPage.Ecrit(f) &&
            ListePages.EcritListe(f) && EcritEntiers(f, ListeCavites) && f.EcritInteger(CodeFormatP) &&
            f.EcritInteger(IndexEntree) && f.EcritOctet(static_cast<uint8_t>(TypeAltitude)) &&
            ListeCoupesAlti.EcritListe(f);
  // Masked lists are written in kTypesMasques order. LitObjet must read them in the same order:
  // line styles, fills, symbols, then fonts.
  for (TTypeMotif t : kTypesMasques) ok = ok && EcritMasques(f, mtf, t, *MotifsMasques(t));
  return ok && foundation::EcritChaineA(f, CarteMep) && ListeRastersMep.EcritListe(f) && MotifsMep->EcritObjet(f) &&
         ListeMasquesMep.EcritListe(f);
}

// The level is read before anything else because every optional field below depends on it.
bool TMiseEnPage::LitObjet(TFlux& f) {
  const int32_t niveau = NiveauMep();
  const drawing::tListeMtf* mtf = BibliothequeDocument();
  std::vector<int32_t> cavites;
  bool ok = foundation::LitChaineA(f, Design) && foundation::LitChaineA(f, Imprimante) &&
            foundation::LitChaineA(f, FormatPapier) && f.LitInteger(LargeurPapier) && f.LitInteger(HauteurPapier) &&
            f.LitInteger(Echelle) && FlecheN->LitObjet(f) && EchelleGraph->LitObjet(f) &&
            f.Lit(&ObjetsImprimes, 4) == 4 && f.LitBoolean(Carroyage) && f.LitBoolean(prnCadre) &&
            f.LitBoolean(prnEnTete) && f.LitBoolean(prnPiedPage) && ListeCartouches.LitListe(f) &&
            EchellesVert->LitListe(f) && EnTete.Lit(f) && PiedPage.Lit(f) && ListePages.LitListe(f) &&
            LitEntiers(f, cavites) && f.LitInteger(CodeFormatP) && f.LitInteger(IndexEntree);
  uint8_t typeAltitude = 0;
  ok = ok && f.LitOctet(typeAltitude);
  // The byte is read unsigned and stored as a signed int8_t.
  TypeAltitude = static_cast<int8_t>(typeAltitude);

  // Optional parts are cleared before the level-dependent reads, so fields an older file lacks are
  // left empty rather than holding values from before.
  ListeCoupesAlti.Clear();
  for (TTypeMotif t : kTypesMasques) MotifsMasques(t)->clear();
  CarteMep.clear();
  ListeRastersMep.Clear();
  MotifsMep->Efface();
  MotifsMep->ListeMotifsMep.clear();
  ListeMasquesMep.Clear();
  if (niveau >= 214) ok = ok && ListeCoupesAlti.LitListe(f);
  // Levels from 214 to 507 store only the font masks. Levels from 508 store the other three kinds
  // before the fonts, which matches the writing order.
  if (niveau >= 508)
    for (TTypeMotif t : {TTypeMotif::tmTrait, TTypeMotif::tmRempli, TTypeMotif::tmSymbole})
      ok = ok && LitMasques(f, mtf, t, *MotifsMasques(t));
  if (niveau >= 214) ok = ok && LitMasques(f, mtf, TTypeMotif::tmFonte, *MotifsMasques(TTypeMotif::tmFonte));
  if (niveau >= 215) ok = ok && foundation::LitChaineA(f, CarteMep);
  if (niveau >= 218) ok = ok && ListeRastersMep.LitListe(f);
  // The legend is present above level 500 and also at level 225 exactly.
  if (niveau > 500 || niveau == 225) ok = ok && MotifsMep->LitObjet(f);
  if (niveau >= 506) ok = ok && ListeMasquesMep.LitListe(f);

  // Completion.
  ListeCavites.clear();
  // Caves read from the file that are no longer in the network are dropped.
  for (int32_t c : cavites)
    if (CaviteExiste(c)) ListeCavites.push_back(c);
  CavitRef = EntreeRef = -1;
  // Values below the factor, including -1, leave both references at -1.
  if (IndexEntree >= kFacteurCavite) {
    const int32_t cavite = IndexEntree / kFacteurCavite;
    const int32_t entree = IndexEntree - cavite * kFacteurCavite - 1;
    if (CaviteValide(cavite)) {
      CavitRef = cavite;
      // The entrance is kept only when it is a station of the network; otherwise only the cave is
      // restored.
      if (entree >= 0 && entree < NombrePointsReseau()) EntreeRef = entree;
    }
  }
  // Older kind masks are renumbered, and so are level-223 masks that still set bits 10 or 12.
  if (niveau < 223 || (niveau == 223 && (ObjetsImprimes & (kBit(kOdQuadrill) | kBit(kOdBrouillon)))))
    ObjetsImprimes = RenumeroteTypes(ObjetsImprimes);
  // Printing a drawn kind turns on its companion kind too.
  if (ObjetsImprimes & kBit(kOdCoupesDessin)) ObjetsImprimes |= kBit(kOdCoupes);
  if (ObjetsImprimes & kBit(kOdEcartsDessin)) ObjetsImprimes |= kBit(kOdEcarts);
  return ok;
}

// --- Operations ---------------------------------------------------------------------

bool TMiseEnPage::CalculeEnveloppe() {
  // Without pages, EnvelMEP keeps its old value and false is returned.
  if (ListePages.Vide()) return false;
  bool premier = true;
  foundation::TRect r;
  for (const TPageSemis* p : ListePages) {
    // Each page's top-left and bottom-right corners are turned into drawing units. The union takes
    // the smallest left and bottom and the largest top and right, because Y grows upwards.
    const foundation::TPoint h = foundation::PtTopoVersDessin(p->PointHautReel);
    const foundation::TPoint b = foundation::PtTopoVersDessin(p->PointBasReel);
    if (premier) {
      r = {h.X, h.Y, b.X, b.Y};
      premier = false;
      continue;
    }
    r.Left = std::min(r.Left, h.X);
    r.Top = std::max(r.Top, h.Y);
    r.Right = std::max(r.Right, b.X);
    r.Bottom = std::min(r.Bottom, b.Y);
  }
  EnvelMEP = r;
  return true;
}

void TMiseEnPage::MasqueMotifs() const {
  // With no document library this does nothing, and the flags keep their previous state.
  const drawing::tListeMtf* mtf = BibliothequeDocument();
  if (!mtf) return;
  for (TTypeMotif t : kTypesMasques) {
    const TListeMotifsMasques& l = *MotifsMasques(t);
    // A set built from the masked list turns each flag into a lookup, so every library pattern of
    // the kind is set to true or false.
    const std::unordered_set<const TObjetMotifdeBase*> masques(l.begin(), l.end());
    for (TObjetMotifdeBase* m : *mtf->ListeMotif[static_cast<size_t>(t)]) m->MotifMasque = masques.count(m) != 0;
  }
}

std::string TMiseEnPage::TetePiedPageTxt(const std::string& TexteBrut, int NPage, int NbrePages) const {
  const PortsVues& p = ContexteViews().Ports;
  // The values follow the order of CodesTetePied, and replacement pairs them by index, so the two
  // must stay the same length and order. A missing port gives an empty value.
  const std::string valeurs[] = {TexteDuPort(p.NomFichierDocument),
                                 TexteDuPort(p.NomReseau),
                                 TexteDuPort(p.NomCaviteActive),
                                 "1/" + foundation::EntierEnStr(Echelle),
                                 foundation::DateEnTexte(foundation::Aujourdhui()),
                                 foundation::EntierEnStr(NPage),
                                 foundation::EntierEnStr(NbrePages >= 0 ? NbrePages : ListePages.Count())};
  std::string s = TexteBrut;
  // Every occurrence of each code is replaced.
  for (size_t i = 0; i < CodesTetePied.size(); ++i) RemplaceTout(s, CodesTetePied[i], valeurs[i]);
  return s;
}

void TMiseEnPage::ImprimeTetePied(const TTetePiedPage& UnTP, platform::Canvas& canvas, int NPage, int32_t XD,
                                  int32_t Y, int32_t XG) const {
  // The page count comes from the layout's own pages, because the NbrePages default is used.
  const std::string g = TetePiedPageTxt(UnTP.SectionG, NPage);
  const std::string c = TetePiedPageTxt(UnTP.SectionC, NPage);
  const std::string d = TetePiedPageTxt(UnTP.SectionD, NPage);
  if (!g.empty()) canvas.TextOut(XG, Y, g);
  // The centre text starts half its width before the midpoint. With XG = 100, XD = 900 and a width
  // of 200, it starts at 400.
  if (!c.empty()) canvas.TextOut(foundation::Arrondi((XD + XG) / 2.0 - canvas.TextWidth(c) / 2.0), Y, c);
  // The right section ends at XD.
  if (!d.empty()) canvas.TextOut(XD - canvas.TextWidth(d), Y, d);
}

void TMiseEnPage::FusionneFlecheN(TObjetMotifdeBase* MotifAGarder, TObjetMotifdeBase* MotifAFusionner) {
  // Nothing changes when the arrow is absent or is drawn with another symbol.
  if (FlecheN->EstNul() || !MotifAFusionner || FlecheN->FlecheSymb != MotifAFusionner) return;
  // If MotifAGarder is not a symbol, the cast gives null.
  FlecheN->FlecheSymb = dynamic_cast<drawing::TSymbole*>(MotifAGarder);
}

void TMiseEnPage::FusionneMotifs(TObjetMotifdeBase* MotifAGarder, TObjetMotifdeBase* MotifAFusionner) {
  // Merging a pattern into itself would remove it from the lists, so that case returns straight
  // away.
  if (!MotifAFusionner || MotifAGarder == MotifAFusionner) return;
  // An absent legend keeps its list for when it comes back: it must not keep
  // an entry that is about to be freed.
  if (MotifsMep->EstNul())
    Remplace(MotifsMep->ListeMotifsMep, MotifAGarder, MotifAFusionner);
  else
    MotifsMep->FusionneMotifs(MotifAGarder, MotifAFusionner);
  // Remplace keeps each masked list free of duplicates.
  for (TTypeMotif t : kTypesMasques) Remplace(*MotifsMasques(t), MotifAGarder, MotifAFusionner);
  // A non-font MotifAGarder casts to null, which clears the legend fonts that pointed at the
  // merged pattern.
  auto* garder = dynamic_cast<drawing::TFontObjetType*>(MotifAGarder);
  if (ListeCoupesAlti.FonteLegendes == MotifAFusionner) ListeCoupesAlti.FonteLegendes = garder;
  for (TCoupeAlti* c : ListeCoupesAlti)
    if (c->FonteLegendes == MotifAFusionner) c->FonteLegendes = garder;
}

void TMiseEnPage::RelogeMotifs(const drawing::TRelogeMotifs& reloge) {
  // A relocated arrow symbol that is not a TSymbole becomes null.
  if (FlecheN->FlecheSymb) FlecheN->FlecheSymb = dynamic_cast<drawing::TSymbole*>(reloge.Reloge(FlecheN->FlecheSymb));
  for (TObjetMotifdeBase*& m : MotifsMep->ListeMotifsMep) m = m ? reloge.Reloge(m) : nullptr;
  // Legend entries that relocate to null are removed.
  std::erase(MotifsMep->ListeMotifsMep, nullptr);
  for (TTypeMotif t : kTypesMasques)
    for (TObjetMotifdeBase*& m : *MotifsMasques(t)) m = m ? reloge.Reloge(m) : nullptr;
  const auto fonte = [&](drawing::TFontObjetType*& f) {
    if (f) f = dynamic_cast<drawing::TFontObjetType*>(reloge.Reloge(f));
  };
  fonte(ListeCoupesAlti.FonteLegendes);
  for (TCoupeAlti* c : ListeCoupesAlti) fonte(c->FonteLegendes);
}

// --- Deep copy -------------------------------------------------------------------------

void CopieMiseEnPage(const TMiseEnPage& S, TMiseEnPage& D, bool AvecPages) {
  // Copying onto itself would clear the lists before they are read.
  if (&S == &D) return;
  D.Design = S.Design;
  D.Imprimante = S.Imprimante;
  D.FormatPapier = S.FormatPapier;
  D.CodeFormatP = S.CodeFormatP;
  D.LargeurPapier = S.LargeurPapier;
  D.HauteurPapier = S.HauteurPapier;
  D.Echelle = S.Echelle;
  D.CavitRef = S.CavitRef;
  D.EntreeRef = S.EntreeRef;
  D.TypeAltitude = S.TypeAltitude;
  D.FlecheN->CopieObjet(*S.FlecheN);
  // The arrow's symbol pointer is set separately, so both layouts share the same library pattern.
  D.FlecheN->FlecheSymb = S.FlecheN->FlecheSymb;
  D.EchelleGraph->CopieObjet(*S.EchelleGraph);

  TListeEchVert& ev = *D.EchellesVert;
  ev.Clear();
  ev.Absolue = S.EchellesVert->Absolue;
  ev.PasEchelle = S.EchellesVert->PasEchelle;
  ev.AltiEntree = S.EchellesVert->AltiEntree;
  ev.TotalAlti = S.EchellesVert->TotalAlti;
  // Vertical scales are recreated through AjouteEchelleV rather than copied as objects.
  for (const TEchelleVert* e : *S.EchellesVert) {
    TEchelleVert* n = ev.AjouteEchelleV();
    n->CopieObjet(*e);
    n->ChiffreDr = e->ChiffreDr;
    n->Longueur = e->Longueur;
  }

  D.EnTete = S.EnTete;
  D.PiedPage = S.PiedPage;
  D.ObjetsImprimes = S.ObjetsImprimes;
  D.Carroyage = S.Carroyage;
  D.prnCadre = S.prnCadre;
  D.prnEnTete = S.prnEnTete;
  D.prnPiedPage = S.prnPiedPage;

  D.ListeCartouches.Clear();
  for (const TCartouche* c : S.ListeCartouches) {
    // Empty cartouches are not copied.
    if (c->EstVide()) continue;
    auto n = std::make_unique<TCartouche>();
    n->Lignes = c->Lignes;
    n->CopieObjet(*c);
    n->Encadrement = c->Encadrement;
    D.ListeCartouches.Add(std::move(n));
  }

  D.ListeCavites.clear();
  for (int32_t c : S.ListeCavites)
    if (c >= 0) D.ListeCavites.push_back(c);

  D.ListeCoupesAlti.Clear();
  for (const TCoupeAlti* c : S.ListeCoupesAlti) {
    auto n = std::make_unique<TCoupeAlti>();
    n->CopieObjet(*c);
    n->Legende = c->Legende;
    n->CaviteRef = c->CaviteRef;
    n->CoupeRef = c->CoupeRef;
    n->CAltEntreeRef = c->CAltEntreeRef;
    n->CAltTypeAltitude = c->CAltTypeAltitude;
    n->FonteLegendes = c->FonteLegendes;
    // Each block gets the source list's frame setting, not its own.
    n->CAltCadre = S.ListeCoupesAlti.Cadre;
    D.ListeCoupesAlti.Add(std::move(n));
  }
  D.ListeCoupesAlti.Cadre = S.ListeCoupesAlti.Cadre;
  D.ListeCoupesAlti.FonteLegendes = S.ListeCoupesAlti.FonteLegendes;

  D.ListeRastersMep.Clear();
  for (const TRasterMep* r : S.ListeRastersMep) {
    auto n = std::make_unique<TRasterMep>();
    n->CopieObjet(*r);
    n->NomRaster = r->NomRaster;
    n->Encadre = r->Encadre;
    D.ListeRastersMep.Add(std::move(n));
  }

  for (TTypeMotif t : kTypesMasques) {
    TListeMotifsMasques& l = *D.MotifsMasques(t);
    l.clear();
    // Masked patterns are shared pointers into the library, and null entries are skipped.
    for (TObjetMotifdeBase* m : *S.MotifsMasques(t))
      if (m) l.push_back(m);
  }

  D.MotifsMep->CopieObjet(*S.MotifsMep);
  D.MotifsMep->TitreListe = S.MotifsMep->TitreListe;
  // The title font is copied by value, not by pointer.
  D.MotifsMep->FonteTitre->SetValeurFonte(S.MotifsMep->FonteTitre->GetValeurFonte());
  D.MotifsMep->ListeMotifsMep = S.MotifsMep->ListeMotifsMep;
  D.MotifsMep->CoeffVisu = S.MotifsMep->CoeffVisu;

  D.ListeMasquesMep.Clear();
  for (const TObjetGraphique* m : S.ListeMasquesMep) {
    auto n = std::make_unique<TObjetGraphique>();
    n->CopieObjet(*m);
    D.ListeMasquesMep.Add(std::move(n));
  }
  D.CarteMep = S.CarteMep;

  // Without AvecPages, the destination keeps its own pages.
  if (AvecPages) {
    D.ListePages.Clear();
    for (const TPageSemis* p : S.ListePages) {
      auto n = std::make_unique<TPageSemis>();
      n->CopiePage(*p);
      D.ListePages.Add(std::move(n));
    }
  }
  // The modified flag is copied last, so the destination reports the source's state.
  D.ModifMEP = S.ModifMEP;
}

// --- Layout lists -------------------------------------------------------------------------

foundation::TListeFichierBase* ContexteMisesEnPage::Liste(foundation::TTypeDeDessin type) const {
  const auto i = static_cast<size_t>(type);
  // A drawing kind beyond the four lists gives null.
  return i < ListesMisesEnPage.size() ? ListesMisesEnPage[i] : nullptr;
}

TMiseEnPage* MiseEnPageDeListe(const foundation::TListeFichierBase* liste, int i) {
  foundation::TObjetDeListe* o = liste ? liste->UnObjetDeBase(i) : nullptr;
  if (!o) return nullptr;
  auto* m = dynamic_cast<TMiseEnPage*>(o);
  // A non-null item that is not a TMiseEnPage throws instead of being skipped.
  if (!m) throw std::logic_error("liste de mises en page : un élément n'est pas une mise en page");
  return m;
}

std::vector<TMiseEnPage*> MisesEnPageDeListe(const foundation::TListeFichierBase* liste) {
  std::vector<TMiseEnPage*> r;
  const int n = liste ? liste->Count() : 0;
  r.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) r.push_back(MiseEnPageDeListe(liste, i));
  return r;
}

TMiseEnPage* AjouteMiseEnPage(foundation::TListeFichierBase& liste, std::unique_ptr<TMiseEnPage> m) {
  // The static_cast relies on AjouteObjet returning the object it was given, which is a
  // TMiseEnPage.
  return static_cast<TMiseEnPage*>(liste.AjouteObjet(std::move(m)));
}

TMiseEnPage* UneMiseEnPage(int i) {
  // The list is chosen by the drawing kind current at the moment of the call.
  return MiseEnPageDeListe(ContexteViews().MisesEnPage.Liste(foundation::ContexteFoundation().Vue.TypeDessinCourant), i);
}

GardeListeMisesEnPage::GardeListeMisesEnPage(foundation::TTypeDeDessin type, foundation::TListeFichierBase* liste)
    : index_(static_cast<size_t>(type)) {
  // Cross sections have no layout list.
  if (index_ >= ContexteViews().MisesEnPage.ListesMisesEnPage.size()) return;
  // The previous list is kept so that the destructor can put it back. Nested guards must end in
  // reverse order.
  sauve_ = ContexteViews().MisesEnPage.ListesMisesEnPage[index_];
  ContexteViews().MisesEnPage.ListesMisesEnPage[index_] = liste;
}

GardeListeMisesEnPage::~GardeListeMisesEnPage() {
  // The destructor checks the same range as the constructor, so a guard on a kind without a list
  // does nothing.
  if (index_ < ContexteViews().MisesEnPage.ListesMisesEnPage.size()) ContexteViews().MisesEnPage.ListesMisesEnPage[index_] = sauve_;
}

}  // namespace views
