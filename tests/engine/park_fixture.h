/*
 * Gives engine tests a park database and a drawing with four circles, with helpers that find a
 * template's links and turn a selection into object numbers.
 */
#pragma once

#include "support/engine_fixture.h"
#include "support/engine_park.h"

class ParkFixture : public EngineFixture {
protected:
    static CQelLLinkSel LinksOfTemplate(CStringView name = TestPark::kLinkTemplate)
    {
        /* No selection for the name becomes an empty one, so callers need no check. */
        return qelUpiLSelFilterByLinkTemplate(name).value_or(CQelLLinkSel());
    }
    static std::vector<std::uint32_t> Numbers(const CQelDEntSel& objects)
    {
        std::vector<std::uint32_t> numbers;
        for (const YkDbObjectId object : objects.getIdArray())
            numbers.push_back(object.number());
        return numbers;
    }
    static size_t ObjectCount() { return Drawing().objects().size(); }

    TestPark park;
    YkDbObjectIdArray circles = AddCircles(4);
};
