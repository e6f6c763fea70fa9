#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "data/view_table.h"
#include "util/result.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QHBoxLayout;
class QTableWidget;

namespace lumivex {

class DrawingSurface;
class MainWindow;

// The chart on screen: drawn over the widget's size through a picture
// surface, the same routine that prints and saves it.
class ChartCanvas : public QWidget {
    Q_OBJECT
public:
    using Draw = std::function<void(DrawingSurface& s)>;
    explicit ChartCanvas(QWidget* parent = nullptr);
    void setDraw(Draw draw);

signals:
    void clicked(double x, double y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Draw m_draw;
};

// A window of the main window that shows one chart of the period on screen
// (the profile, the calendar, the capture overview) with its table beside
// it: "Tabelle" shows the table instead of the chart, "Kopieren" puts the
// table on the clipboard, "Exportieren ..." writes it as CSV, "Drucken",
// "Als PDF speichern ..." and "Bild speichern ..." give the chart on paper,
// in a PDF and in a picture. It follows each load of the main window while
// it is shown and closes with it.
class ChartWindow : public QWidget {
    Q_OBJECT
public:
    // title: the window's title; fileTag: the part of the suggested file
    // names ("Tagesgang").
    ChartWindow(const QString& title, const QString& fileTag, QWidget* parent);

    // Loads the main window's channel and period again.
    virtual void follow(MainWindow& w) = 0;

    void setTableShown(bool shown);
    bool tableShown() const;
    const ViewTable& table() const { return m_table; }
    ChartCanvas* canvas() { return m_canvas; }
    QTableWidget* tableWidget() { return m_tableWidget; }
    // The page shown on screen (0-based) and the number of pages.
    int shownPage() const;
    void showPage(int page);

    // The buttons' actions (also for tests); a message box tells a failure.
    void copyToClipboard();
    Status exportCsv(const QString& file);
    Status printToPrinter();
    Status printToPdf(const QString& file);
    Status savePicture(const QString& file);

protected:
    // Page `page` of the chart over the whole surface.
    virtual void drawPage(DrawingSurface& s, int page) const = 0;
    virtual int pageCount() const { return 1; }
    // After a load: the new table, and the chart drawn anew.
    void showResult(ViewTable table);
    // A row for the window's own choices, above the chart.
    QHBoxLayout* choices() { return m_choices; }

private:
    void askAndExport();
    void askAndSavePdf();
    void askAndSavePicture();
    void showFailure(const QString& what, const Status& st);

    QString m_fileTag;
    ViewTable m_table;
    QHBoxLayout* m_choices = nullptr;
    ChartCanvas* m_canvas = nullptr;
    QTableWidget* m_tableWidget = nullptr;
    QPushButton* m_tableButton = nullptr;
    QLabel* m_pageLabel = nullptr;
    QSpinBox* m_page = nullptr;
};

// Loads the main window's channel and period into every chart window that is
// shown (after each load of the main window).
void followLoadInChartWindows(MainWindow& w);

// Before a view reads a period longer than ten years: asks whether to go on.
bool ConfirmLongPeriod(QWidget* parent, double start, double end);

// Replaces the question (tests, automation): gets the question, returns the
// answer. An empty function restores the message box.
void setLongPeriodQuestionHook(std::function<bool(const QString&)> hook);

}  // namespace lumivex
