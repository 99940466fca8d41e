// The Qt program in the user's language: the translations compiled from the
// .ts files say what the catalog (the Windows program's) says, and the
// language chosen at start reaches the window, its message boxes, the model
// dialog, the buttons' pictures and Qt's own standard buttons.
#include "res/images.h"
#include "res/resource_ids.h"
#include "res/ui_text.h"
#include "res/ui_text_catalog.h"
#include "select_model_dlg.h"
#include "ui_translation.h"
#include "velorin_dlg.h"
#include "window_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

namespace {

// Middle of a slot's rectangle in the window's own coordinates, where the simulated clicks land.
QPoint Centre(int slot)
{
    const RECT &r = g_KeySlots[slot].rcArea;
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

}  // namespace

// Each test starts from a fresh fake device and ends with English installed again. The catalog is
// the reference for the compiled files, and the window tests then check what a chosen language
// changes.
class TestTranslations : public QObject {
    Q_OBJECT

    DovraneApi m_api;

private slots:
    void init()
    {
        ResetWindowTestState();
        m_api = WindowTestApi();
    }
    // The installed language outlives a test's own objects, so English is put back here; otherwise
    // the next test would start in the last row's language.
    void cleanup()
    {
        InstallUiTranslation({QStringLiteral("en-US")});
        ResetWindowTestState();
    }

    void compiledTranslationsSayWhatTheCatalogSays_data()
    {
        QTest::addColumn<QString>("language");
        for (const CatalogLanguage &language : CatalogLanguages())
            QTest::newRow(language.name) << QString::fromLatin1(language.name);
    }
    void compiledTranslationsSayWhatTheCatalogSays()
    {
        QFETCH(QString, language);
        QTranslator translator;
        // Called before the load, which reads from the resource path :/i18n.
        InitVelorinResources();
        QVERIFY(translator.load(QStringLiteral("velorin_") + language, QStringLiteral(":/i18n")));
        for (const CatalogLanguage &table : CatalogLanguages()) {
            // The tables of the other languages are skipped; this row compares its own table with
            // its own compiled file.
            if (language != QLatin1String(table.name)) continue;
            // An empty table would let the loop below pass without comparing anything.
            QVERIFY(table.count > 0);
            for (size_t i = 0; i < table.count; ++i) {
                const CatalogEntry &entry = table.entries[i];
                // A source the compiled file lacks comes back as a null string, so it fails
                // against any catalog text that is not empty.
                QCOMPARE(translator.translate(entry.context, entry.source), QString::fromUtf8(entry.text));
            }
        }
    }

