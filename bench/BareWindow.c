/* The floor of the start-up benchmark: a program that links SDL alone, opens a hidden window with its OpenGL
   renderer, shows one frame and says so on standard output. */
#include <SDL.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  SDL_Init(SDL_INIT_VIDEO);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 1136, 640, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  SDL_SetRenderDrawColor(renderer, 255, 246, 224, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  puts("{\"ok\":true}");
  fflush(stdout);
  _exit(0);
}
