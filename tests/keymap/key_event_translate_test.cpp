/*
 * Checks how TranslateKeyEvent turns Qt key events into Windows virtual-key codes and key
 * messages, for events whose native key is an XKB keysym, a Windows code or not used at all. Data
 * slots fill rows, and the test slot of the same name builds one QKeyEvent per row and compares
 * the result. The key table supplies the rows of the first test, matched with hand-written
 * identities; the other rows are written out here. The digit-row tests also vary the scan code,
 * and one of them loads a keymap first.
 */
#include "key_event_translate.h"
#include "key_table.h"
#include "keysym_to_vk.h"
#include "qt_key_to_vk.h"
#include "xkb_keymap_names.h"

#include <QGuiApplication>
#include <QTest>

#define XK_MISCELLANY
#define XK_LATIN1
#define XK_3270
#define XK_KOREAN
#define XK_XKB_KEYS
#include <X11/XF86keysym.h>
#include <X11/keysymdef.h>

#include <xkbcommon/xkbcommon.h>

#include <map>
#include <string>

Q_DECLARE_METATYPE(KeyEventSource)

namespace {

// Zero marks a key that Qt cannot name; the table test then skips its checks by Qt key.
constexpr int kNoQtKey = 0;

// How the keyboard reports one key: its Qt key (with the keypad flag) and its keysym.
struct KeyIdentity {
    int qtKey;
    // Needed because Qt gives a keypad digit or operator the same key code as its main-row twin;
    // only the modifier flag tells them apart.
    bool keypad;
    uint32_t keysym;
};

// Written from the X11 and Qt headers, one entry per virtual-key code of the key table.
std::map<uint32_t, KeyIdentity> KeyTableIdentities()
{
    // Keyed by virtual-key code so that the table test can look each row up. A row added to the
    // key table needs an entry here, or building that test's data fails.
    std::map<uint32_t, KeyIdentity> ids;
    // Qt's digit keys, the keysyms and the codes each run in order, so one offset serves all: d =
    // 7 gives 0x37 with XK_7 and 0x67 with XK_KP_7.
    for (int d = 0; d <= 9; ++d) {
        ids[0x30 + d] = {Qt::Key_0 + d, false, uint32_t(XK_0 + d)};
        ids[0x60 + d] = {Qt::Key_0 + d, true, uint32_t(XK_KP_0 + d)};
    }
    // Runs from 0x41 for A to 0x5A for Z, ending just below the Windows keys at 0x5B and 0x5C. The
    // keysyms are lower case, as the keys type without Shift.
    for (int c = 0; c < 26; ++c) {
        ids[0x41 + c] = {Qt::Key_A + c, false, uint32_t(XK_a + c)};
    }
    for (int f = 0; f < 12; ++f) {
        ids[0x70 + f] = {Qt::Key_F1 + f, false, uint32_t(XK_F1 + f)};
    }
    // Keys that follow no common offset. The six operators from 0x6A to 0x6F carry the keypad
    // flag, since the same Qt keys without it mean main-row keys: Key_Asterisk is 0x6A on the
    // keypad but 0x38 on the main row.
    const std::pair<uint32_t, KeyIdentity> named[] = {
        {0x08, {Qt::Key_Backspace, false, XK_BackSpace}},
        {0x09, {Qt::Key_Tab, false, XK_Tab}},
        {0x0C, {Qt::Key_Clear, false, XK_Clear}},
        {0x0D, {Qt::Key_Return, false, XK_Return}},
        {0x10, {Qt::Key_Shift, false, XK_Shift_L}},
        {0x11, {Qt::Key_Control, false, XK_Control_L}},
        {0x12, {Qt::Key_Alt, false, XK_Alt_L}},
        {0x13, {Qt::Key_Pause, false, XK_Pause}},
        {0x14, {Qt::Key_CapsLock, false, XK_Caps_Lock}},
        {0x1B, {Qt::Key_Escape, false, XK_Escape}},
        {0x20, {Qt::Key_Space, false, XK_space}},
        {0x21, {Qt::Key_PageUp, false, XK_Prior}},
        {0x22, {Qt::Key_PageDown, false, XK_Next}},
        {0x23, {Qt::Key_End, false, XK_End}},
        {0x24, {Qt::Key_Home, false, XK_Home}},
        {0x25, {Qt::Key_Left, false, XK_Left}},
        {0x26, {Qt::Key_Up, false, XK_Up}},
        {0x27, {Qt::Key_Right, false, XK_Right}},
        {0x28, {Qt::Key_Down, false, XK_Down}},
        {0x29, {Qt::Key_Select, false, XK_Select}},
        {0x2B, {Qt::Key_Execute, false, XK_Execute}},
        {0x2C, {Qt::Key_Print, false, XK_Print}},
        {0x2D, {Qt::Key_Insert, false, XK_Insert}},
        {0x2E, {Qt::Key_Delete, false, XK_Delete}},
        {0x2F, {Qt::Key_Help, false, XK_Help}},
        {0x6A, {Qt::Key_Asterisk, true, XK_KP_Multiply}},
        {0x6B, {Qt::Key_Plus, true, XK_KP_Add}},
        {0x6C, {Qt::Key_Comma, true, XK_KP_Separator}},
        {0x6D, {Qt::Key_Minus, true, XK_KP_Subtract}},
        {0x6E, {Qt::Key_Period, true, XK_KP_Decimal}},
        {0x6F, {Qt::Key_Slash, true, XK_KP_Divide}},
        {0x90, {Qt::Key_NumLock, false, XK_Num_Lock}},
        {0x91, {Qt::Key_ScrollLock, false, XK_Scroll_Lock}},
        // Qt has no key codes for the 3270 keys; they come only as keysyms.
        {0xF6, {kNoQtKey, false, XK_3270_Attn}},
        {0xF7, {kNoQtKey, false, XK_3270_CursorSelect}},
        {0xF8, {kNoQtKey, false, XK_3270_ExSelect}},
        {0xF9, {kNoQtKey, false, XK_3270_EraseEOF}},
        {0x5B, {Qt::Key_Super_L, false, XK_Super_L}},
        {0x5C, {Qt::Key_Super_R, false, XK_Super_R}},
    };
    // None of these codes falls in the ranges filled by the loops above, so this only adds
    // entries; a repeated code would silently replace the earlier one.
    for (const auto &[vkCode, id] : named) {
        ids[vkCode] = id;
    }
    return ids;
}

Qt::KeyboardModifiers KeypadFlag(bool keypad)
{
    return keypad ? Qt::KeypadModifier : Qt::NoModifier;
}

// nativeKey goes where the platform plugin puts its own key value: a keysym under xcb and Wayland,
// a virtual-key code on Windows. Native modifiers and text stay empty, so a result has to come
// from the arguments given here.
QKeyEvent Press(int qtKey, Qt::KeyboardModifiers mods, uint32_t scanCode, uint32_t nativeKey, bool autoRepeat = false)
{
    return QKeyEvent(QEvent::KeyPress, qtKey, mods, scanCode, nativeKey, 0, QString(), autoRepeat);
}

// A standard keymap as a compositor sends it: XKB's text of evdev/pc105 with a layout.
std::string StandardKeymapText(const char *layout)
{
    xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
    xkb_keymap *keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    std::string text;
    // The text stays empty when the names do not compile, for example without the layout data
    // installed.
    if (keymap) {
        // xkbcommon hands over a malloc'd string, so it is copied and then released with free, not
        // delete.
        char *raw = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
        text = raw;
        free(raw);
    }
    // Both unref calls accept null, so a failed compile needs no path of its own.
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return text;
}

// A virtual keyboard's own keymap (the kind wtype sends): the keysyms it types,
// one per keycode from 9 upwards, under names of its own.
const char *const kVirtualKeyboardKeymap = R"keymap(xkb_keymap {
xkb_keycodes "(unnamed)" { minimum = 8; maximum = 13; <K1> = 9; <K2> = 10; <K3> = 11; <K4> = 12; <K5> = 13; };
xkb_types "(unnamed)" { include "complete" };
xkb_compatibility "(unnamed)" { include "complete" };
xkb_symbols "(unnamed)" {
key <K1> {[ exclam ]}; key <K2> {[ F5 ]}; key <K3> {[ Tab ]}; key <K4> {[ 5 ]}; key <K5> {[ Left ]};
};
};)keymap";

}  // namespace

