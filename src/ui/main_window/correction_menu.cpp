/*
 * Lets the user change the wind or the dust correction factor in a modal dialog. Both handlers put
 * the current factor and its kind into the shared program data and hand the dialog a callback that
 * reloads the main window's data.
 */
#include "ui/main_window/correction_menu.h"

#include <QLabel>

#include "config/program_data.h"
#include "data/correction.h"
#include "ui/main_window/fchange.h"
#include "ui/main_window/main_window.h"

namespace lumivex {

namespace {

void openCorrection(MainWindow& w, int32_t kind, double factor, const QString& what) {
    ProgramData& pd = w.programData();
    pd.CorrFactor = factor;
    fChange dialog(
        pd, [&w] { w.LoadData(); }, w.dialogParent());
    dialog.setWindowTitle(QStringLiteral("Korrekturfaktor ") + what);
    dialog.Label1()->setText(QStringLiteral("Korrekturfaktor ") + what + QStringLiteral(":"));
    // Has to be set before exec, which does not return until the dialog is closed.
    pd.CorrKind = kind;
    dialog.exec();
}

}  // namespace

void menWind_Click(MainWindow& w) {
    openCorrection(w, kCorrKindWind, w.programData().WindFactor, QStringLiteral("Wind"));
}

void menStaub_Click(MainWindow& w) {
    openCorrection(w, kCorrKindDust, w.programData().DustFactor, QStringLiteral("Staub"));
}

}  // namespace lumivex
