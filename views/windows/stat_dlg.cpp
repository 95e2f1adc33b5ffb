/*
 * Builds the statistics dialog for the network's active cave and writes its reports to files. The
 * constructor lays out four tabs (rich-text statistics, the calculation report, the trips, the
 * operators) and then calls FormCreate. FormCreate tidies the trips, computes the statistics, and
 * fills DocumentStats through Redacteur and EditCSV line by line, sending point precisions through
 * survey::AjouteRapport. It then writes the statistics and calculation files and fills the trips
 * and operators tabs. Each file goes through Ecrit, which files its path as written or failed, and
 * every failure is reported once the dialog is complete.
 */
#include "views/windows/stat_dlg.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/dates.h"
#include "foundation/utilitaires.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/qt/qt_canvas.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/dossiers.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/operateur.h"
#include "survey/point_speleo.h"
#include "survey/rapport_calcul.h"
#include "survey/reseau.h"
#include "survey/sauve_fich_txt.h"
#include "views/windows/impression_lignes.h"
#include "views/windows/texte_rtf_qt.h"

namespace views {

namespace {

using foundation::ReelEnStr;

// Local helper converting a std::string to QString with fromStdString, which reads UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// A null point gives an empty name, so callers can format missing points without testing them.
std::string Nom(const survey::TPointSpeleo* p) { return p ? p->DesignPTopo : std::string(); }

// Lengths and heights: 12 wide, 1 decimal, trimmed.
std::string Metres(double x) { return foundation::OteBlancs(ReelEnStr(x, 12, 1)); }
// A precision or a coordinate of the report: 12 wide, 1 decimal, " m".
std::string Valeur(double x) { return ReelEnStr(x, 12, 1) + " m"; }
// The numbers of the CSV rows.
std::string Csv(double x) { return foundation::ReelEnTexteFixe(x, 2); }

// Joins fields with tabs and escapes nothing, unlike LigneCsv; it serves the statistics CSV rows.
std::string Joint(const std::vector<std::string>& champs) {
  std::string s;
  for (size_t i = 0; i < champs.size(); ++i) {
    if (i) s += '\t';
    s += champs[i];
  }
  return s;
}

// The report's paragraphs: size 10, left indent 100 pixels (1500 twips).
constexpr int32_t RetraitStats = 1500;

// Appends paragraphs to a TDocumentRTF, each with the RetraitStats left indent; titles are
// centred, bold and 24 half-points, lines left-aligned at 20.
class Redacteur {
 public:
  explicit Redacteur(TDocumentRTF& d) : d_(d) {}
  void Titre(const std::string& texte) {
    Paragraphe(AlignCentre).Segments.push_back({.Texte = texte, .DemiPoints = 24, .Gras = true});
  }
  void Ligne(const std::string& texte, bool gras = false) {
    TParagrapheRTF& p = Paragraphe(AlignGauche);
    // An empty text still adds a paragraph, which gives a blank line.
    if (!texte.empty()) p.Segments.push_back({.Texte = texte, .DemiPoints = 20, .Gras = gras});
  }
  // A bold label and its plain value.
  void Libelle(const std::string& libelle, const std::string& texte) {
    TParagrapheRTF& p = Paragraphe(AlignGauche);
    p.Segments.push_back({.Texte = libelle, .DemiPoints = 20, .Gras = true});
    p.Segments.push_back({.Texte = texte, .DemiPoints = 20});
  }

