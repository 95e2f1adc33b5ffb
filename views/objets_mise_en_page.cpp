/*
 * Serializes the sheet items of a layout to and from a TFlux stream and resolves what they refer
 * to. Each item's record starts with the four placement fields of TObjetGraphique, written as a
 * chain after InitES, and its own fields follow. Symbols, fonts and patterns are stored as
 * positions in the library from BibliothequeDocument, and caves, sections and stations as numbers
 * checked through the ports. Reading turns these back into pointers or numbers and drops any that
 * no longer resolve. Several readers branch on NiveauMep to accept records of older file levels.
 */
#include "views/objets_mise_en_page.h"

#include <algorithm>

#include "drawing/contexte_motifs.h"
#include "drawing/liste_mtf.h"
#include "foundation/niveau_fichier.h"
#include "views/ports_vues.h"
#include "foundation/contexte_foundation.h"

namespace views {

using drawing::TObjetMotifdeBase;
using drawing::TSymbole;
using drawing::TTypeMotif;
using foundation::TFlux;

int32_t NiveauMep() {
  const int32_t n = foundation::ContexteFoundation().NiveauFichier.VersionFichierLue;
  // Every level test below sees 500 for these files, so they take the newest reading paths, for
  // example ListeFlNord rather than ListeFlNordTmp.
  return n == 226 ? 500 : n;
}

namespace {

// Reads a count that is followed by at least taille bytes per item.
bool LitCompte(TFlux& f, int32_t& n, uint64_t taille) {
  if (!f.LitInteger(n)) return false;
  // A negative count reads as no item rather than as a failure.
  if (n < 0) n = 0;
  // Dividing the remaining bytes, instead of multiplying n, cannot overflow. With 12 bytes left
  // and 5 per item at most 2 items fit, so a count of 3 fails.
  return static_cast<uint64_t>(n) <= f.Restant() / taille;
}

}  // namespace

// --- TObjetGraphique ---------------------------------------------------------

void TObjetGraphique::CopieObjet(const TObjetGraphique& source) {
  // Only the placement fields are copied; fields of derived items are not touched here.
  XOrig = source.XOrig;
  YOrig = source.YOrig;
  Hauteur = source.Hauteur;
  Largeur = source.Largeur;
}

bool TObjetGraphique::EcrisItem() {
  // The record has no tags, so this order must match LisItem field for field.
  EcrisInteger(XOrig);
  EcrisInteger(YOrig);
  EcrisInteger(Hauteur);
  return EcrisInteger(Largeur);
}

bool TObjetGraphique::LisItem() {
  LisInteger(XOrig);
  LisInteger(YOrig);
  LisInteger(Hauteur);
  return LisInteger(Largeur);
}

bool TObjetGraphique::EcritObjet(TFlux& f) {
  // EcrisItem and LisItem work on the stream set by InitES, so it comes first.
  InitES(f);
  return EcrisItem();
}

bool TObjetGraphique::LitObjet(TFlux& f) {
  InitES(f);
  return LisItem();
}

// --- Title blocks --------------------------------------------------------------

bool TCartouche::EcritObjet(TFlux& f) {
  // The text lines go straight onto the stream before InitES, so in the record they come ahead of
  // the placement fields.
  if (!foundation::EcritListeChaines(f, Lignes)) return false;
  InitES(f);
  EcrisItem();
  return EcrisInteger(Encadrement);
}

bool TCartouche::LitObjet(TFlux& f) {
  // Cleared first so Lignes holds only what this record provides.
  Lignes.clear();
  if (!foundation::LitListeChaines(f, Lignes)) return false;
  InitES(f);
  LisItem();
  return LisInteger(Encadrement);
}

// --- North arrow -----------------------------------------------------------------

namespace {

// True only for the two built-in arrows of the pattern context; these are written as 0, not as a
// library position.
bool EstFlecheIntegree(const TSymbole* s) {
  const drawing::ContexteMotifs& m = drawing::Motifs();
  return s && (s == m.FlecheNordGeo.get() || s == m.FlecheNordMag.get());
}

}  // namespace

bool TFlecheN::EcritObjet(TFlux& f) {
  InitES(f);
  if (!EcrisItem()) return false;
  // -1 stays for an absent arrow or a missing symbol. 0 also covers a symbol that is not in the
  // library, or an open document without a library.
  int32_t numero = -1;
  if (!EstNul() && FlecheSymb) {
    numero = 0;
    if (!EstFlecheIntegree(FlecheSymb))
      if (const drawing::tListeMtf* mtf = BibliothequeDocument()) {
        // The third arrow of ListeFlNord has index 2 and is written as 3.
        const int i = mtf->ListeFlNord.IndexOf(FlecheSymb);
        // A symbol no longer in the library falls back to the built-in arrow.
        if (i >= 0) numero = i + 1;
      }
  }
  return f.EcritInteger(numero);
}

bool TFlecheN::LitObjet(TFlux& f) {
  InitES(f);
  // Reset first, so every early return leaves no symbol rather than a stale one.
  FlecheSymb = nullptr;
  if (!LisItem()) return false;
  const drawing::ContexteMotifs& m = drawing::Motifs();
  // Without a year code the default is the geographic arrow; with one it is the magnetic arrow.
  TSymbole* defaut = Largeur < 0 ? m.FlecheNordGeo.get() : m.FlecheNordMag.get();
  const int32_t niveau = NiveauMep();
  // Records below level 216 carry no symbol number, so a present arrow gets the default.
  if (niveau < 216) {
    if (!EstNul()) FlecheSymb = defaut;
    return true;
  }
  int32_t n = -1;
  if (!f.LitInteger(n)) return false;
  const drawing::tListeMtf* mtf = BibliothequeDocument();
  // At exactly level 216 the number is a 0-based position in the general symbol list, and only a
  // negative number means the default. An entry that is not a TSymbole gives null through
  // dynamic_cast.
  if (niveau == 216) {
    if (n >= 0)
      FlecheSymb = mtf ? dynamic_cast<TSymbole*>(mtf->ListeSymboles.UnObjet(n)) : nullptr;
    else if (!EstNul())
      FlecheSymb = defaut;
  } else if (n == 0) {
    // From level 217 on, 0 names the built-in default and n > 0 is 1 + a position; a negative
    // number leaves no symbol.
    FlecheSymb = defaut;
  } else if (n > 0 && mtf) {
    if (niveau < 500) {
      // Below level 500 the position is in ListeFlNordTmp. It is checked against that list's size,
      // so a number out of range leaves no symbol.
      if (static_cast<size_t>(n) <= mtf->ListeFlNordTmp.size()) FlecheSymb = mtf->ListeFlNordTmp[n - 1];
    } else {
      FlecheSymb = dynamic_cast<TSymbole*>(mtf->ListeFlNord.UnObjet(n - 1));
    }
  }
  return true;
}

std::string CreeTexteFlecheN(const std::string& texteSymbole, int32_t Largeur) {
  // The year code is two digits (2000, stored as 100, shows "00"; 2005,
  // stored as 5, shows "05"); without a year (-1) the marks are blanks.
  std::string chiffres;
  if (Largeur >= 0) chiffres = {static_cast<char>('0' + Largeur / 10 % 10), static_cast<char>('0' + Largeur % 10)};
  std::string t = texteSymbole;
  size_t k = 0;
  for (char& c : t)
    if (c == '_') c = k < chiffres.size() ? chiffres[k++] : ' ';
  const size_t debut = t.find_first_not_of(' ');
  // A text made only of blanks, such as "__" without a year, returns an empty string.
  if (debut == std::string::npos) return std::string();
  const size_t fin = t.find_last_not_of(' ');
  return t.substr(debut, fin - debut + 1);
}

void TFlecheN::CreeTexteFlecheN(std::string& SauveTexte, std::string& Texte) const {
  // SauveTexte keeps the symbol's raw text. Texte is rewritten only for a symbol flagged with
  // ATexte whose text contains an underscore.
  SauveTexte = FlecheSymb ? FlecheSymb->TexteSymbol : std::string();
  Texte = SauveTexte;
  if (FlecheSymb && FlecheSymb->ATexte && Texte.find('_') != std::string::npos)
    Texte = views::CreeTexteFlecheN(Texte, Largeur);
}

// --- Vertical scales ----------------------------------------------------------------

bool TEchelleVert::EcritObjet(TFlux& f) {
  // The record holds the length in the Hauteur slot; LitObjet copies it back into Longueur.
  Hauteur = Longueur;
  InitES(f);
  EcrisItem();
  return EcrisBoolean(ChiffreDr);
}

bool TEchelleVert::LitObjet(TFlux& f) {
  InitES(f);
  LisItem();
  LisBoolean(ChiffreDr);
  Longueur = Hauteur;
  // ResultObjet carries the outcome of the whole chain, including the ChiffreDr read.
  return ResultObjet;
}

TEchelleVert* TListeEchVert::AjouteEchelleV() {
  // ListeProprio links the scale back to this list, which takes ownership through Add.
  auto e = std::make_unique<TEchelleVert>();
  e->ChiffreDr = false;
  e->Largeur = 60;
  e->Longueur = 2000;
  e->ListeProprio = this;
  return Add(std::move(e));
}

bool TListeEchVert::EcritListe(TFlux& f) {
  return TListeFichier::EcritListe(f) && f.EcritInteger(PasEchelle) && f.EcritBoolean(Absolue);
}

bool TListeEchVert::LitListe(TFlux& f) {
  const bool ok = TListeFichier::LitListe(f);
  // The owner links are restored for every scale that was read, even after a failed list read,
  // before the two list fields are read.
  for (TEchelleVert* e : *this) e->ListeProprio = this;
  return ok && f.LitInteger(PasEchelle) && f.LitBoolean(Absolue);
}

// --- Elevation blocks ------------------------------------------------------------------

bool TCoupeAlti::EcritObjet(TFlux& f) {
  InitES(f);
  if (!EcrisItem()) return false;
  if (!foundation::EcritListeChaines(f, Legende)) return false;
  // A cave unknown to the current network is written as -1 and ends the record, so nothing else
  // about the block is stored.
  const int32_t cavite = CaviteExiste(CaviteRef) ? CaviteRef : -1;
  if (!f.EcritInteger(cavite)) return false;
  if (cavite < 0) return true;
  const int32_t coupe = CoupeLongValide(cavite, CoupeRef) ? CoupeRef : -1;
  // The entrance is stored as 1 + its station number, so 0 never names a station. A station that
  // is not an entrance of the cave is stored as -1.
  const int32_t entree = EstEntreeDeCavite(cavite, CAltEntreeRef) ? CAltEntreeRef + 1 : -1;
  return f.EcritInteger(coupe) && f.EcritInteger(entree) && f.EcritOctet(static_cast<uint8_t>(CAltTypeAltitude));
}

bool TCoupeAlti::LitObjet(TFlux& f) {
  // All references start at -1, so any early return leaves the block unlinked.
  CaviteRef = CoupeRef = CAltEntreeRef = -1;
  InitES(f);
  if (!LisItem()) return false;
  Legende.clear();
  if (!foundation::LitListeChaines(f, Legende)) return false;
  int32_t cavite = -1;
  if (!f.LitInteger(cavite)) return false;
  if (cavite < 0) return true;
  int32_t coupe = -1, entree = -1;
  uint8_t type = 0;
  // The rest of the record is read even when the cave no longer exists, which keeps the stream
  // aligned for the records that follow.
  if (!(f.LitInteger(coupe) && f.LitInteger(entree) && f.LitOctet(type))) return false;
  CAltTypeAltitude = static_cast<int8_t>(type);
  if (!CaviteExiste(cavite)) return true;
  CaviteRef = cavite;
  // When CoupesDecalees reports renumbering, the stored number is lowered by one before the check,
  // so a stored 3 names section 2.
  if (CoupesDecalees(cavite)) --coupe;
  if (CoupeLongValide(cavite, coupe)) CoupeRef = coupe;
  // A stored 0 or -1 means no entrance. An entrance is kept only with a valid section and a
  // station number inside the network index.
  if (entree > 0 && CoupeRef >= 0 && entree - 1 < NombrePointsReseau()) CAltEntreeRef = entree - 1;
  return true;
}

bool TListeCoupesAlti::EcritListe(TFlux& f) {
  const drawing::tListeMtf* mtf = BibliothequeDocument();
  // IndexOf gives -1 for a font outside the library, and -1 is also written when there is no
  // library.
  const int32_t fonte = mtf ? mtf->ListeFontes.IndexOf(FonteLegendes) : -1;
  return TListeFichier::EcritListe(f) && f.EcritBoolean(Cadre) && f.EcritInteger(fonte);
}

bool TListeCoupesAlti::LitListe(TFlux& f) {
  int32_t fonte = -1;
  if (!(TListeFichier::LitListe(f) && f.LitBoolean(Cadre) && f.LitInteger(fonte))) return false;
  const drawing::tListeMtf* mtf = BibliothequeDocument();
  // With no library open, the list gets no legend font whatever position was stored.
  FonteLegendes = mtf ? mtf->UneFonte(fonte) : nullptr;
  return true;
}

// --- Raster images -----------------------------------------------------------------------

bool TRasterMep::EcritObjet(TFlux& f) {
  InitES(f);
  EcrisItem();
  EcrisTexte(NomRaster);
  return EcrisBoolean(Encadre);
}

bool TRasterMep::LitObjet(TFlux& f) {
  InitES(f);
  LisItem();
  LisTexte(NomRaster);
  const int32_t niveau = NiveauMep();
  // Encadre defaults to unframed for levels whose record has no frame flag, such as 300; only
  // level 225 and levels above 500 carry it.
  Encadre = false;
  if (niveau > 500 || niveau == 225) LisBoolean(Encadre);
  return ResultObjet;
}

// --- Legend ---------------------------------------------------------------------------------

TMotifsMep::TMotifsMep() : FonteTitre(drawing::CreeFonte("", 30)) {}

TMotifsMep::~TMotifsMep() = default;

namespace {

// The position of a legend entry in the library list of its kind, or -1
// when it is not a line style, fill or symbol of the library.
int PositionLegende(const drawing::tListeMtf* mtf, const TObjetMotifdeBase* m) {
  // Only the three library kinds have a list to look in; any other kind, or a null entry, counts
  // as absent.
  if (!mtf || !m) return -1;
  switch (m->TypeMotif) {
    case TTypeMotif::tmTrait:
    case TTypeMotif::tmRempli:
    case TTypeMotif::tmSymbole:
      // The kind value indexes ListeMotif directly, so the kind byte of a record is also that
      // list's index.
      return mtf->ListeMotif[static_cast<size_t>(m->TypeMotif)]->IndexOf(m);
    default:
      return -1;
  }
}

}  // namespace

bool TMotifsMep::EcritObjet(TFlux& f) {
  InitES(f);
  if (!EcrisItem()) return false;
  // An absent legend writes only the placement fields.
  if (EstNul()) return true;
  const drawing::tListeMtf* mtf = BibliothequeDocument();
  // Entries not found in the library are removed from the legend itself. The count written then
  // matches the entries that follow, and each one has a valid position.
  std::erase_if(ListeMotifsMep, [&](const TObjetMotifdeBase* m) { return PositionLegende(mtf, m) < 0; });
  if (!EcrisTexte(TitreListe)) return false;
  if (!FonteTitre->EcritObjet(f)) return false;
  if (!(f.EcritReal(CoeffVisu) && f.EcritInteger(static_cast<int32_t>(ListeMotifsMep.size())))) return false;
  for (const TObjetMotifdeBase* m : ListeMotifsMep)
    if (!(f.EcritOctet(static_cast<uint8_t>(m->TypeMotif)) && f.EcritInteger(PositionLegende(mtf, m))))
      return false;
  return true;
}

bool TMotifsMep::LitObjet(TFlux& f) {
  InitES(f);
  ListeMotifsMep.clear();
  if (!LisItem()) return false;
  if (EstNul()) return true;
  if (!LisTexte(TitreListe)) return false;
  if (!FonteTitre->LitObjet(f)) return false;
  int32_t n = 0;
  // Each entry takes 5 bytes, a kind byte and a 4-byte position, which bounds the count by the
  // bytes left.
  if (!(f.LitReal(CoeffVisu) && LitCompte(f, n, 5))) return false;
  const drawing::tListeMtf* mtf = BibliothequeDocument();
  const bool ancien = NiveauMep() < 500;
  for (int32_t i = 0; i < n; ++i) {
    uint8_t type = 0;
    int32_t index = -1;
    if (!(f.LitOctet(type) && f.LitInteger(index))) return false;
    // Older files store the kind one lower; after the shift, kinds 1 to 3 select ListeMotif as on
    // writing.
    if (ancien) ++type;
    // Entries that cannot be resolved are skipped but still consumed, so the entries after them
    // stay in step with the stream.
    if (!mtf || type < 1 || type > 3 || index < 0) continue;
    if (TObjetMotifdeBase* m = mtf->ListeMotif[type]->UnObjet(index)) ListeMotifsMep.push_back(m);
  }
  return true;
}

void TMotifsMep::FusionneMotifs(TObjetMotifdeBase* MotifAGarder, TObjetMotifdeBase* MotifAFusionner) {
  // Merging a pattern with itself would remove it, so that case returns at once.
  if (EstNul() || MotifAGarder == MotifAFusionner) return;
  auto& l = ListeMotifsMep;
  // With MotifAGarder already listed, removing every MotifAFusionner avoids a duplicate. Otherwise
  // only the first MotifAFusionner is replaced in place, which keeps its position in the legend.
  if (std::find(l.begin(), l.end(), MotifAGarder) != l.end()) {
    std::erase(l, MotifAFusionner);
    return;
  }
  const auto it = std::find(l.begin(), l.end(), MotifAFusionner);
  if (it != l.end()) *it = MotifAGarder;
}

// --- Header and footer -------------------------------------------------------------------------

bool TTetePiedPage::Ecrit(TFlux& f) const {
  // The sections go left, centre, right, and && stops at the first failed write; Lit reads them in
  // the same order.
  return foundation::EcritChaineA(f, SectionG) && foundation::EcritChaineA(f, SectionC) &&
         foundation::EcritChaineA(f, SectionD);
}

bool TTetePiedPage::Lit(TFlux& f) {
  return foundation::LitChaineA(f, SectionG) && foundation::LitChaineA(f, SectionC) &&
         foundation::LitChaineA(f, SectionD);
}

}  // namespace views
