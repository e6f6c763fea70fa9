/*
 * Decides what a channel's stored limit shows in its field and where its line lies, using one test
 * for both so that they agree.
 */
#include "ui/main_window/limit_presets.h"

#include <cmath>

#include "data/data_values.h"
#include "util/locale_number.h"

namespace lumivex {

namespace {
bool isPreset(double preset) {
    return std::isfinite(preset) && preset != 0;
}
}  // namespace

QString limitPresetText(double preset, const QLocale& locale) {
    return isPreset(preset) ? localeNumberText(preset, locale) : QString();
}

double limitPresetLine(double preset) {
    return isPreset(preset) ? CheckValue(preset, kCheckLow, kCheckHigh) : 0.0;
}

}  // namespace lumivex
