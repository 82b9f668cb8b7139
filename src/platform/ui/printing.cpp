/*
 * Prints a CPrintable on paper and previews it on the screen. Both ways call OnBeginPrinting for
 * the page count, OnPrint for each page wanted and OnEndPrinting at the close, and both hand out
 * coordinates in screen pixels from the corner of the printable area. They share the last page
 * layout: DoPrint stores it when its dialog is accepted, and the preview reads it. DoPrint does
 * all this in one call, while CPreviewView spreads it from Create to OnDestroy and draws a page
 * again at each change of page or zoom.
 */
#include "platform/ui/printing.h"

#include "platform/base/scope_guard.h"
#include "platform/ui/application.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/print_canvas.h"
#include "platform/ui/qt/widgets.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <array>

namespace {

constexpr std::array kZoomFactors{0.25, 0.5, 0.75, 1.0, 1.5, 2.0};
constexpr int kLastZoomLevel = kZoomFactors.size() - 1;
// An index into kZoomFactors: the preview opens at 0.75.
constexpr int kFirstShownZoomLevel = 2;
constexpr int kPageNumberId = 58120;

int ScreenResolution()
{
    return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
}

// The paper that was printed on last, which the preview shows too.
QPageLayout& LastPageLayout()
{
    // Starts with the default printer's layout at the first call and lasts until the program ends.
    static QPageLayout layout = QPrinter().pageLayout();
    return layout;
}

CRect PrintableRect(const QPageLayout& layout)
{
    const QRect area = layout.paintRectPixels(ScreenResolution());
    // The corner is 0, 0 because the margins are added elsewhere: by the printer on paper and by
    // Sheet::Show in the preview.
    return {0, 0, area.width(), area.height()};
}

std::vector<int> ChosenPages(const QPrinter& printer, int pageCount)
{
    std::vector<int> pages;
    const QPageRanges ranges = printer.pageRanges();
    for (int page = 1; page <= pageCount; ++page) {
        // Without a range, or with an empty one, every page counts. Five pages with the range 2-3
        // give {2, 3}, or {3, 2} when the last page goes first.
        if (printer.printRange() != QPrinter::PageRange || ranges.isEmpty() || ranges.contains(page))
            pages.push_back(page);
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(pages);
    return pages;
}

bool PrintPages(QPrinter& printer, const std::vector<int>& pages, CPrintable& printable)
{
    // With nothing to print, no print job is started, and that counts as success.
    if (pages.empty())
        return true;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Lets OnPrint draw in screen pixels: with a printer at 1200 dots per inch and a screen at 96,
    // the scale is 12.5.
    const double scale = static_cast<double>(printer.resolution()) / ScreenResolution();
    painter.scale(scale, scale);
    PrintCanvas canvas{painter};
    for (const int page : pages) {
        // Beginning to paint has already opened the first sheet, so newPage comes only before the
        // later ones.
        if ((page != pages.front() && !printer.newPage()) || !printable.OnPrint(canvas, page))
            return false;
    }
    // The state is read after end, so an error while finishing the job counts too.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

} // namespace

PrintResult DoPrint(CWnd* owner, CPrintable& printable)
{
    // Nobody could answer the dialog in an unattended run.
    if (AfxGetApp()->IsUnattended())
        return PrintResult::Cancelled;
    const CPrintSetup setup = printable.OnPreparePrinting();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(ToQString(setup.documentName));
    printer.setPageLayout(LastPageLayout());
    QPrintDialog dialog(&printer, OwnerWidget(owner));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, setup.offersSelection);
    // modal lives only for this if statement, so it is gone before the pages are printed.
    if (const ModalScope modal; dialog.exec() != QDialog::Accepted)
        return PrintResult::Cancelled;
    // Kept before printing starts, so the choice of paper survives a failed job.
    LastPageLayout() = printer.pageLayout();

    const CWaitCursor wait;
    const int pageCount =
        printable.OnBeginPrinting({PrintableRect(printer.pageLayout()), printer.printRange() == QPrinter::Selection});
    // Set up only after OnBeginPrinting, so the two calls stay paired whether printing succeeds or
    // fails.
    const ScopeGuard end([&] { printable.OnEndPrinting(); });
    return PrintPages(printer, ChosenPages(printer, pageCount), printable) ? PrintResult::Printed : PrintResult::Failed;
}

// The picture of one page. It is drawn when the page is turned, never while painting, because drawing may fail with
// a message.
class CPreviewView::Sheet : public QLabel {
public:
    void Show(CPrintable& printable, int page, double zoom)
    {
        const QPageLayout& layout = LastPageLayout();
        // The picture is in physical pixels: a page of 800 by 1000 at zoom 0.5 and a pixel ratio
        // of 2 takes 800 by 1000, and shows as 400 by 500.
        QPixmap picture(layout.fullRectPixels(ScreenResolution()).size() * zoom * devicePixelRatio());
        picture.setDevicePixelRatio(devicePixelRatio());
        picture.fill(Qt::white);
        // A message shown by OnPrint may run events that destroy this label; nothing of it may be
        // touched then.
        const QPointer<Sheet> alive(this);
        {
            // The inner block ends the painter before the picture is used.
            QPainter painter(&picture);
            painter.scale(zoom, zoom);
            // Called after scale, so the margin shrinks and grows with the page.
            painter.translate(layout.paintRectPixels(ScreenResolution()).topLeft());
            PrintCanvas canvas{painter};
            printable.OnPrint(canvas, page);
        }
        if (alive) {
            setPixmap(picture);
            adjustSize();
        }
    }
};

bool CPreviewView::Create(CWnd& parent, CPrintable& printable)
{
    auto panel = std::make_unique<QWidget>();
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](int id, const char* text) {
        auto* button = new QPushButton(text);
        // ShowPage finds the buttons and the page number again by this id.
        button->setProperty(kControlIdProperty, id);
        QObject::connect(button, &QPushButton::clicked, [this, id] { PostCommand(id); });
        buttons->addWidget(button);
    };
    addButton(AFX_ID_PREVIEW_PRINT, "&Print...");
    addButton(AFX_ID_PREVIEW_PREV, "Pre&vious");
    addButton(AFX_ID_PREVIEW_NEXT, "&Next");
    addButton(AFX_ID_PREVIEW_ZOOMIN, "Zoom &In");
    addButton(AFX_ID_PREVIEW_ZOOMOUT, "Zoom &Out");
    addButton(AFX_ID_PREVIEW_CLOSE, "&Close");
    auto* pageNumber = new QLabel;
    pageNumber->setProperty(kControlIdProperty, kPageNumberId);
    buttons->addWidget(pageNumber, 1);

