#pragma once
// The process-wide values of views in one object: the ports the document's
// links install, the paper formats, the page-layout lists and the state of
// the cave windows.
#include <memory>
#include <string>
#include <vector>

#include "drawing/visees_dessin.h"
#include "foundation/transformation_vue.h"

#include "drawing/fonte.h"
#include "views/format_papier.h"
#include "views/mise_en_page.h"
#include "views/ports_vues.h"
#include "views/types_fiches.h"

namespace drawing {
class TSymbole;
}

namespace survey {
class TCavite;
class TPointSpeleo;
}

namespace drawing {
class TDonneesCoupeLong;
class TJeuCalques;
class TObjetDessin;
}  // namespace drawing

namespace views {

// The choices of the zoom dialog (TZoomGalPtsDlg), kept between its
// openings: the cave it was last confirmed on (compared, never followed;
// the choices start again when its document goes),
// the position of the gallery in its sorted list, the kind of zoom (0 a
// gallery, 1 the shots of a station) and the zone of the stations (0 the
// cave, 1 the gallery).
struct TChoixZoomGalPts {
  const survey::TCavite* Cavite = nullptr;
  int Galerie = 0;
  int TypeZoom = 0;
  int Zone = 1;
};

// What the cave windows share with the rest of the program while one is built
// (noyau_visu_graphique.h).
struct TEtatVisu {
  // The text scale of the window being built: the largest default text scale
  // of its caves, 1000 when none.
  int32_t EchelleTextesVue = 1000;
  // An offset-part editor is open: the cave windows neither compute the
  // network nor reset the shots' elevation directions.
  bool EditionEcart = false;
  // The main window builds a drawing view only to write its SVG file.
  bool ExportSVGDirect = false;
  // The window being built shows one cave only.
  bool DessinMonoCavite = false;
  TChoixZoomGalPts ChoixZoom;
  // The altitude mode of the height texts (0 "par défaut", 1 "absolues", 2
  // "relatives à l'entrée") and the entrance the relative heights start
  // from (not owned), set by the drawing views for their life.
  int TypeAltitudeCourant = 0;
  survey::TPointSpeleo* EntreeRefAlti = nullptr;
  // Page mode: a working page set exists (GardeMiseEnPageActive).
  bool MiseEnPageActive = false;
  // The drawing views' print scale and page-mode check boxes (grid, frame,
  // header, footer), remembered from one page mode to the next.
  int32_t EchelleImpression = 1000;
  bool prnCarroyage = true;
  bool prnCadre = true;
  bool prnEnTete = true;
  bool prnPiedPage = true;
  // The drawing view's layout editor is open (GardeEditeurMepOuvert): the
  // page renderer then draws neither header, footer nor sheet items, and
  // outlines a page without a frame.  Distinct from the drawing objects'
  // ToutDessiner, which the editor window itself sets.
  bool EditeurMepOuvert = false;
  // The shot-direction rose counts in grades (false: degrees); switched by
  // a double click on its unit label, kept while the program runs.
  bool RoseEnGrades = false;
  // What the windows remember for a cave without a drawing annex, or for no
  // cave (MemoiresAffichage()).
  TMemoiresFenetres MemoiresSansCavite;
};

// The page-index sheet's values (views/noyau_prn_ta.h), read by the page
// renderer while the sheet prints: it then draws the frame of every page of
// MepTA over each printed page.
struct TEtatTableauAssemblage {
  // The index sheet is printing.
  bool TaImpression = false;
  // The layout whose pages the index sheet draws as frames: the page set's
  // own layout, lent to the sheet for its life; none outside it.
  const TMiseEnPage* MepTA = nullptr;
  // The scales added in an index sheet (CleEchelle texts), offered by the
  // next ones during the run.
  std::vector<std::string> EchellesPerso;
};

// The title-block editor's values (windows/fiche_edition_cartouche.h).
struct TEtatCartouche {
  // The survey values offered by the editor's context menu ("Echelle : 1/…",
  // "Développement : …", "Topographes : …"), filled by the drawing view
  // before the layout editor opens.
  std::vector<std::string> ListeValeursTopo;
  // The font of a new title block; takes the font at the caret when the
  // editor closes with OK.
  drawing::TFontType FonteCartouche{"Times New Roman", 0, 10, {}};
};

// The layout editor's values kept from one editor to the next while the
// program runs (windows/fiche_edit_mep.h).
struct TEtatEditeurMep {
  // The north arrow chosen last (not owned): one of the two built-in
  // arrows or an entry of the document library's north-arrow list; none
  // before the first editor, nor once the document whose library holds it
  // goes.  Read through SymboleFlecheCourant, which falls back to the first
  // built-in arrow when the library it came from was replaced since.
  drawing::TSymbole* SymboleFleche = nullptr;
  // The length of a new arrow (preview pixels): the layout's scale
  // denominator when the editor opens, then the last arrow's.
  int32_t HauteurFleche = 0;
  // The length of the first built-in arrow, from its base to its tip.
  double LongueurFleche1 = 0;
  // Ctrl + wheel is resizing an arrow, an image or the legend.
  bool RedimMolette = false;
};

// The current north-arrow symbol of the layout editor: the remembered one
// when it is still a built-in arrow or an entry of the document library's
// north-arrow list, else the first built-in arrow (then remembered).
drawing::TSymbole* SymboleFlecheCourant();

struct TContexteViews {
  PortsVues Ports;
  ContexteFormats Formats;
  ContexteMisesEnPage MisesEnPage;
  TEtatVisu Visu;
  TEtatTableauAssemblage TableauAssemblage;
  TEtatCartouche Cartouche;
  TEtatEditeurMep EditeurMep;
};

// The one context of the folder.
TContexteViews& ContexteViews();

// Raises EditeurMepOuvert for the life of the guard (the drawing view while
// its layout editor runs) and puts the former value back.
class GardeEditeurMepOuvert {
 public:
  GardeEditeurMepOuvert() : sauve_(ContexteViews().Visu.EditeurMepOuvert) {
    ContexteViews().Visu.EditeurMepOuvert = true;
  }
  ~GardeEditeurMepOuvert() { ContexteViews().Visu.EditeurMepOuvert = sauve_; }
  GardeEditeurMepOuvert(const GardeEditeurMepOuvert&) = delete;
  GardeEditeurMepOuvert& operator=(const GardeEditeurMepOuvert&) = delete;

