#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The news slider's decisions, one per slider: whether it moves on by
/// itself (decided once, when the slider is made: a refresh that later
/// changes the number of slides neither starts nor stops it), the page a
/// tick moves to (counting the slides on screen then), and the dots.
///
///     NewsSliderState { id: sliderState; count: slider.slides.length }
class NewsSliderState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// The slides on screen now.
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    /// Whether the 6 s timer runs; fixed once the slider is made.
    Q_PROPERTY(bool timerRuns READ timerRuns NOTIFY timerRunsChanged)
    /// The dots under the pager: only with more than one slide.
    Q_PROPERTY(bool dotsShown READ dotsShown NOTIFY countChanged)

public:
    explicit NewsSliderState(QObject *parent = nullptr);

    int count() const { return m_count; }
    void setCount(int count);
    bool timerRuns() const { return m_timerRuns; }
    bool dotsShown() const { return showsDots(m_count); }

    /// The page a tick moves to from `current`.
    Q_INVOKABLE int next(int current) const { return nextSlide(current, m_count); }

    /// (current + 1) modulo the slides on screen at that moment; 0 when there are none.
    static int nextSlide(int current, int count);
    /// The timer runs with more than one slide when the slider is made.
    static bool runsTimer(int slidesAtCreation);
    static bool showsDots(int count);

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void countChanged();
    void timerRunsChanged();

private:
    int m_count = 0;
    bool m_timerRuns = false;
};

} // namespace velk
