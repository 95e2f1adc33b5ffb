#pragma once
// The pattern library manager "Gestion des motifs, des symboles et des types
// d'écritures utilisés par Gravelune": one page (TCadreGestionMotifs) per
// kind shown, one tab per category, the category tool bar (TCadreEditCat)
// shared by the pages, and the catalogue print.  It works on the library it
// is given in place; every change sets the document-modified flag.  The
// rules behind it are in views/gestion_motifs.h.
#include <QDialog>
#include <QObject>
#include <array>
#include <memory>
#include <string>

#include "drawing/liste_mtf.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace survey {
class TReseau;
}

namespace views {

class TCadreFusionMotifs;
class TCadreListeMotifs;
class TFormMotifPrincipal;

// The application-wide notice that an import added categories to the
// library: every open manager rebuilds the tabs of its active kind.
class SignauxMotifs : public QObject {
  Q_OBJECT
 public:
  // The one notifier, a child of the application.
  static SignauxMotifs& Instance();
  explicit SignauxMotifs(QObject* parent) : QObject(parent) {}
 signals:
  void ReinitCategories();
};

// One kind: its category tabs and the replacement frame.
class TCadreGestionMotifs : public QWidget {
  Q_OBJECT
 public:
  TCadreGestionMotifs(TFormMotifPrincipal& form, drawing::TTypeMotif type);
  ~TCadreGestionMotifs() override;

  drawing::TTypeMotif Type;
  drawing::TListeMotifsBase* ListeActive;
  QTabWidget* PageControlCategories = nullptr;
  TCadreFusionMotifs* CadreFusionMotifs = nullptr;
  int FDragStartIndex = -1;
  bool DeplaceOk = false;

  TFormMotifPrincipal& Form() const { return form_; }
  drawing::tListeMtf& Bibliotheque() const;
  survey::TReseau* Reseau() const;

  // Frees the tabs and makes one for the undefined category, then one per
  // category; opens the tab of the selected entry's category (keepTab >= 0:
  // that tab when it still exists).
  void InitGestionMotif(int keepTab = -1);
  // The list frame of the active tab.
  TCadreListeMotifs* CadreActif() const;
  // The tab changed: texture locks, the tool bar, the list.
  void OngletChange();
  // A tab dragged onto another (undefined tab refused); true when moved.
  bool DeplaceOnglet(int depart, int arrivee);

 private:
  void OngletDeplace(int depart, int arrivee);
  TFormMotifPrincipal& form_;
  bool annule_ = false;
};

// The category tool bar.
class TCadreEditCat : public QWidget {
  Q_OBJECT
 public:
  explicit TCadreEditCat(TFormMotifPrincipal& form);
  QPushButton* BtnAjoutCat = nullptr;
  QPushButton* BtnSupprimeCat = nullptr;
  QLineEdit* NomCategorie = nullptr;
  QPushButton* BtnImprimer = nullptr;

  void AjoutCategorieClick();
  void RenommeCategorieClick();
  void SupprimeCategorieClick();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  TFormMotifPrincipal& form_;
};

class TFormMotifPrincipal : public QDialog {
  Q_OBJECT
 public:
  // The manager of the library (not owned) of the network (none: no network
  // open).
  TFormMotifPrincipal(QWidget* owner, drawing::tListeMtf& bibliotheque, survey::TReseau* reseau);
  ~TFormMotifPrincipal() override;

  drawing::tListeMtf* ListesMtfPrincipale;
  survey::TReseau* LeReseau;
  drawing::TTypeMotif vTypeMotifActif = drawing::TTypeMotif::tmTrait;
  bool Interne = true;
  bool MotifsOuvert = false;
  std::string NomFichierMotifs;

  QTabWidget* PageControl = nullptr;
  std::array<TCadreGestionMotifs*, drawing::NombreTypesMotif> Pages{};
  TCadreEditCat* CadreEditCat = nullptr;
  QStatusBar* StatusBar = nullptr;
  QPushButton* BtnOuvre = nullptr;
  QPushButton* BtnEnregistre = nullptr;
  QPushButton* BtnRenommeEnregistre = nullptr;
  QPushButton* BtnDeveloppeur = nullptr;
  QPushButton* BtnAide = nullptr;
  QPushButton* BtnFermer = nullptr;

  // Prepares the window on the kinds (line styles and fills together):
  // locks computed from the network (or cleared with razVerrous, with every
  // tick), the file buttons hidden, the pages of the shown kinds only.
  void InitGestion(drawing::TGroupeMotifs types, bool razVerrous);
  // InitGestion then the window, modal.
  void GestionMotifsGravelune(drawing::TGroupeMotifs types);
  // Every kind, locks and ticks cleared, on the line styles.
  void SelectMotifs();

  // The active kind's page.
  TCadreGestionMotifs* PageActive() const;
  // The tool bar follows the active tab.
  void MajCadreEditCat();
  // "Pour imprimer": the catalogue dialog on the active kind.
  void ImprimerClick();

  // File mode: reads a pattern file (or a document's library, through the
  // port) into the window's own library; writes it back.
  bool OuvreFichier(const std::string& nom);
  bool EnregistreFichier(const std::string& nom);
  // Renames the library's entries, in list order across the seven kinds,
  // from the lines of a text file; the number renamed.
  int RenommeDepuisTexte(const std::string& nom);

 private:
  std::unique_ptr<drawing::tListeMtf> propre_;  // the library read in file mode
  void OuvreClick();
  void EnregistreClick(bool renommer);
  void DeveloppeurClick();
  void Reconstruit();
};

}  // namespace views