 private:
  // Callers fill the returned paragraph at once, before another one is added.
  TParagrapheRTF& Paragraphe(int32_t alignement) {
    d_.Paragraphes.push_back({.Alignement = alignement, .RetraitGauche = RetraitStats});
    return d_.Paragraphes.back();
  }
  TDocumentRTF& d_;
};

// Aucun falls through to the empty string, and so does any value the switch does not name.
std::string TexteRattach(const survey::TStatsGalerie& g) {
  switch (g.Rattachement) {
    case survey::TRattachement::Surface: return "Surface";
    case survey::TRattachement::Galerie: return g.GalerieRattach->NomGalerie;
    case survey::TRattachement::NonRattachee: return "Galerie non rattachée";
    case survey::TRattachement::Aucun: break;
  }
  return {};
}

// Reads the precisions once and writes them as report lines indented by ten spaces; the distance
// line is left out for the farthest point, whose distance SectionGalerie writes itself.
void AjoutePrecisions(const survey::TPointSpeleo& p, bool avecDistance) {
  const survey::TPrecisionPoint pr = survey::PrecisionDuPoint(p);
  if (avecDistance) survey::AjouteRapport("          distance depuis l'entrée : " + Valeur(pr.Distance));
  survey::AjouteRapport("          précision en X : " + Valeur(pr.X));
  survey::AjouteRapport("          précision en Y : " + Valeur(pr.Y));
  survey::AjouteRapport("          précision linéaire : " + Valeur(pr.Lineaire));
  survey::AjouteRapport("          précision en Z : " + Valeur(pr.Z));
}

// Splits on line feeds and drops trailing empty lines, so text ending in a newline prints no blank
// last line.
std::vector<std::string> LignesDe(const QString& texte) {
  std::vector<std::string> r;
  for (const QString& l : texte.split(QLatin1Char('\n'))) r.push_back(l.toStdString());
  while (!r.empty() && r.back().empty()) r.pop_back();
  return r;
}

}  // namespace

namespace {

// The gallery and the name of a trip's station, both empty without one.
std::pair<std::string, std::string> StationLever(const survey::TPointSpeleo* p) {
  // Both strings are empty for a null station, so the columns still line up.
  if (!p) return {};
  return {survey::NomGalerieDuPoint(p), p->DesignPTopo};
}

// The trip's operators joined by " / ".
std::string Operateurs(const survey::TLever& l) {
  std::string operateurs;
  // Null operators are skipped, and the separator goes only between two names.
  for (const survey::TOperateur* o : l.Operateurs) {
    if (!o) continue;
    if (!operateurs.empty()) operateurs += " / ";
    operateurs += o->DesignOpe;
  }
  return operateurs;
}

// One line of a tab-separated table that a spreadsheet and Python's csv read
// field for field: a tab or a line break inside a field becomes a blank, and
// a field holding a double quote is quoted, its quotes doubled.
std::string LigneCsv(const std::vector<std::string>& champs) {
  std::string ligne;
  for (size_t i = 0; i < champs.size(); ++i) {
    if (i) ligne += '\t';
    std::string c = champs[i];
    // A tab or line break would split the row or the field, so each becomes a space before quoting
    // is decided.
    std::replace_if(c.begin(), c.end(), [](char x) { return x == '\t' || x == '\r' || x == '\n'; }, ' ');
    if (c.find('"') == std::string::npos) {
      ligne += c;
      continue;
    }
    ligne += '"';
    // Each quote is doubled inside the enclosing quotes: the field 5"x becomes "5""x".
    for (char x : c) ligne += x == '"' ? std::string("\"\"") : std::string(1, x);
    ligne += '"';
  }
  return ligne;
}

}  // namespace

// Display cells for the trips tab, in the order of its headers, with the length padded and
// followed by " m" and no comments column.
std::vector<std::string> CellulesLever(const survey::TLever& l) {
  const auto [galDeb, ptDeb] = StationLever(l.PointDeb);
  const auto [galFin, ptFin] = StationLever(l.PointFin);
  return {l.DateTexte(), galDeb, ptDeb, galFin, ptFin, ReelEnStr(l.LongLevee, 8, 1) + " m",
          std::to_string(l.NbVisees), Operateurs(l)};
}

// The same fields as CellulesLever plus the comments, in the order of the CSV header in
// ListeLevers, with the length as a bare number to one decimal.
std::string LigneLeverCsv(const survey::TLever& l) {
  const auto [galDeb, ptDeb] = StationLever(l.PointDeb);
  const auto [galFin, ptFin] = StationLever(l.PointFin);
  return LigneCsv({l.DateTexte(), galDeb, ptDeb, galFin, ptFin, foundation::ReelEnTexteFixe(l.LongLevee, 1),
                   std::to_string(l.NbVisees), l.Commentaires, Operateurs(l)});
}

TStatDlg::TStatDlg(QWidget* owner, survey::TReseau& reseau) : QDialog(owner) {
  setObjectName(QStringLiteral("StatDlg"));
  setWindowTitle(QStringLiteral("Statistiques du réseau"));
  auto* disposition = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  disposition->addWidget(PageControl);
  // The system's fixed-pitch font keeps the memos' columns aligned.
  const QFont fixe = QFontDatabase::systemFont(QFontDatabase::FixedFont);

  // Each tab page is a plain QWidget wrapping the content; its pointer is stored in the member
  // passed by reference, which LignesOngletCourant and ImprimeBtnClick compare with the current
  // tab.
  const auto onglet = [this](QWidget*& feuille, const char* nom, const QString& titre, QWidget* contenu) {
    feuille = new QWidget(PageControl);
    feuille->setObjectName(QString::fromLatin1(nom));
    auto* l = new QVBoxLayout(feuille);
    l->addWidget(contenu);
    PageControl->addTab(feuille, titre);
  };
  EditStats = new QTextEdit(this);
  EditStats->setObjectName(QStringLiteral("EditStats"));
  EditStats->setReadOnly(true);
  onglet(TabSheet1, "TabSheet1", QStringLiteral("Statistiques"), EditStats);
  MemoCalcul = new QPlainTextEdit(this);
  MemoCalcul->setObjectName(QStringLiteral("MemoCalcul"));
  MemoCalcul->setReadOnly(true);
  MemoCalcul->setFont(fixe);
  onglet(TabSheet2, "TabSheet2", QStringLiteral("Calcul"), MemoCalcul);
  ViewLevers = new QTreeWidget(this);
  ViewLevers->setObjectName(QStringLiteral("ViewLevers"));
  ViewLevers->setRootIsDecorated(false);
  ViewLevers->setHeaderLabels({QStringLiteral("date"), QStringLiteral("Galerie début"), QStringLiteral("Point début"),
                               QStringLiteral("Galerie fin"), QStringLiteral("Point fin"), QStringLiteral("Longueur"),
                               QStringLiteral("Nbre visées"), QStringLiteral("Opérateurs")});
  onglet(TabSheet3, "TabSheet3", QStringLiteral("La topo : les séances"), ViewLevers);
  MemoTopo = new QPlainTextEdit(this);
  MemoTopo->setObjectName(QStringLiteral("MemoTopo"));
  MemoTopo->setReadOnly(true);
  MemoTopo->setFont(fixe);
  onglet(TabSheet4, "TabSheet4", QStringLiteral("La topo : les opérateurs"), MemoTopo);

  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  ImprimeBtn = new QPushButton(QStringLiteral("Imprimer"), this);
  ImprimeBtn->setObjectName(QStringLiteral("ImprimeBtn"));
  boutons->addWidget(ImprimeBtn);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  boutons->addWidget(OKBtn);
  disposition->addLayout(boutons);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ImprimeBtn, &QPushButton::clicked, this, [this] { ImprimeBtnClick(); });
  resize(760, 560);

