// Drawing the pictures: the field and stimulus passes in both pixel access modes (argument: the
// linux_graphics_engine value, 1 direct, 2 canvas) and the two plots.
// Run: build/dev/bench/bench_pictures (release build gives the real figures).

#include "plots.h"
#include "stages.h"
#include "support/picture_host.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace velmora;

namespace {

// The default neuron, computed once, with its pictures.
struct Drawn {
    std::unique_ptr<ModelState> state = std::make_unique<ModelState>();
    PictureHost host{*state};
    Drawn() {
        Stages stages(*state, host);
        stages.CalculatePeriStimulusTimeHistogramButtonClick();
    }
};

// One drawing pass of the default neuron, timed over and over.
void timeDrawing(benchmark::State& run, Drawn& drawn, void (PictureHost::*draw)()) {
    for (auto _ : run) {
        (drawn.host.*draw)();
        benchmark::ClobberMemory();
    }
}

// The field and stimulus passes, in the pixel access mode the benchmark's argument names.
void timePixelPass(benchmark::State& run, void (PictureHost::*draw)()) {
    Drawn drawn;
    drawn.state->linux_graphics_engine = static_cast<int>(run.range(0));
    timeDrawing(run, drawn, draw);
}

void receptiveFieldPicture(benchmark::State& run) {
    timePixelPass(run, &PictureHost::drawReceptiveFieldPicture);
}

void stimulusPicture(benchmark::State& run) {
    timePixelPass(run, &PictureHost::drawStimulusPicture);
}

void psthPlot(benchmark::State& run) {
    Drawn drawn;
    timeDrawing(run, drawn, &PictureHost::plotPsth);
}

void experimentPlot(benchmark::State& run) {
    Drawn drawn;
    for (int i = 0; i < kExperimentLength; ++i)
        drawn.state->ExperimentValues[i] = i % 97;
    timeDrawing(run, drawn, &PictureHost::plotExperiment);
}

} // namespace

BENCHMARK(receptiveFieldPicture)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(stimulusPicture)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(psthPlot)->Unit(benchmark::kMicrosecond);
BENCHMARK(experimentPlot)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // The plots need fonts, hence a GUI application; without a display it draws offscreen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
