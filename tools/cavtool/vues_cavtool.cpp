/*
 * Implements cavtool's plan, developed-elevation, print, layout-listing and image commands without
 * a window. Each drawing command checks its arguments, builds a Dessin (the GUI application, then
 * the Qt canvas factory under its scope guard, then the transform guard), and opens the document
 * through Ouvre, which publishes it as the survey context's current network. It then builds a
 * windowless view model whose paint box is the picture size, draws, and writes or prints. Every
 * path after a successful open clears ReseauCourant before returning, so the context keeps no
 * pointer to the network freed on return. Printing also installs a PDF printer service, dialogs
 * answering on standard error, and paper formats measured for that printer.
 */
#include "tools/cavtool/vues_cavtool.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "document/composition.h"
#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/visees_dessin.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_raster.h"
#include "platform/raster.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/fichier_reseau.h"
#include "survey/reseau.h"
#include "survey/reseau_tenu.h"
#include "views/contexte_views.h"
#include "views/format_papier.h"
#include "views/mise_en_page.h"
#include "views/mise_en_page_semis.h"
#include "views/noyau_visu_dessin.h"
#include "foundation/contexte_foundation.h"
#include "survey/contexte_survey.h"

namespace cavtool {

namespace {

// The views' models with a paint box of the picture's size.
class TPlanSansFenetre : public views::TNoyauVisuPlan {
 public:
  // The paint box is set here, before Dessine calls CreeCalculee, so the drawing is computed and
  // framed at the picture's size.
  TPlanSansFenetre(survey::TReseau& reseau, int32_t w, int32_t h) : TNoyauVisuPlan(survey::TReseauTenu(&reseau)) {
    FixeTailleBoite(w, h);
  }
};
// The same as the plan model, for the elevation model.
class TCoupeSansFenetre : public views::TNoyauVisuCoupe {
 public:
  TCoupeSansFenetre(survey::TReseau& reseau, int32_t w, int32_t h) : TNoyauVisuCoupe(survey::TReseauTenu(&reseau)) {
    FixeTailleBoite(w, h);
  }
};

// The Qt image canvas needs a GUI application for its fonts: an offscreen
// one unless the caller chose a platform.
std::unique_ptr<QGuiApplication> Application() {
  // When the process already has an application it is used as it is: nullptr is returned, so the
  // command destroys nothing.
  if (QCoreApplication::instance()) return nullptr;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;  // outside the contexts: the Qt application keeps it
  static char nom[] = "cavtool";  // outside the contexts: the Qt application keeps it
  static char* argv[] = {nom, nullptr};  // outside the contexts: the Qt application keeps it
  // The caller owns the new application, which is destroyed when its unique_ptr goes out of scope
  // at the command's end.
  return std::make_unique<QGuiApplication>(argc, argv);
}

// The document opened as the current network, with its active cave as
// after opening.
std::unique_ptr<survey::TReseau> Ouvre(const std::string& fichier) {
  // Steps in order: the composition is installed, the file is read, then its name is recorded, its
  // configuration read and its cave list built. The network is published as current only at the
  // end.
  document::InstalleDocument();
  std::unique_ptr<survey::TReseau> reseau = survey::OuvreReseau(fichier);
  // A failed open returns before the survey context is touched, so NomFichierCourant and
  // ReseauCourant keep their previous values.
  if (!reseau) return nullptr;
  survey::ContexteSurvey().Document.NomFichierCourant = fichier;
  reseau->LitFichierConfig();
  survey::TListeCavites liste;
  reseau->AfficheListeCavites(liste, false);
  survey::ContexteSurvey().Document.ReseauCourant = reseau.get();
  return reseau;
}

// IN OUT [--largeur W --hauteur H], each given side from mini to maxi into
// largeur and hauteur (left as they are when not given); false for any
// other arguments.
bool LitTaille(const std::vector<std::string>& a, int32_t mini, int32_t maxi, int32_t& largeur, int32_t& hauteur) {
  // Only two shapes pass: IN OUT alone, or with two option pairs. An option may repeat: "--largeur
  // 10 --largeur 20" sets largeur to 20 at i = 4 and leaves hauteur unchanged.
  if (a.size() != 2 && a.size() != 6) return false;
  for (size_t i = 2; i + 1 < a.size(); i += 2) {
    int32_t n = 0;
    // A value that is not an integer, or that lies outside [mini, maxi], rejects the whole command
    // line.
    if (!foundation::LitEntier(a[i + 1], n) || n < mini || n > maxi) return false;
    if (a[i] == "--largeur")
      largeur = n;
    else if (a[i] == "--hauteur")
      hauteur = n;
    else
      return false;
  }
  return true;
}

// The picture written as a PNG file (a temporary file renamed); false, said
// on standard error, when it cannot be.
bool EcritPng(const QImage& image, const std::string& sortie) {
  // The PNG is encoded into memory first, so an encoding failure writes nothing to the output
  // path.
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  if (!image.save(&tampon, "PNG") ||
      !platform::WriteFileAtomic(sortie, std::string_view(octets.constData(), static_cast<size_t>(octets.size())))) {
    std::cerr << "le fichier " << sortie << " n'a pas pu être enregistré\n";
    return false;
  }
  return true;
}

// Framed on the whole network, drawn, written, the transform printed.
int Dessine(views::TNoyauVisuDessin& vue, const std::string& sortie) {
  // CreeCalculee computes the drawing. FicheOuverte false means there is nothing to draw, and 1 is
  // returned without any message or file.
  vue.CreeCalculee();
  if (!vue.FicheOuverte) return 1;
  // ZoomGeneral is the frame of the whole network, so the picture shows every cave.
  vue.ZoomeCavite(vue.ZoomGeneral);
  // The cast is null when the drawing bitmap is not a Qt canvas, and then 1 is returned.
  const auto* image = dynamic_cast<const platform::QtCanvas*>(vue.BmpDessin.get());
  if (!image || !EcritPng(image->Image(), sortie)) return 1;
  const foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
  // The transform is printed only after the PNG has been written. An elevation's horizontal axis
  // starts at SLmin, its vertical axis at Zmin, while a plan uses Xmin and Ymin. XDebVue and
  // YDebVue add the view's offset.
  const bool alti = foundation::EstDessinAlti();
  const double x0 = (alti ? v.SLmin : v.Xmin) + v.XDebVue;
  const double y0 = (alti ? v.Zmin : v.Ymin) + v.YDebVue;
  // The origin is given with six decimals and the scale with nine, so a pixel can be recomputed at
  // sub-pixel precision.
  std::cout << "origine " << foundation::ReelEnTexteFixe(x0, 6) << ' ' << foundation::ReelEnTexteFixe(y0, 6) << '\n'
            << "echelle " << foundation::ReelEnTexteFixe(v.EchelleVue, 9) << '\n';
  return 0;
}

// Members are built in declaration order and destroyed in reverse, so the transform guard and the
// canvas factory go before the application they draw with.
struct Dessin {
  Dessin() : application(Application()) {}
  std::unique_ptr<QGuiApplication> application;
  platform::QtCanvasFactory qt;
  platform::ScopedCanvasFactory fabrique{qt};
  foundation::GardeTransfo transfo;
};

}  // namespace

// The picture defaults to 1200 × 900, and each side given must lie between 16 and 20000 pixels.
int VuePlan(const std::vector<std::string>& a) {
  int32_t largeur = 1200, hauteur = 900;
  if (!LitTaille(a, 16, 20000, largeur, hauteur)) return 2;
  Dessin d;
  std::unique_ptr<survey::TReseau> reseau = Ouvre(a[0]);
  if (!reseau) return 1;
  // The drawing type is plan for the rest of the function, including the framing Dessine prints.
  foundation::GardeTypeDessin type(foundation::TTypeDeDessin::tddPlani);
  int r = 1;
  {
    // The inner scope destroys the view, which holds the network, before the current network is
    // cleared and the network freed.
    TPlanSansFenetre vue(*reseau, largeur, hauteur);
    r = Dessine(vue, a[1]);
  }
  survey::ContexteSurvey().Document.ReseauCourant = nullptr;
  return r;
}

int DessineImage(const std::vector<std::string>& a) {
  int32_t largeur = 0, hauteur = 0;
  // Sides of 0 mean the picture's own size, so both must be given or neither. "--largeur 5
  // --largeur 7" leaves hauteur 0 and is refused as usage error 2.
  if (!LitTaille(a, 1, INT32_MAX, largeur, hauteur) || (largeur == 0) != (hauteur == 0)) return 2;
  const std::unique_ptr<QGuiApplication> application = Application();
  // The gate of the document's composition, then the window's loader.
  document::InstalleDocument();
  // The loader is installed for this scope, so the load below goes through the windows' loading
  // path.
  platform::QtRasterLoader chargeur;
  platform::ScopedRasterLoader garde(chargeur);
  const std::unique_ptr<platform::Raster> image =
      chargeur.LoadAtSize(a[0], platform::RasterUse::Calibration, largeur, hauteur);
  // The cast is null when the load failed or did not give a Qt raster.
  const auto* qt = dynamic_cast<const platform::QtRaster*>(image.get());
  if (!qt) {
    // The loader said its own refusal; else the callers' words.
    if (!chargeur.RefusSignale()) std::cerr << foundation::Msg(foundation::IdMsg::FondImpossibleCharger) << a[0] << '\n';
    return 1;
  }
  return EcritPng(qt->Decoded(), a[1]) ? 0 : 1;
}

int VueCoupe(const std::vector<std::string>& a) {
  // Arguments are FILE, CAVITE, OUT, with no options.
  if (a.size() != 3) return 2;
  Dessin d;
  std::unique_ptr<survey::TReseau> reseau = Ouvre(a[0]);
  if (!reseau) return 1;
  survey::TCavite* cavite = nullptr;
  // Surface caves are skipped. When names repeat, the last matching cave wins.
  for (survey::TCavite* c : reseau->Cavites)
    if (!c->EstSurface && c->NomCavite == a[1]) cavite = c;
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(cavite);
  if (!cavite || !annexe) {
    std::cerr << "pas de cavité " << a[1] << '\n';
    survey::ContexteSurvey().Document.ReseauCourant = nullptr;
    return 1;
  }
  // The cave is made active so the elevation model draws it.
  reseau->LaCaviteActive = cavite;
  // The cave's whole developed elevation (made for the picture when the
  // cave has none; the document is not written).
  drawing::TDonneesCoupeLong* coupe = nullptr;
  // The last full (not partial) developed elevation in the annex is kept.
  for (int i = 0; i < annexe->LesCoupesLong.Count(); ++i)
    if (drawing::TDonneesCoupeLong* c = annexe->UneCoupeLong(i);
        c && !c->Partielle && c->TypeDeDessin() == foundation::TTypeDeDessin::tddAltiDev)
      coupe = c;
  if (!coupe)
    coupe = annexe->LesCoupesLong.AjouteDonneeCoupe(foundation::TTypeDeDessin::tddAltiDev,
                                                    drawing::TViseesDeRef(&cavite->Visees), false, "Développée");
  // The chosen elevation becomes the annex's current elevation drawing, which the model then
  // shows.
  annexe->LeDessinAlti = coupe;
  foundation::GardeTypeDessin type(foundation::TTypeDeDessin::tddAltiDev);
  int r = 1;
  {
    // The size is fixed at 1200 × 900: this command takes no size options.
    TCoupeSansFenetre vue(*reseau, 1200, 900);
    r = Dessine(vue, a[2]);
  }
  survey::ContexteSurvey().Document.ReseauCourant = nullptr;
  return r;
}
namespace {

// The built-in PDF printer at the resolution asked.
class TImprimantePdf : public platform::VirtualPdfPrinter {
 public:
  // The resolution goes into the base class's dpi_ field.
  explicit TImprimantePdf(int32_t dpi) { dpi_ = dpi; }
};

// The printers of the command: that PDF printer alone.
class TImprimantesCavtool : public platform::PrinterService {
 public:
  explicit TImprimantesCavtool(platform::Printer& p) : imprimante_(p) {}
  // The service lists this single printer, so the format lists are built for it alone.
  std::vector<platform::Printer*> InstalledPrinters() override { return {&imprimante_}; }

