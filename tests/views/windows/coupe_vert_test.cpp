// The elevation blocks of a plan layout (views/dessin_coupe_vert.h, the
// page mode's handlers of views/mode_page_dessin.h and the two dialogs of
// views/windows/mep_coupe_dlg.h), offscreen on a small cave with a known
// section, the dialogs scripted: the frame and legend geometry against the
// values computed here from the section's stations, the move, the frame's
// pixels; the state the borrowed window gets back after a build, also after
// a build that throws; the add dialog's rules; the deletion's three cases;
// two blocks saved and read back, a block naming a deleted section; a change
// of print scale that keeps the sections and gives the blocks built from
// scratch; and the section's axis on the screen where the block's offset
// puts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_drawing.h"
#include "drawing/dessin_axe_gal.h"
#include "drawing/dessin_ligne.h"
#include "drawing/dessin_texte.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/liste_mtf.h"
#include "drawing/ports_motifs.h"
#include "foundation/arrondi.h"
#include "foundation/contexte_foundation.h"
#include "foundation/flux.h"
#include "foundation/niveau_fichier.h"
#include "foundation/transformation_vue.h"
#include "platform/printer.h"
#include "platform/qt/qt_printer.h"
#include "platform/scripted_printer.h"
#include "survey/contexte_survey.h"
#include "survey/rapport_calcul.h"
#include "survey/reseau.h"
#include "tests/support/images_imprimees.h"
#include "tests/support/oracles.h"
#include "tests/views/windows/outils_visu.h"
#include "views/contexte_views.h"
#include "views/dessin_coupe_vert.h"
#include "views/mise_en_page.h"
#include "views/mise_en_page_semis.h"
#include "views/page_semis.h"
#include "views/ports_vues.h"
#include "views/objets_mise_en_page.h"
#include "views/windows/fiche_visu_dessin.h"
#include "views/windows/mep_coupe_dlg.h"
#include "views/windows/ref_alti_cadre.h"

namespace {

using namespace essaifenetres;
using foundation::Arrondi;
using foundation::TTypeDeDessin;
using views::TCoupeAlti;
using views::TDessinCoupeVert;
using views::TFicheVisuPlan;

constexpr double Pente = 30.0;   // degrees, downward
constexpr double Longueur = 10;  // each shot
constexpr uint32_t Magenta = 0xFF00FF;

// A text's height on the ground at a scale, metres, as the font port measures it.
double HauteurLigne(const drawing::TDefObjetFonte& f, int32_t echelle) {
  double l = 0, h = 0;
  if (!drawing::ContexteDrawing().Ports.MesureTexte(f, "T", l, h)) return 0;
  return h / 96.0 * 0.0254 * echelle;
}
double LargeurLigne(const drawing::TDefObjetFonte& f, const std::string& t, int32_t echelle) {
  double l = 0, h = 0;
  if (!drawing::ContexteDrawing().Ports.MesureTexte(f, t, l, h)) return 0;
  return l / 96.0 * 0.0254 * echelle;
}

class Blocs : public Cavites {
 protected:
  // Texts measure 7 pixels a character, 12 high.
  Blocs() : mesure_(drawing::ContexteDrawing().Ports.MesureTexte) {
    views::ContexteViews().MisesEnPage.ListesMisesEnPage[0] = &liste_;
    drawing::ContexteDrawing().Ports.MesureTexte = [](const drawing::TDefObjetFonte&, const std::string& t, double& l,
                                                      double& h) {
      l = 7.0 * static_cast<double>(t.size());
      h = 12;
      return true;
    };
  }
  ~Blocs() override { drawing::ContexteDrawing().Ports.MesureTexte = mesure_; }
  decltype(drawing::ContexteDrawing().Ports.MesureTexte) mesure_;

