// A screen reader's view of the running Velorin.exe, from another process in
// the same wine prefix, through Active Accessibility (oleacc):
//   regions   prints the client object's name, then one line per child,
//             "NAME|ROLE|STATES" (ROLE as GetRoleText names it; STATES the
//             words focused, selected, pressed, invisible that apply, joined
//             by "+", or "-" for none);
//   focus     prints the child id that get_accFocus answers (0 for the
//             client itself, "none" when the focus is elsewhere);
//   where N   prints the screen point "X Y" in the middle of child N's
//             accLocation, then the child id accHitTest finds there;
//   press N   runs child N's default action (accDoDefaultAction);
//   events    prints "ready", then one line per focus, selection or name
//             change event of the main window's client object:
//             "focus N", "selection N", "unselected N" or "name N NAME", NAME as the object
//             reads at that moment; runs until it is killed.
// Exit status: 0 when done, 1 when an accessibility call failed, 2 when
// there is no main window, 64 on a bad command.
#include "win32_names.h"

#include <objbase.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kFailed = 1;
constexpr int kNoWindow = 2;
constexpr int kBadCommand = 64;
constexpr char kMainWindowClass[] = "VelorinMainWindow";
// Not liboleacc.a's IID_IAccessible, which links as a thunk's address.
const IID kIidAccessible = __uuidof(IAccessible);

std::string Utf8(const wchar_t *text, int length = -1)
{
    if (!text) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    if (length < 0 && !out.empty()) out.pop_back();  // the terminating NUL
    return out;
}

std::string TakeBstr(BSTR text)
{
    std::string out = text ? Utf8(text, static_cast<int>(SysStringLen(text))) : std::string();
    SysFreeString(text);
    return out;
}

