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
#include "drawing/contexte_drawing.h"
#include "editor/contexte_editor.h"
#include "editor/efface_objets_dessin.h"
#include "editor/windows/fiche_dessin_general.h"
#include "foundation/contexte_foundation.h"
#include "survey/fichier_reseau.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "tests/editor/windows/outils_editeur.h"
#include "tests/support/dossier_temp.h"
#include "views/motifs/choix_motif_dlg.h"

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
  // A font of the library that is not a survey-label font, after skip others.
  drawing::TFontObjetType* Fonte(int saute = 0) {
    for (int i = 0; i < Bib().ListeFontes.Count(); ++i)
      if (auto* f = dynamic_cast<drawing::TFontObjetType*>(Bib().ListeFontes.UnObjet(i)); f && !f->EstInfoTopo())
        if (saute-- == 0) return f;
    return nullptr;
  }
  // A text of the drawing from its end to its start, not horizontal (its
  // points stay as given).
  drawing::TObjetTexte* TexteStocke(const char* texte, double x1, double y1, double x2, double y2) {
    auto t = std::make_unique<drawing::TObjetTexte>();
    t->UnTexte = texte;
    t->Horiz = false;
    t->MotifDessin = Fonte();
    t->AjoutePointDessin(false, x1, y1);
    t->AjoutePointDessin(false, x2, y2);
    auto* e = static_cast<drawing::TObjetTexte*>(Plan(c_).ListeDonneesDessin.AjouteDonneesDessin(std::move(t)));
    e->ReferencePoints();
    return e;
  }
  TObjetDonneesBasique* SymboleStocke(double x1, double y1, double x2, double y2) {
    auto s = std::make_unique<drawing::TObjetDonneesSymbole>();
    s->MotifDessin = Bib().ListeSymboles.UnObjet(0);
    s->AjoutePointDessin(false, x1, y1);
    s->AjoutePointDessin(false, x2, y2);
    TObjetDonneesBasique* e = Plan(c_).ListeDonneesDessin.AjouteDonneesDessin(std::move(s));
    e->ReferencePoints();
    return e;
  }
  // The last question asked.
  std::string Question() {
    for (auto it = scripte_.Log().rbegin(); it != scripte_.Log().rend(); ++it)
      if (it->event == platform::ScriptedDialogs::Event::YesNo) return it->text;
    return {};
  }
  static std::string Fichier(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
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
  EXPECT_TRUE(f->Modele.UnObjetRempliSelecte);
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsRemplir);
  EXPECT_EQ(f->NouvelObjetRempli, Objet(r2));
  EXPECT_TRUE(f->Modele.RemplissageEnCours());
  EXPECT_TRUE(f->Modele.Etats().EditionObjetExistant);
  EXPECT_TRUE(f->RemplirPanel->isVisible());
  // Esc: back to selecting, the record as it was.
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsRectif);
  EXPECT_FALSE(f->Modele.RemplissageEnCours());
  EXPECT_EQ(Octets(Plan(c_)), avant);
  // The choice abandoned: nothing selected.
  CliqueSurLeSol(*f, 10.3, -3);
  ASSERT_TRUE(f->SelectGrBox->isVisible());
  f->AbandonSelectBtn->click();
  EXPECT_FALSE(f->SelectGrBox->isVisible());
  EXPECT_EQ(f->ObjetDessinSelecte, nullptr);
  for (const auto& o : f->Noyau().LeCalque(odDessin).ObjetsDessines) EXPECT_FALSE(o->Selecte);
  EXPECT_FALSE(f->Modele.Etats().EditionObjetExistant);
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
  EXPECT_TRUE(f->Noyau().DebutCadre);
  EXPECT_EQ(f->ObjetDessinSelecte, nullptr);
  CliqueSurLeSol(*f, 9, 6);
  EXPECT_FALSE(f->Noyau().DebutCadre);
  EXPECT_EQ(f->ObjetDessinSelecte, Objet(l1));
  EXPECT_TRUE(f->Noyau().ListeObjetsSelectes.empty());
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsLigne);
  EXPECT_EQ(f->Noyau().ObjetEdite, Objet(l1));
  QTest::keyClick(f.get(), Qt::Key_Escape);
  // Three lines: selected together, to be tied again or deleted.
  CliqueSurLeSol(*f, 1, 4);
  CliqueSurLeSol(*f, 9, 12);
  ASSERT_EQ(f->Noyau().ListeObjetsSelectes.size(), 3u);
  for (TObjetDonneesBasique* l : {l1, l2, l3}) EXPECT_TRUE(Objet(l)->Selecte);
  EXPECT_TRUE(f->PoubelButon->isEnabled());
  EXPECT_TRUE(f->ValidBtn->isEnabled());
  EXPECT_TRUE(f->AbandonBtn->isEnabled());
  EXPECT_EQ(f->ValidBtn->toolTip(), QString::fromUtf8("régénère le rattachement des objets sélectionnés aux visées"));
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsRectif);
  // A click on one of them takes it out; a click on it again puts it back.
  CliqueSurLeSol(*f, 5, 8.2);
  EXPECT_EQ(f->Noyau().ListeObjetsSelectes.size(), 2u);
  EXPECT_FALSE(Objet(l2)->Selecte);
  CliqueSurLeSol(*f, 5, 8.2);
  EXPECT_EQ(f->Noyau().ListeObjetsSelectes.size(), 3u);
  // Esc: nothing selected, the hint back.
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_TRUE(f->Noyau().ListeObjetsSelectes.empty());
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
    ASSERT_TRUE(f->Noyau().TraceDerPoint);
    Ctrl(*f, true);
    ASSERT_TRUE(f->Modele.Etats().ModeSommets);
    EXPECT_FALSE(f->Noyau().TraceDerPoint);
    EXPECT_FALSE(f->PanelSaisie->isEnabled());
    EXPECT_FALSE(f->PanelZooms->isEnabled());
    c.gestes(*f);
    Ctrl(*f, false);
    EXPECT_FALSE(f->Modele.Etats().ModeSommets);
    EXPECT_TRUE(f->PanelSaisie->isEnabled());
    EXPECT_TRUE(f->PanelZooms->isEnabled());
    EXPECT_TRUE(f->Noyau().TraceDerPoint);
    QTest::keyClick(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsRectif);
    EXPECT_EQ(Dessin(), (std::vector<std::string>{c.attendu(), k, p}));
  }
}

