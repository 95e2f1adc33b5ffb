/*
 * Imports a TopoRobot text file, or a GHTopo .xtb file, into a cave of the survey network.
 * LitLignes decodes the tab-separated lines and sorts them into series of points, trips (code -2),
 * instrument codes (-1), entrances (-5) and cave names (-6). VerifieLectures then refuses the
 * whole file at the earliest line holding an unreadable or impossible value. TraiteLignes runs
 * reading, the cave choice when several caves are named, TransfereTopo and the repeated-series
 * question, in that order. TransfereTopo clears and refills stations_, levers_ and serieDeVisee_,
 * which Station, Lever, NomDeLaGalerie and CreeEntreesMultiples read afterwards.
 */
#include "formats/import/toporobot/lecteur_toporobot.h"

#include <algorithm>
#include <cmath>

#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "foundation/dates.h"
#include "formats/import/galeries_import.h"
#include "formats/import/plausibilite.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "survey/reseau.h"
#include "formats/contexte_formats.h"

namespace formats {

using foundation::IdMsg;
using foundation::Msg;
using survey::TLever;
using survey::TPointSpeleo;
using survey::TVisee;

namespace {

// Any byte up to the space, control characters included, counts as blank; the unsigned cast keeps
// bytes from 0x80 up, which are negative as char, from counting.
bool Blanc(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view OteBlancsGauche(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && Blanc(s[i])) ++i;
  return s.substr(i);
}

// The text up to the first TAB; the rest after it (empty without one).
std::string_view PremierChamp(std::string_view s, std::string_view& reste, bool& tab) {
  const size_t p = s.find('\t');
  tab = p != std::string_view::npos;
  reste = tab ? s.substr(p + 1) : std::string_view();
  return tab ? s.substr(0, p) : s;
}

// The integer of the first field; t goes on after its TAB, the next field
// kept whole (an empty field stays a field).
bool ChampEntier(std::string_view& t, int32_t& v) {
  std::string_view reste;
  bool tab;
  const std::string champ = foundation::OteBlancs(PremierChamp(t, reste, tab));
  t = reste;
  return foundation::LitEntier(champ, v);
}

double Reel(std::string_view champ) { return foundation::TexteEnReel(foundation::NettoieNombre(champ)); }

// GHTopo's files hold azimuths a little past north written a turn too far
// (362° for 2°): a reading past a turn by at most a tenth of a turn counts a
// turn less.  Farther (400 in degrees) it is no reading of that unit, and the
// rule of every reader refuses it.
double AzimutNormalise(double az, bool grades) {
  // With a turn of 360, a reading of 396 still becomes 36, while 396.5 stays as read and is left
  // to the range checks.
  const double tour = Tour(grades);
  return az > tour && az <= 1.1 * tour ? az - tour : az;
}

// X, Y and Z of an entrance from the fields from rank k, as written; an
// absent or unreadable one is noted.
void LitCoordonnees(tImportTopoRobot::EntreeTpRb& e, const std::vector<std::string_view>& c, size_t k) {
  double* xyz[] = {&e.X, &e.Y, &e.Z};
  for (size_t i = 0; i < 3; ++i) {
    const std::string_view champ = k + i < c.size() ? c[k + i] : std::string_view();
    e.Textes[i] = foundation::OteBlancs(champ);
    // Only the first unreadable coordinate is noted, as 0, 1 or 2; VerifieLectures maps that index
    // onto X, Y or altitude and quotes the text kept here.
    if (LitLecture(champ, *xyz[i]) == TexteLecture::Illisible && e.Illisible < 0) e.Illisible = static_cast<int>(i);
  }
}

// Every field of a text.
std::vector<std::string_view> Champs(std::string_view t) {
  // The result always holds at least one field, even for an empty text, and a trailing TAB adds an
  // empty last field: "a\t\tb" gives "a", "" and "b".
  std::vector<std::string_view> r;
  for (;;) {
    std::string_view reste;
    bool tab;
    r.push_back(PremierChamp(t, reste, tab));
    if (!tab) break;
    t = reste;
  }
  return r;
}


// Series 12, point 3 gives "12-3". The name is both the station's designation and its key in
// stations_.
std::string NomStation(int64_t serie, int64_t point) {
  return foundation::EntierEnStr(serie) + "-" + foundation::EntierEnStr(point);
}

void AjouteCommentaire(survey::TLignesCommentaire& liste, const std::string& c) {
  // A comment of blanks only is dropped; any other comment is kept untrimmed.
  if (!foundation::OteBlancs(c).empty()) liste.push_back(c);
}

// A zero shot between two stations, with a trip.
TVisee* ViseeNulle(survey::TCavite& c, TPointSpeleo* de, TPointSpeleo* a, const TLever* lever) {
  auto v = std::make_unique<TVisee>();
  v->PointStation = de;
  v->PointVise = a;
  v->LeLever = lever;
  // Both ends list the new shot. The cave's shot list takes ownership, and the pointer it returns
  // is handed back to the caller.
  de->LstVis.push_back(v.get());
  a->LstVis.push_back(v.get());
  return c.Visees.Add(std::move(v));
}

}  // namespace

// --- Lines ---------------------------------------------------------------------------------

bool LitLigneTopoRobot(std::string_view ligne, LigneTopoRobot& l) {
  // Leading blanks are skipped, so an indented line reads the same; a blank line is no record, and
  // the caller skips it.
  std::string_view t = OteBlancsGauche(ligne);
  if (t.empty()) return false;
  // Cleared so that fields from the previous line never carry over into this one.
  l = LigneTopoRobot();
  // Every record needs two integer fields. Only a point line (positive series, point number from 0
  // up) carries two more: "12\t3\t1\t2\t..." gives series 12, point 3, code 1 and trip 2.
  if (!ChampEntier(t, l.Code) || !ChampEntier(t, l.Second)) return false;
  if (l.Code > 0 && l.Second >= 0 && (!ChampEntier(t, l.Troisieme) || !ChampEntier(t, l.Quatrieme))) return false;
  // The rest is kept raw, TABs included, for LitValeursTopoRobot or Champs to split.
  l.Texte = std::string(t);
  return true;
}

ValeursTopoRobot LitValeursTopoRobot(std::string_view texte) {
  ValeursTopoRobot r;
  std::string_view t = texte;
  bool tab = true;
  auto lit = [&r](int i, std::string_view champ) {
    r.Textes[i] = foundation::OteBlancs(champ);
    r.Lu[i] = LitLecture(champ, r.V[i]) == TexteLecture::Nombre;
  };
  // A field is read only while the one before it ended in a TAB. After a field without one, the
  // later indexes keep whatever ValeursTopoRobot holds by default.
  for (int i = 0; i < 6; ++i) {
    std::string_view reste;
    if (tab) lit(i, PremierChamp(t, reste, tab));
    t = tab ? reste : std::string_view();
  }
  // Without a TAB after the sixth value there is neither a seventh value nor a text.
  if (!tab) return r;
  std::string_view reste;
  lit(6, PremierChamp(t, reste, tab));
  // "1\t2\t3\t4\t5\t6\t7\tnote\textra" gives values 1 to 7 and the text "note"; anything after the
  // text's TAB is dropped.
  if (tab) {
    bool tab2;
    std::string_view apres;
    r.Texte = foundation::OteBlancs(PremierChamp(reste, apres, tab2));
  }
  return r;
}

// Two-digit years are spread over a century: 5 gives 2005, 49 gives 2049 and 98 gives 1998. Years
// from 100 up, and negative ones, are kept as given.
int32_t AnneeTopoRobot(int32_t annee) {
  if (annee >= 100) return annee;
  if (annee < 0) return annee;
  return annee < 50 ? 2000 + annee : 1900 + annee;
}

// --- Cave choice ---------------------------------------------------------------------------

void TTpRbChoixCavDlg::Init(const std::vector<std::string>& cavites) {
  Cavites = cavites;
  // One box per cave name, none ticked at first.
  Cochees.assign(cavites.size(), false);
}

void TTpRbChoixCavDlg::ListeCavBoxClickCheck(int i, bool cochee) {
  // An index outside the list is ignored. Ticking a box first clears all the others, so at most
  // one is ever ticked; unticking clears only that box.
  if (i < 0 || static_cast<size_t>(i) >= Cochees.size()) return;
  if (cochee) Cochees.assign(Cochees.size(), false);
  Cochees[static_cast<size_t>(i)] = cochee;
}

int TTpRbChoixCavDlg::Choisie() const {
  for (size_t i = 0; i < Cochees.size(); ++i)
    if (Cochees[i]) return static_cast<int>(i);
  // -1 when no box is ticked; TraiteLignes then abandons the import.
  return -1;
}

bool TTpRbChoixCavDlg::Execute() {
  // A window supplied by the context decides. Without one, the cave rank stored in the import
  // settings is ticked without asking, and a rank outside the list leaves nothing ticked.
  if (const auto& fenetre = ContexteFormats().FenetresImport.AfficheChoixCavTpRb) return fenetre(*this);
  ListeCavBoxClickCheck(ContexteFormats().Import.CaviteTopoRobot, true);
  return true;
}

// --- Reading --------------------------------------------------------------------------------

bool tImportTopoRobot::EstXtb() const {
  // The extension is compared in lower case. An .xtb file refers to trips and codes by their own
  // numbers, through indexSessions_ and indexCodes_; any other file refers to them by rank,
  // counted from 1.
  return foundation::EnMinuscules(platform::ExtensionOf(NomFichierImport)) == ".xtb";
}

bool tImportTopoRobot::LitLignes() {
  // A file of valid UTF-8 is read as such; any other as Windows-1252 (the
  // lines arrive decoded so, which gives the bytes back unchanged).
  std::vector<std::string> octets;
  // Every line must be valid UTF-8 for the file to be read as UTF-8, and at least one byte from
  // 0x80 up is also needed, since an all-ASCII file reads the same either way.
  octets.reserve(LignesFichier.size());
  bool utf8 = true, nonAscii = false;
  for (const std::string& l : LignesFichier) {
    octets.push_back(foundation::VersWindows1252(l));
    if (utf8 && !foundation::EstUtf8Valide(octets.back())) utf8 = false;
    for (const char c : octets.back())
      if (static_cast<unsigned char>(c) >= 0x80) nonAscii = true;
  }
  const bool lireUtf8 = utf8 && nonAscii;
  // The series being filled and its number. A positive code names a series; a second field of -2
  // gives a name, -1 a header, and 0 or more a point.
  int32_t codeSerie = -1;
  TSerie* serie = nullptr;
  // By series number: its last series and the line where it first appears.
  std::unordered_map<int32_t, size_t> derniereSerie;
  std::unordered_map<int32_t, int64_t> premiereLigne;
  for (size_t n = 0; n < LignesFichier.size(); ++n) {
    LigneTopoRobot l;
    if (!LitLigneTopoRobot(lireUtf8 ? octets[n] : LignesFichier[n], l)) continue;
    // Only text read as Windows-1252 goes through the Mac accent conversion.
    if (!lireUtf8) foundation::ConvertitAccentsMac(l.Texte);
    if (l.Code > 0) {
      const int64_t ligne = static_cast<int64_t>(n) + 1;
      // A second header, or a name after the header and points, starts the
      // number again.
      const bool recommence = serie && l.Code == codeSerie && serie->Entete &&
                              (l.Second == -1 || (l.Second == -2 && !serie->ListeVisImport.empty()));
      if (!serie || l.Code != codeSerie || recommence) {
        const auto deja = derniereSerie.find(l.Code);
        // Every reappearance of a number already seen is recorded with the line of its first
        // appearance and this line, whether the series is resumed or restarted.
        // ConfirmeSeriesRepetees asks about these.
        if (deja != derniereSerie.end()) SeriesRepetees.push_back({l.Code, premiereLigne[l.Code], ligne});
        // Only a point line, coming after a different series, resumes the latest series of that
        // number. For example, 5 then 7 then "5\t10..." appends point 10 to series 5, whereas a
        // header or name line starts a fresh one.
        if (deja != derniereSerie.end() && l.Code != codeSerie && l.Second >= 0) {
          // Points coming back after another series: the series goes on
          // from where it stopped.
          serie = &Series[deja->second];
        } else {
          Series.emplace_back();
          serie = &Series.back();
          // derniereSerie moves to the newest series of the number, while emplace keeps the line
          // of its very first appearance.
          derniereSerie[l.Code] = Series.size() - 1;
          premiereLigne.emplace(l.Code, ligne);
        }
        codeSerie = l.Code;
      }
      if (l.Second == -2) {
        // A later header of the same series replaces this name with its own text.
        serie->DesignGal = foundation::OteBlancs(l.Texte);
      } else if (l.Second == -1) {
        const ValeursTopoRobot v = LitValeursTopoRobot(l.Texte);
        serie->Entete = true;
        serie->Numserie = l.Code;
        // The header gives the start station (series, point) and the end station (series, point),
        // each rounded to an integer.
        serie->SerieDeb = foundation::Arrondi(v.V[0]);
        serie->PointDeb = foundation::Arrondi(v.V[1]);
        serie->SerieFin = foundation::Arrondi(v.V[2]);
        serie->PointFin = foundation::Arrondi(v.V[3]);
        serie->DesignGal = v.Texte;
      } else if (l.Second >= 0) {
        const ValeursTopoRobot v = LitValeursTopoRobot(l.Texte);
        TViseeImport vi;
        vi.NSerie = serie->Numserie;
        vi.NumPoint = l.Second;
        // The values come in the order length, azimuth, slope, left, right, up, down, then the
        // comment.
        vi.L = v.V[0];
        vi.Az = v.V[1];
        vi.P = v.V[2];
        vi.DimG = v.V[3];
        vi.DimD = v.V[4];
        vi.DimH = v.V[5];
        vi.DimB = v.V[6];
        vi.ImpComment = v.Texte;
        // The third field is the instrument code number and the fourth the trip number.
        vi.NumTypeLever = l.Troisieme;
        vi.NumDateLever = l.Quatrieme;
        vi.Ligne = n + 1;
        // Only the first unreadable value is noted, with its text, for the refusal message.
        for (int k = 0; k < 7 && vi.Illisible < 0; ++k)
          if (!v.Lu[k]) {
            vi.Illisible = k;
            vi.TexteIllisible = v.Textes[k];
          }
        serie->ListeVisImport.push_back(std::move(vi));
      }
      continue;
    }
    switch (l.Code) {
      // Lines with a negative code are the file's sections.
      case -6: {
        // The name is the first field; a GHTopo line then gives an empty
        // field, the entrance station's series and point, X, Y, Z and a
        // comment.
        const std::vector<std::string_view> c = Champs(l.Texte);
        // c[0] always exists, because Champs returns at least one field.
        CavitesTpRb.push_back(foundation::OteBlancs(c[0]));
        EntreeTpRb e;
        // Without all seven fields the entrance keeps Ligne 0, so VerifieLectures skips it and
        // TransfereTopo does not use it. CaviteAEntree, EntreesCavites and CavitesTpRb stay
        // parallel, indexed by cave rank.
        const bool coordonnees = c.size() >= 7;
        if (coordonnees) {
          e.Serie = Reel(c[2]);
          e.Point = Reel(c[3]);
          LitCoordonnees(e, c, 4);
          if (c.size() > 7) e.Commentaire = foundation::OteBlancs(c[7]);
          e.Ligne = n + 1;
        }
        EntreesCavites.push_back(e);
        CaviteAEntree.push_back(coordonnees);
        break;
      }
      case -5: {
        const std::vector<std::string_view> c = Champs(l.Texte);
        EntreeTpRb e;
        // A missing series or point reads as 0. Every -5 line sets Ligne, so its coordinates are
        // always checked.
        auto champ = [&](size_t i) { return i < c.size() ? Reel(c[i]) : 0.0; };
        LitCoordonnees(e, c, 0);
        e.Serie = champ(3);
        e.Point = champ(4);
        if (c.size() > 5) e.Commentaire = foundation::OteBlancs(c[5]);
        e.Ligne = n + 1;
        EntreesTpRb.push_back(e);
        break;
      }
      case -2: {
        const ValeursTopoRobot v = LitValeursTopoRobot(l.Texte);
        const std::vector<std::string_view> c = Champs(l.Texte);
        TSessionLeverImport s;
        // Day, month and year are the first three values; the two names are fields 3 and 4, and
        // field 5 is not read.
        s.DLj = foundation::Arrondi(v.V[0]);
        s.DLm = foundation::Arrondi(v.V[1]);
        s.DLa = AnneeTopoRobot(foundation::Arrondi(v.V[2]));
        for (size_t k = 0; k < 2; ++k)
          if (c.size() > 3 + k) s.Noms[k] = foundation::OteBlancs(c[3 + k]);
        // Without its field the declination is 0; a field that is no number
        // refuses the file.
        if (c.size() > 6) {
          s.TexteDecli = foundation::OteBlancs(c[6]);
          s.DecliIllisible = LitLecture(c[6], s.Decli) == TexteLecture::Illisible;
        }
        s.Ligne = n + 1;
        NumerosSessions.push_back(l.Second);
        // For a repeated trip number emplace keeps the first trip, while Sessions keeps every one
        // in file order, as lookup by rank requires.
        indexSessions_.emplace(l.Second, Sessions.size());
        Sessions.push_back(std::move(s));
        break;
      }
      case -1: {
        const ValeursTopoRobot v = LitValeursTopoRobot(l.Texte);
        TTypeLeverImport t;
        const double az = v.V[0], p = v.V[1];
        // Through these tests, an azimuth value above 380 gives grades. A slope value above 380
        // gives grades, exactly 370 gives percent, and exactly 380 gives height differences with
        // UnitP 0. The slope value's last digit picks the vertical reference: 359 ends in 9 and
        // sets Nadir, 361 ends in 1 and sets Zenith.
        t.UnitAZ = az > 380 ? 1 : 0;
        t.UnitP = p > 380 ? 1 : (p == 370 ? 2 : 0);
        t.Denivel = p == 380;
        const int32_t code = foundation::Arrondi(p);
        t.Nadir = code % 10 == 9;
        t.Zenith = code % 10 == 1;
        // An empty calibration, or one below 10 percent, is none: 1.
        t.Ligne = n + 1;
        t.TexteEtalonnage = v.Textes[5];
        // A calibration of 98 gives 0.98. The negated test also turns a NaN into 1.0.
        t.EtalL = v.V[5] / 100;
        // Text that is no number is refused; an empty field is not.
        t.EtalonnageRefuse = !v.Lu[5] && !v.Textes[5].empty();
        if (!(t.EtalL >= 0.1)) t.EtalL = 1.0;
        t.EtalonnageRefuse = t.EtalonnageRefuse || !EtalonnagePossible(t.EtalL);
        // With degrees, an azimuth value of 350 sets InvAz and 360 does not; with grades the
        // threshold is 395.
        t.InvAz = t.UnitAZ == 1 ? az < 395 : az < 355;
        NumerosCodes.push_back(l.Second);
        // As for trips, emplace keeps the first code of a repeated number.
        indexCodes_.emplace(l.Second, Codes.size());
        Codes.push_back(t);
        break;
      }
      default:
        break;  // GHTopo's other sections: sectors, networks, splays ...
    }
  }
  return VerifieLectures();
}

bool tImportTopoRobot::VerifieLectures() {
  // The refusal of the first line in the file.
  size_t ligne = 0;
  ChampLecture champ = ChampLecture::Aucun;
  std::string texte;
  auto retient = [&](size_t l, ChampLecture c, const std::string& t) {
    if (c == ChampLecture::Aucun || (ligne && l >= ligne)) return;
    ligne = l;
    champ = c;
    texte = t;
  };
  // The entrances' coordinates: numbers that a grid holds.
  const ChampLecture coordonnees[] = {ChampLecture::CoordX, ChampLecture::CoordY, ChampLecture::Altitude};
  for (const std::vector<EntreeTpRb>* liste : {&EntreesTpRb, &EntreesCavites})
    for (const EntreeTpRb& e : *liste) {
      // A -6 line without coordinates has Ligne 0 and nothing to check.
      if (e.Ligne == 0) continue;
      if (e.Illisible >= 0) {
        retient(e.Ligne, coordonnees[e.Illisible], e.Textes[static_cast<size_t>(e.Illisible)]);
        continue;
      }
      // The coordinate that PointImpossible names is mapped back to the text of that field: X 0, Y
      // 1, altitude 2.
      const ChampLecture c = PointImpossible(e.X, e.Y, e.Z);
      if (c != ChampLecture::Aucun)
        retient(e.Ligne, c, e.Textes[c == ChampLecture::CoordX ? 0 : c == ChampLecture::CoordY ? 1 : 2]);
    }
  // The sessions' declinations that are no number, the codes' calibrations
  // refused.
  for (const TSessionLeverImport& s : Sessions)
    if (s.DecliIllisible) retient(s.Ligne, ChampLecture::Declinaison, s.TexteDecli);
  for (const TTypeLeverImport& t : Codes)
    if (t.EtalonnageRefuse) retient(t.Ligne, ChampLecture::Etalonnage, t.TexteEtalonnage);
  // The points, each with its instrument code: the code gives the units and
  // the slope's zero; a code the file does not hold (the transfer refuses
  // it) is checked as the widest reading a code gives, a height difference.
  const bool xtb = EstXtb();
  // For example, outside .xtb with 5 codes, number 3 gives index 2, while 0 or 6 gives -1.
  auto trouve = [&](const std::unordered_map<int32_t, size_t>& index, size_t taille, int32_t numero) -> long {
    if (xtb) {
      const auto it = index.find(numero);
      return it == index.end() ? -1 : static_cast<long>(it->second);
    }
    return numero >= 1 && static_cast<size_t>(numero) <= taille ? numero - 1 : -1;
  };
  for (const TSerie& s : Series)
    for (const TViseeImport& vi : s.ListeVisImport) {
      const long k = trouve(indexCodes_, Codes.size(), vi.NumTypeLever);
      const TTypeLeverImport* code = k < 0 ? nullptr : &Codes[static_cast<size_t>(k)];
      // An unknown code is checked as height differences. TransfereTopo later refuses it by name
      // through EchecPoint.
      const bool deniv = !code || code->Denivel;
      if (vi.Illisible >= 0) {
        // The third value is reported as a height difference or as a slope, according to the code.
        const ChampLecture champs[] = {ChampLecture::Longueur,  ChampLecture::Azimut,    deniv ? ChampLecture::Denivelee
                                                                                                : ChampLecture::Pente,
                                       ChampLecture::DimGauche, ChampLecture::DimDroite, ChampLecture::DimHaut,
                                       ChampLecture::DimBas};
        retient(vi.Ligne, champs[vi.Illisible], vi.TexteIllisible);
        continue;
      }
      LecturesVisee l;
      ConventionsLecture c;
      // Without a code, the ConventionsLecture defaults apply.
      l.TypeSaisie = deniv ? survey::SaisieDenivLongueur : survey::SaisiePenteLongueur;
      if (code) {
        c.AzimutGrades = code->UnitAZ == 1;
        c.UnitePente = code->UnitP == 2   ? ConventionsLecture::Unite::Pourcent
                       : code->UnitP == 1 ? ConventionsLecture::Unite::Grades
                                          : ConventionsLecture::Unite::Degres;
        c.DepuisVerticale = code->Nadir || code->Zenith;
      }
      l.Longueur = vi.L;
      // The azimuth is normalised as TransfereTopo will store it, so the value checked is the one
      // that gets kept.
      l.Azimut = AzimutNormalise(vi.Az, c.AzimutGrades);
      // Both are set; TypeSaisie tells LectureImpossible which of them counts.
      l.Pente = l.Denivelee = vi.P;
      l.DimGauche = vi.DimG;
      l.DimDroite = vi.DimD;
      l.DimHaut = vi.DimH;
      l.DimBas = vi.DimB;
      const ChampLecture refus = LectureImpossible(l, c);
      // The field text is looked up only when this refusal would become the earliest one.
      if (refus != ChampLecture::Aucun && (!ligne || vi.Ligne < ligne)) {
        // The field's text: length, azimuth, slope, left, right, up, down
        // follow the line's code fields.
        size_t rang = 0;
        switch (refus) {
          case ChampLecture::Azimut: rang = 1; break;
          case ChampLecture::Pente:
          case ChampLecture::Denivelee: rang = 2; break;
          case ChampLecture::DimGauche: rang = 3; break;
          case ChampLecture::DimDroite: rang = 4; break;
          case ChampLecture::DimHaut: rang = 5; break;
          case ChampLecture::DimBas: rang = 6; break;
          default: break;
        }
        std::string t;
        LigneTopoRobot lu;
        // The field is found again by re-reading the stored line: after the four code fields, rank
        // 0 is the length.
        if (vi.Ligne <= LignesFichier.size() && LitLigneTopoRobot(LignesFichier[vi.Ligne - 1], lu)) {
          const std::vector<std::string_view> champs = Champs(lu.Texte);
          if (rang < champs.size()) t = foundation::OteBlancs(champs[rang]);
        }
        retient(vi.Ligne, refus, t);
      }
      // A point whose values are refused is not also checked for its declination.
      if (refus != ChampLecture::Aucun) continue;
      // The declination of the point's trip, in its code's azimuth unit.
      const long session = trouve(indexSessions_, Sessions.size(), vi.NumDateLever);
      if (session >= 0 && code) {
        const TSessionLeverImport& se = Sessions[static_cast<size_t>(session)];
        if (!DeclinaisonPossible(se.Decli, code->UnitAZ == 1))
          retient(se.Ligne, ChampLecture::Declinaison, se.TexteDecli);
      }
    }
  if (champ == ChampLecture::Aucun) return true;
  // EchecMessage shows the refusal and sets Abandon, so the caller adds no further message.
  return EchecMessage(MessageLectureImpossible(NomFichierImport, ligne, champ, texte));
}

bool tImportTopoRobot::ConfirmeSeriesRepetees() {
  if (SeriesRepetees.empty()) return true;
  std::string liste;
  // At most 20 repeats are listed, each with its series number, the line of its first appearance
  // and the line where it appears again; ", ..." marks any beyond them.
  const size_t montres = std::min<size_t>(SeriesRepetees.size(), 20);
  for (size_t i = 0; i < montres; ++i) {
    const SerieRepetee& r = SeriesRepetees[i];
    liste += (i ? ", " : "") + foundation::RemplaceMarques(Msg(IdMsg::TpRbSerieRepetee),
                                                           {foundation::EntierEnStr(r.Numero),
                                                            foundation::EntierEnStr(r.Premiere),
                                                            foundation::EntierEnStr(r.Reprise)});
  }
  if (SeriesRepetees.size() > montres) liste += ", ...";
  const std::string question =
      foundation::RemplaceMarques(Msg(IdMsg::TpRbSeriesRepetees), {NomFichierImport, liste});
  if (platform::Dialogs::Current().AskYesNo(question) == platform::Answer::Yes) return true;
  Abandon = true;  // the user stopped: no further message
  return false;
}

bool tImportTopoRobot::TraiteLignes() {
  if (!LitLignes()) return false;
  // A file naming no cave is unreadable.
  if (CavitesTpRb.empty()) return FichierIllisible();
  if (CavitesTpRb.size() == 1) {
    iCav = 0;
    UneSeuleCavite = true;
  } else {
    ChoixCavDlg.Init(CavitesTpRb);
    const bool ok = ChoixCavDlg.Execute();
    iCav = ChoixCavDlg.Choisie();
    // Cancelling abandons silently. OK with no cave ticked shows an information message and
    // records the abandon as chosen.
    if (!ok || iCav < 0) {
      Abandon = true;
      if (ok) {
        // OK with no cave ticked chooses nothing: said as such, no error.
        platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information, Msg(IdMsg::TpRbAucuneCavite));
        ContexteFormats().Import.AbandonChoisi = true;
      }
      return false;
    }
  }
  // A file that cannot be built is refused before any question.
  return TransfereTopo() && ConfirmeSeriesRepetees();
}

