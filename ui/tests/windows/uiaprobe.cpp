// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// Reads a top-level window as a UI Automation client in another process
// does, Narrator's and NVDA's way onto Qt's accessibility on Windows. Like
// windowprobe, it runs inside a Wine desktop and writes its answer to a file
// that appears complete (written beside it, then renamed).
//   uiaprobe OUTPUT tree TITLE            the window's raw UIA tree, one line
//                                         per element (see writeTree)
//   uiaprobe OUTPUT root TITLE            the tree's first line alone
//   uiaprobe OUTPUT children TITLE        the first line, then each native
//                                         child window's element alone
//   uiaprobe OUTPUT events TITLE SECONDS  the UIA events that reach a client
//                                         in SECONDS; OUTPUT.ready appears
//                                         once it listens
//   uiaprobe OUTPUT client                which client interface the system
//                                         gives: IUIAutomation's HRESULT, and
//                                         whether providers hear of clients
//   uiaprobe OUTPUT msaa TITLE            the window's client as MSAA reads it
// Wine 8 gives no IUIAutomation object (its uiautomationcore has no class
// factory), so the tree and the events use the flat client API that
// IUIAutomation is built on in Windows: UiaNodeFromHandle, UiaNavigate,
// UiaGetPropertyValue, UiaAddEvent. MinGW-w64 declares none of these; they
// are declared here and taken from uiautomationcore.dll at run time.
#include <windows.h>

#include <oleacc.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace
{

// From the Windows SDK's UIAutomationClient.h and UIAutomationCoreApi.h.
using HUIANODE = void*;
using HUIAEVENT = void*;
constexpr int RuntimeIdProperty = 30000;
constexpr int BoundingRectangleProperty = 30001;
constexpr int ControlTypeProperty = 30003;
constexpr int NameProperty = 30005;
constexpr int HasKeyboardFocusProperty = 30008;
constexpr int IsKeyboardFocusableProperty = 30009;
constexpr int AutomationIdProperty = 30011;
constexpr int ClassNameProperty = 30012;
constexpr int IsOffscreenProperty = 30022;
constexpr int IsValuePatternAvailableProperty = 30043;
constexpr int ValueValueProperty = 30045;
constexpr int LiveSettingProperty = 30135;
constexpr int StructureChangedEvent = 20002;
constexpr int PropertyChangedEvent = 20004;
constexpr int FocusChangedEvent = 20005;
constexpr int TextChangedEvent = 20015;
constexpr int SystemAlertEvent = 20023;
constexpr int LiveRegionChangedEvent = 20024;
constexpr int NotificationEvent = 20035;
constexpr int NavigateNextSibling = 1;
constexpr int NavigateFirstChild = 3;
constexpr int TreeScopeElement = 1;
constexpr int TreeScopeSubtree = 7;
constexpr int ConditionTrue = 0;
constexpr int ElementModeFull = 1;

struct UiaCondition {
    int conditionType;
};
struct UiaCacheRequest {
    UiaCondition* viewCondition;
    int scope;
    int* properties;
    int propertyCount;
    int* patterns;
    int patternCount;
    int elementMode;
};
struct UiaEventArgs {
    int type;
    int eventId;
};
struct UiaPropertyChangedEventArgs {
    int type;
    int eventId;
    int propertyId;
    VARIANT oldValue;
    VARIANT newValue;
};
using UiaEventCallback = void WINAPI(UiaEventArgs*, SAFEARRAY*, BSTR);

struct FlatApi {
    HRESULT(WINAPI* nodeFromHandle)(HWND, HUIANODE*) = nullptr;
    HRESULT(WINAPI* getPropertyValue)(HUIANODE, int, VARIANT*) = nullptr;
    HRESULT(WINAPI* navigate)
    (HUIANODE, int, UiaCondition*, UiaCacheRequest*, SAFEARRAY**, BSTR*) = nullptr;
    BOOL(WINAPI* nodeRelease)(HUIANODE) = nullptr;
    HRESULT(WINAPI* nodeFromVariant)(VARIANT*, HUIANODE*) = nullptr;
    HRESULT(WINAPI* addEvent)
    (HUIANODE, int, UiaEventCallback*, int, int*, int, UiaCacheRequest*, HUIAEVENT*) = nullptr;
    HRESULT(WINAPI* removeEvent)(HUIAEVENT) = nullptr;

    bool load()
    {
        HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
        if (!core)
            return false;
        take(core, "UiaNodeFromHandle", nodeFromHandle);
        take(core, "UiaGetPropertyValue", getPropertyValue);
        take(core, "UiaNavigate", navigate);
        take(core, "UiaNodeRelease", nodeRelease);
        take(core, "UiaHUiaNodeFromVariant", nodeFromVariant);
        take(core, "UiaAddEvent", addEvent);
        take(core, "UiaRemoveEvent", removeEvent);
        return nodeFromHandle && getPropertyValue && navigate && nodeRelease && nodeFromVariant;
    }

private:
    template <typename Function>
    static void take(HMODULE module, const char* name, Function& function)
    {
        function =
            reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }
};

FlatApi uia;
FILE* out = nullptr;

HWND findWindow(const wchar_t* title)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        HWND window = FindWindowW(nullptr, title);
        if (window && IsWindowVisible(window))
            return window;
        Sleep(100);
    }
    return nullptr;
}

