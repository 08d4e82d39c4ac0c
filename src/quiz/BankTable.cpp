#include "quiz/BankTable.h"

namespace banktable {

namespace {

constexpr std::string_view kHeader = "sahih\thadis\tiCevap\tsCevap";

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        auto tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            out.push_back(line.substr(start));
            return out;
        }
        out.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

bool hasControl(std::string_view s) {
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

}  // namespace

ParseResult parse(std::string_view text) {
    ParseResult result;
    auto fail = [&](int line, std::string message) {
        result.records.clear();
        result.errorLine = line;
        result.error = std::to_string(line) + ": " + message;
        return result;
    };
    int lineNo = 0;
    std::size_t pos = 0;
    bool sawHeader = false;
    while (pos < text.size()) {
        auto nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') return fail(lineNo, "carriage return (use Unix line ends)");
        if (!sawHeader) {
            if (line != kHeader)
                return fail(lineNo, "the first line must be the header sahih, hadis, iCevap, sCevap");
            sawHeader = true;
            continue;
        }
        if (line.empty()) return fail(lineNo, "empty line");
        auto fields = splitTabs(line);
        if (fields.size() != 4) {
            return fail(lineNo, "expected 4 tab-separated fields, found " + std::to_string(fields.size()));
        }
        Question r;
        if (fields[0] == "true") {
            r.sahih = true;
        } else if (fields[0] == "false") {
            r.sahih = false;
        } else {
            return fail(lineNo, "sahih must be true or false");
        }
        for (int f = 1; f < 4; ++f) {
            if (fields[f].empty()) return fail(lineNo, "empty text in field " + std::to_string(f + 1));
            if (hasControl(fields[f]))
                return fail(lineNo, "control character in field " + std::to_string(f + 1));
        }
        r.hadis = fields[1];
        r.iCevap = fields[2];
        r.sCevap = fields[3];
        result.records.push_back(std::move(r));
    }
    if (!sawHeader) return fail(1, "the table is empty: the header is missing");
    return result;
}

}  // namespace banktable
