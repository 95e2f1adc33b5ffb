/*
 * Builds the two transfer dialogs on one shared layout helper. Each constructor filters the
 * entries of the document's network library (ListesMtfReseau) and keeps the pointers it retains in
 * a private vector whose positions match the list's rows. It hands their DesignMotif names to
 * ConstruitChoix, with the preselected row found by Position. The result accessors read the
 * current row back through that same vector, so row i names motifs_[i] or fontes_[i]. Without a
 * library, the vectors and lists stay empty and the results are null.
 */
#include "editor/windows/transfert_svg_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "drawing/contexte_drawing.h"
#include "drawing/fonte.h"
#include "drawing/liste_mtf.h"
#include "drawing/objet_trait.h"

namespace editor {

namespace {

// The dialog's caption, prompt, list and buttons; OK follows the list's
// choice.
QListWidget* ConstruitChoix(QDialog& d, const char* titre, const char* invite, const std::vector<std::string>& noms,
                            int choisi, QDialogButtonBox*& boutons) {
  d.setWindowTitle(QString::fromUtf8(titre));
  auto* l = new QVBoxLayout(&d);
  l->addWidget(new QLabel(QString::fromUtf8(invite), &d));
  auto* liste = new QListWidget(&d);
  for (const std::string& n : noms) liste->addItem(QString::fromStdString(n));
  l->addWidget(liste);
  boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  boutons->setObjectName("Boutons");
  l->addWidget(boutons);
  QObject::connect(boutons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(boutons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  QPushButton* ok = boutons->button(QDialogButtonBox::Ok);
  // OK follows the current row: a row of -1, meaning no current item, disables it.
  QObject::connect(liste, &QListWidget::currentRowChanged, ok, [ok](int i) { ok->setEnabled(i >= 0); });
  QObject::connect(liste, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
  // A current entry that is not listed gives -1, clamped to row 0: with three names and choisi -1
  // the first row is current. An empty list keeps row -1, and the next line disables OK because no
  // row change is signalled.
  if (!noms.empty()) liste->setCurrentRow(std::max(choisi, 0));
  ok->setEnabled(liste->currentRow() >= 0);
  return liste;
}

// Finds x in v by pointer identity and gives its index, or -1 when x is absent.
template <class T>
int Position(const std::vector<T*>& v, const T* x) {
  const auto i = std::find(v.begin(), v.end(), x);
  return i == v.end() ? -1 : static_cast<int>(i - v.begin());
}

}  // namespace

TTransfertMotifsDlg::TTransfertMotifsDlg(QWidget* parent, bool ferme, const drawing::TObjetTrait* courant)
    : QDialog(parent) {
  setObjectName("TransfertMotifsDlg");
  std::vector<std::string> noms;
  if (const drawing::tListeMtf* bib = drawing::ContexteDrawing().Dessin.ListesMtfReseau)
    for (int i = 0; i < bib->ListeTraits.Count(); ++i)
      if (auto* t = dynamic_cast<drawing::TObjetTrait*>(bib->ListeTraits.UnObjet(i)); t && t->estFerme() == ferme) {
        motifs_.push_back(t);
        noms.push_back(t->DesignMotif);
      }
  ListeMotifs = ConstruitChoix(*this, "Transfert de traits", "Choisissez le motif de dessin à utiliser pour ces traits :",
                               noms, Position<drawing::TObjetTrait>(motifs_, courant), Boutons);
  ListeMotifs->setObjectName("ListeMotifs");
}

TTransfertMotifsDlg::~TTransfertMotifsDlg() = default;

drawing::TObjetTrait* TTransfertMotifsDlg::MotifResult() const {
  // A row outside the vector, or -1 when nothing is current, gives null.
  const int i = ListeMotifs->currentRow();
  return i >= 0 && i < static_cast<int>(motifs_.size()) ? motifs_[static_cast<size_t>(i)] : nullptr;
}

TTransfertFontesDlg::TTransfertFontesDlg(QWidget* parent, const drawing::TFontObjetType* FonteInit) : QDialog(parent) {
  setObjectName("TransfertFontesDlg");
  std::vector<std::string> noms;
  if (const drawing::tListeMtf* bib = drawing::ContexteDrawing().Dessin.ListesMtfReseau)
    for (int i = 0; i < bib->ListeFontes.Count(); ++i)
      if (drawing::TFontObjetType* f = bib->ListeFontes.LaFonte(i)) {
        fontes_.push_back(f);
        noms.push_back(f->DesignMotif);
      }
  ListeFontes = ConstruitChoix(*this, "Transfert des textes SVG", "Choisissez la fonte à utiliser pour ces textes", noms,
                               Position<drawing::TFontObjetType>(fontes_, FonteInit), Boutons);
  ListeFontes->setObjectName("ListeFontes");
}

TTransfertFontesDlg::~TTransfertFontesDlg() = default;

drawing::TFontObjetType* TTransfertFontesDlg::FonteResult() const {
  const int i = ListeFontes->currentRow();
  return i >= 0 && i < static_cast<int>(fontes_.size()) ? fontes_[static_cast<size_t>(i)] : nullptr;
}

}  // namespace editor
