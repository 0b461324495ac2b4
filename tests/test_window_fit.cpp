// The window on a classroom's screens, in every language: all five pages reachable at a glance
// and from the keyboard wherever the focus is, no caption cut short, one mnemonic per letter in
// each menu, a window that fits a 1024 x 768 screen, and a zoom that keeps every result.

#include "experiment_comparison.h"
#include "main_window.h"
#include "output_image.h"
#include "started_window.h"
#include "string_grid.h"
#include "translations.h"
#include "window_zoom.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace velmora;
using velmora::testing::StartedWindow;

namespace {

// The translation of a test row, installed for as long as it lives.
struct Language {
    explicit Language(const QString& code) {
        if (code == QLatin1String("en")) return;
        QVERIFY(translator.load(QLocale(code), "velmora", "_", ":/i18n"));
        QCoreApplication::installTranslator(&translator);
    }
    ~Language() { QCoreApplication::removeTranslator(&translator); }
    QTranslator translator;
};

void addLanguages() {
    QTest::addColumn<QString>("language");
    for (const char* code : {"en", "de", "es"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

// The letter a caption marks with "&", lower case; none where it marks none.
QChar mnemonic(const QString& caption) {
    for (qsizetype at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] != QLatin1Char('&')) continue;
        if (caption[at + 1] != QLatin1Char('&')) return caption[at + 1].toLower();
        ++at;
    }
    return {};
}

// Why a caption on the shown page is cut, or nothing: a caption needs its whole text inside its
// widget, and the widget inside its parent.
QString cutCaption(QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    QString text;
    int needed = 0;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->wordWrap() || label->text().isEmpty()) return {};
        text = label->text();
        needed = label->sizeHint().width();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->text().isEmpty()) return {};
        text = button->text();
        needed = button->sizeHint().width();
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        text = box->title();
        needed = box->fontMetrics().horizontalAdvance(text) + 12;
    } else if (auto* table = qobject_cast<QTableView*>(widget)) {
        // A heading fits its column, on as many lines as the heading row is high.
        const QHeaderView* header = table->horizontalHeader();
        const bool wraps = header->defaultAlignment().toInt() & Qt::TextWordWrap;
        for (int column = 0; column < header->count(); ++column) {
            const QString heading = table->model()->headerData(column, Qt::Horizontal).toString();
            const int width = header->sectionSize(column) - 8;
            const QRect room = header->fontMetrics().boundingRect(
                QRect(0, 0, width, 1000), wraps ? Qt::TextWordWrap : 0, heading);
            if (room.width() > width || room.height() > header->height())
                return QStringLiteral("heading \"%1\" needs %2 x %3 pixels, has %4 x %5")
                    .arg(heading)
                    .arg(room.width())
                    .arg(room.height())
                    .arg(width)
                    .arg(header->height());
        }
        return {};
    } else {
        return {};
    }
    if (needed > widget->width())
        return QStringLiteral("\"%1\" needs %2 pixels, has %3")
            .arg(text)
            .arg(needed)
            .arg(widget->width());
    if (widget->geometry().right() >= parent->contentsRect().right() + 1 ||
        widget->geometry().left() < 0)
        return QStringLiteral("\"%1\" reaches out of its page (%2 > %3)")
            .arg(text)
            .arg(widget->geometry().right())
            .arg(parent->contentsRect().right());
    return {};
}

