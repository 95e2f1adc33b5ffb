/*
 * Implements line styles and fills: their pen and brush attributes, conversions between the
 * program's pen styles and the platform's, equivalence tests, and a stream record whose older
 * layouts carry padding bytes. Lists of styles link each style to a texture through NumMotif, a
 * 1-based position in the texture list. That number is refreshed before writing and resolved after
 * reading. The file also builds the built-in styles of a new list and derives the widths, brushes
 * and colour ramp used when drawing.
 */
#include "drawing/objet_trait.h"

#include <algorithm>
#include <stdexcept>

#include "drawing/texture.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/codage.h"

namespace drawing {

using foundation::IdMsg;
using foundation::Msg;
using foundation::TFlux;

// Names are looked up in the enumeration's order, so the table must stay in step with MesPenStyle.
const std::string& NomMesPenStyle(MesPenStyle s) {
  static const IdMsg noms[NombreMesPenStyle] = {
      IdMsg::StyleContinu,      IdMsg::StyleTirets,        IdMsg::StylePoints,
      IdMsg::StyleTiretPoint,   IdMsg::StyleHachure,       IdMsg::StyleDemiHachure,
      IdMsg::StyleTiretHachure, IdMsg::StyleTiretHachureAlterne, IdMsg::StyleTriangle,
      IdMsg::StyleTrianglePlein, IdMsg::StyleHachurePente};
  return Msg(noms[static_cast<size_t>(s)]);
}

// Dashed hatch styles stroke dashed. Styles with no platform equivalent, hatches and triangles
// included, stroke solid.
platform::PenStyle StyleCrayonDeBase(MesPenStyle s) {
  switch (s) {
    case MesPenStyle::mpsDash:
    case MesPenStyle::mpsTiretHachure:
    case MesPenStyle::mpsTirHachAlt:
      return platform::PenStyle::Dash;
    case MesPenStyle::mpsDot:
      return platform::PenStyle::Dot;
    case MesPenStyle::mpsDashDot:
      return platform::PenStyle::DashDot;
    default:
      return platform::PenStyle::Solid;
  }
}

// Only dash, dot and dash-dot map back; any other platform style gives solid, so a round trip
// through StyleCrayonDeBase loses hatch and triangle styles.
MesPenStyle MesPenStyleDuCrayon(platform::PenStyle s) {
  switch (s) {
    case platform::PenStyle::Dash:
      return MesPenStyle::mpsDash;
    case platform::PenStyle::Dot:
      return MesPenStyle::mpsDot;
    case platform::PenStyle::DashDot:
      return MesPenStyle::mpsDashDot;
    default:
      return MesPenStyle::mpsSolid;
  }
}

// Names are compared without regard to case, then every pen, brush and font attribute; CoupePlan
// and CodeMotif are not compared.
bool TraitsEquivalents(const TypeTrait& a, const TypeTrait& b) {
  if (foundation::EnMajuscules(a.Design) != foundation::EnMajuscules(b.Design)) return false;
  if (a.CouleurPlume != b.CouleurPlume || a.ModePlume != b.ModePlume || a.StylePlume != b.StylePlume ||
      a.EpaisseurPlume != b.EpaisseurPlume || a.CouleurPinceau != b.CouleurPinceau ||
      a.StylePinceau != b.StylePinceau || a.CouleurFonte != b.CouleurFonte || a.TraitLisse != b.TraitLisse)
    return false;
  // Below 1, NumMotif means no texture and the numbers must match exactly, so -1 and 0 differ.
  if (a.NumMotif < 1) return a.NumMotif == b.NumMotif;
  // A textured style is equivalent only to a style with an equivalent texture.
  if (b.NumMotif < 1 || !a.UneTexture || !b.UneTexture) return false;
  return a.UneTexture->EstEquivalent(*b.UneTexture);
}

TypeTrait TDefObjetTrait::GetValeurTrait() const {
  TypeTrait v;
  v.Design = DesignMotif;
  v.CouleurPlume = CouleurPlume;
  v.ModePlume = ModePlume;
  v.StylePlume = StylePlume;
  v.EpaisseurPlume = EpaisseurPlume;
  v.CouleurPinceau = CouleurPinceau;
  v.StylePinceau = StylePinceau;
  v.CouleurFonte = CouleurFonte;
  v.TraitLisse = TraitLisse;
  v.NumMotif = NumMotif;
  v.CoupePlan = CoupePlan;
  v.CodeMotif = CodeMotif;
  v.UneTexture = UneTexture;
  return v;
}

void TDefObjetTrait::SetValeurTrait(const TypeTrait& v) {
  DesignMotif = v.Design;
  CouleurPlume = v.CouleurPlume;
  ModePlume = v.ModePlume;
  StylePlume = v.StylePlume;
  EpaisseurPlume = v.EpaisseurPlume;
  CouleurPinceau = v.CouleurPinceau;
  StylePinceau = v.StylePinceau;
  CouleurFonte = v.CouleurFonte;
  TraitLisse = v.TraitLisse;
  NumMotif = v.NumMotif;
  CoupePlan = v.CoupePlan;
  CodeMotif = v.CodeMotif;
  UneTexture = v.UneTexture;
}

// Compares only width, pen and brush colours, smoothing and texture number, ignoring the name,
// modes and styles.
bool TDefObjetTrait::MemeApparence(const TDefObjetTrait& autre) const {
  return EpaisseurPlume == autre.EpaisseurPlume && CouleurPlume == autre.CouleurPlume &&
         TraitLisse == autre.TraitLisse && CouleurPinceau == autre.CouleurPinceau && NumMotif == autre.NumMotif;
}

// The field order is shared with LitTrait; NumMotif takes two bytes and CodeMotif four.
bool TDefObjetTrait::EcritTrait() {
  EcrisInteger(static_cast<int32_t>(CouleurPlume));
  EcrisEnum(ModePlume);
  EcrisEnum(StylePlume);
  EcrisInteger(EpaisseurPlume);
  EcrisInteger(static_cast<int32_t>(CouleurPinceau));
  EcrisEnum(StylePinceau);
  EcrisInteger(static_cast<int32_t>(CouleurFonte));
  EcrisBoolean(TraitLisse);
  EcrisVariable(&NumMotif, 2);
  EcrisInteger(CoupePlan);
  return EcrisVariable(&CodeMotif, 4);
}

// Reads a record of any level into the current layout. Colours are read as signed integers and
// stored unsigned after all reads.
bool TDefObjetTrait::LitTrait() {
  const int32_t niveau = NiveauLu();
  // Below level 226, padding follows the pen style (2 bytes), the brush style (3) and the
  // smoothing flag (1).
  const bool remplissage = niveau < 226;
  uint8_t vide[8];
  int32_t plume = 0, pinceau = 0, fonte = 0;
  LisInteger(plume);
  LisEnum(ModePlume, NombreModesPlume);
  LisEnum(StylePlume, NombreMesPenStyle);
  if (remplissage) LisVariable(vide, 2);
  LisInteger(EpaisseurPlume);
  LisInteger(pinceau);
  LisEnum(StylePinceau, NombreStylesPinceau);
  if (remplissage) LisVariable(vide, 3);
  LisInteger(fonte);
  LisBoolean(TraitLisse);
  if (remplissage) LisVariable(vide, 1);
  LisVariable(&NumMotif, 2);
  LisInteger(CoupePlan);
  LisVariable(&CodeMotif, 4);
  // Records of levels 122 to 225 end with 8 more bytes, except for entries flagged EstCadreEcart.
  if (niveau >= 122 && niveau <= 225 && !EstCadreEcart) LisVariable(vide, 8);
  CouleurPlume = static_cast<uint32_t>(plume);
  CouleurPinceau = static_cast<uint32_t>(pinceau);
  CouleurFonte = static_cast<uint32_t>(fonte);
  return ResultObjet;
}

bool TDefObjetTrait::EcritObjet(TFlux& f) {
  const bool base = TObjetMotifdeBase::EcritObjet(f);
  // A symbol entry has only the base record.
  if (TypeMotif == TTypeMotif::tmSymbole) return base;
  return EcritTrait();
}

bool TDefObjetTrait::LitObjet(TFlux& f) {
  const bool base = TObjetMotifdeBase::LitObjet(f);
  if (TypeMotif == TTypeMotif::tmSymbole) return base;
  return LitTrait();
}

void TDefObjetTrait::CopieMotif(const TObjetMotifdeBase& source) {
  TObjetMotifdeBase::CopieMotif(source);
  if (const auto* t = dynamic_cast<const TDefObjetTrait*>(&source)) SetValeurTrait(t->GetValeurTrait());
}

bool TDefObjetTrait::EstEquivalent(const TObjetMotifdeBase& autre) const {
  const auto* t = dynamic_cast<const TDefObjetTrait*>(&autre);
  return t && TraitsEquivalents(GetValeurTrait(), t->GetValeurTrait());
}

// The clone gets its fields through CopieMotif, so it has no owning list or origin code.
std::unique_ptr<TObjetTrait> TObjetTrait::CloneTrait() const {
  auto t = std::make_unique<TObjetTrait>();
  t->CopieMotif(*this);
  return t;
}

// The width and IndexEquiv come before the style record; a failed IndexEquiv write skips the rest.
bool TMotifSVG::EcritObjet(TFlux& f) {
  InitES(f);
  EcrisReal(epaisseur);
  if (!EcrisInteger(IndexEquiv)) return false;
  return TObjetTrait::EcritObjet(f);
}

// Reads in the order EcritObjet writes; the style record is read only when IndexEquiv was read.
bool TMotifSVG::LitObjet(TFlux& f) {
  InitES(f);
  LisReal(epaisseur);
  if (!LisInteger(IndexEquiv)) return false;
  return TObjetTrait::LitObjet(f);
}

// --- Lists of styles -------------------------------------------------------------

TDefObjetTrait* TListeMotifs::LeTrait(int i) const {
  // An index outside the list throws std::out_of_range.
  if (i < 0 || i >= Count()) throw std::out_of_range("indice de style hors de la liste");
  return static_cast<TDefObjetTrait*>(UnObjet(i));
}

// Before writing, each textured style gets NumMotif = its texture's position + 1, capped at 32767:
// a texture at position 4 gives 5. The position comes from the texture list when there is one,
// otherwise from the texture's file index.
bool TListeMotifs::EcritListe(TFlux& f) {
  for (TObjetMotifdeBase* m : *this) {
    auto* t = static_cast<TDefObjetTrait*>(m);
    if (!t->UneTexture) continue;
    const int position = vListeTexture ? vListeTexture->IndexOf(t->UneTexture) : t->UneTexture->IndexFichier;
    if (position >= 0) {
      t->NumMotif = static_cast<int16_t>(std::min(position + 1, 32767));
    } else if (!vListeTexture || t->NumMotif > vListeTexture->Count()) {
      // A texture that is not in the library: the style is written as a
      // plain fill rather than with a number the reader would refuse.
      t->NumMotif = 0;
    }
  }
  return TListeMotifsBase::EcritListe(f);
}

// Each positive NumMotif is turned back into a texture of the list; a number past the list's end
// fails the whole read. Without a texture list, numbers stay unresolved.
bool TListeMotifs::LitListe(TFlux& f) {
  if (!TListeMotifsBase::LitListe(f)) return false;
  if (!vListeTexture) return true;
  for (TObjetMotifdeBase* m : *this) {
    auto* t = static_cast<TDefObjetTrait*>(m);
    if (t->NumMotif <= 0) continue;
    if (t->NumMotif > vListeTexture->Count()) return false;
    t->UneTexture = vListeTexture->LaTexture(t->NumMotif - 1);
  }
  return true;
}

// Clears the list and fills it with the built-in entries: the three fills when the list holds
// fills, otherwise the six line styles. NbreMotifsFixes records their count.
void TListeMotifs::InitDefaut() {
  RAZ();
  using MP = MesPenStyle;
  using BS = TStylePinceau;
  const auto copie = TModePlume::pmCopy;
  const auto nonxor = TModePlume::pmNotXor;
  struct Ligne {
    IdMsg nom;
    uint32_t plume;
    TModePlume mode;
    MesPenStyle style;
    int32_t epaisseur;
    uint32_t pinceau;
    TStylePinceau stylePinceau;
    bool lisse;
    int16_t numMotif;
    int32_t coupePlan;
  };
  // NumMotif -1 gives these line styles a clear brush in PinceauApplique.
  static const Ligne traits[] = {
      {IdMsg::TraitParoi, RGB(0, 0, 0), copie, MP::mpsSolid, 3, RGB(255, 255, 255), BS::bsSolid, false, -1, 2},
      {IdMsg::TraitParoiLissee, RGB(0, 0, 0), copie, MP::mpsSolid, 3, RGB(255, 255, 255), BS::bsSolid, true, -1, 2},
      {IdMsg::TraitPointille, RGB(0, 0, 0), copie, MP::mpsDash, 1, RGB(255, 255, 255), BS::bsSolid, false, -1, 2},
      {IdMsg::TraitPointilleLisse, RGB(0, 0, 0), copie, MP::mpsDash, 1, RGB(255, 255, 255), BS::bsSolid, true, -1, 2},
      {IdMsg::TraitMarcheRessaut, RGB(0, 0, 0), copie, MP::mpsDemiHachure, 3, RGB(255, 255, 255), BS::bsSolid, true, -1, 2},
      {IdMsg::TraitLimiteEau, RGB(0, 255, 255), copie, MP::mpsSolid, 1, RGB(255, 255, 255), BS::bsSolid, true, -1, 2},
  };
  static const Ligne remplis[] = {
      {IdMsg::RempliEau, RGB(0, 255, 255), nonxor, MP::mpsSolid, 1, RGB(0, 255, 255), BS::bsSolid, true, 0, 2},
      {IdMsg::RempliSiphon, RGB(0, 255, 255), nonxor, MP::mpsSolid, 1, RGB(0, 255, 255), BS::bsCross, true, 0, 0},
      {IdMsg::RempliSable, RGB(0, 0, 0), nonxor, MP::mpsSolid, 1, RGB(218, 185, 73), BS::bsSolid, true, 1, 2},
  };
  const bool remplissage = fTypeMotif == TTypeMotif::tmRempli;
  const Ligne* debut = remplissage ? remplis : traits;
  const size_t n = remplissage ? std::size(remplis) : std::size(traits);
  NbreMotifsFixes = static_cast<int32_t>(n);
  for (size_t i = 0; i < n; ++i) {
    const Ligne& l = debut[i];
    std::unique_ptr<TObjetMotifdeBase> m = CreeMotif();
    auto* t = static_cast<TDefObjetTrait*>(m.get());
    t->DesignMotif = Msg(l.nom);
    t->CouleurPlume = l.plume;
    t->ModePlume = l.mode;
    t->StylePlume = l.style;
    t->EpaisseurPlume = l.epaisseur;
    t->CouleurPinceau = l.pinceau;
    t->StylePinceau = l.stylePinceau;
    t->CouleurFonte = 0;
    t->TraitLisse = l.lisse;
    t->NumMotif = l.numMotif;
    t->CoupePlan = l.coupePlan;
    t->CodeMotif = 0;
    // The sand fill's texture number 1 links to a texture only when the list has at least one;
    // otherwise the number stays unlinked.
    if (l.numMotif > 0 && vListeTexture && l.numMotif <= vListeTexture->Count())
      t->UneTexture = vListeTexture->LaTexture(l.numMotif - 1);
    AjouteMotif(std::move(m));
  }
}

// On screen the width is the pen width. In print it is the larger of the pen width and 2 * width *
// echelleFontes / echellePrn, then scaled by pointsParPointMep and rounded. Width 3, echelleFontes
// 100, echellePrn 200 and 4 points per point give max(3, 3) * 4 = 12. An echellePrn of 0 gives no
// enlargement.
int32_t EpaisseurAppliquee(const TypeTrait& t, bool enImpression, int32_t echelleFontes, int32_t echellePrn,
                           double pointsParPointMep) {
  if (!enImpression) return t.EpaisseurPlume;
  const double agrandie = echellePrn == 0 ? 0 : 2.0 * t.EpaisseurPlume * echelleFontes / echellePrn;
  const int32_t l = foundation::Arrondi(std::max<double>(t.EpaisseurPlume, agrandie) * pointsParPointMep);
  // A positive pen width never rounds down to 0; a width of 0 stays as computed.
  return t.EpaisseurPlume > 0 ? std::max(1, l) : l;
}

// NumMotif -1 means no fill, whatever the brush style.
TStylePinceau PinceauApplique(const TypeTrait& t) {
  return t.NumMotif == -1 ? TStylePinceau::bsClear : t.StylePinceau;
}

// Makes ten copies of the given style with pens running from red to cyan: k = i / 9, red 255 * (1
// - k), green and blue 255 * k. Step 0 is (255, 0, 0), step 3 is (170, 85, 85) and step 9 is (0,
// 255, 255).
std::array<TypeTrait, 10> CalculeTraitsDegrades(const TypeTrait& styleViseesAnnexes) {
  std::array<TypeTrait, 10> r;
  for (int i = 0; i < 10; ++i) {
    r[static_cast<size_t>(i)] = styleViseesAnnexes;
    const double k = i / 9.0;
    const uint32_t rouge = static_cast<uint32_t>(foundation::Arrondi(255 + k * (0 - 255)));
    const uint32_t vert = static_cast<uint32_t>(foundation::Arrondi(k * 255));
    r[static_cast<size_t>(i)].CouleurPlume = RGB(rouge, vert, vert);
  }
  return r;
}

}  // namespace drawing
