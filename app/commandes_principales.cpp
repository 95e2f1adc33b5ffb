// The main window's commands whose work lies in the window itself: the
// renames of the active cave and gallery ("Rectif Désign"), the cave merge
// and the gallery-tree printing ("Gestion Cavités"), the pattern export
// ("Motifs / Fontes"), the user manual and the about box ("Aide"), and the
// rename, deletion and copy of the chosen long section (the sections menu).
#include <QAction>
#include <QTableView>
#include <QMenu>
#include <QToolButton>
#include <memory>
#include <optional>
#include <string>

#include "app/a_propos_dlg.h"
#include "app/commun/commande_connectee.h"
#include "app/commun/protege.h"
#include "app/fiche_principale.h"
#include "app/table/zone_visees.h"
#include "document/contexte_composition.h"
#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/liste_mtf.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/qt/conversions_qt.h"
#include "platform/shell.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"
#include "survey/dossiers.h"
#include "survey/galerie.h"
#include "survey/reseau.h"
#include "survey/textes_windows1252.h"

namespace app {

namespace {

using foundation::IdMsg;
using foundation::Msg;

// The path of a name in a folder given with or without its final '/'.
std::string Dans(const std::string& dossier, const std::string& nom) {
  // An empty folder gives the bare name. Both "doc" and "doc/" with "a" give "doc/a".
  return dossier.empty() || dossier.back() == '/' ? dossier + nom : dossier + "/" + nom;
}

// An answer made only of spaces names nothing.
bool Vide(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// The one-line prompt on a name, RectifEnCours set meanwhile (put back also
// on an exception); the new name, or none when cancelled, blank or
// unchanged.
std::optional<std::string> NouveauNom(const std::string& titre, IdMsg invite, const std::string& nom) {
  std::optional<std::string> r;
  {
    drawing::GardeValeur<bool> rectif(survey::ContexteSurvey().Document.RectifEnCours, true);
    r = survey::DemandeNom(titre, Msg(invite), nom);
  }
  // An empty answer also counts as blank. No name comes back when nothing changed, so callers
  // never mark the document modified for it.
  if (!r || Vide(*r) || *r == nom) return std::nullopt;
  return r;
}

}  // namespace

void TFichePrincipale::InstalleCommandesFenetre() {
  // Actions are looked up by object name among the window's children.
  const auto action = [this](const char* nom) { return findChild<QAction*>(QString::fromLatin1(nom)); };
  Connecte(action("RectifCavite"), [this] { RectifCaviteClick(); });
  Connecte(action("RectifGalerie"), [this] { RectifGalerieClick(); });
  Connecte(action("ImpressionArbre"), [this] { zone_->ImprimeArbreGaleriesClick(); });
  Connecte(action("FusionCavites"), [this] { FusionCavitesClick(); });
  Connecte(action("MotifsExporter"), [this] { MotifsExporterClick(); });
  Connecte(action("ModeEmploi"), [this] { ModeEmploiClick(); });
  Connecte(action("APropos"), [this] { AProposClick(); });

  // The sections menu: rename, delete (never the cave's first long section)
  // and copy the chosen section; the table shows the menu before any row
  // was selected.
  const auto entree = [this](const char* nom, IdMsg texte, void (TFichePrincipale::*commande)()) {
    QAction* a = popUpMenuCoupes_->addAction(platform::qt::Q(Msg(texte)));
    a->setObjectName(QString::fromLatin1(nom));
    ConnecteCommande(a, &QAction::triggered, this, [this, commande] { (this->*commande)(); });
    return a;
  };
  // The import entry is taken out and appended again, so it stays last after the three new
  // entries.
  QAction* importCoupe = action("ImportCoupe");
  popUpMenuCoupes_->removeAction(importCoupe);
  entree("RenommerCoupe", IdMsg::AppMnuRenommerCoupe, &TFichePrincipale::RenommeCoupeClick);
  QAction* supprimer = entree("SupprimerCoupe", IdMsg::AppMnuSupprimerCoupe, &TFichePrincipale::SupprimeCoupeClick);
  entree("CopierCoupe", IdMsg::AppMnuCopierCoupe, &TFichePrincipale::CopieCoupeClick);
  popUpMenuCoupes_->addAction(importCoupe);
  // The delete entry's state is recomputed each time the menu opens. It follows the cave and
  // section chosen at that moment and is enabled only when the chosen section sits after index 0.
  connect(popUpMenuCoupes_, &QMenu::aboutToShow, this, [this, supprimer] {
    const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(ReseauSurvey() ? ReseauSurvey()->LaCaviteActive : nullptr);
    supprimer->setEnabled(annexe && annexe->LeDessinAlti && annexe->LesCoupesLong.IndexOf(annexe->LeDessinAlti) > 0);
  });
  zone_->FixeMenuSansLigne(popUpMenuCoupes_);
}

// Surface caves keep their name.
void TFichePrincipale::RectifCaviteClick() {
  Protege([this] {
    survey::TReseau* r = ReseauSurvey();
    survey::TCavite* c = r ? r->LaCaviteActive : nullptr;
    if (!c || c->EstSurface) return;
    const auto nom = NouveauNom(Msg(IdMsg::AppRectifCaviteTitre), IdMsg::AppRectifCaviteInvite, c->NomCavite);
    if (!nom) return;
    c->NomCavite = *nom;
    // The cave list, the modified flag and the gallery tree are updated only after a real rename.
    AfficheListeCavites(false);
    survey::ContexteSurvey().Document.DocumentModifie = true;
    zone_->AfficheArbreGaleries();
  });
  // These run after Protege returns, whichever way the lambda left. The save menu then matches the
  // modified flag, and the focus goes back to the shots table.
  MajMnuSauve();
  zone_->VisuVisees()->setFocus();
}

void TFichePrincipale::RectifGalerieClick() {
  Protege([this] {
    survey::TReseau* r = ReseauSurvey();
    survey::TCavite* c = r ? r->LaCaviteActive : nullptr;
    survey::TGalerie* g = c ? c->LaGalerieActive : nullptr;
    if (!g) return;
    // Same prompt as for the cave, but on the active cave's active gallery. A rename refreshes
    // only the gallery list.
    const auto nom = NouveauNom(Msg(IdMsg::AppRectifGalerieTitre), IdMsg::AppRectifGalerieInvite, g->NomGalerie);
    if (!nom) return;
    g->NomGalerie = *nom;
    zone_->AfficheGaleries();
    survey::ContexteSurvey().Document.DocumentModifie = true;
  });
  MajMnuSauve();
  zone_->VisuVisees()->setFocus();
}

void TFichePrincipale::FusionCavitesClick() {
  Protege([this] {
    survey::TReseau* r = ReseauSurvey();
    // When FusionneCavites reports false, the document stays unmodified and the cave list is not
    // rebuilt.
    if (!r || !r->FusionneCavites()) return;
    survey::ContexteSurvey().Document.DocumentModifie = true;
    AfficheListeCavites(true);
  });
  MajMnuSauve();
}

void TFichePrincipale::MotifsExporterClick() {
  Protege([] {
    // The current library is written beside the document, under the document's path with its
    // extension changed to .mtf. Nothing is written when there is no library or the document has
    // no file name yet.
    drawing::tListeMtf* bibliotheque = document::ContexteComposition().BibliothequeCourante;
    const std::string& document = survey::ContexteSurvey().Document.NomFichierCourant;
    if (!bibliotheque || document.empty()) return;
    drawing::EcritFichierMtf(platform::ChangeExtension(document, ".mtf"), *bibliotheque);
  });
}

std::string CheminModeEmploi(const std::string& dossierProgramme, const std::string& dossierDocuments) {
  // The manual in the program folder comes first. Next is the catalogue-named file under the
  // Documents folder's "Gravelune" subfolder. When neither exists, the program-folder path is
  // returned so the caller can report it.
  const std::string livre = Dans(Dans(dossierProgramme, DossierModeEmploi), "index.html");
  if (platform::FileExists(livre)) return livre;
  const std::string utilisateur = Dans(Dans(dossierDocuments, "Gravelune"), Msg(IdMsg::AppModeEmploiFichier));
  return platform::FileExists(utilisateur) ? utilisateur : livre;
}

void OuvreModeEmploi(const std::string& dossierProgramme, const std::string& dossierDocuments) {
  const std::string chemin = CheminModeEmploi(dossierProgramme, dossierDocuments);
  // Two different warnings: the file is missing, or it exists but the shell did not open it. The
  // path is substituted into either message.
  IdMsg message = IdMsg::AppModeEmploiAbsent;
  if (platform::FileExists(chemin)) {
    if (platform::Shell::Current().OpenDocument(chemin) == platform::OpenResult::Opened) return;
    message = IdMsg::AppModeEmploiNonOuvert;
  }
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning,
                                           foundation::RemplaceMarques(Msg(message), {chemin}));
}

void TFichePrincipale::ModeEmploiClick() {
  Protege([] { OuvreModeEmploi(survey::DossierExecutable(), platform::DocumentsFolder()); });
}

void TFichePrincipale::AProposClick() {
  // Runs modally on the stack and is destroyed when closed.
  Protege([this] { TAboutBox(this).exec(); });
}

// --- The sections menu ----------------------------------------------------------------------

drawing::TDonneesCoupeLong* TFichePrincipale::CoupeChoisie() const {
  // The chosen section is the active cave's LeDessinAlti. There is none without a network, an
  // active cave or its drawing annex.
  survey::TReseau* r = ReseauSurvey();
  const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(r ? r->LaCaviteActive : nullptr);
  return annexe ? annexe->LeDessinAlti : nullptr;
}

void TFichePrincipale::RenommeCoupeClick() {
  Protege([this] {
    drawing::TDonneesCoupeLong* coupe = CoupeChoisie();
    if (!coupe) return;
    // The prompt has an empty title and uses the current designation as the starting text.
    const auto nom = NouveauNom(std::string(), IdMsg::AppCoupeNouvelleDesignation, coupe->DesignCoupe);
    if (!nom) return;
    coupe->DesignCoupe = *nom;
    // The sections menu is rebuilt so it shows the new designation.
    zone_->MajMenuCoupes();
    survey::ContexteSurvey().Document.DocumentModifie = true;
  });
  MajMnuSauve();
}

void TFichePrincipale::SupprimeCoupeClick() {
  Protege([this] {
    survey::TReseau* r = ReseauSurvey();
    drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(r ? r->LaCaviteActive : nullptr);
    drawing::TDonneesCoupeLong* coupe = annexe ? annexe->LeDessinAlti : nullptr;
    // With no section the position is -1, which the next test rejects along with 0.
    const int position = coupe ? annexe->LesCoupesLong.IndexOf(coupe) : -1;
    // The cave's first long section is its oriented elevation: it stays.
    if (position <= 0) return;
    // The question is the catalogue prefix followed by the section's designation.
    if (platform::Dialogs::Current().AskYesNo(Msg(IdMsg::AppCoupeSupprimer) + coupe->DesignCoupe) != platform::Answer::Yes)
      return;
    // The section just before becomes the chosen one before the delete, so LeDessinAlti never
    // points at the removed section. Deleting index 2 chooses index 1.
    annexe->LeDessinAlti = annexe->UneCoupeLong(position - 1);
    annexe->SupprimeCoupeLong(position);
    zone_->MajMenuCoupes();
    survey::ContexteSurvey().Document.DocumentModifie = true;
  });
  MajMnuSauve();
}

void TFichePrincipale::CopieCoupeClick() {
  Protege([this] {
    survey::TReseau* r = ReseauSurvey();
    survey::TCavite* c = r ? r->LaCaviteActive : nullptr;
    drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
    drawing::TDonneesCoupeLong* coupe = annexe ? annexe->LeDessinAlti : nullptr;
    if (!coupe) return;
    // The copy gets the catalogue suffix on its designation and is tied to the active cave and its
    // shots. Add takes ownership of the copy, and the pointer it returns makes the copy the chosen
    // section.
    std::unique_ptr<drawing::TDonneesCoupeLong> copie = drawing::DupliqueCoupeLong(*coupe);
    copie->DesignCoupe += Msg(IdMsg::AppCoupeCopie);
    copie->DefCaviteProprio(c);
    copie->DefViseesDeRef(&c->Visees);
    annexe->LeDessinAlti = annexe->LesCoupesLong.Add(std::move(copie));
    zone_->MajMenuCoupes();
    survey::ContexteSurvey().Document.DocumentModifie = true;
  });
  MajMnuSauve();
}

}  // namespace app
