#pragma once

#include "printing/print_job.h"
#include "util/result.h"

namespace lumivex {

class PolarSys;
struct RoseModel;

// The rose's page: one landscape A4 page of the target with the rose picture
// (DrawRosePicture) drawn at the screen's scale on an image of the printable
// area at 96 dpi and laid over that area, so the square stays square and
// the legend takes the rest of the page. Errors: the printer is not
// installed, the document could not be started, the PDF did not come out.
Status PrintRosePage(const RoseModel& model, PolarSys& rose, const PrintTarget& target);

// The printable area of that page in pixels at 96 dpi, the size the
// picture is drawn at.
struct RosePageSize {
    int width = 0, height = 0;
};
RosePageSize RosePagePixels();

}  // namespace lumivex
