#pragma once

// The window icon that zarn_desktop_program (cmake/DesktopProgram.cmake) builds into a program.
// Each size is decoded only when a window asks for it (looking the name up in the desktop's icon
// theme instead took a sixth of the wizard's start-up); sizes above 64 px are left out because
// they make the window's icon property too large for some X servers, which then drop it.

#include <QIcon>
#include <QSize>
#include <QString>

inline QIcon builtInWindowIcon(const QString& program)
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(program), QSize(size, size));
    return icon;
}
