// The shot and direction choice of a long section, offscreen on the small
// cave: shots picked by clicks at their computed places in the plan, the
// direction line's ends dragged, the up-down, the OK rules, the snap radius,
// the cave panel, the section written on OK, and no shot left marked.
// Directions worked out by hand from the stations' box: the two corners
// nearest to the stations, joined west to east.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/donnees_coupe_long.h"
#include "editor/windows/fiche_select_visees_coupe.h"
#include "survey/cavite.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "tests/editor/windows/outils_editeur.h"

namespace {

using namespace essaifenetres;
using drawing::TDonneesCoupeLong;
using editor::TFicheSelectCavitesCoupe;
using foundation::TTypeDeDessin;
using std::numbers::pi;
using enum drawing::TypeObjetDessin;

constexpr double Degre = pi / 180;

class SelectionCoupe : public BaseEditeurs {
 protected:
  SelectionCoupe() {
    c_ = Petite();
    a_ = drawing::AnnexeDessin(c_);
  }
  TDonneesCoupeLong* Section(TTypeDeDessin t, bool partielle, std::initializer_list<const char*> visees = {}) {
    TDonneesCoupeLong* s = a_->LesCoupesLong.AjouteDonneeCoupe(t, drawing::TViseesDeRef(&c_->Visees), partielle, "S");
    for (const char* v : visees) s->AjouteViseeCoupe(Visee(c_, v));
    s->MajListeViseesDeRef();
    return s;
  }
  // The window on the section, shown; modifying it when asked.
  std::unique_ptr<TFicheSelectCavitesCoupe> Ouvre(TDonneesCoupeLong& s, bool modifie) {
    auto f = TFicheSelectCavitesCoupe::Nouvelle(survey::ReseauDuDocument(), s, nullptr);
    if (modifie) f->CreeViseesCoupe();
    f->resize(1200, 900);
    f->show();
    QApplication::processEvents();
    return f;
  }
  TDonneesCoupeLong* Globale() { return a_->LeDessinAltiOr; }
  static foundation::TPoint Ecran(double x, double y) { return foundation::PtTopoVersEcran(foundation::PtTopoXY(x, y)); }
  // A click at the middle of a shot in the plan, with the keys.
  void CliqueVisee(views::TFicheGraphique& f, const char* nom, Qt::KeyboardModifiers touches = Qt::NoModifier) {
    const survey::TVisee* v = Visee(c_, nom);
    const foundation::TPoint e = Ecran((v->PtOrigCalc->X + v->PtCalc->X) / 2, (v->PtOrigCalc->Y + v->PtCalc->Y) / 2);
    QTest::mouseClick(f.BaseDessin, Qt::LeftButton, touches, QPoint(e.X, e.Y));
  }
  static void Souris(views::TFicheGraphique& f, QEvent::Type t, double x, double y) {
    const foundation::TPoint e = Ecran(x, y);
    QMouseEvent m(t, QPointF(e.X, e.Y), f.BaseDessin->mapToGlobal(QPointF(e.X, e.Y)),
                  t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  t == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(Qt::LeftButton),
                  Qt::NoModifier);
    QApplication::sendEvent(f.BaseDessin, &m);
  }
  // A drag with the left button from one ground position to another.
  static void Glisse(views::TFicheGraphique& f, double x0, double y0, double x1, double y1) {
    Souris(f, QEvent::MouseButtonPress, x0, y0);
    for (int k = 1; k <= 4; ++k) Souris(f, QEvent::MouseMove, x0 + (x1 - x0) * k / 4, y0 + (y1 - y0) * k / 4);
    Souris(f, QEvent::MouseButtonRelease, x1, y1);
  }
  static std::string Entrees(const TDonneesCoupeLong& s) {
    std::string r;
    for (int i = 0; i < s.ViseesCoupe.Count(); ++i) r += (i ? " " : "") + Nom(s.LaViseeCoupe(i));
    return r;
  }
  survey::TCavite* c_ = nullptr;
  drawing::TAnnexeDessinCavite* a_ = nullptr;
};

// A developed section: no direction controls, no direction line; OK
// writes the shots and leaves the angle unset.
TEST_F(SelectionCoupe, DeveloppeeSansDirection) {
  TDonneesCoupeLong* s = Section(TTypeDeDessin::tddAltiDev, true);
  auto f = Ouvre(*s, false);
  EXPECT_FALSE(f->GrBoxAngle->isVisible());
  EXPECT_FALSE(f->ValidBtn->isEnabled());
  CliqueVisee(*f, "1-2");
  EXPECT_EQ(Marquees(c_), "1-2");
  EXPECT_EQ(f->Noyau().LeCalque(odDessinSVG).NombreObjets(), 0);
  EXPECT_EQ(f->Noyau().LeCalque(odBrouillon).NombreObjets(), 0);
  EXPECT_EQ(f->LongueurOrient, 0);
  ASSERT_TRUE(f->ValidBtn->isEnabled());
  f->ValidBtn->click();
  EXPECT_EQ(f->result(), QDialog::Accepted);
  EXPECT_EQ(Entrees(*s), "1-2");
  EXPECT_LT(s->AngleCoupeProj, -900);
  EXPECT_EQ(Marquees(c_), "");
}

// The whole cave's box: 0 to 40 m east, -5 to 30 m north, centre
// (20, 12.5); its nearest corners are the two southern ones, 40 m apart:
// the line is 2 x 44 m long, due east.  The far end dragged gives the
// mouse's azimuth + π, the near end the mouse's.
TEST_F(SelectionCoupe, BoutsGlisses) {
  TDonneesCoupeLong* s = Globale();
  auto f = Ouvre(*s, true);
  ASSERT_TRUE(f->GrBoxAngle->isVisible());
  ASSERT_TRUE(f->GrBoxAngle->isEnabled());
  EXPECT_NEAR(f->AngleOrient, pi / 2, 1e-12);
  EXPECT_NEAR(f->LongueurOrient, 44, 1e-9);
  EXPECT_NEAR(f->PtCentreOrient.X, 20, 1e-9);
  EXPECT_NEAR(f->PtCentreOrient.Y, 12.5, 1e-9);
  EXPECT_EQ(f->UDDirect->value(), 90);
  EXPECT_EQ(f->Noyau().LeCalque(odBrouillon).NombreObjets(), 2);
  // The line is longer than the cave: the view widened to show its ends.
  f->Noyau().ZoomeCavite({-35, -40, 75, 65});
  QApplication::processEvents();
  // The far end, west of the centre, dragged due north of it.
  Glisse(*f, 20 - 44, 12.5, 20, 12.5 + 30);
  QApplication::processEvents();
  EXPECT_NEAR(f->AngleOrient, pi, 0.5 * Degre);
  EXPECT_TRUE(f->Perso);
  EXPECT_EQ(f->UDDirect->value(), 180);
  // The near end, now south of the centre, dragged due east of it.
  Glisse(*f, 20, 12.5 - 44, 20 + 30, 12.5);
  EXPECT_NEAR(f->AngleOrient, pi / 2, 0.5 * Degre);
  EXPECT_TRUE(f->ValidBtn->isEnabled());
  f->ValidBtn->click();
  EXPECT_NEAR(s->AngleCoupeProj, pi / 2, 0.5 * Degre);
  EXPECT_EQ(s->ViseesCoupe.Count(), 0);
}

TEST_F(SelectionCoupe, HautBasEnBoucle) {
  auto f = Ouvre(*Globale(), true);
  f->UDDirect->setValue(359);
  EXPECT_NEAR(f->AngleOrient, 359 * Degre, 1e-12);
  f->UDDirect->stepBy(1);
  EXPECT_EQ(f->UDDirect->value(), 0);
  EXPECT_NEAR(f->AngleOrient, 0, 1e-12);
  f->UDDirect->stepBy(-1);
  EXPECT_EQ(f->UDDirect->value(), 359);
  EXPECT_NEAR(f->AngleOrient, 359 * Degre, 1e-12);
  // "Raz" gives the computed direction back.
  f->RazBtn->click();
  EXPECT_FALSE(f->Perso);
  EXPECT_EQ(f->UDDirect->value(), 90);
  f->close();
}

// An existing direction of 45.5°: half a degree away does not allow OK,
// one and a half does.
TEST_F(SelectionCoupe, SeuilDUnDegre) {
  const struct Cas {
    int degres;
    bool ok;
  } cas[] = {{45, false}, {47, true}, {44, true}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.degres);
    TDonneesCoupeLong* s = Globale();
    s->AngleCoupeProj = 45.5 * Degre;
    auto f = Ouvre(*s, true);
    ASSERT_TRUE(f->Perso);
    ASSERT_FALSE(f->ValidBtn->isEnabled());
    f->UDDirect->setValue(k.degres);
    EXPECT_EQ(f->ValidBtn->isEnabled(), k.ok);
    EXPECT_EQ(f->AngleRectifie, k.ok);
    f->close();
  }
}

