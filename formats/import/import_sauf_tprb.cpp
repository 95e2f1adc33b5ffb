#include "formats/import/import_sauf_tprb.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <unordered_map>

#include "formats/import/plausibilite.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/utilitaires.h"
#include "platform/dialogs.h"
#include "survey/galerie.h"
#include "survey/instrument.h"
#include "survey/lever.h"
#include "survey/operateur.h"
#include "survey/point_speleo.h"
#include "survey/profondeurs_lues.h"
#include "survey/reseau.h"
#include "survey/visee.h"

namespace formats {

using foundation::IdMsg;
using foundation::Msg;
using survey::TGalerie;
using survey::TLever;
using survey::TListedePoints;
using survey::TPointSpeleo;
using survey::TVisee;
using survey::TViseeHabi;

namespace {

constexpr double Pi = std::numbers::pi;
// Readings of a repeated shot that are kept for its mean.
constexpr int MaxLecturesRepetees = 10;

void DimensionsVers(const TViseeImport& vi, TPointSpeleo* p) {
  if (!p) return;
  p->LargeurDR = vi.DimD;
  p->LargeurGA = vi.DimG;
  p->HauteurSup = vi.DimH;
  p->HauteurInf = vi.DimB;
}

// The comment lines a staged comment gives: one per line that is not blank
// (a PocketTopo comment holds line breaks).
std::vector<std::string> LignesDuCommentaire(const std::string& c) {
  if (foundation::OteBlancs(c).empty()) return {};
  if (c.find_first_of("\r\n") == std::string::npos) return {c};
  std::vector<std::string> lignes;
  for (const std::string& l : foundation::DecoupeLignes(c))
    if (!foundation::OteBlancs(l).empty()) lignes.push_back(l);
  return lignes;
}

void AjouteCommentaire(survey::TLignesCommentaire& liste, const std::string& c) {
  for (std::string& l : LignesDuCommentaire(c)) liste.push_back(std::move(l));
}

// A station's comment.  A staged comment whose lines the station already
// holds, in the same order, adds nothing: a station that several shots reach
// is exported with its comment on each of them, and reading that file again
// must not repeat the comment once per shot.
void AjouteCommentaireStation(survey::TLignesCommentaire& liste, const std::string& c) {
  const std::vector<std::string> lignes = LignesDuCommentaire(c);
  if (lignes.empty()) return;
  const auto& tenues = liste.Lues();
  if (std::search(tenues.begin(), tenues.end(), lignes.begin(), lignes.end()) != tenues.end()) return;
  for (const std::string& l : lignes) liste.push_back(l);
}

// The readings of a repeated shot: azimuth, length and slope (input types 0
// to 2) or height difference (3 and 4).
struct Lecture {
  double Az = 0, L = 0, P = 0;
};

// The repeated readings of a shot against the rule of plausibilite.h
// (LecturesCoherentes), each read with the shot's trip (its units and slope
// zero; the height difference or depth of input types 2 to 4 is not an
// angle, only its azimuth and length count): the readings outside the
// consistent majority are removed, and message := "<fichier>, visée <de> →
// <a> : lectures incohérentes (<readings>)."; false when there is no such
// majority.  The first reading, which the shot holds, is replaced by the
// first consistent one when it is not.
bool LecturesRepeteesCoherentes(TVisee& v, std::vector<Lecture>& lectures, const std::string& fichier,
                                std::string& message) {
  message.clear();
  const bool pentes = v.Typesaisie <= survey::SaisiePenteLongueurHoriz;
  const double az0 = v.Az, p0 = v.pente;
  std::vector<LectureRepetee> degres;
  for (const Lecture& l : lectures) {
    v.Az = l.Az;
    v.pente = pentes ? l.P : 0;
    degres.push_back({l.L, v.AzEnRad() * 180 / Pi, pentes ? v.PEnRad() * 180 / Pi : 0});
  }
  v.Az = az0;
  v.pente = p0;
  const std::vector<size_t> coherentes = LecturesCoherentes(degres);
  if (coherentes.size() == lectures.size()) return true;
  // The readings as the file gives them, each text once, with the
  // directions when they are what disagrees.
  bool directions = false;
  for (size_t a = 0; a < degres.size(); ++a)
    for (size_t b = a + 1; b < degres.size(); ++b)
      if (!LecturesConcordent({1, degres[a].Azimut, degres[a].Pente}, {1, degres[b].Azimut, degres[b].Pente}))
        directions = true;
  const TLever& lever = v.LeLever ? *v.LeLever : *survey::LeverParDefaut();
  const std::string uniteAz = lever.UniteAZ == 1 ? " gr" : "°";
  const std::string uniteP = lever.UniteP == 2 ? " %" : lever.UniteP == 1 ? " gr" : "°";
  std::vector<std::string> textes;
  for (const Lecture& l : lectures) {
    std::string t = TexteLongueur(l.L);
    if (directions) t += " " + TexteAngle(l.Az, uniteAz) + (pentes ? " " + TexteAngle(l.P, uniteP) : std::string());
    if (std::find(textes.begin(), textes.end(), t) == textes.end()) textes.push_back(std::move(t));
  }
  std::string liste;
  for (const std::string& t : textes) liste += (liste.empty() ? "" : " ; ") + t;
  message = foundation::RemplaceMarques(
      Msg(IdMsg::ImportLecturesIncoherentes),
      {fichier, PositionVisee(v.PointStation ? v.PointStation->DesignPTopo : std::string(),
                              v.PointVise ? v.PointVise->DesignPTopo : std::string()),
       liste});
  if (coherentes.empty()) return false;
  std::vector<Lecture> gardees;
  for (size_t k : coherentes) gardees.push_back(lectures[k]);
  if (coherentes.front() != 0) {
    v.Az = gardees.front().Az;
    v.Long = gardees.front().L;
    if (v.Typesaisie <= survey::SaisieDenivLongueur) v.pente = gardees.front().P;
    if (v.Typesaisie >= survey::SaisieDenivLongueur) v.Deniv = gardees.front().P;
  }
  lectures = std::move(gardees);
  return true;
}

// Mean of the readings of a shot (MoyenneViseesRepetees).  Azimuths are
// averaged as angles, each reading first brought within a half turn of the
// first one (the turn from 359° to 1° averages to 0°); slopes, from the
// horizontal, are averaged as they stand between -180° and 180°, where a
// slope does not wrap.  Readings far apart still give a slope within their
// range: -45° and 2° average to -21.5°, not 158.5°.
void MoyenneViseesRepetees(TVisee& v, const std::vector<Lecture>& lectures) {
  const size_t n = lectures.size();
  if (n < 2) return;
  const TLever& lever = v.LeLever ? *v.LeLever : *survey::LeverParDefaut();
  const bool pentes = v.Typesaisie <= survey::SaisieDenivLongueur;
  const double az0 = v.Az, p0 = v.pente;
  std::vector<double> az(n), p(n);
  double sommeL = 0;
  for (size_t k = 0; k < n; ++k) {
    v.Az = lectures[k].Az;
    v.pente = pentes ? lectures[k].P : p0;
    az[k] = foundation::NormaliseAngle(v.AzEnRad());
    p[k] = foundation::NormaliseAngle(v.PEnRad());
    sommeL += lectures[k].L;
  }
  v.Az = az0;
  v.pente = p0;
  auto rapproche = [](double x, double ref) {
    if (x - ref > Pi) return x - 2 * Pi;
    if (ref - x > Pi) return x + 2 * Pi;
    return x;
  };
  auto entreDemiTours = [](double x) { return x > Pi ? x - 2 * Pi : x; };
  double sAz = az[0], sP = entreDemiTours(p[0]);
  for (size_t k = 1; k < n; ++k) {
    sAz += rapproche(az[k], az[0]);
    sP += entreDemiTours(p[k]);
  }
  const double moyAz = foundation::NormaliseAngle(sAz / static_cast<double>(n));
  v.Az = lever.UniteAZ == 1 ? moyAz * 200 / Pi : moyAz * 180 / Pi;
  if (pentes) {
    double moyP = sP / static_cast<double>(n);
    // Back into the trip's own convention: its slope zero, then its unit.
    if (lever.ZeroPente == -1)
      moyP += Pi / 2;
    else if (lever.ZeroPente == 1)
      moyP = Pi / 2 - moyP;
    v.pente = lever.RadEnP(moyP);
  }
  v.Long = sommeL / static_cast<double>(n);
}

std::string NomsVisees(const std::vector<std::string>& noms) {
  std::string r;
  const size_t montres = std::min<size_t>(noms.size(), 20);
  for (size_t i = 0; i < montres; ++i) r += (i ? ", " : "") + noms[i];
  if (noms.size() > montres) r += ", ...";
  return r;
}

// A staged shot reads its values as the shot does: its trip has the same
// units, slope zero, thread counter, calibration and declination, and it has
// the same input type and the same reversed readings.  Only then are its
// readings averaged with the shot's, which converts them with the shot's trip;
// a reading taken under other conventions is a shot of its own between the
// same stations.
bool MemesConventions(const TViseeImport& vi, const TVisee& v) {
  const TLeverImport* li = vi.LeverTmp;
  const TLever* a = li ? li->UnLever : survey::LeverParDefaut();
  const TLever* b = v.LeLever;
  if (!a || !b) return a == b;
  const bool memeLever =
      a == b || (a->UniteAZ == b->UniteAZ && a->UniteP == b->UniteP && a->ZeroPente == b->ZeroPente &&
                 a->Topofil == b->Topofil && a->EtalonL == b->EtalonL && a->EtalonAZ == b->EtalonAZ &&
                 a->Declinaison == b->Declinaison && a->UniteDeclin == b->UniteDeclin && a->DecliAuto == b->DecliAuto);
  const bool invAz = li && li->InvAz, invP = li && li->InvP;
  return memeLever && vi.TypePente == v.Typesaisie && invAz == v.InvAz && invP == v.InvP;
}

// The same test between two staged shots, their trips compared as the
// transfer builds them (TransfereLevers).
bool MemesConventions(const TViseeImport& a, const TViseeImport& b) {
  const TLeverImport* x = a.LeverTmp;
  const TLeverImport* y = b.LeverTmp;
  if (!x || !y) return x == y && a.TypePente == b.TypePente;
  auto uniteAz = [](const TLeverImport& l) { return l.UnitAZ > 2; };
  auto uniteP = [](const TLeverImport& l) { return l.UnitP > 2 ? l.UnitP - 2 : 0; };
  auto etalon = [](const TLeverImport& l) { return l.Topofil ? l.CoefTopf * 0.01 : 1.0; };
  const bool memeLever = x == y || (uniteAz(*x) == uniteAz(*y) && uniteP(*x) == uniteP(*y) &&
                                    x->OrigPentes == y->OrigPentes && x->Topofil == y->Topofil &&
                                    etalon(*x) == etalon(*y) && x->Decli == y->Decli &&
                                    x->UnitDecli == y->UnitDecli && x->AutoDecli == y->AutoDecli);
  return memeLever && a.TypePente == b.TypePente && x->InvAz == y->InvAz && x->InvP == y->InvP;
}

}  // namespace

std::vector<TImportSaufTPRB::ProfondeurAuDela> TImportSaufTPRB::ProfondeursAuDelaDesLongueurs() const {
  // The staged shots that make shots of the cave, with the readings the
  // transfer gives them: a repeated reading of the last one (the same
  // stations and conventions) keeps that one's depth and adds its length to
  // the mean (TransferePointsSpel); on a thread counter the first reading's
  // counts make the length.
  struct Faite {
    size_t Rang;
    double SommeL = 0;
    int Lectures = 0;
  };
  std::vector<Faite> faites;
  const TViseeImport* derniere = nullptr;
  for (size_t i = 0; i < ViseesImportes.size(); ++i) {
    const TViseeImport& vi = *ViseesImportes[i];
    if (vi.ViHabi || vi.DesignStat == vi.DesignVis) continue;
    if (derniere && vi.DesignStat == derniere->DesignStat && vi.DesignVis == derniere->DesignVis &&
        MemesConventions(vi, *derniere)) {
      if (derniere->TypePente == survey::SaisieProfondeurLongueur && faites.back().Lectures < MaxLecturesRepetees) {
        faites.back().SommeL += vi.L;
        ++faites.back().Lectures;
      }
      continue;
    }
    derniere = &vi;
    if (vi.TypePente == survey::SaisieProfondeurLongueur) faites.push_back({i, vi.L, 1});
  }
  // The depth read at each station, and each change from it.
  std::vector<std::pair<std::string, double>> lues;
  for (const Faite& f : faites) lues.emplace_back(ViseesImportes[f.Rang]->DesignVis, ViseesImportes[f.Rang]->Prof);
  std::unordered_map<std::string, double> lue;
  survey::MoyennesProfondeurs(lues, [&](const std::string& station, double profondeur) { lue[station] = profondeur; });
  std::vector<ProfondeurAuDela> r;
  for (const Faite& f : faites) {
    const TViseeImport& vi = *ViseesImportes[f.Rang];
    const TLeverImport* l = vi.LeverTmp;
    const double longueur =
        l && l->Topofil ? l->CoefTopf * 0.01 *
                              std::fabs(static_cast<double>(foundation::Arrondi(vi.TopoDeb)) -
                                        static_cast<double>(foundation::Arrondi(vi.TopoFin)))
                        : f.SommeL / f.Lectures;
    const auto depart = lue.find(vi.DesignStat);
    const double changement = vi.Prof - (depart == lue.end() ? 0 : depart->second);
    if (survey::ProfondeurAuDelaDeLaLongueur(changement, longueur)) r.push_back({f.Rang, changement, longueur});
  }
  return r;
}

std::string TImportSaufTPRB::NombreDesMessages(double x) {
  return foundation::ReelEnTexteExact(std::round(x * 1e6) / 1e6);
}

std::string TImportSaufTPRB::MessageProfondeurAuDela(const ProfondeurAuDela& p, size_t ligne) const {
  return foundation::RemplaceMarques(Msg(IdMsg::ImportProfondeurLongueur),
                                     {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(ligne)),
                                      NombreDesMessages(p.Changement), NombreDesMessages(p.Longueur)});
}

