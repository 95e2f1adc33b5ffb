#pragma once
// The rules of the layout editor's item dialogs, without their widgets
// (views/windows/): the header and footer codes edited as one character
// each, the scale-bar lengths offered for a scale, the raster dialog's OK
// button and text colour, and the vertical-scale step read back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace views {

// --- Header and footer (TTetePiedPageDlg) -----------------------------------------------
// The character that stands for a code character in CtrlTexte.
inline constexpr char16_t CaractereCode = 7;

// CtrlTexte: the text with each of the seven codes (CodesTetePied), wherever
// it occurs, replaced by as many CaractereCode as it has characters.  Texts
// are in UTF-16 units, the positions of the edit's caret.
std::u16string CtrlTexte(std::u16string_view texte);

// The keys that EditTexteKeyDown handles.
enum class TToucheTetePied { Retour, Suppr, Gauche, Droite };

// An edit's text and caret.
struct TEditTetePied {
  std::u16string Texte;
  int Curseur = 0;
};

// EditTexteKeyDown: the key pressed on the edit, the codes behaving as one
// character (adjacent codes form one run).  Backspace right after a code
// removes the run before the caret; Delete right before a code removes the
// run after it; Left right after a code lands on the run's start; Right right
// before a code lands past the run.  True, with the edit's text and caret
// after the key, when the key met a code; false (the key left to the edit)
// otherwise, and always on an empty text.
bool ToucheTetePied(TEditTetePied& edit, TToucheTetePied touche);

// A caret put inside a code (by a click) goes to the code's nearer end, its
// end when both are as near; elsewhere it stays.
int CurseurHorsDesCodes(std::u16string_view texte, int curseur);

// --- Scale-bar lengths (TLongEchDlg) -----------------------------------------------------
// The lengths in metres offered for a scale denominator, from 10 cm of page
// down to 5 cm: steps of 1 m up to 1/250, 5 m up to 1/500, 10 m beyond, the
// rounded 10 cm first when it is off the step.  A bar must have a length:
// lengths under 1 m (scales under 1/15) are not offered, and 1 m is when
// nothing else is.
std::vector<int32_t> LongueursEchelle(int32_t echelle);

// --- Raster image (TModifRasterMepDlg) ---------------------------------------------------
// The image filter of the layout editor's open dialogs.
inline constexpr const char* FiltreImagesMep =
    "tous fichiers image(*.jpg;*.jpeg;*.svg;*.svgz;*.tif;*.bmp;*.png)|*.jpg;*.jpeg;*.svg;*.svgz;*.tif;*.bmp;*.png|"
    "fichier image JPEG (*.jpg)|*.jpg|fichier image JPEG (*.jpeg)|*.jpeg|fichiers dessin SVG(*.svg;*.svgz)|*.svg;*.svgz|"
    "fichiers tiff (*.tif)|*.tif|fichiers bmp (*.bmp)|*.bmp|fichiers png (*.png)|*.png|tous (*.*)|*.*";

// What the raster dialog shows and when its OK button is offered.
struct TEtatModifRaster {
  std::string NomImage;
  bool NomRouge = false;  // the name does not stand for a loaded image or an existing file
  bool Cadre = false;     // ImageCadreChk
  bool OkActif = false;

  // FormShow: the item's name (red when its image did not load), its frame;
  // OK disabled.
  void Montre(const std::string& NomRaster, bool ImageOk, bool Encadre);
  // ImageCadreChkClick: OK once enabled stays so, and is enabled when the
  // box differs from the item's frame.
  void CadreClique(bool coche, bool Encadre);
  // EditNomImageDblClick with a file chosen: the name taken, red when the
  // file does not exist; OK once enabled stays so, and is enabled when it
  // does.
  void FichierChoisi(const std::string& nom, bool existe);
};

// --- Vertical-scale step (TEchelleVDlg) ---------------------------------------------------
inline constexpr const char* MessagePasEchelleNul = "le pas doit être supérieur à 0";
// The step typed ("NNN m", blanks removed, the unit optional): false when it
// is not a whole number above 0 (an empty step included), since graduating
// by 0 never ends.
bool LitPasEchelle(std::string_view texte, int32_t& pas);

}  // namespace views
