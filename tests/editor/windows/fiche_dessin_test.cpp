// The plan drawing editor on Qt, offscreen, driven through its controls by
// objectName: the mode buttons and their snapping, the snap radius, the
// keyboard table, the grid placed on a shot, the scale dialogs and the real
// scale view, the pattern manager's kinds, saving, and the watermark switch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/dessin_symbole.h"
#include "drawing/contexte_drawing.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/ports_motifs.h"
#include "drawing/liste_mtf.h"
#include "drawing/objet_trait.h"
#include "drawing/quadrillage.h"
#include "editor/efface_objets_dessin.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/echelle_coupe_dlg.h"
#include "editor/windows/echelle_texte_dlg.h"
#include "editor/windows/fiche_dessin_general.h"
#include "editor/windows/fiche_dessin_manu.h"
#include "foundation/contexte_foundation.h"
#include "foundation/flux.h"
#include "survey/contexte_survey.h"
#include "survey/fichier_reseau.h"
#include "survey/reseau.h"
#include "tests/support/dossier_temp.h"
#include "views/contexte_views.h"
#include "views/gestion_motifs.h"
#include "views/mise_en_page.h"
#include "views/page_semis.h"
#include "tests/editor/windows/outils_editeur.h"

namespace {

using namespace essaifenetres;
using editor::TTypeDeSaisie;

// The plan editor with the hooks of later operations recorded.
class Editeur : public editor::TFicheDessinGeneral {
 public:
  using editor::TFicheDessinGeneral::TFicheDessinGeneral;
  int Deselections = 0;
  std::vector<uint8_t> GestionsMotifs;
  double Ppp = 96;
  void DeSelectDessin() override {
    ++Deselections;
    TFicheDessinGeneral::DeSelectDessin();
  }
  bool OuvreGestionMotifs(uint8_t types) override {
    GestionsMotifs.push_back(types);
    return false;
  }
  double PointsParPouce() const override { return Ppp; }
  // The modes are driven here as their operations will use them.
  bool ModeConstruit(editor::TTypeDeSaisie) const override { return true; }
};

// The plan editor showing the other caves from its first view.
class EditeurVoisines : public Editeur {
 public:
  using Editeur::Editeur;
  int iTypeFiche() override {
    const int code = Editeur::iTypeFiche();
    Noyau().AffichageDefaut |= views::EnsembleTypes({drawing::TypeObjetDessin::odAutresCavites});
    return code;
  }
};

class Editeurs : public BaseEditeurs {
 protected:
  // The plan editor on the small cave, shown at a fixed size, its drawing
  // with a scale (the drawing modes do not ask for one).
  template <class E = Editeur>
  std::unique_ptr<E> Ouvre() {
    auto f = OuvreEditeur<E>();
    if (f->LeDessinUtile) f->LeDessinUtile->EchelleDessin = 500;
    return f;
  }
};

TEST_F(Editeurs, TableDesModes) {
  Petite();
  auto f = Ouvre();
  struct Cas {
    const char* bouton;
    TTypeDeSaisie mode;
    const char* statut;
    bool accroche;
  };
  const Cas cas[] = {
      {"SelectBtn", TTypeDeSaisie::tsRectif, "", true},
      {"LigneBtn", TTypeDeSaisie::tsLigne, "", false},
      {"RemplirBtn", TTypeDeSaisie::tsRemplir, "", false},
      {"SymbBtn", TTypeDeSaisie::tsSymbole, "", false},
      {"TextBtn", TTypeDeSaisie::tsTexte, "", false},
      {"InfoTopoBtn", TTypeDeSaisie::tsInfoTopo, "", true},
      {"CoupeBtn", TTypeDeSaisie::tsCoupe, "indiquez le point de la section", true},
      {"CreeEcartBtn", TTypeDeSaisie::tsEcart,
       "sélectionnez les visées sur lesquelles le dessin à l'écart va s'appuyer", true},
      {"SelectAxeBtn", TTypeDeSaisie::tsAxe, "", true},
  };
  for (const Cas& c : cas) {
    auto* b = f->findChild<QToolButton*>(c.bouton);
    ASSERT_NE(b, nullptr) << c.bouton;
    // The text mode asks for its text, the survey-value mode for its value.
    if (b == f->TextBtn) RepondTexte("T");
    if (b == f->InfoTopoBtn) ChoisitMenu(0);
    b->click();
    EXPECT_EQ(f->TypeDeSaisie, c.mode) << c.bouton;
    EXPECT_EQ(f->TexteStatut(), QString::fromUtf8(c.statut)) << c.bouton;
    if (c.accroche) EXPECT_TRUE(f->SensiActiveBtn->isChecked()) << c.bouton;
    EXPECT_TRUE(b->isChecked()) << c.bouton;
    // Every other mode button is up.
    for (const Cas& d : cas)
      if (&d != &c) EXPECT_FALSE(f->findChild<QToolButton*>(d.bouton)->isChecked()) << c.bouton << " " << d.bouton;
    EXPECT_EQ(f->Noyau().TraceEnCours, c.mode >= TTypeDeSaisie::tsLigne && c.mode <= TTypeDeSaisie::tsInfoTopo)
        << c.bouton;
    // The same button again: no mode, nothing in the status bar.
    b->click();
    EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsAucun) << c.bouton;
    EXPECT_TRUE(f->TexteStatut().isEmpty()) << c.bouton;
    EXPECT_FALSE(b->isChecked()) << c.bouton;
    EXPECT_TRUE(f->Noyau().AfficherPointEnable) << c.bouton;
  }
}

