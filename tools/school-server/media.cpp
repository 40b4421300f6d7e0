/*
 * Builds small media files entirely in memory: an uncompressed AVI clip, a PNG picture, an SVG
 * that points at a local file, a WAV of tones, and a one-page PDF. The AVI and WAV writers share
 * the little-endian RIFF helpers put32, put16, chunk and list. They nest chunks inside-out,
 * building each body first and wrapping it last. Every function is a pure byte builder with no
 * shared state, so callers may use the results in any order.
 */
#include "media.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace velk::school
{

namespace
{

// RIFF sizes and fields are little-endian whatever the host order is.
void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// The size field counts the body without the pad byte. An odd-sized body gets one zero byte after
// it, so the next chunk starts on an even offset as RIFF expects.
void chunk(QByteArray &out, const char *fourcc, const QByteArray &body)
{
    out.append(fourcc, 4);
    put32(out, quint32(body.size()));
    out.append(body);
    if (body.size() % 2)
        out.append('\0');
}

// A LIST body is its four-character kind followed by its sub-chunks. The caller wraps the result
// with chunk("LIST", …) to add the tag and the size.
QByteArray list(const char *kind, const QByteArray &body)
{
    QByteArray out(kind, 4);
    out.append(body);
    return out;
}

} // namespace

QByteArray aviClip(int width, int height, int frames, int fps, const char *codec)
{
    // An uncompressed AVI (32-bit frames, no codec to license): a ball
    // crossing a gradient. Rows run bottom to top.
    const int stride = width * 4;
    // For 64×36, stride is 256 and frameBytes is 9216. Because stride is a multiple of 4, every
    // frame chunk is even-sized and never padded.
    const int frameBytes = stride * height;

    QByteArray avih;
    // The main header's fields in order: microseconds per frame (fps 4 gives 250000), maximum
    // bytes a second, padding granularity, flags, then the frame counts, stream count, buffer
    // size, size and four reserved words.
    put32(avih, quint32(1000000 / fps));
    put32(avih, quint32(frameBytes * fps));
    put32(avih, 0);
    put32(avih, 0x10); // has an index
    put32(avih, quint32(frames));
    put32(avih, 0);
    // A single stream: the video stream described in strl.
    put32(avih, 1);
    put32(avih, quint32(frameBytes));
    put32(avih, quint32(width));
    put32(avih, quint32(height));
    for (int i = 0; i < 4; ++i)
        put32(avih, 0);

    QByteArray strh("vids", 4);
    strh.append(codec, 4);
    put32(strh, 0);
    put16(strh, 0);
    put16(strh, 0);
    put32(strh, 0);
    // Scale 1 and rate fps give the stream's frame rate as rate/scale, which is fps.
    put32(strh, 1);
    put32(strh, quint32(fps));
    put32(strh, 0);
    put32(strh, quint32(frames));
    put32(strh, quint32(frameBytes));
    // Quality 0xFFFFFFFF is -1, meaning the default quality.
    put32(strh, 0xFFFFFFFF);
    put32(strh, 0);
    put16(strh, 0);
    put16(strh, 0);
    put16(strh, quint16(width));
    put16(strh, quint16(height));

    QByteArray strf;
    // A 40-byte bitmap info header with one plane and 32 bits a pixel, matching the 4-byte pixels
    // that are written below.
    put32(strf, 40);
    put32(strf, quint32(width));
    put32(strf, quint32(height));
    put16(strf, 1);
    put16(strf, 32);
    // Uncompressed frames say 0; any other code names a codec.
    put32(strf, std::strncmp(codec, "DIB ", 4) == 0 ? 0 : qFromLittleEndian<quint32>(codec));
    put32(strf, quint32(frameBytes));
    for (int i = 0; i < 4; ++i)
        put32(strf, 0);

    QByteArray strl;
    chunk(strl, "strh", strh);
    chunk(strl, "strf", strf);
    QByteArray hdrl;
    chunk(hdrl, "avih", avih);
    chunk(hdrl, "LIST", list("strl", strl));

    QByteArray movi("movi", 4);
    QByteArray idx1;
    for (int f = 0; f < frames; ++f) {
        QByteArray frame(frameBytes, '\0');
        // t runs from 0 on the first frame to 1 on the last. The max keeps a one-frame clip from
        // dividing by zero.
        const double t = double(f) / std::max(1, frames - 1);
        // The ball's centre moves from 15% to 85% of the width. For a width of 64, it goes from 9
        // on the first frame to int(54.4) = 54 on the last.
        const int cx = int(width * (0.15 + 0.7 * t));
        const int cy = height / 2;
        const qsizetype r = height / 4;
        for (qsizetype y = 0; y < height; ++y) {
            // y counts from the top of the picture, but the rows are stored from the bottom, hence
            // the index height-1-y.
            char *row = frame.data() + (height - 1 - y) * stride;
            for (qsizetype x = 0; x < width; ++x) {
                const bool ball = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
                // Blue, green, red, unused.
                row[x * 4] = char(ball ? 0x20 : 0xC0 + 0x30 * x / width);
                row[x * 4 + 1] = char(ball ? 0x9A : 0x50 + 0x40 * y / height);
                row[x * 4 + 2] = char(ball ? 0xFF : 0x3A);
                row[x * 4 + 3] = char(0xFF);
            }
        }
        // Each index entry gives the frame's offset from the "movi" tag, taken before the chunk is
        // appended. The first frame is at 4, and each later one is 8 + frameBytes further on.
        idx1.append("00db", 4);
        put32(idx1, 0x10); // key frame
        put32(idx1, quint32(movi.size()));
        put32(idx1, quint32(frameBytes));
        chunk(movi, "00db", frame);
    }

    // Layout: RIFF "AVI " holding LIST hdrl (avih and LIST strl), then LIST movi with the frames,
    // then idx1.
    QByteArray riff("AVI ", 4);
    chunk(riff, "LIST", list("hdrl", hdrl));
    chunk(riff, "LIST", movi);
    chunk(riff, "idx1", idx1);
    QByteArray file;
    chunk(file, "RIFF", riff);
    return file;
}

// Every coordinate is a fraction of the width or height, so the same picture scales to any size.
// fillRect paints every pixel before any shape is drawn.
QByteArray pngPicture(int width, int height, const QColor &from, const QColor &to, const QColor &accent)
{
    // A soft gradient with a few shapes and no text, so that it needs no font.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width;
    const qreal h = height;
    QLinearGradient gradient(0, 0, w, h);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    p.fillRect(image.rect(), gradient);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QPointF(w * 0.81, h * 0.24), h * 0.13, h * 0.13);
    QPainterPath hill;
    hill.moveTo(0, h * 0.8);
    hill.quadTo(w * 0.25, h * 0.62, w * 0.5, h * 0.78);
    hill.quadTo(w * 0.75, h * 0.9, w, h * 0.73);
    hill.lineTo(w, h);
    hill.lineTo(0, h);
    hill.closeSubpath();
    p.setBrush(QColor(255, 255, 255, 64));
    p.drawPath(hill);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRoundedRect(QRectF(w * 0.19, h * 0.38, w * 0.29, h * 0.33), h * 0.03, h * 0.03);
    QColor line = accent;
    p.setBrush(line);
    p.drawRoundedRect(QRectF(w * 0.22, h * 0.44, w * 0.22, h * 0.03), h * 0.015, h * 0.015);
    // The three lines under the bar use the accent at half opacity. Their widths alternate 17%,
    // 14% and 17% of the width.
    line.setAlphaF(0.5);
    p.setBrush(line);
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(w * 0.22, h * (0.51 + 0.05 * i), w * (0.17 - 0.03 * (i % 2)), h * 0.022), h * 0.011, h * 0.011);
    QColor peak = accent;
    peak.setAlphaF(0.8);
    p.setBrush(peak);
    p.drawPolygon(QPolygonF({ QPointF(w * 0.575, h * 0.67), QPointF(w * 0.65, h * 0.44), QPointF(w * 0.725, h * 0.67) }));
    p.setBrush(QColor(255, 255, 255, 180));
    p.drawPolygon(QPolygonF({ QPointF(w * 0.675, h * 0.67), QPointF(w * 0.76, h * 0.38), QPointF(w * 0.85, h * 0.67) }));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The image element names the same local path in both href and xlink:href, so a renderer that
