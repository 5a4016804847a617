#pragma once

#include "netfile/Edit.h"

#include <QUndoCommand>

#include <functional>

class NetworkDocument;

// One step on the undo stack: an edit of the document's bytes, applied on redo and reverted on
// undo, after which the window shows the document anew.
class EditCommand : public QUndoCommand {
public:
    using Shown = std::function<void(const QString& text, const netfile::Edit& edit, bool undo)>;

    EditCommand(const QString& text, NetworkDocument& document, netfile::Edit edit, Shown shown);

    void redo() override;
    void undo() override;

private:
    NetworkDocument& document_;
    netfile::Edit edit_;
    Shown shown_;
};
