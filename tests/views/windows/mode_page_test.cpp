// Page mode of the plan view (views/windows/fiche_visu_dessin.h on the model
// views/mode_page_dessin.h), offscreen, driven through its widgets by
// objectName with the dialog port and the printers scripted: the scale box,
// leaving with a modified layout, Ctrl+S over the pages, the loading of one,
// a few or many layouts, the caves a layout hides, save as and delete, the
// import from a missing file, a new layout's header and footer, recentring,
// a Ctrl press that turns a page, and the printers matched by name; the
// dialogs of page mode, answered on their controls: a custom format made
// from the format box and edited with Ctrl+F, Ctrl+N renumbering a page,
// the layout options and the altitude reference, the title-block values
// given to the layout editor; the custom formats of the elevation layouts;
// the sizes of the window and its top row on a 1280-pixel screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QListWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/liste_mtf.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/scripted_printer.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"
#include "tests/views/cartes_factices.h"
#include "tests/views/windows/outils_visu.h"
#include "views/contexte_views.h"
#include "views/mise_en_page.h"
#include "views/mise_en_page_semis.h"
#include "views/windows/cadre_masque_motifs.h"
#include "views/windows/choix_options_mep.h"
#include "views/windows/cree_format_dlg.h"
#include "views/windows/fiche_visu_dessin.h"
#include "views/windows/panneau_cartes.h"
#include "views/windows/ref_alti_cadre.h"
#include "views/windows/renum_page_dlg.h"

namespace {

using namespace essaifenetres;
using platform::Answer;
using views::TFicheVisuPlan;

int32_t EchellePrn() { return foundation::ContexteFoundation().Impression.EchellePrn; }

std::vector<std::string> Items(const QComboBox* b) {
  std::vector<std::string> r;
  for (int i = 0; i < b->count(); ++i) r.push_back(b->itemText(i).toStdString());
  return r;
}

// Runs f on the modal dialog of class D once it is open.
template <class D>
void SurLeDialogue(std::function<void(D&)> f) {
  QTimer::singleShot(0, [f] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    f(*d);
  });
}

// The modal dialogs that action opened, each closed at once.
int DialoguesOuverts(const std::function<void()>& action) {
  int ouverts = 0;
  QTimer garde;
  QObject::connect(&garde, &QTimer::timeout, [&ouverts] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ++ouverts;
      d->reject();
    }
  });
  garde.start(0);
  action();
  QApplication::processEvents();
  return ouverts;
}

void Valide(QDialog& d) { d.findChild<QPushButton*>("OKBtn")->click(); }

void SaisitFormat(views::TCreeFormatDlg& d, const char* nom, const char* largeur, const char* hauteur) {
  d.EditNom->setText(QString::fromUtf8(nom));
  d.EditLargeur->setText(QString::fromUtf8(largeur));
  d.EditHauteur->setText(QString::fromUtf8(hauteur));
  Valide(d);
}

void CtrlTouche(QWidget& f, int touche) {
  QKeyEvent e(QEvent::KeyPress, touche, Qt::ControlModifier);
  QApplication::sendEvent(&f, &e);
}

class ModePage : public Cavites {
 protected:
  ModePage() {
    // Two printers besides the built-in PDF one: A4 (code 9) and A3 (code 8)
    // on "Bureau", A3 only on "Atelier".
    Imprimante("Bureau", {{"A4", 9, 2100, 2970}, {"A3", 8, 2970, 4200}});
    Imprimante("Atelier", {{"A3", 8, 2970, 4200}});
    // The plan's layouts, whatever the network installed.
    views::ContexteViews().MisesEnPage.ListesMisesEnPage[0] = &liste_;
  }

  void Imprimante(const std::string& nom, std::vector<platform::PaperFormat> formats) {
    imprimantes_.Add(std::make_unique<platform::ScriptedPrinter>(nom, std::move(formats), 300));
  }

  std::unique_ptr<TFicheVisuPlan> Ouvre(survey::TCavite* active = nullptr) {
    if (!active) active = Petite();
    N.R().LaCaviteActive = active;
    auto f = views::TFicheGraphique::Cree<TFicheVisuPlan>(survey::ReseauDuDocument());
    f->resize(1400, 800);
    f->show();
    QApplication::processEvents();
    return f;
  }
  template <class W>
  static W* C(QWidget& f, const char* nom) {
    W* w = f.findChild<W*>(nom);
    EXPECT_NE(w, nullptr) << nom;
    return w;
  }
  static void Clique(QWidget& f, const char* nom) { C<QToolButton>(f, nom)->click(); }
  static void EntreModePage(TFicheVisuPlan& f) {
    Clique(f, "MenPageBtn");
    ASSERT_TRUE(f.ModePage->Actif());
  }
  static void Tape(QComboBox* b, const char* texte) {
    b->lineEdit()->setText(QString::fromUtf8(texte));
    emit b->lineEdit()->returnPressed();
  }
  static std::string Statut(QWidget& f) { return C<QLabel>(f, "MEPStatusTexte")->text().toStdString(); }
  // A stored layout of the plan list.
  views::TMiseEnPage* Stocke(const std::string& design, int32_t echelle = 500) {
    auto m = std::make_unique<views::TMiseEnPage>();
    m->Design = design;
    m->Echelle = echelle;
    m->FormatPapier = "A4";
    m->CodeFormatP = 9;
    return liste_.Add(std::move(m));
  }

  views::TListeMisesEnPage liste_;
  platform::ScriptedPrinterService imprimantes_;
  platform::ScopedPrinterService service_{imprimantes_};
};

