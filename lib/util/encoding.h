// HTML escaping and URL (form) encoding of byte strings. Encoding never fails;
// urlDecode raises ErrorException for a bad "%" escape or a byte that an encoder
// would never have written.
#pragma once

#include <string>

// "&", "<", ">" and the double quote become entities ("&" first, so the entities
// written are not escaped again); decoding undoes exactly these four.
std::string htmlEncode(const std::string& s);
std::string htmlDecode(const std::string& s);

// Letters, digits and "-._~*" stay, a space becomes "+", every other byte "%XX"
// with upper-case hex digits.
std::string urlEncode(const std::string& s);
std::string urlDecode(const std::string& s);