  // Called last, because FormCreate fills widgets created above.
  FormCreate(reseau);
}

TStatDlg::~TStatDlg() = default;

// Writes in Windows-1252 into the folder FormCreate stored in dossier_; each path lands in exactly
// one of the two lists.
void TStatDlg::Ecrit(const std::string& nom, const std::vector<std::string>& lignes) {
  survey::TSauveFichTxt f;
  f.Lignes = lignes;
  const std::string chemin = dossier_ + nom;
  if (f.EcritLignes(chemin, survey::Encodage::Windows1252))
    FichiersEcrits.push_back(chemin);
  else
    FichiersEnEchec.push_back(chemin);
}

void TStatDlg::FormCreate(survey::TReseau& reseau) {
  survey::TCavite* c = reseau.LaCaviteActive;
  // Without an active cave the tabs stay empty and no file is written.
  if (!c) return;
  dossier_ = survey::DossierDeTravail();
  // The trip count is taken before and after NettoieLevers, and any change marks the document
  // modified.
  const int levers = c->Levers.Count();
  c->NettoieLevers();
  if (c->Levers.Count() != levers) survey::ContexteSurvey().Document.DocumentModifie = true;
  Stats = survey::StatistiquesCavite(*c);
  const std::string nomCavite = c->NomCavite;
  const std::string nomReseau = reseau.NomReseau();
  setWindowTitle(Q("Statistiques de la cavité " + nomCavite + " dans le réseau " + nomReseau));

  Redacteur stats(DocumentStats);
  stats.Titre("Données du réseau : " + nomReseau);
  stats.Titre("Cavité : " + nomCavite);
  EditCSV.push_back("Cavité : " + nomCavite);
  survey::AjouteRapport("");
  survey::AjouteRapport("--------------------------------- Précision des points de la cavité : " + nomCavite +
                        " -------------------------");
  survey::AjouteRapport("");

  std::vector<std::string> entete;
  entete.push_back("Nom du fichier : " + survey::ContexteSurvey().Document.NomFichierCourant);
  entete.push_back("Date de calcul des données : " + foundation::DateEnTexte(foundation::Aujourdhui()));
  // The line for the last trip's date appears only when the statistics know that date.
  if (Stats.DateConnue)
    entete.push_back("Date du dernier relevé topo effectué : " + foundation::DateEnTexte(Stats.DateDerLever));
  stats.Ligne("");
  for (const std::string& l : entete) {
    stats.Ligne(l);
    EditCSV.push_back(l);
  }
  // Starts with an empty line, so a blank line follows the header even when the cave has no
  // entrance.
  std::vector<std::string> entree{""};
  if (const survey::TPointSpeleo* e = Stats.Entree) {
    entree.push_back("Point d'entrée : " + e->DesignPTopo);
    // The tabs in these lines go into the CSV unchanged and spread the coordinates over columns.
    entree.push_back("\t     X : \t" + Valeur(e->X));
    entree.push_back("\t     Y : \t" + Valeur(e->Y));
    entree.push_back("\t     Z : \t" + Valeur(e->Z));
  }
  for (const std::string& l : entree) {
    stats.Ligne(l);
    EditCSV.push_back(l);
  }
  // Header of the gallery rows: SectionGalerie and Totaux each push a row with these 13 columns,
  // and an empty gallery pushes none.
  EditCSV.push_back(Joint({"Nom Galerie", "Galerie de rattachement", "Point de rattach", "1er point", "dernier point",
                           "Nombre de points", "point le plus haut", "Z plus haut", "point le plus bas", "Z plus bas",
                           "dénivellée", "longueur", "longueur horizontale"}));
  for (const survey::TStatsGalerie& g : Stats.Galeries) SectionGalerie(g);
  Totaux(*c);

  // The names are cleaned before being used as file names.
  const std::string cavite = foundation::NettoieNomFichier(nomCavite);
  const std::string nomRes = foundation::NettoieNomFichier(nomReseau);
  ChargeTexteRTF(*EditStats->document(), EcritTexteRTF(DocumentStats));
  // The report opens on its title: the loading left the view's cursor at
  // its end.
  EditStats->moveCursor(QTextCursor::Start);
  // Three files take the cave's name; the trips and operators files take the network's.
  Ecrit(cavite + "-Stats.RTF", EcritTexteRTF(DocumentStats));
  Ecrit(cavite + "-Stats.csv", EditCSV);
  TDocumentRTF calculs;
  std::string memo;
  // Each line of the calculation report goes into the tab and into the RTF file, indented by four
  // spaces.
  for (const std::string& l : survey::ContexteSurvey().Calcul.ListeRapportCalcul) {
    calculs.Paragraphes.push_back({.Segments = {{.Texte = "    " + l}}});
    memo += "    " + l + "\n";
  }
  MemoCalcul->setPlainText(Q(memo));
  Ecrit(cavite + "-Calculs.rtf", EcritTexteRTF(calculs));

  // Without trips the trips tab stays empty and no trips file is written; the operators file is
  // written in any case.
  if (c->Levers.Count() > 0) ListeLevers(reseau, *c);
  ListeOperateurs(reseau);
  // The dialog opens on the statistics tab, whichever tab was filled last.
  PageControl->setCurrentWidget(TabSheet1);

  // One error message per failed file, shown only once the dialog is fully built.
  for (const std::string& f : FichiersEnEchec)
    platform::Dialogs::Current().ShowMessage(
        platform::MessageKind::Error,
        foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::FichierNonEnregistre), {f}));
}