TEST_F(ModePage, OutilsNommesAvecLeursBulles) {
  auto f = Ouvre();
  struct Cas {
    const char* nom;
    const char* bulle;
  };
  const Cas cas[] = {
      {"MenPageBtn", "Affiche / Masque le menu Impression"},
      {"EchelleBox", "Choix de l'échelle d'impression"},
      {"CarroyageBox", "Carroyage"},
      {"CadreBox", "Cadre"},
      {"EnTeteBox", "En-tête"},
      {"PiedPageBox", "Pied de page"},
      {"OptionsMepBtn", "Permet de choisir les options de la mise en page"},
      {"AjoutCoupeBtn", "Pour ajouter une coupe verticale dans la mise en page"},
      {"AjoutePageBtn", "Ajoute une page"},
      {"AnnulePageBtn", "suppression d'une page"},
      {"ApercuBtn", "aperçu avant impression"},
      {"PrnBtn", "lance l'impression"},
      {"FormatBox", "Choix du format d'impression"},
      {"PrinterBox", "Changement d'imprimante"},
      {"ImprimeTABtn", "Imprime le tableau d'assemblage"},
      {"NouvelleMepBtn", "Crée une nouvelle mise en page"},
      {"ChargeMepBtn", "Charge une mise en page"},
      {"EditMepBtn", "Edite la mise en page courante"},
      {"SauveMepBtn", "Enregistre la mise en page courante"},
      {"SauveSousMepBtn", "Renomme et enregistre la mise en page courante"},
      {"ZoomMep", "Zoom sur la mise en page courante"},
      {"ImportMepBtn", "Importer une mise en page depuis un autre réseau"},
      {"EffaceMepBtn", "Supprime la mise en page utilisée"},
      {"RecentreBtn", "Pour recentrer la mise en page sur la topo"},
  };
  for (const Cas& c : cas) {
    QWidget* w = f->findChild<QWidget*>(c.nom);
    ASSERT_NE(w, nullptr) << c.nom;
    EXPECT_EQ(w->toolTip().toStdString(), c.bulle) << c.nom;
  }
  EXPECT_EQ(C<QToolButton>(*f, "ImprimeTABtn")->text(), "TA");
  // Hidden until page mode; shown in it, the cave pens and the SVG export
  // hidden; all back when it ends.
  const char* modePage[] = {"ImpressionBox", "BoxMep", "RefAltiLabel", "RefAltiText", "AjoutCoupeBtn"};
  const char* horsMode[] = {"CouleurCaviteBtn", "SVGBtn"};
  for (bool actif : {false, true, false}) {
    if (actif != f->ModePage->Actif()) Clique(*f, "MenPageBtn");
    for (const char* n : modePage) EXPECT_EQ(C<QWidget>(*f, n)->isVisible(), actif) << n << actif;
    for (const char* n : horsMode) EXPECT_EQ(C<QWidget>(*f, n)->isVisible(), !actif) << n << actif;
  }
  EXPECT_FALSE(C<QWidget>(*f, "MepCBox")->isVisible());
}

TEST_F(ModePage, EchellesDeLaBoiteEtEchelleSaisie) {
  // The drawing's text scale is the view's EchelleFontes.
  survey::TCavite* c = Petite();
  drawing::AnnexeDessin(c)->LeDessinPlani->EchelleDessin = 750;
  auto f = Ouvre(c);
  EntreModePage(*f);
  QComboBox* box = C<QComboBox>(*f, "EchelleBox");
  EXPECT_EQ(Items(box), (std::vector<std::string>{"Nouvelle...", "100", "200", "500", "750", "1000", "2000", "5000",
                                                  "10000", "25000", "50000"}));
  EXPECT_EQ(box->currentText(), "750");
  EXPECT_EQ(EchellePrn(), 750);
  // An unreadable or non-positive scale puts the first item's text back and
  // changes nothing.
  for (const char* texte : {"0", "abc", "-20"}) {
    Tape(box, texte);
    EXPECT_EQ(box->currentText(), "Nouvelle...") << texte;
    EXPECT_EQ(EchellePrn(), 750) << texte;
  }
  // A typed scale is taken; a chosen item too.
  Tape(box, "2000");
  EXPECT_EQ(EchellePrn(), 2000);
  emit box->activated(3);
  EXPECT_EQ(EchellePrn(), 500);
  // "Nouvelle...": the free scale, kept as a 32-bit scale.
  f->ModePage->DemandeEchelle = [] { return std::optional<int32_t>(100000); };
  emit box->activated(0);
  EXPECT_EQ(EchellePrn(), 100000);
  EXPECT_EQ(box->currentText(), "100000");
  EXPECT_EQ(Items(box).back(), "100000");
  // Cancelled: the list refilled on the current scale.
  f->ModePage->DemandeEchelle = [] { return std::optional<int32_t>(); };
  emit box->activated(0);
  EXPECT_EQ(EchellePrn(), 100000);
  EXPECT_EQ(box->currentText(), "100000");
}

