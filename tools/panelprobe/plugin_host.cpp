/*
 * Drives one control panel plug-in through its exported functions and prints what it reports and
 * shows. Load binds the exports and makes a host window; Describe, Open and Play then call the
 * plug-in, and Close has it destroy its windows. The function pointers in sys_ are valid only
 * while library_ is loaded, so they are dropped before the library changes. The host window
 * outlives a plug-in, so SwitchTo can bind another one and Open can use the same window again. A
 * QApplication must exist before Load, which creates a widget.
 */
#include "plugin_host.h"

#include "key_names.h"

#include <platform/message.h>
#include <platform/qt/key_translation.h>
#include <platform/qt/qt_dispatcher.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>

// Each pointer takes its type from the declared function, so a changed declaration changes the
// calls below with it. Only a set with no null pointer is moved into sys_, which lets the other
// methods call the pointers without a test.
struct PluginHost::Exports {
    decltype(&sysPlugin) plugin = nullptr;
    decltype(&sysSetMachineControllorInstance) setMachine = nullptr;
    decltype(&sysSetFont) setFont = nullptr;
    decltype(&sysPC2VMC) setLamps = nullptr;
    decltype(&sysSetCoolantCallBack) setCoolant = nullptr;
    decltype(&sysCreatDlg) createSystem = nullptr;
    decltype(&sysGetSYSInstance) system = nullptr;
    decltype(&sysCreatSubSysPanel) createPanel = nullptr;
    decltype(&sysGetSubSysPanelInstance) panel = nullptr;
    decltype(&sysDestroyDlg) destroySystem = nullptr;
    decltype(&sysDestroySubSysPanel) destroyPanel = nullptr;
    decltype(&sysDllPreTranslateMessage) preTranslate = nullptr;
    decltype(&sysVMC2PC) externalKey = nullptr;
    decltype(&sysCheckIfFileOpened) fileOpened = nullptr;
    decltype(&sysGetChildRect) screenRect = nullptr;
    decltype(&sysImportCnc) importProgram = nullptr;
    decltype(&sysExprotCnc) exportProgram = nullptr;
};

namespace {

// Called by the plug-in. The two unnamed parameters are not printed; the code and state are
// promoted to int, so they print as numbers and not as characters.
void PrintLamp(unsigned char* code, unsigned char*, unsigned char*, unsigned char* state)
{
    std::printf("LAMP %d %d\n", *code, *state);
}

void PrintCoolant(int on)
{
    std::printf("COOLANT %d\n", on);
}

void PrintWindow(const char* what, const QWidget* window)
{
    if (window == nullptr)
        std::printf("%s none\n", what);
    else
        std::printf("%s %s %dx%d\n", what, window->objectName().toUtf8().constData(), window->width(),
                    window->height());
}

// Reads up to the terminating zero, so callers working on fixed arrays must make sure there is
// one.
std::string Utf8(const wchar_t* text)
{
    return QString::fromWCharArray(text).toStdString();
}

// What a widget shows as text: its "text" property, when it has one.
QString TextOf(const QWidget& widget)
{
    // A widget without the property gives an invalid QVariant, which cannot convert to QString and
    // so ends as empty text.
    const QVariant text = widget.property("text");
    return text.canConvert<QString>() ? text.toString() : QString();
}

// Blocks the caller for about ms milliseconds while timers, posted messages and repaints go on.
void RunEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename F>
bool BindExport(const platform::DynamicLibrary& library, const char* name, F& target, std::string& error)
{
    // The lookup gives null for a missing name. The message is written only while error is still
    // empty, so later misses do not replace the first, and a caller must pass in an empty error to
    // get this text.
    target = library.function<F>(name);
    if (target == nullptr && error.empty())
        error = std::string("the plug-in does not export ") + name;
    return target != nullptr;
}

}  // namespace