TEST_F(Editeurs, LAccrocheDuDernierModeDeDessinRevient) {
  Petite();
  auto f = Ouvre();
  // A drawing mode starts with the temporary snap (DerAccroche 2).
  f->LigneBtn->click();
  EXPECT_TRUE(f->AccrocheTmpBtn->isChecked());
  EXPECT_FALSE(f->SensiActiveBtn->isChecked());
  f->SymbBtn->click();
  f->LigneBtn->click();
  EXPECT_TRUE(f->AccrocheTmpBtn->isChecked());
  // The full snap chosen in a drawing mode comes back in the next one.
  f->AccrocheTmpBtn->click();
  f->SensiActiveBtn->click();
  RepondTexte("T");
  f->TextBtn->click();
  EXPECT_TRUE(f->SensiActiveBtn->isChecked());
  EXPECT_FALSE(f->AccrocheTmpBtn->isChecked());
  // Selection always pushes the snap down, even after a mode without it.
  f->SensiActiveBtn->click();
  f->SymbBtn->click();
  EXPECT_FALSE(f->SensiActiveBtn->isChecked());
  f->SelectBtn->click();
  EXPECT_TRUE(f->SensiActiveBtn->isChecked());
  EXPECT_TRUE(f->Modele.SensiActive);
}

TEST_F(Editeurs, ClicsDroitEtMilieuNeTouchentPasAuDessin) {
  survey::TCavite* c = Petite();
  drawing::TObjetTrait trait;
  drawing::TObjetDonneesBasique* l = AjouteLigne(Plan(c), &trait);
  (void)l;
  auto f = Ouvre();
  const std::string avant = Octets(Plan(c));
  const QPoint p(f->BaseDessin->width() / 2, f->BaseDessin->height() / 2);
  for (QToolButton* b : {static_cast<QToolButton*>(nullptr), f->SelectBtn, f->LigneBtn, f->RemplirBtn, f->SymbBtn,
                         f->TextBtn, f->InfoTopoBtn, f->CoupeBtn, f->CreeEcartBtn, f->SelectAxeBtn}) {
    // No text: the text mode is left at once.
    if (b == f->TextBtn) RepondTexte(nullptr);
    if (b == f->InfoTopoBtn) ChoisitMenu(1);
    if (b) b->click();
    for (Qt::MouseButton bouton : {Qt::RightButton, Qt::MiddleButton}) {
      QTest::mouseClick(f->BaseDessin, bouton, Qt::NoModifier, p);
      QTest::mouseDClick(f->BaseDessin, bouton, Qt::NoModifier, p);
      const std::string nom = b ? b->objectName().toStdString() : "aucun";
      EXPECT_EQ(Octets(Plan(c)), avant) << nom;
      EXPECT_TRUE(f->Noyau().ListeObjetsSelectes.empty()) << nom;
      EXPECT_FALSE(f->Noyau().ObjetEnCours) << nom;
    }
    if (b && b->isChecked()) b->click();
  }
  EXPECT_TRUE(scripte_.Log().empty());
}

TEST_F(Editeurs, RayonDAccroche) {
  survey::TCavite* c = Petite();
  auto f = Ouvre();
  struct Cas {
    std::vector<const char*> choix;
    const char* label;
    double rayon;
  };
  const Cas cas[] = {
      {{"50 cm", "x2", "x2"}, "2.00 m", 2},
      {{"10 m", "/5", "x10"}, "20.00 m", 20},
      {{"1 m", "/2", "/2"}, "0.25 m", 0.25},
      {{"5 m", "0"}, "0.00 m", 0},
  };
  for (const Cas& k : cas) {
    for (const char* ch : k.choix) Choisit(f->SensiBox, ch);
    EXPECT_EQ(f->SensibLabel->text(), QString::fromUtf8(k.label)) << k.label;
    EXPECT_DOUBLE_EQ(f->Noyau().RayonAccroche(), k.rayon) << k.label;
  }
  // "0" gives no snapping even with SensiActiveBtn down.
  f->SelectBtn->click();
  EXPECT_TRUE(f->SensiActiveBtn->isChecked());
  EXPECT_EQ(f->Noyau().RayonAccroche(), 0);
  // Snapping off keeps the chosen value for later.
  Choisit(f->SensiBox, "2 m");
  f->SensiActiveBtn->click();
  EXPECT_EQ(f->Noyau().RayonAccroche(), 0);
  f->SensiActiveBtn->click();
  EXPECT_EQ(f->Noyau().RayonAccroche(), 2);
  f->close();
  f.reset();
  // A drawing at 1/500 opens with half a metre.
  Plan(c).EchelleDessin = 500;
  drawing::TObjetTrait trait;
  AjouteLigne(Plan(c), &trait);
  auto g = Ouvre();
  EXPECT_EQ(g->SensibLabel->text(), QString::fromUtf8("0.50 m"));
  EXPECT_DOUBLE_EQ(g->Modele.LastSensibilite, 0.5);
}

