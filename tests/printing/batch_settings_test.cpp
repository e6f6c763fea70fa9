#include "printing/batch_settings.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "support/unwritable_folder.h"

using namespace lumivex;

namespace {

template <typename T>
T readAt(const QByteArray& b, int offset) {
    T v;
    std::memcpy(&v, b.constData() + offset, sizeof v);  // the test machine is little-endian
    return v;
}

PrintSetting sample(int i) {
    PrintSetting s;
    s.index = i;
    s.chKanal = int16_t(i % 2);
    s.chAuto = 1;
    s.tMin = -1.25 - i;
    s.tMax = 99.5 + i;
    s.selInterval = int16_t(i % 6);
    s.chShowLines = 0;
    s.aMin = 25 + i;
    s.aMax = 50.125;
    s.chShowMittel = 1;
    return s;
}

}  // namespace

TEST(BatchSettingsFile, RecordsSitAtTheirOffsetsLittleEndian) {
    BatchSettings s{};
    for (int i = 0; i < kBatchRows; ++i) s[size_t(i)] = sample(i);
    // 10 rows exist in the window: records 10..15 must come out as zeros.
    const QByteArray b = encodeBatchSettings(s, 10);
    ASSERT_EQ(b.size(), 1344);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const int o = 84 * i;
        EXPECT_EQ(readAt<int32_t>(b, o + 0), i);
        EXPECT_EQ(readAt<int16_t>(b, o + 4), i % 2);
        EXPECT_EQ(readAt<int16_t>(b, o + 6), 1);
        EXPECT_EQ(readAt<double>(b, o + 8), -1.25 - i);
        EXPECT_EQ(readAt<double>(b, o + 16), 99.5 + i);
        EXPECT_EQ(readAt<int16_t>(b, o + 24), i % 6);
        EXPECT_EQ(readAt<int16_t>(b, o + 26), 0);
        EXPECT_EQ(readAt<double>(b, o + 28), 25.0 + i);
        EXPECT_EQ(readAt<double>(b, o + 36), 50.125);
        EXPECT_EQ(readAt<int16_t>(b, o + 44), 1);
        EXPECT_EQ(b.mid(o + 46, 38), QByteArray(38, '\0'));
    }
    EXPECT_EQ(b.mid(840), QByteArray(1344 - 840, '\0'));
    // Byte order spelled out once: tMax of record 0 = 99.5 = 0x4058E00000000000.
    EXPECT_EQ(b.mid(16, 8).toHex(), QByteArray("00000000 00e05840").replace(' ', ""));
}

TEST(BatchSettingsFile, RoundTripIgnoresIndexFieldAndPadding) {
    BatchSettings s{};
    for (int i = 0; i < kBatchRows; ++i) s[size_t(i)] = sample(i);
    QByteArray b = encodeBatchSettings(s);
    // A foreign writer's index and padding bytes must not matter.
    b[84 * 3] = char(77);
    b[84 * 3 + 60] = char(0x5A);
    auto r = decodeBatchSettings(b);
    ASSERT_TRUE(r.ok()) << r.error().message.toStdString();
    for (int i = 0; i < kBatchRows; ++i) {
        const PrintSetting want = sample(i);
        EXPECT_EQ(r.value()[size_t(i)], want) << i;
    }
}

TEST(BatchSettingsFile, DamagedFilesAreRejectedWhole) {
    const QByteArray good = encodeBatchSettings(BatchSettings{});
    auto poke16 = [&](int offset, int16_t v) {
        QByteArray b = good;
        std::memcpy(b.data() + offset, &v, 2);
        return b;
    };
    auto pokeD = [&](int offset, double v) {
        QByteArray b = good;
        std::memcpy(b.data() + offset, &v, 8);
        return b;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        BatchSettingsError error;
    };
    const Case cases[] = {
        {"empty file", QByteArray(), BatchSettingsError::WrongSize},
        {"one byte short", good.left(1343), BatchSettingsError::WrongSize},
        {"one byte long", good + '\0', BatchSettingsError::WrongSize},
        {"interval 6 in record 5", poke16(84 * 5 + 24, 6), BatchSettingsError::BadInterval},
        {"interval -2 in record 0", poke16(24, -2), BatchSettingsError::BadInterval},
        {"check state 2", poke16(84 * 2 + 26, 2), BatchSettingsError::BadState},
        {"check state -1", poke16(84 * 9 + 44, -1), BatchSettingsError::BadState},
        {"NaN limit", pokeD(84 * 1 + 28, std::nan("")), BatchSettingsError::BadNumber},
        {"infinite maximum", pokeD(84 * 1 + 16, HUGE_VAL), BatchSettingsError::BadNumber},
    };
    for (const Case& c : cases) {
        auto r = decodeBatchSettings(c.bytes);
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.error().code, int(c.error)) << c.name;
    }
    // Limits of the accepted ranges.
    EXPECT_TRUE(decodeBatchSettings(poke16(24, -1)).ok()) << "interval -1 (none)";
    EXPECT_TRUE(decodeBatchSettings(poke16(24, 5)).ok()) << "interval 5 (1 Tag)";
    // Records of rows the window does not have are not looked at.
    EXPECT_TRUE(decodeBatchSettings(poke16(84 * 12 + 24, 99), 10).ok());
}

