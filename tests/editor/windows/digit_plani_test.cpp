// The plan digitiser, offscreen, over the calibrated plan sheet of the test
// cave: lines clicked from a station turned into shots, their names (never
// a name another station bears), their gallery, and the line's undo;
// vertical shots through their dialog; the altitude adjustment with its
// levels, its polylines, its undo, its writing back and the way of no
// length (the saved document read back).
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <optional>
#include <algorithm>
#include <QMouseEvent>

#include "drawing/contexte_motifs.h"
#include "drawing/dessin_axe_gal.h"
#include "drawing/point_compo.h"
#include "editor/image_notes.h"
#include "editor/windows/fiche_digit_plani.h"
#include "editor/windows/saisie_hauteur_dlg.h"
#include "foundation/chaines.h"
#include "survey/contexte_survey.h"
#include "survey/fichier_reseau.h"
#include "survey/galerie.h"
#include "survey/reseau.h"
#include "tests/editor/windows/outils_digitaliseur.h"

using namespace editor;
using enum drawing::TypeObjetDessin;

namespace {

class DigitPlani : public essaifenetres::BaseDigitaliseur {
 protected:
  // The cave, its plan sheet calibrated on E, the plan digitiser open on it.
  std::unique_ptr<TFicheDigitPlani> OuvrePlani() {
    cavite = Grotte();
    CalePlan(cavite, Feuilles(cavite)["plan"], S(cavite, "E"));
    return Ouvre<TFicheDigitPlani>(cavite, false);
  }
  // The cave's shots as "from-to", in list order.
  std::vector<std::string> Visees() const {
    std::vector<std::string> r;
    for (const survey::TVisee* v : cavite->Visees) r.push_back(v->PointStation->DesignPTopo + "-" + v->PointVise->DesignPTopo);
    return r;
  }
  // The shots not in the list given, in list order.
  std::vector<std::string> Nouvelles(const std::vector<std::string>& avant) const {
    std::vector<std::string> r;
    for (const std::string& v : Visees())
      if (std::find(avant.begin(), avant.end(), v) == avant.end()) r.push_back(v);
    return r;
  }
  // The view on 16 m around a station, where the clicks go.
  static void Autour(TFicheDigitPlani& f, const survey::TPointSpeleo& s) {
    f.Noyau().ZoomeCavite(views::TZoomCavite{s.X - 8, s.Y - 8, s.X + 8, s.Y + 8});
  }
  // The view on the whole cave.
  void Toute(TFicheDigitPlani& f) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const survey::TPointSpeleo* s : Stations(cavite)) {
      x0 = std::min(x0, s->X);
      y0 = std::min(y0, s->Y);
      x1 = std::max(x1, s->X);
      y1 = std::max(y1, s->Y);
    }
    f.Noyau().ZoomeCavite(views::TZoomCavite{x0 - 2, y0 - 2, x1 + 2, y1 + 2});
  }
  survey::TVisee* Visee(const std::string& de, const std::string& a) const {
    for (survey::TVisee* v : cavite->Visees)
      if (v->PointStation->DesignPTopo == de && v->PointVise->DesignPTopo == a) return v;
    return nullptr;
  }
  survey::TCavite* cavite = nullptr;
};

}  // namespace

TEST_F(DigitPlani, Fenetre) {
  auto f = OuvrePlani();
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Numérisation planimétrique d'une topo scannée - cavité : Grotte"));
  ASSERT_TRUE(f->Image()->FicheChargee);
  // The new-line mode is pressed once the image is placed.
  EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdDebutLigne);
  EXPECT_TRUE(f->NouvelleLigneBtn->isChecked());
  EXPECT_EQ(f->TexteStatut(), "digitalisez le point initial de la nouvelle polyligne");
  EXPECT_TRUE(f->NouvelleLigneBtn->isEnabled());
  EXPECT_TRUE(f->HabiBtn->isEnabled());
  EXPECT_EQ(f->CreeGalBtn->text(), QString::fromUtf8("G"));
  // The line button pressed again, a station clicked: a line starts there.
  f->NouvelleLigneBtn->click();
  EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdDebutLigne);
  EXPECT_TRUE(f->NouvelleLigneBtn->isChecked());
  const survey::TPointSpeleo* s = S(cavite, "5");
  Autour(*f, *s);
  CliqueStation(*f, *s);
  EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdCreePoint);
  ASSERT_NE(f->NouvelleLigneDigit, nullptr);
  EXPECT_EQ(f->NouvelleLigneDigit->NombrePoints(), 1);
}

