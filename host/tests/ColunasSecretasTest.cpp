// The columns whose values the transcript masks: the secret names in any letter case, the letters
// Unicode folds onto theirs included, and names that only hold a secret word are not secret.
#include "host/Scenario.h"

#include <gtest/gtest.h>

TEST(ColunasSecretas, SecretNamesInAnyLetterCase)
{
    const struct {
        const char* nome;
        bool secreta;
    } casos[] = {
        { "SENHA", true },
        { "senha_certificado", true },
        { "USUARIO_SENHA", true },
        { "Password", true },
        { "TOKEN", true },
        { "secret", true },
        { "CLIENT_SECRET", true },
        { "API_CLIENT_SECRET", true },
        { "\u017Fenha", true }, // a long s folds onto "s"
        { "TO\u212AEN", true }, // the Kelvin sign folds onto "k"
        { "NOME", false },
        { "TOKENS", false },
        { "PASSWORD_HASH", false },
        { "SECRETARIA", false },
        { "CONTRA_SENHAS", false },
        { "", false },
    };
    for (const auto& c : casos)
        EXPECT_EQ(host::isSecretColumn(QString::fromUtf8(c.nome)), c.secreta) << c.nome;
}
