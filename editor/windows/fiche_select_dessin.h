#pragma once
// "Fiche de sélection du dessin à importer" (TFicheSelectDessin), form-type
// code 19: the drawing of another document, loaded by a drawing import
// (editor/ports_editeur.h, the second document current), shown on the shot
// selection window of views/windows in the kind of the drawing it imports
// into.  Left clicks open and close selection frames; OK copies what is
// selected into the open document's active cave: an offset part or a cross
// section whole, a fill with its bounding lines, any other element itself;
// then nothing is selected, and OK can be used again.  The window is closed
// by its cancel button; the import then ends.
#include "foundation/transformation_vue.h"
#include "views/windows/fiche_select_transfert.h"

namespace editor {

class TImportDessinAutre;

class TFicheSelectDessin : public views::TFicheSelectTransfert {
  Q_OBJECT
 public:
  // On the import's drawing, of that kind; the sketch context flag
  // (ContexteCroquis) as it was when the import began.  Made through
  // TFicheGraphique::Cree.
  TFicheSelectDessin(survey::TReseauTenu reseau, TImportDessinAutre& import, foundation::TTypeDeDessin type,
                     bool contexteCroquis, QWidget* parent = nullptr);
  ~TFicheSelectDessin() override;

  // Builds the window, shows it modal, frees it.
  static int Lance(survey::TReseauTenu reseau, TImportDessinAutre& import, foundation::TTypeDeDessin type,
                   bool contexteCroquis, QWidget* parent = nullptr);

  int iTypeFiche() override;
  // The base's view in the import's kind; nothing selectable by a click, no
  // snap circle, one cave, the sections' components shown, no shot choice.
  void InitDessin() override;
  // A left click (not with the ruler) opens or closes a selection frame.
  void BaseDessinClick() override;
  // The selected elements copied into the open document.
  void ValideImport();
  // Nothing selected, OK and clear disabled.
  void EffaceSelectionDessin();

 protected:
  foundation::TTypeDeDessin TypeDessinFenetre() const override { return type_; }

 private:
  void MajBoutonsDessin();
  // The stored drawing's selection marks cleared.
  void DeselectionneDonnees();
  TImportDessinAutre& import_;
  foundation::TTypeDeDessin type_;
  bool contexteCroquis_;
};

}  // namespace editor
