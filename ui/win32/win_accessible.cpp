/*
 * Answers a screen reader's calls about the window's client area through one COM object, which the
 * host makes on the first request and hands out again on later ones. A call clears its output,
 * checks that the window is still attached, turns the caller's child id into a region index, and
 * then asks AccessibleRegions for the current facts, so no region data is cached here. The null
 * region pointer is the shared sign of disconnection. The host must disconnect before the window
 * or the regions go away, because the object may live on under references held elsewhere.
 */
#include "win_accessible.h"

#include "wide_text.h"
#include "win_accessibility_libraries.h"

#include <optional>

namespace {

// mingw's liboleacc.a names IID_IAccessible as oleacc.dll's data export but
// links it as a code thunk, so its address is not the IID; the header's own
// declaration of the interface carries the right one.
const IID kIidAccessible = __uuidof(IAccessible);
constexpr wchar_t kPressAction[] = L"Press";

// Which child a VARIANT names: CHILDID_SELF, a region index, or nothing valid.
struct Child {
    // When this is true, region is -1 and must not be passed on as an index, so callers test self
    // first.
    bool self;
    int region;
};

// VariantInit's work, without oleaut32 at start.
void ClearVariant(VARIANT *variant)
{
    *variant = VARIANT{};  // VT_EMPTY
}

// Treats the output as uninitialised memory: whatever it held is overwritten, not released. VT_I4
// is also the one type ChildOf accepts, so an id handed out here can be passed back in.
void SetChildVariant(VARIANT *out, LONG childId)
{
    ClearVariant(out);
    out->vt = VT_I4;
    out->lVal = childId;
}

std::wstring WindowTitle(HWND window)
{
    // The length leaves out the terminator, so the buffer gets one character more for
    // GetWindowTextW to write it. The final resize uses the count really copied: for "Abc" the
    // length is 3, the buffer 4 and the result 3 characters. A title that shrank between the two
    // calls, or a failed read that returns 0, leaves no trailing nulls.
    const int length = GetWindowTextLengthW(window);
    std::wstring title(static_cast<size_t>(length) + 1, L'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(window, title.data(), length + 1)));
    return title;
}

}  // namespace

bool AsksForClientObject(LPARAM lParam)
{
    // The object id is a DWORD; a caller may pass it sign-extended or not.
    return static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT);
}

// Lifetime follows the COM reference count, not the window: the host holds one reference and
// readers may hold more. After Disconnect() the object still exists but has no window to ask, so
// each method that uses m_regions or m_window has to check m_regions first.
class WinAccessible final : public IAccessible {
public:
    WinAccessible(HWND window, AccessibleRegions &regions, const AccessibilityLibraries &libraries)
        : m_window(window), m_regions(&regions), m_libraries(libraries)
    {}

