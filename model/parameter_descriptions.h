#pragma once
// What each parameter means to a person, beside what parameter_table.h says of its storage: the
// caption its control shows, the name a legend gives it, the key "Save neuron parameters" writes,
// its unit, a sentence of description and the first stage of the chain that a change of it makes
// stale. Together with the parameter table this is the one description of a parameter: the
// window's captions, the kept curves' legend, the saved keys and the web edition's captions are
// all made from it, and a test walks it against every place that shows a parameter.
//
// The rows are in the order of the window's pages as ActivePage numbers them (receptive field,
// stimulus, PSTH, experiment), each page from top to bottom, then the parameters that no page
// shows. Saving and the legend list parameters in this order.
//
// The web edition's build reads the captions out of this file: a row keeps its id and its
// VELMORA_TRANSLATE_NOOP("Velmora", "...") caption together, the caption in one string.

#include "parameter_table.h"
#include "translatable.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace velmora {

// The first stage of the chain (receptive field, stimulus, PSTH, experiment) whose result a
// change of the parameter makes stale; every later stage follows it.
enum class ChainStage { None, ReceptiveField, Stimulus, Psth, Experiment };

// How the legend of kept experiment curves names a parameter that differs from the current run.
enum class LegendName {
    None,            // not named: the parameter does not shape the curve, or follows from others
    CaptionAndValue, // the legend caption and the value ("Distance to soma 30")
    ValueText,       // a text of the value alone ("Grating stimulus")
};

struct ParameterDescription {
    ParameterId id = ParameterId::LinuxGraphicsEngine;
    // The caption of the parameter's control, in English (the window translates it); empty where
    // the parameter has no edit box of its own.
    std::string_view caption;
    LegendName legend = LegendName::None;
    std::string_view legendCaption; // shorter than the caption where that is a sentence
    // The key "Save neuron parameters" writes for it, in the parameter's section; empty where
    // saving writes none (the stimulus type is saved as its two radio buttons).
    std::string_view savedKey;
    std::string_view unit; // empty: a count, a switch or a choice
    std::string_view description;
    ChainStage invalidates = ChainStage::None;
};

