// The main window driven as a person would: its shape, the three views as
// painted pixels, clicks, typed combinations, closing, device notifications
// through the event loop, and the order of its teardown.
#include "window_fixture.h"

#include "key_code.h"
#include "key_helper.h"
#include "key_slots.h"
#include "res/images.h"
#include "res/resource_ids.h"
#include "slot_bitmap.h"
#include "transparent_colour.h"
#include "velorin_dlg.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <memory>

namespace {

// Renders the widget into an image, wherever it is on the screen. One fixed format makes pixels
// from different sources comparable.
QImage Grab(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the window looks like with no picture: its palette's window colour over the whole client
// area. The no-device and minimised views are compared with it.
QImage PlainBackground(const QWidget &widget)
{
    QImage plain(CVelorinDlg::kClientWidth, CVelorinDlg::kClientHeight, QImage::Format_RGB32);
    plain.fill(widget.palette().color(QPalette::Window));
    return plain;
}

QPoint Centre(int slot)
{
    const RECT &r = g_KeySlots[slot].rcArea;
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Top left corner of a slot, where its picture is drawn.
QPoint Origin(int slot)
{
    return QPoint(g_KeySlots[slot].rcArea.left, g_KeySlots[slot].rcArea.top);
}

// Grey below 110 counts as text: black (0) does, a half-covered edge on white (about 128) does
// not, so smoothed glyph edges hardly widen a measured box.
bool IsDark(QRgb pixel)
{
    return qGray(pixel) < 110;
}

// Bounding box of the dark pixels inside `area`.
QRect DarkBox(const QImage &image, const QRect &area)
{
    // Starts null, and uniting a null rectangle with a pixel gives that pixel, so the first dark
    // one sets the box and the others widen it. With no dark pixel it stays null, which AnyDark
    // relies on.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsDark(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

bool AnyDark(const QImage &image, const QRect &area)
{
    return !DarkBox(image, area).isNull();
}

// The label expected for a combination, built by the program's own CKeyHelper, so the tests check
// which combination was recorded and do not repeat its wording.
std::string ComboText(uint8_t fVirt, uint16_t key)
{
    ACCEL accel{};
    accel.fVirt = fVirt;
    accel.key = key;
    std::string text;
    CKeyHelper(&accel).BuildComboText(text);
    return text;
}

// Delivers one arrival or removal per byte written to a pipe, the way the
// library does it from the descriptor it hands to the window.
struct NotifyPipe {
    // Static, so the values carry over from one pipe to the next: a test sets the window and
    // clears the count before it starts watching.
    static inline DOVRANE_WINDOW window = nullptr;
    static inline int dispatched = 0;
    static inline uint32_t nextEvent = DBT_DEVICEARRIVAL;
    int fds[2] = {-1, -1};

    NotifyPipe() { QVERIFY(pipe(fds) == 0); }
    ~NotifyPipe()
    {
        close(fds[0]);
        close(fds[1]);
    }
    // The pipe itself is the dispatch context the window hands back.
    static void Dispatch(void *context, int fd)
    {
        // Checks that the window handed back both the context and the descriptor it was given; a
        // wrong pair dispatches nothing, and the waiting test then fails.
        if (context == nullptr || static_cast<NotifyPipe *>(context)->fds[0] != fd) return;
        char byte;
        // Takes one byte per call, so one Signal makes one notification. A byte left unread would
        // keep the descriptor readable and have it dispatched again.
        if (read(fd, &byte, 1) != 1) return;
        ++dispatched;
        DEV_BROADCAST_HDR header{sizeof(DEV_BROADCAST_HDR), DBT_DEVTYP_DEVICEINTERFACE, 0};
        window->device_change(window->context, nextEvent, &header);
    }
    void Signal(uint32_t event)
    {
        // Set before the write, because the dispatch may read it as soon as the byte is there.
        // There is a single slot for the event, so a second Signal before the first is dispatched
        // would replace it; the tests wait in between.
        nextEvent = event;
        QVERIFY(write(fds[1], "x", 1) == 1);
    }
};

// The display state the window had at each of its paints, in order.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(CVelorinDlg &dlg) : m_dlg(dlg) { dlg.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A filter runs before the window handles the event, so this is the state the paint is
        // about to show.
        if (event->type() == QEvent::Paint) states << m_dlg.Core().m_nDisplayState;
        // Lets the event go on to the window; true would swallow the paint.
        return false;
    }
    QList<int> states;

private:
    CVelorinDlg &m_dlg;
};

}  // namespace

class TestVelorinDlg : public QObject {
    Q_OBJECT

private:
    DovraneApi m_api;

