// A drawing file, with the engine's records, is either refused or whole: it saves, opens again as the same drawing,
// and lets all its objects be erased.
#include "engine/store/store.h"
#include "host/drawing/drawing_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    QelStore::Register();
    std::unique_ptr<YkDbDatabase> drawing;
    try {
        drawing = DrawingFile::parse({reinterpret_cast<const char*>(data), size});
    } catch (const DrawingFile::Error&) {
        return 0;
    }
    const std::string saved = DrawingFile::serialize(*drawing);
    if (DrawingFile::serialize(*DrawingFile::parse(saved)) != saved)
        std::abort();

    {
        const YkDbTransaction takenBack(*drawing);
        for (const YkDbObjectId object : drawing->objects()) {
            drawing->erase(object);
            DrawingFile::parse(DrawingFile::serialize(*drawing));
        }
    }
    if (DrawingFile::serialize(*drawing) != saved)
        std::abort();
    return 0;
}
