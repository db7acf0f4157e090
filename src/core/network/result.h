#pragma once

#include <QString>

#include <utility>
#include <variant>

// A failure as a service reports it: either a French message meant for the user (an "error"
// reply or a service's own fallback message) or a transport failure carrying Qt's description.
struct ApiError {
    enum class Kind { Message, Transport };

    Kind kind = Kind::Message;
    QString text;

    static ApiError message(QString text) { return {Kind::Message, std::move(text)}; }
    static ApiError transport(QString description) {
        return {Kind::Transport, std::move(description)};
    }

    bool isTransport() const { return kind == Kind::Transport; }

    // The one place that decides what a screen shows for a failure.
    QString displayText() const {
        return kind == Kind::Transport ? text : QStringLiteral("Exception: ") + text;
    }

    bool operator==(const ApiError&) const = default;
};

// Services return values, not exceptions, so nothing ever throws across a co_await.
template <typename T>
class Result {
public:
    // Only for containers that need one (waitFor): an error with no text.
    Result() : m_data(std::in_place_index<1>, ApiError{}) {}
    Result(T value) : m_data(std::in_place_index<0>, std::move(value)) {}
    Result(ApiError error) : m_data(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<0>(m_data); }
    T&& value() && { return std::get<0>(std::move(m_data)); }
    const ApiError& error() const { return std::get<1>(m_data); }

private:
    std::variant<T, ApiError> m_data;
};

// For operations whose success carries nothing.
struct Done {
    bool operator==(const Done&) const = default;
};
using VoidResult = Result<Done>;
