// A scanned map added to the plan view through its map panel, offscreen, as
// the program is wired: "Ajouter une carte" with the file chosen, four grid
// crossings clicked in the calibration window, their ground coordinates
// typed in the point dialogs, OK.  The map is appended, active and drawn:
// in a grab of the plan view every grid crossing lies within a pixel of
// where the view transform puts the ground point the calibration gives it.
// The document saved and opened again keeps the map and its calibration and
// is written back to the same bytes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "editor/calage_raster.h"
#include "editor/contexte_editor.h"
#include "editor/image_notes.h"
#include "editor/windows/coord_clg_dlg.h"
#include "editor/windows/fiche_cale_note.h"
#include "editor/windows/saisie_calage_dlg.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/qt_raster.h"
#include "tests/app/vues_essai.h"
#include "views/cadres/cadres_projection.h"
#include "views/windows/fiche_visu_dessin.h"

using namespace essaivues;
using foundation::TPoint;

namespace {

// The scanned map: 2,000 x 1,500 pixels, white, a red grid every 100 pixels
// (3 pixels wide) turned 12 degrees about the image's centre.  Image
// coordinates here are those of the calibration: pixel units, Y upward from
// the bottom edge.
constexpr int Largeur = 2000, Hauteur = 1500, Pas = 100;
constexpr double Angle = 12 * std::numbers::pi / 180;
constexpr double CentreX = Largeur / 2.0, CentreY = Hauteur / 2.0;

// The point (u, v) of the grid's own axes (the crossing (i, j) at
// (i * Pas, j * Pas)) in image coordinates.
QPointF DeLaGrille(double u, double v) {
  return {CentreX + u * std::cos(Angle) - v * std::sin(Angle), CentreY + u * std::sin(Angle) + v * std::cos(Angle)};
}
QPointF Croisement(int i, int j) { return DeLaGrille(i * Pas, j * Pas); }

QImage Grille() {
  QImage image(Largeur, Hauteur, QImage::Format_RGB32);
  for (int ligne = 0; ligne < Hauteur; ++ligne) {
    auto* p = reinterpret_cast<QRgb*>(image.scanLine(ligne));
    for (int x = 0; x < Largeur; ++x) {
      const double dx = x + 0.5 - CentreX, dy = Hauteur - ligne - 0.5 - CentreY;
      const double u = dx * std::cos(Angle) + dy * std::sin(Angle), v = -dx * std::sin(Angle) + dy * std::cos(Angle);
      const auto surLigne = [](double w) { return std::abs(w - Pas * std::round(w / Pas)) <= 1.5; };
      p[x] = surLigne(u) || surLigne(v) ? qRgb(255, 0, 0) : qRgb(255, 255, 255);
    }
  }
  return image;
}

bool Rouge(QRgb c) { return qRed(c) >= 200 && qGreen(c) <= 90 && qBlue(c) <= 90; }
bool Blanc(QRgb c) { return (c & 0xFFFFFF) == 0xFFFFFF; }

// Whether a pixel of the square of half side r around (x, y) passes.
template <class F>
bool Autour(const QImage& image, int x, int y, int r, F&& f) {
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (image.valid(x + dx, y + dy) && f(image.pixel(x + dx, y + dy))) return true;
  return false;
}

// A grid line met in the grab across a short stretch of it: how far the
// red of the line lies from where it is expected (the mean signed distance
// of the red pixels' centres from the expected line, in pixels), or masked
// when the survey's drawing covers a pixel of the stretch.  Positions are
// those of the view transform, whose screen pixel x covers [x, x + 1): the
// pixel's centre is at x + 0.5.
struct Traversee {
  bool masquee = false;
  std::optional<double> ecart;
};

// The stretch: `demi_long` pixels either side of `centre` along the line
// (unit direction `le_long`), `demi_large` across it (unit `travers`).
Traversee Traverse(const QImage& avant, const QImage& apres, QPointF centre, QPointF le_long, QPointF travers,
                   double demi_long, double demi_large) {
  Traversee t;
  const double r = demi_long + demi_large;
  double somme = 0;
  int rouges = 0;
  for (int y = static_cast<int>(std::floor(centre.y() - r)); y <= static_cast<int>(std::ceil(centre.y() + r)); ++y)
    for (int x = static_cast<int>(std::floor(centre.x() - r)); x <= static_cast<int>(std::ceil(centre.x() + r)); ++x) {
      const QPointF d = QPointF(x + 0.5, y + 0.5) - centre;
      const double a = QPointF::dotProduct(d, le_long), b = QPointF::dotProduct(d, travers);
      if (std::abs(a) > demi_long || std::abs(b) > demi_large) continue;
      if (!avant.valid(x, y) || !Blanc(avant.pixel(x, y))) {
        t.masquee = true;
        return t;
      }
      if (Rouge(apres.pixel(x, y))) {
        somme += b;
        ++rouges;
      }
    }
  if (rouges > 0) t.ecart = somme / rouges;
  return t;
}

// The ground point of an image point through the two point pairs of a map
// (a similarity: the complex ratio of the pairs).
foundation::TPointTopo SolDeLImage(const editor::TImageNotes& n, QPointF p) {
  const double ix = n.PointsImage[1].X - n.PointsImage[0].X, iy = n.PointsImage[1].Y - n.PointsImage[0].Y;
  const double tx = n.PointsTerrain[1].X - n.PointsTerrain[0].X, ty = n.PointsTerrain[1].Y - n.PointsTerrain[0].Y;
  const double d = ix * ix + iy * iy;
  const double a = (tx * ix + ty * iy) / d, b = (ty * ix - tx * iy) / d;
  const double px = p.x() - n.PointsImage[0].X, py = p.y() - n.PointsImage[0].Y;
  return Sol(n.PointsTerrain[0].X + a * px - b * py, n.PointsTerrain[0].Y + b * px + a * py);
}

// The plan view's transform of a ground point before its rounding to whole
// pixels (PtTopoVersEcran gives the nearest pixel).
QPointF Ecran(const foundation::TPointTopo& g) {
  const auto& v = foundation::ContexteFoundation().Vue;
  const QPointF e(((g.X - v.Xmin) - v.XDebVue) * v.EchelleVue, (v.YDebVue - (g.Y - v.Ymin)) * v.EchelleVue);
  const TPoint arrondi = foundation::PtTopoVersEcran(g);
  // Half a pixel, and the drawing unit (a millimetre) the ground point is
  // rounded to first.
  const double ecart = 0.5 + v.EchelleVue / foundation::FacteurDessin + 1e-9;
  EXPECT_LE(std::abs(e.x() - arrondi.X), ecart);
  EXPECT_LE(std::abs(e.y() - arrondi.Y), ecart);
  return e;
}

// A press and release of the left button at a point of the widget; with
// `double`, the double click that follows a first click.
void Clic(QWidget* w, QPointF e, bool deux = false) {
  const auto envoie = [&](QEvent::Type t) {
    const bool appui = t != QEvent::MouseButtonRelease;
    QMouseEvent m(t, e, w->mapToGlobal(e), Qt::LeftButton, appui ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &m);
  };
  envoie(QEvent::MouseButtonPress);
  envoie(QEvent::MouseButtonRelease);
  if (!deux) return;
  envoie(QEvent::MouseButtonDblClick);
  envoie(QEvent::MouseButtonRelease);
}

// The text typed into the edit, over what it held.
void Tape(QLineEdit* e, const QString& texte) {
  e->setFocus();
  e->selectAll();
  QKeyEvent efface(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QApplication::sendEvent(e, &efface);
  for (const QChar c : texte) {
    const int touche = c == '.' ? Qt::Key_Period : (c == '-' ? Qt::Key_Minus : Qt::Key_0 + (c.unicode() - '0'));
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, QString(c));
    QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier, QString(c));
    QApplication::sendEvent(e, &appui);
    QApplication::sendEvent(e, &relache);
  }
}

