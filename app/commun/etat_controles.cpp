/*
 * Computes which main-window commands are enabled, disabled or left unchanged, from a snapshot of
 * the document. Niveau first sorts the document into one of three columns. MajEtatControles then
 * applies one rule per group of commands, picking that column's value. It finishes by deciding
 * which selectors and texts the window must empty or show.
 */
#include "app/commun/etat_controles.h"

namespace app {

// No network, or a count of zero or less, gives Aucun. Exactly one cave means the network holds
// only the surface cave, so 1 gives SurfaceSeule. Any count of 2 or more gives Cavites.
NiveauDocument Niveau(const EtatDocument& e) {
  if (!e.Reseau || e.NombreCavites <= 0) return NiveauDocument::Aucun;
  return e.NombreCavites == 1 ? NiveauDocument::SurfaceSeule : NiveauDocument::Cavites;
}

EtatsControles MajEtatControles(const EtatDocument& e) {
  using C = Commande;
  using A = Activation;
  EtatsControles r;
  const NiveauDocument n = Niveau(e);
  const bool S = e.ViseesCaviteActive > 0;
  const int32_t P = e.PointsSurface;
  // Turns a condition into Active or Desactive; never Inchangee.
  const auto si = [](bool b) { return b ? A::Active : A::Desactive; };
  // One rule per command: its value in each of the three columns.
  const auto regle = [&](std::initializer_list<C> commandes, A aucun, A surface, A cavites) {
    // Each call writes the same value to every listed command; a later rule on the same command
    // overwrites an earlier one.
    const A v = n == NiveauDocument::Aucun ? aucun : n == NiveauDocument::SurfaceSeule ? surface : cavites;
    for (C c : commandes) r.Commandes[static_cast<size_t>(c)] = v;
  };
  constexpr A D = A::Desactive, E = A::Active, I = A::Inchangee;

  regle({C::AjoutButton}, D, D, E);
  regle({C::CoordBtn, C::DimBtn}, D, D, si(S));
  regle({C::EnregistreButton, C::MnuEnregistrer}, D, E, E);
  regle({C::MnuEnregistrerSous}, D, si(!e.DemandeNomFichier), si(!e.DemandeNomFichier));
  // With only the surface, two surface points are needed: P = 1 disables the button, P = 2 enables
  // it. With caves, shots in the active cave are enough.
  regle({C::ButtonPlan}, D, si(P > 1), si(S || P > 1));
  regle({C::VisuCoupeBtn, C::ImprimeGalButton, C::Btn3D}, D, D, si(S));
  regle({C::ImprimeButton, C::MnuImprimer}, D, E, si(S));
  regle({C::GEBtn}, D, si(P > 0), si(P > 0));
  // Importing a foreign file with no document creates one: the menu and its
  // file imports are there from the start.
  regle({C::MenuImports}, E, E, E);
  regle({C::ImportAutreReseau}, D, E, E);
  regle({C::ImportTopoRobot, C::ImportVTopo, C::ImportTexte, C::ImportCarnet}, E, E, E);
  regle({C::NumeriserPlani}, D, D, si(P > 0));
  regle({C::NumeriserAlti, C::MajCarnet}, D, D, si(S));
  regle({C::MenuExports}, D, E, si(S));
  // Inchangee in the Aucun column leaves these items as the window last set them.
  regle({C::ExportPartie, C::ExportCSV, C::ExportPoints, C::ExportDXF, C::ExportVTopo}, I, D, E);
  // The Qave export, like the export of a part, writes shots of the active cave.
  regle({C::ExportQave}, I, D, E);
  regle({C::ExportKml, C::ExportGPX}, I, si(P > 0), E);
  regle({C::MenuRectif}, D, E, E);
  regle({C::RectifCavite}, I, D, E);
  regle({C::RectifGalerie}, I, D, si(S));
  regle({C::MenuGestionCavites, C::SuppressionCav}, D, D, E);
  regle({C::ImpressionArbre, C::FusionGaleries}, I, I, si(S));
  regle({C::MenuCompensations, C::DebutGalBtn, C::FinGalBtn, C::RatgalBtn, C::StatBtn, C::OrientBtn}, D, D, si(S));
  regle({C::VisuVisees, C::LeverEdit, C::DessinPlanBtn, C::DessinCoupeBtn, C::VisuSuitesBtn, C::ListeCoupesBox,
         C::GestionCoupesBtn, C::CherchePtBtn},
        D, D, si(S));
  // The loop windows: the junctions and the analysis of their misclosures.
  regle({C::JonctionBtn, C::AnalyseBoucles}, D, D, si(e.ViseesCaviteActive > 1));
  regle({C::BasculeAffGalBtn}, D, D, E);
  regle({C::MenuMotifs, C::MenuOperateurs, C::MenuInstruments}, D, E, E);
  regle({C::RepeteRechercheBtn}, D, D, I);
  regle({C::GaleriesBox}, D, D, E);
  // Follows only whether a network is open, whatever the column.
  r.Commandes[static_cast<size_t>(C::SurfaceBton)] = si(e.Reseau);

  switch (n) {
    case NiveauDocument::Aucun:
      r.ViderDeclinaison = true;
      r.EntreesVisibles = false;
      r.ViderCavites = true;
      r.ViderGaleries = true;
      break;
    case NiveauDocument::SurfaceSeule:
      r.DeclinaisonVisible = false;
      // The entrance selector shows only when there is a choice: 2 or more entrances.
      r.EntreesVisibles = e.EntreesCaviteActive > 1;
      r.ViderCavites = true;
      r.ViderGaleries = true;
      r.ViderLever = !S;
      break;
    case NiveauDocument::Cavites:
      r.DeclinaisonVisible = S;
      r.ViderLever = !S;
      r.ViderTexteGalerie = !S;
      break;
  }
  // Derived from the rule written above, so the long-section list is emptied exactly when its
  // selector is disabled: always without caves, and with caves when the active cave has no main
  // shot.
  r.ViderCoupes = r.De(C::ListeCoupesBox) == A::Desactive;
  // The save button follows the unsaved changes.
  r.Commandes[static_cast<size_t>(C::EnregistreButton)] = si(e.DocumentModifie);
  return r;
}

}  // namespace app