// Qt Test finds the private slots by name: the slot ending in _data runs first and fills the rows,
// then its partner runs once per row. The two must be renamed together, and a column's name and
// type in addColumn must match the QFETCH that reads it. The last slot has no data and runs once.
class KeyEventTranslateTest : public QObject {
    Q_OBJECT

private slots:
    void everyKeyTableRowTranslates_data();
    void everyKeyTableRowTranslates();
    void keysymsBeyondTheTable_data();
    void keysymsBeyondTheTable();
    void qtKeysBeyondTheTable_data();
    void qtKeysBeyondTheTable();
    void digitRowByPosition_data();
    void digitRowByPosition();
    void digitRowFollowsTheKeymap_data();
    void digitRowFollowsTheKeymap();
    void messageKind_data();
    void messageKind();
    void windowsUsesTheNativeCode_data();
    void windowsUsesTheNativeCode();
    void nonKeyEventsGiveNoMessage();
};

void KeyEventTranslateTest::everyKeyTableRowTranslates_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<uint>("keysym");
    QTest::addColumn<uint>("vk");

    const auto ids = KeyTableIdentities();
    for (const KeyTableEntry &row : KeyTable()) {
        const auto found = ids.find(row.vk);
        // A failed check leaves the function at once, so a missing identity is reported by its
        // hexadecimal code and the end iterator is not read below.
        QVERIFY2(found != ids.end(), qPrintable(QStringLiteral("no identity for vk 0x%1").arg(row.vk, 0, 16)));
        const KeyIdentity &id = found->second;
        QTest::addRow("%s (0x%02X)", row.name, unsigned(row.vk))
            << id.qtKey << id.keypad << uint(id.keysym) << uint(row.vk);
    }
}

