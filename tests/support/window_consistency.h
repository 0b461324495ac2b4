#pragma once
// Whether the window shows what the model holds. Meant to be called after any settled input (no
// button held, no recompute waiting for the event loop); every disagreement found is described
// in one line.

#include <QStringList>

namespace velmora {

class VelmoraMainForm;

// Empty when all of these hold:
// - every pair's edit box shows its model value (a box being typed into, focused with a text the
//   user changed, is left out), and its track bar stands at the position of the value last
//   applied; a value accepted on leaving the box but not yet applied is the only model value
//   that may differ from the applied one;
// - the output image shows the picture of the active page (the experiment page may show the
//   range markers on the PSTH picture instead);
// - the PSTH is up to date while its page is the active one, and its table then shows
//   PSTHValues;
// - each picture is what the chain without a window draws from the parameters it was drawn
//   from, and those are the model's parameters, except values not yet applied and the pictures
//   of outdated stages.
QStringList windowDisagreements(VelmoraMainForm& window);

} // namespace velmora
