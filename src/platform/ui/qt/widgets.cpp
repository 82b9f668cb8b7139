/*
 * Builds dialogs and pages from template files and gives the widgets their shared behaviour.
 * LoadTemplate runs a TemplateLoader that fills an existing root widget and connects the buttons,
 * whose clicks become a handler call or a command. ModalScope looks after the cursor and the
 * active floating bar around a modal dialog. Items with custom content go through
 * OwnerDrawDelegate, which passes a WidgetPainter to the draw function; ComboWidget uses the same
 * delegate for its closed field.
 */
#include "platform/ui/qt/widgets.h"

#include "platform/base/resources.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/combo_box.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStylePainter>
#include <QTimer>
#include <QUiLoader>

#include <climits>

namespace {

constexpr int kComboMinimumCharacters = 12;
constexpr int kItemPadding = 2;

// Gives the widgets our defaults, which a template may still override.
class TemplateLoader : public QUiLoader {
public:
    explicit TemplateLoader(QObject* parent) : QUiLoader(parent)
    {
        clearPluginPaths();
        setTranslationEnabled(false);
    }

    // The root already exists, so createWidget hands it out for the first widget asked for, and
    // the rest of the template is built inside it.
    bool Load(QIODevice& file, QWidget& root)
    {
        m_pRoot = &root;
        // The loader makes the form the content of the parent it is told of, which would empty a floating bar.
        const bool loaded = load(&file, root.isWindow() ? nullptr : root.parentWidget()) != nullptr;
        // A load that fails early may not have used the root, and a later createWidget must not
        // hand it out.
        m_pRoot = nullptr;
        if (root.isWindow())
            root.setAttribute(Qt::WA_Moved, false); // so that it is centred on its owner
        return loaded;
    }

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        if (m_pRoot)
            return std::exchange(m_pRoot, nullptr);
        // Template combo boxes become ComboWidget, which adds the drop-down event and the drawing
        // of custom items.
        QWidget* widget =
            className == u"QComboBox" ? new ComboWidget(parent) : QUiLoader::createWidget(className, parent, name);
        // An unknown class gives null, which passes through these casts without effect. Labels
        // show text that looks like markup as it is written, line edits lose Qt's limit of 32767
        // characters, and Tab leaves a plain text field instead of being typed into it.
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            ConnectButton(*button);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            label->setTextFormat(Qt::PlainText);
        else if (auto* line = qobject_cast<QLineEdit*>(widget))
            line->setMaxLength(INT_MAX);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
            text->setTabChangesFocus(true);
        return widget;
    }

private:
    QWidget* m_pRoot = nullptr; // stands for the first widget of the template being loaded
};

// Each drawing call sets the pen or brush it needs and does not restore them; PaintContent saves
// and restores the painter around the whole item.
class WidgetPainter final : public CPainter {
public:
    explicit WidgetPainter(QPainter& painter) : m_painter(painter) {}

    void FillRect(const CRect& rect, COLORREF color) override { m_painter.fillRect(ToQRect(rect), ToQColor(color)); }

    void FillPolygon(std::span<const CPoint> corners, COLORREF color) override
    {
        QPolygon polygon;
        for (const CPoint corner : corners)
            polygon << ToQPoint(corner);
        // The outline has the colour of the filling, so the pixels along the edges belong to the
        // shape.
        m_painter.setPen(ToQColor(color));
        m_painter.setBrush(ToQColor(color));
        m_painter.drawPolygon(polygon);
    }

    void DrawLine(CPoint from, CPoint to, COLORREF color) override
    {
        m_painter.setPen(ToQColor(color));
        m_painter.drawLine(ToQPoint(from), ToQPoint(to));
    }

    void DrawFocusRect(const CRect& rect) override
    {
        m_painter.setPen(QPen(ToQColor(GetSysColor(SysColor::WindowText)), 1, Qt::DotLine));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(ToQRect(rect).adjusted(0, 0, -1, -1));
    }

    void DrawText(const CRect& rect, CStringView text, COLORREF color) override
    {
        m_painter.setPen(ToQColor(color));
        m_painter.drawText(ToQRect(rect), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(text));
    }

    int TextWidth(CStringView text) const override
    {
        return m_painter.fontMetrics().horizontalAdvance(ToQString(text));
    }
    int AverageCharWidth() const override { return m_painter.fontMetrics().averageCharWidth(); }

private:
    QPainter& m_painter;
};

COLORREF TextColor(bool enabled, bool selected)
{
    // Selection is tested first, so an item that is both selected and disabled gets the highlight
    // colour, not grey.
    return GetSysColor(selected ? SysColor::HighlightText : enabled ? SysColor::WindowText : SysColor::GrayText);
}

} // namespace

bool LoadTemplate(int templateId, QWidget& root)
{
    // The loader is a child of the application and goes with it; the QPointer then turns null, and
    // a new loader is made when next needed.
    static QPointer<TemplateLoader> loader;
    const std::string location = ResourceLocation("dialogs/" + std::to_string(templateId) + ".ui");
    QFile file(QString::fromStdString(location));
    if (location.empty() || !file.open(QIODevice::ReadOnly))
        return false;
    if (!loader)
        loader = new TemplateLoader(QCoreApplication::instance());
    if (!loader->Load(file, root))
        return false;
    // An invalid value removes the property, so ControlIdOf answers 0 for the root whatever id the
    // template gave it.
    root.setProperty(kControlIdProperty, {});
    return true;
}

