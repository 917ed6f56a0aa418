/*
 * Builds trees of game objects from JSON. FromJson wraps a description in a populate function that
 * first builds objects and components, then configures the components. BuildDetached runs such a
 * function on a new object and keeps it as the blueprint, which Instantiate runs again to make a
 * clone. Attach then puts the tree under a parent or into the active scene. Templates pass through
 * Resources as TemplateText, and ParseTemplatesAhead can parse their texts beforehand for those
 * loads to pick up.
 */
#include "engine/scene/Blueprints.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/util/Log.h"
#include "engine/util/WorkThreads.h"

namespace engine {

// A component made but not configured yet, with the JSON its fields come from. The pointer leads
// into the document, which the populate function keeps alive.
struct Blueprints::Pending {
    Component* component;
    const Json* fields;
};

namespace {

// A local static is built on first use, so extensions can be added during the static
// initialization of other files.
std::vector<Blueprints::ObjectExtension>& Extensions() {
    static std::vector<Blueprints::ObjectExtension> list;
    return list;
}

// Takes what follows the last slash and keeps any extension: "props/crate.json" gives
// "crate.json", and a path without a slash is returned whole.
std::string NameFromPath(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A text field of an object description; a field of another type is logged with the file and
// the object, and reads as the fallback.
std::string TextField(const Json& object, const char* key, const std::string& fallback, const std::string& source,
                      const std::string& objectName) {
    // A missing field is normal and gives the fallback without a log entry.
    if (!object.is_object() || !object.contains(key)) return fallback;
    const Json& value = object[key];
    if (value.is_string()) return value.get<std::string>();
    Log::Error("Blueprints: " + source + ": field '" + key + "' of '" + objectName + "' should be a text, not " +
               value.type_name());
    return fallback;
}

// Templates parsed ahead of their load, by path, with the text they were parsed from.
struct ParsedAhead {
    std::string text;
    std::shared_ptr<Json> document;
};
// There is no lock here: worker threads fill their own jobs, and the results are moved into this
// map after they are done.
std::map<std::string, ParsedAhead>& Ahead() {
    static std::map<std::string, ParsedAhead> parsed;
    return parsed;
}

// The paths a text names as "template": a quick look for the key, not a reading of the text (a
// path it misses is parsed on its load; one it takes wrongly is not a template and is dropped).
std::vector<std::string> NamedTemplates(const std::string& text) {
    static const std::string key = "\"template\"";
    std::vector<std::string> paths;
    auto skipSpace = [&text](size_t at) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) ++at;
        return at;
    };
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        size_t start = skipSpace(at + key.size());
        if (start >= text.size() || text[start] != ':') continue;
        start = skipSpace(start + 1);
        if (start >= text.size() || text[start] != '"') continue;
        // Stops at the closing quote or at a backslash, whichever comes first. A path with an
        // escape is passed over, since this scan does not decode escapes.
        const size_t end = text.find_first_of("\"\\", start + 1);
        if (end == std::string::npos || text[end] != '"') continue;
        paths.push_back(text.substr(start + 1, end - start - 1));
    }
    return paths;
}

// A template file read and turned into its populate function, without building its tree: an
// instance is built from this, and the template object (for whoever reads it) too.
struct TemplateText {
    std::string name;
    GameObject::Populate populate;
};

