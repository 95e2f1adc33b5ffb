#pragma once
// The rules of the pattern library manager, apart from its window
// (views/motifs/form_motif_principal.h): which kinds it shows, the
// deletion and the replacement of entries throughout the document, the
// category commands, and the page layout of the printed catalogue.  Every
// change sets the document-modified flag through the pattern model's port.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drawing/liste_mtf.h"
#include "platform/canvas.h"

namespace survey {
class TReseau;
}

namespace views {

// --- The kinds shown ----------------------------------------------------------------------

// The kinds shown for the kinds asked: line styles and fills always go
// together.
drawing::TGroupeMotifs TypesAffiches(drawing::TGroupeMotifs demandes);
// The page opened first: the first kind asked, in kind order (fills asked
// alone open the fills page beside the line styles); line styles when none
// is asked.
drawing::TTypeMotif TypeInitial(drawing::TGroupeMotifs demandes);

// --- The entries of a list ---------------------------------------------------------------

// The entries of the category (none: the undefined one, entries without a
// category), in name order ignoring case.
std::vector<drawing::TObjetMotifdeBase*> MotifsDeCategorie(const drawing::TListeMotifsBase& liste,
                                                            const drawing::TCategorieMotifs* categorie);
// The ticked entries (SelectionConcepteur) among them.
std::vector<drawing::TObjetMotifdeBase*> MotifsCoches(const std::vector<drawing::TObjetMotifdeBase*>& motifs);
// Delete is offered when one ticked entry is not locked.
bool SuppressionPossible(const std::vector<drawing::TObjetMotifdeBase*>& coches);
// Frees the ticked entries of the list that are not locked, after every
// reference to them was cleared through the library's relocation routine;
// the number freed.  Sets the document-modified flag when one was freed.
int SupprimeMotifsCoches(drawing::tListeMtf& bibliotheque, drawing::TListeMotifsBase& liste);
// Every entry given takes the category (none: the undefined one); sets the
// document-modified flag.
void ChangeCategorieMotifs(const std::vector<drawing::TObjetMotifdeBase*>& motifs,
                           drawing::TCategorieMotifs* categorie);

// --- Replacement throughout the document -------------------------------------------------

// The entries that can replace the entry in its list: every other one; for
// line styles only the closed ones when it is closed, the open ones when it
// is open.
std::vector<drawing::TObjetMotifdeBase*> CandidatsRemplacement(const drawing::TListeMotifsBase& liste,
                                                                const drawing::TObjetMotifdeBase& remplace);
// Replaces remplace by garde (same list of the library) everywhere: a texture
// in the library's styles and fills; a north arrow in the page layouts, a
// surface symbol on the surface points, another kind in the layouts and the
// caves (those three only with a network); then every reference left (the
// drawings, the layouts, the SVG strokes' equivalents and what the program's
// relocation port holds) moves to garde.  garde becomes locked when either
// was; a kept symbol is marked modified; a kept font takes a survey-label
// font's position.  remplace is then removed and freed; sets the
// document-modified flag.  False (nothing done) when the two are the same
// or not entries of one list of the library.
bool RemplaceMotifPartout(drawing::tListeMtf& bibliotheque, survey::TReseau* reseau, drawing::TObjetMotifdeBase* garde,
                          drawing::TObjetMotifdeBase* remplace);

// --- Categories ----------------------------------------------------------------------------

// Renames the category when the name is not empty and differs; true (and
// the document-modified flag set) when it changed.
bool RenommeCategorie(drawing::TCategorieMotifs& categorie, const std::string& nom);
// Moves the category of tab depart to the place of tab arrivee, tab 0 being
// the undefined category: the category goes to position arrivee - 1 of the
// list.  Refused (false) when either tab is the undefined one, out of range,
// or both are the same.  Sets the document-modified flag.
bool DeplaceCategorie(drawing::TListeMotifsBase& liste, int depart, int arrivee);
// The tab of the category holding the list's selected entry: 0 for the
// undefined one or none selected.
int OngletMotifSelecte(const drawing::TListeMotifsBase& liste);

// --- The printed catalogue ---------------------------------------------------------------

// Measures in printer dots of the catalogue's layout.
namespace catalogue {
inline constexpr int32_t YTitre = 100;            // the kind's title
inline constexpr int32_t EcartTitre = 250;        // first row below the title's height
inline constexpr int32_t YHautPage = 50;          // first row of the following pages
inline constexpr int32_t XGauche = 200;           // left column, category names
inline constexpr int32_t HauteurLigne = 250;      // rows
inline constexpr int32_t AvantCategorie = 125;    // category name below the previous row
inline constexpr int32_t ApresCategorie = 167;    // its first row below the name
inline constexpr int32_t LargeurVisu = 250;       // preview
inline constexpr int32_t LargeurVisuFonte = 700;  // preview of a font
inline constexpr int32_t HautVisu = 20;           // preview from y + 20 to y + 240
inline constexpr int32_t BasVisu = 240;
inline constexpr int32_t EcartNom = 50;  // name right of the preview
inline constexpr int32_t TailleTitre = 100;
inline constexpr int32_t TailleCategorie = 70;
inline constexpr int32_t TailleNom = 50;
}  // namespace catalogue

// A text of a catalogue page: its cell's top-left corner, in dots.
struct TexteCatalogue {
  platform::Point Position;
  std::string Texte;
  platform::CanvasFont Police;
};
// A pattern of a page: its preview rectangle (framed by a 3-dot black line)
// and its name (among the page's texts).
struct CaseCatalogue {
  drawing::TObjetMotifdeBase* Motif = nullptr;
  platform::Rect Visu;
};
struct PageCatalogue {
  drawing::TTypeMotif Type = drawing::TTypeMotif::tmTexture;
  std::vector<TexteCatalogue> Textes;
  std::vector<CaseCatalogue> Cases;
};

struct OptionsCatalogue {
  drawing::TGroupeMotifs Types;  // the kinds printed, each from a new page
  bool UtilisesSeuls = false;    // only the locked entries
  bool Categories = true;        // the category names before their entries
  int32_t LargeurPage = 0;       // the page, in dots
  int32_t HauteurPage = 0;
};
// Width and height in dots of a text in a font (the canvas's measures).
using MesureTexteCatalogue = std::function<platform::Point(const std::string&, const platform::CanvasFont&)>;

// The catalogue's pages: for each kind printed, in kind order, its entries
// sorted by category position (-1 without categories or without one), then
// by name ignoring case; "Liste des " + plural, centred at y 100, on the
// kind's first page.  A kind without entry to print has no page.
std::vector<PageCatalogue> MiseEnPageCatalogue(const drawing::tListeMtf& bibliotheque, const OptionsCatalogue& options,
                                               const MesureTexteCatalogue& mesure);

}  // namespace views
