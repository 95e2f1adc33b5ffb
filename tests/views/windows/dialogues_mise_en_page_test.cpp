// The small dialogs of the page mode, offscreen and driven through their
// controls: a custom paper format created (the refusal under 10 mm, the box
// and the lists it joins) and rectified, the renumbering of a page among the
// others, the altitude reference frame, the layout options with their
// pattern lists and the elevation blocks' group; and the title block's
// survey values on a real survey against Survex's cavern.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawing/calque.h"
#include "drawing/liste_mtf.h"
#include "foundation/dates.h"
#include "foundation/flux.h"
#include "survey/bilan_cavite.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"
#include "tests/formats/import_test_support.h"
#include "tests/formats/survex_tro.h"
#include "tests/support/commande.h"
#include "tests/support/fixtures.h"
#include "tests/support/oracles.h"
#include "tests/views/windows/outils_visu.h"
#include "views/choix_mise_en_page.h"
#include "views/contexte_views.h"
#include "views/format_papier.h"
#include "views/mise_en_page.h"
#include "views/mise_en_page_semis.h"
#include "views/prepare_cartouche.h"
#include "views/windows/cadre_masque_motifs.h"
#include "views/windows/choix_options_mep.h"
#include "views/windows/cree_format_dlg.h"
#include "views/windows/ref_alti_cadre.h"
#include "views/windows/renum_page_dlg.h"

namespace {

using namespace essaifenetres;

// Runs f on the modal dialog of class D once it is open.
template <class D>
void SurLeDialogue(std::function<void(D&)> f) {
  QTimer::singleShot(0, [f] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    f(*d);
  });
}

// Types the two sizes and presses OK; the dialog stays open on a refusal,
// and is then cancelled.
void SaisitEtValide(views::TCreeFormatDlg& d, const std::string& nom, const std::string& l, const std::string& h,
                    bool& resteOuvert) {
  d.EditNom->setText(QString::fromStdString(nom));
  d.EditLargeur->setText(QString::fromStdString(l));
  d.EditHauteur->setText(QString::fromStdString(h));
  d.findChild<QPushButton*>("OKBtn")->click();
  resteOuvert = d.isVisible();
  if (resteOuvert) d.reject();
}

class DialoguesMep : public Cavites {
 protected:
  DialoguesMep() {
    auto& f = views::ContexteViews().Formats;
    imprimante_.NbreFormatPrn = 0;
    auto a4 = std::make_unique<views::TFormatPapier>(true);
    a4->NomFormat = "A4";
    a4->CodeFormat = 9;
    a4->LargP = 200;
    a4->HautP = 287;
    imprimante_.Add(std::move(a4));
    f.FormatsPapierCourants = &imprimante_;
    f.LargMaxFormat = 200;
    f.HautMaxFormat = 287;
  }
  views::TListeFormatsPapier imprimante_;
};

// Sizes under 10 mm keep the dialog open with the refusal, whatever the
// order; 10 x 10 is the smallest accepted, blanks and all.
TEST_F(DialoguesMep, TailleDuFormatCree) {
  struct Cas {
    const char* nom;
    const char* largeur;
    const char* hauteur;
    bool accepte;
  };
  const Cas cas[] = {
      {"étroit", "9", "100", false},   {"bas", "100", "9", false},      {"vide", "", "100", false},
      {"minimal", "10", "10", true},   {"blancs", " 1 5", "20 ", true}, {"grand", "1234567", "10", true},
  };
  for (const Cas& c : cas) {
    scripte_.Clear();
    views::TListeFormatsPapier perso;
    QComboBox box;
    box.addItem("NouveauFormat");
    box.addItem("A4");
    bool resteOuvert = false;
    SurLeDialogue<views::TCreeFormatDlg>([&](views::TCreeFormatDlg& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "Création d'un format d'impression");
      EXPECT_EQ(d.MaxLargeur->text().toStdString(), "mm (max = 200)");
      EXPECT_EQ(d.MaxHauteur->text().toStdString(), "mm (max = 287)");
      SaisitEtValide(d, c.nom, c.largeur, c.hauteur, resteOuvert);
    });
    const bool ok = views::CreeFormatPapier(box, perso, nullptr);
    EXPECT_EQ(ok, c.accepte) << c.nom;
    EXPECT_EQ(resteOuvert, !c.accepte) << c.nom;
    if (c.accepte) {
      EXPECT_TRUE(scripte_.Messages().empty()) << c.nom;
    } else {
      ASSERT_EQ(scripte_.Messages().size(), 1u) << c.nom;
      EXPECT_EQ(scripte_.Messages()[0], "la largeur et la longueur doivent être supérieures ou égales à 10 mm -")
          << c.nom;
      EXPECT_TRUE(perso.Vide()) << c.nom;
    }
    // Take the accepted one back out of the printer's list for the next case.
    while (imprimante_.Count() > 1) imprimante_.Extract(imprimante_.Count() - 1);
  }
}

