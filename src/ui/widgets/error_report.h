#pragma once

#include <QString>
#include <exception>
#include <functional>

#include "util/result.h"

class QWidget;

namespace lumivex {

// The one place where the windows say what failed: a message box for what
// the user asked for, one line on stderr for what happens on its own (a
// redraw, the start-up reading).

// A message box (information icon, one OK button) with `title` and `text`.
// While a hook is set (tests), the hook receives title and text instead.
void ShowErrorBox(QWidget* parent, const QString& text, const QString& title = QStringLiteral("Lumivex"));
using ErrorBoxHook = std::function<void(const QString& title, const QString& text)>;
void SetErrorBoxHook(ErrorBoxHook hook);

// A write that failed: the box every writer of the windows shows, with
// SaveFailedText (util/save_failure.h): the file and why it was not written;
// the same text goes to stderr as one line.
void ShowSaveFailedBox(QWidget* parent, const QString& file, const QString& systemText);

// One line "lumivex: <context>: <error>" on stderr.
void ReportToStderr(const QString& context, const std::exception& e);
void ReportToStderr(const QString& context, const Error& e);

}  // namespace lumivex