TEST_F(DigitPlani, NomsEtLignes) {
  struct Case {
    const char* nom;
    const char* depart;
    std::vector<std::pair<double, double>> decalages;  // metres from the start, one per click
    std::vector<std::string> attendues;
  };
  const Case cases[] = {
      {"fin de galerie", "11", {{2, 1}, {4, 1.5}}, {"11-12", "12-13"}},
      {"une jonction", "5", {{1, -2}, {2, -4}}, {"5-5a1", "5a1-5a2"}},
  };
  for (const Case& c : cases) {
    auto f = OuvrePlani();
    const std::vector<std::string> avant = Visees();
    const survey::TPointSpeleo* s = S(cavite, c.depart);
    Autour(*f, *s);
    const double x0 = s->X, y0 = s->Y;
    CliqueStation(*f, *s);
    EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdCreePoint) << c.nom;
    EXPECT_EQ(f->LabelGal->text(), QString::fromUtf8("Galerie d'entrée")) << c.nom;
    for (const auto& [dx, dy] : c.decalages) CliqueSurLeSol(*f, x0 + dx, y0 + dy);
    // Another tool: the line becomes shots.
    f->HabiBtn->click();
    EXPECT_EQ(Nouvelles(avant), c.attendues) << c.nom;
    EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
    EXPECT_TRUE(f->LigneSauvee);
    f.reset();
  }
}

TEST_F(DigitPlani, TroisMetresALEst) {
  auto f = OuvrePlani();
  const std::vector<std::string> avant = Visees();
  const survey::TPointSpeleo* s = S(cavite, "11");
  Autour(*f, *s);
  CliqueStation(*f, *s);
  CliqueSurLeSol(*f, s->X + 3, s->Y);
  const auto& v = foundation::ContexteFoundation().Vue;
  f->HabiBtn->click();
  ASSERT_EQ(Nouvelles(avant), std::vector<std::string>{"11-12"});
  const survey::TVisee* w = Visee("11", "12");
  EXPECT_EQ(w->Typesaisie, 1);
  EXPECT_NEAR(w->Az, 90, 1.5);
  EXPECT_EQ(w->pente, 0);
  EXPECT_NEAR(w->LH, 3, 1.0 / v.EchelleVue);
  EXPECT_EQ(w->LeLever, survey::LeverParDefaut());
  // Computed: station 12 lies where it was clicked.
  EXPECT_NEAR(S(cavite, "12")->X, s->X + 3, 1.0 / v.EchelleVue);
  EXPECT_NEAR(S(cavite, "12")->Z, s->Z, 1e-9);
}

