#pragma once
// Deleter for containers that only refer to values owned elsewhere.

struct NullDeleter {
    template <class V>
    void operator()(const V&) const
    {
    }
};
