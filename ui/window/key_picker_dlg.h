// The key picker: Ctrl, Shift and Alt checkboxes, a search field and the list
// of every key table name (headed by "(no key)" for the modifiers alone), for a combination no keyboard can type here. What
// it holds when OK closes it is stored as typing it would store it (the
// window's core does that); this dialog only lets the user put it together.
#ifndef VELORIN_KEY_PICKER_DLG_H
#define VELORIN_KEY_PICKER_DLG_H

#include "key_picker.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;

class KeyPickerDlg : public QDialog {
    Q_OBJECT
public:
    // Starts from what the box holds now; `boxName` is its accessible name.
    KeyPickerDlg(const PickedCombination &start, const QString &boxName, QWidget *owner);

    // What the controls hold now (the list's current key, if any is shown).
    PickedCombination Picked() const;

    QCheckBox *m_ctrl;
    QCheckBox *m_shift;
    QCheckBox *m_alt;
    QLineEdit *m_search;
    QListWidget *m_keys;
    QLabel *m_preview;  // the label text the box will show
    QDialogButtonBox *m_buttons;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the keys matching the search, keeping the current key when it
    // still matches.
    void FillList();
    void UpdatePreview();

    uint16_t m_vk = 0;  // the key picked, 0 for none
};

#endif