// 10 x 10 joins the document's formats, the printer's list and the box, and
// is selected; the same format again is not added twice.  Rectified, it
// takes the new sizes.
TEST_F(DialoguesMep, FormatCreeAjouteEtSelectionne) {
  views::TListeFormatsPapier perso;
  QComboBox box;
  box.addItem("NouveauFormat");
  box.addItem("A4 (210x297)");
  bool resteOuvert = true;
  SurLeDialogue<views::TCreeFormatDlg>(
      [&](views::TCreeFormatDlg& d) { SaisitEtValide(d, "Carte", "10", "10", resteOuvert); });
  ASSERT_TRUE(views::CreeFormatPapier(box, perso, nullptr));
  ASSERT_EQ(perso.Count(), 1);
  EXPECT_EQ(perso.LeFormat(0)->NomFormat, "Carte");
  EXPECT_EQ(perso.LeFormat(0)->CodeFormat, -1);
  EXPECT_EQ(perso.LeFormat(0)->LargP, 10);
  EXPECT_EQ(perso.LeFormat(0)->HautP, 10);
  ASSERT_EQ(imprimante_.Count(), 2);
  views::TFormatPapier* global = imprimante_.LeFormat(1);
  EXPECT_EQ(global->NomFormat, "Carte");
  ASSERT_EQ(box.count(), 3);
  EXPECT_EQ(box.currentIndex(), 2);
  EXPECT_EQ(box.itemText(2).toStdString(), global->DesignFormat());
  EXPECT_EQ(box.itemData(2).value<void*>(), static_cast<void*>(global));

  SurLeDialogue<views::TCreeFormatDlg>(
      [&](views::TCreeFormatDlg& d) { SaisitEtValide(d, "Carte", "10", "10", resteOuvert); });
  box.setCurrentIndex(1);
  ASSERT_TRUE(views::CreeFormatPapier(box, perso, nullptr));
  EXPECT_EQ(perso.Count(), 1);
  EXPECT_EQ(imprimante_.Count(), 2);
  EXPECT_EQ(box.count(), 3);
  EXPECT_EQ(box.currentIndex(), 2);

  SurLeDialogue<views::TCreeFormatDlg>([&](views::TCreeFormatDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Rectification d'un format d'impression");
    EXPECT_EQ(d.EditNom->text().toStdString(), "Carte");
    EXPECT_EQ(d.EditLargeur->text().toStdString(), "10");
    SaisitEtValide(d, "Carte large", "120", "40", resteOuvert);
  });
  ASSERT_TRUE(views::RectifieFormatPapier(*global, nullptr));
  EXPECT_EQ(global->NomFormat, "Carte large");
  EXPECT_EQ(global->LargP, 120);
  EXPECT_EQ(global->HautP, 40);
  EXPECT_EQ(global->DesignFormat(), "Carte large (120x40)");
  // Cancelled: nothing changes.
  SurLeDialogue<views::TCreeFormatDlg>([](views::TCreeFormatDlg& d) {
    d.EditLargeur->setText("300");
    d.reject();
  });
  EXPECT_FALSE(views::RectifieFormatPapier(*global, nullptr));
  EXPECT_EQ(global->LargP, 120);
}