  // The cave "Pente": E at (0, 0, 100), three shots of 10 m due east going
  // down 30 degrees; its sections: "Proj" projected eastwards, "Dev"
  // developed, "Autre" projected (the cave's elevation is "Dev").
  survey::TCavite* Pente_() {
    N.Surface("E", 0, 0, 100);
    survey::TCavite* c = N.Cavite("Pente");
    N.Visee(c, "E", "1", 90, -Pente, Longueur);
    N.Visee(c, "1", "2", 90, -Pente, Longueur);
    N.Visee(c, "2", "3", 90, -Pente, Longueur);
    N.Regenere();
    N.R().CalculeReseau();
    drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(c);
    for (auto [type, nom] : {std::pair{TTypeDeDessin::tddAltiProj, "Proj"}, {TTypeDeDessin::tddAltiDev, "Dev"},
                             {TTypeDeDessin::tddAltiProj, "Autre"}}) {
      drawing::TDonneesCoupeLong* s =
          a->LesCoupesLong.AjouteDonneeCoupe(type, drawing::TViseesDeRef(&c->Visees), false, nom);
      s->AngleCoupeProj = std::numbers::pi / 2;
    }
    a->LeDessinAlti = a->UneCoupeLong(Section(c, "Dev"));
    return c;
  }
  static int Section(survey::TCavite* c, const std::string& nom) {
    drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(c);
    for (int i = 0; i < a->LesCoupesLong.Count(); ++i)
      if (a->UneCoupeLong(i)->DesignCoupe == nom) return i;
    return -1;
  }
  std::unique_ptr<TFicheVisuPlan> Ouvre(survey::TCavite* active) {
    N.R().LaCaviteActive = active;
    auto f = views::TFicheGraphique::Cree<TFicheVisuPlan>(survey::ReseauDuDocument());
    f->resize(1400, 800);
    f->show();
    QApplication::processEvents();
    f->findChild<QToolButton*>("MenPageBtn")->click();
    EXPECT_TRUE(f->ModePage->Actif());
    return f;
  }
  // A block added through AjoutCoupeBtn, the add dialog answered by this item.
  TDessinCoupeVert* Ajoute(TFicheVisuPlan& f, survey::TCavite* c, const std::string& section,
                           std::vector<std::string> legende = {}) {
    f.ModePage->DemandeCoupe = [&, c, section, legende](views::TMiseEnPage&, TCoupeAlti& b) {
      b.CaviteRef = N.R().Cavites.IndexOf(c);
      b.CoupeRef = Section(c, section);
      b.Legende = legende;
      return true;
    };
    f.findChild<QToolButton*>("AjoutCoupeBtn")->click();
    const auto blocs = f.ModePage->DessinsCoupes();
    return blocs.empty() ? nullptr : blocs.back();
  }
  static views::TMiseEnPage& Mep(TFicheVisuPlan& f) { return *f.ModePage->MiseEnPage->DefautMep; }
  static std::vector<foundation::TPoint> Coins(const TDessinCoupeVert& b) {
    std::vector<foundation::TPoint> r;
    for (const auto& p : b.PointsList) r.push_back({p.XLoc, p.YLoc});
    return r;
  }
  static std::string Octets(views::TMiseEnPage& m) {
    foundation::TFluxMemoire f;
    EXPECT_TRUE(m.EcritObjet(f));
    return f.Octets();
  }

  views::TListeMisesEnPage liste_;
};

// One printer besides the built-in PDF one.
class CoupesVert : public Blocs {
 protected:
  CoupesVert() {
    imprimantes_.Add(std::make_unique<platform::ScriptedPrinter>(
        "Bureau", std::vector<platform::PaperFormat>{{"A4", 9, 2100, 2970}}, 300));
  }
  platform::ScriptedPrinterService imprimantes_;
  platform::ScopedPrinterService service_{imprimantes_};
};

// The built-in PDF printer alone, its files written by Qt.
class CoupesVertPdf : public Blocs {
 protected:
  platform::ScriptedPrinterService aucune_;
  platform::ScopedPrinterService service_{aucune_};
  platform::QtPdfOutput sortiePdf_;
  platform::ScopedPdfOutput gardePdf_{sortiePdf_};
};

// The section's extent, from the shots: three shots of 10 m down 30 degrees.
const double LargeurSection = 3 * Longueur * std::cos(Pente * std::numbers::pi / 180);
const double HauteurSection = 3 * Longueur * std::sin(Pente * std::numbers::pi / 180);

TEST_F(CoupesVert, GeometrieDuCadreEtDeLaLegende) {
  survey::TCavite* c = Pente_();
  auto f = Ouvre(c);
  struct Cas {
    const char* nom;
    int32_t echelle;
    std::vector<std::string> legende;
    int32_t marge;
  };
  const Cas cas[] = {
      {"sans légende au 1/500", 500, {}, 1000},
      {"sans légende au 1/1000", 1000, {}, 2000},
      {"deux lignes au 1/1000", 1000, {"Coupe projetée", "Est"}, 2000},
      {"une ligne au 1/250", 250, {"Pente"}, 500},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    f->ModePage->NouvelleMep(true);
    f->ModePage->RempliEchelles(k.echelle);
    ASSERT_EQ(foundation::ContexteFoundation().Impression.EchellePrn, k.echelle);
    TDessinCoupeVert* b = Ajoute(*f, c, "Proj", k.legende);
    ASSERT_NE(b, nullptr);
    const TCoupeAlti& item = *b->UneCoupeMep;
    EXPECT_EQ(b->MargeCoupe, k.marge);
    EXPECT_NEAR(b->LargeurCoupe, LargeurSection, 1e-9);
    EXPECT_NEAR(b->HauteurCoupe, HauteurSection, 1e-9);
    // A new block sits on the centre of its shots' start stations E, 1, 2.
    const auto& v = foundation::ContexteFoundation().Vue;
    const double xCentre = Longueur * std::cos(Pente * std::numbers::pi / 180);
    EXPECT_EQ(item.XOrig, Arrondi((xCentre - v.Xmin) * 1000));
    EXPECT_EQ(item.YOrig, Arrondi((0 - v.Ymin) * 1000));
    // The legend: a margin of D / 2 then one font height per line.
    const drawing::TDefObjetFonte& fonte = *Mep(*f).ListeCoupesAlti.FonteLegendes;
    double hr = 0;
    const drawing::TCalque& legende = b->CalquesCoupe.LeCalque(drawing::TypeObjetDessin::odCoupesVert);
    ASSERT_EQ(legende.NombreObjets(), static_cast<int>(k.legende.size()));
    for (size_t i = 0; i < k.legende.size(); ++i) {
      if (i == 0) hr = k.marge / 2000.0;
      hr += HauteurLigne(fonte, k.echelle);
      const auto* t = dynamic_cast<const drawing::TDessinTexte*>(legende.UnObjetDessin(static_cast<int>(i)));
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->tdTexte, k.legende[i]);
      const double w = LargeurLigne(fonte, k.legende[i], k.echelle);
      // Point 1 starts the text, point 0 ends it, on the baseline.
      EXPECT_NEAR(t->PointsList[1].XLoc, (LargeurSection - w) / 2 * 1000, 1);
      EXPECT_NEAR(t->PointsList[0].XLoc, (LargeurSection + w) / 2 * 1000, 1);
      EXPECT_NEAR(t->PointsList[1].YLoc, -hr * 1000, 1);
    }
    EXPECT_NEAR(b->HText, hr * 1000, 1e-6);
    if (k.legende.empty()) EXPECT_EQ(b->HText, 0);
    // The frame: 2D left, D right and top, D and the legend at the bottom.
    const double D = k.marge, x0 = item.XOrig - 2 * D, y0 = item.YOrig - D - hr * 1000;
    const double y1 = y0 + HauteurSection * 1000 + 2 * D + hr * 1000, x2 = x0 + LargeurSection * 1000 + 3 * D;
    const std::vector<foundation::TPoint> attendus{
        {Arrondi(x0), Arrondi(y0)}, {Arrondi(x0), Arrondi(y1)}, {Arrondi(x2), Arrondi(y1)}, {Arrondi(x2), Arrondi(y0)}};
    const std::vector<foundation::TPoint> coins = Coins(*b);
    ASSERT_EQ(coins.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(coins[i].X, attendus[i].X, 1) << "coin " << i;
      EXPECT_NEAR(coins[i].Y, attendus[i].Y, 1) << "coin " << i;
    }
  }
}

