/*
 * Supplies the storage used while no other is installed, and the static access to the current one.
 * Callers are turned away at the first step, when they ask for a reference.
 */
#include "services/ICloudStorageService.h"

#include "services/ServiceSlot.h"

namespace {

// No storage: no address makes a reference, so nothing is ever asked of it.
class NoStorage : public ICloudStorageService {
public:
    std::optional<Reference> GetReferenceFromUrl(const std::string&) const override { return std::nullopt; }
    // This and the other transfers never call done, so a caller that fills in a Reference by hand
    // would get no completion.
    void GetFileAsync(const Reference&, const std::string&, TaskDone) override {}
    void GetBytesAsync(const Reference&, size_t, std::function<void(const ServiceTask&, const Bytes&)>) override {}
    void GetStreamAsync(const Reference&, std::function<void(const uint8_t*, size_t)>,
                        std::function<void(int64_t, int64_t)>, TaskDone) override {}
    void PutBytesAsync(const Reference&, const Bytes&, TaskDone) override {}
};

using Slot = ServiceSlot<ICloudStorageService, NoStorage>;

}  // namespace

ICloudStorageService& ICloudStorageService::Current() { return Slot::Current(); }
void ICloudStorageService::Set(std::shared_ptr<ICloudStorageService> service) { Slot::Set(std::move(service)); }
