/*
 * Splits comma-separated text into records in one pass over the characters, then takes the first
 * record as the header and the rest as rows. Rows keep their own length, so one may be shorter or
 * longer than the header, and callers must check an index before use.
 */
#include "engine/localization/CsvTable.h"

namespace engine {

CsvTable CsvTable::Parse(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    bool any = false;
    size_t i = 0;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) i = 3;  // byte-order mark
    auto endRecord = [&] {
        record.push_back(field);
        field.clear();
        // A line holding just "" counts as blank too, while a lone comma gives two empty fields
        // and is kept.
        if (!(record.size() == 1 && record[0].empty())) records.push_back(record);  // blank line
        record.clear();
        any = false;
    };
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens quoting in mid-field too: a"b,c" reads as the one field ab,c.
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            record.push_back(field);
            field.clear();
            any = true;
        } else if (c == '\r') {
            continue;
        } else if (c == '\n') {
            endRecord();
        } else {
            field += c;
            any = true;
        }
    }
    // The last record may lack a line break; after a final one nothing is pending, so no extra row
    // appears.
    if (any || !field.empty() || !record.empty()) endRecord();

    CsvTable table;
    if (records.empty()) return table;
    table.header = records.front();
    table.rows.assign(records.begin() + 1, records.end());
    return table;
}

int CsvTable::Column(const std::string& name) const {
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return int(i);
    return -1;
}

}  // namespace engine
