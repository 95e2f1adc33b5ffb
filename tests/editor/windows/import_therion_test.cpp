// The Therion scrap import of the drawing editor, offscreen: M1b.th imported
// with the program's Therion reader, its plan editor opened, the scrap
// chosen in the scripted file dialog, its preview shown (the automatic
// calibration on the stations of the same names), then OK or Abandon.  The
// scrap stations land on the survey's, the wall anchors on the outline
// Therion itself draws for the same scrap (its DXF export, brought into our
// coordinates by the similarity between its stations and ours), the
// document saved and read back gives the same bytes; a cancelled dialog, a
// missing file and Abandon change nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_motifs.h"
#include "document/liaisons_modele.h"
#include "drawing/liste_mtf.h"
#include "drawing/motifs_therion.h"
#include "editor/contexte_editor.h"
#include "editor/therion/scrap_th2.h"
#include "editor/windows/fiche_dessin_general.h"
#include "editor/windows/fiche_import_dessin_th.h"
#include "formats/contexte_formats.h"
#include "formats/import/import_autres.h"
#include "formats/import/import_fichier_autre.h"
#include "foundation/contexte_foundation.h"
#include "foundation/flux.h"
#include "foundation/transformation_vue.h"
#include "platform/files.h"
#include "survey/cavite.h"
#include "survey/contexte_reseau.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "tests/editor/windows/outils_editeur.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/fixtures.h"
#include "tests/support/oracles.h"

namespace {

using enum drawing::TypeObjetDessin;

const testsupport::DossierFixtures kTherion("therion");
constexpr const char* kFiltreTh2 = "fichiers dessin Thérion (*.th2)|*.th2";
constexpr const char* kFiltreCav = "Fichiers Gravelune (*.cav)|*.cav";

// The plan editor whose scrap preview is handed to the test.
class EditeurTh : public editor::TFicheDessinGeneral {
 public:
  using editor::TFicheDessinGeneral::TFicheDessinGeneral;
  std::function<int(editor::TFicheImportDessinTh&)> Apercu;
  int OuvreFicheImportTh(editor::TFicheImportDessinTh& f) override { return Apercu ? Apercu(f) : 2; }
};

// The filter of the last file dialog opened.
std::string DernierFiltre(const platform::ScriptedDialogs& d) {
  for (auto it = d.Log().rbegin(); it != d.Log().rend(); ++it)
    if (it->event == platform::ScriptedDialogs::Event::Open) return it->options.Filter;
  return "";
}

// therion and dump3d are installed; when they are not, with CI=true, the test
// fails at the caller's line.
bool TherionPresent(const char* fichier = __builtin_FILE(), int ligne = __builtin_LINE()) {
  return testsupport::OraclesPresents({"therion", "dump3d"}, fichier, ligne);
}

// Therion's own placement of a map's points: its shapefile export of the
// plan (points2d.shp and its table), read record by record: each point's
// type, station name ("**" for the others) and coordinates.
struct PointTherion {
  std::string Type, Nom;
  double X = 0, Y = 0;
};

std::vector<PointTherion> PointsTherion(const std::string& dossier) {
  std::vector<PointTherion> r;
  testsupport::SortieOracle("cd '" + dossier + "' && therion thconfig 2>&1");
  std::string shp, dbf;
  if (!platform::ReadFile(dossier + "/plan_esri/points2d.shp", shp) ||
      !platform::ReadFile(dossier + "/plan_esri/points2d.dbf", dbf) || dbf.size() < 32)
    return r;
  const auto entier = [](const std::string& o, size_t k, int n, bool grand) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
      v |= static_cast<uint32_t>(static_cast<unsigned char>(o[k + static_cast<size_t>(grand ? n - 1 - i : i)])) << (8 * i);
    return v;
  };
  const uint32_t n = entier(dbf, 4, 4, false), entete = entier(dbf, 8, 2, false), taille = entier(dbf, 10, 2, false);
  std::map<std::string, std::pair<size_t, size_t>> colonnes;  // name: start, width
  for (size_t k = 32, position = 1; k + 32 <= entete && dbf[k] != '\r'; k += 32) {
    const size_t largeur = static_cast<unsigned char>(dbf[k + 16]);
    colonnes[dbf.substr(k, std::min<size_t>(11, dbf.find('\0', k) - k))] = {position, largeur};
    position += largeur;
  }
  const auto champ = [&](uint32_t i, const std::string& nom) {
    const auto [debut, largeur] = colonnes[nom];
    std::string t = dbf.substr(entete + i * taille + debut, largeur);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  };
  for (size_t k = 100, i = 0; k + 28 <= shp.size() && i < n; ++i) {
    PointTherion p{champ(static_cast<uint32_t>(i), "_TYPE"), champ(static_cast<uint32_t>(i), "_STNAME")};
    std::memcpy(&p.X, shp.data() + k + 12, sizeof p.X);
    std::memcpy(&p.Y, shp.data() + k + 20, sizeof p.Y);
    r.push_back(p);
    k += 8 + 2 * entier(shp, k + 4, 4, true);
  }
  return r;
}

