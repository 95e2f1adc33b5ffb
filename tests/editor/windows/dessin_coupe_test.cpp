// The elevation drawing editors on the small cave: the captions by kind,
// each section's own display settings, the forced directions of the
// oriented editor (shots picked by clicks at their computed places in the
// elevation), the abandon of the direction mode that gives the section's
// record and the shots' directions back byte for byte, the direction an
// unset section takes when it is saved with lines, and the section's shots
// changed through the selection window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "drawing/donnees_coupe_long.h"
#include "drawing/elements_dessin.h"
#include "drawing/point_dessin.h"
#include "editor/contexte_editor.h"
#include "editor/windows/fiche_dessin_alti_manu.h"
#include "editor/windows/fiche_select_dessin.h"
#include "editor/windows/fiche_select_visees_coupe.h"
#include "survey/cavite.h"
#include "survey/fichier_reseau.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "tests/editor/windows/outils_editeur.h"
#include "tests/support/dossier_temp.h"
#include "views/types_fiches.h"

namespace {

using namespace essaifenetres;
using drawing::TDonneesCoupeLong;
using editor::TFicheDessinAltiManu;
using editor::TFicheDessinAltiOrManu;
using editor::TTypeDeSaisie;
using foundation::TTypeDeDessin;
using std::numbers::pi;

class EditeursCoupe : public BaseEditeurs {
 protected:
  void Prend(survey::TCavite* c) {
    c_ = c;
    a_ = drawing::AnnexeDessin(c_);
  }
  // The cave "Pente": E (the surface point at (0, 0, 0)) 1 2 3 4 going
  // down eastwards, each shot steeper than the one before, so that no two
  // shots meet in an elevation whichever way each is drawn.  Computed.
  survey::TCavite* Pente() {
    N.Surface("E", 0, 0, 0);
    survey::TCavite* c = N.Cavite("Pente");
    N.Visee(c, "E", "1", 80, -20, 10);
    N.Visee(c, "1", "2", 95, -30, 10);
    N.Visee(c, "2", "3", 85, -40, 10);
    N.Visee(c, "3", "4", 100, -50, 10);
    N.Regenere();
    N.R().CalculeReseau();
    return c;
  }
  // An editor of class E on the section, made the cave's chosen one as the
  // main window does before opening it.
  template <class E>
  std::unique_ptr<E> Ouvre(TDonneesCoupeLong* s) {
    a_->LeDessinAlti = s;
    s->MajListeViseesDeRef();
    return OuvreEditeur<E>(s->TypeDeDessin());
  }
  TDonneesCoupeLong* Globale() { return a_->LeDessinAltiOr; }
  // A new long section of the cave with these shots ("from-to").
  TDonneesCoupeLong* Section(TTypeDeDessin t, bool partielle, const char* nom,
                             std::initializer_list<const char*> visees = {}) {
    TDonneesCoupeLong* s = a_->LesCoupesLong.AjouteDonneeCoupe(t, drawing::TViseesDeRef(&c_->Visees), partielle, nom);
    for (const char* v : visees) s->AjouteViseeCoupe(Visee(c_, v));
    s->MajListeViseesDeRef();
    return s;
  }
  // A stored line of the section, each point tied to a shot at a distance
  // and an angle of its own, so that a mirror shows in the record.
  void LigneDeCoupe(TDonneesCoupeLong& s, std::initializer_list<const char*> visees) {
    auto l = std::make_unique<drawing::TObjetDonneesBasique>();
    l->MotifDessin = drawing::ContexteDrawing().Dessin.ListesMtfReseau->ListeTraits.UnObjet(0);
    double k = 0;
    for (const char* v : visees) {
      drawing::TPointDessin* p = l->AjoutePointDessin(false, 0, 0);
      p->VisRefDessin = Visee(c_, v);
      p->LHab = 2 + k;
      p->AngleHab = 0.3 + 0.2 * k;
      ++k;
    }
    s.ListeDonneesDessin.AjouteDonneesDessin(std::move(l));
  }
  // A click at the middle of a shot in the elevation shown, with the keys.
  void CliqueVisee(views::TFicheGraphique& f, const char* nom, Qt::KeyboardModifiers touches = Qt::NoModifier) {
    const survey::TVisee* v = Visee(c_, nom);
    const foundation::TPoint e = foundation::PtTopoVersEcran(foundation::PtTopoXY(
        (v->PtOrigCalc->Slh + v->PtCalc->Slh) / 2, (v->PtOrigCalc->Z + v->PtCalc->Z) / 2));
    QTest::mouseClick(f.BaseDessin, Qt::LeftButton, touches, QPoint(e.X, e.Y));
  }
  std::map<std::string, int32_t> Sens() {
    std::map<std::string, int32_t> r;
    for (const survey::TVisee* v : c_->Visees) r[Nom(v)] = v->SensDessinCoupeOr;
    return r;
  }
  survey::TCavite* c_ = nullptr;
  drawing::TAnnexeDessinCavite* a_ = nullptr;
};

// The caption and ModifCoupeBtn of each kind of section.  The cave's
// stations' box runs 0 to 40 m east and -5 to 30 m north: its mean
// direction joins its two south corners, due east.
TEST_F(EditeursCoupe, EnTeteParGenre) {
  Prend(Petite());
  const struct Cas {
    const char* nom;
    TTypeDeDessin type;
    bool partielle;
    double angle;
    const char* titre;
    bool bouton;
    const char* aide;
  } cas[] = {
      {"développée totale", TTypeDeDessin::tddAltiDev, false, -1000, "Dessin de la coupe X (développée totale)", false,
       "Modifier l'angle de projection de la coupe"},
      {"projetée partielle à 45°", TTypeDeDessin::tddAltiProj, true, pi / 4,
       "Dessin de la coupe X (projetée partielle) Direction de la coupe : 45°", true,
       "Modifier l'emprise de la coupe ou l'angle de projection"},
      {"orientée totale sans angle", TTypeDeDessin::tddAltiOr, false, -1000,
       "Dessin de la coupe X (développée totale) Direction de la coupe : 90°", true,
       "Modifier l'angle de projection de la coupe"},
      {"orientée partielle", TTypeDeDessin::tddAltiOr, true, 2 * pi / 3,
       "Dessin de la coupe X (développée partielle) Direction de la coupe : 120°", true,
       "Modifier l'emprise de la coupe"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    TDonneesCoupeLong* s = Section(k.type, k.partielle, "X", {"E-1", "1-2"});
    s->AngleCoupeProj = k.angle;
    std::unique_ptr<TFicheDessinAltiManu> f = k.type == TTypeDeDessin::tddAltiOr
                                                  ? Ouvre<TFicheDessinAltiOrManu>(s)
                                                  : Ouvre<TFicheDessinAltiManu>(s);
    EXPECT_EQ(f->windowTitle().toStdString(), k.titre);
    EXPECT_EQ(f->ModifCoupeBtn->isVisible(), k.bouton);
    EXPECT_EQ(f->ModifCoupeBtn->toolTip().toStdString(), k.aide);
    EXPECT_EQ(f->iTypeFiche(), k.type == TTypeDeDessin::tddAltiOr ? views::cfEditeurAltiOr : views::cfEditeurAltiDev);
    f->close();
  }
}

// A kind hidden in one section's editor stays hidden there, not in another
// section's editor of the same kind.
TEST_F(EditeursCoupe, MemoireDAffichageParCoupe) {
  using enum drawing::TypeObjetDessin;
  Prend(Pente());
  TDonneesCoupeLong* b = Section(TTypeDeDessin::tddAltiOr, true, "B", {"E-1", "1-2"});
  const auto montre = [](views::TNoyauGraphique& f) { return f.ObjetsAffichables.Types[static_cast<size_t>(odPtLever)]; };
  {
    auto f = Ouvre<TFicheDessinAltiOrManu>(Globale());
    ASSERT_TRUE(montre(f->Noyau()));
    f->Noyau().RendNonAffiche(views::EnsembleTypes({odPtLever}));
    f->close();
  }
  {
    auto f = Ouvre<TFicheDessinAltiOrManu>(b);
    EXPECT_TRUE(montre(f->Noyau())) << "la coupe B prend l'affichage de la coupe globale";
    f->close();
  }
  auto f = Ouvre<TFicheDessinAltiOrManu>(Globale());
  EXPECT_FALSE(montre(f->Noyau())) << "la coupe globale n'a pas gardé son affichage";
  f->close();
}

// Each button writes its value to the selected shot only; Modifiee says
// whether that shot's drawing turns (shot 1-2 is drawn forwards).
TEST_F(EditeursCoupe, SensForces) {
  Prend(Pente());
  Globale()->AngleCoupeProj = pi / 2;
  const struct Cas {
    const char* bouton;
    int32_t valeur;
    bool modifiee;
  } cas[] = {{"MemeSensBtn", 1, false},
             {"SensInverseBtn", -1, true},
             {"VerticalBtn", 0, false},
             {"GaucheBtn", -2, true},
             {"DroiteBtn", 2, false}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.bouton);
    auto f = Ouvre<TFicheDessinAltiOrManu>(Globale());
    f->BtnInverseVisees->click();
    ASSERT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsInverse);
    ASSERT_TRUE(f->SensViseesBox->isVisible());
    ASSERT_FALSE(f->SauveBtn->isVisible());
    CliqueVisee(*f, "1-2");
    ASSERT_TRUE(Visee(c_, "1-2")->Marque);
    Visee(c_, "2-3")->Modifiee = true;
    f->findChild<QToolButton*>(k.bouton)->click();
    for (const survey::TVisee* v : c_->Visees) {
      SCOPED_TRACE(Nom(v));
      const bool choisie = Nom(v) == "1-2";
      EXPECT_EQ(v->SensDessinCoupeOr, choisie ? k.valeur : 1);
      EXPECT_EQ(v->Modifiee, choisie && k.modifiee);
    }
    // The shot stays selected for the next button.
    EXPECT_TRUE(Visee(c_, "1-2")->Marque);
    f->AbandonSensBtn->click();
    f->close();
  }
}

