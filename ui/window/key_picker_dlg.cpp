/*
 * Lets the user put together a key combination from three modifier boxes and a searchable key
 * list. The widgets hold the current choice, which Picked reads, while m_vk remembers the key
 * across rebuilds of the list. Each change of a box, the search text or the list's current row
 * ends in UpdatePreview, which shows the combination and decides whether OK is enabled. The
 * constructor must create all the widgets before it connects them, since UpdatePreview uses the
 * list, the label and the buttons.
 */
#include "key_picker_dlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each list row carries its key code under this role; 0 marks the row without a key.
constexpr int kVkRole = Qt::UserRole;

}  // namespace

KeyPickerDlg::KeyPickerDlg(const PickedCombination &start, const QString &boxName, QWidget *owner)
    : QDialog(owner), m_vk(start.vk)
{
    setWindowTitle(QCoreApplication::translate("KeyPicker", kPickerTitle));
    setAccessibleName(QCoreApplication::translate("KeyPicker", kPickerTitle));
    setAccessibleDescription(boxName);

    auto *modifiers = new QHBoxLayout;
    m_ctrl = new QCheckBox(QCoreApplication::translate("KeyPicker", "&Ctrl"), this);
    m_shift = new QCheckBox(QCoreApplication::translate("KeyPicker", "&Shift"), this);
    m_alt = new QCheckBox(QCoreApplication::translate("KeyPicker", "&Alt"), this);
    for (QCheckBox *box : {m_ctrl, m_shift, m_alt})
        modifiers->addWidget(box);
    // Set before the preview is connected: the list is not there yet.
    m_ctrl->setChecked(start.ctrl);
    m_shift->setChecked(start.shift);
    m_alt->setChecked(start.alt);

    auto *searchLabel = new QLabel(QCoreApplication::translate("KeyPicker", "S&earch:"), this);
    m_search = new QLineEdit(this);
    m_search->setClearButtonEnabled(true);
    searchLabel->setBuddy(m_search);
    // Routes the field's key presses through eventFilter below, which passes the movement keys on
    // to the list.
    m_search->installEventFilter(this);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search);

    auto *keysLabel = new QLabel(QCoreApplication::translate("KeyPicker", "&Key:"), this);
    m_keys = new QListWidget(this);
    m_keys->setAccessibleName(QCoreApplication::translate("KeyPicker", "Key"));
    keysLabel->setBuddy(m_keys);

    m_preview = new QLabel(this);
    m_preview->setAccessibleName(QCoreApplication::translate("KeyPicker", "Combination"));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(modifiers);
    layout->addLayout(searchRow);
    layout->addWidget(keysLabel);
    layout->addWidget(m_keys);
    layout->addWidget(m_preview);
    layout->addWidget(m_buttons);

    for (QCheckBox *box : {m_ctrl, m_shift, m_alt})
        connect(box, &QCheckBox::toggled, this, &KeyPickerDlg::UpdatePreview);
    connect(m_search, &QLineEdit::textChanged, this, &KeyPickerDlg::FillList);
    connect(m_keys, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        // Filtering empties the list for a moment; the key picked stays.
        if (item != nullptr) m_vk = static_cast<uint16_t>(item->data(kVkRole).toUInt());
        UpdatePreview();
    });
    connect(m_keys, &QListWidget::itemActivated, this, [this] {
        // accept() called directly would close the dialog even with OK disabled, so activating a
        // row has to check the button itself.
        if (m_buttons->button(QDialogButtonBox::Ok)->isEnabled()) accept();
    });
    // Selects the starting key through m_vk and gives the preview and the OK button their first
    // state.
    FillList();
    m_search->setFocus();
}

void KeyPickerDlg::FillList()
{
    // With the list's signals blocked, clearing and refilling cannot overwrite m_vk through the
    // currentItemChanged handler. For the same reason this method has to set m_vk and call
    // UpdatePreview itself.
    const QSignalBlocker block(m_keys);
    m_keys->clear();
    if (m_search->text().trimmed().isEmpty()) {
        // The modifiers alone (Ctrl+Alt, say) are a combination too.
        auto *none = new QListWidgetItem(QCoreApplication::translate("KeyPicker", "(no key)"), m_keys);
        none->setData(kVkRole, 0);
        if (m_vk == 0) m_keys->setCurrentItem(none);
    }
    for (const PickerKey &key : FilterPickerKeys(m_search->text().toStdString())) {
        auto *item = new QListWidgetItem(QString::fromLatin1(key.name), m_keys);
        item->setData(kVkRole, key.vk);
        // A code of 0 belongs to the "(no key)" row, so it is not matched here.
        if (key.vk == m_vk && m_vk != 0) m_keys->setCurrentItem(item);
    }
    // A search that hides the picked key picks the first match, so what the
    // preview shows is what OK stores.
    if (m_keys->currentItem() == nullptr && m_keys->count() > 0 && !m_search->text().isEmpty()) {
        m_keys->setCurrentRow(0);
        // The earlier key is forgotten at this point: clearing the search afterwards keeps the
        // first match selected. A search without matches never gets here, so m_vk survives it and
        // the key is selected again once its row is back.
        m_vk = static_cast<uint16_t>(m_keys->item(0)->data(kVkRole).toUInt());
    }
    if (m_keys->currentItem() != nullptr) m_keys->scrollToItem(m_keys->currentItem());
    UpdatePreview();
}

PickedCombination KeyPickerDlg::Picked() const
{
    // The code comes from the current row and not from m_vk. With an empty list it stays 0, so the
    // result is the modifiers alone even though m_vk still remembers a key.
    PickedCombination picked{m_ctrl->isChecked(), m_shift->isChecked(), m_alt->isChecked(), 0};
    if (m_keys->currentItem() != nullptr)
        picked.vk = static_cast<uint16_t>(m_keys->currentItem()->data(kVkRole).toUInt());
    return picked;
}

void KeyPickerDlg::UpdatePreview()
{
    const PickedCombination picked = Picked();
    const QString text = QString::fromLatin1(PickedText(picked).c_str());
    m_preview->setText(text.isEmpty() ? QCoreApplication::translate("KeyPicker", "(nothing)") : text);
    // Runs after each change, so OK never stays enabled for a combination that IsPickable rejects.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(IsPickable(picked));
}

bool KeyPickerDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down in the search field walk the list, so typing a few letters
    // and then Enter picks a key without leaving the field.
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            m_keys->setFocus();
            // The copy carries no modifiers, so a held Shift or Ctrl does not change how the list
            // moves.
            QKeyEvent copy(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(m_keys, &copy);
            // sendEvent returns only after the list has handled the key, so the focus can go
            // straight back and typing continues in the field.
            m_search->setFocus();
            // Consumes the original press, which would otherwise reach the search field as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