TEST_F(CoupesVert, DeplacementEtPixelsDuCadre) {
  survey::TCavite* c = Pente_();
  auto f = Ouvre(c);
  TDessinCoupeVert* b = Ajoute(*f, c, "Proj");
  ASSERT_NE(b, nullptr);
  // A move of (5 m, -2 m) at the view's scale, in pixels.
  const double e = foundation::ContexteFoundation().Vue.EchelleVue;
  const TCoupeAlti avant = *b->UneCoupeMep;
  const auto coins = Coins(*b);
  const foundation::TPoint p0 = foundation::XYDessinVersEcran(b->PointsList[0].XLoc, b->PointsList[0].YLoc);
  const foundation::TPoint cible = foundation::XYDessinVersEcran(b->PointsList[0].XLoc + 5000,
                                                                 b->PointsList[0].YLoc - 2000);
  b->Capture(p0.X, p0.Y);
  b->Deplace(cible.X, cible.Y);
  b->InitDimensions();
  // The pixel grid rounds the move to whole pixels of the view.
  const double pas = 1000 / e;
  EXPECT_NEAR(b->UneCoupeMep->XOrig - avant.XOrig, 5000, pas);
  EXPECT_NEAR(b->UneCoupeMep->YOrig - avant.YOrig, -2000, pas);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(b->PointsList[i].XLoc - coins[i].X, b->UneCoupeMep->XOrig - avant.XOrig) << i;
    EXPECT_EQ(b->PointsList[i].YLoc - coins[i].Y, b->UneCoupeMep->YOrig - avant.YOrig) << i;
  }
  // The frame's pixels on its top edge, between its corners (the left one
  // crosses the plan's survey axis).
  const auto bord = [&](platform::Colour couleur) {
    f->Noyau().RedessineVue();
    const foundation::TPoint g = b->PointsList[1].PtVue(), d = b->PointsList[2].PtVue();
    int n = 0;
    for (int x = std::min(g.X, d.X) + 1; x < std::max(g.X, d.X); ++x)
      if (f->Noyau().BmpDessin->Pixel(x, g.Y) == couleur) ++n;
    return n;
  };
  struct Cas {
    const char* nom;
    bool cadre, selecte;
    bool noir, magenta;
  };
  const Cas cas[] = {
      {"encadré", true, false, true, false},
      {"sans cadre", false, false, false, false},
      {"sans cadre, sélectionné", false, true, false, true},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    b->UneCoupeMep->CAltCadre = k.cadre;
    b->Selecte = k.selecte;
    EXPECT_EQ(bord(platform::kBlack) > 0, k.noir);
    EXPECT_EQ(bord(Magenta) > 0, k.magenta);
  }
}

// What the borrowed window and the network hold, compared before and after a build.
struct Etat {
  survey::TCavite* active;
  TTypeDeDessin type;
  int typeAltitude;
  survey::TPointSpeleo* refAlti;
  drawing::TDonneesCoupeLong* dessinAlti;
  std::vector<const drawing::TCalque*> calques;
  drawing::TViseesDeRef visees;
  bool decalage;
  double x3, z3;  // station 3, as the network computes it
  // The developed elevation the computation holds (the network's
  // computation in plan keeps none; a build's is dropped by computing the
  // network again).
  const survey::TCavite* coupeDevel;
  bool operator==(const Etat&) const = default;
};

class PlanQuiEchoue : public Visu {
 public:
  bool Echoue = false;
  void GenereObjetsAlti() override {
    if (Echoue) throw std::runtime_error("génération interrompue");
    Visu::GenereObjetsAlti();
  }
};

