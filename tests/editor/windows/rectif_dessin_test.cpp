// The drawing editor's selection and modification of elements, driven
// offscreen with presses, moves and releases at the pixels of ground
// positions, Ctrl as key events: the fill/line choice, the frame and
// multiple selections, vertex mode, the line cut, deletion with its
// questions, the abandon that gives the record back byte for byte, the
// reference shots of tsAxe, the points tied again after a station moved,
// and a modified document saved and read again.  Each editing case ends on
// the drawing's record, its elements described in words.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "drawing/dessin_ferme.h"
#include "drawing/dessin_ligne.h"
#include "drawing/dessin_remplissage.h"
#include "drawing/dessin_symbole.h"
#include "drawing/dessin_texte.h"
#include "drawing/elements_dessin.h"
#include "drawing/fonte.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/objet_trait.h"
#include "drawing/point_dessin.h"
#include "editor/contexte_editor.h"
#include "editor/efface_objets_dessin.h"
#include "editor/windows/fiche_dessin_general.h"
#include "foundation/contexte_foundation.h"
#include "survey/fichier_reseau.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "tests/editor/windows/outils_editeur.h"
#include "tests/support/dossier_temp.h"

namespace {

using namespace essaifenetres;
using drawing::TObjetDonneesBasique;
using editor::TTypeDeSaisie;
using Editeur = editor::TFicheDessinGeneral;

// An object of the drawing's layer of no class of the editor's.
class AutreObjet : public drawing::TDessinBasique {
 public:
  void DessineCetObjet(platform::Canvas&) override {}
};

class Rectifs : public SaisiesDessin {
 protected:
  Rectifs() { c_ = Petite(); }
  // The editor in selection mode, snapping at 1 m.
  std::unique_ptr<Editeur> Ouvre() {
    auto f = OuvreA500<Editeur>();
    f->SelectBtn->click();
    Choisit(f->SensiBox, "1 m");
    return f;
  }
  // The plan drawing emptied.
  void VideLeDessin() {
    Plan(c_).ListeDonneesDessin.PourTousObjets([](TObjetDonneesBasique& e) { e.effacer = true; });
    editor::EffaceObjetsDessin(Plan(c_));
  }
  drawing::TObjetMotifdeBase* Style() { return Bib().ListeTraits.UnObjet(0); }
  // A fill of the drawing bounded by stored lines.
  drawing::TObjetDonneesRemplir* RempliStocke(std::initializer_list<TObjetDonneesBasique*> lignes) {
    auto r = std::make_unique<drawing::TObjetDonneesRemplir>();
    r->MotifDessin = Bib().ListeRemplis.UnObjet(0);
    r->ListePoly.assign(lignes);
    return static_cast<drawing::TObjetDonneesRemplir*>(Plan(c_).ListeDonneesDessin.AjouteDonneesDessin(std::move(r)));
  }
  // A mouse event at a ground position; the button pressed during a move.
  static void Souris(Editeur& f, QEvent::Type t, Qt::MouseButton b, double x, double y, bool ctrl) {
    const foundation::TPoint e = foundation::PtTopoVersEcran(foundation::PtTopoXY(x, y));
    const Qt::MouseButtons tenus = t == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(b);
    QMouseEvent m(t, QPointF(e.X, e.Y), f.BaseDessin->mapToGlobal(QPointF(e.X, e.Y)),
                  t == QEvent::MouseMove ? Qt::NoButton : b, tenus, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    QApplication::sendEvent(f.BaseDessin, &m);
  }
  static void Appuie(Editeur& f, Qt::MouseButton b, double x, double y) {
    Souris(f, QEvent::MouseMove, Qt::NoButton, x, y, true);
    Souris(f, QEvent::MouseButtonPress, b, x, y, true);
  }
  static void Glisse(Editeur& f, Qt::MouseButton b, double x, double y) {
    Souris(f, QEvent::MouseMove, b, x, y, true);
  }
  static void Relache(Editeur& f, Qt::MouseButton b, double x, double y) {
    Souris(f, QEvent::MouseButtonRelease, b, x, y, true);
  }
  static void Ctrl(Editeur& f, bool bas) {
    if (bas)
      QTest::keyPress(&f, Qt::Key_Control, Qt::ControlModifier);
    else
      QTest::keyRelease(&f, Qt::Key_Control, Qt::NoModifier);
  }
  // The ground position, to the decimetre, of the drawing point a click at
  // (x, y) falls on.
  static std::string P(double x, double y) {
    foundation::TPointTopo sol;
    foundation::DessinVersPtTopo(foundation::EcranVersDessin(foundation::PtTopoVersEcran(foundation::PtTopoXY(x, y))),
                                 sol);
    char b[64];
    std::snprintf(b, sizeof b, "(%.1f,%.1f)", sol.X, sol.Y);
    return b;
  }
  // Every element of the drawing in words.
  std::vector<std::string> Dessin() {
    std::vector<std::string> v;
    for (TObjetDonneesBasique* e : Nouveaux(0)) v.push_back(Decrit(*e));
    return v;
  }
  static drawing::TObjetDessin* Objet(const TObjetDonneesBasique* e) { return e->LObjetDessin; }
};

// A line used by two fills: the click offers the choice; ChangeSelectBtn
// goes line, fill 1, fill 2, line; ValidSelectBtn on fill 2 takes it for
// modification; AbandonSelectBtn leaves nothing selected.
TEST_F(Rectifs, ChoixEntreLigneEtRemplissages) {
  TObjetDonneesBasique* mur = LigneStockee(Style(), {{10, -10}, {10, 10}});
  TObjetDonneesBasique* gauche = LigneStockee(nullptr, {{10, -10}, {0, -10}, {0, 10}, {10, 10}});
  TObjetDonneesBasique* droite = LigneStockee(nullptr, {{10, -10}, {30, -10}, {30, 10}, {10, 10}});
  drawing::TObjetDonneesRemplir* r1 = RempliStocke({mur, gauche});
  drawing::TObjetDonneesRemplir* r2 = RempliStocke({mur, droite});
  auto f = Ouvre();
  const std::string avant = Octets(Plan(c_));
  CliqueSurLeSol(*f, 10.3, 3);
  ASSERT_TRUE(f->SelectGrBox->isVisible());
  EXPECT_EQ(f->ObjetDessinSelecte, Objet(mur));
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsRectif);
  // A click while the choice is shown does nothing.
  CliqueSurLeSol(*f, 0.2, 3);
  EXPECT_EQ(f->ObjetDessinSelecte, Objet(mur));
  const std::vector<drawing::TObjetDessin*> cycle{Objet(r1), Objet(r2), Objet(mur), Objet(r1)};
  for (drawing::TObjetDessin* attendu : cycle) {
    f->ChangeSelectBtn->click();
    EXPECT_EQ(f->ObjetDessinSelecte, attendu);
    EXPECT_TRUE(attendu->Selecte);
  }
  f->ChangeSelectBtn->click();
  ASSERT_EQ(f->ObjetDessinSelecte, Objet(r2));
  EXPECT_FALSE(Objet(r1)->Selecte);
  f->ValidSelectBtn->click();
  EXPECT_FALSE(f->SelectGrBox->isVisible());
  EXPECT_TRUE(f->UnObjetRempliSelecte);
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsRemplir);
  EXPECT_EQ(f->NouvelObjetRempli, Objet(r2));
  EXPECT_TRUE(f->RemplissageEnCours);
  EXPECT_TRUE(editor::ContexteEditorWindows().Etats.EditionObjetExistant);
  EXPECT_TRUE(f->RemplirPanel->isVisible());
  // Esc: back to selecting, the record as it was.
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsRectif);
  EXPECT_FALSE(f->RemplissageEnCours);
  EXPECT_EQ(Octets(Plan(c_)), avant);
  // The choice abandoned: nothing selected.
  CliqueSurLeSol(*f, 10.3, -3);
  ASSERT_TRUE(f->SelectGrBox->isVisible());
  f->AbandonSelectBtn->click();
  EXPECT_FALSE(f->SelectGrBox->isVisible());
  EXPECT_EQ(f->ObjetDessinSelecte, nullptr);
  for (const auto& o : f->LeCalque(odDessin).ObjetsDessines) EXPECT_FALSE(o->Selecte);
  EXPECT_FALSE(editor::ContexteEditorWindows().Etats.EditionObjetExistant);
  EXPECT_FALSE(f->PoubelButon->isEnabled());
  EXPECT_EQ(Octets(Plan(c_)), avant);
}

