// Cross sections in the drawing editor and the section editor, driven
// offscreen with clicks, presses, moves and releases at the pixels the view
// transform gives for ground positions: section mode and its scale, the
// section point at the foot of the perpendicular (computed here from the
// stations' drawing positions), the names of new sections, the section
// editor's caption, extent, points tied by azimuth and distance, mirror and
// closing rules, the modification of a section frame (re-attachment and
// handles), the frame dragged with Ctrl, the deletion of a frame, and an
// existing section edited then abandoned.  The section editor is driven
// through the editor's hook that opens it (EditeCoupe), once through its
// real modal run.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "drawing/calque.h"
#include "drawing/contexte_dessin.h"
#include "drawing/croquis.h"
#include "drawing/deplacable.h"
#include "drawing/donnees_coupe.h"
#include "drawing/objet_trait.h"
#include "drawing/point_compo.h"
#include "drawing/point_dessin.h"
#include "editor/windows/echelle_texte_dlg.h"
#include "editor/windows/fiche_dessin_coupe.h"
#include "editor/windows/fiche_dessin_general.h"
#include "foundation/contexte_foundation.h"
#include "survey/cavite.h"
#include "survey/visee.h"
#include "tests/editor/windows/outils_editeur.h"

namespace {

using namespace essaifenetres;
using editor::TFicheDessinCoupe;
using editor::TTypeDeSaisie;
constexpr double Pi = std::numbers::pi;

// The plan editor whose section editor is driven by the test: built, shown
// at a fixed size, handed to Pilote, its result returned (0 when the test
// left it open).
class EditeurCoupes : public editor::TFicheDessinGeneral {
 public:
  using editor::TFicheDessinGeneral::TFicheDessinGeneral;
  std::function<void(TFicheDessinCoupe&)> Pilote;
  int Ouvertures = 0;
  int EditeCoupe(drawing::TDonneesCoupe& coupe) override {
    ++Ouvertures;
    TFicheDessinCoupe f(this, coupe);
    f.init();
    f.resize(900, 700);
    f.show();
    QApplication::processEvents();
    if (Pilote) Pilote(f);
    return f.isVisible() ? 0 : f.result();
  }
};

class Coupes : public SaisiesDessin {
 protected:
  Coupes() { c_ = Petite(); }

