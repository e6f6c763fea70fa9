#include "printing/batch_run.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace lumivex;

namespace {

struct RecordingHost : BatchRunHost {
    int maximum = -99;
    std::vector<int> values;
    std::vector<BatchDiagramRequest> loads;
    std::vector<bool> pages;  // lastPage of each printDiag
    int failLoadAt = -1;      // fail the n-th load (0-based)

    void setProgressMaximum(int m) override { maximum = m; }
    void setProgressValue(int v) override { values.push_back(v); }
    bool loadChanDiagram(const BatchDiagramRequest& r) override {
        if (int(loads.size()) == failLoadAt) return false;
        loads.push_back(r);
        return true;
    }
    bool printDiag(bool last) override {
        pages.push_back(last);
        return true;
    }
};

std::vector<BatchRowState> rowsChecked(std::initializer_list<int> checked) {
    std::vector<BatchRowState> rows(kBatchRows);
    for (auto& r : rows) {
        r.chKanal = false;
        r.aMin = "10";
        r.aMax = "20";
    }
    for (int i : checked) rows[size_t(i)].chKanal = true;
    return rows;
}

}  // namespace

TEST(BatchRun, PagesProgressAndLastPage) {
    const QLocale de(QLocale::German, QLocale::Germany);
    struct Case {
        const char* name;
        std::vector<int> checked;
        int maximum;
        std::vector<int> afterRow;  // progress after each row index 0..last
        std::vector<int> chans;     // channels loaded, in order
    };
    const Case cases[] = {
        {"rows 0, 3 and 7", {0, 3, 7}, 24, {3, 6, 9, 12, 15, 18, 21, 24}, {1, 12, 10}},
        {"only row 0", {0}, 3, {3}, {1}},
        {"last preset row", {9}, 30, {3, 6, 9, 12, 15, 18, 21, 24, 27, 30}, {15}},
        // Rows without a channel are never printed, even when checked.
        {"checked row without channel", {2, 12}, 9, {3, 6, 9}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost h;
        std::vector<BatchRowState> rows = rowsChecked({});
        for (int i : c.checked) rows[size_t(i)].chKanal = true;
        const auto rep = RunBatch(kPresetPrintChannels, rows, 45000, 45001, de, h);
        EXPECT_EQ(rep.outcome, BatchRunOutcome::Done);
        EXPECT_EQ(h.maximum, c.maximum);
        std::vector<int> after;
        for (int v : h.values)
            if (v % 3 == 0) after.push_back(v);
        EXPECT_EQ(after, c.afterRow);
        std::vector<int> chans;
        for (const auto& l : h.loads) chans.push_back(l.chan);
        EXPECT_EQ(chans, c.chans);
        ASSERT_EQ(h.pages.size(), c.chans.size());
        for (size_t k = 0; k < h.pages.size(); ++k) EXPECT_EQ(h.pages[k], k + 1 == h.pages.size()) << k;
    }
}

TEST(BatchRun, RowSettingsReachTheBuilder) {
    const QLocale de(QLocale::German, QLocale::Germany);
    auto rows = rowsChecked({1});
    rows[1].chAuto = false;
    rows[1].tMin = "-2,5";
    rows[1].tMax = "4x";
    RecordingHost h;
    auto rep = RunBatch(kPresetPrintChannels, rows, 1, 2, de, h);
    EXPECT_EQ(rep.outcome, BatchRunOutcome::BadField);
    EXPECT_TRUE(h.pages.empty());

    rows[1].tMax = "40,25";
    rows[1].selInterval = 4;
    rows[1].chShowLines = false;
    rows[1].chShowMittel = true;
    h = RecordingHost{};
    rep = RunBatch(kPresetPrintChannels, rows, 45000.25, 45001.5, de, h);
    ASSERT_EQ(rep.outcome, BatchRunOutcome::Done);
    ASSERT_EQ(h.loads.size(), 1u);
    const auto& r = h.loads[0];
    EXPECT_EQ(r.chan, 6);
    EXPECT_EQ(r.start, 45000.25);
    EXPECT_EQ(r.end, 45001.5);
    EXPECT_EQ(r.intervalMinutes, 60);
    EXPECT_EQ(r.intervalText, "1 Stunde");
    EXPECT_FALSE(r.autoScale);
    EXPECT_EQ(r.yLow, -2.5);
    EXPECT_EQ(r.yHigh, 40.25);
    EXPECT_FALSE(r.showLimits);
    EXPECT_EQ(r.limit1, 10);
    EXPECT_TRUE(r.showMean);
}

TEST(BatchRun, StopsAtTheFailingRowKeepingEarlierPages) {
    const QLocale c(QLocale::C);
    struct Case {
        const char* name;
        int badFieldRow;  // -1 none
        int noIntervalRow;  // a row with no interval item selected; -1 none
        int failLoadAt;   // -1 none
        BatchRunOutcome outcome;
        int stopRow;
        size_t pages;
    };
    const Case cases[] = {
        {"tMin of row 3 is text", 3, -1, -1, BatchRunOutcome::BadField, 3, 1},
        {"row 7 has no interval item", -1, 7, -1, BatchRunOutcome::BadField, 7, 2},
        {"builder fails on the third page", -1, -1, 2, BatchRunOutcome::Failed, 7, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto rows = rowsChecked({0, 3, 7});
        if (k.badFieldRow >= 0) rows[size_t(k.badFieldRow)].tMin = "abc";
        if (k.noIntervalRow >= 0) rows[size_t(k.noIntervalRow)].selInterval = -1;
        RecordingHost h;
        h.failLoadAt = k.failLoadAt;
        const auto rep = RunBatch(kPresetPrintChannels, rows, 1, 2, c, h);
        EXPECT_EQ(rep.outcome, k.outcome);
        EXPECT_EQ(rep.stopRow, k.stopRow);
        EXPECT_EQ(h.pages.size(), k.pages);
        for (bool last : h.pages) EXPECT_FALSE(last) << "the job must stay open, not be ended by an early page";
    }
    RecordingHost h;
    const auto rep = RunBatch(kPresetPrintChannels, rowsChecked({}), 1, 2, c, h);
    EXPECT_EQ(rep.outcome, BatchRunOutcome::NothingToDo);
    EXPECT_EQ(h.maximum, 0);
    EXPECT_TRUE(h.loads.empty());
}

TEST(BatchRun, RowsAndRecordsConvertInTheLocale) {
    const QLocale de(QLocale::German, QLocale::Germany);
    PrintSetting s;
    s.chKanal = 1;
    s.tMin = -0.5;
    s.tMax = 1234567.25;
    s.selInterval = 4;
    s.aMin = 0.1;
    s.aMax = 50;
    const BatchRowState row = RowFromSetting(s, de);
    EXPECT_EQ(row.tMin, "-0,5");
    EXPECT_EQ(row.tMax, "1234567,25");
    EXPECT_EQ(row.aMin, "0,1");
    EXPECT_EQ(row.aMax, "50");
    EXPECT_EQ(row.selInterval, 4);
    EXPECT_FALSE(row.chAuto);
    const auto back = SettingFromRow(7, row, de);
    ASSERT_TRUE(back.has_value());
    PrintSetting want = s;
    want.index = 7;
    EXPECT_EQ(*back, want);

    BatchRowState bad = row;
    bad.tMax = "12a";
    EXPECT_FALSE(SettingFromRow(0, bad, de).has_value());
    bad.tMax = "";
    EXPECT_FALSE(SettingFromRow(0, bad, de).has_value()) << "an empty field is no number";
}
