#pragma once

#include "host/core/screen.h"
#include "host/window/drawing_painter.h"

#include <QPixmap>
#include <QWidget>

// Shows the current drawing. The left button picks, or drags a selection window; the middle and right buttons drag
// the view; the wheel zooms. Picks go into the pick-first set, or answer the prompt that is waiting.
class Canvas : public QWidget {
public:
    Canvas();

    std::function<void(const CString&)> onAnswer; // to a prompt for a point or for one object
    std::function<void(QPoint screenPoint)> onRightClick;
    std::function<void(const CString& point)> onPointerMoved;

    void BeginPrompt(Prompt::Kind kind);
    void EndPrompt();
    // What has been picked so far for a prompt for objects.
    const YkDbObjectIdArray& Gathered() const { return m_gathered; }

    // The objects or their highlighting have changed: all of them, or those in the area. For a change of view,
    // update() is enough.
    void Invalidate();
    void Invalidate(const YkDbExtents& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Drag {
        Qt::MouseButton button;
        QPoint start;
        QPoint latest;
        bool moved = false;
    };

    Viewport ViewportOf(const YkApDocument& document) const { return {document.view(), size()}; }
    CString PointAt(const YkApDocument& document, QPoint pixel) const;
    YkDbObjectId ObjectAt(const YkApDocument& document, QPoint pixel) const;
    bool IsSelecting() const { return !m_prompt || m_prompt == Prompt::Kind::Objects; }

    void UpdatePicture(const YkApDocument& document);
    std::optional<QPoint> ShiftOfPicture(const YkApDocument& document) const;
    void PaintSelectionWindow(QPainter& painter) const;
    void Pick(YkApDocument& document, const Drag& drag, bool toggle);
    void Select(YkApDocument& document, const YkDbObjectIdArray& objects, bool toggle);

    std::optional<Prompt::Kind> m_prompt;
    YkDbObjectIdArray m_gathered;
    std::optional<Drag> m_drag;

    // The last painting is kept, so that panning paints only the strips that come into sight, and a change only its
    // area.
    QPixmap m_picture;
    std::optional<YkView> m_pictureView; // none when the picture is out of date
    QRegion m_staleArea;                 // of the picture, in its view
    bool m_smooth = true;                // as the whole picture was last painted
};
