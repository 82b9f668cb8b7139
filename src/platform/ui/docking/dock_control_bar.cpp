#include "platform/ui/docking/dock_control_bar.h"

#include "platform/base/format.h"
#include "platform/base/registry.h"
#include "platform/ui/menu.h"
#include "platform/ui/qt/bridge.h"
#include "res/menus/docking.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

static_assert(CBRS_ALIGN_LEFT == Qt::LeftDockWidgetArea && CBRS_ALIGN_RIGHT == Qt::RightDockWidgetArea &&
              CBRS_ALIGN_TOP == Qt::TopDockWidgetArea && CBRS_ALIGN_BOTTOM == Qt::BottomDockWidgetArea);

constexpr CStringView kPlacementValue = u"Placement";
constexpr int kFloatingMargin = 8; // between a bar that starts to float and the edges of what it lies on

// Where a bar is, as it is kept in the settings: seven numbers with blanks between them.
struct Placement {
    Qt::DockWidgetArea edge = Qt::LeftDockWidgetArea; // where it is, or was last, docked
    int dockedExtent = 0;                             // across that edge
    bool floating = false;
    QRect floatingRect;

    Qt::Orientation Across() const
    {
        return edge == Qt::LeftDockWidgetArea || edge == Qt::RightDockWidgetArea ? Qt::Horizontal : Qt::Vertical;
    }

    void SetDockedSize(QSize size) { dockedExtent = Across() == Qt::Horizontal ? size.width() : size.height(); }

    CString Text() const
    {
        return Format(u"%d %d %d %d %d %d %d", edge, dockedExtent, floating, floatingRect.x(), floatingRect.y(),
                      floatingRect.width(), floatingRect.height());
    }

    static std::optional<Placement> Parse(CStringView text)
    {
        enum { Edge, Extent, Floating, X, Y, Width, Height, Count };
        std::vector<int> n;
        for (const CString& field : Split(text, u' '))
            n.push_back(static_cast<short>(LeadingInteger(field)));
        if (n.size() != Count || n[Edge] <= 0 || n[Edge] > Qt::BottomDockWidgetArea || (n[Edge] & (n[Edge] - 1)) != 0)
            return std::nullopt;
        return Placement{Qt::DockWidgetArea(n[Edge]), n[Extent], n[Floating] != 0, {n[X], n[Y], n[Width], n[Height]}};
    }
};

} // namespace

class CZpUiDockControlBar::Dock : public QDockWidget {
public:
    Dock(CZpUiDockControlBar& bar, const QString& title, QMainWindow& frame) : QDockWidget(title, &frame), m_bar(bar)
    {
        auto* panel = new QWidget;
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins({});
        column->setSpacing(0);
        setWidget(panel);
        toggleViewAction()->setVisible(false); // the main window's menu must not show or hide it behind our back
        frame.installEventFilter(this);        // to see the user drag the edges between the bars
        hide();
    }

    QMainWindow& Frame() const { return static_cast<QMainWindow&>(*parentWidget()); }

    // Brings `placement` up to date with what the user did.
    void NotePlacement()
    {
        // A bar that went off the screen with the main window still counts; one that never got there has no size yet.
        if (!placement || isHidden() || !m_bWasVisible)
            return;
        placement->floating = isFloating();
        if (isFloating()) {
            placement->floatingRect = geometry();
        } else {
            placement->edge = Frame().dockWidgetArea(this);
            placement->dockedExtent = m_wantedExtent;
        }
    }

    void Place(Placement wanted)
    {
        placement.reset();
        Frame().addDockWidget(wanted.edge, this);
        m_bPlacedFloating = wanted.floating && !isFloating();
        // Each change makes new icons for the title bar's buttons, and Qt keeps their pixmaps.
        if (isFloating() != wanted.floating)
            setFloating(wanted.floating);
        if (wanted.floating && QGuiApplication::screenAt(wanted.floatingRect.center()))
            setGeometry(wanted.floatingRect);
        show();
        if (!wanted.floating)
            Frame().resizeDocks({this}, {wanted.dockedExtent}, wanted.Across());
        m_wantedExtent = wanted.dockedExtent;
        placement = wanted;
    }

