#include "EditCommand.h"

#include "NetworkDocument.h"

#include <utility>

EditCommand::EditCommand(const QString& text, NetworkDocument& document, netfile::Edit edit, Shown shown)
    : QUndoCommand(text), document_(document), edit_(std::move(edit)), shown_(std::move(shown))
{
}

void EditCommand::redo()
{
    document_.applyEdit(edit_, false);
    shown_(text(), edit_, false);
}

void EditCommand::undo()
{
    document_.applyEdit(edit_, true);
    shown_(text(), edit_, true);
}
