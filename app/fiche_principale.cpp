/*
 * Builds and drives the program's main window: the menus, two rows of tool bars, the shot-table
 * area as central widget and a status panel. Each command is wired to a handler, most of them run
 * under Protege so that an error becomes a message. Controls are registered in commandes_ by
 * command, and a control without a handler stays disabled. MajEtatControles applies the state
 * rules from gestion_.Etat() to the registered controls, then corrects printing and the menus, and
 * through MajMnuSauve the save button, caption, recent-file lines and panel. Document operations
 * (new, open, import, save, close) go through gestion_, and the table is emptied before the
 * network it shows is replaced or released. Signals from the shot-table area bring the window back
 * in step after its own edits.
 */
#include "app/fiche_principale.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <exception>

#include "app/application.h"
#include "app/commun/commande_connectee.h"
#include "app/commun/config_generale.h"
#include "app/commun/erreurs.h"
#include "app/commun/protege.h"
#include "app/document/config_gene_dlg.h"
#include "app/document/document_survey.h"
#include "app/echanges/commandes_export.h"
#include "app/echanges/commandes_import.h"
#include "app/reseau/compens_dlg.h"
#include "app/reseau/fiche_pts_surface.h"
#include "app/reseau/instruments_dlg.h"
#include "app/reseau/operateurs_dlg.h"
#include "app/reseau/saisie_nom_reseau_dlg.h"
#include "app/reseau/structure_galeries_dlg.h"
#include "app/statistiques.h"
#include "app/table/table_visees.h"
#include "app/table/zone_visees.h"
#include "document/liaisons_modele.h"
#include "gl/core/exceptions.h"
#include "drawing/import_motifs.h"
#include "formats/import/autre_reseau/import_cavites.h"
#include "formats/import/autre_reseau/import_dessin.h"
#include "formats/import/autre_reseau/maj_cavite.h"
#include "formats/import/import_fichier_autre.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/codage.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/qt/conversions_qt.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/dossiers.h"
#include "survey/liste_points.h"
#include "survey/ports_survey.h"
#include "survey/reseau.h"
#include "app/commun/contexte_app.h"
#include "document/contexte_composition.h"
#include "survey/contexte_survey.h"
#include "survey/textes_windows1252.h"
#include "views/motifs/form_motif_principal.h"

namespace app {
namespace {

using foundation::IdMsg;
using foundation::Msg;

using platform::qt::CouleurQt;
using platform::qt::Q;
using platform::qt::SansRaccourci;
// Message text for id, as a QString, so that widget labels and tool tips can take it directly.
QString M(IdMsg id) { return Q(Msg(id)); }

// Used both as the status panel's fixed width and in its size hint, so the layout never asks for
// another width.
constexpr int kLargeurPanneau = 300;

// RectifEnCours set to a value for the life of the guard, put back after it
// (also on an exception).
class GardeRectif {
 public:
  // The previous value is read before the new one is written, so nested guards unwind in reverse
  // order to the value that held before the outermost one.
  explicit GardeRectif(bool valeur) : sauve_(survey::ContexteSurvey().Document.RectifEnCours) { survey::ContexteSurvey().Document.RectifEnCours = valeur; }
  // Runs during stack unwinding too, so a dialog that throws inside CompensationsClick or
  // RectifReseauClick does not leave RectifEnCours set.
  ~GardeRectif() { survey::ContexteSurvey().Document.RectifEnCours = sauve_; }
  // Copying is forbidden: two copies would each restore the saved value, and the later restore
  // could undo another guard's setting.
  GardeRectif(const GardeRectif&) = delete;
  GardeRectif& operator=(const GardeRectif&) = delete;

 private:
  bool sauve_;
};

}  // namespace

// --- Status panel -------------------------------------------------------------

TPanneauEtat::TPanneauEtat(QWidget* parent) : QWidget(parent) {
  // The object name lets other code find the panel with findChild.
  setObjectName(QStringLiteral("PanneauEtat"));
  setFixedWidth(kLargeurPanneau);
  // Four pixels more than one text line: for example, a 16-pixel font gives a 20-pixel minimum
  // height, which leaves room for the 2-pixel top inset used in paintEvent.
  setMinimumHeight(fontMetrics().height() + 4);
}

// Same height rule as the minimum height set in the constructor, so the status bar neither grows
// nor shrinks the panel.
QSize TPanneauEtat::sizeHint() const { return QSize(kLargeurPanneau, fontMetrics().height() + 4); }

// Stores the colour and text, and mirrors the text in the tool tip because the fixed width can cut
// a long file path. update() only schedules a repaint.
void TPanneauEtat::Fixe(uint32_t couleur, const QString& texte) {
  couleur_ = couleur;
  texte_ = texte;
  setToolTip(texte);
  update();
}

// Paints the whole rectangle in the stored colour first, so an empty text still shows the colour.
void TPanneauEtat::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), CouleurQt(couleur_));
  if (texte_.isEmpty()) return;
  p.setPen(Qt::black);
  // Text drawn 5 pixels in from the left and 2 down, on one line. With the 300-pixel width the
  // text box is 295 pixels wide, and anything longer is clipped.
  p.drawText(QRect(5, 2, width() - 5, height() - 2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, texte_);
}

// --- Window -------------------------------------------------------------------

TFichePrincipale::TFichePrincipale(FabriqueDocument fabrique, std::vector<std::string> arguments, QWidget* parent)
    : QMainWindow(parent), gestion_(std::move(fabrique)), arguments_(std::move(arguments)) {
  setObjectName(QStringLiteral("FichePrincipale"));
  // The area is created before any menu or bar because the handlers and the bar widgets refer to
  // zone_.
  zone_ = new TZoneVisees(gestion_, this);
  // The order of these calls matters. The table callbacks are installed before the menus; the
  // Install* steps that look up controls by object name (InstalleEditionVisees finds
  // "AjoutButton") run after CreeBarres has made those controls.
  InstalleCreationCompensation();
  InstalleImportPartie();
  CreeMenus();
  CreeBarres();
  InstalleVues();
  InstalleCommandesFenetre();
  InstalleEditionVisees();
  CreeZoneCentrale();

  // Default size, then clipped to the screen's free area and centred. On a 1366x728 free area at
  // the origin the window becomes 1280x728 and moves to (43, 0).
  resize(1280, 800);
  // Centred on the screen, and no larger than it.
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    resize(std::min(width(), g.width()), std::min(height(), g.height()));
    move(g.x() + foundation::Arrondi((g.width() - width()) / 2.0), g.y() + foundation::Arrondi((g.height() - height()) / 2.0));
  }
  // Counts the fixed File entries, separators included, now that CreeMenus has built them; every
  // action from this index on is a recent-file line or its separator, which
  // MajMenuDerniersFichiers removes and rebuilds.
  lignesMenuFichier_ = static_cast<int>(menuFichier_->actions().size());
  MajMenuDerniersFichiers();
  // Called by BtnNouveauClick and RectifReseauClick; its result decides whether the new network is
  // kept or the change is applied.
  SaisieCaracteristiquesReseau = [this](DocumentReseau& reseau) {
    // The survey model's network: the characteristics dialog.
    if (auto* d = dynamic_cast<TDocumentSurvey*>(&reseau)) {
      // The dialog edits the survey network directly; only acceptance counts as success.
      TSaisieNomReseauDlg dlg(d->Reseau(), this);
      return dlg.exec() == QDialog::Accepted;
    }
    // Another network knows only its name: a blank name is refused with its
    // message and asked again; Cancel gives up.
    platform::Dialogs& dialogues = platform::Dialogs::Current();
    for (;;) {
      // Prefilled with the current name, so a correction starts from it. An empty optional means
      // the user cancelled.
      const auto nom = survey::DemandeNom(Msg(IdMsg::AppNomReseauTitre), Msg(IdMsg::AppNomReseauInvite), reseau.Nom());
      if (!nom) return false;
      // Only spaces and tabs count as blank: "  " is refused and asked again, while " Salle" is
      // accepted as it stands, without trimming.
      if (nom->find_first_not_of(" \t") != std::string::npos) {
        reseau.FixeNom(*nom);
        return true;
      }
      dialogues.ShowMessage(platform::MessageKind::Warning, Msg(IdMsg::AppNomReseauVide));
    }
  };
  // Whatever a command changed in the document shows at once on the save
  // button and in the caption (the recent-file lines end with it too).
  for (QAction* a : findChildren<QAction*>()) connect(a, &QAction::triggered, this, [this] { MajMnuSauve(); });
  // Covers only the actions and buttons that exist now; the recent-file actions rebuilt later by
  // MajMenuDerniersFichiers are not reached by this loop.
  for (QToolButton* b : findChildren<QToolButton*>()) connect(b, &QToolButton::clicked, this, [this] { MajMnuSauve(); });
  // Applies the state rules once, so controls start out matching an empty document.
  MajEtatControles();
}

