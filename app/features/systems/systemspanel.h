#pragma once

#include "core/state/screenread.h"
#include "models/dashboard.h"
#include "providers/dataproviders.h"
#include "statecontainer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// How the systems panel's grid lays out its tiles at a width.
struct SystemsGrid {
    Q_GADGET
    QML_VALUE_TYPE(systemsGrid)
    Q_PROPERTY(int columns MEMBER columns CONSTANT)
    Q_PROPERTY(double tileWidth MEMBER tileWidth CONSTANT)
    Q_PROPERTY(double tileHeight MEMBER tileHeight CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(bool wide MEMBER wide CONSTANT)
public:
    int columns = 2;
    double tileWidth = 0;
    double tileHeight = 0;
    double spacing = 0;
    bool wide = false;
    bool operator==(const SystemsGrid &) const = default;
};

/// The systems tab's panel of native shortcuts above the menu page: its four
/// items, the grid's metrics and whether it stands open. The panel follows
/// the web page: open on the menu page (where it cannot be folded), folded
/// when the user goes into a system, and by hand in between.
///
/// `open` is where the panel's 220 ms animation runs to; the page animates
/// towards it and passes the animation's value to `toggle`.
class SystemsPanel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(QList<velk::ShortcutItem> items READ items NOTIFY itemsChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    /// The last known answer to whether the page is the menu page.
    Q_PROPERTY(bool onMenu READ onMenu NOTIFY openChanged)

public:
    using BoardRead = TypedRead<DataProviders::Family<NoKey>, DashboardData>;

    static constexpr double wideFrom = 640;
    static constexpr double wideTileHeight = 64;
    static constexpr double narrowRatio = 2.45;
    static constexpr double spacingUnits = 8;
    /// Above this animation value the panel counts as open (the chevron turns).
    static constexpr double openFrom = 0.08;

    explicit SystemsPanel(QObject *parent = nullptr);

    /// The four features in their fixed order, each replaced by the server's
    /// native shortcut of the same key (the later of two wins).
    static QList<ShortcutItem> resolveItems(const QList<ShortcutItem> &server);
    static QList<ShortcutItem> fixedItems();
    /// Tiles for `count` items at the available `width`.
    Q_INVOKABLE static velk::SystemsGrid grid(double width, int count, double scale);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    QList<ShortcutItem> items() const { return m_items; }
    bool isOpen() const { return m_open; }
    bool onMenu() const { return m_onMenu; }

    /// The web view reached an address; `isMenu`: it is the menu page (a ticket address counts).
    Q_INVOKABLE void urlChanged(bool isMenu);
    /// The tab was selected: `isMenu` is what the view shows now (true before it exists).
    Q_INVOKABLE void sync(bool isMenu);
    /// A tap on the header, with the animation's value now.
    Q_INVOKABLE void toggle(double value);

Q_SIGNALS:
    void stateChanged();
    void itemsChanged();
    void openChanged();

private:
    void expand();
    void collapse();
    void setOpen(bool open);

    QPointer<StateContainer> m_state;
    BoardRead m_board;
    QList<ShortcutItem> m_items;
    bool m_open = true;
    bool m_onMenu = true;
};

} // namespace velk
