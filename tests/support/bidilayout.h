#pragma once

// Where the parts of a line land once laid out the way a screen's text lays
// it out: QTextLayout with the paragraph direction left to the text itself,
// as Qt Quick's Text does. A line reads right to left when each part stands
// left of the one written before it.

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextLayout>

namespace velk::test
{

/// The middle of each of `parts` (found in the order written) in `line`
/// laid out on one line in `font`; -1 for a part that is not there.
inline QList<qreal> partCentres(const QString &line, const QStringList &parts, const QFont &font = QFont(QStringLiteral("Vazirmatn"), 12))
{
    QTextLayout layout(line, font);
    layout.beginLayout();
    QTextLine laid = layout.createLine();
    laid.setLineWidth(100000);
    layout.endLayout();
    QList<qreal> centres;
    qsizetype from = 0;
    for (const QString &part : parts) {
        const qsizetype at = line.indexOf(part, from);
        if (at < 0) {
            centres.append(-1);
            continue;
        }
        from = at + part.size();
        centres.append((laid.cursorToX(int(at)) + laid.cursorToX(int(from))) / 2);
    }
    return centres;
}

/// True when `parts` stand from right to left in the laid-out `line`.
inline bool readsRightToLeft(const QString &line, const QStringList &parts, const QFont &font = QFont(QStringLiteral("Vazirmatn"), 12))
{
    const QList<qreal> centres = partCentres(line, parts, font);
    for (qsizetype i = 0; i < centres.size(); ++i) {
        if (centres[i] < 0 || (i > 0 && centres[i] >= centres[i - 1]))
            return false;
    }
    return centres.size() > 1;
}

} // namespace velk::test
