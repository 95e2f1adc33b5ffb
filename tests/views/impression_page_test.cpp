// The print command of a page set on a scripted printer: one job per page in
// its orientation, tiles that pave the page, the tiles of a small cap
// assembled against the preview of the same page, the failures of the driver
// (the job aborted, "erreur d'impression", no further job, no wait window
// left, the print context back), the custom format larger than every paper,
// the page dialog's checks, and the JPEG files: their names, the overwrite
// question, and what identify and djpeg read in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/calque.h"
#include "drawing/contexte_motifs.h"
#include "drawing/dessin_ferme.h"
#include "drawing/dessin_ligne.h"
#include "drawing/objet_trait.h"
#include "foundation/arrondi.h"
#include "foundation/contexte_foundation.h"
#include "platform/files.h"
#include "platform/qt/qt_canvas.h"
#include "platform/scripted_dialogs.h"
#include "platform/scripted_printer.h"
#include "platform/wait_windows.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"
#include "views/contexte_views.h"
#include "views/impression_page.h"
#include "views/mise_en_page_semis.h"

using namespace views;
using platform::PageOrientation;

namespace {

constexpr int32_t Dpi = 100;
// Codes of the usual drivers.
constexpr int32_t CodeA4 = 9;
constexpr int32_t CodeA3 = 8;

// A printer of A4 and A3 at 100 dpi behind the printer port, measured and
// chosen (A4) as the drawing view does; a plan view whose page set (1:500)
// has three pages, the second turned; wait windows and dialogs scripted.
class Impression : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ScriptedPrinter& p = service_.Add(std::make_unique<platform::ScriptedPrinter>(
        "Essai", std::vector<platform::PaperFormat>{{"A4", CodeA4, 2100, 2970}, {"A3", CodeA3, 2970, 4200}}, Dpi));
    prn = &p;
    InitialiseListesFormats();
    ContexteFormats& f = ContexteViews().Formats;
    liste = f.ListesFormatsImprimantes.front().get();
    ASSERT_EQ(liste->Imprimante(), prn);
    ASSERT_TRUE(liste->ChargeFormatsImprimante());
    f.FormatsPapierCourants = liste;
    ChoisitFormat(0);
    foundation::ContexteFoundation().Impression.CoeffPrn = liste->CoeffPrinterPrn;
    foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
    v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    v.EchelleVue = 2;
    ContexteViews().Ports.NomCaviteActive = [] { return std::string("Grotte"); };
    jeu = std::make_unique<TMiseEnPageSemis>(&cadres_, 500);
    jeu->DefautMep->prnCadre = true;
    jeu->CreePage();
    jeu->CreePage();
    jeu->TournePage(jeu->LaPage(1));
    prn->Log.clear();
  }

  void ChoisitFormat(int i) {
    ContexteFormats& f = ContexteViews().Formats;
    f.IndiceFormatCourant = i;
    f.ValFormatCourant = f.FormatCourant()->ValFormat();
  }

  // The tiles of a job pasted at their places on a white page.
  static std::unique_ptr<platform::Canvas> Assemble(const platform::RecordedJob& job, int32_t l, int32_t h) {
    auto page = std::make_unique<platform::QtCanvas>(l, h);
    for (const auto& t : job.Tiles)
      page->CopyRect(t.Where, *t.Pixels, {0, 0, t.Pixels->Width(), t.Pixels->Height()});
    return page;
  }

  platform::QtCanvasFactory qt_;
  platform::ScopedCanvasFactory fabrique_{qt_};
  platform::ScriptedPrinterService service_;
  platform::ScopedPrinterService gardeService_{service_};
  platform::ScriptedWaitWindows attente;
  platform::ScopedWaitWindows gardeAttente_{attente};
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs gardeDialogues_{dialogues};
  drawing::TCalque cadres_;
  platform::ScriptedPrinter* prn = nullptr;
  TListeFormatsPapier* liste = nullptr;
  std::unique_ptr<TMiseEnPageSemis> jeu;
};