struct Segment {
  double x1, y1, x2, y2;
};

double DistanceSegment(double x, double y, const Segment& s) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((x - s.x1) * dx + (y - s.y1) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - s.x1 - t * dx, y - s.y1 - t * dy);
}

// Therion's view of a scrap over its centreline: the stations of dump3d by
// their short names and the edges of the scrap's HATCH outline in its DXF
// map, read group code by group code.
struct Oracle {
  std::map<std::string, std::pair<double, double>> Stations;
  std::vector<Segment> Contour;
};

Oracle LanceTherion(const std::string& dossier, const std::string& th, const std::string& th2,
                    const std::string& survey) {
  Oracle o;
  // The scrap's stations are the centreline survey's: its scrap line names
  // them in that survey when it does not already.
  std::string scrap;
  EXPECT_TRUE(platform::ReadFile(kTherion + th2, scrap));
  if (scrap.find("-station-names") == std::string::npos) {
    const size_t k = scrap.find("\nscrap ");
    const size_t fin = scrap.find('\n', k + 1);
    if (k != std::string::npos && fin != std::string::npos)
      scrap.insert(fin, " -station-names \"\" \"@" + survey + "\"");
  }
  testsupport::EcritOctets(dossier + "/scrap.th2", scrap);
  std::ofstream(dossier + "/t.th") << "survey t\n  input " << (kTherion + th) << "\n  input scrap.th2\nendsurvey\n";
  std::ofstream(dossier + "/thconfig") << "source t.th\nexport map -proj plan -fmt dxf -o plan.dxf\n"
                                          "export model -o m.3d\n";
  testsupport::SortieOracle("cd '" + dossier + "' && therion thconfig 2>&1");
  std::istringstream noeuds(testsupport::SortieOracle("dump3d '" + dossier + "/m.3d' 2>&1").value_or(""));
  for (std::string ligne; std::getline(noeuds, ligne);) {
    std::istringstream l(ligne);
    std::string mot, nom;
    double x = 0, y = 0, z = 0;
    if (!(l >> mot >> x >> y >> z >> nom) || mot != "NODE" || nom.size() < 3) continue;
    nom = nom.substr(1, nom.size() - 2);
    o.Stations[nom.substr(nom.rfind('.') + 1)] = {x, y};
  }
  std::ifstream dxf(dossier + "/plan.dxf");
  std::vector<std::pair<std::string, std::string>> codes;
  for (std::string c, v; std::getline(dxf, c) && std::getline(dxf, v);) {
    const auto rogne = [](std::string s) {
      while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
      while (!s.empty() && s.front() == ' ') s.erase(s.begin());
      return s;
    };
    codes.emplace_back(rogne(c), rogne(v));
  }
  bool hachure = false;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i].first == "0") hachure = codes[i].second == "HATCH";
    if (!hachure || codes[i].first != "72" || codes[i].second != "1" || i + 4 >= codes.size()) continue;
    Segment s{};
    for (size_t k = i + 1; k <= i + 4; ++k) {
      const double v = std::stod(codes[k].second);
      if (codes[k].first == "10") s.x1 = v;
      if (codes[k].first == "20") s.y1 = v;
      if (codes[k].first == "11") s.x2 = v;
      if (codes[k].first == "21") s.y2 = v;
    }
    o.Contour.push_back(s);
  }
  return o;
}

