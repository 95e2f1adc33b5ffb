#pragma once
// The layout the printing tests measure: a plan at 1:500 on a portrait A4
// (usable 201 x 287 mm) whose page 1 holds a frame, the coordinate grid, a
// header and a footer, a title block near the lower right, a scale bar, a
// north arrow, a legend and a vertical scale, each put at sheet millimetres chosen apart from
// the others and from the grid's crosses, and the zone of the sheet where
// each is looked for.  The page's corner puts the grid's crosses at x 65.83
// and 165.83 mm, y 79.96, 179.96 and 279.96 mm, and a ground point
// (1020, 2020) at (105.83, 39.96) mm, on a dot of every resolution from 150
// dpi up (a station of the measured shot stands there).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "drawing/contexte_motifs.h"
#include "drawing/objet_trait.h"
#include "foundation/point_topo.h"
#include "tests/views/mesure_page.h"
#include "views/mise_en_page_semis.h"
#include "views/objets_mise_en_page.h"
#include "views/page_semis.h"

namespace testviews {

inline constexpr int32_t EchelleMesuree = 500;
// The page's upper left corner on the ground.
inline constexpr double XHMesure = 969.2, YHMesure = 2034.98133333333;

// A sheet length in millimetres as dots of the layouts' 1200 dpi.
inline double Points1200(double mm) { return mm / 25.4 * 1200; }

// One item of the page and where it is looked for.
struct ItemMesure {
  const char* Nom;
  ZoneMm Zone;
  enum Genre { Boite, Centre, LigneH, LigneV } Comment = Boite;
  bool DansEditeur = true;  // the layout editor shows it
};

inline const std::vector<ItemMesure>& ItemsMesures() {
  static const std::vector<ItemMesure> items = {
      {"en-tête", {0, 1, 210, 9.6}, ItemMesure::Boite, false},
      {"pied de page", {0, 287.05, 210, 296}, ItemMesure::Boite, false},
      // The right sections alone: their width is their font's (the footer's
      // zone clear of the frame's lower line, a dot wide at 600 dpi).
      {"en-tête à droite", {140, 1, 210, 9.6}, ItemMesure::Boite, false},
      {"pied de page à droite", {140, 287.25, 210, 296}, ItemMesure::Boite, false},
      {"cadre gauche", {2, 100, 7, 170}, ItemMesure::LigneV},
      {"cadre droit", {203, 100, 208, 170}, ItemMesure::LigneV},
      {"cadre haut", {50, 8, 60, 12}, ItemMesure::LigneH},
      {"cadre bas", {75, 285.5, 100, 288.5}, ItemMesure::LigneH},
      {"croix du carroyage (1000, 2000)", {63.3, 77.5, 68.3, 82.5}, ItemMesure::Centre},
      {"croix du carroyage (1050, 1950)", {163.3, 177.5, 168.3, 182.5}, ItemMesure::Centre},
      {"cartouche", {126, 195, 204, 232}},
      {"barre d'échelle", {10, 250, 125, 276}},
      {"flèche nord", {5, 95, 45, 156}},
      {"légende", {126, 95, 204, 156}},
      // The line, its ticks and their figures (the editor of a plan layout
      // has no altitudes to put ticks against: the line alone).
      {"échelle verticale", {25, 168, 62, 240}, ItemMesure::Boite, false},
  };
  return items;
}

// An item measured as its kind says: a box, a centre, or a line's position
// (a zone of no width or height).
inline Mesure MesureItem(const PageMm& p, const ItemMesure& i) {
  switch (i.Comment) {
    case ItemMesure::Boite:
      return BoiteEncre(p, i.Zone);
    case ItemMesure::Centre:
      return CentreEncre(p, i.Zone);
    case ItemMesure::LigneH:
      if (const auto y = Ligne(p, i.Zone, true)) return ZoneMm{0, *y, 0, *y};
      return std::nullopt;
    case ItemMesure::LigneV:
      if (const auto x = Ligne(p, i.Zone, false)) return ZoneMm{*x, 0, *x, 0};
      return std::nullopt;
  }
  return std::nullopt;
}

// The title block's text: two centred lines, 24 and 12 points, sizes that
// make whole pixels at 150, 300, 600 and 1200 dpi and in the editor at 5
// dots a pixel (the canvas's fonts have whole pixel heights: another size
// prints up to half a pixel taller or shorter, 1 % of a line at 150 dpi).
inline std::vector<std::string> TexteCartoucheMesure() {
  return {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\qc\\b\\f0\\fs48 Grotte de l'Olivier\\par",
          "\\b0\\fs24 Topographie 2026\\par}"};
}

// The printed height of a portrait page at the layouts' 1200 dpi, in dots:
// the usable height of the paper (millimetres) and its 6 mm margin, and
// twice the least vertical offset of 100 dots.  The layout's Y count from
// this page's foot.
inline int32_t HauteurPage1200(int32_t hautP) {
  return static_cast<int32_t>(std::nearbyint(Points1200(hautP + 6) + 2 * 100));
}

// The items placed on page 1 of the working page set's layout, for a paper
// of usable height hautP millimetres, with the legend's line styles (kept by
// the caller).
inline void PlaceItemsMesures(views::TMiseEnPage& mep, int32_t hautP,
                              std::vector<std::unique_ptr<drawing::TObjetTrait>>& styles) {
  const int32_t hauteur1200 = HauteurPage1200(hautP);
  const auto X = [](double mm) { return static_cast<int32_t>(std::lround(Points1200(mm) * 1000)); };
  const auto Y = [&](double mm) { return static_cast<int32_t>(std::lround((hauteur1200 - Points1200(mm)) * 1000)); };
  mep.Design = "Page mesurée";
  mep.Echelle = EchelleMesuree;
  mep.Carroyage = mep.prnCadre = mep.prnEnTete = mep.prnPiedPage = true;
  mep.EnTete.SectionG = "Gravelune";
  mep.EnTete.SectionC = "Plan au #Echelle&";
  mep.EnTete.SectionD = "Page #NumPage&/#NbrePages&";
  mep.PiedPage.SectionG = "Olivier";
  mep.PiedPage.SectionC = "Plan";
  mep.PiedPage.SectionD = "Feuille #NumPage&";
  // The title block's lower left corner.
  auto cartouche = std::make_unique<views::TCartouche>();
  cartouche->Lignes = TexteCartoucheMesure();
  cartouche->XOrig = X(132), cartouche->YOrig = Y(225), cartouche->Largeur = cartouche->Hauteur = 1;
  mep.ListeCartouches.Add(std::move(cartouche));
  // The bar's lower left corner; automatic length: 50 m, 100 mm.
  mep.EchelleGraph->XOrig = X(15), mep.EchelleGraph->YOrig = Y(272);
  mep.EchelleGraph->Hauteur = 0, mep.EchelleGraph->Largeur = -1;
  // The arrow's foot, 40 mm long up the page.
  mep.FlecheN->FlecheSymb = drawing::Motifs().FlecheNordGeo.get();
  mep.FlecheN->XOrig = X(22), mep.FlecheN->YOrig = Y(150);
  mep.FlecheN->Hauteur = static_cast<int32_t>(std::lround(Points1200(40)));
  mep.FlecheN->Largeur = -1;
  // The vertical scale's foot, 60 mm long up the page, figures on the right
  // every 10 m of the page's ground (20 mm at 1:500).
  views::TEchelleVert& ev = *mep.EchellesVert->AjouteEchelleV();
  mep.EchellesVert->PasEchelle = 10;
  mep.EchellesVert->Absolue = true;
  ev.ChiffreDr = true;
  ev.XOrig = X(30), ev.YOrig = Y(235);
  ev.Longueur = static_cast<int32_t>(std::lround(Points1200(60)));
  // The legend's lower left corner, three line styles under a title.
  views::TMotifsMep& l = *mep.MotifsMep;
  l.TitreListe = "Légende";
  l.CoeffVisu = 3.2;  // whole dots for the base sizes at 150 dpi and up; names 1.8 mm high
  l.XOrig = X(132), l.YOrig = Y(150), l.Largeur = l.Hauteur = 1;
  for (const char* nom : {"Galerie", "Puits", "Riviere"}) {
    auto s = std::make_unique<drawing::TObjetTrait>();
    s->DesignMotif = nom;
    s->EpaisseurPlume = 3;
    l.ListeMotifsMep.push_back(s.get());
    styles.push_back(std::move(s));
  }
}

// The page of the set at its corner on the ground, portrait.
inline void PlacePageMesuree(views::TMiseEnPageSemis& jeu) {
  views::TPageSemis& page = *jeu.LaPage(0);
  page.Vertical = true;
  page.PointHautReel = foundation::PtTopoXY(XHMesure, YHMesure);
  views::TMiseEnPageSemis::CalculeBasPage(page);
}

}  // namespace testviews
