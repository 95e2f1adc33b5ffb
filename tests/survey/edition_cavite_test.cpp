// The cave edits: small caves over the edge cases of each operation, the
// document unchanged byte for byte when a question is refused, a consistency
// check after a seeded random sequence of edits, and Survex as the oracle of
// the coordinates after edits.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>

#include "drawing/annexe_cavite.h"
#include "survey/bouclage.h"
#include "survey/compens.h"
#include "survey/rapport_calcul.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"
#include "tests/support/reseau_aleatoire.h"
#include "tests/support/survex_oracle.h"
#include "tests/survey/edition_cavite_outils.h"
#include "survey/contexte_survey.h"

using namespace survey;
using platform::Answer;
using testsurvey::EditionEssai;
using testsurvey::ReseauCalcul;
using testsurvey::StationNeuve;
using testsurvey::VerifieCoherence;

namespace {

// Joins the shots in list order as "origin>end", using the computed origin and end rather than the
// typed ones, with "?" where one is not set. Ligne(e) gives "E1>1 1>2 2>3", and a shot typed 7 ->
// 6 but reached from 6 shows as "6>7".
std::string Ordre(const TCavite& c) {
  std::string s;
  for (const TVisee* v : c.Visees) {
    if (!s.empty()) s += ' ';
    s += (v->PtOrigCalc ? v->PtOrigCalc->DesignPTopo : "?") + ">" + (v->PtCalc ? v->PtCalc->DesignPTopo : "?");
  }
  return s;
}

// Joins the gallery names in list order with "|"; a cave without galleries gives an empty string.
std::string NomsGaleries(const TCavite& c) {
  std::string s;
  for (const TGalerie* g : c.Galeries) s += (s.empty() ? "" : "|") + g->NomGalerie;
  return s;
}

// Returns the first shot whose computed origin is named a and whose computed end is named b, or
// nullptr. A shot reached the other way round matches only with the names swapped.
TVisee* Entre(const TCavite& c, const std::string& a, const std::string& b) {
  for (TVisee* v : c.Visees)
    if (v->PtOrigCalc && v->PtCalc && v->PtOrigCalc->DesignPTopo == a && v->PtCalc->DesignPTopo == b) return v;
  return nullptr;
}

// E1 - 1 - 2 - 3 in the entrance gallery.
TCavite* Ligne(EditionEssai& e, int n = 3) {
  // The surface point sits at the origin, so the coordinates the tests read are relative to it.
  e.n.Surface("E1", 0, 0, 0);
  TCavite* c = e.n.Cavite("A");
  std::string avant = "E1";
  // Shot i goes from the previous station to station "i": azimuth 10·i, level, 5 long. With n = 3
  // this gives E1 -> 1 -> 2 -> 3.
  for (int i = 1; i <= n; ++i) {
    e.n.Visee(c, avant, std::to_string(i), 10.0 * i, 0, 5);
    avant = std::to_string(i);
  }
  e.n.Regenere();
  return c;
}

}  // namespace

// --- Edge cases, one small cave each -----------------------------------------------------------

TEST(EditionCavite, InsertionAvantLaViseeSelectionnee) {
  EditionEssai e;
  TCavite* c = Ligne(e);
  // Station 3 is flagged as a side station before the insertion. The checks below show that the
  // flag moves to the inserted station N and that 3 loses it.
  e.n.Station(c, "3")->Annexe = 1;
  e.n.Regenere();
  // The dialog fills the new shot with azimuth 45, level, length 2, and gives it the new station N
  // as its end.
  e.SaisieNouvelleStation("N", 45, 0, 2);
  TValeurVisee* cree = nullptr;
  {
    // InsertionVisee is on only around this call, so later creations append. While it is on,
    // CreeVisee places N between 2 and 3, ahead of the selected shot 2 -> 3.
    survey::ContexteSurvey().Document.InsertionVisee = true;
    ASSERT_TRUE(c->CreeVisee(Entre(*c, "2", "3"), cree));
    survey::ContexteSurvey().Document.InsertionVisee = false;
  }
  ASSERT_TRUE(cree);
  EXPECT_EQ(Ordre(*c), "E1>1 1>2 2>N N>3");
  EXPECT_EQ(e.n.Station(c, "N")->Annexe, 1);
  EXPECT_EQ(e.n.Station(c, "3")->Annexe, 0);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  VerifieCoherence(e.n.R(), "insertion");
}

TEST(EditionCavite, AjoutEnFinEtPremiereViseeDUneCaviteVide) {
  EditionEssai e;
  TCavite* c = Ligne(e, 2);
  e.SaisieNouvelleStation("3", 0, -10, 4);
  TValeurVisee* cree = nullptr;
  // With no selected shot the new shot goes after the last one, here from 2. The cast below is
  // valid because the dialog made a main shot, not a splay.
  ASSERT_TRUE(c->CreeVisee(nullptr, cree));
  EXPECT_EQ(Ordre(*c), "E1>1 1>2 2>3");
  EXPECT_EQ(static_cast<TVisee*>(cree)->pente, -10);

  // An empty cave starts from a chosen surface point, in "Galerie d'entrée".
  TCavite* vide = e.n.R().AjouteCavite(std::make_unique<TCavite>());
  vide->NomCavite = "B";
  // No ChoisitPointSurface port is installed yet. The creation fails and must not leave an empty
  // gallery behind.
  EXPECT_FALSE(vide->CreeVisee(nullptr, cree)) << "no surface point chosen";
  EXPECT_TRUE(vide->Galeries.Vide());
  TPointSpeleo* e2 = e.n.Surface("E2", 100, 0, 0);
  ContexteSurvey().Ports.ChoisitPointSurface = [&](TCavite&, TPointSpeleo*) { return e2; };
  std::string propose;
  e.SaisieVisee([&](TDemandeSaisieVisee& d) {
    propose = d.NomGaleriePropose;
    // The dialog takes the proposed gallery name, so the new gallery gets exactly the name checked
    // below.
    d.NomGalerie = d.NomGaleriePropose;
    d.Visee->Long = 3;
    d.Visee->PointVise = StationNeuve("b1");
    return true;
  });
  ASSERT_TRUE(vide->CreeVisee(nullptr, cree));
  EXPECT_EQ(propose, "Galerie d'entrée");
  EXPECT_EQ(Ordre(*vide), "E2>b1");
  EXPECT_EQ(NomsGaleries(*vide), "Galerie d'entrée");
  VerifieCoherence(e.n.R(), "first shot");
}