TLeverImport* TImportSaufTPRB::DerLeverImporte() const {
  if (LeversImportes.empty()) throw std::out_of_range("aucun lever");
  return LeversImportes.back().get();
}

TViseeImport* TImportSaufTPRB::AjouteViseeImport() {
  ViseesImportes.push_back(std::make_unique<TViseeImport>());
  return ViseesImportes.back().get();
}

TLeverImport* TImportSaufTPRB::AjouteLeverImport() {
  LeversImportes.push_back(std::make_unique<TLeverImport>());
  return LeversImportes.back().get();
}

std::string TImportSaufTPRB::NomDeLaGalerie(TVisee* visee) {
  if (!visee || visee->BrancheVis == 0) return Msg(IdMsg::GalerieDEntree);
  return Msg(IdMsg::ImportGalerieNumero) + foundation::EntierEnStr(visee->BrancheVis);
}

bool TImportSaufTPRB::TransfereTopo() { return TransfereLevers() && TransferePointsSpel(); }

bool TImportSaufTPRB::TransfereLevers() {
  for (auto& li : LeversImportes) {
    auto l = std::make_unique<TLever>();
    // A trip the file gives no date is a trip without date ("non
    // renseignée"), never one of a made-up day.
    l->LaDate = li->DateLev == 0 ? foundation::DateNonRenseignee : li->DateLev;
    l->UniteAZ = li->UnitAZ > 2 ? 1 : 0;
    l->UniteP = li->UnitP > 2 ? static_cast<uint8_t>(li->UnitP - 2) : 0;
    l->EtalonAZ = 1.0;
    l->Topofil = li->Topofil;
    if (li->Topofil) aTopoFilImport = true;
    l->EtalonL = li->Topofil ? li->CoefTopf * 0.01 : 1.0;
    l->InstrumentAz = nullptr;
    survey::TListeInstruments& instruments = Reseau->ListeInstruments;
    if (!li->InstrAz.empty()) l->InstrumentAz = instruments.RajouteInstrumentParStr(li->InstrAz, survey::TTypeInst::tiAzim);
    if (!li->InstrL.empty()) l->InstrumentL = instruments.RajouteInstrumentParStr(li->InstrL, survey::TTypeInst::tiDist);
    if (!li->InstrP.empty()) l->InstrumentP = instruments.RajouteInstrumentParStr(li->InstrP, survey::TTypeInst::tiPente);
    l->ZeroPente = li->OrigPentes;
    l->Declinaison = li->Decli;
    l->UniteDeclin = li->UnitDecli;
    l->DecliAuto = li->AutoDecli;
    l->Commentaires = li->Comment;
    TLever* retenu = nullptr;
    for (TLever* existant : ACavite->Levers)
      // Trips whose declination comes from their date are one trip only
      // when their dates are the same.
      if (survey::LeversIdentiques(*existant, *l) && existant->DecliAuto == l->DecliAuto &&
          (!l->DecliAuto || existant->LaDate == l->LaDate)) {
        retenu = existant;
        break;
      }
    if (!retenu) retenu = ACavite->Levers.Add(std::move(l));
    li->UnLever = retenu;
    for (const std::string& nom : li->TeamList) {
      survey::TOperateur* o = Reseau->ListeOperateurs.ChercheOperateurParStr(nom);
      if (!o) {
        auto n = std::make_unique<survey::TOperateur>();
        n->DesignOpe = nom;
        o = Reseau->ListeOperateurs.Add(std::move(n));
      }
      // A trip merged with an earlier one does not list an operator twice.
      if (std::find(retenu->Operateurs.begin(), retenu->Operateurs.end(), o) == retenu->Operateurs.end())
        retenu->Operateurs.push_back(o);
    }
  }
  return true;
}