TEST_F(CoupesVert, EtatRemisApresLaConstruction) {
  survey::TCavite* c = Pente_();
  survey::TCavite* autre = N.Cavite("Autre");
  N.Visee(autre, "E", "X1", 0, 0, 5);
  N.Regenere();
  N.R().CalculeReseau();
  N.R().LaCaviteActive = autre;
  PlanQuiEchoue plan;
  plan.LesViseesActives = drawing::TViseesDeRef(&autre->Visees);
  views::ContexteViews().Visu.TypeAltitudeCourant = 1;
  survey::TPointSpeleo* trois = N.Point(c, "3");
  const auto etat = [&] {
    Etat e{N.R().LaCaviteActive,
           foundation::ContexteFoundation().Vue.TypeDessinCourant,
           views::ContexteViews().Visu.TypeAltitudeCourant,
           c->RefCalculAlti,
           drawing::AnnexeDessin(c)->LeDessinAlti,
           {},
           plan.LesViseesActives,
           drawing::ContexteDrawing().Dessin.Affichage.DecalageActif,
           trois->X,
           trois->Z,
           survey::ContexteSurvey().Calcul.CoupeDevel.Cavite};
    for (int k = static_cast<int>(drawing::TJeuCalques::PremierCalque);
         k <= static_cast<int>(drawing::TJeuCalques::DernierCalque); ++k)
      e.calques.push_back(&plan.Calques.LeCalque(static_cast<drawing::TypeObjetDessin>(k)));
    return e;
  };
  const Etat avant = etat();
  struct Cas {
    const char* nom;
    const char* section;
    bool echoue;
  };
  const Cas cas[] = {
      {"projetée", "Proj", false},
      {"développée", "Dev", false},
      {"projetée, génération en échec", "Autre", true},
      {"développée, génération en échec", "Dev", true},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    TCoupeAlti item;
    item.CaviteRef = N.R().Cavites.IndexOf(c);
    item.CoupeRef = Section(c, k.section);
    item.CAltTypeAltitude = 2;
    item.CAltEntreeRef = views::NumeroPointReseau(N.Point(c, "E"));
    plan.Echoue = k.echoue;
    if (k.echoue) {
      EXPECT_THROW(TDessinCoupeVert(item, 1000, true, plan), std::runtime_error);
    } else {
      TDessinCoupeVert b(item, 1000, true, plan);
      EXPECT_GT(b.CalquesCoupe.NombreObjets(), 0);
    }
    EXPECT_TRUE(etat() == avant);
    EXPECT_NEAR(trois->X, avant.x3, 1e-9);
    EXPECT_NEAR(trois->Z, avant.z3, 1e-9);
  }
}

TEST_F(CoupesVert, DialogueDAjout) {
  survey::TCavite* c = Pente_();
  N.R().LaCaviteActive = c;
  views::TMiseEnPage mep;
  const auto dialogue = [&] { return std::make_unique<views::TMepAjoutCoupeDlg>(mep, survey::TReseauTenu(&N.R())); };
  const auto items = [](QComboBox* b) {
    std::vector<std::string> r;
    for (int i = 0; i < b->count(); ++i) r.push_back(b->itemText(i).toStdString());
    return r;
  };
  {
    SCOPED_TRACE("deux cavités, surface comprise");
    auto d = dialogue();
    EXPECT_FALSE(d->ListeCavitesBox->isVisibleTo(d.get()));
    EXPECT_TRUE(d->NomCavite->isVisibleTo(d.get()));
    EXPECT_EQ(d->NomCavite->text().toStdString(), "Pente");
    EXPECT_FALSE(d->NomCoupe->isVisibleTo(d.get()));
    EXPECT_EQ(items(d->ListeCoupesBox), (std::vector<std::string>{"Coupe développée globale", "Proj", "Dev", "Autre"}));
    // The cave's elevation is selected.
    EXPECT_EQ(d->ListeCoupesBox->currentText().toStdString(), "Dev");
    // One entrance: no entrance to choose.
    EXPECT_FALSE(d->RefAltiCadre->EntreeRefGr->isVisibleTo(d->RefAltiCadre));
    EXPECT_TRUE(d->OKBtn->isEnabled());
  }
  // Blocks using "Dev" and the global section: the others are offered, the
  // first selected.
  for (const char* nom : {"Dev", "Coupe développée globale"}) {
    auto b = std::make_unique<TCoupeAlti>();
    b->CaviteRef = N.R().Cavites.IndexOf(c);
    b->CoupeRef = Section(c, nom);
    mep.ListeCoupesAlti.Add(std::move(b));
  }
  {
    SCOPED_TRACE("sections utilisées");
    auto d = dialogue();
    EXPECT_EQ(items(d->ListeCoupesBox), (std::vector<std::string>{"Proj", "Autre"}));
    EXPECT_EQ(d->ListeCoupesBox->currentText().toStdString(), "Proj");
  }
  // A third cave: the cave list shows; a cave whose sections are all used
  // leaves OK disabled.
  survey::TCavite* seconde = N.Cavite("Seconde");
  N.Visee(seconde, "E", "S1", 0, 0, 5);
  N.Regenere();
  N.R().LaCaviteActive = c;
  {
    SCOPED_TRACE("trois cavités");
    auto d = dialogue();
    EXPECT_TRUE(d->ListeCavitesBox->isVisibleTo(d.get()));
    EXPECT_EQ(items(d->ListeCavitesBox), (std::vector<std::string>{"Pente", "Seconde"}));
    EXPECT_EQ(d->ListeCavitesBox->currentText().toStdString(), "Pente");
    d->ListeCavitesBox->setCurrentIndex(1);
    d->ListeCavitesBoxChange();
    EXPECT_EQ(d->LaCaviteChoisie, seconde);
    EXPECT_EQ(items(d->ListeCoupesBox), (std::vector<std::string>{"Coupe développée globale"}));
    EXPECT_TRUE(d->OKBtn->isEnabled());
    auto b = std::make_unique<TCoupeAlti>();
    b->CaviteRef = N.R().Cavites.IndexOf(seconde);
    b->CoupeRef = 0;
    mep.ListeCoupesAlti.Add(std::move(b));
    d->ListeCavitesBoxChange();
    EXPECT_EQ(d->ListeCoupesBox->count(), 0);
    EXPECT_FALSE(d->OKBtn->isEnabled());
  }
}

