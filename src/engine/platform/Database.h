// A connection to an SQLite file. Closing it undoes a transaction that was left open.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace pelrook {

struct DatabaseError : std::runtime_error {
    explicit DatabaseError(sqlite3* connection);

    // The file may well be sound: another program holds it open, or it waits for room to undo a transaction.
    bool MayPass;
};

// Whatever fails throws DatabaseError.
class Database {
public:
    using Row = std::vector<std::string>;

    // Makes the file if need be.
    explicit Database(const std::filesystem::path& file);

    // One statement, with a text for each `?`.
    std::vector<Row> Run(const char* sql, std::initializer_list<std::string_view> arguments = {});

private:
    std::shared_ptr<sqlite3> _connection;
};

}  // namespace pelrook
