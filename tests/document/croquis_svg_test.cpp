// The TopoDroid and Qave SVG sketches beside a Therion centreline, imported
// with the survey (file type 7) and fitted onto it.  The sketches are drawn
// by tests/document/genere_croquis_svg.py, laid out as TopoDroid's exporter
// writes them (tests/fixtures/svg/README.md: its older and current forms,
// legs and splays included), from the real TopoDroid export ar52.th or a
// variant of it with a branch, at the positions Therion gives its stations
// and splay ends (its model read back by dump3d): the fitted plan is
// checked against Therion's positions, the fitted elevation against the
// program's own oriented elevation.  Skipped, saying why, without therion
// or dump3d.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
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
#include "drawing/symbole.h"
#include "formats/contexte_formats.h"
#include "formats/import/import_fichier_autre.h"
#include "formats/import/therion/croquis_svg.h"
#include "foundation/bornes_import.h"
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
#include "tests/support/oracles.h"
#include "tests/support/survex_oracle.h"
#include "tests/survey/environnement_document.h"

namespace {

using drawing::TDessinPkTp;
using drawing::TListeDonneesSVG;
using survey::TCavite;
using survey::TPointSpeleo;
using survey::TReseau;
using survey::TVisee;

std::string Ar52Fixture() { return testsupport::Fixture("therion/ar52.th"); }
// ar52.th's first five legs, then its last two as a branch from station 3.
std::string BrancheFixture() { return testsupport::Fixture("therion/branche.th"); }
const std::string kGenerateur = std::string(GRAVELUNE_SOURCE_DIR) + "/tests/document/genere_croquis_svg.py";
const char* kQuestion = "Le fichier de dessin %s n'a pas pu être importé. Voulez-vous continuer l'import ?";

#define EXIGE_THERION() EXIGE_PROGRAMMES("therion", "dump3d") << "les croquis ne peuvent être dessinés"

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

// The lines of an SVG text, each passed through f.
std::string ParLigne(const std::string& svg, const std::function<void(std::string&)>& f) {
  std::string r;
  std::istringstream lignes(svg);
  for (std::string l; std::getline(lignes, l);) {
    f(l);
    r += l + "\n";
  }
  return r;
}

// Each drawn leg of TopoDroid's older form passed through f(x1, y1, x2, y2).
std::string ChangeJambes(const std::string& svg, void (*f)(double&, double&, double&, double&)) {
  return ParLigne(svg, [&](std::string& l) {
    double x1, y1, x2, y2;
    if (std::sscanf(l.c_str(), "<path stroke-width=\"0.50\" stroke=\"black\" d=\"M %lf %lf L %lf %lf", &x1, &y1, &x2,
                    &y2) != 4)
      return;
    f(x1, y1, x2, y2);
    char t[200];
    std::snprintf(t, sizeof t, "<path stroke-width=\"0.50\" stroke=\"black\" d=\"M %.3f %.3f L %.3f %.3f\" />", x1,
                  y1, x2, y2);
    l = t;
  });
}

// A label as TopoDroid's older exports write it.
std::string Etiquette(const char* x, const char* y, const char* nom) {
  return std::string("<text font-size=\"20\" fill=\"violet\" stroke=\"none\" text-anchor=\"middle\" x=\"") + x +
         "\" y=\"" + y + "\">" + nom + "</text>\n";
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
  std::map<std::string, double> Slh;  // as drawn in the elevation
  std::vector<std::vector<std::array<double, 2>>> ZonesPlan;
  std::vector<std::vector<std::array<double, 2>>> SectionsPlan;  // in the forms that draw one
  struct Symbole {
    std::string Genre;
    double X = 0, Y = 0;     // in the plan: its ground position
    std::string A, B;        // in the elevation: at the middle of these stations
  };
  std::vector<Symbole> SymbolesPlan, SymbolesCoupe;
  // The caves drawn from their device's readings: where each station is
  // drawn (else where Therion puts it), and each drawn splay's end from its
  // station with its drawn extent.
  std::map<std::string, std::array<double, 3>> Dessinees;
  struct HabiBout {
    std::string Station;
    std::array<double, 3> Bout;
    double Etendue;
  };
  std::vector<HabiBout> HabiBouts;
  const std::map<std::string, std::array<double, 3>>& Dessin() const { return Dessinees.empty() ? Stations : Dessinees; }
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
    if (cle == "zone_plan") a.ZonesPlan.push_back(points());
    if (cle == "section_plan") a.SectionsPlan.push_back(points());
    if (cle == "symbole_plan") {
      Attendu::Symbole y;
      m >> y.Genre >> y.X >> y.Y;
      a.SymbolesPlan.push_back(y);
    }
    if (cle == "symbole_coupe") {
      Attendu::Symbole y;
      m >> y.Genre >> y.A >> y.B;
      a.SymbolesCoupe.push_back(y);
    }
    if (cle == "slh") {
      std::string nom;
      m >> nom;
      m >> a.Slh[nom];
    }
    if (cle == "dessinee") {
      std::string nom;
      std::array<double, 3> p{};
      m >> nom >> p[0] >> p[1] >> p[2];
      a.Dessinees[nom] = p;
    }
    if (cle == "habi_bout") {
      Attendu::HabiBout h;
      m >> h.Station >> h.Bout[0] >> h.Bout[1] >> h.Bout[2] >> h.Etendue;
      a.HabiBouts.push_back(h);
    }
  }
  return a;
}

// The generator run into the folder: the .th file (ar52.th by default) and
// its sketches.
Attendu Genere(const std::string& dossier, const std::string& options = "--inverse 5 6",
               const std::string& th = Ar52Fixture()) {
  std::string sortie;
  const int code = testsurvey::LanceCommande(
      "/usr/bin/python3 '" + kGenerateur + "' th '" + th + "' '" + dossier + "' " + options + " 2>&1", sortie);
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
  std::string Th(const std::string& nom = "ar52.th") const { return Dossier.Fichier(nom); }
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

// The question about a file, with why it could not be imported.
std::string Question(const std::string& chemin, const std::string& cause) {
  return Question(chemin) + "\nCause : " + cause + ".";
}

// The warning naming the shots the drawn elevations turned.
std::string Retournees(const std::string& noms) {
  return "Les coupes dessinées montrent ces visées dans l'autre sens que le levé : leur sens dans la coupe développée "
         "est retourné : " +
         noms + ".";
}

// The warning naming the SVG files beside the survey left out, each line
// "\n« name » : why".
std::string Laisses(const std::string& lignes) {
  return "Ces fichiers de dessin à côté du levé ne sont pas importés :" + lignes;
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

// The imported plan: the wall lines, then the line through the two chosen
// labels, no survey line; the only text is the label that names no
// station; the chosen labels on their stations and every wall point within
// the tolerance of the splay end Therion puts it at.
void VerifiePlan(const Banc& b, const Attendu& a, double tolerance) {
  const TListeDonneesSVG& plan = b.Croquis()->pktpDessinPlani;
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
      EXPECT_NEAR(l.LePointDessin(j)->Xhab, a.ParoisPlan[i][static_cast<size_t>(j)][0], tolerance) << i << "/" << j;
      EXPECT_NEAR(l.LePointDessin(j)->Yhab, a.ParoisPlan[i][static_cast<size_t>(j)][1], tolerance) << i << "/" << j;
      EXPECT_NE(l.LePointDessin(j)->VisRefDessin, nullptr);
    }
  }
}

// Each drawn splay's fixed extent is its drawn extent.
void VerifieHabis(const Banc& b, const Attendu& a, double tolerance) {
  int habis = 0;
  for (const Attendu::Habi& h : a.Habis) {
    const TPointSpeleo* s = b.Station(h.Station);
    ASSERT_NE(s, nullptr) << h.Station;
    const survey::TViseeHabi* meilleure = nullptr;
    for (const survey::TViseeHabi* v : s->LVHabi)
      if (!meilleure || std::fabs(v->DhCalc - h.Dz) < std::fabs(meilleure->DhCalc - h.Dz)) meilleure = v;
    ASSERT_NE(meilleure, nullptr) << h.Station;
    EXPECT_NEAR(meilleure->SlhFix, h.Etendue, tolerance) << h.Station << " dz " << h.Dz;
    ++habis;
  }
  EXPECT_GT(habis, 0);
}