TEST_F(CoupesVert, Suppression) {
  survey::TCavite* c = Pente_();
  auto f = Ouvre(c);
  TDessinCoupeVert* b = Ajoute(*f, c, "Proj");
  ASSERT_NE(b, nullptr);
  f->Noyau().RedessineVue();
  Mep(*f).ModifMEP = false;
  const std::string octets = Octets(Mep(*f));
  const foundation::TPoint dedans = b->PointsList[1].PtVue();
  const views::TNoyauGraphique::EtatTouches ctrlMaj{true, true, false};
  struct Cas {
    const char* nom;
    bool surLeBloc;
    platform::Answer reponse;
    bool supprime;
  };
  const Cas cas[] = {
      {"terrain vide", false, platform::Answer::Yes, false},
      {"Non", true, platform::Answer::No, false},
      {"Oui", true, platform::Answer::Yes, true},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    const size_t questions = scripte_.Log().size();
    if (k.surLeBloc) scripte_.QueueAnswer(k.reponse);
    const foundation::TPoint p = k.surLeBloc ? foundation::TPoint{dedans.X + 2, dedans.Y + 2}
                                             : foundation::TPoint{5, f->Noyau().HauteurBoite() - 5};
    f->BaseDessinMouseDown(views::TNoyauGraphique::Bouton::Droit, ctrlMaj, p.X, p.Y);
    f->BaseDessinMouseUp(views::TNoyauGraphique::Bouton::Droit, ctrlMaj, p.X, p.Y);
    EXPECT_EQ(scripte_.Log().size() - questions, k.surLeBloc ? 1u : 0u);
    if (k.surLeBloc) EXPECT_EQ(scripte_.Log().back().text, views::QuestionSupprimerCoupe);
    EXPECT_EQ(Mep(*f).ModifMEP, k.supprime);
    EXPECT_EQ(Mep(*f).ListeCoupesAlti.Count(), k.supprime ? 0 : 1);
    EXPECT_EQ(f->ModePage->DessinsCoupes().size(), k.supprime ? 0u : 1u);
    if (!k.supprime) {
      EXPECT_EQ(Octets(Mep(*f)), octets);
      EXPECT_FALSE(b->Selecte);
    }
  }
}

TEST_F(CoupesVert, DoubleClicEditeEtReconstruit) {
  survey::TCavite* c = Pente_();
  auto f = Ouvre(c);
  TDessinCoupeVert* b = Ajoute(*f, c, "Proj");
  ASSERT_NE(b, nullptr);
  f->Noyau().RedessineVue();
  Mep(*f).ModifMEP = false;
  const foundation::TPoint p = b->PointsList[1].PtVue();
  const views::TNoyauGraphique::EtatTouches simple{}, double_{false, false, true};
  // The edit dialog: the block's names and legend shown, a line added.
  std::string cavite, coupe;
  f->ModePage->RectifieCoupe = [&](TCoupeAlti& bloc) {
    views::TMepRectifCoupeDlg d(f->Noyau().ReseauVue());
    d.init(bloc);
    cavite = d.NomCavite->text().toStdString();
    coupe = d.NomCoupe->text().toStdString();
    d.EditLegende->setPlainText(QString::fromUtf8("Coupe\nEst"));
    d.MajCoupeAlti(bloc);
    return true;
  };
  f->BaseDessinMouseDown(views::TNoyauGraphique::Bouton::Gauche, simple, p.X + 2, p.Y + 2);
  f->BaseDessinMouseUp(views::TNoyauGraphique::Bouton::Gauche, simple, p.X + 2, p.Y + 2);
  f->BaseDessinMouseDown(views::TNoyauGraphique::Bouton::Gauche, double_, p.X + 2, p.Y + 2);
  f->BaseDessinDblClick();
  EXPECT_EQ(cavite, "Pente");
  EXPECT_EQ(coupe, "Proj");
  EXPECT_TRUE(Mep(*f).ModifMEP);
  EXPECT_EQ(Mep(*f).UneCoupeAlti(0)->Legende, (std::vector<std::string>{"Coupe", "Est"}));
  // The block made again, with its two legend lines.
  const auto blocs = f->ModePage->DessinsCoupes();
  ASSERT_EQ(blocs.size(), 1u);
  EXPECT_EQ(blocs[0]->CalquesCoupe.LeCalque(drawing::TypeObjetDessin::odCoupesVert).NombreObjets(), 2);
  EXPECT_GT(blocs[0]->HText, 0);
  EXPECT_EQ(f->ModePage->CoupeSelectee, nullptr);
}