class ImportTherionEditeur : public essaifenetres::BaseEditeurs {
 protected:
  void TearDown() override { survey::ContexteSurvey().Document.ReseauCourant = &N.R(); }
  void Importe(const std::string& th) {
    formats::ContexteFormats().Import.DossierMemoireGaleries = dossier_.Chemin();
    reseau_ = std::make_unique<survey::TReseau>();
    reseau_->CreeCaviteSurface();
    ASSERT_TRUE(formats::ImporteFichierAutre(kTherion + th, formats::TypeImportTopoDroid, false, reseau_.get()));
    reseau_->LaCaviteActive = reseau_->CaviteImportee;
    reseau_->CalculeReseau();
    survey::ContexteSurvey().Document.ReseauCourant = reseau_.get();
    survey::ContexteSurvey().Document.DocumentModifie = false;
  }
  survey::TCavite& Cavite() { return *reseau_->LaCaviteActive; }
  // A station or an entrance of the cave.
  const survey::TPointSpeleo* Station(const std::string& nom) {
    for (const survey::TPointSpeleo* s : Cavite().ListePoints)
      if (s->DesignPTopo == nom) return s;
    for (const survey::TPointSpeleo* s : Cavite().ListeEntrees)
      if (s->DesignPTopo == nom) return s;
    return nullptr;
  }
  std::string Noms() {
    std::string r;
    for (int i = 0; i < Cavite().ListePoints.Count(); ++i) r += Cavite().LePoint(i)->DesignPTopo + " ";
    return r;
  }
  std::string Document() {
    foundation::TFluxMemoire f;
    EXPECT_TRUE(reseau_->Ecrit(f));
    return f.Octets();
  }

  // The scrap imported into the plan editor through the button's handler:
  // each scrap station against the survey station of its name once the
  // preview is shown, then OK.
  void ImporteScrap(const std::string& th2, std::map<std::string, std::pair<double, double>>& stations) {
    auto f = OuvreEditeur<EditeurTh>();
    const int32_t echelle = foundation::ContexteFoundation().Vue.EchelleFontes;
    scripte_.QueueFile(kTherion + th2);
    bool montre = false;
    f->Apercu = [&](editor::TFicheImportDessinTh& apercu) {
      apercu.resize(1000, 800);
      apercu.show();
      QApplication::processEvents();
      montre = true;
      EXPECT_EQ(apercu.windowTitle(), QString::fromUtf8("Import d'un dessin Thérion"));
      EXPECT_FALSE(apercu.CalageManuBtn->isEnabled());
      EXPECT_TRUE(apercu.Calage.HelmertOK);
      for (const editor::TStationTh& s : apercu.UnDessinTh2->ListeStations)
        stations[s.NomStation] = {s.PtStation->Xhab, s.PtStation->Yhab};
      // The scrap's layer and its named stations are shown.
      EXPECT_GT(apercu.Noyau().LeCalque(odDessinSVG).NombreObjets(), 0);
      EXPECT_EQ(apercu.Noyau().LeCalque(odCompos).NombreObjets(),
                static_cast<int>(apercu.UnDessinTh2->ListeStations.size()));
      apercu.IncorporeBtn->click();
      return apercu.result();
    };
    f->ImportTherionBtnClick();
    EXPECT_TRUE(montre);
    ASSERT_EQ(DernierFiltre(scripte_), kFiltreTh2);
    EXPECT_EQ(f->CavOpenDialog.Filter, kFiltreCav);
    EXPECT_EQ(foundation::ContexteFoundation().Vue.EchelleFontes, echelle);
    EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
    f->close();
  }

