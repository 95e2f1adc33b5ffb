// The drawing editor's creation of elements, driven offscreen with clicks at
// the pixels the view transform gives for ground positions: the click
// sequence of each mode and what it stores, snapping and its ties, the
// fill's tools, abandon, the scale asked before the first element, points
// tied to the survey through a save and a recomputation, the shots chosen
// for the drawing, an error during a validation, the pattern box, and
// mouse moves that repaint only the overlay.
#include <gtest/gtest.h>

#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <stdexcept>

#include "drawing/contexte_drawing.h"
#include "drawing/def_symbole.h"
#include "drawing/dessin_ligne.h"
#include "drawing/dessin_remplissage.h"
#include "drawing/dessin_symbole.h"
#include "drawing/dessin_texte.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/objet_trait.h"
#include "drawing/point_compo.h"
#include "drawing/point_dessin.h"
#include "editor/contexte_editor.h"
#include "editor/windows/echelle_texte_dlg.h"
#include "editor/windows/fiche_dessin_general.h"
#include "foundation/contexte_foundation.h"
#include "survey/fichier_reseau.h"
#include "survey/reseau.h"
#include "tests/editor/windows/outils_editeur.h"
#include "tests/support/dossier_temp.h"
#include "views/motifs/choix_motif_dlg.h"

