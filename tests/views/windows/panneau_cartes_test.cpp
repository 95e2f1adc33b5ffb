// The plan view's map panel, offscreen, on a scripted map list: the buttons
// by map count, the opacity bar both ways, the toggle of two maps, the
// choice dialog from three, an added map, and the deletion question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "platform/scripted_dialogs.h"
#include "tests/support/garde_contextes.h"
#include "tests/views/cartes_factices.h"
#include "views/contexte_views.h"
#include "views/windows/choix_image_dlg.h"
#include "views/windows/panneau_cartes.h"

using essaicartes::CartesFactices;
using views::TPanneauCartes;

namespace {

class PanneauCartes : public ::testing::Test {
 protected:
  PanneauCartes() {
    views::ContexteViews().Ports.CartesVues = cartes_;
    panneau.Redessine = [this] { ++Redessins; };
  }
  CartesFactices& Cartes() { return *cartes_; }

  platform::ScriptedDialogs scripte_;
  int Redessins = 0;

 private:
  testsupport::GardeContextes contextes_;
  platform::ScopedDialogs dialogues_{scripte_};
  std::shared_ptr<CartesFactices> cartes_ = std::make_shared<CartesFactices>();

 protected:
  TPanneauCartes panneau{survey::TReseauTenu(), nullptr};
};

// Chooses the entry i of the image-choice dialog once it is shown.
void ChoisitDansLeDialogue(int i, bool attenduEffacer) {
  QTimer::singleShot(0, [i, attenduEffacer] {
    auto* d = qobject_cast<views::TChoixImageDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Effacer, attenduEffacer);
    d->ImageBox->setCurrentIndex(i);
    d->accept();
  });
}

}  // namespace

TEST_F(PanneauCartes, BoutonsEtOpacite) {
  panneau.InitCartes();
  EXPECT_EQ(panneau.OpaciteBar->minimum(), 1);
  EXPECT_EQ(panneau.OpaciteBar->maximum(), 20);
  EXPECT_EQ(panneau.OpaciteBar->value(), 1);
  EXPECT_FALSE(panneau.ImageMoinsBtn->isEnabled());
  EXPECT_FALSE(panneau.ChoixImageBtn->isEnabled());
  EXPECT_TRUE(panneau.ImagePlusBtn->isEnabled());
  Cartes().Cartes = {{"a.png", 128}, {"b.png", 255}};
  Cartes().NumActive = 0;
  panneau.InitCartes();
  EXPECT_TRUE(Cartes().Affiche);
  EXPECT_TRUE(panneau.ChoixImageBtn->isEnabled());
  EXPECT_TRUE(panneau.VisuImageBtn->isEnabled());
  EXPECT_EQ(panneau.OpaciteBar->value(), 10) << "byte 128";
  EXPECT_EQ(Cartes().Cartes[0].Opacite, 128) << "setting the bar writes nothing";
  panneau.OpaciteBar->setValue(3);
  EXPECT_EQ(Cartes().Cartes[0].Opacite, 38);
  EXPECT_EQ(Redessins, 1);
  // Two maps toggle without a dialog; the bar follows the active one.
  panneau.ChoixImageBtn->click();
  EXPECT_EQ(Cartes().NumActive, 1);
  EXPECT_EQ(panneau.OpaciteBar->value(), 20);
  // Hidden: the bar is off.
  panneau.VisuImageBtn->click();
  EXPECT_FALSE(Cartes().Affiche);
  EXPECT_FALSE(panneau.OpaciteBar->isEnabled());
}

TEST_F(PanneauCartes, ChoixParmiTrois) {
  Cartes().Cartes = {{"a.png"}, {"b.png"}, {"c.png"}};
  Cartes().NumActive = 0;
  panneau.InitCartes();
  ChoisitDansLeDialogue(2, false);
  panneau.ChoixImageBtn->click();
  EXPECT_EQ(Cartes().NumActive, 2);
  EXPECT_EQ(Cartes().Modifications, 1);
}

TEST_F(PanneauCartes, AjoutDUneCarte) {
  Cartes().Cartes = {{"a.png"}};
  Cartes().NumActive = 0;
  panneau.InitCartes();
  Cartes().Affiche = false;
  scripte_.QueueFile("/cartes/nouvelle.png");
  panneau.ImagePlusBtn->click();
  ASSERT_EQ(Cartes().Ajouts.size(), 1u);
  EXPECT_EQ(Cartes().Ajouts[0], "/cartes/nouvelle.png");
  EXPECT_EQ(Cartes().NumActive, 1) << "the new map is active";
  EXPECT_FALSE(Cartes().Affiche) << "whether maps are shown is kept";
  EXPECT_TRUE(panneau.ChoixImageBtn->isEnabled());
  EXPECT_EQ(Redessins, 1);
  ASSERT_FALSE(scripte_.Log().empty());
  EXPECT_NE(scripte_.Log().back().options.Filter.find("*.png"), std::string::npos);
  // Refused by the calibration (cancelled, unreadable): nothing changes.
  Cartes().AccepteAjout = false;
  scripte_.QueueFile("/cartes/illisible.png");
  panneau.ImagePlusBtn->click();
  EXPECT_EQ(Cartes().Nombre(), 2);
  EXPECT_EQ(Cartes().NumActive, 1);
  EXPECT_EQ(Redessins, 1);
  EXPECT_EQ(Cartes().Modifications, 1) << "only the added map modified the document";
  // The file dialog cancelled.
  scripte_.QueueFile(std::nullopt);
  panneau.ImagePlusBtn->click();
  EXPECT_EQ(Cartes().Ajouts.size(), 2u);
}

TEST_F(PanneauCartes, Suppression) {
  Cartes().Cartes = {{"a.png"}, {"b.png"}, {"c.png"}};
  Cartes().NumActive = 2;
  panneau.InitCartes();
  // Declined: nothing deleted.
  ChoisitDansLeDialogue(0, true);
  scripte_.QueueAnswer(platform::Answer::No);
  panneau.ImageMoinsBtn->click();
  EXPECT_EQ(Cartes().Nombre(), 3);
  ASSERT_EQ(scripte_.Log().size(), 1u);
  EXPECT_EQ(scripte_.Log()[0].text, "Voulez-vous supprimer l'image a.png ?");
  // One before the active one: the same image stays active, no redraw.
  ChoisitDansLeDialogue(0, true);
  scripte_.QueueAnswer(platform::Answer::Yes);
  panneau.ImageMoinsBtn->click();
  EXPECT_EQ(Cartes().Nombre(), 2);
  EXPECT_EQ(Cartes().NomImage(Cartes().NumActive), "c.png");
  EXPECT_EQ(Redessins, 0);
  // The last one: no dialog, the question, none left.
  Cartes().Cartes.resize(1);
  Cartes().NumActive = 0;
  scripte_.QueueAnswer(platform::Answer::Yes);
  panneau.ImageMoinsBtn->click();
  EXPECT_EQ(Cartes().Nombre(), 0);
  EXPECT_EQ(Cartes().NumActive, -1);
  EXPECT_EQ(Redessins, 1);
  EXPECT_FALSE(panneau.ImageMoinsBtn->isEnabled());
  EXPECT_EQ(scripte_.Unanswered(), 0);
}