// Each key of the table arrives as its keysym (xcb, Wayland) and as its Qt key
// (offscreen, synthetic events); both must name the row's virtual-key code.
void KeyEventTranslateTest::everyKeyTableRowTranslates()
{
    QFETCH(int, qtKey);
    QFETCH(bool, keypad);
    QFETCH(uint, keysym);
    QFETCH(uint, vk);

    // A scan code outside the digit row, so only the keysym decides.
    const QKeyEvent fromKeysym = Press(qtKey, KeypadFlag(keypad), 200, keysym);
    const auto viaKeysym = TranslateKeyEvent(fromKeysym, KeyEventSource::Xkb);
    QVERIFY(viaKeysym);
    QCOMPARE(viaKeysym->vk, vk);

    // Leaves out the four 3270 keys, 0xF6 to 0xF9, which have no Qt key to send.
    if (qtKey != kNoQtKey) {
        const QKeyEvent fromQtKey = Press(qtKey, KeypadFlag(keypad), 0, 0);
        const auto viaQtKey = TranslateKeyEvent(fromQtKey, KeyEventSource::QtKeyOnly);
        QVERIFY(viaQtKey);
        QCOMPARE(viaQtKey->vk, vk);
        // An Xkb event without a keysym (a synthetic one) falls back to the Qt key.
        QCOMPARE(TranslateKeyEvent(fromQtKey, KeyEventSource::Xkb)->vk, vk);
    }
}

