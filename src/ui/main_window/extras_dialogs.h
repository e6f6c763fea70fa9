#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace lumivex {

struct ProgramData;

// File filters of the picture export: PNG first (lossless), then JPEG.
inline const QString kPictureFileFilter = QStringLiteral("PNG-Bild (*.png);;JPEG-Bild (*.jpg *.jpeg)");
inline const QString kCsvFileFilter = QStringLiteral("CSV-Datei (*.csv)");
// The list export's two kinds of CSV file: values as the list shows them, or
// with every digit the list holds.
inline const QString kRoundedCsvFilter = QStringLiteral("CSV-Datei, gerundet wie angezeigt (*.csv)");
inline const QString kFullPrecisionCsvFilter = QStringLiteral("CSV-Datei, volle Genauigkeit (*.csv)");

inline const QString kPdfFileFilter = QStringLiteral("PDF-Datei (*.pdf)");

// The save dialog of the exports: title and filter as given, the file the
// user chose ("" for a cancel). It opens in the last folder used for files of
// `kind` ("pdf", "bild", "csv"; kept between runs) with suggestedName as the
// file name; a name without an extension gets the first one of the chosen
// filter.
// chosenFilter, when given, receives the filter entry the user chose (empty
// when a test hook answered the dialog).
QString AskSaveFileName(QWidget* parent, const QString& title, const QString& filter,
                        const QString& kind = QString(), const QString& suggestedName = QString(),
                        QString* chosenFilter = nullptr);

// The path the last save dialog was opened with (its folder and suggested
// name), for tests of what a dialog offers.
QString LastSaveDialogStart();

// file with the first extension of the chosen filter entry (else of the first
// entry of filters) when its name has none; as it is otherwise. "Bericht"
// with "PDF-Datei (*.pdf)" gives "Bericht.pdf"; "a.b/Bericht" too.
QString WithFilterExtension(const QString& file, const QString& chosenFilter, const QString& filters);

// The file name a dialog suggests: project, channel and the period's dates,
// "Nordhafen_Staub-PM10_2026-12-10_2026-12-17.pdf". Blanks become "-",
// characters no file system takes are dropped, empty parts are left out.
// extension with its dot (".pdf").
QString SuggestedFileName(const QString& project, const QString& channel, double start, double end,
                          const QString& extension);

// The project part of a suggested name: the last part of the project's (or
// the station's) folder, which is stored in Windows form
// ("Data\\Nordhafen\\" gives "Nordhafen"); "" when there is none.
QString FileNameProject(const ProgramData& pd);

// The folder the save dialog opens in: the folder of the last export when it
// still exists, else the user's documents folder when there is one, else the
// home folder. A folder that does not exist would not be opened: the dialog
// would offer its name as the file name instead ("Documents").
QString SaveDialogStartFolder(const QString& lastFolder);

// Replaces the save dialog (tests, automation): gets the title and the
// filter, returns the file or "". An empty function restores the dialog.
using SaveFileDialogHook = std::function<QString(const QString& title, const QString& filter)>;
void setSaveFileDialogHook(SaveFileDialogHook hook);

}  // namespace lumivex