  std::unique_ptr<EditeurCoupes> Ouvre() {
    auto f = OuvreA500<EditeurCoupes>();
    return f;
  }
  // Section mode, a snap radius of 1 m.
  // A section point awaited: the section mode entered, unless the editor
  // awaits one still (a section editor gives the mode back however it was
  // left); after Esc, which ends the waiting, its button raised first.
  static void ModeCoupe(EditeurCoupes& f) {
    if (!f.Modele.Coupe().Creation()) f.CoupeBtn->click();
    Choisit(f.SensiBox, "1 m");
  }
  // A mouse event at a ground position of the window shown last (its view
  // transform is the current one).
  static void Souris(views::TFicheGraphique& f, QEvent::Type t, Qt::MouseButton b, double x, double y, bool ctrl) {
    const foundation::TPoint e = foundation::PtTopoVersEcran(foundation::PtTopoXY(x, y));
    SourisPixel(f, t, b, e.X, e.Y, ctrl);
  }
  static void SourisPixel(views::TFicheGraphique& f, QEvent::Type t, Qt::MouseButton b, int32_t x, int32_t y,
                          bool ctrl) {
    const Qt::MouseButtons tenus = t == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(b);
    QMouseEvent m(t, QPointF(x, y), f.BaseDessin->mapToGlobal(QPointF(x, y)), t == QEvent::MouseMove ? Qt::NoButton : b,
                  tenus, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    QApplication::sendEvent(f.BaseDessin, &m);
  }
  // A left drag from one pixel to another, in steps, Ctrl held on the mouse.
  static void Glisse(views::TFicheGraphique& f, foundation::TPoint de, foundation::TPoint a, bool ctrl) {
    SourisPixel(f, QEvent::MouseMove, Qt::NoButton, de.X, de.Y, ctrl);
    SourisPixel(f, QEvent::MouseButtonPress, Qt::LeftButton, de.X, de.Y, ctrl);
    for (int k = 1; k <= 4; ++k)
      SourisPixel(f, QEvent::MouseMove, Qt::LeftButton, de.X + (a.X - de.X) * k / 4, de.Y + (a.Y - de.Y) * k / 4, ctrl);
    SourisPixel(f, QEvent::MouseButtonRelease, Qt::LeftButton, a.X, a.Y, ctrl);
  }
  // The mouse moved to a pixel, then a left click there.
  static void ClicPixel(views::TFicheGraphique& f, foundation::TPoint p) {
    SourisPixel(f, QEvent::MouseMove, Qt::NoButton, p.X, p.Y, false);
    SourisPixel(f, QEvent::MouseButtonPress, Qt::LeftButton, p.X, p.Y, false);
    SourisPixel(f, QEvent::MouseButtonRelease, Qt::LeftButton, p.X, p.Y, false);
  }
  static void DoubleClic(views::TFicheGraphique& f, double x, double y) {
    Souris(f, QEvent::MouseMove, Qt::NoButton, x, y, false);
    Souris(f, QEvent::MouseButtonPress, Qt::LeftButton, x, y, false);
    Souris(f, QEvent::MouseButtonRelease, Qt::LeftButton, x, y, false);
    Souris(f, QEvent::MouseButtonDblClick, Qt::LeftButton, x, y, false);
    Souris(f, QEvent::MouseButtonRelease, Qt::LeftButton, x, y, false);
  }
  static foundation::TPoint Pixel(const foundation::TPoint& dessin) { return foundation::DessinVersEcran(dessin); }
  // The ground point of a drawing position.
  static foundation::TPointTopo SolDessin(const foundation::TPoint& dessin) {
    foundation::TPointTopo p;
    foundation::DessinVersPtTopo(dessin, p);
    return p;
  }
  static foundation::TPoint PixelSol(double x, double y) {
    return foundation::PtTopoVersEcran(foundation::PtTopoXY(x, y));
  }
  // The ground point a pixel stands for.
  static foundation::TPointTopo Sol(const foundation::TPoint& pixel) {
    foundation::TPointTopo p;
    foundation::EcranVersPtTopo(pixel, p);
    return p;
  }
  static void Ctrl(QWidget& f, bool bas) {
    if (bas)
      QTest::keyPress(&f, Qt::Key_Control, Qt::ControlModifier);
    else
      QTest::keyRelease(&f, Qt::Key_Control, Qt::NoModifier);
  }
  // A section stored in the plan: its cut point on a shot, its drawing at a
  // point of another shot, a square line of 2 m around it.
  drawing::TDonneesCoupe* CoupeStockee(const std::string& legende, const char* viseeCoupe, double lCoupe,
                                       const char* viseePosition, double lPosition) {
    return Plan(c_).ListeCoupes.Add(NouvelleCoupe(legende, viseeCoupe, lCoupe, viseePosition, lPosition));
  }
  std::unique_ptr<drawing::TDonneesCoupe> NouvelleCoupe(const std::string& legende, const char* viseeCoupe,
                                                        double lCoupe, const char* viseePosition, double lPosition) {
    auto c = std::make_unique<drawing::TDonneesCoupe>();
    c->LegendeCoupe = c->legTmp = legende;
    c->PointDeCoupe->VisRefDessin = Visee(c_, viseeCoupe);
    c->PointDeCoupe->LHab = lCoupe;
    c->PointPosition->VisRefDessin = Visee(c_, viseePosition);
    c->PointPosition->LHab = lPosition;
    auto l = std::make_unique<drawing::TObjetDonneesBasique>();
    l->MotifDessin = Bib().ListeTraits.UnObjet(0);
    for (double a : {Pi / 4, 3 * Pi / 4, 5 * Pi / 4, 7 * Pi / 4}) {
      auto p = std::make_unique<drawing::TPointDessin>();
      p->LHab = std::sqrt(2.0);
      p->AngleHab = a;
      l->Points.Add(std::move(p));
    }
    c->AjouteDonneesDessin(std::move(l));
    return c;
  }
  static drawing::TDessinCoupe* Cadre(const drawing::TDonneesCoupe& c) {
    return dynamic_cast<drawing::TDessinCoupe*>(c.LeDessinCoupe);
  }
  // A pixel inside a frame, away from its section line.
  static foundation::TPoint DansLeCadre(drawing::TDessinCoupe& cadre) {
    const foundation::TPoint a = cadre.UnPointDeBase(0).PointLoc(), b = cadre.UnPointDeBase(2).PointLoc();
    return Pixel({a.X + (b.X - a.X) / 4, a.Y + (b.Y - a.Y) * 3 / 4});
  }
  bool& Modifie() { return survey::ContexteSurvey().Document.DocumentModifie; }
  std::string Question() {
    for (auto it = scripte_.Log().rbegin(); it != scripte_.Log().rend(); ++it)
      if (it->event == platform::ScriptedDialogs::Event::YesNo) return it->text;
    return {};
  }
};

// What a section editor showed when a test looked.
struct Vu {
  std::string Legende, Titre;
  int32_t XLoc = 0, YLoc = 0;
  double Xhab = 0, Yhab = 0, AngleHab = -1;
  const survey::TVisee* Visee = nullptr;
};

Vu Regarde(TFicheDessinCoupe& f) {
  const drawing::TPointDessin& p = *f.LaCoupe.PointDeCoupe;
  return {f.LaCoupe.LegendeCoupe, f.windowTitle().toStdString(), p.XLoc, p.YLoc, p.Xhab, p.Yhab, p.AngleHab,
          p.VisRefDessin};
}

// The first section of a drawing is "1"; after "A" comes "B", after "12"
// comes "13".  The section editor's caption names it.
TEST_F(Coupes, NomsDesNouvellesCoupes) {
  const struct Cas {
    const char* derniere;
    const char* attendue;
  } cas[] = {{nullptr, "1"}, {"A", "B"}, {"12", "13"}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.attendue);
    Plan(c_).ListeCoupes.Clear();
    if (k.derniere) {
      CoupeStockee("Z", "E-1", 2, "1-2", 2);
      CoupeStockee(k.derniere, "E-1", 5, "1-2", 5);
    }
    auto f = Ouvre();
    std::optional<Vu> vu;
    f->Pilote = [&](TFicheDessinCoupe& e) {
      vu = Regarde(e);
      e.AbandonCoupeBtn->click();
    };
    ModeCoupe(*f);
    CliqueSurLeSol(*f, 35, 0.4);
    ASSERT_TRUE(vu);
    EXPECT_EQ(vu->Legende, k.attendue);
    EXPECT_EQ(vu->Titre, std::string("dessin de la section ") + k.attendue + " ");
  }
}

// The section point is the foot of the perpendicular from the click on a
// shot at 30°, to a drawing unit, tied to that shot with an angle of 0; a
// click farther than the snap radius from every shot makes nothing.
TEST_F(Coupes, PiedDeLaPerpendiculaire) {
  N.Surface("O", 100, 100, 0);
  survey::TCavite* oblique = N.Cavite("Oblique");
  N.Visee(oblique, "O", "P", 30, 0, 20);
  N.Regenere();
  N.R().CalculeReseau();
  N.R().LaCaviteActive = oblique;
  c_ = oblique;
  auto f = Ouvre();
  const foundation::TPoint A = DS("O"), B = DS("P");
  const double ux = std::sin(Pi / 6), uy = std::cos(Pi / 6);
  const struct Cas {
    double le_long, travers;
    bool coupe;
  } cas[] = {{2, 0.5, true},  {5, -0.7, true}, {10, 0.1, true},  {14, -0.3, true},
             {18.5, 0.9, true}, {7, 0, true},  {12, 1.6, false}, {9, -2.5, false}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(std::to_string(k.le_long) + " le long, " + std::to_string(k.travers) + " en travers");
    std::optional<Vu> vu;
    f->Pilote = [&](TFicheDessinCoupe& e) {
      vu = Regarde(e);
      e.AbandonCoupeBtn->click();
    };
    ModeCoupe(*f);
    const double x = 100 + k.le_long * ux + k.travers * uy, y = 100 + k.le_long * uy - k.travers * ux;
    const foundation::TPoint clic = foundation::EcranVersDessin(PixelSol(x, y));
    CliqueSurLeSol(*f, x, y);
    ASSERT_EQ(vu.has_value(), k.coupe);
    if (!k.coupe) continue;
    // The foot from the clicked drawing point on the line through the
    // stations' drawing positions.
    const double bx = B.X - A.X, by = B.Y - A.Y;
    const double t = ((clic.X - A.X) * bx + (clic.Y - A.Y) * by) / (bx * bx + by * by);
    EXPECT_LE(std::abs(vu->XLoc - (A.X + t * bx)), 1.0);
    EXPECT_LE(std::abs(vu->YLoc - (A.Y + t * by)), 1.0);
    EXPECT_EQ(vu->Visee, Visee(oblique, "O-P"));
    EXPECT_EQ(vu->AngleHab, 0);
    EXPECT_NEAR(vu->Xhab, 100 + t * 20 * ux, 0.002);
    EXPECT_NEAR(vu->Yhab, 100 + t * 20 * uy, 0.002);
  }
  EXPECT_TRUE(Plan(oblique).ListeCoupes.Vide());
}

// A shot drawn as one point in plan (vertical) has no perpendicular: the
// section point is that point, placed and tied.
TEST_F(Coupes, CoupeSurUneViseeVerticale) {
  N.Surface("O", 50, 50, 0);
  survey::TCavite* puits = N.Cavite("Puits");
  N.Visee(puits, "O", "F", 0, -90, 20);
  N.Visee(puits, "O", "P", 90, 0, 10);
  N.Regenere();
  N.R().CalculeReseau();
  N.R().LaCaviteActive = puits;
  c_ = puits;
  auto f = Ouvre();
  std::optional<Vu> vu;
  f->Pilote = [&](TFicheDessinCoupe& e) {
    vu = Regarde(e);
    e.AbandonCoupeBtn->click();
  };
  ModeCoupe(*f);
  CliqueSurLeSol(*f, 49.7, 50.1);
  ASSERT_TRUE(vu);
  EXPECT_EQ(vu->XLoc, DS("O").X);
  EXPECT_EQ(vu->YLoc, DS("O").Y);
  EXPECT_NEAR(vu->Xhab, 50, 0.001);
  EXPECT_NEAR(vu->Yhab, 50, 0.001);
  EXPECT_NE(vu->Visee, nullptr);
}

// With an undefined scale the scale comes first: cancelled, CoupeBtn goes
// up and no section point is awaited; given, the section mode starts.
TEST_F(Coupes, EchelleAvantLaCoupe) {
  for (const bool donnee : {false, true}) {
    SCOPED_TRACE(donnee ? "échelle donnée" : "dialogue annulé");
    auto f = OuvreEditeur<EditeurCoupes>();
    ASSERT_LT(f->LeDessinUtile->EchelleDessin, 1);
    Repond<editor::TEchelleTexteDlg>([donnee](editor::TEchelleTexteDlg& d) {
      if (!donnee) {
        d.reject();
        return;
      }
      d.EditEchelle->setText("500");
      d.accept();
    });
    f->CoupeBtn->click();
    EXPECT_EQ(f->CoupeBtn->isChecked(), donnee);
    EXPECT_EQ(f->Modele.Coupe().Creation(), donnee);
    EXPECT_EQ(f->TypeDeSaisie, donnee ? TTypeDeSaisie::tsCoupe : TTypeDeSaisie::tsAucun);
    EXPECT_EQ(f->TexteStatut().toStdString(), donnee ? "indiquez le point de la section" : "");
    EXPECT_EQ(f->LeDessinUtile->EchelleDessin, donnee ? 500 : -1);
  }
}

// The section editor of a section whose envelope is 1 m wide and 0.5 m high
// (the walls of its stations): rasters of 2, a general zoom on the envelope
// widened by 0.2 m to the left and at the bottom, the sections'
// coefficient 1.0 while it is open; a point 0.5 m east and 0.5 m north of
// the section's position (a wall point, snapped) stored at an azimuth of
// π/4 and a distance of 0.7071 m.
TEST_F(Coupes, EditeurDeSection) {
  auto f = Ouvre();
  Plan(c_).CoeffDessinCoupes = 2.0;
  // Walls of 5/6 m by 7/24 m, which the envelope's margins (a tenth of the
  // width, 2.5 of them in height) bring to 1 m by 0.5 m.
  const double w = 5.0 / 6, h = 7.0 / 24;
  for (const char* s : {"1", "2"}) {
    survey::TPointSpeleo* p = N.Point(c_, s);
    p->LDCalc = p->LGCalc = w / 2;
    p->HauteurSup = p->HauteurInf = h / 2;
  }
  bool teste = false;
  f->Pilote = [&](TFicheDessinCoupe& e) {
    teste = true;
    const auto& v = foundation::ContexteFoundation().Vue;
    EXPECT_EQ(v.TypeDessinCourant, foundation::TTypeDeDessin::tddCoupe);
    EXPECT_EQ(drawing::ContexteDrawing().Dessin.CoeffRelatif, 1.0);
    EXPECT_EQ(v.LargeurRaster, 2);
    EXPECT_EQ(v.HauteurRaster, 2);
    const drawing::TPointDessin& P = *e.LaCoupe.PointPosition;
    EXPECT_NEAR(e.Noyau().ZoomGeneral.XInf, P.Xhab - 0.5 - 0.2, 1e-9);
    EXPECT_NEAR(e.Noyau().ZoomGeneral.XSup, P.Xhab + 0.5, 1e-9);
    EXPECT_NEAR(e.Noyau().ZoomGeneral.YSup, P.Yhab + h / 2 + w / 10, 1e-9);
    EXPECT_NEAR(e.Noyau().ZoomGeneral.YInf, P.Yhab - h / 2 - 1.5 * w / 10 - 0.2, 1e-9);
    EXPECT_NEAR(e.Noyau().ZoomGeneral.YSup - e.Noyau().ZoomGeneral.YInf - 0.2, 0.5, 1e-9);
    // The outline and its four snap points, the axis.
    EXPECT_EQ(e.Noyau().LeCalque(odGalerie).NombreObjets(), 1);
    EXPECT_EQ(e.Noyau().LeCalque(odPtLever).NombreObjets(), 1);
    for (QWidget* w : {e.SauveBtn, e.SVGBtn, e.ImportDessinBtn}) EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // A calibration's end does not show the SVG button this form hides.
    e.InitCalageNote(false);
    e.InitCalageNote(true);
    EXPECT_TRUE(e.SVGBtn->isHidden());
    EXPECT_FALSE(e.CoupeBtn->isEnabled());
    // A line from the north-east wall point (snapped) to the south-west one.
    e.LigneBtn->click();
    Accroche(e, false, "50 cm");
    const double x0 = P.Xhab, y0 = P.Yhab;
    CliqueSurLeSol(e, x0 + w / 2 - 0.03, y0 + h / 2 + 0.02);
    CliqueSurLeSol(e, x0 - w / 2 + 0.02, y0 - h / 2 - 0.01);
    QTest::keyClick(&e, Qt::Key_Return);
    ASSERT_EQ(e.LaCoupe.LesMultiPoints.Count(), 1);
    const drawing::TPointDessin* p = e.LaCoupe.LesMultiPoints.UnObjet(0)->LePointDessin(0);
    const double az = std::atan2(w / 2, h / 2);
    EXPECT_NEAR(p->AngleHab, az, 0.002);
    EXPECT_NEAR(p->LHab, std::hypot(w / 2, h / 2), 0.001);
    EXPECT_EQ(p->VisRefDessin, nullptr);
    e.ValidCoupeBtn->click();
  };
  ModeCoupe(*f);
  CliqueSurLeSol(*f, 15, 0.3);
  EXPECT_TRUE(teste);
  EXPECT_EQ(drawing::ContexteDrawing().Dessin.CoeffRelatif, 2.0);
  EXPECT_EQ(foundation::ContexteFoundation().Vue.TypeDessinCourant, foundation::TTypeDeDessin::tddPlani);
  ASSERT_EQ(Plan(c_).ListeCoupes.Count(), 1);
}

// A point 0.5 m east and 0.5 m north of the section's position: AngleHab
// π/4, LHab 0.7071 m (a wall point of 0.5 m walls, snapped).
TEST_F(Coupes, PointRattacheParAzimutEtDistance) {
  auto f = Ouvre();
  for (const char* s : {"1", "2"}) {
    survey::TPointSpeleo* p = N.Point(c_, s);
    p->LDCalc = p->LGCalc = p->HauteurSup = p->HauteurInf = 0.5;
  }
  std::optional<std::pair<double, double>> polaire;
  f->Pilote = [&](TFicheDessinCoupe& e) {
    e.LigneBtn->click();
    Accroche(e, false, "50 cm");
    const drawing::TPointDessin& P = *e.LaCoupe.PointPosition;
    CliqueSurLeSol(e, P.Xhab + 0.45, P.Yhab + 0.47);
    CliqueSurLeSol(e, P.Xhab - 0.45, P.Yhab - 0.47);
    QTest::keyClick(&e, Qt::Key_Return);
    if (e.LaCoupe.LesMultiPoints.Count() == 1) {
      const drawing::TPointDessin* p = e.LaCoupe.LesMultiPoints.UnObjet(0)->LePointDessin(0);
      polaire = {p->AngleHab, p->LHab};
    }
    e.ValidCoupeBtn->click();
  };
  ModeCoupe(*f);
  CliqueSurLeSol(*f, 15, 0.3);
  ASSERT_TRUE(polaire);
  EXPECT_NEAR(polaire->first, Pi / 4, 0.002);
  EXPECT_NEAR(polaire->second, 0.7071, 0.001);
}

// The closing rules: an unchanged section validated gives 7 and is
// discarded; "(Inv)" alone validated counts as a change, the section is
// kept, displayed; either way, and after an abandon, the next click near a
// shot opens another, until Esc;
// a changed section abandoned asks its question, No keeps the window open;
// "N°" renames it and rebuilds the caption.
TEST_F(Coupes, FermetureDeLEditeur) {
  auto f = Ouvre();
  const std::string avant = Octets(Plan(c_));
  // Unchanged, validated: 7, the section discarded.
  int resultat = -1;
  f->Pilote = [&](TFicheDessinCoupe& e) {
    e.ValidCoupeBtn->click();
    resultat = e.result();
  };
  ModeCoupe(*f);
  CliqueSurLeSol(*f, 15, 0.3);
  EXPECT_EQ(f->Ouvertures, 1);
  EXPECT_EQ(resultat, 7);
  EXPECT_TRUE(Plan(c_).ListeCoupes.Vide());
  EXPECT_EQ(Octets(Plan(c_)), avant);
  EXPECT_FALSE(Modifie());
  EXPECT_TRUE(f->Modele.Coupe().Creation()) << "the section mode given back";
  // The mirror alone, validated.
  f->Pilote = [&](TFicheDessinCoupe& e) {
    const bool inverse = e.InverseDessinBox->isChecked();
    e.InverseDessinBox->click();
    EXPECT_NE(e.LaCoupe.CoupeInversee, e.SauveSensCoupe);
    EXPECT_NE(e.InverseDessinBox->isChecked(), inverse);
    e.ValidCoupeBtn->click();
    resultat = e.result();
  };
  ModeCoupe(*f);
  CliqueSurLeSol(*f, 15, 0.3);
  EXPECT_EQ(resultat, editor::mrOk);
  ASSERT_EQ(Plan(c_).ListeCoupes.Count(), 1);
  drawing::TDonneesCoupe* coupe = Plan(c_).UneCoupe(0);
  EXPECT_TRUE(coupe->CoupeInversee != coupe->EstSensInverse());
  ASSERT_NE(Cadre(*coupe), nullptr);
  EXPECT_EQ(Cadre(*coupe)->CalqueObjet, &f->Noyau().LeCalque(odCoupes));
  EXPECT_TRUE(Modifie());
  EXPECT_TRUE(f->Modele.Coupe().Creation());
  // The next click near a shot: another section.
  f->Pilote = [](TFicheDessinCoupe& e) { e.AbandonCoupeBtn->click(); };
  CliqueSurLeSol(*f, 25, -0.3);
  EXPECT_EQ(f->Ouvertures, 3);
  EXPECT_TRUE(f->Modele.Coupe().Creation()) << "the section mode given back";
  // Esc leaves the mode armed, as it leaves every mode: "Sect" still down,
  // its prompt shown, the next click near a shot another section.
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_TRUE(f->CoupeBtn->isChecked());
  EXPECT_EQ(f->TypeDeSaisie, editor::TTypeDeSaisie::tsCoupe);
  EXPECT_TRUE(f->Modele.Coupe().Creation());
  EXPECT_EQ(f->TexteStatut().toStdString(), "indiquez le point de la section");
  CliqueSurLeSol(*f, 25, -0.3);
  EXPECT_EQ(f->Ouvertures, 4);
  // "Sect" raised ends it.
  f->CoupeBtn->click();
  EXPECT_FALSE(f->Modele.Coupe().Creation());
  CliqueSurLeSol(*f, 25, -0.3);
  EXPECT_EQ(f->Ouvertures, 4);
  // A changed section abandoned: the question; No, the window stays; Yes.
  Modifie() = false;
  f->Pilote = [&](TFicheDessinCoupe& e) {
    scripte_.QueuePrompt("B2");
    e.NumCoupeBtn->click();
    const auto& journal = scripte_.Log();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().event, platform::ScriptedDialogs::Event::Prompt);
    EXPECT_EQ(journal.back().text, "Nouvelle désignation de la section : ");
    EXPECT_EQ(e.LaCoupe.LegendeCoupe, "B2");
    EXPECT_EQ(e.windowTitle().toStdString(), "dessin de la section B2 ");
    EXPECT_TRUE(Modifie());
    scripte_.QueueAnswer(platform::Answer::No);
    e.AbandonCoupeBtn->click();
    EXPECT_EQ(Question(), "Voulez-vous abandonner cette section ?");
    EXPECT_TRUE(e.isVisible());
    scripte_.QueueAnswer(platform::Answer::Yes);
    e.AbandonCoupeBtn->click();
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(e.result(), editor::mrNo);
  };
  ModeCoupe(*f);
  CliqueSurLeSol(*f, 35, 0.3);
  EXPECT_EQ(f->Ouvertures, 5);
  EXPECT_EQ(Plan(c_).ListeCoupes.Count(), 1);
  EXPECT_FALSE(Modifie());
  EXPECT_EQ(scripte_.Unanswered(), 0);
}

