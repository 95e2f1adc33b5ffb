// The windows that put a user's text into a control reading '&' as the mark
// of its shortcut (radio buttons, menu actions, tabs): the shot dialog's
// splay start, the attachment choice, the editor's vertical shot, the title
// block's values, the pattern categories, the recent files.  Each text
// holding '&' is shown as it stands and makes no shortcut.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/document/document_survey.h"
#include "app/fiche_principale.h"
#include "app/saisie/rattach_dialog.h"
#include "app/saisie/saisie_visee_dlg.h"
#include "drawing/contexte_drawing.h"
#include "drawing/liste_mtf.h"
#include "drawing/ports_motifs.h"
#include "editor/windows/saisie_hauteur_dlg.h"
#include "platform/qt/conversions_qt.h"
#include "survey/point_speleo.h"
#include "tests/app/outils_fenetre.h"
#include "tests/app/saisie_tapee.h"
#include "tests/support/legendes_qt.h"
#include "views/cadres/cadres_projection.h"
#include "views/contexte_views.h"
#include "views/motifs/cadre_liste_motifs.h"
#include "views/motifs/choix_motif_dlg.h"
#include "views/motifs/form_motif_principal.h"
#include "views/windows/fiche_edition_cartouche.h"
#include "app/commun/contexte_app.h"

using namespace app;
using platform::qt::Q;
using testsupport::Legende;
using testsupport::LegendeDe;

