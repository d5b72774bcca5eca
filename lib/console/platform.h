// Platform: process-wide console settings that do not need the console window.
//
//     Platform::setConsoleOutputLimit(100000);  // the 100001st character printed
//                                               // to std::cout or std::cerr raises signal 10
#pragma once

class Platform {
  public:
    // Wraps the current buffers of std::cout and std::cerr in LimitedStreambufs
    // with this limit (each stream counted on its own). A second call wraps them
    // again. A limit of 0 or less raises ErrorException
    // "Platform::setConsoleOutputLimit: limit must be a positive integer".
    static void setConsoleOutputLimit(int limit);
};
