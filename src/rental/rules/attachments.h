#pragma once

#include "shell/context.h"

namespace kevra {

/// A picked file as a contract keeps it: without its drive, so that every workstation finds it on the attachment
/// drive. Refuses a path that the field cannot hold whole.
QString storedAttachmentPath(const Context& context, const QString& picked);

/// The file behind a stored path. Refuses when it does not exist.
QString attachmentFile(const Context& context, const QString& stored);

} // namespace kevra