void TImportSaufTPRB::CopieViseeImport(TViseeImport& vi, survey::TValeurVisee& v) {
  if (vi.VIExclue) v.Exclue = 1;
  v.Az = vi.Az;
  v.Long = vi.L;
  v.pente = vi.P;
  if (TLeverImport* li = vi.LeverTmp) {
    v.LeLever = li->UnLever;
    v.InvAz = li->InvAz;
    v.InvP = li->InvP;
    v.SaisieTopoFil = li->Topofil;
    if (li->Topofil) {
      v.TopofilDeb = foundation::Arrondi(vi.TopoDeb);
      v.TopofilFin = foundation::Arrondi(vi.TopoFin);
      vi.L = std::fabs(static_cast<double>(v.TopofilDeb) - static_cast<double>(v.TopofilFin)) * li->CoefTopf / 100;
    }
  } else {
    v.LeLever = survey::LeverParDefaut();
  }
  v.Typesaisie = vi.TypePente;
  // Horizontal lengths and height differences measured as such.
  if (v.Typesaisie == survey::SaisiePenteLongueurHoriz || v.Typesaisie == survey::SaisieDenivLongueurHoriz)
    v.LH = vi.lh;
  if (v.Typesaisie == survey::SaisieDenivLongueurHoriz) v.Deniv = vi.dh;
  if (v.Typesaisie <= survey::SaisiePenteLongueurHoriz && v.LeLever) {
    if (v.LeLever->UniteP == 0 && v.pente > 180) v.pente -= 360;
    if (v.LeLever->UniteP == 1 && v.pente > 200) v.pente -= 400;
  }
  if (v.Typesaisie == survey::SaisieDenivLongueur) {
    if (std::fabs(vi.L) < std::fabs(vi.P)) {
      vi.P = 0;
      vi.oldComment = Msg(IdMsg::ImportAnomaliePente) + vi.oldComment;
      ++NombreAnomaliesPente;
    }
    v.Deniv = vi.P;
  } else if (v.Typesaisie == survey::SaisieProfondeurLongueur) {
    v.Deniv = vi.Prof;
  }
  v.SensDessinCoupeOr = vi.SensCoupe;
}