// The active page is not offered: the numbers of the other pages, in page
// order, the active one in the caption; the chosen number comes back.
TEST_F(DialoguesMep, RenumeroteParmiLesAutresPages) {
  drawing::TCalque calque;
  views::TMiseEnPageSemis semis(&calque, 1000);
  semis.CreePage();
  semis.CreePage();
  semis.CreePage();
  ASSERT_EQ(semis.DefautMep->ListePages.Count(), 4);
  semis.ActivePage(semis.LaPage(1));
  EXPECT_EQ(views::NumerosAutresPages(semis), (std::vector<int32_t>{1, 3, 4}));
  SurLeDialogue<views::TRenumPageDlg>([](views::TRenumPageDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Renumérotation de la page 2");
    ASSERT_EQ(d.NumBox->count(), 3);
    EXPECT_EQ(d.NumBox->itemText(0).toStdString(), "1");
    EXPECT_EQ(d.NumBox->itemText(1).toStdString(), "3");
    EXPECT_EQ(d.NumBox->itemText(2).toStdString(), "4");
    EXPECT_EQ(d.NumBox->currentIndex(), 0);
    d.NumBox->setCurrentIndex(2);
    d.accept();
  });
  EXPECT_EQ(views::TRenumPageDlg::Execute(semis, nullptr), 4);
  SurLeDialogue<views::TRenumPageDlg>([](views::TRenumPageDlg& d) { d.reject(); });
  EXPECT_EQ(views::TRenumPageDlg::Execute(semis, nullptr), 0);
}

// With one entrance the entrance choice stays hidden for every type, the
// group 135 high and the frame 100 lower; with two it shows except for
// absolute altitudes, and the remembered entrance is selected.
TEST_F(DialoguesMep, EntreeDeReferenceSelonLesEntrees) {
  survey::TCavite* c = Petite();
  ASSERT_EQ(c->ListeEntrees.Count(), 1);
  for (int type = 0; type < 3; ++type) {
    views::TRefAltiCadre cadre;
    cadre.init(c, type, nullptr);
    cadre.RefRdgClick();
    EXPECT_FALSE(cadre.EntreeRefGr->isVisibleTo(&cadre)) << type;
    EXPECT_EQ(cadre.EntreeBox->count(), 0) << type;
    EXPECT_EQ(cadre.GroupeRef->height(), views::TRefAltiCadre::HauteurGroupeSansEntree) << type;
    EXPECT_EQ(cadre.height(), cadre.InitHeight - 100) << type;
    EXPECT_EQ(cadre.nTypeRef, type);
    EXPECT_EQ(cadre.nEntreeRef, N.Point(c, "E")) << type;
  }

  N.Surface("F", 40, -5, 0);
  N.Visee(c, "A", "F", 90, 0, 0.001);
  N.Regenere();
  N.R().CalculeReseau();
  ASSERT_EQ(c->ListeEntrees.Count(), 2);
  survey::TPointSpeleo* f = N.Point(c, "F");
  struct Cas {
    int type;
    survey::TPointSpeleo* memorisee;
    bool montree;
    const char* choisie;
  };
  const Cas cas[] = {{0, nullptr, true, "E"}, {1, f, false, "F"}, {2, f, true, "F"}};
  for (const Cas& k : cas) {
    views::TRefAltiCadre cadre;
    cadre.init(c, k.type, k.memorisee);
    cadre.RefRdgClick();
    EXPECT_EQ(cadre.EntreeRefGr->isVisibleTo(&cadre), k.montree) << k.type;
    EXPECT_EQ(cadre.EntreeBox->count(), 2) << k.type;
    EXPECT_EQ(cadre.EntreeBox->currentText().toStdString(), k.choisie) << k.type;
    EXPECT_EQ(cadre.GroupeRef->height(), k.montree ? 233 : 135) << k.type;
    EXPECT_EQ(cadre.nEntreeRef->DesignPTopo, k.choisie) << k.type;
  }
  // An entrance of another cave is not found: the first one.
  N.Surface("Z", 100, 100, 0);
  EXPECT_EQ(views::ChoixEntreeRef(c, N.Point(c, "Z")).Selection, 0);
}

