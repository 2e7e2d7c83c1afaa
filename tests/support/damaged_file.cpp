/*
 * Test helpers that read and write whole files, fill a database with generated game rows, and
 * overwrite pages in the middle of a SQLite file with seeded random bytes. addFillerGames runs its
 * three inserts inside one transaction, each numbered by the same recursive counter.
 * damageMiddlePages takes the page size from the file's own header.
 */
#include "support/damaged_file.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;

namespace support {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An unreadable file and an empty file both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed ASSERT returns from this function, so a failed open skips the write.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

void addFillerGames(store::Database &db, int count)
{
    // Row i gets ID 100000 + i; for i = 250 that is player 110, match 5002 and game 3.
    const QString rows = u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "_s;
    store::Transaction t(db);
    db.exec(rows
                + u"INSERT INTO データ項目 (ID, 選手ID, 試合ID, ｹﾞｰﾑ, S10, ST, SP, 入賞, 試合日) "
                  u"SELECT 100000 + i, 100 + i % 30, 5000 + i / 120, 1 + i % 4, 100 + i % 150, i % 7, i % 5, "
                  u"'', '2020-01-01' FROM n"_s,
            {count});
    db.exec(rows
                + u"INSERT INTO マーク (ID, 選手ID, 試合ID, ｹﾞｰﾑ, S1, S10, M11, M12, M21, M22, M01, M02, M03) "
                  u"SELECT 100000 + i, 100 + i % 30, 5000 + i / 120, 1 + i % 4, 9, 100 + i % 150, "
                  u"'9', '-', 'X', '', '9', '/', 'X' FROM n"_s,
            {count});
    db.exec(rows
                + u"INSERT INTO フレーム (ID, 選手ID, 試合ID, ゲーム, Flms11, Flms12, pin11, pin12) "
                  u"SELECT 100000 + i, 100 + i % 30, 5000 + i / 120, 1 + i % 4, 9, 0, 511, 0 FROM n"_s,
            {count});
    t.commit();
}

void damageMiddlePages(const QString &path, int pages)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    const QByteArray head = f.read(100);
    ASSERT_EQ(head.size(), 100);
    const auto *h = reinterpret_cast<const uchar *>(head.constData());
    // Bytes 16 and 17 hold the page size big-endian; the value 1 stands for 65536.
    const qint64 pageSize = h[16] == 0 && h[17] == 1 ? 65536 : qFromBigEndian<quint16>(h + 16);
    const qint64 total = f.size() / pageSize;
    // With 40 pages and 8 to damage, pages 20 to 27 get the garbage.
    ASSERT_GT(total, 4 * pages) << "the database is too small to damage in its middle";
    // The fixed seed gives the same garbage on every run.
    std::mt19937 random(20240510);
    QByteArray garbage(int(pageSize * pages), Qt::Uninitialized);
    for (char &c : garbage)
        c = char(random() & 0xff);
    ASSERT_TRUE(f.seek((total / 2) * pageSize));
    ASSERT_EQ(f.write(garbage), garbage.size());
}

} // namespace support
