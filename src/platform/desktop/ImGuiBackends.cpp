// Dear ImGui's SDL2 and OpenGL ES 3 backends ship as sources with the library;
// they are compiled here, as part of the desktop runtime, with our warnings relaxed.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include "/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_sdl.cpp"
#include "/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_opengl3.cpp"
#pragma GCC diagnostic pop
