#include "ui/batch_print/fcprint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <cmath>

#include "config/program_data.h"
#include "data/series_builders.h"
#include "series/series_appliers.h"
#include "printing/print_commands.h"
#include "util/day_number.h"
#include "util/locale_number.h"

namespace lumivex {
namespace {

// Design positions are in twips; 15 twips make a pixel at 96 dpi.
int px(int twips) { return int(std::lround(twips / 15.0)); }
QRect twipRect(int left, int top, int width, int height) { return QRect(px(left), px(top), px(width), px(height)); }

constexpr int kRowTop = 1410;
constexpr int kRowStep = 360;
constexpr int kRowHeight = 285;

QDate dateOf(double dayNumber) { return toQDateTime(std::floor(dayNumber)).date(); }

QTime timeOf(double fraction) {
    // 1.0 (24:00) shows as 00:00.
    const int minutes = int(std::lround(fraction * kMinutesPerDay)) % 1440;
    return QTime(minutes / 60, minutes % 60);
}

double dayNumberOfDate(const QDate& d) { return double(dayNumberOf(d.year(), d.month(), d.day())); }

}  // namespace

fCPrint::fCPrint(BatchWindowHost& host, const BatchPeriod& period, QWidget* parent, const QString& settingsPath,
                 MessageHandler messages)
    : QDialog(parent), messageHandler(std::move(messages)), m_host(host), m_period(period), m_settingsPath(settingsPath) {
    setWindowTitle(QStringLiteral("Sammeldruck"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(9045), px(5835));
    buildWindow();

    // Form_Load: the period, the preset channels, the rows, the stored settings.
    setPeriod(period);
    // A channel the project does not have gets no row.
    m_PrintChannels = BatchChannelsFor(m_host.programData());
    for (int i = 0; i < kBatchRows; ++i)
        if (m_PrintChannels[size_t(i)] != 0) buildRow(i, m_PrintChannels[size_t(i)]);
    updatePrintEnabled();
    LoadSettings();
}

fCPrint::~fCPrint() = default;

void fCPrint::buildWindow() {
    auto label = [this](const QString& text, int left, int top, int width) {
        auto* l = new QLabel(text, this);
        l->setGeometry(twipRect(left, top, width, 255));
        return l;
    };
    label(QStringLiteral("Zeitraum von"), 180, 180 + 30, 1500);
    m_DTPicker = new QDateEdit(this);
    m_DTPicker1 = new QTimeEdit(this);
    label(QStringLiteral("bis"), 5280, 180 + 30, 400);
    m_DTPicker2 = new QDateEdit(this);
    m_DTPicker3 = new QTimeEdit(this);
    m_DTPicker->setGeometry(twipRect(1830, 180, 1545, 285));
    m_DTPicker1->setGeometry(twipRect(3420, 180, 1545, 285));
    m_DTPicker2->setGeometry(twipRect(5790, 180, 1545, 285));
    m_DTPicker3->setGeometry(twipRect(7380, 180, 1545, 285));
    for (QDateEdit* d : {m_DTPicker, m_DTPicker2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    for (QTimeEdit* t : {m_DTPicker1, m_DTPicker3}) t->setDisplayFormat(QStringLiteral("HH:mm"));
    connect(m_DTPicker, &QDateEdit::dateChanged, this, [this](const QDate& d) { m_period.startDate = dayNumberOfDate(d); });
    connect(m_DTPicker2, &QDateEdit::dateChanged, this, [this](const QDate& d) { m_period.endDate = dayNumberOfDate(d); });
    connect(m_DTPicker1, &QTimeEdit::timeChanged, this,
            [this](const QTime& t) { m_period.startTime = (t.hour() * 60 + t.minute()) / kMinutesPerDay; });
    connect(m_DTPicker3, &QTimeEdit::timeChanged, this,
            [this](const QTime& t) { m_period.endTime = (t.hour() * 60 + t.minute()) / kMinutesPerDay; });

    for (int y : {660, 5310}) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(px(150), px(y) - 1, px(8940 - 150), 2);
    }
    label(QStringLiteral("Skalierung"), 2580, 870, 1800);
    label(QStringLiteral("auto      -      manuell"), 2580, 1110, 1900);
    label(QStringLiteral("Mittelung"), 4680, 870, 1200);
    label(QStringLiteral("Grenzwerte"), 6030, 870, 1800);
    // The three words of "anzeigen  grün  rot" each stand over their column:
    // spaced with blanks they would drift off their fields in other fonts.
    QLabel* show = label(QStringLiteral("anzeigen"), 6030, 1110, 1200);
    show->resize(show->sizeHint().width(), show->height());
    label(QStringLiteral("grün"), 6600, 1110, 765)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label(QStringLiteral("rot"), 7530, 1110, 765)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label(QStringLiteral("Ø"), 8640, 1080, 300);

    m_CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_SaveButton = new QPushButton(QStringLiteral("Speichern"), this);
    m_OKButton = new QPushButton(QStringLiteral("Drucken"), this);
    m_PdfButton = new QPushButton(QStringLiteral("PDF ..."), this);
    m_CancelButton->setGeometry(twipRect(5100, 5430, 1215, 375));
    m_SaveButton->setGeometry(twipRect(6420, 5430, 1215, 375));
    m_OKButton->setGeometry(twipRect(7740, 5430, 1215, 375));
    // Beside the buttons, where the progress bar shows during a run.
    m_PdfButton->setGeometry(twipRect(3780, 5430, 1215, 375));
    m_OKButton->setDefault(true);
    connect(m_CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_SaveButton, &QPushButton::clicked, this, [this] { SaveSettings(); });
    connect(m_OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(m_PdfButton, &QPushButton::clicked, this, [this] { PdfButton_Click(); });

    m_PBar = new QProgressBar(this);
    m_PBar->setGeometry(twipRect(180, 5460, 4815, 285));
    m_PBar->setTextVisible(false);
    m_PBar->hide();
}

void fCPrint::buildRow(int i, int chan) {
    const ProgramData& pd = m_host.programData();
    const ChanDef& c = pd.IniChan[size_t(chan)];
    const int top = kRowTop + i * kRowStep;
    const QLocale locale;
    Row& r = m_rows[size_t(i)];

    r.chKanal = new QCheckBox(c.Name, this);
    r.chKanal->setGeometry(twipRect(180, top, 2325, kRowHeight));
    r.chAuto = new QCheckBox(this);
    r.chAuto->setGeometry(twipRect(2640, top, 225, kRowHeight));
    r.tMin = new QLineEdit(QStringLiteral("0"), this);
    r.tMin->setGeometry(twipRect(3000, top, 645, kRowHeight));
    r.strich = new QLabel(QStringLiteral("-"), this);
    r.strich->setGeometry(twipRect(3720, top, 105, kRowHeight));
    r.tMax = new QLineEdit(QStringLiteral("100"), this);
    r.tMax->setGeometry(twipRect(3840, top, 645, kRowHeight));
    r.selInterval = new QComboBox(this);
    r.selInterval->setGeometry(twipRect(4650, top - 15, 1245, 315));
    for (const IntervalItem& it : kIntervalItems) r.selInterval->addItem(QString::fromUtf8(it.text), it.minutes);
    r.chShowLines = new QCheckBox(this);
    r.chShowLines->setGeometry(twipRect(6180, top, 225, kRowHeight));
    r.aMin = new QLineEdit(localeNumberText(c.Limit1, locale), this);
    r.aMin->setGeometry(twipRect(6600, top, 765, kRowHeight));
    r.aMax = new QLineEdit(localeNumberText(c.Limit2, locale), this);
    r.aMax->setGeometry(twipRect(7530, top, 765, kRowHeight));
    r.chShowMittel = new QCheckBox(this);
    r.chShowMittel->setGeometry(twipRect(8610, top, 225, kRowHeight));

    // The enabling rules follow every state change, also those from code.
    connect(r.chKanal, &QCheckBox::toggled, this, [this] { updatePrintEnabled(); });
    connect(r.chAuto, &QCheckBox::toggled, this, [r](bool on) {
        r.tMin->setEnabled(!on);
        r.tMax->setEnabled(!on);
    });
    connect(r.chShowLines, &QCheckBox::toggled, this, [r](bool on) {
        r.aMin->setEnabled(on);
        r.aMax->setEnabled(on);
    });
    r.chKanal->setChecked(true);
    r.chAuto->setChecked(true);
    r.tMin->setEnabled(false);
    r.tMax->setEnabled(false);
    r.selInterval->setCurrentIndex(0);
    r.chShowLines->setChecked(true);
    r.chShowMittel->setChecked(false);
}

int fCPrint::highestRow() const {
    for (int i = kBatchRows - 1; i >= 0; --i)
        if (m_rows[size_t(i)].exists()) return i;
    return -1;
}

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
        s.selInterval = r.selInterval->currentIndex();
        s.chShowLines = r.chShowLines->isChecked();
        s.aMin = r.aMin->text();
        s.aMax = r.aMax->text();
        s.chShowMittel = r.chShowMittel->isChecked();
    }
    return out;
}

void fCPrint::setPeriod(const BatchPeriod& p) {
    m_period = p;
    const QSignalBlocker b0(m_DTPicker), b1(m_DTPicker1), b2(m_DTPicker2), b3(m_DTPicker3);
    m_DTPicker->setDate(dateOf(p.startDate));
    m_DTPicker1->setTime(timeOf(p.startTime));
    m_DTPicker2->setDate(dateOf(p.endDate));
    m_DTPicker3->setTime(timeOf(p.endTime));
}

void fCPrint::updatePrintEnabled() {
    bool any = false;
    for (const Row& r : m_rows) any = any || (r.exists() && r.chKanal->isChecked());
    // While a run lasts "Drucken" stays disabled, whatever the boxes say.
    m_OKButton->setEnabled(any && !m_running);
    m_PdfButton->setEnabled(any && !m_running);
}

QString fCPrint::settingsPath() const {
    return m_settingsPath.isEmpty() ? QDir::current().filePath(QString::fromLatin1(kBatchSettingsFileName))
                                    : m_settingsPath;
}

void fCPrint::message(const QString& text, const QString& title) {
    if (messageHandler) {
        messageHandler(text, title);
        return;
    }
    QMessageBox::information(this, title.isEmpty() ? QStringLiteral("Lumivex") : title, text);
}

void fCPrint::LoadSettings() {
    const int rowCount = highestRow() + 1;
    const auto read = readBatchSettingsFile(settingsPath(), rowCount);
    if (!read) return;
    // A damaged file is rejected whole: every row keeps its presets.
    if (!read->ok()) {
        message(QStringLiteral("Fehler beim Laden der Einstellungen."));
        return;
    }
    const QLocale locale;
    for (int i = 0; i < rowCount; ++i) {
        Row& r = m_rows[size_t(i)];
        if (!r.exists()) continue;
        const BatchRowState s = RowFromSetting(read->value()[size_t(i)], locale);
        r.chKanal->setChecked(s.chKanal);
        r.chAuto->setChecked(s.chAuto);
        r.chShowLines->setChecked(s.chShowLines);
        r.chShowMittel->setChecked(s.chShowMittel);
        r.tMin->setText(s.tMin);
        r.tMax->setText(s.tMax);
        r.aMin->setText(s.aMin);
        r.aMax->setText(s.aMax);
        r.selInterval->setCurrentIndex(s.selInterval);
    }
}

void fCPrint::SaveSettings() {
    const QLocale locale;
    const std::vector<BatchRowState> states = rowStates();
    BatchSettings s{};
    const int rowCount = highestRow() + 1;
    for (int i = 0; i < rowCount; ++i) {
        if (!m_rows[size_t(i)].exists()) continue;
        const auto rec = SettingFromRow(i, states[size_t(i)], locale);
        if (!rec) return;  // a field that is no number: nothing written, no message
        s[size_t(i)] = *rec;
    }
    if (!writeBatchSettingsFile(settingsPath(), s, rowCount).ok()) return;
    message(QStringLiteral("Die Einstellungen wurden gespeichert."));
}

void fCPrint::OKButton_Click() {
    if (m_running) return;
    if (!PrinterCheck()) {
        message(QString::fromLatin1(kDriverMissingText), QString::fromLatin1(kDriverMissingTitle));
        return;
    }
    runBatch(PrintTarget::printer(CurrentPrinterName()));
}

void fCPrint::PdfButton_Click(const QString& pdfPath) {
    if (m_running) return;
    QString path = pdfPath;
    if (path.isEmpty()) {
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Sammeldruck als PDF speichern"),
                                            QDir::current().filePath(QStringLiteral("Sammeldruck.pdf")),
                                            QStringLiteral("PDF-Dateien (*.pdf)"));
        if (path.isEmpty()) return;
    }
    runBatch(PrintTarget::pdf(path));
}

void fCPrint::runBatch(const PrintTarget& target) {
    if (m_running) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_progressTrace.clear();
    if (m_period.start() >= m_period.end()) {
        QApplication::restoreOverrideCursor();
        message(QStringLiteral("Bitte überprüfen Sie die Angabe des Zeitraums!"));
        return;
    }
    m_running = true;
    m_OKButton->setEnabled(false);
    m_PdfButton->hide();
    m_PBar->setRange(0, 1);
    m_PBar->setValue(1);
    m_PBar->show();
    QCoreApplication::processEvents();

    SeriesEnv env{m_host.programData(), m_host.diagram(), nullptr};
    const BatchPrintResult res =
        BatchPrintTo(env, m_PrintChannels, rowStates(), m_period.start(), m_period.end(), QLocale(), target,
                     [this](int maximum, int value) {
                         m_PBar->setRange(0, std::max(maximum, 1));
                         if (value >= 0) {
                             m_PBar->setValue(value);
                             m_progressTrace.push_back(value);
                         }
                         QCoreApplication::processEvents();
                     });

    m_running = false;
    m_PBar->hide();
    m_PdfButton->show();
    updatePrintEnabled();
    m_host.reloadMainWindow();
    QApplication::restoreOverrideCursor();
    // A bad field ends the run silently; a job that did not come out (a
    // printer that went away, a PDF that cannot be written) is said.
    if (!res.job.ok()) message(res.job.error().message, QString::number(res.job.error().code));
}

}  // namespace lumivex