// reads either attribute is pointed at it.
QByteArray svgNamingALocalFile()
{
    return QByteArrayLiteral(R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="800" height="450">
<rect width="800" height="450" fill="#2f5bea"/>
<image href="file:///usr/share/pixmaps/debian-logo.png" xlink:href="/usr/share/pixmaps/debian-logo.png" x="0" y="0" width="800" height="450"/>
</svg>)svg");
}

QByteArray wavTones(int seconds, int rate)
{
    // A rising phrase of four notes, each faded in and out so that nothing clicks.
    static const double notes[] = { 523.25, 659.25, 783.99, 1046.5 };
    // Two seconds at 8000 Hz gives 16000 samples and 4000 a note. The max keeps perNote at least 1
    // when there are fewer samples than notes.
    const int samples = seconds * rate;
    const int perNote = std::max(1, samples / int(std::size(notes)));
    QByteArray pcm;
    pcm.reserve(qsizetype(samples) * 2);
    for (int i = 0; i < samples; ++i) {
        // When samples does not divide by four, the leftover samples at the end stay on the last
        // note instead of indexing past the table.
        const int n = std::min<int>(i / perNote, int(std::size(notes)) - 1);
        const double t = double(i) / rate;
        const double inNote = double(i % perNote) / perNote;
        // The envelope reaches full volume after the first 5% of a note (inNote*20 = 1) and falls
        // to zero over its last 12.5% ((1-inNote)*8).
        const double envelope = std::min({ 1.0, inNote * 20, (1 - inNote) * 8 });
        const double value = 0.35 * envelope * std::sin(2 * std::numbers::pi * notes[n] * t);
        // A 0.35 peak keeps the samples well inside 16 bits. The cast through qint16 keeps the
        // two's-complement bits of negative samples.
        put16(pcm, quint16(qint16(std::lround(value * 32767))));
    }
    QByteArray format;
    put16(format, 1); // PCM
    put16(format, 1); // mono
    put32(format, quint32(rate));
    // The byte rate is rate*2 and the block align is 2, because each frame is one 16-bit mono
    // sample.
    put32(format, quint32(rate * 2));
    put16(format, 2);
    put16(format, 16);
    QByteArray body("WAVE");
    chunk(body, "fmt ", format);
    chunk(body, "data", pcm);
    QByteArray out;
    chunk(out, "RIFF", body);
    return out;
}

// `line` is placed between the parentheses of a PDF text string as it is, drawn in 24-point
// Helvetica 72 points from the left and 720 up.
QByteArray pdfDocument(const QByteArray &line)
{
    const QByteArray stream = "BT /F1 24 Tf 72 720 Td (" + line + ") Tj ET";
    // Object numbers are list positions plus one: catalog 1, pages 2, page 3, content 4 and font
    // 5. The "n 0 R" references depend on this order.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray out("%PDF-1.4\n");
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Each object's byte offset is taken before its "n 0 obj" line, which is what the
        // cross-reference table records.
        offsets.append(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    // The table starts at object 0, the head of the free list, so it has objects+1 entries. The
    // trailer's /Size is 6 for the five objects here.
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // startxref gives the byte offset of the "xref" keyword, measured before the table was
    // appended.
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace velk::school
