// The digitiser and its calibration windows, offscreen, on scanned sheets
// drawn by tests/editor/scans_digit.py from the cave's stations: the method
// dialog, the calibration window's clicks and prompts, the placement of the
// sheet under the cave by each method (each station's dot found in a grab
// where the view transform puts the station), the raster method against the
// pure-Python least-squares oracle (tests/editor/oracle_helmert.py),
// cancellations, a sheet refused, splays and the calibration saved in the
// .CFG companion.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "drawing/point_compo.h"
#include "editor/calage_raster.h"
#include "editor/digitalisation.h"
#include "editor/image_notes.h"
#include "editor/windows/fiche_cale_note.h"
#include "editor/windows/saisie_calage_dlg.h"
#include "foundation/bornes_import.h"
#include "foundation/chaines.h"
#include "foundation/flux.h"
#include "survey/calage_digit.h"
#include "survey/contexte_survey.h"
#include "survey/fichier_reseau.h"
#include "survey/reseau.h"
#include "tests/editor/windows/outils_digitaliseur.h"
#include "tests/support/documents_svg.h"
#include "tests/projections/oracle_proj.h"

using namespace editor;
using foundation::TPoint;
using enum drawing::TypeObjetDessin;

namespace {

using essaifenetres::Feuille;

// Fixture for the digitiser tests. It adds two helpers to what it inherits: the Grotte cave, its
// sheets, Ouvre, the click helpers and the scripted dialog queue scripte_.
class Digitaliseur : public essaifenetres::BaseDigitaliseur {
 protected:
  // The five points of a method-1 or method-3 calibration on a sheet.
  static std::vector<TPoint> Clics(const Feuille& f, const char* ligne) {
    // The five pixels come in the order the method-1 and method-3 windows ask for them: origin,
    // the line's two points, then the two ends of the scale. The line's points are named by the
    // prefix with 1 and 2 appended, so Clics(plan, "orient") reads "origine", "orient1",
    // "orient2", "echelle1" and "echelle2".
    const std::string l = ligne;
    return {f.Pixel("origine"), f.Pixel(l + "1"), f.Pixel(l + "2"), f.Pixel("echelle1"), f.Pixel("echelle2")};
  }
  // The calibration as its record.
  static std::string Octets(survey::TCalageDigit& c) {
    // The calibration is written through EcritObjet into a memory stream, so two calibrations can
    // be compared byte for byte. EXPECT is used rather than ASSERT because gtest's fatal
    // assertions only compile in functions returning void.
    foundation::TFluxMemoire f;
    EXPECT_TRUE(c.EcritObjet(f));
    return f.Octets();
  }
};

}  // namespace

// The method dialog offers two items per drawing type. Accepting returns a code for the item
// chosen rather than QDialog::Accepted: 1001 and 1002 in plan, 1003 and 1004 in elevation.
// Rejecting returns 2.
TEST_F(Digitaliseur, TypeDeCalage) {
  struct Case {
    foundation::TTypeDeDessin type;
    const char* items[2];
    int resultats[2];
  };
  const Case cases[] = {
      {foundation::TTypeDeDessin::tddPlani, {"Orientation + Echelle", "Points de carroyage "}, {1001, 1002}},
      {foundation::TTypeDeDessin::tddAltiOr, {"Echelle horizontale", "2 points plani"}, {1003, 1004}},
  };
  for (const Case& c : cases) {
    // Both dialogs of a case are built inside this guard's scope, so they are built while the
    // drawing type is c.type.
    foundation::GardeTypeDessin type(c.type);
    for (int i = 0; i < 2; ++i) {
      TTypeCalageDlg d;
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Choix du type de calage"));
      ASSERT_EQ(d.Items->buttons().size(), 2);
      EXPECT_EQ(d.Items->button(i)->text(), QString::fromUtf8(c.items[i]));
      // Each pass builds a fresh dialog, so at i = 0 this checks that the first item starts
      // checked; at i = 1 the condition always holds.
      EXPECT_TRUE(d.Items->button(0)->isChecked() || i > 0) << "le premier article est choisi d'abord";
      d.Items->button(i)->setChecked(true);
      // For example, in plan with the second item checked, result() gives 1002.
      d.done(QDialog::Accepted);
      EXPECT_EQ(d.result(), c.resultats[i]) << c.items[i];
      TTypeCalageDlg annule;
      annule.Items->button(i)->setChecked(true);
      annule.done(QDialog::Rejected);
      // Rejection gives 2 whichever item was checked before.
      EXPECT_EQ(annule.result(), 2);
    }
  }
}

