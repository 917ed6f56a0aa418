#pragma once
// Reads content tables: the JSON text at a resource path ("Data/Map01/ItemInfoList" is
// assets/Data/Map01/ItemInfoList.json) parsed into its table class. A table is parsed once per
// loaded text (the resource cache holds it); callers copy from it with the table's Clone.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "data/JsonCodec.h"
#include "engine/resources/Resources.h"

class ContentLoader {
public:
    // The parsed table, or none. On failure `error` (when given) is one line naming the file and
    // the faulty field: "<path>: is missing" or "<path>: <field>: <problem>".
    template <class T>
    static const T* Load(const std::string& path, std::string* error = nullptr) {
        static const bool registered = (Register<T>(), true);
        (void)registered;
        const Parsed<T>* parsed = engine::Resources::Load<Parsed<T>>(path);
        if (!parsed) {
            if (error) *error = path + MissingText();
            return nullptr;
        }
        if (!parsed->table) {
            if (error) *error = path + ": " + parsed->error;
            return nullptr;
        }
        return parsed->table.get();
    }

    // A fresh table filled by the table's Clone from the loaded one; none (with `error`) when it
    // cannot be loaded.
    template <class T>
    static std::shared_ptr<T> Copy(const std::string& path, std::string* error = nullptr) {
        const T* loaded = Load<T>(path, error);
        if (!loaded) return nullptr;
        auto copy = std::make_shared<T>();
        copy->Clone(*loaded);
        return copy;
    }

    static bool IsMissing(const std::string& error) {
        return error.size() >= MissingText().size() &&
               error.compare(error.size() - MissingText().size(), std::string::npos, MissingText()) == 0;
    }

private:
    template <class T>
    struct Parsed {
        std::unique_ptr<T> table;
        std::string error;
    };

    static const std::string& MissingText() {
        static const std::string text = ": is missing";
        return text;
    }

    template <class T>
    static void Register() {
        engine::Resources::RegisterType<Parsed<T>>([](const std::string&, const std::string& text) {
            auto parsed = std::make_unique<Parsed<T>>();
            JsonCodec::Json json = JsonCodec::Json::parse(text, nullptr, false);
            if (json.is_discarded()) {
                parsed->error = "is not valid JSON";
                return parsed;
            }
            if (!json.is_object()) {
                parsed->error = "is not a JSON object";
                return parsed;
            }
            try {
                auto table = std::make_unique<T>();
                table->ReadJson(json);
                parsed->table = std::move(table);
            } catch (const JsonCodec::ReadError& e) {
                parsed->error = e.what();
            } catch (const std::exception& e) {
                parsed->error = e.what();
            }
            return parsed;
        });
    }
};
