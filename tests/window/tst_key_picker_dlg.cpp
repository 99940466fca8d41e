// The key picker dialog on its own: where it starts, the search, the preview
// of what OK stores, and moving through the list from the search field.
#include "key_picker_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Reads the rows in list order, so it tests both the filter and the order. It counts rows through
// count(), which includes hidden ones, so the search has to take rows out of the list for the
// expected names to match.
QStringList Shown(const KeyPickerDlg &dlg)
{
    QStringList names;
    for (int i = 0; i < dlg.m_keys->count(); ++i)
        names << dlg.m_keys->item(i)->text();
    return names;
}

bool OkEnabled(const KeyPickerDlg &dlg)
{
    return dlg.m_buttons->button(QDialogButtonBox::Ok)->isEnabled();
}

}  // namespace

// Each test builds the dialog from a starting combination, works its widgets directly and reads
// the result from the preview, the OK button or Picked(). Only the walk through the list shows the
// dialog; the others run on one that was built but never opened.
class TestKeyPickerDlg : public QObject {
    Q_OBJECT

private slots:
    void startsFromTheBox_data()
    {
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("usage");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("preview");
        // The modifier byte is a set of bits: 0x03 is Ctrl (0x01) plus Shift (0x02), and 0x3E is
        // the keyboard usage of F5.
        QTest::newRow("Ctrl+Shift+F5") << 0x03 << 0x3E << "F5"
                                       << "Ctrl+Shift+F5";
        // 0x09 is Ctrl (0x01) plus the Windows bit (0x08). The dialog has no tick checked here for
        // that bit; with no usage beside it, it comes back as the list's "Windows key" entry.
        QTest::newRow("Ctrl+Windows key") << 0x09 << 0x00 << "Windows key"
                                          << "Ctrl+Windows key";
        QTest::newRow("Alt alone") << 0x04 << 0x00 << "(no key)"
                                   << "Alt";
        QTest::newRow("empty") << 0x00 << 0x00 << "(no key)"
                               << "(nothing)";
    }
    void startsFromTheBox()
    {
        QFETCH(int, mods);
        QFETCH(int, usage);
        QFETCH(QString, current);
        QFETCH(QString, preview);
        KeyPickerDlg dlg(PickedFromKeyCode(KeyCode{uint8_t(mods), uint8_t(usage)}), "Key 1", nullptr);
        QCOMPARE(dlg.m_ctrl->isChecked(), (mods & KC_CTRL) != 0);
        QCOMPARE(dlg.m_shift->isChecked(), (mods & KC_SHIFT) != 0);
        QCOMPARE(dlg.m_alt->isChecked(), (mods & KC_ALT) != 0);
        // Checked before the text is read, because currentItem() is null when no row is current.
        // Even an empty box must start on a row, "(no key)".
        QVERIFY(dlg.m_keys->currentItem() != nullptr);
        QCOMPARE(dlg.m_keys->currentItem()->text(), current);
        QCOMPARE(dlg.m_preview->text(), preview);
        QCOMPARE(OkEnabled(dlg), preview != "(nothing)");
        // The extra row is "(no key)", which PickerKeys() does not contain.
        QCOMPARE(dlg.m_keys->count(), int(PickerKeys().size()) + 1);
    }

    void searchNarrowsTheListAndPicksAMatch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("preview");  // Ctrl ticked, B picked before the search
        // B does not contain "arrow", so the first match takes its place as the picked key and the
        // ticked Ctrl stays.
        QTest::newRow("arrow") << "arrow" << QStringList{"Left Arrow", "Up Arrow", "Right Arrow", "Down Arrow"}
                               << "Ctrl+Left Arrow";
        // The text may stand anywhere in a name, which is why Tab is listed. B is still among the
        // matches and so stays picked.
        QTest::newRow("keeps a picked key that still matches")
            << "b" << QStringList{"B", "Backspace", "Tab"} << "Ctrl+B";
        // Capitals typed on purpose: the match ignores case.
        QTest::newRow("windows") << "WIN" << QStringList{"Windows key"} << "Ctrl+Windows key";
        // With no row left the key drops out of the combination, but Ctrl alone can still be
        // stored, so OK stays enabled. "(no key)" is filtered away too.
        QTest::newRow("nothing matches") << "zzz" << QStringList{} << "Ctrl";
    }
    void searchNarrowsTheListAndPicksAMatch()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        QFETCH(QString, preview);
        // The picker holds Windows virtual-key codes, here 0x42 for B, and not the usages a key
        // code carries. PickedFromKeyCode translates between them in the first test.
        KeyPickerDlg dlg(PickedCombination{true, false, false, 0x42}, "Key 1", nullptr);
        QTest::keyClicks(dlg.m_search, search);
        QCOMPARE(Shown(dlg), shown);
        QCOMPARE(dlg.m_preview->text(), preview);
        // The preview must describe exactly what Picked() hands to the caller, so the two are
        // compared through the same text.
        QCOMPARE(QString::fromLatin1(PickedText(dlg.Picked()).c_str()), preview);
        QVERIFY(OkEnabled(dlg));
        // Clearing the search shows everything again, "(no key)" first.
        dlg.m_search->clear();
        QCOMPARE(dlg.m_keys->item(0)->text(), QString("(no key)"));
        QCOMPARE(dlg.m_keys->count(), int(PickerKeys().size()) + 1);
    }

    void nothingToStoreDisablesOk()
    {
        // Key 0 means no key, so the ticks alone decide whether there is anything to store.
        KeyPickerDlg dlg(PickedCombination{true, false, false, 0}, "Key 1", nullptr);
        QVERIFY(OkEnabled(dlg));
        dlg.m_ctrl->setChecked(false);
        QVERIFY(!OkEnabled(dlg));
        QCOMPARE(dlg.m_preview->text(), QString("(nothing)"));
        dlg.m_alt->setChecked(true);
        QVERIFY(OkEnabled(dlg));
        QCOMPARE(dlg.m_preview->text(), QString("Alt"));
    }

    void upAndDownInTheSearchWalkTheList()
    {
        KeyPickerDlg dlg(PickedCombination{}, "Key 1", nullptr);
        dlg.show();
        // The focus check further down needs a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::keyClicks(dlg.m_search, "num");
        QCOMPARE(dlg.m_keys->currentItem()->text(), QString("Num *"));
        // The arrow key goes to the search field, yet the list's current row moves. The text and
        // the focus must stay in the field so that typing can go on.
        QTest::keyClick(dlg.m_search, Qt::Key_Down);
        QCOMPARE(dlg.m_keys->currentItem()->text(), QString("Num +"));
        QTest::keyClick(dlg.m_search, Qt::Key_Up);
        QCOMPARE(dlg.m_keys->currentItem()->text(), QString("Num *"));
        QCOMPARE(dlg.m_search->text(), QString("num"));
        QVERIFY(dlg.m_search->hasFocus());
        // Return in the search field accepts the dialog with the row the arrows left current: "Num
        // *", virtual key 0x6A, with no modifiers.
        QTest::keyClick(dlg.m_search, Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.Picked(), (PickedCombination{false, false, false, 0x6A}));
    }
};

QTEST_MAIN(TestKeyPickerDlg)
#include "tst_key_picker_dlg.moc"
