#pragma once

#include <QByteArray>
#include <QStringView>

namespace kevra {

/// The stream of that name, letter case ignored, of a compound file: the container of the older Office documents,
/// given whole. Empty when there is none; throws Error for a file that is no such container or is damaged.
QByteArray compoundStream(const QByteArray& file, QStringView name);

} // namespace kevra
