// The window without a mouse and through a screen reader: the names and range descriptions a
// screen reader announces (through Qt's accessibility interface), the menus' mnemonics and
// shortcuts, and a lesson run from the keyboard alone.

#include "main_window.h"
#include "output_image.h"
#include "started_window.h"
#include "string_grid.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::testing::ScriptedDialogs;

namespace {

// An object without an accessibility interface gives an empty string, so a test comparing names
// fails on the text instead of dereferencing null.
QString accessibleText(QObject* object, QAccessible::Text kind) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(kind) : QString();
}

} // namespace

// QtTest runs init() before and cleanup() after every test function and every data row, so each
// one starts from a new window in its own data folder and no edit, page change or loaded file
// carries over.
class TestAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<velmora::testing::StartedWindow> m_started;
    // Both pointers are borrowed: m_started owns the window, and the dialogs were moved into the
    // window's constructor. They are valid only between init() and cleanup().
    ScriptedDialogs* m_dialogs = nullptr;
    VelmoraMainForm* m_window = nullptr;

    // Finds a descendant by object name and type. The result is null when either does not match,
    // so the name must be spelled as the window sets it.
    template <typename T> T* widget(const char* name) {
        return m_window->findChild<T*>(QString::fromLatin1(name));
    }

  private slots:
    void init() {
        m_started = std::make_unique<velmora::testing::StartedWindow>();
        m_dialogs = m_started->dialogs;
        m_window = m_started->window.get();
    }
    // Members are destroyed in reverse order of declaration, so the window goes before the
    // temporary folder it was given for its data.
    void cleanup() { m_started.reset(); }

    // The ranges are those of a window just started. Some follow other parameters: the 106 of the
    // receptive field's radius changes once the distance to soma does.
    void controlsAreNamedAfterTheirCaptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("description");
        QTest::newRow("edit box") << "DistanceToSomaEdit"
                                  << "Distance to soma"
                                  << "from 0 to 50";
        QTest::newRow("track bar with a factor")
            << "ExponentialDecayTrackBar"
            << "Dendritic attenuation (exponential decay constant)"
            << "from 0 to 1";
        QTest::newRow("renamed caption") << "SpeedEdit"
                                         << "Parameter #1"
                                         << "from 0 to 26";
        QTest::newRow("range set by the field") << "RadiusOfReceptiveFieldTrackBar"
                                                << "Radius of receptive field"
                                                << "from 0 to 106";
        QTest::newRow("bins") << "PSTHendLabeledEdit"
                              << "end at (PSTH output ending point)"
                              << "from 0 to 195";
    }
    // The lookup is by QWidget because the rows mix edit boxes and track bars.
    void controlsAreNamedAfterTheirCaptions() {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        QFETCH(QString, description);
        QWidget* control = m_window->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(accessibleText(control, QAccessible::Name), accessibleName);
        QCOMPARE(accessibleText(control, QAccessible::Description), description);
    }

    void everyControlHasAName() {
        for (QWidget* control : m_window->findChildren<QWidget*>()) {
            const bool needsName =
                qobject_cast<QLineEdit*>(control) || qobject_cast<QSlider*>(control) ||
                qobject_cast<QAbstractButton*>(control) || qobject_cast<StringGrid*>(control) ||
                qobject_cast<OutputImage*>(control);
            // The output image counts even when it takes no focus, since a screen reader can still
            // announce it. Other widgets that refuse focus are skipped, including helpers nested
            // inside larger controls, which the recursive search also returns.
            const bool reachable =
                control->focusPolicy() != Qt::NoFocus || qobject_cast<OutputImage*>(control);
            if (!needsName || !reachable) continue;
            // The class name is in the message because a widget without an accessible name may
            // lack an object name too.
            QVERIFY2(!accessibleText(control, QAccessible::Name).isEmpty(),
                     qPrintable(control->objectName() + QLatin1Char(' ') +
                                QLatin1String(control->metaObject()->className())));
        }
    }

    void descriptionFollowsTheRange() {
        auto* radius = widget<QLineEdit>("RadiusOfReceptiveFieldEdit");
        auto* soma = widget<QLineEdit>("DistanceToSomaEdit");
        soma->setText(QStringLiteral("50"));
        // The Return key is what makes the window take the new text as the value; the radius range
        // is read after that.
        QTest::keyClick(soma, Qt::Key_Return);
        const int maximum = widget<QSlider>("RadiusOfReceptiveFieldTrackBar")->maximum();
        // Guards against an empty pass: had the maximum stayed at 106, a description that never
        // updates would still match the text built from it below.
        QVERIFY(maximum != 106);
        QCOMPARE(accessibleText(radius, QAccessible::Description),
                 QStringLiteral("from 0 to %1").arg(maximum));
    }

    void pictureSaysWhatItShows() {
        auto* image = m_window->outputImage();
        // In the order of the tabs, since the loop index serves both as tab index and as position
        // here.
        const char* const expected[] = {"Receptive field picture", "Stimulus picture",
                                        "Experiment picture", "PSTH picture"};
        for (int page = 0; page < 4; ++page) {
            m_window->pageControl()->setCurrentIndex(page);
            QCOMPARE(accessibleText(image, QAccessible::Name), QString::fromLatin1(expected[page]));
        }
    }

    // An empty key sequence means the item must have no shortcut.
    void menusHaveMnemonicsAndShortcuts_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("load") << "menuLoadNeuronParameters"
                              << "&Load neuron parameters" << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("save") << "menuSaveNeuronParameters"
                              << "&Save neuron parameters" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("exit") << "menuExit"
                              << "E&xit" << QKeySequence(Qt::CTRL | Qt::Key_Q);
        QTest::newRow("user guide") << "MenuUserGuide"
                                    << "&User guide" << QKeySequence(Qt::Key_F1);
        QTest::newRow("about") << "MenuAbout"
                               << "&About" << QKeySequence();
        QTest::newRow("copy data") << "MenuCopyPSTHData"
                                   << "Copy PSTH &data to clipboard" << QKeySequence();
    }
    void menusHaveMnemonicsAndShortcuts() {
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        // The temporary byte array lives until the end of the full expression, so the pointer is
        // valid throughout the call.
        QAction* item = m_window->menuAction(action.toLatin1().constData());
        QVERIFY(item);
        QCOMPARE(item->text(), text);
        // Compared as text, so a failure prints readable key names; no shortcut becomes an empty
        // string.
        QCOMPARE(item->shortcut().toString(), shortcut.toString());
        for (const char* menu : {"MenuFile", "MenuEdit", "MenuHelp"})
            QVERIFY(widget<QMenu>(menu)->title().startsWith(QLatin1Char('&')));
    }

    void altFOpensTheFileMenu() {
        m_window->show();
        // Key shortcuts and menu mnemonics work only in the active window, so the key press has to
        // wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTest::keyClick(m_window, Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), widget<QMenu>("MenuFile"));
        // Closes the popup so that it does not stay open while cleanup() destroys the window.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    }

    // Load a lesson, run the experiment and save a picture without touching the mouse.
    void lessonFromTheKeyboard() {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        // The answer is queued before the key press because the dialog asks for it while the
        // shortcut is being handled.
        m_dialogs->answers.push_back({QStringLiteral(VELMORA_EXAMPLES "/off-centre.txt"), 1});
        QTest::keyClick(m_window, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(m_window->state().DistanceToSoma, 50.0);

        m_window->pageControl()->setFocus();
        QTabWidget* pages = m_window->pageControl();
        // Ctrl+Tab moves one page on, and the page is recognised by name, so the test does not
        // depend on the order of the tabs.
        while (pages->currentWidget()->objectName() !=
               QLatin1String("CircularStimulusOfVariableRadiusExperimentTabSheet"))
            QTest::keyClick(pages, Qt::Key_Tab, Qt::ControlModifier);

        auto* run = widget<QPushButton>("CircularStimulusOfVariableRadiusExperimentButton");
        // Each Tab goes to whichever widget has the focus at that moment. The limit of 40 presses
        // turns a button missing from the tab order into a failure of the comparison below rather
        // than an endless loop.
        for (int presses = 0; presses < 40 && QApplication::focusWidget() != run; ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), run);
        QTest::keyClick(run, Qt::Key_Space);
        // Keeps the event loop running until the button is enabled, and only then reads the result
        // table.
        QTRY_VERIFY(run->isEnabled());
        QVERIFY(!m_window->experimentGrid()->cell(1, 1).isEmpty());

        const QString saved = m_started->home.filePath(QStringLiteral("psth.png"));
        m_dialogs->answers.push_back({saved, 1});
        QTest::keyClick(m_window, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        // With the File menu open, the letter alone triggers the item whose mnemonic it is; the
        // save dialog then takes the path queued above.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_P);
        QTRY_VERIFY(QFileInfo::exists(saved));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
