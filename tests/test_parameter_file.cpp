// Parameter files: what saving writes from the controls' texts, what loading restores, the
// ".txt" name, and texts or files that cannot be used.

#include "closest_name.h"
#include "file_error.h"
#include "ini_document.h"
#include "parameter_file.h"
#include "parameter_file_notes.h"
#include "test_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::testing::readFile;
using velmora::testing::writeFile;

namespace {

// The controls as the window shows them after the user chose a 45-degree grating.
ParameterTexts gratingTexts() {
    // The texts are in the form a window with '.' as decimal separator shows. Three of them have a
    // fraction, and a test that saves with ',' has to replace those three.
    ParameterTexts t;
    t.edits[ParameterId::RadiusOfReceptiveField] = "106";
    t.edits[ParameterId::ExponentialDecay] = "0.05";
    // The trailing zero is deliberate: saving writes the number and not the text, so the file gets
    // 18.7.
    t.edits[ParameterId::DistanceToSoma] = "18.70";
    t.edits[ParameterId::Parameter1] = "11";
    t.edits[ParameterId::Parameter2] = "13";
    // Of the two radio buttons the grating is on, which saving writes as GratingStimulus=1,
    // CircularStimulus=0 and StimulusType=2.
    t.CircularStimulusRadioButton = false;
    t.GratingStimulusRadioButton = true;
    t.edits[ParameterId::RadiusOfStimulus] = "36";
    t.edits[ParameterId::StimulusXOffset] = "-20";
    // The blanks around the number are accepted and dropped: the file gets StimulusYOffset=30.
    t.edits[ParameterId::StimulusYOffset] = " 30 ";
    // This one angle reaches the file under two keys, RotationOfStimulus and
    // StimulusRotationAngle.
    t.edits[ParameterId::StimulusRotationAngle] = "45";
    t.InvertedStimulusCheckBox = true;
    t.edits[ParameterId::SpontaneousActivity] = "30";
    t.edits[ParameterId::TimeScale] = "0.3";
    return t;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table for the
// slot of the same name without that ending, which then runs once for each row and fetches its
// columns by name.
class TestParameterFile : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test reserves this name: it is called before each test function and again before each
    // data row, so no row sees files left by another.
    void init();
    void saveWritesTheKeysInOrder();
    void saveThenLoadRestoresTheParameters();
    void saveOverAnExistingFileKeepsItsOtherKeys();
    void badTextRefusesToSave_data();
    void badTextRefusesToSave();
    void extension_data();
    void extension();
    void loadFallsBackOnDefaults();
    void loadingTheSettingsFile();
    void unreadableFileChangesNothing();
    void readsAcrossLanguages_data();
    void readsAcrossLanguages();
    void notesNameWhatWasNotRead_data();
    void notesNameWhatWasNotRead();
    void manyNotesAreCounted_data();
    void manyNotesAreCounted();
    void fileOfAnotherKindIsRefused_data();
    void fileOfAnotherKindIsRefused();
    void closestName_data();
    void closestName();

  private:
    // A pointer, so that init() can put a new folder in place of the last one. Destroying a
    // QTemporaryDir deletes the folder with its contents, so paths from an earlier test are no
    // longer valid.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestParameterFile::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    // When this check fails, Qt Test skips the test function that would have run next instead of
    // letting it write to a folder that does not exist.
    QVERIFY(m_folder->isValid());
}

void TestParameterFile::saveWritesTheKeysInOrder() {
    // The chosen name has no extension. The returned path is the one really written, so callers
    // have to use it and not the name they passed in.
    const QString path = saveParameterFile(m_folder->filePath("neuron"), gratingTexts(), '.');
    QCOMPARE(path, m_folder->filePath("neuron.txt"));
    // The whole content is compared, which fixes the order of sections and keys, the blank line
    // between sections and the plain "\n" line ends. Changing any of these in the writer breaks
    // this test.
    QCOMPARE(readFile(path), QByteArray("[ReceptiveField]\n"
                                        "RadiusOfReceptiveField=106\n"
                                        "ExponentialDecay=0.05\n"
                                        "DistanceToSoma=18.7\n"
                                        "Parameter1=11\n"
                                        "Parameter2=13\n"
                                        "\n"
                                        "[Stimulus]\n"
                                        "CircularStimulus=0\n"
                                        "GratingStimulus=1\n"
                                        "RadiusOfStimulus=36\n"
                                        "StimulusXOffset=-20\n"
                                        "StimulusYOffset=30\n"
                                        "RotationOfStimulus=45\n"
                                        "InvertedStimulus=1\n"
                                        "StimulusType=2\n"
                                        "StimulusRotationAngle=45\n"
                                        "\n"
                                        "[PSTH]\n"
                                        "SpontaneousActivity=30\n"
                                        "TimeScale=0.3\n"));
}

// A file saved here brings back the grating and its rotation; the page and the experiment range
// are not saved and return to their defaults.
void TestParameterFile::saveThenLoadRestoresTheParameters() {
    // Both passes use the same folder, so the second one saves with ',' over the p.txt that the
    // first one wrote with '.'.
    for (const char separator : {'.', ','}) {
        ParameterTexts texts = gratingTexts();
        if (separator == ',') {
            // Texts with the other separator are refused when saving, so the fractions have to
            // follow the separator of the pass; whole numbers read the same in both.
            texts.edits[ParameterId::ExponentialDecay] = "0,05";
            texts.edits[ParameterId::DistanceToSoma] = "18,70";
            texts.edits[ParameterId::TimeScale] = "0,3";
        }
        const QString path = saveParameterFile(m_folder->filePath("p.txt"), texts, separator);

        auto state = std::make_unique<ModelState>();
        // The values set here differ from the ones expected after loading, so a field that loading
        // forgot to set would show up. For example 50 has to become 18.7, and page 3 has to become
        // 1.
        state->DistanceToSoma = 50;
        state->ActivePage = 3;
        state->begin_PSTH_circular_stimulus_of_variable_radius_experiment = 10;
        state->end_PSTH_circular_stimulus_of_variable_radius_experiment = 90;
        state->linux_graphics_engine = 2;
        loadParameterFile(*state, path, separator);
        // QCOMPARE allows a tiny relative difference between doubles, so the way through text need
        // not give back the same last bit.
        QCOMPARE(state->DistanceToSoma, 18.7);
        QCOMPARE(state->StimulusXOffset, -20.0);
        QCOMPARE(state->StimulusType, 2);
        QCOMPARE(state->StimulusRotationAngle, 45.0);
        QCOMPARE(state->InvertedStimulus, 1);
        QCOMPARE(state->TimeScale, 0.3);
        QCOMPARE(state->ActivePage, 1);
        QCOMPARE(state->begin_PSTH_circular_stimulus_of_variable_radius_experiment, 0);
        QCOMPARE(state->end_PSTH_circular_stimulus_of_variable_radius_experiment, 30);
        // Unlike the page and the range, the graphics engine is neither restored nor reset by
        // loading: the 2 set above stays.
        QCOMPARE(state->linux_graphics_engine, 2);
    }
}

void TestParameterFile::saveOverAnExistingFileKeepsItsOtherKeys() {
    const QString path = m_folder->filePath("old.txt");
    // The old file has "\r\n" line ends, a section that saving does not write, lower-case names
    // and a key of the user's own, so one save has to cope with all of these.
    QVERIFY(writeFile(path, "[VelmoraDemo]\r\nActivePage=4\r\n[receptivefield]\r\n"
                            "distancetosoma=1\r\nNote=mine\r\n"));
    saveParameterFile(path, gratingTexts(), '.');
    const IniDocument document = IniDocument::fromText(readFile(path).toStdString());
    // The foreign section keeps its place at the front; the sections that were missing are added
    // behind it.
    QCOMPARE(document.sections().front().name, std::string("VelmoraDemo"));
    QCOMPARE(document.value("VelmoraDemo", "ActivePage"), std::optional<std::string>("4"));
    // Names match whatever their letter case, so saving changes the value on the existing line, 1
    // to 18.7, and keeps the user's spelling. A second line "DistanceToSoma" would be a duplicate,
    // and on loading the first one counts.
    const auto& lines = document.sections()[1].lines;
    QCOMPARE(lines[0].key, std::string("distancetosoma"));
    QCOMPARE(lines[0].value, std::string("18.7"));
    // The user's line stays directly behind the one that was updated, so keys new to this section
    // have to go after it.
    QCOMPARE(lines[1].key + "=" + lines[1].value, std::string("Note=mine"));
}

void TestParameterFile::badTextRefusesToSave_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty box") << "";
    QTest::newRow("lone separator") << ".";
    // With '.' as separator the comma makes the whole text invalid; it is not read as 0 up to the
    // comma, nor as 3 with the comma skipped.
    QTest::newRow("other locale's separator") << "0,3";
    QTest::newRow("letters") << "abc";
    // Common conversion routines accept "nan" as a floating-point value, so it needs a refusal of
    // its own.
    QTest::newRow("nan") << "nan";
}

