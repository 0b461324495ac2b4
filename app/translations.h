#pragma once
// The window in the user's language. Every text the window shows is looked up in the
// translation of the system locale (German and Spanish are shipped; any other locale keeps the
// English texts). Words that belong to a file format, such as settings keys, never pass here.

#include "lesson_session.h"

#include <QString>

class QCoreApplication;
class QWidget;

namespace velmora {

// The context of every text of the window in the translation files.
inline constexpr char kTranslationContext[] = "Velmora";

// Installs the translation for `locale` (a name such as "de_DE"; empty: the system's) when one
// is shipped, and Qt's own translation of the toolkit's texts for it where the system has one.
// Returns whether the program's translation was installed.
bool installTranslation(QCoreApplication& application, const QString& locale = {});

// A text of the window in the user's language (the text itself where there is no translation).
QString translated(const QString& text);

// A message in the user's language: as a whole where it is translated as a whole; a model
// message with numbers or names in it through the template it was made from; otherwise line by
// line (the coverage message's two sentences).
QString translatedMessage(const QString& message);

// A message of the lesson session in the user's language, its arguments put in.
QString sessionMessageText(const SessionMessage& message);

// Puts the captions of the window's labels, buttons, group boxes, pages, menus, menu items and
// table headings into the user's language. Runs once, when the window has been created.
void translateWindowTexts(QWidget* window);

} // namespace velmora
