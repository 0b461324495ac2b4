#include "translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>
#include <QWidget>

namespace velmora {

bool installTranslation(QCoreApplication& application, const QString& locale) {
    auto* translator = new QTranslator(&application);
    const QLocale chosen = locale.isEmpty() ? QLocale::system() : QLocale(locale);
    if (!translator->load(chosen, QStringLiteral("velmora"), QStringLiteral("_"),
                          QStringLiteral(":/i18n"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QString translated(const QString& text) {
    if (text.isEmpty()) return text;
    const QByteArray source = text.toUtf8();
    return QCoreApplication::translate(kTranslationContext, source.constData());
}

void translateWindowTexts(QWidget* window) {
    window->setWindowTitle(translated(window->windowTitle()));
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QString text = translated(label->text());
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
        for (int i = 0; i < pages->count(); ++i)
            pages->setTabText(i, translated(pages->tabText(i)));
    for (QMenu* menu : window->findChildren<QMenu*>())
        menu->setTitle(translated(menu->title()));
    for (QAction* action : window->findChildren<QAction*>())
        if (!action->menu()) action->setText(translated(action->text()));
    for (QTableWidget* table : window->findChildren<QTableWidget*>())
        for (int column = 0; column < table->columnCount(); ++column)
            if (QTableWidgetItem* heading = table->horizontalHeaderItem(column))
                heading->setText(translated(heading->text()));
}

} // namespace velmora
