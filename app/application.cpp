#include "app/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <filesystem>
#include <system_error>

#include "app/commun/config_generale.h"
#include "app/commun/contexte_app.h"
#include "app/document/document_reseau.h"
#include "app/document/document_survey.h"
#include "app/echanges/autre_reseau_dlg.h"
#include "app/echanges/choix_cavite_tprb_dlg.h"
#include "app/echanges/fenetres_choix.h"
#include "app/echanges/galeries_import_dlg.h"
#include "app/echanges/import_texte_dlg.h"
#include "app/echanges/objets_kml_dlg.h"
#include "app/echanges/objets_svg_dlg.h"
#include "app/echanges/select_import_dlg.h"
#include "app/echanges/visu_import_tab_dlg.h"
#include "app/fiche_principale.h"
#include "app/reseau/choix_fusion_dlg.h"
#include "app/reseau/effacer_galerie_dlg.h"
#include "app/saisie/dialogues_points.h"
#include "app/saisie/enregistrer_point_dlg.h"
#include "app/saisie/liste_suite_obs_dlg.h"
#include "app/saisie/saisie_visee_dlg.h"
#include "app/traductions_qt.h"
#include "document/composition.h"
#include "platform/contexte_platform.h"
#include "platform/egl/egl_window_system.h"
#include "platform/qt/qt_window_watch.h"
#include "document/liaisons_modele.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/liste_mtf.h"
#include "editor/contexte_editor.h"
#include "editor/windows/cartes_vues_editeur.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/fiche_dessin_symbole.h"
#include "editor/windows/fiche_select_visees_coupe.h"
#include "formats/import/points/import_points_surface.h"
#include "foundation/catalogue.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/qt/qt_ports.h"
#include "projections/regions.h"
#include "survey/contexte_document.h"
#include "survey/declinaison.h"
#include "survey/dossiers.h"
#include "survey/parties_reseau.h"
#include "survey/reseau_tenu.h"
#include "views/motifs/editeurs_motifs.h"
#include "views/windows/fiche_edit_mep.h"
#include "views/windows/imprime_page_dessin_dlg.h"
#include "views/ports_vues.h"
#include "drawing/contexte_drawing.h"
#include "survey/contexte_survey.h"
#include "views/contexte_views.h"