// The print context as the command found it: values no print sets.
struct EtatImpression {
  EtatImpression() {
    auto& imp = foundation::ContexteFoundation().Impression;
    imp.EnImpression = false;
    imp.ExportBitmap = false;
    imp.DxSousPage = 3;
    imp.DySousPage = 5;
  }
  static void Verifie(const std::string& cas) {
    const auto& imp = foundation::ContexteFoundation().Impression;
    EXPECT_FALSE(imp.EnImpression) << cas;
    EXPECT_FALSE(imp.ExportBitmap) << cas;
    EXPECT_EQ(imp.DxSousPage, 3) << cas;
    EXPECT_EQ(imp.DySousPage, 5) << cas;
  }
};

TEST_F(Impression, UnTravailParPageDansSonSensEtDesTuilesQuiPaventLaPage) {
  EtatImpression etat;
  constexpr int64_t cap = 150000;
  ASSERT_TRUE(jeu->ImprimePages(0, 2, cap));
  EtatImpression::Verifie("après l'impression");
  EXPECT_TRUE(dialogues.Log().empty());
  EXPECT_EQ(attente.Count(), 0u);
  EXPECT_EQ(attente.Log, (std::vector<std::string>{
                             "+Impression de la page 1 en cours", "-Impression de la page 1 en cours",
                             "+Impression de la page 2 en cours", "-Impression de la page 2 en cours",
                             "+Impression de la page 3 en cours", "-Impression de la page 3 en cours"}));
  EXPECT_EQ(foundation::ContexteFoundation().Impression.ResolutionPrn, Dpi);
  ASSERT_EQ(prn->Jobs.size(), 3u);
  const PageOrientation sens[] = {PageOrientation::Portrait, PageOrientation::Landscape, PageOrientation::Portrait};
  for (size_t j = 0; j < 3; ++j) {
    const platform::RecordedJob& job = prn->Jobs[j];
    const TPageSemis& page = *jeu->LaPage(static_cast<int>(j));
    SCOPED_TRACE("page " + std::to_string(j + 1));
    EXPECT_EQ(job.Orientation, sens[j]);
    EXPECT_TRUE(job.Ended);
    EXPECT_FALSE(job.Aborted);
    ASSERT_GT(job.Tiles.size(), 1u);
    // Every tile within the cap, within the page, none over another, and
    // together the whole page.
    int64_t surface = 0;
    for (size_t i = 0; i < job.Tiles.size(); ++i) {
      const platform::Rect& r = job.Tiles[i].Where;
      EXPECT_LE(int64_t{r.Width()} * r.Height(), cap);
      EXPECT_EQ(job.Tiles[i].Pixels->Width(), r.Width());
      EXPECT_EQ(job.Tiles[i].Pixels->Height(), r.Height());
      EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= page.LargeurUtile && r.Bottom <= page.HauteurUtile);
      for (size_t k = 0; k < i; ++k) {
        const platform::Rect& o = job.Tiles[k].Where;
        EXPECT_TRUE(r.Right <= o.Left || o.Right <= r.Left || r.Bottom <= o.Top || o.Bottom <= r.Top);
      }
      surface += int64_t{r.Width()} * r.Height();
    }
    EXPECT_EQ(surface, int64_t{page.LargeurUtile} * page.HauteurUtile);
  }
  // The landscape page is the portrait one turned.
  EXPECT_EQ(jeu->LaPage(1)->LargeurUtile, jeu->LaPage(0)->HauteurUtile);
  // The printer's paper is the chosen format, set once before the jobs;
  // one command whose pages are each a spool job of their own.
  ASSERT_FALSE(prn->Log.empty());
  EXPECT_EQ(prn->Log.front(), "paper 9");
  EXPECT_EQ(prn->Log.back(), "end command complete");
  EXPECT_EQ(prn->Commands, (std::vector<platform::SpoolJobs>{platform::SpoolJobs::OnePerPage}));
}

