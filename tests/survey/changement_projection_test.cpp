// The network's change of coordinate system: every object holding ground
// coordinates converted, checked against PROJ's cs2cs built from the
// catalogue's own lines; all or nothing when a system is unknown.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/ports_dessin.h"
#include "editor/config.h"
#include "editor/image_notes.h"
#include "projections/contexte_projections.h"
#include "projections/datum.h"
#include "projections/services.h"
#include "tests/projections/oracle_proj.h"
#include "tests/support/oracles.h"
#include "tests/survey/environnement_document.h"
#include "views/mise_en_page.h"
#include "views/page_semis.h"
#include "editor/contexte_editor.h"
#include "views/contexte_views.h"

namespace {

using namespace survey;
using testsurvey::EnvironnementDocument;

// The words of a catalogue line after its '=': quoted texts and bare words.
std::vector<std::string> Mots(const std::string& ligne) {
  // Characters before the first '=' are skipped, and a line without '=' yields no words; spaces
  // only separate words and are never kept.
  std::vector<std::string> mots;
  size_t i = ligne.find('=');
  if (i == std::string::npos) return mots;
  ++i;
  while (i < ligne.size()) {
    if (ligne[i] == ' ') {
      ++i;
    } else if (ligne[i] == '"') {
      // A quoted text runs to the next quote and is stored without its quotes, so it may hold
      // spaces; scanning resumes just past the closing quote.
      const size_t fin = ligne.find('"', i + 1);
      mots.push_back(ligne.substr(i + 1, fin - i - 1));
      i = fin + 1;
    } else {
      // A bare word ends at the next space or at the end of the line, whichever comes first.
      const size_t fin = std::min(ligne.find(' ', i), ligne.size());
      mots.push_back(ligne.substr(i, fin - i));
      i = fin;
    }
  }
  return mots;
}

// "2°20'14.025''", "46°30'", "3°" or "52g" in degrees.
double Degres(const std::string& texte) {
  // A trailing 'g' marks grades, converted by 0.9, so "52g" gives 46.8 degrees.
  if (!texte.empty() && texte.back() == 'g') return std::stod(texte.substr(0, texte.size() - 1)) * 0.9;
  // Each number found is divided by the current unit, which grows by 60 after each one: degrees,
  // then minutes, then seconds, so "46°30'" gives 46 + 30/60 = 46.5.
  double valeur = 0, unite = 1;
  std::string nombre;
  for (size_t i = 0; i < texte.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(texte[i]);
    if (std::isdigit(c) || c == '.' || c == '-') {
      nombre += texte[i];
      continue;
    }
    if (!nombre.empty()) {
      valeur += std::stod(nombre) / unite;
      unite *= 60;
      nombre.clear();
    }
  }
  // A number still pending at the end of the text, as in "46°30" with no closing mark, is added at
  // its own rank.
  if (!nombre.empty()) valeur += std::stod(nombre) / unite;
  return valeur;
}

std::string Num(double x) {
  std::ostringstream o;
  // Fifteen significant digits keep the degree values passed to PROJ close enough for the test's
  // 1e-3 comparison.
  o.precision(15);
  o << x;
  return o.str();
}

// The PROJ definition of a Lambert system of the catalogue, from its own
// projection, datum and ellipsoid lines (a seed datum is WGS84).
std::string DefinitionProj(const std::string& nom) {
  const std::vector<std::string> p = Mots(projections::LigneProjection(nom));
  const std::vector<std::string> d = Mots(projections::LigneDatumProjection(nom));
  const std::vector<std::string> e = Mots(projections::LigneEllipsoideProjection(nom));
  // When the datum or ellipsoid line has too few words, the definition falls back to WGS84 with a
  // zero shift.
  std::string figure = oracle::Figure(projections::AWGS84, projections::EWGS84) + " +towgs84=0,0,0";
  if (d.size() >= 6 && e.size() >= 4)
    figure = oracle::Figure(std::stod(e[2]), std::stod(e[3])) + " +towgs84=" + d[3] + "," + d[4] + "," + d[5];
  const std::string ligne = projections::LigneProjection(nom);
  // A tangent system has a single standard parallel, which is also the latitude of origin, and
  // carries its own scale factor k_0.
  if (ligne.find("Tangent") != std::string::npos && p.size() >= 8) {
    // name, description, datum, k0, x0, y0, longitude, latitude
    const std::string lat = Num(Degres(p[7]));
    return "+proj=lcc +lat_1=" + lat + " +lat_0=" + lat + " +lon_0=" + Num(Degres(p[6])) + " +k_0=" + p[3] +
           " +x_0=" + p[4] + " +y_0=" + p[5] + " " + figure;
  }
  // Any other system is taken as secant, with two standard parallels and no scale factor.
  if (p.size() >= 9)  // name, description, datum, x0, y0, longitude, latitude, parallels
    return "+proj=lcc +lat_0=" + Num(Degres(p[6])) + " +lon_0=" + Num(Degres(p[5])) + " +lat_1=" +
           Num(Degres(p[7])) + " +lat_2=" + Num(Degres(p[8])) + " +x_0=" + p[3] + " +y_0=" + p[4] + " " + figure;
  // An empty result means neither line shape matched; the test refuses to run cs2cs on it.
  return {};
}

// A drawing configuration holding backgrounds, as the document composes it.
class ConfigAvecFonds : public drawing::TConfigDessin {
 public:
  // Writing, reading and the change of projection are all forwarded to the held editor
  // configuration, so converting the drawing's configuration reaches the background notes it
  // holds.
  bool EcritObjet(foundation::TFlux& f) override { return Config.EcritObjet(f); }
  bool LitObjet(foundation::TFlux& f) override { return Config.LitObjet(f); }
  void ChangeProjectionConfig(const std::string& a, int32_t af, const std::string& n, int32_t nf) override {
    Config.ChangeProjectionConfig(a, af, n, nf);
  }
  editor::TConfig Config;
};

// The image is calibrated by two point pairs: image point 1 at 2000, 1500 matches a ground point
// 1000.5 east and 750.25 south of ground point 0.
std::unique_ptr<editor::TImageNotes> Image(const char* nom, double x, double y) {
  auto im = std::make_unique<editor::TImageNotes>();
  im->NomImage = nom;
  im->PointsImage[1].X = 2000;
  im->PointsImage[1].Y = 1500;
  im->PointsTerrain[0].X = x;
  im->PointsTerrain[0].Y = y;
  im->PointsTerrain[1].X = x + 1000.5;
  im->PointsTerrain[1].Y = y - 750.25;
  return im;
}

// Every ground point of the network, in a fixed order.
struct ReseauGeoreference {
  ReseauGeoreference() {
    // The surface cavity must exist before UneCavite(0) is used for the two surface points below.
    r.CreeCaviteSurface();
    for (auto [nom, x, y] : {std::tuple{"E1", 600000.0, 2200000.0}, std::tuple{"E2", 650500.25, 2150250.5}}) {
      auto p = std::make_unique<TPointSpeleo>();
      p->DesignPTopo = nom;
      p->TypePoint = PointSurface;
      p->X = x;
      p->Y = y;
      p->GalduPt = r.UneCavite(0)->UneGalerie(0);
      r.UneCavite(0)->UneGalerie(0)->Points.Add(std::move(p));
    }
    auto c = std::make_unique<TCavite>();
    c->NomCavite = "Grotte";
    // The added cavity stays owned by the network; only a pointer is kept to reach its calibration
    // points.
    cavite = r.AjouteCavite(std::move(c));
    cavite->AjouteGalerie("");
    cavite->CalageDigitPlani.PointsTerrain.AjoutePoint(610000.5, 2210000.25);
    cavite->CalageDigitPlani.PointsTerrain.AjoutePoint(611000, 2209000);

    auto mep = std::make_unique<views::TMiseEnPage>();
    mep->Design = "Plan";
    mep->Echelle = 1000;
    auto page = std::make_unique<views::TPageSemis>();
    page->PointHautReel.X = 601000;
    page->PointHautReel.Y = 2201000;
    page->PointBasReel.X = 602000;
    page->PointBasReel.Y = 2200000;
    mep->ListePages.Add(std::move(page));
    // The layout is registered in the first list of the global views context, which Points reads
    // back through index 0.
    views::AjouteMiseEnPage(*views::ContexteViews().MisesEnPage.ListesMisesEnPage[0], std::move(mep));
    // The network map lives in the global editor context, not in the network, so the conversion
    // has to reach objects outside the network itself.
    editor::ContexteEditor().Cartes.CartesReseau->Add(Image("carte.jpg", 590000, 2190000));

    // Only a drawing annex carries the plan drawing; if the cast fails, fonds stays null and
    // Points leaves out the background.
    auto* annexe = dynamic_cast<drawing::TAnnexeDessinCavite*>(cavite->Annexe.get());
    EXPECT_TRUE(annexe);
    if (annexe) {
      auto config = std::make_unique<ConfigAvecFonds>();
      config->Config.ListeNotes.Add(Image("fond.jpg", 605000, 2205000));
      // This pointer stays valid only while the annex's drawing data keeps the configuration moved
      // into it on the next line.
      fonds = &config->Config;
      annexe->LeDessinPlani->ListeDonneesDessin.LaConfig = std::move(config);
    }
  }

