/*
 * Fills a separate top-level window with a text browser, loads the given local HTML page into it
 * and sizes the window to fit the screen.
 */
#include "user_guide.h"

#include "translations.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora {

UserGuideWindow::UserGuideWindow(const QString& page, QWidget* parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("UserGuideWindow"));
    // The guide reads at the window's zoom: it takes the window's font.
    setAttribute(Qt::WA_WindowPropagation);
    setWindowTitle(translated(QStringLiteral("Velmora user guide")));
    m_browser->setObjectName(QStringLiteral("UserGuideBrowser"));
    // Reads the title back, so it has to follow setWindowTitle; screen readers then get the same
    // translated name.
    m_browser->setAccessibleName(windowTitle());
    m_browser->setOpenExternalLinks(true);
    m_browser->setSource(QUrl::fromLocalFile(page));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Escape closes the guide, as it closes a dialog.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    QSize size(760, 640);
    // Width and height are capped separately: an available area of 800 x 600 gives 720 x 540.
    // Without a screen 760 x 640 stands.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

} // namespace velmora
