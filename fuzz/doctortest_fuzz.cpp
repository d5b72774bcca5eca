// Feeds arbitrary text to the doctor test-file loader. A malformed file must end in
// ErrorException and nothing else: no other exception, no crash, no hang.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "doctors/doctortestloader.h"
#include "system/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const DoctorTest test = loadDoctorTest(in);
        // A loaded test always came from an answer line; touch every record.
        std::size_t total = 0;
        for (const Doctor& doctor : test.doctors) {
            total += doctor.name.size();
        }
        for (const Patient& patient : test.patients) {
            total += patient.name.size();
        }
        (void)total;
    } catch (const ErrorException&) {
        // The loader's one way to refuse a file.
    }
    return 0;
}
