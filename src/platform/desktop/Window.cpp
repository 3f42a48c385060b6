/*
 * Owns the SDL window, its OpenGL ES context and one reference on SDL's video system. Open
 * acquires them and undoes its steps on failure, Close releases them, and the other calls do
 * nothing without a window.
 */
#include "platform/desktop/Window.h"

#include <SDL.h>

#include <string>

#include "platform/engine/Log.h"

namespace eng {

Window::~Window() { Close(); }

bool Window::Open(const char* title, int width, int height) {
    Close();
    // Mesa offers GLES through EGL only; GLX would give desktop GL.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log(std::string("could not start the video system: ") + SDL_GetError());
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they must come before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log(std::string("could not open the window: ") + SDL_GetError());
        // Close leaves the video system alone when there is no window, so this path gives it back
        // itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log(std::string("could not create an OpenGL ES 3.0 context: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // On a high-density screen the drawable can be larger in pixels than the size asked for.
    RefreshSize();
    return true;
}

void Window::Close() {
    // The context goes before the window it draws to. Both pointers are cleared, so a second
    // Close, as from the destructor, does nothing.
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    window_ = nullptr;
    fullscreen_ = false;
}

void Window::ToggleFullscreen() {
    if (!window_) return;
    const bool want = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log(std::string("could not change to fullscreen: ") + SDL_GetError());
        return;
    }
    // Reached only when SDL accepted the change, so a refused one leaves the flag as it was.
    fullscreen_ = want;
    RefreshSize();
}

bool Window::SetVsync(bool on) { return window_ && SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::RefreshSize() {
    if (window_) SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

}  // namespace eng
