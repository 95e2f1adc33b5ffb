#pragma once
// What the digitiser's tests share: a cave of twelve stations with varied
// azimuths and slopes, its scanned sheets drawn by tests/editor/scans_digit.py
// from its computed stations, the digitiser opened on its plan or oriented
// elevation at a fixed size, modal dialogs answered as they come up, clicks
// at image pixels of a calibration window (zoomed in as a person would) and
// the stations' dots found in a grab of the digitiser.
#include <QApplication>
#include <QButtonGroup>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "editor/windows/fiche_cale_digit.h"
#include "editor/windows/fiche_digitaliser.h"
#include "survey/calage_digit.h"
#include "editor/windows/type_calage_dlg.h"
#include "editor/windows/valeurs_calage_dlg.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/qt_raster.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "tests/editor/windows/outils_editeur.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"

namespace essaifenetres {

// A sheet drawn by the generator: its file, the pixels to click, the dots.
struct Feuille {
  struct Point {
    std::string nom;
    double x = 0, y = 0;
    int r = 0, v = 0, b = 0;
  };
  std::string png;
  std::map<std::string, foundation::TPoint> points;
  std::vector<Point> dots;
  // A grid crossing: its pixel and its ground coordinates.
  struct Croisement {
    double x, y, gx, gy;
  };
  std::vector<Croisement> croisements;
  foundation::TPoint Pixel(const std::string& cle) const { return points.at(cle); }
};

class BaseDigitaliseur : public BaseEditeurs {
 protected:
  BaseDigitaliseur() {}

  // The cave "Grotte": the surface point E at (500, 800, 300), then E 1 ...
  // 11 in one gallery, 3.5 to 5 m shots of varied azimuths and slopes;
  // computed.
  survey::TCavite* Grotte() {
    N.Surface("E", 500, 800, 300);
    survey::TCavite* c = N.Cavite("Grotte");
    const struct {
      const char* de;
      const char* a;
      double az, pente, longueur;
    } visees[] = {{"E", "1", 100, -20, 4.5}, {"1", "2", 60, -10, 4},  {"2", "3", 120, 15, 5},
                  {"3", "4", 90, -30, 4.5},  {"4", "5", 30, 5, 3.5},  {"5", "6", 150, -5, 4},
                  {"6", "7", 80, 25, 4},     {"7", "8", 110, 0, 5},   {"8", "9", 45, -15, 4},
                  {"9", "10", 95, 10, 3.5},  {"10", "11", 130, -25, 4}};
    for (const auto& v : visees) N.Visee(c, v.de, v.a, v.az, v.pente, v.longueur);
    N.Regenere();
    N.R().CalculeReseau();
    return c;
  }
  survey::TPointSpeleo* S(survey::TCavite* c, const std::string& nom) { return N.Station(c, nom); }
  // Stations E, 1 ... 11 in survey order.
  std::vector<survey::TPointSpeleo*> Stations(survey::TCavite* c) {
    std::vector<survey::TPointSpeleo*> r{S(c, "E")};
    for (int i = 1; i <= 11; ++i) r.push_back(S(c, std::to_string(i)));
    return r;
  }

  // The generator run on the stations as they stand (X, Y, Z and the Slh of
  // the drawing kind computed last); the sheets read back.
  std::map<std::string, Feuille> Feuilles(survey::TCavite* c) {
    const std::string stations = dossier_.Fichier("stations.txt");
    {
      std::ofstream f(stations);
      for (const survey::TPointSpeleo* s : Stations(c)) {
        f.precision(17);
        f << s->DesignPTopo << ";" << s->X << ";" << s->Y << ";" << s->Z << ";" << s->Slh << "\n";
      }
    }
    const std::string commande = std::string("/usr/bin/python3 ") + GRAVELUNE_SOURCE_DIR +
                                 "/tests/editor/scans_digit.py " + stations + " " + dossier_.Chemin();
    const auto sortie = testsupport::SortieSiReussie(commande + " 2>&1");
    EXPECT_TRUE(sortie) << "scans_digit.py n'a pas produit les feuilles (Pillow manque ?)";
    std::map<std::string, Feuille> r;
    for (const char* nom : {"plan", "alti", "grille"}) {
      Feuille& f = r[nom];
      f.png = dossier_.Fichier(std::string(nom) + ".png");
      std::ifstream in(dossier_.Fichier(std::string(nom) + ".txt"));
      std::string ligne;
      while (std::getline(in, ligne)) {
        std::istringstream l(ligne);
        std::string genre;
        l >> genre;
        if (genre == "dot") {
          Feuille::Point p;
          l >> p.nom >> p.x >> p.y >> p.r >> p.v >> p.b;
          f.dots.push_back(p);
        } else if (genre == "point") {
          std::string cle;
          foundation::TPoint p;
          l >> cle >> p.X >> p.Y;
          f.points[cle] = p;
        } else if (genre == "croisement") {
          Feuille::Croisement k{};
          l >> k.x >> k.y >> k.gx >> k.gy;
          f.croisements.push_back(k);
        }
      }
    }
    return r;
  }