// Every crossing on screen lies where the calibration puts it: each of its
// two lines, met across a short stretch a little way out along the other,
// lies within a pixel of where it is expected; the middles of the cells are
// not grid.  Only places the survey's own drawing leaves white in `avant`
// are probed.
void Sonde(const QImage& avant, const QImage& apres, const editor::TImageNotes& carte) {
  const auto ecran = [&](QPointF p) { return Ecran(SolDeLImage(carte, p)); };
  const auto unitaire = [](QPointF d) { return d / std::hypot(d.x(), d.y()); };
  const auto dedans = [](QPointF p, double marge) {
    return p.x() > marge && p.y() > marge && p.x() < Largeur - marge && p.y() < Hauteur - marge;
  };
  // Screen pixels per image pixel; the lines are 3 image pixels wide.
  const double k = std::hypot(ecran(QPointF(1, 0)).x() - ecran(QPointF(0, 0)).x(),
                              ecran(QPointF(1, 0)).y() - ecran(QPointF(0, 0)).y());
  const double demiLigne = 1.5 * k;
  int croisements = 0, milieux = 0;
  double pire = 0;
  for (int i = -12; i <= 12; ++i)
    for (int j = -12; j <= 12; ++j) {
      if (const QPointF m = DeLaGrille((i + 0.5) * Pas, (j + 0.5) * Pas); dedans(m, 10)) {
        const QPointF e = ecran(m);
        const int x = static_cast<int>(std::floor(e.x())), y = static_cast<int>(std::floor(e.y()));
        if (x >= 3 && y >= 3 && x < apres.width() - 3 && y < apres.height() - 3 &&
            !Autour(avant, x, y, 2, [](QRgb c) { return !Blanc(c); })) {
          ++milieux;
          EXPECT_FALSE(Autour(apres, x, y, 1, Rouge)) << "cell " << i << "," << j << " at " << x << "," << y;
        }
      }
      const QPointF c = Croisement(i, j);
      if (!dedans(c, 20)) continue;
      const QPointF e = ecran(c);
      // The screen directions of the grid's two lines.
      const QPointF a = unitaire(ecran(DeLaGrille(i * Pas + Pas, j * Pas)) - e);
      const QPointF b = unitaire(ecran(DeLaGrille(i * Pas, j * Pas + Pas)) - e);
      // The line along `le_long`, met on both sides of the crossing past
      // the other line.
      std::vector<Traversee> t;
      for (const auto& [le_long, travers] : {std::pair{a, b}, std::pair{b, a}})
        for (const double s : {-1.0, 1.0})
          t.push_back(Traverse(avant, apres, e + s * (demiLigne + 5) * le_long, le_long, travers, 3, demiLigne + 4));
      if (std::any_of(t.begin(), t.end(), [](const Traversee& x) { return x.masquee; })) continue;
      ++croisements;
      for (const Traversee& x : t) {
        if (!x.ecart) {
          ADD_FAILURE() << "no grid line at crossing " << i << "," << j << " at " << e.x() << "," << e.y();
          continue;
        }
        pire = std::max(pire, std::abs(*x.ecart));
        EXPECT_LE(std::abs(*x.ecart), 1.0) << "crossing " << i << "," << j << " at " << e.x() << "," << e.y();
      }
    }
  EXPECT_GE(croisements, 20);
  EXPECT_GE(milieux, 20);
  std::cout << croisements << " crossings probed, the farthest line " << pire << " px from its place\n";
}

