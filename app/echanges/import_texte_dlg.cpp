/*
 * Lets the user pick a text file of points to import into a cave, with an optional new gallery
 * name and a survey (lever) choice. Init must run before exec: it binds the cave's survey list and
 * shows the current survey and gallery from the document context. FichierClick reads the file
 * within a size bound, parses its lines into stations and accepts the dialog only when the user
 * confirms incorporation; the public fields then hold the result. InstalleDialogueImportTexte
 * registers a lambda as the survey port that runs the dialog and moves the points, the gallery
 * flag and the name into a TImportTexte, or returns nullopt.
 */
#include "app/echanges/import_texte_dlg.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/saisie/choix_lever_dlg.h"
#include "formats/import/points/import_points_surface.h"
#include "formats/import/texte/import_texte.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "platform/qt/conversions_qt.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/dossiers.h"
#include "survey/fichier_reseau.h"
#include "survey/lecture_bornee.h"
#include "survey/lever.h"
#include "survey/contexte_survey.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;

TImportTexteDlg::TImportTexteDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("ImportTexteDlg");
  setWindowTitle(Q(Msg(IdMsg::AppImportTexteTitre)));
  auto* haut = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  auto edit = [&](const char* nom, IdMsg libelle) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nom);
    f->addRow(Q(Msg(libelle)), e);
    return e;
  };
  EditRattach = edit("EditRattach", IdMsg::AppImportTextePtInsertion);
  // The insertion point and gallery fields only display values; the gallery name changes through
  // the new-gallery button.
  EditRattach->setEnabled(false);
  EditGal = edit("EditGal", IdMsg::AppImportTexteGalerie);
  EditGal->setEnabled(false);
  EditLever = edit("EditLever", IdMsg::AppImportTexteLever);
  EditLever->setReadOnly(true);
  // The field is read-only, and the filter turns a mouse release on it into the survey chooser.
  EditLever->installEventFilter(this);
  haut->addLayout(f);
  auto* boutons = new QHBoxLayout;
  auto bouton = [&](const char* nom, IdMsg texte) {
    auto* b = new QPushButton(Q(Msg(texte)), this);
    b->setObjectName(nom);
    b->setAutoDefault(false);
    boutons->addWidget(b);
    return b;
  };
  QPushButton* galerie = bouton("BitBtn1", IdMsg::AppImportTexteNouvelleGalerie);
  QPushButton* fichier = bouton("FichierBtn", IdMsg::AppImportTexteOuvrirFichier);
  QPushButton* annuler = bouton("CancelBtn", IdMsg::AppCfgAnnuler);
  haut->addLayout(boutons);
  connect(galerie, &QPushButton::clicked, this, [this] { NouvelleGalerieClick(); });
  connect(fichier, &QPushButton::clicked, this, [this] { FichierClick(); });
  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TImportTexteDlg::Init(survey::TLeversList& liste) {
  Levers = &liste;
  // May be null when the document has no current survey; the field is then left empty.
  NumLever = survey::ContexteSurvey().Document.LeverCourant;
  EditLever->setText(NumLever ? Q(NumLever->DateTexte()) : QString());
  EditGal->setText(Q(survey::ContexteSurvey().Document.NomGalerieCourante));
  // CreeGalerie starts false, and only a confirmed prompt sets it.
  CreeGalerie = false;
}

bool TImportTexteDlg::NouvelleGalerieClick() {
  const std::optional<std::string> nom = platform::Dialogs::Current().Prompt(
      Msg(IdMsg::AppImportTexteSaisieGalerie), Msg(IdMsg::AppImportTexteNomGalerie), NomGalerie);
  // Cancelling the prompt clears CreeGalerie even after an earlier confirmation, while NomGalerie
  // keeps its value, which is also the prompt's default text.
  CreeGalerie = nom.has_value();
  if (nom) {
    NomGalerie = *nom;
    EditGal->setText(Q(NomGalerie));
  }
  return CreeGalerie;
}

void TImportTexteDlg::EditLeverClick() {
  // Does nothing until Init has bound a survey list.
  if (!Levers) return;
  if (survey::TLever* l = ChoisitLever(this, *Levers)) {
    NumLever = l;
    EditLever->setText(Q(l->DateTexte()));
  }
}

void TImportTexteDlg::FichierClick() {
  platform::FileDialogOptions options;
  options.Filter = Msg(IdMsg::AppImportTexteFiltre);
  options.InitialFolder = survey::DossierDeTravail();
  const std::optional<platform::FileChoice> choix = platform::Dialogs::Current().OpenFile(options);
  if (!choix) return;
  // Bounded as every import: a file past the size bound is refused from its
  // size, before it is read.
  std::string octets;
  // An empty reason means the file was read; any other reason is shown with the path and the
  // import stops.
  if (const std::string raison = survey::LitFichierBorne(choix->Path, octets); !raison.empty()) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error,
                                             survey::AvecRaison(Msg(IdMsg::ImportImpossibleOuvrir) + choix->Path, raison));
    return;
  }
  ListeVisees = formats::LignesFichierPoints(octets);
  PointsImportes = formats::LitStationsTexte(ListeVisees);
  // NumeroInterneImport is the number of stations read, e.g. 12 parsed stations give 12.
  NumeroInterneImport = static_cast<int>(PointsImportes.size());
  // Answering No leaves the dialog open with the parsed points kept; choosing another file
  // replaces them.
  if (platform::Dialogs::Current().AskYesNo(Msg(IdMsg::AppImportTexteIncorporer)) == platform::Answer::Yes) accept();
}

bool TImportTexteDlg::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == EditLever && evenement->type() == QEvent::MouseButtonRelease) {
    EditLeverClick();
    // Returning true consumes the release, so the line edit itself does not handle it.
    return true;
  }
  return QDialog::eventFilter(objet, evenement);
}

void InstalleDialogueImportTexte() {
  survey::ContexteSurvey().Ports.DialogueImportTexte = [](survey::TCavite& cavite) -> std::optional<survey::TImportTexte> {
    TImportTexteDlg dlg(QApplication::activeWindow());
    dlg.Init(cavite.Levers);
    // Cancel or closing the window gives nullopt; the dialog is accepted only through
    // FichierClick's confirmation.
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    survey::TImportTexte r;
    // The points are moved out of the dialog, which is destroyed when the lambda returns.
    r.Points = std::move(dlg.PointsImportes);
    r.NouvelleGalerie = dlg.CreeGalerie;
    r.NomGalerie = dlg.NomGalerie;
    return r;
  };
}

}  // namespace app
