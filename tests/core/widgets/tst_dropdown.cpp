// The kit's drop-down over the server's records: the rows it opens with
// read the entries' names, and what it reports chosen is the entry shown.
#include "models/grades.h"
#include "support/testsupport.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Velk_CorePlugin)

using namespace velk;
using velk::test::waitUntil;

namespace
{

void collect(QQuickItem *item, const char *name, QList<QQuickItem *> &out)
{
    if (item->objectName() == QLatin1String(name) && item->isVisible())
        out.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, name, out);
}

struct DropDownTest : ::testing::Test {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *field = nullptr;

    void load(const QVariant &entries, const char *roles)
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.rootContext()->setContextProperty(QStringLiteral("entries"), entries);
        QQmlComponent component(&engine);
        component.setData(QByteArray(R"(
            import QtQuick
            import Velk.Core
            Window {
                width: 390; height: 600; visible: true
                LayoutMirroring.enabled: true
                LayoutMirroring.childrenInherit: true
                property var picked: []
                DropDownField {
                    objectName: "field"
                    x: 20; y: 20; width: 350
                    label: "نوع نمره"; icon: "table"; hint: "انتخاب"
                    model: entries
                    )")
                + roles + R"(
                    onChosen: (value, index) => { picked = [value, index]; field.value = value }
                    id: field
                }
            })",
            QUrl(QStringLiteral("qrc:/dropdown.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        field = window->findChild<QQuickItem *>(QStringLiteral("field"));
        ASSERT_TRUE(field);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QQuickItem *box() const { return field->findChild<QQuickItem *>(QStringLiteral("dropDownBox")); }
    QString shown() const { return field->findChild<QQuickItem *>(QStringLiteral("dropDownText"))->property("text").toString(); }
    /// Opens the list with a click on the box, as a user does, and reads its rows.
    QStringList openRows(qsizetype expected)
    {
        const QPointF centre = box()->mapToScene({ box()->width() / 2, box()->height() / 2 });
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
        QList<QQuickItem *> rows;
        waitUntil([&] {
            rows.clear();
            collect(window->contentItem(), "dropDownEntryText", rows);
            return rows.size() == expected;
        });
        std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({ 0, 0 }).y() < b->mapToScene({ 0, 0 }).y(); });
        QStringList texts;
        for (QQuickItem *row : rows)
            texts << row->property("text").toString();
        return texts;
    }
};

} // namespace

TEST_F(DropDownTest, RecordsShowTheirNamesAndTheChoiceIsTheEntryShown)
{
    const QList<CatGrade> categories
        = { { .cgid = 4, .name = QStringLiteral("مستمر"), .max = 20 }, { .cgid = 9, .name = QStringLiteral("پایانی نوبت اول"), .max = 10 } };
    load(QVariant::fromValue(categories), R"(textRole: "name"; valueRole: "cgid")");
    EXPECT_EQ(shown(), QStringLiteral("انتخاب"));
    EXPECT_EQ(openRows(2), QStringList({ QStringLiteral("مستمر"), QStringLiteral("پایانی نوبت اول") }));

    // The second row by keyboard: nothing is highlighted yet, so Down twice, then Enter.
    QTest::keyClick(window.get(), Qt::Key_Down);
    QTest::keyClick(window.get(), Qt::Key_Down);
    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !box()->property("popup").value<QObject *>()->property("visible").toBool(); }));
    const QVariantList picked = window->property("picked").toList();
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(picked[0].toLongLong(), 9);
    EXPECT_EQ(shown(), QStringLiteral("پایانی نوبت اول"));

    // A value no entry has shows the hint, not a stale entry.
    field->setProperty("value", 77);
    EXPECT_EQ(shown(), QStringLiteral("انتخاب"));
    EXPECT_EQ(field->property("currentIndex").toInt(), -1);
}

TEST_F(DropDownTest, TextsAndTheArrowStandAtTheirEdgesRightToLeft)
{
    load(QVariant(QStringList({ QStringLiteral("همه دروس"), QStringLiteral("ریاضی") })), R"(value: "ریاضی")");
    EXPECT_EQ(shown(), QStringLiteral("ریاضی"));
    EXPECT_EQ(openRows(2), QStringList({ QStringLiteral("همه دروس"), QStringLiteral("ریاضی") }));
    // The arrow at the left (the end edge), the text starting at the right.
    auto *arrow = field->findChild<QQuickItem *>(QStringLiteral("dropDownArrow"));
    auto *text = field->findChild<QQuickItem *>(QStringLiteral("dropDownText"));
    const qreal boxLeft = box()->mapToScene({ 0, 0 }).x();
    EXPECT_LT(arrow->mapToScene({ 0, 0 }).x() - boxLeft, box()->width() / 4);
    EXPECT_GT(text->mapToScene({ text->width(), 0 }).x() - boxLeft, box()->width() * 3 / 4);
    // The open list's rows start at the right too, though the list lies outside the page.
    QList<QQuickItem *> rows;
    collect(window->contentItem(), "dropDownEntryText", rows);
    ASSERT_FALSE(rows.isEmpty());
    for (QQuickItem *row : rows) {
        EXPECT_GT(row->mapToScene({ row->width(), 0 }).x() - boxLeft, box()->width() * 3 / 4);
        EXPECT_EQ(row->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
    }
}

TEST_F(DropDownTest, NewEntriesKeepShowingTheEntryOfTheValue)
{
    // A new group brings its own list of the same categories: the box shows
    // the category the page holds, not the control's own first entry.
    const QList<CatGrade> first
        = { { .cgid = 4, .name = QStringLiteral("مستمر"), .max = 20 }, { .cgid = 9, .name = QStringLiteral("پایانی نوبت اول"), .max = 10 } };
    load(QVariant::fromValue(first), R"(textRole: "name"; valueRole: "cgid")");
    const QStringList rows = openRows(2);
    ASSERT_EQ(rows.size(), 2);
    QTest::keyClick(window.get(), Qt::Key_Down);
    QTest::keyClick(window.get(), Qt::Key_Down);
    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return shown() == QStringLiteral("پایانی نوبت اول"); }));
    QList<CatGrade> again = first;
    again[1].max = 20;
    engine.rootContext()->setContextProperty(QStringLiteral("entries"), QVariant::fromValue(again));
    EXPECT_EQ(shown(), QStringLiteral("پایانی نوبت اول"));
    EXPECT_EQ(field->property("currentIndex").toInt(), 1);
    // Reordered, the same value is found at its new place.
    engine.rootContext()->setContextProperty(QStringLiteral("entries"), QVariant::fromValue(QList<CatGrade> { again[1], again[0] }));
    EXPECT_EQ(shown(), QStringLiteral("پایانی نوبت اول"));
    EXPECT_EQ(openRows(2), QStringList({ QStringLiteral("پایانی نوبت اول"), QStringLiteral("مستمر") }));
    EXPECT_EQ(box()->property("currentIndex").toInt(), 0);
}