// --- Building the cave --------------------------------------------------------------------------

TPointSpeleo* tImportTopoRobot::Station(int64_t serie, int64_t point, bool cree) {
  // A station is found by its "series-point" name; when it is unknown, cree decides between
  // creating it in the cave's first gallery and returning nullptr.
  const std::string nom = NomStation(serie, point);
  const auto it = stations_.find(nom);
  if (it != stations_.end()) return it->second;
  if (!cree) return nullptr;
  survey::TGalerie* g0 = ACavite->Galeries.First();
  auto p = std::make_unique<TPointSpeleo>();
  p->DesignPTopo = nom;
  p->GalduPt = g0;
  TPointSpeleo* r = g0->Points.Add(std::move(p));
  stations_.emplace(nom, r);
  return r;
}

// session and code are indexes into Sessions and Codes, not file numbers. Each pair gets one
// TLever, reused by every shot that shares it.
TLever* tImportTopoRobot::Lever(int32_t session, int32_t code) {
  const auto cle = std::make_pair(session, code);
  const auto it = levers_.find(cle);
  if (it != levers_.end()) return it->second;
  const TSessionLeverImport& s = Sessions[static_cast<size_t>(session)];
  const TTypeLeverImport& t = Codes[static_cast<size_t>(code)];
  auto l = std::make_unique<TLever>();
  l->LaDate = foundation::DateNonRenseignee;
  foundation::TDateTime d;
  // A day of 0 is taken as the 1st; a date EncodeDate refuses leaves the date unknown.
  if (foundation::EncodeDate(s.DLa, s.DLm, s.DLj == 0 ? 1 : s.DLj, d)) l->LaDate = d;
  l->Declinaison = s.Decli;
  for (const std::string& nom : s.Noms) {
    if (nom.empty()) continue;
    // Operators are shared across the network by name, and one is created only when no match
    // exists.
    survey::TOperateur* o = Reseau->ListeOperateurs.ChercheOperateurParStr(nom);
    if (!o) {
      auto n = std::make_unique<survey::TOperateur>();
      n->DesignOpe = nom;
      o = Reseau->ListeOperateurs.Add(std::move(n));
    }
    l->Operateurs.push_back(o);
  }
  l->UniteAZ = t.UnitAZ;
  l->UniteP = t.UnitP;
  // The declination is given in the code's azimuth unit.
  l->UniteDeclin = t.UnitAZ;
  l->EtalonAZ = 1.0;
  l->EtalonL = t.EtalL;
  // -1 when Nadir is set, 1 when Zenith is set, and 0 otherwise.
  l->ZeroPente = t.Nadir ? -1 : (t.Zenith ? 1 : 0);
  l->DecliAuto = ContexteFormats().Import.CalculDecliAuto;
  // For example, a percent slope with a grades azimuth gives 2 × 10 + 1 = 21.
  l->CodeLever = t.UnitP * 10 + t.UnitAZ;
  TLever* r = ACavite->Levers.Add(std::move(l));
  levers_.emplace(cle, r);
  return r;
}

