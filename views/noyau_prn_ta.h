#pragma once
// The page-index sheet without its widgets (the model of TFichePrnTA): one
// overview page of the whole layout, the drawing at a smaller scale with the
// frame of every page drawn on it, so that the printed pages can be put
// together.
//
// For its life the sheet borrows from the drawing view and its page set:
// the view's render layers (the page frames among them), the page set's
// layout (lent as MepTA, the page set working on a temporary layout that
// holds the index page), the print scale, the paper and its index.  One
// guard (GardeTableauAssemblage) gives everything back when the sheet goes,
// also after an exception or an early return, and clears MepTA.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "views/echelles_impression.h"
#include "views/format_papier.h"
#include "views/noyau_graphique.h"

namespace views {

class TMiseEnPage;
class TMiseEnPageSemis;
class TPageSemis;

// The ground the pages of a layout cover: west and east of the upper left
// and lower right corners, north of the upper left corners, south of the
// lower right ones (ground metres).
struct TEmprisePages {
  double Ouest = 0, Nord = 0, Est = 0, Sud = 0;
};
// False for a layout without pages.
bool EmprisePages(const TMiseEnPage& mep, TEmprisePages& e);

// The index page's scale for pages covering dL x dH ground metres on a
// paper of L x H usable metres (the header band, 0.01 m, taken from H):
// portrait needs max(dH / (H - 0.01), dL / L), landscape max(dH / L,
// dL / (H - 0.01)); the smaller wins, rounded (halves to even), landscape
// unless portrait needs strictly less.
struct TEchelleTA {
  int32_t Echelle = 0;
  bool Vertical = true;
};
TEchelleTA CalculeEchelleTA(double dL, double dH, double L, double H);

class GardeTableauAssemblage {
 public:
  // Saves the print scale, the paper and its index; the sheet takes the
  // view's layers, and the page set's layout becomes MepTA while the page set
  // works on a new empty layout with the same printer and paper names.
  GardeTableauAssemblage(TNoyauGraphique& vue, TNoyauGraphique& fiche, TMiseEnPageSemis& mep);
  // The temporary layout's frames out of the frame layer, the page set's
  // layout and active page back (the temporary layout freed), then the
  // scale, paper, index and layers; MepTA none, TaImpression false.
  ~GardeTableauAssemblage();
  GardeTableauAssemblage(const GardeTableauAssemblage&) = delete;
  GardeTableauAssemblage& operator=(const GardeTableauAssemblage&) = delete;

 private:
  TNoyauGraphique& vue_;
  TNoyauGraphique& fiche_;
  TMiseEnPageSemis& mep_;
  std::unique_ptr<TMiseEnPage> prete_;
  TPageSemis* pageActive_;
  int32_t numPageActive_;
  int32_t sauveEch_;
  TValFormat sauveFormat_;
  int sauveIndexPrn_;
};

class TNoyauPrnTA : public TNoyauGraphique {
 public:
  // The sheet of the drawing view VisuTA and its page set (both outlive
  // the sheet), showing the view's network; built by InitDessin.
  TNoyauPrnTA(TNoyauGraphique& VisuTA, TMiseEnPageSemis& vMiseEnPage);
  ~TNoyauPrnTA() override;

  // Init: the caption, the scales (the nine standard ones and EchellesPerso),
  // the view's layers and visible kinds (odCoupes hidden), the index page
  // built at its scale, the view fitted to it (deferred until the paint box
  // has its size).
  void InitDessin() override;
  // The fit to the index page once the paint box has its size.
  void AppliqueVueDifferee();
  // "[ ]": the index page whole, what the sheet prints (every page of the
  // layout within it); the drawing without one.
  void ZoomTotal() override;

  // A scale from the "Nouvelle..." dialog: added to EchList (and to
  // EchellesPerso when the list grew), then selected (ChoisitEchelle).
  void AjouteEchelle(int32_t echelle);
  // Another item of the scale box, or a typed text: a positive scale becomes
  // the page set's (the index page resized, redrawn); true then.  False for
  // anything else: the scale is kept, the box shows "Nouvelle..." again.
  bool EchelleBoxChange(std::string_view texte);
  // Format i of the current printer's list: the paper of the pages, the
  // index page resized, redrawn; its index becomes the current one.
  void FormatBoxChange(int i);
  // Prints the sheet: TaImpression raised around the page set's Imprime.
  void PrnBtnClick();

  // Ctrl held: a press on the index page's frame activates it; the right
  // button turns it, the left one starts dragging it.  The base handling
  // follows in every case.
  void BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) override;
  // Ends a drag: the frame fixed where it is and deselected; redrawn.
  void BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) override;

  // The windows show the box and EchTxt again after a change of scale.
  virtual void MajEchelle() {}

  TNoyauGraphique& VisuTA;
  TMiseEnPageSemis& MiseEnPage;
  std::string Titre;
  TPageSemis* PageTA = nullptr;
  TListeEchelles EchList;

 private:
  // The index page from the layout lent (MepTA): steps 1 to 5.
  void ConstruitPageTA();
  std::unique_ptr<GardeTableauAssemblage> garde_;
  bool vueDifferee_ = false;
};

}  // namespace views