TEST_F(Impression, UnPiloteQuiEchoueArreteLaCommande) {
  struct Cas {
    const char* nom;
    std::function<void(platform::ScriptedPrinter&)> panne;
    size_t travaux;        // jobs begun
    bool dernierAbandonne;  // the last job begun was aborted
  };
  const Cas cas[] = {
      {"deuxième tuile refusée", [](platform::ScriptedPrinter& p) { p.FailTile = 2; }, 1, true},
      {"deuxième page refusée", [](platform::ScriptedPrinter& p) { p.FailJob = 2; }, 1, false},
      {"première page non terminée", [](platform::ScriptedPrinter& p) { p.FailEnd = 1; }, 1, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    platform::ScriptedPrinter& p = service_.Add(std::make_unique<platform::ScriptedPrinter>(
        "Panne", std::vector<platform::PaperFormat>{{"A4", CodeA4, 2100, 2970}}, Dpi));
    c.panne(p);
    liste->IndicePrn = static_cast<int>(service_.Printers.size()) - 1;
    dialogues.Clear();
    attente.Log.clear();
    EtatImpression etat;
    EXPECT_FALSE(jeu->ImprimePages(0, 2, 150000));
    EtatImpression::Verifie(c.nom);
    EXPECT_EQ(dialogues.Messages(), std::vector<std::string>{"erreur d'impression"});
    EXPECT_EQ(attente.Count(), 0u);
    // The wait window was closed before the message, the one of page 1 only.
    EXPECT_EQ(attente.Log.front(), "+Impression de la page 1 en cours");
    ASSERT_EQ(p.Jobs.size(), c.travaux);
    EXPECT_EQ(p.Jobs.back().Aborted, c.dernierAbandonne);
    EXPECT_EQ(p.Log.back(), "end command abandoned");
  }
}

TEST_F(Impression, UnFormatPersonnelTropGrandDemandeSIlFautRogner) {
  struct Cas {
    const char* nom;
    int32_t largeur, hauteur;  // usable, mm
    bool question;
    platform::Answer reponse;
    const char* papier;  // "" when nothing is printed
  };
  // At 100 dpi the offsets of at least 17 and 8 dots (the paper of 200 and
  // 100 dots at 1200 dpi) leave A4 200 x 287 mm usable and A3 287 x 410: 150 x 300 fits in A3; 600 x 800 holds both,
  // A3 the larger; 100 x 5000 holds none and none holds it: the largest
  // paper, A3.
  const Cas cas[] = {
      {"contenu dans A3", 150, 300, false, platform::Answer::Yes, "paper 8"},
      {"plus grand que tout, non", 600, 800, true, platform::Answer::No, ""},
      {"plus grand que tout, oui", 600, 800, true, platform::Answer::Yes, "paper 8"},
      {"ni dedans ni autour, oui", 100, 5000, true, platform::Answer::Yes, "paper 8"},
      {"ni dedans ni autour, non", 100, 5000, true, platform::Answer::No, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TValFormat perso;
    perso.NomFormat = std::string("Perso ") + c.nom;
    perso.CodeFormat = -1;
    perso.LargP = c.largeur;
    perso.HautP = c.hauteur;
    liste->AjoutFormatAListe(perso);
    ASSERT_GT(liste->IndiceFormat(perso), liste->NbreFormatPrn);
    ChoisitFormat(liste->IndiceFormat(perso));
    prn->Log.clear();
    prn->Jobs.clear();
    dialogues.Clear();
    if (c.question) dialogues.QueueAnswer(c.reponse);
    const bool imprime = jeu->ImprimePages(0, 0, MaxPointsSousPage);
    EXPECT_EQ(imprime, std::string(c.papier) != "");
    const auto& log = dialogues.Log();
    ASSERT_EQ(log.size(), c.question ? 1u : 0u);
    if (c.question) {
      EXPECT_EQ(log[0].event, platform::ScriptedDialogs::Event::YesNo);
      EXPECT_EQ(log[0].text,
                "le format d'impression dépasse le format maximun de l'imprimante. L'impression sera rognée. "
                "Voulez-vous imprimer quand même ?");
    }
    if (std::string(c.papier).empty()) {
      EXPECT_TRUE(prn->Log.empty());
      EXPECT_TRUE(prn->Jobs.empty());
    } else {
      ASSERT_FALSE(prn->Log.empty());
      EXPECT_EQ(prn->Log.front(), c.papier);
      EXPECT_EQ(prn->Jobs.size(), 1u);
    }
  }
}

// A hatched fill and lines drawn across the page, so that hatches and lines
// cross the seams of small tiles.
void RemplitPage(TMiseEnPageSemis& jeu, drawing::TCalque& calque, drawing::TObjetTrait& hachure) {
  const TPageSemis& p = *jeu.LaPage(0);
  const double x0 = p.PointHautReel.X, y0 = p.PointHautReel.Y;
  const double l = p.PointBasReel.X - x0, h = y0 - p.PointBasReel.Y;
  hachure.NumMotif = 0;
  hachure.StylePinceau = drawing::TStylePinceau::bsDiagCross;
  hachure.CouleurPinceau = 0x0000C0;
  hachure.CouleurPlume = 0x800000;
  hachure.EpaisseurPlume = 3;
  auto ferme = std::make_unique<drawing::TDessinFerme>(&hachure);
  ferme->AjoutePointReel(x0 + 0.1 * l, y0 - 0.15 * h);
  ferme->AjoutePointReel(x0 + 0.85 * l, y0 - 0.2 * h);
  ferme->AjoutePointReel(x0 + 0.7 * l, y0 - 0.9 * h);
  ferme->AjoutePointReel(x0 + 0.2 * l, y0 - 0.75 * h);
  calque.AjouteObjet(std::move(ferme));
  for (int i = 0; i < 5; ++i) {
    auto ligne = std::make_unique<drawing::TDessinLigne>(&drawing::Motifs().TraitObjetDefaut);
    ligne->AjoutePointReel(x0 + 0.05 * l, y0 - (0.1 + 0.2 * i) * h);
    ligne->AjoutePointReel(x0 + 0.95 * l, y0 - (0.9 - 0.17 * i) * h);
    calque.AjouteObjet(std::move(ligne));
  }
  for (auto& o : calque.ObjetsDessines) o->EstAffiche = true;
  jeu.CalquesPrn[static_cast<size_t>(drawing::TypeObjetDessin::odDessin)] = &calque;
}

TEST_F(Impression, LesTuilesAssembleesSontLApercuDeLaPage) {
  drawing::TCalque dessin;
  drawing::TObjetTrait hachure;
  RemplitPage(*jeu, dessin, hachure);
  // Tiles of at most 40,000 dots: seams every hundred-odd dots, at
  // offsets that are not multiples of the 8-dot hatch pattern.
  ASSERT_TRUE(jeu->ImprimePages(0, 0, 40000));
  ASSERT_EQ(prn->Jobs.size(), 1u);
  const TPageSemis& page = *jeu->LaPage(0);
  ASSERT_GT(prn->Jobs[0].Tiles.size(), 20u);
  const auto assemblee = Assemble(prn->Jobs[0], page.LargeurUtile, page.HauteurUtile);
  const auto apercu = jeu->GenereApercu(0);
  ASSERT_TRUE(apercu);
  ASSERT_EQ(apercu->Width(), assemblee->Width());
  ASSERT_EQ(apercu->Height(), assemblee->Height());
  int64_t differents = 0, encre = 0;
  for (int32_t y = 0; y < apercu->Height(); ++y)
    for (int32_t x = 0; x < apercu->Width(); ++x) {
      const platform::Colour a = apercu->Pixel(x, y);
      if (a != assemblee->Pixel(x, y) && ++differents <= 5)
        ADD_FAILURE() << "dot (" << x << ", " << y << "): " << std::hex << a << " in the preview, "
                      << assemblee->Pixel(x, y) << " on the tiles" << std::dec;
      if (a != platform::kWhite) ++encre;
    }
  EXPECT_EQ(differents, 0);
  // The frame (a dot wide at least) at least crosses every seam.
  EXPECT_GT(encre, page.LargeurUtile + page.HauteurUtile);
}

// The header and footer of every tile in the canvas's own font: page 1's
// title block, in a serif font, is the last thing a tile draws, and the
// next tile of the same size reuses its bitmap.  The tiles assembled are the
// page's preview, drawn on a bitmap of its own; the header's and footer's
// middle and right sections fall on tiles after the first.  (They once took the title
// block's serif font there.)
TEST_F(Impression, EnTeteEtPiedDeChaqueTuileDansLaPoliceDuCanevas) {
  TMiseEnPage& m = *jeu->DefautMep;
  m.prnEnTete = m.prnPiedPage = true;
  m.EnTete.SectionG = "Gauche";
  m.EnTete.SectionC = "Plan au #Echelle&";
  m.EnTete.SectionD = "Echelle #Echelle&";
  m.PiedPage.SectionC = "Olivier";
  m.PiedPage.SectionD = "Page #NumPage&/#NbrePages&";
  auto cartouche = std::make_unique<TCartouche>();
  cartouche->Lignes = {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Times New Roman;}}",
                       "\\viewkind4\\uc1\\pard\\f0\\fs96 Grotte\\par", "}", ""};
  cartouche->XOrig = 1'000'000, cartouche->YOrig = 2'000'000, cartouche->Largeur = cartouche->Hauteur = 1;
  m.ListeCartouches.Add(std::move(cartouche));
  // Tiles of a tenth of the page, all of one size but the last row and
  // column's.
  TPageSemis& page = *jeu->LaPage(0);
  page.CalculeDimPrn();
  const int64_t dixieme = int64_t{page.LargeurUtile} * page.HauteurUtile / 10;
  ASSERT_TRUE(jeu->ImprimePages(0, 0, dixieme));
  ASSERT_EQ(prn->Jobs.size(), 1u);
  ASSERT_GT(prn->Jobs[0].Tiles.size(), 4u);
  const auto assemblee = Assemble(prn->Jobs[0], page.LargeurUtile, page.HauteurUtile);
  const auto apercu = jeu->GenereApercu(0);
  ASSERT_TRUE(apercu);
  int64_t differents = 0, encre = 0;
  for (int32_t y = 0; y < apercu->Height(); ++y)
    for (int32_t x = 0; x < apercu->Width(); ++x) {
      differents += apercu->Pixel(x, y) != assemblee->Pixel(x, y);
      encre += apercu->Pixel(x, y) != platform::kWhite;
    }
  EXPECT_EQ(differents, 0);
  EXPECT_GT(encre, 0);
}