// Runs the calibration window for methods 1, 3 and 4 and follows each point prompt, the surplus
// click, the undo of the last point, the values dialog cancelled and then accepted, and the reset.
TEST_F(Digitaliseur, FenetreDeCalage) {
  Grotte();
  const Feuille plan = Feuilles(N.R().LaCaviteActive)["plan"];
  struct Case {
    uint8_t methode;
    std::vector<const char*> invites;
  };
  const Case cases[] = {
      {1,
       {"point d'origine", "1er point de l'orientation", "2ème point de l'orientation", "1er point de l'échelle",
        "2ème point de l'échelle"}},
      {3,
       {"point d'origine", "1er point définissant la verticale", "2ème point définissant la verticale",
        "1er point de l'échelle", "2ème point de l'échelle"}},
      {4,
       {"1er point de calage", "2ème point de calage", "1er point définissant la verticale",
        "2ème point définissant la verticale"}},
  };
  // Five fixed pixels; method 4 asks for only four, so it uses the first four.
  const std::vector<TPoint> pixels = {{100, 100}, {200, 120}, {210, 400}, {300, 50}, {500, 50}};
  for (const Case& c : cases) {
    survey::TCalageDigit cible;
    // cible receives the method, the values and the points only when the window validates.
    auto f =
        views::TFicheGraphique::Cree<TFicheCaleDigit>(survey::ReseauDuDocument(), nullptr, plan.png, c.methode, cible);
    // The window is given a size, shown and flushed of events so that it has its geometry before
    // the clicks.
    f->resize(900, 700);
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Calage d'une topo à digitaliser"));
    const size_t n = c.invites.size();
    // NbrePtsMax is one less than the number of prompts: 4 for methods 1 and 3, and 3 for method
    // 4.
    EXPECT_EQ(f->NbrePtsMax, n - 1);
    for (size_t i = 0; i < n; ++i) {
      // Before each click the status bar asks for point i, and validation stays disabled.
      EXPECT_EQ(f->StatusBar->text(), QString::fromUtf8("Indiquez le ") + QString::fromUtf8(c.invites[i]))
          << int(c.methode) << " " << i;
      EXPECT_FALSE(f->ValidBtn->isEnabled());
      CliqueImage(*f, pixels[i]);
    }
    EXPECT_EQ(f->StatusBar->text(),
              QString::fromUtf8("Le nombre de points est suffisant. Vous pouvez valider le calage"));
    EXPECT_TRUE(f->ValidBtn->isEnabled());
    // One click more adds nothing.
    CliqueImage(*f, {600, 600});
    // The click past the last point is ignored: there are still n points, and one mark per point
    // in the compos layer.
    EXPECT_EQ(f->CalageTmp->PointsImageDigit.Count(), static_cast<int>(n)) << int(c.methode);
    EXPECT_EQ(f->Noyau().LeCalque(odCompos).NombreObjets(), static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(f->CalageTmp->LePointImage(static_cast<int>(i)), pixels[i]);
    // "Annule le dernier point" after the last point lets a click in again.
    f->ARBtn->click();
    // Undoing the last point brings its prompt back, and the next click takes its place at index n
    // - 1.
    EXPECT_EQ(f->CalageTmp->PointsImageDigit.Count(), static_cast<int>(n - 1));
    EXPECT_EQ(f->StatusBar->text(), QString::fromUtf8("Indiquez le ") + QString::fromUtf8(c.invites[n - 1]));
    CliqueImage(*f, {650, 610});
    EXPECT_EQ(f->CalageTmp->LePointImage(static_cast<int>(n - 1)), (TPoint{650, 610}));
    // The values dialog cancelled: the window stays open, the cave's
    // calibration untouched.
    QuandOuvert<TValeursCalageDlg>([](TValeursCalageDlg& v) { v.reject(); });
    f->ValidBtn->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(cible.CalageOk);
    // Validated: the cave's calibration takes the method, values and points.
    QuandOuvert<TValeursCalageDlg>([](TValeursCalageDlg& v) {
      v.OrientEdit->setText("12.5");
      v.LongEdit->setText("50");
      v.BoutonOK->click();
    });
    f->ValidBtn->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_TRUE(cible.CalageOk);
    EXPECT_EQ(cible.MethodeOrient, c.methode);
    EXPECT_DOUBLE_EQ(cible.Orientation, 12.5);
    // Method 4 keeps no scale length, so its calibration stores 0 even though 50 was typed.
    EXPECT_DOUBLE_EQ(cible.LongueurEchelle, c.methode == 4 ? 0 : 50);
    EXPECT_EQ(cible.PointZero, pixels[0]);
    EXPECT_EQ(cible.PointsImageDigit.Count(), static_cast<int>(n));
    // Only method 4 also stores its second calibration point, here the second pixel clicked.
    if (c.methode == 4) EXPECT_EQ(cible.PointDeux, pixels[1]);
    // "Annule le calage" drops every point.
    f->AnnuleBtn->click();
    EXPECT_EQ(f->CalageTmp->PointsImageDigit.Count(), 0);
    EXPECT_EQ(f->Noyau().LeCalque(odCompos).NombreObjets(), 0);
  }
}

// Both ends of the scale fall on pixel (300, 50). Validation then reports a single message, the
// window stays open and cible is left uncalibrated.
TEST_F(Digitaliseur, PointsConfondus) {
  Grotte();
  const Feuille plan = Feuilles(N.R().LaCaviteActive)["plan"];
  survey::TCalageDigit cible;
  auto f = views::TFicheGraphique::Cree<TFicheCaleDigit>(survey::ReseauDuDocument(), nullptr, plan.png, 1, cible);
  f->resize(900, 700);
  f->show();
  QApplication::processEvents();
  // The scale's two ends on one pixel.
  for (TPoint p : std::vector<TPoint>{{100, 100}, {200, 120}, {210, 400}, {300, 50}, {300, 50}}) CliqueImage(*f, p);
  ASSERT_TRUE(f->ValidBtn->isEnabled());
  f->ValidBtn->click();
  ASSERT_EQ(scripte_.Messages().size(), 1u);
  EXPECT_EQ(scripte_.Messages()[0], "impossible de calculer le calage; chargement abandonné");
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(cible.CalageOk);
}

// The digitiser with no image loaded: form type 8, a title with an empty name before " - cavité",
// and only the load and splay buttons in ListeBtnDigit.
TEST_F(Digitaliseur, Fenetre) {
  survey::TCavite* c = Grotte();
  auto f = Ouvre(c, false);
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8(" - cavité : Grotte"));
  EXPECT_EQ(f->iTypeFiche(), 8);
  EXPECT_EQ(f->TexteStatut(), "Chargez et calez l'image d'une topo pour commencer la digit");
  // The snapping radius is the spin box value divided by 100: 50 gives 0.5, and 125 gives 1.25.
  EXPECT_DOUBLE_EQ(f->Noyau().RayonAccroche(), 0.5);
  EXPECT_EQ(f->UDRayon->value(), 50);
  f->UDRayon->setValue(125);
  EXPECT_DOUBLE_EQ(f->Noyau().RayonAccroche(), 1.25);
  EXPECT_TRUE(f->ChargerBtn->isEnabled());
  EXPECT_FALSE(f->HabiBtn->isEnabled()) << "pas d'habillage sans image calée";
  EXPECT_FALSE(f->AjoutVerticalBtn->isEnabled()) << "aucune saisie verticale dans la fenêtre de base";
  EXPECT_FALSE(f->PlusBtn->isVisible());
  ASSERT_EQ(f->ListeBtnDigit.size(), 2u);
  EXPECT_EQ(f->ListeBtnDigit[0].UnBouton, f->ChargerBtn);
  EXPECT_EQ(f->ListeBtnDigit[1].UnBouton, f->HabiBtn);
  // Without a calibration a click does nothing.
  CliqueStation(*f, *S(c, "3"));
  EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdAucun);
  f.reset();
  // In an elevation: form type 9, the sections' layer shown by default.
  auto g = Ouvre(N.R().LaCaviteActive, true);
  EXPECT_EQ(g->iTypeFiche(), 9);
  EXPECT_TRUE(g->Noyau().ObjetsAffichables[odCoupes]);
}

