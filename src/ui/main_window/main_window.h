#pragma once

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "ui/main_window/data_file_notes.h"
#include "ui/main_window/period_logic.h"
#include "ui/main_window/period_navigation.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QSlider;
class QTimeEdit;
class QTreeView;

namespace lumivex {

struct DisplaySettings;
struct ProgramData;
class DiagData;
class ChannelSource;
struct ChannelRequest;
class ColumnSplitter;
class PolarSys;
class PolarSysWidget;
class ValueList;
class ValueListModel;

// The main window f: the channel list, the period, interval, scaling and
// limit-line controls on the left, the diagram KS or the value list lView on
// the right. It is the program's only permanent window; closing it ends the
// program. The menu handlers of the feature areas (printing, correction,
// extras) are free functions taking a MainWindow&; everything they need of
// the window is public here.
//
// Event rules of the windows: values the program writes into the four
// pickers run no handler; selecting a channel list or drop-down entry,
// setting a check box or option button, or changing a field's text from code
// runs its handler as a user action does (a field's handler only when the
// text really changes).
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // data must outlive the window; it is the program-wide data of the run.
    explicit MainWindow(ProgramData& data, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Form_Load: presets, working folder, readConf of the ini beside the
    // program (which shows the project selection modally). Runs once, before
    // the window is first shown; main() calls it after construction. appFolder
    // empty: the folder of the executable. database: the database ini read
    // at start instead of the one beside the program (startDatabase,
    // config/user_files.h); empty: the one beside the program.
    void formLoad(const QString& appFolder = QString(), const QString& database = QString());

    // What the session memory (session_memory.h) adds to the start and to
    // each load; unset functions change nothing, so that the window starts
    // as specified without it.
    struct SessionHooks {
        // While formLoad runs: a project folder to open in place of showing
        // the project selection of baseFolder; "" shows it.
        std::function<QString(const QString& baseFolder)> projectAtStart;
        // After a project folder was opened (by the selection or in its place).
        std::function<void()> projectOpened;
    };
    void setSessionHooks(SessionHooks hooks);
    // The database ini (or station configuration) read last; "" before any.
    QString configFile() const { return m_configFile; }
    QMenu* viewMenu() { return m_menAnsicht; }

    // ---- what the feature handlers use ----
    ProgramData& programData() { return m_data; }
    const ProgramData& programData() const { return m_data; }
    PolarSys& KS();              // the one diagram component
    PolarSysWidget* ksWidget();  // its widget host (the picture on screen)
    DiagData& diagData();        // the program-wide series table the builders fill
    // The value list lView: the table of the last list build (columns, rows
    // as numbers, texts as shown) and the model the view reads it through.
    ValueList& valueList();
    ValueListModel* valueListModel() { return m_valueListModel; }
    QTreeView* lView() { return m_lView; }
    // The file name the save dialogs suggest: project folder, channel and
    // period, with the extension given (".pdf").
    QString suggestedFileName(const QString& extension) const;
    // Parent for dialogs and message boxes.
    QWidget* dialogParent() { return this; }

    // Item data of the selected channel list entry (channel number for a
    // project ini, channel index 0..33 for a station configuration); nullopt
    // when no entry is selected.
    std::optional<int32_t> selectedChannel() const;
    // Text of the selected channel list entry as the reader handed it ("" when
    // none): a station channel's 17 stored characters, NUL padding included.
    // The entry itself shows the text up to its first NUL.
    QString selectedChannelText() const;
    // Item data role of selChan entries that holds the text as handed over.
    static constexpr int kStoredTextRole = Qt::UserRole + 1;
    // The four picker values (day numbers); the period is start() .. end().
    const PickerValues& period() const { return m_period; }
    // Sets all four pickers as the program writes them (no handler runs).
    void setPeriod(const PickerValues& p);
    int IntervalMinutes() const;
    // Text of the selected selInterval entry, e.g. "10 Minuten".
    QString intervalText() const;
    // 0 diagram ("Liniendiagramm"), 1 list ("Datenliste").
    int view() const;
    bool listViewShown() const { return view() != 0; }
    // The scaling and line settings as the window shows them.
    bool autoScale() const;      // Option1 "Automatisch" selected
    bool showLimits() const;     // Check1 "anzeigen"
    bool showMean() const;       // Check2 "Mittelwert"
    QString limitText1() const;  // Text4 "Grenzwert 1"
    QString limitText2() const;  // Text3 "Grenzwert 2"
    // The manual Y range of the diagram: the last valid numbers of Text1
    // "Minimum" and Text2 "Maximum" (0 and 100 after the start-up reset).
    double ManualYMin() const { return m_ManualYMin; }
    double ManualYMax() const { return m_ManualYMax; }
    // The display settings a diagram load of the window takes
    // (WindowDisplaySettings: interval text, scale option and manual range,
    // mean box).
    DisplaySettings displaySettings() const;

    // LoadData: rebuilds the views of the selected channel for the period
    // and interval that the configuration's source conventions ask for (the
    // one shown, or both), then SetXHigh. Shows the wait cursor meanwhile.
    void LoadData();
    // KS.XLow/XHigh := the period; KS.Draw.
    void SetXHigh();
    // Enables the correction menu after a project-ini load (flag true) when
    // WindFactor is not 0 and "faktoren.cfg" exists in the working folder or
    // beside the opened database's ZEK.ini.
    void checkMenu(bool flag);
    // OpenFile: the file dialog "Datei öffnen ...", then readConf and LoadData.
    void OpenFile();
    // Opens a configuration file directly, as OpenFile does after its dialog.
    void openConfigFile(const QString& file);

    // Replaces the file dialog of OpenFile (tests, automation): gets the
    // title, the start folder and the filter, returns the chosen file or ""
    // for a cancel. An empty function restores the real dialog.
    using OpenFileDialogHook =
        std::function<QString(const QString& title, const QString& startFolder, const QString& filter)>;
    static void setOpenFileDialogHook(OpenFileDialogHook hook);

    // Moving through time: the pickers take the period (on the interval
    // grid) and it is loaded once. periodBack/periodForward walk the history
    // of loaded periods (Alt+Left, Alt+Right, the diagram's right button).
    void navigateTo(const Period& p);
    void periodBack();
    void periodForward();
    void applyPreset(PeriodPreset preset);
    // "now" for the presets; tests set a fixed time (nullopt: the clock).
    void setNowForPresets(std::optional<double> now) { m_nowForPresets = now; }
    const PeriodHistory& periodHistory() const { return m_history; }
    // "Über Jahresgrenzen lesen": a project period past its start year reads
    // the following years' files too (off: the start year's file alone).
    // Every load of the window and of the windows it opens reads so. The
    // setter stores the choice for the next run, then loads again.
    bool ReadAcrossYears() const { return m_ReadAcrossYears; }
    void setReadAcrossYears(bool on);
    QAction* menAcrossYears() { return m_menAcrossYears; }
    // "Live verfolgen" (live_follow.h).
    QAction* menLive() { return m_menLive; }
    // The status line's note that data after the start year is not loaded
    // ("" when there is none).
    QString yearNote() const;
    // The status line's note on where the shown channel's data end
    // ("Daten bis 18.12.2026 17:19"; "" before a channel is loaded).
    QString dataNote() const;
    // True while LoadData runs.
    bool loading() const { return m_loading; }

    // Number of LoadData runs so far (lets callers see that one action
    // loaded once).
    int loadCount() const { return m_loadCount; }
    // The note on a data file the last load could not read; empty when none.
    const QString& dataFileNote() const { return m_dataFileNotes.shown(); }

    // Feature menu entries, for the handlers that enable or check them.
    QAction* menKor() { return m_menKorAction; }
    QAction* menWindrose() { return m_menWindrose; }

    // ---- the widgets, named as designed (tests and feature handlers) ----
    QListWidget* selChan() { return m_selChan; }
    QComboBox* selInterval() { return m_selInterval; }
    QComboBox* selScroll() { return m_selScroll; }
    QRadioButton* optView(int index) { return index == 0 ? m_optView0 : m_optView1; }
    QDateEdit* DTPicker() { return m_DTPicker; }
    QTimeEdit* DTPicker1() { return m_DTPicker1; }
    QDateEdit* DTPicker2() { return m_DTPicker2; }
    QTimeEdit* DTPicker3() { return m_DTPicker3; }
    QPushButton* command(int n);  // Command1 .. Command8
    QRadioButton* Option1() { return m_Option1; }
    QRadioButton* Option2() { return m_Option2; }
    QLineEdit* Text1() { return m_Text1; }
    QLineEdit* Text2() { return m_Text2; }
    QLineEdit* Text3() { return m_Text3; }
    QLineEdit* Text4() { return m_Text4; }
    QCheckBox* Check1() { return m_Check1; }
    QCheckBox* Check2() { return m_Check2; }
    QLabel* Label8() { return m_Label8; }
    QLabel* lZoom() { return m_lZoom; }
    QScrollArea* columnScroll() { return m_columnScroll; }
    // The handle between the control column and the diagram, and the
    // column's width (the design's 118 pixels, wider for long channel names
    // or where the user dragged it).
    ColumnSplitter* columnSplitter() { return m_splitter; }
    int controlColumnWidth() const { return m_columnWidth; }

    // Period handlers as a user change of the picker runs them (the widgets
    // call these; tests may too). The time handlers take the new value.
    void DTPicker_Change(double date);
    void DTPicker1_Change(double time);
    void DTPicker2_Change(double date);
    void DTPicker3_Change(double time);
    // LastFromTime / LastToTime: the time pickers after their last snapping.
    double LastFromTime() const { return m_LastFromTime; }
    double LastToTime() const { return m_LastToTime; }

signals:
    // After each LoadData.
    void dataLoaded();
    // The user moved the period (pickers, buttons, presets, history, the
    // diagram's mouse moves); not the program's own writes.
    void periodNavigated();

protected:
    // The resize handler runs on the client area's resize; the channel list
    // and the manual scale fields report presses and focus changes here.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    class Sinks;
    friend class Sinks;

    void buildWidgets();
    void buildChannelControls();
    void buildPeriodControls();
    void buildScalingControls();
    void buildHiddenControls();
    void buildRightArea();
    // The handlers of each concern wired to its widgets.
    void connectChannelControls();
    void connectPeriodControls();
    void connectScalingControls();
    void buildMenus();
    void buildPeriodMenu();
    void layoutRightArea();
    // The control column at its width (see column_width.h); true when the
    // width changed, and the diagram has to move.
    bool placeColumn();
    // The channel list's width that shows every entry whole, with room for
    // the second channel's mark and a scroll bar where the list needs one.
    int channelListNeeds() const;
    // The user's drag of the splitter: the column's border to x, stored
    // for the next runs.
    void dragColumnBorder(int x);
    void applyColumnWidths();
    void updateWindroseMenu();
    void updateYearNote();

    // Writes picker values from the program: state and widgets, no handler.
    void writePickers();
    // A period longer than kMaxPeriodYears is not loaded: the pickers go back
    // to `before` and the status line says why. True when it was refused.
    bool refuseOverlongPeriod(const PickerValues& before);

    void selChan_Click();
    void optView_Click(int index);
    void selInterval_Click();
    void dayStep(DayStep step);
    void shiftBy(int k);
    void zoom(int direction);
    // "Minimum:"/"Maximum:" and their fields: enabled and editable, or not.
    void setManualFieldsEnabled(bool on);
    void Option1_Click();
    void Option2_Click();
    void manualText_Change(QLineEdit* field, bool isMin);
    void manualText_LostFocus(QLineEdit* field, bool isMin);
    void limitText_Change(QLineEdit* field, int line);
    void Check1_Click();
    void Check2_Click();
    void setFieldInvalid(QLineEdit* field, bool invalid);
    void showProjectSelection(const QString& baseFolder);
    void projectOpened();
    // Opening another configuration: what is shown before, put back when the
    // open fails, and the clean start of a newly opened one.
    struct ShownConfiguration;
    ShownConfiguration shownConfiguration() const;
    void restoreConfiguration(const ShownConfiguration& c);
    void configurationOpened(int32_t previousConfType);
    void updateDataNote();
    // The selected channel's part of LoadData: the views its conventions
    // build, the limit boxes, the second channel, the read note and the
    // correction menu.
    void loadChannel(const ChannelSource& source, const ChannelRequest& request);

    ProgramData& m_data;
    std::unique_ptr<DiagData> m_diagData;
    std::unique_ptr<PolarSys> m_KS;
    std::unique_ptr<ValueList> m_valueList;
    std::unique_ptr<Sinks> m_sinks;
    ValueListModel* m_valueListModel = nullptr;

    PickerValues m_period;
    double m_ManualYMin = 0;
    double m_ManualYMax = 100;
    bool m_ReadAcrossYears = false;
    double m_LastFromTime = 0;
    double m_LastToTime = 0;
    bool m_SuppressLoad = false;
    int m_loadCount = 0;
    DataFileNotes m_dataFileNotes;
    bool m_channelOpened = false;     // the load runs because the user chose the channel
    bool m_scanningProjects = false;  // the project selection reads every project's ini
    int m_rowBeforePress = -1;
    bool m_loading = false;
    PeriodHistory m_history;
    std::optional<double> m_nowForPresets;
    SessionHooks m_sessionHooks;
    bool m_startingUp = false;
    QString m_configFile;
    QMenu* m_menAnsicht = nullptr;

    QListWidget* m_selChan = nullptr;
    QRadioButton* m_optView0 = nullptr;
    QRadioButton* m_optView1 = nullptr;
    QButtonGroup* m_optViewGroup = nullptr;
    QDateEdit* m_DTPicker = nullptr;
    QTimeEdit* m_DTPicker1 = nullptr;
    QDateEdit* m_DTPicker2 = nullptr;
    QTimeEdit* m_DTPicker3 = nullptr;
    QPushButton* m_Command[9] = {};
    QComboBox* m_selScroll = nullptr;
    QComboBox* m_selInterval = nullptr;
    QRadioButton* m_Option1 = nullptr;
    QRadioButton* m_Option2 = nullptr;
    QLabel* m_Label4 = nullptr;
    QLabel* m_Label5 = nullptr;
    QLineEdit* m_Text1 = nullptr;
    QLineEdit* m_Text2 = nullptr;
    QCheckBox* m_Check1 = nullptr;
    QLabel* m_Label6 = nullptr;
    QLabel* m_Label7 = nullptr;
    QLineEdit* m_Text3 = nullptr;
    QLineEdit* m_Text4 = nullptr;
    QCheckBox* m_Check2 = nullptr;
    QLabel* m_Label8 = nullptr;
    QGroupBox* m_Frame1 = nullptr;
    QSlider* m_Slider1 = nullptr;
    QLabel* m_lZoom = nullptr;
    QScrollBar* m_HScroll = nullptr;
    QLabel* m_Label1 = nullptr;
    QWidget* m_Frame2 = nullptr;
    QWidget* m_central = nullptr;
    QScrollArea* m_columnScroll = nullptr;
    QWidget* m_column = nullptr;  // the control column inside m_columnScroll
    ColumnSplitter* m_splitter = nullptr;
    int m_columnWidth = kControlColumnWidth;
    std::optional<int> m_userColumnWidth;  // dragged by the user, remembered
    PolarSysWidget* m_ksWidget = nullptr;
    QTreeView* m_lView = nullptr;

    QMenu* m_menKor = nullptr;
    QAction* m_menKorAction = nullptr;
    QAction* m_menWindrose = nullptr;
    QAction* m_menAcrossYears = nullptr;
    QAction* m_menLive = nullptr;
    QLabel* m_yearNote = nullptr;
    QLabel* m_dataNote = nullptr;
};

// The name a window the main window opened suggests for its files: the main
// window's name with "_" and tag before the extension ("Windrose" gives
// "Nordhafen_Windrichtung_2026-12-10_2026-12-17_Windrose.pdf"); the tag and
// the extension alone under another parent.
QString SuggestedChildFileName(const QWidget* parent, const QString& tag, const QString& extension);

}  // namespace lumivex