// The real modal run: a normal window with its caption, validated by its
// button.
TEST_F(Coupes, EditeurModal) {
  auto f = OuvreA500<editor::TFicheDessinGeneral>();
  bool vu = false;
  Repond<TFicheDessinCoupe>([&](TFicheDessinCoupe& e) {
    vu = true;
    EXPECT_EQ(e.windowTitle().toStdString(), "dessin de la section 1 ");
    EXPECT_FALSE(e.windowState() & Qt::WindowMaximized);
    e.InverseDessinBox->click();
    e.ValidCoupeBtn->click();
  });
  f->CoupeBtn->click();
  Choisit(f->SensiBox, "1 m");
  CliqueSurLeSol(*f, 15, 0.3);
  EXPECT_TRUE(vu);
  EXPECT_EQ(Plan(c_).ListeCoupes.Count(), 1);
}

struct Valeurs {
  double gauche, droite, angle, desX, desY;
};
Valeurs valeurs(const drawing::TDonneesCoupe& c) {
  return Valeurs{c.DecalLimGauche, c.DecalLimDroite, c.DecalAngle, c.DecalDesX, c.DecalDesY};
}

// The modification of a section frame, one case a row, each abandoned with
// Esc, after which the drawing's record is as it was byte for byte: a
// click near another shot ties the section to it and enables ValidBtn; with
// Ctrl, the left end of an inverted section (point 6) lengthens
// DecalLimGauche by the mouse's distance to the shot minus the end's former
// distance, the arrow turns the cut line (AngleTraitFleche, DecalAngle), the
// label moves by the mouse's displacement (DecalDesX, DecalDesY).
TEST_F(Coupes, ModificationDuCadre) {
  const struct Cas {
    const char* nom;
    std::function<void(Coupes&, EditeurCoupes&, drawing::TDonneesCoupe&, drawing::TDessinCoupe&)> action;
  } cas[] = {
      {"rattachement",
       [](Coupes&, EditeurCoupes& f, drawing::TDonneesCoupe& c, drawing::TDessinCoupe&) {
         const Valeurs avant = valeurs(c);
         CliqueSurLeSol(f, 35, 0.3);
         EXPECT_NEAR(c.PointDeCoupe->Xhab, Sol(PixelSol(35, 0.3)).X, 0.001);
         EXPECT_NEAR(c.PointDeCoupe->Yhab, 0, 1e-9);
         EXPECT_TRUE(f.ValidBtn->isEnabled());
         EXPECT_TRUE(f.Modele.Etats().RectifCoupe);
         ASSERT_NE(Cadre(c), nullptr);
         EXPECT_EQ(f.Noyau().ObjetEdite, Cadre(c));
         EXPECT_EQ(f.ObjetDessinSelecte, Cadre(c));
         EXPECT_EQ(valeurs(c).gauche, avant.gauche);
       }},
      {"extrémité gauche",
       [](Coupes&, EditeurCoupes& f, drawing::TDonneesCoupe& c, drawing::TDessinCoupe& cadre) {
         const Valeurs avant = valeurs(c);
         const foundation::TPointTopo S = c.PointDeCoupe->PointTopo();
         const foundation::TPoint p6 = Pixel(cadre.UnPointDeBase(6).PointLoc());
         const foundation::TPointTopo H = SolDessin(cadre.UnPointDeBase(6).PointLoc());
         const foundation::TPoint cible = PixelSol(H.X + 0.4, H.Y + 0.6);
         Ctrl(f, true);
         Glisse(f, p6, cible, true);
         Ctrl(f, false);
         // The distance to the shot 1-2 (y = 0 from x = 10 to 20).
         const foundation::TPointTopo M = Sol(cible);
         ASSERT_TRUE(M.X > 10 && M.X < 20);
         EXPECT_NEAR(valeurs(c).gauche - avant.gauche, std::abs(M.Y) - std::hypot(H.X - S.X, H.Y - S.Y), 0.002);
         EXPECT_EQ(valeurs(c).droite, avant.droite);
         EXPECT_TRUE(f.ValidBtn->isEnabled());
       }},
      {"flèche",
       [](Coupes&, EditeurCoupes& f, drawing::TDonneesCoupe& c, drawing::TDessinCoupe& cadre) {
         const Valeurs avant = valeurs(c);
         const foundation::TPointTopo S = c.PointDeCoupe->PointTopo();
         const foundation::TPoint pf = Pixel(cadre.PointFleche.PointLoc());
         const foundation::TPointTopo F = SolDessin(cadre.PointFleche.PointLoc());
         const double r = std::hypot(F.X - S.X, F.Y - S.Y), a0 = std::atan2(F.X - S.X, F.Y - S.Y);
         const foundation::TPoint cible = PixelSol(S.X + r * std::sin(a0 + 0.4), S.Y + r * std::cos(a0 + 0.4));
         Ctrl(f, true);
         Glisse(f, pf, cible, true);
         Ctrl(f, false);
         const foundation::TPointTopo M = Sol(cible);
         const double a = std::atan2(M.X - S.X, M.Y - S.Y);
         EXPECT_NEAR(std::remainder(cadre.AngleTraitFleche - (a + Pi), 2 * Pi), 0, 1e-9);
         // Each step turns from the arrow's rounded place: within a milliradian.
         EXPECT_NEAR(valeurs(c).angle - avant.angle, std::remainder(a - a0, 2 * Pi), 1e-3);
         EXPECT_EQ(valeurs(c).gauche, avant.gauche);
       }},
      {"étiquette",
       [](Coupes&, EditeurCoupes& f, drawing::TDonneesCoupe& c, drawing::TDessinCoupe& cadre) {
         const Valeurs avant = valeurs(c);
         const foundation::TPointTopo T = SolDessin(cadre.PointTexte.PointLoc());
         const foundation::TPoint pt = Pixel(cadre.PointTexte.PointLoc());
         const foundation::TPoint cible{pt.X + 40, pt.Y - 25};
         Ctrl(f, true);
         Glisse(f, pt, cible, true);
         Ctrl(f, false);
         const foundation::TPointTopo M = Sol(cible);
         EXPECT_NEAR(valeurs(c).desX - avant.desX, M.X - T.X, 0.005);
         EXPECT_NEAR(valeurs(c).desY - avant.desY, M.Y - T.Y, 0.005);
         EXPECT_EQ(cadre.dDecalDesX, valeurs(c).desX);
       }},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    Plan(c_).ListeCoupes.Clear();
    drawing::TDonneesCoupe* c = CoupeStockee("1", "1-2", 5, "2-B1", 5);
    // Drawn mirrored.
    c->CoupeInversee = true;
    auto f = Ouvre();
    f->SelectBtn->click();
    Choisit(f->SensiBox, "1 m");
    Modifie() = false;
    const std::string avant = Octets(Plan(c_));
    ASSERT_NE(Cadre(*c), nullptr);
    ASSERT_TRUE(c->DessineInverse());
    const foundation::TPoint dans = DansLeCadre(*Cadre(*c));
    ClicPixel(*f, dans);
    ASSERT_TRUE(f->Modele.Etats().RectifCoupe);
    drawing::TDessinCoupe* cadre = Cadre(*c);
    ASSERT_EQ(f->Noyau().ObjetEdite, cadre);
    EXPECT_FALSE(f->ValidBtn->isEnabled());
    EXPECT_TRUE(f->AbandonBtn->isEnabled());
    k.action(*this, *f, *c, *cadre);
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->Modele.Etats().RectifCoupe);
    EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsRectif);
    EXPECT_EQ(Octets(Plan(c_)), avant);
    EXPECT_FALSE(Modifie());
    ASSERT_NE(Cadre(*c), nullptr);
    EXPECT_EQ(Cadre(*c)->CalqueObjet, &f->Noyau().LeCalque(odCoupes));
  }
}