TEST(ChoixPages, ControleDesChamps) {
  struct Cas {
    const char* nom;
    bool toutes;
    const char* deb;
    const char* fin;
    int nbre;
    const char* message;  // "" when kept
    int pageDeb, pageFin;
  };
  const Cas cas[] = {
      {"toutes", true, "", "", 4, "", 1, 4},
      {"une plage", false, "2", "3", 4, "", 2, 3},
      {"une seule page", false, " 4 ", "4", 4, "", 4, 4},
      {"fin avant début", false, "3", "2", 4, "la page de fin doit être comprise entre 3 et 4", 0, 0},
      {"début nul", false, "0", "2", 4, "la page du début doit être comprise entre 1 et 4", 0, 0},
      {"début au-delà", false, "5", "5", 4, "la page du début doit être comprise entre 1 et 4", 0, 0},
      {"fin au-delà", false, "1", "5", 4, "la page de fin doit être comprise entre 1 et 4", 0, 0},
      {"début vide", false, "", "2", 4, "la page du début doit être comprise entre 1 et 4", 0, 0},
      {"début pas un nombre", false, "a", "2", 4, "la page du début doit être comprise entre 1 et 4", 0, 0},
      {"fin vide", false, "2", "", 4, "la page de fin doit être comprise entre 2 et 4", 0, 0},
      {"fin pas un nombre", false, "2", "3b", 4, "la page de fin doit être comprise entre 2 et 4", 0, 0},
      {"début négatif", false, "-1", "2", 4, "la page du début doit être comprise entre 1 et 4", 0, 0},
  };
  for (const Cas& c : cas) {
    TChoixPagesImpression choix;
    const auto refus = ControleChoixPages(c.toutes, c.deb, c.fin, true, c.nbre, choix);
    EXPECT_EQ(refus.value_or(""), c.message) << c.nom;
    if (!refus) {
      EXPECT_EQ(choix.PageDeb, c.pageDeb) << c.nom;
      EXPECT_EQ(choix.PageFin, c.pageFin) << c.nom;
      EXPECT_TRUE(choix.PrnFich) << c.nom;
    }
  }
}