std::string utf8(const wchar_t* text, int length = -1)
{
    if (!text)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    if (length < 0 && !bytes.empty())
        bytes.pop_back();
    return bytes;
}

const char* controlTypeName(int id)
{
    static const char* const names[] = {
        "Button",      "Calendar",    "CheckBox",  "ComboBox",     "Edit",     "Hyperlink",
        "Image",       "ListItem",    "List",      "Menu",         "MenuBar",  "MenuItem",
        "ProgressBar", "RadioButton", "ScrollBar", "Slider",       "Spinner",  "StatusBar",
        "Tab",         "TabItem",     "Text",      "ToolBar",      "ToolTip",  "Tree",
        "TreeItem",    "Custom",      "Group",     "Thumb",        "DataGrid", "DataItem",
        "Document",    "SplitButton", "Window",    "Pane",         "Header",   "HeaderItem",
        "Table",       "TitleBar",    "Separator", "SemanticZoom", "AppBar"};
    const int index = id - 50000;
    if (index < 0 || index >= static_cast<int>(sizeof names / sizeof *names))
        return nullptr;
    return names[index];
}

// A property's value as text: "-" when the element does not support it
// (UIA's reserved "not supported" object), "?" when the call fails.
std::string property(HUIANODE node, int id)
{
    VARIANT value;
    VariantInit(&value);
    const HRESULT result = uia.getPropertyValue(node, id, &value);
    std::string text;
    char number[64];
    if (FAILED(result)) {
        std::snprintf(number, sizeof number, "?%08lx", static_cast<unsigned long>(result));
        text = number;
    } else if (value.vt == VT_BSTR) {
        text = utf8(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal)));
    } else if (value.vt == VT_BOOL) {
        text = value.boolVal ? "true" : "false";
    } else if (value.vt == VT_I4) {
        const char* name = id == ControlTypeProperty ? controlTypeName(value.lVal) : nullptr;
        if (name)
            text = name;
        else
            text = std::to_string(value.lVal);
    } else if (value.vt == VT_UNKNOWN) {
        text = "-";
    } else if (value.vt == VT_EMPTY) {
        text = "(empty)";
    } else if ((value.vt & VT_ARRAY) && value.parray) {
        LONG low = 0;
        LONG high = -1;
        SafeArrayGetLBound(value.parray, 1, &low);
        SafeArrayGetUBound(value.parray, 1, &high);
        for (LONG i = low; i <= high; ++i) {
            if (i > low)
                text += ' ';
            if ((value.vt & VT_TYPEMASK) == VT_R8) {
                double item = 0;
                SafeArrayGetElement(value.parray, &i, &item);
                text += std::to_string(static_cast<long>(item));
            } else if ((value.vt & VT_TYPEMASK) == VT_I4) {
                LONG item = 0;
                SafeArrayGetElement(value.parray, &i, &item);
                text += std::to_string(item);
            }
        }
    } else {
        std::snprintf(number, sizeof number, "vt%d", value.vt);
        text = number;
    }
    VariantClear(&value);
    // Tabs and line breaks would break the line's columns.
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

