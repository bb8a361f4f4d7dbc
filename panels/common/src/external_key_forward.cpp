/*
 * Delivers an external key event to the window on the GUI thread: directly if already there,
 * otherwise by posting the byte values, so the caller's buffers need not outlive the call.
 */
#include <panelframe/external_key_forward.h>

#include <panelframe/system_base.h>

#include <QCoreApplication>
#include <QThread>

namespace panelframe {

namespace {

bool OnGuiThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

}  // namespace

void ForwardExternalKey(CSystemBase* window, HWND handle, unsigned char* raw, unsigned char* keyCode,
                        unsigned char* extra, unsigned char* state)
{
    if (keyCode == nullptr || state == nullptr) return;
    // A missing raw or extra byte counts as 0, whereas keyCode and state are mandatory.
    unsigned char rawByte = raw != nullptr ? *raw : 0;
    unsigned char extraByte = extra != nullptr ? *extra : 0;
    if (!OnGuiThread()) {
        CSystemBase::PostExternalKey(handle, rawByte, *keyCode, extraByte, *state);
        return;
    }
    if (window != nullptr) window->OnExternalKey(&rawByte, keyCode, &extraByte, state);
}

}  // namespace panelframe
