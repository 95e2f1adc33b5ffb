// The image calibration windows, offscreen, on a generated PNG: clicks on the
// paint box at image pixels, the markers they leave, the buttons, and the
// point table opened by the raster window's validation; a map refused
// before any window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "drawing/point_compo.h"
#include "editor/calage_raster.h"
#include "editor/contexte_editor.h"
#include "editor/windows/cartes_vues_editeur.h"
#include "editor/windows/fiche_cale_note.h"
#include "editor/windows/saisie_calage_dlg.h"
#include "foundation/bornes_import.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_raster.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/documents_svg.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/garde_contextes.h"
#include "views/contexte_views.h"
#include "views/windows/panneau_cartes.h"

using namespace editor;
using foundation::TPoint;
using enum drawing::TypeObjetDessin;

namespace {

class Fiches : public ::testing::Test {
 protected:
  Fiches() {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    Image = dossier_.Fichier("carte.png");
    image.save(QString::fromStdString(Image));
  }

  // The window built, shown at a fixed size, the image fitted.
  template <class F, class... A>
  std::unique_ptr<F> Ouvre(A&&... a) {
    auto f = views::TFicheGraphique::Cree<F>(survey::ReseauDuDocument(), nullptr, std::forward<A>(a)...);
    f->resize(900, 700);
    f->show();
    QApplication::processEvents();
    return f;
  }

  std::string Image;
  platform::ScriptedDialogs scripte_;

 private:
  testsupport::GardeContextes contextes_;
  testsupport::DossierTemp dossier_;
  platform::ScopedDialogs dialogues_{scripte_};
  platform::QtCanvasFactory qt_;
  platform::ScopedCanvasFactory fabrique_{qt_};
  platform::QtRasterLoader chargeur_;
  platform::ScopedRasterLoader gardeChargeur_{chargeur_};
};

// A left click at an image pixel (Y from the bottom row).
void CliquePixel(views::TFicheGraphique& f, TPoint pixel) {
  const auto& v = foundation::ContexteFoundation().Vue;
  const QPointF e((pixel.X - v.XDebVue) * v.EchelleVue, (v.YDebVue - pixel.Y) * v.EchelleVue);
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent m(t, e, f.BaseDessin->mapToGlobal(e), Qt::LeftButton,
                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.BaseDessin, &m);
  }
}

int Marqueurs(views::TFicheGraphique& f) { return f.Noyau().LeCalque(odCompos).NombreObjets(); }

}  // namespace

TEST_F(Fiches, CaleNoteDeuxPoints) {
  auto f = Ouvre<TFicheCaleNote>(Image);
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Ajout d'une  image en fond de plan"));
  EXPECT_EQ(f->iTypeFiche(), 12);
  EXPECT_TRUE(f->Noyau().CalageNotes);
  EXPECT_EQ(foundation::ContexteFoundation().Vue.LargeurRaster, 400);
  EXPECT_FALSE(f->ARBtn->isEnabled());
  EXPECT_FALSE(f->ValidBtn->isEnabled());
  CliquePixel(*f, {50, 40});
  EXPECT_TRUE(f->ARBtn->isEnabled());
  EXPECT_FALSE(f->ValidBtn->isEnabled()) << "validation needs two points";
  CliquePixel(*f, {350, 260});
  EXPECT_TRUE(f->ValidBtn->isEnabled());
  EXPECT_NEAR(f->BiPoints[0].X, 50, 1);
  EXPECT_NEAR(f->BiPoints[0].Y, 40, 1);
  EXPECT_NEAR(f->BiPoints[1].X, 350, 1);
  EXPECT_NEAR(f->BiPoints[1].Y, 260, 1);
  // A third click adds nothing.
  CliquePixel(*f, {200, 150});
  EXPECT_EQ(f->PtActif, 1);
  EXPECT_EQ(Marqueurs(*f), 2);
  EXPECT_NEAR(f->BiPoints[1].X, 350, 1);
  // The last point undone, then the whole calibration.
  f->ARBtn->click();
  EXPECT_EQ(f->PtActif, 0);
  EXPECT_EQ(Marqueurs(*f), 1);
  EXPECT_FALSE(f->ValidBtn->isEnabled());
  CliquePixel(*f, {300, 200});
  f->AnnuleBtn->click();
  EXPECT_EQ(f->PtActif, -1);
  EXPECT_EQ(Marqueurs(*f), 0);
  EXPECT_FALSE(f->ARBtn->isEnabled());
}

