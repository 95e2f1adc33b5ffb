/*
 * Writes the shots a user picks from the active cave as a tab-separated ".cave" text file.
 * ExporteQave gets the shots from the selection window, then EcritFichierQave numbers the stations
 * with NumeroteStationsQave, which stores each name in the station's export names, and only then
 * builds the lines with LignesFichierQave, which reads those names back. Building lines before
 * numbering would write stale or empty names. The numbering also overwrites each chosen shot's
 * Marque, using it as a scratch flag.
 */
#include "formats/export/qave/export_qave.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "formats/export/choix_visees.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/point_topo.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/dossiers.h"
#include "survey/fichier_reseau.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/sauve_fich_txt.h"
#include "survey/visee.h"

namespace formats {

using foundation::IdMsg;
using foundation::Msg;
using survey::TPointSpeleo;
using survey::TVisee;
using survey::TViseeHabi;

namespace {

// 180 / pi, turning the computed azimuths and slopes from radians into degrees.
constexpr double DegresParRadian = 57.295779513082320877;
// Every station name in the file follows this prefix, so station "2.3" is written "100.2.3".
const char* const PrefixeQave = "100.";

void Nomme(TPointSpeleo& p, const std::string& prefixe, int32_t numero) {
  p.NomsExport().PrefQave = prefixe;
  p.NomsExport().NumQave = numero;
  // NomQave joins prefix and number with a dot, so prefix "2" and number 3 give "2.3", and an
  // empty prefix with 0 gives "0".
  p.NomsExport().DesignVTopo = NomQave(p);
}

void Efface(TPointSpeleo* p) {
  if (!p) return;
  p->NomsExport().PrefQave.clear();
  p->NomsExport().NumQave = 0;
  p->NomsExport().DesignVTopo.clear();
}

std::string NomFichier(const TPointSpeleo* p) {
  // A missing station gives the bare prefix "100.".
  return PrefixeQave + (p ? p->NomsExport().DesignVTopo : std::string());
}

// Two decimals within the given width, with the padding blanks stripped.
std::string Nombre(double x, int largeur) { return foundation::OteBlancs(foundation::ReelEnStr(x, largeur, 2)); }

// One record: the three name fields, the main-shot flag, then length, azimuth and slope in
// degrees, each followed by a tab, the last one included.
std::string Champs(const std::string& a, const std::string& b, const std::string& c, bool principale,
                   const survey::TValeurVisee& v) {
  std::string l;
  l.reserve(a.size() + b.size() + c.size() + 40);
  for (const std::string* champ : {&a, &b, &c}) (l += *champ) += '\t';
  l += principale ? "true\t" : "false\t";
  (l += Nombre(v.LCalc, 10)) += '\t';
  (l += Nombre(foundation::NormaliseAngle(v.AzCalc) * DegresParRadian, 8)) += '\t';
  (l += Nombre(v.PCalc * DegresParRadian, 8)) += '\t';
  return l;
}

// One "###" line per line of a comment.
void AjouteCommentaire(std::vector<std::string>& lignes, const foundation::TMesStringList& commentaire) {
  for (const std::string& l : commentaire)
    if (const std::string t = foundation::OteBlancs(l); !t.empty()) lignes.push_back("###" + t);
}

}  // namespace

std::string NomQave(const TPointSpeleo& p) {
  const std::string numero = foundation::EntierEnStr(p.NomsExport().NumQave);
  return p.NomsExport().PrefQave.empty() ? numero : p.NomsExport().PrefQave + "." + numero;
}

// Names stations branch by branch: a chain continues its origin's number plus one, and a side
// passage opens a new branch numbered from 0 under the next branch count.
void NumeroteStationsQave(survey::TCavite& cavite, const std::vector<TVisee*>& visees) {
  for (survey::TGalerie* g : cavite.Galeries) g->CreeNbreVisees();
  for (TVisee* v : visees) {
    v->Marque = false;
    Efface(v->PointStation);
    Efface(v->PointVise);
  }
  // Without a first origin nothing is numbered, and the chosen shots' station names stay cleared.
  if (visees.empty() || !visees.front()->PtOrigCalc) return;
  // The first origin is the root "0", which the header's line "100.0" stands for.
  Nomme(*visees.front()->PtOrigCalc, {}, 0);
  int32_t branches = 0;
  std::vector<TVisee*> copie;
  for (TVisee* r : visees) {
    TPointSpeleo* origine = r->PtOrigCalc;
    if (!origine) continue;
    // A part not joined to what was numbered before starts its own branch.
    if (origine->NomsExport().DesignVTopo.empty()) Nomme(*origine, foundation::EntierEnStr(++branches), 0);
    copie.assign(origine->LstVis.begin(), origine->LstVis.end());
    // Shots with the most following shots come first; the stable sort keeps ties in the station's
    // own order.
    if (copie.size() > 1)
      std::stable_sort(copie.begin(), copie.end(), [](const TVisee* a, const TVisee* b) {
        return a->NbreViseesSuivantes > b->NbreViseesSuivantes;
      });
    for (TVisee* s : copie)
      s->Marque = s->PtCalc && s->PtOrigCalc && s->PtCalc->GalduPt == s->PtOrigCalc->GalduPt;
    bool continuee = false;
    for (TVisee* s : copie) {
      TPointSpeleo* t = s->PtCalc;
      if (!t || !t->NomsExport().DesignVTopo.empty()) continue;
      // A lone shot always continues. Among several, only the first unnamed target of a
      // same-gallery shot continues: from "2.3" it becomes "2.4", and the others become "5.0",
      // "6.0" when four branches existed.
      if (copie.size() > 1 && (!s->Marque || continuee)) {
        Nomme(*t, foundation::EntierEnStr(++branches), 0);
      } else {
        Nomme(*t, origine->NomsExport().PrefQave, origine->NomsExport().NumQave + 1);
        continuee = true;
      }
    }
  }
}

std::string LigneViseeQave(const TVisee& visee) {
  const std::string o = NomFichier(visee.PtOrigCalc), t = NomFichier(visee.PtCalc);
  // A shot's record names its target, its origin, then its target again, and is flagged main.
  return Champs(t, o, t, true, visee);
}

std::string LigneViseeQave(const TViseeHabi& habi) {
  const std::string o = NomFichier(habi.PtStation());
  // A splay names its station twice, leaves the third field empty and is not main.
  return Champs(o, o, {}, false, habi);
}

std::vector<std::string> LignesFichierQave(const std::vector<TVisee*>& visees) {
  // A size hint only: header, shots and the targets' splays; comment lines can add more.
  size_t nombre = 2 + visees.size();
  for (const TVisee* v : visees)
    if (v->PtCalc) nombre += v->PtCalc->LVHabi.size();
  std::vector<std::string> lignes;
  lignes.reserve(nombre);
  lignes.push_back("prefix:100");
  // The root station's line, with zero length, azimuth and slope.
  lignes.push_back("100.0\t-\t100.0\ttrue\t0.0\t0.0\t0.0\t");
  // Each station's splays and comments once, after the first line that
  // names it.
  std::unordered_set<const TPointSpeleo*> decrits;
  decrits.reserve(2 * visees.size());
  auto decrit = [&](const TPointSpeleo* p) {
    if (!p || !decrits.insert(p).second) return;
    for (const TViseeHabi* h : p->LVHabi) {
      lignes.push_back(LigneViseeQave(*h));
      AjouteCommentaire(lignes, h->CommentVisee);
    }
    AjouteCommentaire(lignes, p->Commentaire);
  };
  for (const TVisee* v : visees) {
    lignes.push_back(LigneViseeQave(*v));
    // Origin before target, so each station's splays follow the first shot line that names it.
    decrit(v->PtOrigCalc);
    decrit(v->PtCalc);
  }
  return lignes;
}

bool EcritFichierQave(survey::TCavite& cavite, const std::vector<TVisee*>& visees) {
  std::string nom = cavite.NomCavite;
  // Dots in the cave name become underscores in the file name, so "Grotte.2" gives "Grotte_2".
  std::replace(nom.begin(), nom.end(), '.', '_');
  survey::TSauveFichTxt fichier;
  try {
    NumeroteStationsQave(cavite, visees);
    fichier.Lignes = LignesFichierQave(visees);
  } catch (const std::runtime_error& erreur) {
    // A documented error raised while the lines were made, with its reason.
    platform::Dialogs::Current().ShowMessage(
        platform::MessageKind::Error,
        survey::AvecRaison(
            foundation::RemplaceMarques(Msg(IdMsg::ExportEchec), {survey::DossierDeTravail() + nom + ".cave"}),
            erreur.what()));
    // After the message, nothing is saved.
    return false;
  }
  return fichier.EnregistreAutre(nom, "cave", "cave");
}

bool ExporteQave(survey::TReseau& reseau) {
  const auto visees = ChoixViseesExport(reseau, Msg(IdMsg::ExportQaveTitre));
  // A null result means the selection window was not confirmed.
  if (!visees) return false;
  // Nothing chosen, nothing to write.
  if (!visees->empty()) EcritFichierQave(*reseau.LaCaviteActive, *visees);
  return true;
}

}  // namespace formats
