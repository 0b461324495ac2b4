// The window in German and Spanish: every text the window shows has a translation in both, a
// translated window shows them, and any other language keeps the English texts.

#include "main_window.h"
#include "parameter_file_notes.h"
#include "parameter_table.h"
#include "simulation.h"
#include "stages.h"
#include "started_window.h"
#include "translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::testing::StartedWindow;

namespace {

bool hasWords(const QString& text) {
    for (const QChar c : text)
        if (c.isLetter()) return true;
    return false;
}

// What text() or title() gives for every object of one kind in the window.
template <typename Kind> QStringList textsOf(QWidget* window, QString (Kind::*text)() const) {
    QStringList texts;
    for (Kind* object : window->findChildren<Kind*>())
        texts << (object->*text)();
    return texts;
}

// Every text of the window that a translation can change, as the window shows it.
QStringList windowTexts(QWidget* window) {
    QStringList texts = textsOf<QLabel>(window, &QLabel::text) +
                        textsOf<QAbstractButton>(window, &QAbstractButton::text) +
                        textsOf<QGroupBox>(window, &QGroupBox::title);
    for (QTabWidget* pages : window->findChildren<QTabWidget*>())
        for (int i = 0; i < pages->count(); ++i)
            texts << pages->tabText(i);
    texts << textsOf<QMenu>(window, &QMenu::title);
    // What follows a tab in a menu item stands where a shortcut would: a lesson's file name.
    for (const QString& text : textsOf<QAction>(window, &QAction::text))
        texts << text.section(QLatin1Char('\t'), 0, 0);
    for (QTableWidget* table : window->findChildren<QTableWidget*>())
        for (int column = 0; column < table->columnCount(); ++column)
            if (auto* heading = table->horizontalHeaderItem(column)) texts << heading->text();
    texts << window->findChild<QPlainTextEdit*>("AboutMemo")->toPlainText().split('\n');
    texts.removeIf([](const QString& text) { return !hasWords(text); });
    texts.removeDuplicates();
    return texts;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

    static std::unique_ptr<StartedWindow> window() { return std::make_unique<StartedWindow>(); }

  private slots:
    void everyTextHasATranslation_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("Spanish") << "es";
    }
    void everyTextHasATranslation() {
        QFETCH(QString, language);
        QTranslator translator;
        QVERIFY(translator.load(QLocale(language), "velmora", "_", ":/i18n"));
        auto started = window();
        VelmoraMainForm* english = started->window.get();
        english->findChild<QAction*>("MenuColourBlindSafePalette")->trigger(); // both legends
        QStringList texts = windowTexts(english);
        english->findChild<QAction*>("MenuColourBlindSafePalette")->trigger();
        texts << windowTexts(english);
        // Words that are the same in every language.
        texts.removeIf([](const QString& text) {
            return text == QLatin1String("Velmora") || text.startsWith(QLatin1String("https:")) ||
                   text.startsWith(QLatin1String("Velmora v.")) || text.startsWith('/');
        });
        texts.removeDuplicates();
        QStringList missing;
        for (const QString& text : texts)
            if (translator.translate(kTranslationContext, text.toUtf8().constData()).isEmpty())
                missing << text;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String("\" \""))));
    }

    void messagesAreTranslated_data() { everyTextHasATranslation_data(); }
    // The messages the window builds from the model's and the files' notes, not only the texts
    // it shows at start: every kind of note, the heading above them, and the coverage message
    // of two sentences on two lines.
    void messagesAreTranslated() {
        QFETCH(QString, language);
        QTranslator translator;
        QVERIFY(translator.load(QLocale(language), "velmora", "_", ":/i18n"));
        QCoreApplication::installTranslator(&translator);
        using Kind = ParameterFileNote::Kind;
        std::vector<ParameterFileNote> notes;
        for (const Kind kind :
             {Kind::NotANumber, Kind::NotAWholeNumber, Kind::BeyondRange, Kind::UnknownKey,
              Kind::KeyOfOtherSection, Kind::UnknownSection, Kind::RepeatedKey})
            notes.push_back({kind, "PSTH", "TimeScale", "x", "0.3", "Stimulus"});
        notes.push_back({Kind::UnknownKey, "PSTH", "Colour", "", "", ""});
        QStringList untranslated;
        for (const ParameterFileNote& note : notes)
            if (noteText(note) == QString::fromStdString(note.describe()))
                untranslated << noteText(note);
        const QString heading = loadNotesMessage("lesson.txt", {notes.front()}).section('\n', 0, 0);
        if (heading == QStringLiteral("Not all of \"lesson.txt\" was read as it stands:"))
            untranslated << heading;
        const std::vector<ParameterFileNote> many(kNotesShown + 1, notes.front());
        const QString count = loadNotesMessage("lesson.txt", many).section('\n', -1);
        if (count == QStringLiteral("Notes not shown: 1")) untranslated << count;
        // The edit boxes' range, as the refusal says it and a screen reader reads it.
        for (const char* range : {"Please enter value from %1 to %2", "from %1 to %2"})
            if (QCoreApplication::translate(kTranslationContext, range) == QLatin1String(range))
                untranslated << range;
        const QString coverage = QString::fromUtf8(kCoverageMessage);
        const QStringList lines = translatedMessage(coverage).split(QStringLiteral("\r\n"));
        const QStringList english = coverage.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 2);
        for (int i = 0; i < 2; ++i)
            if (lines[i] == english[i]) untranslated << lines[i];
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1String("\" \""))));
    }

    // The metric captions' explanations and the comparison buttons' tooltips: every tooltip of
    // the English window is another text in the German one.
    void tooltipsAreTranslated() {
        QMap<QString, QString> english;
        {
            auto started = window();
            for (QWidget* widget : started->window->findChildren<QWidget*>())
                if (hasWords(widget->toolTip())) english[widget->objectName()] = widget->toolTip();
        }
        QVERIFY(english.size() >= 5);
        QVERIFY(installTranslation(*QCoreApplication::instance(), QStringLiteral("de_DE")));
        auto started = window();
        QStringList untranslated;
        for (auto tip = english.cbegin(); tip != english.cend(); ++tip) {
            auto* widget = started->window->findChild<QWidget*>(tip.key());
            if (widget && widget->toolTip() == tip.value()) untranslated << tip.value();
        }
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
            QCoreApplication::removeTranslator(translator);
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1String("\" \""))));
    }

    void modelMessagesAreTranslated_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("settings"); // KEY=VALUE
        QTest::addColumn<bool>("experiment");      // the experiment, not only the PSTH
        QTest::addColumn<QStringList>("kept");     // parts of the message kept in the translation
        const QList<std::pair<const char*, QStringList>> cases = {
            {"Parameter #1 of 0", {"Parameter1=0"}},
            {"Parameter #2 of 0", {"Parameter2=0"}},
            {"stimulus beside the field",
             {"StimulusXOffset=240", "StimulusYOffset=240", "RadiusOfStimulus=1"}},
            {"spontaneous activity beyond the range of numbers", {"SpontaneousActivity=1e307"}},
        };
        for (const char* language : {"de", "es"}) {
            for (const auto& [name, settings] : cases)
                QTest::addRow("%s, %s", language, name)
                    << language << settings << false << QStringList{};
            QTest::addRow("%s, empty averaging range", language)
                << language
                << QStringList{"begin_PSTH_circular_stimulus_of_variable_radius_experiment=30"}
                << true << QStringList{"30"};
        }
    }

    // The model speaks English and knows no Qt; every message it gives the window reaches the
    // user translated, with its numbers and names in place.
    void modelMessagesAreTranslated() {
        QFETCH(QString, language);
        QFETCH(QStringList, settings);
        QFETCH(bool, experiment);
        QFETCH(QStringList, kept);
        ModelState state;
        ParameterValues values = parameterValues(state);
        for (const QString& setting : settings)
            valueOf(values, findParameter(setting.section('=', 0, 0).toStdString())->id) =
                setting.section('=', 1).toDouble();
        Simulation simulation;
        const ResultBase result = experiment ? ResultBase(simulation.experiment(values))
                                             : ResultBase(simulation.psth(values));
        std::vector<std::string> messages = result.messages;
        if (result.refusal) messages.push_back(*result.refusal);
        QVERIFY(!messages.empty());

        QTranslator translator;
        QVERIFY(translator.load(QLocale(language), "velmora", "_", ":/i18n"));
        QCoreApplication::installTranslator(&translator);
        QStringList untranslated;
        for (const std::string& message : messages) {
            const QString english = QString::fromStdString(message);
            const QString shown = translatedMessage(english);
            if (shown == english) untranslated << english;
            for (const QString& part : kept)
                if (!shown.contains(part)) untranslated << shown + " (without " + part + ")";
        }
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1String("\" \""))));
    }

    void germanWindow() {
        QVERIFY(installTranslation(*QCoreApplication::instance(), QStringLiteral("de_DE")));
        auto started = window();
        VelmoraMainForm* german = started->window.get();
        QCOMPARE(german->findChild<QMenu*>("MenuFile")->title(), QStringLiteral("&Datei"));
        QCOMPARE(german->findChild<QLabel*>("DistanceToSomaEdit_Label")->text(),
                 QStringLiteral("Abstand zum Soma"));
        QCOMPARE(german->pageControl()->tabText(4), QStringLiteral("Über"));
        // The PSTH table's first column holds the bins' numbers, and its heading says so.
        QCOMPARE(
            german->findChild<QTableWidget*>("PSTHStringGrid")->horizontalHeaderItem(0)->text(),
            QStringLiteral("Intervall"));
        // The grid's file-format words are not the window's: the PSTH data copy stays as it is.
        german->findChild<QAction*>("MenuCopyPSTHData")->trigger();
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
            QCoreApplication::removeTranslator(translator);
    }

    // The toolkit's own texts, such as the buttons of a question, speak the window's language.
    void theToolkitsTextsAreTranslated_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::newRow("German") << "de_DE"
                                << "&Ja"
                                << "&Nein";
        QTest::newRow("Spanish") << "es_ES"
                                 << "&Sí"
                                 << "&No";
    }
    void theToolkitsTextsAreTranslated() {
        QFETCH(QString, locale);
        QFETCH(QString, yes);
        QFETCH(QString, no);
        QVERIFY(installTranslation(*QCoreApplication::instance(), locale));
        QMessageBox question(QMessageBox::Question, QStringLiteral("Velmora"), QString(),
                             QMessageBox::Yes | QMessageBox::No);
        const QString shownYes = question.button(QMessageBox::Yes)->text();
        const QString shownNo = question.button(QMessageBox::No)->text();
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
            QCoreApplication::removeTranslator(translator);
        QCOMPARE(shownYes, yes);
        QCOMPARE(shownNo, no);
    }

    void otherLanguagesKeepEnglish() {
        QVERIFY(!installTranslation(*QCoreApplication::instance(), QStringLiteral("fr_FR")));
        auto started = window();
        QCOMPARE(started->window->findChild<QMenu*>("MenuFile")->title(), QStringLiteral("&File"));
    }
};

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