  // Every wall point of the plan within tolerance of Therion's outline.
  void CompareATherion(const std::string& th, const std::string& th2, const std::string& survey, double tolerance) {
    EXIGE_PROGRAMMES("therion", "dump3d");
    const Oracle o = LanceTherion(dossier_.Chemin(), th, th2, survey);
    ASSERT_FALSE(o.Contour.empty());
    // Therion's stations onto ours.
    foundation::THelmert h;
    for (const auto& [nom, xy] : o.Stations)
      if (const survey::TPointSpeleo* s = Station(nom)) {
        h.PointsImage.AjoutePoint(foundation::PtTopoXY(xy.first, xy.second));
        h.PointsTerrain.AjoutePoint(foundation::PtTopoXY(s->X, s->Y));
      }
    h.CalculeAdaptation();
    ASSERT_TRUE(h.HelmertOK);
    std::vector<Segment> contour;
    for (const Segment& s : o.Contour) {
      const auto a = h.PointTransfo(foundation::PtTopoXY(s.x1, s.y1));
      const auto b = h.PointTransfo(foundation::PtTopoXY(s.x2, s.y2));
      contour.push_back({a.X, a.Y, b.X, b.Y});
    }
    double pire = 0;
    int murs = 0;
    for (const drawing::TObjetDonneesBasique* l : Plan(&Cavite()).ListeDonneesDessin.LesMultiPoints) {
      if (!l->MotifDessin || l->MotifDessin->DesignMotif.rfind("wall", 0) != 0) continue;
      ++murs;
      for (const drawing::TPointDessin* p : l->Points) {
        double d = INFINITY;
        for (const Segment& s : contour) d = std::min(d, DistanceSegment(p->Xhab, p->Yhab, s));
        pire = std::max(pire, d);
      }
    }
    EXPECT_GT(murs, 0);
    EXPECT_LE(pire, tolerance) << th2;
    std::printf("%s : écart le plus grand au contour de Therion %.4f m\n", th2.c_str(), pire);
  }

  testsupport::DossierTemp dossier_;
  survey::GardeContexteReseau contexteReseau_;
  std::unique_ptr<survey::TReseau> reseau_;
};

TEST_F(ImportTherionEditeur, PlanDeM1bSurSesStationsEtSurLeContourDeTherion) {
  Importe("M1b.th");
  const std::string avant = Document();
  std::map<std::string, std::pair<double, double>> stations;
  ImporteScrap("M1b-plan.th2", stations);
  ASSERT_EQ(stations.size(), 24u);
  for (const auto& [nom, xy] : stations) {
    const survey::TPointSpeleo* s = Station(nom);
    ASSERT_NE(s, nullptr) << nom << " parmi " << Noms();
    EXPECT_LE(std::hypot(xy.first - s->X, xy.second - s->Y), 0.05) << nom;
  }
  // The elements tied to shots, in the cave's plan drawing.
  const drawing::TListeDonneesDessin& plan = Plan(&Cavite()).ListeDonneesDessin;
  EXPECT_EQ(plan.LesMultiPoints.Count(), 79);
  EXPECT_EQ(plan.LesSymboles.Count(), 3);
  for (const drawing::TObjetDonneesBasique* l : plan.LesMultiPoints)
    for (const drawing::TPointDessin* p : l->Points) ASSERT_NE(p->VisRefDessin, nullptr);

  CompareATherion("M1b.th", "M1b-plan.th2", "M1b", 0.05);
  // Its symbols (a continuation, two entrances) within 5 cm of Therion's
  // placement of the same points, Therion's stations fitted onto ours.
  const std::vector<PointTherion> oracle = [&] {
    if (!TherionPresent()) return std::vector<PointTherion>{};
    testsupport::EcritOctets(dossier_.Fichier("thconfig"), "source t.th\nexport map -proj plan -fmt esri -o plan_esri\n");
    return PointsTherion(dossier_.Chemin());
  }();
  foundation::THelmert h;
  for (const PointTherion& p : oracle)
    if (const survey::TPointSpeleo* s = p.Type == "station" ? Station(p.Nom) : nullptr) {
      h.PointsImage.AjoutePoint(foundation::PtTopoXY(p.X, p.Y));
      h.PointsTerrain.AjoutePoint(foundation::PtTopoXY(s->X, s->Y));
    }
  if (!oracle.empty()) h.CalculeAdaptation();
  EXPECT_TRUE(h.HelmertOK || !TherionPresent());
  for (const drawing::TObjetDonneesSymbole* s : plan.LesSymboles) {
    if (!h.HelmertOK) break;
    const double x = (s->LePointDessin(0)->Xhab + s->LePointDessin(1)->Xhab) / 2;
    const double y = (s->LePointDessin(0)->Yhab + s->LePointDessin(1)->Yhab) / 2;
    double d = INFINITY;
    for (const PointTherion& p : oracle)
      if (p.Type != "station" && p.Type != "label" && p.Type != "remark") {
        const foundation::TPointTopo t = h.PointTransfo(foundation::PtTopoXY(p.X, p.Y));
        d = std::min(d, std::hypot(x - t.X, y - t.Y));
      }
    EXPECT_LE(d, 0.05) << x << ", " << y;
  }
  // Saved and read back: the same bytes.  The plan editor draws every shot
  // forwards (opening it sets each shot's elevation direction to 1), and
  // reading a document gives the shots the directions the oriented
  // elevation keeps (M1b's extend left): the shots are given them here too.
  const std::string sansSens = Document();
  drawing::AnnexeDessin(&Cavite())->LeDessinAltiOr->MajListeViseesDeRef();
  const std::string ecrit = Document();
  EXPECT_EQ(ecrit.size(), sansSens.size());
  EXPECT_TRUE(ecrit != avant);
  EXPECT_TRUE(ecrit != sansSens);
  const std::string chemin = dossier_.Fichier("m1b.cav");
  ASSERT_TRUE(platform::WriteFileAtomic(chemin, ecrit));
  {
    survey::GardeContexteReseau garde;
    auto relu = std::make_unique<survey::TReseau>();
    ASSERT_TRUE(relu->LitFichier(chemin));
    // The open cave is the program's choice, not the file's.
    relu->LaCaviteActive = relu->UneCavite(1);
    foundation::TFluxMemoire f;
    ASSERT_TRUE(relu->Ecrit(f));
    // Compared by length and first difference: the bytes are not printed.
    const std::string relu2 = f.Octets();
    EXPECT_EQ(relu2.size(), ecrit.size());
    EXPECT_EQ(std::mismatch(relu2.begin(), relu2.end(), ecrit.begin(), ecrit.end()).first - relu2.begin(),
              static_cast<long>(std::min(relu2.size(), ecrit.size())))
        << testing::PrintToString(relu2.substr(relu2.size() - 8)) << " / " << testing::PrintToString(ecrit.substr(ecrit.size() - 8));
  }
}

