// One guard sets every folder's context aside and puts it back: what a test
// changes in any of them, the pattern context with its Therion set included,
// is gone after the guard.
#include <gtest/gtest.h>

#include <string>

#include "app/commun/contexte_app.h"
#include "drawing/contexte_drawing.h"
#include "formats/contexte_formats.h"
#include "foundation/contexte_foundation.h"
#include "projections/contexte_projections.h"
#include "survey/contexte_survey.h"
#include "tests/support/garde_contextes.h"
#include "views/contexte_views.h"

namespace {

TEST(GardeContextes, RemetChaqueContexteEnPlace) {
  const int32_t version = foundation::ContexteFoundation().NiveauFichier.VersionFichierLue;
  const size_t lignes = projections::ContexteProjections().ListeRegionCourante.size();
  const std::string nom = survey::ContexteSurvey().Document.NomFichierCourant;
  const uint32_t filigrane = drawing::ContexteDrawing().Dessin.CouleurFiligrane;
  const drawing::tListeMtf* therion = drawing::Motifs().ListesMtfTherion.get();
  const int traitsTherion = therion->ListeTraits.Count();
  const int32_t taille = drawing::Motifs().FonteSurface.Taille;
  const std::string projection = formats::ContexteFormats().Import.ProjectionImport;
  const int32_t echelle = foundation::ContexteFoundation().Impression.EchellePrn;
  const uint32_t couleur = app::ContexteApp().Config.CouleurFiligrane;
  const bool voirSuites = static_cast<bool>(survey::ContexteSurvey().Ports.VoirSuites);
  const bool fichierRecent = static_cast<bool>(survey::ContexteSurvey().Fabriques.AjouteFichierRecent);
  const bool nombreCavites = static_cast<bool>(views::ContexteViews().Ports.NombreCavites);
  {
    testsupport::GardeContextes garde;
    foundation::ContexteFoundation().NiveauFichier.VersionFichierLue = 3;
    projections::ContexteProjections().ListeRegionCourante.push_back("Ligne ajoutée");
    survey::ContexteSurvey().Document.NomFichierCourant = "/ailleurs/Autre.cav";
    // Clearing each port and then setting a no-op only where there was none before flips whether
    // it is set in both cases, so the check after the guard catches a port left changed either
    // way.
    survey::ContexteSurvey().Ports.VoirSuites = nullptr;
    survey::ContexteSurvey().Fabriques.AjouteFichierRecent = nullptr;
    if (!voirSuites) survey::ContexteSurvey().Ports.VoirSuites = [](survey::TPointSpeleo&) {};
    if (!fichierRecent) survey::ContexteSurvey().Fabriques.AjouteFichierRecent = [](const std::string&, int32_t) {};
    // Adding one (or five, or a hundred below) makes each value sure to differ from the recorded
    // one, so restoring it is what the later checks see.
    drawing::ContexteDrawing().Dessin.CouleurFiligrane = filigrane + 1;
    // The pattern context is a fresh one meanwhile, built on first use.
    EXPECT_NE(drawing::Motifs().ListesMtfTherion.get(), therion);
    // The fresh pattern context, built on first use, has a Therion set with as many traits as the
    // set-aside one.
    EXPECT_EQ(drawing::Motifs().ListesMtfTherion->ListeTraits.Count(), traitsTherion);
    drawing::Motifs().FonteSurface.Taille = taille + 5;
    // Emptying the fresh set, not the recorded one, lets the count check after the guard show that
    // the original list was never touched.
    drawing::Motifs().ListesMtfTherion->ListeTraits.Clear();
    formats::ContexteFormats().Import.ProjectionImport = "UTM";
    foundation::ContexteFoundation().Impression.EchellePrn = echelle + 100;
    views::ContexteViews().Ports.NombreCavites = nullptr;
    if (!nombreCavites) views::ContexteViews().Ports.NombreCavites = [] { return 12; };
    app::ContexteApp().Config.CouleurFiligrane = couleur + 1;
  }
  // From here the guard has gone out of scope, so every value must match the one read before it.
  EXPECT_EQ(foundation::ContexteFoundation().NiveauFichier.VersionFichierLue, version);
  EXPECT_EQ(projections::ContexteProjections().ListeRegionCourante.size(), lignes);
  EXPECT_EQ(survey::ContexteSurvey().Document.NomFichierCourant, nom);
  EXPECT_EQ(static_cast<bool>(survey::ContexteSurvey().Ports.VoirSuites), voirSuites);
  EXPECT_EQ(static_cast<bool>(survey::ContexteSurvey().Fabriques.AjouteFichierRecent), fichierRecent);
  EXPECT_EQ(drawing::ContexteDrawing().Dessin.CouleurFiligrane, filigrane);
  // The address is compared, not just the contents, so the very same Therion object must come
  // back, not a rebuilt equal one.
  EXPECT_EQ(drawing::Motifs().ListesMtfTherion.get(), therion);
  EXPECT_EQ(drawing::Motifs().ListesMtfTherion->ListeTraits.Count(), traitsTherion);
  EXPECT_EQ(drawing::Motifs().FonteSurface.Taille, taille);
  EXPECT_EQ(formats::ContexteFormats().Import.ProjectionImport, projection);
  EXPECT_EQ(foundation::ContexteFoundation().Impression.EchellePrn, echelle);
  EXPECT_EQ(static_cast<bool>(views::ContexteViews().Ports.NombreCavites), nombreCavites);
  EXPECT_EQ(app::ContexteApp().Config.CouleurFiligrane, couleur);
}

}  // namespace