TEST_F(DigitPlani, NumeroSuivantEtAnnulation) {
  auto f = OuvrePlani();
  const std::vector<std::string> avant = Visees();
  const survey::TPointSpeleo* s = S(cavite, "11");
  Autour(*f, *s);
  CliqueStation(*f, *s);
  EXPECT_EQ(f->NumSuivantEdit->text(), QString::fromUtf8("12"));
  CliqueSurLeSol(*f, s->X + 2, s->Y);
  // The next number typed in the prompt of NumSuivantEdit.
  scripte_.QueuePrompt(std::string("100"));
  QMouseEvent appui(QEvent::MouseButtonPress, QPointF(3, 3), f->NumSuivantEdit->mapToGlobal(QPointF(3, 3)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(f->NumSuivantEdit, &appui);
  ASSERT_EQ(scripte_.Log().back().caption, "Saisie du Numéro");
  EXPECT_EQ(scripte_.Log().back().text, "Nouveau numéro : ");
  EXPECT_EQ(f->NumSuivantEdit->text(), QString::fromUtf8("100"));
  CliqueSurLeSol(*f, s->X + 4, s->Y);
  CliqueSurLeSol(*f, s->X + 6, s->Y);
  // The last point undone: the name is not stepped back.
  EXPECT_TRUE(f->SupprDerPtBtn->isEnabled());
  f->SupprDerPtBtn->click();
  EXPECT_EQ(f->NouvelleLigneDigit->NombrePoints(), 3);
  EXPECT_EQ(f->NumSuivantEdit->text(), QString::fromUtf8("102"));
  CliqueSurLeSol(*f, s->X + 5, s->Y + 1);
  f->reject();
  EXPECT_EQ(Nouvelles(avant), (std::vector<std::string>{"11-12", "12-100", "100-102"}));
}

TEST_F(DigitPlani, LigneDUnPoint) {
  auto f = OuvrePlani();
  const std::vector<std::string> avant = Visees();
  survey::ContexteSurvey().Document.DocumentModifie = false;
  CliqueStation(*f, *S(cavite, "11"));
  f->HabiBtn->click();
  EXPECT_TRUE(Nouvelles(avant).empty());
  EXPECT_TRUE(f->LigneSauvee);
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
}

TEST_F(DigitPlani, NouvelleGalerie) {
  auto f = OuvrePlani();
  const int galeries = cavite->Galeries.Count();
  scripte_.QueuePrompt(std::string("Affluent"));
  f->CreeGalBtn->click();
  EXPECT_TRUE(f->NouvelleGalCree);
  EXPECT_TRUE(f->NouvelleLigneBtn->isChecked());
  const survey::TPointSpeleo* s = S(cavite, "7");
  Autour(*f, *s);
  CliqueStation(*f, *s);
  EXPECT_EQ(f->LabelGal->text(), QString::fromUtf8("Affluent"));
  CliqueSurLeSol(*f, s->X, s->Y + 2);
  CliqueSurLeSol(*f, s->X + 1, s->Y + 4);
  f->HabiBtn->click();
  EXPECT_FALSE(f->NouvelleGalCree);
  ASSERT_EQ(cavite->Galeries.Count(), galeries + 1);
  const survey::TGalerie* g = cavite->Galeries.Last();
  EXPECT_EQ(g->NomGalerie, "Affluent");
  ASSERT_EQ(g->Points.Count(), 2);
  EXPECT_EQ(g->Points.Item(0)->DesignPTopo, "7a1");
  EXPECT_EQ(g->Points.Item(0)->Annexe, 1) << "the start already branches";
  EXPECT_EQ(g->Points.Item(1)->DesignPTopo, "7a2");
}

TEST_F(DigitPlani, NomsLibres) {
  // From the surface point E (no arriving shot) the counter starts at 0:
  // the first station, on E, would be a second "1"; it takes the first name
  // no station bears.  A number typed that a station bears is stepped too.
  auto f = OuvrePlani();
  const std::vector<std::string> avant = Visees();
  const survey::TPointSpeleo* e = S(cavite, "E");
  Autour(*f, *e);
  CliqueStation(*f, *e);
  // The line holds E twice: its first station, on E, is 12; 13 comes next.
  EXPECT_EQ(f->NumSuivantEdit->text(), QString::fromUtf8("13"));
  CliqueSurLeSol(*f, e->X - 1, e->Y + 3);
  scripte_.QueuePrompt(std::string("4"));
  f->NumSuivantEditClick();
  EXPECT_EQ(f->NumSuivantEdit->text(), QString::fromUtf8("14"));
  CliqueSurLeSol(*f, e->X - 2, e->Y + 5);
  f->HabiBtn->click();
  EXPECT_EQ(Nouvelles(avant), (std::vector<std::string>{"E-12", "12-13", "13-14"}));
  for (const std::string n : {"1", "4", "12", "13"}) {
    int fois = 0;
    for (const survey::TGalerie* g : cavite->Galeries)
      for (const survey::TPointSpeleo* p : g->Points) fois += p->DesignPTopo == n;
    EXPECT_EQ(fois, 1) << n;
  }
}

TEST_F(DigitPlani, ViseesVerticales) {
  struct Case {
    const char* nom;
    std::optional<std::pair<bool, const char*>> reponse;  // (before, height typed); none: Cancel
    const char* station;                                   // the new station, nullptr: none
  };
  const Case cases[] = {
      {"2 m avant 5", std::pair{true, "2"}, "5 - haut"},
      {"-2 m avant 5", std::pair{true, "-2"}, "5 - bas"},
      {"2 m après 6", std::pair{false, "2 m"}, "6 - bas"},
      {"annulé", std::nullopt, nullptr},
      {"hauteur nulle", std::pair{true, "0"}, nullptr},
  };
  for (const Case& c : cases) {
    auto f = OuvrePlani();
    const int visees = cavite->Visees.Count();
    survey::TVisee* v = Visee("5", "6");
    const survey::TPointSpeleo* s5 = S(cavite, "5");
    const survey::TPointSpeleo* s6 = S(cavite, "6");
    const double z5 = s5->Z;
    survey::ContexteSurvey().Document.DocumentModifie = false;
    f->AjoutVerticalBtn->click();
    EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdAjoutVertical) << c.nom;
    EXPECT_EQ(f->TexteStatut(), "Indiquez la visée dont un des points doit être abaissé ou élevé") << c.nom;
    Autour(*f, *s5);
    QuandOuvert<TSaisieHauteurDlg>([&c](TSaisieHauteurDlg& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Rajout d'une visée verticale"));
      EXPECT_EQ(d.Items->button(0)->text(), QString::fromUtf8("Avant le point 5"));
      EXPECT_EQ(d.Items->button(1)->text(), QString::fromUtf8("Après le point 6"));
      if (!c.reponse) {
        d.BoutonAnnuler->click();
        return;
      }
      d.Items->button(c.reponse->first ? 0 : 1)->setChecked(true);
      d.EditHauteur->setText(QString::fromUtf8(c.reponse->second));
      d.BoutonOK->click();
    });
    // Beside the middle of the shot 5-6.
    CliqueSurLeSol(*f, (s5->X + s6->X) / 2 + 0.05, (s5->Y + s6->Y) / 2);
    EXPECT_EQ(f->ListeViseesVerti.size(), c.station ? 1u : 0u) << c.nom;
    EXPECT_EQ(f->SupprDerPtBtn->isEnabled(), c.station != nullptr) << c.nom;
    // Another tool: the shot is made.
    f->HabiBtn->click();
    EXPECT_TRUE(f->ListeViseesVerti.empty()) << c.nom;
    if (!c.station) {
      EXPECT_EQ(cavite->Visees.Count(), visees) << c.nom;
      EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie) << c.nom;
      f.reset();
      continue;
    }
    ASSERT_EQ(cavite->Visees.Count(), visees + 1) << c.nom;
    const survey::TPointSpeleo* n = N.Station(cavite, c.station);
    ASSERT_NE(n, nullptr) << c.nom;
    // The new shot: the other one at the new station.
    const survey::TVisee* w = nullptr;
    for (const survey::TVisee* x : cavite->Visees)
      if (x != v && (x->PointStation == n || x->PointVise == n)) w = x;
    ASSERT_NE(w, nullptr) << c.nom;
    EXPECT_EQ(w->Typesaisie, survey::SaisieDenivLongueurHoriz) << c.nom;
    if (c.reponse->first) {
      EXPECT_EQ(v->PointStation, n) << c.nom;
      EXPECT_EQ(w->PointStation, s5) << c.nom;
      EXPECT_NEAR(n->Z, z5 + std::stod(c.reponse->second), 1e-9) << c.nom;
    } else {
      EXPECT_EQ(v->PointVise, n) << c.nom;
      EXPECT_EQ(w->PointVise, s6) << c.nom;
    }
    EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie) << c.nom;
    f.reset();
  }
}

