// The raster calibration's dialogs, offscreen: the point table
// (TSaisieCalageDlg) with its residuals, check boxes, double click, right
// press and grid fill, and its OK bringing typed points into the network's
// system all or none; the point dialog (TCoordClgDlg) and its kilometres;
// the digitising values (TValeursCalageDlg) and their refusals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "editor/calage_raster.h"
#include "editor/windows/coord_clg_dlg.h"
#include "editor/windows/saisie_calage_dlg.h"
#include "editor/windows/valeurs_calage_dlg.h"
#include "foundation/contexte_foundation.h"
#include "platform/scripted_dialogs.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "tests/support/environnement_qt.h"
#include "tests/support/garde_contextes.h"
#include "views/cadres/cadres_projection.h"

using namespace editor;
using foundation::TPoint;

[[maybe_unused]] ::testing::Environment* const environnement =
    testsupport::AjouteEnvironnementQt({.nom = "editor_windows_tests"});

namespace {

class Dialogues : public ::testing::Test {
 protected:
  platform::ScriptedDialogs scripte_;

 private:
  testsupport::GardeContextes contextes_;
  platform::ScopedDialogs dialogues_{scripte_};
};

// Runs f on the modal dialog once the event loop reaches it; a dialog left
// open is cancelled so that a failing test does not hang.
void SurLaFenetreModale(std::function<void(QDialog&)> f) {
  QTimer::singleShot(0, [f] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d) {
      ADD_FAILURE() << "no modal window";
      return;
    }
    f(*d);
    if (d->isVisible() && QApplication::activeModalWidget() == d) d->reject();
  });
}

// Image points, and for each a ground point (nullopt: blank), all checked.
struct Pt {
  TPoint Image;
  bool Donne;
  double X, Y;
};
void Remplit(TCalageRaster& c, std::initializer_list<Pt> points) {
  for (const Pt& p : points) {
    c.AjoutePointImage(p.Image);
    c.AjoutePointTerrain();
    if (!p.Donne) continue;
    foundation::TObjetTopo& t = *c.PointsTerrain.Last();
    t.Num = static_cast<uint32_t>(c.PointsTerrain.Count());
    t.X = p.X;
    t.Y = p.Y;
  }
}

QString Texte(const TSaisieCalageDlg& d, int ligne, int colonne) {
  return d.ListeCalage->topLevelItem(ligne)->text(colonne).trimmed();
}
bool SansEcarts(const TSaisieCalageDlg& d, int ligne) {
  return Texte(d, ligne, 4).isEmpty() && Texte(d, ligne, 5).isEmpty() && Texte(d, ligne, 6).isEmpty();
}

void PresseDroit(TSaisieCalageDlg& d, int ligne) {
  QWidget* vp = d.ListeCalage->viewport();
  const QPoint p = d.ListeCalage->visualItemRect(d.ListeCalage->topLevelItem(ligne)).center();
  QMouseEvent m(QEvent::MouseButtonPress, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::RightButton, Qt::RightButton,
                Qt::NoModifier);
  QApplication::sendEvent(vp, &m);
}

}  // namespace