 private:
  bool sauve_;
};

class TNoyauVisuGraphique;

// An elevation block of a plan layout (dessin_coupe_vert.h) borrows the plan
// window to generate its section: for the guard's life the window draws
// into the block's layers and shows the section, and every value that takes
// the section's is put back on exit, also when the generation throws: the
// window's layers, selections, shots shown and flags, the drawing objects'
// numbering, the network's active
// cave, the drawing kind and view variables, the altitude mode and text
// scale of the views, and the section's cave's altitude reference station
// and elevation drawing.  A developed or oriented section leaves the
// section's cave computed without its corrections: the guard then removes
// its virtual points and computes the network again, on the error path too.
class GardeEmpruntFenetre {
 public:
  GardeEmpruntFenetre(TNoyauVisuGraphique& fenetre, drawing::TJeuCalques& calques, survey::TCavite& cavite,
                      drawing::TDonneesCoupeLong& coupe, int typeAltitude, survey::TPointSpeleo* refAlti);
  ~GardeEmpruntFenetre();
  GardeEmpruntFenetre(const GardeEmpruntFenetre&) = delete;
  GardeEmpruntFenetre& operator=(const GardeEmpruntFenetre&) = delete;

 private:
  TNoyauVisuGraphique& fenetre_;
  drawing::TJeuCalques& calques_;
  survey::TCavite& cavite_;
  bool recalcule_;
  foundation::GardeTransfo transfo_;
  foundation::TTypeDeDessin type_;
  survey::TCavite* active_;
  int typeAltitude_;
  int32_t echelleTextes_;
  survey::TPointSpeleo* refAlti_;
  drawing::TDonneesCoupeLong* dessinAlti_;
  drawing::TViseesDeRef viseesActives_;
  std::vector<drawing::TObjetDessin*> selectes_;
  bool uneVSelectee_;
  bool creeCoupeVert_;
  bool calculHorsPlage_;
  bool estDessinPkTp_;
  int32_t compteurObjets_;
};

// Sets the whole context aside (empty format lists stand in) and puts it
// back on exit.
class GardeContexteViews {
 public:
  GardeContexteViews()
      : misesEnPage_(ContexteViews().MisesEnPage),
        visu_(ContexteViews().Visu),
        tableauAssemblage_(ContexteViews().TableauAssemblage),
        cartouche_(ContexteViews().Cartouche),
        editeurMep_(ContexteViews().EditeurMep) {}
  ~GardeContexteViews() {
    ContexteViews().MisesEnPage = misesEnPage_;
    ContexteViews().Visu = visu_;
    ContexteViews().TableauAssemblage = tableauAssemblage_;
    ContexteViews().Cartouche = cartouche_;
    ContexteViews().EditeurMep = editeurMep_;
  }
  GardeContexteViews(const GardeContexteViews&) = delete;
  GardeContexteViews& operator=(const GardeContexteViews&) = delete;

 private:
  GardePortsVues ports_;
  GardeFormats formats_;
  ContexteMisesEnPage misesEnPage_;
  TEtatVisu visu_;
  TEtatTableauAssemblage tableauAssemblage_;
  TEtatCartouche cartouche_;
  TEtatEditeurMep editeurMep_;
};

}  // namespace views
