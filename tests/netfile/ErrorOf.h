#pragma once

#include "netfile/Error.h"

#include <QString>

// The text a call fails with, as the error box would show it; empty when it succeeds.
inline QString errorOf(auto&& call)
{
    try {
        call();
    } catch (const netfile::Error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}