// Method index 0 in plan, orientation "0" and length "50". After calibration the window waits for
// the station where the sheet's origin goes; splays stay disabled until that station is given.
TEST_F(Digitaliseur, OrientationEtEchelle) {
  survey::TCavite* c = Grotte();
  auto f = Ouvre(c, false);
  const Feuille plan = Feuilles(c)["plan"];
  CaleParFenetre(*f, plan.png, 0, Clics(plan, "orient"), "0", "50");
  ASSERT_TRUE(c->CalageDigitPlani.CalageOk);
  EXPECT_EQ(c->CalageDigitPlani.NomImage, plan.png);
  EXPECT_TRUE(f->ChoixStations);
  EXPECT_EQ(f->TexteStatut(), "Indiquez le point d'insertion de la topo digitalisée");
  EXPECT_FALSE(f->HabiBtn->isEnabled()) << "les stations de référence d'abord";
  // A click far from every station does nothing.
  CliqueSurLeSol(*f, S(c, "3")->X + 3, S(c, "3")->Y + 3);
  EXPECT_TRUE(f->ChoixStations);
  CliqueStation(*f, *S(c, "E"));
  EXPECT_FALSE(f->ChoixStations);
  EXPECT_EQ(c->CalageDigitPlani.PointZeroSpel, S(c, "E"));
  EXPECT_EQ(f->TexteStatut(), "");
  ASSERT_TRUE(f->Image()->FicheChargee);
  EXPECT_TRUE(f->Noyau().ObjetsAffichables[odNotes]);
  EXPECT_TRUE(f->HabiBtn->isEnabled());
  // EcartPlacement returns the worst distance, in sheet pixels, between a station's dot and where
  // the view transform puts that station. RecordProperty writes that distance into gtest's test
  // report.
  const double pire = EcartPlacement(*f, c, plan);
  RecordProperty("ecart_max_pixels_feuille", std::to_string(pire));
}