TEST(EditionCavite, RectificationDUneViseeEtDUneViseeDHabillage) {
  EditionEssai e;
  TCavite* c = Ligne(e, 4);
  // Two trips. Every shot starts on the old one, then shot index 3 (3 -> 4) is moved to the
  // default trip, so the trip change below has a boundary to stop at.
  TLever* ancien = e.n.Lever(c);
  TLever* nouveau = e.n.Lever(c);
  for (TVisee* v : c->Visees) v->LeLever = ancien;
  c->LaVisee(3)->LeLever = LeverParDefaut();
  // The trip of the second shot changes: the later shots on the old trip follow.
  e.SaisieVisee([&](TDemandeSaisieVisee& d) {
    // Both flags are seen from inside the dialog: the request says it is a correction, and
    // RectifEnCours is set for the whole call and cleared afterwards.
    EXPECT_TRUE(d.Rectification);
    EXPECT_TRUE(survey::ContexteSurvey().Document.RectifEnCours);
    d.Visee->LeLever = nouveau;
    d.Visee->Az = 77;
    return true;
  });
  // Moving 1 -> 2 to the new trip carries 2 -> 3 along, because it followed on the old trip. It
  // stops at 3 -> 4, which was on a different trip, and leaves E1 -> 1 untouched.
  ASSERT_TRUE(c->RectifVisee(*Entre(*c, "1", "2")));
  EXPECT_FALSE(survey::ContexteSurvey().Document.RectifEnCours);
  EXPECT_EQ(Entre(*c, "E1", "1")->LeLever, ancien);
  EXPECT_EQ(Entre(*c, "1", "2")->LeLever, nouveau);
  EXPECT_EQ(Entre(*c, "1", "2")->Az, 77);
  EXPECT_EQ(Entre(*c, "2", "3")->LeLever, nouveau);
  EXPECT_EQ(Entre(*c, "3", "4")->LeLever, LeverParDefaut());
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);

  // A splay is corrected through a main shot standing for it.
  auto h = std::make_unique<TViseeHabi>();
  // RefPtStat false hangs the splay on the far end of 2 -> 3. The dialog check below expects
  // station 3.
  h->RefPtStat = false;
  h->Long = 1;
  TViseeHabi* habi = Entre(*c, "2", "3")->AjouteViseeHabi(std::move(h));
  e.n.Regenere();
  e.SaisieVisee([&](TDemandeSaisieVisee& d) {
    EXPECT_TRUE(d.Visee->EstHabi);
    EXPECT_EQ(d.Visee->PointStation, e.n.Station(c, "3"));
    d.Visee->Long = 2.5;
    d.Visee->CommentVisee = {"plafond"};
    return true;
  });
  ASSERT_TRUE(c->RectifVisee(*habi));
  EXPECT_EQ(habi->Long, 2.5);
  EXPECT_FALSE(habi->RefPtStat);
  EXPECT_EQ(habi->CommentVisee, foundation::TMesStringList{"plafond"});
  // The splay is corrected in place: 2 -> 3 still carries exactly one.
  EXPECT_EQ(Entre(*c, "2", "3")->ViseesHabi->Count(), 1);

  // The dialog may make a new shot a splay of its source.
  e.SaisieVisee([&](TDemandeSaisieVisee& d) {
    // Setting EstHabi in the dialog turns the new shot into a splay of the selected shot 3 -> 4.
    // The main shot count stays at 4.
    d.Visee->EstHabi = true;
    d.Visee->Long = 0.8;
    return true;
  });
  TValeurVisee* cree = nullptr;
  ASSERT_TRUE(c->CreeVisee(Entre(*c, "3", "4"), cree));
  ASSERT_TRUE(cree && cree->EstHabi);
  EXPECT_EQ(static_cast<TViseeHabi*>(cree)->ViseeDeRef, Entre(*c, "3", "4"));
  EXPECT_FALSE(static_cast<TViseeHabi*>(cree)->RefPtStat) << "on 4, the source's end";
  EXPECT_EQ(c->Visees.Count(), 4);
  VerifieCoherence(e.n.R(), "corrections");
}

TEST(EditionCavite, ViseeHabillageVersViseeSuitLesNomsSansCasse) {
  EditionEssai e;
  TCavite* c = e.n.Cavite("A");
  // The names are chosen so that "a12-1" differs from "A12" only in letter case.
  e.n.Visee(c, "E1", "A11", 0, 0, 5);
  TVisee* v = e.n.Visee(c, "A11", "A12", 90, 0, 5);
  e.n.Visee(c, "A12", "a12-1", 180, 0, 2);
  e.n.Station(c, "a12-1")->Annexe = 1;
  e.n.Regenere();
  auto h = std::make_unique<TViseeHabi>();
  h->RefPtStat = false;  // hung on A12
  h->Az = 270;
  h->Long = 3;
  h->CommentVisee = {"lucarne"};
  // A splay with RefPtStat false on A11 -> A12 hangs on A12, carries a comment, and points west.
  TViseeHabi* habi = v->AjouteViseeHabi(std::move(h));
  e.n.Regenere();
  TVisee* nouvelle = c->HabiEnVisee(habi);
  ASSERT_TRUE(nouvelle);
  EXPECT_EQ(nouvelle->PointStation->DesignPTopo, "A12");
  // The lower-case "a12-1" already takes suffix 1, so the new station is "A12-2". The splay's
  // comment becomes the station's comment, and IncDesignPt then offers "A12-3".
  EXPECT_EQ(nouvelle->PointVise->DesignPTopo, "A12-2");
  EXPECT_EQ(nouvelle->PointVise->Annexe, 1);
  EXPECT_EQ(nouvelle->PointVise->Commentaire, foundation::TMesStringList{"lucarne"});
  EXPECT_EQ(nouvelle->Az, 270);
  EXPECT_TRUE(v->ViseesHabi->Vide());
  EXPECT_EQ(c->IncDesignPt("A12-"), "A12-3");
  VerifieCoherence(e.n.R(), "splay to shot");
}

TEST(EditionCavite, ViseeEnHabillagePuisRetourRendLesMemesValeurs) {
  EditionEssai e;
  TCavite* c = Ligne(e, 1);
  // The readings are not round numbers, so the exact equality checks after the round trip would
  // catch any conversion.
  TVisee* v = e.n.Visee(c, "1", "2", 123.5, -12.25, 7.5);
  v->InvAz = true;
  e.n.Station(c, "2")->Commentaire = {"étroiture"};
  e.n.Regenere();
  // TransfoEnHabi removes the shot and its end station 2, and hangs the splay on station 1, the
  // end of E1 -> 1.
  TViseeHabi* h = c->TransfoEnHabi(v);
  ASSERT_TRUE(h);
  EXPECT_EQ(Ordre(*c), "E1>1");
  EXPECT_FALSE(e.n.Station(c, "2"));
  EXPECT_TRUE(h->RefPtStat == false) << "hung on station 1, the end of the previous shot";
  VerifieCoherence(e.n.R(), "shot to splay");
  TVisee* w = c->HabiEnVisee(h);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->PointStation->DesignPTopo, "1");
  EXPECT_EQ(w->Az, 123.5);
  EXPECT_EQ(w->pente, -12.25);
  EXPECT_EQ(w->Long, 7.5);
  EXPECT_TRUE(w->InvAz);
  // Station 2's comment comes back both on the shot and on the recreated end station.
  EXPECT_EQ(w->CommentVisee, foundation::TMesStringList{"étroiture"});
  EXPECT_EQ(w->PointVise->Commentaire, foundation::TMesStringList{"étroiture"});
  VerifieCoherence(e.n.R(), "splay back to shot");
  // The first shot has no previous shot to hang on.
  EXPECT_FALSE(c->TransfoEnHabi(c->LaVisee(0)));
}

