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
#include <QTreeView>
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

    // Pulled off its edge, the bar would stay where it was docked: over the drawing tabs at the top of the main window,
    // or over the command line at its foot, and as tall or as wide as the window. It goes beside the main window where
    // the screen has room, or else to the top right of the part of the window's middle that it may cover, and gets a
    // size that shows its trees whole as far as there is room.
    void PlaceFloatingClear()
    {
        if (std::exchange(m_bPlacedFloating, false) || !placement || !isFloating())
            return; // it floats where it was left
        const bool fromSide = placement->Across() == Qt::Horizontal;
        const QRect main = Frame().frameGeometry();
        const QScreen* screen = QGuiApplication::screenAt(main.center());
        const QRect desk = screen ? screen->availableGeometry() : main;
        const QRect room = RoomInMiddle();
        const QSize decoration = frameGeometry().size() - size();

        // It is as tall as it was placed with, unless its trees need more.
        const QSize wanted(std::min(width(), desk.width() - 2 * kFloatingMargin),
                           std::max(placement->floatingRect.height(), HeightShowingTrees()));
        QRect frame({}, wanted + decoration);
        const int across = frame.width() + kFloatingMargin, down = frame.height() + kFloatingMargin;
        const int right = desk.right() - main.right(), left = main.left() - desk.left();
        const int below = desk.bottom() - main.bottom(), above = main.top() - desk.top();
        const int alignedLeft = std::max(desk.left(), std::min(main.left(), desk.right() - frame.width()));
        if (!fromSide && below >= down) {
            frame.moveTopLeft({alignedLeft, main.bottom() + kFloatingMargin});
        } else if (!fromSide && above >= down) {
            frame.moveBottomLeft({alignedLeft, main.top() - kFloatingMargin});
        } else if (right >= across || left >= across) {
            frame.setHeight(std::min(frame.height(), desk.height() - 2 * kFloatingMargin));
            frame.moveTop(std::clamp(room.top(), desk.top(), desk.bottom() - frame.height()));
            if (right >= across)
                frame.moveLeft(main.right() + kFloatingMargin);
            else
                frame.moveRight(main.left() - kFloatingMargin);
        } else {
            frame.setSize(frame.size().boundedTo(room.size()));
            frame.moveTopRight(room.topRight());
        }
        resize(frame.size() - decoration);
        move(pos() + frame.topLeft() - frameGeometry().topLeft());
    }

    std::optional<Placement> placement; // none until the bar has been placed

private:
    // The part of the main window's middle that a floating bar may cover: neither its tabs at the top nor what is kept
    // clear, on the screen and inside the margins.
    QRect RoomInMiddle() const
    {
        const QWidget* middle = Frame().centralWidget();
        if (!middle)
            return Frame().geometry();
        QRect room(middle->mapToGlobal(QPoint(0, 0)), middle->size());
        const int half = room.center().y();
        for (const auto* part : middle->findChildren<QWidget*>()) {
            if (!part->isVisible() || (!qobject_cast<const QTabBar*>(part) && !IsKeptClearOfFloatingBars(*part)))
                continue;
            const QRect taken(part->mapToGlobal(QPoint(0, 0)), part->size());
            if (taken.center().y() < half)
                room.setTop(std::max(room.top(), taken.bottom() + 1));
            else
                room.setBottom(std::min(room.bottom(), taken.top() - 1));
        }
        return room.adjusted(kFloatingMargin, kFloatingMargin, -kFloatingMargin, -kFloatingMargin);
    }

    // The height at which the bar's trees would show every row that is open, with no scroll bar; 0 without trees.
    int HeightShowingTrees() const
    {
        int more = 0;
        bool any = false;
        for (const auto* tree : findChildren<QTreeView*>()) {
            if (!tree->isVisible() || !tree->model())
                continue;
            any = true;
            int rows = 0;
            for (QModelIndex row = tree->model()->index(0, 0); row.isValid(); row = tree->indexBelow(row))
                rows += tree->visualRect(row).height();
            more += rows - tree->viewport()->height();
        }
        return any ? height() + more : 0;
    }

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
            WidgetAs<Dock>(*this)->PlaceFloatingClear();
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
