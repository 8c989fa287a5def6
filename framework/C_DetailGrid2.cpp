/*
 * Gives the older record form its texts, button width and shortcut as one Geracao value handed to
 * the shared base, and forwards deleting, inserting and saving to that base. The hooks
 * novoDaGeracao and gravaDaGeracao call the virtual Novo and Grava, so a call made through them
 * reaches a descendant's override.
 */
#include "framework/C_DetailGrid2.h"

namespace {

void traduz(i18n::Translator& t)
{
    t.SetCaption(QStringLiteral("Sair1"),
        { QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit") });
    t.SetCaption(QStringLiteral("Adiciona1"),
        { QStringLiteral("&Adiciona"), QStringLiteral("&Añade"), QStringLiteral("&Adds") });
    t.SetCaption(QStringLiteral("Exclui1"),
        { QStringLiteral("&Exclui"), QStringLiteral("&Borra"), QStringLiteral("&Delete") });
}

detailgrid::Geracao geracao()
{
    return {
        .tradutor = QStringLiteral("siLang_F_DetailGrid2"),
        .larguraBotao = 76,
        .dicaNovo = QStringLiteral("Grava e insere um novo registro"),
        .dicaGrava = QStringLiteral("Grava e fecha a tela"),
        .dicaSair = QStringLiteral("Fechar a tela"),
        .atalhoModifica = QStringLiteral("Alt+Enter"),
        .traduz = traduz,
    };
}

} // namespace

TF_DetailGrid2::TF_DetailGrid2(ui::Component* AOwner)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_DetailGrid2"))
{
    // Belongs to this public constructor alone: while the protected one runs, a descendant's
    // members do not exist yet.
    DoCreate();
}

TF_DetailGrid2::TF_DetailGrid2(ui::Component* AOwner, const QString& className)
    : TF_DetailGridBase(AOwner, className, geracao())
{
}

TF_DetailGrid2::~TF_DetailGrid2() = default;

void TF_DetailGrid2::ExcluiRegistro(db::Query& query)
{
    // The question is always asked here, so the 0 passed as a ready answer does not decide
    // anything.
    excluiRegistro(query, true, 0);
}

void TF_DetailGrid2::Novo()
{
    insereRegistro();
}

void TF_DetailGrid2::Grava()
{
    gravaRegistro();
}
