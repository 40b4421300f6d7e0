#pragma once

#include "core/state/screenwrite.h"
#include "rollcallmodel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velk
{

/// What the roll call and the session editor share: the rows being marked
/// (`model`) and their one save at a time. A save sends the rows as they
/// are when it starts; marks and notes changed while it runs stay on the
/// rows and go into the next save.
class RollCallForm : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(velk::RollCallModel *model READ model CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    RollCallModel *model() { return &m_model; }
    bool saving() const { return m_save.busy(); }

    /// A session's "1403/07/01 • 09:05", or the date alone without a time,
    /// each isolated, read right to left (the date at the right).
    static QString dateTimeText(const QString &date, const QString &time);

Q_SIGNALS:
    void savingChanged();
    void saveFinished(bool ok, const QString &message);

protected:
    /// Sends the given rows; returns the confirmation to show.
    using SendEntries = std::function<QCoro::Task<QString>(const QList<AttendanceEntry> &)>;

    explicit RollCallForm(QObject *parent = nullptr);

    /// Where the save's toasts go.
    void setNotifier(SnackController *notifier) { m_save.setNotifier(notifier); }
    /// Sends the rows once (a second call while it runs sends nothing). On
    /// success the sent rows count as saved and `saved` runs (the reads the
    /// write made stale); then `saveFinished` tells the page.
    void saveRows(SendEntries send, std::function<void()> saved);
    void toast(const QString &message, bool error) const { m_save.toast(message, error); }

    RollCallModel m_model;

private:
    ScreenWrite m_save;
};

} // namespace velk