// A right press near a vertex of a two-point line deletes nothing, and the
// mouse is the window's again after the release: moves follow it, a right
// drag pans.
// A text along a curve taken back, Ctrl held (vertex mode, the controls
// disabled), then Ctrl+Enter: the text dialog opens on it once vertex mode
// has ended, and the controls are enabled again, also after Ctrl is
// released.
TEST_F(Rectifs, TexteCourbeRouvertEnModeSommets) {
  drawing::TObjetTexte* texte = TexteStocke("Galerie", 5, 15, 9, 15);
  texte->TypeInfo = -2;
  texte->AjoutePointDessin(false, 13, 15);
  texte->ReferencePoints();
  auto f = Ouvre();
  CliqueSurLeSol(*f, 9, 15.1);
  ASSERT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsTexteCourbe);
  ASSERT_TRUE(f->Noyau().TraceDerPoint);
  Ctrl(*f, true);
  ASSERT_TRUE(f->Modele.Etats().ModeSommets);
  ASSERT_FALSE(f->PanelSaisie->isEnabled());
  bool ouvert = false;
  Repond<editor::TTexteDessinDlg>([&](editor::TTexteDessinDlg& d) {
    ouvert = true;
    EXPECT_FALSE(f->Modele.Etats().ModeSommets);
    d.reject();
  });
  QTest::keyClick(f.get(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(ouvert);
  EXPECT_TRUE(f->PanelSaisie->isEnabled());
  Ctrl(*f, false);
  EXPECT_TRUE(f->PanelSaisie->isEnabled());
  EXPECT_TRUE(f->PanelZooms->isEnabled());
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsTexteCourbe);
}

TEST_F(Rectifs, ClicDroitSurUneLigneDeDeuxPoints) {
  TObjetDonneesBasique* ligne = LigneStockee(Style(), {{0, 5}, {10, 5}});
  auto f = Ouvre();
  CliqueSurLeSol(*f, 5, 5.2);
  ASSERT_EQ(f->NouvelObjetDessin, Objet(ligne));
  Ctrl(*f, true);
  Appuie(*f, Qt::RightButton, 10.2, 5.1);
  EXPECT_TRUE(f->Modele.Etats().SommetSupprime);
  // Moves while the vertex is held are the vertex's: no pan.
  Glisse(*f, Qt::RightButton, 14, 9);
  EXPECT_FALSE(f->Noyau().DeplacementEnCours);
  Relache(*f, Qt::RightButton, 14, 9);
  EXPECT_FALSE(f->Modele.Etats().SommetSupprime);
  EXPECT_EQ(f->NouvelObjetDessin->NombrePoints(), 2);
  Ctrl(*f, false);
  const double debut = foundation::ContexteFoundation().Vue.XDebVue;
  Souris(*f, QEvent::MouseButtonPress, Qt::RightButton, 3, 3, false);
  Souris(*f, QEvent::MouseMove, Qt::RightButton, 8, 3, false);
  EXPECT_TRUE(f->Noyau().DeplacementEnCours);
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
    EXPECT_TRUE(f->Modele.Etats().CoupeLigneActive);
    for (QToolButton* b : {f->ValidBtn, f->EffaceBtn, f->AbandonBtn, f->PoubelButon}) EXPECT_FALSE(b->isEnabled());
    CliqueSurLeSol(*f, c.x, c.y);
    drawing::TDessinLigne* moitie = f->Modele.Etats().LigneCoupee;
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
    EXPECT_EQ(f->Modele.Etats().LigneCoupee, nullptr);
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
  drawing::TDessinLigne* moitie = f->Modele.Etats().LigneCoupee;
  ASSERT_NE(moitie, nullptr);
  QTest::keyClick(f.get(), Qt::Key_Return);
  ASSERT_NE(moitie->ElementMontre(), nullptr);
  EXPECT_EQ(rempli->ListePoly, (std::vector<TObjetDonneesBasique*>{mur, bord, moitie->ElementMontre()}));
  const auto& lignes = static_cast<drawing::TDessinRemplissage*>(Objet(rempli))->ListeLignes;
  EXPECT_NE(std::find(lignes.begin(), lignes.end(), moitie), lignes.end());
  EXPECT_EQ(Decrit(*mur), "ligne [dessin] : (10.0,-10.0) 1");
  EXPECT_EQ(Decrit(*moitie->ElementMontre()), "ligne [dessin] : 1 (10.0,10.0)");
}

