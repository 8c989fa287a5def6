/*
 * Gives the newer record form its translated texts and its behaviour switches as one Geracao value
 * handed to the shared base, and forwards deleting, inserting and saving to that base. Title
 * clicks on the grids of descendants go to the shared ordering routine.
 */
#include "framework/C_DetailGrid5.h"

#include "framework/ClausulasSQL.h"

namespace {

// The texts come in the order Portuguese, Spanish, English, and are decoded as UTF-8 so that
// accented ones such as "&Añade" come out right.
i18n::Texts textos(const char* pt, const char* es, const char* en)
{
    return { QString::fromUtf8(pt), QString::fromUtf8(es), QString::fromUtf8(en) };
}

void traduz(i18n::Translator& t)
{
    t.SetMessage(QStringLiteral("IDS_0"),
        textos("Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"));
    t.SetMessage(QStringLiteral("IDS_1"),
        textos("Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?",
            "Do you save record?"));
    // The button and the menu item carry the same caption, so one loop keeps the two in step in
    // each language.
    for (const char* nome : { "B_Novo", "Novo1" })
        t.SetCaption(QString::fromLatin1(nome), textos("&Novo", "&Nuevo", "&New"));
    for (const char* nome : { "B_Sair", "Sair1" })
        t.SetCaption(QString::fromLatin1(nome), textos("&Sair", "&Salir", "E&xit"));
    t.SetCaption(QStringLiteral("Adiciona1"), textos("&Adiciona", "&Añade", "&Adds"));
    t.SetCaption(QStringLiteral("Exclui1"), textos("&Exclui", "&Borra", "&Delete"));
}

detailgrid::Geracao geracao()
{
    // Designated initializers must follow the order in which Geracao declares its fields; a field
    // left out keeps its default.
    return {
        .tradutor = QStringLiteral("siLang_F_DetailGrid5"),
        .larguraBotao = 65,
        .glifoAcima = true,
        .bordaSimples = true,
        .separadores = true,
        .dicaNovo = QStringLiteral("Gravar e inserir um registro"),
        .dicaGrava = QStringLiteral("Gravar e fechar a tela"),
        .dicaSair = QStringLiteral("Fechar a janela"),
        .atalhoModifica = QStringLiteral("Enter"),
        .traduz = traduz,
        .perguntasTraduzidas = true,
        .saidaAntesDeGravar = true,
        .consultaDevolveEstados = true,
        .tabelaAntesDosDireitos = true,
        .primeiroCampoAtivo = true,
    };
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_DetailGrid5"))
{
    // A descendant uses the protected constructor instead and calls this itself, once its own
    // members exist.
    DoCreate();
}

TF_DetailGrid5::TF_DetailGrid5(ui::Component* AOwner, const QString& className)
    : TF_DetailGridBase(AOwner, className, geracao())
{
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::ExcluiRegistro(db::Query& query, bool Pergunta, int Retorno)
{
    excluiRegistro(query, Pergunta, Retorno);
}

void TF_DetailGrid5::Novo()
{
    // Not virtual, and novoDaGeracao names this class explicitly: a Novo declared in a descendant
    // hides this one but is not reached through the hook.
    insereRegistro();
}

void TF_DetailGrid5::Grava()
{
    gravaRegistro();
}

void TF_DetailGrid5::CliqueTitulo(ui::DBGridColumn* Column)
{
    CliqueTituloDaGrade(Column, TRegraClausulaWhere::SemOrderBy);
}