// A modification validated: the section keeps its new shot, the document is
// modified, the frame is back in its layer.
TEST_F(Coupes, ModificationDuCadreValidee) {
  drawing::TDonneesCoupe* c = CoupeStockee("1", "1-2", 5, "2-B1", 5);
  auto f = Ouvre();
  f->SelectBtn->click();
  Choisit(f->SensiBox, "1 m");
  Modifie() = false;
  const foundation::TPoint dans = DansLeCadre(*Cadre(*c));
  ClicPixel(*f, dans);
  CliqueSurLeSol(*f, 35, 0.3);
  QTest::keyClick(f.get(), Qt::Key_Return);
  EXPECT_EQ(c->PointDeCoupe->VisRefDessin, Visee(c_, "3-4"));
  EXPECT_TRUE(Modifie());
  EXPECT_FALSE(f->Modele.Etats().RectifCoupe);
  EXPECT_FALSE(f->Modele.Etats().EditionObjetExistant);
  ASSERT_NE(Cadre(*c), nullptr);
  EXPECT_EQ(Cadre(*c)->CalqueObjet, &f->Noyau().LeCalque(odCoupes));
  EXPECT_EQ(f->Noyau().ObjetEdite, nullptr);
}

// A Ctrl press on a frame with nothing selected drags it (in tsRectif and
// without a mode): the section's position moves by the displacement; a
// press without Ctrl selects the frame; with a line under modification the
// Ctrl press drags nothing.
TEST_F(Coupes, GlissementDuCadre) {
  const struct Cas {
    const char* nom;
    bool selection, ctrl, ligneChoisie, glisse;
    foundation::TPoint deplacement;
  } cas[] = {{"Ctrl, sélection", true, true, false, true, {60, -40}},
             {"Ctrl, sans mode", false, true, false, true, {-45, 25}},
             {"sans Ctrl", true, false, false, false, {0, 0}},
             {"Ctrl, une ligne choisie", true, true, true, false, {60, -40}}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    Plan(c_).ListeCoupes.Clear();
    Plan(c_).ListeDonneesDessin.LesMultiPoints.Clear();
    drawing::TDonneesCoupe* c = CoupeStockee("1", "1-2", 5, "2-B1", 5);
    LigneStockee(Bib().ListeTraits.UnObjet(0), {{0, 3}, {8, 3}});
    auto f = Ouvre();
    if (k.selection) f->SelectBtn->click();
    Choisit(f->SensiBox, "1 m");
    if (k.ligneChoisie) CliqueSurLeSol(*f, 4, 3.1);
    Modifie() = false;
    const int32_t x0 = c->PointPosition->XLoc, y0 = c->PointPosition->YLoc;
    const double xh = c->PointPosition->Xhab, yh = c->PointPosition->Yhab;
    const foundation::TPoint de = DansLeCadre(*Cadre(*c)), a{de.X + k.deplacement.X, de.Y + k.deplacement.Y};
    const foundation::TPoint d = foundation::EcranVersDessin(a), d0 = foundation::EcranVersDessin(de);
    Glisse(*f, de, a, k.ctrl);
    EXPECT_EQ(f->Noyau().PageSelectee, nullptr);
    EXPECT_EQ(f->Noyau().DessinDeplTmp, nullptr);
    if (k.glisse) {
      EXPECT_LE(std::abs(c->PointPosition->XLoc - (x0 + d.X - d0.X)), 1);
      EXPECT_LE(std::abs(c->PointPosition->YLoc - (y0 + d.Y - d0.Y)), 1);
      EXPECT_NEAR(c->PointPosition->Xhab, xh + (d.X - d0.X) / 1000.0, 0.002);
      EXPECT_NEAR(c->PointPosition->Yhab, yh + (d.Y - d0.Y) / 1000.0, 0.002);
      EXPECT_NE(c->PointPosition->VisRefDessin, nullptr);
      EXPECT_TRUE(Modifie());
      EXPECT_FALSE(f->Noyau().ObjetEnCours);
      ASSERT_NE(Cadre(*c), nullptr);
      EXPECT_EQ(Cadre(*c)->CalqueObjet, &f->Noyau().LeCalque(odCoupes));
    } else {
      EXPECT_EQ(c->PointPosition->XLoc, x0);
      EXPECT_EQ(c->PointPosition->YLoc, y0);
      EXPECT_FALSE(Modifie());
      if (!k.ligneChoisie) {
        EXPECT_TRUE(f->Modele.Etats().RectifCoupe);
        EXPECT_EQ(f->ObjetDessinSelecte, Cadre(*c));
      }
    }
  }
}

