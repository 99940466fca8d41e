#include "velorin_dlg.h"

#include "res/picture_scale.h"
#include "res/images.h"
#include "box_announcement.h"
#include "desktop_keyboard.h"
#include "key_capture_filter.h"
#include "key_event_translate.h"
#include "message_box.h"
#include "qt_notify_window.h"
#include "region_accessible.h"
#include "region_focus.h"
#include "res/resource_ids.h"
#include "select_model_dlg.h"
#include "window_scene.h"
#include "slot_bitmap.h"
#include "ui_translation.h"
#include "virtual_keys.h"
#include "wayland_keymap_watch.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kIconSize = 32;  // SM_CXICON / SM_CYICON

POINT ToPoint(const QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    return POINT{p.x(), p.y()};
}

}  // namespace

QFont MakeCellHeightFont(int cellHeight)
{
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    // A positive height names the whole character cell, not the em: the
    // largest em (at least 2 pixels) whose ascent + descent fits. The cell
    // grows with the em, so the search starts near the usual em share of a
    // cell and steps from there: each size looked at is a font engine made,
    // two or three at start-up instead of one per pixel down from the top.
    const auto fits = [&font, cellHeight](int pixels) {
        font.setPixelSize(pixels);
        return QFontMetrics(font).height() <= cellHeight;
    };
    constexpr int kSmallest = 2;
    int pixels = std::clamp(cellHeight * 5 / 6, kSmallest, std::max(cellHeight, kSmallest));
    if (fits(pixels)) {
        while (pixels < cellHeight && fits(pixels + 1))
            ++pixels;
    } else {
        while (pixels > kSmallest && !fits(pixels - 1))
            --pixels;
        pixels = std::max(pixels - 1, kSmallest);
    }
    font.setPixelSize(pixels);
    return font;
}

