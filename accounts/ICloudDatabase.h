#pragma once
// The cloud database as the record store uses it: a JSON tree where a path is a node, reads
// return the subtree, and writing null or an empty object removes a node; requests run as the
// signed-in user the database was opened for and are held to the database's rules. Every
// answer comes on the main thread, once, in the order the requests completed.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "accounts/CloudPath.h"
#include "accounts/JsonTree.h"
#include "data/IStorageService.h"

class ICloudDatabase {
public:
    using Json = JsonTree::Json;

    struct Read {
        CloudReadOutcome outcome = CloudReadOutcome::Failed;
        Json value;          // found: the node as the database presents it
        std::string error;   // failed: why
        size_t rawLength = 0;  // found: the length of the node's JSON text
    };
    struct Written {
        bool succeeded = false;
        std::string error;  // why not
    };
    using ReadDone = std::function<void(const Read&)>;
    using WriteDone = std::function<void(const Written&)>;

    virtual ~ICloudDatabase() = default;

    virtual void Get(const CloudPath& path, ReadDone done) = 0;
    // Replaces the node (null or an empty object removes it).
    virtual void Set(const CloudPath& path, Json value, WriteDone done) = 0;
    // Replaces the node with the value of this JSON text, read off the caller's thread (a text
    // that is not JSON fails the write).
    virtual void SetRawJson(const CloudPath& path, std::string json, WriteDone done) = 0;
    // Sets several nodes below the path in one request, all or none.
    virtual void Update(const CloudPath& path, std::vector<std::pair<CloudPath, Json>> children, WriteDone done) = 0;
    virtual void Remove(const CloudPath& path, WriteDone done) { Set(path, Json(), std::move(done)); }
    // Removes the node only when it is there: true for the one request that removed it, false
    // when it was already gone (also when another device took it) or the request failed.
    virtual void Claim(const CloudPath& path, std::function<void(bool claimed)> done) = 0;
};