// The last edit box is the one that is wrong: nothing before it may reach the file either.
void TestParameterFile::badTextRefusesToSave() {
    QFETCH(QString, text);
    const QString path = m_folder->filePath("keep.txt");
    // The old value 0.5 differs from the 0.3 in gratingTexts(), and the file lacks the other
    // sections, so even a partial save would change these bytes.
    const QByteArray before = "[PSTH]\nTimeScale=0.5\n";
    QVERIFY(writeFile(path, before));
    ParameterTexts texts = gratingTexts();
    texts.edits[ParameterId::TimeScale] = text.toStdString();
    try {
        saveParameterFile(path, texts, '.');
        QFAIL("saved a text that is not a number");
    } catch (const ParameterTextError& error) {
        // The message quotes the text exactly as typed. In the row with the empty box this looks
        // for two quotation marks side by side.
        QVERIFY2(QString(error.what()).contains("\"" + text + "\""), error.what());
        // The error also carries the name of the edit box, made of the parameter's name and
        // "Edit", so that the caller can tell which text was wrong.
        QCOMPARE(error.control(), std::string("TimeScaleEdit"));
    }
    QCOMPARE(readFile(path), before);

    // Now a text of the first section is wrong as well, and the target does not exist yet: a
    // refused save must not leave a new file behind, not even an empty one.
    texts.edits[ParameterId::DistanceToSoma] = "x";
    QVERIFY_THROWS_EXCEPTION(ParameterTextError,
                             saveParameterFile(m_folder->filePath("new"), texts, '.'));
    QVERIFY(!QFile::exists(m_folder->filePath("new.txt")));
}