CVelorinDlg::CVelorinDlg(const DovraneApi &api, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_api(api), m_core(api, *this), m_hIcon(LoadProgramIcon())
{
    InitVelorinResources();
    InstallRegionAccessibility();
    setWindowTitle(QStringLiteral("Velorin"));
    setWindowTitle(QString::fromLatin1(kStartTitle));
    setFixedSize(kClientWidth, kClientHeight);
    m_keyboardHint = new QLabel(this);
    m_keyboardHint->setWordWrap(true);
    m_keyboardHint->setMargin(4);
    m_keyboardHint->setAutoFillBackground(true);
    m_keyboardHint->setStyleSheet(QStringLiteral("background: #ffffe1; color: black; border-bottom: 1px solid gray;"));
    // A note to read: clicks pass through it to the picture below.
    m_keyboardHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_keyboardHint->setFocusPolicy(Qt::NoFocus);
    m_keyboardHint->hide();
    m_profileFolder = QDir::homePath();
    m_flashTimer = new QTimer(this);
    m_flashTimer->setSingleShot(true);
    connect(m_flashTimer, &QTimer::timeout, this, [this] { m_core.OnFlashTimer(); });
    m_notifyWindow = std::make_unique<QtNotifyWindow>(
        [this](uint32_t eventType, const void *eventData) { m_core.OnDeviceChange(eventType, eventData); });
}

CVelorinDlg::~CVelorinDlg()
{
    if (!m_bDestroyed && m_core.IsRegistered()) OnDestroy();
    m_desktopKeyboard.reset();  // gives the keyboard back on every way out
    m_keyFilter.reset();
    DeleteSlotBitmaps();
    m_pBackground.reset();
    // The registration goes before the library can be unloaded.
    m_core.UnRegisterDeviceNotify();
}

bool CVelorinDlg::OnInitDialog()
{
    return m_core.OnInitDialog();
}

void CVelorinDlg::PrepareWindow()
{
    setWindowIcon(m_hIcon);
    m_keymapWatch = WaylandKeymapWatch::Start();
    m_keyFilter = std::make_unique<KeyCaptureFilter>(
        this,
        [this](const QKeyEvent &event) {
            return TranslateKeyEvent(event, CurrentKeyEventSource(),
                                     m_keymapWatch ? &m_keymapWatch->Keymap() : nullptr);
        },
        [this](const KeyMessage &msg) { return m_core.PreTranslateMessage(msg); });
    if (!m_makeDesktopKeyboard) m_makeDesktopKeyboard = MakeDesktopKeyboard;
    m_desktopKeyboard = m_makeDesktopKeyboard(this, [this](const QString &hint) { ShowKeyboardHint(hint); });
}

DOVRANE_WINDOW CVelorinDlg::DeviceNotifyWindow()
{
    return m_notifyWindow->Handle();
}

void CVelorinDlg::CreateFonts()
{
    m_fontLabel = MakeCellHeightFont(SceneFontCellHeight(SceneFont::Label));
    m_fontMessage = MakeCellHeightFont(SceneFontCellHeight(SceneFont::Message));
}

void CVelorinDlg::ShowWindowFitted()
{
    FitWindowToBackground();
}

void CVelorinDlg::LoadSlotPictures()
{
    m_pictureScale = PictureScaleForRatio(devicePixelRatioF());
    LoadSlotBitmaps(m_pictureScale);
}

void CVelorinDlg::SetTitle(const char *title)
{
    setWindowTitle(QString::fromLatin1(title));
}

int CVelorinDlg::DoModal()
{
    bool finished = false;
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, [&finished, &loop] {
        finished = true;
        loop.quit();
    });
    OnInitDialog();
    if (!finished) loop.exec();
    OnDestroy();
    return result() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CVelorinDlg::OnDestroy()
{
    if (m_bDestroyed) return;
    m_bDestroyed = true;
    if (m_desktopKeyboard) m_desktopKeyboard->Release();
    hide();
    m_keyFilter.reset();
    m_keymapWatch.reset();
    m_pBackground.reset();
    m_api.CloseDevice();
}

void CVelorinDlg::FitWindowToBackground()
{
    // Only the picture's size is needed: the header gives it without the cost of
    // decoding a picture that LoadBackground decodes again when a remote shows.
    const QSize pictureSize = ResourceBitmapSize(IDB_BACKGROUND_PX10);
    const QSize size = pictureSize.isValid() ? pictureSize : QSize(kClientWidth, kClientHeight);
    setFixedSize(size);  // the client area is the picture; the frame is the window manager's
    if (!m_core.m_bInitDone) CentreOnScreen();
    show();
    raise();
}

void CVelorinDlg::CentreOnScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QRect frame = frameGeometry();
    move(available.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void CVelorinDlg::FollowScreenDensity()
{
    // Moved to a screen of another density, or the screen's scale changed: the
    // pictures come from the set for it. They keep their size in the design's
    // pixels, so the layout stays as it is.
    const int scale = PictureScaleForRatio(devicePixelRatioF());
    if (scale == m_pictureScale || !m_core.m_bInitDone) return;
    m_pictureScale = scale;
    ReloadSlotPictures(scale);
    const int state = m_core.m_nDisplayState;
    if (state == DISPLAY_PX10 || state == DISPLAY_PX20) {
        const unsigned id = state == DISPLAY_PX10 ? IDB_BACKGROUND_PX10 : IDB_BACKGROUND_PX20;
        m_pBackground = std::make_unique<QPixmap>(QPixmap::fromImage(LoadResourceBitmap(id, scale)));
    }
}

void CVelorinDlg::LoadBackground(int nState)
{
    m_pBackground.reset();
    if (nState == DISPLAY_PX10 || nState == DISPLAY_PX20) {
        const unsigned id = nState == DISPLAY_PX10 ? IDB_BACKGROUND_PX10 : IDB_BACKGROUND_PX20;
        m_pBackground = std::make_unique<QPixmap>(QPixmap::fromImage(LoadResourceBitmap(id, m_pictureScale)));
    }
    update();
}

void CVelorinDlg::Invalidate()
{
    update();
}

int CVelorinDlg::MessageBox(const std::string &text, MessageBoxKind kind)
{
    const ModalScope modal(*this);
    const bool yesNo = kind == MessageBoxKind::YesNo;
    return ShowMessageBox(this, QString::fromStdString(text), yesNo ? MessageIcon::Question : MessageIcon::Exclamation,
                          yesNo ? MessageButtons::YesNo : MessageButtons::Ok);
}

std::string CVelorinDlg::Translate(const std::string &text)
{
    return TranslateUi("CVelorinDlg", text).toStdString();
}

Model CVelorinDlg::RunSelectModelDialog()
{
    const ModalScope modal(*this);
    CSelectModelDlg dlg(this);
    // Announced from inside the dialog's own loop, once it is up.
    QTimer::singleShot(0, &dlg, [this, &dlg] { emit selectModelDialogShown(&dlg); });
    dlg.DoModal();
    return dlg.m_nSelModel;
}

void CVelorinDlg::OnCaptureActiveChanged(bool active)
{
    if (!active) m_keyboardHint->hide();
    UpdateDesktopKeyboard();
}

void CVelorinDlg::StartFlashTimer(int milliseconds)
{
    m_flashTimer->start(milliseconds);
}

void CVelorinDlg::AnnounceFlash(int slot, const std::string &text)
{
    m_lastFlashAnnouncement = QString::fromStdString(text);
    AnnounceBoxAnswered(this, slot);
}

void CVelorinDlg::OnRegionFocusChanged(int region)
{
    NotifyRegionFocused(this, m_nAccessibleFocus, region);
    m_nAccessibleFocus = region;
}

void CVelorinDlg::OnRegionNameChanged(int region)
{
    NotifyRegionNameChanged(this, region);
}

void CVelorinDlg::ClickRegion(int region)
{
    if (region < 0 || region >= kSlotCount) return;
    const RECT &r = g_KeySlots[region].rcArea;
    const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    m_core.OnLButtonDown(centre);
    m_core.OnLButtonUp(centre);
}

void CVelorinDlg::RunModal(const std::function<void()> &body)
{
    const ModalScope modal(*this);
    body();
}

void CVelorinDlg::SetDesktopKeyboardFactory(DesktopKeyboardFactory factory)
{
    m_makeDesktopKeyboard = std::move(factory);
}

void CVelorinDlg::UpdateDesktopKeyboard()
{
    if (!m_desktopKeyboard) return;
    const bool wanted =
        m_core.IsCaptureActive() && !m_bDestroyed && m_nModal == 0 && isVisible() && !isMinimized() && isActiveWindow();
    if (wanted)
        m_desktopKeyboard->Take();
    else
        m_desktopKeyboard->Release();
}

void CVelorinDlg::ShowKeyboardHint(const QString &text)
{
    m_keyboardHint->setText(text);
    m_keyboardHint->setFixedWidth(width());
    m_keyboardHint->adjustSize();
    m_keyboardHint->move(0, 0);
    m_keyboardHint->show();
    m_keyboardHint->raise();
}

void CVelorinDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) m_core.OnWindowActiveChanged(isActiveWindow());
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange)
        UpdateDesktopKeyboard();
    QDialog::changeEvent(event);
}

