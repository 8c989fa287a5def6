// Each test program's temporary files in a folder of its own: the tests of this folder run at once,
// and files named by a key or by the second (the merged DANFE) would otherwise meet in the user's
// one temporary folder.

#include <memory>

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PastaTemporaria : public ::testing::Environment {
    std::unique_ptr<QTemporaryDir> m_pasta;

public:
    void SetUp() override
    {
        m_pasta = std::make_unique<QTemporaryDir>();
        if (m_pasta->isValid())
            qputenv("TMPDIR", m_pasta->path().toLocal8Bit());
    }
    void TearDown() override { m_pasta.reset(); }
};

[[maybe_unused]] const ::testing::Environment* const kPastaTemporaria
    = ::testing::AddGlobalTestEnvironment(new PastaTemporaria);

} // namespace
