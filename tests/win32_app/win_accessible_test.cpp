// The window's accessible object, in the window's own process: the object a
// WM_GETOBJECT answer carries (LresultFromObject, read back with
// ObjectFromLresult) over a few made-up regions. What a screen reader asks
// that the test under pxsim cannot reach: child ids out of range, navigation,
// hit tests outside the regions, and calls after the window is gone.
#include "win_accessible.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const IID kIidAccessible = __uuidof(IAccessible);

// Stands in for the window's content: three fixed regions whose flags differ, and two logs of what
// the accessible object asks for. Regions count from 0 here while child ids count from 1, because
// 0 (CHILDID_SELF) is the window's client itself; child 3 is therefore regions[2]. By the states
// expected further down, the third flag makes a region selectable, the fourth pressed and the
// fifth invisible.
class FakeRegions : public AccessibleRegions {
public:
    std::vector<AccessibleRegion> regions{
        {"Key 1, Down: Ctrl+\xC3\x84", RECT{10, 20, 110, 50}, true, true, true, false, false},
        {"Key 2: empty", RECT{10, 60, 110, 90}, false, false, true, false, true},
        {"Save to Remote", RECT{200, 300, 350, 328}, false, false, false, true, false},
    };
    // Both logs hold region indexes in call order, not child ids, so a test can tell which region
    // was reached and that a refused call reached none.
    std::vector<int> focused;
    std::vector<int> clicked;

    std::string AccessibleWindowDescription() const override { return "Tab moves."; }
    int AccessibleRegionCount() const override { return static_cast<int>(regions.size()); }
    AccessibleRegion DescribeAccessibleRegion(int region) const override
    {
        // The index is not checked, so a child id outside 1 to 3 has to be refused before a
        // description is asked for.
        return regions[static_cast<size_t>(region)];
    }
    int AccessibleRegionAt(POINT client) const override
    {
        for (size_t i = 0; i < regions.size(); ++i) {
            // PtInRect counts the left and top edges as inside and the right and bottom edges as
            // outside. The first match wins, and -1 says that no region is there.
            if (PtInRect(&regions[i].area, client)) return static_cast<int>(i);
        }
        return -1;
    }
    void FocusAccessibleRegion(int region) override { focused.push_back(region); }
    void DoAccessibleDefaultAction(int region) override { clicked.push_back(region); }
};

// A VT_I4 variant owns no memory, so callers can pass the result along and drop it without
// VariantClear.
VARIANT Child(LONG id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// Takes ownership of a string the object returned: copies it by its stored length, then frees it.
// A null BSTR gives an empty string. Each BSTR may go through here once only.
std::wstring TakeBstr(BSTR text)
{
    std::wstring out = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return out;
}

// Each test talks to m_object, which has made the same trip as a screen reader's: wrapped into an
// LRESULT by the host and unwrapped again. The host works on m_regions itself, not on a copy, so
// its logs show what the calls led to.
class WinAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // A message-only window: a client area of its own and no display needed.
        m_window = CreateWindowExW(0, L"STATIC", L"Velorin v1.0 Beta", 0, 0, 0, 600, 400, HWND_MESSAGE, nullptr,
                                   nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
        m_host = std::make_unique<WinAccessibleHost>(m_window, m_regions);
        const LRESULT answer = m_host->AnswerGetObject(0);
        // Only a positive answer carries an object; 0 means none and a negative one is an error
        // code. The answer is good for a single ObjectFromLresult.
        ASSERT_GT(answer, 0);
        ASSERT_EQ(ObjectFromLresult(answer, kIidAccessible, 0, reinterpret_cast<void **>(&m_object)), S_OK);
    }
    // Runs even when an assertion in SetUp failed, hence the null checks. The test's own reference
    // goes first, then the host, then the window it was made for; COM is closed last because
    // releasing an object still needs it.
    void TearDown() override
    {
        if (m_object) m_object->Release();
        m_host.reset();
        if (m_window) DestroyWindow(m_window);
        CoUninitialize();
    }

    // Expected points are worked out from the window's real position, so the tests do not depend
    // on where it lies.
    POINT Screen(POINT client) const
    {
        ClientToScreen(m_window, &client);
        return client;
    }

    FakeRegions m_regions;
    HWND m_window = nullptr;
    std::unique_ptr<WinAccessibleHost> m_host;
    IAccessible *m_object = nullptr;
};

