// The in-process CT-e's own checks and endorsement run: the vehicle and ICMS check with the strict
// state list, and the cargo-insurance endorsement that gives the clerk's selection back.

#include <exception>
#include <vector>

#include "edoc/native/TextoErro_p.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/Tx2CTe.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"

bool TF_eDoc_Nativo::validaUF(const QString& uf)
{
    if (uf.isEmpty())
        return true;
    static const QString estados = QStringLiteral("SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO");
    // Whole units only: "S" or the end of one unit with the start of the next is no state.
    const QString procurada = uf.toUpper();
    if (procurada.size() != 2)
        return false;
    for (qsizetype i = 0; i + 1 < estados.size(); i += 2)
        if (QStringView(estados).mid(i, 2) == procurada)
            return true;
    return false;
}

bool TF_eDoc_Nativo::validaTagsCTe(const QString& numeroDocumento, double idCte)
{
    tx2::AmbienteTX2CTe ambiente;
    ambiente.log = [this](const QString& texto, ui::TColor cor) { exibirLog(texto, cor); };
    ambiente.validarUF = &TF_eDoc_Nativo::validaUF;
    ambiente.nativo = true;
    ambiente.veiculoObrigatorio = true;
    return tx2::GeradorTX2CTe(std::move(ambiente)).validarTagsCTe(numeroDocumento, idCte);
}

void TF_eDoc_Nativo::gerenciaAverbacaoSeguro(db::Query& selecao, bool)
{
    processaAverbacaoSeguro(selecao);
}

void TF_eDoc_Nativo::processaAverbacaoSeguro(db::Query& selecionados)
{
    std::vector<double> antes;
    for (selecionados.First(); !selecionados.Eof(); selecionados.Next())
        antes.push_back(selecionados.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
    try {
        averbaCTeSelecionados(selecionados);
        averbaCTeSelecionados(*selecionarCTeAverbacaoPendente());
        remarcarCTeSelecionados(antes);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarCTeSelecionados(antes);
        exibirLog(textoErroNativo(e), ui::clRed);
    }
}
