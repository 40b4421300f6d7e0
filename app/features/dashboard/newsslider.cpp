/*
 * Per-slider state for QML. count follows the slides on screen, while timerRuns is settled once in
 * componentComplete from the count at creation. next wraps a tick's index over the current count.
 */
#include "newsslider.h"

namespace velk
{

NewsSliderState::NewsSliderState(QObject *parent)
    : QObject(parent)
{
}

void NewsSliderState::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    Q_EMIT countChanged();
}

void NewsSliderState::componentComplete()
{
    // Decided once, with the slides the slider was made with.
    const bool runs = runsTimer(m_count);
    // Nothing is emitted when the timer state is unchanged; at 0 or 1 slides it stays false.
    if (runs == m_timerRuns)
        return;
    m_timerRuns = runs;
    Q_EMIT timerRunsChanged();
}

int NewsSliderState::nextSlide(int current, int count)
{
    if (count <= 0)
        return 0;
    // The second modulo keeps negative inputs in range. For example, current -2 with count 3 gives
    // (-1 % 3 + 3) % 3 = 2, and current 2 gives 0.
    return ((current + 1) % count + count) % count;
}

bool NewsSliderState::runsTimer(int slidesAtCreation)
{
    return slidesAtCreation > 1;
}

bool NewsSliderState::showsDots(int count)
{
    return count > 1;
}

} // namespace velk