namespace parameter_descriptions_detail {

using Id = ParameterId;
using L = LegendName;
using C = ChainStage;

// clang-format off
inline constexpr std::array<ParameterDescription, kParameterCount> kDescriptions = {{
    // The receptive-field page.
    {Id::RadiusOfReceptiveField,
     VELMORA_TRANSLATE_NOOP("Velmora", "Radius of receptive field"), L::None, "",
     "RadiusOfReceptiveField", "pixels",
     "The radius of the receptive field; the receptive-field stage finds it and overwrites it.",
     C::ReceptiveField},
    {Id::ExponentialDecay,
     VELMORA_TRANSLATE_NOOP("Velmora", "Dendritic attenuation (exponential decay constant)"),
     L::CaptionAndValue, "Dendritic attenuation", "ExponentialDecay", "per pixel",
     "How fast a signal fades along the dendrite.", C::ReceptiveField},
    {Id::DistanceToSoma, VELMORA_TRANSLATE_NOOP("Velmora", "Distance to soma"),
     L::CaptionAndValue, "Distance to soma", "DistanceToSoma", "pixels",
     "How far below the centre of the field the cell body lies.", C::ReceptiveField},
    {Id::Parameter1, VELMORA_TRANSLATE_NOOP("Velmora", "Parameter #1"),
     L::CaptionAndValue, "Parameter #1", "Parameter1", "pixels per time unit",
     "The propagation speed of a signal along the dendrite; not 0.", C::ReceptiveField},
    {Id::Parameter2, VELMORA_TRANSLATE_NOOP("Velmora", "Parameter #2"),
     L::CaptionAndValue, "Parameter #2", "Parameter2", "time units",
     "The period of the receptive field's cosine; not 0.", C::ReceptiveField},
    // The stimulus page.
    {Id::StimulusType, "", L::ValueText, "", "", "",
     "1 a circular stimulus (a disc), 2 a grating of stripes.", C::Stimulus},
    {Id::RadiusOfStimulus, VELMORA_TRANSLATE_NOOP("Velmora", "Size of stimulus"),
     L::None, "", "RadiusOfStimulus", "pixels",
     "The radius of the disc, or half the width of a grating's stripe.", C::Stimulus},
    {Id::StimulusXOffset, VELMORA_TRANSLATE_NOOP("Velmora", "Stimulus X offset"),
     L::None, "", "StimulusXOffset", "pixels",
     "How far right of the field's centre the stimulus lies.", C::Stimulus},
    {Id::StimulusYOffset, VELMORA_TRANSLATE_NOOP("Velmora", "Stimulus Y offset"),
     L::None, "", "StimulusYOffset", "pixels",
     "How far above the field's centre the stimulus lies.", C::Stimulus},
    {Id::StimulusRotationAngle, VELMORA_TRANSLATE_NOOP("Velmora", "Rotation of stimulus (degrees)"),
     L::CaptionAndValue, "Rotation", "RotationOfStimulus", "degrees",
     "The rotation of the grating's stripes.", C::Stimulus},
    {Id::InvertedStimulus, "", L::ValueText, "", "InvertedStimulus", "",
     "0 lights the disc or the stripes, any other value everything but them.", C::Stimulus},
    // The PSTH page.
    {Id::SpontaneousActivity, VELMORA_TRANSLATE_NOOP("Velmora", "Spontaneous activity"),
     L::CaptionAndValue, "Spontaneous activity", "SpontaneousActivity", "spikes/s",
     "The spike frequency added to every PSTH bin.", C::Psth},
    {Id::TimeScale, VELMORA_TRANSLATE_NOOP("Velmora", "Time scale"),
     L::CaptionAndValue, "Time scale", "TimeScale", "time units",
     "The duration of one PSTH bin.", C::Psth},
    // The experiment page.
    {Id::BeginBin, VELMORA_TRANSLATE_NOOP("Velmora", "begin from (PSTH output starting point)"),
     L::CaptionAndValue, "Begin bin", "", "bins",
     "The first PSTH bin that the experiment averages.", C::Experiment},
    {Id::EndBin, VELMORA_TRANSLATE_NOOP("Velmora", "end at (PSTH output ending point)"),
     L::CaptionAndValue, "End bin", "", "bins",
     "The bin that ends the range the experiment averages (not included).", C::Experiment},
    // No page shows these.
    {Id::TurnOffBin, "", L::None, "", "", "bins",
     "The bin at which the stimulus turns off; the PSTH stage computes it on every run.",
     C::None},
    {Id::ActivePage, "", L::None, "", "", "",
     "The page whose picture the window shows: 1 receptive field, 2 stimulus, 3 PSTH, "
     "4 experiment.",
     C::None},
    {Id::LinuxGraphicsEngine, "", L::None, "", "", "",
     "How the stages write their pictures: 2 point by point, any other value at once.",
     C::None},
}};
// clang-format on

constexpr bool describesEveryParameterOnce() {
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        int found = 0;
        for (const ParameterDescription& description : kDescriptions)
            if (description.id == static_cast<ParameterId>(i)) ++found;
        if (found != 1) return false;
    }
    return true;
}
static_assert(describesEveryParameterOnce(),
              "every parameter needs exactly one row in the table of descriptions");

} // namespace parameter_descriptions_detail

// The descriptions in the order of the pages (see above).
constexpr std::span<const ParameterDescription> parameterDescriptions() {
    return parameter_descriptions_detail::kDescriptions;
}

constexpr const ParameterDescription& parameterDescription(ParameterId id) {
    for (const ParameterDescription& description : parameterDescriptions())
        if (description.id == id) return description;
    return parameterDescriptions().front(); // never reached: every parameter has a row
}

// How many parameters the legend of kept curves can name.
constexpr std::size_t legendParameterCount() {
    std::size_t count = 0;
    for (const ParameterDescription& description : parameterDescriptions())
        if (description.legend != LegendName::None) ++count;
    return count;
}

// The whole description of one parameter: its storage, range and default from the parameter
// table, what it means from the table of descriptions.
struct ParameterDescriptor {
    const ParameterInfo& info;
    const ParameterDescription& text;

    std::string_view key() const { return info.key; }
    ParameterType type() const { return info.type; }
    std::string_view caption() const { return text.caption; }
};

inline ParameterDescriptor parameterDescriptor(ParameterId id) {
    return {parameterInfo(id), parameterDescription(id)};
}

} // namespace velmora
