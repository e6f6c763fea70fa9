#include "ui/main_window/main_window.h"
#include "ui/main_window/precision_menu.h"
#include "ui/main_window/report_menu.h"
#include "ui/widgets/error_report.h"

#include "config/program_data.h"
#include "data/intervals.h"
#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "drawing/surface_color.h"
#include "ui/main_window/calendar_window.h"
#include "ui/main_window/capture_window.h"
#include "ui/main_window/column_width.h"
#include "ui/main_window/correction_menu.h"
#include "ui/main_window/diagram_navigation.h"
#include "ui/main_window/extras_menu.h"
#include "ui/main_window/live_follow.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/main_window_sinks.h"
#include "ui/main_window/print_menu.h"
#include "ui/main_window/profile_window.h"
#include "ui/main_window/statistics_window.h"
#include "ui/main_window/value_list_model.h"
#include "ui/main_window/viewer_settings.h"
#include "ui/widgets/column_splitter.h"
#include "ui/widgets/polar_sys_widget.h"
#include "ui/widgets/typed_date_edit.h"
#include "ui/widgets/wheel_guard.h"
#include "util/diag_data.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTimeEdit>
#include <QTreeView>
#include <algorithm>

namespace lumivex {

namespace {
template <class W>
W* placed(W* w, Slot slot) {
    w->setGeometry(slotRect(slot));
    return w;
}

QLabel* label(const QString& text, QWidget* parent, Slot slot) {
    return placed(new QLabel(text, parent), slot);
}

QPushButton* button(const QString& text, QWidget* parent, Slot slot) {
    auto* b = placed(new QPushButton(text, parent), slot);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QGroupBox* frame(const QString& title, QWidget* parent, Slot slot) {
    return placed(new QGroupBox(title, parent), slot);
}

void setCaptionColour(QWidget* w, int bgr) {
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::WindowText, toQColor(bgr));
        p.setColor(g, QPalette::ButtonText, toQColor(bgr));
    }
    w->setPalette(p);
}
}  // namespace

MainWindow::MainWindow(ProgramData& data, QWidget* parent)
    : QMainWindow(parent),
      m_data(data),
      m_diagData(std::make_unique<DiagData>()),
      m_KS(std::make_unique<PolarSys>(*m_diagData)),
      m_valueList(std::make_unique<ValueList>()) {
    setWindowTitle(QStringLiteral("Lumivex"));
    m_ReadAcrossYears = storedReadAcrossYears();
    m_sinks = std::make_unique<Sinks>(*this);
    buildWidgets();
    buildMenus();
    setMinimumWidth(kMinimumWindowWidth);
    resize(1024, 740);
    // The note on a period cut at its start year's end stays beside the
    // hover readout, which uses the bar's message.
    m_yearNote = new QLabel(this);
    m_yearNote->setObjectName(QStringLiteral("yearNote"));
    statusBar()->addPermanentWidget(m_yearNote);
    m_dataNote = new QLabel(this);
    m_dataNote->setObjectName(QStringLiteral("dataNote"));
    m_dataNote->setContentsMargins(12, 0, 0, 0);
    statusBar()->addPermanentWidget(m_dataNote);
    installDiagramReadout(*this);
    installDiagramNavigation(*this);
}

MainWindow::~MainWindow() {
    // The widgets (the diagram's host among them) and the list model refer to
    // the component and the table, which are members: they go first. The
    // event filter sees the widgets while they are destroyed: it must no
    // longer touch them.
    QWidget* central = m_central;
    m_central = nullptr;
    m_selChan = nullptr;
    m_Text1 = m_Text2 = nullptr;
    m_ksWidget = nullptr;
    delete central;
    delete m_valueListModel;
    if (m_KS) m_KS->setHost(nullptr);
}

PolarSys& MainWindow::KS() {
    return *m_KS;
}
PolarSysWidget* MainWindow::ksWidget() {
    return m_ksWidget;
}
DiagData& MainWindow::diagData() {
    return *m_diagData;
}
ValueList& MainWindow::valueList() {
    return *m_valueList;
}

QPushButton* MainWindow::command(int n) {
    return n >= 1 && n <= 8 ? m_Command[n] : nullptr;
}

