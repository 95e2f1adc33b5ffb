/*
 * Renders a document's 3D view offscreen through EGL into a PNG, then prints the view's extents,
 * its camera and target positions, the projection and model-view matrices captured while
 * rendering, and each placed shot and splay. The network is made the current document while the
 * view exists and is cleared before every return that follows. The steps run in order: parse the
 * options, read the document and its config, set the context, create EGL, build the view, set up a
 * scene buffer on its camera, render with a hook that captures the matrices, and write the PNG.
 * The text goes out only once the PNG is written.
 */
#include "tools/cavtool/vue3d_cavtool.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <iostream>
#include <memory>
#include <string_view>

#include "document/composition.h"
#include "drawing/contexte_dessin.h"
#include "foundation/chaines.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/scene/scene_buffer.h"
#include "gl/view/network_view.h"
#include "platform/egl/egl_window_system.h"
#include "platform/files.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/fichier_reseau.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"

namespace cavtool {

namespace {

std::string Nombre(double v) { return foundation::ReelEnTexteFixe(v, 6); }

// A station the view places: computed, with coordinates.
bool Placee(const survey::TPointSpeleo* p) { return p && !p->CoordonneesIndefinies(); }

// The lines of the view, in the order it builds them, with their stations.
void EcritLignes(const survey::TReseau& reseau) {
  // Starts at index 1, so the cave at index 0 is never listed.
  for (int i = 1; i < reseau.NombreCavites(); ++i) {
    const survey::TCavite* cave = reseau.UneCavite(i);
    for (int k = 0; k < cave->Visees.Count(); ++k) {
      const survey::TVisee* v = cave->LaVisee(k);
      // A shot with either end unplaced is skipped along with all its splays.
      if (!Placee(v->PtOrigCalc) || !Placee(v->PtCalc)) continue;
      std::cout << "ligne;" << cave->NomCavite;
      for (const survey::TPointSpeleo* p : {v->PtOrigCalc, v->PtCalc}) {
        const foundation::TPointTopo t = p->PtTopo();
        std::cout << ';' << p->DesignPTopo << ';' << Nombre(t.X) << ';' << Nombre(t.Y) << ';' << Nombre(t.Z);
      }
      std::cout << '\n';
      for (const survey::TViseeHabi* h : v->ViseesHabi) {
        const survey::TPointSpeleo* station = h->PtStation();
        const foundation::TPointTopo fin = h->vhPtTopo();
        // A splay is skipped when its station is unplaced or any coordinate of its end is infinite
        // or NaN.
        if (!Placee(station) || !std::isfinite(fin.X) || !std::isfinite(fin.Y) || !std::isfinite(fin.Z)) continue;
        std::cout << "radiante;" << cave->NomCavite << ';' << station->DesignPTopo << ';' << Nombre(fin.X) << ';'
                  << Nombre(fin.Y) << ';' << Nombre(fin.Z) << '\n';
      }
    }
  }
}

void EcritMatrice(const char* nom, const GLfloat (&m)[16]) {
  std::cout << nom;
  // Prints the 16 values in the order glGetFloatv returns them (column-major), with 9 decimals.
  for (GLfloat v : m) std::cout << ' ' << foundation::ReelEnTexteFixe(v, 9);
  std::cout << '\n';
}

}  // namespace

int Vue3D(const std::vector<std::string>& a) {
  // a[0] is the document and a[1] the PNG to write.
  if (a.size() < 2) return 2;
  bool lignes = false, axes = true;
  int32_t largeur = gl::ViewerWidth, hauteur = gl::ViewerHeight;
  for (size_t i = 2; i < a.size(); ++i) {
    if (a[i] == "--lignes") {
      lignes = true;
    } else if (a[i] == "--sans-axes") {
      axes = false;
    } else if ((a[i] == "--largeur" || a[i] == "--hauteur") && i + 1 < a.size()) {
      int32_t n = 0;
      // Sizes outside 16 to 8192, or unreadable ones, end with 2.
      if (!foundation::LitEntier(a[i + 1], n) || n < 16 || n > 8192) return 2;
      (a[i] == "--largeur" ? largeur : hauteur) = n;
      ++i;
    } else {
      return 2;
    }
  }

  document::InstalleDocument();
  std::unique_ptr<survey::TReseau> reseau = survey::OuvreReseau(a[0]);
  if (!reseau) return 1;
  survey::ContexteSurvey().Document.NomFichierCourant = a[0];
  // The config is read before the view is built.
  reseau->LitFichierConfig();
  survey::ContexteSurvey().Document.ReseauCourant = reseau.get();
  // Sets Vue3DActive to true for this call and restores its previous value on return.
  drawing::GardeValeur<bool> vue3D(survey::ContexteSurvey().Document.Vue3DActive, true);

  platform::EglWindowSystem egl;
  if (!egl.Ready()) {
    std::cerr << "EGL : " << egl.Error() << '\n';
    // Cleared before returning because reseau is freed at the return, and the context would
    // otherwise point to a freed network.
    survey::ContexteSurvey().Document.ReseauCourant = nullptr;
    return 1;
  }
  platform::ScopedGLWindowSystem gardeEgl(egl);
  int r = 1;
  try {
    gl::T3DNetworkView vue(reseau.get());
    // With --lignes the faces are hidden.
    vue.VoirFaces = !lignes;
    vue.FormShow();
    if (!axes) vue.CubeEnveloppe().SetShowAxes(false);

    gl::T3DSceneBuffer tampon;
    tampon.SetBackgroundColor(0x000000);
    tampon.SetCamera(&vue.Camera());
    // The buffer is sized to the requested picture, from which the byte count checked below
    // follows.
    tampon.Resize(0, 0, largeur, hauteur);
    // Zero-filled, so if the hook never runs the matrices print as zeros.
    GLfloat projection[16] = {}, modele[16] = {};
    // The matrices OpenGL holds when the tree renders.
    tampon.InitiateRendering = [&](gl::TObject*, gl::T3DRenderContextInfo&) {
      gl::T3DExtensionsAndEntryPoints& g = *gl::ContexteGlCore().vCurrentGL;
      // Read inside rendering, so these are the matrices current when the tree draws.
      g.GetFloatv(GL_PROJECTION_MATRIX, projection);
      g.GetFloatv(GL_MODELVIEW_MATRIX, modele);
    };
    tampon.CreateRC(nullptr, true, 1);
    std::vector<uint8_t> rgba;
    // RGBA needs exactly width × height × 4 bytes: 800 × 600 gives 1,920,000.
    if (!tampon.RenderAndReadBack(rgba) || rgba.size() != static_cast<size_t>(largeur) * hauteur * 4) {
      std::cerr << "la vue 3D n'a pas pu être rendue\n";
    } else {
      // The buffer's rows go from the bottom up.
      const QImage image =
          QImage(rgba.data(), largeur, hauteur, largeur * 4, QImage::Format_RGBA8888).mirrored().convertToFormat(
              QImage::Format_RGB888);
      QByteArray octets;
      QBuffer sortie(&octets);
      sortie.open(QIODevice::WriteOnly);
      if (!image.save(&sortie, "PNG") ||
          !platform::WriteFileAtomic(a[1], std::string_view(octets.constData(), static_cast<size_t>(octets.size())))) {
        std::cerr << "le fichier " << a[1] << " n'a pas pu être enregistré\n";
      } else {
        const gl::T3DNetworkExtents& e = vue.Extents();
        std::cout << "etendue " << Nombre(e.MinX) << ' ' << Nombre(e.MaxX) << ' ' << Nombre(e.MinY) << ' '
                  << Nombre(e.MaxY) << ' ' << Nombre(e.MinZ) << ' ' << Nombre(e.MaxZ) << '\n';
        // The target printed is the position of the cube camera.
        for (const auto& [nom, p] : {std::pair{"camera", &vue.Camera().Position()},
                                     std::pair{"cible", &vue.CubeCamera().Position()}})
          std::cout << nom << ' ' << Nombre(p->X()) << ' ' << Nombre(p->Y()) << ' ' << Nombre(p->Z()) << '\n';
        EcritMatrice("projection", projection);
        EcritMatrice("vue", modele);
        EcritLignes(*reseau);
        // 0 is returned only when the render, the PNG and its write all succeed.
        r = 0;
      }
    }
  } catch (const gl::SilentAbort&) {
    std::cerr << "la vue 3D n'a pas pu être rendue\n";
  } catch (const std::runtime_error& e) {
    std::cerr << "Impossible d'afficher la vue 3D : " << e.what() << '\n';
  }
  // Cleared after the view is gone and before reseau is freed, on both the success and the failure
  // paths.
  survey::ContexteSurvey().Document.ReseauCourant = nullptr;
  return r;
}

}  // namespace cavtool
