#include <iostream>

#include "console/console.h"

int main() {
    std::cout << "Recursion lab: the menu is not built yet." << std::endl;
    return 0;
}
