// The small dialog that asks which remote to edit when both models are plugged
// in: a list of the two models, a front view of the selected one, and OK.
// Its answer is the entry selected when it closes, however it was closed.
#ifndef VELORIN_SELECT_MODEL_DLG_H
#define VELORIN_SELECT_MODEL_DLG_H

#include "model.h"

#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QRect>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

// Where the preview of a bw x bh picture goes inside the frame (the rule both
// platforms' dialogs share, in preview_rect.h).
QRect ComputePreviewRect(const QRect &frame, int bitmapWidth, int bitmapHeight);

class CSelectModelDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSelectModelDlg(QWidget *owner = nullptr);
    ~CSelectModelDlg() override;

    // Initialises and runs the dialog; IDOK after OK or Enter, IDCANCEL after Esc.
    int DoModal();
    // Fills the list, selects PX-10, loads the pictures; DoModal runs it.
    void OnInitDialog();

    // Where the preview is drawn now (empty before initialisation).
    QRect PreviewRect() const;

    std::unique_ptr<QPixmap> m_pBkBitmap;  // linen background
    std::unique_ptr<QPixmap> m_pPreviewBitmap;  // front view of the selected model
    QListWidget *m_listModel;
    // The model of the selected entry. Starts at PX-10 so that a caller always
    // reads a valid model.
    Model m_nSelModel = Model::Px10;
    QIcon m_hIcon;

    QPushButton *m_okButton;
    QWidget *m_previewFrame;  // never shown; gives the preview its place
    QLabel *m_selectLabel;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void OnSelchangeModelList();
    void LoadPreview();
};

#endif