// A section of an offset part dragged with Ctrl: its position moves by the
// displacement, placed on the part's shots without the part's own
// displacement, and the part is made again.
TEST_F(Coupes, GlissementDUneCoupeDUnEcart) {
  auto ecart = std::make_unique<drawing::TDonneesEcart>();
  ecart->Proprio = &Plan(c_);
  ecart->EchelleDessin = 500;
  ecart->PositX = 30;
  ecart->ViseesEcart.Add(Visee(c_, "2-B1"));
  ecart->ViseesEcart.Add(Visee(c_, "B1-B2"));
  drawing::TDonneesCoupe* c = ecart->ListeCoupes.Add(NouvelleCoupe("E", "B1-B2", 5, "B1-B2", 2));
  Plan(c_).ListeEcarts.Add(std::move(ecart));
  auto f = Ouvre();
  f->SelectBtn->click();
  Choisit(f->SensiBox, "1 m");
  ASSERT_NE(Cadre(*c), nullptr);
  ASSERT_TRUE(Cadre(*c)->EstObjetEcart);
  EXPECT_NEAR(c->PointPosition->Xhab, 50, 1e-6);
  EXPECT_NEAR(c->PointPosition->Yhab, 12, 1e-6);
  const foundation::TPoint de = DansLeCadre(*Cadre(*c)), a{de.X - 50, de.Y + 30};
  const foundation::TPoint d = foundation::EcranVersDessin(a), d0 = foundation::EcranVersDessin(de);
  Glisse(*f, de, a, true);
  EXPECT_NEAR(c->PointPosition->Xhab, 50 + (d.X - d0.X) / 1000.0, 0.002);
  EXPECT_NEAR(c->PointPosition->Yhab, 12 + (d.Y - d0.Y) / 1000.0, 0.002);
  EXPECT_EQ(c->PointPosition->VisRefDessin, Visee(c_, "B1-B2"));
  ASSERT_NE(Cadre(*c), nullptr);
  EXPECT_TRUE(Cadre(*c)->EstObjetEcart);
}

