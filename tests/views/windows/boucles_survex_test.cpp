// The loop-analysis window's misclosures against Survex: the VTopo files
// are turned into Survex by the VTopo tests' own reading
// (tests/formats/survex_tro.h), cavern closes them and its output and .err
// file are read.  cavern spreads a loop's misclosure over the traverses
// between its junctions; a ring of traverses hung from a fixed station is
// one traverse, moved by the whole misclosure, which the window's row gives
// as √(dx² + dy² + dz²).
#include <gtest/gtest.h>

#include <QListWidget>
#include <cmath>
#include <iostream>
#include <numbers>
#include <sstream>

#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "survey/bouclage.h"
#include "tests/formats/import_test_support.h"
#include "tests/formats/survex_tro.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/fixtures.h"
#include "tests/support/oracles.h"
#include "tests/views/windows/outils_boucles.h"
#include "views/windows/fiche_visu_boucles.h"

namespace {

using namespace essaifenetres;
using views::TFicheVisuBoucles;

// A loop row read back: its text and its three misclosures.
struct RangeeBoucle {
  std::string texte;
  double dx = 0, dy = 0, dz = 0;
  double Norme() const { return std::sqrt(dx * dx + dy * dy + dz * dz); }
};

// The loop rows of the window's list ("de … à … dx = … dy = … dz = …"
// after "Bouclages"), their figures read from the text.
std::vector<RangeeBoucle> RangeesBoucles(TFicheVisuBoucles& f) {
  std::vector<RangeeBoucle> r;
  bool boucles = false;
  for (int i = 0; i < f.ListeEcarts->count(); ++i) {
    const std::string t = f.ListeEcarts->item(i)->text().toStdString();
    if (t == "Bouclages") {
      boucles = true;
      continue;
    }
    if (!boucles || t.rfind("de ", 0) != 0) continue;
    RangeeBoucle b{t};
    const auto valeur = [&t](const std::string& cle, double& v) {
      const size_t i = t.find(cle);
      std::string mot;
      std::istringstream(t.substr(i + cle.size())) >> mot;
      EXPECT_TRUE(i != std::string::npos && foundation::LitReel(mot, v)) << t;
    };
    valeur(" dx = ", b.dx);
    valeur(" dy = ", b.dy);
    valeur(" dz = ", b.dz);
    r.push_back(b);
  }
  return r;
}

class BouclesSurvex : public Document {
 protected:
  BouclesSurvex() { projections::ChargeListeProjections(projections::RegionAutres); }

  // The Survex name of a station of a file.
  std::string NomSurvex(const std::string& n) {
    auto it = noms_.find(n);
    if (it == noms_.end()) it = noms_.emplace(n, "s" + std::to_string(noms_.size())).first;
    return it->second;
  }
  std::string Svx(const testformats::FichierTro& f, survey::TCavite& c) {
    const double convergence = c.CalculeConvergence() * 180 / std::numbers::pi;
    return testformats::VersSvx(f, [this](const std::string& n) { return NomSurvex(n); }, convergence);
  }