// Method index 0 in elevation is stored as method 3. Only the elevation calibration is set; the
// plan calibration stays unset.
TEST_F(Digitaliseur, VerticaleEtEchelle) {
  survey::TCavite* c = Grotte();
  auto f = Ouvre(c, true);
  // The sheet drawn from the stations as the oriented elevation places them.
  const Feuille alti = Feuilles(c)["alti"];
  CaleParFenetre(*f, alti.png, 0, Clics(alti, "vertical"), "0", "50");
  ASSERT_TRUE(c->CalageDigitAlti.CalageOk);
  EXPECT_EQ(c->CalageDigitAlti.MethodeOrient, 3);
  EXPECT_FALSE(c->CalageDigitPlani.CalageOk);
  CliqueStation(*f, *S(c, "E"));
  ASSERT_TRUE(f->Image()->FicheChargee);
  EcartPlacement(*f, c, alti);
}

// Method index 1 in elevation is stored as method 4. The window then asks for two stations, E and
// then 11, which become the two reference stations.
TEST_F(Digitaliseur, DeuxPointsPlani) {
  survey::TCavite* c = Grotte();
  auto f = Ouvre(c, true);
  const Feuille alti = Feuilles(c)["alti"];
  // The length is left empty because method 4 stores no scale length.
  CaleParFenetre(*f, alti.png, 1,
                 {alti.Pixel("calage1"), alti.Pixel("calage2"), alti.Pixel("vertical1"), alti.Pixel("vertical2")}, "0",
                 "");
  ASSERT_TRUE(c->CalageDigitAlti.CalageOk);
  EXPECT_EQ(c->CalageDigitAlti.MethodeOrient, 4);
  EXPECT_EQ(f->TexteStatut(), "Indiquez le premier point de calage de la topo digitalisée");
  CliqueStation(*f, *S(c, "E"));
  EXPECT_TRUE(f->ChoixStations);
  EXPECT_EQ(f->TexteStatut(), "Indiquez le deuxième point de calage de la topo digitalisée");
  CliqueStation(*f, *S(c, "11"));
  EXPECT_FALSE(f->ChoixStations);
  EXPECT_EQ(c->CalageDigitAlti.PointZeroSpel, S(c, "E"));
  EXPECT_EQ(c->CalageDigitAlti.PointDeuxSpel, S(c, "11"));
  ASSERT_TRUE(f->Image()->FicheChargee);
  EcartPlacement(*f, c, alti);
}

