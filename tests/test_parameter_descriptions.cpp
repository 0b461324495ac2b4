// The description of every parameter and every metric, walked against each place that shows one:
// a caption missing from the window, a key the save forgets, a parameter the command line's help
// or the record leaves out, a legend that names the wrong parameter, or a metric named otherwise
// in one output than in another fails here.

#include "cli_run.h"
#include "experiment_curves.h"
#include "ini_document.h"
#include "number_format.h"
#include "parameter_descriptions.h"
#include "parameter_listing.h"
#include "parameter_record.h"
#include "parameter_rows.h"
#include "parameter_set.h"
#include "parameter_text.h"
#include "tuning.h"
#include "window_layout.h"

#include <QLabel>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace velmora;
using velmora::testing::runCli;

Q_DECLARE_METATYPE(velmora::ParameterId)

namespace {

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Whether `text` holds `word` as a word of its own (begin_PSTH_... does not count for a key
// "PSTH").
bool hasWord(const QString& text, std::string_view word) {
    const QRegularExpression pattern(QStringLiteral("(^|[^A-Za-z0-9_])%1($|[^A-Za-z0-9_])")
                                         .arg(QRegularExpression::escape(qText(word))));
    return pattern.match(text).hasMatch();
}

void addRowPerParameter() {
    QTest::addColumn<ParameterId>("id");
    for (const ParameterInfo& info : parameterTable())
        QTest::newRow(info.key.data()) << info.id;
}

// A value of the parameter that is not its default and that the model takes as it stands.
double otherValue(const ParameterInfo& info, const ModelState& state) {
    if (info.id == ParameterId::StimulusType) return 2;
    if (info.id == ParameterId::InvertedStimulus) return 1;
    return info.defaultValue(state) + 3;
}

// The file sections of a parameter file that "Save neuron parameters" writes and loading reads.
bool isInSavedSection(const ParameterInfo& info) {
    return info.section == "ReceptiveField" || info.section == "Stimulus" || info.section == "PSTH";
}

ControlPage pageOfStage(ChainStage stage) {
    switch (stage) {
    case ChainStage::Stimulus:
        return ControlPage::Stimulus;
    case ChainStage::Psth:
        return ControlPage::Psth;
    case ChainStage::Experiment:
        return ControlPage::Experiment;
    default:
        return ControlPage::ReceptiveField;
    }
}

} // namespace

class TestParameterDescriptions : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void windowShowsTheCaption_data() { addRowPerParameter(); }
    void windowShowsTheCaption();
    void controlRowsAgree_data() { addRowPerParameter(); }
    void controlRowsAgree();
    void saveThenLoadKeepsTheParameter_data() { addRowPerParameter(); }
    void saveThenLoadKeepsTheParameter();
    void helpRecordAndListingNameTheKey_data() { addRowPerParameter(); }
    void helpRecordAndListingNameTheKey();
    void legendNamesWhatShapesTheCurve_data() { addRowPerParameter(); }
    void legendNamesWhatShapesTheCurve();
    void metricsAreNamedAlikeEverywhere();

  private:
    QString m_commonHelp;
};

void TestParameterDescriptions::initTestCase() {
    const auto help = runCli({QStringLiteral("psth"), QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    m_commonHelp = QString::fromUtf8(help.out);
}

// Every parameter with an edit box has a caption, and the window's label beside the box shows
// exactly that caption; a parameter without an edit box has none.
void TestParameterDescriptions::windowShowsTheCaption() {
    QFETCH(ParameterId, id);
    const ParameterDescriptor descriptor = parameterDescriptor(id);
    QCOMPARE(descriptor.caption().empty(), descriptor.info.editName.empty());
    if (descriptor.info.editName.empty()) return;

    QWidget window;
    for (const PageEntry& page : pageEntries())
        createWidgets(&window, page.widgets);
    const QString labelName = qText(descriptor.info.editName) + QStringLiteral("_Label");
    const auto* label = window.findChild<QLabel*>(labelName);
    QVERIFY2(label, qPrintable(labelName));
    QCOMPARE(label->text(), qText(descriptor.caption()));
}

// A parameter with a caption has a control row: its whole-number entry follows its type and it
// sits on the page of the stage a change of it makes stale.
void TestParameterDescriptions::controlRowsAgree() {
    QFETCH(ParameterId, id);
    const ParameterDescriptor descriptor = parameterDescriptor(id);
    const auto rows = parameterRows();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const ParameterRow& r) { return r.id == id; });
    QCOMPARE(row != rows.end(), !descriptor.caption().empty());
    if (row == rows.end()) return;
    QCOMPARE(row->wholeNumbers, descriptor.type() == ParameterType::Integer);
    QVERIFY(descriptor.text.invalidates != ChainStage::None);
    QCOMPARE(int(row->page), int(pageOfStage(descriptor.text.invalidates)));
}

