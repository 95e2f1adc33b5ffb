// The cave's side of the text-file and old-format station imports, the
// import dialog scripted through its port.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "tests/survey/environnement_document.h"
#include "survey/contexte_survey.h"

namespace {

using namespace survey;
using testsurvey::EnvironnementDocument;

// Writes each gallery as "Name: point point" on its own line and marks the active gallery with "
// *". A whole cave's layout and its active gallery then compare as one string.
std::string Contenu(const TCavite& c) {
  std::string r;
  for (const TGalerie* g : c.Galeries) {
    r += g->NomGalerie + ":";
    for (const TPointSpeleo* p : g->Points) r += " " + p->DesignPTopo;
    r += (g == c.LaGalerieActive ? " *" : "") + std::string("\n");
  }
  return r;
}

// In every case three points from the scripted dialog are imported. Where they land depends on
// whether a gallery is already active and whether the dialog asks for a new named gallery.
TEST(ImportPoints, FichierTexteSelonGalerieActiveEtDemande) {
  EnvironnementDocument env;
  GardePortsSurvey ports;
  struct Cas {
    const char* nom;
    bool galerieExistante;
    bool nouvelle;
    const char* nomGalerie;
    const char* attendu;
  } cas[] = {
      {"sans galerie active ni nom", false, false, "", "Galerie Principale: A1 A2 A3 *\n"},
      {"sans galerie active, nommée", false, true, "Réseau Nord", "Réseau Nord: A1 A2 A3 *\n"},
      {"dans la galerie active", true, false, "", "Entrée: 1 A1 A2 A3 *\n"},
      {"nouvelle galerie demandée", true, true, "Puits", "Entrée: 1\nPuits: A1 A2 A3 *\n"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    TCavite c;
    if (k.galerieExistante) {
      auto p = std::make_unique<TPointSpeleo>();
      p->DesignPTopo = "1";
      c.AjouteGalerie("Entrée");
      // An empty gallery name puts point "1" into the gallery just added, so "Entrée" is the
      // active gallery when the text import runs.
      c.ImportePointAncien(std::move(p), "");
    }
    // Cleared before each import, so the later check proves that the import itself marked the
    // document as modified.
    ContexteSurvey().Document.DocumentModifie = false;
    ContexteSurvey().Ports.DialogueImportTexte = [&](const TCavite&) {
      TImportTexte r;
      r.Points = {{"A1", {"Entrée du puits"}}, {"A2", {}}, {"A3", {"ligne 1", "ligne 2"}}};
      r.NouvelleGalerie = k.nouvelle;
      r.NomGalerie = k.nomGalerie;
      return std::optional<TImportTexte>(r);
    };
    // -7 is a sentinel. A successful import overwrites it with the last imported point's
    // IndexPtCav, and a failed one leaves it unchanged.
    int32_t index = -7;
    ASSERT_TRUE(c.ImporteFichierTexte(index));
    EXPECT_EQ(Contenu(c), k.attendu);
    EXPECT_TRUE(ContexteSurvey().Document.DocumentModifie);
    const TListedePoints& points = c.LaGalerieActive->Points;
    // A1 is third from the end because the three imported points are appended after any point
    // already in the gallery.
    const TPointSpeleo* a1 = points.Item(points.Count() - 3);
    EXPECT_EQ(a1->Commentaire, (foundation::TMesStringList{"Entrée du puits"}));
    EXPECT_EQ(points.Last()->Commentaire.size(), 2u);
    EXPECT_EQ(a1->GalduPt, c.LaGalerieActive);
    EXPECT_EQ(index, points.Last()->IndexPtCav);
  }

  // Cancelled, or nothing read: nothing changes.
  for (bool annule : {true, false}) {
    TCavite c;
    ContexteSurvey().Document.DocumentModifie = false;
    ContexteSurvey().Ports.DialogueImportTexte = [&](const TCavite&) {
      // Both cancelling (nullopt) and a result with no points must fail and leave the cave without
      // a gallery. This holds even when a new gallery "Vide" is requested.
      return annule ? std::nullopt : std::optional<TImportTexte>(TImportTexte{{}, true, "Vide"});
    };
    int32_t index = -7;
    EXPECT_FALSE(c.ImporteFichierTexte(index));
    EXPECT_EQ(c.Galeries.Count(), 0);
    EXPECT_EQ(index, -7);
    EXPECT_FALSE(ContexteSurvey().Document.DocumentModifie);
  }
}

TEST(ImportPoints, PointAncienFormat) {
  EnvironnementDocument env;
  TCavite c;
  auto importe = [&](const char* nom, const char* galerie) {
    auto p = std::make_unique<TPointSpeleo>();
    p->DesignPTopo = nom;
    return c.ImportePointAncien(std::move(p), galerie);
  };
  ContexteSurvey().Document.DocumentModifie = false;
  // No active gallery and no name: "Galerie Principale"; then the active
  // gallery, until a name starts a new one.
  importe("1", "");
  EXPECT_TRUE(ContexteSurvey().Document.DocumentModifie);
  importe("2", "");
  // A gallery name starts a second gallery and makes it active, so "11", given no name, follows it
  // into "Affluent".
  TPointSpeleo* p = importe("10", "Affluent");
  importe("11", "");
  EXPECT_EQ(Contenu(c), "Galerie Principale: 1 2\nAffluent: 10 11 *\n");
  EXPECT_EQ(p->GalduPt, c.UneGalerie(1));
}

}  // namespace
