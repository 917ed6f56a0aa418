/*
 * Loads the authored fields of a text widget on top of those Graphic reads; nothing is measured or
 * laid out here.
 */
#include "engine/ui/Text.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/UiFields.h"

namespace engine {

REGISTER_COMPONENT(Text);

void Text::Configure(const FieldReader& f) {
    Graphic::Configure(f);
    f.Read("text", text);
    f.Read("font", font);
    f.Read("fontSize", fontSize);
    // The names in this list and those below stand in the order of the enumerators in Text.h, so a
    // new enumerator needs its name at the same position here.
    UiFields::ReadEnum(f, "fontStyle", {"Normal", "Bold", "Italic", "BoldAndItalic"}, fontStyle);
    UiFields::ReadEnum(f, "alignment",
                       {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                        "LowerLeft", "LowerCenter", "LowerRight"},
                       alignment);
    f.Read("lineSpacing", lineSpacing);
    f.Read("supportRichText", supportRichText);
    UiFields::ReadEnum(f, "horizontalOverflow", {"Wrap", "Overflow"}, horizontalOverflow);
    UiFields::ReadEnum(f, "verticalOverflow", {"Truncate", "Overflow"}, verticalOverflow);
    f.Read("resizeTextForBestFit", resizeTextForBestFit);
    f.Read("resizeTextMinSize", resizeTextMinSize);
    f.Read("resizeTextMaxSize", resizeTextMaxSize);
}

}  // namespace engine
