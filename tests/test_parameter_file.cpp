// Parameter files: what saving writes from the controls' texts, what loading restores, the
// ".txt" name, and texts or files that cannot be used.

#include "file_error.h"
#include "ini_document.h"
#include "parameter_file.h"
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
    ParameterTexts t;
    t.edits[ParameterId::RadiusOfReceptiveField] = "106";
    t.edits[ParameterId::ExponentialDecay] = "0.05";
    t.edits[ParameterId::DistanceToSoma] = "18.70";
    t.edits[ParameterId::Parameter1] = "11";
    t.edits[ParameterId::Parameter2] = "13";
    t.CircularStimulusRadioButton = false;
    t.GratingStimulusRadioButton = true;
    t.edits[ParameterId::RadiusOfStimulus] = "36";
    t.edits[ParameterId::StimulusXOffset] = "-20";
    t.edits[ParameterId::StimulusYOffset] = " 30 ";
    t.edits[ParameterId::StimulusRotationAngle] = "45";
    t.InvertedStimulusCheckBox = true;
    t.edits[ParameterId::SpontaneousActivity] = "30";
    t.edits[ParameterId::TimeScale] = "0.3";
    return t;
}

} // namespace

class TestParameterFile : public QObject {
    Q_OBJECT

  private slots:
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

  private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestParameterFile::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestParameterFile::saveWritesTheKeysInOrder() {
    const QString path = saveParameterFile(m_folder->filePath("neuron"), gratingTexts(), '.');
    QCOMPARE(path, m_folder->filePath("neuron.txt"));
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
    for (const char separator : {'.', ','}) {
        ParameterTexts texts = gratingTexts();
        if (separator == ',') {
            texts.edits[ParameterId::ExponentialDecay] = "0,05";
            texts.edits[ParameterId::DistanceToSoma] = "18,70";
            texts.edits[ParameterId::TimeScale] = "0,3";
        }
        const QString path = saveParameterFile(m_folder->filePath("p.txt"), texts, separator);

        auto state = std::make_unique<ModelState>();
        state->DistanceToSoma = 50;
        state->ActivePage = 3;
        state->begin_PSTH_circular_stimulus_of_variable_radius_experiment = 10;
        state->end_PSTH_circular_stimulus_of_variable_radius_experiment = 90;
        state->linux_graphics_engine = 2;
        loadParameterFile(*state, path, separator);
        QCOMPARE(state->DistanceToSoma, 18.7);
        QCOMPARE(state->StimulusXOffset, -20.0);
        QCOMPARE(state->StimulusType, 2);
        QCOMPARE(state->StimulusRotationAngle, 45.0);
        QCOMPARE(state->InvertedStimulus, 1);
        QCOMPARE(state->TimeScale, 0.3);
        QCOMPARE(state->ActivePage, 1);
        QCOMPARE(state->begin_PSTH_circular_stimulus_of_variable_radius_experiment, 0);
        QCOMPARE(state->end_PSTH_circular_stimulus_of_variable_radius_experiment, 30);
        QCOMPARE(state->linux_graphics_engine, 2);
    }
}

void TestParameterFile::saveOverAnExistingFileKeepsItsOtherKeys() {
    const QString path = m_folder->filePath("old.txt");
    QVERIFY(writeFile(path, "[VelmoraDemo]\r\nActivePage=4\r\n[receptivefield]\r\n"
                            "distancetosoma=1\r\nNote=mine\r\n"));
    saveParameterFile(path, gratingTexts(), '.');
    const IniDocument document = IniDocument::fromText(readFile(path).toStdString());
    QCOMPARE(document.sections().front().name, std::string("VelmoraDemo"));
    QCOMPARE(document.value("VelmoraDemo", "ActivePage"), std::optional<std::string>("4"));
    const auto& lines = document.sections()[1].lines;
    QCOMPARE(lines[0].key, std::string("distancetosoma"));
    QCOMPARE(lines[0].value, std::string("18.7"));
    QCOMPARE(lines[1].key + "=" + lines[1].value, std::string("Note=mine"));
}

void TestParameterFile::badTextRefusesToSave_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty box") << "";
    QTest::newRow("lone separator") << ".";
    QTest::newRow("other locale's separator") << "0,3";
    QTest::newRow("letters") << "abc";
    QTest::newRow("nan") << "nan";
}

