/*
 * Keeps pairs in a vector in insertion order, with a hash map from each key to its position in
 * that vector. Lookups go through the map, while iteration, comparison and writing walk the
 * vector. Add, Remove and Clear change both together, so each stored position must match its
 * entry. ReadXml rebuilds the content through Add and reports bad input by throwing.
 */
#pragma once
// A dictionary that writes itself to XML as <item><key>…</key><value>…</value></item> elements
// and reads that shape back. Keys are unique; entries keep their insertion order.
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "data/XmlCodec.h"

template <class TKey, class TValue>
class SerializableDictionary {
public:
    static constexpr const char* XmlTypeName = "dictionary";
    using Entry = std::pair<TKey, TValue>;

    SerializableDictionary() = default;
    template <class Source>
    explicit SerializableDictionary(const Source& source) {
        // The result of Add is ignored, so the first of several equal keys in the source wins.
        for (const auto& [key, value] : source) Add(key, value);
    }

    size_t Count() const { return entries.size(); }
    bool ContainsKey(const TKey& key) const { return index.count(key) != 0; }
    // False (and nothing changed) when the key is already present.
    bool Add(const TKey& key, TValue value) {
        if (ContainsKey(key)) return false;
        // The size before the append is the new entry's position: with two entries present, the
        // third is indexed as 2.
        index.emplace(key, entries.size());
        entries.emplace_back(key, std::move(value));
        return true;
    }
    bool Remove(const TKey& key) {
        auto it = index.find(key);
        if (it == index.end()) return false;
        entries.erase(entries.begin() + static_cast<long>(it->second));
        // Erasing shifts later entries down by one, so removing position 1 of 4 makes the stored 2
        // and 3 stale until the index is rebuilt. Removal therefore costs time linear in the size.
        Reindex();
        return true;
    }
    void Clear() {
        entries.clear();
        index.clear();
    }
    // Adds the key with a default value when absent.
    TValue& operator[](const TKey& key) {
        auto it = index.find(key);
        if (it != index.end()) return entries[it->second].second;
        Add(key, TValue{});
        return entries.back().second;
    }
    const TValue* Find(const TKey& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    TValue* Find(const TKey& key) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    // Change only values through these iterators; an altered key would no longer match the index.
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }

    // Order counts: a=1, b=2 differs from b=2, a=1.
    bool operator==(const SerializableDictionary& other) const { return entries == other.entries; }

    void WriteXml(pugi::xml_node element) const {
        for (const auto& [key, value] : entries) {
            pugi::xml_node item = element.append_child("item");
            XmlCodec::WriteElement(item.append_child("key"), XmlCodec::TypeName<TKey>(), key);
            XmlCodec::WriteElement(item.append_child("value"), XmlCodec::TypeName<TValue>(), value);
        }
    }

    // Reads item elements; anything else, a malformed item or a repeated key fails the read.
    void ReadXml(pugi::xml_node element) {
        Clear();
        for (pugi::xml_node item : element.children()) {
            // Whitespace can arrive as a text node, for example when it is the element's sole
            // content, and must not fail the read.
            if (item.type() == pugi::node_pcdata && IsBlank(item.value())) continue;
            if (item.type() == pugi::node_comment) continue;
            if (item.type() != pugi::node_element || std::string_view(item.name()) != "item")
                throw XmlCodec::ReadError("dictionary holds something other than an item");
            TKey key = ReadPart<TKey>(item, "key");
            TValue value = ReadPart<TValue>(item, "value");
            if (!Add(key, std::move(value))) throw XmlCodec::ReadError("dictionary repeats a key");
        }
    }

private:
    // Descends two levels, from the item to its key or value part, then to the child named after
    // T's type, mirroring what WriteXml produces.
    template <class T>
    static T ReadPart(pugi::xml_node item, const char* partName) {
        pugi::xml_node part = item.child(partName);
        if (!part) throw XmlCodec::ReadError(std::string("dictionary item has no ") + partName);
        pugi::xml_node inner = part.child(std::string(XmlCodec::TypeName<T>()).c_str());
        if (!inner) throw XmlCodec::ReadError(std::string("dictionary item's ") + partName + " is malformed");
        return XmlCodec::ReadContent<T>(inner);
    }
    static bool IsBlank(std::string_view text) {
        for (char c : text)
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
        return true;
    }
    void Reindex() {
        index.clear();
        for (size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].first, i);
    }

    std::vector<Entry> entries;
    std::unordered_map<TKey, size_t> index;
};