// Deleting a child QObject detaches it from its parent, so the QMainWindow base destructor does
// not delete zone_ a second time.
TFichePrincipale::~TFichePrincipale() {
  // The shot-table area goes while the document it shows is still there.
  delete zone_;
}

// Wraps a command so that a std::exception becomes an error dialog and gl::SilentAbort is dropped
// without one. Any other thrown type still propagates to the caller.
void Protege(const std::function<void()>& action) {
  try {
    action();
  } catch (const gl::SilentAbort&) {
    // The 3D engine ended an operation its context cannot do: no message.
  } catch (const std::exception& e) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, TexteErreur(e));
  }
}

// Passing Commande::NombreDeCommandes means the action follows no state rule. Otherwise it is
// stored at its command's slot so the rules and ActiveCommande can reach it. Active(a, true)
// enables it only if Disponible agrees, so an action left without a handler stays disabled.
QAction* TFichePrincipale::AjouteAction(QMenu* menu, const char* nom, const std::string& texte, Commande commande) {
  QAction* a = menu->addAction(Q(texte));
  a->setObjectName(QString::fromLatin1(nom));
  if (commande != Commande::NombreDeCommandes) commandes_[static_cast<size_t>(commande)] = a;
  Active(a, true);
  return a;
}

// Builds a tool button with short text, a longer tool tip and a font 0.9 times the default (10 pt
// becomes 9 pt), then registers it like AjouteAction does.
QToolButton* TFichePrincipale::AjouteBouton(QToolBar* barre, const char* nom, IdMsg texte, IdMsg aide, Commande commande) {
  auto* b = new QToolButton(barre);
  b->setObjectName(QString::fromLatin1(nom));
  b->setText(M(texte));
  b->setToolTip(M(aide));
  b->setAutoRaise(true);
  QFont police = b->font();
  police.setPointSizeF(police.pointSizeF() * 0.9);
  b->setFont(police);
  barre->addWidget(b);
  if (commande != Commande::NombreDeCommandes) commandes_[static_cast<size_t>(commande)] = b;
  Active(b, true);
  return b;
}

// Once the handler is attached the control becomes available. If no rule governs it, it is enabled
// at once; otherwise MajEtatControles decides its state.
void TFichePrincipale::Connecte(QAction* action, std::function<void()> gestionnaire) {
  ConnecteCommande(action, &QAction::triggered, this, [g = std::move(gestionnaire)] { g(); });
  if (!SuitUneRegle(action)) Active(action, true);
}

// Same as the action overload, for the clicked signal of a tool button.
void TFichePrincipale::Connecte(QToolButton* bouton, std::function<void()> gestionnaire) {
  ConnecteCommande(bouton, &QToolButton::clicked, this, [g = std::move(gestionnaire)] { g(); });
  if (!SuitUneRegle(bouton)) Active(bouton, true);
}

// Linear search over the command slots: true when this control was registered for some command.
bool TFichePrincipale::SuitUneRegle(const QObject* controle) const {
  return std::find(commandes_.begin(), commandes_.end(), controle) != commandes_.end();
}

// Only decides whether the control can be used at all. The wanted state comes from the caller, and
// Active combines the two.
bool TFichePrincipale::Disponible(QObject* controle) const {
  // A menu is there to use when one of its entries is (MajEtatControles).
  if (auto* a = qobject_cast<QAction*>(controle)) return a->menu() || AUnGestionnaire(a);
  // The commands: a button or a selector does its work through its handler.
  if (qobject_cast<QAbstractButton*>(controle) || qobject_cast<QComboBox*>(controle)) return AUnGestionnaire(controle);
  // The fields that show the document (the shot table, the trip) follow
  // their state rule alone.
  return true;
}

// Null controls are ignored, so a command slot that holds no control can be passed safely. The
// requested state is ANDed with availability, so asking to enable a control that has no handler
// still leaves it disabled.
void TFichePrincipale::Active(QObject* controle, bool actif) {
  if (!controle) return;
  const bool etat = actif && Disponible(controle);
  if (auto* a = qobject_cast<QAction*>(controle))
    a->setEnabled(etat);
  else if (auto* w = qobject_cast<QWidget*>(controle))
    w->setEnabled(etat);
}