// Grid-point method in plan: six crossings are clicked in the raster window and given their grid
// coordinates. The fit is then compared with the least-squares oracle, and the sheet's placement
// is checked within two pixels.
TEST_F(Digitaliseur, PointsDeCarroyage) {
  survey::TCavite* c = Grotte();
  auto f = Ouvre(c, false);
  const Feuille grille = Feuilles(c)["grille"];
  ASSERT_GE(grille.croisements.size(), 6u);
  // Six crossings spread over the sheet: first, last and between.
  std::vector<Feuille::Croisement> choisis;
  // The indices are k*(size-1)/5 in integer division. With 21 crossings this gives 0, 4, 8, 12, 16
  // and 20, so the first and last crossings are always included.
  for (size_t k = 0; k < 6; ++k) choisis.push_back(grille.croisements[k * (grille.croisements.size() - 1) / 5]);
  // The queued path answers the file dialog that the load button opens.
  scripte_.QueueFile(grille.png);
  // The handlers are nested in the order the windows open. Each one registers the handler for the
  // next window before pressing the button that opens it.
  QuandOuvert<TTypeCalageDlg>([&](TTypeCalageDlg& d) {
    d.Items->button(1)->setChecked(true);
    QuandOuvert<TFicheCaleRaster>([&](TFicheCaleRaster& r) {
      QApplication::processEvents();
      for (const auto& k : choisis) CliqueImage(r, {foundation::Arrondi(k.x), foundation::Arrondi(k.y)});
      QuandOuvert<TSaisieCalageDlg>([&](TSaisieCalageDlg& s) {
        // Ground point i gets number i + 1 and the grid coordinates of the i-th crossing clicked,
        // so pixels and ground points pair up in order.
        for (int i = 0; i < s.LeCalage.PointsTerrain.Count(); ++i) {
          foundation::TObjetTopo& t = *s.LeCalage.PointsTerrain[i];
          t.Num = static_cast<uint32_t>(i + 1);
          t.X = choisis[static_cast<size_t>(i)].gx;
          t.Y = choisis[static_cast<size_t>(i)].gy;
        }
        // The list is refreshed after the points are filled in; the OK button is expected to be
        // enabled afterwards.
        s.MajListe();
        ASSERT_TRUE(s.BoutonOK->isEnabled());
        s.BoutonOK->click();
      });
      r.ValidBtn->click();
    });
    d.BoutonOK->click();
  });
  f->ChargerBtn->click();
  const survey::TCalageDigit& k = c->CalageDigitPlani;
  ASSERT_TRUE(k.CalageOk);
  // Method index 1 in plan is stored as method 2. The image is placed straight away, without
  // asking for reference stations.
  EXPECT_EQ(k.MethodeOrient, 2);
  EXPECT_EQ(k.NomImage, grille.png);
  ASSERT_EQ(k.PointsImageDigit.Count(), 6);
  ASSERT_EQ(k.PointsTerrain.Count(), 6);
  EXPECT_FALSE(f->ChoixStations) << "la méthode 2 place l'image sans stations";
  ASSERT_TRUE(f->Image()->FicheChargee);

  // The corners' ground positions against the exact least-squares fit.
  std::string entree;
  // The oracle reads one line per point: pixel X and Y, then ground X and Y written exactly by
  // ReelEnTexteExact.
  for (int i = 0; i < 6; ++i)
    entree += std::to_string(k.LePointImage(i).X) + " " + std::to_string(k.LePointImage(i).Y) + " " +
              foundation::ReelEnTexteExact(k.LePointTerrain(i).X) + " " +
              foundation::ReelEnTexteExact(k.LePointTerrain(i).Y) + "\n";
  const auto sortie =
      oracle::Execute(std::string("/usr/bin/python3 ") + GRAVELUNE_SOURCE_DIR + "/tests/editor/oracle_helmert.py", entree);
  ASSERT_TRUE(sortie) << "oracle_helmert.py n'a pas répondu";
  const std::vector<double> coefs = oracle::Nombres(sortie->substr(0, sortie->find('\n')));
  ASSERT_EQ(coefs.size(), 4u);
  const TCalageImage calage = f->CalageImageRaster();
  ASSERT_TRUE(calage.Calcule);
  // Both corners of the raster calibration must fall on the oracle's fit within 1e-6.
  for (const auto& [pixel, sol] : {std::pair{calage.Point1, calage.Valeur1}, std::pair{calage.Point2, calage.Valeur2}}) {
    EXPECT_NEAR(sol.X, coefs[0] * pixel.X - coefs[1] * pixel.Y + coefs[2], 1e-6);
    EXPECT_NEAR(sol.Y, coefs[1] * pixel.X + coefs[0] * pixel.Y + coefs[3], 1e-6);
  }
  // The first corner is pixel (0, 0).
  EXPECT_EQ(calage.Point1, (TPoint{0, 0}));
  // The map is drawn as the plan view draws its maps, from the corners; its
  // dots within two pixels.
  EcartPlacement(*f, c, grille, {}, 2.0);
}