void TStatDlg::SectionGalerie(const survey::TStatsGalerie& g) {
  Redacteur stats(DocumentStats);
  const std::string& nom = g.Galerie->NomGalerie;
  stats.Ligne("");
  stats.Libelle("Galerie : ", nom);
  // An empty gallery gets only its name: no figures, no CSV row and no report lines.
  if (!g.AVisees()) {
    stats.Ligne("    Galerie Vide");
    return;
  }
  stats.Ligne("    Développement de la galerie : " + Metres(g.TotalGalLP) + " m");
  stats.Ligne("    Développement horizontal de la galerie : " + Metres(g.TotalGalLH) + " m");
  // With no farthest point, an empty name is printed with a distance of 0.
  stats.Ligne("    Point le plus éloigné : " + Nom(g.PtLoinGal) + " à " +
              ReelEnStr(g.PtLoinGal ? g.PtLoinGal->Slh : 0, 12, 1) + " m de l'entrée");
  // The verticality index appears only for a gallery of non-zero length.
  if (g.TotalGalLP != 0) stats.Ligne("    Indice de verticalité : " + ReelEnStr(g.IndiceVerticalite(), 8, 3));
  stats.Ligne("    Nombre de visées : " + std::to_string(g.NbreViseesGal));
  stats.Ligne("    Point le plus haut : " + Nom(g.PtMaxGal) + "  -  Z = " + Metres(g.ZMaxGal) + " m");
  stats.Ligne("    Point le plus bas : " + Nom(g.PtMinGal) + "  -  Z = " + Metres(g.ZMinGal) + " m");
  stats.Ligne("    Dénivelée maximum : " + Metres(g.Denivellee()) + " m");

  const survey::TGalerie& gal = *g.Galerie;
  // The first and last points are taken by index 0 and by Points.Count() - 1.
  EditCSV.push_back(Joint({nom, TexteRattach(g), Nom(g.PointRattach), Nom(gal.ThePoint(0)),
                           Nom(gal.ThePoint(gal.Points.Count() - 1)), std::to_string(g.NbreViseesGal),
                           Nom(g.PtMaxGal), Csv(g.ZMaxGal), Nom(g.PtMinGal), Csv(g.ZMinGal), Csv(g.Denivellee()),
                           Csv(g.TotalGalLP), Csv(g.TotalGalLH)}));

  survey::AjouteRapport("");
  survey::AjouteRapport("Galerie : " + nom + " rattachée sur point " + Nom(g.PointRattach) + " de la galerie " +
                        TexteRattach(g));
  // The attachment point's precisions include its distance from the entrance; the farthest point's
  // distance is written from Slh just below.
  if (g.PointRattach) {
    survey::AjouteRapport("     point de rattachement ");
    AjoutePrecisions(*g.PointRattach, true);
  }
  if (g.PtLoinGal) {
    survey::AjouteRapport("     point le plus éloigné : " + g.PtLoinGal->DesignPTopo);
    survey::AjouteRapport("          distance depuis l'entrée : " + Valeur(g.PtLoinGal->Slh));
    survey::AjouteRapport("          nombre de visées : " + std::to_string(g.NbViseesPtLoin));
    AjoutePrecisions(*g.PtLoinGal, false);
  }
}

