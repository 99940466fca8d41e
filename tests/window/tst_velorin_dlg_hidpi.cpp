// The main window and the model dialog on a screen at 200 % (QT_SCALE_FACTOR=2,
// set before the application starts): the pictures come from the 2x set and are
// drawn pixel for pixel, while the layout in logical pixels is the design's, so
// clicks and labels land where they do at 100 %.
#include "window_fixture.h"

#include "key_slots.h"
#include "res/images.h"
#include "res/resource_ids.h"
#include "res/ui_text.h"
#include "select_model_dlg.h"
#include "slot_bitmap.h"
#include "transparent_colour.h"
#include "velorin_dlg.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

constexpr int kScale = 2;

// What the window shows, in device pixels.
QImage Grab(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A stored picture of the 2x set, keyed, with device pixel ratio 1 so that its
// pixels can be compared one by one with a grab.
QImage KeyedScaledImage(unsigned id)
{
    QImage image = KeyOutTransparentColour(LoadResourceBitmap(id, kScale));
    image.setDevicePixelRatio(1);
    return image;
}

QPoint DeviceOrigin(int slot)
{
    return QPoint(g_KeySlots[slot].rcArea.left, g_KeySlots[slot].rcArea.top) * kScale;
}

QSize AreaSize(int slot)
{
    const RECT &r = g_KeySlots[slot].rcArea;
    return QSize(r.right - r.left, r.bottom - r.top);
}

QPoint Centre(int slot)
{
    const RECT &r = g_KeySlots[slot].rcArea;
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Bounding box of the dark pixels inside `area`.
QRect DarkBox(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 110) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

class TestVelorinDlgHiDpi : public QObject {
    Q_OBJECT

private:
    DovraneApi m_api;

private slots:
    void init()
    {
        ResetWindowTestState();
        m_api = WindowTestApi();
    }
    void cleanup() { ResetWindowTestState(); }

    void theScreenIsAt200Percent() { QCOMPARE(qApp->devicePixelRatio(), qreal(kScale)); }

    void picturesComeFromThe2xSetAtTheDesignsSize_data()
    {
        QTest::addColumn<int>("plugModel");
        QTest::addColumn<unsigned>("background");
        QTest::newRow("PX-10") << 0 << IDB_BACKGROUND_PX10;
        QTest::newRow("PX-20") << 1 << IDB_BACKGROUND_PX20;
        QTest::newRow("no device") << -1 << 0u;
    }
    void picturesComeFromThe2xSetAtTheDesignsSize()
    {
        QFETCH(int, plugModel);
        QFETCH(unsigned, background);
        if (plugModel >= 0) Fake().Plug(plugModel);
        CVelorinDlg dlg(m_api);
        dlg.OnInitDialog();
        // The layout in logical pixels is the design's.
        QCOMPARE(dlg.size(), QSize(600, 400));
        QCOMPARE(dlg.devicePixelRatioF(), qreal(kScale));
        QCOMPARE(dlg.PictureScale(), kScale);
        if (background) {
            QVERIFY(dlg.Background());
            QCOMPARE(dlg.Background()->devicePixelRatio(), qreal(kScale));
            QCOMPARE(dlg.Background()->size(), QSize(1200, 800));
            QCOMPARE(dlg.Background()->deviceIndependentSize().toSize(), QSize(600, 400));
        } else {
            QVERIFY(!dlg.Background());
        }
        for (int slot = 0; slot < kSlotCount; ++slot) {
            for (const SlotBitmap *bitmap : {g_KeySlots[slot].pBitmap.get(), g_KeySlots[slot].pPressedBitmap.get()}) {
                QVERIFY(bitmap);
                QCOMPARE(bitmap->pixmap.devicePixelRatio(), qreal(kScale));
                QCOMPARE(bitmap->pixmap.deviceIndependentSize().toSize(), AreaSize(slot));
            }
        }

        // Drawn pixel for pixel: the grab at 1200 x 800 shows the 2x pictures where they lie.
        const QImage screen = Grab(dlg);
        QCOMPARE(screen.size(), QSize(1200, 800));
        QImage under;
        if (background) {
            under = KeyedScaledImage(background).convertToFormat(QImage::Format_RGB32);
            for (QPoint p : {QPoint(600, 40), QPoint(10, 600), QPoint(1190, 760), QPoint(600, 240)})
                QCOMPARE(screen.pixel(p), under.pixel(p));
        } else {
            under = QImage(screen.size(), QImage::Format_RGB32);
            under.fill(dlg.palette().color(QPalette::Window));
        }
        for (int slot = SLOT_DEFAULTS; slot <= SLOT_SAVE; ++slot) {
            const QImage button = KeyedScaledImage(g_KeySlots[slot].nBitmapId);
            QCOMPARE(button.size(), AreaSize(slot) * kScale);
            QVERIFY2(ShowsPictureAt(screen, button, DeviceOrigin(slot), under, button.rect()),
                     qPrintable(QString::number(slot)));
        }
    }

    void clicksAndLabelsKeepTheirLogicalPlaces()
    {
        Fake().Plug(0);
        CVelorinDlg dlg(m_api);
        dlg.OnInitDialog();
        // A click at a box's logical middle selects it, as at 100 %.
        QTest::mouseClick(&dlg, Qt::LeftButton, {}, Centre(1));
        QTRY_COMPARE(g_KeySlots[1].bPressed, 1);
        QCOMPARE(g_KeySlots[0].bPressed, 0);
        // A label is centred in its box two logical pixels right of and below
        // its middle: at (468, 177.5) for the box 375..557 x 160..191.
        g_KeySlots[0].strLabel = "H";
        dlg.update();
        const QImage screen = Grab(dlg);
        const RECT &r = g_KeySlots[0].rcArea;
        const QRect box(QPoint(r.left + 6, r.top + 4) * kScale,
                        QSize(r.right - r.left - 12, r.bottom - r.top - 6) * kScale);
        const QRect text = DarkBox(screen, box);
        QVERIFY(!text.isNull());
        const double cx = (text.left() + text.right() + 1) / 2.0 / kScale;
        const double cy = (text.top() + text.bottom() + 1) / 2.0 / kScale;
        QVERIFY2(qAbs(cx - 468.0) <= 1.0, qPrintable(QString::number(cx)));
        QVERIFY2(qAbs(cy - 177.5) <= 2.0, qPrintable(QString::number(cy)));
        // The text is drawn at the finer pixels: the letter is twice as tall as
        // at 100 % (a 18-pixel cell), give or take a device pixel.
        QVERIFY2(text.height() >= 2 * 9, qPrintable(QString::number(text.height())));
    }

    // A language's buttons (their captions are in the pictures) come from its
    // own 2x set: the German ones, not the English 2x nor the German 1x.
    void aLanguagesButtonsComeFromIts2xSet()
    {
        SetUiLanguage("de");
        CVelorinDlg dlg(m_api);
        dlg.OnInitDialog();
        const QImage screen = Grab(dlg);
        SetUiLanguage("");
        QImage german(QStringLiteral(VELORIN_IMAGES_DIR "/de/button_save@2x.png"));
        QImage english(QStringLiteral(VELORIN_IMAGES_DIR "/button_save@2x.png"));
        QVERIFY(!german.isNull() && !english.isNull());
        german = KeyOutTransparentColour(german);
        english = KeyOutTransparentColour(english);
        QVERIFY(german != english);
        QImage under(screen.size(), QImage::Format_RGB32);
        under.fill(dlg.palette().color(QPalette::Window));
        QVERIFY(ShowsPictureAt(screen, german, DeviceOrigin(SLOT_SAVE), under, german.rect()));
        QVERIFY(!ShowsPictureAt(screen, english, DeviceOrigin(SLOT_SAVE), under, english.rect()));
    }

    void modelDialogPreviewFromThe2xSet()
    {
        CSelectModelDlg dialog;
        dialog.OnInitDialog();
        dialog.show();
        const QRect preview = dialog.PreviewRect();
        QVERIFY(!preview.isEmpty());
        // The preview keeps the shape of the design's 108 x 286 front view.
        QVERIFY(qAbs(preview.width() * 286.0 / preview.height() - 108.0) <= 2.0);
        QVERIFY(preview.width() <= 108 && preview.height() <= 286);
    }
};

int main(int argc, char **argv)
{
    // Before the application exists, as a user's setting is.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    QApplication app(argc, argv);
    TestVelorinDlgHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_velorin_dlg_hidpi.moc"