double luminance(const QColor& colour) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT

  private slots:
    void everyTabShowsWholeInEveryLanguage_data() { addLanguages(); }
    void everyTabShowsWholeInEveryLanguage() {
        QFETCH(QString, language);
        Language translation(language);
        StartedWindow started;
        started.window->show();
        QTabWidget* pages = started.window->pageControl();
        const QTabBar* tabs = pages->tabBar();
        QCOMPARE(pages->count(), 5);
        // Every tab at its full width inside the page control: no scroll buttons, no elision.
        QVERIFY2(tabs->sizeHint().width() <= pages->width(),
                 qPrintable(
                     QStringLiteral("%1 > %2").arg(tabs->sizeHint().width()).arg(pages->width())));
        for (int i = 0; i < pages->count(); ++i) {
            QVERIFY(tabs->rect().contains(tabs->tabRect(i)));
            QVERIFY(!pages->tabToolTip(i).isEmpty()); // the page's full name
        }
    }

    // Every page drawn in each language: no caption is cut short or leaves its page.
    void noCaptionIsCut_data() { addLanguages(); }
    void noCaptionIsCut() {
        QFETCH(QString, language);
        Language translation(language);
        StartedWindow started;
        VelmoraMainForm* window = started.window.get();
        window->show();
        QStringList cut;
        QTabWidget* pages = window->pageControl();
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QVERIFY(!window->grab().isNull());
            for (QWidget* widget : pages->currentWidget()->findChildren<QWidget*>())
                if (widget->isVisibleTo(window))
                    if (const QString why = cutCaption(widget); !why.isEmpty()) cut << why;
        }
        // The legend below the picture.
        QWidget* client = window->findChild<QWidget*>("ClientArea");
        for (QWidget* widget : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!widget->isVisibleTo(window) || widget == pages) continue;
            if (const QString why = cutCaption(widget); !why.isEmpty()) cut << why;
            if (widget != window->outputImage() && widget->geometry().intersects(pages->geometry()))
                cut << widget->objectName() + " runs into the pages";
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    }

    // Every text of the window against its background, enabled or not, at 4.5:1 or more; every
    // edit box has a name for a screen reader.
    void textsAreReadable() {
        StartedWindow started;
        VelmoraMainForm* window = started.window.get();
        window->show();
        QStringList faint;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (qobject_cast<QAbstractScrollArea*>(widget) && widget->accessibleName().isEmpty() &&
                (qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget)))
                faint << widget->objectName() + " unnamed";
            if (!widget->isVisibleTo(window) && !qobject_cast<QLineEdit*>(widget)) continue;
            QPalette::ColorRole text = QPalette::WindowText, back = QPalette::Window;
            if (qobject_cast<QLineEdit*>(widget)) {
                text = QPalette::Text;
                back = widget->isEnabled() ? QPalette::Base : QPalette::Window;
                if (widget->accessibleName().isEmpty()) faint << widget->objectName() + " unnamed";
            } else if (qobject_cast<QPushButton*>(widget)) {
                text = QPalette::ButtonText;
                back = QPalette::Button;
            } else if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget)) {
                continue;
            }
            const QPalette::ColorGroup group =
                widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
            const QPalette& palette = widget->palette();
            const double ratio = contrast(palette.color(group, text), palette.color(group, back));
            if (ratio < 4.5)
                faint << QStringLiteral("%1 %2:1").arg(widget->objectName()).arg(ratio, 0, 'f', 2);
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1String("; "))));
        // The field's radius is shown, not greyed out: in the colour of every other value.
        const auto* radius = window->findChild<QLineEdit*>("RadiusOfReceptiveFieldEdit");
        QCOMPARE(radius->palette().color(QPalette::Disabled, QPalette::Text),
                 window->findChild<QLineEdit*>("DistanceToSomaEdit")
                     ->palette()
                     .color(QPalette::Active, QPalette::Text));
    }

    void eachMenuMarksEveryLetterOnce_data() { addLanguages(); }
    void eachMenuMarksEveryLetterOnce() {
        QFETCH(QString, language);
        Language translation(language);
        StartedWindow started;
        QList<QMenu*> menus = started.window->findChildren<QMenu*>();
        QStringList clashes;
        const auto check = [&](const QString& where, const QList<QAction*>& actions) {
            QHash<QChar, QString> taken;
            for (const QAction* action : actions) {
                const QChar letter = mnemonic(action->text());
                if (letter.isNull()) continue;
                if (taken.contains(letter))
                    clashes << QStringLiteral("%1: \"%2\" and \"%3\"")
                                   .arg(where, taken[letter], action->text());
                taken.insert(letter, action->text());
            }
        };
        check(QStringLiteral("menu bar"), started.window->menuBar()->actions());
        for (QMenu* menu : menus)
            check(menu->objectName(), menu->actions());
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1String("; "))));
    }

    // Ctrl+Tab and Ctrl+Shift+Tab change the page from a tab clicked with the mouse, an edit
    // box or a button, in both directions and round the ends.
    void ctrlTabChangesThePageWhereverTheFocusIs_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("tab bar") << "NeuronPageControl";
        QTest::newRow("edit box") << "SpontaneousActivityEdit";
        QTest::newRow("button") << "ResetPSTHButton";
    }
    void ctrlTabChangesThePageWhereverTheFocusIs() {
        QFETCH(QString, focus);
        StartedWindow started;
        VelmoraMainForm* window = started.window.get();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTabWidget* pages = window->pageControl();
        pages->setCurrentWidget(window->findChild<QWidget*>("PSTHTabSheet"));
        QWidget* target = focus == QLatin1String("NeuronPageControl")
                              ? pages->tabBar()
                              : window->findChild<QWidget*>(focus);
        if (target == pages->tabBar())
            QTest::mouseClick(target, Qt::LeftButton, {}, pages->tabBar()->tabRect(3).center());
        target->setFocus();
        QCOMPARE(pages->currentIndex(), 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), 4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(pages->currentIndex(), 4);
    }

    // At 100 % the window with its menu bar fits a 1024 x 768 screen, a frame around it too.
    void windowFitsA1024By768Screen() {
        StartedWindow started;
        const QWidget* client = started.window->findChild<QWidget*>("ClientArea");
        const QSize needed(client->width(),
                           client->height() + started.window->menuBar()->sizeHint().height());
        QVERIFY2(needed.width() <= 1024 - 8 && needed.height() <= 768 - 60,
                 qPrintable(QStringLiteral("%1 x %2").arg(needed.width()).arg(needed.height())));
    }

    void windowKeepsToTheScreen_data() {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        const QSize frame(0, 0);
        Q_UNUSED(frame);
        QTest::newRow("fits") << QSize(1016, 670) << QRect(0, 0, 1600, 1000)
                              << QRect(292, 165, 1016, 670);
        QTest::newRow("125 % on 1024 x 768")
            << QSize(1270, 836) << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024 - 10, 768 - 30);
        QTest::newRow("150 % on 1280 x 1024 below a panel")
            << QSize(1524, 1000) << QRect(0, 32, 1280, 992) << QRect(0, 32, 1270, 962);
        QTest::newRow("second screen on the right")
            << QSize(1524, 700) << QRect(1280, 0, 1024, 768) << QRect(1280, 19, 1014, 700);
    }
    void windowKeepsToTheScreen() {
        QFETCH(QSize, wanted);
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        const QSize frame =
            QTest::currentDataTag() == QLatin1String("fits") ? QSize(0, 0) : QSize(10, 30);
        const QRect place = windowPlacement(wanted, available, frame);
        QCOMPARE(place, placed);
        // The frame and with it the menu bar inside the free area.
        QVERIFY(available.contains(QRect(place.topLeft(), place.size() + frame)));
    }

    // A zoom while the window runs changes its size in place: the results, the kept curves and
    // the values stay, the pictures stay 500 x 500, and the pointer still finds the picture's
    // pixels.
    void zoomKeepsEveryResult() {
        StartedWindow started;
        VelmoraMainForm* window = started.window.get();
        window->show();
        window->findChild<QPushButton*>("CircularStimulusOfVariableRadiusExperimentButton")
            ->click();
        window->findChild<QPushButton*>("KeepExperimentCurveButton")->click();
        window->findChild<QPushButton*>("CircularStimulusOfVariableRadiusExperimentButton")
            ->click();
        const QString firstRow = window->experimentGrid()->cell(1, 1);
        QVERIFY(!firstRow.isEmpty());
        const QImage experiment = window->pictures().ExperimentPicture.copy();
        QWidget* client = window->findChild<QWidget*>("ClientArea");
        const QSize size = client->size();
        const int fontSize = window->findChild<QLabel*>("Label2")->fontInfo().pixelSize();

        window->menuAction("MenuZoom150")->trigger();
        QCOMPARE(client->size(), size * 1.5);
        QVERIFY(window->findChild<QLabel*>("Label2")->fontInfo().pixelSize() > fontSize);
        QCOMPARE(window->outputImage()->size(), QSize(750, 750));
        QCOMPARE(window->experimentGrid()->cell(1, 1), firstRow);
        QCOMPARE(window->experimentComparison()->keptRuns().size(), std::size_t(1));
        QCOMPARE(window->pictures().ExperimentPicture, experiment);
        QCOMPARE(window->pictures().ExperimentPicture.size(), QSize(500, 500));
        QVERIFY(window->isVisible());
        // The window, its menu bar with it, stays on the screen that is now too small for it.
        const QRect available = window->screen()->availableGeometry();
        QVERIFY(available.contains(window->frameGeometry()));
        // A point of the zoomed picture is the picture's pixel under it.
        QSignalSpy moves(window->outputImage(), &OutputImage::mouseMoved);
        QMouseEvent move(QEvent::MouseMove, QPointF(376, 151), QPointF(376, 151), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window->outputImage(), &move);
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves[0][0].toInt(), 250);
        QCOMPARE(moves[0][1].toInt(), 100);

        window->menuAction("MenuZoom100")->trigger();
        QCOMPARE(client->size(), size);
        QCOMPARE(window->findChild<QLabel*>("Label2")->fontInfo().pixelSize(), fontSize);
        QCOMPARE(window->outputImage()->size(), QSize(500, 500));
    }
};

QTEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"