TEST_F(CoupesVert, FonteIntegreeSansFonteDansLaBibliotheque) {
  survey::TCavite* c = Pente_();
  Visu plan;
  TCoupeAlti item;
  item.CaviteRef = N.R().Cavites.IndexOf(c);
  item.CoupeRef = Section(c, "Proj");
  item.Legende = {"Est"};
  TDessinCoupeVert b(item, 1000, false, plan);
  ASSERT_NE(b.FontePropre, nullptr);
  const auto* t = dynamic_cast<const drawing::TDessinTexte*>(
      b.CalquesCoupe.LeCalque(drawing::TypeObjetDessin::odCoupesVert).UnObjetDessin(0));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->tdFonte, b.FontePropre.get());
  EXPECT_NEAR(b.HText, 1000 + HauteurLigne(*b.FontePropre, 1000) * 1000, 1e-6);
}

TEST_F(CoupesVert, DeuxBlocsEnregistresEtRelus) {
  survey::TCavite* c = Pente_();
  auto f = Ouvre(c);
  ASSERT_NE(Ajoute(*f, c, "Proj", {"Est"}), nullptr);
  TDessinCoupeVert* second = Ajoute(*f, c, "Dev");
  ASSERT_NE(second, nullptr);
  // The second moved off the first.
  second->UneCoupeMep->XOrig += 40000;
  f->ModePage->CreeCoupesAltiMep(Mep(*f));
  std::vector<std::vector<foundation::TPoint>> cadres;
  for (const TDessinCoupeVert* b : f->ModePage->DessinsCoupes()) cadres.push_back(Coins(*b));
  ASSERT_EQ(cadres.size(), 2u);
  foundation::TFluxMemoire ecrit;
  ASSERT_TRUE(Mep(*f).EcritObjet(ecrit));
  foundation::TFluxMemoire lu(ecrit.Octets());
  views::TMiseEnPage relue;
  {
    foundation::GardeNiveauFichier niveau;
    foundation::ContexteFoundation().NiveauFichier.VersionFichierLue =
        foundation::ContexteNiveauFichier::VersionFichierCourante;
    ASSERT_TRUE(relue.LitObjet(lu));
  }
  f->ModePage->MiseEnPage->ChargeMiseEnPage(relue);
  f->ModePage->AppliqueMiseEnPage(Mep(*f));
  std::vector<std::vector<foundation::TPoint>> relus;
  for (const TDessinCoupeVert* b : f->ModePage->DessinsCoupes()) relus.push_back(Coins(*b));
  EXPECT_EQ(relus, cadres);

  // A block naming a section deleted since is dropped without a message.
  drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(c);
  const size_t messages = scripte_.Log().size();
  Mep(*f).UneCoupeAlti(1)->CoupeRef = a->LesCoupesLong.Count();
  f->ModePage->AppliqueMiseEnPage(Mep(*f));
  EXPECT_EQ(Mep(*f).ListeCoupesAlti.Count(), 1);
  EXPECT_EQ(f->ModePage->DessinsCoupes().size(), 1u);
  EXPECT_EQ(scripte_.Log().size(), messages);
}

// A block written out object by object: its scale values and frame, then
// for every layer of its own, each object's class and points (the legend's
// texts with their lines).
std::vector<std::string> Empreinte(const TDessinCoupeVert& b) {
  std::vector<std::string> r;
  const auto points = [](const auto& liste) {
    std::string t;
    for (const auto& p : liste) t += " " + std::to_string(p.XLoc) + "," + std::to_string(p.YLoc);
    return t;
  };
  r.push_back("marge " + std::to_string(b.MargeCoupe) + " légende " + std::to_string(b.HText) + " section " +
              std::to_string(b.dSlhCoupe) + "," + std::to_string(b.dZCoupe) + " " + std::to_string(b.LargeurCoupe) +
              "x" + std::to_string(b.HauteurCoupe) + " cadre" + points(b.PointsList));
  for (int k = static_cast<int>(drawing::TJeuCalques::PremierCalque);
       k <= static_cast<int>(drawing::TJeuCalques::DernierCalque); ++k) {
    const drawing::TCalque& calque = b.CalquesCoupe.LeCalque(static_cast<drawing::TypeObjetDessin>(k));
    for (int i = 0; i < calque.NombreObjets(); ++i) {
      const drawing::TObjetDessin* o = calque.UnObjetDessin(i);
      std::string t = std::to_string(k) + ": " + typeid(*o).name();
      if (const auto* d = dynamic_cast<const drawing::TDessinBasique*>(o)) t += points(d->PointsList);
      if (const auto* a = dynamic_cast<const drawing::TDessinAxeGal*>(o))
        for (const auto& p : a->PointsAxe) t += " " + std::to_string(p->XLoc) + "," + std::to_string(p->YLoc);
      if (const auto* x = dynamic_cast<const drawing::TDessinTexte*>(o))
        t += " «" + x->tdTexte + "» " + std::to_string(x->EchelleTexte) + " " + std::to_string(x->Long);
      r.push_back(t);
    }
  }
  return r;
}