// The pattern lists hold the patterns in use, the layout's masked ones
// checked; OK writes the checks back.  The elevation blocks' group shows in
// plan for a layout with blocks only.
TEST_F(DialoguesMep, OptionsMasquesEtCoupesLongitudinales) {
  drawing::tListeMtf bibli;
  bibli.InitDefaut();
  views::ContexteViews().Ports.BibliothequeDocument = [&bibli] { return &bibli; };
  std::vector<drawing::TObjetMotifdeBase*> traits;
  for (drawing::TObjetMotifdeBase* m : bibli.ListeTraits) traits.push_back(m);
  ASSERT_GE(traits.size(), 3u);
  for (drawing::TObjetMotifdeBase* m : traits) m->SetVerrou(false);
  traits[0]->SetVerrou(true);
  traits[2]->SetVerrou(true);

  views::TMiseEnPage mep;
  mep.MotifsMasques(drawing::TTypeMotif::tmTrait)->assign({traits[2]});
  auto bloc = std::make_unique<views::TCoupeAlti>();
  mep.ListeCoupesAlti.Add(std::move(bloc));
  struct Cas {
    foundation::TTypeDeDessin type;
    bool avecBlocs;
    bool groupe;
  };
  const Cas cas[] = {{foundation::TTypeDeDessin::tddPlani, true, true},
                     {foundation::TTypeDeDessin::tddPlani, false, false},
                     {foundation::TTypeDeDessin::tddAltiDev, true, false},
                     {foundation::TTypeDeDessin::tddAltiProj, true, false}};
  for (const Cas& k : cas) {
    views::TMiseEnPage m;
    if (k.avecBlocs) m.ListeCoupesAlti.Add(std::make_unique<views::TCoupeAlti>());
    foundation::GardeTypeDessin t(k.type);
    views::TChoixOptionsMep dlg;
    dlg.init(m);
    EXPECT_EQ(dlg.CoupesGroup->isVisibleTo(&dlg), k.groupe) << static_cast<int>(k.type) << " " << k.avecBlocs;
  }

  views::TChoixOptionsMep dlg;
  dlg.init(mep);
  QListWidget* liste = dlg.CadreMasqueTraits->MotifsListBox;
  ASSERT_EQ(liste->count(), 2);  // the two in use
  EXPECT_EQ(liste->currentRow(), 1);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(liste->item(i)->checkState() == Qt::Checked, dlg.CadreMasqueTraits->Motif(i) == traits[2]);
  dlg.CadreMasqueTraits->TousBtn->click();
  dlg.CadreChkBox->setChecked(!mep.ListeCoupesAlti.Cadre);
  dlg.accept();
  const auto& masques = *mep.MotifsMasques(drawing::TTypeMotif::tmTrait);
  EXPECT_EQ(std::set<drawing::TObjetMotifdeBase*>(masques.begin(), masques.end()),
            (std::set<drawing::TObjetMotifdeBase*>{traits[0], traits[2]}));
  EXPECT_TRUE(mep.ListeCoupesAlti.Modifiee);
  EXPECT_TRUE(mep.ModifMEP);
}

// The title block's values on Olivier.tro imported: the developed length
// and the depth agree with cavern's total leg length and vertical range
// (the converter leaves splays and excluded shots out, as the totals do);
// reading them changes nothing in the document and writes no file.
class Cartouche : public Document {};

