// The expedition file of the load tab's send, written by the in-process writer: the layout's
// letter read by it, the text layouts by its rules, a refused letter told in red.

#include "edoc/native/ExpedicaoNativo.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "platform/db/Query.h"

namespace {

TExpedicaoNativo escritor(TF_eDoc_Nativo& f)
{
    return TExpedicaoNativo([&f](const QString& texto) { f.exibirLog(texto, ui::clRed); });
}

} // namespace

QString TF_eDoc_Nativo::formatoLayoutExpedicao(double idLayout)
{
    return escritor(*this).retornaFormatoLayoutArquivo(idLayout);
}

bool TF_eDoc_Nativo::escreverTextoExpedicao(db::Query& dados, const std::vector<expedicao::Coluna>& colunas,
    const QString& codigo, double idLayout, const QString& arquivo)
{
    dados.First();
    return escritor(*this).geraArquivoLayoutTexto(dados, codigo, idLayout, colunas, arquivo);
}