TEST_F(ImportTherionEditeur, PlanDeBeastCaveSurLeContourDeTherion) {
  Importe("Beast_Cave.orig.th");
  std::map<std::string, std::pair<double, double>> stations;
  ImporteScrap("Beast_Cave-floorp.th2", stations);
  for (const auto& [nom, xy] : stations) {
    const survey::TPointSpeleo* s = Station(nom);
    ASSERT_NE(s, nullptr) << nom;
    EXPECT_LE(std::hypot(xy.first - s->X, xy.second - s->Y), 0.05) << nom;
  }
  CompareATherion("Beast_Cave.orig.th", "Beast_Cave-floorp.th2", "Beast_Cave", 0.05);
}

// rabbit.th2 (Therion's four-scrap sample) chosen in the plan's "Ajout":
// imported as a scrap, not kept as a background; its two elevation scraps
// left out and named; each plan scrap placed on its own stations and the
// two joined by rabbit.th's "join ps1 ps2"; every symbol within 5 cm of
// Therion's own placement of the same points (the thconfig beside the
// test's fixtures).
TEST_F(ImportTherionEditeur, RabbitParAjoutDansLePlan) {
  Importe("rabbit.th");
  auto f = OuvreEditeur<EditeurTh>();
  // The command is on the editor, with its caption, and enabled.
  EXPECT_TRUE(f->ImportTherionBtn->isVisibleTo(f.get()));
  EXPECT_TRUE(f->ImportTherionBtn->isEnabled());
  EXPECT_EQ(f->ImportTherionBtn->text(), "Th2");
  const int fonds = f->ListeFDP->Count();
  bool montre = false;
  f->Apercu = [&](editor::TFicheImportDessinTh& apercu) {
    apercu.show();
    QApplication::processEvents();
    montre = true;
    EXPECT_TRUE(apercu.Calage.HelmertOK);
    EXPECT_EQ(apercu.UnDessinTh2->Scraps.size(), 2u);
    apercu.IncorporeBtn->click();
    return apercu.result();
  };
  scripte_.QueueFile(kTherion + "rabbit.th2");
  f->AjoutNoteBtn->click();
  ASSERT_TRUE(montre);
  EXPECT_EQ(f->ListeFDP->Count(), fonds);
  EXPECT_FALSE(f->CaleNoteActif);
  EXPECT_FALSE(f->AjoutNoteBtn->isChecked());
  const std::vector<std::string>& messages = scripte_.Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Scraps d'une autre projection que plan, non importés : xs1, xs2"),
            messages.end());
  f->close();
  const drawing::TListeDonneesDessin& plan = Plan(&Cavite()).ListeDonneesDessin;
  // ps2's debris and ps1's symbols: the elevation scraps' are not there.
  ASSERT_EQ(plan.LesSymboles.Count(), 38);
  EXIGE_PROGRAMMES("therion", "dump3d");
  const std::string dossier = dossier_.Chemin();
  for (const char* nom : {"rabbit.th", "rabbit.th2"}) {
    std::string octets;
    ASSERT_TRUE(platform::ReadFile(kTherion + nom, octets));
    testsupport::EcritOctets(dossier + "/" + nom, octets);
  }
  std::string thconfig;
  ASSERT_TRUE(platform::ReadFile(
      std::string(GRAVELUNE_SOURCE_DIR) + "/tests/editor/fixtures/therion/rabbit-plan.thconfig", thconfig));
  testsupport::EcritOctets(dossier + "/thconfig", thconfig);
  const std::vector<PointTherion> oracle = PointsTherion(dossier);
  ASSERT_FALSE(oracle.empty());
  // Therion's survey stands where the import put it (the same fix): the
  // points are compared in the same coordinates.
  for (const PointTherion& p : oracle)
    if (p.Type == "station")
      if (const survey::TPointSpeleo* s = Station(p.Nom)) EXPECT_LE(std::hypot(p.X - s->X, p.Y - s->Y), 0.05) << p.Nom;
  std::vector<double> ecarts;
  for (const drawing::TObjetDonneesSymbole* s : plan.LesSymboles) {
    const double x = (s->LePointDessin(0)->Xhab + s->LePointDessin(1)->Xhab) / 2;
    const double y = (s->LePointDessin(0)->Yhab + s->LePointDessin(1)->Yhab) / 2;
    double d = INFINITY;
    for (const PointTherion& p : oracle)
      if (p.Type != "station" && p.Type != "label" && p.Type != "remark") d = std::min(d, std::hypot(x - p.X, y - p.Y));
    ecarts.push_back(d);
  }
  std::sort(ecarts.begin(), ecarts.end());
  const double mediane = ecarts[ecarts.size() / 2], pire = ecarts.back();
  std::printf("rabbit.th2 : écart au placement de Therion, médiane %.3f m, pire %.3f m\n", mediane, pire);
  // Each scrap bent along the shots joining its stations, then ps1 and ps2
  // brought together where rabbit.th joins them: a median of 4 mm and at
  // worst 1 cm off (without the join, 0.17 m at the entrance past station
  // 11; a similarity per scrap alone gave 0.37 m and 1.4 m).
  EXPECT_LE(mediane, 0.02);
  EXPECT_LE(pire, 0.05);
}

