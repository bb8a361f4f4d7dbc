#pragma once
// ControllerLink: what the shell asks of the machine controller, in one
// interface so that the shell can be tested against a fake. The process uses
// one link, the controllor library's unless a test installs another.
// Called on the GUI thread, except InitPos and SystemReady (loader thread).
#include <platform/sync.h>

#include <string>

class ControllerLink {
public:
    virtual ~ControllerLink() = default;

    virtual void InitializeSysController() = 0;
    virtual void UninitializeSysController() = 0;
    // False when the controller refused the interface version tag (it has
    // then told the user itself).
    virtual bool InitializeController(unsigned versionTag) = 0;
    virtual void UninitializeController() = 0;
    virtual void QuitControllerThreads() = 0;

    // The text of a language key (empty when there is none).
    virtual std::wstring LanguageText(const wchar_t* key) = 0;
    // The program folder, without a trailing separator.
    virtual std::wstring ProgramFolder() = 0;
    // config.ini [section] key; -1 when missing.
    virtual int IniReadInt(const wchar_t* section, const wchar_t* key) = 0;
    virtual void IniWriteInt(const wchar_t* section, const wchar_t* key, int value) = 0;

    // The controller keeps the address and reads the mutex through it.
    virtual void SetMutex(platform::RecursiveMutex** handle) = 0;
    virtual void InitPos() = 0;
    virtual void SystemReady() = 0;
};

// The interface version tag the shell was built against.
constexpr unsigned kControllerVersionTag = 0xF0F0F0F0u;

// The link in use.
ControllerLink& Controller();
// Installs link (null goes back to the controllor library's); the caller
// keeps it alive while installed.
void SetControllerLink(ControllerLink* link);
