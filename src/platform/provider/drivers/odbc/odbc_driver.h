#pragma once

#include "platform/provider/data_link.h"
#include "platform/provider/drivers/driver.h"

// Logs in to the server that the link's DSN or driver string names.
std::unique_ptr<DriverConnection> ConnectOdbc(const DataLink& link);
