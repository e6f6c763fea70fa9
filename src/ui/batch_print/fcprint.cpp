/*
 * Lets the user set up a list of diagrams, one per row, and prints them or writes them to a PDF in
 * one run. A row's state lies under the same index in m_rows (widgets), m_PrintChannels (channel,
 * 0 for none) and m_keptRecords (stored record of a row that is not shown), so these must change
 * together. The constructor builds rows from the project's presets, then LoadSettings lays the
 * stored file over them. Both buttons end in runBatch, which borrows the host's diagram and lets
 * events through, so m_running guards whatever would alter the rows or start a second run.
 */
#include "ui/batch_print/fcprint.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTimeEdit>
#include <algorithm>
#include <cmath>

#include "config/program_data.h"
#include "config/user_files.h"
#include "data/series_builders.h"
#include "printing/print_commands.h"
#include "series/series_appliers.h"
#include "ui/main_window/extras_dialogs.h"
#include "ui/widgets/twips.h"
#include "util/day_number.h"
#include "util/locale_number.h"
#include "util/save_failure.h"

namespace lumivex {
namespace {

// Positions are in twips. Row i starts at kRowTop + i * kRowStep, so row 9 starts at 4650 and ends
// at 4935, still above the lower line at 5310.
constexpr int kRowTop = 1410;
constexpr int kRowStep = 360;
constexpr int kRowHeight = 285;
// The design holds rows 0 .. 9; each row beyond moves the lower line, the
// buttons and the progress bar down by a row step and makes the window taller.
constexpr int kDesignRows = 10;
constexpr int kClientWidth = 9045;
constexpr int kClientHeight = 5835;
constexpr int kLowerLineY = 5310;
constexpr int kButtonTop = 5430;
constexpr int kPBarTop = 5460;

// The floor drops the time of day, so an afternoon value still gives its own date.
QDate dateOf(double dayNumber) {
    return toQDateTime(std::floor(dayNumber)).date();
}

// Rounds to the nearest minute because most minute fractions are not exact in binary, and
// truncating could show the minute before. For example 0.75 gives 1080 minutes, which is 18:00.
QTime timeOf(double fraction) {
    // 1.0 (24:00) shows as 00:00.
    const int minutes = int(std::lround(fraction * kMinutesPerDay)) % 1440;
    return QTime(minutes / 60, minutes % 60);
}

double dayNumberOfDate(const QDate& d) {
    return double(dayNumberOf(d.year(), d.month(), d.day()));
}

}  // namespace

// The order of the steps matters: the pickers must exist before setPeriod fills them, and the
// channel choices before buildRow copies them into each row's list. The stored settings come last
// because they replace, add or remove preset rows.
fCPrint::fCPrint(BatchWindowHost& host, const BatchPeriod& period, QWidget* parent,
                 const QString& settingsPath, MessageHandler messages)
    : QDialog(parent),
      messageHandler(std::move(messages)),
      m_host(host),
      m_period(period),
      m_settingsPath(settingsPath) {
    setWindowTitle(QStringLiteral("Sammeldruck"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPxNearest(kClientWidth), twipsToPxNearest(kClientHeight));
    buildWindow();

    // Form_Load: the period, the preset channels, the rows, the stored settings.
    setPeriod(period);
    // A channel the project does not have gets no row.
    m_presetChannels = BatchChannelsFor(m_host.programData());
    m_channelChoices = BatchChannelChoices(m_host.programData());
    m_PrintChannels = m_presetChannels;
    for (int i = 0; i < kBatchRows; ++i)
        if (m_PrintChannels[size_t(i)] != 0) buildRow(i, m_PrintChannels[size_t(i)]);
    relayout();
    updatePrintEnabled();
    LoadSettings();
}

fCPrint::~fCPrint() = default;

// Creates the controls that exist once, whatever the rows. Those below the rows get their places
// from relayout, which must therefore run before the window is shown.
void fCPrint::buildWindow() {
    auto label = [this](const QString& text, int left, int top, int width) {
        auto* l = new QLabel(text, this);
        l->setGeometry(twipsRectNearest(left, top, width, 255));
        return l;
    };
    label(QStringLiteral("Zeitraum von"), 180, 180 + 30, 1500);
    m_DTPicker = new QDateEdit(this);
    m_DTPicker1 = new QTimeEdit(this);
    label(QStringLiteral("bis"), 5280, 180 + 30, 400);
    m_DTPicker2 = new QDateEdit(this);
    m_DTPicker3 = new QTimeEdit(this);
    m_DTPicker->setGeometry(twipsRectNearest(1830, 180, 1545, 285));
    m_DTPicker1->setGeometry(twipsRectNearest(3420, 180, 1545, 285));
    m_DTPicker2->setGeometry(twipsRectNearest(5790, 180, 1545, 285));
    m_DTPicker3->setGeometry(twipsRectNearest(7380, 180, 1545, 285));
    for (QDateEdit* d : {m_DTPicker, m_DTPicker2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    for (QTimeEdit* t : {m_DTPicker1, m_DTPicker3}) t->setDisplayFormat(QStringLiteral("HH:mm"));
    // The pickers write each edit straight into m_period, which is what a run reads. Date and time
    // are kept apart, so changing one leaves the other as it was.
    connect(m_DTPicker, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { m_period.startDate = dayNumberOfDate(d); });
    connect(m_DTPicker2, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { m_period.endDate = dayNumberOfDate(d); });
    // The time is stored as a fraction of a day: 06:00 is 360 minutes and becomes 0.25.
    connect(m_DTPicker1, &QTimeEdit::timeChanged, this,
            [this](const QTime& t) { m_period.startTime = (t.hour() * 60 + t.minute()) / kMinutesPerDay; });
    connect(m_DTPicker3, &QTimeEdit::timeChanged, this,
            [this](const QTime& t) { m_period.endTime = (t.hour() * 60 + t.minute()) / kMinutesPerDay; });

    // m_lowerLine is overwritten on each pass and ends up pointing to the second line. The lower
    // one must stay last in the list, or relayout would move the upper line.
    for (int y : {660, kLowerLineY}) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(twipsToPxNearest(150), twipsToPxNearest(y) - 1, twipsToPxNearest(8940 - 150), 2);
        m_lowerLine = line;
    }
    label(QStringLiteral("Skalierung"), 2580, 870, 1800);
    label(QStringLiteral("auto      -      manuell"), 2580, 1110, 1900);
    label(QStringLiteral("Mittelung"), 4680, 870, 1200);
    label(QStringLiteral("Grenzwerte"), 6030, 870, 1800);
    // The three words of "anzeigen  grün  rot" each stand over their column:
    // spaced with blanks they would drift off their fields in other fonts.
    QLabel* show = label(QStringLiteral("anzeigen"), 6030, 1110, 1200);
    // Cut to the width of its text, since the 1200 twips given above would reach to 7230 and cover
    // the next caption, which starts at 6600.
    show->resize(show->sizeHint().width(), show->height());
    // Right-aligned over the same left edge and width as the limit field below it, so caption and
    // field end together at 7365.
    label(QStringLiteral("grün"), 6600, 1110, 765)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label(QStringLiteral("rot"), 7530, 1110, 765)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label(QStringLiteral("Ø"), 8640, 1080, 300);

    m_CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_SaveButton = new QPushButton(QStringLiteral("Speichern"), this);
    m_OKButton = new QPushButton(QStringLiteral("Drucken"), this);
    m_PdfButton = new QPushButton(QStringLiteral("PDF ..."), this);
    // Left of the buttons, where the progress bar shows during a run.
    m_AddRowButton = new QPushButton(QStringLiteral("Zeile hinzufügen"), this);
    m_RemoveRowButton = new QPushButton(QStringLiteral("Zeile entfernen"), this);
    m_OKButton->setDefault(true);
    connect(m_CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_SaveButton, &QPushButton::clicked, this, [this] { SaveSettings(); });
    connect(m_OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(m_PdfButton, &QPushButton::clicked, this, [this] { PdfButton_Click(); });
    connect(m_AddRowButton, &QPushButton::clicked, this, [this] { AddRow(); });
    connect(m_RemoveRowButton, &QPushButton::clicked, this, [this] { RemoveRow(); });

    m_PBar = new QProgressBar(this);
    m_PBar->setTextVisible(false);
    m_PBar->hide();
}

// Must follow every change to the set of rows. The shift depends on the highest row's index, not
// on the number of rows: with row 11 as the highest, (12 - 10) * 360 moves everything down by 720
// twips. With up to ten rows, or none at all, the shift is 0.
void fCPrint::relayout() {
    const int extra = std::max(0, highestRow() + 1 - kDesignRows) * kRowStep;
    m_lowerLine->move(twipsToPxNearest(150), twipsToPxNearest(kLowerLineY + extra) - 1);
    const int top = kButtonTop + extra;
    m_CancelButton->setGeometry(twipsRectNearest(5100, top, 1215, 375));
    m_SaveButton->setGeometry(twipsRectNearest(6420, top, 1215, 375));
    m_OKButton->setGeometry(twipsRectNearest(7740, top, 1215, 375));
    m_PdfButton->setGeometry(twipsRectNearest(3780, top, 1215, 375));
    m_AddRowButton->setGeometry(twipsRectNearest(180, top, 1695, 375));
    m_RemoveRowButton->setGeometry(twipsRectNearest(1965, top, 1695, 375));
    // The bar spans 180 to 4995, the same stretch as the two row buttons and the PDF button, so
    // runBatch hides those three while it shows.
    m_PBar->setGeometry(twipsRectNearest(180, kPBarTop + extra, 4815, 285));
    setFixedSize(twipsToPxNearest(kClientWidth), twipsToPxNearest(kClientHeight + extra));
}

// Fills slot i, which must be empty, since the pointers of an existing row would be overwritten
// while its widgets stayed in the window. chan must be a valid IniChan index. The dialog owns the
// widgets as their parent, and Row just points to them. The caller runs relayout and
// updatePrintEnabled afterwards.
void fCPrint::buildRow(int i, int chan) {
    const ProgramData& pd = m_host.programData();
    const ChanDef& c = pd.IniChan[size_t(chan)];
    const int top = kRowTop + i * kRowStep;
    const QLocale locale;
    Row& r = m_rows[size_t(i)];

    // The check box and beside it the row's channel, where the design has
    // the box with the channel's name as caption.
    r.chKanal = new QCheckBox(this);
    r.chKanal->setGeometry(twipsRectNearest(180, top, 225, kRowHeight));
    r.selKanal = new QComboBox(this);
    r.selKanal->setGeometry(twipsRectNearest(420, top - 15, 2175, 315));
    for (int n : m_channelChoices) r.selKanal->addItem(pd.IniChan[size_t(n)].Name, n);
    // Selected before the handler below is connected, because that handler writes to aMin and
    // aMax, which do not exist yet. A channel that is not among the choices leaves the list
    // without a selection.
    r.selKanal->setCurrentIndex(r.selKanal->findData(chan));
    // Long names stay readable in the open list and, shown cut in the closed
    // one, in its tool tip.
    r.selKanal->view()->setMinimumWidth(r.selKanal->view()->sizeHintForColumn(0) + twipsToPxNearest(300));
    r.selKanal->setToolTip(r.selKanal->currentText());
    r.chAuto = new QCheckBox(this);
    r.chAuto->setGeometry(twipsRectNearest(2640, top, 225, kRowHeight));
    r.tMin = new QLineEdit(QStringLiteral("0"), this);
    r.tMin->setGeometry(twipsRectNearest(3000, top, 645, kRowHeight));
    r.strich = new QLabel(QStringLiteral("-"), this);
    r.strich->setGeometry(twipsRectNearest(3720, top, 105, kRowHeight));
    r.tMax = new QLineEdit(QStringLiteral("100"), this);
    r.tMax->setGeometry(twipsRectNearest(3840, top, 645, kRowHeight));
    r.selInterval = new QComboBox(this);
    r.selInterval->setGeometry(twipsRectNearest(4650, top - 15, 1245, 315));
    for (const IntervalEntry& it : kIntervals) r.selInterval->addItem(QString::fromUtf8(it.text), it.minutes);
    r.chShowLines = new QCheckBox(this);
    r.chShowLines->setGeometry(twipsRectNearest(6180, top, 225, kRowHeight));
    r.aMin = new QLineEdit(localeNumberText(c.Limit1, locale), this);
    r.aMin->setGeometry(twipsRectNearest(6600, top, 765, kRowHeight));
    r.aMax = new QLineEdit(localeNumberText(c.Limit2, locale), this);
    r.aMax->setGeometry(twipsRectNearest(7530, top, 765, kRowHeight));
    r.chShowMittel = new QCheckBox(this);
    r.chShowMittel->setGeometry(twipsRectNearest(8610, top, 225, kRowHeight));

    // The enabling rules follow every state change, also those from code.
    connect(r.chKanal, &QCheckBox::toggled, this, [this] { updatePrintEnabled(); });
    // Another channel brings its own limits, as opening the window does.
    connect(r.selKanal, &QComboBox::currentIndexChanged, this, [this, i] {
        const Row& row = m_rows[size_t(i)];
        const int n = row.selKanal->currentData().toInt();
        if (n <= 0) return;
        m_PrintChannels[size_t(i)] = n;
        row.selKanal->setToolTip(row.selKanal->currentText());
        const ChanDef& def = m_host.programData().IniChan[size_t(n)];
        row.aMin->setText(localeNumberText(def.Limit1, QLocale()));
        row.aMax->setText(localeNumberText(def.Limit2, QLocale()));
    });
    // r is captured by value, which copies the widget pointers. All eleven are set by now, and the
    // connection ends when the check box is deleted with its row, so the copy is not used after
    // that.
    connect(r.chAuto, &QCheckBox::toggled, this, [r](bool on) {
        r.tMin->setEnabled(!on);
        r.tMax->setEnabled(!on);
    });
    connect(r.chShowLines, &QCheckBox::toggled, this, [r](bool on) {
        r.aMin->setEnabled(on);
        r.aMax->setEnabled(on);
    });
    // These defaults are set after the connections, so the enabling rules run for them. Ticking
    // the row also enables the print buttons through updatePrintEnabled.
    r.chKanal->setChecked(true);
    r.chAuto->setChecked(true);
    r.tMin->setEnabled(false);
    r.tMax->setEnabled(false);
    r.selInterval->setCurrentIndex(0);
    r.chShowLines->setChecked(true);
    r.chShowMittel->setChecked(false);
    // Qt does not show a child that is added to an already visible window by itself, which is the
    // case for rows from AddRow.
    for (QWidget* wd :
         std::initializer_list<QWidget*>{r.chKanal, r.selKanal, r.chAuto, r.tMin, r.strich, r.tMax,
                                         r.selInterval, r.chShowLines, r.aMin, r.aMax, r.chShowMittel})
        wd->show();
    // The first selection was made before the handler was connected, so the channel has to be
    // recorded here.
    m_PrintChannels[size_t(i)] = chan;
}

// Does nothing for an empty slot, so LoadSettings can call it for every row without a channel.
// Deleting a widget also removes it from the dialog and drops its connections.
void fCPrint::destroyRow(int i) {
    Row& r = m_rows[size_t(i)];
    if (!r.exists()) return;
    for (QWidget* wd :
         std::initializer_list<QWidget*>{r.chKanal, r.selKanal, r.chAuto, r.tMin, r.strich, r.tMax,
                                         r.selInterval, r.chShowLines, r.aMin, r.aMax, r.chShowMittel})
        delete wd;
    // Needed right after the deletes: exists() and everything built on it would otherwise go on
    // using dangling pointers.
    r = Row{};
    m_PrintChannels[size_t(i)] = 0;
}

// Changing the selection runs the row's handler, which replaces the limits with the channel's own;
// selecting the same channel again emits nothing and keeps them. Callers that want other limits
// must set them afterwards.
void fCPrint::setRowChannel(int i, int chan) {
    Row& r = m_rows[size_t(i)];
    r.selKanal->setCurrentIndex(r.selKanal->findData(chan));
    m_PrintChannels[size_t(i)] = chan;
}

// Goes past the highest shown row and also past the highest slot with a kept record, so that a new
// row never takes the place of a stored one that is not shown. With rows up to 9 and a record kept
// for 11 the result is 12. A result of kBatchRows means there is no room left.
int fCPrint::nextFreeRow() const {
    int last = highestRow();
    for (int i = kBatchRows - 1; i > last; --i)
        if (m_keptRecords[size_t(i)]) last = i;
    return last + 1;
}

// Rows go from the end only, and a row that stems from the project's presets stays. Without any
// row the index is -1, which has to be tested before it is used.
bool fCPrint::lastRowRemovable() const {
    const int last = highestRow();
    return last >= 0 && m_presetChannels[size_t(last)] == 0;
}

// The guards repeat the button's enabling conditions, so a call from code is held to them as well.
// The new row starts with the first channel choice, and its list lets the user pick another.
void fCPrint::AddRow() {
    if (m_running || m_channelChoices.empty()) return;
    const int i = nextFreeRow();
    if (i >= kBatchRows) return;
    buildRow(i, m_channelChoices.front());
    relayout();
    updatePrintEnabled();
}

// updatePrintEnabled has to look again afterwards, since the row that is now last may be a preset
// one that cannot be removed.
void fCPrint::RemoveRow() {
    if (m_running || !lastRowRemovable()) return;
    destroyRow(highestRow());
    relayout();
    updatePrintEnabled();
}

// Returns an index, not a count: there can be empty slots below it, where a row's channel is not
// in the project. The result is -1 when no row exists.
int fCPrint::highestRow() const {
    for (int i = kBatchRows - 1; i >= 0; --i)
        if (m_rows[size_t(i)].exists()) return i;
    return -1;
}

// The result has an entry for every slot, so its index is the row number even with gaps. An empty
// slot is reported as unticked.
std::vector<BatchRowState> fCPrint::rowStates() const {
    std::vector<BatchRowState> out(kBatchRows);
    for (int i = 0; i < kBatchRows; ++i) {
        const Row& r = m_rows[size_t(i)];
        BatchRowState& s = out[size_t(i)];
        if (!r.exists()) {
            s.chKanal = false;
            continue;
        }
        s.chKanal = r.chKanal->isChecked();
        s.chAuto = r.chAuto->isChecked();
        s.tMin = r.tMin->text();
        s.tMax = r.tMax->text();
        // The list position is turned into the interval's code, and LoadSettings uses
        // IntervalPositionOfCode for the way back.
        s.selInterval = IntervalCodeAt(r.selInterval->currentIndex());
        s.chShowLines = r.chShowLines->isChecked();
        s.aMin = r.aMin->text();
        s.aMax = r.aMax->text();
        s.chShowMittel = r.chShowMittel->isChecked();
    }
    return out;
}

// The signals are blocked so that showing the period does not write it back in the pickers'
// coarser form. An end time of 1.0 shows as 00:00 and would return as 0.0, ending the period a day
// early. The exact values thus hold until the user edits a field.
void fCPrint::setPeriod(const BatchPeriod& p) {
    m_period = p;
    const QSignalBlocker b0(m_DTPicker), b1(m_DTPicker1), b2(m_DTPicker2), b3(m_DTPicker3);
    m_DTPicker->setDate(dateOf(p.startDate));
    m_DTPicker1->setTime(timeOf(p.startTime));
    m_DTPicker2->setDate(dateOf(p.endDate));
    m_DTPicker3->setTime(timeOf(p.endTime));
}

// The one place that derives the buttons' state from the rows and m_running. It must run after
// either of them changes.
void fCPrint::updatePrintEnabled() {
    bool any = false;
    for (const Row& r : m_rows) any = any || (r.exists() && r.chKanal->isChecked());
    // While a run lasts "Drucken" stays disabled, whatever the boxes say.
    m_OKButton->setEnabled(any && !m_running);
    m_PdfButton->setEnabled(any && !m_running);
    m_AddRowButton->setEnabled(!m_running && !m_channelChoices.empty() && nextFreeRow() < kBatchRows);
    m_RemoveRowButton->setEnabled(!m_running && lastRowRemovable());
}

// A path given to the constructor serves for both reading and writing. Without one, reading also
// takes the current folder into account, while writing uses the user's folder alone.
QString fCPrint::settingsReadPath() const {
    return m_settingsPath.isEmpty() ? batchSettingsReadPath(userConfigFolder(), QDir::currentPath())
                                    : m_settingsPath;
}

QString fCPrint::settingsWritePath() const {
    return m_settingsPath.isEmpty() ? batchSettingsWritePath(userConfigFolder()) : m_settingsPath;
}

// A handler given by the caller replaces the modal box, so messages then do not wait for a click.
// It receives the title as passed, even when empty; the program's name is filled in for the box
// alone.
void fCPrint::message(const QString& text, const QString& title) {
    if (messageHandler) {
        messageHandler(text, title);
        return;
    }
    QMessageBox::information(this, title.isEmpty() ? QStringLiteral("Lumivex") : title, text);
}

// Lays the stored settings over the rows that are there. If there is nothing to read, the method
// ends without a message and the preset rows stay.
void fCPrint::LoadSettings() {
    const ProgramData& pd = m_host.programData();
    const auto read = readBatchSettingsFile(settingsReadPath(), BatchRecordsInUse(pd));
    if (!read) return;
    // A damaged file is rejected whole: every row keeps its presets.
    if (!read->ok()) {
        message(QStringLiteral("Fehler beim Laden der Einstellungen."));
        return;
    }
    const BatchSettings& stored = read->value();
    const BatchRowPlan plan = PlanBatchRows(pd, &stored);
    const QLocale locale;
    for (int i = 0; i < kBatchRows; ++i) {
        // Assigned for every row, so a record kept from an earlier load is cleared too.
        // SaveSettings writes these records back, and nextFreeRow keeps their slots free.
        m_keptRecords[size_t(i)] =
            plan.hidden[size_t(i)] ? std::optional<PrintSetting>(stored[size_t(i)]) : std::nullopt;
        const int chan = plan.channels[size_t(i)];
        if (chan == 0) {
            destroyRow(i);
            continue;
        }
        if (m_rows[size_t(i)].exists())
            setRowChannel(i, chan);
        else
            buildRow(i, chan);
        // After the channel, whose change fills in its limits: the stored limits win.
        Row& r = m_rows[size_t(i)];
        const BatchRowState s = RowFromSetting(stored[size_t(i)], locale);
        // The ticks switch the fields on or off through the row's handlers. The texts below are
        // set even in disabled fields, so a stored manual range is there again when the automatic
        // scale is switched off.
        r.chKanal->setChecked(s.chKanal);
        r.chAuto->setChecked(s.chAuto);
        r.chShowLines->setChecked(s.chShowLines);
        r.chShowMittel->setChecked(s.chShowMittel);
        r.tMin->setText(s.tMin);
        r.tMax->setText(s.tMax);
        r.aMin->setText(s.aMin);
        r.aMax->setText(s.aMax);
        r.selInterval->setCurrentIndex(IntervalPositionOfCode(s.selInterval));
    }
    relayout();
    updatePrintEnabled();
    // Reported once, after all rows are in place, with one line for each channel instead of a box
    // for each.
    if (!plan.missingChannels.empty()) {
        QStringList lines;
        for (int n : plan.missingChannels) lines << MissingBatchChannelText(n);
        message(lines.join(u'\n'));
    }
}

// The whole set is collected before anything is written, so a row that cannot be converted leaves
// the file as it was.
void fCPrint::SaveSettings() {
    const QLocale locale;
    const std::vector<BatchRowState> states = rowStates();
    BatchSettings s{};
    for (int i = 0; i < kBatchRows; ++i) {
        if (!m_rows[size_t(i)].exists()) {
            // A hidden row keeps what the file held for it.
            if (m_keptRecords[size_t(i)]) {
                s[size_t(i)] = *m_keptRecords[size_t(i)];
                // The record's index is set to the slot it is written to, whatever the file held
                // there.
                s[size_t(i)].index = i;
            }
            continue;
        }
        const auto rec =
            SettingFromRow(i, states[size_t(i)], locale, StoredBatchChannel(i, m_PrintChannels[size_t(i)]));
        if (!rec) return;  // a field that is no number: nothing written, no message
        s[size_t(i)] = *rec;
    }
    // The user's own folder is made on the first save; any other folder
    // (a path given by the caller) must exist.
    const QString path = settingsWritePath();
    if (m_settingsPath.isEmpty() && !QDir().mkpath(QFileInfo(path).absolutePath())) {
        message(SaveFailedText(path, QStringLiteral("Der Ordner kann nicht angelegt werden.")));
        return;
    }
    // A failed write ends here with its reason, so the message that the settings were saved
    // appears only after a successful one.
    if (const Status st = writeBatchSettingsFile(path, s); !st) {
        message(SaveFailedText(path, st.error().message));
        return;
    }
    message(QStringLiteral("Die Einstellungen wurden gespeichert."));
}

// The printer is checked before the run starts, so without one neither the rows nor the host's
// diagram are touched.
void fCPrint::OKButton_Click() {
    if (m_running) return;
    if (!PrinterCheck()) {
        message(QString::fromLatin1(kDriverMissingText), QString::fromLatin1(kDriverMissingTitle));
        return;
    }
    runBatch(PrintTarget::printer(CurrentPrinterName()));
}

// A path that is passed in skips the file dialog. If it is still empty after the dialog, the user
// has cancelled and nothing happens.
void fCPrint::PdfButton_Click(const QString& pdfPath) {
    if (m_running) return;
    QString path = pdfPath;
    if (path.isEmpty()) {
        // As the main window's PDF dialog: its folder, a name with the
        // project and the period, the extension added when it is missing.
        const QString name =
            SuggestedFileName(FileNameProject(m_host.programData()), QStringLiteral("Sammeldruck"),
                              m_period.startDate + m_period.startTime, m_period.endDate + m_period.endTime,
                              QStringLiteral(".pdf"));
        path = AskSaveFileName(this, QStringLiteral("Sammeldruck als PDF speichern"), kPdfFileFilter,
                               QStringLiteral("pdf"), name);
        if (path.isEmpty()) return;
    }
    runBatch(PrintTarget::pdf(path));
}

// Common path of printer and PDF. Each call of setOverrideCursor needs its own
// restoreOverrideCursor, because Qt keeps override cursors on a stack; the early return for a bad
// period therefore restores it too, ahead of the message.
void fCPrint::runBatch(const PrintTarget& target) {
    if (m_running) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_progressTrace.clear();
    // An empty period, where start equals end, is refused like a reversed one.
    if (m_period.start() >= m_period.end()) {
        QApplication::restoreOverrideCursor();
        message(QStringLiteral("Bitte überprüfen Sie die Angabe des Zeitraums!"));
        return;
    }
    // Must be set before the first processEvents, which can deliver clicks that are already
    // waiting. The button handlers and the row methods test it.
    m_running = true;
    m_OKButton->setEnabled(false);
    m_PdfButton->hide();
    m_AddRowButton->hide();
    m_RemoveRowButton->hide();
    // Shows a full bar until the run reports its first maximum.
    m_PBar->setRange(0, 1);
    m_PBar->setValue(1);
    m_PBar->show();
    QCoreApplication::processEvents();

    // Without a window in the environment, LoadDiagram cannot fall back on the main window's
    // settings and does not write a channel's limit presets into its limit boxes.
    SeriesEnv env{m_host.programData(), m_host.diagram(), nullptr, m_host.readAcrossYears()};
    // Copies: the rows may change while the run lets events through.
    const PrintChannelArray channels = m_PrintChannels;
    const BatchPrintResult res = BatchPrintTo(env, channels, rowStates(), m_period.start(), m_period.end(),
                                              QLocale(), target, [this](int maximum, int value) {
                                                  // The maximum is kept at 1 or more because Qt shows
                                                  // a range of 0 to 0 as a busy indicator. A negative
                                                  // value sets just the range and is not recorded in
                                                  // m_progressTrace.
                                                  m_PBar->setRange(0, std::max(maximum, 1));
                                                  if (value >= 0) {
                                                      m_PBar->setValue(value);
                                                      m_progressTrace.push_back(value);
                                                  }
                                                  // Lets the bar repaint during the run, which works
                                                  // on the window's own thread.
                                                  QCoreApplication::processEvents();
                                              });

    // Cleared before updatePrintEnabled, which would otherwise leave the buttons disabled.
    m_running = false;
    m_PBar->hide();
    m_PdfButton->show();
    m_AddRowButton->show();
    m_RemoveRowButton->show();
    updatePrintEnabled();
    // The run has drawn its channels on the host's diagram, so the main window has to load its own
    // again. The wait cursor stays until that is done.
    m_host.reloadMainWindow();
    QApplication::restoreOverrideCursor();
    // A bad field ends the run silently; a job that did not come out (a
    // printer that went away, a PDF that cannot be written) is said.
    if (!res.job.ok()) message(res.job.error().message);
}

}  // namespace lumivex
