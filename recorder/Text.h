#pragma once
// Small string helpers of the recorder's messages.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace drelmor::record {

// Joins the parts; also keeps GCC 12 from its false -Wrestrict on "literal" + std::string.
inline std::string concat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts)
        out.append(part);
    return out;
}

// 'path', as messages name files.
inline std::string quoted(const std::filesystem::path& p) {
    return concat({"'", p.string(), "'"});
}

} // namespace drelmor::record
