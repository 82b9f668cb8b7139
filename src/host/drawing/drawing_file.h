#pragma once

#include "host/drawing/database.h"

#include <stdexcept>
#include <string>
#include <string_view>

// The content of a .kvd file: versioned JSON with the layers, the objects and the applications' records.
class DrawingFile {
public:
    static constexpr int kVersion = 1;

    // Says in a few words for the user what is wrong with the content.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Throws Error unless all of the content is sound, the records of registered applications included.
    static std::unique_ptr<YkDbDatabase> parse(std::string_view content);

    static std::string serialize(const YkDbDatabase& drawing);

    // Notes that the drawing as it stands has reached its file.
    static void markSaved(YkDbDatabase& drawing);

private:
    class Reader;
};
