#include "app/document/gestion_document.h"

#include <exception>
#include <stdexcept>

#include "app/commun/config_generale.h"
#include "formats/import/import_fichier_autre.h"
#include "foundation/catalogue.h"
#include "foundation/codage.h"
#include "foundation/utilitaires.h"
#include "platform/dialogs.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "survey/contexte_document.h"
#include "survey/fichier_reseau.h"
#include "app/commun/contexte_app.h"
#include "formats/contexte_formats.h"
#include "survey/contexte_survey.h"

namespace app {
namespace {

using foundation::IdMsg;
using foundation::Msg;
using foundation::RemplaceMarques;

}  // namespace

std::string CheminLigneCommande(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {};
  std::string chemin = arguments.front();
  for (size_t i = 1; i < arguments.size(); ++i) chemin += " " + arguments[i];
  if (foundation::EnMajuscules(platform::ExtensionOf(chemin)) == ".CFG") chemin = platform::ChangeExtension(chemin, ".cav");
  return chemin;
}

std::string CheminSauvegarde(const std::string& chemin) { return platform::ChangeExtension(chemin, ".$$$Cav"); }

std::string CheminFichierConfig(const std::string& chemin) { return platform::ChangeExtension(chemin, ".CFG"); }

TGestionDocument::TGestionDocument(FabriqueDocument fabrique) : fabrique_(std::move(fabrique)) {}

TGestionDocument::~TGestionDocument() {
  if (garderALaFin_ && reseau_) {
    // Reachable from this static until the process is gone (see the header);
    // no context may hold it, as a context is set aside and restored.
    static auto* gardes = new std::vector<std::unique_ptr<DocumentReseau>>;  // outside the contexts: the ending process's
    if (platform::FileLock* verrou = reseau_->VerrouFichier()) verrou->Release();
    gardes->push_back(std::move(reseau_));
    return;
  }
  LibereReseau();
}

void TGestionDocument::LibereReseau() { reseau_.reset(); }

void TGestionDocument::GardeReseauJusquALaFin() { garderALaFin_ = true; }

void TGestionDocument::NouveauReseau() {
  LibereReseau();
  reseau_ = fabrique_();
  survey::ContexteSurvey().Affichage.ColonnesTopofil = ContexteApp().Config.SaisieTopofil;
  survey::ContexteSurvey().Document.DemandeNomFichier = false;
  survey::ContexteSurvey().Document.FichierImporte.clear();
}

bool TGestionDocument::LectureSeule() const { return reseau_ && reseau_->LectureSeule(); }

bool TGestionDocument::LitFichier(const std::string& chemin) {
  if (!reseau_) reseau_ = fabrique_();
  // The network reads its own file, with its lock and its messages.
  return reseau_->LitFichier(chemin);
}

// The open document steps aside, whole (network with its lock and flags, the
// document state), while another is read or imported into a fresh network: it comes
// back as it was when that fails, and goes when the new one takes its place.
class TGestionDocument::MiseDeCote {
 public:
  // relu: the path about to be read; the lock the open document holds on
  // that same file is let go meanwhile, so that the reading does not take it
  // for another instance's.
  MiseDeCote(TGestionDocument& g, const std::string& relu)
      : g_(g), avant_(survey::ContexteSurvey().Document), ancien_(std::move(g.reseau_)), relu_(relu) {
    if (!relu.empty() && ancien_) tenu_ = ancien_->VerrouFichier();
    relache_ = tenu_ && tenu_->Held() && tenu_->Covers(relu);
    if (relache_) tenu_->Release();
  }

  // Runs the reading under its own computation state; when it fails, or a
  // programming error stops it, the open document is back first.
  bool Essaie(const std::function<bool()>& lecture) {
    bool ok = false;
    {
      survey::GardeContexteCalcul calcul;
      try {
        ok = lecture();
      } catch (const std::exception&) {
        Retablit();
        throw;
      }
    }
    if (!ok) Retablit();
    return ok;
  }

  // The new document takes the open one's place.
  void Remplace(const std::function<void()>& avantRemplacement) {
    if (avantRemplacement) avantRemplacement();
    ancien_.reset();
    g_.reseau_->RendCourant();
  }

 private:
  void Retablit() {
    // The fresh network goes with any lock it took; the file let go is held
    // again.
    g_.reseau_.reset();
    if (relache_) tenu_->Take(relu_);
    g_.reseau_ = std::move(ancien_);
    if (g_.reseau_) g_.reseau_->RendCourant();
    survey::ContexteSurvey().Document = avant_;
  }