// The imported elevation: every shot drawn the way the sketch draws it
// (each station's developed distance from the first leg's start as drawn),
// each splay's fixed extent its drawn extent, no survey line and no station
// label left, every wall point at its station's developed distance and
// altitude in the program's elevation plus what the generator drew.
void VerifieCoupe(const Banc& b, const Attendu& a, double tolerance) {
  const TDessinPkTp& croquis = *b.Croquis();
  EXPECT_EQ(croquis.DessinAltiRef, b.Annexe()->LeDessinAltiOr);
  ASSERT_FALSE(a.Slh.empty());
  const TPointSpeleo* origine = nullptr;
  for (const auto& [nom, slh] : a.Slh)
    if (slh == 0) origine = b.Station(nom);
  ASSERT_NE(origine, nullptr);
  for (const auto& [nom, slh] : a.Slh) {
    const TPointSpeleo* s = b.Station(nom);
    ASSERT_NE(s, nullptr) << nom;
    EXPECT_NEAR(s->Slh - origine->Slh, slh, tolerance) << nom;
  }

  VerifieHabis(b, a, tolerance);

  const TListeDonneesSVG& coupe = croquis.pktpDessinAltiOr;
  ASSERT_EQ(coupe.LesMultiPoints.Count(), static_cast<int>(a.ParoisCoupe.size()));
  EXPECT_EQ(coupe.LesTextes.Count(), 0);
  for (size_t i = 0; i < a.ParoisCoupe.size(); ++i) {
    const auto& [nom, points] = a.ParoisCoupe[i];
    const TPointSpeleo* s = b.Station(nom);
    const drawing::TObjetDonneesBasique& l = *coupe.LesMultiPoints.UnObjet(static_cast<int>(i));
    ASSERT_EQ(l.Points.Count(), static_cast<int>(points.size())) << nom;
    for (int j = 0; j < l.Points.Count(); ++j) {
      EXPECT_NEAR(l.LePointDessin(j)->Xhab, s->Slh + points[static_cast<size_t>(j)][0], tolerance) << nom << "/" << j;
      EXPECT_NEAR(l.LePointDessin(j)->Yhab, s->Z + points[static_cast<size_t>(j)][1], tolerance) << nom << "/" << j;
    }
  }
}

TEST(CroquisSVG, PlanCaleSurLesStationsDeTherion) {
  EXIGE_THERION();
  Banc b;
  const Attendu a = Genere(b.Dossier.Chemin());
  ASSERT_TRUE(b.Importe(b.Th())) << ::testing::PrintToString(b.Env.Dialogues.Messages());
  EXPECT_EQ(b.Questions(), 0);
  ASSERT_EQ(b.Annexe()->DessinsPkTp.Count(), 1);
  b.Recalcule();
  VerifiePlan(b, a, 0.01);
}

// TopoDroid's sketches of a cave with a branch, in each form its exporter
// writes (older: legs and splays in groups styled by their style attribute,
// each path with its stroke and width; current: groups of the classes
// "legs" and "splays" styled by CSS rules, station groups; splays split
// into their four groups; shots drawn wider than TopoDroid's default):
// both sketches imported, the legs and splays dropped, every wall point
// within 1 cm of where it belongs.
TEST(CroquisSVG, CroquisDeTopoDroidSousToutesSesFormes) {
  EXIGE_THERION();
  const char* formes[] = {"", "--classes --groupes", "--classes", "--groupes --habi-reparties",
                          "--classes --groupes --habi-reparties --largeur-visees 1.20",
                          "--largeur-visees 1.20 --habi-reparties"};
  for (const char* forme : formes) {
    SCOPED_TRACE(forme);
    Banc b;
    const Attendu a = Genere(b.Dossier.Chemin(), forme, BrancheFixture());
    ASSERT_TRUE(b.Importe(b.Th("branche.th"))) << ::testing::PrintToString(b.Env.Dialogues.Messages());
    EXPECT_EQ(b.Questions(), 0) << ::testing::PrintToString(b.Env.Dialogues.Messages());
    ASSERT_EQ(b.Annexe()->DessinsPkTp.Count(), 1);
    ASSERT_EQ(a.Stations.size(), 8u);
    b.Recalcule();
    VerifiePlan(b, a, 0.01);
    VerifieCoupe(b, a, 0.01);
  }
}

// --- TopoDroid's forms, version by version --------------------------------------------------

// The sketches of tests/fixtures/svg/topodroid: the cave "aven" (aven.th, 14
// stations, a branch drawn to the left, a pitch under "extend vertical"),
// and its plan and elevation in one folder per form of TopoDroid's exporter.
const testsupport::DossierFixtures kTopoDroid("svg/topodroid");

// A form's sketches beside aven.th in the bench's folder; what they draw.
Attendu CopieForme(const Banc& b, const std::string& forme) {
  EXPECT_TRUE(platform::CopyFile(kTopoDroid + "aven.th", b.Th("aven.th")));
  for (const char* n : {"aven-1p.svg", "aven-1s.svg"})
    if (platform::FileExists(kTopoDroid.Chemin() + forme + "/" + n))
      EXPECT_TRUE(platform::CopyFile(kTopoDroid + (forme + "/" + n), b.Dossier.Fichier(n))) << forme << "/" << n;
  return LitAttendu(kTopoDroid + "attendu.txt");
}

// The middle of a placed symbol's box.
std::array<double, 2> Centre(const drawing::TObjetDonneesBasique& s) {
  return {(s.LePointDessin(0)->Xhab + s.LePointDessin(1)->Xhab) / 2,
          (s.LePointDessin(0)->Yhab + s.LePointDessin(1)->Yhab) / 2};
}

std::string NomSymbole(const drawing::TObjetDonneesBasique& s) {
  const auto* d = dynamic_cast<const drawing::TSymbole*>(s.MotifDessin);
  return d ? d->DesignMotif : "?";
}

// The imported plan of a versions' form: its wall lines, the line through
// the two chosen labels, its area, the drawing of its cross-section when
// the form draws one, in that order, nothing else (no leader line from the
// section to its station); every point within the tolerance of where it
// belongs; its point symbols of their type at their positions, when the
// form draws them; the label that names no station as its only text.
void VerifiePlanForme(const Banc& b, const Attendu& a, double tolerance, bool symboles = true,
                      bool section = false) {
  const TListeDonneesSVG& plan = b.Croquis()->pktpDessinPlani;
  const int parois = static_cast<int>(a.ParoisPlan.size());
  const int zones = static_cast<int>(a.ZonesPlan.size());
  const int sections = section ? static_cast<int>(a.SectionsPlan.size()) : 0;
  ASSERT_EQ(plan.LesMultiPoints.Count(), parois + 1 + zones + sections);
  ASSERT_EQ(plan.LesTextes.Count(), 1);
  EXPECT_EQ(plan.LesTextes.First()->UnTexte, "X99");
  const auto verifieLigne = [&](int i, const std::vector<std::array<double, 2>>& attendus, double tol) {
    const auto* l = dynamic_cast<const drawing::TTraitSVG*>(plan.LesMultiPoints.UnObjet(i));
    ASSERT_NE(l, nullptr) << i;
    EXPECT_FALSE(l->EstCheminement) << i;
    ASSERT_GE(l->Points.Count(), static_cast<int>(attendus.size())) << i;
    for (size_t j = 0; j < attendus.size(); ++j) {
      EXPECT_NEAR(l->LePointDessin(static_cast<int>(j))->Xhab, attendus[j][0], tol) << i << "/" << j;
      EXPECT_NEAR(l->LePointDessin(static_cast<int>(j))->Yhab, attendus[j][1], tol) << i << "/" << j;
    }
  };
  for (int i = 0; i < parois; ++i) {
    EXPECT_EQ(plan.LesMultiPoints.UnObjet(i)->Points.Count(), static_cast<int>(a.ParoisPlan[static_cast<size_t>(i)].size()));
    verifieLigne(i, a.ParoisPlan[static_cast<size_t>(i)], tolerance);
  }
  std::vector<std::array<double, 2>> reperes;
  for (const std::string& nom : {a.Repere1, a.Repere2}) {
    const TPointSpeleo* s = b.Station(nom);
    ASSERT_NE(s, nullptr) << nom;
    reperes.push_back({s->X, s->Y});
  }
  verifieLigne(parois, reperes, 1e-6);
  for (size_t k = 0; k < a.ZonesPlan.size(); ++k) {
    const int i = parois + 1 + static_cast<int>(k);
    const auto* zone = dynamic_cast<const drawing::TTraitSVG*>(plan.LesMultiPoints.UnObjet(i));
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->LigneFermee);
    EXPECT_EQ(zone->ValeurImport.NumMotif, 0) << "une zone remplie";
    verifieLigne(i, a.ZonesPlan[k], tolerance);
  }
  for (int k = 0; k < sections; ++k) {
    const int i = parois + 1 + zones + k;
    const auto& attendus = a.SectionsPlan[static_cast<size_t>(k)];
    EXPECT_EQ(plan.LesMultiPoints.UnObjet(i)->Points.Count(), static_cast<int>(attendus.size()));
    verifieLigne(i, attendus, tolerance);
  }
  ASSERT_EQ(plan.LesSymboles.Count(), symboles ? static_cast<int>(a.SymbolesPlan.size()) : 0);
  for (size_t k = 0; symboles && k < a.SymbolesPlan.size(); ++k) {
    const drawing::TObjetDonneesBasique& s = *plan.LesSymboles.UnObjet(static_cast<int>(k));
    EXPECT_EQ(NomSymbole(s), a.SymbolesPlan[k].Genre);
    EXPECT_NEAR(Centre(s)[0], a.SymbolesPlan[k].X, tolerance) << a.SymbolesPlan[k].Genre;
    EXPECT_NEAR(Centre(s)[1], a.SymbolesPlan[k].Y, tolerance) << a.SymbolesPlan[k].Genre;
  }
}