class CarteCaleeFenetre : public ::testing::Test {
 protected:
  void SetUp() override {
    f.show();
    r = ImporteOlivier(f, env);
    image = env.dossier.Fichier("grille.png");
    ASSERT_TRUE(Grille().save(QString::fromStdString(image)));
  }

  Environnement env;
  platform::QtRasterLoader chargeur;
  platform::ScopedRasterLoader gardeChargeur{chargeur};
  TFichePrincipale f{FabriqueSurvey(), {}};
  survey::TReseau* r = nullptr;
  std::string image;
};

// The crossings clicked, and the ground each is given: `metres` a pixel,
// the turn of the scan undone, the image's centre on `centre`.
struct PointClique {
  int i, j;
};
constexpr PointClique Cliques[] = {{-7, -5}, {7, -5}, {7, 5}, {-7, 5}};

struct Terrain {
  foundation::TPointTopo centre;
  double metres;
};

foundation::TPointTopo SolVoulu(const Terrain& t, int i, int j) {
  return Sol(t.centre.X + t.metres * Pas * i, t.centre.Y + t.metres * Pas * j);
}

// Runs the calibration once its window is shown: the clicks, then each
// row's coordinates typed in its point dialog, then OK.
void CaleLaCarte(const Terrain& terrain, bool& cale) {
  QTimer::singleShot(0, [terrain, &cale] {
    auto* fiche = qobject_cast<editor::TFicheCaleRaster*>(QApplication::activeModalWidget());
    ASSERT_NE(fiche, nullptr);
    QApplication::processEvents();
    const auto& v = foundation::ContexteFoundation().Vue;
    for (const PointClique& c : Cliques) {
      const QPointF p = Croisement(c.i, c.j);
      Clic(fiche->BaseDessin, QPointF((p.x() - v.XDebVue) * v.EchelleVue, (v.YDebVue - p.y()) * v.EchelleVue));
    }
    ASSERT_EQ(fiche->CalageTmp->PointsImage.Count(), 4);
    QTimer::singleShot(0, [terrain, &cale] {
      auto* d = qobject_cast<editor::TSaisieCalageDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      EXPECT_FALSE(d->BoutonOK->isEnabled());
      for (int k = 0; k < 4; ++k) {
        QTreeWidgetItem* ligne = d->ListeCalage->topLevelItem(k);
        const foundation::TPointTopo sol = SolVoulu(terrain, Cliques[k].i, Cliques[k].j);
        bool tape = false;
        QTimer::singleShot(0, [sol, &tape] {
          auto* p = qobject_cast<editor::TCoordClgDlg*>(QApplication::activeModalWidget());
          ASSERT_NE(p, nullptr);
          Tape(p->CadreSaisieCoord->EditX, QString::number(sol.X, 'f', 2));
          Tape(p->CadreSaisieCoord->EditY, QString::number(sol.Y, 'f', 2));
          tape = true;
          p->BoutonOK->click();
        });
        Clic(d->ListeCalage->viewport(), d->ListeCalage->visualItemRect(ligne).center(), true);
        EXPECT_TRUE(tape) << "row " << k;
      }
      EXPECT_TRUE(d->BoutonOK->isEnabled());
      cale = true;
      d->BoutonOK->click();
    });
    fiche->ValidBtn->click();
  });
}

}  // namespace