// Templates load from their JSON text; the file is one object description.
const bool kTemplatesRegistered = [] {
    // Runs during static initialization, so both types are known to Resources before main begins.
    Resources::RegisterType<TemplateText>(
        [](const std::string& path, const std::string& text) -> std::unique_ptr<TemplateText> {
            std::shared_ptr<Json> parsed;
            if (auto ahead = Ahead().find(path); ahead != Ahead().end()) {
                // The early parse counts only if it came from the very text now being loaded. The
                // entry is erased either way, so it serves one load at most.
                if (ahead->second.text == text) parsed = std::move(ahead->second.document);
                Ahead().erase(ahead);
            }
            // With exceptions turned off, bad JSON gives a discarded value, which the next test
            // reports.
            if (!parsed) parsed = std::make_shared<Json>(Json::parse(text, nullptr, false));
            if (parsed->is_discarded() || !parsed->is_object()) {
                Log::Error("Blueprints: " + path + " is not a valid template");
                return nullptr;
            }
            std::string name = Blueprints::ObjectName(*parsed, path, NameFromPath(path));
            return std::make_unique<TemplateText>(TemplateText{std::move(name), Blueprints::FromJson(parsed, path)});
        });
    // Ignores its own text and asks for the TemplateText of the same path, so the template object
    // and its instances share one populate function.
    Resources::RegisterType<GameObject>([](const std::string& path, const std::string&) -> std::unique_ptr<GameObject> {
        const TemplateText* read = Resources::Load<TemplateText>(path);
        return read ? Blueprints::MakeTemplate(read->name, read->populate) : nullptr;
    });
    return true;
}();

// The tree of a template by path: a template object already there (loaded, or added in code)
// gives its own; otherwise the template's text does, and no template object is built.
std::unique_ptr<GameObject> BuildFromTemplate(const std::string& path) {
    if (Resources::Holds<GameObject>(path)) {
        const GameObject* templ = Resources::Load<GameObject>(path);
        return templ ? Blueprints::BuildDetached(templ->name, templ->Blueprint()) : nullptr;
    }
    const TemplateText* read = Resources::Load<TemplateText>(path);
    return read ? Blueprints::BuildDetached(read->name, read->populate) : nullptr;
}

}  // namespace

void Blueprints::AddObjectExtension(ObjectExtension extension) { Extensions().push_back(std::move(extension)); }

std::string Blueprints::ObjectName(const Json& object, const std::string& source, const std::string& fallback) {
    return TextField(object, "name", fallback, source, fallback);
}

// Applies one description and recurses into its children. Components are created here but only
// queued in pending, parents before children, because their fields are to be read against the
// finished tree. The name is read first, as later messages use it.
void Blueprints::Apply(GameObject& go, const Json& object, const std::string& source, std::vector<Pending>& pending) {
    go.name = TextField(object, "name", go.name, source, go.name);
    go.tag = TextField(object, "tag", go.tag, source, go.name);
    FieldReader reader(object, nullptr, source + ":" + go.name);
    if (reader.Read("active", go.active)) go.RefreshInherited();
    Vector3 v;
    if (reader.Read("position", v)) go.transform().localPosition = v;
    float rot = 0.0f;
    if (reader.Read("rotation", rot)) go.transform().localRotationZ = rot;
    if (reader.Read("scale", v)) {
        // A scale of two numbers such as [2, 3] becomes (2, 3, 1), so that z does not depend on
        // what v held before.
        if (object["scale"].size() == 2) v.z = 1.0f;
        go.transform().localScale = v;
    }
    // Extensions run after the placement is set but before this description's components and
    // children exist.
    for (const auto& ext : Extensions()) ext(go, object);

    if (object.contains("components") && object["components"].is_array()) {
        for (const Json& c : object["components"]) {
            if (!c.is_object() || (c.contains("type") && !c["type"].is_string())) {
                Log::Error("Blueprints: " + source + ": a component of '" + go.name +
                           "' has no text for its type; it is left out");
                continue;
            }
            std::string type = TextField(c, "type", "", source, go.name);
            std::unique_ptr<Component> made = ComponentRegistry::Create(type);
            if (!made) {
                Log::Error("Blueprints: " + source + ": unknown component type '" + type + "' on '" + go.name + "'");
                continue;
            }
            Component* raw = go.AddComponentInstance(std::move(made));
            // The object owns the component from here on; pending only borrows it.
            pending.push_back({raw, &c});
        }
    }
    if (object.contains("children") && object["children"].is_array()) {
        for (const Json& child : object["children"]) {
            if (!child.is_object()) {
                Log::Error("Blueprints: " + source + ": a child of '" + go.name + "' is not an object; it is left out");
                continue;
            }
            std::unique_ptr<GameObject> made;
            if (child.contains("template") && child["template"].is_string()) {
                std::string path = child["template"].get<std::string>();
                // The template's components are already configured when this returns, by its own
                // populate function and against its own root.
                made = BuildFromTemplate(path);
                if (!made) {
                    Log::Error("Blueprints: " + source + ": missing template '" + path + "'");
                    continue;
                }
                // Only the placement and identity are overridden; the template keeps its components.
                Json overrides = Json::object();
                // Nothing in Apply reads "rect"; it is copied so that the object extensions get to
                // see it.
                for (const char* key : {"name", "tag", "active", "position", "rotation", "scale", "rect"})
                    if (child.contains(key)) overrides[key] = child[key];
                // Stays empty, because the overrides hold neither components nor children.
                std::vector<Pending> none;
                Apply(*made, overrides, source, none);
            } else {
                made = GameObject::MakeDetached(ObjectName(child, source + ":" + go.name, "GameObject"));
                Apply(*made, child, source, pending);
            }
            go.AdoptChild(std::move(made));
        }
    }
}