namespace {

using namespace essaifenetres;
using editor::TTypeDeSaisie;
using drawing::TObjetDonneesBasique;

// The plan editor; a test may make the tying of a point fail.
class Editeur : public editor::TFicheDessinGeneral {
 public:
  using editor::TFicheDessinGeneral::TFicheDessinGeneral;
  int PanneAuPoint = -1;
  int PointsLies = 0;
  void RattachePoint2Visee(drawing::TPointDessin& p) override {
    if (PointsLies++ == PanneAuPoint) throw std::runtime_error("panne du rattachement");
    TFicheDessinGeneral::RattachePoint2Visee(p);
  }
};

// An object of a layer that counts how often it is drawn.
class Compteur : public drawing::TObjetDessin {
 public:
  int Traces = 0;
  void DessineCetObjet(platform::Canvas&) override { ++Traces; }
  bool EstValidable() const override { return true; }
  bool TailleIndifferente() const override { return true; }
};

class Saisies : public SaisiesDessin {
 protected:
  std::unique_ptr<Editeur> Ouvre() { return OuvreA500<Editeur>(); }
  void Clic(Editeur& f, double x, double y) { CliqueSurLeSol(f, x, y); }
};

// One table of click sequences, each with what it stores.
TEST_F(Saisies, SequencesDeClics) {
  c_ = Petite();
  using F = Editeur;
  struct Cas {
    const char* nom;
    std::function<void(F&)> sequence;
    std::vector<std::string> attendu;
  };
  const auto t = [](F& f, Qt::Key k) { QTest::keyClick(&f, k); };
  const Cas cas[] = {
      {"deux clics au même point font un point",
       [&](F& f) {
         f.LigneBtn->click();
         Accroche(f, false, "0");
         Clic(f, 5, 5);
         Clic(f, 5, 5);
         Clic(f, 12, 7);
         t(f, Qt::Key_Return);
       },
       {"ligne [dessin] : (5.0,5.0) (12.0,7.0)"}},
      {"trois clics près de trois stations",
       [&](F& f) {
         f.LigneBtn->click();
         Accroche(f, false, "1 m");
         Clic(f, 0.3, 0.2);
         Clic(f, 10.2, -0.3);
         Clic(f, 19.8, 0.4);
         t(f, Qt::Key_Return);
       },
       {"ligne [dessin] : E 1 2"}},
      {"l'accroche temporaire ne sert qu'au premier point",
       [&](F& f) {
         f.LigneBtn->click();
         Accroche(f, true, "1 m");
         Clic(f, 0.3, 0.2);
         Clic(f, 10.2, -0.3);
         Clic(f, 19.8, 0.4);
         t(f, Qt::Key_Return);
       },
       {"ligne [dessin] : E (10.2,-0.3) (19.8,0.4)"}},
      {"F sur une ligne de deux points ne fait rien",
       [&](F& f) {
         f.LigneBtn->click();
         Accroche(f, false, "0");
         Clic(f, 5, 5);
         Clic(f, 12, 7);
         t(f, Qt::Key_F);
         t(f, Qt::Key_Return);
       },
       {"ligne [dessin] : (5.0,5.0) (12.0,7.0)"}},
      {"F sur trois points ajoute le premier, même hors de l'écran",
       [&](F& f) {
         f.LigneBtn->click();
         Accroche(f, false, "0");
         Clic(f, 5, 5);
         Clic(f, 12, 7);
         Clic(f, 15, 2);
         // The first point leaves the screen.
         const foundation::TPoint e = foundation::PtTopoVersEcran(N.Point(c_, "3")->PtTopo());
         f.Noyau().ZoomeSurPoint(e.X, e.Y, 0.1);
         ASSERT_GT(std::abs(foundation::DessinVersEcran(D(5, 5)).X), f.BaseDessin->width());
         t(f, Qt::Key_F);
         t(f, Qt::Key_Return);
       },
       {"ligne [dessin] : (5.0,5.0) (12.0,7.0) (15.0,2.0) (5.0,5.0)"}},
      {"D accroche un clic sans accroche",
       [&](F& f) {
         f.LigneBtn->click();
         Accroche(f, true, "1 m");
         f.AccrocheTmpBtn->click();
         Clic(f, 5, 5);
         const foundation::TPoint e = foundation::PtTopoVersEcran(N.Point(c_, "B1")->PtTopo());
         Bouge(f, e.X + 3, e.Y - 2);
         t(f, Qt::Key_D);
         Clic(f, 12, 12);
         t(f, Qt::Key_Return);
       },
       {"ligne [dessin] : (5.0,5.0) B1 (12.0,12.0)"}},
      {"un style d'habillage va au calque d'habillage",
       [&](F& f) {
         auto* style = static_cast<drawing::TObjetTrait*>(Bib().ListeTraits.UnObjet(1));
         const int32_t plan = style->CoupePlan;
         style->CoupePlan = plan + 10;
         editor::ContexteEditorWindows().Reglages.TraitCourant = style;
         f.LigneBtn->click();
         Accroche(f, false, "0");
         Clic(f, 5, 5);
         Clic(f, 12, 7);
         t(f, Qt::Key_Return);
         style->CoupePlan = plan;
       },
       {"ligne [habillage] : (5.0,5.0) (12.0,7.0)"}},
      {"un texte avec flèche demande trois points",
       [&](F& f) {
         RepondTexteAvec("Entrée", false, true);
         f.TextBtn->click();
         Clic(f, 15, 15);
         EXPECT_FALSE(f.ValidBtn->isEnabled());
         // Backspace on a fixed text of two points: it follows the mouse again.
         t(f, Qt::Key_Backspace);
         EXPECT_FALSE(f.Noyau().DessinDeplTmp == nullptr || f.Noyau().DessinDeplTmp->EstFixe);
         Clic(f, 15, 15);
         Clic(f, 22, 5);
         EXPECT_TRUE(f.ValidBtn->isEnabled());
         // The next text's dialog is cancelled.
         RepondTexte(nullptr);
         t(f, Qt::Key_Return);
         EXPECT_EQ(f.TypeDeSaisie, TTypeDeSaisie::tsAucun);
       },
       {"texte «Entrée» -1 [texte] : (15.0,15.0) (22.0,5.0)"}},
      {"un texte sur courbe",
       [&](F& f) {
         RepondTexteAvec("Galerie", true, false);
         f.TextBtn->click();
         Clic(f, 10, 12);
         EXPECT_EQ(f.TypeDeSaisie, TTypeDeSaisie::tsTexteCourbe);
         // Backspace with one curve point: a moving text again.
         t(f, Qt::Key_Backspace);
         EXPECT_EQ(f.TypeDeSaisie, TTypeDeSaisie::tsTexte);
         EXPECT_TRUE(f.Modele.SaisieDeplace);
         Clic(f, 10, 12);
         EXPECT_FALSE(f.ValidBtn->isEnabled());
         Clic(f, 15, 14);
         Clic(f, 20, 12);
         RepondTexte(nullptr);
         t(f, Qt::Key_Return);
       },
       {"texte «Galerie» -2 [texte] : (10.0,12.0) (15.0,14.0) (20.0,12.0)"}},
      {"un texte d'altitude absolue",
       [&](F& f) {
         N.Point(c_, "1")->Z = 123.6;
         ChoisitMenu(1);
         f.InfoTopoBtn->click();
         EXPECT_EQ(f.InfoTopoBtn->text(), QString::fromUtf8("Za"));
         Choisit(f.SensiBox, "1 m");
         // No station there: the mode waits.
         Clic(f, 5, 20);
         EXPECT_FALSE(f.Noyau().ObjetEnCours);
         Clic(f, 10.3, 0.2);
         EXPECT_TRUE(f.Noyau().ObjetEnCours);
         Clic(f, 12, 5);
         t(f, Qt::Key_Return);
       },
       {"texte «124 m» 1 [texte] : (12.0,5.0)"}},
      {"un texte du nom d'une station",
       [&](F& f) {
         ChoisitMenu(3);
         f.InfoTopoBtn->click();
         Choisit(f.SensiBox, "1 m");
         Clic(f, 19.6, 19.8);
         Clic(f, 24, 20);
         t(f, Qt::Key_Return);
         auto* texte = dynamic_cast<drawing::TDessinTexte*>(Nouveaux(0).back()->LObjetDessin);
         ASSERT_NE(texte, nullptr);
         EXPECT_TRUE(texte->tdEstPolygo);
         EXPECT_EQ(texte->tdPointPolyRef, N.Point(c_, "B2"));
       },
       {"texte «B2» 3 [texte] : (24.0,20.0)"}},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    auto f = Ouvre();
    const size_t avant = NombreElements();
    k.sequence(*f);
    std::vector<std::string> stockes;
    for (TObjetDonneesBasique* e : Nouveaux(avant)) stockes.push_back(Decrit(*e));
    EXPECT_EQ(stockes, k.attendu);
    EXPECT_FALSE(f->Noyau().ObjetEnCours);
    EXPECT_TRUE(scripte_.Messages().empty()) << ::testing::PrintToString(scripte_.Messages());
  }
}


// Snapping: a snap point exactly at the radius snaps, one just beyond it
// does not, and of two equally near snap points the later in layer order
// wins.
TEST_F(Saisies, AccrocheAuRayonEtEgalites) {
  c_ = Petite();
  auto f = Ouvre();
  f->LigneBtn->click();
  Accroche(*f, false, "1 m");
  // A click pixel and its drawing position.
  const foundation::TPoint e = foundation::PtTopoVersEcran(N.Point(c_, "B3")->PtTopo());
  const foundation::TPoint px{e.X + 200, e.Y + 150};
  const foundation::TPoint q = foundation::EcranVersDessin(px);
  // Snap points of their own (the stations' are far away).
  const auto compo = [&](foundation::TPoint d) {
    foundation::TPointTopo sol;
    foundation::DessinVersPtTopo(d, sol);
    auto* o = static_cast<drawing::TPointCompo*>(
        f->Noyau().AjouteObjetDessin(odCompos, std::make_unique<drawing::TPointCompo>(sol.X, sol.Y)));
    EXPECT_EQ(o->PtLoc(), d);
    return o;
  };
  const auto distance = [&](drawing::TPointCompo* o) {
    drawing::TInfoObjet info;
    o->DistanceObjet(px.X, px.Y, info);
    return info.D;
  };
  const auto clic = [&] {
    f->Noyau().DerPointClique = q;
    f->Noyau().XSourisVd = px.X;
    f->Noyau().YSourisVd = px.Y;
    f->AccrocheAuCompo();
    return f->Noyau().DerPointClique;
  };
  drawing::TPointCompo* a = compo({q.X + 700, q.Y + 300});
  const double d = distance(a);
  // The radius exactly at the distance: the point snaps.
  double r = d / 1000;
  while (r * 1000 < d) r = std::nextafter(r, 1e9);
  f->Noyau().FixeRayonAccroche(r);
  EXPECT_EQ(clic(), a->PtLoc());
  // Just below the distance: the click keeps its position.
  double r2 = d / 1000;
  while (r2 * 1000 >= d) r2 = std::nextafter(r2, 0.0);
  f->Noyau().FixeRayonAccroche(r2);
  EXPECT_EQ(clic(), q);
  // Two points at the same distance: the later one.
  drawing::TPointCompo* b = compo({q.X - 700, q.Y - 300});
  ASSERT_EQ(distance(b), d);
  f->Noyau().FixeRayonAccroche(r);
  EXPECT_EQ(clic(), b->PtLoc());
  // A nearer point wins wherever it stands in the layer.
  drawing::TPointCompo* pres = compo({q.X + 100, q.Y});
  auto& compos = f->Noyau().LeCalque(odCompos).ObjetsDessines;
  std::rotate(compos.begin(), compos.end() - 1, compos.end());
  EXPECT_EQ(clic(), pres->PtLoc());
}

// The fill's tools: lines picked in and out, closed shapes refused, new
// lines drawn with the temporary snap for their first point, validation
// only once the lines close an outline, and what is stored.
TEST_F(Saisies, Remplissage) {
  c_ = Petite();
  drawing::TObjetMotifdeBase* trait = Bib().ListeTraits.UnObjet(0);
  TObjetDonneesBasique* haut = LigneStockee(trait, {{0, 5}, {30, 5}});
  // A closed shape: never picked.
  drawing::TObjetTrait ferme;
  ferme.NumMotif = 0;
  LigneStockee(&ferme, {{-10, 20}, {-5, 20}, {-5, 25}, {-10, 25}});
  auto f = Ouvre();
  const std::string avant = Octets(Plan(c_));
  const size_t n = NombreElements();
  f->RemplirBtn->click();
  // Lines are picked first.
  EXPECT_TRUE(f->SelectPolyBtn->isChecked());
  EXPECT_TRUE(f->Modele.SelectPoly());
  Choisit(f->SensiBox, "1 m");
  const auto dansLeRempli = [&](const TObjetDonneesBasique* e) {
    if (!f->NouvelObjetRempli) return false;
    const auto& l = f->NouvelObjetRempli->ListeLignes;
    return std::find(l.begin(), l.end(), e->LObjetDessin) != l.end();
  };
  Clic(*f, 15, 5.2);
  EXPECT_TRUE(f->Modele.RemplissageEnCours());
  EXPECT_TRUE(dansLeRempli(haut));
  // Picked twice: out of the fill.
  Clic(*f, 15, 5.2);
  EXPECT_FALSE(dansLeRempli(haut));
  Clic(*f, 15, 5.2);
  EXPECT_TRUE(dansLeRempli(haut));
  // The closed shape stays out.
  Clic(*f, -5.2, 22);
  ASSERT_EQ(f->NouvelObjetRempli->ListeLignes.size(), 1u);
  // New lines: the temporary snap for each first point.
  f->NouvelleLigneBtn->click();
  EXPECT_FALSE(f->Modele.SelectPoly());
  EXPECT_TRUE(f->AccrocheTmpBtn->isChecked());
  EXPECT_TRUE(f->Modele.SensiActive);
  Clic(*f, 5, 10);
  EXPECT_FALSE(f->Modele.SensiActive);
  Clic(*f, 5, 0.5);
  EXPECT_TRUE(f->ValidLigneBtn->isEnabled());
  f->ValidLigneBtn->click();
  EXPECT_TRUE(f->AccrocheTmpBtn->isChecked());
  EXPECT_TRUE(f->Modele.SensiActive);
  EXPECT_FALSE(f->ValidLigneBtn->isEnabled());
  EXPECT_FALSE(f->ValidBtn->isEnabled());
  Clic(*f, 25, 10);
  Clic(*f, 25, 0.5);
  f->ValidLigneBtn->click();
  EXPECT_FALSE(f->ValidBtn->isEnabled());
  Clic(*f, 3, 1.5);
  Clic(*f, 27, 1.5);
  // Four lines close the outline.
  EXPECT_TRUE(f->ValidBtn->isEnabled());
  QTest::keyClick(f.get(), Qt::Key_Return);
  EXPECT_FALSE(f->Modele.RemplissageEnCours());
  const std::vector<TObjetDonneesBasique*> nouveaux = Nouveaux(n);
  ASSERT_EQ(nouveaux.size(), 4u);
  auto* rempli = dynamic_cast<drawing::TObjetDonneesRemplir*>(nouveaux.back());
  ASSERT_NE(rempli, nullptr);
  EXPECT_EQ(rempli->MotifDessin, editor::ContexteEditorWindows().Reglages.RempliCourant);
  ASSERT_EQ(rempli->ListePoly.size(), 4u);
  EXPECT_EQ(rempli->ListePoly[0], haut);
  const char* const lignes[] = {"ligne [dessin] : (5.0,10.0) (5.0,0.5)", "ligne [dessin] : (25.0,10.0) (25.0,0.5)",
                                "ligne [dessin] : (3.0,1.5) (27.0,1.5)"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rempli->ListePoly[i + 1], nouveaux[i]);
    EXPECT_EQ(Decrit(*nouveaux[i]), lignes[i]);
    EXPECT_EQ(nouveaux[i]->MotifDessin, nullptr);
  }
  EXPECT_NE(Octets(Plan(c_)), avant);
  // Back to picking lines for the next fill.
  EXPECT_TRUE(f->SelectPolyBtn->isChecked());
}

