// The generator gives the same bytes on every run, and fails loudly when it cannot write.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "file_readers.h"

using namespace assets_test;

namespace {

// Returns the tool's exit code, or -1 when it does not start, crashes or runs past 60 seconds,
// which keeps those cases apart from the codes 0, 1 and 2 the tests expect.
int runTool(const QStringList& args) {
    QProcess tool;
    tool.start(ZANFARO_ART_TOOL, args);
    if (!tool.waitForFinished(60000)) return -1;
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

// Every file under `root`, by relative path.
QStringList filesUnder(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(root).relativeFilePath(it.next());
    // QDirIterator promises no order, and the lists of two folders are compared element by
    // element.
    out.sort();
    return out;
}

}  // namespace

TEST(Generator, TwoRunsWriteTheSameBytesAsTheBuild) {
    QTemporaryDir a, b;
    ASSERT_TRUE(a.isValid() && b.isValid());
    for (QTemporaryDir* d : {&a, &b})
        ASSERT_EQ(runTool({d->filePath("game"), d->filePath("logo"), d->filePath("sheet.png")}), 0);
    const QStringList files = filesUnder(a.path());
    ASSERT_EQ(files, filesUnder(b.path()));
    // Two empty lists would be equal too, and the loop below would then check nothing.
    ASSERT_GT(files.size(), 90);
    for (const QString& rel : files) {
        const QByteArray first = readAll(a.filePath(rel));
        EXPECT_EQ(first, readAll(b.filePath(rel))) << rel.toStdString();
        // Only the game folder is compared with the build; mid(5) drops "game/", so
        // "game/bmp4/ok.bmp" becomes "bmp4/ok.bmp".
        if (rel.startsWith("game/")) {
            EXPECT_EQ(first, readAll(gameDir() + "/" + rel.mid(5)))
                << rel.toStdString() << " differs from the build's";
        }
    }
}

TEST(Generator, ReportsFailureWhenItCannotWriteOrIsMisused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No folder can be made beneath a plain file, even by root, whom permission bits would not
    // stop.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file where the game folder should be.
    EXPECT_EQ(runTool({dir.filePath("file/game"), dir.filePath("logo"), dir.filePath("s.png")}), 1);
    EXPECT_EQ(runTool({dir.filePath("game")}), 2);
}
