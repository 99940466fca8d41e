/*
 * Gives window tests a fake device API, an opened dialog, answers to message boxes and pixel
 * checks. WindowTestApi puts a recorder in front of the fake's registration call, and the recorder
 * keeps the window in g_window before passing it on. RegisteredWindow then returns it, until
 * ResetWindowTestState clears it.
 */
#include "window_fixture.h"

#include "dialog_host.h"
#include "key_slots.h"
#include "res/images.h"

namespace {

DOVRANE_WINDOW g_window = nullptr;
PFN_RegisterDeviceNotify g_fakeRegister = nullptr;

void RecordingRegisterDeviceNotify(DOVRANE_WINDOW window)
{
    g_window = window;
    g_fakeRegister(window);
}

}  // namespace

DovraneApi WindowTestApi()
{
    DovraneApi api = FakeDovraneApi();
    // Saved before the entry is replaced; in the other order the recorder would call itself
    // without end.
    g_fakeRegister = api.RegisterDeviceNotify;
    api.RegisterDeviceNotify = RecordingRegisterDeviceNotify;
    return api;
}

std::unique_ptr<CVelorinDlg> OpenVelorinWindow(DovraneApi &api)
{
    auto dlg = std::make_unique<CVelorinDlg>(api);
    dlg->OnInitDialog();
    return dlg;
}

DOVRANE_WINDOW RegisteredWindow()
{
    return g_window;
}

void ResetWindowTestState()
{
    ResetFake();
    ResetKeySlots();  // with the pictures a window left
    g_window = nullptr;
}

MessageBoxRecorder::MessageBoxRecorder(int answer)
{
    // The hook holds this, so the recorder must stay at one address until its destructor clears
    // the hook.
    SetMessageBoxHook([this, answer](const MessageBoxRequest &request) {
        texts << request.text;
        requests << request;
        return answer;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    SetMessageBoxHook({});
}

QImage KeyedResourceImage(unsigned id)
{
    // Keyed here on its own, so a fault in the program's keying cannot hide.
    QImage image = LoadResourceBitmap(id).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 255)) image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return image;
}

bool ShowsPictureAt(const QImage &screen, const QImage &picture, QPoint origin, const QImage &under, QRect part)
{
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb drawn = picture.pixel(x, y);
            // With origin (10, 20), picture pixel (2, 3) is checked at (12, 23), in screen and
            // under alike. An empty part compares nothing and gives true.
            const QPoint at = origin + QPoint(x, y);
            const QRgb expected = qAlpha(drawn) == 0 ? under.pixel(at) : drawn;
            if ((screen.pixel(at) & 0xFFFFFF) != (expected & 0xFFFFFF)) return false;
        }
    }
    return true;
}