TEST_F(DigitPlani, AjustementAltimetrique) {
  auto f = OuvrePlani();
  const auto& styles = drawing::Motifs();
  // The cave's way from 1 to 6, 20.5 m long.
  double longueur = 0;
  for (int i = 2; i <= 6; ++i) longueur += S(cavite, std::to_string(i))->ViseeAvant->LCalc;
  const double z6 = S(cavite, "6")->Z;
  EXPECT_TRUE(f->AjusteZaBtn->isEnabled());
  f->AjusteZaBtn->click();
  EXPECT_EQ(f->TexteStatut(), "Indiquez le point de référence de l'ajustement altimétrique");
  Toute(*f);
  CliqueStation(*f, *S(cavite, "1"));
  EXPECT_EQ(f->TypeDeSaisieDigit, TTypeDeSaisieDigit::tsdAjustZ);
  EXPECT_EQ(f->TexteStatut(), "Indiquez le point à ajuster");
  EXPECT_TRUE(f->AjusteZaBtn->isChecked());
  EXPECT_EQ(f->Ajustement.ValNivDigAlt, 0);
  EXPECT_EQ(S(cavite, "1")->NiveauAltiDigit, 0) << "the station clicked is the reference";
  EXPECT_FALSE(f->Noyau().ObjetsAffichables[odPtLever]);
  EXPECT_TRUE(f->Noyau().ObjetsAffichables[odCoupes]);
  // 6 given 1 m more than it has: 1 m over the way back to 1.
  scripte_.QueuePrompt(std::string(foundation::ReelEnTexteExact(z6 + 1)));
  CliqueStation(*f, *S(cavite, "6"));
  ASSERT_EQ(scripte_.Log().back().text, "Altitude de ce point : ");
  EXPECT_EQ(f->Ajustement.ValNivDigAlt, 1);
  EXPECT_NEAR(f->Ajustement.TotalLp, longueur, 1e-9);
  const survey::TVisee* v56 = Visee("5", "6");
  EXPECT_NEAR(v56->AjustementZ, v56->LCalc / longueur, 1e-9);
  EXPECT_NEAR(S(cavite, "6")->Z, z6 + 1, 1e-9);
  EXPECT_TRUE(f->SupprDerPtBtn->isEnabled());
  // The polylines follow the levels: grey before 1, red from 1 to 6, grey after.
  std::vector<const drawing::TObjetTrait*> vus;
  drawing::TCalque& coupes = f->Noyau().LeCalque(odCoupes);
  for (int i = 0; i < coupes.NombreObjets(); ++i)
    if (const auto* l = dynamic_cast<const drawing::TDessinLignePlani*>(coupes.UnObjetDessin(i)))
      vus.push_back(static_cast<const drawing::TObjetTrait*>(l->ObjetMotif));
  EXPECT_EQ(vus, (std::vector<const drawing::TObjetTrait*>{&styles.TraitDigitVert, &styles.TraitDigitRouge,
                                                            &styles.TraitDigitGris}));
  // A levelled station asks nothing; the level is undone.
  const size_t journal = scripte_.Log().size();
  CliqueStation(*f, *S(cavite, "4"));
  EXPECT_EQ(scripte_.Log().size(), journal);
  f->SupprDerPtBtn->click();
  EXPECT_EQ(f->Ajustement.ValNivDigAlt, 0);
  EXPECT_EQ(S(cavite, "6")->NiveauAltiDigit, -1);
  EXPECT_NEAR(S(cavite, "6")->Z, z6, 1e-9);
  EXPECT_FALSE(f->SupprDerPtBtn->isEnabled());
  // A cancelled prompt leaves the levels; a confirmed one, then another tool
  // writes the shots back.
  scripte_.QueuePrompt(std::nullopt);
  CliqueStation(*f, *S(cavite, "6"));
  EXPECT_EQ(f->Ajustement.ValNivDigAlt, 0);
  scripte_.QueuePrompt(std::string(foundation::ReelEnTexteExact(z6 - 0.5)));
  CliqueStation(*f, *S(cavite, "6"));
  survey::ContexteSurvey().Document.DocumentModifie = false;
  f->NouvelleLigneBtn->click();
  EXPECT_EQ(f->Ajustement.ValNivDigAlt, -1);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_EQ(v56->Typesaisie, survey::SaisieDenivLongueurHoriz);
  EXPECT_EQ(v56->AjustementZ, 0);
  EXPECT_NEAR(S(cavite, "6")->Z, z6 - 0.5, 1e-9);
  EXPECT_TRUE(f->Noyau().ObjetsAffichables[odPtLever]);
  EXPECT_FALSE(f->Noyau().ObjetsAffichables[odCoupes]);
}