bool tImportTopoRobot::EchecMessage(const std::string& message) {
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, message);
  // Returning false lets callers write return EchecMessage(...).
  Abandon = true;  // the message is said: the pipeline adds none
  return false;
}

bool tImportTopoRobot::EchecPoint(const TViseeImport& vi, bool session, int32_t numero) {
  // The message names the file, the point's series and number, and the trip or code number that
  // could not be found.
  const IdMsg id = session ? IdMsg::TpRbSessionInconnue : IdMsg::TpRbCodeInconnu;
  return EchecMessage(foundation::RemplaceMarques(
      Msg(id), {NomFichierImport, foundation::EntierEnStr(vi.NSerie), foundation::EntierEnStr(vi.NumPoint),
                foundation::EntierEnStr(numero)}));
}

bool tImportTopoRobot::TransfereTopo() {
  // Cleared so that a repeated transfer starts from empty lookups.
  stations_.clear();
  levers_.clear();
  serieDeVisee_.clear();
  if (iCav < 0 || static_cast<size_t>(iCav) >= CavitesTpRb.size()) return FichierIllisible();
  const size_t rang = static_cast<size_t>(iCav);
  std::string nomCavite = CavitesTpRb[rang];
  // A cave without a name takes DesignFich.
  if (nomCavite.empty()) nomCavite = DesignFich;
  ACavite->NomCavite = nomCavite;
  // The entrance: the -5 line of the cave's rank, else its -6 line's.
  EntreeTpRb* E = nullptr;
  // With caves A and B and one -5 line, A uses that line, while B uses the coordinates of its own
  // -6 line, if it has them.
  if (rang < EntreesTpRb.size())
    E = &EntreesTpRb[rang];
  else if (CaviteAEntree[rang])
    E = &EntreesCavites[rang];
  if (!E) return EchecMessage(foundation::RemplaceMarques(Msg(IdMsg::TpRbSansEntree), {NomFichierImport, nomCavite}));
  const int32_t serieEntree = foundation::Arrondi(E->Serie);
  const int32_t pointEntree = foundation::Arrondi(E->Point);
  NomEntree = NomStation(serieEntree, pointEntree);
  // CreeEntreesMultiples skips entries whose Serie is not above -1, so this entrance is not placed
  // twice.
  E->Serie = -1;  // no more an extra entrance
  survey::TGalerie* g0 = ACavite->AjouteGalerie(std::string());
  // The series, each from its start station.
  const bool xtb = EstXtb();
  auto index = [&](const std::unordered_map<int32_t, size_t>& table, size_t taille, int32_t numero, size_t& i) {
    if (xtb) {
      const auto it = table.find(numero);
      if (it == table.end()) return false;
      i = it->second;
      return true;
    }
    if (numero < 1 || static_cast<size_t>(numero) > taille) return false;
    i = static_cast<size_t>(numero) - 1;
    return true;
  };
  for (size_t q = 0; q < Series.size(); ++q) {
    TSerie& s = Series[q];
    // The gallery takes the name of the first series when there is one cave, or of the series
    // whose number matches the entrance's; a later match overrides an earlier one.
    if ((UneSeuleCavite && q == 0) || s.Numserie == serieEntree) g0->NomGalerie = s.DesignGal;
    // A series without points creates no station.
    if (s.ListeVisImport.empty()) continue;
    TPointSpeleo* courante = Station(s.SerieDeb, s.PointDeb, true);
    std::vector<TViseeImport>& points = s.ListeVisImport;
    // Every point carries its own series' number, so a start station is inserted only when the
    // series starts from another series. Otherwise the first point line stands for the start, and
    // since the loop begins at 1 it gives no shot. Once inserted, the front matches, so a second
    // transfer inserts nothing more.
    if (points.front().NSerie != s.SerieDeb) {
      TViseeImport debut;
      debut.NSerie = s.SerieDeb;
      debut.NumPoint = s.PointDeb;
      debut.SansMesure = true;
      // The inserted ends borrow their neighbour's trip and code, so that the lookups below
      // succeed.
      debut.NumDateLever = points.front().NumDateLever;
      debut.NumTypeLever = points.front().NumTypeLever;
      points.insert(points.begin(), std::move(debut));
    }
    // Likewise, a series ending on another series' station gets a last, measureless point closing
    // it there.
    if (points.back().NSerie != s.SerieFin) {
      TViseeImport fin;
      fin.NSerie = s.SerieFin;
      fin.NumPoint = s.PointFin;
      fin.SansMesure = true;
      fin.NumDateLever = points.back().NumDateLever;
      fin.NumTypeLever = points.back().NumTypeLever;
      points.push_back(std::move(fin));
    }
    for (size_t k = 1; k < points.size(); ++k) {
      TViseeImport& vi = points[k];
      size_t session = 0, code = 0;
      // An unknown trip or code refuses the file with a message naming the point.
      if (!index(indexSessions_, Sessions.size(), vi.NumDateLever, session))
        return EchecPoint(vi, true, vi.NumDateLever);
      if (!index(indexCodes_, Codes.size(), vi.NumTypeLever, code)) return EchecPoint(vi, false, vi.NumTypeLever);
      const TTypeLeverImport& t = Codes[code];
      TPointSpeleo* cible = Station(vi.NSerie, vi.NumPoint, true);
      auto v = std::make_unique<TVisee>();
      v->PointStation = courante;
      v->PointVise = cible;
      v->LeLever = Lever(static_cast<int32_t>(session), static_cast<int32_t>(code));
      v->Az = AzimutNormalise(vi.Az, t.UnitAZ == 1);
      v->InvAz = t.InvAz;
      v->Long = vi.L;
      if (t.Denivel) {
        v->Typesaisie = survey::SaisieDenivLongueur;
        v->Deniv = vi.P;
      } else {
        v->Typesaisie = survey::SaisiePenteLongueur;
        v->pente = vi.P;
      }
      v->InvP = t.InvP;
      v->NumBoucle = static_cast<int32_t>(q);
      if (k == 1) AjouteCommentaire(courante->Commentaire, s.DesignGal);
      // Dimensions and comment belong to the station reached. Inserted ends carry none.
      if (!vi.SansMesure) {
        cible->LargeurDR = vi.DimD;
        cible->LargeurGA = vi.DimG;
        cible->HauteurSup = vi.DimH;
        cible->HauteurInf = vi.DimB;
        AjouteCommentaire(cible->Commentaire, vi.ImpComment);
      }
      // A shot from a station to itself is dropped, and its object is freed at the end of the
      // iteration.
      if (courante != cible) {
        courante->LstVis.push_back(v.get());
        cible->LstVis.push_back(v.get());
        vi.ViseeTmp = ACavite->Visees.Add(std::move(v));
        // The series rank lets NomDeLaGalerie name the gallery of this shot.
        serieDeVisee_[vi.ViseeTmp] = q;
      }
      // The chain goes on from the station just reached.
      courante = cible;
    }
  }
  // The entrance's surface point, in place of its station or joined to it.
  TPointSpeleo* station = Station(serieEntree, pointEntree, false);
  // The entrance station must exist and be reached by some shot.
  if (!station || station->LstVis.empty())
    return EchecMessage(
        foundation::RemplaceMarques(Msg(IdMsg::TpRbEntreeAbsente), {NomFichierImport, NomEntree, nomCavite}));
  survey::TListedePoints* surface = Reseau->LesPointsSurface();
  // Without a list of surface points the transfer fails with no message.
  if (!surface) return false;
  survey::TPointsSurface points(*surface);
  TPointSpeleo* S = points.AjoutePointImport(Msg(IdMsg::TpRbEntree) + " " + nomCavite, E->Commentaire, E->X, E->Y,
                                             E->Z, std::string(), -1);
  TVisee* premiere = station->LstVis.front();
  // With a single shot, the surface point takes the station's place in that shot. The lookup entry
  // is erased while the station's name is still at hand, before the station leaves the gallery.
  if (station->LstVis.size() == 1) {
    premiere->RemplaceExtremite(station, S);
    stations_.erase(station->DesignPTopo);
    g0->Points.Remove(station);
  } else {
    // With several shots, a zero shot joins the surface point to the station, with the first
    // shot's trip and series.
    TVisee* v = ViseeNulle(*ACavite, S, station, premiere->LeLever);
    const auto it = serieDeVisee_.find(premiere);
    if (it != serieDeVisee_.end()) {
      serieDeVisee_[v] = it->second;
      v->NumBoucle = static_cast<int32_t>(it->second);
    }
  }
  Reseau->EntreeImport = S;
  PtEntreeSurf = S;
  return true;
}

