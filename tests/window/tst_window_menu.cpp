// The Qt window's context menu: where it opens and where not, what it offers
// in each view, a preset and a profile filling the boxes, a refused profile,
// and the export of what the boxes show.
#include "window_fixture.h"

#include "key_slots.h"
#include "preset_catalog.h"
#include "profile.h"
#include "velorin_dlg.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Uses integer halves: a box spanning 375..557 by 160..191 gives (466, 175). The rows of the first
// test call this while their data is built, before that test opens a window, so rcArea must
// already hold the layout by then.
QPoint Centre(int slot)
{
    const RECT &r = g_KeySlots[slot].rcArea;
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A point outside every box and button: on the remote's picture.
const QPoint kOnThePicture(300, 80);

// Byte 0 belongs to no box; box n then takes the pair at 1 + 2n and 2 + 2n, modifiers first and
// key second. Box 0 reads 0x00 0x4F, shown as "Right Arrow", and box 5 reads 0x03 0x3E, shown as
// "Ctrl+Shift+F5". The tests below check those two labels, so they change together with these
// bytes.
const KeyDataBlock kArrows{0x00, 0x00, 0x4F, 0x00, 0x50, 0x01, 0x06, 0x00, 0x2C, 0x00, 0x29, 0x03, 0x3E};

// Two presets with the same block but different models: with a PX-10 plugged in, only the first
// may be offered, and the second shows that the menu filters by model.
profiles::PresetCatalog TestCatalog()
{
    profiles::Preset px10;
    px10.name = "Arrows";
    px10.description = "Left and right arrows";
    px10.model = Model::Px10;
    px10.profile.model = Model::Px10;
    px10.profile.block = kArrows;
    profiles::Preset px20 = px10;
    // The model is held twice, in the preset and in its profile, and the copy above brought both
    // over as PX-10, so both are set here.
    px20.model = px20.profile.model = Model::Px20;
    px20.name = "Only for the PX-20";
    profiles::PresetCatalog catalog;
    catalog.presets = {px10, px20};
    return catalog;
}

std::string ProfileText(Model model, const KeyDataBlock &block)
{
    profiles::Profile profile;
    profile.model = model;
    profile.block = block;
    return profiles::ExportProfile(profile);
}

// The presets the program ships, as a program of this build tree finds them.
profiles::PresetCatalog ShippedCatalog()
{
    // Keeps only folders of shipped origin, so presets from any other folder cannot change the
    // rows or the outcome of the test.
    std::vector<profiles::PresetFolder> shipped;
    for (const profiles::PresetFolder &folder : profiles::PresetFolders()) {
        if (folder.origin == profiles::PresetOrigin::Shipped) shipped.push_back(folder);
    }
    return profiles::LoadPresetCatalog(shipped);
}

// The item of this text in the menu or one of its submenus.
QAction *FindAction(QMenu *menu, const QString &text)
{
    // Searches depth first and compares the whole text, so callers must pass the "&" and the
    // ellipsis exactly as the menu has them. An entry that opens a submenu is compared itself
    // before its submenu is searched, which is how "&Presets" is found.
    for (QAction *action : menu->actions()) {
        if (action->text() == text) return action;
        if (action->menu()) {
            if (QAction *inner = FindAction(action->menu(), text)) return inner;
        }
    }
    return nullptr;
}

// sendEvent delivers synchronously and does not take ownership, so the event can live on the stack
// and the window has handled it by the time this returns.
void SendContextMenu(QWidget &window, QContextMenuEvent::Reason reason, QPoint at)
{
    QContextMenuEvent event(reason, at, window.mapToGlobal(at));
    QApplication::sendEvent(&window, &event);
}

}  // namespace

// Each test opens a window through OpenWindow, puts its reaction in m_answer and then sends a
// context menu event. The window's windowMenuShown signal runs that reaction and closes the menu.
class TestWindowMenu : public QObject {
    Q_OBJECT

    DovraneApi m_api;
    // What the next menu is answered with: called with the menu while it is
    // up; the menu is closed afterwards.
    std::function<void(QMenu *)> m_answer;
    // Counts windowMenuShown signals only, so a popup that belongs to a box does not raise it.
    int m_menusShown = 0;

