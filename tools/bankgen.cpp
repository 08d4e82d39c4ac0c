// Build step: turns the two question tables into C++ so no file is read at run time.
// A table that does not parse stops the build with "FILE:LINE: message".
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "quiz/BankTable.h"

namespace {

std::string literal(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f && c != '?') {
            out += static_cast<char>(c);
        } else {
            // Octal escapes are at most three digits, so a following character cannot join them.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

bool emit(std::ostream& out, const char* path, const char* function) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path << ":1: cannot open the table\n";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto result = banktable::parse(ss.str());
    if (!result.error.empty()) {
        std::cerr << path << ":" << result.error << "\n";
        return false;
    }
    out << "constexpr Literal k_" << function << "[] = {\n";
    for (auto& r : result.records) {
        out << "    {" << (r.sahih ? "true" : "false") << ", " << literal(r.hadis) << ", "
            << literal(r.iCevap) << ", " << literal(r.sCevap) << "},\n";
    }
    out << "};\n\nstd::vector<Question> " << function << "() { return build(k_" << function << "); }\n"
        << "std::size_t " << function << "Size() { return std::size(k_" << function << "); }\n\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: bankgen OUT.cpp TURKISH.tsv ENGLISH.tsv\n";
        return 2;
    }
    std::ostringstream out;
    out << "// Generated from the question tables; edit those, not this file.\n"
           "#include \"quiz/BankData.h\"\n\n#include <cstddef>\n#include <iterator>\n\nnamespace bankdata "
           "{\n\nnamespace {\n\n"
           "// The table as the compiler stores it: no text is built before the bank is asked for.\n"
           "struct Literal {\n    bool sahih;\n    const char* hadis;\n    const char* iCevap;\n"
           "    const char* sCevap;\n};\n\n"
           "template <std::size_t N>\nstd::vector<Question> build(const Literal (&table)[N]) {\n"
           "    std::vector<Question> bank;\n    bank.reserve(N);\n"
           "    for (const auto& r : table) bank.emplace_back(r.sahih, r.hadis, r.iCevap, r.sCevap);\n"
           "    return bank;\n}\n\n}  // namespace\n\n";
    if (!emit(out, argv[2], "turkish") || !emit(out, argv[3], "english")) return 1;
    out << "}  // namespace bankdata\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    return file ? 0 : 1;
}