// Delete: the question names the class of the selected object; No changes
// nothing; Yes removes it from the record (a line of a fill leaves the fill
// first; a fill takes its hidden lines with it, its visible lines stay).
TEST_F(Rectifs, Suppression) {
  drawing::TObjetTrait ferme;
  ferme.NumMotif = 0;
  struct Cas {
    const char* nom;
    std::function<void()> dessin;
    std::function<void(Editeur&)> selection;
    const char* question;
    std::vector<std::string> apres;
  };
  const auto clic = [](double x, double y) { return [=](Editeur& f) { CliqueSurLeSol(f, x, y); }; };
  const Cas cas[] = {
      {"une ligne", [&] { LigneStockee(Style(), {{2, 5}, {8, 5}}); }, clic(5, 5.2), "cette ligne", {}},
      {"une ligne fermée", [&] { LigneStockee(&ferme, {{2, 5}, {8, 5}, {8, 9}}); }, clic(5, 5.2), "cette ligne", {}},
      {"un symbole", [&] { SymboleStocke(5, 15, 7, 15); }, clic(6, 15.1), "ce symbole", {}},
      {"un texte", [&] { TexteStocke("Puits", 5, 15, 9, 15); }, clic(7, 15.1), "ce texte", {}},
      {"un dessin rempli",
       [&] {
         TObjetDonneesBasique* mur = LigneStockee(Style(), {{10, -10}, {10, 10}});
         TObjetDonneesBasique* bord = LigneStockee(nullptr, {{10, -10}, {0, -10}, {0, 10}, {10, 10}});
         RempliStocke({mur, bord});
       },
       [](Editeur& f) {
         CliqueSurLeSol(f, 10.3, 5);
         f.ChangeSelectBtn->click();
         f.ValidSelectBtn->click();
       },
       "ce dessin rempli", {"ligne [dessin] : (10.0,-10.0) (10.0,10.0)"}},
      {"la ligne d'un dessin rempli",
       [&] {
         TObjetDonneesBasique* mur = LigneStockee(Style(), {{10, -10}, {10, 10}});
         TObjetDonneesBasique* bord = LigneStockee(Style(), {{10, -10}, {0, -10}, {0, 10}, {10, 10}});
         RempliStocke({mur, bord});
       },
       [](Editeur& f) {
         CliqueSurLeSol(f, 10.3, 5);
         f.ValidSelectBtn->click();
       },
       "cette ligne",
       {"ligne [dessin] : (10.0,-10.0) (0.0,-10.0) (0.0,10.0) (10.0,10.0)",
        "surface [dessin] :"}},
      {"un autre objet", [] {},
       [](Editeur& f) {
         auto o = std::make_unique<AutreObjet>();
         o->AjoutePoint(D(2, 5));
         o->AjoutePoint(D(8, 5));
         o->EstAffiche = true;
         f.Noyau().AjouteObjetDessin(odDessin, std::move(o));
         CliqueSurLeSol(f, 5, 5.2);
       },
       "cet objet", {}},
      {"plusieurs objets",
       [&] {
         LigneStockee(Style(), {{2, 5}, {8, 5}});
         LigneStockee(Style(), {{2, 8}, {8, 8}});
       },
       [](Editeur& f) {
         CliqueSurLeSol(f, 1, 4);
         CliqueSurLeSol(f, 9, 9);
       },
       "tous les objets sélectionnés", {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    VideLeDessin();
    c.dessin();
    auto f = Ouvre();
    const std::vector<std::string> avant = Dessin();
    const std::string octets = Octets(Plan(c_));
    c.selection(*f);
    const int objets = f->Noyau().LeCalque(odDessin).NombreObjets() + f->Noyau().LeCalque(odHabillage).NombreObjets() +
                       f->Noyau().LeCalque(odTexte).NombreObjets() + (f->Noyau().ObjetEdite ? 1 : 0);
    ASSERT_TRUE(f->PoubelButon->isEnabled());
    // No: nothing changes.
    scripte_.QueueAnswer(platform::Answer::No);
    QTest::keyClick(f.get(), Qt::Key_Delete);
    EXPECT_EQ(Question(), std::string("Voulez-vous supprimer ") + c.question + " ?");
    EXPECT_EQ(Octets(Plan(c_)), octets);
    EXPECT_EQ(Dessin(), avant);
    // Yes.
    scripte_.QueueAnswer(platform::Answer::Yes);
    QTest::keyClick(f.get(), Qt::Key_Delete);
    EXPECT_EQ(Question(), std::string("Voulez-vous supprimer ") + c.question + " ?");
    EXPECT_EQ(Dessin(), c.apres);
    EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsRectif);
    EXPECT_FALSE(f->Modele.Etats().EditionObjetExistant);
    EXPECT_EQ(f->ObjetDessinSelecte, nullptr);
    EXPECT_EQ(f->Noyau().ObjetEdite, nullptr);
    EXPECT_FALSE(f->PoubelButon->isEnabled());
    EXPECT_LT(f->Noyau().LeCalque(odDessin).NombreObjets() + f->Noyau().LeCalque(odHabillage).NombreObjets() +
                  f->Noyau().LeCalque(odTexte).NombreObjets(),
              objets);
    // Every fill left refers only to lines still in its layer.
    for (const auto& o : f->Noyau().LeCalque(odDessin).ObjetsDessines)
      if (auto* r = dynamic_cast<drawing::TDessinRemplissage*>(o.get()))
        for (drawing::TDessinLigne* l : r->ListeLignes) EXPECT_EQ(l->CalqueObjet, &f->Noyau().LeCalque(odDessin));
  }
}

// Abandoning a modification gives the record back byte for byte and the
// display object its stored state: a text moved, resized, refonted and
// retyped; a line after vertex edits and a pending cut; a fill after lines
// added and removed.
TEST_F(Rectifs, AbandonRestaureLeDessin) {
  drawing::TObjetTexte* texte = TexteStocke("Puits", 5, 15, 9, 15);
  TObjetDonneesBasique* ligne = LigneStockee(Style(), {{0, 5}, {10, 5}, {20, 5}});
  TObjetDonneesBasique* mur = LigneStockee(Style(), {{10, -10}, {10, 0}});
  TObjetDonneesBasique* bord = LigneStockee(nullptr, {{10, -10}, {0, -10}, {0, 0}, {10, 0}});
  drawing::TObjetDonneesRemplir* rempli = RempliStocke({mur, bord});
  ASSERT_NE(Fonte(1), nullptr);
  auto f = Ouvre();
  const std::string octets = Octets(Plan(c_));
  const auto objets = [&] {
    std::vector<const drawing::TObjetDessin*> v;
    for (TypeObjetDessin k : {odDessin, odHabillage, odTexte})
      for (const auto& o : f->Noyau().LeCalque(k).ObjetsDessines) v.push_back(o.get());
    std::sort(v.begin(), v.end());
    return v;
  };
  const std::vector<const drawing::TObjetDessin*> avant = objets();
  const auto points = [](const TObjetDonneesBasique* e) {
    std::vector<foundation::TPoint> v;
    for (const drawing::TPointDeBase& p : static_cast<drawing::TDessinBasique*>(e->LObjetDessin)->PointsList)
      v.push_back(p.PointLoc());
    return v;
  };
  const auto pointsTexte = points(texte), pointsLigne = points(ligne);
  const auto lignesRempli = static_cast<drawing::TDessinRemplissage*>(Objet(rempli))->ListeLignes;
  struct Cas {
    const char* nom;
    std::function<void()> gestes;
  };
  const Cas cas[] = {
      {"un texte déplacé, agrandi, changé de fonte et de texte",
       [&] {
         CliqueSurLeSol(*f, 7, 15.1);
         ASSERT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsTexte);
         QTest::keyClick(f.get(), Qt::Key_Backspace);
         CliqueSurLeSol(*f, 12, 20);
         QTest::keyClick(f.get(), Qt::Key_Up);
         Repond<views::TChoixMotifDlg>([this](views::TChoixMotifDlg& d) {
           for (int col = 0; col < d.NbreCols; ++col) {
             d.GrilleMotifs->SelectionneCellule(col, 0);
             if (d.GrilleMotifs->vObjetselecte && d.GrilleMotifs->vObjetselecte != Fonte()) break;
           }
           d.GrilleMotifs->Confirme();
         });
         QTest::keyClick(f.get(), Qt::Key_A);
         RepondTexte("Grand puits");
         QTest::keyClick(f.get(), Qt::Key_Return, Qt::ControlModifier);
         auto* t = static_cast<drawing::TDessinTexte*>(Objet(texte));
         EXPECT_EQ(t->tdTexte, "Grand puits");
         EXPECT_NE(t->tdFonte, Fonte());
         EXPECT_NE(t->PtCentre.X, (D(5, 15).X + D(9, 15).X) / 2.0);
       }},
      {"une ligne après des sommets changés et une coupe",
       [&] {
         CliqueSurLeSol(*f, 15, 5.2);
         Ctrl(*f, true);
         Appuie(*f, Qt::LeftButton, 10.2, 5.1);
         Glisse(*f, Qt::LeftButton, 12, 8);
         Relache(*f, Qt::LeftButton, 12, 8);
         Appuie(*f, Qt::LeftButton, 5, 5.3);
         Relache(*f, Qt::LeftButton, 5, 5.3);
         Ctrl(*f, false);
         f->CouperLigneBtn->click();
         CliqueSurLeSol(*f, 5.1, 5.2);
         ASSERT_NE(f->Modele.Etats().LigneCoupee, nullptr);
       }},
      {"un dessin rempli après des lignes ajoutées et retirées",
       [&] {
         CliqueSurLeSol(*f, 10.3, -5);
         f->ChangeSelectBtn->click();
         f->ValidSelectBtn->click();
         ASSERT_EQ(f->NouvelObjetRempli, Objet(rempli));
         // The fill's own line, taken back, loses its points one by one,
         // then leaves the fill.
         ASSERT_EQ(f->NouvelObjetDessin, Objet(bord));
         for (int i = 0; i < 4; ++i) QTest::keyClick(f.get(), Qt::Key_Backspace);
         const auto& calque = f->Noyau().LeCalque(odDessin).ObjetsDessines;
         EXPECT_TRUE(std::none_of(calque.begin(), calque.end(), [&](const auto& o) { return o.get() == Objet(bord); }));
         // A new line, and the wall picked out of the fill.
         f->NouvelleLigneBtn->click();
         CliqueSurLeSol(*f, 2, -8);
         CliqueSurLeSol(*f, 8, -8);
         f->SelectPolyBtn->click();
         CliqueSurLeSol(*f, 10.2, -5);
         const auto& l = f->NouvelObjetRempli->ListeLignes;
         EXPECT_EQ(std::find(l.begin(), l.end(), Objet(mur)), l.end());
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    c.gestes();
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsRectif);
    EXPECT_FALSE(f->Modele.Etats().EditionObjetExistant);
    EXPECT_EQ(f->Modele.Etats().LigneCoupee, nullptr);
    EXPECT_TRUE(Octets(Plan(c_)) == octets);
    EXPECT_EQ(objets(), avant);
    EXPECT_EQ(points(texte), pointsTexte);
    EXPECT_EQ(points(ligne), pointsLigne);
    auto* t = static_cast<drawing::TDessinTexte*>(Objet(texte));
    EXPECT_EQ(t->tdTexte, "Puits");
    EXPECT_EQ(t->tdFonte, Fonte());
    EXPECT_EQ(static_cast<drawing::TDessinRemplissage*>(Objet(rempli))->ListeLignes, lignesRempli);
    for (const auto* o : objets()) EXPECT_FALSE(o->Selecte);
  }
}

// Validating a modification stores it in the element that was there: a
// text moved and retyped, a symbol moved, a fill whose wall is replaced by a
// new line.
TEST_F(Rectifs, ValidationDesModifications) {
  drawing::TObjetTexte* texte = TexteStocke("Puits", 5, 15, 9, 15);
  TObjetDonneesBasique* symbole = SymboleStocke(5, 25, 7, 25);
  TObjetDonneesBasique* mur = LigneStockee(Style(), {{10, -10}, {10, 0}});
  TObjetDonneesBasique* bord = LigneStockee(nullptr, {{10, -10}, {0, -10}, {0, 0}, {10, 0}});
  drawing::TObjetDonneesRemplir* rempli = RempliStocke({mur, bord});
  auto f = Ouvre();
  const std::vector<TObjetDonneesBasique*> avant = Nouveaux(0);
  const auto milieu = [](const TObjetDonneesBasique* e) {
    return std::pair{(e->LePointDessin(0)->Xhab + e->LePointDessin(1)->Xhab) / 2,
                     (e->LePointDessin(0)->Yhab + e->LePointDessin(1)->Yhab) / 2};
  };
  // The text: fixed again elsewhere, given another string.
  CliqueSurLeSol(*f, 7, 15.1);
  QTest::keyClick(f.get(), Qt::Key_Backspace);
  CliqueSurLeSol(*f, 12, 20);
  RepondTexte("Grand puits");
  QTest::keyClick(f.get(), Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClick(f.get(), Qt::Key_Return);
  EXPECT_EQ(Decrit(*texte), "texte «Grand puits» -1 [texte] : " + P(12, 20));
  // The symbol.
  CliqueSurLeSol(*f, 6, 25.1);
  ASSERT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsSymbole);
  QTest::keyClick(f.get(), Qt::Key_Backspace);
  CliqueSurLeSol(*f, 25, 25);
  QTest::keyClick(f.get(), Qt::Key_Return);
  EXPECT_NEAR(milieu(symbole).first, 25, 0.1);
  EXPECT_NEAR(milieu(symbole).second, 25, 0.1);
  EXPECT_EQ(symbole->MotifDessin, Bib().ListeSymboles.UnObjet(0));
  // The fill: its own line finished, a new line over the wall, the wall
  // picked out.
  CliqueSurLeSol(*f, 10.3, -5);
  f->ChangeSelectBtn->click();
  f->ValidSelectBtn->click();
  ASSERT_EQ(f->NouvelObjetRempli, Objet(rempli));
  f->ValidLigneBtn->click();
  f->NouvelleLigneBtn->click();
  Accroche(*f, false, "1 m");
  CliqueSurLeSol(*f, 10.3, -9.8);
  CliqueSurLeSol(*f, 10.2, 0.3);
  f->ValidLigneBtn->click();
  f->SelectPolyBtn->click();
  CliqueSurLeSol(*f, 10.2, -5);
  ASSERT_TRUE(f->ValidBtn->isEnabled());
  QTest::keyClick(f.get(), Qt::Key_Return);
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsRectif);
  std::vector<TObjetDonneesBasique*> nouveaux;
  for (TObjetDonneesBasique* e : Nouveaux(0))
    if (std::find(avant.begin(), avant.end(), e) == avant.end()) nouveaux.push_back(e);
  ASSERT_EQ(nouveaux.size(), 1u);
  EXPECT_EQ(Decrit(*nouveaux[0]), "ligne [dessin] : (10.0,-10.0) 1");
  EXPECT_EQ(nouveaux[0]->MotifDessin, nullptr);
  EXPECT_EQ(rempli->ListePoly, (std::vector<TObjetDonneesBasique*>{bord, nouveaux[0]}));
  EXPECT_EQ(rempli->MotifDessin, Bib().ListeRemplis.UnObjet(0));
  EXPECT_EQ(Decrit(*bord), "ligne [dessin] : (10.0,-10.0) (0.0,-10.0) E 1");
  EXPECT_EQ(Decrit(*mur), "ligne [dessin] : (10.0,-10.0) (10.0,0.0)");
}