// Backspace in a fill: the last point of the line in progress, then the
// line itself once it has one point left, then the line before, reopened.
TEST_F(Saisies, RetourArriereDansUneSurface) {
  c_ = Petite();
  auto f = Ouvre();
  drawing::TCalque& dessin = f->Noyau().LeCalque(odDessin);
  const int objets = dessin.NombreObjets();
  f->RemplirBtn->click();
  f->NouvelleLigneBtn->click();
  Accroche(*f, true, "0");
  Clic(*f, 5, 10);
  Clic(*f, 5, 0.5);
  f->ValidLigneBtn->click();
  drawing::TDessinRemplissage* rempli = f->NouvelObjetRempli;
  ASSERT_NE(rempli, nullptr);
  drawing::TDessinLigne* premiere = rempli->ListeLignes.at(0);
  Clic(*f, 25, 10);
  Clic(*f, 25, 5);
  Clic(*f, 25, 0.5);
  ASSERT_EQ(rempli->ListeLignes.size(), 2u);
  const auto points = [&] {
    std::vector<int> n;
    for (const drawing::TDessinLigne* l : rempli->ListeLignes) n.push_back(l->NombrePoints());
    return n;
  };
  const auto efface = [&] { QTest::keyClick(f.get(), Qt::Key_Backspace); };
  efface();
  EXPECT_EQ(points(), (std::vector<int>{2, 2}));
  efface();
  EXPECT_EQ(points(), (std::vector<int>{2, 1}));
  // One point left: the line goes and the first one is reopened.
  efface();
  EXPECT_EQ(points(), (std::vector<int>{2}));
  EXPECT_EQ(f->NouvelObjetDessin, premiere);
  EXPECT_EQ(f->Noyau().ObjetEdite, premiere);
  EXPECT_TRUE(f->Noyau().TraceDerPoint);
  efface();
  EXPECT_EQ(points(), (std::vector<int>{1}));
  efface();
  EXPECT_TRUE(points().empty());
  EXPECT_FALSE(f->EffaceBtn->isEnabled());
  EXPECT_EQ(f->Noyau().ObjetEdite, nullptr);
  // Only the fill is left in the layer; Esc takes it away.
  EXPECT_EQ(dessin.NombreObjets(), objets + 1);
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_EQ(dessin.NombreObjets(), objets);
  EXPECT_FALSE(f->Modele.RemplissageEnCours());
}