TEST_F(Dialogues, TableDesPointsEtEcarts) {
  TCalageRaster c;
  Remplit(c, {{{0, 0}, true, 1000, 2000}, {{1000, 0}, false, 0, 0}, {{0, 1000}, false, 0, 0}});
  TSaisieCalageDlg d(nullptr, c, "", 0);
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Saisie des points de calage de l'image"));
  const QStringList entetes = {"", QString::fromUtf8("N°"), "X", "Y", "Ecart X", "Ecart Y", "Ecart L"};
  for (int i = 0; i < entetes.size(); ++i) EXPECT_EQ(d.ListeCalage->headerItem()->text(i), entetes[i]);
  EXPECT_EQ(d.CarroyageBtn->text(), QString::fromUtf8("Générer les coordonnées du carroyage"));
  ASSERT_EQ(d.ListeCalage->topLevelItemCount(), 3);
  EXPECT_EQ(d.ListeCalage->currentItem(), d.ListeCalage->topLevelItem(2)) << "the last row is focused";
  // Every row checked: every point used.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(c.LePointValide(i));
  // One usable pair: nothing to fit.
  EXPECT_FALSE(c.HelmertOK);
  EXPECT_FALSE(d.BoutonOK->isEnabled());
  EXPECT_FALSE(d.CarroyageBtn->isEnabled());
  EXPECT_EQ(Texte(d, 0, 1), "1");
  EXPECT_EQ(Texte(d, 0, 2), "1000");
  EXPECT_TRUE(Texte(d, 1, 2).isEmpty());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SansEcarts(d, i)) << "row " << i;

  // The second point typed through a double click, in kilometres.
  SurLaFenetreModale([](QDialog& q) {
    auto& p = static_cast<TCoordClgDlg&>(q);
    EXPECT_EQ(p.windowTitle(), QString::fromUtf8("Point de calage n° 2"));
    EXPECT_TRUE(p.CadreSaisieCoord->EditX->text().isEmpty()) << "a blank point is not pre-filled";
    EXPECT_EQ(p.CadreSaisieCoord->UniteGroup->ItemIndex(), 1) << "metres at first";
    p.CadreSaisieCoord->UniteGroup->Item(0)->click();
    p.CadreSaisieCoord->EditX->setText("2");
    p.CadreSaisieCoord->EditY->setText("2.0");
    p.accept();
  });
  d.ListeDblClick(d.ListeCalage->topLevelItem(1));
  EXPECT_EQ(c.PointsTerrain[1]->X, 2000);
  EXPECT_EQ(c.PointsTerrain[1]->Y, 2000);
  EXPECT_EQ(c.PointsTerrain[1]->Num, 2u);
  // Two pairs fit exactly.
  EXPECT_TRUE(d.BoutonOK->isEnabled());
  EXPECT_TRUE(d.CarroyageBtn->isEnabled());
  for (int i = 0; i < 2; ++i)
    for (int col = 4; col <= 6; ++col) EXPECT_EQ(Texte(d, i, col), "0.0") << "row " << i << " column " << col;
  EXPECT_EQ(d.ListeCalage->topLevelItem(0)->text(4).size(), 10);
  EXPECT_TRUE(SansEcarts(d, 2));

  // A given point is pre-filled in metres, whatever unit was chosen last:
  // its figures read as kilometres would move it a thousand times too far.
  SurLaFenetreModale([](QDialog& q) {
    auto& p = static_cast<TCoordClgDlg&>(q);
    EXPECT_EQ(p.CadreSaisieCoord->UniteGroup->ItemIndex(), 1) << "metres for a given point";
    EXPECT_EQ(p.CadreSaisieCoord->EditX->text(), "1000.0");
    p.reject();
  });
  d.ListeDblClick(d.ListeCalage->topLevelItem(0));
  EXPECT_EQ(c.PointsTerrain[0]->X, 1000) << "cancelled: unchanged";

  // Unchecked, a row leaves the fit and keeps its coordinates.
  d.ListeCalage->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  EXPECT_FALSE(c.LePointValide(0));
  EXPECT_EQ(Texte(d, 0, 2), "1000");
  EXPECT_FALSE(d.BoutonOK->isEnabled());
  EXPECT_TRUE(SansEcarts(d, 1));
  // A double click on an unchecked row asks nothing.
  d.ListeDblClick(d.ListeCalage->topLevelItem(0));
  d.ListeCalage->topLevelItem(0)->setCheckState(0, Qt::Checked);
  EXPECT_TRUE(d.BoutonOK->isEnabled());

  // A right press blanks the row under it.
  d.show();
  PresseDroit(d, 1);
  EXPECT_TRUE(c.LePointBlanc(1));
  EXPECT_EQ(c.PointsTerrain[1]->X, 0);
  EXPECT_TRUE(Texte(d, 1, 2).isEmpty());
  EXPECT_TRUE(SansEcarts(d, 0));
  EXPECT_FALSE(d.BoutonOK->isEnabled());
}

TEST_F(Dialogues, CarroyageDepuisLaTable) {
  // 1 m a pixel over 800 m: the blank points snap to multiples of 50 m.
  TCalageRaster c;
  Remplit(c, {{{0, 0}, true, 0, 0}, {{800, 0}, true, 800, 0}, {{125, 175}, false, 0, 0}, {{330, 610}, false, 0, 0}});
  TSaisieCalageDlg d(nullptr, c, "", 0);
  d.ListeCalage->topLevelItem(3)->setCheckState(0, Qt::Unchecked);
  d.CarroyageBtn->click();
  EXPECT_EQ(Texte(d, 2, 2), "100");
  EXPECT_EQ(Texte(d, 2, 3), "200");
  EXPECT_TRUE(c.LePointOK(2)) << "the filled point takes part in the fit";
  EXPECT_FALSE(Texte(d, 2, 6).isEmpty());
  EXPECT_TRUE(Texte(d, 3, 2).isEmpty()) << "an unchecked blank point stays blank";
}