void ConnectButton(QAbstractButton& button)
{
    // The window is looked up at each click, so a CButton attached after the template was loaded
    // is found too. Its onClicked takes precedence; otherwise the command goes to the nearest
    // window around the button, not to the button's own.
    QObject::connect(&button, &QAbstractButton::clicked, &button, [&button] {
        const auto* control = dynamic_cast<CButton*>(WindowAt(&button));
        if (control && control->onClicked)
            Raise(control->onClicked);
        else if (CWnd* parent = WindowOf(button.parentWidget()))
            parent->SendCommand(ControlIdOf(button));
    });
}

QString IconLocation(CStringView name)
{
    // The order is the preference: with both files present, the .svg is used.
    for (const char* extension : {".svg", ".png"}) {
        QString location = QString::fromStdString(ResourceLocation("icons/" + ToUtf8(name) + extension));
        if (QFile::exists(location))
            return location;
    }
    return {};
}

ModalScope::ModalScope()
    : m_bOverrides(QApplication::overrideCursor() != nullptr),
      m_pActiveBar(qobject_cast<QDockWidget*>(QApplication::activeWindow()))
{
    // An arrow goes on top of a cursor already in force, such as a wait cursor, so that the dialog
    // can be used normally. The flag pairs this with the restore in the destructor.
    if (m_bOverrides)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
}

ModalScope::~ModalScope()
{
    if (m_bOverrides)
        QApplication::restoreOverrideCursor();
    if (QWidget* bar = m_pActiveBar) {
        // Activation waits for the event loop, so that the dialog can finish closing. With the bar
        // as context, the call is dropped if the bar is destroyed first, and the test inside
        // leaves another modal dialog in front.
        QTimer::singleShot(0, bar, [bar] {
            if (bar->isVisible() && !QApplication::activeModalWidget())
                bar->activateWindow();
        });
    }
}

void OwnerDrawDelegate::Install(const CWnd& window, QAbstractItemView& view, int minimumHeight, Draw draw)
{
    auto* delegate = new OwnerDrawDelegate;
    // A view does not take ownership of its delegate, so the parent sees to its deletion.
    delegate->setParent(&view);
    delegate->m_context = ConnectionContext(window);
    delegate->m_minimumHeight = minimumHeight;
    delegate->m_draw = std::move(draw);
    view.setItemDelegate(delegate);
}

void OwnerDrawDelegate::SetWidth(int pixels)
{
    // The signal makes the view lay out its items again, so it is sent just when the width really
    // changes.
    if (std::exchange(m_width, pixels) != pixels)
        emit sizeHintChanged({});
}

void OwnerDrawDelegate::PaintContent(QPainter& painter, const DrawItemInfo& item) const
{
    if (!m_context)
        return;
    painter.save();
    // Intersecting keeps the clip that the view has set, so an item partly scrolled out does not
    // paint beyond the view.
    painter.setClipRect(ToQRect(item.rect), Qt::IntersectClip);
    WidgetPainter itemPainter(painter);
    m_draw(itemPainter, item);
    painter.restore();
}

// The style draws the background, the selection and any check box; the draw function then adds the
// content on top.
void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // This must follow initStyleOption, which fills in the text from the index; left in place, it
    // would show beneath our own content.
    background.text.clear();
    background.state &= ~QStyle::State_HasFocus;
    background.showDecorationSelected = true;
    const QStyle* style = QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    QRect content = option.rect;
    if (background.features.testFlag(QStyleOptionViewItem::HasCheckIndicator)) {
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &background, option.widget);
        // The content starts clear of the check box: with the box's last column at 17, it begins
        // at 17 + 2 * 2 = 21.
        content.setLeft(box.right() + 2 * kItemPadding);
    }
    const bool enabled = option.state.testFlag(QStyle::State_Enabled);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    PaintContent(*painter, {index.row(), index.column(), FromQRect(content), selected, TextColor(enabled, selected)});
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {m_width, ItemHeight(option.fontMetrics)};
}

int OwnerDrawDelegate::ItemHeight(const QFontMetrics& font) const
{
    // The minimum gives way to a larger font: with a minimum of 16, a font height of 15 gives 17,
    // and one of 12 gives 16.
    return std::max(m_minimumHeight, font.height() + kItemPadding);
}

ComboWidget::ComboWidget(QWidget* parent) : QComboBox(parent)
{
    // Text typed into an editable combo box is not added to its list.
    setInsertPolicy(NoInsert);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kComboMinimumCharacters);
}

void ComboWidget::showPopup()
{
    // The event comes before the list opens, so a handler can still fill it.
    if (const auto* control = dynamic_cast<CComboBox*>(WindowAt(this)))
        Raise(control->onDropDown);
    QComboBox::showPopup();
}

void ComboWidget::paintEvent(QPaintEvent* event)
{
    const auto* ownerDraw = dynamic_cast<OwnerDrawDelegate*>(itemDelegate());
    // Without a current item the index is -1 and there is no row to draw.
    if (!ownerDraw || currentIndex() < 0) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // This draws the frame and the arrow but not the current text, which PaintContent replaces
    // below.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Centres the item in the field: a field of 24 and an item of 18 leave 3 pixels above and
    // below. A field lower than the item gets no inset.
    const int inset = std::max(0, field.height() - ownerDraw->ItemHeight(fontMetrics())) / 2;
    field.adjust(0, inset, 0, -inset);
    ownerDraw->PaintContent(painter, {currentIndex(), 0, FromQRect(field), false, TextColor(isEnabled(), false)});
}