// Leaving page mode, or closing the view, asks about the layout in use when
// it was changed, never about pages set out with no layout in use.
TEST_F(ModePage, QuitterAvecUneMiseEnPageModifiee) {
  auto f = Ouvre();
  QToolButton* bouton = C<QToolButton>(*f, "MenPageBtn");
  const std::string question =
      "La mise en page courante a été modifiée.\rVoulez-vous enregistrer les changements ?";
  // Unchanged: no question.
  EntreModePage(*f);
  Clique(*f, "MenPageBtn");
  EXPECT_FALSE(f->ModePage->Actif());
  EXPECT_TRUE(scripte_.Log().empty());

  // No layout in use, the pages' options changed: no question, nothing saved.
  EntreModePage(*f);
  EXPECT_EQ(Statut(*f), "Aucune mise en page utilisée");
  C<QCheckBox>(*f, "CadreBox")->click();
  Clique(*f, "MenPageBtn");
  EXPECT_FALSE(f->ModePage->Actif());
  EXPECT_FALSE(bouton->isChecked());
  EXPECT_TRUE(scripte_.Log().empty());
  EXPECT_EQ(liste_.Count(), 0);

  // A layout in use, changed.
  views::TMiseEnPage* plan = Stocke("Plan A");
  const auto chargeEtChange = [&] {
    EntreModePage(*f);
    Clique(*f, "ChargeMepBtn");
    ASSERT_EQ(Statut(*f), "Mise en page utilisée : Plan A");
    C<QCheckBox>(*f, "CadreBox")->click();
  };
  chargeEtChange();
  // Cancel: page mode and the button stay.
  scripte_.QueueAnswer(Answer::Cancel);
  Clique(*f, "MenPageBtn");
  EXPECT_TRUE(f->ModePage->Actif());
  EXPECT_TRUE(bouton->isChecked());
  EXPECT_TRUE(C<QWidget>(*f, "ImpressionBox")->isVisible());
  ASSERT_EQ(scripte_.Log().size(), 1u);
  EXPECT_EQ(scripte_.Log()[0].text, question);
  // No: leaves without saving.
  scripte_.QueueAnswer(Answer::No);
  Clique(*f, "MenPageBtn");
  EXPECT_FALSE(f->ModePage->Actif());
  EXPECT_FALSE(bouton->isChecked());
  EXPECT_FALSE(plan->prnCadre);
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  // Yes: the layout in use is saved under its own name, then page mode ends.
  chargeEtChange();
  scripte_.QueueAnswer(Answer::Yes);
  Clique(*f, "MenPageBtn");
  EXPECT_FALSE(f->ModePage->Actif());
  ASSERT_EQ(liste_.Count(), 1);
  EXPECT_EQ(liste_.UnObjet(0)->Design, "Plan A");
  EXPECT_TRUE(plan->prnCadre);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_EQ(scripte_.Log().size(), 3u) << "a question each time, no name asked";

  // Closing the view: the same question about the layout in use (Cancel
  // keeps the view open); none with no layout in use.
  chargeEtChange();
  scripte_.QueueAnswer(Answer::Cancel);
  f->close();
  EXPECT_TRUE(f->isVisible());
  ASSERT_EQ(scripte_.Log().size(), 4u);
  EXPECT_EQ(scripte_.Log()[3].text, question);
  // A new layout (the question answered No), changed, then the view closed.
  scripte_.QueueAnswer(Answer::No);
  Clique(*f, "NouvelleMepBtn");
  ASSERT_EQ(scripte_.Log().size(), 5u);
  EXPECT_EQ(Statut(*f), "Aucune mise en page utilisée");
  C<QCheckBox>(*f, "CadreBox")->click();
  f->close();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(scripte_.Log().size(), 5u);
}

TEST_F(ModePage, CtrlSPasseALaPageSuivante) {
  auto f = Ouvre();
  EntreModePage(*f);
  Clique(*f, "AjoutePageBtn");
  Clique(*f, "AjoutePageBtn");
  views::TMiseEnPageSemis& mep = *f->ModePage->MiseEnPage;
  ASSERT_EQ(mep.NbrePages(), 2);
  EXPECT_TRUE(C<QToolButton>(*f, "AnnulePageBtn")->isEnabled());
  mep.ActivePage(mep.LaPage(0));
  std::vector<int> actives;
  for (int i = 0; i < 4; ++i) {
    QKeyEvent touche(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    QApplication::sendEvent(f.get(), &touche);
    actives.push_back(mep.NumPageActive);
  }
  EXPECT_EQ(actives, (std::vector<int>{1, 2, 0, 1}));
  // Deleting down to one page disables the delete button.
  Clique(*f, "AnnulePageBtn");
  Clique(*f, "AnnulePageBtn");
  EXPECT_EQ(mep.NbrePages(), 0);
  EXPECT_FALSE(C<QToolButton>(*f, "AnnulePageBtn")->isEnabled());
}

TEST_F(ModePage, ChargementSelonLeNombreDeMisesEnPage) {
  struct Cas {
    int nombre;
    bool direct, liste, menu;
  };
  const Cas cas[] = {{1, true, false, false}, {2, false, true, false}, {10, false, true, false},
                     {12, false, false, true}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nombre);
    liste_.Clear();
    // Names in reverse alphabetical order: the creation order shows.
    for (int i = 0; i < k.nombre; ++i) Stocke("M" + std::string(1, static_cast<char>('z' - i)));
    auto f = Ouvre();
    EntreModePage(*f);
    EXPECT_EQ(Statut(*f), "Aucune mise en page utilisée");
    Clique(*f, "ChargeMepBtn");
    QApplication::processEvents();
    QComboBox* cbox = C<QComboBox>(*f, "MepCBox");
    QMenu* menu = C<QMenu>(*f, "MenuMisesEnPage");
    EXPECT_EQ(f->ModePage->MEPEnCours != nullptr, k.direct);
    EXPECT_EQ(cbox->isVisible(), k.liste);
    EXPECT_EQ(menu->isVisible(), k.menu);
    if (k.direct) {
      EXPECT_EQ(Statut(*f), "Mise en page utilisée : Mz");
      EXPECT_EQ(EchellePrn(), 500);
    }
    if (k.liste) {
      EXPECT_EQ(Items(cbox).front(), "Mz");
      EXPECT_EQ(cbox->count(), k.nombre);
      cbox->hidePopup();
      // The second layout chosen is loaded.
      emit cbox->activated(1);
      EXPECT_EQ(f->ModePage->MEPEnCours, liste_.UnObjet(1));
      EXPECT_FALSE(cbox->isVisible());
    }
    if (k.menu) {
      // The alphabetical order.
      menu->actions()[1]->trigger();
      menu->close();
      EXPECT_EQ(Items(cbox).front(), "Mo");
      cbox->hidePopup();
    }
    f->ModePage->MiseEnPage->DefautMep->ModifMEP = false;
  }
}

TEST_F(ModePage, LesCavitesDUneMiseEnPage) {
  survey::TCavite* petite = Petite();
  N.Surface("F", 100, 0, 0);
  survey::TCavite* autre = N.Cavite("Autre");
  N.Visee(autre, "F", "f1", 0, 0, 10);
  N.Regenere();
  N.R().CalculeReseau();
  int indiceAutre = -1;
  for (int i = 0; i < N.R().NombreCavites(); ++i)
    if (N.R().UneCavite(i) == autre) indiceAutre = i;
  Stocke("Sans Autre")->ListeCavites = {indiceAutre};
  auto f = Ouvre(petite);
  EntreModePage(*f);
  Clique(*f, "ChargeMepBtn");
  EXPECT_FALSE(autre->Adessiner);
  EXPECT_TRUE(petite->Adessiner);
  // Saved again, the layout names the caves not drawn.
  f->ModePage->SauveMep();
  EXPECT_EQ(liste_.UnObjet(0)->ListeCavites, std::vector<int32_t>{indiceAutre});
}

