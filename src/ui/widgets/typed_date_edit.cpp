#include "ui/widgets/typed_date_edit.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

#include "data/value_list.h"

namespace lumivex {

namespace {
std::optional<QDate> valid(int y, int m, int d) {
    const QDate date(y, m, d);
    if (!date.isValid()) return std::nullopt;
    return date;
}

}  // namespace

std::optional<QDate> parseTypedDate(const QString& typed, const QLocale& locale) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return std::nullopt;
    // Day.month.year, one or two digits each for day and month; two year
    // digits are this century's.
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    if (const QRegularExpressionMatch m = dotted.match(text); m.hasMatch()) {
        int year = m.captured(3).toInt();
        if (m.captured(3).size() == 2) year += 2000;
        return valid(year, m.captured(2).toInt(), m.captured(1).toInt());
    }
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    if (const QRegularExpressionMatch m = iso.match(text); m.hasMatch())
        return valid(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QString shortForm = locale.dateFormat(QLocale::ShortFormat);
    for (const QString& format : {fourDigitYearShortDateFormat(locale), shortForm}) {
        QDate d = locale.toDate(text, format);
        if (!d.isValid()) continue;
        // Qt reads two year digits as 19yy.
        if (!format.contains(QStringLiteral("yyyy")) && d.year() < 2000) d = d.addYears(100);
        return d;
    }
    return std::nullopt;
}

bool couldBecomeDate(const QString& text) {
    static const QRegularExpression partial(QStringLiteral("^[0-9./\\- ]{0,10}$"));
    return partial.match(text).hasMatch();
}

QString typedDateProblem(const QString& typed, const QLocale& locale) {
    if (parseTypedDate(typed, locale)) return QString();
    const QString text = typed.trimmed();
    static const QRegularExpression dotted(QStringLiteral("^\\d{1,2}\\.\\d{1,2}\\.(\\d{2}|\\d{4})$"));
    if (dotted.match(text).hasMatch()) return QStringLiteral("Den %1 gibt es nicht.").arg(text);
    return QStringLiteral("„%1“ ist kein Datum (Tag.Monat.Jahr).").arg(text);
}

TypedDateEdit::TypedDateEdit(QWidget* parent) : QDateEdit(parent) {
    setKeyboardTracking(false);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { setNotTaken(false); });
}

void TypedDateEdit::setNotTaken(bool on) {
    if (on == m_notTaken) return;
    m_notTaken = on;
    if (on) {
        QPalette p = palette();
        p.setColor(QPalette::Base, QColor(0xFF, 0, 0));
        setPalette(p);
    } else {
        setPalette(QPalette());
        setAttribute(Qt::WA_SetPalette, false);
    }
    setProperty("invalid", on);
}

bool TypedDateEdit::refuseTypedText() {
    const QString text = lineEdit()->text();
    if (text == textFromDateTime(dateTime()) || parseTypedDate(text, locale())) return false;
    setNotTaken(true);
    emit dateNotTaken(typedDateProblem(text, locale()));
    return true;
}

QValidator::State TypedDateEdit::validate(QString& input, int& pos) const {
    if (parseTypedDate(input, locale())) return QValidator::Acceptable;
    if (couldBecomeDate(input)) return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void TypedDateEdit::fixup(QString& input) const {
    if (const std::optional<QDate> d = parseTypedDate(input, locale())) input = d->toString(displayFormat());
}

QDateTime TypedDateEdit::dateTimeFromText(const QString& text) const {
    if (const std::optional<QDate> d = parseTypedDate(text, locale())) return QDateTime(*d, time());
    return QDateEdit::dateTimeFromText(text);
}

void TypedDateEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The next click selects the whole date again, as the first did.
        m_selectOnClick = true;
        if (refuseTypedText())
            event->accept();
        else
            QDateEdit::keyPressEvent(event);
        return;
    }
    // Digits and separators are text: the date edit itself would take a
    // separator as a jump to the next part and type digits into one part.
    const QString t = event->text();
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    m_selectOnClick = false;  // typing first: the click afterwards places the cursor
    if (plain && t.size() == 1 && (t.at(0).isDigit() || QStringLiteral("./-").contains(t.at(0)))) {
        lineEdit()->insert(t);
        event->accept();
        return;
    }
    if (plain && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
        QCoreApplication::sendEvent(lineEdit(), &copy);
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void TypedDateEdit::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    // The whole date is selected when the focus comes, and again after the
    // first click (on its release, after the line edit placed its cursor):
    // where the window system reports the focus after the click, the first
    // does it, else the second. Back from the calendar the field stays as it is.
    if (event->reason() == Qt::PopupFocusReason) return;
    m_selectOnClick = true;
    QTimer::singleShot(0, lineEdit(), [edit = lineEdit()] { edit->selectAll(); });
}

void TypedDateEdit::focusOutEvent(QFocusEvent* event) {
    // Only a move to another control counts as leaving (not a menu or the
    // calendar popping up). The date edit would put its date back over a
    // text it cannot read; that text stays, marked.
    const bool leaving =
        event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
    if (leaving && refuseTypedText()) {
        QCoreApplication::sendEvent(lineEdit(), event);
        QWidget::focusOutEvent(event);
        return;
    }
    QDateEdit::focusOutEvent(event);
}

bool TypedDateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && m_selectOnClick) {
        m_selectOnClick = false;
        // After the line edit has placed its cursor for the click.
        QTimer::singleShot(0, lineEdit(), [edit = lineEdit()] { edit->selectAll(); });
    }
    return QDateEdit::eventFilter(watched, event);
}

}  // namespace lumivex