void TestParameterFile::extension_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // An extension other than .txt is replaced, not added to: a.dat does not become a.dat.txt.
    QTest::newRow("other extension") << "a.dat"
                                     << "a.txt";
    QTest::newRow("no extension") << "a"
                                  << "a.txt";
    // Only the part after the last point counts as the extension, so "a.b" survives.
    QTest::newRow("several points") << "a.b.c"
                                    << "a.b.txt";
    QTest::newRow("already txt") << "a.txt"
                                 << "a.txt";
    // A point at the start belongs to the name. Taken as the start of an extension, it would leave
    // nothing but ".txt".
    QTest::newRow("leading point") << ".hidden"
                                   << ".hidden.txt";
    // The search for the point has to stop at the last slash; otherwise "d.x/name" would be cut
    // down to "d.txt".
    QTest::newRow("point in the folder name") << "d.x/name"
                                              << "d.x/name.txt";
}

void TestParameterFile::extension() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    // The last row saves into this folder. It is made again for each row because init() supplies
    // an empty folder each time.
    QVERIFY(QDir(m_folder->path()).mkpath("d.x"));
    QCOMPARE(saveParameterFile(m_folder->filePath(chosen), gratingTexts(), '.'),
             m_folder->filePath(written));
    QVERIFY(QFile::exists(m_folder->filePath(written)));
}

