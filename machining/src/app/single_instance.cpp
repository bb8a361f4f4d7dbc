#include "app/single_instance.h"

#include <QDir>
#include <QStandardPaths>

SingleInstance::SingleInstance(QString folder) {
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(folder);
    lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("Machining.lock")));
    // Only a dead owner makes a lock stale, never its age.
    lock_->setStaleLockTime(0);
}

bool SingleInstance::Acquire() {
    if (lock_->tryLock(0)) return true;
    // tryLock removes a lock whose owner is gone only when asked again.
    if (lock_->error() == QLockFile::LockFailedError && lock_->removeStaleLockFile()) return lock_->tryLock(0);
    return false;
}
