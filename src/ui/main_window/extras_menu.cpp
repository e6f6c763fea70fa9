#include "ui/main_window/extras_menu.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include "ui/widgets/error_report.h"

#include "config/program_data.h"
#include "data/channel_source.h"
#include "data/list_csv.h"
#include "data/rose_intervals.h"
#include "data/series_builders.h"
#include "data/value_list.h"
#include "data/wind_rose_series.h"
#include "diagram/polar_sys.h"
#include "diagram/polar_sys_picture.h"
#include "ui/main_window/diagram_readout.h"
#include "ui/main_window/extras_dialogs.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/precision_menu.h"
#include "ui/main_window/second_channel_control.h"
#include "ui/main_window/windrose_window.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/polar_sys_widget.h"

namespace lumivex {

namespace {

void tellFailure(MainWindow& w, const QString& what, const QString& detail) {
    ShowErrorBox(w.dialogParent(), what + QStringLiteral(": ") + detail);
}

// The value list of the current channel, period and interval as the list
// view shows it: the list view's own table when it is shown, else built
// afresh by the list builders with the list view's columns.
const ValueList& currentValueList(MainWindow& w, PlainValueListSink& scratch) {
    if (w.listViewShown()) return w.valueList();
    const std::optional<int32_t> chan = w.selectedChannel();
    scratch.list.columns = w.valueList().columns;
    const ProgramData& pd = w.programData();
    const PickerValues& p = w.period();
    if (chan) {
        BuildList(*OpenChannelSource(pd),
                  {*chan, Period{p.start(), p.end()}, w.IntervalMinutes(), w.ReadAcrossYears()}, scratch);
        addSecondChannelColumn(w, scratch.list);
    }
    return scratch.list;
}

// Shows time and value of the diagram point under the mouse in the status
// line; nothing over a gap or outside the plot.
class DiagramReadout : public QObject {
public:
    DiagramReadout(MainWindow& w, PolarSysWidget* widget) : QObject(widget), m_w(w), m_widget(widget) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != m_widget) return false;
        if (e->type() == QEvent::MouseMove) {
            const auto* me = static_cast<QMouseEvent*>(e);
            show(me->position().x());
        } else if (e->type() == QEvent::Leave || e->type() == QEvent::Hide) {
            m_w.statusBar()->clearMessage();
        }
        return false;
    }

private:
    void show(double x) {
        PolarSys& KS = m_w.KS();
        const std::optional<DiagramPoint> p =
            NearestDiagramPoint(KS, m_widget->width(), m_widget->height(), x);
        if (p) {
            const PrecisionControl* precision = precisionControl(m_w);
            m_w.statusBar()->showMessage(DiagramReadoutText(
                *p, KS.Einheit(), QLocale(), KS.SecondAxis().unit,
                precision ? std::optional<int>(precision->decimals()) : std::nullopt,
                precision ? std::optional<int>(precision->secondDecimals()) : std::nullopt));
        } else
            m_w.statusBar()->clearMessage();
    }

    MainWindow& m_w;
    PolarSysWidget* m_widget;
};

}  // namespace

void menSavePic_Click(MainWindow& w) {
    if (w.listViewShown()) {
        tellFailure(w, QStringLiteral("Bild speichern"),
                    QStringLiteral("Die Datenliste ist kein Bild; bitte das Liniendiagramm anzeigen."));
        return;
    }
    const QString file =
        AskSaveFileName(w.dialogParent(), QStringLiteral("Bild speichern"), kPictureFileFilter,
                        QStringLiteral("bild"), w.suggestedFileName(QStringLiteral(".png")));
    if (file.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status st = SavePicture(w.KS(), file);
    QApplication::restoreOverrideCursor();
    if (!st.ok())
        ShowSaveFailedBox(w.dialogParent(), file, st.error().message);
    else
        w.statusBar()->showMessage(QStringLiteral("Bild gespeichert: ") + file, 5000);
}

void menExportList_Click(MainWindow& w) {
    if (!w.selectedChannel()) {
        tellFailure(w, QStringLiteral("Liste exportieren"), QStringLiteral("Es ist kein Kanal gewählt."));
        return;
    }
    QString kind;
    const QString file =
        AskSaveFileName(w.dialogParent(), QStringLiteral("Liste exportieren"),
                        kRoundedCsvFilter + QStringLiteral(";;") + kFullPrecisionCsvFilter,
                        QStringLiteral("csv"), w.suggestedFileName(QStringLiteral(".csv")), &kind);
    if (file.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PlainValueListSink scratch;
    const ValueList& list = currentValueList(w, scratch);
    // Rounded as the window shows the list (a list built for the export
    // gets the automatic rule, or the chosen decimals, over its own values).
    std::vector<int> decimals;
    if (kind != kFullPrecisionCsvFilter) {
        const PrecisionControl* precision = precisionControl(w);
        decimals = precision ? precision->decimalsFor(list) : list.automaticDecimals();
    }
    const Status st = WriteListCsv(list, file, QLocale(), decimals);
    QApplication::restoreOverrideCursor();
    if (!st.ok())
        ShowSaveFailedBox(w.dialogParent(), file, st.error().message);
    else
        w.statusBar()->showMessage(
            QStringLiteral("Liste exportiert: %1 (%2 Zeilen)").arg(file).arg(list.rowCount()), 5000);
}

void menWindrose_Click(MainWindow& w) {
    const ProgramData& pd = w.programData();
    // The selected channel when it is a wind direction, else the project's first.
    std::optional<int32_t> chan = w.selectedChannel();
    if (!chan || !IsWindDirectionChannel(pd, *chan)) chan = FirstWindDirectionChannel(pd);
    if (!chan) {
        tellFailure(w, QStringLiteral("Windrose"), NoWindDirectionText());
        return;
    }
    // One wind rose window, loaded again for each call.
    WindroseWindow* rose = w.findChild<WindroseWindow*>();
    if (!rose) rose = new WindroseWindow(&w);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    rose->load(pd, *chan, w.period().start(), w.period().end(), w.IntervalMinutes(), w.ReadAcrossYears());
    QApplication::restoreOverrideCursor();
    rose->show();
    rose->raise();
    rose->activateWindow();
}

void installDiagramReadout(MainWindow& w) {
    if (PolarSysWidget* widget = w.ksWidget()) new DiagramReadout(w, widget);
    // The status line exists from the start, so that the layout does not
    // change under the user's first mouse move, and adds its own height to
    // the window: the control column keeps the room it was laid out for.
    const int barHeight = w.statusBar()->sizeHint().height();
    w.resize(w.width(), w.height() + barHeight);
}

}  // namespace lumivex