// The print command choosing JPEG files for pages deb..fin (1-based), with
// that path typed in the save dialog.
class ImpressionJpeg : public Impression {
 protected:
  void Choisit(int deb, int fin) {
    ContexteViews().Ports.ChoixPagesImpression = [deb, fin](int nbre, const std::string& nom) {
      EXPECT_EQ(nbre, 3);
      EXPECT_EQ(nom, "Essai");
      return std::optional<TChoixPagesImpression>({deb, fin, true});
    };
  }
  std::vector<std::string> Fichiers() const {
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(dossier.Chemin())) r.push_back(e.path().filename());
    std::sort(r.begin(), r.end());
    return r;
  }
  testsupport::DossierTemp dossier;
};

TEST_F(ImpressionJpeg, NomsDesFichiers) {
  struct Cas {
    const char* nom;
    const char* tape;
    int deb, fin;
    std::vector<std::string> fichiers;
  };
  const Cas cas[] = {
      {"deux pages", "nom.jpg", 2, 3, {"nom-2.jpg", "nom-3.jpg"}},
      {"une page", "nom.jpg", 2, 2, {"nom.jpg"}},
      {"un point dans le nom", "plan.v2.jpg", 1, 2, {"plan.v2-1.jpg", "plan.v2-2.jpg"}},
      {"extension jpeg en majuscules", "carte.JPEG", 1, 1, {"carte.jpg"}},
      {"sans extension", "vue", 3, 3, {"vue.jpg"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    for (const std::string& f : Fichiers()) platform::RemoveFile(dossier.Chemin() + "/" + f);
    Choisit(c.deb, c.fin);
    dialogues.Clear();
    dialogues.QueueFile(dossier.Chemin() + "/" + c.tape);
    prn->Log.clear();
    jeu->Imprime();
    const auto& log = dialogues.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].event, platform::ScriptedDialogs::Event::Save);
    EXPECT_EQ(log[0].options.Title, "Enregistrement sous format JPEG");
    EXPECT_EQ(log[0].options.Filter, "Fichier Jpeg (*.jpg)|*.jpg");
    EXPECT_EQ(log[0].options.DefaultExtension, "jpg");
    EXPECT_EQ(log[0].options.FileName, "Grotte prnPlani500");
    EXPECT_EQ(Fichiers(), c.fichiers);
    EXPECT_EQ(attente.Count(), 0u);
    EXPECT_FALSE(dialogues.Busy());
    // No print job, and the printer back in portrait.
    EXPECT_TRUE(prn->Jobs.empty());
    ASSERT_FALSE(prn->Log.empty());
    EXPECT_EQ(prn->Log.back(), "orientation P");
  }
}

