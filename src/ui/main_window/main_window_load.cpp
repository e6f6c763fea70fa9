// Start-up, opening a configuration and loading the selected channel.
#include "ui/main_window/chart_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/precision_menu.h"
#include "ui/main_window/second_channel_control.h"
#include "ui/main_window/statistics_window.h"
#include "ui/widgets/error_report.h"

#include "config/open_project.h"
#include "config/program_data.h"
#include "config/read_cfg.h"
#include "config/user_files.h"
#include "data/channel_file.h"
#include "data/channel_source.h"
#include "data/data_extent.h"
#include "data/data_values.h"
#include "data/rose_intervals.h"
#include "data/series_builders.h"
#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "series/series_appliers.h"
#include "ui/main_window/data_end_note.h"
#include "ui/main_window/extras_dialogs.h"
#include "ui/main_window/limit_presets.h"
#include "ui/main_window/main_window_sinks.h"
#include "ui/main_window/value_list_model.h"
#include "ui/main_window/viewer_settings.h"
#include "ui/project_selection/form1.h"
#include "util/locale_number.h"
#include "util/windows_path.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTreeView>

namespace lumivex {

namespace {
MainWindow::OpenFileDialogHook& openFileHook() {
    static MainWindow::OpenFileDialogHook h;
    return h;
}

// Restores the cursor on every way out of LoadData.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
}  // namespace

void MainWindow::setOpenFileDialogHook(OpenFileDialogHook hook) {
    openFileHook() = std::move(hook);
}

void MainWindow::setSessionHooks(SessionHooks hooks) {
    m_sessionHooks = std::move(hooks);
}

void MainWindow::formLoad(const QString& appFolder, const QString& database) {
    PolarSys& ks = *m_KS;
    // The diagram's colours, titles and first range before anything is loaded.
    ks.Clear();
    ks.setD1(0xFF0000);
    ks.setY1axe(0x400000);
    m_data.FrameColor = 0x800000;
    m_data.HeadTextColor = 0xFFFFFF;
    ks.setFrameColor(m_data.FrameColor);
    ks.setHeadTextColor(m_data.HeadTextColor);
    ks.setHeadLine(m_data.HeadText);
    ks.setAchseText(QString());
    ks.setY1Low(-5);
    ks.setY1High(5);
    ks.setY1MinLow(0.2);
    // No zoom.
    m_data.ZoomFactor = 1;
    m_lZoom->setText(QStringLiteral("1"));
    // The period: today 00:00 to tomorrow 00:00, written as the program writes pickers.
    const QDate today = QDate::currentDate();
    const double d = static_cast<double>(dayNumberOf(today.year(), today.month(), today.day()));
    m_period = PickerValues{d, 0.0, d + 1, 0.0};
    writePickers();
    // Interval, scroll step and view: these selections run their handlers (the interval handler loads once;
    // without a configuration that only draws the empty diagram).
    m_selInterval->setCurrentIndex(0);
    m_selScroll->setCurrentIndex(2);
    m_optView0->setChecked(true);
    // The manual Y range 0 to 100.
    m_ManualYMin = 0;
    m_Text1->setText(QStringLiteral("0"));
    m_ManualYMax = 100;
    m_Text2->setText(QStringLiteral("100"));
    // The limit lines start switched off. This is done before the project is
    // read, so that the lines the first channel load takes from its limit
    // fields stay in force.
    ks.setHilfslinie1(0);
    ks.setHilfslinie2(0);
    // The program's folder becomes the working folder.
    m_data.AppFolder = appFolder.isEmpty() ? QCoreApplication::applicationDirPath() : appFolder;
    QDir::setCurrent(m_data.AppFolder);
    // The ini beside the program, which shows the project selection. The
    // selection window is shown either way and says what it found, so a
    // database ini that cannot be read goes to stderr, not into a box.
    const QString ini = database.isEmpty() ? QDir::toNativeSeparators(m_data.AppFolder) + QDir::separator() +
                                                 QStringLiteral("ZEK.ini")
                                           : database;
    m_configFile = ini;
    m_startingUp = true;
    try {
        if (const Status s = readConf(m_data, m_sinks->conf(), ini); !s)
            ReportToStderr(QStringLiteral("Datenbank nicht gelesen"), s.error());
    } catch (const std::exception& e) {
        ReportToStderr(QStringLiteral("Datenbank nicht gelesen"), e);
    }
    m_startingUp = false;
}

QString MainWindow::suggestedFileName(const QString& extension) const {
    QString channel = selectedChannelText();
    channel.truncate(channel.indexOf(QChar(0)) < 0 ? channel.size() : channel.indexOf(QChar(0)));
    // A diagram or list of two channels names both.
    if (const SecondChannelControl* second = secondChannelControl(*this))
        if (const std::optional<int32_t> chan2 = second->channelInWindow();
            chan2 && *chan2 >= 1 && static_cast<size_t>(*chan2) < m_data.IniChan.size())
            channel += QLatin1Char('_') + m_data.IniChan[static_cast<size_t>(*chan2)].Name;
    return SuggestedFileName(FileNameProject(m_data), channel, m_period.start(), m_period.end(), extension);
}

QString SuggestedChildFileName(const QWidget* parent, const QString& tag, const QString& extension) {
    const auto* w = qobject_cast<const MainWindow*>(parent);
    return w ? w->suggestedFileName(QLatin1Char('_') + tag + extension) : tag + extension;
}

void MainWindow::OpenFile() {
    const QString title = QStringLiteral("Datei öffnen ...");
    // The folder of the last configuration opened here, else the program's.
    const QString last = storedLastFolder(QStringLiteral("oeffnen"));
    const QString startFolder =
        (!last.isEmpty() && QFileInfo(last).isDir() ? last : m_data.AppFolder) + QDir::separator();
    const QString filter =
        QStringLiteral("ZEK-Datenbank (ZEK.ini);;Welkan Konfigurationsdateien (WELKAN.CFG)");
    const QString file = openFileHook() ? openFileHook()(title, startFolder, filter)
                                        : QFileDialog::getOpenFileName(this, title, startFolder, filter);
    if (!file.isEmpty()) {
        storeLastFolder(QStringLiteral("oeffnen"), QFileInfo(file).absolutePath());
        // A database opened here is the one the next start opens.
        if (QFileInfo(file).fileName().compare(QLatin1String("ZEK.ini"), Qt::CaseInsensitive) == 0)
            storeLastDatabase(QFileInfo(file).absoluteFilePath());
        openConfigFile(file);
        return;
    }
    // A cancelled dialog still reloads the current channel.
    LoadData();
}

namespace {
// One channel list entry as the readers handed it.
struct ChannelEntry {
    QString storedText;
    int32_t itemData = 0;
};
}  // namespace

// What the window shows of the open configuration, kept while another is
// opened, so that a failed or abandoned open puts it back whole.
struct MainWindow::ShownConfiguration {
    ProgramData data;
    std::vector<ChannelEntry> channels;
    int currentRow = -1;
    std::vector<ValueListColumn> columns;
    PickerValues period;
    QString title;
    QString headLine;
    QString headLine2;
};

MainWindow::ShownConfiguration MainWindow::shownConfiguration() const {
    ShownConfiguration c{m_data,
                         {},
                         m_selChan->currentRow(),
                         m_valueList->columns,
                         m_period,
                         windowTitle(),
                         m_KS->HeadLine(),
                         m_KS->HeadLine2()};
    for (int i = 0; i < m_selChan->count(); ++i) {
        const QListWidgetItem* item = m_selChan->item(i);
        c.channels.push_back({item->data(kStoredTextRole).toString(), item->data(Qt::UserRole).toInt()});
    }
    return c;
}

void MainWindow::restoreConfiguration(const ShownConfiguration& c) {
    m_data = c.data;
    m_sinks->clear();
    for (const ChannelEntry& e : c.channels) m_sinks->addEntry(e.storedText, e.itemData);
    {
        const QSignalBlocker block(m_selChan);
        m_selChan->setCurrentRow(c.currentRow);
    }
    m_valueListModel->beginColumns();
    m_valueList->removeAllColumnsAndRows();
    m_valueList->columns = c.columns;
    m_valueListModel->endColumns();
    m_period = c.period;
    writePickers();
    setWindowTitle(c.title);
    m_KS->setHeadLine(c.headLine);
    m_KS->setHeadLine2(c.headLine2);
}

void MainWindow::openConfigFile(const QString& file) {
    const ShownConfiguration before = shownConfiguration();
    // Set before the reading, whose project selection asks for it.
    const QString configBefore = m_configFile;
    m_configFile = file;
    // A project chosen in the selection sets the project folder again.
    m_data.ProjectFolder.clear();
    // The user chose the file: a failure to read it is said in a box.
    QString failure;
    try {
        if (const Status s = readConf(m_data, m_sinks->conf(), file); !s) failure = s.error().message;
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    // Something new is shown when a project was chosen in the selection, or
    // the file itself was read and lists channels. Otherwise (a damaged
    // file, the selection closed) the old configuration stays as it was.
    const bool chosen = m_data.ConfType == 1 && !m_data.ProjectFolder.isEmpty();
    const bool opened = chosen || (failure.isEmpty() && m_selChan->count() > 0);
    if (!failure.isEmpty())
        ShowErrorBox(this, QStringLiteral("Die Datei konnte nicht gelesen werden.\n\n") + failure);
    // A project ini opened itself (not chosen in the selection) is its own
    // project folder, which names the files the save dialogs suggest.
    if (opened && !chosen && m_data.ConfType == 1) m_data.ProjectFolder = m_data.ConfFolder;
    if (!opened) {
        restoreConfiguration(before);
        m_configFile = configBefore;
    } else {
        configurationOpened(before.data.ConfType);
    }
    LoadData();
}

void MainWindow::configurationOpened(int32_t previousConfType) {
    setWindowTitle(QStringLiteral("Lumivex - Station ") + m_data.HeadText);
    // Nothing of the configuration before stays: its second channel, its
    // diagram when the new one lists no channel, a project's limits in a
    // station.
    if (SecondChannelControl* second = secondChannelControl(*this)) second->drop();
    if (!selectedChannel()) m_KS->Clear();
    if (m_data.ConfType == 2) {
        m_sinks->setLimitTexts(0, 0);
        // A station opened after a project starts on its own last day of
        // data, not in the project's period (its channels share their
        // records, so any channel tells where they end).
        if (previousConfType == 1) {
            if (const Result<DataExtent> extent = ChannelDataExtent(m_data, 0)) {
                const double day = splitDayNumber(extent.value().last).date;
                m_period = PickerValues{day, 0.0, day + 1, 0.0};
                writePickers();
            }
        }
    }
}

void MainWindow::showProjectSelection(const QString& baseFolder) {
    // The remembered project of this database opens without the selection.
    const QString remembered =
        m_startingUp && m_sessionHooks.projectAtStart ? m_sessionHooks.projectAtStart(baseFolder) : QString();
    if (!remembered.isEmpty()) {
        scanProjects(m_data, m_sinks->conf(), baseFolder);
        OpenF(m_data, m_sinks->conf(), remembered);
        projectOpened();
        return;
    }
    Form1 form(
        m_data, m_sinks->conf(), [this] { projectOpened(); }, this);
    form.BaseFolder = baseFolder;
    m_scanningProjects = true;
    form.readDirs();
    m_scanningProjects = false;
    form.showModal();
}

void MainWindow::projectOpened() {
    // A project folder chosen by itself finds a relative data folder from
    // its own database; one that is still not there is said.
    const QString projectFolder = m_data.ProjectFolder;
    QString missingDataFolder;
    if (m_data.ConfType == 1 && !projectFolder.isEmpty()) {
        adoptProjectDatabase(m_data, projectFolder);
        const QString dataFolder = resolvePath(ChannelFolder(m_data));
        if (!QFileInfo(dataFolder).isDir()) missingDataFolder = dataFolder;
    }
    // Whether or not a folder was opened: the headlines and the project
    // period go to the diagram and the date pickers.
    m_KS->setHeadLine(m_data.HeadText);
    m_KS->setHeadLine2(m_data.HeadText2);
    m_period.endDate = splitDayNumber(m_data.TimeTo).date;
    m_period.startDate = splitDayNumber(m_data.TimeFrom).date;
    writePickers();
    // The channel list was loaded while the pickers still held the old
    // period; load again, so that the diagram shows the period the
    // pickers now show.
    if (m_data.ConfType == 1 && selectedChannel()) LoadData();
    if (m_sessionHooks.projectOpened) m_sessionHooks.projectOpened();
    // After the loads, whose redraws clear the status line.
    if (!missingDataFolder.isEmpty())
        statusBar()->showMessage(QStringLiteral("Der Datenordner %1 wurde nicht gefunden.")
                                     .arg(QDir::toNativeSeparators(missingDataFolder)));
}

void MainWindow::LoadData() {
    ++m_loadCount;
    const WaitCursor wait;
    m_loading = true;
    const struct LoadingEnd {
        bool& flag;
        ~LoadingEnd() { flag = false; }
    } loadingEnd{m_loading};
    // A list of other channel names may want another column width.
    if (placeColumn()) layoutRightArea();
    try {
        if (widenEmptyPeriod(m_period)) writePickers();
        m_history.loaded(m_period);
        const std::unique_ptr<ChannelSource> source = OpenChannelSource(m_data);
        const ChannelConventions& conv = source->conventions();
        const std::optional<int32_t> chan = selectedChannel();
        if (!chan && conv.loadNeedsChannel) {
            // Nothing to load, and the diagram keeps its range.
            updateWindroseMenu();
            updateYearNote();
            updateDataNote();
            return;
        }
        if (chan)
            loadChannel(*source, ChannelRequest{*chan, Period{m_period.start(), m_period.end()},
                                                m_data.IntervalMinutes, m_ReadAcrossYears});
        SetXHigh();
    } catch (const std::exception& e) {
        // A failing step ends the load; what was built so far stays, and the
        // diagram shows it: the failure itself goes to stderr.
        ReportToStderr(QStringLiteral("Laden abgebrochen"), e);
    }
    updateWindroseMenu();
    if (PrecisionControl* precision = precisionControl(*this)) precision->refresh();
    followLoadInStatisticsWindow(*this);
    followLoadInChartWindows(*this);
    updateYearNote();
    updateDataNote();
    emit dataLoaded();
}

void MainWindow::loadChannel(const ChannelSource& source, const ChannelRequest& request) {
    const ChannelConventions& conv = source.conventions();
    const bool diagram = conv.buildsEveryView || view() == 0;
    const bool list = conv.buildsEveryView || view() != 0;
    // The first read that failed, for the status line.
    Status read;
    if (diagram) {
        if (conv.clearsDirectionTexts) {
            m_KS->setRichtungRein(QString());
            m_KS->setRichtungRaus(QString());
        }
        SeriesEnv env{m_data, *m_KS, m_sinks.get(), request.acrossYears};
        read = LoadDiagram(env, source, request).read;
        if (conv.hasSecondChannel) applySecondChannel(*this);
    }
    if (list) {
        if (const Status listRead = BuildList(source, request, *m_sinks); read && !listRead) read = listRead;
        // The diagram's load sets the channel's limits; the list's load does
        // so too, so that the boxes never show another channel's.
        if (conv.showsLimitPresets)
            if (const Result<ChannelInfo> info = source.info(request.chan); info && !info.value().placeholder)
                m_sinks->setLimitTexts(info.value().limits.limit1, info.value().limits.limit2);
        if (conv.hasSecondChannel) {
            m_valueListModel->beginRows();
            addSecondChannelColumn(*this, *m_valueList);
            m_valueListModel->endRows();
        }
    }
    if (conv.notesReadProblems) m_dataFileNotes.afterLoad(read, m_channelOpened, this, statusBar());
    checkMenu(conv.offersCorrection);
}

void MainWindow::updateDataNote() {
    QString note;
    if (const std::optional<int32_t> chan = selectedChannel(); chan && m_data.ConfType != 0) {
        if (const Result<DataExtent> extent = ChannelDataExtent(m_data, *chan))
            note = dataEndNote(extent.value(), m_period.start(), m_period.end());
        else
            note = dataEndNote(std::nullopt, m_period.start(), m_period.end());
    }
    m_dataNote->setText(note);
}

QString MainWindow::dataNote() const {
    return m_dataNote->text();
}

void MainWindow::SetXHigh() {
    m_KS->setXLow(m_period.start());
    m_KS->setXHigh(m_period.end());
    m_KS->Draw();
}

void MainWindow::checkMenu(bool flag) {
    bool enabled = false;
    if (flag && m_data.WindFactor != 0) {
        enabled = factorsFilePresent(QDir::currentPath(), m_data.ConfFolder);
        // The second state: the menu is shown only where a factors file is
        // installed.
        m_menKorAction->setVisible(enabled);
    }
    m_menKorAction->setEnabled(enabled);
}

void MainWindow::updateWindroseMenu() {
    // The rose shows the selected channel when it is a wind direction and
    // the project's first one otherwise; without one the entry says why.
    const bool wind = FirstWindDirectionChannel(m_data).has_value();
    m_menWindrose->setEnabled(wind);
    m_menWindrose->setToolTip(wind ? QString() : NoWindDirectionText());
}

// ---- the hand-overs of the readers and builders ----

void MainWindow::Sinks::clear() {
    m_w.m_selChan->clear();
}

void MainWindow::Sinks::addEntry(const QString& text, int32_t itemData) {
    // Station channel names arrive as their 17 stored characters, NUL padding
    // included. A list entry ends at its first NUL, as the names are shown
    // where the stations' files come from; painted, a NUL is a box.
    const qsizetype nul = text.indexOf(QChar(0));
    const QString shown = nul < 0 ? text : text.left(nul);
    auto* item = new QListWidgetItem(shown);
    item->setData(Qt::UserRole, itemData);
    item->setData(kStoredTextRole, text);
    item->setToolTip(shown);
    const QSignalBlocker block(m_w.m_selChan);
    m_w.m_selChan->addItem(item);
}

void MainWindow::Sinks::select(int k) {
    if (k < 0 || k >= m_w.m_selChan->count()) return;
    if (m_w.m_selChan->currentRow() == k)
        m_w.selChan_Click();
    else
        m_w.m_selChan->setCurrentRow(k);
}

void MainWindow::Sinks::removeAllColumnsAndRows() {
    m_w.m_valueListModel->beginColumns();
    m_w.m_valueList->removeAllColumnsAndRows();
    m_w.m_valueListModel->endColumns();
}

void MainWindow::Sinks::addColumn(const QString& text, const QString& key, int width) {
    m_w.m_valueListModel->beginColumns();
    m_w.m_valueList->addColumn(text, key, width);
    m_w.m_valueListModel->endColumns();
}

void MainWindow::Sinks::showProjectSelection(const QString& BaseFolder) {
    m_w.showProjectSelection(BaseFolder);
}

QString MainWindow::Sinks::selectedIntervalText() const {
    return m_w.intervalText();
}
bool MainWindow::Sinks::autoScaleSelected() const {
    return m_w.autoScale();
}
bool MainWindow::Sinks::meanLineChecked() const {
    return m_w.showMean();
}
ValueRange MainWindow::Sinks::manualRange() const {
    return ValueRange{m_w.ManualYMin(), m_w.ManualYMax()};
}

void MainWindow::Sinks::setLimitTexts(double limit1, double limit2) {
    // The boxes show the presets; the lines take the numbers themselves, as
    // typing the texts would set them, without the round trip through the
    // locale text (the builder's result holds the numbers). A channel
    // without limits leaves both boxes empty and draws no line.
    const QLocale locale;
    {
        const QSignalBlocker block4(m_w.m_Text4);
        const QSignalBlocker block3(m_w.m_Text3);
        m_w.m_Text4->setText(limitPresetText(limit1, locale));
        m_w.m_Text3->setText(limitPresetText(limit2, locale));
    }
    if (m_w.m_Check1->isChecked()) {
        m_w.m_KS->setHilfslinie1(limitPresetLine(limit1));
        m_w.m_KS->setHilfslinie2(limitPresetLine(limit2));
    }
}

ValueList& MainWindow::Sinks::valueList() {
    return *m_w.m_valueList;
}
void MainWindow::Sinks::beginRows() {
    m_w.m_valueListModel->beginRows();
}
void MainWindow::Sinks::endRows() {
    m_w.m_valueListModel->endRows();
}

}  // namespace lumivex
