#pragma once

#include <string>
#include <vector>

#include "diagram/polar_sys.h"
#include "drawing/drawing_surface.h"

namespace lumivex::testing_support {

// A host that records what the component asks of its window and hands out a
// picture surface chosen by the test (none by default).
class RecordingHost : public PolarSysHost {
public:
    DrawingSurface* picture = nullptr;
    std::vector<std::string> notices;
    std::vector<int> backgrounds;
    int repaints = 0;
    int pictureChanges = 0;
    bool enabled = true;
    bool visible = true;

    DrawingSurface* Picture() override { return picture; }
    void RequestRepaint() override { ++repaints; }
    void PictureChanged() override { ++pictureChanges; }
    void SetBackgroundColor(int color) override { backgrounds.push_back(color); }
    void PropertyChanged(const char* name) override { notices.emplace_back(name); }
    bool IsEnabled() const override { return enabled; }
    void SetEnabled(bool e) override { enabled = e; }
    bool IsVisible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }
};

}  // namespace lumivex::testing_support
