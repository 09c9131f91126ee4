// MessageBeep: the platform has no sound of its own; a hook hears each
// beep (tests, the script runner's log).
#include "user.h"

namespace {

struct BeepHook {
    UserBeepHook hook = nullptr;
    void* context = nullptr;
};

BeepHook& Hook()
{
    static BeepHook h;
    return h;
}

}  // namespace

void UserSetBeepHook(UserBeepHook hook, void* context)
{
    Hook() = BeepHook{hook, context};
}

void MessageBeep(UINT alert)
{
    const BeepHook& h = Hook();
    if (h.hook != nullptr)
        h.hook(alert, h.context);
}
