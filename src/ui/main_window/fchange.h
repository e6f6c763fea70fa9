#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lumivex {

struct ProgramData;

// The correction dialog fChange: Text1 holds the factor, Label1 the prompt,
// Label2 the status text; OKButton "Berechnen" recomputes the derived channel
// of CorrKind (1 wind, 2 dust) over the project period with the typed factor,
// CancelButton "Abbrechen" closes without change. "Berechnen" refuses a
// factor that is no number, 0 or negative, asks before it rewrites files, and
// appends the run to the project's journal Korrekturen.log; Label2 shows the
// journal's last applied factor when it differs from the one in force. The menu handler sets
// CorrFactor before constructing it (Text1 shows it), then the caption,
// Label1 and CorrKind, and runs it modally. Created for each use.
class fChange : public QDialog {
    Q_OBJECT

public:
    // data must outlive the dialog. loadData runs after a computation (the
    // main window's LoadData), also after a failed one: the years before the
    // failure have been rewritten.
    fChange(ProgramData& data, std::function<void()> loadData, QWidget* parent = nullptr);
    ~fChange() override;

    QLineEdit* Text1() { return m_Text1; }
    QLabel* Label1() { return m_Label1; }
    QLabel* Label2() { return m_Label2; }
    QPushButton* OKButton() { return m_OKButton; }
    QPushButton* CancelButton() { return m_CancelButton; }

    // How a failure is told to the user; by default a message box titled
    // "Lumivex" with an OK button. The text names the file and the year.
    void setFailureReporter(std::function<void(const QString& message)> report) {
        m_report = std::move(report);
    }

    // How the question before a computation is asked (correctionQuestion:
    // the target channel, its yearly files, the period); true goes on. By
    // default a message box with "Ja" and "Nein".
    void setConfirmation(std::function<bool(const QString& question)> ask) { m_ask = std::move(ask); }

    // True while the computation runs (the dialog cannot be closed then).
    bool running() const { return m_running; }

    // The handlers, as the buttons and the field run them.
    void Text1_Change();
    void OKButton_Click();
    void CancelButton_Click();

    // Flush each rewritten year file to the disk (on by default; benchmarks
    // and tests on scratch folders may switch it off).
    void setSyncToDisk(bool on) { m_syncToDisk = on; }

public slots:
    // Closing (Escape, close box, Abbrechen) is refused while the computation
    // runs, since pending events are processed between the years.
    void reject() override;

private:
    void report(const QString& message);
    bool confirm(const QString& question);

    ProgramData& m_data;
    std::function<void()> m_loadData;
    std::function<void(const QString&)> m_report;
    std::function<bool(const QString&)> m_ask;
    bool m_running = false;
    bool m_syncToDisk = true;
    QLineEdit* m_Text1 = nullptr;
    QLabel* m_Label1 = nullptr;
    QLabel* m_Label2 = nullptr;
    QPushButton* m_OKButton = nullptr;
    QPushButton* m_CancelButton = nullptr;
};

// The factor as Text1 shows it: the shortest text in the user's locale that
// reads back as exactly the same number, without group separators, so that
// the untouched field leaves "Berechnen" disabled.
QString corrFactorText(double factor);

}  // namespace lumivex
