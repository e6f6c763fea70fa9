#include "printing/rose_print.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "diagram/polar_sys.h"
#include "drawing/recording_surface.h"
#include "series/rose_picture.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

// The page's picture is drawn at the printable area's size at 96 dpi and
// laid over the page by one factor: its ring boxes are square there, the
// square stands in the middle of the page where the legend leaves room.
TEST(RosePrint, ThePageHoldsTheRoseSquareAndCentred) {
    const RosePageSize page = RosePagePixels();
    ASSERT_GT(page.width, page.height) << "landscape";
    RoseIntervals in;
    for (int i = 0; i < 50; ++i) {
        in.direction.push_back(10 + i * 7);
        in.speed.push_back(1 + i % 9);
    }
    for (const RoseKindEntry& e : kRoseKinds) {
        RoseSettings s;
        s.kind = e.kind;
        in.value.assign(in.direction.size(), 12);
        const RoseModel m = BuildRoseModel(in, s, QStringLiteral("Windrose"), 45366, 45367);
        DiagData data;
        PolarSys rose(data);
        if (e.kind == RoseKind::Frequency) FillFrequencyRose(rose, m, 45366, 45367);
        RecordingSurface pb(page.width, page.height);
        const RosePictureLayout l = DrawRosePicture(m, rose, pb);
        EXPECT_EQ(l.side, page.height) << e.code;
        EXPECT_NEAR(l.left + l.side / 2.0, page.width / 2.0, page.width * 0.1) << e.code;
        for (const RecordedCall& c : pb.callsNamed(QStringLiteral("DeviceEllipse")))
            EXPECT_EQ(c.args[2] - c.args[0], c.args[3] - c.args[1])
                << e.code << " " << c.line().toStdString();

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("rose.pdf"));
        ASSERT_TRUE(PrintRosePage(m, rose, PrintTarget::pdf(pdf)).ok()) << e.code;
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(5), "%PDF-");
    }
}

TEST(RosePrint, AMissingPrinterIsSaid) {
    DiagData data;
    PolarSys rose(data);
    const Status st = PrintRosePage(RoseModel{}, rose, PrintTarget::printer(QStringLiteral("kein-drucker")));
    ASSERT_FALSE(st.ok());
    EXPECT_TRUE(st.error().is(PrintJobError::NoPrinter));
}

}  // namespace
}  // namespace lumivex
