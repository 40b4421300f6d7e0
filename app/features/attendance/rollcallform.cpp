/*
 * Implements RollCallForm's single save through ScreenWrite and the shared date-time title. The
 * entries are taken when the save starts, and that same list becomes the saved baseline when it
 * succeeds.
 */
#include "rollcallform.h"

#include "core/utils/displaytext.h"

namespace velk
{

RollCallForm::RollCallForm(QObject *parent)
    : QObject(parent)
    , m_save(this, [this] { Q_EMIT savingChanged(); })
{
}

void RollCallForm::saveRows(SendEntries send, std::function<void()> saved)
{
    if (saving())
        return;
    // Taken now: marks changed while the save runs go into the next one.
    const QList<AttendanceEntry> entries = m_model.entries();
    m_save.run([send = std::move(send), entries] { return send(entries); },
        [this, entries, saved = std::move(saved)](const ScreenWrite::Outcome &outcome) {
            if (outcome.ok) {
                m_model.markSaved(entries);
                if (saved)
                    saved();
            }
            Q_EMIT saveFinished(outcome.ok, outcome.message);
        });
}

QString RollCallForm::dateTimeText(const QString &date, const QString &time)
{
    const QString shown = DisplayText::isolated(date);
    // A date "1403/07/01" with an empty time gives only the isolated date. With "09:05" the parts
    // are joined by " • " and the whole is set right to left.
    return DisplayText::rightToLeft(time.isEmpty() ? shown : shown + QStringLiteral(" • ") + DisplayText::isolated(time));
}

} // namespace velk
