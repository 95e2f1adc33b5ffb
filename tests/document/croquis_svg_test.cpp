// The TopoDroid and Qave SVG sketches beside a Therion centreline, imported
// with the survey (file type 7) and fitted onto it.  The sketches are drawn
// by tests/document/genere_croquis_svg.py from the real TopoDroid
// export ar52.th, at the positions Therion gives its stations and splay
// ends (its model read back by dump3d): the fitted plan is checked against
// Therion's positions, the fitted elevation against the program's own
// oriented elevation.  Skipped, saying why, without therion or dump3d.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_drawing.h"
#include "drawing/croquis.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/objet_trait.h"
#include "drawing/point_dessin.h"
#include "drawing/svg/lecture_svg.h"
#include "formats/contexte_formats.h"
#include "formats/import/import_fichier_autre.h"
#include "formats/import/therion/croquis_svg.h"
#include "foundation/contexte_foundation.h"
#include "foundation/flux.h"
#include "foundation/transformation_vue.h"
#include "platform/files.h"
#include "survey/cavite.h"
#include "survey/contexte_reseau.h"
#include "survey/contexte_survey.h"
#include "survey/fichier_reseau.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/fixtures.h"
#include "tests/survey/environnement_document.h"
#include "tests/survey/survex_oracle.h"