TEST_F(Editeurs, Clavier) {
  Petite();
  auto f = Ouvre();
  // Esc during grid placing raises the grid button and stops there.
  f->CarroyageBtn->click();
  ASSERT_TRUE(f->Noyau().CreeQuadrillage);
  EXPECT_EQ(f->TexteStatut(), QString::fromUtf8("indiquez la visée d'orientation du quadrillage"));
  const size_t pile = f->Noyau().ProfondeurSelectables();
  int deselections = f->Deselections;
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_FALSE(f->Noyau().CreeQuadrillage);
  EXPECT_FALSE(f->CarroyageBtn->isChecked());
  EXPECT_TRUE(f->TexteStatut().isEmpty());
  EXPECT_EQ(f->Deselections, deselections);
  EXPECT_EQ(f->Noyau().ProfondeurSelectables(), pile - 1);
  EXPECT_TRUE(f->isVisible());
  // Esc while a section point is awaited runs the plain Esc row and leaves
  // the section mode armed, its point still awaited on the shots.
  f->Modele.AttendCoupe(true);
  f->Noyau().RendSelectable(views::EnsembleTypes({drawing::TypeObjetDessin::odPtLever}));
  deselections = f->Deselections;
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_TRUE(f->Modele.Coupe().Creation());
  EXPECT_EQ(f->Noyau().ProfondeurSelectables(), pile);
  EXPECT_EQ(f->Deselections, deselections + 1);
  f->Modele.AttendCoupe(false);
  f->Noyau().RestoreSelectable();
  // F1 to F4 toggle their buttons and modes.
  struct Cas {
    Qt::Key touche;
    QToolButton* bouton;
    TTypeDeSaisie mode;
  };
  const Cas cas[] = {{Qt::Key_F1, f->LigneBtn, TTypeDeSaisie::tsLigne},
                     {Qt::Key_F2, f->RemplirBtn, TTypeDeSaisie::tsRemplir},
                     {Qt::Key_F3, f->SymbBtn, TTypeDeSaisie::tsSymbole},
                     {Qt::Key_F4, f->TextBtn, TTypeDeSaisie::tsTexte}};
  for (const Cas& c : cas) {
    if (c.bouton == f->TextBtn) RepondTexte("T");
    QTest::keyClick(f.get(), c.touche);
    EXPECT_TRUE(c.bouton->isChecked()) << c.bouton->objectName().toStdString();
    EXPECT_EQ(f->TypeDeSaisie, c.mode) << c.bouton->objectName().toStdString();
    QTest::keyClick(f.get(), c.touche);
    EXPECT_FALSE(c.bouton->isChecked()) << c.bouton->objectName().toStdString();
    EXPECT_EQ(f->TypeDeSaisie, TTypeDeSaisie::tsAucun) << c.bouton->objectName().toStdString();
  }
  // Q and W toggle the snap buttons.
  QTest::keyClick(f.get(), Qt::Key_Q);
  EXPECT_TRUE(f->SensiActiveBtn->isChecked());
  QTest::keyClick(f.get(), Qt::Key_W);
  EXPECT_TRUE(f->AccrocheTmpBtn->isChecked());
  QTest::keyClick(f.get(), Qt::Key_Q);
  QTest::keyClick(f.get(), Qt::Key_W);
  EXPECT_FALSE(f->Modele.SensiActive);
  // Numeric + needs the keypad: a plain + changes nothing, and Shift alone does nothing.
  const auto etat = [&] {
    return std::make_tuple(f->TypeDeSaisie, f->SensiActiveBtn->isChecked(), f->AccrocheTmpBtn->isChecked(),
                           f->AideBtn->isChecked(), f->TexteStatut(), f->Deselections, f->isVisible());
  };
  const auto avant = etat();
  QTest::keyClick(f.get(), Qt::Key_Shift, Qt::ShiftModifier);
  QTest::keyClick(f.get(), Qt::Key_Q, Qt::ShiftModifier);
  QTest::keyClick(f.get(), Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(etat(), avant);
  // Ctrl+S does nothing on an unmodified document, nor with an element in progress.
  survey::ContexteSurvey().Document.DocumentModifie = false;
  f->GereSauveBtn();
  QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
  survey::ContexteSurvey().Document.DocumentModifie = true;
  f->GereSauveBtn();
  f->Noyau().ObjetEnCours = true;
  QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
  f->Noyau().ObjetEnCours = false;
  EXPECT_TRUE(scripte_.Log().empty());
  EXPECT_TRUE(f->SauveBtn->isEnabled());
  EXPECT_TRUE(f->isVisible());
}

TEST_F(Editeurs, AideParLaVirgule) {
  Petite();
  auto f = Ouvre();
  const char* const lignes[] = {
      "Touches de raccourcis :",
      "",
      "Majuscule : passe en rectification",
      "F1 : Saisie des lignes",
      "F2 : Saisie des surfaces",
      "F3 : Saisie des symboles",
      "F4 : Saisie des textes",
      "F5 : Saisie des infos de la topo",
      "",
      "En édition d'un dessin :",
      "   Echap : abandon du dessin",
      "   Effacement arrière : efface le dernier point",
      "   Entrée : valide le dessin",
      "   Suppr : en rectification supprime le dessin",
      "            sélectionné",
      "   F : ferme le trait en cours",
      "   D : rattache le trait au compo le plus",
      "        proche",
      "",
      "A : affiche le choix des motifs, des ",
      "     symboles ou des types d'écritures",
      "Q : active/désactive l'accroche ",
      "W : active/désactive l'accroche",
      "\t temporaire",
      "? : affiche/masque cette aide",
      " ",
  };
  QStringList attendu;
  for (const char* l : lignes) attendu << QString::fromUtf8(l);
  EXPECT_FALSE(f->EditAide->isVisible());
  QTest::keyClick(f.get(), Qt::Key_Comma);
  ASSERT_TRUE(f->EditAide->isVisible());
  EXPECT_TRUE(f->AideBtn->isChecked());
  EXPECT_EQ(f->EditAide->toPlainText().split('\n'), attendu);
  EXPECT_TRUE(f->EditAide->isReadOnly());
  // At the paint box's top right corner.
  EXPECT_EQ(f->EditAide->geometry().right(), f->BaseDessin->width() - 1);
  EXPECT_EQ(f->EditAide->geometry().top(), 0);
  QTest::keyClick(f.get(), Qt::Key_Comma);
  EXPECT_FALSE(f->EditAide->isVisible());
}

TEST_F(Editeurs, QuadrillageSurUneVisee) {
  survey::TCavite* c = Petite();
  auto f = Ouvre();
  drawing::TCalque& calque = f->Noyau().LeCalque(drawing::TypeObjetDessin::odQuadrill);
  auto* grille = dynamic_cast<drawing::TQuadrillage*>(calque.UnObjetDessin(0));
  ASSERT_NE(grille, nullptr);
  f->CarroyageBtn->click();
  Choisit(f->SensiBox, "1 m");
  // A click far from every shot keeps the placing on.
  CliqueSurLeSol(*f, 15, 30);
  EXPECT_TRUE(f->Noyau().CreeQuadrillage);
  // On the shot 1-2 (x 10 to 20 along y 0): its drawing ends.
  CliqueSurLeSol(*f, 15, 0.3);
  EXPECT_FALSE(f->Noyau().CreeQuadrillage);
  EXPECT_TRUE(f->CarroyageBtn->isChecked());
  EXPECT_TRUE(f->TexteStatut().isEmpty());
  EXPECT_TRUE(f->Noyau().ObjetsAffichables.Types[static_cast<size_t>(drawing::TypeObjetDessin::odQuadrill)]);
  ASSERT_EQ(grille->NombrePoints(), 2);
  const survey::TVisee* v = Visee(c, "1-2");
  ASSERT_NE(v, nullptr);
  const foundation::TPoint a = foundation::PtTopoVersDessin(v->PtOrigCalc->PtTopo());
  const foundation::TPoint b = foundation::PtTopoVersDessin(v->PtCalc->PtTopo());
  EXPECT_DOUBLE_EQ(grille->UnPtDeBaseLoc(0).X, a.X);
  EXPECT_DOUBLE_EQ(grille->UnPtDeBaseLoc(0).Y, a.Y);
  EXPECT_DOUBLE_EQ(grille->UnPtDeBaseLoc(1).X, b.X);
  EXPECT_DOUBLE_EQ(grille->UnPtDeBaseLoc(1).Y, b.Y);
  // The step.
  for (const char* ch : {"50 cm", "x2", "x2"}) Choisit(f->PasQuadrilBox, ch);
  EXPECT_EQ(f->PasQuadrilLabel->text(), QString::fromUtf8("2.00 m"));
  EXPECT_DOUBLE_EQ(drawing::ContexteDrawing().Dessin.PasQuadrillage, 2);
  // Raising the button hides the grid.
  f->CarroyageBtn->click();
  EXPECT_FALSE(f->Noyau().ObjetsAffichables.Types[static_cast<size_t>(drawing::TypeObjetDessin::odQuadrill)]);
}

TEST_F(Editeurs, DialogueDEchelle) {
  survey::TCavite* c = Petite();
  drawing::TDonneesDessinBasique& d = Plan(c);
  d.EchelleDessin = -1;
  {
    editor::TEchelleTexteDlg dlg(d, survey::ReseauDuDocument());
    EXPECT_EQ(dlg.EditEchelle->text(), QString::fromUtf8("Indéfini"));
    EXPECT_FALSE(dlg.AvertLabel->isHidden());
    // 0, nothing and the undefined word are refused, the dialog stays open.
    for (const char* t : {"0", "", "Indéfini"}) {
      scripte_.Clear();
      dlg.EditEchelle->setText(QString::fromUtf8(t));
      EXPECT_FALSE(dlg.FormCloseQuery()) << t;
      ASSERT_EQ(scripte_.Messages().size(), 1u) << t;
      EXPECT_EQ(scripte_.Messages()[0], "l'échelle doit être supérieure à 0") << t;
    }
  }
  // 250 through the editor's button: the drawing, the view, the snap radius.
  auto f = Ouvre();
  survey::ContexteSurvey().Document.DocumentModifie = false;
  f->GereSauveBtn();
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<editor::TEchelleTexteDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->EditEchelle->setText("250");
    dlg->accept();
  });
  f->EchelleFontesBtn->click();
  EXPECT_EQ(d.EchelleDessin, 250);
  EXPECT_EQ(foundation::ContexteFoundation().Vue.EchelleFontes, 250);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_TRUE(f->SauveBtn->isEnabled());
  EXPECT_EQ(f->SensibLabel->text(), QString::fromUtf8("0.25 m"));
  EXPECT_TRUE(f->VisuEchelleBtn->isEnabled());
  EXPECT_EQ(f->VisuEchelleBtn->toolTip(),
            QString::fromUtf8("Visualisation du dessin à l'échelle de dessin réelle (1/250)"));
  // The current value again is a Cancel.
  editor::TEchelleTexteDlg dlg(d, survey::ReseauDuDocument());
  EXPECT_EQ(dlg.EditEchelle->text(), QString::fromUtf8("250"));
  EXPECT_TRUE(dlg.AvertLabel->isHidden());
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST_F(Editeurs, EchelleDesSections) {
  editor::TEchelleCoupeDlg dlg;
  dlg.InitSaisieEchelle(1);
  EXPECT_EQ(dlg.EchelleCoupeBox->currentText(), QString::fromUtf8("1"));
  EXPECT_FALSE(dlg.EchelleCoupeBox->isEditable());
  const struct {
    const char* item;
    double coeff;
  } cas[] = {{"/ 10", 0.1}, {"/ 5", 0.2}, {"/ 2", 0.5}, {"1", 1}, {"x 2", 2}, {"x 5", 5}, {"x 10", 10}};
  for (const auto& c : cas) {
    dlg.EchelleCoupeBox->setCurrentText(QString::fromUtf8(c.item));
    EXPECT_DOUBLE_EQ(dlg.CoeffCoupe(), c.coeff) << c.item;
    dlg.InitSaisieEchelle(c.coeff);
    EXPECT_EQ(dlg.EchelleCoupeBox->currentText(), QString::fromUtf8(c.item)) << c.item;
  }
  // A coefficient of no item selects none.
  dlg.InitSaisieEchelle(3);
  EXPECT_EQ(dlg.EchelleCoupeBox->currentIndex(), -1);
}

