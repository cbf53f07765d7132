// late_tls LIBRARY: a program that loads LIBRARY, whose thread-local block is
// allocated on the heap at its first use, and places that block 16 bytes
// into a page, then ends. The leak check at the end must still run: under
// the sanitizers' guess at the bounds of such a block, it reads the bytes
// before it as a header and crashes (the guess is turned off in the
// sanitizer preset's options).
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: late_tls LIBRARY\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    auto* touch = library ? reinterpret_cast<char* (*)()>(dlsym(library, "TouchBlock")) : nullptr;
    if (touch == nullptr) {
        std::fprintf(stderr, "late_tls: %s\n", dlerror());
        return 2;
    }
    // Blocks of one size follow each other in the allocator: allocate until
    // the next one of the block's size starts 16 bytes into a page. They stay
    // referenced from a global array (no destructor frees it before the leak
    // check), so that none of them is a leak.
    constexpr std::size_t size = 32;
    static void* kept[1 << 16];
    std::size_t count = 0;
    kept[count++] = std::malloc(size);
    kept[count++] = std::malloc(size);
    const auto step =
        reinterpret_cast<std::uintptr_t>(kept[1]) - reinterpret_cast<std::uintptr_t>(kept[0]);
    auto next = [&] { return reinterpret_cast<std::uintptr_t>(kept[count - 1]) + step; };
    while (next() % 4096 != 16 && count < std::size(kept)) kept[count++] = std::malloc(size);
    const auto block = reinterpret_cast<std::uintptr_t>(touch());
    if (block % 4096 != 16) {
        std::fprintf(stderr, "late_tls: the block lies at %#lx, not 16 bytes into a page\n",
                     static_cast<unsigned long>(block));
        return 1;
    }
    return 0;
}
