#pragma once

#include "core/state/screenread.h"
#include "core/state/screenwrite.h"
#include "gradebatchmodel.h"
#include "models/grades.h"
#include "statecontainer.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

/// The editor of one saved grade list: the list's grades (`model`), its
/// category, and the save or deletion of the whole list. The group's record
/// is read beside the list for its grading scale, so a descriptive group
/// gets the descriptive drop-down. Only one write runs at a time; a save
/// that found no edit made while it ran closes the page, one that did
/// keeps the page with those edits.
class GradeBatchEditController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(velk::GradeBatch batch READ batch WRITE setBatch NOTIFY batchChanged REQUIRED)
    /// The list's grades and categories; empty when no grade is left in it.
    Q_PROPERTY(velk::ScreenRead *detail READ detail CONSTANT)
    /// The list's group: whether it is graded with descriptive values, and which.
    Q_PROPERTY(velk::ScreenRead *groupRecord READ groupRecord CONSTANT)
    /// What the page shows of the two reads together.
    Q_PROPERTY(bool loading READ loading NOTIFY viewChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY viewChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY viewChanged)
    Q_PROPERTY(bool formReady READ formReady NOTIFY viewChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY batchChanged)
    /// "نمرات (n مورد)" of the loaded list.
    Q_PROPERTY(QString gradesTitle READ gradesTitle NOTIFY viewChanged)
    Q_PROPERTY(QList<velk::CatGrade> categories READ categories NOTIFY viewChanged)
    /// The category a save sends: the one chosen here, else the list's own.
    Q_PROPERTY(qint64 categoryId READ categoryId NOTIFY categoryChanged)
    /// "از " and the category's maximum (20 when the category is not offered).
    Q_PROPERTY(QString valueHint READ valueHint NOTIFY categoryChanged)
    Q_PROPERTY(bool descriptive READ descriptive NOTIFY viewChanged)
    Q_PROPERTY(QList<velk::DescriptiveValue> descriptiveValues READ descriptiveValues NOTIFY viewChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(velk::GradeBatchModel *model READ model CONSTANT)

public:
    using DetailRead = TypedRead<DataProviders::Family<QString>, BatchDetailData>;
    using GroupRead = TypedRead<DataProviders::Family<qint64>, TeacherGroupData>;

    static constexpr qint64 defaultMaximum = 20;

    explicit GradeBatchEditController(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    GradeBatch batch() const { return m_batch; }
    void setBatch(const GradeBatch &batch);
    DetailRead *detail() { return &m_detail; }
    GroupRead *groupRecord() { return &m_group; }

    bool loading() const;
    bool failed() const;
    QString errorText() const;
    bool formReady() const;
    QString subtitle() const { return subtitleFor(m_batch); }
    QString gradesTitle() const { return gradesTitleFor(m_model.rowCount()); }
    QList<CatGrade> categories() const { return m_detail.value() ? m_detail.value()->catgrades : QList<CatGrade>(); }
    qint64 categoryId() const;
    QString valueHint() const;
    bool descriptive() const { return m_group.value() && m_group.value()->isDescriptive; }
    QList<DescriptiveValue> descriptiveValues() const { return descriptive() ? m_group.value()->descriptiveValues : QList<DescriptiveValue>(); }
    bool saving() const { return m_save.busy(); }
    GradeBatchModel *model() { return &m_model; }

    /// Retries whichever read failed.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void chooseCategory(qint64 cgid);
    /// Sends every grade of the list with the category.
    Q_INVOKABLE void save();
    /// Deletes the whole list (the page has asked first).
    Q_INVOKABLE void deleteAll();

    /// The header's subtitle: the course, the class and the date, joined by " • ".
    static QString subtitleFor(const GradeBatch &batch);
    static QString gradesTitleFor(int count);
    /// The `max` of the first category with that id; 20 when none has it.
    static qint64 maximumFor(const QList<CatGrade> &categories, qint64 cgid);

Q_SIGNALS:
    void stateChanged();
    void batchChanged();
    void viewChanged();
    void categoryChanged();
    void savingChanged();
    /// A write went through and nothing is left to keep: the page closes.
    void closeRequested();
    /// A save or deletion ended; `ok` false when it failed.
    void writeFinished(bool ok, const QString &message);

private:
    void rewatch();
    void detailChanged();
    /// Whether the group's record is needed (a list that names its group).
    bool needsGroup() const;

    QPointer<StateContainer> m_state;
    GradeBatch m_batch;
    bool m_batchSet = false;
    DetailRead m_detail;
    GroupRead m_group;
    std::optional<qint64> m_chosenCategory;
    GradeBatchModel m_model;
    ScreenWrite m_save;
};

} // namespace velk
