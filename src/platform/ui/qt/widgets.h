// The widgets that templates and controls are made of, where Qt's own need an addition. Private to this layer.
#pragma once

#include "platform/ui/dialogs/dialog_ids.h"
#include "platform/ui/painter.h"
#include "platform/ui/qt/wnd_impl.h"

#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractButton;

// Dynamic properties of widgets.
inline constexpr const char* kControlIdProperty = "id";
inline constexpr const char* kTemplateIdProperty = "templateId";
inline constexpr const char* kFinishesByItselfProperty = "finishesByItself";

// Builds a template's controls inside root, which also takes its title and size. False when there is no such template.
bool LoadTemplate(int templateId, QWidget& root);

// Makes a click run the CButton's handler, or else send the button's id as a command.
void ConnectButton(QAbstractButton& button);

// Where an icon of the resource file lies; empty when there is none.
QString IconLocation(CStringView name);

// Leaves every way of accepting or closing a dialog to the OnOK and OnCancel of its CDialog.
template <class QtDialog>
class DialogWidget : public QtDialog {
public:
    using QtDialog::QtDialog;

    void done(int result) override
    {
        if (CWnd* dialog = WindowAt(this))
            dialog->SendCommand(result == QDialog::Accepted ? IDOK : IDCANCEL);
    }
};

// Lives while a modal window waits. Shows the ordinary cursor, even in the middle of a long operation, and afterwards
// gives the keys back to the floating bar that had them, which window managers pass over.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    bool m_bOverrides;
    QPointer<QWidget> m_pActiveBar;
};

// Has a window's DrawItem paint the items of a view.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    using Draw = std::function<void(CPainter&, const DrawItemInfo&)>;

    // The view owns the delegate; draw is called only while the window exists.
    static void Install(const CWnd& window, QAbstractItemView& view, int minimumHeight, Draw draw);

    void SetWidth(int pixels);
    int ItemHeight(const QFontMetrics& font) const;
    // Without background and check box.
    void PaintContent(QPainter& painter, const DrawItemInfo& item) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPointer<QObject> m_context;
    int m_minimumHeight = 0;
    int m_width = 0;
    Draw m_draw;
};

// Announces that it drops down, and shows an owner-drawn entry in the closed box too.
class ComboWidget : public QComboBox {
public:
    explicit ComboWidget(QWidget* parent = nullptr);

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