// Calibrates and places the sheet, then cancels the file dialog, the method dialog, the
// calibration window and the raster window in turn. After each cancellation the calibration bytes,
// the image placement, the unchecked tool buttons and the tsdAucun mode must all be unchanged.
TEST_F(Digitaliseur, Annulations) {
  survey::TCavite* c = Grotte();
  auto f = Ouvre(c, false);
  const std::map<std::string, Feuille> feuilles = Feuilles(c);
  const Feuille& plan = feuilles.at("plan");
  CaleParFenetre(*f, plan.png, 0, Clics(plan, "orient"), "0", "50");
  CliqueStation(*f, *S(c, "E"));
  ASSERT_TRUE(f->Image()->FicheChargee);
  const std::string calage = Octets(c->CalageDigitPlani);
  // The image state is snapshotted as a tuple: name, both image corners, one coordinate of each
  // ground corner, and the loaded flag.
  const auto image = [&] {
    const TImageNotes& n = *f->Image();
    return std::tuple{n.NomImage, n.PointsImage[0], n.PointsImage[1], n.PointsTerrain[0].X, n.PointsTerrain[1].Y,
                      n.FicheChargee};
  };
  const auto avant = image();
  const auto inchange = [&](const char* quoi) {
    EXPECT_EQ(Octets(c->CalageDigitPlani), calage) << quoi;
    EXPECT_EQ(image(), avant) << quoi;
    for (const auto& b : f->ListeBtnDigit) EXPECT_FALSE(b.UnBouton->isChecked()) << quoi;
    EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdAucun) << quoi;
  };
  // The open dialog cancelled.
  scripte_.QueueFile(std::nullopt);
  f->ChargerBtn->click();
  inchange("fichier");
  // The method dialog cancelled.
  scripte_.QueueFile(feuilles.at("alti").png);
  QuandOuvert<TTypeCalageDlg>([](TTypeCalageDlg& d) { d.reject(); });
  f->ChargerBtn->click();
  inchange("méthode");
  // The calibration window closed without validating, after two clicks.
  scripte_.QueueFile(feuilles.at("alti").png);
  // The calibration window is closed after two clicks, before it has enough points.
  QuandOuvert<TTypeCalageDlg>([](TTypeCalageDlg& d) {
    QuandOuvert<TFicheCaleDigit>([](TFicheCaleDigit& k) {
      QApplication::processEvents();
      CliqueImage(k, {50, 50});
      CliqueImage(k, {80, 50});
      k.reject();
    });
    d.BoutonOK->click();
  });
  f->ChargerBtn->click();
  inchange("fenêtre de calage");
  // The raster window closed without validating.
  scripte_.QueueFile(feuilles.at("grille").png);
  QuandOuvert<TTypeCalageDlg>([](TTypeCalageDlg& d) {
    d.Items->button(1)->setChecked(true);
    QuandOuvert<TFicheCaleRaster>([](TFicheCaleRaster& r) { r.reject(); });
    d.BoutonOK->click();
  });
  f->ChargerBtn->click();
  inchange("carroyage");
  // None of these cancellations shows a message.
  EXPECT_TRUE(scripte_.Messages().empty()) << ::testing::PrintToString(scripte_.Messages());
}

// A sheet given as an SVG document past the SVG reader's bound (a sparse file
// one byte past it), for either calibration: the raster loader refuses it with
// that reader's message alone, before Qt parses it; no calibration window, the
// digitiser as it was.
TEST_F(Digitaliseur, FeuilleSvgTropGrosseRefusee) {
  survey::TCavite* c = Grotte();
  auto f = Ouvre(c, false);
  const std::string svg = dossier_.Fichier("feuille.svg");
  testsupport::EcritSvgCreux(svg, foundation::TailleMaxFichierSVG + 1);
  const std::string calage = Octets(c->CalageDigitPlani);
  // Both methods must yield the same one message. The log is cleared first so that the previous
  // method's message is not counted.
  for (int methode : {0, 1}) {
    SCOPED_TRACE(methode);
    scripte_.Clear();
    scripte_.QueueFile(svg);
    QuandOuvert<TTypeCalageDlg>([methode](TTypeCalageDlg& d) {
      d.Items->button(methode)->setChecked(true);
      d.BoutonOK->click();
    });
    f->ChargerBtn->click();
    EXPECT_EQ(scripte_.Messages(), std::vector<std::string>{"Impossible d'ouvrir le fichier " + svg +
                                                            " : il fait plus de 128 Mo, la taille la plus grande "
                                                            "qu'un fichier importé puisse avoir."});
    EXPECT_EQ(Octets(c->CalageDigitPlani), calage);
    EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdAucun);
  }
}