// The widgets at their places of the layout table; the handlers are wired by
// concern (channel and view here, period and scaling in their own files).
void MainWindow::buildWidgets() {
    m_central = new QWidget(this);
    setCentralWidget(m_central);
    m_central->installEventFilter(this);
    QFont small = m_central->font();
    small.setPointSize(8);
    m_central->setFont(small);

    // Lies under the diagram: visible only while a loader hides the diagram.
    m_Label8 = label(QStringLiteral("Lade Daten ..."), m_central, Slot::LoadingLabel);
    QFont big = m_Label8->font();
    big.setPointSize(24);
    big.setBold(true);
    m_Label8->setFont(big);
    m_Label8->adjustSize();

    // The control column scrolls when the window is lower than the column.
    m_columnScroll = new QScrollArea(m_central);
    m_columnScroll->setFrameShape(QFrame::NoFrame);
    m_columnScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_columnScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_column = new QWidget;
    m_column->setObjectName(QStringLiteral("controlColumn"));
    m_column->setFixedSize(kControlColumnWidth, controlColumnHeight());
    m_columnScroll->setWidget(m_column);
    m_columnScroll->setGeometry(0, 0, kControlColumnWidth, controlColumnHeight());

    m_userColumnWidth = storedChannelColumnWidth();
    m_splitter = new ColumnSplitter(m_central);
    connect(m_splitter, &ColumnSplitter::released, this, [this](int x) { dragColumnBorder(x); });

    buildChannelControls();
    buildPeriodControls();
    buildScalingControls();
    buildHiddenControls();
    buildRightArea();

    connectChannelControls();
    connectPeriodControls();
    connectScalingControls();
    // The wheel over the column scrolls it rather than the control under the pointer.
    new WheelGuard(m_column, m_columnScroll);
}

void MainWindow::buildChannelControls() {
    m_selChan = placed(new QListWidget(m_column), Slot::ChannelList);
    m_selChan->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long channel names are cut with an ellipsis (and shown whole as a tip)
    // rather than pushing a scroll bar into the short list.
    m_selChan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_selChan->setTextElideMode(Qt::ElideRight);
    m_selChan->viewport()->installEventFilter(this);

    m_optView0 = placed(new QRadioButton(QStringLiteral("&Liniendiagramm"), m_column), Slot::ViewDiagram);
    m_optView1 = placed(new QRadioButton(QStringLiteral("Da&tenliste"), m_column), Slot::ViewList);
    m_optViewGroup = new QButtonGroup(this);
    m_optViewGroup->addButton(m_optView0, 0);
    m_optViewGroup->addButton(m_optView1, 1);
    m_optView0->setChecked(true);
}

