// USER: the window system as the programs see it.
#pragma once

#include "types.h"
#include "user_defs.h"
#include "user_window.h"
#include "user_message.h"
#include "user_paint.h"
#include "user_menu.h"
#include "user_clipboard.h"
#include "user_dialog.h"
