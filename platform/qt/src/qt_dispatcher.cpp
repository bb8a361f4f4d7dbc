#include <platform/qt/qt_dispatcher.h>

#include <platform/window_object.h>

#include <QCoreApplication>
#include <QThread>
#include <QVariant>

#include <unordered_map>

namespace platform::qt {
namespace {

constexpr const char* kHwndProperty = "platform_hwnd";

// HWND -> the connection that ends the binding with its object. The objects
// themselves are kept in the shared platform library (window_object.h), so
// that a handle bound in one module finds its object in another.
struct Bindings {
    std::mutex m;
    std::unordered_map<HWND, QMetaObject::Connection> onDestroyed;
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
    // Shared with every module of the process (each plug-in carries its own
    // copy of this adapter), so that one of them unloaded leaves nothing
    // behind. Never destroyed: receivers may outlive main.
    static QtDispatcher* const dispatcher =
        static_cast<QtDispatcher*>(&sharedGuiDispatcher([] { return new QtDispatcher; }));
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
            b.onDestroyed.erase(hwnd);
        }
        setWindowObject(hwnd, nullptr);
        unregisterWindow(hwnd);
    });
    setWindowObject(hwnd, object);
    Bindings& b = bindings();
    const std::lock_guard lock(b.m);
    b.onDestroyed[hwnd] = onDestroyed;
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
        if (const auto it = b.onDestroyed.find(hwnd); it != b.onDestroyed.end()) {
            QObject::disconnect(it->second);
            b.onDestroyed.erase(it);
        }
    }
    setWindowObject(hwnd, nullptr);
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
    return static_cast<QObject*>(windowObject(hwnd));
}

}  // namespace platform::qt