TEST_F(ModePage, EnregistrerSousPuisSupprimer) {
  auto f = Ouvre();
  EntreModePage(*f);
  // With no stored layout, "save as" is off and "save" asks for a name.
  EXPECT_FALSE(C<QToolButton>(*f, "SauveSousMepBtn")->isEnabled());
  scripte_.QueuePrompt("Nord");
  Clique(*f, "SauveMepBtn");
  ASSERT_EQ(liste_.Count(), 1);
  EXPECT_EQ(scripte_.Log().back().text, "indiquez son nom");
  EXPECT_EQ(scripte_.Log().back().caption, "Désignation de la mise en page");
  EXPECT_EQ(Statut(*f), "Mise en page utilisée : Nord");
  EXPECT_TRUE(C<QToolButton>(*f, "EffaceMepBtn")->isEnabled());
  // The view's scale (its drawing's text scale), then 1:500 for the second.
  const int32_t echelle = EchellePrn();
  ASSERT_NE(echelle, 500);
  EXPECT_EQ(liste_.UnObjet(0)->Echelle, echelle);
  // Saved as another: the first stays as it was stored.
  emit C<QComboBox>(*f, "EchelleBox")->activated(3);
  scripte_.QueuePrompt("Sud");
  Clique(*f, "SauveSousMepBtn");
  ASSERT_EQ(liste_.Count(), 2);
  EXPECT_EQ(liste_.UnObjet(0)->Design, "Nord");
  EXPECT_EQ(liste_.UnObjet(0)->Echelle, echelle);
  EXPECT_EQ(liste_.UnObjet(1)->Design, "Sud");
  EXPECT_EQ(liste_.UnObjet(1)->Echelle, 500);
  // A cancelled prompt changes nothing.
  scripte_.QueuePrompt(std::nullopt);
  Clique(*f, "SauveSousMepBtn");
  EXPECT_EQ(liste_.Count(), 2);
  // Delete: No keeps it, Yes removes it and starts a new layout.
  scripte_.QueueAnswer(Answer::No);
  Clique(*f, "EffaceMepBtn");
  EXPECT_EQ(liste_.Count(), 2);
  EXPECT_EQ(scripte_.Log().back().text, "Voulez-vous supprimer la mise en page Sud ?");
  scripte_.QueueAnswer(Answer::Yes);
  Clique(*f, "EffaceMepBtn");
  ASSERT_EQ(liste_.Count(), 1);
  EXPECT_EQ(liste_.UnObjet(0)->Design, "Nord");
  EXPECT_EQ(f->ModePage->MEPEnCours, nullptr);
  EXPECT_EQ(Statut(*f), "Aucune mise en page utilisée");
  EXPECT_FALSE(C<QToolButton>(*f, "EffaceMepBtn")->isEnabled());
}

TEST_F(ModePage, NouvelleMiseEnPageEtImportDUnFichierAbsent) {
  auto f = Ouvre();
  EntreModePage(*f);
  const views::TMiseEnPage& mep = *f->ModePage->MiseEnPage->DefautMep;
  EXPECT_EQ(mep.EnTete.SectionG, "Plan de la cavité : #Cavite& (#Fichier&)");
  EXPECT_EQ(mep.EnTete.SectionD, "Echelle #Echelle&");
  EXPECT_EQ(mep.PiedPage.SectionD, "Page #NumPage&/#NbrePages&");
  EXPECT_EQ(mep.PiedPage.SectionG, "");
  EXPECT_EQ(f->ModePage->MiseEnPage->NbrePages(), 0);
  EXPECT_EQ(Statut(*f), "Aucune mise en page utilisée");
  EXPECT_FALSE(C<QToolButton>(*f, "ChargeMepBtn")->isEnabled());
  // The layout editor is not installed: its button is off.
  EXPECT_FALSE(C<QToolButton>(*f, "EditMepBtn")->isEnabled());

  scripte_.QueueFile("/nulle/part/autre.cav");
  Clique(*f, "ImportMepBtn");
  ASSERT_EQ(scripte_.Messages().size(), 1u);
  EXPECT_EQ(scripte_.Messages()[0], "Le fichier /nulle/part/autre.cav n'existe pas ou a été déplacé");
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
}

// Page mode opens its first page on the middle of the caves drawn, and so
// does a new layout after the view has moved.
TEST_F(ModePage, PremierePageAuMilieuDesCavites) {
  auto f = Ouvre();
  const views::TZoomCavite tout = f->Noyau().ZoomGeneral;
  ASSERT_LT(tout.XInf, tout.XSup);
  const auto milieuPage = [&] {
    const views::TPageSemis& p = *f->ModePage->MiseEnPage->LaPage(0);
    return std::pair((p.PointHautReel.X + p.PointBasReel.X) / 2, (p.PointHautReel.Y + p.PointBasReel.Y) / 2);
  };
  EntreModePage(*f);
  EXPECT_NEAR(milieuPage().first, (tout.XInf + tout.XSup) / 2, 1e-6);
  EXPECT_NEAR(milieuPage().second, (tout.YInf + tout.YSup) / 2, 1e-6);
  EXPECT_FALSE(f->ModePage->MiseEnPage->DefautMep->ModifMEP);
  f->Noyau().ZoomeValeur(0.25);
  f->Noyau().ZoomeSurPoint(10, 10, 1.0);
  Clique(*f, "NouvelleMepBtn");
  EXPECT_NEAR(milieuPage().first, (tout.XInf + tout.XSup) / 2, 1e-6);
  EXPECT_NEAR(milieuPage().second, (tout.YInf + tout.YSup) / 2, 1e-6);
}

// On a window too low for its paint box under page mode's tool rows, the
// box scrolls: "[ ]" frames the caves in the part of the box shown, clear
// of the rows above it.
TEST_F(ModePage, ToutCadreDansLaPartieVisible) {
  auto f = Ouvre();
  EntreModePage(*f);
  f->resize(1024, 700);
  QApplication::processEvents();
  QScrollBar* barre = f->ZoneDessin->verticalScrollBar();
  ASSERT_GT(barre->maximum(), 0) << "the paint box does not scroll at this size";
  barre->setValue(barre->maximum());
  QApplication::processEvents();
  Clique(*f, "ButtonTotal");
  const platform::Rect zone = f->Noyau().ZoneVisible();
  EXPECT_EQ(zone.Top, barre->maximum());
  EXPECT_EQ(zone.Bottom, f->Noyau().HauteurBoite());
  const views::TZoomCavite& z = f->Noyau().ZoomGeneral;
  const foundation::TPoint a = foundation::XYVersEcran(z.XInf, z.YSup), b = foundation::XYVersEcran(z.XSup, z.YInf);
  EXPECT_GE(a.X, zone.Left);
  EXPECT_GE(a.Y, zone.Top);
  EXPECT_LE(b.X, zone.Right);
  EXPECT_LE(b.Y, zone.Bottom);
}

