/*
 * A media page's header uses the title, or the fallback when the title is empty.
 */
#include "dashboardlogic.h"

namespace velk
{

QString mediaPageTitle(const QString &title, const QString &fallback)
{
    return title.isEmpty() ? fallback : title;
}

} // namespace velk
