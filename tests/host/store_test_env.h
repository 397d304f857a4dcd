// The command test folder, seen from library.db: where the file lives, and
// direct access to it for rows the host itself would never write.
#pragma once

#include <sqlite3.h>

#include "command_env.h"

class StoreEnv : public CommandEnv {
protected:
    fs::path data_home() const { return dir_ / "data"; }
    fs::path db_path() const { return data_home() / "Parcora" / "library.db"; }

    // Runs SQL on the file through a connection of its own, without the host's
    // settings (no foreign keys), as another program would.
    void raw_exec(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(db_path().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        const std::string message = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }
};
