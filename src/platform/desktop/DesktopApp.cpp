#include "platform/desktop/DesktopApp.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <cstdio>
#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "platform/desktop/InputFeeder.h"
#include "platform/desktop/MixerOutput.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/WidgetPainter.h"
#include "platform/desktop/WidgetPointerTarget.h"
#include "platform/device/Device.h"
#include "platform/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"

namespace eng {

static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Widgets scale their text from this size; a large atlas keeps scaled text sharp.
static constexpr float kFontAtlasSize = 32.0f;

struct DesktopApp::Parts {
    explicit Parts(InputMap controls) : feeder(std::move(controls)), painter(widgetTextures) {}
    InputFeeder feeder;
    WidgetPointerTarget widgets;
    SceneRenderer scene;
    // Must stay above `painter`: members are built in the order declared, and the painter's
    // constructor is handed this cache. It is also destroyed after the painter.
    GpuTextureCache widgetTextures;
    WidgetPainter painter;
};

// Only Open creates parts_, so Run, RunFrame, input and renderStats must wait until it has
// succeeded.
DesktopApp::DesktopApp(Engine& engine) : engine_(engine), window_(std::make_unique<Window>()) {}

// Takes things down in the reverse of Open's order. The engine lets go first so it cannot call
// into freed parts, and the window closes last because the GL objects and the ImGui backend need
// its context to be deleted.
DesktopApp::~DesktopApp() {
    engine_.RemoveSubsystem(*this);
    parts_.reset();
    if (imguiReady_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    window_->Close();
}

// A failure may leave the window and ImGui half set up; the destructor clears away what was made.
bool DesktopApp::Open(const DesktopOptions& options) {
    options_ = options;
    // The game handles SIGINT and SIGTERM itself (with SIGHUP), the same with or without a window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!window_->Open("Halte", options.width, options.height)) return false;
    // A screenshot run uses fixed time steps, so waiting for the display would only slow it down.
    window_->SetVsync(options_.vsync && options_.screenshot.empty());

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // developer panels keep no layout file in the working folder
    if (std::filesystem::exists(kFontFile))
        io.Fonts->AddFontFromFileTTF(kFontFile, kFontAtlasSize);
    else
        Log(std::string("font not found: ") + kFontFile + "; using the built-in font");
    ImGui_ImplSDL2_InitForOpenGL(window_->handle(), window_->glContext());
    ImGui_ImplOpenGL3_Init("#version 300 es");
    // Tells the destructor that there is a context and two backends to shut down; it stays false
    // when the window did not open.
    imguiReady_ = true;

    InputMap controls = InputMap::Defaults();
    if (!options_.inputMapFile.empty()) controls.LoadFile(options_.inputMapFile);
    parts_ = std::make_unique<Parts>(std::move(controls));
    parts_->feeder.SetWidgets(&parts_->widgets);
    if (!parts_->scene.Init()) return false;
    // Needs parts_, and gives the feeder, Screen and Canvas their sizes before the first frame.
    Resized();
    // A missing gamepad system is logged and the game goes on without it.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log(std::string("gamepads are not available: ") + SDL_GetError());

    // A screenshot is a picture only; everything else hears the game.
    if (options_.screenshot.empty()) {
        auto mixer = std::make_unique<MixerOutput>();
        if (mixer->Open())
            engine_.Service<AudioSystem>().SetOutput(std::move(mixer));
        else
            Log("playing without sound");
    }
    // Comes last, so the engine does not call Input or Render on an app whose Open failed.
    engine_.AddSubsystem(*this);
    return true;
}

// The exit code is 1 only when a screenshot was asked for and not written, which includes a run
// that ended before kScreenshotFrame, for example by its time limit.
int DesktopApp::Run() {
    const bool shooting = !options_.screenshot.empty();
    const double frequency = double(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    while (!engine_.quitRequested() && !closeRequested_ && !screenshotDone_) {
        const uint64_t now = SDL_GetPerformanceCounter();
        // Measured from one frame's start to the next, so it includes the swap and any delay
        // below.
        float realDelta = float(double(now - last) / frequency);
        last = now;
        // A screenshot shows the same first frames on every machine.
        if (shooting) realDelta = 1.0f / 60.0f;
        RunFrame(realDelta);
        if (options_.seconds >= 0 && Time::timeAsDouble >= options_.seconds) break;
        if (options_.stopRequested && options_.stopRequested()) break;
        if (!shooting && Time::targetFrameRate > 0) {
            // Without vsync the loop would spin; hold the frame to the target rate.
            const double frameEnd = double(now) / frequency + 1.0 / Time::targetFrameRate;
            const double left = frameEnd - double(SDL_GetPerformanceCounter()) / frequency;
            // SDL_Delay may oversleep, so a remainder of 2 ms or less is not slept at all.
            if (left > 0.002) SDL_Delay(uint32_t(left * 1000.0));
        }
    }
    if (shooting) return screenshotOk_ ? 0 : 1;
    return 0;
}

void DesktopApp::RunFrame(float realDelta) {
    PumpEvents();
    engine_.Frame(realDelta);
}

const RenderStats& DesktopApp::renderStats() const { return parts_->scene.stats(); }

InputFeeder& DesktopApp::input() { return parts_->feeder; }

void DesktopApp::Resized() {
    // Comes first, because the width and height used below are read back from the window.
    window_->RefreshSize();
    int points = 0, unused = 0;
    SDL_GetWindowSize(window_->handle(), &points, &unused);
    // SDL reports the mouse in window points while drawing is in pixels: 2560 pixels across 1280
    // points give a scale of 2. A width of 0 falls back to 1 and avoids the division.
    parts_->feeder.SetPointScale(points > 0 ? float(window_->width()) / float(points) : 1.0f);
    parts_->feeder.SetScreenSize(window_->width(), window_->height());
    Screen::SetSize(window_->width(), window_->height());
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_->handle());
    // A dpi of 0 is passed on when the display or its density cannot be read.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0.0f;
    Screen::SetDpi(dpi);
    Canvas::SetScreenSize(window_->width(), window_->height());
}

// Typing goes to the focused text field, and then not to the game.
bool DesktopApp::TypeIntoField(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    InputField* field = InputField::focused();
    if (!field) return false;
    // Characters come from the text event, which already reflects the keyboard layout and Shift;
    // key presses are used only for editing and submitting.
    if (e.type == SDL_TEXTINPUT) {
        field->AppendText(e.text.text);
        return true;
    }
    // Releases still reach the game, so a key held before typing does not stick.
    if (e.type != SDL_KEYDOWN) return false;
    if (e.key.keysym.sym == SDLK_BACKSPACE) field->Backspace();
    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) field->Submit();
    // Every other key press is swallowed too, so typing a letter does not also trigger the game
    // control bound to it.
    return true;
}

// Runs before the ImGui capture test in PumpEvents, so F3 and F11 work even while a panel holds
// the keyboard. Handling an event here does not stop it from going further.
void DesktopApp::HandleWindowEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    // Closing the window quits the game, so components hear of it (and save) first.
    if (e.type == SDL_QUIT && !closeRequested_) {
        // Set before Quit, so a second quit event does not ask the engine again; Run also ends on
        // this flag.
        closeRequested_ = true;
        engine_.Quit();
    }
    // A phone sends the app to the background and back.
    if (e.type == SDL_APP_DIDENTERBACKGROUND) Device::App().ReportPause(true);
    if (e.type == SDL_APP_DIDENTERFOREGROUND) Device::App().ReportPause(false);
    // Repeats are ignored, or holding the key would flip the window back and forth.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window_->ToggleFullscreen();
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) showStats_ = !showStats_;
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
        // SDL sends this for size changes made by the program as well as by the user, so switching
        // to fullscreen is covered.
        case SDL_WINDOWEVENT_SIZE_CHANGED: Resized(); break;
        // Another display may have a different density even when the window keeps its size.
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: Resized(); break;
        // Through the device's app state, so its listeners hear it as well as the components.
        case SDL_WINDOWEVENT_FOCUS_GAINED: Device::App().ReportFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Key releases go to another window once focus is lost, so held keys would stay down.
            // They are let go before listeners hear of the change.
            parts_->feeder.ReleaseAll();
            Device::App().ReportFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED: Device::App().ReportPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: Device::App().ReportPause(false); break;
        default: break;
        }
    }
}