TEST_F(DigitPlani, AjustementSansLongueur) {
  // A line digitised from the entrance E (no arriving shot): its first
  // station, 12, lies on E, tied by a shot of no length; 13 is 3 m east.
  // With the reference at 1 (E levelled with it), 12's way back crosses
  // only that shot: no length to spread an error over.  The line's end can
  // be levelled over its 3 m.
  auto f = OuvrePlani();
  const survey::TPointSpeleo* e = S(cavite, "E");
  Autour(*f, *e);
  CliqueStation(*f, *e);
  CliqueSurLeSol(*f, e->X + 3, e->Y);
  f->AjusteZaBtn->click();
  const survey::TPointSpeleo* fin = N.Station(cavite, "13");
  survey::TPointSpeleo* douze = N.Station(cavite, "12");
  ASSERT_TRUE(fin && douze);
  ASSERT_EQ(douze->ViseeAvant->LCalc, 0);
  Autour(*f, *S(cavite, "1"));
  CliqueStation(*f, *S(cavite, "1"));
  ASSERT_EQ(f->Ajustement.ValNivDigAlt, 0);
  ASSERT_EQ(e->NiveauAltiDigit, 0);
  // 12 drawn on E: a click there finds either; 12 is taken as found.
  const size_t invites = scripte_.Log().size();
  f->PointDeRattach = douze;
  f->AjusteAltitude();
  ASSERT_FALSE(scripte_.Messages().empty());
  EXPECT_EQ(scripte_.Messages().back(),
            "Ajustement impossible : ce point n'est relié au point de référence par aucune longueur");
  EXPECT_EQ(scripte_.Log().size(), invites + 1) << "no altitude asked";
  EXPECT_EQ(douze->NiveauAltiDigit, -1);
  EXPECT_EQ(f->Ajustement.ValNivDigAlt, 0);
  Autour(*f, *fin);
  scripte_.QueuePrompt(std::string("310"));
  CliqueStation(*f, *fin);
  EXPECT_EQ(f->Ajustement.ValNivDigAlt, 1);
  EXPECT_NEAR(fin->Z, 310, 1e-9);
  f->reject();
  f.reset();
  // Saved and read back: every reading a number, every station computed.
  testsupport::DossierTemp dossier;
  const std::string chemin = dossier.Fichier("ajuste.cav");
  auto& doc = survey::ContexteSurvey().Document;
  doc.NomFichierCourant = chemin;
  doc.DemandeNomFichier = false;
  ASSERT_TRUE(survey::EnregistreReseau(chemin));
  std::unique_ptr<survey::TReseau> relu = survey::OuvreReseau(chemin);
  ASSERT_NE(relu, nullptr);
  survey::TCavite* c = relu->UneCavite(1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Visees.Count(), cavite->Visees.Count());
  for (const survey::TVisee* v : c->Visees)
    for (double x : {v->Az, v->pente, v->Long, v->LH, v->Deniv}) EXPECT_TRUE(std::isfinite(x));
  relu->LaCaviteActive = c;
  doc.ReseauCourant = relu.get();
  relu->CalculeReseau();
  bool treize = false;
  for (const survey::TPointSpeleo* p : c->ListePoints) {
    EXPECT_TRUE(std::isfinite(p->Z)) << p->DesignPTopo;
    if (p->DesignPTopo == "13") {
      treize = true;
      EXPECT_NEAR(p->Z, 310, 1e-6);
    }
  }
  EXPECT_TRUE(treize);
  doc.ReseauCourant = &N.R();
}