TEST_F(ImportTherionEditeur, AnnulationFichierAbsentEtAbandonNeChangentRien) {
  Importe("M1b.th");
  auto f = OuvreEditeur<EditeurTh>();
  const std::string avant = Octets(Plan(&Cavite()));
  int apercus = 0;
  f->Apercu = [&](editor::TFicheImportDessinTh& apercu) {
    ++apercus;
    apercu.show();
    QApplication::processEvents();
    apercu.AbandonBtn->click();
    return apercu.result();
  };
  // The dialog cancelled: the .cav filter is back for the next import.
  scripte_.QueueFile(std::nullopt);
  f->ImportTherionBtnClick();
  EXPECT_EQ(DernierFiltre(scripte_), kFiltreTh2);
  EXPECT_EQ(f->CavOpenDialog.Filter, kFiltreCav);
  // A missing file: the reader's message, no preview.
  const std::string absent = dossier_.Fichier("absent.th2");
  scripte_.QueueFile(absent);
  f->ImportTherionBtnClick();
  EXPECT_EQ(scripte_.Messages().back(), "le fichier " + absent + " n'existe pas ou a été déplacé");
  // Abandon: the drawing as it was.
  scripte_.QueueFile(kTherion + "M1b-plan.th2");
  f->ImportTherionBtnClick();
  EXPECT_EQ(apercus, 1);
  EXPECT_EQ(Octets(Plan(&Cavite())), avant);
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  f->close();
}

