// The page-index sheet: the index page's scale and orientation, its place
// around the layout's pages, the scale box, the paper, the Ctrl-press drag
// and turn of its frame, and everything it borrows from the drawing view and
// its page set given back when it goes (also after an exception or an early
// return); its window with the free print-scale dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/calque.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "tests/views/windows/outils_fenetres.h"
#include "views/contexte_views.h"
#include "views/dessin_page_semis.h"
#include "views/mise_en_page_semis.h"
#include "views/noyau_prn_ta.h"
#include "views/windows/ech_prn_dlg.h"
#include "views/windows/fiche_prn_ta.h"

namespace {

using namespace essaifenetres;
using views::TMiseEnPageSemis;
using views::TNoyauPrnTA;
using views::TPageSemis;

// The sheet's model with an 800 x 600 paint box.
class Feuille : public TNoyauPrnTA {
 public:
  Feuille(views::TNoyauGraphique& vue, TMiseEnPageSemis& mep) : TNoyauPrnTA(vue, mep) { FixeTailleBoite(800, 600); }
};

int32_t EchellePrn() { return foundation::ContexteFoundation().Impression.EchellePrn; }

class TableauAssemblage : public Fenetres {
 protected:
  TableauAssemblage() {
    // Two papers: 190 x 277 mm usable (the index page's case) and 277 x 400.
    formats_.Add(Format("A4", 190, 277));
    formats_.Add(Format("A3", 277, 400));
    auto& f = views::ContexteViews().Formats;
    f.FormatsPapierCourants = &formats_;
    f.IndiceFormatCourant = 0;
    f.ValFormatCourant = formats_.LeFormat(0)->ValFormat();
    foundation::ContexteFoundation().Impression.EchellePrn = 1000;
    // The view shows its drawing, its sections and the page frames.
    vue.RendAffichable(views::EnsembleTypes({odDessinSVG, odCoupes}));
    vue.ZoomGeneral = {0, 0, 400, 300};
    Ligne(vue, odDessin, 0x000000, {{0, 0}, {400000, 300000}});
    mep = std::make_unique<TMiseEnPageSemis>(&vue.LeCalque(odDessinSVG), 1000);
    mep->DefautMep->Design = "Plan nord";
    // Two pages covering 400 m east-west and 300 m north-south.
    mep->CreePage();
    Place(*mep->LaPage(0), 0, 300, 190, 33);
    Place(*mep->LaPage(1), 210, 267, 400, 0);
  }

  static std::unique_ptr<views::TFormatPapier> Format(const char* nom, int32_t l, int32_t h) {
    auto f = std::make_unique<views::TFormatPapier>(true);
    f->NomFormat = nom;
    f->LargP = f->LargBrut = l;
    f->HautP = f->HautBrut = h;
    return f;
  }

  static void Place(TPageSemis& p, double x0, double y0, double x1, double y1) {
    p.PointHautReel = foundation::PtTopoXY(x0, y0);
    p.PointBasReel = foundation::PtTopoXY(x1, y1);
    if (auto* c = dynamic_cast<views::TDessinPageSemis*>(p.UnDessinPage)) c->InitDimensions();
  }

  views::TListeFormatsPapier formats_;

