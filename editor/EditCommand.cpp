/*
 * Applies one document edit as an undo step and its inverse to take it back, and joins repeated
 * edits of the same field into one step.
 */
#include "EditCommand.h"

#include "NetworkDocument.h"

#include <utility>

namespace {

constexpr int FieldEditId = 1;

} // namespace

EditCommand::EditCommand(const QString& text, NetworkDocument& document, netfile::ReportedEdit edit, QString mergeKey)
    : QUndoCommand(text), document_(document), edit_(std::move(edit)), mergeKey_(std::move(mergeKey))
{
}

void EditCommand::redo() { document_.applyEdit(edit_); }

void EditCommand::undo() { document_.applyEdit(edit_.inverse()); }

// QUndoStack does not try to merge a command whose id is -1, so a step without a key stays on its
// own.
int EditCommand::id() const { return mergeKey_.isEmpty() ? -1 : FieldEditId; }

bool EditCommand::mergeWith(const QUndoCommand* other)
{
    // The stack calls mergeWith just for commands with equal ids, which is what this cast relies
    // on.
    const auto* next = static_cast<const EditCommand*>(other);
    if (next->mergeKey_ != mergeKey_ || edit_.splices.size() != 1 || next->edit_.splices.size() != 1)
        return false;
    netfile::Splice& mine = edit_.splices.front();
    const netfile::Splice& theirs = next->edit_.splices.front();
    // The same bytes in place, as this step left them: one step from before this one to after the next.
    if (theirs.offset != mine.offset || theirs.removed != mine.inserted || theirs.inserted.size() != mine.removed.size())
        return false;
    // mine.removed is left alone: a field set from 10 to 20 and then to 30 becomes one step from
    // 10 to 30, and undo gives 10.
    mine.inserted = theirs.inserted;
    edit_.report.referencesChanged += next->edit_.report.referencesChanged;
    return true;
}