void TFichePrincipale::CreeMenus() {
  using C = Commande;
  QMenuBar* barre = menuBar();
  barre->setObjectName(QStringLiteral("MainMenu"));
  // The menu's own action gets the menu's name and, when c is given, the command slot, so the
  // state rules enable or disable the whole menu through it.
  const auto menu = [&](const char* nom, IdMsg titre, Commande c = C::NombreDeCommandes) {
    QMenu* m = barre->addMenu(M(titre));
    m->setObjectName(QString::fromLatin1(nom));
    m->menuAction()->setObjectName(QString::fromLatin1(nom));
    if (c != C::NombreDeCommandes) commandes_[static_cast<size_t>(c)] = m->menuAction();
    return m;
  };

  menuFichier_ = menu("mnuFichier", IdMsg::AppMnuFichier);
  // Entries with no command (New, Open, Configuration, Quit) are enabled as soon as Connecte gives
  // them a handler, and the state rules never touch them.
  Connecte(AjouteAction(menuFichier_, "Nouveau1", Msg(IdMsg::AppMnuNouveau)), [this] { BtnNouveauClick(); });
  Connecte(AjouteAction(menuFichier_, "mnuOuvrir", Msg(IdMsg::AppMnuOuvrir)), [this] { mnuOuvrirClick(); });
  Connecte(AjouteAction(menuFichier_, "Enregistrer", Msg(IdMsg::AppMnuEnregistrer), C::MnuEnregistrer),
           [this] { EnregistrerClick(); });
  Connecte(AjouteAction(menuFichier_, "Enregistrersous", Msg(IdMsg::AppMnuEnregistrerSous), C::MnuEnregistrerSous),
           [this] { EnregistrersousClick(); });
  menuFichier_->addSeparator();
  Connecte(AjouteAction(menuFichier_, "Configuration", Msg(IdMsg::AppMnuConfiguration)),
           [this] { ConfigurationClick(); });
  menuFichier_->addSeparator();
  // Prints from the shot-table area with true, while the print tool button passes false.
  Connecte(AjouteAction(menuFichier_, "Imprimer", Msg(IdMsg::AppMnuImprimer), C::MnuImprimer),
           [this] { zone_->ImprimeButtonClick(true); });
  menuFichier_->addSeparator();
  Connecte(AjouteAction(menuFichier_, "Quitter", Msg(IdMsg::AppMnuQuitter)), [this] { close(); });

  QMenu* rectif = menu("mnuRectif", IdMsg::AppMnuRectif, C::MenuRectif);
  // The shortcut belongs to the action, so it fires only while the action is enabled.
  QAction* rectifReseau = AjouteAction(rectif, "RectifReseau", Msg(IdMsg::AppMnuRectifReseau));
  rectifReseau->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+R")));
  Connecte(rectifReseau, [this] { RectifReseauClick(); });
  AjouteAction(rectif, "RectifCavite", Msg(IdMsg::AppMnuRectifCavite), C::RectifCavite)
      ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+C")));
  AjouteAction(rectif, "RectifGalerie", Msg(IdMsg::AppMnuRectifGalerie), C::RectifGalerie)
      ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+G")));

  QMenu* exports = menu("mnuExports", IdMsg::AppMnuExports, C::MenuExports);
  // Each export is a plain function; its call is wrapped in Protege so that a failing export shows
  // a message instead of leaving the handler with an exception.
  const auto exporte = [this](QAction* a, void (*commande)()) { Connecte(a, [commande] { Protege(commande); }); };
  exporte(AjouteAction(exports, "ExportPartie", Msg(IdMsg::AppMnuExportPartie), C::ExportPartie), ExportePartie);
  exporte(AjouteAction(exports, "ExportCSV", Msg(IdMsg::AppMnuExportCSV), C::ExportCSV), ExporteCSV);
  exporte(AjouteAction(exports, "ExportPoints", Msg(IdMsg::AppMnuExportPoints), C::ExportPoints), ExporteFichierPoints);
  AjouteAction(exports, "ExportSVG", Msg(IdMsg::AppMnuExportSVG));
  exporte(AjouteAction(exports, "ExportKml", Msg(IdMsg::AppMnuExportKml), C::ExportKml), ExporteKml);
  exporte(AjouteAction(exports, "ExportDXF", Msg(IdMsg::AppMnuExportDXF), C::ExportDXF), ExporteDxf);
  exporte(AjouteAction(exports, "ExportGPX", Msg(IdMsg::AppMnuExportGPX), C::ExportGPX), ExporteGpx);
  exporte(AjouteAction(exports, "ExportVTopo", Msg(IdMsg::AppMnuExportVTopo), C::ExportVTopo), ExporteVTopo);
  exporte(AjouteAction(exports, "ExportQave", Msg(IdMsg::AppMnuExportQave), C::ExportQave), ExporteFichierQave);

  QMenu* imports = menu("mnuImports", IdMsg::AppMnuImports, C::MenuImports);
  Connecte(AjouteAction(imports, "ImportReseau", Msg(IdMsg::AppMnuImportReseau), C::ImportAutreReseau),
           [this] { ImportAutreReseauClick(); });
  AjouteAction(imports, "NumeriserPlani", Msg(IdMsg::AppMnuNumeriserPlani), C::NumeriserPlani);
  AjouteAction(imports, "NumeriserAlti", Msg(IdMsg::AppMnuNumeriserAlti), C::NumeriserAlti);
  AjouteAction(imports, "ImportTopoRobot", Msg(IdMsg::AppMnuImportTopoRobot), C::ImportTopoRobot);
  AjouteAction(imports, "ImportVTopo", Msg(IdMsg::AppMnuImportVTopo), C::ImportVTopo);
  AjouteAction(imports, "ImportTexte", Msg(IdMsg::AppMnuImportTexte), C::ImportTexte);
  AjouteAction(imports, "ImportCarnet", Msg(IdMsg::AppMnuImportCarnet), C::ImportCarnet);
  // An import entry gets its handler when a reader exists for each of its types.
  for (const CommandeImport& c : CommandesImport())
    if (ImportDisponible(c))
      Connecte(static_cast<QAction*>(commandes_[static_cast<size_t>(c.Etat)]), [this, &c] { ImportAutresClick(c); });
  Connecte(AjouteAction(imports, "MajCarnet", Msg(IdMsg::AppMnuMajCarnet), C::MajCarnet), [this] { MajCarnetClick(); });

  QMenu* compens = menu("mnuCompensations", IdMsg::AppMnuCompensations, C::MenuCompensations);
  Connecte(AjouteAction(compens, "CompensListe", Msg(IdMsg::AppMnuCompensListe)),
           [this] { CompensationsClick(false); });
  Connecte(AjouteAction(compens, "CompensModifier", Msg(IdMsg::AppMnuCompensModifier)),
           [this] { CompensationsClick(true); });

  QMenu* gestion = menu("mnuGestionCavites", IdMsg::AppMnuGestionCavites, C::MenuGestionCavites);
  Connecte(AjouteAction(gestion, "SuppressionCav", Msg(IdMsg::AppMnuSuppression), C::SuppressionCav),
           [this] { zone_->SupprimeCaviteActive(); });
  AjouteAction(gestion, "Individualiser", Msg(IdMsg::AppMnuIndividualiser));
  Connecte(AjouteAction(gestion, "FusionGaleries", Msg(IdMsg::AppMnuFusionGaleries), C::FusionGaleries),
           [this] { FusionGaleriesClick(); });
  AjouteAction(gestion, "ImpressionArbre", Msg(IdMsg::AppMnuImpressionArbre), C::ImpressionArbre);
  AjouteAction(gestion, "AnalyseBoucles", Msg(IdMsg::AppMnuAnalyseBoucles), C::AnalyseBoucles);
  Connecte(AjouteAction(gestion, "ComparaisonCavites", Msg(IdMsg::AppMnuComparaison)),
           [this] { ComparaisonCavitesClick(); });
  AjouteAction(gestion, "FusionCavites", Msg(IdMsg::AppMnuFusionCavites));
  // Kept in a member because MajEtatControles hides it again on each update.
  caviteCoordonnees_ = AjouteAction(gestion, "CaviteCoordonnees", Msg(IdMsg::AppMnuCaviteCoordonnees));
  caviteCoordonnees_->setVisible(false);
  AjouteAction(gestion, "XmlGaleries", Msg(IdMsg::AppMnuXmlGaleries))->setVisible(false);

  QMenu* motifs = menu("mnuMotifs", IdMsg::AppMnuMotifs, C::MenuMotifs);
  Connecte(AjouteAction(motifs, "MotifsImporter", Msg(IdMsg::AppMnuImporter)), [this] { MotifsImporterClick(); });
  AjouteAction(motifs, "MotifsExporter", Msg(IdMsg::AppMnuExporter));
  Connecte(AjouteAction(motifs, "GererMotifs", Msg(IdMsg::AppMnuGererMotifs)), [this] { GererMotifsClick(); });

  QMenu* operateurs = menu("mnuOperateurs", IdMsg::AppMnuOperateurs, C::MenuOperateurs);
  QMenu* instruments = menu("mnuInstruments", IdMsg::AppMnuInstruments, C::MenuInstruments);
  // The operator and instrument menus are filled in CreeMenusListes, where every entry runs
  // through CommandeListes.
  CreeMenusListes(operateurs, instruments);

  QMenu* aide = menu("mnuAide", IdMsg::AppMnuAide);
  AjouteAction(aide, "ModeEmploi", Msg(IdMsg::AppMnuModeEmploi));
  AjouteAction(aide, "APropos", Msg(IdMsg::AppMnuAPropos));
}

