#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace lumivex {

// File filters of the picture export: PNG first (lossless), then JPEG.
inline const QString kPictureFileFilter = QStringLiteral("PNG-Bild (*.png);;JPEG-Bild (*.jpg *.jpeg)");
inline const QString kCsvFileFilter = QStringLiteral("CSV-Datei (*.csv)");

// The save dialog of the exports: title and filter as given, the file the
// user chose ("" for a cancel). A name without an extension gets the first
// one of the chosen filter.
QString AskSaveFileName(QWidget* parent, const QString& title, const QString& filter);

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