// The marks are caught within max(1 m, the line's length / 100).  The cave
// "Equerre" runs 300 m east then 200 m north: its nearest corners are the
// two eastern ones, 200 m apart, so the line is 2 x 220 m long.
TEST_F(SelectionCoupe, RayonDAccroche) {
  EXPECT_EQ(Ouvre(*Globale(), true)->Noyau().RayonAccroche(), 1.0);
  survey::TCavite* equerre = N.Cavite("Equerre");
  N.Visee(equerre, "E", "P1", 90, 0, 300);
  N.Visee(equerre, "P1", "P2", 0, 0, 200);
  N.Regenere();
  N.R().CalculeReseau();
  auto f = Ouvre(*drawing::AnnexeDessin(equerre)->LeDessinAltiOr, true);
  EXPECT_NEAR(f->LongueurOrient, 220, 1e-9);
  EXPECT_NEAR(f->Noyau().RayonAccroche(), 4.4, 1e-12);
}

// The cave panel is for projected sections of several caves only.
TEST_F(SelectionCoupe, PanneauDesCavites) {
  EXPECT_FALSE(Ouvre(*Section(TTypeDeDessin::tddAltiProj, true), false)->GestionCavPanel->isVisible());
  survey::TCavite* autre = N.Cavite("Autre");
  N.Visee(autre, "E", "X1", 270, 0, 10);
  N.Regenere();
  N.R().LaCaviteActive = c_;
  EXPECT_TRUE(Ouvre(*Section(TTypeDeDessin::tddAltiProj, true), false)->GestionCavPanel->isVisible());
  EXPECT_FALSE(Ouvre(*Section(TTypeDeDessin::tddAltiOr, true), false)->GestionCavPanel->isVisible());
}

