/*
 * Drives RunBatch against a host that records progress, load requests and page calls, so the order
 * of a print run and the point where it stops can be checked without a printer or data files. The
 * remaining tests follow the data that feeds such a run: stored records become row texts in a
 * locale and turn back into records, and a project's channels together with the stored channel
 * fields decide which channel a row shows. Rows, records and the channel table share one index, so
 * position links the three.
 */
#include "printing/batch_run.h"

#include <gtest/gtest.h>
#include <QLocale>

#include "config/program_data.h"
#include "data/channel_file.h"

using namespace lumivex;

namespace {

struct RecordingHost : BatchRunHost {
    // No case expects this value, so the 0 expected of a run with nothing to do proves that the
    // maximum was really set.
    int maximum = -99;
    std::vector<int> values;
    std::vector<BatchDiagramRequest> loads;
    std::vector<bool> pages;  // lastPage of each printDiag
    int failLoadAt = -1;      // fail the n-th load (0-based)

    void setProgressMaximum(int m) override { maximum = m; }
    void setProgressValue(int v) override { values.push_back(v); }
    Status loadChanDiagram(const BatchDiagramRequest& r) override {
        // Counts successful loads only, since a failing one returns before it is stored. With
        // failLoadAt = 2 the first two pass and the third fails; -1 matches no size.
        if (int(loads.size()) == failLoadAt)
            return Error(DataFileError::Missing, QStringLiteral("no data file X"));
        loads.push_back(r);
        return {};
    }
    Status printDiag(bool last) override {
        pages.push_back(last);
        return {};
    }
};

// Clears every row's check before setting the listed ones, whose index must be below kBatchRows.
// The limit texts read the same in the German and C locales used here.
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
        // Three steps a row up to the last row printed, unchecked rows included: row 7 gives (7 +
        // 1) * 3 = 24, and checked row 12 without a channel adds nothing to the 9 of row 2.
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
        // Keeps the multiples of 3, the values at row ends, and leaves the steps in between
        // untested. A reported 0 would be kept too and fail the comparison.
        std::vector<int> after;
        for (int v : h.values)
            if (v % 3 == 0) after.push_back(v);
        EXPECT_EQ(after, c.afterRow);
        std::vector<int> chans;
        for (const auto& l : h.loads) chans.push_back(l.chan);
        EXPECT_EQ(chans, c.chans);
        ASSERT_EQ(h.pages.size(), c.chans.size());
        // The final page alone carries true. With rows 2 and 12 checked that is already row 2's
        // page, so row 12 must not count when the run decides which page is last.
        for (size_t k = 0; k < h.pages.size(); ++k) EXPECT_EQ(h.pages[k], k + 1 == h.pages.size()) << k;
    }
}

TEST(BatchRun, RowSettingsReachTheBuilder) {
    const QLocale de(QLocale::German, QLocale::Germany);
    auto rows = rowsChecked({1});
    rows[1].chAuto = false;
    rows[1].tMin = "-2,5";
    // The leading 4 must not be enough: text after the number makes the whole field bad, and no
    // page is printed.
    rows[1].tMax = "4x";
    RecordingHost h;
    auto rep = RunBatch(kPresetPrintChannels, rows, 1, 2, de, h);
    EXPECT_EQ(rep.outcome, BatchRunOutcome::BadField);
    EXPECT_TRUE(h.pages.empty());

    rows[1].tMax = "40,25";
    rows[1].selInterval = IntervalByMinutes(60)->storedCode;
    rows[1].chShowLines = false;
    rows[1].chShowMittel = true;
    h = RecordingHost{};
    rep = RunBatch(kPresetPrintChannels, rows, 45000.25, 45001.5, de, h);
    ASSERT_EQ(rep.outcome, BatchRunOutcome::Done);
    ASSERT_EQ(h.loads.size(), 1u);
    const auto& r = h.loads[0];
    // Row 1 shows channel 6, its entry in the preset table; row index and channel number are
    // different things.
    EXPECT_EQ(r.chan, 6);
    EXPECT_EQ(r.start, 45000.25);
    EXPECT_EQ(r.end, 45001.5);
    EXPECT_EQ(r.intervalMinutes, 60);
    EXPECT_EQ(r.intervalText, "1 Stunde");
    EXPECT_FALSE(r.autoScale);
    EXPECT_EQ(r.yLow, -2.5);
    EXPECT_EQ(r.yHigh, 40.25);
    // Limits that are not shown still travel with their values: limit1 is the "10" put in by
    // rowsChecked.
    EXPECT_FALSE(r.showLimits);
    EXPECT_EQ(r.limit1, 10);
    EXPECT_TRUE(r.showMean);
}

