#include "testservices.h"

#include <QQmlEngine>

namespace velk::test
{

void installTestServices(QQmlEngine *engine)
{
    // The kit and the navigation stack need no services: their singletons
    // are created by each engine. Screens that need the state container or
    // a local server register them here.
    Q_UNUSED(engine)
}

} // namespace velk::test