    // The remotes must be plugged into the fake, and its failures set, before this call, because
    // the first device check happens while the window opens.
    std::unique_ptr<CVelorinDlg> OpenWindow() { return OpenVelorinWindow(m_api); }

private slots:
    void init()
    {
        ResetWindowTestState();
        m_api = WindowTestApi();
    }
    void cleanup() { ResetWindowTestState(); }

    void shapeAndTitle()
    {
        CVelorinDlg dlg(m_api);
        // The bare name is the title until OnInitDialog adds the version.
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Velorin"));
        dlg.OnInitDialog();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Velorin v1.0 Beta"));
        QCOMPARE(dlg.size(), QSize(600, 400));
        QCOMPARE(dlg.minimumSize(), dlg.maximumSize());  // not resizable
        const Qt::WindowFlags flags = dlg.windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(dlg.windowType(), Qt::Window);  // a window of its own, with its own taskbar entry
        QVERIFY(dlg.isVisible());
        const QPoint screenCentre = dlg.screen()->availableGeometry().center();
        // Two pixels allow for halves lost in rounding the two centres.
        QVERIFY((dlg.frameGeometry().center() - screenCentre).manhattanLength() <= 2);
    }

    // The window takes its size from the picture's header alone; the header
    // must agree with the decoded picture for every bitmap the program shows.
    void pictureSizeFromTheHeader_data()
    {
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<QSize>("size");
        QTest::newRow("PX-10 picture") << IDB_BACKGROUND_PX10 << QSize(600, 400);
        QTest::newRow("PX-20 picture") << IDB_BACKGROUND_PX20 << QSize(600, 400);
        QTest::newRow("label box") << IDB_KEYBOX << QSize(182, 31);
        QTest::newRow("save button, pressed") << IDB_SAVE_PRESSED << QSize(151, 28);
        QTest::newRow("PX-20 front") << IDB_FRONT_PX20 << QSize(108, 286);
        // An unknown id must give an invalid size, which sends the test below into its other
        // branch: no picture may be loaded either.
        QTest::newRow("unknown id") << 132u << QSize();
    }
    void pictureSizeFromTheHeader()
    {
        QFETCH(unsigned, id);
        QFETCH(QSize, size);
        QCOMPARE(ResourceBitmapSize(id), size);
        if (size.isValid())
            QCOMPARE(LoadResourceBitmap(id).size(), size);
        else
            QVERIFY(LoadResourceBitmap(id).isNull());
    }

    void onlyTheExactMagentaIsSeeThrough_data()
    {
        QTest::addColumn<QColor>("stored");
        QTest::addColumn<bool>("seeThrough");
        QTest::newRow("magenta") << QColor(255, 0, 255) << true;
        // One step off in a single channel, for each channel in turn, so a comparison with a
        // tolerance or one that skips a channel would show.
        QTest::newRow("almost magenta, red") << QColor(254, 0, 255) << false;
        QTest::newRow("almost magenta, green") << QColor(255, 1, 255) << false;
        QTest::newRow("almost magenta, blue") << QColor(255, 0, 254) << false;
        QTest::newRow("black") << QColor(0, 0, 0) << false;
        QTest::newRow("white") << QColor(255, 255, 255) << false;
    }
    void onlyTheExactMagentaIsSeeThrough()
    {
        QFETCH(QColor, stored);
        QFETCH(bool, seeThrough);
        QImage picture(3, 2, QImage::Format_RGB888);  // stored as the 24-bit pictures are
        picture.fill(QColor(10, 20, 30));
        picture.setPixelColor(1, 1, stored);
        // The input has no alpha channel, so the transparency checked below can only come from the
        // keying.
        const QImage keyed = KeyOutTransparentColour(picture);
        QCOMPARE(qAlpha(keyed.pixel(1, 1)), seeThrough ? 0 : 255);
        if (!seeThrough) QCOMPARE(keyed.pixelColor(1, 1), stored);
        // A neighbour that is not magenta keeps its colour, so the keying works pixel by pixel.
        QCOMPARE(keyed.pixelColor(0, 0), QColor(10, 20, 30));
    }