// tsAxe: two shots chosen, new points and points tied again attach only to
// them; DeSelectAxeBtn lets every shot take points again.
TEST_F(Rectifs, VisesDeRattachement) {
  TObjetDonneesBasique* a = LigneStockee(Style(), {{3, 3}, {17, 3}});
  TObjetDonneesBasique* b = LigneStockee(Style(), {{33, 1}, {37, 1}});
  auto f = Ouvre();
  f->SelectAxeBtn->click();
  ASSERT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsAxe);
  Souris(*f, QEvent::MouseMove, Qt::NoButton, 15, 0.2, false);
  Souris(*f, QEvent::MouseButtonPress, Qt::LeftButton, 15, 0.2, false);
  Souris(*f, QEvent::MouseButtonRelease, Qt::LeftButton, 15, 0.2, false);
  Souris(*f, QEvent::MouseMove, Qt::NoButton, 20.2, 15, true);
  Souris(*f, QEvent::MouseButtonPress, Qt::LeftButton, 20.2, 15, true);
  Souris(*f, QEvent::MouseButtonRelease, Qt::LeftButton, 20.2, 15, true);
  EXPECT_EQ(Marquees(c_), "1-2 B1-B2");
  EXPECT_FALSE(f->Modele.ToutesAccrochables);
  EXPECT_FALSE(f->Noyau().DessinToutesHabi);
  for (survey::TVisee* v : c_->Visees) EXPECT_EQ(v->Accrochable, v->Marque) << Nom(v);
  const auto visees = [](const TObjetDonneesBasique* e) {
    std::vector<std::string> v;
    for (const drawing::TPointDessin* p : e->Points) v.push_back(p->VisRefDessin ? Nom(p->VisRefDessin) : "-");
    return v;
  };
  // A new line: its points on the chosen shots only.
  f->LigneBtn->click();
  Accroche(*f, false, "0");
  const size_t n = NombreElements();
  CliqueSurLeSol(*f, 2, 1);
  CliqueSurLeSol(*f, 35, 1);
  QTest::keyClick(f.get(), Qt::Key_Return);
  ASSERT_EQ(Nouveaux(n).size(), 1u);
  EXPECT_EQ(visees(Nouveaux(n).back()), (std::vector<std::string>{"1-2", "1-2"}));
  // The two stored lines tied again: on the chosen shots only.
  EXPECT_EQ(visees(a), (std::vector<std::string>{"E-1", "1-2"}));
  EXPECT_EQ(visees(b), (std::vector<std::string>{"2-3", "3-4"}));
  f->SelectBtn->click();
  Choisit(f->SensiBox, "1 m");
  CliqueSurLeSol(*f, 1, 0.5);
  CliqueSurLeSol(*f, 38, 4);
  ASSERT_GE(f->Noyau().ListeObjetsSelectes.size(), 2u);
  QTest::keyClick(f.get(), Qt::Key_Return);
  EXPECT_TRUE(f->Noyau().ListeObjetsSelectes.empty());
  EXPECT_EQ(visees(a), (std::vector<std::string>{"1-2", "1-2"}));
  EXPECT_EQ(visees(b), (std::vector<std::string>{"1-2", "1-2"}));
  EXPECT_TRUE(c_->Visees.AccrocheToutesVisees);
  // Every shot again.
  f->DeSelectAxeBtn->click();
  EXPECT_TRUE(f->Modele.ToutesAccrochables);
  EXPECT_TRUE(f->Noyau().DessinToutesHabi);
  EXPECT_EQ(Marquees(c_), "");
  for (survey::TVisee* v : c_->Visees) EXPECT_FALSE(v->Accrochable) << Nom(v);
  CliqueSurLeSol(*f, 1, 0.5);
  CliqueSurLeSol(*f, 38, 4);
  QTest::keyClick(f.get(), Qt::Key_Return);
  EXPECT_EQ(visees(a), (std::vector<std::string>{"E-1", "1-2"}));
  EXPECT_EQ(visees(b), (std::vector<std::string>{"2-3", "3-4"}));
}

