#pragma once

#include <QStringList>

// A table of this program's own beside the schema (watched, courseplay, notes, view_state): made
// when missing, and checked at every start for the shape the program's statements need. A table
// of that name with other columns or without its key (damaged, or made by something else) is
// rebuilt in one transaction, keeping the values of the columns both shapes have.
struct OwnTable
{
    const char *name;
    const char *create;  // CREATE TABLE name (...)
    const char *columns; // every column the statements use, separated by spaces
    const char *key;     // the primary key's columns in order, separated by spaces
    QStringList after;   // statements run once the table exists (its indexes), each idempotent

    // False (said on standard error) when the table is missing or of another shape and could
    // not be made or rebuilt.
    bool Ensure() const;
    // Whether the table exists in the shape the statements need.
    bool Shaped() const;

private:
    bool Rebuild() const;
    bool RunAfter() const;
};
