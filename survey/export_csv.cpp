// The tab-separated export of a cave and the adjustment lines it carries.
#include <algorithm>
#include <iterator>
#include <numbers>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/utilitaires.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/compens.h"
#include "survey/contexte_survey.h"
#include "survey/export_csv.h"
#include "survey/formate_visee.h"
#include "survey/lever.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/sauve_fich_txt.h"

using foundation::IdMsg;
using foundation::Msg;

namespace survey {

namespace {

constexpr size_t ColonnesCsv = 24;

// Whether a field holds a tab, a line break or a double quote (most hold
// none of the four: one look at each byte).
bool AQuoter(std::string_view t) {
  return std::any_of(t.begin(), t.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n' || c == '"'; });
}

// A field as a spreadsheet reads it back: quoted, its quotes doubled, when it
// must be; appended to the line.
void AjouteChampCsv(std::string& ligne, std::string_view t) {
  if (!AQuoter(t)) {
    ligne += t;
    return;
  }
  ligne += '"';
  for (char c : t) {
    if (c == '"') ligne += '"';
    ligne += c;
  }
  ligne += '"';
}

std::string ChampCsv(const std::string& t) {
  std::string r;
  AjouteChampCsv(r, t);
  return r;
}

std::string LigneCsv(const std::vector<std::string>& champs) {
  std::string l;
  for (size_t i = 0; i < champs.size(); ++i) {
    if (i) l += '\t';
    AjouteChampCsv(l, champs[i]);
  }
  return l;
}

// A line built by another routine with its fields already separated by tabs:
// each field is quoted when it must be.
std::string LigneCsvTabulee(std::string_view ligne) {
  std::string l;
  l.reserve(ligne.size());
  for (size_t debut = 0;;) {
    const size_t tab = ligne.find('\t', debut);
    AjouteChampCsv(l, ligne.substr(debut, tab == std::string_view::npos ? std::string_view::npos : tab - debut));
    if (tab == std::string_view::npos) break;
    l += '\t';
    debut = tab + 1;
  }
  return l;
}

// A comment as one field: its lines joined by CR LF, without a trailing break.
std::string CommentaireCsv(const foundation::TMesStringList& lignes) {
  std::string t;
  for (size_t i = 0; i < lignes.size(); ++i) {
    if (i) t += "\r\n";
    t += lignes[i];
  }
  return t;
}

// The texts of a shot or a splay appended to a row as its fields, each
// after a tab (a number's text holds no character a field quotes).
class TSortieCsv {
 public:
  explicit TSortieCsv(std::string& ligne) : ligne_(ligne) {}
  void Texte(std::string_view t) {
    ligne_ += '\t';
    AjouteChampCsv(ligne_, t);
  }
  // A field built in place at the end of the row, then quoted when it must
  // be.
  std::string& Construit() {
    ligne_ += '\t';
    debut_ = ligne_.size();
    return ligne_;
  }
  void Fin() {
    const std::string_view champ = std::string_view(ligne_).substr(debut_);
    if (!AQuoter(champ)) return;
    const std::string t(champ);
    ligne_.resize(debut_);
    AjouteChampCsv(ligne_, t);
  }
  void Nombre(double valeur, int decimales) {
    ligne_ += '\t';
    foundation::AjouteReel(ligne_, valeur, decimales);
  }
  void Vide() { ligne_ += '\t'; }

 private:
  std::string& ligne_;
  size_t debut_ = 0;
};

// The 24 fields of a shot or splay row appended to sortie: the exclusion
// mark, then the texts of the shot's row (formate_visee.h), then the
// comment.
//
// A shot that holds its texts (the table shows it) makes them again and the
// row takes them, so that they stay current as before; so does a shot of
// another kind, with its own texts.  Any other shot is reduced and its
// texts written straight into the row by the routine that makes the display
// texts: a cave of 100,000 shots makes no text per field and keeps no texts
// after its export.
class TEcrivainVisees {
 public:
  void Ecrit(std::string& sortie, TValeurVisee& v, std::string_view marque,
             const foundation::TMesStringList& commentaire) {
    AjouteChampCsv(sortie, marque);
    if (v.ValeursTxt.Faits() || (typeid(v) != typeid(TVisee) && typeid(v) != typeid(TViseeHabi))) {
      EcritTextes(sortie, v);
    } else {
      TSortieCsv champs(sortie);
      if (v.EstHabi)
        format_.Habi(static_cast<TViseeHabi&>(v), champs);
      else
        format_.Principale(static_cast<TVisee&>(v), champs);
    }
    sortie += '\t';
    if (commentaire.size() == 1)
      AjouteChampCsv(sortie, commentaire[0]);
    else if (!commentaire.empty())
      AjouteChampCsv(sortie, CommentaireCsv(commentaire));
  }

 private:
  static_assert(std::size(OrdreTextesVisee) + 2 == ColonnesCsv);

  // The shot's texts made (in the spare set when it held none) and written.
  void EcritTextes(std::string& sortie, TValeurVisee& v) {
    const bool textesTenus = v.ValeursTxt.Faits();
    if (!textesTenus) std::swap(v.ValeursTxt, reserve_);
    v.CreeValeursTxt();
    for (size_t i : OrdreTextesVisee) {
      sortie += '\t';
      AjouteChampCsv(sortie, v.ValeursTxt[i]);
    }
    if (!textesTenus) std::swap(v.ValeursTxt, reserve_);
  }

  TFormateVisee format_;
  TTextesVisee reserve_;
};

std::string Reel(double x, int largeur, int decimales) {
  return foundation::OteBlancs(foundation::ReelEnStr(x, largeur, decimales));
}

std::string PointEtGalerie(const TPointSpeleo* p) {
  if (!p) return {};
  if (p->EstPointSurface()) return Msg(IdMsg::ExportCompensSurface) + p->DesignPTopo;
  return p->DesignPTopo + " / " + NomGalerieDuPoint(p);
}

}  // namespace

void AjouteLignesCompensations(const TReseau& reseau, const TCavite* cavite, std::vector<std::string>& lignes) {
  bool premiere = true;
  for (const TCompens* a : reseau.Compensations) {
    if (!a || a->EstEntreeScnd || !cavite || a->TheCavite() != cavite) continue;
    if (premiere) lignes.push_back(Msg(IdMsg::ExportCompensationsUtilisees));
    premiere = false;
    std::string l = Msg(IdMsg::ExportCompensPointDebut) + "\t" + PointEtGalerie(a->PtDebut);
    l += "\t" + Msg(IdMsg::ExportCompensPointFin) + "\t" + (a->PtFin ? a->PtFin->DesignPTopo + " / " + NomGalerieDuPoint(a->PtFin) : std::string());
    l += "\t" + Msg(IdMsg::ExportCompensPointSurface) + "\t" + (a->PtJuste ? a->PtJuste->DesignPTopo : std::string());
    l += "\t" + NomTypeCompens(a->typeCompens);
    const TValeurCompens* v = a->Valeur.get();
    const double coeffLong = v ? static_cast<double>(v->CoeffLong) : 1;
    const double angle = v ? static_cast<double>(v->CorrectAngle) : 0;
    const double haut = v ? static_cast<double>(v->CoeffHaut) : 0;
    if (a->typeCompens != CompensAlti) {
      l += "\t" + Msg(IdMsg::ExportCorrectionLongueurs) + "\t" +
           foundation::OteBlancs(foundation::ReelEnStrFixe((coeffLong - 1) * 1000, 20, 2)) + Msg(IdMsg::CompensMmParM);
      l += "\t" + Msg(IdMsg::ExportCorrectionAzimut) + "\t" +
           foundation::OteBlancs(foundation::ReelEnStrFixe(angle * 200 / std::numbers::pi, 20, 5)) +
           Msg(IdMsg::ExportGrades);
    }
    if (a->typeCompens != CompensPlani)
      l += "\t" + Msg(IdMsg::ExportCorrectionAlti) + "\t" +
           foundation::OteBlancs(foundation::ReelEnStrFixe(haut * 1000, 20, 2)) + Msg(IdMsg::CompensMmParM);
    lignes.push_back(std::move(l));
  }
}

namespace {

// The lines of the CSV export of a cave, handed one by one to ajoute; the
// shot and splay rows are appended by ecritVisee, which is given the row's
// writer (a routine of the output text) to call.
template <class Ajoute, class EcritVisee>
void ConstruitCSV(TCavite& c, Ajoute&& ajoute, EcritVisee&& ecritVisee) {
  const TReseau* reseau = c.ReseauProprio;
  ajoute(LigneCsv({Msg(IdMsg::ExportCavite), c.NomCavite}));
  ajoute(Msg(IdMsg::ExportSystemeCoordonnees) + ChampCsv(reseau ? reseau->ProjectStr() : std::string()));
  if (reseau) {
    std::vector<std::string> compens;
    AjouteLignesCompensations(*reseau, &c, compens);
    for (const std::string& l : compens) ajoute(LigneCsvTabulee(l));
  }
  ajoute(std::string(Msg(IdMsg::ExportEnTeteCsv)));
  if (const TPointSpeleo* e = c.LEntree()) {
    std::vector<std::string> champs(ColonnesCsv);
    champs[0] = Msg(IdMsg::ExportCoordonneesEntree);
    champs[2] = e->DesignPTopo;
    champs[18] = Reel(e->X, 12, 1);
    champs[19] = Reel(e->Y, 12, 1);
    champs[20] = Reel(e->Z, 6, 1);
    champs[23] = CommentaireCsv(e->Commentaire);
    ajoute(LigneCsv(champs));
  }
  const TLever* defaut = LeverParDefaut();
  // A trip's lines depend on the trip alone, which nothing changes while
  // the rows are written: each trip's are made once, and written again
  // wherever its shots start again.
  std::unordered_map<const TLever*, std::vector<std::string>> lignesLevers;
  for (TVisee* v : c.Visees) {
    const bool debut = v->EstDebutGal();
    if (debut) {
      const TGalerie* g = v->GalDeLaVis();
      ajoute(LigneCsv({Msg(IdMsg::ExportGalerie), g ? g->NomGalerie : std::string()}));
    }
    if (v->LeLever && v->LeLever != defaut) {
      const TVisee* avant = v->ViseePreced();
      if (debut || !avant || avant->LeLever != v->LeLever) {
        auto [it, nouveau] = lignesLevers.try_emplace(v->LeLever);
        if (nouveau) {
          std::vector<std::string> lever;
          v->LeLever->FichierAjouteLignesLever(lever);
          for (const std::string& l : lever) it->second.push_back(LigneCsvTabulee(l));
        }
        for (const std::string& l : it->second) ajoute(l);
      }
    }
    static const foundation::TMesStringList sansCommentaire;
    const foundation::TMesStringList& commentaire = v->PtCalc ? v->PtCalc->Commentaire : sansCommentaire;
    ecritVisee(*v, v->EstExclue() ? "E" : "", commentaire);
    for (TViseeHabi* h : v->ViseesHabi) ecritVisee(*h, "", h->CommentVisee);
  }
}

}  // namespace

std::vector<std::string> TCavite::LignesFichierCSV() {
  std::vector<std::string> lignes;
  TEcrivainVisees ecrivain;
  ConstruitCSV(
      *this, [&](std::string_view l) { lignes.emplace_back(l); },
      [&](TValeurVisee& v, std::string_view marque, const foundation::TMesStringList& commentaire) {
        std::string ligne;
        ecrivain.Ecrit(ligne, v, marque, commentaire);
        lignes.push_back(std::move(ligne));
      });
  return lignes;
}

namespace {

// The rows appended to texte, each ended by CR LF; apres is called after
// each row (where a file written while it is built may take the text).
template <class Apres>
void AjouteTexteCSV(TCavite& c, std::string& texte, Apres&& apres) {
  TEcrivainVisees ecrivain;
  ConstruitCSV(
      c,
      [&](std::string_view l) {
        texte += l;
        texte += "\r\n";
        apres();
      },
      // A row goes straight into the text.
      [&](TValeurVisee& v, std::string_view marque, const foundation::TMesStringList& commentaire) {
        ecrivain.Ecrit(texte, v, marque, commentaire);
        texte += "\r\n";
        apres();
      });
}

}  // namespace

std::string TCavite::TexteFichierCSV() {
  std::string texte;
  // About 130 bytes a row.
  texte.reserve(static_cast<size_t>(Visees.Count()) * 160 + 4096);
  AjouteTexteCSV(*this, texte, [] {});
  return texte;
}

void EcritTexteCSV(TCavite& cavite, TSauveFichTxt& fichier) {
  AjouteTexteCSV(cavite, fichier.Texte, [&] { fichier.VideTexteSiPlein(); });
}

bool TCavite::GenereFichierCSV() {
  // The save dialog of the CSV files, with the export's own failure message.
  class Csv : public TSauveFichTxt {
   public:
    bool Enregistre(const std::string& nom) {
      Options.Filter = Msg(IdMsg::FiltreFichiers) + "csv|*.csv";
      Options.DefaultExtension = "csv";
      return Dialogue(nom);
    }
  } fichier;
  fichier.Texte = TexteFichierCSV();
  if (!fichier.Enregistre(NomCavite)) return false;
  platform::Dialogs& d = platform::Dialogs::Current();
  if (!fichier.EcritLignes(fichier.FileName, Encodage::Windows1252)) {
    d.ShowMessage(platform::MessageKind::Error,
                  foundation::RemplaceMarques(Msg(IdMsg::ExportEchec), {NomCavite + ".csv"}));
    return false;
  }
  d.ShowMessage(platform::MessageKind::Information, Msg(IdMsg::FichierEnregistreSous) + fichier.FileName);
  return true;
}

std::string TCavite::TexteFichierPoints() const {
  std::string texte;
  const int fin = IndexFinCavite();
  texte.reserve(static_cast<size_t>(fin + 1) * 48);
  for (int i = 0; i <= fin; ++i) {
    const TPointSpeleo* p = LePoint(i);
    if (!p) continue;
    AjouteChampCsv(texte, p->DesignPTopo);
    texte += '\t';
    // Each value whole, one decimal: a depth of -1234.56 does not fit the
    // 6 characters of its column and is written -1234.6, not cut.
    texte += foundation::OteBlancs(foundation::ReelEnStr(p->X, 12, 1));
    texte += '\t';
    texte += foundation::OteBlancs(foundation::ReelEnStr(p->Y, 12, 1));
    texte += '\t';
    texte += foundation::OteBlancs(foundation::ReelEnStr(p->Z, 6, 1));
    texte += '\t';
    AjouteChampCsv(texte, CommentaireCsv(p->Commentaire));
    texte += "\r\n";
  }
  return texte;
}

}  // namespace survey
