/*
 * A dialog of check boxes that chooses which kinds of drawing object, indexed by
 * drawing::TypeObjetDessin in TObjetsAffichables, are shown. Init copies a table into the boxes
 * and TransfereValeurs copies the boxes back. The comments flag is read from and written to the
 * drawing context instead of the table. Two boxes depend on others: comments need the point names
 * box, and the dressing-shot box needs the traverse box and habExiste_, which Init sets.
 */
#include "views/windows/visu_compo_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "platform/qt/boutons_dialogue.h"

namespace views {

using enum drawing::TypeObjetDessin;

TVisuCompoDlg::TVisuCompoDlg(bool autresCavites, QWidget* parent) : QDialog(parent), autresCavites_(autresCavites) {
  setObjectName("VisuCompoDlg");
  setWindowTitle(QString::fromUtf8("Composants à afficher"));
  auto* boites = new QVBoxLayout;
  const auto boite = [&](QCheckBox*& b, const char* nom, const char* titre) {
    b = new QCheckBox(QString::fromUtf8(titre), this);
    b->setObjectName(nom);
    boites->addWidget(b);
  };
  boite(ChkbPoints, "ChkbPoints", "Désign points topos");
  boite(ChkbComment, "ChkbComment", "Commentaires");
  boite(ChkbPtSurf, "ChkbPtSurf", "Désign Pts Surface");
  boite(ChkbCompos, "ChkbCompos", "Compos");
  boite(ChkbSurface, "ChkbSurface", "Points de surface");
  boite(ChkbLevers, "ChkbLevers", "Cheminement");
  boite(ChkbVishab, "ChkbVishab", "Visées d'habillage");
  boite(ChkbGaleries, "ChkbGaleries", "Galerie");
  boite(ChkbDessin, "ChkbDessin", "Dessin");
  boite(ChkbTextes, "ChkbTextes", "Ecritures");
  boite(ChkbCoupes, "ChkbCoupes", "Sections Transversales");
  boite(ChkbEcarts, "ChkbEcarts", "Dessins à l'écart");
  boite(ChkbAutresCav, "ChkbAutresCav", "Autres cavités");
  // When the constructor is told there are no other caves, this box is hidden, and Init and
  // TransfereValeurs both force that kind off.
  ChkbAutresCav->setVisible(autresCavites);
  QHBoxLayout* boutons =
      platform::qt::RangeeAccepteRejette(this, {"OK", "OKBtn"}, {"Annuler", "AnnulerBtn"}, &BoutonOK, &BoutonAnnuler);
  auto* tout = new QVBoxLayout(this);
  tout->addLayout(boites);
  tout->addStretch();
  tout->addLayout(boutons);
  // These enable rules repeat the ones Init applies, so the boxes stay consistent while the user
  // clicks.
  connect(ChkbPoints, &QCheckBox::toggled, this, [this](bool on) { ChkbComment->setEnabled(on); });
  connect(ChkbLevers, &QCheckBox::toggled, this, [this](bool on) { ChkbVishab->setEnabled(habExiste_ && on); });
}

void TVisuCompoDlg::Init(const TObjetsAffichables& t, bool composCoupe, bool habExiste) {
  habExiste_ = habExiste;
  ChkbPoints->setChecked(t[odNumPt]);
  ChkbComment->setChecked(drawing::ContexteDrawing().Dessin.Affichage.AfficheCommentaires);
  ChkbComment->setEnabled(ChkbPoints->isChecked());
  ChkbPtSurf->setChecked(t[odNumSurf]);
  ChkbCompos->setChecked(t[odCompos]);
  ChkbSurface->setChecked(t[odPtSurf]);
  ChkbLevers->setChecked(t[odPtLever]);
  ChkbVishab->setEnabled(habExiste && ChkbLevers->isChecked());
  // A disabled dressing-shot box is left unchecked, whatever the table holds.
  ChkbVishab->setChecked(ChkbVishab->isEnabled() && t[odVisHab]);
  ChkbGaleries->setChecked(t[odGalerie]);
  ChkbDessin->setChecked(t[odDessin]);
  ChkbTextes->setChecked(t[odTexte]);
  // Without composCoupe the two boxes stay visible but disabled, and they keep the table's values.
  ChkbCoupes->setEnabled(composCoupe);
  ChkbCoupes->setChecked(t[odCoupes]);
  ChkbEcarts->setEnabled(composCoupe);
  ChkbEcarts->setChecked(t[odEcarts]);
  ChkbAutresCav->setChecked(autresCavites_ && t[odAutresCavites]);
  // Resizes the dialog to fit the boxes that are visible.
  adjustSize();
}

void TVisuCompoDlg::TransfereValeurs(TObjetsAffichables& t) const {
  t[odNumPt] = ChkbPoints->isChecked();
  t[odNumSurf] = ChkbPtSurf->isChecked();
  t[odCompos] = ChkbCompos->isChecked();
  t[odPtSurf] = ChkbSurface->isChecked();
  t[odPtLever] = ChkbLevers->isChecked();
  t[odVisHab] = ChkbVishab->isEnabled() && ChkbVishab->isChecked();
  t[odGalerie] = ChkbGaleries->isChecked();
  t[odDessin] = ChkbDessin->isChecked();
  // odHabillage has no box of its own and follows ChkbDessin.
  t[odHabillage] = ChkbDessin->isChecked();
  t[odTexte] = ChkbTextes->isChecked();
  // The cross-section and offset-part boxes are always shown (disabled
  // without ComposCoupe), so their kinds follow the box.
  t[odCoupes] = !ChkbCoupes->isHidden() && ChkbCoupes->isChecked();
  t[odEcarts] = !ChkbEcarts->isHidden() && ChkbEcarts->isChecked();
  t[odAutresCavites] = autresCavites_ && ChkbAutresCav->isChecked();
  // The comments flag is stored in the drawing context, not in t.
  drawing::ContexteDrawing().Dessin.Affichage.AfficheCommentaires = ChkbComment->isChecked();
  // Runs last, so it sees the final values of every kind in t.
  DerivePlansAffichables(t);
}

}  // namespace views