void CVelorinDlg::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    UpdateDesktopKeyboard();
}

void CVelorinDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (isMinimized()) {
        m_hIcon.paint(&painter, (width() - kIconSize + 1) / 2, (height() - kIconSize + 1) / 2, kIconSize, kIconSize);
        return;
    }
    FollowScreenDensity();
    // Between the sets' densities (150 %) the 2x pictures are brought down: smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() != m_pictureScale);
    // Every paint draws the whole scene, whatever part was exposed. Without a
    // picture the dialog's own background, filled by Qt, shows.
    const Scene scene =
        DescribeMainWindow(m_core.m_nDisplayState, g_KeySlots, RECT{0, 0, width(), height()}, m_core.FlashingSlots());
    for (const ScenePicture &picture : scene.pictures) {
        const QPixmap *pixmap = picture.slotBitmap ? &picture.slotBitmap->pixmap : m_pBackground.get();
        if (pixmap) painter.drawPixmap(picture.left, picture.top, *pixmap);
    }
    painter.setPen(Qt::black);
    for (const SceneText &text : scene.texts) {
        const QRect rect(text.rect.left, text.rect.top, text.rect.right - text.rect.left,
                         text.rect.bottom - text.rect.top);
        painter.setFont(text.font == SceneFont::Label ? m_fontLabel : m_fontMessage);
        painter.setClipRect(rect);
        // A fixed text, or a combination with its keys' names, in the user's language.
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, TranslateLabel(text.text));
    }
    if (const std::optional<RECT> mark = m_core.FocusMarkRect()) {
        // A dotted frame round the focused region, black on the light field
        // and the grey footer alike.
        painter.setClipping(false);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(mark->left, mark->top, mark->right - mark->left - 1, mark->bottom - mark->top - 1));
    }
}

bool CVelorinDlg::event(QEvent *event)
{
    // Before QWidget's own Tab handling, which would look for child widgets.
    if (event->type() == QEvent::KeyPress && HandleDialogKey(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

bool CVelorinDlg::HandleDialogKey(const QKeyEvent &event)
{
    uint32_t code = 0;
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        code = vk::Tab;
        break;
    case Qt::Key_Space:
        code = vk::Space;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        code = vk::Return;
        break;
    default:
        return false;
    }
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return false;
    const bool shift = event.key() == Qt::Key_Backtab || (event.modifiers() & Qt::ShiftModifier) != 0;
    return m_core.OnDialogKey(KeyMessage{WM_KEYDOWN, code, event.isAutoRepeat()}, shift);
}

void CVelorinDlg::contextMenuEvent(QContextMenuEvent *event)
{
    // On a box (or from the keyboard with a box focused): the box's menu;
    // elsewhere the window's own.
    if (ShowBoxMenuFor(*event) || ShowWindowMenuFor(*event)) return;
    // The Menu key while a box records is a key for that box.
    if (event->reason() == QContextMenuEvent::Keyboard) return;
    QDialog::contextMenuEvent(event);
}

void CVelorinDlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) m_core.OnLButtonDown(ToPoint(event));
    QDialog::mousePressEvent(event);
}

void CVelorinDlg::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt delivers a release outside the window too; its point lies outside every slot.
    if (event->button() == Qt::LeftButton) m_core.OnLButtonUp(ToPoint(event));
    QDialog::mouseReleaseEvent(event);
}

void CVelorinDlg::keyPressEvent(QKeyEvent *event)
{
    // Reached only when key capture did not take the key: Enter and Esc end the program.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_F10:
        // Shift+F10 is the keyboard's way to a context menu (the Menu key
        // comes as a context menu event of its own).
        if (event->modifiers() == Qt::ShiftModifier) {
            OpenWindowMenuFromKeyboard();
            return;
        }
        QDialog::keyPressEvent(event);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
