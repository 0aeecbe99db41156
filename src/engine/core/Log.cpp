/*
 * Hands each log entry, on the calling thread, to a process-wide list of sinks in the order they
 * were added. The console and capture sinks join that list when constructed and leave it when
 * destroyed, so their lifetime decides which entries they see.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace engine {
namespace {

// Built on first use, so a sink constructed during static initialisation finds the list ready, and
// a static sink is destroyed before it.
std::vector<ILogSink*>& Sinks() {
    static std::vector<ILogSink*> sinks;
    return sinks;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view message) {
    const LogEntry entry{level, std::string(message)};
    // A sink may remove itself while writing.
    const auto sinks = Sinks();
    // The loop walks the copy, so a sink added during a write gets its first entry with the next
    // message.
    for (ILogSink* sink : sinks) sink->Write(entry);
}

void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

void AddSink(ILogSink* sink) { Sinks().push_back(sink); }

// Drops every occurrence, so a sink added twice is gone after one call; an unknown sink changes
// nothing.
void RemoveSink(ILogSink* sink) {
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

}  // namespace Log

ConsoleLogSink::ConsoleLogSink() { Log::AddSink(this); }
ConsoleLogSink::~ConsoleLogSink() { Log::RemoveSink(this); }

void ConsoleLogSink::Write(const LogEntry& entry) {
    std::string line;
    if (entry.level == LogLevel::Warning) line = "warning: ";
    if (entry.level == LogLevel::Error) line = "error: ";
    line += entry.message;
    line += '\n';
    // Standard error is unbuffered: one insertion is one write.
    std::cerr << line;
}

LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(const LogEntry& entry) { entries_.push_back(entry); }

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.message);
    return out;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.message);
    return out;
}

// Matches part of a message, at any level; an empty text matches any entry but still gives false
// when nothing was recorded.
bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

// Compares whole messages: after "load" and "load failed", counting "load" gives 1.
int LogCapture::Count(std::string_view message) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.message == message; }));
}

}  // namespace engine
