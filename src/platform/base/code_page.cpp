#include "platform/base/code_page.h"

#include "platform/base/scope_guard.h"

#include <iconv.h>

std::optional<CString> DecodeCodePage(int codePage, std::string_view bytes)
{
    iconv_t converter = iconv_open("UTF-8", ("CP" + std::to_string(codePage)).c_str());
    if (reinterpret_cast<std::intptr_t>(converter) == -1)
        return std::nullopt;
    const ScopeGuard close([&] { iconv_close(converter); });

    constexpr size_t kMostBytesPerCharacter = 4;
    std::string input(bytes);
    std::string output(input.size() * kMostBytesPerCharacter, '\0');
    char* in = input.data();
    char* out = output.data();
    size_t inLeft = input.size();
    size_t outLeft = output.size();
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
        return std::nullopt;
    return FromUtf8({output.data(), output.size() - outLeft});
}