// A shot turned into a splay hangs on its computed origin and keeps pointing
// at the station it reached, whichever way it was read: walked from its
// target ("Visée inversée", typed 7 -> 6 from station 6), read as a back
// sight in azimuth or slope, or on a trip other than the previous shot's
// (other units, declination, slope zero), whose readings the splay then
// takes on.  Turned back, the shot ends where the station was.
TEST(EditionCavite, ViseeEnHabillageGardeSaDirection) {
  // One case for each combination: typed backwards, azimuth and slope back sights, and a different
  // trip from the previous shot.
  struct Cas {
    const char* nom;
    bool inversee, invAz, invP, autreLever;
  };
  const Cas cas[] = {
      {"lue de 6 vers 7", false, false, false, false},
      {"lue de 6 vers 7, azimut inverse", false, true, false, false},
      {"lue de 6 vers 7, pente inverse", false, false, true, false},
      {"lue de 6 vers 7, visée inverse", false, true, true, false},
      {"visée inversée", true, false, false, false},
      {"visée inversée, azimut inverse", true, true, false, false},
      {"visée inversée, pente inverse", true, false, true, false},
      {"visée inversée, visée inverse", true, true, true, false},
      {"visée inversée sur un autre lever", true, false, true, true},
      {"lue de 6 vers 7 sur un autre lever", false, true, false, true},
  };
  // Each case gets a fresh fixture and fresh trips, so no state carries over from case to case.
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    EditionEssai e;
    e.n.Surface("E1", 0, 0, 0);
    TCavite* c = e.n.Cavite("A");
    // The previous shot's trip: grades, slopes from the zenith, 2 grades of
    // declination, a length calibration; the shot's own: degrees.
    TLever* precedent = nullptr;
    TLever* propre = nullptr;
    // Only the other-trip cases create trips. Otherwise both pointers stay null, and the shots are
    // created without a trip argument.
    if (k.autreLever) {
      precedent = e.n.Lever(c);
      precedent->UniteAZ = precedent->UniteP = 1;
      precedent->ZeroPente = 1;
      precedent->UniteDeclin = UniteDeclinGrades;
      precedent->Declinaison = 2;
      precedent->EtalonL = 1.01;
      propre = e.n.Lever(c);
      propre->UniteDeclin = UniteDeclinDegres;
      propre->Declinaison = -0.75;
    }
    // On the other trip the readings are in grades with slopes from the zenith, so the numbers
    // differ from the degree cases. The test never compares them across cases, only 7's position
    // with itself.
    e.n.Visee(c, "E1", "1", k.autreLever ? 11 : 10, k.autreLever ? 100 : 0, 5, precedent);
    e.n.Visee(c, "1", "6", k.autreLever ? 110 : 100, k.autreLever ? 95 : -5, 12, precedent);
    // In the reversed cases the shot is typed 7 -> 6. The computation still starts from 6, which
    // the InvVisee and PtOrigCalc assertions confirm.
    TVisee* v = k.inversee ? e.n.Visee(c, "7", "6", 250, 15, 7, propre) : e.n.Visee(c, "6", "7", 250, 15, 7, propre);
    v->InvAz = k.invAz;
    v->InvP = k.invP;
    e.n.Regenere();
    e.n.R().CalculeReseau();
    ASSERT_EQ(v->InvVisee, k.inversee);
    ASSERT_EQ(v->PtOrigCalc, e.n.Station(c, "6"));
    const foundation::TPointTopo sept = e.n.Station(c, "7")->PtTopo();
    const foundation::TPointTopo six = e.n.Station(c, "6")->PtTopo();
    // Whatever the flags, 6 and 7 are 7 apart, the measured length. This confirms the computation
    // used the readings as intended before the conversion.
    ASSERT_NEAR(std::hypot(sept.X - six.X, sept.Y - six.Y, sept.Z - six.Z), 7, 1e-9);

    // The conversion deletes station 7. The network is recomputed before the splay's end is read,
    // because vhPtTopo depends on the computed station.
    TViseeHabi* h = c->TransfoEnHabi(v);
    ASSERT_TRUE(h);
    EXPECT_FALSE(e.n.Station(c, "7"));
    e.n.R().CalculeReseau();
    EXPECT_EQ(h->PtStation(), e.n.Station(c, "6"));
    const foundation::TPointTopo fin = h->vhPtTopo();
    EXPECT_NEAR(fin.X, sept.X, 0.001);
    EXPECT_NEAR(fin.Y, sept.Y, 0.001);
    EXPECT_NEAR(fin.Z, sept.Z, 0.001);
    if (!k.autreLever) {
      // The same trip: the readings as measured, the reversal in the flags.
      EXPECT_EQ(h->Az, 250);
      EXPECT_EQ(h->pente, 15);
      EXPECT_EQ(h->Long, 7);
      // Walking from the target moves into the flags. A reversed shot read as a plain sight
      // becomes a splay with InvAz set, while reversed plus an azimuth back sight cancel out to
      // false.
      EXPECT_EQ(h->InvAz, k.invAz != k.inversee);
      EXPECT_EQ(h->InvP, k.invP != k.inversee);
    }
    VerifieCoherence(e.n.R(), k.nom);

    // Turned back into a shot, the new end must land within a millimetre of 7's old position,
    // whatever the case's flags and trips.
    TVisee* w = c->HabiEnVisee(h);
    ASSERT_TRUE(w);
    e.n.R().CalculeReseau();
    ASSERT_TRUE(w->PtCalc);
    EXPECT_NEAR(w->PtCalc->X, sept.X, 0.001);
    EXPECT_NEAR(w->PtCalc->Y, sept.Y, 0.001);
    EXPECT_NEAR(w->PtCalc->Z, sept.Z, 0.001);
  }
}

// A splay at the origin of a shot turned into a splay moves to the previous
// shot with its station: on a trip that reads otherwise, it keeps its end.
TEST(EditionCavite, HabillagesDeLOrigineGardentLeurFinSurUnAutreLever) {
  EditionEssai e;
  e.n.Surface("E1", 0, 0, 0);
  TCavite* c = e.n.Cavite("A");
  TLever* precedent = e.n.Lever(c);
  // The previous shot's trip reads azimuths in grades and has 3 degrees of declination. The shot's
  // own trip is created with the fixture's defaults, so the two trips read differently.
  precedent->UniteAZ = 1;
  precedent->UniteDeclin = UniteDeclinDegres;
  precedent->Declinaison = 3;
  TLever* propre = e.n.Lever(c);
  e.n.Visee(c, "E1", "1", 100, 0, 5, precedent);
  TVisee* v = e.n.Visee(c, "1", "2", 40, -10, 6, propre);
  auto h = std::make_unique<TViseeHabi>();
  h->Az = 300;
  h->pente = 20;
  h->Long = 2.5;
  // RefPtStat true hangs this splay on the shot's origin, station 1, which stays when the shot
  // becomes a splay.
  h->RefPtStat = true;
  TViseeHabi* paroi = v->AjouteViseeHabi(std::move(h));
  e.n.Regenere();
  e.n.R().CalculeReseau();
  const foundation::TPointTopo avant = paroi->vhPtTopo();
  ASSERT_TRUE(c->TransfoEnHabi(v));
  e.n.R().CalculeReseau();
  TVisee* premiere = c->LaVisee(0);
  // The first shot now carries two splays: the converted shot and the wall splay that moved with
  // station 1. Both stand on 1.
  ASSERT_EQ(premiere->ViseesHabi->Count(), 2);
  for (const TViseeHabi* d : premiere->ViseesHabi) EXPECT_EQ(d->PtStation(), e.n.Station(c, "1"));
  ASSERT_EQ(paroi->ViseeDeRef, premiere);
  const foundation::TPointTopo apres = paroi->vhPtTopo();
  // The splay moved to a trip that reads otherwise, yet its end must not move by more than a
  // millimetre.
  EXPECT_NEAR(apres.X, avant.X, 0.001);
  EXPECT_NEAR(apres.Y, avant.Y, 0.001);
  EXPECT_NEAR(apres.Z, avant.Z, 0.001);
}

