#include "core/utils/displaytext.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace velk
{

namespace
{

constexpr QChar lri(0x2066);
constexpr QChar rli(0x2067);
constexpr QChar fsi(0x2068);
constexpr QChar pdi(0x2069);
constexpr QChar rlm(0x200F);
const QString ellipsis = QStringLiteral("…");

bool startsLtrRun(char32_t c)
{
    const QChar::Direction d = QChar::direction(c);
    return d == QChar::DirL || d == QChar::DirEN || d == QChar::DirAN;
}

/// Signs that may stand inside a run ("***", "/", "-", ".", "@", ":") but
/// neither start nor end one.
bool insideLtrRun(char32_t c)
{
    if (startsLtrRun(c))
        return true;
    const QChar::Direction d = QChar::direction(c);
    return d == QChar::DirES || d == QChar::DirET || d == QChar::DirCS || d == QChar::DirON || d == QChar::DirNSM;
}

bool startsWithIsolate(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return c == lri || c == rli || c == fsi;
}

} // namespace

QString DisplayText::fromServer(const QString &text)
{
    // Most texts hold no control at all: they come back as they are, unshared.
    const auto isControl = [](QChar c) { return (c.unicode() >= 0x202A && c.unicode() <= 0x202E) || (c.unicode() >= 0x2066 && c.unicode() <= 0x2069); };
    if (std::none_of(text.begin(), text.end(), isControl))
        return text;
    // Which isolate initiators find their PDI: a stack of their positions.
    QList<qsizetype> open;
    QList<bool> keep(text.size(), true);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x202A && c <= 0x202E) {
            keep[i] = false;
        } else if (c == lri.unicode() || c == rli.unicode() || c == fsi.unicode()) {
            open.append(i);
        } else if (c == pdi.unicode()) {
            if (open.isEmpty())
                keep[i] = false;
            else
                open.removeLast();
        }
    }
    for (const qsizetype i : open)
        keep[i] = false;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (keep[i])
            out.append(text.at(i));
    }
    return out;
}

QString DisplayText::shown(const QString &text, int limit)
{
    if (text.size() <= limit)
        return text;
    const int room = std::max(0, limit - static_cast<int>(ellipsis.size()));
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(room);
    qsizetype cut = room;
    if (!graphemes.isAtBoundary()) {
        cut = graphemes.toPreviousBoundary();
        if (cut < 0)
            cut = 0;
    }
    // A boundary finder that lost its way still never splits a pair.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + ellipsis;
}

QString DisplayText::isolated(const QString &run)
{
    return fsi + run + pdi;
}

QString DisplayText::isolatedLtr(const QString &run)
{
    return lri + run + pdi;
}

QString DisplayText::rightToLeft(const QString &sentence)
{
    return rlm + sentence;
}

QString DisplayText::isolateLtrRuns(const QString &sentence)
{
    QString out;
    out.reserve(sentence.size() + 8);
    const QList<uint> code = sentence.toUcs4();
    int depth = 0; // inside an isolate the text's own writer decided
    qsizetype i = 0;
    const qsizetype n = code.size();
    auto append = [&out](char32_t c) { out.append(QString::fromUcs4(&c, 1)); };
    while (i < n) {
        const char32_t c = code[i];
        if (c == lri.unicode() || c == rli.unicode() || c == fsi.unicode()) {
            ++depth;
            append(c);
            ++i;
            continue;
        }
        if (c == pdi.unicode()) {
            depth = std::max(0, depth - 1);
            append(c);
            ++i;
            continue;
        }
        if (depth > 0 || !startsLtrRun(c)) {
            append(c);
            ++i;
            continue;
        }
        // The run: from here over letters, digits and inner signs, ending at
        // its last letter or digit.
        qsizetype end = i;
        qsizetype last = i;
        while (end < n && insideLtrRun(code[end])) {
            if (startsLtrRun(code[end]))
                last = end;
            ++end;
        }
        out.append(lri);
        for (qsizetype k = i; k <= last; ++k)
            append(code[k]);
        out.append(pdi);
        i = last + 1;
    }
    // A sentence that now opens with an isolate has nothing strong in front
    // of it: it would take a left-to-right paragraph direction.
    if (startsWithIsolate(out))
        return rightToLeft(out);
    return out;
}

} // namespace velk
