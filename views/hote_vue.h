#pragma once
// What a graphic view's model asks of the window that shows it, without the
// toolkit: the paint box's size and the part of it shown, repaints, the
// cursor, the deferred report of a failed layer (HoteVue), and for the cave
// views the cave chooser, a clicked station's information and the zoom on a
// gallery or a point (HoteVisu).  A model without a window (the command-line
// tool, the benchmarks, the tests' models) has no host and keeps its own
// defaults.
#include <cstdint>

#include "platform/canvas.h"

namespace survey {
class TCavite;
class TPointSpeleo;
}

namespace views {

struct TZoomCavite;

// The types a model and its window share: mouse buttons, the keys held,
// cursors and the keys the handlers know.
struct TTypesVue {
  enum class Bouton { Gauche, Droit, Milieu };
  struct EtatTouches {
    bool Ctrl = false;
    bool Maj = false;
    bool Double = false;
  };
  // Cursors: default, cross, magnifier, pointing hand.
  enum class Curseur { Normal, Croix, Loupe, Main };
  static constexpr int ToucheEchap = 27;
};

class HoteVue : public TTypesVue {
 public:
  virtual ~HoteVue() = default;
  // The paint box's size in pixels.
  virtual int32_t LargeurHote() const = 0;
  virtual int32_t HauteurHote() const = 0;
  // The part of the paint box the window shows (pixels of the box).
  virtual platform::Rect PartieVisible() const = 0;
  // The window is shown and its paint box has its size.
  virtual bool BoiteMontree() const = 0;
  // Repaints the whole paint box or a rectangle of it.
  virtual void Peins() = 0;
  virtual void PeinsZone(const platform::Rect& r) = 0;
  virtual void MontreCurseur(Curseur c) = 0;
  virtual Curseur CurseurMontre() const = 0;
  // True when the window reports a failed layer later (it is painting):
  // it then asks the model again once the paint is over.
  virtual bool DiffereErreurCalque() = 0;

 protected:
  HoteVue() = default;
  HoteVue(const HoteVue&) = default;
  HoteVue& operator=(const HoteVue&) = default;
};

// What a cave window gives beside HoteVue (the model finds it on its host).
class HoteVisu {
 public:
  virtual ~HoteVisu() = default;
  // The model's cave list changed: the chooser shows it.
  virtual void MontreListeCavites() = 0;
  // A clicked station's information.
  virtual void MontreInfoPoint(survey::TPointSpeleo& point) = 0;
  // The window offers the zoom on a gallery or a point.
  virtual bool ZoneDemandable() const = 0;
  // Asks the zone to frame; true with r set when the user chose one.
  virtual bool DemandeZone(survey::TCavite& cavite, TZoomCavite& r) = 0;

 protected:
  HoteVisu() = default;
  HoteVisu(const HoteVisu&) = default;
  HoteVisu& operator=(const HoteVisu&) = default;
};

}  // namespace views
