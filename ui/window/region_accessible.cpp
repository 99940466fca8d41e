/*
 * Gives Qt a factory that builds a WindowInterface for the main window; that object creates one
 * RegionInterface per slot and lists them ahead of the real child widgets. Region objects keep no
 * copy of what they report: each query reads g_KeySlots and the window's core at that moment. The
 * notify functions therefore only announce a change, and the listener reads the new value back.
 * The factory has to be in place before Qt first builds the window's interface, because Qt caches
 * the interface it gets.
 */
#include "region_accessible.h"

#include <QCoreApplication>

#include "accessible_text.h"
#include "region_focus.h"
#include "velorin_dlg.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <array>

namespace {

// One region: a button without a widget of its own.
class RegionInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RegionInterface(CVelorinDlg *window, int region) : m_window(window), m_region(region) {}

    bool isValid() const override { return !m_window.isNull(); }
    // With no QObject behind it, Qt cannot look a region up by object; it is found by the id
    // registered in WindowInterface, and events are built from the interface itself.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_window ? m_window->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_window.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Button; }

    QString text(QAccessible::Text t) const override
    {
        if (!m_window) return {};
        switch (t) {
        case QAccessible::Name:
            return QString::fromLatin1(
                RegionAccessibleName(m_region, m_window->Core().m_nDisplayState, g_KeySlots).c_str());
        case QAccessible::Description:
            // Regions below SLOT_DEFAULTS are the boxes that take a combination; the others are
            // buttons and have no description.
            return m_region < SLOT_DEFAULTS
                       ? QCoreApplication::translate(
                             "AccessibleText", "Type the combination this key is to send; the Menu key chooses one")
                       : QString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!m_window) return {};
        const RECT &r = g_KeySlots[m_region].rcArea;
        // Only the corner is mapped to the screen. The right and bottom edges are exclusive, so
        // left 10 and right 50 give a width of 40.
        return QRect(m_window->mapToGlobal(QPoint(r.left, r.top)), QSize(r.right - r.left, r.bottom - r.top));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_window) {
            s.invalid = true;
            return s;
        }
        const CVelorinDlgCore &core = m_window->Core();
        const bool box = m_region < SLOT_DEFAULTS;
        s.focusable = RegionTakesFocus(m_region, core.m_nDisplayState);
        // A region that cannot take the focus in the current display state counts as invisible
        // too, which also makes WindowInterface::childAt pass over it.
        s.invisible = !s.focusable || !m_window->isVisible();
        // Both must hold: a region the core still names is not reported as focused while another
        // window is active.
        s.focused = core.FocusedRegion() == m_region && m_window->isActiveWindow();
        if (box) {
            s.selectable = true;
            // The same bPressed flag means "selected" for a box and "pressed" for a button.
            s.selected = g_KeySlots[m_region].bPressed != 0;
        } else {
            s.pressed = g_KeySlots[m_region].bPressed != 0;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt reaches the action methods only through this cast; the interface has two bases, so
        // the static_cast is needed to return the right address.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    // A box's press selects it (as a click); a button's press runs it.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (!m_window || name != pressAction()) return;
        if (m_region < SLOT_DEFAULTS)
            m_window->Core().FocusRegion(m_region);
        else
            m_window->ClickRegion(m_region);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Becomes null when the window is destroyed, so an object that outlives it answers as invalid
    // instead of reading freed memory.
    QPointer<CVelorinDlg> m_window;
    int m_region;
};

// The window: its regions first, then its child widgets (the keyboard note).
class WindowInterface : public QAccessibleWidget {
public:
    explicit WindowInterface(CVelorinDlg *window) : QAccessibleWidget(window, QAccessible::Dialog)
    {
        for (int i = 0; i < kSlotCount; ++i) {
            m_regions[i] = new RegionInterface(window, i);
            // Registering hands ownership to Qt's accessibility cache; the id is kept because the
            // destructor must release the object through it.
            m_ids[i] = QAccessible::registerAccessibleInterface(m_regions[i]);
        }
    }
    ~WindowInterface() override
    {
        // This both unregisters and frees the region, so the pointers in m_regions must not be
        // deleted as well.
        for (const QAccessible::Id id : m_ids)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return kSlotCount + QAccessibleWidget::childCount(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index >= 0 && index < kSlotCount) return m_regions[index];
        // Widget children follow the regions: with nine regions, index 9 is the widget's own child
        // 0.
        return QAccessibleWidget::child(index - kSlotCount);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < kSlotCount; ++i)
            if (child == m_regions[i]) return i;
        const int widget = QAccessibleWidget::indexOfChild(child);
        // "Not found" must stay -1; adding the nine regions to it would give 8, the last region.
        return widget < 0 ? -1 : widget + kSlotCount;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        // The hit test works in window coordinates, hence the mapping above. A point on an
        // invisible region falls through to the child widgets.
        const int hit = HitTestSlot(POINT{local.x(), local.y()});
        if (hit >= 0 && !m_regions[hit]->state().invisible) return m_regions[hit];
        return QAccessibleWidget::childAt(x, y);
    }
    QAccessibleInterface *focusChild() const override
    {
        const int focused = static_cast<CVelorinDlg *>(widget())->Core().FocusedRegion();
        // A focused region wins; the child widgets are asked only when the core names none.
        return focused >= 0 ? m_regions[focused] : QAccessibleWidget::focusChild();
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return QCoreApplication::translate("AccessibleText", kWindowAccessibleDescription);
        return QAccessibleWidget::text(t);
    }