TEST_F(Editeurs, VueALEchelleReelle) {
  survey::TCavite* c = Petite();
  drawing::TObjetTrait trait;
  AjouteLigne(Plan(c), &trait);
  Plan(c).EchelleDessin = 500;
  foundation::ContexteFoundation().Vue.EchelleFontes = 500;
  auto f = Ouvre();
  ASSERT_TRUE(f->VisuEchelleBtn->isEnabled());
  f->Ppp = 96;
  f->VisuEchelleBtn->click();
  foundation::TPointTopo a, b;
  b.X = 1000;
  const int ecart = std::abs(foundation::PtTopoVersEcran(a).X - foundation::PtTopoVersEcran(b).X);
  EXPECT_NEAR(ecart, 7732, 1);
}

TEST_F(Editeurs, GestionnaireDeMotifs) {
  Petite();
  auto f = Ouvre();
  using enum drawing::TTypeMotif;
  const auto bits = [](std::initializer_list<drawing::TTypeMotif> t) {
    uint8_t b = 0;
    for (auto k : t) b |= static_cast<uint8_t>(1u << static_cast<unsigned>(k));
    return b;
  };
  f->MotifsBtn->click();
  drawing::TObjetTrait rempli;
  rempli.TypeMotif = tmRempli;
  f->Modele.DerMotifEnCours = &rempli;
  f->MotifsBtn->click();
  f->DefSymbBtn->click();
  f->FontesBtn->click();
  EXPECT_EQ(f->GestionsMotifs, (std::vector<uint8_t>{bits({tmTexture, tmTrait}), bits({tmTexture, tmRempli}),
                                                      bits({tmSymbole}), bits({tmFonte})}));
  // The manager's answer leaves the document's flag as it was before.
  survey::ContexteSurvey().Document.DocumentModifie = true;
  f->MotifsBtn->click();
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_TRUE(f->SauveBtn->isEnabled());
}