// Left then right on the same shot: its drawing turns twice, back as it
// was, while the shot is drawn forwards again.
TEST_F(EditeursCoupe, DeuxSensForcesSurLaMemeVisee) {
  Prend(Pente());
  Globale()->AngleCoupeProj = pi / 2;
  LigneDeCoupe(*Globale(), {"1-2", "1-2"});
  auto f = Ouvre<TFicheDessinAltiOrManu>(Globale());
  const drawing::TObjetDonneesBasique* l = Globale()->ListeDonneesDessin.LesMultiPoints.First();
  const double angle = l->LePointDessin(0)->AngleHab;
  f->BtnInverseVisees->click();
  CliqueVisee(*f, "1-2");
  f->GaucheBtn->click();
  EXPECT_DOUBLE_EQ(l->LePointDessin(0)->AngleHab, foundation::NormaliseAngle(-angle));
  EXPECT_EQ(Visee(c_, "1-2")->SensCoupe, -1);
  f->DroiteBtn->click();
  EXPECT_DOUBLE_EQ(l->LePointDessin(0)->AngleHab, angle);
  EXPECT_EQ(Visee(c_, "1-2")->SensCoupe, 1);
  f->close();
}

// Abandoning the direction mode by its button, by another mode or by
// closing gives back the section's record and every shot's direction.
TEST_F(EditeursCoupe, AbandonDuModeSens) {
  const struct Cas {
    const char* nom;
    std::function<void(TFicheDessinAltiOrManu&)> sortie;
  } cas[] = {
      {"AbandonSensBtn", [](TFicheDessinAltiOrManu& f) { f.AbandonSensBtn->click(); }},
      {"un autre mode", [](TFicheDessinAltiOrManu& f) { f.SelectBtn->click(); }},
      {"la fermeture", [](TFicheDessinAltiOrManu& f) { f.close(); }},
  };
  Prend(Pente());
  TDonneesCoupeLong* s = Globale();
  s->AngleCoupeProj = pi / 2;
  s->EchelleDessin = 500;
  LigneDeCoupe(*s, {"E-1", "1-2", "2-3", "3-4"});
  // A shot already forced: the section's entry gives it back at opening.
  Visee(c_, "3-4")->SensDessinCoupeOr = -2;
  s->MajListeViseesCoupe(c_->Visees);
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    auto f = Ouvre<TFicheDessinAltiOrManu>(s);
    const std::string avant = Octets(*s);
    const auto sens = Sens();
    ASSERT_EQ(sens.at("3-4"), -2);
    f->BtnInverseVisees->click();
    CliqueVisee(*f, "E-1");
    CliqueVisee(*f, "1-2", Qt::ControlModifier);
    f->GaucheBtn->click();
    CliqueVisee(*f, "3-4");
    f->DroiteBtn->click();
    ASSERT_NE(Octets(*s), avant);
    ASSERT_NE(Sens(), sens);
    k.sortie(*f);
    EXPECT_FALSE(f->Modele.InverseTopo);
    EXPECT_EQ(Octets(*s), avant);
    EXPECT_EQ(Sens(), sens);
    EXPECT_EQ(Marquees(c_), "");
    if (f->isVisible()) f->close();
  }
}

