#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A new, empty folder that is removed, with all it holds, when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

    // Makes the file, and the folders leading to it.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view content) const;
    // Empty when there is no such file.
    std::string Read(const std::filesystem::path& name) const;

private:
    std::filesystem::path m_path;
};

// While it lives, no file can be made or removed in the folder by this thread or those it starts, not even as root.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path m_folder;
};

// While it lives, no file of this process can grow beyond that many bytes: writing fails as on a full disk.
class FullDisk {
public:
    explicit FullDisk(size_t bytes);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};
