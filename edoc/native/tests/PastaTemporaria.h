#pragma once

// TMPDIR pointed at a folder of the test's own while it runs: the files under the user's temporary
// folder never meet another test's, and a test that looks for what it left behind sees only its own.

#include <QByteArray>
#include <QTemporaryDir>

namespace nativo_teste {

class PastaTemporaria {
public:
    QTemporaryDir pasta;
    QByteArray antes = qgetenv("TMPDIR");
    PastaTemporaria() { qputenv("TMPDIR", pasta.path().toUtf8()); }
    ~PastaTemporaria()
    {
        if (antes.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", antes);
    }
};

} // namespace nativo_teste