// A click away from every object starts a frame; a frame catching one
// object acts as a click on it; one catching three selects them together.
TEST_F(Rectifs, SelectionParCadre) {
  TObjetDonneesBasique* l1 = LigneStockee(Style(), {{2, 5}, {8, 5}});
  TObjetDonneesBasique* l2 = LigneStockee(Style(), {{2, 8}, {8, 8}});
  TObjetDonneesBasique* l3 = LigneStockee(Style(), {{2, 11}, {8, 11}});
  auto f = Ouvre();
  const QString indice = f->ValidBtn->toolTip();
  // One line in the frame: taken for modification.
  CliqueSurLeSol(*f, 1, 4);
  EXPECT_TRUE(f->DebutCadre);
  EXPECT_EQ(f->ObjetDessinSelecte, nullptr);
  CliqueSurLeSol(*f, 9, 6);
  EXPECT_FALSE(f->DebutCadre);
  EXPECT_EQ(f->ObjetDessinSelecte, Objet(l1));
  EXPECT_TRUE(f->ListeObjetsSelectes.empty());
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsLigne);
  EXPECT_EQ(f->ObjetEdite, Objet(l1));
  QTest::keyClick(f.get(), Qt::Key_Escape);
  // Three lines: selected together, to be tied again or deleted.
  CliqueSurLeSol(*f, 1, 4);
  CliqueSurLeSol(*f, 9, 12);
  ASSERT_EQ(f->ListeObjetsSelectes.size(), 3u);
  for (TObjetDonneesBasique* l : {l1, l2, l3}) EXPECT_TRUE(Objet(l)->Selecte);
  EXPECT_TRUE(f->PoubelButon->isEnabled());
  EXPECT_TRUE(f->ValidBtn->isEnabled());
  EXPECT_TRUE(f->AbandonBtn->isEnabled());
  EXPECT_EQ(f->ValidBtn->toolTip(), QString::fromUtf8("régénère le rattachement des objets sélectionnés aux visées"));
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsRectif);
  // A click on one of them takes it out; a click on it again puts it back.
  CliqueSurLeSol(*f, 5, 8.2);
  EXPECT_EQ(f->ListeObjetsSelectes.size(), 2u);
  EXPECT_FALSE(Objet(l2)->Selecte);
  CliqueSurLeSol(*f, 5, 8.2);
  EXPECT_EQ(f->ListeObjetsSelectes.size(), 3u);
  // Esc: nothing selected, the hint back.
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_TRUE(f->ListeObjetsSelectes.empty());
  EXPECT_FALSE(Objet(l3)->Selecte);
  EXPECT_FALSE(f->ValidBtn->isEnabled());
  EXPECT_EQ(f->ValidBtn->toolTip(), indice);
}