void KeyEventTranslateTest::keysymsBeyondTheTable_data()
{
    QTest::addColumn<uint>("keysym");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<uint>("vk");

    // Mostly keysyms that are no table row's identity: second keys of a pair, shifted symbols,
    // keypad keys without Num Lock and keys outside the table. Symbols on one US key share a code,
    // as colon and semicolon do at 0xBA. XK_Pause is the exception: the table has it as 0x13, and
    // Ctrl turns it into 0x03.
    const struct {
        const char *name;
        uint32_t keysym;
        bool ctrl;
        uint32_t vk;
    } rows[] = {
        {"upper-case letter", XK_Q, false, 0x51},
        {"right shift", XK_Shift_R, false, 0x10},
        {"right control", XK_Control_R, false, 0x11},
        {"right alt", XK_Alt_R, false, 0x12},
        {"AltGr", XK_ISO_Level3_Shift, false, 0x12},
        {"Meta_L from Shift+Alt", XK_Meta_L, false, 0x12},
        {"Shift+Tab", XK_ISO_Left_Tab, false, 0x09},
        {"keypad Enter", XK_KP_Enter, false, 0x0D},
        {"keypad 7 without Num Lock", XK_KP_Home, false, 0x24},
        {"keypad 5 without Num Lock", XK_KP_Begin, false, 0x0C},
        {"keypad 0 without Num Lock", XK_KP_Insert, false, 0x2D},
        {"keypad . without Num Lock", XK_KP_Delete, false, 0x2E},
        {"Ctrl+Break", XK_Break, true, 0x03},
        {"Break without Ctrl", XK_Break, false, 0x03},
        {"Ctrl+Pause", XK_Pause, true, 0x03},
        {"Alt+Print Screen", XK_Sys_Req, false, 0x2C},
        {"Kana", XK_Kana_Lock, false, 0x15},
        {"Hangul", XK_Hangul, false, 0x15},
        {"Junja", XK_Hangul_Jeonja, false, 0x17},
        {"Final", XK_Hangul_End, false, 0x18},
        {"Hanja", XK_Hangul_Hanja, false, 0x19},
        {"Kanji", XK_Kanji, false, 0x19},
        {"application key", XK_Menu, false, 0x5D},
        {"F13", XK_F13, false, 0x7C},
        {"F24", XK_F24, false, 0x87},
        {"semicolon", XK_semicolon, false, 0xBA},
        {"colon", XK_colon, false, 0xBA},
        {"equal", XK_equal, false, 0xBB},
        {"comma", XK_comma, false, 0xBC},
        {"less (Shift+comma)", XK_less, false, 0xBC},
        {"minus", XK_minus, false, 0xBD},
        {"period", XK_period, false, 0xBE},
        {"slash", XK_slash, false, 0xBF},
        {"grave", XK_grave, false, 0xC0},
        {"bracketleft", XK_bracketleft, false, 0xDB},
        {"backslash", XK_backslash, false, 0xDC},
        {"bracketright", XK_bracketright, false, 0xDD},
        {"apostrophe", XK_apostrophe, false, 0xDE},
        {"exclam (Shift+1)", XK_exclam, false, 0x31},
        {"parenright (Shift+0)", XK_parenright, false, 0x30},
        {"volume mute", XF86XK_AudioMute, false, 0xAD},
        {"browser back", XF86XK_Back, false, 0xA6},
    };
    for (const auto &row : rows) {
        QTest::newRow(row.name) << uint(row.keysym) << row.ctrl << uint(row.vk);
    }
}

void KeyEventTranslateTest::keysymsBeyondTheTable()
{
    QFETCH(uint, keysym);
    QFETCH(bool, ctrl);
    QFETCH(uint, vk);
    // Key_unknown gives 0xFF when the Qt key decides, as the next test shows, and scan code 200
    // lies outside the digit row. A right answer can therefore come only from the keysym and the
    // Ctrl flag.
    const QKeyEvent event = Press(Qt::Key_unknown, ctrl ? Qt::ControlModifier : Qt::NoModifier, 200, keysym);
    QCOMPARE(TranslateKeyEvent(event, KeyEventSource::Xkb)->vk, vk);
}

