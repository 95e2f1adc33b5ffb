#pragma once
// Page mode of a drawing view without its widgets (the model of the page
// tools of TFicheVisuDessin): the working page set over the drawing, the
// printers and their paper formats, the print scales, the layouts of the
// current drawing kind (new, load, save, save as, delete, import), the
// pages moved and turned with the mouse, the keys, the recentring and the
// altitude reference.
//
// The window shows what this model holds (the boxes' items and selections,
// the check boxes, the buttons enabled, the status text) and calls its
// operations; the dialogs that are windows of their own (the free print
// scale, the new or edited custom format, the page renumbering, the layout
// options, the layout editor) are reached through hooks and ports, the
// questions and prompts through the dialog port.
//
// Printers are matched by name against the format lists made at start-up,
// so that a queue added or removed since (CUPS) is offered or dropped rather
// than reached through a stale index.  The print scale is a 32-bit integer
// everywhere (1:100000 stays 1:100000).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "views/echelles_impression.h"
#include "views/format_papier.h"
#include "views/noyau_graphique.h"

namespace survey {
class TPointSpeleo;
}

namespace views {

class TCoupeAlti;
class TFormatPapier;
class TListeCoupesAlti;
class TMiseEnPage;
class TMiseEnPageSemis;
class TNoyauVisuDessin;
class TDessinCoupeVert;

// The question before a block is deleted.
inline constexpr const char* QuestionSupprimerCoupe = "Voulez-vous supprimer la coupe sélectionnée ?";

class TModePageDessin {
 public:
  // The view's steps of creation that page mode needs: the scales offered
  // (the standard ones, the scales of the current kind's layouts,
  // EchelleFontes when positive, which becomes the print scale), the format
  // index forgotten, the custom formats of the document's layouts.
  explicit TModePageDessin(TNoyauVisuDessin& vue);
  // The page set freed; the current format list given back.
  ~TModePageDessin();
  TModePageDessin(const TModePageDessin&) = delete;
  TModePageDessin& operator=(const TModePageDessin&) = delete;

  // --- Hooks of the window -------------------------------------------------------------------
  // A command whose hook is not set is not offered (its button disabled,
  // its key ignored).
  // The free print scale ("Nouvelle..."): the scale typed, none when cancelled.
  std::function<std::optional<int32_t>()> DemandeEchelle;
  // "NouveauFormat": a custom format made into ListeFormatsPerso and the
  // current format list (FormatsGlobaux); its format-box item (its place
  // there + 1), 0 or less when cancelled.
  std::function<int()> CreeFormat;
  // Ctrl+F: a custom format of the box edited in place; true when confirmed.
  std::function<bool(TFormatPapier& format)> RectifieFormat;
  // Ctrl+N: the new number of the active page among the other pages' (1
  // based), 0 when cancelled.
  std::function<int32_t()> DemandeNumeroPage;
  // OptionsMepBtn: the layout's options dialog on the layout; true on OK,
  // with the altitude reference chosen (entree and type hold the current
  // one on the call).
  std::function<bool(TMiseEnPage& mep, survey::TPointSpeleo*& entree, int& type)> ChoixOptions;
  // AjoutCoupeBtn (plan): the add-block dialog on the layout; true on OK
  // with the new block's cave, section, legend and altitude reference set.
  std::function<bool(TMiseEnPage& mep, TCoupeAlti& bloc)> DemandeCoupe;
  // A double click on a block: its edit dialog; true on OK with the legend
  // and the altitude reference updated.
  std::function<bool(TCoupeAlti& bloc)> RectifieCoupe;

  // --- Entering and leaving ------------------------------------------------------------------
  bool Actif() const { return MiseEnPage != nullptr; }
  // MenPageBtn down: printers, a page set at the box's scale, the
  // remembered check boxes, the printed layers, a new layout.
  void Entre();
  // MenPageBtn up: false (page mode kept) when the user cancels the
  // question on a modified layout.
  bool Quitte();
  // True when the current layout may be dropped: no layout in use, the one
  // in use unchanged, or the question about it answered Yes (saved) or No.
  bool ConfirmeAbandonMep();

