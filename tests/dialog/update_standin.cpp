// A stand-in for the updater program: it records that it ran, with how many arguments and in
// which working directory, in the file that ORBADESK_UPDATE_STANDIN_RECORD names.
#include <cstdlib>
#include <filesystem>
#include <fstream>

int main(int argc, char*[])
{
    const char* record = std::getenv("ORBADESK_UPDATE_STANDIN_RECORD");
    if (!record)
        return 1;
    std::ofstream out(record);
    out << "ran\n" << "arguments " << (argc - 1) << "\n" << "cwd " << std::filesystem::current_path().string() << "\n";
    return 0;
}
