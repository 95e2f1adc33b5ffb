// The editing model without a window (texts, which measure their fonts, are
// left to the window's tests), on a real cave (the Toporobot file
// "Grotte du Bison_01.Tab" imported and computed): the view's model at a
// fixed size with the stations as snap points, the model driven by clicks at
// ground points, and what each sequence stores in the cave's plan drawing:
// the kind and layer of every new element and its points, each tied to a
// shot, named by the station it lies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/calque.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/point_dessin.h"
#include "editor/contexte_editor.h"
#include "editor/modele_edition.h"
#include "formats/contexte_formats.h"
#include "formats/import/import_autres.h"
#include "formats/import/import_fichier_autre.h"
#include "foundation/transformation_vue.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "tests/editor/genre_element.h"
#include "tests/support/dossier_temp.h"
#include "tests/views/windows/outils_visu.h"

namespace {

using editor::TTypeDeSaisie;
using T = TTypeDeSaisie;

// What the model asks of the screen, recorded; the points tied as the
// editor ties them, a failure forced at one point.
class Vue : public editor::VueEdition {
 public:
  drawing::TDonneesDessinBasique* Dessin = nullptr;
  int PanneAuPoint = -1;
  int PointsLies = 0;
  int Boutons = 0;
  bool Temporaire = false;
  int QuestionsInfo = 0;
  void GereBoutons() override { ++Boutons; }
  void RattachePoint(drawing::TPointDessin& p) override {
    if (PointsLies++ == PanneAuPoint) throw std::runtime_error("panne du rattachement");
    p.XYReel();
    p.ChercheViseeRef(Dessin->ViseesDeRef());
  }
  bool AccrocheTemporaire() const override { return Temporaire; }
  void ChoisitPointInfoTopo() override { ++QuestionsInfo; }
};

class ModeleEdition : public essaifenetres::Cavites {
 protected:
  void SetUp() override {
    formats::ContexteFormats().Import.DossierMemoireGaleries = dossier_.Chemin();
    formats::ContexteFormats().Import.CalculDecliAuto = false;
    const std::string chemin = std::string(GRAVELUNE_SHARED_DIR) + "/fixtures/toporobot/Grotte du Bison_01.Tab";
    ASSERT_TRUE(formats::ImporteFichierAutre(chemin, formats::TypeImportTopoRobot, false, &N.R()));
    c_ = N.R().Cavites.Last();
    N.R().LaCaviteActive = c_;
    survey::ContexteSurvey().Document.ReseauCourant = &N.R();
    N.R().CalculeReseau();
    dessin_ = drawing::AnnexeDessin(c_)->LeDessinPlani.get();
    ASSERT_NE(dessin_, nullptr);
    vue_.Dessin = dessin_;
    // Four stations in a row of the first gallery, each over a metre from
    // the one before.
    for (survey::TGalerie* g : c_->Galeries)
      for (survey::TPointSpeleo* p : g->Points) {
        if (stations_.size() == 4) break;
        if (stations_.empty() || foundation::DistanceXY(stations_.back()->PtTopo(), p->PtTopo()) > 1.0)
          stations_.push_back(p);
      }
    ASSERT_EQ(stations_.size(), 4u);
    visu_.Cree();
    visu_.LesViseesActives = dessin_->ViseesDeRef();
    // The stations as snap points, 0.5 m around.
    visu_.AfficheComposTopo = true;
    visu_.ReGenereCompos(false);
    modele_.LastSensibilite = 0.5;
    modele_.ActiveAccroche(true);
    modele_.Commence(&dessin_->ListeDonneesDessin);
  }

  // A click 0.2 m east of station i (snapped onto it).
  void Clic(int i) {
    foundation::TPointTopo p = stations_[static_cast<size_t>(i)]->PtTopo();
    p.X += 0.2;
    modele_.ClicAuSol(p);
  }
  // A click at a ground point off the stations' snap radius.
  void ClicLibre(int i, double dx, double dy) {
    foundation::TPointTopo p = stations_[static_cast<size_t>(i)]->PtTopo();
    p.X += dx;
    p.Y += dy;
    modele_.ClicAuSol(p);
  }

