// The drawing editor's backgrounds, offscreen on the small cave: an SVG
// drawing and a scanned sheet added through the notes buttons, their
// calibration windows clicked at the pixels their view gives, the survey
// clicked near two stations; recalibration, deletion, opacity, the buttons'
// states and the controls put away during a calibration.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <complex>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <type_traits>

#include "editor/windows/fiche_dessin_alti_manu.h"
#include "drawing/donnees_coupe_long.h"
#include "editor/config.h"
#include "editor/contexte_editor.h"
#include "editor/dessin_svg.h"
#include "editor/image_notes.h"
#include "editor/windows/fiche_cale_note.h"
#include "editor/windows/fiche_cale_note_svg.h"
#include "formats/import/import_autres.h"
#include "formats/import/import_fichier_autre.h"
#include "foundation/catalogue.h"
#include "foundation/flux.h"
#include "platform/qt/qt_raster.h"
#include "survey/contexte_survey.h"
#include "survey/fichier_reseau.h"
#include "survey/reseau.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/fixtures.h"
#include "tests/editor/windows/outils_editeur.h"
#include "tests/support/oracles.h"
#include "tests/views/windows/clic_sol.h"

namespace essaifenetres {
namespace {

using editor::TDessinSVG;
using editor::TFicheDessinManu;
using enum drawing::TypeObjetDessin;
using foundation::TPointTopo;

// Crosses at (100, 100) and (400, 300) (SVG units, Y down) and a red
// polyline.
const char* const kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\">"
    "<path d=\"M 90 100 L 110 100 M 100 90 L 100 110\" stroke=\"black\" fill=\"none\"/>"
    "<path d=\"M 390 300 L 410 300 M 400 290 L 400 310\" stroke=\"black\" fill=\"none\"/>"
    "<polyline points=\"150,120 250,180 350,160\" stroke=\"#ff0000\" stroke-width=\"1\" fill=\"none\"/>"
    "</svg>";

// The sheet: 2,000 x 1,500, blue crosses at these pixels (Y from the top).
constexpr int kW = 2000, kH = 1500, kCx0 = 500, kCy0 = 1100, kCx1 = 1500, kCy1 = 400;

class Notes : public SaisiesDessin {
 protected:
  Notes() {
    c_ = Petite();
    Svg = dossier_.Fichier("fond.svg");
    testsupport::EcritOctets(Svg, kSvg);
    Png = dossier_.Fichier("feuille.png");
    QImage im(kW, kH, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    for (const auto& [x, y] : {std::pair{kCx0, kCy0}, std::pair{kCx1, kCy1}}) {
      p.fillRect(x - 60, y - 5, 121, 11, Qt::blue);
      p.fillRect(x - 5, y - 60, 11, 121, Qt::blue);
    }
    p.end();
    im.save(QString::fromStdString(Png), "PNG");
  }

  std::unique_ptr<TFicheDessinManu> Ouvre() {
    auto f = OuvreEditeur<TFicheDessinManu>();
    Choisit(f->SensiBox, "1 m");
    return f;
  }
  TPointTopo Station(const char* nom) { return N.Point(c_, nom)->PtTopo(); }
  // A click near a station (30 cm east, 20 cm north).
  static void PresDe(TFicheDessinManu& f, const TPointTopo& s) { CliqueSurLeSol(f, s.X + 0.3, s.Y + 0.2); }

  // The calibration window the next call opens: shown at a fixed size,
  // clicked at two points of its own units, validated (or not).
  // The image window's units are pixels from its drawing origin.
  template <class F>
  static void CaleFenetre(TPointTopo a, TPointTopo b, bool valide = true) {
    QTimer::singleShot(0, [a, b, valide] {
      auto* c = qobject_cast<F*>(QApplication::activeModalWidget());
      ASSERT_NE(c, nullptr) << "pas de fenêtre de calage";
      c->resize(900, 700);
      QApplication::processEvents();
      const auto& v = foundation::ContexteFoundation().Vue;
      const bool image = std::is_same_v<F, editor::TFicheCaleNote>;
      for (const TPointTopo& p : {a, b}) CliqueAuSol(*c, p.X + (image ? v.Xmin : 0), p.Y + (image ? v.Ymin : 0));
      if (valide)
        c->ValidBtn->click();
      else
        c->reject();
    });
  }
  // The SVG background added: its crosses (Y upward), then stations s1, s2.
  void AjouteSvg(TFicheDessinManu& f, const std::string& chemin, const TPointTopo& s1, const TPointTopo& s2) {
    scripte_.QueueFile(chemin);
    CaleFenetre<editor::TFicheCaleNoteSVG>(foundation::PtTopoXY(100, -100), foundation::PtTopoXY(400, -300));
    f.AjoutNoteBtn->click();
    PresDe(f, s1);
    PresDe(f, s2);
  }
  // The sheet added: its crosses' pixels (Y upward), then stations s1, s2.
  void AjoutePng(TFicheDessinManu& f, const TPointTopo& s1, const TPointTopo& s2) {
    scripte_.QueueFile(Png);
    CaleFenetre<editor::TFicheCaleNote>(foundation::PtTopoXY(kCx0, kH - kCy0), foundation::PtTopoXY(kCx1, kH - kCy1));
    f.AjoutNoteBtn->click();
    PresDe(f, s1);
    PresDe(f, s2);
  }
  static std::string Cfg(editor::TConfig& c) {
    foundation::TFluxMemoire m;
    EXPECT_TRUE(c.EcritObjet(m));
    return m.Octets();
  }

  std::string Svg, Png;

 private:
  testsupport::DossierTemp dossier_;
  platform::QtRasterLoader chargeur_;
  platform::ScopedRasterLoader gardeChargeur_{chargeur_};
};

// Within r pixels of (x, y), whether a pixel passes the test.
template <class T>
bool PixelPres(const QImage& im, int x, int y, int r, T test) {
  for (int j = y - r; j <= y + r; ++j)
    for (int i = x - r; i <= x + r; ++i)
      if (im.rect().contains(i, j) && test(im.pixelColor(i, j))) return true;
  return false;
}

TEST_F(Notes, DessinSvgAjoute) {
  auto f = Ouvre();
  const TPointTopo a = Station("A"), b = Station("B1");
  AjouteSvg(*f, Svg, a, b);
  ASSERT_EQ(f->ListeFDP->Count(), 1);
  TDessinSVG* d = f->ListeFDP->UnSVG(0);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(f->ListeFDP->FDPAffiche);
  EXPECT_FALSE(f->CaleNoteActif);
  EXPECT_EQ(d->NomFichierSVG, Svg);
  // The annexes changed: the document has something to save.
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_TRUE(f->SauveBtn->isEnabled());
  // The clicks were snapped on the stations themselves.
  EXPECT_NEAR(d->PointsTerrainCalage[0].X, a.X, 1e-9);
  EXPECT_NEAR(d->PointsTerrainCalage[1].Y, b.Y, 1e-9);
  // The clicked SVG points are the crosses to a pixel of the window, and
  // the calibration puts them on the stations.
  EXPECT_NEAR(d->PointsDessinCalage[0].X, 100, 1.0);
  EXPECT_NEAR(d->PointsDessinCalage[0].Y, -100, 1.0);
  EXPECT_NEAR(d->PointsDessinCalage[1].X, 400, 1.0);
  EXPECT_NEAR(d->PointsDessinCalage[1].Y, -300, 1.0);
  for (int i = 0; i < 2; ++i) {
    const TPointTopo sol = d->vHelmert.PointTransfo(d->PointsDessinCalage[static_cast<size_t>(i)]);
    const TPointTopo s = i == 0 ? a : b;
    EXPECT_NEAR(sol.X, s.X, 1e-6);
    EXPECT_NEAR(sol.Y, s.Y, 1e-6);
  }
  EXPECT_TRUE(f->Noyau().ObjetsAffichables[odDessinSVG]);
  EXPECT_EQ(f->Noyau().LeCalque(odDessinSVG).NombreObjets(), 5);
  // In a grab of the editor the red polyline lies where the view puts its
  // calibrated vertices and the middle of its segments.
  f->Noyau().RedessineVue();
  QApplication::processEvents();
  const QImage im = f->BaseDessin->grab().toImage();
  const auto rouge = [](const QColor& c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; };
  const drawing::TObjetDonneesBasique* ligne = d->LesMultiPoints.UnObjet(4);
  for (int i = 0; i + 1 < ligne->Points.Count(); ++i)
    for (double t : {0.0, 0.5, 1.0}) {
      const drawing::TPointDessin *p = ligne->LePointDessin(i), *q = ligne->LePointDessin(i + 1);
      const foundation::TPoint e = foundation::XYVersEcran(p->Xhab + t * (q->Xhab - p->Xhab), p->Yhab + t * (q->Yhab - p->Yhab));
      EXPECT_TRUE(PixelPres(im, e.X, e.Y, 1, rouge)) << "segment " << i << " à " << t;
    }
  // The annexes written, read and written again are the same bytes.
  ASSERT_NE(f->UneConfig, nullptr);
  const std::string octets = Cfg(*f->UneConfig);
  editor::TConfig relue;
  {
    editor::GardeAnnexes garde;
    foundation::TFluxMemoire m(octets);
    ASSERT_TRUE(relue.LitObjet(m));
  }
  EXPECT_EQ(Cfg(relue), octets);
}

// In an elevation editor too, the SVG's two clicked points are the crosses
// in the SVG's own units (the calibration window works in the plan of the
// drawing, not in the elevation's developed length and altitude).
TEST_F(Notes, DessinSvgAjouteDansUneCoupe) {
  drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(c_);
  drawing::TDonneesCoupeLong* s = a->LesCoupesLong.AjouteDonneeCoupe(
      foundation::TTypeDeDessin::tddAltiDev, drawing::TViseesDeRef(&c_->Visees), true, "développée");
  for (survey::TVisee* v : c_->Visees) s->AjouteViseeCoupe(v);
  s->MajListeViseesDeRef();
  a->LeDessinAlti = s;
  auto f = OuvreEditeur<editor::TFicheDessinAltiManu>(s->TypeDeDessin());
  Choisit(f->SensiBox, "1 m");
  scripte_.QueueFile(Svg);
  CaleFenetre<editor::TFicheCaleNoteSVG>(foundation::PtTopoXY(100, -100), foundation::PtTopoXY(400, -300));
  f->AjoutNoteBtn->click();
  ASSERT_TRUE(f->CaleNoteActif);
  EXPECT_EQ(foundation::ContexteFoundation().Vue.TypeDessinCourant, foundation::TTypeDeDessin::tddAltiDev);
  TDessinSVG* d = f->ListeFDP->UnSVG(0);
  ASSERT_NE(d, nullptr);
  EXPECT_NEAR(d->PointsDessinCalage[0].X, 100, 1.0);
  EXPECT_NEAR(d->PointsDessinCalage[0].Y, -100, 1.0);
  EXPECT_NEAR(d->PointsDessinCalage[1].X, 400, 1.0);
  EXPECT_NEAR(d->PointsDessinCalage[1].Y, -300, 1.0);
  f->AjoutNoteBtn->click();
  EXPECT_EQ(f->ListeFDP->Count(), 0);
}

// An image of more pixels than the bound: one message, which names the file
// and the bound; "Ajout" up again, no calibration under way, nothing added:
// a click on the drawing asks nothing more.
TEST_F(Notes, ImageTropGrandeRefusee) {
  testsupport::DossierTemp images;
  // A PNG whose header announces 100,000 x 100,000 pixels (Pillow's script).
  const std::string commande = std::string("/usr/bin/python3 ") + GRAVELUNE_SOURCE_DIR +
                               "/tests/platform/qt/images_raster.py " + images.Chemin() + " >/dev/null 2>&1";
  EXIGE_MODULES_PYTHON("PIL");
  ASSERT_EQ(std::system(commande.c_str()), 0) << commande;
  const std::string enorme = images.Fichier("enorme.png");
  auto f = Ouvre();
  scripte_.QueueFile(enorme);
  f->AjoutNoteBtn->click();
  EXPECT_EQ(scripte_.Messages(), std::vector<std::string>{"Le fichier " + enorme +
                                                          " est trop important pour pouvoir être calé : 100000 x "
                                                          "100000 pixels, au-delà de la limite de 16384 x 16384 pixels"});
  EXPECT_FALSE(f->AjoutNoteBtn->isChecked());
  EXPECT_FALSE(f->CaleNoteActif);
  EXPECT_EQ(f->ListeFDP->Count(), 0);
  // The click near a station, its information not shown (a window of its
  // own): only a calibration left armed would answer it.
  f->Noyau().AfficherPointEnable = false;
  PresDe(*f, Station("1"));
  EXPECT_EQ(scripte_.Messages().size(), 1u);
  EXPECT_FALSE(f->CaleNoteActif);
}

// The real map: ar52.th exported as an SVG plan by therion (its station
// marks are crosses of two 0.42-wide strokes, drawn in a group placed by
// <use x y> under scale(1,-1)), laid under the same cave imported from
// ar52.th.  The marks are matched to the stations that therion's model
// gives (dump3d); the marks of stations 0 and 7 clicked in the calibration
// window (zoomed on each), then stations 0 and 7 of the survey.  In grabs
// of the editor zoomed on each station, the mark's arms cross within
// 0.05 m of the survey's station.
TEST_F(Notes, CarteTherionSousLaCavite) {
  EXIGE_PROGRAMMES("therion", "dump3d");
  testsupport::DossierTemp dossier;
  const std::string th = testsupport::Fixture("therion/ar52.th");
  testsupport::EcritOctets(dossier.Fichier("ar52.th"), testsupport::LitOctets(th));
  testsupport::EcritOctets(dossier.Fichier("thconfig"),
                           "source ar52.th\nexport map -proj plan -fmt svg -o ar52.svg\n"
                           "export model -fmt survex -o ar52.3d\n");
  ASSERT_TRUE(testsupport::SortieOracle("cd '" + dossier.Chemin() + "' && therion thconfig 2>&1"));
  const std::string carte = testsupport::LitOctets(dossier.Fichier("ar52.svg"));
  ASSERT_FALSE(carte.empty()) << "therion n'a pas écrit la carte";

  // The stations of therion's model, in metres.
  using C = std::complex<double>;
  std::map<std::string, C> modele;
  {
    std::istringstream l(testsupport::SortieOracle("dump3d '" + dossier.Fichier("ar52.3d") + "'").value_or(""));
    const std::regex noeud(R"re(^NODE (\S+) (\S+) \S+ \[ar52\.(\w+)\])re");
    std::smatch m;
    for (std::string ligne; std::getline(l, ligne);)
      if (std::regex_search(ligne, m, noeud)) modele[m[3]] = C(std::stod(m[1]), std::stod(m[2]));
  }
  ASSERT_GE(modele.size(), 8u);
  // The marks' centres in the calibration window's units (SVG x, SVG y
  // upward): the group's point (x, y) is drawn at (x + ux, -(y + uy)).
  std::vector<C> marques;
  {
    std::smatch m;
    const std::regex use(R"re(<use x="(\S+)" y="(\S+)")re");
    ASSERT_TRUE(std::regex_search(carte, m, use));
    const C decalage(std::stod(m[1]), std::stod(m[2]));
    const std::regex horizontal(R"re(stroke-width="0\.420" d="M([^ L]+) ([^ L]+)L([^ L]+) ([^ L"]+)")re");
    for (auto it = std::sregex_iterator(carte.begin(), carte.end(), horizontal); it != std::sregex_iterator(); ++it) {
      const double x0 = std::stod((*it)[1]), y0 = std::stod((*it)[2]), x1 = std::stod((*it)[3]), y1 = std::stod((*it)[4]);
      if (y0 == y1) marques.push_back(C((x0 + x1) / 2, y0) + decalage);
    }
  }
  ASSERT_GE(marques.size(), 8u);
  // The map is north up at 1:200 in points: the translation that puts the
  // most stations on marks.
  const double k = 200 * 0.0254 / 72;
  std::map<std::string, C> marqueDe;
  for (const C& m : marques) {
    const C t = m - modele["0"] / k;
    std::map<std::string, C> paires;
    for (const auto& [nom, p] : modele)
      for (const C& q : marques)
        if (std::abs(p / k + t - q) < 0.5) paires[nom] = q;
    if (paires.size() > marqueDe.size()) marqueDe = paires;
  }
  ASSERT_EQ(marqueDe.size(), modele.size()) << "des stations du modèle n'ont pas de marque";

  // The same cave imported from ar52.th.
  ASSERT_TRUE(formats::ImporteFichierAutre(th, formats::TypeImportTopoDroid, false, &N.R()));
  survey::TCavite* c = N.R().CaviteImportee;
  ASSERT_NE(c, nullptr);
  N.R().LaCaviteActive = c;
  N.R().CalculeReseau();
  std::map<std::string, TPointTopo> stations;
  for (const survey::TVisee* v : c->Visees)
    for (const survey::TPointSpeleo* p : {v->PtOrigCalc, v->PtCalc})
      if (p) {
        const std::string nom = p->DesignPTopo.substr(p->DesignPTopo.rfind('.') + 1);
        if (modele.count(nom)) stations[nom] = p->PtTopo();
      }
  ASSERT_EQ(stations.size(), modele.size());

  auto f = Ouvre();
  scripte_.QueueFile(dossier.Fichier("ar52.svg"));
  QTimer::singleShot(0, [&] {
    auto* cale = qobject_cast<editor::TFicheCaleNoteSVG*>(QApplication::activeModalWidget());
    ASSERT_NE(cale, nullptr) << "pas de fenêtre de calage";
    cale->resize(900, 700);
    QApplication::processEvents();
    // The view's units start at the drawing's lower left corner.
    const auto& v = foundation::ContexteFoundation().Vue;
    for (const char* nom : {"0", "7"}) {
      const C m = marqueDe[nom];
      cale->Noyau().ZoomeZoom(views::TParamZoom{m.real() - v.Xmin - 5, m.imag() - v.Ymin + 5, 10, 10});
      CliqueAuSol(*cale, m.real(), m.imag());
    }
    cale->ValidBtn->click();
  });
  f->AjoutNoteBtn->click();
  // Near each station (the splay ends are snap points too).
  for (const char* nom : {"0", "7"}) CliqueSurLeSol(*f, stations[nom].X + 0.05, stations[nom].Y + 0.03);
  ASSERT_EQ(f->ListeFDP->Count(), 1);
  ASSERT_GT(f->Noyau().LeCalque(odDessinSVG).NombreObjets(), 0);
  // Dark pixels along both arms of a mark: its centre within the tolerance
  // of the station's pixel.
  // Black or grey (an antialiased black edge), not the survey's red.
  const auto sombre = [](const QColor& q) {
    return std::max({q.red(), q.green(), q.blue()}) < 150 && std::abs(q.red() - q.blue()) < 30;
  };
  for (const auto& [nom, s] : stations) {
    SCOPED_TRACE("station " + nom);
    const auto& v = foundation::ContexteFoundation().Vue;
    f->Noyau().ZoomeZoom(views::TParamZoom{s.X - v.Xmin - 1.5, s.Y - v.Ymin + 1.5, 3, 3});
    QApplication::processEvents();
    const QImage im = f->BaseDessin->grab().toImage();
    const double pixelsParMetre = foundation::ContexteFoundation().Vue.EchelleVue;
    const int tolerance = static_cast<int>(std::floor(0.05 * pixelsParMetre));
    ASSERT_GE(tolerance, 3);
    const foundation::TPoint e = foundation::PtTopoVersEcran(s);
    // The arms reach 0.17 m from the centre, a white disc of 0.068 m
    // covers it: probed from 0.08 to 0.15 m.
    const int a0 = static_cast<int>(0.08 * pixelsParMetre), a1 = static_cast<int>(0.15 * pixelsParMetre);
    const auto bras = [&](bool horizontal) {
      for (int d = 0; d <= tolerance; ++d)
        for (int decale : {d, -d}) {
          bool plein = true;
          for (int r = a0; r <= a1 && plein; ++r)
            for (int sens : {-1, 1}) {
              const int x = horizontal ? e.X + sens * r : e.X + decale, y = horizontal ? e.Y + decale : e.Y + sens * r;
              plein = plein && PixelPres(im, x, y, 0, sombre);
            }
          if (plein) return true;
        }
      return false;
    };
    EXPECT_TRUE(bras(true)) << "pas de bras horizontal à " << tolerance << " pixels";
    EXPECT_TRUE(bras(false)) << "pas de bras vertical à " << tolerance << " pixels";
  }
}

// The centre of the sheet's blue cross near a station, in a grab of the
// editor; none when no blue pixel is there.
std::optional<QPointF> CroixBleue(TFicheDessinManu& f, const TPointTopo& station) {
  f.Noyau().RedessineVue();
  QApplication::processEvents();
  const QImage im = f.BaseDessin->grab().toImage();
  const foundation::TPoint e = foundation::PtTopoVersEcran(station);
  double sx = 0, sy = 0;
  int nb = 0;
  for (int j = e.Y - 80; j <= e.Y + 80; ++j)
    for (int i = e.X - 80; i <= e.X + 80; ++i)
      if (im.rect().contains(i, j)) {
        const QColor c = im.pixelColor(i, j);
        if (c.blue() > 150 && c.red() < 100 && c.green() < 100) {
          sx += i;
          sy += j;
          ++nb;
        }
      }
  if (nb == 0) return std::nullopt;
  return QPointF(sx / nb, sy / nb);
}

// The sheet's two crosses on the two stations: the first to a device
// pixel, the second within the rounding of the turned image's pixels.
void CroixSurLesStations(TFicheDessinManu& f, const TPointTopo& a, const TPointTopo& b) {
  for (const auto& [s, tolerance] : {std::pair{a, 1.0}, std::pair{b, 2.5}}) {
    const std::optional<QPointF> croix = CroixBleue(f, s);
    ASSERT_TRUE(croix);
    const foundation::TPoint e = foundation::PtTopoVersEcran(s);
    EXPECT_NEAR(croix->x(), e.X, tolerance);
    EXPECT_NEAR(croix->y(), e.Y, tolerance);
  }
}

TEST_F(Notes, FeuilleAjoutee) {
  auto f = Ouvre();
  const TPointTopo a = Station("1"), b = Station("B2");
  AjoutePng(*f, a, b);
  ASSERT_EQ(f->ListeFDP->Count(), 1);
  editor::TImageNotes* n = f->ListeFDP->UneImage(0);
  ASSERT_NE(n, nullptr);
  ASSERT_TRUE(n->FicheChargee);
  EXPECT_EQ(f->Noyau().FondDePlan, n);
  EXPECT_TRUE(f->Noyau().ObjetsAffichables[odNotes]);
  CroixSurLesStations(*f, a, b);
}

// Backgrounds saved with the document (the save command writes its
// companion file) are found again when it is opened anew, as the program
// opens it (the document, then its companion file):
// a sheet alone, then a sheet and an SVG drawing; each one shown where it
// was calibrated, the active one shown at once with its commands offered.
TEST_F(Notes, FondsRetrouvesALaReouverture) {
  testsupport::DossierTemp dossier;
  const std::string cav = dossier.Fichier("fonds.cav");
  auto& doc = survey::ContexteSurvey().Document;
  const TPointTopo a = Station("1"), b = Station("B2"), s1 = Station("A"), s2 = Station("B1");
  std::unique_ptr<survey::TReseau> relu;
  // Saved, then read again into the current document.
  const auto enregistreEtRouvre = [&] {
    doc.NomFichierCourant = cav;
    doc.DemandeNomFichier = false;
    ASSERT_TRUE(survey::EnregistreReseauSous()) << testing::PrintToString(scripte_.Messages());
    // The program left: the file is no longer held.
    doc.ReseauCourant->Verrou.Release();
    std::unique_ptr<survey::TReseau> r = survey::OuvreReseau(cav);
    ASSERT_NE(r, nullptr);
    doc.ReseauCourant = r.get();
    doc.NomFichierCourant = cav;
    ASSERT_TRUE(r->LitFichierConfig()) << testing::PrintToString(scripte_.Messages());
    for (survey::TCavite* c : r->Cavites)
      if (c->NomCavite == c_->NomCavite) r->LaCaviteActive = c;
    relu = std::move(r);
  };
  // Visible, checked, delete, delete all, recalibrate, next, previous.
  const auto boutons = [](TFicheDessinManu& f) {
    std::string s;
    for (QWidget* w : std::initializer_list<QWidget*>{f.NoteVisibleBtn, f.NoteVisibleBtn, f.SupprNoteBtn,
                                                      f.SupprToutesBtn, f.RecalNoteBtn, f.NoteSuivBtn,
                                                      f.NotePrecedBtn})
      s += w->isEnabled() ? '1' : '0';
    s[1] = f.NoteVisibleBtn->isChecked() ? '1' : '0';
    return s;
  };
  {
    auto f = Ouvre();
    AjoutePng(*f, a, b);
    f->close();
  }
  enregistreEtRouvre();
  {
    SCOPED_TRACE("la feuille seule");
    auto f = Ouvre();
    ASSERT_EQ(f->ListeFDP->Count(), 1);
    editor::TImageNotes* n = f->ListeFDP->UneImage(0);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(f->ListeFDP->iFDPActif, 0);
    EXPECT_TRUE(n->FicheChargee);
    EXPECT_EQ(f->Noyau().FondDePlan, n);
    EXPECT_EQ(boutons(*f), "1111100");
    CroixSurLesStations(*f, a, b);
    AjouteSvg(*f, Svg, s1, s2);
    ASSERT_EQ(f->ListeFDP->Count(), 2);
    f->close();
  }
  enregistreEtRouvre();
  {
    SCOPED_TRACE("la feuille et le dessin SVG");
    auto f = Ouvre();
    ASSERT_EQ(f->ListeFDP->Count(), 2);
    // The SVG drawing, the last one, shown first.
    TDessinSVG* d = f->ListeFDP->UnSVG(1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(f->ListeFDP->iFDPActif, 1);
    EXPECT_EQ(d->NomFichierSVG, Svg);
    EXPECT_TRUE(f->Noyau().ObjetsAffichables[odDessinSVG]);
    EXPECT_EQ(f->Noyau().FondDePlan, nullptr);
    EXPECT_EQ(boutons(*f), "1111101");
    for (int i = 0; i < 2; ++i) {
      const TPointTopo sol = d->vHelmert.PointTransfo(d->PointsDessinCalage[static_cast<size_t>(i)]);
      const TPointTopo s = i == 0 ? s1 : s2;
      EXPECT_NEAR(sol.X, s.X, 1e-6);
      EXPECT_NEAR(sol.Y, s.Y, 1e-6);
    }
    EXPECT_FALSE(CroixBleue(*f, a)) << "la feuille montrée avec le dessin SVG";
    // "<": the sheet at its place.
    f->NotePrecedBtn->click();
    EXPECT_EQ(f->ListeFDP->iFDPActif, 0);
    EXPECT_EQ(f->Noyau().FondDePlan, f->ListeFDP->UneImage(0));
    EXPECT_EQ(boutons(*f), "1111110");
    CroixSurLesStations(*f, a, b);
    f->close();
  }
  EXPECT_TRUE(scripte_.Messages().empty()) << testing::PrintToString(scripte_.Messages());
  doc.ReseauCourant = &N.R();
}

// A companion file cut in the middle of a sheet's record: its reading
// says which cave's backgrounds it could not read and where it stopped;
// the document itself is kept as it was read.
TEST_F(Notes, FondIllisibleNomme) {
  testsupport::DossierTemp dossier;
  const std::string cav = dossier.Fichier("fonds.cav");
  auto& doc = survey::ContexteSurvey().Document;
  {
    auto f = Ouvre();
    AjoutePng(*f, Station("1"), Station("B2"));
    f->close();
  }
  doc.NomFichierCourant = cav;
  doc.DemandeNomFichier = false;
  ASSERT_TRUE(survey::EnregistreReseauSous());
  const std::string cfg = survey::CheminConfig(cav);
  const std::string octets = testsupport::LitOctets(cfg);
  const size_t nom = octets.find(Png);
  ASSERT_NE(nom, std::string::npos);
  const size_t coupe = nom + Png.size() / 2;
  testsupport::EcritOctets(cfg, octets.substr(0, coupe));
  std::unique_ptr<survey::TReseau> relu = survey::OuvreReseau(cav);
  ASSERT_NE(relu, nullptr);
  doc.ReseauCourant = relu.get();
  scripte_.Clear();
  EXPECT_FALSE(relu->LitFichierConfig());
  ASSERT_EQ(scripte_.Messages().size(), 1u);
  const std::string m = scripte_.Messages()[0];
  const std::string debut = "Le fichier de configuration " + cfg +
                            " n'a pas pu être lu : les fonds des dessins de la cavité « Petite » ne se lisent pas "
                            "(lecture arrêtée à l'octet ";
  const std::string fin = " sur " + std::to_string(coupe) + ") ; la suite du fichier n'est pas lue.";
  EXPECT_TRUE(m.starts_with(debut) && m.ends_with(fin)) << m;
  EXPECT_EQ(testsupport::LitOctets(cfg), octets.substr(0, coupe)) << "le fichier lu est resté tel quel";
  doc.ReseauCourant = &N.R();
}

TEST_F(Notes, RecalageAjouteUnSecondFond) {
  auto f = Ouvre();
  AjouteSvg(*f, Svg, Station("A"), Station("B1"));
  TDessinSVG* premier = f->ListeFDP->UnSVG(0);
  ASSERT_NE(premier, nullptr);
  f->RecalNoteBtn->click();
  EXPECT_EQ(f->TexteStatut(), QString::fromUtf8("Recalage en cours. Indiquez le premier point de calage sur la topo"));
  // Survey, image, survey, image; the image points taken as clicked.
  const TPointTopo s1 = Station("3"), s2 = Station("B3");
  const TPointTopo i1 = foundation::PtTopoXY(13.37, 4.21), i2 = foundation::PtTopoXY(27.13, 22.49);
  PresDe(*f, s1);
  EXPECT_EQ(f->TexteStatut(), QString::fromUtf8("Recalage en cours. Indiquez le premier point de calage sur l'image"));
  CliqueSurLeSol(*f, i1.X, i1.Y);
  const TPointTopo c1 = f->RecalPts.back();
  EXPECT_EQ(f->TexteStatut(), QString::fromUtf8("Recalage en cours. Indiquez le deuxième point de calage sur la topo"));
  EXPECT_EQ(f->Noyau().LeCalque(odBrouillon).NombreObjets(), 2);
  PresDe(*f, s2);
  EXPECT_EQ(f->TexteStatut(), QString::fromUtf8("Recalage en cours. Indiquez le deuxième point de calage sur l'image"));
  CliqueSurLeSol(*f, i2.X, i2.Y);
  EXPECT_FALSE(f->RecalEnCours);
  EXPECT_EQ(f->Noyau().LeCalque(odBrouillon).NombreObjets(), 0);
  ASSERT_EQ(f->ListeFDP->Count(), 2);
  TDessinSVG* second = f->ListeFDP->UnSVG(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->NomFichierSVG, premier->NomFichierSVG);
  EXPECT_EQ(f->ListeFDP->iFDPActif, 1);
  // The new SVG points are the clicked ones carried back through the shown
  // calibration, unrounded: carried forward they give the clicks again.
  const TPointTopo r1 = second->PointsDessinCalage[0];
  const TPointTopo aller = premier->vHelmert.PointTransfo(r1);
  EXPECT_NEAR(aller.X, c1.X, 1e-6);
  EXPECT_NEAR(aller.Y, c1.Y, 1e-6);
  EXPECT_GT(std::fabs(r1.X - std::round(r1.X)) + std::fabs(r1.Y - std::round(r1.Y)), 1e-3) << r1.X << " " << r1.Y;
  EXPECT_NEAR(second->PointsTerrainCalage[0].X, s1.X, 1e-9);
  EXPECT_NEAR(second->PointsTerrainCalage[1].Y, s2.Y, 1e-9);
  // Deleting the shown one (after its question) keeps the first.
  scripte_.QueueAnswer(platform::Answer::Yes);
  f->SupprNoteBtn->click();
  ASSERT_EQ(f->ListeFDP->Count(), 1);
  EXPECT_EQ(f->ListeFDP->UnSVG(0), premier);
  EXPECT_EQ(scripte_.Log().back().text, "Voulez-vous supprimer la note affichée ?");
}

// An SVG background whose extent is beyond any cave: refused with a
// message naming the file before its calibration window, nothing added; one
// just within the limit opens its calibration window, drawn at a scale of a
// few pixels per 10,000 km without overflow.
TEST_F(Notes, FondSvgHorsDeToutesProportions) {
  auto f = Ouvre();
  const struct {
    const char* nom;
    const char* extremite;  // the far end of a line from the first cross
    bool refuse;
  } cas[] = {
      {"7 000 km", "7e6 7e6", false},
      {"10 000 km à l'est", "1e7 0", false},
      {"un peu au-delà", "1.0001e7 0", true},
      {"un million de millions", "1e12 1e12", true},
      {"vers le nord, négatif", "0 -2e7", true},
  };
  int n = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string chemin = Svg + std::to_string(++n) + ".svg";
    testsupport::EcritOctets(chemin, std::string("<svg xmlns=\"http://www.w3.org/2000/svg\">"
                                                 "<path d=\"M 90 100 L 110 100 M 100 90 L 100 110\" stroke=\"black\"/>"
                                                 "<path d=\"M 100 100 L ") +
                                         c.extremite + "\" stroke=\"black\" fill=\"none\"/></svg>");
    scripte_.Clear();
    const std::string avant = Cfg(*f->UneConfig);
    bool calage = false;
    QTimer::singleShot(0, [&] {
      if (auto* cale = qobject_cast<editor::TFicheCaleNoteSVG*>(QApplication::activeModalWidget())) {
        calage = true;
        cale->resize(900, 700);
        QApplication::processEvents();
        EXPECT_GT(cale->Noyau().LeCalque(odDessinSVG).NombreObjets(), 0);
        cale->reject();
      }
    });
    scripte_.QueueFile(chemin);
    f->AjoutNoteBtn->click();
    EXPECT_EQ(calage, !c.refuse);
    if (c.refuse) {
      ASSERT_EQ(scripte_.Messages().size(), 1u);
      EXPECT_EQ(scripte_.Messages()[0], "le fichier " + chemin + " est refusé : des coordonnées du dessin dépassent 10 000 km");
    } else {
      EXPECT_TRUE(scripte_.Messages().empty());
    }
    // Refused or cancelled, nothing is added.
    EXPECT_EQ(f->ListeFDP->Count(), 0);
    EXPECT_FALSE(f->CaleNoteActif);
    EXPECT_EQ(Cfg(*f->UneConfig), avant);
  }
}

// A background of the document whose file now reaches beyond 10,000 km: the
// editor reports it once however often it shows the backgrounds, draws
// nothing of it, and the document keeps it as it was.
TEST_F(Notes, FondSvgStockeHorsBornes) {
  auto f = Ouvre();
  AjouteSvg(*f, Svg, Station("A"), Station("B1"));
  ASSERT_EQ(f->ListeFDP->Count(), 1);
  ASSERT_GT(f->Noyau().LeCalque(odDessinSVG).NombreObjets(), 0);
  const std::string avant = Cfg(*f->UneConfig);
  testsupport::EcritOctets(Svg, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                                "<polyline points=\"150,120 250,180 1.5e7,160\" stroke=\"#ff0000\" fill=\"none\"/>"
                                "</svg>");
  scripte_.Clear();
  for (int fois = 0; fois < 4; ++fois) f->NoteVisibleBtn->click();
  EXPECT_TRUE(f->ListeFDP->FDPAffiche);
  ASSERT_EQ(scripte_.Messages().size(), 1u);
  EXPECT_EQ(scripte_.Messages()[0], "le fichier " + Svg + " est refusé : des coordonnées du dessin dépassent 10 000 km");
  EXPECT_EQ(f->Noyau().LeCalque(odDessinSVG).NombreObjets(), 0);
  EXPECT_EQ(f->ListeFDP->Count(), 1);
  EXPECT_EQ(Cfg(*f->UneConfig), avant);
}

TEST_F(Notes, AutresCas) {
  auto f = Ouvre();
  {
    SCOPED_TRACE("«.SVG» lu comme un dessin SVG");
    const std::string majuscules = Svg.substr(0, Svg.size() - 4) + "2.SVG";
    testsupport::EcritOctets(majuscules, kSvg);
    AjouteSvg(*f, majuscules, Station("A"), Station("B1"));
    ASSERT_EQ(f->ListeFDP->Count(), 1);
    EXPECT_NE(f->ListeFDP->UnSVG(0), nullptr);
  }
  const auto vide = [&] {
    scripte_.Clear();
    scripte_.QueueAnswer(platform::Answer::Yes);
    f->SupprToutesBtn->click();
    ASSERT_EQ(f->ListeFDP->Count(), 0);
  };
  vide();
  {
    // A Therion scrap goes to the scrap import, whose reader refuses an
    // empty scrap: no background is added.
    SCOPED_TRACE("un .th2 refusé par le lecteur de scraps");
    const std::string th2 = Svg + ".th2";
    testsupport::EcritOctets(th2, "encoding  utf-8\nscrap s1 -projection plan\nendscrap\n");
    scripte_.QueueFile(th2);
    f->AjoutNoteBtn->click();
    ASSERT_EQ(scripte_.Messages().size(), 1u);
    EXPECT_EQ(scripte_.Messages()[0], "le fichier " + th2 + " ne contient rien à dessiner");
    EXPECT_EQ(f->ListeFDP->Count(), 0);
    EXPECT_FALSE(f->AjoutNoteBtn->isChecked());
    // The Open box shows the scraps among the images and as their own kind;
    // without them it is the images' filter, every entry in its order.
    std::string filtre;
    for (const auto& s : scripte_.Log())
      if (s.event == platform::ScriptedDialogs::Event::Open) filtre = s.options.Filter;
    const std::string premier = filtre.substr(0, filtre.find('|', filtre.find('|') + 1));
    EXPECT_EQ(premier,
              "tous fichiers image(*.jpg;*.jpeg;*.svg;*.svgz;*.th2;*.tif;*.bmp;*.png)|*.jpg;*.jpeg;*.svg;*.svgz;*.th2;*.tif;*.bmp;*.png");
    std::string sansTh2 = filtre;
    for (const std::string& morceau : {std::string("|fichiers dessin Thérion (*.th2)|*.th2"), std::string("*.th2;"),
                                       std::string("*.th2;")})
      if (const size_t p = sansTh2.find(morceau); p != std::string::npos) sansTh2.erase(p, morceau.size());
    EXPECT_EQ(sansTh2, foundation::Msg(foundation::IdMsg::FondFiltreImages));
    // The whole filter, kind by kind: the scraps' kind right after SVG's.
    EXPECT_EQ(filtre,
              "tous fichiers image(*.jpg;*.jpeg;*.svg;*.svgz;*.th2;*.tif;*.bmp;*.png)|*.jpg;*.jpeg;*.svg;*.svgz;*.th2;*.tif;*.bmp;*.png|"
              "fichier image JPEG (*.jpg)|*.jpg|fichier image JPEG (*.jpeg)|*.jpeg|fichiers dessin SVG(*.svg;*.svgz)|*.svg;*.svgz|"
              "fichiers dessin Thérion (*.th2)|*.th2|fichiers tiff (*.tif)|*.tif|fichiers bmp (*.bmp)|*.bmp|"
              "fichiers png (*.png)|*.png|tous (*.*)|*.*");
  }
  {
    SCOPED_TRACE("AjoutNoteBtn pressé après le premier point");
    scripte_.Clear();
    scripte_.QueueFile(Svg);
    CaleFenetre<editor::TFicheCaleNoteSVG>(foundation::PtTopoXY(100, -100), foundation::PtTopoXY(400, -300));
    f->AjoutNoteBtn->click();
    EXPECT_TRUE(f->CaleNoteActif);
    EXPECT_EQ(f->TexteStatut(), QString::fromUtf8("indiquez le premier point de calage de l'image"));
    EXPECT_FALSE(f->PanelTypeSaisie->isVisible());
    PresDe(*f, Station("A"));
    EXPECT_EQ(f->TexteStatut(), QString::fromUtf8("Indiquez le deuxième point de calage"));
    EXPECT_EQ(f->Noyau().LeCalque(odBrouillon).NombreObjets(), 1);
    f->AjoutNoteBtn->click();
    EXPECT_FALSE(f->CaleNoteActif);
    EXPECT_EQ(f->Noyau().LeCalque(odBrouillon).NombreObjets(), 0);
    EXPECT_EQ(f->ListeFDP->Count(), 0);
    EXPECT_TRUE(f->PanelTypeSaisie->isVisible());
  }
  {
    SCOPED_TRACE("deux clics sur une station");
    scripte_.Clear();
    AjouteSvg(*f, Svg, Station("A"), Station("A"));
    ASSERT_EQ(scripte_.Messages().size(), 1u) << scripte_.Messages()[0] << " / " << scripte_.Messages()[1];
    EXPECT_EQ(scripte_.Messages()[0], "impossible de calculer le calage; chargement abandonné");
    EXPECT_EQ(f->ListeFDP->Count(), 0);
  }
  {
    SCOPED_TRACE("calage SVG annulé");
    scripte_.Clear();
    scripte_.QueueFile(Svg);
    CaleFenetre<editor::TFicheCaleNoteSVG>(foundation::PtTopoXY(100, -100), foundation::PtTopoXY(400, -300), false);
    f->AjoutNoteBtn->click();
    EXPECT_FALSE(f->CaleNoteActif);
    EXPECT_EQ(f->ListeFDP->Count(), 0);
    EXPECT_EQ(f->UneConfig->ListeSVG.size(), 0u);
  }
}

TEST_F(Notes, Opacite) {
  EXPECT_EQ(TFicheDessinManu::PositionOpacite(128), 10);
  EXPECT_EQ(TFicheDessinManu::PositionOpacite(255), 20);
  auto f = Ouvre();
  AjoutePng(*f, Station("1"), Station("B2"));
  editor::TImageNotes* n = f->ListeFDP->UneImage(0);
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(f->OpaciteBar->isEnabled());
  f->OpaciteBar->setValue(20);
  EXPECT_EQ(n->Opacite, 255);
  f->OpaciteBar->setValue(10);
  EXPECT_EQ(n->Opacite, 128);
  // 1 x 255 / 20 = 12.75, 2 x 255 / 20 = 25.5: the even neighbour.
  f->OpaciteBar->setValue(2);
  EXPECT_EQ(n->Opacite, 26);
  f->OpaciteBar->setValue(6);
  EXPECT_EQ(n->Opacite, 76);
  n->Opacite = 128;
  f->MajBoutonsNotes();
  EXPECT_EQ(f->OpaciteBar->value(), 10);
}

TEST_F(Notes, EtatsDesBoutons) {
  auto f = Ouvre();
  editor::TConfig& c = *f->UneConfig;
  const auto image = [&] {
    auto n = std::make_unique<editor::TImageNotes>();
    n->NomImage = Png;
    n->PointsImage = {foundation::TPoint{kCx0, kH - kCy0}, foundation::TPoint{kCx1, kH - kCy1}};
    n->PointsTerrain = {Station("1"), Station("B2")};
    c.ListeNotes.Add(std::move(n));
  };
  const auto svg = [&] {
    auto d = std::make_unique<TDessinSVG>();
    d->NomFichierSVG = Svg;
    d->PointsDessinCalage = {foundation::PtTopoXY(100, -100), foundation::PtTopoXY(400, -300)};
    d->PointsTerrainCalage = {Station("A"), Station("B1")};
    c.ListeSVG.push_back(std::move(d));
  };
  // Visible, checked, delete, delete all, recalibrate, next, previous,
  // opacity; then odDessinSVG and odNotes shown.
  struct Cas {
    const char* nom;
    int images, svgs, actif;
    bool affiche;
    const char* boutons;
    const char* calques;
  } cas[] = {
      {"aucun fond", 0, 0, -1, false, "00000000", "00"},
      {"une image", 1, 0, 0, true, "11111001", "01"},
      {"un SVG", 0, 1, 0, true, "11111000", "10"},
      {"trois, le premier", 1, 2, 0, true, "11111101", "01"},
      {"trois, le deuxième", 1, 2, 1, true, "11111110", "10"},
      {"trois, le dernier", 1, 2, 2, true, "11111010", "10"},
      {"masqués", 1, 2, 1, false, "10000000", "00"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    c.ListeNotes.Clear();
    c.ListeSVG.clear();
    for (int i = 0; i < k.images; ++i) image();
    for (int i = 0; i < k.svgs; ++i) svg();
    f->ListeFDP->MAJ();
    f->ListeFDP->iFDPActif = k.actif;
    f->ListeFDP->FDPAffiche = k.affiche;
    f->MajBoutonsNotes();
    std::string b;
    for (QWidget* w : std::initializer_list<QWidget*>{f->NoteVisibleBtn, f->NoteVisibleBtn, f->SupprNoteBtn,
                                                      f->SupprToutesBtn, f->RecalNoteBtn, f->NoteSuivBtn,
                                                      f->NotePrecedBtn, f->OpaciteBar})
      b += w->isEnabled() ? '1' : '0';
    b[1] = f->NoteVisibleBtn->isChecked() ? '1' : '0';
    EXPECT_EQ(b, k.boutons);
    const std::string l = std::string(1, f->Noyau().ObjetsAffichables[odDessinSVG] ? '1' : '0') +
                          (f->Noyau().ObjetsAffichables[odNotes] ? '1' : '0');
    EXPECT_EQ(l, k.calques);
    EXPECT_EQ(f->Noyau().FondDePlan != nullptr, l == "01");
  }
  EXPECT_TRUE(scripte_.Messages().empty());
}

TEST_F(Notes, ControlesRangesPendantUnCalage) {
  auto f = Ouvre();
  f->SensiActiveBtn->setChecked(false);
  f->SensiActiveBtnClick();
  const auto selectables = f->Noyau().ObjetsSelectionnables;
  f->InitCalageNote(false);
  for (QWidget* w : std::initializer_list<QWidget*>{f->QuadrilPanel, f->PanelSaisie, f->PanelTypeSaisie,
                                                    f->MotifsFontesPanel, f->SelectGrBox, f->RemplirPanel})
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_TRUE(f->SVGBtn->isHidden());
  for (int k = 0; k < drawing::NombreTypesObjetDessin; ++k)
    EXPECT_EQ(f->Noyau().ObjetsSelectionnables.Types[static_cast<size_t>(k)], k == static_cast<int>(odCompos)) << k;
  EXPECT_TRUE(f->Noyau().AfficheAccroche);
  EXPECT_TRUE(f->Noyau().AfficheComposTopo);
  EXPECT_FALSE(f->NoteVisibleBtn->isEnabled());
  EXPECT_FALSE(f->AjoutNoteBtn->isEnabled());
  f->InitCalageNote(true);
  for (QWidget* w : std::initializer_list<QWidget*>{f->QuadrilPanel, f->PanelSaisie, f->PanelTypeSaisie,
                                                    f->MotifsFontesPanel, f->SVGBtn})
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_EQ(f->Noyau().ObjetsSelectionnables, selectables);
  EXPECT_FALSE(f->Noyau().AfficheAccroche);
  EXPECT_FALSE(f->Noyau().AfficheComposTopo);
  EXPECT_TRUE(f->AjoutNoteBtn->isEnabled());
}

TEST_F(Notes, PkTpBasculeLesCroquis) {
  auto f = Ouvre();
  const bool avant = f->Noyau().ObjetsAffichables[odPkTp];
  f->PkTpBtnClick();
  EXPECT_NE(f->Noyau().ObjetsAffichables[odPkTp], avant);
  f->PkTpBtnClick();
  EXPECT_EQ(f->Noyau().ObjetsAffichables[odPkTp], avant);
}

}  // namespace
}  // namespace essaifenetres
