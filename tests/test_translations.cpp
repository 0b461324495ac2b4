// The window in German and Spanish: every text the window shows has a translation in both, a
// translated window shows them, and any other language keeps the English texts.

#include "main_window.h"
#include "started_window.h"
#include "translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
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
    texts << textsOf<QMenu>(window, &QMenu::title) << textsOf<QAction>(window, &QAction::text);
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

    void germanWindow() {
        QVERIFY(installTranslation(*QCoreApplication::instance(), QStringLiteral("de_DE")));
        auto started = window();
        VelmoraMainForm* german = started->window.get();
        QCOMPARE(german->findChild<QMenu*>("MenuFile")->title(), QStringLiteral("&Datei"));
        QCOMPARE(german->findChild<QLabel*>("DistanceToSomaEdit_Label")->text(),
                 QStringLiteral("Abstand zum Soma"));
        QCOMPARE(german->pageControl()->tabText(4), QStringLiteral("Über"));
        // The grid's file-format words are not the window's: the PSTH data copy stays as it is.
        german->findChild<QAction*>("MenuCopyPSTHData")->trigger();
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
            QCoreApplication::removeTranslator(translator);
    }

    void otherLanguagesKeepEnglish() {
        QVERIFY(!installTranslation(*QCoreApplication::instance(), QStringLiteral("fr_FR")));
        auto started = window();
        QCOMPARE(started->window->findChild<QMenu*>("MenuFile")->title(), QStringLiteral("&File"));
    }
};

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