// Missing keys and values that do not read take the defaults; a missing file resets all.
void TestParameterFile::loadFallsBackOnDefaults() {
    const QString path = m_folder->filePath("partial.txt");
    // Two of the values are not finite: "inf" by its spelling, and 1e999 because it lies beyond
    // the largest double, about 1.8e308. Parameter2 is left out altogether.
    QVERIFY(writeFile(path, "[ReceptiveField]\nDistanceToSoma=25\nParameter1=inf\n"
                            "[Stimulus]\nStimulusType=two\nRadiusOfStimulus=1e999\n"));
    auto state = std::make_unique<ModelState>();
    // None of these values is the default, so what was in the state before cannot pass for it: 3
    // becomes 11, 4 becomes 13, type 2 becomes 1 and radius 5 becomes 36.
    state->Parameter1 = 3;
    state->Parameter2 = 4;
    state->StimulusType = 2;
    state->RadiusOfStimulus = 5;
    loadParameterFile(*state, path, '.');
    QCOMPARE(state->DistanceToSoma, 25.0);
    QCOMPARE(state->Parameter1, 11.0);
    QCOMPARE(state->Parameter2, 13.0);
    QCOMPARE(state->StimulusType, 1);
    QCOMPARE(state->RadiusOfStimulus, 36.0);

    state->DistanceToSoma = 7;
    // A missing file is no error, in contrast to one that exists but cannot be read: the call
    // returns normally and 7 gives way to the default 18.
    loadParameterFile(*state, m_folder->filePath("missing.txt"), '.');
    QCOMPARE(state->DistanceToSoma, 18.0);
}

void TestParameterFile::loadingTheSettingsFile() {
    const QString path = m_folder->filePath("neuron.ini");
    // The settings file uses the same sections as a parameter file and adds more. Keys that saving
    // a parameter file leaves out, such as the page and the experiment range, are still read when
    // they are present.
    QVERIFY(writeFile(path, "[LinuxGraphicsEngine]\nlinux_graphics_engine=2\n"
                            "[VelmoraDemo]\nActivePage=4\n"
                            "[Stimulus]\nStimulusType=2\nStimulusRotationAngle=30\n"
                            "[CircularStimulusExperiment]\nturn_off_signal_PSTH_response=150\n"
                            "begin_PSTH_circular_stimulus_of_variable_radius_experiment=5\n"
                            "end_PSTH_circular_stimulus_of_variable_radius_experiment=50\n"));
    auto state = std::make_unique<ModelState>();
    loadParameterFile(*state, path, '.');
    QCOMPARE(state->ActivePage, 4);
    QCOMPARE(state->StimulusType, 2);
    QCOMPARE(state->StimulusRotationAngle, 30.0);
    QCOMPARE(state->turn_off_signal_PSTH_response, 150);
    QCOMPARE(state->begin_PSTH_circular_stimulus_of_variable_radius_experiment, 5);
    QCOMPARE(state->end_PSTH_circular_stimulus_of_variable_radius_experiment, 50);
    // The file says 2, yet the state keeps the 1 it was created with, because loading does not
    // touch the graphics engine.
    QCOMPARE(state->linux_graphics_engine, 1);
}

void TestParameterFile::unreadableFileChangesNothing() {
    const QString path = m_folder->filePath("folder.txt");
    // A folder under the file's name exists but cannot be opened as a file, which gives a read
    // error on any platform without changing permissions.
    QVERIFY(QDir().mkdir(path));
    auto state = std::make_unique<ModelState>();
    state->DistanceToSoma = 7;
    QVERIFY_THROWS_EXCEPTION(FileError, loadParameterFile(*state, path, '.'));
    // The 7 is still there, so reading has to succeed before the first field is reset or set.
    QCOMPARE(state->DistanceToSoma, 7.0);
    QVERIFY_THROWS_EXCEPTION(FileError, saveParameterFile(path, gratingTexts(), '.'));
    // The failed save must not have removed the folder or put a file in its place.
    QVERIFY(QFileInfo(path).isDir());
}

