// The anchor of the start-up benchmark: a C++ hello-world, built and linked
// like the batch tool (same compiler, flags and C++ runtime).
#include <iostream>

int main() {
    std::cout << "hello, world\n";
    return 0;
}