// The elevation's point symbols of their type at their positions.
void VerifieSymbolesCoupe(const Banc& b, const Attendu& a, double tolerance, bool symboles) {
  const TListeDonneesSVG& coupe = b.Croquis()->pktpDessinAltiOr;
  ASSERT_EQ(coupe.LesSymboles.Count(), symboles ? static_cast<int>(a.SymbolesCoupe.size()) : 0);
  for (size_t k = 0; symboles && k < a.SymbolesCoupe.size(); ++k) {
    const Attendu::Symbole& y = a.SymbolesCoupe[k];
    const TPointSpeleo* s = b.Station(y.A);
    const TPointSpeleo* t = b.Station(y.B);
    ASSERT_TRUE(s && t);
    const drawing::TObjetDonneesBasique& symbole = *coupe.LesSymboles.UnObjet(static_cast<int>(k));
    EXPECT_EQ(NomSymbole(symbole), y.Genre);
    EXPECT_NEAR(Centre(symbole)[0], (s->Slh + t->Slh) / 2, tolerance);
    EXPECT_NEAR(Centre(symbole)[1], (s->Z + t->Z) / 2, tolerance);
  }
}

// TopoDroid's sketches of one cave in every form its exporter wrote from
// 6.2 to 6.5 (tests/fixtures/svg/README.md), with the user's own label
// size and with stations the user placed: both sketches imported without a
// word, each station where its mark is (a circle's centre, the start of a
// path carrying the marker "Station"), never where its label stands 15
// units below; the plain labels of 6.2 taken at any size; the marks, legs
// and splays (all of them, in every group: split by the user, flagged by a
// Cavway device) dropped, each drawn splay giving its splay's extent;
// a cross-section's drawing imported, its leader line to its station
// dropped; walls, areas and point symbols (from 6.3.29 on, drawn through
// markers until 6.4.76, then placed by uses) within 1 cm of where they
// belong in the plan and in the elevation, the pitch drawn upright.
TEST(CroquisSVG, FormesDeTopoDroidDe62A65) {
  struct Cas {
    const char* forme;
    bool symboles;
    bool section;
  };
  const Cas cas[] = {
      {"6.2.9", false, false},
      {"6.2.82", false, true},             // the leader line a line element of the points group
      {"6.2.82-taille-24", false, false},  // plain labels at the user's size
      {"6.3.20", false, false},
      {"6.3.20-taille-24", false, false},
      {"6.3.40", true, false},             // splays split into four groups
      {"6.3.41", true, false},             // marker stations, point symbols through markers
      {"6.3.73-cavway", true, false},      // Cavway's splay groups
      {"6.4.76", true, true},              // the last markers; the leader line of class link
      {"6.4.77", true, false},             // the first uses
      {"6.5.0", true, false},
      {"6.5.0-cavway-section", true, true},
      {"6.5.0-taille-24", true, false},
      {"6.5.0-stations-utilisateur", true, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.forme);
    Banc b;
    const Attendu a = CopieForme(b, c.forme);
    ASSERT_TRUE(b.Importe(b.Th("aven.th"))) << ::testing::PrintToString(b.Env.Dialogues.Messages());
    EXPECT_TRUE(b.Env.Dialogues.Log().empty()) << ::testing::PrintToString(b.Env.Dialogues.Messages());
    ASSERT_EQ(b.Annexe()->DessinsPkTp.Count(), 1);
    ASSERT_EQ(a.Stations.size(), 14u);
    b.Recalcule();
    VerifiePlanForme(b, a, 0.01, c.symboles, c.section);
    VerifieCoupe(b, a, 0.01);
    VerifieSymbolesCoupe(b, a, 0.01, c.symboles);
    // The pitch under "extend vertical" stays upright.
    EXPECT_NEAR(b.Station("5")->Slh, b.Station("4")->Slh, 1e-9);
  }
}

// The current form's plan alone: placed on its stations' marks, its marks
// no lines.
TEST(CroquisSVG, PlanSeulDeLaFormeActuelle) {
  Banc b;
  const Attendu a = CopieForme(b, "6.5.0-plan-seul");
  ASSERT_FALSE(platform::FileExists(b.Dossier.Fichier("aven-1s.svg")));
  ASSERT_TRUE(b.Importe(b.Th("aven.th"))) << ::testing::PrintToString(b.Env.Dialogues.Messages());
  EXPECT_TRUE(b.Env.Dialogues.Log().empty()) << ::testing::PrintToString(b.Env.Dialogues.Messages());
  b.Recalcule();
  VerifiePlanForme(b, a, 0.01);
  const TListeDonneesSVG& coupe = b.Croquis()->pktpDessinAltiOr;
  EXPECT_EQ(coupe.LesMultiPoints.Count() + coupe.LesTextes.Count() + coupe.LesSymboles.Count(), 0);
}

// A station group whose mark the reading does not know (here none at all)
// leaves its label 15 units from its station: the sketch is not placed on
// its labels, the user is asked, with why.
TEST(CroquisSVG, EtiquettesALEcartDeLeursStationsPasPlacees) {
  for (const char* fichier : {"aven-1p.svg", "aven-1s.svg"}) {
    SCOPED_TRACE(fichier);
    Banc b;
    CopieForme(b, "6.5.0");
    const std::string chemin = b.Dossier.Fichier(fichier);
    Ecrit(chemin, SansLignes(Lit(chemin), {"class=\"triangle\""}));
    const std::string avant = b.Octets();
    b.Env.Dialogues.QueueAnswer(platform::Answer::No);
    EXPECT_FALSE(b.Importe(b.Th("aven.th")));
    ASSERT_EQ(b.Questions(), 1);
    EXPECT_EQ(b.Env.Dialogues.Log().back().text,
              Question(chemin, "l'étiquette « 0 » est dans le groupe de sa station, qui n'a pas de marque (un cercle, "
                               "ou un tracé portant un marqueur) au point de la station : écrite à l'écart de sa "
                               "station, elle ne peut placer le dessin"));
    EXPECT_EQ(b.Octets(), avant);
  }
}

// --- A cave with loops ------------------------------------------------------------------------

// The loops' cave of tests/fixtures/svg/topodroid (boucles.th): two loops
// sharing station 1, each surveyed from it both ways round and closed by a
// leg TopoDroid develops between the stations the rest of its loop placed
// (5-4 drawn 11.20 m long for its 5.20 m, 8-7 3.39 m for its 7.00 m),
// where the program's walk closes each on another leg (1-5, 1-8), in a
// form's folder with the export dialog's origin cross and the x-section
// plot of station 8 exported beside the pair (not well-formed, as
// TopoDroid writes it).  With
// deuxPaires, the pair again as a second plot of the survey (-2p, -2s).
Attendu CopieBoucles(const Banc& b, const std::string& forme, bool deuxPaires) {
  EXPECT_TRUE(platform::CopyFile(kTopoDroid + "boucles.th", b.Th("boucles.th")));
  for (const char* n : {"boucles-1p.svg", "boucles-1s.svg", "boucles-xs-8-1p.svg"})
    EXPECT_TRUE(platform::CopyFile(kTopoDroid + (forme + "/" + n), b.Dossier.Fichier(n))) << forme << "/" << n;
  if (deuxPaires)
    for (const char* n : {"boucles-1p.svg", "boucles-1s.svg"})
      EXPECT_TRUE(
          platform::CopyFile(kTopoDroid + (forme + "/" + n), b.Dossier.Fichier(std::string(n).replace(8, 1, "2"))));
  return LitAttendu(kTopoDroid + "attendu-boucles.txt");
}

