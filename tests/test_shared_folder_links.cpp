// Saves through symbolic links in a folder that every user may write to and that keeps each
// user's entries to their owner (/tmp): a link another user put there is not followed, neither by
// the writer nor by velmora-cli, so that a save of the superuser cannot be pointed at any file of
// the system. Links elsewhere, and links of the writer or of the folder's owner, are followed as
// always. Making a link owned by another user takes the superuser: elsewhere the test is skipped.

#include "atomic_file.h"
#include "file_error.h"
#include "test_helpers.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

using namespace velmora;
using velmora::testing::readFile;
using velmora::testing::writeFile;

namespace {

// A user who owns nothing here.
constexpr uid_t kOtherUser = 54321;

const QByteArray kTargetContent = "the content of a system file\n";

enum class Writer { Library, CommandLine };

struct Outcome {
    bool failed = false;
    QString message;
};

Outcome save(Writer writer, const QString& path) {
    if (writer == Writer::CommandLine) {
        QProcess process;
        process.start(VELMORA_CLI, {"info", "--output", path});
        process.waitForFinished(60000);
        const QString message = QString::fromLocal8Bit(process.readAllStandardError());
        return {process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0, message};
    }
    try {
        writeFileAtomically(path, "new content\n");
    } catch (const FileError& error) {
        return {true, QString::fromStdString(error.what())};
    }
    return {};
}

bool ownedBy(const QString& path, uid_t user, bool link) {
    const QByteArray name = QFile::encodeName(path);
    return (link ? ::lchown(name.constData(), user, user)
                 : ::chown(name.constData(), user, user)) == 0;
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestSharedFolderLinks : public QObject {
    Q_OBJECT
  private slots:
    void links_data() {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("linkOfOther");
        QTest::addColumn<bool>("folderOfOther");
        QTest::addColumn<bool>("dangling");
        QTest::addColumn<bool>("refused");
        const std::pair<const char*, Writer> writers[] = {{"library", Writer::Library},
                                                          {"velmora-cli", Writer::CommandLine}};
        for (const auto& [name, writer] : writers) {
            QTest::addRow("%s: another user's link in a shared sticky folder", name)
                << writer << 01777 << true << false << false << true;
            QTest::addRow("%s: another user's dangling link there", name)
                << writer << 01777 << true << false << true << true;
            QTest::addRow("%s: the writer's own link there", name)
                << writer << 01777 << false << false << false << false;
            QTest::addRow("%s: the link of the folder's owner", name)
                << writer << 01777 << true << true << false << false;
            QTest::addRow("%s: another user's link in a shared folder without sticky bit", name)
                << writer << 0777 << true << false << false << false;
            QTest::addRow("%s: another user's link in a sticky folder not shared", name)
                << writer << 01775 << true << false << false << false;
        }
    }
    void links() {
        QFETCH(Writer, writer);
        QFETCH(int, folderMode);
        QFETCH(bool, linkOfOther);
        QFETCH(bool, folderOfOther);
        QFETCH(bool, dangling);
        QFETCH(bool, refused);
        QTemporaryDir root;
        const QString shared = root.filePath("shared");
        const QString target = root.filePath("system/passwd-copy");
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), folderMode) == 0);
        if (folderOfOther) QVERIFY(ownedBy(shared, kOtherUser, false));
        if (!dangling) QVERIFY(writeFile(target, kTargetContent));
        const QString link = shared + "/out.txt";
        QVERIFY(QFile::link(target, link));
        if (linkOfOther) QVERIFY(ownedBy(link, kOtherUser, true));

        const Outcome outcome = save(writer, link);

        QCOMPARE(outcome.failed, refused);
        QVERIFY(QFileInfo(link).isSymLink());
        if (refused) {
            QVERIFY2(outcome.message.contains("\"" + link + "\"") &&
                         outcome.message.contains("another user") &&
                         outcome.message.trimmed().count('\n') == 0,
                     qPrintable(outcome.message));
            QCOMPARE(QFileInfo::exists(target), !dangling);
            if (!dangling) QCOMPARE(readFile(target), kTargetContent);
        } else {
            QVERIFY2(outcome.message.isEmpty(), qPrintable(outcome.message));
            QVERIFY(readFile(target) != kTargetContent);
        }
        // Nothing is left beside the link or the target.
        QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot),
                 QStringList{"out.txt"});
        QCOMPARE(
            QDir(root.filePath("system"))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            dangling && refused ? QStringList{} : QStringList{"passwd-copy"});
    }

    // The link the save is given may lead to another link: each one followed is checked.
    void aChainThroughTheSharedFolder() {
        QTemporaryDir root;
        const QString shared = root.filePath("shared");
        const QString target = root.filePath("system/passwd-copy");
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
        QVERIFY(writeFile(target, kTargetContent));
        QVERIFY(QFile::link(target, shared + "/planted"));
        QVERIFY(ownedBy(shared + "/planted", kOtherUser, true));
        QVERIFY(QFile::link(shared + "/planted", root.filePath("mine.txt")));
        const Outcome outcome = save(Writer::Library, root.filePath("mine.txt"));
        QVERIFY(outcome.failed);
        QCOMPARE(readFile(target), kTargetContent);
        // The check comes before any work: the target is refused as a save would refuse it.
        QVERIFY_THROWS_EXCEPTION(FileError, checkWritableTarget(root.filePath("mine.txt")));
    }
};

int main(int argc, char** argv) {
    if (::geteuid() != 0) {
        std::cout << "SKIP: test_shared_folder_links needs the superuser, to give a link to "
                     "another user (lchown); run it as root\n";
        return 77;
    }
    QCoreApplication application(argc, argv);
    TestSharedFolderLinks test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_shared_folder_links.moc"