TEST_F(ImportTherionEditeur, SansNomCommunLeScrapGardeSesCoordonnees) {
  Importe("M1b.th");
  auto f = OuvreEditeur<EditeurTh>();
  // One station named like one of the cave's, the other like none: a
  // single pair fits nothing.
  const std::string chemin = dossier_.Fichier("seul.th2");
  testsupport::EcritOctets(chemin,
                           "scrap s\npoint 5 6 station -name X1\npoint 7 8 station -name 0\n"
                           "line wall\n1 2\n3 4\nendline\nendscrap\n");
  scripte_.QueueFile(chemin);
  bool montre = false;
  f->Apercu = [&](editor::TFicheImportDessinTh& apercu) {
    apercu.show();
    QApplication::processEvents();
    montre = true;
    EXPECT_FALSE(apercu.Calage.HelmertOK);
    EXPECT_EQ(apercu.UnDessinTh2->ListeStations[0].PtStation->Xhab, 5);
    EXPECT_EQ(apercu.UnDessinTh2->LesMultiPoints.UnObjet(0)->LePointDessin(1)->Xhab, 3);
    return 2;
  };
  f->ImportTherionBtnClick();
  EXPECT_TRUE(montre);
  f->close();
}

// Scraps whose scale throws them beyond any cave, each through the editor's
// "Th2" command over M1b: refused with the file named before the preview,
// the drawing unchanged; with or without stations named like the survey's.
// A scrap in metres whose stations nearly coincide, calibrated on two
// survey stations metres apart, is shown (its view saturated) and cannot be
// incorporated.
TEST_F(ImportTherionEditeur, ScrapsHorsDeToutesProportions) {
  Importe("M1b.th");
  auto f = OuvreEditeur<EditeurTh>();
  const std::string avant = Octets(Plan(&Cavite()));
  const struct {
    const char* nom;
    const char* echelle;
  } refuses[] = {
      {"1e-300 pour 1e300", "[0 0 1e-300 0 0 0 1e300 0 m]"},
      {"1e-10 pour 1e10", "[0 0 1e-10 0 0 0 1e10 0 m]"},
      {"1 pour 1e12", "[0 0 1 0 0 0 1e12 0 m]"},
  };
  int apercus = 0;
  f->Apercu = [&](editor::TFicheImportDessinTh& apercu) {
    ++apercus;
    apercu.show();
    QApplication::processEvents();
    return 2;
  };
  int n = 0;
  for (const auto& c : refuses)
    for (const char* stations : {"-name 0", "-name 1", "-name nulle-part"}) {
      SCOPED_TRACE(std::string(c.nom) + ", station " + stations);
      const std::string chemin = dossier_.Fichier("loin" + std::to_string(++n) + ".th2");
      testsupport::EcritOctets(chemin, std::string("scrap s -projection plan -scale ") + c.echelle +
                                           "\npoint 0 0 station -name 0\npoint 1 0 station " + stations +
                                           "\nline wall\n0 0\n1 1\nendline\nendscrap\n");
      scripte_.Clear();
      scripte_.QueueFile(chemin);
      f->ImportTherionBtnClick();
      ASSERT_EQ(scripte_.Messages().size(), 1u);
      EXPECT_EQ(scripte_.Messages()[0], "le fichier " + chemin + " est refusé : des coordonnées du dessin dépassent 10 000 km");
    }
  EXPECT_EQ(apercus, 0);
  {
    SCOPED_TRACE("stations confondues calées sur 0 et 1");
    const std::string chemin = dossier_.Fichier("confondues.th2");
    testsupport::EcritOctets(chemin, "scrap s -projection plan\npoint 0 0 station -name 0\n"
                                     "point 1e-9 0 station -name 1\nline wall\n0 0\n5000 5000\nendline\nendscrap\n");
    scripte_.Clear();
    scripte_.QueueFile(chemin);
    f->Apercu = [&](editor::TFicheImportDessinTh& apercu) {
      ++apercus;
      apercu.resize(1000, 800);
      apercu.show();
      QApplication::processEvents();
      EXPECT_TRUE(apercu.Calage.HelmertOK);
      EXPECT_FALSE(apercu.IncorporeBtn->isEnabled());
      // Drawn whole: the view's conversions held within 32 bits.
      apercu.Noyau().VueGenerale();
      apercu.repaint();
      apercu.IncorporeBtn->click();
      return apercu.result();
    };
    f->ImportTherionBtnClick();
    EXPECT_EQ(apercus, 1);
    ASSERT_EQ(scripte_.Messages().size(), 1u);
    EXPECT_EQ(scripte_.Messages()[0],
              "le calage du scrap sur les stations donne des coordonnées au-delà de 10 000 km : il ne peut pas être "
              "incorporé");
  }
  EXPECT_EQ(Octets(Plan(&Cavite())), avant);
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  f->close();
}