// After a station moved, the points tied again take the shot the model
// gives for each point where it now stands.
TEST_F(Rectifs, RattachementApresUneStationDeplacee) {
  TObjetDonneesBasique* a = LigneStockee(Style(), {{3, 3}, {14, 3}, {19, 2}});
  TObjetDonneesBasique* b = LigneStockee(Style(), {{21, 12}, {24, 18}});
  // Station 2 and what follows 3 m back west: station 2 becomes the
  // nearest shot end of the second point.
  Visee(c_, "1-2")->Long -= 3;
  auto f = Ouvre();
  const drawing::TViseesDeRef visees = f->LeDessinUtile->ViseesDeRef();
  struct Attendu {
    survey::TVisee* visee;
    double LHab, AngleHab;
  };
  std::vector<Attendu> attendus;
  for (const TObjetDonneesBasique* e : {a, b})
    for (const drawing::TPointDessin* p : e->Points) {
      drawing::TPointDessin copie;
      copie.Xhab = p->Xhab;
      copie.Yhab = p->Yhab;
      copie.PointOk = p->PointOk;
      copie.ChercheViseeRef(visees);
      attendus.push_back({copie.VisRefDessin, copie.LHab, copie.AngleHab});
    }
  ASSERT_NE(attendus[1].visee, a->LePointDessin(1)->VisRefDessin);
  CliqueSurLeSol(*f, 1, 1);
  CliqueSurLeSol(*f, 30, 20);
  ASSERT_EQ(f->Noyau().ListeObjetsSelectes.size(), 2u);
  survey::ContexteSurvey().Document.DocumentModifie = false;
  QTest::keyClick(f.get(), Qt::Key_Return);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  size_t i = 0;
  for (const TObjetDonneesBasique* e : {a, b})
    for (const drawing::TPointDessin* p : e->Points) {
      SCOPED_TRACE(i);
      EXPECT_EQ(p->VisRefDessin, attendus[i].visee);
      EXPECT_EQ(p->LHab, attendus[i].LHab);
      EXPECT_EQ(p->AngleHab, attendus[i].AngleHab);
      ++i;
    }
}