void TestParameterFile::readsAcrossLanguages_data() {
    // Each column holds the decimal separator of a window, one for the window that saves and one
    // for the window that loads.
    QTest::addColumn<char>("writer");
    QTest::addColumn<char>("reader");
    QTest::newRow("English file, German window") << '.' << ',';
    QTest::newRow("German file, English window") << ',' << '.';
    QTest::newRow("German file, German window") << ',' << ',';
}

// A lesson saved in a window of one language loads with its fractions in a window of another;
// what is written keeps the writer's separator.
void TestParameterFile::readsAcrossLanguages() {
    QFETCH(char, writer);
    QFETCH(char, reader);
    auto saved = std::make_unique<ModelState>();
    saved->ExponentialDecay = 0.07;
    saved->TimeScale = 0.25;
    // A negative value with an exponent checks that the sign and the exponent survive as well as
    // the separator.
    saved->DistanceToSoma = -2.5E-7;
    saved->StimulusRotationAngle = 12.5;
    const QString path = saveParameterFile(m_folder->filePath("lesson"),
                                           parameterTextsFromState(*saved, writer), writer);
    // With ',' as writer this looks for "TimeScale=0,25". It shows that the file really holds the
    // writer's separator, without which the rows would not test reading across languages.
    QVERIFY(readFile(path).contains(QByteArray("TimeScale=0") + writer + "25"));

    auto loaded = std::make_unique<ModelState>();
    // An empty list of notes means that no value was replaced by its default because of the
    // foreign separator.
    QVERIFY(loadParameterFile(*loaded, path, reader).empty());
    QCOMPARE(loaded->ExponentialDecay, 0.07);
    QCOMPARE(loaded->TimeScale, 0.25);
    QCOMPARE(loaded->DistanceToSoma, -2.5E-7);
    QCOMPARE(loaded->StimulusRotationAngle, 12.5);
}

void TestParameterFile::notesNameWhatWasNotRead_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("a misspelt key")
        << QByteArray("[ReceptiveField]\nDistanceToSome=50\n")
        << QStringList{"DistanceToSome: unknown key in [ReceptiveField], not read (did you mean "
                       "DistanceToSoma?)"};
    QTest::newRow("a key nothing is close to")
        << QByteArray("[PSTH]\nTimeScale=0.5\nColour=red\n")
        << QStringList{"Colour: unknown key in [PSTH], not read"};
    // The note spells the key as the file does and the section as the program does. The value gets
    // no note of its own, because a key in the wrong section is not read at all.
    QTest::newRow("a key in another section")
        << QByteArray("[Stimulus]\ntimescale=0,5\n")
        << QStringList{"timescale: not read in [Stimulus]; it belongs in [PSTH]"};
    // The [PSTH] section is needed here, since a file without a known section is refused. The
    // misspelt section gets a single note; the key inside it is not reported separately.
    QTest::newRow("a misspelt section")
        << QByteArray("[PSTH]\nTimeScale=0.5\n[Stimuls]\nRadiusOfStimulus=10\n")
        << QStringList{"[Stimuls]: unknown section, not read (did you mean [Stimulus]?)"};
    // Notes on bad values come before notes on unknown keys, although the file has them the other
    // way round. The missing SpontaneousActivity takes its default without a note.
    QTest::newRow("a bad value, then a misspelt key")
        << QByteArray("[PSTH]\nSpontanousActivity=3\nTimeScale=0.5.1\n")
        << QStringList{"TimeScale: \"0.5.1\" is not a number; the default 0.3 is used",
                       "SpontanousActivity: unknown key in [PSTH], not read (did you mean "
                       "SpontaneousActivity?)"};
    // A key given twice counts once, as the document reads it: the first; the other is noted,
    // whether it comes again in its section, in a repetition of the section or in another case.
    QTest::newRow("a key given twice")
        << QByteArray("[ReceptiveField]\nDistanceToSoma=10\nDistanceToSoma=50\n")
        << QStringList{"DistanceToSoma: given again in [ReceptiveField]; \"50\" is not read, the "
                       "first \"10\" counts"};
    // A repeated section continues the first one: Parameter1=12 is accepted from it quietly, and
    // only the key that was already given is noted.
    QTest::newRow("a section given twice")
        << QByteArray("[ReceptiveField]\nDistanceToSoma=10\n[PSTH]\nTimeScale=0.5\n"
                      "[receptivefield]\nParameter1=12\nDistanceToSoma=50\n")
        << QStringList{"DistanceToSoma: given again in [ReceptiveField]; \"50\" is not read, the "
                       "first \"10\" counts"};
    // Each repetition gets its own note, spelt as on its line, and one with an empty value is
    // reported too.
    QTest::newRow("a key in another letter case")
        << QByteArray("[ReceptiveField]\nDistanceToSoma=10\ndistancetosoma=50\nDISTANCETOSOMA=\n")
        << QStringList{"distancetosoma: given again in [ReceptiveField]; \"50\" is not read, the "
                       "first \"10\" counts",
                       "DISTANCETOSOMA: given again in [ReceptiveField]; \"\" is not read, the "
                       "first \"10\" counts"};
    // The readable 0.5 does not stand in for the bad first value; the result is the default 0.3,
    // and both facts are noted.
    QTest::newRow("an unreadable first value still counts")
        << QByteArray("[PSTH]\nTimeScale=fast\nTimeScale=0.5\n")
        << QStringList{"TimeScale: \"fast\" is not a number; the default 0.3 is used",
                       "TimeScale: given again in [PSTH]; \"0.5\" is not read, the first "
                       "\"fast\" counts"};
    // What saving writes and the settings file holds is known, whatever its letter case; other
    // sections are the user's own and stay quiet.
    QTest::newRow("every key saving writes, and the user's own section")
        << QByteArray("[stimulus]\ncircularstimulus=1\nGratingStimulus=0\n"
                      "RotationOfStimulus=5\n[LinuxGraphicsEngine]\nlinux_graphics_engine=2\n"
                      "[View]\nZoom=2\n[My notes]\nTopic=size tuning\n")
        << QStringList{};
}