void KeyEventTranslateTest::qtKeysBeyondTheTable_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("mods");
    QTest::addColumn<uint>("vk");

    const int keypad = int(Qt::KeypadModifier);
    const int ctrl = int(Qt::ControlModifier);
    const int shift = int(Qt::ShiftModifier);
    QTest::newRow("Meta") << int(Qt::Key_Meta) << 0 << 0x5Bu;
    QTest::newRow("AltGr") << int(Qt::Key_AltGr) << 0 << 0x12u;
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << shift << 0x09u;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << 0x0Du;
    QTest::newRow("keypad Home") << int(Qt::Key_Home) << keypad << 0x24u;
    QTest::newRow("keypad Clear") << int(Qt::Key_Clear) << keypad << 0x0Cu;
    // The main-row entries use the Qt keys of the keypad operators without the keypad flag:
    // Key_Minus gives 0xBD here but 0x6D with the flag.
    QTest::newRow("main-row asterisk") << int(Qt::Key_Asterisk) << shift << 0x38u;
    QTest::newRow("main-row plus") << int(Qt::Key_Plus) << shift << 0xBBu;
    QTest::newRow("main-row minus") << int(Qt::Key_Minus) << 0 << 0xBDu;
    QTest::newRow("main-row slash") << int(Qt::Key_Slash) << 0 << 0xBFu;
    QTest::newRow("main-row comma with Ctrl") << int(Qt::Key_Comma) << ctrl << 0xBCu;
    QTest::newRow("main-row period") << int(Qt::Key_Period) << 0 << 0xBEu;
    // The keypad flag has to be found among other modifiers: with Ctrl also held the code is still
    // 0x60, not the main row's 0x30.
    QTest::newRow("keypad 0 with Ctrl") << int(Qt::Key_0) << (keypad | ctrl) << 0x60u;
    QTest::newRow("main 5 with Shift") << int(Qt::Key_5) << shift << 0x35u;
    QTest::newRow("exclam") << int(Qt::Key_Exclam) << shift << 0x31u;
    QTest::newRow("parenleft") << int(Qt::Key_ParenLeft) << shift << 0x39u;
    QTest::newRow("Ctrl+Pause") << int(Qt::Key_Pause) << ctrl << 0x03u;
    QTest::newRow("Cancel") << int(Qt::Key_Cancel) << 0 << 0x03u;
    QTest::newRow("Kana") << int(Qt::Key_Kana_Lock) << 0 << 0x15u;
    QTest::newRow("Hangul") << int(Qt::Key_Hangul) << 0 << 0x15u;
    QTest::newRow("Junja") << int(Qt::Key_Hangul_Jeonja) << 0 << 0x17u;
    QTest::newRow("Final") << int(Qt::Key_Hangul_End) << 0 << 0x18u;
    QTest::newRow("Hanja") << int(Qt::Key_Hangul_Hanja) << 0 << 0x19u;
    QTest::newRow("Kanji") << int(Qt::Key_Kanji) << 0 << 0x19u;
    QTest::newRow("braceleft") << int(Qt::Key_BraceLeft) << shift << 0xDBu;
    QTest::newRow("quotedbl") << int(Qt::Key_QuoteDbl) << shift << 0xDEu;
    QTest::newRow("QuoteLeft") << int(Qt::Key_QuoteLeft) << 0 << 0xC0u;
    QTest::newRow("F24") << int(Qt::Key_F24) << 0 << 0x87u;
    // A key without a code still yields a result, with 0xFF as its code, and not an empty
    // optional.
    QTest::newRow("F25 has no code") << int(Qt::Key_F25) << 0 << 0xFFu;
    QTest::newRow("unknown key") << int(Qt::Key_unknown) << 0 << 0xFFu;
    QTest::newRow("no key at all") << 0 << 0 << 0xFFu;
}

void KeyEventTranslateTest::qtKeysBeyondTheTable()
{
    QFETCH(int, qtKey);
    QFETCH(int, mods);
    QFETCH(uint, vk);
    const QKeyEvent event = Press(qtKey, Qt::KeyboardModifiers(mods), 0, 0);
    QCOMPARE(TranslateKeyEvent(event, KeyEventSource::QtKeyOnly)->vk, vk);
}