// Deleting a section frame asks its question: No changes nothing; Yes
// removes the section at the purge.
TEST_F(Coupes, SuppressionDuCadre) {
  for (const bool oui : {false, true}) {
    SCOPED_TRACE(oui ? "oui" : "non");
    Plan(c_).ListeCoupes.Clear();
    drawing::TDonneesCoupe* c = CoupeStockee("1", "1-2", 5, "2-B1", 5);
    auto f = Ouvre();
    f->SelectBtn->click();
    Choisit(f->SensiBox, "1 m");
    Modifie() = false;
    const std::string avant = Octets(Plan(c_));
    const foundation::TPoint dans = DansLeCadre(*Cadre(*c));
    ClicPixel(*f, dans);
    ASSERT_TRUE(f->PoubelButon->isEnabled());
    scripte_.QueueAnswer(oui ? platform::Answer::Yes : platform::Answer::No);
    QTest::keyClick(f.get(), Qt::Key_Delete);
    EXPECT_EQ(Question(), "Voulez-vous supprimer cette section?");
    EXPECT_FALSE(f->Modele.Etats().RectifCoupe);
    EXPECT_FALSE(f->Modele.Etats().EditionObjetExistant);
    EXPECT_EQ(f->Noyau().ObjetEdite, nullptr);
    EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsRectif);
    if (oui) {
      EXPECT_TRUE(Plan(c_).ListeCoupes.Vide());
      EXPECT_EQ(f->Noyau().LeCalque(odCoupes).NombreObjets(), 0);
      EXPECT_EQ(f->Noyau().LeCalque(odCoupesDessin).NombreObjets(), 0);
      EXPECT_TRUE(Modifie());
    } else {
      EXPECT_EQ(Octets(Plan(c_)), avant);
      EXPECT_EQ(f->Noyau().LeCalque(odCoupes).NombreObjets(), 1);
      EXPECT_FALSE(Modifie());
    }
    EXPECT_FALSE(f->PoubelButon->isEnabled());
  }
}