void TStatDlg::Totaux(const survey::TCavite& c) {
  Redacteur stats(DocumentStats);
  const survey::TStatistiquesCavite& s = Stats;
  // Gives the name of the gallery holding a point, for the total lines.
  const auto galerie = [](const survey::TPointSpeleo* p) { return survey::NomGalerieDuPoint(p); };
  stats.Ligne("");
  stats.Ligne("Totalité de la cavité", true);
  stats.Ligne("    Développement de la Cavité : " + Metres(s.TotalLP) + " m");
  stats.Ligne("    Développement horizontal  de la Cavité : " + Metres(s.TotalLH) + " m");
  if (s.TotalLP != 0) stats.Ligne("    Indice de verticalité : " + ReelEnStr(s.IndiceVerticalite(), 8, 3));
  stats.Ligne("    Nombre de visées : " + std::to_string(s.NbreVisees));
  stats.Ligne("    Nombre de visées exclues : " + std::to_string(s.NbExclues));
  stats.Ligne("    Point le plus éloigné : " + Nom(s.PtLoin) + " dans la galerie " + galerie(s.PtLoin) + " à " +
              ReelEnStr(s.PtLoin ? s.PtLoin->Slh : 0, 12, 1) + " m de l'entrée");
  stats.Ligne("    Point le plus haut : " + Nom(s.PtMax) + " dans la galerie " + galerie(s.PtMax) + "  -  Z = " +
              Metres(s.Zmax) + " m");
  stats.Ligne("    Point le plus bas : " + Nom(s.PtMin) + " dans la galerie " + galerie(s.PtMin) + "  -  Z = " +
              Metres(s.Zmin) + " m");
  stats.Ligne("    Dénivelée maximum : " + Metres(s.Denivellee()) + " m");
  // zEntree is read only when there is an entrance, and each line is written only when the cave
  // rises above or drops below it: entrance at 100, Zmax 120 and Zmin 40 give 20 above and 60
  // below.
  const double zEntree = s.Entree ? s.Entree->Z : 0;
  if (s.Entree && s.Zmax > zEntree)
    stats.Ligne("    Dénivelée au dessus de l'entrée : " + Metres(s.Zmax - zEntree) + " m");
  if (s.Entree && zEntree > s.Zmin)
    stats.Ligne("    Dénivelée au dessous de l'entrée : " + Metres(zEntree - s.Zmin) + " m");

  // The total row gives "Surface" as its attachment, the entrance as its attachment point, and
  // leaves the first and last point columns empty.
  EditCSV.push_back(Joint({"Total " + c.NomCavite, "Surface", Nom(s.Entree), "", "", std::to_string(s.NbreVisees),
                           Nom(s.PtMax), Csv(s.Zmax), Nom(s.PtMin), Csv(s.Zmin), Csv(s.Denivellee()), Csv(s.TotalLP),
                           Csv(s.TotalLH)}));
}

