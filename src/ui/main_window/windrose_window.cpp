/*
 * Turns the intervals of a wind channel into a rose, a table and an info line, and sends the same
 * result to clipboard, CSV, printer, PDF or picture file. load() stores what to read and calls
 * rebuild(), which reads the input if m_input is empty, computes m_model from it and m_settings,
 * and hands over to showModel() and updateControls(). The setters change one setting and go
 * through rebuild() again; only a new load or another value channel discards the input read.
 * Output actions take m_model and m_rose as the last rebuild left them.
 */
#include "ui/main_window/windrose_window.h"

#include "ui/widgets/error_report.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "config/program_data.h"
#include "data/channel_source.h"
#include "data/intervals.h"
#include "data/list_csv.h"
#include "data/rose_table_text.h"
#include "data/wind_rose_series.h"
#include "diagram/polar_sys.h"
#include "diagram/polar_sys_picture.h"
#include "printing/print_job.h"
#include "printing/rose_print.h"
#include "ui/main_window/extras_dialogs.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/polar_sys_widget.h"
#include "ui/widgets/rose_picture_widget.h"
#include "util/calm_speed.h"
#include "util/diag_data.h"

namespace lumivex {

namespace {

// An interval as the interval list names it ("1 Minute", "10 Minuten",
// "1 Stunde", "1 Tag"); a length the list does not offer in minutes.
QString intervalWords(int32_t minutes) {
    const QString text = IntervalText(minutes);
    return text.isEmpty() ? QStringLiteral("%1 Minuten").arg(minutes) : text;
}

QLabel* caption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

}  // namespace

// m_data is built before m_rose, which takes a reference to it; the order of the members in the
// class decides this. The controls get their first values before any signal is connected, so
// filling them starts no rebuild.
WindroseWindow::WindroseWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_data(std::make_unique<DiagData>()),
      m_rose(std::make_unique<PolarSys>(*m_data)) {
    setWindowTitle(QStringLiteral("Windrose"));
    // Closing deletes the window, so it must be created with new, and a pointer kept elsewhere is
    // dead after close().
    setAttribute(Qt::WA_DeleteOnClose);
    m_rose->Clear();
    m_rose->setDiagTyp(1);

    auto* layout = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    m_kind = new QComboBox(this);
    // Each entry carries its enum value as item data. The setters find entries by that value, so
    // the order in the list is free to change.
    for (const RoseKindEntry& e : kRoseKinds)
        m_kind->addItem(QString::fromUtf8(e.text), static_cast<int>(e.kind));
    m_sectors = new QComboBox(this);
    for (int k : kRoseSectorChoices) m_sectors->addItem(QString::number(k), k);
    m_sectors->setCurrentIndex(m_sectors->findData(m_settings.sectors));
    m_classesLabel = caption(QStringLiteral("Klassen (m/s):"), this);
    m_classes = new QLineEdit(SpeedBoundsText(m_settings.bounds), this);
    m_classes->setToolTip(QStringLiteral("Untere Grenzen der Geschwindigkeitsklassen, durch \";\" getrennt"));
    m_valueLabel = caption(QStringLiteral("Kanal:"), this);
    m_value = new QComboBox(this);
    m_statLabel = caption(QStringLiteral("Kennwert:"), this);
    m_stat = new QComboBox(this);
    for (const RoseStatEntry& e : kRoseStats)
        m_stat->addItem(QString::fromUtf8(e.text), static_cast<int>(e.stat));
    m_minLabel = caption(QStringLiteral("Mindestzahl:"), this);
    m_min = new QSpinBox(this);
    // The range comes first: a spin box starts with 0 .. 99 and would cut a larger initial value
    // down to 99.
    m_min->setRange(0, 100000);
    m_min->setValue(static_cast<int>(m_settings.minCount));
    m_min->setToolTip(QStringLiteral("Sektoren mit weniger Intervallen bleiben leer"));
    choices->addWidget(caption(QStringLiteral("Art:"), this));
    choices->addWidget(m_kind);
    choices->addWidget(caption(QStringLiteral("Sektoren:"), this));
    choices->addWidget(m_sectors);
    choices->addWidget(m_classesLabel);
    choices->addWidget(m_classes, 1);
    choices->addWidget(m_valueLabel);
    choices->addWidget(m_value, 1);
    choices->addWidget(m_statLabel);
    choices->addWidget(m_stat);
    choices->addWidget(m_minLabel);
    choices->addWidget(m_min);
    choices->addStretch(0);
    layout->addLayout(choices);

    m_views = new QStackedWidget(this);
    auto* square = new SquareBox(m_views);
    m_square = square;
    m_widget = new PolarSysWidget(*m_rose, square);
    m_widget->setMinimumSize(kLeastRoseWidth, kLeastRoseWidth);
    square->setChild(m_widget);
    // The picture refers to m_model itself, so rebuild() assigns new content to that member and
    // the widget sees it at its next redraw.
    m_picture = new RosePictureWidget(m_model, *m_rose, m_views);
    m_picture->setMinimumSize(kLeastRoseWidth, 240);
    m_table = new QTableWidget(m_views);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_views->addWidget(square);
    m_views->addWidget(m_picture);
    m_views->addWidget(m_table);
    layout->addWidget(m_views, 1);
    m_info = new QLabel(this);
    layout->addWidget(m_info);

    auto* buttons = new QHBoxLayout;
    m_tableButton = new QPushButton(QStringLiteral("Tabelle"), this);
    m_tableButton->setCheckable(true);
    auto* copy = new QPushButton(QStringLiteral("Kopieren"), this);
    auto* exportCsvButton = new QPushButton(QStringLiteral("Exportieren ..."), this);
    auto* print = new QPushButton(QStringLiteral("Drucken"), this);
    auto* pdf = new QPushButton(QStringLiteral("Als PDF speichern ..."), this);
    auto* pic = new QPushButton(QStringLiteral("Bild speichern ..."), this);
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    for (QPushButton* b : {m_tableButton, copy, exportCsvButton, print, pdf, pic}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // activated comes from the user's choice only, not from setCurrentIndex; the setters can
    // therefore set their combo box without being called again.
    connect(m_kind, &QComboBox::activated, this,
            [this](int i) { setKind(static_cast<RoseKind>(m_kind->itemData(i).toInt())); });
    connect(m_sectors, &QComboBox::activated, this,
            [this](int i) { setSectors(m_sectors->itemData(i).toInt()); });
    // Enter and loss of focus both end the editing. The comparison keeps a mere visit to the field
    // from computing the rose anew.
    connect(m_classes, &QLineEdit::editingFinished, this, [this] {
        if (m_classes->text() != SpeedBoundsText(m_settings.bounds)) setClassText(m_classes->text());
    });
    connect(m_value, &QComboBox::activated, this,
            [this](int i) { setValueChannel(m_value->itemData(i).toInt()); });
    connect(m_stat, &QComboBox::activated, this,
            [this](int i) { setStat(static_cast<RoseStat>(m_stat->itemData(i).toInt())); });
    // Unlike activated, valueChanged and toggled also fire when code sets the value, which is why
    // setMinCount and showTable block signals.
    connect(m_min, &QSpinBox::valueChanged, this, [this](int n) { setMinCount(n); });
    connect(m_tableButton, &QPushButton::toggled, this, [this](bool on) { showTable(on); });
    connect(copy, &QPushButton::clicked, this, [this] { copyToClipboard(); });
    connect(exportCsvButton, &QPushButton::clicked, this, [this] { askAndExport(); });
    connect(print, &QPushButton::clicked, this, [this] { printToPrinter(); });
    connect(pdf, &QPushButton::clicked, this, [this] { askAndSavePdf(); });
    connect(pic, &QPushButton::clicked, this, [this] { askAndSavePicture(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    updateControls();
    resize(820, 640);
}

// Left to QWidget's destructor, the child widgets would be deleted only after the members they
// refer to are gone.
WindroseWindow::~WindroseWindow() {
    // The widgets refer to the component and the model: they go first.
    delete m_views;
}

QString WindroseWindow::infoText() const {
    return m_info->text();
}

// Keeps the address of pd, not a copy: a later change of the value channel reads through it again.
// The settings of the window survive a new load, so another period appears with the same kind,
// sectors and classes.
bool WindroseWindow::load(const ProgramData& pd, int32_t chan, DayNumber start, DayNumber end,
                          int32_t interval, bool acrossYears) {
    m_pd = &pd;
    m_chan = chan;
    m_start = start;
    m_end = end;
    m_interval = interval;
    m_acrossYears = acrossYears;
    m_rose->setFrameColor(pd.FrameColor);
    m_rose->setHeadTextColor(pd.HeadTextColor);
    // The value channel stays while the project offers it.
    const std::unique_ptr<ChannelSource> source = OpenChannelSource(pd);
    const std::vector<int32_t> means = RoseValueChannels(*source);
    // If channel 7 was chosen and the project offers 3 and 5, the default takes over; it may be
    // empty when there is no suitable channel.
    if (!m_valueChan || std::find(means.begin(), means.end(), *m_valueChan) == means.end())
        m_valueChan = DefaultRoseValueChannel(*source);
    {
        const QSignalBlocker block(m_value);
        m_value->clear();
        for (int32_t c : means) m_value->addItem(RoseChannelTitle(*source, c), c);
        if (m_valueChan) m_value->setCurrentIndex(m_value->findData(*m_valueChan));
    }
    // Without this, rebuild() would keep the intervals of the previous channel and period.
    m_input.reset();
    rebuild();
    return m_input.has_value();
}

// Works in two stages: reading, which is slow and done only while m_input is empty, and computing,
// which every change of a setting repeats. A failed read leaves m_input empty, so the next call
// tries again.
void WindroseWindow::rebuild() {
    // Before the first load there is nothing to read; a setter then just stores its setting for
    // load() to use.
    if (!m_pd) return;
    if (!m_input) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The value channel's intervals are read with the wind's, once; the
        // kinds and settings are computed from them.
        Result<RoseInput> input =
            BuildRoseInput(*m_pd, m_chan, m_valueChan, m_start, m_end, m_interval, m_acrossYears);
        if (input) m_input = std::move(input).value();
        // Override cursors are stacked, so each set needs its restore; a return added between the
        // two would leave the wait cursor on.
        QApplication::restoreOverrideCursor();
    }
    if (!m_input) {
        // The component and the model are emptied together, as either may be on display. The fresh
        // model gets the settings back so that it still describes the chosen kind.
        m_rose->Clear();
        m_model = RoseModel{};
        m_model.settings = m_settings;
        m_info->clear();
        showModel();
        return;
    }
    m_model = BuildRoseModel(m_input->intervals, m_settings, m_input->headLine, m_start, m_end);
    // Title and unit come after the assignment above, which replaces the whole model, and before
    // showModel(), which reads it.
    m_model.valueTitle = m_input->valueTitle;
    m_model.valueUnit = m_input->valueUnit;
    // The component is filled for this kind only. Under the other kinds it keeps older content,
    // which is replaced when setKind() switches back and rebuilds.
    if (m_settings.kind == RoseKind::Frequency) {
        FillFrequencyRose(*m_rose, m_model, m_start, m_end);
        keepFootnoteClearOfTheSouthLetter();
    }
    const RoseTotals& t = m_model.totals();
    // One day of 10 minute intervals with 6 calm ones reads "144 Intervalle zu 10 Minuten, davon 6
    // Windstille", then the limit. It is set before showModel(), because updateControls() may
    // replace it with the notice about a missing value channel.
    m_info->setText(QStringLiteral("%1 Intervalle zu %2, davon %3 Windstille (unter %4)")
                        .arg(t.total)
                        .arg(intervalWords(m_interval))
                        .arg(t.calm)
                        .arg(QLocale().toString(kCalmSpeed)));
    showModel();
}

void WindroseWindow::showModel() {
    const RoseTableText text = m_model.tableText();
    m_table->clear();
    // The column count must be set before the labels, which go only to existing columns, and both
    // counts before setItem, which needs an existing cell.
    m_table->setColumnCount(static_cast<int>(text.header.size()));
    m_table->setHorizontalHeaderLabels(text.header);
    m_table->setRowCount(static_cast<int>(text.rows.size()));
    for (size_t r = 0; r < text.rows.size(); ++r)
        for (qsizetype c = 0; c < text.rows[r].size(); ++c) {
            // setItem hands the item to the table, which deletes it at the next clear().
            auto* item = new QTableWidgetItem(text.rows[r][c]);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    m_table->resizeColumnsToContents();
    m_picture->redraw();
    m_widget->update();
    updateControls();
}

// Derives visibility and the current page from m_settings, m_valueChan and the table button alone,
// so it can be called at any time once the widgets exist.
void WindroseWindow::updateControls() {
    const bool speed = m_settings.kind == RoseKind::Speed;
    const bool value = m_settings.kind == RoseKind::Concentration;
    for (QWidget* w : std::initializer_list<QWidget*>{m_classesLabel, m_classes}) w->setVisible(speed);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_valueLabel, m_value, m_statLabel, m_stat, m_minLabel, m_min})
        w->setVisible(value);
    const bool noValueChannel = value && !m_valueChan;
    m_value->setEnabled(m_value->count() > 0);
    if (noValueChannel) m_info->setText(QStringLiteral("Das Projekt hat keinen Kanal mit Mittelwerten."));
    // The table button wins over the kind; switching kinds with it pressed keeps the table in
    // front with new numbers.
    if (m_tableButton->isChecked())
        m_views->setCurrentWidget(m_table);
    else
        m_views->setCurrentWidget(m_settings.kind == RoseKind::Frequency ? m_square
                                                                         : static_cast<QWidget*>(m_picture));
}

void WindroseWindow::setKind(RoseKind kind) {
    m_kind->setCurrentIndex(m_kind->findData(static_cast<int>(kind)));
    // The combo box is set even when the kind is unchanged, but the computing is skipped.
    if (kind == m_settings.kind) return;
    m_settings.kind = kind;
    rebuild();
}

void WindroseWindow::setSectors(int sectors) {
    // A count that is not offered changes nothing, neither the setting nor the combo box.
    if (!IsRoseSectorCount(sectors)) return;
    m_sectors->setCurrentIndex(m_sectors->findData(sectors));
    m_settings.sectors = sectors;
    rebuild();
}

// Takes the list only if it parses as a whole. On failure the field returns to the classes in
// force, so text and settings agree again.
bool WindroseWindow::setClassText(const QString& text) {
    const Result<std::vector<double>> bounds = ParseSpeedBounds(text);
    if (!bounds) {
        ShowErrorBox(this, bounds.error().message, QStringLiteral("Windrose"));
        m_classes->setText(SpeedBoundsText(m_settings.bounds));
        return false;
    }
    m_settings.bounds = bounds.value();
    // Writes the list back in its standard form; otherwise differently typed spacing would look
    // like a change at the next editingFinished.
    m_classes->setText(SpeedBoundsText(m_settings.bounds));
    rebuild();
    return true;
}

void WindroseWindow::setValueChannel(int32_t chan) {
    // findData gives -1 for a channel that is not in the list, which is then ignored.
    if (m_value->findData(chan) < 0) return;
    m_value->setCurrentIndex(m_value->findData(chan));
    if (m_valueChan == chan) return;
    m_valueChan = chan;
    // The value channel's readings are part of m_input, so this setter has to read again where the
    // others only compute.
    m_input.reset();
    rebuild();
}

void WindroseWindow::setStat(RoseStat stat) {
    m_stat->setCurrentIndex(m_stat->findData(static_cast<int>(stat)));
    m_settings.stat = stat;
    rebuild();
}

void WindroseWindow::setMinCount(int n) {
    // A call from the spin box finds the value already equal. A call from code sets it silently,
    // as the signal would lead back here and rebuild twice.
    if (m_min->value() != n) {
        const QSignalBlocker block(m_min);
        m_min->setValue(n);
    }
    m_settings.minCount = static_cast<size_t>(std::max(n, 0));
    rebuild();
}

void WindroseWindow::showTable(bool on) {
    if (m_tableButton->isChecked() != on) {
        const QSignalBlocker block(m_tableButton);
        m_tableButton->setChecked(on);
    }
    updateControls();
}

void WindroseWindow::keepFootnoteClearOfTheSouthLetter() {
    // The footnote ends 8 pixels left of the right edge; the "S" starts 3
    // pixels left of the middle and is at most kSouthLetterRoom wide.
    const double footnote = m_widget->Picture()->TextWidth(m_rose->Fussnote());
    // The right half of the width must hold footnote, margin and letter, hence the factor 2. A
    // footnote of 200 pixels needs 2 * (200 + 8 + 24) = 464; one of 100 needs 264, and
    // kLeastRoseWidth raises that to 300.
    const int least = static_cast<int>(std::ceil(2.0 * (footnote + 8.0 + kSouthLetterRoom)));
    m_widget->setMinimumWidth(std::max(kLeastRoseWidth, least));
    m_widget->setMinimumHeight(kLeastRoseWidth);
    m_square->place();
}

void WindroseWindow::copyToClipboard() {
    QApplication::clipboard()->setText(RoseTableClipboardText(m_model.tableText()));
}

Status WindroseWindow::exportCsv(const QString& file) {
    QSaveFile out(file);
    const QByteArray bytes = RoseTableCsvBytes(m_model.tableText());
    Status st;
    // QSaveFile writes to a temporary file and replaces the target only in commit(). If opening or
    // writing fails, or fewer bytes are written than given, commit() is not reached and an
    // existing file stays as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        st = Error(ListCsvError::Write, file + QStringLiteral(": ") + out.errorString());
    if (!st.ok()) showFailure(QStringLiteral("Exportieren"), st);
    return st;
}

Status WindroseWindow::printToPrinter() {
    if (!PrinterCheck()) {
        ShowErrorBox(this, QString::fromLatin1(kDriverMissingText), QString::fromLatin1(kDriverMissingTitle));
        // The message stays empty because the user has already been told in the box above.
        return Error(PrintJobError::NoPrinter, QString());
    }
    const Status st = PrintRosePage(m_model, *m_rose, PrintTarget::printer(CurrentPrinterName()));
    if (!st.ok()) showFailure(QStringLiteral("Drucken"), st);
    return st;
}

Status WindroseWindow::printToPdf(const QString& file) {
    const Status st = PrintRosePage(m_model, *m_rose, PrintTarget::pdf(file));
    if (!st.ok()) ShowSaveFailedBox(this, file, st.error().message);
    return st;
}

Status WindroseWindow::savePicture(const QString& file) {
    Status st;
    // The frequency rose is saved by its component, the other kinds from the picture widget's
    // image, matching what updateControls() shows for each kind.
    if (m_settings.kind == RoseKind::Frequency) {
        st = SavePicture(*m_rose, file);
    } else {
        // The picture as shown, in the format the name's extension says.
        QSaveFile out(file);
        // "rose.PNG" gives PNG; any other name, even one without an extension, gives JPEG.
        const QByteArray format = file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? "PNG" : "JPEG";
        if (!out.open(QIODevice::WriteOnly) || !m_picture->pictureImage().save(&out, format.constData()) ||
            !out.commit())
            st = Error(SavePicError::Convert, out.errorString(), file);
    }
    if (!st.ok()) ShowSaveFailedBox(this, file, st.error().message);
    return st;
}

void WindroseWindow::askAndExport() {
    const QString file = AskSaveFileName(
        this, QStringLiteral("Windrose exportieren"), kCsvFileFilter, QStringLiteral("csv"),
        SuggestedChildFileName(parentWidget(), QStringLiteral("Windrose"), QStringLiteral(".csv")));
    // An empty name means no file was chosen. The returned status can be ignored here, since
    // exportCsv() has already shown a failure; the PDF and picture actions work the same way.
    if (!file.isEmpty()) exportCsv(file);
}

void WindroseWindow::askAndSavePdf() {
    const QString file = AskSaveFileName(
        this, QStringLiteral("Als PDF speichern"), kPdfFileFilter, QStringLiteral("pdf"),
        SuggestedChildFileName(parentWidget(), QStringLiteral("Windrose"), QStringLiteral(".pdf")));
    if (!file.isEmpty()) printToPdf(file);
}

void WindroseWindow::askAndSavePicture() {
    const QString file = AskSaveFileName(
        this, QStringLiteral("Bild speichern"), kPictureFileFilter, QStringLiteral("bild"),
        SuggestedChildFileName(parentWidget(), QStringLiteral("Windrose"), QStringLiteral(".png")));
    if (!file.isEmpty()) savePicture(file);
}

// Needs a failed status, as it reads the error; the callers test ok() first. what is the action's
// name and begins the sentence, as in "Drucken ist fehlgeschlagen: ".
void WindroseWindow::showFailure(const QString& what, const Status& st) {
    ShowErrorBox(this, what + QStringLiteral(" ist fehlgeschlagen: ") + st.error().message.trimmed());
}

}  // namespace lumivex
