#pragma once
// A record shape kept for the content format: a list of tutorial elements (no loader uses it).
#include <memory>
#include <vector>

#include "data/TutorialElement.h"

class TutorialInfo {
public:
    std::vector<std::shared_ptr<TutorialElement>> TutorialList;
};
