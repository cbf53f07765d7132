// A library with a thread-local block of its own, for late_tls_main: loaded
// with dlopen, its block is allocated on the heap at its first use.
extern "C" {

// The block's only variable, so that its address is the block's start.
__thread char block[32];

char* TouchBlock() {
    block[0] = 1;
    return block;
}
}
