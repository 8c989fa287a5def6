/*
 * Turns plain values about a payable title's occurrence into either a message text or a decision,
 * keeping no state between calls. The three text builders only put the refusal into words; whether
 * to refuse is settled by the caller. configuraComplemento translates the settings of an
 * occurrence type into the state of its complement field, and the two functions at the end are
 * yes-or-no tests on stored data.
 */
#include "payables/titles/OcorrenciasTitulo.h"

namespace ocorrencias {

QString textoSemPermissaoTipo(const QString& usuario, const QString& descricaoTipo)
{
    return QStringLiteral("Operação não permitida! Usuário: \"") + usuario
        + QStringLiteral("\", não tem permissão na oocorrencia a pagar: \"") + descricaoTipo
        + QStringLiteral("\".  Por favor, verifique!");
}

QString textoSemPermissaoExclusao(const QString& usuario)
{
    return QStringLiteral("Operação não permitida! Usuário: \"") + usuario
        + QStringLiteral("\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!");
}

QString textoOcorrenciaLogistica(double idOcorrenciaLogistica)
{
    // Format 'f' with 0 decimals prints 1234567 in full; the default format would shorten it to
    // 1.23457e+06.
    return QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (")
        + QString::number(idOcorrenciaLogistica, 'f', 0)
        + QStringLiteral("). Por favor, efetue a exclusão pela tela de Ocorrência de Logística.");
}

Complemento configuraComplemento(
    const TipoOcorrencia& tipo, const QString& numeroTitulo, const QString& numeroBanco)
{
    Complemento c;
    if (!tipo.complemento) {
        c.habilitado = false;
        c.cor = CorComplemento::Menu;
        c.valor = QStringLiteral(".");
        return c;
    }
    // From here the branches set only what differs from Complemento's own defaults, so a type code
    // other than D, C or V changes nothing but the colour.
    c.cor = CorComplemento::Janela;
    if (tipo.tipoComplemento == QLatin1String("D")) {
        c.mascara = QString::fromLatin1(kMascaraData);
    } else if (tipo.tipoComplemento == QLatin1String("C")) {
        c.mascara = QString();
        if (tipo.campoModificacao == QLatin1String("U")) {
            c.textoEdit = numeroTitulo;
        } else if (tipo.campoModificacao == QLatin1String("R")) {
            c.textoEdit = numeroBanco;
        } else if (tipo.campoModificacao == QLatin1String("G")) {
            c.textoEdit = QStringLiteral(".");
            c.habilitado = false;
            c.cor = CorComplemento::FaceBotao;
        }
    } else if (tipo.tipoComplemento == QLatin1String("V")) {
        c.valor = QStringLiteral(".");
        c.habilitado = false;
    }
    return c;
}

bool podeExcluirAtualizacao(const QDateTime& criacao, const QDateTime& ultimaAtualizacao)
{
    // The match is exact: an update stamped even one second after creation gives false.
    return criacao == ultimaAtualizacao;
}

bool geradaPorVencimentoFixo(bool temNota, const QString& origem, const QString& observacao)
{
    // The mark must open the text in capitals; a leading blank before "(CVF)" is enough to fail
    // the test.
    return temNota && origem == QLatin1String("A") && observacao.startsWith(QLatin1String("(CVF)"));
}

} // namespace ocorrencias