// Every shot of an import drawn in the elevation the way the same shot of
// another import is.
void MemesSens(const Banc& b, const Banc& reference) {
  for (TVisee* v : b.Cavite()->Visees) {
    if (!v->PointStation || !v->PointVise) continue;
    const TVisee* w = reference.Visee(v->PointStation->DesignPTopo, v->PointVise->DesignPTopo);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(v->SensDessinCoupeOr, w->SensDessinCoupeOr)
        << v->PointStation->DesignPTopo << "-" << v->PointVise->DesignPTopo;
  }
}

// The side each leg is drawn on from its station towards its target in the
// program's oriented elevation: 1 rightwards, -1 leftwards, 0 upright.
int SensDepuisLaStation(const TVisee& v) {
  return v.PtOrigCalc == v.PointStation ? v.SensCoupe : -v.SensCoupe;
}

// TopoDroid's sketches of a cave with loops, whose closing legs TopoDroid
// draws at other slopes and lengths than their own: the x-section plot
// beside the pair is never taken for a plan (one warning names it, left
// out), the origin cross is no drawing, and nothing else is said.  Every
// leg runs the way TopoDroid draws it
// (from its station's place to its target's), and no shot's direction is
// turned from what the file's extends give it, a second elevation of the
// same survey included; every wall point keeps its drawn offset from the
// station it was drawn nearest to, at that station's place in the
// program's elevation (the loops' legs developed at other lengths there
// neither squash nor stretch the walls of their stations).
TEST(CroquisSVG, BouclesDeTopoDroid) {
  struct Cas {
    const char* forme;
    bool deuxPaires;
  };
  const Cas cas[] = {
      {"boucles-6.4.76", false},
      {"boucles-6.5.0", false},
      {"boucles-6.5.0", true},  // a second plot of the survey turns nothing back
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.forme) + (c.deuxPaires ? " deux paires" : ""));
    Banc sans;
    ASSERT_TRUE(platform::CopyFile(kTopoDroid + "boucles.th", sans.Th("boucles.th")));
    ASSERT_TRUE(sans.Importe(sans.Th("boucles.th")));
    Banc b;
    const Attendu a = CopieBoucles(b, c.forme, c.deuxPaires);
    ASSERT_TRUE(b.Importe(b.Th("boucles.th"))) << ::testing::PrintToString(b.Env.Dialogues.Messages());
    EXPECT_EQ(b.Questions(), 0);
    EXPECT_EQ(b.Env.Dialogues.Messages(),
              std::vector<std::string>{Laisses("\n« boucles-xs-8-1p.svg » : la coupe transversale d'une station, exportée "
                                               "seule")});
    ASSERT_EQ(b.Annexe()->DessinsPkTp.Count(), 1);
    ASSERT_EQ(a.Stations.size(), 10u);
    b.Recalcule();
    if (!c.deuxPaires) VerifiePlanForme(b, a, 0.001);
    VerifieHabis(b, a, 0.001);

    // Each leg as TopoDroid draws it, and as the file's extends give it.
    int jambes = 0;
    for (TVisee* v : b.Cavite()->Visees) {
      if (!v->PointStation || !v->PointVise) continue;
      const std::string de = v->PointStation->DesignPTopo, vers = v->PointVise->DesignPTopo;
      SCOPED_TRACE(de + "-" + vers);
      ASSERT_TRUE(a.Slh.count(de) && a.Slh.count(vers));
      const TVisee* w = sans.Visee(de, vers);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(v->SensDessinCoupeOr, w->SensDessinCoupeOr);
      EXPECT_EQ(SensDepuisLaStation(*v), a.Slh.at(vers) > a.Slh.at(de) ? 1 : -1);
      ++jambes;
    }
    EXPECT_EQ(jambes, 11);

    // Every wall point, and the point symbol, at its drawn offset from the
    // station it was drawn nearest to, at that station's place (the symbol
    // drawn halfway along 1-2 is nearest to station 5, whose passage
    // TopoDroid draws over 1-2).
    const TListeDonneesSVG& coupe = b.Croquis()->pktpDessinAltiOr;
    const size_t parois = a.ParoisCoupe.size();
    ASSERT_EQ(coupe.LesMultiPoints.Count(), static_cast<int>((c.deuxPaires ? 2 : 1) * parois));
    EXPECT_EQ(coupe.LesTextes.Count(), 0);
    const auto dessinee = [&](const std::string& nom) {
      return std::array<double, 2>{a.Slh.at(nom), a.Stations.at(nom)[2]};
    };
    const auto verifiePoint = [&](const std::array<double, 2>& p, double x, double y, const std::string& quoi) {
      std::string proche;
      for (const auto& [station, slh] : a.Slh)
        if (proche.empty() || std::hypot(p[0] - slh, p[1] - dessinee(station)[1]) <
                                  std::hypot(p[0] - dessinee(proche)[0], p[1] - dessinee(proche)[1]))
          proche = station;
      const TPointSpeleo* s = b.Station(proche);
      ASSERT_NE(s, nullptr) << proche;
      EXPECT_NEAR(x, s->Slh + p[0] - dessinee(proche)[0], 0.001) << quoi << " près de " << proche;
      EXPECT_NEAR(y, s->Z + p[1] - dessinee(proche)[1], 0.001) << quoi << " près de " << proche;
    };
    for (int i = 0; i < coupe.LesMultiPoints.Count(); ++i) {
      const auto& [nom, points] = a.ParoisCoupe[static_cast<size_t>(i) % parois];
      const drawing::TObjetDonneesBasique& l = *coupe.LesMultiPoints.UnObjet(i);
      ASSERT_EQ(l.Points.Count(), static_cast<int>(points.size())) << nom;
      for (int j = 0; j < l.Points.Count(); ++j)
        verifiePoint({dessinee(nom)[0] + points[static_cast<size_t>(j)][0],
                      dessinee(nom)[1] + points[static_cast<size_t>(j)][1]},
                     l.LePointDessin(j)->Xhab, l.LePointDessin(j)->Yhab, nom + "/" + std::to_string(j));
    }
    ASSERT_EQ(a.SymbolesCoupe.size(), 1u);
    ASSERT_EQ(coupe.LesSymboles.Count(), c.deuxPaires ? 2 : 1);
    const Attendu::Symbole& y = a.SymbolesCoupe[0];
    for (const drawing::TObjetDonneesBasique* symbole : coupe.LesSymboles) {
      EXPECT_EQ(NomSymbole(*symbole), y.Genre);
      verifiePoint({(dessinee(y.A)[0] + dessinee(y.B)[0]) / 2, (dessinee(y.A)[1] + dessinee(y.B)[1]) / 2},
                   Centre(*symbole)[0], Centre(*symbole)[1], y.Genre);
    }
  }
}

// --- Caves from the field: loops, level splays, dotted names, rounded readings ---------------

// The station drawn nearest to a point (the first by name on ties) among
// the drawn places given.
std::string PlusProche(const std::map<std::string, std::array<double, 2>>& places, double x, double y) {
  std::string proche;
  double d = 0;
  for (const auto& [nom, p] : places)
    if (const double e = std::hypot(x - p[0], y - p[1]); proche.empty() || e < d) {
      proche = nom;
      d = e;
    }
  return proche;
}

// Every point of a drawn element at its drawn offset from the station drawn
// nearest to it, at that station's place in the program: in the plan (X, Y)
// or in the oriented elevation (developed distance, altitude).
void VerifieDepuisStations(const Banc& b, const std::map<std::string, std::array<double, 2>>& dessinees, bool coupe,
                           const std::vector<std::array<double, 2>>& points, const std::vector<std::array<double, 2>>& places,
                           double tolerance, const std::string& quoi) {
  // A closed line may repeat its first point.
  ASSERT_GE(places.size(), points.size()) << quoi;
  for (size_t j = 0; j < points.size(); ++j) {
    const std::string nom = PlusProche(dessinees, points[j][0], points[j][1]);
    const TPointSpeleo* s = b.Station(nom);
    ASSERT_NE(s, nullptr) << nom;
    const std::array<double, 2> ici{coupe ? s->Slh : s->X, coupe ? s->Z : s->Y};
    EXPECT_NEAR(places[j][0], ici[0] + points[j][0] - dessinees.at(nom)[0], tolerance) << quoi << "/" << j << " près de " << nom;
    EXPECT_NEAR(places[j][1], ici[1] + points[j][1] - dessinees.at(nom)[1], tolerance) << quoi << "/" << j << " près de " << nom;
  }
}