// Validated directions stay; saving an oriented section whose direction
// was never set, once it has lines, stores its shots' mean direction.
TEST_F(EditeursCoupe, ValidationEtEnregistrement) {
  Prend(Petite());
  testsupport::DossierTemp dossier;
  const std::string chemin = dossier.Fichier("sens.cav");
  auto& doc = survey::ContexteSurvey().Document;
  doc.DemandeNomFichier = true;
  doc.NomFichierCourant.clear();
  TDonneesCoupeLong* s = Globale();
  LigneDeCoupe(*s, {"E-1", "1-2"});
  ASSERT_LT(s->AngleCoupeProj, -900);
  {
    auto f = Ouvre<TFicheDessinAltiOrManu>(s);
    f->BtnInverseVisees->click();
    CliqueVisee(*f, "1-2");
    f->GaucheBtn->click();
    f->ValideSensBtn->click();
    EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsAucun);
    EXPECT_FALSE(f->SensViseesBox->isVisible());
    EXPECT_TRUE(f->SauveBtn->isVisible());
    EXPECT_TRUE(f->SauveBtn->isEnabled());
    scripte_.QueueFile(chemin);
    QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(doc.DocumentModifie) << ::testing::PrintToString(scripte_.Messages());
    f->close();
  }
  std::unique_ptr<survey::TReseau> relu = survey::OuvreReseau(chemin);
  ASSERT_NE(relu, nullptr);
  survey::TCavite* c = relu->UneCavite(1);
  const TDonneesCoupeLong& lue = *drawing::AnnexeDessin(c)->LeDessinAltiOr;
  EXPECT_DOUBLE_EQ(lue.AngleCoupeProj, pi / 2);
  ASSERT_EQ(lue.ViseesCoupe.Count(), 1);
  EXPECT_EQ(Nom(lue.LaViseeCoupe(0)), "1-2");
  EXPECT_EQ(lue.SensViseeCoupe(0), -2);
  EXPECT_EQ(Visee(c, "1-2")->SensDessinCoupeOr, -2);
  doc.ReseauCourant = &N.R();
}