// A shot of a partial section unmarked leaves it on OK.
TEST_F(SelectionCoupe, ViseeRetireeDeLaCoupe) {
  TDonneesCoupeLong* s = Section(TTypeDeDessin::tddAltiOr, true, {"E-1", "1-2", "2-3"});
  auto f = Ouvre(*s, true);
  EXPECT_EQ(Marquees(c_), "E-1 1-2 2-3");
  EXPECT_TRUE(f->EffaceToutesCavBtn->isEnabled());
  CliqueVisee(*f, "1-2", Qt::ControlModifier);
  EXPECT_EQ(Marquees(c_), "E-1 2-3");
  ASSERT_TRUE(f->ValidBtn->isEnabled());
  f->ValidBtn->click();
  EXPECT_EQ(Entrees(*s), "E-1 2-3");
}

// A new section takes every shot marked.  Shots 1-2, 2-B1 and B1-B2: the
// box 10 to 20 m east, 0 to 20 m north; its nearest corners are the
// eastern ones: due north.
TEST_F(SelectionCoupe, NouvelleCoupe) {
  TDonneesCoupeLong* s = Section(TTypeDeDessin::tddAltiProj, true);
  auto f = Ouvre(*s, false);
  EXPECT_FALSE(f->GrBoxAngle->isEnabled());
  CliqueVisee(*f, "1-2");
  CliqueVisee(*f, "B1-B2", Qt::ShiftModifier);
  EXPECT_EQ(Marquees(c_), "1-2 2-B1 B1-B2");
  EXPECT_NEAR(f->AngleOrient, 0, 1e-12);
  ASSERT_TRUE(f->ValidBtn->isEnabled());
  f->ValidBtn->click();
  EXPECT_EQ(Entrees(*s), "1-2 2-B1 B1-B2");
  EXPECT_NEAR(s->AngleCoupeProj, 0, 1e-12);
  EXPECT_EQ(Marquees(c_), "");
}