// Splays in plan. A station with no shot is refused. Station 5 takes two wall clicks, the last one
// undone and clicked again, and closing the window turns the pending walls into splays.
TEST_F(Digitaliseur, Habillages) {
  survey::TCavite* c = Grotte();
  auto f = Ouvre(c, false);
  const Feuille plan = Feuilles(c)["plan"];
  CaleParFenetre(*f, plan.png, 0, Clics(plan, "orient"), "0", "50");
  CliqueStation(*f, *S(c, "E"));
  survey::ContexteSurvey().Document.DocumentModifie = false;
  // A click on the surface point starts nothing.
  f->HabiBtn->click();
  EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdSelectStatHab);
  EXPECT_EQ(f->TexteStatut(), "Sélectionnez le point de départ des visées d'habillage");
  CliqueStation(*f, *S(c, "E"));
  ASSERT_EQ(scripte_.Messages().size(), 1u);
  EXPECT_EQ(scripte_.Messages()[0], "Les visées d'habillage doivent partir d'une station reliée à une visée");
  EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdSelectStatHab);
  EXPECT_EQ(f->StationHabiCourante, nullptr);
  // Station 5: two walls clicked, the last one undone and clicked again.
  survey::TPointSpeleo* s = S(c, "5");
  CliqueStation(*f, *s);
  EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdCreeHabi);
  EXPECT_EQ(f->StationHabiCourante, s);
  EXPECT_EQ(f->TexteStatut(), "Digitalisez la visée d'habillage suivante");
  EXPECT_TRUE(f->HabiBtn->isChecked());
  // Picking a station puts one station marker on the scratch layer.
  EXPECT_EQ(f->Noyau().LeCalque(odBrouillon).NombreObjets(), 1);
  EXPECT_NE(dynamic_cast<drawing::TPointStatHabi*>(f->Noyau().LeCalque(odBrouillon).UnObjetDessin(0)), nullptr);
  const int compos = f->Noyau().LeCalque(odCompos).NombreObjets();
  CliqueSurLeSol(*f, s->X + 1.5, s->Y + 2);
  CliqueSurLeSol(*f, s->X - 3, s->Y);
  // Each wall click adds one mark to the compos layer, and undo removes one.
  EXPECT_EQ(f->Noyau().LeCalque(odCompos).NombreObjets(), compos + 2);
  EXPECT_EQ(f->PointsHabiDigit.Count(), 2);
  EXPECT_TRUE(f->SupprDerPtBtn->isEnabled());
  f->SupprDerPtBtn->click();
  EXPECT_EQ(f->PointsHabiDigit.Count(), 1);
  EXPECT_EQ(f->Noyau().LeCalque(odCompos).NombreObjets(), compos + 1);
  CliqueSurLeSol(*f, s->X - 3, s->Y);
  // Nothing is written to the document until the window closes.
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  // Closing the window makes the two pending splays.
  const size_t avant = s->LVHabi.size();
  f->reject();
  ASSERT_EQ(s->LVHabi.size(), avant + 2);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_TRUE(f->Noyau().ObjetsAffichables[odVisHab]);
  EXPECT_TRUE(c->Visees.ViseesHabExistent);
  EXPECT_EQ(f->StationHabiCourante, nullptr);
  const survey::TViseeHabi* h = s->LVHabi[avant];
  EXPECT_EQ(h->Typesaisie, 1);
  // The click at 1.5 m east and 2 m north gives sqrt(1.5² + 2²) = 2.5 m and an azimuth of atan(1.5
  // / 2) ≈ 36.87° from north. The click 3 m west gives 3 m at 270°.
  EXPECT_NEAR(h->LH, 2.5, 0.05);
  EXPECT_NEAR(h->Az, 36.87, 1.5);
  EXPECT_NEAR(s->LVHabi[avant + 1]->Az, 270, 1.5);
  EXPECT_NEAR(s->LVHabi[avant + 1]->LH, 3, 0.05);
}