void TestParameterFile::notesNameWhatWasNotRead() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, notes);
    const QString path = m_folder->filePath("notes.txt");
    QVERIFY(writeFile(path, text));
    auto state = std::make_unique<ModelState>();
    QStringList described;
    for (const ParameterFileNote& note : loadParameterFile(*state, path, '.'))
        described << QString::fromStdString(note.describe());
    // Comparing the whole lists checks the order too, and fails on an extra note as well as on a
    // missing one.
    QCOMPARE(described, notes);
}

void TestParameterFile::manyNotesAreCounted_data() {
    QTest::addColumn<int>("unknownKeys");
    QTest::addColumn<QString>("lastLine");
    // The keys are numbered from 0, so Colour9 is the tenth. This text and the 4990 below hold for
    // a kNotesShown of 10 and have to change with it.
    QTest::newRow("as many as are shown")
        << int(kNotesShown) << "Colour9: unknown key in [PSTH], not read";
    QTest::newRow("one more") << int(kNotesShown) + 1 << "Notes not shown: 1";
    // Ten notes are shown, and 5000 - 10 = 4990 are counted.
    QTest::newRow("thousands more") << 5000 << "Notes not shown: 4990";
}
// A file of many unknown keys: the window's box names the first few and counts the rest, so that
// it fits on the screen whatever the file holds.
void TestParameterFile::manyNotesAreCounted() {
    QFETCH(int, unknownKeys);
    QFETCH(QString, lastLine);
    QByteArray text = "[PSTH]\n";
    for (int i = 0; i < unknownKeys; ++i)
        text += "Colour" + QByteArray::number(i) + "=red\n";
    const QString path = m_folder->filePath("colours.txt");
    QVERIFY(writeFile(path, text));
    auto state = std::make_unique<ModelState>();
    const auto notes = loadParameterFile(*state, path, '.');
    // Loading returns the full list; shortening it is left to loadNotesMessage().
    QCOMPARE(notes.size(), std::size_t(unknownKeys));
    const QStringList lines = loadNotesMessage(path, notes).split('\n');
    // The message has one heading line, then the notes shown, then a counting line if some are
    // left over: 10 keys give 11 lines, while 11 and 5000 keys both give 12.
    QCOMPARE(lines.size(), 1 + int(kNotesShown) + (unknownKeys > int(kNotesShown) ? 1 : 0));
    QCOMPARE(lines[1], QStringLiteral("Colour0: unknown key in [PSTH], not read"));
    QCOMPARE(lines.last(), lastLine);
}

