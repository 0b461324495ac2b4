#pragma once
// The File menu's Save ... image items, for the window tests: the picture each saves, and the
// action its figures record (only the plots are saved as figures).

#include "stage_host.h"

#include <QMetaType>

namespace velmora::testing {

struct SaveImageItem {
    const char* item = "";
    ModelPicture picture = ModelPicture::ReceptiveField;
    const char* action = ""; // empty: no figure
};

inline constexpr SaveImageItem kSaveFieldImage{"MenuSaveNeuronReceptiveFieldImage",
                                               ModelPicture::ReceptiveField};
inline constexpr SaveImageItem kSaveStimulusImage{"MenuSaveStimulusImage", ModelPicture::Stimulus};
inline constexpr SaveImageItem kSavePsthImage{"MenuSavePSTHimage", ModelPicture::PSTH,
                                              "File > Save PSTH image"};
inline constexpr SaveImageItem kSaveExperimentImage{
    "MenuSaveExperimentImage", ModelPicture::Experiment, "File > Save experiment image"};

} // namespace velmora::testing

Q_DECLARE_METATYPE(velmora::testing::SaveImageItem)