TEST_F(ImpressionJpeg, LaPropositionSuitLeTypeDeDessin) {
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddAltiDev;
  jeu->ChangeEchelle(2500);
  EXPECT_EQ(NomJpegPropose(), "Grotte prnAlti2500");
}

TEST_F(ImpressionJpeg, LaQuestionNommeLesFichiersRemplaces) {
  const std::string base = dossier.Chemin() + "/nom";
  ASSERT_TRUE(platform::WriteFileAtomic(base + "-2.jpg", "ancien"));
  ASSERT_TRUE(platform::WriteFileAtomic(base + ".jpg", "autre"));
  Choisit(2, 3);
  // No: the dialog again, cancelled; nothing written.
  dialogues.QueueFile(base + ".jpg");
  dialogues.QueueAnswer(platform::Answer::No);
  dialogues.QueueFile(std::nullopt);
  jeu->Imprime();
  ASSERT_EQ(dialogues.Log().size(), 3u);
  EXPECT_EQ(dialogues.Log()[1].text, "Le fichier " + base + "-2.jpg existe déjà; voulez-vous le remplacer?");
  EXPECT_EQ(dialogues.Log()[2].options.FileName, "nom.jpg");
  EXPECT_EQ(Fichiers(), (std::vector<std::string>{"nom-2.jpg", "nom.jpg"}));
  // Yes: both pages written, the typed name's file untouched.
  dialogues.Clear();
  dialogues.QueueFile(base + ".jpg");
  dialogues.QueueAnswer(platform::Answer::Yes);
  jeu->Imprime();
  EXPECT_EQ(Fichiers(), (std::vector<std::string>{"nom-2.jpg", "nom-3.jpg", "nom.jpg"}));
  std::string octets;
  ASSERT_TRUE(platform::ReadFile(base + ".jpg", octets));
  EXPECT_EQ(octets, "autre");
  // Two files already there: one question naming both.
  dialogues.Clear();
  dialogues.QueueFile(base + ".jpg");
  dialogues.QueueAnswer(platform::Answer::Yes);
  jeu->Imprime();
  ASSERT_EQ(dialogues.Log().size(), 2u);
  EXPECT_EQ(dialogues.Log()[1].text,
            "Les fichiers " + base + "-2.jpg, " + base + "-3.jpg existent déjà; voulez-vous les remplacer?");
}

