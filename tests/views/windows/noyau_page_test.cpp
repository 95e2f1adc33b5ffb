// The view of the windows that show a printed page (the print preview, the
// layout editor) without their widgets: the page fitted whole and centred
// with its margin, drawn where the view puts it with grey around the sheet,
// "+" then "[ ]" back to the fitted page, the fit following the paint box
// until the view is changed, the wheel about the cursor, and the views that
// would lose the page brought back to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "foundation/contexte_foundation.h"
#include "platform/qt/qt_canvas.h"
#include "tests/views/windows/outils_fenetres.h"
#include "views/noyau_page.h"
#include "survey/reseau_tenu.h"

namespace {

using namespace essaifenetres;
using views::TNoyauPage;

constexpr double M = TNoyauPage::MargePage;

// A white page of l x h preview pixels in a paint box of w x h pixels.
class VuePage : public TNoyauPage {
 public:
  VuePage(int32_t w, int32_t h, int32_t largeurPage, int32_t hauteurPage) : TNoyauPage(survey::TReseauTenu()) {
    FixeTailleBoite(w, h);
    CalageNotes = true;
    ImageScan = std::make_unique<platform::QtCanvas>(largeurPage, hauteurPage);
    auto& v = foundation::ContexteFoundation().Vue;
    v.LargeurRaster = largeurPage;
    v.HauteurRaster = hauteurPage;
  }
  platform::Colour Pixel(int32_t x, int32_t y) const { return BmpDessin->Pixel(x, y); }
};

// The page's rectangle on the screen as the view puts it (left, top, right,
// bottom), and its middle.
struct Ecran {
  double g, h, d, b;
  double Mx() const { return (g + d) / 2; }
  double My() const { return (h + b) / 2; }
};
Ecran PageALEcran() {
  const auto& v = foundation::ContexteFoundation().Vue;
  const double e = v.EchelleVue;
  return {-v.XDebVue * e, (v.YDebVue - v.HauteurRaster) * e, (v.LargeurRaster - v.XDebVue) * e, v.YDebVue * e};
}

class NoyauPage : public Fenetres {};

// The page whole, centred, its margin on the tighter side; white where the
// view puts it, grey just outside each of its edges.
TEST_F(NoyauPage, PageAjusteeCentreeEtSonBord) {
  struct Cas {
    const char* nom;
    int32_t W, H, l, h;
  };
  const Cas cas[] = {
      {"page haute, boîte large", 800, 600, 827, 1169},
      {"page large, boîte haute", 400, 900, 1169, 827},
      {"page petite", 1000, 700, 210, 297},
  };
  for (const Cas& c : cas) {
    VuePage f(c.W, c.H, c.l, c.h);
    f.AjustePage();
    ASSERT_TRUE(f.PageAjustee()) << c.nom;
    const Ecran p = PageALEcran();
    EXPECT_GE(p.g, M - 1e-6) << c.nom;
    EXPECT_GE(p.h, M - 1e-6) << c.nom;
    EXPECT_LE(p.d, c.W - M + 1e-6) << c.nom;
    EXPECT_LE(p.b, c.H - M + 1e-6) << c.nom;
    EXPECT_NEAR(std::min(p.g, p.h), M, 1e-6) << c.nom;
    EXPECT_NEAR(p.Mx(), c.W / 2.0, 1e-6) << c.nom;
    EXPECT_NEAR(p.My(), c.H / 2.0, 1e-6) << c.nom;
    const int32_t mx = static_cast<int32_t>(p.Mx()), my = static_cast<int32_t>(p.My());
    const struct {
      const char* bord;
      int32_t xi, yi, xo, yo;
    } bords[] = {
        {"gauche", static_cast<int32_t>(p.g) + 2, my, static_cast<int32_t>(p.g) - 2, my},
        {"droit", static_cast<int32_t>(p.d) - 2, my, static_cast<int32_t>(p.d) + 2, my},
        {"haut", mx, static_cast<int32_t>(p.h) + 2, mx, static_cast<int32_t>(p.h) - 2},
        {"bas", mx, static_cast<int32_t>(p.b) - 2, mx, static_cast<int32_t>(p.b) + 2},
    };
    for (const auto& b : bords) {
      EXPECT_EQ(f.Pixel(b.xi, b.yi), platform::kWhite) << c.nom << ", bord " << b.bord;
      EXPECT_EQ(f.Pixel(b.xo, b.yo), TNoyauPage::CouleurHorsPage) << c.nom << ", bord " << b.bord;
    }
  }
}

// "+" zooms about the view's middle, which stays on the page's middle; "[ ]"
// gives the fitted view back exactly; "-" then "[ ]" too.
TEST_F(NoyauPage, PlusPuisToutRendLaPageAjustee) {
  VuePage f(800, 600, 827, 1169);
  f.AjustePage();
  const views::TParamZoom ajustee = f.VueCourante();
  const double e0 = foundation::ContexteFoundation().Vue.EchelleVue;
  for (double facteur : {2.0 / 3.0, 1.5}) {
    f.ZoomeValeur(facteur);
    f.ZoomeValeur(facteur);
    EXPECT_FALSE(f.PageAjustee()) << facteur;
    const Ecran p = PageALEcran();
    EXPECT_NEAR(p.Mx(), 400, 1e-6) << facteur;
    EXPECT_NEAR(p.My(), 300, 1e-6) << facteur;
    if (facteur < 1) {
      EXPECT_GT(foundation::ContexteFoundation().Vue.EchelleVue, 2 * e0) << facteur;
      // The middle of the box shows the page, not the grey around it.
      EXPECT_EQ(f.Pixel(400, 300), platform::kWhite);
    }
    f.ZoomTotal();
    EXPECT_TRUE(f.PageAjustee()) << facteur;
    EXPECT_EQ(f.VueCourante(), ajustee) << facteur;
    EXPECT_DOUBLE_EQ(foundation::ContexteFoundation().Vue.EchelleVue, e0) << facteur;
  }
}

// The fitted view follows the paint box's size; once the view is zoomed it
// keeps its scale when the box changes.
TEST_F(NoyauPage, LaPageAjusteeSuitLaBoite) {
  VuePage f(800, 600, 827, 1169);
  f.AjustePage();
  f.FixeTailleBoite(1100, 900);
  f.AfficheVue(true);
  EXPECT_TRUE(f.PageAjustee());
  Ecran p = PageALEcran();
  EXPECT_NEAR(p.h, M, 1e-6);
  EXPECT_NEAR(p.b, 900 - M, 1e-6);
  EXPECT_NEAR(p.Mx(), 550, 1e-6);
  f.ZoomeValeur(2.0 / 3.0);
  const double e = foundation::ContexteFoundation().Vue.EchelleVue;
  f.FixeTailleBoite(800, 600);
  f.AfficheVue(true);
  EXPECT_FALSE(f.PageAjustee());
  EXPECT_NE(foundation::ContexteFoundation().Vue.EchelleVue, TNoyauPage::EchelleAjustee(800, 600));
  EXPECT_GE(foundation::ContexteFoundation().Vue.EchelleVue, e * 600 / 900 - 1e-9);
}

// A wheel notch zooms about the cursor: the page point under it stays there.
TEST_F(NoyauPage, MoletteAutourDuCurseur) {
  VuePage f(800, 600, 827, 1169);
  f.AjustePage();
  const Ecran p = PageALEcran();
  const int32_t x = static_cast<int32_t>(p.g + (p.d - p.g) / 4), y = static_cast<int32_t>(p.h + (p.b - p.h) / 3);
  const auto sousLeCurseur = [&] {
    const auto& v = foundation::ContexteFoundation().Vue;
    return std::pair(v.XDebVue + x / v.EchelleVue, v.YDebVue - y / v.EchelleVue);
  };
  const auto avant = sousLeCurseur();
  const double e0 = foundation::ContexteFoundation().Vue.EchelleVue;
  f.FormMouseWheel(true, x, y);
  f.FormMouseWheel(true, x, y);
  EXPECT_NE(foundation::ContexteFoundation().Vue.EchelleVue, e0);
  const auto apres = sousLeCurseur();
  const double e = foundation::ContexteFoundation().Vue.EchelleVue;
  EXPECT_NEAR((apres.first - avant.first) * e, 0, 0.5);
  EXPECT_NEAR((apres.second - avant.second) * e, 0, 0.5);
}

// A page of 3000 x 4200 pixels (A4 at some 360 dpi) with a frame two pixels
// wide 100 pixels in, a row of one pixel across it at 2001 and a column at
// 1501: at the fitted view (some 7 page pixels a screen pixel, the page shrunk
// from a copy a quarter its size), zoomed in (from the page itself) and out
// (from a copy an eighth its size), each shows on every screen pixel it
// crosses.  (Sampled, they showed on one pixel in seven.)  The page given
// anew without its row shows without it: no shrunk copy of the former page.
TEST_F(NoyauPage, CadreEtTraitsFinsAChaqueZoom) {
  constexpr int32_t L = 3000, H = 4200;
  const auto page = [&](bool avecLigne) {
    auto p = std::make_unique<platform::QtCanvas>(L, H);
    p->Pen = {platform::kBlack, 2, platform::PenStyle::Solid, platform::PenMode::Copy};
    p->Brush.Style = platform::BrushStyle::Clear;
    p->Rectangle(100, 100, L - 100, H - 100);
    for (int32_t y = 100; y < H - 100; ++y) p->SetPixel(1501, y, platform::kBlack);
    if (avecLigne)
      for (int32_t x = 100; x < L - 100; ++x) p->SetPixel(x, 2001, platform::kBlack);
    return p;
  };
  VuePage f(800, 600, L, H);
  f.ChangeImagePage(page(true));
  // The screen pixel of a page pixel, and whether every screen pixel along
  // a page row (or column) from a to b is dark within a pixel of it.
  const auto ecran = [](double x, double y) {
    const auto& v = foundation::ContexteFoundation().Vue;
    return std::pair((x + 0.5 - v.XDebVue) * v.EchelleVue, (v.YDebVue - (H - y - 0.5)) * v.EchelleVue);
  };
  const auto sombre = [&](int32_t x, int32_t y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (x + dx >= 0 && x + dx < 800 && y + dy >= 0 && y + dy < 600 && f.Pixel(x + dx, y + dy) == platform::kBlack)
          return true;
    return false;
  };
  const auto trait = [&](bool ligne, double fixe, double a, double b) {
    int clairs = 0, vus = 0;
    const auto [x0, y0] = ligne ? ecran(a, fixe) : ecran(fixe, a);
    const auto [x1, y1] = ligne ? ecran(b, fixe) : ecran(fixe, b);
    for (int32_t t = static_cast<int32_t>(ligne ? x0 : std::min(y0, y1)) + 1;
         t < static_cast<int32_t>(ligne ? x1 : std::max(y0, y1)); ++t) {
      const int32_t x = ligne ? t : static_cast<int32_t>(x0), y = ligne ? static_cast<int32_t>(y0) : t;
      if (x < 0 || x >= 800 || y < 0 || y >= 600) continue;
      ++vus;
      clairs += !sombre(x, y);
    }
    return vus > 20 && clairs == 0;
  };
  struct Cas {
    const char* nom;
    double zoom;  // factor of the fitted view's size
  };
  for (const Cas& c : {Cas{"ajustée", 1}, Cas{"rapprochée", 0.4}, Cas{"éloignée", 1.9}}) {
    SCOPED_TRACE(c.nom);
    f.AjustePage();
    if (c.zoom != 1) f.ZoomeValeur(c.zoom);
    EXPECT_TRUE(trait(true, 2001, 150, L - 150)) << "la rangée";
    EXPECT_TRUE(trait(false, 1501, 150, H - 150)) << "la colonne";
    if (c.zoom < 1) continue;  // the frame out of the view
    EXPECT_TRUE(trait(true, 100, 150, L - 150)) << "le haut du cadre";
    EXPECT_TRUE(trait(false, L - 101, 150, H - 150)) << "le côté droit du cadre";
  }
  f.ChangeImagePage(page(false));
  f.AjustePage();
  EXPECT_FALSE(trait(true, 2001, 150, 1400)) << "la rangée d'une page précédente";
  EXPECT_TRUE(trait(false, 1501, 150, H - 150));
}

// Views that would lose the page: zoomed in and moved far away, the view
// stays on the page and its margin; zoomed far out, the page keeps half its
// fitted size and stays whole within its margin.
TEST_F(NoyauPage, LaPageResteEnVue) {
  struct Cas {
    const char* nom;
    double zoom;  // factor of the view's size
    double dx, dy;  // view units
  };
  const Cas cas[] = {
      {"loin à droite", 0.25, 1e6, 0},       {"loin à gauche", 0.25, -1e6, 0},
      {"loin en haut", 0.25, 0, 1e6},        {"loin en bas", 0.25, 0, -1e6},
      {"très loin en arrière", 100, 0, 0},   {"en arrière et loin", 100, 5e5, -5e5},
  };
  for (const Cas& c : cas) {
    VuePage f(800, 600, 827, 1169);
    f.AjustePage();
    const double e0 = foundation::ContexteFoundation().Vue.EchelleVue;
    auto& v = foundation::ContexteFoundation().Vue;
    v.LargeurVue *= c.zoom;
    v.HauteurVue *= c.zoom;
    v.XDebVue += c.dx;
    v.YDebVue += c.dy;
    ASSERT_TRUE(f.AfficheVue(true)) << c.nom;
    EXPECT_GE(v.EchelleVue, e0 / 2 - 1e-9) << c.nom;
    const Ecran p = PageALEcran();
    if (c.zoom < 1) {
      // The page beyond the box on every side but its margin.
      EXPECT_LE(p.g, M + 1e-6) << c.nom;
      EXPECT_LE(p.h, M + 1e-6) << c.nom;
      EXPECT_GE(p.d, 800 - M - 1e-6) << c.nom;
      EXPECT_GE(p.b, 600 - M - 1e-6) << c.nom;
      EXPECT_EQ(f.Pixel(400, 300), platform::kWhite) << c.nom;
    } else {
      EXPECT_GE(p.g, M - 1e-6) << c.nom;
      EXPECT_GE(p.h, M - 1e-6) << c.nom;
      EXPECT_LE(p.d, 800 - M + 1e-6) << c.nom;
      EXPECT_LE(p.b, 600 - M + 1e-6) << c.nom;
      EXPECT_EQ(f.Pixel(static_cast<int32_t>(p.Mx()), static_cast<int32_t>(p.My())), platform::kWhite) << c.nom;
    }
  }
}

}  // namespace