// An existing section reopened by a double click on its frame: the section
// editor shows its elements and the outline found across the drawing's
// lines; edited (a line, the mirror, the name) then abandoned, the section's
// record is byte for byte as before and the document's flag as it was;
// validated, the line stays.
TEST_F(Coupes, CoupeExistanteReouverte) {
  const struct Cas {
    bool modifie, valide;
  } cas[] = {{false, false}, {true, false}, {false, true}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(std::string(k.modifie ? "document modifié, " : "document intact, ") +
                 (k.valide ? "validée" : "abandonnée"));
    Plan(c_).ListeCoupes.Clear();
    Plan(c_).ListeDonneesDessin.LesMultiPoints.Clear();
    drawing::TDonneesCoupe* c = CoupeStockee("1", "1-2", 5, "2-B1", 5);
    // Two walls across the section's line (x = 15), 1 m north, 1.5 m south.
    LigneStockee(Bib().ListeTraits.UnObjet(0), {{12, 1}, {18, 1}});
    LigneStockee(Bib().ListeTraits.UnObjet(0), {{12, -1.5}, {18, -1.5}});
    auto f = Ouvre();
    f->SelectBtn->click();
    Choisit(f->SensiBox, "1 m");
    Modifie() = k.modifie;
    const std::string avant = Octets(Plan(c_));
    bool ouvert = false;
    f->Pilote = [&](TFicheDessinCoupe& e) {
      ouvert = true;
      EXPECT_EQ(&e.LaCoupe, c);
      EXPECT_FALSE(Modifie());
      EXPECT_EQ(e.Noyau().LeCalque(odDessin).NombreObjets(), 1);
      // Four wall points, then the walls crossed, on the horizontal through
      // the position at their distances from the cut point, north (right
      // of the eastward shot) and south.
      const drawing::TPointDessin& P = *e.LaCoupe.PointPosition;
      std::vector<std::pair<double, double>> profil;
      for (int i = 4; i < e.LaCoupe.LesPointsDessin.Count(); ++i)
        profil.emplace_back(e.LaCoupe.LesPointsDessin.UnObjet(i)->Xhab - P.Xhab,
                            e.LaCoupe.LesPointsDessin.UnObjet(i)->Yhab - P.Yhab);
      std::sort(profil.begin(), profil.end());
      ASSERT_EQ(profil.size(), 2u);
      EXPECT_NEAR(profil[0].first, -1.5, 0.002);
      EXPECT_NEAR(profil[1].first, 1, 0.002);
      EXPECT_EQ(profil[0].second, 0);
      EXPECT_GE(e.Noyau().LeCalque(odCompos).NombreObjets(), 6);
      e.LigneBtn->click();
      CliqueSurLeSol(e, P.Xhab - 0.5, P.Yhab);
      CliqueSurLeSol(e, P.Xhab + 0.5, P.Yhab + 0.2);
      QTest::keyClick(&e, Qt::Key_Return);
      EXPECT_EQ(e.LaCoupe.LesMultiPoints.Count(), 2);
      if (k.valide) {
        e.ValidCoupeBtn->click();
        return;
      }
      e.InverseDessinBox->click();
      scripte_.QueuePrompt("Z");
      e.NumCoupeBtn->click();
      scripte_.QueueAnswer(platform::Answer::Yes);
      e.AbandonCoupeBtn->click();
    };
    DoubleClic(*f, Sol(DansLeCadre(*Cadre(*c))).X, Sol(DansLeCadre(*Cadre(*c))).Y);
    ASSERT_TRUE(ouvert);
    ASSERT_EQ(Plan(c_).ListeCoupes.Count(), 1);
    EXPECT_EQ(Plan(c_).UneCoupe(0), c);
    if (k.valide) {
      EXPECT_EQ(c->LesMultiPoints.Count(), 2);
      EXPECT_TRUE(Modifie());
    } else {
      EXPECT_EQ(Octets(Plan(c_)), avant);
      EXPECT_EQ(Modifie(), k.modifie);
      EXPECT_EQ(c->LegendeCoupe, "1");
    }
    ASSERT_NE(Cadre(*c), nullptr);
    EXPECT_EQ(Cadre(*c)->CalqueObjet, &f->Noyau().LeCalque(odCoupes));
    EXPECT_EQ(f->Noyau().LeCalque(odCoupesDessin).NombreObjets(), c->LesMultiPoints.Count());
    EXPECT_FALSE(c->DessinCoupeEnCours);
    EXPECT_FALSE(f->Modele.Etats().EditionObjetExistant);
    EXPECT_EQ(foundation::ContexteFoundation().Vue.TypeDessinCourant, foundation::TTypeDeDessin::tddPlani);
  }
}

