#pragma once
// The user guide in a window of its own: the guide's HTML page in Qt's text browser, with the
// pages' pictures beside it. Links inside the guide stay in the window; web links go to the
// desktop's browser.

#include <QWidget>

class QTextBrowser;

namespace velmora {

class UserGuideWindow : public QWidget {
    Q_OBJECT
  public:
    // page: the guide's HTML file.
    explicit UserGuideWindow(const QString& page, QWidget* parent = nullptr);

    QTextBrowser* browser() const { return m_browser; }

  private:
    QTextBrowser* m_browser;
};

} // namespace velmora
