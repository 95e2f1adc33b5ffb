// "Impression des motifs" on the CUPS queue "gravelune-pdf" that
// scripts/file-cups-pdf.sh adds (test.sh calls it), through Qt Print
// Support: a catalogue of six pages is one job of the queue, so one PDF file
// of six pages.  Oracles: lpstat (through the queue's jobs) and poppler's
// pdfinfo.  Skips, saying why, without the queue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QPushButton>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "drawing/contexte_drawing.h"
#include "drawing/ports_motifs.h"
#include "platform/printer.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_printer.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/commande.h"
#include "tests/support/garde_contextes.h"
#include "tests/support/images_imprimees.h"
#include "tests/support/oracles.h"
#include "tests/support/verrou_externe.h"
#include "views/motifs/imprime_motifs_dlg.h"

namespace {

constexpr const char* kFile = "gravelune-pdf";

TEST(ImprimeMotifsCups, SixPagesUnTravailUnFichier) {
  if (testsupport::DossierFileCups(kFile).empty())
    MANQUE("la file CUPS gravelune-pdf (scripts/file-cups-pdf.sh, lancé par test.sh)");
  EXIGE_PROGRAMMES("pdfinfo");
  testsupport::GardeContextes contextes;
  drawing::GardePortsMotifs ports;
  drawing::ContexteDrawing().Ports = drawing::PortsMotifs();
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs gardeDialogues{dialogues};
  platform::QtCanvasFactory qt;
  platform::ScopedCanvasFactory fabrique{qt};
  platform::QtPrinterService service;
  platform::ScopedPrinterService gardeService{service};
  platform::Printer* file = nullptr;
  for (platform::Printer* p : platform::PrinterList())
    if (p->Name() == kFile) file = p;
  if (!file) MANQUE("la file gravelune-pdf dans la liste de QPrinterInfo (cupsd arrêté ?)");

  drawing::tListeMtf bibliotheque{0};
  bibliotheque.InitDefaut();
  views::TImprimeMotifsDlg d(nullptr, bibliotheque, drawing::TTypeMotif::tmSymbole);
  d.TousBtn->click();
  d.CategoriesBox->setChecked(true);
  int offertes = 0;
  d.DialogueImpressionScripte = [&](int n, platform::Printer&) {
    offertes = n;
    return std::optional<platform::qt::ChoixPages>(platform::qt::ChoixPages{file, 1, 6});
  };

  namespace fs = std::filesystem;
  const fs::path dossier = testsupport::DossierFileCups(kFile);
  // The queue to this test alone from its job to its file.
  testsupport::DossierTenu tenu(dossier.string());
  ASSERT_TRUE(tenu.Tient()) << "the queue's folder " << dossier << " stays held by another test";
  const int dernier = testsupport::DernierTravail(kFile);
  ASSERT_TRUE(d.LanceClick());
  ASSERT_GE(offertes, 6) << "the whole library makes fewer than six pages";
  const std::vector<std::string> fichiers = testsupport::FichiersDesTravaux(dossier.string(), kFile, dernier, 1);
  const int travaux = testsupport::DernierTravail(kFile) - dernier;
  tenu.Libere();
  EXPECT_EQ(travaux, 1) << "one print, one job of the queue";
  ASSERT_EQ(fichiers.size(), 1u) << "in " << dossier;
  const std::string infos = testsupport::SortieCommande("pdfinfo '" + fichiers[0] + "'");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(infos, m, std::regex("Pages:\\s+(\\d+)"))) << infos;
  EXPECT_EQ(std::stoi(m[1]), 6) << infos;
  for (const std::string& f : fichiers) fs::remove(f);
  EXPECT_TRUE(dialogues.Messages().empty());
}

}  // namespace