  // "kind [layer] : points", a point by the index of the station it lies
  // on (to the centimetre), else "libre"; "?" for a point tied to no shot.
  std::string Decrit(const drawing::TObjetDonneesBasique& e) const {
    std::string s = essaiediteur::GenreEtCalque(e, false);
    if (dynamic_cast<const drawing::TObjetDonneesRemplir*>(&e)) {
      const auto& r = dynamic_cast<const drawing::TObjetDonneesRemplir&>(e);
      return s + " " + std::to_string(r.ListePoly.size()) + " ligne(s)";
    }
    for (int i = 0; i < e.Points.Count(); ++i) {
      const drawing::TPointDessin* p = e.LePointDessin(i);
      std::string nom = "libre";
      for (size_t k = 0; k < stations_.size(); ++k) {
        const foundation::TPointTopo st = stations_[k]->PtTopo();
        if (std::hypot(p->Xhab - st.X, p->Yhab - st.Y) < 0.01) nom = "S" + std::to_string(k);
      }
      if (!p->VisRefDessin) nom += "?";
      s += " " + nom;
    }
    return s;
  }
  std::vector<std::string> Nouveaux(size_t depuis) const {
    std::vector<std::string> v;
    size_t i = 0;
    dessin_->ListeDonneesDessin.PourTousObjets([&](drawing::TObjetDonneesBasique& e) {
      if (i++ >= depuis) v.push_back(Decrit(e));
    });
    return v;
  }
  size_t NombreElements() const { return static_cast<size_t>(dessin_->ListeDonneesDessin.NombreElements()); }