    // Shared by the first-paint test and the view test. With a remote the state equals the model's
    // number, 0 or 1; state 3 is the view without a device.
    void views_data()
    {
        QTest::addColumn<int>("plugModel");  // -1: nothing plugged
        QTest::addColumn<int>("state");
        QTest::addColumn<unsigned>("background");  // 0: the dialog's own
        QTest::newRow("PX-10") << 0 << 0 << IDB_BACKGROUND_PX10;
        QTest::newRow("PX-20") << 1 << 1 << IDB_BACKGROUND_PX20;
        QTest::newRow("no device") << -1 << 3 << 0u;
    }
    // As on Windows, the window is shown before the first device check but
    // paints only afterwards: a remote plugged in at start is the first
    // picture, never the no-device view before it.
    void firstPaintComesAfterTheStartupCheck_data() { views_data(); }
    void firstPaintComesAfterTheStartupCheck()
    {
        QFETCH(int, plugModel);
        QFETCH(int, state);
        if (plugModel >= 0) Fake().Plug(plugModel);
        CVelorinDlg dlg(m_api);
        // Installed before OnInitDialog so that a paint during the start would be recorded too.
        const PaintRecorder paints(dlg);
        dlg.OnInitDialog();
        QVERIFY(dlg.isVisible());
        QVERIFY(paints.states.isEmpty());  // none during the start itself
        QTRY_VERIFY(!paints.states.isEmpty());
        // Later paints do not matter: a no-device view shown briefly before the model's picture
        // would stand first in the list and fail here.
        QCOMPARE(paints.states.first(), state);
    }

    void views()
    {
        QFETCH(int, plugModel);
        QFETCH(int, state);
        QFETCH(unsigned, background);
        if (plugModel >= 0) Fake().Plug(plugModel);
        auto dlg = OpenWindow();
        QCOMPARE(dlg->Core().m_nDisplayState, state);
        QCOMPARE(dlg->Background() != nullptr, background != 0);

        const QImage screen = Grab(*dlg);
        // What must show through wherever a slot's picture is transparent or nothing is drawn: the
        // model's picture, or the plain window colour without a device.
        const QImage under =
            background ? KeyedResourceImage(background).convertToFormat(QImage::Format_RGB32) : PlainBackground(*dlg);
        // Background where nothing is drawn over it.
        for (QPoint p : {QPoint(300, 20), QPoint(5, 300), QPoint(595, 380), QPoint(300, 120)})
            QCOMPARE(screen.pixel(p), under.pixel(p));
        // The buttons, whole, with their corners see-through.
        for (int slot = SLOT_DEFAULTS; slot <= SLOT_SAVE; ++slot) {
            // The slot's normal picture, since no button is held. ShowsPictureAt also gets the
            // background, to judge the see-through corners.
            const QImage button = KeyedResourceImage(g_KeySlots[slot].nBitmapId);
            QVERIFY2(ShowsPictureAt(screen, button, Origin(slot), under, button.rect()),
                     qPrintable(QString::number(slot)));
        }
        // The key boxes: drawn in a model's view, absent without a device. Each
        // is checked at its outer end, clear of the label and of the middle text.
        const QImage box = KeyedResourceImage(IDB_KEYBOX);
        // A fully transparent picture of the box's size: expecting it at a slot means expecting
        // the bare background there, so one check serves both the drawn and the absent boxes.
        QImage clear(box.size(), QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        for (int slot = 0; slot < SLOT_DEFAULTS; ++slot) {
            const bool leftColumn = g_KeySlots[slot].rcArea.left < 300;
            // Twelve columns on the side away from the middle of the 600 pixel window. Slot 0
            // starts at 375, in the right column, so of its 182 columns the last twelve, 170 to
            // 181, are compared.
            const QRect outerEnd(leftColumn ? 0 : box.width() - 12, 0, 12, box.height());
            QVERIFY2(ShowsPictureAt(screen, state == 3 ? clear : box, Origin(slot), under, outerEnd),
                     qPrintable(QString::number(slot)));
            if (state != 3)
                QVERIFY(AnyDark(screen, QRect(Origin(slot), box.size()).adjusted(20, 5, -20, -5)));  // a label
        }
        // "Device Not Found!" in the middle only without a device.
        const QRect middle(215, 175, 150, 50);  // between the two columns of boxes
        if (state == 3) {
            // Searched in a wider area than the text needs, so that a misplaced text is measured
            // instead of cut. The width check rules out a fragment, and the centre must be that of
            // the 600 x 400 client area.
            const QRect text = DarkBox(screen, QRect(100, 160, 400, 80));
            QVERIFY(text.width() > 150);
            QVERIFY(qAbs(text.center().x() - 300) <= 3);
            QVERIFY(qAbs(text.center().y() - 200) <= 4);
        } else {
            // With a remote the middle must be the background pixel for pixel, without a trace of
            // the message.
            QCOMPARE(screen.copy(middle), under.copy(middle));
        }
    }

    void selectedSlotHasTheOrangeBorder()
    {
        Fake().Plug(0);
        auto dlg = OpenWindow();
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(1));
        QTRY_COMPARE(g_KeySlots[1].bPressed, 1);
        const QImage under = KeyedResourceImage(IDB_BACKGROUND_PX10).convertToFormat(QImage::Format_RGB32);
        const QImage box = KeyedResourceImage(IDB_KEYBOX);
        const QImage selected = KeyedResourceImage(IDB_KEYBOX_SELECTED);
        // If the two pictures were equal, the checks below would pass whichever one was drawn.
        QVERIFY(box != selected);
        // Ten columns at the left end hold the border and stay clear of the label, whose pixels
        // are in neither picture.
        const QRect strip(0, 0, 10, box.height());
        QImage screen = Grab(*dlg);
        for (int slot = 0; slot < SLOT_DEFAULTS; ++slot)
            QVERIFY2(ShowsPictureAt(screen, slot == 1 ? selected : box, Origin(slot), under, strip),
                     qPrintable(QString::number(slot)));

        // Selecting another box must also take the border off the first one.
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(4));
        screen = Grab(*dlg);
        QVERIFY(ShowsPictureAt(screen, box, Origin(1), under, strip));
        QVERIFY(ShowsPictureAt(screen, selected, Origin(4), under, strip));
    }