// Esc on an element in progress leaves the drawing's record as it was
// before the first click: a line, a fill with new lines over a picked one,
// a fixed text.
TEST_F(Saisies, AbandonLaisseLeDessinIntact) {
  c_ = Petite();
  TObjetDonneesBasique* haut = LigneStockee(Bib().ListeTraits.UnObjet(0), {{0, 5}, {30, 5}});
  auto f = Ouvre();
  drawing::TCalque& dessin = f->Noyau().LeCalque(odDessin);
  const int objets = dessin.NombreObjets();
  const std::string avant = Octets(Plan(c_));
  struct Cas {
    const char* nom;
    std::function<void()> sequence;
  };
  const Cas cas[] = {
      {"ligne",
       [&] {
         f->LigneBtn->click();
         Clic(*f, 5, 10);
         Clic(*f, 12, 14);
       }},
      {"surface",
       [&] {
         f->RemplirBtn->click();
         Choisit(f->SensiBox, "1 m");
         Clic(*f, 15, 5.2);
         f->NouvelleLigneBtn->click();
         Clic(*f, 5, 10);
         Clic(*f, 5, 0.5);
         f->ValidLigneBtn->click();
         Clic(*f, 25, 10);
       }},
      {"texte",
       [&] {
         RepondTexteAvec("Puits", false, false);
         f->TextBtn->click();
         Clic(*f, 8, 8);
       }},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    k.sequence();
    ASSERT_TRUE(f->AbandonBtn->isEnabled());
    // The text mode is prepared again: its next dialog is cancelled.
    if (f->TypeDeSaisie == TTypeDeSaisie::tsTexte) RepondTexte(nullptr);
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->Noyau().ObjetEnCours);
    EXPECT_FALSE(f->Modele.RemplissageEnCours());
    EXPECT_EQ(Octets(Plan(c_)), avant);
    // The layer holds what it held: the picked line, no fill, no new line.
    EXPECT_EQ(dessin.NombreObjets(), objets);
    EXPECT_EQ(haut->LObjetDessin->CalqueObjet, &dessin);
    EXPECT_EQ(f->Noyau().ObjetEdite, nullptr);
    EXPECT_EQ(f->Noyau().DessinDeplTmp, nullptr);
    if (f->TypeDeSaisie != TTypeDeSaisie::tsAucun) f->findChild<QToolButton*>(
        f->TypeDeSaisie == TTypeDeSaisie::tsLigne ? "LigneBtn" : "RemplirBtn")->click();
  }
}

