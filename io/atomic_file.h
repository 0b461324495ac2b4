#pragma once
// Writing a file as a whole: either the new content is there completely, or the old file (if
// any) is untouched and no partial file is left behind. Every file the program writes goes
// through here.

#include <QByteArrayView>
#include <QString>

#include <initializer_list>

namespace velmora {

// Writes bytes to path, replacing an existing regular file only once every byte has reached the
// disk. Anything else at the path (a folder, a device, a pipe, a socket) is refused, never
// replaced nor written into. A symbolic link is followed and the file it leads to replaced,
// except a link that another user made in a shared sticky folder such as /tmp, which is refused.
// Throws FileError (FileErrorKind::Write) naming the file and the reason. The new file is
// written beside the old one as "name.velmora-tmp-XXXXXX"; one that an earlier save of the same
// file left behind when it was killed before renaming it into place is removed once the file is
// saved. No other file is ever removed.
void writeFileAtomically(const QString& path, QByteArrayView bytes);

struct FileContent {
    QString path;
    QByteArrayView bytes;
};

// Writes several files as one save (a table and the record of its parameters): each is written
// and reaches the disk before any replaces its old file, so that a failure of one leaves all the
// old files as they were. What is left after that is one rename per file in its own folder, made
// while the save holds a lock on those folders: two saves of the same files at once leave the
// files of one save, not a mix of both. Throws FileError as writeFileAtomically does.
void writeFilesAtomically(std::initializer_list<FileContent> files);

// The file a save of `path` replaces: the path itself, or where its chain of symbolic links ends
// (which need not exist yet), so that a file that belongs beside the output (its record) goes
// where the output really is.
QString savedFilePath(const QString& path);

// Throws the FileError that writeFileAtomically(path, ...) would throw before writing a byte
// (no name, a folder or a device at the path, a missing or read-only folder, a read-only file),
// so that a long computation can check its target before it starts.
void checkWritableTarget(const QString& path);

} // namespace velmora