// A line modified, saved and read again: saved again, the same bytes.
TEST_F(Rectifs, ModifieEnregistreRelu) {
  testsupport::DossierTemp dossier;
  const std::string premier = dossier.Fichier("modifie.cav"), second = dossier.Fichier("modifie2.cav");
  auto& doc = survey::ContexteSurvey().Document;
  doc.DemandeNomFichier = true;
  doc.NomFichierCourant.clear();
  LigneStockee(Style(), {{0, 5}, {10, 5}, {20, 5}});
  TObjetDonneesBasique* mur = LigneStockee(Style(), {{10, -10}, {10, 0}});
  TObjetDonneesBasique* bord = LigneStockee(nullptr, {{10, -10}, {0, -10}, {0, 0}, {10, 0}});
  RempliStocke({mur, bord});
  {
    auto f = Ouvre();
    CliqueSurLeSol(*f, 15, 5.2);
    Ctrl(*f, true);
    Appuie(*f, Qt::LeftButton, 10.2, 5.1);
    Glisse(*f, Qt::LeftButton, 12, 8);
    Relache(*f, Qt::LeftButton, 12, 8);
    Ctrl(*f, false);
    f->CouperLigneBtn->click();
    CliqueSurLeSol(*f, 12.1, 8.1);
    QTest::keyClick(f.get(), Qt::Key_Return);
    scripte_.QueueFile(premier);
    QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(doc.DocumentModifie) << ::testing::PrintToString(scripte_.Messages());
  }
  std::unique_ptr<survey::TReseau> relu = survey::OuvreReseau(premier);
  ASSERT_NE(relu, nullptr);
  relu->LaCaviteActive = relu->UneCavite(1);
  doc.ReseauCourant = relu.get();
  doc.NomFichierCourant = premier;
  {
    auto g = OuvreEditeur<Editeur>();
    g->SauveBtnOK();
    doc.DemandeNomFichier = true;
    scripte_.QueueFile(second);
    QTest::keyClick(g.get(), Qt::Key_S, Qt::ControlModifier);
  }
  doc.ReseauCourant = &N.R();
  EXPECT_TRUE(Fichier(second) == Fichier(premier));
  EXPECT_GT(Fichier(premier).size(), 0u);
}