void TFichePrincipale::CreeBarres() {
  using C = Commande;
  // First row of tools; addToolBarBreak further down puts the second row on its own line.
  auto* barre = new QToolBar(this);
  barre->setObjectName(QStringLiteral("ToolBar1"));
  barre->setMovable(false);
  addToolBar(Qt::TopToolBarArea, barre);
  // New and Open on the bar call the same handlers as the File menu, so both paths go through the
  // save prompt.
  Connecte(AjouteBouton(barre, "BtnNouveau", IdMsg::AppBtnCourtNouveau, IdMsg::AppBtnNouveau),
           [this] { BtnNouveauClick(); });
  Connecte(AjouteBouton(barre, "OuvreButton", IdMsg::AppBtnCourtOuvrir, IdMsg::AppBtnOuvrir),
           [this] { mnuOuvrirClick(); });
  barre->addSeparator();
  Connecte(AjouteBouton(barre, "ImprimeButton", IdMsg::AppBtnImprimer, IdMsg::AppBtnImprimer, C::ImprimeButton),
           [this] { zone_->ImprimeButtonClick(false); });
  // Registered under EnregistreButton, whose enabled state MajMnuSauve sets from DocumentModifie
  // on every update.
  Connecte(
      AjouteBouton(barre, "EnregistreButton", IdMsg::AppBtnEnregistrer, IdMsg::AppBtnEnregistrer, C::EnregistreButton),
      [this] { EnregistrerClick(); });
  barre->addSeparator();
  Connecte(AjouteBouton(barre, "NewCaveButton", IdMsg::AppBtnCourtNouvelleCavite, IdMsg::AppBtnNouvelleCavite),
           [this] { NewCaveButtonClick(); });
  // Its handler comes with the shot table's creation of shots (InstalleEditionVisees).
  AjouteBouton(barre, "AjoutButton", IdMsg::AppBtnCourtAjout, IdMsg::AppBtnAjout, C::AjoutButton);
  Connecte(AjouteBouton(barre, "SurfaceBton", IdMsg::AppBtnCourtSurface, IdMsg::AppBtnSurface, C::SurfaceBton),
           [this] { SurfaceBtonClick(); });
  barre->addSeparator();
  // The combo box belongs to the shot-table area. Active enables it only once the area has given
  // it a handler, since Disponible requires one for a QComboBox.
  barre->addWidget(zone_->CavitesBox());
  Active(zone_->CavitesBox(), true);
  barre->addSeparator();
  // Has no handler here; the pointer is handed to the area by AttacheBoutons at the end of this
  // method.
  QToolButton* basculeAffGalBtn =
      AjouteBouton(barre, "BasculeAffGalBtn", IdMsg::AppBtnCourtBasculeGal, IdMsg::AppBtnBasculeGal, C::BasculeAffGalBtn);
  barre->addWidget(zone_->GaleriesBox());
  barre->addSeparator();
  // Registered after it is placed on the bar, so the state rules can enable or disable the gallery
  // selector.
  commandes_[static_cast<size_t>(C::GaleriesBox)] = zone_->GaleriesBox();
  Connecte(AjouteBouton(barre, "DebutGalBtn", IdMsg::AppBtnCourtDebutGal, IdMsg::AppBtnDebutGal, C::DebutGalBtn),
           [this] { zone_->DebutGalBtnClick(); });
  Connecte(AjouteBouton(barre, "FinGalBtn", IdMsg::AppBtnCourtFinGal, IdMsg::AppBtnFinGal, C::FinGalBtn),
           [this] { zone_->FinGalBtnClick(); });
  Connecte(AjouteBouton(barre, "RatgalBtn", IdMsg::AppBtnCourtRatGal, IdMsg::AppBtnRatGal, C::RatgalBtn),
           [this] { zone_->RatgalBtnClick(); });
  Connecte(AjouteBouton(barre, "ImprimeGalButton", IdMsg::AppBtnCourtImprimeGal, IdMsg::AppBtnImprimeGal,
                        C::ImprimeGalButton),
           [this] { zone_->ImprimeButtonClick(true); });
  barre->addSeparator();
  AjouteBouton(barre, "ButtonPlan", IdMsg::AppBtnPlan, IdMsg::AppBtnPlan, C::ButtonPlan);
  AjouteBouton(barre, "VisuCoupeBtn", IdMsg::AppBtnCoupe, IdMsg::AppBtnCoupe, C::VisuCoupeBtn);
  AjouteBouton(barre, "VisuSuitesBtn", IdMsg::AppBtnSuites, IdMsg::AppBtnSuites, C::VisuSuitesBtn);
  AjouteBouton(barre, "Btn3D", IdMsg::AppBtnCourt3D, IdMsg::AppBtn3D, C::Btn3D);
  barre->addSeparator();
  // Captures nothing: the command is a free function run under Protege.
  Connecte(AjouteBouton(barre, "GEBtn", IdMsg::AppBtnCourtGE, IdMsg::AppBtnGE, C::GEBtn),
           [] { Protege(VisualiseGoogleEarth); });
  // MajMnuSauve runs after Protege has returned, so the caption and save button are updated even
  // when the statistics threw.
  Connecte(AjouteBouton(barre, "StatBtn", IdMsg::AppBtnCourtStat, IdMsg::AppBtnStat, C::StatBtn), [this] {
    Protege([this] {
      if (survey::TReseau* r = ReseauSurvey()) StatistiquesReseau(this, *r);
    });
    MajMnuSauve();
  });
  AjouteBouton(barre, "OrientBtn", IdMsg::AppBtnCourtOrient, IdMsg::AppBtnOrient, C::OrientBtn);

  addToolBarBreak(Qt::TopToolBarArea);
  // Second row: the trip field, coordinate and dimension toggles, point search, drawings and
  // cross-sections.
  auto* rang2 = new QToolBar(this);
  rang2->setObjectName(QStringLiteral("ToolBar2"));
  rang2->setMovable(false);
  addToolBar(Qt::TopToolBarArea, rang2);
  rang2->addWidget(new QLabel(M(IdMsg::AppLblLever), rang2));
  rang2->addWidget(zone_->LeverEdit());
  // A line edit is neither a button nor a combo box, so Disponible always allows it and only its
  // state rule decides.
  commandes_[static_cast<size_t>(C::LeverEdit)] = zone_->LeverEdit();
  rang2->addWidget(zone_->DeclinText());
  rang2->addSeparator();
  // The coordinate and dimension buttons are passed on to the shot-table area by AttacheBoutons.
  // ConfigurationClick later reads whether CoordBtn is checked.
  QToolButton* coordBtn = AjouteBouton(rang2, "CoordBtn", IdMsg::AppBtnCourtCoord, IdMsg::AppBtnCoord, C::CoordBtn);
  QToolButton* dimBtn = AjouteBouton(rang2, "DimBtn", IdMsg::AppBtnCourtDim, IdMsg::AppBtnDim, C::DimBtn);
  rang2->addSeparator();
  Connecte(AjouteBouton(rang2, "CherchePtBtn", IdMsg::AppBtnCourtChercher, IdMsg::AppBtnChercher, C::CherchePtBtn),
           [this] { zone_->CherchePtBtnClick(); });
  Connecte(AjouteBouton(rang2, "RepeteRechercheBtn", IdMsg::AppBtnCourtChercherEncore, IdMsg::AppBtnChercherEncore,
                        C::RepeteRechercheBtn),
           [this] { zone_->RepeteRechercheBtnClick(); });
  rang2->addSeparator();
  AjouteBouton(rang2, "DessinPlanBtn", IdMsg::AppBtnDessinPlan, IdMsg::AppBtnDessinPlan, C::DessinPlanBtn);
  AjouteBouton(rang2, "DessinCoupeBtn", IdMsg::AppBtnDessinCoupe, IdMsg::AppBtnDessinCoupe, C::DessinCoupeBtn);
  rang2->addWidget(zone_->ListeCoupesBox());
  rang2->addSeparator();
  commandes_[static_cast<size_t>(C::ListeCoupesBox)] = zone_->ListeCoupesBox();
  // The popup opened by GestionCoupesBtnClick under the sections button.
  popUpMenuCoupes_ = new QMenu(this);
  popUpMenuCoupes_->setObjectName(QStringLiteral("PopUpMenuCoupes"));
  // Its handler comes with the cave-and-shot selection window (InstalleVues).
  QAction* creerCoupe = popUpMenuCoupes_->addAction(M(IdMsg::AppMnuCreerCoupe));
  creerCoupe->setObjectName(QStringLiteral("CreerCoupe"));
  // Disabled directly, not through Active, so neither Disponible nor the state rules enable it
  // here.
  creerCoupe->setEnabled(false);
  QAction* importCoupe = popUpMenuCoupes_->addAction(M(IdMsg::AutreImporterCoupe));
  importCoupe->setObjectName(QStringLiteral("ImportCoupe"));
  // Connected without Connecte, so no Active call is made; the action keeps Qt's default enabled
  // state.
  ConnecteCommande(importCoupe, &QAction::triggered, this, [this] { ImportCoupeClick(); });
  Connecte(AjouteBouton(rang2, "GestionCoupesBtn", IdMsg::AppBtnGestionCoupes, IdMsg::AppBtnGestionCoupes,
                        C::GestionCoupesBtn),
           [this] { GestionCoupesBtnClick(); });
  rang2->addSeparator();
  AjouteBouton(rang2, "JonctionBtn", IdMsg::AppBtnJonction, IdMsg::AppBtnJonction, C::JonctionBtn);
  // Hidden until needed: the tool bar hides its actions, not the widgets.
  rang2->addSeparator();
  // addWidget returns the QAction that carries the widget on the bar; hiding that action is what
  // hides the widget.
  rang2->addWidget(zone_->EntreeLabel())->setVisible(false);
  rang2->addWidget(zone_->EntreesBox())->setVisible(false);
  // Goes through the same availability test as the other combo box, so it is enabled only once it
  // has a handler.
  Active(zone_->EntreesBox(), true);
  // The three buttons are created by the window but used by the area, which receives them here
  // after all of them exist.
  zone_->AttacheBoutons(coordBtn, dimBtn, basculeAffGalBtn);
}