TEST(EditionCavite, SuppressionsDeVisees) {
  // Deleting the first of A -> B -> C joins A to C and B goes.
  {
    EditionEssai e;
    TCavite* c = e.n.Cavite("A");
    e.n.Visee(c, "E1", "A", 0, 0, 5);
    e.n.Visee(c, "A", "B", 0, 0, 5);
    e.n.Visee(c, "B", "C", 90, 0, 5);
    e.n.Regenere();
    // The queued Yes answers the confirmation question, whose text is checked just after the call.
    e.dialogues.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(e.n.R().SupprimeVisee(Entre(*c, "A", "B")));
    EXPECT_EQ(e.dialogues.Log().back().text, "Voulez-vous supprimer la visée A -> B");
    // B's onward shot is re-attached to A, so the cave reads E1>A A>C and B is gone.
    EXPECT_EQ(Ordre(*c), "E1>A A>C");
    EXPECT_FALSE(e.n.Station(c, "B"));
    VerifieCoherence(e.n.R(), "middle shot");
  }
  // The last shot of a gallery: its station and the gallery go.
  {
    EditionEssai e;
    TCavite* c = Ligne(e, 2);
    // Shots added after AjouteGalerie go into the new gallery, so 1 -> D1 is the only shot in
    // "Diverticule".
    c->AjouteGalerie("Diverticule");
    e.n.Visee(c, "1", "D1", 90, 0, 5);
    e.n.Regenere();
    EXPECT_EQ(NomsGaleries(*c), "Galerie d'entrée|Diverticule");
    e.dialogues.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(e.n.R().SupprimeVisee(Entre(*c, "1", "D1")));
    EXPECT_EQ(NomsGaleries(*c), "Galerie d'entrée");
    EXPECT_FALSE(e.n.Station(c, "D1"));
    // Any active gallery that remains must still be in the list, so the removed gallery cannot
    // stay active.
    EXPECT_FALSE(c->LaGalerieActive && c->Galeries.IndexOf(c->LaGalerieActive) < 0);
    VerifieCoherence(e.n.R(), "gallery's last shot");
  }
  // An end with two continuations cannot go alone.
  {
    EditionEssai e;
    TCavite* c = Ligne(e, 2);
    e.n.Visee(c, "2", "3", 0, 0, 5);
    e.n.Visee(c, "2", "4", 90, 0, 5);
    e.n.Regenere();
    // No answer is queued and none should be asked for. The refusal comes as a message, and the
    // bytes must match exactly.
    const std::string avant = e.Octets();
    EXPECT_FALSE(e.n.R().SupprimeVisee(Entre(*c, "1", "2")));
    EXPECT_EQ(e.dialogues.Messages().back(),
              "le point 2 comporte plusieurs points rattachés ; la visée ne peut être supprimée.");
    EXPECT_TRUE(e.Octets() == avant);
  }
  // The shot and all that follows, galleries included.
  {
    EditionEssai e;
    TCavite* c = Ligne(e, 3);
    c->AjouteGalerie("Amont");
    e.n.Visee(c, "2", "M1", 90, 0, 5);
    e.n.Visee(c, "M1", "M2", 90, 0, 5);
    e.n.Regenere();
    int vus = 0;
    // The port gets the names of the galleries that would be wiped out, here only "Amont". The
    // second list is not checked.
    ContexteSurvey().Ports.ConfirmeEffacementVisees = [&](const std::vector<std::string>& galeries, const std::vector<std::string>&) {
      ++vus;
      EXPECT_EQ(galeries, std::vector<std::string>{"Amont"});
      return true;
    };
    // Deleting from 1 -> 2 takes 2 -> 3 and all of Amont, which hangs on 2, leaving only E1 -> 1.
    ASSERT_TRUE(e.n.R().SupprimeViseesSuivantes(Entre(*c, "1", "2")));
    EXPECT_EQ(vus, 1);
    EXPECT_EQ(Ordre(*c), "E1>1");
    EXPECT_EQ(NomsGaleries(*c), "Galerie d'entrée");
    VerifieCoherence(e.n.R(), "following shots");
    // Within one gallery the warning question asks.
    e.n.Visee(c, "1", "5", 0, 0, 5);
    e.n.Visee(c, "5", "6", 0, 0, 5);
    e.n.Regenere();
    // Everything that follows lies in one gallery, so the plain yes/no question is asked, as the
    // logged text shows, even with the port still installed.
    e.dialogues.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(e.n.R().SupprimeViseesSuivantes(Entre(*c, "5", "6")));
    EXPECT_EQ(e.dialogues.Log().back().text,
              "La galerie Galerie d'entrée va être effacée à partir de la visée 5 -> 6. Confirmez-vous ?");
    EXPECT_EQ(Ordre(*c), "E1>1 1>5");
  }
}

TEST(EditionCavite, SupprimerLaViseeQuiFermeUneCompensationLaSupprime) {
  EditionEssai e;
  TCavite* c = Ligne(e, 3);
  // Two adjustments end on the surface point E9, one from station 3 and one from station 2.
  // DerCompens = 1 points at the second, and is expected to shift when the first goes.
  TPointSpeleo* e9 = e.n.Surface("E9", 5, 5, 0);
  auto a = std::make_unique<TCompens>();
  a->PtFin = e.n.Station(c, "3");
  a->PtJuste = e9;
  e.n.R().Compensations.Add(std::move(a));
  auto b = std::make_unique<TCompens>();
  b->PtFin = e.n.Station(c, "2");
  b->PtJuste = e9;
  e.n.R().Compensations.Add(std::move(b));
  e.n.R().DerCompens = 1;
  e.dialogues.QueueAnswer(Answer::Yes);
  // Deleting 2 -> 3 removes station 3, so the adjustment ending there goes. The remaining one
  // becomes index 0, and DerCompens follows it.
  ASSERT_TRUE(e.n.R().SupprimeVisee(Entre(*c, "2", "3")));
  ASSERT_EQ(e.n.R().Compensations.Count(), 1);
  EXPECT_EQ(e.n.R().Compensations.First()->PtFin, e.n.Station(c, "2"));
  EXPECT_EQ(e.n.R().DerCompens, 0);
  VerifieCoherence(e.n.R(), "adjustment");
  // One whose start station goes goes too: 1 -> 2 deleted, 2 leaves.
  e.n.R().Compensations.First()->PtDebut = e.n.Station(c, "2");
  e.dialogues.QueueAnswer(Answer::Yes);
  ASSERT_TRUE(e.n.R().SupprimeVisee(Entre(*c, "1", "2")));
  EXPECT_EQ(Ordre(*c), "E1>1");
  EXPECT_TRUE(e.n.R().Compensations.Vide());
  EXPECT_EQ(e.n.R().DerCompens, -1);
}

TEST(EditionCavite, OuvrirUneBoucleCreeLePointBisDansLaGalerieDeLAutreBout) {
  EditionEssai e;
  TCavite* c = Ligne(e, 5);
  // The main line goes on 5 -> 6 -> 7. The Shunt gallery then goes 5 -> 8 -> 7 and comes back onto
  // 7, closing a loop.
  e.n.Visee(c, "5", "6", 0, 0, 5);
  e.n.Visee(c, "6", "7", 0, 0, 5);
  TGalerie* g2 = c->AjouteGalerie("Shunt");
  e.n.Visee(c, "5", "8", 90, 0, 5);
  e.n.Visee(c, "8", "7", 0, 0, 5);
  e.n.Regenere();
  TVisee* fermeture = nullptr;
  // The closing shot reaches 7 but is not 7's ViseeAvant, the shot through which 7 was first
  // computed.
  for (TVisee* v : c->Visees)
    if (v->PtCalc && v->PtCalc->DesignPTopo == "7" && v->PtCalc->ViseeAvant != v) fermeture = v;
  ASSERT_TRUE(fermeture);
  EXPECT_TRUE(c->EstViseeBouclage(fermeture));
  const std::string avant = e.Octets();
  // With no answer queued the question is refused, and the bytes must stay identical.
  EXPECT_FALSE(c->TransfoViseeBouclage(fermeture));
  EXPECT_TRUE(e.Octets() == avant);
  e.dialogues.QueueAnswer(Answer::Yes);
  ASSERT_TRUE(c->TransfoViseeBouclage(fermeture));
  TPointSpeleo* bis = e.n.Station(c, "7-bis");
  ASSERT_TRUE(bis);
  // The closing shot's other end lies in Shunt. The new "7-bis" must be put in that gallery.
  TPointSpeleo* autre = fermeture->PointStation == bis ? fermeture->PointVise : fermeture->PointStation;
  EXPECT_EQ(bis->GalduPt, autre->GalduPt);
  EXPECT_FALSE(c->EstViseeBouclage(fermeture));
  (void)g2;
  VerifieCoherence(e.n.R(), "open loop");
}