// In the section editor: the grid goes down at once, horizontal through the
// section's position; "(Inv)" builds the walls mirrored (the left wall of
// 0.3 m goes to the right), the outline points of the drawing's lines
// staying; the view left when the editor closed is the view it opens on
// again.
TEST_F(Coupes, GrilleMiroirEtVueDeLaSection) {
  LigneStockee(Bib().ListeTraits.UnObjet(0), {{12, 1}, {18, 1}});
  auto f = Ouvre();
  // The computed walls (the editor computed the network when it opened).
  for (const char* s : {"1", "2"}) {
    survey::TPointSpeleo* p = N.Point(c_, s);
    p->LGCalc = 0.3;
    p->LDCalc = 0.7;
    p->HauteurSup = p->HauteurInf = 0.5;
  }
  // A view and the drawing origin it is measured from.
  struct Vue {
    views::TParamZoom zoom;
    double x0 = 0, y0 = 0;
  };
  const auto origine = [](const views::TParamZoom& z) {
    const auto& v = foundation::ContexteFoundation().Vue;
    return Vue{z, v.Xmin, v.Ymin};
  };
  std::optional<Vue> vue;
  f->Pilote = [&](TFicheDessinCoupe& e) {
    const drawing::TPointDessin& P = *e.LaCoupe.PointPosition;
    // The grid.
    e.CarroyageBtn->click();
    EXPECT_FALSE(e.Noyau().CreeQuadrillage);
    EXPECT_TRUE(e.Noyau().ObjetsAffichables[odQuadrill]);
    auto* grille = dynamic_cast<drawing::TDessinLigne*>(e.Noyau().LeCalque(odQuadrill).UnObjetDessin(0));
    ASSERT_NE(grille, nullptr);
    ASSERT_EQ(grille->NombrePoints(), 2);
    const foundation::TPoint d = foundation::XYVersDessin(P.Xhab, P.Yhab);
    EXPECT_EQ(grille->UnPointDeBase(0).PointLoc(), d);
    EXPECT_EQ(grille->UnPointDeBase(1).PointLoc(), (foundation::TPoint{d.X + 1000, d.Y}));
    // The mirror.
    ASSERT_EQ(e.LaCoupe.LesPointsDessin.Count(), 5);
    EXPECT_NEAR(e.LaCoupe.LesPointsDessin.UnObjet(0)->Xhab - P.Xhab, -0.3, 1e-9);
    EXPECT_NEAR(e.LaCoupe.LesPointsDessin.UnObjet(2)->Xhab - P.Xhab, 0.7, 1e-9);
    const double profil = e.LaCoupe.LesPointsDessin.UnObjet(4)->Xhab;
    e.InverseDessinBox->click();
    ASSERT_EQ(e.LaCoupe.LesPointsDessin.Count(), 5);
    EXPECT_NEAR(e.LaCoupe.LesPointsDessin.UnObjet(0)->Xhab - P.Xhab, -0.7, 1e-9);
    EXPECT_NEAR(e.LaCoupe.LesPointsDessin.UnObjet(2)->Xhab - P.Xhab, 0.3, 1e-9);
    EXPECT_NEAR(e.LaCoupe.LesPointsDessin.UnObjet(4)->Xhab, profil, 1e-9);
    auto* contour = dynamic_cast<drawing::TDessinLigne*>(e.Noyau().LeCalque(odGalerie).UnObjetDessin(0));
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(contour->UnPointDeBase(0).PointLoc(),
              foundation::XYVersDessin(P.Xhab - 0.7, e.LaCoupe.LesPointsDessin.UnObjet(0)->Yhab));
    // Five outline points among the snap points.
    int compos = 0;
    for (const auto& o : e.Noyau().LeCalque(odCompos).ObjetsDessines)
      for (const drawing::TPointDessin* p : e.LaCoupe.LesPointsDessin)
        if (dynamic_cast<const drawing::TPointCompo*>(o.get())->PtLoc() == foundation::XYVersDessin(p->Xhab, p->Yhab)) {
          ++compos;
          break;
        }
    EXPECT_EQ(compos, 5);
    e.Noyau().ZoomeValeur(0.5);
    vue = origine(e.Noyau().VueCourante());
    e.ValidCoupeBtn->click();
  };
  ModeCoupe(*f);
  CliqueSurLeSol(*f, 15, 0.3);
  ASSERT_EQ(Plan(c_).ListeCoupes.Count(), 1);
  ASSERT_TRUE(vue);
  drawing::TDonneesCoupe* c = Plan(c_).UneCoupe(0);
  EXPECT_NE(c->AffichageCoupe, nullptr);
  // Reopened (its walls mirrored, so its drawing origin moved): the view
  // asked for is the same ground.
  f->SelectBtn->click();
  std::optional<Vue> revue;
  f->Pilote = [&](TFicheDessinCoupe& e) {
    revue = origine(e.Noyau().DernierZoom);
    e.AbandonCoupeBtn->click();
  };
  DoubleClic(*f, Sol(DansLeCadre(*Cadre(*c))).X, Sol(DansLeCadre(*Cadre(*c))).Y);
  ASSERT_TRUE(revue);
  EXPECT_NE(revue->x0, vue->x0);
  EXPECT_NEAR(revue->zoom.XDeb + revue->x0, vue->zoom.XDeb + vue->x0, 1e-6);
  EXPECT_NEAR(revue->zoom.Ydeb + revue->y0, vue->zoom.Ydeb + vue->y0, 1e-6);
  EXPECT_NEAR(revue->zoom.Largeur, vue->zoom.Largeur, 1e-6);
  EXPECT_NEAR(revue->zoom.Hauteur, vue->zoom.Hauteur, 1e-6);
}

// A section taken from a sketch section by a double click while a section
// point is awaited: its point is the sketch section's on its shot, its
// legend the sketch section's, and its editor shows the sketch section's
// lines moved from the sketch section's position to its own.
TEST_F(Coupes, CoupeDUnCroquis) {
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c_);
  auto croquis = std::make_unique<drawing::TDessinPkTp>();
  auto source = std::make_unique<drawing::TCoupePkTp>();
  {
    std::unique_ptr<drawing::TDonneesCoupe> modele = NouvelleCoupe("K7", "3-4", 5, "3-A", 2.5);
    source->LegendeCoupe = modele->LegendeCoupe;
    for (auto [de, a] : {std::pair{modele->PointDeCoupe.get(), source->PointDeCoupe.get()},
                         std::pair{modele->PointPosition.get(), source->PointPosition.get()}}) {
      a->VisRefDessin = de->VisRefDessin;
      a->LHab = de->LHab;
    }
    modele->Transfere(*source);
  }
  drawing::TCoupePkTp* cs = source.get();
  croquis->pktpCoupesPlani.Add(std::move(source));
  drawing::TDessinPkTp* sketch = annexe->DessinsPkTp.Add(std::move(croquis));
  auto f = Ouvre();
  ASSERT_TRUE(f->Noyau().EstDessinPkTp);
  f->Noyau().RendAffichable(views::EnsembleTypes({odPkTp}));
  f->Noyau().RedessineVue();
  ASSERT_NE(Cadre(*cs), nullptr);
  struct {
    bool vu = false;
    std::string legende;
    const drawing::TCoupePkTp* coupe = nullptr;
    const drawing::TDessinPkTp* croquis = nullptr;
    double lhab = 0;
    const survey::TVisee* visee = nullptr;
    foundation::TPointTopo premier, attendu;
    int lignes = 0;
  } vu;
  f->Pilote = [&](TFicheDessinCoupe& e) {
    vu.vu = true;
    vu.legende = e.LaCoupe.LegendeCoupe;
    vu.coupe = e.LaCoupe.UneCoupePkTp;
    vu.croquis = e.LaCoupe.UnDessinPkTp;
    vu.lhab = e.LaCoupe.PointDeCoupe->LHab;
    vu.visee = e.LaCoupe.PointDeCoupe->VisRefDessin;
    vu.lignes = e.Noyau().LeCalque(odPkTp).NombreObjets();
    if (vu.lignes > 0)
      vu.premier = SolDessin(dynamic_cast<drawing::TDessinBasique*>(e.Noyau().LeCalque(odPkTp).UnObjetDessin(0))
                                 ->UnPointDeBase(0)
                                 .PointLoc());
    const drawing::TPointDessin* p = cs->LesMultiPoints.UnObjet(0)->LePointDessin(0);
    vu.attendu = foundation::PtTopoXY(p->Xhab + e.LaCoupe.PointPosition->Xhab - cs->PointPosition->Xhab,
                                      p->Yhab + e.LaCoupe.PointPosition->Yhab - cs->PointPosition->Yhab);
    e.AbandonCoupeBtn->click();
  };
  ModeCoupe(*f);
  Choisit(f->SensiBox, "50 cm");
  const foundation::TPointTopo dans = Sol(DansLeCadre(*Cadre(*cs)));
  DoubleClic(*f, dans.X, dans.Y);
  ASSERT_TRUE(vu.vu);
  EXPECT_EQ(f->Ouvertures, 1);
  EXPECT_EQ(vu.legende, "K7");
  EXPECT_EQ(vu.coupe, cs);
  EXPECT_EQ(vu.croquis, sketch);
  EXPECT_EQ(vu.visee, Visee(c_, "3-4"));
  EXPECT_NEAR(vu.lhab, 5, 1e-9);
  ASSERT_EQ(vu.lignes, 1);
  EXPECT_NEAR(vu.premier.X, vu.attendu.X, 0.001);
  EXPECT_NEAR(vu.premier.Y, vu.attendu.Y, 0.001);
}

}  // namespace