void TStatDlg::ListeLevers(survey::TReseau& reseau, survey::TCavite& c) {
  // Prepares the trip statistics before any trip is read.
  c.InitStatsLevers();
  std::vector<const survey::TLever*> levers;
  for (const survey::TLever* l : c.Levers) levers.push_back(l);
  // stable_sort keeps the stored order among trips of the same date, so DateDerLever is the last
  // of the latest date.
  std::stable_sort(levers.begin(), levers.end(),
                   [](const survey::TLever* a, const survey::TLever* b) { return a->LaDate < b->LaDate; });
  // The trip count starts the memo, and ListeOperateurs later appends the operators to it.
  std::string memo = "    Nombre total de séances topo : " + std::to_string(levers.size()) + "\n\n";
  std::vector<std::string> lignes{LigneCsv({"Date lever", "Galerie début séance", "Point début séance",
                                            "Galerie fin séance", "Point fin séance", "Longueur levée (m)",
                                            "Nbre visées", "Commentaires", "Opérateur(s)"})};
  for (const survey::TLever* l : levers) {
    const std::vector<std::string> cellules = CellulesLever(*l);
    auto* rang = new QTreeWidgetItem(ViewLevers);
    for (size_t i = 0; i < cellules.size(); ++i) rang->setText(static_cast<int>(i), Q(cellules[i]));
    lignes.push_back(LigneLeverCsv(*l));
  }
  // Set only when there is at least one trip.
  if (!levers.empty()) DateDerLever = levers.back()->DateTexte();
  MemoTopo->setPlainText(Q(memo));
  Ecrit(foundation::NettoieNomFichier(reseau.NomReseau()) + "-Levers.csv", lignes);
}

