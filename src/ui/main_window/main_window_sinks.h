#pragma once

#include "config/conf_sinks.h"
#include "data/series_builders.h"
#include "data/value_list.h"
#include "series/series_appliers.h"
#include "ui/main_window/main_window.h"

namespace lumivex {

// What the readers and builders see of the main window: the channel list
// selChan, the columns and rows of lView, the project selection and the
// display settings of the left column. Owned by the window.
class MainWindow::Sinks final : public ChannelListSink,
                                public ListViewColumnsSink,
                                public ProjectSelectionHost,
                                public DiagramSettingsSource,
                                public ValueListSink {
public:
    explicit Sinks(MainWindow& w) : m_w(w) {}

    ConfSinks conf() { return ConfSinks{this, this, this}; }

    // ChannelListSink
    void clear() override;
    void addEntry(const QString& text, int32_t itemData) override;
    void select(int k) override;
    // ListViewColumnsSink
    void removeAllColumnsAndRows() override;
    void addColumn(const QString& text, const QString& key, int width) override;
    // ProjectSelectionHost
    void showProjectSelection(const QString& BaseFolder) override;
    // DiagramSettingsSource
    QString selectedIntervalText() const override;
    bool autoScaleSelected() const override;
    bool meanLineChecked() const override;
    ValueRange manualRange() const override;
    void setLimitTexts(double limit1, double limit2) override;
    // ValueListSink
    ValueList& valueList() override;
    void beginRows() override;
    void endRows() override;

private:
    MainWindow& m_w;
};

}  // namespace lumivex
