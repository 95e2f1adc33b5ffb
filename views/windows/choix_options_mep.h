#pragma once
// "Choix pour la mise en page" (TChoixOptionsMep): the patterns of the four
// maskable kinds not drawn when printing (one TCadreMasqueMotifs each), the
// frame and legend font of the elevation blocks ("Coupes Longitudinales",
// in plan, for a layout with elevation blocks) and the altitude reference
// (TRefAltiCadre).  OK writes the masked lists and the blocks' choices into
// the layout and marks it modified.
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QTabWidget;

namespace survey {
class TCavite;
class TPointSpeleo;
}  // namespace survey

namespace views {

class TCadreMasqueMotifs;
class TMiseEnPage;
class TRefAltiCadre;

class TChoixOptionsMep : public QDialog {
  Q_OBJECT
 public:
  explicit TChoixOptionsMep(QWidget* parent = nullptr);

  QTabWidget* PageControl = nullptr;
  TCadreMasqueMotifs* CadreMasqueTraits = nullptr;
  TCadreMasqueMotifs* CadreMasqueRempli = nullptr;
  TCadreMasqueMotifs* CadreMasqueSymboles = nullptr;
  TCadreMasqueMotifs* CadreMasqueEcritures = nullptr;
  QGroupBox* CoupesGroup = nullptr;  // "Coupes Longitudinales"
  QCheckBox* CadreChkBox = nullptr;
  QComboBox* EcritureLegendeBox = nullptr;
  TRefAltiCadre* RefAltiCadre = nullptr;

  TMiseEnPage* UneMep = nullptr;
  int InitHeight = 0;
  int CoupesHeight = 0;

  // The lists of the patterns in use with the layout's masked ones checked,
  // the blocks' group (shown in plan for a layout with blocks), the altitude
  // reference of the view's active cave and the views' remembered reference.
  void init(TMiseEnPage& vMep, survey::TCavite* caviteActive = nullptr);
  // The reference frame laid out; the blocks' group follows its height.
  void RefAltiCadreRefRdgClick();
  // OK: the masked lists, in plan the blocks' frame and font (their list
  // marked modified when either changed); the layout marked modified.
  void done(int resultat) override;
  // The chosen reference type and, when the entrance choice is shown, the
  // entrance.
  void MajRefAlti(survey::TPointSpeleo*& EntreeRef, int& TypeRef) const;

 private:
  std::array<TCadreMasqueMotifs*, 4> cadres() const {
    return {CadreMasqueTraits, CadreMasqueRempli, CadreMasqueSymboles, CadreMasqueEcritures};
  }
};

}  // namespace views
