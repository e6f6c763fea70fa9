#pragma once

#include <QObject>
#include <optional>
#include <vector>

class QAction;
class QMenu;

namespace lumivex {

class MainWindow;
class ValueList;

// "Ansicht" → "Nachkommastellen" (Automatisch, 0 … 6) and the decimals the
// window's readers show: the value list, its CSV export, the readout under
// the diagram and the Statistik window. The choice is stored per project
// (configuration folder) and channel in the user's settings file and read
// again after each load; "Automatisch" follows the rule of
// display_precision.h over the values loaded.
class PrecisionControl : public QObject {
    Q_OBJECT

public:
    PrecisionControl(MainWindow& w, QMenu* ansicht);

    // After a load: the stored choice of the channel shown, the automatic
    // decimals of what was loaded, handed to the value list's model.
    void refresh();

    // The choice for the channel shown (kAutomaticDecimals or 0 .. 6).
    int choice() const { return m_choice; }
    // The decimals of the channel shown (the diagram's, or the list's first
    // value column).
    int decimals() const;
    // The automatic decimals of a second channel in the diagram.
    int secondDecimals() const { return m_secondDecimals; }
    // The decimals of each value column of the list.
    const std::vector<int>& columnDecimals() const { return m_columns; }
    // The decimals of each value column of a list of the window's channel:
    // automatic column by column; a choice holds for the channel's own
    // column (a project's first value column; every column of a station's
    // list, whose columns are its channels).
    std::vector<int> decimalsFor(const ValueList& list) const;

private:
    void choose(int decimals);

    MainWindow& m_w;
    std::vector<QAction*> m_actions;  // Automatisch, 0 .. 6
    int m_choice;
    int m_diagramDecimals = 1;
    int m_secondDecimals = 1;
    std::vector<int> m_columns;
};

// The window's control (created with its menus); nullptr before.
PrecisionControl* precisionControl(MainWindow& w);

}  // namespace lumivex