  // --- Printers, formats, scales -------------------------------------------------------------
  void MajImpression();
  void PrinterBoxChange(int item);
  void SelectFormat(const TValFormat& format);
  // An item of the format box chosen; item 0 asks for a new format
  // (CreeFormat), the selection going back when none is made.
  void FormatBoxChange(int item);
  // Ctrl+F on a custom format of the box (an item after the printer's
  // formats): edited (RectifieFormat), the layout marked modified, the
  // item's text and, when its size changed, the pages follow.  False when
  // the selected format is the printer's or the dialog was cancelled.
  bool RectifieFormatPerso();
  // The selected item is a custom format (Ctrl+F is offered).
  bool FormatPersoChoisi() const;
  void RempliEchelles(int32_t echelle);
  // An item chosen in the scale box (0 "Nouvelle..."), or a text typed
  // (item -1).
  void EchelleBoxChange(int item, const std::string& texte);
  // The four check boxes (0 grid, 1 frame, 2 header, 3 footer).
  void CaseCochee(int c, bool coche);

  // --- Layouts -------------------------------------------------------------------------------
  // A new layout, its page on the middle of the caves drawn (ZoomGeneral);
  // false when the user kept the current one.  Without confirmation after a
  // delete.
  bool NouvelleMep(bool apresEffacement = false);
  // ChargeMepBtn: one layout or none is loaded at once (Direct); two to ten
  // drop the list down in creation order (Liste, ItemsMep filled); more pop
  // the menu of the two orders up (Menu).
  enum class Chargement { Direct, Liste, Menu };
  Chargement ChargeMep();
  // The drop-down's items in creation or alphabetical order.
  void RempliListeMep(bool alphabetique);
  // A layout chosen in the drop-down (its item).
  void MepCBoxClick(int item);
  void SauveMep();
  // False when the name prompt was cancelled.
  bool SauveSousMep();
  void EffaceMep();
  void ImportMep();
  void EnregistreOptions(TMiseEnPage& mep);
  void AppliqueMiseEnPage(TMiseEnPage& mep);
  void MajBoutonsMep();
  void ZoomMep();
  // EditMepBtn: the layout editor on a copy; true when confirmed.
  bool EditerMEP();
  // What the preview and the print button do first.
  void PrepareImpression();

  // --- Pages ---------------------------------------------------------------------------------
  void AjoutePage();
  void AnnulePage();
  // Ctrl+S: the next page active, the first after the last.
  void PageSuivante();
  // Ctrl+N, with more than one page: the active page takes the number
  // chosen (DemandeNumeroPage); false when nothing changed.
  bool RenumeroteActive();
  // RecentreBtn, then the click (its ground point), or Esc.
  void Recentre();
  void RecentreClic(const foundation::TPointTopo& sol);
  void AnnuleRecentre();
  // The mouse in page mode; true when the press took a page frame.
  bool SourisAppuyee(TNoyauGraphique::Bouton b, TNoyauGraphique::EtatTouches t, int32_t x, int32_t y);
  void SourisBougee(int32_t x, int32_t y);
  bool SourisRelachee(int32_t x, int32_t y);

