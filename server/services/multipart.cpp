/*
 * Splits a multipart/form-data body into its parts, copying names and data out of the caller's
 * buffers. ParseMultipart takes the boundary from the content type and then walks the body with
 * one position that moves from delimiter to delimiter, reading header lines and data between them.
 * Any malformed piece rejects the whole form, including the parts already read, so a caller never
 * gets a partial result.
 */
#include "server/services/multipart.hpp"

#include <algorithm>
#include <cctype>

namespace corvanta::server {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The parameter is unsigned because std::tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The value of `key` among the ";"-separated parameters of a header, unquoted.
std::optional<std::string> Parameter(std::string_view header, std::string_view key) {
    // For `form-data; name="a"; filename="b.png"` and the key "filename", the first ";" leads to
    // "name", which does not match, and the second one to the wanted value. Text before the first
    // ";" is never taken as a parameter.
    std::size_t at = 0;
    while ((at = header.find(';', at)) != std::string_view::npos) {
        ++at;
        std::string_view rest = Trim(header.substr(at));
        const std::size_t equals = rest.find('=');
        if (equals == std::string_view::npos) continue;
        // Only the header's side is lowered, so callers must pass `key` in lower case.
        if (Lower(Trim(rest.substr(0, equals))) != key) continue;
        std::string_view value = Trim(rest.substr(equals + 1));
        if (!value.empty() && value.front() == '"') {
            const std::size_t close = value.find('"', 1);
            if (close == std::string_view::npos) return std::nullopt;
            // For "b.png" in quotes the closing quote is at 6, and the five characters from 1 are
            // returned.
            return std::string(value.substr(1, close - 1));
        }
        // Without a further ";" the find gives npos and the value runs to the end of the header.
        return std::string(Trim(value.substr(0, value.find(';'))));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<FormPart>> ParseMultipart(std::string_view contentType,
                                                    std::string_view body) {
    if (!Lower(Trim(contentType.substr(0, contentType.find(';'))))
             .starts_with("multipart/form-data"))
        return std::nullopt;
    const auto boundary = Parameter(contentType, "boundary");
    if (!boundary || boundary->empty() || boundary->size() > 200) return std::nullopt;
    const std::string delimiter = "--" + *boundary;
    // The line break before a delimiter belongs to the delimiter, so it is not counted as part of
    // the data. The delimiter that opens the body has none.
    const std::string separator = "\r\n" + delimiter;

    if (!body.starts_with(delimiter)) return std::nullopt;
    std::size_t at = delimiter.size();
    std::vector<FormPart> parts;
    // Here `at` stands just behind a delimiter. With the boundary "b" and a body starting "--b"
    // and a line break, it is 3 at first and 5 where the headers begin.
    while (true) {
        if (body.substr(at).starts_with("--")) return parts;  // closing delimiter
        if (!body.substr(at).starts_with("\r\n")) return std::nullopt;
        at += 2;
        const std::size_t headersEnd = body.find("\r\n\r\n", at);
        if (headersEnd == std::string_view::npos) return std::nullopt;
        FormPart part;
        bool named = false;
        for (std::size_t line = at; line < headersEnd;) {
            // The last header line ends where the blank line's marker begins, so `eol` becomes
            // headersEnd and the step of 2 ends the loop.
            const std::size_t eol = std::min(body.find("\r\n", line), headersEnd);
            const std::string_view header = body.substr(line, eol - line);
            line = eol + 2;
            const std::size_t colon = header.find(':');
            if (colon == std::string_view::npos) return std::nullopt;
            const std::string key = Lower(Trim(header.substr(0, colon)));
            const std::string_view value = Trim(header.substr(colon + 1));
            if (key == "content-disposition") {
                if (Lower(Trim(value.substr(0, value.find(';')))) != "form-data")
                    return std::nullopt;
                const auto name = Parameter(value, "name");
                if (!name) return std::nullopt;
                part.name = *name;
                part.fileName = Parameter(value, "filename");
                named = true;
            } else if (key == "content-type") {
                part.contentType = std::string(value);
            }
        }
        // A part without a content-disposition header has no field name and rejects the form.
        if (!named) return std::nullopt;
        const std::size_t dataStart = headersEnd + 4;
        const std::size_t dataEnd = body.find(separator, dataStart);
        // Data must be followed by another delimiter, so a body cut off within a part is rejected.
        if (dataEnd == std::string_view::npos) return std::nullopt;
        part.data = std::string(body.substr(dataStart, dataEnd - dataStart));
        parts.push_back(std::move(part));
        at = dataEnd + separator.size();
    }
}

}  // namespace corvanta::server
