#include "platform/prefs/Prefs.h"

#include <sqlite3.h>

#include <map>
#include <optional>
#include <system_error>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "platform/files/DataPaths.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<std::int32_t, float, std::string>;

// Every statement is prepared with parameters; keys and values never become SQL text.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { ::sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { ::sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return statement_ != nullptr; }
    sqlite3_stmt* Get() const { return statement_; }
    void BindText(int index, std::string_view text) {
        ::sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, const Value& value) {
        if (const auto* integer = std::get_if<std::int32_t>(&value))
            ::sqlite3_bind_int(statement_, index, *integer);
        else if (const auto* real = std::get_if<float>(&value))
            ::sqlite3_bind_double(statement_, index, *real);
        else
            BindText(index, std::get<std::string>(value));
    }
    // Runs a statement that returns no rows.
    bool Run() { return ::sqlite3_step(statement_) == SQLITE_DONE; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

struct State {
    bool opened = false;
    sqlite3* db = nullptr;
    std::map<std::string, Value, std::less<>> values;
    // Keys changed since the last flush: their new value, or none when deleted.
    using Pending = std::map<std::string, std::optional<Value>, std::less<>>;
    Pending pending;
    // Nodes of flushed changes, kept for the next ones: a key rewritten between flushes allocates nothing.
    std::vector<Pending::node_type> spare;
    int flushes = 0;

    ~State() { ::sqlite3_close(db); }
};

State& S() {
    static State state;
    return state;
}

Error DbError(sqlite3* db, std::string_view what) {
    return {std::string(what) + " '" + Prefs::FilePath().string() +
            "': " + (db != nullptr ? ::sqlite3_errmsg(db) : "out of memory")};
}

bool Exec(sqlite3* db, const char* sql) { return ::sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// A commit goes to the write-ahead log without a disk sync: it is in the file, seen by every other
// connection and safe from the process being killed when Flush returns; only checkpoints sync. The
// lighter sync comes first so that switching a new file to the log syncs less. Where the log cannot be
// had (a read-only file, a file system without shared memory) the rollback journal stays with full
// syncs; neither is an error, the store works as before.
void UseWriteAheadLog(sqlite3* db) {
    Exec(db, "PRAGMA synchronous = NORMAL");
    Statement mode(db, "PRAGMA journal_mode = WAL");
    const unsigned char* journal =
        mode.Prepared() && ::sqlite3_step(mode.Get()) == SQLITE_ROW ? ::sqlite3_column_text(mode.Get(), 0) : nullptr;
    if (journal == nullptr || std::string_view(reinterpret_cast<const char*>(journal)) != "wal")
        Exec(db, "PRAGMA synchronous = FULL");
}

// Opens the file, creating the folder and the table when missing.
Status OpenDb(State& state) {
    std::error_code ignored;
    fs::create_directories(DataPaths::DataFolder(), ignored);
    sqlite3* db = nullptr;
    const int opened =
        ::sqlite3_open_v2(Prefs::FilePath().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened == SQLITE_OK) UseWriteAheadLog(db);
    if (opened != SQLITE_OK || !Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)")) {
        Error error = DbError(db, "Cannot open preferences");
        ::sqlite3_close(db);
        return error;
    }
    state.db = db;
    return {};
}

Status LoadValues(State& state) {
    Statement select(state.db, "SELECT key, value FROM prefs");
    if (!select.Prepared()) return DbError(state.db, "Cannot read preferences");
    int step;
    while ((step = ::sqlite3_step(select.Get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(::sqlite3_column_text(select.Get(), 0));
        if (key == nullptr) continue;
        switch (::sqlite3_column_type(select.Get(), 1)) {
            case SQLITE_INTEGER:
                state.values[key] = ::sqlite3_column_int(select.Get(), 1);
                break;
            case SQLITE_FLOAT:
                state.values[key] = static_cast<float>(::sqlite3_column_double(select.Get(), 1));
                break;
            case SQLITE_TEXT:
                state.values[key] = std::string(reinterpret_cast<const char*>(::sqlite3_column_text(select.Get(), 1)),
                                                static_cast<std::size_t>(::sqlite3_column_bytes(select.Get(), 1)));
                break;
            default:
                break;
        }
    }
    if (step != SQLITE_DONE) return DbError(state.db, "Cannot read preferences");
    return {};
}

// The store, loaded at first use. A store that cannot be opened works from memory; Flush retries.
State& Loaded() {
    State& state = S();
    if (state.opened) return state;
    state.opened = true;
    Status status = OpenDb(state);
    if (status) status = LoadValues(state);
    if (!status) engine::Log::Error("[Prefs] " + status.Message());
    return state;
}

// In place when the key is there.
template <typename Map, typename V>
void Assign(Map& map, std::string_view key, V&& value) {
    if (const auto found = map.find(key); found != map.end())
        found->second = std::forward<V>(value);
    else
        map.emplace(std::string(key), std::forward<V>(value));
}

void MarkPending(State& state, std::string_view key, std::optional<Value> value) {
    if (state.spare.empty() || state.pending.contains(key)) {
        Assign(state.pending, key, std::move(value));
        return;
    }
    State::Pending::node_type node = std::move(state.spare.back());
    state.spare.pop_back();
    node.key().assign(key);
    node.mapped() = std::move(value);
    state.pending.insert(std::move(node));
}

void Set(std::string_view key, Value value) {
    State& state = Loaded();
    Assign(state.values, key, value);
    MarkPending(state, key, std::move(value));
}

template <typename T>
const T* Find(std::string_view key) {
    State& state = Loaded();
    const auto found = state.values.find(key);
    return found == state.values.end() ? nullptr : std::get_if<T>(&found->second);
}

Status WritePending(State& state) {
    if (state.db == nullptr) {
        if (Status opened = OpenDb(state); !opened) return opened;
    }
    if (!Exec(state.db, "BEGIN IMMEDIATE")) return DbError(state.db, "Cannot write preferences");
    Statement upsert(state.db,
                     "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    Statement remove(state.db, "DELETE FROM prefs WHERE key = ?1");
    bool ok = upsert.Prepared() && remove.Prepared();
    for (auto it = state.pending.begin(); ok && it != state.pending.end(); ++it) {
        Statement& statement = it->second ? upsert : remove;
        ::sqlite3_reset(statement.Get());
        statement.BindText(1, it->first);
        if (it->second) statement.Bind(2, *it->second);
        ok = statement.Run();
    }
    if (ok && Exec(state.db, "COMMIT")) return {};
    Error error = DbError(state.db, "Cannot write preferences");
    Exec(state.db, "ROLLBACK");
    return error;
}

}  // namespace

void Prefs::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }

void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }

void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t fallback) {
    const auto* value = Find<std::int32_t>(key);
    return value != nullptr ? *value : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
    const auto* value = Find<float>(key);
    return value != nullptr ? *value : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    const auto* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(fallback);
}

bool Prefs::HasKey(std::string_view key) { return Loaded().values.contains(key); }

void Prefs::DeleteKey(std::string_view key) {
    State& state = Loaded();
    const auto found = state.values.find(key);
    if (found == state.values.end()) return;
    state.values.erase(found);
    MarkPending(state, key, std::nullopt);
}

Status Prefs::Flush() {
    State& state = Loaded();
    ++state.flushes;
    if (state.pending.empty()) return {};
    Status status = WritePending(state);
    if (status) {
        while (!state.pending.empty()) state.spare.push_back(state.pending.extract(state.pending.begin()));
    } else
        engine::Log::Error("[Prefs] " + status.Message());
    return status;
}

int Prefs::FlushCount() { return S().flushes; }

fs::path Prefs::FilePath() { return DataPaths::DataFolder() / "Prefs.sqlite"; }

void Prefs::ResetStatics() {
    State& state = S();
    ::sqlite3_close(state.db);
    state.db = nullptr;
    state.opened = false;
    state.values.clear();
    state.pending.clear();
    state.spare.clear();
    state.flushes = 0;
}

ENGINE_REGISTER_STATICS(Platform, &Prefs::ResetStatics);

}  // namespace platform
