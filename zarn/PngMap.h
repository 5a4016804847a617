#pragma once

#include "MapModel.h"

#include <QByteArray>

namespace zarn {

// The map drawn into an image and encoded as PNG. Needs a QGuiApplication.
QByteArray mapPng(const MapModel& map);

} // namespace zarn
