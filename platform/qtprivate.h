// Platform-internal: what the platform's .cpp files share on the Qt side.
// Application code never includes this header.
#pragma once
#include <QFont>
#include <QString>
#include <memory>
#include <string>

#include "platform/export.h"

class QPainter;
class QPrinter;

namespace kurvelon {

class PrintJob;

namespace detail {

// Fixed fonts, so that output is reproducible: drawings use DejaVu Sans of
// kFontPixels (times the device scale); the plot areas and the windows'
// plain controls use its semi-condensed face of kDialogFontPixels. Dialogs
// laid out by FormDialog take the desktop's font instead.
inline constexpr int kFontPixels = 13;
inline constexpr int kDialogFontPixels = 12;
QFont PlatformFont(int pixelSize);
QFont DialogFont();

// The width a top-level window needs for `caption` in its title bar: the
// text in a bold face of the application font (as window managers commonly
// draw it) and room for the frame's icon and buttons.
int CaptionRoom(const QString& caption);

inline QString ToQ(const std::string& s) { return QString::fromStdString(s); }
inline std::string FromQ(const QString& s) { return s.toStdString(); }

// Takes a printer that is set up for output; starts the document.
std::unique_ptr<PrintJob> StartPrintJob(std::unique_ptr<QPrinter> printer);

// The one way a picture is drawn, for the exports and the printer alike: a
// white width x height area and `draw` on an antialiased QtDC of one device
// pixel per picture pixel, under the painter's transformation.
void DrawPicture(QPainter& painter, int width, int height, const DrawFunction& draw);

}  // namespace detail

}  // namespace kurvelon
