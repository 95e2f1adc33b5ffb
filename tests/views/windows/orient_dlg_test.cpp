// The shot-direction rose on real surveys: the three VTopo fixtures imported
// and computed, each shot binned by this test's own code (the bearing from
// the computed ends, folded onto a half turn) against the rose's sums; then
// TOrientDlg on Olivier.tro, offscreen: its caption, the largest sector's
// colour found at its middle angle on both sides of the centre, and the
// unit switched by a double click on LabelUnites and kept for the next
// opening.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/qt/conversions_qt.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "tests/formats/import_test_support.h"
#include "tests/views/windows/outils_visu.h"
#include "views/contexte_views.h"
#include "views/windows/orient_dlg.h"
#include "tests/support/fixtures.h"

namespace {

using namespace essaifenetres;

constexpr double Pi = std::numbers::pi;

class Rose : public Document {
 protected:
  projections::GardeProjections catalogue;
};

// The fixture imported into r and computed; its cave made the active one.
survey::TCavite* Importe(testformats::ReseauImport& r, const std::string& fichier) {
  EXPECT_TRUE(projections::ChargeListeProjections(projections::RegionAutres));
  const std::string chemin = testsupport::Fixture(std::string("vtopo/") + fichier);
  if (!r.Importe(chemin)) return nullptr;
  survey::TCavite* c = r.Cavite();
  if (!c) return nullptr;
  r.R().LaCaviteActive = c;
  r.R().CalculeReseau();
  return c;
}

// This test's binning: a shot's bearing from its computed start to its
// computed end in degrees, folded into [0, 180), in the unit, / 10.  A shot
// without horizontal length adds nothing wherever it falls.
views::TSommesSecteurs BinsDuTest(const survey::TCavite& c, bool grades) {
  views::TSommesSecteurs s{};
  for (const survey::TVisee* v : c.Visees) {
    if (v->LhCalc == 0) continue;
    double deg = 0;
    if (v->PtOrigCalc && v->PtCalc)
      deg = std::atan2(v->PtCalc->X - v->PtOrigCalc->X, v->PtCalc->Y - v->PtOrigCalc->Y) * 180 / Pi;
    deg = std::fmod(deg, 180.0);
    if (deg < 0) deg += 180;
    const double unite = grades ? deg * 200 / 180 : deg;
    const int k = std::min(static_cast<int>(unite / 10), grades ? 19 : 17);
    s[static_cast<size_t>(k)] += v->LhCalc;
  }
  return s;
}

TEST_F(Rose, SommesDesFixturesCommeLeBinningDuTest) {
  for (const char* fichier : {"Olivier.tro", "TestSections.tro", "LA SALLE.tro"}) {
    testformats::ReseauImport r;
    const survey::TCavite* c = Importe(r, fichier);
    ASSERT_NE(c, nullptr) << fichier;
    ASSERT_GE(c->Visees.Count(), 5) << fichier;
    for (const bool grades : {false, true}) {
      const views::TSommesSecteurs attendu = BinsDuTest(*c, grades);
      const views::TSommesSecteurs sommes = views::SommesSecteursCavite(*c, grades);
      double total = 0;
      for (int k = 0; k < views::NbSecteursRose; ++k) {
        EXPECT_NEAR(sommes[static_cast<size_t>(k)], attendu[static_cast<size_t>(k)], 1e-6)
            << fichier << (grades ? " grades" : " degrés") << " secteur " << k;
        total += sommes[static_cast<size_t>(k)];
      }
      // Every shot counts, excluded ones too.
      double lh = 0;
      for (const survey::TVisee* v : c->Visees) lh += v->LhCalc;
      EXPECT_NEAR(total, lh, 1e-6) << fichier;
      EXPECT_GT(total, 1) << fichier;
    }
  }
}

// The dialog's rose at the frame's size, the largest sector probed at its
// middle angle on both sides of the centre.
void SondeLePlusGrand(views::TOrientDlg& d, bool grades, const std::string& cas) {
  const QImage& image = d.ImageRose();
  const views::TSommesSecteurs& s = d.Sommes;
  const int k = static_cast<int>(std::max_element(s.begin(), s.end()) - s.begin());
  ASSERT_GT(s[static_cast<size_t>(k)], 0) << cas;
  const views::TGeometrieRose g = views::GeometrieRose({0, 0, image.width(), image.height()});
  ASSERT_GT(g.R, 100) << cas;
  for (const int cote : {0, grades ? 200 : 180}) {
    const platform::Point p = views::PointRose(g, 10 * k + 5 + cote, 0.6 * g.R, grades);
    EXPECT_EQ(platform::qt::CouleurWindows(image.pixelColor(p.X, p.Y)), views::CouleurSecteur(k))
        << cas << " secteur " << k << " côté " << cote;
  }
}

void DoubleClic(QWidget* w) {
  const QPointF p(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent e(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST_F(Rose, DialogueSurOlivier) {
  testformats::ReseauImport r;
  const survey::TCavite* c = Importe(r, "Olivier.tro");
  ASSERT_NE(c, nullptr);
  ASSERT_FALSE(views::ContexteViews().Visu.RoseEnGrades);
  {
    views::TOrientDlg d(*c);
    d.resize(520, 560);
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.windowTitle().toStdString(), "Répartition des orientations - " + c->NomCavite);
    EXPECT_EQ(d.LabelUnites->text().toStdString(), "Angles en degrés");
    SondeLePlusGrand(d, false, "degrés");
    EXPECT_EQ(d.Sommes[18], 0);
    EXPECT_EQ(d.Sommes[19], 0);

    DoubleClic(d.LabelUnites);
    EXPECT_TRUE(views::ContexteViews().Visu.RoseEnGrades);
    EXPECT_EQ(d.LabelUnites->text().toStdString(), "Angles en grades");
    SondeLePlusGrand(d, true, "grades");
  }
  // The next opening keeps the unit.
  {
    views::TOrientDlg d(*c);
    EXPECT_EQ(d.LabelUnites->text().toStdString(), "Angles en grades");
    d.resize(520, 560);
    d.show();
    QApplication::processEvents();
    d.ImageRose();
    EXPECT_EQ(views::SommesSecteursCavite(*c, true), d.Sommes);
    DoubleClic(d.LabelUnites);
    EXPECT_FALSE(views::ContexteViews().Visu.RoseEnGrades);
    EXPECT_EQ(d.LabelUnites->text().toStdString(), "Angles en degrés");
  }
}

}  // namespace