void TFichePrincipale::CreeZoneCentrale() {
  // The shot table itself follows a state rule, so it is enabled or disabled together with the
  // commands.
  commandes_[static_cast<size_t>(Commande::VisuVisees)] = zone_->VisuVisees();
  setCentralWidget(zone_);
  // The area reports its state changes, and the whole control state is recomputed from the
  // document.
  connect(zone_, &TZoneVisees::EtatChange, this, [this] { MajEtatControles(); });
  connect(zone_, &TZoneVisees::DocumentChange, this, [this] { MajMnuSauve(); });
  connect(zone_, &TZoneVisees::ActiveCommande, this,
          [this](Commande c, bool actif) { Active(commandes_[static_cast<size_t>(c)], actif); });
  // A save asked for by the area happens only when the save button could be clicked: available and
  // enabled, and MajMnuSauve enables it only while the document has unsaved changes.
  connect(zone_, &TZoneVisees::EnregistrementDemande, this, [this] {
    QObject* enregistre = commandes_[static_cast<size_t>(Commande::EnregistreButton)];
    if (Disponible(enregistre) && static_cast<QWidget*>(enregistre)->isEnabled()) EnregistreDocument();
  });
  // Any change of the main menu hides the gallery tree.
  connect(menuBar(), &QMenuBar::hovered, zone_, [this] {
    if (zone_->ArbreDesGaleries()->isVisible()) zone_->ArbreGaleriesExit();
  });

  // The status panel is the status bar's only widget; the size grip is turned off, so only the
  // panel fills the bar.
  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName(QStringLiteral("StatusBarPrinc"));
  statusBar_->setSizeGripEnabled(false);
  panneau_ = new TPanneauEtat(statusBar_);
  statusBar_->addWidget(panneau_);
  setStatusBar(statusBar_);
}

// --- Document life --------------------------------------------------------------

void TFichePrincipale::NouveauReseau() {
  // The table and the cave selectors drop their references before gestion_ replaces the network
  // they point into.
  zone_->ViderTableVisees();
  zone_->VideSelecteursCavite();
  gestion_.NouveauReseau();
}

bool TFichePrincipale::DemandeEnregistrement() {
  // Returns false when the user cancels; closeEvent and the open and new commands then leave
  // everything as it is. The table's ListeViseesPrete and a save callback are passed to gestion_.
  return gestion_.DemandeEnregistrement(zone_->ListeViseesPrete, [this] { return EnregistreDocument(); });
}

void TFichePrincipale::NommeNouveauReseau() {
  DocumentReseau* reseau = gestion_.Reseau();
  if (!reseau) return;
  // The file name is derived from the network name: "Grotte" gives "Grotte.cav".
  survey::ContexteSurvey().Document.NomFichierCourant = reseau->Nom() + ".cav";
  setWindowTitle(M(IdMsg::AppTitreReseau) + Q(reseau->Nom()));
  AfficheListeCavites(true);
  // The same flag that EnregistrersousClick raises around its save, so the next save is handled as
  // a Save As.
  survey::ContexteSurvey().Document.DemandeNomFichier = true;
}

void TFichePrincipale::AfficheListeCavites(bool selection) { zone_->AfficheListeCavites(selection); }

void TFichePrincipale::OuvreDocument(const std::string& chemin) {
  // The extension is compared in lower case, so "Gouffre.CAV" opens as a document, with import
  // type 0.
  const bool document = foundation::EnMinuscules(platform::ExtensionOf(chemin)) == ".cav";
  // The filter chosen gives the import type; a file the filter does not show
  // (a ".tro" typed in with the document filter) is known by its extension.
  const int type = document ? 0 : TypeImportOuverture(chemin, filtreOuverture_);
  if (!document && !formats::LecteurImportDisponible(type)) {
    // Nothing can read it: the open document stays as it is.
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error,
                                             foundation::RemplaceMarques(Msg(IdMsg::AppFormatInconnu), {chemin}));
    return;
  }
  // The table lets go of the shots before the network that holds them goes.
  const auto videTable = [this] {
    zone_->ViderTableVisees();
    zone_->VideSelecteursCavite();
  };
  try {
    if (!document) {
      // The foreign file becomes a new document only when its import
      // succeeds; otherwise the open document stays as it was.
      if (gestion_.OuvreAutreDocument(chemin, type, videTable))
        MontreImport();
      else
        MajEtatControles();
    } else if (gestion_.OuvreDocument(chemin, videTable)) {
      // The splay shots listed as when the document was saved.
      if (const survey::TReseau* r = ReseauSurvey(); r && r->ViseesHabAffichees)
        zone_->AfficheViseesHab = *r->ViseesHabAffichees;
      AfficheListeCavites(true);
    } else {
      // A file that cannot be read leaves the open document as it was.
      MajEtatControles();
    }
  } catch (const std::exception&) {
    // A programming error stopped the reading; the window follows the
    // document left (the open one put back) before the command handler
    // reports the error.
    MajEtatControles();
    MajMenuDerniersFichiers();
    MajMnuSauve();
    throw;
  }
  MajMenuDerniersFichiers();
  MajMnuSauve();
}

// Imports a foreign file as a new document with the given type; shared by the import menu entries.
void TFichePrincipale::OuvrirAutre(const std::string& chemin, int type) {
  bool ok = false;
  try {
    ok = gestion_.OuvrirAutre(chemin, type);
  } catch (const std::exception&) {
    // The import put the document back before the error goes on.
    MajEtatControles();
    throw;
  }
  if (ok)
    MontreImport();
  else
    MajEtatControles();
}

// Shows the imported network's caves without selecting one, refreshes the cave and selects the
// last row: with 12 rows, row 11 is selected; with none, nothing is.
void TFichePrincipale::MontreImport() {
  AfficheListeCavites(false);
  zone_->RafraichitCavite();
  const int lignes = zone_->Table().Nombre();
  if (lignes > 0) zone_->SelectionneLigne(lignes - 1);
}

bool TFichePrincipale::EnregistreDocument() {
  // The companion file keeps whether the table lists the splay shots.
  if (survey::TReseau* r = ReseauSurvey()) r->ViseesHabAffichees = zone_->AfficheViseesHab;
  const bool ok = gestion_.EnregistreReseauSous();
  // Only a successful save can change the recent-file list, so the menu is rebuilt only then. The
  // control update runs either way.
  if (ok) MajMenuDerniersFichiers();
  MajEtatControles();
  return ok;
}

void TFichePrincipale::MajMenuDerniersFichiers() {
  // A copy of the action list, taken before removal, so the indices stay valid while actions are
  // removed.
  const QList<QAction*> actions = menuFichier_->actions();
  for (int i = lignesMenuFichier_; i < actions.size(); ++i) {
    menuFichier_->removeAction(actions[i]);
    // Gone from the menu, it no longer answers to its line's name.
    actions[i]->setObjectName(QString());
    // deleteLater, not delete: derfichClick can reach this method from the triggered handler of
    // one of these very actions, and deleting the sender immediately would destroy it while its
    // signal is still being delivered.
    actions[i]->deleteLater();
  }
  const auto& liste = ContexteApp().Config.ListeDerniersFichiers;
  if (liste.empty()) return;
  menuFichier_->addSeparator();
  for (size_t i = 0; i < liste.size(); ++i) {
    // With three entries the menu gains a separator and the lines "derfich0" to "derfich2",
    // carrying data 0 to 2, which derfichClick uses as the list index.
    QAction* a = menuFichier_->addAction(SansRaccourci(liste[i].Chemin));
    a->setObjectName(QStringLiteral("derfich") + QString::number(i));
    a->setData(static_cast<int>(i));
    // Connecte both attaches the handler and enables the line; MajMnuSauve then disables the line
    // of the file already open.
    Connecte(a, [this, a] { derfichClick(a->data().toInt()); });
  }
}

void TFichePrincipale::MajDerniersFichiers() {
  // The menu is rebuilt only when gestion_ reports that the list changed.
  if (gestion_.MajDerniersFichiers()) MajMenuDerniersFichiers();
}