// The returned function shares ownership of the document, so it can be kept as a blueprint and run
// many times. Each run has its own pending list.
GameObject::Populate Blueprints::FromJson(std::shared_ptr<const Json> object, std::string source) {
    return [object, source](GameObject& root) {
        std::vector<Pending> pending;
        try {
            Apply(root, *object, source, pending);
        } catch (const std::exception& e) {
            // What was built before the fault stays; the rest of the tree is left out.
            Log::Error("Blueprints: " + source + ": '" + root.name + "' could not be read whole (" + e.what() + ")");
        }
        // The second step, after the tree is built. Each component has its own try, so a fault in
        // one does not keep the next from being configured.
        for (const Pending& p : pending) {
            const std::string where = source + ":" + p.component->gameObject().name;
            FieldReader reader(*p.fields, &root, where);
            try {
                p.component->Configure(reader);
            } catch (const std::exception& e) {
                Log::Error("Blueprints: " + where + ": the fields of a component could not be read (" + e.what() +
                           "); it keeps its defaults");
            }
        }
    };
}

// The blueprint is set on the root alone. A child made from a template has one from its own build,
// but a child described inline gets none here, and Instantiate refuses an object without one. An
// empty populate gives a bare object with just the name.
std::unique_ptr<GameObject> Blueprints::BuildDetached(const std::string& name, const GameObject::Populate& populate) {
    auto tree = GameObject::MakeDetached(name);
    tree->blueprint = populate;
    if (populate) populate(*tree);
    return tree;
}

std::unique_ptr<GameObject> Blueprints::MakeTemplate(const std::string& name, GameObject::Populate populate) {
    auto tree = BuildDetached(name, populate);
    tree->templateFlag = true;
    tree->RefreshInherited();
    return tree;
}

GameObject* Blueprints::Attach(std::unique_ptr<GameObject> tree, GameObject* parent, bool keepWorld) {
    GameObject* raw = tree.get();
    // Read while the tree has no parent, when local and world position are the same.
    Vector3 world = raw->transform().localPosition;
    if (parent) {
        parent->AdoptChild(std::move(tree));
        // Example: a tree at (5, 0, 0) goes under an unrotated, unscaled parent at (10, 0, 0).
        // With keepWorld it stays at (5, 0, 0) in the world; without it, it lands at (15, 0, 0).
        // Rotation and scale remain relative to the parent in both cases.
        if (keepWorld) raw->transform().SetPosition(world);
    } else {
        Runtime::Get().ActiveScene().AdoptRoot(std::move(tree));
    }
    // Comes after the position is final. A parent that is in no scene leaves the tree without one,
    // and then activation is not refreshed.
    if (raw->scene()) Runtime::Get().RefreshActivation(*raw);
    return raw;
}

