#pragma once

#include "netfile/Finding.h"

#include <QCoreApplication>
#include <QString>

// A reader's finding in the editor's language: the same sentences zarn check prints in English,
// built from the finding's kind and numbers through Qt's translations.
class FindingText {
    Q_DECLARE_TR_FUNCTIONS(FindingText)

public:
    static QString describe(const netfile::Finding& finding);
    // What the distance fix of a short-distance or long-distance warning does, as zarn fix
    // --distances says it.
    static QString describeDistanceFix(const netfile::Finding& finding);
};