TEST(BatchSettingsFile, FileReadAndWrite) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Sammeldruck.cfg");
    EXPECT_FALSE(readBatchSettingsFile(path).has_value()) << "a missing file is nothing to load";

    BatchSettings s{};
    s[3] = sample(3);
    ASSERT_TRUE(writeBatchSettingsFile(path, s, 10).ok());
    EXPECT_EQ(QFile(path).size(), 1344);
    auto r = readBatchSettingsFile(path, 10);
    ASSERT_TRUE(r.has_value() && r->ok());
    EXPECT_EQ(r->value()[3].tMax, sample(3).tMax);

    // A longer file (say, one appended to by hand) is damaged, not half read.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("x");
    }
    r = readBatchSettingsFile(path);
    ASSERT_TRUE(r.has_value());
    ASSERT_FALSE(r->ok());
    EXPECT_EQ(r->error().code, int(BatchSettingsError::WrongSize));

    // A folder in the way cannot be written; nothing else is touched.
    const QString blocked = dir.filePath("blocked");
    ASSERT_TRUE(QDir().mkpath(blocked + "/Sammeldruck.cfg"));
    EXPECT_FALSE(writeBatchSettingsFile(blocked + "/Sammeldruck.cfg", s).ok());
}

namespace {

// A settings file given as an xxd dump: "offset: 8 groups of 4 hex digits
// text". As `xxd -a` leaves them out, lines that are not given are zero.
QByteArray fromXxd(const char* dump) {
    QByteArray out(kBatchSettingsFileSize, '\0');
    for (const QByteArray& line : QByteArray(dump).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0) continue;
        bool ok = false;
        int offset = line.left(colon).toInt(&ok, 16);
        EXPECT_TRUE(ok) << line.constData();
        // The hex part ends at the two blanks before the text column.
        QByteArray hex = line.mid(colon + 1);
        hex = hex.left(hex.indexOf("  ", 1)).replace(' ', "");
        for (char c : QByteArray::fromHex(hex)) out[offset++] = c;
    }
    return out;
}

// Written before rows had a choice of channel: rows 0 and 1 of a window,
// the reserved bytes 46 .. 83 zero. Row 1: manual scale -1.5 .. 250,
// "1 Stunde", mean line.
constexpr const char* kFileFromBefore = R"(
00000000: 0000 0000 0100 0100 0000 0000 0000 0000  ................
00000010: 0000 0000 0000 5940 0000 0100 0000 0000  ......Y@........
00000020: 00c0 4440 0000 0000 0000 5940 0000 0000  ..D@......Y@....
00000050: 0000 0000 0100 0000 0100 0000 0000 0000  ................
00000060: 0000 f8bf 0000 0000 0040 6f40 0400 0100  .........@o@....
00000070: 0000 0000 0040 4740 0000 0000 0000 5940  .....@G@......Y@
00000080: 0100 0000 0000 0000 0000 0000 0000 0000  ................
)";

