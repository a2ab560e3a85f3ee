/*
 * Declares the grid delegate that shows raw terminal codes in the terminal font and edits them in
 * a terminal text box, and the selected-text form that uses it for its text column. The delegate
 * holds the character set, chooser count and growth rule it hands to each editor it creates. The
 * form keeps plain pointers to its child widgets, which belong to their Qt parents. Forward
 * declarations keep the Qt widget headers out of this header.
 */
#pragma once

#include <QStyledItemDelegate>

#include "app/FieldForm.h"
#include "app/TerminalTextEdit.h"
#include "edit/TextFieldRules.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kyr {

// Draws and edits the text column of the selected-text grid: terminal codes in the terminal
// font, edited in a terminal text box with the dialog's growth rule.
class TTerminalTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Item-data role holding a row's raw codes as a QByteArray; Qt::UserRole is the first role Qt
    // leaves for application data.
    static constexpr int CodesRole = Qt::UserRole;

    TTerminalTextDelegate(CharSet set, int chooserCount, TTerminalTextEdit::GrowthRule rule,
                          QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    // Character set, chooser count and growth rule copied into every editor createEditor makes.
    CharSet set_;
    int chooserCount_;
    TTerminalTextEdit::GrowthRule rule_;
};

// "Selected Text": one of several texts, chosen by the value read from the PLC.
class TSstrForm : public TFieldForm {
    Q_OBJECT
public:
    TSstrForm(TFunc& func, const FieldDialogContext& context, QWidget* parent = nullptr);
    void SetLanguageTexts() override;

    // Handlers for the insert and delete buttons; each rebuilds the grid from a copy of its rows.
    void InsertLineBtnClick();
    void DeleteLineBtnClick();
    // Gives access to the string grid; ownership stays with the form.
    QTableWidget* grid() const { return stringGrid_; }

protected:
    // Returns false when a row fault is found or the user declines trimming.
    bool checkKind() override;
    void storeValues(TFunc& target, const SourceRecord& record) const override;

private:
    SelectedTextValues values() const;
    std::vector<TxsRow> rows() const;
    void showRows(const std::vector<TxsRow>& rows, int current);
    bool textMayGrow(int newLength);
    void DefaultCheckClick();
    void EditableCheckClick();

    // Child widgets created in the constructor and deleted by their Qt parents.
    QGroupBox* stringsGroup_;
    QTableWidget* stringGrid_;
    QPushButton* insertLineBtn_;
    QPushButton* deleteLineBtn_;
    QLabel* charCountLabel_;
    QSpinBox* charCountEdit_;
    QCheckBox* defaultCheck_;
    TTerminalTextEdit* defaultEdit_;
    QGroupBox* editGroup_;
    QCheckBox* editableCheck_;
    QCheckBox* instantEditCheck_;
    QCheckBox* instantUpdateCheck_;
};

}  // namespace kyr
