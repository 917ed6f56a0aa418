#pragma once
// The localize component of an on-screen text: its term gives the text, its secondary term
// the font, both in the current language, refreshed whenever the language changes. The term
// "<none>" (or none) leaves the text alone; so does a term without a translation.
//   {"type": "Localize", "term": "LevelCompleted", "secondaryTerm": "CarterOne"}
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Localize : public Component {
public:
    std::string Term;
    std::string SecondaryTerm;

    void Configure(const FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    void SetTerm(const std::string& primary);
    void SetTerm(const std::string& primary, const std::string& secondary);
    void SetSecondaryTerm(const std::string& secondary);
    // Writes the translations into the text on this object.
    void OnLocalize();

private:
    static bool Names(const std::string& term);
};

}  // namespace engine