// A grey PGM from djpeg: width, height and the pixels.
struct Gris {
  int32_t l = 0, h = 0;
  std::string pixels;
};
std::optional<Gris> LitPgm(const std::string& octets) {
  std::istringstream in(octets);
  std::string magie;
  int maxval = 0;
  Gris g;
  if (!(in >> magie >> g.l >> g.h >> maxval) || magie != "P5" || maxval != 255) return std::nullopt;
  in.get();
  g.pixels.assign(static_cast<size_t>(g.l) * static_cast<size_t>(g.h), '\0');
  if (!in.read(g.pixels.data(), static_cast<std::streamsize>(g.pixels.size()))) return std::nullopt;
  return g;
}

TEST_F(ImpressionJpeg, IdentifyEtDjpegLisentLesPages) {
  EXIGE_PROGRAMMES("identify", "djpeg");
  drawing::TCalque dessin;
  drawing::TObjetTrait hachure;
  RemplitPage(*jeu, dessin, hachure);
  const std::string base = dossier.Chemin() + "/page";
  ASSERT_TRUE(jeu->ExportePagesJpeg(0, 1, base));
  EXPECT_TRUE(dialogues.Log().empty());
  EXPECT_FALSE(foundation::ContexteFoundation().Impression.ExportBitmap);
  // Oracles: ImageMagick's identify for the size, density and quality,
  // libjpeg's djpeg for the pixels.
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const std::string fichier = base + "-" + std::to_string(p + 1) + ".jpg";
    TPageSemis& page = *jeu->LaPage(p);
    const TValFormat dim = DimPrnFormat(ContexteViews().Formats.ValFormatCourant);
    const int32_t l = foundation::Arrondi(page.Vertical ? dim.LPageReal : dim.HPageReal);
    const int32_t h = foundation::Arrondi(page.Vertical ? dim.HPageReal : dim.LPageReal);
    const auto identify = testsupport::SortieSiReussie("identify -format \"%w %h %x %y %Q\" '" + fichier + "'");
    ASSERT_TRUE(identify);
    // The size swapped in landscape, the printer's dots per inch, quality 20.
    EXPECT_EQ(*identify, std::to_string(l) + " " + std::to_string(h) + " " + std::to_string(Dpi) + " " +
                             std::to_string(Dpi) + " 20");
    const auto pgm = testsupport::SortieSiReussie("djpeg -grayscale -pnm '" + fichier + "'");
    ASSERT_TRUE(pgm) << "djpeg could not decode " << fichier;
    const auto gris = LitPgm(*pgm);
    ASSERT_TRUE(gris);
    ASSERT_EQ(gris->l, l);
    ASSERT_EQ(gris->h, h);
    // Against the page drawn in memory: close on average (quality 20), and
    // the frame's dark dots within one dot of a dark decoded dot.
    const auto apercu = jeu->GenereApercu(p);
    ASSERT_TRUE(apercu);
    const auto grisDe = [](platform::Colour c) {
      return (platform::RedOf(c) * 299 + platform::GreenOf(c) * 587 + platform::BlueOf(c) * 114) / 1000;
    };
    const auto decode = [&](int32_t x, int32_t y) {
      return static_cast<unsigned char>(gris->pixels[static_cast<size_t>(y) * static_cast<size_t>(l) + x]);
    };
    double ecart = 0;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < l; ++x) ecart += std::abs(grisDe(apercu->Pixel(x, y)) - decode(x, y));
    EXPECT_LT(ecart / (double(l) * h), 10.0);
    const foundation::TPoint bas = page.PtBmpBasCadre, haut = page.PtBmpHautCadre;
    const auto sombrePres = [&](int32_t x, int32_t y) {
      for (int32_t dy2 = -1; dy2 <= 1; ++dy2)
        for (int32_t dx2 = -1; dx2 <= 1; ++dx2) {
          const int32_t xx = x + dx2, yy = y + dy2;
          if (xx >= 0 && yy >= 0 && xx < l && yy < h && decode(xx, yy) < 128) return true;
        }
      return false;
    };
    // A landscape page's lower edge lies the header band (10 mm) plus the
    // paper's short side below its top, beyond a picture whose offsets are
    // under 4.5 mm (here 17 dots): only the lines on the picture are probed.
    for (int32_t x = bas.X + 5; x < haut.X - 5; x += 37) {
      EXPECT_TRUE(sombrePres(x, haut.Y)) << "top frame at " << x;
      if (bas.Y < h) {
        EXPECT_TRUE(sombrePres(x, bas.Y)) << "bottom frame at " << x;
      }
    }
    for (int32_t y = haut.Y + 5; y < bas.Y - 5; y += 37) {
      EXPECT_TRUE(sombrePres(bas.X, y)) << "left frame at " << y;
      EXPECT_TRUE(sombrePres(haut.X, y)) << "right frame at " << y;
    }
  }
}

TEST_F(ImpressionJpeg, UnePageTropGrandePourLeJpeg) {
  // A custom paper 2.9 m high measured at 600 dpi: about 68,600 dots, over
  // the encoder's 65,500.
  TValFormat immense;
  immense.NomFormat = "Rouleau";
  immense.CodeFormat = -1;
  immense.LargP = 200;
  immense.HautP = 2900;
  ASSERT_TRUE(liste->AjoutFormatAListe(immense));
  ChoisitFormat(liste->Count() - 1);
  foundation::ContexteFoundation().Impression.CoeffPrn = foundation::PointsParMetre(600);
  EtatImpression etat;
  EXPECT_FALSE(jeu->ExportePagesJpeg(0, 0, dossier.Chemin() + "/rouleau"));
  EtatImpression::Verifie("page trop grande");
  EXPECT_EQ(dialogues.Messages(),
            std::vector<std::string>{"Le format est trop important pour être enregistré en JPEG"});
  EXPECT_EQ(attente.Count(), 0u);
  EXPECT_TRUE(Fichiers().empty());
}

}  // namespace
