#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "util/day_number.h"
#include "util/result.h"

class QLabel;
class QPushButton;

namespace lumivex {

struct ProgramData;
struct PrintTarget;
class DiagData;
class PolarSys;
class PolarSysWidget;

// Prints the wind rose `rose` on one landscape A4 page of the target: the
// rose drawn as on screen on an image the size of the printable area at
// 96 dpi, stretched over that area. Errors: the printer is not installed,
// the document could not be started, the PDF did not come out.
Status PrintWindRose(PolarSys& rose, const PrintTarget& target);

// The "Windrose" window: a second diagram component (DiagTyp 1) of its own,
// with its own DiagData, showing one speed/direction pair per interval of a
// wind-direction channel over a period. It prints (the current printer or a
// PDF file) and saves its picture as the main diagram does. A tool window
// of the main window; it closes with it.
class WindroseWindow : public QWidget {
    Q_OBJECT
public:
    explicit WindroseWindow(QWidget* parent = nullptr);
    ~WindroseWindow() override;

    // Builds the rose of channel `chan` (a wind-direction channel of the
    // project in pd) for start..end in intervals of `interval` minutes.
    // False (and an empty rose) when the channel is no wind-direction channel.
    bool load(const ProgramData& pd, int32_t chan, DayNumber start, DayNumber end, int32_t interval);

    PolarSys& rose() { return *m_rose; }
    PolarSysWidget* roseWidget() { return m_widget; }
    // The line under the rose: pairs, interval and calm pairs of the last load.
    QString infoText() const;
    // Number of pairs and calm pairs of the last load.
    size_t pairCount() const { return m_pairs; }
    size_t calmCount() const { return m_calm; }

    // The buttons' actions (also for tests): print on the current printer,
    // print into a PDF file, save the picture. They show a message box on
    // failure and return the outcome.
    Status printToPrinter();
    Status printToPdf(const QString& file);
    Status savePicture(const QString& file);

    // Room for the compass letter "S" right of the rose's middle, pixels: the
    // letter and a gap, at the largest letter size a screen gives.
    static constexpr double kSouthLetterRoom = 24;
    static constexpr int kLeastRoseWidth = 300;

private:
    // The footnote stands at the bottom right, the letter "S" at the bottom
    // middle: the rose is kept at least wide enough that a long footnote
    // (a period with times of day) ends before it reaches the letter.
    void keepFootnoteClearOfTheSouthLetter();
    void askAndSavePdf();
    void askAndSavePicture();
    void showFailure(const QString& what, const Status& st);

    std::unique_ptr<DiagData> m_data;
    std::unique_ptr<PolarSys> m_rose;
    PolarSysWidget* m_widget = nullptr;
    QLabel* m_info = nullptr;
    size_t m_pairs = 0;
    size_t m_calm = 0;
};

}  // namespace lumivex
