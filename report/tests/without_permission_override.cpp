// SPDX-License-Identifier: MIT

#include "report/tests/without_permission_override.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

bool giveUpPermissionOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // Both from the permitted set too, or access() would still report a
    // read-only folder as writable.
    constexpr unsigned overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    data[0].effective &= ~overrides;
    data[0].permitted &= ~overrides;
    data[0].inheritable &= ~overrides;
    return syscall(SYS_capset, &header, data) == 0;
}