void MainWindow::buildPeriodControls() {
    // Frame "Datum": the four pickers and the day steps.
    QGroupBox* frame3 = frame(QStringLiteral("Datum"), m_column, Slot::FrameDate);
    // Alt+V and Alt+B go to the date fields.
    QLabel* captionFrom = label(QStringLiteral("&von:"), frame3, Slot::CaptionFrom);
    QLabel* captionTo = label(QStringLiteral("&bis:"), frame3, Slot::CaptionTo);
    const QString dateFormat = fourDigitYearShortDateFormat(QLocale());
    auto makeDate = [&](Slot slot) {
        auto* d = placed(new TypedDateEdit(frame3), slot);
        d->setDisplayFormat(dateFormat);
        d->setCalendarPopup(true);
        d->setKeyboardTracking(false);
        return d;
    };
    auto makeTime = [&](Slot slot) {
        auto* t = placed(new QTimeEdit(frame3), slot);
        t->setDisplayFormat(QStringLiteral("HH:mm"));
        t->setKeyboardTracking(false);
        return t;
    };
    m_DTPicker = makeDate(Slot::StartDate);
    m_Command[3] = button(QStringLiteral("<<"), frame3, Slot::StartBack);
    m_Command[4] = button(QStringLiteral(">>"), frame3, Slot::StartForward);
    m_DTPicker1 = makeTime(Slot::StartTime);
    m_DTPicker2 = makeDate(Slot::EndDate);
    m_Command[6] = button(QStringLiteral("<<"), frame3, Slot::EndBack);
    m_Command[5] = button(QStringLiteral(">>"), frame3, Slot::EndForward);
    m_DTPicker3 = makeTime(Slot::EndTime);
    captionFrom->setBuddy(m_DTPicker);
    captionTo->setBuddy(m_DTPicker2);

    // Frame "Scrollen": shift by one unit of selScroll.
    QGroupBox* frame6 = frame(QStringLiteral("Scrollen"), m_column, Slot::FrameScroll);
    m_Command[7] = button(QStringLiteral("<-"), frame6, Slot::ShiftBack);
    m_selScroll = placed(new QComboBox(frame6), Slot::ShiftUnit);
    m_Command[8] = button(QStringLiteral("->"), frame6, Slot::ShiftForward);
    {
        const QSignalBlocker block(m_selScroll);
        m_selScroll->addItem(QStringLiteral("Minuten"), 110);  // 'n'
        m_selScroll->addItem(QStringLiteral("Stunden"), 104);  // 'h'
        m_selScroll->addItem(QStringLiteral("Tage"), 100);     // 'd'
        m_selScroll->addItem(QStringLiteral("Monate"), 109);   // 'm'
        m_selScroll->setCurrentIndex(-1);
    }

    // Frame "Mittelwerte-Intervall".
    QGroupBox* frame4 = frame(QStringLiteral("Mittelwerte-Intervall"), m_column, Slot::FrameInterval);
    m_selInterval = placed(new QComboBox(frame4), Slot::Interval);
    {
        const QSignalBlocker block(m_selInterval);
        for (const IntervalEntry& e : kIntervals)
            m_selInterval->addItem(QString::fromUtf8(e.text), e.minutes);
        // No entry until the start-up selects the first, which runs its handler.
        m_selInterval->setCurrentIndex(-1);
    }
}

void MainWindow::buildScalingControls() {
    // Frame "Skalierung".
    QGroupBox* frame5 = frame(QStringLiteral("Skalierung"), m_column, Slot::FrameScaling);
    m_Option1 = placed(new QRadioButton(QStringLiteral("A&utomatisch"), frame5), Slot::ScaleAuto);
    m_Option2 = placed(new QRadioButton(QStringLiteral("&Manuell"), frame5), Slot::ScaleManual);
    m_Option1->setChecked(true);
    m_Label4 = label(QStringLiteral("Minimum:"), frame5, Slot::CaptionMin);
    m_Label5 = label(QStringLiteral("Maximum:"), frame5, Slot::CaptionMax);
    m_Text1 = placed(new QLineEdit(QStringLiteral("0"), frame5), Slot::FieldMin);
    m_Text2 = placed(new QLineEdit(QStringLiteral("100"), frame5), Slot::FieldMax);
    setManualFieldsEnabled(false);
    m_Text1->installEventFilter(this);
    m_Text2->installEventFilter(this);

    // Frame "Hilfslinien": the limit lines in the colours the diagram draws them.
    QGroupBox* frame7 = frame(QStringLiteral("Hilfslinien"), m_column, Slot::FrameLines);
    m_Check1 = placed(new QCheckBox(QStringLiteral("a&nzeigen"), frame7), Slot::ShowLimits);
    m_Check1->setChecked(true);
    m_Label7 = label(QStringLiteral("Grenzwert 1"), frame7, Slot::CaptionLimit1);
    m_Label6 = label(QStringLiteral("Grenzwert 2"), frame7, Slot::CaptionLimit2);
    setCaptionColour(m_Label7, 0x8000);
    setCaptionColour(m_Label6, 0xC0);
    m_Text4 = placed(new QLineEdit(QStringLiteral("0"), frame7), Slot::FieldLimit1);
    m_Text3 = placed(new QLineEdit(QStringLiteral("100"), frame7), Slot::FieldLimit2);
    m_Check2 = placed(new QCheckBox(QStringLiteral("Mittel&wert"), frame7), Slot::ShowMean);
    setCaptionColour(m_Check2, 0x500050);
}