TEST_F(Dialogues, PointsConfondusInvalides) {
  struct Cas {
    const char* nom;
    std::initializer_list<Pt> points;
  };
  const Cas cas[] = {
      {"every pixel on one spot", {{{10, 10}, true, 0, 0}, {{10, 10}, true, 100, 0}, {{10, 10}, true, 0, 100}}},
      {"every ground point equal", {{{10, 10}, true, 5, 5}, {{90, 10}, true, 5, 5}, {{10, 90}, true, 5, 5}}},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    TCalageRaster c;
    Remplit(c, k.points);
    TSaisieCalageDlg d(nullptr, c, "", 0);
    EXPECT_FALSE(d.BoutonOK->isEnabled());
    EXPECT_FALSE(d.CarroyageBtn->isEnabled());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(SansEcarts(d, i));
  }
}

TEST_F(Dialogues, ValidationDansUnAutreSysteme) {
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  TCalageRaster c;
  c.NomImage = "scan.png";
  Remplit(c, {{{0, 0}, true, 500000, 4800000}, {{1000, 0}, true, 500500, 4800000}, {{0, 1000}, false, 0, 0}});
  {
    // A system the catalogue does not know: nothing converted, reported
    // once, the dialog stays open.
    TSaisieCalageDlg d(nullptr, c, "LT 93", 0);
    ASSERT_TRUE(d.CadreProjection->Rattache());
    d.CadreProjection->ProjectActive = "Systeme inconnu";
    d.show();
    d.BoutonOK->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(scripte_.Messages().size(), 1u);
    EXPECT_EQ(c.PointsTerrain[0]->X, 500000);
    EXPECT_EQ(c.PointsTerrain[2]->X, 0);
    d.reject();
  }
  {
    // Typed in UTM zone 31: every given point comes into Lambert-93, the
    // blank one stays blank.
    TSaisieCalageDlg d(nullptr, c, "LT 93", 0);
    d.CadreProjection->ProjectActive = "UTM";
    d.CadreProjection->EstMultiple = true;
    d.CadreProjection->iFuseau = 31;
    d.show();
    d.BoutonOK->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_NEAR(c.PointsTerrain[0]->X, 700000, 1) << "on the meridian 3° E, X 700000 in Lambert-93";
    EXPECT_GT(c.PointsTerrain[0]->Y, 6000000);
    EXPECT_NEAR(c.PointsTerrain[1]->X - c.PointsTerrain[0]->X, 500, 5);
    EXPECT_EQ(c.PointsTerrain[2]->X, 0);
    EXPECT_EQ(scripte_.Messages().size(), 1u);
  }
}

TEST_F(Dialogues, ValeursDeCalage) {
  {
    TValeursCalageDlg d(nullptr, 1);
    EXPECT_EQ(d.windowTitle(), "saisie des valeurs de calage");
    EXPECT_EQ(d.OrientLabel->text(), "Valeur de l'angle d'orientation :");
    EXPECT_EQ(d.IndicationLabel->text(), "0 pour le Nord");
    // Orientation 400: the message, the value kept.
    d.OrientEdit->setText(QString::fromUtf8("400 °"));
    d.OrientEditExit();
    EXPECT_EQ(d.Orient, 400);
    ASSERT_EQ(scripte_.Messages().size(), 1u);
    EXPECT_EQ(scripte_.Messages()[0], "l'orientation doit être comprise ente 0° et 360°");
    // Length 0: the message, the dialog stays.
    d.OrientEdit->setText(QString::fromUtf8("45.5 °"));
    d.LongEdit->setText("0 m");
    d.show();
    d.BoutonOK->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(scripte_.Messages().size(), 2u);
    EXPECT_EQ(scripte_.Messages()[1], "La longueur de l'échelle ne doit pas être nulle");
    d.LongEdit->setText("12.5 m");
    d.BoutonOK->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Longueur, 12.5);
    EXPECT_EQ(d.Orient, 45.5);
    // The masks refuse letters.
    int pos = 0;
    QString lettre = "12a";
    EXPECT_EQ(d.LongEdit->validator()->validate(lettre, pos), QValidator::Invalid);
  }
  {
    // Method 4 in an elevation: no length, asked or read.
    foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddAltiDev;
    TValeursCalageDlg d(nullptr, 4);
    EXPECT_EQ(d.OrientLabel->text(), QString::fromUtf8("Valeur de la référence verticale : "));
    EXPECT_EQ(d.IndicationLabel->text(), "0 pour la verticale");
    EXPECT_TRUE(d.LongEdit->isHidden());
    EXPECT_EQ(d.height(), 180);
    d.LongEdit->setText("33 m");
    d.show();
    d.BoutonOK->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Longueur, 0);
  }
  {
    TValeursCalageDlg d(nullptr, 1);
    d.LongEdit->setText("33 m");
    d.show();
    d.reject();
    EXPECT_EQ(d.Longueur, 0) << "cancelled";
  }
  EXPECT_EQ(scripte_.Messages().size(), 2u);
}
