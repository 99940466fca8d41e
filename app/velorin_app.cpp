#include "velorin_app.h"

#include "res/images.h"
#include "message_box.h"
#include "single_instance.h"
#include "ui_translation.h"
#include "velorin_dlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

namespace {

constexpr int kRaiseTimeoutMs = 2000;

void ShowStartupError(const char *text)
{
    // Before the main window exists: no owner, the error icon.
    ShowMessageBox(nullptr, TranslateUi("CVelorinApp", text), MessageIcon::Error, MessageButtons::Ok);
}

}  // namespace

CVelorinApp::CVelorinApp() = default;

CVelorinApp::~CVelorinApp() = default;

bool CVelorinApp::InitInstance()
{
    // 1. The lock first, so that even a start that fails later is the running copy meanwhile.
    m_hMutex = std::make_unique<SingleInstanceLock>(QString::fromLatin1(kSingleInstanceName),
                                                    SingleInstanceLock::DefaultDirectory());
    if (!m_hMutex->TryAcquire()) {
        // 2. Another copy runs: bring it forward, show nothing, end.
        m_hMutex->AskRunningCopyToRaise(kRaiseTimeoutMs);
        m_hMutex.reset();
        return false;
    }
    QObject::connect(m_hMutex.get(), &SingleInstanceLock::raiseRequested, [this] { BringMainWindowForward(); });

    // 3. Only the program's own directory is searched.
    m_hDovrane = nullptr;
    m_hDovrane = LoadLibraryFromDirectory(QCoreApplication::applicationDirPath().toStdString(), kDovraneFileName);
    if (!m_hDovrane) {
        ShowStartupError(QT_TRANSLATE_NOOP("CVelorinApp", "Can't found m_hDovrane.dll"));
        return false;
    }
    // 4. BindDovrane has shown its own message already.
    if (!BindDovrane()) {
        ShowStartupError(QT_TRANSLATE_NOOP("CVelorinApp", "Can't loading functions of m_hDovrane.dll"));
        return false;
    }
    // 5.-9. Windows-only framework services; the program icon stands in for them.
    QApplication::setWindowIcon(LoadProgramIcon());

    // 10. The main window, run modally; its result is not used.
    {
        const DovraneApi api = Api();
        CVelorinDlg dlg(api);
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }  // 11. The window is gone, and with it the device-notification registration.
    return false;
}

bool CVelorinApp::BindDovrane()
{
    // All ten are looked up, even after one is missing; only they decide.
    // The two optional ones follow and stay null where the library lacks them.
    const bool allFound =
        BindDovraneApi(m_dovrane, [this](const char *name) { return FindLibraryExport(m_hDovrane, name); });
    if (!allFound) {
        ShowStartupError(QT_TRANSLATE_NOOP("CVelorinApp", "Dovrane.dll Load Error!"));
        return false;
    }
    return true;
}

int CVelorinApp::ExitInstance()
{
    if (m_hDovrane) {
        FreeLibraryHandle(m_hDovrane);
        m_hDovrane = nullptr;
    }
    if (m_hMutex) {
        m_hMutex->Release();
        m_hMutex.reset();
    }
    return 0;
}

DovraneApi CVelorinApp::Api() const
{
    return m_dovrane;
}

void CVelorinApp::BringMainWindowForward()
{
    // While a start-up error is still up there is no main window: bring the box forward.
    QWidget *target = m_pMainWnd ? m_pMainWnd : QApplication::activeModalWidget();
    if (target) BringWindowToFront(target);
}

void BringWindowToFront(QWidget *window)
{
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
}
