#pragma once

class QQmlEngine;

namespace velk::test
{

/// Called for every QML test file's engine before the file loads: the place
/// where tests register the services and fakes their screens need.
void installTestServices(QQmlEngine *engine);

} // namespace velk::test
