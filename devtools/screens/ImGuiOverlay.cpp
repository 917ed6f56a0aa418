/*
 * Feeds window input into a private Dear ImGui context and turns each finished frame into plain
 * meshes. Input handlers run between frames and mostly store state; Build makes the fonts if
 * needed, applies that state, runs the contents callback and converts the draw data. LastFrame and
 * Textures then offer the result to the renderer, tied together by the font texture's id. Each
 * entry point that touches ImGui selects this context first, because the current context is global
 * to the library.
 */
#include "devtools/screens/ImGuiOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/host/Clipboard.h"
#include "engine/util/Log.h"

namespace {

constexpr int kFontTexture = 1;
// ImGui needs a positive time step, so Build raises a zero or negative one to a millisecond.
constexpr float kSmallestStep = 1.0f / 1000.0f;

// ImGui receives a bare pointer, so the text is kept in the overlay's clipboard string, where it
// stays valid until the next read.
const char* ClipboardText(void* user) {
    auto* kept = static_cast<std::string*>(user);
    *kept = engine::Clipboard::Current().GetText();
    return kept->c_str();
}

void SetClipboardText(void*, const char* text) { engine::Clipboard::Current().SetText(text ? text : ""); }

void MapKeys(ImGuiIO& io) {
    using engine::KeyCode;
    const std::pair<ImGuiKey_, KeyCode> keys[] = {
        {ImGuiKey_Tab, KeyCode::Tab},           {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
        {ImGuiKey_RightArrow, KeyCode::RightArrow}, {ImGuiKey_UpArrow, KeyCode::UpArrow},
        {ImGuiKey_DownArrow, KeyCode::DownArrow}, {ImGuiKey_PageUp, KeyCode::PageUp},
        {ImGuiKey_PageDown, KeyCode::PageDown}, {ImGuiKey_Home, KeyCode::Home},
        {ImGuiKey_End, KeyCode::End},           {ImGuiKey_Insert, KeyCode::Insert},
        {ImGuiKey_Delete, KeyCode::Delete},     {ImGuiKey_Backspace, KeyCode::Backspace},
        {ImGuiKey_Space, KeyCode::Space},       {ImGuiKey_Enter, KeyCode::Return},
        {ImGuiKey_Escape, KeyCode::Escape},     {ImGuiKey_KeyPadEnter, KeyCode::KeypadEnter},
        {ImGuiKey_A, KeyCode::A},               {ImGuiKey_C, KeyCode::C},
        {ImGuiKey_V, KeyCode::V},               {ImGuiKey_X, KeyCode::X},
        {ImGuiKey_Y, KeyCode::Y},               {ImGuiKey_Z, KeyCode::Z},
    };
    // KeyMap holds indices into KeysDown. Key writes that array by int(key), so both must use the
    // same numbering.
    for (const auto& [imguiKey, key] : keys) io.KeyMap[imguiKey] = int(key);
}

// The error_code overload makes an unreadable path count as false instead of throwing.
bool Readable(const std::string& file) {
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

}  // namespace

ImGuiOverlay::ImGuiOverlay(Contents contents) : contents(std::move(contents)) {
    // Setting up needs this context to be current; the caller's one is put back at the end. With
    // no earlier context, this one stays current.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendPlatformName = "brisola_kitchen";
    io.BackendRendererName = "brisola_kitchen";
    // Allows draw commands with a vertex offset, which Convert must then add to the indices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.GetClipboardTextFn = ClipboardText;
    io.SetClipboardTextFn = SetClipboardText;
    // ImGui keeps this member's address, one reason the overlay must not be copied.
    io.ClipboardUserData = &clipboard;
    MapKeys(io);
    ImGui::StyleColorsDark();
    ImGui::SetCurrentContext(previous ? previous : context);
}

ImGuiOverlay::~ImGuiOverlay() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::DestroyContext(context);
    // If the destroyed context was the current one, none is left current.
    if (previous && previous != context) ImGui::SetCurrentContext(previous);
}

void ImGuiOverlay::Select() const { ImGui::SetCurrentContext(context); }

void ImGuiOverlay::UseFonts(const std::string& regularPath, const std::string& boldPath) {
    regularFile = regularPath;
    boldFile = boldPath;
    // The fonts are built by the next Build, as the atlas must not change between NewFrame and
    // Render.
    fontsMade = false;
}

// ---------------------------------------------------------------------------------------------
// Input

bool ImGuiOverlay::PointerMoved(float x, float y) {
    Select();
    ImGui::GetIO().MousePos = ImVec2(x, y);
    // A move is not claimed even over an ImGui window, unlike buttons and wheel, which return the
    // capture flag.
    return false;
}

bool ImGuiOverlay::PointerButton(int button, bool down) {
    Select();
    if (button < 0 || button > 2) return false;
    held[button] = down;
    // Kept apart from held, so that a release before the next Build does not erase the press.
    if (down) pressed[button] = true;
    return ImGui::GetIO().WantCaptureMouse;
}

bool ImGuiOverlay::Wheel(float dx, float dy) {
    Select();
    ImGuiIO& io = ImGui::GetIO();
    // Adds up, as several wheel events may come before one frame; ImGui resets the sums when the
    // frame ends.
    io.MouseWheelH += dx;
    io.MouseWheel += dy;
    return io.WantCaptureMouse;
}

bool ImGuiOverlay::Key(engine::KeyCode key, bool down, Modifiers modifiers) {
    Select();
    ImGuiIO& io = ImGui::GetIO();
    const int index = int(key);
    // Keys outside the array, and index 0, are dropped, but the modifiers below are still taken
    // over.
    if (index > 0 && index < int(IM_ARRAYSIZE(io.KeysDown))) io.KeysDown[index] = down;
    io.KeyShift = modifiers.shift;
    io.KeyCtrl = modifiers.control;
    io.KeyAlt = modifiers.alt;
    io.KeySuper = modifiers.super;
    return io.WantCaptureKeyboard;
}

bool ImGuiOverlay::TextInput(const std::string& utf8) {
    Select();
    ImGuiIO& io = ImGui::GetIO();
    io.AddInputCharactersUTF8(utf8.c_str());
    return io.WantTextInput || io.WantCaptureKeyboard;
}

bool ImGuiOverlay::WantsTextInput() const {
    Select();
    return ImGui::GetIO().WantTextInput;
}

// ---------------------------------------------------------------------------------------------
// Frames

void ImGuiOverlay::MakeFonts() {
    // Set before loading, so a file that fails is not tried again each frame, but only after
    // another UseFonts.
    fontsMade = true;
    ImGuiIO& io = ImGui::GetIO();
    // Destroys the old ImFont objects, so regular and bold must both be assigned anew below.
    io.Fonts->Clear();
    regular = Readable(regularFile) ? io.Fonts->AddFontFromFileTTF(regularFile.c_str(), RegularPixels) : nullptr;
    if (!regular) regular = io.Fonts->AddFontDefault();
    bold = Readable(boldFile) ? io.Fonts->AddFontFromFileTTF(boldFile.c_str(), BoldPixels) : nullptr;
    if (!bold) bold = regular;
    unsigned char* pixels = nullptr;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &atlasWidth, &atlasHeight);
    // The pixels belong to ImGui's atlas and are copied, four bytes each: 512 by 64 gives 131072
    // bytes.
    atlas.assign(pixels, pixels + size_t(atlasWidth) * size_t(atlasHeight) * 4);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(intptr_t(kFontTexture)));
    io.FontDefault = regular;
    // A new number shows users of Textures that the pixels have changed.
    ++atlasVersion;
    // A missing bold file is passed over silently; the warning is for one that exists but gave no
    // font.
    if (regular == bold && Readable(boldFile)) engine::Log::Warning("ImGuiOverlay: the bold face does not load");
}

