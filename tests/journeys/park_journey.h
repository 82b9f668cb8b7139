#pragma once

#include "support/data_source.h"
#include "support/host_journey.h"

// Journeys on a small database. The helpers write pieces of script.
class ParkJourney : public Journey {
protected:
    using Lines = std::vector<std::string>;

    // A command and its answers, or several commands.
    static std::string Say(const Lines& lines)
    {
        std::string script;
        for (const std::string& line : lines)
            script += line + "\n";
        return script;
    }

    // A command that starts by asking for a table of the park, and its further answers.
    static std::string OnTable(const std::string& command, const std::string& table, const Lines& answers = {})
    {
        return Say({command, "park", "", "", table}) + Say(answers);
    }

    static std::string StoreQuery(const std::string& name, const std::string& sql)
    {
        return OnTable("dbnNewQryTable", "trees", {name, sql, "", ""});
    }

    // Links the objects to those rows of the data view.
    static std::string Link(const std::string& rows, const std::string& objects)
    {
        return Say({"dvSelectRows", "R", rows, "select " + objects, "dvLink", "select none"});
    }

    // Prints the script results, for Results.
    static std::string Report() { return "get USERI5\nget USERI1\nget USERI2\nget USERI3\n"; }

    // Of each Report: USERI5, and then the first `counts` of USERI1 to USERI3, such as "1 3 2".
    static Lines Results(const JourneyResult& result, int counts = 0)
    {
        Lines reports = result.Values("USERI5");
        for (int number = 1; number <= counts; ++number) {
            const Lines values = result.Values("USERI" + std::to_string(number));
            for (size_t index = 0; index < reports.size(); ++index)
                reports[index] += " " + values.at(index);
        }
        return reports;
    }

    // Switches to the command-line forms and sets up the data source "park".
    std::string Configure() const
    {
        return Say({"set CMDDIA 0", "dbnConfigure", "park", "Provider=SQLite;Data Source=" + park.Path().string()});
    }

    // The same, and then circles 1 to 3, the link template Trees, the label template Species and the query Oaks.
    std::string Furnish() const
    {
        return Configure() + Say({"circle 0 0 1", "circle 10 0 1", "circle 20 0 1"}) +
               OnTable("dbnDefineLT", "trees", {"Trees", "id"}) +
               OnTable("dbnDefineLLT", "trees", {"Species", "species"}) +
               StoreQuery("Oaks", "select * from trees where species = 'Oak'");
    }

    // The same, with the trees in the data view and circle 1 linked to tree 1.
    std::string FurnishAndLink() const { return Furnish() + OnTable("dbnEditTable", "trees") + Link("1", "1"); }

    SqliteSource park{R"(
        create table trees (id integer primary key, species varchar(30), note text, photo blob);
        insert into trees values (1, 'Oak', 'old, "hollow"' || char(10) || 'fenced', x'00ff'), (2, 'Lime', null, null),
            (3, 'Birch', null, null), (4, 'Oak', null, null);
        create table rooms (id integer primary key, code varchar(10));
        insert into rooms values (1, 'A'), (2, 'B'), (3, null), (4, 'D'), (5, 'E'), (6, 'F'), (7, 'G');
    )"};
};