namespace {

const std::string Salle = "Salle A&B";
const std::string RetD = "R&&D";

// The shot dialog opened from the main window after the shot Salle A&B ->
// R&&D, turned to a splay: its start offers the source shot's two stations.
std::vector<Legende> DepartHabillage() {
  essai::Gardes g;
  survey::GardePortsSurvey ports;
  ContexteApp().SaisieVisee = ContexteSaisieVisee();
  InstalleDialogueSaisieVisee();
  TFichePrincipale f{FabriqueSurvey(), {}};
  f.NouveauReseau();
  auto* doc = dynamic_cast<TDocumentSurvey*>(f.Gestion().Reseau());
  survey::TCavite* c = essai::AjouteCaviteLineaire(doc->Reseau(), 3);
  f.AfficheListeCavites(true);
  survey::TVisee* source = c->LaVisee(2);
  source->PointStation->DesignPTopo = Salle;
  source->PointVise->DesignPTopo = RetD;
  f.Zone().SelectionneLigne(2);
  std::vector<Legende> lus;
  essai::Script s;
  s.Ajoute([&](TSaisieViseeDlg& d) {
    d.findChild<QAbstractButton*>("RbHabillage")->click();
    lus.push_back(LegendeDe(d.findChild<QRadioButton*>("RbDepartStation")));
    lus.push_back(LegendeDe(d.findChild<QRadioButton*>("RbDepartVise")));
    d.reject();
  });
  s.Lance();
  essai::Clique(f, "AjoutButton");
  EXPECT_EQ(s.Restantes(), 0);
  f.Gestion().LibereReseau();
  return lus;
}

// The attachment choice of a station whose joined points are named so.
std::vector<Legende> PointsRattachement() {
  essai::Gardes g;
  survey::TPointSpeleo a, b;
  a.DesignPTopo = Salle;
  b.DesignPTopo = RetD;
  TRattachDialog d;
  d.Init("Galerie", "3", {&a, &b});
  return {LegendeDe(d.PointsRdg->Item(1)), LegendeDe(d.PointsRdg->Item(2))};
}

// The plan editor's vertical shot between two stations so named.
std::vector<Legende> ViseeVerticale() {
  editor::TSaisieHauteurDlg d(nullptr, Salle, RetD);
  return {LegendeDe(d.Items->button(0)), LegendeDe(d.Items->button(1))};
}

// The title block editor's menu of the network's values.
std::vector<Legende> ValeursCartouche() {
  testsupport::GardeContextes contextes;
  views::ContexteViews().Cartouche.ListeValeursTopo = {"Réseau " + Salle, "Topographe : " + RetD};
  std::vector<std::string> lignes;
  views::TFicheEditionCartouche f(nullptr, lignes);
  std::vector<Legende> lus;
  for (QAction* a : f.PopupValTopo->actions()) lus.push_back(LegendeDe(f.PopupValTopo, a));
  return lus;
}

// A pattern category so named: its tab in the library manager (and its name
// in the category field), in the replacement frame, in the pattern choice.
std::vector<Legende> CategorieDeMotifs() {
  testsupport::GardeContextes contextes;
  drawing::GardePortsMotifs ports;
  drawing::ContexteDrawing().Ports = drawing::PortsMotifs();
  drawing::tListeMtf bibliotheque{0};
  bibliotheque.InitDefaut();
  drawing::TListeMotifsBase& symboles = bibliotheque.ListeSymboles;
  drawing::TObjetMotifdeBase* range = nullptr;
  for (drawing::TObjetMotifdeBase* m : symboles) range = m;
  range->UneCategorie = symboles.AjouteCategorie(Salle);
  std::vector<Legende> lus;
  {
    views::TFormMotifPrincipal f(nullptr, bibliotheque, nullptr);
    f.InitGestion({drawing::TTypeMotif::tmSymbole}, false);
    views::TCadreGestionMotifs* page = f.Pages[static_cast<size_t>(drawing::TTypeMotif::tmSymbole)];
    page->PageControlCategories->setCurrentIndex(1);
    lus.push_back(LegendeDe(page->PageControlCategories, 1));
    EXPECT_EQ(f.CadreEditCat->NomCategorie->text(), Q(Salle)) << "the category field";
    page->PageControlCategories->setCurrentIndex(0);
    views::TCadreListeMotifs* liste = page->CadreActif();
    liste->ListeVisuMotifs->setCurrentRow(0);
    liste->BtnRemplacer->click();
    QTabWidget* fusion = page->CadreFusionMotifs->PageControlFusion;
    for (int i = 0; i < fusion->count(); ++i)
      if (fusion->tabText(i) != Q("Non définie")) lus.push_back(LegendeDe(fusion, i));
  }
  views::TChoixMotifDlg choix;
  choix.InitChoixMotif(symboles);
  lus.push_back(LegendeDe(choix.PagesMotifs, choix.PagesMotifs->count() - 1));
  return lus;
}

// A recent file in the File menu.
std::vector<Legende> LigneFichierRecent() {
  essai::Gardes g;
  ContexteApp().Config.ListeDerniersFichiers = {{"/caves/" + Salle + ".cav", 1}};
  TFichePrincipale f{FabriqueSurvey(), {}};
  auto* menu = f.findChild<QMenu*>("mnuFichier");
  return {LegendeDe(menu, f.findChild<QAction*>("derfich0"))};
}

}  // namespace

TEST(NomsSansRaccourci, CaptionsDesFenetres) {
  const struct Cas {
    const char* fenetre;
    std::function<std::vector<Legende>()> lit;
    std::vector<std::string> textes;
  } cas[] = {
      {"saisie d'une visée : départ de l'habillage", DepartHabillage, {Salle, RetD}},
      {"rattachement : points", PointsRattachement, {"Point " + Salle, "Point " + RetD}},
      {"éditeur : visée verticale", ViseeVerticale, {"Avant le point " + Salle, "Après le point " + RetD}},
      {"cartouche : valeurs du réseau", ValeursCartouche, {"Réseau " + Salle, "Topographe : " + RetD}},
      {"motifs : catégorie, remplacement, choix", CategorieDeMotifs, {Salle, Salle, Salle}},
      {"menu Fichier : fichier récent", LigneFichierRecent, {"/caves/" + Salle + ".cav"}},
  };
  for (const Cas& c : cas) {
    std::vector<Legende> attendues;
    for (const std::string& t : c.textes) attendues.push_back({Q(t), {}});
    EXPECT_EQ(c.lit(), attendues) << c.fenetre;
  }
}