void TestParameterFile::fileOfAnotherKindIsRefused_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("an SVG figure")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg width=\"500\" "
                      "height=\"500\" xmlns=\"http://www.w3.org/2000/svg\">\n</svg>\n");
    // The key names are right, but keys count only inside their section, so this text is refused
    // like any other without one.
    QTest::newRow("keys without a section") << QByteArray("DistanceToSoma=50\nTimeScale=0.5\n");
    QTest::newRow("another program's sections") << QByteArray("[General]\nGeometry=1,2\n");
}

// A file with text but no section of neuron parameters is not a lesson: it is refused rather
// than read as the defaults, and nothing changes.
void TestParameterFile::fileOfAnotherKindIsRefused() {
    QFETCH(QByteArray, text);
    const QString path = m_folder->filePath("figure.svg");
    QVERIFY(writeFile(path, text));
    auto state = std::make_unique<ModelState>();
    // 7 is not the default of 18, so a reset before the refusal would be noticed as well as a
    // value read from the file.
    state->DistanceToSoma = 7;
    try {
        loadParameterFile(*state, path, '.');
        QFAIL("a file of another kind was read");
    } catch (const FileError& error) {
        QVERIFY2(QString(error.what()).contains("not a parameter file"), error.what());
        // The kind tells the caller that reading failed and not writing, since both report a
        // FileError.
        QCOMPARE(error.kind(), FileErrorKind::Read);
    }
    QCOMPARE(state->DistanceToSoma, 7.0);
}

void TestParameterFile::closestName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("meant"); // empty: none is close enough
    QTest::newRow("one letter wrong") << "DistanceToSome"
                                      << "DistanceToSoma";
    // Compared place by place, a swap counts as two wrong letters; it still has to be close enough
    // to find the name.
    QTest::newRow("two neighbours swapped") << "TiemScale"
                                            << "TimeScale";
    // Letter case is ignored in the comparison, and the result has the candidate's spelling.
    QTest::newRow("letter case aside") << "timescale"
                                       << "TimeScale";
    // "Parameter" is one letter away from both Parameter1 and Parameter2; of equally close names,
    // the earlier candidate is returned.
    QTest::newRow("a letter left out") << "Parameter"
                                       << "Parameter1";
    QTest::newRow("far from all") << "Colour"
                                  << "";
    // "Tim" differs from the candidate "Pin" in two letters of three. Two changes may pass in a
    // long name, but here they leave almost nothing in common.
    QTest::newRow("short names need a close match") << "Tim"
                                                    << "";
}

void TestParameterFile::closestName() {
    QFETCH(QString, name);
    QFETCH(QString, meant);
    // The order matters for the tie between Parameter1 and Parameter2, and "Pin" is there for the
    // row with the short name.
    const std::string_view candidates[] = {"DistanceToSoma", "TimeScale", "Parameter1",
                                           "Parameter2", "Pin"};
    // The temporary string made from the name is gone after this statement, so the result has to
    // refer to one of the candidates, which live until the end of the test.
    const auto found = velmora::closestName(name.toStdString(), candidates);
    // When nothing was found, a null QString is compared; it equals the empty text in the table.
    QCOMPARE(found ? QString::fromUtf8(found->data(), qsizetype(found->size())) : QString(), meant);
}

// The tests need no window, so they run with a plain core application and without a display. The
// .moc file is included below because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestParameterFile)
#include "test_parameter_file.moc"
