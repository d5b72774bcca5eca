// The program's menu: picks one of the assignment's test drivers until the user quits.
#include <iostream>
#include <string>

#include "console/input.h"
#include "doctors/doctorsdriver.h"

namespace {

struct MenuChoice {
    const char* label;
    void (*action)();
};

void notAvailableYet() {
    std::cerr << "Sorry, that choice is not available yet." << std::endl;
}

const MenuChoice kChoices[] = {
    {"Test Doctors Without Orders", testDoctorsWithoutOrders},
    {"Test Disaster Preparation", notAvailableYet},
    {"Find Minimum Coverage for a Disaster", notAvailableYet},
    {"Test Winning the Election on Simplified Test Cases", notAvailableYet},
    {"Test Winning the Election on Historical Data", notAvailableYet},
    {"View Historical Election Patterns", notAvailableYet},
    {"Quit", nullptr},
};
const int kChoiceCount = sizeof kChoices / sizeof kChoices[0];

void printMenu() {
    std::cout << "Enter your selection: " << std::endl;
    for (int i = 0; i < kChoiceCount; ++i) {
        std::cout << "  " << i + 1 << ": " << kChoices[i].label << std::endl;
    }
}

// The 1-based number of a valid choice; out-of-range numbers are refused here.
int readChoice() {
    while (true) {
        const int choice = getInteger("Enter your choice: ", "");
        if (choice >= 1 && choice <= kChoiceCount) {
            return choice;
        }
        std::cerr << "Sorry, that choice was invalid." << std::endl;
    }
}

}  // namespace

#include "console/console.h"

int main() {
    while (true) {
        printMenu();
        const MenuChoice& choice = kChoices[readChoice() - 1];
        if (choice.action == nullptr) {
            std::cout << "Have a nice day!" << std::endl;
            return 0;
        }
        choice.action();
    }
}
