#pragma once
// The game's SDL2 window with its OpenGL ES 3.0 context. The same calls work
// on Android, so nothing here asks for desktop GL.
struct SDL_Window;

namespace eng {

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens a resizable window; false (and a log line) when there is no display or no GLES 3.
    bool Open(const char* title, int width, int height);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // Vsync when the driver offers it; false when it does not.
    bool SetVsync(bool on);
    void Swap();
    // Size in pixels of the drawable area, refreshed after a resize.
    void RefreshSize();
    int width() const { return width_; }
    int height() const { return height_; }

    SDL_Window* handle() const { return window_; }
    void* glContext() const { return context_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool fullscreen_ = false;
};

}  // namespace eng
