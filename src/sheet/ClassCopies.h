#pragma once
// The picture sets of a class list: one per child, named after the child, each inside the
// folder the user chose whatever the name holds.
#include <QString>
#include <QStringList>

namespace ClassCopies {

// A name as part of a file name: characters no file name may hold ("/", "\", ":", "*", "?",
// quotes, "<", ">", "|", control characters) become "_", so the name can never reach another
// folder; cut to a length every file system takes; an "_" after a final digit keeps the name
// apart from the sheet number that follows it.
QString FileNamePart(const QString& name);

// The name each copy's pictures start with: `setName` alone without a class list, else
// "<setName>-<name>" for each name in list order. Names that would give the same files (the
// same name twice, names differing only in case or in replaced characters) are told apart by
// " (2)", " (3)", ....
QStringList SetNames(const QString& setName, const QStringList& names);

}  // namespace ClassCopies