// A drawing without a scale: the scale dialog comes first; cancelled, the
// message and no mode; given, the mode and the scale.
TEST_F(Saisies, EchelleAvantLePremierDessin) {
  c_ = Petite();
  auto f = OuvreEditeur<Editeur>();
  ASSERT_EQ(f->LeDessinUtile->EchelleDessin, -1);
  survey::ContexteSurvey().Document.DocumentModifie = false;
  Repond<editor::TEchelleTexteDlg>([](editor::TEchelleTexteDlg& d) { d.reject(); });
  f->LigneBtn->click();
  EXPECT_EQ(scripte_.Messages(), std::vector<std::string>{"Une échelle doit être définie avant le 1er dessin"});
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsAucun);
  EXPECT_FALSE(f->LigneBtn->isChecked());
  EXPECT_FALSE(f->imgMotif->isVisible());
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  scripte_.Clear();
  Repond<editor::TEchelleTexteDlg>([](editor::TEchelleTexteDlg& d) {
    d.EditEchelle->setText("250");
    d.accept();
  });
  f->SymbBtn->click();
  EXPECT_TRUE(scripte_.Messages().empty());
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsSymbole);
  EXPECT_EQ(f->LeDessinUtile->EchelleDessin, 250);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_EQ(f->SensibLabel->text(), QString::fromUtf8("0.25 m"));
}