void TFichePrincipale::MajMnuSauve() {
  // The save button is enabled exactly while the document has unsaved changes; the state rules'
  // choice for it is overridden here, since MajEtatControles ends with this call.
  Active(commandes_[static_cast<size_t>(Commande::EnregistreButton)], survey::ContexteSurvey().Document.DocumentModifie);
  const survey::ContexteDocument& doc = survey::ContexteSurvey().Document;
  // The caption names the network, marked while it has unsaved changes.
  const DocumentReseau* reseau = gestion_.Reseau();
  // Network "Grotte" with changes gives the title prefix followed by "Grotte *"; with no network
  // the caption is empty.
  setWindowTitle(reseau ? M(IdMsg::AppTitreReseau) + Q(reseau->Nom()) + (doc.DocumentModifie ? QStringLiteral(" *") : QString())
                        : QString());
  // The recent-file line of the open document has nothing to open.
  const QList<QAction*> lignes = menuFichier_->actions();
  for (int i = lignesMenuFichier_; i < lignes.size(); ++i)
    if (!lignes[i]->isSeparator()) lignes[i]->setEnabled(lignes[i]->text() != SansRaccourci(doc.NomFichierCourant));
  // With no network the panel is blank. Otherwise it shows the file name in one colour for a
  // read-only document and another for a writable one.
  if (!gestion_.Reseau())
    panneau_->Fixe(0xFFFFFF, QString());
  else
    panneau_->Fixe(gestion_.LectureSeule() ? 0x0000FF : 0x00FF00, Q(doc.NomFichierCourant));
}

void TFichePrincipale::MajEtatControles() {
  // Every command gets a rule result; Inchangee leaves its control as it is, and the other values
  // enable or disable it, still subject to Disponible.
  const EtatsControles r = app::MajEtatControles(gestion_.Etat());
  for (int i = 0; i < NombreDeCommandes; ++i) {
    const Activation a = r.Commandes[static_cast<size_t>(i)];
    if (a != Activation::Inchangee) Active(commandes_[static_cast<size_t>(i)], a == Activation::Active);
  }
  // Hidden again on each pass, so it also stays out of the menu-emptiness test below, which counts
  // only visible entries.
  caviteCoordonnees_->setVisible(false);
  zone_->AppliqueEtat(r);
  // Printing lists the table's rows: without rows there is nothing to print.
  if (zone_->Table().Nombre() == 0)
    for (Commande c : {Commande::ImprimeButton, Commande::MnuImprimer}) Active(commandes_[static_cast<size_t>(c)], false);
  // The menus that follow no command are there when one of their entries is.
  for (QAction* m : menuBar()->actions())
    if (std::find(commandes_.begin(), commandes_.end(), m) == commandes_.end()) Active(m, true);
  // A menu none of whose entries can be used now (the exports of a network
  // with neither cave nor surface point, a menu whose entries have no
  // handler yet) opens on nothing: it is disabled.
  for (QAction* m : menuBar()->actions()) {
    if (!m->isEnabled() || !m->menu()) continue;
    bool utile = false;
    // Separators and hidden or disabled entries do not count: a menu whose only enabled entries
    // are hidden is disabled too.
    for (QAction* e : m->menu()->actions()) utile = utile || (!e->isSeparator() && e->isEnabled() && e->isVisible());
    if (!utile) m->setEnabled(false);
  }
  // Comes last, so the save button, caption and recent-file lines reflect the document after every
  // rule has been applied.
  MajMnuSauve();
}

// --- Events ---------------------------------------------------------------------

void TFichePrincipale::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Deferred with a zero-delay timer so that FormActivate runs from the event loop once the show
  // has finished, not inside the show event.
  if (premiereActivation_) QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TFichePrincipale::FormActivate() {
  // A second show event can schedule a second call before the first one has run; this test makes
  // the later call do nothing.
  if (!premiereActivation_) return;
  // Once only, also when a dialog of the import lets the window be shown
  // again; the first table is filled without the wait window.
  premiereActivation_ = false;
  Protege([this] {
    // An empty path means no file was given on the command line, and the window starts with no
    // document.
    const std::string chemin = CheminLigneCommande(arguments_);
    if (chemin.empty()) return;
    // A document is opened; a foreign file is imported with the type its
    // extension names, the gallery window shown; anything else says why.
    if (!platform::FileExists(chemin)) {
      platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error,
                                               foundation::RemplaceMarques(Msg(IdMsg::AppFichierAbsent), {chemin}));
      return;
    }
    // Sets the filter index that TypeImportOuverture reads inside OuvreDocument, in place of a
    // choice made in the Open dialog.
    filtreOuverture_ = 1;
    OuvreDocument(chemin);
  });
  zone_->SansAttente = false;
}

void TFichePrincipale::closeEvent(QCloseEvent* e) {
  bool fermer = false;
  // If the save prompt throws, Protege shows the error and fermer stays false, so the window stays
  // open.
  Protege([&] { fermer = DemandeEnregistrement(); });
  if (!fermer) {
    e->ignore();
    return;
  }
  // After the user agreed to close, cleanup errors are only shown: the close still goes ahead.
  Protege([this] {
    if (gestion_.Reseau()) {
      // The recent-file list is updated while the network is still open, before the table lets go
      // of it and the network is released.
      MajDerniersFichiers();
      zone_->ViderTableVisees();
      zone_->VideSelecteursCavite();
      gestion_.LibereReseau();
    }
  });
  e->accept();
}

void TFichePrincipale::BtnNouveauClick(bool depuisNouvelleCavite) {
  Protege([this, depuisNouvelleCavite] {
    // Cancelling the save prompt stops everything before the open network is touched.
    if (!DemandeEnregistrement()) return;
    NouveauReseau();
    survey::ContexteDocument& doc = survey::ContexteSurvey().Document;
    // The current trip and gallery are reset so the new network does not inherit the previous
    // document's ones.
    doc.LeverCourant = nullptr;
    doc.NomGalerieCourante.clear();
    zone_->VideChamps();
    DocumentReseau* reseau = gestion_.Reseau();
    bool ok = true;
    // Coming from the new-cave button, the cave is created before the characteristics are asked
    // for, and a failed creation skips that dialog altogether.
    if (depuisNouvelleCavite) ok = reseau->CreeCavite();
    if (ok) ok = SaisieCaracteristiquesReseau && SaisieCaracteristiquesReseau(*reseau);
    if (ok) {
      NommeNouveauReseau();
      // A new network holding a cave has something to lose.
      if (depuisNouvelleCavite) doc.DocumentModifie = true;
    } else {
      // On cancel or failure the new network is released, so the window returns to having no
      // document, named nothing and unmodified.
      gestion_.LibereReseau();
      doc.NomFichierCourant.clear();
      doc.DocumentModifie = false;
    }
    MajEtatControles();
  });
}

// With no open network a new-cave request starts a whole new network that already holds the cave.
void TFichePrincipale::NewCaveButtonClick() {
  if (!gestion_.Reseau()) {
    BtnNouveauClick(true);
    return;
  }
  Protege([this] {
    if (!gestion_.Reseau()->CreeCavite()) return;
    // Only a cave actually created marks the document as changed.
    survey::ContexteSurvey().Document.DocumentModifie = true;
    AfficheListeCavites(true);
    MajEtatControles();
  });
}

bool TFichePrincipale::DemandeRemplacement() {
  survey::ContexteDocument& doc = survey::ContexteSurvey().Document;
  // Remembers the open network, its file name and whether it had unsaved changes, in case the
  // replacing open does not happen.
  remplace_ = {gestion_.Reseau(), doc.NomFichierCourant, doc.DocumentModifie};
  if (!DemandeEnregistrement()) {
    remplace_ = {};
    return false;
  }
  // Answered "No": the changes go with the document, not before it.
  if (!(remplace_.Modifie && !doc.DocumentModifie && doc.NomFichierCourant.empty())) remplace_ = {};
  return true;
}

void TFichePrincipale::GardeSiNonRemplace() {
  survey::ContexteDocument& doc = survey::ContexteSurvey().Document;
  // Applies only if the same network is still the open one and shows no changes; for example,
  // after answering No and then cancelling the file dialog, the name comes back and the document
  // is marked modified again.
  if (remplace_.Reseau && gestion_.Reseau() == remplace_.Reseau && !doc.DocumentModifie) {
    doc.NomFichierCourant = remplace_.Nom;
    doc.DocumentModifie = true;
  }
  // The record is cleared in every case, so a later open starts from a fresh snapshot.
  remplace_ = {};
  MajMnuSauve();
}

void TFichePrincipale::mnuOuvrirClick() {
  Protege([this] {
    if (!DemandeRemplacement()) return;
    platform::FileDialogOptions options;
    options.Filter = Msg(IdMsg::AppFiltreOuvrir);
    // The dialog opens on the filter used last time, and the one chosen now is kept for
    // TypeImportOuverture inside OuvreDocument.
    options.FilterIndex = filtreOuverture_;
    options.InitialFolder = survey::DossierDeTravail();
    const auto choix = platform::Dialogs::Current().OpenFile(options);
    if (choix) {
      filtreOuverture_ = choix->FilterIndex;
      survey::ContexteSurvey().Document.CaviteRappelee = -1;
      OuvreDocument(choix->Path);
    }
    // Runs whether or not a file was chosen, so a cancelled dialog restores what
    // DemandeRemplacement recorded.
    GardeSiNonRemplace();
  });
}