void MainWindow::buildHiddenControls() {
    // Controls that exist but are never shown: the zoom frame, the thin
    // frame, the scroll bar with its label.
    m_Frame1 = frame(QStringLiteral("Zoom"), m_central, Slot::FrameZoom);
    m_Slider1 = placed(new QSlider(Qt::Horizontal, m_Frame1), Slot::ZoomSlider);
    m_Command[1] = button(QStringLiteral("<<"), m_Frame1, Slot::ZoomLower);
    m_Command[2] = button(QStringLiteral(">>"), m_Frame1, Slot::ZoomRaise);
    m_lZoom = label(QStringLiteral("1"), m_Frame1, Slot::ZoomLabel);
    m_lZoom->setAlignment(Qt::AlignCenter);
    m_Command[1]->setEnabled(false);
    m_Frame1->hide();
    m_Frame2 = new QFrame(m_central);
    static_cast<QFrame*>(m_Frame2)->setFrameShape(QFrame::HLine);
    m_Frame2->hide();
    m_HScroll = new QScrollBar(Qt::Horizontal, m_central);
    m_HScroll->hide();
    m_Label1 = label(QStringLiteral("Startzeit"), m_central, Slot::StartTimeLabel);
    m_Label1->hide();
}

void MainWindow::buildRightArea() {
    // The diagram and, over it when shown, the list.
    m_ksWidget = new PolarSysWidget(*m_KS, m_central);
    m_lView = new QTreeView(m_central);
    m_lView->setRootIsDecorated(false);
    m_lView->setUniformRowHeights(true);
    m_lView->setItemsExpandable(false);
    m_lView->setAlternatingRowColors(true);
    m_lView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_valueListModel = new ValueListModel(*m_valueList, this);
    m_lView->setModel(m_valueListModel);
    m_lView->header()->setStretchLastSection(false);
    m_lView->header()->setSectionResizeMode(QHeaderView::Interactive);
    m_lView->header()->setDefaultAlignment(Qt::AlignCenter);
    // A model reset gives the header default sections: widths after each build.
    connect(m_valueListModel, &QAbstractItemModel::modelReset, this, [this] { applyColumnWidths(); });
    applyColumnWidths();
    m_lView->hide();
}

void MainWindow::connectChannelControls() {
    connect(m_selChan, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) selChan_Click();
    });
    // Clicking the entry that already is selected reloads it; a click on
    // another entry loads through the change of the current row.
    connect(m_selChan, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_selChan->row(item) == m_rowBeforePress) selChan_Click();
    });
    connect(m_optView0, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optView_Click(0);
    });
    connect(m_optView1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optView_Click(1);
    });
}

void MainWindow::applyColumnWidths() {
    // Value columns at least as wide as a value with all its digits, so that
    // no value is cut short with an ellipsis.
    const QFontMetrics fm(m_lView->font());
    const QString widest = QStringLiteral("-0") + QLocale().decimalPoint() +
                           QString(m_valueList->significantDigits(), QLatin1Char('0'));
    const int valueWidth = fm.horizontalAdvance(widest) + 16;
    // And as wide as their title, which a second channel's column
    // ("Windgeschwindigkeit Böe [m/s]") needs more than its values.
    const QFontMetrics titleFm(m_lView->header()->font());
    const auto& cols = m_valueList->columns;
    for (size_t c = 0; c < cols.size(); ++c) {
        int width = cols[c].width > 0 ? cols[c].width : 100;
        if (c > 0) width = std::max({width, valueWidth, titleFm.horizontalAdvance(cols[c].text) + 16});
        m_lView->header()->resizeSection(static_cast<int>(c), width);
    }
}

