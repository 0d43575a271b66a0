// The plain program the start-up benchmark measures the client against: it opens the same
// output (a 640 x 960 window, or SDL's offscreen driver) with the same SDL renderer, reads the
// files named on its command line from the pack, decodes every picture among them with SDL2_image
// (unwrapping the pack's texture container first) and uploads it, draws each picture once (into a
// small square, so that every upload is used without the fill of a whole screen per picture) and
// presents one frame, then exits. No runtime, no display list, no network.
//   jh_startup_plain PACK_DIR FILE...
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The picture bytes inside the pack's container ("JATF", version, big-endian length, payload).
bool unwrap(const std::vector<unsigned char>& b, const unsigned char*& data, std::size_t& size) {
  data = b.data();
  size = b.size();
  if (size >= 9 && std::memcmp(data, "JATF", 4) == 0) {
    const std::size_t n = (std::size_t(data[5]) << 24) | (std::size_t(data[6]) << 16) | (std::size_t(data[7]) << 8) | data[8];
    if (n > size - 9) return false;
    data += 9;
    size = n;
  }
  const bool png = size > 4 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
  const bool jpeg = size > 2 && data[0] == 0xFF && data[1] == 0xD8;
  return png || jpeg;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: jh_startup_plain PACK_DIR FILE...\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "jh_startup_plain: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 960, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "jh_startup_plain: %s\n", SDL_GetError());
    return 1;
  }
  const std::string pack = argv[1];
  std::vector<std::vector<unsigned char>> kept;
  std::vector<SDL_Texture*> textures;
  for (int i = 2; i < argc; ++i) {
    auto bytes = readFile(pack + "/" + argv[i]);
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!unwrap(bytes, data, size)) {
      kept.push_back(std::move(bytes));
      continue;
    }
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
    if (!s) continue;
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s)) textures.push_back(t);
    SDL_FreeSurface(s);
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_Rect at{0, 0, 64, 64};
  for (SDL_Texture* t : textures) {
    SDL_RenderCopy(renderer, t, nullptr, &at);
    at.x = (at.x + 64) % 640;
  }
  SDL_RenderPresent(renderer);
  std::printf("plain: %zu files read, %zu pictures uploaded\n", kept.size() + textures.size(), textures.size());
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