void KeyEventTranslateTest::digitRowByPosition_data()
{
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<uint>("keysym");
    QTest::addColumn<int>("source");
    QTest::addColumn<uint>("vk");

    // XKB keycodes 10 to 19 are the keys 1 to 9 and then 0, so position gives 0x31 for 10, 0x37
    // for 16 and 0x30 for 19. Keycodes 9 and 20 test both edges, where the keysym must decide
    // again.
    const int xkb = int(KeyEventSource::Xkb);
    const int qtOnly = int(KeyEventSource::QtKeyOnly);
    QTest::newRow("Shift+1 on US") << 10u << uint(XK_exclam) << xkb << 0x31u;
    // Shift+7 types a slash on a German layout; going by the symbol would give 0xBF, the US slash
    // key, instead of the 7.
    QTest::newRow("Shift+7 on a German layout") << 16u << uint(XK_slash) << xkb << 0x37u;
    QTest::newRow("AZERTY 2 key unshifted") << 11u << uint(XK_eacute) << xkb << 0x32u;
    QTest::newRow("0 key") << 19u << uint(XK_0) << xkb << 0x30u;
    QTest::newRow("9 key") << 18u << uint(XK_parenleft) << xkb << 0x39u;
    QTest::newRow("Escape below the row") << 9u << uint(XK_Escape) << xkb << 0x1Bu;
    QTest::newRow("minus after the row") << 20u << uint(XK_minus) << xkb << 0xBDu;
    // Without XKB keycodes the scan code means nothing and the keysym decides.
    QTest::newRow("scan code ignored elsewhere") << 10u << uint(XK_exclam) << qtOnly << 0x31u;
    // Same scan code and keysym as the German row above, but 0xBF is expected, because here the
    // event's Key_Slash decides.
    QTest::newRow("slash elsewhere") << 16u << uint(XK_slash) << qtOnly << 0xBFu;
}

void KeyEventTranslateTest::digitRowByPosition()
{
    QFETCH(uint, scanCode);
    QFETCH(uint, keysym);
    QFETCH(int, source);
    QFETCH(uint, vk);
    // The Qt key matches what Qt derives from the keysym for the QtKeyOnly rows.
    const int qtKey = keysym == XK_slash ? Qt::Key_Slash : keysym == XK_exclam ? Qt::Key_Exclam : Qt::Key_unknown;
    const QKeyEvent event = Press(qtKey, Qt::ShiftModifier, scanCode, keysym);
    // No keymap is passed, and the position rule is expected to hold without one.
    QCOMPARE(TranslateKeyEvent(event, KeyEventSource(source))->vk, vk);
}

void KeyEventTranslateTest::digitRowFollowsTheKeymap_data()
{
    QTest::addColumn<QString>("keymap");
    QTest::addColumn<uint>("keycode");
    QTest::addColumn<uint>("keysym");
    QTest::addColumn<uint>("vk");

    const QString us = QStringLiteral("us");
    const QString fr = QStringLiteral("fr");
    const QString virtualKeyboard = QStringLiteral("virtual");
    // A standard keymap names the digit keys: the position rule holds on any layout.
    QTest::newRow("US Shift+1") << us << 10u << uint(XK_exclam) << 0x31u;
    QTest::newRow("US 0 key") << us << 19u << uint(XK_0) << 0x30u;
    // On a US layout the ampersand is Shift+7, so a rule by symbol would miss; the keycode makes
    // this the 1 key, 0x31.
    QTest::newRow("AZERTY 1 key unshifted") << fr << 10u << uint(XK_ampersand) << 0x31u;
    QTest::newRow("AZERTY 2 key unshifted") << fr << 11u << uint(XK_eacute) << 0x32u;
    QTest::newRow("US Escape below the row") << us << 9u << uint(XK_Escape) << 0x1Bu;
    // A virtual keyboard's keycodes 10 to 19 are not digit keys: the key symbol decides.
    QTest::newRow("virtual F5 on keycode 10") << virtualKeyboard << 10u << uint(XK_F5) << 0x74u;
    // By position, keycodes 11, 12 and 13 would be the keys 2, 3 and 4, with codes 0x32 to 0x34.
    // The keycodes and symbols of the virtual rows repeat keys K1 to K5 of the constant keymap, so
    // a change there has to be made here too.
    QTest::newRow("virtual Tab on keycode 11") << virtualKeyboard << 11u << uint(XK_Tab) << 0x09u;
    QTest::newRow("virtual 5 on keycode 12") << virtualKeyboard << 12u << uint(XK_5) << 0x35u;
    QTest::newRow("virtual Left on keycode 13") << virtualKeyboard << 13u << uint(XK_Left) << 0x25u;
    QTest::newRow("virtual exclam below the row") << virtualKeyboard << 9u << uint(XK_exclam) << 0x31u;
}