TEST_F(Fiches, FichierIllisible) {
  const std::string absent = Image + ".absent.png";
  auto f = Ouvre<TFicheCaleRaster>(absent);
  ASSERT_EQ(scripte_.Messages().size(), 1u);
  EXPECT_EQ(scripte_.Messages()[0], "Impossible de charger le fichier " + absent);
  EXPECT_FALSE(f->Noyau().TiffValide);
}

TEST_F(Fiches, CaleRasterPointsNumerotes) {
  auto f = Ouvre<TFicheCaleRaster>(Image);
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Calage d'une image"));
  EXPECT_EQ(f->CalageTmp->NomImage, Image);
  EXPECT_EQ(f->CalageTmp->PointDeux.X, 400);
  EXPECT_EQ(f->CalageTmp->PointDeux.Y, 300);
  const TPoint pixels[] = {{20, 20}, {380, 20}, {380, 280}, {20, 280}, {200, 150}};
  for (const TPoint& p : pixels) CliquePixel(*f, p);
  ASSERT_EQ(f->CalageTmp->PointsImage.Count(), 5);
  ASSERT_EQ(Marqueurs(*f), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(f->CalageTmp->LePointImage(i).X, pixels[i].X, 1) << i;
    EXPECT_NEAR(f->CalageTmp->LePointImage(i).Y, pixels[i].Y, 1) << i;
    auto* m = dynamic_cast<drawing::TPointCalage*>(f->Noyau().LeCalque(odCompos).UnObjetDessin(i));
    ASSERT_NE(m, nullptr) << i;
    EXPECT_EQ(m->Num, i + 1);
  }
  EXPECT_TRUE(f->ValidBtn->isEnabled());
  f->ARBtn->click();
  EXPECT_EQ(f->CalageTmp->PointsImage.Count(), 4);
  EXPECT_EQ(Marqueurs(*f), 4);

  // The table cancelled: the window stays open.
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<TSaisieCalageDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ListeCalage->topLevelItemCount(), 4);
    d->reject();
  });
  f->ValidBtn->click();
  EXPECT_TRUE(f->isVisible());

  // Typed points and OK: the window closes with OK and the corners are set.
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<TSaisieCalageDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 4; ++i) {
      foundation::TObjetTopo& t = *d->LeCalage.PointsTerrain[i];
      const TPoint p = d->LeCalage.LePointImage(i);
      t.Num = static_cast<uint32_t>(i + 1);
      t.X = 1000 + 2.0 * p.X;
      t.Y = 5000 + 2.0 * p.Y;
    }
    d->MajListe();
    ASSERT_TRUE(d->BoutonOK->isEnabled());
    d->BoutonOK->click();
  });
  f->ValidBtn->click();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(f->result(), QDialog::Accepted);
  EXPECT_TRUE(f->CalageTmp->HelmertOK);
  EXPECT_NEAR(f->CalageTmp->ValeurPointUn.X, 1000, 1e-6);
  EXPECT_NEAR(f->CalageTmp->ValeurPointDeux.X, 1800, 1e-6);
  EXPECT_NEAR(f->CalageTmp->ValeurPointDeux.Y, 5600, 1e-6);
}

