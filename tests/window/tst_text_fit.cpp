// Every language's texts fit their fixed boxes at the design's fonts: the key
// label ("Unknown") in its box, the no-device text in the window, the
// buttons' captions inside their pictures, the model dialog's label beside
// the preview and its OK in the button, and every message in its box. A text
// that does not fit must be shortened in its .ts file, never cut. The
// buttons' committed pictures must also be what the artwork generator draws
// from today's translations (res/art/regenerate redraws them).
#include "dialog_units.h"
#include "message_box.h"
#include "open_error_message.h"
#include "res/images.h"
#include "res/resource_ids.h"
#include "res/string_table.h"
#include "res/ui_text.h"
#include "res/ui_text_catalog.h"
#include "select_model_dlg.h"
#include "slot_bitmaps.h"
#include "res/slot_layout.h"
#include "ui_translation.h"
#include "velorin_dlg.h"

#include <QFontDatabase>
#include <cstring>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

int Width(const RECT &r)
{
    return r.right - r.left;
}

// Every language, English (the source) first.
QStringList Languages()
{
    QStringList languages{QStringLiteral("en")};
    for (const CatalogLanguage &language : CatalogLanguages())
        languages << QString::fromLatin1(language.name);
    return languages;
}

struct Caption {
    const char *source;
    unsigned bitmap;
    const char *file;
};
constexpr Caption kCaptions[] = {
    {"Restore Defaults", IDB_DEFAULTS, "button_defaults"},
    {"Load from Remote", IDB_LOAD, "button_load"},
    {"Save to Remote", IDB_SAVE, "button_save"},
};

// The texts of the program's message boxes, with the context they are shown in.
QList<QPair<const char *, QByteArray>> MessageTexts()
{
    QList<QPair<const char *, QByteArray>> texts;
    for (unsigned id = IDS_KEY_VALUE_DEFAULT; id < IDS_DEVICE_NOT_FOUND; ++id)
        texts.append(qMakePair("CVelorinDlg", QByteArray(LoadResourceString(id))));
    texts.append(qMakePair("CVelorinDlg", QByteArray(kOpenErrorTemplate)));
    for (const char *text :
         {"Can't found m_hDovrane.dll", "Dovrane.dll Load Error!", "Can't loading functions of m_hDovrane.dll"})
        texts.append(qMakePair("CVelorinApp", QByteArray(text)));
    return texts;
}

}  // namespace

class TestTextFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The faces the artwork generator draws the captions in, as it loads them.
        for (const char *file :
             {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"})
            QVERIFY2(QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0, file);
    }
    void cleanup() { InstallUiTranslation({QStringLiteral("en-US")}); }

    void windowTextsFitTheirBoxes_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : Languages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void windowTextsFitTheirBoxes()
    {
        QFETCH(QString, language);
        InstallUiTranslation({language});
        const RECT &keyBox = kSlotAreas[0];
        const QString unknown = TranslateUi("CVelorinDlg", "Unknown");
        const QFontMetrics label(MakeCellHeightFont(18));
        QVERIFY2(label.horizontalAdvance(unknown) <= Width(keyBox), qPrintable(unknown));
        const QString noDevice = TranslateUi("CVelorinDlg", LoadResourceString(IDS_DEVICE_NOT_FOUND));
        const QFontMetrics message(MakeCellHeightFont(30));
        QVERIFY2(message.horizontalAdvance(noDevice) <= CVelorinDlg::kClientWidth, qPrintable(noDevice));
        // Above the buttons' bar, which starts at the buttons' top.
        QVERIFY(message.height() <= kSlotAreas[SLOT_DEFAULTS].top);
        // Every key's name alone fits a box; a long combination is cut, as in English.
        for (const CatalogLanguage &table : CatalogLanguages()) {
            for (size_t i = 0; i < table.count; ++i) {
                if (std::strcmp(table.entries[i].context, "KeyName") != 0) continue;
                const QString name = TranslateLabel(table.entries[i].source);
                QVERIFY2(label.horizontalAdvance(name) <= Width(keyBox), qPrintable(name));
            }
        }
    }

    void buttonCaptionsFitInsideTheirPictures_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("caption");
        for (const QString &language : Languages())
            for (int i = 0; i < int(std::size(kCaptions)); ++i)
                QTest::addRow("%s %s", qPrintable(language), kCaptions[i].file) << language << i;
    }
    void buttonCaptionsFitInsideTheirPictures()
    {
        QFETCH(QString, language);
        QFETCH(int, caption);
        const Caption &c = kCaptions[caption];
        const QString text = language == QLatin1String("en")
                                 ? QString::fromLatin1(c.source)
                                 : QString::fromUtf8(CatalogText(language.toStdString(), "CVelorinDlg", c.source));
        const int room = Width(kSlotAreas[SLOT_DEFAULTS]) - 2 * art::kButtonCaptionMargin;
        const int width = QFontMetrics(art::buttonCaptionFont()).horizontalAdvance(text);
        QVERIFY2(
            width <= room,
            qPrintable(QStringLiteral("'%1' is %2 px, the button has room for %3").arg(text).arg(width).arg(room)));
        // What the program shows is what the generator draws from this caption today.
        InstallUiTranslation({language});
        for (bool pressed : {false, true}) {
            const QImage shown = LoadResourceBitmap(c.bitmap + (pressed ? 1 : 0));
            const QImage drawn = art::drawButton(text, pressed).convertToFormat(shown.format());
            QVERIFY2(shown == drawn, qPrintable(QStringLiteral("the %1 picture of '%2' is not what res/art/regenerate "
                                                               "draws now")
                                                    .arg(pressed ? "pressed" : "normal", text)));
        }
    }

    void modelDialogTextsFitTheirControls_data() { windowTextsFitTheirBoxes_data(); }
    void modelDialogTextsFitTheirControls()
    {
        QFETCH(QString, language);
        InstallUiTranslation({language});
        CSelectModelDlg dialog;
        const QLabel *label = dialog.m_selectLabel;
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
        // The label may grow to the right, but not under the preview.
        QVERIFY2(label->geometry().right() < dialog.m_previewFrame->geometry().left(), qPrintable(label->text()));
        const QPushButton *ok = dialog.m_okButton;
        // A push button's frame takes a few pixels on each side.
        QVERIFY2(QFontMetrics(ok->font()).horizontalAdvance(ok->text()) + 2 * 6 <= ok->width(), qPrintable(ok->text()));
    }

    void messagesFitTheirBoxes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QByteArray>("source");
        for (const QString &language : Languages())
            for (const auto &[context, source] : MessageTexts())
                QTest::addRow("%s %s", qPrintable(language), source.constData()) << language << context << source;
    }
    void messagesFitTheirBoxes()
    {
        QFETCH(QString, language);
        QFETCH(QString, context);
        QFETCH(QByteArray, source);
        InstallUiTranslation({language});
        const QString text = QCoreApplication::translate(context.toLatin1().constData(), source.constData());
        QMessageBox box(QMessageBox::Question, QStringLiteral("Velorin"), text, QMessageBox::Yes | QMessageBox::No);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        // Shown whole: the label has the room its text asks for, and the box fits the screen.
        QVERIFY2(label->width() >= label->minimumSizeHint().width(), qPrintable(text));
        QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(text));
        QVERIFY(box.frameGeometry().width() <= box.screen()->availableGeometry().width());
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_text_fit.moc"