// The window opens on the cave whole, every station inside its paint box,
// even when its last opening was left zoomed far in (the view it remembers
// is of another drawing, after shots were deleted or caves went).
TEST_F(SelectionCoupe, OuverteSurLaCaviteEntiere) {
  TDonneesCoupeLong* s = Section(TTypeDeDessin::tddAltiProj, true);
  {
    auto f = Ouvre(*s, false);
    f->Noyau().ZoomeValeur(0.01);
    f->Noyau().ZoomeValeur(0.01);
    f->reject();
  }
  auto f = Ouvre(*s, false);
  const QRect boite = f->BaseDessin->rect();
  int gauche = boite.right(), droite = boite.left();
  for (const survey::TVisee* v : c_->Visees)
    for (const survey::TPointSpeleo* p : {v->PtOrigCalc, v->PtCalc}) {
      if (!p) continue;
      const foundation::TPoint e = Ecran(p->X, p->Y);
      EXPECT_TRUE(boite.contains(e.X, e.Y)) << p->DesignPTopo << " " << e.X << " " << e.Y;
      gauche = std::min(gauche, e.X);
      droite = std::max(droite, e.X);
    }
  // Fitted: the stations span a good part of the box.
  EXPECT_GT(droite - gauche, boite.width() / 3);
}

// A partial section without any marked shot cannot be validated, whatever
// the direction does, and its direction is not computed from no shot.
TEST_F(SelectionCoupe, PartielleSansVisee) {
  TDonneesCoupeLong* s = Section(TTypeDeDessin::tddAltiProj, true, {"E-1", "1-2"});
  s->AngleCoupeProj = pi / 4;
  auto f = Ouvre(*s, true);
  const double calcule = f->OrientCalcule, longueur = f->LongueurOrient;
  f->EffaceBtn->click();
  EXPECT_EQ(Marquees(c_), "");
  EXPECT_FALSE(f->ValidBtn->isEnabled());
  f->UDDirect->setValue(10);
  EXPECT_FALSE(f->ValidBtn->isEnabled());
  // A click on no shot: nothing to compute from.
  QTest::mouseClick(f->BaseDessin, Qt::LeftButton, Qt::NoModifier, QPoint(Ecran(0, 28).X, Ecran(0, 28).Y));
  EXPECT_FALSE(f->ValidBtn->isEnabled());
  EXPECT_EQ(f->OrientCalcule, calcule);
  EXPECT_EQ(f->LongueurOrient, longueur);
  f->ValidBtn->click();
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(Entrees(*s), "E-1 1-2");
  CliqueVisee(*f, "2-3");
  EXPECT_TRUE(f->ValidBtn->isEnabled());
  f->close();
}

// The help shows over the view's top right corner while its button is down.
TEST_F(SelectionCoupe, Aide) {
  survey::TCavite* autre = N.Cavite("Autre");
  N.Visee(autre, "E", "X1", 270, 0, 10);
  N.Regenere();
  N.R().LaCaviteActive = c_;
  auto f = Ouvre(*Section(TTypeDeDessin::tddAltiProj, true), false);
  ASSERT_TRUE(f->AideBtn->isVisible());
  EXPECT_FALSE(f->AideMemo->isVisible());
  f->AideBtn->click();
  EXPECT_TRUE(f->AideMemo->isVisible());
  EXPECT_EQ(f->AideMemo->geometry().right(), f->BaseDessin->width() - 1);
  EXPECT_EQ(f->AideMemo->geometry().top(), 0);
  const QStringList lignes = f->AideMemo->toPlainText().split('\n');
  EXPECT_EQ(lignes.size(), 17);
  EXPECT_EQ(lignes.value(2).toStdString(), "• Un clic gauche sélectionne une visée (s’il y a déjà des visées ");
  f->AideBtn->click();
  EXPECT_FALSE(f->AideMemo->isVisible());
}

}  // namespace
