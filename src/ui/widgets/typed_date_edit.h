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

// A date picker that takes a typed date. A click into the field selects the
// whole date, so typing replaces it; the typed text is taken on Return or
// when the field is left, never on each key stroke, and a text that is no
// date then gives the field its previous date back (nothing changes). The
// arrows, the calendar and the keys up/down work as in any date edit.
class TypedDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TypedDateEdit(QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    QDateTime dateTimeFromText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_selectOnClick = false;
};

}  // namespace lumivex