TEST(BatchRun, StopsAtTheFailingRowKeepingEarlierPages) {
    const QLocale c(QLocale::C);
    struct Case {
        const char* name;
        int badFieldRow;    // -1 none
        int noIntervalRow;  // a row with no interval item selected; -1 none
        int failLoadAt;     // -1 none
        BatchRunOutcome outcome;
        int stopRow;
        size_t pages;
    };
    // Rows 0, 3 and 7 are checked, so a stop at row 3 leaves one page and a stop at row 7 two.
    // Load 2, counted from 0, belongs to row 7. stopRow is a row index, not a page count.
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
        for (bool last : h.pages)
            EXPECT_FALSE(last) << "the job must stay open, not be ended by an early page";
        // A failed step's error comes with the report; a bad field is no error of a step.
        EXPECT_EQ(!rep.failure.ok(), k.outcome == BatchRunOutcome::Failed);
        if (!rep.failure.ok()) EXPECT_TRUE(rep.failure.error().is(DataFileError::Missing));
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
    // Large enough to show that no group separators are written: the text is "1234567,25", not
    // "1.234.567,25".
    s.tMax = 1234567.25;
    s.selInterval = IntervalByMinutes(60)->storedCode;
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
    // The index comes from the first argument of SettingFromRow, not from the row, so it is the
    // one field that differs from the source.
    PrintSetting want = s;
    want.index = 7;
    EXPECT_EQ(*back, want);

    BatchRowState bad = row;
    bad.tMax = "12a";
    EXPECT_FALSE(SettingFromRow(0, bad, de).has_value());
    bad.tMax = "";
    EXPECT_FALSE(SettingFromRow(0, bad, de).has_value()) << "an empty field is no number";
}

namespace {

// A project with the named channels (Limit1 = 10 x n, Limit2 = 100).
ProgramData projectOf(std::initializer_list<int> chans, int confType = 1) {
    ProgramData pd;
    pd.ConfType = confType;
    // Indexed by channel number, so the numbers passed in must stay below 20. Entries not named
    // here count as absent from the project in the plans below.
    pd.IniChan.resize(20);
    for (int n : chans) {
        pd.IniChan[size_t(n)].Name = QStringLiteral("Kanal %1").arg(n);
        pd.IniChan[size_t(n)].Limit1 = 10.0 * n;
        pd.IniChan[size_t(n)].Limit2 = 100;
    }
    return pd;
}

const std::initializer_list<int> kAllPresets = {1, 2, 6, 8, 9, 10, 12, 13, 14, 15};

struct PlanCase {
    const char* name;
    ProgramData pd;
    // An empty list means no file at all, so a file whose channel fields are all 0 has to list
    // some record, as file_from_before does.
    std::vector<std::pair<int, int>> stored;  // record, channel field; no file when empty
    PrintChannelArray channels;
    // Rows whose stored channel the project does not offer. A row whose preset is lacking gets
    // channel 0 but is neither hidden nor reported.
    std::vector<int> hiddenRows;
    std::vector<int> missing;
};

class BatchRowPlans : public ::testing::TestWithParam<PlanCase> {};

}  // namespace

TEST_P(BatchRowPlans, RowsFollowTheStoredChannels) {
    const PlanCase& c = GetParam();
    BatchSettings s{};
    for (auto [i, chan] : c.stored) s[size_t(i)].chan = chan;
    const BatchRowPlan plan = PlanBatchRows(c.pd, c.stored.empty() ? nullptr : &s);
    EXPECT_EQ(plan.channels, c.channels);
    std::vector<int> hidden;
    for (int i = 0; i < kBatchRows; ++i)
        if (plan.hidden[size_t(i)]) hidden.push_back(i);
    EXPECT_EQ(hidden, c.hiddenRows);
    EXPECT_EQ(plan.missingChannels, c.missing);
}