// A change of print scale keeps the blocks' sections and makes only their
// margin, legend and frame again: the blocks then equal those built from
// scratch at the new scale, for a projected and a developed section, and
// neither the sections nor the network are computed again.  When an item
// names another section than its block was built from, the blocks are all
// built again.
TEST_F(CoupesVert, ChangementDEchelleSansReconstruireLesSections) {
  survey::TCavite* c = Pente_();
  // A station of another cave, which no section uses: a computation of
  // the network (which ends a developed section's build) puts it back when
  // moved.
  survey::TCavite* autre = N.Cavite("Voisine");
  N.Visee(autre, "E", "V1", 0, 0, 5);
  N.Regenere();
  N.R().CalculeReseau();
  survey::TPointSpeleo* temoin = N.Point(autre, "V1");
  const double yTemoin = temoin->Y;
  auto f = Ouvre(c);
  f->ModePage->RempliEchelles(1000);
  ASSERT_NE(Ajoute(*f, c, "Proj", {"Coupe projetée", "Est"}), nullptr);
  TDessinCoupeVert* dev = Ajoute(*f, c, "Dev", {"Développée"});
  ASSERT_NE(dev, nullptr);
  // Moved off the first through its item alone: the frame follows the item.
  dev->UneCoupeMep->XOrig += 40000;
  // The first generated object of a block's section (its legend aside).
  const auto premierObjet = [](const TDessinCoupeVert& b) -> const drawing::TObjetDessin* {
    for (int t = static_cast<int>(drawing::TJeuCalques::PremierCalque);
         t <= static_cast<int>(drawing::TJeuCalques::DernierCalque); ++t) {
      const auto k = static_cast<drawing::TypeObjetDessin>(t);
      if (k != drawing::TypeObjetDessin::odCoupesVert && b.CalquesCoupe.LeCalque(k).NombreObjets() > 0)
        return b.CalquesCoupe.LeCalque(k).UnObjetDessin(0);
    }
    return nullptr;
  };
  struct Cas {
    const char* nom;
    int32_t echelle;
    const char* section;  // the first block's section named before the change
    bool garde;           // the blocks and their sections kept
  };
  const Cas cas[] = {
      {"1/1000 vers 1/2000", 2000, "Proj", true},
      {"1/2000 vers 1/500", 500, "Proj", true},
      {"section changée, 1/500 vers 1/1000", 1000, "Autre", false},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    Mep(*f).UneCoupeAlti(0)->CoupeRef = Section(c, k.section);
    const std::vector<TDessinCoupeVert*> avant = f->ModePage->DessinsCoupes();
    ASSERT_EQ(avant.size(), 2u);
    const drawing::TObjetDessin* objetDev = premierObjet(*avant[1]);
    ASSERT_NE(objetDev, nullptr);
    temoin->Y = yTemoin + 1000;
    // The scale typed in the scale box.
    f->EchelleBox->lineEdit()->setText(QString::number(k.echelle));
    emit f->EchelleBox->lineEdit()->returnPressed();
    ASSERT_EQ(foundation::ContexteFoundation().Impression.EchellePrn, k.echelle);
    EXPECT_EQ(temoin->Y == yTemoin + 1000, k.garde) << "réseau calculé de nouveau";
    temoin->Y = yTemoin;
    const std::vector<TDessinCoupeVert*> apres = f->ModePage->DessinsCoupes();
    ASSERT_EQ(apres.size(), 2u);
    EXPECT_EQ(apres[0] == avant[0], k.garde);
    EXPECT_EQ(apres[1] == avant[1], k.garde);
    if (k.garde) EXPECT_EQ(premierObjet(*apres[1]), objetDev);
    EXPECT_EQ(apres[0]->MargeCoupe, views::MargeCoupeVert(k.echelle));
    const std::vector<std::string> projetee = Empreinte(*apres[0]), developpee = Empreinte(*apres[1]);
    // The same blocks built from scratch at that scale.
    f->ModePage->CreeCoupesAltiMep(Mep(*f));
    const std::vector<TDessinCoupeVert*> neufs = f->ModePage->DessinsCoupes();
    ASSERT_EQ(neufs.size(), 2u);
    EXPECT_EQ(projetee, Empreinte(*neufs[0]));
    EXPECT_EQ(developpee, Empreinte(*neufs[1]));
  }
}

