// Placeholder until the caption tables are filled in.
#include "CaptionSet.h"

const CaptionSet EnglishCaptions;
const CaptionSet RussianCaptions;

void applyCaptionSet(CaptionSet, const QList<QWidget*>&) {}
