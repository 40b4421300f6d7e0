/*
 * Drives the class sheet. The read follows the class sheet provider by gdid only once both the
 * state and the gdid are set, and each change of the read is forwarded as changed. The other
 * functions format the header line, the count pill, the average pill and the link to the grades.
 */
#include "classsheet.h"

#include "core/utils/displaytext.h"
#include "statecontainer.h"
#include "teachergradescontroller.h"

#include <QLocale>

namespace velk
{

ClassSheetController::ClassSheetController(QObject *parent)
    : QObject(parent)
    , m_read([](const ClassSheetData &data) { return data.students.isEmpty(); })
{
    connect(&m_read, &ScreenRead::changed, this, &ClassSheetController::changed);
}

void ClassSheetController::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    rewatch();
    Q_EMIT stateChanged();
}

void ClassSheetController::setGdid(qint64 gdid)
{
    // m_gdidSet lets a first gdid of 0 still start the read, since 0 equals the default value.
    if (m_gdidSet && gdid == m_gdid)
        return;
    m_gdid = gdid;
    m_gdidSet = true;
    rewatch();
    Q_EMIT gdidChanged();
}

void ClassSheetController::rewatch()
{
    // Without a state, or before a gdid is set, the read follows nothing.
    m_read.follow(m_state && m_gdidSet ? &m_state->dataProviders().classSheetProvider() : nullptr, m_gdid);
}

QString ClassSheetController::groupTitle() const
{
    // The same line as the grade entry gives the class sheet for its title.
    return m_read.value() ? TeacherGradesController::classSheetTitleFor(m_read.value()->group) : QString();
}

QString ClassSheetController::countText() const
{
    // Example: 12 students gives "12" isolated left to right, then the word, with the whole line
    // right to left.
    return DisplayText::rightToLeft(DisplayText::isolatedLtr(QString::number(students().size())) + QStringLiteral(" نفر"));
}

QString ClassSheetController::averageNumber(double average)
{
    // Fixed notation with as few digits as still read back as the number;
    // a whole number gets its ".0", as the server's decimal text would.
    QString text = QString::number(average, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString ClassSheetController::averageText(const QVariant &average)
{
    bool ok = false;
    const double value = average.toDouble(&ok);
    // An invalid, null or non-numeric value gives "", so no pill is shown.
    if (!average.isValid() || average.isNull() || !ok)
        return {};
    // Example: 17.5 gives the label followed by "17.5", isolated left to right.
    return QStringLiteral("معدل ") + DisplayText::isolatedLtr(averageNumber(value));
}

QString ClassSheetController::gradesLinkText(qint64 total, qint64 shown)
{
    // Example: total 30 with 8 shown puts 30 into the label; a total equal to or below the shown
    // count gives the plain label.
    if (total > shown)
        return QStringLiteral("مشاهده و ویرایش همه نمرات (") + DisplayText::isolatedLtr(QString::number(total)) + QStringLiteral(" مورد)");
    return QStringLiteral("مشاهده و ویرایش نمرات");
}

} // namespace velk
