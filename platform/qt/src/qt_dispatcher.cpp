#include <platform/qt/qt_dispatcher.h>

#include <QCoreApplication>
#include <QThread>
#include <QVariant>

#include <unordered_map>

namespace platform::qt {
namespace {

constexpr const char* kHwndProperty = "platform_hwnd";

// HWND -> bound object. Guarded: objectOf may be asked from any thread.
struct Bindings {
    std::mutex m;
    struct Entry {
        QPointer<QObject> object;
        QMetaObject::Connection onDestroyed;
    };
    std::unordered_map<HWND, Entry> objects;
};

Bindings& bindings()
{
    static Bindings b;
    return b;
}

}  // namespace

QtDispatcher::QtDispatcher() : context_(new QObject) {}

QtDispatcher::~QtDispatcher()
{
    QObject* context = nullptr;
    {
        const std::lock_guard lock(m_);
        context = context_;
        context_ = nullptr;
    }
    // Queued tasks of the context go with it.
    if (context != nullptr && context->thread() == QThread::currentThread())
        delete context;
    else if (context != nullptr)
        context->deleteLater();
}

bool QtDispatcher::dispatch(std::function<void()> task)
{
    const std::lock_guard lock(m_);
    if (context_ == nullptr || QCoreApplication::instance() == nullptr)
        return false;
    return QMetaObject::invokeMethod(context_, std::move(task), Qt::QueuedConnection);
}

bool QtDispatcher::isOwnThread() const
{
    const std::lock_guard lock(m_);
    return context_ != nullptr && context_->thread() == QThread::currentThread();
}

QtDispatcher& guiDispatcher()
{
    static QtDispatcher* const dispatcher = new QtDispatcher;  // never destroyed: receivers may outlive main
    return *dispatcher;
}

HWND bindWindow(QObject* object, MessageHandler handler)
{
    if (object == nullptr)
        return nullptr;
    unbindWindow(object);
    HWND hwnd = registerWindow(guiDispatcher(), std::move(handler));
    object->setProperty(kHwndProperty, QVariant::fromValue(reinterpret_cast<quintptr>(hwnd)));
    auto onDestroyed = QObject::connect(object, &QObject::destroyed, [hwnd] {
        {
            Bindings& b = bindings();
            const std::lock_guard lock(b.m);
            b.objects.erase(hwnd);
        }
        unregisterWindow(hwnd);
    });
    Bindings& b = bindings();
    const std::lock_guard lock(b.m);
    b.objects[hwnd] = {object, onDestroyed};
    return hwnd;
}

void unbindWindow(QObject* object)
{
    HWND hwnd = windowOf(object);
    if (hwnd == nullptr)
        return;
    object->setProperty(kHwndProperty, QVariant());
    {
        Bindings& b = bindings();
        const std::lock_guard lock(b.m);
        if (const auto it = b.objects.find(hwnd); it != b.objects.end()) {
            QObject::disconnect(it->second.onDestroyed);
            b.objects.erase(it);
        }
    }
    unregisterWindow(hwnd);
}

HWND windowOf(const QObject* object)
{
    if (object == nullptr)
        return nullptr;
    const QVariant v = object->property(kHwndProperty);
    return v.isValid() ? reinterpret_cast<HWND>(v.value<quintptr>()) : nullptr;
}

QObject* objectOf(HWND hwnd)
{
    Bindings& b = bindings();
    const std::lock_guard lock(b.m);
    const auto it = b.objects.find(hwnd);
    return it == b.objects.end() ? nullptr : it->second.object.data();
}

}  // namespace platform::qt
