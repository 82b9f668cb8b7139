#pragma once

#include "host/api/reactor_list.h"
#include "host/api/runtime.h"

#include <map>

class YkApDocument;

// A spell of work on a drawing that spans several commands.
class YkDbLongTransaction {
public:
    enum Type { kReferenceEdit = 1 };

    explicit YkDbLongTransaction(YkApDocument& document) : m_document(&document) {}

    // Editing a reference in place is the only kind that this host has.
    Type type() const { return kReferenceEdit; }
    YkApDocument* document() const { return m_document; }

private:
    YkApDocument* m_document;
};

class YkApLongTransactionReactor : public YkRxObject {
public:
    virtual void beginCheckOut(const YkDbLongTransaction& /*transaction*/) {}
    virtual void endCheckIn(const YkDbLongTransaction& /*transaction*/) {}

    // Also when the drawing is closed in the middle.
    virtual void abortLongTransaction(const YkDbLongTransaction& /*transaction*/) {}
};

class YkApLongTransactionManager : public YkReactorList<YkApLongTransactionReactor> {
public:
    // Null when the document has none, or is null.
    const YkDbLongTransaction* currentLongTransactionFor(const YkApDocument* document) const;

    // False when the document has one already.
    bool checkOut(YkApDocument& document);

    // Keep or take back what was changed since checkOut. False when the document has none.
    bool checkIn(YkApDocument& document);
    bool abort(YkApDocument& document);

private:
    struct Open {
        YkDbLongTransaction transaction;
        std::uint64_t startRevision;
    };

    std::map<const YkApDocument*, Open> m_open;
};

YkApLongTransactionManager* ykapLongTransactionManagerPtr();
