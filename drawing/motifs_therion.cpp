/*
 * Builds the Therion pattern set, the fallback styles used when a line or fill cannot be resolved,
 * and the table that maps Therion types the set does not name to a near entry. RegleTrait is the
 * one place that fills a style entry's pen, brush, smoothing, fill and plan/section fields, for
 * both the fallbacks and the set's own styles and fills. CreeListesMtfTherion fills the library in
 * a fixed order: textures, line styles, fills, fonts, then symbols. The textures must come first
 * because each fill with a texture looks it up by index.
 */
#include "drawing/motifs_therion.h"

#include <string>
#include <utility>

#include "foundation/arrondi.h"
#include "foundation/catalogue.h"

namespace drawing {

using foundation::IdMsg;
using foundation::Msg;

namespace {

// Sets the pen, brush, smoothing, fill and plan/section fields of a style
// entry; its font colour and code are left as they are.
void RegleTrait(TDefObjetTrait& t, std::string nom, uint32_t plume, TModePlume mode, MesPenStyle stylePlume,
                int32_t epaisseur, uint32_t pinceau, TStylePinceau stylePinceau, bool lisse, int16_t numMotif,
                int32_t coupePlan) {
  t.DesignMotif = std::move(nom);
  t.CouleurPlume = plume;
  t.ModePlume = mode;
  t.StylePlume = stylePlume;
  t.EpaisseurPlume = epaisseur;
  t.CouleurPinceau = pinceau;
  t.StylePinceau = stylePinceau;
  t.TraitLisse = lisse;
  t.NumMotif = numMotif;
  t.CoupePlan = coupePlan;
}

}  // namespace

// The line fallback differs from the fill fallback in its copy pen mode, its solid white brush,
// its lack of smoothing and its NumMotif of -1, the value the set's own line styles also get.
void InitTraitNonTrouve(TDefObjetTrait& t) {
  RegleTrait(t, Msg(IdMsg::MotifNonTrouve), RGB(255, 0, 0), TModePlume::pmCopy, MesPenStyle::mpsDashDot, 1,
             RGB(255, 255, 255), TStylePinceau::bsSolid, false, -1, 2);
}

// The fill fallback uses a not-xor pen with a diagonal-cross brush, and NumMotif 0, which gives no
// texture (see the fills below).
void InitRempliNonTrouve(TDefObjetTrait& t) {
  RegleTrait(t, Msg(IdMsg::MotifNonTrouve), RGB(255, 0, 0), TModePlume::pmNotXor, MesPenStyle::mpsDashDot, 1,
             RGB(255, 0, 0), TStylePinceau::bsDiagCross, true, 0, 2);
}

std::string_view MotifTherionProche(GenreTherion genre, std::string_view type) {
  // The table's views all point to string literals, so the returned view stays valid for the whole
  // program.
  struct Proche {
    GenreTherion genre;
    std::string_view type, motif;
  };
  using enum GenreTherion;
  // Lines: ticked steps and meanders by the ticked styles, thin outlines by
  // the thin solid one; points: arrows by the arrows, rocks by the blocks,
  // the sump by the set's "Siphon".  The set has no entrance symbol: an
  // entrance is drawn with the fallback and named with the other types
  // that have no pattern.
  static constexpr Proche proches[] = {
      {Ligne, "wall:underlying", "wall:presumed"},
      {Ligne, "wall:overlying", "wall:presumed"},
      {Ligne, "wall:pit", "pit"},
      {Ligne, "abyss-entrance", "pit"},
      {Ligne, "floor-meander", "floor-step"},
      {Ligne, "overhang", "floor-step"},
      {Ligne, "slope", "floor-step"},
      {Ligne, "ceiling-step", "chimney"},
      {Ligne, "ceiling-meander", "chimney"},
      {Ligne, "low-ceiling", "chimney"},
      {Ligne, "contour", "flowstone"},
      {Ligne, "border", "flowstone"},
      {Ligne, "rock-border", "flowstone"},
      {Ligne, "rock-edge", "flowstone"},
      {Ligne, "gradient", "arrow"},
      {Surface, "debris", "pebbles"},
      {Surface, "blocks", "pebbles"},
      {Surface, "clay", "sand"},
      {Point, "sump", "Siphon"},
      {Point, "continuation", "Flèche pointillé"},
      {Point, "air-draught", "Flèche pointillé"},
      {Point, "gradient", "arrow"},
      {Point, "water", "water-flow"},
      {Point, "spring", "Flèche bleue"},
      {Point, "sink", "Flèche pointillé bleue"},
      {Point, "debris", "blocks"},
      {Point, "pebbles", "blocks"},
  };
  // This is a linear scan in which the first match wins, and genre and the whole type must match
  // exactly. For example, (Ligne, "slope") gives "floor-step", but "wall:pit:x" matches nothing. A
  // type the set names itself, such as (Ligne, "wall"), is absent and so yields empty.
  for (const Proche& p : proches)
    if (p.genre == genre && p.type == type) return p.motif;
  return {};
}

std::unique_ptr<tListeMtf> CreeListesMtfTherion() {
  auto mtf = std::make_unique<tListeMtf>(1);
  mtf->ListeTextures.InitDefaut();

  struct Ligne {
    const char* nom;
    uint32_t plume;
    MesPenStyle style;
    int32_t epaisseur;
  };
  static const Ligne lignes[] = {
      {"wall", RGB(0, 0, 0), MesPenStyle::mpsSolid, 3},
      {"wall:unsurveyed", RGB(0, 0, 0), MesPenStyle::mpsDash, 3},
      {"wall:presumed", RGB(0, 0, 0), MesPenStyle::mpsDash, 3},
      {"flowstone", RGB(0, 0, 0), MesPenStyle::mpsSolid, 1},
      {"water-flow", RGB(0, 255, 255), MesPenStyle::mpsSolid, 1},
      {"floor-step", RGB(0, 0, 0), MesPenStyle::mpsDemiHachure, 3},
      {"arrow", RGB(0, 0, 0), MesPenStyle::mpsSolid, 1},
      {"pit", RGB(0, 0, 0), MesPenStyle::mpsTrianglePlein, 1},
      {"chimney", RGB(0, 0, 0), MesPenStyle::mpsTiretHachure, 1},
  };
  mtf->ListeTraits.RAZ();
  for (const Ligne& l : lignes) {
    std::unique_ptr<TObjetMotifdeBase> m = mtf->ListeTraits.CreeMotif();
    // CreeMotif returns the base type, and the line style list's entries are used here as
    // TDefObjetTrait.
    auto* t = static_cast<TDefObjetTrait*>(m.get());
    RegleTrait(*t, l.nom, l.plume, TModePlume::pmCopy, l.style, l.epaisseur, RGB(255, 255, 255),
               TStylePinceau::bsSolid, false, -1, 2);
    // RegleTrait leaves the font colour and code as they are, so they are set to 0 here.
    t->CouleurFonte = 0;
    t->CodeMotif = 0;
    mtf->ListeTraits.AjouteMotif(std::move(m));
  }

  struct Rempli {
    const char* nom;
    uint32_t plume, pinceau;
    TStylePinceau style;
    int16_t numMotif;
    int32_t coupePlan;
  };
  static const Rempli remplis[] = {
      {"water", RGB(0, 255, 255), RGB(0, 255, 255), TStylePinceau::bsSolid, 0, 2},
      {"sump", RGB(0, 255, 255), RGB(0, 255, 255), TStylePinceau::bsCross, 0, 0},
      {"sand", RGB(0, 0, 0), RGB(218, 185, 73), TStylePinceau::bsSolid, 1, 2},
      {"pebbles", RGB(0, 0, 0), RGB(218, 185, 73), TStylePinceau::bsSolid, 3, 2},
  };
  mtf->ListeRemplis.RAZ();
  for (const Rempli& r : remplis) {
    std::unique_ptr<TObjetMotifdeBase> m = mtf->ListeRemplis.CreeMotif();
    auto* t = static_cast<TDefObjetTrait*>(m.get());
    RegleTrait(*t, r.nom, r.plume, TModePlume::pmNotXor, MesPenStyle::mpsSolid, 1, r.pinceau, r.style, true,
               r.numMotif, r.coupePlan);
    t->CouleurFonte = 0;
    t->CodeMotif = 0;
    // NumMotif counts textures from 1, and 0 means no texture. So "sand" (1) takes texture 0 and
    // "pebbles" (3) takes texture 2, while "water" and "sump" take none.
    if (r.numMotif > 0) t->UneTexture = mtf->ListeTextures.LaTexture(r.numMotif - 1);
    mtf->ListeRemplis.AjouteMotif(std::move(m));
  }

  struct Fonte {
    const char* nom;
    double facteur;
  };
  static const Fonte fontes[] = {{"Normal", 1.0}, {"XS", 0.7}, {"S", 0.8}, {"L", 1.2}, {"XL", 1.4}};
  mtf->ListeFontes.RAZ();
  // Sizes are 50 scaled and rounded: Normal is 50, XS 35, S 40, L 60 and XL 70.
  for (const Fonte& f : fontes) mtf->ListeFontes.AjouteMotif(CreeFonte(f.nom, foundation::Arrondi(50 * f.facteur)));

  static const char* const symboles[] = {"arrow",           "Siphon",       "water-flow",
                                         "blocks",          nullptr,        nullptr,
                                         nullptr};
  mtf->ListeSymboles.InitDefaut();
  // The loop runs over the default symbols created by InitDefaut. Entries with a name in the table
  // are renamed; null entries keep their default name. Every symbol gets ValDimFixe -1.
  for (int i = 0; i < mtf->ListeSymboles.Count(); ++i) {
    TSymbole* s = mtf->ListeSymboles.LeSymbole(i);
    if (symboles[i]) s->DesignMotif = symboles[i];
    s->ValDimFixe = -1;
  }
  mtf->ListeFlNord.RAZ();
  mtf->ListeMotifsSurface.RAZ();
  return mtf;
}

}  // namespace drawing