// --- The hidden tools -------------------------------------------------------------------------------

// The editor whose library manager ticks the first line style.
class EditeurOutils : public Editeur {
 public:
  using Editeur::Editeur;
  void ChoisitMotifsConcepteur() override {
    drawing::TObjetMotifdeBase* m = drawing::ContexteDrawing().Dessin.ListesMtfReseau->ListeTraits.UnObjet(0);
    m->SelectionConcepteur = true;
  }
};

TEST_F(Rectifs, OutilsCachesSelectionEtSuppression) {
  testsupport::DossierTemp dossier;
  auto& doc = survey::ContexteSurvey().Document;
  TObjetDonneesBasique* ligne = LigneStockee(Style(), {{0, 5}, {10, 5}, {20, 5}});
  TObjetDonneesBasique* mur = LigneStockee(Style(), {{10, -10}, {10, 0}});
  TObjetDonneesBasique* bord = LigneStockee(nullptr, {{10, -10}, {0, -10}, {0, 0}, {10, 0}});
  RempliStocke({mur, bord});
  auto f = OuvreA500<EditeurOutils>();
  for (QToolButton* b : {f->ConcepteurBtn, f->RegenererBtn, f->BtnChercheNum, f->Button1})
    EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
  const auto selectes = [&] {
    std::vector<const TObjetDonneesBasique*> v;
    for (auto k : {drawing::TypeObjetDessin::odDessin, drawing::TypeObjetDessin::odHabillage})
      for (const auto& o : f->Noyau().LeCalque(k).ObjetsDessines)
        if (o->Selecte) v.push_back(o->ElementMontre());
    return v;
  };
  f->SelectBtn->click();
  f->ConcepteurBtn->click();
  EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsAucun);
  EXPECT_EQ(selectes(), (std::vector<const TObjetDonneesBasique*>{ligne, mur}));
  {
    SCOPED_TRACE("Non ne fait que désélectionner");
    const std::vector<std::string> avant = Dessin();
    doc.DocumentModifie = false;
    scripte_.QueueAnswer(platform::Answer::No);
    f->RegenererBtn->click();
    EXPECT_EQ(Question(), "supprimer les objets sélectionnés ?");
    EXPECT_TRUE(selectes().empty());
    EXPECT_EQ(Dessin(), avant);
    EXPECT_FALSE(doc.DocumentModifie);
  }
  {
    SCOPED_TRACE("Oui sur le bord d'un remplissage : le document s'enregistre et se relit");
    Objet(mur)->Selecte = true;
    Objet(bord)->Selecte = true;
    scripte_.QueueAnswer(platform::Answer::Yes);
    f->EffaceSelectionnesClick();
    EXPECT_TRUE(doc.DocumentModifie);
    const std::string chemin = dossier.Fichier("outils.cav");
    doc.DemandeNomFichier = true;
    doc.NomFichierCourant.clear();
    scripte_.QueueFile(chemin);
    QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(doc.DocumentModifie) << ::testing::PrintToString(scripte_.Messages());
    // No fill of the drawing points to a line that left it.
    std::vector<const TObjetDonneesBasique*> restent;
    Plan(c_).ListeDonneesDessin.PourTousObjets([&](TObjetDonneesBasique& e) { restent.push_back(&e); });
    Plan(c_).ListeDonneesDessin.PourTousObjets([&](TObjetDonneesBasique& e) {
      if (auto* r = dynamic_cast<drawing::TObjetDonneesRemplir*>(&e))
        for (const TObjetDonneesBasique* l : r->ListePoly)
          EXPECT_NE(std::find(restent.begin(), restent.end(), l), restent.end());
    });
    EXPECT_NE(survey::OuvreReseau(chemin), nullptr) << ::testing::PrintToString(scripte_.Messages());
  }
}

TEST_F(Rectifs, OutilsCachesRechercheParNumero) {
  TObjetDonneesBasique* ligne = LigneStockee(Style(), {{0, 5}, {10, 5}, {20, 5}});
  auto f = Ouvre();
  drawing::TObjetDessin* o = Objet(ligne);
  scripte_.QueuePrompt("abc");
  f->BtnChercheNum->click();
  ASSERT_FALSE(scripte_.Log().empty());
  EXPECT_EQ(scripte_.Log().back().text, "N° Objet à chercher ");
  EXPECT_EQ(f->ObjetDessinSelecte, nullptr);
  const views::TParamZoom vue = f->Noyau().VueCourante();
  EXPECT_EQ(f->Noyau().VueCourante(), vue);
  // Ctrl+Alt+F5 in selection mode.
  scripte_.QueuePrompt(std::to_string(o->NoObjet));
  QTest::keyClick(f.get(), Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(f->ObjetDessinSelecte, o);
  EXPECT_TRUE(o->Selecte);
  EXPECT_FALSE(f->Modele.SelectParNum);
  EXPECT_NE(f->Noyau().VueCourante(), vue);
}

}  // namespace