TEST_F(ModePage, RecentrageEtEchap) {
  auto f = Ouvre();
  EntreModePage(*f);
  Clique(*f, "AjoutePageBtn");
  scripte_.QueuePrompt("R");
  Clique(*f, "SauveMepBtn");
  views::TMiseEnPageSemis& mep = *f->ModePage->MiseEnPage;
  const auto coins = [&] {
    std::vector<double> r;
    for (int i = 0; i <= mep.NbrePages(); ++i)
      for (const foundation::TPointTopo& p : {mep.LaPage(i)->PointHautReel, mep.LaPage(i)->PointBasReel}) {
        r.push_back(p.X);
        r.push_back(p.Y);
      }
    return r;
  };
  const std::vector<double> avant = coins();
  // Esc abandons.
  Clique(*f, "RecentreBtn");
  EXPECT_EQ(Statut(*f),
            "Cliquez sur le nouveau centre de la première page de la mise en page / Echap pour abandonner");
  EXPECT_FALSE(C<QToolButton>(*f, "RecentreBtn")->isEnabled());
  EXPECT_FALSE(f->Noyau().AfficherPointEnable);
  f->FormKeyDown(views::TNoyauGraphique::ToucheEchap);
  EXPECT_FALSE(f->ModePage->RecentreEnCours);
  EXPECT_TRUE(f->Noyau().AfficherPointEnable);
  EXPECT_EQ(coins(), avant);
  // The click: every page moves by the clicked ground point minus the
  // centre of page 0.
  Clique(*f, "RecentreBtn");
  f->Noyau().XSourisVd = 200;
  f->Noyau().YSourisVd = 150;
  foundation::TPointTopo sol;
  foundation::EcranVersPtTopo({200, 150}, sol);
  f->BaseDessinClick();
  const double dx = sol.X - (avant[0] + avant[2]) / 2, dy = sol.Y - (avant[1] + avant[3]) / 2;
  const std::vector<double> apres = coins();
  ASSERT_EQ(apres.size(), avant.size());
  for (size_t i = 0; i < avant.size(); ++i) EXPECT_NEAR(apres[i], avant[i] + (i % 2 ? dy : dx), 1e-9) << i;
  EXPECT_TRUE(mep.DefautMep->ModifMEP);
  EXPECT_FALSE(f->ModePage->RecentreEnCours);
  EXPECT_EQ(Statut(*f), "Mise en page utilisée : R");
  mep.DefautMep->ModifMEP = false;
}

TEST_F(ModePage, PressionCtrlSurUnCadre) {
  auto f = Ouvre();
  EntreModePage(*f);
  views::TMiseEnPageSemis& mep = *f->ModePage->MiseEnPage;
  views::TPageSemis& page = *mep.LaPage(0);
  const auto etendue = [&] {
    return std::pair(page.PointBasReel.X - page.PointHautReel.X, page.PointHautReel.Y - page.PointBasReel.Y);
  };
  const auto [l0, h0] = etendue();
  const foundation::TPoint bord = foundation::PtTopoVersEcran(page.PointHautReel);
  using B = views::TNoyauGraphique::Bouton;
  // Without Ctrl, with Shift, or as part of a double click: nothing.
  const views::TNoyauGraphique::EtatTouches sans[] = {{false, false, false}, {true, true, false}, {true, false, true}};
  for (const auto& t : sans) {
    f->BaseDessinMouseDown(B::Droit, t, bord.X, bord.Y);
    f->BaseDessinMouseUp(B::Droit, t, bord.X, bord.Y);
    EXPECT_EQ(etendue(), std::pair(l0, h0));
  }
  // Ctrl right press on the frame: the page turns, as the page set computes
  // it (landscape: (L - 0.01) x E high, the header band off the short side,
  // (H - 0.005) x E wide).
  const auto& format = views::ContexteViews().Formats.ValFormatCourant;
  f->BaseDessinMouseDown(B::Droit, {true, false, false}, bord.X, bord.Y);
  f->BaseDessinMouseUp(B::Droit, {true, false, false}, bord.X, bord.Y);
  const auto [l1, h1] = etendue();
  EXPECT_NEAR(h1, (format.LPageReal - 0.01) * EchellePrn(), 1e-6);
  EXPECT_NEAR(l1, (format.HPageReal - 0.005) * EchellePrn(), 1e-6);
  EXPECT_NE(l1, l0);
}

TEST_F(ModePage, ImprimantesRetrouveesParLeurNom) {
  auto f = Ouvre();
  EntreModePage(*f);
  QComboBox* imprimantes = C<QComboBox>(*f, "PrinterBox");
  EXPECT_EQ(Items(imprimantes), (std::vector<std::string>{"Bureau", "Atelier", "Gravelune PDF"}));
  EXPECT_EQ(imprimantes->currentIndex(), 0);
  // A4 (code 9) is chosen; "NouveauFormat" comes first.
  QComboBox* formats = C<QComboBox>(*f, "FormatBox");
  EXPECT_EQ(formats->itemText(0), "NouveauFormat");
  EXPECT_TRUE(formats->currentText().startsWith("A4")) << formats->currentText().toStdString();
  // A printer without A4: its first format, never the new-format item.
  emit imprimantes->activated(1);
  EXPECT_EQ(formats->currentIndex(), 1);
  EXPECT_TRUE(formats->currentText().startsWith("A3"));
  EXPECT_EQ(views::ContexteViews().Formats.ValFormatCourant.CodeFormat, 8);
  // Another paper changed the pages: the layout is dropped.
  scripte_.QueueAnswer(Answer::No);
  Clique(*f, "MenPageBtn");
  ASSERT_FALSE(f->ModePage->Actif());
  // "Bureau" is removed and a queue added since: the box follows the names.
  imprimantes_.Printers.erase(imprimantes_.Printers.begin());
  Imprimante("Nouvelle", {{"A5", 11, 1480, 2100}});
  EntreModePage(*f);
  EXPECT_EQ(Items(imprimantes), (std::vector<std::string>{"Atelier", "Nouvelle", "Gravelune PDF"}));
  EXPECT_EQ(imprimantes->currentText(), "Atelier");
  emit imprimantes->activated(1);
  EXPECT_TRUE(formats->currentText().startsWith("A5"));
  platform::Printer* choisie = views::ContexteViews().Formats.FormatsPapierCourants->Imprimante();
  ASSERT_NE(choisie, nullptr);
  EXPECT_EQ(choisie->Name(), "Nouvelle");
}

