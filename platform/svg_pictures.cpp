/*
 * Keeps the SVG gate in use in the platform context: Current reads the installed pointer and falls
 * back to a gate that refuses every document, and Install swaps the pointer.
 */
#include "platform/svg_pictures.h"

#include "platform/contexte_platform.h"

namespace platform {

namespace {

class ClosedGate final : public SvgGate {
 public:
  bool Admits(const std::string&, std::string& reason) const override {
    reason = "aucun lecteur de dessins SVG n'est installé";
    return false;
  }
};
const ClosedGate defaultGate;

}  // namespace

const SvgGate& SvgGate::Current() {
  const auto* installed = ContextePlatform().CurrentSvgGate;
  return installed ? *installed : defaultGate;
}

// Returns the gate it replaces so that it can be put back; installing null brings back the
// refusing gate for Current.
const SvgGate* SvgGate::Install(const SvgGate* g) {
  const SvgGate* previous = ContextePlatform().CurrentSvgGate;
  ContextePlatform().CurrentSvgGate = g;
  return previous;
}

}  // namespace platform
