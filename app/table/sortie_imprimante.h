#pragma once
// The listing's output on the printers of the printer port: the measures of
// its font at the printer's resolution, the print dialog of platform/qt, and
// the chosen pages printed through one print command, one spool job of all
// its pages (the built-in PDF printer writes them into one PDF file it asks
// for).
#include <functional>
#include <string>

#include "app/table/impression_liste.h"
#include "platform/printer.h"

class QWidget;

namespace app {

// Prints n pages on the printer in one command: dessine draws page i
// (0-based) on its job and returns false when a mark failed.  A failed job
// is aborted, ends the command and says "erreur d'impression"; false then,
// or when the command could not start (cancelled) or end.
bool ImprimeEnTravaux(platform::Printer& imprimante, const std::string& titre, platform::PageOrientation sens,
                      int nombre, const std::function<bool(platform::PrintJob&, int)>& dessine);

class TSortieImprimante : public SortieImpressionListe {
 public:
  explicit TSortieImprimante(QWidget* parent = nullptr) : parent_(parent) {}

  MesuresListe Mesures(const platform::PageMetrics& page) override;
  std::optional<ChoixImpression> Dialogue(int nombrePages, platform::Printer& imprimante) override;
  bool Imprime(const ChoixImpression& choix, const std::vector<PageListe>& pages,
               const platform::PageMetrics& page) override;

  // Prints the pages (1-based numbers) on the printer, on pages of those
  // measures; false when cancelled or failed.
  static bool ImprimePages(platform::Printer& imprimante, const std::vector<int>& numeros,
                           const std::vector<PageListe>& pages, const platform::PageMetrics& page);

  // Stands in for the print dialog (tests); none shows the dialog.
  std::function<std::optional<ChoixImpression>(int nombrePages, platform::Printer& imprimante)> DialogueScripte;

 private:
  QWidget* parent_;
};

}  // namespace app