// A line drawn over three shots, saved and read again: each point keeps its
// reference shot and offsets, the document saves again to the same bytes,
// and after the first shot is lengthened the points follow their shots.
TEST_F(Saisies, PointsRattachesAuLever) {
  c_ = Petite();
  testsupport::DossierTemp dossier;
  const std::string chemin = dossier.Fichier("rattache.cav");
  auto& doc = survey::ContexteSurvey().Document;
  doc.DemandeNomFichier = true;
  doc.NomFichierCourant.clear();
  struct Pose {
    std::string visee;
    double LHab, AngleHab, X;
  };
  std::vector<Pose> poses;
  {
    auto f = Ouvre();
    f->LigneBtn->click();
    Accroche(*f, false, "0");
    const size_t n = NombreElements();
    Clic(*f, 2, 1);
    Clic(*f, 18, 1);
    Clic(*f, 28, 1);
    QTest::keyClick(f.get(), Qt::Key_Return);
    ASSERT_EQ(Nouveaux(n).size(), 1u);
    for (const drawing::TPointDessin* p : Nouveaux(n).back()->Points) {
      ASSERT_NE(p->VisRefDessin, nullptr);
      poses.push_back({Nom(p->VisRefDessin), p->LHab, p->AngleHab, p->Xhab});
    }
    ASSERT_EQ(poses.size(), 3u);
    EXPECT_EQ(poses[0].visee, "E-1");
    EXPECT_EQ(poses[1].visee, "1-2");
    EXPECT_EQ(poses[2].visee, "2-3");
    scripte_.QueueFile(chemin);
    QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(doc.DocumentModifie) << ::testing::PrintToString(scripte_.Messages());
  }
  const auto octets = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::unique_ptr<survey::TReseau> relu = survey::OuvreReseau(chemin);
  ASSERT_NE(relu, nullptr);
  survey::TCavite* cave = relu->UneCavite(1);
  relu->LaCaviteActive = cave;
  doc.ReseauCourant = relu.get();
  doc.NomFichierCourant = chemin;
  relu->CalculeReseau();
  const auto ligne = [&] {
    auto& lignes = drawing::AnnexeDessin(cave)->LeDessinPlani->ListeDonneesDessin.LesMultiPoints;
    return lignes.UnObjet(lignes.Count() - 1);
  };
  ASSERT_EQ(ligne()->Points.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const drawing::TPointDessin* p = ligne()->LePointDessin(i);
    ASSERT_NE(p->VisRefDessin, nullptr);
    EXPECT_EQ(Nom(p->VisRefDessin), poses[static_cast<size_t>(i)].visee);
    EXPECT_EQ(p->LHab, poses[static_cast<size_t>(i)].LHab);
    EXPECT_EQ(p->AngleHab, poses[static_cast<size_t>(i)].AngleHab);
  }
  // Saved again from the editor (another name: the first file stays locked).
  const std::string second = dossier.Fichier("rattache2.cav");
  {
    auto g = OuvreEditeur<Editeur>();
    g->SauveBtnOK();
    doc.DemandeNomFichier = true;
    scripte_.QueueFile(second);
    QTest::keyClick(g.get(), Qt::Key_S, Qt::ControlModifier);
  }
  EXPECT_TRUE(octets(second) == octets(chemin));
  // The first shot 2 m longer: the editor computes the network again.
  for (survey::TVisee* v : cave->Visees)
    if (v->PtOrigCalc && v->PtCalc && Nom(v) == "E-1") v->Long += 2;
  auto h = OuvreEditeur<Editeur>();
  const auto* objet = dynamic_cast<const drawing::TDessinBasique*>(ligne()->LObjetDessin);
  ASSERT_NE(objet, nullptr);
  ASSERT_EQ(objet->NombrePoints(), 3);
  for (int i = 0; i < 3; ++i) {
    const drawing::TPointDessin* p = ligne()->LePointDessin(i);
    const survey::TPointSpeleo& s = *p->VisRefDessin->PointStation;
    const survey::TPointSpeleo& t = *p->VisRefDessin->PointVise;
    const double g = std::atan2(t.X - s.X, t.Y - s.Y) + p->AngleHab;
    const foundation::TPoint attendu = D(s.X + p->LHab * std::sin(g), s.Y + p->LHab * std::cos(g));
    EXPECT_LE(std::abs(objet->UnPointDeBase(i).XLoc - attendu.X), 1) << i;
    EXPECT_LE(std::abs(objet->UnPointDeBase(i).YLoc - attendu.Y), 1) << i;
  }
  // The points of the later shots moved 2 m east with their start station.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(ligne()->LePointDessin(i)->Xhab - poses[static_cast<size_t>(i)].X, i == 0 ? 0 : 2, 1e-9) << i;
  h.reset();
  doc.ReseauCourant = &N.R();
}

// Once shots are chosen for the drawing, new points tie only to them; the
// drawing's shots accept every shot again afterwards.
TEST_F(Saisies, VisesChoisiesPourLeDessin) {
  c_ = Petite();
  auto f = Ouvre();
  for (survey::TVisee* v : c_->Visees) v->Accrochable = v->PtOrigCalc && (Nom(v) == "1-2" || Nom(v) == "B1-B2");
  f->Modele.ToutesAccrochables = false;
  f->LigneBtn->click();
  Accroche(*f, false, "0");
  const size_t n = NombreElements();
  Clic(*f, 2, 1);
  Clic(*f, 35, 1);
  Clic(*f, 20, 25);
  QTest::keyClick(f.get(), Qt::Key_Return);
  ASSERT_EQ(Nouveaux(n).size(), 1u);
  std::vector<std::string> visees;
  for (const drawing::TPointDessin* p : Nouveaux(n).back()->Points) visees.push_back(Nom(p->VisRefDessin));
  EXPECT_EQ(visees, (std::vector<std::string>{"1-2", "1-2", "B1-B2"}));
  EXPECT_TRUE(c_->Visees.AccrocheToutesVisees);
}

// An error while a point is tied: reported once, the element dropped, the
// drawing as before; the next element is stored.
TEST_F(Saisies, ErreurPendantLaValidation) {
  c_ = Petite();
  auto f = Ouvre();
  const std::string avant = Octets(Plan(c_));
  const int objets = f->Noyau().LeCalque(odDessin).NombreObjets();
  f->LigneBtn->click();
  Accroche(*f, false, "0");
  Clic(*f, 5, 5);
  Clic(*f, 12, 7);
  Clic(*f, 15, 2);
  f->PanneAuPoint = f->PointsLies + 1;
  QTest::keyClick(f.get(), Qt::Key_Return);
  EXPECT_EQ(scripte_.Messages(), std::vector<std::string>{"panne du rattachement"});
  EXPECT_EQ(Octets(Plan(c_)), avant);
  EXPECT_EQ(f->Noyau().LeCalque(odDessin).NombreObjets(), objets);
  EXPECT_FALSE(f->Noyau().ObjetEnCours);
  EXPECT_EQ(f->Noyau().ObjetEdite, nullptr);
  EXPECT_EQ(f->NouvelObjetDessin, nullptr);
  EXPECT_FALSE(f->AbandonBtn->isEnabled());
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsLigne);
  const size_t n = NombreElements();
  Clic(*f, 5, 5);
  Clic(*f, 12, 7);
  QTest::keyClick(f.get(), Qt::Key_Return);
  ASSERT_EQ(Nouveaux(n).size(), 1u);
  EXPECT_EQ(Decrit(*Nouveaux(n).back()), "ligne [dessin] : (5.0,5.0) (12.0,7.0)");
  // Its vertices became snap points.
  for (const drawing::TPointDessin* p : Nouveaux(n).back()->Points) {
    const foundation::TPoint sommet{p->XLoc, p->YLoc};
    const auto& compos = f->Noyau().LeCalque(odCompos).ObjetsDessines;
    EXPECT_TRUE(std::any_of(compos.begin(), compos.end(), [&](const auto& o) {
      const auto* c = dynamic_cast<const drawing::TPointCompo*>(o.get());
      return c && c->PtLoc() == sommet;
    }));
  }
}