std::string tImportTopoRobot::NomDeLaGalerie(TVisee* visee) {
  const auto it = serieDeVisee_.find(visee);
  // Shots outside any series, such as zero shots to extra entrances, get an empty name.
  if (it == serieDeVisee_.end() || it->second >= Series.size()) return {};
  return Series[it->second].DesignGal;
}

void tImportTopoRobot::CreeEntreesMultiples() {
  // Extra entrances come only from -5 lines, and only when there are at least two of them.
  if (EntreesTpRb.size() <= 1 || !ACavite) return;
  survey::TListedePoints* surface = Reseau->LesPointsSurface();
  if (!surface) return;
  survey::TPointsSurface points(*surface);
  bool place = false;
  for (size_t k = 0; k < EntreesTpRb.size(); ++k) {
    const EntreeTpRb& e = EntreesTpRb[k];
    // This skips the main entrance (Serie set to -1), as well as a NaN.
    if (!(e.Serie > -1)) continue;
    const std::string nom = NomStation(foundation::Arrondi(e.Serie), foundation::Arrondi(e.Point));
    std::vector<TPointSpeleo*> trouvees;
    // Every station bearing that name, in any gallery, gets its own surface point.
    for (survey::TGalerie* g : ACavite->Galeries)
      for (TPointSpeleo* p : g->Points)
        if (p->DesignPTopo == nom) trouvees.push_back(p);
    for (TPointSpeleo* p : trouvees) {
      const std::string cavite = k < CavitesTpRb.size() ? CavitesTpRb[k] : std::string();
      TPointSpeleo* S = points.AjoutePointImport(Msg(IdMsg::TpRbEntree) + " " + cavite, e.Commentaire, e.X, e.Y,
                                                 e.Z, std::string(), -1);
      // The zero shot goes from the station to the surface point, on the trip of its first shot. A
      // station without shots gets a surface point that stays unjoined.
      if (!p->LstVis.empty()) ViseeNulle(*ACavite, p, S, p->LstVis.front()->LeLever);
      place = true;
    }
  }
  // The point list is rebuilt once, and only when something was placed.
  if (place) ACavite->ReGenereListePoints(false);
}

}  // namespace formats
