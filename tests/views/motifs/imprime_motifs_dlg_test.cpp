// "Impression des motifs" to the built-in PDF printer, the print dialog
// scripted: one PDF for every ticked kind, each kind from a new page, the
// texts read back with pdftotext (the oracle), the preview frames found on
// the page rendered by pdftoppm, and an unwritable file reported once.
#include "views/motifs/imprime_motifs_dlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <algorithm>
#include <regex>

#include "drawing/contexte_drawing.h"
#include "drawing/ports_motifs.h"
#include "foundation/codage.h"
#include "platform/printer.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_printer.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/garde_contextes.h"
#include "tests/support/images_imprimees.h"
#include "tests/support/oracles.h"
#include "views/gestion_motifs.h"

namespace {

using drawing::TObjetMotifdeBase;
using drawing::TTypeMotif;
using testsupport::SortieCommande;

// Each test gets a library filled with its default entries and the pattern ports installed in the
// drawing context. The guards below are declared after the objects they install, so they are
// destroyed first and every port is put back before its object goes.
class ImprimeMotifs : public ::testing::Test {
 protected:
  ImprimeMotifs() {
    bibliotheque.InitDefaut();
    drawing::ContexteDrawing().Ports = drawing::PortsMotifs();
  }

  // Prints the kinds to the PDF file; the number of pages offered.
  int Imprime(std::initializer_list<TTypeMotif> types, bool categories, bool utilises, const std::string& fichier,
              bool attendu = true) {
    // The dialog opens on the first listed kind, so types must not be empty.
    views::TImprimeMotifsDlg d(nullptr, bibliotheque, *types.begin());
    // Every box is cleared first, so only the requested kinds are ticked, whatever the dialog
    // ticked for its opening kind.
    for (QCheckBox* c : d.CasesTypes) c->setChecked(false);
    // The boxes are indexed by the kind's enum value.
    for (TTypeMotif t : types) d.CasesTypes[static_cast<size_t>(t)]->setChecked(true);
    d.CategoriesBox->setChecked(categories);
    d.UtilisesBox->setChecked(utilises);
    int pages = 0;
    // This replaces the modal print dialog. It records the page count it is offered, checks that
    // the printer is the virtual PDF one, and accepts on that printer.
    d.DialogueImpressionScripte = [&](int n, platform::Printer& p) {
      pages = n;
      EXPECT_EQ(p.Name(), platform::VirtualPdfPrinter::kName);
      return std::optional<platform::qt::ChoixPages>(platform::qt::ChoixPages{&p, 0, 0});
    };
    // The scripted save dialog answers the next file request with this path.
    dialogues.QueueFile(fichier);
    // attendu is false when writing should fail. The page count is still returned.
    EXPECT_EQ(d.LanceClick(), attendu);
    return pages;
  }

  // The names of the kind's entries in name order ignoring case.
  std::vector<std::string> NomsTries(TTypeMotif t) {
    std::vector<std::string> r;
    for (TObjetMotifdeBase* m : *bibliotheque.ListeMotif[static_cast<size_t>(t)]) r.push_back(m->DesignMotif);
    // The sort is stable and compares lower-case names. "sable" comes before "Talus", although a
    // raw comparison puts 'T' before 's'. Names equal ignoring case keep their library order.
    std::stable_sort(r.begin(), r.end(), [](const std::string& a, const std::string& b) {
      return foundation::EnMinuscules(a) < foundation::EnMinuscules(b);
    });
    return r;
  }

  // Each text found after the previous one; the position after the last.
  static size_t DansLOrdre(const std::string& texte, const std::vector<std::string>& attendus, size_t depuis = 0) {
    for (const std::string& a : attendus) {
      // Each search starts at the end of the previous match, which is what checks the order.
      const size_t p = texte.find(a, depuis);
      EXPECT_NE(p, std::string::npos) << a << " after: " << texte.substr(depuis, 400);
      // After the first miss it stops, so one missing name gives one failure and not a cascade.
      if (p == std::string::npos) return depuis;
      depuis = p + a.size();
    }
    return depuis;
  }