    void buttonLooksPressedWhileHeld()
    {
        Fake().Plug(0);
        auto dlg = OpenWindow();
        // Opening the window with a remote already reads its keys, so the button's reads are
        // counted from here.
        const int readsBefore = Fake().CountCalls("ReadKeyData");
        const QImage under = KeyedResourceImage(IDB_BACKGROUND_PX10).convertToFormat(QImage::Format_RGB32);
        const QImage normal = KeyedResourceImage(IDB_LOAD);
        const QImage pressed = KeyedResourceImage(IDB_LOAD_PRESSED);

        // Pressing alone changes the picture; the load belongs to the release, which follows
        // separately.
        QTest::mousePress(dlg.get(), Qt::LeftButton, {}, Centre(SLOT_LOAD));
        QVERIFY(ShowsPictureAt(Grab(*dlg), pressed, Origin(SLOT_LOAD), under, pressed.rect()));
        // Released away from every slot: no action, the button shows normal again.
        QTest::mouseRelease(dlg.get(), Qt::LeftButton, {}, QPoint(300, 200));
        QVERIFY(ShowsPictureAt(Grab(*dlg), normal, Origin(SLOT_LOAD), under, normal.rect()));
        QCOMPARE(Fake().CountCalls("ReadKeyData"), readsBefore);

        // Released over it: the load runs once.
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(SLOT_LOAD));
        // A click is a press and a release over the same button, which must add exactly one read
        // to the one made at start.
        QCOMPARE(Fake().CountCalls("ReadKeyData"), readsBefore + 1);
        QVERIFY(ShowsPictureAt(Grab(*dlg), normal, Origin(SLOT_LOAD), under, normal.rect()));
    }

    void labelIsCentredInTheBoxMovedTwoPixels()
    {
        Fake().Plug(0);
        auto dlg = OpenWindow();
        // Written straight into the slot table the window paints from. One symmetrical letter
        // makes the centre measurable.
        g_KeySlots[0].strLabel = "H";
        dlg->update();
        const QImage screen = Grab(*dlg);
        const RECT &r = g_KeySlots[0].rcArea;
        // Inset from the box's edges so that dark border pixels are not measured as part of the
        // letter.
        const QRect text = DarkBox(screen, QRect(r.left + 6, r.top + 4, r.right - r.left - 12, r.bottom - r.top - 6));
        QVERIFY(!text.isNull());
        // Box 375..557 x 160..191 moved by 2: centre (468, 177.5).
        const double cx = (text.left() + text.right() + 1) / 2.0;
        const double cy = (text.top() + text.bottom() + 1) / 2.0;
        QVERIFY2(qAbs(cx - 468.0) <= 1.0, qPrintable(QString::number(cx)));
        // The vertical tolerance is wider because the font's line is centred, not the letter's own
        // pixels, and the room above and below a capital differs.
        QVERIFY2(qAbs(cy - 177.5) <= 2.0, qPrintable(QString::number(cy)));
    }

    void longLabelIsCutOnBothSidesWithoutEllipsis()
    {
        Fake().Plug(0);
        auto dlg = OpenWindow();
        // Dots at both ends: if the text were left-aligned or elided, a W
        // would not reach the top rows at the rectangle's first or last columns.
        g_KeySlots[0].strLabel = "." + std::string(40, 'W') + ".";
        dlg->update();
        const QImage screen = Grab(*dlg);
        const QImage under = KeyedResourceImage(IDB_BACKGROUND_PX10).convertToFormat(QImage::Format_RGB32);
        const RECT &r = g_KeySlots[0].rcArea;
        // The text rectangle is the box moved by two pixels: for 375 to 557 it runs from 377 up
        // to, but not including, 559.
        const int left = r.left + 2, right = r.right + 2;  // the text rectangle's columns, right exclusive
        // Six rows in the upper half of the text, above the dots on the baseline, so that only a W
        // can darken them. Just the rows are used; the columns are given in each check.
        const QRect upperRows(0, r.top + 6, 1, 6);
        QVERIFY(AnyDark(screen, QRect(left, upperRows.top(), 4, upperRows.height())));
        QVERIFY(AnyDark(screen, QRect(right - 4, upperRows.top(), 4, upperRows.height())));
        // Nothing past the rectangle's right edge.
        const QRect beyond(right, r.top, 6, r.bottom - r.top);
        // The six columns right after the rectangle must still be pure background, which shows
        // that the long text was clipped.
        QCOMPARE(screen.copy(beyond), under.copy(beyond));
    }

    void minimisedWindowPaintsOnlyItsIcon()
    {
        Fake().Plug(0);
        auto dlg = OpenWindow();
        // Grabbing still runs the window's painting while it is minimised, so its icon view can be
        // compared.
        dlg->showMinimized();
        QVERIFY(dlg->isMinimized());
        const QImage screen = Grab(*dlg);
        const QImage plain = PlainBackground(*dlg);
        // No picture, no slots: only the icon, centred ((600 - 32 + 1) / 2, (400 - 32 + 1) / 2).
        const QRect icon(284, 184, 32, 32);
        // Slot centres that show the plain window colour prove that neither the slots nor a
        // model's picture were drawn.
        for (int slot = 0; slot < kSlotCount; ++slot)
            QCOMPARE(screen.pixel(Centre(slot)), plain.pixel(Centre(slot)));
        QVERIFY(screen.copy(icon) != plain.copy(icon));
        // The icon's area grown by four pixels starts at (280, 180); its first 4 x 4 pixels lie
        // just outside the icon's corner and must be plain, so the icon is neither larger nor
        // shifted up and left.
        QCOMPARE(screen.copy(icon.adjusted(-4, -4, 4, 4)).copy(0, 0, 4, 4), plain.copy(0, 0, 4, 4));
    }

    void fontsHaveTheCellHeights()
    {
        auto dlg = OpenWindow();
        const int label = QFontMetrics(dlg->LabelFont()).height();
        const int message = QFontMetrics(dlg->MessageFont()).height();
        // The upper limit is the cell itself, the lower one catches a font picked much too small
        // for it.
        QVERIFY2(label <= 18 && label >= 15, qPrintable(QString::number(label)));
        QVERIFY2(message <= 30 && message >= 26, qPrintable(QString::number(message)));
        QCOMPARE(dlg->LabelFont().weight(), QFont::Normal);
    }

    // A cell height names the largest em whose ascent + descent fits it: the
    // window's two cells and others around them, against every larger em.
    void aCellHeightFontIsTheLargestThatFits_data()
    {
        QTest::addColumn<int>("cellHeight");
        // The cell of 2 is the smallest em the font may have, so it tests the lower limit itself.
        for (int cellHeight : {18, 30, 2, 5, 8, 11, 13, 16, 24, 40, 64})
            QTest::addRow("%d pixels", cellHeight) << cellHeight;
    }
    void aCellHeightFontIsTheLargestThatFits()
    {
        QFETCH(int, cellHeight);
        const QFont font = MakeCellHeightFont(cellHeight);
        QVERIFY(font.pixelSize() >= 2);
        QVERIFY(font.pixelSize() <= cellHeight);
        // An em of 2 is the floor and is accepted even if its line is taller than the cell; above
        // that the line has to fit.
        QVERIFY(font.pixelSize() == 2 || QFontMetrics(font).height() <= cellHeight);
        QFont larger = font;
        // Tries each larger em up to the cell height. With a cell of 18 and an em of 15 these are
        // 16, 17 and 18, and each must be too tall, otherwise the font was not the largest.
        for (int pixels = font.pixelSize() + 1; pixels <= cellHeight; ++pixels) {
            larger.setPixelSize(pixels);
            QVERIFY2(QFontMetrics(larger).height() > cellHeight, qPrintable(QString::number(pixels)));
        }
    }

    void closingEndsTheRun_data()
    {
        QTest::addColumn<int>("key");  // 0: the close box
        QTest::addColumn<int>("result");
        QTest::newRow("Enter") << int(Qt::Key_Return) << IDOK;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << IDOK;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << IDCANCEL;
        QTest::newRow("close box") << 0 << IDCANCEL;
    }
    void closingEndsTheRun()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        Fake().Plug(0);
        // Declared outside the block so that the result can still be compared after the window has
        // been destroyed.
        int answer = 0;
        {
            CVelorinDlg dlg(m_api);
            // DoModal does not return until the window closes, so the closing action is queued
            // first and runs once its event loop turns.
            QTimer::singleShot(0, &dlg, [&dlg, key] {
                if (key)
                    QTest::keyClick(&dlg, Qt::Key(key));
                else
                    dlg.close();
            });
            answer = dlg.DoModal();
            QVERIFY(!dlg.isVisible());
            // The device is closed when the window goes, the registration only with the object.
            QCOMPARE(Fake().calls.back(), std::string("CloseDevice"));
            QCOMPARE(Fake().CountCalls("UnRegisterDeviceNotify"), 0);
        }
        QCOMPARE(answer, result);
        // The last call after the block comes from the destructor, so unregistering follows the
        // closing of the device.
        QCOMPARE(Fake().calls.back(), std::string("UnRegisterDeviceNotify"));
        // The slot table is global and outlives the window, so a pointer left in it would lead to
        // a destroyed bitmap.
        for (const KeySlot &slot : g_KeySlots)
            QVERIFY(slot.pBitmap == nullptr && slot.pPressedBitmap == nullptr);
    }

    // The six key boxes show one picture and one pressed picture: the slots
    // share their pixels (one keyed copy each), the buttons have their own.
    void slotsShowingOnePictureShareIt()
    {
        auto dlg = OpenWindow();
        // Pixmaps that share their pixels have the same cache key, so the number of different keys
        // is the number of separate copies.
        QSet<qint64> normal, pressed;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const KeySlot &entry = g_KeySlots[slot];
            QVERIFY(entry.pBitmap && entry.pPressedBitmap);
            QVERIFY(!entry.pBitmap->pixmap.isNull());
            if (entry.nBitmapId == IDB_KEYBOX) {
                normal.insert(entry.pBitmap->pixmap.cacheKey());
                pressed.insert(entry.pPressedBitmap->pixmap.cacheKey());
            }
        }
        QCOMPARE(normal.size(), 1);
        QCOMPARE(pressed.size(), 1);
        // The shared normal picture and the shared pressed one must still be two different
        // pictures.
        QVERIFY(!normal.contains(*pressed.begin()));
        // Slots 6 and 7 are the first two buttons, which follow the six key boxes.
        QVERIFY(g_KeySlots[6].pBitmap->pixmap.cacheKey() != g_KeySlots[7].pBitmap->pixmap.cacheKey());
    }

    void registrationComesBeforeTheFirstCheck()
    {
        auto dlg = OpenWindow();
        const auto &calls = Fake().calls;
        const auto reg = std::find(calls.begin(), calls.end(), "RegisterDeviceNotify");
        const auto firstEnum = std::find(calls.begin(), calls.end(), "EnumDevice(0)");
        QVERIFY(reg != calls.end() && firstEnum != calls.end());
        // In the other order, a remote plugged in between the check and the registration would go
        // unnoticed. The iterators point into the same call list, so comparing them compares the
        // order of the calls.
        QVERIFY(reg < firstEnum);
        QVERIFY(RegisteredWindow() != nullptr);
    }

    void escIsCapturedWhileAKeyBoxIsSelected()
    {
        Fake().Plug(0);
        CVelorinDlg dlg(m_api);
        bool stillOpen = false;
        QTimer::singleShot(0, &dlg, [&] {
            QTest::mouseClick(&dlg, Qt::LeftButton, {}, Centre(2));
            QTest::keyClick(&dlg, Qt::Key_Escape);
            // Noted before the reject below, which hides the window and ends DoModal whether or
            // not Esc was captured.
            stillOpen = dlg.isVisible();
            dlg.reject();
        });
        dlg.DoModal();
        QVERIFY(stillOpen);
        // 0x1B is the virtual key code of Esc: the key was recorded in the box instead of closing
        // the window.
        QCOMPARE(g_KeySlots[2].strLabel, ComboText(FVIRTKEY, 0x1B));
    }

    void typedCombinationReachesTheSelectedBox()
    {
        Fake().Plug(0);
        auto dlg = OpenWindow();
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(3));
        QTest::keyPress(dlg.get(), Qt::Key_Control);
        // A modifier held alone already shows in the label, with key 0 for the part still to come.
        QCOMPARE(g_KeySlots[3].strLabel, ComboText(FCONTROL, 0));
        QTest::keyPress(dlg.get(), Qt::Key_Shift, Qt::ControlModifier);
        QTest::keyPress(dlg.get(), Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
        // The main key goes up first and the modifiers after it; these releases must not wipe or
        // shorten the finished combination.
        QTest::keyRelease(dlg.get(), Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyRelease(dlg.get(), Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyRelease(dlg.get(), Qt::Key_Control, Qt::ControlModifier);
        // The first byte holds the modifiers, Ctrl 0x01 and Shift 0x02, together 0x03; 0x3E is the
        // HID usage of F5. The label is built from the virtual key code of the same key, 0x74.
        QCOMPARE(g_KeySlots[3].keyCode, (KeyCode{0x03, 0x3E}));
        QCOMPARE(g_KeySlots[3].strLabel, ComboText(FVIRTKEY | FCONTROL | FSHIFT, 0x74));
        QVERIFY(dlg->isVisible());
    }

    void keysTypedIntoAnotherWindowAreNotCaptured()
    {
        Fake().Plug(0);
        auto dlg = OpenWindow();
        // Box 0 is selected and would record a key, so an unchanged label shows that keys meant
        // for another window are left alone.
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(0));
        const std::string before = g_KeySlots[0].strLabel;
        QLineEdit other;
        other.show();
        QTest::keyClick(&other, Qt::Key_B);
        QCOMPARE(other.text(), QStringLiteral("b"));
        QCOMPARE(g_KeySlots[0].strLabel, before);
    }

    void bothModelsAskWhichOneAndTheChoiceIsOpened_data()
    {
        QTest::addColumn<bool>("chooseSecond");
        QTest::addColumn<int>("closeKey");
        QTest::addColumn<int>("state");
        QTest::newRow("OK at once") << false << int(Qt::Key_Return) << 0;
        // Esc does not drop the choice: the entry selected at that moment is opened, as with OK.
        QTest::newRow("second entry, Esc") << true << int(Qt::Key_Escape) << 1;
        QTest::newRow("second entry, OK") << true << int(Qt::Key_Return) << 1;
    }
    void bothModelsAskWhichOneAndTheChoiceIsOpened()
    {
        QFETCH(bool, chooseSecond);
        QFETCH(int, closeKey);
        QFETCH(int, state);
        Fake().Plug(0);
        Fake().Plug(1);
        CVelorinDlg dlg(m_api);
        int shown = 0;
        bool ownerDisabled = false;
        // Connected before OnInitDialog, which does not return while the model dialog is open;
        // this handler is what works the dialog and closes it.
        connect(&dlg, &CVelorinDlg::selectModelDialogShown, this, [&](QDialog *model) {
            ++shown;
            ownerDisabled = QApplication::activeModalWidget() == model;  // the window waits behind it
            // The list starts on its first entry, so one Down selects the second model.
            if (chooseSecond) QTest::keyClick(model->findChild<QWidget *>(QStringLiteral("modelList")), Qt::Key_Down);
            // Sent to the widget with the focus, as a real key would be; the dialog itself takes
            // it if nothing has the focus.
            QTest::keyClick(model->focusWidget() ? model->focusWidget() : model, Qt::Key(closeKey));
        });
        dlg.OnInitDialog();
        QCOMPARE(shown, 1);
        QVERIFY(ownerDisabled);
        QCOMPARE(dlg.Core().m_nDisplayState, state);
        // The fake records the model that was opened, so the choice must reach the device and not
        // just the picture.
        QCOMPARE(Fake().openModel, state);
    }

    void messageBoxesBelongToTheWindow_data()
    {
        QTest::addColumn<int>("button");  // slot released over, or -1 for the read at start
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::newRow("read error at start")
            << -1 << "Key Value Read Error" << int(MessageIcon::Exclamation) << int(MessageButtons::Ok);
        QTest::newRow("restore defaults asks")
            << int(SLOT_DEFAULTS) << "Key Value Default ?" << int(MessageIcon::Question) << int(MessageButtons::YesNo);
    }
    void messageBoxesBelongToTheWindow()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        Fake().Plug(0);
        // The read fails just in the row about the start; in the other row the window opens
        // without a box, so both rows expect exactly one.
        Fake().failRead = button < 0;
        // Created before the window, because the read error is shown while it opens. Its "No"
        // declines the question about the defaults.
        MessageBoxRecorder boxes(IDNO);
        auto dlg = OpenWindow();
        if (button >= 0) QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(button));
        QCOMPARE(boxes.texts, QStringList{text});
        const MessageBoxRequest &box = boxes.requests.first();
        // The owner must be the window itself, so the box stays in front of it and blocks it.
        QCOMPARE(box.owner, dlg.get());
        QCOMPARE(int(box.icon), icon);
        QCOMPARE(int(box.buttons), buttons);
        QCOMPARE(box.caption, QCoreApplication::applicationName());
        QVERIFY(Fake().writes.empty());  // "No" wrote nothing
    }

    void notificationsArriveThroughTheEventLoop()
    {
        auto dlg = OpenWindow();
        QCOMPARE(dlg->Core().m_nDisplayState, 3);
        DOVRANE_WINDOW window = RegisteredWindow();
        // All three functions are needed: two to start and stop watching a descriptor, one to
        // receive the device events.
        QVERIFY(window && window->watch_fd && window->unwatch_fd && window->device_change);

        NotifyPipe pipe;
        NotifyPipe::window = window;
        NotifyPipe::dispatched = 0;
        // The window watches the reading end and calls Dispatch with the pipe as context from its
        // event loop whenever a byte waits.
        window->watch_fd(window->context, pipe.fds[0], &NotifyPipe::Dispatch, &pipe);

        // Plugged before the signal, because the notification only prompts a check, and that check
        // has to find the remote.
        const int px20 = Fake().Plug(1);
        pipe.Signal(DBT_DEVICEARRIVAL);
        QTRY_COMPARE(dlg->Core().m_nDisplayState, 1);
        QVERIFY(dlg->Background() != nullptr);

        // Another HID interface coming: the check finds the open remote still
        // there, and the picture is not loaded again.
        const qint64 picture = dlg->Background()->cacheKey();
        const int listings = Fake().CountCalls("EnumDevice(0)");
        pipe.Signal(DBT_DEVICEARRIVAL);
        // Waiting for the listing proves that the check has run; comparing the picture before that
        // would prove nothing.
        QTRY_COMPARE(Fake().CountCalls("EnumDevice(0)"), listings + 1);
        QCOMPARE(dlg->Background()->cacheKey(), picture);

        Fake().Unplug(px20);
        pipe.Signal(DBT_DEVICEREMOVECOMPLETE);
        QTRY_COMPARE(dlg->Core().m_nDisplayState, 3);
        // One dispatch per signal so far: two arrivals and one removal.
        QCOMPARE(NotifyPipe::dispatched, 3);

        // Once unwatched, the descriptor is not dispatched any more.
        window->unwatch_fd(window->context, pipe.fds[0]);
        // A remote is really there, so a notification that still got through would turn the state
        // from 3 to 0.
        Fake().Plug(0);
        pipe.Signal(DBT_DEVICEARRIVAL);
        // There is nothing to wait for when nothing should happen, so the event loop gets a few
        // turns in which a descriptor still watched would be dispatched.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(NotifyPipe::dispatched, 3);
        QCOMPARE(dlg->Core().m_nDisplayState, 3);
    }
};

QTEST_MAIN(TestVelorinDlg)
#include "tst_velorin_dlg.moc"
