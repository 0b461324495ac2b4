#include "dialogs.h"

#include "file_names.h"
#include "translations.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStringList>

#include <algorithm>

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

// The extension of each entry of a filter (".png" for "*.png"), in order.
QStringList filterExtensions(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList extensions;
    for (qsizetype i = 1; i < parts.size(); i += 2)
        extensions << parts[i].mid(parts[i].lastIndexOf(QLatin1Char('.')));
    return extensions;
}

} // namespace

std::optional<FileChoice> saveTarget(Dialogs& dialogs, const QString& filter) {
    std::optional<FileChoice> choice = dialogs.saveFile(filter);
    if (!choice) return choice;
    const QStringList extensions = filterExtensions(filter);
    const QString name = QFileInfo(choice->path).fileName();
    const auto typed = std::find_if(extensions.begin(), extensions.end(), [&](const QString& e) {
        return name.size() > e.size() && name.endsWith(e, Qt::CaseInsensitive);
    });
    if (typed != extensions.end()) {
        choice->filterEntry = static_cast<int>(typed - extensions.begin()) + 1;
        choice->path = withExtension(choice->path, *typed); // as the command writes it: ".png"
    } else if (choice->filterEntry >= 1 && choice->filterEntry <= extensions.size()) {
        choice->path = withExtension(choice->path, extensions[choice->filterEntry - 1]);
    }
    if (QFileInfo::exists(choice->path) && !dialogs.confirmReplace(choice->path)) return {};
    return choice;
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

bool WidgetDialogs::confirmReplace(const QString& path) {
    const QString question =
        translated(QString::fromUtf8(QT_TRANSLATE_NOOP(
                       "Velmora", "%1 already exists.\nDo you want to replace it?")))
            .arg(QDir::toNativeSeparators(path));
    return QMessageBox::question(m_parent, QApplication::applicationName(), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

namespace {

// folder: where the dialog starts while no file has been chosen in it.
std::optional<FileChoice> runFileDialog(QWidget* parent, const QString& filter, bool save,
                                        QString& lastPath, const QString& folder = {}) {
    const QStringList entries = filterEntries(filter);
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters(entries);
    if (!lastPath.isEmpty())
        dialog.selectFile(lastPath);
    else if (!folder.isEmpty())
        dialog.setDirectory(folder);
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
    return runFileDialog(m_parent, filter, false, m_lastOpenPath, m_openFolder);
}

std::optional<FileChoice> WidgetDialogs::saveFile(const QString& filter) {
    return runFileDialog(m_parent, filter, true, m_lastSavePath);
}

} // namespace velmora