 public:
  Noyau vue{800, 600};
  std::unique_ptr<TMiseEnPageSemis> mep;
};

TEST(EchelleTA, LaPlusPetiteDesDeuxOrientations) {
  struct Cas {
    const char* nom;
    double dL, dH, L, H;
    int32_t echelle;
    bool vertical;
  };
  const Cas cas[] = {
      // sP = max(300 / 0.267, 400 / 0.19) = 2105.3; sL = max(300 / 0.19, 400 / 0.267) = 1578.9.
      {"large: paysage", 400, 300, 0.19, 0.277, 1579, false},
      // sP = max(400 / 0.267, 300 / 0.19) = 1578.9; sL = max(400 / 0.19, 300 / 0.267) = 2105.3.
      {"haut: portrait", 300, 400, 0.19, 0.277, 1579, true},
      // Both need 1000: landscape unless portrait needs strictly less.
      {"égalité", 190, 190, 0.19, 0.2, 1000, false},
      // 100 km of pages: a 32-bit scale.
      {"grande échelle", 100000, 10000, 0.19, 0.277, 374532, false},
  };
  for (const Cas& c : cas) {
    const views::TEchelleTA r = views::CalculeEchelleTA(c.dL, c.dH, c.L, c.H);
    EXPECT_EQ(r.Echelle, c.echelle) << c.nom;
    EXPECT_EQ(r.Vertical, c.vertical) << c.nom;
  }
  // A paper without usable size gives no scale.
  EXPECT_EQ(views::CalculeEchelleTA(400, 300, 0, 0).Echelle, 0);
}

TEST_F(TableauAssemblage, PagePaysageAu1579PuisEchelleProposee1737) {
  const views::TMiseEnPage* mepVue = mep->DefautMep.get();
  Feuille f(vue, *mep);
  f.Cree();
  EXPECT_EQ(f.Titre, "Impression du tableau d'assemblage des pages de la mise en page Plan nord");
  ASSERT_NE(f.PageTA, nullptr);
  EXPECT_TRUE(f.PageTA->EstTa);
  EXPECT_FALSE(f.PageTA->Vertical);
  EXPECT_EQ(EchellePrn(), 1737);
  EXPECT_EQ(f.EchList.IndiceBox(1737), 5);
  // Landscape at 1:1737 on 190 x 277 mm: 0.272 x 1737 east-west, 0.18 x 1737
  // north-south (the header band above it), centred on the pages' ground
  // (200, 150).
  const TPageSemis& p = *f.PageTA;
  EXPECT_NEAR(p.DimLpage, 0.272 * 1737, 1e-9);
  EXPECT_NEAR(p.DimHpage, 0.18 * 1737, 1e-9);
  EXPECT_NEAR((p.PointHautReel.X + p.PointBasReel.X) / 2, 200, 0.05);
  EXPECT_NEAR((p.PointHautReel.Y + p.PointBasReel.Y) / 2, 150, 0.05);
  // The layout is lent as MepTA; the page set works on the index page alone.
  EXPECT_EQ(views::ContexteViews().TableauAssemblage.MepTA, mepVue);
  EXPECT_EQ(mep->DefautMep->ListePages.Count(), 1);
  EXPECT_EQ(mep->PageActive, f.PageTA);
  // The view's layers and kinds, sections hidden.
  EXPECT_EQ(f.LeCalque(odDessin).NombreObjets(), 1);
  EXPECT_EQ(vue.LeCalque(odDessin).NombreObjets(), 0);
  EXPECT_EQ(f.LeCalque(odDessinSVG).NombreObjets(), 3);
  EXPECT_TRUE(f.ObjetsAffichables.Types[static_cast<size_t>(odDessinSVG)]);
  EXPECT_FALSE(f.ObjetsAffichables.Types[static_cast<size_t>(odCoupes)]);
}

TEST_F(TableauAssemblage, TouteLEmpruntRenduALaFermeture) {
  enum class Fin { Normale, Exception, SansPapier };
  const struct {
    const char* nom;
    Fin fin;
  } cas[] = {{"fermeture", Fin::Normale}, {"exception", Fin::Exception}, {"papier sans taille", Fin::SansPapier}};
  for (const auto& c : cas) {
    auto& formats = views::ContexteViews().Formats;
    if (c.fin == Fin::SansPapier) formats.ValFormatCourant = views::TValFormat{};
    const views::TValFormat format = formats.ValFormatCourant;
    const views::TMiseEnPage* mepVue = mep->DefautMep.get();
    TPageSemis* active = mep->PageActive;
    const double basX = mep->LaPage(0)->PointBasReel.X;
    // Only the test's own exception leaves the sheet, and only when thrown.
    std::string interruption;
    try {
      Feuille f(vue, *mep);
      f.Cree();
      f.FormatBoxChange(1);
      f.EchelleBoxChange("2500");
      EXPECT_EQ(formats.IndiceFormatCourant, 1) << c.nom;
      if (c.fin == Fin::Exception) throw std::runtime_error("pendant la feuille");
    } catch (const std::runtime_error& e) {
      interruption = e.what();
    }
    EXPECT_EQ(interruption, c.fin == Fin::Exception ? "pendant la feuille" : "") << c.nom;
    EXPECT_EQ(EchellePrn(), 1000) << c.nom;
    EXPECT_EQ(formats.IndiceFormatCourant, 0) << c.nom;
    EXPECT_EQ(formats.ValFormatCourant.HautP, format.HautP) << c.nom;
    EXPECT_EQ(formats.ValFormatCourant.LPageReal, format.LPageReal) << c.nom;
    EXPECT_EQ(mep->DefautMep.get(), mepVue) << c.nom;
    EXPECT_EQ(mep->PageActive, active) << c.nom;
    EXPECT_EQ(mep->DefautMep->ListePages.Count(), 2) << c.nom;
    EXPECT_EQ(mep->LaPage(0)->PointBasReel.X, basX) << c.nom;
    EXPECT_EQ(views::ContexteViews().TableauAssemblage.MepTA, nullptr) << c.nom;
    EXPECT_FALSE(views::ContexteViews().TableauAssemblage.TaImpression) << c.nom;
    // The layers are the view's again, without the index page's frame.
    EXPECT_EQ(vue.LeCalque(odDessin).NombreObjets(), 1) << c.nom;
    ASSERT_EQ(vue.LeCalque(odDessinSVG).NombreObjets(), 2) << c.nom;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(vue.LeCalque(odDessinSVG).UnObjetDessin(i), mep->LaPage(i)->UnDessinPage);
    formats.ValFormatCourant = formats_.LeFormat(0)->ValFormat();
  }
}

TEST_F(TableauAssemblage, BoiteDesEchellesEtEchellesAjouteesGardeesPourLaSession) {
  {
    Feuille f(vue, *mep);
    f.Cree();
    for (const char* texte : {"0", "abc", "", "-5"}) {
      EXPECT_FALSE(f.EchelleBoxChange(texte)) << texte;
      EXPECT_EQ(EchellePrn(), 1737) << texte;
    }
    EXPECT_TRUE(f.EchelleBoxChange("2500"));
    EXPECT_EQ(EchellePrn(), 2500);
    EXPECT_NEAR(f.PageTA->DimLpage, 0.272 * 2500, 1e-9);
    // Added by the dialog: 3000 is new, 500 is a standard scale.
    f.AjouteEchelle(3000);
    f.AjouteEchelle(3000);
    f.AjouteEchelle(500);
    EXPECT_EQ(EchellePrn(), 500);
    f.AjouteEchelle(100000);
    EXPECT_EQ(EchellePrn(), 100000);
  }
  // Only the scales the user added are kept; the proposed 1737 is not.
  EXPECT_EQ(views::ContexteViews().TableauAssemblage.EchellesPerso,
            (std::vector<std::string>{"0000003000", "0000100000"}));
  Feuille suivante(vue, *mep);
  suivante.Cree();
  EXPECT_GT(suivante.EchList.IndiceBox(3000), 0);
  EXPECT_EQ(suivante.EchList.TextesBox().back(), "100000");
}

// The sheet opens fitted to the index page it prints (every page of the
// layout within it): the page's frame whole in the paint box, filling it
// along one side, not the drawing's extent; "[ ]" after a zoom gives that
// view back.
TEST_F(TableauAssemblage, OuvertureEtCrochetsSurLaPageDuTableau) {
  Feuille f(vue, *mep);
  f.Cree();
  const TPageSemis& p = *f.PageTA;
  const foundation::TPoint a = foundation::PtTopoVersEcran(p.PointHautReel);
  const foundation::TPoint b = foundation::PtTopoVersEcran(p.PointBasReel);
  EXPECT_GE(a.X, 0);
  EXPECT_GE(a.Y, 0);
  EXPECT_LE(b.X, 800);
  EXPECT_LE(b.Y, 600);
  // The program's fit leaves 100 pixels each side of the limiting one: 640
  // of 800 here.
  EXPECT_GT(std::max((b.X - a.X) / 800.0, (b.Y - a.Y) / 600.0), 0.75) << a.X << " " << a.Y << " " << b.X << " " << b.Y;
  const views::TParamZoom ajustee = f.VueCourante();
  f.ZoomeValeur(3);
  ASSERT_NE(f.VueCourante(), ajustee);
  f.ZoomTotal();
  EXPECT_EQ(f.VueCourante(), ajustee);
}

TEST_F(TableauAssemblage, CtrlGlisseEtTourneLaPageDuTableau) {
  Feuille f(vue, *mep);
  f.Cree();
  ASSERT_GT(foundation::ContexteFoundation().Vue.EchelleVue, 0);
  TPageSemis& p = *f.PageTA;
  auto* cadre = dynamic_cast<views::TDessinPageSemis*>(p.UnDessinPage);
  ASSERT_NE(cadre, nullptr);
  // Just inside the index page's upper left corner, away from the pages'
  // frames (the margin of 5 % is tens of pixels here).
  const foundation::TPoint coin = foundation::PtTopoVersEcran(p.PointHautReel);
  const int32_t x = coin.X + 3, y = coin.Y + 3;
  ASSERT_EQ(f.LeCalque(odDessinSVG).CherchePage(x, y), cadre);
  using B = views::TNoyauGraphique::Bouton;
  const views::TNoyauGraphique::EtatTouches ctrl{true, false, false}, rien{};
  const double x0 = p.PointHautReel.X, y0 = p.PointHautReel.Y;

  // Without Ctrl nothing is taken.
  f.BaseDessinMouseDown(B::Gauche, rien, x, y);
  f.BaseDessinMouseMove(rien, x + 40, y + 20);
  f.BaseDessinMouseUp(B::Gauche, rien, x + 40, y + 20);
  EXPECT_EQ(p.PointHautReel.X, x0);

  f.BaseDessinMouseDown(B::Gauche, ctrl, x, y);
  EXPECT_TRUE(f.ObjetEnCours);
  EXPECT_TRUE(cadre->Selecte);
  f.BaseDessinMouseMove(ctrl, x + 40, y + 20);
  f.BaseDessinMouseUp(B::Gauche, ctrl, x + 40, y + 20);
  EXPECT_FALSE(f.ObjetEnCours);
  EXPECT_FALSE(cadre->Selecte);
  EXPECT_TRUE(cadre->EstFixe);
  const double e = foundation::ContexteFoundation().Vue.EchelleVue;
  EXPECT_NEAR(p.PointHautReel.X - x0, 40 / e, 0.002);
  EXPECT_NEAR(p.PointHautReel.Y - y0, -20 / e, 0.002);
  EXPECT_NEAR(p.PointBasReel.X - p.PointHautReel.X, p.DimLpage, 1e-6);

  // A Ctrl right press turns it: pressed inside its lower right corner, far
  // from the layout's pages (its upper left corner moved onto them).
  const foundation::TPoint coin2 = foundation::PtTopoVersEcran(p.PointBasReel);
  ASSERT_EQ(f.LeCalque(odDessinSVG).CherchePage(coin2.X - 3, coin2.Y - 3), cadre);
  f.BaseDessinMouseDown(B::Droit, ctrl, coin2.X - 3, coin2.Y - 3);
  EXPECT_TRUE(p.Vertical);
  EXPECT_NEAR(p.DimHpage, (0.277 - 0.01) * 1737, 1e-9);
}

TEST_F(TableauAssemblage, DialogueDeLEchelleLibre) {
  struct Cas {
    const char* texte;
    bool accepte;
    int32_t echelle;
  };
  const Cas cas[] = {{"0", false, 0}, {"", false, 0}, {"100000", true, 100000}, {"1737", true, 1737}};
  for (const Cas& c : cas) {
    const size_t messages = scripte_.Messages().size();
    views::TEchPrnDlg d;
    EXPECT_EQ(d.EditEchelle->maxLength(), 6);
    d.EditEchelle->setText(c.texte);
    d.done(QDialog::Accepted);
    EXPECT_EQ(d.result() == QDialog::Accepted, c.accepte) << c.texte;
    EXPECT_EQ(d.nouvEch, c.echelle) << c.texte;
    if (c.accepte) {
      EXPECT_EQ(scripte_.Messages().size(), messages) << c.texte;
    } else {
      ASSERT_EQ(scripte_.Messages().size(), messages + 1) << c.texte;
      EXPECT_EQ(scripte_.Messages().back(), "l'échelle doit être supérieure à 0") << c.texte;
    }
  }
}

TEST_F(TableauAssemblage, FenetreBoiteDesEchellesEtNouvelleEchelle) {
  const views::TMiseEnPage* mepVue = mep->DefautMep.get();
  {
    auto f = views::TFicheGraphique::Cree<views::TFichePrnTA>(vue, *mep);
    const auto textes = [&] {
      std::vector<std::string> t;
      for (int i = 0; i < f->EchelleBox->count(); ++i) t.push_back(f->EchelleBox->itemText(i).toStdString());
      return t;
    };
    EXPECT_EQ(textes(), (std::vector<std::string>{"Nouvelle...", "100", "200", "500", "1000", "1737", "2000", "5000",
                                                  "10000", "25000", "50000"}));
    EXPECT_EQ(f->EchelleBox->currentText(), "1737");
    EXPECT_EQ(f->EchTxt->text(), "1737");
    EXPECT_EQ(f->FormatBox->count(), 2);
    EXPECT_EQ(f->FormatBox->currentIndex(), 0);
    EXPECT_EQ(f->windowTitle().toStdString(),
              "Impression du tableau d'assemblage des pages de la mise en page Plan nord");
    // Typed texts that are no scale put "Nouvelle..." back and keep the scale.
    for (const char* texte : {"0", "abc"}) {
      f->EchelleBox->setEditText(texte);
      f->EchelleBoxEdite();
      EXPECT_EQ(f->EchelleBox->currentText(), "Nouvelle...") << texte;
      EXPECT_EQ(EchellePrn(), 1737) << texte;
    }
    // "Nouvelle...": the dialog's 100000 is added, selected and kept.
    QTimer::singleShot(0, [] {
      auto* d = qobject_cast<views::TEchPrnDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      d->EditEchelle->setText("100000");
      d->done(QDialog::Accepted);
    });
    f->EchelleBoxActive(0);
    EXPECT_EQ(EchellePrn(), 100000);
    EXPECT_EQ(f->EchelleBox->currentText(), "100000");
    EXPECT_EQ(f->EchelleBox->count(), 12);
    EXPECT_EQ(f->EchTxt->text(), "100000");
    f->Noyau().FormatBoxChange(1);
  }
  EXPECT_EQ(views::ContexteViews().TableauAssemblage.EchellesPerso, (std::vector<std::string>{"0000100000"}));
  EXPECT_EQ(EchellePrn(), 1000);
  EXPECT_EQ(views::ContexteViews().Formats.IndiceFormatCourant, 0);
  EXPECT_EQ(mep->DefautMep.get(), mepVue);
  EXPECT_EQ(vue.LeCalque(odDessin).NombreObjets(), 1);
}

}  // namespace