// Menu texts carry their Alt mnemonic; the shown text is without the "&".
void MainWindow::buildMenus() {
    QMenu* menDat = menuBar()->addMenu(QStringLiteral("&Datei"));
    menDat->addAction(QStringLiteral("&Öffnen"), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                      [this] { OpenFile(); });
    menDat->addAction(QStringLiteral("&Drucken"), QKeySequence(Qt::CTRL | Qt::Key_P), this,
                      [this] { menPrint_Click(*this); });
    menDat->addAction(QStringLiteral("&Sammeldruck"), this, [this] { menCPrint_Click(*this); });
    menDat->addAction(QStringLiteral("Drucker &einrichten"), this, [this] { menSelP_Click(*this); });
    menDat->addAction(QStringLiteral("Als &PDF speichern ..."),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this, [this] { menPdf_Click(*this); });
    menDat->addAction(QStringLiteral("Be&richt ..."), this, [this] { menBericht_Click(*this); });
    menDat->addAction(QStringLiteral("&Bild speichern ..."), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                      [this] { menSavePic_Click(*this); });
    menDat->addAction(QStringLiteral("&Liste exportieren ..."), QKeySequence(Qt::CTRL | Qt::Key_E), this,
                      [this] { menExportList_Click(*this); });
    menDat->addSeparator();
    menDat->addAction(QStringLiteral("E&nde"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, [this] { close(); });

    QMenu* ansicht = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    m_menAnsicht = ansicht;
    // A disabled entry tells in its tool tip why.
    ansicht->setToolTipsVisible(true);
    m_menWindrose =
        ansicht->addAction(QStringLiteral("&Windrose"), this, [this] { menWindrose_Click(*this); });
    m_menWindrose->setEnabled(false);
    ansicht->addAction(QStringLiteral("&Statistik ..."), this, [this] { menStatistik_Click(*this); });
    ansicht->addAction(QStringLiteral("&Tagesgang ..."), this, [this] { menTagesgang_Click(*this); });
    ansicht->addAction(QStringLiteral("&Kalender ..."), this, [this] { menKalender_Click(*this); });
    ansicht->addAction(QStringLiteral("&Datenerfassung ..."), this,
                       [this] { menDatenerfassung_Click(*this); });
    ansicht->addAction(QStringLiteral("&Neu laden"), QKeySequence(Qt::Key_F5), this, [this] { LoadData(); });
    m_menAcrossYears = ansicht->addAction(QStringLiteral("Über &Jahresgrenzen lesen"));
    m_menAcrossYears->setCheckable(true);
    m_menAcrossYears->setChecked(m_ReadAcrossYears);
    connect(m_menAcrossYears, &QAction::toggled, this, [this](bool on) { setReadAcrossYears(on); });
    new PrecisionControl(*this, ansicht);
    m_menLive = ansicht->addAction(QStringLiteral("&Live verfolgen"));
    installLiveFollow(*this, m_menLive);

    buildPeriodMenu();

    // F10 opens the menu bar at its first menu, as on the users' other desktops.
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    connect(menuKey, &QAction::triggered, this, [this] {
        if (!menuBar()->actions().isEmpty()) menuBar()->setActiveAction(menuBar()->actions().first());
    });
    addAction(menuKey);

    m_menKor = menuBar()->addMenu(QStringLiteral("&Korrekturfaktoren"));
    m_menKorAction = m_menKor->menuAction();
    // Nothing to correct before a project is loaded; checkMenu decides after each load.
    m_menKorAction->setEnabled(false);
    m_menKor->addAction(QStringLiteral("&Wind"), this, [this] { menWind_Click(*this); });
    m_menKor->addAction(QStringLiteral("&Staub"), this, [this] { menStaub_Click(*this); });
}

int MainWindow::channelListNeeds() const {
    if (m_selChan->count() == 0) return 0;
    // The entries' own widths (text, margins, a mark where one is shown),
    // and room for a mark on any entry.
    int needs = m_selChan->sizeHintForColumn(0);
    bool marked = false;
    for (int i = 0; i < m_selChan->count() && !marked; ++i) marked = !m_selChan->item(i)->icon().isNull();
    if (!marked) {
        const int icon = m_selChan->iconSize().isValid()
                             ? m_selChan->iconSize().width()
                             : m_selChan->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_selChan);
        needs += icon + 4;
    }
    needs += 2 * m_selChan->frameWidth();
    if (m_selChan->count() * m_selChan->sizeHintForRow(0) > m_selChan->height() - 2 * m_selChan->frameWidth())
        needs += m_selChan->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_selChan);
    return needs;
}

