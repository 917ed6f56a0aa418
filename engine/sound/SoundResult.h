#pragma once
// What a sound-engine call reports. Callers may ignore it: a name the banks lack plays nothing.

namespace engine {

enum class SoundResult {
    Success,
    Fail,
    BankNotFound,
    EventNotFound,
    InvalidObject,
};

}  // namespace engine
