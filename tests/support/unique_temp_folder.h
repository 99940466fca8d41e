// A folder of a test's own under the system's temporary folder, removed with
// the object. The name is new each time: CTest runs each GoogleTest case as a
// test of its own, in parallel, and two checkouts may run the same suite at
// once, so a fixed name would have one test remove another's files.
#ifndef VELORIN_UNIQUE_TEMP_FOLDER_H
#define VELORIN_UNIQUE_TEMP_FOLDER_H

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

class UniqueTempFolder {
public:
    explicit UniqueTempFolder(const std::string &prefix)
    {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path candidate =
                std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) {  // false when it exists already
                m_path = candidate;
                return;
            }
        }
        throw std::runtime_error("no free temporary folder name for " + prefix);
    }
    ~UniqueTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    UniqueTempFolder(const UniqueTempFolder &) = delete;
    UniqueTempFolder &operator=(const UniqueTempFolder &) = delete;

    const std::filesystem::path &Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

#endif