// A stored 0 selects the row's preset. In missing_channel_hides_its_rows, rows 4 and 11 both ask
// for 99 and get 0, but the missing list holds 99 once, in order of first occurrence: 7, 99, 3.
// The case names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Projects, BatchRowPlans,
    ::testing::Values(
        PlanCase{"no_file_presets", projectOf(kAllPresets), {}, kPresetPrintChannels, {}, {}},
        // A file from before: every channel field 0.
        PlanCase{"file_from_before", projectOf(kAllPresets), {{0, 0}, {9, 0}}, kPresetPrintChannels, {}, {}},
        PlanCase{"preset_missing_no_row",
                 projectOf({1, 2, 6, 8, 9, 10, 13, 14, 15}),
                 {},
                 {1, 6, 2, 0, 13, 8, 9, 10, 14, 15, 0, 0, 0, 0, 0, 0},
                 {},
                 {}},
        PlanCase{"chosen_and_added_rows_same_channel_twice",
                 projectOf({1, 2, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15}),
                 {{0, 7}, {1, 4}, {2, 8}, {10, 7}, {15, 4}},
                 {7, 4, 8, 12, 13, 8, 9, 10, 14, 15, 7, 0, 0, 0, 0, 4},
                 {},
                 {}},
        // A channel the project lacks hides its row; said once per number.
        PlanCase{"missing_channel_hides_its_rows",
                 projectOf(kAllPresets),
                 {{1, 7}, {4, 99}, {11, 99}, {12, 3}},
                 {1, 0, 2, 12, 0, 8, 9, 10, 14, 15, 0, 0, 0, 0, 0, 0},
                 {1, 4, 11, 12},
                 {7, 99, 3}},
        // Another channel in a row whose preset the project lacks.
        PlanCase{"channel_where_the_preset_is_missing",
                 projectOf({1, 3}),
                 {{1, 3}},
                 {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 {},
                 {}},
        // A station configuration keeps a project's channel table but offers
        // none of its channels.
        PlanCase{"station_configuration", projectOf(kAllPresets, 2), {{0, 1}}, {}, {0}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BatchRowPlans, ChoicesStoredChannelsAndRecordsInUse) {
    const ProgramData pd = projectOf({1, 3, 7, 15});
    EXPECT_EQ(BatchChannelChoices(pd), (std::vector<int>{1, 3, 7, 15}));
    EXPECT_TRUE(BatchChannelChoices(projectOf({1, 3}, 2)).empty()) << "station configuration";
    EXPECT_TRUE(BatchChannelChoices(ProgramData{}).empty());

    // The preset channel of a row is stored as 0, any other as its number.
    EXPECT_EQ(StoredBatchChannel(0, 1), 0);
    EXPECT_EQ(StoredBatchChannel(9, 15), 0);
    EXPECT_EQ(StoredBatchChannel(0, 6), 6) << "row 1's preset in row 0";
    EXPECT_EQ(StoredBatchChannel(10, 7), 7) << "added rows have no preset";

    // In use: rows showing their preset channel (0 and 9 here) and records
    // naming a channel; row 1's preset (6) is not in the project.
    const BatchRecordInUse inUse = BatchRecordsInUse(pd);
    EXPECT_TRUE(inUse(0, 0));
    EXPECT_TRUE(inUse(9, 0));
    EXPECT_FALSE(inUse(1, 0));
    EXPECT_FALSE(inUse(12, 0));
    EXPECT_TRUE(inUse(12, 3));
    // In use even though the project lacks channel 99: the stored number decides, not whether the
    // row can be shown.
    EXPECT_TRUE(inUse(1, 99));

    EXPECT_EQ(
        MissingBatchChannelText(99),
        QString::fromUtf8("Kanal 99 ist in diesem Projekt nicht vorhanden; die Zeile wird nicht angezeigt."));
}

TEST(BatchRun, StoredChannelFieldRoundTripsThroughARow) {
    const QLocale de(QLocale::German, QLocale::Germany);
    BatchRowState row;
    // The first limit lies above the second and the row still converts: the two are not checked
    // against each other.
    row.aMin = "50";
    row.aMax = "40";
    const auto rec = SettingFromRow(11, row, de, 7);
    ASSERT_TRUE(rec.has_value());
    EXPECT_EQ(rec->chan, 7);
    EXPECT_EQ(rec->index, 11);
    // Leaving out the last argument stores 0. The optional is read without a check because the
    // same row has just converted.
    EXPECT_EQ(SettingFromRow(3, row, de)->chan, 0) << "a row showing its preset";
}
