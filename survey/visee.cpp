/*
 * Gives survey shots and splays their behaviour: the measured values both share (TValeurVisee),
 * their reading and writing in the file, their conversion to angles and display texts, and the
 * links between a shot, its stations and its splays. A main shot is listed in its stations' LstVis
 * and may be their ViseeAvant; a splay points to its shot through ViseeDeRef and is listed in the
 * stations' LVHabi. The destructors undo these links through DetacheDesPoints unless the whole
 * network is being freed. Reading turns stored network numbers back into stations and rebuilds,
 * for older file levels, what was not stored then. The last part derives the previous name of a
 * station in a series, which Incrementee uses to find shots between successive names.
 */
#include "survey/visee.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "foundation/niveau_fichier.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/point_speleo.h"
#include "survey/ports_survey.h"
#include "foundation/contexte_foundation.h"
#include "survey/contexte_survey.h"

namespace survey {

using foundation::TFlux;
constexpr double Pi = std::numbers::pi;

namespace {

// Up to this level a splay stores its station's network number instead of
// RefPtStat; up to the level before, it has no SlhFix.
constexpr int32_t kNiveauIndPtStat = 220;
constexpr int32_t kNiveauSlhFix = 220;

// A shot without trip, or not resolved yet, takes the default trip's units.
const TLever& LeverOuDefaut(const TLever* l) { return l ? *l : *LeverParDefaut(); }

template <class T>
void RetireTous(std::vector<T*>& liste, const T* x) {
  // Removes every occurrence, so a duplicate entry in a station's list goes too.
  liste.erase(std::remove(liste.begin(), liste.end(), x), liste.end());
}

}  // namespace

// One pool per size of the two classes, the smaller first.
foundation::TPoolsParTaille<2>& TValeurVisee::Pools() {
  // Never freed: a shot freed while the process ends still finds them.  Not
  // in the folder's context: a guard that set the context aside would send
  // the objects made before it back to another pool.
  static auto* pools = new foundation::TPoolsParTaille<2>(  // outside the contexts: memory
      {std::min(sizeof(TViseeHabi), sizeof(TVisee)), std::max(sizeof(TViseeHabi), sizeof(TVisee))});
  return *pools;
}

void* TValeurVisee::operator new(std::size_t taille) { return Pools().Alloue(taille); }

// The sized delete gives the object's size back with it, so the pools need no header to take it
// back.
void TValeurVisee::operator delete(void* objet, std::size_t taille) noexcept { Pools().Rend(objet, taille); }

// --- Measured values -------------------------------------------------------------------

int32_t TValeurVisee::PositionLever() const {
  if (!LeLever) return indLever < 0 ? -1 : indLever;  // not resolved yet: as read
  // The default trip and a negative index read are both written as -1.
  if (LeLever == LeverParDefaut()) return -1;
  return LeLever->IndexFichier;
}

bool TValeurVisee::EcritValeurs(TFlux&) {
  // The order of the writes matches the reads of LitValeurs; the value returned is that of the
  // last write.
  EcrisInteger(PositionLever());
  EcrisReal(Az);
  EcrisReal(pente);
  EcrisReal(Long);
  EcrisReal(LH);
  EcrisReal(Deniv);
  EcrisOctet(Typesaisie);
  EcrisBoolean(SaisieTopoFil);
  EcrisInteger(TopofilDeb);
  EcrisInteger(TopofilFin);
  EcrisBoolean(InvAz);
  EcrisBoolean(InvP);
  return EcrisBoolean(InvVisee);
}

bool TValeurVisee::LitValeurs(TFlux&) {
  LisInteger(indLever);
  LisReal(Az);
  LisReal(pente);
  LisReal(Long);
  LisReal(LH);
  LisReal(Deniv);
  LisOctet(Typesaisie);
  LisBoolean(SaisieTopoFil);
  LisAncien(2);
  LisInteger(TopofilDeb);
  LisInteger(TopofilFin);
  LisBoolean(InvAz);
  LisBoolean(InvP);
  LisBoolean(InvVisee);
  return LisAncien(13);
}

double TValeurVisee::AzEnRad() const {
  // UniteAZ 1 counts 400 units to the turn, any other value 360: 100 with UniteAZ 1 gives π/2.
  return LeverOuDefaut(LeLever).UniteAZ == 1 ? Az * Pi / 200 : Az * Pi / 180;
}

double TValeurVisee::PEnRad() const {
  const TLever& l = LeverOuDefaut(LeLever);
  // UniteP 2 reads the slope as a percentage: 100 gives atan(1) = π/4, and the zero reference
  // below does not apply.
  if (l.UniteP == 2) return std::atan(pente / 100);
  double a = l.UniteP == 1 ? pente * Pi / 200 : pente * Pi / 180;
  // ZeroPente -1 puts the reading 0 straight down (0 gives -π/2); ZeroPente 1 measures from
  // straight up, so 90° gives a level 0.
  if (l.ZeroPente == -1)
    a -= Pi / 2;
  else if (l.ZeroPente == 1)
    a = Pi / 2 - a;
  return a;
}

std::string TValeurVisee::UniteAzStr() const { return SuffixeUnite(LeverOuDefaut(LeLever).UniteAZ); }
std::string TValeurVisee::UnitePStr() const { return SuffixeUnite(LeverOuDefaut(LeLever).UniteP); }

std::string TValeurVisee::ValFormatee(int largeur, int decimales, double valeur) {
  // Nor has a coordinate the computation left undefined.
  if (valeur == 0 || foundation::EstIndefini(valeur)) return {};
  // A zero value shows as an empty cell; the blanks of the fixed width are trimmed.
  return foundation::OteBlancs(foundation::ReelEnStr(valeur, largeur, decimales));
}

std::string TValeurVisee::PenteFormatee(double valeur) const {
  // Unlike ValFormatee, the slope keeps its width of 6 and gains its unit suffix.
  if (valeur == 0) return {};
  return foundation::ReelEnStr(valeur, 6, 1) + UnitePStr();
}

// Copies the measures and the comment, but not the trip and not InvVisee.
void TValeurVisee::AffecteValeurs(const TValeurVisee& autre) {
  Az = autre.Az;
  pente = autre.pente;
  Long = autre.Long;
  LH = autre.LH;
  Deniv = autre.Deniv;
  Typesaisie = autre.Typesaisie;
  SaisieTopoFil = autre.SaisieTopoFil;
  TopofilDeb = autre.TopofilDeb;
  TopofilFin = autre.TopofilFin;
  InvAz = autre.InvAz;
  InvP = autre.InvP;
  CommentVisee = autre.CommentVisee;
}

// Links the list line and this value both ways; affectee stays false until AffecteChaine has
// written the texts.
void TValeurVisee::AffecteVisu(TLigneListe& ligne) {
  ligne.Donnee = this;
  ItemVisu = &ligne;
  affectee = false;
}

void TValeurVisee::AffecteChaine(TLigneListe& ligne) {
  CreeValeursTxt();
  ligne.Caption = ValeursTxt[0];
  // Caption takes text 0 and sub-items 0 to 15 take texts 1 to 16; sub-item 16 takes text 22 and
  // 17 text 17; then sub-items 2 to 5 are overwritten by texts 18 to 21.
  for (size_t i = 0; i <= 15; ++i) ligne.SousItem(i) = ValeursTxt[i + 1];
  ligne.SousItem(16) = ValeursTxt[22];
  ligne.SousItem(17) = ValeursTxt[17];
  for (size_t i = 2; i <= 5; ++i) ligne.SousItem(i) = ValeursTxt[i + 16];
  affectee = true;
}

void TValeurVisee::AffecteChaineImpression(std::vector<std::string>& colonnes) {
  CreeValeursTxt();
  const ContexteAffichage& a = ContexteSurvey().Affichage;
  // The first 7 texts, or 9 with topofil columns, fill the first columns. With coordinates,
  // columns 3 to 6 are overwritten by texts 18 to 21 and columns 7 to 10 take 9 to 12. Texts 22
  // and 17 go after the last column filled: with coordinates it is 10, so they land in 11 and 12.
  int dernier = -1;
  auto place = [&](int colonne, int texte) {
    if (static_cast<int>(colonnes.size()) <= colonne) colonnes.resize(static_cast<size_t>(colonne) + 1);
    colonnes[static_cast<size_t>(colonne)] = ValeursTxt[static_cast<size_t>(texte)];
    dernier = std::max(dernier, colonne);
  };
  const int premiers = a.ColonnesTopofil ? 9 : 7;
  for (int i = 0; i < premiers; ++i) place(i, i);
  if (!a.CoordonneesAffichees && a.DimensionsAffichees) {
    for (int i = 0; i < 4; ++i) place(premiers + i, 13 + i);
  } else if (a.CoordonneesAffichees) {
    for (int i = 0; i < 4; ++i) place(3 + i, 18 + i);
    for (int i = 0; i < 4; ++i) place(7 + i, 9 + i);
  }
  const int suivante = dernier + 1;
  place(suivante, 22);
  place(suivante + 1, 17);
}

std::string TValeurVisee::AffecteLigneFichier() {
  CreeValeursTxt();
  std::string ligne = ValeursTxt[0];
  // Text 0 then these 22, each after a tab, so every one of the 23 texts appears once whatever the
  // display settings.
  static const int ordre[] = {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 18, 19, 20, 21, 9, 10, 11, 12, 22, 17};
  for (int i : ordre) ligne += "\t" + ValeursTxt[static_cast<size_t>(i)];
  return ligne;
}

// --- Splay shots --------------------------------------------------------------------------

TViseeHabi::TViseeHabi() {
  // A splay starts excluded and taken from its shot's station until a read says otherwise.
  EstHabi = true;
  Exclue = 1;
  RefPtStat = true;
}

TViseeHabi::~TViseeHabi() {
  // Skipped while the network is freed as a whole; otherwise the splay leaves the lists of both
  // its shot's stations.
  if (!LiberationReseauEnCours()) DetacheDesPoints();
}

void TViseeHabi::DetacheDesPoints() {
  if (!ViseeDeRef) return;
  // Removed from the lists at both ends, whichever one RefPtStat chooses.
  if (ViseeDeRef->PointStation) RetireTous(ViseeDeRef->PointStation->LVHabi, this);
  if (ViseeDeRef->PointVise) RetireTous(ViseeDeRef->PointVise->LVHabi, this);
}

int32_t TViseeHabi::PositionLever() const {
  // A splay's trip is its shot's; a splay without shot keeps the index it read.
  return ViseeDeRef ? ViseeDeRef->PositionLever() : TValeurVisee::PositionLever();
}

bool TViseeHabi::EcritObjet(TFlux& f) {
  InitES(f);
  EcrisBoolean(RefPtStat);
  EcritValeurs(f);
  EcrisInteger(SensDessinCoupeOr);
  // After a failed write nothing more is written: the comments and SlhFix follow only on success.
  if (!ResultObjet) return false;
  if (!foundation::EcritListeChaines(f, CommentVisee)) return ResultObjet = false;
  return EcrisReal(SlhFix, true);
}

bool TViseeHabi::LitObjet(TFlux& f) {
  const int32_t niveau = foundation::ContexteFoundation().NiveauFichier.VersionFichierLue;
  InitES(f);
  // At level 220 and below the network number is stored; TVisee::LitObjet turns it into RefPtStat
  // once the shot's stations are known.
  if (niveau <= kNiveauIndPtStat)
    LisInteger(IndPtStat);
  else
    LisBoolean(RefPtStat);
  LitValeurs(f);
  LisInteger(SensDessinCoupeOr);
  if (!ResultObjet) return false;
  // Read aside: the lines are held only when there are some (also those of
  // a list cut short, as before).
  foundation::TMesStringList lues;
  const bool lu = foundation::LitListeChaines(f, lues);
  // Cleared first, so lines held before the read do not remain.
  CommentVisee.clear();
  if (!lues.empty()) CommentVisee.Ecrit() = std::move(lues);
  if (!lu) return ResultObjet = false;
  // Files below level 220 end here, without SlhFix, and the read succeeds.
  if (niveau < kNiveauSlhFix) return ResultObjet = true;
  return LisReal(SlhFix, true);
}

TPointSpeleo* TViseeHabi::PtStation() const {
  if (!ViseeDeRef) return nullptr;
  // RefPtStat picks the shot's station, otherwise its aimed station.
  return RefPtStat ? ViseeDeRef->PointStation : ViseeDeRef->PointVise;
}

double TViseeHabi::GTVisee() const {
  const TPointSpeleo* s = PtStation();
  // No station or no computed horizontal length gives 0; otherwise the bearing from the station to
  // the splay's computed X, Y.
  if (!s || LhCalc == 0) return 0;
  return foundation::AzimutXY(s->PtTopo(), foundation::PtTopoXY(X, Y));
}

TGalerie* TViseeHabi::GalDeLaVis() const { return ViseeDeRef ? ViseeDeRef->GalDeLaVis() : nullptr; }

std::string TViseeHabi::DesignVisee() const {
  const TPointSpeleo* s = PtStation();
  return s ? s->DesignPTopo : std::string();
}

// --- Main shots ---------------------------------------------------------------------------

TVisee::~TVisee() {
  if (!LiberationReseauEnCours()) DetacheDesPoints();
  // The splays lose their shot first, so their own destructors find no ViseeDeRef and detach
  // nothing.
  for (TViseeHabi* h : ViseesHabi) h->ViseeDeRef = nullptr;
  if (ViseesHabi.Fait()) ViseesHabi.Ecrit().Clear();
}

void TVisee::DetacheDesPoints() {
  // The splays leave the station lists first, while this shot's stations are still set.
  for (TViseeHabi* h : ViseesHabi) h->DetacheDesPoints();
  for (TPointSpeleo* p : {PointStation, PointVise}) {
    if (!p) continue;
    RetireTous(p->LstVis, this);
    if (p->ViseeAvant == this) p->ViseeAvant = nullptr;
  }
}

void TVisee::OubliePoint(const TPointSpeleo* p) {
  if (!p) return;
  // Every reference to p goes, measured, computed or compensation; the stations' lists are left to
  // the caller.
  for (TPointSpeleo** r : {&PointStation, &PointVise, &PtOrigCalc, &PtCalc, &PointRefCompens})
    if (*r == p) *r = nullptr;
}

void TVisee::RemplaceExtremite(TPointSpeleo* ancien, TPointSpeleo* nouveau) {
  // Nothing to do without an old station, or when it is the new one.
  if (!ancien || ancien == nouveau) return;
  bool change = false;
  for (TPointSpeleo** r : {&PointStation, &PointVise})
    if (*r == ancien) {
      *r = nouveau;
      change = true;
    }
  // The computed ends follow only when a measured end changed.
  if (!change) return;
  for (TPointSpeleo** r : {&PtOrigCalc, &PtCalc})
    if (*r == ancien) *r = nouveau;
  // The old station loses this shot, its splays and its forward shot when it was this one; the new
  // station gains the shot once.
  RetireTous(ancien->LstVis, this);
  if (ancien->ViseeAvant == this) ancien->ViseeAvant = nullptr;
  for (TViseeHabi* h : ViseesHabi) RetireTous(ancien->LVHabi, h);
  if (nouveau && std::find(nouveau->LstVis.begin(), nouveau->LstVis.end(), this) == nouveau->LstVis.end())
    nouveau->LstVis.push_back(this);
}

bool TVisee::EcritObjet(TFlux& f) {
  InitES(f);
  // Stations are written by network index, -1 for none; LitObjet turns them back into pointers
  // with LePointReseau.
  EcrisInteger(PointStation ? PointStation->IndiceReseau : -1);
  EcrisInteger(PointVise ? PointVise->IndiceReseau : -1);
  EcrisOctet(Exclue);
  EcritValeurs(f);
  EcrisInteger(SensDessinCoupeOr);
  EcrisInteger(TypeRattachement);
  if (!ResultObjet) return false;
  if (ViseesHabi.Fait()) return ResultObjet = ViseesHabi.Ecrit().EcritListe(f);
  // No splay list made: the record of an empty one.
  foundation::TListeFichier<TViseeHabi> aucune;
  return ResultObjet = aucune.EcritListe(f);
}

bool TVisee::LitObjet(TFlux& f) {
  int32_t numStation = -1, numVise = -1, sens = 0;
  InitES(f);
  LisInteger(numStation);
  LisInteger(numVise);
  LisOctet(Exclue);
  LitValeurs(f);
  if (ResultObjet) {
    // Stations are resolved only when the values were read; a failed read leaves them as they
    // were.
    PointStation = LePointReseau(numStation);
    PointVise = LePointReseau(numVise);
  }
  // The direction in the oriented elevation is set again from its drawing.
  LisInteger(sens);
  LisInteger(TypeRattachement);
  if (!ResultObjet) return false;
  // The splays: a shot without any (nearly every one) makes no list, its
  // count read first; a positive count is read again with its list.
  const uint64_t debutHabi = f.Position();
  int32_t nombreHabi = 0;
  if (!f.LitInteger(nombreHabi)) return ResultObjet = false;
  if (nombreHabi > 0) {
    // Back to the count, so that LitListe reads the whole record, count included: a count of 3
    // reads three splays from debutHabi.
    f.PlaceA(debutHabi);
    ResultObjet = ViseesHabi.Ecrit().LitListe(f);
    // A list read empty is dropped, as for a shot without splays.
    if (ViseesHabi->Vide()) ViseesHabi.Libere();
  } else {
    // With a count of 0 or less the count alone was the record, and the position stays after it.
    ViseesHabi.Libere();
  }
  const bool ancien = foundation::ContexteFoundation().NiveauFichier.VersionFichierLue <= kNiveauIndPtStat;
  for (TViseeHabi* h : ViseesHabi) {
    h->ViseeDeRef = this;
    // In old files the splay stands on the shot's station when its stored network number names
    // that station, otherwise on the aimed station.
    if (ancien) h->RefPtStat = PointStation && LePointReseau(h->IndPtStat) == PointStation;
  }
  return ResultObjet;
}

// TVisee::CalculeVisee: reduction.cpp.

double TVisee::GTVisee() const {
  // A shot without horizontal length takes the bearing of the first previous
  // shot that has one.
  const TVisee* v = this;
  // The walk goes back through ViseePreced; the count bound ends a cycle of forward shots with 0.
  // A vertical shot with LhCalc 0 takes the bearing of the shot before it.
  for (size_t pas = 0; v && pas < 10000000; ++pas) {
    if (!v->PtOrigCalc || !v->PtCalc) return 0;
    if (v->LhCalc != 0) return foundation::AzimutXY(v->PtOrigCalc->PtTopo(), v->PtCalc->PtTopo());
    const TVisee* avant = v->ViseePreced();
    if (!avant || avant == v) return 0;
    v = avant;
  }
  return 0;
}

TGalerie* TVisee::GalDeLaVis() const {
  if (!PtOrigCalc && !PtCalc) return nullptr;
  // The end's gallery when the end is underground and this shot computed it alone or is its
  // forward shot; otherwise the origin's, so a shot closing a loop onto a station computed by
  // another shot belongs to its origin's gallery.
  if (PtCalc && !PtCalc->EstPointSurface() && (PtCalc->NbCalc == 1 || PtCalc->ViseeAvant == this))
    return PtCalc->GalduPt;
  return PtOrigCalc ? PtOrigCalc->GalduPt : nullptr;
}

TVisee* TVisee::ViseePreced() const { return PtOrigCalc ? PtOrigCalc->ViseeAvant : nullptr; }

bool TVisee::MemeGal() const { return PtCalc && PtCalc->ViseeAvant == this; }

bool TVisee::EstDebutGal() const {
  const TGalerie* g = GalDeLaVis();
  return g && g->PremiereVisee() == this;
}

bool TVisee::Incrementee() const {
  if (!PointStation || !PointVise) return false;
  // Kept for two real stations only: a virtual point is freed during the
  // computation and another may take its place in memory under another name.
  const uint32_t calcul = ContexteSurvey().Calcul.CalculEnCours;
  const bool garde = calcul != 0 && PointStation->TypePoint != PointEntreeVirtuel &&
                     PointStation->TypePoint != PointJonctionVirtuel && PointVise->TypePoint != PointEntreeVirtuel &&
                     PointVise->TypePoint != PointJonctionVirtuel;
  // The cache holds only within one computation and for the same two stations; CalculEnCours 0
  // caches nothing.
  if (garde && CleIncrementee.Calcul == calcul && CleIncrementee.Station == PointStation &&
      CleIncrementee.Vise == PointVise)
    return CleIncrementee.Valeur;
  const std::string& s = PointStation->DesignPTopo;
  const std::string& v = PointVise->DesignPTopo;
  // Either direction counts: A4 to A5 or A5 to A4.
  const bool incrementee = EstDesignPrecedente(v, s) || EstDesignPrecedente(s, v);
  if (garde) CleIncrementee = {calcul, incrementee, PointStation, PointVise};
  return incrementee;
}

bool TVisee::PointAHabi(const TPointSpeleo* p) const {
  // True when some splay of this shot stands on p, as RefPtStat chooses.
  for (const TViseeHabi* h : ViseesHabi)
    if (h->PtStation() == p) return true;
  return false;
}

TViseeHabi* TVisee::AjouteViseeHabi(std::unique_ptr<TViseeHabi> h) {
  // The splay is tied to this shot before it joins the list, which then owns it.
  h->ViseeDeRef = this;
  return ViseesHabi.Ecrit().Add(std::move(h));
}

bool TListeDeVisees::LitListe(TFlux& f) {
  const bool lu = TListeTriable<TVisee>::LitListe(f);
  // Once read, a station that is neither a surface point nor in a gallery of the owning cave is
  // dropped, so no shot read here keeps a station of another cave.
  if (CaviteProprio)
    for (TVisee* v : *this)
      for (TPointSpeleo** r : {&v->PointStation, &v->PointVise})
        if (*r && !(*r)->EstPointSurface() && (!(*r)->GalduPt || (*r)->GalduPt->CaviteRef != CaviteProprio))
          *r = nullptr;
  return lu;
}

// --- Names in series ------------------------------------------------------------------------

namespace {

// How the previous name is made: the name itself (blank), a number less one
// after a kept prefix (a whole number, or a name ending in digits), or the
// last character moved back one code.
struct TPrecedente {
  enum { TelQuel, Nombre, Caractere } Forme;
  std::string_view Prefixe;  // the name itself for TelQuel, the trimmed name for Caractere
  int64_t Valeur = 0;
};

TPrecedente Precedente(std::string_view nom) {
  const size_t a = nom.find_first_not_of(' ');
  // A blank or empty name is its own previous name.
  if (a == std::string_view::npos) return {TPrecedente::TelQuel, nom};
  const std::string_view net = nom.substr(a, nom.find_last_not_of(' ') - a + 1);
  int32_t n;
  // A whole number gives its value less one: " 10 " gives 9, and 0 gives -1.
  if (foundation::LitEntier(net, n)) return {TPrecedente::Nombre, {}, static_cast<int64_t>(n) - 1};
  // Trailing digits after a prefix: A09 keeps the prefix A and the value 8, so the previous name
  // is A8.
  size_t debut = net.size();
  while (debut > 0 && net[debut - 1] >= '0' && net[debut - 1] <= '9') --debut;
  if (debut < net.size()) {
    // The digits as a number, less one (leading zeros are not kept).
    int64_t v = 0;
    // Digits after the value reaches 10^12 are not read, so the value stays within int64.
    for (size_t i = debut; i < net.size() && v < 1000000000000LL; ++i) v = v * 10 + (net[i] - '0');
    return {TPrecedente::Nombre, net.substr(0, debut), v - 1};
  }
  // Without a trailing digit the last character moves back: B gives A.
  return {TPrecedente::Caractere, net};
}

// The last character replaced by the previous character code.
std::string CaracterePrecedent(std::string_view net, std::string_view nom) {
  // Works on code points, so a multi-byte character moves back as one; an empty conversion keeps
  // the name as given.
  std::u32string u = foundation::VersUtf32(net);
  if (u.empty()) return std::string(nom);
  u.back() = u.back() - 1;
  return foundation::DepuisUtf32(u);
}

}  // namespace

// The previous name itself: A9 gives A8, 10 gives 9, B gives A.
std::string DesignPrecedente(const std::string& nom) {
  const TPrecedente p = Precedente(nom);
  switch (p.Forme) {
    case TPrecedente::TelQuel:
      return nom;
    case TPrecedente::Nombre:
      return std::string(p.Prefixe) + foundation::EntierEnStr(p.Valeur);
    case TPrecedente::Caractere:
      break;
  }
  return CaracterePrecedent(p.Prefixe, nom);
}

bool EstDesignPrecedente(std::string_view nom, std::string_view precedent) {
  const TPrecedente p = Precedente(nom);
  switch (p.Forme) {
    case TPrecedente::TelQuel:
      // A blank name matches only the same text.
      return nom == precedent;
    case TPrecedente::Nombre: {
      // The number written in place, without building the name.
      if (precedent.substr(0, p.Prefixe.size()) != p.Prefixe) return false;
      char chiffres[24];
      const auto res = std::to_chars(chiffres, chiffres + sizeof chiffres, p.Valeur);
      return precedent.substr(p.Prefixe.size()) == std::string_view(chiffres, static_cast<size_t>(res.ptr - chiffres));
    }
    case TPrecedente::Caractere:
      break;
  }
  return CaracterePrecedent(p.Prefixe, nom) == precedent;
}

}  // namespace survey