GameObject* Blueprints::Instantiate(const GameObject* original, GameObject* parent, bool instantiateInWorldSpace) {
    if (!original || !original->IsAlive()) {
        Log::Error("Blueprints: Instantiate was given no object");
        return nullptr;
    }
    if (!original->Blueprint()) {
        Log::Error("Blueprints: '" + original->name + "' was not built from data and cannot be cloned");
        return nullptr;
    }
    // Rebuilds from the blueprint and does not copy the live object, so later changes to the
    // original are not carried over. Its active flag is, below, and so is its current name unless
    // the description sets one.
    auto tree = BuildDetached(original->name, original->Blueprint());
    tree->active = original->activeSelf();
    tree->RefreshInherited();
    return Attach(std::move(tree), parent, instantiateInWorldSpace);
}

// Collects the templates a text names, directly or through other templates, reading files on the
// calling thread and parsing them on several.
void Blueprints::ParseTemplatesAhead(const std::string& text) {
    struct Job {
        std::string path;
        std::string text;
        std::shared_ptr<Json> document;
    };
    // A deque, because visit adds jobs while it scans the text of one already in it, and push_back
    // leaves references to deque elements valid.
    std::deque<Job> jobs;
    std::set<std::string> seen;
    auto visit = [&](const std::string& from) {
        for (std::string& path : NamedTemplates(from)) {
            // A path enters seen on first sight, even if it cannot be read, so templates that name
            // each other do not loop.
            if (!seen.insert(path).second || Resources::Holds<TemplateText>(path) || Resources::Holds<GameObject>(path) ||
                Ahead().count(path)) continue;
            if (std::optional<std::string> read = Resources::Loader().ReadText(path))
                jobs.push_back(Job{std::move(path), std::move(*read), nullptr});
        }
    };
    visit(text);
    // The size is read anew on each step, so jobs added by visit are scanned in turn.
    for (size_t i = 0; i < jobs.size(); ++i) visit(jobs[i].text);
    if (jobs.size() < 2) return;  // parsed on its load, as without this
    std::vector<Job*> largestFirst;
    for (Job& job : jobs) largestFirst.push_back(&job);
    // A big text started last would leave the other threads idle at the end. Sizes 10, 900 and 40
    // are handed out as 900, 40, 10.
    std::stable_sort(largestFirst.begin(), largestFirst.end(),
                     [](const Job* a, const Job* b) { return a->text.size() > b->text.size(); });
    // A worker writes to its own job alone, so no lock is needed. The loop below relies on Run
    // returning after the jobs are done.
    WorkThreads::Run(largestFirst.size(), [&largestFirst](size_t i, size_t) {
        Job& job = *largestFirst[i];
        try {
            job.document = std::make_shared<Json>(Json::parse(job.text, nullptr, false));
        } catch (const std::exception&) {
            job.document = nullptr;  // parsed again on its load, where a fault is reported
        }
    });
    // A text that is not valid JSON is stored as well, as a discarded document, and its load
    // reports it.
    for (Job& job : jobs)
        if (job.document) Ahead()[job.path] = ParsedAhead{std::move(job.text), std::move(job.document)};
}

// Releases documents no load has picked up. A later load simply parses its text itself.
void Blueprints::DropTemplatesAhead() { Ahead().clear(); }

// Puts a template built in code under a path. BuildFromTemplate looks for such an object first, so
// descriptions can name it like a file.
GameObject* Blueprints::AddTemplate(const std::string& path, const std::string& name, GameObject::Populate populate) {
    return Resources::Add<GameObject>(path, MakeTemplate(name, std::move(populate)));
}

GameObject* Instantiate(const GameObject* original, GameObject* parent, bool instantiateInWorldSpace) {
    return Blueprints::Instantiate(original, parent, instantiateInWorldSpace);
}

}  // namespace engine