    // Clears the pointers before cutting the proxies, so a direct call from a remaining holder
    // already finds the object detached. It gives up no reference of the host's; the host calls
    // Release() afterwards, which keeps the object alive throughout this call.
    void Disconnect()
    {
        m_regions = nullptr;
        m_window = nullptr;
        // Proxies in other processes fail from now on instead of reaching
        // an object whose window is gone.
        m_libraries.coDisconnectObject(static_cast<IAccessible *>(this), 0);
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **object) override
    {
        if (!object) return E_POINTER;
        // The three interfaces share one pointer because IAccessible derives from IDispatch, which
        // derives from IUnknown. The same IUnknown pointer each time is also what COM identity
        // requires.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, kIidAccessible)) {
            *object = static_cast<IAccessible *>(this);
            // The caller owns this reference and must release it.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The result is kept in a local because m_refs is gone once the object deletes itself.
        const LONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0) delete this;
        return static_cast<ULONG>(refs);
    }

    // IDispatch: screen readers use the vtable; late binding is not offered.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **info) override
    {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *, UINT *) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override
    {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        // Disconnect() has also cleared m_window, so this check keeps a null window from reaching
        // the library call.
        if (!m_regions) return CO_E_OBJNOTCONNECTED;
        // The window's own object (title bar, frame) stands above the client area.
        return m_libraries.accessibleObjectFromWindow(m_window, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                                      reinterpret_cast<void **>(parent));
    }

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override
    {
        if (!count) return E_POINTER;
        *count = 0;
        if (!m_regions) return CO_E_OBJNOTCONNECTED;
        *count = m_regions->AccessibleRegionCount();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT childId, IDispatch **child) override
    {
        if (!child) return E_POINTER;
        *child = nullptr;
        // ChildOf also yields nothing when the object is disconnected, so the connection is tested
        // before the result; otherwise a detached object would report a bad argument instead.
        const std::optional<Child> which = ChildOf(childId);
        if (!m_regions) return CO_E_OBJNOTCONNECTED;
        if (!which || which->self) return E_INVALIDARG;
        return S_FALSE;  // the regions are simple children, answered through this object
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT childId, BSTR *name) override
    {
        if (!name) return E_POINTER;
        *name = nullptr;
        if (!m_regions) return CO_E_OBJNOTCONNECTED;
        const std::optional<Child> which = ChildOf(childId);
        if (!which) return E_INVALIDARG;
        if (which->self) return ReturnText(WindowTitle(m_window), name);
        return ReturnText(WideFromUtf8(m_regions->DescribeAccessibleRegion(which->region).name), name);
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT childId, BSTR *value) override { return NoText(childId, value); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT childId, BSTR *description) override
    {
        const HRESULT none = NoText(childId, description);
        // S_FALSE from NoText proves that the id is a valid VT_I4, which is what makes reading
        // lVal meaningful here. Regions keep the "no text" answer; only the client itself goes on
        // to a description.
        if (none != S_FALSE || childId.lVal != CHILDID_SELF) return none;
        return ReturnText(WideFromUtf8(m_regions->AccessibleWindowDescription()), description);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT childId, BSTR *help) override { return NoText(childId, help); }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT childId, BSTR *shortcut) override
    {
        return NoText(childId, shortcut);
    }
    // The child id is not looked at, and either output may be null.
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT, LONG *topic) override
    {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return m_regions ? S_FALSE : CO_E_OBJNOTCONNECTED;
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT childId, VARIANT *role) override
    {
        if (!role) return E_POINTER;
        ClearVariant(role);
        if (!m_regions) return CO_E_OBJNOTCONNECTED;
        const std::optional<Child> which = ChildOf(childId);
        if (!which) return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = which->self ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_PUSHBUTTON;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT childId, VARIANT *state) override
    {
        if (!state) return E_POINTER;
        ClearVariant(state);
        if (!m_regions) return CO_E_OBJNOTCONNECTED;
        const std::optional<Child> which = ChildOf(childId);
        if (!which) return E_INVALIDARG;
        state->vt = VT_I4;
        state->lVal = which->self ? SelfState() : RegionState(which->region);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *focus) override
    {
        if (!focus) return E_POINTER;
        ClearVariant(focus);
        if (!m_regions) return CO_E_OBJNOTCONNECTED;
        if (GetFocus() != m_window) return S_FALSE;  // VT_EMPTY: the focus is elsewhere
        const int region = FocusedRegion();
        SetChildVariant(focus, region < 0 ? CHILDID_SELF : AccessibleChildId(region));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *selection) override
    {
        if (!selection) return E_POINTER;
        ClearVariant(selection);
        if (!m_regions) return CO_E_OBJNOTCONNECTED;
        // Reports a single child and stops at the first selected region, so if several were marked
        // the lowest index would win.
        for (int region = 0; region < m_regions->AccessibleRegionCount(); ++region) {
            if (!m_regions->DescribeAccessibleRegion(region).selected) continue;
            SetChildVariant(selection, AccessibleChildId(region));
            return S_OK;
        }
        return S_FALSE;  // VT_EMPTY: nothing selected
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT childId, BSTR *action) override
    {
        if (!action) return E_POINTER;
        *action = nullptr;
        if (!m_regions) return CO_E_OBJNOTCONNECTED;
        const std::optional<Child> which = ChildOf(childId);
        if (!which) return E_INVALIDARG;
        if (which->self) return S_FALSE;
        return ReturnText(kPressAction, action);
    }

    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT childId) override
    {
        if (!m_regions) return CO_E_OBJNOTCONNECTED;
        const std::optional<Child> which = ChildOf(childId);
        // The client itself cannot be selected or focused through this call, only a region. Flags
        // may be combined: take focus together with take selection passes, while add selection
        // alone is refused below.
        if (!which || which->self) return E_INVALIDARG;
        // Taking the focus is the one way to select: focusing a box selects it.
        if ((flags & (SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) == 0) return E_INVALIDARG;
        m_regions->FocusAccessibleRegion(which->region);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height, VARIANT childId) override
    {
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        if (!m_regions) return CO_E_OBJNOTCONNECTED;
        const std::optional<Child> which = ChildOf(childId);
        if (!which) return E_INVALIDARG;
        RECT area;
        if (which->self)
            GetClientRect(m_window, &area);
        else
            area = m_regions->DescribeAccessibleRegion(which->region).area;
        // Only the top left corner is moved to the screen; the size comes from the client
        // rectangle. With the client origin at screen (300, 200), an area of (10, 20, 110, 50) is
        // reported as left 310, top 220, width 100, height 30.
        POINT corner{area.left, area.top};
        ClientToScreen(m_window, &corner);
        *left = corner.x;
        *top = corner.y;
        *width = area.right - area.left;
        *height = area.bottom - area.top;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT *end) override
    {
        if (!end) return E_POINTER;
        ClearVariant(end);
        if (!m_regions) return CO_E_OBJNOTCONNECTED;
        const std::optional<Child> which = ChildOf(start);
        if (!which) return E_INVALIDARG;
        const int count = m_regions->AccessibleRegionCount();
        // Stays -1 when the direction does not fit the start, such as next from the client itself,
        // and the range check below turns that into S_FALSE. With nine regions, last child gives
        // target 8 and so child id 9; next from id 9 gives target 9, which is past the end. With
        // no regions, first and last child both fall out of range too.
        int target = -1;
        switch (direction) {
        case NAVDIR_FIRSTCHILD:
            if (which->self) target = 0;
            break;
        case NAVDIR_LASTCHILD:
            if (which->self) target = count - 1;
            break;
        case NAVDIR_NEXT:
            if (!which->self) target = which->region + 1;
            break;
        case NAVDIR_PREVIOUS:
            if (!which->self) target = which->region - 1;
            break;
        default:
            return which->self ? DISP_E_MEMBERNOTFOUND : S_FALSE;  // spatial moves among siblings: none
        }
        if (target < 0 || target >= count) return S_FALSE;
        SetChildVariant(end, AccessibleChildId(target));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT *hit) override
    {
        if (!hit) return E_POINTER;
        ClearVariant(hit);
        if (!m_regions) return CO_E_OBJNOTCONNECTED;
        POINT point{x, y};
        ScreenToClient(m_window, &point);
        RECT client;
        GetClientRect(m_window, &client);
        // Separates a point outside the client area, which has no hit, from one inside it that
        // misses the regions, which hits the client itself.
        if (!PtInRect(&client, point)) return S_FALSE;
        const int region = m_regions->AccessibleRegionAt(point);
        SetChildVariant(hit, region < 0 ? CHILDID_SELF : AccessibleChildId(region));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT childId) override
    {
        if (!m_regions) return CO_E_OBJNOTCONNECTED;
        const std::optional<Child> which = ChildOf(childId);
        if (!which) return E_INVALIDARG;
        if (which->self) return DISP_E_MEMBERNOTFOUND;
        m_regions->DoAccessibleDefaultAction(which->region);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

private:
    // Private, so that outside code cannot delete the object or place it on the stack; it ends
    // through Release().
    ~WinAccessible() = default;

    // Hands the caller a new BSTR to free. The length is passed explicitly, so empty text still
    // gives an allocated string and S_OK, and a null result means that the allocation failed.
    HRESULT ReturnText(const std::wstring &text, BSTR *out) const
    {
        *out = m_libraries.sysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    std::optional<Child> ChildOf(const VARIANT &id) const
    {
        if (id.vt != VT_I4 || !m_regions) return std::nullopt;
        if (id.lVal == CHILDID_SELF) return Child{true, -1};
        // Undoes AccessibleChildId. With nine regions, id 1 becomes index 0 and id 9 becomes index
        // 8, while id 10 becomes 9 and is rejected. The count is asked for on each call, so an id
        // is judged against the regions of that moment.
        const int region = static_cast<int>(id.lVal) - 1;
        if (region < 0 || region >= m_regions->AccessibleRegionCount()) return std::nullopt;
        return Child{false, region};
    }

    // Shared answer for properties with no text: S_FALSE for a valid child, an error otherwise.
    // The output is null in each case where there is one to write.
    HRESULT NoText(const VARIANT &childId, BSTR *out) const
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!m_regions) return CO_E_OBJNOTCONNECTED;
        return ChildOf(childId) ? S_FALSE : E_INVALIDARG;
    }

    // Reads the window's own marking, which may name a region even while the keyboard is in
    // another window; callers compare GetFocus() themselves. Needs m_regions to be set.
    int FocusedRegion() const
    {
        for (int region = 0; region < m_regions->AccessibleRegionCount(); ++region) {
            if (m_regions->DescribeAccessibleRegion(region).focused) return region;
        }
        return -1;
    }

    LONG SelfState() const
    {
        LONG state = STATE_SYSTEM_FOCUSABLE;
        // The client claims the focus only when no region has it, so client and region do not both
        // report it. This matches the choice made in get_accFocus.
        if (GetFocus() == m_window && FocusedRegion() < 0) state |= STATE_SYSTEM_FOCUSED;
        return state;
    }

    LONG RegionState(int index) const
    {
        // One snapshot serves all the flags below, so they describe the same moment. The index
        // must already have passed ChildOf.
        const AccessibleRegion region = m_regions->DescribeAccessibleRegion(index);
        LONG state = STATE_SYSTEM_FOCUSABLE;
        // A region is focused for a reader only while the window has the keyboard.
        if (region.focused && GetFocus() == m_window) state |= STATE_SYSTEM_FOCUSED;
        if (region.selectable) state |= STATE_SYSTEM_SELECTABLE;
        if (region.selected) state |= STATE_SYSTEM_SELECTED;
        if (region.pressed) state |= STATE_SYSTEM_PRESSED;
        if (region.invisible) state |= STATE_SYSTEM_INVISIBLE;
        return state;
    }

    // Starts at 1 for the creator's reference, which the host gives back in its Disconnect().
    LONG m_refs = 1;
    HWND m_window;
    AccessibleRegions *m_regions;
    // A reference is enough: the table is a function-level static and outlives any object that
    // uses it.
    const AccessibilityLibraries &m_libraries;
};

