// The main window on the offscreen platform: the deferred start, the page change, the parameter
// files, the PSTH and picture export, the clipboard, the failure report and the settings at close.
// Every test runs in its own application-data folder; the dialogs are answered by a script.

#include "dialogs.h"
#include "failure_report.h"
#include "main_window.h"
#include "output_image.h"
#include "parameter_table.h"
#include "picture_difference.h"
#include "save_image_items.h"
#include "string_grid.h"
#include "termination_close.h"
#include "test_helpers.h"
#include "window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <deque>
#include <memory>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Brings pictures to one 24-bit format without alpha, so that a comparison finds differences in
// colour and not in how the images are stored.
QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB888);
}

// The order is that of the tabs, so the position in this list is the tab index used throughout the
// tests. It is not the ActivePage number of the settings: ActivePage 4 is tab 2, for example.
const char* const kPageNames[] = {"ReceptiveFieldTabSheet", "StimulusTabSheet",
                                  "CircularStimulusOfVariableRadiusExperimentTabSheet",
                                  "PSTHTabSheet", "AboutTabSheet"};

// A widget whose event handler fails, as a handler with a bad conversion does.
struct FailingReceiver : QObject {
    // Only QEvent::User throws. Other events go to QObject as usual, so the object behaves
    // normally apart from the one failure the test sends.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User)
            throw std::runtime_error("\"1,2,3\" is an invalid float");
        return QObject::event(event);
    }
};

} // namespace

