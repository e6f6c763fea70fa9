#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "config/conf_sinks.h"
#include "ui/widgets/twips.h"

class QLabel;
class QPushButton;

namespace lumivex {

struct ProgramData;

// The project selection window Form1 ("Projektauswahl"): one button per
// project found below BaseFolder, the label "Es wurden keine ZEK-Projekte
// gefunden." when there is none, and "Manuell suchen" with the folder
// chooser. Created for each use; OpenF closes it.
//
// Positions are the design's twips at 15 twips per pixel: client area
// 9825 x 3720 twips, project button k at top k * 525 + 120 twips.
class Form1 : public QDialog {
    Q_OBJECT

public:
    // What the main window does after a project folder was opened (or the
    // chooser was cancelled): hand HeadText/HeadText2 to the diagram and
    // TimeFrom/TimeTo to its date pickers.
    using AfterOpen = std::function<void()>;

    // pd and sinks are used for reading the candidates' and the chosen
    // project's ini; neither is owned.
    Form1(ProgramData& pd, ConfSinks sinks, AfterOpen afterOpen, QWidget* parent = nullptr);
    ~Form1() override;

    // The project root; also the start folder of "Manuell suchen" (which
    // writes the normalised form back).
    QString BaseFolder;

    // readDirs: scans BaseFolder and shows one button per project.
    void readDirs();
    // OpenF: opens a project folder (may be empty: nothing is read) and
    // closes the window.
    void OpenF(const QString& folder);

    int ProjCount() const { return static_cast<int>(m_ProjFolders.size()); }
    const QStringList& ProjFolders() const { return m_ProjFolders; }
    const QStringList& ProjNames() const { return m_ProjNames; }
    // Button element k (0-based; element 0 exists from the start, hidden
    // until a project fills it).
    QPushButton* Button(int k) const;
    QLabel* Label1() const { return m_Label1; }
    QPushButton* Command2() const { return m_Command2; }

    // Shows the window modally and returns when it has closed. With a modal
    // hook set (tests, automation), the window is shown without blocking and
    // the hook acts on it; the window is closed afterwards if it still is open.
    void showModal();
    using ModalHook = std::function<void(Form1&)>;
    static void setModalHook(ModalHook hook);

    // Design sizes in pixels.
    static constexpr int kClientWidth = twipsToPx(9825);   // 655
    static constexpr int kClientHeight = twipsToPx(3720);  // 248
    static int buttonTopPx(int k) { return twipsToPx(k * 525 + 120); }

private:
    void Command2_Click();
    QPushButton* makeButton(int k);

    ProgramData& m_pd;
    ConfSinks m_sinks;
    AfterOpen m_afterOpen;
    QStringList m_ProjFolders;
    QStringList m_ProjNames;
    std::vector<QPushButton*> m_Button;
    QLabel* m_Label1 = nullptr;
    QPushButton* m_Command2 = nullptr;
};

}  // namespace lumivex