void KeyEventTranslateTest::digitRowFollowsTheKeymap()
{
    QFETCH(QString, keymap);
    QFETCH(uint, keycode);
    QFETCH(uint, keysym);
    QFETCH(uint, vk);
    const std::string text = keymap == QLatin1String("virtual") ? std::string(kVirtualKeyboardKeymap)
                                                                : StandardKeymapText(keymap.toLatin1().constData());
    XkbKeymapNames names;
    // The virtual keymap needs the installed XKB data as well, since it includes the "complete"
    // types and compatibility sections.
    QVERIFY2(names.SetKeymap(text), "the keymap does not compile (is xkb-data installed?)");
    const QKeyEvent event = Press(Qt::Key_unknown, Qt::NoModifier, keycode, keysym);
    QCOMPARE(TranslateKeyEvent(event, KeyEventSource::Xkb, &names)->vk, vk);
}

void KeyEventTranslateTest::messageKind_data()
{
    QTest::addColumn<bool>("press");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("mods");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("expectMessage");
    QTest::addColumn<uint>("message");
    QTest::addColumn<bool>("alreadyDown");

    // The rows expect the WM_SYSKEY messages when Alt is held or pressed, or for F10, and the
    // plain ones once Ctrl is held or pressed as well. alreadyDown is false for a first press and
    // true for a repeat or a release.
    const int alt = int(Qt::AltModifier);
    const int ctrl = int(Qt::ControlModifier);
    const int shift = int(Qt::ShiftModifier);
    QTest::newRow("press") << true << int(Qt::Key_B) << 0 << false << true << uint(WM_KEYDOWN) << false;
    QTest::newRow("release") << false << int(Qt::Key_B) << 0 << false << true << uint(WM_KEYUP) << true;
    QTest::newRow("auto-repeat press") << true << int(Qt::Key_B) << 0 << true << true << uint(WM_KEYDOWN) << true;
    // Qt can report a held key as release and press pairs, while Windows repeats only the key-down
    // message, so the repeated release gives none. The 0 and false at the end are fillers that the
    // test does not compare.
    QTest::newRow("auto-repeat release dropped") << false << int(Qt::Key_B) << 0 << true << false << 0u << false;
    // Alt counts as held even when its own press arrives without the Alt flag; the next row sets
    // the flag and expects the same.
    QTest::newRow("Alt press") << true << int(Qt::Key_Alt) << 0 << false << true << uint(WM_SYSKEYDOWN) << false;
    QTest::newRow("Alt press, flag set") << true << int(Qt::Key_Alt) << alt << false << true << uint(WM_SYSKEYDOWN)
                                         << false;
    QTest::newRow("Alt release") << false << int(Qt::Key_Alt) << alt << false << true << uint(WM_SYSKEYUP) << true;
    QTest::newRow("Alt+F4") << true << int(Qt::Key_F4) << alt << false << true << uint(WM_SYSKEYDOWN) << false;
    QTest::newRow("Alt+F4 release") << false << int(Qt::Key_F4) << alt << false << true << uint(WM_SYSKEYUP) << true;
    QTest::newRow("Shift+Alt+B") << true << int(Qt::Key_B) << (alt | shift) << false << true << uint(WM_SYSKEYDOWN)
                                 << false;
    QTest::newRow("Ctrl+Alt+B") << true << int(Qt::Key_B) << (alt | ctrl) << false << true << uint(WM_KEYDOWN) << false;
    QTest::newRow("Alt with Ctrl held") << true << int(Qt::Key_Alt) << ctrl << false << true << uint(WM_KEYDOWN)
                                        << false;
    QTest::newRow("Ctrl with Alt held") << true << int(Qt::Key_Control) << alt << false << true << uint(WM_KEYDOWN)
                                        << false;
    QTest::newRow("AltGr") << true << int(Qt::Key_AltGr) << 0 << false << true << uint(WM_SYSKEYDOWN) << false;
    QTest::newRow("F10") << true << int(Qt::Key_F10) << 0 << false << true << uint(WM_SYSKEYDOWN) << false;
    QTest::newRow("F10 release") << false << int(Qt::Key_F10) << 0 << false << true << uint(WM_SYSKEYUP) << true;
    QTest::newRow("Shift+F10") << true << int(Qt::Key_F10) << shift << false << true << uint(WM_SYSKEYDOWN) << false;
    QTest::newRow("Ctrl+F10") << true << int(Qt::Key_F10) << ctrl << false << true << uint(WM_KEYDOWN) << false;
    QTest::newRow("F9") << true << int(Qt::Key_F9) << 0 << false << true << uint(WM_KEYDOWN) << false;
    QTest::newRow("Ctrl press") << true << int(Qt::Key_Control) << 0 << false << true << uint(WM_KEYDOWN) << false;
}

