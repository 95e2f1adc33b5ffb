// SVG backgrounds shown in a graphic window's layers: the extent, the file
// found where it moved, a missing file that keeps its name, a degenerate
// calibration refused, the calibration applied with its markers, a stored
// drawing beyond the extent a drawing may have reported once, and a
// file shown again from what its first reading kept, equal to a fresh
// read and matched against the library as it stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <typeinfo>

#include "drawing/calque.h"
#include "drawing/contexte_drawing.h"
#include "drawing/liste_mtf.h"
#include "drawing/point_compo.h"
#include "drawing/svg/lecture_svg.h"
#include "editor/contexte_editor.h"
#include "editor/dessin_svg.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/files.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/dossier_temp.h"
#include "views/noyau_graphique.h"
#include "survey/reseau_tenu.h"

using namespace editor;
using drawing::TypeObjetDessin;
using foundation::TPointTopo;

namespace {

std::string Svg(const std::string& corps) { return "<svg xmlns=\"http://www.w3.org/2000/svg\">" + corps + "</svg>"; }

// Two crosses at (100, 100) and (400, 300) and a polyline.
const std::string kCroix = Svg(
    "<path d=\"M 90 100 L 110 100 M 100 90 L 100 110\" stroke=\"black\" fill=\"none\"/>"
    "<path d=\"M 390 300 L 410 300 M 400 290 L 400 310\" stroke=\"black\" fill=\"none\"/>"
    "<polyline points=\"150,120 250,180 350,160\" stroke=\"red\" fill=\"none\"/>");

class DessinSVGFond : public ::testing::Test {
 protected:
  void SetUp() override {
    drawing::ContexteDrawing().Dessin.ListesMtfReseau = &bibliotheque;
    auto& v = foundation::ContexteFoundation().Vue;
    v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    v.Xmin = 1000;
    v.Ymin = 2000;
    v.EchelleVue = 2;
    v.XDebVue = 0;
    v.YDebVue = 500;
    fiche.FixeTailleBoite(800, 600);
  }
  void TearDown() override { drawing::ContexteDrawing().Dessin.ListesMtfReseau = nullptr; }

  std::string Ecrit(const std::string& nom, const std::string& texte) {
    const std::string chemin = dossier.Fichier(nom);
    testsupport::EcritOctets(chemin, texte);
    return chemin;
  }
  // The SVG points (100, 100) and (400, -300) (Y upward) tied to ground
  // points 300 m apart.
  static void Cale(TDessinSVG& d) {
    d.PointsDessinCalage = {foundation::PtTopoXY(100, -100), foundation::PtTopoXY(400, -300)};
    d.PointsTerrainCalage = {foundation::PtTopoXY(1100, 2100), foundation::PtTopoXY(1400, 2100)};
  }
  int Marques() {
    int n = 0;
    drawing::TCalque& c = fiche.LeCalque(TypeObjetDessin::odCompos);
    for (int i = 0; i < c.NombreObjets(); ++i) {
      const drawing::TObjetDessin& o = *c.UnObjetDessin(i);
      n += typeid(o) == typeid(drawing::TPointNote);
    }
    return n;
  }

