#pragma once

#include "platform/provider/drivers/driver.h"

#include <filesystem>

// Opens an existing database file; never creates one.
std::unique_ptr<DriverConnection> ConnectSqlite(const std::filesystem::path& file, bool readOnly);