// The first node of a navigation's answer, or null.
HUIANODE navigate(HUIANODE from, int direction)
{
    UiaCondition all{ConditionTrue};
    UiaCacheRequest request{&all, TreeScopeElement, nullptr, 0, nullptr, 0, ElementModeFull};
    SAFEARRAY* data = nullptr;
    BSTR structure = nullptr;
    if (FAILED(uia.navigate(from, direction, &all, &request, &data, &structure)) || !data) {
        SysFreeString(structure);
        return nullptr;
    }
    HUIANODE node = nullptr;
    LONG index[2] = {0, 0};
    VARIANT first;
    VariantInit(&first);
    if (SUCCEEDED(SafeArrayGetElement(data, index, &first)))
        uia.nodeFromVariant(&first, &node);
    // The node now belongs to the caller; the array's reference to it goes.
    if (node)
        first.vt = VT_EMPTY;
    VariantClear(&first);
    SafeArrayDestroy(data);
    SysFreeString(structure);
    return node;
}

// depth, control type, name, value, keyboard focusable, has the keyboard
// focus, offscreen, value pattern, live setting, automation id, class name,
// bounding rectangle: tab-separated, UTF-8.
void writeTree(HUIANODE node, int depth, int deepest)
{
    std::fprintf(out, "%d\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", depth,
                 property(node, ControlTypeProperty).c_str(), property(node, NameProperty).c_str(),
                 property(node, ValueValueProperty).c_str(),
                 property(node, IsKeyboardFocusableProperty).c_str(),
                 property(node, HasKeyboardFocusProperty).c_str(),
                 property(node, IsOffscreenProperty).c_str(),
                 property(node, IsValuePatternAvailableProperty).c_str(),
                 property(node, LiveSettingProperty).c_str(),
                 property(node, AutomationIdProperty).c_str(),
                 property(node, ClassNameProperty).c_str(),
                 property(node, BoundingRectangleProperty).c_str());
    // Each line is kept even if a later question never returns.
    std::fflush(out);
    if (depth >= deepest)
        return;
    HUIANODE child = navigate(node, NavigateFirstChild);
    while (child) {
        writeTree(child, depth + 1, deepest);
        HUIANODE next = navigate(child, NavigateNextSibling);
        uia.nodeRelease(child);
        child = next;
    }
}

bool tree(HWND window, int deepest)
{
    HUIANODE root = nullptr;
    const HRESULT result = uia.nodeFromHandle(window, &root);
    if (FAILED(result) || !root) {
        std::fprintf(out, "UiaNodeFromHandle failed: %08lx\n", static_cast<unsigned long>(result));
        return false;
    }
    writeTree(root, 0, deepest);
    uia.nodeRelease(root);
    return true;
}

void WINAPI onEvent(UiaEventArgs* args, SAFEARRAY* data, BSTR)
{
    std::string name;
    std::string type;
    LONG index[2] = {0, 0};
    VARIANT first;
    VariantInit(&first);
    HUIANODE node = nullptr;
    if (data && SUCCEEDED(SafeArrayGetElement(data, index, &first)) &&
        SUCCEEDED(uia.nodeFromVariant(&first, &node)) && node) {
        name = property(node, NameProperty);
        type = property(node, ControlTypeProperty);
    }
    VariantClear(&first);
    std::fprintf(out, "event %d\t%s\t%s", args->eventId, type.c_str(), name.c_str());
    if (args->eventId == PropertyChangedEvent) {
        const auto* change = reinterpret_cast<const UiaPropertyChangedEventArgs*>(args);
        std::fprintf(out, "\tproperty %d", change->propertyId);
        if (change->newValue.vt == VT_BSTR)
            std::fprintf(out, "\t%s", utf8(change->newValue.bstrVal).c_str());
    }
    std::fputs("\n", out);
    std::fflush(out);
}

// Every native child window's own UIA element, in the order Windows keeps
// them: a view that needs no navigation between elements.
BOOL CALLBACK writeChild(HWND child, LPARAM)
{
    HUIANODE node = nullptr;
    if (SUCCEEDED(uia.nodeFromHandle(child, &node)) && node) {
        writeTree(node, 1, 1);
        uia.nodeRelease(node);
    }
    return TRUE;
}

bool childWindows(HWND window)
{
    if (!tree(window, 0))
        return false;
    EnumChildWindows(window, writeChild, 0);
    return true;
}