// "NouveauFormat" opens the format dialog: cancelled, the selection goes
// back; 9 x 100 mm is refused and the dialog stays; 10 x 10 joins the box,
// the document's formats and the current list, and is chosen.  Ctrl+F edits
// it (the pages follow its size) but never a printer's format.
TEST_F(ModePage, FormatPersoCreeEtRectifie) {
  auto f = Ouvre();
  EntreModePage(*f);
  QComboBox* formats = C<QComboBox>(*f, "FormatBox");
  views::TModePageDessin& m = *f->ModePage;
  const int avant = formats->count();
  const int a4 = formats->currentIndex();
  ASSERT_GT(a4, 0);
  SurLeDialogue<views::TCreeFormatDlg>([](views::TCreeFormatDlg& d) { d.reject(); });
  emit formats->activated(0);
  EXPECT_EQ(formats->currentIndex(), a4);
  EXPECT_EQ(formats->count(), avant);

  bool resteOuvert = false;
  std::string titre;
  SurLeDialogue<views::TCreeFormatDlg>([&](views::TCreeFormatDlg& d) {
    titre = d.windowTitle().toStdString();
    SaisitFormat(d, "Carte", "9", "100");
    resteOuvert = d.isVisible();
    SaisitFormat(d, "Carte", "10", "10");
  });
  emit formats->activated(0);
  EXPECT_EQ(titre, "Création d'un format d'impression");
  EXPECT_TRUE(resteOuvert);
  ASSERT_FALSE(scripte_.Messages().empty());
  EXPECT_EQ(scripte_.Messages().back(), "la largeur et la longueur doivent être supérieures ou égales à 10 mm -");
  ASSERT_EQ(formats->count(), avant + 1);
  EXPECT_EQ(formats->currentIndex(), avant);
  EXPECT_TRUE(formats->currentText().startsWith("Carte")) << formats->currentText().toStdString();
  EXPECT_GE(m.ListeFormatsPerso.FormatParTexte("Carte"), 0);
  EXPECT_EQ(m.FormatsGlobaux.FormatParTexte("Carte"), avant - 1);
  const auto& courant = views::ContexteViews().Formats.ValFormatCourant;
  EXPECT_EQ(courant.NomFormat, "Carte");
  EXPECT_EQ(std::pair(courant.LargP, courant.HautP), std::pair(10, 10));
  const views::TPageSemis& page = *m.MiseEnPage->LaPage(0);
  const auto largeur = [&] { return page.PointBasReel.X - page.PointHautReel.X; };
  EXPECT_NEAR(largeur(), courant.LPageReal * EchellePrn(), 1e-6);
  const double largeur10 = largeur();

  // Ctrl+F: the dialog filled with the format; the new size taken.
  std::string largeurLue;
  SurLeDialogue<views::TCreeFormatDlg>([&](views::TCreeFormatDlg& d) {
    titre = d.windowTitle().toStdString();
    largeurLue = d.EditLargeur->text().toStdString();
    SaisitFormat(d, "Carte large", "200", "30");
  });
  m.MiseEnPage->DefautMep->ModifMEP = false;
  CtrlTouche(*f, Qt::Key_F);
  EXPECT_EQ(titre, "Rectification d'un format d'impression");
  EXPECT_EQ(largeurLue, "10");
  EXPECT_EQ(std::pair(courant.LargP, courant.HautP), std::pair(200, 30));
  EXPECT_TRUE(formats->currentText().startsWith("Carte large")) << formats->currentText().toStdString();
  EXPECT_NEAR(largeur(), courant.LPageReal * EchellePrn(), 1e-6);
  EXPECT_GT(largeur(), largeur10);
  EXPECT_TRUE(m.MiseEnPage->DefautMep->ModifMEP);
  const int perso = m.ListeFormatsPerso.FormatParTexte("Carte large");
  ASSERT_GE(perso, 0);
  EXPECT_EQ(m.ListeFormatsPerso.LeFormat(perso)->LargP, 200);

  // A printer's format is not edited.
  emit formats->activated(a4);
  EXPECT_EQ(DialoguesOuverts([&] { CtrlTouche(*f, Qt::Key_F); }), 0);
  m.MiseEnPage->DefautMep->ModifMEP = false;
}

