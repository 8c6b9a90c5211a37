// An offscreen window with a current GL 3.3 core context, for tests that draw real frames.
// Under SDL's offscreen driver this runs on Mesa's software renderer with no display.
#pragma once
#include <SDL.h>

class TestGlContext {
 public:
  TestGlContext() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_window = SDL_CreateWindow("test", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (m_window) m_context = SDL_GL_CreateContext(m_window);
    if (m_context) SDL_GL_MakeCurrent(m_window, m_context);
  }
  ~TestGlContext() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_Quit();
  }
  bool Ok() const { return m_context != nullptr; }
  void Swap() { SDL_GL_SwapWindow(m_window); }

 private:
  SDL_Window* m_window = nullptr;
  SDL_GLContext m_context = nullptr;
};