    void languageReachesEveryText_data()
    {
        // The system's languages in order of preference, as they are handed to
        // InstallUiTranslation; "chosen" is the short name expected back, empty when the English
        // source texts stay.
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("dialogTitle");
        QTest::addColumn<QString>("selectLabel");
        QTest::addColumn<QString>("okButton");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("qtNo");  // Qt's own "No" of a Yes/No box
        QTest::addColumn<QString>("combination");  // Ctrl+Shift+Page Up
        QTest::newRow("German") << QStringList{"de-DE"} << "de"
                                << "Modellauswahl"
                                << "Modell w\u00e4hlen"
                                << "OK"
                                << "Tastenbelegung gespeichert"
                                << "&Nein"
                                << "Strg+Umschalt+Bild auf";
        // Swedish has no translation here, so the next language in the list is taken instead of
        // falling straight back to English.
        QTest::newRow("Spanish after an untranslated one") << QStringList{"sv-SE", "es-ES"} << "es"
                                                           << "Selecci\u00f3n de modelo"
                                                           << "Elija el modelo"
                                                           << "Aceptar"
                                                           << "Teclas guardadas"
                                                           << "&No"
                                                           << "Ctrl+May\u00fas+Re P\u00e1g";
        // The system's tag names script and region, the translation is named zh_CN. The key names
        // in the combination stay as in English.
        QTest::newRow("Simplified Chinese") << QStringList{"zh-Hans-CN"} << "zh_CN"
                                            << "\u578b\u53f7\u9009\u62e9"
                                            << "\u8bf7\u9009\u62e9\u578b\u53f7"
                                            << "\u786e\u5b9a"
                                            << "\u6309\u952e\u5df2\u4fdd\u5b58"
                                            << "\u5426(&N)"
                                            << "Ctrl+Shift+Page Up";
        QTest::newRow("untranslated: English") << QStringList{"sv-SE"} << ""
                                               << "Model Selection"
                                               << "Select Model"
                                               << "OK"
                                               << "Key Value Save Success"
                                               << "&No"
                                               << "Ctrl+Shift+Page Up";
    }
    void languageReachesEveryText()
    {
        QFETCH(QStringList, system);
        QFETCH(QString, chosen);
        // The returned name and the one UiLanguage() reports afterwards must agree.
        QCOMPARE(InstallUiTranslation(system), chosen);
        QCOMPARE(QString::fromStdString(UiLanguage()), chosen);

        // Built after the translation is installed, so its texts are looked up in the new
        // language.
        CSelectModelDlg dialog;
        QTEST(dialog.windowTitle(), "dialogTitle");
        QTEST(dialog.m_selectLabel->text(), "selectLabel");
        QTEST(dialog.m_okButton->text(), "okButton");
        // Asks for the text in Qt's own context for standard buttons, which the program's catalog
        // does not supply by itself: Qt's translation has to be installed too.
        QTEST(QCoreApplication::translate("QPlatformTheme", "&No"), "qtNo");

        // A save through the window's own logic shows its box in the language.
        Fake().Plug(0);
        // Stands in for the real boxes and answers OK, so the save below does not wait for a
        // person. If no box appeared, value(0) gives an empty string and the comparison fails
        // instead of reading past the list.
        MessageBoxRecorder boxes(IDOK);
        CVelorinDlg dlg(m_api);
        dlg.OnInitDialog();
        QTest::mouseClick(&dlg, Qt::LeftButton, {}, Centre(SLOT_SAVE));
        QTEST(boxes.texts.value(0), "saved");
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Velorin v1.0 Beta"));  // the product's name stays
        // The keys' names in a combination are the language's; the slot keeps the table's.
        QTEST(TranslateLabel("Ctrl+Shift+Page Up"), "combination");

        // The buttons' captions are part of their pictures: the language's own.
        const QImage shown = LoadResourceBitmap(IDB_SAVE_PRESSED);
        // The English pictures lie directly in the images folder, a translation's in a subfolder
        // of its name: "de" gives de/button_save_pressed.png.
        const QString folder = chosen.isEmpty() ? QString() : chosen + QLatin1Char('/');
        const QImage drawn(QStringLiteral(VELORIN_IMAGES_DIR "/") + folder + QStringLiteral("button_save_pressed.png"));
        QVERIFY(!drawn.isNull());
        // Both sides need one pixel format, because QImage treats images of different formats as
        // unequal.
        QCOMPARE(shown, drawn.convertToFormat(shown.format()));
        const QImage english(QStringLiteral(VELORIN_IMAGES_DIR "/button_save_pressed.png"));
        // The picture equals the English one exactly when no translation was chosen. This catches
        // a language whose picture is merely a copy of the English button.
        QCOMPARE(shown == english.convertToFormat(shown.format()), chosen.isEmpty());
    }

    // The open error's code and place fill the translation; English keeps its exact text.
    void openErrorIsFilledIn_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << "en"
                                 << "CVelorinDlg::DeviceChangeProc-IsOpenDevice Error(Code=13)!\n";
        QTest::newRow("German") << "de"
                                << "CVelorinDlg::DeviceChangeProc-IsOpenDevice-Fehler (Code=13)!";
        // The word for "error" moves in front of the place here, so the filling must follow the
        // translated template and not the English word order.
        QTest::newRow("Polish") << "pl"
                                << "B\u0142\u0105d CVelorinDlg::DeviceChangeProc-IsOpenDevice (kod=13)!";
    }
    void openErrorIsFilledIn()
    {
        QFETCH(QString, language);
        InstallUiTranslation({language});
        // The remote is present but refuses to open with code 13, so the check at start raises the
        // box while OnInitDialog runs. The recorder has to exist before that call.
        Fake().Plug(0);
        Fake().failOpen = true;
        Fake().openErrorCode = 13;
        MessageBoxRecorder boxes(IDOK);
        CVelorinDlg dlg(m_api);
        dlg.OnInitDialog();
        QTEST(boxes.texts.value(0), "text");
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
