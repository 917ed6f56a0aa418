#pragma once
// The desktop remote configuration: a fetch reads one configuration document, off the main
// thread, from an http(s) address when one is set, else from a local file (an absent file
// holds nothing new). The document is a JSON object whose members are configuration keys with
// text values: {"general_cloudsave_enabled": "False"}. A document that is not JSON, not an
// object, holds a value that is not a text or a key that no default names is refused whole
// with one logged line, and the fetch fails: the current values stay.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "services/HttpClient.h"
#include "services/InMemoryRemoteConfig.h"

// Made with std::make_shared: its answers hold it weakly.
class DocumentRemoteConfig : public InMemoryRemoteConfig, public std::enable_shared_from_this<DocumentRemoteConfig> {
public:
    struct Source {
        std::string url;        // http(s) address; empty: the file
        std::string filePath;   // the local document
        long timeoutMs = 10000;
    };

    DocumentRemoteConfig(Source source, std::shared_ptr<HttpClient> http);

    void FetchAsync(int cacheAgeSeconds, TaskDone done) override;

    // The values of a document, or none with the reason (known: the keys a document may hold).
    static std::optional<Values> ReadDocument(const std::string& text, const std::set<std::string>& known,
                                              std::string& fault);

private:
    void Finish(const std::optional<Values>& values, const std::string& fault, const TaskDone& done);

    Source source;
    std::shared_ptr<HttpClient> http;
};