bool TImportSaufTPRB::TransferePointsSpel() {
  ACavite->ATopofil = aTopoFilImport;
  TGalerie* g0 = ACavite->AjouteGalerie(std::string());
  TListedePoints& points = g0->Points;
  NombreAnomaliesPente = 0;
  TVisee* courante = nullptr;
  TPointSpeleo* stationCommentaire = nullptr;
  std::vector<Lecture> lectures;
  // Repeated readings that disagree, for a reader that asks: those left out
  // are listed in one warning at the end, a shot without consistent majority
  // stops the import.
  std::vector<std::string> incoherences;
  std::string refus;
  auto termineRepetitions = [&]() {
    if (courante && lectures.size() > 1) {
      std::string message;
      if (ExigeLecturesCoherentes && !LecturesRepeteesCoherentes(*courante, lectures, NomFichierImport, message))
        refus = message;
      if (!message.empty() && refus.empty()) incoherences.push_back(message);
      if (lectures.size() > 1) MoyenneViseesRepetees(*courante, lectures);
    }
    lectures.clear();
    return refus.empty();
  };
  for (auto& vip : ViseesImportes) {
    TViseeImport& vi = *vip;
    vi.ViseeCor = nullptr;
    vi.ViseehabCor = nullptr;
    if (vi.ViHabi) {
      vi.ViseeRef = courante;
      continue;
    }
    TPointSpeleo* A = CherchePointVisee(vi.DesignStat, points);
    TPointSpeleo* B = CherchePointVisee(vi.DesignVis, points);
    if (A == B) {
      DimensionsVers(vi, A);
      AjouteCommentaireStation(A->Commentaire, vi.oldComment);
      continue;
    }
    if (courante && A == courante->PointStation && B == courante->PointVise && MemesConventions(vi, *courante)) {
      // A repeated reading of the current shot.
      const bool pentes = courante->Typesaisie <= survey::SaisieDenivLongueur;
      if (lectures.empty())
        lectures.push_back({courante->Az, courante->Long, pentes ? courante->pente : courante->Deniv});
      if (static_cast<int>(lectures.size()) < MaxLecturesRepetees)
        lectures.push_back({vi.Az, vi.L, vi.TypePente == survey::SaisieProfondeurLongueur ? vi.Prof : vi.P});
      vi.ViseeCor = courante;
      // The comment of a repeated reading is kept with the shot's.
      if (stationCommentaire && !EstNoTop) AjouteCommentaireStation(stationCommentaire->Commentaire, vi.oldComment);
      continue;
    }
    if (!termineRepetitions()) return RefuseLecture(*this, refus);
    auto v = std::make_unique<TVisee>();
    v->PointStation = A;
    v->PointVise = B;
    CopieViseeImport(vi, *v);
    const bool auDepart = (vi.LeverTmp && vi.LeverTmp->DimDepart) || vi.Inverse;
    stationCommentaire = auDepart ? A : B;
    DimensionsVers(vi, stationCommentaire);
    TVisee* visee = v.get();
    A->LstVis.push_back(visee);
    B->LstVis.push_back(visee);
    ACavite->Visees.Add(std::move(v));
    if (!EstNoTop)
      AjouteCommentaireStation(stationCommentaire->Commentaire, vi.oldComment);
    else
      CompleteViseeTro(vi.DesignStat, vi.DesignVis, visee);
    vi.ViseeCor = visee;
    courante = visee;
  }
  if (!termineRepetitions()) return RefuseLecture(*this, refus);
  AvertitLignes(incoherences);
  CreeEntree();
  CreeViseesHabiImport();
  if (NombreAnomaliesPente > 0)
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning,
                                             Msg(IdMsg::ImportIlYA) + foundation::EntierEnStr(NombreAnomaliesPente) +
                                                 Msg(IdMsg::ImportViseesHauteurSuperieure));
  return true;
}