// Vertex mode, Ctrl held: each case ends by validating the line and
// comparing the drawing's record.
TEST_F(Rectifs, ModeSommets) {
  using B = Qt::MouseButton;
  struct Cas {
    const char* nom;
    std::function<void(Editeur&)> gestes;
    // The line's record, once the view is set.
    std::function<std::string()> attendu;
  };
  // Beside the line: another whose end is 0.67 m from the line's, and one
  // whose vertex is a snap point 0.6 m off the line.
  const std::string k = "ligne [dessin] : (20.6,5.3) (20.6,15.0)";
  const std::string p = "ligne [dessin] : (15.0,5.6) (15.0,9.0)";
  const Cas cas[] = {
      {"un sommet du milieu glissé",
       [](Editeur& f) {
         Appuie(f, B::LeftButton, 10.2, 5.1);
         Glisse(f, B::LeftButton, 11, 7);
         Glisse(f, B::LeftButton, 12, 8);
         Relache(f, B::LeftButton, 12, 8);
       },
       [] { return "ligne [dessin] : (0.0,5.0) " + P(12, 8) + " (20.0,5.0)"; }},
      {"un bout appuyé et relâché sans bouger rejoint le bout proche d'une autre ligne",
       [](Editeur& f) {
         Appuie(f, B::LeftButton, 20, 5);
         Relache(f, B::LeftButton, 20, 5);
       },
       [] { return "ligne [dessin] : (0.0,5.0) (10.0,5.0) (20.6,5.3)"; }},
      {"un bout glissé ne rejoint rien",
       [](Editeur& f) {
         Appuie(f, B::LeftButton, 20, 5);
         Glisse(f, B::LeftButton, 20.3, 5.1);
         Relache(f, B::LeftButton, 20.3, 5.1);
       },
       [] { return "ligne [dessin] : (0.0,5.0) (10.0,5.0) " + P(20.3, 5.1); }},
      {"un clic droit près d'un sommet d'une ligne de trois points l'efface",
       [](Editeur& f) {
         Appuie(f, B::RightButton, 10.3, 4.8);
         Glisse(f, B::RightButton, 13, 2);
         Relache(f, B::RightButton, 13, 2);
       },
       [] { return "ligne [dessin] : (0.0,5.0) (20.0,5.0)"; }},
      {"un clic du milieu fait de même",
       [](Editeur& f) {
         Appuie(f, B::MiddleButton, 0.3, 5.2);
         Relache(f, B::MiddleButton, 0.3, 5.2);
       },
       [] { return "ligne [dessin] : (10.0,5.0) (20.0,5.0)"; }},
      {"un relâché sur un segment insère un sommet où il a lieu",
       [](Editeur& f) {
         Appuie(f, B::LeftButton, 4, 5.1);
         Glisse(f, B::LeftButton, 5, 5.2);
         Glisse(f, B::LeftButton, 6, 5.3);
         Relache(f, B::LeftButton, 6, 5.3);
       },
       [] { return "ligne [dessin] : (0.0,5.0) " + P(6, 5.3) + " (10.0,5.0) (20.0,5.0)"; }},
      {"près d'un point d'accroche, le sommet inséré s'y accroche",
       [](Editeur& f) {
         Appuie(f, B::LeftButton, 15.3, 5.4);
         Relache(f, B::LeftButton, 15.3, 5.4);
       },
       [] { return "ligne [dessin] : (0.0,5.0) (10.0,5.0) (15.0,5.6) (20.0,5.0)"; }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    VideLeDessin();
    TObjetDonneesBasique* ligne = LigneStockee(Style(), {{0, 5}, {10, 5}, {20, 5}});
    LigneStockee(Style(), {{20.6, 5.3}, {20.6, 15}});
    LigneStockee(Style(), {{15, 5.6}, {15, 9}});
    auto f = Ouvre();
    CliqueSurLeSol(*f, 15, 5.2);
    ASSERT_EQ(f->NouvelObjetDessin, Objet(ligne));
    ASSERT_TRUE(f->TraceDerPoint);
    Ctrl(*f, true);
    ASSERT_TRUE(editor::ContexteEditorWindows().Etats.ModeSommets);
    EXPECT_FALSE(f->TraceDerPoint);
    EXPECT_FALSE(f->PanelSaisie->isEnabled());
    EXPECT_FALSE(f->PanelZooms->isEnabled());
    c.gestes(*f);
    Ctrl(*f, false);
    EXPECT_FALSE(editor::ContexteEditorWindows().Etats.ModeSommets);
    EXPECT_TRUE(f->PanelSaisie->isEnabled());
    EXPECT_TRUE(f->PanelZooms->isEnabled());
    EXPECT_TRUE(f->TraceDerPoint);
    QTest::keyClick(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsRectif);
    EXPECT_EQ(Dessin(), (std::vector<std::string>{c.attendu(), k, p}));
  }
}

// A right press near a vertex of a two-point line deletes nothing, and the
// mouse is the window's again after the release: moves follow it, a right
// drag pans.
TEST_F(Rectifs, ClicDroitSurUneLigneDeDeuxPoints) {
  TObjetDonneesBasique* ligne = LigneStockee(Style(), {{0, 5}, {10, 5}});
  auto f = Ouvre();
  CliqueSurLeSol(*f, 5, 5.2);
  ASSERT_EQ(f->NouvelObjetDessin, Objet(ligne));
  Ctrl(*f, true);
  Appuie(*f, Qt::RightButton, 10.2, 5.1);
  EXPECT_TRUE(editor::ContexteEditorWindows().Etats.SommetSupprime);
  // Moves while the vertex is held are the vertex's: no pan.
  Glisse(*f, Qt::RightButton, 14, 9);
  EXPECT_FALSE(f->DeplacementEnCours);
  Relache(*f, Qt::RightButton, 14, 9);
  EXPECT_FALSE(editor::ContexteEditorWindows().Etats.SommetSupprime);
  EXPECT_EQ(f->NouvelObjetDessin->NombrePoints(), 2);
  Ctrl(*f, false);
  const double debut = foundation::ContexteFoundation().Vue.XDebVue;
  Souris(*f, QEvent::MouseButtonPress, Qt::RightButton, 3, 3, false);
  Souris(*f, QEvent::MouseMove, Qt::RightButton, 8, 3, false);
  EXPECT_TRUE(f->DeplacementEnCours);
  Souris(*f, QEvent::MouseButtonRelease, Qt::RightButton, 8, 3, false);
  EXPECT_NEAR(foundation::ContexteFoundation().Vue.XDebVue, debut - 5, 0.2);
  QTest::keyClick(f.get(), Qt::Key_Return);
  EXPECT_EQ(Dessin(), std::vector<std::string>{"ligne [dessin] : (0.0,5.0) (10.0,5.0)"});
}

// The line cut: each case cuts the line under modification and validates.
TEST_F(Rectifs, CoupeDeLigne) {
  drawing::TObjetTrait ferme;
  ferme.NumMotif = 0;
  struct Cas {
    const char* nom;
    bool styleFerme;
    double x, y;
    std::vector<std::string> attendu;
  };
  const Cas cas[] = {
      {"à un sommet du milieu, les deux moitiés le gardent", false, 10.2, 5.1,
       {"ligne [dessin] : (0.0,5.0) (10.0,5.0)", "ligne [dessin] : (10.0,5.0) (20.0,5.0)"}},
      {"au pied de la perpendiculaire, la nouvelle moitié y commence", false, 5, 5.4,
       {"ligne [dessin] : (0.0,5.0) (5.0,5.0)", "ligne [dessin] : (5.0,5.0) (10.0,5.0) (20.0,5.0)"}},
      {"à un bout, rien", false, 0.2, 5.1, {"ligne [dessin] : (0.0,5.0) (10.0,5.0) (20.0,5.0)"}},
      {"hors du rayon, rien", false, 5, 8, {"ligne [dessin] : (0.0,5.0) (10.0,5.0) (20.0,5.0)"}},
      {"une ligne fermée donne une moitié fermée", true, 10.2, 5.1,
       {"ligne [dessin] : (0.0,5.0) (10.0,5.0)", "ligne [dessin] : (10.0,5.0) (20.0,5.0)"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    VideLeDessin();
    TObjetDonneesBasique* ligne =
        LigneStockee(c.styleFerme ? static_cast<drawing::TObjetMotifdeBase*>(&ferme) : Style(), {{0, 5}, {10, 5}, {20, 5}});
    auto f = Ouvre();
    CliqueSurLeSol(*f, 15, 5.2);
    ASSERT_EQ(f->NouvelObjetDessin, Objet(ligne));
    ASSERT_TRUE(f->CouperLigneBtn->isVisible());
    f->CouperLigneBtn->click();
    EXPECT_TRUE(editor::ContexteEditorWindows().Etats.CoupeLigneActive);
    for (QToolButton* b : {f->ValidBtn, f->EffaceBtn, f->AbandonBtn, f->PoubelButon}) EXPECT_FALSE(b->isEnabled());
    CliqueSurLeSol(*f, c.x, c.y);
    drawing::TDessinLigne* moitie = editor::ContexteEditorWindows().Etats.LigneCoupee;
    if (c.attendu.size() == 2) {
      ASSERT_NE(moitie, nullptr);
      EXPECT_EQ(dynamic_cast<drawing::TDessinFerme*>(moitie) != nullptr, c.styleFerme);
      EXPECT_FALSE(f->CouperLigneBtn->isChecked());
      EXPECT_FALSE(f->CouperLigneBtn->isEnabled());
    } else {
      EXPECT_EQ(moitie, nullptr);
      f->CouperLigneBtn->click();
    }
    ASSERT_TRUE(f->ValidBtn->isEnabled());
    QTest::keyClick(f.get(), Qt::Key_Return);
    EXPECT_EQ(editor::ContexteEditorWindows().Etats.LigneCoupee, nullptr);
    EXPECT_EQ(Dessin(), c.attendu);
  }
}

// A line of a fill cut: the new half bounds the fill too, on screen and in
// the record.
TEST_F(Rectifs, CoupeDUneLigneDeRemplissage) {
  TObjetDonneesBasique* mur = LigneStockee(Style(), {{10, -10}, {10, 0}, {10, 10}});
  TObjetDonneesBasique* bord = LigneStockee(nullptr, {{10, -10}, {0, -10}, {0, 10}, {10, 10}});
  drawing::TObjetDonneesRemplir* rempli = RempliStocke({mur, bord});
  auto f = Ouvre();
  CliqueSurLeSol(*f, 10.3, 5);
  ASSERT_TRUE(f->SelectGrBox->isVisible());
  f->ValidSelectBtn->click();
  ASSERT_EQ(f->NouvelObjetDessin, Objet(mur));
  f->CouperLigneBtn->click();
  CliqueSurLeSol(*f, 10.2, 0.1);
  drawing::TDessinLigne* moitie = editor::ContexteEditorWindows().Etats.LigneCoupee;
  ASSERT_NE(moitie, nullptr);
  QTest::keyClick(f.get(), Qt::Key_Return);
  ASSERT_NE(moitie->ElementMontre(), nullptr);
  EXPECT_EQ(rempli->ListePoly, (std::vector<TObjetDonneesBasique*>{mur, bord, moitie->ElementMontre()}));
  const auto& lignes = static_cast<drawing::TDessinRemplissage*>(Objet(rempli))->ListeLignes;
  EXPECT_NE(std::find(lignes.begin(), lignes.end(), moitie), lignes.end());
  EXPECT_EQ(Decrit(*mur), "ligne [dessin] : (10.0,-10.0) 1");
  EXPECT_EQ(Decrit(*moitie->ElementMontre()), "ligne [dessin] : 1 (10.0,10.0)");
}

}  // namespace