TEST_F(Fiches, CarteAjouteeParLeCalage) {
  // The plan view's "Ajouter une carte" past its file dialog: the raster
  // window on the image, four clicks, the table filled (0.5 m a pixel from
  // (600000, 180000)), OK; the calibrated map appended.
  TListeNotes liste;
  ContexteEditor().Cartes.CartesReseau = &liste;
  TCartesVuesEditeur cartes;
  const TPoint pixels[] = {{40, 40}, {360, 40}, {360, 260}, {40, 260}};
  QTimer::singleShot(0, [&] {
    auto* f = qobject_cast<TFicheCaleRaster*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    for (const TPoint& p : pixels) CliquePixel(*f, p);
    QTimer::singleShot(0, [] {
      auto* d = qobject_cast<TSaisieCalageDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      for (int i = 0; i < d->LeCalage.PointsTerrain.Count(); ++i) {
        foundation::TObjetTopo& t = *d->LeCalage.PointsTerrain[i];
        const TPoint p = d->LeCalage.LePointImage(i);
        t.Num = static_cast<uint32_t>(i + 1);
        t.X = 600000 + 0.5 * p.X;
        t.Y = 180000 + 0.5 * p.Y;
      }
      d->MajListe();
      ASSERT_TRUE(d->BoutonOK->isEnabled());
      d->BoutonOK->click();
    });
    f->ValidBtn->click();
  });
  ASSERT_TRUE(cartes.AjouteCarte(Image, survey::TReseauTenu()));
  ASSERT_EQ(cartes.Nombre(), 1);
  EXPECT_EQ(cartes.NomImage(0), Image);
  const TImageNotes& n = *liste.UneNote(0);
  EXPECT_NEAR(n.PointsTerrain[0].X, 600000, 1e-3);
  EXPECT_NEAR(n.PointsTerrain[0].Y, 180000, 1e-3);
  EXPECT_NEAR(n.PointsTerrain[1].X, 600200, 1e-3);
  EXPECT_NEAR(n.PointsTerrain[1].Y, 180150, 1e-3);
  // Made active and removed through the panel's interface.
  EXPECT_TRUE(cartes.ActiveCarte(0));
  EXPECT_EQ(ContexteEditor().Cartes.NumCarteActive, 0);
  cartes.FixeOpacite(128);
  EXPECT_EQ(n.Opacite, 128);
  cartes.Supprime(0);
  EXPECT_EQ(cartes.Nombre(), 0);
  EXPECT_EQ(cartes.Active(), -1);

  // An unreadable file: the message, no window, no map.
  EXPECT_FALSE(cartes.AjouteCarte(Image + ".absent", survey::TReseauTenu()));
  ASSERT_EQ(scripte_.Messages().size(), 1u);
  EXPECT_EQ(scripte_.Messages()[0], "Impossible de charger le fichier " + Image + ".absent");
  EXPECT_EQ(cartes.Nombre(), 0);
}

// The plan view's map panel given an SVG document past the SVG reader's bound
// (a sparse file one byte past it): the raster loader refuses it with that
// reader's message alone, before Qt parses it; no window, no map.
TEST_F(Fiches, CarteSvgTropGrosseRefusee) {
  TListeNotes liste;
  ContexteEditor().Cartes.CartesReseau = &liste;
  views::ContexteViews().Ports.CartesVues = std::make_shared<TCartesVuesEditeur>();
  views::TPanneauCartes panneau(survey::TReseauTenu(), nullptr);
  panneau.InitCartes();
  ASSERT_TRUE(panneau.ImagePlusBtn->isEnabled());
  testsupport::DossierTemp dossier;
  const std::string svg = dossier.Fichier("carte.svg");
  testsupport::EcritSvgCreux(svg, foundation::TailleMaxFichierSVG + 1);
  scripte_.QueueFile(svg);
  panneau.ImagePlusBtn->click();
  EXPECT_EQ(scripte_.Messages(), std::vector<std::string>{"Impossible d'ouvrir le fichier " + svg +
                                                          " : il fait plus de 128 Mo, la taille la plus grande "
                                                          "qu'un fichier importé puisse avoir."});
  EXPECT_EQ(liste.Count(), 0);
}
