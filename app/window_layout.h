#pragma once
// The window's fixed layout as data: one table per page plus the legend, each row a control with
// its object name, kind, caption and place. A loop turns the tables into widgets; nothing is
// anchored, so every control keeps its place whatever the window's size.

#include "parameter_table.h"

#include <QRgb>

#include <optional>
#include <span>

class QWidget;

namespace velmora {

enum class WidgetKind {
    Label,
    Edit,
    TrackBar,
    Button,
    RadioButton,
    CheckBox,
    GroupBox,
    Grid,
    ProgressBar,
    Square, // a legend square: filled and outlined in its colour
};

enum WidgetFlag : unsigned { NoFlags = 0, Hidden = 1, Disabled = 2, Checked = 4 };

struct WidgetEntry {
    const char* name; // null for a parameter's widgets, which are named after it
    WidgetKind kind;
    const char* caption; // empty for controls without one
    int left, top;
    int width = 0, height = 0; // 0: the control's natural size (labels)
    unsigned flags = NoFlags;
    const char* parent = nullptr;           // a group box of the same table; places count inside it
    QRgb colour = 0;                        // squares
    std::optional<ParameterId> parameter{}; // the label, edit box or track bar of a parameter
};

struct PageEntry {
    const char* name;
    const char* caption; // short, so that every tab shows beside the others in every language
    const char* title;   // the page's full name, the tab's tool tip
    std::span<const WidgetEntry> widgets;
};

// The five pages in their order on the page control.
std::span<const PageEntry> pageEntries();
// The legend below the output image, on the window itself.
std::span<const WidgetEntry> legendEntries();

// Creates the widgets of a table as children of `parent`, in table order.
void createWidgets(QWidget* parent, std::span<const WidgetEntry> entries);

// Page positions on the page control, by ActivePage number (1 to 4); -1 for any other number.
int pageIndexForActivePage(int activePage);
// The ActivePage number of a page position; 0 for the About page.
int activePageForPageIndex(int index);

constexpr int kAboutPageIndex = 4;
constexpr int kPsthPageIndex = 3;

} // namespace velmora