std::vector<std::array<double, 2>> Places(const drawing::TObjetDonneesBasique& l) {
  std::vector<std::array<double, 2>> r;
  for (const drawing::TPointDessin* p : l.Points) r.push_back({p->Xhab, p->Yhab});
  return r;
}

// TopoDroid's sketches of caves as cavers bring them back
// (tests/fixtures/svg/topodroid, drawn by its generator following
// TopoDroid's exporter; the stations where therion and dump3d put them):
//   - fermeture: a loop 2-6-5-4-3 closed by 3-2, "extend right" as every
//     leg, which TopoDroid draws between the stations the rest of the loop
//     placed, from 3 back to 2, leftwards: its drawn direction says nothing
//     of it, so it is not turned, and stations 3 to 6, which the program's
//     walk places from 2 by 3-2, stay where the file alone puts them (turned,
//     they would move 7.10 m along the elevation);
//   - plats: level splays (clino 0) sharing one height at a station, 2.40 m
//     east and 1.80 m west drawn +2.40 and -1.80, and at a station reached
//     by a leg drawn to the left: each drawn splay gives its extent to the
//     one splay it draws;
//   - aven.2026: a survey whose name holds a dot, as TopoDroid allows, its
//     sketches aven.2026-1p.svg and aven.2026-1s.svg found by its whole name;
//   - gouffre, in three forms: 45 stations, four loops, stretched legs,
//     pitches, cross-sections, drawn as TopoDroid draws from its device's
//     readings at full precision while the .th holds them rounded to 1 cm
//     and 0.1 degree: its plan's walls drift from one similarity's places
//     along the survey, and are placed from their nearest stations;
//   - grande: 240 stations over some 1.3 km drawn the same way, whose drawn
//     stations stand up to 10.5 cm from where the rounded readings put
//     them: the walls still within 1 cm of their nearest station's place;
//   - fermeture and gouffre again, one leg that is no loop's closing leg
//     written "extend left" in the survey, drawn rightwards: the sketches
//     turn that shot back, and the message names it, and it alone.
// In each: both sketches imported, nothing asked, no message but the
// reader's own and the one naming the shot turned back, every shot's
// direction and every station where the unedited file alone puts them in
// the elevation; the
// program's stations where Therion puts them; every point of the plan
// (walls, area, cross-section, symbols) and of the elevation within 1 cm
// of its drawn offset from the station drawn nearest to it, at that
// station's place; each drawn splay's extent given to the splay it draws
// (known by its end).
TEST(CroquisSVG, CavesDeTopoDroidDuTerrain) {
  struct Cas {
    const char* dossier;
    const char* nom;
    size_t stations;
    double ecartTherion;  // the program's stations from Therion's (the loops' closures differ)
    bool section;
    // A leg ("FROM TO") whose extend the survey read with the sketches
    // writes the other way ("left" for "right"): the sketches turn it back,
    // and it alone is named.
    const char* autreSens = nullptr;
  };
  const Cas cas[] = {
      {"fermeture-6.5.0", "fermeture", 6, 1e-3, false},
      {"fermeture-6.5.0", "fermeture", 6, 1e-3, false, "6 5"},
      {"plats-6.5.0", "plats", 4, 1e-3, false},
      {"aven.2026-6.5.0", "aven.2026", 5, 1e-3, false},
      {"gouffre-6.3.73", "gouffre", 45, 0.01, true},
      {"gouffre-6.4.77", "gouffre", 45, 0.01, true},
      {"gouffre-6.5.0", "gouffre", 45, 0.01, true},
      {"gouffre-6.5.0", "gouffre", 45, 0.01, true, "13 14"},
      {"grande-6.5.0", "grande", 240, 0.01, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.dossier) + (c.autreSens ? std::string(", ") + c.autreSens + " à gauche" : ""));
    const std::string th = std::string(c.nom) + ".th";
    Banc sans;
    ASSERT_TRUE(platform::CopyFile(kTopoDroid + th, sans.Th(th)));
    ASSERT_TRUE(sans.Importe(sans.Th(th))) << ::testing::PrintToString(sans.Env.Dialogues.Messages());
    sans.Recalcule();
    Banc b;
    std::string texte = Lit(kTopoDroid + th);
    std::vector<std::string> messages = sans.Env.Dialogues.Messages();
    if (c.autreSens) {
      const std::string jambe = "    extend right\n    " + std::string(c.autreSens) + " ";
      const size_t k = texte.find(jambe);
      ASSERT_NE(k, std::string::npos) << jambe;
      texte.replace(k, jambe.size(), "    extend left\n    " + std::string(c.autreSens) + " ");
      std::string nom = c.autreSens;
      nom[nom.find(' ')] = '-';
      messages.insert(messages.begin(), Retournees(nom));
    }
    Ecrit(b.Th(th), texte);
    for (const char* suffixe : {"-1p.svg", "-1s.svg"}) {
      const std::string n = c.nom + std::string(suffixe);
      ASSERT_TRUE(platform::CopyFile(kTopoDroid + (std::string(c.dossier) + "/" + n), b.Dossier.Fichier(n))) << n;
    }
    const Attendu a = LitAttendu(kTopoDroid + ("attendu-" + std::string(c.nom) + ".txt"));
    ASSERT_EQ(a.Stations.size(), c.stations);
    ASSERT_TRUE(b.Importe(b.Th(th))) << ::testing::PrintToString(b.Env.Dialogues.Messages());
    EXPECT_EQ(b.Questions(), 0);
    EXPECT_EQ(b.Env.Dialogues.Messages(), messages);
    ASSERT_EQ(b.Annexe()->DessinsPkTp.Count(), 1);
    // The sketches where the import places them, from the stations it
    // computed.
    // The plan: its walls, the line through the two chosen labels, its
    // area, its cross-section, its symbols; the label naming no station.
    std::map<std::string, std::array<double, 2>> plan, coupe;
    for (const auto& [nom, p] : a.Dessin()) {
      plan[nom] = {p[0], p[1]};
      coupe[nom] = {a.Slh.at(nom), p[2]};
    }
    const TListeDonneesSVG& p = b.Croquis()->pktpDessinPlani;
    const size_t parois = a.ParoisPlan.size(), zones = a.ZonesPlan.size(), sections = c.section ? a.SectionsPlan.size() : 0;
    ASSERT_EQ(p.LesMultiPoints.Count(), static_cast<int>(parois + 1 + zones + sections));
    ASSERT_EQ(p.LesTextes.Count(), 1);
    EXPECT_EQ(p.LesTextes.First()->UnTexte, "X99");
    for (size_t i = 0; i < parois; ++i)
      VerifieDepuisStations(b, plan, false, a.ParoisPlan[i], Places(*p.LesMultiPoints.UnObjet(static_cast<int>(i))), 0.01,
                            "paroi " + std::to_string(i));
    std::vector<std::array<double, 2>> reperes;
    for (const std::string& nom : {a.Repere1, a.Repere2}) reperes.push_back(plan.at(nom));
    VerifieDepuisStations(b, plan, false, reperes, Places(*p.LesMultiPoints.UnObjet(static_cast<int>(parois))), 1e-6,
                          "repères");
    for (size_t k = 0; k < zones; ++k)
      VerifieDepuisStations(b, plan, false, a.ZonesPlan[k],
                            Places(*p.LesMultiPoints.UnObjet(static_cast<int>(parois + 1 + k))), 0.01, "zone");
    for (size_t k = 0; k < sections; ++k)
      VerifieDepuisStations(b, plan, false, a.SectionsPlan[k],
                            Places(*p.LesMultiPoints.UnObjet(static_cast<int>(parois + 1 + zones + k))), 0.01, "section");
    ASSERT_EQ(p.LesSymboles.Count(), static_cast<int>(a.SymbolesPlan.size()));
    for (size_t k = 0; k < a.SymbolesPlan.size(); ++k) {
      const drawing::TObjetDonneesBasique& y = *p.LesSymboles.UnObjet(static_cast<int>(k));
      EXPECT_EQ(NomSymbole(y), a.SymbolesPlan[k].Genre);
      VerifieDepuisStations(b, plan, false, {{a.SymbolesPlan[k].X, a.SymbolesPlan[k].Y}}, {Centre(y)}, 0.01,
                            a.SymbolesPlan[k].Genre);
    }

    // Computed again: the stations where Therion puts them, and the
    // elevation as the file alone gives it.
    b.Recalcule();
    for (const auto& [nom, p] : a.Stations) {
      const TPointSpeleo* s = b.Station(nom);
      ASSERT_NE(s, nullptr) << nom;
      const std::array<double, 3> ici{s->X, s->Y, s->Z};
      for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(ici[k], p[k], c.ecartTherion) << nom;
      EXPECT_NEAR(s->Slh, sans.Station(nom)->Slh, 1e-9) << nom;
    }
    MemesSens(b, sans);

    // The elevation: its walls, each splay's extent.
    const TListeDonneesSVG& e = b.Croquis()->pktpDessinAltiOr;
    EXPECT_EQ(b.Croquis()->DessinAltiRef, b.Annexe()->LeDessinAltiOr);
    ASSERT_EQ(e.LesMultiPoints.Count(), static_cast<int>(a.ParoisCoupe.size()));
    EXPECT_EQ(e.LesTextes.Count(), 0);
    for (size_t i = 0; i < a.ParoisCoupe.size(); ++i) {
      const auto& [nom, decalages] = a.ParoisCoupe[i];
      std::vector<std::array<double, 2>> points;
      for (const auto& d : decalages) points.push_back({coupe.at(nom)[0] + d[0], coupe.at(nom)[1] + d[1]});
      VerifieDepuisStations(b, coupe, true, points, Places(*e.LesMultiPoints.UnObjet(static_cast<int>(i))), 0.01,
                            "paroi de " + nom);
    }
    ASSERT_FALSE(a.HabiBouts.empty());
    for (const Attendu::HabiBout& h : a.HabiBouts) {
      const TPointSpeleo* s = b.Station(h.Station);
      ASSERT_NE(s, nullptr) << h.Station;
      const survey::TViseeHabi* dessinee = nullptr;
      double ecart = 0;
      for (const survey::TViseeHabi* v : s->LVHabi)
        if (const double d = std::hypot(v->X - s->X - h.Bout[0], v->Y - s->Y - h.Bout[1], v->Z - s->Z - h.Bout[2]);
            !dessinee || d < ecart) {
          dessinee = v;
          ecart = d;
        }
      ASSERT_NE(dessinee, nullptr) << h.Station;
      ASSERT_LT(ecart, 0.05) << h.Station;
      EXPECT_NEAR(dessinee->SlhFix, h.Etendue, 0.01) << h.Station << " " << h.Bout[0] << " " << h.Bout[1] << " " << h.Bout[2];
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

// TopoDroid's current export styles its legs, splays, lines and labels by
// the classes of a style element, its older one by attributes: the same
// sketch.
TEST(CroquisSVG, StylesParClassesCommeParAttributs) {
  EXIGE_THERION();
  Banc attributs, classes;
  Genere(attributs.Dossier.Chemin());
  Genere(classes.Dossier.Chemin(), "--inverse 5 6 --classes");
  std::string octets;
  ASSERT_TRUE(platform::ReadFile(classes.Dossier.Fichier("ar52-1p.svg"), octets));
  ASSERT_NE(octets.find("<g id=\"legs\" class=\"legs\""), std::string::npos);
  ASSERT_EQ(octets.find("stroke=\""), std::string::npos);
  ASSERT_TRUE(attributs.Importe(attributs.Th()));
  ASSERT_TRUE(classes.Importe(classes.Th())) << ::testing::PrintToString(classes.Env.Dialogues.Messages());
  // Both elevations draw 5-6 reversed (the dialogs are the last bench's).
  EXPECT_EQ(classes.Env.Dialogues.Messages(), (std::vector<std::string>{Retournees("5-6"), Retournees("5-6")}));
  MemesCroquis(attributs, classes);
}

// TopoDroid's exporter writes its station labels centred on their point
// (text-anchor "middle", fill "violet", font-size "20"), by attributes or by
// the class of a style element: each label is matched to its station by its
// anchor as written, and the sketch is the one of labels without alignment
// (the Qave pair's, which gives the sketch TopoDroid's names give).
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
      {"--inverse 5 6", false},
      {"--inverse 5 6 --classes", false},
      {"--inverse 5 6 --groupes", true},
      {"--inverse 5 6 --groupes --classes", true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.options);
    Banc simple, centrees;
    Genere(simple.Dossier.Chemin(), "--qave --inverse 5 6");
    Genere(centrees.Dossier.Chemin(), c.options);
    const std::string plan = Lit(centrees.Dossier.Fichier("ar52-1p.svg"));
    ASSERT_NE(plan.find("text-anchor"), std::string::npos);
    ASSERT_NE(plan.find("violet"), std::string::npos);
    ASSERT_EQ(plan.find("<g id=\"station_") != std::string::npos, c.groupes);
    ASSERT_EQ(plan.find("<circle") != std::string::npos, c.groupes);
    ASSERT_TRUE(simple.Importe(simple.Th()));
    ASSERT_TRUE(centrees.Importe(centrees.Th())) << ::testing::PrintToString(centrees.Env.Dialogues.Messages());
    EXPECT_EQ(centrees.Questions(), 0);
    // Both elevations draw 5-6 reversed (the dialogs are the last bench's).
    EXPECT_EQ(centrees.Env.Dialogues.Messages(), (std::vector<std::string>{Retournees("5-6"), Retournees("5-6")}));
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
  // The shot turned is named, once.
  EXPECT_EQ(b.Questions(), 0);
  EXPECT_EQ(b.Env.Dialogues.Messages(), std::vector<std::string>{Retournees("5-6")});
  b.Recalcule();

  // The leg drawn reversed goes to the left, every other one to the right.
  for (TVisee* v : b.Cavite()->Visees) {
    if (!v->PointStation || !v->PointVise) continue;
    const std::set<std::string> bouts{v->PointStation->DesignPTopo, v->PointVise->DesignPTopo};
    const bool inverse = bouts == std::set<std::string>{a.Inverse1, a.Inverse2};
    EXPECT_EQ(v->SensDessinCoupeOr, inverse ? -2 : 2) << *bouts.begin() << "-" << *bouts.rbegin();
  }
  EXPECT_LT(b.Station(a.Inverse2)->Slh, b.Station(a.Inverse1)->Slh);
  EXPECT_EQ(a.Habis.size(), 49u);
  VerifieCoupe(b, a, 0.01);
}

// The same elevation turned and scaled as a whole by its root group's
// transform: each leg is compared with its shot in the drawing's own frame,
// so no shot is reversed and every wall point lands where it does from the
// plain drawing (a wall point above its station stays above it).
TEST(CroquisSVG, CoupeTourneeCaleeDansSonPropreRepere) {
  EXIGE_THERION();
  Banc simple, tournee;
  const Attendu a = Genere(simple.Dossier.Chemin());
  Genere(tournee.Dossier.Chemin(), "--inverse 5 6 --transformation-coupe 'translate(420,-80) rotate(30) scale(1.75)'");
  ASSERT_NE(Lit(tournee.Dossier.Fichier("ar52-1s.svg")).find("<g transform=\"translate(420,-80) rotate(30)"),
            std::string::npos);
  ASSERT_TRUE(simple.Importe(simple.Th()));
  ASSERT_TRUE(tournee.Importe(tournee.Th())) << ::testing::PrintToString(tournee.Env.Dialogues.Messages());
  EXPECT_EQ(tournee.Questions(), 0);
  MemesSens(tournee, simple);
  simple.Recalcule();
  tournee.Recalcule();
  MemesCroquis(simple, tournee);
  VerifieCoupe(tournee, a, 0.01);
}

// TopoDroid exports its sketches at 1:100 (37.8 units per metre) or 1:50
// (75.6): each drawn splay gives its splay an extent within 1 cm of its
// drawn length, the scale kept at full precision.
TEST(CroquisSVG, EtenduesDesViseesALEchelleDuCroquis) {
  EXIGE_THERION();
  for (const char* echelle : {"37.8", "75.6"}) {
    SCOPED_TRACE(echelle);
    Banc b;
    const Attendu a = Genere(b.Dossier.Chemin(), std::string("--inverse 5 6 --echelle ") + echelle);
    ASSERT_TRUE(b.Importe(b.Th())) << ::testing::PrintToString(b.Env.Dialogues.Messages());
    EXPECT_EQ(b.Questions(), 0);
    b.Recalcule();
    VerifieCoupe(b, a, 0.01);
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
      EXPECT_EQ(b.Env.Dialogues.Log().back().text,
                Question(coupe, "il placerait un point à plus de 10 000 km de l'origine"));
      // The plan stays, without anything of its elevation.
      EXPECT_EQ(b.Croquis()->pktpDessinPlani.LesMultiPoints.Count(), static_cast<int>(a.ParoisPlan.size()) + 1);
      EXPECT_EQ(b.Croquis()->pktpDessinAltiOr.LesMultiPoints.Count(), 0);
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
  EXPECT_NEAR(import.EchelleCoupe, 0.05, 1e-5);
  EXPECT_EQ(import.TourCoupe, 0);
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

  // A survey whose name holds a dot (TopoDroid allows it): its sketches are
  // listed by its whole name.
  for (const char* n : {"aven.2026.th", "aven.2026-1p.svg", "aven.2026-1s.svg", "aven.2027-1p.svg"})
    Ecrit(d.Fichier(n), "");
  EXPECT_EQ(formats::FichiersCroquisSVG(d.Fichier("aven.2026.th")),
            (std::vector<std::string>{d.Fichier("aven.2026-1p.svg"), d.Fichier("aven.2026-1s.svg")}));

  struct Cas {
    const char* nom;
    bool plan;
    const char* coupe;
    double decalage;
    const char* leve = "";  // the survey's name, the .th file's less its extension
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
      // TopoDroid's exports of a cross-section plot, private to the survey
      // or not, vertical or horizontal.
      {"/d/ar52-xs-7-1p.svg", false, "", 0},
      {"/d/ar52-xs-7.svg", false, "", 0},
      {"/d/AR52-XH-12-1P.SVG", false, "", 0},
      {"/d/ar52-xh-3p.svg", false, "", 0},
      // The name cut after the survey's whole name, dots and all.
      {"/d/aven.2026-1p.svg", true, "aven.2026-1s.svg", 0, "aven.2026"},
      {"/d/AVEN.2026-2P.svg", true, "AVEN.2026-2s.svg", 0, "aven.2026"},
      {"/d/aven.2026_PLAN.svg", true, "aven.2026_EXTENDED_E.svg", -0.2, "aven.2026"},
      {"/d/aven.2026-1s.svg", false, "", 0, "aven.2026"},
      {"/d/aven.2026-xs-3-1p.svg", false, "", 0, "aven.2026"},
      {"/d/ar52b.p.svg", false, "", 0, "ar52"},
      {"/d/aven.2026-1p.svg", false, "", 0},  // without the survey's name: cut before the first "."
  };
  for (const Cas& c : cas) {
    const formats::TGenreCroquisSVG g = formats::GenreCroquisSVG(c.nom, c.leve);
    EXPECT_EQ(g.EstPlan, c.plan) << c.nom;
    EXPECT_EQ(g.NomCoupe, c.coupe) << c.nom;
    EXPECT_EQ(g.Decalage, c.decalage) << c.nom;
  }
}

// The SVG files beside a survey that the import does not read are named,
// each with why, once the sketches are imported: an elevation without its
// plan, a file whose name is neither a plan's nor an elevation's, an
// x-section plot exported by itself; the first ten, then how many more.
// The survey's name holds a dot (aven.2026), as TopoDroid allows.
TEST(CroquisSVG, FichiersLaissesDeCoteNommes) {
  const std::string sansPlan = "\n« aven.2026-1s.svg » : une coupe sans son plan « aven.2026-1p.svg »";
  const std::string nom =
      " : son nom n'est ni celui d'un plan (« p » ou « _PLAN » après le nom du levé) ni celui d'une coupe";
  const std::string section = " : la coupe transversale d'une station, exportée seule";
  std::string onze;
  for (int k = 10; k < 20; ++k) onze += "\n« aven.2026-xs-" + std::to_string(k) + ".svg »" + section;
  struct Cas {
    const char* nom;
    std::vector<std::string> copies;  // of the fixture's pair
    std::vector<std::string> vides;   // empty files beside them
    bool croquis;                     // the pair imported
    std::string laisses;
  };
  const std::vector<Cas> cas = {
      {"la paire", {"aven.2026-1p.svg", "aven.2026-1s.svg"}, {}, true, ""},
      {"la coupe seule", {"aven.2026-1s.svg"}, {}, false, sansPlan},
      {"un autre nom", {"aven.2026-1p.svg", "aven.2026-1s.svg"}, {"aven.2026-terrain.svg"}, true,
       "\n« aven.2026-terrain.svg »" + nom},
      {"onze coupes transversales",
       {"aven.2026-1p.svg", "aven.2026-1s.svg"},
       {"aven.2026-xs-10.svg", "aven.2026-xs-11.svg", "aven.2026-xs-12.svg", "aven.2026-xs-13.svg",
        "aven.2026-xs-14.svg", "aven.2026-xs-15.svg", "aven.2026-xs-16.svg", "aven.2026-xs-17.svg",
        "aven.2026-xs-18.svg", "aven.2026-xs-19.svg", "aven.2026-xs-20.svg"},
       true, onze + "\net encore 1"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc b;
    ASSERT_TRUE(platform::CopyFile(kTopoDroid + "aven.2026.th", b.Th("aven.2026.th")));
    for (const std::string& n : c.copies)
      ASSERT_TRUE(platform::CopyFile(kTopoDroid + ("aven.2026-6.5.0/" + n), b.Dossier.Fichier(n)));
    for (const std::string& n : c.vides) Ecrit(b.Dossier.Fichier(n), "");
    ASSERT_TRUE(b.Importe(b.Th("aven.2026.th"))) << ::testing::PrintToString(b.Env.Dialogues.Messages());
    EXPECT_EQ(b.Questions(), 0);
    EXPECT_EQ(b.Env.Dialogues.Messages(),
              c.laisses.empty() ? std::vector<std::string>{} : std::vector<std::string>{Laisses(c.laisses)});
    EXPECT_EQ(b.Annexe()->PkTpExiste(), c.croquis);
    if (c.croquis) {
      EXPECT_GT(b.Croquis()->pktpDessinPlani.LesMultiPoints.Count(), 0);
      EXPECT_GT(b.Croquis()->pktpDessinAltiOr.LesMultiPoints.Count(), 0);
    }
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
  EXPECT_EQ(b.Questions(), 0);
  EXPECT_EQ(b.Env.Dialogues.Messages(),
            std::vector<std::string>{Laisses("\n« ar52-1s.svg » : une coupe sans son plan « ar52-1p.svg »")});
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
    const char* cause;
  };
  const Cas cas[] = {
      {"étiquettes renommées",
       [](const std::string& genere) {
         return ParLigne(genere, [](std::string& l) {
           if (l.rfind("<text", 0) == 0) l.insert(l.find("\">") + 2, "Z");
         });
       },
       "aucun de ses textes n'est une étiquette qui nomme une station du levé"},
      // Its station names are written small and black.
      {"carte de Therion",
       [](const std::string&) {
         return Lit(std::string(GRAVELUNE_SOURCE_DIR) + "/tests/drawing/fixtures/svg/programmes/therion_rabbit.svg");
       },
       "ses textes « 1 », « 4 », « 0 », « 6 » nomment des stations, mais ne sont pas écrits comme des étiquettes de "
       "station (en violet sans contour, ou taille .2mm en #000000) : taille « 9.963 », couleur « #000000 »"},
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
      EXPECT_EQ(b.Env.Dialogues.Log().back().text, Question(plan, c.cause));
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
  // sound, follows it in the folder.  The question names the file that
  // failed, the plan or its elevation, and says why.  When the user goes
  // on, the other file of the spoilt pair is imported all the same: a
  // refused plan takes nothing of its elevation with it, nor a refused
  // elevation of its plan.
  struct Cas {
    const char* nom;
    std::string (*gate)(const std::string& plan, std::string& coupe);
    bool coupe;  // the elevation failed
    const char* cause;
  };
  const Cas cas[] = {
      {"coupe sans jambe",
       [](const std::string& plan, std::string& coupe) {
         coupe = SansLignes(coupe, {"stroke=\"black\""});
         return plan;
       },
       true, "aucun de ses traits n'est reconnu comme une jambe du levé"},
      {"jambes toutes dessinées verticales",
       [](const std::string& plan, std::string& coupe) {
         // Every station drawn at one X, every leg vertical: no turn of the
         // drawing carries most of them onto their shots, drawn either way.
         coupe = ChangeJambes(coupe, [](double& x1, double&, double& x2, double&) { x1 = x2 = 100; });
         coupe = ParLigne(coupe, [](std::string& l) {
           const size_t x = l.find(" x=\"");
           if (l.rfind("<text", 0) == 0 && x != std::string::npos)
             l.replace(x, l.find('"', x + 4) - x + 1, " x=\"100.000\"");
         });
         return plan;
       },
       true, "ses jambes dessinées ne s'accordent sur aucune orientation du dessin : le sens de chaque visée ne peut en "
             "être tiré"},
      {"jambes à l'écart des étiquettes",
       [](const std::string& plan, std::string& coupe) {
         coupe = ChangeJambes(coupe, [](double& x1, double&, double& x2, double&) {
           x1 += 3;
           x2 += 3;
         });
         return plan;
       },
       true, "aucune de ses 7 jambes dessinées ne joint deux étiquettes de stations qu'une visée relie"},
      {"étiquettes de la coupe renommées",
       [](const std::string& plan, std::string& coupe) {
         coupe = ParLigne(coupe, [](std::string& l) {
           if (l.rfind("<text", 0) == 0) l.insert(l.find("\">") + 2, "Z");
         });
         return plan;
       },
       true, "aucun de ses textes n'est une étiquette qui nomme une station du levé"},
      {"étiquettes d'une couleur que la lecture ne prend pas",
       [](const std::string& plan, std::string&) {
         std::string r = plan;
         for (size_t p = r.find("fill=\"violet\""); p != std::string::npos; p = r.find("fill=\"violet\"", p))
           r.replace(p, 13, "fill=\"blue\"");
         return r;
       },
       false, "ses textes « 0 », « 1 », « 2 », « 3 », « 4 »… nomment des stations, mais ne sont pas écrits comme des "
              "étiquettes de station (en violet sans contour, ou taille .2mm en #000000) : taille « 20 », couleur "
              "« blue »"},
      {"une seule étiquette de station",
       [](const std::string& plan, std::string&) {
         std::string r = SansLignes(plan, {"<text"});
         r.insert(r.rfind("</g>"), Etiquette("137.500", "612.250", "0"));
         return r;
       },
       false, "ses étiquettes ne nomment qu'une station du levé (« 0 ») : il en faut deux pour le placer"},
      {"deux étiquettes sur une station",
       [](const std::string& plan, std::string&) {
         std::string r = SansLignes(plan, {"<text"});
         r.insert(r.rfind("</g>"), Etiquette("137.500", "612.250", "0") + Etiquette("237.500", "312.250", "0"));
         return r;
       },
       false, "ses étiquettes ne nomment qu'une station du levé (« 0 ») : il en faut deux pour le placer"},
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
      EXPECT_EQ(b.Env.Dialogues.Log()[0].text, Question(c.coupe ? b.Dossier.Fichier("ar52-1s.svg") : plan, c.cause));
      EXPECT_EQ(importe, reponse == platform::Answer::Yes);
      if (!importe) {
        EXPECT_EQ(b.Octets(), avant);
        EXPECT_EQ(drawing::ContexteDrawing().Dessin.ListesMtfReseau->MotifsDTT.Count(), motifs);
        continue;
      }
      // The second survey's pair and the sound file of the first one,
      // whole and finite, in the one sketch.
      ASSERT_EQ(b.Annexe()->DessinsPkTp.Count(), 1);
      const TDessinPkTp& s = *b.Croquis();
      EXPECT_TRUE(Finis(s.pktpDessinPlani));
      EXPECT_TRUE(Finis(s.pktpDessinAltiOr));
      Banc seul;
      Genere(seul.Dossier.Chemin());
      ASSERT_TRUE(seul.Importe(seul.Th()));
      const int plan1 = seul.Croquis()->pktpDessinPlani.LesMultiPoints.Count();
      const int coupe1 = seul.Croquis()->pktpDessinAltiOr.LesMultiPoints.Count();
      ASSERT_GT(plan1, 0);
      ASSERT_GT(coupe1, 0);
      EXPECT_EQ(s.pktpDessinPlani.LesMultiPoints.Count(), c.coupe ? 2 * plan1 : plan1);
      EXPECT_EQ(s.pktpDessinAltiOr.LesMultiPoints.Count(), c.coupe ? coupe1 : 2 * coupe1);
      EXPECT_EQ(s.DessinAltiRef, b.Annexe()->LeDessinAltiOr);
    }
}

// An elevation whose only leg matched to a shot is a vertical one (its other
// leg's label left out): no horizontal extent gives its scale.
TEST(CroquisSVG, CoupeSansEtendueHorizontale) {
  EXIGE_THERION();
  Banc b;
  const std::string th = b.Dossier.Fichier("puits.th");
  Ecrit(th,
        "survey puits -title \"puits\"\n  centerline\n    data normal from to length compass clino\n"
        "    0 1 5.00 90.0 0.0\n    1 2 10.00 0.0 90.0\n    1 . 1.00 0.0 0.0\n    1 . 1.00 180.0 0.0\n"
        "  endcenterline\nendsurvey\n");
  Genere(b.Dossier.Chemin(), "", th);
  const std::string coupe = b.Dossier.Fichier("puits-1s.svg");
  Ecrit(coupe, ParLigne(Lit(coupe), [](std::string& l) {
          if (l.rfind("<text", 0) == 0 && l.find(">0</text>") != std::string::npos) l.clear();
        }));
  b.Env.Dialogues.QueueAnswer(platform::Answer::Yes);
  ASSERT_TRUE(b.Importe(th));
  ASSERT_EQ(b.Questions(), 1);
  EXPECT_EQ(b.Env.Dialogues.Log().back().text,
            Question(coupe, "ses jambes dessinées n'ont aucune étendue horizontale : l'échelle de la coupe ne peut en "
                            "être tirée"));
  // The plan stays, without anything of its elevation.
  ASSERT_EQ(b.Annexe()->DessinsPkTp.Count(), 1);
  EXPECT_GT(b.Croquis()->pktpDessinPlani.LesMultiPoints.Count(), 0);
  EXPECT_EQ(b.Croquis()->pktpDessinAltiOr.LesMultiPoints.Count() + b.Croquis()->pktpDessinAltiOr.LesTextes.Count(), 0);
}

// A plan or elevation sketch that is not well-formed, or one byte past the
// size bound (a hole after its start: refused from its size, before it is
// read), is left out after the reader's message, with a warning naming it:
// the cave and the other file of the pair are imported.
TEST(CroquisSVG, FichierIllisibleLaisseDeCote) {
  EXIGE_THERION();
  const std::string debut = "<svg><g><path d=\"M 0 0 L 1 1\"/>";
  const std::string tropGros =
      "il fait plus de 128 Mo, la taille la plus grande qu'un fichier importé puisse avoir";
  for (const bool creux : {false, true})
    for (const char* abime : {"ar52-1p.svg", "ar52-1s.svg"}) {
      SCOPED_TRACE(std::string(abime) + (creux ? " trop gros" : ""));
      Banc b;
      const Attendu a = Genere(b.Dossier.Chemin());
      const std::string chemin = b.Dossier.Fichier(abime);
      Ecrit(chemin, debut);
      if (creux) ASSERT_EQ(::truncate(chemin.c_str(), static_cast<off_t>(foundation::TailleMaxFichierSVG + 1)), 0);
      ASSERT_TRUE(b.Importe(b.Th()));
      EXPECT_EQ(b.Questions(), 0);
      // The elevation read draws 5-6 reversed, and says so.
      std::vector<std::string> messages{
          "Impossible d'ouvrir le fichier " + chemin + " : " +
              (creux ? tropGros : "ce n'est pas un document XML bien formé (octet 30)") + ".",
          "Le fichier de dessin " + chemin + " est laissé de côté : la cavité et ses autres dessins sont importés "
                                             "sans lui."};
      if (std::string(abime) == "ar52-1p.svg") messages.push_back(Retournees("5-6"));
      EXPECT_EQ(b.Env.Dialogues.Messages(), messages);
      ASSERT_NE(b.Cavite(), nullptr);
      ASSERT_EQ(b.Annexe()->DessinsPkTp.Count(), 1);
      b.Recalcule();
      const TDessinPkTp& s = *b.Croquis();
      if (std::string(abime) == "ar52-1p.svg") {
        EXPECT_EQ(s.pktpDessinPlani.LesMultiPoints.Count() + s.pktpDessinPlani.LesTextes.Count(), 0);
        VerifieCoupe(b, a, 0.01);
      } else {
        VerifiePlan(b, a, 0.01);
        EXPECT_EQ(s.pktpDessinAltiOr.LesMultiPoints.Count() + s.pktpDessinAltiOr.LesTextes.Count(), 0);
      }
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
