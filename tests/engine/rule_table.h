// Table rows for the name rules: a base name, the page's settings, and the expected name and
// hand-over flag.
#pragma once

#include "engine_state.h"
#include "name_rules.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <vector>

using NameRule = NameParts (*)(NameParts, const NameItem &, const RunSettings &, EngineState &);

template<typename Page>
struct RuleRow
{
    QString name; // the file's base name; the item is "/f/" + name + ".jpg"
    Page page;
    QString expected;
    bool handOver = true;
    CurrentNameSettings display = {};
};

// Runs each row from fresh counters with the row's page settings; a row that leaves the item
// alone must keep its name, and no row touches the extension.
template<typename Page>
void runRuleTable(NameRule rule, Page RunSettings::*page, const std::vector<RuleRow<Page>> &rows)
{
    for (const RuleRow<Page> &row : rows) {
        SCOPED_TRACE(testing::Message() << "name '" << row.name.toStdString() << "' expected '"
                                        << row.expected.toStdString() << "'");
        RunSettings settings;
        settings.*page = row.page;
        settings.CurrentName = row.display;
        EngineState counters;
        const NameItem item{QStringLiteral("/f/") + row.name + QStringLiteral(".jpg"), false};
        const NameParts parts = rule(SplitItemName(item), item, settings, counters);
        EXPECT_EQ(parts.Name, row.expected);
        EXPECT_EQ(parts.HandOver, row.handOver);
        EXPECT_EQ(parts.Extension, QStringLiteral(".jpg"));
        if (!row.handOver) {
            EXPECT_EQ(parts.Name, row.name);
        }
    }
}
