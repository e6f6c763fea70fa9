/*
 * Builds the project selection dialog and opens the project the user picks. readDirs scans
 * BaseFolder, which must be set beforehand, and fills two parallel lists and the buttons, so index
 * k stands for the same project in all three. A project button and the manual folder search both
 * end in the member OpenF, which loads the folder, runs the callback and closes the dialog.
 */
#include "ui/project_selection/form1.h"

#include "config/open_project.h"
#include "config/program_data.h"
#include "ui/project_selection/folder_chooser.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace lumivex {

namespace {
Form1::ModalHook& modalHook() {
    static Form1::ModalHook h;
    return h;
}
}  // namespace

Form1::Form1(ProgramData& pd, ConfSinks sinks, AfterOpen afterOpen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_pd(pd),
      m_sinks(sinks),
      m_afterOpen(std::move(afterOpen)) {
    setWindowTitle(QStringLiteral("Projektauswahl"));
    setFixedSize(kClientWidth, kClientHeight);
    setModal(true);

    m_Label1 = new QLabel(QStringLiteral("Es wurden keine ZEK-Projekte gefunden."), this);
    // Centred across, on the top line as the design draws it.
    m_Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_Label1->setGeometry(twipsToPx(120), twipsToPx(270), twipsToPx(9585), twipsToPx(315));

    makeButton(0)->setText(QStringLiteral("Projektname"));

    m_Command2 = new QPushButton(QStringLiteral("Manuell suchen"), this);
    m_Command2->setGeometry(twipsToPx(8010), twipsToPx(3150), twipsToPx(1695), twipsToPx(435));
    // Return on the focused button clicks it, as in the system's dialogs.
    m_Command2->setAutoDefault(true);
    connect(m_Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

Form1::~Form1() = default;

// Appends to m_Button, so k must equal its current size. The click handler looks the folder up by
// index when clicked, so a button stays right after a new scan; the range test makes a click do
// nothing while no project stands at k.
QPushButton* Form1::makeButton(int k) {
    auto* b = new QPushButton(this);
    b->setGeometry(twipsToPx(120), buttonTopPx(k), twipsToPx(9585), twipsToPx(465));
    b->setAutoDefault(true);
    b->hide();
    connect(b, &QPushButton::clicked, this, [this, k] {
        if (k < m_ProjFolders.size()) OpenF(m_ProjFolders[k]);
    });
    m_Button.push_back(b);
    return b;
}

QPushButton* Form1::Button(int k) const {
    return k >= 0 && k < static_cast<int>(m_Button.size()) ? m_Button[static_cast<size_t>(k)] : nullptr;
}

void Form1::readDirs() {
    m_ProjFolders.clear();
    m_ProjNames.clear();
    const std::vector<ProjectEntry> found = scanProjects(m_pd, m_sinks, BaseFolder);
    for (const ProjectEntry& p : found) {
        const int k = static_cast<int>(m_ProjFolders.size());
        m_ProjNames.push_back(p.name);
        m_ProjFolders.push_back(p.folder);
        QPushButton* b =
            k < static_cast<int>(m_Button.size()) ? m_Button[static_cast<size_t>(k)] : makeButton(k);
        b->setText(p.name);
        b->setGeometry(twipsToPx(120), buttonTopPx(k), twipsToPx(9585), twipsToPx(465));
        b->show();
    }
    // The label lies under the first button: visible only while no button covers it.
    m_Label1->setVisible(found.empty());
}

void Form1::OpenF(const QString& folder) {
    lumivex::OpenF(m_pd, m_sinks, folder);
    if (m_afterOpen) m_afterOpen();
    // Sets the result to Accepted first: close on a dialog that is still visible would reject it.
    done(QDialog::Accepted);
    close();
}

void Form1::Command2_Click() {
    const QString folder = BrowseFolder(this, QStringLiteral("Projektordner auswählen ..."), BaseFolder);
    // After a cancel the folder is empty, yet OpenF still runs the callback and closes the window.
    OpenF(folder);
}

void Form1::setModalHook(ModalHook hook) {
    modalHook() = std::move(hook);
}

void Form1::showModal() {
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // The size is fixed in the constructor, so it is valid before the window is shown. On a
        // 1920 x 1040 area at the origin: (959 - 327, 519 - 124) = (632, 395).
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    if (modalHook()) {
        show();
        modalHook()(*this);
        // The hook may already have closed the window, for instance through OpenF.
        if (isVisible()) close();
        return;
    }
    exec();
}

}  // namespace lumivex