// The last edit box is the one that is wrong: nothing before it may reach the file either.
void TestParameterFile::badTextRefusesToSave() {
    QFETCH(QString, text);
    const QString path = m_folder->filePath("keep.txt");
    const QByteArray before = "[PSTH]\nTimeScale=0.5\n";
    QVERIFY(writeFile(path, before));
    ParameterTexts texts = gratingTexts();
    texts.edits[ParameterId::TimeScale] = text.toStdString();
    try {
        saveParameterFile(path, texts, '.');
        QFAIL("saved a text that is not a number");
    } catch (const ParameterTextError& error) {
        QVERIFY2(QString(error.what()).contains("\"" + text + "\""), error.what());
        QCOMPARE(error.control(), std::string("TimeScaleEdit"));
    }
    QCOMPARE(readFile(path), before);

    texts.edits[ParameterId::DistanceToSoma] = "x";
    QVERIFY_THROWS_EXCEPTION(ParameterTextError,
                             saveParameterFile(m_folder->filePath("new"), texts, '.'));
    QVERIFY(!QFile::exists(m_folder->filePath("new.txt")));
}

void TestParameterFile::extension_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("other extension") << "a.dat"
                                     << "a.txt";
    QTest::newRow("no extension") << "a"
                                  << "a.txt";
    QTest::newRow("several points") << "a.b.c"
                                    << "a.b.txt";
    QTest::newRow("already txt") << "a.txt"
                                 << "a.txt";
    QTest::newRow("leading point") << ".hidden"
                                   << ".hidden.txt";
    QTest::newRow("point in the folder name") << "d.x/name"
                                              << "d.x/name.txt";
}

void TestParameterFile::extension() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QVERIFY(QDir(m_folder->path()).mkpath("d.x"));
    QCOMPARE(saveParameterFile(m_folder->filePath(chosen), gratingTexts(), '.'),
             m_folder->filePath(written));
    QVERIFY(QFile::exists(m_folder->filePath(written)));
}

// Missing keys and values that do not read take the defaults; a missing file resets all.
void TestParameterFile::loadFallsBackOnDefaults() {
    const QString path = m_folder->filePath("partial.txt");
    QVERIFY(writeFile(path, "[ReceptiveField]\nDistanceToSoma=25\nParameter1=inf\n"
                            "[Stimulus]\nStimulusType=two\nRadiusOfStimulus=1e999\n"));
    auto state = std::make_unique<ModelState>();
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
    loadParameterFile(*state, m_folder->filePath("missing.txt"), '.');
    QCOMPARE(state->DistanceToSoma, 18.0);
}

void TestParameterFile::loadingTheSettingsFile() {
    const QString path = m_folder->filePath("neuron.ini");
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
    QCOMPARE(state->linux_graphics_engine, 1);
}

void TestParameterFile::unreadableFileChangesNothing() {
    const QString path = m_folder->filePath("folder.txt");
    QVERIFY(QDir().mkdir(path));
    auto state = std::make_unique<ModelState>();
    state->DistanceToSoma = 7;
    QVERIFY_THROWS_EXCEPTION(FileError, loadParameterFile(*state, path, '.'));
    QCOMPARE(state->DistanceToSoma, 7.0);
    QVERIFY_THROWS_EXCEPTION(FileError, saveParameterFile(path, gratingTexts(), '.'));
    QVERIFY(QFileInfo(path).isDir());
}

QTEST_GUILESS_MAIN(TestParameterFile)
#include "test_parameter_file.moc"