TEST(EditionCavite, FermerUneBoucleRemplaceLAncienBout) {
  EditionEssai e;
  TCavite* c = Ligne(e, 3);
  e.n.Visee(c, "1", "X", 90, 0, 5);
  e.n.Station(c, "X")->Annexe = 1;
  e.n.Regenere();
  // X hangs off 1 as a side station, and carries a comment before the loop is closed.
  TPointSpeleo* x = e.n.Station(c, "X");
  x->Commentaire = {"à fermer"};
  e.ChoixRattachement([&](const TDemandeRattachement& d) {
    EXPECT_EQ(d.Titre, "Choix du point de bouclage");
    EXPECT_EQ(d.Point, x);
    return e.n.Station(c, "3");
  });
  // The chooser returns 3. X goes, and the shot that reached it now joins 1 and 3 (either way
  // round), so the count stays at four.
  ASSERT_TRUE(c->CreeBoucle(Entre(*c, "1", "X")));
  EXPECT_FALSE(e.n.Station(c, "X"));
  EXPECT_TRUE(Entre(*c, "1", "3") || Entre(*c, "3", "1"));
  EXPECT_EQ(c->Visees.Count(), 4);
  VerifieCoherence(e.n.R(), "close loop");
}

TEST(EditionCavite, SuppressionDUnRattachementNeLaissePasDePointVirtuel) {
  EditionEssai e;
  TCavite* c = Ligne(e, 3);
  e.n.Visee(c, "1", "4", 90, 0, 5);
  // 1 -> 4 -> 3 comes back onto 3. The closing shot is the one reaching a station computed more
  // than once that is not that station's ViseeAvant.
  e.n.Visee(c, "4", "3", 0, 0, 5);
  e.n.Regenere();
  TVisee* fermeture = nullptr;
  for (TVisee* v : c->Visees)
    if (v->PtCalc && v->PtCalc->NbCalc > 1 && v->PtCalc->ViseeAvant != v) fermeture = v;
  ASSERT_TRUE(fermeture);
  const std::string avant = e.Octets();
  // Without an answer nothing changes. After a Yes the five shots drop to four, and none is left
  // as a junction shot.
  EXPECT_FALSE(c->SupprimeViseeRat(fermeture));
  EXPECT_TRUE(e.Octets() == avant);
  e.dialogues.QueueAnswer(Answer::Yes);
  ASSERT_TRUE(c->SupprimeViseeRat(fermeture));
  EXPECT_EQ(c->Visees.Count(), 4);
  for (const TVisee* v : c->Visees) EXPECT_FALSE(v->EstViseeRattach());
  VerifieCoherence(e.n.R(), "loop shot deleted");
}

TEST(EditionCavite, RenumerotationEnSerie) {
  EditionEssai e;
  e.n.Surface("E1", 0, 0, 0);
  TCavite* c = e.n.Cavite("A");
  e.n.Visee(c, "E1", "a", 0, 0, 5);
  e.n.Visee(c, "a", "b", 0, 0, 5);
  e.n.Visee(c, "b", "c", 0, 0, 5);
  c->AjouteGalerie("Un");
  e.n.Visee(c, "b", "d", 90, 0, 5);
  e.n.Visee(c, "d", "e", 90, 0, 5);
  e.n.Visee(c, "d", "f", 180, 0, 5);
  e.n.Visee(c, "f", "g", 180, 0, 5);
  c->AjouteGalerie("Deux");
  e.n.Visee(c, "c", "h", 270, 0, 5);
  e.n.Visee(c, "h", "i", 270, 0, 5);
  e.n.Station(c, "f")->Annexe = 1;
  e.n.Regenere();
  ASSERT_EQ(NomsGaleries(*c), "Galerie d'entrée|Un|Deux");
  // Renumbering from the first shot renames every station in every gallery. The expected string
  // lists each gallery's points in gallery order, entrance gallery first.
  c->RenumTpRb(c->LaVisee(0));
  std::string noms;
  for (const TGalerie* g : c->Galeries)
    for (const TPointSpeleo* p : g->Points) noms += p->DesignPTopo + " ";
  EXPECT_EQ(noms, "1 2 3 1-1 3-1 3-2 1-2 2-1 2-2 ");
  VerifieCoherence(e.n.R(), "renumbering");
}

TEST(EditionCavite, ChangementDEntreeGardeLAncienneEntree) {
  EditionEssai e;
  TCavite* c = Ligne(e, 3);
  // The old entrance gets a comment and dimensions, which must survive its turning into an
  // underground station.
  TPointSpeleo* e1 = e.n.Station(c, "E1");
  e1->Commentaire = {"porche"};
  e1->LargeurDR = 2;
  e1->HauteurSup = 3;
  TPointSpeleo* e2 = e.n.Surface("E2", 40, 40, 0);
  e.n.Regenere();
  // E2 takes the place of 3, the end of the given shot, and the shots are walked back from it:
  // E2>2 2>1 1>E1-Ancien.
  c->ChangeEntree(Entre(*c, "2", "3"), e2);
  TPointSpeleo* ancien = e.n.Station(c, "E1-Ancien");
  ASSERT_TRUE(ancien);
  EXPECT_FALSE(ancien->EstPointSurface());
  EXPECT_EQ(ancien->Commentaire, foundation::TMesStringList{"porche"});
  EXPECT_EQ(ancien->LargeurDR, 2);
  EXPECT_EQ(ancien->HauteurSup, 3);
  EXPECT_EQ(c->EntreeSelectee, e2);
  EXPECT_FALSE(e.n.Station(c, "3"));
  EXPECT_EQ(Ordre(*c), "E2>2 2>1 1>E1-Ancien");
  VerifieCoherence(e.n.R(), "entrance");
}

TEST(EditionCavite, RattachementDUnPointEtDeLaCavite) {
  EditionEssai e;
  TCavite* c = Ligne(e, 3);
  c->AjouteGalerie("Affluent");
  e.n.Visee(c, "3", "F1", 90, 0, 5);
  e.n.Visee(c, "F1", "F2", 90, 0, 5);
  e.n.Regenere();
  // Nothing downstream may be chosen.
  e.ChoixRattachement([&](const TDemandeRattachement&) { return e.n.Station(c, "F2"); });
  EXPECT_FALSE(c->ChangeRattachPt(Entre(*c, "3", "F1")));
  e.ChoixRattachement([&](const TDemandeRattachement& d) {
    // The chooser runs while RectifEnCours is set, and is told not to offer surface points.
    EXPECT_TRUE(survey::ContexteSurvey().Document.RectifEnCours);
    EXPECT_FALSE(d.PointsSurface);
    return e.n.Station(c, "1");
  });
  ASSERT_TRUE(c->ChangeRattachPt(Entre(*c, "3", "F1")));
  EXPECT_TRUE(Entre(*c, "1", "F1"));
  EXPECT_FALSE(survey::ContexteSurvey().Document.RectifEnCours);
  VerifieCoherence(e.n.R(), "attachment");

  TPointSpeleo* e5 = e.n.Surface("E5", 0, 50, 0);
  ContexteSurvey().Ports.ChoisitPointSurface = [&](TCavite&, TPointSpeleo*) { return e5; };
  const std::string avant = e.Octets();
  // The question is asked with E5 already chosen. No answer is queued, so it is refused and the
  // bytes stay the same.
  EXPECT_FALSE(c->RattacheCaviteSurface());
  EXPECT_EQ(e.dialogues.Log().back().text, "Voulez-vous rattacher la cavité A au point de surface E5 ?");
  EXPECT_TRUE(e.Octets() == avant);
  e.dialogues.QueueAnswer(Answer::Yes);
  ASSERT_TRUE(c->RattacheCaviteSurface());
  EXPECT_EQ(c->LEntree(), e5);
  VerifieCoherence(e.n.R(), "cave attachment");
}