  drawing::GardeContexteDrawing contexteDessin_;
  foundation::GardeContexteFoundation contexteFondation_;
  GardeContexteEditor contexteEditeur_;
  testsupport::DossierTemp dossier;
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde{dialogues};
  drawing::tListeMtf bibliotheque;
  // A view of no network: the SVG drawing is tied to ground points alone.
  views::TNoyauGraphique fiche{survey::TReseauTenu()};
};

TEST_F(DessinSVGFond, EtenduePartDeCentSansLignes) {
  struct Cas {
    const char* nom;
    std::string svg;
    double xmin, ymin, xmax, ymax;
  } cas[] = {
      {"textes seuls", Svg("<text x=\"20\" y=\"30\">a</text><text x=\"150\" y=\"-40\">b</text>"), 0, 0, 150, 100},
      {"lignes", Svg("<polyline points=\"200,-300 250,-320 210,-290\"/>"), 200, 290, 250, 320},
      {"lignes loin de l'origine", Svg("<line x1=\"-500\" y1=\"-600\" x2=\"-400\" y2=\"-650\"/>"), -500, 600, -400, 650},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TDessinSVG d;
    ASSERT_TRUE(d.LitFichierSVG(Ecrit("e.svg", c.svg)));
    d.CalculeMinMax();
    EXPECT_LE(d.XminSvg, c.xmin);
    EXPECT_LE(d.YminSvg, c.ymin);
    EXPECT_GE(d.XmaxSvg, c.xmax);
    EXPECT_GE(d.YmaxSvg, c.ymax);
    if (d.LesMultiPoints.Count() > 0) {
      EXPECT_DOUBLE_EQ(d.XminSvg, c.xmin);
      EXPECT_DOUBLE_EQ(d.YminSvg, c.ymin);
      EXPECT_DOUBLE_EQ(d.XmaxSvg, c.xmax);
      EXPECT_DOUBLE_EQ(d.YmaxSvg, c.ymax);
    } else {
      EXPECT_LE(d.XminSvg, 0);
      EXPECT_GE(d.YmaxSvg, 100);
    }
  }
}

TEST_F(DessinSVGFond, CalageAppliqueAvecSesMarques) {
  TDessinSVG d;
  d.NomFichierSVG = Ecrit("fond.svg", kCroix);
  Cale(d);
  ASSERT_TRUE(d.ChargeImageDessin(fiche));
  EXPECT_TRUE(dialogues.Messages().empty());
  // Each cross is two subpaths.
  EXPECT_EQ(fiche.LeCalque(TypeObjetDessin::odDessinSVG).NombreObjets(), 5);
  EXPECT_EQ(Marques(), 2);
  // The polyline's first point (150, -120) by the similarity that takes
  // (100, -100) to (1100, 2100) and (400, -300) to (1400, 2100).
  const auto* ligne = d.LesMultiPoints.UnObjet(4);
  const double k = 300 / std::hypot(300.0, 200.0), a = std::atan2(200.0, 300.0);
  const double dx = 50, dy = -20;
  EXPECT_NEAR(ligne->LePointDessin(0)->Xhab, 1100 + k * (dx * std::cos(a) - dy * std::sin(a)), 1e-9);
  EXPECT_NEAR(ligne->LePointDessin(0)->Yhab, 2100 + k * (dx * std::sin(a) + dy * std::cos(a)), 1e-9);
  // Shown again: the layer and the markers are made anew, not added.
  ASSERT_TRUE(d.ChargeImageDessin(fiche));
  EXPECT_EQ(fiche.LeCalque(TypeObjetDessin::odDessinSVG).NombreObjets(), 5);
  EXPECT_EQ(Marques(), 2);
}

TEST_F(DessinSVGFond, PointsConfondusRefuses) {
  for (bool surLeSol : {false, true}) {
    SCOPED_TRACE(surLeSol ? "points au sol confondus" : "points SVG confondus");
    dialogues.Clear();
    TDessinSVG d;
    d.NomFichierSVG = Ecrit("fond.svg", kCroix);
    Cale(d);
    if (surLeSol)
      d.PointsTerrainCalage[1] = d.PointsTerrainCalage[0];
    else
      d.PointsDessinCalage[1] = d.PointsDessinCalage[0];
    EXPECT_FALSE(d.ChargeImageDessin(fiche));
    ASSERT_EQ(dialogues.Messages().size(), 1u);
    EXPECT_EQ(dialogues.Messages()[0], "impossible de calculer le calage; chargement abandonné");
    EXPECT_EQ(fiche.LeCalque(TypeObjetDessin::odDessinSVG).NombreObjets(), 0);
    EXPECT_EQ(Marques(), 0);
  }
}

TEST_F(DessinSVGFond, FichierCherche) {
  // Moved into the current folder: the bare name, whatever the stored
  // path's separators.
  const std::string courant = platform::CurrentFolder();
  ASSERT_TRUE(platform::SetCurrentFolder(dossier.Chemin()));
  Ecrit("deplace.svg", kCroix);
  for (const char* stocke : {"/disparu/dossier/deplace.svg", "C:\\Topo\\Fonds\\deplace.svg"}) {
    SCOPED_TRACE(stocke);
    TDessinSVG d;
    d.NomFichierSVG = stocke;
    Cale(d);
    EXPECT_TRUE(d.ChargeImageDessin(fiche));
    EXPECT_EQ(d.NomFichierSVG, "deplace.svg");
  }
  ASSERT_TRUE(platform::SetCurrentFolder(courant));
  // Found in the working folder: that folder's path.
  testsupport::DossierTemp travail;
  testsupport::EcritOctets(travail.Fichier("travail.svg"), kCroix);
  ContexteEditor().Ports.DossierDeTravail = [&] { return travail.Chemin() + "/"; };
  TDessinSVG d;
  d.NomFichierSVG = "D:\\ailleurs\\travail.svg";
  Cale(d);
  EXPECT_TRUE(d.ChargeImageDessin(fiche));
  EXPECT_EQ(d.NomFichierSVG, travail.Chemin() + "/travail.svg");
  EXPECT_TRUE(dialogues.Messages().empty());
}

TEST_F(DessinSVGFond, FichierManquantGardeSonNom) {
  TDessinSVG d;
  d.NomFichierSVG = "/disque/debranche/plan.svg";
  Cale(d);
  // A drawing shown before keeps nothing on screen.
  TDessinSVG autre;
  autre.NomFichierSVG = Ecrit("fond.svg", kCroix);
  Cale(autre);
  ASSERT_TRUE(autre.ChargeImageDessin(fiche));
  EXPECT_FALSE(d.ChargeImageDessin(fiche));
  ASSERT_EQ(dialogues.Messages().size(), 1u);
  EXPECT_EQ(dialogues.Messages()[0],
            "impossible de trouver le fichier /disque/debranche/plan.svg. Il vous faire un nouveau calage");
  EXPECT_EQ(d.NomFichierSVG, "/disque/debranche/plan.svg");
  EXPECT_EQ(fiche.LeCalque(TypeObjetDessin::odDessinSVG).NombreObjets(), 0);
  EXPECT_EQ(Marques(), 0);
}

// A drawing stored with its calibration whose file reaches beyond 10,000 km
// (read after it was placed, or changed since): shown again and again, it is
// reported once and never drawn; its name and calibration stay.  Brought
// back within the bound, it is shown.
TEST_F(DessinSVGFond, DessinStockeHorsBornesSignaleUneFois) {
  const std::string chemin =
      Ecrit("loin.svg", Svg("<path d=\"M 90 100 L 110 100 M 100 90 L 100 110\" stroke=\"black\" fill=\"none\"/>"
                            "<path d=\"M 100 100 L 2e7 100\" stroke=\"black\" fill=\"none\"/>"));
  TDessinSVG d;
  d.NomFichierSVG = chemin;
  Cale(d);
  const auto terrain = d.PointsTerrainCalage;
  const auto dessin = d.PointsDessinCalage;
  for (int fois = 0; fois < 3; ++fois) {
    SCOPED_TRACE(fois);
    EXPECT_FALSE(d.ChargeImageDessin(fiche));
    EXPECT_EQ(fiche.LeCalque(TypeObjetDessin::odDessinSVG).NombreObjets(), 0);
    EXPECT_EQ(Marques(), 0);
    EXPECT_EQ(d.LesMultiPoints.Count(), 0);
  }
  ASSERT_EQ(dialogues.Messages().size(), 1u);
  EXPECT_EQ(dialogues.Messages()[0], "le fichier " + chemin + " est refusé : des coordonnées du dessin dépassent 10 000 km");
  EXPECT_EQ(d.NomFichierSVG, chemin);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(d.PointsTerrainCalage[i].X, terrain[i].X);
    EXPECT_EQ(d.PointsTerrainCalage[i].Y, terrain[i].Y);
    EXPECT_EQ(d.PointsDessinCalage[i].X, dessin[i].X);
    EXPECT_EQ(d.PointsDessinCalage[i].Y, dessin[i].Y);
  }
  // Mended on disk, the same background is shown; spoilt again, it is
  // reported again.
  testsupport::EcritOctets(chemin, kCroix);
  ASSERT_TRUE(d.ChargeImageDessin(fiche));
  EXPECT_EQ(fiche.LeCalque(TypeObjetDessin::odDessinSVG).NombreObjets(), 5);
  EXPECT_EQ(dialogues.Messages().size(), 1u);
  testsupport::EcritOctets(chemin, Svg("<polyline points=\"0,0 1,-1e8\" stroke=\"red\"/>"));
  EXPECT_FALSE(d.ChargeImageDessin(fiche));
  EXPECT_EQ(fiche.LeCalque(TypeObjetDessin::odDessinSVG).NombreObjets(), 0);
  EXPECT_EQ(dialogues.Messages().size(), 2u);
}

