// The model selection dialog: its layout from dialog units, the list and the
// answer it gives however it is closed, and the preview scaled into its frame.
#include "dialog_host.h"
#include "dialog_units.h"
#include "res/resource_ids.h"
#include "select_model_dlg.h"
#include "window_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Drops the alpha channel, so that pixels can be compared directly with the linen, which is
// converted to the same format.
QImage Grab(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// The dialog is tested at three stages. Positions are fixed by the constructor alone, the list,
// selection and preview need OnInitDialog(), and the answer needs a full DoModal() run. Several
// tests read the dialog's members directly, so they depend on their names.
class TestSelectModelDlg : public QObject {
    Q_OBJECT

private slots:
    void mulDivRoundsHalvesAwayFromZero_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("result");
        // 208 * 6 / 4 = 312, the dialog's width in pixels checked further down.
        QTest::newRow("exact") << 208 << 6 << 4 << 312;
        QTest::newRow("half up") << 19 << 6 << 4 << 29;  // 28.5
        QTest::newRow("below half") << 7 << 13 << 8 << 11;  // 11.375
        QTest::newRow("above half") << 127 << 13 << 8 << 206;  // 206.375 -> 206
        // -28.5 becomes -29: halves move away from zero on both sides, where adding a half and
        // rounding down would give -28.
        QTest::newRow("negative half") << -19 << 6 << 4 << -29;
        // A zero divisor gives -1 instead of a crash, as the Windows function of this name does.
        QTest::newRow("division by zero") << 5 << 5 << 0 << -1;
    }
    void mulDivRoundsHalvesAwayFromZero()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, result);
        QCOMPARE(MulDiv(a, b, c), result);
    }

    void controlsSitWhereTheirDialogUnitsSay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("pixels");
        // Edges mapped one by one with base units 6 x 13: x * 6 / 4, y * 13 / 8.
        QTest::newRow("OK") << "okButton" << QRect(QPoint(39, 176), QPoint(114 - 1, 198 - 1));
        // The edges are 171 to 287 and 11 to 206, so the frame is 116 x 195 pixels, the size the
        // preview is fitted into. The - 1 is there because a QRect made from two points includes
        // both.
        QTest::newRow("frame") << "previewFrame" << QRect(QPoint(171, 11), QPoint(287 - 1, 206 - 1));
        QTest::newRow("list") << "modelList" << QRect(QPoint(18, 31), QPoint(140 - 1, 163 - 1));
    }
    void controlsSitWhereTheirDialogUnitsSay()
    {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        CSelectModelDlg dlg;
        // Controls are looked up by object name, so renaming one in the dialog breaks this test at
        // the null check.
        auto *control = dlg.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), pixels);
    }

    void labelStartsAtItsPlaceAndShowsAllItsText()
    {
        CSelectModelDlg dlg;
        const QRect label = dlg.m_selectLabel->geometry();
        QCOMPARE(label.topLeft(), QPoint(21, 11));
        // Only lower bounds, 62 x 13 pixels from the dialog units: the label may grow with the
        // font until its text fits. The last check keeps it from growing into the preview frame.
        QVERIFY(label.width() >= 83 - 21 && label.height() >= 24 - 11);
        QVERIFY(label.width() >= dlg.m_selectLabel->fontMetrics().horizontalAdvance(dlg.m_selectLabel->text()));
        QVERIFY(label.right() < dlg.m_previewFrame->geometry().left());
    }

    void previewRect_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("bitmap");
        QTest::addColumn<QRect>("preview");
        // half = 195 / 286 * 108 * 0.5 = 36.818..; cx = 171 + 58 = 229; edges 192.18 and 265.81 truncated.
        QTest::newRow("the dialog's frame") << QRect(171, 11, 116, 195) << QSize(108, 286) << QRect(192, 11, 73, 195);
        // Each edge truncates on its own: 10 + 2.5 -> 12 and 10 - 2.5 -> 7, width 5.
        QTest::newRow("edges truncate separately") << QRect(5, 0, 10, 10) << QSize(1, 2) << QRect(7, 0, 5, 10);
        // Half of 7 is cut to 3 for the centre, and the picture keeps its full width of 100, so
        // the edges are 3 - 50 = -47 and 3 + 50 = 53. The preview follows the frame's height only
        // and may stick out at the sides.
        QTest::newRow("odd frame width") << QRect(0, 0, 7, 100) << QSize(100, 100) << QRect(-47, 0, 100, 100);
        // A picture without a size would mean dividing by its height of zero, so the answer is an
        // empty rectangle.
        QTest::newRow("no picture") << QRect(0, 0, 10, 10) << QSize(0, 0) << QRect();
    }
    void previewRect()
    {
        QFETCH(QRect, frame);
        QFETCH(QSize, bitmap);
        QFETCH(QRect, preview);
        QCOMPARE(ComputePreviewRect(frame, bitmap.width(), bitmap.height()), preview);
    }

    void opensWithPx10SelectedAndOkFocused()
    {
        CSelectModelDlg dlg;
        dlg.OnInitDialog();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Model Selection"));
        const Qt::WindowFlags flags = dlg.windowFlags();
        // A tool window with a title but neither a close button nor a system menu.
        QCOMPARE(dlg.windowType(), Qt::Tool);
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        QCOMPARE(dlg.size(), QSize(312, 218));
        QCOMPARE(dlg.m_listModel->count(), 2);
        QCOMPARE(dlg.m_listModel->item(0)->text(), QStringLiteral("PX-10"));
        QCOMPARE(dlg.m_listModel->item(1)->text(), QStringLiteral("PX-20"));
        QCOMPARE(dlg.m_listModel->currentRow(), 0);
        QCOMPARE(dlg.m_nSelModel, Model::Px10);
        QCOMPARE(dlg.m_selectLabel->text(), QStringLiteral("Select Model"));
        QVERIFY(dlg.m_okButton->isDefault());
        // focusWidget() names the child that will get the focus even though this dialog is never
        // shown; hasFocus() would be false here.
        QCOMPARE(dlg.focusWidget(), dlg.m_okButton);
        // The frame is never seen and only marks the place the preview is fitted into. isHidden()
        // is asked because isVisible() would be false for every child of an unshown dialog.
        QVERIFY(dlg.m_previewFrame->isHidden());
        QCOMPARE(dlg.PreviewRect(), QRect(192, 11, 73, 195));
    }

    void answer_data()
    {
        QTest::addColumn<QList<int>>("downs");  // arrow presses in the list: +1 down, -1 up
        QTest::addColumn<int>("closeKey");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("model");
        QTest::newRow("Enter at once") << QList<int>{} << int(Qt::Key_Return) << IDOK << 0;
        QTest::newRow("Esc at once") << QList<int>{} << int(Qt::Key_Escape) << IDCANCEL << 0;
        // Cancelling does not put the selection back: the model stays 1, so a caller has to look
        // at the result before using it.
        QTest::newRow("second, then Esc") << QList<int>{1} << int(Qt::Key_Escape) << IDCANCEL << 1;
        QTest::newRow("second, then Enter") << QList<int>{1} << int(Qt::Key_Return) << IDOK << 1;
        QTest::newRow("second and back, then Enter") << QList<int>{1, -1} << int(Qt::Key_Return) << IDOK << 0;
    }
    void answer()
    {
        QFETCH(QList<int>, downs);
        QFETCH(int, closeKey);
        QFETCH(int, result);
        QFETCH(int, model);
        CSelectModelDlg dlg;
        QList<qint64> previews;
        // DoModal() blocks until the dialog closes, so the key presses are queued first and run
        // inside its event loop.
        QTimer::singleShot(0, &dlg, [&] {
            // A pixmap's cache key changes when its contents are replaced, so it tells whether a
            // new preview was made without comparing pixels.
            previews << dlg.m_pPreviewBitmap->cacheKey();
            for (int step : downs) {
                QTest::keyClick(dlg.m_listModel, step > 0 ? Qt::Key_Down : Qt::Key_Up);
                previews << dlg.m_pPreviewBitmap->cacheKey();
            }
            // The closing key goes where a user's would, to the control with the focus, or to the
            // dialog itself if none has it.
            QTest::keyClick(dlg.focusWidget() ? dlg.focusWidget() : &dlg, Qt::Key(closeKey));
        });
        QCOMPARE(dlg.DoModal(), result);
        QCOMPARE(ModelNumber(dlg.m_nSelModel), model);
        // A new preview for every change of selection.
        QCOMPARE(previews.size(), downs.size() + 1);
        for (int i = 1; i < previews.size(); ++i)
            QVERIFY(previews[i] != previews[i - 1]);
    }

    void clickingTheSelectedEntryChangesNothing()
    {
        CSelectModelDlg dlg;
        dlg.OnInitDialog();
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const qint64 before = dlg.m_pPreviewBitmap->cacheKey();
        // Item rectangles are relative to the list's viewport, so the click below is sent to the
        // viewport and not to the list.
        const QRect first = dlg.m_listModel->visualItemRect(dlg.m_listModel->item(0));
        QTest::mouseClick(dlg.m_listModel->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(dlg.m_pPreviewBitmap->cacheKey(), before);
        QCOMPARE(dlg.m_nSelModel, Model::Px10);

        const QRect second = dlg.m_listModel->visualItemRect(dlg.m_listModel->item(1));
        QTest::mouseClick(dlg.m_listModel->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(dlg.m_nSelModel, Model::Px20);
        // The counterpart to the click on the selected entry: this one changes the model, so the
        // preview must be a new one.
        QVERIFY(dlg.m_pPreviewBitmap->cacheKey() != before);
    }

    void previewAndLabelAreDrawnOnTheLinen_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<unsigned>("front");
        QTest::newRow("PX-10") << 0 << IDB_FRONT_PX10;
        QTest::newRow("PX-20") << 1 << IDB_FRONT_PX20;
    }
    void previewAndLabelAreDrawnOnTheLinen()
    {
        QFETCH(int, model);
        QFETCH(unsigned, front);
        CSelectModelDlg dlg;
        dlg.OnInitDialog();
        // Rows and model numbers agree, so the model serves as the row. For PX-10 the row is
        // already current and the preview from OnInitDialog() is used.
        dlg.m_listModel->setCurrentRow(model);
        dlg.show();
        const QImage screen = Grab(dlg);
        const QImage linen = KeyedResourceImage(IDB_LINEN).convertToFormat(QImage::Format_RGB32);
        // Kept with its alpha channel, unlike the linen: the check on the corner needs to see that
        // the key colour became transparent.
        const QImage picture = KeyedResourceImage(front);
        const QRect preview = dlg.PreviewRect();

        // Outside the preview, and where the front view is magenta, the linen shows unscaled.
        for (QPoint p : {QPoint(preview.left() - 3, 100), QPoint(preview.right() + 3, 100), QPoint(300, 210)})
            QCOMPARE(screen.pixel(p), linen.pixel(p));
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
        // The corner of the front view is transparent, so the linen must show through at the same
        // window position.
        QCOMPARE(screen.pixel(preview.topLeft()), linen.pixel(preview.topLeft()));
        // The remote itself fills the middle of the frame, top to bottom.
        int covered = 0;
        // Counts the rows of the centre column that differ from the linen. A remote's pixel may
        // happen to have the linen's colour, so more than half is asked for and not every row.
        for (int y = preview.top(); y <= preview.bottom(); ++y)
            covered += screen.pixel(preview.center().x(), y) != linen.pixel(preview.center().x(), y);
        QVERIFY2(covered > preview.height() / 2, qPrintable(QString::number(covered)));
        // The label has no background of its own: its free right end is linen.
        const QRect label = dlg.m_selectLabel->geometry();
        // right() is the label's last column, still inside it, and the top row there is free of
        // text.
        const QPoint free(label.right(), label.top());
        QCOMPARE(screen.pixel(free), linen.pixel(free));
    }
};

QTEST_MAIN(TestSelectModelDlg)
#include "tst_select_model_dlg.moc"
