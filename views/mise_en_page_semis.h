#pragma once
// The working page set of a drawing view in page mode: a working copy of a
// layout whose pages are shown as movable frames over the drawing, and the
// operations of the view's page buttons and keys (add, delete, renumber and
// turn pages, change the print scale or the paper), the loading of a saved
// layout into the working copy and the saving of it back.
//
// A page covers the ground the current paper (ValFormatCourant) shows at the
// print scale (EchellePrn of the print transform, a 32-bit denominator, so
// 1:100000 keeps its value and its extents).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/types_objets_dessin.h"
#include "foundation/point_topo.h"
#include "views/mise_en_page.h"
#include "views/page_semis.h"

namespace drawing {
class TCalque;
}

namespace platform {
class Canvas;
}

namespace views {

// Printing draws each page in tiles of at most this many dots, one after the
// other into one reused bitmap.
inline constexpr int64_t MaxPointsTuileImpression = 64 * 1000 * 1000;

// Raises MiseEnPageActive (page mode) for the life of the guard and puts the
// former value back.
class GardeMiseEnPageActive {
 public:
  GardeMiseEnPageActive();
  ~GardeMiseEnPageActive();
  GardeMiseEnPageActive(const GardeMiseEnPageActive&) = delete;
  GardeMiseEnPageActive& operator=(const GardeMiseEnPageActive&) = delete;

 private:
  bool sauve_;
};

class TMiseEnPageSemis {
 public:
  // VCalque: the view's layer of page frames (borrowed: the view keeps it
  // alive longer than the set; none: the pages get no frame).  ValEchelle:
  // the print scale denominator, which becomes EchellePrn.  One page is
  // created, under the view's pixel (1, 1).
  TMiseEnPageSemis(drawing::TCalque* VCalque, int32_t ValEchelle);
  // Takes the set's frames out of the frame layer and frees them, so that
  // no frame outlives its page.
  ~TMiseEnPageSemis();
  TMiseEnPageSemis(const TMiseEnPageSemis&) = delete;
  TMiseEnPageSemis& operator=(const TMiseEnPageSemis&) = delete;

 private:
  // Declared first: page mode is raised before the pages exist and lowered
  // after the layouts are freed.
  GardeMiseEnPageActive miseEnPageActive_;

 public:
  foundation::TPoint PointSouris;  // last mouse point used by the view
  TPageSemis* PageActive = nullptr;
  // The working copy of the layout; its pages are the set's pages.
  std::unique_ptr<TMiseEnPage> DefautMep;
  // The copy handed to the layout editor (without pages).
  std::unique_ptr<TMiseEnPage> EditionMep;
  int32_t NumPageActive = -1;  // index of the active page
  drawing::TCalque* UnCalque = nullptr;  // the frame layer; borrowed
  // The view's render layers by kind, filled by the view and drawn by the
  // page renderer; borrowed, none where the view has no layer.
  std::array<drawing::TCalque*, drawing::NombreTypesObjetDessin> CalquesPrn{};

  TPageSemis* LaPage(int i) const { return DefautMep->UnePage(i); }
  TPageSemis* DerPage() const { return DefautMep->ListePages.Last(); }
  // Number of pages minus one (-1 when there is none).
  int NbrePages() const { return DefautMep->ListePages.Count() - 1; }

  // The page's extent on the ground from its upper left corner, its
  // orientation, the current paper and the print scale: portrait
  // (H - 0.01) x E high and L x E wide, landscape L x E high and
  // (H - 0.005) x E wide, the header band taken from the long side.
  static void CalculeBasPage(TPageSemis& UnePage);
  // Numbers every page from 1 and makes VPage the only active page.
  void ActivePage(TPageSemis* VPage);
  // A new active page: the first under the view's pixel (1, 1); the next
  // half a page east and south of the active page, with its orientation,
  // right after it.  Its frame joins the frame layer.
  TPageSemis* CreePage();
  // Deletes the active page and its frame, unless it is the only page; the
  // page before it becomes active (the second page when it was the first).
  void SupprimePage();
  // The active page becomes page NouvNum (1-based, brought within the
  // pages), the others keeping their order; a page that moves marks the
  // layout modified.
  void RenumerotePage(int NouvNum);
  // A different scale becomes EchellePrn and resizes every page; the same
  // scale changes nothing (ModifMEP included).
  void ChangeEchelle(int32_t VEchelle);
  // Every page's extent and frame recomputed; the layout is modified.
  void ChangeDimPages();
  // Portrait <-> landscape, extent and frame recomputed.
  void TournePage(TPageSemis* VPage);
  // Replaces the working copy by a deep copy of VMep with its pages, one
  // new frame per page (the frame layer is emptied first), the last page
  // active.  A layout without pages gets one page as a new set does,
  // keeping its ModifMEP.
  void ChargeMiseEnPage(const TMiseEnPage& VMep);
  // Copies the working copy with its pages into LaMeP; when LaMeP is none,
  // into a new layout appended to the list of the current drawing kind,
  // returned in LaMeP.  The working copy is no longer modified.  The saved
  // pages hold no frame.  False (nothing saved) without a list for the
  // current kind.
  bool SauveMiseEnPage(TMiseEnPage*& LaMeP);
  // The printer tiles of every page; false when a page could get none.
  bool CreeSousPages();

  // Draws Page of the working layout on Canvas in printer dots, through the
  // print transform (the tile offsets DxSousPage, DySousPage included):
  // header, footer, frame, grid, the printed layers and, when NumPage (the
  // 1-based page number) is 1, the sheet items.
  void DessinePage(int NumPage, TPageSemis& Page, platform::Canvas& Canvas);
  // Page vNumPage (0-based) rendered into a new white bitmap of the page's
  // printer size (LargeurUtile x HauteurUtile); none when that bitmap cannot
  // be made.
  std::unique_ptr<platform::Canvas> GenereApercu(int vNumPage);

  // Pages a..b (0-based) printed on the printer of the current format list
  // (ContexteFormats::FormatsPapierCourants) in its current format, one
  // print job per page, each page drawn tile by tile (tiles of at most
  // maxPoints dots) into one reused bitmap.  A failure aborts the job in
  // progress, shows "erreur d'impression" and returns false.
  bool ImprimePages(int a, int b, int64_t maxPoints = MaxPointsTuileImpression);
  // Pages a..b (0-based) written as JPEG files at the printer's resolution:
  // nom + "-" + (p + 1) + ".jpg" for a range of several pages, nom + ".jpg"
  // for one (nom: path without the extension).  False, with the message
  // shown, when a file could not be made.
  bool ExportePagesJpeg(int a, int b, const std::string& nom);
  // The print command: the page dialog, then printing or the JPEG export.
  void Imprime();

 private:
  // A frame for the page, placed on it and added to the frame layer.
  void CreeCadre(TPageSemis& page);
  // The page's frame placed again on its extent.
  static void ReplaceCadre(TPageSemis& page);
};

}  // namespace views
