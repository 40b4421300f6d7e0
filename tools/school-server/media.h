#pragma once

#include <QByteArray>
#include <QColor>

namespace velk::school
{

/// A short uncompressed AVI: a ball crossing a gradient, `frames` frames at
/// `fps`. `codec` is the stream's four-character code: "DIB " plays
/// anywhere; any other names a codec no decoder knows.
QByteArray aviClip(int width, int height, int frames, int fps, const char *codec = "DIB ");

/// A short WAV (16-bit mono PCM at `rate` samples a second): a few soft
/// tones, `seconds` long in all.
QByteArray wavTones(int seconds, int rate = 8000);

/// A one-page PDF document that shows `line` (Latin letters).
QByteArray pdfDocument(const QByteArray &line);

/// A picture of the news and messages as PNG: a soft gradient with a few
/// shapes and no text.
QByteArray pngPicture(int width, int height, const QColor &from, const QColor &to, const QColor &accent);

/// An SVG picture that draws a file of the machine showing it.
QByteArray svgNamingALocalFile();

} // namespace velk::school
