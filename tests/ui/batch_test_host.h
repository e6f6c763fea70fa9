#pragma once

// The main window as the batch window sees it in tests: a project of its
// own, a diagram component, and a count of the reloads asked for.

#include <utility>

#include "config/program_data.h"
#include "diagram/polar_sys.h"
#include "ui/batch_print/fcprint.h"
#include "util/diag_data.h"

namespace lumivex::testing {

struct BatchTestHost : BatchWindowHost {
    explicit BatchTestHost(ProgramData p) : pd(std::move(p)), ks(data) {}
    const ProgramData& programData() const override { return pd; }
    bool readAcrossYears() const override { return acrossYears; }
    PolarSys& diagram() override { return ks; }
    void reloadMainWindow() override { ++reloads; }
    ProgramData pd;
    bool acrossYears = false;
    DiagData data;
    PolarSys ks;
    int reloads = 0;
};

}  // namespace lumivex::testing
