// A loop typed in the main window's shot entry window, closed on an existing
// station by answering Yes to the question, then the cave's elevation view
// ("Coupe") opened offscreen: every shot but the loop-closing one is drawn at
// its typed horizontal length and height difference, its stations at the
// pixels where the view's transform puts them.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "app/saisie/saisie_visee_dlg.h"
#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "tests/app/saisie_tapee.h"
#include "tests/app/vues_essai.h"
#include "views/windows/fiche_visu_dessin.h"

using namespace essaivues;
using essai::Ed;
using essai::Script;
using essai::Tape;

namespace {

// A shot typed: the new point's name, azimuth, slope (degrees), length.
struct Tapee {
  const char* vers;
  double az, pente, longueur;
};

QString Mesures(const Tapee& t) {
  return QString::number(t.az) + '\t' + QString::number(t.pente) + '\t' + QString::number(t.longueur) + '\n';
}

}  // namespace

TEST(CoupeBoucleFenetre, BoucleFermeeParLaQuestionDessineeAuxLongueursTapees) {
  Environnement env;
  TFichePrincipale f{FabriqueSurvey(), {}};
  f.show();
  f.NouveauReseau();
  survey::TReseau* r = ReseauDe(f);
  ASSERT_NE(r, nullptr);
  // E -> A1, 2 m north, level; then from A1 a loop typed back to the name
  // A1, closed in height and 1.5 m apart in plan.
  survey::TCavite* c = essai::AjouteCaviteLineaire(*r, 1);
  f.AfficheListeCavites(true);
  const Tapee boucle[] = {{"A2", 90, 10, 8.2}, {"A3", 180, 0, 7}, {"A4", 270, -10, 8.2}, {"A1", 10, 0, 6}};
  Script s;
  for (const Tapee& t : boucle)
    s.Ajoute([t](app::TSaisieViseeDlg& d) {
      Ed(d, "EditVise")->setText(t.vers);
      Ed(d, "EditAzimut")->setFocus();
      Tape(Mesures(t));
    });
  s.Ajoute([](app::TSaisieViseeDlg&) { Tape("\x1b"); });
  env.Dialogues().QueueAnswer(platform::Answer::Yes);
  survey::TPointSpeleo* a1 = nullptr;
  for (survey::TPointSpeleo* p : c->ListePoints)
    if (p->DesignPTopo == "A1") a1 = p;
  ASSERT_NE(a1, nullptr);
  f.Zone().SelectionneLigne(f.Zone().Table().LigneDe(a1->ViseeAvant));
  s.Lance();
  essai::Clique(f, "AjoutButton");
  ASSERT_EQ(s.Restantes(), 0);
  ASSERT_FALSE(env.Dialogues().Log().empty());
  EXPECT_EQ(env.Dialogues().Log().back().text, "Le point A1 existe déjà dans la cavité. Fermer la boucle sur ce point ?");
  ASSERT_EQ(c->Visees.Count(), 5);
  ASSERT_EQ(a1->NbCalc, 2) << "the loop closes on A1";

  // The view's stations by name.
  bool vu = false;
  SurLaVue<views::TFicheVisuCoupe>(
      [&](views::TFicheVisuCoupe& v) {
        const QImage image = v.BaseDessin->grab().toImage();
        std::map<std::string, const survey::TPointSpeleo*> stations;
        for (const auto& [p, couleur] : StationsDesAxes(v.Noyau())) {
          stations[p->DesignPTopo] = p;
          const foundation::TPoint e = foundation::PtTopoVersEcran(Sol(p->Slh, p->ZCalc));
          EXPECT_TRUE(CouleurAutour(image, e.X, e.Y, couleur)) << p->DesignPTopo << " " << e.X << "," << e.Y;
        }
        ASSERT_EQ(stations.size(), 5u);
        constexpr double rad = std::numbers::pi / 180;
        struct Attendu {
          const char *de, *vers;
          double lh, dz;
        };
        std::vector<Attendu> attendus = {{"E", "A1", 2, 0}};
        const char* avant = "A1";
        for (const Tapee& t : boucle) {
          // The shot closing the loop on A1 takes up the misclosure.
          if (std::string(t.vers) != "A1")
            attendus.push_back({avant, t.vers, t.longueur * std::cos(t.pente * rad), t.longueur * std::sin(t.pente * rad)});
          avant = t.vers;
        }
        for (const Attendu& a : attendus) {
          const survey::TPointSpeleo* p = stations[a.de];
          const survey::TPointSpeleo* q = stations[a.vers];
          ASSERT_TRUE(p && q) << a.de << " " << a.vers;
          EXPECT_NEAR(std::fabs(q->Slh - p->Slh), a.lh, 1e-3) << a.de << " -> " << a.vers;
          EXPECT_NEAR(q->ZCalc - p->ZCalc, a.dz, 1e-3) << a.de << " -> " << a.vers;
        }
      },
      vu);
  essai::Clique(f, "VisuCoupeBtn");
  EXPECT_TRUE(vu);
  f.Gestion().LibereReseau();
}
