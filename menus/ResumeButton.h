#pragma once
// Resumes the paused level; plays the click twice.
#include "menus/ButtonType.h"

class ResumeButton : public ButtonType {
public:
    void OnButtonClick() override;
};
