#include "views/windows/impression_lignes.h"

#include <QFontMetrics>
#include <algorithm>
#include <memory>

#include "foundation/arrondi.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/qt/qt_canvas.h"

namespace views {

bool ImprimeLignes(QWidget* parent, const std::string& titre, const std::vector<std::string>& lignes,
                   platform::Printer*& imprimante, const TDialogueImpressionScripte& scripte) {
  const std::vector<platform::Printer*> imprimantes = platform::PrinterList();
  if (lignes.empty() || imprimantes.empty()) return false;
  if (std::find(imprimantes.begin(), imprimantes.end(), imprimante) == imprimantes.end())
    imprimante = imprimantes.front();
  // "Courier New" at 10 points, the page's lines from a margin of one line.
  const auto mesure = [](platform::Printer& p, platform::CanvasFont& police, int& parPage, int& hauteur) {
    p.SetOrientation(platform::PageOrientation::Portrait);
    const std::optional<platform::PageMetrics> page = p.Metrics();
    if (!page || page->DpiY <= 0 || page->PageHeight <= 0) return std::optional<platform::PageMetrics>();
    police.Name = "Courier New";
    police.Height = std::max(1, foundation::Arrondi(10.0 * page->DpiY / 72.0));
    hauteur = std::max(1, QFontMetrics(platform::ToQFont(police)).height());
    parPage = std::max(1, page->PageHeight / hauteur - 2);
    return page;
  };
  platform::CanvasFont police;
  int parPage = 1, hauteur = 1;
  if (!mesure(*imprimante, police, parPage, hauteur)) return false;
  const int pages = static_cast<int>((lignes.size() + static_cast<size_t>(parPage) - 1) / static_cast<size_t>(parPage));
  const std::optional<platform::qt::ChoixPages> choix =
      scripte ? scripte(pages, *imprimante) : platform::qt::DialogueImpression(parent, pages, *imprimante);
  if (!choix) return false;
  if (choix->Imprimante) imprimante = choix->Imprimante;
  const std::optional<platform::PageMetrics> page = mesure(*imprimante, police, parPage, hauteur);
  if (!page) return false;
  const int total = static_cast<int>((lignes.size() + static_cast<size_t>(parPage) - 1) / static_cast<size_t>(parPage));
  int premiere = 1, derniere = total;
  if (choix->PremierePage > 0 || choix->DernierePage > 0) {
    premiere = std::max(1, choix->PremierePage);
    derniere = std::min(total, choix->DernierePage > 0 ? choix->DernierePage : total);
  }
  if (premiere > derniere || !imprimante->BeginCommand(titre)) return false;
  const int marge = page->DpiX / 2;
  bool reussi = true;
  for (int n = premiere; n <= derniere && reussi; ++n) {
    std::unique_ptr<platform::PrintJob> travail = imprimante->BeginJob(platform::PageOrientation::Portrait);
    if (!travail) {
      reussi = false;
      break;
    }
    const size_t debut = static_cast<size_t>(n - 1) * static_cast<size_t>(parPage);
    const size_t fin = std::min(lignes.size(), debut + static_cast<size_t>(parPage));
    for (size_t i = debut; i < fin && reussi; ++i) {
      // Tabs as the memo shows them: to the next multiple of 8 characters.
      std::string texte;
      size_t caracteres = 0;
      for (char ch : lignes[i]) {
        if (ch != '\t') {
          texte += ch;
          if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++caracteres;
          continue;
        }
        do {
          texte += ' ';
          ++caracteres;
        } while (caracteres % 8 != 0);
      }
      if (!texte.empty())
        reussi = travail->DrawText({marge, hauteur * static_cast<int>(i - debut + 1)}, texte, police);
    }
    if (!reussi)
      travail->Abort();
    else
      reussi = travail->End();
  }
  if (!reussi) {
    imprimante->EndCommand(false);
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, "erreur d'impression");
    return false;
  }
  return imprimante->EndCommand(true);
}

}  // namespace views