  TGestionDocument& g_;
  const survey::ContexteDocument avant_;
  std::unique_ptr<DocumentReseau> ancien_;
  const std::string relu_;
  platform::FileLock* tenu_ = nullptr;
  bool relache_ = false;
};

bool TGestionDocument::OuvreDocument(const std::string& chemin, const std::function<void()>& avantRemplacement) {
  survey::ContexteDocument& doc = survey::ContexteSurvey().Document;
  MiseDeCote ouvert(*this, chemin);
  const bool ok = ouvert.Essaie([&] {
    reseau_ = fabrique_();
    doc.NomFichierCourant = chemin;
    doc.CaviteRappelee = -1;
    doc.DemandeNomFichier = false;
    doc.FichierImporte.clear();
    return LitFichier(chemin);
  });
  if (!ok) return false;
  ouvert.Remplace(avantRemplacement);
  survey::ContexteSurvey().Affichage.ColonnesTopofil = ContexteApp().Config.SaisieTopofil;
  if (const FichierRecent* f = ChercheFichierRecent(ContexteApp().Config.ListeDerniersFichiers, chemin)) doc.CaviteRappelee = f->Cavite;
  AfficheListeCavites(*reseau_, doc.CaviteRappelee);
  LitFichierConfig();
  MajDerniersFichiers();
  return true;
}

bool TGestionDocument::OuvrirAutre(const std::string& chemin, int type) {
  survey::ContexteDocument& doc = survey::ContexteSurvey().Document;
  const bool modifie = doc.DocumentModifie;
  bool nouveau = false;
  if (!reseau_) {
    reseau_ = fabrique_();
    nouveau = true;
  }
  bool ok = false;
  formats::ContexteFormats().Import.RaisonAbandon.clear();
  formats::ContexteFormats().Import.AbandonChoisi = false;
  try {
    ok = reseau_->ImporteFichierAutre(chemin, type, false);
  } catch (const std::runtime_error& erreur) {
    // The reason joins the message of the abandoned import.
    if (formats::ContexteFormats().Import.RaisonAbandon.empty())
      formats::ContexteFormats().Import.RaisonAbandon = erreur.what();
    ok = false;
  } catch (const std::exception&) {
    // The import put the document back; a network made for it goes.
    if (nouveau) LibereReseau();
    doc.DocumentModifie = modifie;
    throw;
  }
  if (ok) {
    if (nouveau) {
      const std::string cavite = reseau_->NomCavite(reseau_->CaviteActive());
      std::string nom = cavite;
      if (!foundation::NomFichierNouveauValide(cavite)) {
        nom = platform::FileNameOf(chemin);
        nom = nom.substr(0, nom.find('.'));
      }
      reseau_->FixeNom(nom);
      doc.NomFichierCourant = platform::ChangeExtension(chemin, ".cav");
      doc.DemandeNomFichier = true;
      doc.FichierImporte = chemin;
    }
  } else {
    // With the reason the import knows and has not said yet; nothing when
    // the user chose to end it.
    if (!formats::ContexteFormats().Import.AbandonChoisi)
      platform::Dialogs::Current().ShowMessage(
          platform::MessageKind::Error,
          survey::AvecRaison(Msg(IdMsg::AppImportationAbandonnee), formats::ContexteFormats().Import.RaisonAbandon));
    if (nouveau) LibereReseau();
  }
  doc.DocumentModifie = ok || modifie;
  return ok;
}

bool TGestionDocument::OuvreAutreDocument(const std::string& chemin, int type,
                                          const std::function<void()>& avantRemplacement) {
  MiseDeCote ouvert(*this, std::string());
  const bool ok = ouvert.Essaie([&] {
    survey::ContexteSurvey().Document.DocumentModifie = false;
    return OuvrirAutre(chemin, type);
  });
  if (!ok) return false;
  ouvert.Remplace(avantRemplacement);
  return true;
}

bool TGestionDocument::EnregistreReseau(const std::string& chemin) { return reseau_ && reseau_->EnregistreFichier(chemin); }

bool TGestionDocument::EnregistreReseauSous() {
  // The network's save command writes the companion file too; the recent
  // list is the settings'.
  if (!reseau_ || !reseau_->EnregistreFichierSous()) return false;
  MajDerniersFichiers();
  return true;
}

bool TGestionDocument::LitFichierConfig() { return reseau_ && reseau_->LitFichierConfig(); }

bool TGestionDocument::EcritFichierConfig() { return reseau_ && reseau_->EcritFichierConfig(); }

bool TGestionDocument::DemandeEnregistrement(bool listeViseesPrete, const std::function<bool()>& enregistre) {
  if (!listeViseesPrete) return false;
  survey::ContexteDocument& doc = survey::ContexteSurvey().Document;
  if (!reseau_ || !doc.DocumentModifie) return true;
  // A network never saved has no file yet: its path is only the name its
  // first save proposes, maybe that of another document beside its source.
  std::string modifie;
  if (!doc.DemandeNomFichier)
    modifie = RemplaceMarques(Msg(IdMsg::AppFichierModifie), {doc.NomFichierCourant});
  else if (!doc.FichierImporte.empty())
    modifie = RemplaceMarques(Msg(IdMsg::AppReseauImporteModifie), {reseau_->Nom(), doc.FichierImporte});
  else
    modifie = RemplaceMarques(Msg(IdMsg::AppReseauNouveauModifie), {reseau_->Nom()});
  const std::string question = modifie + "\n" + Msg(IdMsg::AppVoulezVousEnregistrer);
  switch (platform::Dialogs::Current().AskYesNoCancel(question)) {
    case platform::Answer::Yes:
      return enregistre ? enregistre() : EnregistreReseauSous();
    case platform::Answer::No:
      doc.DocumentModifie = false;
      doc.NomFichierCourant.clear();
      return true;
    default:
      return false;
  }
}

bool TGestionDocument::MajDerniersFichiers() {
  if (!reseau_) return false;
  return AjouteFichierRecent(ContexteApp().Config.ListeDerniersFichiers, survey::ContexteSurvey().Document.NomFichierCourant,
                             reseau_->CaviteActive());
}

EtatDocument TGestionDocument::Etat() const {
  EtatDocument e;
  const survey::ContexteDocument& doc = survey::ContexteSurvey().Document;
  e.DemandeNomFichier = doc.DemandeNomFichier;
  e.DocumentModifie = doc.DocumentModifie;
  if (!reseau_) return e;
  e.Reseau = true;
  e.NombreCavites = static_cast<int32_t>(reseau_->NomsCavites().size());
  const int32_t active = reseau_->CaviteActive();
  if (active >= 0 && active < e.NombreCavites) {
    e.ViseesCaviteActive = reseau_->NombreVisees(active);
    e.EntreesCaviteActive = reseau_->NombreEntrees(active);
  }
  e.PointsSurface = reseau_->NombrePointsSurface();
  return e;
}

}  // namespace app