void TFichePrincipale::ImportAutresClick(const CommandeImport& commande) {
  Protege([this, &commande] {
    platform::FileDialogOptions options;
    options.Filter = Msg(commande.Filtre);
    options.InitialFolder = survey::DossierDeTravail();
    const auto choix = platform::Dialogs::Current().OpenFile(options);
    if (!choix) return;
    const int n = static_cast<int>(commande.Types.size());
    // The dialog's 1-based filter index picks the type; out-of-range values are clamped. With
    // three types, index 5 gives Types[2] and index 0 gives Types[0].
    const int type = commande.Types[static_cast<size_t>(std::clamp(choix->FilterIndex, 1, n) - 1)];
    OuvrirAutre(choix->Path, type);
    // Runs after OuvrirAutre whether the import succeeded or not, so the caption follows the
    // document left.
    MajMnuSauve();
  });
}

// --- Another document, comparison, notebook update ------------------------------------------------

namespace {

// The Open dialog on a filter; the chosen file, or none.
std::optional<platform::FileChoice> ChoisitFichier(IdMsg filtre, const std::string& titre = {}) {
  // Every file choice starts in the survey working folder; an empty title leaves the dialog's
  // default title.
  platform::FileDialogOptions options;
  options.Filter = Msg(filtre);
  options.Title = titre;
  options.InitialFolder = survey::DossierDeTravail();
  return platform::Dialogs::Current().OpenFile(options);
}

}  // namespace

void TFichePrincipale::ImportAutreReseauClick() {
  Protege([this] {
    const auto choix = ChoisitFichier(IdMsg::AppFiltreDocumentSeul);
    if (!choix) return;
    // The current network, read from the survey context, receives the imported caves.
    if (formats::ImporteCavitesReseau(choix->Path)) {
      if (survey::TReseau* r = survey::ContexteSurvey().Document.ReseauCourant) {
        r->LaCaviteActive = r->Cavites.Last();
        // The last cave becomes active and is remembered by index: with 4 caves, index 3.
        survey::ContexteSurvey().Document.CaviteRappelee = r->NombreCavites() - 1;
      }
      AfficheListeCavites(true);
    }
    MajMnuSauve();
  });
}

void TFichePrincipale::GestionCoupesBtnClick() {
  auto* bouton = static_cast<QWidget*>(commandes_[static_cast<size_t>(Commande::GestionCoupesBtn)]);
  // Point (0, height) is the button's bottom-left corner, so the menu drops just below the button.
  popUpMenuCoupes_->popup(bouton->mapToGlobal(QPoint(0, bouton->height())));
}

void TFichePrincipale::ImportCoupeClick() {
  Protege([this] {
    const auto choix = ChoisitFichier(IdMsg::AppFiltreDocumentSeul);
    if (!choix) return;
    std::string nom;
    // The import fills nom with the imported section's name, which the confirmation message then
    // shows.
    if (formats::ImporteCoupeLong(choix->Path, &nom)) {
      platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information,
                                               foundation::RemplaceMarques(Msg(IdMsg::AutreCoupeImportee), {nom}));
      zone_->RafraichitCavite();
    }
    MajMnuSauve();
  });
}

void TFichePrincipale::MotifsImporterClick() {
  Protege([this] {
    // Does nothing without a current library; the caption is updated either way.
    if (drawing::tListeMtf* bibliotheque = document::ContexteComposition().BibliothequeCourante) drawing::ImporteMotifsFichier(*bibliotheque);
    MajMnuSauve();
  });
}

void TFichePrincipale::GererMotifsClick() {
  Protege([this] {
    drawing::tListeMtf* bibliotheque = document::ContexteComposition().BibliothequeCourante;
    if (!bibliotheque) return;
    bool& modifie = survey::ContexteSurvey().Document.DocumentModifie;
    const bool avant = modifie;
    // Cleared so that after the dialog the flag records only what the dialog changed.
    modifie = false;
    {
      views::TFormMotifPrincipal gestion(this, *bibliotheque, ReseauSurvey());
      gestion.GestionMotifsGravelune(drawing::TGroupeMotifs::FromBits(127));
    }
    // The earlier state is OR'ed back in: changed before and untouched by the dialog stays true,
    // unchanged before and changed in the dialog becomes true.
    modifie = avant || modifie;
    MajEtatControles();
  });
}

void TFichePrincipale::MajCarnetClick() {
  Protege([this] {
    const auto choix = ChoisitFichier(IdMsg::AppFiltreCarnet);
    if (!choix) return;
    // The cave is refreshed only when the update succeeded.
    if (formats::MajCaviteDepuisCarnet(choix->Path)) zone_->RafraichitCavite();
    MajMnuSauve();
  });
}

void TFichePrincipale::ComparaisonCavitesClick() {
  Protege([this] {
    const auto choix = ChoisitFichier(IdMsg::AppFiltreOuvrir, Msg(IdMsg::AppTitreCaviteAComparer));
    if (!choix) return;
    // The comparison file's type comes from its path and the filter chosen, as for an open.
    formats::CompareCavites(choix->Path, TypeImportOuverture(choix->Path, choix->FilterIndex));
    zone_->RafraichitCavite();
  });
}

void TFichePrincipale::EnregistrerClick() {
  Protege([this] { EnregistreDocument(); });
}

void TFichePrincipale::EnregistrersousClick() {
  Protege([this] {
    // The flag is raised only around this one save and lowered afterwards, even when the save is
    // cancelled.
    survey::ContexteSurvey().Document.DemandeNomFichier = true;
    EnregistreDocument();
    survey::ContexteSurvey().Document.DemandeNomFichier = false;
    MajEtatControles();
  });
}

void TFichePrincipale::derfichClick(int index) {
  Protege([this, index] {
    auto& liste = ContexteApp().Config.ListeDerniersFichiers;
    // An index outside the list does nothing, which covers a list shortened since the menu was
    // built.
    if (index < 0 || static_cast<size_t>(index) >= liste.size()) return;
    const std::string entree = liste[static_cast<size_t>(index)].Chemin;
    // The file already open is not reopened; its line is also disabled by MajMnuSauve.
    if (entree.empty() || entree == survey::ContexteSurvey().Document.NomFichierCourant) return;
    if (platform::FileExists(entree)) {
      // Same replacement protocol as mnuOuvrirClick, including the restore when the open does not
      // replace the document.
      if (!DemandeRemplacement()) return;
      OuvreDocument(entree);
      GardeSiNonRemplace();
      return;
    }
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error,
                                             foundation::RemplaceMarques(Msg(IdMsg::AppFichierDeplace), {entree}));
    // A file no longer at its path is dropped from the list and the menu rebuilt; the Open dialog
    // is then offered so another file can be chosen.
    liste.erase(liste.begin() + index);
    MajMenuDerniersFichiers();
    mnuOuvrirClick();
  });
}

void TFichePrincipale::ConfigurationClick() {
  Protege([this] {
    // The settings are captured before the dialog so that only the ones it actually changed
    // trigger work afterwards.
    const int32_t region = ContexteApp().Config.RegionProjections;
    const uint32_t filigrane = ContexteApp().Config.CouleurFiligrane;
    const int decimales = survey::ContexteSurvey().Affichage.DecimalesCoord;
    TConfigGeneDlg dlg(this);
    dlg.exec();
    // The drawings take the settings they read (watermark colour).
    AppliqueConfigAuxSousSystemes();
    survey::TReseau* r = ReseauSurvey();
    // The catalogue of the new region lacks the definitions the open network
    // had added to it: they go back in before anything is computed again.
    if (r && ContexteApp().Config.RegionProjections != region) r->ChargeParamsProj();
    // Offset parts in the former default watermark colour take the new one.
    if (r && ContexteApp().Config.CouleurFiligrane != filigrane) r->ChangeCouleurFiligr(filigrane);
    // Coordinates shown, while the coordinates button is down, with another
    // number of decimals.
    const auto* coordBtn = static_cast<QToolButton*>(commandes_[static_cast<size_t>(Commande::CoordBtn)]);
    // Refreshes only when the number of decimals changed and the coordinates button is down, the
    // only case where the table shows coordinates.
    if (survey::ContexteSurvey().Affichage.DecimalesCoord != decimales && coordBtn->isChecked()) zone_->RafraichitCavite();
    MajMnuSauve();
  });
}

