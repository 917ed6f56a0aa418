#pragma once
// A table read from comma-separated text: a header row and data rows. Fields may be quoted
// ("a, b"), with "" for a quote and line breaks inside quotes.
#include <string>
#include <vector>

namespace engine {

class CsvTable {
public:
    static CsvTable Parse(const std::string& text);

    const std::vector<std::string>& Header() const { return header; }
    const std::vector<std::vector<std::string>>& Rows() const { return rows; }
    // The column's index in the header, or -1.
    int Column(const std::string& name) const;

private:
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

}  // namespace engine
