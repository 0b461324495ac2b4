#pragma once
// The colours of the kept experiment curves.

#include "experiment_runs.h"

#include <QRgb>

#include <span>

namespace velmora {

std::span<const QRgb> keptCurveColours();
// The colour of kept curve k (from 0), the colours taken in turn.
QRgb keptCurveColour(std::size_t k);

} // namespace velmora
