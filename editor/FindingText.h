#pragma once

#include "netfile/Finding.h"
#include "netfile/Repairs.h"

#include <QCoreApplication>
#include <QString>

// A reader's finding in the editor's language: the same sentences zarn check prints in English,
// built from the finding's kind and numbers through Qt's translations.
class FindingText {
    Q_DECLARE_TR_FUNCTIONS(FindingText)

public:
    static QString describe(const netfile::Finding& finding);
    // A repair: the wrong press it mends, then what it does (netfile::Repair::text, translated).
    static QString describeRepair(const netfile::Repair& repair);
    // What the distance fix of a short-distance or long-distance warning does, as zarn fix
    // --distances says it.
    static QString describeDistanceFix(const netfile::Finding& finding);

private:
    // The words of a finding, the check's name aside.
    static QString words(const netfile::Finding& finding);
    static QString describePress(const netfile::Finding& finding);
    // What a distance finding compares with: the straight line, or the road through its points.
    static QString roadText(const netfile::Finding& finding);
};