TEST_F(WinAccessibleTest, ChildrenArePushButtonsUnderTheClient)
{
    LONG count = 0;
    ASSERT_EQ(m_object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    for (LONG id = CHILDID_SELF; id <= 3; ++id) {
        VARIANT role;
        ASSERT_EQ(m_object->get_accRole(Child(id), &role), S_OK) << id;
        EXPECT_EQ(role.lVal, id == CHILDID_SELF ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_PUSHBUTTON) << id;
        IDispatch *child = nullptr;
        if (id != CHILDID_SELF) {
            // S_FALSE tells the caller that the child has no object of its own and is reached
            // through the parent with its id.
            EXPECT_EQ(m_object->get_accChild(Child(id), &child), S_FALSE) << "a simple child";
        }
    }
}

TEST_F(WinAccessibleTest, NamesAreTheRegionsInUtf16AndTheClientIsTheTitle)
{
    BSTR name = nullptr;
    ASSERT_EQ(m_object->get_accName(Child(1), &name), S_OK);
    // The two UTF-8 bytes C3 84 in the region's name must arrive as the single character U+00C4.
    EXPECT_EQ(TakeBstr(name), L"Key 1, Down: Ctrl+\u00C4");
    ASSERT_EQ(m_object->get_accName(Child(CHILDID_SELF), &name), S_OK);
    EXPECT_EQ(TakeBstr(name), L"Velorin v1.0 Beta");
    BSTR description = nullptr;
    ASSERT_EQ(m_object->get_accDescription(Child(CHILDID_SELF), &description), S_OK);
    EXPECT_EQ(TakeBstr(description), L"Tab moves.");
    BSTR action = nullptr;
    ASSERT_EQ(m_object->get_accDefaultAction(Child(3), &action), S_OK);
    EXPECT_EQ(TakeBstr(action), L"Press");
}

TEST_F(WinAccessibleTest, StatesFollowTheRegions)
{
    // The window has not got the keyboard here, so no region reads as focused.
    const struct {
        LONG id;
        LONG state;
    } cases[]{
        {1, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_SELECTED},
        {2, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_INVISIBLE},
        {3, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_PRESSED},
    };
    for (const auto &c : cases) {
        VARIANT state;
        ASSERT_EQ(m_object->get_accState(Child(c.id), &state), S_OK) << c.id;
        EXPECT_EQ(state.lVal, c.state) << c.id;
    }
    VARIANT selection;
    ASSERT_EQ(m_object->get_accSelection(&selection), S_OK);
    EXPECT_EQ(selection.vt, VT_I4);
    EXPECT_EQ(selection.lVal, 1);
    // Left uninitialised on purpose of the check below: VT_EMPTY can only be relied on if the
    // object writes the result even when it has no focus to report.
    VARIANT focus;
    EXPECT_EQ(m_object->get_accFocus(&focus), S_FALSE);
    EXPECT_EQ(focus.vt, VT_EMPTY);
}

TEST_F(WinAccessibleTest, ChildIdsOutsideTheRegionsAreRefused)
{
    VARIANT wrongType;
    VariantInit(&wrongType);
    wrongType.vt = VT_BSTR;
    wrongType.bstrVal = nullptr;
    // 4 is the first id past the three regions; the last entry has a type that is no child id at
    // all.
    for (const VARIANT &id : {Child(4), Child(-1), Child(100), wrongType}) {
        BSTR name = nullptr;
        VARIANT role;
        LONG x, y, w, h;
        EXPECT_EQ(m_object->get_accName(id, &name), E_INVALIDARG);
        EXPECT_EQ(name, nullptr);
        EXPECT_EQ(m_object->get_accRole(id, &role), E_INVALIDARG);
        EXPECT_EQ(m_object->accLocation(&x, &y, &w, &h, id), E_INVALIDARG);
        EXPECT_EQ(m_object->accDoDefaultAction(id), E_INVALIDARG);
    }
    EXPECT_TRUE(m_regions.clicked.empty());
}

TEST_F(WinAccessibleTest, NavigationWalksTheChildrenInOrder)
{
    const struct {
        LONG direction;
        LONG from;
        HRESULT result;
        LONG to;  // 0: VT_EMPTY
    } cases[]{
        {NAVDIR_FIRSTCHILD, CHILDID_SELF, S_OK, 1},
        {NAVDIR_LASTCHILD, CHILDID_SELF, S_OK, 3},
        {NAVDIR_NEXT, 1, S_OK, 2},
        {NAVDIR_PREVIOUS, 3, S_OK, 2},
        {NAVDIR_NEXT, 3, S_FALSE, 0},
        {NAVDIR_PREVIOUS, 1, S_FALSE, 0},
        {NAVDIR_FIRSTCHILD, 2, S_FALSE, 0},
    };
    // The ends do not wrap round: next from 3 and previous from 1 find nothing. Child 2 has no
    // first child, since the regions are leaves.
    for (const auto &c : cases) {
        VARIANT end;
        EXPECT_EQ(m_object->accNavigate(c.direction, Child(c.from), &end), c.result) << c.direction << " " << c.from;
        if (c.to == 0) {
            EXPECT_EQ(end.vt, VT_EMPTY);
        } else {
            EXPECT_EQ(end.vt, VT_I4);
            EXPECT_EQ(end.lVal, c.to);
        }
    }
}

TEST_F(WinAccessibleTest, PlacesAndHitTestsAreInScreenCoordinates)
{
    LONG x, y, w, h;
    ASSERT_EQ(m_object->accLocation(&x, &y, &w, &h, Child(3)), S_OK);
    const POINT corner = Screen(POINT{200, 300});
    EXPECT_EQ(x, corner.x);
    EXPECT_EQ(y, corner.y);
    // The object reports a size rather than a far corner: 350 - 200 = 150 wide and 328 - 300 = 28
    // high.
    EXPECT_EQ(w, 150);
    EXPECT_EQ(h, 28);

    const struct {
        POINT client;
        HRESULT result;
        VARTYPE type;
        LONG id;
    } cases[]{
        {{10, 20}, S_OK, VT_I4, 1},  // a region's top-left corner belongs to it
        {{109, 89}, S_OK, VT_I4, 2},  // and its last pixel
        {{110, 50}, S_OK, VT_I4, CHILDID_SELF},  // right and bottom edges do not
        {{300, 150}, S_OK, VT_I4, CHILDID_SELF},
        {{-5, 10}, S_FALSE, VT_EMPTY, 0},  // outside the client area
        {{10, 400}, S_FALSE, VT_EMPTY, 0},
    };
    for (const auto &c : cases) {
        const POINT at = Screen(c.client);
        VARIANT hit;
        EXPECT_EQ(m_object->accHitTest(at.x, at.y, &hit), c.result) << c.client.x << "," << c.client.y;
        EXPECT_EQ(hit.vt, c.type) << c.client.x << "," << c.client.y;
        if (c.type == VT_I4) {
            EXPECT_EQ(hit.lVal, c.id) << c.client.x << "," << c.client.y;
        }
    }
}

TEST_F(WinAccessibleTest, ActionsAndFocusGoToTheWindow)
{
    EXPECT_EQ(m_object->accDoDefaultAction(Child(3)), S_OK);
    EXPECT_EQ(m_object->accDoDefaultAction(Child(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(m_object->accSelect(SELFLAG_TAKEFOCUS, Child(2)), S_OK);
    EXPECT_EQ(m_object->accSelect(SELFLAG_TAKESELECTION, Child(1)), S_OK);
    EXPECT_EQ(m_object->accSelect(SELFLAG_ADDSELECTION, Child(1)), E_INVALIDARG);
    EXPECT_EQ(m_object->accSelect(SELFLAG_TAKEFOCUS, Child(CHILDID_SELF)), E_INVALIDARG);
    // Child 3 was pressed, so index 2 is logged once. Taking focus on child 2 and taking the
    // selection on child 1 both arrive as focus requests, giving 1 and then 0; the three refused
    // calls add nothing.
    EXPECT_EQ(m_regions.clicked, std::vector<int>{2});
    EXPECT_EQ(m_regions.focused, (std::vector<int>{1, 0}));
}

TEST_F(WinAccessibleTest, AfterTheWindowIsGoneEveryCallFails)
{
    // The test still holds its reference, as a screen reader may, so the object outlives the
    // connection and has to answer by itself without touching the window or the regions.
    m_host->Disconnect();
    // Starts at -1 so that the 0 expected below must have been written by the failing call.
    LONG count = -1;
    BSTR name = nullptr;
    VARIANT state, hit;
    LONG x, y, w, h;
    EXPECT_EQ(m_object->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(m_object->get_accName(Child(1), &name), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(m_object->get_accState(Child(1), &state), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(m_object->accLocation(&x, &y, &w, &h, Child(1)), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(m_object->accHitTest(0, 0, &hit), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(m_object->accDoDefaultAction(Child(1)), CO_E_OBJNOTCONNECTED);
    EXPECT_TRUE(m_regions.clicked.empty());
    EXPECT_EQ(m_host->AnswerGetObject(0), 0) << "no object is handed out any more";
}

// OBJID_CLIENT is negative (-4), so in a 64-bit LPARAM it can come with the upper half all ones or
// all zeros. Both forms must match, which means that only the low 32 bits may count.
TEST(AsksForClientObject, TakesTheObjectIdAsADword)
{
    EXPECT_TRUE(AsksForClientObject(static_cast<LPARAM>(OBJID_CLIENT)));  // sign-extended
    EXPECT_TRUE(AsksForClientObject(static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT))));
    EXPECT_FALSE(AsksForClientObject(static_cast<LPARAM>(OBJID_WINDOW)));
    constexpr LONG kUiAutomationRoot = -25;  // UiaRootObjectId: a UI Automation client's question
    EXPECT_FALSE(AsksForClientObject(static_cast<LPARAM>(static_cast<DWORD>(kUiAutomationRoot))));
}

}  // namespace