// With channels: row 0 shows its preset (channel field 0), row 1 channel 7
// (bytes 130 .. 133), the added row 10 channel 4 with "10 Minuten" (bytes
// 886 .. 889) and the added row 11 channel 7 again, unchecked, with its mean
// line (bytes 970 .. 973).
constexpr const char* kFileWithChannels = R"(
00000000: 0000 0000 0100 0100 0000 0000 0000 0000  ................
00000010: 0000 0000 0000 5940 0000 0100 0000 0000  ......Y@........
00000020: 00c0 4440 0000 0000 0000 5940 0000 0000  ..D@......Y@....
00000050: 0000 0000 0100 0000 0100 0100 0000 0000  ................
00000060: 0000 0000 0000 0000 0000 5940 0000 0100  ..........Y@....
00000070: 0000 0000 0000 4940 0000 0000 0000 4440  ......I@......D@
00000080: 0000 0700 0000 0000 0000 0000 0000 0000  ................
00000340: 0000 0000 0000 0000 0a00 0000 0100 0100  ................
00000350: 0000 0000 0000 0000 0000 0000 0000 5940  ..............Y@
00000360: 0200 0100 0000 0000 0000 2440 0000 0000  ..........$@....
00000370: 0000 2e40 0000 0400 0000 0000 0000 0000  ...@............
00000390: 0000 0000 0000 0000 0000 0000 0b00 0000  ................
000003a0: 0000 0100 0000 0000 0000 0000 0000 0000  ................
000003b0: 0000 5940 0000 0000 0000 0000 0000 4940  ..Y@..........I@
000003c0: 0000 0000 0000 4440 0100 0700 0000 0000  ......D@........
)";

PrintSetting record(int32_t index, int16_t kanal, int16_t autoScale, double tMin, double tMax,
                    int16_t interval, int16_t lines, double aMin, double aMax, int16_t mean, int32_t chan) {
    PrintSetting s;
    s.index = index;
    s.chKanal = kanal;
    s.chAuto = autoScale;
    s.tMin = tMin;
    s.tMax = tMax;
    s.selInterval = interval;
    s.chShowLines = lines;
    s.aMin = aMin;
    s.aMax = aMax;
    s.chShowMittel = mean;
    s.chan = chan;
    return s;
}

}  // namespace

TEST(BatchSettingsFile, FileFromBeforeReadsAsItAlwaysDid) {
    const QByteArray bytes = fromXxd(kFileFromBefore);
    const auto r = decodeBatchSettings(bytes);
    ASSERT_TRUE(r.ok()) << r.error().message.toStdString();
    const BatchSettings& s = r.value();
    EXPECT_EQ(s[0], record(0, 1, 1, 0, 100, 0, 1, 41.5, 100, 0, 0));
    EXPECT_EQ(s[1], record(1, 1, 0, -1.5, 250, 4, 1, 46.5, 100, 1, 0));
    for (int i = 2; i < kBatchRows; ++i) EXPECT_EQ(s[size_t(i)], PrintSetting{i}) << i;
    // Written again by a window of these two rows, it is the same file.
    EXPECT_EQ(encodeBatchSettings(s, 2), bytes);
}

TEST(BatchSettingsFile, ChannelFieldRoundTripsAtBytes46To49) {
    const QByteArray bytes = fromXxd(kFileWithChannels);
    const auto r = decodeBatchSettings(bytes);
    ASSERT_TRUE(r.ok()) << r.error().message.toStdString();
    const BatchSettings& s = r.value();
    EXPECT_EQ(s[0], record(0, 1, 1, 0, 100, 0, 1, 41.5, 100, 0, 0));
    EXPECT_EQ(s[1], record(1, 1, 1, 0, 100, 0, 1, 50, 40, 0, 7));
    EXPECT_EQ(s[10], record(10, 1, 1, 0, 100, 2, 1, 10, 15, 0, 4));
    EXPECT_EQ(s[11], record(11, 0, 1, 0, 100, 0, 0, 50, 40, 1, 7));
    // Written again by a window of these rows (records of other rows zero),
    // it is the same file.
    BatchSettings rows{};
    for (int i : {0, 1, 10, 11}) rows[size_t(i)] = s[size_t(i)];
    EXPECT_EQ(encodeBatchSettings(rows), bytes);

    // The field is a signed 32-bit little-endian number; the other reserved
    // bytes stay zero.
    BatchSettings big{};
    big[15] = record(15, 1, 1, 0, 100, 0, 1, 0, 0, 0, 9999);
    const QByteArray b = encodeBatchSettings(big);
    EXPECT_EQ(b.mid(84 * 15 + 46, 4).toHex(), "0f270000");
    EXPECT_EQ(b.mid(84 * 15 + 50, 34), QByteArray(34, '\0'));
    const auto back = decodeBatchSettings(b);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value()[15].chan, 9999);
}

namespace {

struct ChannelFieldCase {
    const char* name;
    int record;
    int32_t chan;
    bool accepted;
};

class BatchSettingsChannelField : public ::testing::TestWithParam<ChannelFieldCase> {};

}  // namespace

