#pragma once
// The cross-section editor (TFicheDessinCoupe, form-type code 4): the
// drawing editor on one cross section, opened modally by the plan or
// elevation editor on a new section or on an existing one.  It edits the
// section's elements in place (the section is the element list of a
// drawing of its own that has no reference shots), ties every new point to
// the section's position by its azimuth and distance, and shows the gallery
// outline cut by the section with its snap points, the section axis and the
// splay shots, and a sketch section's lines.  Its own buttons validate or
// abandon the section, rename it and mirror it; the drawing kind is tddCoupe
// while it is open.
//
// Built in two phases like the editor: the constructor makes the widgets,
// init() the construction with the view; ExecuteCoupe shows it modal in a
// normal window.  Everything it changes in the process-wide state (the
// drawing kind, the editing states, the view transform) is put back when it
// is destroyed, also after an exception.
#include <cstdint>
#include <memory>
#include <optional>

#include "editor/windows/fiche_dessin_manu.h"
#include "foundation/transformation_vue.h"

class QCheckBox;
class QGroupBox;
class QLabel;

namespace editor {

class TFicheDessinCoupe : public TFicheDessinManu {
  Q_OBJECT
 public:
  // parent: the editor that opens it, whose drawing becomes DessinParent and
  // whose network it shows.
  TFicheDessinCoupe(TFicheDessinManu* parent, drawing::TDonneesCoupe& coupe);
  ~TFicheDessinCoupe() override;

  void init() override;
  // Shown modally in a normal window; the result mrOk or mrNo.
  int ExecuteCoupe();

  // Code 4, after the section's display memory was copied to the cave's.
  int iTypeFiche() override;
  void FormClose() override;
  void FormCreate() override;
  drawing::TListeDonneesDessin* LesDonneesDessin() const override;
  // The section's purge and its view built again.
  void EffaceObjetsDessin() override;
  void ReGenereDessin() override;
  // The drawing's snap points, then every outline point of the section.
  void ReGenereCompos(bool redessine) override;
  // The drawing modes and selection; no section, offset part, survey value
  // or reference shot in a section.
  bool ModeConstruit(TTypeDeSaisie mode) const override;
  // A point's azimuth (AngleHab) and distance (LHab) from the section's
  // position.
  void RattachePoint2Visee(drawing::TPointDessin& APtDessin) override;
  // Down: a horizontal grid through the section's position at once.
  void CarroyageBtnClick() override;

  // ValidCoupeBtn and AbandonCoupeBtn: mrOk when the section was changed
  // and validated, mrNo otherwise; the close then follows its rules.
  void FermeFiche(QObject* Sender);
  void NumCoupeBtnClick();
  void InverseDessinBoxClick();
  // The view: the section's envelope as extent, its elements, the outline,
  // the axis and splays, a sketch section's lines, the view shown.
  void ConstruitVue();

  QGroupBox* ValidCoupeBox = nullptr;
  QToolButton *ValidCoupeBtn = nullptr, *AbandonCoupeBtn = nullptr, *NumCoupeBtn = nullptr;
  QCheckBox* InverseDessinBox = nullptr;
  QLabel* Label3 = nullptr;
  drawing::TDonneesCoupe& LaCoupe;
  bool SauveModif = false;
  bool SauveSensCoupe = false;
  foundation::TTypeDeDessin SauveTypeDessin = foundation::TTypeDeDessin::tddPlani;
  // The view is being built (the mirror box does nothing meanwhile).
  bool ConstructionCoupe = false;

 protected:
  // The close rules: validated, the window closes; otherwise a changed
  // section asks "Voulez-vous abandonner cette section ?".
  void done(int r) override;

 private:
  // "dessin de la section 1 ".
  void MajTitre();
  void TraceContour();
  // The elements placed again around the section's position.
  void PlaceElements();
  TFicheDessinManu* parent_ = nullptr;
  // The temporary drawing whose element list is the section.
  std::unique_ptr<drawing::TDonneesDessinBasique> dessin_;
  std::optional<foundation::GardeTypeDessin> typeDessin_;
  int32_t echelleParent_ = -1;
  bool premiereVue_ = true;
};

}  // namespace editor
