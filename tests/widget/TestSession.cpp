// Every widget test runs as in a session of its own: where the platform gave the process no
// runtime folder (root in a container or on CI, where no login made one), it gets a private one
// for the run, as a login would, instead of Qt's warning that there is none and a folder under
// /tmp that every run of the same user shares.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class RuntimeFolder {
public:
    RuntimeFolder() {
        if (std::getenv("XDG_RUNTIME_DIR") != nullptr)
            return;
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "drelmor-runtime-XXXXXX").string();
        // mkdtemp makes it the user's alone (0700), as Qt requires; failing, Qt says so itself.
        if (error || mkdtemp(pattern.data()) == nullptr)
            return;
        made = pattern;
        setenv("XDG_RUNTIME_DIR", made.c_str(), 1);
    }
    ~RuntimeFolder() {
        std::error_code error;
        if (!made.empty())
            std::filesystem::remove_all(made, error);
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    std::string made;
};

const RuntimeFolder g_runtimeFolder;

} // namespace