TEST_F(CarteCaleeFenetre, GrilleAuxPositionsDuCalageEtDocumentRelu) {
  ASSERT_NE(r, nullptr);
  bool vu = false, cale = false;
  editor::TImageNotes* carte = nullptr;
  SurLaVue<views::TFicheVisuPlan>(
      [&](views::TFicheVisuPlan& v) {
        // The map's centre on the centre of the view, eight grid cells
        // across its width.
        Terrain terrain;
        foundation::EcranVersPtTopo({v.BaseDessin->width() / 2, v.BaseDessin->height() / 2}, terrain.centre);
        foundation::TPointTopo gauche, droite;
        foundation::EcranVersPtTopo({0, 0}, gauche);
        foundation::EcranVersPtTopo({v.BaseDessin->width(), 0}, droite);
        terrain.metres = std::round((droite.X - gauche.X) / (8 * Pas) * 1000) / 1000;
        ASSERT_GT(terrain.metres, 0.001);
        const QImage avant = v.BaseDessin->grab().toImage();
        env.Dialogues().QueueFile(image, 1);
        CaleLaCarte(terrain, cale);
        Controle<QToolButton>(v, "ImagePlusBtn")->click();
        ASSERT_TRUE(cale);
        editor::TListeNotes* cartes = editor::ContexteEditor().Cartes.CartesReseau;
        ASSERT_NE(cartes, nullptr);
        ASSERT_EQ(cartes->Count(), 1);
        EXPECT_EQ(editor::ContexteEditor().Cartes.NumCarteActive, 0);
        carte = cartes->UneNote(0);
        EXPECT_EQ(carte->NomImage, image);
        // The fit is near the truth (the clicks fall on screen pixels of a
        // window that shows the whole image).
        for (const PointClique& c : Cliques) {
          const foundation::TPointTopo g = SolDeLImage(*carte, Croisement(c.i, c.j));
          const foundation::TPointTopo voulu = SolVoulu(terrain, c.i, c.j);
          EXPECT_NEAR(g.X, voulu.X, 2 * terrain.metres) << c.i << "," << c.j;
          EXPECT_NEAR(g.Y, voulu.Y, 2 * terrain.metres) << c.i << "," << c.j;
        }

        QApplication::processEvents();
        Sonde(avant, v.BaseDessin->grab().toImage(), *carte);
      },
      vu);
  Controle<QToolButton>(f, "ButtonPlan")->click();
  ASSERT_TRUE(vu);
  ASSERT_NE(carte, nullptr);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  const std::array<TPoint, 2> pixels = carte->PointsImage;
  const std::array<foundation::TPointTopo, 2> sols = carte->PointsTerrain;

  // Saved, opened again: the same map with the same calibration, written
  // back to the same bytes.
  const std::string premier = env.dossier.Fichier("carte.cav"), second = env.dossier.Fichier("carte2.cav");
  env.Dialogues().QueueFile(premier, 1);
  Controle<QAction>(f, "Enregistrersous")->trigger();
  env.Dialogues().QueueFile(premier, 1);
  essai::Clique(f, "OuvreButton");
  editor::TListeNotes* cartes = editor::ContexteEditor().Cartes.CartesReseau;
  ASSERT_NE(cartes, nullptr);
  ASSERT_EQ(cartes->Count(), 1);
  const editor::TImageNotes& relue = *cartes->UneNote(0);
  EXPECT_EQ(relue.NomImage, image);
  EXPECT_EQ(cartes->NoteActive, 0);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(relue.PointsImage[k].X, pixels[k].X) << k;
    EXPECT_EQ(relue.PointsImage[k].Y, pixels[k].Y) << k;
    EXPECT_EQ(relue.PointsTerrain[k].X, sols[k].X) << k;
    EXPECT_EQ(relue.PointsTerrain[k].Y, sols[k].Y) << k;
  }
  env.Dialogues().QueueFile(second, 1);
  Controle<QAction>(f, "Enregistrersous")->trigger();
  EXPECT_TRUE(LitOctets(second) == LitOctets(premier));
  env.Dialogues().QueueAnswer(platform::Answer::No);
  f.close();
}
