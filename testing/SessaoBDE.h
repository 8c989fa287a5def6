/*
 * Sets up a scripted server with the hand-over table, empty of rows, and answers the two
 * statements that read and clear it. Both handlers work on the server's own table, so a select
 * after the delete no longer finds the *BDE* rows.
 */
#pragma once

// The host's hand-over table on a scripted server: norva.norva_session with the reader's select and
// delete, for tests of the connection hand-over.

#include <algorithm>

#include "platform/db/scripted/Server.h"

inline void InstalaSessaoBDE(db::scripted::Server& server)
{
    using db::FieldType;
    using db::scripted::Row;
    server.addTable({ "NORVA.NORVA_SESSION",
        { { "NAME", FieldType::String }, { "N_VALUE", FieldType::Float },
            { "C_VALUE", FieldType::String } } });
    server.addHandler("select \\* from norva.norva_session where name like '\\*BDE\\*%' order by n_value",
        [](db::scripted::Call& call) {
            auto& table = call.table("NORVA.NORVA_SESSION");
            auto rows = table.find([](const Row& r) { return r[0].toString().startsWith("*BDE*"); });
            // find gives row indices, so the sort looks up N_VALUE through the table to keep the
            // statement's order by.
            std::sort(rows.begin(), rows.end(),
                [&](int a, int b) { return table.rows()[a][1].toDouble() < table.rows()[b][1].toDouble(); });
            return table.select(rows);
        });
    server.addHandler(
        "delete norva.norva_session where name like '\\*BDE\\*%'", [](db::scripted::Call& call) {
            // Held by reference so that the erase changes the table itself. With three rows of
            // which two begin with *BDE*, one stays and the answer reports 3 - 1 = 2 affected.
            auto& rows = call.table("NORVA.NORVA_SESSION").rows();
            const auto before = rows.size();
            std::erase_if(rows, [](const Row& r) { return r[0].toString().startsWith("*BDE*"); });
            return db::scripted::Answer::affected(int(before - rows.size()));
        });
}