// --- Network, adjustments, galleries ---------------------------------------------

survey::TReseau* TFichePrincipale::ReseauSurvey() const {
  // Returns a network only when the open document is a TDocumentSurvey. Otherwise nullptr, and the
  // commands that need the survey model do nothing.
  auto* d = dynamic_cast<TDocumentSurvey*>(gestion_.Reseau());
  return d ? &d->Reseau() : nullptr;
}

void TFichePrincipale::RectifReseauClick() {
  Protege([this] {
    DocumentReseau* reseau = gestion_.Reseau();
    if (!reseau || !SaisieCaracteristiquesReseau) return;
    bool ok = false;
    {
      // RectifEnCours holds only while the characteristics dialog runs; the braces restore it
      // before the controls and cave are refreshed.
      GardeRectif rectif(true);
      ok = SaisieCaracteristiquesReseau(*reseau);
    }
    if (ok) {
      MajEtatControles();
      zone_->RafraichitCavite();
    }
  });
  // Outside Protege, so the caption and save button are updated even if the dialog threw.
  MajMnuSauve();
}

void TFichePrincipale::InstalleCreationCompensation() {
  // The shot-row menu shows the item when the row's computed station is
  // attached.
  zone_->CreerCompensation = [this] {
    const int ligne = zone_->LigneFocus();
    const survey::TVisee* v = ligne >= 0 ? zone_->Table().ViseePrincipale(ligne) : nullptr;
    // Needs a focused row whose main shot has a computed station that is attached; otherwise p
    // stays null and the command does nothing.
    survey::TPointSpeleo* p = v && v->PtCalc && v->PtCalc->PtRattache ? v->PtCalc : nullptr;
    survey::TReseau* r = ReseauSurvey();
    if (!r || !p) return;
    DocumentReseau* d = gestion_.Reseau();
    // d is non-null here: ReseauSurvey returned a network, which requires gestion_ to hold a
    // document.
    CreeCompensation(this, *r, d->UneCavite(d->CaviteActive()), p);
    MajMnuSauve();
  };
}

void TFichePrincipale::InstalleImportPartie() {
  zone_->ImporterPartie = [this] {
    const int ligne = zone_->LigneFocus();
    // The import is anchored at the focused row's main shot; without a focused row or a survey
    // network, no file dialog is shown.
    survey::TVisee* focus = ligne >= 0 ? zone_->Table().ViseePrincipale(ligne) : nullptr;
    if (!focus || !ReseauSurvey()) return;
    const auto choix = ChoisitFichier(IdMsg::AppFiltreOuvrir);
    if (!choix) return;
    if (formats::ImportePartieAutreCavite(choix->Path, TypeImportOuverture(choix->Path, choix->FilterIndex), focus)) {
      zone_->RafraichitCavite();
      // The row of the first imported shot.
      DocumentReseau* d = gestion_.Reseau();
      survey::TCavite* active = d ? d->UneCavite(d->CaviteActive()) : nullptr;
      // The table is refilled starting from the first imported shot, when the active cave records
      // one.
      if (active && active->ViseeImport0) zone_->RemplitListeVisees(active->ViseeImport0);
    }
    MajMnuSauve();
  };
}

// --- Operator, instrument and surface-point managers ----------------------------------

void TFichePrincipale::CreeMenusListes(QMenu* operateurs, QMenu* instruments) {
  const auto entree = [this](QMenu* m, const char* nom, IdMsg texte, std::function<void(survey::TReseau&)> commande) {
    // Each entry runs its command through CommandeListes, which makes the document current and
    // wraps the command in Protege.
    Connecte(AjouteAction(m, nom, Msg(texte)), [this, commande = std::move(commande)] { CommandeListes(commande); });
  };
  entree(operateurs, "RectifOpe", IdMsg::AppMnuRectifier, [this](survey::TReseau& r) {
    TRectifOpeDlg d(r, this);
    // Shot texts are rebuilt only when the dialog was accepted and changed an operator.
    if (d.exec() == QDialog::Accepted && d.UneModifOpe) zone_->InvalideTextesVisees();
  });
  entree(operateurs, "SupprOpe", IdMsg::AppMnuSupprimer, [this](survey::TReseau& r) { TSupprOpeDlg(r, this).exec(); });
  entree(operateurs, "ExportOpe", IdMsg::AppMnuExporter, [](survey::TReseau& r) { ExporteOperateurs(r); });
  entree(operateurs, "ImportOpe", IdMsg::AppMnuImporter, [](survey::TReseau& r) { ImporteOperateurs(r); });
  entree(instruments, "RectifInstr", IdMsg::AppMnuRectifier, [this](survey::TReseau& r) {
    TRectifInstrDlg d(r, this);
    d.exec();
    // Shot texts are rebuilt whenever the dialog reports a change, whatever button closed it.
    if (d.UneModifInstr) zone_->InvalideTextesVisees();
  });
  entree(instruments, "SupprInstr", IdMsg::AppMnuSupprimer, [this](survey::TReseau& r) { TSupprInstrDlg(r, this).exec(); });
  entree(instruments, "ExportInstr", IdMsg::AppMnuExporter, [](survey::TReseau& r) { ExporteInstruments(r); });
  entree(instruments, "ImportInstr", IdMsg::AppMnuImporter, [](survey::TReseau& r) { ImporteInstruments(r); });
}

void TFichePrincipale::CommandeListes(const std::function<void(survey::TReseau&)>& commande) {
  // commande is captured by reference; Protege runs it before returning, so the reference is still
  // valid.
  Protege([this, &commande] {
    DocumentReseau* document = gestion_.Reseau();
    if (!document) return;
    // Called before the context's current network is read on the next line.
    document->RendCourant();
    // The lists belong to the survey model's network.
    if (survey::TReseau* r = survey::ContexteSurvey().Document.ReseauCourant) commande(*r);
    MajMnuSauve();
  });
}

void TFichePrincipale::CompensationsClick(bool modifier) {
  Protege([this, modifier] {
    survey::TReseau* r = ReseauSurvey();
    if (!r) return;
    // The network is computed before the adjustments dialog opens.
    r->CalculeReseau();
    // RectifEnCours is false for the list and true for Modify, and the guard, declared before the
    // dialog, restores it only after the dialog has gone.
    GardeRectif rectif(modifier);
    TChoixCompensDlg dlg(*r, this);
    dlg.exec();
  });
  MajMnuSauve();
}

void TFichePrincipale::FusionGaleriesClick() {
  Protege([this] {
    DocumentReseau* reseau = gestion_.Reseau();
    survey::TCavite* c = reseau ? reseau->UneCavite(reseau->CaviteActive()) : nullptr;
    const int ligne = zone_->LigneFocus();
    if (!c || ligne < 0) return;
    // The focused row's shot is taken before the dialog so the table can be refilled at the same
    // shot afterwards.
    survey::TValeurVisee* focus = zone_->Table().Visee(ligne);
    TStructureGaleriesDlg dlg(*c, this);
    // A cancelled dialog leaves the galleries and the table as they were.
    if (dlg.exec() != QDialog::Accepted) return;
    zone_->AfficheGaleries();
    zone_->RemplitListeVisees(focus);
  });
  MajMnuSauve();
}

void TFichePrincipale::SurfaceBtonClick() {
  CommandeListes([this](survey::TReseau& r) {
    // Fresh attachment counts: a point that a shot holds is not deleted.
    if (survey::TListedePoints* surface = r.LesPointsSurface())
      for (survey::TPointSpeleo* p : *surface) p->NbRatTot = 0;
    // Regenerating each cave's point list recounts the attachments that were cleared just above.
    for (survey::TCavite* c : r.Cavites) c->ReGenereListePoints(false);
    TFichePtsSurface(r, this).exec();
    // The surface points may have changed which commands apply, so the states and the cave view
    // are brought up to date after the dialog.
    MajEtatControles();
    zone_->RafraichitCavite();
  });
}

}  // namespace app
