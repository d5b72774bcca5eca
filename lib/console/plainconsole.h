// Console helpers for programs that run without the console window.
//
//     plainconsole::setEchoInput(true);   // every line read from std::cin is
//     std::string line;                   // also written to std::cout
//     std::getline(std::cin, line);
#pragma once

namespace plainconsole {

// On: std::cin reads through an EchoingStreambuf over its current buffer, echoing
// to std::cout. Off: std::cin gets that buffer back. Repeating a state does nothing.
void setEchoInput(bool echo);

}  // namespace plainconsole
