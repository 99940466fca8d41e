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

}  // namespace

CVelorinApp::CVelorinApp() = default;

CVelorinApp::~CVelorinApp() = default;

bool CVelorinApp::InitInstance()
{
    return RunProgramStart(*this, m_dovrane);
}

bool CVelorinApp::BindDovrane()
{
    return BindDovraneReporting(*this, m_dovrane);
}

int CVelorinApp::ExitInstance()
{
    return FinishProgram(*this);
}

bool CVelorinApp::TakeSingleInstanceLock()
{
    m_hMutex = std::make_unique<SingleInstanceLock>(QString::fromLatin1(kSingleInstanceName),
                                                    SingleInstanceLock::DefaultDirectory());
    if (!m_hMutex->TryAcquire()) {
        m_hMutex->AskRunningCopyToRaise(kRaiseTimeoutMs);
        m_hMutex.reset();
        return false;
    }
    QObject::connect(m_hMutex.get(), &SingleInstanceLock::raiseRequested, [this] { BringMainWindowForward(); });
    return true;
}

bool CVelorinApp::LoadDovrane()
{
    // Only the program's own directory is searched.
    m_hDovrane = nullptr;
    m_hDovrane = LoadLibraryFromDirectory(QCoreApplication::applicationDirPath().toStdString(), kDovraneFileName);
    return m_hDovrane != nullptr;
}

void *CVelorinApp::FindDovraneExport(const char *name)
{
    return FindLibraryExport(m_hDovrane, name);
}

void CVelorinApp::ShowStartupError(const char *text)
{
    // In the user's language (installed by main before the start).
    ShowMessageBox(nullptr, TranslateUi("CVelorinApp", text), MessageIcon::Error, MessageButtons::Ok);
}

void CVelorinApp::PrepareServices()
{
    // Windows' framework services have no counterpart here; the program icon stands in for them.
    QApplication::setWindowIcon(LoadProgramIcon());
}

void CVelorinApp::RunMainWindow(const DovraneApi &api)
{
    CVelorinDlg dlg(api);
    m_pMainWnd = &dlg;
    dlg.DoModal();  // its result is not used
    m_pMainWnd = nullptr;
}

void CVelorinApp::UnloadDovrane()
{
    if (!m_hDovrane) return;
    FreeLibraryHandle(m_hDovrane);
    m_hDovrane = nullptr;
}

void CVelorinApp::ReleaseSingleInstanceLock()
{
    if (!m_hMutex) return;
    m_hMutex->Release();
    m_hMutex.reset();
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
