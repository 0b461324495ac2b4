#pragma once
// Every box and file dialog the window shows goes through this one interface, so that the tests
// can answer them without a person. Filters are written as the window's commands name them:
// display text and pattern pairwise, separated by vertical bars, a trailing bar ending the last
// pair ("TXT file (*.txt)|*.txt|").

#include <QString>

#include <optional>

class QWidget;

namespace velmora {

struct FileChoice {
    QString path;
    int filterEntry = 1; // the selected entry of the filter, counted from 1; 0 for none
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // A modal box with the message and one OK button.
    virtual void message(const QString& text) = 0;
    // Nothing when the user cancels.
    virtual std::optional<FileChoice> openFile(const QString& filter) = 0;
    // Asks no question before an existing file is chosen (see saveTarget).
    virtual std::optional<FileChoice> saveFile(const QString& filter) = 0;
    // Whether the existing file may be replaced: a Yes/No question.
    virtual bool confirmReplace(const QString& path) = 0;
    // Where the first open dialog starts, until a file has been chosen in one.
    virtual void startOpeningIn(const QString& folder) { (void)folder; }
};

// The file a save command writes, asked for with saveFile: a typed extension that one of the
// filter's entries writes picks that entry (ovw.svg with the PNG entry chosen is an SVG figure,
// and ovw.PNG is written ovw.png); any other typed extension gives way to the chosen entry's,
// and a name without one gets it. When that file exists, it is replaced only if confirmReplace
// says so; nothing otherwise.
std::optional<FileChoice> saveTarget(Dialogs& dialogs, const QString& filter);

// The display texts of a filter, one per entry ("TXT file (*.txt)").
QStringList filterEntries(const QString& filter);

// The dialogs a person answers: QMessageBox and QFileDialog. Each file dialog remembers the last
// path chosen in it, as the window's two dialogs do for the whole run.
class WidgetDialogs : public Dialogs {
  public:
    explicit WidgetDialogs(QWidget* parent) : m_parent(parent) {}

    void message(const QString& text) override;
    std::optional<FileChoice> openFile(const QString& filter) override;
    std::optional<FileChoice> saveFile(const QString& filter) override;
    bool confirmReplace(const QString& path) override;
    void startOpeningIn(const QString& folder) override { m_openFolder = folder; }

  private:
    QWidget* m_parent;
    QString m_lastOpenPath;
    QString m_openFolder;
    QString m_lastSavePath;
};

} // namespace velmora