// A channel number outside 0 .. 9999 damages the whole file, in any record,
// also one that no row of the window uses.
TEST_P(BatchSettingsChannelField, OutsideTheChannelRangeRejectsTheFile) {
    const ChannelFieldCase& c = GetParam();
    QByteArray b = fromXxd(kFileFromBefore);
    std::memcpy(b.data() + 84 * c.record + 46, &c.chan, 4);
    // Rows 0 and 1 in use, as in a window of two rows.
    const auto r = decodeBatchSettings(b, [](int i, int32_t chan) { return i < 2 || chan != 0; });
    ASSERT_EQ(r.ok(), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(r.value()[size_t(c.record)].chan, c.chan);
        EXPECT_EQ(r.value()[1].tMax, 250) << "the rest of the file is read as before";
    } else {
        EXPECT_EQ(r.error().code, int(BatchSettingsError::BadChannel));
        EXPECT_TRUE(r.error().message.contains(QString::number(c.chan))) << r.error().message.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Records, BatchSettingsChannelField,
                         ::testing::Values(ChannelFieldCase{"minus_one_in_a_shown_row", 1, -1, false},
                                           ChannelFieldCase{"ten_thousand_in_a_shown_row", 0, 10000, false},
                                           ChannelFieldCase{"ten_thousand_in_an_unused_record", 14, 10000,
                                                            false},
                                           ChannelFieldCase{"most_negative", 3, INT32_MIN, false},
                                           ChannelFieldCase{"highest_channel", 15, 9999, true},
                                           ChannelFieldCase{"channel_one_in_an_added_row", 12, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A record in use is checked whole; the channel field decides whether a
// record beyond the window's rows is in use.
TEST(BatchSettingsFile, RecordsNamingAChannelAreCheckedAsRows) {
    QByteArray b = fromXxd(kFileWithChannels);
    const auto inUse = [](int i, int32_t chan) { return i < 10 || chan != 0; };
    ASSERT_TRUE(decodeBatchSettings(b, inUse).ok());
    b[84 * 10 + 24] = 9;  // interval index 9 in the added row 10
    const auto r = decodeBatchSettings(b, inUse);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().code, int(BatchSettingsError::BadInterval));
    // The same bytes in a record without channel beyond the rows are ignored.
    QByteArray unused = fromXxd(kFileFromBefore);
    unused[84 * 13 + 24] = 9;
    const auto u = decodeBatchSettings(unused, inUse);
    ASSERT_TRUE(u.ok());
    EXPECT_EQ(u.value()[13], PrintSetting{13});
}

namespace lumivex {
namespace {

// Each user's own file wins; without one the working folder's is read; a
// save goes to the user's folder. The bytes are the same wherever they lie.
TEST(BatchSettingsPlace, TheUsersOwnFileBeforeTheWorkingFolders) {
    QTemporaryDir user, work;
    ASSERT_TRUE(user.isValid() && work.isValid());
    const QString userFolder = user.filePath(QStringLiteral("Lumivex"));
    EXPECT_EQ(batchSettingsWritePath(userFolder), userFolder + QStringLiteral("/Sammeldruck.cfg"));
    EXPECT_EQ(batchSettingsReadPath(userFolder, work.path()),
              work.filePath(QStringLiteral("Sammeldruck.cfg")));
    BatchSettings s{};
    s[3].index = 3;
    s[3].chKanal = 1;
    ASSERT_TRUE(QDir().mkpath(userFolder));
    ASSERT_TRUE(writeBatchSettingsFile(batchSettingsWritePath(userFolder), s).ok());
    EXPECT_EQ(batchSettingsReadPath(userFolder, work.path()), batchSettingsWritePath(userFolder));
    QFile f(batchSettingsWritePath(userFolder));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), encodeBatchSettings(s));
}

TEST(BatchSettingsPlace, AFolderThatCannotBeWrittenIsAnErrorNamingTheFile) {
    testing::UnwritableFolder locked;
    const QString path = locked.filePath(QStringLiteral("Sammeldruck.cfg"));
    const Status st = writeBatchSettingsFile(path, BatchSettings{});
    ASSERT_FALSE(st.ok());
    EXPECT_TRUE(st.error().is(BatchSettingsError::Unwritable));
    EXPECT_EQ(st.error().file, path);
    EXPECT_TRUE(locked.entries().isEmpty());
}

}  // namespace
}  // namespace lumivex
