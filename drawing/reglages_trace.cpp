/*
 * Takes a snapshot of the display, view and print settings and lets one thread read it in place of
 * the live contexts while a GardeReglagesTrace lives. AffichageLu, VueLue and ImpressionLue return
 * the snapshot's part when the calling thread has one set, else the live context. Guards nest, and
 * each holds only a pointer, so the snapshot must outlive its guard.
 */
#include "drawing/reglages_trace.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

namespace {

// The snapshot the slice this thread draws reads; none outside a slice.
thread_local const ReglagesTrace* reglagesDuFil = nullptr;

}  // namespace

ReglagesTrace InstantaneReglages() {
  ReglagesTrace r{ContexteDrawing().Dessin.Affichage, foundation::ContexteFoundation().Vue, foundation::ContexteFoundation().Impression};
  // The snapshot always carries an empty ObjetsEnErreur, whatever the live display state holds.
  r.Affichage.ObjetsEnErreur.clear();
  return r;
}

const EtatAffichage& AffichageLu() { return reglagesDuFil != nullptr ? reglagesDuFil->Affichage : ContexteDrawing().Dessin.Affichage; }

const foundation::ContexteVue& VueLue() { return reglagesDuFil != nullptr ? reglagesDuFil->Vue : foundation::ContexteFoundation().Vue; }

const foundation::ContexteImpression& ImpressionLue() {
  return reglagesDuFil != nullptr ? reglagesDuFil->Impression : foundation::ContexteFoundation().Impression;
}

GardeReglagesTrace::GardeReglagesTrace(const ReglagesTrace& reglages) : avant_(reglagesDuFil) {
  reglagesDuFil = &reglages;
}

// Restores the pointer found at construction, so guards on one thread must end in reverse order of
// creation.
GardeReglagesTrace::~GardeReglagesTrace() { reglagesDuFil = avant_; }

}  // namespace drawing