    // Pulled off a side edge, the bar would lie over the drawing tabs at the top of the main window. It goes beside the
    // main window where the screen has room, or else to the top right of the window's middle, below any tabs there.
    void MoveFloatingClear()
    {
        if (std::exchange(m_bPlacedFloating, false))
            return; // it floats where it was left
        const QWidget* middle = Frame().centralWidget();
        if (!isFloating() || !middle ||
            (Frame().dockWidgetArea(this) & (Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea)) == 0)
            return;
        QRect room(middle->mapToGlobal(QPoint(0, 0)), middle->size());
        for (const auto* tabs : middle->findChildren<QTabBar*>()) {
            if (tabs->isVisible() && tabs->mapTo(middle, QPoint(0, 0)).y() < tabs->height())
                room.setTop(tabs->mapToGlobal(QPoint(0, tabs->height())).y());
        }
        room.adjust(kFloatingMargin, kFloatingMargin, -kFloatingMargin, -kFloatingMargin);
        QRect frame = frameGeometry();
        frame.moveTopRight(room.topRight());
        frame.moveLeft(std::max(frame.left(), room.left()));
        const QRect main = Frame().frameGeometry();
        if (const QScreen* screen = QGuiApplication::screenAt(main.center())) {
            const QRect desk = screen->availableGeometry();
            if (desk.right() - main.right() > frame.width() + kFloatingMargin)
                frame.moveLeft(main.right() + kFloatingMargin);
            else if (main.left() - desk.left() > frame.width() + kFloatingMargin)
                frame.moveRight(main.left() - kFloatingMargin);
        }
        move(pos() + frame.topLeft() - frameGeometry().topLeft());
    }

    // Pulled off a side edge, the bar would stay as tall as the main window.
    void LimitFloatingHeight()
    {
        if (placement && isFloating())
            resize(width(), std::min(height(), placement->floatingRect.height()));
    }

    std::optional<Placement> placement; // none until the bar has been placed

private:
    void showEvent(QShowEvent*) override { m_bWasVisible = true; }

    int ExtentOf(QSize size) const
    {
        return placement && placement->Across() == Qt::Horizontal ? size.width() : size.height();
    }
    int DockedExtent() const { return ExtentOf(size()); }

    // A bar keeps the size across its edge that it was placed with or that the user gave it by dragging its edge. A
    // main window that shrinks squeezes its bars; when it grows again, they get that size back as far as there is room.
    void resizeEvent(QResizeEvent* event) override
    {
        QDockWidget::resizeEvent(event);
        if (!placement || isFloating())
            return;
        if (const Qt::DockWidgetArea edge = Frame().dockWidgetArea(this); edge != Qt::NoDockWidgetArea)
            placement->edge = edge;
        const int extent = DockedExtent();
        if (extent > m_wantedExtent || (m_bEdgeDragged && extent != ExtentOf(event->oldSize())))
            m_wantedExtent = extent;
        if (extent < m_wantedExtent && !std::exchange(m_bRestorePending, true))
            QTimer::singleShot(0, this, [this] { RestoreExtent(); });
    }

    // The edges between the bars and the middle belong to the main window itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::MouseButtonPress)
            m_bEdgeDragged = true;
        else if (watched == parentWidget() && event->type() == QEvent::MouseButtonRelease)
            m_bEdgeDragged = false;
        return QDockWidget::eventFilter(watched, event);
    }

    void RestoreExtent()
    {
        m_bRestorePending = false;
        if (placement && !isFloating() && !isHidden() && DockedExtent() < m_wantedExtent)
            Frame().resizeDocks({this}, {m_wantedExtent}, placement->Across());
    }

    void closeEvent(QCloseEvent* event) override
    {
        event->setAccepted(m_bar.OnClosing());
        if (event->isAccepted())
            m_bar.ShowControlBar(false);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (!widget()->geometry().contains(event->pos()))
            m_bar.ShowBarMenu(FromQPoint(event->globalPos()));
    }

    CZpUiDockControlBar& m_bar;
    bool m_bWasVisible = false;
    int m_wantedExtent = 0;
    bool m_bRestorePending = false;
    bool m_bEdgeDragged = false;
    bool m_bPlacedFloating = false;
};

