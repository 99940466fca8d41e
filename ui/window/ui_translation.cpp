/*
 * Installs the translators for the chosen interface language and looks texts up through them.
 * InstallUiTranslation replaces what an earlier call installed. The lookups go through
 * QCoreApplication::translate, so they follow the latest install and give back the source text
 * where no translation exists.
 */
#include "ui_translation.h"

#include "res/images.h"
#include "res/ui_text.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

// QCoreApplication does not own an installed translator, so these pointers keep both alive while
// in use.
struct InstalledTranslators {
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
};

InstalledTranslators &Installed()
{
    static InstalledTranslators translators;
    return translators;
}

void Remove(std::unique_ptr<QTranslator> &translator)
{
    if (translator) QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

std::unique_ptr<QTranslator> Load(const QString &file, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    // Null means nothing was installed; InstallUiTranslation then tries a second name for Qt's
    // texts.
    if (!translator->load(file, folder)) return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

}  // namespace

QString InstallUiTranslation(const QStringList &preferred)
{
    const QStringList languages = preferred.isEmpty() ? QLocale::system().uiLanguages() : preferred;
    std::vector<std::string> names;
    for (const QString &language : languages)
        names.push_back(language.toStdString());
    const std::string chosen = ChooseUiLanguage(names);
    SetUiLanguage(chosen);

    InstalledTranslators &installed = Installed();
    // The old pair goes before the empty check, so a switch to English leaves neither installed.
    Remove(installed.program);
    Remove(installed.qt);
    if (chosen.empty()) return {};
    InitVelorinResources();
    const QString name = QString::fromStdString(chosen);
    installed.program = Load(QStringLiteral("velorin_") + name, QStringLiteral(":/i18n"));
    // Qt's own texts (Yes, No, OK) come with Qt's translations, where the system has them.
    installed.qt = Load(QStringLiteral("qtbase_") + name, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // If qtbase_pt_BR does not load, the part before the first underscore gives qtbase_pt.
    if (!installed.qt && name.contains(QLatin1Char('_')))
        installed.qt = Load(QStringLiteral("qtbase_") + name.section(QLatin1Char('_'), 0, 0),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return name;
}

QString TranslateLabel(const std::string &label)
{
    const QString fixed = TranslateUi("CVelorinDlg", label);
    // An unchanged text counts as untranslated, so the label goes on to TranslateCombination.
    if (fixed != QString::fromStdString(label)) return fixed;
    return QString::fromStdString(TranslateCombination(label, [](const std::string &name) {
        return QCoreApplication::translate("KeyName", name.c_str()).toStdString();
    }));
}

QString TranslateUi(const char *context, const std::string &source)
{
    return QCoreApplication::translate(context, source.c_str());
}