namespace {

using drawing::TDessinPkTp;
using drawing::TListeDonneesSVG;
using survey::TCavite;
using survey::TPointSpeleo;
using survey::TReseau;
using survey::TVisee;

std::string Ar52Fixture() { return testsupport::Fixture("therion/ar52.th"); }
const std::string kGenerateur = std::string(GRAVELUNE_SOURCE_DIR) + "/tests/document/genere_croquis_svg.py";
const char* kQuestion = "Le fichier de dessin %s n'a pas pu être importé. Voulez-vous continuer l'import ?";

bool OraclesPresents() {
  return std::system("command -v therion >/dev/null 2>&1 && command -v dump3d >/dev/null 2>&1") == 0;
}

#define EXIGE_THERION()                                                                        \
  if (!OraclesPresents()) GTEST_SKIP() << "therion ou dump3d absent : les croquis ne peuvent être dessinés"

std::string Lit(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void Ecrit(const std::string& chemin, const std::string& texte) { std::ofstream(chemin, std::ios::binary) << texte; }

// The lines of an SVG text without those holding one of the marks.
std::string SansLignes(const std::string& svg, const std::vector<std::string>& marques) {
  std::istringstream lignes(svg);
  std::string r;
  for (std::string l; std::getline(lignes, l);) {
    bool ote = false;
    for (const std::string& m : marques) ote = ote || l.find(m) != std::string::npos;
    if (!ote) r += l + "\n";
  }
  return r;
}

// What the generator says it drew (attendu.txt).
struct Attendu {
  std::string Plan, Coupe;
  std::string Repere1, Repere2;
  std::string Inverse1, Inverse2;
  std::map<std::string, std::array<double, 3>> Stations;
  std::vector<std::vector<std::array<double, 2>>> ParoisPlan;
  std::vector<std::pair<std::string, std::vector<std::array<double, 2>>>> ParoisCoupe;
  struct Habi {
    std::string Station;
    double Dz, Etendue;
  };
  std::vector<Habi> Habis;
};

Attendu LitAttendu(const std::string& chemin) {
  Attendu a;
  std::ifstream f(chemin);
  for (std::string l; std::getline(f, l);) {
    std::istringstream m(l);
    std::string cle;
    m >> cle;
    const auto points = [&m]() {
      int n = 0;
      m >> n;
      std::vector<std::array<double, 2>> p(static_cast<size_t>(n));
      for (auto& q : p) m >> q[0] >> q[1];
      return p;
    };
    if (cle == "plan") m >> a.Plan;
    if (cle == "coupe") m >> a.Coupe;
    if (cle == "reperes") m >> a.Repere1 >> a.Repere2;
    if (cle == "inverse") m >> a.Inverse1 >> a.Inverse2;
    if (cle == "station") {
      std::string nom;
      std::array<double, 3> p{};
      m >> nom >> p[0] >> p[1] >> p[2];
      a.Stations[nom] = p;
    }
    if (cle == "paroi_plan") a.ParoisPlan.push_back(points());
    if (cle == "paroi_coupe") {
      std::string s;
      m >> s;
      a.ParoisCoupe.emplace_back(s, points());
    }
    if (cle == "habi") {
      Attendu::Habi h;
      m >> h.Station >> h.Dz >> h.Etendue;
      a.Habis.push_back(h);
    }
  }
  return a;
}

// The generator run into the folder: ar52.th and its sketches.
Attendu Genere(const std::string& dossier, const std::string& options = "--inverse 5 6") {
  std::string sortie;
  const int code = testsurvey::LanceCommande(
      "/usr/bin/python3 '" + kGenerateur + "' ar52 '" + Ar52Fixture() + "' '" + dossier + "' " + options + " 2>&1", sortie);
  EXPECT_EQ(code, 0) << sortie;
  return LitAttendu(dossier + (options.find("--qave") != std::string::npos ? "/attendu-qave.txt" : "/attendu.txt"));
}

// A new document, its import folder and its dialogs.
class Banc {
 public:
  Banc() {
    formats::ContexteFormats().Import.DossierMemoireGaleries = Dossier.Chemin();
    R = std::make_unique<TReseau>();
    R->CreeCaviteSurface();
  }
  ~Banc() { R.reset(); }

  bool Importe(const std::string& th) { return formats::ImporteFichierAutre(th, formats::TypeImportTopoDroid, false, R.get()); }
  std::string Th() const { return Dossier.Fichier("ar52.th"); }
  TCavite* Cavite() const { return R->NombreCavites() > 1 ? R->UneCavite(R->NombreCavites() - 1) : nullptr; }
  drawing::TAnnexeDessinCavite* Annexe() const { return drawing::AnnexeDessin(Cavite()); }
  TDessinPkTp* Croquis() const {
    drawing::TAnnexeDessinCavite* a = Annexe();
    return a ? a->DessinsPkTp.Last() : nullptr;
  }
  TPointSpeleo* Station(const std::string& nom) const {
    if (TPointSpeleo* e = Cavite()->LEntree(); e && e->DesignPTopo == nom) return e;
    for (TPointSpeleo* p : Cavite()->ListePoints)
      if (p->DesignPTopo == nom) return p;
    return nullptr;
  }
  TVisee* Visee(const std::string& a, const std::string& b) const {
    for (TVisee* v : Cavite()->Visees)
      if (v->PointStation && v->PointVise &&
          ((v->PointStation->DesignPTopo == a && v->PointVise->DesignPTopo == b) ||
           (v->PointStation->DesignPTopo == b && v->PointVise->DesignPTopo == a)))
        return v;
    return nullptr;
  }
  // The network computed again, and the sketch placed from its shots.
  void Recalcule() {
    R->CalculeReseau();
    if (TDessinPkTp* s = Croquis()) {
      foundation::GardeTypeDessin plan(foundation::TTypeDeDessin::tddPlani);
      s->pktpDessinPlani.CalculeDessin();
    }
    drawing::CalculeDessinCoupeLong(*Annexe()->LeDessinAltiOr);
  }
  std::string Octets() {
    foundation::TFluxMemoire flux;
    EXPECT_TRUE(R->Ecrit(flux));
    return flux.Octets();
  }
  int Questions() const {
    int n = 0;
    for (const auto& s : Env.Dialogues.Log()) n += s.event == platform::ScriptedDialogs::Event::YesNo;
    return n;
  }

  testsurvey::EnvironnementDocument Env;
  testsupport::DossierTemp Dossier;
  std::unique_ptr<TReseau> R;
};

std::string Question(const std::string& chemin) {
  char texte[1024];
  std::snprintf(texte, sizeof texte, kQuestion, chemin.c_str());
  return texte;
}

// Every point of a drawing is finite.
bool Finis(const drawing::TListeDonneesDessin& d) {
  bool ok = true;
  d.PourTousObjets([&](drawing::TObjetDonneesBasique& e) {
    for (const drawing::TPointDessin* p : e.Points) ok = ok && std::isfinite(p->Xhab) && std::isfinite(p->Yhab);
  });
  return ok;
}

// --- The plan ---------------------------------------------------------------------------------

TEST(CroquisSVG, PlanCaleSurLesStationsDeTherion) {
  EXIGE_THERION();
  Banc b;
  const Attendu a = Genere(b.Dossier.Chemin());
  ASSERT_TRUE(b.Importe(b.Th())) << ::testing::PrintToString(b.Env.Dialogues.Messages());
  EXPECT_EQ(b.Questions(), 0);
  ASSERT_EQ(b.Annexe()->DessinsPkTp.Count(), 1);
  b.Recalcule();
  const TListeDonneesSVG& plan = b.Croquis()->pktpDessinPlani;

  // What is left: the wall lines, then the line through the two chosen
  // labels; the only text is the label that names no station.
  ASSERT_EQ(plan.LesMultiPoints.Count(), static_cast<int>(a.ParoisPlan.size()) + 1);
  ASSERT_EQ(plan.LesTextes.Count(), 1);
  EXPECT_EQ(plan.LesTextes.First()->UnTexte, "X99");
  EXPECT_EQ(plan.LesSymboles.Count(), 0);
  for (const drawing::TObjetDonneesBasique* l : plan.LesMultiPoints) {
    const auto* t = dynamic_cast<const drawing::TTraitSVG*>(l);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->EstCheminement);
  }

  // The two chosen labels land on their stations.
  const drawing::TObjetDonneesBasique& reperes = *plan.LesMultiPoints.Last();
  ASSERT_EQ(reperes.Points.Count(), 2);
  int k = 0;
  for (const std::string& nom : {a.Repere1, a.Repere2}) {
    const TPointSpeleo* s = b.Station(nom);
    ASSERT_NE(s, nullptr) << nom;
    const drawing::TPointDessin& p = *reperes.LePointDessin(k++);
    EXPECT_NEAR(p.Xhab, s->X, 1e-6) << nom;
    EXPECT_NEAR(p.Yhab, s->Y, 1e-6) << nom;
  }
  // Every wall point where Therion puts the splay end it was drawn through.
  for (size_t i = 0; i < a.ParoisPlan.size(); ++i) {
    const drawing::TObjetDonneesBasique& l = *plan.LesMultiPoints.UnObjet(static_cast<int>(i));
    ASSERT_EQ(l.Points.Count(), static_cast<int>(a.ParoisPlan[i].size())) << "paroi " << i;
    for (int j = 0; j < l.Points.Count(); ++j) {
      EXPECT_NEAR(l.LePointDessin(j)->Xhab, a.ParoisPlan[i][static_cast<size_t>(j)][0], 0.02) << i << "/" << j;
      EXPECT_NEAR(l.LePointDessin(j)->Yhab, a.ParoisPlan[i][static_cast<size_t>(j)][1], 0.02) << i << "/" << j;
      EXPECT_NE(l.LePointDessin(j)->VisRefDessin, nullptr);
    }
  }
}

// The two sketches of two imports hold the same lines and texts, at the same
// positions.
void MemesCroquis(const Banc& un, const Banc& autre) {
  for (bool coupe : {false, true}) {
    const auto& a = coupe ? un.Croquis()->pktpDessinAltiOr : un.Croquis()->pktpDessinPlani;
    const auto& b = coupe ? autre.Croquis()->pktpDessinAltiOr : autre.Croquis()->pktpDessinPlani;
    ASSERT_EQ(a.LesMultiPoints.Count(), b.LesMultiPoints.Count()) << coupe;
    ASSERT_EQ(a.LesTextes.Count(), b.LesTextes.Count()) << coupe;
    ASSERT_GT(a.LesMultiPoints.Count(), 0) << coupe;
    for (int i = 0; i < a.LesMultiPoints.Count(); ++i) {
      const auto& la = *a.LesMultiPoints.UnObjet(i);
      const auto& lb = *b.LesMultiPoints.UnObjet(i);
      ASSERT_EQ(la.Points.Count(), lb.Points.Count());
      for (int j = 0; j < la.Points.Count(); ++j) {
        EXPECT_NEAR(la.LePointDessin(j)->Xhab, lb.LePointDessin(j)->Xhab, 1e-6) << coupe << " " << i << "/" << j;
        EXPECT_NEAR(la.LePointDessin(j)->Yhab, lb.LePointDessin(j)->Yhab, 1e-6) << coupe << " " << i << "/" << j;
      }
    }
  }
}

TEST(CroquisSVG, QaveDonneLesMemesPositionsQueTopoDroid) {
  EXIGE_THERION();
  Banc topodroid, qave;
  Genere(topodroid.Dossier.Chemin());
  Genere(qave.Dossier.Chemin(), "--qave --inverse 5 6");
  ASSERT_TRUE(platform::FileExists(qave.Dossier.Fichier("ar52_PLAN.svg")));
  ASSERT_FALSE(platform::FileExists(qave.Dossier.Fichier("ar52-1p.svg")));
  ASSERT_TRUE(topodroid.Importe(topodroid.Th()));
  ASSERT_TRUE(qave.Importe(qave.Th()));
  MemesCroquis(topodroid, qave);
}

// TopoDroid's current export styles its legs, splays and labels by the
// classes of a style element: the same sketch as styled by attributes.
TEST(CroquisSVG, StylesParClassesCommeParAttributs) {
  EXIGE_THERION();
  Banc attributs, classes;
  Genere(attributs.Dossier.Chemin());
  Genere(classes.Dossier.Chemin(), "--inverse 5 6 --classes");
  std::string octets;
  ASSERT_TRUE(platform::ReadFile(classes.Dossier.Fichier("ar52-1p.svg"), octets));
  ASSERT_NE(octets.find("class=\"leg\""), std::string::npos);
  ASSERT_EQ(octets.find("stroke=\""), std::string::npos);
  ASSERT_TRUE(attributs.Importe(attributs.Th()));
  ASSERT_TRUE(classes.Importe(classes.Th())) << ::testing::PrintToString(classes.Env.Dialogues.Messages());
  EXPECT_TRUE(classes.Env.Dialogues.Messages().empty());
  MemesCroquis(attributs, classes);
}

// TopoDroid's exporter writes its station labels centred on their point
// (text-anchor "middle", fill "violet", font-size "20"), by attributes or by
// the class of a style element: each label is matched to its station by its
// anchor as written, and the sketch is the one of labels without alignment.
// Its current versions write each station as a group "station_" + name
// holding the label 15 units below the station and a circle at the
// station: the label takes the circle's centre, and the circle goes with
// the label.  No TopoDroid SVG export is public: the files are the
// generator's, laid out as TopoDroid's exporter writes them.
TEST(CroquisSVG, EtiquettesCentreesCommeTopoDroid) {
  EXIGE_THERION();
  struct Cas {
    const char* options;
    bool groupes;
  };
  const Cas cas[] = {
      {"--inverse 5 6 --ancre", false},
      {"--inverse 5 6 --ancre --classes", false},
      {"--inverse 5 6 --groupes", true},
      {"--inverse 5 6 --groupes --classes", true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.options);
    Banc simple, centrees;
    Genere(simple.Dossier.Chemin());
    Genere(centrees.Dossier.Chemin(), c.options);
    const std::string plan = Lit(centrees.Dossier.Fichier("ar52-1p.svg"));
    ASSERT_NE(plan.find("text-anchor"), std::string::npos);
    ASSERT_NE(plan.find("violet"), std::string::npos);
    ASSERT_EQ(plan.find("<g id=\"station_") != std::string::npos, c.groupes);
    ASSERT_EQ(plan.find("<circle") != std::string::npos, c.groupes);
    ASSERT_TRUE(simple.Importe(simple.Th()));
    ASSERT_TRUE(centrees.Importe(centrees.Th())) << ::testing::PrintToString(centrees.Env.Dialogues.Messages());
    EXPECT_EQ(centrees.Questions(), 0);
    EXPECT_TRUE(centrees.Env.Dialogues.Messages().empty());
    MemesCroquis(simple, centrees);
  }
}

// A plan whose root viewport stretches its drawing (a viewBox of other
// proportions than its width and height in mm, preserveAspectRatio "none")
// over a drawing squeezed to half its width: in its viewport it is the
// plain sketch at another scale, and imports as the same sketch.  Read in
// user units it would stay squeezed, which no similarity fits.
TEST(CroquisSVG, PlanLuDansLaFenetreDeSaRacine) {
  EXIGE_THERION();
  Banc simple, fenetre;
  Genere(simple.Dossier.Chemin());
  Genere(fenetre.Dossier.Chemin());
  const std::string plan = fenetre.Dossier.Fichier("ar52-1p.svg");
  std::string octets = Lit(plan);
  const std::string racine = " width=\"2000\" height=\"2000\">\n", fin = "\n</svg>";
  const size_t r = octets.find(racine), f = octets.rfind(fin);
  ASSERT_NE(r, std::string::npos);
  ASSERT_NE(f, std::string::npos);
  octets.replace(f, fin.size(), "</g>" + fin);
  octets.replace(r, racine.size(),
                 " width=\"100mm\" height=\"100mm\" viewBox=\"0 0 1000 2000\" preserveAspectRatio=\"none\">\n"
                 "<g transform=\"scale(0.5 1)\">\n");
  Ecrit(plan, octets);
  ASSERT_TRUE(simple.Importe(simple.Th()));
  ASSERT_TRUE(fenetre.Importe(fenetre.Th())) << ::testing::PrintToString(fenetre.Env.Dialogues.Messages());
  EXPECT_EQ(fenetre.Questions(), 0);
  MemesCroquis(simple, fenetre);
}

// --- The elevation ------------------------------------------------------------------------------

TEST(CroquisSVG, CoupeCaleeSurLaCoupeOrientee) {
  EXIGE_THERION();
  Banc b;
  const Attendu a = Genere(b.Dossier.Chemin());
  ASSERT_TRUE(b.Importe(b.Th()));
  b.Recalcule();
  TDessinPkTp& croquis = *b.Croquis();
  EXPECT_EQ(croquis.DessinAltiRef, b.Annexe()->LeDessinAltiOr);

  // The leg drawn reversed goes to the left, every other one to the right.
  for (TVisee* v : b.Cavite()->Visees) {
    if (!v->PointStation || !v->PointVise) continue;
    const std::set<std::string> bouts{v->PointStation->DesignPTopo, v->PointVise->DesignPTopo};
    const bool inverse = bouts == std::set<std::string>{a.Inverse1, a.Inverse2};
    EXPECT_EQ(v->SensDessinCoupeOr, inverse ? -2 : 2) << *bouts.begin() << "-" << *bouts.rbegin();
  }
  EXPECT_LT(b.Station(a.Inverse2)->Slh, b.Station(a.Inverse1)->Slh);

  // Each splay's fixed extent is its drawn extent at 0.05 m per unit.
  int habis = 0;
  for (const Attendu::Habi& h : a.Habis) {
    const TPointSpeleo* s = b.Station(h.Station);
    ASSERT_NE(s, nullptr) << h.Station;
    const survey::TViseeHabi* meilleure = nullptr;
    for (const survey::TViseeHabi* v : s->LVHabi)
      if (!meilleure || std::fabs(v->DhCalc - h.Dz) < std::fabs(meilleure->DhCalc - h.Dz)) meilleure = v;
    ASSERT_NE(meilleure, nullptr) << h.Station;
    EXPECT_NEAR(meilleure->SlhFix, h.Etendue, 0.01) << h.Station << " dz " << h.Dz;
    ++habis;
  }
  EXPECT_EQ(habis, 49);

  // Every wall point at its station's developed distance and altitude in the
  // program's elevation, plus what the generator drew.
  const TListeDonneesSVG& coupe = croquis.pktpDessinAltiOr;
  ASSERT_EQ(coupe.LesMultiPoints.Count(), static_cast<int>(a.ParoisCoupe.size()));
  EXPECT_EQ(coupe.LesTextes.Count(), 0);
  for (size_t i = 0; i < a.ParoisCoupe.size(); ++i) {
    const auto& [nom, points] = a.ParoisCoupe[i];
    const TPointSpeleo* s = b.Station(nom);
    const drawing::TObjetDonneesBasique& l = *coupe.LesMultiPoints.UnObjet(static_cast<int>(i));
    ASSERT_EQ(l.Points.Count(), static_cast<int>(points.size())) << nom;
    for (int j = 0; j < l.Points.Count(); ++j) {
      EXPECT_NEAR(l.LePointDessin(j)->Xhab, s->Slh + points[static_cast<size_t>(j)][0], 0.02) << nom << "/" << j;
      EXPECT_NEAR(l.LePointDessin(j)->Yhab, s->Z + points[static_cast<size_t>(j)][1], 0.02) << nom << "/" << j;
    }
  }
}

// A wall drawn far from every leg (a stray point of the drawing) is placed
// by its nearest leg like any other: the search for that leg stays within
// the legs' grid, however far the point lies.  Placed farther than
// 10,000 km, the bound of every drawing import, the file cannot be imported.
TEST(CroquisSVG, ParoiLointaineCaleeParSaJambeLaPlusProche) {
  EXIGE_THERION();
  const std::pair<const char*, const char*> paroisLointaines[] = {{"1e7", "2e7"}, {"1e12", "2e12"}};
  for (const auto& [loin, plusLoin] : paroisLointaines) {
    SCOPED_TRACE(loin);
    // At 0.05 m per unit: 500 km, or 50 million km.
    const bool dansLesBornes = std::string(loin) == "1e7";
    Banc b;
    const Attendu a = Genere(b.Dossier.Chemin());
    const std::string coupe = b.Dossier.Fichier("ar52-1s.svg");
    std::string svg = Lit(coupe);
    const size_t fin = svg.rfind("</g>");
    ASSERT_NE(fin, std::string::npos);
    svg.insert(fin, std::string("<path d=\"M ") + loin + " " + loin + " L " + plusLoin + " " + loin +
                        "\" fill=\"none\" stroke=\"#aa5500\" stroke-width=\"0.1mm\"/>\n");
    Ecrit(coupe, svg);
    b.Env.Dialogues.QueueAnswer(platform::Answer::Yes);
    ASSERT_TRUE(b.Importe(b.Th())) << ::testing::PrintToString(b.Env.Dialogues.Messages());
    EXPECT_EQ(b.Questions(), dansLesBornes ? 0 : 1);
    if (!dansLesBornes) {
      EXPECT_FALSE(b.Annexe()->PkTpExiste());
      continue;
    }
    const TListeDonneesSVG& importee = b.Croquis()->pktpDessinAltiOr;
    EXPECT_EQ(importee.LesMultiPoints.Count(), static_cast<int>(a.ParoisCoupe.size()) + 1);
    EXPECT_TRUE(Finis(importee));
  }
}

// The matching itself on the imported cave: the scale, and the reversed leg
// negated against the elevation computed before it.
TEST(CroquisSVG, AppariementDesJambesEtEchelle) {
  EXIGE_THERION();
  Banc b;
  Genere(b.Dossier.Chemin());
  const std::string s = b.Dossier.Fichier("ar52-1s.svg");
  ASSERT_TRUE(platform::RemoveFile(b.Dossier.Fichier("ar52-1p.svg")));
  ASSERT_EQ(std::rename(s.c_str(), b.Dossier.Fichier("elevation.svg").c_str()), 0);
  ASSERT_TRUE(b.Importe(b.Th()));
  EXPECT_FALSE(b.Annexe()->PkTpExiste());
  TVisee* inverse = b.Visee("5", "6");
  TVisee* droite = b.Visee("4", "5");
  ASSERT_TRUE(inverse && droite);
  const int32_t sensInverse = inverse->SensDessinCoupeOr, sensDroite = droite->SensDessinCoupeOr;

  formats::TImportCroquisSVG import(*b.R, *b.Cavite());
  import.PrepareStations();
  TListeDonneesSVG dessin;
  dessin.LesViseesDessin = drawing::TViseesDeRef(&b.Cavite()->Visees);
  ASSERT_TRUE(dessin.ChargeFichierSVG(b.Dossier.Fichier("elevation.svg"), true));
  foundation::GardeTypeDessin alti(foundation::TTypeDeDessin::tddAltiOr);
  ASSERT_TRUE(import.AppareilleViseesCoupe(dessin, {}));
  EXPECT_EQ(import.EchelleCoupe, 0.05);
  EXPECT_EQ(import.ViseesSVG.size(), 7u);
  // The file's "extend right" fixes every leg to the right.
  EXPECT_EQ(sensInverse, 2);
  EXPECT_EQ(inverse->SensDessinCoupeOr, -sensInverse);
  EXPECT_EQ(droite->SensDessinCoupeOr, sensDroite);
  for (const auto& v : import.ViseesSVG) EXPECT_TRUE(v->TransfoValide) << v->SDeb << "-" << v->Sfin;
}

// --- Which files are read ---------------------------------------------------------------------------

TEST(CroquisSVG, FichiersListesEtGenres) {
  testsupport::DossierTemp d;
  for (const char* n : {"ar52.th", "ar52-1p.svg", "AR52-2P.SVG", "ar52b-1p.svg", "x-1p.svg", "ar52.txt", "ar52-1s.svg",
                        "ar52_PLAN.svg", "ar52.svg.bak"})
    Ecrit(d.Fichier(n), "");
  const std::vector<std::string> attendus{d.Fichier("ar52-1p.svg"), d.Fichier("ar52-1s.svg"),
                                          d.Fichier("AR52-2P.SVG"), d.Fichier("ar52_PLAN.svg"),
                                          d.Fichier("ar52b-1p.svg")};
  EXPECT_EQ(formats::FichiersCroquisSVG(d.Fichier("ar52.th")), attendus);
  EXPECT_EQ(formats::FichiersCroquisSVG(d.Fichier("AR52.TH")), attendus);

  struct Cas {
    const char* nom;
    bool plan;
    const char* coupe;
    double decalage;
  };
  const Cas cas[] = {
      {"/d/ar52-1p.svg", true, "ar52-1s.svg", 0},
      {"/d/AR52-2P.SVG", true, "AR52-2s.svg", 0},
      {"/d/ar52_PLAN.svg", true, "ar52_EXTENDED_E.svg", -0.2},
      {"/d/ar52_plan.svg", true, "ar52_EXTENDED_E.svg", -0.2},
      {"/d/ar52-1s.svg", false, "", 0},
      {"/d/ar52_EXTENDED_E.svg", false, "", 0},
      {"/d/ar52b.p.svg", false, "", 0},  // the name is cut before its first "."
      {"/d.p/ar52-1x.svg", false, "", 0},
  };
  for (const Cas& c : cas) {
    const formats::TGenreCroquisSVG g = formats::GenreCroquisSVG(c.nom);
    EXPECT_EQ(g.EstPlan, c.plan) << c.nom;
    EXPECT_EQ(g.NomCoupe, c.coupe) << c.nom;
    EXPECT_EQ(g.Decalage, c.decalage) << c.nom;
  }
}

TEST(CroquisSVG, CoupeSansSonPlanJamaisLue) {
  EXIGE_THERION();
  Banc b;
  Genere(b.Dossier.Chemin());
  ASSERT_TRUE(platform::RemoveFile(b.Dossier.Fichier("ar52-1p.svg")));
  // Were it read, this elevation would be refused.
  Ecrit(b.Dossier.Fichier("ar52-1s.svg"), "<svg><g>");
  ASSERT_TRUE(b.Importe(b.Th()));
  EXPECT_TRUE(b.Env.Dialogues.Log().empty()) << ::testing::PrintToString(b.Env.Dialogues.Messages());
  EXPECT_FALSE(b.Annexe()->PkTpExiste());
}

// A plan none of whose labels names a station cannot be placed on the
// survey: the user is asked, and on Yes the cave comes without it (nothing
// of the file stays, at no position).  Therion's own map of its sample cave,
// exported by Therion, is such a plan.
TEST(CroquisSVG, PlanSansEtiquetteDeStationNonImporte) {
  EXIGE_THERION();
  struct Cas {
    const char* nom;
    std::string (*plan)(const std::string& genere);
  };
  const Cas cas[] = {
      {"étiquettes renommées",
       [](const std::string& genere) {
         std::string svg = genere;
         for (size_t p = svg.find("\">"); p != std::string::npos; p = svg.find("\">", p + 3)) svg.insert(p + 2, "Z");
         return svg;
       }},
      {"carte de Therion",
       [](const std::string&) {
         return Lit(std::string(GRAVELUNE_SOURCE_DIR) + "/tests/drawing/fixtures/svg/programmes/therion_rabbit.svg");
       }},
  };
  for (const Cas& c : cas)
    for (platform::Answer reponse : {platform::Answer::Yes, platform::Answer::No}) {
      SCOPED_TRACE(std::string(c.nom) + (reponse == platform::Answer::Yes ? " : oui" : " : non"));
      Banc b;
      Genere(b.Dossier.Chemin(), "--sans-coupe");
      const std::string plan = b.Dossier.Fichier("ar52-1p.svg");
      Ecrit(plan, c.plan(Lit(plan)));
      const std::string avant = b.Octets();
      b.Env.Dialogues.QueueAnswer(reponse);
      EXPECT_EQ(b.Importe(b.Th()), reponse == platform::Answer::Yes);
      ASSERT_EQ(b.Questions(), 1);
      // Therion's map is first said not drawn whole (its clipping, its
      // patterns), then asked about.
      EXPECT_EQ(b.Env.Dialogues.Log().back().text, Question(plan));
      if (reponse == platform::Answer::No) {
        EXPECT_EQ(b.Octets(), avant);
        continue;
      }
      ASSERT_NE(b.Cavite(), nullptr);
      EXPECT_FALSE(b.Annexe()->PkTpExiste());
      EXPECT_EQ(b.Annexe()->DessinsPkTp.Count(), 0);
    }
}

// --- Failures -----------------------------------------------------------------------------------

TEST(CroquisSVG, EchecsDemandentSiLImportContinue) {
  EXIGE_THERION();
  // Each case spoils the first survey's sketches; a second survey's pair,
  // sound, follows it in the folder.
  struct Cas {
    const char* nom;
    std::string (*gate)(const std::string& plan, std::string& coupe);
  };
  const Cas cas[] = {
      {"coupe sans jambe",
       [](const std::string& plan, std::string& coupe) {
         coupe = SansLignes(coupe, {"#111111"});
         return plan;
       }},
      {"jambes sans étendue horizontale",
       [](const std::string& plan, std::string& coupe) {
         // Every drawn leg vertical: the sketch's horizontal total is 0.
         std::string r;
         std::istringstream lignes(coupe);
         for (std::string l; std::getline(lignes, l);) {
           if (l.find("#111111") != std::string::npos) {
             double x1, y1, x2, y2;
             if (std::sscanf(l.c_str(), "<path d=\"M %lf %lf L %lf %lf", &x1, &y1, &x2, &y2) == 4) {
               char t[200];
               std::snprintf(t, sizeof t, "<path d=\"M %.3f %.3f L %.3f %.3f\" %s", x1, y1, x1, y2,
                             l.substr(l.find("fill=")).c_str());
               l = t;
             }
           }
           r += l + "\n";
         }
         coupe = r;
         return plan;
       }},
      {"une seule étiquette de station",
       [](const std::string& plan, std::string&) {
         std::string r = SansLignes(plan, {"<text"});
         r.insert(r.find("</g>"), "<text x=\"137.500\" y=\"612.250\" fill=\"#000000\" font-size=\".2mm\">0</text>\n");
         return r;
       }},
      {"deux étiquettes sur une station",
       [](const std::string& plan, std::string&) {
         std::string r = SansLignes(plan, {"<text"});
         r.insert(r.find("</g>"), "<text x=\"137.500\" y=\"612.250\" fill=\"#000000\" font-size=\".2mm\">0</text>\n"
                                  "<text x=\"237.500\" y=\"312.250\" fill=\"#000000\" font-size=\".2mm\">0</text>\n");
         return r;
       }},
  };
  for (const Cas& c : cas)
    for (platform::Answer reponse : {platform::Answer::No, platform::Answer::Yes}) {
      SCOPED_TRACE(std::string(c.nom) + (reponse == platform::Answer::Yes ? " : oui" : " : non"));
      Banc b;
      Genere(b.Dossier.Chemin());
      for (const char* n : {"ar52-1p.svg", "ar52-1s.svg"})
        ASSERT_TRUE(platform::CopyFile(b.Dossier.Fichier(n), b.Dossier.Fichier(std::string(n).replace(5, 1, "2"))));
      const std::string plan = b.Dossier.Fichier("ar52-1p.svg");
      std::string coupe = Lit(b.Dossier.Fichier("ar52-1s.svg"));
      Ecrit(plan, c.gate(Lit(plan), coupe));
      Ecrit(b.Dossier.Fichier("ar52-1s.svg"), coupe);
      const std::string avant = b.Octets();
      const int motifs = drawing::ContexteDrawing().Dessin.ListesMtfReseau->MotifsDTT.Count();
      b.Env.Dialogues.QueueAnswer(reponse);
      const auto& vue = foundation::ContexteFoundation().Vue;
      const int32_t echelleFontes = vue.EchelleFontes;
      const foundation::TTypeDeDessin typeDessin = vue.TypeDessinCourant;
      const bool importe = b.Importe(b.Th());
      // The font scale and the drawing kind are back, whatever happened.
      EXPECT_EQ(vue.EchelleFontes, echelleFontes);
      EXPECT_EQ(vue.TypeDessinCourant, typeDessin);
      ASSERT_EQ(b.Questions(), 1);
      EXPECT_EQ(b.Env.Dialogues.Log()[0].text, Question(plan));
      EXPECT_EQ(importe, reponse == platform::Answer::Yes);
      if (!importe) {
        EXPECT_EQ(b.Octets(), avant);
        EXPECT_EQ(drawing::ContexteDrawing().Dessin.ListesMtfReseau->MotifsDTT.Count(), motifs);
        continue;
      }
      // The second survey's sketch alone, whole and finite.
      ASSERT_EQ(b.Annexe()->DessinsPkTp.Count(), 1);
      const TDessinPkTp& s = *b.Croquis();
      EXPECT_GT(s.pktpDessinPlani.LesMultiPoints.Count(), 0);
      EXPECT_GT(s.pktpDessinAltiOr.LesMultiPoints.Count(), 0);
      EXPECT_TRUE(Finis(s.pktpDessinPlani));
      EXPECT_TRUE(Finis(s.pktpDessinAltiOr));
      Banc seul;
      Genere(seul.Dossier.Chemin());
      ASSERT_TRUE(seul.Importe(seul.Th()));
      EXPECT_EQ(s.pktpDessinPlani.LesMultiPoints.Count(), seul.Croquis()->pktpDessinPlani.LesMultiPoints.Count());
      EXPECT_EQ(s.pktpDessinAltiOr.LesMultiPoints.Count(), seul.Croquis()->pktpDessinAltiOr.LesMultiPoints.Count());
    }
}

// A plan or elevation sketch that is not well-formed, or one byte past the
// size bound (a hole after its start: refused from its size, before it is
// read), stops the import with the reader's message.
TEST(CroquisSVG, FichierIllisibleArreteLImport) {
  EXIGE_THERION();
  const std::string debut = "<svg><g><path d=\"M 0 0 L 1 1\"/>";
  const std::string tropGros =
      "il fait plus de 128 Mo, la taille la plus grande qu'un fichier importé puisse avoir";
  for (const bool creux : {false, true})
    for (const char* abime : {"ar52-1p.svg", "ar52-1s.svg"}) {
      SCOPED_TRACE(std::string(abime) + (creux ? " trop gros" : ""));
      Banc b;
      Genere(b.Dossier.Chemin());
      const std::string chemin = b.Dossier.Fichier(abime);
      Ecrit(chemin, debut);
      if (creux) ASSERT_EQ(::truncate(chemin.c_str(), static_cast<off_t>(drawing::TailleMaxFichierSVG + 1)), 0);
      const std::string avant = b.Octets();
      EXPECT_FALSE(b.Importe(b.Th()));
      EXPECT_EQ(b.Questions(), 0);
      EXPECT_EQ(b.Env.Dialogues.Messages(),
                std::vector<std::string>{"Impossible d'ouvrir le fichier " + chemin + " : " +
                                         (creux ? tropGros : "ce n'est pas un document XML bien formé (octet 30)") +
                                         "."});
      EXPECT_EQ(b.Octets(), avant);
    }
}

// --- The document ---------------------------------------------------------------------------------

TEST(CroquisSVG, DocumentRelu) {
  EXIGE_THERION();
  Banc b;
  Genere(b.Dossier.Chemin());
  ASSERT_TRUE(b.Importe(b.Th()));
  b.R->LaCaviteActive = b.Cavite();
  const std::string cav = b.Dossier.Fichier("ar52.cav");
  ASSERT_TRUE(survey::EnregistreReseau(cav));
  const auto resume = [](const TDessinPkTp& s) {
    std::vector<std::string> r;
    for (const TListeDonneesSVG* d : {&s.pktpDessinPlani, &s.pktpDessinAltiOr}) {
      int points = 0;
      for (const drawing::TObjetDonneesBasique* l : d->LesMultiPoints) {
        points += l->Points.Count();
        const auto* m = dynamic_cast<const drawing::TDefObjetTrait*>(l->MotifDessin);
        r.push_back(m ? std::to_string(m->CouleurPlume) + "/" + std::to_string(m->EpaisseurPlume) : "-");
      }
      r.push_back(std::to_string(d->LesMultiPoints.Count()) + " lignes " + std::to_string(points) + " points " +
                  std::to_string(d->LesTextes.Count()) + " textes");
    }
    return r;
  };
  const std::vector<std::string> importe = resume(*b.Croquis());

  survey::GardeContexteReseau reseau;
  survey::GardeContexteCalcul calcul;
  auto relu = std::make_unique<TReseau>();
  ASSERT_TRUE(relu->LitFichier(cav));
  const drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(relu->UneCavite(1));
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->DessinsPkTp.Count(), 1);
  EXPECT_EQ(resume(*a->DessinsPkTp.First()), importe);
  relu.reset();
}

}  // namespace
