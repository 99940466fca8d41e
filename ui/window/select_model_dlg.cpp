#include "select_model_dlg.h"

#include "dialog_host.h"
#include "dialog_units.h"
#include "preview_rect.h"
#include "res/picture_scale.h"
#include "res/images.h"
#include "res/resource_ids.h"
#include "transparent_colour.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

// Layout in dialog units: x, y, width, height.
constexpr int kDialogWidthDu = 208, kDialogHeightDu = 134;
constexpr int kOkButtonDu[] = {26, 108, 50, 14};
constexpr int kPreviewFrameDu[] = {114, 7, 77, 120};
constexpr int kModelListDu[] = {12, 19, 81, 81};
constexpr int kSelectLabelDu[] = {14, 7, 41, 8};

QRect MapDu(const int (&du)[4])
{
    return MapDialogRect(du[0], du[1], du[2], du[3]);
}

QPixmap LoadKeyedPixmap(unsigned id, int scale)
{
    const QImage stored = LoadResourceBitmap(id, scale);
    QImage keyed = KeyOutTransparentColour(stored);
    keyed.setDevicePixelRatio(stored.devicePixelRatio());
    return QPixmap::fromImage(keyed);
}

}  // namespace

QRect ComputePreviewRect(const QRect &frame, int bitmapWidth, int bitmapHeight)
{
    const RECT preview =
        ComputePreviewRect(RECT{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()},
                           bitmapWidth, bitmapHeight);
    if (preview.right <= preview.left) return QRect();
    return QRect(preview.left, preview.top, preview.right - preview.left, preview.bottom - preview.top);
}

CSelectModelDlg::CSelectModelDlg(QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_hIcon(LoadProgramIcon())
{
    setWindowTitle(QCoreApplication::translate("CSelectModelDlg", "Model Selection"));
    QFont dialogFont(QStringLiteral("MS Shell Dlg"));
    dialogFont.setStyleHint(QFont::SansSerif);
    dialogFont.setPixelSize(kDialogFontPixelSize);
    setFont(dialogFont);
    setFixedSize(MapDialogSize(kDialogWidthDu, kDialogHeightDu));

    // Controls in tab order: OK, (hidden frame), list, label.
    m_okButton = new QPushButton(QCoreApplication::translate("CSelectModelDlg", "OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setGeometry(MapDu(kOkButtonDu));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    m_previewFrame = new QWidget(this);
    m_previewFrame->setObjectName(QStringLiteral("previewFrame"));
    m_previewFrame->setGeometry(MapDu(kPreviewFrameDu));
    m_previewFrame->hide();

    m_listModel = new QListWidget(this);
    m_listModel->setObjectName(QStringLiteral("modelList"));
    m_listModel->setGeometry(MapDu(kModelListDu));
    m_listModel->setSelectionMode(QAbstractItemView::SingleSelection);

    m_selectLabel = new QLabel(QCoreApplication::translate("CSelectModelDlg", "Select Model"), this);
    m_selectLabel->setObjectName(QStringLiteral("selectLabel"));
    // The face standing in for "MS Shell Dlg" may be wider: the label grows
    // to the right rather than cutting its text.
    QRect labelRect = MapDu(kSelectLabelDu);
    const QFontMetrics metrics(dialogFont);
    labelRect.setWidth(std::max(labelRect.width(), metrics.horizontalAdvance(m_selectLabel->text()) + 2));
    labelRect.setHeight(std::max(labelRect.height(), metrics.height()));
    m_selectLabel->setGeometry(labelRect);
    // Drawn straight onto the linen: no background of its own.
    m_selectLabel->setAutoFillBackground(false);
    m_selectLabel->setAttribute(Qt::WA_TranslucentBackground);
}

CSelectModelDlg::~CSelectModelDlg() = default;

void CSelectModelDlg::OnInitDialog()
{
    setWindowIcon(m_hIcon);
    // The pictures of the set for the dialog's screen (2x at 200 %).
    m_pBkBitmap = std::make_unique<QPixmap>(
        QPixmap::fromImage(LoadResourceBitmap(IDB_LINEN, PictureScaleForRatio(devicePixelRatioF()))));
    m_listModel->clear();
    // One entry per model, in kModels order: an entry's row is its index there.
    for (Model model : kModels)
        m_listModel->addItem(QString::fromLatin1(ModelName(model)));
    m_nSelModel = kModels[0];
    m_listModel->setCurrentRow(0);
    LoadPreview();
    // Selections by the user (mouse or arrow keys) arrive here; the one made above does not.
    connect(m_listModel, &QListWidget::currentRowChanged, this, &CSelectModelDlg::OnSelchangeModelList,
            Qt::UniqueConnection);
    if (QWidget *owner = parentWidget()) {
        const QRect ownerFrame = owner->frameGeometry();
        move(ownerFrame.center() - QPoint(width() / 2, height() / 2));
    }
    m_okButton->setFocus();
}

int CSelectModelDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CSelectModelDlg::OnSelchangeModelList()
{
    const int selected = m_listModel->currentRow();
    if (selected < 0 || static_cast<size_t>(selected) >= kModels.size()) return;
    const Model model = kModels[static_cast<size_t>(selected)];
    if (model == m_nSelModel) return;
    m_nSelModel = model;
    LoadPreview();
    update();
}

void CSelectModelDlg::LoadPreview()
{
    m_pPreviewBitmap = std::make_unique<QPixmap>(LoadKeyedPixmap(
        m_nSelModel == Model::Px10 ? IDB_FRONT_PX10 : IDB_FRONT_PX20, PictureScaleForRatio(devicePixelRatioF())));
}

QRect CSelectModelDlg::PreviewRect() const
{
    if (!m_pPreviewBitmap || m_pPreviewBitmap->isNull()) return QRect();
    // In the design's pixels, whichever set the picture comes from.
    const QSize size = m_pPreviewBitmap->deviceIndependentSize().toSize();
    return ComputePreviewRect(m_previewFrame->geometry(), size.width(), size.height());
}

void CSelectModelDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The linen is drawn at its own size: clipped where the dialog is smaller.
    if (m_pBkBitmap && !m_pBkBitmap->isNull()) painter.drawPixmap(0, 0, *m_pBkBitmap);
    const QRect preview = PreviewRect();
    if (!preview.isEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(preview, *m_pPreviewBitmap);
    }
}