    RegionInterface *Region(int region) const { return m_regions[region]; }

private:
    std::array<RegionInterface *, kSlotCount> m_regions{};
    std::array<QAccessible::Id, kSlotCount> m_ids{};
};

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    // The static_cast relies on the class name Qt passes in. Null tells Qt that this factory does
    // not handle the object.
    if (className == QLatin1String("CVelorinDlg") && object != nullptr && object->isWidgetType())
        return new WindowInterface(static_cast<CVelorinDlg *>(object));
    return nullptr;
}

}  // namespace

void InstallRegionAccessibility()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
}

QAccessibleInterface *RegionAccessible(CVelorinDlg *window, int region)
{
    if (region < 0 || region >= kSlotCount) return nullptr;
    // The cast yields null when Qt has no interface for the window or built one of another kind,
    // so callers must expect null even for a valid region.
    auto *iface = dynamic_cast<WindowInterface *>(QAccessible::queryAccessibleInterface(window));
    return iface != nullptr ? iface->Region(region) : nullptr;
}

void NotifyRegionFocused(CVelorinDlg *window, int from, int to)
{
    // Without a listener nothing is sent, and no interface gets built just for the event.
    if (!QAccessible::isActive()) return;
    // These flags say which states may have changed, not their new values; the listener gets those
    // from state().
    QAccessible::State changed;
    changed.focused = true;
    changed.selected = true;
    changed.pressed = true;
    for (const int region : {from, to}) {
        QAccessibleInterface *iface = RegionAccessible(window, region);
        // A region of -1 ends here: moving from -1 to 3 sends one state change, for region 3.
        if (iface == nullptr) continue;
        QAccessibleStateChangeEvent stateEvent(iface, changed);
        QAccessible::updateAccessibility(&stateEvent);
    }
    // Only the region gaining the focus gets a Focus event, after the state changes; with `to` at
    // -1 none is sent.
    if (QAccessibleInterface *iface = RegionAccessible(window, to)) {
        QAccessibleEvent focusEvent(iface, QAccessible::Focus);
        QAccessible::updateAccessibility(&focusEvent);
    }
}

void NotifyRegionNameChanged(CVelorinDlg *window, int region)
{
    if (!QAccessible::isActive()) return;
    QAccessibleInterface *iface = RegionAccessible(window, region);
    if (iface == nullptr) return;
    QAccessibleEvent event(iface, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