  // The order is fixed so that each index in the before and after vectors names the same object:
  // page top, page bottom, map ground points, background ground points.
  std::vector<foundation::TPointTopo*> Points() {
    std::vector<foundation::TPointTopo*> v;
    views::TPageSemis* page = views::MiseEnPageDeListe(views::ContexteViews().MisesEnPage.ListesMisesEnPage[0], 0)->UnePage(0);
    v.push_back(&page->PointHautReel);
    v.push_back(&page->PointBasReel);
    for (auto& t : editor::ContexteEditor().Cartes.CartesReseau->UneNote(0)->PointsTerrain) v.push_back(&t);
    if (fonds)
      for (auto& t : fonds->ListeNotes.UneNote(0)->PointsTerrain) v.push_back(&t);
    return v;
  }
  // X and Y of every ground point, the surface points and the calibration first.
  std::vector<std::array<double, 2>> Coordonnees() {
    std::vector<std::array<double, 2>> v;
    for (const TPointSpeleo* p : *r.LesPointsSurface()) v.push_back({p->X, p->Y});
    for (const foundation::TObjetTopo* p : cavite->CalageDigitPlani.PointsTerrain) v.push_back({p->X, p->Y});
    for (const foundation::TPointTopo* p : Points()) v.push_back({p->X, p->Y});
    return v;
  }
  // Both the network and its configuration are serialised and concatenated, so a change in either
  // shows up as a byte difference.
  std::string Octets() {
    foundation::TFluxMemoire f, g;
    EXPECT_TRUE(r.Ecrit(f));
    EXPECT_TRUE(r.EcritConfig(g));
    return f.Octets() + g.Octets();
  }

