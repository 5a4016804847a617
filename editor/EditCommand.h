#pragma once

#include "netfile/Edit.h"

#include <QUndoCommand>

class NetworkDocument;

// One step on the undo stack: an edit of the document's bytes, applied on redo and reverted on
// undo. The document announces the change; the command does nothing else.
//
// A step made with a merge key (the fields of one record an editor sets) takes in the next step
// with the same key, as long as both change the same bytes: repeated Applies to one field are one
// step, as a drag is.
class EditCommand : public QUndoCommand {
public:
    EditCommand(const QString& text, NetworkDocument& document, netfile::ReportedEdit edit, QString mergeKey = {});

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    const netfile::Edit& edit() const { return edit_; }
    // What the step did beyond its bytes, for the status bar (of merged steps: together).
    const netfile::EditReport& report() const { return edit_.report; }

private:
    NetworkDocument& document_;
    netfile::ReportedEdit edit_;
    QString mergeKey_;
};