  testsupport::DossierTemp dossier_;
  survey::TCavite* c_ = nullptr;
  drawing::TDonneesDessinBasique* dessin_ = nullptr;
  std::vector<survey::TPointSpeleo*> stations_;
  Vue vue_;
  essaifenetres::Visu visu_{1200, 900};
  editor::TReglagesEditeur reglages_;
  editor::TEtatsEdition etats_;
  editor::TModeleEdition modele_{visu_, vue_, reglages_, etats_};
  editor::GardeContexteEditor texte_;
};

// One table of sequences, each with what it stores; every sequence leaves
// no element in progress.
TEST_F(ModeleEdition, SequencesSurUneVraieCavite) {
  struct Cas {
    const char* nom;
    T mode;
    std::function<void(editor::TModeleEdition&)> sequence;
    std::vector<std::string> attendu;
  };
  using M = editor::TModeleEdition;
  const Cas cas[] = {
      {"une ligne sur trois stations", T::tsLigne,
       [&](M& m) {
         Clic(0);
         Clic(1);
         Clic(2);
         m.Valide();
       },
       {"ligne [dessin] : S0 S1 S2"}},
      {"deux clics au même point font un point", T::tsLigne,
       [&](M& m) {
         Clic(0);
         Clic(0);
         Clic(3);
         m.Valide();
       },
       {"ligne [dessin] : S0 S3"}},
      {"le dernier point défait", T::tsLigne,
       [&](M& m) {
         Clic(0);
         Clic(1);
         Clic(2);
         m.EffaceDernierPoint();
         Clic(3);
         m.Valide();
       },
       {"ligne [dessin] : S0 S1 S3"}},
      {"hors du rayon, le point reste où il est cliqué", T::tsLigne,
       [&](M& m) {
         Clic(1);
         ClicLibre(1, 0, 3);
         m.Valide();
       },
       {"ligne [dessin] : S1 libre"}},
      {"une ligne abandonnée ne laisse rien", T::tsLigne,
       [&](M& m) {
         Clic(0);
         Clic(1);
         m.Abandonne();
       },
       {}},
      {"une surface sur une ligne fermée", T::tsRemplir,
       [&](M& m) {
         Clic(0);
         Clic(1);
         Clic(2);
         Clic(0);
         m.Valide();
       },
       {"ligne [dessin] : S0 S1 S2 S0", "surface [dessin] : 1 ligne(s)"}},
      {"une surface abandonnée ne laisse rien", T::tsRemplir,
       [&](M& m) {
         Clic(0);
         Clic(1);
         Clic(2);
         m.Abandonne();
       },
       {}},
      {"un symbole posé au deuxième clic", T::tsSymbole,
       [&](M& m) {
         Clic(2);
         Clic(2);
         m.Valide();
       },
       {"symbole [habillage] : libre libre"}},
      {"un symbole défait suit la souris, puis est reposé", T::tsSymbole,
       [&](M& m) {
         Clic(2);
         Clic(2);
         m.EffaceDernierPoint();
         Clic(3);
         m.Valide();
       },
       {"symbole [habillage] : libre libre"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const size_t avant = NombreElements();
    modele_.TypeDeSaisie = c.mode;
    c.sequence(modele_);
    EXPECT_EQ(Nouveaux(avant), c.attendu);
    EXPECT_EQ(modele_.NouvelObjetDessin, nullptr);
    EXPECT_EQ(modele_.NouvelObjetRempli, nullptr);
    EXPECT_FALSE(modele_.RemplissageEnCours);
    EXPECT_EQ(visu_.ObjetEdite, nullptr);
    EXPECT_FALSE(visu_.ObjetEnCours);
    // Each stored element is shown by an object of its layer.
    dessin_->ListeDonneesDessin.PourTousObjets([](drawing::TObjetDonneesBasique& e) {
      ASSERT_NE(e.LObjetDessin, nullptr);
      EXPECT_NE(e.LObjetDessin->CalqueObjet, nullptr);
    });
  }
}

// A symbol's stored points lie where the second click fixed it: around the
// station clicked, within its size.
TEST_F(ModeleEdition, SymboleAutourDuPointClique) {
  modele_.TypeDeSaisie = T::tsSymbole;
  Clic(2);
  EXPECT_TRUE(modele_.SaisieDeplace);
  EXPECT_EQ(visu_.DessinDeplTmp, modele_.ObjetDeplacable());
  Clic(2);
  modele_.Valide();
  const drawing::TObjetDonneesBasique* e = nullptr;
  dessin_->ListeDonneesDessin.PourTousObjets([&](drawing::TObjetDonneesBasique& o) { e = &o; });
  ASSERT_NE(e, nullptr);
  ASSERT_GE(e->Points.Count(), 1);
  const foundation::TPointTopo st = stations_[2]->PtTopo();
  double x = 0, y = 0;
  for (int i = 0; i < e->Points.Count(); ++i) {
    x += e->LePointDessin(i)->Xhab / e->Points.Count();
    y += e->LePointDessin(i)->Yhab / e->Points.Count();
    EXPECT_NE(e->LePointDessin(i)->VisRefDessin, nullptr);
  }
  EXPECT_LT(std::hypot(x - st.X, y - st.Y), 1.0);
}

// A point that cannot be tied stops the validation: nothing is stored, the
// element stays in progress and can be dropped.
TEST_F(ModeleEdition, PanneDuRattachementNeStockeRien) {
  modele_.TypeDeSaisie = T::tsLigne;
  Clic(0);
  Clic(1);
  Clic(2);
  const size_t avant = NombreElements();
  vue_.PanneAuPoint = vue_.PointsLies + 1;
  EXPECT_THROW(modele_.Valide(), std::runtime_error);
  EXPECT_EQ(NombreElements(), avant);
  modele_.Abandonne();
  EXPECT_EQ(NombreElements(), avant);
  EXPECT_EQ(visu_.ObjetEdite, nullptr);
}

// A survey-information text without its text asks for it and makes
// nothing; the temporary snap serves the first point only.
TEST_F(ModeleEdition, InfoTopoEtAccrocheTemporaire) {
  modele_.TypeDeSaisie = T::tsInfoTopo;
  Clic(0);
  EXPECT_EQ(vue_.QuestionsInfo, 1);
  EXPECT_EQ(modele_.NouvelObjetDessin, nullptr);

  modele_.TypeDeSaisie = T::tsLigne;
  vue_.Temporaire = true;
  const size_t avant = NombreElements();
  Clic(0);
  EXPECT_FALSE(modele_.SensiActive);
  EXPECT_EQ(visu_.RayonAccroche(), 0);
  Clic(1);
  modele_.Valide();
  EXPECT_EQ(Nouveaux(avant), std::vector<std::string>{"ligne [dessin] : S0 libre"});
}

}  // namespace