void KeyEventTranslateTest::messageKind()
{
    QFETCH(bool, press);
    QFETCH(int, qtKey);
    QFETCH(int, mods);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, expectMessage);
    QFETCH(uint, message);
    QFETCH(bool, alreadyDown);

    // Built directly because Press makes only key-down events, and releases are needed here too.
    const QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, Qt::KeyboardModifiers(mods), 0, 0, 0,
                          QString(), autoRepeat);
    const auto translated = TranslateKeyEvent(event, KeyEventSource::QtKeyOnly);
    QCOMPARE(translated.has_value(), expectMessage);
    if (expectMessage) {
        QCOMPARE(translated->message, message);
        QCOMPARE(translated->alreadyDown, alreadyDown);
        // The expected code comes from the Qt key lookup itself, so this checks only that the
        // message carries that code; the values are tested above.
        QCOMPARE(translated->vk, *VirtualKeyFromQtKey(qtKey, Qt::KeyboardModifiers(mods)));
    }
}

void KeyEventTranslateTest::windowsUsesTheNativeCode_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<uint>("nativeVk");
    QTest::addColumn<uint>("vk");

    QTest::newRow("left Windows key") << int(Qt::Key_Meta) << 0x5Bu << 0x5Bu;
    // Qt names both Windows keys Key_Meta, which by itself means 0x5B, so this row passes only if
    // the native code is used.
    QTest::newRow("right Windows key") << int(Qt::Key_Meta) << 0x5Cu << 0x5Cu;
    QTest::newRow("input method took the key") << int(Qt::Key_unknown) << 0xE5u << 0xE5u;
    QTest::newRow("Ctrl+Break") << int(Qt::Key_Pause) << 0x03u << 0x03u;
    QTest::newRow("OEM key of a foreign layout") << int(Qt::Key_Adiaeresis) << 0xDEu << 0xDEu;
    // A native code of 0 counts as none, so Key_F5 decides and gives 0x74.
    QTest::newRow("synthetic event falls back") << int(Qt::Key_F5) << 0u << 0x74u;
}

void KeyEventTranslateTest::windowsUsesTheNativeCode()
{
    QFETCH(int, qtKey);
    QFETCH(uint, nativeVk);
    QFETCH(uint, vk);
    const QKeyEvent event = Press(qtKey, Qt::NoModifier, 0, nativeVk);
    QCOMPARE(TranslateKeyEvent(event, KeyEventSource::Windows)->vk, vk);
}

// The last check expects the offscreen platform, so the program has to be started with that one.
void KeyEventTranslateTest::nonKeyEventsGiveNoMessage()
{
    // Qt sends a ShortcutOverride ahead of the key press for the same keystroke; translating both
    // would report one press twice.
    const QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_B, Qt::NoModifier);
    QVERIFY(!TranslateKeyEvent(override, KeyEventSource::QtKeyOnly));
    // Offscreen has no native keys.
    QCOMPARE(CurrentKeyEventSource(), KeyEventSource::QtKeyOnly);
}

// Creates the application object and runs the slots. The .moc include has to stay after the class,
// because it holds the meta-object code for a Q_OBJECT class defined in a source file.
QTEST_MAIN(KeyEventTranslateTest)
#include "key_event_translate_test.moc"