void TImportSaufTPRB::CreeViseesHabiImport() {
  // The first shot, in shot order, at each station name.
  std::unordered_map<std::string, TVisee*> premiere;
  for (TVisee* v : ACavite->Visees)
    for (const TPointSpeleo* p : {v->PointStation, v->PointVise})
      if (p) premiere.emplace(p->DesignPTopo, v);
  std::vector<std::string> perdues;
  for (auto& vip : ViseesImportes) {
    TViseeImport& vi = *vip;
    if (!vi.ViHabi) continue;
    auto porte = [&](const TVisee* v) {
      return v && ((v->PointStation && v->PointStation->DesignPTopo == vi.DesignStat) ||
                   (v->PointVise && v->PointVise->DesignPTopo == vi.DesignStat));
    };
    TVisee* ref = vi.ViseeRef;
    if (!porte(ref)) {
      const auto it = premiere.find(vi.DesignStat);
      ref = it == premiere.end() ? nullptr : it->second;
    }
    vi.ViseeRef = ref;
    if (!ref) {
      perdues.push_back(vi.DesignStat);
      continue;
    }
    auto h = std::make_unique<TViseeHabi>();
    h->RefPtStat = ref->PointStation && ref->PointStation->DesignPTopo == vi.DesignStat;
    h->ViseeDeRef = ref;
    CopieViseeImport(vi, *h);
    h->EstHabi = true;
    AjouteCommentaire(h->CommentVisee, vi.oldComment);
    vi.PtOrig = h->RefPtStat ? ref->PointStation : ref->PointVise;
    vi.ViseehabCor = ref->AjouteViseeHabi(std::move(h));
  }
  if (!perdues.empty())
    platform::Dialogs::Current().ShowMessage(
        platform::MessageKind::Warning,
        foundation::RemplaceMarques(Msg(IdMsg::ImportViseesHabiSansReference),
                                    {foundation::EntierEnStr(static_cast<int64_t>(perdues.size())), NomsVisees(perdues)}));
}

}  // namespace formats
