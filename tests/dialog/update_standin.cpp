// A stand-in for the updater program: it records that it ran, with how many arguments and in
// which working directory, in the file that ORBADESK_UPDATE_STANDIN_RECORD names.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char*[])
{
    const char* record = std::getenv("ORBADESK_UPDATE_STANDIN_RECORD");
    if (!record)
        return 1;
    // Written beside the record and renamed into place, so a reader never sees half of it.
    const std::string part = std::string(record) + ".part";
    {
        std::ofstream out(part);
        out << "ran\n" << "arguments " << (argc - 1) << "\n" << "cwd " << std::filesystem::current_path().string() << "\n";
    }
    std::error_code error;
    std::filesystem::rename(part, record, error);
    return error ? 1 : 0;
}
