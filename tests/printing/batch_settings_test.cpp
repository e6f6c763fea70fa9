#include "printing/batch_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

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