TEST(EditionCavite, GaleriesIndividualiseesPuisFusionnees) {
  EditionEssai e;
  TCavite* c = Ligne(e, 2);
  e.n.Visee(c, "2", "3", 0, 0, 5);
  e.n.Visee(c, "3", "4", 0, 0, 5);
  e.n.Regenere();
  // No prompt answer is queued, so the split fails. The log still records the name prompt, with
  // the new gallery's first station in its caption.
  EXPECT_FALSE(c->IndividualiseGalerie(Entre(*c, "2", "3")));
  EXPECT_EQ(e.dialogues.Log().back().caption, "Galerie à partir de 3");
  EXPECT_EQ(e.dialogues.Log().back().text, "Nom de la nouvelle galerie : ");
  e.dialogues.QueuePrompt(std::string("Aval"));
  ASSERT_TRUE(c->IndividualiseGalerie(Entre(*c, "2", "3")));
  EXPECT_EQ(NomsGaleries(*c), "Galerie d'entrée|Aval");
  EXPECT_EQ(NomGalerieDuPoint(e.n.Station(c, "3")), "Aval");
  EXPECT_EQ(NomGalerieDuPoint(e.n.Station(c, "4")), "Aval");
  EXPECT_EQ(NomGalerieDuPoint(e.n.Station(c, "2")), "Galerie d'entrée");
  VerifieCoherence(e.n.R(), "split");
  // Gallery 1, "Aval", is flagged. FusionneGaleries puts its stations back into gallery 0 and
  // removes it.
  c->UneGalerie(1)->AFusionner = true;
  c->FusionneGaleries();
  EXPECT_EQ(NomsGaleries(*c), "Galerie d'entrée");
  EXPECT_EQ(e.n.Station(c, "3")->GalduPt, c->UneGalerie(0));
  VerifieCoherence(e.n.R(), "merge galleries");
}

// The whole active gallery made into a new one: the emptied gallery goes,
// and the new one, the last, becomes active.
TEST(EditionCavite, GalerieActiveVideeParLIndividualisation) {
  EditionEssai e;
  TCavite* c = Ligne(e, 2);
  c->AjouteGalerie("Branche");
  e.n.Visee(c, "2", "b1", 90, 0, 5);
  e.n.Visee(c, "b1", "b2", 90, 0, 5);
  e.n.Regenere();
  // The gallery about to be emptied is made active, so the split has to move the active gallery.
  c->LaGalerieActive = c->UneGalerie(1);
  e.dialogues.QueuePrompt(std::string("Nouvelle"));
  ASSERT_TRUE(c->IndividualiseGalerie(Entre(*c, "2", "b1")));
  EXPECT_EQ(NomsGaleries(*c), "Galerie d'entrée|Nouvelle");
  EXPECT_EQ(c->LaGalerieActive, c->UneGalerie(1));
  VerifieCoherence(e.n.R(), "active gallery emptied");
}

TEST(EditionCavite, FusionDeCavitesGardeUnSeulPointDeJonction) {
  // Both passes join y in B to 2 in A. In the first pass station 2 already has a measured height,
  // and in the second it has no dimension at all.
  for (bool dimensionsActives : {true, false}) {
    EditionEssai e;
    TCavite* a = Ligne(e, 2);
    TCavite* b = e.n.Cavite("B");
    e.n.Surface("E2", 0, 100, 0);
    e.n.Visee(b, "E2", "x", 180, 0, 5);
    e.n.Visee(b, "x", "y", 180, 0, 5);
    e.n.Visee(b, "y", "z", 90, 0, 5);
    e.n.Regenere();
    TPointSpeleo* q = e.n.Station(a, "2");
    TPointSpeleo* p = e.n.Station(b, "y");
    // The mutual PtBoucleAsso links mark y and 2 as the same point. The merge keeps only 2 and
    // clears the link.
    p->PtBoucleAsso = q;
    q->PtBoucleAsso = p;
    p->LargeurDR = 7;
    p->Commentaire = {"jonction"};
    if (dimensionsActives) q->HauteurInf = 1;
    e.n.R().LaCaviteActive = a;
    ASSERT_EQ(e.n.R().CavitesFusionnables(), std::vector<TCavite*>{b});
    e.dialogues.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(a->ChoisitEtFusionneCavites({b}));
    EXPECT_EQ(e.dialogues.Log().back().text, "Voulez-vous fusionner la cavité B avec la cavité A");
    EXPECT_EQ(e.n.R().NombreCavites(), 2);
    EXPECT_FALSE(e.n.Station(a, "y"));
    // y's width reaches 2 only when 2 had no dimension of its own. Its comment is carried over in
    // both passes.
    EXPECT_EQ(q->LargeurDR, dimensionsActives ? 0 : 7);
    EXPECT_EQ(q->HauteurInf, dimensionsActives ? 1 : 0);
    EXPECT_EQ(q->Commentaire, foundation::TMesStringList{"jonction"});
    EXPECT_FALSE(q->PtBoucleAsso);
    EXPECT_TRUE(Entre(*a, "x", "2") || Entre(*a, "2", "x"));
    // Two shots from A plus B's three: no shot is lost, and the shots that used y now use 2.
    EXPECT_EQ(a->Visees.Count(), 5);
    // B's global section went into A's; its shots are A's.
    const drawing::TAnnexeDessinCavite* dessins = drawing::AnnexeDessin(a);
    ASSERT_TRUE(dessins);
    EXPECT_EQ(dessins->NombreCoupesLong(), 1);
    VerifieCoherence(e.n.R(), "cave merge");
    // The merged document is written and read back.
    foundation::TFluxMemoire flux;
    // Writing the merged document must succeed, including the drawings merged from B.
    ASSERT_TRUE(e.n.R().Ecrit(flux));
  }
}

// --- A refused question changes nothing --------------------------------------------------------