  // The digitiser (of class F) on the cave's plan or oriented elevation
  // calibration, shown at a fixed size (the kind and the chosen elevation
  // kept for the test, as the run function keeps them for the window).
  template <class F = editor::TFicheDigitaliser>
  std::unique_ptr<F> Ouvre(survey::TCavite* c, bool alti) {
    type_.reset();
    coupe_.reset();
    type_.emplace(alti ? foundation::TTypeDeDessin::tddAltiOr : foundation::TTypeDeDessin::tddPlani);
    drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
    if (alti && annexe) coupe_.emplace(annexe->LeDessinAlti, annexe->LeDessinAltiOr);
    auto f = std::make_unique<F>(survey::ReseauDuDocument(), nullptr, alti ? c->CalageDigitAlti : c->CalageDigitPlani);
    views::CalculePourVue(f->Noyau().Reseau());
    f->init();
    f->resize(1400, 1000);
    f->show();
    QApplication::processEvents();
    return f;
  }

  // The cave's plan calibration set as the calibration window sets it from
  // the plan sheet (orientation 0, 50 m scale), tied to station E.
  static void CalePlan(survey::TCavite* c, const Feuille& plan, survey::TPointSpeleo* E) {
    Cale(c->CalageDigitPlani, survey::CalageOrientationEchelle, plan,
         {"origine", "orient1", "orient2", "echelle1", "echelle2"}, E);
  }
  // A calibration by method, 50 m scale, orientation 0, its image points
  // the sheet's points named, tied to E.
  template <class M>
  static void Cale(survey::TCalageDigit& k, M methode, const Feuille& feuille, std::initializer_list<const char*> cles,
                   survey::TPointSpeleo* E) {
    k.MethodeOrient = methode;
    k.NomImage = feuille.png;
    k.Orientation = 0;
    k.LongueurEchelle = 50;
    k.PointsImageDigit.Clear();
    for (const char* cle : cles) {
      auto o = std::make_unique<foundation::TObjetPoint>();
      o->X = feuille.Pixel(cle).X;
      o->Y = feuille.Pixel(cle).Y;
      k.PointsImageDigit.Add(std::move(o));
    }
    k.PointZero = k.LePointImage(0);
    k.PointZeroSpel = k.PointDeuxSpel = E;
    k.CalageOk = true;
  }

