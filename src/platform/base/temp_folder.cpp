/*
 * Makes a uniquely named folder under the system's temporary one and deletes it on destruction.
 */
#include "platform/base/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace vandrell {

TempFolder::TempFolder() : path_(std::filesystem::temp_directory_path() / "vandrell-XXXXXX") {
    // mkdtemp overwrites the X's in place, so path_ then holds the real name.
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make " + path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // With an error code, a failed removal does not throw from the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace vandrell