  testsupport::GardeContextes contextes;
  drawing::GardePortsMotifs ports;
  platform::ScriptedDialogs dialogues;
  // The scripted dialogs act as the program's dialog port for the fixture's life.
  platform::ScopedDialogs gardeDialogues{dialogues};
  platform::QtCanvasFactory qt;
  platform::ScopedCanvasFactory fabrique{qt};
  platform::QtPdfOutput sortie;
  platform::ScopedPdfOutput gardeSortie{sortie};
  testsupport::DossierTemp dossier;
  drawing::tListeMtf bibliotheque{0};
};

TEST_F(ImprimeMotifs, CasesDesTypes) {
  views::TImprimeMotifsDlg d(nullptr, bibliotheque, TTypeMotif::tmSymbole);
  EXPECT_EQ(d.windowTitle(), "Impression des motifs");
  const auto coches = [&] { return d.TypesCoches().Bits_(); };
  // Only the bit of the kind given to the constructor is set, here bit 3 for tmSymbole.
  EXPECT_EQ(coches(), 1u << 3);
  d.TousBtn->click();
  // 127 sets the seven low bits, one for each box.
  EXPECT_EQ(coches(), 127u);
  d.RazBtn->click();
  // Reset goes back to the opening kind alone, not to no kind.
  EXPECT_EQ(coches(), 1u << 3);
  EXPECT_FALSE(d.UtilisesBox->isChecked());
  EXPECT_TRUE(d.CategoriesBox->isChecked());
  EXPECT_EQ(d.CasesTypes[2]->text(), "remplissages");
}

TEST_F(ImprimeMotifs, CatalogueEnPdf) {
  EXIGE_PROGRAMMES("pdftotext", "pdfinfo", "pdftoppm");
  RecordProperty("oracle", "pdfinfo, pdftotext, pdftoppm");
  const std::string pdf = dossier.Fichier("catalogue.pdf");
  const int pages = Imprime({TTypeMotif::tmRempli, TTypeMotif::tmSymbole}, false, false, pdf);
  ASSERT_GE(pages, 2);
  const std::string info = SortieCommande("pdfinfo '" + pdf + "'");
  std::smatch m;
  // The page count read back by pdfinfo must equal the count handed to the print dialog, so both
  // kinds went into one file.
  ASSERT_TRUE(std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)"))) << info;
  EXPECT_EQ(std::stoi(m[1]), pages) << "one PDF for both kinds";

  // With -layout, pdftotext writes a form feed between pages, which is used below to find page
  // breaks.
  const std::string texte = SortieCommande("pdftotext -layout '" + pdf + "' -");
  const size_t apresRemplis = DansLOrdre(texte, [&] {
    std::vector<std::string> v{"Liste des remplissages"};
    for (const std::string& n : NomsTries(TTypeMotif::tmRempli)) v.push_back(n);
    return v;
  }());
  const size_t titreSymboles = texte.find("Liste des symboles", apresRemplis);
  ASSERT_NE(titreSymboles, std::string::npos);
  // A form feed between the last fill name and the symbols' title shows that the symbols begin a
  // new page.
  EXPECT_NE(texte.substr(apresRemplis, titreSymboles - apresRemplis).find('\f'), std::string::npos)
      << "the symbols start a new page";
  DansLOrdre(texte, NomsTries(TTypeMotif::tmSymbole), titreSymboles);

  // The frames of the first rows of page 1, at 300 dots per inch.
  constexpr int kDpi = 300;
  // f turns printer points into pixels of the 300 dpi rendering. P rounds to the nearest pixel.
  constexpr double f = kDpi / static_cast<double>(platform::VirtualPdfPrinter::kDpi);
  const testsupport::ImageGrise g = testsupport::RenduPdfGris(pdf, 1, kDpi, dossier);
  ASSERT_GT(g.largeur, 0);
  platform::QtCanvas mesure(1, 1);
  mesure.Font.Name = "Arial";
  mesure.Font.Size = 100;
  // The first row of frames starts 250 points below the height of the title measured at size 100
  // in Arial. Each further row is 250 points lower.
  const int32_t y0 = mesure.TextHeight("Liste des remplissages") + 250;
  const auto P = [&](double points) { return static_cast<int>(points * f + 0.5); };
  for (int ligne = 0; ligne < 2; ++ligne) {
    const int32_t y = y0 + ligne * 250;
    SCOPED_TRACE(ligne);
    // Left, right, top and bottom sides of the left frame: dark; inside the
    // frame's margin: not the frame.
    EXPECT_LT(g.Min(P(200), P(y + 130), 2), 128);
    EXPECT_LT(g.Min(P(450), P(y + 130), 2), 128);
    EXPECT_LT(g.Min(P(325), P(y + 20), 2), 128);
    EXPECT_LT(g.Min(P(325), P(y + 240), 2), 128);
    // Four pixels outside a side must be near white, so the frame is a line and not a filled
    // block.
    EXPECT_GT(g.At(P(200) - 4, P(y + 130)), 200) << "white left of the frame";
    EXPECT_GT(g.At(P(325), P(y + 20) - 4), 200) << "white above the frame";
  }
}

TEST_F(ImprimeMotifs, CategoriesEtMotifsUtilises) {
  EXIGE_PROGRAMMES("pdftotext");
  RecordProperty("oracle", "pdftotext");
  drawing::TListeMotifsBase& remplis = bibliotheque.ListeRemplis;
  ASSERT_GE(remplis.Count(), 3);
  // Entry 1 is put in category 0. With categories on, the category's heading must come between the
  // title and that entry.
  remplis.AjouteCategorie("Categorie choisie");
  TObjetMotifdeBase* range = remplis.UnObjet(1);
  range->UneCategorie = remplis.LaCategorie(0);
  const std::string a = dossier.Fichier("categories.pdf");
  Imprime({TTypeMotif::tmRempli}, true, false, a);
  const std::string texte = SortieCommande("pdftotext '" + a + "' -");
  DansLOrdre(texte, {"Liste des remplissages", "Categorie choisie", range->DesignMotif});

  // Only the locked entries.
  for (TObjetMotifdeBase* m : remplis) m->SetVerrou(false);
  remplis.UnObjet(2)->SetVerrou(true);
  const std::string b = dossier.Fichier("utilises.pdf");
  Imprime({TTypeMotif::tmRempli}, false, true, b);
  const std::string seul = SortieCommande("pdftotext '" + b + "' -");
  EXPECT_NE(seul.find(remplis.UnObjet(2)->DesignMotif), std::string::npos);
  for (TObjetMotifdeBase* m : remplis)
    if (m != remplis.UnObjet(2) && remplis.UnObjet(2)->DesignMotif.find(m->DesignMotif) == std::string::npos)
      EXPECT_EQ(seul.find(m->DesignMotif), std::string::npos) << m->DesignMotif;
}

TEST_F(ImprimeMotifs, FichierNonEnregistrable) {
  const int avant = bibliotheque.ListeRemplis.Count();
  const std::string nom = bibliotheque.ListeRemplis.UnObjet(0)->DesignMotif;
  // The folder "absent" does not exist, so saving must fail and LanceClick return false.
  Imprime({TTypeMotif::tmRempli}, true, false, dossier.Fichier("absent/catalogue.pdf"), false);
  // The failure gives exactly one message, which speaks of saving, and leaves the library's count
  // and first name as they were.
  ASSERT_EQ(dialogues.Messages().size(), 1u);
  EXPECT_NE(dialogues.Messages()[0].find("enregistr"), std::string::npos) << dialogues.Messages()[0];
  EXPECT_EQ(bibliotheque.ListeRemplis.Count(), avant);
  EXPECT_EQ(bibliotheque.ListeRemplis.UnObjet(0)->DesignMotif, nom);
}

}  // namespace
