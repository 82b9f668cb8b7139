// What the other folders may call here.
#pragma once

#include "platform/base/text.h"

class CQelDbSession;

// Opens the data-link sheet on the data source's file. True when the file was written.
bool ConfigureDataSource(CStringView name);
// Asks for the name first.
bool ConfigureNewDataSource();

// Runs CDsConnFail: shows why the session, which may be null, did not connect, and offers to configure the data source.
// True when the user did, so that another attempt makes sense.
bool OfferToRepairDataSource(CStringView name, const CQelDbSession* pSession);
