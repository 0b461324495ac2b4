/*
 * Works on a window whose widgets already exist: it finds them by object name or through the
 * parameter controls, then changes their captions, shortcuts, palettes and accessible names in
 * place. The four public functions share no state and can run in any order. Two of them act once
 * and leave nothing behind, while the page shortcuts and the output image's name stay connected to
 * the tab widget. A menu, label, grid or image that is not found is passed over without a report.
 */
#include "accessibility.h"

#include "parameter_controls.h"
#include "parameter_rows.h"
#include "translations.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QShortcut>
#include <QSlider>
#include <QTabWidget>

namespace velmora {

namespace {

// The letter each menu and item is opened with, and the shortcut where one is conventional.
struct KeyboardEntry {
    const char* name;
    char mnemonic; // the first occurrence of this letter in the caption is marked
    QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
    QKeyCombination plainShortcut = {}; // a key without a standard sequence
};

// A letter may stand in several rows, as r and P do: a mnemonic has to be unique only among the
// entries of one open menu.
const KeyboardEntry kKeyboardEntries[] = {
    {"MenuFile", 'F'},
    {"menuLoadNeuronParameters", 'L', QKeySequence::Open},
    {"menuSaveNeuronParameters", 'S', QKeySequence::Save},
    {"MenuSaveNeuronReceptiveFieldImage", 'r'},
    {"MenuSaveStimulusImage", 't'},
    {"MenuSavePSTHimage", 'P'},
    {"MenuSavePSTHdata", 'd'},
    {"MenuSavePSTHdataCSV", 'C'},
    {"MenuSaveExperimentResults", 'u'},
    {"MenuSaveExperimentImage", 'g'},
    // Ctrl+Q is the usual Quit, but not every desktop's standard sequences name it.
    {"menuExit", 'x', QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_Q},
    {"MenuEdit", 'E'},
    {"MenuCopyNeuronFieldImage", 'r'},
    {"MenuCopyStimulusImage", 't'},
    {"MenuCopyPSTHImage", 'P'},
    {"MenuCopyExperimentImage", 'm'},
    {"MenuCopyPSTHData", 'd'},
    {"MenuHelp", 'H'},
    {"MenuUserGuide", 'U', QKeySequence::UnknownKey, QKeyCombination(Qt::Key_F1)},
    {"MenuLessons", 'L'},
    {"MenuAbout", 'A'},
};

// The search is case-sensitive, so 'x' turns "Exit" into "E&xit", while a caption without the
// letter, such as a translated one, comes back unmarked.
QString withMnemonic(const QString& caption, char letter) {
    const int at = caption.indexOf(QLatin1Char(letter));
    if (at < 0) return caption;
    QString marked = caption;
    marked.insert(at, QLatin1Char('&'));
    return marked;
}

// The picture the output image shows follows the page: the About page keeps the last one.
const char* const kPictureNames[] = {"Receptive field picture", "Stimulus picture",
                                     "Experiment picture", "PSTH picture"};

} // namespace

void addKeyboardAccess(QMenuBar* menuBar) {
    for (const KeyboardEntry& entry : kKeyboardEntries) {
        const QString name = QString::fromLatin1(entry.name);
        QAction* action = nullptr;
        // A menu's caption belongs to its menuAction, so menus are tried first and plain items
        // second; both then go through the same code.
        if (auto* menu = menuBar->findChild<QMenu*>(name))
            action = menu->menuAction();
        else
            action = menuBar->findChild<QAction*>(name);
        if (!action) continue;
        // Call this once per menu bar: a second pass would turn "&File" into "&&File", which shows
        // a literal ampersand and no mnemonic.
        action->setText(withMnemonic(action->text(), entry.mnemonic));
        if (entry.shortcut != QKeySequence::UnknownKey)
            action->setShortcut(QKeySequence(entry.shortcut));
        else if (entry.plainShortcut.toCombined())
            action->setShortcut(QKeySequence(entry.plainShortcut));
    }
}

void makeTextsReadable(QWidget* window) {
    // Dim grey keeps a disabled caption apart from an enabled one and readable on the light
    // backgrounds of labels, buttons and boxes (4.5:1 and more).
    QPalette palette = window->palette();
    // Level 0x60 gives about 6.3:1 on white, which leaves room for somewhat darker backgrounds.
    const QColor dimmed(0x60, 0x60, 0x60);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, dimmed);
    window->setPalette(palette);
    // This follows the window's palette because each box copies the palette it has by now and
    // overrides only its disabled text. Boxes disabled after this call keep the dim grey.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (edit->isEnabled()) continue;
        QPalette shown = edit->palette();
        shown.setColor(QPalette::Disabled, QPalette::Text,
                       shown.color(QPalette::Active, QPalette::Text));
        edit->setPalette(shown);
    }
}

void addPageShortcuts(QWidget* window, QTabWidget* pages) {
    const auto step = [pages](int by) {
        const int count = pages->count();
        // Adding count keeps the left side of % from going negative: with 4 pages, stepping back
        // from page 0 gives (0 - 1 + 4) % 4 = 3. An empty tab widget is skipped, as % 0 is
        // undefined.
        if (count > 0) pages->setCurrentIndex((pages->currentIndex() + by + count) % count);
    };
    const std::pair<QKeyCombination, int> keys[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
        // Most platforms deliver Shift+Tab as Backtab.
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
    };
    for (const auto& [key, by] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), window);
        // The lambda holds its own copies of step and by, since both locals are gone when a key is
        // pressed. With pages as the context object, the connection ends before the captured
        // pointer can dangle.
        QObject::connect(shortcut, &QShortcut::activated, pages, [step, by = by] { step(by); });
    }
}

void nameControlsForScreenReaders(QWidget* window, QTabWidget* pages,
                                  const ParameterControls& controls) {
    for (const auto& control : controls.all()) {
        QLineEdit* edit = control->edit();
        QSlider* trackBar = control->trackBar();
        if (auto* label = window->findChild<QLabel*>(pairLabelName(control->row().info()))) {
            edit->setAccessibleName(label->text());
            trackBar->setAccessibleName(label->text());
            // A label has one buddy, so its mnemonic, if any, leads to the edit box; the track bar
            // gets only the name.
            label->setBuddy(edit);
        }
    }

    const std::pair<const char*, const char*> grids[] = {
        {"PSTHStringGrid", "PSTH table"},
        {"CircularStimulusOfVariableRadiusExperimentStringGrid", "Experiment table"},
    };
    for (const auto& [name, caption] : grids)
        if (auto* grid = window->findChild<QWidget*>(QString::fromLatin1(name)))
            grid->setAccessibleName(translated(QString::fromLatin1(caption)));

    QWidget* image = window->findChild<QWidget*>(QStringLiteral("OutputImage"));
    if (!image) return;
    const auto nameImage = [image](int index) {
        if (index >= 0 && index < static_cast<int>(std::size(kPictureNames)))
            image->setAccessibleName(translated(QString::fromLatin1(kPictureNames[index])));
    };
    // currentChanged reports only later changes, so the page open now is named here.
    nameImage(pages->currentIndex());
    QObject::connect(pages, &QTabWidget::currentChanged, image, nameImage);
}

} // namespace velmora
