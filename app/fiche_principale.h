#pragma once
// The main window: menus, tool bars, the shot-table area (TZoneVisees) and
// the status panel; it owns the life of the open document (new, open,
// import, save, close, recent files) and sets the state of every command
// from the document state (MajEtatControles).
#include <QMainWindow>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/commun/etat_controles.h"
#include "app/document/document_reseau.h"
#include "app/document/gestion_document.h"
#include "survey/reseau_tenu.h"

class QAction;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace drawing {
class TDonneesCoupeLong;
}

namespace foundation {
enum class IdMsg : int;
}

namespace survey {
class TReseau;
}

namespace app {

class TZoneVisees;
struct CommandeImport;

// The user manual: the HTML manual shipped beside the program
// (DossierModeEmploi + "/index.html" of the program's folder), else a
// "Mode d'emploi Gravelune.pdf" the user put in the folder "Gravelune" of
// the documents folder; when neither is there, the shipped one's path.
inline constexpr const char* DossierModeEmploi = "mode-emploi";
std::string CheminModeEmploi(const std::string& dossierProgramme, const std::string& dossierDocuments);
// The manual handed to the desktop's program for its type; a missing manual,
// or one that nothing could open, is named in a warning.
void OuvreModeEmploi(const std::string& dossierProgramme, const std::string& dossierDocuments);

// The owner-drawn status panel: white without a network, red for a
// read-only document, green otherwise, with the document's path.
class TPanneauEtat : public QWidget {
 public:
  explicit TPanneauEtat(QWidget* parent = nullptr);
  // The Windows colour the panel is filled with.
  uint32_t Couleur() const { return couleur_; }
  void Fixe(uint32_t couleur, const QString& texte);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  uint32_t couleur_ = 0xFFFFFF;
  QString texte_;
};

class TFichePrincipale : public QMainWindow {
  Q_OBJECT
 public:
  // arguments: the command-line arguments after the program's name.
  TFichePrincipale(FabriqueDocument fabrique, std::vector<std::string> arguments, QWidget* parent = nullptr);
  ~TFichePrincipale() override;

  TGestionDocument& Gestion() { return gestion_; }

  // The network-characteristics dialog on the current network; true on OK.
  // A network that is not the survey model's is only asked its name, in a
  // prompt.
  std::function<bool(DocumentReseau&)> SaisieCaracteristiquesReseau;

  // The shot table's creation and correction call the cave's operations
  // when the shot-entry dialog is installed; the Add button gets its handler
  // once the table can create shots (run again after giving it a creation).
  void InstalleEditionVisees();

  // Operations of the window.
  void NouveauReseau();
  bool DemandeEnregistrement();
  void NommeNouveauReseau();
  void OuvreDocument(const std::string& chemin);
  void OuvrirAutre(const std::string& chemin, int type);
  // The imported cave shown: listed, its shots in the table, the last selected.
  void MontreImport();
  bool EnregistreDocument();
  void MajMenuDerniersFichiers();
  void MajDerniersFichiers();
  void MajEtatControles();
  void MajMnuSauve();
  void AfficheListeCavites(bool selection);

  // Events.
  void FormActivate();
  void BtnNouveauClick(bool depuisNouvelleCavite = false);
  void NewCaveButtonClick();
  void mnuOuvrirClick();
  // An entry of the "Imports" menu: the import dialog with the entry's
  // filter, then the import into the open document (a new one without).
  void ImportAutresClick(const CommandeImport& commande);
  // "Depuis un autre réseau", "Maj Carnet Electronique", "Comparaison de cavités".
  void ImportAutreReseauClick();
  // The sections popup of GestionCoupesBtn and its import of a long section.
  void GestionCoupesBtnClick();
  void ImportCoupeClick();
  void MajCarnetClick();
  void ComparaisonCavitesClick();
  void EnregistrerClick();
  void EnregistrersousClick();
  void derfichClick(int index);
  void ConfigurationClick();
  // "Rectif Désign" / "Réseau": the characteristics of the open network.
  void RectifReseauClick();
  // "Compensations" / "Liste" (modifier false) and "Modifier".
  void CompensationsClick(bool modifier);
  // The commands of the shot-row menu's "Créer Compensation" (shown when the
  // row's computed station is attached) and "Importer une partie d'une autre
  // cavité", handed to the table area.
  void InstalleCreationCompensation();
  void InstalleImportPartie();
  // "Gestion Cavités" / "Fusion de galeries" on the active cave.
  void FusionGaleriesClick();
  // "Motifs / Fontes" / "Importer": every pattern of a pattern file or of
  // another document that the document library lacks, merged into it.
  void MotifsImporterClick();
  // "Motifs / Fontes" / "Gérer les traits les symboles et les types
  // d'écritures": the pattern library manager on every kind; the document
  // is modified when it was or when the manager changed the library.
  void GererMotifsClick();
  // The open network when it is the survey model's; none otherwise.
  survey::TReseau* ReseauSurvey() const;
  // The same, as it is handed to the views and editors opened here.
  survey::TReseauTenu ReseauVue() const { return survey::TReseauTenu(ReseauSurvey()); }
  // The surface-point manager, the attachment counts made fresh first.
  void SurfaceBtonClick();
  // The plan view ("ButtonPlan"), the active cave's current elevation
  // ("VisuCoupeBtn") and the plan's SVG written without showing the view
  // ("Fichier SVG Plani"); the focused row is selected again afterwards.
  void ButtonPlanClick();
  void VisuCoupeBtnClick();
  // The 3D view of the network, modal, Vue3DActive set while it is open.
  void Btn3DClick();
  // The plan drawing editor on the active cave.
  void DessinPlanBtnClick();
  // The drawing editor of the active cave's chosen long section: the
  // oriented elevation's for an oriented section, the elevation's
  // otherwise.
  void DessinCoupeBtnClick();
  // Imports > "Numériser une topo image (Plani)" / "(Alti)": the plan
  // digitiser on the active cave's plan calibration, the elevation digitiser
  // on its elevation calibration; then the table refreshed.
  void NumeriserClick(bool alti);
  void ExportSVGPlaniClick();
  // The shot-direction rose of the active cave ("OrientBtn"), the network
  // computed first.
  void OrientBtnClick();
  // The junction window ("JonctionBtn"; the table refreshed and the
  // document modified when the loops changed), the continuation window
  // ("VisuSuitesBtn"; the table filled again when the document's modified
  // mark changed), the gallery-creation window ("Individualiser des
  // galeries"; the galleries and the table refreshed, the focused row
  // selected again, when a gallery was created) and the partial long
  // section of the sections menu ("Créer une coupe": the section chosen,
  // then its drawing editor when one is offered) and the loop-analysis
  // window ("Analyse des écarts de fermeture des boucles des cheminements":
  // its cuts undone when it closes, the table refreshed), each on the active
  // cave.
  void JonctionBtnClick();
  void VisuSuitesBtnClick();
  void IndividualiserClick();
  void AnalyseBouclesClick();
  void CreerCoupeClick();

