// The print preview: the page shown is GenereApercu of that page, fitted to
// the window as its scanned image; the arrow panel only for several pages,
// its buttons enabled by the page shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QRectF>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "foundation/contexte_foundation.h"
#include "platform/qt/qt_canvas.h"
#include "tests/support/vue_mep.h"
#include "tests/views/windows/outils_fenetres.h"
#include "views/contexte_views.h"
#include "views/mise_en_page_semis.h"
#include "views/windows/fiche_apercu.h"

namespace {

using namespace essaifenetres;
using views::TFicheApercu;
using views::TMiseEnPageSemis;

class Apercu : public Fenetres {
 protected:
  Apercu() {
    // 100 dots per inch keeps the pages small.
    testviews::PageA4Courante(formats_, 100);
    auto& imp = foundation::ContexteFoundation().Impression;
    imp.EchellePrn = 1000;
    mep = std::make_unique<TMiseEnPageSemis>(nullptr, 1000);
    mep->DefautMep->prnCadre = true;
  }

  static QImage Image(const platform::Canvas& c) { return dynamic_cast<const platform::QtCanvas&>(c).Image(); }

  views::TListeFormatsPapier formats_;
  std::unique_ptr<TMiseEnPageSemis> mep;
};

TEST_F(Apercu, UnePageSansPanneauDeNavigation) {
  auto f = views::TFicheGraphique::Cree<TFicheApercu>(survey::ReseauDuDocument(), *mep);
  EXPECT_EQ(f->windowTitle().toStdString(), "Aperçu avant impression");
  EXPECT_TRUE(f->PanelFleches->isHidden());
  EXPECT_TRUE(f->PanelOutils->isHidden());
  EXPECT_TRUE(f->ChoixObjetsVisuBtn->isHidden());
  EXPECT_TRUE(f->Noyau().CalageNotes);
  EXPECT_EQ(f->Noyau().PageCourante, 0);
  ASSERT_NE(f->Noyau().ImageScan, nullptr);
}

TEST_F(Apercu, NavigationSurTroisPagesEtImageDeLaPage) {
  mep->CreePage();
  mep->CreePage();
  // The second page in landscape: its image is the first one's turned.
  mep->TournePage(mep->LaPage(1));
  auto f = views::TFicheGraphique::Cree<TFicheApercu>(survey::ReseauDuDocument(), *mep);
  f->resize(900, 700);
  f->show();
  ASSERT_FALSE(f->PanelFleches->isHidden());
  ASSERT_EQ(f->NumPageBox->count(), 3);
  EXPECT_EQ(f->NumPageBox->itemText(2), "3");
  struct Etape {
    const char* nom;
    void (*action)(TFicheApercu&);
    int page;
    bool debut, fin;
  };
  const Etape etapes[] = {
      {"ouverture", [](TFicheApercu&) {}, 0, false, true},
      {"suivante", [](TFicheApercu& a) { a.SuivantBtn->click(); }, 1, true, true},
      {"dernière", [](TFicheApercu& a) { a.FinBtn->click(); }, 2, true, false},
      {"précédente", [](TFicheApercu& a) { a.PrecedBtn->click(); }, 1, true, true},
      {"boîte", [](TFicheApercu& a) { a.Noyau().NumPageBoxChange(2); }, 2, true, false},
      {"première", [](TFicheApercu& a) { a.DebutBtn->click(); }, 0, false, true},
  };
  for (const Etape& e : etapes) {
    e.action(*f);
    EXPECT_EQ(f->Noyau().PageCourante, e.page) << e.nom;
    EXPECT_EQ(f->NumPageBox->currentIndex(), e.page) << e.nom;
    EXPECT_EQ(f->DebutBtn->isEnabled(), e.debut) << e.nom;
    EXPECT_EQ(f->PrecedBtn->isEnabled(), e.debut) << e.nom;
    EXPECT_EQ(f->SuivantBtn->isEnabled(), e.fin) << e.nom;
    EXPECT_EQ(f->FinBtn->isEnabled(), e.fin) << e.nom;
    // The image shown is the page's preview, pixel for pixel, with its size
    // as the image extent.
    ASSERT_NE(f->Noyau().ImageScan, nullptr) << e.nom;
    const std::unique_ptr<platform::Canvas> attendue = mep->GenereApercu(e.page);
    ASSERT_NE(attendue, nullptr) << e.nom;
    EXPECT_EQ(Image(*f->Noyau().ImageScan), Image(*attendue)) << e.nom;
    EXPECT_EQ(foundation::ContexteFoundation().Vue.LargeurRaster, attendue->Width()) << e.nom;
    EXPECT_EQ(foundation::ContexteFoundation().Vue.HauteurRaster, attendue->Height()) << e.nom;
    QImage blanche(Image(*attendue).size(), Image(*attendue).format());
    blanche.fill(Qt::white);
    EXPECT_NE(Image(*attendue), blanche) << e.nom;
  }
  // The landscape page is wider than high, the others higher than wide.
  f->SuivantBtn->click();
  EXPECT_GT(f->Noyau().ImageScan->Width(), f->Noyau().ImageScan->Height());
  f->SuivantBtn->click();
  EXPECT_LT(f->Noyau().ImageScan->Width(), f->Noyau().ImageScan->Height());
  // The window shows the image fitted: the whole page within the paint box.
  const auto& v = foundation::ContexteFoundation().Vue;
  EXPECT_LE(f->Noyau().ImageScan->Width() * v.EchelleVue, f->Noyau().LargeurBoite() + 1);
  EXPECT_LE(f->Noyau().ImageScan->Height() * v.EchelleVue, f->Noyau().HauteurBoite() + 1);
  f->close();
}

// The window opens on the page fitted in its paint box, grey around the
// sheet; "+" zooms in about the box's middle, still on the page; "[ ]" gives
// the fitted page back.
TEST_F(Apercu, PlusPuisToutRendLaPageAjustee) {
  auto f = views::TFicheGraphique::Cree<TFicheApercu>(survey::ReseauDuDocument(), *mep);
  f->resize(900, 700);
  f->show();
  QApplication::processEvents();
  ASSERT_TRUE(f->Noyau().PageAjustee());
  const auto& v = foundation::ContexteFoundation().Vue;
  const auto pageALEcran = [&] {
    return QRectF(QPointF(-v.XDebVue * v.EchelleVue, (v.YDebVue - v.HauteurRaster) * v.EchelleVue),
                  QPointF((v.LargeurRaster - v.XDebVue) * v.EchelleVue, v.YDebVue * v.EchelleVue));
  };
  const QRectF page = pageALEcran();
  const double marge = views::TNoyauPage::MargePage;
  EXPECT_NEAR(std::min(page.top(), page.left()), marge, 1e-6);
  EXPECT_NEAR(page.center().x(), f->Noyau().LargeurBoite() / 2.0, 1e-6);
  EXPECT_NEAR(page.center().y(), f->Noyau().HauteurBoite() / 2.0, 1e-6);
  EXPECT_EQ(Image(*f->Noyau().BmpDessin).pixel(2, 2) & 0xFFFFFFu, 0x808080u);
  const views::TParamZoom ajustee = f->Noyau().VueCourante();
  f->ButtonPlus->click();
  f->ButtonPlus->click();
  EXPECT_FALSE(f->Noyau().PageAjustee());
  EXPECT_NEAR(pageALEcran().center().x(), f->Noyau().LargeurBoite() / 2.0, 1e-6);
  EXPECT_GT(pageALEcran().height(), 2 * page.height());
  f->ButtonTotal->click();
  EXPECT_TRUE(f->Noyau().PageAjustee());
  EXPECT_EQ(f->Noyau().VueCourante(), ajustee);
  f->close();
}

}  // namespace
