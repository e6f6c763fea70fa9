#pragma once

#include <QDateEdit>
#include <QLocale>
#include <QString>
#include <optional>

namespace lumivex {

// A date as a user types it: "15.03.2024", "1.3.2024", "01.03.24" (a two-digit
// year is 20yy), the locale's short form with two or four year digits, or
// ISO "2024-03-15". nullopt for anything else, an impossible day included.
std::optional<QDate> parseTypedDate(const QString& text, const QLocale& locale = QLocale());

// Whether text can still become a date by typing on: digits and the date
// separators only, not longer than a date.
bool couldBecomeDate(const QString& text);

// Why a typed text is no date, in the window's words ("" for a date):
// "Den 31.02.2026 gibt es nicht." for day, month and year that make no day,
// "„15.12.“ ist kein Datum (Tag.Monat.Jahr)." for anything else.
QString typedDateProblem(const QString& text, const QLocale& locale = QLocale());

// A date picker that takes a typed date. A click into the field selects the
// whole date, so typing replaces it, also a click after Return while the
// field keeps the focus; the typed text is taken on Return or when the field
// is left, never on each key stroke. A text that is no date is not taken and
// not dropped either: it stays in the field, the field turns red and
// dateNotTaken says why, until the text is edited again. The arrows, the
// calendar and the keys up/down work as in any date edit.
class TypedDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TypedDateEdit(QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    // Whether the field shows a typed text that was not taken (red).
    bool notTaken() const { return m_notTaken; }
    // The mark taken away: for the program, whose own write of a date
    // (setDate) replaces the text without telling the field.
    void clearNotTaken() { setNotTaken(false); }

signals:
    // A typed text was not taken on Return or on leaving the field; reason
    // as typedDateProblem gives it.
    void dateNotTaken(const QString& reason);

protected:
    QDateTime dateTimeFromText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The typed text when it is no date: marks the field and says why;
    // false (nothing done) for a date or the date already shown.
    bool refuseTypedText();
    void setNotTaken(bool on);

    bool m_selectOnClick = false;
    bool m_notTaken = false;
};

}  // namespace lumivex
