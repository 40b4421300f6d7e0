#pragma once

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// Tells the start-up report when a page is complete: once `ready` first
/// turns true, the window's next frame that has been prepared and then shown
/// is logged on the debug category `velk.startup.frame` as
/// "first frame: page=<page> monotonic_ms=<time>" (the steady clock the
/// benchmark reads). A page raises its mark with one line:
///
///     FirstFrameMark { page: "dashboard"; ready: <the page is drawn with its data> }
///
/// With the category off (the default) it connects to nothing and logs
/// nothing. Each mark reports once.
class FirstFrameMark : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString page MEMBER m_page NOTIFY pageChanged)
    Q_PROPERTY(bool ready READ isReady WRITE setReady NOTIFY readyChanged)

public:
    explicit FirstFrameMark(QQuickItem *parent = nullptr);

    bool isReady() const { return m_ready; }
    void setReady(bool ready);

Q_SIGNALS:
    void pageChanged();
    void readyChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void arm();

    QString m_page;
    bool m_ready = false;
    bool m_armed = false;
    bool m_prepared = false;
};

} // namespace velk
