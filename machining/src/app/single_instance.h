#pragma once
// One running Machining per user: a lock file "Machining.lock" in the user's
// runtime folder, held while the process lives. A lock left by a process that
// no longer runs is taken over.
#include <QLockFile>
#include <QString>

#include <memory>

class SingleInstance {
public:
    // folder empty: the runtime folder of the user.
    explicit SingleInstance(QString folder = {});
    // True when this process now holds the lock.
    bool Acquire();

private:
    std::unique_ptr<QLockFile> lock_;
};