  // "Rectif Désign" / "Cavité" and "Galerie": the active cave's or gallery's
  // name in a prompt; a blank or unchanged answer changes nothing.
  void RectifCaviteClick();
  void RectifGalerieClick();
  // "Gestion Cavités" / "Fusion de cavités".
  void FusionCavitesClick();
  // "Motifs / Fontes" / "Exporter": the document's pattern library beside
  // the document, with the extension ".mtf".
  void MotifsExporterClick();
  // "Aide" / "Voir le mode d'emploi" (OuvreModeEmploi from the program's
  // folder and the user's documents folder) and "A propos".
  void ModeEmploiClick();
  void AProposClick();
  // The sections menu on the chosen long section of the active cave: its
  // designation changed, its deletion after a question (never the cave's
  // first section; the one before it is chosen then), its copy named with
  // "-Copie" (chosen then).
  void RenommeCoupeClick();
  void SupprimeCoupeClick();
  void CopieCoupeClick();

  TPanneauEtat* PanneauEtat() const { return panneau_; }
  // The shot-table area: the table, its selectors and their commands.
  TZoneVisees& Zone() { return *zone_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void CreeMenus();
  void CreeBarres();
  void CreeZoneCentrale();
  // The entries of the "Opérateurs" and "Instruments" menus.
  void CreeMenusListes(QMenu* operateurs, QMenu* instruments);
  // The view commands made available and connected.
  void InstalleVues();
  // The commands whose work lies in the window (renames, cave merge, tree
  // printing, pattern export, help, the sections menu's entries) connected.
  void InstalleCommandesFenetre();
  drawing::TDonneesCoupeLong* CoupeChoisie() const;
  // The chosen long section of the active cave shown by fenetre (modal):
  // its reference shots refreshed, the drawing kind and the layouts its own
  // meanwhile, the commands suspended; then the plan's kind again, the
  // cave's virtual points removed and the network computed.
  void CoupesClick(const std::function<void(drawing::TDonneesCoupeLong&)>& fenetre);
  void ReselectionneLigne(int ligne);
  // Runs a command on the survey network of the open document (none without).
  void CommandeListes(const std::function<void(survey::TReseau&)>& commande);
  QAction* AjouteAction(QMenu* menu, const char* nom, const std::string& texte, Commande commande = Commande::NombreDeCommandes);
  QToolButton* AjouteBouton(QToolBar* barre, const char* nom, foundation::IdMsg texte, foundation::IdMsg aide,
                            Commande commande = Commande::NombreDeCommandes);
  // Connects a command's handler to its control: from then on the control
  // is enabled when its state rule allows it.  A control given no handler
  // stays disabled.
  void Connecte(QAction* action, std::function<void()> gestionnaire);
  void Connecte(QToolButton* bouton, std::function<void()> gestionnaire);
  void Active(QObject* controle, bool actif);
  bool Disponible(QObject* controle) const;
  bool SuitUneRegle(const QObject* controle) const;
  // The save question before another document is opened in this one's
  // place.  Its "No" lets the changes go only with the document: when no
  // other document took its place (the choice cancelled, the file
  // unreadable), GardeSiNonRemplace gives it back its name and its mark.
  bool DemandeRemplacement();
  void GardeSiNonRemplace();

  TGestionDocument gestion_;
  std::vector<std::string> arguments_;
  bool premiereActivation_ = true;
  int lignesMenuFichier_ = 0;
  int filtreOuverture_ = 1;  // the Open dialog's filter index

  struct DocumentRemplace {
    const DocumentReseau* Reseau = nullptr;  // set only after a "No"
    std::string Nom;
    bool Modifie = false;
  };
  DocumentRemplace remplace_;

  std::array<QObject*, NombreDeCommandes> commandes_{};

  QMenu* menuFichier_ = nullptr;
  QMenu* popUpMenuCoupes_ = nullptr;
  QAction* caviteCoordonnees_ = nullptr;
  TZoneVisees* zone_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  TPanneauEtat* panneau_ = nullptr;
};

}  // namespace app