  // --- Elevation blocks (plan) ----------------------------------------------------------------
  // The blocks of the layout made again into odCoupesVert (the layout's
  // blocks naming no long section dropped first).
  void CreeCoupesAltiMep(TMiseEnPage& mep);
  // A change of print scale: when the blocks' objects are still those of
  // the layout's blocks, in order, each built from the section its item
  // names, they keep their sections and only take the new scale's margin,
  // legend and frame (the same blocks as CreeCoupesAltiMep would make,
  // without generating the sections or computing the network again);
  // otherwise CreeCoupesAltiMep.
  void MetCoupesAEchelle(TMiseEnPage& mep);
  // Block i takes the list's font and frame flag; its object goes into
  // odCoupesVert, built at the page set's scale (placed on its shots when
  // ajout).
  void CreeCoupeAlti(TListeCoupesAlti& blocs, int i, bool ajout);
  // AjoutCoupeBtn: a block appended to the working layout (DemandeCoupe);
  // its legend font is the library's first when the list has none.  False
  // when nothing was added.
  bool AjoutCoupe();
  // The press in plan page mode after the pages' handling: with Ctrl and
  // Shift, the right button deletes the block under the cursor after the
  // question, the left one drags it; a plain left press remembers the block
  // under the cursor (CoupeSelectee).  True when a block was taken.
  bool SourisAppuyeeCoupe(TNoyauGraphique::Bouton b, TNoyauGraphique::EtatTouches t, int32_t x, int32_t y);
  // A double click: the block pressed last is edited (RectifieCoupe) and
  // built again on OK.  True when a block was under the click.
  bool DoubleClicCoupe();
  // The blocks' objects in odCoupesVert, in layer order.
  std::vector<TDessinCoupeVert*> DessinsCoupes() const;
  TDessinCoupeVert* CoupeSelectee = nullptr;  // not owned

  // --- Altitude reference ---------------------------------------------------------------------
  // OptionsMepBtn: the options of the current layout (ChoixOptions); on OK
  // the reference chosen becomes the views', the layout's masked patterns
  // are applied, and the heights are computed again when the reference
  // changed (else the view is redrawn).  False when cancelled.
  bool OptionsMep();
  void MajRefAlti();
  void MajAltitudes();

  // --- State ---------------------------------------------------------------------------------
  std::unique_ptr<TMiseEnPageSemis> MiseEnPage;
  TMiseEnPage* MEPEnCours = nullptr;  // in the current kind's list
  TListeEchelles EchList;
  TListeFormatsPapier ListeFormatsPerso;
  // The formats of the chosen printer (a start-up list) and the list the
  // format box shows: a copy of it followed by the custom formats.
  TListeFormatsPapier* FormatsImprimanteActive = nullptr;
  TListeFormatsPapier FormatsGlobaux;
  bool RecentreEnCours = false;
  bool CtrlBaisse = false;
  // A page layout changed the caves drawn (the view redraws them).
  bool CavitesChangees = false;

  // What the window shows.
  std::vector<std::string> ItemsImprimantes;
  std::vector<int> IndicesImprimantes;  // printer-list index of each item
  int ImprimanteChoisie = -1;           // item
  std::vector<std::string> ItemsFormats;
  int FormatChoisi = -1;  // item (0 "NouveauFormat")
  std::vector<std::string> ItemsEchelles;
  int EchelleChoisie = -1;  // item; -1 the text of item 0
  std::string TexteEchelle;
  bool Carroyage = true, Cadre = true, EnTete = true, PiedPage = true;
  bool AnnulePageActif = false;
  bool ChargeMepActif = false, SauveSousMepActif = false, EffaceMepActif = false, RecentreActif = false;
  std::vector<std::string> ItemsMep;
  std::vector<int> IndicesMep;  // layout index of each item
  std::string Statut;
  std::string RefAltiTexte;

 private:
  TNoyauVisuDessin& vue_;
  // The current format list before the view changed it.
  TListeFormatsPapier* sauveFormats_ = nullptr;
  bool afficherPoint_ = true;
  // How many formats of FormatsGlobaux are the printer's (the custom ones
  // follow).
  int formatsImprimante_ = 0;

  void CollecteFormatsPerso();
  // The pages moved together so that the first one's middle is on the
  // ground point; false without a page.
  bool CentrePages(const foundation::TPointTopo& sol);
  // The format box's items: "NouveauFormat", then FormatsGlobaux.
  void RempliFormats();
  void AccordeListesImprimantes();
  void ChoisitEchelle(int32_t echelle);
  void VerticalesMep();
  TListeObjetDessin Visibles() const;
};

}  // namespace views