  projections::GardeProjections catalogue_;
  testsupport::DossierTemp dossier_;
  std::unordered_map<std::string, std::string> noms_;
};

TEST_F(BouclesSurvex, UneBoucleDeplaceeCommeParCavern) {
  EXIGE_PROGRAMMES("cavern", "dump3d");
  testformats::ReseauImport r;
  const std::string tro = testformats::EnTeteTro() +
                          "A B 10 90 0 0 0 0 0 N I * N\r\n"
                          "B C 10 90 -3 0 0 0 0 N I * N\r\n"
                          "C D 12 10 0 0 0 0 0 N I * N\r\n"
                          "D E 11 265 2 0 0 0 0 N I * N\r\n"
                          "E B 12.6 184 4 0 0 0 0 N I * N\r\n";
  ASSERT_TRUE(r.Importe(r.Tro(tro)));
  survey::TCavite* c = r.Cavite();
  ASSERT_NE(c, nullptr);
  auto f = Montre<TFicheVisuBoucles>();
  const std::vector<RangeeBoucle> rangees = RangeesBoucles(*f);
  ASSERT_EQ(rangees.size(), 1u);
  const testformats::BouclesSurvex s =
      testformats::LanceCavernBoucles(Svx(testformats::LitTro(tro), *c), dossier_.Chemin(), "anneau");
  ASSERT_TRUE(s.ok) << s.sortie;
  EXPECT_EQ(s.boucles, 1) << s.sortie;
  // The ring: the traverse that ends where it starts.
  const testformats::TraverseSurvex* anneau = nullptr;
  for (const auto& t : s.traverses)
    if (t.stations.size() > 2 && t.stations.front() == t.stations.back()) anneau = &t;
  ASSERT_NE(anneau, nullptr) << s.err;
  EXPECT_GT(anneau->deplacement, 0.3);
  EXPECT_NEAR(rangees[0].Norme(), anneau->deplacement, 0.01) << rangees[0].texte << "\n" << s.err;
}

TEST_F(BouclesSurvex, ReseauAspergeSixBouclesEtLesCyclesCommeCavern) {
  EXIGE_PROGRAMMES("cavern", "dump3d");
  const std::string chemin = testsupport::Fixture("vtopo/topo asperge avec ruisseau.TRO");
  testformats::ReseauImport r;
  ASSERT_TRUE(r.Importe(chemin));
  survey::TCavite* c = r.Cavite();
  ASSERT_NE(c, nullptr);
  auto f = Montre<TFicheVisuBoucles>();
  const std::vector<RangeeBoucle> rangees = RangeesBoucles(*f);
  const testformats::FichierTro fichier = testformats::Calculees(testformats::LitTro(testsupport::LitOctets(chemin)));
  const testformats::BouclesSurvex reseau =
      testformats::LanceCavernBoucles(testformats::PartieDeLEntree(Svx(fichier, *c)), dossier_.Chemin(), "reseau");
  ASSERT_TRUE(reseau.ok) << reseau.sortie;
  EXPECT_EQ(rangees.size(), 6u);
  EXPECT_EQ(reseau.boucles, 6) << reseau.sortie;

  // The rows of a junction whose branches all leave its common station: the
  // shots of the row's branch and of the last branch, alone, make a ring.
  size_t ligne = 0;
  int comparees = 0;
  std::string autres;
  for (const auto& j : survey::ListeBouclages()) {
    bool cycle = j->PtCommun != nullptr;
    for (const auto& b : j->BranchesBouclage) cycle = cycle && b->PtDepart == j->PtCommun;
    const survey::TBrancheBouclage* derniere = j->UneBranche(j->Count() - 1);
    for (int i = 0; i + 1 < j->Count(); ++i, ++ligne) {
      ASSERT_LT(ligne, rangees.size());
      if (!cycle) {
        autres += rangees[ligne].texte + "\n";
        continue;
      }
      const survey::TBrancheBouclage* branche = j->UneBranche(i);
      // The file's lines of the two branches' shots (each shot one line);
      // the last branch's arrival is named apart and equated with the
      // junction's station, so that the two branches make one ring for
      // cavern also when they are two shots between the same stations
      // (which cavern would average).
      testformats::FichierTro deux = fichier;
      deux.lignes.clear();
      deux.entree = j->PtCommun->DesignPTopo;
      deux.x = deux.y = deux.z = 0;
      const std::string jonction = derniere->PtArrivee->DesignPTopo;
      std::vector<bool> prises(fichier.lignes.size(), false);
      int visees = 0;
      for (const survey::TVisee* v : c->Visees) {
        const survey::TValeurCompens* valeur = v->ValeurBouclage;
        if (!valeur || (valeur != branche->ValeurCompens.get() && valeur != derniere->ValeurCompens.get())) continue;
        ++visees;
        const std::string a = v->PointStation->DesignPTopo, b = v->PointVise->DesignPTopo;
        for (size_t k = 0; k < fichier.lignes.size(); ++k) {
          testformats::LigneTro l = fichier.lignes[k];
          if (prises[k] || l.habi || !((l.de == a && l.a == b) || (l.de == b && l.a == a))) continue;
          prises[k] = true;
          if (valeur == derniere->ValeurCompens.get() && v->PtCalc == derniere->PtArrivee)
            (l.a == jonction ? l.a : l.de) = jonction + "_b";
          deux.lignes.push_back(l);
          break;
        }
      }
      ASSERT_EQ(static_cast<int>(deux.lignes.size()), visees) << rangees[ligne].texte;
      std::string svx = Svx(deux, *c);
      svx.insert(svx.rfind("*end"), "*equate " + NomSurvex(jonction) + " " + NomSurvex(jonction + "_b") + "\n");
      const testformats::BouclesSurvex s =
          testformats::LanceCavernBoucles(svx, dossier_.Chemin(), "cycle" + std::to_string(ligne));
      ASSERT_TRUE(s.ok) << s.sortie;
      ASSERT_EQ(s.boucles, 1) << rangees[ligne].texte << "\n" << svx << s.sortie;
      ASSERT_EQ(s.traverses.size(), 1u) << rangees[ligne].texte << "\n" << s.err;
      EXPECT_NEAR(rangees[ligne].Norme(), s.traverses[0].deplacement, 0.01) << rangees[ligne].texte << "\n" << s.err;
      ++comparees;
    }
  }
  EXPECT_EQ(ligne, rangees.size());
  EXPECT_GT(comparees, 0);
  std::cout << "Lignes comparées à cavern, une à une : " << comparees << " sur " << rangees.size() << "\n";
  if (!autres.empty())
    std::cout << "Les autres lignes :\n" << autres << "\nLe fichier .err de cavern sur tout le réseau :\n"
              << reseau.err;
}

}  // namespace