    // The remote is plugged in before the window exists, and the preset source and the menu hook
    // are in place before OnInitDialog runs, so the window starts up with all three already set.
    std::unique_ptr<CVelorinDlg> OpenWindow(bool withRemote = true, int model = 0,
                                            std::function<profiles::PresetCatalog()> presets = TestCatalog)
    {
        if (withRemote) Fake().Plug(model);
        auto dlg = std::make_unique<CVelorinDlg>(m_api);
        dlg->Core().SetPresetSource(std::move(presets));
        connect(dlg.get(), &CVelorinDlg::windowMenuShown, this, [this](QMenu *menu) {
            ++m_menusShown;
            if (m_answer) m_answer(menu);
            menu->close();
        });
        dlg->OnInitDialog();
        return dlg;
    }
    // Answers the next menu with a click on the item of this text.
    void AnswerWith(const QString &text)
    {
        // The text is captured by value because the answer runs after AnswerWith has returned. The
        // answer stays in force until it is replaced, so one call can serve several menus. A
        // failed check leaves only this lambda: the failure is recorded and the menu is still
        // closed. The enabled check matters because triggering a disabled action does nothing.
        m_answer = [text](QMenu *menu) {
            QAction *action = FindAction(menu, text);
            QVERIFY2(action, qPrintable(text));
            QVERIFY2(action->isEnabled(), qPrintable(text));
            action->trigger();
        };
    }
    static std::vector<KeyCode> BoxCodes()
    {
        std::vector<KeyCode> codes;
        for (int n = 0; n < kKeyCount; ++n)
            codes.push_back(g_KeySlots[n].keyCode);
        return codes;
    }

private slots:
    // Runs before every test and every data row. Clearing m_answer also drops lambdas that hold
    // references to the locals of an earlier test.
    void init()
    {
        ResetWindowTestState();
        m_api = WindowTestApi();
        m_answer = nullptr;
        m_menusShown = 0;
    }
    void cleanup() { ResetWindowTestState(); }