void DesktopApp::PumpEvents() {
    const ImGuiIO& io = ImGui::GetIO();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        HandleWindowEvent(&e);
        // Developer panels keep the mouse and keys they are using.
        const bool mouse = e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN ||
                           e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL;
        const bool keys = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
        // These flags were worked out by the last ImGui::NewFrame, so they describe the panels as
        // of the previous frame.
        if ((mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard)) continue;
        if (TypeIntoField(&e)) continue;
        parts_->feeder.Feed(&e);
    }
}

void DesktopApp::Input() {
    // Both backends must go before ImGui::NewFrame, which uses the display size, time and mouse
    // state they supply. Panels may be built from here until ImGui::Render.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void DesktopApp::Render() {
    const int w = window_->width(), h = window_->height();
    parts_->scene.Draw(w, h);
    // Widgets go into ImGui's background list, which lies above the scene and below every panel;
    // they reach the screen with RenderDrawData.
    parts_->painter.Paint(*ImGui::GetBackgroundDrawList(), *ImGui::GetFont(), w, h, framesDrawn_,
                          ImGui::GetIO().DisplayFramebufferScale.x);
    if (showStats_) DrawStatsPanel();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ++framesDrawn_;
}

// A developer panel (F3): how fast the frame goes and what it drew.
void DesktopApp::DrawStatsPanel() {
    const RenderStats& st = parts_->scene.stats();
    // With no layout file kept, this position applies afresh in each run, and the panel can be
    // dragged from there.
    ImGui::SetNextWindowPos(ImVec2(10, 80), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.6f);
    // Passing showStats_ gives the panel a close button that clears the same flag F3 flips.
    ImGui::Begin("Renderer", &showStats_, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing);
    // Halves the 32-pixel atlas font to 16 pixels for this panel.
    ImGui::SetWindowFontScale(0.5f);
    ImGui::Text("%.1f frames per second", double(ImGui::GetIO().Framerate));
    ImGui::Text("%d draw calls, %d meshes, %d culled", st.drawCalls, st.instances, st.culled);
    ImGui::Text("%d particle and line quads, %d widgets", st.sprites, parts_->painter.widgetsDrawn());
    ImGui::End();
}

void DesktopApp::EndOfFrame() {
    // With a time given, the picture is of the frame that reaches it (frames of 1/60 s each).
    const bool due = options_.seconds < 0 || Time::timeAsDouble >= options_.seconds;
    if (!options_.screenshot.empty() && !screenshotDone_ && framesDrawn_ >= kScreenshotFrame && due) {
        screenshotOk_ = Screenshot::Capture(options_.screenshot, window_->width(), window_->height());
        screenshotDone_ = true;
    }
    window_->Swap();
}

}  // namespace eng
