#pragma once
// What makes the window usable without a mouse and through a screen reader: mnemonics and
// shortcuts on the menus, and a name (the caption a sighted user reads beside a control) on every
// control that has no text of its own.

class QMenuBar;
class QTabWidget;
class QWidget;

namespace velmora {

class ParameterControls;

// Gives the menus and their items a mnemonic (Alt+F opens File) and the conventional shortcuts
// (Ctrl+O, Ctrl+S, Ctrl+Q, F1). Items added later keep their captions as they are.
void addKeyboardAccess(QMenuBar* menuBar);

// Ctrl+Tab and Ctrl+Shift+Tab show the next and the previous page, wherever the focus is in the
// window (the page control's own keys work only while it has the focus).
void addPageShortcuts(QWidget* window, QTabWidget* pages);

// Texts readable on a projector: disabled captions in a grey with a contrast of at least 4.5:1,
// and the values the window works out itself (disabled edit boxes) in the colour of any value.
void makeTextsReadable(QWidget* window);

// Names the edit boxes, track bars, grids and the output image after their captions (the
// parameter controls describe their ranges themselves).
void nameControlsForScreenReaders(QWidget* window, QTabWidget* pages,
                                  const ParameterControls& controls);

} // namespace velmora