WinAccessibleHost::WinAccessibleHost(HWND window, AccessibleRegions &regions) : m_window(window), m_regions(regions)
{}

WinAccessibleHost::~WinAccessibleHost()
{
    Disconnect();
}

// Makes the object at most once, and sets m_object and m_libraries together, so a non-null object
// implies a usable library table at the final call. The host keeps its own reference whatever
// becomes of the one the reader receives.
LRESULT WinAccessibleHost::AnswerGetObject(WPARAM wParam)
{
    if (m_bDisconnected) return 0;
    if (!m_object) {
        const AccessibilityLibraries *libraries = LoadAccessibilityLibraries();
        if (!libraries) return 0;  // the window's default answer: the system's own object
        m_object = new WinAccessible(m_window, m_regions, *libraries);
        m_libraries = libraries;
    }
    return m_libraries->lresultFromObject(kIidAccessible, wParam, static_cast<IAccessible *>(m_object));
}

// May run more than once, as the destructor calls it again after an explicit call; the null object
// ends the later runs early. The flag is set even when no object was ever made, so a late request
// cannot create one for a closing window.
void WinAccessibleHost::Disconnect()
{
    m_bDisconnected = true;
    if (!m_object) return;
    m_object->Disconnect();
    m_object->Release();
    m_object = nullptr;
}