// The pattern box: the current style's preview and name, the chooser (key
// A, or a click on the box) making another style current, the line in
// progress taking it; the font of the text modes.
TEST_F(Saisies, BoiteDeMotif) {
  c_ = Petite();
  auto f = Ouvre();
  auto& r = editor::ContexteEditorWindows().Reglages;
  f->LigneBtn->click();
  ASSERT_NE(r.TraitCourant, nullptr);
  EXPECT_TRUE(f->imgMotif->isVisible());
  EXPECT_FALSE(f->editNomFonte->isVisible());
  EXPECT_EQ(f->imgMotif->toolTip(), QString::fromStdString(r.TraitCourant->DesignMotif));
  EXPECT_FALSE(f->imgMotif->pixmap().isNull());
  EXPECT_EQ(f->Modele.DerMotifEnCours, r.TraitCourant);
  // Another style of the chooser's first tab.
  const auto choisit = [](drawing::TObjetMotifdeBase* autreQue, drawing::TObjetMotifdeBase*& choisi) {
    Repond<views::TChoixMotifDlg>([autreQue, &choisi](views::TChoixMotifDlg& d) {
      for (int col = 0; col < d.NbreCols && !choisi; ++col) {
        d.GrilleMotifs->SelectionneCellule(col, 0);
        if (d.GrilleMotifs->vObjetselecte != autreQue) choisi = d.GrilleMotifs->vObjetselecte;
      }
      if (!choisi) {
        d.reject();
        return;
      }
      d.GrilleMotifs->Confirme();
    });
  };
  drawing::TObjetMotifdeBase* premier = nullptr;
  choisit(r.TraitCourant, premier);
  QTest::keyClick(f.get(), Qt::Key_A);
  ASSERT_NE(premier, nullptr);
  EXPECT_EQ(r.TraitCourant, premier);
  EXPECT_EQ(f->imgMotif->toolTip(), QString::fromStdString(premier->DesignMotif));
  // The line in progress takes the style chosen by a click on the box.
  Accroche(*f, false, "0");
  const size_t n = NombreElements();
  Clic(*f, 5, 5);
  drawing::TObjetMotifdeBase* second = nullptr;
  choisit(premier, second);
  QTest::mouseClick(f->imgMotif, Qt::LeftButton);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(f->NouvelObjetDessin->ObjetMotif, second);
  Clic(*f, 12, 7);
  QTest::keyClick(f.get(), Qt::Key_Return);
  ASSERT_EQ(Nouveaux(n).size(), 1u);
  EXPECT_EQ(Nouveaux(n).back()->MotifDessin, second);
  // A text mode shows the font and hides the save button.
  RepondTexte("abc");
  f->TextBtn->click();
  EXPECT_FALSE(f->imgMotif->isVisible());
  ASSERT_TRUE(f->editNomFonte->isVisible());
  ASSERT_NE(editor::ContexteEditor().Texte.FonteSaisie, nullptr);
  EXPECT_EQ(f->editNomFonte->text(), QString::fromStdString(editor::ContexteEditor().Texte.FonteSaisie->DesignMotif));
  EXPECT_FALSE(f->SauveBtn->isVisible());
}

// The survey-value button: each menu item's caption in its mode, the
// caption-less button out of it; no item chosen, no mode.
TEST_F(Saisies, BoutonDesValeursDuLever) {
  c_ = Petite();
  auto f = Ouvre();
  const char* const legendes[] = {"Zr", "Za", "Sl", "Id"};
  for (int i = 0; i < 4; ++i) {
    ChoisitMenu(i);
    f->InfoTopoBtn->click();
    EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsInfoTopo) << i;
    EXPECT_EQ(f->InfoTopoBtn->text(), QString::fromUtf8(legendes[i]));
    EXPECT_EQ(editor::ContexteEditorWindows().Reglages.TypeInfoTopo, i + 1);
    EXPECT_TRUE(f->editNomFonte->isVisible());
    f->InfoTopoBtn->click();
    EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsAucun) << i;
    EXPECT_EQ(f->InfoTopoBtn->text(), QString::fromUtf8("Info"));
  }
  QTimer::singleShot(0, [] {
    if (QWidget* m = QApplication::activePopupWidget()) QTest::keyClick(m, Qt::Key_Escape);
  });
  f->InfoTopoBtn->click();
  EXPECT_FALSE(f->InfoTopoBtn->isChecked());
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsAucun);
}