  // The modal dialog of class D, answered when it has come up (polled, a
  // bounded number of times).
  template <class D>
  static void QuandOuvert(std::function<void(D&)> reponse, int essais = 1000) {
    QTimer::singleShot(5, [reponse, essais] {
      if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
        reponse(*d);
        return;
      }
      if (essais > 0) {
        QuandOuvert<D>(reponse, essais - 1);
        return;
      }
      ADD_FAILURE() << "le dialogue attendu ne s'est pas ouvert";
      if (QWidget* w = QApplication::activeModalWidget())
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
  }

  // A left click at a screen pixel of the paint box.
  static void CliqueEcran(views::TFicheGraphique& f, QPointF e) {
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent m(t, e, f.BaseDessin->mapToGlobal(e), Qt::LeftButton,
                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(f.BaseDessin, &m);
    }
  }
  // A click on an image pixel (Y from the bottom row) of a calibration
  // window, zoomed first to 300 pixels around it, as a person zooms in to
  // click a point exactly.
  static void CliqueImage(views::TFicheGraphique& f, foundation::TPoint pixel) {
    f.Noyau().ZoomeZoom(views::TParamZoom{pixel.X - 150.0, pixel.Y + 150.0, 300, 300});
    const auto& v = foundation::ContexteFoundation().Vue;
    CliqueEcran(f, QPointF(std::round((pixel.X - v.XDebVue) * v.EchelleVue),
                           std::round((v.YDebVue - pixel.Y) * v.EchelleVue)));
  }

  // The calibration of a method 1, 3 or 4 through the load button: the
  // sheet given to the open dialog, the method's item, the clicks in the
  // calibration window, the values typed.
  void CaleParFenetre(editor::TFicheDigitaliser& f, const std::string& png, int item,
                      std::vector<foundation::TPoint> clics, const char* orientation, const char* longueur) {
    scripte_.QueueFile(png);
    QuandOuvert<editor::TTypeCalageDlg>([item, clics, orientation, longueur](editor::TTypeCalageDlg& d) {
      d.Items->button(item)->setChecked(true);
      QuandOuvert<editor::TFicheCaleDigit>([clics, orientation, longueur](editor::TFicheCaleDigit& c) {
        QApplication::processEvents();
        for (const foundation::TPoint& p : clics) CliqueImage(c, p);
        QuandOuvert<editor::TValeursCalageDlg>([orientation, longueur](editor::TValeursCalageDlg& v) {
          v.OrientEdit->setText(QString::fromUtf8(orientation));
          v.LongEdit->setText(QString::fromUtf8(longueur));
          v.BoutonOK->click();
        });
        c.ValidBtn->click();
      });
      d.BoutonOK->click();
    });
    f.ChargerBtn->click();
  }

  // A click near a station of the digitiser: (X, Y) in plan, (Slh, Z) in
  // an elevation, 0.1 m off.
  static void CliqueStation(editor::TFicheDigitaliser& f, const survey::TPointSpeleo& s) {
    const bool alti = foundation::EstDessinAlti();
    CliqueSurLeSol(f, (alti ? s.Slh : s.X) + 0.1, (alti ? s.Z : s.Y) - 0.1);
  }

  // Each dot of the sheet in a grab of the digitiser (survey layers hidden),
  // its centroid against the screen position of its first station, within
  // the tolerance in scan pixels; the largest distance.  The dots named in
  // caches are left out: the program draws its calibration mark over the
  // clicked point.
  double EcartPlacement(editor::TFicheDigitaliser& f, survey::TCavite* c, const Feuille& feuille,
                        const std::vector<std::string>& caches = {"E"}, double tolerance = 1.0) {
    f.Noyau().RendNonAffiche(views::EnsembleTypes(
        {odPtLever, odPtSurf, odVisHab, odNumPt, odNumSurf, odCompos, odBrouillon, odQuadrill, odGalerie}));
    const bool alti = foundation::EstDessinAlti();
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const survey::TPointSpeleo* s : Stations(c)) {
      const double x = alti ? s->Slh : s->X, y = alti ? s->Z : s->Y;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
    f.Noyau().ZoomeCavite(views::TZoomCavite{x0 - 2, y0 - 2, x1 + 2, y1 + 2});
    f.Noyau().RedessineVue();
    QApplication::processEvents();
    const QImage g = f.BaseDessin->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto& v = foundation::ContexteFoundation().Vue;
    const double E = v.EchelleVue;
    EXPECT_GE(E, 20.0) << "la vue doit montrer un pixel de la feuille sur un pixel au moins";
    double pire = 0;
    for (const Feuille::Point& d : feuille.dots) {
      const survey::TPointSpeleo* s = S(c, d.nom);
      if (!s || std::find(caches.begin(), caches.end(), d.nom) != caches.end()) continue;
      const double gx = (alti ? s->Slh - v.SLmin : s->X - v.Xmin);
      const double gy = (alti ? s->Z - v.Zmin : s->Y - v.Ymin);
      const double cx = (gx - v.XDebVue) * E, cy = (v.YDebVue - gy) * E;
      const int r = static_cast<int>(8 * E / 20) + 3;
      double sx = 0, sy = 0;
      int n = 0;
      for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y)
        for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
          if (x < 0 || y < 0 || x >= g.width() || y >= g.height()) continue;
          const QColor p = g.pixelColor(x, y);
          if (std::abs(p.red() - d.r) + std::abs(p.green() - d.v) + std::abs(p.blue() - d.b) > 60) continue;
          sx += x + 0.5;
          sy += y + 0.5;
          ++n;
        }
      EXPECT_GT(n, 10) << "le point de " << d.nom << " n'est pas à l'écran près de (" << cx << ", " << cy << ")";
      if (n == 0) continue;
      const double ecart = std::hypot(sx / n - cx, sy / n - cy) * 20 / E;
      pire = std::max(pire, ecart);
      EXPECT_LE(ecart, tolerance) << d.nom << " : " << sx / n << ", " << sy / n << " au lieu de " << cx << ", " << cy;
    }
    return pire;
  }

  testsupport::DossierTemp dossier_;

 private:
  platform::QtRasterLoader chargeur_;
  platform::ScopedRasterLoader gardeChargeur_{chargeur_};
  std::optional<foundation::GardeTypeDessin> type_;
  std::optional<drawing::GardeValeur<drawing::TDonneesCoupeLong*>> coupe_;
};

}  // namespace essaifenetres