bool events(HWND window, const std::wstring& output, int seconds)
{
    if (!uia.addEvent || !uia.removeEvent) {
        std::fputs("UiaAddEvent missing\n", out);
        return false;
    }
    HUIANODE root = nullptr;
    if (FAILED(uia.nodeFromHandle(window, &root)) || !root)
        return false;
    UiaCondition all{ConditionTrue};
    UiaCacheRequest request{&all, TreeScopeElement, nullptr, 0, nullptr, 0, ElementModeFull};
    int changed[] = {NameProperty, ValueValueProperty, HasKeyboardFocusProperty};
    const int kinds[] = {FocusChangedEvent, PropertyChangedEvent, StructureChangedEvent,
                         TextChangedEvent,  SystemAlertEvent,     LiveRegionChangedEvent,
                         NotificationEvent};
    HUIAEVENT handles[sizeof kinds / sizeof *kinds] = {};
    int index = 0;
    for (const int kind : kinds) {
        const bool property = kind == PropertyChangedEvent;
        const HRESULT result =
            uia.addEvent(root, kind, onEvent, TreeScopeSubtree, property ? changed : nullptr,
                         property ? 3 : 0, &request, &handles[index++]);
        std::fprintf(out, "UiaAddEvent %d: %08lx\n", kind, static_cast<unsigned long>(result));
    }
    std::fflush(out);
    const std::wstring ready = output + L".ready";
    if (FILE* flag = _wfopen(ready.c_str(), L"w"))
        std::fclose(flag);
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    for (HUIAEVENT handle : handles) {
        if (handle)
            uia.removeEvent(handle);
    }
    uia.nodeRelease(root);
    std::fputs("end\n", out);
    return true;
}

// Windows' own client object: CUIAutomation in uiautomationcore.dll.
bool client()
{
    const CLSID automation = {
        0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
    const IID iautomation = {
        0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
    IUnknown* object = nullptr;
    const HRESULT result = CoCreateInstance(automation, nullptr, CLSCTX_INPROC_SERVER, iautomation,
                                            reinterpret_cast<void**>(&object));
    std::fprintf(out, "CoCreateInstance(CLSID_CUIAutomation, IID_IUIAutomation): %08lx\n",
                 static_cast<unsigned long>(result));
    if (object)
        object->Release();
    // What a program's provider asks before it raises an event.
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    BOOL(WINAPI * listening)() = nullptr;
    if (core)
        listening = reinterpret_cast<BOOL(WINAPI*)()>(
            reinterpret_cast<void*>(GetProcAddress(core, "UiaClientsAreListening")));
    if (listening)
        std::fprintf(out, "UiaClientsAreListening: %d\n", listening());
    return true;
}

bool msaa(HWND window)
{
    // MinGW-w64's IID_IAccessible is oleacc.dll's data, which its import
    // library reaches only through a declaration marked dllimport.
    const IID iaccessible = {
        0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    IAccessible* accessible = nullptr;
    const HRESULT result =
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), iaccessible,
                                   reinterpret_cast<void**>(&accessible));
    std::fprintf(out, "AccessibleObjectFromWindow(OBJID_CLIENT): %08lx\n",
                 static_cast<unsigned long>(result));
    if (FAILED(result) || !accessible)
        return true;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    accessible->get_accName(self, &name);
    VARIANT role;
    VariantInit(&role);
    accessible->get_accRole(self, &role);
    LONG children = 0;
    accessible->get_accChildCount(&children);
    std::fprintf(out, "name %s\trole %ld\tchildren %ld\n", utf8(name).c_str(),
                 role.vt == VT_I4 ? role.lVal : -1L, children);
    SysFreeString(name);
    accessible->Release();
    return true;
}

bool answer(int argc, wchar_t* argv[])
{
    const std::wstring question = argv[2];
    if (question == L"client")
        return client();
    if (argc < 4)
        return false;
    HWND window = findWindow(argv[3]);
    if (!window) {
        std::fputs("no window\n", out);
        return false;
    }
    if (question == L"msaa")
        return msaa(window);
    if (!uia.load()) {
        std::fputs("no flat UIA client API in uiautomationcore.dll\n", out);
        return false;
    }
    if (question == L"tree")
        return tree(window, 8);
    if (question == L"root")
        return tree(window, 0);
    if (question == L"children")
        return childWindows(window);
    if (question == L"events" && argc == 5)
        return events(window, argv[1], _wtoi(argv[4]));
    return false;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 3)
        return 2;
    const std::wstring output = argv[1];
    const std::wstring part = output + L".part";
    out = _wfopen(part.c_str(), L"w");
    if (!out)
        return 2;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const bool answered = answer(argc, argv);
    if (!answered)
        std::fputs("none\n", out);
    std::fclose(out);
    CoUninitialize();
    MoveFileExW(part.c_str(), output.c_str(), MOVEFILE_REPLACE_EXISTING);
    return answered ? 0 : 1;
}