// Calibrates in plan with its origin on station 3 and keeps the ground corners and the scale. It
// then saves the network and its .CFG, checks that the calibration record appears there, reads
// both back and reopens the digitiser.
TEST_F(Digitaliseur, EnregistrementEtReouverture) {
  survey::TCavite* c = Grotte();
  const Feuille plan = Feuilles(c)["plan"];
  testsupport::DossierTemp dossier;
  const std::string chemin = dossier.Fichier("digit.cav");
  foundation::TPointTopo t0, t1;
  double k0 = 0;
  {
    auto f = Ouvre(c, false);
    CaleParFenetre(*f, plan.png, 0, Clics(plan, "orient"), "0", "50");
    CliqueStation(*f, *S(c, "3"));
    ASSERT_TRUE(f->Image()->FicheChargee);
    t0 = f->Image()->PointsTerrain[0];
    t1 = f->Image()->PointsTerrain[1];
    k0 = static_cast<double>(f->Image()->CoeffEchelleNotes);
    f->reject();
  }
  auto& doc = survey::ContexteSurvey().Document;
  doc.NomFichierCourant = chemin;
  doc.DemandeNomFichier = false;
  ASSERT_TRUE(survey::EnregistreReseau(chemin));
  ASSERT_TRUE(N.R().EcritFichierConfig());

  // The .CFG holds the record as the record table writes it.
  const survey::TCalageDigit& k = c->CalageDigitPlani;
  std::string image;
  for (const foundation::TObjetPoint* p : k.PointsImageDigit)
    image += (image.empty() ? "" : ";") + std::to_string(p->Num) + "," + std::to_string(p->X) + "," + std::to_string(p->Y);
  // The script is given the values the record should hold, including station 3's network index,
  // and prints the expected record in hex.
  const std::string commande =
      std::string("/usr/bin/python3 ") + GRAVELUNE_SOURCE_DIR + "/tests/editor/enregistrement_calage.py 1 " +
      std::to_string(S(c, "3")->IndiceReseau) + " " + std::to_string(S(c, "3")->IndiceReseau) + " 50 0 " +
      std::to_string(k.PointZero.X) + " " + std::to_string(k.PointZero.Y) + " " + std::to_string(k.PointDeux.X) +
      " " + std::to_string(k.PointDeux.Y) + " 01 '" + plan.png + "' '" + image + "' ''";
  const auto hex = testsupport::SortieSiReussie(commande);
  ASSERT_TRUE(hex);
  std::string attendu;
  // The hex text is decoded in pairs until the first non-hex character, for example a trailing
  // newline. "4142\n" gives "AB".
  for (size_t i = 0; i + 1 < hex->size() && std::isxdigit(static_cast<unsigned char>((*hex)[i])); i += 2)
    attendu.push_back(static_cast<char>(std::stoi(hex->substr(i, 2), nullptr, 16)));
  std::ifstream in(survey::CheminConfig(chemin), std::ios::binary);
  const std::string cfg((std::istreambuf_iterator<char>(in)), {});
  const size_t pos = cfg.find(attendu);
  ASSERT_NE(pos, std::string::npos) << "l'enregistrement du calage n'est pas dans le .CFG";
  // The byte at offset 44 from the start of the record must be 0x01.
  EXPECT_EQ(static_cast<uint8_t>(cfg[pos + 44]), 0x01);

  // Read again: the digitiser shows the image at the same place, its
  // station found again by its network index.
  std::unique_ptr<survey::TReseau> relu = survey::OuvreReseau(chemin);
  ASSERT_NE(relu, nullptr);
  // The network read back is made the document's network before its configuration is read, and the
  // station is found again by its network index.
  relu->LaCaviteActive = relu->UneCavite(1);
  doc.ReseauCourant = relu.get();
  ASSERT_TRUE(relu->LitFichierConfig());
  survey::TCavite* r = relu->LaCaviteActive;
  ASSERT_TRUE(r->CalageDigitPlani.CalageOk);
  ASSERT_NE(r->CalageDigitPlani.PointZeroSpel, nullptr);
  EXPECT_EQ(r->CalageDigitPlani.PointZeroSpel->DesignPTopo, "3");
  auto g = Ouvre(r, false);
  ASSERT_TRUE(g->Image()->FicheChargee);
  EXPECT_TRUE(g->HabiBtn->isEnabled());
  EXPECT_EQ(g->TexteStatut(), "");
  for (const auto& [a, b] : {std::pair{g->Image()->PointsTerrain[0], t0}, std::pair{g->Image()->PointsTerrain[1], t1}}) {
    EXPECT_NEAR(a.X, b.X, 1e-3);
    EXPECT_NEAR(a.Y, b.Y, 1e-3);
  }
  // The scale coefficient is compared with a relative tolerance of 1e-9.
  EXPECT_NEAR(static_cast<double>(g->Image()->CoeffEchelleNotes), k0, 1e-9 * k0);
  g.reset();
  // relu is destroyed when the test ends, so the document goes back to the fixture's network
  // first.
  doc.ReseauCourant = &N.R();
}

// Lance opens the digitiser, in plan or in elevation, on the matching calibration. While it is
// open the drawing type is set accordingly, and in elevation the chosen elevation is the oriented
// one. After it returns, the type is plan again and the chosen elevation is restored.
TEST_F(Digitaliseur, Lancement) {
  survey::TCavite* c = Grotte();
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
  ASSERT_NE(annexe, nullptr);
  // Another elevation chosen in the main window than the oriented one.
  drawing::TDonneesCoupeLong* choisie = annexe->LeDessinAlti;
  // A separate elevation is chosen, so the switch to the oriented one and its restoration can both
  // be seen.
  drawing::TDonneesCoupeLong autre;
  annexe->LeDessinAlti = &autre;
  for (const bool alti : {false, true}) {
    bool vue = false;
    QuandOuvert<TFicheDigitaliser>([&](TFicheDigitaliser& f) {
      vue = true;
      EXPECT_EQ(foundation::ContexteFoundation().Vue.TypeDessinCourant,
                alti ? foundation::TTypeDeDessin::tddAltiOr : foundation::TTypeDeDessin::tddPlani);
      EXPECT_EQ(f.UnCalageDigit, alti ? &c->CalageDigitAlti : &c->CalageDigitPlani);
      if (alti) EXPECT_EQ(annexe->LeDessinAlti, annexe->LeDessinAltiOr);
      EXPECT_EQ(f.iTypeFiche(), alti ? 9 : 8);
      f.reject();
    });
    EXPECT_EQ(TFicheDigitaliser::Lance<TFicheDigitaliser>(survey::ReseauDuDocument(), nullptr, *c, alti),
              QDialog::Rejected);
    EXPECT_TRUE(vue) << alti;
    EXPECT_EQ(foundation::ContexteFoundation().Vue.TypeDessinCourant, foundation::TTypeDeDessin::tddPlani);
    EXPECT_EQ(annexe->LeDessinAlti, &autre);
  }
  // autre is a local object, so the cave's elevation pointer is set back to its original value
  // before the test ends.
  annexe->LeDessinAlti = choisie;
}
