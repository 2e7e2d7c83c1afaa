/*
 * Checks html::writePageFile: a second write replaces the page whole and leaves no other file in
 * the folder, a folder that does not exist is a WriteError and is not created, and a write cut
 * short keeps the old page. The last test lowers the process's file size limit so the write fails
 * after some bytes.
 */
#include "html/page_error.h"
#include "html/page_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PageFile, ReplacesTheOldPageWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"news1_1.htm"_s);
    html::writePageFile(path, "old page\r\n");
    html::writePageFile(path, "new\r\n");
    EXPECT_EQ(contents(path), QByteArray("new\r\n"));
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"news1_1.htm"_s});
}

TEST(PageFile, FolderThatDoesNotExistIsAWriteError)
{
    QTemporaryDir dir;
    EXPECT_THROW(html::writePageFile(dir.filePath(u"no/such/news.htm"_s), "x"), html::WriteError);
    // The failing write created none of the missing folders.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"no"_s)));
}

// A write that fails half-way (the file size limit stops it, whoever runs
// the test) leaves the old page and no temporary file.
TEST(PageFile, FailureHalfWayLeavesTheOldPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"news1_1.htm"_s);
    const QByteArray old = "<HTML>the good page of last week</HTML>\r\n";
    html::writePageFile(path, old);

    // SIGXFSZ is ignored so that going past the limit makes the write fail with an error instead
    // of ending the process; the limit and handler are restored before any EXPECT so a failing
    // check cannot leave the process unable to write.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        // 64 KiB against a 4096-byte limit, so the write stops part-way.
        html::writePageFile(path, QByteArray(64 * 1024, 'x'));
    } catch (const html::WriteError &) {
        threw = true;
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(threw);
    EXPECT_EQ(contents(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"news1_1.htm"_s});
}

} // namespace