TEST_F(CoupesVert, AxeDeLaCoupeALEcran) {
  survey::TCavite* c = Pente_();
  auto f = Ouvre(c);
  TDessinCoupeVert* b = Ajoute(*f, c, "Proj");
  ASSERT_NE(b, nullptr);
  f->Noyau().ZoomeValeur(1);
  f->Noyau().RedessineVue();
  // Station 2 of the section: 2 x 8.66 m east of the section's start, 10 m
  // below its top; in the block's layers it lies at the elevation drawing's
  // units, shifted by the block's offset.
  const auto& v = foundation::ContexteFoundation().Vue;
  const double e = v.EchelleVue;
  const double sl = 2 * Longueur * std::cos(Pente * std::numbers::pi / 180);
  const double z = -2 * Longueur * std::sin(Pente * std::numbers::pi / 180) + HauteurSection;
  const foundation::TPoint s = foundation::XYDessinVersEcran(Arrondi(sl * 1000), Arrondi(z * 1000));
  const int32_t x = s.X + Arrondi(b->UneCoupeMep->XOrig * e / 1000);
  const int32_t y = s.Y - Arrondi(b->UneCoupeMep->YOrig * e / 1000);
  ASSERT_TRUE(x > 1 && y > 1 && x < f->Noyau().BmpDessin->Width() - 1 && y < f->Noyau().BmpDessin->Height() - 1);
  const auto encre = [&](int32_t px, int32_t py) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (f->Noyau().BmpDessin->Pixel(px + dx, py + dy) != platform::kWhite) return true;
    return false;
  };
  EXPECT_TRUE(encre(x, y));
  // Without its blocks the same place is blank.
  f->Noyau().EffaceCalque(drawing::TypeObjetDessin::odCoupesVert);
  f->Noyau().RedessineVue();
  EXPECT_FALSE(encre(x, y));
}

TEST_F(CoupesVertPdf, AxeDeLaCoupeSurLaPageImprimee) {
  EXIGE_PROGRAMMES("pdftoppm");
  views::ContexteViews().Ports.ChoixPagesImpression = [](int, const std::string&) {
    return std::optional<views::TChoixPagesImpression>(views::TChoixPagesImpression{1, 1, false});
  };
  survey::TCavite* c = Pente_();
  auto f = Ouvre(c);
  ASSERT_EQ(f->PrinterBox->currentText().toStdString(), platform::VirtualPdfPrinter::kName);
  f->ModePage->RempliEchelles(500);
  TDessinCoupeVert* b = Ajoute(*f, c, "Proj");
  ASSERT_NE(b, nullptr);
  views::TMiseEnPageSemis& jeu = *f->ModePage->MiseEnPage;
  const views::TPageSemis& page = *jeu.LaPage(0);
  // The block on the page's centre, then framed or not.
  const auto& v = foundation::ContexteFoundation().Vue;
  const foundation::TPoint centre = foundation::XYVersDessin((page.PointHautReel.X + page.PointBasReel.X) / 2,
                                                             (page.PointHautReel.Y + page.PointBasReel.Y) / 2);
  b->UneCoupeMep->XOrig = centre.X;
  b->UneCoupeMep->YOrig = centre.Y;
  testsupport::DossierTemp dossier;
  for (const bool cadre : {false, true}) {
    SCOPED_TRACE(cadre ? "cadre" : "sans cadre");
    Mep(*f).ListeCoupesAlti.Cadre = cadre;
    f->ModePage->CreeCoupesAltiMep(Mep(*f));
    b = f->ModePage->DessinsCoupes().front();
    const std::string pdf = dossier.Fichier(cadre ? "cadre.pdf" : "sans.pdf");
    scripte_.QueueFile(pdf);
    f->PrnBtn->click();
    const testsupport::ImageGrise rendu =
        testsupport::RenduPdfGris(pdf, 1, platform::VirtualPdfPrinter::kDpi, dossier);
    ASSERT_GT(rendu.largeur, 0);
    foundation::TParamsImprimante params = foundation::ContexteFoundation().Impression.ParamsImprimante();
    params.DxSousPage = params.DySousPage = 0;
    const auto& imp = foundation::ContexteFoundation().Impression;
    const double k = imp.CoeffPrn / imp.EchellePrn / 1000;
    const int32_t dx = Arrondi(b->UneCoupeMep->XOrig * k), dy = -Arrondi(b->UneCoupeMep->YOrig * k);
    // Station 2 of the section: the plan transform of its elevation units,
    // shifted by the block's offset in printer dots.
    const double sl = 2 * Longueur * std::cos(Pente * std::numbers::pi / 180);
    const double z = -2 * Longueur * std::sin(Pente * std::numbers::pi / 180) + HauteurSection;
    const int x = foundation::XVersImprimante(v.Xmin + sl - page.PointHautReel.X, params) + dx;
    const int y = foundation::YVersImprimante(page.PointHautReel.Y - (v.Ymin + z), params) + dy;
    ASSERT_TRUE(x > 3 && y > 3 && x < rendu.largeur - 3 && y < rendu.hauteur - 3) << x << ", " << y;
    EXPECT_LT(rendu.Min(x, y, 2), 192) << x << ", " << y;
    // Without the offset the place is blank (the block is elsewhere).
    EXPECT_GT(rendu.Min(x - dx, y - dy, 2), 192);
    // The frame's left edge, midway up: black only when framed.
    const foundation::TPoint c0{b->PointsList[0].XLoc, b->PointsList[0].YLoc};
    const foundation::TPoint c1{b->PointsList[1].XLoc, b->PointsList[1].YLoc};
    const int xc = foundation::XVersImprimante(v.Xmin + c0.X / 1000.0 - page.PointHautReel.X, params);
    const int yc = foundation::YVersImprimante(page.PointHautReel.Y - (v.Ymin + (c0.Y + c1.Y) / 2000.0), params);
    EXPECT_EQ(rendu.Min(xc, yc, 2) < 192, cadre) << xc << ", " << yc;
  }
}

}  // namespace