namespace app {

std::vector<std::string> ArgumentsAbsolus(const std::vector<std::string>& arguments, const std::string& dossierDepart) {
  std::vector<std::string> out = arguments;
  // The arguments form one path once joined: only the first one carries its start.
  if (!out.empty() && !out.front().empty() && out.front().front() != '/' && !dossierDepart.empty())
    out.front() = dossierDepart + (dossierDepart.back() == '/' ? "" : "/") + out.front();
  return out;
}

void InstalleLiaisonsApplication() {
  ServicesConfig& services = ContexteApp().Services;
  services.ChangeListeProjections = [](int32_t region) { projections::ChangeListeProjections(region); };
  // The whole document; the default pattern file of the settings completes
  // the library of every new network.
  document::MotifsParDefaut motifs;
  motifs.Fichier = FichierMotifsParDefaut;
  motifs.Illisible = OublieMotifsParDefaut;
  document::InstalleDocument(motifs);
  // Every file dialog given no folder opens in the current document's
  // folder, else the last one used.
  platform::ContextePlatform().DefaultFileFolder = [] { return survey::DossierDeTravail(); };
  InstalleDialogueGaleriesImport();
  InstalleDialogueChoixFusion();
  InstalleDialogueChoixCavTpRb();
  InstalleDialoguesPoints();
  InstalleDialogueSaisieVisee();
  InstalleDialogueObjetsKml();
  InstalleDialogueObjetsSvg();
  InstalleDialogueSelectImport();
  InstalleDialogueVisuImportTab();
  InstalleDialogueImportTexte();
  // The surface-point manager's import of a text or GPX point file.
  ContexteApp().PtsSurface.ImportFichier = [](const std::string& chemin) {
    return formats::ImportePointsSurface(chemin);
  };
  InstalleDialogueEffacement();
  InstalleEnregistrementPoint();
  // The continuation window's Ctrl+click: the continuation list dialog.
  InstalleEditionSuites();
  // The plan view's background maps: the editor's list and calibration window.
  editor::InstalleCartesDesVues();
  InstalleFenetresAutreReseau();
  InstalleFenetresChoix();
  // The line-style, texture and font dialogs behind the pattern entries.
  views::InstalleEditeursMotifs();
  // The symbol, surface-symbol and north-arrow editor windows behind them.
  editor::InstalleEditeursSymboles(survey::ReseauDuDocument);
  // The drawing editor's tools and open layers follow a replaced pattern.
  editor::InstalleRelocationEditeur();
  // The shots of a new partial long section, chosen in their window.
  editor::InstalleSelectionCavitesCoupe();
  // The page choice of the page layouts' print command.
  views::InstalleDialogueImpressionPages();
  // The layout editor behind the drawing views' edit button.
  views::InstalleEditeurMiseEnPage();
  survey::ContexteSurvey().Fabriques.AjouteFichierRecent = [](const std::string& chemin, int32_t cavite) {
    AjouteFichierRecent(ContexteApp().Config.ListeDerniersFichiers, chemin, cavite);
  };
  // The graphic windows' wheel direction: the setting as it stands.
  views::ContexteViews().Ports.SensMolette = [] { return ContexteApp().Config.SensMolette; };
  services.ChargeMotifsTh2 = [](const std::string& fichier) {
    return drawing::Motifs().ListesMtfTherion && drawing::LitFichierMtf(fichier, *drawing::Motifs().ListesMtfTherion);
  };
  // Before each scrap import the Therion pattern file only adds what the
  // set lacks: the elements imported earlier keep their patterns.
  services.CompleteMotifsTh2 = [](const std::string& fichier) {
    if (!drawing::Motifs().ListesMtfTherion) return false;
    bool& modifie = survey::ContexteSurvey().Document.DocumentModifie;
    const bool avant = modifie;
    const bool lu = document::CompleteBibliotheque(*drawing::Motifs().ListesMtfTherion, fichier);
    modifie = avant;
    return lu;
  };
  editor::ContexteEditor().Ports.ChargeMotifsTherion = [] { CompleteMotifsTh2ParDefaut(); };
}

void AppliqueConfigAuxSousSystemes() {
  drawing::ContexteDrawing().Dessin.CouleurFiligrane = ContexteApp().Config.CouleurFiligrane;
  drawing::ContexteDrawing().Dessin.CouleurFiligraneCourante = ContexteApp().Config.CouleurFiligrane;
  survey::TableIGRF();
}

void ChargeMotifsDemarrage() { ChargeMotifsTh2ParDefaut(); }

bool InstalleTraductionsQt() {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return false;
  // Owned by the application; installed once.
  static QTranslator* traduction = nullptr;  // outside the contexts: the Qt application owns it
  if (traduction) return true;
  // The program's own texts first: the last translator installed is asked
  // first, so Qt's catalogue keeps every text it has.
  static QTranslator* complement = nullptr;  // outside the contexts: the Qt application owns it
  if (!complement) {
    complement = new TTraductionsQtComplementaires(application);
    QCoreApplication::installTranslator(complement);
    QObject::connect(complement, &QObject::destroyed, [] { complement = nullptr; });
  }
  auto* t = new QTranslator(application);
  if (!t->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(t)) {
    delete t;
    return false;
  }
  traduction = t;
  QObject::connect(t, &QObject::destroyed, [] { traduction = nullptr; });
  return true;
}

int LanceGravelune(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  arguments = ArgumentsAbsolus(arguments, platform::CurrentFolder());

  // Start-up of the units, in order: the working folder (created when
  // missing) becomes current, then the settings are read.
  {
    std::error_code ec;
    std::filesystem::create_directories(survey::DossierGravelune(), ec);
  }
  survey::InitialiseSurvey();
  // The subsystems' defaults (pattern globals, built-in styles, fonts,
  // symbols) and their links, then the settings, then what the settings set.
  InstalleLiaisonsApplication();
  const CheminsConfig chemins = CheminsFichierConfig();
  LitConfigGenerale(chemins);
  AppliqueConfigAuxSousSystemes();

  // Another instance was running at start-up.  A document's read-only state
  // does not depend on it: each document file carries its own lock.
  platform::FileInstanceLock verrou;
  survey::ContexteSurvey().Document.AutreInstance = verrou.AnotherInstance();

  int code = 0;
  {
    // The 3D view draws on X11 windows: Qt's xcb platform, also on a Wayland
    // desktop (through XWayland), unless the user chose a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale::c());
    // Qt's own texts (file dialogs, standard buttons) in French.
    InstalleTraductionsQt();
    QApplication::setApplicationName(QStringLiteral("gravelune"));
    QApplication::setApplicationDisplayName(QString::fromStdString(foundation::Msg(foundation::IdMsg::AppTitreApplication)));
    platform::QtPorts ports;
    // The OpenGL contexts of the 3D view, on EGL with Qt's X11 display; it
    // outlives every window.
    platform::EglWindowSystem egl(platform::QtX11Display());
    platform::ScopedGLWindowSystem gardeEgl(egl);
    ChargeMotifsDemarrage();
    TFichePrincipale fiche(FabriqueSurvey(), arguments);
    fiche.show();
    code = application.exec();
    // The document is not freed object by object at the end of the process.
    fiche.Gestion().GardeReseauJusquALaFin();
  }

  survey::TermineSurvey();
  EcritConfigGenerale(chemins.Utilisateur);
  return code;
}

}  // namespace app
