#pragma once

#include "host/drawing/object_id.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

// The records that an application keeps in one drawing. The application derives from this class
// and holds its records in whatever form suits it; the drawing owns the store, saves it in its
// file and tells it when objects are erased. Fetch it with YkDbDatabase::recordStore.
//
// To take part in undo and in transactions, and to mark the drawing as changed, follow each change
// with drawing.undoController().record(...). The store outlives every action so recorded.
class YkDbRecordStore {
public:
    virtual ~YkDbRecordStore() = default;

    // The records as they go into the file; null leaves them out. Write objects by their number.
    virtual nlohmann::json write() const = 0;

    // Fills a new store from the file, after all objects have been read (see YkDbDatabase::objectId).
    // False or any std::exception means that the records are damaged, and the drawing is refused.
    // The drawing has no document yet, and nothing may be changed in it or recorded for undo.
    virtual bool read(const nlohmann::json& records) = 0;

    // The object, which can still be read, is about to be erased; so is each member of a block.
    // The store may change records and erase further objects: that joins the same undo step, and
    // an undo brings the object back first. Not called for what an undo or a rollback removes.
    virtual void objectToBeErased(YkDbObjectId /*object*/) {}
};

using YkDbRecordStoreFactory = std::function<std::unique_ptr<YkDbRecordStore>(YkDbDatabase&)>;

// Says how to make an application's store; replaces an earlier factory of that name. Records of an
// application that is not registered are carried through open and save untouched.
void ykdbRegisterRecordStore(const std::string& application, YkDbRecordStoreFactory factory);

// Stores that exist stay with their drawings.
void ykdbUnregisterRecordStore(const std::string& application);