void ImGuiOverlay::Build(int w, int h, float dt) {
    Select();
    if (!fontsMade) MakeFonts();
    width = std::max(w, 1);
    height = std::max(h, 1);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(width), float(height));
    io.DeltaTime = std::max(dt, kSmallestStep);
    for (int b = 0; b < 3; ++b) {
        // Press and release between two builds leave held false and pressed true: the button is
        // down for this frame and up in the next, which ImGui sees as a click.
        io.MouseDown[b] = held[b] || pressed[b];
        pressed[b] = false;
    }
    ImGui::NewFrame();
    if (contents) contents(*this);
    ImGui::Render();
    // The draw data lasts only until the next NewFrame, so it is copied out at once.
    Convert(*ImGui::GetDrawData());
}

void ImGuiOverlay::Convert(const ImDrawData& data) {
    frame.clear();
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        Mesh& mesh = frame.emplace_back();
        mesh.vertices.reserve(size_t(list.VtxBuffer.Size));
        for (const ImDrawVert& v : list.VtxBuffer) {
            Vertex& out = mesh.vertices.emplace_back();
            out.x = v.pos.x - data.DisplayPos.x;
            out.y = v.pos.y - data.DisplayPos.y;
            out.u = v.uv.x;
            out.v = v.uv.y;
            // The shift brings the channel to the low byte and the cast cuts off the rest.
            out.r = uint8_t(v.col >> IM_COL32_R_SHIFT);
            out.g = uint8_t(v.col >> IM_COL32_G_SHIFT);
            out.b = uint8_t(v.col >> IM_COL32_B_SHIFT);
            out.a = uint8_t(v.col >> IM_COL32_A_SHIFT);
        }
        mesh.indices.assign(list.IdxBuffer.begin(), list.IdxBuffer.end());
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback || command.ElemCount == 0) continue;
            // Makes indices relative to the whole mesh, so a batch needs no vertex offset: index 5
            // at offset 65536 becomes 65541.
            for (unsigned i = 0; i < command.ElemCount; ++i) mesh.indices[command.IdxOffset + i] += int(command.VtxOffset);
            Batch& batch = mesh.batches.emplace_back();
            batch.texture = int(reinterpret_cast<intptr_t>(command.TextureId));
            // ClipRect holds left, top, right and bottom, not a width and height.
            batch.clipLeft = command.ClipRect.x - data.DisplayPos.x;
            batch.clipTop = command.ClipRect.y - data.DisplayPos.y;
            batch.clipRight = command.ClipRect.z - data.DisplayPos.x;
            batch.clipBottom = command.ClipRect.w - data.DisplayPos.y;
            batch.firstIndex = int(command.IdxOffset);
            batch.indexCount = int(command.ElemCount);
        }
    }
}

std::vector<engine::ImmediateOverlay::Texture> ImGuiOverlay::Textures() const {
    // Nothing to offer until the first Build has made the atlas.
    if (atlas.empty()) return {};
    Texture font;
    font.id = kFontTexture;
    font.width = atlasWidth;
    font.height = atlasHeight;
    font.version = atlasVersion;
    // Points at the member, so the pixels are replaced when the fonts are rebuilt.
    font.rgba = &atlas;
    return {font};
}
