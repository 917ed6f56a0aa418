/*
 * Both overloads end in the same canvas walk; the returning one fills a fresh local vector.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/ui/CanvasWalker.h"

namespace engine {

std::vector<UiDrawItem> UiDrawList::Collect() {
    std::vector<UiDrawItem> items;
    Collect(items);
    return items;
}

void UiDrawList::Collect(std::vector<UiDrawItem>& out) { CanvasWalker::CollectDrawItems(out); }

}  // namespace engine