// A line style replaced throughout the document while the editor is open
// (the pattern buttons open the manager over it): the editor's current tools
// and the display objects of its layers move to the kept style before the
// replaced one is freed, and the editor paints cleanly afterwards.
TEST_F(Editeurs, MotifRemplacePendantLEdition) {
  survey::TCavite* c = Petite();
  drawing::tListeMtf bib;
  bib.InitDefaut();
  drawing::tListeMtf*& courante = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  drawing::tListeMtf* avant = courante;
  courante = &bib;
  drawing::GardePortsMotifs ports;
  int relogesAvant = 0;
  drawing::ContexteDrawing().Ports.RelogeReferences = [&](const drawing::TRelogeMotifs&) { ++relogesAvant; };
  editor::InstalleRelocationEditeur();
  drawing::TListeMotifsBase& traits = bib.ListeTraits;
  ASSERT_GE(traits.Count(), 2);
  auto* remplace = static_cast<drawing::TObjetTrait*>(traits.UnObjet(traits.Count() - 1));
  drawing::TObjetMotifdeBase* garde = traits.UnObjet(0);
  drawing::TDonneesDessinBasique& plan = Plan(c);
  auto l = std::make_unique<drawing::TObjetDonneesBasique>();
  l->MotifDessin = remplace;
  l->AjoutePointDessin(false, 1, 1);
  l->AjoutePointDessin(false, 8, 3);
  drawing::TObjetDonneesBasique* ligne = plan.ListeDonneesDessin.AjouteDonneesDessin(std::move(l));
  ligne->ReferencePoints();
  {
    auto f = Ouvre();
    auto& r = editor::ContexteEditorWindows().Reglages;
    r.TraitCourant = remplace;
    f->Modele.DerMotifEnCours = remplace;
    ASSERT_TRUE(views::RemplaceMotifPartout(bib, &N.R(), garde, remplace));
    EXPECT_EQ(relogesAvant, 1);
    EXPECT_EQ(ligne->MotifDessin, garde);
    EXPECT_EQ(r.TraitCourant, garde);
    EXPECT_EQ(f->Modele.DerMotifEnCours, garde);
    // The layers were made again from the relocated elements: a paint
    // reads only live entries (a freed one would stop the test under ASan).
    EXPECT_FALSE(f->grab().isNull());
  }
  courante = avant;
}

