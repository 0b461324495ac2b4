#pragma once
// Where the user guide and the lesson files are: installed beside the program (share/velmora
// next to its bin folder), or, for a program that runs from its build folder, in the source tree.

#include <QString>

#include <vector>

namespace velmora {

struct HelpFolders {
    QString guide;   // the guide's pages, one per language: en.html, de.html, es.html
    QString lessons; // the lesson files, *.txt
};

// The installed folders where the guide is there, otherwise the source tree's.
HelpFolders helpFolders();

// The guide's page in `language` (a code such as "de"), or the English page where there is none.
QString guidePage(const QString& guideFolder, const QString& language);

// The language of the window's texts: the code the translation names, "en" without one.
QString windowLanguage();

struct Lesson {
    QString path;
    QString fileName;
    QString aim; // the text after "; " on the file's first line; empty where it has none
};

// The lesson files of a folder, by file name.
std::vector<Lesson> lessonsIn(const QString& folder);

} // namespace velmora