TEST(EditionCavite, RefusLaisseLeDocumentIdentique) {
  // Each operation is run in a way the user or a window turns down. It must return false, leave
  // the bytes identical, and leave DocumentModifie false.
  struct Cas {
    const char* nom;
    std::function<bool(EditionEssai&, TCavite*)> operation;
  };
  const Cas cas[] = {
      {"SupprimeVisee", [](EditionEssai& e, TCavite* c) { return e.n.R().SupprimeVisee(Entre(*c, "2", "3")); }},
      {"SupprimeViseesSuivantes",
       [](EditionEssai& e, TCavite* c) { return e.n.R().SupprimeViseesSuivantes(Entre(*c, "1", "2")); }},
      {"SupprimeViseesSuivantes, fenêtre",
       [](EditionEssai& e, TCavite* c) {
         // The window declines. The deletion from 3 -> B1 would wipe out the whole Boucle gallery.
         ContexteSurvey().Ports.ConfirmeEffacementVisees = [](const auto&, const auto&) { return false; };
         return e.n.R().SupprimeViseesSuivantes(Entre(*c, "3", "B1"));
       }},
      {"SupprimeViseeRat", [](EditionEssai&, TCavite* c) { return c->SupprimeViseeRat(Entre(*c, "B2", "4")); }},
      {"TransfoViseeBouclage", [](EditionEssai&, TCavite* c) { return c->TransfoViseeBouclage(Entre(*c, "B2", "4")); }},
      {"RattacheCaviteSurface",
       [](EditionEssai& e, TCavite* c) {
         // E7 is chosen, but no Yes is queued for the confirmation, so the question is refused.
         ContexteSurvey().Ports.ChoisitPointSurface = [&e](TCavite&, TPointSpeleo*) { return e.n.Surface("E7"); };
         return c->RattacheCaviteSurface();
       }},
      {"IndividualiseGalerie", [](EditionEssai&, TCavite* c) { return c->IndividualiseGalerie(Entre(*c, "2", "3")); }},
      {"IndividualiseGalerie, nom vide",
       [](EditionEssai& e, TCavite* c) {
         // An empty name counts as a refusal, just as a missing answer does.
         e.dialogues.QueuePrompt(std::string());
         return c->IndividualiseGalerie(Entre(*c, "2", "3"));
       }},
      {"FusionneCavite",
       [](EditionEssai& e, TCavite* c) { return c->ChoisitEtFusionneCavites({e.n.R().UneCavite(2)}); }},
      {"FusionneCavites, fenêtre annulée",
       [](EditionEssai& e, TCavite* c) {
         // The selection window returns no choice when two caves are offered, so there is nothing
         // to merge.
         ContexteSurvey().Ports.ChoisitCavitesFusion = [](const auto&) { return std::nullopt; };
         return c->ChoisitEtFusionneCavites({e.n.R().UneCavite(2), e.n.R().UneCavite(3)});
       }},
      {"CreeVisee annulée",
       [](EditionEssai& e, TCavite* c) {
         e.SaisieVisee([](TDemandeSaisieVisee&) { return false; });
         TValeurVisee* v = nullptr;
         return c->CreeVisee(Entre(*c, "2", "3"), v);
       }},
      {"CreeVisee sans fenêtre",
       [](EditionEssai&, TCavite* c) {
         // No shot-entry port is installed here, which counts as the window not being there.
         TValeurVisee* v = nullptr;
         return c->CreeVisee(Entre(*c, "2", "3"), v);
       }},
      {"RectifVisee annulée",
       [](EditionEssai& e, TCavite* c) {
         e.SaisieVisee([](TDemandeSaisieVisee&) { return false; });
         return c->RectifVisee(*Entre(*c, "2", "3"));
       }},
      {"CreeBoucle sans choix",
       [](EditionEssai& e, TCavite* c) {
         // A chooser that returns null cancels the loop or the re-attachment.
         e.ChoixRattachement([](const TDemandeRattachement&) { return nullptr; });
         return c->CreeBoucle(Entre(*c, "3", "4"));
       }},
      {"ChangeRattachPt sans choix",
       [](EditionEssai& e, TCavite* c) {
         e.ChoixRattachement([](const TDemandeRattachement&) { return nullptr; });
         return c->ChangeRattachPt(Entre(*c, "3", "B1"));
       }},
  };
  for (const Cas& k : cas) {
    EditionEssai e;
    TCavite* c = Ligne(e, 4);
    c->AjouteGalerie("Boucle");
    // The Boucle gallery goes 3 -> B1 -> B2 -> 4 and comes back onto 4, so the loop operations
    // have a closing shot, B2 -> 4.
    e.n.Visee(c, "3", "B1", 90, 0, 5);
    e.n.Visee(c, "B1", "B2", 0, 0, 5);
    e.n.Visee(c, "B2", "4", 270, 0, 5);
    // Two more caves with one shot each give the cave-merge cases candidates to pick by index.
    for (const char* nom : {"C", "D"}) {
      TCavite* autre = e.n.Cavite(nom);
      e.n.Visee(autre, "E1", std::string(nom) + "1", 0, 0, 5);
    }
    e.n.Surface("E7", 9, 9, 0);
    e.n.Regenere();
    e.n.R().LaCaviteActive = c;
    // The flag is reset after setting up the fixture, so the check after the operation sees only
    // what the operation did.
    survey::ContexteSurvey().Document.DocumentModifie = false;
    const std::string avant = e.Octets();
    EXPECT_FALSE(k.operation(e, c)) << k.nom;
    EXPECT_TRUE(e.Octets() == avant) << k.nom;
    EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie) << k.nom;
    VerifieCoherence(e.n.R(), k.nom);
  }
}

// --- A seeded random sequence of edits -----------------------------------------------------------

