/*
 * Opens an SQLite file and runs single statements on it, returning each result row as texts.
 * Failures become DatabaseError, which reads its message and code from the connection and so must
 * be made before another call on it.
 */
#include "engine/platform/Database.h"

#include <sqlite3.h>

namespace pelrook {

DatabaseError::DatabaseError(sqlite3* connection) : runtime_error(sqlite3_errmsg(connection)) {
    const int code = sqlite3_errcode(connection);
    MayPass = code == SQLITE_BUSY || code == SQLITE_FULL || code == SQLITE_IOERR;
}

Database::Database(const std::filesystem::path& file) {
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(file.c_str(), &connection);
    // sqlite3_open usually gives a handle even when it fails. It is owned before the check, so
    // that it is closed after the error has read its message.
    _connection.reset(connection, &sqlite3_close);
    if (result != SQLITE_OK) throw DatabaseError(connection);
    // A locked file is retried for up to 1000 milliseconds before SQLITE_BUSY is reported.
    sqlite3_busy_timeout(connection, 1000);
}

std::vector<Database::Row> Database::Run(const char* sql, std::initializer_list<std::string_view> arguments) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_connection.get(), sql, -1, &statement, nullptr)) throw DatabaseError(_connection.get());
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(statement, &sqlite3_finalize);
    for (int index = 0; const std::string_view text : arguments) {
        // Parameters count from 1. SQLITE_STATIC makes no copy, so the texts must last until the
        // statement is finalized, which happens before Run returns.
        sqlite3_bind_text64(statement, ++index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    std::vector<Row> rows;
    for (int result; (result = sqlite3_step(statement)) != SQLITE_DONE;) {
        if (result != SQLITE_ROW) throw DatabaseError(_connection.get());
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const unsigned char* text = sqlite3_column_text(statement, column);
            // A NULL column has no text and 0 bytes, and becomes an empty string.
            row.emplace_back(text, text + sqlite3_column_bytes(statement, column));
        }
    }
    return rows;
}

}  // namespace pelrook
