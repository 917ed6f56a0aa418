#include "engine/core/Component.h"

#include <mutex>
#include <new>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/util/Log.h"

namespace engine {

#if !defined(__SANITIZE_ADDRESS__)
namespace {

// Size classes of 16 bytes up to 512; each hands out slots from 64 KiB chunks in order and takes
// freed slots back for the next component of its size. Larger components use the heap. Chunks
// are never given back.
class ComponentArena {
public:
    void* Take(size_t size) {
        const size_t k = (size + kGrain - 1) / kGrain;
        if (k >= kClasses) return ::operator new(size);
        std::lock_guard lock(mutex);
        SizeClass& c = classes[k];
        if (c.free) {
            Slot* slot = c.free;
            c.free = slot->next;
            return slot;
        }
        const size_t bytes = k * kGrain;
        if (c.cursor + bytes > c.end) {
            // On a cache line, so that a component of 64 bytes takes one line.
            c.cursor = static_cast<char*>(::operator new(kChunk, std::align_val_t(64)));
            c.end = c.cursor + kChunk;
        }
        void* slot = c.cursor;
        c.cursor += bytes;
        return slot;
    }
    void Give(void* pointer, size_t size) {
        const size_t k = (size + kGrain - 1) / kGrain;
        if (k >= kClasses) {
            ::operator delete(pointer);
            return;
        }
        std::lock_guard lock(mutex);
        auto* slot = static_cast<Slot*>(pointer);
        slot->next = classes[k].free;
        classes[k].free = slot;
    }

private:
    static constexpr size_t kGrain = 16;
    static constexpr size_t kClasses = 33;
    static constexpr size_t kChunk = 64 * 1024;
    struct Slot {
        Slot* next;
    };
    struct SizeClass {
        Slot* free = nullptr;
        char* cursor = nullptr;
        char* end = nullptr;
    };
    std::mutex mutex;
    SizeClass classes[kClasses];
};

// Never destroyed: components may still be freed while the program's statics go.
ComponentArena& Arena() {
    static ComponentArena* arena = new ComponentArena;
    return *arena;
}

}  // namespace

void* Component::operator new(size_t size) { return Arena().Take(size); }
void Component::operator delete(void* pointer, size_t size) { Arena().Give(pointer, size); }
#else
// The address sanitizer watches each component's memory as the heap's.
void* Component::operator new(size_t size) { return ::operator new(size); }
void Component::operator delete(void* pointer, size_t) { ::operator delete(pointer); }
#endif

Transform& Component::transform() const { return owner->transform(); }

void Component::PauseFrameHooks(bool paused) {
    if (hooksPaused == paused) return;
    hooksPaused = paused;
    Runtime::Get().Lists().Note(*this);
}
const std::string& Component::name() const { return owner->name; }

void Component::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    Runtime::Get().RefreshComponent(*this);
}

Component::~Component() {
    if (listed || queued) Runtime::Get().Lists().Forget(*this);
}

Coroutine Component::StartCoroutine(Routine routine) { return StartCoroutine(std::string(), std::move(routine)); }

Coroutine Component::StartCoroutine(const std::string& routineName, Routine routine) {
    if (!IsAlive() || !owner || !owner->activeInHierarchy() || owner->IsTemplate()) {
        Log::Error("Component: Coroutine couldn't be started because the game object '" +
                   (owner ? owner->name : std::string()) + "' is inactive!");
        return Coroutine();
    }
    return RoutineScheduler::Get().Start(this, std::move(routine), routineName);
}

void Component::StopCoroutine(const Coroutine& routine) { RoutineScheduler::Get().Stop(routine.Id()); }
void Component::StopCoroutine(const std::string& routineName) {
    RoutineScheduler::Get().StopByName(this, routineName);
}
void Component::StopAllCoroutines() { RoutineScheduler::Get().StopAll(this); }

}  // namespace engine
