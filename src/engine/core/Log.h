#pragma once
// Engine log: the system's own texts with their bracketed tags, fanned out to sinks.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Sinks are not owned; a sink must be removed before it dies.
void AddSink(ILogSink* sink);
void RemoveSink(ILogSink* sink);
}  // namespace Log

// Writes every entry to standard error while alive, one line each, prefixed by its level when not
// info; each line goes out whole and at once, also into a pipe.
class ConsoleLogSink final : public ILogSink {
public:
    ConsoleLogSink();
    ~ConsoleLogSink() override;
    ConsoleLogSink(const ConsoleLogSink&) = delete;
    ConsoleLogSink& operator=(const ConsoleLogSink&) = delete;

    void Write(const LogEntry& entry) override;
};

// Records entries while alive; tests read them back.
class LogCapture final : public ILogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(LogLevel level) const;
    // True when some message contains the text.
    bool Contains(std::string_view text) const;
    // Number of messages equal to the text.
    int Count(std::string_view message) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

}  // namespace engine
