#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "data/rose_intervals.h"
#include "series/rose_picture.h"
#include "util/day_number.h"
#include "util/result.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

namespace lumivex {

struct ProgramData;
class DiagData;
class PolarSys;
class PolarSysWidget;
class RosePictureWidget;
class SquareBox;

// The "Windrose" window: the roses of a wind direction channel over a
// period, one kind at a time ("Häufigkeit", "Windgeschwindigkeit",
// "Konzentration"), drawn on a square so that rings are circles. The
// frequency kind is the diagram component (DiagTyp 1) of its own, with its
// own DiagData, in a square child; the other kinds draw through
// DrawRosePicture with their legend beside the square. "Tabelle" shows the
// numbers instead of the picture; they are copied, exported as CSV,
// printed, saved as PDF and as a picture. A tool window of the main
// window; it closes with it.
class WindroseWindow : public QWidget {
    Q_OBJECT
public:
    explicit WindroseWindow(QWidget* parent = nullptr);
    ~WindroseWindow() override;

    // Reads the intervals of channel `chan` (a wind direction channel of the
    // configuration in pd, which outlives the window's use of it) for
    // start..end in intervals of `interval` minutes, across years as the
    // main window reads ("Über Jahresgrenzen lesen"), and shows the chosen
    // kind. False (and an empty rose) when the channel is no wind direction
    // channel.
    bool load(const ProgramData& pd, int32_t chan, DayNumber start, DayNumber end, int32_t interval,
              bool acrossYears);

    PolarSys& rose() { return *m_rose; }
    PolarSysWidget* roseWidget() { return m_widget; }
    RosePictureWidget* pictureWidget() { return m_picture; }
    const RoseModel& model() const { return m_model; }
    QTableWidget* table() { return m_table; }
    // The line under the rose: intervals, interval length and calm ones.
    QString infoText() const;
    // Intervals taking part and calm ones of the shown kind.
    size_t pairCount() const { return m_model.totals().total; }
    size_t calmCount() const { return m_model.totals().calm; }

    // The settings, as the controls set them (tests use them as a user
    // would). setClassText refuses a bad list with a message box and keeps
    // the classes; it returns whether the list was taken.
    void setKind(RoseKind kind);
    void setSectors(int sectors);
    bool setClassText(const QString& text);
    void setValueChannel(int32_t chan);
    void setStat(RoseStat stat);
    void setMinCount(int n);
    void showTable(bool on);

    // The buttons' actions (also for tests). They show a message box on
    // failure and return the outcome.
    void copyToClipboard();
    Status exportCsv(const QString& file);
    Status printToPrinter();
    Status printToPdf(const QString& file);
    Status savePicture(const QString& file);

    // Room for the compass letter "S" right of the rose's middle, pixels: the
    // letter and a gap, at the largest letter size a screen gives.
    static constexpr double kSouthLetterRoom = 24;
    static constexpr int kLeastRoseWidth = 300;

private:
    void rebuild();
    void showModel();
    void updateControls();
    void keepFootnoteClearOfTheSouthLetter();
    void askAndExport();
    void askAndSavePdf();
    void askAndSavePicture();
    void showFailure(const QString& what, const Status& st);

    std::unique_ptr<DiagData> m_data;
    std::unique_ptr<PolarSys> m_rose;
    const ProgramData* m_pd = nullptr;
    int32_t m_chan = 0;
    DayNumber m_start = 0, m_end = 0;
    int32_t m_interval = 0;
    bool m_acrossYears = false;
    std::optional<int32_t> m_valueChan;
    RoseSettings m_settings;
    std::optional<RoseInput> m_input;
    RoseModel m_model;

    QComboBox* m_kind = nullptr;
    QComboBox* m_sectors = nullptr;
    QLabel* m_classesLabel = nullptr;
    QLineEdit* m_classes = nullptr;
    QLabel* m_valueLabel = nullptr;
    QComboBox* m_value = nullptr;
    QLabel* m_statLabel = nullptr;
    QComboBox* m_stat = nullptr;
    QLabel* m_minLabel = nullptr;
    QSpinBox* m_min = nullptr;
    QPushButton* m_tableButton = nullptr;
    QStackedWidget* m_views = nullptr;
    SquareBox* m_square = nullptr;
    PolarSysWidget* m_widget = nullptr;
    RosePictureWidget* m_picture = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_info = nullptr;
};

}  // namespace lumivex