VARIANT ChildVariant(LONG id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

void Report(const char *call, HRESULT result)
{
    std::fprintf(stderr, "%s failed: 0x%08lX\n", call, static_cast<unsigned long>(result));
}

// The main window's client object; null (with the reason on standard error) when there is none.
IAccessible *ClientObject(HWND *window = nullptr)
{
    HWND main = FindWindowA(kMainWindowClass, nullptr);
    if (window) *window = main;
    if (!main) return nullptr;
    IAccessible *client = nullptr;
    const HRESULT result = AccessibleObjectFromWindow(main, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                                      reinterpret_cast<void **>(&client));
    if (FAILED(result)) Report("AccessibleObjectFromWindow", result);
    return SUCCEEDED(result) ? client : nullptr;
}

std::string NameOf(IAccessible *object, LONG child)
{
    BSTR name = nullptr;
    const HRESULT result = object->get_accName(ChildVariant(child), &name);
    if (FAILED(result)) Report("get_accName", result);
    return TakeBstr(name);
}

std::string RoleOf(IAccessible *object, LONG child)
{
    VARIANT role;
    VariantInit(&role);
    if (FAILED(object->get_accRole(ChildVariant(child), &role)) || role.vt != VT_I4) return "?";
    char text[128];
    const UINT length = GetRoleTextA(static_cast<DWORD>(role.lVal), text, sizeof text);
    return std::string(text, length);
}

std::string StatesOf(IAccessible *object, LONG child)
{
    VARIANT state;
    VariantInit(&state);
    if (FAILED(object->get_accState(ChildVariant(child), &state)) || state.vt != VT_I4) return "?";
    static constexpr struct {
        LONG bit;
        const char *word;
    } kWords[]{{STATE_SYSTEM_FOCUSED, "focused"},
               {STATE_SYSTEM_SELECTED, "selected"},
               {STATE_SYSTEM_PRESSED, "pressed"},
               {STATE_SYSTEM_INVISIBLE, "invisible"}};
    std::string words;
    for (const auto &word : kWords) {
        if ((state.lVal & word.bit) == 0) continue;
        words += (words.empty() ? "" : "+") + std::string(word.word);
    }
    return words.empty() ? "-" : words;
}

// The children as AccessibleChildren lists them: their child ids (simple
// children) in order; an object child is reported and left out.
bool ChildIds(IAccessible *client, std::vector<LONG> &ids)
{
    LONG count = 0;
    HRESULT result = client->get_accChildCount(&count);
    if (FAILED(result)) {
        Report("get_accChildCount", result);
        return false;
    }
    std::vector<VARIANT> children(static_cast<size_t>(count));
    LONG obtained = 0;
    result = AccessibleChildren(client, 0, count, children.data(), &obtained);
    if (FAILED(result)) {
        Report("AccessibleChildren", result);
        return false;
    }
    for (LONG i = 0; i < obtained; ++i) {
        VARIANT &child = children[static_cast<size_t>(i)];
        if (child.vt == VT_I4)
            ids.push_back(child.lVal);
        else
            std::fprintf(stderr, "child %ld is not a simple child (type %u)\n", static_cast<long>(i), child.vt);
        VariantClear(&child);
    }
    return obtained == count;
}

int PrintRegions()
{
    IAccessible *client = ClientObject();
    if (!client) return FindWindowA(kMainWindowClass, nullptr) ? kFailed : kNoWindow;
    std::vector<LONG> ids;
    const bool listed = ChildIds(client, ids);
    std::printf("%s\n", NameOf(client, CHILDID_SELF).c_str());
    for (LONG id : ids)
        std::printf("%s|%s|%s\n", NameOf(client, id).c_str(), RoleOf(client, id).c_str(), StatesOf(client, id).c_str());
    client->Release();
    return listed ? 0 : kFailed;
}

int PrintFocus()
{
    IAccessible *client = ClientObject();
    if (!client) return kFailed;
    VARIANT focus;
    VariantInit(&focus);
    const HRESULT result = client->get_accFocus(&focus);
    client->Release();
    if (FAILED(result)) {
        Report("get_accFocus", result);
        return kFailed;
    }
    if (focus.vt == VT_I4)
        std::printf("%ld\n", static_cast<long>(focus.lVal));
    else
        std::printf("none\n");
    VariantClear(&focus);
    return 0;
}

int PrintWhere(LONG child)
{
    IAccessible *client = ClientObject();
    if (!client) return kFailed;
    LONG left = 0, top = 0, width = 0, height = 0;
    HRESULT result = client->accLocation(&left, &top, &width, &height, ChildVariant(child));
    VARIANT hit;
    VariantInit(&hit);
    if (SUCCEEDED(result)) result = client->accHitTest(left + width / 2, top + height / 2, &hit);
    client->Release();
    if (FAILED(result) || hit.vt != VT_I4) {
        Report("accLocation or accHitTest", result);
        return kFailed;
    }
    std::printf("%ld %ld\n%ld\n", static_cast<long>(left + width / 2), static_cast<long>(top + height / 2),
                static_cast<long>(hit.lVal));
    return 0;
}

int Press(LONG child)
{
    IAccessible *client = ClientObject();
    if (!client) return kFailed;
    const HRESULT result = client->accDoDefaultAction(ChildVariant(child));
    client->Release();
    if (FAILED(result)) Report("accDoDefaultAction", result);
    return SUCCEEDED(result) ? 0 : kFailed;
}

HWND g_watched = nullptr;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (window != g_watched || object != OBJID_CLIENT) return;
    switch (event) {
    case EVENT_OBJECT_FOCUS:
        std::printf("focus %ld\n", static_cast<long>(child));
        break;
    case EVENT_OBJECT_SELECTION:
        std::printf("selection %ld\n", static_cast<long>(child));
        break;
    case EVENT_OBJECT_SELECTIONREMOVE:
        std::printf("unselected %ld\n", static_cast<long>(child));
        break;
    case EVENT_OBJECT_NAMECHANGE: {
        IAccessible *client = ClientObject();
        std::printf("name %ld %s\n", static_cast<long>(child), client ? NameOf(client, child).c_str() : "?");
        if (client) client->Release();
        break;
    }
    default:
        return;
    }
    std::fflush(stdout);
}

int WatchEvents()
{
    g_watched = FindWindowA(kMainWindowClass, nullptr);
    if (!g_watched) return kNoWindow;
    DWORD process = 0;
    GetWindowThreadProcessId(g_watched, &process);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr, OnEvent, process, 0,
                                         WINEVENT_OUTOFCONTEXT);
    if (!hook) return kFailed;
    std::printf("ready\n");
    std::fflush(stdout);
    // Out-of-context events come through this thread's message retrieval.
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    UnhookWinEvent(hook);
    return 0;
}

int Run(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc == 2 && command == "regions") return PrintRegions();
    if (argc == 2 && command == "focus") return PrintFocus();
    if (argc == 3 && command == "where") return PrintWhere(std::atol(argv[2]));
    if (argc == 3 && command == "press") return Press(std::atol(argv[2]));
    if (argc == 2 && command == "events") return WatchEvents();
    return kBadCommand;
}

}  // namespace

int main(int argc, char **argv)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int status = Run(argc, argv);
    std::fflush(stdout);
    CoUninitialize();
    return status;
}
