// The French sentences of the 3D engine's messages: the values they carry
// put in place, a message carried inside another said in French too, an
// internal error and an unknown message said as such.
#include <gtest/gtest.h>

#include <string>

#include "gl/view/windows/messages_vue3d.h"

TEST(MessagesVue3D, LesMessagesDuMoteurEnFrancais) {
  struct Cas {
    const char* moteur;
    bool interne;
    const char* attendu;
  } cas[] = {
      {"Need at least OpenGL version 1.1", false,
       "le pilote OpenGL de cette machine ne donne pas la version 1.1 qu'il faut au moins"},
      {"Context activation failed: 3000, BAD_DISPLAY", false,
       "le contexte de rendu OpenGL ne peut pas être activé (code 3000 : BAD_DISPLAY)"},
      {"System Error.  Code: 12.\nBad match", false,
       "le système de fenêtres OpenGL refuse l'opération (code 12 : Bad match)"},
      {"System Error.  libGL.so.1: cannot open", false,
       "la bibliothèque OpenGL ne peut pas être chargée (libGL.so.1: cannot open)"},
      {"Unable to create legacy context\r\nwglCreateContext: Failed to create RenderingContext.", false,
       "le contexte OpenGL d'essai n'a pas pu être créé : le contexte de rendu OpenGL n'a pas pu être créé"},
      {"Format not supported for pbuffer operation.", false, "aucun format de pixels ne convient à l'image hors écran"},
      {"No OpenGL window system for the platform wayland (the xcb platform is needed)", false,
       "pas de système de fenêtres OpenGL pour la plateforme « wayland » (il y faut la plateforme xcb)"},
      {"Need at least OpenGL version 1.1 and more", false,
       "erreur du moteur 3D (Need at least OpenGL version 1.1 and more)"},
      {"Assertion failed: count > 0", true, "erreur interne du moteur 3D (Assertion failed: count > 0)"},
  };
  for (const Cas& c : cas) EXPECT_EQ(gl::TexteErreurMoteur(c.moteur, c.interne), c.attendu) << c.moteur;
}