// The elements as text: each line's points and its style's pen colour.
std::string Decrit(const TDessinSVG& d) {
  std::string s;
  for (const drawing::TObjetDonneesBasique* l : d.LesMultiPoints) {
    const auto* m = dynamic_cast<const drawing::TDefObjetTrait*>(l->MotifDessin);
    s += std::to_string(m ? m->GetValeurTrait().CouleurPlume : -1) + ":";
    for (const drawing::TPointDessin* p : l->Points) s += " " + std::to_string(p->Xhab) + "," + std::to_string(p->Yhab);
    s += "; ";
  }
  for (const drawing::TObjetTexte* t : d.LesTextes) s += t->UnTexte + "@" + std::to_string(t->LePointDessin(1)->Xhab) + "; ";
  return s;
}

TEST_F(DessinSVGFond, FichierInchangeReluDeSaMemoire) {
  const std::string chemin = Ecrit("fond.svg", kCroix + "<!--" + std::string(20, ' ') + "-->");
  const std::string svgTexte = Svg("<text x=\"5\" y=\"6\" font-size=\"12\">rouge</text>"
                                   "<polyline points=\"1,2 3,4\" stroke=\"red\"/>");
  TDessinSVG d;
  d.NomFichierSVG = chemin;
  ASSERT_TRUE(d.LitFichierSVG(chemin));
  const std::string premiere = Decrit(d);
  const int traits = bibliotheque.MotifsSVG.Count();
  ASSERT_GT(traits, 0);
  // Same size, same time, other content: what was kept is shown.
  const auto temps = std::filesystem::last_write_time(chemin);
  std::string autre = svgTexte;
  autre.resize(platform::StampOf(chemin)->Size, ' ');
  testsupport::EcritOctets(chemin, autre);
  std::filesystem::last_write_time(chemin, temps);
  ASSERT_TRUE(d.LitFichierSVG(chemin));
  EXPECT_EQ(Decrit(d), premiere);
  EXPECT_EQ(bibliotheque.MotifsSVG.Count(), traits);
  // The library's SVG styles emptied meanwhile: the kept walk is matched
  // against the lists as they stand, as a fresh read would be.
  std::vector<std::unique_ptr<drawing::TObjetMotifdeBase>> anciens;
  while (bibliotheque.MotifsSVG.Count() > 0) anciens.push_back(bibliotheque.MotifsSVG.ExtraitMotif(0));
  ASSERT_TRUE(d.LitFichierSVG(chemin));
  EXPECT_EQ(Decrit(d), premiere);
  for (const drawing::TObjetDonneesBasique* l : d.LesMultiPoints)
    EXPECT_GE(bibliotheque.MotifsSVG.IndexOf(l->MotifDessin), 0);
  // Another time: read again, equal to a fresh read.
  std::filesystem::last_write_time(chemin, temps + std::chrono::seconds(5));
  ASSERT_TRUE(d.LitFichierSVG(chemin));
  TDessinSVG frais;
  ASSERT_TRUE(frais.ChargeFichierSVG(chemin, false));
  EXPECT_EQ(Decrit(d), Decrit(frais));
  EXPECT_NE(Decrit(d), premiere);
}

}  // namespace