    void opensOutsideTheBoxesAndFromTheKeyboardWithNoBoxSelected_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("selectFirst");  // a slot clicked before, -1 for none
        QTest::addColumn<bool>("opens");
        QTest::newRow("right click on the picture") << false << kOnThePicture << -1 << true;
        QTest::newRow("right click on a button") << false << Centre(SLOT_LOAD) << -1 << true;
        QTest::newRow("right click on a box is the box's") << false << Centre(2) << -1 << false;
        QTest::newRow("right click on the picture while a box records") << false << kOnThePicture << 2 << true;
        QTest::newRow("Menu key with no box selected") << true << QPoint() << -1 << true;
        // The cast makes the value match the int column, since a row's values must have exactly
        // the declared column types.
        QTest::newRow("Menu key after a button was clicked") << true << QPoint() << int(SLOT_LOAD) << true;
        QTest::newRow("Menu key while a box records") << true << QPoint() << 2 << false;
    }
    void opensOutsideTheBoxesAndFromTheKeyboardWithNoBoxSelected()
    {
        QFETCH(bool, keyboard);
        QFETCH(QPoint, at);
        QFETCH(int, selectFirst);
        QFETCH(bool, opens);
        MessageBoxRecorder boxes(IDOK);
        auto dlg = OpenWindow();
        if (selectFirst >= 0) QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(selectFirst));
        const std::string label = g_KeySlots[2].strLabel;
        // Where the window's menu is not to open, a box's own menu may: it is
        // closed again at once, as it is no business of this test.
        if (!opens) {
            // Queued before the event is sent, because a popup may run its own event loop inside
            // that call, and the timer then fires there and closes it. With no popup open it does
            // nothing.
            QTimer::singleShot(0, this, [] {
                if (QWidget *popup = QApplication::activePopupWidget()) popup->close();
            });
        }
        SendContextMenu(*dlg, keyboard ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse, at);
        QCOMPARE(m_menusShown, opens ? 1 : 0);
        // The menu changes nothing by being opened, and capture is as it was.
        QCOMPARE(g_KeySlots[2].strLabel, label);
        // Only slots 0 to kKeyCount - 1 record keys: selecting slot 2 must leave capture on, while
        // -1 and SLOT_LOAD must leave it off.
        QCOMPARE(dlg->Core().IsCaptureActive(), selectFirst >= 0 && selectFirst < kKeyCount);
    }

    void shiftF10OpensItWithNoBoxSelected()
    {
        auto dlg = OpenWindow();
        QTest::keyClick(dlg.get(), Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(m_menusShown, 1);
        // While a box records, Shift+F10 belongs to that box, not to the
        // window (a menu of the box's own is closed again at once).
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(4));
        // A repeating timer, since the popup could appear during any of the key events below, or
        // after them.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [] {
            if (QWidget *popup = QApplication::activePopupWidget()) popup->close();
        });
        closer.start(50);
        QTest::keyPress(dlg.get(), Qt::Key_Shift);
        QTest::keyClick(dlg.get(), Qt::Key_F10, Qt::ShiftModifier);
        QTest::keyRelease(dlg.get(), Qt::Key_Shift);
        // Long enough for the 50 ms timer to fire again, so a menu that opens late is still
        // counted and closed before the check.
        QTest::qWait(100);
        // Still the one menu from the first half, so the second Shift+F10 did not reach the
        // window's menu.
        QCOMPARE(m_menusShown, 1);
    }

    void offersTheOpenModelsPresetsAndNothingWithoutARemote_data()
    {
        QTest::addColumn<bool>("withRemote");
        QTest::newRow("PX-10 shown") << true;
        QTest::newRow("no remote") << false;
    }
    void offersTheOpenModelsPresetsAndNothingWithoutARemote()
    {
        QFETCH(bool, withRemote);
        auto dlg = OpenWindow(withRemote);
        // Set only at the end of the answer. Without it the test would pass if the menu never
        // opened, because the checks inside the lambda would not have run.
        bool checked = false;
        m_answer = [&](QMenu *menu) {
            QAction *presets = FindAction(menu, QStringLiteral("&Presets"));
            QVERIFY(presets && presets->menu());
            // Without a remote the entry is still in the menu, but disabled and without the
            // presets.
            QCOMPARE(presets->isEnabled(), withRemote);
            QAction *arrows = FindAction(menu, QStringLiteral("Arrows"));
            QCOMPARE(arrows != nullptr, withRemote);
            if (arrows) QCOMPARE(arrows->toolTip(), QStringLiteral("Left and right arrows"));
            QVERIFY(!FindAction(menu, QStringLiteral("Only for the PX-20")));
            for (const char *item : {"&Import profile\u2026", "&Export profile\u2026"}) {
                QAction *action = FindAction(menu, QString::fromUtf8(item));
                QVERIFY2(action, item);
                QCOMPARE(action->isEnabled(), withRemote);
            }
            checked = true;
        };
        SendContextMenu(*dlg, QContextMenuEvent::Mouse, kOnThePicture);
        QVERIFY(checked);
    }

    void aPresetFillsTheBoxesAndSaveWritesIt()
    {
        MessageBoxRecorder boxes(IDOK);
        auto dlg = OpenWindow();
        AnswerWith(QStringLiteral("Arrows"));
        SendContextMenu(*dlg, QContextMenuEvent::Mouse, kOnThePicture);
        QCOMPARE(g_KeySlots[0].strLabel, std::string("Right Arrow"));
        QCOMPARE(g_KeySlots[5].strLabel, std::string("Ctrl+Shift+F5"));
        QVERIFY(Fake().writes.empty());  // not before Save to Remote
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(SLOT_SAVE));
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Key Value Save Success")});
        QCOMPARE(Fake().writes.size(), size_t{1});
        // Compares the whole block, including the leading byte that no box shows.
        QCOMPARE(Fake().writes[0], kArrows);
    }

    void everyShippedPresetLoads_data()
    {
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("block");
        const profiles::PresetCatalog catalog = ShippedCatalog();
        // A shipped preset that the loader skipped would otherwise just be missing from the rows
        // and go unnoticed.
        QVERIFY(catalog.skipped.empty());
        QVERIFY(!catalog.presets.empty());
        for (const profiles::Preset &preset : catalog.presets) {
            // Copies the bytes into the row, as the catalogue is local and gone when the row runs.
            const QByteArray block(reinterpret_cast<const char *>(preset.profile.block.data()),
                                   static_cast<int>(preset.profile.block.size()));
            QTest::addRow("%s %s", preset.name.c_str(), ModelName(preset.model))
                << QString::fromStdString(MenuTextOf(preset.name)) << int(ModelNumber(preset.model)) << block;
        }
    }
    void everyShippedPresetLoads()
    {
        QFETCH(QString, menuText);
        QFETCH(int, model);
        QFETCH(QByteArray, block);
        auto dlg = OpenWindow(true, model, ShippedCatalog);
        // Boxes that no preset holds, so that each one must change them.
        for (int n = 0; n < kKeyCount; ++n) {
            // Set after the window has opened, so that its start-up cannot overwrite it. Without
            // this filler, a preset equal to what the boxes already held would pass without being
            // applied.
            g_KeySlots[n].keyCode = {0x0F, 0x04};
            g_KeySlots[n].strLabel = "Ctrl+Shift+Alt+A";
        }
        AnswerWith(menuText);
        SendContextMenu(*dlg, QContextMenuEvent::Mouse, kOnThePicture);
        for (int n = 0; n < kKeyCount; ++n) {
            // For n = 0 this reads bytes 1 and 2, for n = 5 bytes 11 and 12. The casts turn
            // QByteArray's char, which may be signed, back into the unsigned bytes of a key code.
            const KeyCode expected{static_cast<uint8_t>(block[1 + 2 * n]), static_cast<uint8_t>(block[2 + 2 * n])};
            QCOMPARE(g_KeySlots[n].keyCode, expected);
            QCOMPARE(g_KeySlots[n].strLabel, KeyCodeText(expected));
        }
    }

    void importRefusesAProfileOfTheOtherModelAndTakesOneOfItsOwn()
    {
        MessageBoxRecorder boxes(IDOK);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString other = folder.filePath(QStringLiteral("px20.json"));
        const QString own = folder.filePath(QStringLiteral("px10.json"));
        // Both files carry the same keys and differ only in their model, so the model alone can
        // decide which is refused. Each QFile closes at the end of its pass, which puts the text
        // on disk before the import reads it.
        for (const auto &[file, model] : {std::pair{other, Model::Px20}, std::pair{own, Model::Px10}}) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(QByteArray::fromStdString(ProfileText(model, kArrows)));
        }
        auto dlg = OpenWindow();
        QString answer = other;
        QList<CVelorinDlg::ProfileDialog> asked;
        // Stands in for the file dialog. It reads answer by reference, so changing that variable
        // is enough to pick the other file for the second import.
        dlg->SetProfileFileChooser([&](CVelorinDlg::ProfileDialog kind, const QString &) -> std::optional<QString> {
            asked << kind;
            return answer;
        });
        const std::vector<KeyCode> before = BoxCodes();
        AnswerWith(QString::fromUtf8("&Import profile\u2026"));
        SendContextMenu(*dlg, QContextMenuEvent::Mouse, kOnThePicture);
        QCOMPARE(asked, QList<CVelorinDlg::ProfileDialog>{CVelorinDlg::ProfileDialog::Import});
        QCOMPARE(boxes.texts.size(), 1);
        // The refusal has to name the file, its model and the connected one, and say that the
        // boxes were left alone.
        for (const char *part : {"px20.json", "PX-20", "PX-10", "Nothing was changed"})
            QVERIFY2(boxes.texts[0].contains(QLatin1String(part)), qPrintable(boxes.texts[0]));
        QCOMPARE(boxes.requests[0].owner, dlg.get());
        QVERIFY(BoxCodes() == before);

        answer = own;
        SendContextMenu(*dlg, QContextMenuEvent::Mouse, kOnThePicture);
        // The count is still 1: the accepted profile raised no message of its own.
        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(g_KeySlots[0].strLabel, std::string("Right Arrow"));
        QVERIFY(Fake().writes.empty());
    }

    void exportWritesWhatTheBoxesShow()
    {
        QTemporaryDir folder;
        auto dlg = OpenWindow();
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(1));
        QTest::keyClick(dlg.get(), Qt::Key_F7);
        const QString file = folder.filePath(QStringLiteral("mine.json"));
        QString suggested;
        dlg->SetProfileFileChooser([&](CVelorinDlg::ProfileDialog, const QString &name) -> std::optional<QString> {
            suggested = name;
            return file;
        });
        AnswerWith(QString::fromUtf8("&Export profile\u2026"));
        SendContextMenu(*dlg, QContextMenuEvent::Mouse, kOnThePicture);
        QCOMPARE(suggested, QStringLiteral("PX-10 keys.json"));
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        // Read back through the importer, so the test depends on the content and not on how the
        // JSON is laid out.
        const profiles::ProfileImport read = profiles::ImportProfile(in.readAll().toStdString());
        QVERIFY2(read.profile, read.error.c_str());
        // The other boxes were not touched and must export the model's defaults. Box 1 has its
        // pair at 1 + 2 * 1 = 3 and 4, so only those two bytes are replaced.
        KeyDataBlock expected = DefaultKeyDataBlock(Model::Px10);
        expected[3] = 0x00;
        expected[4] = 0x40;  // F7 typed into box 1
        QCOMPARE(read.profile->block, expected);
        QCOMPARE(read.profile->model, Model::Px10);
    }
};

// Supplies main() and the QApplication; nothing here has to be set before the application exists.
QTEST_MAIN(TestWindowMenu)
#include "tst_window_menu.moc"
