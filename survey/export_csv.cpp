// The tab-separated export of a cave and the adjustment lines it carries.
#include <iterator>
#include <numbers>
#include <string_view>
#include <utility>

#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/utilitaires.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/compens.h"
#include "survey/export_csv.h"
#include "survey/reseau.h"
#include "survey/sauve_fich_txt.h"

using foundation::IdMsg;
using foundation::Msg;

namespace survey {

namespace {

constexpr size_t ColonnesCsv = 24;

// A field as a spreadsheet reads it back: quoted, its quotes doubled, when it
// holds a tab, a line break or a double quote; appended to the line.
void AjouteChampCsv(std::string& ligne, std::string_view t) {
  if (t.find_first_of("\t\r\n\"") == std::string_view::npos) {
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
std::string LigneCsvTabulee(const std::string& ligne) {
  std::vector<std::string> champs;
  size_t debut = 0;
  for (;;) {
    const size_t tab = ligne.find('\t', debut);
    champs.push_back(ligne.substr(debut, tab == std::string::npos ? std::string::npos : tab - debut));
    if (tab == std::string::npos) break;
    debut = tab + 1;
  }
  return LigneCsv(champs);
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

// The 24 fields of a shot or splay row appended to sortie: the exclusion
// mark, then its texts.  The texts made for the row are given back when the
// shot held none before (every reader of a shot's texts makes them first): a
// cave of 100,000 shots does not keep 23 texts per shot after its export.
// Such a shot makes its texts in the writer's spare set, which goes from row
// to row instead of a set being made and freed for each.
void AjouteLigneVisee(std::string& sortie, TValeurVisee& v, std::string_view marque,
                      const foundation::TMesStringList& commentaire, TTextesVisee& reserve) {
  const bool textesTenus = v.ValeursTxt.Faits();
  if (!textesTenus) std::swap(v.ValeursTxt, reserve);
  v.CreeValeursTxt();
  static const size_t ordre[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 18, 19, 20, 21, 9, 10, 11, 12, 22};
  static_assert(std::size(ordre) + 2 == ColonnesCsv);
  AjouteChampCsv(sortie, marque);
  for (size_t i : ordre) {
    sortie += '\t';
    AjouteChampCsv(sortie, v.ValeursTxt[i]);
  }
  sortie += '\t';
  if (commentaire.size() == 1)
    AjouteChampCsv(sortie, commentaire[0]);
  else if (!commentaire.empty())
    AjouteChampCsv(sortie, CommentaireCsv(commentaire));
  if (!textesTenus) std::swap(v.ValeursTxt, reserve);
}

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
  for (TVisee* v : c.Visees) {
    const bool debut = v->EstDebutGal();
    if (debut) {
      const TGalerie* g = v->GalDeLaVis();
      ajoute(LigneCsv({Msg(IdMsg::ExportGalerie), g ? g->NomGalerie : std::string()}));
    }
    if (v->LeLever && v->LeLever != defaut) {
      const TVisee* avant = v->ViseePreced();
      if (debut || !avant || avant->LeLever != v->LeLever) {
        std::vector<std::string> lever;
        v->LeLever->FichierAjouteLignesLever(lever);
        for (const std::string& l : lever) ajoute(LigneCsvTabulee(l));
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
  TTextesVisee reserve;
  ConstruitCSV(
      *this, [&](std::string&& l) { lignes.push_back(std::move(l)); },
      [&](TValeurVisee& v, std::string_view marque, const foundation::TMesStringList& commentaire) {
        std::string ligne;
        AjouteLigneVisee(ligne, v, marque, commentaire, reserve);
        lignes.push_back(std::move(ligne));
      });
  return lignes;
}

namespace {

// The rows appended to texte, each ended by CR LF; apres is called after
// each row (where a file written while it is built may take the text).
template <class Apres>
void AjouteTexteCSV(TCavite& c, std::string& texte, Apres&& apres) {
  TTextesVisee reserve;
  ConstruitCSV(
      c,
      [&](std::string&& l) {
        texte += l;
        texte += "\r\n";
        apres();
      },
      // A row goes straight into the text.
      [&](TValeurVisee& v, std::string_view marque, const foundation::TMesStringList& commentaire) {
        AjouteLigneVisee(texte, v, marque, commentaire, reserve);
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
    texte += foundation::OteBlancs(foundation::ReelEnStrFixe(p->X, 12, 1));
    texte += '\t';
    texte += foundation::OteBlancs(foundation::ReelEnStrFixe(p->Y, 12, 1));
    texte += '\t';
    texte += foundation::OteBlancs(foundation::ReelEnStrFixe(p->Z, 6, 1));
    texte += '\t';
    AjouteChampCsv(texte, CommentaireCsv(p->Commentaire));
    texte += "\r\n";
  }
  return texte;
}

}  // namespace survey
