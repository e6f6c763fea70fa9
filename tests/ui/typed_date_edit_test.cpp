/*
 * Checks typed date entry at two levels. The parsing functions are tried first with plain strings
 * and a locale: one reads a finished text, one says whether an unfinished text may still become a
 * date, and one words the reason for a refusal. The widget tests then send real clicks and keys to
 * a TypedDateEdit and watch its date, its text and its signals. Typing alone leaves the date as it
 * was; Return or leaving the field takes it, and a text that is no date stays in the field marked
 * as not taken.
 */
#include "ui/widgets/typed_date_edit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace lumivex {
namespace {

struct ParseCase {
    const char* name;
    const char* locale;
    const char* text;
    QDate date;  // invalid: no date
};
class ParseTypedDate : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTypedDate, ReadsWhatUsersType) {
    const ParseCase& c = GetParam();
    const std::optional<QDate> d =
        parseTypedDate(QString::fromUtf8(c.text), QLocale(QString::fromLatin1(c.locale)));
    // Comparing presence first makes the dereference below valid and covers the rows that expect
    // no date, which are given as an invalid QDate. The streamed text shows what was read instead.
    ASSERT_EQ(d.has_value(), c.date.isValid()) << (d ? d->toString(Qt::ISODate).toStdString() : "none");
    if (d) EXPECT_EQ(*d, c.date);
}

// The dotted form is read as day first under en_US too, while the slashed form there is month
// first, so 3/15/24 is 15 March.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTypedDate,
    ::testing::Values(ParseCase{"full_german", "de_DE", "15.03.2024", QDate(2024, 3, 15)},
                      ParseCase{"single_digits", "de_DE", "1.3.2024", QDate(2024, 3, 1)},
                      ParseCase{"two_digit_year_is_this_century", "de_DE", "01.03.24", QDate(2024, 3, 1)},
                      ParseCase{"blanks_around", "de_DE", " 31.12.2025 ", QDate(2025, 12, 31)},
                      ParseCase{"iso", "de_DE", "2024-03-15", QDate(2024, 3, 15)},
                      ParseCase{"no_such_day", "de_DE", "31.02.2024", QDate()},
                      ParseCase{"half_typed", "de_DE", "15.03.", QDate()},
                      ParseCase{"letters", "de_DE", "morgen", QDate()},
                      ParseCase{"us_short_form", "en_US", "3/15/24", QDate(2024, 3, 15)},
                      ParseCase{"us_short_form_four_digits", "en_US", "3/15/2024", QDate(2024, 3, 15)},
                      ParseCase{"dotted_also_under_us", "en_US", "15.03.2024", QDate(2024, 3, 15)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CouldBecomeDate, DigitsAndSeparatorsOnly) {
    // The empty text must pass, because a field is empty for a moment when its old content is
    // deleted before typing.
    EXPECT_TRUE(couldBecomeDate(QString()));
    EXPECT_TRUE(couldBecomeDate(QStringLiteral("15.0")));
    EXPECT_TRUE(couldBecomeDate(QStringLiteral("3/15/")));
    EXPECT_FALSE(couldBecomeDate(QStringLiteral("15.x")));
    // A fourth group is refused even though it consists of digits and dots, since a date has three
    // parts.
    EXPECT_FALSE(couldBecomeDate(QStringLiteral("15.03.2024.1")));
}

TEST(TypedDateProblem, SaysWhyATextIsNoDate) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(typedDateProblem(QStringLiteral("15.03.2024"), german), QString());
    // A complete text with an impossible day gets a different message from a text that is not a
    // full date, so the user learns which of the two to mend.
    EXPECT_EQ(typedDateProblem(QStringLiteral("31.02.2026"), german),
              QStringLiteral("Den 31.02.2026 gibt es nicht."));
    EXPECT_EQ(typedDateProblem(QStringLiteral("15.12."), german),
              QStringLiteral("„15.12.“ ist kein Datum (Tag.Monat.Jahr)."));
}

class TypedDateEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the widgets are created, so that they start with German as their default
        // locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The date field beside another field that has the focus, as in a window.
        host = std::make_unique<QWidget>();
        // The host owns both fields through Qt's parent link, so the raw pointers stay valid as
        // long as host does and must not be deleted.
        edit = new TypedDateEdit(host.get());
        edit->setGeometry(0, 0, 120, 24);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setCalendarPopup(true);
        // 10.12.2026 is the date the tests later compare with to show that nothing was taken.
        edit->setDate(QDate(2026, 12, 10));
        other = new QLineEdit(host.get());
        other->setGeometry(0, 30, 120, 24);
        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        // Focus starts elsewhere so that the first click really enters the date field, as the
        // selection made on entry is part of what is tested.
        other->setFocus(Qt::OtherFocusReason);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    // A single click into the day part, as a user gives it.
    void clickIntoTheDay() {
        QLineEdit* line = edit->findChild<QLineEdit*>();
        // The click goes to the inner line edit. Six pixels from its left edge lies within the
        // leading "dd" part, at half height.
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(6, line->height() / 2));
        QApplication::processEvents();
    }
    std::unique_ptr<QWidget> host;
    TypedDateEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(TypedDateEditTest, TypedDateAfterOneClickIsTakenOnReturnOnly) {
    // The spy is created after SetUp has set the start date, so the count begins at zero.
    QSignalSpy changes(edit, &QDateEdit::dateChanged);
    clickIntoTheDay();
    QTest::keyClicks(edit, "15.03.2024");
    EXPECT_EQ(changes.count(), 0) << "nothing is taken while typing";
    EXPECT_EQ(edit->date(), QDate(2026, 12, 10));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->date(), QDate(2024, 3, 15));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("15.03.2024"));
}

TEST_F(TypedDateEditTest, HalfTypedDateIsNotTakenButKeptRedWithTheReason) {
    QSignalSpy changes(edit, &QDateEdit::dateChanged);
    QSignalSpy refusals(edit, &TypedDateEdit::dateNotTaken);
    clickIntoTheDay();
    QTest::keyClicks(edit, "15.0");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->date(), QDate(2026, 12, 10));
    EXPECT_EQ(edit->text(), QStringLiteral("15.0")) << "the typed text stays to be mended";
    EXPECT_TRUE(edit->notTaken());
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_EQ(refusals[0].at(0).toString(), QStringLiteral("„15.0“ ist kein Datum (Tag.Monat.Jahr)."));
    // Return never reports another date.
    for (const QList<QVariant>& c : changes) EXPECT_EQ(c.at(0).toDate(), QDate(2026, 12, 10));

    // Mended and confirmed: taken, the mark gone.
    QTest::keyClicks(edit, "3.2026");
    EXPECT_FALSE(edit->notTaken()) << "editing takes the mark away";
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->date(), QDate(2026, 3, 15));
}

// The field keeps the focus after Return; the next click selects the whole
// date again, so that a new date typed replaces it (it was dropped, typed
// into the old text).
TEST_F(TypedDateEditTest, ClickAfterReturnSelectsTheWholeDateForTheNextOne) {
    clickIntoTheDay();
    QTest::keyClicks(edit, "15.12.2026");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(edit->date(), QDate(2026, 12, 15));
    ASSERT_TRUE(edit->hasFocus());
    clickIntoTheDay();
    QTest::keyClicks(edit, "1.3.25");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->date(), QDate(2025, 3, 1));
    EXPECT_FALSE(edit->notTaken());
}

TEST_F(TypedDateEditTest, ShortFormIsTakenWhenTheFieldIsLeft) {
    clickIntoTheDay();
    QTest::keyClicks(edit, "1.3.24");
    // No Return is sent here; moving the focus alone has to confirm the text, and 24 is read as
    // 2024.
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(edit->date(), QDate(2024, 3, 1));
}

}  // namespace
}  // namespace lumivex