// Ctrl+N offers the other pages' numbers and moves the active page there;
// with one page nothing is asked.
TEST_F(ModePage, CtrlNRenumeroteLaPageActive) {
  auto f = Ouvre();
  EntreModePage(*f);
  views::TMiseEnPageSemis& mep = *f->ModePage->MiseEnPage;
  EXPECT_EQ(DialoguesOuverts([&] { CtrlTouche(*f, Qt::Key_N); }), 0);
  Clique(*f, "AjoutePageBtn");
  Clique(*f, "AjoutePageBtn");
  views::TPageSemis* premiere = mep.LaPage(0);
  mep.ActivePage(premiere);
  std::vector<std::string> offerts;
  std::string titre;
  SurLeDialogue<views::TRenumPageDlg>([&](views::TRenumPageDlg& d) {
    offerts = Items(d.NumBox);
    titre = d.windowTitle().toStdString();
    d.NumBox->setCurrentIndex(1);
    Valide(d);
  });
  CtrlTouche(*f, Qt::Key_N);
  EXPECT_EQ(offerts, (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(titre, "Renumérotation de la page 1");
  EXPECT_EQ(mep.LaPage(2), premiere);
  EXPECT_EQ(premiere->NumPage, 3);
  EXPECT_TRUE(mep.DefautMep->ModifMEP);
  // Cancelled: the order stays.
  SurLeDialogue<views::TRenumPageDlg>([](views::TRenumPageDlg& d) { d.reject(); });
  CtrlTouche(*f, Qt::Key_N);
  EXPECT_EQ(mep.LaPage(2), premiere);
  mep.DefautMep->ModifMEP = false;
}

// OptionsMepBtn: the patterns checked are masked by the layout and at once
// in the view; the altitude reference chosen becomes the views' and shows
// beside the buttons; Cancel changes nothing.
TEST_F(ModePage, OptionsDeLaMiseEnPage) {
  auto f = Ouvre();
  drawing::tListeMtf bibli;
  bibli.InitDefaut();
  views::ContexteViews().Ports.BibliothequeDocument = [&bibli] { return &bibli; };
  std::vector<drawing::TObjetMotifdeBase*> traits;
  for (drawing::TObjetMotifdeBase* m : bibli.ListeTraits) {
    m->SetVerrou(false);
    traits.push_back(m);
  }
  ASSERT_FALSE(traits.empty());
  traits[0]->SetVerrou(true);
  QToolButton* options = C<QToolButton>(*f, "OptionsMepBtn");
  EntreModePage(*f);
  EXPECT_TRUE(options->isEnabled());
  views::TMiseEnPage& mep = *f->ModePage->MiseEnPage->DefautMep;
  const views::TEtatVisu& visu = views::ContexteViews().Visu;
  const std::string refAvant = C<QLabel>(*f, "RefAltiText")->text().toStdString();

  SurLeDialogue<views::TChoixOptionsMep>([](views::TChoixOptionsMep& d) {
    d.CadreMasqueTraits->CocheTous(true);
    d.RefAltiCadre->BoutonsRef->button(views::TypeRefAbsolue)->click();
    d.reject();
  });
  options->click();
  EXPECT_FALSE(mep.ModifMEP);
  EXPECT_TRUE(mep.MotifsMasques(drawing::TTypeMotif::tmTrait)->empty());
  EXPECT_EQ(visu.TypeAltitudeCourant, 0);
  EXPECT_EQ(C<QLabel>(*f, "RefAltiText")->text().toStdString(), refAvant);

  bool coupes = true;
  SurLeDialogue<views::TChoixOptionsMep>([&](views::TChoixOptionsMep& d) {
    coupes = d.CoupesGroup->isVisibleTo(&d);
    d.CadreMasqueTraits->CocheTous(true);
    d.RefAltiCadre->BoutonsRef->button(views::TypeRefAbsolue)->click();
    Valide(d);
  });
  options->click();
  // A layout without elevation blocks has no "Coupes Longitudinales".
  EXPECT_FALSE(coupes);
  EXPECT_TRUE(mep.ModifMEP);
  EXPECT_EQ(*mep.MotifsMasques(drawing::TTypeMotif::tmTrait), views::TListeMotifsMasques{traits[0]});
  EXPECT_TRUE(traits[0]->MotifMasque);
  EXPECT_EQ(visu.TypeAltitudeCourant, views::TypeRefAbsolue);
  EXPECT_EQ(C<QLabel>(*f, "RefAltiText")->text().toStdString(), "absolues");
  // Saved, the layout keeps the reference.
  scripte_.QueuePrompt("Absolue");
  Clique(*f, "SauveMepBtn");
  ASSERT_EQ(liste_.Count(), 1);
  EXPECT_EQ(liste_.UnObjet(0)->TypeAltitude, views::TypeRefAbsolue);
  mep.ModifMEP = false;
  views::ContexteViews().Ports.BibliothequeDocument = nullptr;
}

// EditMepBtn gives the editor a copy with the title-block values of the
// active cave filled; a cancelled edit leaves the layout and the document
// as they were.
TEST_F(ModePage, EditeurRecoitLesValeursDuCartouche) {
  std::vector<std::string> valeurs;
  bool copie = false;
  const survey::TReseau* montre = nullptr;
  views::ContexteViews().Ports.EditeurMiseEnPage = [&](const survey::TReseauTenu& reseau,
                                                       views::TMiseEnPageSemis& pages, views::TMiseEnPage& mep) {
    montre = reseau.Reseau();
    valeurs = views::ContexteViews().Cartouche.ListeValeursTopo;
    copie = &mep != pages.DefautMep.get();
    mep.EnTete.SectionG = "changé";
    return false;
  };
  auto f = Ouvre();
  EntreModePage(*f);
  QToolButton* editer = C<QToolButton>(*f, "EditMepBtn");
  ASSERT_TRUE(editer->isEnabled());
  const std::string entete = f->ModePage->MiseEnPage->DefautMep->EnTete.SectionG;
  editer->click();
  EXPECT_TRUE(copie);
  // The editor is handed the view's network.
  EXPECT_EQ(montre, f->Noyau().Reseau());
  ASSERT_NE(montre, nullptr);
  const std::string echelle = "Echelle : 1/" + std::to_string(EchellePrn());
  EXPECT_NE(std::find(valeurs.begin(), valeurs.end(), "Petite"), valeurs.end());
  EXPECT_NE(std::find(valeurs.begin(), valeurs.end(), echelle), valeurs.end()) << echelle;
  EXPECT_TRUE(std::any_of(valeurs.begin(), valeurs.end(),
                          [](const std::string& v) { return v.rfind("Développement : ", 0) == 0; }));
  EXPECT_EQ(f->ModePage->MiseEnPage->DefautMep->EnTete.SectionG, entete);
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  views::ContexteViews().Ports.EditeurMiseEnPage = nullptr;
}

// The custom format of a long section's layout is offered in the plan view
// too.
TEST_F(ModePage, FormatsDesMisesEnPageDesCoupes) {
  survey::TCavite* c = Petite();
  auto coupe = std::make_unique<views::TMiseEnPage>();
  coupe->Design = "Coupe";
  coupe->FormatPapier = "Rouleau";
  coupe->CodeFormatP = -1;
  coupe->LargeurPapier = 300;
  coupe->HauteurPapier = 900;
  drawing::AnnexeDessin(c)->LeDessinAltiOr->MisesEnPageCoupe.Add(std::move(coupe));
  auto f = Ouvre(c);
  EntreModePage(*f);
  const std::vector<std::string> items = Items(C<QComboBox>(*f, "FormatBox"));
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const std::string& t) { return t.rfind("Rouleau", 0) == 0; }));
}