void TStatDlg::ListeOperateurs(survey::TReseau& reseau) {
  // Reads what ListeLevers left in the memo, so it must run after it; without trips the memo
  // starts empty.
  std::string memo = MemoTopo->toPlainText().toStdString();
  const std::string fichier = foundation::NettoieNomFichier(reseau.NomReseau()) + "-Opérateurs.csv";
  // The file is written in every case, so that the report always has its
  // five files, and none is left from an earlier opening.
  if (Stats.Operateurs.empty()) {
    const std::string aucun = "    Il n'y a aucun opérateur recensé ayant participé à la topographie";
    memo += aucun + "\n";
    MemoTopo->setPlainText(Q(memo));
    Ecrit(fichier, {aucun});
    return;
  }
  std::vector<std::string> lignes{
      "    Liste des opérateurs ayant participé à la topographie",
      "    Nom                                                            Nombre de  Nombre de        Longueur",
      "                                                                          séances       visées               "
      "levée",
      ""};
  // Each name is padded to 60 characters by CadreAGauche, followed by tab-separated trip and shot
  // counts and the length rounded to whole metres.
  for (const survey::TPartOperateur& p : Stats.Operateurs)
    lignes.push_back("    " + foundation::CadreAGauche(p.Operateur->DesignOpe, 60) + "\t" +
                     std::to_string(p.NbLevers) + "\t" + std::to_string(p.NbVisees) + "\t" +
                     ReelEnStr(p.LongTopo, 12, 0) + " m");
  for (const std::string& l : lignes) memo += l + "\n";
  MemoTopo->setPlainText(Q(memo));
  Ecrit(fichier, lignes);
}

// The trips tab has no plain text and gives no lines.
std::vector<std::string> TStatDlg::LignesOngletCourant() const {
  QWidget* courant = PageControl->currentWidget();
  if (courant == TabSheet1) return LignesDe(EditStats->toPlainText());
  if (courant == TabSheet2) return LignesDe(MemoCalcul->toPlainText());
  if (courant == TabSheet4) return LignesDe(MemoTopo->toPlainText());
  return {};
}

bool TStatDlg::ImprimeBtnClick() {
  // The statistics as their tab shows them; the memos line by line.
  if (PageControl->currentWidget() == TabSheet1)
    return ImprimeTexteRiche(this, windowTitle().toStdString(), *EditStats->document(), imprimante_,
                             DialogueImpressionScripte);
  // The calculation and operator memos print as LignesDe splits them; on the trips tab the list of
  // lines is empty.
  return ImprimeLignes(this, windowTitle().toStdString(), LignesOngletCourant(), imprimante_, DialogueImpressionScripte);
}

}  // namespace views