// The Therion pattern file merged before each import as the program does:
// a file whose first two line styles are swapped, between two imports,
// adds nothing and moves nothing; the first scrap keeps its styles once
// the document is saved and read back.
TEST_F(ImportTherionEditeur, MotifsPermutesEntreDeuxImports) {
  Importe("M1b.th");
  const std::string mtf = dossier_.Fichier("therion.mtf");
  const auto ecrit = [&](bool permute) {
    std::unique_ptr<drawing::tListeMtf> b = drawing::CreeListesMtfTherion();
    if (permute) b->ListeTraits.InsereMotif(0, b->ListeTraits.ExtraitMotif(1));
    ASSERT_TRUE(drawing::EcritFichierMtf(mtf, *b));
  };
  editor::ContexteEditor().Ports.ChargeMotifsTherion = [&] {
    document::CompleteBibliotheque(*drawing::Motifs().ListesMtfTherion, mtf);
  };
  const std::string scrap = dossier_.Fichier("deux.th2");
  testsupport::EcritOctets(scrap, "scrap s\npoint 0 0 station -name 0\npoint 10 0 station -name 1\n"
                                  "line wall\n0 0\n10 0\nendline\nline wall:unsurveyed\n0 0\n0 10\nendline\n"
                                  "endscrap\n");
  auto f = OuvreEditeur<EditeurTh>();
  f->Apercu = [](editor::TFicheImportDessinTh& apercu) {
    apercu.show();
    QApplication::processEvents();
    return 1;
  };
  ecrit(false);
  scripte_.QueueFile(scrap);
  f->ImportTherionBtnClick();
  ecrit(true);
  scripte_.QueueFile(scrap);
  f->ImportTherionBtnClick();
  f->close();
  const auto styles = [](const drawing::TListeDonneesDessin& d) {
    std::vector<std::string> r;
    for (const drawing::TObjetDonneesBasique* l : d.LesMultiPoints) r.push_back(l->MotifDessin ? l->MotifDessin->DesignMotif : "");
    return r;
  };
  const std::vector<std::string> attendu{"wall", "wall:unsurveyed", "wall", "wall:unsurveyed"};
  ASSERT_EQ(styles(Plan(&Cavite()).ListeDonneesDessin), attendu);
  const std::string chemin = dossier_.Fichier("deux.cav");
  ASSERT_TRUE(platform::WriteFileAtomic(chemin, Document()));
  survey::GardeContexteReseau garde;
  auto relu = std::make_unique<survey::TReseau>();
  ASSERT_TRUE(relu->LitFichier(chemin));
  EXPECT_EQ(styles(drawing::AnnexeDessin(relu->UneCavite(1))->LeDessinPlani->ListeDonneesDessin), attendu);
}

}  // namespace