 private:
  platform::Printer& imprimante_;
};

// Messages to standard error; the PDF file asked for is the output path;
// every question is answered no.
class TDialoguesImpression : public platform::Dialogs {
 public:
  explicit TDialoguesImpression(std::string sortie) : sortie_(std::move(sortie)) {}
  // Messages go to standard error, so printing never waits on a window.
  void ShowMessage(platform::MessageKind, const std::string& text, const std::string&) override {
    std::cerr << text << '\n';
  }
  platform::Answer AskYesNo(const std::string& text, const std::string&) override {
    std::cerr << text << " (non)\n";
    // Every yes/no question is refused, and its text is printed with the answer given.
    return platform::Answer::No;
  }
  platform::Answer AskYesNoCancel(const std::string& text, const std::string&) override {
    std::cerr << text << " (annuler)\n";
    return platform::Answer::Cancel;
  }
  std::optional<std::string> Prompt(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<platform::FileChoice> SaveFile(const platform::FileDialogOptions&) override {
    // Any save dialog returns the command's output path.
    return platform::FileChoice{sortie_, 1};
  }
  std::optional<platform::FileChoice> OpenFile(const platform::FileDialogOptions&) override { return std::nullopt; }
  void SetBusyCursor(bool) override {}

 private:
  std::string sortie_;
};

// The printed kinds of a layout made here: every kind.
constexpr uint32_t TousLesTypes = (uint32_t{1} << drawing::NombreTypesObjetDessin) - 1;

// The smallest of the usual scales at which a portrait page of the current
// paper holds the extent with a margin of 5 %; the largest listed when none.
int32_t EchelleAjustee(double largeur, double hauteur) {
  // Scales are tried from the smallest. The extent grows by 5 % and the page height loses 0.01.
  // For a 300 × 200 extent on a page with LPageReal 0.2 and HPageReal 0.287, 1000 gives 200 < 315,
  // which fails. 2000 gives 400 ≥ 315 and 554 ≥ 210, so 2000 is chosen.
  static constexpr std::array<int32_t, 16> echelles = {100,   200,   250,   500,    1000,   2000,   2500,   5000,
                                                       10000, 20000, 25000, 50000, 100000, 200000, 250000, 500000};
  const views::TValFormat& f = views::ContexteViews().Formats.ValFormatCourant;
  for (int32_t e : echelles)
    if (largeur * 1.05 <= f.LPageReal * e && hauteur * 1.05 <= (f.HPageReal - 0.01) * e) return e;
  return echelles.back();
}

// A layout of one portrait page centred on the plan's whole extent, with
// the header and footer of a new layout, frame and every kind printed.
std::unique_ptr<views::TMiseEnPage> MiseEnPageDuPlan(const views::TZoomCavite& z) {
  // The scale comes from the extent, so the current paper format must be set before this call.
  auto m = std::make_unique<views::TMiseEnPage>();
  m->Echelle = EchelleAjustee(z.XSup - z.XInf, z.YSup - z.YInf);
  m->EnTete.SectionG = "Plan de la cavité : #Cavite& (#Fichier&)";
  m->EnTete.SectionD = "Echelle #Echelle&";
  m->PiedPage.SectionD = "Page #NumPage&/#NbrePages&";
  m->prnCadre = m->prnEnTete = m->prnPiedPage = true;
  m->ObjetsImprimes = TousLesTypes;
  const views::TValFormat& f = views::ContexteViews().Formats.ValFormatCourant;
  auto page = std::make_unique<views::TPageSemis>();
  // The page's top-left ground point lies half a page (at scale) left of, and above, the extent's
  // centre. Y grows upward, so the height is added, using the same reduced height as
  // EchelleAjustee.
  page->PointHautReel.X = (z.XInf + z.XSup) / 2 - f.LPageReal * m->Echelle / 2;
  page->PointHautReel.Y = (z.YInf + z.YSup) / 2 + (f.HPageReal - 0.01) * m->Echelle / 2;
  m->ListePages.Add(std::move(page));
  return m;
}

// "--mise-en-page N --dpi D" in any order; false on an unknown option or a
// value out of range (said on standard error).
bool LitOptionsImpression(const std::vector<std::string>& a, int32_t& numero, int32_t& dpi) {
  // Options come in pairs from index 2. A trailing option without its value is refused. A repeated
  // option keeps its last value.
  for (size_t i = 2; i < a.size(); i += 2) {
    int32_t n = 0;
    if (i + 1 >= a.size() || !foundation::LitEntier(a[i + 1], n)) {
      std::cerr << "option " << a[i] << " : un nombre entier est attendu\n";
      return false;
    }
    if (a[i] == "--mise-en-page" && n >= 1) {
      numero = n;
    } else if (a[i] == "--dpi" && n >= 50 && n <= 2400) {
      dpi = n;
    } else if (a[i] == "--mise-en-page" || a[i] == "--dpi") {
      std::cerr << "valeur hors limites pour " << a[i] << " : " << a[i + 1]
                << (a[i] == "--dpi" ? " (de 50 à 2400 points par pouce)" : " (à partir de 1)") << '\n';
      return false;
    } else {
      std::cerr << "option inconnue : " << a[i] << '\n';
      return false;
    }
  }
  return true;
}

}  // namespace

int Imprime(const std::vector<std::string>& a) {
  // Options that cannot be read return 1, not usage error 2.
  if (a.size() < 2) return 2;
  int32_t numero = 0;  // 0: the first layout, or the plan on one page
  int32_t dpi = platform::VirtualPdfPrinter::kDpi;
  if (!LitOptionsImpression(a, numero, dpi)) return 1;
  const std::string& sortie = a[1];
  // The extension is lowered before the check, so "OUT.PDF" is accepted as a PDF.
  std::string extension = platform::ExtensionOf(sortie);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension != ".pdf" && extension != ".jpg") {
    std::cerr << "le fichier de sortie " << sortie << " doit finir par .pdf ou .jpg\n";
    return 1;
  }
  const bool pdf = extension == ".pdf";