// A drawing imported into an oriented elevation: the section's entries
// follow the shots' forced directions once something was copied, not when
// the selection was abandoned.
TEST_F(EditeursCoupe, ImportDansUneCoupeOrientee) {
  Prend(Pente());
  testsupport::DossierTemp dossier;
  const std::string autre = dossier.Fichier("autre.cav");
  testsupport::EcritOctets(autre, "x");
  editor::GardePortsEditeur ports;
  std::vector<std::string> journal;
  editor::ContexteEditor().Ports.ImportDessinAutre = [&] {
    return std::make_unique<ImportFactice>(journal, [this] { Visee(c_, "2-3")->SensDessinCoupeOr = -1; });
  };
  TDonneesCoupeLong* s = Globale();
  auto f = Ouvre<TFicheDessinAltiOrManu>(s);
  const auto entrees = [s] {
    std::vector<std::string> v;
    for (int i = 0; i < s->ViseesCoupe.Count(); ++i) v.push_back(Nom(s->LaViseeCoupe(i)));
    return v;
  };
  for (const bool valide : {false, true}) {
    SCOPED_TRACE(valide ? "copié" : "abandonné");
    scripte_.QueueFile(autre);
    // The fake import loads nothing: the window shows the open network,
    // whose forced directions its opening resets; one is forced while it
    // is open.
    Repond<editor::TFicheSelectDessin>([this, valide](editor::TFicheSelectDessin& w) {
      EXPECT_EQ(foundation::ContexteFoundation().Vue.TypeDessinCourant, TTypeDeDessin::tddAltiOr);
      Visee(c_, "1-2")->SensDessinCoupeOr = 2;
      if (valide) w.ValideImport();
      w.reject();
    });
    f->ImportDessinBtn->click();
    const std::vector<std::string> attendues = valide ? std::vector<std::string>{"1-2", "2-3"} : std::vector<std::string>{};
    EXPECT_EQ(entrees(), attendues);
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"charge", "fin", "charge", "fin copie"}));
  f->close();
}

// A calibration begun in the direction mode abandons it; the mode then
// taken again is ModifCoupeBtn's, the entry before BtnInverseVisees.
TEST_F(EditeursCoupe, CalageDepuisLeModeSens) {
  Prend(Pente());
  auto f = Ouvre<TFicheDessinAltiOrManu>(Globale());
  ASSERT_GE(f->ListeBtn.size(), 11u);
  EXPECT_EQ(f->ListeBtn[9].UnBouton, f->ModifCoupeBtn);
  EXPECT_EQ(f->ListeBtn[10].UnBouton, f->BtnInverseVisees);
  f->BtnInverseVisees->click();
  CliqueVisee(*f, "1-2");
  f->GaucheBtn->click();
  f->InitCalageNote(false);
  EXPECT_FALSE(f->Modele.InverseTopo);
  EXPECT_FALSE(f->BtnInverseVisees->isChecked());
  EXPECT_EQ(Visee(c_, "1-2")->SensDessinCoupeOr, 1);
  // The calibration ends: the controls come back with the previous mode.
  f->InitCalageNote(true);
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsAucun);
  f->close();
}

