#pragma once
// The 3D engine speaks English (its messages are a developer's); what the
// user reads of them in the 3D view is French.  TexteErreurMoteur gives
// the French sentence of an engine message: the known messages of the
// rendering contexts, of the off-screen buffers and of the scene viewer,
// with the values they carry (an error code, the window system's error,
// the platform's name); an internal error (a failed check of the engine)
// or a message it does not know is said as such, the engine's text after
// it between brackets for whoever reports it.
#include <string>
#include <string_view>

namespace gl {

std::string TexteErreurMoteur(std::string_view message, bool erreurInterne = false);

}  // namespace gl