// A symbol: created by a click, following the mouse, turned, fixed by the
// next click, undone back to following, stored; the next one starts with
// its size and direction.
TEST_F(Saisies, Symbole) {
  c_ = Petite();
  auto f = Ouvre();
  auto& r = editor::ContexteEditorWindows().Reglages;
  f->SymbBtn->click();
  Accroche(*f, false, "0");
  const size_t n = NombreElements();
  Clic(*f, 12, 12);
  auto* symbole = dynamic_cast<drawing::TDessinSymbole*>(f->NouvelObjetDessin);
  ASSERT_NE(symbole, nullptr);
  EXPECT_EQ(f->Noyau().DessinDeplTmp, symbole);
  EXPECT_FALSE(symbole->EstFixe);
  EXPECT_FALSE(f->ValidBtn->isEnabled());
  const double orient = symbole->Orient;
  QTest::keyClick(f.get(), Qt::Key_Left);
  EXPECT_NEAR(symbole->Orient - orient, 2 * std::numbers::pi / 180, 1e-12);
  // It follows the mouse at each repaint.
  const foundation::TPoint e = foundation::PtTopoVersEcran(foundation::PtTopoXY(15, 15));
  Bouge(*f, e.X, e.Y);
  f->BaseDessin->repaint();
  EXPECT_EQ(foundation::TPoint({static_cast<int32_t>(symbole->PtCentre.X), static_cast<int32_t>(symbole->PtCentre.Y)}),
            foundation::EcranVersDessin(e));
  Clic(*f, 15, 15);
  EXPECT_TRUE(symbole->EstFixe);
  EXPECT_TRUE(f->ValidBtn->isEnabled());
  QTest::keyClick(f.get(), Qt::Key_Backspace);
  EXPECT_FALSE(symbole->EstFixe);
  EXPECT_EQ(f->Noyau().DessinDeplTmp, symbole);
  Clic(*f, 16, 15);
  const double longueur = symbole->Long, direction = symbole->Orient;
  QTest::keyClick(f.get(), Qt::Key_Return);
  ASSERT_EQ(Nouveaux(n).size(), 1u);
  EXPECT_EQ(Nouveaux(n).back()->MotifDessin, r.SymboleCourant);
  EXPECT_EQ(Nouveaux(n).back()->Points.Count(), 2);
  EXPECT_EQ(Decrit(*Nouveaux(n).back()).substr(0, 20), "symbole [habillage] ");
  EXPECT_EQ(r.DerLongSymbole, longueur);
  EXPECT_EQ(r.DerOrientSymbole, direction);
  Clic(*f, 25, 25);
  auto* suivant = dynamic_cast<drawing::TDessinSymbole*>(f->NouvelObjetDessin);
  ASSERT_NE(suivant, nullptr);
  if (!(suivant->Symbole && suivant->Symbole->DimFixe())) EXPECT_EQ(suivant->Long, longueur);
  EXPECT_EQ(suivant->Orient, direction);
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_EQ(f->Noyau().DessinDeplTmp, nullptr);
}

// Mouse moves while a line is drawn or a symbol follows the mouse repaint
// the overlay over the cached layers: no layer is drawn again.
TEST_F(Saisies, LaSourisNeRedessineQueLaSurcouche) {
  c_ = Petite();
  auto f = Ouvre();
  auto* compteur = static_cast<Compteur*>(f->Noyau().AjouteObjetDessin(odDessin, std::make_unique<Compteur>()));
  compteur->EnvelRect = {-1000000000, 1000000000, 1000000000, -1000000000};
  f->Noyau().RedessineVue();
  ASSERT_GT(compteur->Traces, 0);
  const auto bouge = [&] {
    const std::vector<drawing::TObjetDessin*> compos = [&] {
      std::vector<drawing::TObjetDessin*> v;
      for (const auto& o : f->Noyau().LeCalque(odCompos).ObjetsDessines) v.push_back(o.get());
      return v;
    }();
    const int traces = compteur->Traces;
    for (int i = 0; i < 20; ++i) {
      Bouge(*f, 300 + 7 * i, 400 + 3 * i);
      f->BaseDessin->repaint();
    }
    EXPECT_EQ(compteur->Traces, traces);
    std::vector<drawing::TObjetDessin*> apres;
    for (const auto& o : f->Noyau().LeCalque(odCompos).ObjetsDessines) apres.push_back(o.get());
    EXPECT_EQ(apres, compos);
  };
  f->LigneBtn->click();
  Clic(*f, 5, 5);
  Clic(*f, 12, 7);
  ASSERT_TRUE(f->Noyau().TraceDerPoint);
  bouge();
  QTest::keyClick(f.get(), Qt::Key_Escape);
  f->SymbBtn->click();
  Clic(*f, 12, 12);
  ASSERT_NE(f->Noyau().DessinDeplTmp, nullptr);
  bouge();
  QTest::keyClick(f.get(), Qt::Key_Escape);
}
}  // namespace