// ModifCoupeBtn: a shot of a partial section unmarked in the selection
// window leaves the section; the editor draws the elevation again.
TEST_F(EditeursCoupe, EmpriseModifiee) {
  Prend(Pente());
  TDonneesCoupeLong* s = Section(TTypeDeDessin::tddAltiOr, true, "P", {"E-1", "1-2", "2-3"});
  auto f = Ouvre<TFicheDessinAltiOrManu>(s);
  survey::ContexteSurvey().Document.DocumentModifie = false;
  const survey::TVisee* retiree = Visee(c_, "2-3");
  Repond<editor::TFicheSelectCavitesCoupe>([retiree](editor::TFicheSelectCavitesCoupe& d) {
    QApplication::processEvents();
    EXPECT_FALSE(foundation::EstDessinAlti());
    EXPECT_TRUE(retiree->Marque);
    const foundation::TPoint e = foundation::PtTopoVersEcran(foundation::PtTopoXY(
        (retiree->PtOrigCalc->X + retiree->PtCalc->X) / 2, (retiree->PtOrigCalc->Y + retiree->PtCalc->Y) / 2));
    QTest::mouseClick(d.BaseDessin, Qt::LeftButton, Qt::ControlModifier, QPoint(e.X, e.Y));
    EXPECT_FALSE(retiree->Marque);
    d.ValidBtn->click();
  });
  f->ModifCoupeBtn->click();
  EXPECT_EQ(foundation::ContexteFoundation().Vue.TypeDessinCourant, TTypeDeDessin::tddAltiOr);
  ASSERT_EQ(s->ViseesCoupe.Count(), 2);
  EXPECT_EQ(Nom(s->LaViseeCoupe(0)), "E-1");
  EXPECT_EQ(Nom(s->LaViseeCoupe(1)), "1-2");
  EXPECT_EQ(s->ViseesDeRef().Count(), 2);
  EXPECT_FALSE(f->ModifCoupeBtn->isChecked());
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_EQ(Marquees(c_), "");
  f->close();
}

// On a 1280 x 1024 screen, less a title bar, each editor fits and shows
// every control of its tool column whole: the plan editor, the elevation
// editor with ModifCoupeBtn and the oriented one with BtnInverseVisees as
// well; the direction buttons of the oriented one show inside the window.
TEST_F(EditeursCoupe, TientDansUnEcranDe1024Pixels) {
  constexpr int hauteur = 1024 - 40;  // a title bar
  Prend(Pente());
  const auto verifie = [&](editor::TFicheDessinManu& f, const char* etat) {
    SCOPED_TRACE(etat);
    EXPECT_LE(f.minimumSizeHint().height(), hauteur);
    EXPECT_LE(f.sizeHint().height(), hauteur);
    f.resize(1280, hauteur);
    QApplication::processEvents();
    EXPECT_EQ(f.height(), hauteur);
    int bas = 0;
    for (QWidget* w : f.findChildren<QWidget*>()) {
      if (!w->isVisibleTo(&f) || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w))) continue;
      EXPECT_EQ(w->visibleRegion(), QRegion(w->rect())) << w->objectName().toStdString() << " caché en partie";
      bas = std::max(bas, w->mapTo(&f, QPoint(0, w->height())).y());
    }
    EXPECT_GT(bas, hauteur / 2);
    EXPECT_LE(bas, f.height());
  };
  {
    auto f = OuvreEditeur<editor::TFicheDessinGeneral>();
    verifie(*f, "plan");
    f->close();
  }
  {
    auto f = Ouvre<TFicheDessinAltiManu>(Section(TTypeDeDessin::tddAltiDev, true, "P", {"E-1", "1-2"}));
    ASSERT_TRUE(f->ModifCoupeBtn->isVisible());
    verifie(*f, "coupe partielle");
    f->close();
  }
  auto f = Ouvre<TFicheDessinAltiOrManu>(Globale());
  ASSERT_TRUE(f->ModifCoupeBtn->isVisible());
  verifie(*f, "coupe orientée");
  f->BtnInverseVisees->click();
  QApplication::processEvents();
  ASSERT_TRUE(f->SensViseesBox->isVisible());
  for (QToolButton* b : f->SensViseesBox->findChildren<QToolButton*>())
    EXPECT_LE(b->mapTo(f.get(), QPoint(0, b->height())).y(), 1024) << b->objectName().toStdString();
  f->close();
}

}  // namespace