TEST_F(Cartouche, ValeursCommeSurvex) {
  testformats::ReseauImport r;
  const std::string chemin = testsupport::Fixture("vtopo/Olivier.tro");
  ASSERT_TRUE(r.Importe(chemin));
  survey::TCavite* c = r.Cavite();
  ASSERT_NE(c, nullptr);
  r.R().LaCaviteActive = c;
  r.R().CalculeReseau();
  survey::ContexteSurvey().Document.ReseauCourant = &r.R();
  views::TMiseEnPage mep;
  mep.Echelle = 500;

  const auto fichiers = [&] {
    std::set<std::string> s;
    for (const auto& e : std::filesystem::recursive_directory_iterator(r.Dossier.Chemin())) s.insert(e.path().string());
    return s;
  };
  const auto ecrit = [&] {
    foundation::TFluxMemoire f;
    EXPECT_TRUE(r.R().Ecrit(f));
    return f.Octets();
  };
  const auto avant = ecrit();
  const auto dossierAvant = fichiers();
  views::PrepareCartouche(&r.R(), mep);
  EXPECT_EQ(ecrit(), avant);
  EXPECT_EQ(fichiers(), dossierAvant);

  const auto& valeurs = views::ContexteViews().Cartouche.ListeValeursTopo;
  ASSERT_GE(valeurs.size(), 5u);
  EXPECT_EQ(valeurs[0], r.R().NomReseau());
  EXPECT_EQ(valeurs[1], c->NomCavite);
  EXPECT_NE(std::find(valeurs.begin(), valeurs.end(), "Echelle : 1/500"), valeurs.end());
  EXPECT_EQ(valeurs.back(), "Date dessin : " + foundation::DateEnTexte(foundation::Aujourdhui()));
  const auto nombre = [&](const std::string& debut) {
    for (const std::string& v : valeurs)
      if (v.rfind(debut, 0) == 0 && v.size() > debut.size() + 2 && v.ends_with(" m"))
        return foundation::TexteEnReel(v.substr(debut.size(), v.size() - debut.size() - 2));
    ADD_FAILURE() << "pas de ligne " << debut;
    return -1.0;
  };
  const double developpement = nombre("Développement : ");
  const double profondeur = nombre("Profondeur : ");
  const survey::TBilanCavite bilan = survey::BilanCavite(*c);
  EXPECT_GT(bilan.NbreVisees, 10);

  EXIGE_PROGRAMMES("cavern");
  std::unordered_map<std::string, std::string> noms;
  const auto nom = [&](const std::string& n) {
    auto it = noms.find(n);
    if (it == noms.end()) it = noms.emplace(n, "s" + std::to_string(noms.size())).first;
    return it->second;
  };
  const testformats::FichierTro tro = testformats::LitTro(testsupport::LitOctets(chemin));
  const double convergence = c->CalculeConvergence() * 180 / std::numbers::pi;
  testsupport::EcritOctets(r.Dossier.Fichier("cartouche.svx"), testformats::VersSvx(tro, nom, convergence));
  const auto sortie = testsupport::SortieSiReussie("cd '" + r.Dossier.Chemin() + "' && cavern cartouche.svx 2>&1");
  std::cout << "[ oracle  ] Survex cavern (total length of survey legs, vertical range)\n";
  ASSERT_TRUE(sortie.has_value());
  const auto valeur = [&](const std::string& cle) {
    const size_t i = sortie->find(cle);
    if (i == std::string::npos) {
      ADD_FAILURE() << cle << " absent de :\n" << *sortie;
      return -1.0;
    }
    size_t d = i + cle.size();
    while (d < sortie->size() && (*sortie)[d] == ' ') ++d;
    size_t f = d;
    while (f < sortie->size() && (*sortie)[f] != 'm') ++f;
    return foundation::TexteEnReel(sortie->substr(d, f - d));
  };
  EXPECT_NEAR(developpement, valeur("Total length of survey legs ="), 0.05);
  EXPECT_NEAR(profondeur, valeur("Vertical range ="), 0.05);
}

}  // namespace