// Every parameter of the sections a parameter file holds comes back from a saved file with the
// value it was saved with: a key the save forgets would bring back the default.
void TestParameterDescriptions::saveThenLoadKeepsTheParameter() {
    QFETCH(ParameterId, id);
    const ParameterInfo& info = parameterInfo(id);
    if (!isInSavedSection(info)) {
        QVERIFY(parameterDescription(id).savedKey.empty());
        return;
    }
    auto saved = std::make_unique<ModelState>();
    const double value = otherValue(info, *saved);
    info.setValue(*saved, value);
    IniDocument document;
    writeParameterTexts(document, parameterTextsFromState(*saved, '.'), '.');
    const std::string_view savedKey = parameterDescription(id).savedKey;
    if (!savedKey.empty()) QVERIFY(document.value(info.section, savedKey).has_value());

    auto loaded = std::make_unique<ModelState>();
    const auto notes = loadParameterDocument(*loaded, document, '.', "saved.txt");
    QVERIFY(notes.empty());
    QCOMPARE(info.value(*loaded), value);
}

// The command line's help lists every key that --set takes, and every record and picture listing
// carries every key with its value.
void TestParameterDescriptions::helpRecordAndListingNameTheKey() {
    QFETCH(ParameterId, id);
    const std::string_view key = parameterInfo(id).key;
    QVERIFY2(hasWord(m_commonHelp, key), key.data());

    const auto state = std::make_unique<ModelState>();
    const QString record = QString::fromStdString(parameterRecord(parameterValues(*state), "test"));
    QVERIFY(record.contains(QStringLiteral("        \"%1\": ").arg(qText(key))));
    const QString listing = QString::fromStdString(parameterListing(parameterValues(*state)));
    QVERIFY(listing.startsWith(qText(key) + '=') || listing.contains('\n' + qText(key) + '='));
}

// A kept curve's legend names the parameter in which the kept run differs, by its legend caption
// and value or by its value's text; a parameter that does not shape the curve is not compared.
void TestParameterDescriptions::legendNamesWhatShapesTheCurve() {
    QFETCH(ParameterId, id);
    const ParameterDescription& description = parameterDescription(id);
    const ParameterInfo& info = parameterInfo(id);
    const auto current = std::make_unique<ModelState>();
    auto kept = std::make_unique<ModelState>();
    info.setValue(*kept, otherValue(info, *kept));
    const CurveParameters keptParameters = curveParameters(*kept);
    const CurveParameters currentParameters = curveParameters(*current);
    const QString label = QString::fromStdString(curveLabel(keptParameters, currentParameters));
    switch (description.legend) {
    case LegendName::None:
        QVERIFY(keptParameters == currentParameters);
        QVERIFY(description.legendCaption.empty());
        break;
    case LegendName::CaptionAndValue:
        QVERIFY(!description.legendCaption.empty());
        QCOMPARE(label, qText(description.legendCaption) + ' ' +
                            QString::fromStdString(formatNumber(info.value(*kept), '.')));
        break;
    case LegendName::ValueText:
        QVERIFY(!label.isEmpty() && label != QStringLiteral("Same parameters"));
        QVERIFY(!label.contains(QRegularExpression(QStringLiteral("\\d"))));
        break;
    }
}

// The five metrics are named in one order by the text of experiment --metrics, the sweep's CSV
// header and the help of experiment, sweep and map; the radii print as whole numbers.
void TestParameterDescriptions::metricsAreNamedAlikeEverywhere() {
    // A curve that rises from the spontaneous activity and falls back part of the way.
    const std::vector<double> curve = {30, 31.5, 33.25, 34.5, 32.5, 31.75};
    const QStringList lines =
        QString::fromStdString(tuningMetricsText(curve, 30)).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), qsizetype(kTuningMetricDescriptions.size()));
    QStringList names;
    for (std::size_t i = 0; i < kTuningMetricDescriptions.size(); ++i) {
        const TuningMetricDescription& metric = kTuningMetricDescriptions[i];
        names << qText(metric.name);
        QVERIFY(!metric.caption.empty() && !metric.explanation.empty());
        const QStringList parts = lines[qsizetype(i)].split(QStringLiteral(": "));
        QCOMPARE(parts.size(), qsizetype(2));
        QCOMPARE(parts[0], qText(metric.name));
        QCOMPARE(metric.integer, !parts[1].contains('.'));
    }

    for (const char* command : {"experiment", "sweep", "map"}) {
        const auto help = runCli({QString::fromLatin1(command), QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        for (const QString& name : names)
            QVERIFY2(hasWord(QString::fromUtf8(help.out), name.toStdString()),
                     qPrintable(QString::fromLatin1(command) + ": " + name));
    }

    const auto sweep = runCli({QStringLiteral("sweep"), QStringLiteral("--vary"),
                               QStringLiteral("DistanceToSoma=18"), QStringLiteral("--jobs"),
                               QStringLiteral("1")});
    QCOMPARE(sweep.exitCode, 0);
    const QString header = QString::fromUtf8(sweep.out).section('\n', 0, 0);
    QCOMPARE(header,
             QStringLiteral("DistanceToSoma,") + names.join(',') + QStringLiteral(",message"));
}

QTEST_MAIN(TestParameterDescriptions)
#include "test_parameter_descriptions.moc"
