#pragma once

#include "host/api/reactor_list.h"
#include "host/api/runtime.h"
#include "host/drawing/database.h"

#include <filesystem>
#include <span>
#include <unordered_set>

// The part of a drawing that its window shows.
struct YkView {
    YkGePoint center{100, 60};
    double height = 140; // in drawing units; the width follows from the window
};

// An open drawing with its file, view and selection. Owned by the document manager.
class YkApDocument {
public:
    YkApDocument(std::unique_ptr<YkDbDatabase> drawing, CString title);

    YkDbDatabase* database() const { return m_drawing.get(); }

    // The file's name without its folder, or "Drawing1" and so on before the first save.
    const CString& title() const { return m_title; }

    // Empty before the first save.
    const std::filesystem::path& fileName() const { return m_fileName; }

    // Its file could not be written when it was opened.
    bool isReadOnly() const { return m_readOnly; }

    // No command is running and no prompt is waiting.
    bool isQuiescent() const;

    const YkView& view() const { return m_view; }
    void setView(const YkView& view);
    // Shows all objects.
    void zoomToExtents();

    // The pick-first set, in order of selection. An erased object drops out.
    YkDbObjectIdArray pickfirst() const;

    // Leaves out repeats and what does not exist in this drawing. Ends all other highlighting.
    void setPickfirst(std::span<const YkDbObjectId> objects);

    // Objects of the pick-first set start out highlighted.
    void setHighlighted(std::span<const YkDbObjectId> objects, bool highlighted);
    bool isHighlighted(YkDbObjectId object) const { return m_highlighted.contains(object); }

private:
    friend class YkApDocManager;

    std::unique_ptr<YkDbDatabase> m_drawing;
    CString m_title;
    std::filesystem::path m_fileName;
    bool m_readOnly = false;
    YkView m_view;
    YkDbObjectIdArray m_pickfirst;
    std::unordered_set<YkDbObjectId> m_highlighted;
};

class YkApDocManagerReactor : public YkRxObject {
public:
    // The document is complete and counted, but not yet current: documentActivated follows.
    virtual void documentCreated(YkApDocument* /*document*/) {}

    // The document is still whole, counted, and current if it was.
    virtual void documentToBeDestroyed(YkApDocument* /*document*/) {}

    // The document, never null, has become the current one.
    virtual void documentActivated(YkApDocument* /*document*/) {}
};

// Why a drawing could not be opened or saved, as one line for the user.
struct YkFileError {
    CString message;
};

// The open drawings. The current document is the one whose window is in front.
class YkApDocManager : public YkReactorList<YkApDocManagerReactor> {
public:
    // Null when no drawing is open.
    YkApDocument* curDocument() const { return m_current; }

    int documentCount() const { return static_cast<int>(m_documents.size()); }

    // In order of opening.
    std::vector<YkApDocument*> documents() const;

    // The document that holds the drawing; null for null and for a drawing that has been closed.
    YkApDocument* document(const YkDbDatabase* drawing) const;

    // False when the document is not open, or a prompt is waiting in another one.
    bool activateDocument(YkApDocument* document);

    // Both make the document current. Opening a file that is open already only does that.
    YkApDocument& newDocument();
    YkApDocument& openDocument(const std::filesystem::path& file); // throws YkFileError

    // Replaces the file whole or not at all. Throws YkFileError.
    void saveDocument(YkApDocument& document, const std::filesystem::path& file);

    // Does not ask about unsaved changes.
    void closeDocument(YkApDocument& document);

private:
    YkApDocument* documentOfFile(const std::filesystem::path& file) const;
    YkApDocument& adopt(std::unique_ptr<YkApDocument> document);

    std::vector<std::unique_ptr<YkApDocument>> m_documents;
    YkApDocument* m_current = nullptr;
    int m_untitledCount = 0;
};

YkApDocManager* ykDocManagerPtr();