// Each test makes its window through makeWindow or startedWindow, queues answers in the scripted
// dialogs, triggers menu actions by name, and then checks the window's state, the files in its
// private folder and what the dialogs recorded. Files the window reads at the start must be
// written before it is created.
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    // Not owned: the window receives the dialogs and this pointer only looks into them. It refers
    // to the window made last and must not be used after that window is gone.
    ScriptedDialogs* m_dialogs = nullptr;

    // The folders below the data folder have to match where the program keeps its settings, or the
    // tests would prepare and inspect a file that the window does not use.
    QString settingsPath() const { return m_home->filePath("Quillary/Velmora/neuron.ini"); }
    QString temp(const QString& name) const { return m_home->filePath(name); }

    std::unique_ptr<VelmoraMainForm> makeWindow() {
        auto dialogs = std::make_unique<ScriptedDialogs>();
        // The raw pointer has to be taken before the move, which leaves the local unique_ptr
        // empty.
        m_dialogs = dialogs.get();
        return std::make_unique<VelmoraMainForm>(std::move(dialogs));
    }
    // Calls the timer's handler directly, so the start is complete on return without showing the
    // window or running an event loop.
    std::unique_ptr<VelmoraMainForm> startedWindow() {
        auto window = makeWindow();
        window->Timer1Timer();
        return window;
    }
    static void trigger(VelmoraMainForm& window, const char* item) {
        // Actions are looked up by name. The check stops a misspelt name before a null pointer is
        // used and reports the name that was missing.
        QAction* action = window.menuAction(item);
        QVERIFY2(action, item);
        action->trigger();
    }

  private slots:
    // Qt Test calls this before each test function and before each row of a data-driven one, so no
    // settings carry over. Assigning the new folder deletes the previous one with its files.
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        // Must happen before a window is created. Otherwise the program would look for its
        // settings in the real data folder of whoever runs the tests.
        qputenv("XDG_DATA_HOME", m_home->path().toLocal8Bit());
    }

    void layoutBeforeTheFirstTick() {
        auto window = makeWindow();
        QCOMPARE(window->objectName(), QStringLiteral("VelmoraMainForm"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Loading... Velmora"));
        window->show(); // the timer starts, but ticks only once the events are processed
        QCOMPARE(window->findChild<QWidget*>("ClientArea")->size(), QSize(1016, 644));
        QCOMPARE(window->pageControl()->currentWidget()->objectName(),
                 QStringLiteral("PSTHTabSheet"));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(window->pageControl()->widget(i)->objectName(), QString(kPageNames[i]));
        for (const char* edit : {"DistanceToSomaEdit", "TimeScaleEdit", "PSTHbeginLabeledEdit"})
            QVERIFY(window->findChild<QLineEdit*>(edit)->text().isEmpty());
        // One heading row and 1024 bins make 1025 rows. cell takes the column first and then the
        // row, so (1, 0) is a heading and (1, 1) the first value below it, still empty before the
        // start.
        QCOMPARE(window->psthGrid()->gridRowCount(), 1025);
        QCOMPARE(window->psthGrid()->cell(1, 0), QStringLiteral("Spike frequency"));
        QVERIFY(window->psthGrid()->cell(1, 1).isEmpty());
        QCOMPARE(window->experimentGrid()->cell(0, 0), QStringLiteral("Radius of stimulus"));
        QCOMPARE(window->outputImage()->image().size(), QSize(500, 500));
        // A white centre shows that no model picture has been drawn yet.
        QCOMPARE(window->outputImage()->image().pixel(250, 250), qRgb(255, 255, 255));
        QCOMPARE(window->findChild<QSlider*>("TimeScaleTrackBar")->minimum(), 1);
        QCOMPARE(window->findChild<QSlider*>("RadiusOfStimulusTrackBar")->maximum(), 600);
        QVERIFY(window->findChild<QWidget*>("CreateNeuronButton")->isHidden());
        QVERIFY(!window->findChild<QWidget*>("StopCircularStimulusOfVariableRadiusExperimentButton")
                     ->isEnabled());
        // Reading the text as a property avoids depending on the class of the memo widget. The
        // text has to end with the settings path in the platform's own notation.
        QVERIFY(window->findChild<QWidget*>("AboutMemo")
                    ->property("plainText")
                    .toString()
                    .endsWith(QDir::toNativeSeparators(settingsPath())));
        // show() alone must not complete the start, as the tick needs the event loop. This also
        // guards the checks above, which would mean little if the start had already run.
        QVERIFY(!window->startupDone());
    }

    // A release build leaves out a pair whose widgets the layout lacks; none may be lacking.
    void everyParameterRowHasItsPair() {
        auto window = makeWindow();
        // Comparing with an empty list, rather than checking isEmpty, gives Qt Test both lists to
        // report when the check fails.
        QCOMPARE(missingControlWidgets(window.get()), QStringList{});
    }

    // The two numberings differ: ActivePage 3 is tab 3, but 4 is tab 2, and 1 and 2 are tabs 0 and
    // 1. An unknown number leaves the tab that the layout opens with, 3.
    void startShowsThePageOfActivePage_data() {
        QTest::addColumn<int>("activePage");
        QTest::addColumn<int>("pageIndex");
        QTest::newRow("receptive field") << 1 << 0;
        QTest::newRow("stimulus") << 2 << 1;
        QTest::newRow("PSTH") << 3 << 3;
        QTest::newRow("experiment, blank picture") << 4 << 2;
        QTest::newRow("no such page keeps the layout's") << 7 << 3;
    }
    void startShowsThePageOfActivePage() {
        QFETCH(int, activePage);
        QFETCH(int, pageIndex);
        // Written before the window exists, because the start reads this file.
        QVERIFY(writeFile(settingsPath(),
                          "[VelmoraDemo]\r\nActivePage=" + QByteArray::number(activePage)));
        auto window = startedWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Velmora"));
        QVERIFY(window->startupDone());
        QCOMPARE(window->pageControl()->currentIndex(), pageIndex);
        // The state keeps the number as read, even 7, for which there is no page.
        QCOMPARE(window->state().ActivePage, activePage);
        QVERIFY(window->psthGrid()->cell(1, 1).size() > 0);
        // The number is cast to a ModelPicture below, which is valid only for the four pages that
        // have a picture.
        if (activePage <= 4) {
            const QImage& shown = window->outputImage()->image();
            const QImage& picture =
                window->pictures().picture(static_cast<ModelPicture>(activePage));
            QVERIFY2(pictureDifference(rgb(shown), rgb(picture)).isEmpty(),
                     qPrintable(pictureDifference(rgb(shown), rgb(picture))));
        }
        // No experiment has run at the start, so its picture is blank. Together with the
        // comparison above this shows that the blank picture is really displayed and not one left
        // from another page.
        if (activePage == 4)
            QCOMPARE(window->outputImage()->image().pixel(100, 100), qRgb(255, 255, 255));
    }

    void theTimerStartsWhenTheWindowShows() {
        auto window = makeWindow();
        window->show();
        QVERIFY(window->timer()->isActive());
        // QTRY_COMPARE processes events while it waits, which lets the timer tick. The check after
        // it proves that the timer does not go on ticking once the start is done.
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Velmora"));
        QVERIFY(!window->timer()->isActive());
        QCOMPARE(window->pageControl()->currentIndex(), 0);
    }

    // The track bars carry whole positions: a value they move for takes their position, a value
    // they do not move for keeps its fraction.
    void startClampsThroughTheTrackBars_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Moving the bar writes its whole position back into the value, so 18.7 becomes 18. The
        // value and the edit's text must agree afterwards.
        QTest::newRow("fraction dropped") << QByteArray("[ReceptiveField]\nDistanceToSoma=18.7")
                                          << "DistanceToSoma" << 18.0 << "18";
        QTest::newRow("negative sanitised")
            << QByteArray("[ReceptiveField]\nDistanceToSoma=-2") << "DistanceToSoma" << 1.0 << "1";
        QTest::newRow("offset limited to the range")
            << QByteArray("[Stimulus]\nStimulusXOffset=-400") << "StimulusXOffset" << -250.0
            << "-250";
        // The bar works in thousandths here: 0.3 becomes position 300, which gives 0.3 back
        // without loss.
        QTest::newRow("factor 1000 gives back the value")
            << QByteArray("[PSTH]\nTimeScale=0.3") << "TimeScale" << 0.3 << "0.3";
        // Cut to a whole number, 0.5 is position 0, where the bar already stands. Without a move
        // nothing is written back and the fraction survives.
        QTest::newRow("track bar at its place keeps the fraction")
            << QByteArray("[Stimulus]\nStimulusYOffset=0.5") << "StimulusYOffset" << 0.5 << "0.5";
    }
    void startClampsThroughTheTrackBars() {
        QFETCH(QByteArray, settings);
        QFETCH(QString, key);
        QFETCH(double, value);
        QFETCH(QString, text);
        QVERIFY(writeFile(settingsPath(), settings));
        auto window = startedWindow();
        // Dereferenced without a check, so a key in the rows has to be one from the parameter
        // table.
        const ParameterInfo& info = *findParameter(key.toStdString());
        QCOMPARE(info.value(window->state()), value);
        QCOMPARE(window->control(info.id).edit()->text(), text);
    }

    void pageChangeRunsTheOutdatedStage() {
        auto window = startedWindow();
        // A copy of its own is needed, since the stage run below draws this picture anew and the
        // test compares old with new.
        const QImage before = window->pictures().PSTHPicture.copy();
        ParameterControl* distance = &window->control(ParameterId::DistanceToSoma);
        // Setting the text only imitates typing. The value is taken in by enterAction, which marks
        // the PSTH as outdated but does not recompute it; that waits for the page change.
        distance->edit()->setText("30");
        distance->enterAction();
        QVERIFY(window->state().PSTHOutdated);
        window->pageControl()->setCurrentIndex(3);
        QCOMPARE(window->state().ActivePage, 3);
        QVERIFY(!window->state().PSTHOutdated);
        // Two checks are needed: the picture differs from the old one, so the stage did run, and
        // the output image equals the new one, so the result is also displayed.
        QVERIFY(!pictureDifference(before, window->pictures().PSTHPicture).isEmpty());
        QVERIFY(pictureDifference(rgb(window->outputImage()->image()),
                                  rgb(window->pictures().PSTHPicture))
                    .isEmpty());
        QCOMPARE(window->psthGrid()->cell(0, 1023), QStringLiteral("1023"));
    }

    void aboutKeepsThePictureAndThePage() {
        QVERIFY(writeFile(settingsPath(), "[VelmoraDemo]\nActivePage=2"));
        auto window = startedWindow();
        const QImage shown = window->outputImage()->image();
        trigger(*window, "MenuAbout");
        QCOMPARE(window->pageControl()->currentWidget()->objectName(),
                 QStringLiteral("AboutTabSheet"));
        // The About page has no model picture, so showing it leaves ActivePage at 2 and the output
        // image untouched. The settings would then still name the last real page.
        QCOMPARE(window->state().ActivePage, 2);
        QVERIFY(pictureDifference(shown, window->outputImage()->image()).isEmpty());
    }

    void loadingTwiceKeepsTheFraction() {
        auto window = startedWindow();
        const QString file = temp("params.txt");
        QVERIFY(writeFile(file,
                          "[ReceptiveField]\nDistanceToSoma=20.5\n[VelmoraDemo]\nActivePage=3\n"));
        // One answer for each dialog in the order they open: the chosen file name and the number
        // of the chosen filter entry.
        m_dialogs->answers = {{file, 1}, {file, 1}};
        trigger(*window, "menuLoadNeuronParameters");
        QCOMPARE(m_dialogs->filters.first(), QStringLiteral("TXT file (*.txt)|*.txt|"));
        // The first load moves the bar from 18 to 20, and the move overwrites 20.5 with 20. In the
        // second load the bar is already at 20, does not move, and leaves 20.5 in place. A change
        // to how values reach the bars will show in this pair of checks.
        QCOMPARE(window->state().DistanceToSoma, 20.0); // the track bar moved from 18
        QCOMPARE(window->pageControl()->currentIndex(), 3);
        QCOMPARE(window->windowTitle(), QStringLiteral("Velmora"));
        trigger(*window, "menuLoadNeuronParameters");
        QCOMPARE(window->state().DistanceToSoma, 20.5); // it stays at 20 now
        QCOMPARE(window->control(ParameterId::DistanceToSoma).edit()->text(),
                 QStringLiteral("20.5"));
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    // A lesson from a window with another decimal separator loads as written; a misspelt key is
    // named in one message after loading, with the key meant.
    void loadingNamesWhatWasNotRead() {
        auto window = startedWindow();
        const QString file = temp("lektion.txt");
        // Two separate cases in one file: a key with one wrong letter, and a number with a decimal
        // comma. The comma must be accepted without a message, so the single message expected
        // below can only be about the key.
        QVERIFY(writeFile(file, "[ReceptiveField]\nDistanceToSome=50\n[PSTH]\nTimeScale=0,5\n"));
        m_dialogs->answers = {{file, 1}};
        trigger(*window, "menuLoadNeuronParameters");
        QCOMPARE(window->state().TimeScale, 0.5);
        // The misspelt key is not applied by guesswork: the value stays at the default 18 although
        // the message suggests the right name.
        QCOMPARE(window->state().DistanceToSoma, 18.0);
        QCOMPARE(m_dialogs->messages.size(), 1);
        const QString message = m_dialogs->messages.first();
        QVERIFY2(message.contains(file) &&
                     message.contains("DistanceToSome: unknown key in [ReceptiveField], not "
                                      "read (did you mean DistanceToSoma?)"),
                 qPrintable(message));
    }

    void savedParametersLoadBack() {
        auto window = startedWindow();
        window->control(ParameterId::SpontaneousActivity)
            .edit()
            ->setText("42"); // typed, not entered: saving takes it in first
        // "saved.dat" is answered but "saved.txt" is read back below: the extension typed is not
        // one this command writes, so it is replaced.
        m_dialogs->answers = {{temp("saved.dat"), 1}};
        trigger(*window, "menuSaveNeuronParameters");
        QVERIFY(readFile(temp("saved.txt")).contains("SpontaneousActivity=42"));
        QCOMPARE(window->state().SpontaneousActivity, 42.0);
        ParameterControl& spontaneous = window->control(ParameterId::SpontaneousActivity);
        // Moves the value away from 42 first. Otherwise the load could do nothing and the last
        // check would still pass.
        spontaneous.edit()->setText("30");
        spontaneous.enterAction();
        m_dialogs->answers = {{temp("saved.txt"), 1}};
        trigger(*window, "menuLoadNeuronParameters");
        QCOMPARE(window->state().SpontaneousActivity, 42.0);
    }

    void typedExtensionDecidesTheFormat_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("entry");           // the filter entry chosen
        QTest::addColumn<QString>("typed");       // the name typed
        QTest::addColumn<QString>("existing");    // a file there before, or empty
        QTest::addColumn<QList<bool>>("answers"); // to the question about replacing it
        QTest::addColumn<QString>("written");     // the file written, or empty
        QTest::addColumn<QByteArray>("start");    // how the written file starts
        // The first bytes tell which format was really written, independent of the file's name.
        const QByteArray png("\x89PNG"), svg("<?xml"), bmp("BM");
        const QString psthImage = "MenuSavePSTHimage";
        // The existing ovw.png is the file that the chosen entry would have hit. The typed .svg
        // wins, so that file must stay as it was and no question may be asked about it.
        QTest::newRow("SVG typed, PNG chosen") << psthImage << 1 << "ovw.svg"
                                               << "ovw.png" << QList<bool>{} << "ovw.svg" << svg;
        // The extension is recognised regardless of letter case and written in small letters, so
        // "ovw.PNG" gives "ovw.png" even with the BMP entry chosen.
        QTest::newRow("PNG typed in capitals, BMP chosen")
            << psthImage << 3 << "ovw.PNG"
            << "" << QList<bool>{} << "ovw.png" << png;
        QTest::newRow("no extension, PNG chosen") << psthImage << 1 << "ovw"
                                                  << "" << QList<bool>{} << "ovw.png" << png;
        QTest::newRow("an extension not written, BMP chosen")
            << "MenuSaveStimulusImage" << 3 << "ovw.gif"
            << "" << QList<bool>{} << "ovw.bmp" << bmp;
        QTest::newRow("an existing file, replaced")
            << psthImage << 1 << "ovw"
            << "ovw.png" << QList<bool>{true} << "ovw.png" << png;
        // Entry 4 is SVG, yet the typed .png decides. The question therefore concerns ovw.png, and
        // after the answer "no" nothing at all is written.
        QTest::newRow("an existing file, kept")
            << psthImage << 4 << "ovw.png"
            << "ovw.png" << QList<bool>{false} << "" << QByteArray();
        QTest::newRow("an existing parameter file, kept")
            << "menuSaveNeuronParameters" << 1 << "lesson.dat"
            << "lesson.txt" << QList<bool>{false} << "" << QByteArray();
    }

    // In a save dialog, a typed extension the command writes decides the format; any other
    // gives way to the chosen entry's; an existing file is replaced only when the user agrees.
    void typedExtensionDecidesTheFormat() {
        QFETCH(QString, command);
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(QString, existing);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, written);
        QFETCH(QByteArray, start);
        auto window = startedWindow();
        const QByteArray old = "a file of the user's";
        // The old content is a text that none of the formats starts with, so an overwritten file
        // cannot be mistaken for an untouched one.
        if (!existing.isEmpty()) QVERIFY(writeFile(temp(existing), old));
        m_dialogs->answers = {{temp(typed), entry}};
        m_dialogs->replaceAnswers.assign(answers.begin(), answers.end());
        trigger(*window, command.toLatin1().constData());
        QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.join('\n')));
        // The question must be asked exactly once and name the final path, after the extension has
        // been settled. For "lesson.dat" that is lesson.txt.
        QCOMPARE(m_dialogs->replaceQuestions,
                 answers.isEmpty() ? QStringList{} : QStringList{temp(existing)});
        if (!written.isEmpty()) QVERIFY(readFile(temp(written)).startsWith(start));
        // Covers both a refused replacement and a bystander with another extension: in either case
        // the user's bytes must be unchanged.
        if (!existing.isEmpty() && existing != written) QCOMPARE(readFile(temp(existing)), old);
        const QStringList files = QDir(temp("")).entryList(QDir::Files);
        // Counts the files that may exist, so that stray ones are noticed. In the first row that
        // is ovw.svg, written, plus ovw.png, left alone: 2. When the file written is the existing
        // one, it counts once.
        const int expected =
            (written.isEmpty() ? 0 : 1) + (!existing.isEmpty() && existing != written ? 1 : 0);
        QVERIFY2(files.filter("ovw").size() + files.filter("lesson").size() == expected,
                 qPrintable(files.join(' ')));
    }

    void savePsthDataWritesEveryBin() {
        auto window = startedWindow();
        m_dialogs->answers = {{temp("psth.csv"), 1}};
        trigger(*window, "MenuSavePSTHdata");
        const QByteArray text = readFile(temp("psth.txt"));
        const QList<QByteArray> lines = text.split('\n');
        // Splitting at LF leaves an empty piece after the last line end, hence 1025 pieces for
        // 1024 lines. The CR stays at the end of each line, as in the comparison with "0, 30\r".
        QCOMPARE(lines.size(), 1025); // 1024 lines, each ended by CR LF
        QVERIFY(lines.last().isEmpty());
        QCOMPARE(lines[0], QByteArray("0, 30\r"));
        QVERIFY(lines[1023].startsWith("1023, "));
        QVERIFY(lines[11].startsWith("11, 21")); // the peak, about 211
        // The wait cursor, if one was set, must be taken back again, as a cursor left on the stack
        // would stay for the whole application.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void savePictureFollowsTheFilterEntry_data() {
        QTest::addColumn<SaveImageItem>("save");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("PNG replaces a typed .gif") << kSavePsthImage << 1 << "plot.gif"
                                                   << "plot.png" << QByteArray("png");
        QTest::newRow("a typed .jpg decides over the BMP entry")
            << kSaveStimulusImage << 3 << "field.jpg"
            << "field.jpg" << QByteArray("jpeg");
        QTest::newRow("BMP appended, not what the output image shows")
            << kSaveFieldImage << 3 << "field"
            << "field.bmp" << QByteArray("bmp");
        // Entry 0 stands for a dialog that reports no usable filter. The typed .gif is not a
        // format the command writes, so BMP is the fallback.
        QTest::newRow("no known entry gives BMP") << kSavePsthImage << 0 << "plot.gif"
                                                  << "plot.bmp" << QByteArray("bmp");
    }
    void savePictureFollowsTheFilterEntry() {
        QFETCH(SaveImageItem, save);
        QFETCH(int, entry);
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QByteArray, format);
        // The experiment's blank picture is on display while another one is saved, which shows
        // that the saved picture comes from the model's pictures and not from the screen.
        writeFile(settingsPath(), "[VelmoraDemo]\nActivePage=4"); // another page is shown
        auto window = startedWindow();
        m_dialogs->answers = {{temp(chosen), entry}};
        trigger(*window, save.item);
        // The plots are offered as SVG and PDF figures too, after the three picture formats.
        const QString pictureFormats = QStringLiteral(
            "PNG image (*.png)|*.png|JPG image (*.jpg)|*.jpg|BMP image (*.bmp)|*.bmp|");
        QCOMPARE(m_dialogs->filters.first(),
                 save.picture == ModelPicture::PSTH
                     ? pictureFormats + "SVG figure (*.svg)|*.svg|PDF document (*.pdf)|*.pdf|"
                     : pictureFormats);
        // The reader is asked for the format before the image is read, so the test checks the
        // file's actual format besides its name.
        QImageReader reader(temp(written));
        QCOMPARE(reader.format(), format);
        const QImage saved = reader.read();
        QCOMPARE(saved.size(), QSize(500, 500));
        // JPEG loses detail, so the pixels cannot be compared exactly. For that format only the
        // size and the format are checked.
        if (format != "jpeg") {
            const QImage& expected = window->pictures().picture(save.picture);
            QVERIFY2(pictureDifference(rgb(saved), rgb(expected)).isEmpty(),
                     qPrintable(pictureDifference(rgb(saved), rgb(expected))));
        }
    }

    void saveIntoAMissingFolderReportsAndChangesNothing_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("entry");
        QTest::newRow("PSTH data") << "MenuSavePSTHdata" << 1;
        QTest::newRow("picture") << "MenuSaveStimulusImage" << 1;
        QTest::newRow("parameters") << "menuSaveNeuronParameters" << 1;
        QTest::newRow("PSTH table") << "MenuSavePSTHdataCSV" << 1;
        // Entry 5 is the PDF figure, which follows the three picture formats and SVG in the filter
        // list.
        QTest::newRow("PSTH figure") << "MenuSavePSTHimage" << 5;
    }
    void saveIntoAMissingFolderReportsAndChangesNothing() {
        QFETCH(QString, item);
        QFETCH(int, entry);
        auto window = startedWindow();
        const std::vector<double> bins = window->state().PSTHValues;
        // Several missing levels, so that the test can also see whether the first of them was
        // created on the way.
        const QString folder = temp("no/such/folder");
        m_dialogs->answers = {{folder + "/out", entry}};
        trigger(*window, item.toLatin1().constData());
        QCOMPARE(m_dialogs->messages.size(), 1);
        // The name was given as "out" without an extension. The dot in the expected text shows
        // that the message names the file that would have been written, extension included.
        QVERIFY2(m_dialogs->messages.first().contains("out."),
                 qPrintable(m_dialogs->messages.first()));
        QVERIFY(!QFileInfo::exists(temp("no")));
        QVERIFY(window->state().PSTHValues == bins);
        QCOMPARE(window->windowTitle(), QStringLiteral("Velmora"));
        // The failure takes another way out of the command than a successful save, so the cursor
        // has to be checked here as well.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void cancelledDialogsDoNothing() {
        auto window = startedWindow();
        const double distance = window->state().DistanceToSoma;
        // No answers are queued, so each dialog counts as cancelled. The four recorded filters
        // prove that the dialogs did open and that the commands did not end earlier for another
        // reason.
        for (const char* item : {"menuLoadNeuronParameters", "menuSaveNeuronParameters",
                                 "MenuSavePSTHimage", "MenuSavePSTHdata"})
            trigger(*window, item);
        QCOMPARE(m_dialogs->filters.size(), 4);
        QCOMPARE(window->state().DistanceToSoma, distance);
        QVERIFY(m_dialogs->messages.isEmpty());
        QCOMPARE(QDir(m_home->path()).entryList(QDir::Files).size(), 0);
    }

    void clipboardHoldsTheTextAndThePicture() {
        auto window = startedWindow();
        trigger(*window, "MenuCopyPSTHData");
        const QString text = QApplication::clipboard()->text();
        // Each of the 1024 bins ends with CR LF, the last one included. Number and value are
        // separated by a tab and a blank, unlike the comma of the saved file.
        QCOMPARE(text.count("\r\n"), 1024);
        QVERIFY(text.startsWith("0\t 30\r\n1\t 30\r\n"));
        QVERIFY(text.contains("\r\n1023\t "));
        // A preview on the output image is never what is copied: the stimulus picture is, drawn
        // first from the radius the model now holds.
        window->pageControl()->setCurrentIndex(1);
        // Moving the bar puts a preview on the output image while the stimulus picture is not yet
        // redrawn. The test needs this state to tell which of the two gets copied.
        window->control(ParameterId::RadiusOfStimulus).setPosition(80);
        // Taken before the copy command, which may redraw what is shown.
        const QImage preview = window->outputImage()->image().copy();
        trigger(*window, "MenuCopyStimulusImage");
        const QImage copied = QApplication::clipboard()->image();
        QVERIFY2(
            pictureDifference(rgb(copied), rgb(window->pictures().StimulusPicture)).isEmpty(),
            qPrintable(pictureDifference(rgb(copied), rgb(window->pictures().StimulusPicture))));
        QVERIFY(!pictureDifference(rgb(copied), rgb(preview)).isEmpty());
        // The stage host remembers the values a picture was drawn from. 80 here proves that the
        // picture was brought up to date before copying, not merely copied in its old state.
        QCOMPARE(valueOf(*window->stageHost().drawnFrom(ModelPicture::Stimulus),
                         ParameterId::RadiusOfStimulus),
                 80.0);
    }

    void closingWritesTheSettingsOnce() {
        auto window = startedWindow();
        trigger(*window, "menuExit");
        const QByteArray written = readFile(settingsPath());
        QVERIFY(written.startsWith("[VelmoraDemo]"));
        // A key that no test step touched must be in the file with its default, whereas
        // linux_graphics_engine, checked next, is left out.
        QVERIFY(written.contains("turn_off_signal_PSTH_response=195"));
        QVERIFY(!written.contains("linux_graphics_engine"));
        // The close button after Exit writes nothing more.
        QVERIFY(QFile::remove(settingsPath()));
        // The file was removed first, so a second write would be visible as the file coming back.
        window->close();
        QVERIFY(!QFileInfo::exists(settingsPath()));
    }

    // The end the system asks for (a shutdown, a kill) saves the settings as Exit does.
    void terminationClosesAsExitDoes() {
        auto window = startedWindow();
        {
            // The inner block limits the closer's lifetime: its handler must be in place before
            // the signal is raised, or the default action would end the test program, and it must
            // be gone before the checks below.
            TerminationClose closeOnTermination(*window);
            QVERIFY(std::raise(SIGTERM) == 0);
            // The wait processes events, so closing may happen after raise has returned. The long
            // limit of 60 seconds leaves room for slow machines and costs nothing when the file
            // appears early.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(settingsPath()), 60000);
        }
        QVERIFY(readFile(settingsPath()).contains("turn_off_signal_PSTH_response=195"));
        // Gone with the window's closer, the signal's own handling is back.
        struct sigaction now {};
        // With a null new action, sigaction only reports the current handling and changes nothing.
        QVERIFY(::sigaction(SIGTERM, nullptr, &now) == 0);
        QVERIFY(now.sa_handler == SIG_DFL);
    }

    // Closing writes the settings and touches no other file of their folder, however much its
    // name looks like a copy of them; a value written in another language stays as it was.
    void closingKeepsTheFilesBesideTheSettings() {
        // Names that begin like the settings file and end like a backup, a dated copy and a
        // temporary file with six random characters. A clean-up by pattern would delete one of
        // them.
        const QStringList userFiles{"neuron.ini.backup", "neuron.ini.2024v2", "neuron.ini.Ab12Cd"};
        QVERIFY(writeFile(settingsPath(), "[ReceptiveField]\nExponentialDecay=0,07\n"));
        // Each file holds its own name, so contents that were exchanged or overwritten would be
        // noticed as well.
        for (const QString& name : userFiles)
            QVERIFY(writeFile(m_home->filePath("Quillary/Velmora/" + name), name.toUtf8()));
        auto window = startedWindow();
        QCOMPARE(window->state().ExponentialDecay, 0.07);
        trigger(*window, "menuExit");
        // The value was not changed, so its text stays "0,07" and its section stays first. Writing
        // it anew with a point would alter the user's file for no reason.
        QVERIFY(readFile(settingsPath()).startsWith("[ReceptiveField]\nExponentialDecay=0,07\n"));
        QStringList expected = userFiles;
        expected << "neuron.ini";
        // Both lists are sorted in the same way because the order of entryList need not match that
        // of QStringList::sort.
        expected.sort();
        QStringList found = QDir(m_home->filePath("Quillary/Velmora")).entryList(QDir::Files);
        found.sort();
        QCOMPARE(found, expected);
        for (const QString& name : userFiles)
            QCOMPARE(readFile(m_home->filePath("Quillary/Velmora/" + name)), name.toUtf8());
    }

    void anUnchangedRunLeavesTheFileUntouched() {
        // The first run creates the settings file. The window is a temporary, destroyed at the end
        // of the statement, so the two runs do not overlap.
        startedWindow()->close();
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Three days back, so that even a rewrite with identical bytes would show as a new time.
        // With the current time, a fast second run could go unnoticed.
        const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        // Closed before the second run, so that this handle cannot affect the file or its time any
        // more.
        file.close();
        const QByteArray before = readFile(settingsPath());
        startedWindow()->close();
        QCOMPARE(readFile(settingsPath()), before);
        // The bytes alone would not prove this, since a rewrite could produce the same ones. The
        // unchanged time shows that the file was not written.
        QCOMPARE(QFileInfo(settingsPath()).lastModified().toUTC(), old);
    }

    void failuresOfEventHandlersAreReported() {
        // The window need not be started: its scripted dialogs only have to exist to receive the
        // report.
        auto window = makeWindow();
        FailingReceiver receiver;
        QEvent event(QEvent::User);
        // sendEvent delivers at once, so the message can be checked on the next line. Nothing in
        // this test catches the exception; if it were not caught on the way, it would end up here
        // and fail the test.
        QCoreApplication::sendEvent(&receiver, &event);
        QCOMPARE(m_dialogs->messages, QStringList{"\"1,2,3\" is an invalid float"});
        // The program goes on: the next event is delivered as usual.
        QEvent next(QEvent::User);
        QCoreApplication::sendEvent(&receiver, &next);
        QCOMPARE(m_dialogs->messages.size(), 2);
    }
};

VELMORA_APPLICATION_TEST_MAIN(TestMainWindow)

#include "test_main_window.moc"
