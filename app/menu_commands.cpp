// The menu commands of the main window: parameter files, picture and PSTH export, the clipboard,
// About and Exit. Each leaves by an exception on a failure; the menu's connection reports it.

#include "main_window.h"

#include "busy_cursor.h"
#include "file_names.h"
#include "image_files.h"
#include "number_format.h"
#include "parameter_file.h"
#include "parameter_listing.h"
#include "parameter_table.h"
#include "psth_text.h"
#include "translations.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <stdexcept>

namespace velmora {

namespace {

const QString kTextFilter = QStringLiteral("TXT file (*.txt)|*.txt|");
const QString kPictureFilter =
    QStringLiteral("PNG image (*.png)|*.png|JPG image (*.jpg)|*.jpg|BMP image (*.bmp)|*.bmp|");
// The plots are lines and text, so they are offered as vector figures too, after the pictures.
const QString kPlotFilter =
    kPictureFilter + QStringLiteral("SVG figure (*.svg)|*.svg|PDF document (*.pdf)|*.pdf|");
constexpr int kSvgEntry = 4;
constexpr int kPdfEntry = 5;

bool isFieldPicture(ModelPicture picture) {
    return picture == ModelPicture::ReceptiveField || picture == ModelPicture::Stimulus;
}

// A save stopped by a text that is not a number, naming the control as the user sees it: by its
// caption rather than its internal name.
std::runtime_error notANumber(const std::string& text, const QString& caption) {
    return std::runtime_error("\"" + text + "\" is not a valid number (" + caption.toStdString() +
                              "); the parameters were not saved");
}

} // namespace

void VelmoraMainForm::menuLoadNeuronParametersClick() {
    const auto choice = m_dialogs->openFile(kTextFilter);
    if (choice) loadParameters(choice->path);
}

void VelmoraMainForm::keepRefusedValuesOut(const ParameterValues& before) {
    // A value the model refuses (Parameter #1 of 0) is not taken from a file: the one before
    // stays, and the user is told.
    for (const ParameterInfo& info : parameterTable()) {
        const double loaded = info.value(m_state);
        if (refusedParameterProblem(info.id, loaded).empty()) continue;
        const double kept = valueOf(before, info.id);
        info.setValue(m_state, kept);
        m_dialogs->message(
            QCoreApplication::translate(kTranslationContext,
                                        "The file gives %1 = %2, which the model cannot compute "
                                        "with; %3 is kept.")
                .arg(controlCaption(info.id),
                     QString::fromStdString(formatNumber(loaded, m_separator)),
                     QString::fromStdString(formatNumber(kept, m_separator))));
    }
}

bool VelmoraMainForm::applyPendingEntries() {
    for (const auto& pair : m_controls->all()) {
        const std::string typed = pair->edit()->text().toStdString();
        try {
            if (!pair->applyPendingEntry()) return false;
        } catch (const ConversionError&) {
            throw notANumber(typed, controlCaption(pair->row().id));
        }
    }
    return true;
}

void VelmoraMainForm::menuSaveNeuronParametersClick() {
    // A value typed but not entered goes in first, as Enter would take it, so that the file holds
    // what the pictures are computed from; a value the controls refuse is told and nothing is
    // saved.
    if (!applyPendingEntries()) return;
    const auto choice = saveTarget(*m_dialogs, kTextFilter);
    if (!choice) return;
    BusyCursor busy;
    ParameterTexts texts;
    for (const auto& pair : m_controls->all())
        texts.edits[pair->row().id] = pair->edit()->text().toStdString();
    texts.CircularStimulusRadioButton = m_circular->isChecked();
    texts.GratingStimulusRadioButton = m_grating->isChecked();
    texts.InvertedStimulusCheckBox = m_inverted->isChecked();
    try {
        saveParameterFile(choice->path, texts, m_separator);
    } catch (const ParameterTextError& error) {
        throw notANumber(error.text(), controlCaption(error.parameter()));
    }
}

void VelmoraMainForm::savePicture(ModelPicture picture, const std::string& text) {
    const bool plot = picture == ModelPicture::PSTH || picture == ModelPicture::Experiment;
    const auto choice = saveTarget(*m_dialogs, plot ? kPlotFilter : kPictureFilter);
    if (!choice) return;
    BusyCursor busy;
    // The picture as its stage drew it, never what the output image shows; a PSTH that something
    // has outdated is computed first rather than saved white, whatever the format, and a field
    // picture drawn from other parameters than the model's is drawn again.
    if (picture == ModelPicture::PSTH) bringPsthUpToDate();
    if (isFieldPicture(picture) && !bringFieldPictureUpToDate(picture)) return;
    if (plot && (choice->filterEntry == kSvgEntry || choice->filterEntry == kPdfEntry)) {
        saveFigure(picture, choice->path, choice->filterEntry == kPdfEntry);
        return;
    }
    // The format follows the selected entry only; the typed extension gives way to it.
    ImageFormat format = ImageFormat::Bmp;
    QString extension = QStringLiteral(".bmp");
    if (choice->filterEntry == 1) {
        format = ImageFormat::Png;
        extension = QStringLiteral(".png");
    } else if (choice->filterEntry == 2) {
        format = ImageFormat::Jpeg;
        extension = QStringLiteral(".jpg");
    }
    const QImage saved = picture == ModelPicture::Experiment
                             ? m_host.drawer().experimentPictureAsComputed()
                             : pictures().picture(picture);
    writeImageFile(withExtension(choice->path, extension), saved, format,
                   recordedListing(picture) + text);
}

void VelmoraMainForm::MenuSaveNeuronReceptiveFieldImageClick() {
    savePicture(ModelPicture::ReceptiveField);
}
void VelmoraMainForm::MenuSaveStimulusImageClick() {
    savePicture(ModelPicture::Stimulus);
}
void VelmoraMainForm::MenuSavePSTHimageClick() {
    savePicture(ModelPicture::PSTH);
}

void VelmoraMainForm::MenuSavePSTHdataClick() {
    const auto choice = saveTarget(*m_dialogs, kTextFilter);
    if (!choice) return;
    BusyCursor busy;
    bringPsthUpToDate();
    writePsthFile(choice->path, m_state, m_separator);
}

void VelmoraMainForm::copyPicture(ModelPicture picture) {
    if (picture == ModelPicture::PSTH) bringPsthUpToDate();
    if (isFieldPicture(picture) && !bringFieldPictureUpToDate(picture)) return;
    QApplication::clipboard()->setImage(pictures().picture(picture).copy());
}

void VelmoraMainForm::MenuCopyNeuronFieldImageClick() {
    copyPicture(ModelPicture::ReceptiveField);
}
void VelmoraMainForm::MenuCopyStimulusImageClick() {
    copyPicture(ModelPicture::Stimulus);
}
void VelmoraMainForm::MenuCopyPSTHImageClick() {
    copyPicture(ModelPicture::PSTH);
}

void VelmoraMainForm::MenuCopyPSTHDataClick() {
    BusyCursor busy;
    bringPsthUpToDate();
    const std::string text = psthText(m_state, kPsthClipboardSeparator, m_separator);
    QApplication::clipboard()->setText(
        QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void VelmoraMainForm::MenuAboutClick() {
    m_pages->setCurrentIndex(m_pages->count() - 1);
}

void VelmoraMainForm::menuExitClick() {
    close();
}

} // namespace velmora