  Dessin d;
  // The dialogs are installed before the document opens, so messages raised while opening also
  // reach standard error.
  TDialoguesImpression dialogues(sortie);
  platform::ScopedDialogs gardeDialogues(dialogues);
  std::unique_ptr<survey::TReseau> reseau = Ouvre(a[0]);
  if (!reseau) return 1;
  foundation::GardeTypeDessin type(foundation::TTypeDeDessin::tddPlani);
  int r = 1;
  {
    TPlanSansFenetre vue(*reseau, 1200, 900);
    vue.CreeCalculee();
    const foundation::TListeFichierBase* plans =
        views::ContexteViews().MisesEnPage.Liste(foundation::TTypeDeDessin::tddPlani);
    const int nombre = plans ? plans->Count() : 0;
    const views::TMiseEnPage* choisie = nullptr;
    // numero 0, the default, always passes this check. Only a number above the count of plan
    // layouts fails.
    if (numero > nombre) {
      std::cerr << "pas de mise en page " << numero << " : le plan de " << a[0] << " en a " << nombre << '\n';
    } else if (!vue.FicheOuverte) {
      std::cerr << "le plan de " << a[0] << " ne peut pas être dessiné\n";
    } else {
      // numero 0 picks the first layout. With no layouts, choisie stays null and the plan is
      // printed on one page.
      if (nombre > 0) choisie = views::MiseEnPageDeListe(plans, std::max(numero, 1) - 1);
      r = 0;
    }
    if (r == 0) {
      // The printer, its formats measured, the print transform at its resolution.
      TImprimantePdf imprimante(dpi);
      TImprimantesCavtool service(imprimante);
      platform::ScopedPrinterService gardeService(service);
      platform::QtPdfOutput pdfQt;
      platform::ScopedPdfOutput gardePdf(pdfQt);
      views::GardeFormats gardeFormats;
      foundation::GardeImpression gardeImpression;
      views::InitialiseListesFormats();
      views::ContexteFormats& formats = views::ContexteViews().Formats;
      views::TListeFormatsPapier& liste = *formats.ListesFormatsImprimantes.front();
      formats.FormatsPapierCourants = &liste;
      foundation::ContexteImpression& prn = foundation::ContexteFoundation().Impression;
      // The print context's resolution, and its points per metre derived from it, follow the
      // requested dpi.
      prn.ResolutionPrn = dpi;
      prn.CoeffPrn = foundation::PointsParMetre(dpi);
      int indice = -1;
      if (liste.ChargeFormatsImprimante()) {
        if (choisie == nullptr) {
          indice = liste.FormatParCode(9);  // A4
        } else {
          // The layout's own paper is looked up in the printer's list. If it is absent, it is
          // appended and takes the last index.
          indice = liste.IndiceFormat(choisie->ValFormat());
          if (indice < 0 && liste.AjoutFormatAListe(choisie->ValFormat())) indice = liste.Count() - 1;
        }
      }
      // indice stays negative when the printer's formats cannot be loaded, or the paper is neither
      // found nor added.
      if (indice < 0) {
        std::cerr << "le format de papier ne peut pas être choisi\n";
        r = 1;
      } else {
        // The current format is set before MiseEnPageDuPlan, whose scale and page position read
        // ValFormatCourant.
        formats.IndiceFormatCourant = indice;
        formats.ValFormatCourant = liste.LeFormat(indice)->ValFormat();
        std::unique_ptr<views::TMiseEnPage> duPlan;
        if (choisie == nullptr) {
          duPlan = MiseEnPageDuPlan(vue.ZoomGeneral);
          choisie = duPlan.get();
        }
        // Each kind that is a layer gets the view's layer of that kind, so pages show what the
        // plan model computed.
        views::TMiseEnPageSemis jeu(nullptr, choisie->Echelle);
        for (int k = 0; k < drawing::NombreTypesObjetDessin; ++k)
          if (const auto t = static_cast<drawing::TypeObjetDessin>(k); drawing::TJeuCalques::EstNatureCalque(t))
            jeu.CalquesPrn[static_cast<size_t>(k)] = &vue.LeCalque(t);
        jeu.ChargeMiseEnPage(*choisie);
        // NbrePages is used as the last page index: pages 0 to derniere inclusive are printed and
        // listed.
        const int derniere = jeu.NbrePages();
        const bool fait = pdf ? jeu.ImprimePages(0, derniere)
                              : jeu.ExportePagesJpeg(0, derniere, sortie.substr(0, sortie.size() - extension.size()));
        // A PDF succeeds only if the file also exists after printing.
        const bool ecrit = pdf ? platform::FileExists(sortie) : fait;
        if (!fait || !ecrit) {
          std::cerr << "l'impression de " << a[0] << " dans " << sortie << " a échoué\n";
          r = 1;
        } else {
          for (int p = 0; p <= derniere; ++p) {
            const views::TPageSemis& page = *jeu.LaPage(p);
            std::cout << "page " << p + 1 << ' ' << page.LargeurUtile << ' ' << page.HauteurUtile;
            if (pdf && !page.SousPages.empty()) {
              // The corners were recorded while the last tile was drawn, in
              // that tile's dots: its offsets put them back on the page.
              const views::TSousPage& t = page.SousPages.back();
              // The reported corners are the frame corners shifted by the last tile's dxSp and
              // dySp.
              std::cout << " cadre " << page.PtBmpBasCadre.X + t.dxSp << ' ' << page.PtBmpBasCadre.Y + t.dySp << ' '
                        << page.PtBmpHautCadre.X + t.dxSp << ' ' << page.PtBmpHautCadre.Y + t.dySp;
            }
            std::cout << '\n';
          }
        }
      }
    }
  }
  survey::ContexteSurvey().Document.ReseauCourant = nullptr;
  return r;
}

int ElementsMiseEnPage(const std::vector<std::string>& a) {
  // No Dessin is built: listing items draws nothing and needs no GUI application.
  if (a.empty() || a.size() > 2) return 2;
  int32_t numero = 1;
  // N defaults to 1, and a value below 1 is a usage error.
  if (a.size() == 2 && (!foundation::LitEntier(a[1], numero) || numero < 1)) return 2;
  std::unique_ptr<survey::TReseau> reseau = Ouvre(a[0]);
  if (!reseau) return 1;
  const foundation::TListeFichierBase* plans =
      views::ContexteViews().MisesEnPage.Liste(foundation::TTypeDeDessin::tddPlani);
  const int nombre = plans ? plans->Count() : 0;
  int r = 0;
  if (numero > nombre) {
    std::cerr << "pas de mise en page " << numero << " : le plan de " << a[0] << " en a " << nombre << '\n';
    r = 1;
  } else {
    const views::TMiseEnPage& m = *views::MiseEnPageDeListe(plans, numero - 1);
    const auto origine = [](const views::TObjetGraphique& o) {
      return std::to_string(o.XOrig) + ' ' + std::to_string(o.YOrig);
    };
    std::cout << "echelle " << m.Echelle << '\n';
    for (const views::TCartouche* c : m.ListeCartouches)
      if (!c->EstVide()) std::cout << "cartouche " << origine(*c) << '\n';
    if (m.EchelleGraph && !m.EchelleGraph->EstNul())
      std::cout << "barre " << origine(*m.EchelleGraph) << ' ' << m.EchelleGraph->Largeur << '\n';
    if (m.MotifsMep && !m.MotifsMep->EstNul()) std::cout << "legende " << origine(*m.MotifsMep) << '\n';
    if (m.FlecheN && !m.FlecheN->EstNul())
      std::cout << "fleche " << origine(*m.FlecheN) << ' ' << m.FlecheN->Hauteur << '\n';
    for (const views::TObjetGraphique* k : m.ListeMasquesMep)
      if (!k->EstNul()) std::cout << "masque " << origine(*k) << ' ' << k->Largeur << ' ' << k->Hauteur << '\n';
    // Each elevation block with the cave and the long section it shows.
    for (const views::TCoupeAlti* b : m.ListeCoupesAlti) {
      // A block whose cave or long section cannot be found prints "-" in its place. An empty
      // legend prints nothing.
      const survey::TCavite* c = reseau->UneCavite(b->CaviteRef);
      const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
      const drawing::TDonneesCoupeLong* coupe = annexe ? annexe->UneCoupeLong(b->CoupeRef) : nullptr;
      std::cout << "bloc " << origine(*b) << ';' << (c ? c->NomCavite : "-") << ';'
                << (coupe ? coupe->DesignCoupe : "-") << ';' << (b->Legende.empty() ? "" : b->Legende.front()) << '\n';
    }
  }
  survey::ContexteSurvey().Document.ReseauCourant = nullptr;
  return r;
}

}  // namespace cavtool