  TReseau r;
  TCavite* cavite = nullptr;
  editor::TConfig* fonds = nullptr;
};

TEST(ChangementProjection, ChaqueObjetSelonCs2cs) {
  EnvironnementDocument env;
  projections::GardeProjections catalogue;
  ReseauGeoreference n;
  const auto avant = n.Coordonnees();
  // Ten coordinates: two surface points, two calibration points, two page corners, two map points
  // and two background points.
  ASSERT_EQ(avant.size(), 10u);
  ASSERT_TRUE(n.r.ChangeProjection("LT 2+", -1, -1, "LT 93"));
  EXPECT_TRUE(env.Dialogues.Messages().empty());
  const auto apres = n.Coordonnees();
  // Each X must move by more than 1000, which shows every object was converted, not just some of
  // them.
  for (size_t i = 0; i < avant.size(); ++i) EXPECT_GT(std::abs(apres[i][0] - avant[i][0]), 1000) << i;

  EXIGE_PROGRAMMES("cs2cs");
  oracle::AnnonceOracle("cs2cs, LT 2+ to LT 93 from the catalogue lines");
  const std::string de = DefinitionProj("LT 2+"), vers = DefinitionProj("LT 93");
  ASSERT_FALSE(de.empty());
  ASSERT_FALSE(vers.empty());
  // cs2cs converts the original coordinates with definitions built from the catalogue's own lines,
  // and each converted value must agree within 1e-3.
  const auto attendu = oracle::Cs2cs(de, vers, avant);
  ASSERT_TRUE(attendu);
  for (size_t i = 0; i < avant.size(); ++i) {
    EXPECT_NEAR(apres[i][0], (*attendu)[i][0], 1e-3) << i;
    EXPECT_NEAR(apres[i][1], (*attendu)[i][1], 1e-3) << i;
  }
}

TEST(ChangementProjection, SystemeInconnuNeChangeRien) {
  EnvironnementDocument env;
  projections::GardeProjections catalogue;
  struct Cas {
    const char* ancien;
    const char* nouveau;
  } cas[] = {{"LT 2+", "Inconnu"}, {"Nulle part", "LT 93"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.ancien) + " -> " + c.nouveau);
    ReseauGeoreference n;
    // Clearing first makes the single-message check below count only this case's messages.
    env.Dialogues.Clear();
    const std::string avant = n.Octets();
    EXPECT_FALSE(n.r.ChangeProjection(c.ancien, -1, -1, c.nouveau));
    // Unchanged bytes prove that nothing was converted, even partially, before the failure.
    EXPECT_EQ(n.Octets(), avant);
    ASSERT_EQ(env.Dialogues.Messages().size(), 1u);
    // The message must name whichever system is not known to the catalogue.
    const std::string inconnu = std::string(c.ancien) == "LT 2+" ? c.nouveau : c.ancien;
    EXPECT_NE(env.Dialogues.Messages()[0].find("le système " + inconnu), std::string::npos)
        << env.Dialogues.Messages()[0];
  }
  // Independent coordinates on one side: nothing to convert, no message.
  ReseauGeoreference n;
  env.Dialogues.Clear();
  const std::string avant = n.Octets();
  // An empty source system gives success with no conversion and no message.
  EXPECT_TRUE(n.r.ChangeProjection("", -1, -1, "LT 93"));
  EXPECT_EQ(n.Octets(), avant);
  EXPECT_TRUE(env.Dialogues.Messages().empty());
}

}  // namespace