CZpUiDockControlBar::CZpUiDockControlBar()
{
    MapCommand(ID_BAR_ALLOW_DOCKING, [this] { OnAllowDock(); });
    MapCommand(ID_BAR_HIDE, [this] { OnHideBar(); });
}

CZpUiDockControlBar::~CZpUiDockControlBar()
{
    SaveControlBar();
}

bool CZpUiDockControlBar::Create(CStringView title, CWnd& mainFrame, int id)
{
    auto* frame = WidgetAs<QMainWindow>(mainFrame);
    if (!frame)
        return false;
    auto dock = std::make_unique<Dock>(*this, ToQString(title), *frame);
    QObject::connect(dock.get(), &Dock::topLevelChanged, dock.get(), [this] {
        Post([this] {
            WidgetAs<Dock>(*this)->LimitFloatingHeight();
            WidgetAs<Dock>(*this)->MoveFloatingClear();
            OnChangedDockedState();
        });
    });
    m_bShown = false;
    return AdoptWidget(*this, std::move(dock), id);
}

void CZpUiDockControlBar::EnableDocking(unsigned edges)
{
    if (edges != 0)
        m_edges = edges;
    if (auto* dock = WidgetAs<Dock>(*this))
        dock->setAllowedAreas(Qt::DockWidgetAreas::fromInt(static_cast<int>(edges)));
}

void CZpUiDockControlBar::RestoreControlBar(unsigned defaultEdge, const CRect& defaultRect)
{
    auto* dock = WidgetAs<Dock>(*this);
    if (!dock)
        return;
    Placement standard{.edge = Qt::DockWidgetArea(defaultEdge), .floatingRect = ToQRect(defaultRect)};
    standard.SetDockedSize(standard.floatingRect.size());
    const auto saved = CZpUiRegistryAccess(DialogDataKey(m_strToolId)).GetString(kPlacementValue);
    dock->Place(Placement::Parse(saved.value_or(u"")).value_or(standard));
    ShowControlBar(true);
}

void CZpUiDockControlBar::SaveControlBar()
{
    auto* dock = WidgetAs<Dock>(*this);
    if (!dock || !dock->placement || m_strToolId.empty())
        return;
    dock->NotePlacement();
    CZpUiRegistryWriteAccess(DialogDataKey(m_strToolId)).SetString(kPlacementValue, dock->placement->Text());
}

void CZpUiDockControlBar::ShowControlBar(bool show)
{
    if (!IsWindow())
        return;
    if (!show && m_bShown)
        SaveControlBar();
    WidgetOf(*this)->setVisible(show);
    if (std::exchange(m_bShown, show) != show)
        OnShowWindow(show);
}

bool CZpUiDockControlBar::IsFloating() const
{
    const auto* dock = WidgetAs<Dock>(*this);
    return dock && dock->isFloating();
}

void CZpUiDockControlBar::ShowBarMenu(CPoint screenPoint)
{
    const auto* dock = WidgetAs<Dock>(*this);
    auto menu = CMenu::LoadMenu(IDR_BAR_MENU);
    if (!dock || !menu)
        return;
    menu->CheckMenuItem(ID_BAR_ALLOW_DOCKING, dock->allowedAreas() != Qt::NoDockWidgetArea);
    menu->TrackPopupMenu(screenPoint, *this);
}

void CZpUiDockControlBar::OnAllowDock()
{
    auto* dock = WidgetAs<Dock>(*this);
    const bool allow = dock->allowedAreas() == Qt::NoDockWidgetArea;
    EnableDocking(allow ? m_edges : 0);
    if (!allow)
        dock->setFloating(true);
}

void CZpUiDockControlBar::OnHideBar()
{
    if (OnClosing())
        ShowControlBar(false);
}

void ZpUiSaveDockingToolPositions()
{
    if (!MainWidget())
        return;
    for (const auto* dock : MainWidget()->findChildren<QDockWidget*>()) {
        if (auto* bar = dynamic_cast<CZpUiDockControlBar*>(WindowOf(dock)))
            bar->SaveControlBar();
    }
}