bool MainWindow::placeColumn() {
    const int width = controlColumnWidthFor(m_userColumnWidth, channelListNeeds(), m_central->width());
    const bool changed = width != m_column->width();
    m_columnWidth = width;
    m_column->setFixedSize(width, controlColumnHeight());
    m_selChan->resize(channelListWidthIn(width), m_selChan->height());
    return changed;
}

void MainWindow::dragColumnBorder(int x) {
    const int bar =
        m_columnScroll->verticalScrollBar()->isVisible() ? m_columnScroll->verticalScrollBar()->width() : 0;
    m_userColumnWidth = controlColumnWidthFor(x - bar, 0, m_central->width());
    layoutRightArea();
    storeChannelColumnWidth(*m_userColumnWidth);
}

void MainWindow::layoutRightArea() {
    placeColumn();
    // A column lower than the client area needs no scroll bar; else the
    // diagram moves right by the bar's width, so that nothing is covered.
    const int h = m_central->height();
    const int bar = h < controlColumnHeight() ? m_columnScroll->verticalScrollBar()->sizeHint().width() : 0;
    m_columnScroll->setGeometry(0, 0, m_columnWidth + bar, h);
    m_splitter->setGeometry(m_columnWidth + bar - ColumnSplitter::kWidth / 2, 0, ColumnSplitter::kWidth, h);
    m_splitter->raise();
    const MainLayout l = computeMainLayout(m_central->width(), h, m_columnWidth + bar);
    if (l.hscroll) m_HScroll->setGeometry(*l.hscroll);
    if (l.ks) {
        m_ksWidget->setGeometry(*l.ks);
        try {
            m_KS->Draw();
        } catch (const std::exception& e) {
            // A failing redraw leaves the old picture; the layout goes on.
            ReportToStderr(QStringLiteral("Diagramm nicht neu gezeichnet"), e);
        }
    }
    if (l.lview) m_lView->setGeometry(*l.lview);
    m_Label1->move(m_Label1->x(), l.label1Top);
    m_Frame2->move(m_Frame2->x(), l.frame2Top);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_central && e->type() == QEvent::Resize && m_ksWidget) {
        layoutRightArea();
    } else if (m_selChan && watched == m_selChan->viewport() && e->type() == QEvent::MouseButtonPress) {
        m_rowBeforePress = m_selChan->currentRow();
    } else if (e->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
               static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        // Only a move of the focus to another control of the program counts
        // as leaving the field, not a menu popping up or another window.
        if (watched == m_Text1) manualText_LostFocus(m_Text1, true);
        if (watched == m_Text2) manualText_LostFocus(m_Text2, false);
    }
    return QMainWindow::eventFilter(watched, e);
}

std::optional<int32_t> MainWindow::selectedChannel() const {
    const QListWidgetItem* item = m_selChan->currentItem();
    if (!item || m_selChan->currentRow() < 0) return std::nullopt;
    bool ok = false;
    const int v = item->data(Qt::UserRole).toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

QString MainWindow::selectedChannelText() const {
    const QListWidgetItem* item = m_selChan->currentItem();
    return item ? item->data(kStoredTextRole).toString() : QString();
}

int MainWindow::IntervalMinutes() const {
    return m_data.IntervalMinutes;
}
QString MainWindow::intervalText() const {
    return m_selInterval->currentText();
}
int MainWindow::view() const {
    return m_optView1->isChecked() ? 1 : 0;
}
bool MainWindow::autoScale() const {
    return m_Option1->isChecked();
}
bool MainWindow::showLimits() const {
    return m_Check1->isChecked();
}
bool MainWindow::showMean() const {
    return m_Check2->isChecked();
}
QString MainWindow::limitText1() const {
    return m_Text4->text();
}
QString MainWindow::limitText2() const {
    return m_Text3->text();
}
DisplaySettings MainWindow::displaySettings() const {
    return WindowDisplaySettings(*m_sinks);
}

void MainWindow::optView_Click(int index) {
    m_lView->setVisible(index != 0);
    LoadData();
}

void MainWindow::selChan_Click() {
    // The selection's scan selects each project's first channel: no box there.
    m_channelOpened = !m_scanningProjects;
    LoadData();
    m_channelOpened = false;
}

}  // namespace lumivex