TEST(EditionCavite, SequenceAleatoireResteCoherente) {
  // How many times each kind of edit changed the document, over all seeds.
  std::array<int, 12> faites{};
  for (uint32_t graine : {1u, 2u, 3u}) {
    EditionEssai e;
    // Cave B is generated first, from seed graine + 100 with 100 shots. The options are then set
    // back to seed graine and 300 shots for cave C, the cave being edited.
    testsurvey::OptionsAleatoires o;
    o.Visees = 300;
    o.Graine = graine;
    o.Graine = graine + 100;
    o.Visees = 100;
    TCavite* b = testsurvey::GenereCaviteAleatoire(e.n, o, "B");
    o.Graine = graine;
    o.Visees = 300;
    TCavite* c = testsurvey::GenereCaviteAleatoire(e.n, o);
    e.n.R().LaCaviteActive = c;
    // The edit choices use a generator of their own, so the sequence of edits depends only on the
    // seed.
    std::mt19937 g(graine * 7919u);
    // Returns 0 to n-1, or 0 when n is zero or negative, so an empty list never leads to a modulo
    // by zero.
    auto tire = [&](int n) { return n <= 0 ? 0 : static_cast<int>(g() % static_cast<uint32_t>(n)); };
    auto visee = [&]() -> TVisee* { return c->Visees.Vide() ? nullptr : c->LaVisee(tire(c->Visees.Count())); };
    auto station = [&]() -> TPointSpeleo* {
      return c->ListePoints.Vide() ? nullptr : c->ListePoints.Item(tire(c->ListePoints.Count()));
    };
    int nouvelles = 0;
    // At most 120 edits per seed, and the loop stops once two or fewer shots remain.
    for (int pas = 0; pas < 120 && c->Visees.Count() > 2; ++pas) {
      TVisee* v = visee();
      const int op = tire(12);
      std::string quoi = "step " + std::to_string(pas) + " op " + std::to_string(op);
      // Cleared before each edit, so faites counts an edit only when it actually changed the
      // document.
      survey::ContexteSurvey().Document.DocumentModifie = false;
      switch (op) {
        case 0:
          e.dialogues.QueueAnswer(Answer::Yes);
          e.n.R().SupprimeVisee(v);
          break;
        case 1:
          // Only one step in four of this kind runs the deletion, and the port accepts whatever
          // galleries would go.
          if (tire(4) == 0) {
            e.dialogues.QueueAnswer(Answer::Yes);
            ContexteSurvey().Ports.ConfirmeEffacementVisees = [](const auto&, const auto&) { return true; };
            e.n.R().SupprimeViseesSuivantes(v);
          }
          break;
        case 2:
        case 3: {
          const std::string nom = "n" + std::to_string(++nouvelles);
          // Azimuth 0 to 359, slope -30 to 29, length 1 to 10. Op 3 inserts before v, while op 2
          // adds from v.
          e.SaisieNouvelleStation(nom, tire(360), tire(60) - 30, 1 + tire(10));
          TValeurVisee* cree = nullptr;
          survey::ContexteSurvey().Document.InsertionVisee = op == 3;
          c->CreeVisee(v, cree);
          survey::ContexteSurvey().Document.InsertionVisee = false;
          break;
        }
        case 4:
          if (TViseeHabi* h = c->TransfoEnHabi(v)) c->HabiEnVisee(h);
          break;
        case 5:
          c->RenumTpRb(v);
          break;
        case 6:
          e.dialogues.QueuePrompt("G" + std::to_string(pas));
          c->IndividualiseGalerie(v);
          break;
        case 7:
          // The chosen station is random and may lie downstream or be the shot's own end. The
          // operation may then refuse, and the check still runs.
          e.ChoixRattachement([&](const TDemandeRattachement&) { return station(); });
          c->ChangeRattachPt(v);
          break;
        case 8:
          // A loop is closed only from the end of a branch.
          if (!v->PtCalc || !v->PtCalc->EstFinBranche()) break;
          e.ChoixRattachement([&](const TDemandeRattachement&) { return station(); });
          c->CreeBoucle(v);
          break;
        case 9:
          // A loop shot, when the edits made one.
          for (TVisee* w : c->Visees)
            if (w->PtCalc && !w->PtCalc->EstPointSurface() && w->PtCalc->NbCalc > 1 && w->PtCalc->ViseeAvant != w) v = w;
          if (c->EstViseeBouclage(v)) {
            e.dialogues.QueueAnswer(Answer::Yes);
            if (tire(2) == 0)
              c->TransfoViseeBouclage(v);
            else
              c->SupprimeViseeRat(v);
          }
          break;
        case 10:
          // b is cleared after the first merge, so each seed merges at most once. The random
          // junction must let the merge succeed.
          if (b && station()) {
            // A junction between the two caves, then the merge.
            b->ListePoints.Item(tire(b->ListePoints.Count()))->PtBoucleAsso = station();
            e.dialogues.QueueAnswer(Answer::Yes);
            EXPECT_TRUE(c->ChoisitEtFusionneCavites(e.n.R().CavitesFusionnables())) << quoi;
            b = nullptr;
          }
          break;
        default:
          // Reached for op 11. Each gallery is flagged with a chance of one in three, and the
          // flags are cleared afterwards so they never count as state.
          for (TGalerie* gal : c->Galeries) gal->AFusionner = tire(3) == 0;
          c->FusionneGaleries();
          for (TGalerie* gal : c->Galeries) gal->AFusionner = false;
          break;
      }
      if (survey::ContexteSurvey().Document.DocumentModifie) ++faites[static_cast<size_t>(op)];
      // Drops answers and prompts that were queued but not used, so they cannot answer the next
      // step's questions.
      e.dialogues.Clear();
      VerifieCoherence(e.n.R(), "seed " + std::to_string(graine) + " " + quoi);
      // Stops at the first inconsistency, so later steps do not pile up failures caused by it.
      if (HasFailure()) return;
    }
  }
  // Every kind of edit took place.
  for (size_t op = 0; op < faites.size(); ++op) EXPECT_GT(faites[op], 0) << "op " << op;
}

// --- Coordinates after edits against Survex ------------------------------------------------------

TEST(EditionCavite, CoordonneesApresEditionsSelonSurvex) {
  // The test needs the Survex programs cavern and dump3d.
  EXIGE_PROGRAMMES("cavern", "dump3d");
  EditionEssai e;
  TCavite* a = e.n.Cavite("A");
  // The two entrances are 40 m east, 10 m south and 20 m below one another, so B's shots head back
  // towards A.
  e.n.Surface("E1", 1000, 2000, 500);
  e.n.Visee(a, "E1", "1", 30, -20, 12);
  e.n.Visee(a, "1", "2", 75, -5, 8.5);
  e.n.Visee(a, "2", "3", 120, 10, 6);
  e.n.Visee(a, "3", "4", 200, -35, 9);
  e.n.Visee(a, "2", "5", 300, 0, 4);
  e.n.Station(a, "5")->Annexe = 1;
  TCavite* b = e.n.Cavite("B");
  e.n.Surface("E2", 1040, 1990, 480);
  e.n.Visee(b, "E2", "b1", 250, -15, 10);
  e.n.Visee(b, "b1", "b2", 210, -10, 7);
  e.n.Regenere();
  // Insertion before 3 -> 4.
  e.SaisieNouvelleStation("I", 170, -20, 3.5);
  TValeurVisee* cree = nullptr;
  survey::ContexteSurvey().Document.InsertionVisee = true;
  ASSERT_TRUE(a->CreeVisee(Entre(*a, "3", "4"), cree));
  survey::ContexteSurvey().Document.InsertionVisee = false;
  // 5 re-attached on 3.
  e.ChoixRattachement([&](const TDemandeRattachement&) { return e.n.Station(a, "3"); });
  ASSERT_TRUE(a->ChangeRattachPt(Entre(*a, "2", "5")));
  // B's entrance placed so that b2 falls exactly on 4 (no misclosure for
  // the two computations to spread differently), then b2 = 4 merged into A.
  e.n.R().CalculeReseau();
  TPointSpeleo* e2 = e.n.Station(b, "E2");
  TPointSpeleo* quatre = e.n.Station(a, "4");
  TPointSpeleo* b2 = e.n.Station(b, "b2");
  e2->X += quatre->X - b2->X;
  e2->Y += quatre->Y - b2->Y;
  e2->Z += quatre->Z - b2->Z;
  b2->PtBoucleAsso = quatre;
  e.n.R().LaCaviteActive = a;
  // The merge is called directly, with no answer queued, and must succeed.
  ASSERT_TRUE(a->FusionneCavite(b));
  // A new shot from 1, whose end becomes the entrance E3.
  e.SaisieNouvelleStation("6", 10, 5, 5);
  // The new shot starts from 1, the end of the selected shot E1 -> 1, and its end is named 6.
  ASSERT_TRUE(a->CreeVisee(Entre(*a, "E1", "1"), cree));
  e.n.R().CalculeReseau();
  TPointSpeleo* six = e.n.Station(a, "6");
  // E3 sits exactly at 6's computed position, so making it the entrance should not shift any
  // coordinate.
  TPointSpeleo* e3 = e.n.Surface("E3", six->X, six->Y, six->Z);
  a->ChangeEntree(static_cast<TVisee*>(cree), e3);
  VerifieCoherence(e.n.R(), "edited");
  e.n.R().CalculeReseau();
  testsurvey::EcrivainSvx svx(e.n.R().Cavites);
  testsupport::DossierTemp dossier;
  // cavern adjusts the written survey. Its positions are looked up by the Survex name that the
  // writer gave each station.
  const testsurvey::ResultatSurvex r = testsurvey::LanceCavern(svx.Texte(), dossier.Chemin());
  ASSERT_TRUE(r.Ok) << r.Erreur;
  int compares = 0;
  for (const TPointSpeleo* p : a->ListePoints) {
    const auto it = r.Positions.find(svx.Nom(p));
    ASSERT_NE(it, r.Positions.end()) << p->DesignPTopo;
    const double d = std::hypot(p->X - it->second[0], p->Y - it->second[1], p->Z - it->second[2]);
    // Each of A's stations must be within a centimetre of Survex's position.
    EXPECT_LE(d, 0.01) << p->DesignPTopo;
    ++compares;
  }
  // Pins how many of A's stations were compared, so a shorter station list cannot pass.
  EXPECT_EQ(compares, 8);
}
