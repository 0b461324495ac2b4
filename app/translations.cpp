/*
 * Loads the translations for a locale and puts texts into the user's language, with the English
 * text itself as the lookup key. Window captions are read from the widgets, looked up and written
 * back. Messages that already carry their values are looked up whole, then matched against
 * templates to recover the values, then tried line by line. A text without a translation stays as
 * it is. The translators have to be installed before texts are looked up, since a lookup sees just
 * those installed at that moment.
 */
#include "translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>
#include <QWidget>

namespace velmora {

bool installTranslation(QCoreApplication& application, const QString& locale) {
    auto* translator = new QTranslator(&application);
    // An empty locale name means the system's language.
    const QLocale chosen = locale.isEmpty() ? QLocale::system() : QLocale(locale);
    if (!translator->load(chosen, QStringLiteral("velmora"), QStringLiteral("_"),
                          QStringLiteral(":/i18n"))) {
        // Without a translation of the program itself the toolkit's is not tried either, so the
        // two don't end up in different languages.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // The toolkit's own texts (the file dialogs, Yes and No, a line edit's context menu) come from
    // Qt's translations where the system has them; without them they stay English.
    auto* toolkit = new QTranslator(&application);
    if (toolkit->load(chosen, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(toolkit);
    else
        delete toolkit;
    return true;
}

QString translated(const QString& text) {
    if (text.isEmpty()) return text;
    const QByteArray source = text.toUtf8();
    return QCoreApplication::translate(kTranslationContext, source.constData());
}

namespace {

// The model's messages with their variable parts as %1, %2, ...: the model is free of Qt and
// writes them in English; these are their keys in the translation files, and the window finds
// the one a message was made from and puts the message's parts into its translation.
constexpr const char* kModelMessages[] = {
    QT_TRANSLATE_NOOP("Velmora", "Parameter #1 must not be 0: the signals would never reach the "
                                 "soma. The receptive field was not recomputed."),
    QT_TRANSLATE_NOOP("Velmora", "Parameter #2 must not be 0: the receptive field would have no "
                                 "period. The receptive field was not recomputed."),
    QT_TRANSLATE_NOOP("Velmora",
                      "Time scale must be above 0; the PSTH holds only the "
                      "spontaneous activity. Please enter a time scale from 0.001 to 1."),
    QT_TRANSLATE_NOOP("Velmora", "The experiment was not run: the PSTH range to average must end "
                                 "above its beginning (begin from %1, end at %2)."),
    QT_TRANSLATE_NOOP("Velmora", "The experiment was not run: the PSTH range to average (%1 to "
                                 "%2) holds none of the bins 0 to %3."),
    QT_TRANSLATE_NOOP("Velmora", "%1 = %2 takes the model beyond the range of numbers; the PSTH "
                                 "was not computed. Please enter a value nearer its default, %3."),
    QT_TRANSLATE_NOOP("Velmora", "These parameters together take the model beyond the range of "
                                 "numbers; the PSTH was not computed."),
};

// Matches one digit from 1 to 9, so "%10" would read as %1 followed by a 0. The expression is
// built once, on first use.
const QRegularExpression& placeMarker() {
    static const QRegularExpression marker(QStringLiteral("%([1-9])"));
    return marker;
}

// The text with each %N replaced by parts[N - 1], in one pass (a part holding "%1" stays so).
QString withParts(const QString& text, const QStringList& parts) {
    QString result;
    qsizetype last = 0;
    for (auto places = placeMarker().globalMatch(text); places.hasNext();) {
        const QRegularExpressionMatch place = places.next();
        result += text.mid(last, place.capturedStart() - last);
        const qsizetype index = place.captured(1).toInt() - 1;
        // A marker without a part stays in the text as written. With the parts "a" and "b", "%2 of
        // %1" becomes "b of a", so a translation may reorder its markers.
        result += index < parts.size() ? parts[index] : place.captured();
        last = place.capturedEnd();
    }
    return result + text.mid(last);
}

// The translation of a model message made from one of the templates; empty when none fits.
QString translatedFromTemplate(const QString& message) {
    // Each template becomes a pattern: its fixed text is escaped and each marker turns into a
    // capturing group. "Gain = 900 takes the model ... nearer its default, 5." fits the template
    // that starts with "%1 = %2" and yields "Gain", "900" and "5". The first template that fits
    // wins.
    for (const char* source : kModelMessages) {
        const QString english = QString::fromUtf8(source);
        QString pattern;
        QList<int> numbers;
        qsizetype last = 0;
        for (auto places = placeMarker().globalMatch(english); places.hasNext();) {
            const QRegularExpressionMatch place = places.next();
            pattern += QRegularExpression::escape(english.mid(last, place.capturedStart() - last));
            pattern += QStringLiteral("(.+?)");
            // Remembers which marker each group stands for, as the groups count by position and
            // the markers by number.
            numbers << place.captured(1).toInt();
            last = place.capturedEnd();
        }
        if (numbers.isEmpty()) continue; // a fixed text is found as a whole
        pattern += QRegularExpression::escape(english.mid(last));
        // Anchored at both ends: the message has to fit as a whole, which also makes the last lazy
        // group stretch up to the text that follows it.
        const QRegularExpression shape(QRegularExpression::anchoredPattern(pattern));
        const QRegularExpressionMatch match = shape.match(message);
        if (!match.hasMatch()) continue;
        QStringList parts(numbers.size());
        // Group 0 is the whole match, so marker i is group i + 1; its text goes to the place its
        // number names, where withParts looks for it.
        for (qsizetype i = 0; i < numbers.size(); ++i)
            if (numbers[i] <= parts.size()) parts[numbers[i] - 1] = match.captured(i + 1);
        return withParts(translated(english), parts);
    }
    return {};
}

} // namespace

// Looks up the message's template and fills in its arguments, except for the kinds that are first
// written out in English and then go through translatedMessage. An argument the message lacks
// counts as empty text in the radius case.
QString sessionMessageText(const SessionMessage& message) {
    const auto argument = [&message](std::size_t i) {
        return i < message.arguments.size() ? QString::fromStdString(message.arguments[i])
                                            : QString();
    };
    switch (message.id) {
    case SessionMessageId::Coverage:
    case SessionMessageId::ModelSentence:
        return translatedMessage(QString::fromStdString(englishText(message)));
    case SessionMessageId::ComputedForFieldRadius:
        // Two lookups, one inside the other: the radius goes into the translated caption, and that
        // caption into the translated sentence.
        return QCoreApplication::translate(kTranslationContext, "Computed for %1 — run again")
            .arg(QCoreApplication::translate(kTranslationContext, "Receptive field radius %1")
                     .arg(argument(0)));
    default:
        break;
    }
    // The copy gives translate the null-terminated string it needs, whatever follows the
    // template's characters in memory.
    const QByteArray pattern(messageTemplate(message.id).data(),
                             qsizetype(messageTemplate(message.id).size()));
    QString text = QCoreApplication::translate(kTranslationContext, pattern.constData());
    for (std::size_t i = 0; i < message.arguments.size(); ++i)
        text = text.arg(argument(i));
    return text;
}

QString translatedMessage(const QString& message) {
    const QString whole = translated(message);
    // An unchanged text means that no translation was found, or one equal to the English; either
    // way the next attempts do no harm.
    if (whole != message) return whole;
    if (const QString fromTemplate = translatedFromTemplate(message); !fromTemplate.isEmpty())
        return fromTemplate;
    if (!message.contains(QLatin1Char('\n'))) return whole;
    // A message of several sentences on lines of their own (the coverage message) is translated
    // line by line; the line ends stay as they are.
    QStringList lines = message.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const bool carriageReturn = line.endsWith(QLatin1Char('\r'));
        // The carriage return has to come off first, or the line would not equal its key.
        if (carriageReturn) line.chop(1);
        line = translated(line);
        if (carriageReturn) line += QLatin1Char('\r');
    }
    return lines.join(QLatin1Char('\n'));
}

// The captions serve as keys, so this has to run while they are still in English; a text already
// translated is normally not found again and stays.
void translateWindowTexts(QWidget* window) {
    window->setWindowTitle(translated(window->windowTitle()));
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QString text = translated(label->text());
        // A label whose text stays the same also keeps its size.
        if (text == label->text()) continue;
        label->setText(text);
        // Fixed layouts size labels to their caption.
        if (!label->wordWrap()) label->adjustSize();
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        button->setText(translated(button->text()));
    for (QGroupBox* box : window->findChildren<QGroupBox*>())
        box->setTitle(translated(box->title()));
    for (QTabWidget* pages : window->findChildren<QTabWidget*>())
        for (int i = 0; i < pages->count(); ++i) {
            pages->setTabText(i, translated(pages->tabText(i)));
            pages->setTabToolTip(i, translated(pages->tabToolTip(i)));
        }
    for (QMenu* menu : window->findChildren<QMenu*>())
        menu->setTitle(translated(menu->title()));
    // An action that opens a menu shares its text with the menu's title, which the loop before has
    // already translated.
    for (QAction* action : window->findChildren<QAction*>())
        if (!action->menu()) action->setText(translated(action->text()));
    // Headings alone are translated, not the cells; a column without a heading item is passed
    // over.
    for (QTableWidget* table : window->findChildren<QTableWidget*>())
        for (int column = 0; column < table->columnCount(); ++column)
            if (QTableWidgetItem* heading = table->horizontalHeaderItem(column))
                heading->setText(translated(heading->text()));
}

} // namespace velmora