// The drawing view keeps a 600-pixel paint box and 80 pixels under it; on a
// 1280-pixel-wide screen every page-mode control of the top row lies inside
// the window.
TEST_F(ModePage, TailleEtRangeeDuHautSur1280Pixels) {
  auto f = Ouvre();
  EXPECT_EQ(f->VertTailleMin, 600);
  EXPECT_EQ(f->MargeDessinBas, 80);
  EntreModePage(*f);
  f->resize(1280, 900);
  QApplication::processEvents();
  EXPECT_LE(f->minimumSizeHint().width(), 1280);
  EXPECT_EQ(f->width(), 1280);
  const char* noms[] = {"MenPageBtn",     "EchelleBox",     "CarroyageBox",   "CadreBox",     "EnTeteBox",
                        "PiedPageBox",    "OptionsMepBtn",  "AjoutCoupeBtn",  "AjoutePageBtn", "AnnulePageBtn",
                        "ApercuBtn",      "PrnBtn",         "FormatBox",      "PrinterBox",   "ImprimeTABtn",
                        "NouvelleMepBtn", "ChargeMepBtn",   "EditMepBtn",     "SauveMepBtn",  "SauveSousMepBtn",
                        "ZoomMep",        "ImportMepBtn",   "EffaceMepBtn",   "RecentreBtn",  "RefAltiLabel",
                        "RefAltiText"};
  for (const char* nom : noms) {
    QWidget* w = C<QWidget>(*f, nom);
    ASSERT_TRUE(w->isVisible()) << nom;
    const QRect r(w->mapTo(f.get(), QPoint(0, 0)), w->size());
    EXPECT_GE(r.left(), 0) << nom;
    EXPECT_LE(r.right(), 1280) << nom;
    EXPECT_GE(w->width(), w->minimumSizeHint().width()) << nom;
  }
  EXPECT_GE(f->BaseDessin->height(), 600);
}

// A command is offered exactly when what does its work is there: the views'
// ports for the layout editor and the import, the window's dialog for the
// options; the elevation blocks are not built.
TEST_F(ModePage, CommandesOffertesSelonLeurTravail) {
  views::PortsVues& ports = views::ContexteViews().Ports;
  auto f = Ouvre();
  EntreModePage(*f);
  using Editeur = std::function<bool(const survey::TReseauTenu&, views::TMiseEnPageSemis&, views::TMiseEnPage&)>;
  using Import = std::function<bool(const std::string&)>;
  const auto options = f->ModePage->ChoixOptions;
  ASSERT_TRUE(options);
  const auto coupe = f->ModePage->DemandeCoupe;
  ASSERT_TRUE(coupe);
  struct Cas {
    const char* bouton;
    std::function<void(bool)> branche;
  };
  const Cas cas[] = {
      {"EditMepBtn",
       [&](bool b) { ports.EditeurMiseEnPage = b ? Editeur([](auto&, auto&, auto&) { return false; }) : Editeur(); }},
      {"ImportMepBtn", [&](bool b) { ports.ImporteMisesEnPage = b ? Import([](auto&) { return false; }) : Import(); }},
      {"OptionsMepBtn", [&](bool b) { f->ModePage->ChoixOptions = b ? options : nullptr; }},
      {"AjoutCoupeBtn", [&](bool b) { f->ModePage->DemandeCoupe = b ? coupe : nullptr; }},
  };
  for (const Cas& c : cas)
    for (bool branche : {false, true}) {
      c.branche(branche);
      f->MajModePage();
      EXPECT_EQ(C<QToolButton>(*f, c.bouton)->isEnabled(), branche) << c.bouton << " " << branche;
    }
  // Without its dialog, Ctrl+N asks nothing even with several pages.
  Clique(*f, "AjoutePageBtn");
  f->ModePage->DemandeNumeroPage = nullptr;
  const views::TPageSemis* premiere = f->ModePage->MiseEnPage->LaPage(0);
  EXPECT_EQ(DialoguesOuverts([&] { CtrlTouche(*f, Qt::Key_N); }), 0);
  EXPECT_EQ(f->ModePage->MiseEnPage->LaPage(0), premiere);
  f->ModePage->MiseEnPage->DefautMep->ModifMEP = false;
}

}  // namespace

TEST_F(ModePage, CarteDeLaMiseEnPage) {
  // The plan view's maps: the panel under the tools; a layout naming its map
  // in another folder makes it active, and saved again names the map shown.
  auto cartes = std::make_shared<essaicartes::CartesFactices>();
  cartes->Cartes = {{"/cartes/nord.png"}, {"/cartes/sud.png"}};
  cartes->NumActive = 0;
  views::ContexteViews().Ports.CartesVues = cartes;
  Stocke("Avec la carte")->CarteMep = "/ailleurs/sud.png";
  auto f = Ouvre(Petite());
  ASSERT_NE(f->PanelCartes, nullptr);
  EXPECT_TRUE(f->Noyau().AffichageCartes);
  EXPECT_TRUE(cartes->Affiche) << "the maps are shown when the view opens";
  EXPECT_TRUE(f->findChild<QToolButton*>("ChoixImageBtn")->isEnabled());
  EntreModePage(*f);
  Clique(*f, "ChargeMepBtn");
  EXPECT_EQ(cartes->NumActive, 1);
  EXPECT_TRUE(cartes->Affiche);
  f->ModePage->SauveMep();
  EXPECT_EQ(liste_.UnObjet(0)->CarteMep, "/cartes/sud.png");
  // Hidden, the map is not the layout's.
  f->PanelCartes->VisuImageBtnClick();
  f->ModePage->SauveMep();
  EXPECT_EQ(liste_.UnObjet(0)->CarteMep, "");
}