// The program's editor: every drawing mode can be pressed.
TEST_F(Editeurs, ModesSansOperationDesactives) {
  Petite();
  auto f = Ouvre<editor::TFicheDessinGeneral>();
  for (QToolButton* b : {f->SelectBtn, f->LigneBtn, f->RemplirBtn, f->SymbBtn, f->TextBtn, f->InfoTopoBtn,
                         f->CoupeBtn, f->SelectAxeBtn, f->DeSelectAxeBtn, f->CreeEcartBtn})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(Editeurs, Enregistrement) {
  Petite();
  testsupport::DossierTemp dossier;
  const std::string chemin = dossier.Fichier("editeur.cav");
  auto& doc = survey::ContexteSurvey().Document;
  doc.DemandeNomFichier = true;
  doc.NomFichierCourant.clear();
  auto f = Ouvre();
  f->SauveBtnOK();
  ASSERT_TRUE(f->SauveBtn->isEnabled());
  // A cancelled name leaves the button and the flag as they were.
  scripte_.QueueFile(std::nullopt);
  QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(f->SauveBtn->isEnabled());
  EXPECT_TRUE(doc.DocumentModifie);
  EXPECT_FALSE(std::filesystem::exists(chemin));
  // A name: the file is written, the button disabled.
  scripte_.QueueFile(chemin);
  QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(std::filesystem::exists(chemin));
  EXPECT_FALSE(f->SauveBtn->isEnabled());
  EXPECT_FALSE(doc.DocumentModifie);
  f.reset();
  // Read again and saved again from the editor (under another name: this
  // process still holds the first file's lock): the same bytes.
  const auto octets = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string premier = octets(chemin);
  std::unique_ptr<survey::TReseau> relu = survey::OuvreReseau(chemin);
  ASSERT_NE(relu, nullptr);
  ASSERT_EQ(relu->NombreCavites(), 2);
  relu->LaCaviteActive = relu->UneCavite(1);
  doc.ReseauCourant = relu.get();
  doc.NomFichierCourant = chemin;
  doc.DemandeNomFichier = true;
  const std::string second = dossier.Fichier("editeur2.cav");
  scripte_.QueueFile(second);
  auto g = Ouvre();
  g->SauveBtnOK();
  QTest::keyClick(g.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(g->SauveBtn->isEnabled()) << ::testing::PrintToString(scripte_.Messages());
  EXPECT_EQ(octets(second), premier);
}

TEST_F(Editeurs, FiligranesEtCavitesVoisines) {
  Petite();
  {
    auto f = Ouvre();
    // The surface cave and one cave: no neighbouring caves.
    EXPECT_FALSE(f->Noyau().VoirCavitesVoisines);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Dessin du plan - cavité : Petite"));
    EXPECT_TRUE(f->UDAngleHabi->isHidden());
    f->FiliBtn->click();
    EXPECT_TRUE(drawing::ContexteDrawing().Dessin.Affichage.FiligranesMasques);
    f->FiliBtn->click();
    EXPECT_FALSE(drawing::ContexteDrawing().Dessin.Affichage.FiligranesMasques);
    f->FiliBtn->click();
  }
  // Closing clears the switch.
  EXPECT_FALSE(drawing::ContexteDrawing().Dessin.Affichage.FiligranesMasques);
  // A second drawn cave with one line of its plan drawing on its shots: one
  // object in the other caves' layer; the active cave's own line is not there.
  survey::TCavite* petite = N.R().LaCaviteActive;
  survey::TCavite* voisine = N.Cavite("Voisine");
  N.Visee(voisine, "E", "V1", 180, 0, 10);
  N.Visee(voisine, "V1", "V2", 180, 0, 10);
  N.Regenere();
  N.R().CalculeReseau();
  N.R().LaCaviteActive = petite;
  drawing::TDonneesDessinBasique& plan = Plan(voisine);
  plan.DefViseesDeRef(&voisine->Visees);
  auto l = std::make_unique<drawing::TObjetDonneesBasique>();
  l->MotifDessin = &drawing::Motifs().TraitObjetDefaut;
  l->AjoutePointDessin(false, -5, -1);
  l->AjoutePointDessin(false, -5, -19);
  plan.ListeDonneesDessin.AjouteDonneesDessin(std::move(l))->ReferencePoints();
  {
    auto g = Ouvre<EditeurVoisines>();
    EXPECT_TRUE(g->Noyau().VoirCavitesVoisines);
    EXPECT_EQ(g->Noyau().LeCalque(drawing::TypeObjetDessin::odAutresCavites).NombreObjets(), 1);
  }
  // Not shown: not drawn.
  auto h = Ouvre();
  EXPECT_EQ(h->Noyau().LeCalque(drawing::TypeObjetDessin::odAutresCavites).NombreObjets(), 0);
}

TEST_F(Editeurs, PagesDUneMiseEnPage) {
  Petite();
  views::TListeMisesEnPage liste;
  // A layout of pages 20 m wide side by side from x0, between y -10 and 10.
  const auto mep = [&](const char* nom, double x0, int pages) {
    auto m = std::make_unique<views::TMiseEnPage>();
    m->Design = nom;
    for (int i = 0; i < pages; ++i) {
      auto p = std::make_unique<views::TPageSemis>();
      p->PointHautReel.X = x0 + 20 * i;
      p->PointHautReel.Y = 10;
      p->PointBasReel.X = x0 + 20 * i + 20;
      p->PointBasReel.Y = -10;
      m->ListePages.Add(std::move(p));
    }
    liste.Add(std::move(m));
  };
  mep("Loin", 5000, 1);  // away from the cave: never offered
  mep("Quatre", -10, 4);
  views::ContexteViews().MisesEnPage.ListesMisesEnPage[0] = &liste;
  const auto pages = [](Editeur& f) {
    return f.Noyau().LeCalque(drawing::TypeObjetDessin::odBrouillon).NombreObjets();
  };
  {
    auto f = Ouvre();
    ASSERT_EQ(f->MepCBox->count(), 1);
    EXPECT_EQ(f->MepCBox->itemText(0), QString::fromUtf8("Quatre"));
    EXPECT_TRUE(f->VisuMepBtn->isEnabled());
    // One layout: its four pages at once.
    f->VisuMepBtn->click();
    EXPECT_EQ(pages(*f), 4);
    EXPECT_TRUE(f->VisuMepBtn->isChecked());
    EXPECT_TRUE(f->MepCBox->isHidden());
    f->VisuMepBtn->click();
    EXPECT_EQ(pages(*f), 0);
  }
  // Two layouts: the list comes first, the button waits for the choice.
  mep("Deux", 0, 2);
  auto g = Ouvre();
  ASSERT_EQ(g->MepCBox->count(), 2);
  g->VisuMepBtn->click();
  EXPECT_TRUE(g->MepCBox->isVisible());
  EXPECT_FALSE(g->VisuMepBtn->isChecked());
  EXPECT_EQ(pages(*g), 0);
  g->MepCBoxCloseUp(1);
  EXPECT_EQ(pages(*g), 2);
  EXPECT_TRUE(g->VisuMepBtn->isChecked());
  EXPECT_TRUE(g->MepCBox->isHidden());
}

TEST_F(Editeurs, MoletteEtFlechesSurUnObjetQuiSuitLaSouris) {
  Petite();
  auto f = Ouvre();
  const double avant = foundation::ContexteFoundation().Vue.EchelleVue;
  const QPointF p(f->BaseDessin->width() / 2.0, f->BaseDessin->height() / 2.0);
  // Shift turns the wheel into a horizontal one: it still zooms.
  QWheelEvent e(p, f->BaseDessin->mapToGlobal(p), QPoint(), QPoint(120, 0), Qt::NoButton, Qt::ShiftModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(f->BaseDessin, &e);
  const double apres = foundation::ContexteFoundation().Vue.EchelleVue;
  EXPECT_NE(apres, avant);
  // A symbol following the mouse: Shift turns it, Ctrl grows it, the view stays.
  drawing::TDessinSymbole symbole(drawing::Motifs().SymboleDeSecours());
  symbole.InitObjet(100, 100);
  f->Noyau().DessinDeplTmp = &symbole;
  f->Noyau().ObjetEnCours = f->Modele.SaisieDeplace = true;
  const double orient = symbole.Orient, longueur = symbole.Long;
  QApplication::sendEvent(f->BaseDessin, &e);
  EXPECT_NEAR(symbole.Orient - orient, 2 * std::numbers::pi / 180, 1e-9);
  EXPECT_DOUBLE_EQ(symbole.Long, longueur);
  QWheelEvent ctrl(p, f->BaseDessin->mapToGlobal(p), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(f->BaseDessin, &ctrl);
  EXPECT_NEAR(symbole.Long, longueur * 1.1, 1e-9);
  EXPECT_EQ(foundation::ContexteFoundation().Vue.EchelleVue, apres);
  // The keys: Left turns, numeric + grows; the + of the main keyboard does nothing.
  const double o2 = symbole.Orient, l2 = symbole.Long;
  QTest::keyClick(f.get(), Qt::Key_Left);
  EXPECT_NEAR(symbole.Orient - o2, 2 * std::numbers::pi / 180, 1e-9);
  QTest::keyClick(f.get(), Qt::Key_Plus);
  EXPECT_DOUBLE_EQ(symbole.Long, l2);
  QTest::keyClick(f.get(), Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_NEAR(symbole.Long, l2 * 1.1, 1e-9);
  f->Noyau().DessinDeplTmp = nullptr;
  f->Noyau().ObjetEnCours = f->Modele.SaisieDeplace = false;
}

// The purge: one pass per list, and what it keeps.
TEST(EffaceObjetsDessin, PurgeLesMarquesEtGardeLesContoursDesRemplissages) {
  drawing::TDonneesDessinBasique d;
  drawing::TObjetTrait trait, rempli;
  auto& l = d.ListeDonneesDessin;
  const auto ligne = [&](drawing::TObjetMotifdeBase* m, bool marque) {
    auto e = std::make_unique<drawing::TObjetDonneesBasique>();
    e->MotifDessin = m;
    e->effacer = marque;
    return l.AjouteDonneesDessin(std::move(e));
  };
  drawing::TObjetDonneesBasique* gardee = ligne(&trait, false);
  ligne(&trait, true);
  drawing::TObjetDonneesBasique* invisibleDeRempli = ligne(nullptr, false);
  ligne(nullptr, false);  // invisible, no fill: purged
  drawing::TObjetDonneesBasique* marqueeDeRempli = ligne(&trait, true);
  auto r = std::make_unique<drawing::TObjetDonneesRemplir>();
  r->MotifDessin = &rempli;
  r->ListePoly = {invisibleDeRempli, marqueeDeRempli, gardee};
  auto* fill = static_cast<drawing::TObjetDonneesRemplir*>(l.AjouteDonneesDessin(std::move(r)));
  auto r2 = std::make_unique<drawing::TObjetDonneesRemplir>();
  r2->MotifDessin = &rempli;
  r2->effacer = true;
  l.AjouteDonneesDessin(std::move(r2));
  editor::EffaceObjetsDessin(d);
  ASSERT_EQ(l.LesRemplissages.Count(), 1);
  EXPECT_EQ(l.LesRemplissages.UnObjet(0), fill);
  // The invisible outline of the fill stays; the marked one leaves the fill.
  EXPECT_EQ(fill->ListePoly, (std::vector<drawing::TObjetDonneesBasique*>{invisibleDeRempli, gardee}));
  ASSERT_EQ(l.LesMultiPoints.Count(), 2);
  EXPECT_EQ(l.LesMultiPoints.UnObjet(0), gardee);
  EXPECT_EQ(l.LesMultiPoints.UnObjet(1), invisibleDeRempli);
}

}  // namespace
