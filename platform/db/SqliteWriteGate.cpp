// A write transaction's file locks, taken file by file before each file is first touched.
#include "platform/db/SqliteSession_p.h"

#include <cstring>
#include <QtGlobal>

namespace db::sqlite {

namespace {

// Bytes 52-55 of a file's header: the largest root page under auto-vacuum, zero without it.
// Read through the engine's open file, no lock taken: the mode changes only by a VACUUM.
bool usesAutoVacuum(sqlite3 *db, const char *schema)
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, schema, SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return true;
    unsigned char b[4] = {};
    const int rc = file->pMethods->xRead(file, b, 4, 52);
    if (rc == SQLITE_IOERR_SHORT_READ)
        return false;  // an empty file: a new database, made without it
    return rc != SQLITE_OK || (b[0] | b[1] | b[2] | b[3]) != 0;
}

}

int statementStarts(unsigned type, void *self, void *stmt, void *)
{
    auto *s = static_cast<SqliteSession *>(self);
    if (type != SQLITE_TRACE_STMT || !s->gate_.open || s->gate_.own > 0)
        return 0;
    // nothing may be thrown through the engine; a file left unlocked is locked by the
    // statement itself as before, and a write after a read of it then says the file is busy
    try {
        s->lockBeforeTouch(static_cast<sqlite3_stmt *>(stmt));
    } catch (...) {
    }
    return 0;
}

bool SqliteSession::locksFileByFile(std::vector<QByteArray> *later)
{
    later->clear();
    for (int i = 0;; ++i) {
        const char *name = sqlite3_db_name(db_, i);
        if (!name)
            break;
        // the temporary schema is this handle's alone; another company's files are read-only
        if (i == 1 || sqlite3_db_readonly(db_, name) == 1)
            continue;
        if (usesAutoVacuum(db_, name))
            return false;
        if (i > 0)
            later->push_back(QByteArray(name));
    }
    return true;
}

int SqliteSession::lockForWriting(const QByteArray &schema)
{
    // On a file without auto-vacuum the pragma takes the write lock and writes nothing; the
    // lock is taken from no lock at all, so the engine waits the busy time out for it.
    ++gate_.own;
    const QByteArray sql = "PRAGMA \"" + QByteArray(schema).replace('"', "\"\"") + "\".incremental_vacuum(1)";
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
        else
            rc = sqlite3_extended_errcode(db_);
    }
    sqlite3_finalize(stmt);
    --gate_.own;
    if (rc == SQLITE_OK && sqlite3_txn_state(db_, schema.constData()) != SQLITE_TXN_WRITE)
        rc = SQLITE_ERROR;
    return rc;
}

void SqliteSession::forgetOpens()
{
    opens_.clear();
    ++opensGeneration_;
}

const std::vector<QByteArray> *SqliteSession::schemasOpened(sqlite3_stmt *stmt)
{
    const char *sql = sqlite3_sql(stmt);
    if (!sql)
        return nullptr;
    if (opensAt_ != catalogChanges_) {
        forgetOpens();
        opensAt_ = catalogChanges_;
    }
    OpenedMemo &memo = openedMemo_[(quintptr(stmt) >> 4) % openedMemo_.size()];
    if (memo.stmt == stmt && memo.generation == opensGeneration_
        && std::memcmp(sql, memo.text->constData(), size_t(memo.text->size())) == 0 && sql[memo.text->size()] == '\0')
        return memo.opens;
    const QByteArray text = QByteArray::fromRawData(sql, qsizetype(std::strlen(sql)));
    auto it = opens_.constFind(text);
    if (it == opens_.cend()) {
        // the engine's program for the text: each file it opens has a Transaction step
        ++gate_.own;
        const QByteArray explain = "EXPLAIN " + text;
        sqlite3_stmt *x = nullptr;
        std::vector<QByteArray> schemas;
        bool known = sqlite3_prepare_v2(db_, explain.constData(), int(explain.size()), &x, nullptr) == SQLITE_OK && x;
        int rc = SQLITE_DONE;
        while (known && (rc = sqlite3_step(x)) == SQLITE_ROW) {
            const auto *op = reinterpret_cast<const char *>(sqlite3_column_text(x, 1));
            if (!op || std::strcmp(op, "Transaction") != 0)
                continue;
            const int index = sqlite3_column_int(x, 2);
            const char *name = index == 1 ? nullptr : sqlite3_db_name(db_, index);
            if (index != 1 && !name)
                known = false;
            else if (name)
                schemas.push_back(QByteArray(name));
        }
        sqlite3_finalize(x);
        --gate_.own;
        if (!known || rc != SQLITE_DONE)
            return nullptr;
        if (opens_.size() >= 2048)
            forgetOpens();
        ++opensGeneration_;  // the table may move as it grows
        it = opens_.insert(QByteArray(sql), std::move(schemas));
    }
    memo = {stmt, opensGeneration_, &it.key(), &it.value()};
    return &it.value();
}

void SqliteSession::lockBeforeTouch(sqlite3_stmt *stmt)
{
    if (sqlite3_get_autocommit(db_)) {
        // the engine ended the transaction itself (a full disk, an I/O error)
        gate_ = {};
        return;
    }
    if (gate_.pending.empty())
        return;
    // a trigger's program runs in its statement's, whose files were taken at its start
    const std::vector<QByteArray> *opened = schemasOpened(stmt);
    // a program the engine would not show: every file not locked yet is locked now
    const std::vector<QByteArray> all = opened ? std::vector<QByteArray>{} : gate_.pending;
    for (const QByteArray &schema : opened ? *opened : all) {
        const auto it = std::find(gate_.pending.begin(), gate_.pending.end(), schema);
        if (it == gate_.pending.end())
            continue;
        gate_.pending.erase(it);
        if (sqlite3_txn_state(db_, schema.constData()) == SQLITE_TXN_NONE)
            lockForWriting(schema);
    }
}

}
