#include "dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStringList>

namespace velmora {

QStringList filterEntries(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Display texts stand at the even places; a pattern follows each.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i];
    return entries;
}

namespace {

// Eats the repeats of a held Return or Enter: the press that opened a message box must not
// close it again at once (and open the next one) while the key is held down.
class HeldEnterFilter : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        return key->isAutoRepeat() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
    }
};

} // namespace

void WidgetDialogs::message(const QString& text) {
    HeldEnterFilter heldEnter; // removes itself when the box has closed
    QApplication::instance()->installEventFilter(&heldEnter);
    QMessageBox::information(m_parent, QApplication::applicationName(), text, QMessageBox::Ok);
}

namespace {

std::optional<FileChoice> runFileDialog(QWidget* parent, const QString& filter, bool save,
                                        QString& lastPath) {
    const QStringList entries = filterEntries(filter);
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters(entries);
    if (!lastPath.isEmpty()) dialog.selectFile(lastPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    FileChoice choice;
    choice.path = dialog.selectedFiles().first();
    // A filter the list does not know (a platform dialog's own) counts as no entry, 0.
    choice.filterEntry = static_cast<int>(entries.indexOf(dialog.selectedNameFilter())) + 1;
    lastPath = choice.path;
    return choice;
}

} // namespace

std::optional<FileChoice> WidgetDialogs::openFile(const QString& filter) {
    return runFileDialog(m_parent, filter, false, m_lastOpenPath);
}

std::optional<FileChoice> WidgetDialogs::saveFile(const QString& filter) {
    return runFileDialog(m_parent, filter, true, m_lastSavePath);
}

} // namespace velmora