    auto* desk = new QScrollArea;
    desk->setBackgroundRole(QPalette::Dark);
    desk->setAlignment(Qt::AlignCenter);
    // The scroll area owns the sheet; m_pSheet only points to it.
    desk->setWidget(m_pSheet = new Sheet);
    auto* layout = new QVBoxLayout(panel.get());
    layout->setContentsMargins(0, 2, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(desk);
    panel->setFocusProxy(desk);
    if (!CreateWidget(*this, std::move(panel), parent, 0))
        return false;

    // Print and Close get no handler here; their buttons only post the command.
    MapCommand(AFX_ID_PREVIEW_PREV, [this] { ShowPage(m_nCurrentPage - 1, m_nZoomLevel); });
    MapCommand(AFX_ID_PREVIEW_NEXT, [this] { ShowPage(m_nCurrentPage + 1, m_nZoomLevel); });
    MapCommand(AFX_ID_PREVIEW_ZOOMIN, [this] { ShowPage(m_nCurrentPage, m_nZoomLevel + 1); });
    MapCommand(AFX_ID_PREVIEW_ZOOMOUT, [this] { ShowPage(m_nCurrentPage, m_nZoomLevel - 1); });
    // The printable must outlive the view's window, since page turns and OnDestroy still call it.
    // It is set only once the window exists, so a failed creation has nothing to end.
    m_pPrintable = &printable;
    m_nPageCount = printable.OnBeginPrinting({PrintableRect(LastPageLayout())});
    ShowPage(1, kFirstShownZoomLevel);
    return true;
}

void CPreviewView::ShowPage(int page, int zoomLevel)
{
    // Out-of-range requests stop at the nearest end, so the commands may simply add or subtract
    // one. The inner max keeps the upper bound from falling below 1 when there are no pages; both
    // page buttons are then disabled.
    m_nCurrentPage = std::clamp(page, 1, std::max(1, m_nPageCount));
    m_nZoomLevel = std::clamp(zoomLevel, 0, kLastZoomLevel);
    GetDlgItem(AFX_ID_PREVIEW_PREV)->EnableWindow(m_nCurrentPage > 1);
    GetDlgItem(AFX_ID_PREVIEW_NEXT)->EnableWindow(m_nCurrentPage < m_nPageCount);
    GetDlgItem(AFX_ID_PREVIEW_ZOOMIN)->EnableWindow(m_nZoomLevel < kLastZoomLevel);
    GetDlgItem(AFX_ID_PREVIEW_ZOOMOUT)->EnableWindow(m_nZoomLevel > 0);
    GetDlgItem(kPageNumberId)
        ->SetWindowText(m_nPageCount > 0 ? u"Page " + ToText(m_nCurrentPage) + u" of " + ToText(m_nPageCount)
                                         : u"Nothing to print");
    // Must stay last: drawing may show a message, and the view may be gone when it returns.
    m_pSheet->Show(*m_pPrintable, m_nCurrentPage, kZoomFactors.at(m_nZoomLevel));
}

void CPreviewView::OnDestroy()
{
    // The exchange lets OnEndPrinting run at most once, and not at all if Create never reached
    // OnBeginPrinting.
    if (m_pPrintable != nullptr)
        std::exchange(m_pPrintable, nullptr)->OnEndPrinting();
}

bool CPreviewView::PreTranslateMessage(const KeyEvent& key)
{
    switch (key.key) {
    case Key::Escape:
        // Posted rather than sent, so that this key press is dealt with before the view closes.
        PostCommand(AFX_ID_PREVIEW_CLOSE);
        return true;
    case Key::PageUp:
        // The key counts as used only if SendCommand says so; otherwise it goes on its usual way.
        return SendCommand(AFX_ID_PREVIEW_PREV);
    case Key::PageDown:
        return SendCommand(AFX_ID_PREVIEW_NEXT);
    default:
        return false;
    }
}
