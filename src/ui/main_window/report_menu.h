#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QRadioButton;

namespace lumivex {

class MainWindow;

// The choices of "Bericht ...": whether the interval values are part of the
// report, and whether it goes into a PDF file or to the current printer.
class ReportDialog : public QDialog {
    Q_OBJECT

public:
    ReportDialog(QWidget* parent, bool valuesByDefault, const QString& printerName);

    QCheckBox* valuesBox() { return m_values; }
    QRadioButton* pdfButton() { return m_pdf; }
    QRadioButton* printerButton() { return m_printer; }

    // Shows the dialog modally; a hook set for tests answers it instead.
    int run();
    using ModalHook = std::function<void(ReportDialog&)>;
    static void setModalHook(ModalHook hook);

private:
    QCheckBox* m_values;
    QRadioButton* m_pdf;
    QRadioButton* m_printer;
};

// "Bericht ..." in the menu "Datei": the report of the channel, period and
// interval on screen (report_print.h), with the display decimals of the
// channel, into a PDF file or on the current printer.
void menBericht_Click(MainWindow& w);

}  // namespace lumivex