std::unique_ptr<PluginHost> PluginHost::Load(const std::filesystem::path& plugin, std::string& error)
{
    // If binding fails, host goes out of scope here with sys_ empty, so its destructor calls
    // nothing in the plug-in.
    std::unique_ptr<PluginHost> host(new PluginHost);
    if (!host->Bind(plugin, error))
        return nullptr;
    host->hostWindow_ = std::make_unique<QWidget>();
    host->hostWindow_->setObjectName(QStringLiteral("host"));
    // The window gets a handle that the plug-in can take as its parent; the handler answers 0 to
    // every message sent to it.
    host->hostHandle_ = platform::qt::bindWindow(host->hostWindow_.get(), [](UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    return host;
}

bool PluginHost::Bind(const std::filesystem::path& plugin, std::string& error)
{
    // Pointers into an earlier library must not survive the load of another one.
    sys_.reset();
    if (!library_.load(plugin)) {
        error = library_.error();
        return false;
    }
    // Filled on the side and moved into sys_ only when complete, so a failed Bind leaves sys_
    // empty.
    auto exports = std::make_unique<Exports>();
    Exports& s = *exports;
    const platform::DynamicLibrary& l = library_;
    // Every lookup runs, in order, so the error names the first missing export.
    const bool found[] = {
        BindExport(l, "sysPlugin", s.plugin, error),
        BindExport(l, "sysSetMachineControllorInstance", s.setMachine, error),
        BindExport(l, "sysSetFont", s.setFont, error),
        BindExport(l, "sysPC2VMC", s.setLamps, error),
        BindExport(l, "sysSetCoolantCallBack", s.setCoolant, error),
        BindExport(l, "sysCreatDlg", s.createSystem, error),
        BindExport(l, "sysGetSYSInstance", s.system, error),
        BindExport(l, "sysCreatSubSysPanel", s.createPanel, error),
        BindExport(l, "sysGetSubSysPanelInstance", s.panel, error),
        BindExport(l, "sysDestroyDlg", s.destroySystem, error),
        BindExport(l, "sysDestroySubSysPanel", s.destroyPanel, error),
        BindExport(l, "sysDllPreTranslateMessage", s.preTranslate, error),
        BindExport(l, "sysVMC2PC", s.externalKey, error),
        BindExport(l, "sysCheckIfFileOpened", s.fileOpened, error),
        BindExport(l, "sysGetChildRect", s.screenRect, error),
        BindExport(l, "sysImportCnc", s.importProgram, error),
        BindExport(l, "sysExprotCnc", s.exportProgram, error)};
    // The array was filled without short-circuiting, so one miss does not stop the other lookups;
    // the results are combined only now.
    const bool bound = std::all_of(std::begin(found), std::end(found), [](bool f) { return f; });
    if (!bound) {
        library_.unload();
        return false;
    }
    sys_ = std::move(exports);
    return true;
}

PluginHost::~PluginHost()
{
    // The plug-in destroys its own windows first. The host window goes next, while the library is
    // still loaded, so any child left in it can still run its destructor code.
    Close();
    hostWindow_.reset();
}

// Asks the plug-in for its name and variants, prints them and returns the name, which the caller
// hands to CopyStarterData before Open. It runs without a controller: both machine pointers are
// null until Open sets them.
std::wstring PluginHost::Describe()
{
    sys_->setLamps(&PrintLamp);
    sys_->setMachine(nullptr, nullptr);
    // Zeroed, so a plug-in that fills in nothing gives an empty name, a count of 0 and no
    // variants.
    SysPluginInfo info{};
    sys_->plugin(&info);
    // The last character is overwritten with zero, so a name that fills the whole array is cut by
    // one character and cannot be read past its end.
    info.name[std::size(info.name) - 1] = L'\0';
    std::printf("PLUGIN \"%s\" %d\n", Utf8(info.name).c_str(), info.count);
    for (int i = 0; i < info.count && info.variants != nullptr; ++i) {
        SysVariantInfo& variant = info.variants[i];
        variant.name[std::size(variant.name) - 1] = L'\0';
        std::printf("VARIANT %d \"%s\" %d\n", variant.index, Utf8(variant.name).c_str(), variant.panelTypes);
    }
    // The plug-in allocates the array and this side frees it, so it must come from new[]. Deleting
    // null does nothing.
    delete[] info.variants;
    return info.name;
}

// Hands over the controller, has the plug-in create its windows inside the host window, and prints
// them. The pointers may be null, as they are with the fake controller.
void PluginHost::Open(const ProbeOptions& options, void* controller, void* systemController)
{
    sys_->setLamps(&PrintLamp);
    sys_->setFont(0);
    sys_->setMachine(controller, systemController);
    int x = 0;
    int y = 0;
    // The export takes its arguments by address and not as const, so it gets local copies and the
    // caller's options stay as they are. The variant must lie in 0 to 255 to survive the cast.
    unsigned char variant = static_cast<unsigned char>(options.variant);
    int width = options.width;
    int height = options.height;
    sys_->createSystem(&hostHandle_, &x, &y, &variant, &width, &height);
    sys_->setCoolant(&PrintCoolant);
    const QWidget* system = sys_->system();
    PrintWindow("SYSTEM", system);
    if (options.panel != 0) {
        // The operator panel is placed directly under the system window: with a system window 600
        // high it starts at y 600, and without one at 0. Panel type 0 means that no panel is
        // created.
        const int below = system != nullptr ? system->height() : 0;
        sys_->createPanel(hostHandle_, 0, below, 0, 0, options.panel);
        PrintWindow("PANEL", sys_->panel());
    }
    hostWindow_->show();
    QCoreApplication::processEvents();
    std::fflush(stdout);
}

// Plays one command. A false result comes with a reason in error and skips the event pass and
// flush at the end.
bool PluginHost::Play(const ScriptCommand& command, std::string& error)
{
    switch (command.kind) {
    case ScriptCommand::Kind::Key: {
        const std::optional<PanelKeyCode> code = PanelKeyByName(command.text);
        if (!code) {
            error = "unknown key " + command.text;
            return false;
        }
        // A press and then a release, so "POS" sends code 35 with state 1 and then with state 0.
        // key is copied anew each time because the export gets a pointer it could write through.
        // No events are run here between the two calls.
        for (unsigned char state : {1, 0}) {
            unsigned char key = *code;
            sys_->externalKey(nullptr, &key, nullptr, &state);
        }
        break;
    }
    case ScriptCommand::Kind::Ext: {
        // Checked before the casts, which would otherwise turn 256 into 0.
        if (command.numbers[0] < 0 || command.numbers[0] > 255 || command.numbers[1] < 0 || command.numbers[1] > 255) {
            error = "ext takes a code and a state from 0 to 255";
            return false;
        }
        unsigned char key = static_cast<unsigned char>(command.numbers[0]);
        unsigned char state = static_cast<unsigned char>(command.numbers[1]);
        // One call only, so a script can hold a key down by sending state 1 and release it with a
        // later command.
        sys_->externalKey(nullptr, &key, nullptr, &state);
        break;
    }
    case ScriptCommand::Kind::Pc: {
        const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(command.text));
        if (sequence.isEmpty()) {
            error = "unknown PC key " + command.text;
            return false;
        }
        // Only the first combination counts: "Ctrl+X, Ctrl+S" plays Ctrl+X alone.
        const QKeyCombination combination = sequence[0];
        const QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
        const HWND system = platform::qt::windowOf(sys_->system());
        std::optional<platform::MSG> message = platform::qt::translateKeyEvent(press, system);
        if (!message) {
            error = "no virtual key for " + command.text;
            return false;
        }
        // Only the key press is offered, and a message the plug-in ignores is not passed on to a
        // window; the result is just printed.
        std::printf("PC %s %s\n", command.text.c_str(), sys_->preTranslate(&*message) ? "handled" : "ignored");
        break;
    }
    case ScriptCommand::Kind::Click: {
        QWidget* target = VisibleWidgetNamed(QString::fromStdString(command.text));
        if (target == nullptr) {
            error = "no visible widget " + command.text;
            return false;
        }
        // click() runs the button's whole press and release and does nothing on a disabled button.
        // Other widgets get the two mouse events directly at their centre.
        if (auto* button = dynamic_cast<QAbstractButton*>(target)) {
            button->click();
        } else {
            const QPointF centre = QRectF(target->rect()).center();
            const QPointF global = target->mapToGlobal(centre);
            QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // The button list of a release leaves out the button just let go, hence NoButton here
            // against LeftButton in the press.
            QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(target, &press);
            QCoreApplication::sendEvent(target, &release);
        }
        break;
    }
    case ScriptCommand::Kind::Notify: {
        const HWND system = platform::qt::windowOf(sys_->system());
        // The message is only queued here; the event pass at the end of Play delivers it.
        if (!platform::PostMessage(system, static_cast<UINT>(command.numbers[0]),
                                   static_cast<WPARAM>(command.numbers[1]), static_cast<LPARAM>(command.numbers[2]))) {
            error = "no system window to notify";
            return false;
        }
        break;
    }
    case ScriptCommand::Kind::Wait:
        // A negative time is treated as 0, which still runs the event loop briefly.
        RunEvents(static_cast<int>(std::max<std::int64_t>(0, command.numbers[0])));
        break;
    case ScriptCommand::Kind::Dump:
        Dump();
        break;
    case ScriptCommand::Kind::Feed:
    case ScriptCommand::Kind::WaitRun:
    case ScriptCommand::Kind::Switch:
        // The caller sends these kinds elsewhere before it tries Play, so one that arrives here is
        // reported as an error.
        error = "a command for the controller or the host, not one for the plug-in";
        return false;
    }
    // Lets the effects of this command finish and print before the next command starts.
    QCoreApplication::processEvents();
    std::fflush(stdout);
    return true;
}

void PluginHost::Close()
{
    // Without a bound plug-in there is nothing to destroy, as after a failed SwitchTo.
    if (!sys_ || !library_.isLoaded())
        return;
    sys_->destroySystem();
    sys_->destroyPanel();
    std::fflush(stdout);
}

// Replaces the plug-in but keeps the host window, its handle and the dump count. After a failure
// no plug-in is bound, so Describe, Open and Play must not be called until a later SwitchTo
// succeeds.
bool PluginHost::SwitchTo(const std::filesystem::path& plugin, std::string& error)
{
    Close();
    // The pointers go before the code they point to.
    sys_.reset();
    library_.unload();
    // Whatever the old plug-in left queued runs now, with its code gone, as
    // it would in the host's event loop.
    QCoreApplication::processEvents();
    return Bind(plugin, error);
}

void PluginHost::Dump()
{
    std::printf("DUMP %d\n", ++dumps_);
    // Walks the widget tree depth first. A direct child of the host window has depth 0 and its own
    // children 1. std::function is used because the lambda has to call itself.
    const std::function<void(const QWidget&, int)> visit = [&](const QWidget& widget, int depth) {
        for (const QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Visibility is judged relative to the host window, so it does not matter whether that
            // window itself is shown. A hidden widget is skipped with everything below it.
            if (!child->isVisibleTo(hostWindow_.get()))
                continue;
            // A widget without a name prints as "-", so the field is never empty.
            const QString name = child->objectName().isEmpty() ? QStringLiteral("-") : child->objectName();
            std::printf("W %d %s \"%s\"\n", depth, name.toUtf8().constData(), TextOf(*child).toUtf8().constData());
            visit(*child, depth + 1);
        }
    };
    visit(*hostWindow_, 0);
}

QWidget* PluginHost::VisibleWidgetNamed(const QString& name) const
{
    // Searches all levels below the host window. Several widgets may share a name, for example on
    // different pages, and the first visible one is taken.
    for (QWidget* widget : hostWindow_->findChildren<QWidget*>(name))
        if (widget->isVisibleTo(hostWindow_.get()))
            return widget;
    return nullptr;
}
