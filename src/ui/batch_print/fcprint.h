#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "printing/batch_run.h"
#include "printing/print_job.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimeEdit;

namespace lumivex {

struct ProgramData;
class PolarSys;

// What the batch window needs of the main window: the program data (the
// project's channel table), whether its loads read across years, the diagram
// component that the batch loads each channel into, and LoadData, which shows
// the main window's own channel again.
class BatchWindowHost {
public:
    virtual ~BatchWindowHost() = default;
    virtual const ProgramData& programData() const = 0;
    // "Über Jahresgrenzen lesen" of the main window.
    virtual bool readAcrossYears() const = 0;
    virtual PolarSys& diagram() = 0;
    virtual void reloadMainWindow() = 0;
};

// The period the window starts with: the main window's four pickers (day
// numbers; a time of 1.0 is 24:00).
struct BatchPeriod {
    double startDate = 0, startTime = 0, endDate = 0, endTime = 0;
    double start() const { return startDate + startTime; }
    double end() const { return endDate + endTime; }
};

// The batch print window fCPrint ("Sammeldruck"): one row of settings per
// batch channel (PrintChannels), laid out at the design positions (twips,
// ui/widgets/twips.h) and built at run time as control arrays. Each row chooses
// its channel from the project's channels; rows 0 .. 9 start with the preset
// channels, "Zeile hinzufügen" adds rows up to 16 and "Zeile entfernen"
// removes the last added one; the window grows with its rows.
//
// A row whose preset channel is not in the project's channel table is left
// out: it has no controls, is never printed, and its settings record is
// written as zeros and ignored when read (records still belong to rows by
// position). A row whose stored channel the project does not have is hidden
// (said once when the window opens); its record is written back unchanged.
//
// Messages go through messageHandler (a message box by default), so that the
// window can be driven without one.
class fCPrint : public QDialog {
    Q_OBJECT

public:
    // Text and title (empty: the program's name) of a message.
    using MessageHandler = std::function<void(const QString& text, const QString& title)>;

    // settingsPath: the settings file, read and written; empty = the user's
    // own "Sammeldruck.cfg" (batchSettingsReadPath, batchSettingsWritePath). messages: where messages go (a
    // message box when empty), already during Form_Load, which runs here: rows, presets, LoadSettings.
    fCPrint(BatchWindowHost& host, const BatchPeriod& period, QWidget* parent = nullptr,
            const QString& settingsPath = QString(), MessageHandler messages = {});
    ~fCPrint() override;

    // The controls of row i; all null for a row that does not exist.
    struct Row {
        QCheckBox* chKanal = nullptr;
        QComboBox* selKanal = nullptr;  // the row's channel: Name as text, channel number as item data
        QCheckBox* chAuto = nullptr;
        QLineEdit* tMin = nullptr;
        QLabel* strich = nullptr;
        QLineEdit* tMax = nullptr;
        QComboBox* selInterval = nullptr;
        QCheckBox* chShowLines = nullptr;
        QLineEdit* aMin = nullptr;
        QLineEdit* aMax = nullptr;
        QCheckBox* chShowMittel = nullptr;
        bool exists() const { return chKanal != nullptr; }
    };

    const PrintChannelArray& PrintChannels() const { return m_PrintChannels; }
    const Row& row(int i) const { return m_rows[size_t(i)]; }
    // The highest index of an existing row; -1 when there is none.
    int highestRow() const;
    // The rows as their widgets hold them (missing rows unchecked).
    std::vector<BatchRowState> rowStates() const;
    const BatchPeriod& period() const { return m_period; }
    void setPeriod(const BatchPeriod& p);

    QPushButton* OKButton() const { return m_OKButton; }
    QPushButton* SaveButton() const { return m_SaveButton; }
    QPushButton* CancelButton() const { return m_CancelButton; }
    QPushButton* PdfButton() const { return m_PdfButton; }
    QPushButton* AddRowButton() const { return m_AddRowButton; }
    QPushButton* RemoveRowButton() const { return m_RemoveRowButton; }
    QProgressBar* PBar() const { return m_PBar; }

    void LoadSettings();
    void SaveSettings();
    // "Zeile hinzufügen": a row after the last one (shown or hidden), with the
    // project's first channel and the opening presets; none beyond row 15.
    // "Zeile entfernen": removes the last row if it was added (a row without
    // a preset channel in this project).
    void AddRow();
    void RemoveRow();
    // "Drucken": the run on the current printer. "PDF ...": the same run into
    // a PDF file (asked for in a file dialog unless pdfPath is given).
    void OKButton_Click();
    void PdfButton_Click(const QString& pdfPath = QString());

    MessageHandler messageHandler;
    // True while a print run lasts. The run lets the window system process
    // pending events between its pages; a click meanwhile ("Drucken", "PDF",
    // a row's box) must not start a second run inside the first.
    bool running() const { return m_running; }
    // Every progress bar value the last run showed, in order.
    const std::vector<int>& progressTrace() const { return m_progressTrace; }

private:
    void buildWindow();
    void buildRow(int i, int chan);
    void destroyRow(int i);
    void setRowChannel(int i, int chan);
    void relayout();
    int nextFreeRow() const;
    bool lastRowRemovable() const;
    void updatePrintEnabled();
    void runBatch(const PrintTarget& target);
    void message(const QString& text, const QString& title = QString());
    QString settingsReadPath() const;
    QString settingsWritePath() const;

    BatchWindowHost& m_host;
    BatchPeriod m_period;
    QString m_settingsPath;
    PrintChannelArray m_PrintChannels = kPresetPrintChannels;
    // The preset channels the project has (0: the row has no preset here).
    PrintChannelArray m_presetChannels{};
    std::vector<int> m_channelChoices;
    std::vector<Row> m_rows = std::vector<Row>(kBatchRows);
    // Records of rows hidden for a channel the project does not have.
    std::array<std::optional<PrintSetting>, kBatchRows> m_keptRecords{};
    std::vector<int> m_progressTrace;
    bool m_running = false;

    QDateEdit* m_DTPicker = nullptr;
    QTimeEdit* m_DTPicker1 = nullptr;
    QDateEdit* m_DTPicker2 = nullptr;
    QTimeEdit* m_DTPicker3 = nullptr;
    QPushButton* m_CancelButton = nullptr;
    QPushButton* m_SaveButton = nullptr;
    QPushButton* m_OKButton = nullptr;
    QPushButton* m_PdfButton = nullptr;
    QPushButton* m_AddRowButton = nullptr;
    QPushButton* m_RemoveRowButton = nullptr;
    QProgressBar* m_PBar = nullptr;
    QFrame* m_lowerLine = nullptr;  // the separator above the buttons
};

}  // namespace lumivex
